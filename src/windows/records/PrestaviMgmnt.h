#pragma once

#include "widgets/ModalWindow.h"

class QGroupBox;
class QLabel;
class PromotionButtons;
class PromotionListBox;
class TPodatki;

// The yearly promotion: every class moves up a year, the top year leaves the
// school with its students. A safety copy of the database is made first.
class TPrestaviManageForm : public ModalWindow {
    Q_OBJECT
public:
    TPrestaviManageForm(TPodatki& podatki, QWidget* mainWindow);

    void FormCreate() override;

protected:
    void showEvent(QShowEvent* event) override;
    // A preview left open is cancelled however the window closes.
    void done(int result) override;
    // Escape closes only when the close button would: not while the preview is open.
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void OnPreviewClicked();
    void OnRunClicked();
    void OnCancelClicked();

private:
    void EnterPreviewState();
    void EnterStartState();

    TPodatki& m_podatki;
    QGroupBox* m_schoolGroup;
    PromotionButtons* m_buttons;
    PromotionListBox* m_preview;
    QLabel* m_status;
};
