#include "widgets/Windows1250TextEdit.h"

#include "text/Windows1250.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

namespace {

QString WithoutOutsideCharacters(const QString& text)
{
    // Checked one unit at a time: no half of a surrogate pair is writable.
    QString kept;
    kept.reserve(text.size());
    for (QChar character : text)
        if (!character.isSurrogate() && IsWindows1250Text(QString(character))) kept.append(character);
    return kept;
}

} // namespace

void Windows1250TextEdit::keyPressEvent(QKeyEvent* event)
{
    if (!event->text().isEmpty() && !IsWindows1250Text(event->text())) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void Windows1250TextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (IsWindows1250Text(event->commitString())) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(WithoutOutsideCharacters(event->commitString()), event->replacementStart(),
                             event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&filtered);
}

bool Windows1250TextEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return source->hasText();
}

void Windows1250TextEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source->hasText()) return;
    QMimeData plain;
    plain.setText(WithoutOutsideCharacters(source->text()));
    QPlainTextEdit::insertFromMimeData(&plain);
}
