/*
 * Passes handlers that throw to GuardHandler and reads the box it leaves in the MessageBox record.
 * An exception's own text is shown as it is, while an empty text and std::bad_alloc each get a
 * fixed Slovenian sentence.
 */
#include "widgets/HandlerGuard.h"
#include "widgets/MessageBox.h"

#include <gtest/gtest.h>
#include <new>
#include <stdexcept>

namespace {

// What a handler throws and does not catch reaches the user as a box in Slovenian.
TEST(HandlerGuard, ErrorThatEscapesAHandlerIsShownInSlovenian)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*handler)();
        const char* shown;
    };
    const Case cases[] = {
        {"ProgramsOwnText", [] { throw std::runtime_error("Datoteke s pomočjo ni."); }, "Datoteke s pomočjo ni."},
        {"NoText", [] { throw std::runtime_error(""); }, "Neznana napaka."},
        {"OutOfMemory", [] { throw std::bad_alloc(); },
         "Računalniku je zmanjkalo pomnilnika; zaprite kakšen program in poskusite znova."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record outlasts a case, so it is emptied first; otherwise the count of one below
        // would include earlier boxes.
        MessageBox::ClearShownBoxes();
        GuardHandler(nullptr, c.handler);
        ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
        EXPECT_EQ(MessageBox::ShownBoxes().first().title.toStdString(), "Napaka");
        EXPECT_EQ(MessageBox::ShownBoxes().first().text.toStdString(), c.shown);
    }
}

} // namespace
