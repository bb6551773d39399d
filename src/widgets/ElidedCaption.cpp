/*
 * Works out once how wide a caption may be, by taking from the sample's width what a box needs
 * around its text, and then only compares each caption with that room.
 */
#include "widgets/ElidedCaption.h"

#include <QCheckBox>

namespace {

// What a box takes beside its caption: the tick box, the spacing, the focus frame.
int BesideCaption(QCheckBox& sample, const QFontMetrics& metrics)
{
    const QString probe = QStringLiteral("Ag");
    const QString kept = sample.text();
    sample.setText(probe);
    // The size hint includes the text, so the width of a known probe is subtracted to leave the
    // rest.
    const int beside = sample.sizeHint().width() - metrics.horizontalAdvance(probe);
    sample.setText(kept);
    return beside;
}

} // namespace

// m_room is computed from m_metrics, so m_metrics must stay declared before it.
ElidedCaption::ElidedCaption(QCheckBox& sample)
    : m_metrics(sample.fontMetrics()), m_room(sample.width() - BesideCaption(sample, m_metrics))
{
}

void ElidedCaption::SetCaption(QCheckBox* box, const QString& caption) const
{
    box->setToolTip(caption);
    if (m_metrics.horizontalAdvance(caption) <= m_room) {
        box->setText(caption);
        return;
    }
    box->setText(m_metrics.elidedText(caption, Qt::ElideRight, m_room));
    box->setAccessibleName(caption);
}
