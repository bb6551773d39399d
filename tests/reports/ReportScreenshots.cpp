// Takes the pictures of the two report windows for the documentation (run under a
// display): a message log with every state, who each message was sent to and by
// whom (or, for older lines, who has the number), a line chosen, the same narrowed
// by state and a name, then to one's own messages, and the monthly report of a
// vt-gateway that holds a month of messages.
#include "GatewayProcess.h"
#include "SchoolRows.h"
#include "StoreRecord.h"
#include "TempDatabase.h"
#include "WindowShot.h"

#include "compose/SentSmsLog.h"
#include "windows/reports/MonStatMgmnt.h"
#include "windows/reports/SMSStatMgmnt.h"
#include "windows/reports/ProcessingRecordWindow.h"
#include "data/ProcessingRecord.h"
#include "widgets/MessageBox.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

namespace {


// The order matters: RecipientOf chooses by the index into this array, and FillSchool gives the
// first four numbers to the two families. Change all three together.
const char* const kNumbers[] = {"+38641234567", "+38640555123", "+38631777001", "+38651200300", "+38670111222"};
const char* const kTexts[] = {
    "Spostovani, jutri, 15.03.2005, odpade pouk zaradi kulturnega dne. Razrednik.",
    "Luka danes ni bil pri pouku. Prosimo, sporocite razlog razredniku.",
    "Roditeljski sestanek bo v cetrtek ob 17. uri v ucilnici 12.",
    "Sola v naravi: odhod v ponedeljek ob 7.30 izpred sole.",
};

// Who each of kNumbers was sent to, as the sending run records it; the last is an
// older line that names nobody.
SentRecipientRecord RecipientOf(int numberIndex, qint64 kovac, qint64 horvat)
{
    // Index 4 does not come here, because FillLogAndStore skips it, so the default stands for
    // index 3, the Horvat number. The caller fills in sentBy afterwards.
    switch (numberIndex) {
    case 0: return {{}, qint32(kovac), RecipientKind::Student, QStringLiteral("Luka Kovač"), {}};
    case 1:
        return {{}, qint32(kovac), RecipientKind::Father, QStringLiteral("Janez Kovač"), QStringLiteral("Luka Kovač")};
    case 2:
        return {{}, qint32(kovac), RecipientKind::Mother, QStringLiteral("Ana Kovač"), QStringLiteral("Luka Kovač")};
    default:
        return {
            {}, qint32(horvat), RecipientKind::Father, QStringLiteral("Peter Horvat"), QStringLiteral("Maja Horvat")};
    }
}

// The log: states 0, 1 and 2 over the last days, and the same messages at the gateway.
void FillLogAndStore(TempDatabase& db, const QString& storePath, qint64 kovac, qint64 horvat)
{
    // The file is closed when this function returns, so the store is complete on disk before main
    // starts the gateway on it.
    QFile store(storePath);
    store.open(QIODevice::WriteOnly);
    const QDateTime now = QDateTime::currentDateTime();
    // Messages are dated from the first of this month up to today, so that the report for the
    // current month has something to count.
    const QDate first(now.date().year(), now.date().month(), 1);
    for (int i = 0; i < 36; ++i) {
        // Every seventh message, from i = 0, gets state 2, which makes six; i = 1 to 5 get 0 and
        // the other 25 get 1.
        const int state = i % 7 == 0 ? 2 : (i < 6 ? 0 : 1);
        // On the 10th, i = 12 gives 12 % 10 = 2, so the 3rd of the month, at 9:24. On the first
        // day of a month all 36 fall on that day.
        const QDateTime sent(first.addDays(i % now.date().day()), QTime(7 + i % 10, (i * 7) % 60));
        const QString number = QString::fromLatin1(kNumbers[i % 5]);
        const QString text = QString::fromLatin1(kTexts[i % 4]);
        // The first six are logged with state 0 whatever the store says: message i = 0 is 0 in the
        // log and 2 at the gateway. The returned id goes into the store record, which ties the two
        // together.
        const qint64 id = InsertSentMessage(db, {number, text, i < 6 ? 0 : state, sent});
        store.write(FormatStoreRecord({i + 1, GatewayProcess::kAccount, qint32(id), state, sent, number, text}));
        // The fifth number gets no recipient record, so seven of the 36 lines stand for the older
        // ones.
        if (i % 5 == 4) continue;
        SentRecipientRecord recipient = RecipientOf(i % 5, kovac, horvat);
        // Of the 29 recorded lines, 10 are by bojan and 19 by ana, so narrowing by sender visibly
        // shortens the list.
        recipient.sentBy = i % 3 == 0 ? QStringLiteral("bojan") : QStringLiteral("ana");
        RecordSentRecipient(db.Podatki(), qint32(id), recipient);
    }
}

// Two families: the Kovač parents have numbers of their own, the Horvat parents share
// one. The fifth number belongs to nobody any more.
std::pair<qint64, qint64> FillSchool(TempDatabase& db)
{
    // The class comes first because both student rows need its id.
    const qint64 classId = InsertClass(db, QStringLiteral("7"), QStringLiteral("a"), QStringLiteral("Mojca Zupan"));
    StudentRow kovac{QStringLiteral("Luka"), QStringLiteral("Kovač"), classId, {1, 4, QStringLiteral("234567")}};
    kovac.fatherPhone = {1, 3, QStringLiteral("555123")};
    kovac.mothersName = QStringLiteral("Ana");
    kovac.motherPhone = {1, 2, QStringLiteral("777001")};
    const qint64 kovacId = InsertStudent(db, kovac);
    // Maja's own number is not in kNumbers, so no message goes to it.
    StudentRow horvat{QStringLiteral("Maja"), QStringLiteral("Horvat"), classId, {1, 1, QStringLiteral("900900")}};
    horvat.fathersName = QStringLiteral("Peter");
    // The same number as the mother's below, so the number alone cannot tell which parent was
    // meant; the recipient record names Peter.
    horvat.fatherPhone = {1, 5, QStringLiteral("200300")};
    horvat.mothersName = QStringLiteral("Petra");
    horvat.motherPhone = {1, 5, QStringLiteral("200300")};
    return {kovacId, InsertStudent(db, horvat)};
}

void ClickLine(QListView* list, int row)
{
    // The row must exist in the list as it is narrowed at that moment. The click goes to the
    // viewport because visualRect is in its coordinates and an item view takes its mouse events
    // there.
    const QModelIndex line = list->model()->index(row, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(line).center());
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Counts the program name and the folder. Qt has already taken out options of its own, such as
    // -platform, which argc would have counted at the start.
    if (application.arguments().size() != 2) {
        std::fputs("usage: reports-screenshots OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    const QDir output(application.arguments().at(1));
    // Boxes shown from here on are read back through ShownBoxes and printed further down.
    MessageBox::SetTestMode(true);
    TempDatabase db;
    QTemporaryDir folder;
    // Before the log, whose recipient records need the ids of both students.
    const auto [kovac, horvat] = FillSchool(db);
    FillLogAndStore(db, folder.filePath(QStringLiteral("store.txt")), kovac, horvat);
    // One of the two names FillLogAndStore records as senders, so this user has messages of her
    // own to narrow the list to.
    db.Podatki().SetUserName(QStringLiteral("ana"));
    // One message the gateway did not know was sent again: its line shows the mark.
    db.Exec(QStringLiteral("UPDATE SentSMS SET ResentAs = 36 WHERE ID = 2"));
    // The delay is 24 hours in milliseconds, far longer than this run takes.
    GatewayProcess gateway({"--store", folder.filePath(QStringLiteral("store.txt")), "--state-delay-ms", "86400000"});
    // Written before the windows are made, so the settings are in the database's folder when they
    // start.
    gateway.WriteSettings(db.Folder() + QStringLiteral("/veltrano.ini"));

    // The parent of the three windows, itself not shown. It is declared before them so that it is
    // destroyed after them; otherwise it would delete children that live on the stack.
    QWidget mainWindow;
    mainWindow.setGeometry(0, 0, 800, 600);
    TGetSMSStatus sentMessages(db.Podatki(), &mainWindow);
    sentMessages.FormCreate();
    sentMessages.show();
    // Clicks and pictures need a window that is really on the screen, so the run ends with 1 if it
    // does not appear.
    if (!QTest::qWaitForWindowExposed(&sentMessages)) return 1;
    auto* list = sentMessages.findChild<QListView*>(QStringLiteral("SMSListBox"));
    ClickLine(list, 2);
    if (!SaveWindowShot(&sentMessages, output.filePath(QStringLiteral("sent-messages.png")))) return 1;
    auto* states = sentMessages.findChild<QComboBox*>(QStringLiteral("StanjeFilter"));
    QTest::keyClick(states, Qt::Key_Down);
    QTest::keyClick(states, Qt::Key_Down);
    // Stops short of the č in Kovač, so plain ASCII keys are enough.
    QTest::keyClicks(sentMessages.findChild<QLineEdit*>(QStringLiteral("Iskanje")), QStringLiteral("kova"));
    // The list has been narrowed by now, so row 0 is the first line that is left.
    ClickLine(list, 0);
    if (!SaveWindowShot(&sentMessages, output.filePath(QStringLiteral("sent-messages-search.png")))) return 1;
    // The name and the state are put back first, so that the third picture is narrowed by sender
    // alone.
    sentMessages.findChild<QLineEdit*>(QStringLiteral("Iskanje"))->clear();
    QTest::keyClick(states, Qt::Key_Home);
    auto* senders = sentMessages.findChild<QComboBox*>(QStringLiteral("PosiljateljFilter"));
    senders->setFocus();
    QTest::keyClick(senders, Qt::Key_Down);
    ClickLine(list, 1);
    if (!SaveWindowShot(&sentMessages, output.filePath(QStringLiteral("overview-sender.png")))) return 1;
    sentMessages.hide();

    TMonthlyStatsForm monthlyStats(db.Podatki(), &mainWindow);
    // Set before FormCreate, and in the temporary folder, so the report goes away with it at the
    // end.
    monthlyStats.SetReportFilePath(folder.filePath(QStringLiteral("monthly-report.htm")));
    monthlyStats.FormCreate();
    monthlyStats.show();
    auto* years = monthlyStats.findChild<QComboBox*>(QStringLiteral("LetoGB"));
    auto* months = monthlyStats.findChild<QComboBox*>(QStringLiteral("MesecGB"));
    ChooseWithArrowKeys(years, years->count() - 1);
    // The entries count from 0, so March is index 2. This is the month the log was filled for.
    ChooseWithArrowKeys(months, QDate::currentDate().month() - 1);
    QTest::mouseClick(monthlyStats.findChild<QPushButton*>(QStringLiteral("UrediSMS")), Qt::LeftButton);
    // Puts on the output whatever the window said while making the report, which helps when the
    // picture shows none.
    for (const MessageBox::ShownBox& box : MessageBox::ShownBoxes())
        std::printf("%s: %s\n", qPrintable(box.title), qPrintable(box.text));
    if (!SaveWindowShot(&monthlyStats, output.filePath(QStringLiteral("monthly-stats.png")))) return 1;
    monthlyStats.hide();

    // Two staff at work: the record of processing as they left it.
    db.Podatki().SetUserName(QStringLiteral("tajnistvo"));
    WriteProcessingLine(db.Podatki(), {ProcessingAction::StudentsImported, 0, 0, 2, QStringLiteral("ucenci-7a.csv"),
                                       QStringLiteral("dodanih 2, posodobljenih 0")});
    WriteProcessingLine(db.Podatki(), {ProcessingAction::StudentChanged, 1, 1, 1, {}, {}});
    // The lines themselves name no user, so the name set on the database before each group is what
    // tells the two staff apart.
    db.Podatki().SetUserName(QStringLiteral("razrednik_7a"));
    WriteProcessingLine(db.Podatki(), {ProcessingAction::SendingStarted, 0, 0, 3, {}, QStringLiteral("razredi 1")});
    // The figures agree with the line before: three messages to send, three handed over.
    WriteProcessingLine(db.Podatki(), {ProcessingAction::SendingEnded, 0, 0, 3, {},
                                       QStringLiteral("predanih 3, nepotrjenih 0, neposlanih 0")});
    WriteProcessingLine(db.Podatki(), {ProcessingAction::OverviewExported, 0, 0, 36,
                                       QStringLiteral("poslana-sporocila.csv"), {}});
    db.Podatki().SetUserName(QStringLiteral("tajnistvo"));
    WriteProcessingLine(db.Podatki(), {ProcessingAction::PersonExported, 2, 0, 1, {}, {}});
    // Made after the lines are written, so that they are there when FormCreate fills the window.
    ProcessingRecordWindow record(db.Podatki(), &mainWindow);
    record.FormCreate();
    record.show();
    if (!QTest::qWaitForWindowExposed(&record)) return 1;
    if (!SaveWindowShot(&record, output.filePath(QStringLiteral("processing-record.png")))) return 1;
    // Reached once all five pictures are saved; a failed one has already ended the run with 1,
    // leaving the earlier ones in the folder.
    std::printf("saved sent-messages.png, sent-messages-search.png, overview-sender.png, monthly-stats.png and "
                "processing-record.png in %s\n",
                qPrintable(output.absolutePath()));
    return 0;
}
