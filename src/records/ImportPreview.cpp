/*
 * Works out what an import would do with each row of a student file (add, update, skip or refuse,
 * with reasons) and writes nothing to the database. ImportPreviewer reads the classes, dialing
 * codes, default phone and stored pupils once. Each row's cells are then sorted by field in
 * RowValues and judged by RowReader, which returns an ImportRow. The rows share the pupils' hash
 * and add to it, so they must be read one after another in file order: a repeated pupil is
 * recognised only by the row that came earlier.
 */
#include "records/ImportPreview.h"

#include "data/Query.h"
#include "records/ClassYear.h"
#include "records/PhoneCodes.h"
#include "records/WrittenClass.h"
#include "records/WrittenPhone.h"
#include "text/ControlCharacters.h"
#include "text/Windows1250.h"

#include <QHash>
#include <QSet>
#include <vector>

namespace {

// The phone group's defaults for a new pupil: Slovenija (the last row of that
// name) and its first area code, else the first country.
PhoneEntry DefaultPhone(TPodatki& podatki)
{
    qint32 countryId = 0;
    for (const CountryRow& country : ListCountries(podatki))
        if (country.name == QStringLiteral("Slovenija") && country.id != 5) countryId = country.id;
    if (countryId == 0) countryId = CountryIdAt(podatki, -1);
    PhoneEntry entry;
    entry.countryId = countryId;
    entry.areaCodeId = AreaCodeIdAt(podatki, countryId, -1);
    return entry;
}

// A pupil by class, name and surname: stored, met in the file, or both. One
// entry for both, so that a school's worth of keys is held once.
struct KnownPupil {
    qint32 studentId = 0; // 0: not stored
    int firstRow = 0;     // 0: not yet met in the file
};

// What the preview reads before its first row, and the pupils it meets.
struct Stored {
    std::vector<KnownClass> classes;
    std::vector<DialingCode> codes;
    QHash<QByteArray, KnownPupil> pupils;
    PhoneEntry defaultPhone;
};

// UTF-8 made to its size: a school's file holds one for every pupil, and so do the stored rows.
QByteArray PupilKey(const QString& classKey, const QString& name, const QString& surname)
{
    // Blanks at the ends and letter case do not count, so "Ana " and "ana" are one pupil. The
    // newlines keep the parts apart: without them "An" + "aKos" and "Ana" + "Kos" would give the
    // same key.
    const QByteArray plainName = name.trimmed().toLower().toUtf8();
    const QByteArray plainSurname = surname.trimmed().toLower().toUtf8();
    QByteArray key;
    key.reserve(classKey.size() + plainName.size() + plainSurname.size() + 2);
    key.append(classKey.toUtf8()).append('\n').append(plainName).append('\n').append(plainSurname);
    return key;
}

// A stored class goes by its ID, such as "12", and one still to be created by its name, such as
// "7.a". The point keeps the two kinds from meeting, and the lower case lets "7.A" and "7.a" in
// the file be the same new class.
QString ClassKey(qint32 classId, const ClassName& name)
{
    return classId != 0 ? QString::number(classId) : name.year + QLatin1Char('.') + name.division.toLower();
}

Stored ReadStored(TPodatki& podatki, qsizetype fileRows)
{
    Stored stored;
    // Room for the pupils of the file, which an import run twice finds stored:
    // a school's hash grown step by step holds its old and new tables at once.
    stored.pupils.reserve(fileRows);
    stored.classes = ListKnownClasses(podatki);
    stored.codes = ListDialingCodes(podatki);
    stored.defaultPhone = DefaultPhone(podatki);
    Query query(podatki);
    query.SetSql(QStringLiteral("SELECT ID, ClassID, Name, Surname FROM Student ORDER BY ID"));
    // A row at a time: a school's pupils are not held twice.
    query.Stream([&] {
        const QByteArray key = PupilKey(QString::number(query.ReadInteger(QStringLiteral("ClassID"))),
                                     query.ReadText(QStringLiteral("Name")), query.ReadText(QStringLiteral("Surname")));
        // Rows come by rising ID and the first one stays, so when a class holds two pupils of the
        // same name, an update goes to the one with the lowest ID.
        if (!stored.pupils.contains(key)) stored.pupils.insert(key, {query.ReadInteger(QStringLiteral("ID")), 0});
    });
    return stored;
}

// The values of one file row by field; a short row has empty fields.
class RowValues {
public:
    RowValues(const QStringList& cells, const QList<ImportField>& columns)
    {
        for (qsizetype column = 0; column < columns.size(); ++column)
            if (columns.at(column) != ImportField::None && !m_values.contains(columns.at(column)))
                m_values.insert(columns.at(column), column < cells.size() ? cells.at(column).trimmed() : QString());
    }
    // True when the file has a column for the field, even if this row's cell is empty. Value gives
    // an empty text in both cases, so code that must tell "leave as stored" from "write empty" has
    // to ask here.
    bool Has(ImportField field) const { return m_values.contains(field); }
    QString Value(ImportField field) const { return m_values.value(field); }
    // Looks only at columns that were given a field: a row with text in nothing but unassigned
    // columns counts as empty.
    bool Empty() const
    {
        for (const QString& value : m_values)
            if (!value.isEmpty()) return false;
        return true;
    }

private:
    QHash<ImportField, QString> m_values;
};

// "Ana Marija Novak": the first name is the first word, the rest the surname.
std::pair<QString, QString> SplitPerson(const QString& person)
{
    const QString simplified = person.simplified();
    const qsizetype blank = simplified.indexOf(u' ');
    // A single word is taken as the first name, and the surname stays empty.
    if (blank < 0) return {simplified, QString()};
    return {simplified.left(blank), simplified.mid(blank + 1)};
}

// No value means the text was not understood, which the caller refuses; it must not be confused
// with a "no".
std::optional<bool> ReadYesNo(const QString& value)
{
    const QString plain = value.toLower();
    if (plain == u"da" || plain == u"1" || plain == u"x" || plain == u"true") return true;
    if (plain == u"ne" || plain == u"0" || plain == u"false") return false;
    return std::nullopt;
}

std::optional<qint32> ReadWhoseCost(const QString& value)
{
    const QString plain = value.toLower();
    if (plain == u"šola" || plain == u"sola" || plain == u"0") return 0;
    if (plain == u"družina" || plain == u"druzina" || plain == u"1") return 1;
    return std::nullopt;
}

// What differs between the pupil, the father and the mother when a number is read. sendByDefault
// applies when the send cell is empty or the file has no such column.
struct PersonPhone {
    ImportField phone;
    ImportField send;
    const char* who; // as the reasons name the number
    bool sendByDefault;
};

// Builds one ImportRow at a time in m_row, which the private steps fill and mark. Those members
// belong to the current row; what lasts from row to row is the pupils' hash in m_stored.
class RowReader {
public:
    RowReader(Stored& stored, const ImportOptions& options) : m_stored(stored), m_options(options)
    {
    }

