#pragma once

#include <QValidator>

class QComboBox;
class QLineEdit;

// Refuses any edit that would put a character outside Windows-1250 into a text
// field, so that what is shown is what is stored and sent.
class Windows1250Validator : public QValidator {
    Q_OBJECT
public:
    explicit Windows1250Validator(QObject* parent = nullptr) : QValidator(parent) {}
    State validate(QString& input, int& position) const override;

    // Gives the field (or the edit part of an editable combo box) its own validator.
    static void Attach(QLineEdit* field);
    static void Attach(QComboBox* comboBox);
};
