#include "windows/records/StudentChoicePanel.h"

#include "widgets/FormControls.h"
#include "widgets/ListChoice.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

StudentChoicePanel::StudentChoicePanel(QWidget* window) : QObject(window)
{
    setObjectName(QStringLiteral("StudentChoicePanel"));
    m_classGroup = Make<QGroupBox>("ChooseClassPanel", {8, 6, 180, 54}, window, QStringLiteral("Izberite razred"));
    m_classList = MakePromptedComboBox("ListRazredov", {8, 22, 164, 24}, QStringLiteral("Izberite šolski razred"),
                                       m_classGroup);
    // Spoken by its group box's caption, not by the class it shows.
    m_classList->setAccessibleName(m_classGroup->title());
    m_studentGroup = Make<QGroupBox>("StudentGroupBox", {8, 64, 180, 234}, window,
                                     QStringLiteral("Izberite učenca v razredu"));
    m_studentList = Make<QListWidget>("StudentGBListBox", {8, 22, 164, 204}, m_studentGroup);
    m_studentChoice = new ListChoice(m_studentList);
    m_buttons = MakePanel("StudentPanel", {8, 302, 180, 66}, window);
    m_add = MakeButton("DodajUcenca", {4, 4, 172, 28}, QStringLiteral("Dodaj učenca"), m_buttons);
    m_edit = MakeButton("UrediUcenca", {4, 34, 172, 28}, QStringLiteral("Uredi učenca"), m_buttons);
    Connect();
}

void StudentChoicePanel::Connect()
{
    // A choice from the list and typing into its edit part both choose a class;
    // the program's own refills do not.
    connect(m_classList, &QComboBox::activated, this, &StudentChoicePanel::ClassChosen);
    connect(m_classList->lineEdit(), &QLineEdit::textEdited, this, &StudentChoicePanel::ClassChosen);
    connect(m_studentChoice, &ListChoice::Chosen, this, &StudentChoicePanel::StudentChosen);
    connect(m_add, &QPushButton::clicked, this, &StudentChoicePanel::AddClicked);
    connect(m_edit, &QPushButton::clicked, this, &StudentChoicePanel::EditClicked);
}

void StudentChoicePanel::ShowClassRows(const QStringList& rows)
{
    m_classList->clear();
    m_classList->addItems(rows);
    // Filling the empty list makes its first row current, so the choice and the edit text are
    // removed again to let the prompt show.
    m_classList->setCurrentIndex(-1);
    m_classList->clearEditText();
}

int StudentChoicePanel::ChosenClassPosition() const
{
    return ChosenPosition(m_classList);
}

void StudentChoicePanel::ShowStudentRows(const QStringList& rows)
{
    m_studentChoice->ShowRows(rows);
}

int StudentChoicePanel::ChosenStudentPosition() const
{
    return m_studentChoice->Position();
}

void StudentChoicePanel::ChooseStudentRow(int position)
{
    m_studentChoice->Choose(position);
}

void StudentChoicePanel::AppendPlaceholder()
{
    m_studentList->addItem(QString());
    // The new row is the last one: after five students it is row 5 of a count of 6.
    m_studentChoice->Choose(m_studentList->count() - 1);
}

bool StudentChoicePanel::PlaceholderChosen() const
{
    const int position = ChosenStudentPosition();
    // The test for 0 must come first: in an empty list both the position and count() - 1 are -1,
    // and item(-1) is null.
    return position >= 0 && position == m_studentList->count() - 1 && m_studentList->item(position)->text().isEmpty();
}

bool StudentChoicePanel::FirstRowChosenAndEmpty() const
{
    // Position 0 implies that the list has a row, so item(0) exists when its text is read.
    return ChosenStudentPosition() == 0 && m_studentList->item(0)->text().isEmpty();
}

void StudentChoicePanel::SetBrowsing(bool browsing)
{
    // The element type is spelled out because the pointers are of different classes and a plain
    // braced list could not deduce a common one.
    for (QWidget* control : std::initializer_list<QWidget*>{m_classList, m_studentList, m_add, m_edit})
        control->setEnabled(browsing);
}
