#pragma once

class Query;

// Ties a list row to its record: query was opened with the statement that filled
// the list (same FROM, WHERE and ORDER BY). A position of 0 or less (nothing
// chosen) leaves the first row current, a position past the end the last row; on
// an empty result every column reads as its missing value.
void MoveToListPosition(Query& query, int position);
