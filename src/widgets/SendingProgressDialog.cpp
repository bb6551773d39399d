/*
 * Shows the progress of one gateway job in a modal dialog and passes the user's wish to stop on to
 * it. RunJob ties the job's signals to the dialog, starts the work and stays in exec until Finish
 * accepts the dialog. A stop is a request only: the dialog stays open, with its button greyed,
 * until the job reports its end. The stop and finish flags are not reset, so StopRequested still
 * answers after RunJob returns, and one dialog serves one run.
 */
#include "widgets/SendingProgressDialog.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

namespace {

const QSize kSize(320, 130);

} // namespace

SendingProgressDialog::SendingProgressDialog(QWidget* parent, const ProgressTexts& texts)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_stoppable(texts.stoppable)
{
    setObjectName(QStringLiteral("SendingProgressDialog"));
    setWindowTitle(texts.title);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(kSize);

    auto* caption = new QLabel(texts.caption, this);
    caption->setGeometry(16, 12, 288, 20);
    // m_progressText already holds its initial text from the class, which stands until the first
    // progress report.
    m_stateLabel = new QLabel(m_progressText, this);
    m_stateLabel->setObjectName(QStringLiteral("Stanje"));
    // Keeps Qt from reading the text as markup.
    m_stateLabel->setTextFormat(Qt::PlainText);
    m_stateLabel->setGeometry(16, 34, 288, 20);
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("Napredek"));
    m_progressBar->setGeometry(16, 58, 288, 20);
    // A range of 0 to 0 makes the bar a busy indicator, as no total is known yet.
    m_progressBar->setRange(0, 0);
    m_progressBar->setTextVisible(false);
    // A screen reader gets the caption without its colon, since the bar shows no text of its own.
    m_progressBar->setAccessibleName(QString(texts.caption).remove(u':'));
    m_stopButton = new QPushButton(QStringLiteral("Ustavi"), this);
    m_stopButton->setObjectName(QStringLiteral("Ustavi"));
    m_stopButton->setGeometry(112, 90, 96, 28);
    m_stopButton->setVisible(m_stoppable);
    connect(m_stopButton, &QPushButton::clicked, this, &SendingProgressDialog::UstaviClick);
}

void SendingProgressDialog::RunJob(GatewayJob& job, GatewayJob::Work work)
{
    // Connected before Start, so that not even an early signal of the job is missed. They are
    // undone after exec because the job belongs to the caller and may outlive this run.
    const QMetaObject::Connection progress = connect(&job, &GatewayJob::ProgressChanged, this,
                                                     &SendingProgressDialog::ShowProgress);
    const QMetaObject::Connection stop = connect(this, &SendingProgressDialog::StopClicked, &job,
                                                 &GatewayJob::RequestStop);
    const QMetaObject::Connection end = connect(&job, &GatewayJob::Finished, this, &SendingProgressDialog::Finish);
    job.Start(std::move(work));
    exec();
    disconnect(progress);
    disconnect(stop);
    disconnect(end);
}

void SendingProgressDialog::ShowProgress(int done, int total)
{
    m_progressText = QStringLiteral("%1 od %2").arg(done).arg(total);
    ShowState();
    // A total of 0 would turn the bar back into a busy indicator; with at least 1, a report of 0
    // of 0 shows an empty bar.
    m_progressBar->setRange(0, std::max(total, 1));
    m_progressBar->setValue(done);
}

// Both a progress report and a stop request come through here, so the note about stopping stays
// when the count moves on, as in "3 od 12 – ustavljam po tem sporočilu".
void SendingProgressDialog::ShowState()
{
    m_stateLabel->setText(m_stopRequested ? m_progressText + QStringLiteral(" – ustavljam po tem sporočilu")
                                          : m_progressText);
}

void SendingProgressDialog::Finish()
{
    // From here on reject closes the dialog instead of asking for a stop.
    m_finished = true;
    accept();
}

// Escape and the window's close button stop the run rather than hide its progress.
void SendingProgressDialog::reject()
{
    if (m_finished) {
        QDialog::reject();
        return;
    }
    UstaviClick();
}

void SendingProgressDialog::UstaviClick()
{
    // Reached from reject as well as from the button, so the hidden or disabled button alone is
    // not enough: this lets StopClicked out once at most, and not at all for work that cannot
    // stop.
    if (m_stopRequested || !m_stoppable) return;
    m_stopRequested = true;
    m_stopButton->setEnabled(false);
    ShowState();
    emit StopClicked();
}
