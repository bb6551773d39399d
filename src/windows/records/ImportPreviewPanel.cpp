#include "windows/records/ImportPreviewPanel.h"

#include "widgets/WrappedRowsDelegate.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {

enum Column { RowColumn, PupilColumn, ClassColumn, ActionColumn, ReasonColumn };

// A refused row in red, a row written with a caveat in amber, dark enough to read.
struct RowColours {
    QColor text;
    QColor background;
};
const RowColours kRefused{QColor(0xA0, 0x00, 0x00), QColor(0xFD, 0xE0, 0xE0)};
const RowColours kCaveat{QColor(0x70, 0x48, 0x00), QColor(0xFF, 0xEB, 0xB8)};

void Colour(QTreeWidgetItem* item, const RowColours& colours)
{
    for (int column = 0; column < item->columnCount(); ++column) {
        item->setForeground(column, colours.text);
        item->setBackground(column, colours.background);
    }
}

} // namespace

ImportPreviewPanel::ImportPreviewPanel(QWidget* parent) : QGroupBox(QStringLiteral("Predogled uvoza"), parent)
{
    setObjectName(QStringLiteral("PredogledGroupBox"));
    m_table = new QTreeWidget;
    m_table->setObjectName(QStringLiteral("PredogledTabela"));
    m_table->setRootIsDecorated(false);
    // A reason is shown whole, on as many lines as it takes.
    new WrappedRowsDelegate(m_table);
    m_table->setHeaderLabels({QStringLiteral("Vrstica"), QStringLiteral("Učenec"), QStringLiteral("Razred"),
                              QStringLiteral("Kaj bo"), QStringLiteral("Zakaj")});
    m_table->header()->setStretchLastSection(true);
    m_table->setColumnWidth(RowColumn, 56);
    m_table->setColumnWidth(PupilColumn, 150);
    m_table->setColumnWidth(ClassColumn, 56);
    m_table->setColumnWidth(ActionColumn, 84);
    m_summary = new QLabel;
    m_summary->setObjectName(QStringLiteral("PredogledPovzetek"));
    m_summary->setTextFormat(Qt::PlainText);
    m_summary->setWordWrap(true);
    m_importButton = new QPushButton(QStringLiteral("Uvozi"));
    m_importButton->setObjectName(QStringLiteral("Uvozi"));
    m_importButton->setEnabled(false);
    m_importButton->setMinimumHeight(28);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_table, 0, 0, 1, 2);
    layout->addWidget(m_summary, 1, 0);
    layout->addWidget(m_importButton, 1, 1);
    layout->setColumnStretch(0, 1);
    connect(m_importButton, &QPushButton::clicked, this, &ImportPreviewPanel::ImportClicked);
}

void ImportPreviewPanel::ShowRows(const QList<ImportRow>& rows)
{
    m_table->clear();
    int toWrite = 0;
    int refused = 0;
    int skipped = 0;
    int withoutNumber = 0;
    for (const ImportRow& row : rows) {
        auto* item = new QTreeWidgetItem(
            m_table, {QString::number(row.rowNumber), (row.record.name + u' ' + row.record.surname).trimmed(),
                      row.className, ActionText(row.action), row.reasons.join(QStringLiteral("; "))});
        item->setToolTip(ReasonColumn, item->text(ReasonColumn));
        if (row.action == ImportAction::Refuse) {
            Colour(item, kRefused);
            ++refused;
        } else if (row.action == ImportAction::Skip) {
            ++skipped;
        } else {
            if (row.caveat) Colour(item, kCaveat);
            ++toWrite;
            withoutNumber += row.sendOffWithoutNumber;
        }
    }
    QString summary =
        QStringLiteral("Zapisanih bo: %1, preskočenih: %2, zavrnjenih: %3.").arg(toWrite).arg(skipped).arg(refused);
    if (withoutNumber > 0)
        summary += QStringLiteral(" Staršev brez številke, ki jim sporočila ne bodo poslana: %1.")
                       .arg(withoutNumber);
    m_summary->setText(summary);
    m_importButton->setEnabled(toWrite > 0);
}

void ImportPreviewPanel::ShowMessage(const QString& text)
{
    m_summary->setText(text);
}
