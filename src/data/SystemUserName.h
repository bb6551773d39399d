#pragma once

#include <QString>

// The login name of the computer's user running the program; "neznan" where the
// system knows none (a container without a password entry, say).
QString SystemUserName();
