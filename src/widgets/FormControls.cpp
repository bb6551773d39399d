#include "widgets/FormControls.h"

#include "widgets/Windows1250Validator.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QLabel* PlaceLabel(const char* name, QRect place, const QString& text, QWidget* parent)
{
    auto* label = PlaceControl<QLabel>(name, place, parent, text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLineEdit* PlaceTextField(const char* name, QRect place, QWidget* parent)
{
    auto* field = PlaceControl<QLineEdit>(name, place, parent);
    Windows1250Validator::Attach(field);
    field->setEnabled(false);
    return field;
}

QFrame* PlaceButtonPanel(const char* name, QRect place, QWidget* parent)
{
    auto* panel = PlaceControl<QFrame>(name, place, parent);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Raised);
    return panel;
}

QPushButton* PlaceButton(const char* name, QRect place, const QString& caption, QWidget* parent)
{
    return PlaceControl<QPushButton>(name, place, parent, caption);
}
