#pragma once

#include <QStringList>

class TPodatki;

// The templates' short descriptions in list order.
QStringList LoadMessageTypes(const TPodatki& podatki);

// The text of the template at a list position; -1 (text typed into the list) gives
// the first template, no templates an empty text.
QString TemplateTextAtPosition(const TPodatki& podatki, int position);
