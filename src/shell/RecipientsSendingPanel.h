#pragma once

#include "compose/RecipientChoice.h"
#include "compose/RecipientCounter.h"

#include <QObject>

class QCheckBox;
class QGroupBox;
class QIcon;
class QPushButton;
class QString;
class QWidget;
class TPodatki;

// The bottom row of the main window: who receives the message ("Privzeto",
// "Učenec", "Oče", "Mati"), "Pošlji!" with "Predogled", and "Zapri".
class RecipientsSendingPanel : public QObject {
    Q_OBJECT
public:
    RecipientsSendingPanel(TPodatki& podatki, QWidget* client);

    RecipientChoice ChosenRecipients() const;
    // Enables the kind boxes in explicit mode only, and "Pošlji!" when the list, the
    // recipients and the text are not empty.
    void UpdateSendState(int listRowCount, const QString& messageText);
    // The list or the students changed: the next state reads the send flags again.
    void ForgetRecipientCount();
    // The default mode's count, read already with the list at start.
    void RememberStoredFlagCount(int count);
    // The picture of "Pošlji!" (the step guide's looks).
    void SetSendGlyph(const QIcon& glyph);

signals:
    void BaseClicked();
    void StudentClicked();
    void FatherClicked();
    void MotherClicked();
    void SendClicked();
    void PreviewClicked();
    void CloseClicked();

private:
    void BuildRecipientKindArea(QWidget* client);
    void BuildSendingArea(QWidget* client);
    void BuildExitArea(QWidget* client);

    RecipientCounter m_recipientCounter;
    QGroupBox* SendMSGGroupBox;
    QCheckBox* CBBase;
    QCheckBox* CBStudent;
    QCheckBox* CBFather;
    QCheckBox* CBMother;
    QGroupBox* PosljiGroupBox;
    QPushButton* Poslji;
    QPushButton* Predogled; // enabled with "Pošlji!"
    QGroupBox* exitGroupBox;
    QPushButton* closeButton;
};
