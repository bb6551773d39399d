/*
 * Follows pupils from a CSV file into the database and back out again. Single cells come first: a
 * written phone number, a written class, the column headings. The larger tests then run ReadCsv,
 * ProposeColumns and PreviewImport, compare what the preview says about a row, and hand the same
 * rows to RunImport to compare what was stored. Their fixture is a small school whose row IDs
 * appear in the expected texts. Messages are compared word for word, so a changed wording has to
 * be changed here too.
 */
#include "HeldByAnotherProgram.h"
#include "NumberPlanCases.h"
#include "RefusedWrite.h"
#include "SchoolRows.h"
#include "TempDatabase.h"
#include "WithoutWriteAccess.h"

#include "data/Query.h"
#include "records/ImportColumns.h"
#include "records/ImportPreview.h"
#include "records/ImportRun.h"
#include "records/StudentExport.h"
#include "records/WrittenClass.h"
#include "records/WrittenPhone.h"
#include "text/CsvReader.h"
#include "text/CsvWriter.h"
#include "CaseName.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace {

// Reference rows: AreaCodeTable 1 is Slovenia's 030 (the first by description),
// 2 its 031, 4 its 041; 13 Croatia's 091; 21 Austria's 0664.
struct PhoneCase {
    const char* name;
    const char* written;
    // Row IDs of the reference tables, not dialing codes: +386 is expected as 1. A refused number
    // has 0 in both.
    qint32 countryId;
    qint32 areaCodeId;
    const char* number;
    // Empty when the number is accepted, otherwise the whole reason as the user reads it.
    const char* problem;
};

using CaseTable::PrintTo;

// The expected IDs belong to rows stored in the database, so the split is checked against the
// codes as the backend returns them and not against a fixed list.
class WrittenPhoneCases : public ::testing::TestWithParam<std::tuple<Backend, PhoneCase>> {
protected:
    TempDatabase db{std::get<0>(GetParam())};
};

TEST_P(WrittenPhoneCases, SplitIntoTheProgramsCodesOrRefusedWithTheReason)
{
    const PhoneCase& c = std::get<1>(GetParam());
    // For "+385 91 234 5678" the code 385 gives country 2, the 91 after it gives area code 13, and
    // the remaining digits close up to 2345678. Blanks, slashes and dashes leave no trace in the
    // stored number.
    const WrittenPhone phone = ReadWrittenPhone(QString::fromUtf8(c.written), ListDialingCodes(db.Podatki()));
    // EXPECT rather than ASSERT, so that one run shows all the fields a case gets wrong.
    EXPECT_EQ(phone.problem, QString::fromUtf8(c.problem));
    EXPECT_EQ(phone.entry.countryId, c.countryId);
    EXPECT_EQ(phone.entry.areaCodeId, c.areaCodeId);
    EXPECT_EQ(phone.entry.number, QString::fromUtf8(c.number));
    // The reader sees the number alone, so it leaves sending off even for an accepted one. Whether
    // to send is settled later, from the send columns or the defaults.
    EXPECT_FALSE(phone.entry.send);
}

// The first five cases write one number in five ways, and they must all arrive at country 1, area
// code 4 and 234567. A refusal leaves nothing half filled: "041 234 567 891" is recognised as area
// code 041 with nine digits left over where six are allowed, and still comes back without country,
// area code or number.
INSTANTIATE_TEST_SUITE_P(
    Table, WrittenPhoneCases,
    ::testing::Combine(BothBackends(), ::testing::Values(PhoneCase{"Blanks", "041 234 567", 1, 4, "234567", ""},
                      PhoneCase{"SlashAndDash", "041/234-567", 1, 4, "234567", ""},
                      PhoneCase{"International", "+386 41 234 567", 1, 4, "234567", ""},
                      PhoneCase{"DoubleZero", "00386 41 234567", 1, 4, "234567", ""},
                      PhoneCase{"WithoutTheZero", "41234567", 1, 4, "234567", ""},
                      PhoneCase{"OtherAreaCode", "031 234 567", 1, 2, "234567", ""},
                      PhoneCase{"ForeignCountryKnown", "+385 91 234 5678", 2, 13, "2345678", ""},
                      PhoneCase{"ForeignLongerAreaCode", "+43 664 234567", 3, 21, "234567", ""},
                      PhoneCase{"SubscriberStartingWithOne", "041 123 456", 1, 4, "123456", ""},
                      // Nine characters were once good enough for a pupil; no plan has them.
                      PhoneCase{"NineCharacters", "041 234 567 891", 0, 0, "",
                                "številka »041 234 567 891« v omrežni skupini 041 ima 6 števk, vpisanih je 9"},
                      PhoneCase{"CountryNotInTheList", "+49 151 2345678", 0, 0, "",
                                "številka »+49 151 2345678« je iz države s klicno kodo +49, ki je ni med državami"},
                      PhoneCase{"FitsNoAreaCode", "01 234 56 78", 0, 0, "",
                                "omrežne skupine številke »01 234 56 78« ni med omrežnimi skupinami"},
                      PhoneCase{"Letters", "041 12a 456", 0, 0, "",
                                "številka »041 12a 456« ima znak »a«, ki ga v telefonski številki ne more biti"},
                      PhoneCase{"AllLetters", "ni telefona", 0, 0, "",
                                "številka »ni telefona« ima znak »n«, ki ga v telefonski številki ne more biti"},
                      PhoneCase{"NoDigits", "+", 0, 0, "", "»+« ni telefonska številka"},
                      PhoneCase{"Empty", "  ", 0, 0, "", "ni številke"})),
    BackendAndCaseName());

