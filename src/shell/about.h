#pragma once

#include "widgets/ModalWindow.h"

class QFrame;
class QLabel;
class QPushButton;

// The about box: the program's picture, name and version.
class TOProgramu : public ModalWindow {
    Q_OBJECT
public:
    explicit TOProgramu(QWidget* mainWindow);

    QFrame* Panel1;
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QPushButton* BackToMain;

private slots:
    void BackToMainClick();

private:
    void BuildPanel();
};
