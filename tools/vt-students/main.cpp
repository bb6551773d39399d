// vt-students: imports pupils from a CSV file and exports them to one.
#include "StudentsCommand.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // The user's data and configuration folders are named after the program's.
    QCoreApplication::setApplicationName(QStringLiteral("Veltrano"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    StudentsCommand command(out, err);
    return command.Run(application.arguments().mid(1));
}
