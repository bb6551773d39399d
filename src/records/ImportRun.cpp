/*
 * Carries out what the preview decided: each row is counted, then written by ImportWriter if it is
 * an addition or an update, all inside the transaction that the ImportStream constructor opens.
 * The first UserError is kept as the failure and drops the transaction; later rows are then only
 * counted, and Finish returns that failure. Finish adds the line to the record of processing and
 * commits, so it has to come after the last row. RunImport drives the same stream over a list
 * already held.
 */
#include "records/ImportRun.h"

#include "data/DataModuleUnit.h"
#include "data/DatabaseError.h"
#include "data/Query.h"
#include "data/ProcessingRecord.h"
#include "data/Transaction.h"
#include "records/ClassRecords.h"
#include "records/StudentRows.h"

#include <QHash>
#include <QSet>
#include <optional>

namespace {

void Count(ImportSummary& summary, const ImportRow& row)
{
    switch (row.action) {
    case ImportAction::Add: ++summary.added; break;
    case ImportAction::Update: ++summary.updated; break;
    case ImportAction::Skip: ++summary.skipped; break;
    case ImportAction::Refuse: ++summary.refused; break;
    }
    if (row.action == ImportAction::Skip || row.action == ImportAction::Refuse)
        summary.skippedAndRefused.append(ImportRowLine(row));
}

// The column names are built from the prefix: an empty one reads the pupil's own CountryCode, and
// "Fathers" reads FathersCountryCode. The send flag's column does not follow that pattern, so its
// name is given whole.
void ReadPhone(const Query& query, const char* prefix, const char* send, PhoneEntry& entry)
{
    const QString person = QString::fromLatin1(prefix);
    entry.countryId = query.ReadInteger(person + QStringLiteral("CountryCode"));
    entry.areaCodeId = query.ReadInteger(person + QStringLiteral("AreaCode"));
    entry.number = query.ReadText(person + QStringLiteral("PhoneNum"));
    entry.send = query.ReadBool(QString::fromLatin1(send));
}

// The stored values an update keeps where the file says nothing.
StudentRecord KeepStored(TPodatki& podatki, const ImportRow& row)
{
    StudentRecord record = row.record;
    // With nothing to keep, the row is written as read and the stored pupil need not be fetched.
    // Past this point the row must have a studentId.
    if (row.kept.isEmpty()) return record;
    Query query(podatki);
    query.SetSql(QStringLiteral("SELECT * FROM Student WHERE ID = :IDSTUDENTA"));
    query.BindInteger(QStringLiteral("IDSTUDENTA"), *row.studentId);
    query.Open();
    if (query.AtEnd()) return record;
    StudentRecord stored;
    stored.fathersName = query.ReadText(QStringLiteral("FathersName"));
    stored.fathersSurname = query.ReadText(QStringLiteral("FathersSurname"));
    stored.mothersName = query.ReadText(QStringLiteral("MothersName"));
    stored.mothersSurname = query.ReadText(QStringLiteral("MothersSurname"));
    ReadPhone(query, "", "SendToStudent", stored.studentPhone);
    ReadPhone(query, "Fathers", "SendToFather", stored.fatherPhone);
    ReadPhone(query, "Mothers", "SendToMother", stored.motherPhone);
    if (row.kept.contains(ImportField::Father)) {
        record.fathersName = stored.fathersName;
        record.fathersSurname = stored.fathersSurname;
    }
    if (row.kept.contains(ImportField::Mother)) {
        record.mothersName = stored.mothersName;
        record.mothersSurname = stored.mothersSurname;
    }
    const struct {
        ImportField phone;
        ImportField send;
        PhoneEntry StudentRecord::*entry;
    } people[] = {{ImportField::StudentPhone, ImportField::SendToStudent, &StudentRecord::studentPhone},
                  {ImportField::FatherPhone, ImportField::SendToFather, &StudentRecord::fatherPhone},
                  {ImportField::MotherPhone, ImportField::SendToMother, &StudentRecord::motherPhone}};
    for (const auto& person : people) {
        PhoneEntry& entry = record.*person.entry;
        const PhoneEntry& kept = stored.*person.entry;
        // The flag is settled before the phone is taken over, because assigning the kept entry
        // replaces its send flag too. If the phone is kept but the file turns sending off, the
        // result is the stored number with sending off.
        const bool send = row.kept.contains(person.send) ? kept.send : entry.send;
        if (row.kept.contains(person.phone)) entry = kept;
        entry.send = send;
    }
    return record;
}

class ImportWriter {
public:
    explicit ImportWriter(TPodatki& podatki) : m_podatki(podatki) {}

