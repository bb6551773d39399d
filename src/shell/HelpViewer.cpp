#include "shell/HelpViewer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <stdexcept>

HelpViewer::HelpViewer(QWidget* mainWindow) : QWidget(mainWindow, Qt::Window)
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("Veltrano - pomoč"));
    resize(640, 520);
    HelpBrowser = new QTextBrowser(this);
    HelpBrowser->setObjectName(QStringLiteral("HelpBrowser"));
    HelpBrowser->setOpenLinks(false);
    HelpBrowser->setOpenExternalLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(HelpBrowser);
    connect(HelpBrowser, &QTextBrowser::anchorClicked, this, &HelpViewer::FollowLink);
}

void HelpViewer::ShowFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
        const QString message = file.exists()
                                    ? QStringLiteral("Datoteke s pomočjo »%1« ni mogoče prebrati: %2").arg(shown, file.errorString())
                                    : QStringLiteral("Datoteke s pomočjo »%1« ni. Pomoč je v datoteki veltrano.HLP v delovni mapi programa.").arg(shown);
        throw std::runtime_error(message.toStdString());
    }
    // Set as text, not as a source: the page then cannot pull in other files.
    HelpBrowser->setHtml(QString::fromUtf8(file.readAll()));
    HelpBrowser->moveCursor(QTextCursor::Start);
    HelpBrowser->ensureCursorVisible();
    show();
    raise();
    activateWindow();
}

void HelpViewer::FollowLink(const QUrl& link)
{
    const bool withinPage = link.isRelative() && link.path().isEmpty() && link.hasFragment();
    if (withinPage) HelpBrowser->scrollToAnchor(link.fragment());
}
