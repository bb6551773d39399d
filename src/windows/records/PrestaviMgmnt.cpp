#include "windows/records/PrestaviMgmnt.h"

#include "data/DataModuleUnit.h"
#include "records/Promotion.h"
#include "widgets/FormControls.h"
#include "widgets/HandlerGuard.h"
#include "widgets/HelpPanel.h"
#include "widgets/MessageBox.h"

#include <QDateTime>
#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

QGroupBox* MakeWarning(QWidget* parent)
{
    auto* box = Make<QGroupBox>("SchoolGroupBox", {8, 8, 434, 84}, parent, QStringLiteral("Opozorilo"));
    QLabel* text = MakeLabel(
        "Label2", {10, 20, 414, 60},
        QStringLiteral("Sistem avtomatskega prestavljanja razredov je namenjen letnemu prestavljanju ob zamenjavi "
                       "generacij. V spodnjem seznamu boste videli vse spremembe, ki se bodo avtomatično odvile. "
                       "Pozor! Izbrisani bodo vsi razredi najvišjega letnika!"),
        box);
    text->setWordWrap(true);
    return box;
}

const QString kDeletedClasses = QStringLiteral("Število razredov, ki bo izbrisanih:");
const QString kDeletedStudents = QStringLiteral("Število učencev, ki bo izbrisanih:");
const QString kNothingToPromote = QStringLiteral("V bazi ni razredov, zato ni ničesar za prestaviti.");
const QString kUnmovedClasses = QStringLiteral("Letnik razreda je celo število od 1 do 9. Razrede, ki ne bodo "
                                               "prestavljeni, popravite v oknu »Upravljanje z razredi«.");

} // namespace

PromotionButtons::PromotionButtons(QWidget* parent) : QWidget(parent)
{
    setGeometry(8, 96, 434, 36);
    m_startPanel = MakePanel("StudentPanel", {0, 0, 150, 36}, this);
    m_previewButton = MakeButton("PrikaziSeznam", {4, 4, 142, 28}, QStringLiteral("Prikaži seznam"), m_startPanel);
    m_runPanel = MakePanel("PrestaviManagePanel", {158, 0, 276, 36}, this);
    m_runButton = MakeButton("IzvediOperacijo", {4, 4, 132, 28}, QStringLiteral("Izvedi operacijo"), m_runPanel);
    m_cancelButton = MakeButton("PrekliciSpremembe", {140, 4, 132, 28}, QStringLiteral("Prekliči spremembe"),
                                m_runPanel);
    connect(m_previewButton, &QPushButton::clicked, this, &PromotionButtons::ShowListClicked);
    connect(m_runButton, &QPushButton::clicked, this, &PromotionButtons::PromoteClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &PromotionButtons::CancelClicked);
}

void PromotionButtons::SetPreviewing(bool previewing)
{
    m_previewButton->setEnabled(!previewing);
    m_runPanel->setVisible(previewing);
    m_runButton->setEnabled(previewing);
    m_cancelButton->setEnabled(previewing);
}

void PromotionButtons::SetPromotionPossible(bool possible)
{
    m_runButton->setEnabled(possible && Previewing());
}

bool PromotionButtons::Previewing() const
{
    return m_cancelButton->isEnabled();
}

PromotionListBox::PromotionListBox(QWidget* parent) : QGroupBox(QStringLiteral("Seznam prestavljenih razredov"), parent)
{
    setObjectName(QStringLiteral("SeznamRazredov"));
    setGeometry(8, 136, 434, 172);
    m_list = Make<QListWidget>("PrestaviListBox", {8, 20, 418, 80}, this);
    m_classCount = MakeLabel("IzbrRaz", {8, 104, 418, 18}, kDeletedClasses, this);
    m_studentCount = MakeLabel("IzbrUc", {8, 124, 418, 18}, kDeletedStudents, this);
    m_clearLeavingLog = Make<QCheckBox>("IzbrisiSporocilaOdhajajocih", {8, 146, 418, 20}, this,
                                        QStringLiteral("Izbriši tudi sporočila učencem, ki odhajajo, in njihovim staršem"));
}

bool PromotionListBox::ClearLeavingLog() const
{
    return m_clearLeavingLog->isChecked();
}

void PromotionListBox::ClearLines()
{
    m_list->clear();
    m_clearLeavingLog->setChecked(false);
}

