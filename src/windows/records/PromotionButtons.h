#pragma once

#include <QWidget>

class QFrame;
class QPushButton;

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
