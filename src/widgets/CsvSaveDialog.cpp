#include "widgets/CsvSaveDialog.h"

#include <QFileDialog>
#include <QFileInfo>

QString AskForCsvSavePath(QWidget* parent, const QString& title, const QString& suggested)
{
    QFileDialog dialog(parent, title, suggested, QStringLiteral("Datoteke CSV (*.csv)"));
    dialog.setObjectName(QStringLiteral("CsvSaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    // Some desktops' own dialogs ask about replacing the name as typed and add the
    // extension after; Qt's asks about the name that will be written.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
}

QString WithCsvSuffix(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.suffix().isEmpty() || path.endsWith(u'/') || info.isDir()) return path;
    return path + QStringLiteral(".csv");
}
