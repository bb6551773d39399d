#include "data/SystemUserName.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace {

QString LookUpSystemUserName()
{
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    const QString fromEnvironment = qEnvironmentVariable("USER");
    return fromEnvironment.isEmpty() ? QStringLiteral("neznan") : fromEnvironment;
}

} // namespace

QString SystemUserName()
{
    // The process's user does not change; every list statement asks for it.
    static const QString userName = LookUpSystemUserName();
    return userName;
}
