/*
 * Builds a plain dialog and the text of the SQL statements behind it; no connection is opened and
 * no statement is run here, so the caller prepares, binds and steps them. One flag picks the
 * engine, and its differences sit in Name and JsonValues, apart from the placeholders of the
 * processing line. The rows of the names lookup come out sorted and fit AddNameBare, which folds
 * them one at a time into the caller's hash. The functions share no state beyond what the caller
 * passes in.
 */
#include "BareOverview.h"

#include "data/ProcessingRecord.h"
#include "data/ReferenceRows.h"
#include "widgets/Pictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

// The widgets belong to the window through their parents, but setModel takes no ownership, so
// lines stays the caller's and is shown as it stands at each paint. No signal is connected here:
// the controls are there to be built and painted.
void BuildBareOverview(QDialog& window, QStringListModel& lines)
{
    window.resize(780, 520);
    auto* layout = new QGridLayout(&window);
    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("Stanje:"), &window));
    auto* states = new QComboBox(&window);
    states->addItems({"Vsa", "Pošiljam", "Poslano", "Neodposlano", "Druga stanja"});
    filter->addWidget(states);
    filter->addWidget(new QLabel(QStringLiteral("Pošiljatelj:"), &window));
    auto* senders = new QComboBox(&window);
    senders->addItems({"vsi", "jaz"});
    filter->addWidget(senders);
    filter->addWidget(new QCheckBox(QStringLiteral("Obdobje od"), &window));
    for (int end = 0; end < 2; ++end) {
        auto* date = new QDateEdit(QDate::currentDate(), &window);
        date->setCalendarPopup(true);
        filter->addWidget(date);
    }
    filter->addWidget(new QLabel(QStringLiteral("Išči:"), &window));
    filter->addWidget(new QLineEdit(&window), 1);
    layout->addLayout(filter, 0, 0, 1, 2);
    auto* listGroup = new QGroupBox(QStringLiteral("Seznam poslanih sporočil in stanje sporočila"), &window);
    auto* list = new QListView(listGroup);
    // With equal heights promised, the view can measure one line and reuse the result instead of
    // asking for the size of each.
    list->setUniformItemSizes(true);
    list->setModel(&lines);
    (new QVBoxLayout(listGroup))->addWidget(list);
    auto* textGroup = new QGroupBox(QStringLiteral("Besedilo izbranega sporočila"), &window);
    (new QVBoxLayout(textGroup))->addWidget(new QPlainTextEdit(textGroup));
    auto* middle = new QHBoxLayout;
    middle->addWidget(listGroup, 3);
    middle->addWidget(textGroup, 1);
    layout->addLayout(middle, 1, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    // std::pair turns each caption into a const char*, which gives captions of different lengths
    // one type, as the braced list needs; fromUtf8 then keeps ž and š intact.
    for (const auto& [caption, picture] :
         {std::pair{"Osveži", Picture::SentMessages}, std::pair{"Pošlji znova", Picture::SendBlue},
          std::pair{"Izvozi v datoteko …", Picture::Templates}, std::pair{"Nazaj v program", Picture::Back}})
        buttons->addWidget(new QPushButton(PictureIcon(picture, 16), QString::fromUtf8(caption), &window));
    layout->addLayout(buttons, 2, 0, 1, 2);
}

namespace {

// PostgreSQL folds unquoted names to lower case, so a mixed-case column such as WhenSent is found
// there only in quotes.
QByteArray Name(bool server, const char* name)
{
    return server ? '"' + QByteArray(name) + '"' : QByteArray(name);
}

// The whole list travels as one JSON text in one parameter, so the statement stays the same for 5
// numbers or 500. Both forms yield a column called value, ready to stand inside IN (...).
QByteArray JsonValues(bool server, int parameter)
{
    const QByteArray number = QByteArray::number(parameter);
    return server ? "SELECT value FROM json_array_elements_text(CAST($" + number + " AS json)) AS j(value)"
                  : "SELECT value FROM json_each(?" + number + ")";
}

// One branch of the lookup: the people of one kind with their full number. Country code 386, area
// code 30 and phone 300001 give +38630300001. Rows with a placeholder country or area, or with an
// empty part, are left out, so no partial number is formed. Parameter 2 narrows by the bare phone
// column first, while the joined number is compared only in the outer statement. The pupil's own
// name comes along in each branch, whatever the kind.
QByteArray PersonSelectBare(bool server, int kind, const char* name, const char* surname, const char* country,
                            const char* area, const char* phone)
{
    const auto n = [server](const char* column) { return Name(server, column); };
    return "SELECT '+' || c." + n("CountryCode") + " || a." + n("AreaCode") + " || s." + n(phone) + " AS "
           + n("Number") + ", " + QByteArray::number(kind) + " AS " + n("Kind") + ", s." + n(name) + " AS "
           + n("PersonName") + ", s." + n(surname) + " AS " + n("PersonSurname") + ", s." + n("Name") + " AS "
           + n("PupilName") + ", s." + n("Surname") + " AS " + n("PupilSurname") + ", s." + n("ID") + " AS "
           + n("StudentId") + " FROM " + n("Student") + " s JOIN " + n("Country") + " c ON c." + n("ID") + " = s."
           + n(country) + " JOIN " + n("AreaCodeTable") + " a ON a." + n("ID") + " = s." + n(area) + " WHERE s."
           + n(country) + " <> " + QByteArray::number(kNoNumberCountryId) + " AND s." + n(area)
           + " <> " + QByteArray::number(kNoNumberAreaCodeId) + " AND c." + n("CountryCode") + " <> '' AND a."
           + n("AreaCode") + " <> '' AND s." + n(phone) + " <> '' AND s." + n(phone) + " IN ("
           + JsonValues(server, 2) + ")";
}

} // namespace

