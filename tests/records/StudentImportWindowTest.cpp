/*
 * Drives the import and export windows, and the two places the import is opened from, with
 * simulated keys and clicks on a temporary database. An import test writes a CSV file, lets the
 * window read it into a preview, clicks "Uvozi" and compares labels, table rows, recorded message
 * boxes and the stored rows. The order counts: the preview needs a file that was read, and the
 * import writes what the preview shows. The last two tests open the import from the main menu and
 * from the student window and check that their class lists follow.
 */
#include "HeldByAnotherProgram.h"
#include "HelpChecks.h"
#include "RecordWindowFixture.h"
#include "SchoolRows.h"
#include "ShownDialog.h"

#include "windows/records/StudentExportWindow.h"
#include "shell/MainUnit.h"
#include "shell/VeltranoApplication.h"
#include "windows/records/StudentImportWindow.h"
#include "windows/records/StudentMgmnt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QAction>
#include <QApplication>
#include <QTreeView>

namespace {

// Takes raw bytes, so a test decides the encoding itself. Opening for writing empties an existing
// file, which lets a test replace the one from SetUp, and the file is closed on return. A failed
// ASSERT leaves this helper but not the test that called it.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A school with 7.a, where Ana Novak already is, and a file of four pupils in
// Windows-1250 (Č C8, Ž 8E) with a refused name, an unknown class and a wrong number.
class ImportWindow : public RecordWindowFixture<StudentImportWindow> {
protected:
    void SetUp() override
    {
        RecordWindowFixture::SetUp();
        // Class, pupil and file are in place before the window opens.
        InsertStudent(db, {"Ana", "Novak", InsertClass(db, "7", "a", "Ana Kos")});
        path = db.Folder() + "/ucenci.csv";
        // The literals are split after the hex escapes because a hex escape takes in as many hex
        // digits as follow: "\xE8" directly before "eta" would swallow the e.
        WriteFile(path, QByteArray("Ime;Priimek;Razred;Telefon o\xE8"
                                   "eta\r\n"
                                   "\x8E"
                                   "an;\xC8"
                                   "eh;7.a;041 234 567\r\n"
                                   "Ana;Novak;7a;\r\n"
                                   "Jan;Kos;8.b;\r\n"
                                   "Eva;Lah;7. a;041 12a 456\r\n"));
        Open();
    }

    // Tests that replace the file call this afterwards, since the window shows what it last read.
    void ReadFile()
    {
        Type("DatotekaPot", path);
        Click("PreberiDatoteko");
    }

    // Turns a row into one text of five cells: line in the file, pupil, class, outcome and reason.
    // A row without a reason therefore ends in " | ". The model is read and not the screen, so
    // rows scrolled out of sight count too.
    QStringList PreviewLines()
    {
        QStringList lines;
        const QAbstractItemModel* rows = Find<QTreeView>("PredogledTabela")->model();
        for (int row = 0; row < rows->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < rows->columnCount(); ++column)
                cells << rows->index(row, column).data().toString();
            lines << cells.join(" | ");
        }
        return lines;
    }

    QString Label(const char* name) { return Find<QLabel>(name)->text(); }

    // The file the window reads; a test may overwrite it before or after the reading.
    QString path;
};