    ImportRow Read(int rowNumber, const RowValues& values)
    {
        // Left from the row before. The entries of m_sendWithoutColumn point into m_row.record, so
        // old ones would switch off sending for the wrong pupil.
        m_keptOnUpdate.clear();
        m_sendWithoutColumn.clear();
        // An update must leave these fields as stored when the file has no column for them. Name,
        // surname and class are not listed because they are what the pupil is found by; the cost
        // carries its own "none".
        for (ImportField field : {ImportField::Father, ImportField::Mother, ImportField::StudentPhone,
                                  ImportField::FatherPhone, ImportField::MotherPhone, ImportField::SendToStudent,
                                  ImportField::SendToFather, ImportField::SendToMother})
            if (!values.Has(field)) m_keptOnUpdate.insert(field);
        m_row = ImportRow();
        m_row.rowNumber = rowNumber;
        m_row.action = ImportAction::Add;
        // Answered before the fields are read, otherwise a blank line would be refused for its
        // missing name, surname and class.
        if (values.Empty()) return Finish(ImportAction::Skip, QStringLiteral("prazna vrstica"));
        // The steps go on after a refusal, so that the row names everything wrong with it at once.
        // ReadClass has to run before CheckPresence, which builds the pupil's key from the class.
        ReadNames(values);
        ReadClass(values);
        ReadCost(values);
        ReadPhone(values, {ImportField::StudentPhone, ImportField::SendToStudent, "telefon učenca", false},
                  m_row.record.studentPhone);
        ReadPhone(values, {ImportField::FatherPhone, ImportField::SendToFather, "telefon očeta", true},
                  m_row.record.fatherPhone);
        ReadPhone(values, {ImportField::MotherPhone, ImportField::SendToMother, "telefon matere", true},
                  m_row.record.motherPhone);
        // A refused row is not entered among the pupils met, so a later correct row for the same
        // pupil is not skipped as a repeat.
        if (m_row.action == ImportAction::Add) CheckPresence();
        SendOnlyWithNumber();
        return m_row;
    }

private:
    ImportRow Finish(ImportAction action, const QString& reason)
    {
        m_row.action = action;
        m_row.reasons = {reason};
        return m_row;
    }

