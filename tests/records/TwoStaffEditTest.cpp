// Two staff members edit the same rows at once, each on their own connection: the
// second save or delete of a row the first one has changed or deleted writes
// nothing and says who changed it and when.
#include "SchoolRows.h"
#include "CaseName.h"
#include "TwoStaff.h"

#include "data/DatabaseError.h"
#include "data/Query.h"
#include "data/Transaction.h"
#include "records/ClassRecords.h"
#include "records/ImportRun.h"
#include "records/Promotion.h"
#include "records/SchoolRecord.h"
#include "records/StudentRows.h"
#include "records/TemplateRecords.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The two clocks differ by minutes because the messages show no seconds: 10:15:30 is stored in
// full but reported as 10:15.
const QDateTime kAnaSaves(QDate(2027, 1, 2), QTime(10, 15, 30));
const QDateTime kBojanSaves(QDate(2027, 1, 2), QTime(10, 17, 5));

// One kind of row: how a fresh one is made, how a window saves a text into it and
// deletes it, and which column holds that text.
struct RowKind {
    const char* table;
    const char* textColumn;
    // Returns the ID of a row at version 1, the version the test hands to both writers.
    std::function<qint32(TempDatabase&)> make;
    std::function<void(TPodatki&, ShownRow, const QString&)> save;
    // Null for a kind that is not deleted; calling it would throw std::bad_function_call.
    std::function<void(TPodatki&, ShownRow)> remove;
};

// Serves both kClass, as its make, and kPupil, which needs a class to put the pupil in.
qint32 MakeClass(TempDatabase& db)
{
    return qint32(InsertClass(db, "7", "a", "Ana Kos"));
}

const RowKind kPupil{"Student", "Surname",
                     [](TempDatabase& db) {
                         return qint32(InsertStudent(db, {"Eva", "Novak", MakeClass(db)}));
                     },
                     [](TPodatki& staff, ShownRow shown, const QString& text) {
                         // As typed in the window, whatever is stored by now.
                         Query lastClass(staff);
                         // The save is given only the pupil's ShownRow, so it finds the class
                         // through the highest ID, which is the one make has just inserted.
                         lastClass.SetSql("SELECT MAX(ID) AS ID FROM Class");
                         lastClass.Open();
                         // Built from nothing rather than loaded, so that the save does not pick
                         // up what the first writer stored; the version in shown is then the only
                         // link to the row's earlier state.
                         StudentRecord record;
                         record.name = "Eva";
                         record.surname = text;
                         record.classId = lastClass.ReadInteger("ID");
                         SaveStudent(staff, record, shown);
                     },
                     [](TPodatki& staff, ShownRow shown) { DeleteStudent(staff, shown); }};

const RowKind kClass{"Class", "TeacherName", MakeClass,
                     [](TPodatki& staff, ShownRow shown, const QString& text) {
                         // Year and division repeat what MakeClass stored; the teacher's name
                         // alone differs between the two writers.
                         SaveClass(staff, {"7", "a", text, ""}, shown);
                     },
                     [](TPodatki& staff, ShownRow shown) { DeleteClass(staff, shown, [] { return true; }); }};

const RowKind kTemplate{
    "Sporocila", "MemoText",
    [](TempDatabase& db) {
        // The insert names no RowVersion, so the row starts with the value the table itself gives.
        db.Exec("INSERT INTO Sporocila (ShortDesc, MemoText) VALUES ('Izlet', 'Jutri izlet.')");
        return qint32(db.ScalarInteger("SELECT MAX(ID) FROM Sporocila"));
    },
    [](TPodatki& staff, ShownRow shown, const QString& text) { SaveTemplate(staff, "Izlet", text, shown); },
    [](TPodatki& staff, ShownRow shown) { DeleteTemplate(staff, shown); }};

// The school is a single row that the reference rows already hold, so make returns its ID without
// inserting. SaveSchool takes only the version, and there is no delete, so conflict cases of this
// kind may use Act::Save alone.
const RowKind kSchool{"School", "City", [](TempDatabase&) { return 1; },
                      [](TPodatki& staff, ShownRow shown, const QString& text) {
                          SaveSchool(staff, {"OŠ Bežigrad", "Črtomirova", "12", "1000", text}, shown.version);
                      },
                      nullptr};

enum class Act { Save, Delete };

