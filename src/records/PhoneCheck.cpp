/*
 * Sorts a phone number by tests in a fixed order: readable as an integer, then subscriber shape,
 * then nine characters where allowed.
 */
#include "records/PhoneCheck.h"

#include "compose/PhoneNumberCheck.h"
#include "text/ParseInteger.h"

namespace {

constexpr int kNineCharacters = 9;

} // namespace

PhoneCheckResult CheckPhoneNumber(const QString& number, bool ninePass)
{
    if (!ParseInteger(number)) return PhoneCheckResult::NotANumber;
    if (HasSubscriberShape(number)) return PhoneCheckResult::Valid;
    if (ninePass && number.size() == kNineCharacters) return PhoneCheckResult::Valid;
    return PhoneCheckResult::Invalid;
}
