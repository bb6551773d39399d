/*
 * Checks what starting the program leaves behind: which objects were made and in what order, which
 * windows show, and which message boxes were recorded. The StartupTest cases take a program
 * already started on the demo school from ShellFixture, while the case without a database builds
 * its own on a missing path. The last cases drive StartupReporter directly, handing it handlers
 * that throw. The recorded boxes are shared by the whole process, so each setup clears them before
 * anything that may add one.
 */
#include "ShellFixture.h"

#include "data/DataModuleUnit.h"
#include "data/DatabaseError.h"
#include "shell/StartupReporter.h"

#include <QDialog>
#include <QTemporaryDir>
#include <stdexcept>

namespace {

// Order matters here, as the list is compared whole with StartOrder(). The data module and the
// main window must stay the first two entries, because a test below skips them by position.
const QStringList kStartOrder = {
    "TPodatki",          "TMainForm",          "TClassManageForm",     "TStudentManageForm",
    "TSchoolManageForm", "TMessageManageForm", "TPrestaviManageForm",  "TMonthlyStatsForm",
    "TOProgramu",        "TGetSMSStatus",      "GatewaySettingsWindow", "StudentImportWindow",
    "StudentExportWindow", "ProcessingRecordWindow", "RetentionWindow"};

using StartupTest = ShellFixture;

TEST_F(StartupTest, MakesTheDataModuleAndEveryWindowOnceInOrder)
{
    EXPECT_EQ(veltrano->StartOrder(), kStartOrder);
    // mid(2) drops TPodatki and TMainForm, leaving the 13 windows looked for among the main
    // window's QDialog descendants.
    for (const QString& className : kStartOrder.mid(2)) {
        int made = 0;
        for (QDialog* window : Main().findChildren<QDialog*>())
            if (QString::fromLatin1(window->metaObject()->className()) == className) ++made;
        EXPECT_EQ(made, 1) << className.toStdString();
    }
    EXPECT_TRUE(MessageBox::ShownBoxes().isEmpty());
}

TEST_F(StartupTest, OnlyTheMainWindowIsShownAtStart)
{
    EXPECT_TRUE(Main().isVisible());
    EXPECT_EQ(Main().windowTitle(), "Veltrano");
    for (QDialog* window : Main().findChildren<QDialog*>()) EXPECT_FALSE(window->isVisible());
}

TEST_F(StartupTest, MainWindowHasItsClientSizeAndCannotBeResizedOrMaximised)
{
    EXPECT_EQ(Main().geometry().size(), QSize(780, 565));
    // Equal minimum and maximum sizes are what pin the window, so neither the user nor a layout
    // can change it.
    EXPECT_EQ(Main().minimumSize(), Main().maximumSize());
    const Qt::WindowFlags flags = Main().windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}

TEST(StartupWithoutDatabase, ShowsOneBoxNamingTheFileAndStillMakesEveryWindow)
{
    MessageBox::SetTestMode(true);
    MessageBox::ClearShownBoxes();
    QTemporaryDir folder;
    const QString missing = folder.filePath("vt.mdb");
    VeltranoApplication veltrano(missing);
    veltrano.ShowMainWindow();

    // Asserted rather than expected, since first() below needs a list that is not empty.
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    const MessageBox::ShownBox& box = MessageBox::ShownBoxes().first();
    EXPECT_EQ(box.title, "Napaka");
    EXPECT_EQ(box.kind, MessageBox::Kind::Warning);
    EXPECT_TRUE(box.text.contains(veltrano.Podatki().OpenError())) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains("vt.mdb"));
    EXPECT_EQ(veltrano.StartOrder(), kStartOrder);
    EXPECT_TRUE(veltrano.MainForm().isVisible());
}

class StartupReporterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MessageBox::SetTestMode(true);
        MessageBox::ClearShownBoxes();
    }
    // Static, so that a lambda without captures can call it.
    static void Fail() { throw DatabaseError("Napaka v bazi podatkov: no such table: Class"); }
};

TEST_F(StartupReporterTest, ClosedDatabaseIsReportedOnceOtherErrorsEachTime)
{
    QTemporaryDir folder;
    TPodatki closed(folder.filePath("vt.mdb"));
    const StartupReporter reporter(closed);
    reporter.ReportDatabase();
    int handlersRun = 0;
    for (int window = 0; window < 3; ++window) {
        reporter.RunCreationHandler(nullptr, [&] {
            // Counted before the throw, so the total proves that each handler ran even though none
            // finishes.
            ++handlersRun;
            Fail();
        });
    }
    EXPECT_EQ(handlersRun, 3);
    // The one box comes from ReportDatabase(); the three DatabaseErrors thrown while the database
    // is closed add none.
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    EXPECT_TRUE(MessageBox::ShownBoxes().first().text.contains(closed.OpenError()));

    // An error of another kind has its own cause and is shown.
    reporter.RunCreationHandler(nullptr, [] { throw std::runtime_error("Nastavitev ni mogoče prebrati."); });
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 2);
    EXPECT_EQ(MessageBox::ShownBoxes().last().text, "Nastavitev ni mogoče prebrati.");
}

TEST_F(StartupReporterTest, WindowErrorOnAnOpenDatabaseIsShownWithItsTextAndStartupGoesOn)
{
    TempDatabase db;
    const StartupReporter reporter(db.Podatki());
    reporter.ReportDatabase();
    EXPECT_TRUE(MessageBox::ShownBoxes().isEmpty());

    bool nextWindowMade = false;
    // With the database open, the same DatabaseError is shown, and it must not escape
    // RunCreationHandler, or the next handler would not run.
    reporter.RunCreationHandler(nullptr, [] { Fail(); });
    reporter.RunCreationHandler(nullptr, [&] { nextWindowMade = true; });
    EXPECT_TRUE(nextWindowMade);
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    EXPECT_EQ(MessageBox::ShownBoxes().first().title, "Napaka");
    EXPECT_EQ(MessageBox::ShownBoxes().first().text, "Napaka v bazi podatkov: no such table: Class");
}

} // namespace
