// Takes the documentation's picture of the message a save gets when another user
// changed the record meanwhile (run under a display): the class window of one
// user, a save of the other's in between, the message with what was typed.
#include "SchoolRows.h"
#include "ShownDialog.h"
#include "TwoStaff.h"
#include "WindowShot.h"

#include "records/ClassRecords.h"
#include "widgets/MessageBox.h"
#include "windows/records/ClassMgmnt.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // The program's own name and the output folder make two.
    if (application.arguments().size() != 2) {
        std::fputs("usage: records-conflict-screenshot OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    const QDir output(application.arguments().at(1));
    MessageBox::SetTestMode(true);
    TwoStaff staff(Backend::File, TempDatabase::Content::DemoSchool);
    staff.Ana().SetUserName(QStringLiteral("tajnistvo"));
    staff.Bojan().SetUserName(QStringLiteral("bojan.kralj"));
    // A fixed clock keeps the other user's time of saving independent of the day the picture is
    // taken.
    staff.Bojan().SetNow(QDateTime(QDate(2027, 1, 2), QTime(10, 17)));

    QWidget mainWindow;
    mainWindow.setGeometry(0, 0, 800, 600);
    TClassManageForm form(staff.Ana(), &mainWindow);
    form.FormCreate();
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return 1;
    auto* list = form.findChild<QListWidget*>(QStringLiteral("RazredListBox"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    // Must be read before the other user saves: it gives the key and row version of the class that
    // the window is showing.
    const ClassDetails shown = LoadClassAt(staff.Ana(), 0);
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("UrediRazred")), Qt::LeftButton);
    auto* teacher = form.findChild<QLineEdit*>(QStringLiteral("RazrednikEdit"));
    teacher->selectAll();
    QTest::keyClicks(teacher, QStringLiteral("Marta Zupan"));
    // Saves with the version still current, so this one succeeds and leaves the open window
    // holding an outdated version.
    SaveClass(staff.Bojan(), {shown.fields.year, shown.fields.division, QStringLiteral("Bojan Kralj"), QString()},
              ShownRow{shown.classId, shown.rowVersion});

    bool saved = false;
    // The picture needs the real box on the screen.
    MessageBox::SetTestMode(false);
    // Set up before the click on save, since the modal box keeps that click from returning until
    // accept() closes it.
    WhenModalShown("DetailsMessageBox", [&](QDialog& box) {
        saved = SaveWindowShot(&box, output.filePath(QStringLiteral("conflict-message.png")));
        box.accept();
    });
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("ShraniSpremembe")), Qt::LeftButton);
    // If the box never appeared, saved is still false and the program ends with 1.
    return saved ? 0 : 1;
}
