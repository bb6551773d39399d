/*
 * Checks how a typed message with entities such as -prejemnik- or -danes- becomes the text sent to
 * a student, father or mother. The base fixture stores one class and one student with both
 * parents, and its helper runs a text through PersonaliseText for a fixed day, so whole strings
 * can be compared. Those tests run against both database backends. The last test hands the names
 * over itself and needs no database.
 */
#include "SchoolRows.h"
#include "TempDatabase.h"

#include "compose/PersonaliseText.h"
#include "CaseName.h"

#include <gtest/gtest.h>

namespace {

// 2004 is a leap year: the day before yesterday is 28 February, yesterday the 29th.
const QDate kToday(2004, 3, 1);

// Holds the stored rows for suites with different parameters: a bare Backend, or a Backend paired
// with a case. It therefore takes the backend in its constructor and leaves WithParamInterface to
// the derived classes.
class PersonaliseTextTestBase : public ::testing::Test {
protected:
    explicit PersonaliseTextTestBase(Backend backend) : db(backend) {}
    void SetUp() override
    {
        const qint64 classId = InsertClass(db, "2", "a", "Helena Štrukelj");
        // The three surnames differ, so a mix-up of student, father and mother shows in the
        // result.
        student = InsertStudent(db, {.name = "Žiga",
                                     .surname = "Đurić",
                                     .classId = classId,
                                     .fathersName = "Janez",
                                     .fathersSurname = "Novak",
                                     .mothersName = "Ana",
                                     .mothersSurname = "Kos"});
    }
    QString Personalise(const QString& text, RecipientKind kind = RecipientKind::Student, qint64 id = -1)
    {
        // A default argument cannot name the member student, so -1 stands for it; an id from 0 up
        // is passed on, such as 999 for a student who is not stored.
        return PersonaliseText(db.Podatki(), text, kind, qint32(id < 0 ? student : id), kToday);
    }
    TempDatabase db;
    qint64 student = 0;
};

class PersonaliseTextTest : public PersonaliseTextTestBase, public ::testing::WithParamInterface<Backend> {
protected:
    PersonaliseTextTest() : PersonaliseTextTestBase(GetParam()) {}
};

struct KindCase {
    const char* name;
    RecipientKind kind;
    const char* message;
};

class PrejemnikForEachKind : public PersonaliseTextTestBase, public ::testing::WithParamInterface<std::tuple<Backend, KindCase>> {
protected:
    PrejemnikForEachKind() : PersonaliseTextTestBase(std::get<0>(GetParam())) {}
    const KindCase& Case() const { return std::get<1>(GetParam()); }
};

TEST_P(PrejemnikForEachKind, NamesTheRecipient)
{
    EXPECT_EQ(Personalise("Spoštovani -prejemnik-, -ucenec- (-ucitelj-)", Case().kind),
              QString::fromUtf8(Case().message));
}

// Just the part for -prejemnik- changes with the kind: the student has no title, the parents get
// gospod or gospa. The typed Spoštovani comes out as Spostovani, so the text is transliterated as
// well as the names.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PrejemnikForEachKind,
    ::testing::Combine(BothBackends(), ::testing::Values(
        KindCase{"Student", RecipientKind::Student, "Spostovani Ziga Djuric, Ziga Djuric (prof. Helena Strukelj)"},
        KindCase{"Father", RecipientKind::Father, "Spostovani gospod Janez Novak, Ziga Djuric (prof. Helena Strukelj)"},
        KindCase{"Mother", RecipientKind::Mother, "Spostovani gospa Ana Kos, Ziga Djuric (prof. Helena Strukelj)"})), BackendAndCaseName());

struct TextCase {
    const char* name;
    QString text;
    const char* message;
};

class PersonalisedTexts : public PersonaliseTextTestBase, public ::testing::WithParamInterface<std::tuple<Backend, TextCase>> {
protected:
    PersonalisedTexts() : PersonaliseTextTestBase(std::get<0>(GetParam())) {}
    const TextCase& Case() const { return std::get<1>(GetParam()); }
};

