/*
 * Builds the about box at fixed pixel positions from facts collected once, in the constructor, so
 * a later change of database does not show in it. The constructor fills the sunken panel, then the
 * fact lines, and places the button last, as its height depends on the verification note. The
 * program's picture waits for the first show event.
 */
#include "shell/about.h"

#include "startup/AboutFacts.h"
#include "widgets/MakeControl.h"
#include "widgets/Pictures.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

// With the left edge at 16 the fact lines end at 396, inside the window's width of 410.
constexpr int kFactsWidth = 380;

QLabel* MakeLabel(const char* name, const QString& text, QRect place, QWidget* parent)
{
    auto* label = Make<QLabel>(name, place, parent, text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void SetFont(QLabel* label, int pixelSize, bool bold)
{
    // font() gives a copy, so the change takes effect only through setFont().
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
}

// A long path keeps its start and its end; the whole path is the label's tip.
void ShowPath(QLabel* label, const QString& caption, const QString& path)
{
    const QString text = caption + path;
    // The cut is measured with the label's present font and width, so both must be final before
    // this call. The tip carries the path without its caption.
    label->setText(QFontMetrics(label->font()).elidedText(text, Qt::ElideMiddle, label->width()));
    label->setToolTip(path);
}

} // namespace

TOProgramu::TOProgramu(QWidget* mainWindow, const TPodatki& podatki)
    : ModalWindow(mainWindow, QStringLiteral("O programu"), QSize(410, 300), Placement::OnScreenOnce)
{
    setObjectName(QStringLiteral("OProgramu"));
    const AboutFacts facts = AboutFacts::Collect(podatki);
    BuildPanel(facts);
    BuildFacts(facts);
    // Below the note on an unverified connection, when there is one.
    const int buttonTop = facts.unverified.isEmpty() ? 225 : 236;
    // The note ends at 204 + 20 = 224, so the button moves from 225 down to 236 to leave a gap,
    // and then ends at 266 of the 300 pixels.
    m_closeButton =
        Make<QPushButton>("BackToMain", QRect(140, buttonTop, 130, 30), this, QStringLiteral("Nazaj v program"));
    connect(m_closeButton, &QPushButton::clicked, this, &TOProgramu::BackToMainClick);
}

void TOProgramu::BuildPanel(const AboutFacts& facts)
{
    // The labels inside have the panel as parent, so their places count from its corner: the
    // picture at (24, 23) stands at (34, 33) in the window.
    m_panel = Make<QFrame>("Panel1", QRect(10, 10, 390, 110), this);
    m_panel->setFrameShape(QFrame::StyledPanel);
    m_panel->setFrameShadow(QFrame::Sunken);

    // Its picture is painted at the first showing.
    m_programIcon = Make<QLabel>("ProgramIcon", QRect(24, 23, 64, 64), m_panel);
    m_productName = MakeLabel("ProductName", QStringLiteral("Veltrano"), QRect(108, 20, 260, 40), m_panel);
    SetFont(m_productName, 28, true);
    m_version = MakeLabel("Version", facts.version, QRect(110, 62, 260, 24), m_panel);
    SetFont(m_version, 14, false);
}

void TOProgramu::BuildFacts(const AboutFacts& facts)
{
    m_licence = MakeLabel("Licence", QStringLiteral("Licenca: %1").arg(facts.licence), QRect(16, 132, kFactsWidth, 20),
                          this);
    QString libraries = QStringLiteral("Qt %1, SQLite %2").arg(facts.qtVersion, facts.sqliteVersion);
    if (!facts.libpqVersion.isEmpty()) libraries += QStringLiteral(", libpq %1").arg(facts.libpqVersion);
    m_libraries = MakeLabel("Libraries", libraries, QRect(16, 156, kFactsWidth, 20), this);
    // Made empty first, because ShowPath() needs the finished label to measure against.
    m_databaseFolder = MakeLabel("DatabaseFolder", QString(), QRect(16, 180, kFactsWidth, 20), this);
    ShowPath(m_databaseFolder, facts.databaseCaption, facts.databaseFolder);
    m_verification = MakeLabel("Verification", facts.unverified, QRect(16, 204, kFactsWidth, 20), this);
    // An empty note means there is nothing to warn of, and its line is hidden.
    m_verification->setVisible(!facts.unverified.isEmpty());
}

void TOProgramu::showEvent(QShowEvent* event)
{
    // The pixmap is null only before the first showing, so the picture is drawn once. It is set
    // before the base class handles the event.
    if (m_programIcon->pixmap().isNull())
        m_programIcon->setPixmap(PictureIcon(Picture::Program, 64).pixmap(64, 64));
    ModalWindow::showEvent(event);
}

void TOProgramu::BackToMainClick()
{
    close();
}
