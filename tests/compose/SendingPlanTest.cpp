/*
 * Checks who gets which message before anything is sent: a plan is made from the rows of a
 * temporary database, and its messages, skipped persons and failures are compared. The base
 * fixture lists three families and its Plan() runs the planning with a fixed date; each test first
 * alters rows to bring about its situation. A person ends up with a message, is skipped with a
 * reason, or fails because the text cannot be made. The order of students, fathers and mothers
 * runs through all the expected lists. Most tests run on both kinds of database.
 */
#include "SchoolRows.h"
#include "TempDatabase.h"

#include "compose/RecipientList.h"
#include "compose/SendingRun.h"
#include "data/DatabaseError.h"
#include "data/ReferenceRows.h"
#include "CaseName.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Fixed so that date placeholders give known text: -danes- is 05.03.2004 and -jutri- 06.03.2004.
const QDate kToday(2004, 3, 5);

// Who got a message: "Name Surname/kind", in sending order.
QStringList Recipients(const SendingPlan& plan)
{
    // The kind is written as its number, 0 for student, 1 for father and 2 for mother, so one list
    // shows both the persons and the pass they came from.
    QStringList recipients;
    for (const PlannedMessage& message : plan.messages)
        recipients << QStringLiteral("%1/%2").arg(message.personName).arg(int(message.kind));
    return recipients;
}

// Three listed students, each with a good number for every person; their flags
// differ. List order: Ana Kos, Bor Lah, Eva Vidmar.
class SendingPlanTestBase : public ::testing::Test {
protected:
    // Takes the backend as an argument because the fixtures below have different parameter types:
    // some a backend alone, others a backend together with a case.
    explicit SendingPlanTestBase(Backend backend) : db(backend) {}
    // The students are inserted as Eva, Ana, Bor, which is not the list order. A plan that merely
    // followed the keys would therefore fail the order tests.
    void SetUp() override
    {
        classId = InsertClass(db, "1", "a", "Ana Kos");
        List(InsertStudent(db, {.name = "Eva",
                                .surname = "Vidmar",
                                .classId = classId,
                                .sendToStudent = true,
                                .fathersName = "Ivo",
                                .sendToFather = false,
                                .mothersName = "Mira",
                                .sendToMother = true}));
        List(InsertStudent(db, {.name = "Ana",
                                .surname = "Kos",
                                .classId = classId,
                                .sendToStudent = true,
                                .fathersName = "Jure",
                                .sendToFather = true,
                                .mothersName = "Maja"}));
        List(InsertStudent(db, {.name = "Bor",
                                .surname = "Lah",
                                .classId = classId,
                                .fathersName = "Tone",
                                .sendToFather = true,
                                .mothersName = "Nina",
                                .sendToMother = true}));
    }
    void List(qint64 studentId) { RecipientList(db.Podatki()).AddStudents({qint32(studentId)}); }
    // Without a choice the default mode applies, in which the stored flags decide. The date is the
    // fixed one, so the texts do not depend on the day of the test.
    SendingPlan Plan(const RecipientChoice& choice = {}, const QString& text = "Pozdrav, -prejemnik-!")
    {
        return SendingRun(db.Podatki(), text, choice, kToday).Plan();
    }

    TempDatabase db;
    qint64 classId = 0;
};

class SendingPlanTest : public SendingPlanTestBase, public ::testing::WithParamInterface<Backend> {
protected:
    SendingPlanTest() : SendingPlanTestBase(GetParam()) {}
};

struct ModeCase {
    const char* name;
    // Left empty it means the default mode; with defaultMode off, only the ticked kinds count.
    RecipientChoice choice;
    QStringList recipients;
};

class SendingPasses : public SendingPlanTestBase, public ::testing::WithParamInterface<std::tuple<Backend, ModeCase>> {
protected:
    SendingPasses() : SendingPlanTestBase(std::get<0>(GetParam())) {}
    const ModeCase& Case() const { return std::get<1>(GetParam()); }
};

TEST_P(SendingPasses, StudentsThenFathersThenMothersInListOrder)
{
    // The plan goes through the whole list once for each kind, so all students come before the
    // first father, and within a pass the list order holds.
    const SendingPlan plan = Plan(Case().choice);
    EXPECT_EQ(Recipients(plan), Case().recipients);
    EXPECT_TRUE(plan.failures.empty());
}

