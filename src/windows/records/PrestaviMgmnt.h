#pragma once

#include "widgets/ModalWindow.h"

#include <QGroupBox>

class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class TPodatki;
struct PromotionPreview;

// The buttons that show the preview, carry the promotion out or leave the preview.
class PromotionButtons : public QWidget {
    Q_OBJECT
public:
    explicit PromotionButtons(QWidget* parent);

    void SetPreviewing(bool previewing);
    // With nothing to promote the promotion cannot be started.
    void SetPromotionPossible(bool possible);
    bool Previewing() const;

signals:
    void ShowListClicked();
    void PromoteClicked();
    void CancelClicked();

private:
    QFrame* m_startPanel;
    QPushButton* m_previewButton;
    QFrame* m_runPanel;
    QPushButton* m_runButton;
    QPushButton* m_cancelButton;
};

// The preview: which class moves where, which are deleted, and how many go.
class PromotionListBox : public QGroupBox {
    Q_OBJECT
public:
    explicit PromotionListBox(QWidget* parent);

    void ClearLines();
    void ShowPreview(const PromotionPreview& preview);
    // "Izbriši tudi sporočila učencem, ki odhajajo": off each time the list is shown.
    bool ClearLeavingLog() const;

private:
    QCheckBox* m_clearLeavingLog;
    QListWidget* m_list;
    QLabel* m_classCount;
    QLabel* m_studentCount;
};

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
