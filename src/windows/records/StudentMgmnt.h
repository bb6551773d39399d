#pragma once

#include <functional>

#include "widgets/RecordWindow.h"

#include <QStringList>

class PersonDataPanel;
class QLabel;
class QPushButton;
class StudentImportWindow;
class StudentChoicePanel;
class StudentSettingsPanel;
class TPodatki;
struct LoadedStudent;
struct StudentRecord;

// The students of each class with their parents and phone numbers: a class and
// student list on the left, the chosen student's data on the right, and a browse,
// an edit and an add mode.
class TStudentManageForm : public RecordWindow {
    Q_OBJECT
public:
    TStudentManageForm(TPodatki& podatki, QWidget* mainWindow);

    // Tests answer the person export's save dialog themselves.
    void SetPersonExportPathChooser(std::function<QString(QWidget*, const QString&)> chooser)
    {
        m_personPathChooser = std::move(chooser);
    }

protected:
    void RefreshData() override;
    bool SaveAllowed() const override;
    bool SaveAllowedAtEdit() const override;
    void FocusFirstField() override;
    void SaveRecord() override;
    void DeleteRecord() override;
    void ShowStoredRecord() override;
    void ShowNewRecord() override;
    void DropNewRecord() override;
    void ReadListAgain(RecordKind gone) override;
    QString TypedText() const override;

private:
    void BuildPictures();
    void ConnectPanels();
    template <typename Handler>
    void Guarded(Handler handler);

    void OnClassChosen();
    void OnStudentChosen();
    void OnYearChosen();
    void OnDivisionChosen();
    void ClearFields();
    // After a failed read: no fields, no row chosen, no student to edit or delete.
    void ForgetShownStudent();
    void OnImportClicked();
    void OnPersonClicked();

    void ShowStudent(const LoadedStudent& student);
    void ShowDivisionsOf(const QString& year, qint32 classToChoose);
    void ChooseYearOfListClass();
    StudentRecord CollectRecord() const;
    bool EveryPhoneHasAreaCode() const;

    TPodatki& m_podatki;
    // The class chosen in the class list; 0 until one has been since the start.
    qint32 m_listClassId = 0;
    qint32 m_shownStudentId = 0;
    qint32 m_shownVersion = 0;
    // The class of the chosen year and division, where a save puts the student.
    qint32 m_chosenClassId = 0;

    // Templates of the phone groups' status pictures, outside the visible area.
    QLabel* m_crossPicture = nullptr;
    QLabel* m_tickPicture = nullptr;

    StudentChoicePanel* m_choice = nullptr;
    StudentSettingsPanel* m_settings = nullptr;
    PersonDataPanel* m_student = nullptr;
    PersonDataPanel* m_father = nullptr;
    PersonDataPanel* m_mother = nullptr;
    QPushButton* m_importButton = nullptr;
    QPushButton* m_personButton = nullptr;
    std::function<QString(QWidget*, const QString&)> m_personPathChooser;
    StudentImportWindow* m_import = nullptr;
};
