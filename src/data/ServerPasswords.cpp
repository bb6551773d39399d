#include "data/ServerPasswords.h"

#include <QHash>
#include <QMutex>

namespace {

struct Store {
    QMutex mutex;
    QHash<QString, QString> passwords;
};

// Worker threads open their own connections with the same location.
Store& Passwords()
{
    static Store store;
    return store;
}

} // namespace

void ServerPasswords::Remember(const QString& location, const QString& password)
{
    QMutexLocker lock(&Passwords().mutex);
    Passwords().passwords.insert(location, password);
}

QString ServerPasswords::For(const QString& location)
{
    QMutexLocker lock(&Passwords().mutex);
    return Passwords().passwords.value(location);
}

void ServerPasswords::Forget(const QString& location)
{
    QMutexLocker lock(&Passwords().mutex);
    Passwords().passwords.remove(location);
}