// Two writes of one row in a fixed order. Both start from the same shown version, so the first is
// expected to succeed and the second to fail with the message.
struct ConflictCase {
    const char* name;
    const RowKind* kind;
    // True when Ana writes first and Bojan second, false the other way round.
    bool anaFirst;
    Act first;
    Act second;
    // What the row holds afterwards (text|version|by|at), empty when it is gone.
    const char* stored;
    const char* message;
};

using CaseTable::PrintTo;

const char* const kByAna =
    "Podatke je medtem spremenil ana (02.01.2027 10:15). Prikazani so novi podatki; vaših sprememb nisem shranil.";
const char* const kByBojan =
    "Podatke je medtem spremenil bojan (02.01.2027 10:17). Prikazani so novi podatki; vaših sprememb nisem shranil.";

// Traced for PupilAnaThenBojan: Ana saves over version 1, which stores her user name as the
// surname and raises the version to 2; Bojan still brings version 1, so his save is refused and
// the row stays "ana|2|ana|2027-01-02T10:15:30". After a first delete there is no row left to name
// a user, so the message says only that another program deleted it. Running the pairs in both
// orders shows that the name comes from the row and not from whoever is told.
const ConflictCase kConflicts[] = {
    {"PupilAnaThenBojan", &kPupil, true, Act::Save, Act::Save, "ana|2|ana|2027-01-02T10:15:30", kByAna},
    {"PupilBojanThenAna", &kPupil, false, Act::Save, Act::Save, "bojan|2|bojan|2027-01-02T10:17:05", kByBojan},
    {"PupilDeletedThenSaved", &kPupil, true, Act::Delete, Act::Save, "",
     "Učenca je medtem izbrisal drug program; seznam je osvežen."},
    {"PupilSavedThenDeleted", &kPupil, false, Act::Save, Act::Delete, "bojan|2|bojan|2027-01-02T10:17:05", kByBojan},
    {"PupilDeletedTwice", &kPupil, true, Act::Delete, Act::Delete, "",
     "Učenca je medtem izbrisal drug program; seznam je osvežen."},
    {"ClassAnaThenBojan", &kClass, true, Act::Save, Act::Save, "ana|2|ana|2027-01-02T10:15:30", kByAna},
    {"ClassBojanThenAna", &kClass, false, Act::Save, Act::Save, "bojan|2|bojan|2027-01-02T10:17:05", kByBojan},
    {"ClassDeletedThenSaved", &kClass, false, Act::Delete, Act::Save, "",
     "Razred je medtem izbrisal drug program; seznam je osvežen."},
    {"ClassSavedThenDeleted", &kClass, true, Act::Save, Act::Delete, "ana|2|ana|2027-01-02T10:15:30", kByAna},
    {"TemplateAnaThenBojan", &kTemplate, true, Act::Save, Act::Save, "ana|2|ana|2027-01-02T10:15:30", kByAna},
    {"TemplateBojanThenAna", &kTemplate, false, Act::Save, Act::Save, "bojan|2|bojan|2027-01-02T10:17:05", kByBojan},
    {"TemplateDeletedThenSaved", &kTemplate, true, Act::Delete, Act::Save, "",
     "Predlogo je medtem izbrisal drug program; seznam je osvežen."},
    {"TemplateSavedThenDeleted", &kTemplate, false, Act::Save, Act::Delete, "bojan|2|bojan|2027-01-02T10:17:05",
     kByBojan},
    {"SchoolAnaThenBojan", &kSchool, true, Act::Save, Act::Save, "ana|2|ana|2027-01-02T10:15:30", kByAna},
    {"SchoolBojanThenAna", &kSchool, false, Act::Save, Act::Save, "bojan|2|bojan|2027-01-02T10:17:05", kByBojan},
};

class TwoStaffEditTest : public ::testing::TestWithParam<std::tuple<Backend, ConflictCase>> {
protected:
    // Both clocks are set before a test writes anything, because the expected messages and
    // ChangedAt values hold these exact times.
    TwoStaffEditTest() : staff(std::get<0>(GetParam()), TempDatabase::Content::ReferenceRows)
    {
        staff.Ana().SetNow(kAnaSaves);
        staff.Bojan().SetNow(kBojanSaves);
    }

    // Inside the class this function's name hides the enum's, so the parameter type is written
    // ::Act. The writer's own user name is the saved text, which lets the stored text show whose
    // write won.
    static void Act(const RowKind& kind, ::Act act, TPodatki& who, ShownRow shown)
    {
        if (act == Act::Save) kind.save(who, shown, who.UserName());
        else kind.remove(who, shown);
    }

