/*
 * Shows modal message boxes and answers questions, either with real dialogs or, in test mode, by
 * recording the box and returning at once. Plain boxes and two-button questions go through Show;
 * the save question, the three-button question and the warning with details have their own
 * methods, because their buttons or contents differ. A question first takes a preset answer from
 * the shared state, then records itself if test mode is on, and otherwise opens a dialog unless
 * there was a preset. The state lasts for the whole run, so tests must reset it themselves.
 */
#include "widgets/MessageBox.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <optional>
#include <utility>

namespace {

struct TestState {
    bool testMode = false;
    QList<MessageBox::Answer> nextAnswers;
    QList<MessageBox::ShownBox> shown;
};

TestState& State()
{
    // Made at the first call and handed out by reference, so what a test hook sets is seen by the
    // next box.
    static TestState state;
    return state;
}

// The answer a test set for the next question, used once.
std::optional<MessageBox::Answer> TakeNextAnswer(TestState& state)
{
    if (state.nextAnswers.isEmpty()) return std::nullopt;
    return state.nextAnswers.takeFirst();
}

// Decides in Show whether a preset is used up, and in AskForReal which buttons appear.
// SaveQuestion counts as false: its own method takes the preset and does not come through Show.
bool IsQuestion(MessageBox::Kind kind)
{
    return kind == MessageBox::Kind::Question || kind == MessageBox::Kind::WarningQuestion;
}

QMessageBox::Icon IconOf(MessageBox::Kind kind)
{
    switch (kind) {
    case MessageBox::Kind::Warning:
    case MessageBox::Kind::WarningQuestion: return QMessageBox::Warning;
    case MessageBox::Kind::Information: return QMessageBox::Information;
    case MessageBox::Kind::Question:
    case MessageBox::Kind::SaveQuestion: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

bool AskForReal(QWidget* parent, MessageBox::Kind kind, const QString& title, const QString& text)
{
    QMessageBox box(IconOf(kind), title, text, QMessageBox::NoButton, parent);
    // Left to itself Qt guesses whether a text is markup, and tags in it would be rendered instead
    // of shown as written.
    box.setTextFormat(Qt::PlainText);
    if (IsQuestion(kind)) {
        QPushButton* yes = box.addButton(QStringLiteral("Da"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("Ne"), QMessageBox::NoRole);
        // A question may start a mass mailing: Enter alone must not say yes.
        box.setDefaultButton(no);
        // Escape and closing the box count as a click on this button, so the result is then false.
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes;
    }
    box.addButton(QStringLiteral("V redu"), QMessageBox::AcceptRole);
    box.exec();
    return true;
}

MessageBox::Answer AskWithOtherForReal(QWidget* parent, const QString& title, const QString& text, const QString& other)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* yes = box.addButton(QStringLiteral("Da"), QMessageBox::YesRole);
    QPushButton* third = box.addButton(other, QMessageBox::ActionRole);
    QPushButton* no = box.addButton(QStringLiteral("Ne"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    if (box.clickedButton() == yes) return MessageBox::Answer::Yes;
    if (box.clickedButton() == third) return MessageBox::Answer::Other;
    return MessageBox::Answer::No;
}

MessageBox::Answer AskToSaveForReal(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* yes = box.addButton(QStringLiteral("Da"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Ne"), QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Prekliči"), QMessageBox::RejectRole);
    // Unlike in the other questions Enter says yes, which saves, and Escape goes back, so neither
    // key drops the changes.
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes) return MessageBox::Answer::Yes;
    if (box.clickedButton() == no) return MessageBox::Answer::No;
    return MessageBox::Answer::Cancel;
}

void WarnWithDetailsForReal(QWidget* parent, const QString& title, const QString& text, const QString& details)
{
    QDialog box(parent);
    box.setObjectName(QStringLiteral("DetailsMessageBox"));
    box.setWindowTitle(title);
    box.setMinimumWidth(480);
    auto* icon = new QLabel(&box);
    icon->setPixmap(box.style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    auto* message = new QLabel(text, &box);
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    // Open and read-only: what the user typed, to copy from, never lost behind a button.
    auto* kept = new QPlainTextEdit(details, &box);
    kept->setObjectName(QStringLiteral("DetailsText"));
    kept->setReadOnly(true);
    // Set after setReadOnly, which puts in interaction flags of its own; in the other order
    // selecting by keyboard would be lost.
    kept->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    auto* buttons = new QDialogButtonBox(&box);
    QPushButton* ok = buttons->addButton(QStringLiteral("V redu"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    auto* layout = new QGridLayout(&box);
    layout->addWidget(icon, 0, 0, Qt::AlignTop);
    layout->addWidget(message, 0, 1);
    layout->addWidget(kept, 1, 0, 1, 2);
    layout->addWidget(buttons, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    // Keeps the focus off the text box, which was made before the button, so that Enter closes the
    // box.
    ok->setFocus();
    box.exec();
}

} // namespace

void MessageBox::WarningWithDetails(QWidget* parent, const QString& title, const QString& text, const QString& details)
{
    TestState& state = State();
    if (state.testMode) {
        // A warning takes no preset, so answers queued for later questions stay in place.
        state.shown.append({Kind::Warning, title, text, details});
        return;
    }
    WarnWithDetailsForReal(parent, title, text, details);
}

MessageBox::Answer MessageBox::SaveQuestion(QWidget* parent, const QString& title, const QString& text)
{
    TestState& state = State();
    // Taken before the mode is looked at, so a preset is used up in both modes; outside test mode
    // it answers in place of the dialog.
    const std::optional<Answer> preset = TakeNextAnswer(state);
    if (state.testMode) {
        state.shown.append({Kind::SaveQuestion, title, text});
        return preset.value_or(Answer::No);
    }
    if (preset) return *preset;
    return AskToSaveForReal(parent, title, text);
}

void MessageBox::Warning(QWidget* parent, const QString& title, const QString& text)
{
    Show(parent, Kind::Warning, title, text);
}

void MessageBox::Information(QWidget* parent, const QString& title, const QString& text)
{
    Show(parent, Kind::Information, title, text);
}

bool MessageBox::Question(QWidget* parent, const QString& title, const QString& text)
{
    return Show(parent, Kind::Question, title, text);
}

bool MessageBox::WarningQuestion(QWidget* parent, const QString& title, const QString& text)
{
    return Show(parent, Kind::WarningQuestion, title, text);
}

MessageBox::Answer MessageBox::QuestionWithOther(QWidget* parent, const QString& title, const QString& text,
                                                 const QString& other)
{
    TestState& state = State();
    const std::optional<Answer> preset = TakeNextAnswer(state);
    if (state.testMode) {
        state.shown.append({Kind::Question, title, text});
        return preset.value_or(Answer::No);
    }
    if (preset) return *preset;
    return AskWithOtherForReal(parent, title, text, other);
}

void MessageBox::Error(QWidget* parent, const QString& text)
{
    Show(parent, Kind::Warning, QStringLiteral("Napaka"), text);
}

bool MessageBox::Show(QWidget* parent, Kind kind, const QString& title, const QString& text)
{
    TestState& state = State();
    std::optional<Answer> preset;
    // Other boxes leave the queue alone: with Yes and No queued, a question, a warning and a
    // question get Yes, nothing and No.
    if (IsQuestion(kind)) preset = TakeNextAnswer(state);
    if (state.testMode) {
        state.shown.append({kind, title, text});
        // True for a box without a choice. A question without a preset counts as No, and Other or
        // Cancel also gives false.
        return !IsQuestion(kind) || preset.value_or(Answer::No) == Answer::Yes;
    }
    if (preset) return *preset == Answer::Yes;
    return AskForReal(parent, kind, title, text);
}

void MessageBox::SetTestMode(bool on)
{
    State().testMode = on;
}

bool MessageBox::IsTestMode()
{
    return State().testMode;
}

void MessageBox::SetNextAnswer(Answer answer)
{
    // Replaces the whole queue, so answers left over from an earlier call are dropped.
    State().nextAnswers = {answer};
}

void MessageBox::SetNextAnswers(const QList<Answer>& answers)
{
    State().nextAnswers = answers;
}

const QList<MessageBox::ShownBox>& MessageBox::ShownBoxes()
{
    // A live reference: later boxes add to it and ClearShownBoxes empties it, so copy it to
    // compare before and after.
    return State().shown;
}

void MessageBox::ClearShownBoxes()
{
    State().shown.clear();
}
