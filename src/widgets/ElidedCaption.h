#pragma once

class QCheckBox;
class QString;

// Gives a check box of fixed width its caption: whole when it fits, otherwise cut
// with "…" at the end, the whole caption then shown as the box's tooltip. Screen
// readers always get the whole caption.
void SetElidedCaption(QCheckBox* box, const QString& caption);