TEST_P(PersonalisedTexts, BecomeTheMessageSent)
{
    EXPECT_EQ(Personalise(Case().text), QString::fromUtf8(Case().message));
}

// In SharedHyphen, -ucenec- uses up the hyphen that -danes- would need to open, so danes- stays as
// typed. Line breaks vanish without leaving a blank, đ and Đ grow to two letters, and trimming
// spares the double blank inside the text.
INSTANTIATE_TEST_SUITE_P(
    Texts, PersonalisedTexts,
    ::testing::Combine(BothBackends(), ::testing::Values(TextCase{"Danes", "-danes-", "danes, 01.03.2004,"},
                      TextCase{"EveryDate", "-predvcerajsnjem- -vceraj- -danes- -jutri- -pojutrisnjem-",
                               "predvcerajsnjem, 28.02.2004, vceraj, 29.02.2004, danes, 01.03.2004, jutri, 02.03.2004, "
                               "pojutrisnjem, 03.03.2004,"},
                      TextCase{"CapitalIsNoEntity", "-Danes- -UCENEC-", "-Danes- -UCENEC-"},
                      TextCase{"LinesJoinedWithNothing", "Jutri\n-jutri-", "Jutrijutri, 02.03.2004,"},
                      TextCase{"StoredLineBreaks", "a\r\nb\rc\n\rd", "abcd"},
                      TextCase{"EndsTrimmed", " \t\n\r\n Pozdrav  vsem \n \x01", "Pozdrav  vsem"},
                      TextCase{"OnlyBlanks", "  \n ", ""},
                      TextCase{"EveryTransliteratedLetter", "čČšŠžŽđĐćĆ", "cCsSzZdjDjcC"},
                      TextCase{"OtherLettersStay", "äöüßéĺŕ ¤", "äöüßéĺŕ ¤"},
                      TextCase{"SharedHyphen", "-ucenec-danes-", "Ziga Djuricdanes-"},
                      TextCase{"EntityTwice", "-jutri-/-jutri-", "jutri, 02.03.2004,/jutri, 02.03.2004,"})), BackendAndCaseName());

// What a replacement puts in is not searched for the same entity again, but the
// later steps act on it.
TEST_P(PersonaliseTextTest, ReplacedTextIsNotSearchedAgainForTheSameEntity)
{
    // The text first becomes -ucenec- -danes-; names are filled in before dates, so -danes- is
    // then replaced while the new -ucenec- stays.
    db.Exec(QStringLiteral("UPDATE Student SET Name = '-ucenec-', Surname = '-danes-' WHERE ID = %1").arg(student));
    EXPECT_EQ(Personalise("-ucenec-"), "-ucenec- danes, 01.03.2004,");
}

TEST_P(PersonaliseTextTest, MissingStudentOrClassGivesEmptyNames)
{
    // The blanks between the empty name parts remain, two after gospod, and the brackets keep them
    // from the trimming at the ends. Without brackets the lone blank is trimmed to an empty text,
    // as the last check shows.
    EXPECT_EQ(Personalise("[-ucenec-|-prejemnik-|-ucitelj-]", RecipientKind::Father, 999), "[ |gospod  |prof. ]");
    db.Exec(QStringLiteral("DELETE FROM Class"));
    EXPECT_EQ(Personalise("[-ucenec-]"), "[ ]");
    EXPECT_EQ(Personalise("-ucenec-"), "");
}

TEST(PersonaliseWithNames, FollowsTheSameStepsOnASampleRecord)
{
    PersonNames names{.name = "Miha",
                      .surname = "Čebular",
                      .fathersName = "Tomaž",
                      .fathersSurname = "Čebular",
                      .teacherName = "Irena Kramar"};
    EXPECT_EQ(PersonaliseWithNames(names, "-prejemnik-: -ucenec-, -ucitelj-", RecipientKind::Father, kToday),
              "gospod Tomaz Cebular: Miha Cebular, prof. Irena Kramar");
}

INSTANTIATE_TEST_SUITE_P(Backends, PersonaliseTextTest, BothBackends(), BackendName());

} // namespace
