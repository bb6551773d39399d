// Takes the pictures of the windows for the documentation: run it under a display
// in a folder with a database (vt-newdb --demo) and, for the progress dialog, a
// veltrano.ini naming a vt-gateway slow enough to watch (--delay-ms 150). With a
// window manager running (openbox under Xvfb) the dialog shows its title bar.
#include "ShownDialog.h"
#include "WindowShot.h"
#include "shell/FirstStartBox.h"
#include "shell/MainUnit.h"
#include "shell/ServerConnectionBox.h"
#include "widgets/FileDialogs.h"
#include "widgets/MessageBox.h"
#include "widgets/SendingProgressDialog.h"
#include "shell/VeltranoApplication.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QEnterEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <functional>

namespace {

void ClickCheckBox(QCheckBox* box)
{
    if (box) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

// The window's help panel open over it, as when the pointer rests on the label.
bool SaveWithHelpOpen(QWidget* window, const char* helpLabel, const QString& path)
{
    auto* label = window->findChild<QLabel*>(QString::fromLatin1(helpLabel));
    if (!label) return false;
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(label, &enter);
    const bool saved = SaveWindowShot(window, path);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(label, &leave);
    return saved;
}

// A class chosen, some of its students ticked and added, a template in the editor.
void FillWorkingAreas(TMainForm& main)
{
    QTest::keyClick(main.findChild<QComboBox*>("ListRazredov"), Qt::Key_Down);
    for (int k : {1, 2, 4, 6, 7, 15})
        ClickCheckBox(main.findChild<QCheckBox*>(QStringLiteral("StudentCheckBox%1").arg(k)));
    QTest::mouseClick(main.findChild<QPushButton*>("FillTheListBox"), Qt::LeftButton);
    QTest::keyClick(main.findChild<QComboBox*>("TipSporocila"), Qt::Key_Down);
}

// A student in edit mode with one number of the right form and one of the wrong form.
void EditAStudent(QDialog& window)
{
    QTest::keyClick(window.findChild<QComboBox*>("ListRazredov"), Qt::Key_Down);
    QTest::keyClick(window.findChild<QComboBox*>("ListRazredov"), Qt::Key_Down);
    auto* students = window.findChild<QListWidget*>("StudentGBListBox");
    students->setFocus();
    QTest::keyClick(students, Qt::Key_Down);
    QTest::keyClick(students, Qt::Key_Down);
    QTest::mouseClick(window.findChild<QPushButton*>("UrediUcenca"), Qt::LeftButton);
    auto* fatherNumber = window.findChild<QLineEdit*>("FatherPhoneNum");
    fatherNumber->setFocus();
    fatherNumber->selectAll();
    QTest::keyClicks(fatherNumber, QStringLiteral("12345"));
}

// The screen around the main window, so the dialog shows over what it blocks.

// Presses "Pošlji!" and takes the progress dialog once a few messages have gone,
// then stops the run. The boxes around the run are answered without showing.
bool SaveProgressDialog(TMainForm& main, const QString& path)
{
    bool saved = false;
    QTimer watcher;
    watcher.setInterval(20);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* dialog = main.findChild<SendingProgressDialog*>();
        if (!dialog || !dialog->isVisible()
            || !dialog->findChild<QLabel*>("Stanje")->text().startsWith(QStringLiteral("3 od")))
            return;
        watcher.stop();
        saved = SaveFrameArea(&main, path);
        QTest::mouseClick(dialog->findChild<QPushButton*>("Ustavi"), Qt::LeftButton);
    });
    watcher.start();
    MessageBox::SetNextAnswer(MessageBox::Answer::Yes);
    QTest::mouseClick(main.findChild<QPushButton*>("Poslji"), Qt::LeftButton);
    if (!saved) std::fputs("shell-screenshots: the gateway of veltrano.ini did not take three messages\n", stderr);
    return saved;
}

void Press(QDialog& window, const char* button);

// "Predogled" with its second message chosen by a click, as the staff see it.
bool SavePreview(TMainForm& main, const QString& path)
{
    bool saved = false;
    WhenModalShown(
        "SendingPreviewForm",
        [&](QDialog& preview) {
            auto* messages = preview.findChild<QTableView*>("Sporocila");
            const QRect row = messages->visualRect(messages->model()->index(1, 0));
            QTest::mouseClick(messages->viewport(), Qt::LeftButton, {}, row.center());
            saved = SaveWindowShot(&preview, path);
            Press(preview, "BackToMain");
        },
        &main);
    QTest::mouseClick(main.findChild<QPushButton*>("Predogled"), Qt::LeftButton);
    return saved;
}

