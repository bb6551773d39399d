/*
 * Asks what to do with the stored data of one pupil and the parents, and either exports it to a
 * file or erases it. Both buttons run their work through GuardHandler. An export leaves the dialog
 * open, so an erasure can follow it; an erasure closes the dialog and sets the flag that Erased
 * gives to the caller.
 */
#include "windows/records/PersonDataDialog.h"

#include "reports/PersonData.h"
#include "widgets/FileDialogs.h"
#include "widgets/HandlerGuard.h"
#include "widgets/MessageBox.h"
#include "widgets/UnrecordedReading.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// An empty choosePath is allowed: Export then opens the usual save dialog. The database object is
// kept by reference and has to outlive the dialog.
PersonDataDialog::PersonDataDialog(TPodatki& podatki, qint32 studentId, const QString& pupilName,
                                   PathChooser choosePath, QWidget* parent)
    : QDialog(parent), m_podatki(podatki), m_studentId(studentId), m_pupilName(pupilName),
      m_choosePath(std::move(choosePath))
{
    setObjectName(QStringLiteral("PersonDataDialog"));
    setWindowTitle(QStringLiteral("Podatki o osebi"));
    auto* text = new QLabel(QStringLiteral("Učenec %1 in njegovi starši: vsi shranjeni podatki, sporočila na njihove "
                                           "številke in zapisi v dnevniku obdelave.")
                                .arg(pupilName),
                            this);
    text->setWordWrap(true);
    // The label contains the pupil's name, which must show as typed and not be read as markup.
    text->setTextFormat(Qt::PlainText);
    auto* exportButton = new QPushButton(QStringLiteral("Izvozi …"), this);
    exportButton->setObjectName(QStringLiteral("OsebaIzvozi"));
    auto* eraseButton = new QPushButton(QStringLiteral("Izbriši osebo"), this);
    eraseButton->setObjectName(QStringLiteral("OsebaIzbrisi"));
    auto* closeButton = new QPushButton(QStringLiteral("Zapri"), this);
    closeButton->setObjectName(QStringLiteral("OsebaZapri"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(exportButton);
    buttons->addWidget(eraseButton);
    buttons->addStretch(1);
    buttons->addWidget(closeButton);
    auto* column = new QVBoxLayout(this);
    column->addWidget(text);
    column->addLayout(buttons);
    setMinimumWidth(440);
    connect(exportButton, &QPushButton::clicked, this, [this] { GuardHandler(this, [this] { Export(); }); });
    connect(eraseButton, &QPushButton::clicked, this, [this] { GuardHandler(this, [this] { Erase(); }); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void PersonDataDialog::Export()
{
    const QString suggested = QDir::home().filePath(QStringLiteral("podatki-o-osebi.txt"));
    // A chooser that was passed in gets the same suggested path as the save dialog would.
    const QString path =
        m_choosePath ? m_choosePath(this, suggested)
                     : ChooseFileToSave(this, QStringLiteral("Izvozi podatke o osebi"), suggested,
                                        QStringLiteral("Besedilo (*.txt)"));
    // Without a path nothing is read or written.
    if (path.isEmpty()) return;
    // The result tells whether the reading was recorded, and the user gets that note before the
    // message about the finished file.
    const bool recorded = ExportPersonData(m_podatki, m_studentId, path);
    NoteUnrecordedReading(this, recorded);
    MessageBox::Information(this, QStringLiteral("Podatki o osebi"),
                            QStringLiteral("Podatki so zapisani v datoteko %1, ki jo lahko bere le njen lastnik.")
                                .arg(QDir::toNativeSeparators(path)));
}

void PersonDataDialog::Erase()
{
    // The question comes before any change, so a refusal leaves the data and the dialog as they
    // were.
    if (!MessageBox::WarningQuestion(this, QStringLiteral("Podatki o osebi"),
                                     QStringLiteral("Izbrišem učenca %1 in številke ter besedila sporočil njemu in "
                                                    "njegovim staršem? Tega ni mogoče preklicati.")
                                         .arg(m_pupilName)))
        return;
    const ErasureResult result = ErasePerson(m_podatki, m_studentId);
    // Set only after ErasePerson has returned: if it throws, Erased stays false and the dialog
    // stays open. It is set before the message, so the flag already holds while that is on screen.
    m_erased = true;
    MessageBox::Information(this, QStringLiteral("Podatki o osebi"), result.Text());
    accept();
}