TEST_F(ImportWindow, ReadsTheFileProposesColumnsAndPreviewsEveryRow)
{
    ReadFile();
    EXPECT_EQ(Label("DatotekaOpis"), QStringLiteral("Kodiranje Windows-1250, ločilo »;«, vrstic z učenci: 4."));
    // The lists are numbered from 1, in the order of the file's columns.
    EXPECT_EQ(Find<QComboBox>("Stolpec1")->currentText(), "Ime");
    EXPECT_EQ(Find<QComboBox>("Stolpec3")->currentText(), "Razred");
    EXPECT_EQ(Find<QComboBox>("Stolpec4")->currentText(), QStringLiteral("Telefon očeta"));
    // The file writes the class as "7.a", "7a" and "7. a", and the preview shows all three as 7.a.
    // Eva is added in spite of her father's wrong number, while the unknown class refuses Jan.
    EXPECT_EQ(PreviewLines(),
              (QStringList{QStringLiteral("2 | Žan Čeh | 7.a | dodan | "),
                           QStringLiteral("3 | Ana Novak | 7.a | preskočen | v razredu 7.a že je"),
                           QStringLiteral("4 | Jan Kos | 8.b | zavrnjen | razreda 8.b ni"),
                           QStringLiteral("5 | Eva Lah | 7.a | dodan | telefon očeta: številka »041 12a 456« "
                                          "ima znak »a«, ki ga v telefonski številki ne more biti, uvožen bo "
                                          "prazen in brez pošiljanja")}));
    // The file has no mothers' numbers: nothing will go to the two new pupils' mothers.
    EXPECT_EQ(Label("PredogledPovzetek"), QStringLiteral("Zapisanih bo: 2, preskočenih: 1, zavrnjenih: 1. Staršev "
                                                         "brez številke, ki jim sporočila ne bodo poslana: 2."));
    // The preview must not write: Ana is still the only pupil.
    EXPECT_EQ(db.ScalarInteger("SELECT count(*) FROM Student"), 1);
}

TEST_F(ImportWindow, ChoicesChangeThePreviewAndUvoziWritesItWithItsSummary)
{
    ReadFile();
    // Each click previews the rows again without another reading of the file.
    QTest::mouseClick(Find<QCheckBox>("UstvariRazrede"), Qt::LeftButton);
    QTest::mouseClick(Find<QCheckBox>("PosodobiUcence"), Qt::LeftButton);
    // Rows 3 and 4 are the ones the two choices decide: Ana was skipped and Jan refused before.
    EXPECT_EQ(PreviewLines().mid(1, 2),
              (QStringList{QStringLiteral("3 | Ana Novak | 7.a | posodobljen | v razredu 7.a že je"),
                           QStringLiteral("4 | Jan Kos | 8.b | dodan | nov razred 8.b")}));
    Click("Uvozi");
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    EXPECT_EQ(MessageBox::ShownBoxes().first().text,
              QStringLiteral("Dodanih: 3, posodobljenih: 1, preskočenih: 0, zavrnjenih: 0."));
    EXPECT_TRUE(form.Imported());
    // Ana was there already and is updated, so three new pupils make four.
    EXPECT_EQ(db.ScalarInteger("SELECT count(*) FROM Student"), 4);
    EXPECT_EQ(db.ScalarInteger("SELECT count(*) FROM Class WHERE Year = '8' AND Division = 'b'"), 1);
    // Previewed again with updating on, every row now rewrites a stored pupil.
    // Ana's and Jan's fathers have empty cells; an update keeps the mothers' stored numbers.
    EXPECT_EQ(Label("PredogledPovzetek"), QStringLiteral("Zapisanih bo: 4, preskočenih: 0, zavrnjenih: 0. Staršev "
                                                         "brez številke, ki jim sporočila ne bodo poslana: 2."));
}

TEST_F(ImportWindow, SummaryOfManyRefusedRowsListsTheFirstAndCountsTheRest)
{
    QByteArray bytes("Ime;Priimek;Razred\r\nJan;Kos;7.a\r\n");
    for (char letter = 'a'; letter < 'a' + 17; ++letter) bytes += QByteArray("Eva;Lah") + letter + ";9.z\r\n";
    WriteFile(path, bytes);
    ReadFile();
    Click("Uvozi");
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    const QStringList lines = MessageBox::ShownBoxes().first().text.split(u'\n');
    ASSERT_EQ(lines.size(), 17);
    EXPECT_EQ(lines.first(), QStringLiteral("Dodanih: 1, posodobljenih: 0, preskočenih: 0, zavrnjenih: 17."));
    EXPECT_EQ(lines.at(1), QStringLiteral("vrstica 3: zavrnjen (razreda 9.z ni)"));
    EXPECT_EQ(lines.at(15), QStringLiteral("vrstica 17: zavrnjen (razreda 9.z ni)"));
    // The preview is read again after the import, so the box counts the rest itself.
    EXPECT_EQ(lines.last(), QStringLiteral("Preskočenih ali zavrnjenih vrstic, ki tu niso naštete: 2."));
}

