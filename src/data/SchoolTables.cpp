/*
 * Fixed table lists, each built on its first call and returned by reference to the same object
 * from then on.
 */
#include "data/SchoolTables.h"

const QStringList& SchoolTables()
{
    static const QStringList tables = {"Class",     "Student",     "Country",     "AreaCodeTable", "School",
                                       "Sporocila", "TestStudent", "ListBoxFeed", "SentSMS"};
    return tables;
}

const QStringList& CopiedTables()
{
    static const QStringList tables = SchoolTables() + QStringList{"TestSMS", "SentRecipient", "Promotion", "ProcessingRecord"};
    return tables;
}

const QStringList& NumberedTables()
{
    // ListBoxFeed, TestSMS and SentRecipient are copied but not numbered; Promotion and
    // ProcessingRecord are numbered though absent from SchoolTables.
    static const QStringList tables = {"Class",     "Student",     "Country", "AreaCodeTable",
                                       "School",    "Sporocila",   "TestStudent", "SentSMS", "Promotion",
                                       "ProcessingRecord"};
    return tables;
}