void PromotionListBox::ShowPreview(const PromotionPreview& preview)
{
    m_list->addItems(preview.lines);
    m_classCount->setText(kDeletedClasses + u' ' + QString::number(preview.classCount));
    m_studentCount->setText(kDeletedStudents + u' ' + QString::number(preview.studentCount));
}

TPrestaviManageForm::TPrestaviManageForm(TPodatki& podatki, QWidget* mainWindow)
    : ModalWindow(mainWindow, QStringLiteral("Letno prestavljanje razredov"), QSize(450, 387),
                  Placement::OverMainWindow),
      m_podatki(podatki)
{
    setObjectName(QStringLiteral("PrestaviManageForm"));
    m_schoolGroup = MakeWarning(this);
    m_buttons = new PromotionButtons(this);
    m_preview = new PromotionListBox(this);
    m_status = MakeLabel("StanjeLabel", {8, 312, 276, 70}, QString(), this);
    m_status->setWordWrap(true);
    m_status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    AddBackArea(QStringLiteral("Dokončanje opravil"), QStringLiteral("Nazaj v program"), false);
    HelpPanel::Attach(this, PromotionWindowHelp());

    connect(m_buttons, &PromotionButtons::ShowListClicked, this, &TPrestaviManageForm::OnPreviewClicked);
    connect(m_buttons, &PromotionButtons::PromoteClicked, this, &TPrestaviManageForm::OnRunClicked);
    connect(m_buttons, &PromotionButtons::CancelClicked, this, &TPrestaviManageForm::OnCancelClicked);
    EnterStartState();
}

void TPrestaviManageForm::FormCreate()
{
    EnterStartState();
    m_status->clear();
}

void TPrestaviManageForm::showEvent(QShowEvent* event)
{
    ModalWindow::showEvent(event);
    FormCreate();
}

void TPrestaviManageForm::EnterStartState()
{
    m_buttons->SetPreviewing(false);
    SetCloseEnabled(true);
    m_preview->setVisible(false);
}

void TPrestaviManageForm::EnterPreviewState()
{
    m_buttons->SetPreviewing(true);
    SetCloseEnabled(false);
    m_preview->setVisible(true);
}

void TPrestaviManageForm::OnPreviewClicked()
{
    EnterPreviewState();
    m_preview->ClearLines();
    m_status->clear();
    GuardHandler(this, [this] {
        const PromotionPreview preview = PreviewPromotion(m_podatki);
        m_preview->ShowPreview(preview);
        const bool nothingToPromote = preview.classCount == 0;
        m_buttons->SetPromotionPossible(!nothingToPromote);
        if (preview.unmovedCount > 0) m_status->setText(kUnmovedClasses);
        else if (nothingToPromote) m_status->setText(kNothingToPromote);
    });
}

void TPrestaviManageForm::OnRunClicked()
{
    QString status;
    try {
        const QDateTime now = m_podatki.Now();
        const std::optional<PromotionRecord> last = LastPromotion(m_podatki);
        // A second promotion in a year would move every class once more: asked first, "Ne" the default.
        if (last && RepeatsLastPromotion(*last, now)
            && !MessageBox::Question(this, QStringLiteral("Letno prestavljanje"), RepeatQuestion(*last))) {
            OnCancelClicked();
            m_status->setText(QStringLiteral("Razredi niso bili prestavljeni."));
            return;
        }
        const QString copyPath = PromoteClasses(m_podatki, now, last ? last->id : 0,
                                                m_preview->ClearLeavingLog() ? LeavingLog::Clear : LeavingLog::Keep);
        status = copyPath.isEmpty()
                     ? kNothingToPromote
                     : QStringLiteral("Razredi so prestavljeni. Varnostna kopija baze pred prestavljanjem: ")
                           + QDir::toNativeSeparators(copyPath);
    } catch (const std::exception& error) {
        status = QStringLiteral("Razredi niso bili prestavljeni; baza je ostala nespremenjena.");
        MessageBox::Error(this, ErrorText(error) + QStringLiteral("\n\n") + status);
    }
    OnCancelClicked();
    FormCreate();
    m_status->setText(status);
}

void TPrestaviManageForm::OnCancelClicked()
{
    EnterStartState();
}

void TPrestaviManageForm::done(int result)
{
    if (m_buttons->Previewing()) OnCancelClicked();
    ModalWindow::done(result);
}

void TPrestaviManageForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_buttons->Previewing()) {
        event->accept();
        return;
    }
    ModalWindow::keyPressEvent(event);
}
