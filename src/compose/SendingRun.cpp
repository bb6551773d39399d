#include "compose/SendingRun.h"

#include "compose/PersonaliseText.h"
#include "compose/PhoneNumberCheck.h"
#include "compose/SentSmsLog.h"
#include "data/DatabaseError.h"
#include "data/Query.h"
#include "data/ReferenceRows.h"
#include "gateway/GatewayError.h"
#include "gateway/GatewayLink.h"
#include "text/Windows1250.h"

#include <QDateTime>

// The columns of one person of a listed student's family. Rows go in list order,
// so the messages leave in the order the staff see.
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
    "Select * FROM Student, ListBoxFeed, AreaCodeTable, Class, Country WHERE (ListBoxFeed.StudentID = Student.ID) "
    "AND (Student.ClassID = Class.ID) AND (AreaCodeTable.ID = Student.AreaCode) AND (Country.ID = "
    "Student.CountryCode) ORDER BY ListBoxFeed.ListBoxPosition, Student.ID",
    "SendToStudent", "Student.CountryCode", "Student.AreaCode", "PhoneNum", "Student.Name", "Student.Surname"};

const PassColumns kFatherPass = {
    "Select * FROM Student, ListBoxFeed, AreaCodeTable, Class, Country WHERE (ListBoxFeed.StudentID = Student.ID) "
    "AND (Student.ClassID = Class.ID) AND (AreaCodeTable.ID = Student.FathersAreaCode) AND (Country.ID = "
    "Student.FathersCountryCode) ORDER BY ListBoxFeed.ListBoxPosition, Student.ID",
    "SendToFather", "FathersCountryCode", "FathersAreaCode", "FathersPhoneNum", "FathersName", "FathersSurname"};

const PassColumns kMotherPass = {
    "Select * FROM Student, ListBoxFeed, AreaCodeTable, Class, Country WHERE (ListBoxFeed.StudentID = Student.ID) "
    "AND (Student.ClassID = Class.ID) AND (AreaCodeTable.ID = Student.mothersAreaCode) AND (Country.ID = "
    "Student.mothersCountryCode) ORDER BY ListBoxFeed.ListBoxPosition, Student.ID",
    "SendTomother", "mothersCountryCode", "mothersAreaCode", "mothersPhoneNum", "MothersName", "MothersSurname"};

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

// Not the rows that stand for "no number", and a six-digit subscriber number.
bool HasSendableNumber(const Query& row, const PassColumns& pass)
{
    if (row.ReadInteger(Column(pass.countryReference)) == kNoNumberCountryId) return false;
    if (row.ReadInteger(Column(pass.areaReference)) == kNoNumberAreaCodeId) return false;
    return QualifiesForSending(row.ReadText(Column(pass.phoneNumber)));
}

QString UnsendableTextReason(const QString& text)
{
    return QStringLiteral("besedilo vsebuje znake, ki jih ni mogoče poslati: %1").arg(CharactersOutsideWindows1250(text));
}

} // namespace

SendingRun::SendingRun(const TPodatki& podatki, QString messageText, RecipientChoice choice, QDate today)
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
    rows.Open();
    for (; !rows.AtEnd(); rows.Next()) {
        if (!m_choice.IsRecipient(kind, rows.ReadBool(Column(pass.sendFlag)))) continue;
        if (HasSendableNumber(rows, pass)) PlanPerson(rows, pass, kind, plan);
    }
}

void SendingRun::PlanPerson(const Query& row, const PassColumns& pass, RecipientKind kind, SendingPlan& plan) const
{
    const qint32 studentId = row.ReadInteger(QStringLiteral("Student.ID"));
    const QString personName = row.ReadText(Column(pass.name)) + u' ' + row.ReadText(Column(pass.surname));
    QString text;
    try {
        text = PersonaliseText(m_podatki, m_messageText, kind, studentId, m_today);
    } catch (const DatabaseError& error) {
        // This person's message only; the others' go on.
        plan.failures.push_back({studentId, kind, personName, error.Message()});
        return;
    }
    if (!IsWindows1250Text(text)) {
        plan.failures.push_back({studentId, kind, personName, UnsendableTextReason(text)});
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
    plan.messages.push_back({studentId, kind, personName, number, text});
}

SendingOutcome SendingRun::Run(const SendingPlan& plan, GatewayLink& link, const Progress& progress,
                               const StopRequest& stopRequested) const
{
    SendingOutcome outcome;
    outcome.personCount = plan.PersonCount();
    outcome.failures = plan.failures;
    ConnectionCloser closer(link);
    // A failed login has shown its warning already; nothing is sent or recorded.
    outcome.loggedIn = link.OpenAndLogin(LoginPurpose::ForSending);
    if (!outcome.loggedIn) return outcome;

    const int total = plan.MessageCount();
    if (progress) progress(0, total);
    for (int next = 0; next < total; ++next) {
        if (stopRequested && stopRequested()) {
            outcome.stoppedByUser = true;
            outcome.notAttempted = total - next;
            break;
        }
        if (!HandOver(plan.messages[next], link, outcome)) {
            outcome.notAttempted = total - next - 1;
            break;
        }
        if (progress) progress(next + 1, total);
    }
    return outcome;
}

bool SendingRun::HandOver(const PlannedMessage& message, GatewayLink& link, SendingOutcome& outcome) const
{
    const auto recordStep = [&] {
        // A connection the gateway closed after the text could take no ID line;
        // such a message is not logged as handed over.
        if (!link.IsConnected()) throw GatewayError(QStringLiteral("Povezava s strežnikom je prekinjena."));
        return RecordSentSms(m_podatki, message.recipientNumber, message.text, QDateTime::currentDateTime());
    };
    const auto fail = [&](const QString& reason) {
        outcome.failures.push_back({message.studentId, message.kind, message.personName, reason});
        outcome.stopError = reason;
        return false;
    };
    try {
        link.SendSms(message.recipientNumber, message.text, recordStep);
    } catch (const GatewayError& error) {
        return fail(error.Message());
    } catch (const DatabaseError& error) {
        // The text has gone without its ID line; the gateway would misread what follows.
        return fail(QStringLiteral("sporočila ni bilo mogoče zapisati: %1").arg(error.Message()));
    }
    ++outcome.handedOver;
    return true;
}
