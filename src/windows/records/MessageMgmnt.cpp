#include "windows/records/MessageMgmnt.h"

#include "gateway/GatewayLine.h"
#include "records/TemplateRecords.h"
#include "widgets/FormControls.h"
#include "widgets/HandlerGuard.h"
#include "widgets/HelpPanel.h"
#include "widgets/ManagePanel.h"
#include "widgets/Windows1250TextEdit.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString kPrompt = QStringLiteral("Izberite predlogo sporočila");

// Templates keep CR LF between lines; the text fields work with LF.
QString StoredLineBreaks(QString text)
{
    return text.replace(u'\n', QStringLiteral("\r\n"));
}

QString ShownLineBreaks(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

QGroupBox* MakeEntityList(QWidget* parent)
{
    auto* box = Make<QGroupBox>("SMSEntitiesGB", {8, 140, 232, 196}, parent, QStringLiteral("Entitete"));
    auto* list = Make<QListWidget>("SMSEntitiesListBox", {8, 20, 216, 168}, box);
    // For reference only: choosing a line does nothing.
    list->setSelectionMode(QAbstractItemView::NoSelection);
    // A size smaller, so the longest line fits beside the details.
    QFont font = list->font();
    font.setPointSizeF(font.pointSizeF() - 1.5);
    list->setFont(font);
    list->addItems({QStringLiteral("-prejemnik- Ime prejemnika sporočila"), QStringLiteral("-ucenec- Ime učenca"),
                    QStringLiteral("-ucitelj- Ime učitelja"),
                    QStringLiteral("-predvcerajsnjem- Predvčerajšnji datum"),
                    QStringLiteral("-vceraj- Včerajšnji datum"), QStringLiteral("-danes- Današnji datum"),
                    QStringLiteral("-jutri- Jutrišnji datum"), QStringLiteral("-pojutrisnjem- Pojutrišnji datum")});
    return box;
}

} // namespace

TemplateChoiceArea::TemplateChoiceArea(QWidget* parent) : QWidget(parent)
{
    setGeometry(8, 8, 232, 128);
    SMSChooseGroupBox = Make<QGroupBox>("SMSChooseGroupBox", {0, 0, 232, 56}, this, kPrompt);
    ChooseGroupBox = MakePromptedComboBox("ChooseGroupBox", {8, 22, 216, 24}, kPrompt, SMSChooseGroupBox);
    SMSPanel = MakePanel("SMSPanel", {0, 60, 232, 68}, this);
    DodajSMS = MakeButton("DodajSMS", {4, 4, 224, 28}, QStringLiteral("Dodaj sporočilo"), SMSPanel);
    UrediSMS = MakeButton("UrediSMS", {4, 36, 224, 28}, QStringLiteral("Uredi sporočilo"), SMSPanel);
    connect(ChooseGroupBox, &QComboBox::activated, this, &TemplateChoiceArea::TemplateChosen);
    connect(DodajSMS, &QPushButton::clicked, this, &TemplateChoiceArea::AddClicked);
    connect(UrediSMS, &QPushButton::clicked, this, &TemplateChoiceArea::EditClicked);
}

void TemplateChoiceArea::ShowTemplates(const QStringList& descriptions)
{
    ChooseGroupBox->clear();
    ChooseGroupBox->addItems(descriptions);
    ChooseGroupBox->setCurrentIndex(-1);
    ChooseGroupBox->clearEditText();
}

void TemplateChoiceArea::AppendPlaceholder()
{
    ChooseGroupBox->addItem(QString());
    ChooseGroupBox->setCurrentIndex(ChooseGroupBox->count() - 1);
}

int TemplateChoiceArea::ChosenPosition() const
{
    return ::ChosenPosition(ChooseGroupBox);
}

bool TemplateChoiceArea::PlaceholderChosen() const
{
    const int last = ChooseGroupBox->count() - 1;
    return last >= 0 && ChosenPosition() == last && ChooseGroupBox->itemText(last).isEmpty();
}

