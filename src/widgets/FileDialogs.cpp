#include "widgets/FileDialogs.h"

#include "widgets/SlovenianFileColumns.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QTreeView>

namespace {

QString Choose(QWidget* parent, const QString& caption, const QString& start, const QString& filter,
               QFileDialog::AcceptMode mode, const QString& defaultSuffix = QString())
{
    QFileDialog dialog(parent, caption, start, filter);
    dialog.setObjectName(QStringLiteral("FileDialog"));
    dialog.setAcceptMode(mode);
    if (!defaultSuffix.isEmpty()) {
        dialog.setDefaultSuffix(defaultSuffix);
        // Some desktops' own dialogs ask about replacing the name as typed and add
        // the extension after; Qt's asks about the name that will be written.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
    }
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setProxyModel(new SlovenianFileColumns(&dialog));
    // Wide enough for a name, a size, a type and a time side by side; fits a 1024×768 screen.
    dialog.resize(780, 460);
    // Each column as wide as what it shows, the name taking the rest.
    if (auto* details = dialog.findChild<QTreeView*>()) {
        QHeaderView* header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    if (dialog.exec() != QDialog::Accepted) return QString();
    return dialog.selectedFiles().value(0);
}

} // namespace

QString ChooseFileToOpen(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
{
    return Choose(parent, caption, folder, filter, QFileDialog::AcceptOpen);
}

QString ChooseFileToSave(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter)
{
    return Choose(parent, caption, suggested, filter, QFileDialog::AcceptSave);
}

QString ChooseCsvFileToSave(QWidget* parent, const QString& caption, const QString& suggested)
{
    return Choose(parent, caption, suggested, QStringLiteral("Datoteke CSV (*.csv)"), QFileDialog::AcceptSave,
                  QStringLiteral("csv"));
}

QString WithCsvSuffix(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.suffix().isEmpty() || path.endsWith(u'/') || info.isDir()) return path;
    return path + QStringLiteral(".csv");
}
