#pragma once

#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

// Waits are conditions with a deadline, never fixed sleeps: events are handled until
// the condition holds, and a busy machine only makes the wait longer.
inline constexpr int kWaitDeadlineMs = 10000;

// Handles events until condition() holds or deadlineMs pass; says whether it held.
template <typename Condition>
[[nodiscard]] bool WaitUntil(Condition condition, int deadlineMs = kWaitDeadlineMs)
{
    return QTest::qWaitFor(condition, deadlineMs);
}

// ASSERT_TRUE and EXPECT_TRUE that wait for their condition to come true.
#define ASSERT_EVENTUALLY(condition)                                                                                   \
    ASSERT_TRUE(WaitUntil([&] { return bool(condition); })) << "never came true: " #condition " "
#define EXPECT_EVENTUALLY(condition)                                                                                   \
    EXPECT_TRUE(WaitUntil([&] { return bool(condition); })) << "never came true: " #condition " "
