/*
 * Checks the Windows-1250 conversion both ways and the refusal of characters that the code page
 * lacks.
 */
#include "text/Windows1250.h"

#include <gtest/gtest.h>
#include <stdexcept>

TEST(Windows1250, SlovenianLettersHaveTheirSingleBytes)
{
    const QByteArray bytes = EncodeWindows1250(QStringLiteral("čČšŠžŽđĐćĆ€"));
    EXPECT_EQ(bytes, QByteArray::fromHex("E8C89A8A9E8EF0D0E6C680"));
    EXPECT_EQ(DecodeWindows1250(bytes), QStringLiteral("čČšŠžŽđĐćĆ€"));
}

TEST(Windows1250, CharactersOutsideTheCodePageAreRefusedNotReplaced)
{
    EXPECT_TRUE(IsWindows1250Text(QStringLiteral("Spoštovani gospod Đorđević, 5 € ")));
    EXPECT_FALSE(IsWindows1250Text(QStringLiteral("ni ✓ dobro")));
    EXPECT_FALSE(IsWindows1250Text(QStringLiteral("Zoë ñ")));
    // An outside character is reported once, in order of first appearance, however often it
    // occurs.
    EXPECT_EQ(CharactersOutsideWindows1250(QStringLiteral("a✓b✓ñ")), QStringLiteral("✓ñ"));
    EXPECT_THROW(EncodeWindows1250(QStringLiteral("emoji 😀")), std::invalid_argument);
    EXPECT_FALSE(IsWindows1250Text(QString(QChar(0xD83D)))) << "a lone surrogate passed";
    // The emoji is two UTF-16 units, yet it must be reported as one whole character and not as
    // halves.
    EXPECT_EQ(CharactersOutsideWindows1250(QStringLiteral("a😀b😀")), QStringLiteral("😀"));
}