// The cases come from NumberPlanCases.h and not from a table of this file, so a case added there
// is run through the import's reader as well.
class NumberPlanOfTheImport : public ::testing::TestWithParam<std::tuple<Backend, NumberPlanCase>> {
protected:
    TempDatabase db{std::get<0>(GetParam())};
};

// The import takes a number as the student window and the sending run do.
TEST_P(NumberPlanOfTheImport, TakesTheNumberOrSaysWhyNot)
{
    const NumberPlanCase& c = std::get<1>(GetParam());
    const WrittenPhone phone = ReadWrittenPhone(QString::fromUtf8(c.written), ListDialingCodes(db.Podatki()));
    EXPECT_EQ(phone.problem, QString::fromUtf8(c.fileProblem));
    // An empty sentTo marks a number that must be refused. The entry then has to come back blank,
    // with both IDs 0 and no digits, rather than with the part that was recognised.
    const bool accepted = *c.sentTo != '\0';
    EXPECT_EQ(phone.entry.countryId, accepted ? c.countryId : 0);
    EXPECT_EQ(phone.entry.areaCodeId, accepted ? c.areaCodeId : 0);
    EXPECT_EQ(phone.entry.number, accepted ? QString::fromUtf8(c.subscriber) : QString());
}

INSTANTIATE_TEST_SUITE_P(Table, NumberPlanOfTheImport,
                         ::testing::Combine(BothBackends(), ::testing::ValuesIn(kNumberPlanCases)), BackendAndCaseName());

struct ClassCase {
    const char* name;
    const char* written;
    bool readable;
    // Text and not a number, as in ClassName. In a case that is not readable, the year and
    // division are not looked at.
    const char* year;
    const char* division;
};

class WrittenClassCases : public ::testing::TestWithParam<ClassCase> {};

// Needs no database: the reader takes the text alone, and whether such a class exists is settled
// later, in the preview.
TEST_P(WrittenClassCases, ReadsTheFormsPeopleWrite)
{
    const std::optional<ClassName> name = ReadWrittenClass(QString::fromUtf8(GetParam().written));
    ASSERT_EQ(name.has_value(), GetParam().readable);
    // Past the ASSERT, a missing name means that the case expected a refusal, so leaving here is a
    // pass.
    if (!name) return;
    EXPECT_EQ(name->year, QString::fromUtf8(GetParam().year));
    EXPECT_EQ(name->division, QString::fromUtf8(GetParam().division));
}

// The capital in " 9.B " is kept, so the reader does not fold case; that "8B" still finds class
// 8.b is shown by the preview cases. "7." is refused because a year without a division names no
// class.
INSTANTIATE_TEST_SUITE_P(
    Table, WrittenClassCases,
    ::testing::Values(ClassCase{"Point", "7.a", true, "7", "a"}, ClassCase{"PointAndBlank", "7. a", true, "7", "a"},
                      ClassCase{"Together", "7a", true, "7", "a"}, ClassCase{"Blank", "7 a", true, "7", "a"},
                      ClassCase{"CapitalAndBlanksAround", " 9.B ", true, "9", "B"},
                      ClassCase{"TwoDigits", "10.č", true, "10", "č"}, ClassCase{"Words", "sedmi a", false, "", ""},
                      ClassCase{"NoDivision", "7.", false, "", ""}, ClassCase{"Empty", "", false, "", ""}),
    CaseName());

// A field is given out once, to the first heading that fits: "IME" takes Name, so the "Ime" at the
// end gets None. Case, the closing colon and a longer form such as "Priimek učenca" do not matter.
// The fifth heading has Cyrillic letters among its Latin ones and gets no field, which leaves
// FatherPhone free for the sixth.
TEST(ImportColumns, ProposesTheFieldOfEachUsualHeadingOnce)
{
    const QStringList headings{"IME",
                               QStringLiteral("Priimek učenca"),
                               "Oddelek",
                               "GSM",
                               "Tel. ocета",
                               QStringLiteral("Tel. očeta:"),
                               "Ime in priimek matere",
                               "Telefon mame",
                               QStringLiteral("Stroški"),
                               "Opomba",
                               "Ime"};
    EXPECT_EQ(
        ProposeColumns(headings),
        (QList<ImportField>{ImportField::Name, ImportField::Surname, ImportField::Class, ImportField::StudentPhone,
                            ImportField::None, ImportField::FatherPhone, ImportField::Mother, ImportField::MotherPhone,
                            ImportField::WhoseCost, ImportField::None, ImportField::None}));
    // Name, surname and class are the fields an import cannot do without. Name is given here, so
    // the other two are reported, by the labels the user sees.
    EXPECT_EQ(MissingFields({ImportField::Name, ImportField::None}), (QStringList{"Priimek", "Razred"}));
}

