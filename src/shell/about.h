#pragma once

#include "widgets/ModalWindow.h"

class QFrame;
class QLabel;
class QPushButton;
class TPodatki;
struct AboutFacts;

// The about box: the program's picture, name and version, its licence, the
// libraries it runs on and where its database is (on a server: which database on
// which server, and whether the connection is verified).
class TOProgramu : public ModalWindow {
    Q_OBJECT
public:
    TOProgramu(QWidget* mainWindow, const TPodatki& podatki);

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void BackToMainClick();

private:
    void BuildPanel(const AboutFacts& facts);
    void BuildFacts(const AboutFacts& facts);

    QFrame* m_panel;
    QLabel* m_programIcon;
    QLabel* m_productName;
    QLabel* m_version;
    QLabel* m_licence;
    QLabel* m_libraries;
    QLabel* m_databaseFolder;
    QLabel* m_verification;
    QPushButton* m_closeButton;
};
