#include "windows/records/StudentChoicePanel.h"

#include "widgets/FormControls.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

StudentChoicePanel::StudentChoicePanel(QWidget* window) : QObject(window)
{
    setObjectName(QStringLiteral("StudentChoicePanel"));
    ChooseClassPanel = Make<QGroupBox>("ChooseClassPanel", {8, 6, 180, 54}, window, QStringLiteral("Izberite razred"));
    ListRazredov = MakePromptedComboBox("ListRazredov", {8, 22, 164, 24}, QStringLiteral("Izberite šolski razred"),
                                        ChooseClassPanel);
    StudentGroupBox = Make<QGroupBox>("StudentGroupBox", {8, 64, 180, 234}, window,
                                      QStringLiteral("Izberite učenca v razredu"));
    StudentGBListBox = Make<QListWidget>("StudentGBListBox", {8, 22, 164, 204}, StudentGroupBox);
    StudentPanel = MakePanel("StudentPanel", {8, 302, 180, 66}, window);
    DodajUcenca = MakeButton("DodajUcenca", {4, 4, 172, 28}, QStringLiteral("Dodaj učenca"), StudentPanel);
    UrediUcenca = MakeButton("UrediUcenca", {4, 34, 172, 28}, QStringLiteral("Uredi učenca"), StudentPanel);
    Connect();
}

void StudentChoicePanel::Connect()
{
    // A choice from the list and typing into its edit part both choose a class;
    // the program's own refills do not.
    connect(ListRazredov, &QComboBox::activated, this, &StudentChoicePanel::ClassChosen);
    connect(ListRazredov->lineEdit(), &QLineEdit::textEdited, this, &StudentChoicePanel::ClassChosen);
    connect(StudentGBListBox, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) emit StudentChosen();
    });
    connect(DodajUcenca, &QPushButton::clicked, this, &StudentChoicePanel::AddClicked);
    connect(UrediUcenca, &QPushButton::clicked, this, &StudentChoicePanel::EditClicked);
}

void StudentChoicePanel::ShowClassRows(const QStringList& rows)
{
    ListRazredov->clear();
    ListRazredov->addItems(rows);
    ListRazredov->setCurrentIndex(-1);
    ListRazredov->clearEditText();
}

int StudentChoicePanel::ChosenClassPosition() const
{
    return ChosenPosition(ListRazredov);
}

void StudentChoicePanel::ShowStudentRows(const QStringList& rows)
{
    const QSignalBlocker quiet(StudentGBListBox);
    StudentGBListBox->clear();
    StudentGBListBox->addItems(rows);
}

int StudentChoicePanel::ChosenStudentPosition() const
{
    const QListWidgetItem* item = StudentGBListBox->currentItem();
    return item && item->isSelected() ? StudentGBListBox->currentRow() : -1;
}

void StudentChoicePanel::ChooseStudentRow(int position)
{
    const QSignalBlocker quiet(StudentGBListBox);
    StudentGBListBox->setCurrentRow(position);
}

void StudentChoicePanel::AppendPlaceholder()
{
    const QSignalBlocker quiet(StudentGBListBox);
    StudentGBListBox->addItem(QString());
    StudentGBListBox->setCurrentRow(StudentGBListBox->count() - 1);
}

bool StudentChoicePanel::PlaceholderChosen() const
{
    const int position = ChosenStudentPosition();
    return position >= 0 && position == StudentGBListBox->count() - 1 && StudentGBListBox->item(position)->text().isEmpty();
}

bool StudentChoicePanel::FirstRowChosenAndEmpty() const
{
    return ChosenStudentPosition() == 0 && StudentGBListBox->item(0)->text().isEmpty();
}

void StudentChoicePanel::SetBrowsing(bool browsing)
{
    for (QWidget* control : std::initializer_list<QWidget*>{ListRazredov, StudentGBListBox, DodajUcenca, UrediUcenca})
        control->setEnabled(browsing);
}
