#include "records/TestNumber.h"

#include "compose/PhoneNumberCheck.h"
#include "data/ReferenceRows.h"
#include "records/WrittenPhone.h"

#include <algorithm>

TestNumber ReadTestNumber(TPodatki& podatki, const QString& typed)
{
    const std::vector<DialingCode> codes = ListDialingCodes(podatki);
    // The reading checks the number by the sending run's rule already.
    const WrittenPhone phone = ReadWrittenPhone(typed, codes);
    if (!phone.Fits()) return {QString(), phone.problem};
    const auto code = std::find_if(codes.begin(), codes.end(), [&](const DialingCode& candidate) {
        return candidate.areaCodeId == phone.entry.areaCodeId && candidate.countryId == phone.entry.countryId;
    });
    // The rows that stand for "no number" name nobody's phone.
    if (code == codes.end() || code->countryId == kNoNumberCountryId || code->areaCodeId == kNoNumberAreaCodeId)
        return {QString(), QStringLiteral("številka »%1« nima pravilne oblike").arg(typed.trimmed())};
    return {RecipientNumber(code->countryCode, code->areaCode, phone.entry.number), QString()};
}
