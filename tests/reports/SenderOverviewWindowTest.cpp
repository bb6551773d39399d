// The sent messages overview of an office where two staff members send: each line
// names its recipient as they were at sending and who sent it.
#include "Backend.h"
#include "GatewayProcess.h"
#include "RecordingNotifier.h"
#include "RequireChild.h"
#include "SchoolRows.h"
#include "TwoStaff.h"

#include "compose/RecipientList.h"
#include "compose/SendingRun.h"
#include "jobs/GatewayJob.h"
#include "widgets/MessageBox.h"
#include "windows/reports/SMSStatMgmnt.h"

#include <QComboBox>
#include <QListView>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Sends messages for two staff members through a gateway process, then opens the overview as Ana
// and reads its list. Each SendList call takes one person's recipient list through a GatewayJob,
// and the window later shows what both of them sent. The order of steps matters: recipients are
// chosen, messages go out, the student is renamed, and only then does the window open, so that a
// name kept from sending can be told from today's name.
constexpr GatewayTimings kShortWaits{300, 300, 5000};

class SenderOverviewWindowTest : public ::testing::TestWithParam<Backend> {
protected:
    SenderOverviewWindowTest() : staff(GetParam(), TempDatabase::Content::ReferenceRows)
    {
        // Shown boxes are kept outside the fixture, so those of an earlier test are cleared first.
        MessageBox::ClearShownBoxes();
        mainWindow.setGeometry(100, 100, 800, 600);
    }

    // Sends the list of whoever works on podatki, as "Pošlji!" does.
    void SendList(TPodatki& podatki, const GatewayProcess& gateway)
    {
        const SendingRun run(podatki, QStringLiteral("Jutri ni pouka."), RecipientChoice{}, QDate(2004, 3, 5));
        const SendingPlan plan = run.Plan();
        GatewayJob job(WindowJobSetup(podatki, gateway.Settings(), kShortWaits), notifier);
        SendingOutcome outcome;
        // The job fills outcome through a reference, so it is read only after WaitForFinished.
        // RethrowFailure comes before the check so that an exception from sending shows up as
        // itself and not as a wrong count.
        job.Start([&](GatewayJobContext& context) { outcome = run.Run(plan, context); });
        job.WaitForFinished();
        job.RethrowFailure();
        ASSERT_EQ(outcome.handedOver, plan.MessageCount());
    }

    // Each line after its state and time: the number, who received it and who sent it.
    QStringList ShownLines(QListView& list)
    {
        QStringList lines;
        // Cuts at the first run of three blanks and keeps everything after it, later separators
        // included. The single blanks inside names do not split.
        for (int row = 0; row < list.model()->rowCount(); ++row)
            lines << list.model()->index(row, 0).data().toString().section(QStringLiteral("   "), 1);
        return lines;
    }

    TwoStaff staff;
    RecordingNotifier notifier;
    QWidget mainWindow;
};

TEST_P(SenderOverviewWindowTest, LinesNameTheRecipientAsSentAndTheSenderAndJazShowsOnlyOnesOwn)
{
    const qint64 classId = InsertClass(staff.Database(), "7", "a", "Bor Lah");
    // Jan gets two messages, one on his own number and one on his mother's; Eva's only message
    // goes to her father. With the old row that makes 2 + 1 + 1 = 4 lines.
    StudentRow jan{.name = "Jan", .surname = "Kos", .classId = classId};
    jan.studentPhone.number = "200001";
    jan.sendToStudent = true;
    jan.mothersName = "Vesna";
    jan.motherPhone.number = "400001";
    jan.sendToMother = true;
    const qint64 janId = InsertStudent(staff.Database(), jan);
    StudentRow eva{.name = "Eva", .surname = "Lah", .classId = classId};
    eva.fathersName = "Ivan";
    eva.fatherPhone.number = "300002";
    eva.sendToFather = true;
    const qint64 evaId = InsertStudent(staff.Database(), eva);
    // Sent before the log named anybody: the line says who has the number today.
    InsertSentMessage(staff.Database(), {"+38630200001", "Staro", 1, QDateTime(QDate(2003, 1, 10), QTime(9, 0))});

    RecipientList(staff.Ana()).AddStudents({qint32(janId)});
    RecipientList(staff.Bojan()).AddStudents({qint32(evaId)});
    {
        GatewayProcess gateway({"--state-delay-ms", "0"});
        SendList(staff.Ana(), gateway);
        SendList(staff.Bojan(), gateway);
    }
    // Renamed since: the sent lines keep the name they were sent to.
    staff.Database().Exec(QStringLiteral("UPDATE Student SET Name = 'Janez' WHERE ID = %1").arg(janId));

    // The window has a parent but lives on the stack. It is destroyed before mainWindow, a fixture
    // member, so the parent never deletes it.
    TGetSMSStatus window{staff.Ana(), &mainWindow};
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto& list = *RequireChild<QListView>(window, "SMSListBox");
    QStringList all = ShownLines(list);
    ASSERT_EQ(all.size(), 4);
    // The old row has no recorded recipient, so it shows the new name Janez and no sender.
    EXPECT_EQ(all.takeLast(), QStringLiteral("+38630200001   Janez Kos"));
    // Sorted so that the check does not depend on the order of the three new lines.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (QStringList{"+38630200001   Jan Kos (učenec)   Pošiljatelj: ana",
                                "+38630300002   Ivan Lah (oče, otrok: Eva Lah)   Pošiljatelj: bojan",
                                "+38630400001   Vesna Kos (mati, otrok: Jan Kos)   Pošiljatelj: ana"}));

    auto& sender = *RequireChild<QComboBox>(window, "PosiljateljFilter");
    EXPECT_EQ(sender.currentText(), QStringLiteral("vsi"));
    sender.setFocus();
    // One step down picks "jaz", which means Ana here, as the window was opened on her connection.
    QTest::keyClick(&sender, Qt::Key_Down);
    EXPECT_EQ(sender.currentText(), QStringLiteral("jaz"));
    QStringList mine = ShownLines(list);
    std::sort(mine.begin(), mine.end());
    EXPECT_EQ(mine, (QStringList{"+38630200001   Jan Kos (učenec)   Pošiljatelj: ana",
                                 "+38630400001   Vesna Kos (mati, otrok: Jan Kos)   Pošiljatelj: ana"}));
    QTest::keyClick(&sender, Qt::Key_Up);
    EXPECT_EQ(list.model()->rowCount(), 4);
    window.hide();
}

INSTANTIATE_TEST_SUITE_P(Backends, SenderOverviewWindowTest, ::testing::Values(Backend::File, Backend::Server),
                         BackendName());

} // namespace
