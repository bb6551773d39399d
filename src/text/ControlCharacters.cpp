/*
 * Finds, blanks out and refuses control characters by the one test in IsControl. A refusal takes
 * the first such character, words it with ControlCharacterName and throws; for text without one it
 * simply returns.
 */
#include "text/ControlCharacters.h"

#include "text/UserError.h"

namespace {

bool IsControl(QChar character)
{
    // Looks at single UTF-16 units; surrogates lie above U+009F, so characters stored as a pair
    // never match.
    const char16_t code = character.unicode();
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

QString CodePoint(QChar character)
{
    // Padded to four hex digits: 0x9F gives "009f", which toUpper turns into U+009F.
    return QStringLiteral("U+%1").arg(int(character.unicode()), 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace

std::optional<QChar> FirstControlCharacter(const QString& text)
{
    for (QChar character : text)
        if (IsControl(character)) return character;
    return std::nullopt;
}

QString ControlCharacterName(QChar character)
{
    if (character == u'\n' || character == u'\r')
        return QStringLiteral("prelom vrstice (%1)").arg(CodePoint(character));
    if (character == u'\t') return QStringLiteral("tabulator (%1)").arg(CodePoint(character));
    return QStringLiteral("nadzorni znak %1").arg(CodePoint(character));
}

QString ControlCharactersAsBlanks(const QString& text)
{
    QString shown = text;
    // One blank for each character, so the length stays: CR LF becomes two blanks.
    for (QChar& character : shown)
        if (IsControl(character)) character = u' ';
    return shown;
}

void RefuseControlCharacters(const QString& field, const QString& text)
{
    const std::optional<QChar> found = FirstControlCharacter(text);
    if (!found) return;
    QString named = field;
    if (!named.isEmpty()) named[0] = named[0].toUpper();
    // Both texts go in with one arg call, so a "%2" inside the field's name is left alone.
    throw UserError(QStringLiteral("%1 ima %2, ki ga v besedilu ne sme biti; odstranite ga in shranite znova.")
                        .arg(named, ControlCharacterName(*found)));
}

void RefuseControlCharacters(std::initializer_list<NamedText> fields)
{
    for (const NamedText& named : fields) RefuseControlCharacters(QString::fromUtf8(named.field), named.text);
}
