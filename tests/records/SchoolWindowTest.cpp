/*
 * Tests the school details window in its two modes: browsing, where the fields are locked, and
 * editing, where saving is offered only while every field is filled. SetUp writes a known school,
 * one class and one student before the window opens, since the window is compared with those
 * values from its first showing. The tests then type into the fields and save, cancel, close or
 * meet a database that refuses the write, and compare the window with kStored or with the typed
 * text.
 */
#include "RecordWindowFixture.h"
#include "SchoolRows.h"

#include "windows/records/SchoolMgmnt.h"

#include <QLabel>

namespace {

// Fields() returns the texts in this order, so kStored and the lists in the tests must follow it.
const char* const kFields[] = {"ImeSoleEdit", "UlicaSoleEdit", "HisnaStEdit", "PostnaStEdit", "KrajSoleEdit"};

class SchoolWindowTest : public RecordWindowFixture<TSchoolManageForm> {
protected:
    void SetUp() override
    {
        // The base clears the recorded message boxes; without this call, a box left by an earlier
        // test would be counted in ErrorBoxes().
        RecordWindowFixture::SetUp();
        db.Exec("UPDATE School SET SchName = 'OŠ Bistrica', Street = 'Šolska ulica', HouseNum = '3', "
                "ZipCode = '4290', City = 'Tržič' WHERE ID = 1");
        const qint64 classId = InsertClass(db, "1", "a", "Ana Kos");
        InsertStudent(db, {"Eva", "Hribar", classId});
        Open();
    }
    QStringList Fields()
    {
        QStringList texts;
        for (const char* field : kFields) texts << Text(field);
        return texts;
    }
    bool Browsing()
    {
        bool fieldsOff = true;
        for (const char* field : kFields) fieldsOff = fieldsOff && !Enabled(field);
        return fieldsOff && Enabled("UrediPodatke") && Enabled("BackToMain") && !Shown("SchoolManagePanel")
               && !Enabled("ShraniSpremembe") && !Enabled("PrekliciSpremembe");
    }
    // Repeats the values SetUp writes to the School row; the two must be changed together.
    const QStringList kStored{"OŠ Bistrica", "Šolska ulica", "3", "4290", "Tržič"};
};

TEST_F(SchoolWindowTest, ShowsTheSchoolAndItsCountsWhileBrowsing)
{
    EXPECT_EQ(form.windowTitle(), "Podrobnosti o šoli");
    EXPECT_EQ(Fields(), kStored);
    EXPECT_EQ(Find<QLabel>("RazredivsoliLabel")->text(), "Število razredov v šoli: 1");
    EXPECT_EQ(Find<QLabel>("UcencivsoliLabel")->text(), "Število učencev v šoli: 1");
    EXPECT_TRUE(Browsing());
}

TEST_F(SchoolWindowTest, SavesWhatWasTypedOnlyWhileEveryFieldHoldsSomething)
{
    Click("UrediPodatke");
    EXPECT_TRUE(Shown("SchoolManagePanel"));
    EXPECT_TRUE(Enabled("ShraniSpremembe"));
    EXPECT_FALSE(Enabled("BackToMain"));
    Type("KrajSoleEdit", "");
    EXPECT_FALSE(Enabled("ShraniSpremembe"));
    Type("KrajSoleEdit", " "); // blanks count as filled and are saved as typed
    EXPECT_TRUE(Enabled("ShraniSpremembe"));
    Type("ImeSoleEdit", "OŠ Đuro Čop");
    Click("ShraniSpremembe");

    EXPECT_TRUE(Browsing());
    EXPECT_EQ(Fields(), QStringList({"OŠ Đuro Čop", "Šolska ulica", "3", "4290", " "}));
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM School WHERE SchName = 'OŠ Đuro Čop' AND City = ' '"), 1);
}

TEST_F(SchoolWindowTest, CancelAndClosingDropTheTypedValues)
{
    Click("UrediPodatke");
    Type("UlicaSoleEdit", "Nova ulica");
    Click("PrekliciSpremembe");
    EXPECT_TRUE(Browsing());
    EXPECT_EQ(Fields(), kStored);

    Click("UrediPodatke");
    Type("UlicaSoleEdit", "Nova ulica");
    form.close();
    EXPECT_FALSE(form.isVisible());
    // The same window object is shown again, so the typed street would still be there if showing
    // it did not bring back the stored values.
    form.show();
    EXPECT_TRUE(Browsing());
    EXPECT_EQ(Fields(), kStored);
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM School WHERE Street = 'Šolska ulica'"), 1);
}

TEST_F(SchoolWindowTest, AFailingSaveKeepsTheTypedValuesInEditMode)
{
    // The trigger aborts the update with a text of its own, so the test can find that text in the
    // error box while reads keep working.
    db.Exec("CREATE TRIGGER Full BEFORE UPDATE ON School BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    Click("UrediPodatke");
    Type("HisnaStEdit", "12 b");
    Click("ShraniSpremembe");

    ASSERT_EQ(ErrorBoxes().size(), 1);
    EXPECT_TRUE(ErrorBoxes().first().contains("database or disk is full"));
    EXPECT_TRUE(Enabled("HisnaStEdit"));
    EXPECT_TRUE(Enabled("ShraniSpremembe"));
    EXPECT_EQ(Text("HisnaStEdit"), "12 b");
}

TEST_F(SchoolWindowTest, AReadOnlyDatabaseRefusesTheSaveAndKeepsTheTyping)
{
    db.Exec("PRAGMA query_only = ON");
    Click("UrediPodatke");
    Type("ImeSoleEdit", "OŠ Kranj");
    Click("ShraniSpremembe");
    EXPECT_EQ(ErrorBoxes().size(), 1);
    EXPECT_EQ(Text("ImeSoleEdit"), "OŠ Kranj");
    EXPECT_TRUE(Enabled("PrekliciSpremembe"));
}

} // namespace
