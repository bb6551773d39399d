#include "windows/records/PrestaviMgmnt.h"

#include "records/Promotion.h"
#include "widgets/FormControls.h"
#include "widgets/HandlerGuard.h"
#include "widgets/HelpPanel.h"
#include "widgets/MessageBox.h"

#include <QDateTime>
#include <QDir>
#include <QFrame>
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

} // namespace

PromotionButtons::PromotionButtons(QWidget* parent) : QWidget(parent)
{
    setGeometry(8, 96, 434, 36);
    StudentPanel = MakePanel("StudentPanel", {0, 0, 150, 36}, this);
    PrikaziSeznam = MakeButton("PrikaziSeznam", {4, 4, 142, 28}, QStringLiteral("Prikaži seznam"), StudentPanel);
    PrestaviManagePanel = MakePanel("PrestaviManagePanel", {158, 0, 276, 36}, this);
    IzvediOperacijo = MakeButton("IzvediOperacijo", {4, 4, 132, 28}, QStringLiteral("Izvedi operacijo"),
                                  PrestaviManagePanel);
    PrekliciSpremembe = MakeButton("PrekliciSpremembe", {140, 4, 132, 28}, QStringLiteral("Prekliči spremembe"),
                                    PrestaviManagePanel);
    connect(PrikaziSeznam, &QPushButton::clicked, this, &PromotionButtons::ShowListClicked);
    connect(IzvediOperacijo, &QPushButton::clicked, this, &PromotionButtons::PromoteClicked);
    connect(PrekliciSpremembe, &QPushButton::clicked, this, &PromotionButtons::CancelClicked);
}

void PromotionButtons::SetPreviewing(bool previewing)
{
    PrikaziSeznam->setEnabled(!previewing);
    PrestaviManagePanel->setVisible(previewing);
    IzvediOperacijo->setEnabled(previewing);
    PrekliciSpremembe->setEnabled(previewing);
}

void PromotionButtons::SetPromotionPossible(bool possible)
{
    IzvediOperacijo->setEnabled(possible && Previewing());
}

bool PromotionButtons::Previewing() const
{
    return PrekliciSpremembe->isEnabled();
}

PromotionListBox::PromotionListBox(QWidget* parent) : QGroupBox(QStringLiteral("Seznam prestavljenih razredov"), parent)
{
    setObjectName(QStringLiteral("SeznamRazredov"));
    setGeometry(8, 136, 434, 150);
    PrestaviListBox = Make<QListWidget>("PrestaviListBox", {8, 20, 418, 80}, this);
    IzbrRaz = MakeLabel("IzbrRaz", {8, 104, 418, 18}, kDeletedClasses, this);
    IzbrUc = MakeLabel("IzbrUc", {8, 124, 418, 18}, kDeletedStudents, this);
}

void PromotionListBox::ClearLines()
{
    PrestaviListBox->clear();
}

void PromotionListBox::ShowPreview(const PromotionPreview& preview)
{
    PrestaviListBox->addItems(preview.lines);
    IzbrRaz->setText(kDeletedClasses + u' ' + QString::number(preview.classCount));
    IzbrUc->setText(kDeletedStudents + u' ' + QString::number(preview.studentCount));
}

TPrestaviManageForm::TPrestaviManageForm(TPodatki& podatki, QWidget* mainWindow)
    : ModalWindow(mainWindow, QStringLiteral("Letno prestavljanje razredov"), QSize(450, 365),
                  Placement::OverMainWindow),
      m_podatki(podatki)
{
    setObjectName(QStringLiteral("PrestaviManageForm"));
    SchoolGroupBox = MakeWarning(this);
    m_buttons = new PromotionButtons(this);
    SeznamRazredov = new PromotionListBox(this);
    StanjeLabel = MakeLabel("StanjeLabel", {8, 290, 276, 70}, QString(), this);
    StanjeLabel->setWordWrap(true);
    StanjeLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    AddBackArea(QStringLiteral("Dokončanje opravil"), QStringLiteral("Nazaj v program"), false);
    HelpPanel::Attach(this, PromotionWindowHelp());

    connect(m_buttons, &PromotionButtons::ShowListClicked, this, &TPrestaviManageForm::PrikaziSeznamClick);
    connect(m_buttons, &PromotionButtons::PromoteClicked, this, &TPrestaviManageForm::IzvediOperacijoClick);
    connect(m_buttons, &PromotionButtons::CancelClicked, this, &TPrestaviManageForm::PrekliciSpremembeClick);
    EnterStartState();
}

void TPrestaviManageForm::FormCreate()
{
    EnterStartState();
    StanjeLabel->clear();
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
    SeznamRazredov->setVisible(false);
}

void TPrestaviManageForm::EnterPreviewState()
{
    m_buttons->SetPreviewing(true);
    SetCloseEnabled(false);
    SeznamRazredov->setVisible(true);
}

void TPrestaviManageForm::PrikaziSeznamClick()
{
    EnterPreviewState();
    SeznamRazredov->ClearLines();
    StanjeLabel->clear();
    GuardHandler(this, [this] {
        const PromotionPreview preview = PreviewPromotion(m_podatki);
        SeznamRazredov->ShowPreview(preview);
        const bool nothingToPromote = preview.classCount == 0;
        m_buttons->SetPromotionPossible(!nothingToPromote);
        if (nothingToPromote) StanjeLabel->setText(kNothingToPromote);
    });
}

void TPrestaviManageForm::IzvediOperacijoClick()
{
    QString status;
    try {
        const QString copyPath = PromoteClasses(m_podatki, QDateTime::currentDateTime());
        status = copyPath.isEmpty()
                     ? kNothingToPromote
                     : QStringLiteral("Razredi so prestavljeni. Varnostna kopija baze pred prestavljanjem: ")
                           + QDir::toNativeSeparators(copyPath);
    } catch (const std::exception& error) {
        status = QStringLiteral("Razredi niso bili prestavljeni; baza je ostala nespremenjena.");
        MessageBox::Error(this, ErrorText(error) + QStringLiteral("\n\n") + status);
    }
    PrekliciSpremembeClick();
    FormCreate();
    StanjeLabel->setText(status);
}

void TPrestaviManageForm::PrekliciSpremembeClick()
{
    EnterStartState();
}

void TPrestaviManageForm::done(int result)
{
    if (m_buttons->Previewing()) PrekliciSpremembeClick();
    ModalWindow::done(result);
}
