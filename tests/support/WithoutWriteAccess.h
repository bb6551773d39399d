#pragma once

#include "FileWorld.h"

#include <QFileDevice>
#include <QString>

// Takes the write permission from a file or folder for as long as it lives, and
// gives it back after. It holds also for root: the calling thread sets aside its
// power to override permissions (CAP_DAC_OVERRIDE), so the engine meets the refusal
// a staff member's account would.
class WithoutWriteAccess : public FileWorld {
public:
    explicit WithoutWriteAccess(const QString& path);
    ~WithoutWriteAccess() override;
    WithoutWriteAccess(const WithoutWriteAccess&) = delete;
    WithoutWriteAccess& operator=(const WithoutWriteAccess&) = delete;

    // Gives the permission back before the end of the scope.
    void Restore();
    void Release() override { Restore(); }

private:
    QString m_path;
    QFileDevice::Permissions m_permissions;
    bool m_overrideSetAside = false;
    bool m_restored = false;
};
