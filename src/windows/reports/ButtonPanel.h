#pragma once

#include "widgets/Pictures.h"

#include <QFrame>

class QPushButton;

// A raised panel that holds one button with a picture.
class ButtonPanel : public QFrame {
    Q_OBJECT
public:
    ButtonPanel(const QString& panelName, const QString& buttonName, const QString& caption, Picture picture,
                QWidget* parent);

    void SetButtonEnabled(bool enabled);

signals:
    void Pressed();

private:
    QPushButton* m_button;
};
