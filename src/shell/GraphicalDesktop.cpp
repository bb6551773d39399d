/*
 * Judges from the environment alone whether Qt has a display, and words the messages for when it
 * has none. DisplayVariables turns QT_QPA_PLATFORM into the variables that matter; for Missing one
 * of them being set is enough. Unreachable names the display after a connection has failed. Both
 * messages end in the same advice.
 */
#include "shell/GraphicalDesktop.h"

#include <QStringList>

namespace {

const QString kX11Display = QStringLiteral("DISPLAY");
const QString kWaylandDisplay = QStringLiteral("WAYLAND_DISPLAY");

// The variables one of which must name a display, empty when Qt is told to use a
// window system that finds its display by itself or needs none.
QStringList DisplayVariables(const QProcessEnvironment& environment)
{
    const QString platform = environment.value(QStringLiteral("QT_QPA_PLATFORM")).trimmed();
    if (platform.isEmpty()) return {kX11Display, kWaylandDisplay};
    // "xcb", "wayland;xcb", "xcb:option=value": the window systems tried in turn.
    QStringList variables;
    // "xcb:option=value" is cut at the colon to "xcb" and asks for DISPLAY. "wayland;xcb" stops at
    // its first part and returns an empty list, which Missing takes as nothing to check.
    for (const QString& choice : platform.split(u';', Qt::SkipEmptyParts)) {
        if (choice.section(u':', 0, 0).trimmed() != QLatin1String("xcb")) return {};
        variables << kX11Display;
    }
    return variables;
}

} // namespace

QString GraphicalDesktop::Missing(const QProcessEnvironment& environment)
{
    const QStringList variables = DisplayVariables(environment);
    if (variables.isEmpty()) return QString();
    // value() gives an empty text for an unset variable, so one set to nothing counts as unset
    // too.
    for (const QString& variable : variables)
        if (!environment.value(variable).isEmpty()) return QString();
    const QString unset = variables.size() == 1 ? QStringLiteral("spremenljivka %1 ni nastavljena").arg(variables.first())
                                                : QStringLiteral("spremenljivki %1 in %2 nista nastavljeni")
                                                      .arg(variables.first(), variables.last());
    return QStringLiteral("veltrano: program potrebuje grafično namizje, ki ga ni (%1).\n").arg(unset) + Advice();
}

QString GraphicalDesktop::Unreachable(const QProcessEnvironment& environment)
{
    QString display = environment.value(kX11Display);
    // DISPLAY is named first, in the order DisplayVariables uses when no platform is set.
    if (display.isEmpty()) display = environment.value(kWaylandDisplay);
    return QStringLiteral("veltrano: program ne more odpreti okna, ker zaslon »%1« ni dosegljiv.\n").arg(display)
         + Advice();
}

QString GraphicalDesktop::Advice()
{
    return QStringLiteral("Zaženite ga na namizju ali na navideznem zaslonu, na primer:\n"
                          "  xvfb-run -a veltrano\n");
}
