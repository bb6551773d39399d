#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// Shown while a sending run hands its messages over: "n od N" and a button that
// stops the run after the message in hand. It is modal, so the user starts nothing
// else meanwhile; closing it asks for the stop too.
class SendingProgressDialog : public QDialog {
    Q_OBJECT
public:
    explicit SendingProgressDialog(QWidget* parent);

    void ShowProgress(int done, int total);
    bool StopRequested() const { return m_stopRequested; }
    // The run has ended: the dialog goes.
    void Finish();

    QLabel* Stanje;
    QProgressBar* Napredek;
    QPushButton* Ustavi;

protected:
    void reject() override;

private:
    void UstaviClick();
    void ShowState();

    bool m_stopRequested = false;
    bool m_finished = false;
    QString m_progressText = QStringLiteral("Povezovanje s strežnikom ...");
};