// In default mode Bor himself, Eva's father and Ana's mother have no flag set, which leaves 6 of 9
// persons. An explicit choice ignores the flags: Ivo Vidmar gets a message although his is off.
// With nothing ticked the plan is empty, which is no error.
INSTANTIATE_TEST_SUITE_P(Modes, SendingPasses,
                         ::testing::Combine(BothBackends(), ::testing::Values(ModeCase{"DefaultFollowsTheStoredFlags",
                                                    {},
                                                    {"Ana Kos/0", "Eva Vidmar/0", "Jure Kos/1", "Tone Lah/1",
                                                     "Nina Lah/2", "Mira Vidmar/2"}},
                                           ModeCase{"ExplicitFatherOnlyWhateverTheFlags",
                                                    {.defaultMode = false, .father = true},
                                                    {"Jure Kos/1", "Tone Lah/1", "Ivo Vidmar/1"}},
                                           ModeCase{"ExplicitStudentAndMother",
                                                    {.defaultMode = false, .student = true, .mother = true},
                                                    {"Ana Kos/0", "Bor Lah/0", "Eva Vidmar/0", "Maja Kos/2",
                                                     "Nina Lah/2", "Mira Vidmar/2"}},
                                           ModeCase{"ExplicitNothingTicked", {.defaultMode = false}, {}})), BackendAndCaseName());

TEST_P(SendingPlanTest, MessageCarriesTheInternationalNumberAndThePersonalisedText)
{
    db.Exec("UPDATE Student SET FathersAreaCode = 3, FathersPhoneNum = '765432' WHERE Name = 'Ana'");
    // Shows several steps at once: the blanks at both ends go, "š" becomes "s", the line break
    // disappears without a space in its place, and the placeholders bring their own wording,
    // "gospod" before a father's name and a comma after the date.
    const SendingPlan plan = Plan({.defaultMode = false, .father = true}, "  Spoštovani -prejemnik-,\n-jutri- ");
    ASSERT_EQ(plan.MessageCount(), 3);
    const PlannedMessage& message = plan.messages[0];
    EXPECT_EQ(message.recipientNumber, "+38640765432"); // AreaCodeTable 3 is "40"
    EXPECT_EQ(message.text, "Spostovani gospod Jure Kos,jutri, 06.03.2004,");
    EXPECT_EQ(message.kind, RecipientKind::Father);
    // Bor's father still has the number the rows are made with, so the change to Ana's father
    // touched nobody else.
    EXPECT_EQ(plan.messages[1].recipientNumber, "+38630234567");
    EXPECT_EQ(plan.PersonCount(), 3);
}

struct SkipCase {
    const char* name;
    // Goes into the SET part of an UPDATE as it stands, so it must be a valid assignment to a
    // column of Student.
    const char* change; // applied to Ana Kos, whose student gets a message in default mode
    const char* reason; // as the preview and the box name it
};

class PersonsWhoAreSkipped : public SendingPlanTestBase, public ::testing::WithParamInterface<std::tuple<Backend, SkipCase>> {
protected:
    PersonsWhoAreSkipped() : SendingPlanTestBase(std::get<0>(GetParam())) {}
    const SkipCase& Case() const { return std::get<1>(GetParam()); }
};

// Skipped persons get no message and are no failure.
TEST_P(PersonsWhoAreSkipped, GetNoMessageAndAreNoFailure)
{
    // Only Ana's row changes. The others must keep their messages, which shows that one person's
    // bad data does not stop the pass.
    db.Exec(QStringLiteral("UPDATE Student SET %1 WHERE Name = 'Ana'").arg(QString::fromLatin1(Case().change)));
    // The student kind is ticked explicitly, so a flag cannot be the cause when Ana is missing;
    // only the changed column can.
    const SendingPlan plan = Plan({.defaultMode = false, .student = true});
    EXPECT_EQ(Recipients(plan), QStringList({"Bor Lah/0", "Eva Vidmar/0"}));
    EXPECT_TRUE(plan.failures.empty());
    EXPECT_EQ(plan.PersonCount(), 2);
    // The list also holds the fathers and mothers, whose kind is not ticked. Ana comes first
    // because the student pass is the first.
    ASSERT_FALSE(plan.skipped.empty());
    EXPECT_EQ(plan.skipped[0].personName, "Ana Kos");
    EXPECT_EQ(plan.skipped[0].kind, RecipientKind::Student);
    EXPECT_EQ(SkipReasonText(plan.skipped[0].reason), QString::fromUtf8(Case().reason));
    // The count also takes in a missing class, country or area code, not just a badly written
    // number; persons whose kind was not chosen stay out of it.
    EXPECT_EQ(plan.NumberSkipCount(), 1);
}

