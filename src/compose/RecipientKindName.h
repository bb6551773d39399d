#pragma once

#include "compose/RecipientKind.h"

#include <QString>

// "učenec", "oče" or "mati".
QString RecipientKindName(RecipientKind kind);
