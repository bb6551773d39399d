/*
 * Runs the vt-students commands, which import and export students as CSV and export or erase one
 * person's data. Run takes the options out of the argument list into members, checks that they fit
 * the command, finds a database if none was named, and passes on to Import, Export or RunPerson.
 * Each of these opens the database itself, writes results to m_out and problems to m_err, and
 * turns errors it catches into an exit code. The option members must therefore be set before a
 * command runs.
 */
#include "StudentsCommand.h"

#include "data/ProcessingRecord.h"
#include "data/DataModuleUnit.h"
#include "data/DatabasePlaces.h"
#include "data/DatabaseError.h"
#include "records/ImportColumns.h"
#include "records/ImportPreview.h"
#include "records/ImportRun.h"
#include "records/StudentExport.h"
#include "records/WrittenClass.h"
#include "reports/PersonData.h"
#include "text/UserError.h"
#include "text/CsvError.h"
#include "text/CsvReader.h"

#include <QFileInfo>
#include <optional>

namespace {

// The exit codes described at the end of this text are those the commands return as kDone,
// kSomeRefused and kNothingWritten, so a change to either side must be made in both.
const char* kUsage = "Uporaba: vt-students import DATOTEKA [--database POT] [--dry-run] [--update] [--create-classes]\n"
                     "         vt-students export DATOTEKA [--database POT] [--class 7.a] [--replace]\n"
                     "         vt-students person-export KLJUČ DATOTEKA [--database POT]\n"
                     "         vt-students person-erase KLJUČ [--database POT]\n"
                     "  import  prebere učence iz datoteke CSV (UTF-8 ali Windows-1250; ločilo ';', ',' ali\n"
                     "          tabulator), izpiše, kaj se bo zgodilo z vsako vrstico in zakaj, in zapiše\n"
                     "          vse ali nič\n"
                     "    --dry-run         le pokaže vrstice in ne zapiše ničesar\n"
                     "    --update          učenca, ki je v razredu že vpisan, prepiše, namesto da ga preskoči\n"
                     "    --create-classes  naredi razrede, ki jih v bazi še ni\n"
                     "  export  zapiše učence vse šole ali enega razreda v datoteko CSV, ki jo sme brati\n"
                     "          le njen lastnik\n"
                     "    --replace         nadomesti datoteko, ki že obstaja\n"
                     "  person-export  zapiše vse podatke učenca s tem ključem in njegovih staršev, sporočila\n"
                     "          na njihove številke in zapise dnevnika obdelave o njem v datoteko, ki jo\n"
                     "          sme brati le njen lastnik\n"
                     "  person-erase  izbriše učenca in številke ter besedila sporočil njemu in staršem;\n"
                     "          koda 2, kadar so sporočila na številko, ki jo ima še kdo drug, ostala\n"
                     "  Brez --database je baza prva od: vt.mdb v delovni mapi, baza, izbrana ob prejšnjem\n"
                     "  zagonu programa veltrano, vt.mdb v mapi s podatki uporabnika\n"
                     "  (~/.local/share/Veltrano); prva vrstica izpisa jo navede.\n"
                     "  Izhodna koda: 0 vse narejeno, 2 nekatere vrstice zavrnjene in druge zapisane,\n"
                     "  1 nič ni bilo zapisano.\n";

} // namespace

// Removes an option, and its value when a target is given, so that only the command and its
// operands stay in the list. False means either that the option is absent or that its value is
// missing; Run tells these apart by asking contains first.
bool StudentsCommand::TakeOption(QStringList& arguments, const QString& name, QString* value)
{
    const qsizetype at = arguments.indexOf(name);
    if (at < 0) return false;
    if (value) {
        if (at + 1 >= arguments.size()) return false;
        *value = arguments.takeAt(at + 1);
    }
    // The value behind the option has been taken out already, which leaves this index valid. For
    // "import a.csv --database b.mdb" the option is at 2: item 3 goes first, then item 2, and two
    // operands remain.
    arguments.removeAt(at);
    return true;
}

int StudentsCommand::Usage()
{
    // Wrong usage counts as a failure, unlike --help, which prints the same text to m_out and
    // returns kDone.
    m_err << kUsage;
    return kNothingWritten;
}

