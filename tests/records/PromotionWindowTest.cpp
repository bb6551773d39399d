/*
 * Works the yearly promotion window through its named controls and compares the list, labels and
 * buttons with the database behind them. The window moves between two states: the start, and a
 * preview opened by PrikaziSeznam. IzvediOperacijo carries the promotion out and PrekliciSpremembe
 * drops it, and both lead back to the start. Showing the window again after it was closed in the
 * preview does so too. The tests insert their classes first, then open the window, click, and
 * finally count rows and safety copies.
 */
#include "RecordWindowFixture.h"
#include <QApplication>
#include "SchoolRows.h"

#include "windows/records/PrestaviMgmnt.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>

namespace {

class PromotionWindowTest : public RecordWindowFixture<TPrestaviManageForm> {
protected:
    // Texts come in the order shown, so comparing the result with a list checks the order as well.
    QStringList Lines()
    {
        QStringList lines;
        auto* list = Find<QListWidget>("PrestaviListBox");
        for (int k = 0; k < list->count(); ++k) lines << list->item(k)->text();
        return lines;
    }
    QString Label(const char* name) { return Find<QLabel>(name)->text(); }
    // Call it with the form on screen: isVisible() is also false for children of a hidden window,
    // so the two checks for hidden parts would pass there without meaning anything.
    bool InStartState()
    {
        return Enabled("PrikaziSeznam") && Enabled("BackToMain") && !Shown("SeznamRazredov")
               && !Shown("PrestaviManagePanel") && !Enabled("IzvediOperacijo") && !Enabled("PrekliciSpremembe");
    }
    // Looks in the folder of the temporary database, where the safety copy is expected.
    QStringList Copies() { return QDir(db.Folder()).entryList({"vt-*.mdb"}); }
    qint64 Classes() { return db.ScalarInteger("SELECT COUNT(*) FROM Class"); }
};

// Year 2 is the top here, so 2.a goes with its two students and 1.a takes its place. Success opens
// no message box; the name of the copy appears in StanjeLabel instead.
TEST_F(PromotionWindowTest, PreviewsThenPromotesAndNamesTheSafetyCopy)
{
    const qint64 first = InsertClass(db, "1", "a", "Ana Kos");
    const qint64 second = InsertClass(db, "2", "a", "Bor Lah");
    InsertStudent(db, {"Eva", "Hribar", second});
    InsertStudent(db, {"Jan", "Hribar", second});
    Open();
    EXPECT_EQ(form.windowTitle(), "Letno prestavljanje razredov");
    EXPECT_TRUE(InStartState());

    Click("PrikaziSeznam");
    EXPECT_EQ(Lines(), QStringList({"Razred 1.a bo prestavljen v 2.a", "Razred 2.a bo izbrisan iz baze!"}));
    EXPECT_EQ(Label("IzbrRaz"), "Število razredov, ki bo izbrisanih: 1");
    EXPECT_EQ(Label("IzbrUc"), "Število učencev, ki bo izbrisanih: 2");
    EXPECT_TRUE(Shown("SeznamRazredov"));
    EXPECT_TRUE(Enabled("IzvediOperacijo"));
    EXPECT_FALSE(Enabled("BackToMain"));

    Click("IzvediOperacijo");
    EXPECT_TRUE(InStartState());
    EXPECT_TRUE(MessageBox::ShownBoxes().isEmpty());
    // Looked up by the old ID, which shows that the class kept its row and just its year changed.
    EXPECT_EQ(db.ScalarInteger(QStringLiteral("SELECT COUNT(*) FROM Class WHERE ID = %1 AND Year = '2'").arg(first)),
              1);
    EXPECT_EQ(Classes(), 1);
    // Must end the test when there is no copy, as the next line takes the first entry of the list.
    ASSERT_EQ(Copies().size(), 1);
    EXPECT_TRUE(Label("StanjeLabel").contains(Copies().first())) << Label("StanjeLabel").toStdString();
}

// Ticked in the preview, the promotion takes the leaving pupils' log lines; the
// box is off again the next time.
TEST_F(PromotionWindowTest, WithTheBoxTickedTheLeavingPupilsLinesGoWithThem)
{
    InsertClass(db, "1", "a", "Ana Kos");
    InsertStudent(db, {"Eva", "Hribar", InsertClass(db, "2", "a", "Bor Lah")});
    // The one log line, which has to be gone after the promotion because the box is ticked.
    InsertSentMessage(db, {"+38630234567", "Eva, jutri ni pouka.", 1});
    Open();
    Click("PrikaziSeznam");
    auto* box = Find<QCheckBox>("IzbrisiSporocilaOdhajajocih");
    EXPECT_FALSE(box->isChecked());
    // A check box reacts on its indicator and label, not on empty space to the right. The click
    // therefore goes near the left edge rather than to the middle of a possibly wider widget.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    ASSERT_TRUE(box->isChecked());
    Click("IzvediOperacijo");
    EXPECT_TRUE(MessageBox::ShownBoxes().isEmpty());
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM SentSMS"), 0);
    Click("PrikaziSeznam");
    EXPECT_FALSE(box->isChecked());
}

// With no year 9 present, 8 is the highest valid year and 8.a is deleted; "osmi" does not count as
// a year above it. Eva is in osmi.b, so no student is announced as leaving.
TEST_F(PromotionWindowTest, AClassOfAnotherYearIsNamedAndLeftWhereItIs)
{
    InsertClass(db, "8", "a", "Ana Kos");
    const qint64 other = InsertClass(db, "osmi", "b", "Bor Lah");
    InsertStudent(db, {"Eva", "Hribar", other});
    Open();
    Click("PrikaziSeznam");
    EXPECT_EQ(Lines(), QStringList({"Razred 8.a bo izbrisan iz baze!",
                                    "Razred osmi.b ne bo prestavljen: letnik ni od 1 do 9"}));
    EXPECT_EQ(Label("IzbrRaz"), "Število razredov, ki bo izbrisanih: 1");
    EXPECT_EQ(Label("IzbrUc"), "Število učencev, ki bo izbrisanih: 0");
    EXPECT_EQ(Label("StanjeLabel"), "Letnik razreda je celo število od 1 do 9. Razrede, ki ne bodo prestavljeni, "
                                    "popravite v oknu »Upravljanje z razredi«.");
    Click("IzvediOperacijo");
    EXPECT_EQ(db.ScalarInteger(QStringLiteral("SELECT COUNT(*) FROM Class WHERE ID = %1 AND Year = 'osmi'").arg(other)),
              1);
    EXPECT_EQ(Classes(), 1);
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM Student"), 1);
}

// The list has a line, yet there is no class to move or delete, so the button that promotes stays
// disabled.
TEST_F(PromotionWindowTest, OnlyClassesOfAnotherYearLeaveNothingToPromote)
{
    InsertClass(db, "osmi", "b", "Bor Lah");
    Open();
    Click("PrikaziSeznam");
    EXPECT_EQ(Lines(), QStringList({"Razred osmi.b ne bo prestavljen: letnik ni od 1 do 9"}));
    EXPECT_FALSE(Enabled("IzvediOperacijo"));
    EXPECT_TRUE(Label("StanjeLabel").startsWith("Letnik razreda je celo število od 1 do 9."));
}

TEST_F(PromotionWindowTest, CancelLeavesThePreviewAndChangesNothing)
{
    InsertClass(db, "1", "a", "Ana Kos");
    Open();
    Click("PrikaziSeznam");
    Click("PrekliciSpremembe");
    EXPECT_TRUE(InStartState());
    EXPECT_EQ(Classes(), 1);
    EXPECT_TRUE(Copies().isEmpty());
}

TEST_F(PromotionWindowTest, EscapeKeepsAnOpenPreviewAndClosesOnlyFromTheStart)
{
    InsertClass(db, "1", "a", "Ana Kos");
    Open();
    Click("PrikaziSeznam");
    // Sent to whichever widget has the focus, as a real key press would be. It is asked for again
    // after the cancel below, because the focus may have moved when the preview closed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(Shown("SeznamRazredov"));
    EXPECT_TRUE(Enabled("PrekliciSpremembe"));

    Click("PrekliciSpremembe");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(Classes(), 1);
}

// The preview opens even with an empty list: cancelling is possible, which it is not in the start
// state, while promoting is not.
TEST_F(PromotionWindowTest, WithNoClassesItSaysThereIsNothingToPromote)
{
    Open();
    Click("PrikaziSeznam");
    EXPECT_TRUE(Lines().isEmpty());
    EXPECT_EQ(Label("IzbrRaz"), "Število razredov, ki bo izbrisanih: 0");
    EXPECT_EQ(Label("IzbrUc"), "Število učencev, ki bo izbrisanih: 0");
    EXPECT_EQ(Label("StanjeLabel"), "V bazi ni razredov, zato ni ničesar za prestaviti.");
    EXPECT_FALSE(Enabled("IzvediOperacijo"));
    EXPECT_TRUE(Enabled("PrekliciSpremembe"));
}

TEST_F(PromotionWindowTest, ACopyThatCannotBeMadeStopsThePromotionAndSaysWhy)
{
    InsertClass(db, "1", "a", "Ana Kos");
    InsertClass(db, "2", "a", "Bor Lah");
    Open();
    Click("PrikaziSeznam");
    // Done after the preview, so that the failure happens when the copy is made and not earlier.
    ASSERT_TRUE(QDir(db.Folder()).removeRecursively());
    Click("IzvediOperacijo");

    ASSERT_EQ(ErrorBoxes().size(), 1);
    EXPECT_TRUE(ErrorBoxes().first().startsWith("Varnostne kopije baze")) << ErrorBoxes().first().toStdString();
    EXPECT_TRUE(ErrorBoxes().first().contains("Razredi niso bili prestavljeni"));
    EXPECT_TRUE(InStartState());
    EXPECT_EQ(Classes(), 2);
    // The count of 2 shows that 2.a was not deleted; this shows that 1.a was not moved either.
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM Class WHERE Year = '1'"), 1);
}

TEST_F(PromotionWindowTest, ClosingThePreviewReturnsToTheStartAtTheNextShowing)
{
    InsertClass(db, "1", "a", "Ana Kos");
    Open();
    Click("PrikaziSeznam");
    // Closed without cancelling first. FormCreate is not called again, so the return to the start
    // has to come from closing or showing the form itself.
    form.close();
    form.show();
    EXPECT_TRUE(InStartState());
    EXPECT_EQ(Label("StanjeLabel"), QString());
}

} // namespace
