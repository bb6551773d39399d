/*
 * Checks what a start without a known database does: where it looks, what the first-start box
 * offers, and what is remembered for the next start. Each test works on folders below one
 * temporary root, so the working folder, the data folder and the note of the chosen file can be
 * missing, filled or locked as the case needs. Answer() shows the box and clicks through it, and
 * gives the chosen path or nothing. The tests then look at the disk, at the recorded message boxes
 * and at a newly built DatabasePlaces, which stands for the next start.
 */
#include "FindControl.h"
#include "TempDatabase.h"
#include "WithoutWriteAccess.h"

#include "data/NewDatabase.h"
#include "shell/DatabaseFileDialog.h"
#include "data/DatabasePlaces.h"
#include "shell/FirstStartBox.h"
#include "widgets/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

namespace {

// A working folder, a data folder and a configuration folder of the test's own.
class FirstStartTest : public ::testing::Test {
protected:
    // The record of shown boxes is shared by all tests in the process, so it is emptied before
    // each one; otherwise a count of boxes could include those of an earlier test.
    void SetUp() override
    {
        MessageBox::SetTestMode(true);
        MessageBox::ClearShownBoxes();
    }

    // These are only paths; none of the folders exists until a test or the program makes it.
    QString Working() const { return root.filePath("work"); }
    QString Data() const { return root.filePath("data/Veltrano"); }
    QString Note() const { return root.filePath("config/Veltrano/veltrano.conf"); }
    // Built anew at each call, so no object carries the choice from the box to the check after it.
    DatabasePlaces Places() const { return DatabasePlaces(Working(), Data(), Note()); }

    // Shows the box and clicks the named buttons in turn while it is up, as a user would.
    std::optional<QString> Answer(const QStringList& buttons, const std::function<void(FirstStartBox&)>& onShown = {})
    {
        FirstStartBox box(Places());
        // Queued before Ask() and run by the event loop that Ask() starts. With the box as its
        // context, the call is dropped if the box is destroyed first.
        QTimer::singleShot(0, &box, [&box, buttons, onShown] {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&box));
            if (onShown) onShown(box);
            for (const QString& name : buttons) {
                QPushButton* button = FindControl<QPushButton>(box, name);
                // A click that closed the box ends the sequence. With OpenDatabase, Quit the
                // second button is reached only if the file was refused or the dialog cancelled,
                // so an empty answer proves that the box stayed up.
                if (!button || !box.isVisible()) return;
                QTest::mouseClick(button, Qt::LeftButton);
            }
        });
        return box.Ask();
    }

    // Group and others may do nothing with the file.
    static QFile::Permissions OthersPermissions(const QString& path) { return QFile::permissions(path) & 0x00FF; }

    QTemporaryDir root;
};

TEST_F(FirstStartTest, SaysWhereItLookedAndWhereANewDatabaseWouldGo)
{
    // The working folder exists without a database and the data folder does not exist; both must
    // be listed as searched, the working folder first.
    ASSERT_TRUE(QDir().mkpath(Working()));
    Answer({"Quit"}, [&](FirstStartBox& box) {
        EXPECT_EQ(box.windowTitle(), "Veltrano");
        const QString lookedAt = FindControl<QLabel>(box, "LookedAt")->text();
        EXPECT_EQ(lookedAt, "Program ne najde baze podatkov. Iskal jo je tu:\n\n    " + Working() + "/vt.mdb\n    "
                                + Data() + "/vt.mdb");
        EXPECT_TRUE(FindControl<QLabel>(box, "NewPlace")->text().contains(Data() + "/vt.mdb"));
        EXPECT_EQ(FindControl<QPushButton>(box, "CreateDatabase")->text(), "Ustvari novo prazno bazo");
        EXPECT_EQ(FindControl<QPushButton>(box, "OpenDatabase")->text(), "Odpri obstoječo …");
        EXPECT_EQ(FindControl<QPushButton>(box, "Quit")->text(), "Izhod");
    });
}

TEST_F(FirstStartTest, NewEmptyDatabaseIsMadeOwnerOnlyInTheDataFolderAndRemembered)
{
    const std::optional<QString> chosen = Answer({"CreateDatabase"});
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, Data() + "/vt.mdb");
    // The mask 0x00FF keeps the bits of group and others. Reading and writing by the owner are
    // 0x4000 and 0x2000, which it drops, so an owner-only file gives 0; reading by the group,
    // 0x0040, would remain.
    EXPECT_EQ(OthersPermissions(*chosen), QFile::Permissions());
    EXPECT_TRUE(QFile::permissions(*chosen).testFlags(QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_TRUE(MessageBox::ShownBoxes().isEmpty());

    // Made as vt-newdb makes one: the reference rows, and no school data.
    TPodatki made(*chosen);
    // Opening the file shows that it is a usable database and not just a file in the right place.
    ASSERT_TRUE(made.IsOpen()) << made.OpenError().toStdString();
    EXPECT_EQ(Places().Remembered(), *chosen);
    EXPECT_EQ(Places().Find(), *chosen);
    // Every folder made on the way, for the file and for the note, is its owner's only.
    for (const char* folder : {"data", "data/Veltrano", "config", "config/Veltrano"})
        EXPECT_EQ(OthersPermissions(root.filePath(folder)), QFile::Permissions()) << folder;
}

TEST_F(FirstStartTest, ChosenFileIsUsedWhereItIsAndRemembered)
{
    TempDatabase school(TempDatabase::Content::DemoSchool);
    // The choice is set beforehand and stands in for the user's pick in the file dialog.
    DatabaseFileDialog::SetNextChoice(school.Path());
    const std::optional<QString> chosen = Answer({"OpenDatabase"});
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, school.Path());
    // The chosen file was not copied to the data folder.
    EXPECT_FALSE(QFile::exists(Data() + "/vt.mdb"));
    EXPECT_TRUE(MessageBox::ShownBoxes().isEmpty());
    // The next start finds it without asking.
    EXPECT_EQ(Places().Find(), school.Path());
}

