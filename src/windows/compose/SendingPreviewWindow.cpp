/*
 * Shows a finished sending preview as two read-only tables and a totals line, and lets the user
 * export it, print it or try one text on a typed number. The constructor moves the preview into
 * the window and builds the areas from top to bottom; no method replaces it afterwards, so the
 * tables, the export and the print all describe the same plan. The row chosen in the message table
 * decides both the text shown below it and the text of a test send. The button handlers run
 * through GuardHandler, since an exception must not leave a slot that Qt calls.
 */
#include "windows/compose/SendingPreviewWindow.h"

#include "compose/RecipientKindName.h"
#include "compose/SendingRun.h"
#include "jobs/GatewayJob.h"
#include "records/TestNumber.h"
#include "widgets/FileDialogs.h"
#include "widgets/HandlerGuard.h"
#include "widgets/MessageBox.h"
#include "widgets/SendingProgressDialog.h"
#include "widgets/TextTableModel.h"
#include "widgets/WindowGatewayNotifier.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("Predogled pošiljanja");

// Gives one row per message, in plan order. ChosenText relies on this: table row n is messages[n].
// The cells stand in the order of the captions in BuildMessagesArea, so a change to one needs the
// same change in the other.
std::vector<QStringList> MessageRows(const SendingPlan& plan)
{
    std::vector<QStringList> rows;
    rows.reserve(plan.messages.size());
    for (const PlannedMessage& message : plan.messages)
        rows.push_back({message.personName, RecipientKindName(message.kind), message.recipientNumber, message.text,
                        QString::number(message.SmsCount())});
    return rows;
}

// The cells follow the captions in BuildSkippedArea; without skipped lines the table is simply
// empty.
std::vector<QStringList> SkippedRows(const SendingPreview& preview)
{
    std::vector<QStringList> rows;
    for (const SendingPreview::SkippedLine& line : preview.SkippedLines())
        rows.push_back({line.name, line.kind, line.reason});
    return rows;
}

QTableView* MakeTable(const char* name, TextTableModel* model, QWidget* parent)
{
    auto* table = new QTableView(parent);
    table->setObjectName(QString::fromLatin1(name));
    // A view does not own its model, and the callers make the model without a parent, so this is
    // what gets it deleted along with the table.
    model->setParent(table);
    table->setModel(model);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    // One line of text and 6 pixels more: a font 16 pixels high gives rows of 22. With wrapping
    // off, a long text is cut instead of making its row higher.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setStretchLastSection(false);
    return table;
}

QPushButton* MakeButton(const char* name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumHeight(28);
    return button;
}

} // namespace

// preview, settings and settingsError are moved from here, so the body and the build methods must
// read the members, not the parameters.
SendingPreviewWindow::SendingPreviewWindow(TPodatki& podatki, SendingPreview preview,
                                           std::optional<GatewaySettings> settings, QString settingsError,
                                           QWidget* mainWindow)
    // The main window's size: it fits every screen the main window fits.
    : ModalWindow(mainWindow, kTitle, QSize(780, 565), Placement::OverMainWindow), m_podatki(podatki),
      m_preview(std::move(preview)), m_settings(std::move(settings)), m_settingsError(std::move(settingsError))
{
    setObjectName(QStringLiteral("SendingPreviewForm"));
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    // The two tables share the height that the actions area leaves at about 3 to 2, so 400 pixels
    // become some 240 and 160.
    column->addWidget(BuildMessagesArea(), 3);
    column->addWidget(BuildSkippedArea(), 2);
    column->addWidget(BuildActionsArea());
    AddBackArea(QStringLiteral("Dokončanje opravil"), QStringLiteral("Zapri"), false);
    // This constructor sets a layout only on content, so the window's own layout comes from the
    // base class. The cast is unchecked and holds only while that layout is a grid; content spans
    // both columns of row 0, and the totals take the left cell of row 1.
    auto* grid = static_cast<QGridLayout*>(layout());
    grid->addWidget(content, 0, 0, 1, 2);
    Skupaj = new QLabel(m_preview.TotalsText(), this);
    Skupaj->setObjectName(QStringLiteral("Skupaj"));
    Skupaj->setTextFormat(Qt::PlainText);
    Skupaj->setWordWrap(true);
    QFont bold = Skupaj->font();
    bold.setBold(true);
    Skupaj->setFont(bold);
    grid->addWidget(Skupaj, 1, 0);
}

