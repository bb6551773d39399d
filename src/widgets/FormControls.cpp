#include "widgets/FormControls.h"

#include "widgets/Windows1250Validator.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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
