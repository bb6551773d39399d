/*
 * Checks the two labels that show how long a message will be and how many SMS it takes, and the
 * measuring of the entity lengths they rest on. An EntityLengths value holds, for each entity, the
 * smallest and largest change in length when one occurrence is replaced. CountLabelsFor adds these
 * to the length of the typed text. The first tests pass made-up lengths and need no database; the
 * later ones measure them from listed students and their teachers on each backend.
 */
#include "SchoolRows.h"
#include "TempDatabase.h"

#include "compose/EntityLengths.h"
#include "compose/MessageCount.h"
#include "compose/RecipientList.h"
#include "CaseName.h"

#include <gtest/gtest.h>

namespace {

// Names of 6 to 12 letters together, teachers of 7 and 10.
EntityLengths ListedLengths()
{
    EntityLengths lengths;
    // The change for one "-ucenec-", which is 8 characters long: 8 + (6 - 7) = 7 at least and 8 +
    // (12 - 7) = 13 at most. The 7 is the entity's 8 less one character that is added to the
    // letters of the names.
    lengths.ucenec = {6 - 7, 12 - 7};
    lengths.prejemnik = lengths.ucenec;
    lengths.ucitelj = {7 - 3, 10 - 3};
    return lengths;
}

struct CountCase {
    const char* name;
    QString text;
    bool listed; // ListedLengths(), else the empty list's
    const char* characters;
    const char* messages;
};

class MessageCounts : public ::testing::TestWithParam<CountCase> {};

TEST_P(MessageCounts, ShowTheLengthRangeAndTheSmsCount)
{
    // Default lengths stand for the empty list: name entities vanish, while dates still count.
    const CountCase& count = GetParam();
    const CountLabels labels = CountLabelsFor(count.text, count.listed ? ListedLengths() : EntityLengths{});
    EXPECT_EQ(labels.characters, QString::fromUtf8(count.characters));
    // The count is the length divided by 160, rounded down, plus 1: 159 gives 1, 160 already gives
    // 2, and 320 gives 3. An empty text therefore still shows 1.
    EXPECT_EQ(labels.messages, QString::fromUtf8(count.messages));
}

// Worked lengths: "-danes-" is 7 characters and a date adds 11, so 18. Two "-ucenec-" and a space
// are 17, so 17 - 2 = 15 to 17 + 10 = 27. In "-ucenec-danes-" the middle hyphen serves both
// entities: 14 - 8 + 11 = 17. "-ucenec-ucenec-" counts the entity once: 15 - 8 = 7. The four date
// entities together are 46 characters, and 46 + 4 * 11 = 90. A lone line feed counts as two
// characters, so 158 letters and a line break make 160 and need a second SMS.
INSTANTIATE_TEST_SUITE_P(
    Texts, MessageCounts,
    ::testing::Values(
        CountCase{"Empty", "", false, "Znakov: 0", "SMSjev: 1"},
        CountCase{"DanesAloneEmptyList", "-danes-", false, "Znakov: 18", "SMSjev: 1"},
        CountCase{"DanesAloneListed", "-danes-", true, "Znakov: 18", "SMSjev: 1"},
        CountCase{"UcenecOverNamesOf6To12", "-ucenec-", true, "Znakov: od 7 do 13", "SMSjev: 1"},
        CountCase{"SameEntityTwiceCountsTwice", "-ucenec- -ucenec-", true, "Znakov: od 15 do 27", "SMSjev: 1"},
        CountCase{"NameEntitiesVanishWithAnEmptyList", "-ucenec- -ucitelj- -prejemnik-", false, "Znakov: 2",
                  "SMSjev: 1"},
        CountCase{"CapitalDanesIsPlainText", "-Danes-", true, "Znakov: 7", "SMSjev: 1"},
        CountCase{"SharedHyphenCountsBoth", "-ucenec-danes-", false, "Znakov: 17", "SMSjev: 1"},
        CountCase{"OverlappingOccurrencesCountOnce", "-ucenec-ucenec-", false, "Znakov: 7", "SMSjev: 1"},
        CountCase{"EveryDateEntity", "-vceraj--jutri--predvcerajsnjem--pojutrisnjem-", false, "Znakov: 90",
                  "SMSjev: 1"},
        CountCase{"Chars159", QString(159, u'x'), false, "Znakov: 159", "SMSjev: 1"},
        CountCase{"Chars160", QString(160, u'x'), false, "Znakov: 160", "SMSjev: 2"},
        CountCase{"Chars319", QString(319, u'x'), false, "Znakov: 319", "SMSjev: 2"},
        CountCase{"Chars320", QString(320, u'x'), false, "Znakov: 320", "SMSjev: 3"},
        // 144 + 6 .. 144 + 26: both ends in the first SMS, then across its end.
        CountCase{"RangeWithinOneSms", QString(136, u'x') + "-ucenec-", true, "Znakov: od 143 do 149", "SMSjev: 1"},
        CountCase{"LineBreaksCountTwo", "a\nb\n", false, "Znakov: 6", "SMSjev: 1"},
        CountCase{"StoredLineBreaksCountTwo", "a\r\nb", false, "Znakov: 4", "SMSjev: 1"},
        CountCase{"LineBreakTipsOverTheSms", QString(158, u'x') + "\n", false, "Znakov: 160", "SMSjev: 2"}),
    CaseName());

TEST(MessageCount, RangeOf150To170ShowsOneToTwoSms)
{
    EntityLengths lengths;
    // The entity's own 8 characters are taken off, so the text comes to exactly 150 and 170. The
    // ends lie on either side of 160, which makes the SMS label a range too.
    lengths.ucenec = {150 - 8, 170 - 8};
    const CountLabels labels = CountLabelsFor("-ucenec-", lengths);
    EXPECT_EQ(labels.characters, "Znakov: od 150 do 170");
    EXPECT_EQ(labels.messages, "SMSjev: od 1 do 2");
}

class EntityLengthsTest : public ::testing::TestWithParam<Backend> {};

TEST_P(EntityLengthsTest, EmptyListCountsNameEntitiesAsVanished)
{
    TempDatabase db(GetParam());
    const EntityLengths lengths = MeasureEntityLengths(db.Podatki());
    // Minus the entity's own length, so nothing of it is left: 8 for "-ucenec-", 11 for
    // "-prejemnik-" and 9 for "-ucitelj-".
    EXPECT_EQ(lengths.ucenec.smallest, -8);
    EXPECT_EQ(lengths.ucenec.largest, -8);
    EXPECT_EQ(lengths.prejemnik.smallest, -11);
    EXPECT_EQ(lengths.ucitelj.largest, -9);
    // Dates do not depend on the list, so they keep their 11 when it is empty.
    EXPECT_EQ(lengths.date.smallest, 11);
    EXPECT_EQ(lengths.date.largest, 11);
}

TEST_P(EntityLengthsTest, ListedNamesAndTeachersGiveTheRange)
{
    TempDatabase db(GetParam());
    const qint64 shortTeacher = InsertClass(db, "1", "a", "Ana Kos");    // 7
    const qint64 longTeacher = InsertClass(db, "2", "a", "Bojan Černe"); // 11
    // None of the listed students is in this class. Were its teacher's 31 characters measured, the
    // largest value would be 28 instead of 8.
    InsertClass(db, "3", "a", "Teacher of nobody listed at all");
    RecipientList list(db.Podatki());
    // Letters of name and surname together: Ana Kos 6, Aljaž Zupančič 13, Iva Lah 6. Letters such
    // as ž and č count as one each, not as their two UTF-8 bytes.
    list.AddStudents({qint32(InsertStudent(db, {.name = "Ana", .surname = "Kos", .classId = shortTeacher})),
                      qint32(InsertStudent(db, {.name = "Aljaž", .surname = "Zupančič", .classId = longTeacher})),
                      qint32(InsertStudent(db, {.name = "Iva", .surname = "Lah", .classId = shortTeacher}))});
    const EntityLengths lengths = MeasureEntityLengths(db.Podatki());
    EXPECT_EQ(lengths.ucenec.smallest, 6 - 7);
    EXPECT_EQ(lengths.ucenec.largest, 13 - 7);
    EXPECT_EQ(lengths.prejemnik.smallest, 6 - 7);
    EXPECT_EQ(lengths.prejemnik.largest, 13 - 7);
    // The teacher's name is one field, so its space counts: "Ana Kos" is 7 here, but 6 as a
    // student's name and surname.
    EXPECT_EQ(lengths.ucitelj.smallest, 7 - 3);
    EXPECT_EQ(lengths.ucitelj.largest, 11 - 3);
    EXPECT_EQ(lengths.date.smallest, 11);
}

// Names the database holds as missing give no length, which counts as 0.
TEST_P(EntityLengthsTest, MissingNamesCountAsNoLetters)
{
    TempDatabase db(GetParam());
    const qint64 classId = InsertClass(db, "1", "a", "Ana Kos");
    RecipientList(db.Podatki())
        .AddStudents({qint32(InsertStudent(db, {.name = "Ana", .surname = "Kos", .classId = classId}))});
    // Emptied only after the student is listed, so the list still has its row and this is not the
    // empty-list case.
    db.Exec("UPDATE Student SET Name = NULL, Surname = NULL");
    db.Exec("UPDATE Class SET TeacherName = NULL");
    const EntityLengths lengths = MeasureEntityLengths(db.Podatki());
    // No letters give 0 - 7, so one of the entity's 8 characters remains. With an empty list it
    // would be -8 and nothing would remain.
    EXPECT_EQ(lengths.ucenec.smallest, -7);
    EXPECT_EQ(lengths.ucenec.largest, -7);
    EXPECT_EQ(lengths.prejemnik.largest, -7);
    EXPECT_EQ(lengths.ucitelj.smallest, -3);
    EXPECT_EQ(lengths.ucitelj.largest, -3);
}

TEST_P(EntityLengthsTest, UcenecWithNamesOf6To12LettersCounts7To13)
{
    TempDatabase db(GetParam());
    const qint64 classId = InsertClass(db, "1", "a", "Ana Kos");
    RecipientList list(db.Podatki());
    // 6, 12 and 8 letters. The shortest and longest give 8 - 1 = 7 and 8 + 5 = 13, the same range
    // that the made-up lengths above give, here measured from the database.
    list.AddStudents({qint32(InsertStudent(db, {.name = "Ana", .surname = "Kos", .classId = classId})),
                      qint32(InsertStudent(db, {.name = "Gašper", .surname = "Šinkov", .classId = classId})),
                      qint32(InsertStudent(db, {.name = "Bor", .surname = "Golob", .classId = classId}))});
    EXPECT_EQ(CountLabelsFor("-ucenec-", MeasureEntityLengths(db.Podatki())).characters, "Znakov: od 7 do 13");
}

// Only the measuring needs a database; the label tests above do not depend on the backend.
INSTANTIATE_TEST_SUITE_P(Backends, EntityLengthsTest, BothBackends(), BackendName());

} // namespace
