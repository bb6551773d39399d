/*
 * Turns the command line of vt-gateway into a ParsedArguments holding a set of options, a help
 * text or an error. Parse first scans the raw arguments for one refused option, then lets Qt's
 * parser check their form, then answers a request for help, and then copies the values over the
 * defaults of a fresh ServerOptions. Option values are checked by helpers that write to one shared
 * error string. Options are handed over at the very end, once that string is empty, so a caller
 * never gets a half-read set.
 */
#include "ServerOptions.h"

#include "text/DecimalText.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace {

// Keeps Qt's parser and one error text together, so that Parse can read a run of numbers and test
// for failure once at the end. There is room for one error: with both --delay-ms and
// --max-connections wrong, the message names --max-connections, because it is read later.
struct Parser {
    QCommandLineParser parser;
    QString error;

    // An empty result means either that the option was not given or that its value was refused;
    // only a filled error tells the two apart. The bound is inclusive: with lowest 1, "1" passes
    // and "0" is refused.
    std::optional<int> Count(const QString& name, int lowest)
    {
        if (!parser.isSet(name)) return std::nullopt;
        // The view looks into the temporary string that value() returns, which lives until the end
        // of this statement; that is long enough, since only a number is kept.
        const auto value = ParseDecimal32(QStringView(parser.value(name)));
        if (!value || *value < lowest) {
            error = QStringLiteral("--%1 zahteva celo število, vsaj %2").arg(name).arg(lowest);
            return std::nullopt;
        }
        return *value;
    }

    void ReadCount(const QString& name, int lowest, int& into)
    {
        // Writes to the target only on a good value, so an option that is absent or refused leaves
        // the default from ServerOptions in place.
        if (const auto value = Count(name, lowest)) into = *value;
    }
};

void AddOptions(QCommandLineParser& parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Simulator prehoda SMS za Veltrano: govori strežniško stran protokola prehoda\n"
                       "(docs/gateway-protocol.md), sporočila, ki jih prejme, hrani v svoji datoteki in\n"
                       "zna odigrati vsako napako, ki jo mora odjemalec prestati."));
    // An entry with a third string takes a value; one without it is a flag, and giving a flag a
    // value is a parse error. The names are repeated as plain strings in Parse, so a renamed
    // option must change in both places, or Parse will see it as not set.
    parser.addOptions({
        {QStringLiteral("help"), QStringLiteral("Pokaže to pomoč in konča.")},
        {QStringLiteral("listen"),
         QStringLiteral("Posluša na NASLOV:VRATA (vrata 0 izberejo prosta). Privzeto 127.0.0.1:30000."),
         QStringLiteral("NASLOV:VRATA")},
        {QStringLiteral("accounts"),
         QStringLiteral("Datoteka, katere razdelek [accounts] ima vrstice ID=KLJUČ (berljiva le lastniku)."),
         QStringLiteral("DATOTEKA")},
        {QStringLiteral("store"),
         QStringLiteral("Datoteka, ki hrani sporočila med zagoni. Privzeto vt-gateway-store.txt."),
         QStringLiteral("DATOTEKA")},
        {QStringLiteral("state-delay-ms"), QStringLiteral("Čas, preden sporočilo zapusti stanje 0. Privzeto 3000."),
         QStringLiteral("MS")},
        {QStringLiteral("unreachable"),
         QStringLiteral("Sporočila na to številko končajo v stanju 2 (lahko večkrat ali ločeno z vejicami)."),
         QStringLiteral("ŠTEVILKA")},
        {QStringLiteral("state-in-one-piece"),
         QStringLiteral("Odgovor o stanjih (BEGIN, ID in stanje, END) pošlje v enem kosu.")},
        {QStringLiteral("piece-gap-ms"), QStringLiteral("Premor med kosi odgovora o stanjih. Privzeto 5."),
         QStringLiteral("MS")},
        {QStringLiteral("refuse-logins"), QStringLiteral("Zavrne vsako prijavo.")},
        {QStringLiteral("challenge-on-login"),
         QStringLiteral("Izziv pošlje kot odgovor na »login«, po identifikatorju pa nič.")},
        {QStringLiteral("silent-after"), QStringLiteral("Odgovori na prvih N vrstic povezave, nato nič več."),
         QStringLiteral("N")},
        {QStringLiteral("close-after"), QStringLiteral("Odgovori na prvih N vrstic povezave, nato jo zapre."),
         QStringLiteral("N")},
        {QStringLiteral("split-replies"),
         QStringLiteral("Vsak odgovor pošlje v dveh kosih, drugega MS za prvim."), QStringLiteral("MS")},
        {QStringLiteral("delay-ms"), QStringLiteral("Pred vsakim odgovorom počaka MS."), QStringLiteral("MS")},
        {QStringLiteral("garbage"), QStringLiteral("Na vse odgovori z naključnimi bajti.")},
        {QStringLiteral("idle-timeout-ms"),
         QStringLiteral("Zapre povezavo, ki MS ne pošlje ničesar. Privzeto 120000."), QStringLiteral("MS")},
        {QStringLiteral("login-timeout-ms"),
         QStringLiteral("Zapre povezavo, ki MS po prihodu (ali po novi prijavi) še ni prijavljena, pa naj "
                        "pošilja še toliko. Privzeto 10000."),
         QStringLiteral("MS")},
        {QStringLiteral("max-connections"),
         QStringLiteral(
             "Odprtih ima največ N povezav; prek tega se umakne ena neprijavljena: najdlje nedejavna ali tista, "
             "katere prijava traja najdlje, ko traja že pol časa za prijavo. Privzeto 64."),
         QStringLiteral("N")},
        {QStringLiteral("refusal-delay-ms"), QStringLiteral("Pred odgovorom na zavrnjeno prijavo počaka MS. Privzeto 500."),
         QStringLiteral("MS")},
    });
}

