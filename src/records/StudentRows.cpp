/*
 * Loads, lists, writes and deletes rows of the Student table. A load runs three statements, one
 * for the student with class and own codes and one for each parent, because Country.ID and
 * AreaCodeTable.ID can stand for one person's codes at a time. SaveStudent, WriteStudent and
 * WriteStudentOfKnownClass meet in WriteStudentRow, which checks the names and the class, prepares
 * the processing line, writes the row and then the line. SaveStudent and DeleteStudent open a
 * transaction themselves; the two Write functions rely on the caller's, so that row and line are
 * kept or dropped together.
 */
#include "records/StudentRows.h"

#include "compose/ClassStudents.h"
#include "data/DataModuleUnit.h"
#include "data/ProcessingRecord.h"
#include "data/Query.h"
#include "data/Transaction.h"
#include "text/ControlCharacters.h"
#include "records/RecordGone.h"
#include "records/RowVersions.h"

namespace {

// The student with its class and the rows its own phone codes name. Every join is
// a left join: a student whose codes or class name no row is still loaded.
const QStringList kStudentWithCodes = {
    QStringLiteral("SELECT Student.*, Country.*, AreaCodeTable.*, Class.*"),
    QStringLiteral("FROM Student LEFT JOIN Country ON (Student.CountryCode = Country.ID)"),
    QStringLiteral("LEFT JOIN AreaCodeTable ON (Student.AreaCode = AreaCodeTable.ID)"),
    QStringLiteral("LEFT JOIN Class ON (Student.ClassID = Class.ID)"),
    QStringLiteral("WHERE (Student.ID = :IDSTUDENTA)"),
};

// The rows that a parent's phone codes name; person is "Fathers" or "Mothers".
QString ParentCodesStatement(const QString& person)
{
    // With person "Fathers" the names become Student.FathersCountryCode and
    // Student.FathersAreaCode. Each stands twice in the statement, in the column list and in a
    // join, and the two-argument arg fills both places.
    const QString country = QStringLiteral("Student.") + person + QStringLiteral("CountryCode");
    const QString areaCode = QStringLiteral("Student.") + person + QStringLiteral("AreaCode");
    return QStringLiteral("SELECT Country.*, AreaCodeTable.*, %1, %2 FROM Student "
                          "LEFT JOIN Country ON %1 = Country.ID LEFT JOIN AreaCodeTable ON %2 = AreaCodeTable.ID "
                          "WHERE Student.ID = :IDSTUDENTA")
        .arg(country, areaCode);
}

// The keys come from the joined rows, not from the Student columns, so a stored code that names no
// row is not carried into the record. Both SELECTs use the same column names here, which lets one
// function serve the student and either parent.
void ReadCodes(const Query& query, PhoneEntry& phone)
{
    phone.countryId = query.ReadInteger(QStringLiteral("Country.ID"));
    phone.areaCodeId = query.ReadInteger(QStringLiteral("AreaCodeTable.ID"));
}

QString StudentText(const Query& query, const char* column)
{
    return query.ReadText(QStringLiteral("Student.") + QLatin1StringView(column));
}

// Number and send flag of one person; person is "", "Fathers" or "Mothers".
void ReadNumber(const Query& query, const QString& numberColumn, const QString& sendColumn, PhoneEntry& phone)
{
    phone.number = query.ReadText(QStringLiteral("Student.") + numberColumn);
    phone.send = query.ReadBool(QStringLiteral("Student.") + sendColumn);
}

// Reads the one row of kStudentWithCodes. The parents get their number and send flag here but not
// their codes, since the Country and AreaCodeTable columns of this row belong to the student;
// ReadParentCodes fills those in afterwards. A missing row is not tested for: it shows as
// studentId 0.
LoadedStudent ReadStudent(const Query& query)
{
    LoadedStudent loaded;
    loaded.studentId = query.ReadInteger(QStringLiteral("Student.ID"));
    loaded.rowVersion = query.ReadInteger(QStringLiteral("Student.RowVersion"));
    loaded.classYear = query.ReadText(QStringLiteral("Class.Year"));
    StudentRecord& record = loaded.record;
    // Taken from the joined class, so a ClassID that names no class is not handed on as if it did.
    record.classId = query.ReadInteger(QStringLiteral("Class.ID"));
    record.name = StudentText(query, "Name");
    record.surname = StudentText(query, "Surname");
    ReadCodes(query, record.studentPhone);
    ReadNumber(query, QStringLiteral("PhoneNum"), QStringLiteral("SendToStudent"), record.studentPhone);
    record.fathersName = StudentText(query, "FathersName");
    record.fathersSurname = StudentText(query, "FathersSurname");
    ReadNumber(query, QStringLiteral("FathersPhoneNum"), QStringLiteral("SendToFather"), record.fatherPhone);
    record.mothersName = StudentText(query, "MothersName");
    record.mothersSurname = StudentText(query, "MothersSurname");
    ReadNumber(query, QStringLiteral("MothersPhoneNum"), QStringLiteral("SendToMother"), record.motherPhone);
    // whoseCost is optional, but a loaded record has it set, so saving that record again writes
    // the cost instead of leaving it out.
    record.whoseCost = query.ReadInteger(QStringLiteral("Student.WhoseCost"));
    return loaded;
}

void ReadParentCodes(Query& query, qint32 studentId, const QString& person, PhoneEntry& phone)
{
    // The query is used again for another statement, which gives up the row it held. ReadStudent
    // must have copied its values before this point.
    query.Close();
    query.SetSql(ParentCodesStatement(person));
    query.BindInteger(QStringLiteral("IDSTUDENTA"), studentId);
    query.Open();
    ReadCodes(query, phone);
}

// The parameters stand in the order of the columns, so a column added to one half needs its
// parameter at the same place in the other. No comma is written between ClassID and the stamp
// columns, nor between :IDRAZREDA and the stamp values, so both stamp texts have to begin with
// their own.
const QStringList kInsertStudent = {
    QStringLiteral("INSERT INTO `Student` (`Name`, `Surname`,"),
    QStringLiteral("CountryCode, AreaCode,"),
    QStringLiteral("`PhoneNum`, SendToStudent,"),
    QStringLiteral("`FathersName`, `FathersSurname`,"),
    QStringLiteral("FathersCountryCode, FathersAreaCode,"),
    QStringLiteral("`FathersPhoneNum`, SendToFather,"),
    QStringLiteral("`MothersName`, `MothersSurname`,"),
    QStringLiteral("MothersCountryCode, MothersAreaCode,"),
    QStringLiteral("`MothersPhoneNum`, SendToMother, "),
    QStringLiteral("WhoseCost, ClassID") + StampInsertColumns() + u')',
    QStringLiteral(" VALUES "),
    QStringLiteral("(:IMEUC, :PRIIMEKUC,"),
    QStringLiteral(":KODADRZAVEUC, :PODRKODAUC,"),
    QStringLiteral(":TELSTUC, :POSLJIUC,"),
    QStringLiteral(":IMEOC, :PRIIMEKOC,"),
    QStringLiteral(":KODADRZAVEOC, :PODRKODAOC,"),
    QStringLiteral(":TELSTOC, :POSLJIOC,"),
    QStringLiteral(":IMEMAM, :PRIIMEKMAM,"),
    QStringLiteral(":KODADRZAVEMAM, :PODRKODAMAM,"),
    QStringLiteral(":TELSTMAM, :POSLJIMAM, "),
    QStringLiteral(":KDOPLACA, :IDRAZREDA") + StampInsertValues() + u')',
};

// A student with no row gives an empty student with key 0.
LoadedStudent ReadStudentWithCodes(TPodatki& podatki, qint32 studentId)
{
    Query query(podatki);
    query.SetSql(kStudentWithCodes);
    query.BindInteger(QStringLiteral("IDSTUDENTA"), studentId);
    query.Open();
    // The same Query runs the three statements in turn, so the student is read in full before the
    // first parent's statement replaces the row. When no row was found, the parents' statements
    // are still run, for key 0.
    LoadedStudent loaded = ReadStudent(query);
    ReadParentCodes(query, loaded.studentId, QStringLiteral("Fathers"), loaded.record.fatherPhone);
    ReadParentCodes(query, loaded.studentId, QStringLiteral("Mothers"), loaded.record.motherPhone);
    return loaded;
}

// The update; without a cost it leaves WhoseCost as stored, without a shown
// version it writes whatever version is stored.
QStringList UpdateStudent(bool withCost, bool checkVersion)
{
    // The parameters are named as in kInsertStudent, so BindRecord serves both statements. The
    // version condition is joined directly to :IDSTUDENTA, so its text has to bring its own blank
    // and AND.
    return {
        QStringLiteral("UPDATE `Student` SET `Name`=:IMEUC, `Surname`=:PRIIMEKUC,"),
        QStringLiteral("CountryCode=:KODADRZAVEUC, AreaCode=:PODRKODAUC,"),
        QStringLiteral("`PhoneNum`=:TELSTUC, SendToStudent=:POSLJIUC,"),
        QStringLiteral("`FathersName`=:IMEOC, `FathersSurname`=:PRIIMEKOC,"),
        QStringLiteral("FathersCountryCode=:KODADRZAVEOC, FathersAreaCode=:PODRKODAOC,"),
        QStringLiteral("`FathersPhoneNum`=:TELSTOC, SendToFather=:POSLJIOC,"),
        QStringLiteral("`MothersName`=:IMEMAM, `MothersSurname`=:PRIIMEKMAM,"),
        QStringLiteral("MothersCountryCode=:KODADRZAVEMAM, MothersAreaCode=:PODRKODAMAM,"),
        QStringLiteral("`MothersPhoneNum`=:TELSTMAM, SendToMother=:POSLJIMAM, "),
        withCost ? QStringLiteral("WhoseCost=:KDOPLACA, ClassID=:IDRAZREDA,") : QStringLiteral("ClassID=:IDRAZREDA,"),
        StampAssignments(),
        QStringLiteral("WHERE ID=:IDSTUDENTA") + (checkVersion ? ShownVersionCondition() : QString()),
    };
}

// One person's parameters; suffix is "UC", "OC" or "MAM".
void BindPhone(Query& query, const QString& suffix, const PhoneEntry& phone)
{
    // The names are put together from a stem and the suffix: KODADRZAVE and "OC" give
    // KODADRZAVEOC. A parameter renamed in the insert or the update has to keep to this pattern.
    query.BindInteger(QStringLiteral("KODADRZAVE") + suffix, phone.countryId);
    query.BindInteger(QStringLiteral("PODRKODA") + suffix, phone.areaCodeId);
    query.BindText(QStringLiteral("TELST") + suffix, phone.number);
    query.BindBool(QStringLiteral("POSLJI") + suffix, phone.send);
}

// Binds what the insert and the update have in common. KDOPLACA and IDSTUDENTA are left to
// WriteStudentRow, since the update may lack the first and the insert has no place for the second.
void BindRecord(Query& query, const StudentRecord& record)
{
    query.BindText(QStringLiteral("IMEUC"), record.name);
    query.BindText(QStringLiteral("PRIIMEKUC"), record.surname);
    BindPhone(query, QStringLiteral("UC"), record.studentPhone);
    query.BindText(QStringLiteral("IMEOC"), record.fathersName);
    query.BindText(QStringLiteral("PRIIMEKOC"), record.fathersSurname);
    BindPhone(query, QStringLiteral("OC"), record.fatherPhone);
    query.BindText(QStringLiteral("IMEMAM"), record.mothersName);
    query.BindText(QStringLiteral("PRIIMEKMAM"), record.mothersSurname);
    BindPhone(query, QStringLiteral("MAM"), record.motherPhone);
    query.BindInteger(QStringLiteral("IDRAZREDA"), record.classId);
}

// The line a save writes: a student changed in their class or moved to another.
ProcessingLine StudentSaveLine(TPodatki& podatki, const StudentRecord& record, std::optional<qint32> studentId)
{
    // A new student has no key before the insert, so 0 holds its place until WriteStudentRow puts
    // in the real one.
    if (!studentId) return {ProcessingAction::StudentAdded, 0, record.classId, 1, {}, {}};
    Query query(podatki);
    query.SetSql(QStringLiteral("SELECT ClassID FROM Student WHERE ID=:IDSTUDENTA"));
    query.BindInteger(QStringLiteral("IDSTUDENTA"), *studentId);
    query.Open();
    // A student whose row is gone counts as not moved; the missing row is left for
    // ExpectShownRowChanged to report after the update.
    const qint32 before = query.AtEnd() ? record.classId : query.ReadInteger(QStringLiteral("ClassID"));
    if (before == record.classId) return {ProcessingAction::StudentChanged, *studentId, record.classId, 1, {}, {}};
    // The line has the new class in its class field and the old one in its note. A move from class
    // 12 to class 15 gives class 15 and "iz razreda 12"; both are keys, not names such as 7.a.
    return {ProcessingAction::StudentMoved, *studentId, record.classId, 1, {},
            QStringLiteral("iz razreda %1").arg(before)};
}

// Tells WriteStudentRow whether to look the class up itself. AlreadyFound leaves that duty with
// the caller.
enum class ClassCheck { Check, AlreadyFound };

// The row and its line in the record of processing, within the caller's transaction.
void WriteStudentRow(TPodatki& podatki, const StudentRecord& record, std::optional<qint32> studentId,
                     std::optional<qint32> shownVersion, ClassCheck classCheck)
{
    // Comes before the first statement, so a refused name stops the save with nothing of this
    // student written.
    RefuseControlCharacters({{"ime učenca", record.name},
                             {"priimek učenca", record.surname},
                             {"ime očeta", record.fathersName},
                             {"priimek očeta", record.fathersSurname},
                             {"ime matere", record.mothersName},
                             {"priimek matere", record.mothersSurname}});
    // No student lands in a class another program has deleted.
    if (classCheck == ClassCheck::Check) ExpectStored(podatki, "Class", record.classId, RecordKind::Class);
    // Has to run before the update. It compares the stored ClassID with the new one; afterwards
    // the two would be equal and a move would be recorded as a plain change.
    ProcessingLine line = StudentSaveLine(podatki, record, studentId);
    Query query(podatki);
    if (!studentId) {
        query.SetSql(kInsertStudent);
        // A new student always has a payer; the school when none was chosen.
        query.BindInteger(QStringLiteral("KDOPLACA"), record.whoseCost.value_or(0));
    } else {
        // The two flags decide which parameters the statement contains, so the bindings below test
        // the same two values. Binding and statement text have to change together.
        query.SetSql(UpdateStudent(record.whoseCost.has_value(), shownVersion.has_value()));
        if (record.whoseCost) query.BindInteger(QStringLiteral("KDOPLACA"), *record.whoseCost);
        query.BindInteger(QStringLiteral("IDSTUDENTA"), *studentId);
        if (shownVersion) BindShownVersion(query, {*studentId, *shownVersion});
    }
    BindRecord(query, record);
    BindStamp(query, podatki);
    query.Execute();
    // An update that matches no row is no SQL error, so it needs this check of its own. After an
    // insert the new key is fetched before WriteProcessingLine runs further statements, and it
    // replaces the 0 in the line.
    if (studentId) ExpectShownRowChanged(podatki, "Student", *studentId, RecordKind::Student);
    else line.studentId = qint32(podatki.LastInsertId());
    WriteProcessingLine(podatki, line);
}

} // namespace

