#pragma once

#include <QRect>
#include <QString>
#include <utility>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// A control with its name and its place in its parent, as the record windows lay
// them out.
template <typename Widget, typename... Arguments>
Widget* PlaceControl(const char* name, QRect place, QWidget* parent, Arguments&&... arguments)
{
    auto* widget = new Widget(std::forward<Arguments>(arguments)..., parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(place);
    return widget;
}

// A label that shows its text as plain text.
QLabel* PlaceLabel(const char* name, QRect place, const QString& text, QWidget* parent);
// A one-line field that takes only what Windows-1250 can write; disabled at first.
QLineEdit* PlaceTextField(const char* name, QRect place, QWidget* parent);
// A raised panel that holds buttons.
QFrame* PlaceButtonPanel(const char* name, QRect place, QWidget* parent);
QPushButton* PlaceButton(const char* name, QRect place, const QString& caption, QWidget* parent);
