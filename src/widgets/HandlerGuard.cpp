#include "widgets/HandlerGuard.h"

#include "widgets/MessageBox.h"

QString ErrorText(const std::exception& error)
{
    // The program's own errors carry their Slovenian text as UTF-8.
    const QString text = QString::fromUtf8(error.what());
    return text.isEmpty() ? QStringLiteral("Neznana napaka.") : text;
}

void ShowHandlerError(QWidget* parent, const std::exception& error)
{
    MessageBox::Error(parent, ErrorText(error));
}

void ShowHandlerError(QWidget* parent, const UserError& error)
{
    MessageBox::Error(parent, error.Message());
}
