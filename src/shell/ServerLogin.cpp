/*
 * Opens a server database in a loop of attempt, question and new attempt. Each attempt builds a
 * TPodatki on a worker thread, and its state decides whether to return or to show the password
 * box. A typed password goes into ServerPasswords under the location, which itself stays the same
 * from one round to the next.
 */
#include "shell/ServerLogin.h"

#include "data/DataModuleUnit.h"
#include "data/ServerLocation.h"
#include "data/ServerPasswords.h"
#include "shell/PasswordBox.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QThread>
#include <QWidget>

namespace {

// libpq waits up to its connect time-out for a server that does not answer: the
// attempt runs on a thread of its own while the windows go on painting, the
// asking window closed to clicks meanwhile.
std::unique_ptr<TPodatki> Attempt(const QString& location, QWidget* parent)
{
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    if (parent) parent->setEnabled(false);
    std::unique_ptr<TPodatki> podatki;
    QEventLoop waiting;
    QThread* attempt = QThread::create([&podatki, &location] { podatki = std::make_unique<TPodatki>(location); });
    // The signal is emitted on the worker thread and queued to this one, so a connection that ends
    // before exec() starts still stops the loop.
    QObject::connect(attempt, &QThread::finished, &waiting, &QEventLoop::quit);
    attempt->start();
    waiting.exec();
    // The lambda writes to the local podatki by reference, so the thread must have ended before
    // the result is returned or the thread object deleted.
    attempt->wait();
    delete attempt;
    if (parent) parent->setEnabled(true);
    QApplication::restoreOverrideCursor();
    return podatki;
}

// The reason shown above the password field: empty in the first round unless a password was
// already refused, and a reminder when the server still wants one after the box was answered.
QString Refusal(PasswordNeed need, bool asked)
{
    if (need == PasswordNeed::Refused)
        return QStringLiteral("Strežnik gesla ni sprejel: napačno geslo ali uporabnik. Vpišite ga znova.");
    return asked ? QStringLiteral("Geslo ni vpisano. Vpišite ga.") : QString();
}

} // namespace

ServerLogin::Result ServerLogin::Connect(const QString& location, QWidget* parent)
{
    bool asked = false;
    for (;;) {
        std::unique_ptr<TPodatki> podatki = Attempt(location, parent);
        const PasswordNeed need = podatki->PasswordWanted();
        if (podatki->IsOpen()) return {Outcome::Open, std::move(podatki)};
        // The failure has nothing to do with a password, so asking for one would not help.
        if (need == PasswordNeed::None) return {Outcome::Failed, std::move(podatki)};
        PasswordBox box(ShownServerLocation(location), UserIn(location), Refusal(need, asked), parent);
        const std::optional<QString> password = box.Ask();
        if (!password) {
            // Drops whatever is stored for this location, so that a refused password does not
            // outlive the cancelled login.
            ServerPasswords::Forget(location);
            return {Outcome::Cancelled, std::move(podatki)};
        }
        ServerPasswords::Remember(location, *password);
        asked = true;
    }
}
