#pragma once

#include <QStringList>

class TPodatki;

// One stored template.
struct MessageTemplate {
    qint32 id = 0;
    QString shortDesc;
    QString memoText;
    qint32 rowVersion = 0;
};

// The templates' short descriptions in list order.
QStringList LoadMessageTypes(TPodatki& podatki);

// The text of the template at a list position; -1 (text typed into the list) gives
// the first template, no templates an empty text.
QString TemplateTextAtPosition(TPodatki& podatki, int position);
// The whole template at a list position, by the same rule; no templates give ID 0.
MessageTemplate TemplateAtPosition(TPodatki& podatki, int position);
