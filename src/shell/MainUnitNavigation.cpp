// The menu and the tool buttons of the main window, built from one table, and the
// windows they open.
#include "shell/MainUnit.h"
#include "help/HelpSections.h"

#include "startup/HelpFileLocation.h"
#include "shell/HelpViewer.h"
#include "shell/MainNavigation.h"
#include "shell/MessagePanel.h"
#include "shell/RecipientListPanel.h"
#include "shell/RecipientsSendingPanel.h"
#include "widgets/HandlerGuard.h"
#include "widgets/Pictures.h"

#include <QDialog>
#include <QDir>
#include <QKeySequence>
#include <QShortcut>

// One static table holds the menu entries, their tool buttons and what each does: a route names
// either a window, as a pointer to a member of NavigationWindows, or a method of the form.
// BuildNavigation makes an entry from each route, and AttachWindows later supplies the windows and
// ties their closing to the reloads the route asks for. Entries look their window up when chosen,
// so they can be built before the windows are attached. F1 goes through AddHelpKey to ShowHelpFor,
// which shares one help viewer with the help entry of the menu.
struct TMainForm::NavigationRoute {
    NavigationItem item;
    QDialog* NavigationWindows::*window; // nullptr: the route runs action
    void (TMainForm::*action)();
    AfterClosing reload;
};

// In each row exactly one of window and action is set, the other being nullptr. A new row must
// keep to that, because BuildNavigation runs the action whenever the window is missing.
std::span<const TMainForm::NavigationRoute> TMainForm::Routes()
{
    // The values are positional and are all plain bools, so reordering the members of AfterClosing
    // would still compile and would silently change what each route reloads.
    static constexpr AfterClosing classList{true, false, false};
    static constexpr AfterClosing students{true, true, false};
    static constexpr AfterClosing templates{true, false, true};
    static constexpr AfterClosing settings{false, false, false, true};
    // In menu order. The tool buttons fall into four groups, left to right: leaving;
    // reports; records; about.
    static const NavigationRoute routes[] = {
        {{MainMenu::Glavni, "Izhod1", "I&zhod", "SpeedButton6", "Izhod iz programa", 8, Picture::Exit},
         nullptr,
         &TMainForm::EndProgram,
         {}},
        {{MainMenu::Statistika, "Prikaistatistikopomesecih1", "Statistika po &mesecih", "SpeedButton8",
          "Statistika po mesecih", 56, Picture::MonthlyStats},
         &NavigationWindows::monthlyStats,
         nullptr,
         classList},
        {{MainMenu::Statistika, "Pregledposlanihsporoil1", "Pregle&d poslanih sporočil", "SpeedButton10",
          "Pregled poslanih sporočil", 90, Picture::SentMessages},
         &NavigationWindows::sentMessages,
         nullptr,
         {}},
        {{MainMenu::Statistika, "DnevnikObdelave1", "Dnevnik o&bdelave", nullptr, nullptr, 0, Picture::SentMessages},
         &NavigationWindows::processingRecord,
         nullptr,
         {}},
        {{MainMenu::Nastavitve, "ClassMgmntMenuItem", "Upravljanje z &razredi", "SpeedButton1", "Upravljanje z razredi",
          138, Picture::Classes},
         &NavigationWindows::classManage,
         nullptr,
         students},
        {{MainMenu::Nastavitve, "Upravljanjezuenci1", "Upravljanje z &učenci", "SpeedButton2", "Upravljanje z učenci",
          172, Picture::Students},
         &NavigationWindows::studentManage,
         nullptr,
         students},
        {{MainMenu::Nastavitve, "UpravljanjesSMSsporoili1", "Upravljanje s SMS-s&poročili", "SpeedButton3",
          "Upravljanje s SMS-sporočili", 206, Picture::Templates},
         &NavigationWindows::messageManage,
         nullptr,
         templates},
        {{MainMenu::Nastavitve, "Podatkiooli1", "Upravljanje s podatki o šo&li", "SpeedButton4",
          "Upravljanje s podatki o šoli", 240, Picture::School},
         &NavigationWindows::schoolManage,
         nullptr,
         classList},
        {{MainMenu::Nastavitve, "Letnoprestavljanjerazredov1", "Letno prestavljanje r&azredov", "SpeedButton5",
          "Letno prestavljanje razredov", 274, Picture::Promotion},
         &NavigationWindows::prestaviManage,
         nullptr,
         students},
        {{MainMenu::Nastavitve, "UvozUcencev1", "Uvoz učencev iz datoteke …", nullptr, nullptr, 0, Picture::Students},
         &NavigationWindows::studentImport,
         nullptr,
         students},
        {{MainMenu::Nastavitve, "IzvozUcencev1", "Izvoz učencev v datoteko …", nullptr, nullptr, 0, Picture::Students},
         &NavigationWindows::studentExport,
         nullptr,
         {}},
        {{MainMenu::Nastavitve, "GatewaySettingsMenuItem", "Nastavitve po&vezave s strežnikom", nullptr, nullptr, 0,
          Picture::GatewaySettings},
         &NavigationWindows::gatewaySettings,
         nullptr,
         settings},
        {{MainMenu::Nastavitve, "HrambaPodatkov1", "&Hramba podatkov", nullptr, nullptr, 0, Picture::SentMessages},
         &NavigationWindows::retention,
         nullptr,
         {}},
        {{MainMenu::Pomoc, "Pomo2", "Sploš&na pomoč", nullptr, nullptr, 0, Picture::HelpBlue},
         nullptr,
         &TMainForm::OnHelpChosen,
         {}},
        {{MainMenu::Pomoc, "Oprogramu1", "O programu", "SpeedButton9", "O programu", 322, Picture::About},
         &NavigationWindows::about,
         nullptr,
         {}},
    };
    // The span and the rows it covers live in static storage, so the handlers made in
    // BuildNavigation and AttachWindows may keep pointers and references to single rows.
    return routes;
}