TEST_F(ImportWindow, ColumnWithoutAKnownHeadingIsGivenItsFieldByTheArrowKeys)
{
    WriteFile(path, QByteArray("Ime;Priimek;Skupina\r\nJan;Kos;7.a\r\n"));
    ReadFile();
    EXPECT_EQ(Find<QComboBox>("Stolpec3")->currentText(), "(ne uvozi)");
    EXPECT_EQ(Label("PredogledPovzetek"), QStringLiteral("Določite stolpce: Razred."));
    // While a required field has no column, the import cannot be started.
    EXPECT_FALSE(Enabled("Uvozi"));
    auto* list = Find<QComboBox>("Stolpec3");
    list->setFocus();
    // Three steps lead from "(ne uvozi)" to "Razred", so a changed order of the list shows up
    // here.
    for (int step = 0; step < 3; ++step) QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentText(), "Razred");
    // The preview follows the chosen column at once, without "Preberi" being clicked again.
    EXPECT_EQ(PreviewLines(), QStringList{"2 | Jan Kos | 7.a | dodan | "});
    EXPECT_TRUE(Enabled("Uvozi"));
}

TEST_F(ImportWindow, FileThatCannotBeReadAndLockedDatabaseShowTheReasonAndWriteNothing)
{
    Type("DatotekaPot", db.Folder() + "/ni.csv");
    Click("PreberiDatoteko");
    ASSERT_EQ(ErrorBoxes().size(), 1);
    // Only the beginning is compared, because the rest is the system's own reason.
    EXPECT_TRUE(
        ErrorBoxes().first().startsWith(QStringLiteral("Datoteke %1/ni.csv ni mogoče odpreti: ").arg(db.Folder())));
    EXPECT_FALSE(Enabled("Uvozi"));

    // Drops the box of the missing file, so that the check below sees the error of the locked
    // database alone.
    MessageBox::ClearShownBoxes();
    ReadFile();
    // The lock is taken after the preview was read, so it is the writing that fails and not the
    // reading.
    HeldByAnotherProgram other(db.Path(), "BEGIN IMMEDIATE");
    Click("Uvozi");
    other.Release();
    EXPECT_EQ(ErrorBoxes(),
              QStringList{QStringLiteral("Nič ni bilo uvoženo: zapis ni uspel: Napaka v bazi podatkov: baza je "
                                         "zaklenjena, ker jo uporablja drug program; poskusite znova")});
    EXPECT_FALSE(form.Imported());
    EXPECT_EQ(db.ScalarInteger("SELECT count(*) FROM Student"), 1);
}

// What changes between the preview and "Uvozi", and the preview's row 2 or its
// message afterwards.
struct ChangeAfterPreview {
    // Becomes part of the test's name, where GoogleTest allows letters and digits but no blanks.
    const char* what;
    QByteArray newFile; // empty: the file stays
    bool anotherStoresZan;
    // Empty when the preview has no rows left to show.
    const char* rowTwoAfter;
    const char* summaryAfter;
};

class ImportWindowChanged : public ImportWindow, public testing::WithParamInterface<ChangeAfterPreview> {};

