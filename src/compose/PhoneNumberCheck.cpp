/*
 * Judges a subscriber number by its form alone and joins the three parts of a full number.
 */
#include "compose/PhoneNumberCheck.h"

#include "text/ParseInteger.h"

#include <algorithm>

namespace {

constexpr int kSubscriberLength = 6;
constexpr qint32 kSmallestSubscriber = 100000;

bool AllDecimalDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

bool HasSubscriberShape(const QString& phoneNumber)
{
    const std::optional<qint32> value = ParseInteger(phoneNumber);
    if (!value || phoneNumber.size() != kSubscriberLength) return false;
    // front() needs a text that is not empty, which the length check above ensures.
    if (phoneNumber.front() == u'0' || phoneNumber.front() == u'1') return false;
    // Six decimal digits that pass the line above are at least 200000, so this bound matters for
    // other forms: "-12345" fails here.
    return *value > kSmallestSubscriber;
}

bool QualifiesForSending(const QString& phoneNumber)
{
    return HasSubscriberShape(phoneNumber) && AllDecimalDigits(phoneNumber);
}

QString RecipientNumber(const QString& countryCode, const QString& areaCode, const QString& phoneNumber)
{
    return u'+' + countryCode + areaCode + phoneNumber;
}
