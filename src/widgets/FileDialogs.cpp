#include "widgets/FileDialogs.h"

#include "widgets/SlovenianFileColumns.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

namespace {

QString Choose(QWidget* parent, const QString& caption, const QString& start, const QString& filter,
               QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, caption, start, filter);
    dialog.setObjectName(QStringLiteral("FileDialog"));
    dialog.setAcceptMode(mode);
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