TEST_F(FirstStartTest, FileThatIsNoDatabaseIsRefusedAndTheBoxStays)
{
    const QString notes = root.filePath("notes.txt");
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("To ni baza.\n");
    file.close();
    DatabaseFileDialog::SetNextChoice(notes);
    // The refused file leaves the box open, so Quit can still be clicked, and that gives the empty
    // answer.
    EXPECT_EQ(Answer({"OpenDatabase", "Quit"}), std::nullopt);
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    EXPECT_EQ(MessageBox::ShownBoxes().first().title, "Napaka");
    EXPECT_TRUE(MessageBox::ShownBoxes().first().text.contains("notes.txt"));
    // A refused file must not be noted, or the next start would go to it.
    EXPECT_TRUE(Places().Remembered().isEmpty());
}

TEST_F(FirstStartTest, LeavingOrCancellingTheDialogMakesNothing)
{
    struct Case {
        const char* what;
        QStringList buttons;
    };
    for (const Case& c : {Case{"Izhod", {"Quit"}}, Case{"cancelled dialog, then Izhod", {"OpenDatabase", "Quit"}}}) {
        // An empty choice stands for a cancelled dialog. It is set in both rounds, though only the
        // second opens the dialog.
        DatabaseFileDialog::SetNextChoice(QString());
        EXPECT_EQ(Answer(c.buttons), std::nullopt) << c.what;
        EXPECT_FALSE(QFile::exists(Data())) << c.what;
        EXPECT_FALSE(QFile::exists(Note())) << c.what;
        EXPECT_TRUE(MessageBox::ShownBoxes().isEmpty()) << c.what;
    }
}

TEST_F(FirstStartTest, DataFolderThatCannotBeMadeIsReportedAndTheBoxStays)
{
    // The upper folder exists but is locked, so making the Veltrano folder inside it fails.
    ASSERT_TRUE(QDir().mkpath(root.filePath("data")));
    WithoutWriteAccess locked(root.filePath("data"));
    EXPECT_EQ(Answer({"CreateDatabase", "Quit"}), std::nullopt);
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    EXPECT_EQ(MessageBox::ShownBoxes().first().text, "Mape »" + Data() + "« ni mogoče narediti.");
}

TEST_F(FirstStartTest, NoteThatCannotBeWrittenIsSaidOnlyWhenTheNextStartWouldNotFindTheFile)
{
    TempDatabase school;
    ASSERT_TRUE(QDir().mkpath(root.filePath("config")));
    // With the configuration folder locked, the note's own folder cannot be made. The chosen file
    // lies elsewhere and is still used, so the answer is its path and the box reports a warning,
    // not an error.
    WithoutWriteAccess locked(root.filePath("config"));
    DatabaseFileDialog::SetNextChoice(school.Path());
    EXPECT_EQ(Answer({"OpenDatabase"}), school.Path());
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    EXPECT_EQ(MessageBox::ShownBoxes().first().title, "Opozorilo");
    EXPECT_EQ(MessageBox::ShownBoxes().first().text,
              "Program si ne more zapomniti, katero bazo uporablja; ob naslednjem "
              "zagonu jo boste morali znova izbrati.");

    // A new database stands where the next start looks anyway.
    MessageBox::ClearShownBoxes();
    // The configuration folder is still locked, so the note cannot be written this time either,
    // yet no warning is due.
    EXPECT_EQ(Answer({"CreateDatabase"}), Data() + "/vt.mdb");
    EXPECT_TRUE(MessageBox::ShownBoxes().isEmpty());
    EXPECT_EQ(Places().Find(), Data() + "/vt.mdb");
}

// Which file a start without --database uses.
TEST_F(FirstStartTest, WorkingFolderComesFirstThenTheRememberedFileThenTheDataFolder)
{
    TempDatabase remembered;
    ASSERT_TRUE(QDir().mkpath(Working()));
    ASSERT_TRUE(QDir().mkpath(Data()));
    // The folders alone do not count; without a file in them nothing is found.
    EXPECT_EQ(Places().Find(), std::nullopt);

    // From here each step adds a place that ranks higher while the lower ones keep their files, so
    // each new answer shows precedence and not just the only file there is.
    CreateDatabaseFile(Data() + "/vt.mdb", false);
    EXPECT_EQ(Places().Find(), Data() + "/vt.mdb");
    ASSERT_TRUE(Places().Remember(remembered.Path()));
    EXPECT_EQ(Places().Find(), remembered.Path());
    CreateDatabaseFile(Working() + "/vt.mdb", false);
    EXPECT_EQ(Places().Find(), Working() + "/vt.mdb");
    // A remembered file that is gone no longer counts.
    ASSERT_TRUE(QFile::remove(Working() + "/vt.mdb"));
    // The note still names this file. The search has to pass over it and go on to the data folder,
    // where the first file made still stands.
    ASSERT_TRUE(QFile::remove(remembered.Path()));
    EXPECT_EQ(Places().Find(), Data() + "/vt.mdb");
}

} // namespace
