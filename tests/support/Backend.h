#pragma once

#include <ostream>

// Where a test's database lives: the fixture parameter of every database test.
enum class Backend { File, Server };

inline void PrintTo(Backend backend, std::ostream* out)
{
    *out << (backend == Backend::File ? "File" : "Server");
}

// Row names for INSTANTIATE_TEST_SUITE_P(..., ::testing::Values(Backend::File, Backend::Server), BackendName()).
struct BackendName {
    template <class Info> std::string operator()(const Info& info) const
    {
        return info.param == Backend::File ? "File" : "Server";
    }
};
