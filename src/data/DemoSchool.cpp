/*
 * Builds sample data from plain counters instead of random numbers, so each run gives the same
 * rows. InsertDemoSchool fills in the school, then inserts each class, whose new id goes to its
 * students, and last the message templates. One running seed decides a student's name, phones and
 * flags through remainders of different lengths. The reference rows must be in place first,
 * because the school row is updated and countries and area codes are named by id. Nothing here
 * opens a transaction, so a caller that wants all or nothing must hold one, as FillRows does.
 */
#include "data/DemoSchool.h"

#include "data/DataModuleUnit.h"
#include "data/Query.h"
#include "data/ReferenceRows.h"

#include <QStringList>
#include <vector>

namespace {

// InsertStudent indexes both first-name lists with a literal 16, so each must keep at least 16
// names; names after the sixteenth would not be picked.
const QStringList kBoyNames = {"Luka", "Jakob", "Žan",  "Matic",  "Nejc",  "Tilen", "Đorđe", "Aljaž",
                               "Miha", "Jure",  "Anže", "Gašper", "Urban", "Vid",   "Žiga",  "Bor"};
const QStringList kGirlNames = {"Zala", "Eva",   "Špela", "Nika", "Lara", "Maša",   "Ana", "Tjaša",
                                "Neža", "Klara", "Živa",  "Pia",  "Ajda", "Lucija", "Iza", "Brina"};
// This list and the three below are indexed modulo their own size, so they may grow but must not
// become empty.
const QStringList kSurnames = {"Novak",    "Horvat", "Kovačič",  "Krajnc", "Zupančič", "Potočnik",
                               "Kovač",    "Mlakar", "Vidmar",   "Golob",  "Turk",     "Božič",
                               "Kos",      "Žagar",  "Petrović", "Kranjc", "Hribar",   "Jovanović",
                               "Šinkovec", "Babić",  "Ćosić",    "Oblak"};
const QStringList kFatherNames = {"Marko",  "Janez",  "Andrej", "Boštjan", "Matjaž", "Tomaž",
                                  "Dragan", "Gregor", "Primož", "Robert",  "Zoran",  "Damjan"};
const QStringList kMotherNames = {"Mojca", "Petra", "Mateja", "Nataša", "Barbara", "Špela",
                                  "Jasna", "Tanja", "Darja",  "Urška",  "Snežana", "Alenka"};
// A length that divides 3 would make each teacher their own deputy, since DemoClasses takes the
// deputy three places further on.
const QStringList kTeachers = {"Marija Zupan", "Bojan Černe", "Helena Štrukelj", "Igor Žnidaršič",
                               "Vesna Ćirić",  "Tadej Golob", "Irena Kramar",    "Đurđa Mlinar"};

// A person's number: a country row, an area code row and the subscriber part.
struct Phone {
    // Both are row ids in Country and AreaCodeTable, not the digits that are dialed.
    int country;
    int areaCode;
    QString number;
};

// Mostly good numbers; now and then one that fails the six-digit check or a
// person without a number, as real school records have them.
Phone PhoneFor(int seed)
{
    // The ids of the Slovenian rows in AreaCodeTable. 6 is left out because the sixth row is the
    // "Brez številke" entry. Seed 5, for example, gives row 7.
    static const int slovenianAreaCodes[] = {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12};
    const int areaCode = slovenianAreaCodes[seed % 11];
    // 23 and 11 share no factor, so over 253 consecutive seeds each special case meets each area
    // code once.
    switch (seed % 23) {
    case 3: return {1, areaCode, QStringLiteral("012345")};
    case 7: return {1, areaCode, QStringLiteral("23456")};
    case 11: return {1, areaCode, QStringLiteral("23a456")};
    case 15: return {kNoNumberCountryId, kNoNumberAreaCodeId, QString()};
    case 19: return {1, areaCode, QStringLiteral("2345678")};
    // The remainder is at most 799998, so the number runs from 200000 to 999998 and has six
    // digits. Seed 4 gives 200000 + 31676 = 231676.
    default: return {1, areaCode, QString::number(200000 + (seed * 7919) % 799999)};
    }
}

struct ClassRow {
    QString year;
    QString division;
    QString teacher;
    QString deputy;
};

// Six classes, 7a to 9b. The teacher index runs from 0 to 5 and the deputy stands three places on,
// wrapping at the end of the list: for 9b that is (5 + 3) % 8 = 0.
std::vector<ClassRow> DemoClasses()
{
    std::vector<ClassRow> classes;
    int teacher = 0;
    for (const char* year : {"7", "8", "9"})
        for (const char* division : {"a", "b"}) {
            classes.push_back({QString::fromLatin1(year), QString::fromLatin1(division),
                               kTeachers[teacher % kTeachers.size()], kTeachers[(teacher + 3) % kTeachers.size()]});
            ++teacher;
        }
    return classes;
}

qint64 InsertClass(TPodatki& podatki, const ClassRow& row)
{
    Query query(podatki);
    // School 1 is the single row that InsertSingleRows creates.
    query.SetSql(QStringLiteral("INSERT INTO Class (Year, Division, School, TeacherName, SubstTeacherName) "
                                "VALUES (:YEAR, :DIVISION, 1, :TEACHER, :DEPUTY)"));
    query.BindText(QStringLiteral("YEAR"), row.year);
    query.BindText(QStringLiteral("DIVISION"), row.division);
    query.BindText(QStringLiteral("TEACHER"), row.teacher);
    query.BindText(QStringLiteral("DEPUTY"), row.deputy);
    query.Execute();
    // Read straight after the insert, since the students of this class are tied to it by this id.
    return podatki.LastInsertId();
}

// The prefix picks the person: "S" binds SCOUNTRY, SAREA and SPHONE. The three names must match
// the placeholders in InsertStudent, or Query::Run throws.
void BindPhone(Query& query, const QString& prefix, const Phone& phone)
{
    query.BindInteger(prefix + QStringLiteral("COUNTRY"), phone.country);
    query.BindInteger(prefix + QStringLiteral("AREA"), phone.areaCode);
    query.BindText(prefix + QStringLiteral("PHONE"), phone.number);
}

void InsertStudent(TPodatki& podatki, qint64 classId, int seed)
{
    const bool girl = seed % 2 == 1;
    // Odd seeds are girls, and an odd seed times 5 is odd, so that term alone would reach only
    // half of the 16 names. Adding seed / 7 shifts the index and brings in the rest. Seed 1 gives
    // girl name 5 and surname 3.
    const QString name = (girl ? kGirlNames : kBoyNames)[(seed * 5 + seed / 7) % 16];
    const QString surname = kSurnames[(seed * 3 + seed / 5) % kSurnames.size()];
    Query query(podatki);
    // :SURNAME stands three times but is one parameter to the engine, so a single bind gives the
    // student and both parents the same surname.
    query.SetSql(QStringList{
        QStringLiteral("INSERT INTO Student (Name, Surname, ClassID, CountryCode, AreaCode, PhoneNum, SendToStudent,"),
        QStringLiteral(
            " FathersName, FathersSurname, FathersCountryCode, FathersAreaCode, FathersPhoneNum, SendToFather,"),
        QStringLiteral(
            " MothersName, MothersSurname, MothersCountryCode, MothersAreaCode, MothersPhoneNum, SendToMother,"),
        QStringLiteral(" WhoseCost)"),
        QStringLiteral("VALUES (:NAME, :SURNAME, :CLASSID, :SCOUNTRY, :SAREA, :SPHONE, :SSEND,"),
        QStringLiteral(" :FNAME, :SURNAME, :FCOUNTRY, :FAREA, :FPHONE, :FSEND,"),
        QStringLiteral(" :MNAME, :SURNAME, :MCOUNTRY, :MAREA, :MPHONE, :MSEND, :COST)")});
    query.BindText(QStringLiteral("NAME"), name);
    query.BindText(QStringLiteral("SURNAME"), surname);
    query.BindInteger(QStringLiteral("CLASSID"), classId);
    // Three consecutive phone seeds per student, so no two people share one. Student 1 uses 3, 4
    // and 5: the student gets "012345" and the parents ordinary numbers.
    const Phone studentPhone = PhoneFor(seed * 3);
    const Phone fatherPhone = PhoneFor(seed * 3 + 1);
    const Phone motherPhone = PhoneFor(seed * 3 + 2);
    BindPhone(query, QStringLiteral("S"), studentPhone);
    BindPhone(query, QStringLiteral("F"), fatherPhone);
    BindPhone(query, QStringLiteral("M"), motherPhone);
    // A person without a number is not marked as a recipient, whatever the seed says. Seed 51 is
    // divisible by 3, but its phone seed 153 leaves 15 when divided by 23, which means no number,
    // so the flag is 0.
    query.BindBool(QStringLiteral("SSEND"), seed % 3 == 0 && studentPhone.country != kNoNumberCountryId);
    query.BindBool(QStringLiteral("FSEND"), seed % 4 != 1 && fatherPhone.country != kNoNumberCountryId);
    query.BindBool(QStringLiteral("MSEND"), motherPhone.country != kNoNumberCountryId);
    // 7 and 11 share no factor with the 12 names in each list, so twelve consecutive seeds use
    // each parent name once.
    query.BindText(QStringLiteral("FNAME"), kFatherNames[(seed * 7) % kFatherNames.size()]);
    query.BindText(QStringLiteral("MNAME"), kMotherNames[(seed * 11) % kMotherNames.size()]);
    query.BindInteger(QStringLiteral("COST"), seed % 5 == 0 ? 1 : 0);
    query.Execute();
}

void InsertSchoolDetails(TPodatki& podatki)
{
    // An update, not an insert: without the row with ID 1 it would change nothing and report no
    // error.
    Query query(podatki);
    query.SetSql(QStringLiteral("UPDATE School SET SchName = :NAME, Street = :STREET, HouseNum = :HOUSE, "
                                "ZipCode = :ZIP, City = :CITY WHERE ID = 1"));
    query.BindText(QStringLiteral("NAME"), QStringLiteral("Osnovna šola Ivana Cankarja"));
    query.BindText(QStringLiteral("STREET"), QStringLiteral("Šolska ulica"));
    query.BindText(QStringLiteral("HOUSE"), QStringLiteral("12"));
    query.BindText(QStringLiteral("ZIP"), QStringLiteral("1000"));
    query.BindText(QStringLiteral("CITY"), QStringLiteral("Ljubljana"));
    query.Execute();
}

void InsertTemplates(TPodatki& podatki)
{
    // The words between hyphens are stored as they stand; nothing is filled in here.
    const std::pair<const char*, const char*> templates[] = {
        {"Roditeljski sestanek",
         "Spoštovani -prejemnik-, vabimo vas na roditeljski sestanek, ki bo -jutri- ob 17. uri v učilnici razreda. "
         "Razrednik -ucitelj-"},
        {"Odsotnost od pouka",
         "Spoštovani -prejemnik-, -ucenec- -danes- ni bil pri pouku. Prosimo, sporočite razlog razredniku -ucitelj-."},
        {"Opravičilo manjka",
         "Za odsotnost učenca -ucenec- -predvcerajsnjem- in -vceraj- še nismo prejeli opravičila. -ucitelj-"},
        {"Športni dan",
         "Obveščamo vas, da bo -pojutrisnjem- športni dan. -ucenec- naj ima s seboj športno opremo in malico."},
        {"Govorilne ure", "Spoštovani -prejemnik-, govorilne ure bodo -pojutrisnjem- od 16. do 18. ure."},
    };
    Query query(podatki);
    for (const auto& [description, text] : templates) {
        // Setting the statement anew drops the previous template's values, so none can carry over.
        query.SetSql(QStringLiteral("INSERT INTO Sporocila (ShortDesc, MemoText) VALUES (:DESCRIPTION, :TEXT)"));
        query.BindText(QStringLiteral("DESCRIPTION"), QString::fromUtf8(description));
        query.BindText(QStringLiteral("TEXT"), QString::fromUtf8(text));
        query.Execute();
    }
}

std::vector<qint64> ClassIds(TPodatki& podatki)
{
    Query query(podatki);
    // The order fixes which class each generated student lands in, so repeated runs on equal data
    // agree.
    query.SetSql(QStringLiteral("SELECT ID FROM Class ORDER BY ID"));
    query.Open();
    std::vector<qint64> ids;
    for (; !query.AtEnd(); query.Next()) ids.push_back(query.ReadInteger(QStringLiteral("ID")));
    return ids;
}

} // namespace

void InsertDemoSchool(TPodatki& podatki)
{
    InsertSchoolDetails(podatki);
    // Runs on across classes, so students in different classes don't repeat a seed.
    int seed = 0;
    for (const ClassRow& row : DemoClasses()) {
        const qint64 classId = InsertClass(podatki, row);
        // Between 18 and 22 students, taken from the seed before the class is filled. The first
        // class gets 18 and leaves the seed at 18; the second gets 18 + 3 = 21.
        const int students = 18 + (seed % 5);
        for (int i = 0; i < students; ++i) InsertStudent(podatki, classId, ++seed);
    }
    InsertTemplates(podatki);
}

void InsertGeneratedStudents(TPodatki& podatki, int count)
{
    const std::vector<qint64> classes = ClassIds(podatki);
    // Without classes there is nowhere to put a student, and the remainder below would divide by
    // zero.
    if (classes.empty()) return;
    // Students go round the classes in turn: with six classes, student 7 goes to index 1. Seeds
    // start at 1000, well above the 119 that the demo school uses.
    for (int i = 0; i < count; ++i) InsertStudent(podatki, classes[size_t(i) % classes.size()], 1000 + i);
}
