/*
 * Builds the SQL that takes a database file back to the tables of an older version.
 * UndoingStepsAbove joins the undoing of the steps the older version lacks, newest step first:
 * version 5 gets those of 7 and 6, version 4 also that of 5.
 */
#include "OlderSchema.h"

namespace {

QStringList UndoingOwnLists()
{
    // ListBoxFeed is rebuilt with StudentID alone as its key, so the copy fails if a student has
    // two rows there.
    return {QStringLiteral("DROP TABLE SentRecipient"),
            QStringLiteral("CREATE TABLE ListBoxFeedOld (StudentID INTEGER PRIMARY KEY, ListBoxPosition INTEGER)"),
            QStringLiteral("INSERT INTO ListBoxFeedOld (StudentID, ListBoxPosition) "
                           "SELECT StudentID, ListBoxPosition FROM ListBoxFeed"),
            QStringLiteral("DROP TABLE ListBoxFeed"), QStringLiteral("ALTER TABLE ListBoxFeedOld RENAME TO ListBoxFeed")};
}

QStringList UndoingRowVersions()
{
    QStringList statements = {QStringLiteral("DROP TABLE Promotion")};
    for (const char* table : {"Class", "Student", "Sporocila", "School"})
        for (const char* column : {"RowVersion", "ChangedBy", "ChangedAt"})
            statements << QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(table, column);
    return statements;
}

QStringList UndoingProcessingRecord()
{
    return {QStringLiteral("DROP TABLE ProcessingRecord"), QStringLiteral("ALTER TABLE School DROP COLUMN KeepMonths")};
}

} // namespace

QStringList UndoingStepsAbove(int version)
{
    QStringList statements;
    if (version < 7) statements << UndoingProcessingRecord();
    if (version < 6) statements << UndoingRowVersions();
    if (version < 5) statements << UndoingOwnLists();
    return statements;
}
