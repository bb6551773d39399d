#include "shell/ClassStudentsPanel.h"

#include "compose/ClassList.h"
#include "compose/ClassStudents.h"
#include "compose/SelectAll.h"
#include "shell/StudentBoxLayout.h"
#include "shell/PanelControls.h"
#include "widgets/ElidedCaption.h"
#include "widgets/MakeControl.h"
#include "widgets/Pictures.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <algorithm>
#include <exception>
#include <optional>

namespace {

constexpr int kStudentBoxHeight = 20;
// The height the scroll bar takes from the boxes' columns, inside the group box's frame.
constexpr int kScrollBarHeight = 16;
constexpr int kScrollBarRoom = kScrollBarHeight + 2;

} // namespace

ClassStudentsPanel::ClassStudentsPanel(TPodatki& podatki, QWidget* client) : QObject(client), m_podatki(podatki)
{
    BuildClassArea(client);
    BuildStudentArea(client);
    m_studentBoxGroup = new QButtonGroup(this);
    m_studentBoxGroup->setExclusive(false);
    ConnectControls();
}

void ClassStudentsPanel::BuildClassArea(QWidget* client)
{
    RazredGroupBox = Make<QGroupBox>("RazredGroupBox", {8, 56, 273, 50}, client, QStringLiteral("Izberite razred"));
    ListRazredov = MakePromptedComboBox("ListRazredov", {10, 20, 253, 24}, QStringLiteral("Izberite šolski razred"),
                                        RazredGroupBox);
    // Spoken by its group box's caption, not by the class it shows.
    ListRazredov->setAccessibleName(RazredGroupBox->title());
}

void ClassStudentsPanel::BuildStudentArea(QWidget* client)
{
    // Exactly 313 high: the student check boxes fill it in columns of thirteen.
    UcenciGroupBox = Make<QGroupBox>("UcenciGroupBox", {288, 56, 476, 313}, client,
                                     QStringLiteral("Izberite učence razreda in jih dodajte v seznam"));

    m_boxScroll = Make<QScrollBar>(
        "UcenciScrollBar",
        {2, UcenciGroupBox->height() - kScrollBarRoom, UcenciGroupBox->width() - 4, kScrollBarHeight}, UcenciGroupBox,
        Qt::Horizontal);
    m_boxScroll->hide();
    // Reached with Tab, the arrow keys scroll; the next Tab goes to the first pupil in view.
    m_boxScroll->setFocusPolicy(Qt::TabFocus);
    // A box passes the wheel on to the group box, which has no use for it.
    UcenciGroupBox->installEventFilter(this);

    UcenciPanel = MakePanel("UcenciPanel", {288, 372, 476, 30}, client);
    CheckAll = Make<QCheckBox>("CheckAll", {10, 4, 160, 22}, UcenciPanel, QStringLiteral("Izberi vse"));
    CheckAll->setTristate(true);
    FillTheListBox = Make<QPushButton>("FillTheListBox", {318, 2, 154, 26}, UcenciPanel,
                                       QStringLiteral("Dodaj v seznam"));
    FillTheListBox->setIcon(PictureIcon(Picture::LeftBlue, 16));
    FillTheListBox->setIconSize(QSize(16, 16));
}

void ClassStudentsPanel::ConnectControls()
{
    // A choice from the list and typing into its edit part both change the class;
    // the program's own refills do not.
    connect(ListRazredov, &QComboBox::activated, this, &ClassStudentsPanel::ClassChosen);
    connect(ListRazredov->lineEdit(), &QLineEdit::textEdited, this, &ClassStudentsPanel::ClassChosen);
    connect(CheckAll, &QCheckBox::clicked, this, &ClassStudentsPanel::SelectAllClicked);
    connect(FillTheListBox, &QPushButton::clicked, this, &ClassStudentsPanel::AddClicked);
    connect(m_boxScroll, &QScrollBar::valueChanged, this, &ClassStudentsPanel::ShowStudentBoxesFrom);
}

void ClassStudentsPanel::LoadClassList()
{
    ListRazredov->clear();
    ListRazredov->clearEditText();
    std::vector<ClassItem> items;
    std::exception_ptr loadError;
    try {
        items = ::LoadClassList(m_podatki);
    } catch (const std::exception&) {
        loadError = std::current_exception();
    }
    for (const ClassItem& item : items) ListRazredov->addItem(item.text);
    ListRazredov->setCurrentIndex(PositionToChoose(items, m_chosenClassId));
    if (!loadError) {
        ShowChosenClass();
        return;
    }
    // The students are shown also after a failed read; its error is the one reported.
    try {
        ShowChosenClass();
    } catch (const std::exception&) {
    }
    std::rethrow_exception(loadError);
}

