#include "windows/records/PromotionButtons.h"

#include "widgets/FormControls.h"

#include <QFrame>
#include <QPushButton>

PromotionButtons::PromotionButtons(QWidget* parent) : QWidget(parent)
{
    setGeometry(8, 96, 434, 36);
    m_startPanel = MakePanel("StudentPanel", {0, 0, 150, 36}, this);
    m_previewButton = MakeButton("PrikaziSeznam", {4, 4, 142, 28}, QStringLiteral("Prikaži seznam"), m_startPanel);
    m_runPanel = MakePanel("PrestaviManagePanel", {158, 0, 276, 36}, this);
    m_runButton = MakeButton("IzvediOperacijo", {4, 4, 132, 28}, QStringLiteral("Izvedi operacijo"), m_runPanel);
    m_cancelButton = MakeButton("PrekliciSpremembe", {140, 4, 132, 28}, QStringLiteral("Prekliči spremembe"),
                                m_runPanel);
    connect(m_previewButton, &QPushButton::clicked, this, &PromotionButtons::ShowListClicked);
    connect(m_runButton, &QPushButton::clicked, this, &PromotionButtons::PromoteClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &PromotionButtons::CancelClicked);
}

void PromotionButtons::SetPreviewing(bool previewing)
{
    m_previewButton->setEnabled(!previewing);
    m_runPanel->setVisible(previewing);
    m_runButton->setEnabled(previewing);
    m_cancelButton->setEnabled(previewing);
}

void PromotionButtons::SetPromotionPossible(bool possible)
{
    m_runButton->setEnabled(possible && Previewing());
}

bool PromotionButtons::Previewing() const
{
    return m_cancelButton->isEnabled();
}
