/*
 * Replaces the displayed size, type and time of a file model's rows with Slovenian texts and
 * passes everything else through. It takes effect only over a QFileSystemModel, whose fixed column
 * order the constants follow.
 */
#include "widgets/SlovenianFileColumns.h"

#include "text/SlovenianCount.h"

#include <QFileSystemModel>
#include <QLocale>

namespace {

constexpr int kSizeColumn = 1;
constexpr int kTypeColumn = 2;
constexpr int kTimeColumn = 3;

QString SizeText(qint64 bytes)
{
    // Qt's own Slovenian writes "2 bajt"; from a kilobyte on it writes "1,5 KiB".
    if (bytes < 1024)
        return CountPhrase(bytes, {QStringLiteral("%1 bajt"), QStringLiteral("%1 bajta"), QStringLiteral("%1 bajti"),
                                   QStringLiteral("%1 bajtov")});
    return QLocale(QLocale::Slovenian, QLocale::Slovenia).formattedDataSize(bytes);
}

} // namespace

QVariant SlovenianFileColumns::data(const QModelIndex& index, int role) const
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    // Other roles, such as icons and alignment, and any other source model keep their own answers.
    if (!files || role != Qt::DisplayRole) return QIdentityProxyModel::data(index, role);
    // The file model accepts only its own indexes, so the proxy's index is translated before it is
    // asked.
    const QModelIndex source = mapToSource(index);
    if (index.column() == kSizeColumn && !files->isDir(source)) return SizeText(files->size(source));
    // The system's descriptions of file types are often English only ("CSV document").
    if (index.column() == kTypeColumn && !files->isDir(source)) {
        // Only the part after the last dot counts: "a.tar.gz" gives "Datoteka GZ", and a name
        // without a suffix just "Datoteka".
        const QString suffix = files->fileInfo(source).suffix().toUpper();
        return suffix.isEmpty() ? QStringLiteral("Datoteka") : QStringLiteral("Datoteka %1").arg(suffix);
    }
    // Folders get this format too, unlike size and type, which fall through to the source for
    // them.
    if (index.column() == kTimeColumn) return files->lastModified(source).toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    return QIdentityProxyModel::data(index, role);
}
