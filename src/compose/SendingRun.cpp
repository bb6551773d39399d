#include "compose/SendingRun.h"

#include "compose/PersonaliseText.h"
#include "compose/PhoneNumberCheck.h"
#include "compose/SentSmsLog.h"
#include "data/DataModuleUnit.h"
#include "data/DatabaseError.h"
#include "data/ProcessingRecord.h"
#include "data/Query.h"
#include "data/ReferenceRows.h"
#include "data/Transaction.h"
#include "gateway/GatewayError.h"
#include "jobs/GatewayJobContext.h"
#include "gateway/GatewayLine.h"
#include "gateway/GatewayLink.h"

#include <QDateTime>
#include <limits>
#include <optional>

// The columns of one person of a listed student's family. Rows go in list order,
// so the messages leave in the order the staff see. The class and the number's
// rows are joined loosely: a person whose row is gone is told apart, not lost.
struct SendingRun::PassColumns {
    const char* statement;
    const char* sendFlag;
    const char* countryReference;
    const char* areaReference;
    const char* phoneNumber;
    const char* name;
    const char* surname;
};

namespace {

using PassColumns = SendingRun::PassColumns;

const PassColumns kStudentPass = {
    "SELECT * FROM ListBoxFeed INNER JOIN Student ON ListBoxFeed.StudentID = Student.ID LEFT JOIN Class ON "
    "Student.ClassID = Class.ID LEFT JOIN AreaCodeTable ON AreaCodeTable.ID = Student.AreaCode LEFT JOIN Country ON "
    "Country.ID = Student.CountryCode WHERE ListBoxFeed.Owner = :OWNER ORDER BY ListBoxFeed.ListBoxPosition, "
    "Student.ID",
    "SendToStudent",
    "Student.CountryCode",
    "Student.AreaCode",
    "PhoneNum",
    "Student.Name",
    "Student.Surname"};

const PassColumns kFatherPass = {
    "SELECT * FROM ListBoxFeed INNER JOIN Student ON ListBoxFeed.StudentID = Student.ID LEFT JOIN Class ON "
    "Student.ClassID = Class.ID LEFT JOIN AreaCodeTable ON AreaCodeTable.ID = Student.FathersAreaCode LEFT JOIN Country ON "
    "Country.ID = Student.FathersCountryCode WHERE ListBoxFeed.Owner = :OWNER ORDER BY ListBoxFeed.ListBoxPosition, "
    "Student.ID",
    "SendToFather",
    "FathersCountryCode",
    "FathersAreaCode",
    "FathersPhoneNum",
    "FathersName",
    "FathersSurname"};

const PassColumns kMotherPass = {
    "SELECT * FROM ListBoxFeed INNER JOIN Student ON ListBoxFeed.StudentID = Student.ID LEFT JOIN Class ON "
    "Student.ClassID = Class.ID LEFT JOIN AreaCodeTable ON AreaCodeTable.ID = Student.MothersAreaCode LEFT JOIN Country ON "
    "Country.ID = Student.MothersCountryCode WHERE ListBoxFeed.Owner = :OWNER ORDER BY ListBoxFeed.ListBoxPosition, "
    "Student.ID",
    "SendToMother",
    "MothersCountryCode",
    "MothersAreaCode",
    "MothersPhoneNum",
    "MothersName",
    "MothersSurname"};

const PassColumns& ColumnsOf(RecipientKind kind)
{
    switch (kind) {
    case RecipientKind::Father: return kFatherPass;
    case RecipientKind::Mother: return kMotherPass;
    case RecipientKind::Student: break;
    }
    return kStudentPass;
}

QString Column(const char* name)
{
    return QString::fromLatin1(name);
}

// Ends the gateway connection however the run ends.
class ConnectionCloser {
public:
    explicit ConnectionCloser(GatewayLink& link) : m_link(link) {}
    ~ConnectionCloser()
    {
        try {
            m_link.CloseConnection();
        } catch (const GatewayError&) {
            // A connection that broke while saying goodbye is closed all the same.
        }
    }
    ConnectionCloser(const ConnectionCloser&) = delete;
    ConnectionCloser& operator=(const ConnectionCloser&) = delete;

private:
    GatewayLink& m_link;
};

// Why this recipient's number cannot be sent to, if it cannot.
std::optional<SkipReason> NumberProblem(const Query& row, const PassColumns& pass)
{
    if (row.ReadInteger(QStringLiteral("Class.ID")) == 0) return SkipReason::ClassGone;
    const QString phoneNumber = row.ReadText(Column(pass.phoneNumber));
    if (row.ReadInteger(Column(pass.countryReference)) == kNoNumberCountryId
        || row.ReadInteger(Column(pass.areaReference)) == kNoNumberAreaCodeId || phoneNumber.trimmed().isEmpty())
        return SkipReason::NoNumber;
    if (row.ReadInteger(QStringLiteral("Country.ID")) == 0) return SkipReason::CountryGone;
    if (row.ReadInteger(QStringLiteral("AreaCodeTable.ID")) == 0) return SkipReason::AreaCodeGone;
    // The country's numbering plan has the number, or the six-digit rule where it has no plan.
    if (!QualifiesForSending({row.ReadText(QStringLiteral("Country.CountryCode")),
                              row.ReadText(QStringLiteral("AreaCodeTable.AreaCode")),
                              row.ReadText(QStringLiteral("AreaCodeTable.AreaCodeDesc")), phoneNumber}))
        return SkipReason::WrongNumberForm;
    return std::nullopt;
}

QString PersonName(const Query& row, const PassColumns& pass)
{
    return row.ReadText(Column(pass.name)) + u' ' + row.ReadText(Column(pass.surname));
}

} // namespace

