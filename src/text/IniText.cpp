/*
 * Keeps the text as a list of lines and scans it afresh for every query, so what SetValue changes
 * is seen by the next Entries or Value call with no index to refresh. FindSection finds the range
 * of lines a section covers, EntryOf takes one line apart, and Text joins the lines again.
 * Comments, blanks and unknown lines stay in the list untouched and so come out of Text as they
 * went in.
 */
#include "text/IniText.h"

namespace {

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QString TrimBlanks(QStringView text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && IsBlank(text[start])) ++start;
    while (end > start && IsBlank(text[end - 1])) --end;
    return text.sliced(start, end - start).toString();
}

bool IsComment(const QString& trimmed)
{
    return trimmed.startsWith(u';') || trimmed.startsWith(u'#');
}

// The name of a "[name]" line, or none for any other line.
std::optional<QString> SectionOf(const QString& line)
{
    const QString trimmed = TrimBlanks(line);
    if (!trimmed.startsWith(u'[') || !trimmed.endsWith(u']')) return std::nullopt;
    // A line that both starts with "[" and ends with "]" has at least two characters, so the
    // length is never negative; "[]" gives an empty name.
    return TrimBlanks(QStringView(trimmed).sliced(1, trimmed.size() - 2));
}

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

IniText::IniText(const QString& text)
{
    QStringView rest(text);
    // A byte order mark left in place would hide a "[name]" header on the first line. Text does
    // not put it back.
    if (rest.startsWith(QChar(0xFEFF))) rest = rest.sliced(1);
    bool lineEndSeen = false;
    while (!rest.isEmpty()) {
        qsizetype end = 0;
        while (end < rest.size() && rest[end] != u'\r' && rest[end] != u'\n') ++end;
        m_lines.append(rest.first(end).toString());
        // Only a last line without a line end stops here. "a\n" leaves rest empty instead, so it
        // gives one line, not a second empty one.
        if (end == rest.size()) break;
        const qsizetype endLength = rest.sliced(end).startsWith(u"\r\n") ? 2 : 1;
        // The first line end met is the one Text writes after every line, also where the input
        // mixes them.
        if (!lineEndSeen) m_lineEnd = rest.sliced(end, endLength).toString();
        lineEndSeen = true;
        rest = rest.sliced(end + endLength);
    }
}

QList<IniText::Entry> IniText::Entries(const QString& section) const
{
    QList<Entry> entries;
    const Span span = FindSection(section);
    // For a missing section header is -1 and i would start at 0, so the header test keeps other
    // sections' lines out.
    for (qsizetype i = span.header + 1; span.header >= 0 && i < span.end; ++i) {
        if (std::optional<Entry> entry = EntryOf(m_lines[i])) {
            entry->lineNumber = int(i + 1);
            entries.append(*entry);
        }
    }
    return entries;
}

std::optional<QString> IniText::Value(const QString& section, const QString& name) const
{
    std::optional<QString> value;
    for (const Entry& entry : Entries(section))
        if (SameName(entry.name, name)) value = entry.value;
    return value;
}

void IniText::SetValue(const QString& section, const QString& name, const QString& value)
{
    const QString line = name + u'=' + value;
    Span span = FindSection(section);
    if (span.header < 0) {
        if (!m_lines.isEmpty() && !TrimBlanks(m_lines.last()).isEmpty()) m_lines.append(QString());
        m_lines.append(u'[' + section + u']');
        // The new section holds nothing but its header, so the search below finds no setting and
        // the line goes right after it.
        span = {m_lines.size() - 1, m_lines.size()};
    }
    // Backwards, so that among duplicates the line rewritten is the last one, which is the one
    // Value reads.
    for (qsizetype i = span.end - 1; i > span.header; --i) {
        const std::optional<Entry> entry = EntryOf(m_lines[i]);
        if (entry && SameName(entry->name, name)) {
            m_lines[i] = line;
            return;
        }
    }
    // After the section's last setting, before the blank lines that part it from the next.
    qsizetype at = span.end;
    while (at - 1 > span.header && TrimBlanks(m_lines[at - 1]).isEmpty()) --at;
    // With "[a]", "x=1", "", "[b]" the span ends at 3 and at steps back to 2: the new line follows
    // "x=1".
    m_lines.insert(at, line);
}

bool IniText::CanHold(const QString& value)
{
    if (value.contains(u'\r') || value.contains(u'\n')) return false;
    // The same blanks that EntryOf trims off would be lost. The empty test comes first because
    // front and back need a character.
    return value.isEmpty() || (!IsBlank(value.front()) && !IsBlank(value.back()));
}

QString IniText::Text() const
{
    QString text = m_lines.join(m_lineEnd);
    if (!m_lines.isEmpty()) text += m_lineEnd;
    return text;
}

IniText::Span IniText::FindSection(const QString& section) const
{
    Span span;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const std::optional<QString> name = SectionOf(m_lines[i]);
        if (!name) continue;
        if (span.header >= 0) {
            // Any next header ends the section, even one of the same name, so a section repeated
            // further down is not read.
            span.end = i;
            return span;
        }
        if (SameName(*name, section)) span.header = i;
    }
    span.end = m_lines.size();
    return span;
}

std::optional<IniText::Entry> IniText::EntryOf(const QString& line)
{
    const QString trimmed = TrimBlanks(line);
    // Headers are ruled out before "=" is looked for, so "[a=b]" is a section and not a setting.
    if (trimmed.isEmpty() || IsComment(trimmed) || SectionOf(line)) return std::nullopt;
    const qsizetype equals = trimmed.indexOf(u'=');
    if (equals < 0) return std::nullopt;
    return Entry{TrimBlanks(QStringView(trimmed).first(equals)), TrimBlanks(QStringView(trimmed).sliced(equals + 1)),
                 0};
}
