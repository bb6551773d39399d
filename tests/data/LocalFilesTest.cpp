// Where this computer keeps the files that go with the data: beside a file, as
// ever; for a server, whose data the whole office shares, veltrano.ini in the
// user's configuration folder and the safety copies in the user's data folder.
#include "TempDatabase.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <gtest/gtest.h>

namespace {

class LocalFilesTest : public ::testing::TestWithParam<Backend> {};

TEST_P(LocalFilesTest, SettingsAndSafetyCopiesStayOnThisComputer)
{
    const QString previousName = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName("Veltrano");
    const auto restore = qScopeGuard([&] { QCoreApplication::setApplicationName(previousName); });
    TempDatabase db(GetParam());
    if (GetParam() == Backend::File) {
        EXPECT_EQ(db.Podatki().SettingsFolder(), db.Folder());
        EXPECT_EQ(db.Podatki().LocalFilesFolder(), db.Folder());
    } else {
        // The fixture points XDG_CONFIG_HOME and XDG_DATA_HOME into its folder.
        EXPECT_EQ(db.Podatki().SettingsFolder(), db.Folder() + "/config/Veltrano");
        EXPECT_EQ(db.Podatki().LocalFilesFolder(), db.Folder() + "/data/Veltrano");
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, LocalFilesTest, ::testing::Values(Backend::File, Backend::Server), BackendName());

} // namespace
