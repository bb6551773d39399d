#pragma once

#include <QGroupBox>

class QCheckBox;
class QLabel;
class QListWidget;
struct PromotionPreview;

// The preview: which class moves where, which are deleted, and how many go.
class PromotionListBox : public QGroupBox {
    Q_OBJECT
public:
    explicit PromotionListBox(QWidget* parent);

    // Whether the leaving pupils' log lines go with them.
    bool ClearLeavingLog() const;
    void ClearLines();
    void ShowPreview(const PromotionPreview& preview);

private:
    QListWidget* m_list;
    QLabel* m_classCount;
    QLabel* m_studentCount;
    QCheckBox* m_clearLeavingLog;
};
