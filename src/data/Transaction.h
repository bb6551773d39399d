#pragma once

class TPodatki;

// Writes that must hold together: all of them or none. Rolled back unless Commit()
// is reached, so an error part-way changes nothing.
class Transaction {
public:
    explicit Transaction(const TPodatki& podatki);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();

private:
    const TPodatki& m_podatki;
    bool m_open = false;
};
