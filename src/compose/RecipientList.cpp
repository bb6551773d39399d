#include "compose/RecipientList.h"

#include "data/DataModuleUnit.h"
#include "data/DatabaseError.h"
#include "data/Query.h"
#include "data/SlovenianSortKeys.h"
#include "data/Transaction.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>

namespace {

// Sorted here with sort keys: a collation in the statement would convert both
// names again at every one of the many comparisons a long list needs.
const QString kWithClassAndName = QStringLiteral(
    "SELECT lbf.StudentID AS StudentID, lbf.ListBoxPosition AS ListBoxPosition, c.Year AS Year, "
    "c.Division AS Division, s.Surname AS Surname, s.Name AS Name FROM ((ListBoxFeed AS lbf "
    "LEFT JOIN Student AS s ON lbf.StudentID = s.ID) LEFT JOIN Class AS c ON s.ClassID = c.ID) WHERE lbf.Owner = "
    ":OWNER");

const QString kByPosition = QStringLiteral(
    "SELECT StudentID, ListBoxPosition FROM ListBoxFeed WHERE Owner = :OWNER ORDER BY ListBoxPosition, StudentID");

// A shown row's text, "2.a, Ana Kos", of class c and student s: made by the engine,
// a missing part as empty text.
const QString kShownRow = QStringLiteral(
    "coalesce(c.Year, '') || '.' || coalesce(c.Division, '') || ', ' || coalesce(s.Name, '') || ' ' || "
    "coalesce(s.Surname, '') AS Shown");

const QString kShownRows = QStringLiteral("SELECT ") + kShownRow
                           + QStringLiteral(
                               " FROM ListBoxFeed AS lbf JOIN Student AS s ON lbf.StudentID = s.ID JOIN Class AS c ON "
                               "s.ClassID = c.ID WHERE lbf.Owner = :OWNER ORDER BY lbf.ListBoxPosition, lbf.StudentID");

// Every listed row with what start-up needs of its student and class: one pass,
// where a statement each for the rows, their tidiness, the names' lengths and the
// send flags would join the whole list four times. Unsorted: a tidy list's rows are
// put in place by their positions, without sorting the whole list.
const QString kWholeListAtStart =
    QStringLiteral("SELECT lbf.ListBoxPosition AS ListBoxPosition, s.ID AS StudentRow, c.ID AS ClassRow, ") + kShownRow
    + QStringLiteral(
        ", "
        "length(s.Name || s.Surname) AS NameLength, "
        "length(c.TeacherName) AS TeacherLength, CASE WHEN s.SendToStudent = 1 THEN 1 ELSE 0 END + CASE WHEN "
        "s.SendToFather = 1 THEN 1 ELSE 0 END + CASE WHEN s.SendToMother = 1 THEN 1 ELSE 0 END AS SetFlags FROM "
        "ListBoxFeed AS lbf LEFT JOIN Student AS s ON lbf.StudentID = s.ID LEFT JOIN Class AS c ON s.ClassID = c.ID "
        "WHERE lbf.Owner = :OWNER");

// Where the columns of kWholeListAtStart stand.
struct WholeListColumns {
    explicit WholeListColumns(const Query& query)
        : position(query.Position(QStringLiteral("ListBoxPosition"))),
          student(query.Position(QStringLiteral("StudentRow"))),
          classRow(query.Position(QStringLiteral("ClassRow"))),
          shown(query.Position(QStringLiteral("Shown"))),
          nameLength(query.Position(QStringLiteral("NameLength"))),
          teacherLength(query.Position(QStringLiteral("TeacherLength"))),
          setFlags(query.Position(QStringLiteral("SetFlags")))
    {
    }
    int position, student, classRow, shown, nameLength, teacherLength, setFlags;
};

// The shortest and longest of the lengths seen; none seen reads as 0, as MIN and MAX of none do.
class LengthRange {
public:
    void Add(const QVariant& length)
    {
        if (length.isNull()) return;
        const int value = length.toInt();
        m_shortest = m_seen ? std::min(m_shortest, value) : value;
        m_longest = m_seen ? std::max(m_longest, value) : value;
        m_seen = true;
    }
    int Shortest() const { return m_shortest; }
    int Longest() const { return m_longest; }

private:
    bool m_seen = false;
    int m_shortest = 0;
    int m_longest = 0;
};

// Puts each row at its position: false unless the positions are 0 to n-1, each once.
bool PlaceByPosition(const std::vector<std::pair<qint64, QString>>& rows, QStringList& placed)
{
    const qint64 count = qint64(rows.size());
    std::vector<const QString*> atPosition(rows.size(), nullptr);
    for (const auto& [position, text] : rows) {
        if (position < 0 || position >= count || atPosition[size_t(position)]) return false;
        atPosition[size_t(position)] = &text;
    }
    placed.reserve(count);
    for (const QString* text : atPosition) placed << *text;
    return true;
}

// A listed student's place in the order by class year, division, surname and name.
struct OrderedRow {
    // These point into the SlovenianSortKeys object that made them, so it must outlive the sort
    // and keep its keys in place while more are added.
    std::array<const QCollatorSortKey*, 4> keys;
    qint32 studentId;
    QString position;
};

bool ComesBefore(const OrderedRow& left, const OrderedRow& right)
{
    // The first column that differs decides: within one class Kos comes before Novak, whatever the
    // first names are.
    for (size_t column = 0; column < left.keys.size(); ++column) {
        const int order = left.keys[column]->compare(*right.keys[column]);
        if (order != 0) return order < 0;
    }
    // Namesakes in one class need a fixed order too, because std::sort promises none for equal
    // elements.
    return left.studentId < right.studentId;
}

} // namespace

