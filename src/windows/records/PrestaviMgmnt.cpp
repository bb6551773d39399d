#include "windows/records/PrestaviMgmnt.h"

#include "data/DataModuleUnit.h"
#include "records/Promotion.h"
#include "widgets/FormControls.h"
#include "widgets/HandlerGuard.h"
#include "widgets/HelpPanel.h"
#include "widgets/MessageBox.h"
#include "windows/records/PromotionButtons.h"
#include "windows/records/PromotionListBox.h"

#include <QDateTime>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>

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

const QString kNothingToPromote = QStringLiteral("V bazi ni razredov, zato ni ničesar za prestaviti.");
const QString kUnmovedClasses = QStringLiteral("Letnik razreda je celo število od 1 do 9. Razrede, ki ne bodo "
                                               "prestavljeni, popravite v oknu »Upravljanje z razredi«.");

} // namespace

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

// Runs at each show and after a promotion, so a reopened window starts without an old preview or
// message.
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
    // This also disables the cancel button, which makes Previewing() false.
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
    // Returns to the start state first, so closing is enabled again before the base class
    // finishes.
    if (m_buttons->Previewing()) OnCancelClicked();
    ModalWindow::done(result);
}

void TPrestaviManageForm::keyPressEvent(QKeyEvent* event)
{
    // During a preview Escape is accepted and dropped, so it neither closes the window nor reaches
    // a parent; the preview is left with the cancel button. Outside a preview the base class
    // handles it.
    if (event->key() == Qt::Key_Escape && m_buttons->Previewing()) {
        event->accept();
        return;
    }
    ModalWindow::keyPressEvent(event);
}
