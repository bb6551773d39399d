/*
 * Builds the row of filter fields and turns their contents into a SentMessagesFilter on request.
 * No filter is stored here: Filter() and OwnOnly() read the fields each time they are called. A
 * change in a field comes out as the one signal FilterChanged, which carries no values, so the
 * listener has to ask for them. The two dates count only while the period box is ticked; until
 * then FollowToday() may move them silently.
 */
#include "windows/reports/SentMessagesFilterPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// Starts disabled to match the period box, which starts unticked; PeriodToggled() then keeps both
// dates in step with it.
QDateEdit* MakeDateEdit(const char* name, QDate date, QWidget* parent)
{
    auto* edit = new QDateEdit(date, parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edit->setCalendarPopup(true);
    edit->setEnabled(false);
    return edit;
}

} // namespace

SentMessagesFilterPanel::SentMessagesFilterPanel(QDate today, QWidget* parent)
    : QFrame(parent), m_state(new QComboBox(this)), m_sender(new QComboBox(this)),
      m_period(new QCheckBox(QStringLiteral("Obdobje od"), this)),
      m_from(MakeDateEdit("DatumOd", today.addMonths(-1), this)), m_to(MakeDateEdit("DatumDo", today, this)),
      m_search(new QLineEdit(this))
{
    setObjectName(QStringLiteral("FilterPanel"));
    m_state->setObjectName(QStringLiteral("StanjeFilter"));
    // The data of each entry is its StateChoice.
    const std::pair<const char*, StateChoice> states[] = {{"Vsa", StateChoice::All},
                                                          {"Pošiljam", StateChoice::Sending},
                                                          {"Poslano", StateChoice::Sent},
                                                          {"Neodposlano", StateChoice::NotSent},
                                                          {"Druga stanja", StateChoice::Other}};
    // The enum travels as an int in the entry's data and Filter() casts it back, so entries can be
    // reordered or renamed without changing what they select.
    for (const auto& [caption, choice] : states) m_state->addItem(QString::fromUtf8(caption), int(choice));
    m_sender->setObjectName(QStringLiteral("PosiljateljFilter"));
    // These two entries carry no data. OwnOnly() goes by position, so "jaz" must stay second, at
    // index 1.
    m_sender->addItem(QStringLiteral("vsi"));
    m_sender->addItem(QStringLiteral("jaz"));
    m_period->setObjectName(QStringLiteral("Obdobje"));
    m_search->setObjectName(QStringLiteral("Iskanje"));
    m_search->setPlaceholderText(QStringLiteral("ime ali številka"));
    m_search->setClearButtonEnabled(true);

    auto* stateLabel = new QLabel(QStringLiteral("&Stanje:"), this);
    stateLabel->setBuddy(m_state);
    auto* senderLabel = new QLabel(QStringLiteral("&Pošiljatelj:"), this);
    senderLabel->setBuddy(m_sender);
    auto* toLabel = new QLabel(QStringLiteral("do"), this);
    auto* searchLabel = new QLabel(QStringLiteral("&Išči:"), this);
    searchLabel->setBuddy(m_search);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stateLabel);
    layout->addWidget(m_state);
    layout->addSpacing(8);
    layout->addWidget(senderLabel);
    layout->addWidget(m_sender);
    layout->addSpacing(8);
    layout->addWidget(m_period);
    layout->addWidget(m_from);
    layout->addWidget(toLabel);
    layout->addWidget(m_to);
    layout->addSpacing(8);
    layout->addWidget(searchLabel);
    layout->addWidget(m_search, 1);

    // Connected after the combo boxes are filled: the first addItem moves the current index from
    // -1 to 0, which would otherwise already emit FilterChanged.
    connect(m_state, &QComboBox::currentIndexChanged, this, &SentMessagesFilterPanel::FilterChanged);
    connect(m_sender, &QComboBox::currentIndexChanged, this, &SentMessagesFilterPanel::FilterChanged);
    connect(m_period, &QCheckBox::toggled, this, &SentMessagesFilterPanel::PeriodToggled);
    connect(m_from, &QDateEdit::dateChanged, this, &SentMessagesFilterPanel::FilterChanged);
    connect(m_to, &QDateEdit::dateChanged, this, &SentMessagesFilterPanel::FilterChanged);
    connect(m_search, &QLineEdit::textChanged, this, &SentMessagesFilterPanel::FilterChanged);
}

SentMessagesFilter SentMessagesFilterPanel::Filter() const
{
    SentMessagesFilter filter;
    filter.state = StateChoice(m_state->currentData().toInt());
    // With the box unticked, from and to stay as a new SentMessagesFilter has them, whatever the
    // disabled fields show.
    if (m_period->isChecked()) {
        filter.from = m_from->date();
        filter.to = m_to->date();
    }
    filter.search = m_search->text();
    return filter;
}

bool SentMessagesFilterPanel::OwnOnly() const
{
    return m_sender->currentIndex() == 1;
}

void SentMessagesFilterPanel::FollowToday(QDate today)
{
    // A period in use is the user's own choice and must not move when the day changes.
    if (m_period->isChecked()) return;
    // setDate emits dateChanged, which is wired to FilterChanged. Both fields stay blocked until
    // the method returns, so the listener does not refilter for dates that are not in use.
    const QSignalBlocker fromQuiet(m_from);
    const QSignalBlocker toQuiet(m_to);
    // On 15 May this gives 15 April to 15 May. A day the earlier month lacks becomes its last one:
    // 31 May gives 30 April.
    m_from->setDate(today.addMonths(-1));
    m_to->setDate(today);
}

void SentMessagesFilterPanel::PeriodToggled(bool on)
{
    m_from->setEnabled(on);
    m_to->setEnabled(on);
    // Ticking the box changes no date, so dateChanged stays silent and the new filter has to be
    // announced here, for on and off alike.
    emit FilterChanged();
}