// The question before a run, shown for real (boxes are otherwise only recorded),
// then answered "Ne".
bool SaveConfirmation(TMainForm& main, const QString& path)
{
    bool saved = false;
    MessageBox::SetTestMode(false);
    WhenModalShown(
        nullptr,
        [&](QDialog& box) {
            saved = SaveWindowShot(&box, path);
            for (QPushButton* button : box.findChildren<QPushButton*>())
                if (button->text() == QStringLiteral("Ne")) QTest::mouseClick(button, Qt::LeftButton);
        },
        &main);
    QTest::mouseClick(main.findChild<QPushButton*>("Poslji"), Qt::LeftButton);
    MessageBox::SetTestMode(true);
    return saved;
}

// Opens a record window, brings it to the state worth showing and saves it.
bool SaveRecordWindow(TMainForm& main, const char* name, const std::function<void(QDialog&)>& prepare,
                      const QString& path)
{
    auto* window = main.findChild<QDialog*>(QString::fromLatin1(name));
    if (!window) return false;
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) return false;
    prepare(*window);
    const bool saved = SaveWindowShot(window, path);
    window->reject();
    return saved;
}

void Press(QDialog& window, const char* button)
{
    QTest::mouseClick(window.findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
}

// A class being edited, a template being edited with the entity list, the school,
// and the promotion's preview.
bool SaveRecordWindows(TMainForm& main, const QDir& output)
{
    return SaveRecordWindow(
               main, "ClassManageForm",
               [](QDialog& window) {
                   auto* classes = window.findChild<QListWidget*>("RazredListBox");
                   classes->setFocus();
                   for (int row = 0; row < 3; ++row) QTest::keyClick(classes, Qt::Key_Down);
                   Press(window, "UrediRazred");
               },
               output.filePath(QStringLiteral("class-window.png")))
           && SaveRecordWindow(
               main, "SchoolManageForm", [](QDialog&) {}, output.filePath(QStringLiteral("school-window.png")))
           && SaveRecordWindow(
               main, "MessageManageForm",
               [](QDialog& window) {
                   auto* list = window.findChild<QComboBox*>("ChooseGroupBox");
                   ChooseWithArrowKeys(list, 1);
                   Press(window, "UrediSMS");
               },
               output.filePath(QStringLiteral("template-window.png")))
           && SaveRecordWindow(
               main, "PrestaviManageForm", [](QDialog& window) { Press(window, "PrikaziSeznam"); },
               output.filePath(QStringLiteral("promotion-window.png")));
}

// The settings window with its frame, as the window manager draws it; the key stays hidden.
bool SaveGatewaySettings(TMainForm& main, const QString& path)
{
    auto* window = main.findChild<QDialog*>(QStringLiteral("GatewaySettingsForm"));
    if (!window) return false;
    window->show();
    const bool saved = SaveWindowShot(window, path);
    window->reject();
    return saved;
}

// The import's file dialog in the details view, as Qt's own texts show it in Slovenian.
bool SaveFileDialog(TMainForm& main, const QString& path)
{
    bool saved = false;
    QTimer::singleShot(0, &main, [&saved, &path] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        for (int wait = 0; !dialog && wait < 100; ++wait) {
            QTest::qWait(50);
            dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        }
        if (!dialog) return;
        if (auto* details = dialog->findChild<QAbstractButton*>(QStringLiteral("detailModeButton"))) details->click();
        // The list fills from a thread of its own.
        QTest::qWait(1000);
        saved = SaveWindowShot(dialog, path);
        dialog->reject();
    });
    ChooseFileToOpen(&main, QStringLiteral("Uvoz učencev iz datoteke"), QDir::currentPath(),
                     QStringLiteral("Vse datoteke (*)"));
    return saved;
}

// The message editor's context menu, opened by a right click as staff open it.
bool SaveContextMenu(TMainForm& main, const QString& path)
{
    auto* editor = main.findChild<QPlainTextEdit*>(QStringLiteral("TipSporocilaMemo"));
    if (!editor) return false;
    bool saved = false;
    bool done = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &main, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || done) return;
        done = true;
        poll.stop();
        QTest::qWait(300);
        const QRect area = main.frameGeometry().united(menu->geometry());
        saved = main.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(path);
        menu->close();
    });
    poll.start(50);
    const QPoint point = editor->viewport()->mapTo(&main, QPoint(60, 40));
    QTest::mouseClick(main.windowHandle(), Qt::RightButton, {}, point);
    for (int wait = 0; wait < 60 && !done; ++wait) QTest::qWait(50);
    return saved;
}

