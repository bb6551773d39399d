/*
 * Checks that the wording around a number follows Slovenian grammar, which has separate forms for
 * one, for two, for three and four, and for the rest. Each count is put through two sets of forms,
 * a statement and a question, and compared with the full sentence.
 */
#include "text/SlovenianCount.h"

#include <gtest/gtest.h>

namespace {

struct CountCase {
    qint64 count;
    const char* sent;     // the participle and the verb agree with the count
    const char* question; // the noun alone, in the accusative of a question
};

// The counts sit where a simpler rule would go wrong. 21 and 22 take the last form, so the final
// digit alone does not decide; 101 to 104 repeat the forms of 1 to 4, so hundreds are ignored; 0
// goes with 5.
const CountCase kCountCases[] = {
    {0, "Poslanih je bilo 0 sporočil", "Ponovno poslati 0 sporočil?"},
    {1, "Poslano je bilo 1 sporočilo", "Ponovno poslati 1 sporočilo?"},
    {2, "Poslani sta bili 2 sporočili", "Ponovno poslati 2 sporočili?"},
    {3, "Poslana so bila 3 sporočila", "Ponovno poslati 3 sporočila?"},
    {4, "Poslana so bila 4 sporočila", "Ponovno poslati 4 sporočila?"},
    {5, "Poslanih je bilo 5 sporočil", "Ponovno poslati 5 sporočil?"},
    {11, "Poslanih je bilo 11 sporočil", "Ponovno poslati 11 sporočil?"},
    {12, "Poslanih je bilo 12 sporočil", "Ponovno poslati 12 sporočil?"},
    {21, "Poslanih je bilo 21 sporočil", "Ponovno poslati 21 sporočil?"},
    {22, "Poslanih je bilo 22 sporočil", "Ponovno poslati 22 sporočil?"},
    {101, "Poslano je bilo 101 sporočilo", "Ponovno poslati 101 sporočilo?"},
    {102, "Poslani sta bili 102 sporočili", "Ponovno poslati 102 sporočili?"},
    {103, "Poslana so bila 103 sporočila", "Ponovno poslati 103 sporočila?"},
    {104, "Poslana so bila 104 sporočila", "Ponovno poslati 104 sporočila?"},
    {105, "Poslanih je bilo 105 sporočil", "Ponovno poslati 105 sporočil?"},
    {111, "Poslanih je bilo 111 sporočil", "Ponovno poslati 111 sporočil?"},
    {201, "Poslano je bilo 201 sporočilo", "Ponovno poslati 201 sporočilo?"},
};

class CountPhraseTest : public testing::TestWithParam<CountCase> {};

TEST_P(CountPhraseTest, AgreesWithTheLastTwoDigits)
{
    const CountCase& test = GetParam();
    // The order is fixed: one, two, three or four, all others. For 102 the last two digits are 02,
    // so the second form is taken and %1 becomes 102.
    const SlovenianForms sent{
        QStringLiteral("Poslano je bilo %1 sporočilo"), QStringLiteral("Poslani sta bili %1 sporočili"),
        QStringLiteral("Poslana so bila %1 sporočila"), QStringLiteral("Poslanih je bilo %1 sporočil")};
    const SlovenianForms question{
        QStringLiteral("Ponovno poslati %1 sporočilo?"), QStringLiteral("Ponovno poslati %1 sporočili?"),
        QStringLiteral("Ponovno poslati %1 sporočila?"), QStringLiteral("Ponovno poslati %1 sporočil?")};
    EXPECT_EQ(CountPhrase(test.count, sent), QString::fromUtf8(test.sent));
    EXPECT_EQ(CountPhrase(test.count, question), QString::fromUtf8(test.question));
}

INSTANTIATE_TEST_SUITE_P(Counts, CountPhraseTest, testing::ValuesIn(kCountCases),
                         [](const testing::TestParamInfo<CountCase>& row) {
                             // The names must be unique and free of signs, so the table can hold
                             // neither a count twice nor a negative one.
                             return "Count" + std::to_string(row.param.count);
                         });

} // namespace
