// "Izvozi v datoteko …": the lines the overview lists, written to a CSV file.
#include "windows/reports/SMSStatMgmnt.h"

#include <QFileInfo>
#include "widgets/UnrecordedReading.h"
#include "data/ProcessingRecord.h"
#include "compose/SentSmsLog.h"
#include "reports/SentMessagesExport.h"
#include "reports/SentMessagesModel.h"
#include "reports/SentMessagesQuery.h"
#include "widgets/FileDialogs.h"
#include "widgets/HandlerGuard.h"
#include "widgets/MessageBox.h"

#include <QApplication>
#include <QDate>
#include <QDir>

// Runs Export() inside GuardHandler, so what Export() rethrows comes out into the guard and not
// into Qt's event loop.
void TGetSMSStatus::IzvoziClick()
{
    GuardHandler(this, [this] { Export(); });
}

void TGetSMSStatus::Export()
{
    const QString suggested = QDir::home().filePath(
        QStringLiteral("poslana-sporocila-%1.csv").arg(QDate::currentDate().toString(u"yyyy-MM-dd")));
    const QString path = m_choosePath ? m_choosePath(this, suggested)
                                     : ChooseCsvFileToSave(this, QStringLiteral("Izvozi v datoteko"), suggested);
    // Leaves before the wait cursor is set and before a record is made, so a cancelled export
    // leaves no trace.
    if (path.isEmpty()) return;
    // A log of many years takes a moment to write.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Declared outside the try block because the record and the closing message both need the
    // count.
    int written = 0;
    try {
        // Takes the filter the model holds, not the panel's, so the selection is built from what
        // the list was filled with.
        const SentMessagesSelection selection(m_model->Filter(), m_model->Everybody(), HasSentRecipients(m_podatki));
        written = ExportSentMessages(m_podatki, selection, m_model->Everybody(), path);
    } catch (...) {
        // Qt stacks override cursors: each set needs one restore, on the failing path too, or the
        // wait cursor stays.
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    // Reached only when the export returned, so a failed one is not recorded as done. The record
    // holds the count and the bare file name, without its folder.
    NoteUnrecordedReading(this, RecordReading(m_podatki, {ProcessingAction::OverviewExported, 0, 0, written,
                                                          QFileInfo(path).fileName(), {}}));
    MessageBox::Information(
        this, QStringLiteral("Izvoz"),
        QStringLiteral("Izvoženih sporočil: %1\nDatoteka: %2").arg(written).arg(QDir::toNativeSeparators(path)));
}