// The order of these fields is the order of the values in the expected texts, so a field added or
// moved here shifts them all. "Ana,Novak,1,1,1,234567,0" reads as ClassID 1, country 1, area code
// 1, the number, and sending off. Father and mother follow with name, surname and the same four
// phone values, and WhoseCost closes the line.
const char* const kStudentFields =
    "Name, Surname, ClassID, CountryCode, AreaCode, PhoneNum, SendToStudent, FathersName, FathersSurname, "
    "FathersCountryCode, FathersAreaCode, FathersPhoneNum, SendToFather, MothersName, MothersSurname, "
    "MothersCountryCode, MothersAreaCode, MothersPhoneNum, SendToMother, WhoseCost";

const QByteArray kHeadings("Ime;Priimek;Razred;Telefon učenca;Ime in Priimek očeta;Telefon očeta;"
                           "Ime in Priimek matere;Telefon matere\n");

// A school with 7.a and 8.b, where Ana Novak is in 7.a.
class ImportSchool : public ::testing::Test {
protected:
    // The backend is passed in because the derived fixtures take it from parameters of different
    // types.
    explicit ImportSchool(Backend backend) : db(backend) {}
    void SetUp() override
    {
        // The order of the two inserts matters: the expected texts count on 7.a having ID 1 and
        // 8.b having ID 2.
        seventh = InsertClass(db, "7", "a", "Ana Kos");
        eighth = InsertClass(db, "8", "b", "Bor Lah");
        // Nothing is said of parents or phones, so the helper's values are stored: Janez and
        // Marija with the pupil's surname, and 234567 under area code 1 for all three, with
        // sending off.
        InsertStudent(db, {"Ana", "Novak", seventh});
    }

    // The whole table goes to PreviewImport, headings included, but the heading row yields no
    // ImportRow. With the default options a pupil already in the class is skipped and an unknown
    // class is refused.
    QList<ImportRow> Preview(const QByteArray& rows, const ImportOptions& options = {})
    {
        const CsvTable table = ReadCsv(kHeadings + rows);
        return PreviewImport(db.Podatki(), table.rows, ProposeColumns(table.rows.first()), options);
    }

    // Every student's fields, joined by commas, the students by " | " in the order of their IDs.
    QString Students() { return RowsAsText(db, "Student", kStudentFields, ",", "ID"); }

    TempDatabase db;
    qint64 seventh = 0;
    qint64 eighth = 0;
};

struct PreviewCase {
    const char* name;
    // Written without its line end, which the test adds.
    const char* row;
    ImportOptions options;
    const char* line;
};

// ImportSchool derives from the plain Test class, so a fixture can add the parameter type it needs
// through WithParamInterface. GoogleTest sets the parameter before it constructs the fixture,
// which is why GetParam can be used in the constructor.
class ImportSchoolTest : public ImportSchool, public ::testing::WithParamInterface<Backend> {
protected:
    ImportSchoolTest() : ImportSchool(GetParam()) {}
};

class PreviewCases : public ImportSchool, public ::testing::WithParamInterface<std::tuple<Backend, PreviewCase>> {
protected:
    PreviewCases() : ImportSchool(std::get<0>(GetParam())) {}
};

TEST_P(PreviewCases, SaysWhatHappensToTheRowAndWhy)
{
    const PreviewCase& c = std::get<1>(GetParam());
    const QList<ImportRow> rows = Preview(QByteArray(c.row) + "\n", c.options);
    // Has to be an ASSERT, as first() must not be called on an empty list.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(ImportRowLine(rows.first()), QString::fromUtf8(c.line));
}

// The first flag updates a pupil who is already in the class, the second makes a class that is
// missing.
constexpr ImportOptions kUpdate{true, false};
constexpr ImportOptions kCreate{false, true};

