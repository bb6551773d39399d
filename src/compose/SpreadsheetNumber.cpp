/*
 * Rewrites a "+" number in the "00" form by letting libphonenumber find where the country code
 * ends; whatever cannot be split without loss comes back unchanged.
 */
#include "compose/SpreadsheetNumber.h"

#include <phonenumbers/phonenumberutil.h>

QString SpreadsheetNumber(const QString& countryCode, const QString& national)
{
    return QStringLiteral("00") + countryCode + u' ' + national;
}

QString SpreadsheetNumber(const QString& internationalNumber)
{
    using i18n::phonenumbers::PhoneNumber;
    using i18n::phonenumbers::PhoneNumberUtil;
    if (!internationalNumber.startsWith(u'+')) return internationalNumber;
    for (QChar character : internationalNumber.mid(1))
        if (character < u'0' || character > u'9') return internationalNumber;
    const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
    PhoneNumber number;
    // "ZZ" names no region, which is enough because the leading "+" carries the country. A lone
    // "+" gets this far and fails here.
    if (util.Parse(internationalNumber.toStdString(), "ZZ", &number) != PhoneNumberUtil::NO_PARSING_ERROR)
        return internationalNumber;
    std::string national;
    util.GetNationalSignificantNumber(number, &national);
    // "+386041234567" parses to 386 and 41234567; joined again they lack the 0, so the text is
    // returned as it came.
    const QString countryCode = QString::number(number.country_code());
    // Only a split that keeps every digit: a national prefix dropped would change the number.
    if (u'+' + countryCode + QString::fromStdString(national) != internationalNumber) return internationalNumber;
    return SpreadsheetNumber(countryCode, QString::fromStdString(national));
}
