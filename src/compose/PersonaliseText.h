#pragma once

#include "compose/PersonNames.h"
#include "compose/RecipientKind.h"

#include <QDate>
#include <QString>

class TPodatki;

// The message for one recipient: entities replaced (names from the student's row
// and class, dates around today as "dd.mm.yyyy"), letters with diacritics written
// plainly, line breaks removed, blanks and control characters trimmed from both
// ends. Throws DatabaseError when the student's row cannot be read.
QString PersonaliseText(TPodatki& podatki, const QString& text, RecipientKind kind, qint32 studentId,
                        const QDate& today);

// The same steps on names already at hand.
QString PersonaliseWithNames(const PersonNames& names, const QString& text, RecipientKind kind, const QDate& today);

// The replacement sequence that every message and the template preview share: the
// entities replaced in their fixed order (the recipient's form by kind), then the
// letters with diacritics written plainly. Line breaks and blanks stay as they are.
QString ReplaceEntities(const PersonNames& names, const QString& text, RecipientKind kind, const QDate& today);

// The student's and class teacher's names; all empty when there is no such student
// or the student's class is missing.
PersonNames ReadPersonNames(TPodatki& podatki, qint32 studentId);

// č, š, ž, ć as c, s, z, c; đ as dj; capitals alike.
QString Transliterate(const QString& text);
