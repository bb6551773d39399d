/*
 * Opens the second connection from m_database's path, so m_database must stay declared before
 * m_bojan.
 */
#include "TwoStaff.h"

TwoStaff::TwoStaff(Backend backend, TempDatabase::Content content)
    : m_database(content, backend), m_bojan(std::make_unique<TPodatki>(m_database.Path()))
{
    m_database.Podatki().SetUserName(QStringLiteral("ana"));
    m_bojan->SetUserName(QStringLiteral("bojan"));
}
