/*
 * Turns a phone number as people write it into the keys of a stored country and area code plus the
 * subscriber part. ListDialingCodes supplies the rows, and ReadWrittenPhone takes them as an
 * argument, so one list can serve many numbers. A number passes a check of its characters, the
 * parser of libphonenumber, the search for an area code and CheckNumberPlan, in that order. The
 * first step that fails ends the reading with a problem text for the user.
 */
#include "records/WrittenPhone.h"

#include "data/Query.h"
#include "compose/PhoneNumberCheck.h"

#include <algorithm>
#include <phonenumbers/phonenumberutil.h>

namespace {

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

// The region the parser assumes for a number without a country code: "041 123 456" is read as
// country code 386 and national number 41123456.
constexpr const char* kHomeRegion = "SI";

// What people put between digits; anything else (a letter above all, which the
// parser would read as a keypad letter) is no number.
bool IsWritingMark(QChar character)
{
    // isDigit also accepts digits of other scripts, which ForeignCharacter sorts out afterwards.
    return character.isDigit() || character.isSpace() || QStringLiteral("+/-.()").contains(character);
}

// Gives the first character that does not belong in a number, for the message to quote, or an
// empty text when there is none. Digits beyond ASCII count as foreign too.
QString ForeignCharacter(const QString& text)
{
    for (QChar character : text)
        if (!IsWritingMark(character) || (character.isDigit() && character.unicode() > 0x7F)) return character;
    return QString();
}

// The longest area code of the country that begins the national number.
const DialingCode* MatchAreaCode(const std::vector<DialingCode>& codes, const QString& countryCode,
                                 const QString& national)
{
    // With area codes "4" and "41", the national number 41123456 gets "41". Of two equally long
    // codes the earlier in the list wins, as the comparison is strict. Empty area codes are
    // skipped because every text starts with an empty one. The result points into codes, so it is
    // valid while that vector stays unchanged.
    const DialingCode* best = nullptr;
    for (const DialingCode& code : codes) {
        if (code.countryCode != countryCode || code.areaCode.isEmpty() || !national.startsWith(code.areaCode)) continue;
        if (!best || code.areaCode.size() > best->areaCode.size()) best = &code;
    }
    return best;
}

WrittenPhone Refused(const QString& problem)
{
    WrittenPhone phone;
    phone.problem = problem;
    return phone;
}

} // namespace

std::vector<DialingCode> ListDialingCodes(TPodatki& podatki)
{
    Query query(podatki);
    // An area code whose country has no row drops out of this join. The order by key settles which
    // of two equal area codes MatchAreaCode picks.
    query.SetSql(QStringLiteral("SELECT AreaCodeTable.ID AS AreaCodeId, AreaCodeTable.AreaCode AS AreaCode, "
                                "AreaCodeTable.AreaCodeDesc AS AreaName, Country.ID AS CountryId, "
                                "Country.CountryCode AS CountryCode "
                                "FROM AreaCodeTable, Country WHERE AreaCodeTable.Country = Country.ID "
                                "ORDER BY AreaCodeTable.ID"));
    query.Open();
    std::vector<DialingCode> codes;
    for (; !query.AtEnd(); query.Next())
        codes.push_back(
            {query.ReadInteger(QStringLiteral("CountryId")), query.ReadText(QStringLiteral("CountryCode")).trimmed(),
             query.ReadInteger(QStringLiteral("AreaCodeId")), query.ReadText(QStringLiteral("AreaCode")).trimmed(),
             query.ReadText(QStringLiteral("AreaName"))});
    return codes;
}

WrittenPhone ReadWrittenPhone(const QString& text, const std::vector<DialingCode>& codes)
{
    const QString written = text.trimmed();
    if (written.isEmpty()) return Refused(QStringLiteral("ni številke"));
    const QString foreign = ForeignCharacter(written);
    if (!foreign.isEmpty())
        return Refused(
            QStringLiteral("številka »%1« ima znak »%2«, ki ga v telefonski številki ne more biti").arg(written, foreign));

    const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
    PhoneNumber number;
    // Parsing shows that the text can be read as a number, not that such a number exists; that is
    // left to CheckNumberPlan below.
    if (util.Parse(written.toStdString(), kHomeRegion, &number) != PhoneNumberUtil::NO_PARSING_ERROR)
        return Refused(QStringLiteral("»%1« ni telefonska številka").arg(written));
    std::string nationalDigits;
    util.GetNationalSignificantNumber(number, &nationalDigits);
    const QString countryCode = QString::number(number.country_code());
    const QString national = QString::fromStdString(nationalDigits);

    const DialingCode* area = MatchAreaCode(codes, countryCode, national);
    if (!area) {
        // Chooses between two reasons: the country is among the rows but none of its area codes
        // fits, or the country itself is not there.
        const bool knownCountry = std::any_of(codes.begin(), codes.end(),
                                              [&](const DialingCode& code) { return code.countryCode == countryCode; });
        return Refused(knownCountry
                           ? QStringLiteral("omrežne skupine številke »%1« ni med omrežnimi skupinami").arg(written)
                           : QStringLiteral("številka »%1« je iz države s klicno kodo +%2, ki je ni med državami")
                                 .arg(written, countryCode));
    }
    // Cuts the area code off the national number: 41123456 with area code "41" leaves "123456".
    const QString subscriber = national.mid(area->areaCode.size());
    const NumberVerdict verdict = CheckNumberPlan({countryCode, area->areaCode, area->areaName, subscriber}, number);
    if (!verdict.sendable) return Refused(QStringLiteral("številka »%1« %2").arg(written, verdict.detail));

    WrittenPhone phone;
    phone.entry.countryId = area->countryId;
    phone.entry.areaCodeId = area->areaCodeId;
    phone.entry.number = subscriber;
    return phone;
}
