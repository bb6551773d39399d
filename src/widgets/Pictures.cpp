/*
 * Paints the program's pictures in code on one 32 by 32 grid, so that one drawing serves every
 * size. A request goes to Paint, which looks in a cache shared by all callers; on a miss it makes
 * a Canvas, lets PaintInto pick the drawing and stores the finished pixmap. PaintPicture paints at
 * once, while PictureIcon puts the painting off until the icon is first used. Within a drawing
 * later shapes cover earlier ones, so the order of the calls matters.
 */
#include "widgets/Pictures.h"

#include "widgets/LazyIconEngine.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QCoreApplication>
#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

namespace {

const QColor kBlue(0x2a, 0x6f, 0xc9);
const QColor kDarkBlue(0x1b, 0x4a, 0x8a);
const QColor kGreen(0x2e, 0xa0, 0x43);
const QColor kDarkGreen(0x1d, 0x6e, 0x2c);
const QColor kOutline(0x3a, 0x3a, 0x3a);

// Every picture is drawn on a 32 by 32 grid and scaled to the size asked for.
class Canvas {
public:
    explicit Canvas(int size, qreal ratio = 1.0) : m_pixmap(int(size * ratio), int(size * ratio))
    {
        m_pixmap.fill(Qt::transparent);
        // Set before begin, so that the painter works in logical units: at size 16 and ratio 2 the
        // pixmap has 32 device pixels a side, the scale is 0.5, and grid point 32 falls on logical
        // 16, which is device pixel 32.
        m_pixmap.setDevicePixelRatio(ratio);
        m_painter.begin(&m_pixmap);
        m_painter.setRenderHint(QPainter::Antialiasing);
        m_painter.scale(size / 32.0, size / 32.0);
    }
    QPainter& Painter() { return m_painter; }
    QPixmap Finish()
    {
        // The painter must let go of the pixmap before it is handed out; nothing can be drawn on
        // the canvas after this.
        m_painter.end();
        return m_pixmap;
    }

private:
    // Declared before the painter and so destroyed after it: a painter must not outlive the pixmap
    // it paints on.
    QPixmap m_pixmap;
    QPainter m_painter;
};

QPen Pen(const QColor& color, qreal width)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void DrawBadge(QPainter& p, const QColor& fill, const QColor& edge, const QString& mark)
{
    QRadialGradient shine(QPointF(12, 10), 20);
    shine.setColorAt(0, fill.lighter(150));
    shine.setColorAt(1, fill);
    p.setPen(Pen(edge, 1.5));
    p.setBrush(shine);
    p.drawEllipse(QRectF(2, 2, 28, 28));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // In grid units, so the mark grows with the picture: 22 of 32 comes to 11 pixels in a picture
    // of 16.
    font.setPixelSize(22);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(2, 2, 28, 28), Qt::AlignCenter, mark);
}

void DrawSoftSquare(QPainter& p, const QColor& fill, const QColor& edge)
{
    QLinearGradient shade(0, 2, 0, 30);
    shade.setColorAt(0, fill.lighter(140));
    shade.setColorAt(1, fill);
    p.setPen(Pen(edge, 1.5));
    p.setBrush(shade);
    p.drawRoundedRect(QRectF(2, 2, 28, 28), 7, 7);
}

void DrawChevron(QPainter& p, qreal tipX, qreal direction)
{
    // direction -1 points left, +1 right.
    p.setPen(Pen(Qt::white, 4));
    p.setBrush(Qt::NoBrush);
    // The arms start 7 behind the tip: a tip at 12 with direction -1 starts them at 19, a tip at
    // 17 with +1 at 10.
    const qreal backX = tipX - direction * 7;
    p.drawPolyline(QPolygonF({QPointF(backX, 9), QPointF(tipX, 16), QPointF(backX, 23)}));
}

void PaintProgram(QPainter& p)
{
    // A phone with a message bubble.
    p.setPen(Pen(kOutline, 1.2));
    p.setBrush(QColor(0x44, 0x4b, 0x55));
    p.drawRoundedRect(QRectF(4, 7, 14, 23), 3, 3);
    p.setBrush(QColor(0xbf, 0xe3, 0xff));
    p.drawRect(QRectF(6, 10, 10, 14));
    p.setBrush(QColor(0xdd, 0xdd, 0xdd));
    p.drawEllipse(QRectF(9.5, 25.5, 3, 3));
    // The tail starts inside the bubble and overlaps it; simplified joins the two into one shape,
    // so no edge is drawn between them.
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(13, 2, 17, 12), 4, 4);
    bubble.moveTo(17, 13);
    bubble.lineTo(15, 18);
    bubble.lineTo(21, 13.5);
    p.setPen(Pen(kDarkGreen, 1.2));
    p.setBrush(kGreen);
    p.drawPath(bubble.simplified());
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // x is a dot's centre; 6.7 plus the radius of 1.3 puts it at 8, halfway down the bubble.
    for (qreal x : {17.5, 21.5, 25.5}) p.drawEllipse(QRectF(x - 1.3, 6.7, 2.6, 2.6));
}

