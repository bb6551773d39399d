/*
 * A modal box that asks for a database password and hands it to the caller through Ask. UseClick
 * puts the field's text into m_typed and accepts; cancelling or closing leaves m_typed empty,
 * which Ask returns as no value. Ask resets both m_typed and the field, so one box can be asked
 * repeatedly.
 */
#include "shell/PasswordBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

PasswordBox::PasswordBox(const QString& shownLocation, const QString& user, const QString& refusal, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("PasswordBox"));
    setWindowTitle(QStringLiteral("Geslo za bazo na strežniku"));
    setModal(true);
    auto* column = new QVBoxLayout(this);
    // The dialog takes its size from the layout, so it grows by itself when a refusal is shown.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->setSpacing(10);

    // The two-argument arg replaces both places in one pass, so a "%2" inside the location stays
    // as it is and is not swapped for the user name.
    m_question = new QLabel(QStringLiteral("Baza %1 zahteva geslo uporabnika »%2«. Program geslo uporabi le za to "
                                           "povezavo in ga ne shrani.")
                                .arg(shownLocation, user),
                            this);
    m_question->setObjectName(QStringLiteral("PasswordQuestion"));
    // Location and user come from outside the box; as plain text, a name containing "<b>" is shown
    // literally.
    m_question->setTextFormat(Qt::PlainText);
    m_question->setWordWrap(true);
    m_question->setMinimumWidth(380);
    m_refusal = new QLabel(refusal, this);
    m_refusal->setObjectName(QStringLiteral("PasswordRefusal"));
    m_refusal->setTextFormat(Qt::PlainText);
    m_refusal->setWordWrap(true);
    // A hidden label takes no room in the layout, so the first question has no gap.
    m_refusal->setVisible(!refusal.isEmpty());
    QFont bold = m_refusal->font();
    bold.setBold(true);
    m_refusal->setFont(bold);

    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("Password"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setAccessibleName(QStringLiteral("Geslo"));
    auto* label = new QLabel(QStringLiteral("&Geslo:"), this);
    label->setBuddy(m_password);
    auto* field = new QHBoxLayout;
    field->addWidget(label);
    field->addWidget(m_password, 1);

    m_useButton = new QPushButton(QStringLiteral("Poveži se"), this);
    m_useButton->setObjectName(QStringLiteral("UsePassword"));
    m_useButton->setDefault(true);
    m_cancelButton = new QPushButton(QStringLiteral("Prekliči"), this);
    m_cancelButton->setObjectName(QStringLiteral("CancelPassword"));
    // Keeps Enter on the default button even when the focus is on this one.
    m_cancelButton->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_useButton);
    buttons->addWidget(m_cancelButton);

    column->addWidget(m_question);
    column->addWidget(m_refusal);
    column->addLayout(field);
    column->addLayout(buttons);
    connect(m_useButton, &QPushButton::clicked, this, &PasswordBox::UseClick);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

PasswordBox::~PasswordBox()
{
    // The typed text leaves no copy in the field's memory.
    m_password->clear();
}

std::optional<QString> PasswordBox::Ask()
{
    // Without this a cancelled box could return an entry from before, since cancelling does not
    // touch m_typed.
    m_typed.reset();
    m_password->setFocus();
    exec();
    std::optional<QString> typed = std::move(m_typed);
    // Moving out of an optional leaves it holding a moved-from string, so it has to be emptied
    // explicitly.
    m_typed.reset();
    m_password->clear();
    return typed;
}

void PasswordBox::UseClick()
{
    // Stored before accept, because Ask reads m_typed as soon as exec returns. An empty field
    // gives an empty string, which still differs from a cancel.
    m_typed = m_password->text();
    accept();
}
