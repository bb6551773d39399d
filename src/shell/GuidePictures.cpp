/*
 * Paints six pictures once, keeps them in hidden labels and hands out the blue or the green one
 * for the look asked for. The send pictures are stored as strips of two cells, which SendGlyph
 * cuts apart again into an icon with a normal and a disabled picture. The labels are children of
 * client, so this object must not be used once client is gone.
 */
#include "shell/GuidePictures.h"

#include "widgets/Pictures.h"

#include <QLabel>
#include <QPainter>

namespace {

constexpr int kGlyphCell = 24;

// The enabled look, and beside it the greyed one a disabled button shows.
QPixmap TwoCells(Picture picture)
{
    const QPixmap enabled = PaintPicture(picture, kGlyphCell);
    QPixmap cells(2 * kGlyphCell, kGlyphCell);
    // A new pixmap starts with undefined content, so it is cleared before anything is drawn on it.
    cells.fill(Qt::transparent);
    QPainter painter(&cells);
    painter.drawPixmap(0, 0, enabled);
    painter.drawPixmap(kGlyphCell, 0, QIcon(enabled).pixmap(kGlyphCell, QIcon::Disabled));
    return cells;
}

QIcon IconOfCells(const QPixmap& cells)
{
    QIcon icon;
    icon.addPixmap(cells.copy(0, 0, kGlyphCell, kGlyphCell), QIcon::Normal);
    // The disabled cell starts at x = 24, where TwoCells drew it in its strip of 48 by 24.
    icon.addPixmap(cells.copy(kGlyphCell, 0, kGlyphCell, kGlyphCell), QIcon::Disabled);
    return icon;
}

} // namespace

GuidePictures::GuidePictures(QWidget* client)
    : BlueHelp(MakeHolder("BlueHelp", PaintPicture(Picture::HelpBlue, 16), client)),
      GreenHelp(MakeHolder("GreenHelp", PaintPicture(Picture::HelpGreen, 16), client)),
      BlueLeft(MakeHolder("BlueLeft", PaintPicture(Picture::LeftBlue, 16), client)),
      GreenLeft(MakeHolder("GreenLeft", PaintPicture(Picture::LeftGreen, 16), client)),
      BlueRight(MakeHolder("BlueRight", TwoCells(Picture::SendBlue), client)),
      GreenRight(MakeHolder("GreenRight", TwoCells(Picture::SendGreen), client))
{
}

QLabel* GuidePictures::MakeHolder(const char* name, const QPixmap& picture, QWidget* client)
{
    auto* holder = new QLabel(client);
    holder->setObjectName(QString::fromLatin1(name));
    holder->setPixmap(picture);
    holder->resize(picture.size());
    // An explicitly hidden child stays hidden when its parent is shown.
    holder->hide();
    return holder;
}

QPixmap GuidePictures::HelpMark(GuideLook look) const
{
    return (look == GuideLook::Highlighted ? GreenHelp : BlueHelp)->pixmap();
}

QIcon GuidePictures::AddGlyph(GuideLook look) const
{
    return QIcon((look == GuideLook::Highlighted ? GreenLeft : BlueLeft)->pixmap());
}

QIcon GuidePictures::SendGlyph(GuideLook look) const
{
    return IconOfCells((look == GuideLook::Highlighted ? GreenRight : BlueRight)->pixmap());
}
