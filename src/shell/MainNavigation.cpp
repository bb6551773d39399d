/*
 * Builds the empty menus and the line under the tool buttons in the constructor; Add then fills
 * them item by item. One callback serves both the menu item and its tool button, so the two cannot
 * drift apart. The order of the calls to Add is the order within a menu, while a tool button's
 * place comes from the item itself.
 */
#include "shell/MainNavigation.h"

#include "widgets/MakeControl.h"
#include "widgets/Pictures.h"

#include <QAction>
#include <QFrame>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace {

constexpr int kDelimiterTop = 40;
constexpr int kToolButtonTop = 4;
constexpr int kToolButtonSize = 32;

struct MenuCaption {
    const char* name;
    const char* caption;
};

// In the order of MainMenu.
const MenuCaption kMenus[] = {
    {"Glavnimeni1", "&Glavni meni"},
    {"Statistika1", "&Statistika"},
    {"Nastavitve1", "&Nastavitve"},
    {"Pomo1", "P&omoč"},
};

} // namespace

MainNavigation::MainNavigation(QMainWindow* window, QWidget* client) : QObject(client), m_client(client)
{
    BuildMenus(window);
    BuildDelimiter();
}

void MainNavigation::BuildMenus(QMainWindow* window)
{
    window->menuBar()->setObjectName(QStringLiteral("GlavniMeni"));
    // The index is also the value of MainMenu, by which Add finds the menu again, so the table and
    // the enum must keep the same order and length.
    for (int index = 0; index < 4; ++index) {
        m_menus[index] = window->menuBar()->addMenu(QString::fromUtf8(kMenus[index].caption));
        m_menus[index]->setObjectName(QString::fromLatin1(kMenus[index].name));
    }
}

void MainNavigation::Add(const NavigationItem& item, const std::function<void()>& chosen)
{
    QMenu* menu = m_menus[int(item.menu)];
    QAction* action = menu->addAction(PictureIcon(item.picture, 16), QString::fromUtf8(item.caption));
    action->setObjectName(QString::fromLatin1(item.menuItem));
    // With this as the context object the connection ends when the navigation is destroyed.
    connect(action, &QAction::triggered, this, chosen);
    // An item without a tool button is complete with its menu entry.
    if (!item.toolButton) return;

    const QRect place(item.toolButtonLeft, kToolButtonTop, kToolButtonSize, kToolButtonSize);
    auto* button = Make<QToolButton>(item.toolButton, place, m_client);
    button->setToolTip(QString::fromUtf8(item.hint));
    button->setAutoRaise(true);
    button->setIcon(PictureIcon(item.picture, 24));
    button->setIconSize(QSize(24, 24));
    connect(button, &QToolButton::clicked, this, chosen);
}

void MainNavigation::BuildDelimiter()
{
    Delimiter = Make<QFrame>("Delimiter", {}, m_client);
    // Without the automatic fill the frame would not paint the white set below.
    Delimiter->setAutoFillBackground(true);
    QPalette white = Delimiter->palette();
    white.setColor(QPalette::Window, Qt::white);
    Delimiter->setPalette(white);
}

void MainNavigation::DrawDelimiter(int windowWidth)
{
    // The buttons end at 4 + 32 = 36, so the line at 40 runs four pixels below them.
    Delimiter->setGeometry(0, kDelimiterTop, windowWidth, 1);
}