// "Uvozi" writes the rows shown or none: a file saved again or a pupil stored by
// another program meanwhile is found, nothing is written and the new preview shown.
TEST_P(ImportWindowChanged, UvoziWritesNothingAndShowsTheNewPreview)
{
    const ChangeAfterPreview& change = GetParam();
    ReadFile();
    if (!change.newFile.isEmpty()) WriteFile(path, change.newFile);
    // Stored directly in the database, in Ana's class, so that the file's Žan Čeh of 7.a is there
    // already when "Uvozi" is clicked.
    if (change.anotherStoresZan)
        InsertStudent(db, {QStringLiteral("Žan"), QStringLiteral("Čeh"),
                           db.ScalarInteger("SELECT ClassID FROM Student WHERE Name = 'Ana'")});
    Click("Uvozi");
    EXPECT_EQ(ErrorBoxes(), QStringList{QStringLiteral("Nič ni bilo uvoženo: datoteka ali učenci v bazi so se po "
                                                       "predogledu spremenili. Preglejte nov predogled in znova "
                                                       "kliknite »Uvozi«.")});
    EXPECT_FALSE(form.Imported());
    // The one or two pupils are those the test stored itself.
    EXPECT_EQ(db.ScalarInteger("SELECT count(*) FROM Student"), change.anotherStoresZan ? 2 : 1);
    // An import that was called off must not leave a record of this action either.
    EXPECT_EQ(db.ScalarInteger("SELECT count(*) FROM ProcessingRecord WHERE Action = 13"), 0);
    // value(0) gives an empty text when there are no rows, which the case with changed headings
    // expects; at(0) would not be allowed there.
    EXPECT_EQ(PreviewLines().value(0), QString::fromUtf8(change.rowTwoAfter));
    EXPECT_EQ(Label("PredogledPovzetek"), QString::fromUtf8(change.summaryAfter));
}

// With the same headings the chosen columns still fit, so the new row is previewed at once. With
// other headings they do not, and the user has to read the file again. With Žan stored meanwhile
// he moves from written to skipped: 2 and 1 become 1 and 2, and the parents without a number fall
// from 2 to 1, as his mother no longer counts.
INSTANTIATE_TEST_SUITE_P(
    Changes, ImportWindowChanged,
    testing::Values(
        ChangeAfterPreview{"RowOfTheFile",
                           "Ime;Priimek;Razred;Telefon o\xE8"
                           "eta\r\nJan;Lah;7.a;041 234 567\r\n",
                           false, "2 | Jan Lah | 7.a | dodan | ",
                           "Zapisanih bo: 1, preskočenih: 0, zavrnjenih: 0. Staršev brez številke, ki jim sporočila "
                           "ne bodo poslana: 1."},
        ChangeAfterPreview{"HeadingsOfTheFile", "Ime;Priimek;Razred\r\nJan;Lah;7.a\r\n", false, "",
                           "Datoteka se je po branju spremenila. Kliknite »Preberi«, da jo preberete znova."},
        ChangeAfterPreview{"PupilStoredMeanwhile", {}, true, "2 | Žan Čeh | 7.a | preskočen | v razredu 7.a že je",
                           "Zapisanih bo: 1, preskočenih: 2, zavrnjenih: 1. Staršev brez številke, ki jim sporočila "
                           "ne bodo poslana: 1."}),
    [](const testing::TestParamInfo<ChangeAfterPreview>& change) { return std::string(change.param.what); });

