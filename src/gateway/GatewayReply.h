#pragma once

#include <QString>

// A gateway's refusal: a reply line that begins with "ERROR", in any letter case,
// after the blanks and control characters at its ends. The sending run, the state
// refresh and "Pošlji znova" all read a refusal by this one rule.
bool IsRefusalLine(const QString& line);

// A refusal as the staff are shown it: in quotes, cut to a length a box can show.
QString QuotedReply(const QString& line);
