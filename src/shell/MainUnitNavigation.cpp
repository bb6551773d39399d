// The menu and the tool buttons of the main window, built from one table, and the
// windows they open.
#include "shell/MainUnit.h"

#include "shell/HelpViewer.h"
#include "shell/MainNavigation.h"
#include "widgets/HandlerGuard.h"
#include "widgets/Pictures.h"

#include <QDialog>
#include <QDir>

namespace {

using Handler = void (TMainForm::*)();

struct NavigationRoute {
    NavigationItem item;
    Handler menuItemClick;
    Handler toolButtonClick; // nullptr: no tool button
};

} // namespace

void TMainForm::BuildNavigation()
{
    m_navigation = new MainNavigation(this, m_client);
    // In menu order. The tool buttons fall into four groups, left to right: leaving;
    // reports; records; about.
    static const NavigationRoute routes[] = {
        {{MainMenu::Glavni, "Izhod1", "I&zhod", "SpeedButton6", "Izhod iz programa", 8, Picture::Exit},
         &TMainForm::Izhod1Click, &TMainForm::SpeedButton6Click},
        {{MainMenu::Statistika, "Prikaistatistikopomesecih1", "Statistika po &mesecih", "SpeedButton8",
          "Statistika po mesecih", 56, Picture::MonthlyStats},
         &TMainForm::Prikaistatistikopomesecih1Click, &TMainForm::SpeedButton8Click},
        {{MainMenu::Statistika, "Pregledposlanihsporoil1", "Pregle&d poslanih sporočil", "SpeedButton10",
          "Pregled poslanih sporočil", 90, Picture::SentMessages},
         &TMainForm::Pregledposlanihsporoil1Click, &TMainForm::SpeedButton10Click},
        {{MainMenu::Nastavitve, "ClassMgmntMenuItem", "Upravljanje z &razredi", "SpeedButton1", "Upravljanje z razredi",
          138, Picture::Classes},
         &TMainForm::ClassMgmntMenuItemClick, &TMainForm::SpeedButton1Click},
        {{MainMenu::Nastavitve, "Upravljanjezuenci1", "Upravljanje z &učenci", "SpeedButton2", "Upravljanje z učenci",
          172, Picture::Students},
         &TMainForm::Upravljanjezuenci1Click, &TMainForm::SpeedButton2Click},
        {{MainMenu::Nastavitve, "UpravljanjesSMSsporoili1", "Upravljanje s SMS-s&poročili", "SpeedButton3",
          "Upravljanje s SMS-sporočili", 206, Picture::Templates},
         &TMainForm::UpravljanjesSMSsporoili1Click, &TMainForm::SpeedButton3Click},
        {{MainMenu::Nastavitve, "Podatkiooli1", "Upravljanje s podatki o šo&li", "SpeedButton4",
          "Upravljanje s podatki o šoli", 240, Picture::School},
         &TMainForm::Podatkiooli1Click, &TMainForm::SpeedButton4Click},
        {{MainMenu::Nastavitve, "Letnoprestavljanjerazredov1", "Letno prestavljanje r&azredov", "SpeedButton5",
          "Letno prestavljanje razredov", 274, Picture::Promotion},
         &TMainForm::Letnoprestavljanjerazredov1Click, &TMainForm::SpeedButton5Click},
        {{MainMenu::Nastavitve, "UvozUcencev1", "Uvoz učencev iz datoteke …", nullptr, nullptr, 0, Picture::Students},
         &TMainForm::UvozUcencev1Click, nullptr},
        {{MainMenu::Nastavitve, "IzvozUcencev1", "Izvoz učencev v datoteko …", nullptr, nullptr, 0, Picture::Students},
         &TMainForm::IzvozUcencev1Click, nullptr},
        {{MainMenu::Pomoc, "Pomo2", "Sploš&na pomoč", nullptr, nullptr, 0, Picture::HelpBlue}, &TMainForm::Pomo2Click,
         nullptr},
        {{MainMenu::Pomoc, "Oprogramu1", "O programu", "SpeedButton9", "O programu", 322, Picture::About},
         &TMainForm::Oprogramu1Click, &TMainForm::SpeedButton9Click},
    };
    for (const NavigationRoute& route : routes) {
        const auto run = [this](Handler handler) { return [this, handler] { (this->*handler)(); }; };
        m_navigation->Add(route.item, run(route.menuItemClick),
                          route.toolButtonClick ? run(route.toolButtonClick) : std::function<void()>());
    }
}

void TMainForm::OpenWindow(QDialog* window)
{
    if (window) window->exec();
}

void TMainForm::RecordWindowClosed()
{
    GuardHandler(this, [this] {
        LoadClassList();
        // The window may have changed who can receive: "Pošlji!" follows at once.
        UpdateSendState();
    });
}

void TMainForm::Izhod1Click()
{
    close();
}

void TMainForm::BitBtn1Click()
{
    close();
}

void TMainForm::Pomo2Click()
{
    const QString helpFile = QDir::current().filePath(QStringLiteral("veltrano.HLP"));
    if (!m_helpViewer) m_helpViewer = new HelpViewer(this);
    GuardHandler(this, [this, &helpFile] { m_helpViewer->ShowFile(helpFile); });
}

void TMainForm::Oprogramu1Click()
{
    OpenWindow(m_windows.about);
}

void TMainForm::ClassMgmntMenuItemClick()
{
    OpenWindow(m_windows.classManage);
}

void TMainForm::Upravljanjezuenci1Click()
{
    OpenWindow(m_windows.studentManage);
}

void TMainForm::UpravljanjesSMSsporoili1Click()
{
    OpenWindow(m_windows.messageManage);
}

void TMainForm::Podatkiooli1Click()
{
    OpenWindow(m_windows.schoolManage);
}

void TMainForm::Letnoprestavljanjerazredov1Click()
{
    OpenWindow(m_windows.prestaviManage);
}

void TMainForm::Prikaistatistikopomesecih1Click()
{
    OpenWindow(m_windows.monthlyStats);
}

void TMainForm::Pregledposlanihsporoil1Click()
{
    OpenWindow(m_windows.sentMessages);
}

void TMainForm::UvozUcencev1Click()
{
    OpenWindow(m_windows.studentImport);
}

void TMainForm::IzvozUcencev1Click()
{
    OpenWindow(m_windows.studentExport);
}

void TMainForm::SpeedButton1Click()
{
    ClassMgmntMenuItemClick();
}

void TMainForm::SpeedButton2Click()
{
    Upravljanjezuenci1Click();
}

void TMainForm::SpeedButton3Click()
{
    UpravljanjesSMSsporoili1Click();
}

void TMainForm::SpeedButton4Click()
{
    Podatkiooli1Click();
}

void TMainForm::SpeedButton5Click()
{
    Letnoprestavljanjerazredov1Click();
}

void TMainForm::SpeedButton6Click()
{
    BitBtn1Click();
}

void TMainForm::SpeedButton8Click()
{
    Prikaistatistikopomesecih1Click();
}

void TMainForm::SpeedButton9Click()
{
    Oprogramu1Click();
}

void TMainForm::SpeedButton10Click()
{
    Pregledposlanihsporoil1Click();
}