// Country 5 and area code 6 are the rows that stand for "no number", while 77, 999 and 4242 point
// at no row. A number must have exactly six digits: '2345678' has 7, '23456' has 5, and '+23456'
// has six characters but a sign among them. NULL and blanks count as no number, not as a wrong
// form.
INSTANTIATE_TEST_SUITE_P(
    Reasons, PersonsWhoAreSkipped,
    ::testing::Combine(BothBackends(), ::testing::Values(SkipCase{"NoNumberCountry", "CountryCode = 5", "ni številke"},
                      SkipCase{"NoNumberAreaCode", "AreaCode = 6", "ni številke"},
                      SkipCase{"CountryRowMissing", "CountryCode = 77", "države številke ni več"},
                      SkipCase{"AreaCodeRowMissing", "AreaCode = 999", "omrežne skupine številke ni več"},
                      SkipCase{"ClassDeleted", "ClassID = 4242", "razreda ni več"},
                      SkipCase{"NotANumber", "PhoneNum = '23a456'", "napačna oblika številke"},
                      SkipCase{"TooLong", "PhoneNum = '2345678'", "napačna oblika številke"},
                      SkipCase{"TooShort", "PhoneNum = '23456'", "napačna oblika številke"},
                      SkipCase{"SignInFront", "PhoneNum = '+23456'", "napačna oblika številke"},
                      SkipCase{"NoNumber", "PhoneNum = NULL", "ni številke"},
                      SkipCase{"OnlyBlanks", "PhoneNum = '   '", "ni številke"})), BackendAndCaseName());

// Everybody of the listed families who gets nothing, in the run's order, with why.
QStringList SkippedLines(const SendingPlan& plan)
{
    // Each line reads "Name Surname/kind: reason", the form of Recipients() with the reason added.
    QStringList lines;
    for (const SkippedPerson& person : plan.skipped)
        lines << QStringLiteral("%1/%2: %3").arg(person.personName).arg(int(person.kind)).arg(SkipReasonText(person.reason));
    return lines;
}

TEST_P(SendingPlanTest, PersonsLeftOutByTheChoiceAreSkippedWithTheirReason)
{
    // One person from each pass, in the order of the passes: these are the three whose flags are
    // off.
    EXPECT_EQ(SkippedLines(Plan()), QStringList({"Bor Lah/0: »Pošiljam sporočila« ni izbrano",
                                                 "Ivo Vidmar/1: »Pošiljam sporočila« ni izbrano",
                                                 "Maja Kos/2: »Pošiljam sporočila« ni izbrano"}));
    const SendingPlan explicitFathers = Plan({.defaultMode = false, .father = true});
    // With fathers alone ticked, the three students and three mothers are left out by the choice.
    // Their flags are not consulted, so none is reported as switched off.
    EXPECT_EQ(explicitFathers.SkipCount(SkipReason::NotChosen), 6);
    EXPECT_EQ(explicitFathers.SkipCount(SkipReason::SendFlagOff), 0);
    EXPECT_EQ(explicitFathers.NumberSkipCount(), 0);
}

