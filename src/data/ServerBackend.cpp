#include "data/ServerBackend.h"

#include "data/DatabaseError.h"
#include "data/ServerCommit.h"
#include "data/SchemaSteps.h"
#include "data/SchoolTables.h"
#include "data/ServerLocation.h"
#include "data/ServerPasswords.h"
#include "data/ServerSchema.h"
#include "data/ServerStatement.h"

#include <QByteArrayList>
#include <QSet>
#include <libpq-fe.h>
#include <memory>

namespace {

// Enough for every statement the program has; a larger set is simply prepared anew.
constexpr int kMaxPreparedStatements = 200;
constexpr const char* kConnectTimeoutSeconds = "10";

// PostgreSQL's type numbers of the columns read as numbers.
constexpr Oid kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700, kFloat8 = 701,
              kNumeric = 1700;

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

QString Text(const char* text)
{
    return text ? QString::fromUtf8(text).trimmed() : QString();
}

QVariant CellValue(PGresult* result, int row, int column, Oid type)
{
    if (PQgetisnull(result, row, column)) return QVariant();
    const char* value = PQgetvalue(result, row, column);
    switch (type) {
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid: return QVariant(QByteArray(value).toLongLong());
    case kBool: return QVariant(qint64(value[0] == 't' ? 1 : 0));
    case kFloat4:
    case kFloat8:
    case kNumeric: return QVariant(QByteArray(value).toDouble());
    default: return QVariant(QString::fromUtf8(value));
    }
}

// The connection words of a location, by keyword; empty when it cannot be read.
QHash<QString, QString> ConnectionWords(const QString& location, QString* problem = nullptr)
{
    QHash<QString, QString> words;
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(location.toUtf8().constData(), &error);
    if (!options) {
        if (problem) *problem = Text(error);
        PQfreemem(error);
        return words;
    }
    for (PQconninfoOption* option = options; option->keyword; ++option)
        if (option->val) words.insert(QString::fromLatin1(option->keyword), QString::fromUtf8(option->val));
    PQconninfoFree(options);
    return words;
}

bool IsLocalHost(const QString& host)
{
    return host.isEmpty() || host.startsWith(u'/') || host.startsWith(u'@') || host == QLatin1String("localhost")
           || host == QLatin1String("127.0.0.1") || host == QLatin1String("::1");
}

// A host named over the network, whatever address it is given: the name is what
// the certificate must match. Only a connection by address alone is judged by it.
bool ReachesOverNetwork(const QHash<QString, QString>& words)
{
    const QString hosts = words.value(QStringLiteral("host"), qEnvironmentVariable("PGHOST"));
    const QString hostaddr = words.value(QStringLiteral("hostaddr"));
    if (hosts.isEmpty() && !hostaddr.isEmpty())
        return !(hostaddr == QLatin1String("127.0.0.1") || hostaddr == QLatin1String("::1"));
    for (const QString& host : hosts.split(u','))
        if (!IsLocalHost(host.trimmed())) return true;
    return false;
}

void IgnoreNotice(void*, const char*) {}

bool WritesRows(const ServerStatement& statement)
{
    const QString text = statement.Text().trimmed();
    for (const char* verb : {"INSERT", "UPDATE", "DELETE"})
        if (text.startsWith(QLatin1String(verb), Qt::CaseInsensitive)) return true;
    return false;
}

// libpq's words for a connection that ended run over several lines (the server's
// FATAL, its context, libpq's own guess); the user is told in Slovenian, and the
// first line stays as the engine's text.
QString FirstLine(const QString& text)
{
    QString line = text.section(u'\n', 0, 0).trimmed();
    for (const char* level : {"FATAL:", "ERROR:"})
        if (line.startsWith(QLatin1String(level))) line = line.mid(int(qstrlen(level))).trimmed();
    return line;
}

const char* const kConnectionLost = "Napaka v bazi podatkov: povezava s strežnikom baze podatkov je prekinjena, zato "
                                    "sprememba ni shranjena.";
// The commit may have reached the server's disk before the connection ended, and
// no new connection could tell.
const char* const kConnectionLostInCommit = "Napaka v bazi podatkov: povezava s strežnikom baze podatkov se je "
                                            "prekinila med shranjevanjem, zato ni znano, ali je sprememba shranjena.";
// A new connection found that the server did not store it.
const char* const kConnectionLostBeforeCommit = "Napaka v bazi podatkov: povezava s strežnikom baze podatkov se je "
                                                "prekinila med shranjevanjem; sprememba ni shranjena.";

} // namespace

// A statement prepared on this connection, with where its result columns come from.
struct ServerBackend::Prepared {
    QByteArray name;
    ServerStatement statement;
    QHash<QString, int> positionByName; // of the statement's parameters, from 0
    bool originsKnown = false;
    QStringList columnNames;
    QStringList originTables;
    QStringList originColumns;
};

// A write of a queued transaction, its parameters copied, not yet sent.
struct ServerBackend::Queued {
    QString sql;
    QByteArray name;
    QByteArrayList texts;
    std::vector<bool> nulls;
    bool numbered = false;
};

ServerBackend::ServerBackend(const QString& location, bool checkSchema, int lockWaitMs)
    : m_checkSchema(checkSchema), m_lockWaitMs(lockWaitMs), m_location(location)
{
    Open(checkSchema);
}

ServerBackend::~ServerBackend()
{
    Close();
}

void ServerBackend::Open(bool checkSchema)
{
    m_openError = Connect();
    if (m_openError.isEmpty() && checkSchema) {
        try {
            m_openError = SchemaFailure();
        } catch (const DatabaseError& error) {
            m_openError = error.Message();
        }
    }
    if (!m_openError.isEmpty()) Close();
}

