#include "compose/SendingOutcome.h"

#include <gtest/gtest.h>

namespace {

SendingOutcome LoggedIn(int persons, int handedOver)
{
    SendingOutcome outcome;
    outcome.loggedIn = true;
    outcome.personCount = persons;
    outcome.handedOver = handedOver;
    return outcome;
}

TEST(SendingOutcomeMessage, EverythingHandedOverIsAccepted)
{
    for (int persons : {0, 1, 250}) {
        const std::optional<OutcomeBox> box = OutcomeMessage(LoggedIn(persons, persons));
        ASSERT_TRUE(box);
        EXPECT_EQ(box->title, "Sprejeto");
        EXPECT_EQ(box->text, "Sporočila so bila poslana!");
    }
}

TEST(SendingOutcomeMessage, RefusedLoginShowsNothingMore)
{
    EXPECT_FALSE(OutcomeMessage(SendingOutcome{}));
}

TEST(SendingOutcomeMessage, BrokenConnectionSaysWhatWentAndWhy)
{
    SendingOutcome outcome = LoggedIn(10, 4);
    outcome.failures.push_back({7, RecipientKind::Father, "Janez Novak", "Povezava s strežnikom je prekinjena."});
    outcome.stopError = outcome.failures.back().reason;
    outcome.notAttempted = 5;
    const std::optional<OutcomeBox> box = OutcomeMessage(outcome);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, "Napaka");
    EXPECT_EQ(box->text, "Pošiljanje je bilo prekinjeno: Povezava s strežnikom je prekinjena.\n\n"
                         "Strežniku predanih sporočil: 4 od 10\n"
                         "Neuspešnih: 1\n"
                         "- Janez Novak (oče): Povezava s strežnikom je prekinjena.\n"
                         "Neposlanih: 5");
}

TEST(SendingOutcomeMessage, FailedPersonsAreListedAndTheRestCounted)
{
    SendingOutcome outcome = LoggedIn(30, 18);
    for (int i = 0; i < 12; ++i) outcome.failures.push_back({i, RecipientKind::Mother, "Ana Kos", "disk I/O error"});
    const std::optional<OutcomeBox> box = OutcomeMessage(outcome);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, "Napaka");
    EXPECT_TRUE(box->text.startsWith("Nekatera sporočila niso bila poslana.\n\nStrežniku predanih sporočil: 18 od 30\n"
                                     "Neuspešnih: 12\n- Ana Kos (mati): disk I/O error\n"));
    EXPECT_EQ(box->text.count("- Ana Kos (mati)"), 10);
    EXPECT_TRUE(box->text.endsWith("\n- in še 2")) << box->text.toStdString();
}

TEST(SendingOutcomeMessage, StopByTheUserCountsWhatIsLeft)
{
    SendingOutcome outcome = LoggedIn(9, 3);
    outcome.stoppedByUser = true;
    outcome.notAttempted = 6;
    const std::optional<OutcomeBox> box = OutcomeMessage(outcome);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, "Pošiljanje ustavljeno");
    EXPECT_EQ(box->text, "Pošiljanje je bilo ustavljeno.\n\nStrežniku predanih sporočil: 3 od 9\nNeposlanih: 6");
}

TEST(SendingConfirmation, NamesMessagesAndPersons)
{
    SendingPlan plan;
    plan.messages.resize(27);
    EXPECT_EQ(ConfirmationText(plan), "Ali res želite poslati sporočila?\n\nŠtevilo sporočil: 27\nŠtevilo prejemnikov: 27");
    plan.failures.resize(2);
    EXPECT_EQ(ConfirmationText(plan), "Ali res želite poslati sporočila?\n\nŠtevilo sporočil: 27\nŠtevilo prejemnikov: 29\n"
                                      "Prejemnikov, za katere sporočila ni mogoče pripraviti: 2");
}

} // namespace