SendingRun::SendingRun(TPodatki& podatki, QString messageText, RecipientChoice choice, QDate today)
    : m_podatki(podatki), m_messageText(std::move(messageText)), m_choice(choice), m_today(today)
{
}

SendingPlan SendingRun::Plan() const
{
    SendingPlan plan;
    for (RecipientKind kind : {RecipientKind::Student, RecipientKind::Father, RecipientKind::Mother})
        PlanPass(kind, plan);
    return plan;
}

void SendingRun::PlanPass(RecipientKind kind, SendingPlan& plan) const
{
    const PassColumns& pass = ColumnsOf(kind);
    Query rows(m_podatki);
    rows.SetSql(Column(pass.statement));
    // The user's own list only: another user's list is theirs to send.
    rows.BindText(QStringLiteral("OWNER"), m_podatki.UserName());
    rows.Open();
    for (; !rows.AtEnd(); rows.Next()) {
        const qint32 studentId = rows.ReadInteger(QStringLiteral("Student.ID"));
        if (!m_choice.IsRecipient(kind, rows.ReadBool(Column(pass.sendFlag)))) {
            const SkipReason left = m_choice.defaultMode ? SkipReason::SendFlagOff : SkipReason::NotChosen;
            plan.skipped.push_back({studentId, kind, PersonName(rows, pass), left});
        } else if (const std::optional<SkipReason> problem = NumberProblem(rows, pass)) {
            plan.skipped.push_back({studentId, kind, PersonName(rows, pass), *problem});
        } else {
            PlanPerson(rows, pass, kind, plan);
        }
    }
}

void SendingRun::PlanPerson(const Query& row, const PassColumns& pass, RecipientKind kind, SendingPlan& plan) const
{
    const qint32 studentId = row.ReadInteger(QStringLiteral("Student.ID"));
    const QString personName = PersonName(row, pass);
    QString text;
    try {
        text = PersonaliseText(m_podatki, m_messageText, kind, studentId, m_today);
    } catch (const DatabaseError& error) {
        // This person's message only; the others' go on.
        plan.failures.push_back({studentId, kind, personName, error.Message()});
        return;
    }
    if (const QString problem = GatewayLineProblem(text); !problem.isEmpty()) {
        plan.failures.push_back(
            {studentId, kind, personName, QStringLiteral("besedila ni mogoče poslati, ker %1.").arg(problem)});
        return;
    }
    // A text of blanks and line breaks trims to nothing; an empty SMS tells a parent nothing.
    if (text.isEmpty()) {
        plan.failures.push_back({studentId, kind, personName, QStringLiteral("Sporočilo je brez besedila.")});
        return;
    }
    const QString number = RecipientNumber(row.ReadText(QStringLiteral("Country.CountryCode")),
                                           row.ReadText(QStringLiteral("AreaCodeTable.AreaCode")),
                                           row.ReadText(Column(pass.phoneNumber)));
    // The codes come from tables the staff edit; one bad code fails its persons only.
    if (const QString problem = GatewayLineProblem(number); !problem.isEmpty()) {
        plan.failures.push_back({studentId, kind, personName,
                                 QStringLiteral("številke »%1« ni mogoče poslati, ker %2.").arg(number, problem)});
        return;
    }
    PlannedMessage message{studentId, kind, personName, number, text};
    if (kind != RecipientKind::Student)
        message.childName = row.ReadText(QStringLiteral("Student.Name")) + u' '
                            + row.ReadText(QStringLiteral("Student.Surname"));
    plan.messages.push_back(message);
}