    QString Stored(const RowKind& kind, qint32 id)
    {
        Query query(staff.Ana());
        // Table and column names cannot be bound as parameters, so they are put into the text from
        // RowKind's constants; the ID is bound.
        query.SetSql(QStringLiteral("SELECT %1 AS Text, RowVersion, ChangedBy, ChangedAt FROM %2 WHERE ID = :ID")
                         .arg(QLatin1StringView(kind.textColumn), QLatin1StringView(kind.table)));
        query.BindInteger("ID", id);
        query.Open();
        // A deleted row gives an empty string, as the deleted cases in the table expect.
        if (query.AtEnd()) return {};
        return QStringList{query.ReadText("Text"), query.ReadText("RowVersion"), query.ReadText("ChangedBy"),
                           query.ReadText("ChangedAt")}
            .join(u'|');
    }

    TwoStaff staff;
};

TEST_P(TwoStaffEditTest, TheSecondWriteOfARowChangedMeanwhileWritesNothingAndSaysWho)
{
    const ConflictCase& c = std::get<1>(GetParam());
    const qint32 id = c.kind->make(staff.Database());
    // Both windows show the row as it is now.
    const ShownRow shown{id, 1};
    // References, so the same connection that is picked here also supplies the user name and clock
    // of its write.
    TPodatki& first = c.anaFirst ? staff.Ana() : staff.Bojan();
    TPodatki& second = c.anaFirst ? staff.Bojan() : staff.Ana();
    // Outside the try block: an error in the first write is not the expected one and has to fail
    // the test.
    Act(*c.kind, c.first, first, shown);
    try {
        Act(*c.kind, c.second, second, shown);
        // FAIL returns from the test, so the check of the stored row is reached only after a
        // refusal.
        FAIL() << "the second write went through";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.Message(), QString::fromUtf8(c.message));
    }
    // Read after the second attempt, so a write that both reported a conflict and changed the row
    // would be caught here.
    EXPECT_EQ(Stored(*c.kind, id), QString::fromUtf8(c.stored));
}

INSTANTIATE_TEST_SUITE_P(Conflicts, TwoStaffEditTest,
                         ::testing::Combine(::testing::Values(Backend::File, Backend::Server),
                                            ::testing::ValuesIn(kConflicts)),
                         [](const auto& row) {
                             // Joins backend and case without a separator, for example
                             // FilePupilAnaThenBojan.
                             return std::string(std::get<0>(row.param) == Backend::File ? "File" : "Server")
                                    + std::get<1>(row.param).name;
                         });

class TwoStaffImportTest : public ::testing::TestWithParam<Backend> {};

TEST_P(TwoStaffImportTest, AnImportOverAPupilShownInAWindowMakesItsSaveWriteNothing)
{
    TwoStaff staff(GetParam(), TempDatabase::Content::ReferenceRows);
    staff.Bojan().SetNow(kBojanSaves);
    const qint64 classId = InsertClass(staff.Database(), "7", "a", "Ana Kos");
    const qint32 pupil = qint32(InsertStudent(staff.Database(), {"Eva", "Novak", classId}));
    // Taken before the import, so it keeps version 1 and the old phone number, as an open window
    // would.
    const LoadedStudent shown = LoadStudent(staff.Ana(), pupil);
    ImportRow row;
    row.rowNumber = 2;
    row.action = ImportAction::Update;
    row.studentId = pupil;
    // The import row starts as a copy of the stored pupil and differs only in the father's number,
    // so that number is what a later overwrite would lose.
    row.record = shown.record;
    row.record.fatherPhone.number = "345678";
    EXPECT_EQ(RunImport(staff.Bojan(), {row}).Text(), "Dodanih: 0, posodobljenih: 1, preskočenih: 0, zavrnjenih: 0.");
    // Based on the record from before the import. Without the version check this save would put
    // the old father's number back over 345678, though only the surname was typed.
    StudentRecord typed = shown.record;
    typed.surname = "Novak Kos";
    try {
        SaveStudent(staff.Ana(), typed, ShownRow{pupil, shown.rowVersion});
        FAIL() << "the import's number was overwritten";
    } catch (const DatabaseError& error) {
        // The import ran on Bojan's connection, so the pupil's row names him like any save from a
        // window.
        EXPECT_EQ(error.Message().toStdString(), kByBojan);
    }
    // No WHERE is needed, as the test made the only pupil. Version 2 shows that the import raised
    // it once and the refused save did not.
    EXPECT_EQ(staff.Database().ScalarInteger("SELECT RowVersion FROM Student"), 2);
    EXPECT_EQ(staff.Database().ScalarInteger("SELECT FathersPhoneNum FROM Student"), 345678);
}