void ClassStudentsPanel::ShowChosenClass()
{
    m_chosenClassId = ClassIdAtPosition(m_podatki, ChosenPosition(ListRazredov));
    MakeStudentCheckBoxes(m_chosenClassId);
    // "Izberi vse" keeps its state until the next click on a student box.
}

void ClassStudentsPanel::MakeStudentCheckBoxes(qint32 chosenClassId)
{
    const std::vector<StudentItem> students = LoadClassStudents(m_podatki, chosenClassId);
    DestroyStudentCheckBoxes();
    // A class too big for the group box gets a scroll bar, which takes its room from the columns.
    const int groupBoxWidth = UcenciGroupBox->width();
    int groupBoxHeight = UcenciGroupBox->height();
    const bool scrolled = StudentBoxesWidth(int(students.size()), groupBoxHeight) > groupBoxWidth;
    if (scrolled) groupBoxHeight -= kScrollBarRoom;
    m_captions.reset();
    const QString namePrefix = QStringLiteral("StudentCheckBox");
    for (size_t index = 0; index < students.size(); ++index) {
        const StudentBoxPlace place = PlaceOfStudentBox(int(index), groupBoxHeight);
        auto* box = new QCheckBox(UcenciGroupBox);
        box->setObjectName(namePrefix + QString::number(index + 1));
        box->setGeometry(place.left, place.top, place.width, kStudentBoxHeight);
        if (!m_captions) m_captions.emplace(*box);
        // The whole name until the box comes into view, where it is measured and cut if need be:
        // measuring every name of a big class took a fifth of choosing it.
        box->setText(students[index].text);
        box->setToolTip(students[index].text);
        // A tick by the program counts as a click, as one by the user does.
        connect(box, &QCheckBox::toggled, this, [this](bool ticked) {
            m_tickedCount += ticked ? 1 : -1;
            emit StudentBoxClicked();
        });
        // With its id given, the group does not search every other box for a free one.
        m_studentBoxGroup->addButton(box, int(index));
        // Tab stops at one of them only (MakeTabStop); a click still gives each the focus.
        box->setFocusPolicy(Qt::ClickFocus);
        box->installEventFilter(this);
        StudentCheckBoxes.push_back({box, students[index].id, place.left, false});
        // A box wholly past the group box's edge could not be seen anyway; shown, it
        // would be repainted with every change of every other box.
        ShowIfInView(StudentCheckBoxes.back(), UcenciGroupBox->rect());
    }
    m_boxScroll->setValue(0);
    m_boxScroll->setRange(0, scrolled ? StudentBoxesWidth(int(students.size()), groupBoxHeight) - groupBoxWidth : 0);
    m_boxScroll->setPageStep(groupBoxWidth);
    // A step of one column.
    m_boxScroll->setSingleStep(PlaceOfStudentBox(StudentBoxRows(groupBoxHeight), groupBoxHeight).left
                               - PlaceOfStudentBox(0, groupBoxHeight).left);
    m_boxScroll->setVisible(scrolled);
    m_boxScroll->raise();
    m_rows = StudentBoxRows(groupBoxHeight);
    // In reading order: "Izberi vse", the scroll bar, the pupils, "Dodaj v seznam".
    QWidget::setTabOrder(CheckAll, m_boxScroll);
    QWidget* previous = m_boxScroll;
    for (const StudentCheckBox& studentBox : StudentCheckBoxes) {
        QWidget::setTabOrder(previous, studentBox.box);
        previous = studentBox.box;
    }
    QWidget::setTabOrder(previous, FillTheListBox);
    m_tabStop = -1;
    MakeTabStop(0);
}

void ClassStudentsPanel::MakeTabStop(int index)
{
    if (index < 0 || index >= int(StudentCheckBoxes.size())) return;
    if (m_tabStop >= 0 && m_tabStop < int(StudentCheckBoxes.size()))
        StudentCheckBoxes[size_t(m_tabStop)].box->setFocusPolicy(Qt::ClickFocus);
    StudentCheckBoxes[size_t(index)].box->setFocusPolicy(Qt::StrongFocus);
    m_tabStop = index;
}

