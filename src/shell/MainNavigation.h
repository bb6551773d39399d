#pragma once

#include <QObject>
#include <functional>

class QFrame;
class QMainWindow;
class QMenu;
class QWidget;
enum class Picture;

// The menus of the main menu, left to right.
enum class MainMenu { Glavni, Statistika, Nastavitve, Pomoc };

// One way out of the main window: its menu item and, where it has one, its tool
// button, with the picture both show.
struct NavigationItem {
    MainMenu menu;
    const char* menuItem;   // name of the menu item
    const char* caption;    // of the menu item
    const char* toolButton; // name of the tool button; nullptr: none
    const char* hint;       // of the tool button
    int toolButtonLeft;
    Picture picture;
};

// The main menu and the row of tool buttons with the white line under it.
class MainNavigation : public QObject {
    Q_OBJECT
public:
    MainNavigation(QMainWindow* window, QWidget* client);

    // Adds the menu item and the tool button of item, both running chosen.
    void Add(const NavigationItem& item, const std::function<void()>& chosen);
    // Lays the line under the tool buttons across the window's width.
    void DrawDelimiter(int windowWidth);

private:
    void BuildMenus(QMainWindow* window);
    void BuildDelimiter();

    QWidget* m_client;
    QMenu* m_menus[4] = {};
    QFrame* Delimiter;
};
