/*
 * Gives a modal window its size, its place at each showing and its way back. showEvent counts the
 * showing before Place looks at the count, and hideEvent keeps the place that a later showing
 * returns to, so a subclass that overrides either must also call the one here.
 */
#include "widgets/ModalWindow.h"

#include "widgets/FormControls.h"
#include "widgets/FramedPlacement.h"
#include "widgets/Pictures.h"
#include "widgets/ScreenEdgeKeeper.h"
#include "widgets/WindowPlacement.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

ModalWindow::ModalWindow(QWidget* mainWindow, const QString& caption, QSize clientSize, Placement placement)
    : QDialog(mainWindow,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_mainWindow(mainWindow), m_clientSize(clientSize), m_placement(placement),
      m_screenEdgeKeeper(new ScreenEdgeKeeper(this, ScreenEdgeKeeper::Until::Hidden))
{
    setWindowTitle(caption);
    setModal(true);
    FixClientSize(this, m_clientSize);
    new FramedPlacement(this, [this] { Place(); });
}

void ModalWindow::showEvent(QShowEvent* event)
{
    ++m_showings;
    if (m_showings == 1) NameControlsForScreenReaders(this);
    Place();
    m_screenEdgeKeeper->Start();
    QDialog::showEvent(event);
}

void ModalWindow::Place()
{
    if (m_placement == Placement::OverMainWindow) CentreOnWindow(this, m_mainWindow);
    else if (m_showings == 1) CentreOnScreen(this);
    // Some window systems put a window back off by its frame when it is shown again.
    else {
        // From the second showing on, the place kept by the last hideEvent. The screen check comes
        // after the move, since it has to see the new place.
        move(m_keptPlace);
        KeepInsideScreen(this);
    }
}

void ModalWindow::hideEvent(QHideEvent* event)
{
    m_keptPlace = pos();
    QDialog::hideEvent(event);
}

void ModalWindow::AddBackArea(const QString& groupCaption, const QString& buttonCaption, bool withPicture)
{
    m_backArea = new QGroupBox(groupCaption, this);
    m_backArea->setObjectName(QStringLiteral("BackGroupBox"));
    m_closeButton = new QPushButton(buttonCaption, m_backArea);
    m_closeButton->setObjectName(QStringLiteral("BackToMain"));
    if (withPicture) m_closeButton->setIcon(PictureIcon(Picture::Back, 16));
    m_closeButton->setMinimumHeight(28);
    auto* groupLayout = new QHBoxLayout(m_backArea);
    groupLayout->addWidget(m_closeButton);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    // All spare room goes to row 0 and column 0, so the area in cell 1, 1 stays in the bottom
    // right corner.
    layout->setRowStretch(0, 1);
    layout->setColumnStretch(0, 1);
    layout->addWidget(m_backArea, 1, 1);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
}

void ModalWindow::AllowResizing()
{
    // Changing the flags hides a window that is up, so call this before showing it. The client
    // size stays as the minimum; the maximum is lifted.
    setWindowFlags((windowFlags() & ~Qt::MSWindowsFixedSizeDialogHint) | Qt::WindowMaximizeButtonHint);
    setMinimumSize(m_clientSize);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setSizeGripEnabled(true);
}

void ModalWindow::SetCloseEnabled(bool enabled)
{
    // There is no button until AddBackArea has run; a call before then does nothing.
    if (m_closeButton) m_closeButton->setEnabled(enabled);
}
