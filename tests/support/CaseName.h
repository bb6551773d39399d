#pragma once

#include "Backend.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <tuple>

// The fourth argument of INSTANTIATE_TEST_SUITE_P for a table whose rows carry a
// `name`: ctest then calls each case by what it is. Blanks and signs, which a test
// name may not hold, end a word: "years 1, 2 and 4" becomes "Years12And4".
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& row) const
    {
        return Of(row.param.name);
    }

    static std::string Of(const std::string& text)
    {
        std::string name;
        bool wordStart = true;
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if (!std::isalnum(byte)) {
                wordStart = true;
                continue;
            }
            name += wordStart ? static_cast<char>(std::toupper(byte)) : c;
            wordStart = false;
        }
        return name;
    }
};

// The same for a table run on both backends:
//     INSTANTIATE_TEST_SUITE_P(Table, Suite, ::testing::Combine(BothBackends(), ::testing::ValuesIn(kCases)),
//                              BackendAndCaseName());
// names its rows "FileSloveneMobile", "ServerSloveneMobile", ...
struct BackendAndCaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<std::tuple<Backend, Case>>& row) const
    {
        return std::string(std::get<0>(row.param) == Backend::File ? "File" : "Server")
               + CaseName::Of(std::get<1>(row.param).name);
    }
};
namespace CaseTable {

// How GoogleTest prints a row of such a table, in a failure's "GetParam() = ...":
// by its name. A test file says `using CaseTable::PrintTo;` in the namespace of its
// rows, where GoogleTest looks; being constrained, it wins over GoogleTest's own.
template <class Case>
requires requires(const Case& row, std::ostream& out)
{
    out << row.name;
}
void PrintTo(const Case& row, std::ostream* out)
{
    *out << row.name;
}

} // namespace CaseTable
