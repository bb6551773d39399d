#include "widgets/FormControls.h"

#include "widgets/Windows1250Validator.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

bool IsField(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget)
           || qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QAbstractItemView*>(widget);
}

// What a screen reader says for a caption: no accelerator mark, no closing colon.
QString Spoken(QString caption)
{
    caption.remove(u'&');
    caption = caption.trimmed();
    if (caption.endsWith(u':')) caption.chop(1);
    return caption;
}

// The field that starts right of label on its row, nearest first; nullptr: none.
QWidget* FieldRightOf(const QLabel* label)
{
    const QRect place = label->geometry();
    QWidget* nearest = nullptr;
    for (QObject* sibling : label->parent()->children()) {
        auto* widget = qobject_cast<QWidget*>(sibling);
        if (!widget || !IsField(widget) || widget->parent() != label->parent()) continue;
        const QRect field = widget->geometry();
        const bool sameRow = field.top() <= place.center().y() && place.center().y() <= field.bottom();
        const bool right = field.left() >= place.right() - 4;
        if (sameRow && right && (!nearest || field.left() < nearest->x())) nearest = widget;
    }
    return nearest;
}

void NameField(QLabel* label)
{
    if (label->text().isEmpty() || label->buddy() || !label->parent()) return;
    QWidget* field = FieldRightOf(label);
    if (!field || !field->accessibleName().isEmpty()) return;
    label->setBuddy(field);
    field->setAccessibleName(Spoken(label->text()));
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
    for (auto* button : window->findChildren<QToolButton*>())
        if (button->accessibleName().isEmpty() && !button->toolTip().isEmpty())
            button->setAccessibleName(button->toolTip());
    for (auto* button : window->findChildren<QAbstractButton*>())
        if ((qobject_cast<QRadioButton*>(button) || qobject_cast<QCheckBox*>(button))
            && button->accessibleName().isEmpty() && !button->text().isEmpty())
            button->setAccessibleName(Spoken(button->text()));
    for (auto* label : window->findChildren<QLabel*>()) NameField(label);
}
