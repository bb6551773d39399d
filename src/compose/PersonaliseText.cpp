/*
 * Turns a message text with entities into the finished text for one recipient. The names come from
 * one joined row; the entities are then replaced one after another in the same string, and
 * diacritics are written plainly. Only after that are line breaks removed and the ends trimmed, so
 * ReplaceEntities on its own keeps the layout of the text.
 */
#include "compose/PersonaliseText.h"

#include "compose/Entities.h"
#include "data/Query.h"
#include "text/Trim.h"

namespace {

struct Transliteration {
    char16_t letter;
    // One or two characters, since đ becomes dj.
    QStringView plain;
};

const Transliteration kTransliterations[] = {
    {u'č', u"c"}, {u'Č', u"C"},  {u'š', u"s"},  {u'Š', u"S"}, {u'ž', u"z"},
    {u'Ž', u"Z"}, {u'đ', u"dj"}, {u'Đ', u"Dj"}, {u'ć', u"c"}, {u'Ć', u"C"},
};

QString RecipientText(const PersonNames& names, RecipientKind kind)
{
    switch (kind) {
    case RecipientKind::Father: return QStringLiteral("gospod ") + names.fathersName + u' ' + names.fathersSurname;
    case RecipientKind::Mother: return QStringLiteral("gospa ") + names.mothersName + u' ' + names.mothersSurname;
    case RecipientKind::Student: break;
    }
    return names.name + u' ' + names.surname;
}

QString DateText(const DateEntity& entity, const QDate& today)
{
    // addDays carries over month ends: on the last day of a month an offset of 1 gives the first
    // of the next.
    return entity.word.toString() + QStringLiteral(", ")
           + today.addDays(entity.dayOffset).toString(QStringLiteral("dd.MM.yyyy")) + u',';
}

QString WithoutLineBreaks(QString text)
{
    // Nothing takes the place of a break, so "Ana\r\nKos" becomes "AnaKos".
    text.remove(u'\r');
    text.remove(u'\n');
    return text;
}

} // namespace

QString PersonaliseText(TPodatki& podatki, const QString& text, RecipientKind kind, qint32 studentId,
                        const QDate& today)
{
    return PersonaliseWithNames(ReadPersonNames(podatki, studentId), text, kind, today);
}

QString PersonaliseWithNames(const PersonNames& names, const QString& text, RecipientKind kind, const QDate& today)
{
    return TrimControl(WithoutLineBreaks(ReplaceEntities(names, text, kind, today)));
}

QString ReplaceEntities(const PersonNames& names, const QString& text, RecipientKind kind, const QDate& today)
{
    QString message = text;
    // Each replacement works on the result of the one before, so a change of order can change the
    // message.
    ReplaceEntity(message, kEntityPrejemnik, RecipientText(names, kind));
    ReplaceEntity(message, kEntityUcenec, names.name + u' ' + names.surname);
    ReplaceEntity(message, kEntityUcitelj, QStringLiteral("prof. ") + names.teacherName);
    for (const DateEntity& entity : kDateEntities) ReplaceEntity(message, entity.entity, DateText(entity, today));
    // Last, so that diacritics in the inserted names and date words are rewritten along with those
    // of the typed text.
    return Transliterate(message);
}

PersonNames ReadPersonNames(TPodatki& podatki, qint32 studentId)
{
    Query query(podatki);
    // The join gives no row when the class is missing, even if the student exists.
    query.SetSql(
        QStringLiteral("SELECT * FROM Student, Class WHERE (Student.ID = :IDST) AND (Student.ClassID = Class.ID)"));
    query.BindInteger(QStringLiteral("IDST"), studentId);
    query.Open();
    return {query.ReadText(QStringLiteral("Name")),        query.ReadText(QStringLiteral("Surname")),
            query.ReadText(QStringLiteral("FathersName")), query.ReadText(QStringLiteral("FathersSurname")),
            query.ReadText(QStringLiteral("MothersName")), query.ReadText(QStringLiteral("MothersSurname")),
            query.ReadText(QStringLiteral("TeacherName"))};
}

QString Transliterate(const QString& text)
{
    QString plain;
    // Only đ and Đ make the text longer, by one character each; the spare eight save a
    // reallocation and are no limit.
    plain.reserve(text.size() + 8);
    for (QChar character : text) {
        bool replaced = false;
        for (const Transliteration& transliteration : kTransliterations)
            if (character == transliteration.letter) {
                plain += transliteration.plain;
                replaced = true;
                break;
            }
        if (!replaced) plain += character;
    }
    return plain;
}
