// vt-gateway: a gateway simulator, the peer for tests, demos and installers.
#include "AccountBook.h"
#include "GatewayServer.h"
#include "MessageStore.h"
#include "ServerOptions.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

// Returns the code it was given, so that main can report and leave in one statement: 2 for bad
// arguments or accounts, 1 when the store or the listening fails.
int Fail(const QString& message, int code)
{
    std::fprintf(stderr, "vt-gateway: %s\n", qPrintable(message));
    return code;
}

bool LoadAccounts(const ServerOptions& options, AccountBook& accounts, QString* error)
{
    // No accounts file is not an error: the book stays empty and main only prints a warning.
    return options.accountsFile.isEmpty() || accounts.LoadFile(options.accountsFile, error);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const ParsedArguments parsed = ServerOptions::Parse(application.arguments());
    // Tested before the options, because a help result carries no options either and would
    // otherwise be taken for an error.
    if (!parsed.helpText.isEmpty()) {
        std::fputs(qPrintable(parsed.helpText), stdout);
        return 0;
    }
    if (!parsed.options) return Fail(parsed.error + QStringLiteral(" (glejte --help)"), 2);
    const ServerOptions& options = *parsed.options;

    AccountBook accounts;
    QString error;
    if (!LoadAccounts(options, accounts, &error)) return Fail(error, 2);
    if (accounts.IsEmpty()) std::fprintf(stderr, "vt-gateway: ni nobenega računa, zato bo vsaka prijava zavrnjena\n");

    MessageStore store(options.storeFile);
    if (!store.Open(&error)) return Fail(error, 1);
    // Declared last, so it is destroyed first, while the accounts and the store it was given still
    // exist.
    GatewayServer server(options, accounts, store);
    if (!server.Listen(&error)) return Fail(error, 1);
    // Scripts and tests wait for this line; it must not sit in a buffer.
    std::printf("listening on %s\n", qPrintable(server.ListeningOn()));
    std::fflush(stdout);
    return application.exec();
}
