/*
 * Promotes a school's classes in a temporary database and checks three things: the preview, the
 * rows afterwards, and the safety copy. One table of schools drives the plain cases, where the
 * classes are inserted, previewed, promoted and then looked up again by their IDs. The cases that
 * need steps of their own, such as a second promotion, a refused write or a folder that is gone,
 * stand as separate tests. Where a promotion must fail, a snapshot of the rows taken before the
 * call is compared with one taken after it. The tests are instantiated for the file and the server
 * backend, and a few skip the server.
 */
#include "SchoolRows.h"
#include "RefusedWrite.h"
#include "TempDatabase.h"
#include "WithoutWriteAccess.h"

#include "data/DatabaseError.h"
#include "data/Query.h"
#include "records/Promotion.h"
#include "CaseName.h"

#include <QDir>
#include <QStandardPaths>
#include <QFile>
#include <QFileInfo>
#include <cctype>
#include <gtest/gtest.h>
#include <map>

namespace {

// Held constant because the copy's file name is built from it: 30 June 2026, 14:05:09 gives
// vt-20260630-140509.mdb, which tests below compare literally.
const QDateTime kNow(QDate(2026, 6, 30), QTime(14, 5, 9));

// The year is text, not a number, so that a case can hold years such as "osmi" or " 3".
struct SchoolClass {
    const char* year;
    const char* division;
    int students;
};

// The order of classes is the order of insertion, and yearsAfter must have one entry for each
// class, since the test indexes it by the class's position.
struct PromotionCase {
    const char* name;
    std::vector<SchoolClass> classes;
    // In the order the preview reports, not the order of insertion: the case "years 1, 2 and 4"
    // inserts 4.a first and expects it last. Classes that cannot be moved come after the others.
    QStringList preview;
    // The year of each class afterwards, in the order above; "" for a deleted class.
    QStringList yearsAfter;
};

using CaseTable::PrintTo;

class PromotionFixture : public ::testing::Test {
protected:
    // The backend is handed in by the derived classes, because this base has no test parameter of
    // its own.
    explicit PromotionFixture(Backend backend) : db(backend) {}
    // Returns the class IDs in the order given, so ids[k] belongs to classes[k] and to
    // yearsAfter[k]. Students get one ListBoxFeed row apiece, which lets a test see whether the
    // recipient list outlives a deleted student.
    std::vector<qint64> MakeSchool(const std::vector<SchoolClass>& classes)
    {
        std::vector<qint64> ids;
        for (const SchoolClass& schoolClass : classes) {
            ids.push_back(InsertClass(db, schoolClass.year, schoolClass.division, "Ana Kos"));
            for (int k = 0; k < schoolClass.students; ++k) {
                const qint64 student = InsertStudent(db, {QStringLiteral("Učenec%1").arg(k), "Novak", ids.back()});
                db.Exec(
                    QStringLiteral("INSERT INTO ListBoxFeed (StudentID, ListBoxPosition) VALUES (%1, 0)").arg(student));
            }
        }
        // A single log row for the whole school, whatever its size; the case test expects a count
        // of exactly 1 afterwards.
        db.Exec("INSERT INTO SentSMS (RecepientNumber, SMSText, State) VALUES ('+38630234567', 'x', 0)");
        return ids;
    }
    // A class that no longer exists gives a null string, which Qt compares as equal to the "" that
    // the table uses for a deleted class.
    QString YearOf(qint64 classId)
    {
        Query query(db.Podatki());
        query.SetSql("SELECT Year FROM Class WHERE ID = :ID");
        query.BindInteger("ID", classId);
        query.Open();
        return query.AtEnd() ? QString() : query.ReadText("Year");
    }
    // Every row that a promotion may touch, to see that a failed one touched none.
    static QString Snapshot(TPodatki& podatki)
    {
        // Takes the database as an argument so that the same query can run on a safety copy and be
        // compared with the original.
        Query query(podatki);
        // The letter in front keeps rows of different tables apart: class 1 in year 1, division a,
        // reads "C1:1a", and student 4 in class 2 reads "S4:2". Sorting on the text makes two
        // snapshots comparable however the tables return their rows.
        query.SetSql("SELECT 'C' || ID || ':' || Year || Division AS Row FROM Class UNION ALL "
                     "SELECT 'S' || ID || ':' || ClassID FROM Student UNION ALL "
                     "SELECT 'F' || StudentID FROM ListBoxFeed UNION ALL SELECT 'M' || ID FROM SentSMS ORDER BY 1");
        query.Open();
        QStringList rows;
        for (; !query.AtEnd(); query.Next()) rows << query.ReadText("Row");
        return rows.join(u' ');
    }
    // The table name is pasted into the text because SQL parameters can stand for values but not
    // for table names.
    qint64 Count(const char* table) { return db.ScalarInteger(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)); }

