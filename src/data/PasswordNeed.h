#pragma once

// Why a server connection failed for want of a password: none was given when the
// server asked for one, or the one given was refused.
enum class PasswordNeed { None, Missing, Refused };