void ServerBackend::EnsureOpen()
{
    // A server that was gone or a schema that was missing may be there by now.
    if (!m_connection) Open(m_checkSchema);
    if (!m_connection) throw DatabaseError(m_openError);
}

QString ServerBackend::Connect()
{
    QString problem;
    const QHash<QString, QString> words = ConnectionWords(m_location, &problem);
    if (words.isEmpty())
        return QStringLiteral("Naslova baze na strežniku »%1« ni mogoče razbrati: %2").arg(Shown(), problem);
    const bool overNetwork = ReachesOverNetwork(words);
    const bool sslmodeNamed = words.contains(QStringLiteral("sslmode")) || qEnvironmentVariableIsSet("PGSSLMODE");
    const QByteArray location = m_location.toUtf8();
    const QByteArray password = ServerPasswords::For(m_location).toUtf8();
    // Earlier words are defaults the location may override; later ones are the program's.
    std::vector<const char*> keywords = {"connect_timeout", "dbname", "client_encoding", "application_name"};
    std::vector<const char*> values = {kConnectTimeoutSeconds, location.constData(), "UTF8", "Veltrano"};
    if (overNetwork && !sslmodeNamed) {
        keywords.push_back("sslmode");
        values.push_back("verify-full");
    }
    if (!password.isEmpty()) {
        keywords.push_back("password");
        values.push_back(password.constData());
    }
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    m_connection = PQconnectdbParams(keywords.data(), values.data(), 1);
    m_passwordNeed = PasswordNeed::None;
    const QString server = ServerNameIn(m_location);
    if (!m_connection) return QStringLiteral("Za povezavo s strežnikom baze podatkov ni pomnilnika.");
    if (PQstatus(m_connection) != CONNECTION_OK) {
        const QString reason = Text(PQerrorMessage(m_connection));
        if (PQconnectionNeedsPassword(m_connection)) {
            m_passwordNeed = PasswordNeed::Missing;
            return QStringLiteral("Strežnik baze podatkov »%1« zahteva geslo uporabnika »%2«.")
                .arg(server, Text(PQuser(m_connection)));
        }
        // The database's absence is told only to a user whose password was taken.
        if (PQconnectionUsedPassword(m_connection) && !reason.contains(QLatin1String("does not exist"))) {
            m_passwordNeed = PasswordNeed::Refused;
            return QStringLiteral("Strežnik baze podatkov »%1« ni sprejel gesla uporabnika »%2«: napačno geslo ali "
                                  "uporabnik.")
                .arg(server, Text(PQuser(m_connection)));
        }
        if (reason.contains(QLatin1String("root certificate file")))
            return QStringLiteral("Potrdila strežnika baze podatkov »%1« ni mogoče preveriti, zato se program z njim "
                                  "ne poveže: ta računalnik nima potrdila overitelja, ki ga je izdal (namestite ga v "
                                  "~/.postgresql/root.crt ali ga navedite v naslovu s sslrootcert=). %2")
                .arg(server, reason);
        if (reason.contains(QLatin1String("certificate"), Qt::CaseInsensitive)
            || reason.contains(QLatin1String("SSL"), Qt::CaseSensitive))
            return QStringLiteral("Potrdila strežnika baze podatkov »%1« ni mogoče preveriti, zato se program z njim "
                                  "ne poveže: %2")
                .arg(server, reason);
        if (reason.contains(QLatin1String("does not exist")))
            return QStringLiteral("Na strežniku »%1« ni baze ali uporabnika, ki ju navaja naslov: %2").arg(server, reason);
        return QStringLiteral("Strežnika baze podatkov »%1« ni mogoče doseči: %2").arg(server, reason);
    }
    PQsetNoticeProcessor(m_connection, &IgnoreNotice, nullptr);
    const bool encrypted = PQsslInUse(m_connection) == 1;
    m_verified = !overNetwork
                 || (encrypted
                     && words.value(QStringLiteral("sslmode"), QStringLiteral("verify-full")) == QLatin1String("verify-full"));
    try {
        // A commit is reported done only once the server has it on its disk. A row
        // another user holds (the yearly promotion holds the classes while it runs)
        // fails the statement after the connection's wait, as a locked file does,
        // instead of leaving the window frozen until the other one ends.
        Simple(("SET synchronous_commit TO on; SET lock_timeout TO " + QByteArray::number(std::max(m_lockWaitMs, 1)))
                   .constData());
    } catch (const DatabaseError& error) {
        return error.Message();
    }
    return QString();
}

QString ServerBackend::SchemaFailure()
{
    PGresult* listed =
        PQexec(m_connection, "SELECT relname FROM pg_class WHERE relkind IN ('r', 'p') AND pg_table_is_visible(oid)");
    if (PQresultStatus(listed) != PGRES_TUPLES_OK) Fail(listed);
    const Result tables(listed, &PQclear);
    QSet<QString> present;
    for (int row = 0; row < PQntuples(tables.get()); ++row)
        present.insert(QString::fromUtf8(PQgetvalue(tables.get(), row, 0)));
    QStringList missing;
    for (const QString& table : SchoolTables() + QStringList{QStringLiteral("SchemaVersion")})
        if (!present.contains(table)) missing << table;
    if (missing.size() == SchoolTables().size() + 1)
        return QStringLiteral("V bazi %1 ni tabel programa Veltrano; naredite jih z ukazom »vt-newdb %2«.")
            .arg(Shown(), WithoutPassword(m_location));
    if (!missing.isEmpty())
        return QStringLiteral("V bazi %1 manjkajo tabele: %2.").arg(Shown(), missing.join(QStringLiteral(", ")));
    const int version = SchemaVersion();
    if (version > CurrentSchemaVersion())
        return QStringLiteral("Tabele v bazi %1 je uredila novejša različica programa Veltrano (različica tabel %2, "
                              "ta program pozna do %3); uporabite novejši program.")
            .arg(Shown())
            .arg(version)
            .arg(CurrentSchemaVersion());
    if (version < CurrentSchemaVersion())
        return QStringLiteral("Tabele v bazi %1 so starejše različice (%2, ta program potrebuje %3); lastnik baze jih "
                              "posodobi z ukazom »vt-db upgrade %4«.")
            .arg(Shown())
            .arg(version)
            .arg(CurrentSchemaVersion())
            .arg(WithoutPassword(m_location));
    return QString();
}

