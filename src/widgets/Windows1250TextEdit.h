#pragma once

#include <QPlainTextEdit>

// A multi-line text field that takes in only characters Windows-1250 can write:
// typed, pasted, dropped and composed text lose the others before they arrive, so
// its change signal never sees them. With a maximum length, an input that would
// make the text longer is refused whole, and a box says why. Tab and Shift+Tab
// move the focus; a pasted tab becomes a blank, and a box says so, since a
// message cannot carry it.
class Windows1250TextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit Windows1250TextEdit(QWidget* parent = nullptr);

    // tooLong is shown when an input is refused for the length.
    void SetMaximumLength(qsizetype maximum, const QString& tooLong);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // False, after the box, when inserted in place of the selection makes the text too long.
    bool Fits(const QString& inserted);

    qsizetype m_maximumLength = -1;
    QString m_tooLong;
};
