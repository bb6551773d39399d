/*
 * Checks the about box and the help window through the real main window, opened by their menu
 * items as a user would. The about box is modal, so whatever a test wants to see of it while it is
 * up has to be handed over as a callback before the menu item is triggered, and results come back
 * through captured variables. The help tests run in a temporary working folder, because the help
 * file is looked for there; each test decides what that folder holds before asking for help.
 * Errors are read from the recorded message boxes.
 */
#include "RequireChild.h"
#include "ShellFixture.h"
#include "ShownDialog.h"

#include "shell/HelpViewer.h"
#include "shell/about.h"

#include "VeltranoVersion.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>

namespace {

// The box can be found as a child of the main window without having been opened, so tests of its
// texts and layout need no event loop.
TOProgramu& AboutBox(TMainForm& main)
{
    return *RequireChild<TOProgramu>(main, "OProgramu");
}

// A control of the about box; a missing one ends the test.
template <typename Control>
Control& InAbout(TOProgramu& about, const char* name)
{
    return *RequireChild<Control>(about, name);
}

// Opens the about box through its menu item; onShown runs while it is up.
template <typename OnShown>
void OpenAboutBox(TMainForm& main, OnShown onShown)
{
    // This runs inside the box's own event loop, which no exception may cross: a
    // missing control fails the test here, and the box is closed so the test goes on.
    WhenModalShown(
        "OProgramu",
        [&main, onShown](QDialog& shown) {
            try {
                TOProgramu& about = AboutBox(main);
                onShown(about);
                // Clicking the box's own button ends its event loop, which lets the trigger()
                // below return.
                QTest::mouseClick(&InAbout<QPushButton>(about, "BackToMain"), Qt::LeftButton);
            } catch (const MissingChild& missing) {
                ADD_FAILURE() << missing.what();
                shown.reject();
            }
        },
        &main);
    // This call blocks until the box is closed, so the callback has to be registered before it.
    RequireChild<QAction>(main, "Oprogramu1")->trigger();
}

using AboutBoxTest = ShellFixture;

TEST_F(AboutBoxTest, ShowsTheProgramPictureNameAndVersionWithoutTitleBarButtons)
{
    TOProgramu& about = AboutBox(Main());
    EXPECT_EQ(about.windowTitle(), "O programu");
    const Qt::WindowFlags flags = about.windowFlags();
    // The mask joins the four hints, so a single one of them left set makes the result non-zero
    // and fails the test.
    EXPECT_FALSE(flags
                 & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                    | Qt::WindowSystemMenuHint));
    EXPECT_EQ(InAbout<QLabel>(about, "ProductName").text(), "Veltrano");
    EXPECT_EQ(InAbout<QLabel>(about, "Version").text(), kVeltranoVersion);
    EXPECT_EQ(InAbout<QPushButton>(about, "BackToMain").text(), "Nazaj v program");
    for (const char* name : {"ProgramIcon", "ProductName", "Version"}) {
        const QWidget* holder = InAbout<QWidget>(about, name).parentWidget();
        ASSERT_NE(holder, nullptr) << name;
        EXPECT_EQ(holder->objectName(), "Panel1") << name;
    }
}

// The picture is painted when the box is first opened.
TEST_F(AboutBoxTest, OpenedFromItsMenuItemShowsTheProgramPicture)
{
    // Stays false if the callback never runs, so a box that did not open fails the test as well.
    bool pictureShown = false;
    OpenAboutBox(Main(), [&](TOProgramu& about) {
        const QPixmap picture = InAbout<QLabel>(about, "ProgramIcon").pixmap();
        pictureShown = !picture.isNull() && picture.size() == QSize(64, 64);
    });
    EXPECT_TRUE(pictureShown);
}

