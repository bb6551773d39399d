/*
 * Formats the class rows for the record windows and finds a class key by its position, both
 * through the shared class list.
 */
#include "records/ClassRows.h"

#include "compose/ClassList.h"

QStringList ListClassRows(TPodatki& podatki)
{
    QStringList rows;
    for (const ClassRow& row : ReadClassRows(podatki))
        rows.append(row.year + u'.' + row.division + QStringLiteral(", ") + row.teacherName);
    return rows;
}

qint32 ClassIdAt(TPodatki& podatki, int position)
{
    return ClassIdAtPosition(podatki, position);
}
