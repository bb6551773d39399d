/*
 * Offers two check boxes and returns their state as ImportOptions, emitting OptionsChanged at each
 * toggle so that a listener can ask for the options again.
 */
#include "windows/records/ImportOptionsPanel.h"

#include <QCheckBox>
#include <QVBoxLayout>

ImportOptionsPanel::ImportOptionsPanel(QWidget* parent) : QGroupBox(QStringLiteral("Možnosti uvoza"), parent)
{
    setObjectName(QStringLiteral("MoznostiGroupBox"));
    PosodobiUcence = new QCheckBox(QStringLiteral("Posodobi učence, ki v razredu že so"));
    PosodobiUcence->setObjectName(QStringLiteral("PosodobiUcence"));
    UstvariRazrede = new QCheckBox(QStringLiteral("Ustvari razrede, ki jih še ni"));
    UstvariRazrede->setObjectName(QStringLiteral("UstvariRazrede"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(PosodobiUcence);
    layout->addSpacing(16);
    layout->addWidget(UstvariRazrede);
    layout->addStretch(1);
    connect(PosodobiUcence, &QCheckBox::toggled, this, &ImportOptionsPanel::OptionsChanged);
    connect(UstvariRazrede, &QCheckBox::toggled, this, &ImportOptionsPanel::OptionsChanged);
}

ImportOptions ImportOptionsPanel::Options() const
{
    // The values are matched to the members of ImportOptions by position, so this order has to
    // follow the order in which that struct declares them.
    return {PosodobiUcence->isChecked(), UstvariRazrede->isChecked()};
}