INSTANTIATE_TEST_SUITE_P(Backends, TwoStaffImportTest, ::testing::Values(Backend::File, Backend::Server),
                         BackendName());

class TwoStaffPromotionTest : public ::testing::TestWithParam<Backend> {
protected:
    TwoStaffPromotionTest() : staff(GetParam(), TempDatabase::Content::ReferenceRows)
    {
        staff.Ana().SetNow(kAnaSaves);
        staff.Bojan().SetNow(kBojanSaves);
    }

    // The query has to name its result column Row. Several rows are joined by a blank in the order
    // the query gives them, so a query without ORDER BY is used where one row is expected.
    QString Row(const QString& sql)
    {
        Query query(staff.Ana());
        query.SetSql(sql);
        query.Open();
        QStringList rows;
        for (; !query.AtEnd(); query.Next()) rows << query.ReadText("Row");
        return rows.join(u' ');
    }

    TwoStaff staff;
};

TEST_P(TwoStaffPromotionTest, AnEditBegunBeforeThePromotionCannotUndoIt)
{
    // Year 4 is the highest here, so the promotion moves 3a to 4a and removes the old 4a with its
    // pupil Tim.
    const qint64 third = InsertClass(staff.Database(), "3", "a", "Ana Kos");
    const qint64 top = InsertClass(staff.Database(), "4", "a", "Ivo Ban");
    const qint64 pupil = InsertStudent(staff.Database(), {"Eva", "Novak", third});
    const qint64 leaver = InsertStudent(staff.Database(), {"Tim", "Vidic", top});
    // Bojan has the class and both pupils open in his windows.
    const ClassDetails shownClass = LoadClass(staff.Bojan(), qint32(third));
    const LoadedStudent shownPupil = LoadStudent(staff.Bojan(), qint32(pupil));
    const LoadedStudent shownLeaver = LoadStudent(staff.Bojan(), qint32(leaver));

    // The 0 says that no promotion had been recorded when the user was asked. Bojan's three
    // records above were loaded before this call, which is the point of the test.
    ASSERT_FALSE(PromoteClasses(staff.Ana(), kAnaSaves, 0).isEmpty());

    // His save of the class would move it back to year 3.
    try {
        // Carries year 3 and version 1, while the promotion has made the class 4a at version 2, so
        // the save is refused instead of undoing the move.
        SaveClass(staff.Bojan(), {"3", "a", "Ana Kos Vidmar", ""}, ShownRow{shownClass.classId, shownClass.rowVersion});
        FAIL() << "the class went back";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.Message().toStdString(), kByAna);
    }
    // A pupil of a class that moved keeps that class; one of the top year is gone.
    StudentRecord changed = shownPupil.record;
    changed.surname = "Novak Kos";
    // Goes through because the promotion changed the class's row and not the pupil's: the pupil's
    // version is still the one shown, and its class ID now leads to 4a.
    SaveStudent(staff.Bojan(), changed, ShownRow{shownPupil.studentId, shownPupil.rowVersion});
    try {
        SaveStudent(staff.Bojan(), shownLeaver.record, ShownRow{shownLeaver.studentId, shownLeaver.rowVersion});
        FAIL() << "a deleted pupil was saved";
    } catch (const DatabaseError& error) {
        // The pupil's class went first, with the pupil.
        EXPECT_EQ(error.Message().toStdString(), "Razred je medtem izbrisal drug program; seznam je osvežen.");
    }
    // A single row proves both halves of the promotion: 3a became 4a with its version raised from
    // 1 to 2, and the former 4a is gone. Ana is the last to have changed it, since Bojan's save
    // wrote nothing.
    EXPECT_EQ(Row("SELECT Year || Division || '|' || TeacherName || '|' || RowVersion || '|' || ChangedBy || '|' || "
                  "ChangedAt AS Row FROM Class"),
              "4a|Ana Kos|2|ana|2027-01-02T10:15:30");
    // The join leaves out a pupil without a class, but here it shows that Eva follows her class to
    // 4a while carrying Bojan's name as the last to save her.
    EXPECT_EQ(Row("SELECT Surname || '|' || Class.Year || Class.Division || '|' || Student.ChangedBy AS Row FROM "
                  "Student JOIN Class ON Student.ClassID = Class.ID"),
              "Novak Kos|4a|bojan");
    EXPECT_EQ(Row("SELECT DoneAt || '|' || DoneBy AS Row FROM Promotion"), "2027-01-02T10:15:30|ana");
}

