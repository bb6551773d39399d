#pragma once

class TPodatki;

// Ids of the rows that stand for "no number that can be sent to".
inline constexpr int kNoNumberCountryId = 5;
inline constexpr int kNoNumberAreaCodeId = 6;

// School 1, TestStudent 1, the countries with their mobile network codes, and the
// "no number" rows Country 5 and AreaCodeTable 6.
void InsertReferenceRows(TPodatki& podatki);
