#include "records/ImportRun.h"

#include "data/DataModuleUnit.h"
#include "data/DatabaseError.h"
#include "data/Transaction.h"
#include "records/ClassRecords.h"
#include "records/StudentRows.h"

#include <QHash>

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

class ImportWriter {
public:
    explicit ImportWriter(const TPodatki& podatki) : m_podatki(podatki) {}

    void Write(const ImportRow& row)
    {
        if (row.action != ImportAction::Add && row.action != ImportAction::Update) return;
        StudentRecord record = row.record;
        if (record.classId == 0) record.classId = ClassFor(row);
        SaveStudent(m_podatki, record, row.action == ImportAction::Update ? row.studentId : std::nullopt);
    }

private:
    // A class made once for every row that names it.
    qint32 ClassFor(const ImportRow& row)
    {
        const QString key = row.newClassYear + QLatin1Char('.') + row.newClassDivision.toLower();
        if (const qint32 made = m_madeClasses.value(key, 0); made != 0) return made;
        SaveClass(m_podatki, ClassFields{row.newClassYear, row.newClassDivision, QString(), QString()}, std::nullopt);
        const qint32 classId = qint32(m_podatki.LastInsertId());
        m_madeClasses.insert(key, classId);
        return classId;
    }

    const TPodatki& m_podatki;
    QHash<QString, qint32> m_madeClasses;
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

ImportSummary RunImport(const TPodatki& podatki, const QList<ImportRow>& rows)
{
    ImportSummary summary;
    for (const ImportRow& row : rows) Count(summary, row);
    const ImportRow* current = nullptr;
    try {
        Transaction transaction(podatki);
        ImportWriter writer(podatki);
        for (const ImportRow& row : rows) {
            current = &row;
            writer.Write(row);
        }
        current = nullptr;
        transaction.Commit();
    } catch (const DatabaseError& error) {
        const QString where = current ? QStringLiteral("pri vrstici %1 ").arg(current->rowNumber) : QString();
        ImportSummary nothing;
        nothing.failure = QStringLiteral("Nič ni bilo uvoženo: zapis %1ni uspel: %2").arg(where, error.Message());
        return nothing;
    }
    return summary;
}
