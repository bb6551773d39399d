/*
 * Hands DatabaseError::EngineReason a table of SQLite result codes and compares each answer, as a
 * whole string, with the sentence expected for that code. The English text of the engine is looked
 * up for the same code and passed along as the second argument. Ten rows expect a Slovenian
 * sentence and the last one expects the engine's own words back.
 */
#include "data/DatabaseError.h"
#include "CaseName.h"

#include <gtest/gtest.h>
#include <ostream>
#include <sqlite3.h>

namespace {

struct EngineReasonCase {
    const char* name;
    int engineCode;
    // The complete expected text in UTF-8. It is compared for equality, so a change of a single
    // character in the wording must be made here too.
    const char* reason;
};

using CaseTable::PrintTo;

class EngineReasons : public ::testing::TestWithParam<EngineReasonCase> {};

// The engine's text stands beside each code, so a reason that fell back to it shows.
TEST_P(EngineReasons, AreSlovenianForTheFileTheDiskAndTheComputer)
{
    // sqlite3_errstr needs no connection, so no database is opened for these cases.
    const QString engineText = QString::fromUtf8(sqlite3_errstr(GetParam().engineCode));
    EXPECT_EQ(DatabaseError::EngineReason(GetParam().engineCode, engineText).toStdString(), GetParam().reason);
}

// SQLITE_IOERR_READ is an extended code whose low byte is SQLITE_IOERR, and both rows expect the
// same sentence, so an extended code must get the reason of its primary one. SQLITE_CONSTRAINT
// goes the other way: "constraint failed" is the engine's text, passed through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Codes, EngineReasons,
    ::testing::Values(EngineReasonCase{"Busy", SQLITE_BUSY,
                                       "baza je zaklenjena, ker jo uporablja drug program; poskusite znova"},
                      EngineReasonCase{"ReadOnly", SQLITE_READONLY,
                                       "baza je samo za branje (datoteke ali njene mape ni mogoče spreminjati)"},
                      EngineReasonCase{"Full", SQLITE_FULL, "na disku ni več prostora"},
                      EngineReasonCase{"InputOutput", SQLITE_IOERR,
                                       "branje ali pisanje datoteke se je ustavilo zaradi napake diska ali omrežja"},
                      EngineReasonCase{"InputOutputOnReading", SQLITE_IOERR_READ,
                                       "branje ali pisanje datoteke se je ustavilo zaradi napake diska ali omrežja"},
                      EngineReasonCase{"CannotOpen", SQLITE_CANTOPEN,
                                       "datoteke ni mogoče odpreti; preverite dovoljenja za datoteko in njeno mapo"},
                      EngineReasonCase{"Permission", SQLITE_PERM, "ni dovoljenja za dostop do datoteke"},
                      EngineReasonCase{"Corrupt", SQLITE_CORRUPT, "datoteka je poškodovana"},
                      EngineReasonCase{"NotADatabase", SQLITE_NOTADB, "vsebina datoteke ni baza podatkov"},
                      EngineReasonCase{"OutOfMemory", SQLITE_NOMEM, "računalniku je zmanjkalo pomnilnika"},
                      // A rule of the schema names what it guards in the engine's words.
                      EngineReasonCase{"Constraint", SQLITE_CONSTRAINT, "constraint failed"}),
    CaseName());

} // namespace