void RecipientList::BindOwner(Query& query) const
{
    query.BindText(QStringLiteral("OWNER"), m_owner);
}

RecipientList::RecipientList(TPodatki& podatki) : m_podatki(podatki), m_owner(podatki.UserName()) {}

bool RecipientList::TakeOverUnownedRows() const
{
    // Read first: a file that cannot be written still starts, its old rows unowned.
    Query unowned(m_podatki);
    unowned.SetSql(QStringLiteral("SELECT COUNT(*) AS Unowned FROM ListBoxFeed WHERE Owner = ''"));
    unowned.Open();
    if (unowned.ReadInteger(QStringLiteral("Unowned")) == 0) return false;
    // Another user starting at the same moment finds the rows taken once this commits.
    Transaction transaction(m_podatki);
    Query take(m_podatki);
    take.SetSql(QStringLiteral("UPDATE ListBoxFeed SET Owner = :OWNER WHERE Owner = '' AND StudentID NOT IN "
                               "(SELECT StudentID FROM ListBoxFeed WHERE Owner = :OWNER)"));
    BindOwner(take);
    take.Execute();
    const bool taken = m_podatki.ChangedRows() > 0;
    transaction.Commit();
    return taken;
}

void RecipientList::AddStudents(const std::vector<qint32>& studentIds) const
{
    Transaction transaction(m_podatki);
    // The new rows have no position yet; NumberInOrder gives them one when the whole list has been
    // ordered.
    for (qint32 studentId : studentIds) InsertStudent(studentId);
    DeleteRowsOfMissingStudents();
    NumberInOrder(RowsByClassAndName());
    transaction.Commit();
}

void RecipientList::RenumberRecipientList() const
{
    Transaction transaction(m_podatki);
    DeleteRowsOfMissingStudents();
    NumberInOrder(RowsByClassAndName());
    transaction.Commit();
}

void RecipientList::DropMissingStudents() const
{
    // Start-up reads first, so a database that cannot be written still shows the list.
    if (!IsTidy()) MakeTidy();
}

void RecipientList::MakeTidy() const
{
    Transaction transaction(m_podatki);
    DeleteRowsOfMissingStudents();
    NumberInOrder(RowsByPosition());
    transaction.Commit();
}

void RecipientList::RemoveRows(const std::vector<int>& selectedPositions) const
{
    Transaction transaction(m_podatki);
    // This must come before the renumbering, because the selected indexes refer to the positions
    // as they are stored now.
    DeleteSelectedRows(selectedPositions);
    DeleteRowsOfMissingStudents();
    // The rows below the removed ones move up, numbered again in their order.
    NumberInOrder(RowsByPosition());
    transaction.Commit();
}

