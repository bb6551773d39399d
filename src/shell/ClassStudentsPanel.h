#pragma once

#include "widgets/ElidedCaption.h"

#include <QObject>
#include <optional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QIcon;
class QFrame;
class QGroupBox;
class QPushButton;
class QRect;
class QScrollBar;
class QWidget;
class TPodatki;

// The class and student choice of the main window: the class list, one check box
// per student of the chosen class, "Izberi vse" and "Dodaj v seznam".
class ClassStudentsPanel : public QObject {
    Q_OBJECT
public:
    ClassStudentsPanel(TPodatki& podatki, QWidget* client);

    // Fills the class list, keeps the chosen class if it still exists and shows its
    // students; they are shown also when the list could not be read, whose error
    // is then the one thrown.
    void LoadClassList();
    // Shows the students of the class now chosen.
    void ShowChosenClass();
    // "Izberi vse" follows the student boxes.
    void FollowStudentBoxes();
    // A click on "Izberi vse": every student box takes its state.
    void ApplySelectAll();
    // The students whose boxes are ticked, in list order.
    std::vector<qint32> TickedStudents() const;
    // The picture of "Dodaj v seznam" (the step guide's looks).
    void SetAddGlyph(const QIcon& glyph);
    // The class list is where a message starts: the first focus of the window.
    void FocusClassList();

protected:
    // The wheel over the pupils of a scrolled class turns the scroll bar.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The user chose a class or typed into the class list.
    void ClassChosen();
    // A student box changed, by a click or by the program.
    void StudentBoxClicked();
    void SelectAllClicked();
    void AddClicked();

private:
    void BuildClassArea(QWidget* client);
    void BuildStudentArea(QWidget* client);
    void ConnectControls();
    void MakeStudentCheckBoxes(qint32 chosenClassId);
    void DestroyStudentCheckBoxes();
    void ShowStudentBoxesFrom(int offset);
    // The pupils are one stop of Tab, right after "Izberi vse": the box that had the
    // focus last, or the first in view.
    void MakeTabStop(int index);
    // An arrow key on a pupil's box: Up and Down go through the list, column after
    // column; Left and Right to the same row of the next column. True: handled.
    bool MoveAmongStudentBoxes(QObject* box, int key);

    TPodatki& m_podatki;
    QGroupBox* RazredGroupBox;
    QComboBox* ListRazredov;
    QGroupBox* UcenciGroupBox;
    QFrame* UcenciPanel;
    QCheckBox* CheckAll;
    QPushButton* FillTheListBox;
    // Shown only for a class whose columns reach past the group box's edge.
    QScrollBar* m_boxScroll;

    // One per student of the chosen class, in list order; destroyed with the class.
    struct StudentCheckBox {
        QCheckBox* box;
        qint32 studentId;
        int left; // in the group box, not scrolled
        bool fitted; // its caption measured and cut to its width
    };
    // Shows the box when it is in view of the group box, its caption fitted then.
    void ShowIfInView(StudentCheckBox& studentBox, const QRect& shown);
    std::vector<StudentCheckBox> StudentCheckBoxes;
    // Measured on the chosen class's first box.
    std::optional<ElidedCaption> m_captions;
    // Not exclusive: it only spares each box a search of all its siblings whenever
    // it is unticked, which made unticking a big class slow.
    QButtonGroup* m_studentBoxGroup;
    // Kept as the boxes change, so that "Izberi vse" follows them without counting.
    int m_tickedCount = 0;
    // The rows of a column, as the boxes were laid out.
    int m_rows = 1;
    int m_tabStop = -1;
    qint32 m_chosenClassId = 0;
};
