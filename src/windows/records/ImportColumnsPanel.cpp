/*
 * Shows one drop-down list for each column of a file, in a scrolling grid, and reads back the
 * field chosen in each. ShowColumns rebuilds the grid from nothing, and Columns returns the
 * choices in file order because m_lists is filled in that order.
 */
#include "windows/records/ImportColumnsPanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int kListsPerRow = 4;
// Three rows of lists show without scrolling: a school's usual columns and a few more.
constexpr int kShownRowsHeight = 146;

} // namespace

ImportColumnsPanel::ImportColumnsPanel(QWidget* parent) : QGroupBox(QStringLiteral("Stolpci datoteke"), parent)
{
    setObjectName(QStringLiteral("StolpciGroupBox"));
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("StolpciPodrocje"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_columns = new QWidget(scroll);
    m_grid = new QGridLayout(m_columns);
    m_grid->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(m_columns);
    scroll->setMinimumHeight(kShownRowsHeight);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll);
}

void ImportColumnsPanel::Clear()
{
    // takeAt hands over just the layout item, so its widget is deleted separately. m_lists points
    // to the same combo boxes and has to be emptied with them.
    while (QLayoutItem* item = m_grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_lists.clear();
}

void ImportColumnsPanel::ShowColumns(const QStringList& headings, const QList<ImportField>& proposed)
{
    Clear();
    const QList<ImportField> fields = ImportFields();
    for (qsizetype column = 0; column < headings.size(); ++column) {
        auto* heading = new QLabel(headings.at(column).isEmpty() ? QStringLiteral("(brez imena)")
                                                                 : headings.at(column));
        heading->setTextFormat(Qt::PlainText);
        auto* list = new QComboBox;
        list->setObjectName(QStringLiteral("Stolpec%1").arg(column + 1));
        for (ImportField field : fields) list->addItem(FieldHeading(field), int(field));
        // A column beyond the end of proposed gets ImportField::None. The index is set before the
        // signal is connected, so filling the panel does not emit ColumnsChanged.
        list->setCurrentIndex(int(fields.indexOf(proposed.value(column, ImportField::None))));
        connect(list, &QComboBox::currentIndexChanged, this, &ImportColumnsPanel::ColumnsChanged);
        heading->setToolTip(heading->text());
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(14);
        // Four columns share a pair of grid rows, headings above lists. Column 5 gives row 2 and
        // place 1: its heading goes to (2, 1), its list to (3, 1).
        const int row = int(column / kListsPerRow) * 2;
        const int place = int(column % kListsPerRow);
        m_grid->addWidget(heading, row, place);
        m_grid->addWidget(list, row + 1, place);
        m_grid->setColumnStretch(place, 1);
        m_lists.append(list);
    }
}

QList<ImportField> ImportColumnsPanel::Columns() const
{
    QList<ImportField> columns;
    // The item data is the field's number, stored by ShowColumns, so the result does not depend on
    // the order of the list's entries.
    for (const QComboBox* list : m_lists) columns.append(ImportField(list->currentData().toInt()));
    return columns;
}
