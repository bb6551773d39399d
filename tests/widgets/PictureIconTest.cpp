#include "widgets/Pictures.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A picture's icon, painted when first asked, gives what the painted picture is:
// its own size's pixmap, the double one on a screen of double resolution, a size
// that fits a smaller place and never one larger than its own, and the greyed look
// for a disabled button.
struct IconRequest {
    int asked;
    qreal ratio;
    QIcon::Mode mode;
    int pixmapSide; // in device pixels
    bool asPainted; // the picture of the icon's own size, pixel for pixel
};

const IconRequest kRequests[] = {
    {24, 1.0, QIcon::Normal, 24, true},  {24, 2.0, QIcon::Normal, 48, false}, {16, 1.0, QIcon::Normal, 16, false},
    {48, 1.0, QIcon::Normal, 24, true},  {24, 1.0, QIcon::Disabled, 24, false},
};

TEST(PictureIconTest, GivesThePaintedPictureForEachPlaceResolutionAndLook)
{
    const QIcon icon = PictureIcon(Picture::SendBlue, 24);
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{QSize(24, 24), QSize(48, 48)}));
    const QImage painted = PaintPicture(Picture::SendBlue, 24).toImage();
    for (const IconRequest& request : kRequests) {
        SCOPED_TRACE(testing::Message() << request.asked << " at " << request.ratio << ", mode " << request.mode);
        const QSize asked(request.asked, request.asked);
        const QPixmap pixmap = icon.pixmap(asked, request.ratio, request.mode);
        EXPECT_EQ(pixmap.size(), QSize(request.pixmapSide, request.pixmapSide));
        if (request.ratio == 1.0) {
            EXPECT_EQ(icon.actualSize(asked, request.mode), pixmap.size());
        }
        const QImage given = pixmap.toImage().convertToFormat(painted.format());
        if (request.asPainted) {
            EXPECT_EQ(given, painted);
        }
        if (request.mode == QIcon::Disabled) {
            EXPECT_NE(given, painted);
        }
    }
}

TEST(PictureIconTest, PaintsThePictureIntoItsPlace)
{
    const QIcon icon = PictureIcon(Picture::Back, 16);
    QImage canvas(QSize(16, 16), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    icon.paint(&painter, QRect(0, 0, 16, 16));
    painter.end();
    EXPECT_EQ(canvas, PaintPicture(Picture::Back, 16).toImage().convertToFormat(canvas.format()));
}

} // namespace