void ServerBackend::Close()
{
    if (m_connection) PQfinish(m_connection);
    m_connection = nullptr;
    m_inTransaction = false;
    m_pendingBegin.clear();
    m_queueing = false;
    m_queued.clear();
    m_schemaVersion = -1;
    m_savepointLost = false;
    m_statementOpenedTransaction = false;
    m_prepared.clear();
    m_sequences.clear();
}

void ServerBackend::Fail(PGresult* result, bool committing)
{
    const Result owned(result, &PQclear);
    const QString sqlState = Text(PQresultErrorField(result, PG_DIAG_SQLSTATE));
    QString engineText = Text(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY));
    if (engineText.isEmpty()) engineText = Text(PQerrorMessage(m_connection));
    const bool lost = !m_connection || PQstatus(m_connection) == CONNECTION_BAD || sqlState.startsWith(QLatin1String("08"))
                      || sqlState.startsWith(QLatin1String("57P"));
    if (lost) {
        const bool wasInTransaction = m_inTransaction;
        Close();
        // Until the transaction is given up, no statement may run outside it.
        m_brokenTransaction = wasInTransaction;
        if (committing)
            throw DatabaseError::FromServer(QString::fromUtf8(kConnectionLostInCommit), QStringLiteral("08007"),
                                            FirstLine(engineText));
        throw DatabaseError::FromServer(QString::fromUtf8(kConnectionLost),
                                        sqlState.isEmpty() ? QStringLiteral("08006") : sqlState, FirstLine(engineText));
    }
    QString reason = engineText;
    if (sqlState == QLatin1String("42501"))
        reason = QStringLiteral("uporabnik baze nima dovoljenja za to dejanje (%1)").arg(engineText);
    else if (sqlState == QLatin1String("55P03"))
        reason = QStringLiteral("baza je zaklenjena, ker jo uporablja drug program; poskusite znova");
    else if (sqlState == QLatin1String("40P01") || sqlState == QLatin1String("40001"))
        reason = QStringLiteral("zapis se je pokrižal z zapisom drugega uporabnika; poskusite znova");
    else if (sqlState == QLatin1String("2200H"))
        reason = QStringLiteral("števec ključev je dosegel največjo številko (2147483647), zato vrstice ni mogoče "
                                "zapisati");
    else if (sqlState == QLatin1String("53100"))
        reason = QStringLiteral("na strežniku ni več prostora");
    else if (sqlState == QLatin1String("25006"))
        reason = QStringLiteral("baza je samo za branje (strežnik baze podatkov zdaj sprejema le branje)");
    const QString outcome = sqlState == QLatin1String("42501") || sqlState == QLatin1String("53100")
                                    || sqlState == QLatin1String("25006")
                                ? QStringLiteral(", zato sprememba ni shranjena")
                                : QString();
    throw DatabaseError::FromServer(QStringLiteral("Napaka v bazi podatkov: %1%2").arg(reason, outcome), sqlState,
                                    engineText);
}

void ServerBackend::Simple(const char* sql)
{
    if (!m_connection) throw DatabaseError(m_openError);
    BeginOnServer();
    PGresult* result = PQexec(m_connection, sql);
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail(result);
    PQclear(result);
}

ServerBackend::Prepared& ServerBackend::PreparedFor(const QString& sql)
{
    if (const auto found = m_prepared.find(sql); found != m_prepared.end()) return **found;
    if (m_prepared.size() >= kMaxPreparedStatements) {
        Simple("DEALLOCATE ALL");
        m_prepared.clear();
    }
    auto prepared = std::make_shared<Prepared>(Prepared{"vt" + QByteArray::number(++m_nextStatement),
                                                        ServerStatement(sql), {}, false, {}, {}, {}});
    const QStringList names = prepared->statement.ParameterNames();
    for (qsizetype i = 0; i < names.size(); ++i) prepared->positionByName.insert(names[i], int(i));
    const QByteArray text = prepared->statement.Text().toUtf8();
    PGresult* result = PQprepare(m_connection, prepared->name.constData(), text.constData(),
                                 int(prepared->statement.ParameterNames().size()), nullptr);
    if (PQresultStatus(result) != PGRES_COMMAND_OK) Fail(result);
    PQclear(result);
    m_prepared.insert(sql, prepared);
    return *prepared;
}

PGresult* ServerBackend::Execute(Prepared& prepared, const std::vector<QueryParameter>& parameters)
{
    QByteArrayList texts;
    std::vector<const char*> values = ParameterValues(prepared, parameters, texts);
    if (m_inTransaction) return ExecuteInTransaction(prepared, values);
    return PQexecPrepared(m_connection, prepared.name.constData(), int(values.size()), values.data(), nullptr, nullptr,
                          0);
}

