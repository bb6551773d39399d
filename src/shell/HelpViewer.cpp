/*
 * Loads the help page into a text browser and keeps its window on the screen. ShowFile reads the
 * file, shows the window, places it and only then scrolls to the section, as each step needs the
 * one before. A file that cannot be opened throws before the page or the window is touched.
 * Clicked links come to FollowLink, since the browser is told not to open them itself.
 */
#include "shell/HelpViewer.h"

#include "text/FileProblem.h"
#include "widgets/WindowPlacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <stdexcept>

namespace {

const QSize kViewerSize(640, 520);

} // namespace

HelpViewer::HelpViewer(QWidget* mainWindow) : QMainWindow(mainWindow, Qt::Window), m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("Veltrano - pomoč"));
    resize(kViewerSize);
    HelpBrowser = new QTextBrowser(this);
    HelpBrowser->setObjectName(QStringLiteral("HelpBrowser"));
    HelpBrowser->setAccessibleName(QStringLiteral("Pomoč"));
    HelpBrowser->setOpenLinks(false);
    HelpBrowser->setOpenExternalLinks(false);
    setCentralWidget(HelpBrowser);
    connect(HelpBrowser, &QTextBrowser::anchorClicked, this, &HelpViewer::FollowLink);
}

void HelpViewer::ShowFile(const QString& path, const QString& section)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
        const QString message =
            file.exists() ? QStringLiteral("Datoteke s pomočjo »%1« ni mogoče prebrati: %2.")
                                .arg(shown, FileReadProblem(path, file))
                          : QStringLiteral(
                                "Datoteke s pomočjo »%1« ni. Pomoč je v datoteki veltrano.HLP v delovni mapi programa.")
                                .arg(shown);
        throw std::runtime_error(message.toStdString());
    }
    // Set as text, not as a source: the page then cannot pull in other files.
    HelpBrowser->setHtml(QString::fromUtf8(file.readAll()));
    HelpBrowser->moveCursor(QTextCursor::Start);
    HelpBrowser->ensureCursorVisible();
    show();
    Place();
    // Once shown: the page is laid out for the window's width.
    if (!section.isEmpty()) HelpBrowser->scrollToAnchor(section);
    // The window may be open already behind others, where show() changes nothing.
    raise();
    activateWindow();
}

// Over the main window at its first showing, never past the screen's available
// area, also where the frame comes on top of the size.
void HelpViewer::Place()
{
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        // The frame is known only once the window is shown, so Place runs after show(). With 1024
        // by 500 available and a frame of 2 by 30, the wanted 640 by 520 becomes 640 by 470.
        const QSize frame = frameGeometry().size() - size();
        resize(kViewerSize.boundedTo(screen->availableGeometry().size() - frame));
    }
    // Centred once; later showings start from where the user left the window.
    if (!m_placed) CentreOnWindow(this, m_mainWindow);
    else KeepInsideScreen(this);
    m_placed = true;
}

void HelpViewer::keyPressEvent(QKeyEvent* event)
{
    // The bare key closes; Escape with a modifier goes on to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void HelpViewer::FollowLink(const QUrl& link)
{
    // "#uvod" has a fragment and no path, so it scrolls. "drugo.html#uvod" has a path and a web
    // address is not relative: both are ignored.
    const bool withinPage = link.isRelative() && link.path().isEmpty() && link.hasFragment();
    if (withinPage) HelpBrowser->scrollToAnchor(link.fragment());
}
