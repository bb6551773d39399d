#pragma once

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the password of a server database that libpq's own ways (~/.pgpass, a
// service file, PGPASSWORD) did not give. What is typed is hidden and goes only
// to the caller; the box keeps nothing.
class PasswordBox : public QDialog {
    Q_OBJECT
public:
    // shownLocation: »DB« na strežniku »HOST«; refusal: why the box asks again,
    // empty the first time.
    PasswordBox(const QString& shownLocation, const QString& user, const QString& refusal, QWidget* parent = nullptr);
    ~PasswordBox() override;

    // Shows the box modally; the password typed, none when the user cancelled.
    std::optional<QString> Ask();

private slots:
    void UseClick();

private:
    QLabel* m_question;
    QLabel* m_refusal;
    QLineEdit* m_password;
    QPushButton* m_useButton;
    QPushButton* m_cancelButton;
    std::optional<QString> m_typed;
};
