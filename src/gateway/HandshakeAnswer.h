#pragma once

#include "gateway/LoginPurpose.h"

#include <QString>

// The login answer: HMAC-SHA256 keyed with the UTF-8 bytes of key over
// "TAG:ACCOUNT:CHALLENGE" (TAG "send" or "query", canonical decimals), its first
// four bytes big-endian with the top bit cleared.
qint32 HandshakeAnswer(LoginPurpose purpose, qint64 accountIdentifier, qint64 challenge, const QString& key);
