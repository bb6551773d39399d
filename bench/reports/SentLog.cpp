/*
 * Builds a temporary database holding one school and a long message log, and reads the log back
 * without the program's own classes, as a floor for timings. SentLog's constructor fills the
 * students first and the messages after them, both drawing on the same numbering of persons, so
 * that most messages find a recipient. ReadFirstPageBare then formats rows on a connection that
 * stays the caller's, leaving the names out.
 */
#include "SentLog.h"

#include "SchoolRows.h"
#include "reports/SentMessages.h"

#include <QDateTime>
#include <libpq-fe.h>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace {

// Persons run from 0 to 3 * 600 - 1 = 1799. Above 1666 students they would reach 5000, where the
// numbers that belong to nobody begin.
constexpr int kStudents = 600;

QString Subscriber(int person)
{
    return QString::number(300000 + person);
}

void FillSchool(TempDatabase& db)
{
    const qint64 classId = InsertClass(db, QStringLiteral("5"), QStringLiteral("b"), QStringLiteral("Ana Razrednik"));
    db.Exec(QStringLiteral("BEGIN"));
    for (int i = 0; i < kStudents; ++i) {
        StudentRow student;
        student.name = QStringLiteral("Učenec%1").arg(i);
        // Surnames repeat every 150 students, so four share each: Priimek17 goes to students 17,
        // 167, 317 and 467.
        student.surname = QStringLiteral("Priimek%1").arg(i % 150);
        student.classId = classId;
        // Student i takes persons 3i to 3i + 2: student 2 and the parents get 300006, 300007 and
        // 300008.
        student.studentPhone.number = Subscriber(3 * i);
        student.fatherPhone.number = Subscriber(3 * i + 1);
        student.motherPhone.number = Subscriber(3 * i + 2);
        InsertStudent(db, student);
    }
    db.Exec(QStringLiteral("COMMIT"));
}

// On the server in one statement through bare libpq, the same rows as FillLog makes.
void FillServerLog(TempDatabase& db, int messages)
{
    PGconn* connection = PQconnectdb(db.Path().toUtf8().constData());
    // The CASE expressions repeat the arithmetic of FillLog's loop, so a change to one must be
    // made in both.
    const QByteArray sql =
        "INSERT INTO \"SentSMS\" (\"RecepientNumber\", \"SMSText\", \"State\", \"WhenSent\") SELECT '+38630' || "
        "(300000 + CASE WHEN i % 10 = 9 THEN 5000 + i % 97 ELSE (i * 7) % " + QByteArray::number(3 * kStudents)
        + " END), 'Spoštovani, jutri, ' || i || ', odpade pouk zaradi kulturnega dne. Razrednik', CASE WHEN i % 20 = 0 "
          "THEN 2 WHEN i % 50 = 1 THEN 0 ELSE 1 END, to_char(TIMESTAMP '2016-09-01 07:30:00' + i * INTERVAL '1000 "
          "seconds', 'YYYY-MM-DD HH24:MI:SS') FROM generate_series(0, " + QByteArray::number(messages - 1) + ") AS i; "
          "ANALYZE";
    PGresult* result = PQexec(connection, sql.constData());
    // PQexec returns the result of the last command, or of the one that failed, so this covers
    // both INSERT and ANALYZE. A null result counts as a fatal error.
    const bool filled = PQresultStatus(result) == PGRES_COMMAND_OK;
    // Copied now, because the message belongs to the connection and goes with PQfinish.
    const std::string error = PQerrorMessage(connection);
    PQclear(result);
    PQfinish(connection);
    if (!filled) throw std::runtime_error("log not written: " + error);
}

