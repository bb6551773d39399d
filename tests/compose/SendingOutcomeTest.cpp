/*
 * Checks the wording shown to the staff before and after a sending run, without a database or a
 * gateway. Outcomes and plans are filled in by hand and handed to OutcomeMessage() and
 * ConfirmationText(), whose titles and texts are compared with the expected Slovene ones. The
 * outcome tests start from LoggedIn() and then add what went wrong: unconfirmed messages,
 * failures, a stop or a remainder not sent. Which of these is present decides the title and which
 * lines appear.
 */
#include "compose/SendingOutcome.h"

#include <gtest/gtest.h>

namespace {

// The rest keeps its defaults, that is no stop, no error and nobody unconfirmed, failed or unsent.
// Where persons exceed handedOver, the test itself must account for the difference.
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
    // With 0 persons nothing is missing either, so an empty run also counts as fully handed over.
    for (int persons : {0, 1, 250}) {
        const std::optional<OutcomeBox> box = OutcomeMessage(LoggedIn(persons, persons));
        ASSERT_TRUE(box);
        EXPECT_EQ(box->title, "Sprejeto");
        EXPECT_EQ(box->text, "Sporočila so bila poslana!");
    }
}

TEST(SendingOutcomeMessage, RefusedLoginShowsNothingMore)
{
    // A fresh outcome has no login. No box is due then, because the failed login has been reported
    // by a warning of its own.
    EXPECT_FALSE(OutcomeMessage(SendingOutcome{}));
}

TEST(SendingOutcomeMessage, UnconfirmedMessageHasItsOwnHeadingAndTheRestIsCounted)
{
    SendingOutcome outcome = LoggedIn(10, 4);
    // The counts add up as after a real run: 4 handed over, 1 unconfirmed and 5 not sent make 10.
    outcome.unconfirmed.push_back(
        {7, RecipientKind::Father, "Janez Novak", "+38630345678", "strežnik je po besedilu prekinil povezavo"});
    // The box puts this sentence after "Pošiljanje je bilo prekinjeno: ", which is why it begins
    // with a small letter.
    outcome.stopError = "strežnik sporočila za Janez Novak (oče) ni potrdil.";
    outcome.notSent = 5;
    const std::optional<OutcomeBox> box = OutcomeMessage(outcome);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, "Napaka");
    EXPECT_EQ(box->text, "Pošiljanje je bilo prekinjeno: strežnik sporočila za Janez Novak (oče) ni potrdil.\n\n"
                         "Strežniku predanih sporočil: 4 od 10\n"
                         "Nepotrjenih: 1 – strežnik ga ni potrdil; preverite pregled poslanih sporočil, preden ga "
                         "pošljete znova:\n"
                         "- Janez Novak (oče), +38630345678: strežnik je po besedilu prekinil povezavo\n"
                         "Neposlanih: 5");
}

// The count's heading agrees with it: one "ga", two "ju", more "jih".
TEST(SendingOutcomeMessage, UnconfirmedHeadingAgreesWithTheCount)
{
    // 5 stands for the general plural. The pronoun occurs twice in the heading, and both places
    // must change together.
    const struct {
        int count;
        const char* heading;
    } cases[] = {
        {1, "Nepotrjenih: 1 – strežnik ga ni potrdil; preverite pregled poslanih sporočil, preden ga pošljete znova:"},
        {2, "Nepotrjenih: 2 – strežnik ju ni potrdil; preverite pregled poslanih sporočil, preden ju pošljete znova:"},
        {5, "Nepotrjenih: 5 – strežnik jih ni potrdil; preverite pregled poslanih sporočil, preden jih pošljete "
            "znova:"},
    };
    for (const auto& c : cases) {
        // Everybody is already counted as handed over, so the unconfirmed come on top of the 10.
        // That does no harm here, as only the heading is looked at.
        SendingOutcome outcome = LoggedIn(10, 10);
        for (int i = 0; i < c.count; ++i)
            outcome.unconfirmed.push_back({7 + i, RecipientKind::Student, "Ana Kos", "+38630234567", "x"});
        const std::optional<OutcomeBox> box = OutcomeMessage(outcome);
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->text.contains(QString::fromUtf8(c.heading))) << c.count << ": " << box->text.toStdString();
    }
}

TEST(SendingOutcomeMessage, StopByTheUserWithAnUnconfirmedMessageIsAnError)
{
    SendingOutcome outcome = LoggedIn(3, 1);
    outcome.stoppedByUser = true;
    outcome.unconfirmed.push_back({7, RecipientKind::Student, "Ana Kos", "+38630234567", "x"});
    outcome.notSent = 1;
    // Both titles would fit; the error must win over "Pošiljanje ustavljeno", or the staff could
    // overlook that a message needs looking up.
    EXPECT_EQ(OutcomeMessage(outcome)->title, "Napaka");
}

TEST(SendingOutcomeMessage, FailedPersonsAreListedAndTheRestCounted)
{
    SendingOutcome outcome = LoggedIn(30, 18);
    // 18 handed over and 12 failed make the 30 persons. No more than ten are listed, so the last
    // line has to speak for 12 - 10 = 2.
    for (int i = 0; i < 12; ++i) outcome.failures.push_back({i, RecipientKind::Mother, "Ana Kos", "disk I/O error"});
    const std::optional<OutcomeBox> box = OutcomeMessage(outcome);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, "Napaka");
    EXPECT_TRUE(box->text.startsWith("Nekatera sporočila niso bila poslana.\n\nStrežniku predanih sporočil: 18 od 30\n"
                                     "Neuspešnih: 12\n- Ana Kos (mati): disk I/O error\n"));
    // Counted besides the check of the ending, since the line for the remaining two would not show
    // how many names stand above it.
    EXPECT_EQ(box->text.count("- Ana Kos (mati)"), 10);
    EXPECT_TRUE(box->text.endsWith("\n- in še 2")) << box->text.toStdString();
}

TEST(SendingOutcomeMessage, StopByTheUserCountsWhatIsLeft)
{
    SendingOutcome outcome = LoggedIn(9, 3);
    // A stop with nothing unconfirmed or failed is no error, so the box has its own title, and the
    // 6 left over are simply counted as not sent.
    outcome.stoppedByUser = true;
    outcome.notSent = 6;
    const std::optional<OutcomeBox> box = OutcomeMessage(outcome);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, "Pošiljanje ustavljeno");
    EXPECT_EQ(box->text, "Pošiljanje je bilo ustavljeno.\n\nStrežniku predanih sporočil: 3 od 9\nNeposlanih: 6");
}

// A recipient is a person who gets a message: those whose message cannot be
// made are counted apart.
TEST(SendingConfirmation, NamesMessagesAndPersons)
{
    SendingPlan plan;
    // Empty messages are enough here: each counts as one SMS and one recipient, hence three times
    // 27.
    plan.messages.resize(27);
    EXPECT_EQ(ConfirmationText(plan), "Ali res želite poslati sporočila?\n\nŠtevilo sporočil: 27 (SMS-ov: 27)\n"
                                      "Število prejemnikov: 27\nBrez sporočila zaradi številke: 0");
    // The failures get a line of their own, which is absent when there are none, and the number of
    // recipients stays at 27 instead of rising to 29.
    plan.failures.resize(2);
    EXPECT_EQ(ConfirmationText(plan), "Ali res želite poslati sporočila?\n\nŠtevilo sporočil: 27 (SMS-ov: 27)\n"
                                      "Število prejemnikov: 27\nBrez sporočila zaradi številke: 0\n"
                                      "Prejemnikov, za katere sporočila ni mogoče pripraviti: 2");
}

} // namespace