TEST_F(ImportWindow, RefusedRowsAreRedRowsWithACaveatAmberAndEveryReasonIsReadWhole)
{
    // One row for each look: the first is accepted without remarks, the second has an unknown
    // class, and the third has two wrong numbers, which also makes its reason long enough to need
    // several lines.
    WriteFile(path, QByteArray("Ime;Priimek;Razred;Telefon o\xE8"
                               "eta;Telefon matere\r\n"
                               "Jan;Kos;7.a;041 234 567;040 023 456\r\n"
                               "Eva;Lah;9.c;;\r\n"
                               "Bor;Zupan;7.a;041 12 345;+385 91 123 456 789 01\r\n"));
    ReadFile();
    auto* table = Find<QTreeView>("PredogledTabela");
    const QAbstractItemModel* rows = table->model();
    ASSERT_EQ(rows->rowCount(), 3);
    // A cell without a colour of its own gives an empty value here, which turns into a brush with
    // no style. That is how the accepted row is recognised below.
    const auto brush = [rows](int row, int column, Qt::ItemDataRole role) {
        return rows->index(row, column).data(role).value<QBrush>();
    };
    const auto background = [&brush](int row) { return brush(row, 4, Qt::BackgroundRole).color(); };
    const auto foreground = [&brush](int row) { return brush(row, 0, Qt::ForegroundRole).color(); };
    EXPECT_EQ(brush(0, 4, Qt::BackgroundRole).style(), Qt::NoBrush);
    EXPECT_EQ(background(1), QColor(0xFD, 0xE0, 0xE0));
    EXPECT_EQ(foreground(1), QColor(0xA0, 0x00, 0x00));
    EXPECT_EQ(background(2), QColor(0xFF, 0xEB, 0xB8));
    EXPECT_EQ(foreground(2), QColor(0x70, 0x48, 0x00));
    const QString reason = rows->index(2, 4).data().toString();
    // The tooltip repeats the reason in full.
    EXPECT_EQ(rows->index(2, 4).data(Qt::ToolTipRole).toString(), reason);
    EXPECT_EQ(reason, QStringLiteral("telefon očeta: številka »041 12 345« v omrežni skupini 041 ima 6 števk, "
                                     "vpisanih je 5, uvožen bo prazen in brez pošiljanja; telefon matere: "
                                     "številka »+385 91 123 456 789 01« v omrežni skupini 091 ima 6 ali 7 števk, "
                                     "vpisanih je 11, uvožen bo prazen in brez pošiljanja"));
    // Whole in its cell, wrapped to the column, also once the window is made narrower again.
    for (const QSize size : {QSize(1000, 640), QSize(760, 560)}) {
        form.resize(size);
        // Lets the window lay itself out anew before the row height is measured.
        QTest::qWait(50);
        QCoreApplication::processEvents();
        const QRect cell = table->visualRect(table->model()->index(2, 4));
        // Measures the height the reason needs when wrapped a little narrower than its cell, with
        // a height limit too large to matter.
        const QRect needed = table->fontMetrics().boundingRect(QRect(0, 0, cell.width() - 8, 10000),
                                                               Qt::TextWordWrap, reason);
        EXPECT_GE(cell.height(), needed.height()) << size.width();
        // Makes sure that the text really was wrapped: a reason this long has to take more than
        // two lines at both sizes.
        EXPECT_GT(cell.height(), 2 * table->fontMetrics().height()) << size.width();
    }
}

TEST_F(ImportWindow, CanBeMadeLargerNeverSmallerAndKeepsItsSizeForTheNextShowing)
{
    EXPECT_EQ(form.minimumSize(), QSize(760, 560));
    EXPECT_GT(form.maximumWidth(), 2000);
    EXPECT_GT(form.maximumHeight(), 2000);
    // Qt holds a resize to the minimum size, so the 700 by 500 asked for ends as 760 by 560.
    form.resize(700, 500);
    EXPECT_EQ(form.size(), QSize(760, 560));
    form.resize(800, 600);
    // The same form object is closed and shown again, and showing it must not set the size back to
    // its starting value.
    Close();
    ASSERT_FALSE(form.isVisible());
    Open();
    EXPECT_EQ(form.size(), QSize(800, 600));
}

// The panels open under their marks, in the window at its smallest.
TEST_F(ImportWindow, TheGroupBoxesExplainThemselves)
{
    form.resize(760, 560);
    QTest::qWait(50);
    ExpectHelpOf(form,
                 {{"DatotekaGroupBox", "DatotekaHelp", "DatotekaLabelHelp", "Datoteka",
                   "Izberite datoteko CSV, ki ste jo shranili iz preglednice, in kliknite \"Preberi\". Prva vrstica "
                   "datoteke ima naslove stolpcev; kodiranje in ločilo program prepozna sam.",
                   {230, 25, 300, 150}},
                  {"StolpciGroupBox", "StolpciHelp", "StolpciLabelHelp", "Stolpci datoteke",
                   "Za vsak stolpec datoteke izberite, kateri podatek o učencu ima. Ime, priimek in razred so "
                   "obvezni; stolpec, ki ga ne potrebujete, pustite na \"(ne uvozi)\".",
                   {230, 114, 300, 150}},
                  {"PredogledGroupBox", "PredogledHelp", "PredogledLabelHelp", "Predogled uvoza",
                   "Za vsako vrstico vidite, kaj bo z njo in zakaj: rdeče bodo zavrnjene, oranžne uvožene s "
                   "pridržkom. Učenca, ki je že vpisan, in razred, ki ga še ni, uvoz preskoči oziroma zavrne, razen "
                   "če spodaj izberete drugače. \"Uvozi\" zapiše vse sprejete vrstice naenkrat ali nobene.",
                   {230, 307, 300, 150}}});
}

