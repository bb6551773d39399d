#pragma once

#include <QColor>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QToolButton>
#include <QWidget>

// A start-up floor's menus and tool buttons: the main window's four menus with
// their fifteen items, and its nine flat 32-pixel tool buttons with their hints,
// each with a picture as a bare program has it ready (a pixmap filled in one
// colour; the program paints its pictures).
inline void AddNavigationBare(QMainWindow& window, QWidget* client)
{
    const auto picture = [](int size, int hue) {
        QPixmap pixmap(size, size);
        pixmap.fill(QColor::fromHsv(hue, 160, 200));
        return QIcon(pixmap);
    };
    struct Item {
        int menu;
        const char* caption;
        const char* hint; // none: no tool button
        int left;
    };
    const char* const menus[] = {"&Glavni meni", "&Statistika", "&Nastavitve", "P&omoč"};
    const Item items[] = {
        {0, "I&zhod", "Izhod iz programa", 8},
        {1, "Statistika po &mesecih", "Statistika po mesecih", 56},
        {1, "Pregle&d poslanih sporočil", "Pregled poslanih sporočil", 90},
        {1, "Dnevnik o&bdelave", nullptr, 0},
        {2, "Upravljanje z &razredi", "Upravljanje z razredi", 138},
        {2, "Upravljanje z &učenci", "Upravljanje z učenci", 172},
        {2, "Upravljanje s SMS-s&poročili", "Upravljanje s SMS-sporočili", 206},
        {2, "Upravljanje s podatki o šo&li", "Upravljanje s podatki o šoli", 240},
        {2, "Letno prestavljanje r&azredov", "Letno prestavljanje razredov", 274},
        {2, "Uvoz učencev iz datoteke …", nullptr, 0},
        {2, "Izvoz učencev v datoteko …", nullptr, 0},
        {2, "Nastavitve po&vezave s strežnikom", nullptr, 0},
        {2, "&Hramba podatkov", nullptr, 0},
        {3, "Sploš&na pomoč", nullptr, 0},
        {3, "O programu", "O programu", 322},
    };
    QMenu* made[4];
    for (int menu = 0; menu < 4; ++menu) made[menu] = window.menuBar()->addMenu(QString::fromUtf8(menus[menu]));
    int hue = 0;
    for (const Item& item : items) {
        hue += 23;
        made[item.menu]->addAction(picture(16, hue), QString::fromUtf8(item.caption));
        if (!item.hint) continue;
        auto* button = new QToolButton(client);
        button->setGeometry(item.left, 4, 32, 32);
        button->setToolTip(QString::fromUtf8(item.hint));
        button->setAutoRaise(true);
        button->setIcon(picture(24, hue));
        button->setIconSize(QSize(24, 24));
    }
}
