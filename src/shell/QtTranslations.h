#pragma once

// Qt's own texts (context menus, standard buttons, dialogs) in Slovenian, from
// Qt's translations installed beside it. Once per application; without them
// Qt speaks English and the program goes on.
void InstallQtTranslations();
