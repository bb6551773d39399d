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
    Stanje = new QLabel(m_progressText, this);
    Stanje->setObjectName(QStringLiteral("Stanje"));
    Stanje->setTextFormat(Qt::PlainText);
    Stanje->setGeometry(16, 34, 288, 20);
    Napredek = new QProgressBar(this);
    Napredek->setObjectName(QStringLiteral("Napredek"));
    Napredek->setGeometry(16, 58, 288, 20);
    Napredek->setRange(0, 0);
    Napredek->setTextVisible(false);
    Ustavi = new QPushButton(QStringLiteral("Ustavi"), this);
    Ustavi->setObjectName(QStringLiteral("Ustavi"));
    Ustavi->setGeometry(112, 90, 96, 28);
    Ustavi->setVisible(m_stoppable);
    connect(Ustavi, &QPushButton::clicked, this, &SendingProgressDialog::UstaviClick);
}

void SendingProgressDialog::RunJob(GatewayJob& job, GatewayJob::Work work)
{
    const QMetaObject::Connection progress =
        connect(&job, &GatewayJob::ProgressChanged, this, &SendingProgressDialog::ShowProgress);
    const QMetaObject::Connection stop = connect(this, &SendingProgressDialog::StopClicked, &job, &GatewayJob::RequestStop);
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
    Napredek->setRange(0, std::max(total, 1));
    Napredek->setValue(done);
}

void SendingProgressDialog::ShowState()
{
    Stanje->setText(m_stopRequested ? m_progressText + QStringLiteral(" – ustavljam po tem sporočilu") : m_progressText);
}

void SendingProgressDialog::Finish()
{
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
    if (m_stopRequested || !m_stoppable) return;
    m_stopRequested = true;
    Ustavi->setEnabled(false);
    ShowState();
    emit StopClicked();
}
