#pragma once

#include <QString>

// Held while the application object connects to the display: if Qt cannot connect,
// its fatal message is replaced by the text given and the program ends with status 1
// instead of an abort. Qt's other messages meanwhile are held back and passed on
// only when the connection is made, so a failed start prints nothing in English.
class DisplayConnectionGuard {
public:
    explicit DisplayConnectionGuard(const QString& failureText);
    ~DisplayConnectionGuard();
    DisplayConnectionGuard(const DisplayConnectionGuard&) = delete;
    DisplayConnectionGuard& operator=(const DisplayConnectionGuard&) = delete;
};
