/*
 * Runs the window where classes are browsed, added, edited and deleted. Choosing a row loads the
 * class at that position, and ShowClass fills the fields and remembers the id and row version that
 * a later save or delete passes on. The fields and that pair therefore have to change together.
 * RecordWindow holds the modes, and the overrides here supply what each step reads, shows or
 * writes. When a read goes through ShowOrForget and fails, ForgetShownClass empties the window so
 * that no earlier class stays behind.
 */
#include "windows/records/ClassMgmnt.h"

#include "records/ClassRecords.h"
#include "records/ClassRows.h"
#include "widgets/FormControls.h"
#include "widgets/HandlerGuard.h"
#include "widgets/HelpPanel.h"
#include "widgets/MessageBox.h"
#include "widgets/RecordListPanel.h"
#include "windows/records/ClassDetailsBox.h"

#include <exception>

TClassManageForm::TClassManageForm(TPodatki& podatki, QWidget* mainWindow)
    : RecordWindow(mainWindow, QStringLiteral("Upravljanje z razredi"), QSize(585, 325), Placement::OverMainWindow),
      m_podatki(podatki)
{
    setObjectName(QStringLiteral("ClassManageForm"));
    m_list = new RecordListPanel({RecordListPanel::Chooser::List,
                                  {"RazredGroupBox", QStringLiteral("Izberite razred")},
                                  "RazredListBox",
                                  "ClassPanel",
                                  {"DodajRazred", QStringLiteral("Dodaj nov razred")},
                                  {"UrediRazred", QStringLiteral("Uredi izbran razred")}},
                                 {8, 8, 240, 304}, 232, 10, this);
    m_details = new ClassDetailsBox(this);
    AddManagePanel("ClassManagePanel", {256, 208, 165, 100}, {"BrisiRazred", QStringLiteral("Briši izbrani razred")});
    AddBackArea(QStringLiteral("Dokončanje opravil"), QStringLiteral("Nazaj v program"), false);
    HelpPanel::Attach(this, ClassWindowHelp());
    // Both rows call into m_list and m_details, so the two panels are made before the table is
    // set.
    SetModeTable({{[this](bool on) { m_list->SetBrowsing(on); }, InBrowse},
                  {[this](bool on) { m_details->SetEditable(on); }, WhileChanging}});

    connect(m_list, &RecordListPanel::RowChosen, this, &TClassManageForm::OnClassChosen);
    connect(m_list, &RecordListPanel::AddClicked, this, &TClassManageForm::StartAdd);
    connect(m_list, &RecordListPanel::EditClicked, this, [this] { StartEdit(m_list->ChosenPosition()); });
    connect(m_details, &ClassDetailsBox::Changed, this, &TClassManageForm::ApplySaveRule);
}

// Sets neither the mode nor the remembered id and version; a caller that needs these renewed also
// calls ReturnToBrowsing.
void TClassManageForm::RefreshData()
{
    m_details->ShowSchool(SchoolAddressLine(m_podatki));
    m_list->ShowRows(ListClassRows(m_podatki));
    m_details->ClearFields();
}

void TClassManageForm::OnClassChosen()
{
    GuardHandler(this, [this] { ShowOrForget([this] { LoadSelectedClass(); }, [this] { ForgetShownClass(); }); });
}

// The class is found by its position, not by an id kept in the list, so the rows must stand in the
// order LoadClassAt counts them.
void TClassManageForm::LoadSelectedClass()
{
    ShowClass(LoadClassAt(m_podatki, m_list->ChosenPosition()));
}

void TClassManageForm::ShowClass(const ClassDetails& shown)
{
    m_shownClassId = shown.classId;
    // The version is taken from the same read as the id; a version from another read would not
    // belong to the values on screen.
    m_shownVersion = shown.rowVersion;
    m_details->ShowClass(shown);
}

void TClassManageForm::ForgetShownClass()
{
    // Neither the class shown before nor a row without its class is left to edit or delete.
    m_shownClassId = 0;
    m_details->ClearFields();
    m_list->ClearChoice();
}

void TClassManageForm::ShowNewRecord()
{
    // m_shownClassId still holds the class shown before, so the placeholder row is what tells
    // SaveRecord that this is a new class.
    m_list->AppendPlaceholder();
    m_details->ClearFields();
}

bool TClassManageForm::SaveAllowed() const
{
    return m_details->RequiredFilled();
}

void TClassManageForm::FocusFirstField()
{
    m_details->FocusFirstField();
}

void TClassManageForm::SaveRecord()
{
    // A save that fails keeps the mode and what was typed.
    const std::optional<ShownRow> shown = m_list->PlaceholderChosen()
                                              ? std::nullopt
                                              : std::optional<ShownRow>({m_shownClassId, m_shownVersion});
    // An empty value means a new class. For a stored one the pair goes along: a class shown with
    // id 7 and version 3 is saved with {7, 3}.
    SaveClass(m_podatki, m_details->TypedFields(), shown);
    // RefreshData empties the fields, so it has to run before ReturnToBrowsing, which fills them
    // again.
    RefreshData();
    ReturnToBrowsing();
}

// Back to browsing with the stored values of the class at the selected row (the
// first when none is selected).
void TClassManageForm::ReturnToBrowsing()
{
    EnterMode(RecordMode::Browse);
    LoadSelectedClass();
}

void TClassManageForm::ShowStoredRecord()
{
    // Reads by id and not by position, and ShowClass takes over the stored version together with
    // the values.
    ShowOrForget([this] { ShowClass(LoadClass(m_podatki, m_shownClassId)); }, [this] { ForgetShownClass(); });
}

void TClassManageForm::DeleteRecord()
{
    // A delete that fails deletes nothing and leaves the window in edit mode.
    DeleteClass(m_podatki, {m_shownClassId, m_shownVersion}, [this] { return ConfirmDeleteStudents(); });
    ReturnToBrowsing();
    RefreshData();
}

bool TClassManageForm::ConfirmDeleteStudents()
{
    return MessageBox::WarningQuestion(
        this, QStringLiteral("Izbris"),
        QStringLiteral("Pozor! Z izbrisom razreda bodo izbrisani tudi vsi učenci v razredu! Ste prepričani?"));
}

QString TClassManageForm::TypedText() const
{
    // One call with all four values fills the places in a single pass, so a "%2" typed into a
    // field stays as typed.
    const ClassFields typed = m_details->TypedFields();
    return QStringLiteral("Letnik: %1\nParalelka: %2\nRazrednik: %3\nPomočnik razrednika: %4")
        .arg(typed.year, typed.division, typed.teacherName, typed.substTeacherName);
}

void TClassManageForm::ShowChangedRecord()
{
    // Its row in the list too reads as the other user left it, and stays chosen.
    ShowOrForget(
        [this] {
            // Both reads come before the list is touched, so a failed one does not leave it half
            // renewed.
            const ClassDetails stored = LoadClass(m_podatki, m_shownClassId);
            const QStringList rows = ListClassRows(m_podatki);
            m_list->ShowRows(rows);
            // The class may have moved to another row, so it is looked for by id: with ids 4, 7
            // and 9 at positions 0 to 2, class 7 is chosen at position 1.
            for (int position = 0; position < rows.size(); ++position)
                if (ClassIdAt(m_podatki, position) == stored.classId) m_list->ChooseRow(position);
            // Comes last, so the fields and the remembered version are those of this read whatever
            // choosing the row has shown.
            ShowClass(stored);
        },
        [this] { ForgetShownClass(); });
}