int StudentsCommand::Run(QStringList arguments)
{
    if (arguments.contains(QStringLiteral("--help"))) {
        m_out << kUsage;
        return kDone;
    }
    // An option that is present but cannot be taken has no value after it, hence the usage text
    // rather than a silent fallback to the default database.
    if (arguments.contains(QStringLiteral("--database"))
        && !TakeOption(arguments, QStringLiteral("--database"), &m_database))
        return Usage();
    if (arguments.contains(QStringLiteral("--class"))
        && !TakeOption(arguments, QStringLiteral("--class"), &m_className))
        return Usage();
    m_dryRun = TakeOption(arguments, QStringLiteral("--dry-run"));
    m_update = TakeOption(arguments, QStringLiteral("--update"));
    m_createClasses = TakeOption(arguments, QStringLiteral("--create-classes"));
    m_replace = TakeOption(arguments, QStringLiteral("--replace"));
    // The person commands branch off here because their operand counts differ; this must come
    // after the options are taken, since RunPerson tests the members they fill.
    if (!arguments.isEmpty() && arguments.at(0).startsWith(QStringLiteral("person-"))) return RunPerson(arguments);
    if (arguments.size() != 2 || arguments.at(1).startsWith(u'-')) return Usage();
    // Each command accepts only its own options: "import a.csv --class 7.a" makes this false, and
    // since the word is not "export" either, the usage is shown. At most one of the two can be
    // true.
    const bool import = arguments.at(0) == u"import" && m_className.isEmpty() && !m_replace;
    const bool exportAsked = arguments.at(0) == u"export" && !m_dryRun && !m_update && !m_createClasses;
    if (!import && !exportAsked) return Usage();
    // Searched for only after the arguments have passed, so a usage error prints no line about a
    // database.
    if (m_database.isEmpty() && !FindDatabase()) return kNothingWritten;
    return import ? Import(arguments.at(1)) : Export(arguments.at(1));
}

int StudentsCommand::RunPerson(const QStringList& arguments)
{
    const bool exportAsked = arguments.at(0) == u"person-export" && arguments.size() == 3;
    const bool eraseAsked = arguments.at(0) == u"person-erase" && arguments.size() == 2;
    bool isKey = false;
    // value(1) gives an empty string when there is no second argument, so a missing key fails the
    // conversion and needs no check of its own.
    const qint32 studentId = arguments.value(1).toInt(&isKey);
    // --database is the one option these commands take; any other leads to the usage text instead
    // of being ignored, which matters before an erasure.
    if ((!exportAsked && !eraseAsked) || !isKey || studentId <= 0 || m_dryRun || m_update || m_createClasses
        || m_replace || !m_className.isEmpty())
        return Usage();
    if (m_database.isEmpty() && !FindDatabase()) return kNothingWritten;
    try {
        TPodatki podatki(m_database);
        if (exportAsked) {
            // A false result only adds a warning about the processing log; the export is still
            // announced and counts as done.
            if (!ExportPersonData(podatki, studentId, arguments.at(2)))
                m_err << QStringLiteral("Izvoza ni bilo mogoče zapisati v dnevnik obdelave.\n");
            m_out << QStringLiteral("Podatki o osebi so v %1\n").arg(arguments.at(2));
            return kDone;
        }
        const ErasureResult result = ErasePerson(podatki, studentId);
        m_out << result.Text() << u'\n';
        // Anything left behind is told to a calling script by its own exit code, although the
        // erasure itself ran.
        return result.left > 0 ? kSomeRefused : kDone;
    } catch (const UserError& error) {
        m_err << error.Message() << u'\n';
    }
    return kNothingWritten;
}

// The places and their order are the program's, so both work on the same school.
bool StudentsCommand::FindDatabase()
{
    // Fills m_database as if --database had been given and prints the choice, so the user sees
    // which school is being worked on. When none is found, the places tried are listed.
    const DatabasePlaces places = DatabasePlaces::Standard();
    if (const std::optional<QString> found = places.Find()) {
        m_database = *found;
        m_out << QStringLiteral("Baza: %1\n").arg(m_database);
        return true;
    }
    m_err << QStringLiteral("Baze ni. Iskal sem:\n");
    for (const QString& path : places.LookedAt()) m_err << QStringLiteral("    %1\n").arg(path);
    m_err << QStringLiteral("Navedite jo z --database POT.\n");
    return false;
}

