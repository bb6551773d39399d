#include "widgets/FileDialogs.h"

#include "widgets/SlovenianFileColumns.h"

#include <QFileDialog>

namespace {

QString Choose(QWidget* parent, const QString& caption, const QString& start, const QString& filter,
               QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, caption, start, filter);
    dialog.setObjectName(QStringLiteral("FileDialog"));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setProxyModel(new SlovenianFileColumns(&dialog));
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