class ExportWindow : public RecordWindowFixture<StudentExportWindow> {};

TEST_F(ExportWindow, ExplainsItself)
{
    Open();
    ExpectHelpOf(form, {{"IzvozGroupBox", "IzvozHelp", "IzvozLabelHelp", "Izvoz",
                         "Izberite razred ali vso šolo in datoteko ter kliknite \"Izvozi\". Datoteka CSV ima iste "
                         "stolpce, kot jih bere uvoz, zato jo lahko uredite v preglednici in znova uvozite.",
                         {110, 25, 300, 115}}});
}

TEST_F(ExportWindow, WritesTheChosenClassToTheTypedFile)
{
    // One pupil in each class, so the count and the lines show whether the choice was followed.
    InsertStudent(db, {"Ana", "Novak", InsertClass(db, "7", "a", "Ana Kos")});
    InsertStudent(db, {"Jan", "Kos", InsertClass(db, "8", "b", "Bor Lah")});
    Open();
    auto* classes = Find<QComboBox>("IzvozRazred");
    EXPECT_EQ(classes->currentText(), QStringLiteral("Vsa šola"));
    classes->setFocus();
    // The list starts with the whole school; the first step reaches 7.a and the second 8.b.
    QTest::keyClick(classes, Qt::Key_Down);
    QTest::keyClick(classes, Qt::Key_Down);
    EXPECT_EQ(classes->currentText(), "8.b, Bor Lah");
    const QString path = db.Folder() + "/izvoz.csv";
    Type("IzvozPot", path);
    Click("Izvozi");
    EXPECT_EQ(Find<QLabel>("IzvozStanje")->text(), QStringLiteral("Izvoženih učencev: 1 v %1").arg(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // The headings, one pupil, and the empty rest behind the last line end.
    ASSERT_EQ(lines.size(), 3);
    // The lines end in CR LF and are split at the LF, so the CR stays at the end. The file is
    // UTF-8, where Š is the two bytes C5 A0. 00386 30 234567 is the number the helper stores when
    // a test gives none.
    EXPECT_EQ(lines.at(1).toStdString(),
              "Jan;Kos;8.b;00386 30 234567;ne;Janez Kos;00386 30 234567;ne;Marija Kos;00386 30 234567;ne;\xC5\xA0ola\r");

    // An existing file is replaced only when the user agrees.
    MessageBox::SetNextAnswer(MessageBox::Answer::No);
    QTest::keyClick(classes, Qt::Key_Up);
    Click("Izvozi");
    EXPECT_EQ(MessageBox::ShownBoxes().last().text, QStringLiteral("Datoteka %1 že obstaja. Jo nadomestim?").arg(path));
    // The file is still open from the first check and was read to its end, so it has to go back to
    // the start.
    ASSERT_TRUE(file.seek(0));
    EXPECT_EQ(file.readAll().count('\n'), 2);
}

} // namespace

namespace {

// In the import window: names the file, reads it, asks for the missing classes,
// imports and goes back. Runs from the window's own event loop, so a missing
// control is a failure, never an exception.
void ImportAndLeave(QDialog& window, const QString& path)
{
    // Looked up by name in the window that was handed in, as this helper belongs to no fixture.
    auto* field = window.findChild<QLineEdit*>("DatotekaPot");
    auto* read = window.findChild<QPushButton*>("PreberiDatoteko");
    auto* makeClasses = window.findChild<QCheckBox*>("UstvariRazrede");
    auto* import = window.findChild<QPushButton*>("Uvozi");
    auto* back = window.findChild<QPushButton*>("BackToMain");
    if (!field || !read || !makeClasses || !import || !back) {
        ADD_FAILURE() << "a control of the import window is missing";
        return;
    }
    TypeKeys(field, path);
    QTest::mouseClick(read, Qt::LeftButton);
    // The callers' files name class 6.c, which has to be made; without this choice the row would
    // be refused and the class lists would not change. It has to be ticked before the import.
    QTest::mouseClick(makeClasses, Qt::LeftButton);
    QTest::mouseClick(import, Qt::LeftButton);
    // Leaving ends the modal window, and the code that opened it can go on to refresh its list.
    QTest::mouseClick(back, Qt::LeftButton);
}

// The whole program on the demo school: the import chosen in the "Nastavitve"
// menu makes a class, and the main window's class list has it once the window closes.
TEST(ImportFromTheMenu, MainWindowListsFollowTheImport)
{
    // A plain TEST without the window fixture, so it sets the test mode itself and clears boxes
    // left by earlier tests.
    MessageBox::SetTestMode(true);
    MessageBox::ClearShownBoxes();
    TempDatabase db(TempDatabase::Content::DemoSchool);
    const QString path = db.Folder() + "/novi.csv";
    WriteFile(path, QByteArray("Ime;Priimek;Razred\r\nJan;Kos;6.c\r\n"));
    VeltranoApplication veltrano(db.Path());
    veltrano.ShowMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&veltrano.MainForm()));

    bool worked = false;
    // Prepared before the menu is triggered, because trigger() comes back only after the modal
    // window has closed.
    WhenModalShown(
        "StudentImportForm",
        [&](QDialog& window) {
            // Set first, so it tells that the window appeared even when the helper gives up over a
            // missing control.
            worked = true;
            ImportAndLeave(window, path);
            // Closes what is still open, for instance after the helper returned early; otherwise
            // trigger() would keep waiting.
            RejectShownDialogs();
        },
        &veltrano.MainForm());
    auto* action = veltrano.MainForm().findChild<QAction*>("UvozUcencev1");
    ASSERT_NE(action, nullptr);
    action->trigger();
    ASSERT_TRUE(worked);
    auto* classes = veltrano.MainForm().findChild<QComboBox*>("ListRazredov");
    ASSERT_NE(classes, nullptr);
    // The class comes first by its year. Nothing follows the comma because the import makes
    // classes without a teacher.
    EXPECT_EQ(classes->itemText(0), "6. c, ");
}

} // namespace

