/*
 * Lists the processing record for the chosen filter in a table and exports it to a CSV file. Each
 * showing of the window resets the filter and lists anew; after that a change in the filter panel
 * runs List again. List and Export both read m_filter at the moment they run, so the panel is the
 * one place that holds the choice.
 */
#include "windows/reports/ProcessingRecordWindow.h"

#include "reports/ProcessingRecordList.h"
#include "widgets/FileDialogs.h"
#include "widgets/HandlerGuard.h"
#include "widgets/MessageBox.h"
#include "widgets/TextTableModel.h"
#include "windows/reports/ProcessingRecordFilterPanel.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

ProcessingRecordWindow::ProcessingRecordWindow(TPodatki& podatki, QWidget* mainWindow)
    : ModalWindow(mainWindow, QStringLiteral("Dnevnik obdelave"), QSize(1040, 480), Placement::OverMainWindow),
      m_podatki(podatki)
{
    setObjectName(QStringLiteral("ProcessingRecordForm"));
    auto* area = new QWidget(this);
    m_filter = new ProcessingRecordFilterPanel(area);
    m_table = new QTableView(area);
    m_table->setObjectName(QStringLiteral("DnevnikTabela"));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_count = new QLabel(area);
    m_count->setObjectName(QStringLiteral("DnevnikStevilo"));
    m_export = new QPushButton(QStringLiteral("Izvozi …"), area);
    m_export->setObjectName(QStringLiteral("DnevnikIzvozi"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_count, 1);
    bottom->addWidget(m_export);
    auto* column = new QVBoxLayout(area);
    column->addWidget(m_filter);
    column->addWidget(m_table, 1);
    column->addLayout(bottom);
    AddBackArea(QStringLiteral("Dokončanje opravil"), QStringLiteral("Nazaj v program"), false);
    static_cast<QGridLayout*>(layout())->addWidget(area, 0, 0, 1, 2);
    static_cast<QGridLayout*>(layout())->setRowStretch(0, 1);
    // The name field signals on each typed letter, so the record is read again at every keystroke.
    connect(m_filter, &ProcessingRecordFilterPanel::Changed, this, [this] { GuardHandler(this, [this] { List(); }); });
    connect(m_export, &QPushButton::clicked, this, [this] { GuardHandler(this, [this] { Export(); }); });
}

void ProcessingRecordWindow::showEvent(QShowEvent* event)
{
    ModalWindow::showEvent(event);
    GuardHandler(this, [this] {
        // Reset keeps the panel's signals blocked, so List has to be called here; without it old
        // rows would stay under fresh filter fields.
        m_filter->Reset(QDate::currentDate(), ProcessingRecordUsers(m_podatki));
        List();
    });
}

void ProcessingRecordWindow::List()
{
    // Row 0 holds the headings and must be there even when nothing matches: first() and begin() +
    // 1 below need it.
    const QList<QStringList> table = ProcessingRecordTable(ListProcessingRecord(m_podatki, m_filter->Filter()));
    auto* model = new TextTableModel(table.first(), std::vector<QStringList>(table.begin() + 1, table.end()), this);
    // The view gets the new model before the old one is deleted, so it never points at a destroyed
    // model; on the first listing m_model is null and the delete does nothing.
    m_table->setModel(model);
    delete m_model;
    m_model = model;
    m_table->resizeColumnsToContents();
    // The headings are not counted: a table of 4 rows shows 3.
    m_count->setText(QStringLiteral("Vrstic: %1").arg(table.size() - 1));
}

void ProcessingRecordWindow::Export()
{
    const QString suggested = QDir::home().filePath(
        QStringLiteral("dnevnik-obdelave-%1.csv").arg(QDate::currentDate().toString(u"yyyy-MM-dd")));
    const QString path = m_choosePath ? m_choosePath(this, suggested)
                                      : ChooseCsvFileToSave(this, QStringLiteral("Izvozi dnevnik obdelave"), suggested);
    // An empty path ends the export with neither a file nor a message.
    if (path.isEmpty()) return;
    // Works from the database and the current filter, not from the rows on screen, so its number
    // can differ from the one in the window when entries were added meanwhile.
    const int written = ExportProcessingRecord(m_podatki, m_filter->Filter(), path);
    MessageBox::Information(this, QStringLiteral("Izvoz"),
                            QStringLiteral("Izvoženih vrstic: %1\nDatoteka: %2")
                                .arg(written)
                                .arg(QDir::toNativeSeparators(path)));
}
