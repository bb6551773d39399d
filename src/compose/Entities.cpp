/*
 * Edits the text in place, resuming each search behind the inserted text, so a replacement that
 * contains the entity cannot loop.
 */
#include "compose/Entities.h"

int ReplaceEntity(QString& text, QStringView entity, QStringView replacement)
{
    int replaced = 0;
    qsizetype from = 0;
    while ((from = text.indexOf(entity, from, Qt::CaseSensitive)) >= 0) {
        text.replace(from, entity.size(), replacement.toString());
        from += replacement.size();
        ++replaced;
    }
    return replaced;
}
