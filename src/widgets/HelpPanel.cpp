#include "widgets/HelpPanel.h"

#include "widgets/MakeControl.h"
#include "widgets/Pictures.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <map>

namespace {

constexpr int kPanelWidth = 300;
constexpr int kTitleLeft = 16;
constexpr int kTitleTop = 1;
constexpr int kTextTop = 32;
constexpr int kTextBottomGap = 10;
constexpr int kLineTop = 26;
constexpr int kImageSize = 24;
constexpr int kMarkSize = 16;
constexpr QSize kHelpLabelSize(15, kHelpLabelHeight);
const QColor kPanelColour(187, 201, 232);
const QString kFontFamily = QStringLiteral("Trebuchet MS");

// The font in the panel's family, or the nearest sans where the system lacks it.
QFont PanelFont()
{
    QFont font(kFontFamily);
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Normal);
    return font;
}

// The title is as tall as its line: the largest size whose line fits cellHeight.
// Found once: each size tried loads the font at it, and every window has a panel.
QFont FontWithCellHeight(int cellHeight)
{
    static std::map<int, int> sizeForCell;
    QFont font = PanelFont();
    if (const auto found = sizeForCell.find(cellHeight); found != sizeForCell.end()) {
        font.setPixelSize(found->second);
        return font;
    }
    for (int size = cellHeight; size > 1; --size) {
        font.setPixelSize(size);
        sizeForCell[cellHeight] = size;
        if (QFontMetrics(font).height() <= cellHeight) break;
    }
    return font;
}

QFont FontWithCharacterHeight(int characterHeight)
{
    QFont font = PanelFont();
    font.setPixelSize(characterHeight);
    return font;
}

// FitText stops here even if the text still does not fit.
constexpr int kSmallestPixelSize = 7;

// Where the system lacks the panel's family, a wider one stands in: the label
// takes the largest pixel size, up to its own, at which its text fits its place.
void FitText(QLabel* label, const QFont& ownFont, bool wraps)
{
    // ownFont must have its size set in pixels: for a font sized in points pixelSize is -1 and the
    // loop would be skipped. A 13-pixel font is tried from 13 down to 8, then 7 is taken without
    // measuring.
    QFont font = ownFont;
    for (int size = ownFont.pixelSize(); size > kSmallestPixelSize; --size) {
        font.setPixelSize(size);
        label->setFont(font);
        const bool fits = wraps ? label->heightForWidth(label->width()) <= label->height()
                                : label->sizeHint().width() <= label->width();
        if (fits) return;
    }
    font.setPixelSize(kSmallestPixelSize);
    label->setFont(font);
}

void Paint(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    // The change is made in a copy of the palette, so the widget's other colours stay.
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

} // namespace

HelpPanel* HelpPanel::Attach(QWidget* window, const WindowHelp& help)
{
    // The window is the panel's parent and deletes it; the caller need not.
    return new HelpPanel(window, help);
}

HelpPanel::HelpPanel(QWidget* window, const WindowHelp& help) : QFrame(window), m_window(window), m_help(help)
{
    setObjectName(QStringLiteral("HelpPanel"));
    setAutoFillBackground(true);
    Paint(this, QPalette::Window, kPanelColour);
    BuildContent();
    for (const HelpEntry& entry : m_help.entries) AddMarker(entry);
    // A child that is not hidden explicitly would appear together with its window.
    hide();
}

void HelpPanel::BuildContent()
{
    // In the colour of a window's background: white on the blue panel.
    const QColor textColour = QApplication::palette().color(QPalette::Base);
    HelpTitle = Make<QLabel>("HelpTitle", {}, this);
    HelpTitle->setTextFormat(Qt::PlainText);
    Paint(HelpTitle, QPalette::WindowText, textColour);

    HelpText = Make<QLabel>("HelpText", {}, this);
    HelpText->setTextFormat(Qt::PlainText);
    HelpText->setWordWrap(true);
    HelpText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Paint(HelpText, QPalette::WindowText, textColour);

    // Its fonts and picture come with its first showing: most windows made at
    // start are never asked for help.
    HelpImage = Make<QLabel>("HelpImage", {}, this);

    HelpLine = Make<QFrame>("HelpLine", {}, this);
    HelpLine->setAutoFillBackground(true);
}