// The parser's own words are Qt's English ones; the tool speaks Slovenian.
QString SlovenianHelpText(QString help)
{
    // Each replace changes the by-value parameter itself, so the chain works on one string. A word
    // Qt phrases differently is not found and stays as it is.
    return help.replace(QStringLiteral("Usage: "), QStringLiteral("Uporaba: "))
        .replace(QStringLiteral("[options]"), QStringLiteral("[možnosti]"))
        .replace(QStringLiteral("Options:"), QStringLiteral("Možnosti:"));
}

// Meant for a parser whose parse() has just failed. Unknown options are looked at first and only
// the first is named; other failures are recognised by the wording of Qt's message.
QString SlovenianParserError(const QCommandLineParser& parser)
{
    if (!parser.unknownOptionNames().isEmpty()) {
        const QString name = parser.unknownOptionNames().constFirst();
        // A one-letter name gets a single dash. Qt reads "-xy" as the options x and y, so the
        // message speaks of "-x", while "--port" is reported as "--port".
        return QStringLiteral("neznana možnost »%1%2«").arg(name.size() > 1 ? QStringLiteral("--") : QStringLiteral("-"), name);
    }
    // The patterns take the quoted option out of Qt's English sentence: "Missing value after
    // '--store'." yields "--store". They are static so that each is compiled once.
    static const QRegularExpression missing(QStringLiteral("^Missing value after '(.*)'\\.$"));
    static const QRegularExpression unexpected(QStringLiteral("^Unexpected value after '(.*)'\\.$"));
    const QString error = parser.errorText();
    if (const auto match = missing.match(error); match.hasMatch())
        return QStringLiteral("možnosti »%1« manjka vrednost").arg(match.captured(1));
    if (const auto match = unexpected.match(error); match.hasMatch())
        return QStringLiteral("možnost »%1« ne sprejme vrednosti").arg(match.captured(1));
    // A message that fits neither pattern is passed on in Qt's words, so the user still learns
    // something.
    return error;
}

// Changes the options only after address and port have both passed, so a failed call leaves the
// defaults untouched.
bool ReadListen(const QString& text, ServerOptions& options, QString& error)
{
    // Set before the checks so that every early return already carries the message.
    error = QStringLiteral("--listen zahteva NASLOV:VRATA, na primer 127.0.0.1:30000");
    // The last colon separates the port, because an IPv6 address has colons of its own:
    // "[::1]:30000" splits into "[::1]" and "30000", and the brackets are dropped below to leave
    // "::1".
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon < 0) return false;
    const std::optional<qint32> port = ParseDecimal32(QStringView(text).mid(colon + 1));
    // Port 0 is allowed and lets the system pick a free one. The upper bound is the largest
    // quint16, so the cast below cannot change the number.
    if (!port || *port < 0 || *port > 65535) return false;
    QString host = text.left(colon);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']'))) host = host.mid(1, host.size() - 2);
    // QHostAddress reads only numeric addresses and looks up no names, so "localhost" is
    // translated here. Any other host name gives a null address and is refused.
    const QHostAddress address = host == QLatin1String("localhost") ? QHostAddress(QHostAddress::LocalHost)
                                                                    : QHostAddress(host);
    if (address.isNull()) return false;
    // Needed on success: Parse passes its shared error string in and tests it again after the
    // numbers, so a message left here would reject a valid --listen.
    error.clear();
    options.listenAddress = address;
    options.listenPort = quint16(*port);
    return true;
}

} // namespace

