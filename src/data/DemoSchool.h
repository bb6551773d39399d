#pragma once

class TPodatki;

// A sample school to try the program with: classes, students with parents and
// phone numbers (valid ones, broken ones and "no number" ones) and templates
// that use every entity.
void InsertDemoSchool(TPodatki& podatki);

// Adds generated students spread over the existing classes (benchmarks).
void InsertGeneratedStudents(TPodatki& podatki, int count);
