/*
 * Checks the two questions behind sending: how many recipients the stored list yields, and whether
 * the list, the recipients and the text together allow it. The counting tests run on both backends
 * over a fixture that stores four students and lists two; the CanSend test uses plain values and
 * no database.
 */
#include "SchoolRows.h"
#include "TempDatabase.h"

#include "compose/RecipientList.h"
#include "compose/SendState.h"
#include "CaseName.h"

#include <gtest/gtest.h>

namespace {

class SendStateTestBase : public ::testing::Test {
protected:
    explicit SendStateTestBase(Backend backend) : db(backend) {}
    void SetUp() override
    {
        const qint64 classId = InsertClass(db, "1", "a", "Ana Kos");
        // Ana counts twice, for herself and her mother, and Bor once for his father, which makes
        // the 3 expected in default mode.
        const qint64 both = InsertStudent(
            db, {.name = "Ana", .surname = "Kos", .classId = classId, .sendToStudent = true, .sendToMother = true});
        const qint64 father = InsertStudent(
            db, {.name = "Bor", .surname = "Lah", .classId = classId, .sendToFather = true});
        silent = InsertStudent(db, {.name = "Eva", .surname = "Vidmar", .classId = classId});
        // Flags of a student who is not listed do not count.
        InsertStudent(db, {.name = "Ivo", .surname = "Zupan", .classId = classId, .sendToStudent = true});
        list.AddStudents({qint32(both), qint32(father)});
    }
    TempDatabase db;
    // Built from db, so db has to be declared above it.
    RecipientList list{db.Podatki()};
    // Stored with no flags and not listed by SetUp; tests that list this student alone start from
    // a default count of 0.
    qint64 silent = 0;
};

class SendStateTest : public SendStateTestBase, public ::testing::WithParamInterface<Backend> {
protected:
    SendStateTest() : SendStateTestBase(GetParam()) {}
};

TEST_P(SendStateTest, DefaultModeCountsTheListedStudentsFlags)
{
    EXPECT_EQ(RecipientCount(db.Podatki(), RecipientChoice{}), 3);
    list.RemoveAll();
    list.AddStudents({qint32(silent)});
    EXPECT_EQ(RecipientCount(db.Podatki(), RecipientChoice{}), 0);
}

TEST_P(SendStateTest, ExplicitModeCountsTheTickedKindsWhateverTheFlags)
{
    // With the flagless student alone in the list, a count above 0 can come just from the ticked
    // kinds: three ticks for one student give 3.
    list.RemoveAll();
    list.AddStudents({qint32(silent)});
    const RecipientChoice none{.defaultMode = false};
    EXPECT_EQ(RecipientCount(db.Podatki(), none), 0);
    EXPECT_EQ(RecipientCount(db.Podatki(), {.defaultMode = false, .father = true}), 1);
    EXPECT_EQ(RecipientCount(db.Podatki(), {.defaultMode = false, .student = true, .father = true, .mother = true}), 3);
    // The kind boxes count for nothing in default mode.
    EXPECT_EQ(RecipientCount(db.Podatki(), {.defaultMode = true, .student = true, .father = true}), 0);
}

struct CanSendCase {
    const char* name;
    int listRows;
    int recipients;
    const char* text;
    bool enabled;
};

class PosljiEnabled : public ::testing::TestWithParam<CanSendCase> {};

TEST_P(PosljiEnabled, NeedsAListARecipientAndAText)
{
    EXPECT_EQ(CanSend(GetParam().listRows, GetParam().recipients, QString::fromUtf8(GetParam().text)),
              GetParam().enabled);
}

// Each refused row lacks one of the three things and has the other two, so no condition can hide
// behind another. A single blank is text enough; an empty text is not.
INSTANTIATE_TEST_SUITE_P(States, PosljiEnabled,
                         ::testing::Values(CanSendCase{"AllThere", 2, 1, "Pozdrav", true},
                                           CanSendCase{"EmptyList", 0, 3, "Pozdrav", false},
                                           CanSendCase{"NoRecipient", 4, 0, "Pozdrav", false},
                                           CanSendCase{"NoText", 4, 2, "", false},
                                           CanSendCase{"BlankTextCounts", 1, 1, " ", true}),
                         CaseName());

INSTANTIATE_TEST_SUITE_P(Backends, SendStateTest, BothBackends(), BackendName());

} // namespace