void PaintGatewaySettings(QPainter& p)
{
    p.setPen(Pen(kOutline, 1.2));
    p.setBrush(QColor(0x9a, 0xa3, 0xae));
    for (qreal top : {4.0, 13.0}) {
        p.drawRoundedRect(QRectF(5, top, 22, 8), 1.5, 1.5);
        // Keeps the outline pen and the grey brush for the second box, since the green dot and the
        // dark bar change them.
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawEllipse(QRectF(21, top + 2.8, 2.6, 2.6));
        p.setBrush(QColor(0x44, 0x4b, 0x55));
        p.drawRect(QRectF(8, top + 3.3, 9, 1.6));
        p.restore();
    }
    p.setPen(Pen(kDarkBlue, 1.8));
    p.drawLine(QPointF(16, 21), QPointF(16, 27));
    p.drawLine(QPointF(5, 27.5), QPointF(27, 27.5));
}

void PaintExit(QPainter& p)
{
    p.setPen(Pen(kOutline, 1.2));
    p.setBrush(QColor(0xe8, 0xe8, 0xe8));
    p.drawRect(QRectF(4, 3, 15, 26));
    p.setBrush(QColor(0x9c, 0x5b, 0x2e));
    p.drawPolygon(QPolygonF({QPointF(4, 3), QPointF(13, 6), QPointF(13, 31), QPointF(4, 29)}));
    p.setBrush(QColor(0xf2, 0xc1, 0x4e));
    p.drawEllipse(QRectF(10, 16, 2, 2));
    p.setPen(Pen(kGreen, 3.5));
    p.drawLine(QPointF(17, 16), QPointF(28, 16));
    p.drawPolyline(QPolygonF({QPointF(23.5, 11), QPointF(28.5, 16), QPointF(23.5, 21)}));
}

void PaintMonthlyStats(QPainter& p)
{
    p.setPen(Pen(kOutline, 1.5));
    p.drawLine(QPointF(3, 3), QPointF(3, 29));
    p.drawLine(QPointF(3, 29), QPointF(30, 29));
    const struct {
        qreal left, top;
        QColor color;
    } bars[] = {{6, 17, kBlue}, {13, 8, kGreen}, {20, 13, QColor(0xe8, 0x8a, 0x1a)}};
    p.setPen(Pen(kOutline, 1));
    for (const auto& bar : bars) {
        p.setBrush(bar.color);
        // Each bar ends at 28, just above the axis at 29: a top of 17 gives a height of 11, a top
        // of 8 gives 20.
        p.drawRect(QRectF(bar.left, bar.top, 6, 28 - bar.top));
    }
}

void PaintSentMessages(QPainter& p)
{
    p.setPen(Pen(kOutline, 1.2));
    p.setBrush(QColor(0xfb, 0xfb, 0xf4));
    p.drawRect(QRectF(2, 6, 24, 17));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(2, 6), QPointF(14, 16), QPointF(26, 6)}));
    p.setPen(Pen(kDarkGreen, 1.2));
    p.setBrush(kGreen);
    p.drawEllipse(QRectF(17, 17, 13, 13));
    p.setPen(Pen(Qt::white, 2.2));
    p.drawPolyline(QPolygonF({QPointF(20, 23.5), QPointF(22.5, 26), QPointF(27, 20.5)}));
}

void PaintClasses(QPainter& p)
{
    p.setPen(Pen(QColor(0x7a, 0x4a, 0x22), 2));
    p.setBrush(QColor(0x2f, 0x5e, 0x3c));
    p.drawRect(QRectF(2, 4, 28, 19));
    p.setPen(Pen(QColor(0x7a, 0x4a, 0x22), 2.2));
    p.drawLine(QPointF(9, 23), QPointF(6, 30));
    p.drawLine(QPointF(23, 23), QPointF(26, 30));
    p.setPen(Pen(Qt::white, 1.6));
    // "1.a" in chalk strokes.
    p.drawLine(QPointF(7, 10), QPointF(9, 8));
    p.drawLine(QPointF(9, 8), QPointF(9, 18));
    p.drawPoint(QPointF(12, 18));
    p.drawEllipse(QRectF(14.5, 13, 5, 5));
    p.drawLine(QPointF(19.5, 13), QPointF(19.5, 18));
    p.setPen(Pen(QColor(0xd8, 0xe8, 0xd8), 1.2));
    p.drawLine(QPointF(22, 11), QPointF(27, 11));
    p.drawLine(QPointF(22, 15), QPointF(26, 15));
}