namespace {

// The student window's own import button: once the import window closes, the
// student window's class list has the class the import made.
class StudentWindowImport : public RecordWindowFixture<TStudentManageForm> {};

TEST_F(StudentWindowImport, ButtonOpensTheImportAndTheClassListFollows)
{
    // A class the list has from the start, so the new one must join it and not replace it.
    InsertClass(db, "7", "a", "Ana Kos");
    const QString path = db.Folder() + "/novi.csv";
    WriteFile(path, QByteArray("Ime;Priimek;Razred\r\nJan;Kos;6.c\r\n"));
    Open();
    bool worked = false;
    WhenModalShown(
        "StudentImportForm",
        [&](QDialog& window) {
            // Shows that the button really opened the import; the list alone would not tell why it
            // had not changed.
            worked = true;
            ImportAndLeave(window, path);
            RejectShownDialogs(&form);
        },
        &form);
    Click("UvozUcencev");
    ASSERT_TRUE(worked);
    auto* classes = Find<QComboBox>("ListRazredov");
    ASSERT_EQ(classes->count(), 2);
    // 6.c is sorted before 7.a, so the new class takes the first place. This list writes it
    // without the blank the main window puts after the point.
    EXPECT_EQ(classes->itemText(0), "6.c, ");
    EXPECT_EQ(db.ScalarInteger("SELECT count(*) FROM Student WHERE Name = 'Jan'"), 1);
}

} // namespace
