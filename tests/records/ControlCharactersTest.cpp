// A name or another one-line field that holds a control character is never
// saved: the error names the field and the character, and the table keeps what it had.
#include "SchoolRows.h"
#include "TempDatabase.h"

#include "data/Query.h"
#include "records/ClassRecords.h"
#include "records/SchoolRecord.h"
#include "records/StudentRows.h"
#include "records/TemplateRecords.h"
#include "text/UserError.h"
#include "CaseName.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// One refused save: the call to make, the table that must stay unchanged, and the full message
// expected, in UTF-8.
struct SaveCase {
    const char* name;
    std::function<void(TempDatabase&, qint32 classId)> save;
    const char* table;
    const char* message;
};

using CaseTable::PrintTo;

// Every row of the table, every column, to show that nothing changed.
QString Snapshot(TempDatabase& db, const QString& table)
{
    // Sorted by key so that two snapshots of unchanged data compare equal as text. Columns are
    // joined with a bar and rows with a line break; the column names come from the query, so the
    // function fits tables of different shapes.
    Query query(db.Podatki());
    query.SetSql(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(table));
    query.Open();
    QStringList rows;
    for (; !query.AtEnd(); query.Next()) {
        QStringList values;
        for (const QString& column : query.ColumnNames()) values.append(query.ReadText(column));
        rows.append(values.join(u'|'));
    }
    return rows.join(u'\n');
}

// A record with clean text in the fields it fills, so that the character a case adds is the only
// cause for refusal.
StudentRecord Pupil(qint32 classId)
{
    StudentRecord record;
    record.name = QStringLiteral("Ana");
    record.surname = QStringLiteral("Kos");
    record.classId = classId;
    return record;
}

class SaveRefusesControlCharacters : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SaveRefusesControlCharacters, NamesTheFieldAndWritesNothing)
{
    TempDatabase db;
    const qint32 classId = qint32(InsertClass(db, "7", "a", "Ana Kos"));
    const QString table = QString::fromLatin1(GetParam().table);
    // Taken after the class is stored, or the case for the Class table would see that row as a
    // change.
    const QString before = Snapshot(db, table);
    try {
        GetParam().save(db, classId);
        // Reached only if the save went through. An exception other than UserError is not caught
        // here and fails the test too.
        FAIL() << "saved";
    } catch (const UserError& error) {
        EXPECT_EQ(error.Message(), QString::fromUtf8(GetParam().message));
    }
    EXPECT_EQ(Snapshot(db, table), before);
}

INSTANTIATE_TEST_SUITE_P(
    Records, SaveRefusesControlCharacters,
    ::testing::Values(
        SaveCase{"StudentNameWithALineBreak",
                 [](TempDatabase& db, qint32 classId) {
                     StudentRecord record = Pupil(classId);
                     // A line feed is named in words with its code, unlike the bell below, which
                     // is called only a control character.
                     record.name = QStringLiteral("Ana\nMarija");
                     SaveStudent(db.Podatki(), record, std::nullopt);
                 },
                 "Student",
                 "Ime učenca ima prelom vrstice (U+000A), ki ga v besedilu ne sme biti; odstranite ga in shranite "
                 "znova."},
        SaveCase{"MothersSurnameWithABell",
                 [](TempDatabase& db, qint32 classId) {
                     StudentRecord record = Pupil(classId);
                     record.mothersSurname = QStringLiteral("Kos\a");
                     SaveStudent(db.Podatki(), record, std::nullopt);
                 },
                 "Student",
                 "Priimek matere ima nadzorni znak U+0007, ki ga v besedilu ne sme biti; odstranite ga in shranite "
                 "znova."},
        SaveCase{"FathersNameWithAC1Control",
                 [](TempDatabase& db, qint32 classId) {
                     StudentRecord record = Pupil(classId);
                     // U+009B lies above ASCII, so a check for codes below U+0020 alone would miss
                     // it.
                     record.fathersName = QStringLiteral("Peter\u009B");
                     SaveStudent(db.Podatki(), record, std::nullopt);
                 },
                 "Student",
                 "Ime očeta ima nadzorni znak U+009B, ki ga v besedilu ne sme biti; odstranite ga in shranite "
                 "znova."},
        SaveCase{"TeacherWithATab",
                 [](TempDatabase& db, qint32) {
                     // Saved as a new class, so a wrongly accepted name would show up as an extra
                     // row in the snapshot.
                     SaveClass(db.Podatki(), {"8", "b", QStringLiteral("Bor\tLah"), QString()}, std::nullopt);
                 },
                 "Class",
                 "Razrednik ima tabulator (U+0009), ki ga v besedilu ne sme biti; odstranite ga in shranite znova."},
        SaveCase{
            "SchoolNameWithADelete",
            [](TempDatabase& db, qint32) {
                // U+007F is also above U+0020 and needs its own place in the check. It sits inside
                // the word, so trimming the ends could not remove it.
                SaveSchool(db.Podatki(), {QStringLiteral("O\u007FŠ Bežigrad"), "Ulica", "1", "1000", "Ljubljana"}, 1);
            },
            "School",
            "Ime šole ima nadzorni znak U+007F, ki ga v besedilu ne sme biti; odstranite ga in shranite znova."},
        SaveCase{"TemplateNameWithACarriageReturn",
                 [](TempDatabase& db, qint32) {
                     // The text holds a line break as well, but the error must name only the short
                     // description. The carriage return gets the same words as a line feed and
                     // differs by its code, U+000D.
                     SaveTemplate(db.Podatki(), QStringLiteral("Izlet\r"), QStringLiteral("Jutri\nni pouka."),
                                  std::nullopt);
                 },
                 "Sporocila",
                 "Kratek opis ima prelom vrstice (U+000D), ki ga v besedilu ne sme biti; odstranite ga in shranite "
                 "znova."}),
    CaseName());

// A message may run over lines: its text is left as it is.
TEST(SaveAcceptsText, TemplateTextOverSeveralLinesIsSaved)
{
    TempDatabase db;
    SaveTemplate(db.Podatki(), QStringLiteral("Izlet"), QStringLiteral("Jutri\nni pouka."), std::nullopt);
    // The bars tie the name and the text to neighbouring columns, and the line break between them
    // must come back unchanged. On failure the whole table is printed.
    EXPECT_TRUE(Snapshot(db, QStringLiteral("Sporocila")).contains(QStringLiteral("|Izlet|Jutri\nni pouka.")))
        << Snapshot(db, QStringLiteral("Sporocila")).toStdString();
}

} // namespace