TEST_P(TwoStaffPromotionTest, WhileThePromotionHoldsTheTablesOthersReadAndWriteTheLogButTheirSavesFail)
{
    const qint64 pupil = InsertStudent(staff.Database(), {"Eva", "Novak", InsertClass(staff.Database(), "3", "a", "")});
    const LoadedStudent shown = LoadStudent(staff.Bojan(), qint32(pupil));
    {
        // What the promotion holds while it runs.
        Transaction promotion(staff.Ana(), {"Class", "Student", "ListBoxFeed"});
        // Reading goes on while the tables are held, on both backends.
        EXPECT_EQ(LoadStudent(staff.Bojan(), qint32(pupil)).record.surname, "Novak");
        // On the server only the named tables are held, so the insert into SentSMS has to succeed.
        // With a file the whole file is held and the same insert would fail, so it is not tried.
        if (GetParam() == Backend::Server) {
            // A sending run goes on: the log is not held (a file holds the whole file).
            Query log(staff.Bojan());
            log.SetSql("INSERT INTO SentSMS (RecepientNumber, SMSText, State) VALUES ('+38640123456', 'x', 0)");
            log.Execute();
        }
        StudentRecord changed = shown.record;
        changed.surname = "Kos";
        try {
            // The version still matches, so the save can only fail because the table is held.
            SaveStudent(staff.Bojan(), changed, ShownRow{shown.studentId, shown.rowVersion});
            FAIL() << "a save went through a held table";
        } catch (const DatabaseError& error) {
            // Tells a lock, after which the same save can be tried again, from a version conflict,
            // which needs the new values first.
            EXPECT_TRUE(error.IsLocked()) << error.Message().toStdString();
            EXPECT_EQ(error.Message(), "Napaka v bazi podatkov: baza je zaklenjena, ker jo uporablja drug program; "
                                       "poskusite znova");
        }
    }
    EXPECT_EQ(Row("SELECT Surname || '|' || RowVersion AS Row FROM Student"), "Novak|1");
    // One log row on the server, inserted while the promotion held its tables, and none with a
    // file, where the insert was left out.
    EXPECT_EQ(staff.Database().ScalarInteger("SELECT COUNT(*) FROM SentSMS"), GetParam() == Backend::Server ? 1 : 0);
}

TEST_P(TwoStaffPromotionTest, APromotionWaitingOnAnothersSaveGivesUpAndChangesNothing)
{
    const qint64 third = InsertClass(staff.Database(), "3", "a", "Ana Kos");
    InsertClass(staff.Database(), "4", "a", "Ivo Ban");
    const qint64 pupil = InsertStudent(staff.Database(), {"Eva", "Novak", third});
    const QDir copies(staff.Ana().LocalFilesFolder());
    // Promotion leaves a copy of the database in this folder. Counting before and after shows
    // whether a failed one left its copy behind, without assuming that the folder starts empty.
    const qsizetype copiesBefore = copies.entryList({"vt-*.mdb"}).size();
    {
        // Bojan's save is under way and not yet committed.
        Transaction save(staff.Bojan());
        Query query(staff.Bojan());
        query.SetSql("UPDATE Student SET Surname = 'Kos' WHERE ID = :ID");
        query.BindInteger("ID", pupil);
        // Executed but not committed, so Bojan's change to Student stays open while Ana tries to
        // promote.
        query.Execute();
        try {
            PromoteClasses(staff.Ana(), kAnaSaves, 0);
            FAIL() << "promoted past an open save";
        } catch (const DatabaseError& error) {
            EXPECT_TRUE(error.IsLocked()) << error.Message().toStdString();
        }
        // Committed only after Ana's attempt has failed, which also shows that the failed
        // promotion did not disturb his save.
        save.Commit();
    }
    // A promotion that had got through in part would show here as a moved or missing class; "3a
    // 4a" is the state before it.
    EXPECT_EQ(Row("SELECT Year || Division AS Row FROM Class ORDER BY Year"), "3a 4a");
    EXPECT_EQ(Row("SELECT Surname AS Row FROM Student"), "Kos");
    EXPECT_EQ(staff.Database().ScalarInteger("SELECT COUNT(*) FROM Promotion"), 0);
    EXPECT_EQ(copies.entryList({"vt-*.mdb"}).size(), copiesBefore);
}

