// The server's place as typed into the first-start box becomes a libpq URI that
// libpq reads back to the very values typed, whatever characters they hold, and
// that never carries a password.
#include "data/ServerAddress.h"
#include "CaseName.h"

#include <QHash>
#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace {

QHash<QString, QString> ReadBack(const QString& uri)
{
    QHash<QString, QString> words;
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(uri.toUtf8().constData(), &error);
    if (!options) {
        ADD_FAILURE() << uri.toStdString() << ": " << error;
        PQfreemem(error);
        return words;
    }
    for (PQconninfoOption* option = options; option->keyword; ++option)
        if (option->val) words.insert(QString::fromLatin1(option->keyword), QString::fromUtf8(option->val));
    PQconninfoFree(options);
    return words;
}

struct AddressCase {
    const char* name;
    ServerAddress typed;
    const char* uri;
    // What libpq reads from the URI: host, port, dbname, user ("" for none).
    const char* host;
    const char* port;
    const char* dbname;
    const char* user;
};

using CaseTable::PrintTo;

class ServerAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(ServerAddressTest, BuildsAUriThatLibpqReadsBackToTheTypedValues)
{
    const AddressCase& row = GetParam();
    EXPECT_EQ(row.typed.Problem(), QString());
    const QString uri = row.typed.Uri();
    EXPECT_EQ(uri.toStdString(), row.uri);
    const QHash<QString, QString> words = ReadBack(uri);
    EXPECT_EQ(words.value("host").toStdString(), row.host);
    EXPECT_EQ(words.value("port").toStdString(), row.port);
    EXPECT_EQ(words.value("dbname").toStdString(), row.dbname);
    EXPECT_EQ(words.value("user").toStdString(), row.user);
    EXPECT_FALSE(words.contains("password"));
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, ServerAddressTest,
    ::testing::Values(
        AddressCase{"Plain", {"streznik.sola.si", "5432", "veltrano", "tajnistvo"},
                    "postgresql://tajnistvo@streznik.sola.si:5432/veltrano", "streznik.sola.si", "5432", "veltrano",
                    "tajnistvo"},
        AddressCase{"EmptyPortIsTheDefault", {" streznik ", "", "vt", "ana"}, "postgresql://ana@streznik:5432/vt",
                    "streznik", "5432", "vt", "ana"},
        AddressCase{"NoUser", {"10.0.0.5", "6543", "vt", ""}, "postgresql://10.0.0.5:6543/vt", "10.0.0.5", "6543",
                    "vt", ""},
        // Characters that end or split a URI part stay inside their value.
        AddressCase{"CharactersOfTheUri",
                    {"streznik", "5432", "šola/baza?x=1#2 3", "ana@tajništvo:a&b"},
                    "postgresql://ana%40tajni%C5%A1tvo%3Aa%26b@streznik:5432/%C5%A1ola%2Fbaza%3Fx%3D1%232%203",
                    "streznik", "5432", "šola/baza?x=1#2 3", "ana@tajništvo:a&b"},
        AddressCase{"IPv6", {"fd00::5", "5432", "vt", "ana"}, "postgresql://ana@[fd00::5]:5432/vt", "fd00::5", "5432",
                    "vt", "ana"},
        AddressCase{"UnixSocketFolder", {"/run/postgresql", "5432", "vt", "ana"},
                    "postgresql://ana@%2Frun%2Fpostgresql:5432/vt", "/run/postgresql", "5432", "vt", "ana"}),
    [](const ::testing::TestParamInfo<AddressCase>& row) { return std::string(row.param.name); });

TEST(ServerAddressProblemTest, NamesWhatIsMissingOrWrong)
{
    struct Case {
        ServerAddress typed;
        const char* problem;
    };
    const Case cases[] = {
        {{"", "5432", "vt", "ana"}, "Vpišite ime ali naslov strežnika."},
        {{"  ", "5432", "vt", "ana"}, "Vpišite ime ali naslov strežnika."},
        {{"streznik", "5432", " ", "ana"}, "Vpišite ime baze na strežniku."},
        {{"streznik", "0", "vt", "ana"}, "Vrata strežnika so število od 1 do 65535 (običajno 5432)."},
        {{"streznik", "65536", "vt", "ana"}, "Vrata strežnika so število od 1 do 65535 (običajno 5432)."},
        {{"streznik", "pet", "vt", "ana"}, "Vrata strežnika so število od 1 do 65535 (običajno 5432)."},
    };
    for (const Case& row : cases)
        EXPECT_EQ(row.typed.Problem().toStdString(), row.problem)
            << row.typed.host.toStdString() << " " << row.typed.port.toStdString();
}

} // namespace
