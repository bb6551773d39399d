/*
 * Runs the modal choice of a database. Ask runs the dialog's event loop and returns what a button
 * handler left in m_chosen. Creating and opening pass through Use, which makes the path absolute;
 * the server button goes straight to UseLocation. There all three meet: the choice is stored, the
 * note written and the dialog accepted. A failed or cancelled attempt leaves the box open for
 * another.
 */
#include "shell/FirstStartBox.h"

#include "data/DataModuleUnit.h"
#include "data/DatabaseError.h"
#include "data/NewDatabase.h"
#include "data/PrivateFolder.h"
#include "shell/DatabaseFileDialog.h"
#include "shell/ServerConnectionBox.h"
#include "widgets/MessageBox.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* MakeText(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    // A path may hold characters that rich text would read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QPushButton* MakeButton(const char* name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // A button in a QDialog is auto-default otherwise, and Enter could then press one the user had
    // not meant.
    button->setAutoDefault(false);
    return button;
}

QString LookedAtText(const QStringList& paths)
{
    QString text = QStringLiteral("Program ne najde baze podatkov. Iskal jo je tu:\n");
    for (const QString& path : paths) text += QStringLiteral("\n    ") + QDir::toNativeSeparators(path);
    return text;
}

} // namespace

FirstStartBox::FirstStartBox(DatabasePlaces places, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      m_places(std::move(places))
{
    setObjectName(QStringLiteral("FirstStartBox"));
    setWindowTitle(QStringLiteral("Veltrano"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    // The layout's size hint fixes the size of the box, so it follows the length of the texts.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Both builders append to the same column: this order puts the buttons under the texts.
    BuildTexts();
    BuildButtons();
}

void FirstStartBox::BuildTexts()
{
    m_lookedAt = MakeText("LookedAt", LookedAtText(m_places.LookedAt()), this);
    m_newPlace = MakeText("NewPlace",
                          QStringLiteral("Nova prazna baza bo v datoteki %1; program jo bo odprl tudi ob naslednjih "
                                         "zagonih. Šolo, razrede in učence nato vnesete v programu.")
                              .arg(QDir::toNativeSeparators(m_places.NewDatabasePath())),
                          this);
    // Wrapped labels can be squeezed narrow; this one sets the least width of the box.
    m_lookedAt->setMinimumWidth(460);
    // The cast holds because the constructor gives the dialog a QVBoxLayout before it calls the
    // builders.
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->setSpacing(12);
    column->addWidget(m_lookedAt);
    column->addWidget(m_newPlace);
}

void FirstStartBox::BuildButtons()
{
    m_createButton = MakeButton("CreateDatabase", QStringLiteral("Ustvari novo prazno bazo"), this);
    m_openButton = MakeButton("OpenDatabase", QStringLiteral("Odpri obstoječo …"), this);
    m_serverButton = MakeButton("OpenServerDatabase", QStringLiteral("Poveži se z bazo na strežniku …"), this);
    m_quitButton = MakeButton("Quit", QStringLiteral("Izhod"), this);
    auto* row = new QHBoxLayout;
    row->addWidget(m_createButton);
    row->addWidget(m_openButton);
    row->addWidget(m_serverButton);
    row->addStretch(1);
    row->addWidget(m_quitButton);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    connect(m_createButton, &QPushButton::clicked, this, &FirstStartBox::CreateClick);
    connect(m_openButton, &QPushButton::clicked, this, &FirstStartBox::OpenClick);
    connect(m_serverButton, &QPushButton::clicked, this, &FirstStartBox::ServerClick);
    connect(m_quitButton, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<QString> FirstStartBox::Ask()
{
    // Cleared first: leaving the box after an earlier Ask must not return that older choice.
    m_chosen.reset();
    exec();
    return m_chosen;
}

void FirstStartBox::CreateClick()
{
    const QString path = m_places.NewDatabasePath();
    try {
        // The folder comes first, as the file is made inside it. A DatabaseError from either step
        // ends in the message below, and nothing is chosen or remembered.
        if (!MakePrivateFolder(m_places.DataFolder()))
            throw DatabaseError(
                QStringLiteral("Mape »%1« ni mogoče narediti.").arg(QDir::toNativeSeparators(m_places.DataFolder())));
        CreateDatabaseFile(path, false);
    } catch (const DatabaseError& error) {
        MessageBox::Error(this, error.Message());
        return;
    }
    Use(path);
}

void FirstStartBox::OpenClick()
{
    const QString path = DatabaseFileDialog::ChooseExisting(this, QDir::homePath());
    if (path.isEmpty()) return;
    // A file that is no database of ours is said so here, while another can still be chosen.
    TPodatki probe(path);
    // The probe serves this check alone: it goes when the handler returns, and the caller of Ask
    // gets just the location.
    if (!probe.IsOpen()) {
        MessageBox::Error(this, probe.OpenError());
        return;
    }
    Use(path);
}

void FirstStartBox::ServerClick()
{
    ServerConnectionBox box(this);
    // A server is found again only through the note, hence false: if the note cannot be written,
    // the user is warned.
    if (const std::optional<QString> location = box.Ask()) UseLocation(*location, false);
}

void FirstStartBox::Use(const QString& path)
{
    // The note may be read at a start with another working folder, where a relative path would
    // lead elsewhere. Both sides of the comparison below are made absolute the same way.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // A new database in the data folder is found there again without the note.
    UseLocation(absolute, absolute == QFileInfo(m_places.NewDatabasePath()).absoluteFilePath());
}

void FirstStartBox::UseLocation(const QString& location, bool foundAnyway)
{
    m_chosen = location;
    // Remember stands first in the condition, so the note is written also for a database that
    // would be found without it. A failed note costs a warning at most; the choice still holds for
    // this run.
    if (!m_places.Remember(location) && !foundAnyway)
        MessageBox::Warning(this, QStringLiteral("Opozorilo"),
                            QStringLiteral("Program si ne more zapomniti, katero bazo uporablja; ob naslednjem "
                                           "zagonu jo boste morali znova izbrati."));
    accept();
}
