/*
 * Shows what the import would do with each row, sums it up in a line and offers the import button.
 * ShowLines feeds the table, the summary and the button from the same lines, so the three agree.
 * The panel writes nothing itself: ImportClicked tells its owner, who can fetch the shown rows
 * with Lines.
 */
#include "windows/records/ImportPreviewPanel.h"

#include "windows/records/ImportPreviewModel.h"
#include "widgets/WrappedRowsDelegate.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

namespace {

// Repeats the first four columns of the model in the same order. The last one needs no width,
// since it stretches.
enum Column { RowColumn, PupilColumn, ClassColumn, ActionColumn };

} // namespace

ImportPreviewPanel::ImportPreviewPanel(QWidget* parent) : QGroupBox(QStringLiteral("Predogled uvoza"), parent)
{
    setObjectName(QStringLiteral("PredogledGroupBox"));
    m_rows = new ImportPreviewModel(this);
    m_table = new QTreeView;
    m_table->setObjectName(QStringLiteral("PredogledTabela"));
    m_table->setRootIsDecorated(false);
    m_table->setModel(m_rows);
    // A reason is shown whole, on as many lines as it takes.
    new WrappedRowsDelegate(m_table);
    m_table->header()->setStretchLastSection(true);
    // Widths can be set only once the model is in place, because the header has no columns before
    // that.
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
    // Stays off until ShowLines brings at least one row to write.
    m_importButton->setEnabled(false);
    m_importButton->setMinimumHeight(28);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_table, 0, 0, 1, 2);
    layout->addWidget(m_summary, 1, 0);
    layout->addWidget(m_importButton, 1, 1);
    layout->setColumnStretch(0, 1);
    connect(m_importButton, &QPushButton::clicked, this, &ImportPreviewPanel::ImportClicked);
}

void ImportPreviewPanel::ShowLines(ImportPreviewLines lines)
{
    // With 12 rows to write, 3 skipped and 1 refused it reads "Zapisanih bo: 12, preskočenih: 3,
    // zavrnjenih: 1."
    QString summary = QStringLiteral("Zapisanih bo: %1, preskočenih: %2, zavrnjenih: %3.")
                          .arg(lines.ToWrite())
                          .arg(lines.Skipped())
                          .arg(lines.Refused());
    if (lines.WithoutNumber() > 0)
        summary += QStringLiteral(" Staršev brez številke, ki jim sporočila ne bodo poslana: %1.")
                       .arg(lines.WithoutNumber());
    m_summary->setText(summary);
    m_importButton->setEnabled(lines.ToWrite() > 0);
    // Moved away last: the counts above have to be read while the lines are still here.
    m_rows->ShowLines(std::move(lines));
}

const ImportPreviewLines& ImportPreviewPanel::Lines() const
{
    // A reference into the model, whose content the next ShowLines replaces.
    return m_rows->Lines();
}

void ImportPreviewPanel::ShowMessage(const QString& text)
{
    // Takes the place of the summary; the rows and the state of the button stay.
    m_summary->setText(text);
}
