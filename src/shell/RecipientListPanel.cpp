/*
 * Shows the recipient list kept in the database and passes changes on to it. Removal works by row
 * position, so shown and stored rows must line up; m_missingRowsKept notes when rows of deleted
 * students could not be dropped and the two may differ. Adding or removing selected rows changes
 * the stored list alone, and the caller shows it again afterwards.
 */
#include "shell/RecipientListPanel.h"

#include "compose/RecipientList.h"
#include "data/DatabaseError.h"
#include "widgets/MakeControl.h"

#include <QFrame>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QPushButton>

RecipientListPanel::RecipientListPanel(TPodatki& podatki, QWidget* client) : QObject(client), m_podatki(podatki)
{
    ClassGroupBox = Make<QGroupBox>("ClassGroupBox", {8, 112, 273, 180}, client,
                                    QStringLiteral("Učenci, ki bodo prejeli SMS sporočilo"));
    SeznamIzbranih = Make<QListWidget>("SeznamIzbranih", {10, 22, 253, 114}, ClassGroupBox);
    SeznamIzbranih->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Every row is one line of plain text: laid out from the first row alone, a list
    // of a whole school shows at once instead of measuring each row.
    SeznamIzbranih->setUniformItemSizes(true);

    ClassPanel = MakePanel("ClassPanel", {10, 140, 253, 34}, ClassGroupBox);
    OdstraniIzbrane = Make<QPushButton>("OdstraniIzbrane", {4, 4, 120, 26}, ClassPanel,
                                        QStringLiteral("Odstrani izbrane"));
    OdstraniVse = Make<QPushButton>("OdstraniVse", {129, 4, 120, 26}, ClassPanel, QStringLiteral("Odstrani vse"));

    connect(OdstraniIzbrane, &QPushButton::clicked, this, &RecipientListPanel::RemoveSelectedClicked);
    connect(OdstraniVse, &QPushButton::clicked, this, &RecipientListPanel::RemoveAllClicked);
}

void RecipientListPanel::ShowRecipientList()
{
    // Read before the widget is cleared, so a read that throws leaves the rows on screen as they
    // were.
    const QStringList rows = RecipientList(m_podatki).ShowRecipientList();
    SeznamIzbranih->clear();
    SeznamIzbranih->addItems(rows);
}

RecipientListReading RecipientListPanel::ShowRecipientListAtStart()
{
    RecipientListReading reading = RecipientList(m_podatki).ReadAtStart();
    SeznamIzbranih->clear();
    SeznamIzbranih->addItems(reading.shownRows);
    // The widget has its own items now; the caller gets the rest of the reading without carrying
    // the rows along.
    reading.shownRows.clear();
    return reading;
}

void RecipientListPanel::TakeOverUnownedRows()
{
    try {
        RecipientList(m_podatki).TakeOverUnownedRows();
    } catch (const DatabaseError&) {
        // Taken at a later start, when the file can be written.
    }
}

void RecipientListPanel::DropMissingStudents()
{
    Tidy(false);
}

void RecipientListPanel::MakeTidy()
{
    Tidy(true);
}

// Stops a DatabaseError here so that start-up and the reloads go on, and records the outcome for
// RemoveSelected.
void RecipientListPanel::Tidy(bool knownUntidy)
{
    try {
        const RecipientList list(m_podatki);
        if (knownUntidy) list.MakeTidy();
        else list.DropMissingStudents();
        // Reached only when the drop went through.
        m_missingRowsKept = false;
    } catch (const DatabaseError&) {
        m_missingRowsKept = true;
    }
}

void RecipientListPanel::AddStudents(const std::vector<qint32>& studentIds)
{
    RecipientList(m_podatki).AddStudents(studentIds);
}

// Suppose A, B and C are stored and B's student is deleted but the row was kept. The list shows A
// and C, so choosing C gives position 1, which in the stored list is B. Dropping B's row first
// makes position 1 mean C.
void RecipientListPanel::RemoveSelected()
{
    if (SeznamIzbranih->count() == 0) return;
    std::vector<int> selected;
    for (const QModelIndex& row : SeznamIzbranih->selectionModel()->selectedIndexes()) selected.push_back(row.row());
    // The shown rows are then the stored ones without the kept rows, in their order.
    if (m_missingRowsKept) RecipientList(m_podatki).DropMissingStudents();
    // If the drop throws, this line and the removal are skipped: the flag stays set and no row is
    // removed by a wrong position.
    m_missingRowsKept = false;
    RecipientList(m_podatki).RemoveRows(selected);
}

// Empties the widget itself, so the main form refreshes without showing the list again.
void RecipientListPanel::RemoveAll()
{
    SeznamIzbranih->clear();
    RecipientList(m_podatki).RemoveAll();
}

// Counts the shown rows, so rows kept for deleted students are not included.
int RecipientListPanel::RowCount() const
{
    return SeznamIzbranih->count();
}