// The first start on a computer of its own, and its fourth choice filled in as
// a school's office fills it in; neither reaches a server.
bool SaveFirstStart(const QDir& output)
{
    FirstStartBox first(DatabasePlaces(QStringLiteral("/home/tajnistvo"),
                                       QStringLiteral("/home/tajnistvo/.local/share/Veltrano"),
                                       QStringLiteral("/nonexistent/veltrano.conf")));
    first.show();
    if (!SaveWindowShot(&first, output.filePath(QStringLiteral("first-start.png")))) return false;
    first.hide();
    ServerConnectionBox server;
    server.show();
    if (!QTest::qWaitForWindowExposed(&server)) return false;
    const std::pair<const char*, const char*> typed[] = {
        {"ServerHost", "streznik.sola.si"}, {"ServerDatabase", "veltrano"}, {"ServerUser", "tajnistvo"}};
    for (const auto& [name, text] : typed) {
        auto* field = server.findChild<QLineEdit*>(QString::fromLatin1(name));
        if (!field) return false;
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QString::fromLatin1(text));
    }
    const bool saved = SaveWindowShot(&server, output.filePath(QStringLiteral("server-connection.png")));
    server.hide();
    return saved;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Veltrano"));
    const QStringList arguments = application.arguments();
    if (arguments.size() != 2) {
        std::fputs("usage: shell-screenshots OUTPUT_FOLDER (run in a folder with vt.mdb and veltrano.ini)\n", stderr);
        return 2;
    }
    const QDir output(arguments.at(1));
    for (const char* needed : {"vt.mdb", "veltrano.ini"})
        if (!QFile::exists(QString::fromLatin1(needed))) {
            std::fprintf(stderr, "shell-screenshots: %s is not in the current folder\n", needed);
            return 2;
        }
    // No box may wait for a click that never comes: each is recorded and told at the end.
    MessageBox::SetTestMode(true);
    const auto tellBoxes = qScopeGuard([] {
        for (const MessageBox::ShownBox& box : MessageBox::ShownBoxes())
            std::printf("%s: %s\n", qPrintable(box.title), qPrintable(box.text));
    });
    VeltranoApplication veltrano;
    veltrano.ShowMainWindow();
    TMainForm& main = veltrano.MainForm();
    if (!QTest::qWaitForWindowExposed(&main)) return 1;
    FillWorkingAreas(main);
    if (!SaveWindowShot(&main, output.filePath(QStringLiteral("main-window.png")))) return 1;
    if (!SaveWithHelpOpen(&main, "UcenciLabelHelp", output.filePath(QStringLiteral("main-window-help.png")))) return 1;
    auto* templates = main.findChild<QDialog*>(QStringLiteral("MessageManageForm"));
    if (!templates) return 1;
    templates->show();
    if (!SaveWithHelpOpen(templates, "SMSLabelHelp", output.filePath(QStringLiteral("template-window-help.png"))))
        return 1;
    templates->hide();
    auto* about = main.findChild<QDialog*>(QStringLiteral("OProgramu"));
    if (!about) return 1;
    about->show();
    if (!SaveWindowShot(about, output.filePath(QStringLiteral("about-box.png")))) return 1;
    about->hide();
    if (!SaveGatewaySettings(main, output.filePath(QStringLiteral("gateway-settings.png")))) return 1;
    auto* students = main.findChild<QDialog*>(QStringLiteral("StudentManageForm"));
    if (!students) return 1;
    students->show();
    if (!QTest::qWaitForWindowExposed(students)) return 1;
    EditAStudent(*students);
    if (!SaveWindowShot(students, output.filePath(QStringLiteral("student-window.png")))) return 1;
    students->reject();
    if (!SaveRecordWindows(main, output)) return 1;
    if (!SavePreview(main, output.filePath(QStringLiteral("sending-preview.png")))) return 1;
    if (!SaveConfirmation(main, output.filePath(QStringLiteral("sending-confirmation.png")))) return 1;
    if (!SaveProgressDialog(main, output.filePath(QStringLiteral("progress-dialog.png")))) return 1;
    if (!SaveContextMenu(main, output.filePath(QStringLiteral("context-menu.png")))) return 1;
    if (!SaveFileDialog(main, output.filePath(QStringLiteral("file-dialog.png")))) return 1;
    if (!SaveFirstStart(output)) return 1;
    std::printf(
        "saved main-window.png, main-window-help.png, template-window-help.png, about-box.png, gateway-settings.png, "
        "student-window.png, class-window.png, school-window.png, template-window.png, promotion-window.png, "
        "sending-preview.png, sending-confirmation.png, progress-dialog.png, context-menu.png, file-dialog.png, "
        "first-start.png and server-connection.png in "
        "%s\n",
        qPrintable(output.absolutePath()));
    return 0;
}
