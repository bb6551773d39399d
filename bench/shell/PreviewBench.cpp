// "Predogled" for 3,300 recipients (1,406 listed students, every kind ticked)
// beside a bare loop that makes the same texts from the same rows: the three
// passes' statements read with a Query, each row personalised and its number
// joined, nothing else. The preview adds the reasons of the persons left out,
// the window with its tables, and its first paint. Repetitions are interleaved
// at random, so a busy spell does not fall on one side.
#include "BigSchool.h"

#include "compose/PersonaliseText.h"
#include "compose/PhoneNumberCheck.h"
#include "compose/SendingRun.h"
#include "data/Query.h"
#include "widgets/MessageBox.h"
#include "windows/compose/SendingPreviewWindow.h"

#include <QApplication>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int kSchoolSize = 1426; // 1,406 of them listed: some 3,300 messages
constexpr RecipientChoice kEveryone{.defaultMode = false, .student = true, .father = true, .mother = true};
const QString kText = QStringLiteral("Spoštovani -prejemnik-, -ucenec- -danes- ni bil pri pouku. "
                                     "Prosimo, sporočite razlog razredniku -ucitelj-.");
const QDate kToday(2004, 3, 5);

struct BarePass {
    const char* statement;
    RecipientKind kind;
    const char* countryCode;
    const char* areaCode;
    const char* phoneNumber;
};

const BarePass kBarePasses[] = {
    {"SELECT * FROM Student, ListBoxFeed, AreaCodeTable, Class, Country WHERE ListBoxFeed.StudentID = Student.ID "
     "AND Student.ClassID = Class.ID AND AreaCodeTable.ID = Student.AreaCode AND Country.ID = Student.CountryCode "
     "ORDER BY ListBoxFeed.ListBoxPosition",
     RecipientKind::Student, "Country.CountryCode", "AreaCodeTable.AreaCode", "PhoneNum"},
    {"SELECT * FROM Student, ListBoxFeed, AreaCodeTable, Class, Country WHERE ListBoxFeed.StudentID = Student.ID "
     "AND Student.ClassID = Class.ID AND AreaCodeTable.ID = Student.FathersAreaCode AND Country.ID = "
     "Student.FathersCountryCode ORDER BY ListBoxFeed.ListBoxPosition",
     RecipientKind::Father, "Country.CountryCode", "AreaCodeTable.AreaCode", "FathersPhoneNum"},
    {"SELECT * FROM Student, ListBoxFeed, AreaCodeTable, Class, Country WHERE ListBoxFeed.StudentID = Student.ID "
     "AND Student.ClassID = Class.ID AND AreaCodeTable.ID = Student.MothersAreaCode AND Country.ID = "
     "Student.MothersCountryCode ORDER BY ListBoxFeed.ListBoxPosition",
     RecipientKind::Mother, "Country.CountryCode", "AreaCodeTable.AreaCode", "MothersPhoneNum"},
};

struct BareMessage {
    QString number;
    QString text;
};

// The same texts from the same rows, with nothing around them.
std::vector<BareMessage> MakeTextsBare(TPodatki& podatki)
{
    std::vector<BareMessage> messages;
    for (const BarePass& pass : kBarePasses) {
        Query rows(podatki);
        rows.SetSql(QString::fromLatin1(pass.statement));
        rows.Open();
        for (; !rows.AtEnd(); rows.Next()) {
            const QString phone = rows.ReadText(QString::fromLatin1(pass.phoneNumber));
            const QString countryCode = rows.ReadText(QString::fromLatin1(pass.countryCode));
            const QString areaCode = rows.ReadText(QString::fromLatin1(pass.areaCode));
            if (!QualifiesForSending({countryCode, areaCode, rows.ReadText(QStringLiteral("AreaCodeTable.AreaCodeDesc")),
                                      phone}))
                continue;
            messages.push_back(
                {RecipientNumber(countryCode, areaCode, phone),
                 PersonaliseText(podatki, kText, pass.kind, rows.ReadInteger(QStringLiteral("Student.ID")), kToday)});
        }
    }
    return messages;
}

void BM_BareTexts(benchmark::State& state)
{
    BigSchool& school = BigSchool::OfSize(kSchoolSize);
    size_t made = 0;
    for (auto _ : state) {
        std::vector<BareMessage> messages = MakeTextsBare(school.db.Podatki());
        made = messages.size();
        benchmark::DoNotOptimize(messages);
    }
    state.counters["messages"] = double(made);
}

// The click on "Predogled" until the window stands painted: the plan, the
// preview's lines and the window.
void BM_PreviewOpens(benchmark::State& state)
{
    BigSchool& school = BigSchool::OfSize(kSchoolSize);
    QWidget mainWindow;
    int made = 0;
    for (auto _ : state) {
        const SendingPlan plan = SendingRun(school.db.Podatki(), kText, kEveryone, kToday).Plan();
        made = plan.MessageCount();
        SendingPreviewWindow preview(school.db.Podatki(), SendingPreview(plan), std::nullopt, QString(), &mainWindow);
        preview.show();
        benchmark::DoNotOptimize(preview.grab());
        preview.hide();
    }
    state.counters["messages"] = made;
}

BENCHMARK(BM_BareTexts)->Unit(benchmark::kMillisecond)->Repetitions(10);
BENCHMARK(BM_PreviewOpens)->Unit(benchmark::kMillisecond)->Repetitions(10);

} // namespace