    // The first refusal throws away the notes gathered so far and later ones add up. A row with
    // "nov razred 7.a" and then an unreadable cost shows only the cost.
    void Refuse(const QString& reason)
    {
        if (m_row.action != ImportAction::Refuse) m_row.reasons.clear();
        m_row.action = ImportAction::Refuse;
        m_row.reasons.append(reason);
    }

    void Note(const QString& reason)
    {
        if (m_row.action != ImportAction::Refuse) m_row.reasons.append(reason);
    }

    // Something of the row that is not written as the file has it.
    void Caveat(const QString& reason)
    {
        if (m_row.action == ImportAction::Refuse) return;
        Note(reason);
        m_row.caveat = true;
    }

    void CheckText(const QString& what, const QString& text)
    {
        // The return limits a text to one reason, and the quoted text has its control characters
        // replaced so that the message itself can be shown.
        if (const std::optional<QChar> control = FirstControlCharacter(text))
            return Refuse(QStringLiteral("%1 »%2« ima %3, ki ga v besedilu ne sme biti")
                              .arg(what, ControlCharactersAsBlanks(text), ControlCharacterName(*control)));
        const QString outside = CharactersOutsideWindows1250(text);
        // A character such as an emoji takes two QChars; cutting after the first would put half a
        // character into the message.
        if (!outside.isEmpty())
            Refuse(QStringLiteral("%1 »%2« ima znak »%3«, ki ga Windows-1250 ne more zapisati")
                       .arg(what, text, outside.left(outside.at(0).isHighSurrogate() ? 2 : 1)));
    }

    void ReadNames(const RowValues& values)
    {
        StudentRecord& record = m_row.record;
        record.name = values.Value(ImportField::Name);
        record.surname = values.Value(ImportField::Surname);
        std::tie(record.fathersName, record.fathersSurname) = SplitPerson(values.Value(ImportField::Father));
        std::tie(record.mothersName, record.mothersSurname) = SplitPerson(values.Value(ImportField::Mother));
        if (record.name.isEmpty()) Refuse(QStringLiteral("ni imena"));
        if (record.surname.isEmpty()) Refuse(QStringLiteral("ni priimka"));
        CheckText(QStringLiteral("ime"), record.name);
        CheckText(QStringLiteral("priimek"), record.surname);
        // Simplified as SplitPerson does it, so a tab or line break between the names is a plain
        // blank by now and is not refused.
        CheckText(QStringLiteral("oče"), values.Value(ImportField::Father).simplified());
        CheckText(QStringLiteral("mati"), values.Value(ImportField::Mother).simplified());
    }

    void ReadClass(const RowValues& values)
    {
        const QString written = values.Value(ImportField::Class);
        // The text as written stands here until the class is understood, so a refused row still
        // shows what the file had.
        m_row.className = written;
        if (written.isEmpty()) return Refuse(QStringLiteral("ni razreda"));
        std::optional<ClassName> name = ReadWrittenClass(written);
        if (!name) return Refuse(QStringLiteral("razred »%1« ni zapisan kot 7.a").arg(written));
        // "07.a" is the class 7.a.
        if (ClassYearProblem(name->year).isEmpty()) name->year = StoredClassYear(name->year);
        m_className = *name;
        m_row.className = name->Text();
        // Matched before the year is judged: pupils can still be added to a stored class whose
        // year is not 1 to 9. The checks below concern only a class that would have to be created.
        if (const std::optional<qint32> classId = MatchClass(m_stored.classes, *name)) {
            m_row.record.classId = *classId;
            return;
        }
        CheckText(QStringLiteral("razred"), written);
        if (!m_options.createClasses) return Refuse(QStringLiteral("razreda %1 ni").arg(name->Text()));
        if (!ClassYearProblem(name->year).isEmpty())
            return Refuse(QStringLiteral("razreda %1 ni mogoče ustvariti, ker letnik ni celo število od 1 do 9")
                              .arg(name->Text()));
        // The row carries the year and division in place of a class key. m_stored.classes does not
        // grow, so every further row of this class comes through here and is marked the same way.
        m_row.newClassYear = name->year;
        m_row.newClassDivision = name->division;
        Note(QStringLiteral("nov razred %1").arg(name->Text()));
    }

