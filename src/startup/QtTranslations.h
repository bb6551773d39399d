#pragma once

// Qt's own texts (context menus, standard buttons, dialogs) in Slovenian: Qt's
// translation installed beside it, and over it the program's own for what that
// one lacks. Once per application; without Qt's the program's own still speaks.
void InstallQtTranslations();
