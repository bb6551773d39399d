#include "reports/ProcessingRecordList.h"

#include "data/ProcessingRecord.h"
#include "data/Query.h"
#include "text/CsvFileWriter.h"

#include <QDate>
#include <QTime>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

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
    query.BindText(QStringLiteral("IME"), u'%' + text.simplified().toLower() + u'%');
    query.Open();
    QJsonArray keys;
    for (; !query.AtEnd(); query.Next()) keys.append(query.ReadInteger(QStringLiteral("ID")));
    return QString::fromUtf8(QJsonDocument(keys).toJson(QJsonDocument::Compact));
}

} // namespace

namespace {

// The statement of the lines the filter lets through, newest first.
void SelectLines(TPodatki& podatki, const ProcessingRecordFilter& filter, Query& query)
{
    QStringList where;
    if (filter.from.isValid()) where << QStringLiteral("DoneAt >= :OD");
    if (filter.to.isValid()) where << QStringLiteral("DoneAt < :DO");
    if (!filter.user.isEmpty()) where << QStringLiteral("DoneBy = :KDO");
    const QString keys = filter.name.simplified().isEmpty() ? QString() : StudentKeysNamed(podatki, filter.name);
    if (!keys.isEmpty())
        where << QStringLiteral("StudentID IN (SELECT CAST(value AS INTEGER) FROM json_each(:KLJUCI))");
    query.SetSql(QStringLiteral("SELECT * FROM ProcessingRecord%1 ORDER BY DoneAt DESC, ID DESC")
                     .arg(where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "))));
    if (filter.from.isValid()) query.BindText(QStringLiteral("OD"), filter.from.toString(u"yyyy-MM-dd"));
    if (filter.to.isValid()) query.BindText(QStringLiteral("DO"), filter.to.addDays(1).toString(u"yyyy-MM-dd"));
    if (!filter.user.isEmpty()) query.BindText(QStringLiteral("KDO"), filter.user);
    if (!keys.isEmpty()) query.BindText(QStringLiteral("KLJUCI"), keys);
}

ProcessingRecordRow ReadLine(const Query& query)
{
    return {query.ReadInteger(QStringLiteral("ID")), query.ReadText(QStringLiteral("DoneAt")),
            query.ReadText(QStringLiteral("DoneBy")),
            ProcessingActionName(ProcessingAction(query.ReadInteger(QStringLiteral("Action")))),
            query.ReadInteger(QStringLiteral("StudentID")), query.ReadInteger(QStringLiteral("ClassID")),
            query.ReadValue(QStringLiteral("Amount")).toLongLong(), query.ReadText(QStringLiteral("FileName")),
            query.ReadText(QStringLiteral("Detail"))};
}

} // namespace

QList<ProcessingRecordRow> ListProcessingRecord(TPodatki& podatki, const ProcessingRecordFilter& filter)
{
    Query query(podatki);
    SelectLines(podatki, filter, query);
    query.Open();
    QList<ProcessingRecordRow> rows;
    for (; !query.AtEnd(); query.Next()) rows.append(ReadLine(query));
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
    static const QString kForm = QStringLiteral("0000-00-00 00:00:00");
    if (doneAt.size() != kForm.size()) return doneAt;
    for (qsizetype at = 0; at < kForm.size(); ++at)
        if (kForm[at] == u'0' ? doneAt[at] < u'0' || doneAt[at] > u'9' : doneAt[at] != kForm[at])
            return doneAt;
    const auto number = [&](qsizetype at, qsizetype length) { return QStringView(doneAt).mid(at, length).toInt(); };
    if (!QDate(number(0, 4), number(5, 2), number(8, 2)).isValid()
        || !QTime(number(11, 2), number(14, 2), number(17, 2)).isValid())
        return doneAt;
    return doneAt.mid(8, 2) + u'.' + doneAt.mid(5, 2) + u'.' + doneAt.left(4) + doneAt.mid(10);
}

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
    query.Stream([&] {
        file.Write(Cells(ReadLine(query)));
        ++written;
    });
    file.Commit();
    return written;
}
