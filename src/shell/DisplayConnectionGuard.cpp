/*
 * Swaps in a Qt message handler for the guard's lifetime. The constructor installs HoldMessage,
 * which queues ordinary messages and ends the process on a fatal one; the destructor puts the
 * earlier handler back and replays the queue in order. A Qt handler is a plain function, so the
 * state is file-wide and two guards must not overlap.
 */
#include "shell/DisplayConnectionGuard.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <cstdio>
#include <cstdlib>

namespace {

struct HeldMessage {
    QtMsgType type;
    // Copied, as the context's pointers may not outlive the handler call.
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

QMutex guardMutex;
QtMessageHandler previousHandler = nullptr;
QByteArray failureBytes;
QList<HeldMessage> heldMessages;

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fputs(failureBytes.constData(), stderr);
        std::fflush(stderr);
        // Nothing half-made is worth cleaning up: the application object never stood.
        std::_Exit(1);
    }
    const QMutexLocker lock(&guardMutex);
    heldMessages.append({type, context.file, context.line, context.function, context.category, text});
}

} // namespace

DisplayConnectionGuard::DisplayConnectionGuard(const QString& failureText)
{
    // Converted before the handler goes in, so the fatal path has its bytes ready.
    failureBytes = failureText.toLocal8Bit();
    previousHandler = qInstallMessageHandler(HoldMessage);
}

DisplayConnectionGuard::~DisplayConnectionGuard()
{
    qInstallMessageHandler(previousHandler);
    QList<HeldMessage> messages;
    {
        const QMutexLocker lock(&guardMutex);
        messages.swap(heldMessages);
    }
    for (const HeldMessage& message : messages) {
        // A null pointer was held as a null QByteArray and goes back as nullptr, not as an empty
        // name.
        const QMessageLogContext context(message.file.isNull() ? nullptr : message.file.constData(), message.line,
                                         message.function.isNull() ? nullptr : message.function.constData(),
                                         message.category.isNull() ? nullptr : message.category.constData());
        if (previousHandler) previousHandler(message.type, context, message.text);
        else std::fprintf(stderr, "%s\n", message.text.toLocal8Bit().constData());
    }
}