int StudentsCommand::Import(const QString& file)
{
    try {
        // The file is read a row at a time and each row written as it is read, so no
        // list of every row is held however large the school.
        QList<ImportField> columns;
        // These start empty because they can be built only once the headings are known. The order
        // matters: the previewer and the stream are built on the database object, and being
        // declared after it they are destroyed before it.
        std::optional<TPodatki> podatki;
        std::optional<ImportPreviewer> previewer;
        std::optional<ImportStream> stream;
        bool refused = false;
        int rowNumber = 0;
        // Runs once, for the heading row. If a required column is missing it returns before
        // opening the database, and the later rows are then passed over.
        const auto openOn = [&](const QStringList& headings) {
            columns = ProposeColumns(headings);
            if (!MissingFields(columns).isEmpty()) return;
            podatki.emplace(m_database);
            previewer.emplace(*podatki, columns, ImportOptions{m_update, m_createClasses});
            // A dry run has no stream, so rows are judged and printed just as in a real import but
            // not written.
            if (!m_dryRun) stream.emplace(*podatki, QFileInfo(file).fileName());
        };
        ReadCsvFileRows(file, [&](const QStringList& cells) {
            // Row 1 is the headings, so the first student is reported as row 2, matching the count
            // of rows in the file.
            if (++rowNumber == 1) return openOn(cells);
            if (!previewer) return;
            const ImportRow row = previewer->Read(rowNumber, cells);
            m_out << ImportRowLine(row) << u'\n';
            refused = refused || row.action == ImportAction::Refuse;
            if (stream) stream->Write(row);
        });
        // An empty file never calls the row handler, so the headings are treated as an empty list
        // here and the check below can name the missing columns.
        if (rowNumber == 0) openOn({});
        if (const QStringList missing = MissingFields(columns); !missing.isEmpty()) {
            m_err << QStringLiteral("V datoteki %1 ni stolpcev: %2.\n").arg(file, missing.join(QStringLiteral(", ")));
            return kNothingWritten;
        }
        if (m_dryRun) {
            m_out << QStringLiteral("Preizkus: nič ni bilo zapisano.\n");
            return refused ? kSomeRefused : kDone;
        }
        // The stream exists here: this is no dry run and no column is missing, so openOn ran to
        // its end.
        const ImportSummary summary = stream->Finish();
        // An import that was not written returns kNothingWritten whatever the rows said; refused
        // rows affect the code only after a successful write.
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
    // Every path through the try block returns, so this is reached only after one of the errors
    // above was reported.
    return kNothingWritten;
}

int StudentsCommand::Export(const QString& file)
{
    // A script run twice must not put one class over another's file unasked.
    if (QFileInfo::exists(file) && !m_replace) {
        m_err << QStringLiteral("Datoteka %1 že obstaja; da jo nadomestim, dodajte --replace.\n").arg(file);
        return kNothingWritten;
    }
    try {
        TPodatki podatki(m_database);
        // Empty stands for the whole school. A class that was asked for but not found must
        // therefore stop the export, or every student would be written.
        std::optional<qint32> classId;
        if (!m_className.isEmpty()) {
            const std::optional<ClassName> name = ReadWrittenClass(m_className);
            // A name that cannot be read and a class that is not in the database both end as an
            // empty classId, and so in the same message.
            classId = name ? MatchClass(ListKnownClasses(podatki), *name) : std::nullopt;
            if (!classId) {
                m_err << QStringLiteral("Razreda %1 ni.\n").arg(m_className);
                return kNothingWritten;
            }
        }
        const int written = ExportStudents(podatki, file, classId);
        // Recorded after the export because the entry carries the number of students written.
        // Class 0 stands for the whole school, and only the file's name is kept, not its folder.
        // If recording fails, the export still counts as done.
        if (!RecordReading(podatki, {ProcessingAction::StudentsExported, 0, classId.value_or(0), written,
                                     QFileInfo(file).fileName(), {}}))
            m_err << QStringLiteral("Izvoza ni bilo mogoče zapisati v dnevnik obdelave.\n");
        m_out << QStringLiteral("Izvoženih učencev: %1 v %2\n").arg(written).arg(file);
        return kDone;
    } catch (const CsvError& error) {
        m_err << error.Message() << u'\n';
    } catch (const DatabaseError& error) {
        m_err << QStringLiteral("Izvoz ni uspel: %1\n").arg(error.Message());
    }
    return kNothingWritten;
}
