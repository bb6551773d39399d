#pragma once

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks where the school's database on a server is: host, port, database and
// user. It connects before it closes (asking for a password when the server wants
// one); a failure is said while what was typed stays for mending.
class ServerConnectionBox : public QDialog {
    Q_OBJECT
public:
    explicit ServerConnectionBox(QWidget* parent = nullptr);

    // Shows the box modally; the libpq URI connected to, none when the user gave up.
    std::optional<QString> Ask();

private slots:
    void ConnectClick();

private:
    void BuildFields();
    void BuildButtons();

    QLabel* m_intro;
    QLineEdit* m_host;
    QLineEdit* m_port;
    QLineEdit* m_database;
    QLineEdit* m_user;
    QLabel* m_passwordNote;
    QLabel* m_connecting;
    QPushButton* m_connectButton;
    QPushButton* m_cancelButton;
    std::optional<QString> m_chosen;
};