namespace {

bool IsResend(const SendingPlan& plan)
{
    return !plan.messages.empty() && plan.messages.front().replacedMessageId != 0;
}

// The run's first line, in its own transaction: a run that is killed still shows.
// Where it cannot be written (a read-only file) no message row can be either, and
// the first message stops the run with its own reason.
void RecordRunStart(TPodatki& podatki, const SendingPlan& plan)
{
    QList<qint32> students;
    for (const PlannedMessage& message : plan.messages) students << message.studentId;
    const bool test = !plan.messages.empty() && plan.messages.front().test;
    try {
        const QString classes = ClassesOfStudents(podatki, students);
        WriteProcessingLine(podatki, {IsResend(plan) ? ProcessingAction::ResendStarted : ProcessingAction::SendingStarted,
                                      0, 0, plan.MessageCount(), {},
                                      test ? QStringLiteral("poskusno") : classes});
    } catch (const DatabaseError&) {
        // Said by the message that cannot be logged.
    }
}

// The run's last line: how its messages ended.
void RecordRunEnd(TPodatki& podatki, const SendingPlan& plan, const SendingOutcome& outcome)
{
    QString detail = QStringLiteral("predanih %1, nepotrjenih %2, neposlanih %3")
                         .arg(outcome.handedOver)
                         .arg(outcome.unconfirmed.size())
                         .arg(outcome.notSent);
    if (outcome.stoppedByUser) detail += QStringLiteral(", ustavljeno");
    try {
        WriteProcessingLine(podatki, {IsResend(plan) ? ProcessingAction::ResendEnded : ProcessingAction::SendingEnded,
                                      0, 0, outcome.handedOver, {}, detail});
    } catch (const DatabaseError&) {
        // The first line stands for the run; its messages are in the log.
    }
}

} // namespace

SendingOutcome SendingRun::Run(const SendingPlan& plan, GatewayJobContext& job) const
{
    SendingOutcome outcome;
    outcome.personCount = plan.PersonCount();
    outcome.failures = plan.failures;
    const int total = plan.MessageCount();
    outcome.notSent = total;
    ConnectionCloser closer(job.Link());
    // A failed login has shown its warning already; nothing is sent or recorded.
    outcome.loggedIn = job.Link().OpenAndLogin(LoginPurpose::ForSending);
    if (!outcome.loggedIn) return outcome;
    RecordRunStart(job.Database(), plan);

    job.ReportProgress(0, total);
    for (int next = 0; next < total; ++next) {
        if (job.StopRequested()) {
            outcome.stoppedByUser = true;
            break;
        }
        const bool goOn = HandOver(plan.messages[next], job, outcome);
        outcome.notSent = total - outcome.handedOver - int(outcome.unconfirmed.size());
        if (!goOn) break;
        job.ReportProgress(next + 1, total);
    }
    RecordRunEnd(job.Database(), plan, outcome);
    return outcome;
}

