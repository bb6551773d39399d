// A connection names who works on it: the login role on a server, the computer's
// user on a file, unless the user was given to it.
#include "Backend.h"
#include "TwoStaff.h"

#include "data/SystemUserName.h"

#include <gtest/gtest.h>

namespace {

class UserNameTest : public ::testing::TestWithParam<Backend> {};

TEST_P(UserNameTest, ConnectionNamesItsUserUnlessOneIsGiven)
{
    TempDatabase db(GetParam());
    EXPECT_EQ(db.Podatki().UserName(), GetParam() == Backend::Server ? QString("vtadmin") : SystemUserName());
    TwoStaff staff(GetParam(), TempDatabase::Content::ReferenceRows);
    EXPECT_EQ(staff.Ana().UserName(), "ana");
    EXPECT_EQ(staff.Bojan().UserName(), "bojan");
}

INSTANTIATE_TEST_SUITE_P(Backends, UserNameTest, ::testing::Values(Backend::File, Backend::Server), BackendName());

} // namespace
