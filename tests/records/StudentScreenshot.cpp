// Takes the documentation's picture of the student window: run it under a display
// in a folder with a database (vt-newdb --demo). It shows a student in edit mode
// with one number of the right form and one of the wrong form.
#include "shell/MainUnit.h"
#include "shell/VeltranoApplication.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cstdio>

namespace {

template <typename Control>
Control* Find(QWidget* window, const char* name)
{
    auto* control = window->findChild<Control*>(QString::fromLatin1(name));
    if (!control) std::fprintf(stderr, "no control %s\n", name);
    return control;
}

bool EditAStudent(QDialog* window)
{
    auto* classes = Find<QComboBox>(window, "ListRazredov");
    auto* students = Find<QListWidget>(window, "StudentGBListBox");
    auto* edit = Find<QPushButton>(window, "UrediUcenca");
    auto* fatherNumber = Find<QLineEdit>(window, "FatherPhoneNum");
    if (!classes || !students || !edit || !fatherNumber) return false;
    QTest::keyClick(classes, Qt::Key_Down);
    QTest::keyClick(classes, Qt::Key_Down);
    students->setCurrentRow(1);
    QTest::mouseClick(edit, Qt::LeftButton);
    fatherNumber->setFocus();
    fatherNumber->selectAll();
    QTest::keyClicks(fatherNumber, QStringLiteral("12345"));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Veltrano"));
    const QStringList arguments = application.arguments();
    if (arguments.size() != 2) {
        std::fputs("usage: student-screenshot OUTPUT_FOLDER (run in a folder with vt.mdb)\n", stderr);
        return 2;
    }
    VeltranoApplication veltrano;
    veltrano.ShowMainWindow();
    TMainForm& main = veltrano.MainForm();
    if (!QTest::qWaitForWindowExposed(&main)) return 1;
    auto* window = main.findChild<QDialog*>(QStringLiteral("StudentManageForm"));
    if (!window) return 1;
    window->show();
    if (!QTest::qWaitForWindowExposed(window) || !EditAStudent(window)) return 1;
    QTest::qWait(300);
    const QString path = QDir(arguments.at(1)).filePath(QStringLiteral("student-window.png"));
    if (!window->grab().save(path)) return 1;
    std::printf("saved %s\n", qPrintable(path));
    return 0;
}
