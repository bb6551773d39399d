/*
 * Reads the stored record of processing for the window and writes the same lines to a CSV file.
 * Both paths build their statement in SelectLines, which turns a name into pupils' keys first, and
 * read a line through LineColumns and ReadLine, so the window and the export agree on what a
 * filter lets through. The list collects rows for ProcessingRecordTable, while the export writes
 * each line as it arrives. Headings and Cells give both the same columns in the same order.
 */
#include "reports/ProcessingRecordList.h"

#include "data/ProcessingRecord.h"
#include "data/Query.h"
#include "text/CsvFileWriter.h"

#include <QDate>
#include <QTime>
#include <optional>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Zero stands for "no pupil" or "no class" in a line, so its cell stays empty instead of showing
// 0.
QString KeyText(qint64 key)
{
    return key ? QString::number(key) : QString();
}

// The pupils whose own or parent's name holds text, by key.
QString StudentKeysNamed(TPodatki& podatki, const QString& text)
{
    Query query(podatki);
    query.SetSql(QStringLiteral(
        "SELECT ID FROM Student WHERE lower(Name || ' ' || Surname) LIKE :IME OR lower(FathersName || ' ' || "
        "FathersSurname) LIKE :IME OR lower(MothersName || ' ' || MothersSurname) LIKE :IME ORDER BY ID"));
    // One bound value serves all three comparisons. " Ana  Kos " becomes "%ana kos%", so the text
    // may stand anywhere in the joined name and surname.
    query.BindText(QStringLiteral("IME"), u'%' + text.simplified().toLower() + u'%');
    query.Open();
    QJsonArray keys;
    for (; !query.AtEnd(); query.Next()) keys.append(query.ReadInteger(QStringLiteral("ID")));
    // The keys travel as one JSON text such as "[3,17]". When nobody matches it is "[]", which is
    // not an empty string: SelectLines then still adds its condition and finds no lines, instead
    // of dropping the filter and listing everything.
    return QString::fromUtf8(QJsonDocument(keys).toJson(QJsonDocument::Compact));
}

} // namespace

