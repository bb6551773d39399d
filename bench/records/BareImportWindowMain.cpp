// bare-import-window DATABASE FILE: the import window's floor as a whole process:
// a window of the same size with a path field, a button and a list view shown,
// BareImport (BareImport.h) reading, checking and writing every row once, and
// the view then painted with a row for each row of the file, its texts made from
// the row's number when the view asks for them.
#include "BareImport.h"
#include "PaintWait.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <sqlite3.h>

namespace {

class NumberedRows : public QAbstractTableModel {
public:
    void Show(int rows)
    {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 5; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole) return {};
        return QString::number(index.row() + 2);
    }

private:
    int m_rows = 0;
};

int CountRows(const char* path)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) return -1;
    int lines = 0;
    while (!file.atEnd()) lines += file.readLine().isEmpty() ? 0 : 1;
    return lines - 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc != 3) return 2;
    QWidget window;
    window.resize(920, 700);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLineEdit(QString::fromLocal8Bit(argv[2])));
    auto* import = new QPushButton(QStringLiteral("Uvozi"));
    layout->addWidget(import);
    NumberedRows model;
    auto* view = new QTreeView;
    view->setRootIsDecorated(false);
    view->setModel(&model);
    layout->addWidget(view, 1);
    window.show();
    const PaintCounter paints(view->viewport());
    if (!paints.WaitForPaintAfter(0)) return 1;

    sqlite3* connection = nullptr;
    if (sqlite3_open_v2(argv[1], &connection, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return 1;
    // The program's own settings: a rollback journal and every commit flushed.
    sqlite3_exec(connection, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    sqlite3_exec(connection, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    const int added = BareImport(argv[2], connection, true, nullptr);
    sqlite3_close(connection);
    const int seen = paints.Count();
    model.Show(CountRows(argv[2]));
    if (added < 0 || !paints.WaitForPaintAfter(seen)) return 1;
    return 0;
}