TEST_F(AboutBoxTest, ShowsTheLicenceTheLibrariesInUseAndTheDatabaseFolder)
{
    TOProgramu& about = AboutBox(Main());
    EXPECT_EQ(InAbout<QLabel>(about, "Licence").text(), "Licenca: GPL-3.0-or-later");
    const QString libraries = InAbout<QLabel>(about, "Libraries").text();
    // Only the major version is fixed; the rest depends on the libraries the program runs with.
    EXPECT_TRUE(libraries.startsWith("Qt 6.")) << libraries.toStdString();
    EXPECT_TRUE(libraries.contains(", SQLite 3.")) << libraries.toStdString();
    const QLabel& folder = InAbout<QLabel>(about, "DatabaseFolder");
    // The full path is expected in the tooltip, while of the label's text only the beginning is
    // checked.
    EXPECT_EQ(folder.toolTip(), db.Folder());
    EXPECT_TRUE(folder.text().startsWith("Mapa baze: ")) << folder.text().toStdString();
    // Every line lies whole inside the box.
    for (const char* name : {"Panel1", "Licence", "Libraries", "DatabaseFolder", "BackToMain"})
        EXPECT_TRUE(about.rect().contains(InAbout<QWidget>(about, name).geometry())) << name;
}

TEST_F(AboutBoxTest, IsCentredOnTheScreenAtItsFirstShowingAndThenKeepsItsPlace)
{
    // Puts the main window near the corner, so that a box centred on its parent would not land in
    // the expected place by chance.
    Main().move(3, 5);
    QPoint firstPlace;
    OpenAboutBox(Main(), [&](TOProgramu& about) {
        firstPlace = about.pos();
        // Moves the box away from the centre; otherwise keeping its place and being centred again
        // would look the same at the second opening.
        about.move(about.pos() + QPoint(40, 30));
    });
    // The box still exists after it is closed, so its screen and frame can be read here. The size
    // includes the window frame, because pos() is the frame's corner too. Halves are cut off: on a
    // screen 1920 wide starting at 0, a box 401 wide belongs at (1920 - 401) / 2 = 759.
    const QRect screen = AboutBox(Main()).screen()->availableGeometry();
    const QSize size = AboutBox(Main()).frameGeometry().size();
    EXPECT_EQ(firstPlace, QPoint(screen.left() + (screen.width() - size.width()) / 2,
                                 screen.top() + (screen.height() - size.height()) / 2));

    QPoint secondPlace;
    OpenAboutBox(Main(), [&](TOProgramu& about) { secondPlace = about.pos(); });
    EXPECT_EQ(secondPlace, firstPlace + QPoint(40, 30));
}

// The help menu item reads veltrano.HLP from the working folder.
class HelpTest : public ShellFixture {
protected:
    // The old working folder is noted before the change, as it belongs to the whole process and
    // later tests would otherwise start in a temporary folder that is gone.
    void SetUp() override
    {
        ShellFixture::SetUp();
        previousFolder = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(folder.path()));
    }
    // Runs before the members are destroyed, so the process has left the temporary folder by the
    // time it is removed.
    void TearDown() override { QDir::setCurrent(previousFolder); }

    // Null until the help was first asked for.
    HelpViewer* Viewer() { return Main().findChild<HelpViewer*>("HelpViewer"); }
    // Unlike Viewer(), this does not return null: before the help was opened, the missing child
    // ends the test.
    QTextBrowser& Browser()
    {
        return *RequireChild<QTextBrowser>(*RequireChild<HelpViewer>(Main(), "HelpViewer"), "HelpBrowser");
    }

    QTemporaryDir folder;
    QString previousFolder;
};

TEST_F(HelpTest, OpensTheShippedHelpFileAtItsContents)
{
    // The temporary folder starts empty, so the file the program ships has to be copied in first.
    ASSERT_TRUE(QFile::copy(VT_SOURCE_DIR "/src/shell/help/veltrano.HLP", folder.filePath("veltrano.HLP")));
    Find<QAction>("Pomo2")->trigger();
    ASSERT_NE(Viewer(), nullptr);
    EXPECT_TRUE(Viewer()->isVisible());
    EXPECT_TRUE(MessageBox::ShownBoxes().isEmpty());
    const QString text = Browser().toPlainText();
    // Every window of the program is described.
    for (const char* caption : {"Veltrano", "Upravljanje z razredi", "Upravljanje z učenci", "Podrobnosti o šoli",
                                "Upravljanje s sporočili", "Letno prestavljanje razredov", "Statistika po mesecih",
                                "Pregled poslanih sporočil", "Nastavitve povezave s strežnikom", "O programu",
                                "Uvoz učencev iz datoteke", "Izvoz učencev v datoteko"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(caption))) << caption;
    // A cursor at 0 means the page was left at its beginning, where the contents are.
    EXPECT_EQ(Browser().textCursor().position(), 0);
}

