/*
 * Hands back a choice set beforehand, else an empty text in test mode, else the file the user
 * picks in the open dialog.
 */
#include "shell/DatabaseFileDialog.h"

#include "widgets/FileDialogs.h"
#include "widgets/MessageBox.h"


QString DatabaseFileDialog::ChooseExisting(QWidget* parent, const QString& startFolder)
{
    // The exchange empties the slot, so a choice that was set answers a single call.
    if (std::optional<QString> choice = std::exchange(NextChoice(), std::nullopt)) return *choice;
    if (MessageBox::IsTestMode()) return QString();
    return ChooseFileToOpen(parent, QStringLiteral("Odpri bazo podatkov"), startFolder,
                            QStringLiteral("Baza Veltrano (*.mdb);;Vse datoteke (*)"));
}

void DatabaseFileDialog::SetNextChoice(const QString& choice)
{
    NextChoice() = choice;
}

std::optional<QString>& DatabaseFileDialog::NextChoice()
{
    static std::optional<QString> next;
    return next;
}
