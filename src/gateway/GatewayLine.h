#pragma once

#include <QString>

// The longest line, without its CR, that a gateway must take. A gateway answers a
// longer one with an error and closes the connection, so none is ever sent.
constexpr qsizetype kGatewayLineLimit = 64 * 1024;

// Why text cannot go to the gateway as one line (a line break in it, a character
// outside Windows-1250, more bytes than the limit), in words that finish the
// sentence "... ni mogoče poslati, ker ..."; empty when it can.
QString GatewayLineProblem(const QString& text);

// What the message editor says when a text would grow beyond the limit.
QString TextBeyondLineLimitMessage();