    void Write(const ImportRow& row)
    {
        if (row.action != ImportAction::Add && row.action != ImportAction::Update) return;
        StudentRecord record = row.action == ImportAction::Update ? KeepStored(m_podatki, row) : row.record;
        // This comes before the lookup below, which needs the real ID: 0 only says that the class
        // is still to be made.
        if (record.classId == 0) record.classId = ClassFor(row);
        const std::optional<qint32> studentId = row.action == ImportAction::Update ? row.studentId : std::nullopt;
        // Within the one transaction a class found once stays, so it is checked once.
        if (m_knownClasses.contains(record.classId)) {
            WriteStudentOfKnownClass(m_podatki, record, studentId);
            return;
        }
        // The class is remembered only once this call has returned, so a class whose first row
        // throws does not count as known.
        WriteStudent(m_podatki, record, studentId);
        m_knownClasses.insert(record.classId);
    }

private:
    // A class made once for every row that names it.
    qint32 ClassFor(const ImportRow& row)
    {
        // The division is compared in lower case: rows for 7.A and 7.a share the key "7.a" and so
        // one class, made with the spelling of the first of them.
        const QString key = row.newClassYear + QLatin1Char('.') + row.newClassDivision.toLower();
        if (const qint32 made = m_madeClasses.value(key, 0); made != 0) return made;
        const qint32 classId = AddClass(m_podatki,
                                        ClassFields{row.newClassYear, row.newClassDivision, QString(), QString()});
        m_madeClasses.insert(key, classId);
        // The class was made in this same transaction, so even its first pupil goes the shorter
        // way in Write.
        m_knownClasses.insert(classId);
        return classId;
    }

    TPodatki& m_podatki;
    QHash<QString, qint32> m_madeClasses;
    QSet<qint32> m_knownClasses;
};

} // namespace

QString ImportSummary::Text() const
{
    if (!Written()) return failure;
    return QStringLiteral("Dodanih: %1, posodobljenih: %2, preskočenih: %3, zavrnjenih: %4.")
        .arg(added)
        .arg(updated)
        .arg(skipped)
        .arg(refused);
}

namespace {

ImportSummary NothingWritten(const ImportRow* current, const UserError& error)
{
    // The text carries its own trailing space, so the sentence reads "zapis pri vrstici 4 ni
    // uspel" with a row and "zapis ni uspel" without one.
    const QString where = current ? QStringLiteral("pri vrstici %1 ").arg(current->rowNumber) : QString();
    // The counts stay at 0 whatever was counted before, since none of those rows remain stored.
    ImportSummary nothing;
    nothing.failure = QStringLiteral("Nič ni bilo uvoženo: zapis %1ni uspel: %2").arg(where, error.Message());
    return nothing;
}

} // namespace

struct ImportStream::State {
    State(TPodatki& givenPodatki, const QString& givenFileName)
        : podatki(givenPodatki), fileName(givenFileName), writer(givenPodatki)
    {
    }
    TPodatki& podatki;
    QString fileName;
    // Optional so that a failure can end it, uncommitted, before the stream itself goes; it is
    // also empty when it could not be opened.
    std::optional<Transaction> transaction;
    ImportWriter writer;
    ImportSummary summary;
    std::optional<ImportSummary> failure;
};

ImportStream::ImportStream(TPodatki& podatki, const QString& fileName)
    : m_state(std::make_unique<State>(podatki, fileName))
{
    try {
        m_state->transaction.emplace(podatki);
    } catch (const UserError& error) {
        m_state->failure = NothingWritten(nullptr, error);
    }
}

ImportStream::~ImportStream() = default;

bool ImportStream::Failed() const
{
    return m_state->failure.has_value();
}

void ImportStream::Write(const ImportRow& row)
{
    Count(m_state->summary, row);
    if (Failed()) return;
    try {
        m_state->writer.Write(row);
    } catch (const UserError& error) {
        m_state->failure = NothingWritten(&row, error);
        // Dropped at once rather than with the stream, so the transaction is not held open while
        // the remaining rows are counted.
        m_state->transaction.reset();
    }
}

ImportSummary ImportStream::Finish()
{
    if (Failed()) return *m_state->failure;
    const ImportSummary& summary = m_state->summary;
    try {
        // Written before the commit, so the line and the rows are stored together or not at all.
        // Its count is of pupils written: 3 added and 2 updated give 5.
        WriteProcessingLine(m_state->podatki,
                            {ProcessingAction::StudentsImported, 0, 0, summary.added + summary.updated, m_state->fileName,
                             QStringLiteral("dodanih %1, posodobljenih %2").arg(summary.added).arg(summary.updated)});
        m_state->transaction->Commit();
    } catch (const UserError& error) {
        // No single row is to blame here, so the message names none.
        m_state->failure = NothingWritten(nullptr, error);
        m_state->transaction.reset();
        return *m_state->failure;
    }
    return m_state->summary;
}

ImportSummary RunImport(TPodatki& podatki, const QList<ImportRow>& rows, const QString& fileName)
{
    ImportStream stream(podatki, fileName);
    for (const ImportRow& row : rows) stream.Write(row);
    return stream.Finish();
}
