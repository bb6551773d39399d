#include "StudentsCommand.h"

#include "data/DataModuleUnit.h"
#include "data/DatabasePlaces.h"
#include "data/DatabaseError.h"
#include "records/ImportColumns.h"
#include "records/ImportPreview.h"
#include "records/ImportRun.h"
#include "records/StudentExport.h"
#include "records/WrittenClass.h"
#include "text/CsvError.h"
#include "text/CsvReader.h"

namespace {

const char* kUsage = "usage: vt-students import FILE [--database PATH] [--dry-run] [--update] [--create-classes]\n"
                     "       vt-students export FILE [--database PATH] [--class 7.a]\n"
                     "  import  reads pupils from a CSV file (UTF-8 or Windows-1250; ';', ',' or tab),\n"
                     "          prints what happens to each row and why, and writes them all or none\n"
                     "    --dry-run         shows the rows only, writes nothing\n"
                     "    --update          rewrites a pupil already in the class, instead of skipping it\n"
                     "    --create-classes  makes the classes the database does not have yet\n"
                     "  export  writes the pupils of the school, or of one class, to a CSV file\n"
                     "  Without --database, the database is the first of: vt.mdb in the working folder,\n"
                     "  the file chosen at an earlier start of veltrano, vt.mdb in the user's data folder\n"
                     "  (~/.local/share/Veltrano); the first line of the output names it.\n"
                     "  Exit status: 0 all done, 2 some rows refused and the others written, 1 nothing written.\n";

} // namespace

bool StudentsCommand::TakeOption(QStringList& arguments, const QString& name, QString* value)
{
    const qsizetype at = arguments.indexOf(name);
    if (at < 0) return false;
    if (value) {
        if (at + 1 >= arguments.size()) return false;
        *value = arguments.takeAt(at + 1);
    }
    arguments.removeAt(at);
    return true;
}

int StudentsCommand::Usage()
{
    m_err << kUsage;
    return kNothingWritten;
}

int StudentsCommand::Run(QStringList arguments)
{
    if (arguments.contains(QStringLiteral("--help"))) {
        m_out << kUsage;
        return kDone;
    }
    if (arguments.contains(QStringLiteral("--database"))
        && !TakeOption(arguments, QStringLiteral("--database"), &m_database))
        return Usage();
    if (arguments.contains(QStringLiteral("--class"))
        && !TakeOption(arguments, QStringLiteral("--class"), &m_className))
        return Usage();
    m_dryRun = TakeOption(arguments, QStringLiteral("--dry-run"));
    m_update = TakeOption(arguments, QStringLiteral("--update"));
    m_createClasses = TakeOption(arguments, QStringLiteral("--create-classes"));
    if (arguments.size() != 2 || arguments.at(1).startsWith(u'-')) return Usage();
    const bool import = arguments.at(0) == u"import" && m_className.isEmpty();
    const bool exportAsked = arguments.at(0) == u"export" && !m_dryRun && !m_update && !m_createClasses;
    if (!import && !exportAsked) return Usage();
    if (m_database.isEmpty() && !FindDatabase()) return kNothingWritten;
    return import ? Import(arguments.at(1)) : Export(arguments.at(1));
}

// The places and their order are the program's, so both work on the same school.
bool StudentsCommand::FindDatabase()
{
    const DatabasePlaces places = DatabasePlaces::Standard();
    if (const std::optional<QString> found = places.Find()) {
        m_database = *found;
        m_out << QStringLiteral("Baza: %1\n").arg(m_database);
        return true;
    }
    m_err << QStringLiteral("Baze ni. Iskal sem:\n");
    for (const QString& path : places.LookedAt()) m_err << QStringLiteral("    %1\n").arg(path);
    m_err << QStringLiteral("Navedite jo z --database PATH.\n");
    return false;
}

int StudentsCommand::Import(const QString& file)
{
    try {
        const CsvTable table = ReadCsvFile(file);
        const QList<ImportField> columns = ProposeColumns(table.rows.value(0));
        if (const QStringList missing = MissingFields(columns); !missing.isEmpty()) {
            m_err << QStringLiteral("V datoteki %1 ni stolpcev: %2.\n").arg(file, missing.join(QStringLiteral(", ")));
            return kNothingWritten;
        }
        TPodatki podatki(m_database);
        const QList<ImportRow> rows = PreviewImport(podatki, table.rows, columns, {m_update, m_createClasses});
        for (const ImportRow& row : rows) m_out << ImportRowLine(row) << u'\n';
        const bool refused = std::any_of(rows.begin(), rows.end(),
                                         [](const ImportRow& row) { return row.action == ImportAction::Refuse; });
        if (m_dryRun) {
            m_out << QStringLiteral("Preizkus: nič ni bilo zapisano.\n");
            return refused ? kSomeRefused : kDone;
        }
        const ImportSummary summary = RunImport(podatki, rows);
        if (!summary.Written()) {
            m_err << summary.Text() << u'\n';
            return kNothingWritten;
        }
        m_out << summary.Text() << u'\n';
        return refused ? kSomeRefused : kDone;
    } catch (const CsvError& error) {
        m_err << error.Message() << u'\n';
    } catch (const DatabaseError& error) {
        m_err << QStringLiteral("Nič ni bilo uvoženo: %1\n").arg(error.Message());
    }
    return kNothingWritten;
}

int StudentsCommand::Export(const QString& file)
{
    try {
        TPodatki podatki(m_database);
        std::optional<qint32> classId;
        if (!m_className.isEmpty()) {
            const std::optional<ClassName> name = ReadWrittenClass(m_className);
            classId = name ? MatchClass(ListKnownClasses(podatki), *name) : std::nullopt;
            if (!classId) {
                m_err << QStringLiteral("Razreda %1 ni.\n").arg(m_className);
                return kNothingWritten;
            }
        }
        const int written = ExportStudents(podatki, file, classId);
        m_out << QStringLiteral("Izvoženih učencev: %1 v %2\n").arg(written).arg(file);
        return kDone;
    } catch (const CsvError& error) {
        m_err << error.Message() << u'\n';
    } catch (const DatabaseError& error) {
        m_err << QStringLiteral("Izvoz ni uspel: %1\n").arg(error.Message());
    }
    return kNothingWritten;
}