// A missing name, a letter Windows-1250 lacks or a control character refuses the row, with several
// reasons joined by semicolons. An unusable phone number adds a caveat, and the pupil is still
// written. With kCreate "07.a" is a bare "dodan", as it finds 7.a and makes no class, while "10.a"
// and "0.a" are refused because a new class needs a year from 1 to 9. The "\x01" literal ends
// before "Ana" because the A would otherwise be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Table, PreviewCases,
    ::testing::Combine(BothBackends(), ::testing::Values(
        PreviewCase{"ClassWithPoint", "Žan;Čeh;7.a;;;;;", {}, "vrstica 2: dodan"},
        PreviewCase{"ClassWithPointAndBlank", "Žan;Čeh;7. a;;;;;", {}, "vrstica 2: dodan"},
        PreviewCase{"ClassTogether", "Žan;Čeh;7a;;;;;", {}, "vrstica 2: dodan"},
        PreviewCase{"ClassInCapitals", "Žan;Čeh;8B;;;;;", {}, "vrstica 2: dodan"},
        PreviewCase{"UnknownClassRefused", "Žan;Čeh;7.c;;;;;", {}, "vrstica 2: zavrnjen (razreda 7.c ni)"},
        PreviewCase{"UnknownClassMadeOnRequest", "Žan;Čeh;7.c;;;;;", kCreate, "vrstica 2: dodan (nov razred 7.c)"},
        PreviewCase{"YearWithALeadingZero", "Žan;Čeh;07.a;;;;;", kCreate, "vrstica 2: dodan"},
        PreviewCase{"YearBeyondNine", "Žan;Čeh;10.a;;;;;", kCreate,
                    "vrstica 2: zavrnjen (razreda 10.a ni mogoče ustvariti, ker letnik ni celo število od 1 do 9)"},
        PreviewCase{"YearZero", "Žan;Čeh;0.a;;;;;", kCreate,
                    "vrstica 2: zavrnjen (razreda 0.a ni mogoče ustvariti, ker letnik ni celo število od 1 do 9)"},
        PreviewCase{"ClassNotReadable", "Žan;Čeh;sedmi;;;;;", kCreate,
                    "vrstica 2: zavrnjen (razred »sedmi« ni zapisan kot 7.a)"},
        PreviewCase{"NoClass", "Žan;Čeh;;;;;;", {}, "vrstica 2: zavrnjen (ni razreda)"},
        PreviewCase{"LettersOfWindows1250", "Đurđa;Žužek Čas;7.a;;Đorđe Žužek;;;", {}, "vrstica 2: dodan"},
        PreviewCase{"CyrillicName",
                    "Жан;Kos;7.a;;;;;",
                    {},
                    "vrstica 2: zavrnjen (ime »Жан« ima znak »Ж«, ki ga Windows-1250 ne more zapisati)"},
        PreviewCase{"CyrillicParent",
                    "Jan;Kos;7.a;;;;Мара Kos;",
                    {},
                    "vrstica 2: zavrnjen (mati »Мара Kos« ima znak »М«, ki ga Windows-1250 ne more zapisati)"},
        PreviewCase{"NoNameNorSurname", ";;7.a;;;;;", {}, "vrstica 2: zavrnjen (ni imena; ni priimka)"},
        PreviewCase{"PupilInTheClassSkipped", "Ana;Novak;7.a;;;;;", {}, "vrstica 2: preskočen (v razredu 7.a že je)"},
        PreviewCase{
            "PupilInTheClassInOtherCase", "ana;NOVAK;7a;;;;;", {}, "vrstica 2: preskočen (v razredu 7.a že je)"},
        PreviewCase{"PupilInTheClassUpdated", "Ana;Novak;7.a;;;;;", kUpdate,
                    "vrstica 2: posodobljen (v razredu 7.a že je)"},
        PreviewCase{"SameNameInAnotherClassAdded", "Ana;Novak;8.b;;;;;", {}, "vrstica 2: dodan"},
        PreviewCase{
            "NumberThatFitsNot",
            "Jan;Kos;7.a;;Peter Kos;041 12a 456;;",
            {},
            "vrstica 2: dodan (telefon očeta: številka »041 12a 456« ima znak »a«, ki ga v telefonski številki ne "
            "more biti, uvožen bo prazen in brez pošiljanja)"},
        PreviewCase{"NumberOfTheWrongLength",
                    "Jan;Kos;7.a;;Peter Kos;041 12 345;;",
                    {},
                    "vrstica 2: dodan (telefon očeta: številka »041 12 345« v omrežni skupini 041 ima 6 števk, "
                    "vpisanih je 5, uvožen bo prazen in brez pošiljanja)"},
        PreviewCase{
            "ForeignNumberOfNoCountry",
            "Jan;Kos;7.a;+49 151 2345678;;;;",
            {},
            "vrstica 2: dodan (telefon učenca: številka »+49 151 2345678« je iz države s klicno kodo +49, ki je "
            "ni med državami, uvožen bo prazen in brez pošiljanja)"},
        PreviewCase{"EmptyRow", ";;;;;;;", {}, "vrstica 2: preskočen (prazna vrstica)"},
        // What a spreadsheet or a registry program can leave in a name, refused with the field and the reason.
        PreviewCase{"BellInTheName",
                    "Ana\x07;Kos;7.a;;;;;",
                    {},
                    "vrstica 2: zavrnjen (ime »Ana « ima nadzorni znak U+0007, ki ga v besedilu ne sme biti)"},
        PreviewCase{"StartOfHeadingInTheName",
                    "\x01"
                    "Ana;Kos;7.a;;;;;",
                    {},
                    "vrstica 2: zavrnjen (ime » Ana« ima nadzorni znak U+0001, ki ga v besedilu ne sme biti)"},
        PreviewCase{"LineBreakInTheSurname",
                    "Ana;\"Ko\nva\xC4\x8D\";7.a;;;;;",
                    {},
                    "vrstica 2: zavrnjen (priimek »Ko vač« ima prelom vrstice (U+000A), ki ga v besedilu ne sme biti)"},
        PreviewCase{"TabInTheName",
                    "Ana\tMarija;Kos;7.a;;;;;",
                    {},
                    "vrstica 2: zavrnjen (ime »Ana Marija« ima tabulator (U+0009), ki ga v besedilu ne sme biti)"},
        PreviewCase{"DeleteInTheFather",
                    "Jan;Kos;7.a;;Peter\x7FKos;;;",
                    {},
                    "vrstica 2: zavrnjen (oče »Peter Kos« ima nadzorni znak U+007F, ki ga v besedilu ne sme biti)"},
        PreviewCase{"C1ControlInTheMother",
                    "Jan;Kos;7.a;;;;Mara\xC2\x90 Kos;",
                    {},
                    "vrstica 2: zavrnjen (mati »Mara  Kos« ima nadzorni znak U+0090, ki ga v besedilu ne sme biti)"},
        // Blanks and line ends around a field are no part of it.
        PreviewCase{"LineEndsAroundTheNameTrimmed", "\"\r\nAna\r\n\";Kos;7.a;;;;;", {}, "vrstica 2: dodan"})),
    BackendAndCaseName());

