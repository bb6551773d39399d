#pragma once

#include <QString>
#include <optional>

class QWidget;

// The file dialog that picks an existing database. Tests set the next choice, as
// they set the next answer of a message box: nothing is shown then.
class DatabaseFileDialog {
public:
    // The chosen file, empty when the user cancelled.
    static QString ChooseExisting(QWidget* parent, const QString& startFolder);

    // Test hook: the next ChooseExisting returns choice without showing a dialog
    // (an empty text is a cancel). In the message boxes' test mode a dialog with
    // no choice set is cancelled at once.
    static void SetNextChoice(const QString& choice);

private:
    static std::optional<QString>& NextChoice();
};