// The texts keep the order LoadClassStudents gives. A position in this list is what LoadStudentAt
// takes, so sorting or filtering here would make the two disagree.
QStringList ListStudentRows(TPodatki& podatki, qint32 classId)
{
    QStringList rows;
    for (const StudentItem& student : LoadClassStudents(podatki, classId)) rows.append(student.text);
    return rows;
}

LoadedStudent LoadStudentAt(TPodatki& podatki, qint32 classId, int position)
{
    // The row is found in the very statement that listed it, so it loads the student it shows.
    return ReadStudentWithCodes(podatki, StudentIdAtPosition(podatki, classId, position));
}

LoadedStudent LoadStudent(TPodatki& podatki, qint32 studentId)
{
    LoadedStudent loaded = ReadStudentWithCodes(podatki, studentId);
    // ReadStudentWithCodes reports a missing row through key 0, so this test relies on no stored
    // student having that key.
    if (loaded.studentId == 0) throw RecordGone(RecordKind::Student);
    return loaded;
}

void WriteStudent(TPodatki& podatki, const StudentRecord& record, std::optional<qint32> studentId)
{
    WriteStudentRow(podatki, record, studentId, std::nullopt, ClassCheck::Check);
}

void WriteStudentOfKnownClass(TPodatki& podatki, const StudentRecord& record, std::optional<qint32> studentId)
{
    WriteStudentRow(podatki, record, studentId, std::nullopt, ClassCheck::AlreadyFound);
}

void SaveStudent(TPodatki& podatki, const StudentRecord& record, std::optional<ShownRow> shown)
{
    Transaction transaction(podatki);
    // An empty shown gives an empty key and an empty version, which means an insert; otherwise
    // both are passed and the update is tied to the shown version. An exception from here skips
    // the Commit below.
    WriteStudentRow(podatki, record, shown ? std::optional<qint32>(shown->id) : std::nullopt,
                    shown ? std::optional<qint32>(shown->version) : std::nullopt, ClassCheck::Check);
    transaction.Commit();
}

void DeleteStudent(TPodatki& podatki, const ShownRow& shown)
{
    Transaction transaction(podatki);
    DeleteShownRow(podatki, "Student", shown, RecordKind::Student);
    // The row is gone by now, so the key comes from shown. The line shares the deletion's
    // transaction, so neither is committed without the other.
    WriteProcessingLine(podatki, {ProcessingAction::StudentDeleted, shown.id, 0, 1, {}, {}});
    transaction.Commit();
}
