/*
 * Lets the user edit the gateway settings, try them and save them. Each showing fills the fields
 * from the file and keeps a copy in m_shown; closing compares the fields with that copy and offers
 * to save when they differ. Testing and saving both turn the typed text into settings through
 * GatewaySettings::FromText, so a test uses what is typed, saved or not. Work that can fail runs
 * through GuardHandler, and a successful save renews the copy.
 */
#include "windows/gateway/GatewaySettingsWindow.h"

#include "data/DataModuleUnit.h"
#include "gateway/GatewaySettings.h"
#include "help/GatewaySettingsHelp.h"
#include "jobs/ConnectionCheck.h"
#include "jobs/GatewayJob.h"
#include "jobs/RecordedSettingsSave.h"
#include "windows/gateway/HeldGatewayWarnings.h"
#include "widgets/HandlerGuard.h"
#include "widgets/HelpPanel.h"
#include "widgets/MessageBox.h"
#include "widgets/SendingProgressDialog.h"

#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("Nastavitve povezave s strežnikom");

// Makes a widget with an object name. The parent is added after the other arguments, where Qt's
// constructors expect it: Named<QPushButton>(name, parent, caption) calls QPushButton(caption,
// parent).
template <typename Widget, typename... Arguments>
Widget* Named(const char* name, QWidget* parent, Arguments&&... arguments)
{
    auto* widget = new Widget(std::forward<Arguments>(arguments)..., parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QPushButton* MakeButton(const char* name, const QString& caption, QWidget* parent)
{
    auto* button = Named<QPushButton>(name, parent, caption);
    // In a dialog, push buttons are auto-default, so Enter in a field would otherwise press one of
    // them.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// The layout must exist before the build methods run, as both fetch it through layout() and cast
// it. Their order is also the order on screen. The fields stay empty until showEvent fills them.
GatewaySettingsWindow::GatewaySettingsWindow(TPodatki& podatki, QWidget* mainWindow)
    : ModalWindow(mainWindow, kCaption, QSize(470, 280), Placement::OverMainWindow), m_podatki(podatki)
{
    setObjectName(QStringLiteral("GatewaySettingsForm"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    BuildFields();
    BuildButtons();
    HelpPanel::Attach(this, GatewaySettingsWindowHelp());
}

void GatewaySettingsWindow::BuildFields()
{
    auto* group = Named<QGroupBox>("GatewayGroupBox", this, QStringLiteral("Strežnik za SMS"));
    auto* form = new QFormLayout(group);
    m_address = Named<QLineEdit>("GatewayAddress", group);
    m_port = Named<QLineEdit>("GatewayPort", group);
    // Limits only the form of the input: up to five digits, so 99999 and an empty field get
    // through as well.
    m_port->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), m_port));
    m_account = Named<QLineEdit>("AccountIdentifier", group);
    // An optional minus and up to ten digits: -2147483648 can be typed, and so can a lone minus on
    // the way to it.
    m_account->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]{0,10}")), m_account));
    m_key = Named<QLineEdit>("HandshakeKey", group);
    m_key->setEchoMode(QLineEdit::Password);
    m_showKey = MakeButton("ShowKey", QStringLiteral("Pokaži"), group);
    m_showKey->setCheckable(true);
    auto* keyRow = new QHBoxLayout;
    keyRow->addWidget(m_key, 1);
    keyRow->addWidget(m_showKey);
    form->addRow(QStringLiteral("Naslov strežnika:"), m_address);
    form->addRow(QStringLiteral("Vrata:"), m_port);
    form->addRow(QStringLiteral("Identifikator računa:"), m_account);
    form->addRow(QStringLiteral("Ključ:"), keyRow);
    m_settingsFile = Named<QLabel>("SettingsFile", group);
    m_settingsFile->setTextFormat(Qt::PlainText);
    m_settingsFile->setWordWrap(true);
    form->addRow(m_settingsFile);
    static_cast<QVBoxLayout*>(layout())->addWidget(group);
    connect(m_showKey, &QPushButton::toggled, this, &GatewaySettingsWindow::ShowKeyClick);
}

void GatewaySettingsWindow::BuildButtons()
{
    m_testButton = MakeButton("TestConnection", QStringLiteral("Preizkusi povezavo"), this);
    m_saveButton = MakeButton("Save", QStringLiteral("Shrani"), this);
    m_closeButton = MakeButton("BackToMain", QStringLiteral("Nazaj v program"), this);
    auto* row = new QHBoxLayout;
    row->addWidget(m_testButton);
    row->addWidget(m_saveButton);
    row->addStretch(1);
    row->addWidget(m_closeButton);
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->addStretch(1);
    column->addLayout(row);
    connect(m_testButton, &QPushButton::clicked, this, &GatewaySettingsWindow::TestConnectionClick);
    connect(m_saveButton, &QPushButton::clicked, this, &GatewaySettingsWindow::SaveClick);
    // Goes through reject() so that this button asks about unsaved changes like the other ways
    // out.
    connect(m_closeButton, &QPushButton::clicked, this, &GatewaySettingsWindow::reject);
}

void GatewaySettingsWindow::showEvent(QShowEvent* event)
{
    // Every showing starts from the file, with the key hidden again.
    m_showKey->setChecked(false);
    // Runs before the base class handles the event, so the fields are filled by then. A failed
    // read is dealt with inside the guard, and the window still opens.
    GuardHandler(this, [this] { FillFields(); });
    ModalWindow::showEvent(event);
}

QString GatewaySettingsWindow::IniPath() const
{
    return GatewaySettings::PathIn(m_podatki.SettingsFolder());
}

void GatewaySettingsWindow::FillFields()
{
    m_settingsFile->setText(QStringLiteral("Datoteka z nastavitvami: %1").arg(QDir::toNativeSeparators(IniPath())));
    // Cleared before the read, so that a read that throws leaves empty fields and not the values
    // of an earlier showing.
    for (QLineEdit* field : {m_address, m_port, m_account, m_key}) field->clear();
    const GatewaySettingsText text = GatewaySettings::ReadForEditing(IniPath());
    m_address->setText(text.gatewayAddress);
    m_port->setText(text.gatewayPort);
    m_account->setText(text.accountIdentifier);
    m_key->setText(text.handshakeKey);
    // Taken from the fields and not from text, because Typed() trims: a port stored as "80 "
    // becomes "80" on both sides and does not count as a change.
    m_shown = Typed();
}

// Blanks around the address, port and account are dropped, but the key is taken exactly as typed,
// so a blank at its end is part of it.
GatewaySettingsText GatewaySettingsWindow::Typed() const
{
    return {m_address->text().trimmed(), m_port->text().trimmed(), m_account->text().trimmed(), m_key->text()};
}

// Compares contents, so a value that was changed and then typed back does not count as a change.
bool GatewaySettingsWindow::HasChanges() const
{
    const GatewaySettingsText typed = Typed();
    return typed.gatewayAddress != m_shown.gatewayAddress || typed.gatewayPort != m_shown.gatewayPort
           || typed.accountIdentifier != m_shown.accountIdentifier || typed.handshakeKey != m_shown.handshakeKey;
}

void GatewaySettingsWindow::reject()
{
    if (HasChanges()) {
        const MessageBox::Answer answer = MessageBox::SaveQuestion(this, kCaption,
                                                                   QStringLiteral("Shranim spremembe?"));
        // Cancel keeps the window open. After No the typed text is dropped, since the next showing
        // fills the fields from the file again.
        if (answer == MessageBox::Answer::Cancel) return;
        // A save that fails keeps the window open with what was typed.
        bool saved = false;
        if (answer == MessageBox::Answer::Yes)
            GuardHandler(this, [this, &saved] {
                // If Save throws, the next line is not reached and saved stays false.
                Save();
                saved = true;
            });
        if (answer == MessageBox::Answer::Yes && !saved) return;
    }
    ModalWindow::reject();
}

// Changes only how the key is drawn; text() returns the real key in both modes. Unchecking the
// button in showEvent also arrives here, through toggled.
void GatewaySettingsWindow::ShowKeyClick(bool shown)
{
    m_key->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    m_showKey->setText(shown ? QStringLiteral("Skrij") : QStringLiteral("Pokaži"));
}

void GatewaySettingsWindow::TestConnectionClick()
{
    GuardHandler(this, [this] { TestConnection(); });
}

void GatewaySettingsWindow::TestConnection()
{
    // Read before the dialog is made, so text that FromText refuses with an exception brings up no
    // progress dialog.
    const GatewaySettings settings = GatewaySettings::FromText(Typed());
    SendingProgressDialog progress(
        this, {QStringLiteral("Preizkus povezave"), QStringLiteral("Prijava na strežnik:"), false});
    // Shown once the progress dialog has gone, so that no box stands over it.
    HeldGatewayWarnings warnings;
    GatewayJob job(WindowJobSetup(m_podatki, settings, m_timings), warnings);
    bool loggedIn = false;
    progress.RunJob(job, [&loggedIn](GatewayJobContext& context) { loggedIn = CheckConnection(context); });
    // Must come before RethrowFailure: an exception from there leaves the method, and the held
    // warnings would be lost with their object.
    warnings.ShowOver(this);
    job.RethrowFailure();
    // A failure has been told by the link's own warning.
    if (loggedIn)
        MessageBox::Information(this, QStringLiteral("Preizkus povezave"),
                                QStringLiteral("Strežnik %1 na vratih %2 je sprejel prijavo računa %3.")
                                    .arg(settings.gatewayAddress)
                                    .arg(settings.gatewayPort)
                                    .arg(settings.accountIdentifier));
}

void GatewaySettingsWindow::SaveClick()
{
    GuardHandler(this, [this] { Save(); });
}

// Writes first and only then renews m_shown and emits the signal. If the write throws,
// HasChanges() stays true and nobody is told of new settings.
void GatewaySettingsWindow::Save()
{
    SaveGatewaySettingsRecorded(m_podatki, GatewaySettings::FromText(Typed()), IniPath());
    // Without this, closing the window after a save would ask again about the same changes.
    m_shown = Typed();
    emit SettingsSaved();
    MessageBox::Information(
        this, kCaption,
        QStringLiteral("Nastavitve so shranjene v datoteko %1.").arg(QDir::toNativeSeparators(IniPath())));
}
