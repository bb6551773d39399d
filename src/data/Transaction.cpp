#include "data/Transaction.h"

#include "data/DataModuleUnit.h"
#include "data/DatabaseBackend.h"

#include <QStringList>

Transaction::Transaction(TPodatki& podatki) : Transaction(podatki, Writes::EachAtOnce) {}

Transaction::Transaction(TPodatki& podatki, Writes writes) : m_backend(podatki.Backend())
{
    // Inside another transaction this one is part of it: the outer one commits
    // or rolls back the whole.
    if (m_backend.InTransaction()) return;
    if (writes == Writes::Queued)
        m_backend.BeginQueued();
    else
        m_backend.Begin();
    m_open = true;
}

Transaction::Transaction(TPodatki& podatki, const QStringList& heldTables) : Transaction(podatki)
{
    m_backend.HoldTables(heldTables);
}

Transaction::~Transaction()
{
    if (m_open) m_backend.Rollback();
}

void Transaction::Commit()
{
    if (!m_open) return;
    m_backend.Commit();
    m_open = false;
}
