/*
 * Warns that a reading was not recorded, at most once per window, by remembering the windows
 * already told in a set shared by all calls.
 */
#include "widgets/UnrecordedReading.h"

#include "widgets/MessageBox.h"

#include <QSet>
#include <QWidget>

void NoteUnrecordedReading(QWidget* window, bool recorded)
{
    static QSet<const QWidget*> told;
    if (recorded || told.contains(window)) return;
    // Noted before the box opens, so a further reading meanwhile brings no second one.
    told.insert(window);
    MessageBox::Warning(window, QStringLiteral("Dnevnik obdelave"),
                        QStringLiteral("Branja ni bilo mogoče zapisati v dnevnik obdelave, ker baze podatkov ni "
                                       "mogoče spreminjati. Podatki so prikazani, vendar to branje ni zabeleženo."));
}
