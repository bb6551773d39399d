#include "widgets/FormControls.h"

#include "widgets/Windows1250Validator.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>

namespace {

bool IsField(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget)
           || qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QAbstractItemView*>(widget)
           || qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QTextEdit*>(widget);
}

// What a screen reader says for a caption: no accelerator mark, no closing colon.
QString Spoken(QString caption)
{
    caption.remove(u'&');
    caption = caption.trimmed();
    if (caption.endsWith(u':')) caption.chop(1);
    return caption;
}

// The field that label stands before: right of it on its row or, failing that,
// just below it, nearest first; nullptr: none.
QWidget* FieldOfLabel(const QLabel* label)
{
    const QRect place = label->geometry();
    QWidget* beside = nullptr;
    QWidget* below = nullptr;
    for (QObject* sibling : label->parent()->children()) {
        auto* widget = qobject_cast<QWidget*>(sibling);
        if (!widget || !IsField(widget)) continue;
        const QRect field = widget->geometry();
        const bool sameRow = field.top() <= place.center().y() && place.center().y() <= field.bottom();
        if (sameRow && field.left() >= place.right() - 4 && (!beside || field.left() < beside->x())) beside = widget;
        const bool under = field.top() >= place.bottom() - 4 && field.top() <= place.bottom() + 12
                           && field.left() < place.right() && place.left() < field.right();
        if (under && (!below || field.top() < below->y())) below = widget;
    }
    return beside ? beside : below;
}

// The buddy itself where it is a field, else the first field inside it (a row of
// a field and its buttons).
QWidget* FieldIn(QWidget* buddy)
{
    if (IsField(buddy)) return buddy;
    for (auto* child : buddy->findChildren<QWidget*>())
        if (IsField(child)) return child;
    return nullptr;
}

void NameField(QLabel* label)
{
    if (label->text().isEmpty() || !label->parent()) return;
    QWidget* field = label->buddy() ? FieldIn(label->buddy()) : FieldOfLabel(label);
    if (!field || !field->accessibleName().isEmpty()) return;
    if (!label->buddy()) label->setBuddy(field);
    field->setAccessibleName(Spoken(label->text()));
}

// A radio button or check box by its text or, without one, by the label just right of it.
void NameChoice(QAbstractButton* button)
{
    if (!button->accessibleName().isEmpty()) return;
    if (!button->text().isEmpty()) {
        button->setAccessibleName(Spoken(button->text()));
        return;
    }
    const QRect place = button->geometry();
    const QLabel* nearest = nullptr;
    for (QObject* sibling : button->parent()->children()) {
        auto* label = qobject_cast<const QLabel*>(sibling);
        if (!label || label->text().isEmpty()) continue;
        const QRect caption = label->geometry();
        const bool sameRow = caption.top() <= place.center().y() && place.center().y() <= caption.bottom();
        if (sameRow && caption.left() >= place.right() - 4 && (!nearest || caption.left() < nearest->x()))
            nearest = label;
    }
    if (nearest) button->setAccessibleName(Spoken(nearest->text()));
}

// The caption of a check box just left of field on its row ("Obdobje od" before a date).
QString CheckBoxBefore(const QWidget* field)
{
    const QRect place = field->geometry();
    const QCheckBox* nearest = nullptr;
    for (QObject* sibling : field->parent()->children()) {
        auto* box = qobject_cast<const QCheckBox*>(sibling);
        if (!box || box->text().isEmpty()) continue;
        const QRect caption = box->geometry();
        const bool sameRow = caption.top() <= place.center().y() && place.center().y() <= caption.bottom();
        if (sameRow && caption.right() <= place.left() + 4
            && (!nearest || caption.right() > nearest->geometry().right()))
            nearest = box;
    }
    return nearest ? nearest->text() : QString();
}

// A field without a label says its prompt, the check box that turns it on, or the
// caption of its group box.
void NameUnlabelledField(QWidget* field)
{
    if (!IsField(field) || !field->accessibleName().isEmpty()) return;
    QString prompt;
    if (auto* list = qobject_cast<QComboBox*>(field); list && list->lineEdit())
        prompt = list->lineEdit()->placeholderText();
    if (auto* line = qobject_cast<QLineEdit*>(field)) prompt = line->placeholderText();
    if (prompt.isEmpty() && field->parent()) prompt = CheckBoxBefore(field);
    if (prompt.isEmpty())
        if (auto* group = qobject_cast<QGroupBox*>(field->parentWidget())) prompt = group->title();
    if (!prompt.isEmpty()) field->setAccessibleName(Spoken(prompt));
}

} // namespace

QLabel* MakeLabel(const char* name, QRect place, const QString& text, QWidget* parent)
{
    auto* label = Make<QLabel>(name, place, parent, text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLineEdit* MakeTextField(const char* name, QRect place, QWidget* parent)
{
    auto* field = Make<QLineEdit>(name, place, parent);
    Windows1250Validator::Attach(field);
    field->setEnabled(false);
    return field;
}

QPushButton* MakeButton(const char* name, QRect place, const QString& caption, QWidget* parent)
{
    return Make<QPushButton>(name, place, parent, caption);
}

void NameControlsForScreenReaders(QWidget* window)
{
    // Labels are matched to fields by place: the layouts lay them out first.
    if (window->layout()) window->layout()->activate();
    for (auto* widget : window->findChildren<QWidget*>())
        if (widget->layout()) widget->layout()->activate();
    for (auto* button : window->findChildren<QToolButton*>())
        if (button->accessibleName().isEmpty() && !button->toolTip().isEmpty())
            button->setAccessibleName(button->toolTip());
    for (auto* button : window->findChildren<QAbstractButton*>())
        if (qobject_cast<QRadioButton*>(button) || qobject_cast<QCheckBox*>(button)) NameChoice(button);
    for (auto* label : window->findChildren<QLabel*>()) NameField(label);
    for (auto* field : window->findChildren<QWidget*>()) NameUnlabelledField(field);
}