namespace {

// The statement of the lines the filter lets through, newest first.
void SelectLines(TPodatki& podatki, const ProcessingRecordFilter& filter, Query& query)
{
    // A condition enters the statement only when its part of the filter is set. The bindings below
    // repeat the same tests, so a placeholder and its value come and go together; change them in
    // pairs.
    QStringList where;
    if (filter.from.isValid()) where << QStringLiteral("DoneAt >= :OD");
    if (filter.to.isValid()) where << QStringLiteral("DoneAt < :DO");
    if (!filter.user.isEmpty()) where << QStringLiteral("DoneBy = :KDO");
    const QString keys = filter.name.simplified().isEmpty() ? QString() : StudentKeysNamed(podatki, filter.name);
    if (!keys.isEmpty())
        where << QStringLiteral("StudentID IN (SELECT CAST(value AS INTEGER) FROM json_each(:KLJUCI))");
    // The ID settles the order of lines that carry the same time.
    query.SetSql(QStringLiteral("SELECT * FROM ProcessingRecord%1 ORDER BY DoneAt DESC, ID DESC")
                     .arg(where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "))));
    if (filter.from.isValid()) query.BindText(QStringLiteral("OD"), filter.from.toString(u"yyyy-MM-dd"));
    // The bound is the day after, and exclusive, because DoneAt also holds a time. For 2026-12-01
    // it is "2026-12-02", which lets "2026-12-01 23:59:59" through.
    if (filter.to.isValid()) query.BindText(QStringLiteral("DO"), filter.to.addDays(1).toString(u"yyyy-MM-dd"));
    if (!filter.user.isEmpty()) query.BindText(QStringLiteral("KDO"), filter.user);
    if (!keys.isEmpty()) query.BindText(QStringLiteral("KLJUCI"), keys);
}

// The places of a line's columns, found once per statement: a long record's cells
// are then read without a look-up of their names.
struct LineColumns {
    // Needs a query that is already running: the list builds it after Open, the export inside the
    // first call from Stream.
    explicit LineColumns(const Query& query)
        : id(query.Position(QStringLiteral("ID"))), doneAt(query.Position(QStringLiteral("DoneAt"))),
          doneBy(query.Position(QStringLiteral("DoneBy"))), action(query.Position(QStringLiteral("Action"))),
          studentId(query.Position(QStringLiteral("StudentID"))), classId(query.Position(QStringLiteral("ClassID"))),
          amount(query.Position(QStringLiteral("Amount"))), fileName(query.Position(QStringLiteral("FileName"))),
          detail(query.Position(QStringLiteral("Detail")))
    {
    }
    int id, doneAt, doneBy, action, studentId, classId, amount, fileName, detail;
};

ProcessingRecordRow ReadLine(const Query& query, const LineColumns& at)
{
    // The values follow the order of the fields in ProcessingRecordRow, so a field added or moved
    // there must be added or moved here too.
    return {query.ReadInteger(at.id),
            query.ReadText(at.doneAt),
            query.ReadText(at.doneBy),
            ProcessingActionName(ProcessingAction(query.ReadInteger(at.action))),
            query.ReadInteger(at.studentId),
            query.ReadInteger(at.classId),
            query.ReadValue(at.amount).toLongLong(),
            query.ReadText(at.fileName),
            query.ReadText(at.detail)};
}

} // namespace

QList<ProcessingRecordRow> ListProcessingRecord(TPodatki& podatki, const ProcessingRecordFilter& filter)
{
    Query query(podatki);
    SelectLines(podatki, filter, query);
    query.Open();
    const LineColumns at(query);
    QList<ProcessingRecordRow> rows;
    for (; !query.AtEnd(); query.Next()) rows.append(ReadLine(query, at));
    return rows;
}

QStringList ProcessingRecordUsers(TPodatki& podatki)
{
    Query query(podatki);
    query.SetSql(QStringLiteral("SELECT DISTINCT DoneBy FROM ProcessingRecord ORDER BY DoneBy"));
    query.Open();
    QStringList users;
    for (; !query.AtEnd(); query.Next()) users << query.ReadText(QStringLiteral("DoneBy"));
    return users;
}

namespace {

// "01.12.2026 08:00:00" of a stored "2026-12-01 08:00:00", as the program writes
// days; any other stored form is shown as it stands. Cut by hand: parsing the time
// costs more than the rest of a line.
QString ShownTime(const QString& doneAt)
{
    // A 0 in the form stands for any digit; every other character must match exactly.
    static const QString kForm = QStringLiteral("0000-00-00 00:00:00");
    if (doneAt.size() != kForm.size()) return doneAt;
    for (qsizetype at = 0; at < kForm.size(); ++at)
        if (kForm[at] == u'0' ? doneAt[at] < u'0' || doneAt[at] > u'9' : doneAt[at] != kForm[at]) return doneAt;
    // Relies on the check above having found digits in these places. number(5, 2) of "2026-12-01
    // 08:00:00" gives 12.
    const auto number = [&](qsizetype at, qsizetype length) {
        int value = 0;
        for (qsizetype digit = at; digit < at + length; ++digit) value = value * 10 + (doneAt[digit].unicode() - u'0');
        return value;
    };
    // The right shape can still hold an impossible day or time, such as "2026-02-30 08:00:00";
    // that too is shown as stored.
    if (!QDate::isValid(number(0, 4), number(5, 2), number(8, 2))
        || !QTime::isValid(number(11, 2), number(14, 2), number(17, 2)))
        return doneAt;
    // "dd.MM.yyyy HH:mm:ss": the day's places moved, the time's kept.
    static constexpr int kFrom[] = {8, 9, 7, 5, 6, 4, 0, 1, 2, 3};
    QString shown = doneAt;
    QChar* const out = shown.data();
    // Reads from doneAt, not from the copy, whose first places are being overwritten. "2026-12-01"
    // becomes "01-12-2026", and the next line turns the two moved dashes into dots.
    for (int at = 0; at < 10; ++at) out[at] = doneAt[kFrom[at]];
    out[2] = out[5] = u'.';
    return shown;
}

// Must keep the order and number of Cells; the line's ID has no column.
QStringList Headings()
{
    return {QStringLiteral("Kdaj"), QStringLiteral("Kdo"), QStringLiteral("Dejanje"), QStringLiteral("Učenec"),
            QStringLiteral("Razred"), QStringLiteral("Število"), QStringLiteral("Datoteka"),
            QStringLiteral("Podrobnosti")};
}

QStringList Cells(const ProcessingRecordRow& row)
{
    return {ShownTime(row.doneAt), row.doneBy, row.action, KeyText(row.studentId), KeyText(row.classId),
            QString::number(row.amount), row.fileName, row.detail};
}

} // namespace

QList<QStringList> ProcessingRecordTable(const QList<ProcessingRecordRow>& rows)
{
    // Without rows the table still has its headings.
    QList<QStringList> table{Headings()};
    for (const ProcessingRecordRow& row : rows) table.append(Cells(row));
    return table;
}

// Line by line as they are read, so that a long record is never held whole.
int ExportProcessingRecord(TPodatki& podatki, const ProcessingRecordFilter& filter, const QString& path)
{
    Query query(podatki);
    SelectLines(podatki, filter, query);
    CsvFileWriter file(path);
    file.Write(Headings());
    int written = 0;
    // Filled on the first line, since the columns are looked up while Stream is running; a result
    // without lines needs no look-up.
    std::optional<LineColumns> at;
    query.Stream([&] {
        if (!at) at.emplace(query);
        file.Write(Cells(ReadLine(query, *at)));
        ++written;
    });
    // Reached only after the last line: an exception while reading or writing skips it.
    file.Commit();
    return written;
}
