/*
 * Checks that message templates are listed by description and that a list position leads back to
 * the text of the same template. Both calls read the database anew, so they must agree on the
 * order. Each test runs on each backend with its own TempDatabase.
 */
#include "TempDatabase.h"

#include "compose/MessageTypes.h"

#include <gtest/gtest.h>

namespace {

class MessageTypes : public ::testing::TestWithParam<Backend> {};

TEST_P(MessageTypes, ListedByDescriptionAndFoundAgainByPosition)
{
    TempDatabase db(GetParam());
    for (const char* row : {"('Športni dan', 'Š')", "('izlet', 'i2')", "('Izlet', 'I1')", "('Čistilna akcija', 'Č')",
                            "('Cepljenje', 'C')"})
        db.Exec(QStringLiteral("INSERT INTO Sporocila (ShortDesc, MemoText) VALUES %1").arg(QString::fromUtf8(row)));
    // Equal descriptions keep the order of their keys.
    EXPECT_EQ(LoadMessageTypes(db.Podatki()),
              QStringList({"Cepljenje", "Čistilna akcija", "izlet", "Izlet", "Športni dan"}));
    // Each template has its own text, so a position that leads to the wrong row shows, even
    // between "izlet" and "Izlet".
    const QStringList texts = {"C", "Č", "i2", "I1", "Š"};
    for (int position = 0; position < texts.size(); ++position)
        EXPECT_EQ(TemplateTextAtPosition(db.Podatki(), position), texts[position]);
    EXPECT_EQ(TemplateTextAtPosition(db.Podatki(), -1), "C"); // text typed into the list
}

TEST_P(MessageTypes, NoTemplatesLeaveTheEditorEmpty)
{
    TempDatabase db(GetParam());
    EXPECT_TRUE(LoadMessageTypes(db.Podatki()).isEmpty());
    // QString() compares equal to a null and to an empty string, so either result passes.
    EXPECT_EQ(TemplateTextAtPosition(db.Podatki(), -1), QString());
    EXPECT_EQ(TemplateTextAtPosition(db.Podatki(), 0), QString());
}

INSTANTIATE_TEST_SUITE_P(Backends, MessageTypes, BothBackends(), BackendName());

} // namespace