// A pupil is the same when name, surname and class agree, with the class compared as read and not
// as written: "7a" repeats "7.a". Jan Kos in 9.c is therefore another pupil than Jan Kos in 7.a.
// The check also works for a class that does not exist yet, and a skipped row names the row it
// repeats.
TEST_P(ImportSchoolTest, SamePupilTwiceInTheFileIsWrittenOnce)
{
    const QList<ImportRow> rows = Preview("Jan;Kos;7.a;;;;;\nJan;Kos;7a;;;;;\nJan;Kos;9.c;;;;;\nJan;Kos;9c;;;;;\n",
                                          kCreate);
    QStringList lines;
    for (const ImportRow& row : rows) lines.append(ImportRowLine(row));
    EXPECT_EQ(lines,
              (QStringList{"vrstica 2: dodan", QStringLiteral("vrstica 3: preskočen (isti učenec je že v vrstici 2)"),
                           "vrstica 4: dodan (nov razred 9.c)",
                           QStringLiteral("vrstica 5: preskočen (isti učenec je že v vrstici 4)")}));
}

TEST_P(ImportSchoolTest, WritesTheNumbersSplitAndTheWindowsDefaults)
{
    // A parent's cell holds the full name, which is stored in two fields with the first word as
    // the name: "Mara Čeh Kos" becomes Mara and Čeh Kos.
    const QList<ImportRow> rows = Preview("Žan;Čeh;7.a;041 234 567;Peter Čeh;+385 91 234 5678;Mara Čeh Kos;041 12a 456\n"
                                          "Eva;Lah;8b;;;;;\n");
    const ImportSummary summary = RunImport(db.Podatki(), rows);
    EXPECT_EQ(summary.Text(), QStringLiteral("Dodanih: 2, posodobljenih: 0, preskočenih: 0, zavrnjenih: 0."));
    // Not to the pupil, to both parents that have a number; a number that fits not is empty
    // with its send box off, and so is a number not given; an empty number has
    // Slovenija's first area code as the window gives it.
    EXPECT_EQ(Students(),
              QStringLiteral("Ana,Novak,1,1,1,234567,0,Janez,Novak,1,1,234567,0,Marija,Novak,1,1,234567,0,0 | "
                             "Žan,Čeh,1,1,4,234567,0,Peter,Čeh,2,13,2345678,1,Mara,Čeh Kos,1,1,,0,0 | "
                             "Eva,Lah,2,1,1,,0,,,1,1,,0,,,1,1,,0,0"));
}

TEST_P(ImportSchoolTest, SendAndCostColumnsOverTheDefaultsAndUpdateKeepsWhatTheFileDoesNotSay)
{
    // "da" and "x" both switch sending on and "ne" switches it off, while an empty cell leaves the
    // default. "Družina" is stored as 1 and "Šola" as 0. The last row has two unreadable choices,
    // which refuse it where a bad phone number would not.
    const CsvTable table = ReadCsv("Ime;Priimek;Razred;Telefon učenca;Pošiljam učencu;Pošiljam očetu;Stroške plača\n"
                                   "Ana;Novak;7.a;041 234 567;da;ne;Družina\n"
                                   "Jan;Kos;7.a;041 234 567;x;;Šola\n"
                                   "Bor;Kos;7.a;;morda;;kdo\n");
    const QList<ImportRow> rows = PreviewImport(db.Podatki(), table.rows, ProposeColumns(table.rows.first()), kUpdate);
    const ImportSummary summary = RunImport(db.Podatki(), rows);
    EXPECT_EQ(summary.Text(), QStringLiteral("Dodanih: 1, posodobljenih: 1, preskočenih: 0, zavrnjenih: 1."));
    // One entry for the row, carrying both reasons, so the user can mend it in one go. The added
    // and the updated row are not listed.
    EXPECT_EQ(
        summary.skippedAndRefused,
        QStringList{QStringLiteral(
            "vrstica 4: zavrnjen (»kdo« pri stroških ni Šola ali Družina; »morda« pri pošiljanju ni da ali ne)")});
    // The update keeps what the file has no column for: the parents, the mother's send flag.
    // A new pupil's parents have no number, so nothing is sent to them.
    EXPECT_EQ(Students().toStdString(),
              "Ana,Novak,1,1,4,234567,1,Janez,Novak,1,1,234567,0,Marija,Novak,1,1,234567,0,1 | "
              "Jan,Kos,1,1,4,234567,1,,,1,1,,0,,,1,1,,0,0");
}

