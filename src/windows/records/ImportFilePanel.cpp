#include "windows/records/ImportFilePanel.h"

#include "widgets/FileDialogs.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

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
    DatotekaPot = Named<QLineEdit>("DatotekaPot");
    IzberiDatoteko = Named<QPushButton>("IzberiDatoteko", QStringLiteral("Izberi …"));
    PreberiDatoteko = Named<QPushButton>("PreberiDatoteko", QStringLiteral("Preberi"));
    DatotekaOpis = Named<QLabel>("DatotekaOpis", QStringLiteral("Izberite datoteko CSV s seznamom učencev."));
    DatotekaOpis->setTextFormat(Qt::PlainText);
    auto* layout = new QGridLayout(this);
    layout->addWidget(DatotekaPot, 0, 0);
    layout->addWidget(IzberiDatoteko, 0, 1);
    layout->addWidget(PreberiDatoteko, 0, 2);
    layout->addWidget(DatotekaOpis, 1, 0, 1, 3);
    connect(IzberiDatoteko, &QPushButton::clicked, this, &ImportFilePanel::OnChooseClicked);
    connect(PreberiDatoteko, &QPushButton::clicked, this, &ImportFilePanel::ReadClicked);
    connect(DatotekaPot, &QLineEdit::returnPressed, this, &ImportFilePanel::ReadClicked);
}

QString ImportFilePanel::Path() const
{
    return DatotekaPot->text().trimmed();
}

void ImportFilePanel::SetDescription(const QString& text)
{
    DatotekaOpis->setText(text);
}

void ImportFilePanel::OnChooseClicked()
{
    const QString path = ChooseFileToOpen(this, QStringLiteral("Uvoz učencev iz datoteke"), Path(),
                                          QStringLiteral("Datoteke CSV (*.csv *.txt);;Vse datoteke (*)"));
    if (path.isEmpty()) return;
    DatotekaPot->setText(path);
    emit ReadClicked();
}