void PaintStudents(QPainter& p)
{
    p.setPen(Pen(kDarkBlue, 1.2));
    p.setBrush(kBlue);
    QPainterPath body;
    body.moveTo(5, 30);
    body.cubicTo(5, 19, 27, 19, 27, 30);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(QColor(0xf6, 0xcf, 0xa8));
    p.setPen(Pen(QColor(0xa0, 0x70, 0x50), 1.2));
    p.drawEllipse(QRectF(10, 3, 12, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x6b, 0x42, 0x1e));
    // The hair, over the head drawn before. Angles count in sixteenths of a degree,
    // counter-clockwise from three o'clock, so 180 * 16 is the upper half of the ellipse.
    p.drawChord(QRectF(10, 3, 12, 11), 0, 180 * 16);
}

void PaintTemplates(QPainter& p)
{
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(2, 3, 28, 19), 5, 5);
    bubble.moveTo(8, 21);
    bubble.lineTo(6, 29);
    bubble.lineTo(15, 21.5);
    p.setPen(Pen(QColor(0x9a, 0x7a, 0x10), 1.3));
    p.setBrush(QColor(0xff, 0xe0, 0x6a));
    p.drawPath(bubble.simplified());
    p.setPen(Pen(kOutline, 1.6));
    p.drawLine(QPointF(7, 9), QPointF(25, 9));
    p.drawLine(QPointF(7, 13), QPointF(25, 13));
    p.drawLine(QPointF(7, 17), QPointF(18, 17));
}

void PaintSchool(QPainter& p)
{
    p.setPen(Pen(kOutline, 1.2));
    p.setBrush(QColor(0xf1, 0xe2, 0xc0));
    p.drawRect(QRectF(4, 14, 24, 16));
    p.setBrush(QColor(0xc0, 0x39, 0x2b));
    p.drawPolygon(QPolygonF({QPointF(2, 15), QPointF(16, 6), QPointF(30, 15)}));
    p.setBrush(QColor(0x9c, 0x5b, 0x2e));
    p.drawRect(QRectF(13.5, 21, 5, 9));
    p.setBrush(QColor(0xbf, 0xe3, 0xff));
    p.drawRect(QRectF(6.5, 18, 4.5, 4.5));
    p.drawRect(QRectF(21, 18, 4.5, 4.5));
    p.drawLine(QPointF(16, 6), QPointF(16, 1));
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawPolygon(QPolygonF({QPointF(16.5, 1), QPointF(22, 2.5), QPointF(16.5, 4)}));
}

void PaintPromotion(QPainter& p)
{
    p.setPen(Pen(kOutline, 1.2));
    p.setBrush(QColor(0xb8, 0xbe, 0xc6));
    // Three steps, each 8 wide and 6 high, rising to the right from 30 at the bottom to 12.
    p.drawPolygon(QPolygonF({QPointF(2, 30), QPointF(2, 24), QPointF(10, 24), QPointF(10, 18), QPointF(18, 18),
                             QPointF(18, 12), QPointF(26, 12), QPointF(26, 30)}));
    p.setPen(Pen(kGreen, 3.5));
    p.drawLine(QPointF(8, 17), QPointF(22, 3));
    p.drawPolyline(QPolygonF({QPointF(15, 3), QPointF(22.5, 2.5), QPointF(22, 10)}));
}

void PaintBack(QPainter& p)
{
    p.setPen(Pen(kDarkGreen, 1.2));
    p.setBrush(kGreen);
    p.drawPolygon(QPolygonF({QPointF(2, 16), QPointF(14, 4), QPointF(14, 11), QPointF(29, 11), QPointF(29, 21),
                             QPointF(14, 21), QPointF(14, 28)}));
}

void PaintGreenYes(QPainter& p)
{
    p.setPen(Pen(kDarkGreen, 7.5));
    p.drawPolyline(QPolygonF({QPointF(5, 17), QPointF(12.5, 25), QPointF(27, 7)}));
    // The same stroke again, 4.5 wide over 7.5, which leaves a dark edge of 1.5 on either side.
    p.setPen(Pen(QColor(0x3c, 0xc0, 0x55), 4.5));
    p.drawPolyline(QPolygonF({QPointF(5, 17), QPointF(12.5, 25), QPointF(27, 7)}));
}