void RecipientList::RemoveAll() const
{
    Query query(m_podatki);
    query.SetSql(QStringLiteral("DELETE FROM ListBoxFeed WHERE Owner = :OWNER"));
    BindOwner(query);
    query.Execute();
}

QStringList RecipientList::ShowRecipientList() const
{
    Query query(m_podatki);
    query.SetSql(kShownRows);
    BindOwner(query);
    QStringList rows;
    query.Stream([&] { rows << query.ReadText(QStringLiteral("Shown")); });
    return rows;
}

RecipientListReading RecipientList::ReadAtStart() const
{
    Query query(m_podatki);
    query.SetSql(kWholeListAtStart);
    BindOwner(query);
    RecipientListReading reading;
    LengthRange names;
    LengthRange teachers;
    qint64 rows = 0;
    std::vector<std::pair<qint64, QString>> shown;
    // The columns' positions, found on the first row: a long list reads them at every row.
    std::optional<WholeListColumns> at;
    query.Stream([&] {
        if (!at) at = WholeListColumns(query);
        ++rows;
        // As MeasureEntityLengths and the default mode's count: every row whose student exists.
        const bool studentExists = !query.ReadValue(at->student).isNull();
        const bool classExists = studentExists && !query.ReadValue(at->classRow).isNull();
        // As IsTidy: a row that cannot be shown, or without a whole-number position.
        bool whole = false;
        const qint64 position = query.ReadValue(at->position).toLongLong(&whole);
        reading.tidy = reading.tidy && classExists && whole;
        if (!studentExists) return;
        names.Add(query.ReadValue(at->nameLength));
        reading.storedFlagCount += query.ReadValue(at->setFlags).toInt();
        if (!classExists) return;
        teachers.Add(query.ReadValue(at->teacherLength));
        if (reading.tidy) shown.emplace_back(position, query.ReadText(at->shown));
    });
    if (rows > 0)
        reading.entityLengths = EntityLengthsOf(
            {names.Shortest(), names.Longest(), teachers.Shortest(), teachers.Longest()});
    // Tidy when, besides, the positions are 0 to n-1, each once.
    reading.tidy = reading.tidy && PlaceByPosition(shown, reading.shownRows);
    // Otherwise the rows are read again in the order the list shows them.
    if (!reading.tidy) reading.shownRows = ShowRecipientList();
    return reading;
}

int RecipientList::RowCount() const
{
    Query query(m_podatki);
    query.SetSql(QStringLiteral("SELECT COUNT(*) AS RowCount FROM ListBoxFeed WHERE Owner = :OWNER"));
    BindOwner(query);
    query.Open();
    return query.ReadInteger(QStringLiteral("RowCount"));
}

void RecipientList::InsertStudent(qint32 studentId) const
{
    Query query(m_podatki);
    query.SetSql(QStringList{QStringLiteral("INSERT INTO ListBoxFeed (Owner, StudentID)"),
                             QStringLiteral("VALUES (:OWNER, :STUDENTID)")});
    BindOwner(query);
    query.BindInteger(QStringLiteral("STUDENTID"), studentId);
    try {
        query.Execute();
    } catch (const DatabaseError& error) {
        // The key on Owner and StudentID refuses a student who is already listed.
        if (!error.IsConstraintViolation()) throw;
    }
}

// A row that cannot be shown could not be removed by its index either.
bool RecipientList::IsTidy() const
{
    Query query(m_podatki);
    // Joined, not a subquery per row: a server runs that once for every listed student.
    query.SetSql(QStringLiteral(
        "SELECT COUNT(*) AS RowTotal, COUNT(DISTINCT lbf.ListBoxPosition) AS Positions, "
        "MIN(lbf.ListBoxPosition) AS Lowest, MAX(lbf.ListBoxPosition) AS Highest, COUNT(*) - COUNT(c.ID) AS Missing "
        "FROM ListBoxFeed AS lbf LEFT JOIN Student AS s ON s.ID = lbf.StudentID LEFT JOIN Class AS c "
        "ON c.ID = s.ClassID WHERE lbf.Owner = :OWNER"));
    BindOwner(query);
    query.Open();
    const int rows = query.ReadInteger(QStringLiteral("RowTotal"));
    if (rows == 0) return true;
    return query.ReadInteger(QStringLiteral("Missing")) == 0 && query.ReadInteger(QStringLiteral("Positions")) == rows
           && query.ReadInteger(QStringLiteral("Lowest")) == 0
           && query.ReadInteger(QStringLiteral("Highest")) == rows - 1;
}