QWidget* SendingPreviewWindow::BuildMessagesArea()
{
    auto* box = new QGroupBox(QStringLiteral("Sporočila v vrstnem redu pošiljanja"), this);
    box->setObjectName(QStringLiteral("SporocilaGroupBox"));
    auto* model = new TextTableModel({QStringLiteral("Prejemnik"), QStringLiteral("Vrsta"), QStringLiteral("Številka"),
                                      QStringLiteral("Besedilo"), QStringLiteral("SMS-ov")},
                                     MessageRows(m_preview.Plan()));
    Sporocila = MakeTable("Sporocila", model, box);
    QHeaderView* header = Sporocila->horizontalHeader();
    // The widths add up to 690 pixels, which leaves 90 of the window's 780 for margins, the row
    // header and a scroll bar.
    header->resizeSection(0, 150);
    header->resizeSection(1, 55);
    header->resizeSection(2, 110);
    header->resizeSection(3, 320);
    header->resizeSection(4, 55);
    // A long text is cut in its cell: the chosen one stands whole below the table.
    IzbranoBesedilo = new QLabel(box);
    IzbranoBesedilo->setObjectName(QStringLiteral("IzbranoBesedilo"));
    // Without this QLabel guesses the format, and a message that looks like HTML would be shown as
    // markup instead of as it is sent.
    IzbranoBesedilo->setTextFormat(Qt::PlainText);
    IzbranoBesedilo->setWordWrap(true);
    IzbranoBesedilo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(Sporocila, 1);
    layout->addWidget(IzbranoBesedilo);
    // The selection model exists only since MakeTable set the model, so the connection has to come
    // after that. Giving the table another model would bring a new selection model, to which this
    // is not connected.
    connect(Sporocila->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { IzbranoBesedilo->setText(ChosenText()); });
    // No selection has changed yet, so the first message's text is put in by hand.
    IzbranoBesedilo->setText(ChosenText());
    IzbranoBesedilo->setVisible(m_preview.Plan().MessageCount() > 0);
    return box;
}

QWidget* SendingPreviewWindow::BuildSkippedArea()
{
    auto* box = new QGroupBox(QStringLiteral("Brez sporočila"), this);
    box->setObjectName(QStringLiteral("PreskoceniGroupBox"));
    auto* model = new TextTableModel({QStringLiteral("Oseba"), QStringLiteral("Vrsta"), QStringLiteral("Razlog")},
                                     SkippedRows(m_preview));
    Preskoceni = MakeTable("Preskoceni", model, box);
    Preskoceni->horizontalHeader()->resizeSection(0, 150);
    Preskoceni->horizontalHeader()->resizeSection(1, 55);
    Preskoceni->horizontalHeader()->setStretchLastSection(true);
    Izpusceni = new QLabel(m_preview.ExcludedLines().join(u'\n'), box);
    Izpusceni->setObjectName(QStringLiteral("Izpusceni"));
    Izpusceni->setTextFormat(Qt::PlainText);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(Preskoceni, 1);
    layout->addWidget(Izpusceni);
    // An empty label would still take up a line in the layout.
    Izpusceni->setVisible(!Izpusceni->text().isEmpty());
    return box;
}

QWidget* SendingPreviewWindow::BuildActionsArea()
{
    auto* box = new QGroupBox(QStringLiteral("Preizkus, izvoz in tisk"), this);
    box->setObjectName(QStringLiteral("DejanjaGroupBox"));
    auto* label = new QLabel(QStringLiteral("Številka za preizkus:"), box);
    PreizkusnaStevilka = new QLineEdit(box);
    PreizkusnaStevilka->setObjectName(QStringLiteral("PreizkusnaStevilka"));
    PreizkusnaStevilka->setPlaceholderText(QStringLiteral("041 234 567 ali +386 41 234 567"));
    label->setBuddy(PreizkusnaStevilka);
    PosljiPreizkusno = MakeButton("PosljiPreizkusno", QStringLiteral("Pošlji preizkusno sporočilo …"), box);
    // Settled once, as the plan stays the same while the window lives; a test send therefore has
    // at least one message to take its text from.
    PosljiPreizkusno->setEnabled(m_preview.Plan().MessageCount() > 0);
    Izvozi = MakeButton("Izvozi", QStringLiteral("Izvozi …"), box);
    Natisni = MakeButton("Natisni", QStringLiteral("Natisni …"), box);
    auto* layout = new QHBoxLayout(box);
    layout->addWidget(label);
    layout->addWidget(PreizkusnaStevilka, 1);
    layout->addWidget(PosljiPreizkusno);
    layout->addSpacing(16);
    layout->addWidget(Izvozi);
    layout->addWidget(Natisni);
    connect(PosljiPreizkusno, &QPushButton::clicked, this,
            [this] { GuardHandler(this, [this] { PosljiPreizkusnoClick(); }); });
    connect(Izvozi, &QPushButton::clicked, this, [this] { GuardHandler(this, [this] { IzvoziClick(); }); });
    connect(Natisni, &QPushButton::clicked, this, [this] { GuardHandler(this, [this] { NatisniClick(); }); });
    return box;
}

