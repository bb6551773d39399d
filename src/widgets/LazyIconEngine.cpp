#include "widgets/LazyIconEngine.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPaintDevice>

LazyIconEngine::LazyIconEngine(std::function<QIcon()> make)
    : m_made(std::make_shared<Made>(Made{std::move(make), std::nullopt}))
{
}

const QIcon& LazyIconEngine::Icon()
{
    if (!m_made->icon) m_made->icon = m_made->make();
    return *m_made->icon;
}

// The made icon's pixmap for exactly this size: the ratio of 1 makes the icon
// ask its own engine for the size as given, as the caller's icon asked this one.
QPixmap LazyIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return Icon().pixmap(size, 1.0, mode, state);
}

// The size in device pixels for a screen of that resolution: the made icon is
// asked for the same place, and chooses as it would have for the caller.
QPixmap LazyIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale)
{
    if (!(scale > 1.0)) return pixmap(size, mode, state);
    return Icon().pixmap(size / scale, scale, mode, state);
}

// A picture's pixmap is scaled to the size it fits in, as its measure is.
QSize LazyIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return pixmap(size, mode, state).size();
}

// Painted as an icon of pixmaps paints: the pixmap for the device's resolution.
void LazyIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    const QPaintDevice* device = painter->device();
    const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
    painter->drawPixmap(rect, scaledPixmap(rect.size() * ratio, mode, state, ratio));
}

QList<QSize> LazyIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return Icon().availableSizes(mode, state);
}

QIconEngine* LazyIconEngine::clone() const
{
    return new LazyIconEngine(m_made);
}
