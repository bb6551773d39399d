#pragma once

#include <gtest/gtest.h>

// After every test, kills what that test started and left running (see
// DieWithTest), so one faulty test leaves no simulator to the next.
class LeftoverProcessKiller : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo& test) override;
};
