#include "windows/records/StudentImportWindow.h"

#include "help/TransferHelp.h"
#include "records/ImportRun.h"
#include "text/CsvReader.h"
#include "windows/records/ImportColumnsPanel.h"
#include "windows/records/ImportFilePanel.h"
#include "windows/records/ImportOptionsPanel.h"
#include "windows/records/ImportPreviewPanel.h"
#include "widgets/HandlerGuard.h"
#include "widgets/HelpPanel.h"
#include "widgets/MessageBox.h"

#include <QFileInfo>
#include <QApplication>
#include <QGridLayout>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// A school's file takes a moment to read and write; the pointer says so meanwhile.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

QString EncodingText(CsvEncoding encoding)
{
    switch (encoding) {
    case CsvEncoding::Utf8: return QStringLiteral("UTF-8");
    case CsvEncoding::Utf8WithBom: return QStringLiteral("UTF-8 z BOM");
    case CsvEncoding::Windows1250: return QStringLiteral("Windows-1250");
    }
    return QString();
}

// What the window opens at, when the screen has room, and what a frame may take.
constexpr QSize kOpeningSize(920, 700);
constexpr QSize kFrameAllowance(16, 48);

QString SeparatorText(QChar separator)
{
    return separator == u'\t' ? QStringLiteral("tabulator") : QStringLiteral("»%1«").arg(separator);
}

} // namespace

StudentImportWindow::StudentImportWindow(TPodatki& podatki, QWidget* mainWindow)
    : ModalWindow(mainWindow, QStringLiteral("Uvoz učencev iz datoteke"), QSize(760, 560), Placement::OverMainWindow),
      m_podatki(podatki)
{
    setObjectName(QStringLiteral("StudentImportForm"));
    m_file = new ImportFilePanel(this);
    m_columns = new ImportColumnsPanel(this);
    m_preview = new ImportPreviewPanel(this);
    m_options = new ImportOptionsPanel(this);
    AddBackArea(QStringLiteral("Dokončanje opravil"), QStringLiteral("Nazaj v program"), false);
    auto* content = new QVBoxLayout;
    content->addWidget(m_file);
    content->addWidget(m_columns, 0);
    content->addWidget(m_preview, 1);
    auto* grid = static_cast<QGridLayout*>(layout());
    grid->addLayout(content, 0, 0, 1, 2);
    grid->addWidget(m_options, 1, 0);
    AllowResizing();
    HelpPanel::Attach(this, ImportWindowHelp());
    connect(m_file, &ImportFilePanel::ReadClicked, this,
            [this] { GuardHandler(this, [this] { PreberiDatotekoClick(); }); });
    connect(m_columns, &ImportColumnsPanel::ColumnsChanged, this,
            [this] { GuardHandler(this, [this] { RefreshPreview(); }); });
    connect(m_options, &ImportOptionsPanel::OptionsChanged, this,
            [this] { GuardHandler(this, [this] { RefreshPreview(); }); });
    connect(m_preview, &ImportPreviewPanel::ImportClicked, this,
            [this] { GuardHandler(this, [this] { UvoziClick(); }); });
}

void StudentImportWindow::showEvent(QShowEvent* event)
{
    m_imported = false;
    // A school's file has hundreds of rows: the window opens as large as the
    // screen allows, up to a size that is still easy to read, and is the user's after.
    if (!m_sized) {
        m_sized = true;
        const QScreen* shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
        if (shownOn) resize(kOpeningSize.boundedTo(shownOn->availableSize() - kFrameAllowance).expandedTo(minimumSize()));
    }
    ModalWindow::showEvent(event);
}

void StudentImportWindow::PreberiDatotekoClick()
{
    m_table = CsvTable();
    m_rows.clear();
    m_columns->ShowColumns({}, {});
    m_preview->ShowRows({});
    m_file->SetDescription(QString());
    const WaitCursor waiting;
    m_table = ReadCsvFile(m_file->Path());
    const QStringList headings = m_table.rows.value(0);
    m_file->SetDescription(QStringLiteral("Kodiranje %1, ločilo %2, vrstic z učenci: %3.")
                               .arg(EncodingText(m_table.encoding), SeparatorText(m_table.separator))
                               .arg(qMax(qsizetype(0), m_table.rows.size() - 1)));
    m_columns->ShowColumns(headings, ProposeColumns(headings));
    RefreshPreview();
}

void StudentImportWindow::RefreshPreview()
{
    const QList<ImportField> columns = m_columns->Columns();
    if (const QStringList missing = MissingFields(columns); !missing.isEmpty()) {
        m_rows.clear();
        m_preview->ShowRows({});
        m_preview->ShowMessage(QStringLiteral("Določite stolpce: %1.").arg(missing.join(QStringLiteral(", "))));
        return;
    }
    const WaitCursor waiting;
    m_rows = PreviewImport(m_podatki, m_table.rows, columns, m_options->Options());
    m_preview->ShowRows(m_rows);
}

void StudentImportWindow::UvoziClick()
{
    const ImportSummary summary = [this] {
        const WaitCursor waiting;
        return RunImport(m_podatki, m_rows, QFileInfo(m_file->Path()).fileName());
    }();
    if (!summary.Written()) {
        MessageBox::Error(this, summary.Text());
        return;
    }
    m_imported = true;
    // A box no taller than the screen; the preview is read again below and then
    // shows the stored rows, so the box counts the rows it leaves out.
    constexpr qsizetype kShownRows = 15;
    QStringList lines{summary.Text()};
    lines += summary.skippedAndRefused.mid(0, kShownRows);
    if (summary.skippedAndRefused.size() > kShownRows)
        lines.append(QStringLiteral("Preskočenih ali zavrnjenih vrstic, ki tu niso naštete: %1.")
                         .arg(summary.skippedAndRefused.size() - kShownRows));
    MessageBox::Information(this, QStringLiteral("Uvoz učencev"), lines.join(u'\n'));
    RefreshPreview();
}