void RecipientList::DeleteRowsOfMissingStudents() const
{
    Query query(m_podatki);
    query.SetSql(QStringLiteral("DELETE FROM ListBoxFeed WHERE Owner = :OWNER AND NOT EXISTS (SELECT 1 FROM Student, "
                                "Class WHERE Student.ID = ListBoxFeed.StudentID AND Student.ClassID = Class.ID)"));
    BindOwner(query);
    query.Execute();
}

std::vector<RecipientList::StoredRow> RecipientList::RowsByPosition() const
{
    Query query(m_podatki);
    query.SetSql(kByPosition);
    BindOwner(query);
    query.Open();
    std::vector<StoredRow> rows;
    rows.reserve(query.RowCount());
    for (; !query.AtEnd(); query.Next())
        rows.push_back(
            {query.ReadInteger(QStringLiteral("StudentID")), query.ReadText(QStringLiteral("ListBoxPosition"))});
    return rows;
}

std::vector<RecipientList::StoredRow> RecipientList::RowsByClassAndName() const
{
    Query query(m_podatki);
    query.SetSql(kWithClassAndName);
    BindOwner(query);
    query.Open();
    SlovenianSortKeys keys;
    std::vector<OrderedRow> ordered;
    ordered.reserve(query.RowCount());
    for (; !query.AtEnd(); query.Next()) {
        ordered.push_back({{&keys.KeyOf(query.ReadText(QStringLiteral("Year"))),
                            &keys.KeyOf(query.ReadText(QStringLiteral("Division"))),
                            &keys.KeyOf(query.ReadText(QStringLiteral("Surname"))),
                            &keys.KeyOf(query.ReadText(QStringLiteral("Name")))},
                           query.ReadInteger(QStringLiteral("StudentID")),
                           query.ReadText(QStringLiteral("ListBoxPosition"))});
    }
    std::sort(ordered.begin(), ordered.end(), ComesBefore);
    std::vector<StoredRow> rows;
    rows.reserve(ordered.size());
    for (const OrderedRow& row : ordered) rows.push_back({row.studentId, row.position});
    return rows;
}

// Gives the rows the positions 0, 1, 2, ... in their order; rows already in place
// are not written.
void RecipientList::NumberInOrder(const std::vector<StoredRow>& rows) const
{
    Query update(m_podatki);
    for (size_t position = 0; position < rows.size(); ++position) {
        if (rows[position].position == QString::number(position)) continue;
        update.SetSql(QStringLiteral(
            "UPDATE ListBoxFeed SET ListBoxPosition = (:MOJA_SPR) WHERE Owner = :OWNER AND StudentID = (:PODAN_ID)"));
        BindOwner(update);
        update.BindInteger(QStringLiteral("MOJA_SPR"), int(position));
        update.BindInteger(QStringLiteral("PODAN_ID"), rows[position].studentId);
        update.Execute();
    }
}

// Each row found once and deleted by its key: a long list is not searched again for
// every selected position.
void RecipientList::DeleteSelectedRows(const std::vector<int>& selectedPositions) const
{
    std::set<QString> selected;
    for (int position : selectedPositions) selected.insert(QString::number(position));
    Query query(m_podatki);
    for (const StoredRow& row : RowsByPosition()) {
        if (!selected.count(row.position)) continue;
        query.SetSql(QStringLiteral("DELETE FROM ListBoxFeed WHERE Owner = :OWNER AND StudentID = :PODAN_ID"));
        BindOwner(query);
        query.BindInteger(QStringLiteral("PODAN_ID"), row.studentId);
        query.Execute();
    }
}
