#pragma once

#include <QStringList>

class TPodatki;
class DatabaseBackend;

// Writes that must hold together: all of them or none. Rolled back unless Commit()
// is reached, so an error part-way changes nothing. Begun inside another
// transaction it joins it: an operation that keeps its writes together does so
// also when a larger one (an import) calls it.
class Transaction {
public:
    explicit Transaction(TPodatki& podatki);
    // Writes that may wait and travel together, for a caller that gives up the whole
    // at any failure (see DatabaseBackend::BeginQueued).
    enum class Writes { EachAtOnce, Queued };
    Transaction(TPodatki& podatki, Writes writes);
    // One that also holds those tables for itself until it ends (see DatabaseBackend::HoldTables).
    Transaction(TPodatki& podatki, const QStringList& heldTables);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();

private:
    DatabaseBackend& m_backend;
    bool m_open = false;
};
