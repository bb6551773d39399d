#pragma once

#include <QPlainTextEdit>

// A multi-line text field that takes in only characters Windows-1250 can write:
// typed, pasted, dropped and composed text lose the others before they arrive, so
// its change signal never sees them.
class Windows1250TextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit Windows1250TextEdit(QWidget* parent = nullptr) : QPlainTextEdit(parent) {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};