TEST_F(HelpTest, OpensInsideTheScreenAndClosesWithEscape)
{
    ASSERT_TRUE(QFile::copy(VT_SOURCE_DIR "/src/shell/help/veltrano.HLP", folder.filePath("veltrano.HLP")));
    Find<QAction>("Pomo2")->trigger();
    ASSERT_NE(Viewer(), nullptr);
    // The frame around a window is known only once the window system has shown it, so the geometry
    // is read after this wait.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Viewer()));
    const QRect available = Viewer()->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(Viewer()->frameGeometry()))
        << Viewer()->frameGeometry().x() << "," << Viewer()->frameGeometry().y() << " "
        << Viewer()->frameGeometry().width() << "x" << Viewer()->frameGeometry().height();
    // The key goes to the text area inside the window, so this also checks that the browser does
    // not keep Escape from closing its window.
    QTest::keyClick(&Browser(), Qt::Key_Escape);
    EXPECT_FALSE(Viewer()->isVisible());
}

TEST_F(HelpTest, MissingHelpFileIsReportedInOneBox)
{
    // Nothing was copied into the working folder, so there is no help file to find.
    Find<QAction>("Pomo2")->trigger();
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    EXPECT_EQ(MessageBox::ShownBoxes().first().title, "Napaka");
    EXPECT_TRUE(MessageBox::ShownBoxes().first().text.contains("veltrano.HLP"));
    // Both outcomes are accepted: no viewer made at all, or one made but not shown.
    EXPECT_TRUE(Viewer() == nullptr || !Viewer()->isVisible());
}

TEST_F(HelpTest, UnreadableHelpFileSaysWhyInSlovenian)
{
    // A folder under the help file's name exists but cannot be read as a file, which sets this
    // case apart from the missing file above.
    ASSERT_TRUE(QDir(folder.path()).mkdir("veltrano.HLP"));
    Find<QAction>("Pomo2")->trigger();
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    EXPECT_EQ(MessageBox::ShownBoxes().first().text,
              QStringLiteral("Datoteke s pomočjo »%1« ni mogoče prebrati: to je mapa, ne datoteka.")
                  .arg(QDir::toNativeSeparators(folder.filePath("veltrano.HLP"))));
}

TEST_F(HelpTest, LinksMoveOnlyWithinThePage)
{
    QFile file(folder.filePath("veltrano.HLP"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><body><p><a href=\"#konec\">na konec</a> <a href=\"drugo.html\">drugo</a> "
               "<a href=\"http://127.0.0.1:9/\">splet</a></p>");
    // 200 lines make the page taller than the window. On a short page the target would already be
    // in view and the scroll bar would stay at 0 even if the link worked.
    for (int line = 0; line < 200; ++line) file.write("<p>vrstica</p>");
    file.write("<p><a name=\"konec\"></a>konec</p></body></html>");
    file.close();
    Find<QAction>("Pomo2")->trigger();
    QTextBrowser& browser = Browser();
    // Kept to compare with after each link that must not be followed.
    const QString page = browser.toHtml();

    // The signal is emitted directly, so the handler is tested without having to hit the link's
    // place on the screen.
    for (const char* away : {"drugo.html", "http://127.0.0.1:9/"}) {
        emit browser.anchorClicked(QUrl(away));
        EXPECT_EQ(browser.toHtml(), page) << away;
        // An empty source shows that the browser did not take the link's target as its document.
        EXPECT_TRUE(browser.source().isEmpty()) << away;
    }
    // Makes sure the refused links did not scroll the page, so the movement below can come only
    // from the link within it.
    EXPECT_EQ(browser.verticalScrollBar()->value(), 0);
    emit browser.anchorClicked(QUrl("#konec"));
    EXPECT_GT(browser.verticalScrollBar()->value(), 0);
}

} // namespace
