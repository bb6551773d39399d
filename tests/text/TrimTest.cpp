/*
 * Checks that TrimControl strips blanks and control characters from both ends of a QByteArray or
 * QString and leaves those inside, such as the line break between two words.
 */
#include "text/Trim.h"

#include <gtest/gtest.h>

TEST(TrimControl, RemovesBlanksAndControlBytesAtBothEndsOnly)
{
    EXPECT_EQ(TrimControl(QByteArray("\r\n true \t\r\n")), QByteArray("true"));
    EXPECT_EQ(TrimControl(QByteArray("17 1\r")), QByteArray("17 1"));
    EXPECT_EQ(TrimControl(QByteArray("\x01\x1f")), QByteArray());
    // The exclamation mark is 0x21, the first code above the blank, so trimming must stop at it.
    EXPECT_EQ(TrimControl(QByteArray("!x!")), QByteArray("!x!"));
    EXPECT_EQ(TrimControl(QStringLiteral("\r\n  Jutri\r\njutri  \n")), QStringLiteral("Jutri\r\njutri"));
    EXPECT_EQ(TrimControl(QString()), QString());
}
