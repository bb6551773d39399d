/*
 * Builds a captioned group box holding either a list or a drop-down list, with an add and an edit
 * button below it, and hides from its owner which of the two choosers is in use. The constructor
 * creates just one chooser and leaves the other's pointers null; later methods branch on those
 * pointers. Clicks and the user's choice of a row leave as signals, while rows and positions come
 * in through method calls. Positions count from 0, and -1 stands for no choice.
 */
#include "widgets/RecordListPanel.h"

#include "widgets/FormControls.h"
#include "widgets/ListChoice.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QFrame>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

namespace {

constexpr int kButtonHeight = 28;
constexpr int kGap = 4;
constexpr int kGroupTop = 22;
constexpr int kGroupBottom = 10;

} // namespace

RecordListPanel::RecordListPanel(const Controls& controls, QRect place, int groupHeight, int inset, QWidget* parent)
    : QWidget(parent)
{
    setGeometry(place);
    const int width = place.width();
    // The chooser gets what is left of the group box: with a groupHeight of 200 it starts at 22
    // and is 200 - 22 - 10 = 168 high.
    m_group = Make<QGroupBox>(controls.group.name, {0, 0, width, groupHeight}, this, controls.group.caption);
    const QRect chooserPlace(inset, kGroupTop, width - 2 * inset, groupHeight - kGroupTop - kGroupBottom);
    if (controls.chooser == Chooser::List) {
        m_list = Make<QListWidget>(controls.chooserName, chooserPlace, m_group);
        m_listChoice = new ListChoice(m_list);
        connect(m_listChoice, &ListChoice::Chosen, this, &RecordListPanel::RowChosen);
    } else {
        m_comboBox = MakePromptedComboBox(controls.chooserName, chooserPlace, controls.group.caption, m_group);
        // activated is emitted for the user's choice alone, not for setCurrentIndex, so the
        // methods below can change the row without raising RowChosen.
        connect(m_comboBox, &QComboBox::activated, this, &RecordListPanel::RowChosen);
    }
    // Two buttons with a gap above, between and below: 2 * 28 + 3 * 4 = 68. The place passed in
    // must therefore be at least groupHeight + 72 high, or the buttons are cut off.
    const int buttonsHeight = 2 * kButtonHeight + 3 * kGap;
    m_buttons = MakePanel(controls.buttonsName, {0, groupHeight + kGap, width, buttonsHeight}, this);
    const int buttonWidth = width - 2 * kGap;
    m_add = MakeButton(controls.add.name, {kGap, kGap, buttonWidth, kButtonHeight}, controls.add.caption, m_buttons);
    m_edit = MakeButton(controls.edit.name, {kGap, 2 * kGap + kButtonHeight, buttonWidth, kButtonHeight},
                        controls.edit.caption, m_buttons);
    connect(m_add, &QPushButton::clicked, this, &RecordListPanel::AddClicked);
    connect(m_edit, &QPushButton::clicked, this, &RecordListPanel::EditClicked);
}

void RecordListPanel::ShowRows(const QStringList& rows)
{
    if (m_listChoice) {
        m_listChoice->ShowRows(rows);
        return;
    }
    m_comboBox->clear();
    m_comboBox->addItems(rows);
    // Filling an empty combo box makes Qt select its first row, so the choice is taken back after
    // the rows are in.
    m_comboBox->setCurrentIndex(-1);
    m_comboBox->clearEditText();
}

void RecordListPanel::ChooseRow(int position)
{
    if (m_listChoice) {
        m_listChoice->Choose(position);
        return;
    }
    // The blocker also holds back currentIndexChanged, which Qt emits for changes made by code
    // too.
    const QSignalBlocker quiet(m_comboBox);
    m_comboBox->setCurrentIndex(position);
}

void RecordListPanel::AppendPlaceholder()
{
    if (m_listChoice) {
        m_list->addItem(QString());
        m_listChoice->Choose(m_list->count() - 1);
        return;
    }
    m_comboBox->addItem(QString());
    m_comboBox->setCurrentIndex(m_comboBox->count() - 1);
}

int RecordListPanel::ChosenPosition() const
{
    // The leading :: is needed: inside the class the member of the same name hides the free
    // function.
    return m_listChoice ? m_listChoice->Position() : ::ChosenPosition(m_comboBox);
}

void RecordListPanel::ClearChoice()
{
    if (m_listChoice) {
        m_listChoice->Choose(-1);
        return;
    }
    m_comboBox->setCurrentIndex(-1);
    m_comboBox->clearEditText();
}

// Recognises the row by its place and its empty text, as no flag is kept. With no rows, last is -1
// and the answer is false before RowText is asked.
bool RecordListPanel::PlaceholderChosen() const
{
    const int last = RowCount() - 1;
    return last >= 0 && ChosenPosition() == last && RowText(last).isEmpty();
}

void RecordListPanel::SetBrowsing(bool browsing)
{
    // Without the cast the conditional would have two unrelated pointer types; the casts in the
    // loop give the braced list one element type.
    QWidget* chooser = m_list ? static_cast<QWidget*>(m_list) : m_comboBox;
    for (QWidget* control : {chooser, static_cast<QWidget*>(m_add), static_cast<QWidget*>(m_edit)})
        control->setEnabled(browsing);
}

int RecordListPanel::RowCount() const
{
    return m_list ? m_list->count() : m_comboBox->count();
}

// The position must be that of an existing row: QListWidget::item returns null outside the range,
// and the result is used at once.
QString RecordListPanel::RowText(int position) const
{
    return m_list ? m_list->item(position)->text() : m_comboBox->itemText(position);
}