// The question before the run, for a list where two persons are kept from their
// message by their number; the dates make the fathers' messages two SMS long.
TEST_P(SendingPlanTest, ConfirmationCountsMessagesSmsAndPersonsWithoutANumber)
{
    // Seven digits make Ana's number malformed and NULL leaves Bor's father without one. They are
    // the two persons of the last line of the question.
    db.Exec("UPDATE Student SET PhoneNum = '1234567' WHERE Name = 'Ana'");
    db.Exec("UPDATE Student SET FathersPhoneNum = NULL WHERE Name = 'Bor'");
    // "danes, 05.03.2004," has 18 characters; with two blanks and 127 letters that makes 147
    // before the name. "Bor Lah" brings it to 154, "Eva Vidmar" to 157, "gospod Jure Kos" to 162
    // and "gospod Ivo Vidmar" to 164. One SMS holds 160, so the fathers take two each: 1 + 1 + 2 +
    // 2 = 6.
    const QString text = "-danes- " + QString(127, u'a') + " -prejemnik-";
    const SendingPlan plan = Plan({.defaultMode = false, .student = true, .father = true}, text);
    QStringList lengths;
    for (const PlannedMessage& message : plan.messages)
        lengths << QStringLiteral("%1:%2:%3").arg(message.personName).arg(message.text.size()).arg(message.SmsCount());
    EXPECT_EQ(lengths, QStringList({"Bor Lah:154:1", "Eva Vidmar:157:1", "Jure Kos:162:2", "Ivo Vidmar:164:2"}));
    EXPECT_TRUE(plan.messages[0].text.startsWith("danes, 05.03.2004, aaa"));
    EXPECT_EQ(ConfirmationText(plan), "Ali res želite poslati sporočila?\n\n"
                                      "Število sporočil: 4 (SMS-ov: 6)\n"
                                      "Število prejemnikov: 4\n"
                                      "Brez sporočila zaradi številke: 2");
}

// The box names at most five persons, those whose number stands in the way first.
TEST_P(SendingPlanTest, NothingToSendNamesFivePersonsNumberReasonsFirst)
{
    db.Exec("UPDATE Student SET PhoneNum = NULL WHERE Name = 'Bor'");
    db.Exec("UPDATE Student SET PhoneNum = '01234' WHERE Name = 'Eva'");
    db.Exec("UPDATE Student SET CountryCode = 5 WHERE Name = 'Ana'");
    // Nobody qualifies: three students are stopped by their number and six parents by the choice.
    // Of these nine the box names five, the three students first, and the last line counts the
    // other 4.
    const SendingPlan plan = Plan({.defaultMode = false, .student = true});
    ASSERT_EQ(plan.MessageCount(), 0);
    EXPECT_EQ(NothingToSendText(plan), "Nobenemu na seznamu ne bo poslano nobeno sporočilo:\n"
                                       "Ana Kos (učenec): ni številke\n"
                                       "Bor Lah (učenec): ni številke\n"
                                       "Eva Vidmar (učenec): napačna oblika številke\n"
                                       "Jure Kos (oče): ta vrsta prejemnika ni izbrana\n"
                                       "Tone Lah (oče): ta vrsta prejemnika ni izbrana\n"
                                       "… in še 4");
}

TEST_P(SendingPlanTest, StudentWhoseClassWasDeletedGetsNoMessageInAnyPass)
{
    db.Exec(QStringLiteral("DELETE FROM Class WHERE ID = %1").arg(classId));
    // The missing class keeps out the parents too, not only the student. A count of 0 also says
    // that nobody is reported as a failure.
    EXPECT_EQ(Plan({.defaultMode = false, .student = true, .father = true, .mother = true}).PersonCount(), 0);
}

TEST_P(SendingPlanTest, TheNoNumberRowsWinOverAQualifyingNumber)
{
    // Row 5 and row 6 point at real codes here, so only their IDs can keep them out.
    db.Exec("UPDATE Country SET CountryCode = '386' WHERE ID = 5");
    db.Exec("UPDATE AreaCodeTable SET AreaCode = '31' WHERE ID = 6");
    // Ana's father is kept out by the country row and Bor's by the area code row, each with the
    // other half of the number good. Only Eva's father is left.
    db.Exec("UPDATE Student SET FathersCountryCode = 5 WHERE Name = 'Ana'");
    db.Exec("UPDATE Student SET FathersAreaCode = 6 WHERE Name = 'Bor'");
    EXPECT_EQ(Recipients(Plan({.defaultMode = false, .father = true})), QStringList({"Ivo Vidmar/1"}));
}

