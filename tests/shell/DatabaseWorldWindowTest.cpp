// The main window on a database file that cannot be written or is held by another
// program: it shows what it can read and tells why a change fails.
#include "MainWindowDriver.h"
#include "HeldByAnotherProgram.h"
#include "WithoutWriteAccess.h"
#include "CaseName.h"

#include <QComboBox>
#include <QFileInfo>
#include <functional>
#include <memory>

namespace {

struct WindowWorld {
    const char* name;
    std::function<std::unique_ptr<FileWorld>(const QString& path)> make;
    bool readsAtStart;
    // What the window says at start (empty: nothing) and when a row is removed.
    const char* startError;
    const char* removalError;
    // After Release(), the same run changes the list.
    bool recoversWithoutRestart;
};

using CaseTable::PrintTo;

const WindowWorld kWorlds[] = {
    {"ReadOnlyFile", [](const QString& path) { return std::make_unique<WithoutWriteAccess>(path); }, true, "",
     "baza je samo za branje", false},
    {"FolderWithoutWritePermission",
     [](const QString& path) { return std::make_unique<WithoutWriteAccess>(QFileInfo(path).absolutePath()); }, true, "",
     "baza je samo za branje", false},
    {"HeldForWritingAtStart",
     [](const QString& path) { return std::make_unique<HeldByAnotherProgram>(path, "BEGIN IMMEDIATE"); }, true, "",
     "baza je zaklenjena", true},
    {"LockedAtStart",
     [](const QString& path) { return std::make_unique<HeldByAnotherProgram>(path, "BEGIN EXCLUSIVE"); }, false,
     "baza je zaklenjena", "", true},
};

// Five listed students and, between the second and the third, the row of a student
// deleted since the last run.
class DatabaseWorldWindow : public MainWindowDriver, public ::testing::WithParamInterface<WindowWorld> {
protected:
    void SetUp() override
    {
        MainWindowDriver::SetUp();
        const qint64 classId = AddClass("1", "a", "Ana Kos");
        AddTemplate("Pozdrav", "Pozdravljeni!");
        int position = 0;
        for (const char* surname : {"Arh", "Bizjak", "Cerar", "Dolenc", "Erjavec"}) {
            students << AddStudent({"Ana", surname, classId});
            rows << QStringLiteral("1.a, Ana %1").arg(QLatin1String(surname));
            ListStudent(students.last(), position++);
            if (position == 2) ListStudent(9999, position++);
        }
        stored = StoredList();
    }

    void ExpectOneBoxSaying(const QString& words)
    {
        ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
        EXPECT_EQ(MessageBox::ShownBoxes().first().title, "Napaka");
        EXPECT_TRUE(MessageBox::ShownBoxes().first().text.contains(words))
            << MessageBox::ShownBoxes().first().text.toStdString();
        MessageBox::ClearShownBoxes();
    }

    QList<qint64> students;
    QStringList rows;
    QStringList stored;
};

TEST_P(DatabaseWorldWindow, ShowsWhatItCanReadAndTellsWhyAChangeFails)
{
    const WindowWorld& world = GetParam();
    std::unique_ptr<FileWorld> around = world.make(db.Path());
    Start();
    if (world.readsAtStart) {
        EXPECT_TRUE(MessageBox::ShownBoxes().isEmpty()) << MessageBox::ShownBoxes().first().text.toStdString();
        EXPECT_EQ(ListRows(), rows);
        EXPECT_EQ(Find<QComboBox>("ListRazredov")->count(), 1);
        EXPECT_EQ(Find<QComboBox>("TipSporocila")->count(), 1);
        EXPECT_EQ(StudentBoxes().size(), 5u);

        SelectListRows({3});
        Click("OdstraniIzbrane");
        ExpectOneBoxSaying(world.removalError);
        EXPECT_EQ(ListRows(), rows);
    } else {
        ExpectOneBoxSaying(world.startError);
        EXPECT_TRUE(ListRows().isEmpty());
    }

    around->Release();
    EXPECT_EQ(StoredList(), stored);
    if (!world.recoversWithoutRestart) return;
    // The next change reads the file again; nothing needs a restart.
    if (ListRows().isEmpty()) Click("FillTheListBox");
    ASSERT_EQ(ListRows(), rows);
    SelectListRows({3});
    Click("OdstraniIzbrane");
    EXPECT_TRUE(MessageBox::ShownBoxes().isEmpty()) << MessageBox::ShownBoxes().first().text.toStdString();
    QStringList remainingRows = rows;
    remainingRows.removeAt(3);
    EXPECT_EQ(ListRows(), remainingRows);
    EXPECT_EQ(StoredList(),
              QStringList({QStringLiteral("0:%1").arg(students[0]), QStringLiteral("1:%1").arg(students[1]),
                           QStringLiteral("2:%1").arg(students[2]), QStringLiteral("3:%1").arg(students[4])}));
}

INSTANTIATE_TEST_SUITE_P(Files, DatabaseWorldWindow, ::testing::ValuesIn(kWorlds), CaseName());

} // namespace
