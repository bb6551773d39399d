// import-window DATABASE FILE: the import window as staff use it, as a whole
// process: shown, the file named and read, its preview painted, "Uvozi" clicked
// and the preview read again painted. Ends 0 when every row was added.
#include "PaintWait.h"

#include "data/DataModuleUnit.h"
#include "widgets/MessageBox.h"
#include "windows/records/StudentImportWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

namespace {

// Clicks the button and waits until the preview's rows have been painted again.
bool ClickAndPaint(QPushButton* button, const PaintCounter& paints)
{
    const int seen = paints.Count();
    button->click();
    return paints.WaitForPaintAfter(seen);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc != 3) return 2;
    MessageBox::SetTestMode(true);
    TPodatki podatki(QString::fromLocal8Bit(argv[1]));
    QWidget mainWindow;
    mainWindow.setGeometry(0, 0, 1000, 760);
    StudentImportWindow window(podatki, &mainWindow);
    window.FormCreate();
    window.show();
    auto* path = window.findChild<QLineEdit*>(QStringLiteral("DatotekaPot"));
    auto* read = window.findChild<QPushButton*>(QStringLiteral("PreberiDatoteko"));
    auto* import = window.findChild<QPushButton*>(QStringLiteral("Uvozi"));
    auto* rows = window.findChild<QAbstractItemView*>(QStringLiteral("PredogledTabela"));
    if (!path || !read || !import || !rows) return 1;
    const PaintCounter paints(rows->viewport());
    path->setText(QString::fromLocal8Bit(argv[2]));
    if (!ClickAndPaint(read, paints) || !import->isEnabled() || !ClickAndPaint(import, paints)) return 1;
    const QList<MessageBox::ShownBox>& boxes = MessageBox::ShownBoxes();
    if (boxes.size() != 1) return 1;
    std::puts(qPrintable(boxes.first().text));
    return boxes.first().text.startsWith(QStringLiteral("Dodanih: ")) ? 0 : 1;
}
