#pragma once

#include <QObject>
#include <QStringList>

class ListChoice;
class QComboBox;
class QFrame;
class QGroupBox;
class QListWidget;
class QPushButton;
class QWidget;

// The left side of the student window: the class list, the students of the chosen
// class, and the buttons that add a student and edit the chosen one. The lists
// carry no keys; the window finds records by the chosen positions.
class StudentChoicePanel : public QObject {
    Q_OBJECT
public:
    explicit StudentChoicePanel(QWidget* window);

    // Class rows with none chosen and the prompt shown.
    void ShowClassRows(const QStringList& rows);
    int ChosenClassPosition() const;

    void ShowStudentRows(const QStringList& rows);
    // -1 while no row is chosen.
    int ChosenStudentPosition() const;
    // Chooses a row again without running the window's handler.
    void ChooseStudentRow(int position);
    // Add mode's row: empty, at the end, chosen.
    void AppendPlaceholder();
    // The chosen row is the placeholder: the last row, with empty text.
    bool PlaceholderChosen() const;
    // The first row is chosen and empty: a placeholder in a class without students.
    bool FirstRowChosenAndEmpty() const;

    // Browse mode: the lists and both buttons can be used.
    void SetBrowsing(bool browsing);

signals:
    void ClassChosen();
    void StudentChosen();
    void AddClicked();
    void EditClicked();

private:
    void Connect();

    QGroupBox* m_classGroup;
    QComboBox* m_classList;
    QGroupBox* m_studentGroup;
    QListWidget* m_studentList;
    ListChoice* m_studentChoice;
    QFrame* m_buttons;
    QPushButton* m_add;
    QPushButton* m_edit;
};