void SendingPreviewWindow::IzvoziClick()
{
    const QString path = ChooseCsvFileToSave(this, QStringLiteral("Izvoz predogleda"), QString());
    // An empty path means that no file was chosen: nothing is written and nothing is said.
    if (path.isEmpty()) return;
    // An exception from the export skips the box below, so success is reported only after the call
    // has returned.
    ExportSendingPreview(m_preview, path);
    MessageBox::Information(this, kTitle, QStringLiteral("Predogled je zapisan v datoteko %1.").arg(path));
}

void SendingPreviewWindow::NatisniClick()
{
    QPrinter printer(QPrinter::HighResolution);
    // The dialog writes the user's choices into printer, which is why the same object is passed to
    // print() below.
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("NatisniPredogled"));
    dialog.setWindowTitle(QStringLiteral("Natisni predogled"));
    if (dialog.exec() != QDialog::Accepted) return;
    QTextDocument document;
    document.setHtml(m_preview.PrintHtml());
    document.print(&printer);
}

QString SendingPreviewWindow::ChosenText() const
{
    const std::vector<PlannedMessage>& messages = m_preview.Plan().messages;
    if (messages.empty()) return QString();
    const QModelIndexList chosen = Sporocila->selectionModel()->selectedRows();
    // Without a selection row 0 counts, so the label and the test send agree from the start. With
    // the third row chosen, row is 2 and messages[2] is taken; sorting the table would break this
    // match.
    const int row = chosen.isEmpty() ? 0 : chosen.constFirst().row();
    return messages[size_t(row)].text;
}

// Sends the chosen text to the typed number through a plan of its own with a single message, so
// the previewed plan is never handed to the run.
void SendingPreviewWindow::PosljiPreizkusnoClick()
{
    // The return here is what allows *m_settings to be read further down.
    if (!m_settings) {
        MessageBox::Error(this, m_settingsError);
        return;
    }
    const TestNumber number = ReadTestNumber(m_podatki, PreizkusnaStevilka->text());
    if (!number.Fits()) {
        MessageBox::Error(this, QStringLiteral("Preizkusnega sporočila ni mogoče poslati: %1.").arg(number.problem));
        return;
    }
    SendingPlan plan;
    // The values are matched by position, so a new or moved member of PlannedMessage must be
    // followed here. The number is given twice, as no person is looked up for it.
    plan.messages.push_back(
        {0, RecipientKind::Student, number.recipientNumber, number.recipientNumber, ChosenText(), true, true});
    const SendingRun run(m_podatki, QString(), RecipientChoice{}, QDate::currentDate());

    // The order of these locals matters: they are destroyed in reverse, so the job goes before the
    // notifier it uses, and the notifier before the dialog it points to.
    SendingProgressDialog progress(this);
    WindowGatewayNotifier notifier(&progress);
    GatewayJob job(WindowJobSetup(m_podatki, *m_settings), notifier);
    SendingOutcome outcome;
    progress.RunJob(job, [&](GatewayJobContext& context) { outcome = run.Run(plan, context); });
    // Comes before the outcome is judged: if the job failed before the lambda assigned it, outcome
    // still holds only its default value.
    job.RethrowFailure();
    if (outcome.AllHandedOver()) {
        MessageBox::Information(
            this, kTitle,
            QStringLiteral("Preizkusno sporočilo je bilo predano strežniku za številko %1.").arg(number.recipientNumber));
        return;
    }
    // OutcomeMessage may give nothing, and then no box is shown.
    if (const std::optional<OutcomeBox> box = OutcomeMessage(outcome)) MessageBox::Warning(this, box->title, box->text);
}