void TemplateChoiceArea::SetBrowsing(bool browsing)
{
    for (QWidget* control : std::initializer_list<QWidget*>{ChooseGroupBox, DodajSMS, UrediSMS})
        control->setEnabled(browsing);
}

TemplateDetailsBox::TemplateDetailsBox(QWidget* parent)
    : QGroupBox(QStringLiteral("Podrobnosti izbranega sporočila"), parent)
{
    setObjectName(QStringLiteral("SMSGroupBox"));
    setGeometry(248, 8, 313, 360);
    MakeLabel("LetnikLabel", {10, 22, 293, 18}, QStringLiteral("Kratek opis:"), this);
    OpisEdit = MakeTextField("OpisEdit", {10, 40, 293, 22}, this);
    MakeLabel("SporociloLabel", {10, 68, 293, 18}, QStringLiteral("Sporočilo:"), this);
    auto* memo = Make<Windows1250TextEdit>("SporociloMemo", {10, 86, 293, 124}, this);
    // A template the gateway could not take as a message is refused as it is typed.
    memo->SetMaximumLength(kGatewayLineLimit, TextBeyondLineLimitMessage());
    SporociloMemo = memo;
    SporociloMemo->setEnabled(false);
    MakeLabel("PredogledLabel", {10, 216, 293, 18}, QStringLiteral("Predogled:"), this);
    PredogledMemo = Make<QPlainTextEdit>("PredogledMemo", {10, 234, 293, 116}, this);
    PredogledMemo->setReadOnly(true);
    connect(OpisEdit, &QLineEdit::textChanged, this, &TemplateDetailsBox::DescriptionChanged);
    connect(SporociloMemo, &QPlainTextEdit::textChanged, this, &TemplateDetailsBox::TextChanged);
}

void TemplateDetailsBox::ShowTemplate(const QString& shortDesc, const QString& storedText)
{
    OpisEdit->setText(shortDesc);
    SporociloMemo->setPlainText(ShownLineBreaks(storedText));
}

QString TemplateDetailsBox::Description() const
{
    return OpisEdit->text();
}

QString TemplateDetailsBox::StoredText() const
{
    return StoredLineBreaks(SporociloMemo->toPlainText());
}

void TemplateDetailsBox::ShowPreview(const QString& storedPreview)
{
    PredogledMemo->setPlainText(ShownLineBreaks(storedPreview));
}

void TemplateDetailsBox::ClearAll()
{
    OpisEdit->clear();
    SporociloMemo->clear();
    PredogledMemo->clear();
}

void TemplateDetailsBox::SetEditable(bool editable)
{
    OpisEdit->setEnabled(editable);
    SporociloMemo->setEnabled(editable);
}

bool TemplateDetailsBox::BothFilled() const
{
    return !OpisEdit->text().isEmpty() && !SporociloMemo->document()->isEmpty();
}

TMessageManageForm::TMessageManageForm(TPodatki& podatki, QWidget* mainWindow)
    : ModalWindow(mainWindow, QStringLiteral("Upravljanje s sporočili"), QSize(585, 445), Placement::OverMainWindow),
      m_podatki(podatki)
{
    setObjectName(QStringLiteral("MessageManageForm"));
    m_choice = new TemplateChoiceArea(this);
    SMSEntitiesGB = MakeEntityList(this);
    SMSGroupBox = new TemplateDetailsBox(this);
    SMSManagePanel = new ManagePanel("SMSManagePanel", {8, 340, 232, 100}, {"BrisiSMS", QStringLiteral("Briši sporočilo")},
                                     this);
    AddBackArea(QStringLiteral("Nazaj v program"), QStringLiteral("Nazaj"), false);
    HelpPanel::Attach(this, TemplateWindowHelp());

    connect(m_choice, &TemplateChoiceArea::TemplateChosen, this, &TMessageManageForm::ChooseGroupBoxClick);
    connect(m_choice, &TemplateChoiceArea::AddClicked, this, &TMessageManageForm::DodajSMSClick);
    connect(m_choice, &TemplateChoiceArea::EditClicked, this, &TMessageManageForm::UrediSMSClick);
    connect(SMSGroupBox, &TemplateDetailsBox::DescriptionChanged, this, &TMessageManageForm::OpisEditChange);
    connect(SMSGroupBox, &TemplateDetailsBox::TextChanged, this, &TMessageManageForm::SporociloMemoChange);
    connect(SMSManagePanel, &ManagePanel::DeleteClicked, this, &TMessageManageForm::BrisiSMSClick);
    connect(SMSManagePanel, &ManagePanel::SaveClicked, this, &TMessageManageForm::ShraniSpremembeClick);
    connect(SMSManagePanel, &ManagePanel::CancelClicked, this, &TMessageManageForm::PrekliciSpremembeClick);
}

