/*
 * Builds a database holding a school of a requested size for benchmarks, and reads SQLite rows
 * without the program's own query layer. The constructor adds the students and the small class in
 * one transaction, then lists everyone outside that class as recipients. The small class is found
 * by the highest class ID, so it has to be the last class inserted.
 */
#include "BigSchool.h"

#include "compose/RecipientList.h"
#include "data/DemoSchool.h"
#include "data/Query.h"
#include "data/Transaction.h"

#include <map>
#include <memory>
#include <sqlite3.h>

BigSchool::BigSchool(int students, Backend backend) : db(TempDatabase::Content::DemoSchool, backend)
{
    {
        // One commit for the lot: one per row would take minutes.
        Transaction transaction(db.Podatki());
        const int demoStudents = int(db.ScalarInteger(QStringLiteral("SELECT COUNT(*) FROM Student")));
        // With 2,000 asked for and 50 already there, 1,930 are generated; the small class's 20
        // complete the total.
        InsertGeneratedStudents(db.Podatki(), students - demoStudents - 20);
        AddSmallClass();
        transaction.Commit();
    }
    ListEveryoneElse();
}

BigSchool& BigSchool::OfSize(int students, Backend backend)
{
    static std::map<std::pair<int, Backend>, std::unique_ptr<BigSchool>> schools;
    // A new key gets a null pointer here, filled below; later calls get the same school, including
    // changes earlier callers left in its database.
    std::unique_ptr<BigSchool>& school = schools[{students, backend}];
    if (!school) school = std::make_unique<BigSchool>(students, backend);
    return *school;
}

void BigSchool::AddSmallClass()
{
    // Year "0" comes before every other class, so the window shows this one at start.
    db.Exec(QStringLiteral("INSERT INTO Class (Year, Division, TeacherName) VALUES ('0', 'a', 'Nina Černe')"));
    const qint64 classId = db.ScalarInteger(QStringLiteral("SELECT MAX(ID) FROM Class"));
    for (int i = 0; i < 20; ++i) {
        Query insert(db.Podatki());
        insert.SetSql(QStringLiteral("INSERT INTO Student (Name, Surname, ClassID, SendToFather) "
                                     "VALUES (:NAME, :SURNAME, :CLASSID, 1)"));
        insert.BindText(QStringLiteral("NAME"), QStringLiteral("Žan %1").arg(i));
        insert.BindText(QStringLiteral("SURNAME"), QStringLiteral("Čeh"));
        insert.BindInteger(QStringLiteral("CLASSID"), classId);
        insert.Execute();
        // Read straight after each insert, since the next one replaces it.
        smallClass.push_back(qint32(db.Podatki().LastInsertId()));
    }
}

void BigSchool::ListEveryoneElse()
{
    // Listed for the user the program runs as.
    Query list(db.Podatki());
    list.SetSql(
        QStringLiteral("INSERT INTO ListBoxFeed (Owner, StudentID) SELECT :OWNER, ID FROM Student WHERE ClassID <> "
                       "(SELECT MAX(ID) FROM Class)"));
    list.BindText(QStringLiteral("OWNER"), db.Podatki().UserName());
    list.Execute();
    // The insert sets no position, so the list order comes from this renumbering.
    RecipientList(db.Podatki()).RenumberRecipientList();
}

QStringList ReadRowsBare(sqlite3* connection, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr);
    QStringList rows;
    const int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QString row;
        for (int column = 0; column < columns; ++column) {
            if (column > 0) row += u'\t';
            // A NULL column adds empty text but keeps its tab, so a split row still has its
            // columns in place.
            row += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
        }
        rows << row;
    }
    sqlite3_finalize(statement);
    return rows;
}
