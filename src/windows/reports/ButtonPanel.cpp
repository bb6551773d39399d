/*
 * Frames a single button with an icon and passes its clicks on as the panel's own signal, so that
 * a window can use the panel without knowing the button inside.
 */
#include "windows/reports/ButtonPanel.h"

#include <QHBoxLayout>
#include <QPushButton>

ButtonPanel::ButtonPanel(const QString& panelName, const QString& buttonName, const QString& caption, Picture picture,
                         QWidget* parent)
    : QFrame(parent), m_button(new QPushButton(caption, this))
{
    setObjectName(panelName);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    m_button->setObjectName(buttonName);
    m_button->setIcon(PictureIcon(picture, 16));
    m_button->setMinimumHeight(28);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(m_button);
    // One signal is connected straight to another, and the button can stay private.
    connect(m_button, &QPushButton::clicked, this, &ButtonPanel::Pressed);
}

void ButtonPanel::SetButtonEnabled(bool enabled)
{
    m_button->setEnabled(enabled);
}