bool SendingRun::HandOver(const PlannedMessage& message, GatewayJobContext& job, SendingOutcome& outcome) const
{
    const QString person = message.nameTellsWho ? message.personName : PersonWithKind(message.personName, message.kind);
    // The row is committed before the first line: whenever the program ends, every
    // message the gateway may hold is in the log. A database that is locked,
    // read-only or full stops the run while nothing of this message has gone out.
    qint32 messageId = 0;
    std::optional<qint32> knownId;
    try {
        // One transaction, so a row whose ID the gateway cannot take is never committed.
        // Any failure gives up the whole record, so its writes may travel together: to
        // a server, one round trip with the commit.
        Transaction record(job.Database(), Transaction::Writes::Queued);
        knownId = WriteSentSms(job.Database(), message.recipientNumber, message.text,
                                                           QDateTime::currentDateTime(), message.replacedMessageId);
        if (message.test) MarkTestSms(job.Database());
        RecordWhoAndToWhom(message, job.Database());
        record.Commit();
        messageId = knownId ? *knownId : WrittenSentSmsKey(job.Database());
    } catch (const DatabaseError& error) {
        outcome.stopError = QStringLiteral("sporočila za %1 ni mogoče zapisati v bazo podatkov (%2), zato od njega ni "
                                           "bilo poslano nič.")
                                .arg(person, error.Message());
        if (error.LeavesCommitUnknown()) WithdrawUncertain(knownId, job, outcome);
        return false;
    }
    SmsHandOver handOver;
    try {
        handOver = job.Link().SendSms(message.recipientNumber, message.text, messageId);
    } catch (const GatewayError& error) {
        outcome.stopError = QStringLiteral("%1 Sporočilo za %2 ni bilo poslano.").arg(error.Message(), person);
        WithdrawUnsent(messageId, false, job, outcome);
        return false;
    }
    switch (handOver.result) {
    case SmsHandOver::Result::Confirmed: ++outcome.handedOver; return true;
    case SmsHandOver::Result::TextRefused:
        outcome.stopError = QStringLiteral("Strežnik je zavrnil besedilo sporočila: %1. Sporočilo za %2 ni bilo poslano.")
                                .arg(handOver.problem, person);
        WithdrawUnsent(messageId, true, job, outcome);
        return false;
    case SmsHandOver::Result::IdRefused:
        outcome.stopError = QStringLiteral("strežnik je po besedilu zavrnil številko sporočila za %1, zato morda ima "
                                           "besedilo brez nje.")
                                .arg(person);
        break;
    case SmsHandOver::Result::Unconfirmed:
        outcome.stopError = QStringLiteral("strežnik sporočila za %1 ni potrdil.").arg(person);
        break;
    }
    outcome.unconfirmed.push_back(
        {message.studentId, message.kind, message.personName, message.recipientNumber, handOver.problem});
    return false;
}

void SendingRun::RecordWhoAndToWhom(const PlannedMessage& message, TPodatki& database) const
{
    if (!HasSentRecipients(database)) return;
    const QString sentBy = database.UserName();
    if (message.replacedMessageId != 0) {
        RecordResentRecipient(database, message.replacedMessageId, sentBy);
    } else if (message.test) {
        RecordWrittenRecipient(database, {sentBy, 0, std::nullopt, {}, {}});
    } else {
        RecordWrittenRecipient(database, {sentBy, message.studentId, message.kind, message.personName, message.childName});
    }
}

void SendingRun::WithdrawUnsent(qint32 messageId, bool textLeft, GatewayJobContext& job, SendingOutcome& outcome) const
{
    try {
        WithdrawSentSms(job.Database(), messageId);
        return;
    } catch (const DatabaseError& error) {
        outcome.stopError += QStringLiteral(" Njegovega zapisa ni bilo mogoče odstraniti iz pregleda poslanih sporočil "
                                            "(%1), zato tam ostaja kot »Pošiljam«.")
                                 .arg(error.Message());
    }
    if (textLeft) return;
    // Nothing of its text left: "Pošlji znova" may send it without asking again.
    try {
        MarkCertainlyNotOut(job.Database(), messageId);
    } catch (const DatabaseError&) {
        // The row stays possibly out: asked about apart before it goes again.
    }
}

void SendingRun::WithdrawUncertain(std::optional<qint32> knownId, GatewayJobContext& job,
                                   SendingOutcome& outcome) const
{
    try {
        // The row's key, when its insert was answered before the connection ended;
        // without it (0) the row cannot be found.
        const qint64 messageId = knownId ? *knownId : job.Database().LastInsertId();
        if (messageId <= 0 || messageId > std::numeric_limits<qint32>::max())
            throw DatabaseError(QStringLiteral("ključ zapisa ni znan"));
        WithdrawSentSms(job.Database(), qint32(messageId));
    } catch (const DatabaseError&) {
        outcome.stopError += QStringLiteral(" Če je bil njegov zapis kljub temu shranjen, v pregledu poslanih sporočil "
                                            "ostaja kot »Pošiljam«, čeprav ni bil poslan.");
    }
}
