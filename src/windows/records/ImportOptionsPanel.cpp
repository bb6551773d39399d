/*
 * Offers the two choices of the import as check boxes, reports a change of either through
 * OptionsChanged and hands both out together in Options.
 */
#include "windows/records/ImportOptionsPanel.h"

#include <QCheckBox>
#include <QVBoxLayout>

ImportOptionsPanel::ImportOptionsPanel(QWidget* parent) : QGroupBox(QStringLiteral("Možnosti uvoza"), parent)
{
    setObjectName(QStringLiteral("MoznostiGroupBox"));
    m_updateStudents = new QCheckBox(QStringLiteral("Posodobi učence, ki v razredu že so"));
    m_updateStudents->setObjectName(QStringLiteral("PosodobiUcence"));
    m_createClasses = new QCheckBox(QStringLiteral("Ustvari razrede, ki jih še ni"));
    m_createClasses->setObjectName(QStringLiteral("UstvariRazrede"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_updateStudents);
    layout->addSpacing(16);
    layout->addWidget(m_createClasses);
    layout->addStretch(1);
    connect(m_updateStudents, &QCheckBox::toggled, this, &ImportOptionsPanel::OptionsChanged);
    connect(m_createClasses, &QCheckBox::toggled, this, &ImportOptionsPanel::OptionsChanged);
}

ImportOptions ImportOptionsPanel::Options() const
{
    // The values go in by position: updating pupils first, creating classes second. Swapping them
    // would still compile, as both are bool.
    return {m_updateStudents->isChecked(), m_createClasses->isChecked()};
}
