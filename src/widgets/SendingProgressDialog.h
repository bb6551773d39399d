#pragma once

#include "jobs/GatewayJob.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// What a progress dialog says: a sending run's texts unless told otherwise. Work
// that cannot stop halfway (one report) has no stop button.
struct ProgressTexts {
    QString title = QStringLiteral("Pošiljanje sporočil");
    QString caption = QStringLiteral("Sporočila, predana strežniku:");
    bool stoppable = true;
};

// Shown while gateway work runs (a sending run hands its messages over, a refresh
// asks for their states): "n od N" and a button that stops the work after the
// message in hand. It is modal, so the user starts nothing else meanwhile; closing
// it asks for the stop too.
class SendingProgressDialog : public QDialog {
    Q_OBJECT
public:
    explicit SendingProgressDialog(QWidget* parent, const ProgressTexts& texts = {});

    // Starts work in job and shows the dialog modally until the work has ended;
    // the job's progress fills it and "Ustavi" asks the job to stop. The window
    // thread keeps handling events meanwhile (the work runs on the job's thread).
    void RunJob(GatewayJob& job, GatewayJob::Work work);

    void ShowProgress(int done, int total);
    bool StopRequested() const { return m_stopRequested; }
    // The run has ended: the dialog goes.
    void Finish();

signals:
    void StopClicked();

protected:
    void reject() override;

private:
    void UstaviClick();
    void ShowState();

    // objectNames "Stanje", "Napredek" and "Ustavi".
    QLabel* m_stateLabel = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QPushButton* m_stopButton = nullptr;
    bool m_stoppable;
    bool m_stopRequested = false;
    bool m_finished = false;
    QString m_progressText = QStringLiteral("Povezovanje s strežnikom ...");
};