TEST_P(ImportSchoolTest, UpdateTakesTheFilesNumberAsThePreviewSaysAndKeepsTheOthers)
{
    // Gives the father another number and switches both parents' sending on, so that kept values
    // can be told from defaults. Afterwards the father must still have 4, 345678 and 1, while the
    // mother, whose new number is unusable, must go from sending to an empty number and 0.
    db.Exec("UPDATE Student SET FathersAreaCode = 4, FathersPhoneNum = '345678', SendToFather = 1, SendToMother = 1");
    const CsvTable table = ReadCsv("Ime;Priimek;Razred;Telefon matere\nAna;Novak;7.a;041 12a 456\n");
    const QList<ImportRow> rows = PreviewImport(db.Podatki(), table.rows, ProposeColumns(table.rows.first()), kUpdate);
    // The row is still an update despite the bad number, and the two remarks share one pair of
    // brackets. The stored fields checked after RunImport are held to what this line promises.
    EXPECT_EQ(ImportRowLine(rows.first()),
              QStringLiteral("vrstica 2: posodobljen (v razredu 7.a že je; telefon matere: številka "
                             "»041 12a 456« ima znak »a«, ki ga v telefonski številki ne more biti, "
                             "uvožen bo prazen in brez pošiljanja)"));
    RunImport(db.Podatki(), rows);
    EXPECT_EQ(Students().toStdString(), "Ana,Novak,1,1,1,234567,0,Janez,Novak,1,4,345678,1,Marija,Novak,1,1,,0,0");
}

TEST_P(ImportSchoolTest, NobodyWithoutAUsableNumberIsSentToAndARowSaysSoWhereTheFileAskedForIt)
{
    // Three ways to have no usable number: Jan's father is to be sent to but has an empty cell,
    // Eva's mother has an empty cell and no request, and Bor's father has five digits after 041
    // where six are needed.
    const CsvTable table = ReadCsv("Ime;Priimek;Razred;Telefon očeta;Pošiljam očetu;Telefon matere\n"
                                   "Jan;Kos;7.a;;da;041 234 567\n"
                                   "Eva;Lah;7.a;041 234 567;;\n"
                                   "Bor;Kos;7.a;041 12 345;da;\n");
    const QList<ImportRow> rows = PreviewImport(db.Podatki(), table.rows, ProposeColumns(table.rows.first()), {});
    // The rows are indexed below, so a wrong count must end the test here.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(ImportRowLine(rows[0]), QStringLiteral("vrstica 2: dodan (telefon očeta: ni številke, uvožen bo brez "
                                                     "pošiljanja)"));
    EXPECT_EQ(ImportRowLine(rows[1]), QStringLiteral("vrstica 3: dodan"));
    EXPECT_EQ(ImportRowLine(rows[2]),
              QStringLiteral("vrstica 4: dodan (telefon očeta: številka »041 12 345« v omrežni skupini 041 ima 6 "
                             "števk, vpisanih je 5, uvožen bo prazen in brez pošiljanja)"));
    // The caveat marks a row that could not do what the file asked. Eva's row has none, although
    // her mother gets no messages, because nobody asked for that.
    EXPECT_EQ((QList<bool>{rows[0].caveat, rows[1].caveat, rows[2].caveat}), (QList<bool>{true, false, true}));
    // The mother left to the window's default, without a number: counted, not named.
    EXPECT_EQ((QList<int>{rows[0].sendOffWithoutNumber, rows[1].sendOffWithoutNumber, rows[2].sendOffWithoutNumber}),
              (QList<int>{0, 1, 1}));
    RunImport(db.Podatki(), rows);
    // Jan's mother and Eva's father have a usable number and an empty or missing send cell, so the
    // default switches their sending on.
    EXPECT_EQ(Students().toStdString(),
              "Ana,Novak,1,1,1,234567,0,Janez,Novak,1,1,234567,0,Marija,Novak,1,1,234567,0,0 | "
              "Jan,Kos,1,1,1,,0,,,1,1,,0,,,1,4,234567,1,0 | "
              "Eva,Lah,1,1,1,,0,,,1,4,234567,1,,,1,1,,0,0 | "
              "Bor,Kos,1,1,1,,0,,,1,1,,0,,,1,1,,0,0");
}

// The second row writes the class as "9C" and must find the class the first row caused to be made.
// The stored division is the lower-case c of the first row.
TEST_P(ImportSchoolTest, NewClassIsMadeOnceWithNoTeacher)
{
    RunImport(db.Podatki(), Preview("Jan;Kos;9.c;;;;;\nEva;Lah;9C;;;;;\n", kCreate));
    EXPECT_EQ(db.ScalarInteger("SELECT count(*) FROM Class WHERE Year = '9' AND Division = 'c' AND TeacherName = ''"),
              1);
    // Both pupils have to hang on that one class, not only exist.
    EXPECT_EQ(db.ScalarInteger("SELECT count(*) FROM Student WHERE ClassID = (SELECT ID FROM Class WHERE Year = '9')"),
              2);
}

