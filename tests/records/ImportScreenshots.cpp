// Takes the pictures of the student import and export windows for the
// documentation (run under a display): a file of a class with a few refused rows
// and a few whose numbers cannot be used.
#include "SchoolRows.h"
#include "TempDatabase.h"
#include "WindowShot.h"

#include "windows/records/StudentExportWindow.h"
#include "windows/records/StudentImportWindow.h"
#include "widgets/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cstdio>

namespace {


// Nine columns split by semicolons: a heading line, then nine pupils, each line ended by CRLF. The
// class is spelled 7.a, 7. a and 7a, while Eva Lah asks for 7.c, which the database made below
// does not have. Tine's own number holds a letter, and Nik's father has five digits after 041
// where the other 041 numbers have six.
const char* kFile = "Ime;Priimek;Razred;Telefon učenca;Ime in Priimek očeta;Telefon očeta;Ime in Priimek "
                    "matere;Telefon matere;Opomba\r\n"
                    "Žan;Čeh;7.a;041 234 567;Peter Čeh;041/345-678;Mara Čeh;+386 40 456 789;\r\n"
                    "Đurđa;Kovač;7. a;;Marko Kovač;00386 31 234567;Ana Kovač;031 987 654;\r\n"
                    "Ana;Novak;7a;;Janez Novak;041 234 567;Marija Novak;;že vpisana\r\n"
                    "Лука;Petrović;7.a;;Dragan Petrović;+381 64 1234567;Jasna Petrović;041 876 543;\r\n"
                    "Eva;Lah;7.c;;Jan Lah;051 234 567;Iva Lah;;nov razred\r\n"
                    "Tine;Zupan;7.a;041 12a 456;Rok Zupan;01 234 56 78;Nina Zupan;070 234 567;\r\n"
                    "Maja;Hribar;7.a;;Igor Hribar;041 123 456;Tanja Hribar;068 234 567;\r\n"
                    "Nik;Kralj;7.a;;Miha Kralj;041 12 345;Petra Kralj;040 023 456;\r\n"
                    "Lana;Vidmar;7.a;;Boris Vidmar;+385 91 123 4567;Sara Vidmar;+43 664 1234567;\r\n";

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // The program's own name counts as the first argument, so two means exactly one folder was
    // given. Wrong use returns 2, which keeps it apart from the 1 of a failed picture.
    if (application.arguments().size() != 2) {
        std::fputs("usage: records-import-screenshots OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    const QDir output(application.arguments().at(1));
    MessageBox::SetTestMode(true);
    TempDatabase db;
    // Ana Novak is stored beforehand, so the third row of the file names a pupil the class already
    // has.
    InsertStudent(db, {"Ana", "Novak", InsertClass(db, "7", "a", "Ana Kos")});
    const QString path = db.Folder() + QStringLiteral("/7a.csv");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(kFile);
    // Closing writes out the buffered bytes; the window reads the file by its path and must find
    // it whole.
    file.close();

    // Declared before the two windows that receive it as parent: locals are destroyed in reverse
    // order, so both are gone before it is.
    QWidget mainWindow;
    mainWindow.setGeometry(0, 0, 800, 600);
    StudentImportWindow import(db.Podatki(), &mainWindow);
    import.show();
    import.findChild<QLineEdit*>(QStringLiteral("DatotekaPot"))->setText(path);
    QTest::mouseClick(import.findChild<QPushButton*>(QStringLiteral("PreberiDatoteko")), Qt::LeftButton);
    bool saved = SaveWindowShot(&import, output.filePath(QStringLiteral("student-import.png")));
    import.hide();

    StudentExportWindow exportForm(db.Podatki(), &mainWindow);
    exportForm.show();
    // Only text for the picture: no button is pressed here, so nothing is written to this path.
    exportForm.findChild<QLineEdit*>(QStringLiteral("IzvozPot"))->setText(QStringLiteral("/home/tajnistvo/ucenci.csv"));
    // The call stands before "&& saved" so that the second picture is taken even when the first
    // one failed.
    saved = SaveWindowShot(&exportForm, output.filePath(QStringLiteral("student-export.png"))) && saved;
    exportForm.hide();

    return saved ? 0 : 1;
}
