/*
 * Estimates the length of a personalised message and the number of SMS it takes, without
 * personalising it. CountCharacters starts from the length of the raw text and adds, for each
 * entity found, the smallest and largest change given in EntityLengths. CountLabelsFor turns that
 * range into the label texts, showing a single number where both ends agree.
 */
#include "compose/MessageCount.h"

#include "compose/Entities.h"

namespace {

constexpr int kSmsLength = 160;

// The entities in counting order, each with the run of hyphens that takes it out of
// the working copy. A shared hyphen stays in the copy, so "-ucenec-danes-" counts
// both.
struct CountedEntity {
    QStringView entity;
    int dashRun;
    // Points to a field of the EntityLengths passed in, so the table stays constant while the
    // measured values change; the five date entities share one field.
    LengthAdjustment EntityLengths::*adjustment;
};

const CountedEntity kCountedEntities[] = {
    {kEntityUcenec, 8, &EntityLengths::ucenec},
    {kEntityUcitelj, 9, &EntityLengths::ucitelj},
    {kEntityPrejemnik, 9, &EntityLengths::prejemnik},
    {kEntityDanes, 7, &EntityLengths::date},
    {kEntityJutri, 7, &EntityLengths::date},
    {kEntityVceraj, 8, &EntityLengths::date},
    {kEntityPredvcerajsnjem, 17, &EntityLengths::date},
    {kEntityPojutrisnjem, 14, &EntityLengths::date},
};

int LengthWithLineBreaksAsTwo(const QString& text)
{
    // A CR already before its LF is not counted again.
    return int(text.size() + text.count(u'\n') - text.count(QStringLiteral("\r\n")));
}

QString NumberRange(int smallest, int largest)
{
    return QStringLiteral("od %1 do %2").arg(smallest).arg(largest);
}

} // namespace

CharacterRange CountCharacters(const QString& text, const EntityLengths& lengths)
{
    const int length = LengthWithLineBreaksAsTwo(text);
    CharacterRange range{length, length};
    QString workingCopy = text;
    for (const CountedEntity& counted : kCountedEntities) {
        // The length was taken from the text beforehand, so the hyphens put in here do not affect
        // the range. "-danes-danes-" counts once, because the search resumes behind the first run,
        // where no leading hyphen is left.
        const int occurrences = ReplaceEntity(workingCopy, counted.entity, QString(counted.dashRun, u'-'));
        const LengthAdjustment& adjustment = lengths.*counted.adjustment;
        // Two occurrences with an adjustment of -2 to 5 turn a length of 100 into 96 to 110.
        range.smallest += occurrences * adjustment.smallest;
        range.largest += occurrences * adjustment.largest;
    }
    return range;
}

int SmsCount(int length)
{
    return length / kSmsLength + 1;
}

CountLabels CountLabelsFor(const QString& text, const EntityLengths& lengths)
{
    const CharacterRange range = CountCharacters(text, lengths);
    // Both ends also agree when entities are present but their adjustments have equal ends, as the
    // defaults do.
    if (range.smallest == range.largest)
        return {QStringLiteral("Znakov: %1").arg(range.smallest),
                QStringLiteral("SMSjev: %1").arg(SmsCount(range.largest))};
    // 161 to 300 characters both divide to 1, so the label shows 2; 150 to 170 divide to 0 and 1,
    // so it shows "od 1 do 2".
    const bool sameSmsCount = range.smallest / kSmsLength == range.largest / kSmsLength;
    return {QStringLiteral("Znakov: ") + NumberRange(range.smallest, range.largest),
            QStringLiteral("SMSjev: ")
                + (sameSmsCount ? QString::number(SmsCount(range.largest))
                                : NumberRange(SmsCount(range.smallest), SmsCount(range.largest)))};
}