TEST_P(ImportSchoolTest, RowFailingPartWayWritesNothingAndTheSummarySaysWhy)
{
    // Row 4 is refused by the database itself, after a preview that found nothing wrong with it.
    // Rows 2 and 3, an insert with a new class and an update, stand before it, so there is
    // something to undo.
    RefusedWrite noZala(db, "Student", "INSERT", "NEW.Name = 'Zala'", "Zale ne sprejmem");
    const QString before = Students();
    const ImportSummary summary = RunImport(
        db.Podatki(),
        Preview("Jan;Kos;9.c;;;;;\nAna;Novak;7.a;;;;;\nZala;Kos;7.a;;;;;\nEva;Lah;8.b;;;;;\n", {true, true}));
    EXPECT_FALSE(summary.Written());
    EXPECT_EQ(summary.Text(), QStringLiteral("Nič ni bilo uvoženo: zapis pri vrstici 4 ni uspel: "
                                             "Napaka v bazi podatkov: Zale ne sprejmem"));
    EXPECT_EQ(Students(), before);
    // The new class 9.c has to be undone along with the pupils; comparing the students alone would
    // not show a class left behind.
    EXPECT_EQ(db.ScalarInteger("SELECT count(*) FROM Class"), 2);
}

struct WorldCase {
    const char* name;
    // A function and not a finished object, because the world needs the path of a database that
    // exists only once the fixture is built.
    std::function<std::unique_ptr<FileWorld>(const TempDatabase&)> world;
    const char* summary;
};

// The worlds of a file; the server's are in the table of server failures.
class ImportWorlds : public ImportSchool, public ::testing::WithParamInterface<WorldCase> {
protected:
    // The backend is fixed to the file, so the worlds are the one parameter of this suite.
    ImportWorlds() : ImportSchool(Backend::File) {}
};

// The preview was read; then the file changed its state before "Uvozi".
TEST_P(ImportWorlds, WriteNothingAndTheSummarySaysWhy)
{
    const QList<ImportRow> rows = Preview("Jan;Kos;9.c;;;;;\nEva;Lah;8.b;;;;;\n", kCreate);
    // Read before the world takes hold, to have the state that must still be there afterwards.
    const QString before = Students();
    std::unique_ptr<FileWorld> world = GetParam().world(db);
    // The import gets a connection of its own, opened once the file is already blocked, while the
    // checks go through db.
    TPodatki blocked(db.Path(), 20);
    const ImportSummary summary = RunImport(blocked, rows);
    // The file is given back before the database is read again for the checks.
    world->Release();
    EXPECT_EQ(summary.Text().toStdString(), GetParam().summary);
    EXPECT_EQ(Students(), before);
    EXPECT_EQ(db.ScalarInteger("SELECT count(*) FROM Class"), 2);
}

// The messages show where the write stopped. BEGIN IMMEDIATE holds SQLite's write lock, so the
// import fails as a whole and no row is named. On a read-only file or folder it gets as far as row
// 2, the first to be written, and the message names that row.
INSTANTIATE_TEST_SUITE_P(
    Table, ImportWorlds,
    ::testing::Values(
        WorldCase{
            "LockedByAnotherProgram",
            [](const TempDatabase& db) { return std::make_unique<HeldByAnotherProgram>(db.Path(), "BEGIN IMMEDIATE"); },
            "Nič ni bilo uvoženo: zapis ni uspel: Napaka v bazi podatkov: baza je zaklenjena, ker jo uporablja drug "
            "program; poskusite znova"},
        WorldCase{"ReadOnlyFile",
                  [](const TempDatabase& db) { return std::make_unique<WithoutWriteAccess>(db.Path()); },
                  "Nič ni bilo uvoženo: zapis pri vrstici 2 ni uspel: Napaka v bazi podatkov: baza je samo za branje "
                  "(datoteke ali njene mape ni mogoče spreminjati), zato sprememba ni shranjena"},
        WorldCase{"ReadOnlyFolder",
                  [](const TempDatabase& db) { return std::make_unique<WithoutWriteAccess>(db.Folder()); },
                  "Nič ni bilo uvoženo: zapis pri vrstici 2 ni uspel: Napaka v bazi podatkov: baza je samo za branje "
                  "(datoteke ali njene mape ni mogoče spreminjati), zato sprememba ni shranjena"}),
    CaseName());