ParsedArguments ServerOptions::Parse(const QStringList& arguments)
{
    Parser p;
    AddOptions(p.parser);
    ParsedArguments parsed;
    // Every user of the machine can read a command line: keys never stand on one.
    for (const QString& argument : arguments) {
        // Checked before the parser runs, which would only call the option unknown. Both
        // "--account X" and "--account=X" are caught, while "--accounts" matches neither test.
        if (argument == QLatin1String("--account") || argument.startsWith(QLatin1String("--account="))) {
            parsed.error = QStringLiteral("možnosti --account ni več: vrstice ID=KLJUČ zapišite v razdelek [accounts] "
                                          "datoteke, ki jo sme brati le lastnik, in jo navedite z --accounts DATOTEKA");
            return parsed;
        }
    }
    // parse() only reports failure, whereas Qt's process() would print its own message and end the
    // program.
    if (!p.parser.parse(arguments)) {
        parsed.error = SlovenianParserError(p.parser);
        return parsed;
    }
    // Reached only when the whole line parsed, so --help beside an unknown option still gives the
    // error.
    if (p.parser.isSet(QStringLiteral("help"))) {
        parsed.helpText = SlovenianHelpText(p.parser.helpText());
        return parsed;
    }
    if (!p.parser.positionalArguments().isEmpty()) {
        parsed.error = QStringLiteral("nepričakovan argument: %1").arg(p.parser.positionalArguments().first());
        return parsed;
    }
    ServerOptions options;
    if (p.parser.isSet(QStringLiteral("listen"))
        && !ReadListen(p.parser.value(QStringLiteral("listen")), options, p.error)) {
        parsed.error = p.error;
        return parsed;
    }
    // Without --accounts this stays empty, which the caller takes as "no file". The store file has
    // a default name, so it is overwritten only when the option is set.
    options.accountsFile = p.parser.value(QStringLiteral("accounts"));
    if (p.parser.isSet(QStringLiteral("store"))) options.storeFile = p.parser.value(QStringLiteral("store"));
    // Repeated options and comma lists add up in one set: "--unreachable 1,2 --unreachable 3"
    // gives 1, 2 and 3.
    for (const QString& numbers : p.parser.values(QStringLiteral("unreachable")))
        for (const QString& number : numbers.split(QLatin1Char(','), Qt::SkipEmptyParts))
            options.unreachableNumbers.insert(number.trimmed());
    options.stateInOnePiece = p.parser.isSet(QStringLiteral("state-in-one-piece"));
    options.refuseLogins = p.parser.isSet(QStringLiteral("refuse-logins"));
    options.challengeOnLogin = p.parser.isSet(QStringLiteral("challenge-on-login"));
    options.garbage = p.parser.isSet(QStringLiteral("garbage"));
    p.ReadCount(QStringLiteral("state-delay-ms"), 0, options.stateDelayMs);
    p.ReadCount(QStringLiteral("piece-gap-ms"), 0, options.pieceGapMs);
    // Zero is a real value here and in the next two reads; the default of -1, which switches the
    // behaviour off, cannot be typed.
    p.ReadCount(QStringLiteral("silent-after"), 0, options.silentAfterLines);
    p.ReadCount(QStringLiteral("close-after"), 0, options.closeAfterLines);
    p.ReadCount(QStringLiteral("split-replies"), 0, options.splitRepliesMs);
    p.ReadCount(QStringLiteral("delay-ms"), 0, options.delayMs);
    p.ReadCount(QStringLiteral("idle-timeout-ms"), 1, options.idleTimeoutMs);
    p.ReadCount(QStringLiteral("login-timeout-ms"), 1, options.loginTimeoutMs);
    p.ReadCount(QStringLiteral("max-connections"), 1, options.maxConnections);
    p.ReadCount(QStringLiteral("refusal-delay-ms"), 0, options.refusalDelayMs);
    // The single check for all the number reads above.
    if (!p.error.isEmpty()) {
        parsed.error = p.error;
        return parsed;
    }
    parsed.options = options;
    return parsed;
}
