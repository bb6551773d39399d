/*
 * Runs the window where message templates are chosen, added, edited and deleted, with a preview
 * that follows the text. Choosing a row loads the template at that position and remembers its id
 * and row version, which a save or delete passes on. RecordWindow holds the modes and the
 * overrides supply the steps. Saving and deleting end in RefreshData, which goes back to browsing
 * with empty details and a freshly read list. A failed read of a template ends in
 * ForgetShownTemplate.
 */
#include "windows/records/MessageMgmnt.h"

#include "records/RecordChanged.h"
#include "records/RecordGone.h"
#include "records/TemplateRecords.h"
#include "widgets/FormControls.h"
#include "widgets/HandlerGuard.h"
#include "widgets/HelpPanel.h"
#include "widgets/RecordListPanel.h"
#include "windows/records/TemplateDetailsBox.h"

#include <QDate>
#include <QGroupBox>
#include <QListWidget>

namespace {

const QString kPrompt = QStringLiteral("Izberite predlogo sporočila");

QGroupBox* MakeEntityList(QWidget* parent)
{
    auto* box = Make<QGroupBox>("SMSEntitiesGB", {8, 140, 232, 196}, parent, QStringLiteral("Entitete"));
    // The list is a child of the box, so showing or hiding the box takes the list with it.
    auto* list = Make<QListWidget>("SMSEntitiesListBox", {8, 20, 216, 168}, box);
    // For reference only: choosing a line does nothing.
    list->setSelectionMode(QAbstractItemView::NoSelection);
    // A size smaller, so the longest line fits beside the details.
    QFont font = list->font();
    // A default size of 9 points, for example, becomes 7.5.
    font.setPointSizeF(font.pointSizeF() - 1.5);
    list->setFont(font);
    list->addItems({QStringLiteral("-prejemnik- Ime prejemnika sporočila"), QStringLiteral("-ucenec- Ime učenca"),
                    QStringLiteral("-ucitelj- Ime učitelja"), QStringLiteral("-predvcerajsnjem- Predvčerajšnji datum"),
                    QStringLiteral("-vceraj- Včerajšnji datum"), QStringLiteral("-danes- Današnji datum"),
                    QStringLiteral("-jutri- Jutrišnji datum"), QStringLiteral("-pojutrisnjem- Pojutrišnji datum")});
    return box;
}

} // namespace

TMessageManageForm::TMessageManageForm(TPodatki& podatki, QWidget* mainWindow)
    : RecordWindow(mainWindow, QStringLiteral("Upravljanje s sporočili"), QSize(585, 445), Placement::OverMainWindow),
      m_podatki(podatki)
{
    setObjectName(QStringLiteral("MessageManageForm"));
    m_choice = new RecordListPanel({RecordListPanel::Chooser::PromptedComboBox,
                                    {"SMSChooseGroupBox", kPrompt},
                                    "ChooseGroupBox",
                                    "SMSPanel",
                                    {"DodajSMS", QStringLiteral("Dodaj sporočilo")},
                                    {"UrediSMS", QStringLiteral("Uredi sporočilo")}},
                                   {8, 8, 232, 128}, 56, 8, this);
    m_entities = MakeEntityList(this);
    m_details = new TemplateDetailsBox(this);
    AddManagePanel("SMSManagePanel", {8, 340, 232, 100}, {"BrisiSMS", QStringLiteral("Briši sporočilo")});
    AddBackArea(QStringLiteral("Nazaj v program"), QStringLiteral("Nazaj"), false);
    HelpPanel::Attach(this, TemplateWindowHelp());
    // The rows call into all three panels, so these are made first. The entities show only while a
    // template is being added or edited.
    SetModeTable({{[this](bool on) { m_choice->SetBrowsing(on); }, InBrowse},
                  {[this](bool on) { m_entities->setVisible(on); }, WhileChanging},
                  {[this](bool on) { m_details->SetEditable(on); }, WhileChanging}});

    connect(m_choice, &RecordListPanel::RowChosen, this, &TMessageManageForm::OnTemplateChosen);
    connect(m_choice, &RecordListPanel::AddClicked, this, &TMessageManageForm::StartAdd);
    connect(m_choice, &RecordListPanel::EditClicked, this, [this] { StartEdit(m_choice->ChosenPosition()); });
    // A new description affects only whether saving is allowed, while a new text also changes the
    // preview; hence two handlers.
    connect(m_details, &TemplateDetailsBox::DescriptionChanged, this, &TMessageManageForm::ApplySaveRule);
    connect(m_details, &TemplateDetailsBox::TextChanged, this, &TMessageManageForm::OnTextChanged);
}

