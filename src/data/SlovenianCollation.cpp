/*
 * Gives SQLite a text order backed by a Qt collator: registration hands the engine a heap copy,
 * which comes back as the context of each comparison and, at the end, of the destroy callback.
 */
#include "data/SlovenianCollation.h"

#include <QCollator>
#include <QLocale>
#include <QString>
#include <sqlite3.h>

namespace {

int CompareSlovenian(void* context, int leftLength, const void* left, int rightLength, const void* right)
{
    const auto* collator = static_cast<const QCollator*>(context);
    // SQLite passes byte counts and promises no terminating null, so the length must go along.
    const QString leftText = QString::fromUtf8(static_cast<const char*>(left), leftLength);
    const QString rightText = QString::fromUtf8(static_cast<const char*>(right), rightLength);
    return collator->compare(leftText, rightText);
}

void DestroyCollator(void* context)
{
    delete static_cast<QCollator*>(context);
}

} // namespace

QCollator SlovenianCollator()
{
    QCollator collator(QLocale(QLocale::Slovenian, QLocale::Slovenia));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

void RegisterSlovenianCollation(sqlite3* connection)
{
    auto* collator = new QCollator(SlovenianCollator());
    sqlite3_create_collation_v2(connection, "SLOVENIAN", SQLITE_UTF8, collator, &CompareSlovenian, &DestroyCollator);
}