void TMessageManageForm::FormCreate()
{
    RefreshData();
}

void TMessageManageForm::showEvent(QShowEvent* event)
{
    ModalWindow::showEvent(event);
    GuardHandler(this, [this] { RefreshData(); });
}

void TMessageManageForm::RefreshData()
{
    EnterMode(RecordMode::Browse);
    SMSGroupBox->ClearAll();
    m_choice->ShowTemplates(ListTemplates(m_podatki));
}

void TMessageManageForm::EnterMode(RecordMode mode)
{
    const bool browsing = mode == RecordMode::Browse;
    m_choice->SetBrowsing(browsing);
    BackToMain->setEnabled(browsing);
    SMSManagePanel->EnterMode(mode);
    SMSEntitiesGB->setVisible(!browsing);
    SMSGroupBox->SetEditable(!browsing);
}

void TMessageManageForm::ChooseGroupBoxClick()
{
    GuardHandler(this, [this] { LoadChosenTemplate(); });
}

void TMessageManageForm::LoadChosenTemplate()
{
    const MessageTemplate chosen = LoadTemplateAt(m_podatki, m_choice->ChosenPosition());
    m_loadedTemplateId = chosen.id;
    SMSGroupBox->ShowTemplate(chosen.shortDesc, chosen.memoText);
}

void TMessageManageForm::SporociloMemoChange()
{
    // Without the sample record the preview stays as it was; the typed text stays.
    GuardHandler(this, [this] {
        SMSGroupBox->ShowPreview(PreviewText(m_podatki, SMSGroupBox->StoredText(), QDate::currentDate()));
    });
    OpisEditChange();
}

void TMessageManageForm::OpisEditChange()
{
    if (SMSManagePanel->EditPending()) SMSManagePanel->SetSaveEnabled(SMSGroupBox->BothFilled());
}

void TMessageManageForm::UrediSMSClick()
{
    if (m_choice->ChosenPosition() < 0) return;
    EnterMode(RecordMode::Edit);
}

void TMessageManageForm::DodajSMSClick()
{
    m_choice->AppendPlaceholder();
    EnterMode(RecordMode::Add);
    SMSGroupBox->ClearAll();
    OpisEditChange();
}

void TMessageManageForm::ShraniSpremembeClick()
{
    // A save that fails keeps the mode and the typed description and text.
    GuardHandler(this, [this] {
        const std::optional<qint32> loaded =
            m_choice->PlaceholderChosen() ? std::nullopt : std::optional<qint32>(m_loadedTemplateId);
        SaveTemplate(m_podatki, SMSGroupBox->Description(), SMSGroupBox->StoredText(), loaded);
        RefreshData();
    });
}

void TMessageManageForm::PrekliciSpremembeClick()
{
    if (m_choice->ChosenPosition() < 0) return;
    GuardHandler(this, [this] {
        const bool adding = m_choice->PlaceholderChosen();
        EnterMode(RecordMode::Browse);
        if (adding) RefreshData();
        else LoadChosenTemplate();
    });
}

void TMessageManageForm::BrisiSMSClick()
{
    GuardHandler(this, [this] { DeleteTemplate(m_podatki, m_loadedTemplateId); });
    GuardHandler(this, [this] { RefreshData(); });
}

void TMessageManageForm::FormClose()
{
    if (SMSManagePanel->EditPending()) PrekliciSpremembeClick();
}
