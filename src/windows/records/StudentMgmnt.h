#pragma once

#include "widgets/ModalWindow.h"
#include "widgets/RecordMode.h"

#include <QStringList>

class ManagePanel;
class PersonDataPanel;
class QLabel;
class StudentChoicePanel;
class StudentSettingsPanel;
class TPodatki;
struct LoadedStudent;
struct StudentRecord;

// The students of each class with their parents and phone numbers: a class and
// student list on the left, the chosen student's data on the right, and a browse,
// an edit and an add mode.
class TStudentManageForm : public ModalWindow {
    Q_OBJECT
public:
    TStudentManageForm(TPodatki& podatki, QWidget* mainWindow);

    void FormCreate() override;

protected:
    void showEvent(QShowEvent* event) override;
    // Every way of closing ends here: a pending edit is dropped first.
    void done(int result) override;

private:
    void BuildPictures();
    void ConnectPanels();
    template <typename Handler>
    void Guarded(Handler handler);

    // The window's handlers.
    void RefreshData();
    void ListRazredovClick();
    void StudentGBListBoxClick();
    void UrediUcencaClick();
    void DodajUcencaClick();
    void IzberiLetnikChange();
    void IzberiParalelkoChange();
    void CheckForSend();
    void ShraniSpremembeClick();
    void BrisiUcencaClick();
    void PrekliciSpremembeClick();
    void FormClose() override;
    void PobrisiVnosnaPolja();

    void EnterMode(RecordMode mode);
    void ShowStudent(const LoadedStudent& student);
    void ShowDivisionsOf(const QString& year, qint32 classToChoose);
    void ChooseYearOfListClass();
    StudentRecord CollectRecord() const;
    bool EveryPhoneHasAreaCode() const;

    TPodatki& m_podatki;
    // The class chosen in the class list; 0 until one has been since the start.
    qint32 m_listClassId = 0;
    qint32 m_shownStudentId = 0;
    // The class of the chosen year and division, where a save puts the student.
    qint32 m_chosenClassId = 0;

    // Templates of the phone groups' status pictures, outside the visible area.
    QLabel* ImageRedNo = nullptr;
    QLabel* ImageGreenYes = nullptr;

    StudentChoicePanel* m_choice = nullptr;
    StudentSettingsPanel* m_settings = nullptr;
    PersonDataPanel* m_student = nullptr;
    PersonDataPanel* m_father = nullptr;
    PersonDataPanel* m_mother = nullptr;
    ManagePanel* StudentManagePanel = nullptr;
};
