#pragma once

#include <QIcon>
#include <QIconEngine>
#include <functional>
#include <memory>
#include <optional>

// An icon that is made only when it is first painted, measured or asked for a
// pixmap: a window made at start whose pictures are not yet in view paints none
// of them. What it shows is the made icon's, pixmap for pixmap.
class LazyIconEngine : public QIconEngine {
public:
    explicit LazyIconEngine(std::function<QIcon()> make);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("LazyIconEngine"); }
    QIconEngine* clone() const override;

private:
    // Shared by the clones, so the icon is made once for all of them.
    struct Made {
        std::function<QIcon()> make;
        std::optional<QIcon> icon;
    };

    explicit LazyIconEngine(std::shared_ptr<Made> made) : m_made(std::move(made)) {}
    const QIcon& Icon();

    std::shared_ptr<Made> m_made;
};
