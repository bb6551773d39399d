#pragma once

#include "StoredMessage.h"

#include <QByteArray>
#include <QList>

// The reply to "report": one HTML page in Slovenian. Letters beyond ASCII are
// written as character references, so the page reads the same in any encoding.
class MonthlyReportPage {
public:
    // The month's messages of the account, counted by state and by day.
    static QByteArray Build(qint32 account, int year, int month, const QList<StoredMessage>& messages);
    // A page that says why there is no report.
    static QByteArray Refusal(const QString& reason);

private:
    static QByteArray Page(const QString& title, const QString& body);
};
