/*
 * Filters what enters a plain text field by keys, by input methods and by pasting or dropping.
 * Composed and pasted text first loses its outside characters, then has its tabs turned into
 * blanks, and is measured by Fits last, so that only what would really enter counts. A key press
 * is taken or refused whole.
 */
#include "widgets/Windows1250TextEdit.h"

#include "text/Windows1250.h"
#include "widgets/MessageBox.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

namespace {

// A character beyond 16 bits is stored as two surrogates and loses both.
QString WithoutOutsideCharacters(const QString& text)
{
    // Checked one unit at a time: no half of a surrogate pair is writable.
    QString kept;
    kept.reserve(text.size());
    for (QChar character : text)
        if (!character.isSurrogate() && IsWindows1250Text(QString(character))) kept.append(character);
    return kept;
}

// Each tab of text as a blank; a box tells the user when there was one.
QString WithBlanksForTabs(const QString& text, QWidget* parent)
{
    if (!text.contains(u'\t')) return text;
    MessageBox::Information(parent, QStringLiteral("Tabulator"),
                            QStringLiteral("Tabulatorji v vstavljenem besedilu so zamenjani s presledki."));
    QString blanks = text;
    blanks.replace(u'\t', u' ');
    return blanks;
}

} // namespace

Windows1250TextEdit::Windows1250TextEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
}

void Windows1250TextEdit::SetMaximumLength(qsizetype maximum, const QString& tooLong)
{
    m_maximumLength = maximum;
    m_tooLong = tooLong;
}

bool Windows1250TextEdit::Fits(const QString& inserted)
{
    // A negative maximum means no limit, and an empty insertion passes even when the text is
    // already too long.
    if (m_maximumLength < 0 || inserted.isEmpty()) return true;
    const QTextCursor cursor = textCursor();
    const qsizetype replaced = cursor.selectionEnd() - cursor.selectionStart();
    // characterCount() includes the closing paragraph separator, hence the - 1. With a maximum of
    // 160, 158 characters and 3 of them selected, 5 new ones fit (158 - 3 + 5 = 160) and 6 are
    // refused.
    if (document()->characterCount() - 1 - replaced + inserted.size() <= m_maximumLength) return true;
    MessageBox::Warning(this, QStringLiteral("Napaka"), m_tooLong);
    return false;
}

void Windows1250TextEdit::keyPressEvent(QKeyEvent* event)
{
    // Where no other control takes the focus, a tab still never enters the text.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        event->ignore();
        return;
    }
    if (!event->text().isEmpty() && !IsWindows1250Text(event->text())) {
        event->accept();
        return;
    }
    // Enter adds a line break, which counts as a character too.
    const bool printable = !event->text().isEmpty() && (event->text().at(0).isPrint() || event->text() == "\r");
    // Keys whose text is not printable, such as Backspace, are not measured, so a full field does
    // not block them here.
    if (printable && !Fits(event->text())) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void Windows1250TextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString kept = WithBlanksForTabs(WithoutOutsideCharacters(event->commitString()), this);
    if (!Fits(kept)) {
        event->accept();
        return;
    }
    if (kept == event->commitString()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // The changed text travels in a new event, which must carry over the composing text, its
    // attributes and the replaced range.
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&filtered);
}

bool Windows1250TextEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return source->hasText();
}

void Windows1250TextEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source->hasText()) return;
    const QString kept = WithBlanksForTabs(WithoutOutsideCharacters(source->text()), this);
    if (!Fits(kept)) return;
    // Holds the filtered text alone, so other formats of the source, such as HTML, stay behind.
    QMimeData plain;
    plain.setText(kept);
    QPlainTextEdit::insertFromMimeData(&plain);
}