// The where text goes in directly after the join, hence its leading space. LEFT JOIN keeps
// messages without a recorded recipient, with NULL in the last columns. ID ends the sort to settle
// ties in state, time and number, so that LIMIT cuts at a steady place.
QByteArray OverviewPageSqlBare(bool server, const QByteArray& where, int lines)
{
    const auto n = [server](const char* column) { return Name(server, column); };
    return "SELECT " + n("SentSMS") + '.' + n("ID") + ", " + n("State") + ", " + n("WhenSent") + ", "
           + n("RecepientNumber") + ", EXISTS (SELECT 1 FROM " + n("TestSMS") + " WHERE " + n("TestSMS") + '.'
           + n("ID") + " = " + n("SentSMS") + '.' + n("ID") + "), " + n("ResentAs") + ", " + n("SentBy") + ", "
           + n("Kind") + ", " + n("RecipientName") + ", " + n("ChildName") + " FROM " + n("SentSMS")
           + " LEFT JOIN " + n("SentRecipient") + " ON " + n("SentRecipient") + '.' + n("SentID") + " = "
           + n("SentSMS") + '.' + n("ID") + where + " ORDER BY " + n("State") + ", " + n("WhenSent") + " DESC, "
           + n("RecepientNumber") + ", " + n("SentSMS") + '.' + n("ID") + " LIMIT " + QByteArray::number(lines);
}

// Kinds 0, 1 and 2 are pupil, father and mother. The outer SELECT is needed because a WHERE beside
// the branches could not use the alias Number portably. UNION ALL keeps repeats, which AddNameBare
// drops; the order by pupil and then kind fixes the order in which names are joined.
QByteArray NamesLookupSqlBare(bool server)
{
    return "SELECT * FROM ("
           + PersonSelectBare(server, 0, "Name", "Surname", "CountryCode", "AreaCode", "PhoneNum") + " UNION ALL "
           + PersonSelectBare(server, 1, "FathersName", "FathersSurname", "FathersCountryCode", "FathersAreaCode",
                              "FathersPhoneNum")
           + " UNION ALL "
           + PersonSelectBare(server, 2, "MothersName", "MothersSurname", "MothersCountryCode", "MothersAreaCode",
                              "MothersPhoneNum")
           + ") AS p WHERE " + Name(server, "Number") + " IN (" + JsonValues(server, 1) + ") ORDER BY "
           + Name(server, "StudentId") + ", " + Name(server, "Kind");
}

// The action's number is written into the text, so three values remain to bind, and the third goes
// into Amount. The reading concerns no single pupil or class, hence the two NULLs.
QByteArray ProcessingLineSqlBare(bool server)
{
    const auto n = [server](const char* column) { return Name(server, column); };
    const char* const marks[] = {server ? "$1" : "?1", server ? "$2" : "?2", server ? "$3" : "?3"};
    return "INSERT INTO " + n("ProcessingRecord") + " (" + n("DoneAt") + ", " + n("DoneBy") + ", " + n("Action")
           + ", " + n("StudentID") + ", " + n("ClassID") + ", " + n("Amount") + ", " + n("FileName") + ", "
           + n("Detail") + ") VALUES (" + marks[0] + ", " + marks[1] + ", "
           + QByteArray::number(int(ProcessingAction::OverviewOpened)) + ", NULL, NULL, " + marks[2] + ", '', '')";
}

// Adds one lookup row to the names of its number. A father with two children in the school comes
// twice with the same number, yet "Jože Kos (oče)" is listed once.
void AddNameBare(QHash<QString, QString>& names, const QString& number, int kind, const QString& personName,
                 const QString& personSurname, const QString& pupilName, const QString& pupilSurname)
{
    // The outer trim removes the joining space when either half is empty.
    const QString pupil = (pupilName.trimmed() + u' ' + pupilSurname.trimmed()).trimmed();
    const QString person = (personName.trimmed() + u' ' + personSurname.trimmed()).trimmed();
    // The two-argument arg fills both places in one pass, so a %2 inside a name stays as it is.
    const QString shown = kind == 0 ? pupil
                                    : QStringLiteral("%1 (%2)").arg(person, kind == 1 ? QStringLiteral("oče")
                                                                                      : QStringLiteral("mati"));
    QString& listed = names[number];
    // Whole entries are compared, so "Ana Kos" is still added after "Ana Kos (mati)". An empty
    // list splits into one empty entry, so a pupil without a name adds nothing, though the number
    // keeps its empty entry in the hash.
    if (listed.split(QStringLiteral(", ")).contains(shown)) return;
    if (!listed.isEmpty()) listed += QStringLiteral(", ");
    listed += shown;
}
