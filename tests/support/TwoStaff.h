#pragma once

#include "TempDatabase.h"

#include <memory>

// Two staff members on one database, each on their own connection under their own
// user name: "ana" on the fixture database's connection, "bojan" on a second one.
class TwoStaff {
public:
    explicit TwoStaff(Backend backend, TempDatabase::Content content = TempDatabase::Content::DemoSchool);

    TempDatabase& Database() { return m_database; }
    TPodatki& Ana() { return m_database.Podatki(); }
    TPodatki& Bojan() { return *m_bojan; }

private:
    TempDatabase m_database;
    std::unique_ptr<TPodatki> m_bojan;
};