// Fails the n-th statement that reads a table, counted from the next one.
class FailingRead {
public:
    // The authorizer stays on the connection until it is taken off, and it holds a pointer to this
    // object. The connection must therefore outlive the object, and the object must not be moved
    // or copied.
    FailingRead(sqlite3* connection, int n) : m_connection(connection), m_left(n)
    {
        sqlite3_set_authorizer(m_connection, &FailingRead::Authorize, this);
    }
    ~FailingRead() { sqlite3_set_authorizer(m_connection, nullptr, nullptr); }

private:
    // SQLite calls this while it prepares a statement, not while rows are read, so the failure
    // shows up when the statement is prepared.
    static int Authorize(void* self, int action, const char*, const char*, const char*, const char*)
    {
        auto* read = static_cast<FailingRead*>(self);
        // Reading columns, calling functions and the like ask for leave too. They are let through
        // uncounted, or n would not be a number of SELECTs.
        if (action != SQLITE_SELECT) return SQLITE_OK;
        // Denies exactly once. With n = 2 the counter goes to 1 (allowed), to 0 (denied) and then
        // below zero, where it never meets 0 again, so the later persons' statement can be
        // prepared.
        return --read->m_left == 0 ? SQLITE_DENY : SQLITE_OK;
    }
    sqlite3* m_connection;
    // How many SELECTs are left up to and including the one to fail.
    int m_left;
};

TEST_P(SendingPlanTest, PersonWhoseTextCannotBeMadeFailsAloneAndTheRestGoOn)
{
    if (GetParam() == Backend::Server) GTEST_SKIP() << "the failing read is made by the file's engine";
    // Statement 1 is the student pass, 2 the first personalisation (Ana's); it is
    // prepared anew for the next person because it never prepared.
    FailingRead failing(db.Podatki().Connection(), 2);
    // The error strikes while one person's text is made, so it becomes that person's failure and
    // the plan goes on with the next.
    const SendingPlan plan = Plan({.defaultMode = false, .student = true});
    EXPECT_EQ(Recipients(plan), QStringList({"Bor Lah/0", "Eva Vidmar/0"}));
    ASSERT_EQ(plan.failures.size(), 1u);
    EXPECT_EQ(plan.failures[0].personName, "Ana Kos");
    EXPECT_TRUE(plan.failures[0].reason.contains("not authorized")) << plan.failures[0].reason.toStdString();
    // Two messages and one failure: a person whose text failed still counts, unlike a skipped one.
    EXPECT_EQ(plan.PersonCount(), 3);
}

TEST_P(SendingPlanTest, TextOutsideTheGatewaysLettersIsAFailureOfEachPerson)
{
    // The sign stands in the common text, so it hits all three mothers. The reason has to name it,
    // so that the staff can find it in what they typed.
    const SendingPlan plan = Plan({.defaultMode = false, .mother = true}, "Lep dan ☀ -prejemnik-");
    EXPECT_EQ(plan.MessageCount(), 0);
    ASSERT_EQ(plan.failures.size(), 3u);
    EXPECT_TRUE(plan.failures[0].reason.contains("☀"));
}

TEST_P(SendingPlanTest, TextOfOnlyBlanksIsAFailureNotAnEmptySms)
{
    // Once the blanks, tab and line break are gone nothing is left. The persons are reported as
    // failures, so the run cannot hand over a message without text.
    const SendingPlan plan = Plan({.defaultMode = false, .mother = true}, " \n\t ");
    EXPECT_EQ(plan.MessageCount(), 0);
    ASSERT_EQ(plan.failures.size(), 3u);
    EXPECT_EQ(plan.failures[0].reason, QStringLiteral("Sporočilo je brez besedila."));
}

TEST_P(SendingPlanTest, BrokenPassStatementEndsThePlanWithTheError)
{
    // The statement that finds the persons of a pass needs this table. Without it there is nobody
    // to pin the failure on, so the error goes to the caller instead of into the failures.
    db.Exec("DROP TABLE Country");
    EXPECT_THROW(Plan(), DatabaseError);
}

// These tests take the backend as their only parameter; the tables of cases above have their own
// instantiations, which combine it with each case.
INSTANTIATE_TEST_SUITE_P(Backends, SendingPlanTest, BothBackends(), BackendName());

} // namespace