std::vector<const char*> ServerBackend::ParameterValues(const Prepared& prepared,
                                                        const std::vector<QueryParameter>& parameters,
                                                        QByteArrayList& texts)
{
    const QStringList names = prepared.statement.ParameterNames();
    std::vector<const QueryParameter*> byPosition(size_t(names.size()), nullptr);
    for (const QueryParameter& parameter : parameters) {
        const int position = prepared.positionByName.value(parameter.name, -1);
        if (position < 0) throw DatabaseError(QStringLiteral("Parametra :%1 ni v poizvedbi.").arg(parameter.name));
        byPosition[size_t(position)] = &parameter;
    }
    std::vector<bool> nulls;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QueryParameter* given = byPosition[size_t(i)];
        if (!given) throw DatabaseError(QStringLiteral("Parameter :%1 nima vrednosti.").arg(names[i]));
        // Every value goes as text of no named type: the server reads it as the type of
        // the column it meets, as the file's engine converts it.
        texts << given->value.toString().toUtf8();
        nulls.push_back(given->value.isNull());
    }
    std::vector<const char*> values;
    for (qsizetype i = 0; i < texts.size(); ++i) values.push_back(nulls[size_t(i)] ? nullptr : texts[i].constData());
    return values;
}

// Inside a transaction a statement goes between a savepoint and its release, so
// that its failure undoes only itself, as on the file; a transaction not yet begun
// on the server begins with it instead. All of it goes in one pipeline: one round
// trip, not four. Returns the statement's own result; the savepoint is released
// when it succeeded and still holds, to be rolled back to, when it failed.
PGresult* ServerBackend::ExecuteInTransaction(Prepared& prepared, const std::vector<const char*>& values)
{
    if (PQenterPipelineMode(m_connection) != 1) {
        BeginOnServer();
        Simple("SAVEPOINT vt_statement");
        PGresult* result = PQexecPrepared(m_connection, prepared.name.constData(), int(values.size()), values.data(),
                                          nullptr, nullptr, 0);
        if (PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK)
            Simple("RELEASE SAVEPOINT vt_statement");
        m_statementOpenedTransaction = false;
        return result;
    }
    // The transaction's first statement needs no savepoint: should it fail, the
    // transaction, empty till then, is rolled back and begins again with the next.
    const bool opens = !m_pendingBegin.isEmpty();
    m_statementOpenedTransaction = opens;
    std::vector<const char*> commands;
    commands.push_back(opens ? m_pendingBegin.constData() : "SAVEPOINT vt_statement");
    const int statementAt = int(commands.size());
    bool sent = true;
    for (const char* command : commands)
        sent = sent && PQsendQueryParams(m_connection, command, 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
    sent = sent && PQsendQueryPrepared(m_connection, prepared.name.constData(), int(values.size()), values.data(),
                                       nullptr, nullptr, 0) == 1;
    if (!opens)
        sent = sent && PQsendQueryParams(m_connection, "RELEASE SAVEPOINT vt_statement", 0, nullptr, nullptr, nullptr,
                                         nullptr, 0) == 1;
    sent = sent && PQpipelineSync(m_connection) == 1;
    PGresult* statement = nullptr;
    PGresult* firstFailure = nullptr;
    bool synced = false;
    if (sent) {
        // One result per command, each followed by a null, then the sync's own.
        for (int command = 0; command <= statementAt + 1; ++command) {
            PGresult* result = PQgetResult(m_connection);
            if (!result) break;
            const ExecStatusType status = PQresultStatus(result);
            if (status == PGRES_PIPELINE_SYNC) {
                synced = true;
                PQclear(result);
                break;
            }
            while (PGresult* more = PQgetResult(m_connection)) PQclear(more);
            if (command == statementAt) {
                statement = result;
            } else if (!firstFailure && command < statementAt && status != PGRES_COMMAND_OK) {
                firstFailure = result;
            } else {
                PQclear(result);
            }
            if (PQstatus(m_connection) == CONNECTION_BAD) break;
        }
        for (int nulls = 0; !synced && nulls < 2 && PQstatus(m_connection) == CONNECTION_OK;) {
            PGresult* result = PQgetResult(m_connection);
            if (!result) {
                ++nulls;
                continue;
            }
            nulls = 0;
            synced = PQresultStatus(result) == PGRES_PIPELINE_SYNC;
            PQclear(result);
        }
    }
    PQexitPipelineMode(m_connection);
    m_pendingBegin.clear();
    if (firstFailure || !statement) {
        // The transaction could not even begin, or the savepoint failed: the
        // statement did not run, and the reason is the first failure's.
        if (statement) PQclear(statement);
        if (!firstFailure) firstFailure = PQmakeEmptyPGresult(m_connection, PGRES_FATAL_ERROR);
        m_savepointLost = true;
        // A BEGIN that failed began nothing: the next statement sends it again.
        if (opens) m_pendingBegin = m_begin;
        return firstFailure;
    }
    return statement;
}

// A queued transaction's writes go in one pipeline, with no savepoint: its caller
// never goes on after a failure. The server skips everything after the first
// failure up to the sync. A transaction of which nothing has reached the server
// when it commits needs neither BEGIN nor COMMIT: outside a BEGIN the server runs
// what comes before a sync as one transaction, committed at the sync or rolled back
// whole. Committing, the pipeline also asks for the transaction's id, answered
// before the commit, so that a commit whose reply was lost can be looked up.
void ServerBackend::SendQueued(bool committing)
{
    if (!m_connection) throw DatabaseError(m_openError);
    std::vector<Queued> queued;
    queued.swap(m_queued);
    const QByteArray begin = m_pendingBegin;
    m_pendingBegin.clear();
    const bool wholeAtTheSync = committing && !begin.isEmpty();
    const bool sendsBegin = !begin.isEmpty() && !wholeAtTheSync;
    const bool sendsCommit = committing && !wholeAtTheSync;
    ServerCommit commit(m_connection);
    if (PQenterPipelineMode(m_connection) != 1) Fail(PQmakeEmptyPGresult(m_connection, PGRES_FATAL_ERROR), committing);
    bool sent = !sendsBegin
                || PQsendQueryParams(m_connection, begin.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
    for (const Queued& write : queued) {
        std::vector<const char*> values;
        for (qsizetype i = 0; i < write.texts.size(); ++i)
            values.push_back(write.nulls[size_t(i)] ? nullptr : write.texts[i].constData());
        sent = sent && PQsendQueryPrepared(m_connection, write.name.constData(), int(values.size()), values.data(),
                                           nullptr, nullptr, 0) == 1;
    }
    if (committing) sent = sent && commit.SendIdQuestion();
    if (sendsCommit)
        sent = sent && PQsendQueryParams(m_connection, "COMMIT", 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
    sent = sent && PQpipelineSync(m_connection) == 1;
    // One result per command, each followed by a null, then the sync's own. The
    // commit is the COMMIT command or, without one, the sync.
    const int firstWrite = sendsBegin ? 1 : 0;
    const int idAt = firstWrite + int(queued.size());
    const int commitAt = idAt + (committing ? 1 : 0);
    const int commands = commitAt + (sendsCommit ? 1 : 0);
    PGresult* failure = nullptr;
    int failedAt = -1;
    bool committed = false;
    bool synced = false;
    int command = 0;
    for (int nulls = 0; sent && !synced && nulls < 2 && PQstatus(m_connection) == CONNECTION_OK;) {
        PGresult* result = PQgetResult(m_connection);
        if (!result) {
            ++nulls;
            continue;
        }
        nulls = 0;
        const ExecStatusType status = PQresultStatus(result);
        const int at = std::min(command++, commands);
        const bool succeeded = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
        if (status == PGRES_PIPELINE_SYNC) {
            synced = true;
            committed = committed || (wholeAtTheSync && !failure);
        } else if (!succeeded && status != PGRES_PIPELINE_ABORTED && !failure) {
            failure = result;
            failedAt = at;
            continue;
        } else if (succeeded && at >= firstWrite && at < idAt) {
            TakeQueuedResult(queued[size_t(at - firstWrite)], result);
        } else if (succeeded && committing && at == idAt) {
            commit.TakeId(result);
        } else if (succeeded && sendsCommit && at == commitAt) {
            // A transaction that failed on the server ends with ROLLBACK, not an error.
            committed = QByteArray(PQcmdStatus(result)) == "COMMIT";
        }
        PQclear(result);
    }
    const bool lost = !sent || PQstatus(m_connection) != CONNECTION_OK;
    if (!lost) PQexitPipelineMode(m_connection);
    // The server reported an error of a write before the connection ended: it runs
    // the commands in turn, so it never came to the commit.
    const bool serverEndedOnAWrite = failure && failedAt < idAt
                                     && !Text(PQresultErrorField(failure, PG_DIAG_SQLSTATE)).isEmpty();
    if (lost && !serverEndedOnAWrite) {
        PQclear(failure);
        // Committing, a new connection asks what became of the transaction (unknown
        // when its id never arrived).
        if (committing) {
            m_inTransaction = false;
            m_queueing = false;
            LearnLostCommitsFate(commit);
            return;
        }
        Fail(PQmakeEmptyPGresult(m_connection, PGRES_FATAL_ERROR), false);
    }
    if (failure) {
        // A table changed under a prepared statement: the next time it is prepared anew.
        if (failedAt >= firstWrite && failedAt < idAt
            && Text(PQresultErrorField(failure, PG_DIAG_SQLSTATE)) == QLatin1String("0A000"))
            m_prepared.remove(queued[size_t(failedAt - firstWrite)].sql);
        // Rolled back whole at the sync: nothing is left on the server to roll back.
        if (wholeAtTheSync) m_pendingBegin = begin;
        Fail(failure, false);
    }
    if (!synced) Fail(PQmakeEmptyPGresult(m_connection, PGRES_FATAL_ERROR), committing);
    if (!committing) return;
    m_inTransaction = false;
    m_queueing = false;
    if (!committed)
        throw DatabaseError(QStringLiteral("Napaka v bazi podatkov: strežnik je spremembe zavrnil, zato niso shranjene."));
}

void ServerBackend::TakeQueuedResult(const Queued& queued, PGresult* result)
{
    const QByteArray command = PQcmdStatus(result);
    if (command.startsWith("INSERT") || command.startsWith("UPDATE") || command.startsWith("DELETE"))
        m_changedRows = QByteArray(PQcmdTuples(result)).toLongLong();
    const int rows = PQntuples(result);
    if (queued.numbered && rows > 0) m_lastInsertId = QByteArray(PQgetvalue(result, rows - 1, 0)).toLongLong();
}

qint64 ServerBackend::LastInsertId()
{
    if (!m_queued.empty()) SendQueued(false);
    return m_lastInsertId;
}

qint64 ServerBackend::ChangedRows()
{
    if (!m_queued.empty()) SendQueued(false);
    return m_changedRows;
}

void ServerBackend::ReadOrigins(Prepared& prepared, PGresult* result)
{
    const int columns = PQnfields(result);
    QSet<Oid> tables;
    for (int i = 0; i < columns; ++i) {
        prepared.columnNames << QString::fromUtf8(PQfname(result, i));
        if (PQftable(result, i) != InvalidOid) tables.insert(PQftable(result, i));
    }
    QHash<QPair<Oid, int>, QPair<QString, QString>> origins;
    if (!tables.isEmpty()) {
        QStringList oids;
        for (Oid table : tables) oids << QString::number(table);
        const QByteArray sql = "SELECT c.oid, c.relname, a.attnum, a.attname FROM pg_class c JOIN pg_attribute a "
                               "ON a.attrelid = c.oid WHERE a.attnum > 0 AND c.oid IN ("
                               + oids.join(u',').toLatin1() + ")";
        PGresult* names = PQexec(m_connection, sql.constData());
        if (PQresultStatus(names) != PGRES_TUPLES_OK) Fail(names);
        for (int row = 0; row < PQntuples(names); ++row)
            origins.insert({Oid(QByteArray(PQgetvalue(names, row, 0)).toUInt()),
                            QByteArray(PQgetvalue(names, row, 2)).toInt()},
                           {QString::fromUtf8(PQgetvalue(names, row, 1)), QString::fromUtf8(PQgetvalue(names, row, 3))});
        PQclear(names);
    }
    for (int i = 0; i < columns; ++i) {
        const auto origin = origins.value({PQftable(result, i), PQftablecol(result, i)});
        prepared.originTables << origin.first;
        prepared.originColumns << origin.second;
    }
    prepared.originsKnown = true;
}

QueryResult ServerBackend::Run(const QString& sql, const std::vector<QueryParameter>& parameters, bool keepRows)
{
    if (m_brokenTransaction) throw DatabaseError(QString::fromUtf8(kConnectionLost));
    EnsureOpen();
    if (m_queueing && !keepRows) {
        Prepared& prepared = PreparedFor(sql);
        // A key the insert gives itself moves the counter after it: that one goes at once.
        if (!prepared.statement.GivesItsOwnKey()) {
            Queued queued{sql, prepared.name, {}, {}, !prepared.statement.InsertedTable().isEmpty()};
            for (const char* value : ParameterValues(prepared, parameters, queued.texts))
                queued.nulls.push_back(value == nullptr);
            // Until its own result comes, no key names this row: not an older insert's either.
            if (queued.numbered) m_lastInsertId = 0;
            m_queued.push_back(std::move(queued));
            return QueryResult();
        }
    }
    // What waits goes first; this statement may read what it wrote.
    if (!m_queued.empty()) SendQueued(false);
    PGresult* result = nullptr;
    for (int attempt = 0;; ++attempt) {
        Prepared& prepared = PreparedFor(sql);
        result = Execute(prepared, parameters);
        const ExecStatusType status = PQresultStatus(result);
        if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) break;
        // A table changed under a prepared statement: prepared anew, it reads the table as it now is.
        const bool planChanged = Text(PQresultErrorField(result, PG_DIAG_SQLSTATE)) == QLatin1String("0A000");
        if (m_connection && PQstatus(m_connection) == CONNECTION_OK && m_inTransaction && !m_savepointLost) {
            if (m_statementOpenedTransaction) {
                PQclear(PQexec(m_connection, "ROLLBACK"));
                m_pendingBegin = m_begin;
            } else {
                PQclear(PQexec(m_connection, "ROLLBACK TO SAVEPOINT vt_statement"));
            }
        }
        m_savepointLost = false;
        // A write outside a transaction commits by itself: a lost reply leaves its fate unknown.
        if (!planChanged || attempt > 0) Fail(result, !m_inTransaction && WritesRows(prepared.statement));
        PQclear(result);
        m_prepared.remove(sql);
    }
    const Result owned(result, &PQclear);
    Prepared& prepared = *m_prepared.value(sql);
    // Only writes count as changes, as on the file.
    const QByteArray command = PQcmdStatus(result);
    if (command.startsWith("INSERT") || command.startsWith("UPDATE") || command.startsWith("DELETE"))
        m_changedRows = QByteArray(PQcmdTuples(result)).toLongLong();
    const int rows = PQntuples(result);
    const QString inserted = prepared.statement.InsertedTable();
    if (!inserted.isEmpty() && rows > 0) {
        qint64 largest = 0;
        for (int row = 0; row < rows; ++row) largest = std::max(largest, QByteArray(PQgetvalue(result, row, 0)).toLongLong());
        m_lastInsertId = QByteArray(PQgetvalue(result, rows - 1, 0)).toLongLong();
        if (prepared.statement.GivesItsOwnKey()) FollowGivenKey(inserted, largest);
    }
    if (!keepRows || !inserted.isEmpty()) return QueryResult();
    if (!prepared.originsKnown) ReadOrigins(prepared, result);
    QueryResult read;
    read.SetColumns(prepared.columnNames, prepared.originTables, prepared.originColumns);
    const int columns = PQnfields(result);
    std::vector<Oid> types;
    for (int i = 0; i < columns; ++i) types.push_back(PQftype(result, i));
    for (int row = 0; row < rows; ++row)
        for (int i = 0; i < columns; ++i) read.AppendCell(CellValue(result, row, i, types[size_t(i)]));
    return read;
}

namespace {

// The one row of a result in single-row mode.
class StreamedCells : public RowCells {
public:
    StreamedCells(PGresult* result, const std::vector<Oid>& types) : m_result(result), m_types(types) {}
    QVariant Value(int column) const override { return CellValue(m_result, 0, column, m_types[size_t(column)]); }
    // Text and whole numbers as the server wrote them, which is how Value's would be
    // printed; the rest through Value.
    QString Text(int column) const override
    {
        const Oid type = m_types[size_t(column)];
        if (type == kBool || type == kFloat4 || type == kFloat8 || type == kNumeric) {
            const QVariant value = Value(column);
            return value.typeId() == QMetaType::Double ? QString::number(value.toDouble()) : value.toString();
        }
        if (PQgetisnull(m_result, 0, column)) return QString();
        return QString::fromUtf8(PQgetvalue(m_result, 0, column), PQgetlength(m_result, 0, column));
    }

private:
    PGresult* m_result;
    const std::vector<Oid>& m_types;
};

} // namespace

// The rows come one at a time (libpq's single-row mode), so a large result is
// never held whole here. Inside a transaction the statement goes between a
// savepoint and its release, as in Run, so that its failure, or a stream given up
// midway, undoes only itself.
void ServerBackend::Stream(const QString& sql, const std::vector<QueryParameter>& parameters, const RowVisit& onRow)
{
    if (m_brokenTransaction) throw DatabaseError(QString::fromUtf8(kConnectionLost));
    EnsureOpen();
    for (int attempt = 0;; ++attempt) {
        Prepared& prepared = PreparedFor(sql);
        if (!prepared.originsKnown) {
            PGresult* described = PQdescribePrepared(m_connection, prepared.name.constData());
            if (PQresultStatus(described) != PGRES_COMMAND_OK) Fail(described);
            const Result owned(described, &PQclear);
            ReadOrigins(prepared, described);
        }
        QByteArrayList texts;
        const std::vector<const char*> values = ParameterValues(prepared, parameters, texts);
        const bool guarded = m_inTransaction;
        if (guarded) {
            BeginOnServer();
            Simple("SAVEPOINT vt_statement");
        }
        // A table changed under the prepared statement before any row came: prepared
        // anew, it reads the table as it now is.
        if (StreamRows(prepared, values, onRow, guarded, attempt == 0)) return;
        m_prepared.remove(sql);
    }
}

bool ServerBackend::StreamRows(Prepared& prepared, const std::vector<const char*>& values, const RowVisit& onRow,
                               bool guarded, bool mayPrepareAgain)
{
    if (PQsendQueryPrepared(m_connection, prepared.name.constData(), int(values.size()), values.data(), nullptr,
                            nullptr, 0)
        != 1)
        Fail(PQmakeEmptyPGresult(m_connection, PGRES_FATAL_ERROR));
    PQsetSingleRowMode(m_connection);
    QueryResult columns;
    columns.SetColumns(prepared.columnNames, prepared.originTables, prepared.originColumns);
    std::vector<Oid> types;
    bool handedOver = false;
    PGresult* failure = nullptr;
    while (PGresult* result = PQgetResult(m_connection)) {
        const ExecStatusType status = PQresultStatus(result);
        if (status == PGRES_SINGLE_TUPLE && !failure) {
            const Result owned(result, &PQclear);
            if (types.empty())
                for (int i = 0; i < PQnfields(result); ++i) types.push_back(PQftype(result, i));
            try {
                onRow(columns, StreamedCells(result, types));
            } catch (...) {
                AbandonStream(guarded);
                throw;
            }
            handedOver = true;
        } else if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK && !failure) {
            failure = result; // the rest is read before anything else is sent
        } else {
            PQclear(result);
        }
    }
    if (!failure) {
        if (guarded) Simple("RELEASE SAVEPOINT vt_statement");
        return true;
    }
    const bool planChanged = Text(PQresultErrorField(failure, PG_DIAG_SQLSTATE)) == QLatin1String("0A000");
    if (guarded && PQstatus(m_connection) == CONNECTION_OK)
        PQclear(PQexec(m_connection, "ROLLBACK TO SAVEPOINT vt_statement; RELEASE SAVEPOINT vt_statement"));
    if (!planChanged || handedOver || !mayPrepareAgain) Fail(failure);
    PQclear(failure);
    return false;
}

// The server stops sending the rows nobody reads; those already on the way are
// read and dropped, and a transaction goes back to before the statement, so the
// connection serves the next statement as before.
void ServerBackend::AbandonStream(bool guarded) noexcept
{
    if (PQstatus(m_connection) != CONNECTION_OK) return;
    if (PGcancel* cancel = PQgetCancel(m_connection)) {
        char error[256];
        PQcancel(cancel, error, int(sizeof error));
        PQfreeCancel(cancel);
    }
    while (PGresult* result = PQgetResult(m_connection)) PQclear(result);
    if (guarded) PQclear(PQexec(m_connection, "ROLLBACK TO SAVEPOINT vt_statement; RELEASE SAVEPOINT vt_statement"));
}

// The server hears of the transaction with its first statement.
void ServerBackend::Begin()
{
    EnsureOpen();
    m_pendingBegin = m_begin = "BEGIN";
    m_inTransaction = true;
}

void ServerBackend::BeginQueued()
{
    Begin();
    m_queueing = true;
}

void ServerBackend::HoldTables(const QStringList& tables)
{
    // The names are the program's own, never typed by anyone; the tables keep their case.
    QStringList quoted;
    for (const QString& table : tables) quoted << u'"' + table + u'"';
    const QByteArray sql = "LOCK TABLE " + quoted.join(QStringLiteral(", ")).toLatin1() + " IN EXCLUSIVE MODE";
    Simple(sql.constData());
}

void ServerBackend::BeginSnapshot()
{
    EnsureOpen();
    m_pendingBegin = m_begin = "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY";
    m_inTransaction = true;
}

void ServerBackend::BeginOnServer()
{
    if (!m_queued.empty()) {
        SendQueued(false);
        return;
    }
    if (m_pendingBegin.isEmpty() || !m_connection) return;
    const QByteArray begin = m_pendingBegin;
    m_pendingBegin.clear();
    Simple(begin.constData());
}

void ServerBackend::Commit()
{
    if (m_brokenTransaction || !m_connection) throw DatabaseError(QString::fromUtf8(kConnectionLost));
    // The writes that wait, their BEGIN and the COMMIT: one round trip.
    if (!m_queued.empty()) {
        SendQueued(true);
        return;
    }
    m_queueing = false;
    if (!m_pendingBegin.isEmpty()) {
        // Nothing ran, so there is nothing to commit.
        m_pendingBegin.clear();
        m_inTransaction = false;
        return;
    }
    ServerCommit commit(m_connection);
    PGresult* result = commit.Run();
    if (PQresultStatus(result) != PGRES_COMMAND_OK) {
        const QString sqlState = Text(PQresultErrorField(result, PG_DIAG_SQLSTATE));
        const bool lost = PQstatus(m_connection) != CONNECTION_OK || sqlState.startsWith(QLatin1String("08"))
                          || sqlState.startsWith(QLatin1String("57P"));
        if (!lost) Fail(result, true);
        PQclear(result);
        LearnLostCommitsFate(commit);
        return;
    }
    // A transaction that failed on the server ends with ROLLBACK, not an error.
    const bool committed = QByteArray(PQcmdStatus(result)) == "COMMIT";
    PQclear(result);
    m_inTransaction = false;
    if (!committed)
        throw DatabaseError(QStringLiteral("Napaka v bazi podatkov: strežnik je spremembe zavrnil, zato niso shranjene."));
}

// The connection ended before the COMMIT's reply: a new one asks the server what
// became of it. Stored, the commit is done; otherwise the user is told what happened.
void ServerBackend::LearnLostCommitsFate(const ServerCommit& commit)
{
    const QString engineText = FirstLine(Text(PQerrorMessage(m_connection)));
    Close();
    m_brokenTransaction = false;
    Open(false);
    switch (commit.FateOn(m_connection)) {
    case ServerCommit::Fate::Committed: return;
    case ServerCommit::Fate::NotCommitted:
        throw DatabaseError::FromServer(QString::fromUtf8(kConnectionLostBeforeCommit), QStringLiteral("08006"),
                                        engineText);
    case ServerCommit::Fate::Unknown: break;
    }
    throw DatabaseError::FromServer(QString::fromUtf8(kConnectionLostInCommit), QStringLiteral("08007"), engineText);
}

void ServerBackend::Rollback() noexcept
{
    m_brokenTransaction = false;
    // Writes that never left were never made.
    m_queued.clear();
    m_queueing = false;
    // A transaction rolled back may have changed the version it read.
    m_schemaVersion = -1;
    if (m_connection && m_inTransaction && m_pendingBegin.isEmpty()) PQclear(PQexec(m_connection, "ROLLBACK"));
    m_pendingBegin.clear();
    m_inTransaction = false;
}

bool ServerBackend::InTransaction() const
{
    return m_inTransaction;
}

int ServerBackend::SchemaVersion()
{
    if (!m_connection) throw DatabaseError(m_openError);
    // Asked before every logged message: the answer stays until this connection changes it.
    if (m_schemaVersion >= 0) return m_schemaVersion;
    BeginOnServer();
    PGresult* read = PQexec(m_connection, "SELECT \"Version\" FROM \"SchemaVersion\"");
    if (PQresultStatus(read) != PGRES_TUPLES_OK) Fail(read);
    const Result result(read, &PQclear);
    m_schemaVersion = PQntuples(result.get()) == 0 ? 0 : QByteArray(PQgetvalue(result.get(), 0, 0)).toInt();
    return m_schemaVersion;
}

void ServerBackend::RunSchemaStatement(const QString& ddl)
{
    m_schemaVersion = -1;
    Simple(ServerDdl(ddl).toUtf8().constData());
}

void ServerBackend::SetSchemaVersion(int version)
{
    m_schemaVersion = -1;
    Simple(QByteArray("UPDATE \"SchemaVersion\" SET \"Version\" = " + QByteArray::number(version)).constData());
}

QString ServerBackend::SequenceOf(const QString& table)
{
    if (const auto found = m_sequences.find(table); found != m_sequences.end()) return *found;
    const QByteArray quoted = '"' + table.toUtf8() + '"';
    const char* values[] = {quoted.constData()};
    PGresult* result =
        PQexecParams(m_connection, "SELECT pg_get_serial_sequence($1, 'ID')", 1, nullptr, values, nullptr, nullptr, 0);
    if (PQresultStatus(result) != PGRES_TUPLES_OK) Fail(result);
    const QString sequence = QString::fromUtf8(PQgetvalue(result, 0, 0));
    PQclear(result);
    if (sequence.isEmpty()) throw DatabaseError(QStringLiteral("Tabela %1 nima števca ključev.").arg(table));
    m_sequences.insert(table, sequence);
    return sequence;
}

qint64 ServerBackend::KeyCounter(const QString& table)
{
    EnsureOpen();
    const QByteArray sequence = SequenceOf(table).toUtf8();
    BeginOnServer();
    PGresult* result =
        PQexec(m_connection, "SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM " + sequence);
    if (PQresultStatus(result) != PGRES_TUPLES_OK) Fail(result);
    const qint64 value = QByteArray(PQgetvalue(result, 0, 0)).toLongLong();
    PQclear(result);
    return value;
}

void ServerBackend::SetKeyCounter(const QString& table, qint64 value)
{
    EnsureOpen();
    const QByteArray sequence = SequenceOf(table).toUtf8();
    const QByteArray literal = "'" + QByteArray(sequence).replace('\'', "''") + "'";
    Simple(value > 0 ? ("SELECT setval(" + literal + ", " + QByteArray::number(value) + ")").constData()
                     : ("SELECT setval(" + literal + ", 1, false)").constData());
}

// A key the insert gave itself is never given again by the counter.
void ServerBackend::FollowGivenKey(const QString& table, qint64 key)
{
    const QByteArray sequence = SequenceOf(table).toUtf8();
    const QByteArray literal = "'" + QByteArray(sequence).replace('\'', "''") + "'";
    Simple(("SELECT setval(" + literal + ", GREATEST(" + QByteArray::number(key)
            + ", CASE WHEN is_called THEN last_value ELSE 0 END)) FROM " + sequence)
               .constData());
}

QString ServerBackend::Shown() const
{
    return ShownServerLocation(m_location);
}

QString ServerBackend::UserName()
{
    EnsureOpen();
    return QString::fromUtf8(PQuser(m_connection));
}
