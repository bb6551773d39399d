/*
 * Makes a zero-based list position the query's current row, rewinding first because StepForward
 * counts from the current one.
 */
#include "data/PositionLookup.h"

#include "data/Query.h"

void MoveToListPosition(Query& query, int position)
{
    query.First();
    query.StepForward(position);
}
