#include "startup/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace {

// qtbase_ where Qt ships its translations split by module, else the whole qt_.
void InstallQtsOwn(const QLocale& slovenian)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(slovenian, QStringLiteral("qtbase"), QStringLiteral("_"), folder)
        && !translator->load(slovenian, QStringLiteral("qt"), QStringLiteral("_"), folder)) {
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
}

// Installed last, so that it is asked first for the texts it has.
QTranslator* InstallProgramsOwn()
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral(":/translations/qt_more_sl.qm"))) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

} // namespace

void InstallQtTranslations()
{
    // Each translator goes with the application it was installed in.
    static QPointer<QTranslator> installed;
    if (installed || !QCoreApplication::instance()) return;
    InstallQtsOwn(QLocale(QLocale::Slovenian, QLocale::Slovenia));
    installed = InstallProgramsOwn();
}