// Straight through SQLite: 300,000 rows through the data module would take minutes.
void FillLog(TempDatabase& db, int messages)
{
    if (db.Kind() == Backend::Server) {
        FillServerLog(db, messages);
        return;
    }
    sqlite3* connection = nullptr;
    sqlite3_open(db.Path().toUtf8().constData(), &connection);
    sqlite3_exec(connection, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(connection,
                       "INSERT INTO SentSMS (RecepientNumber, SMSText, State, WhenSent) VALUES (?, ?, ?, ?)", -1,
                       &insert, nullptr);
    const QDateTime first(QDate(2016, 9, 1), QTime(7, 30));
    for (int i = 0; i < messages; ++i) {
        // One in ten to a number nobody has any more.
        const int person = i % 10 == 9 ? 5000 + i % 97 : (i * 7) % (3 * kStudents);
        // Message 10 goes to person 70, the father of student 23, as +38630300070; message 9 goes
        // to 5009, whom no student row has.
        const QByteArray number = ("+38630" + Subscriber(person)).toUtf8();
        const QByteArray text =
            QStringLiteral("Spoštovani, jutri, %1, odpade pouk zaradi kulturnega dne. Razrednik").arg(i).toUtf8();
        // A step of 1000 seconds makes about 605 messages a week; message 3 falls at 08:20.
        const QByteArray when =
            first.addSecs(qint64(i) * 1000).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        sqlite3_bind_text(insert, 1, number.constData(), int(number.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        // The two tests never meet, since i % 20 == 0 needs an even i and i % 50 == 1 an odd one.
        sqlite3_bind_int(insert, 3, i % 20 == 0 ? 2 : (i % 50 == 1 ? 0 : 1));
        sqlite3_bind_text(insert, 4, when.constData(), int(when.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(insert) != SQLITE_DONE) throw std::runtime_error("log not written");
        // Without the reset SQLite refuses the next round's binds.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(connection, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(connection);
}

QString Column(sqlite3_stmt* row, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(row, column)),
                             sqlite3_column_bytes(row, column));
}

const QString kLabels[] = {QStringLiteral("Pošiljam: "), QStringLiteral("Poslano: "), QStringLiteral("Neodposlano: ")};

} // namespace

SentLog::SentLog(int length, Backend backend) : db(TempDatabase::Content::DemoSchool, backend), messages(length)
{
    FillSchool(db);
    FillLog(db, messages);
}

SentLog& SentLog::OfLength(int messages, Backend backend)
{
    static std::map<std::pair<int, Backend>, std::unique_ptr<SentLog>> logs;
    // A new key starts with a null pointer, so a constructor that throws leaves the entry to be
    // tried again. Callers share the log, and changes to its rows stay for later benchmarks.
    std::unique_ptr<SentLog>& log = logs[{messages, backend}];
    if (!log) log = std::make_unique<SentLog>(messages, backend);
    return *log;
}

QStringList ReadFirstPageBare(sqlite3* connection, int lines)
{
    const QByteArray sql = QByteArray("SELECT State, WhenSent, RecepientNumber FROM SentSMS ") + kSentMessagesOrder
                           + " LIMIT " + QByteArray::number(lines);
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(connection, sql.constData(), -1, &rows, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(connection));
    QStringList page;
    page.reserve(lines);
    while (sqlite3_step(rows) == SQLITE_ROW)
        page.append(FormatOverviewLineBare(sqlite3_column_int(rows, 0), Column(rows, 1), Column(rows, 2), {}));
    sqlite3_finalize(rows);
    return page;
}

// State 2 at "2016-09-01 07:30:00" gives "Neodposlano: 01.09.2016, 07:30" and the number after
// three spaces; state 7 would start with "Stanje 7: ".
QString FormatOverviewLineBare(int state, const QString& when, const QString& number, const QString& names)
{
    // "yyyy-MM-dd HH:mm:ss" to "dd.MM.yyyy, HH:mm" by its places.
    QString line = (state >= 0 && state <= 2 ? kLabels[state] : QStringLiteral("Stanje %1: ").arg(state)) + when.mid(8, 2)
                   + u'.' + when.mid(5, 2) + u'.' + when.left(4) + QStringLiteral(", ") + when.mid(11, 5)
                   + QStringLiteral("   ") + number;
    if (!names.isEmpty()) line += QStringLiteral("   ") + names;
    return line;
}

// Gives the proper endings, shortest first: "041" yields "1" and "41", not itself. Duplicates
// stay, and a number of one character adds nothing.
QStringList NumberEndingsBare(const QStringList& numbers)
{
    QStringList endings;
    for (const QString& number : numbers)
        for (int length = 1; length < number.size(); ++length) endings.append(number.right(length));
    return endings;
}