TEST_P(ImportSchoolTest, ExportWritesTheSameHeadingsAndNumbersTheImportReads)
{
    // A parent's surname left empty comes out as the pupil's, so "Peter" is exported as "Peter
    // Čeh" and a mother without any name as "Čeh". The mother's country and area code are set but
    // her number is empty, and her phone cell must then be empty too.
    InsertStudent(
        db, {"Žan", "Čeh", eighth, {2, 13, "2345678"}, true, "Peter", "", {1, 4, "345678"}, false, "", "", {5, 6, ""}});
    // Numbers are written with 00, the country code and the area code without its zero, a form the
    // import reads as "DoubleZero" above. Ana is in 7.a and must not appear.
    EXPECT_EQ(
        ExportStudentRows(db.Podatki(), eighth),
        (QList<QStringList>{
            {"Ime", "Priimek", "Razred", QStringLiteral("Telefon učenca"), QStringLiteral("Pošiljam učencu"),
             QStringLiteral("Ime in Priimek očeta"), QStringLiteral("Telefon očeta"), QStringLiteral("Pošiljam očetu"),
             "Ime in Priimek matere", "Telefon matere", "Pošiljam materi", QStringLiteral("Stroške plača")},
            {QStringLiteral("Žan"), QStringLiteral("Čeh"), "8.b", "00385 91 2345678", "da", QStringLiteral("Peter Čeh"),
             "00386 41 345678", "ne", QStringLiteral("Čeh"), "", "ne", QStringLiteral("Šola")}}));
}

// Has its own databases instead of the school fixture, since it needs two: one to export and one
// to fill.
class StudentRoundTrip : public ::testing::TestWithParam<Backend> {};

TEST_P(StudentRoundTrip, ExportedSchoolImportsIntoAnEmptyOneUnchanged)
{
    TempDatabase school(GetParam());
    const qint64 seventh = InsertClass(school, "7", "a", "Ana Kos");
    const qint64 eighth = InsertClass(school, "8", "b", "Bor Lah");
    // Žan's mother has a number but is not to be sent to. The import's default would switch that
    // on, so the "ne" in the exported column has to win.
    InsertStudent(school, {"Žan",
                           "Čeh",
                           seventh,
                           {1, 4, "234567"},
                           true,
                           "Peter",
                           "",
                           {2, 13, "3456789"},
                           true,
                           "Mara",
                           QStringLiteral("Čeh Kos"),
                           {3, 21, "456789"},
                           false});
    // The semicolon in the surname is also the file's separator and must not split the field. An
    // empty number is exported as an empty cell, which loses its area code; the 1, 1 stored here
    // is what the import fills in, so another area code would make the comparison fail.
    InsertStudent(school, {"Đurđa",
                           "Novak; ml.",
                           seventh,
                           {1, 1, ""},
                           false,
                           "Bor",
                           "",
                           {1, 1, ""},
                           false,
                           "Ana",
                           "",
                           {1, 2, "234567"},
                           true});
    // The quotes in the name have to survive the quoting of the CSV field.
    InsertStudent(school, {"Eva \"Evica\"",
                           "Lah",
                           eighth,
                           {1, 7, "987654"},
                           false,
                           "Jan",
                           "",
                           {1, 12, "200000"},
                           true,
                           "Iva",
                           "",
                           {1, 1, ""},
                           false});
    // Names a spreadsheet would run as formulas, guarded in the file and read back bare.
    InsertStudent(school, {"@SUM(1)",
                           "+cmd|' /C calc'!A0",
                           eighth,
                           {1, 1, ""},
                           false,
                           "=HYPERLINK(\"http://x\";\"klik\")",
                           "-Kos",
                           {1, 1, ""},
                           false,
                           "'=Mara",
                           "'Kos",
                           {1, 1, ""},
                           false});
    // Gives one pupil the other cost value, so that both "Družina" and "Šola" pass through the
    // file.
    school.Exec("UPDATE Student SET WhoseCost = 1 WHERE Name = 'Žan'");

    QTemporaryDir folder;
    const QString path = folder.filePath("ucenci.csv");
    // Without a class the whole school is exported, and the result is the number of pupils
    // written.
    EXPECT_EQ(ExportStudents(school.Podatki(), path, std::nullopt), 4);

    // The classes are made beforehand and in the same order. The default options would refuse
    // pupils of unknown classes, and the comparison below includes ClassID, which has to be equal
    // in both databases.
    TempDatabase empty(GetParam());
    InsertClass(empty, "7", "a", "Ana Kos");
    InsertClass(empty, "8", "b", "Bor Lah");
    const CsvTable table = ReadCsvFile(path);
    const ImportSummary summary = RunImport(
        empty.Podatki(), PreviewImport(empty.Podatki(), table.rows, ProposeColumns(table.rows.first()), {}));
    EXPECT_EQ(summary.Text(), QStringLiteral("Dodanih: 4, posodobljenih: 0, preskočenih: 0, zavrnjenih: 0."));

    // Sorted by name because the import may number the pupils in another order than the school
    // did. The separator is a control character that none of the names contain.
    const auto read = [](TempDatabase& db) { return RowsAsText(db, "Student", kStudentFields, "\x1f", "Surname, Name, ID"); };
    EXPECT_EQ(read(empty).toStdString(), read(school).toStdString());
    // Two empty results would also be equal, so this makes sure that something was compared.
    EXPECT_FALSE(read(empty).isEmpty());
}

// The TEST_P bodies of these two fixtures run only through these lines, once for each backend.
INSTANTIATE_TEST_SUITE_P(Backends, ImportSchoolTest, BothBackends(), BackendName());
INSTANTIATE_TEST_SUITE_P(Backends, StudentRoundTrip, BothBackends(), BackendName());

} // namespace
