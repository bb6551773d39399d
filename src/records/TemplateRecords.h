#pragma once

#include "compose/MessageTypes.h"
#include "records/ShownRow.h"

#include <QDate>
#include <QStringList>
#include <optional>

class TPodatki;

// The templates' short descriptions in list order (the main window's order too).
QStringList ListTemplates(TPodatki& podatki);

// The template at a list position: below 0 the first, past the end the last; no
// templates give ID 0 and empty texts.
MessageTemplate LoadTemplateAt(TPodatki& podatki, int position);

// The template with that key; one no longer stored throws RecordGone.
MessageTemplate LoadTemplate(TPodatki& podatki, qint32 templateId);

// A new template when shown is empty, else the shown one is rewritten. Both texts
// are stored as typed. A template no longer stored throws RecordGone, one changed
// since it was shown RecordChanged.
void SaveTemplate(TPodatki& podatki, const QString& shortDesc, const QString& memoText, std::optional<ShownRow> shown);

// A template no longer stored throws RecordGone, one changed since shown RecordChanged.
void DeleteTemplate(TPodatki& podatki, const ShownRow& shown);

// The text as a message would read with the sample record: the father's form for
// the recipient, line breaks and blanks kept. No sample record means empty names.
QString PreviewText(TPodatki& podatki, const QString& text, const QDate& today);
