/*
 * Frames the report browser in a titled group box and hands file paths on to it; an exception from
 * reading passes through to the caller.
 */
#include "windows/reports/ReportPanel.h"

#include "windows/reports/ReportBrowser.h"

#include <QVBoxLayout>

ReportPanel::ReportPanel(QWidget* parent)
    : QGroupBox(QStringLiteral("Mesečno poročilo"), parent), m_browser(new ReportBrowser(this))
{
    setObjectName(QStringLiteral("PorociloGroupBox"));
    m_browser->setObjectName(QStringLiteral("MonthlyStatsBrowser"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(m_browser);
}

void ReportPanel::ShowFile(const QString& filePath)
{
    m_browser->ShowFile(filePath);
}
