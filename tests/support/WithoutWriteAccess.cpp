/*
 * Clears the write bits of a path and drops the calling thread's CAP_DAC_OVERRIDE, then puts both
 * back once, on Restore or at destruction. Outside Linux just the permission bits change.
 */
#include "WithoutWriteAccess.h"

#include <QFile>

#ifdef __linux__
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

constexpr QFileDevice::Permissions kWriteBits = QFileDevice::WriteOwner | QFileDevice::WriteUser
                                                | QFileDevice::WriteGroup | QFileDevice::WriteOther;

#ifdef __linux__
// Capabilities are the thread's own; the permitted set keeps the power, so the
// effective one can take it back.
bool SetPermissionOverride(bool effective)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    // Version 3 spreads the capabilities over more than one 32-bit word, and CAP_TO_INDEX picks
    // the right one.
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    auto& word = data[CAP_TO_INDEX(CAP_DAC_OVERRIDE)];
    const bool had = (word.effective & CAP_TO_MASK(CAP_DAC_OVERRIDE)) != 0;
    if (effective) {
        word.effective |= CAP_TO_MASK(CAP_DAC_OVERRIDE);
    } else {
        word.effective &= ~CAP_TO_MASK(CAP_DAC_OVERRIDE);
    }
    // True only if the power was in effect before and the call worked; a thread that never had it
    // is therefore not given it by Restore.
    return syscall(SYS_capset, &header, data) == 0 && had;
}
#else
bool SetPermissionOverride(bool)
{
    return false;
}
#endif

} // namespace

WithoutWriteAccess::WithoutWriteAccess(const QString& path) : m_path(path), m_permissions(QFile::permissions(path))
{
    QFile::setPermissions(m_path, m_permissions & ~kWriteBits);
    m_overrideSetAside = SetPermissionOverride(false);
}

WithoutWriteAccess::~WithoutWriteAccess()
{
    Restore();
}

void WithoutWriteAccess::Restore()
{
    // The destructor after an early Restore does nothing, so permissions changed in between stay
    // as they are.
    if (m_restored) return;
    m_restored = true;
    if (m_overrideSetAside) SetPermissionOverride(true);
    QFile::setPermissions(m_path, m_permissions);
}