    // GoogleTest builds a new fixture object for each test, so no rows carry over from one test to
    // the next.
    TempDatabase db;
};

class PromotionTest : public PromotionFixture, public ::testing::WithParamInterface<Backend> {
protected:
    PromotionTest() : PromotionFixture(GetParam()) {}
};

// The parameter is a pair: the backend goes to the base constructor, the school is read through
// Case().
class PromotionCaseTest : public PromotionFixture,
                          public ::testing::WithParamInterface<std::tuple<Backend, PromotionCase>> {
protected:
    PromotionCaseTest() : PromotionFixture(std::get<0>(GetParam())) {}
    const PromotionCase& Case() const { return std::get<1>(GetParam()); }
};

// The preview has to be read before the promotion, since it describes the classes as they still
// are. Its two counts are then held against what really disappeared: in "years 1 to 9" that is 2
// classes and 11 students.
TEST_P(PromotionCaseTest, PreviewsAndMovesEveryClassToTheNextYearPresent)
{
    const std::vector<qint64> ids = MakeSchool(Case().classes);
    const PromotionPreview preview = PreviewPromotion(db.Podatki());
    EXPECT_EQ(preview.lines, Case().preview);

    const qint64 studentsBefore = Count("Student");
    const qint64 feedBefore = Count("ListBoxFeed");
    PromoteClasses(db.Podatki(), kNow, 0);

    for (size_t k = 0; k < ids.size(); ++k) EXPECT_EQ(YearOf(ids[k]), Case().yearsAfter[int(k)]) << "class " << k;
    // Counts the empty entries, which are the classes expected to be deleted.
    EXPECT_EQ(preview.classCount, Case().yearsAfter.count(QString()));
    EXPECT_EQ(preview.studentCount, studentsBefore - Count("Student"));
    // Nothing else is written: the recipient list and the log keep their rows.
    EXPECT_EQ(Count("ListBoxFeed"), feedBefore);
    EXPECT_EQ(Count("SentSMS"), 1);
}