void TMessageManageForm::RefreshData()
{
    // The mode is set here, unlike in the class window, so callers need no further step to get
    // back to browsing.
    EnterMode(RecordMode::Browse);
    m_details->ClearAll();
    m_choice->ShowRows(ListTemplates(m_podatki));
}

void TMessageManageForm::OnTemplateChosen()
{
    GuardHandler(this, [this] { ShowOrForget([this] { LoadChosenTemplate(); }, [this] { ForgetShownTemplate(); }); });
}

void TMessageManageForm::LoadChosenTemplate()
{
    // Found by position, so the rows must stand in the order LoadTemplateAt counts them. The read
    // comes first: if it throws, the remembered id and version are still untouched.
    const MessageTemplate chosen = LoadTemplateAt(m_podatki, m_choice->ChosenPosition());
    m_loadedTemplateId = chosen.id;
    m_loadedVersion = chosen.rowVersion;
    m_details->ShowTemplate(chosen.shortDesc, chosen.memoText);
}

void TMessageManageForm::ForgetShownTemplate()
{
    // Neither the template shown before nor a row without its template is left to edit or delete.
    m_loadedTemplateId = 0;
    m_details->ClearAll();
    m_choice->ClearChoice();
}

void TMessageManageForm::OnTextChanged()
{
    // Without the sample record the preview stays as it was; the typed text stays.
    GuardHandler(this, [this] {
        m_details->ShowPreview(PreviewText(m_podatki, m_details->StoredText(), QDate::currentDate()));
    });
    // Stands outside the guard, so the save rule does not depend on whether a preview could be
    // made.
    ApplySaveRule();
}

bool TMessageManageForm::SaveAllowed() const
{
    return m_details->BothFilled();
}

void TMessageManageForm::FocusFirstField()
{
    m_details->FocusFirstField();
}

void TMessageManageForm::ShowNewRecord()
{
    // The remembered id still belongs to the template loaded before; SaveRecord tells a new one by
    // this placeholder row.
    m_choice->AppendPlaceholder();
    m_details->ClearAll();
}

void TMessageManageForm::SaveRecord()
{
    // A save that fails keeps the mode and the typed description and text.
    const std::optional<ShownRow> loaded = m_choice->PlaceholderChosen()
                                               ? std::nullopt
                                               : std::optional<ShownRow>({m_loadedTemplateId, m_loadedVersion});
    // An empty last value means a new template. A stored one goes with its id and version, so a
    // template loaded as id 5, version 2 is saved with {5, 2}.
    SaveTemplate(m_podatki, m_details->Description(), m_details->StoredText(), loaded);
    RefreshData();
}

void TMessageManageForm::ShowStoredRecord()
{
    ShowOrForget(
        [this] {
            // Reads by the remembered id, which therefore stays the same; only the version has to
            // be renewed along with the values.
            const MessageTemplate stored = LoadTemplate(m_podatki, m_loadedTemplateId);
            // Without the version just read, a later save would carry an older version than the
            // one on screen.
            m_loadedVersion = stored.rowVersion;
            m_details->ShowTemplate(stored.shortDesc, stored.memoText);
        },
        [this] { ForgetShownTemplate(); });
}

void TMessageManageForm::DeleteRecord()
{
    // A delete that fails is shown, and the window goes back to browsing all the same.
    try {
        // RecordGone and RecordChanged are passed on to the caller and so skip the RefreshData
        // below; another DatabaseError is shown here and then the list is read again.
        DeleteTemplate(m_podatki, {m_loadedTemplateId, m_loadedVersion});
    } catch (const RecordGone&) {
        throw;
    } catch (const RecordChanged&) {
        throw;
    } catch (const DatabaseError& error) {
        ShowHandlerError(this, error);
    }
    RefreshData();
}

QString TMessageManageForm::TypedText() const
{
    // Both values go in with one call, so a "%2" typed into the description is not replaced by the
    // text.
    return QStringLiteral("Kratek opis: %1\nBesedilo:\n%2").arg(m_details->Description(), m_details->StoredText());
}
