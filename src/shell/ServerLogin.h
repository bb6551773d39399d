#pragma once

#include <QString>
#include <memory>

class QWidget;
class TPodatki;

// Connects to a server database, asking for its password when the server wants
// one that libpq's own ways did not give: again, with the reason, after a refused
// one, until it is taken or the user cancels. The password is kept in this
// process's memory only (ServerPasswords), for the connections made later.
class ServerLogin {
public:
    enum class Outcome { Open, Failed, Cancelled };

    struct Result {
        Outcome outcome;
        // The last attempt's data module: open, or closed with its OpenError().
        std::unique_ptr<TPodatki> podatki;
    };

    static Result Connect(const QString& location, QWidget* parent);
};