    void ReadCost(const RowValues& values)
    {
        const QString written = values.Value(ImportField::WhoseCost);
        // None: a new pupil gets the school, an updated one keeps what is stored.
        if (written.isEmpty()) return;
        m_row.record.whoseCost = ReadWhoseCost(written);
        if (!m_row.record.whoseCost) Refuse(QStringLiteral("»%1« pri stroških ni Šola ali Družina").arg(written));
    }

    void ReadPhone(const RowValues& values, const PersonPhone& person, PhoneEntry& entry)
    {
        // The default holds unless the file says otherwise: an empty cell for the father gives
        // true, "ne" gives false, and "morda" refuses the row.
        std::optional<bool> send = person.sendByDefault;
        const QString flag = values.Value(person.send);
        if (!flag.isEmpty()) {
            send = ReadYesNo(flag);
            if (!send) Refuse(QStringLiteral("»%1« pri pošiljanju ni da ali ne").arg(flag));
        }
        const QString written = values.Value(person.phone);
        // A person without a usable number still gets the default country and area code.
        entry = m_stored.defaultPhone;
        entry.send = send.value_or(false);
        if (written.isEmpty()) return WithoutNumber(values, person, entry, !flag.isEmpty());
        const WrittenPhone phone = ReadWrittenPhone(written, m_stored.codes);
        if (!phone.Fits()) {
            entry.send = false;
            // The number's column exists, so an update empties the stored number. If the flag were
            // kept as well, the pupil could be left with sending on and no number.
            m_keptOnUpdate.remove(person.send);
            return Caveat(QStringLiteral("%1: %2, uvožen bo prazen in brez pošiljanja")
                              .arg(QString::fromUtf8(person.who), phone.problem));
        }
        // The entry that was read replaces the whole default, flag included, so the flag is put
        // aside and set again.
        const bool sendFlag = entry.send;
        entry = phone.entry;
        entry.send = sendFlag;
    }

    // No message can go to a person without a number, so "Pošiljam" is off. A
    // flag the file wrote is named in the row; the window's default for a parent
    // is only counted. Without the number's column an update keeps the stored
    // number, so only a new pupil is known to have none.
    void WithoutNumber(const RowValues& values, const PersonPhone& person, PhoneEntry& entry, bool flagWritten)
    {
        if (!entry.send) return;
        if (!values.Has(person.phone)) {
            // Whether the row adds or updates is not known until CheckPresence. The pointer leads
            // into m_row.record and is used before Read returns.
            m_sendWithoutColumn.push_back({&entry, person.who, flagWritten});
            return;
        }
        // The column is there and its cell is empty, so an update writes an empty number; the
        // stored flag must then be overwritten too.
        m_keptOnUpdate.remove(person.send);
        SendOff(entry, person.who, flagWritten);
    }

    void SendOff(PhoneEntry& entry, const char* who, bool flagWritten)
    {
        entry.send = false;
        if (flagWritten)
            Caveat(QStringLiteral("%1: ni številke, uvožen bo brez pošiljanja").arg(QString::fromUtf8(who)));
        else ++m_row.sendOffWithoutNumber;
    }

    void SendOnlyWithNumber()
    {
        // An update keeps the stored number, so its flag may stand, and skipped or refused rows
        // need no change.
        if (m_row.action != ImportAction::Add) return;
        for (const SendWithoutColumn& person : m_sendWithoutColumn)
            SendOff(*person.entry, person.who, person.flagWritten);
    }

