/*
 * Decides whether a phone number can receive SMS and, when it cannot, words the reason in
 * Slovenian. Both CheckNumberPlan forms meet in CheckAgainstPlan, which first refuses an empty
 * subscriber part or one with a foreign character. It then turns to PlanRule, which asks
 * libphonenumber, when the country code is known there and the area code is all digits, and to
 * SixDigitRule otherwise. Refusals are sentence fragments that NumberVerdict::Reason completes, so
 * each has to read on from "Številka".
 */
#include "compose/PhoneNumberCheck.h"

#include "text/SlovenianCount.h"

#include <QList>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <phonenumbers/phonenumberutil.h>
#include <string>

namespace {

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

constexpr int kSubscriberLength = 6;
// No national number of any plan is longer.
constexpr int kLongestNationalNumber = 17;

bool IsDecimalDigit(QChar c)
{
    // QChar::isDigit would also accept the digits of other scripts.
    return c >= u'0' && c <= u'9';
}

bool AllDecimalDigits(const QString& text)
{
    // Also true for empty text: an empty area code passes, while callers that need a digit test
    // for emptiness first.
    return std::all_of(text.begin(), text.end(), IsDecimalDigit);
}

NumberVerdict Refused(const QString& detail)
{
    return {false, detail};
}

// "1 števko", "2 števki", "3 števke", "5 števk": what a number has.
QString Digits(int count)
{
    return CountPhrase(count, {QStringLiteral("%1 števko"), QStringLiteral("%1 števki"), QStringLiteral("%1 števke"),
                               QStringLiteral("%1 števk")});
}

// "vpisana je 1", "vpisani sta 2", "vpisane so 3", "vpisanih je 5".
QString TypedDigits(int count)
{
    return CountPhrase(count, {QStringLiteral("vpisana je %1"), QStringLiteral("vpisani sta %1"),
                               QStringLiteral("vpisane so %1"), QStringLiteral("vpisanih je %1")});
}

// "6 števk", "6 ali 7 števk", "od 4 do 10 števk", "6, 8 ali 9 števk": the noun
// agrees with the last number.
QString LengthsPhrase(const QList<int>& lengths)
{
    // The list must hold at least one length, ascending and without repeats.
    if (lengths.size() == 1) return Digits(lengths.first());
    // With no gaps the span is one less than the count: 4 to 10 gives 6 for seven lengths, while
    // 6, 8, 9 gives 3 for three and is listed singly.
    const bool oneRun = lengths.last() - lengths.first() == lengths.size() - 1;
    if (oneRun && lengths.size() > 2)
        return QStringLiteral("od %1 do %2 števk").arg(lengths.first()).arg(lengths.last());
    QStringList first;
    for (qsizetype index = 0; index + 1 < lengths.size(); ++index) first << QString::number(lengths.at(index));
    return QStringLiteral("%1 ali %2").arg(first.join(QStringLiteral(", ")), Digits(lengths.last()));
}

// "v omrežni skupini 041 " before what is said of the number, when it has one.
QString InArea(const PhoneNumberParts& number)
{
    const QString name = number.areaName.trimmed();
    return name.isEmpty() ? QString() : QStringLiteral("v omrežni skupini %1 ").arg(name);
}

NumberVerdict WrongLength(const PhoneNumberParts& number, const QList<int>& lengths)
{
    return Refused(InArea(number) + QStringLiteral("ima %1, %2").arg(LengthsPhrase(lengths),
                                                                    TypedDigits(int(number.subscriber.size()))));
}

// A character that no subscriber part holds, as the reason names it.
NumberVerdict ForeignCharacter(const QString& subscriber)
{
    // Called only once AllDecimalDigits has failed, so a foreign character is always found and can
    // be dereferenced.
    const auto foreign = std::find_if_not(subscriber.begin(), subscriber.end(), IsDecimalDigit);
    if (foreign->isSpace()) return Refused(QStringLiteral("ima presledek; vpišite jo brez presledkov"));
    const qsizetype at = foreign - subscriber.begin();
    // A character outside the basic plane takes two UTF-16 units; cutting out one would show a
    // broken character.
    const QString character = subscriber.mid(at, foreign->isHighSurrogate() ? 2 : 1);
    return Refused(QStringLiteral("ima znak »%1«, ki ga v telefonski številki ne more biti").arg(character));
}

// The countries the numbering plans do not know keep the program's old rule.
NumberVerdict SixDigitRule(const PhoneNumberParts& number)
{
    // The length comes first, so a number both short and wrongly begun is refused for its length.
    if (number.subscriber.size() != kSubscriberLength) return WrongLength(number, {kSubscriberLength});
    const QChar first = number.subscriber.front();
    if (first == u'0' || first == u'1')
        return Refused(InArea(number) + QStringLiteral("se ne more začeti s števko %1").arg(first));
    return {true, QString()};
}

std::optional<PhoneNumber> Parsed(const std::string& digits)
{
    PhoneNumber parsed;
    // "ZZ" is the library's unknown region: no default country is assumed, so the digits must
    // bring their own "+" and country code.
    if (PhoneNumberUtil::GetInstance()->Parse(digits, "ZZ", &parsed) != PhoneNumberUtil::NO_PARSING_ERROR)
        return std::nullopt;
    return parsed;
}

bool TakesSms(PhoneNumberUtil::PhoneNumberType type)
{
    return type == PhoneNumberUtil::MOBILE || type == PhoneNumberUtil::FIXED_LINE_OR_MOBILE;
}

// The lengths a subscriber part after this area code may have in the country's
// plan for mobile numbers.
QList<int> MobileSubscriberLengths(const QString& countryCode, const QString& areaCode)
{
    const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
    QList<int> lengths;
    // Tries each length in turn, which leaves the result ascending as LengthsPhrase needs; a
    // two-digit area code is tried with 1 to 15 digits.
    for (int length = 1; length + areaCode.size() <= kLongestNationalNumber; ++length) {
        const std::optional<PhoneNumber> probe = Parsed(
            (u'+' + countryCode + areaCode + QString(length, u'5')).toStdString());
        // This test looks at the length and not at whether the number is assigned, so a row of
        // fives serves as a probe.
        if (probe && util.IsPossibleNumberForTypeWithReason(*probe, PhoneNumberUtil::MOBILE)
                         == PhoneNumberUtil::IS_POSSIBLE)
            lengths << length;
    }
    return lengths;
}

NumberVerdict PlanRule(const PhoneNumberParts& number, const QString& countryCode, const QString& areaCode,
                       const std::optional<PhoneNumber>& parsed)
{
    const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
    if (parsed && util.IsValidNumber(*parsed)) {
        if (TakesSms(util.GetNumberType(*parsed))) return {true, QString()};
        return Refused(InArea(number) + QStringLiteral("ni mobilna, zato ne more prejemati sporočil SMS"));
    }
    // Reached when the number did not parse or is not valid. The length is blamed only if the plan
    // gives mobile lengths here and this one is not among them; otherwise the number is said not
    // to exist.
    const QList<int> lengths = MobileSubscriberLengths(countryCode, areaCode);
    if (!lengths.isEmpty() && !lengths.contains(int(number.subscriber.size()))) return WrongLength(number, lengths);
    return Refused(InArea(number) + QStringLiteral("ne obstaja"));
}

bool PlanKnowsCountry(const QString& countryCode)
{
    // Country codes have at most three digits, and the limit also keeps toInt from overflowing.
    if (countryCode.isEmpty() || countryCode.size() > 3 || !AllDecimalDigits(countryCode)) return false;
    std::string region;
    PhoneNumberUtil::GetInstance()->GetRegionCodeForCountryCode(countryCode.toInt(), &region);
    // An unknown code yields "ZZ"; codes of no single country, such as 800, yield "001" and count
    // as known.
    return region != "ZZ";
}

// parsed: the whole number when the caller has parsed it already.
NumberVerdict CheckAgainstPlan(const PhoneNumberParts& number, const std::optional<PhoneNumber>& parsed)
{
    if (number.subscriber.isEmpty()) return Refused(QStringLiteral("ni vpisana"));
    if (!AllDecimalDigits(number.subscriber)) return ForeignCharacter(number.subscriber);
    // Blanks around the codes are dropped, but the subscriber part is checked as typed, so a blank
    // there is refused.
    const QString countryCode = number.countryCode.trimmed();
    const QString areaCode = number.areaCode.trimmed();
    if (PlanKnowsCountry(countryCode) && AllDecimalDigits(areaCode))
        return PlanRule(number, countryCode, areaCode,
                        parsed ? parsed
                               : Parsed(RecipientNumber(countryCode, areaCode, number.subscriber).toStdString()));
    return SixDigitRule(number);
}

} // namespace

QString NumberVerdict::Reason() const
{
    return sendable ? QString() : QStringLiteral("Številka %1.").arg(detail);
}

NumberVerdict CheckNumberPlan(const PhoneNumberParts& number)
{
    return CheckAgainstPlan(number, std::nullopt);
}

NumberVerdict CheckNumberPlan(const PhoneNumberParts& number, const PhoneNumber& parsed)
{
    return CheckAgainstPlan(number, parsed);
}

bool QualifiesForSending(const PhoneNumberParts& number)
{
    return CheckNumberPlan(number).sendable;
}

QString RecipientNumber(const QString& countryCode, const QString& areaCode, const QString& phoneNumber)
{
    // Joins the parts as given, without trimming; CheckAgainstPlan passes codes it has already
    // trimmed.
    return u'+' + countryCode + areaCode + phoneNumber;
}
