#include "text/DecimalText.h"
#include "gateway/HandshakeAnswer.h"
#include "CaseName.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

// Table cases print as their name, so test lists stay readable.
using CaseTable::PrintTo;

struct HandshakeCase {
    const char* name;
    LoginPurpose purpose;
    qint64 account;
    qint64 challenge;
    QString key;
    qint32 answer;
};

class HandshakeAnswerTest : public ::testing::TestWithParam<HandshakeCase> {};

// Expected answers were computed apart from this code (HMAC-SHA256 of
// "TAG:ACCOUNT:CHALLENGE" with the key's UTF-8 bytes), so a gateway written
// elsewhere from docs/gateway-protocol.md agrees with ours.
TEST_P(HandshakeAnswerTest, MatchesTheDocumentedFunction)
{
    const HandshakeCase& c = GetParam();
    EXPECT_EQ(HandshakeAnswer(c.purpose, c.account, c.challenge, c.key), c.answer);
}

// The first two cases differ only in purpose yet expect 1833272108 and 1475192778, so an answer
// that ignored the purpose would fail. KeyBeyondAscii fails if the key is turned into bytes other
// than UTF-8. LargestNumbers takes the account to the 32-bit limit and the challenge to the 64-bit
// limit.
INSTANTIATE_TEST_SUITE_P(Vectors, HandshakeAnswerTest,
                         ::testing::Values(HandshakeCase{"DocumentedSend", LoginPurpose::ForSending, 1001, 583920147,
                                                         QStringLiteral("demo-key"), 1833272108},
                                           HandshakeCase{"DocumentedQuery", LoginPurpose::ForQueries, 1001, 583920147,
                                                         QStringLiteral("demo-key"), 1475192778},
                                           HandshakeCase{"NegativeChallenge", LoginPurpose::ForSending, 1001, -5,
                                                         QStringLiteral("demo-key"), 1375965475},
                                           HandshakeCase{"KeyBeyondAscii", LoginPurpose::ForQueries, -7, 0,
                                                         QStringLiteral("šola-ključ"), 1253534872},
                                           HandshakeCase{"LargestNumbers", LoginPurpose::ForSending, 2147483647,
                                                         9223372036854775807LL, QStringLiteral("demo-key"), 319882842}),
                         CaseName());

struct DecimalCase {
    const char* name;
    const char* text;
    // An empty optional means that the text must be refused.
    std::optional<qint64> value;
};

class ParseDecimalTest : public ::testing::TestWithParam<DecimalCase> {};

// The challenge must be a decimal integer: nothing the general number reader
// would also take (blanks, hexadecimal) passes.
TEST_P(ParseDecimalTest, TakesOnlyPlainDecimals)
{
    EXPECT_EQ(ParseDecimal(QByteArrayView(GetParam().text)), GetParam().value);
    // The same table runs through the overload for UTF-16 text. Here ArabicIndicDigit becomes a
    // single character that Unicode counts as a digit, so a check by character class instead of
    // '0' to '9' would wrongly accept it.
    EXPECT_EQ(ParseDecimal(QStringView(QString::fromUtf8(GetParam().text))), GetParam().value);
}

// Overflow is one above Largest. Smallest has that same magnitude with a minus sign and must pass,
// so a parser cannot simply read the digits as a positive number and negate them. Its expected
// value comes from numeric_limits because C++ has no literal for it.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseDecimalTest,
    ::testing::Values(DecimalCase{"Plain", "583920147", 583920147}, DecimalCase{"Negative", "-5", -5},
                      DecimalCase{"Plus", "+7", 7}, DecimalCase{"LeadingZeros", "007", 7},
                      DecimalCase{"Largest", "9223372036854775807", 9223372036854775807LL},
                      DecimalCase{"Smallest", "-9223372036854775808", std::numeric_limits<qint64>::min()},
                      DecimalCase{"Overflow", "9223372036854775808", std::nullopt},
                      DecimalCase{"Empty", "", std::nullopt}, DecimalCase{"SignOnly", "-", std::nullopt},
                      DecimalCase{"Blank", " 1", std::nullopt}, DecimalCase{"Hexadecimal", "0x10", std::nullopt},
                      DecimalCase{"Dollar", "$10", std::nullopt}, DecimalCase{"Trailing", "12a", std::nullopt},
                      DecimalCase{"ArabicIndicDigit", "\xd9\xa1", std::nullopt}),
    CaseName());

TEST(ParseDecimal32Test, StaysWithinThirtyTwoBits)
{
    EXPECT_EQ(ParseDecimal32(QByteArrayView("2147483647")), 2147483647);
    EXPECT_EQ(ParseDecimal32(QByteArrayView("-2147483648")), std::numeric_limits<qint32>::min());
    // This number fits in 64 bits but is one too large for 32; it must be refused, not wrapped to
    // -2147483648.
    EXPECT_EQ(ParseDecimal32(QByteArrayView("2147483648")), std::nullopt);
}

} // namespace
