/*
 * Checks how template texts are previewed with the sample record's names and how stored templates
 * are listed, loaded, saved and deleted, against each backend. The preview cases run from a table:
 * the fixture writes known names into the sample row, then compares the replaced text with the
 * expected one. The remaining tests make their own database and change its rows first. Templates
 * are addressed in two ways, by position in the sorted list for loading and by ID with row version
 * for writing, so a position has to be read again after a save or delete.
 */
#include "TempDatabase.h"

#include "compose/PersonaliseText.h"
#include "records/TemplateRecords.h"
#include "CaseName.h"

#include <gtest/gtest.h>

namespace {

// Fixed, so that the day words have known dates: two days back is 03.03.2004 and two days ahead
// 07.03.2004.
const QDate kToday(2004, 3, 5);

struct PreviewCase {
    const char* name;
    const char* text;
    const char* preview;
};

// GoogleTest finds this by argument lookup when it prints a parameter; without it a failure would
// show the struct's raw bytes.
void PrintTo(const PreviewCase& preview, std::ostream* out)
{
    *out << preview.text;
}

class PreviewTextTest : public ::testing::TestWithParam<std::tuple<Backend, PreviewCase>> {
protected:
    // Runs after db is constructed. The names hold Č, ž, Đ and ć, so the expected texts also prove
    // that names from the record are transliterated: Đurić becomes Djuric.
    void SetUp() override
    {
        db.Exec("UPDATE TestStudent SET Name = 'Miha', Surname = 'Čebular', FathersName = 'Tomaž', "
                "FathersSurname = 'Đurić', Ucitelj = 'Irena Kramar' WHERE ID = 1");
    }
    TempDatabase db{std::get<0>(GetParam())};
};

TEST_P(PreviewTextTest, ReplacesEntitiesFromTheSampleRecord)
{
    const PreviewCase& c = std::get<1>(GetParam());
    EXPECT_EQ(PreviewText(db.Podatki(), QString::fromUtf8(c.text), kToday), QString::fromUtf8(c.preview));
}

// Combine pairs each backend with each case. The case's name becomes part of the test's name, so
// it has to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryEntity, PreviewTextTest,
    ::testing::Combine(BothBackends(), ::testing::Values(
        // Always the father's form, whoever will receive the message.
        PreviewCase{"Prejemnik", "-prejemnik-", "gospod Tomaz Djuric"},
        PreviewCase{"Ucenec", "-ucenec-", "Miha Cebular"}, PreviewCase{"Ucitelj", "-ucitelj-", "prof. Irena Kramar"},
        PreviewCase{"Predvcerajsnjem", "-predvcerajsnjem-", "predvcerajsnjem, 03.03.2004,"},
        PreviewCase{"Vceraj", "-vceraj-", "vceraj, 04.03.2004,"}, PreviewCase{"Danes", "-danes-", "danes, 05.03.2004,"},
        PreviewCase{"Jutri", "-jutri-", "jutri, 06.03.2004,"},
        PreviewCase{"Pojutrisnjem", "-pojutrisnjem-", "pojutrisnjem, 07.03.2004,"},
        // Line breaks and the blanks at both ends stay, unlike in a sent message.
        PreviewCase{"LineBreaksAndEndBlanksStay", "  Lep pozdrav,\r\n-ucenec-!\r\n ",
                    "  Lep pozdrav,\r\nMiha Cebular!\r\n "},
        PreviewCase{"SlovenianLettersTransliterated", "čČšŠžŽđĐćĆ", "cCsSzZdjDjcC"},
        // Other capitals or blanks inside make no entity.
        PreviewCase{"OtherCapitalsOrBlanksMakeNoEntity", "-Ucenec- - ucenec- -ucenec", "-Ucenec- - ucenec- -ucenec"})),
    BackendAndCaseName());

class PreviewTextOfTheDatabase : public ::testing::TestWithParam<Backend> {};
class TemplateRecords : public ::testing::TestWithParam<Backend> {};

