/*
 * Gathers the parts of a PostgreSQL address and gives back a URI only once a connection with it
 * has succeeded. The constructor installs the column layout first, because the fields and then the
 * buttons are appended to it. Ask() runs the dialog, and the connect button's handler checks the
 * fields, tries the login and, on success alone, fills m_chosen, which Ask() returns.
 */
#include "shell/ServerConnectionBox.h"

#include "data/DataModuleUnit.h"
#include "data/ServerAddress.h"
#include "shell/ServerLogin.h"
#include "widgets/MessageBox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit* MakeField(const char* name, const QString& accessibleName, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setAccessibleName(accessibleName);
    return field;
}

QLabel* MakeNote(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    // Plain text, because the connecting note repeats the host as typed, and markup in it must not
    // be interpreted.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

ServerConnectionBox::ServerConnectionBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("ServerConnectionBox"));
    setWindowTitle(QStringLiteral("Baza na strežniku"));
    setModal(true);
    auto* column = new QVBoxLayout(this);
    // The dialog follows its layout's size hint, so the user cannot resize it.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->setSpacing(12);
    BuildFields();
    BuildButtons();
}

void ServerConnectionBox::BuildFields()
{
    m_intro = MakeNote("ServerIntro",
                       QStringLiteral("Vpišite, kje je baza šole na strežniku PostgreSQL. Podatke dobite pri "
                                      "skrbniku strežnika."),
                       this);
    m_intro->setMinimumWidth(400);
    m_host = MakeField("ServerHost", QStringLiteral("Strežnik"), this);
    m_host->setPlaceholderText(QStringLiteral("npr. streznik.sola.si"));
    m_port = MakeField("ServerPort", QStringLiteral("Vrata"), this);
    m_port->setText(QString::number(ServerAddress::kDefaultPort));
    // The validator limits typing to port numbers but still lets the field be emptied, so
    // ConnectClick() checks the address as a whole.
    m_port->setValidator(new QIntValidator(1, 65535, m_port));
    m_port->setMaximumWidth(80);
    m_database = MakeField("ServerDatabase", QStringLiteral("Baza"), this);
    m_user = MakeField("ServerUser", QStringLiteral("Uporabnik"), this);
    // Only a first suggestion: the field starts empty where USER is not set.
    m_user->setText(qEnvironmentVariable("USER"));
    auto* form = new QFormLayout;
    // addRow() makes each label the buddy of its field, so Alt with the letter after & moves the
    // focus there.
    form->addRow(QStringLiteral("&Strežnik:"), m_host);
    form->addRow(QStringLiteral("&Vrata:"), m_port);
    form->addRow(QStringLiteral("&Baza:"), m_database);
    form->addRow(QStringLiteral("&Uporabnik:"), m_user);
    m_passwordNote = MakeNote("PasswordNote",
                              QStringLiteral("Če strežnik zahteva geslo, ga program vpraša ob povezavi in ga ne "
                                             "shrani."),
                              this);
    // Its line is kept while empty, so the box keeps its size when it speaks.
    m_connecting = MakeNote("Connecting", QString(), this);
    m_connecting->setMinimumHeight(m_connecting->fontMetrics().lineSpacing());
    // The cast relies on the constructor having installed a QVBoxLayout; BuildButtons() does the
    // same.
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->addWidget(m_intro);
    column->addLayout(form);
    column->addWidget(m_passwordNote);
    column->addWidget(m_connecting);
}

void ServerConnectionBox::BuildButtons()
{
    m_connectButton = new QPushButton(QStringLiteral("Poveži se"), this);
    m_connectButton->setObjectName(QStringLiteral("ConnectToServer"));
    m_connectButton->setDefault(true);
    m_cancelButton = new QPushButton(QStringLiteral("Prekliči"), this);
    m_cancelButton->setObjectName(QStringLiteral("CancelServer"));
    // Buttons in a dialog are auto-default unless told otherwise, and this one would take the
    // default role from the connect button when focused.
    m_cancelButton->setAutoDefault(false);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(m_connectButton);
    row->addWidget(m_cancelButton);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    connect(m_connectButton, &QPushButton::clicked, this, &ServerConnectionBox::ConnectClick);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Clearing m_chosen first keeps a cancelled second call from returning the URI of an earlier one.
// The result of exec() is not needed, as m_chosen is set only just before accept(). The typed
// fields are left as they were.
std::optional<QString> ServerConnectionBox::Ask()
{
    m_chosen.reset();
    m_host->setFocus();
    exec();
    return m_chosen;
}

void ServerConnectionBox::ConnectClick()
{
    const ServerAddress address{m_host->text(), m_port->text(), m_database->text(), m_user->text()};
    if (const QString problem = address.Problem(); !problem.isEmpty()) {
        MessageBox::Error(this, problem);
        return;
    }
    const QString uri = address.Uri();
    // The login runs an event loop while it waits, which lets this text be painted. It is cleared
    // before any error box appears.
    m_connecting->setText(QStringLiteral("Povezujem se s strežnikom »%1« …").arg(m_host->text().trimmed()));
    const ServerLogin::Result login = ServerLogin::Connect(uri, this);
    m_connecting->clear();
    // A cancelled password is the user's own decision and gets no message. After either outcome
    // the dialog stays open with its fields unchanged.
    if (login.outcome == ServerLogin::Outcome::Failed) MessageBox::Error(this, login.podatki->OpenError());
    if (login.outcome != ServerLogin::Outcome::Open) return;
    // Only the URI leaves the dialog; the data module opened for the trial is destroyed with login
    // when the handler returns.
    m_chosen = uri;
    accept();
}