    // A pupil already stored, or already met earlier in the file.
    void CheckPresence()
    {
        const QByteArray key = PupilKey(ClassKey(m_row.record.classId, m_className), m_row.record.name,
                                     m_row.record.surname);
        // The brackets insert an entry of zeros for a pupil seen for the first time. If row 5
        // brings a new pupil, firstRow becomes 5 and the row stays an addition; the same pupil in
        // row 9 finds the 5 and is skipped.
        KnownPupil& known = m_stored.pupils[key];
        // Tested before the stored key, so a stored pupil listed twice is updated from the first
        // row only.
        if (known.firstRow != 0) {
            m_row.action = ImportAction::Skip;
            m_row.reasons = {QStringLiteral("isti učenec je že v vrstici %1").arg(known.firstRow)};
            return;
        }
        known.firstRow = m_row.rowNumber;
        if (known.studentId == 0) return;
        const QString already = QStringLiteral("v razredu %1 že je").arg(m_className.Text());
        if (!m_options.updateExisting) {
            m_row.action = ImportAction::Skip;
            m_row.reasons = {already};
            return;
        }
        m_row.action = ImportAction::Update;
        m_row.studentId = known.studentId;
        // Put in front, because caveats about the phone numbers may already be in the list.
        m_row.reasons.prepend(already);
        m_row.kept = m_keptOnUpdate;
    }

    Stored& m_stored;
    const ImportOptions& m_options;
    ImportRow m_row;
    ClassName m_className;
    QSet<ImportField> m_keptOnUpdate;
    // Persons to be sent to whose number the file has no column for.
    struct SendWithoutColumn {
        PhoneEntry* entry;
        const char* who;
        bool flagWritten;
    };
    std::vector<SendWithoutColumn> m_sendWithoutColumn;
};

} // namespace

QString ActionText(ImportAction action)
{
    switch (action) {
    case ImportAction::Add: return QStringLiteral("dodan");
    case ImportAction::Update: return QStringLiteral("posodobljen");
    case ImportAction::Skip: return QStringLiteral("preskočen");
    case ImportAction::Refuse: return QStringLiteral("zavrnjen");
    }
    // Reached only by a value that is none of the four actions.
    return QString();
}

// Gives for example "vrstica 5: preskočen (prazna vrstica)"; several reasons are joined by
// semicolons.
QString ImportRowLine(const ImportRow& row)
{
    QString line = QStringLiteral("vrstica %1: %2").arg(row.rowNumber).arg(ActionText(row.action));
    if (!row.reasons.isEmpty()) line += QStringLiteral(" (%1)").arg(row.reasons.join(QStringLiteral("; ")));
    return line;
}

struct ImportPreviewer::State {
    State(TPodatki& podatki, const QList<ImportField>& givenColumns, const ImportOptions& givenOptions,
          qsizetype fileRows)
        : stored(ReadStored(podatki, fileRows)), columns(givenColumns), options(givenOptions), reader(stored, options)
    {
    }
    // The order of these members matters: they are initialised as declared, and reader keeps
    // references to stored and options, so it comes last. The columns and options are copies, so
    // the caller's own need not outlive the previewer.
    Stored stored;
    const QList<ImportField> columns;
    const ImportOptions options;
    RowReader reader;
};

ImportPreviewer::ImportPreviewer(TPodatki& podatki, const QList<ImportField>& columns, const ImportOptions& options,
                                 qsizetype fileRows)
    : m_state(std::make_unique<State>(podatki, columns, options, fileRows))
{
}

// Defined here because unique_ptr needs the complete State to delete it.
ImportPreviewer::~ImportPreviewer() = default;

ImportRow ImportPreviewer::Read(int rowNumber, const QStringList& cells)
{
    // The number ends up in KnownPupil::firstRow, where 0 means not met, so callers must count
    // from 1 or higher.
    return m_state->reader.Read(rowNumber, RowValues(cells, m_state->columns));
}

QList<ImportRow> PreviewImport(TPodatki& podatki, const QList<QStringList>& fileRows, const QList<ImportField>& columns,
                               const ImportOptions& options)
{
    ImportPreviewer previewer(podatki, columns, options);
    QList<ImportRow> rows;
    // Index 0 holds the headings. Rows are numbered from 1 as in the file, so the first pupil, at
    // index 1, is row 2; a file with headings alone gives an empty list.
    for (qsizetype index = 1; index < fileRows.size(); ++index)
        rows.append(previewer.Read(int(index + 1), fileRows.at(index)));
    return rows;
}