void PaintRedNo(QPainter& p)
{
    // Both dark strokes are drawn before the light ones; done one stroke at a time, the second
    // one's dark edge would cut across the first where they cross.
    for (const auto& [color, width] :
         {std::pair{QColor(0x9a, 0x1b, 0x12), 7.5}, std::pair{QColor(0xe0, 0x35, 0x25), 4.5}}) {
        p.setPen(Pen(color, width));
        p.drawLine(QPointF(7, 7), QPointF(25, 25));
        p.drawLine(QPointF(25, 7), QPointF(7, 25));
    }
}

// A picture without a case here would leave the canvas transparent, so a new one needs its own
// case.
void PaintInto(QPainter& p, Picture picture)
{
    switch (picture) {
    case Picture::Program: PaintProgram(p); break;
    case Picture::Exit: PaintExit(p); break;
    case Picture::MonthlyStats: PaintMonthlyStats(p); break;
    case Picture::SentMessages: PaintSentMessages(p); break;
    case Picture::Classes: PaintClasses(p); break;
    case Picture::Students: PaintStudents(p); break;
    case Picture::Templates: PaintTemplates(p); break;
    case Picture::School: PaintSchool(p); break;
    case Picture::Promotion: PaintPromotion(p); break;
    case Picture::GatewaySettings: PaintGatewaySettings(p); break;
    case Picture::About: DrawBadge(p, kBlue, kDarkBlue, QStringLiteral("i")); break;
    case Picture::HelpBlue: DrawBadge(p, kBlue, kDarkBlue, QStringLiteral("?")); break;
    case Picture::HelpGreen: DrawBadge(p, kGreen, kDarkGreen, QStringLiteral("?")); break;
    case Picture::LeftBlue:
        DrawSoftSquare(p, kBlue, kDarkBlue);
        DrawChevron(p, 12, -1);
        break;
    case Picture::LeftGreen:
        DrawSoftSquare(p, kGreen, kDarkGreen);
        DrawChevron(p, 12, -1);
        break;
    case Picture::SendBlue:
    case Picture::SendGreen:
        if (picture == Picture::SendBlue) DrawSoftSquare(p, kBlue, kDarkBlue);
        else DrawSoftSquare(p, kGreen, kDarkGreen);
        DrawChevron(p, 17, 1);
        DrawChevron(p, 25, 1);
        break;
    case Picture::Back: PaintBack(p); break;
    case Picture::GreenYes: PaintGreenYes(p); break;
    case Picture::RedNo: PaintRedNo(p); break;
    }
}

// Each picture painted once per size and resolution: the same ones stand in many
// windows made at start. Forgotten when the application ends, before the pixmaps'
// graphics system is.
std::map<std::tuple<Picture, int, qreal>, QPixmap>& PaintedPictures()
{
    static std::map<std::tuple<Picture, int, qreal>, QPixmap> painted;
    // Paint adds an entry soon after it gets the map, so the map is empty here at the first call
    // and the cleanup is registered then. The cleanup itself finds a filled map and clears it.
    if (painted.empty()) qAddPostRoutine([] { PaintedPictures().clear(); });
    return painted;
}

QPixmap Paint(Picture picture, int size, qreal ratio)
{
    auto& painted = PaintedPictures();
    // The size is in logical pixels, so the ratio belongs in the key: 16 at ratio 1 has 16 device
    // pixels a side, 16 at ratio 2 has 32.
    const auto key = std::make_tuple(picture, size, ratio);
    if (const auto found = painted.find(key); found != painted.end()) return found->second;
    Canvas canvas(size, ratio);
    PaintInto(canvas.Painter(), picture);
    return painted.emplace(key, canvas.Finish()).first->second;
}

} // namespace

QPixmap PaintPicture(Picture picture, int size)
{
    return Paint(picture, size, 1.0);
}

QPixmap PaintPicture(Picture picture, QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // The picture fits the shorter side and stands at the top left: in 40 by 24 it is 24 square,
    // and the 16 columns on the right stay transparent.
    painter.drawPixmap(0, 0, Paint(picture, std::min(size.width(), size.height()), 1.0));
    painter.end();
    return pixmap;
}

QIcon PictureIcon(Picture picture, int size)
{
    // Painted when first in view: most pictures at start stand in menus and
    // hidden windows.
    return QIcon(new LazyIconEngine([picture, size] {
        // Runs after PictureIcon has returned, which is why picture and size are captured by
        // value. Two pixmaps let the icon choose by the screen's resolution: a size of 16 gives 16
        // and 32 device pixels.
        QIcon icon;
        icon.addPixmap(Paint(picture, size, 1.0));
        icon.addPixmap(Paint(picture, size, 2.0));
        return icon;
    }));
}
