/*
 * Builds the recipient kinds, the send and preview buttons and the close button, and decides when
 * sending is possible. Clicks leave as signals; the main form answers a recipient click by calling
 * UpdateSendState with the list's row count and the message text. That call first brings the boxes
 * into a consistent state and then counts recipients for the resulting choice. After stored
 * students or the list change, ForgetRecipientCount has to come before it.
 */
#include "shell/RecipientsSendingPanel.h"

#include "compose/SendState.h"
#include "widgets/MakeControl.h"
#include "widgets/Pictures.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

RecipientsSendingPanel::RecipientsSendingPanel(TPodatki& podatki, QWidget* client)
    : QObject(client), m_recipientCounter(podatki)
{
    // The areas create the controls, so they must be built before the connections below use them.
    BuildRecipientKindArea(client);
    BuildSendingArea(client);
    BuildExitArea(client);
    // clicked is emitted for the user's clicks and not for setChecked, so UpdateSendState can
    // untick boxes without setting off another round of handlers.
    connect(CBBase, &QCheckBox::clicked, this, &RecipientsSendingPanel::BaseClicked);
    connect(CBStudent, &QCheckBox::clicked, this, &RecipientsSendingPanel::StudentClicked);
    connect(CBFather, &QCheckBox::clicked, this, &RecipientsSendingPanel::FatherClicked);
    connect(CBMother, &QCheckBox::clicked, this, &RecipientsSendingPanel::MotherClicked);
    connect(Poslji, &QPushButton::clicked, this, &RecipientsSendingPanel::SendClicked);
    connect(Predogled, &QPushButton::clicked, this, &RecipientsSendingPanel::PreviewClicked);
    connect(closeButton, &QPushButton::clicked, this, &RecipientsSendingPanel::CloseClicked);
}

void RecipientsSendingPanel::BuildRecipientKindArea(QWidget* client)
{
    SendMSGGroupBox = Make<QGroupBox>("SendMSGGroupBox", {288, 408, 241, 95}, client, QStringLiteral("Prejemnik"));
    CBBase = Make<QCheckBox>("CBBase", {12, 24, 200, 22}, SendMSGGroupBox, QStringLiteral("Privzeto"));
    CBBase->setChecked(true);
    CBStudent = Make<QCheckBox>("CBStudent", {12, 56, 78, 22}, SendMSGGroupBox, QStringLiteral("Učenec"));
    CBFather = Make<QCheckBox>("CBFather", {94, 56, 62, 22}, SendMSGGroupBox, QStringLiteral("Oče"));
    CBMother = Make<QCheckBox>("CBMother", {160, 56, 72, 22}, SendMSGGroupBox, QStringLiteral("Mati"));
}

void RecipientsSendingPanel::BuildSendingArea(QWidget* client)
{
    PosljiGroupBox = Make<QGroupBox>("PosljiGroupBox", {536, 408, 105, 95}, client, QStringLiteral("Pošiljanje"));
    Poslji = Make<QPushButton>("Poslji", {8, 22, 89, 40}, PosljiGroupBox, QStringLiteral("Pošlji!"));
    // Right to left puts the picture after the caption.
    Poslji->setLayoutDirection(Qt::RightToLeft);
    Poslji->setIcon(PictureIcon(Picture::SendBlue, 24));
    Poslji->setIconSize(QSize(24, 24));
    // Both buttons stay disabled until the first UpdateSendState has looked at the list, the
    // recipients and the text.
    Poslji->setEnabled(false);
    Predogled = Make<QPushButton>("Predogled", {8, 65, 89, 24}, PosljiGroupBox, QStringLiteral("Predogled"));
    Predogled->setEnabled(false);
}

void RecipientsSendingPanel::BuildExitArea(QWidget* client)
{
    // The object names of this box and its button differ from the member names, so a lookup by
    // name must use the strings given here.
    exitGroupBox = Make<QGroupBox>("GroupBox1", {648, 408, 116, 95}, client, QStringLiteral("Izhod"));
    closeButton = Make<QPushButton>("BitBtn1", {8, 26, 100, 56}, exitGroupBox, QStringLiteral("Zapri"));
    closeButton->setIcon(PictureIcon(Picture::Exit, 24));
    closeButton->setIconSize(QSize(24, 24));
}

RecipientChoice RecipientsSendingPanel::ChosenRecipients() const
{
    // Positional: default, student, father, mother. A change of order here must match
    // RecipientChoice.
    return {CBBase->isChecked(), CBStudent->isChecked(), CBFather->isChecked(), CBMother->isChecked()};
}

void RecipientsSendingPanel::UpdateSendState(int listRowCount, const QString& messageText)
{
    const bool defaultMode = CBBase->isChecked();
    // The default excludes the three kinds. With the default and father both ticked, father is
    // unticked and the choice becomes true, false, false, false. Unticking the default later
    // enables the three boxes but does not bring father back.
    for (QCheckBox* kind : {CBStudent, CBFather, CBMother}) {
        kind->setEnabled(!defaultMode);
        if (defaultMode) kind->setChecked(false);
    }
    // Must follow the loop, or the count would be for boxes that have just been cleared.
    const int recipientCount = m_recipientCounter.Count(ChosenRecipients());
    Poslji->setEnabled(CanSend(listRowCount, recipientCount, messageText));
    // Preview has no condition of its own; it copies the state just set on the send button.
    Predogled->setEnabled(Poslji->isEnabled());
}

void RecipientsSendingPanel::SetSendGlyph(const QIcon& glyph)
{
    // Replaces the picture alone; the icon size set in BuildSendingArea still applies.
    Poslji->setIcon(glyph);
}

void RecipientsSendingPanel::RememberStoredFlagCount(int count)
{
    // Lets start-up hand over a count it already has from reading the list, ahead of the first
    // UpdateSendState.
    m_recipientCounter.Remember(count);
}

void RecipientsSendingPanel::ForgetRecipientCount()
{
    // Changes no button by itself; the new count shows at the next UpdateSendState.
    m_recipientCounter.Forget();
}
