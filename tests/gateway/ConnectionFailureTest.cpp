/*
 * Checks the whole text shown for a failed connection: one test body runs once per table row,
 * builds the text from a fixed address, a fixed port and the row's socket error, and compares it
 * with the same frame around the row's reason.
 */
#include "gateway/ConnectionFailure.h"
#include "CaseName.h"

#include <gtest/gtest.h>

namespace {

struct FailureCase {
    const char* name;
    QAbstractSocket::SocketError error;
    // UTF-8 bytes, decoded with fromUtf8 before the comparison; a Latin-1 reading would break
    // letters such as "ž" in "strežnik".
    const char* reason;
};

class ConnectionFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ConnectionFailureTest, NamesTheAddressThePortTheReasonAndWhereToChangeThem)
{
    const FailureCase& c = GetParam();
    EXPECT_EQ(
        ConnectionFailureText(QStringLiteral("sms.sola.si"), 30000, c.error),
        QStringLiteral("Napaka v povezavi s strežnikom!\n\nNaslov: sms.sola.si, vrata: 30000\nVzrok: ")
            + QString::fromUtf8(c.reason)
            + QStringLiteral("\n\nNaslov in vrata spremenite v meniju Nastavitve → Nastavitve povezave s strežnikom."));
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, ConnectionFailureTest,
    ::testing::Values(
        FailureCase{"Refused", QAbstractSocket::ConnectionRefusedError,
                    "strežnik je povezavo zavrnil (na teh vratih ne sprejema povezav)."},
        FailureCase{"NoAnswer", QAbstractSocket::SocketTimeoutError, "strežnik se ni odzval."},
        FailureCase{"NameNotFound", QAbstractSocket::HostNotFoundError, "strežnika s tem imenom ni mogoče najti."},
        FailureCase{"NoNetwork", QAbstractSocket::NetworkError, "omrežje ni dosegljivo."},
        FailureCase{"Other", QAbstractSocket::SslHandshakeFailedError, "povezave ni bilo mogoče vzpostaviti."}),
    CaseName());

} // namespace
