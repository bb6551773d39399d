#include "windows/reports/SentMessagesPanel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

QGroupBox* MakeGroup(const char* name, const QString& caption, QWidget* content, QWidget* parent)
{
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(content);
    return group;
}

} // namespace

SentMessagesPanel::SentMessagesPanel(QWidget* parent)
    : QWidget(parent), m_list(new QListWidget(this)), m_text(new QPlainTextEdit(this))
{
    m_list->setObjectName(QStringLiteral("SMSListBox"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_text->setObjectName(QStringLiteral("SMSMemo"));
    m_text->setReadOnly(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MakeGroup("PorociloGroupBox", QStringLiteral("Seznam poslanih sporočil in stanje sporočila"), m_list, this), 3);
    layout->addWidget(MakeGroup("GroupBox1", QStringLiteral("Besedilo izbranega sporočila"), m_text, this), 2);
    // A choice selects its line; the current line that focus alone gives the list is no choice.
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> chosen = m_list->selectedItems();
        if (!chosen.isEmpty()) emit LineChosen(m_list->row(chosen.first()));
    });
}

void SentMessagesPanel::ShowLines(const QStringList& lines)
{
    m_list->clear();
    m_list->addItems(lines);
}

void SentMessagesPanel::ShowText(const QString& text)
{
    m_text->setPlainText(text);
}
