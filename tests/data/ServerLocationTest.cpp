// Which locations name a server, and a password written into one never stays in
// what is remembered or shown.
#include "data/DatabasePlaces.h"
#include "data/ServerLocation.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct LocationCase {
    const char* name;
    const char* location;
    bool server;
    const char* withoutPassword;
    const char* password;
    const char* shown;
};

class ServerLocationTest : public ::testing::TestWithParam<LocationCase> {};

TEST_P(ServerLocationTest, IsToldApartAndLosesItsPassword)
{
    const LocationCase& row = GetParam();
    EXPECT_EQ(IsServerLocation(row.location), row.server);
    if (!row.server) return;
    EXPECT_EQ(WithoutPassword(row.location).toStdString(), row.withoutPassword);
    EXPECT_EQ(PasswordIn(row.location).toStdString(), row.password);
    EXPECT_EQ(ShownServerLocation(row.location).toStdString(), row.shown);

    // The note the next start reads holds the location without the password.
    QTemporaryDir folder;
    const DatabasePlaces places(folder.filePath("work"), folder.filePath("data"), folder.filePath("config/note.conf"));
    ASSERT_TRUE(places.Remember(row.location));
    EXPECT_EQ(places.Remembered().toStdString(), row.withoutPassword);
    QFile note(folder.filePath("config/note.conf"));
    ASSERT_TRUE(note.open(QIODevice::ReadOnly));
    const QByteArray written = note.readAll();
    // Also not percent-encoded: "skriv@no" is written "skriv%40no" in the URI.
    if (*row.password) {
        EXPECT_FALSE(written.contains(QByteArray(row.password).left(5))) << written.toStdString();
    }
    EXPECT_FALSE(written.contains("password")) << written.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Locations, ServerLocationTest,
    ::testing::Values(
        LocationCase{"File", "vt.mdb", false, "", "", ""},
        LocationCase{"FileWithEquals", "/šola/a=b.mdb", false, "", "", ""},
        LocationCase{"FileNamedLikeAWord", "kopija=2026.mdb", false, "", "", ""},
        LocationCase{"AnyWordOfLibpqFirst", "sslrootcert=/etc/sola/ca.crt host=streznik dbname=vt", true,
                     "sslrootcert=/etc/sola/ca.crt host=streznik dbname=vt", "", "»vt« na strežniku »streznik«"},
        LocationCase{"UriWithoutPassword", "postgresql://tajnistvo@streznik.sola.si:5433/veltrano", true,
                     "postgresql://tajnistvo@streznik.sola.si:5433/veltrano", "",
                     "»veltrano« na strežniku »streznik.sola.si:5433«"},
        LocationCase{"UriWithPassword", "postgresql://tajnistvo:skriv%40no@streznik/veltrano", true,
                     "postgresql://tajnistvo@streznik/veltrano", "skriv@no", "»veltrano« na strežniku »streznik«"},
        LocationCase{"PasswordInTheQuery", "postgres://ana@streznik/vt?sslmode=require&password=tajno", true,
                     "postgres://ana@streznik/vt?sslmode=require", "tajno", "»vt« na strežniku »streznik«"},
        LocationCase{"Words", "host=/run/postgresql dbname=vt user=ana password=tajno", true,
                     "host=/run/postgresql dbname=vt user=ana", "tajno", "»vt« na strežniku »localhost«"},
        LocationCase{"Service", "service=sola", true, "service=sola", "", "»sola« na strežniku »localhost«"},
        // libpq's words may quote a value and put spaces around "=": no piece of it stays.
        LocationCase{"QuotedPasswordWithSpaces", "host=streznik password='moje \\'tajno\\' geslo' dbname=vt user=ana",
                     true, "host=streznik dbname=vt user=ana", "moje 'tajno' geslo", "»vt« na strežniku »streznik«"},
        LocationCase{"SpacesAroundTheEquals", "host=streznik password = tajno dbname = 'moja baza'", true,
                     "host=streznik dbname = 'moja baza'", "tajno", "»moja baza« na strežniku »streznik«"},
        LocationCase{"PasswordAmongOtherParameters",
                     "postgresql://ana@streznik/vt?sslmode=require&password=taj%20no&connect_timeout=5", true,
                     "postgresql://ana@streznik/vt?sslmode=require&connect_timeout=5", "taj no",
                     "»vt« na strežniku »streznik«"}),
    [](const ::testing::TestParamInfo<LocationCase>& row) { return std::string(row.param.name); });

} // namespace
