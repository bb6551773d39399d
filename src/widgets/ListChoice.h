#pragma once

#include <QObject>
#include <QStringList>

class QListWidget;

// Follows the row a user chooses in a list, by a click or by the keys. A mouse
// press makes a row current before it selects it, and focus alone makes a row
// current without selecting it, so the choice is the selected current row,
// followed through the selection and never through the current row.
class ListChoice : public QObject {
    Q_OBJECT
public:
    // Belongs to the list and lives as long as it does.
    explicit ListChoice(QListWidget* list);

    // The chosen row; -1 while none is chosen.
    int Position() const;
    // The list's rows anew, none chosen. Says nothing.
    void ShowRows(const QStringList& rows);
    // Chooses a row from code (-1 for none). Says nothing.
    void Choose(int position);

signals:
    // The user chose a row; its position is never -1.
    void Chosen(int position);

private:
    QListWidget* m_list;
};