TEST_P(PreviewTextOfTheDatabase, WithoutTheSampleRecordEveryEntityIsStillReplaced)
{
    TempDatabase db(GetParam());
    // With no row the names are empty, but the fixed parts stay: the recipient is "gospod " + "" +
    // " " + "", hence two blanks after gospod, and the pupil is the single blank between two empty
    // names.
    db.Exec("DELETE FROM TestStudent");
    EXPECT_EQ(PreviewText(db.Podatki(), "[-prejemnik-|-ucenec-|-ucitelj-]", kToday), "[gospod  | |prof. ]");
}

TEST_P(PreviewTextOfTheDatabase, IsTheSentMessageBeforeItsLineBreaksAndEndsGo)
{
    TempDatabase db(GetParam());
    const QString text = " Spoštovani -prejemnik-,\r\n-ucenec- jutri (-jutri-) ne bo pri pouku. ";
    // These have to equal the names in the sample row of a new TempDatabase, because PreviewText
    // reads them from there while PersonaliseWithNames gets them here.
    const PersonNames sample{.name = "Janez",
                             .surname = "Novak",
                             .fathersName = "Marko",
                             .fathersSurname = "Novak",
                             .teacherName = "Ana Kos"};
    // The line break goes without a blank in its place, so both sides read "Spostovani gospod
    // Marko Novak,Janez Novak jutri (jutri, 06.03.2004,) ne bo pri pouku."
    EXPECT_EQ(PersonaliseWithNames(sample, text, RecipientKind::Father, kToday),
              PreviewText(db.Podatki(), text, kToday).remove("\r\n").trimmed());
}

TEST_P(TemplateRecords, TwoTemplatesWithOneDescriptionAreKeptApartByPosition)
{
    TempDatabase db(GetParam());
    // No ShownRow means a new row, even when the description is already taken.
    SaveTemplate(db.Podatki(), "Izlet", "prvi", std::nullopt);
    SaveTemplate(db.Podatki(), "Izlet", "drugi", std::nullopt);
    SaveTemplate(db.Podatki(), "Cepljenje", "tretji", std::nullopt);
    EXPECT_EQ(ListTemplates(db.Podatki()), QStringList({"Cepljenje", "Izlet", "Izlet"}));

    // Positions count from 0 in the sorted list: Cepljenje is 0, the first Izlet 1 and the second
    // 2.
    const MessageTemplate second = LoadTemplateAt(db.Podatki(), 2);
    EXPECT_EQ(second.memoText, "drugi");
    // The ID picks the row here; the description alone would fit two. The version is the one just
    // loaded.
    SaveTemplate(db.Podatki(), "Izlet", "drugi, popravljen", ShownRow{second.id, second.rowVersion});
    EXPECT_EQ(LoadTemplateAt(db.Podatki(), 1).memoText, "prvi");
    EXPECT_EQ(LoadTemplateAt(db.Podatki(), 2).memoText, "drugi, popravljen");

    const MessageTemplate first = LoadTemplateAt(db.Podatki(), 1);
    DeleteTemplate(db.Podatki(), {first.id, first.rowVersion});
    EXPECT_EQ(ListTemplates(db.Podatki()), QStringList({"Cepljenje", "Izlet"}));
    // With the first Izlet gone, the second moves up from position 2 to 1.
    EXPECT_EQ(LoadTemplateAt(db.Podatki(), 1).memoText, "drugi, popravljen");
}

TEST_P(TemplateRecords, PositionsOutsideTheListFallOnItsEnds)
{
    TempDatabase db(GetParam());
    // An empty list has no end to fall on, so the result carries ID 0.
    EXPECT_EQ(LoadTemplateAt(db.Podatki(), -1).id, 0);
    SaveTemplate(db.Podatki(), "B", "b", std::nullopt);
    SaveTemplate(db.Podatki(), "A", "a", std::nullopt);
    // Sorted, the list is A, B although B was saved first; -1 gives the first and 7 the last.
    EXPECT_EQ(LoadTemplateAt(db.Podatki(), -1).shortDesc, "A");
    EXPECT_EQ(LoadTemplateAt(db.Podatki(), 7).shortDesc, "B");
}

INSTANTIATE_TEST_SUITE_P(Backends, PreviewTextOfTheDatabase, BothBackends(), BackendName());
INSTANTIATE_TEST_SUITE_P(Backends, TemplateRecords, BothBackends(), BackendName());

} // namespace
