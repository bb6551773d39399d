// The export window's save dialog: a name typed without an extension is asked
// about, and written, as the .csv file it becomes.
#include "RecordWindowFixture.h"
#include "SchoolRows.h"
#include "ShownDialog.h"

#include "windows/records/StudentExportWindow.h"

#include <QApplication>
#include <QTimer>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The save dialog's own question, which has no name of ours: runs act on it once it is up.
void WhenQuestionShown(std::function<void(QMessageBox&)> act, QObject* context)
{
    // Owned by the context, so the timer goes away with it if no question ever appears.
    auto* poll = new QTimer(context);
    QObject::connect(poll, &QTimer::timeout, [poll, act = std::move(act)] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* question = qobject_cast<QMessageBox*>(top);
            if (!question || !question->isVisible()) continue;
            // Stopped before anything else, since waiting for the window runs the event loop and a
            // further tick would call act a second time. Deletion is deferred because this code
            // runs inside the timer's own signal.
            poll->stop();
            poll->deleteLater();
            static_cast<void>(QTest::qWaitForWindowExposed(question));
            act(*question);
            return;
        }
    });
    poll->start(5);
}

// Starts with a ucenci.csv already in the folder, so that a chosen name meets an existing file and
// the replace question has to come.
class ExportDialog : public RecordWindowFixture<StudentExportWindow> {
protected:
    void SetUp() override
    {
        RecordWindowFixture::SetUp();
        InsertStudent(db, {"Ana", "Novak", InsertClass(db, "7", "a", "Ana Kos")});
        existing = db.Folder() + "/ucenci.csv";
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("prej\r\n");
        file.close();
        // Others may read the old file, so the owner-only permissions checked after an export can
        // come just from the export.
        ASSERT_TRUE(QFile::setPermissions(existing, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                        | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        Open();
    }

    // Types "ucenci" into the save dialog and answers its replace question.
    void ChooseWithoutExtension(QMessageBox::StandardButton answer)
    {
        // The handlers are set up before the click that opens the dialog, and the one for the
        // question before Return is pressed. A modal dialog runs its own event loop, so code
        // placed after those calls would be too late to answer.
        WhenModalShown(
            "FileDialog",
            [&](QDialog& dialog) {
                auto* name = RequireChild<QLineEdit>(dialog, QStringLiteral("fileNameEdit"));
                WhenQuestionShown(
                    [&](QMessageBox& question) {
                        // Kept for the tests, which look at the text after the question has
                        // closed.
                        asked = question.text();
                        QTest::mouseClick(question.button(answer), Qt::LeftButton);
                        // Refused, the dialog stays up for another name.
                        if (answer == QMessageBox::No) dialog.reject();
                    },
                    &dialog);
                name->selectAll();
                TypeKeys(name, QStringLiteral("ucenci"));
                QTest::keyClick(name, Qt::Key_Return);
            },
            &form);
        Type("IzvozPot", db.Folder());
        Click("IzberiIzvoz");
    }

    // A file that cannot be opened reads as empty, which differs from the "prej" line written in
    // SetUp and so fails the comparisons.
    QByteArray Existing()
    {
        QFile file(existing);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString existing;
    QString asked;
};

// After a refusal the path field still holds the folder typed before, and the old file keeps its
// contents.
TEST_F(ExportDialog, NameWithoutExtensionIsAskedAboutAsTheCsvFileItBecomes)
{
    ChooseWithoutExtension(QMessageBox::No);
    EXPECT_TRUE(asked.contains(QStringLiteral("ucenci.csv"))) << asked.toStdString();
    EXPECT_EQ(Text("IzvozPot"), db.Folder());
    EXPECT_EQ(Existing(), QByteArray("prej\r\n"));
}

// Agreeing in the save dialog has to be enough: pressing Izvozi afterwards shows no message box.
TEST_F(ExportDialog, AgreedReplaceIsWrittenOwnerOnlyWithoutASecondQuestion)
{
    ChooseWithoutExtension(QMessageBox::Yes);
    EXPECT_TRUE(asked.contains(QStringLiteral("ucenci.csv"))) << asked.toStdString();
    EXPECT_EQ(Text("IzvozPot"), existing);
    Click("Izvozi");
    EXPECT_TRUE(MessageBox::ShownBoxes().isEmpty());
    EXPECT_EQ(Find<QLabel>("IzvozStanje")->text(), QStringLiteral("Izvoženih učencev: 1 v %1").arg(existing));
    // The three bytes are the UTF-8 byte order mark; the column names follow it directly.
    EXPECT_TRUE(Existing().startsWith("\xEF\xBB\xBFIme;Priimek;"));
    // Masks out the owner's bits, so the comparison with an empty set looks at group and others
    // alone.
    EXPECT_EQ(QFile::permissions(existing) & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                              | QFileDevice::WriteOther),
              QFileDevice::Permissions());
}

// A name typed into the field without an extension gets one too, before the question.
TEST_F(ExportDialog, TypedNameWithoutExtensionBecomesTheCsvFile)
{
    // Set before the click, because message boxes are recorded rather than shown and nobody could
    // answer one later.
    MessageBox::SetNextAnswer(MessageBox::Answer::No);
    Type("IzvozPot", db.Folder() + "/ucenci");
    Click("Izvozi");
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    EXPECT_EQ(MessageBox::ShownBoxes().last().text,
              QStringLiteral("Datoteka %1 že obstaja. Jo nadomestim?").arg(existing));
    EXPECT_EQ(Text("IzvozPot"), existing);
    EXPECT_EQ(Existing(), QByteArray("prej\r\n"));
    // The name as typed must not turn up as a second file beside the .csv one.
    EXPECT_FALSE(QFile::exists(db.Folder() + "/ucenci"));
}

} // namespace
