#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The text of an INI file, read line by line as written. A value is everything
// after the first "=" of its line but the line end (CR, LF or CR LF) and the
// blanks around it, so ";", ",", "\", "=" and quotes are part of it; secrets
// are read exactly as their owner wrote them. Lines whose first character is
// ";" or "#" are comments. Section and setting names ignore letter case.
class IniText {
public:
    struct Entry {
        QString name;
        QString value;
        int lineNumber = 0; // from 1
    };

    explicit IniText(const QString& text = {});

    // Every NAME=VALUE line of the section, in file order.
    QList<Entry> Entries(const QString& section) const;
    // The value of the section's last line of that name.
    std::optional<QString> Value(const QString& section, const QString& name) const;
    // Rewrites the setting's line, or adds one at the end of the section (the
    // section at the end of the text when it has none). Every other line stays.
    void SetValue(const QString& section, const QString& name, const QString& value);
    // Whether a value reads back as written: no line break, no blanks at its ends.
    static bool CanHold(const QString& value);

    QString Text() const;

private:
    struct Span {
        qsizetype header = -1; // the section's header line
        qsizetype end = 0;     // one past its last line
    };

    Span FindSection(const QString& section) const;
    static std::optional<Entry> EntryOf(const QString& line);

    QStringList m_lines;
    QString m_lineEnd = QStringLiteral("\n");
};
