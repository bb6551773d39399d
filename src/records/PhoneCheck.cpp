/*
 * Settles an empty subscriber number first, then turns the verdict of CheckNumberPlan into a
 * result, with its reason when invalid.
 */
#include "records/PhoneCheck.h"

PhoneCheck CheckPhoneNumber(const PhoneNumberParts& number)
{
    if (number.subscriber.isEmpty()) return {PhoneCheckResult::NotANumber, QString()};
    const NumberVerdict verdict = CheckNumberPlan(number);
    if (verdict.sendable) return {PhoneCheckResult::Valid, QString()};
    return {PhoneCheckResult::Invalid, verdict.Reason()};
}
