/*
 * Drives the template window through its combo box, description field and text memo, and checks
 * the live preview and the stored rows. The fixture stores three templates, two with the same
 * description, and opens the form. Tests choose a template, enter add or edit mode, and leave it
 * by save, cancel, delete or close, after which Browsing() should hold again. Line breaks and
 * placeholders matter throughout: the memo shows the raw text, while the preview shows it with
 * sample values filled in.
 */
#include "HeldByAnotherProgram.h"
#include "RecordWindowFixture.h"

#include "data/Query.h"
#include "gateway/GatewayLine.h"
#include "windows/records/MessageMgmnt.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QListWidget>

namespace {

class MessageWindowTest : public RecordWindowFixture<TMessageManageForm> {
protected:
    void SetUp() override
    {
        RecordWindowFixture::SetUp();
        // The list is sorted by description, so "Cepljenje" is position 0, and the two "Izlet"
        // follow in key order: "Prvi" at 1 and "Drugi" at 2. The text with CRLF is there to test
        // how line breaks are carried.
        db.Exec("INSERT INTO Sporocila (ShortDesc, MemoText) VALUES ('Izlet', 'Prvi -ucenec-'), "
                "('Cepljenje', 'Spoštovani -prejemnik-,\r\njutri je cepljenje.'), ('Izlet', 'Drugi')");
        Open();
    }
    QComboBox* List() { return Find<QComboBox>("ChooseGroupBox"); }
    QStringList Rows()
    {
        QStringList rows;
        for (int k = 0; k < List()->count(); ++k) rows << List()->itemText(k);
        return rows;
    }
    void Choose(int position) { ClickPopupRow("ChooseGroupBox", position); }
    QString Memo(const char* name) { return Find<QPlainTextEdit>(name)->toPlainText(); }
    void TypeText(const QString& text)
    {
        // Clears the old text with a key press and types the new one, so the window sees the same
        // edits as from a user.
        auto* memo = Find<QPlainTextEdit>("SporociloMemo");
        memo->selectAll();
        QTest::keyClick(memo, Qt::Key_Delete);
        TypeKeys(memo, text);
    }
    // Reads straight from the table. Among equal descriptions nth counts by key, and value() gives
    // an empty string when there are not that many rows.
    QString Stored(const QString& desc, int nth = 0)
    {
        QStringList texts;
        Query query(db.Podatki());
        query.SetSql("SELECT MemoText FROM Sporocila WHERE ShortDesc = :D ORDER BY ID");
        query.BindText("D", desc);
        query.Open();
        for (; !query.AtEnd(); query.Next()) texts << query.ReadText("MemoText");
        return texts.value(nth);
    }
    bool Browsing()
    {
        // The preview stays enabled while browsing, unlike the description and text fields.
        return Enabled("ChooseGroupBox") && Enabled("DodajSMS") && Enabled("UrediSMS") && Enabled("BackToMain")
               && !Shown("SMSManagePanel") && !Shown("SMSEntitiesGB") && !Enabled("OpisEdit")
               && !Enabled("SporociloMemo") && Enabled("PredogledMemo");
    }
};

TEST_F(MessageWindowTest, ATemplateThatCouldNotBeReadLeavesNoOtherTemplateToEdit)
{
    // Keeps the wait for the lock short, so the blocked read fails within the test.
    db.Exec("PRAGMA busy_timeout = 50");
    Choose(0);
    ASSERT_EQ(Text("OpisEdit"), "Cepljenje");
    HeldByAnotherProgram held(db.Path(), "BEGIN EXCLUSIVE");
    Choose(1);
    held.Release();
    ASSERT_EQ(ErrorBoxes().size(), 1);
    // The fields still held "Cepljenje" when position 1 was chosen. They are emptied, so the old
    // template cannot be edited under the new choice.
    EXPECT_EQ(Text("OpisEdit"), "");
    EXPECT_EQ(Memo("SporociloMemo"), "");

    // Nothing is loaded, so the click must not enter edit mode.
    Click("UrediSMS");
    EXPECT_TRUE(Browsing());

    Choose(1);
    EXPECT_EQ(Text("OpisEdit"), "Izlet");
    EXPECT_EQ(Memo("SporociloMemo"), "Prvi -ucenec-");
}

TEST_F(MessageWindowTest, ACancelThatCannotReadTheStoredTemplateLeavesNoTypingToEditAgain)
{
    db.Exec("PRAGMA busy_timeout = 50");
    Choose(0);
    Click("UrediSMS");
    Type("OpisEdit", "Cepljenje jutri");
    HeldByAnotherProgram held(db.Path(), "BEGIN EXCLUSIVE");
    Click("PrekliciSpremembe");
    held.Release();
    ASSERT_EQ(ErrorBoxes().size(), 1);
    EXPECT_TRUE(Browsing());
    // Cancel could not fetch the stored description, so the typed one is cleared and not left
    // behind.
    EXPECT_EQ(Text("OpisEdit"), "");

    Click("UrediSMS");
    EXPECT_TRUE(Browsing());
    EXPECT_EQ(Stored("Cepljenje"), "Spoštovani -prejemnik-,\r\njutri je cepljenje.");
}

TEST_F(MessageWindowTest, OpensOnTheSortedListWithNothingChosen)
{
    EXPECT_EQ(form.windowTitle(), "Upravljanje s sporočili");
    EXPECT_EQ(Rows(), QStringList({"Cepljenje", "Izlet", "Izlet"}));
    EXPECT_EQ(List()->currentIndex(), -1);
    EXPECT_EQ(List()->lineEdit()->placeholderText(), "Izberite predlogo sporočila");
    EXPECT_TRUE(Browsing());
    EXPECT_EQ(Text("OpisEdit"), QString());
}

TEST_F(MessageWindowTest, AChosenTemplateShowsItsTextAndPreviewWithTheirLineBreaks)
{
    Choose(0);
    EXPECT_EQ(Text("OpisEdit"), "Cepljenje");
    // The stored CRLF shows as a single newline, which is how QPlainTextEdit returns its text.
    EXPECT_EQ(Memo("SporociloMemo"), "Spoštovani -prejemnik-,\njutri je cepljenje.");
    // The preview replaces "-prejemnik-" with the sample recipient and also writes "š" as "s".
    EXPECT_EQ(Memo("PredogledMemo"), "Spostovani gospod Marko Novak,\njutri je cepljenje.");
}

TEST_F(MessageWindowTest, EditingTheSecondOfTwoEqualDescriptionsRewritesOnlyIt)
{
    // Position 2 is the second "Izlet". Its description cannot tell it from the first, so the save
    // has to go by key.
    Choose(2);
    Click("UrediSMS");
    EXPECT_TRUE(Shown("SMSEntitiesGB"));
    EXPECT_EQ(Find<QListWidget>("SMSEntitiesListBox")->count(), 8);
    EXPECT_EQ(Find<QListWidget>("SMSEntitiesListBox")->item(3)->text(), "-predvcerajsnjem- Predvčerajšnji datum");
    EXPECT_TRUE(Enabled("BrisiSMS"));
    EXPECT_TRUE(Enabled("ShraniSpremembe"));
    TypeText("Drugi -ucitelj-\nvrstica");
    EXPECT_EQ(Memo("PredogledMemo"), "Drugi prof. Ana Kos\nvrstica");
    Click("ShraniSpremembe");

    EXPECT_TRUE(Browsing());
    EXPECT_EQ(List()->currentIndex(), -1);
    EXPECT_EQ(Stored("Izlet", 0), "Prvi -ucenec-");
    // The newline typed in the memo is stored as CRLF, the form the other stored texts use.
    EXPECT_EQ(Stored("Izlet", 1), "Drugi -ucitelj-\r\nvrstica");
}

TEST_F(MessageWindowTest, AddModeSavesOnceDescriptionAndTextAreTyped)
{
    Click("DodajSMS");
    EXPECT_EQ(Rows().last(), QString());
    // The empty placeholder follows the three templates and is the current entry while adding.
    EXPECT_EQ(List()->currentIndex(), 3);
    EXPECT_FALSE(Enabled("BrisiSMS"));
    EXPECT_FALSE(Enabled("ShraniSpremembe"));
    Type("OpisEdit", "Athletika");
    // A description alone is not enough; saving waits for the text as well.
    EXPECT_FALSE(Enabled("ShraniSpremembe"));
    TypeText("Jutri -jutri- tekmujemo.");
    EXPECT_TRUE(Enabled("ShraniSpremembe"));
    Click("ShraniSpremembe");

    EXPECT_TRUE(Browsing());
    EXPECT_EQ(Rows(), QStringList({"Athletika", "Cepljenje", "Izlet", "Izlet"}));
    EXPECT_EQ(Stored("Athletika"), "Jutri -jutri- tekmujemo.");
}

// A template is sent as one gateway line: a longer one is refused while it is typed.
TEST_F(MessageWindowTest, TextBeyondTheGatewayLineLimitIsRefused)
{
    Click("DodajSMS");
    // Empties the record of boxes, so the count below covers just the one raised by the paste.
    MessageBox::ClearShownBoxes();
    // One character over the limit. The paste is refused as a whole, so the memo stays empty and
    // is not filled up to the limit.
    QApplication::clipboard()->setText(QString(kGatewayLineLimit + 1, u'a'));
    Find<QPlainTextEdit>("SporociloMemo")->paste();
    EXPECT_TRUE(Memo("SporociloMemo").isEmpty());
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    EXPECT_TRUE(MessageBox::ShownBoxes().at(0).text.contains(QString::number(kGatewayLineLimit)));
}

TEST_F(MessageWindowTest, CancelDropsThePlaceholderOrTheTypedChanges)
{
    Click("DodajSMS");
    Type("OpisEdit", "Nekaj");
    Click("PrekliciSpremembe");
    EXPECT_TRUE(Browsing());
    EXPECT_EQ(Rows(), QStringList({"Cepljenje", "Izlet", "Izlet"}));
    EXPECT_EQ(Text("OpisEdit"), QString());

    Choose(1);
    Click("UrediSMS");
    TypeText("spremenjeno");
    Click("PrekliciSpremembe");
    EXPECT_TRUE(Browsing());
    EXPECT_EQ(Memo("SporociloMemo"), "Prvi -ucenec-");
    // The preview goes back along with the text: "-ucenec-" becomes "Janez Novak" again.
    EXPECT_EQ(Memo("PredogledMemo"), "Prvi Janez Novak");
    EXPECT_EQ(Stored("Izlet"), "Prvi -ucenec-");
}

TEST_F(MessageWindowTest, DeleteRemovesTheLoadedTemplateWithoutAQuestion)
{
    Choose(1);
    Click("UrediSMS");
    Click("BrisiSMS");
    EXPECT_TRUE(MessageBox::ShownBoxes().isEmpty());
    EXPECT_TRUE(Browsing());
    EXPECT_EQ(Rows(), QStringList({"Cepljenje", "Izlet"}));
    // The first "Izlet" was loaded and is gone, so the one left is "Drugi".
    EXPECT_EQ(Stored("Izlet"), "Drugi");
}

TEST_F(MessageWindowTest, AFailingSaveKeepsTheTypedTextInItsMode)
{
    // Inserts now fail with a text the test can recognise, which must reach the error box. Reading
    // still works.
    db.Exec(
        "CREATE TRIGGER Full BEFORE INSERT ON Sporocila BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    Click("DodajSMS");
    Type("OpisEdit", "Roditeljski sestanek");
    TypeText("V četrtek ob 17h.");
    Click("ShraniSpremembe");

    ASSERT_EQ(ErrorBoxes().size(), 1);
    EXPECT_TRUE(ErrorBoxes().first().contains("database or disk is full"));
    EXPECT_EQ(Text("OpisEdit"), "Roditeljski sestanek");
    EXPECT_EQ(Memo("SporociloMemo"), "V četrtek ob 17h.");
    EXPECT_TRUE(Enabled("ShraniSpremembe"));
    // The placeholder is still in the list, so the user can try to save again in the same mode.
    EXPECT_EQ(Rows().last(), QString());
}

TEST_F(MessageWindowTest, WithoutTheSampleRecordThePreviewStillFollows)
{
    // This table supplies the names for the preview. Without its row both name parts are empty and
    // just the blank between them remains, so "Prvi -ucenec-" becomes "Prvi" and two blanks.
    db.Exec("DELETE FROM TestStudent");
    Choose(1);
    EXPECT_EQ(Memo("PredogledMemo"), "Prvi  ");
    EXPECT_TRUE(ErrorBoxes().isEmpty());
}

TEST_F(MessageWindowTest, ClosingInEditModeDiscardsTheTyping)
{
    Choose(0);
    Click("UrediSMS");
    TypeText("x");
    form.close();
    form.show();
    EXPECT_TRUE(Browsing());
    // The typed "x" never reached the table, because closing counts as giving up the edit.
    EXPECT_EQ(Stored("Cepljenje"), "Spoštovani -prejemnik-,\r\njutri je cepljenje.");
}

TEST_F(MessageWindowTest, TypingAfterAddLandsInTheDescriptionAndEscapeInTheTextKeepsTheWindow)
{
    Click("DodajSMS");
    // The keys go to whichever widget has the focus, which shows that adding puts it in the
    // description. Tab must then lead to the text memo.
    QTest::keyClicks(QApplication::focusWidget(), "Izlet");
    EXPECT_EQ(Text("OpisEdit"), "Izlet");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Find<QWidget>("SporociloMemo"));
    QTest::keyClicks(QApplication::focusWidget(), "Jutri");
    // Escape pressed in the memo must neither close the window nor lose the text or the mode.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(Memo("SporociloMemo"), "Jutri");
    EXPECT_TRUE(Enabled("PrekliciSpremembe"));
    Click("PrekliciSpremembe");
    // Back in browsing, Escape does close the window. The count of three shows that nothing typed
    // was saved.
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM Sporocila"), 3);
}

} // namespace
