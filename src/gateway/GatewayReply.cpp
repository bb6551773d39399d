#include "gateway/GatewayReply.h"

#include "text/Trim.h"

namespace {

// A gateway's line is shown to the staff; a longer one tells them nothing more.
constexpr qsizetype kShownReplyLength = 120;

} // namespace

bool IsRefusalLine(const QString& line)
{
    return TrimControl(line).startsWith(QStringLiteral("ERROR"), Qt::CaseInsensitive);
}

QString QuotedReply(const QString& line)
{
    const QString trimmed = TrimControl(line);
    if (trimmed.size() <= kShownReplyLength) return QStringLiteral("»%1«").arg(trimmed);
    return QStringLiteral("»%1 …«").arg(trimmed.left(kShownReplyLength));
}
