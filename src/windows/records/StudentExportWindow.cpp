/*
 * Lets the user pick the whole school or one class and a target path, then writes those pupils to
 * a CSV file. Showing the window refills the class list, and the two buttons run their handlers
 * through GuardHandler. The choose button fills the path field and remembers the path its dialog
 * returned; the export button reads the field itself, so a typed path works as well as a chosen
 * one. A finished export is recorded through RecordReading and its count shown in the status
 * label.
 */
#include "windows/records/StudentExportWindow.h"

#include "widgets/UnrecordedReading.h"
#include "data/ProcessingRecord.h"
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
    m_classChoice = new QComboBox(box);
    m_classChoice->setObjectName(QStringLiteral("IzvozRazred"));
    m_path = new QLineEdit(box);
    m_path->setObjectName(QStringLiteral("IzvozPot"));
    m_chooseButton = new QPushButton(QStringLiteral("Izberi …"), box);
    m_chooseButton->setObjectName(QStringLiteral("IzberiIzvoz"));
    m_exportButton = new QPushButton(QStringLiteral("Izvozi"), box);
    m_exportButton->setMinimumSize(110, 28);
    m_exportButton->setObjectName(QStringLiteral("Izvozi"));
    m_state = new QLabel(box);
    m_state->setObjectName(QStringLiteral("IzvozStanje"));
    // The label shows a path the user typed; as plain text, characters such as < in it are not
    // taken for markup.
    m_state->setTextFormat(Qt::PlainText);
    m_state->setWordWrap(true);

    auto* path = new QHBoxLayout;
    path->addWidget(m_path, 1);
    path->addWidget(m_chooseButton);
    auto* form = new QFormLayout(box);
    form->addRow(QStringLiteral("Učenci:"), m_classChoice);
    form->addRow(QStringLiteral("Datoteka:"), path);
    auto* action = new QHBoxLayout;
    action->addWidget(m_state, 1);
    action->addWidget(m_exportButton);
    form->addRow(action);
    AddBackArea(QStringLiteral("Dokončanje opravil"), QStringLiteral("Nazaj v program"), false);
    static_cast<QGridLayout*>(layout())->addWidget(box, 0, 0, 1, 2);
    HelpPanel::Attach(this, ExportWindowHelp());
    connect(m_chooseButton, &QPushButton::clicked, this,
            [this] { GuardHandler(this, [this] { IzberiIzvozClick(); }); });
    connect(m_exportButton, &QPushButton::clicked, this, [this] { GuardHandler(this, [this] { IzvoziClick(); }); });
}

void StudentExportWindow::showEvent(QShowEvent* event)
{
    ModalWindow::showEvent(event);
    m_state->clear();
    m_classChoice->clear();
    // Row 0 is added before the guarded read, so the whole-school entry is there even when listing
    // the classes throws. IzvoziClick counts on it being first.
    m_classChoice->addItem(QStringLiteral("Vsa šola"));
    GuardHandler(this, [this] { m_classChoice->addItems(ListClassRows(m_podatki)); });
}

void StudentExportWindow::IzberiIzvozClick()
{
    const QString path = ChooseCsvFileToSave(this, QStringLiteral("Izvoz učencev v datoteko"), m_path->text());
    if (path.isEmpty()) return;
    m_path->setText(path);
    // The dialog has asked about replacing this file already.
    m_replaceAgreed = path;
}

void StudentExportWindow::IzvoziClick()
{
    const QString typed = m_path->text().trimmed();
    if (typed.isEmpty()) {
        MessageBox::Error(this, QStringLiteral("Vpišite ali izberite datoteko, v katero naj izvozim učence."));
        return;
    }
    const QString path = WithCsvSuffix(typed);
    if (path != typed) m_path->setText(path);
    // The agreement holds for one exact path. If the user edits the field afterwards, or the added
    // suffix turns the agreed name into another, the strings differ and an existing file brings up
    // the question here.
    if (QFileInfo::exists(path) && path != m_replaceAgreed
        && !MessageBox::Question(this, QStringLiteral("Izvoz učencev"),
                                 QStringLiteral("Datoteka %1 že obstaja. Jo nadomestim?").arg(path)))
        return;
    // The first row is the whole school, the others the classes in list order.
    const int chosen = m_classChoice->currentIndex();
    // Row 3 gives ClassIdAt position 2, since the list has one entry more than the classes. An
    // index of -1, no row chosen, falls to the whole school like row 0.
    const std::optional<qint32> classId = chosen > 0 ? std::optional<qint32>(ClassIdAt(m_podatki, chosen - 1))
                                                     : std::nullopt;
    const int written = ExportStudents(m_podatki, path, classId);
    // Comes after ExportStudents has returned, so an export that throws is not recorded. The whole
    // school is recorded with class id 0, and the file name goes in without its folder.
    NoteUnrecordedReading(this, RecordReading(m_podatki, {ProcessingAction::StudentsExported, 0, classId.value_or(0),
                                                          written, QFileInfo(path).fileName(), {}}));
    m_state->setText(QStringLiteral("Izvoženih učencev: %1 v %2").arg(written).arg(path));
}