TEST_P(TwoStaffPromotionTest, ASecondPromotionByAnotherSinceTheQuestionIsRefused)
{
    InsertClass(staff.Database(), "3", "a", "Ana Kos");
    InsertClass(staff.Database(), "4", "a", "Ivo Ban");
    const QDir copies(staff.Bojan().LocalFilesFolder());
    // Both saw no promotion yet; Ana's goes first.
    PromoteClasses(staff.Ana(), kAnaSaves, 0);
    // Counted after Ana's promotion, so that a copy made by hers is not taken for one left by
    // Bojan's.
    const qsizetype copiesBefore = copies.entryList({"vt-*.mdb"}).size();
    try {
        // Still says 0, that no promotion was seen, although Ana's is recorded by now. This
        // mismatch is what gets refused, inside the operation and not only in the window's
        // question.
        PromoteClasses(staff.Bojan(), kBojanSaves, 0);
        FAIL() << "promoted twice";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.Message(),
                  "Letno prestavljanje je medtem izvedel ana (02.01.2027 10:15), zato ga nisem izvedel še enkrat.");
    }
    // Ana's run removed 4a and moved 3a to year 4. A second run would have taken that class for
    // the top year and removed it too, leaving no row.
    EXPECT_EQ(Row("SELECT Year AS Row FROM Class"), "4");
    EXPECT_EQ(Row("SELECT DoneBy AS Row FROM Promotion"), "ana");
    // The copy of the refused one is not left behind.
    EXPECT_EQ(copies.entryList({"vt-*.mdb"}).size(), copiesBefore);
}

INSTANTIATE_TEST_SUITE_P(Backends, TwoStaffPromotionTest, ::testing::Values(Backend::File, Backend::Server),
                         BackendName());

// One earlier promotion and one moment of asking; asks tells whether the user has to confirm a
// repeat.
struct RepeatCase {
    const char* name;
    QDateTime last;
    QDateTime now;
    bool asks;
};

class PromotionRepeat : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(PromotionRepeat, IsAskedAboutInTheSameSchoolYearOrWithinSixtyDays)
{
    // The braces build the record of the last promotion: its ID, when it was done and by whom.
    EXPECT_EQ(RepeatsLastPromotion({1, GetParam().last, "ana"}, GetParam().now), GetParam().asks);
}

// The school year turns on 1 September, and either condition is enough to ask. From 3 July to 1
// September is 28 + 31 + 1 = 60 days, so it asks although the school year is new; from 2 July it
// is 61 and it does not. From 1 July to 31 August is also 61 days, but within one school year, so
// it asks. A last promotion dated after now asks as well, as a wrong clock must not silence the
// question.
INSTANTIATE_TEST_SUITE_P(
    Dates, PromotionRepeat,
    ::testing::Values(RepeatCase{"AMinuteLater", {{2026, 6, 25}, {10, 0}}, {{2026, 6, 25}, {10, 1}}, true},
                      RepeatCase{"SameSchoolYearEnds", {{2025, 9, 1}, {8, 0}}, {{2026, 8, 31}, {18, 0}}, true},
                      RepeatCase{"SameSchoolYearSixtyOneDaysOn", {{2026, 7, 1}, {9, 0}}, {{2026, 8, 31}, {9, 0}}, true},
                      RepeatCase{"NextSchoolYearSixtyDaysOn", {{2026, 7, 3}, {9, 0}}, {{2026, 9, 1}, {9, 0}}, true},
                      RepeatCase{"NextSchoolYearSixtyOneDaysOn", {{2026, 7, 2}, {9, 0}}, {{2026, 9, 1}, {9, 0}}, false},
                      RepeatCase{
                          "AcrossSeptemberFirstWithinSixtyDays", {{2026, 8, 20}, {9, 0}}, {{2026, 9, 5}, {9, 0}}, true},
                      RepeatCase{"AYearLater", {{2025, 6, 24}, {9, 0}}, {{2026, 6, 24}, {9, 0}}, false},
                      RepeatCase{"RecordedAheadOfNow", {{2027, 6, 24}, {9, 0}}, {{2026, 6, 24}, {9, 0}}, true}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
