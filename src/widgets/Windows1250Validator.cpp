#include "widgets/Windows1250Validator.h"

#include "text/Windows1250.h"

#include <QComboBox>
#include <QLineEdit>

QValidator::State Windows1250Validator::validate(QString& input, int& /*position*/) const
{
    return IsWindows1250Text(input) ? Acceptable : Invalid;
}

void Windows1250Validator::Attach(QLineEdit* field)
{
    field->setValidator(new Windows1250Validator(field));
}

void Windows1250Validator::Attach(QComboBox* comboBox)
{
    // The edit part exists only while the box is editable, and a new one is made
    // with each change of that flag: attach after setEditable(true).
    if (QLineEdit* edit = comboBox->lineEdit()) Attach(edit);
}
