#pragma once

#include <QFontMetrics>

class QCheckBox;
class QString;

// Gives check boxes of one width, font and style their captions: whole when they
// fit, otherwise cut with "…" at the end, the whole caption then shown as the
// box's tooltip. Screen readers always get the whole caption. Measured once on a
// sample box, since a class may have many boxes.
class ElidedCaption {
public:
    explicit ElidedCaption(QCheckBox& sample);

    void SetCaption(QCheckBox* box, const QString& caption) const;

private:
    QFontMetrics m_metrics;
    int m_room; // for the caption beside the tick box
};