void HelpPanel::AddMarker(const HelpEntry& entry)
{
    auto* groupBox = m_window->findChild<QWidget*>(QString::fromLatin1(entry.groupBox));
    // An entry whose group box is not found gets no marker, and the others go on.
    if (!groupBox) return;
    auto* mark = Make<QLabel>(entry.helpMark, {0, 0, kMarkSize, kMarkSize}, groupBox);
    mark->setPixmap(PaintPicture(Picture::HelpBlue, kMarkSize));
    m_marks[mark->objectName()] = mark;
    QLabel* label = nullptr;
    if (entry.helpLabel) {
        label = Make<QLabel>(entry.helpLabel, {QPoint(), kHelpLabelSize}, groupBox);
        // The label is not a key of m_markers, which is how eventFilter tells it from a group box.
        label->installEventFilter(this);
    }
    // Must be stored before PlaceMarker, whose lookup throws for an unknown group box.
    m_markers[groupBox] = {mark, label};
    groupBox->installEventFilter(this);
    PlaceMarker(groupBox);
}

void HelpPanel::PlaceMarker(QWidget* groupBox)
{
    const Marker& marker = m_markers.at(groupBox);
    const int right = groupBox->width();
    // In a group box 200 wide the mark goes to 184 and the 15-pixel label to 185, so both end at
    // the right edge.
    marker.mark->move(right - kMarkSize, 0);
    // Inside the mark's right edge, so that a panel placed inside right never
    // covers it and takes the pointer away from it.
    if (marker.label) marker.label->move(right - kHelpLabelSize.width(), 0);
}

bool HelpPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sits on two kinds of widget: group boxes, which only need their markers moved on
    // a resize, and labels, which open and close the panel.
    if (m_markers.count(watched)) {
        if (event->type() == QEvent::Resize) PlaceMarker(static_cast<QWidget*>(watched));
    } else if (event->type() == QEvent::Enter) {
        ShowHelpPanel(static_cast<QWidget*>(watched));
    } else if (event->type() == QEvent::Leave) {
        HideHelpPanel();
    }
    return QFrame::eventFilter(watched, event);
}

void HelpPanel::LayOut()
{
    resize(kPanelWidth, m_help.panelHeight);
    HelpText->setGeometry(kTitleLeft, kTextTop, width() - 2 * kTitleLeft, height() - kTextTop - kTextBottomGap);
    HelpLine->setGeometry(kTitleLeft, kLineTop, width() - 2 * kTitleLeft, 2);
    Paint(HelpLine, QPalette::Window, Qt::white);
    HelpImage->setGeometry(width() - kTitleLeft - kImageSize, 1, kImageSize, kImageSize);
    if (HelpImage->pixmap().isNull()) HelpImage->setPixmap(PaintPicture(Picture::HelpBlue, kImageSize));
    HelpTitle->setGeometry(kTitleLeft, kTitleTop, HelpImage->x() - kTitleLeft, kLineTop - kTitleTop);
}

void HelpPanel::ShowHelpPanel(const QWidget* helpLabel)
{
    LayOut();
    const HelpEntry* entry = EntryOf(helpLabel);
    if (!entry) {
        hide();
        return;
    }
    HelpTitle->setText(QString::fromUtf8(entry->title));
    HelpText->setText(QString::fromUtf8(entry->text));
    FitText(HelpTitle, FontWithCellHeight(24), false);
    FitText(HelpText, FontWithCharacterHeight(13), true);
    const QRect labelPlace(helpLabel->mapTo(m_window, QPoint(0, 0)), helpLabel->size());
    move(HelpPanelPosition(entry->placement, GroupBoxPlace(helpLabel->parentWidget()), size(), m_help.margin,
                           m_window->size(), labelPlace));
    raise();
    show();
}

void HelpPanel::HideHelpPanel()
{
    hide();
}

void HelpPanel::SetMarkPicture(const QString& markName, const QPixmap& picture)
{
    const auto mark = m_marks.find(markName);
    // An unknown name, or that of an entry without a group box, changes nothing.
    if (mark != m_marks.end()) mark->second->setPixmap(picture);
}

const HelpEntry* HelpPanel::EntryOf(const QWidget* helpLabel) const
{
    const QWidget* groupBox = helpLabel ? helpLabel->parentWidget() : nullptr;
    if (!groupBox) return nullptr;
    // Matched by the group box's name, not the label's; an entry without a label has only a mark
    // and is passed over. The pointer leads into m_help, so it holds only while the entries stay
    // unchanged.
    for (const HelpEntry& entry : m_help.entries)
        if (entry.helpLabel && groupBox->objectName() == QLatin1String(entry.groupBox)) return &entry;
    return nullptr;
}

// Where the group box lies in the window, also when it stands in a panel of its own.
QRect HelpPanel::GroupBoxPlace(const QWidget* groupBox) const
{
    // mapTo needs m_window to be an ancestor of the group box, which holds because AddMarker finds
    // the boxes among its children.
    return {groupBox->mapTo(m_window, QPoint(0, 0)), groupBox->size()};
}
