/*
 * Lets the user type or choose the path of the file to import and asks for it to be read. The read
 * button, Enter in the path field and a finished choice in the file dialog all end in ReadClicked;
 * the panel itself opens no file. The listener takes the path from Path() and can report back
 * through SetDescription.
 */
#include "windows/records/ImportFilePanel.h"

#include "widgets/FileDialogs.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The widgets start without a parent; adding them to the panel's layout makes the panel their
// owner.
template <typename Widget, typename... Arguments>
Widget* Named(const char* name, Arguments&&... arguments)
{
    auto* widget = new Widget(std::forward<Arguments>(arguments)...);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

ImportFilePanel::ImportFilePanel(QWidget* parent) : QGroupBox(QStringLiteral("Datoteka"), parent)
{
    setObjectName(QStringLiteral("DatotekaGroupBox"));
    m_path = Named<QLineEdit>("DatotekaPot");
    m_chooseButton = Named<QPushButton>("IzberiDatoteko", QStringLiteral("Izberi …"));
    m_readButton = Named<QPushButton>("PreberiDatoteko", QStringLiteral("Preberi"));
    m_description = Named<QLabel>("DatotekaOpis", QStringLiteral("Izberite datoteko CSV s seznamom učencev."));
    // Plain text keeps characters such as "<" in a description from being read as markup.
    m_description->setTextFormat(Qt::PlainText);
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_path, 0, 0);
    layout->addWidget(m_chooseButton, 0, 1);
    layout->addWidget(m_readButton, 0, 2);
    layout->addWidget(m_description, 1, 0, 1, 3);
    connect(m_chooseButton, &QPushButton::clicked, this, &ImportFilePanel::OnChooseClicked);
    connect(m_readButton, &QPushButton::clicked, this, &ImportFilePanel::ReadClicked);
    connect(m_path, &QLineEdit::returnPressed, this, &ImportFilePanel::ReadClicked);
}

QString ImportFilePanel::Path() const
{
    // Blanks around a typed path are dropped, so a field with nothing but blanks gives an empty
    // path.
    return m_path->text().trimmed();
}

void ImportFilePanel::SetDescription(const QString& text)
{
    m_description->setText(text);
}

void ImportFilePanel::OnChooseClicked()
{
    const QString path = ChooseFileToOpen(this, QStringLiteral("Uvoz učencev iz datoteke"), Path(),
                                          QStringLiteral("Datoteke CSV (*.csv *.txt);;Vse datoteke (*)"));
    // An empty answer leaves the path as it was and starts no reading.
    if (path.isEmpty()) return;
    m_path->setText(path);
    // Emitted after the field is set, so a listener that calls Path() gets the new choice.
    emit ReadClicked();
}
