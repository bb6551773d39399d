#pragma once

#include <QObject>

class QFrame;
class QPushButton;
class QWidget;

// The panel that delete, save and cancel a student's changes; shown while the
// window edits or adds a student.
class StudentManageButtons : public QObject {
    Q_OBJECT
public:
    explicit StudentManageButtons(QWidget* window);

    // delete only in edit mode; cancel in either.
    void ShowFor(bool editing, bool adding);
    void SetSaveEnabled(bool enabled);
    bool CancelEnabled() const;

signals:
    void DeleteClicked();
    void SaveClicked();
    void CancelClicked();

private:
    QFrame* StudentManagePanel;
    QPushButton* BrisiUcenca;
    QPushButton* ShraniSpremembe;
    QPushButton* PrekliciSpremembe;
};
