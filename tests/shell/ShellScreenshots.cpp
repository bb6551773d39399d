// Takes the pictures of the main window and the about box for the documentation:
// run it in a folder with a database, under a display, with the output folder.
#include "shell/MainUnit.h"
#include "shell/VeltranoApplication.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTest>
#include <cstdio>

namespace {

bool Save(QWidget* window, const QString& path)
{
    if (!QTest::qWaitForWindowExposed(window)) return false;
    QTest::qWait(200);
    return window->grab().save(path);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Veltrano"));
    const QStringList arguments = application.arguments();
    if (arguments.size() != 2) {
        std::fputs("usage: shell-screenshots OUTPUT_FOLDER (run in a folder with vt.mdb)\n", stderr);
        return 2;
    }
    const QDir output(arguments.at(1));
    VeltranoApplication veltrano;
    veltrano.ShowMainWindow();
    if (!Save(&veltrano.MainForm(), output.filePath(QStringLiteral("main-window.png")))) return 1;
    auto* about = veltrano.MainForm().findChild<QDialog*>(QStringLiteral("OProgramu"));
    if (!about) return 1;
    about->show();
    if (!Save(about, output.filePath(QStringLiteral("about-box.png")))) return 1;
    std::printf("saved main-window.png and about-box.png in %s\n", qPrintable(output.absolutePath()));
    return 0;
}
