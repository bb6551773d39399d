// "Dnevnik obdelave" and "Hramba podatkov", driven as the staff drive them.
#include "RecordWindowFixture.h"
#include "SchoolRows.h"

#include "records/StudentRows.h"
#include "windows/reports/ProcessingRecordWindow.h"
#include "windows/reports/RetentionWindow.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QLabel>
#include <QSpinBox>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Fills only the three fields the tests need; the others keep the record's defaults.
StudentRecord Pupil(const QString& name, const QString& surname, qint32 classId)
{
    StudentRecord record;
    record.name = name;
    record.surname = surname;
    record.classId = classId;
    return record;
}

class ProcessingRecordWindowTest : public RecordWindowFixture<ProcessingRecordWindow> {
protected:
    // The inserts leave no line in the processing record, but each SaveStudent does, which is why
    // two are counted later. The user name is set before each save, since the line carries the
    // name in force at that moment. The window opens last, with both lines already stored.
    void SetUp() override
    {
        RecordWindowFixture::SetUp();
        const qint32 classId = qint32(InsertClass(db, "7", "a", "Mojca"));
        InsertStudent(db, {"Eva", "Kos", classId});
        InsertStudent(db, {"Jan", "Novak", classId});
        db.Podatki().SetUserName(QStringLiteral("ana"));
        SaveStudent(db.Podatki(), Pupil("Eva", "Kos", classId), ShownRow{1, 1});
        db.Podatki().SetUserName(QStringLiteral("bojan"));
        SaveStudent(db.Podatki(), Pupil("Jan", "Novak", classId), ShownRow{2, 1});
        Open();
    }

    // Reads the view's own model, so order and filter are those on the screen. Column 0 is left
    // out; the others are the user, the action and the student's ID.
    QString Shown()
    {
        const QAbstractItemModel* model = Find<QTableView>("DnevnikTabela")->model();
        QStringList rows;
        for (int row = 0; row < model->rowCount(); ++row)
            rows << model->index(row, 1).data().toString() + u'|' + model->index(row, 2).data().toString() + u'|'
                        + model->index(row, 3).data().toString();
        return rows.join(u'\n');
    }
};

TEST_F(ProcessingRecordWindowTest, ListsNewestFirstAndNarrowsByNameAndUser)
{
    EXPECT_EQ(Find<QLabel>("DnevnikStevilo")->text(), "Vrstic: 2");
    EXPECT_EQ(Shown().toStdString(), "bojan|Učenec spremenjen|2\nana|Učenec spremenjen|1");
    // The filter ignores case and runs across first name and surname: "eva k" finds Eva Kos.
    Type("DnevnikIme", QStringLiteral("eva k"));
    EXPECT_EQ(Shown().toStdString(), "ana|Učenec spremenjen|1");
    // The name is cleared first, so that the next result comes from the user filter alone.
    Type("DnevnikIme", QString());
    ChooseWithKeys("DnevnikUporabnik", 2);
    EXPECT_EQ(Shown().toStdString(), "bojan|Učenec spremenjen|2");
    EXPECT_EQ(Find<QLabel>("DnevnikStevilo")->text(), "Vrstic: 1");
}

TEST_F(ProcessingRecordWindowTest, ExportsWhatItShowsToTheChosenFile)
{
    const QString path = db.Folder() + "/dnevnik.csv";
    // Stands in for the file dialog, which would wait for a person. The function refers to the
    // local path, so path has to live until the click is done.
    form.SetExportPathChooser([&](QWidget*, const QString&) { return path; });
    ChooseWithKeys("DnevnikUporabnik", 1);
    Click("DnevnikIzvozi");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The expected text starts at a semicolon, which leaves the line's first field unchecked.
    EXPECT_TRUE(text.contains(QStringLiteral(";ana;Učenec spremenjen;1;1;1;;\r\n"))) << text.toStdString();
    // Two line ends are the heading and Ana's one line; Bojan's is filtered out and must not be
    // exported.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 2);
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 1);
    EXPECT_EQ(MessageBox::ShownBoxes().first().text,
              QStringLiteral("Izvoženih vrstic: 1\nDatoteka: %1").arg(path));
}

class RetentionWindowTest : public RecordWindowFixture<RetentionWindow> {
protected:
    // Two messages are far older than the 24 months kept at first. The third is dated from the
    // current day, so it stays recent whenever the test runs.
    void SetUp() override
    {
        RecordWindowFixture::SetUp();
        InsertSentMessage(db, {"+38640123456", "Staro.", 1, QDateTime(QDate(2001, 3, 5), QTime(14, 7))});
        InsertSentMessage(db, {"+38640123456", "Staro.", 2, QDateTime(QDate(2002, 3, 5), QTime(14, 7))});
        InsertSentMessage(db, {"+38640123456", "Novo.", 1, QDateTime::currentDateTime().addDays(-3)});
        Open();
    }
};

TEST_F(RetentionWindowTest, AsksWithTheCountAndPurgesWhatItCounted)
{
    EXPECT_EQ(Find<QSpinBox>("HrambaMeseci")->value(), 24);
    EXPECT_EQ(Find<QLabel>("HrambaStevilo")->text(), "Starejših sporočil: 2");
    // The answer has to be ready before the click, because the question is asked and answered
    // within it. The second box then reports the result.
    MessageBox::SetNextAnswer(MessageBox::Answer::Yes);
    Click("HrambaPocisti");
    ASSERT_EQ(MessageBox::ShownBoxes().size(), 2);
    EXPECT_EQ(MessageBox::ShownBoxes().at(0).text.toStdString(),
              "Sporočil, starejših od 24 mesecev: 2. Jih izbrišem iz baze?");
    EXPECT_EQ(MessageBox::ShownBoxes().at(1).text.toStdString(), "Izbrisanih sporočil: 2");
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM SentSMS"), 1);
    EXPECT_EQ(Find<QLabel>("HrambaStevilo")->text(), "Starejših sporočil: 0");
}

TEST_F(RetentionWindowTest, ARefusedQuestionDeletesNothingAndTheMonthsAreSaved)
{
    // No answer was prepared, and the question then counts as refused, so all three messages stay.
    Click("HrambaPocisti");
    EXPECT_EQ(db.ScalarInteger("SELECT COUNT(*) FROM SentSMS"), 3);
    auto* months = Find<QSpinBox>("HrambaMeseci");
    months->setFocus();
    // With the old value selected, the typed 300 replaces 24 instead of being added to it.
    months->selectAll();
    TypeKeys(months, QStringLiteral("300"));
    Click("HrambaShrani");
    EXPECT_EQ(db.ScalarInteger("SELECT KeepMonths FROM School"), 300);
    // 25 years back reaches to the start of 2002: the message of 2001 is older.
    EXPECT_EQ(Find<QLabel>("HrambaStevilo")->text().toStdString(), "Starejših sporočil: 1");
}

} // namespace
