/*
 * Takes pupils from a CSV file through three steps: read, preview, import. Reading keeps the path,
 * the headings and the row count, but not the rows; the preview and the import each read the file
 * again through PreviewFileAgain. A change of columns or options rebuilds the preview. The import
 * writes a row only while it matches the line shown at the same position, so what the user saw is
 * what gets stored. When the file or the stored pupils have changed meanwhile, nothing is written
 * and a new preview is made.
 */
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
    // Override cursors form a stack, and reading a file nests two of these objects, one in
    // PreberiDatotekoClick and one in RefreshPreview. The destructor pops exactly one, also when a
    // read throws.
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
    // A tab between the quotes would look like a blank, so it is named; a semicolon gives »;«.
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
    // Reset at each showing, so Imported() answers for this showing; a later failed try does not
    // undo an earlier success.
    m_imported = false;
    // A school's file has hundreds of rows: the window opens as large as the
    // screen allows, up to a size that is still easy to read, and is the user's after.
    if (!m_sized) {
        m_sized = true;
        const QScreen* shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
        // With 1366 x 728 available, the allowance leaves 1350 x 680 and the window opens at 920 x
        // 680; expandedTo then keeps it from going below its minimum on a small screen.
        if (shownOn) resize(kOpeningSize.boundedTo(shownOn->availableSize() - kFrameAllowance).expandedTo(minimumSize()));
    }
    ModalWindow::showEvent(event);
}

void StudentImportWindow::PreberiDatotekoClick()
{
    // What was read before is dropped first, so a read that throws leaves m_readPath empty and no
    // old headings or rows on show. The members are filled again only once the whole file has been
    // read.
    m_readPath.clear();
    m_headings.clear();
    m_fileRows = 0;
    m_columns->ShowColumns({}, {});
    m_preview->ShowLines({});
    m_file->SetDescription(QString());
    const WaitCursor waiting;
    const QString path = m_file->Path();
    QStringList headings;
    qsizetype rows = 0;
    const CsvTable layout = ReadCsvFileRows(path, [&](const QStringList& cells) {
        if (rows++ == 0) headings = cells;
    });
    m_readPath = path;
    m_headings = headings;
    // The heading row is not a pupil: 251 rows give 250, and an empty file gives 0 rather than -1.
    m_fileRows = qMax(qsizetype(0), rows - 1);
    m_file->SetDescription(QStringLiteral("Kodiranje %1, ločilo %2, vrstic z učenci: %3.")
                               .arg(EncodingText(layout.encoding), SeparatorText(layout.separator))
                               .arg(m_fileRows));
    m_columns->ShowColumns(headings, ProposeColumns(headings));
    RefreshPreview();
}

// Row numbers start at 1 with the headings, so the first pupil is row 2. Once the headings differ
// or onRow returns false, rows that still arrive are passed over. An empty file never reaches the
// heading check, which is why rowNumber must be above 0 as well.
bool StudentImportWindow::PreviewFileAgain(ImportPreviewer& previewer, const ShownRowSink& onRow) const
{
    int rowNumber = 0;
    bool same = true;
    ReadCsvFileRows(m_readPath, [&](const QStringList& cells) {
        if (++rowNumber == 1) {
            same = cells == m_headings;
            return;
        }
        if (same) same = onRow(previewer.Read(rowNumber, cells));
    });
    return same && rowNumber > 0;
}

void StudentImportWindow::ShowFileChanged()
{
    m_preview->ShowLines({});
    m_preview->ShowMessage(
        QStringLiteral("Datoteka se je po branju spremenila. Kliknite »Preberi«, da jo preberete znova."));
}

void StudentImportWindow::RefreshPreview()
{
    const QList<ImportField> columns = m_columns->Columns();
    if (const QStringList missing = MissingFields(columns); !missing.isEmpty()) {
        m_preview->ShowLines({});
        m_preview->ShowMessage(QStringLiteral("Določite stolpce: %1.").arg(missing.join(QStringLiteral(", "))));
        return;
    }
    const WaitCursor waiting;
    // The rows shown so far go first, so that two previews are never held at once.
    m_preview->ShowLines({});
    ImportPreviewer previewer(m_podatki, columns, m_options->Options(), m_fileRows);
    ImportPreviewLines lines;
    lines.Reserve(m_fileRows);
    if (!PreviewFileAgain(previewer, [&lines](const ImportRow& row) {
            lines.Append(row);
            return true;
        }))
        return ShowFileChanged();
    m_preview->ShowLines(std::move(lines));
}

// Compares and writes in one pass. An empty optional means the preview is out of date; a stream
// failure comes back as a summary instead, whose text UvoziClick shows.
std::optional<ImportSummary> StudentImportWindow::WriteShownRows()
{
    const WaitCursor waiting;
    ImportStream stream(m_podatki, QFileInfo(m_readPath).fileName());
    if (stream.Failed()) return stream.Finish();
    // Within the import's transaction, so that the pupils it finds stored stay so.
    ImportPreviewer previewer(m_podatki, m_columns->Columns(), m_options->Options(), m_fileRows);
    const ImportPreviewLines& shown = m_preview->Lines();
    qsizetype written = 0;
    const bool same = PreviewFileAgain(previewer, [&](const ImportRow& row) {
        if (!shown.Shows(written, row)) return false;
        ++written;
        stream.Write(row);
        return !stream.Failed();
    });
    // Asked before same, because a failed stream also makes the sink return false and would
    // otherwise be reported as a changed file.
    if (stream.Failed()) return stream.Finish();
    // Unfinished, the stream leaves nothing written.
    if (!same || written != shown.Size()) return std::nullopt;
    return stream.Finish();
}

void StudentImportWindow::UvoziClick()
{
    const std::optional<ImportSummary> summary = WriteShownRows();
    if (!summary) {
        MessageBox::Error(this, QStringLiteral("Nič ni bilo uvoženo: datoteka ali učenci v bazi so se po predogledu "
                                               "spremenili. Preglejte nov predogled in znova kliknite »Uvozi«."));
        RefreshPreview();
        return;
    }
    if (!summary->Written()) {
        MessageBox::Error(this, summary->Text());
        return;
    }
    m_imported = true;
    // A box no taller than the screen; the preview is read again below and then
    // shows the stored rows, so the box counts the rows it leaves out.
    constexpr qsizetype kShownRows = 15;
    QStringList lines{summary->Text()};
    // With 40 such rows, 15 are listed and the last line counts the other 25.
    lines += summary->skippedAndRefused.mid(0, kShownRows);
    if (summary->skippedAndRefused.size() > kShownRows)
        lines.append(QStringLiteral("Preskočenih ali zavrnjenih vrstic, ki tu niso naštete: %1.")
                         .arg(summary->skippedAndRefused.size() - kShownRows));
    MessageBox::Information(this, QStringLiteral("Uvoz učencev"), lines.join(u'\n'));
    RefreshPreview();
}
