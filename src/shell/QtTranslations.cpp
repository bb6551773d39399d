/*
 * Loads Qt's Slovenian texts into a translator owned by the application and installs it. Nothing
 * happens without an application object or once a translator is in place.
 */
#include "shell/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

void InstallQtTranslations()
{
    // QPointer becomes null when the application deletes the translator, so a later application
    // object can install its own.
    static QPointer<QTranslator> installed;
    if (installed || !QCoreApplication::instance()) return;
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QLocale slovenian(QLocale::Slovenian, QLocale::Slovenia);
    // qtbase_ where Qt ships its translations split by module, else the whole qt_.
    if (!translator->load(slovenian, QStringLiteral("qtbase"), QStringLiteral("_"), folder)
        && !translator->load(slovenian, QStringLiteral("qt"), QStringLiteral("_"), folder)) {
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
}
