#pragma once

#include <QRect>
#include <QString>
#include <utility>

class QComboBox;
class QFrame;
class QWidget;

// A control at its place in its parent, named as tests find it.
template <typename Widget, typename... Arguments>
Widget* Make(const char* name, QRect place, QWidget* parent, Arguments&&... arguments)
{
    auto* widget = new Widget(std::forward<Arguments>(arguments)..., parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(place);
    return widget;
}

// A list whose text can be typed, showing prompt while nothing is chosen; only
// Windows-1250 text can be typed.
QComboBox* MakePromptedComboBox(const char* name, QRect place, const QString& prompt, QWidget* parent);

// The chosen entry of a list with an edit part; -1 once the user has typed over it.
int ChosenPosition(const QComboBox* list);

// A raised panel that holds a few buttons.
QFrame* MakePanel(const char* name, QRect place, QWidget* parent);
