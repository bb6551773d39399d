#pragma once

#include <QList>
#include <QString>

class QWidget;

// Every message box of the program goes through here: modal, plain text, one
// button (two for a question, three for a question with another way). Tests switch on test mode, in which nothing is
// shown: each box is recorded and answered at once, so no test waits on a modal box.
class MessageBox {
public:
    enum class Kind { Warning, Information, Question, WarningQuestion, SaveQuestion };
    enum class Answer { Yes, No, Other, Cancel };

    struct ShownBox {
        Kind kind;
        QString title;
        QString text;
        // What a box keeps for copying, below its text; empty for most boxes.
        QString details;
    };

    static void Warning(QWidget* parent, const QString& title, const QString& text);
    static void Information(QWidget* parent, const QString& title, const QString& text);
    // A warning that also keeps details in a read-only box, open, to copy from.
    static void WarningWithDetails(QWidget* parent, const QString& title, const QString& text, const QString& details);
    // True for "Da", false for "Ne" (and for a box closed without an answer).
    static bool Question(QWidget* parent, const QString& title, const QString& text);
    // The same with the warning icon, for a question whose "Da" deletes.
    static bool WarningQuestion(QWidget* parent, const QString& title, const QString& text);
    // "Da", "Ne" and "Prekliči" for changes not yet saved: Yes saves them, No drops
    // them, Cancel (also Escape) goes back to them. Enter says "Da".
    static Answer SaveQuestion(QWidget* parent, const QString& title, const QString& text);
    // A question with a third button captioned other between "Da" and "Ne"; "Ne"
    // is the default, and closing the box answers it too.
    static Answer QuestionWithOther(QWidget* parent, const QString& title, const QString& text, const QString& other);
    // The program's standard error box: warning icon, title "Napaka".
    static void Error(QWidget* parent, const QString& text);

    // Test hooks.
    static void SetTestMode(bool on);
    static bool IsTestMode();
    // The answer of the next question; it is used once. In test mode a question
    // without a set answer is answered "Ne"; Other answers only a question with a
    // third button, Cancel only a save question.
    static void SetNextAnswer(Answer answer);
    // The answers of the next questions, in turn.
    static void SetNextAnswers(const QList<Answer>& answers);
    static const QList<ShownBox>& ShownBoxes();
    static void ClearShownBoxes();

private:
    static bool Show(QWidget* parent, Kind kind, const QString& title, const QString& text);
};