bool ClassStudentsPanel::MoveAmongStudentBoxes(QObject* box, int key)
{
    int index = -1;
    for (size_t k = 0; k < StudentCheckBoxes.size(); ++k)
        if (StudentCheckBoxes[k].box == box) index = int(k);
    if (index < 0) return false;
    int target = index;
    switch (key) {
    case Qt::Key_Down: target = index + 1; break;
    case Qt::Key_Up: target = index - 1; break;
    case Qt::Key_Right: target = index + m_rows; break;
    case Qt::Key_Left: target = index - m_rows; break;
    default: return false;
    }
    // At either end the focus stays where it is.
    if (target < 0 || target >= int(StudentCheckBoxes.size())) return true;
    const StudentCheckBox& next = StudentCheckBoxes[size_t(target)];
    // A box past the group box's edge is scrolled into view first.
    const int shownLeft = next.left - m_boxScroll->value();
    const int room = UcenciGroupBox->width() - next.box->width();
    if (shownLeft < 0 || shownLeft > room)
        m_boxScroll->setValue(std::clamp(next.left - room / 2, 0, m_boxScroll->maximum()));
    MakeTabStop(target);
    next.box->setFocus(Qt::OtherFocusReason);
    return true;
}

bool ClassStudentsPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched != UcenciGroupBox) {
        const auto* key = static_cast<QKeyEvent*>(event);
        return key->modifiers() == Qt::NoModifier && MoveAmongStudentBoxes(watched, key->key());
    }
    if (event->type() == QEvent::FocusIn && watched != UcenciGroupBox) {
        for (size_t k = 0; k < StudentCheckBoxes.size(); ++k)
            if (StudentCheckBoxes[k].box == watched) MakeTabStop(int(k));
        return false;
    }
    if (watched != UcenciGroupBox || event->type() != QEvent::Wheel || !m_boxScroll->isVisible()) return false;
    QCoreApplication::sendEvent(m_boxScroll, event);
    return true;
}

void ClassStudentsPanel::ShowStudentBoxesFrom(int offset)
{
    const QRect shown = UcenciGroupBox->rect();
    for (StudentCheckBox& studentBox : StudentCheckBoxes) {
        studentBox.box->move(studentBox.left - offset, studentBox.box->y());
        ShowIfInView(studentBox, shown);
    }
    // A Tab stop scrolled out of view gives its place to the first box wholly in view.
    if (m_tabStop >= 0 && m_tabStop < int(StudentCheckBoxes.size())
        && !shown.contains(StudentCheckBoxes[size_t(m_tabStop)].box->geometry()))
        for (size_t k = 0; k < StudentCheckBoxes.size(); ++k)
            if (shown.contains(StudentCheckBoxes[k].box->geometry())) {
                MakeTabStop(int(k));
                break;
            }
}

void ClassStudentsPanel::ShowIfInView(StudentCheckBox& studentBox, const QRect& shown)
{
    const bool inView = shown.intersects(studentBox.box->geometry());
    if (inView && !studentBox.fitted) {
        m_captions->SetCaption(studentBox.box, studentBox.box->toolTip());
        studentBox.fitted = true;
    }
    studentBox.box->setVisible(inView);
}

void ClassStudentsPanel::DestroyStudentCheckBoxes()
{
    // The group goes first: each box leaving it one by one searched all the others.
    delete m_studentBoxGroup;
    m_studentBoxGroup = new QButtonGroup(this);
    m_studentBoxGroup->setExclusive(false);
    for (const StudentCheckBox& studentBox : StudentCheckBoxes) delete studentBox.box;
    StudentCheckBoxes.clear();
    m_tickedCount = 0;
    m_tabStop = -1;
}

void ClassStudentsPanel::FollowStudentBoxes()
{
    CheckAll->setCheckState(SelectAllStateFor(m_tickedCount, int(StudentCheckBoxes.size())));
}

void ClassStudentsPanel::ApplySelectAll()
{
    // The user's click goes from unticked or grayed to ticked, never to grayed.
    if (CheckAll->checkState() == Qt::PartiallyChecked) CheckAll->setCheckState(Qt::Checked);
    const std::optional<bool> tick = TickForSelectAll(CheckAll->checkState());
    if (!tick) return;
    // One repaint at the end: each box's own would look through all its siblings.
    UcenciGroupBox->setUpdatesEnabled(false);
    const auto repaint = qScopeGuard([this] { UcenciGroupBox->setUpdatesEnabled(true); });
    // A copy: each change runs the student box's click, which only reads the list.
    const std::vector<StudentCheckBox> boxes = StudentCheckBoxes;
    for (const StudentCheckBox& studentBox : boxes) studentBox.box->setChecked(*tick);
}

void ClassStudentsPanel::SetAddGlyph(const QIcon& glyph)
{
    FillTheListBox->setIcon(glyph);
}

std::vector<qint32> ClassStudentsPanel::TickedStudents() const
{
    std::vector<qint32> ticked;
    for (const StudentCheckBox& studentBox : StudentCheckBoxes)
        if (studentBox.box->isChecked()) ticked.push_back(studentBox.studentId);
    return ticked;
}

void ClassStudentsPanel::FocusClassList()
{
    ListRazredov->setFocus(Qt::OtherFocusReason);
}
