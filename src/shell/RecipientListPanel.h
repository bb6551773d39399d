#pragma once

#include "compose/RecipientListReading.h"

#include <QObject>
#include <vector>

class QFrame;
class QGroupBox;
class QListWidget;
class QPushButton;
class QWidget;
class TPodatki;

// The recipient list of the main window: the listed students, "Odstrani izbrane"
// and "Odstrani vse". The list itself is kept in the database.
class RecipientListPanel : public QObject {
    Q_OBJECT
public:
    RecipientListPanel(TPodatki& podatki, QWidget* client);

    // At start: the rows listed before lists had owners become this user's when
    // nobody has taken them yet. A file that cannot be written keeps them unowned.
    void TakeOverUnownedRows();
    // Fills the list from the database: the rows of students that still exist.
    void ShowRecipientList();
    // The same at start, with what else start-up needs of the list from the same read.
    RecipientListReading ShowRecipientListAtStart();
    // Drops the rows of students deleted since the last run. A file that cannot be
    // written now keeps them, unseen, until the next removal drops them first, so
    // that a selected row is still the row removed.
    void DropMissingStudents();
    // The same for a list that the start read found not tidy.
    void MakeTidy();
    void AddStudents(const std::vector<qint32>& studentIds);
    void RemoveSelected();
    // Empties the shown list and the stored one.
    void RemoveAll();
    int RowCount() const;

signals:
    void RemoveSelectedClicked();
    void RemoveAllClicked();

private:
    void Tidy(bool knownUntidy);

    TPodatki& m_podatki;
    bool m_missingRowsKept = false;
    QGroupBox* ClassGroupBox;
    QListWidget* SeznamIzbranih;
    QFrame* ClassPanel;
    QPushButton* OdstraniIzbrane;
    QPushButton* OdstraniVse;
};
