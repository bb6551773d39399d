#pragma once

#include "compose/RecipientChoice.h"
#include "gateway/GatewayNotifier.h"

#include <QString>

// What both sending benchmarks send: every kind ticked, one personalised text.
inline constexpr RecipientChoice kEveryone{.defaultMode = false, .student = true, .father = true, .mother = true};
inline const QString kSendingBenchText = QStringLiteral("Spoštovani -prejemnik-, -ucenec- -danes- ni bil pri pouku. "
                                                        "Prosimo, sporočite razlog razredniku -ucitelj-.");

// A benchmark shows no boxes: it counts the warnings instead.
class CountingNotifier : public GatewayNotifier {
public:
    void ShowWarning(const QString&, const QString&) override { ++warnings; }
    int warnings = 0;
};
