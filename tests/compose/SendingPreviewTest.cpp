/*
 * Checks what a sending preview makes of one fixed plan: the lists and totals it shows, the page
 * it prints and the CSV file it exports. SmallPlan builds that plan by hand, so no database or
 * gateway is needed. Each test makes its own preview from a fresh plan, and the expected counts
 * and texts follow from its entries, so changing an entry means changing them too. The export
 * tests write only inside temporary folders, which Qt removes when the test ends.
 */
#include "compose/SendingPreview.h"
#include "text/CsvError.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Two messages, one of them two SMS long, a person without a number, one whose
// text could not be made, and persons left out by the choice.
SendingPlan SmallPlan()
{
    SendingPlan plan;
    plan.messages.push_back({1, RecipientKind::Student, "Ana Kos", "+38630234567", "Jutri ni pouka."});
    // The name carries markup for the escaping test. The 160 characters count as two SMS, which
    // with one for the first text gives the total of 3.
    plan.messages.push_back({2, RecipientKind::Mother, "Mira <b>Lah</b>", "+38640765432", QString(160, u'a')});
    plan.failures.push_back({3, RecipientKind::Father, "Ivo Vidmar", "Sporočilo je brez besedila."});
    plan.skipped.push_back({1, RecipientKind::Father, "Jure Kos", SkipReason::NoNumber});
    plan.skipped.push_back({2, RecipientKind::Father, "Tone Lah", SkipReason::SendFlagOff});
    plan.skipped.push_back({1, RecipientKind::Mother, "Maja Kos", SkipReason::SendFlagOff});
    return plan;
}

TEST(SendingPreview, SkippedPersonsAreListedAndLeftOutPersonsCounted)
{
    const SendingPreview preview(SmallPlan());
    // One person without a number plus one failed text; the two with the flag off appear only as a
    // count in ExcludedLines.
    ASSERT_EQ(preview.SkippedLines().size(), 2u);
    EXPECT_EQ(preview.SkippedLines()[0].name, "Jure Kos");
    EXPECT_EQ(preview.SkippedLines()[0].kind, "oče");
    EXPECT_EQ(preview.SkippedLines()[0].reason, "ni številke");
    EXPECT_EQ(preview.SkippedLines()[1].reason, "Sporočilo je brez besedila.");
    EXPECT_EQ(preview.ExcludedLines(), QStringList({"»Pošiljam sporočila« ni izbrano: 2"}));
    EXPECT_EQ(preview.TotalsText(), "Število sporočil: 2 (SMS-ov: 3)   Brez sporočila zaradi številke: 1   "
                                    "Sporočila ni mogoče pripraviti: 1");
}

TEST(SendingPreview, PrintedPageEscapesWhatTheStaffTyped)
{
    const QString html = SendingPreview(SmallPlan()).PrintHtml();
    EXPECT_TRUE(html.contains("<td>Mira &lt;b&gt;Lah&lt;/b&gt;</td>")) << html.toStdString();
    // Catches a raw copy of the name anywhere else on the page, which the check above would miss.
    EXPECT_FALSE(html.contains("<b>Lah</b>"));
    EXPECT_TRUE(html.contains("<td>Jure Kos</td><td>oče</td><td>ni številke</td>"));
}

TEST(SendingPreview, ExportIsOwnerOnlyAlsoWhereItReplacesAFileOthersCouldRead)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("predogled.csv");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("staro");
    old.close();
    // Readable by group and others beforehand, so an export that kept the old file's permissions
    // would fail below.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));

    ExportSendingPreview(SendingPreview(SmallPlan()), path);

    // The owner's bits and the group's and others'; Qt's "user" bits repeat the owner's.
    const QFile::Permissions userBits = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    EXPECT_EQ(QFile::permissions(path) & ~userBits, QFile::ReadOwner | QFile::WriteOwner);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // The byte order mark comes first, and "+38630234567" is written as "00386 30234567".
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBFPrejemnik;Vrsta;Številka;Besedilo;SMS-ov\r\n"
                                 "Ana Kos;učenec;00386 30234567;Jutri ni pouka.;1\r\n"))
        << bytes.toStdString();
    EXPECT_TRUE(bytes.endsWith("Število sporočil;2\r\nSMS-ov;3\r\nBrez sporočila zaradi številke;1\r\n"))
        << bytes.toStdString();
}

TEST(SendingPreview, ExportToAFolderFailsWithAClearError)
{
    QTemporaryDir folder;
    try {
        ExportSendingPreview(SendingPreview(SmallPlan()), folder.path());
        FAIL() << "a folder was written";
    } catch (const CsvError& error) {
        // Only the start is compared, so the rest of the message may vary.
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Datoteke %1 ni mogoče zapisati").arg(folder.path())))
            << error.Message().toStdString();
    }
}

} // namespace
