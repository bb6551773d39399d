#include "widgets/ElidedCaption.h"

#include <QCheckBox>
#include <QFontMetrics>

void SetElidedCaption(QCheckBox* box, const QString& caption)
{
    box->setText(caption);
    box->setToolTip(caption);
    box->setAccessibleName(caption);
    const QFontMetrics metrics = box->fontMetrics();
    // What the box takes beside its caption: the tick box, the spacing, the focus frame.
    const int besideCaption = box->sizeHint().width() - metrics.horizontalAdvance(caption);
    for (int room = box->width() - besideCaption; box->sizeHint().width() > box->width() && room > 0; --room)
        box->setText(metrics.elidedText(caption, Qt::ElideRight, room));
}
