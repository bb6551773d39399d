#include "windows/records/StudentExportWindow.h"

#include "help/TransferHelp.h"
#include "records/ClassRows.h"
#include "records/StudentExport.h"
#include "widgets/FileDialogs.h"
#include "widgets/HandlerGuard.h"
#include "widgets/HelpPanel.h"
#include "widgets/MessageBox.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

StudentExportWindow::StudentExportWindow(TPodatki& podatki, QWidget* mainWindow)
    : ModalWindow(mainWindow, QStringLiteral("Izvoz učencev v datoteko"), QSize(520, 230), Placement::OverMainWindow),
      m_podatki(podatki)
{
    setObjectName(QStringLiteral("StudentExportForm"));
    auto* box = new QGroupBox(QStringLiteral("Izvoz"), this);
    box->setObjectName(QStringLiteral("IzvozGroupBox"));
    IzvozRazred = new QComboBox(box);
    IzvozRazred->setObjectName(QStringLiteral("IzvozRazred"));
    IzvozPot = new QLineEdit(box);
    IzvozPot->setObjectName(QStringLiteral("IzvozPot"));
    IzberiIzvoz = new QPushButton(QStringLiteral("Izberi …"), box);
    IzberiIzvoz->setObjectName(QStringLiteral("IzberiIzvoz"));
    Izvozi = new QPushButton(QStringLiteral("Izvozi"), box);
    Izvozi->setMinimumSize(110, 28);
    Izvozi->setObjectName(QStringLiteral("Izvozi"));
    IzvozStanje = new QLabel(box);
    IzvozStanje->setObjectName(QStringLiteral("IzvozStanje"));
    IzvozStanje->setTextFormat(Qt::PlainText);
    IzvozStanje->setWordWrap(true);

    auto* path = new QHBoxLayout;
    path->addWidget(IzvozPot, 1);
    path->addWidget(IzberiIzvoz);
    auto* form = new QFormLayout(box);
    form->addRow(QStringLiteral("Učenci:"), IzvozRazred);
    form->addRow(QStringLiteral("Datoteka:"), path);
    auto* action = new QHBoxLayout;
    action->addWidget(IzvozStanje, 1);
    action->addWidget(Izvozi);
    form->addRow(action);
    AddBackArea(QStringLiteral("Dokončanje opravil"), QStringLiteral("Nazaj v program"), false);
    static_cast<QGridLayout*>(layout())->addWidget(box, 0, 0, 1, 2);
    HelpPanel::Attach(this, ExportWindowHelp());
    connect(IzberiIzvoz, &QPushButton::clicked, this, [this] { GuardHandler(this, [this] { IzberiIzvozClick(); }); });
    connect(Izvozi, &QPushButton::clicked, this, [this] { GuardHandler(this, [this] { IzvoziClick(); }); });
}

void StudentExportWindow::showEvent(QShowEvent* event)
{
    ModalWindow::showEvent(event);
    IzvozStanje->clear();
    IzvozRazred->clear();
    IzvozRazred->addItem(QStringLiteral("Vsa šola"));
    GuardHandler(this, [this] { IzvozRazred->addItems(ListClassRows(m_podatki)); });
}

void StudentExportWindow::IzberiIzvozClick()
{
    const QString path = ChooseCsvFileToSave(this, QStringLiteral("Izvoz učencev v datoteko"), IzvozPot->text());
    if (path.isEmpty()) return;
    IzvozPot->setText(path);
    // The dialog has asked about replacing this file already.
    m_replaceAgreed = path;
}

void StudentExportWindow::IzvoziClick()
{
    const QString typed = IzvozPot->text().trimmed();
    if (typed.isEmpty()) {
        MessageBox::Error(this, QStringLiteral("Vpišite ali izberite datoteko, v katero naj izvozim učence."));
        return;
    }
    const QString path = WithCsvSuffix(typed);
    if (path != typed) IzvozPot->setText(path);
    if (QFileInfo::exists(path) && path != m_replaceAgreed
        && !MessageBox::Question(this, QStringLiteral("Izvoz učencev"),
                                 QStringLiteral("Datoteka %1 že obstaja. Jo nadomestim?").arg(path)))
        return;
    // The first row is the whole school, the others the classes in list order.
    const int chosen = IzvozRazred->currentIndex();
    const std::optional<qint32> classId = chosen > 0 ? std::optional<qint32>(ClassIdAt(m_podatki, chosen - 1))
                                                     : std::nullopt;
    const int written = ExportStudents(m_podatki, path, classId);
    IzvozStanje->setText(QStringLiteral("Izvoženih učencev: %1 v %2").arg(written).arg(path));
}