// Year n gets n - 1 students in division a, so 1.a is empty and 9.a has 8. With the 3 of 9.b the
// school has 39 students, 11 of them in the two top classes.
std::vector<SchoolClass> YearsOneToNine()
{
    std::vector<SchoolClass> classes;
    // SchoolClass stores just the pointer; string literals live as long as the program, so the
    // returned vector stays valid.
    static const char* years[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    for (int year = 0; year < 9; ++year) classes.push_back({years[year], "a", year});
    classes.push_back({"9", "b", 3});
    return classes;
}

// The loop ends at year 8, which moves to 9; the two classes of year 9 have no next year and are
// announced as deleted.
QStringList NineYearsPreview()
{
    QStringList lines;
    for (int year = 1; year < 9; ++year)
        lines << QStringLiteral("Razred %1.a bo prestavljen v %2.a").arg(year).arg(year + 1);
    return lines << "Razred 9.a bo izbrisan iz baze!"
                 << "Razred 9.b bo izbrisan iz baze!";
}

// Six schools on two backends make twelve tests. A class moves to the next higher year that the
// school has, not simply one up: with years 1, 2 and 4, class 2.a becomes 4.a. The highest year
// from 1 to 9 is deleted, even when it is the sole one.
INSTANTIATE_TEST_SUITE_P(
    Schools, PromotionCaseTest,
    ::testing::Combine(::testing::Values(Backend::File, Backend::Server), ::testing::Values(PromotionCase{"years 1 to 9",
                                    YearsOneToNine(),
                                    NineYearsPreview(),
                                    {"2", "3", "4", "5", "6", "7", "8", "9", "", ""}},
                      PromotionCase{"years 1, 2 and 4",
                                    {{"4", "a", 2}, {"1", "b", 1}, {"2", "a", 0}, {"1", "a", 3}},
                                    {"Razred 1.a bo prestavljen v 2.a", "Razred 1.b bo prestavljen v 2.b",
                                     "Razred 2.a bo prestavljen v 4.a", "Razred 4.a bo izbrisan iz baze!"},
                                    {"", "2", "4", "2"}},
                      // A top-year class without students still counts as a deleted class.
                      PromotionCase{"one year",
                                    {{"3", "b", 4}, {"3", "a", 0}},
                                    {"Razred 3.a bo izbrisan iz baze!", "Razred 3.b bo izbrisan iz baze!"},
                                    {"", ""}},
                      // A year that is no year of schooling is neither moved nor taken for the top.
                      PromotionCase{"odd years",
                                    {{"2", "č", 1}, {"2", "Đ'; --", 1}, {"10", "a", 1}},
                                    {"Razred 2.č bo izbrisan iz baze!", "Razred 2.Đ'; -- bo izbrisan iz baze!",
                                     "Razred 10.a ne bo prestavljen: letnik ni od 1 do 9"},
                                    {"", "", "10"}},
                      PromotionCase{"a year in words",
                                    {{"8", "b", 1}, {"osmi", "b", 2}, {"9", "a", 1}},
                                    {"Razred 8.b bo prestavljen v 9.b", "Razred 9.a bo izbrisan iz baze!",
                                     "Razred osmi.b ne bo prestavljen: letnik ni od 1 do 9"},
                                    {"9", "osmi", ""}},
                      PromotionCase{"no year of schooling",
                                    {{"osmi", "a", 1}, {"0", "b", 0}, {" 3", "c", 1}},
                                    {"Razred  3.c ne bo prestavljen: letnik ni od 1 do 9",
                                     "Razred 0.b ne bo prestavljen: letnik ni od 1 do 9",
                                     "Razred osmi.a ne bo prestavljen: letnik ni od 1 do 9"},
                                    {"osmi", "0", " 3"}})),
    [](const ::testing::TestParamInfo<std::tuple<Backend, PromotionCase>>& row) {
        // GoogleTest accepts only letters, digits and underscores here, and the names must differ
        // within the suite. The case "years 1, 2 and 4" on a file becomes Fileyears12and4.
        std::string name = std::get<0>(row.param) == Backend::File ? "File" : "Server";
        for (const char c : std::string(std::get<1>(row.param).name))
            if (std::isalnum(static_cast<unsigned char>(c))) name += c;
        return name;
    });

// Of years 1, 2 and 3 the first run deletes 3 and leaves 2 and 3; the second deletes the new 3 and
// leaves what was 1.a, now in year 3 with its one student. Both runs get the same time, so the
// second copy needs the suffix -2 to have a name of its own.
TEST_P(PromotionTest, TwiceMovesEveryClassUpTwiceAndDeletesTwoTopYears)
{
    const std::vector<qint64> ids = MakeSchool({{"1", "a", 1}, {"2", "a", 2}, {"3", "a", 3}});
    const QString firstCopy = PromoteClasses(db.Podatki(), kNow, 0);
    const QString secondCopy = PromoteClasses(db.Podatki(), kNow, 1);
    EXPECT_EQ(YearOf(ids[0]), "3");
    EXPECT_EQ(YearOf(ids[1]), QString());
    EXPECT_EQ(YearOf(ids[2]), QString());
    EXPECT_EQ(Count("Student"), 1);
    // The second copy does not overwrite the first, which still holds every student.
    EXPECT_NE(firstCopy, secondCopy);
    EXPECT_EQ(QFileInfo(secondCopy).fileName(), "vt-20260630-140509-2.mdb");
    // Opened by its path like any school: 1 + 2 + 3 students make the 6 expected below.
    TPodatki first(firstCopy);
    Query query(first);
    query.SetSql("SELECT COUNT(*) AS N FROM Student");
    query.Open();
    EXPECT_EQ(query.ReadInteger("N"), 6);
}

// The refusal is placed in the middle on purpose. If the first write failed, unchanged rows would
// prove nothing about undoing the earlier ones.
TEST_P(PromotionTest, AFailingStatementPartWayChangesNothing)
{
    MakeSchool(YearsOneToNine());
    // The move of year 4 into year 5 is refused, after year 9 has gone and 8 to 5 have moved.
    RefusedWrite refuse(db, "Class", "UPDATE", "NEW.Year = '5'", "disk is full");
    const QString before = Snapshot(db.Podatki());
    EXPECT_THROW(PromoteClasses(db.Podatki(), kNow, 0), DatabaseError);
    EXPECT_EQ(Snapshot(db.Podatki()), before);
    // No copy is left of a school that did not change.
    EXPECT_EQ(QDir(db.Folder()).entryList({"vt-*.mdb"}).size(), 0);
}

TEST_P(PromotionTest, TheSafetyCopyOpensAsTheSchoolAsItWas)
{
    MakeSchool(YearsOneToNine());
    // The snapshot does not read the School table, so the copied name is checked by itself further
    // down, with letters beyond ASCII.
    db.Exec("UPDATE School SET SchName = 'OŠ Čepovan' WHERE ID = 1");
    const QString before = Snapshot(db.Podatki());
    const QString copyPath = PromoteClasses(db.Podatki(), kNow, 0);

    // A server's copy is kept in this computer's data folder, a file's beside it.
    EXPECT_EQ(QFileInfo(copyPath).absolutePath(),
              GetParam() == Backend::Server ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                            : QFileInfo(db.Path()).absolutePath());
    EXPECT_EQ(QFileInfo(copyPath).fileName(), "vt-20260630-140509.mdb");
    TPodatki copy(copyPath);
    // An assertion that ends the test, because the queries below need an open copy.
    ASSERT_TRUE(copy.IsOpen()) << copy.OpenError().toStdString();
    EXPECT_EQ(Snapshot(copy), before);
    // Shows that the promotion did change the school; without it, the equality above would also
    // hold if nothing had happened.
    EXPECT_NE(Snapshot(db.Podatki()), before);
    Query school(copy);
    school.SetSql("SELECT SchName FROM School WHERE ID = 1");
    school.Open();
    EXPECT_EQ(school.ReadText("SchName"), "OŠ Čepovan");
    // Pupils' data: the copy is the owner's alone; one file is the whole copy.
    EXPECT_EQ(QFile::permissions(copyPath),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    // SQLite keeps such files beside a database in use. Were one left here, somebody moving the
    // copy alone could lose rows still held in it.
    for (const char* companion : {"-wal", "-shm", "-journal"})
        EXPECT_FALSE(QFileInfo::exists(copyPath + companion)) << companion;
}

// The file stays open after its folder is gone, and the final snapshot is read through that same
// open connection.
TEST_P(PromotionTest, WhenTheCopyCannotBeMadeNothingIsPromoted)
{
    if (GetParam() == Backend::Server) GTEST_SKIP() << "the folder that goes away is the file's";
    MakeSchool({{"1", "a", 1}, {"2", "a", 2}});
    const QString before = Snapshot(db.Podatki());
    // The folder goes away while the program holds the file open (a removed stick).
    ASSERT_TRUE(QDir(db.Folder()).removeRecursively());
    // Written out instead of EXPECT_THROW because the message is examined too. FAIL() leaves the
    // test at once, so reaching it cannot be mistaken for the expected error.
    try {
        PromoteClasses(db.Podatki(), kNow, 0);
        FAIL() << "promoted without a copy";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.Message().startsWith("Varnostne kopije baze")) << error.Message().toStdString();
    }
    EXPECT_EQ(Snapshot(db.Podatki()), before);
}

TEST_P(PromotionTest, AFolderWithoutWritePermissionTakesNoCopySoNothingIsPromoted)
{
    MakeSchool({{"1", "a", 1}, {"2", "a", 2}});
    const QString before = Snapshot(db.Podatki());
    {
        WithoutWriteAccess readOnlyFolder(db.Folder());
        // A second connection, opened while write access is missing. It is declared after the
        // guard and so closes before the guard ends; the checks below run when both are gone.
        TPodatki staff(db.Path());
        try {
            PromoteClasses(staff, kNow, 0);
            FAIL() << "promoted without a copy";
        } catch (const DatabaseError& error) {
            EXPECT_TRUE(error.Message().startsWith("Varnostne kopije baze")) << error.Message().toStdString();
        }
    }
    EXPECT_EQ(Snapshot(db.Podatki()), before);
    EXPECT_TRUE(QDir(db.Folder()).entryList({"vt-*.mdb"}).isEmpty());
}

// Here the folder stays writable and just the file is not, so a copy could be created beside it.
// The test demands that none remains once the promotion has failed.
TEST_P(PromotionTest, AReadOnlyFileIsNotChangedAndLeavesNoCopy)
{
    if (GetParam() == Backend::Server) GTEST_SKIP() << "a read-only file is a matter of the file";
    MakeSchool({{"1", "a", 1}, {"2", "a", 2}});
    const QString before = Snapshot(db.Podatki());
    {
        WithoutWriteAccess readOnlyFile(db.Path());
        TPodatki staff(db.Path());
        EXPECT_THROW(PromoteClasses(staff, kNow, 0), DatabaseError);
    }
    EXPECT_EQ(Snapshot(db.Podatki()), before);
    EXPECT_TRUE(QDir(db.Folder()).entryList({"vt-*.mdb"}).isEmpty());
}

// An empty path returned by the promotion means that no copy was made.
TEST_P(PromotionTest, WithNoClassesThereIsNothingToPreviewCopyOrChange)
{
    const PromotionPreview preview = PreviewPromotion(db.Podatki());
    EXPECT_TRUE(preview.lines.isEmpty());
    EXPECT_EQ(preview.classCount, 0);
    EXPECT_EQ(preview.studentCount, 0);
    // A student with class ID 0 belongs to no class and must survive, since students leave only
    // together with a deleted class.
    InsertStudent(db, {"Eva", "Brez", 0});
    EXPECT_EQ(PromoteClasses(db.Podatki(), kNow, 0), QString());
    EXPECT_EQ(Count("Student"), 1);
    EXPECT_EQ(QDir(db.Folder()).entryList({"vt-*.mdb"}).size(), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, PromotionTest, ::testing::Values(Backend::File, Backend::Server), BackendName());

} // namespace