// Needs no windows yet: until AttachWindows fills m_windows its pointers are null, and OpenWindow
// ignores a null one.
void TMainForm::BuildNavigation()
{
    m_navigation = new MainNavigation(this, m_client);
    for (const NavigationRoute& route : Routes()) {
        // chosen is the address of the row itself, not of the loop's reference, so it stays valid
        // after the loop ends.
        const auto go = [this, chosen = &route] {
            // The member pointer is applied to m_windows at the click, which is what lets
            // AttachWindows come later.
            if (chosen->window) OpenWindow(m_windows.*chosen->window);
            else (this->*chosen->action)();
        };
        m_navigation->Add(route.item, go);
    }
}

// Meant to run once for a set of windows. A second call would connect the reloads again, and two
// F1 shortcuts in one window are ambiguous to Qt, which then does not emit activated for them.
void TMainForm::AttachWindows(const NavigationWindows& windows)
{
    m_windows = windows;
    AddHelpKey(this);
    for (const NavigationRoute& route : Routes()) {
        QDialog* window = route.window ? m_windows.*route.window : nullptr;
        // Skips the routes that run an action and also a window that was not supplied; neither
        // gets a reload or a help key.
        if (!window) continue;
        // QDialog emits finished for a rejected dialog as well as an accepted one, so the reload
        // also follows a cancel. Capturing route by reference is sound because it refers to the
        // static row.
        connect(window, &QDialog::finished, this, [this, &route] { ReloadAfterClosing(route.reload); });
        AddHelpKey(window);
    }
}

// The shortcut is a child of the window it serves and goes with it, so the captured window pointer
// cannot outlive its widget.
void TMainForm::AddHelpKey(QWidget* window)
{
    auto* helpKey = new QShortcut(QKeySequence(Qt::Key_F1), window);
    // The key answers while its own window is the active one, hence one shortcut for each window
    // instead of a single one on the form.
    helpKey->setContext(Qt::WindowShortcut);
    connect(helpKey, &QShortcut::activated, this, [this, window] { ShowHelpFor(window); });
}

// exec returns when the window has closed; the reload connected to finished has run by then.
void TMainForm::OpenWindow(QDialog* window)
{
    if (window) window->exec();
}

void TMainForm::ReloadAfterClosing(AfterClosing reload)
{
    // "Pošlji!" uses the settings as the settings window left them.
    if (reload.gatewaySettings) LoadGatewaySettings();
    // The settings are handled above this return, so a route that wants nothing but those still
    // gets them without touching the lists.
    if (!reload.classList && !reload.recipientList && !reload.messageTypes) return;
    // The steps share one guarded call: an exception from one of them skips those after it.
    GuardHandler(this, [this, reload] {
        if (reload.recipientList) {
            // Comes before the list is shown. A database that cannot be written is handled inside
            // the panel, so the list is still shown afterwards.
            m_recipientList->DropMissingStudents();
            ShowRecipientList();
        }
        if (reload.messageTypes) LoadMessageTypes();
        if (reload.classList) LoadClassList();
        // The window may have changed who can receive and the entities' lengths:
        // "Pošlji!" and the counts follow at once.
        MeasureEntityLengths();
        // Counts with the lengths the line above has just stored; in the other order the labels
        // would show figures from the old lengths.
        CountMessage();
    });
}

// Serves both the menu entry and the panel's close button. close() sends a close event, so the
// form's own handling of closing still applies.
void TMainForm::EndProgram()
{
    close();
}

// Shows the help file without naming a section, unlike ShowHelpFor. The viewer is made at the
// first request and used again after that.
void TMainForm::OnHelpChosen()
{
    const QString helpFile = FindHelpFile();
    if (!m_helpViewer) m_helpViewer = new HelpViewer(this);
    // An earlier F1 may have left the viewer with another window. If it was last opened from the
    // student window, its parent is that window and it is moved back here. Qt::Window keeps it a
    // separate window; a plain setParent would embed it in the form.
    if (m_helpViewer->parentWidget() != this) m_helpViewer->setParent(this, Qt::Window);
    GuardHandler(this, [this, &helpFile] { m_helpViewer->ShowFile(helpFile); });
}

// The section is found from the window's object name, so renaming a window object also affects
// which help it gets.
void TMainForm::ShowHelpFor(QWidget* window)
{
    const QString helpFile = FindHelpFile();
    // Made with the form as parent even when another window asked; the check below then moves it
    // to the asking window.
    if (!m_helpViewer) m_helpViewer = new HelpViewer(this);
    // Over a modal window the help is that window's own, or the window would block it.
    if (m_helpViewer->parentWidget() != window) m_helpViewer->setParent(window, Qt::Window);
    GuardHandler(window,
                 [this, window, &helpFile] { m_helpViewer->ShowFile(helpFile, HelpSectionOf(window->objectName())); });
}
