#include "widgets/HandlerGuard.h"

#include "widgets/MessageBox.h"

#include <new>

QString ErrorText(const std::exception& error)
{
    // The library's words for it are "std::bad_alloc".
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return QStringLiteral("Računalniku je zmanjkalo pomnilnika; zaprite kakšen program in poskusite znova.");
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
