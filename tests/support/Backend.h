#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// Where a test's database lives: the fixture parameter of every database test.
enum class Backend { File, Server };

inline void PrintTo(Backend backend, std::ostream* out)
{
    *out << (backend == Backend::File ? "File" : "Server");
}

// The parameter values of a suite run on both: INSTANTIATE_TEST_SUITE_P(Backends, Suite, BothBackends(), BackendName()).
inline auto BothBackends()
{
    return ::testing::Values(Backend::File, Backend::Server);
}

// Row names for such a suite.
struct BackendName {
    template <class Info> std::string operator()(const Info& info) const
    {
        return info.param == Backend::File ? "File" : "Server";
    }
};
