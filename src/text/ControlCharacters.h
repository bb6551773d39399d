#pragma once

#include <QString>
#include <initializer_list>
#include <optional>

// Control characters (below U+0020, and U+007F to U+009F) have no place in a name
// or another one-line text: a line break or a bell pasted from another program
// would be stored, shown as a blank and sent as it stands.
std::optional<QChar> FirstControlCharacter(const QString& text);

// How a message names one: "prelom vrstice (U+000A)", "tabulator (U+0009)",
// "nadzorni znak U+0007".
QString ControlCharacterName(QChar character);

// The text with each control character shown as a blank, to be quoted in a message.
QString ControlCharactersAsBlanks(const QString& text);

// Throws UserError "Ime učenca ima prelom vrstice (U+000A), ki ga v besedilu ne sme
// biti; …" when the text holds one; field is named as the window labels it.
void RefuseControlCharacters(const QString& field, const QString& text);

// A field of a record and its text, as RefuseControlCharacters names it.
struct NamedText {
    const char* field; // UTF-8
    const QString& text;
};

// The same for every field, in order: the first that holds one is named.
void RefuseControlCharacters(std::initializer_list<NamedText> fields);
