// The help of the record windows: every group box of help explains itself, and
// the panels open where each window's arithmetic puts them.
#include "HelpChecks.h"

#include "windows/records/ClassMgmnt.h"
#include "windows/records/MessageMgmnt.h"
#include "windows/records/PrestaviMgmnt.h"
#include "windows/records/SchoolMgmnt.h"
#include "windows/records/StudentMgmnt.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

// Panels at their places in the windows' client areas: beside a group box, inside
// its right edge less the window's margin (16, or 15 in the template window), or
// centred on the window under the help label.
const std::vector<ExpectedHelp> kClassHelp = {
    {"RazredGroupBox",
     "RazredHelp",
     "RazredLabelHelp",
     "Seznam vseh razredov",
     "V seznamu so našteti razredi s pripadajočim razrednikom. S klikom na spodnja gumba "
     "lahko dodajate nove in spreminjate lastnosti obstoječih razredov.",
     {248, 8, 300, 115}},
    {"ClassGroupBox",
     "ClassHelp",
     "ClassLabelHelp",
     "Podrobnosti razreda",
     "Tukaj si lahko ogledate vse podatke izbranega razreda in spreminjate lastnosti novih in "
     "obstoječih razredov in razrede brišete.",
     {261, 8, 300, 115}},
};

// Each entry names the area, its mark and its help label, then gives title, text and the panel's
// left, top, width and height. Some labels end in LabelHelp and others in HelpLabel, so a label's
// name cannot be derived from its mark. The panels of the two areas on the left open at 188; the
// four on the right share 261 and differ only in their tops: 6, 84, 200 and 316.
const std::vector<ExpectedHelp> kStudentHelp = {
    {"ChooseClassPanel",
     "ChooseClassHelp",
     "ChooseClassHelpLabel",
     "Izbira razreda",
     "V seznamu izberite razred, v katerega boste dodajali učence, iz njega brisali učence "
     "ali spreminjali lastnosti učencev. Učenci razreda se bodo prikazali v spodnjem meniju.",
     {188, 6, 300, 115}},
    {"StudentGroupBox",
     "StudentGBHelp",
     "StudentGBLabelHelp",
     "Učenci razreda",
     "S klikom na učenca iz razreda boste v desnem polju videli podatke, ki jih lahko urejate "
     "s klikom na \"Uredi učenca\", nove učence dodajate s klikom na \"Dodaj učenca\".",
     {188, 64, 300, 115}},
    {"SettingsGroupBox",
     "ClassHelp",
     "ClassLabelHelp",
     "Splošne nastavitve",
     "Tukaj izberete, kateremu razredu pripada učenec, ki ga dodajate oziroma spreminjate, "
     "ter nastavljate, kdo bo plačal poslana SMS sporočila, posredovana dotičnemu učencu.",
     {261, 6, 300, 115}},
    {"StudentDataGroupBox",
     "StudentHelp",
     "StudentHelpLabel",
     "Podatki o učencu",
     "Vnesite oziroma spremenite vse potrebne podatke o učencu. Pozor! Če telefonska številka "
     "ne bo pravilno vpisana (rdeč križec), bo pošiljanje SMSjev osebi onemogočeno!",
     {261, 84, 300, 115}},
    {"FatherDataGroupBox",
     "FatherHelp",
     "FatherHelpLabel",
     "Podatki o očetu",
     "Vnesite oziroma spremenite vse potrebne podatke o očetu. Pozor! Če telefonska številka "
     "ne bo pravilno vpisana (rdeč križec), bo pošiljanje SMSjev osebi onemogočeno!",
     {261, 200, 300, 115}},
    {"MotherDataGroupBox",
     "MotherHelp",
     "MotherHelpLabel",
     "Podatki o materi",
     "Vnesite oziroma spremenite vse potrebne podatke o materi. Pozor! Če telefonska številka "
     "ne bo pravilno vpisana (rdeč križec), bo pošiljanje SMSjev osebi onemogočeno!",
     {261, 316, 300, 115}},
};

// The left edge depends on both widths and moves by half of any change: a panel 320 wide would
// start at 65 instead of 75.
const std::vector<ExpectedHelp> kSchoolHelp = {
    {"SchoolGroupBox",
     "SolaHelp",
     "SolaLabelHelp",
     "Podrobnosti o šoli",
     "V tem oknu lahko pregledate in spremenite podatke o šoli. Če jih želite spremeniti, "
     "kliknite na \"Uredi podatke\". Podatke lahko shranite ali prekličete na gumbih desno.",
     {75, 25, 300, 115}},
};

// These panels are 150 high instead of 115. The first two open beside their group boxes at 240,
// the third inside its own group box, where this window's margin of 15 puts it at 246; a margin of
// 16 would give 245.
const std::vector<ExpectedHelp> kTemplateHelp = {
    {"SMSChooseGroupBox",
     "ChooseSMSHelp",
     "ChooseSMSHelpLabel",
     "Izbira predloge",
     "V padajočem meniju imate možnost izbrati med že shranjenimi predlogami. S klikom nanjo "
     "boste na desni videli shranjene podatke, ki jih lahko spreminjate s klikom na \"Uredi\". "
     "Nova sporočilo dodajate s klikom na gumb \"Dodaj\".",
     {240, 8, 300, 150}},
    {"SMSEntitiesGB",
     "SMSEntitiesHelp",
     "SMSEntitiesHelpLabel",
     "Entitete",
     "Z entitetami si lahko olajšate delo, saj vedno zamenjajo del besedila. Primer: če "
     "želite poslati sporočilo 10 učencem in želite vsakega nasloviti z imenom, v sporočilo "
     "napišite besedilo -ucenec-. Vsa poslana sporočila bodo naslovljena poimensko.",
     {240, 140, 300, 150}},
    {"SMSGroupBox",
     "SMSHelp",
     "SMSLabelHelp",
     "Podrobnosti sporočila",
     "Tu lahko pregledujete in spreminjate vnaprej pripravljena sporočiila. Kratek opis služi "
     "hitri evidenci, polje \"Sporočilo\" prikazuje sporočilo, polje \"Predogled\" pa avtomatično "
     "zamenja entitete, da lahko vidite, kako bo končno sporočilo izgledalo.",
     {246, 8, 300, 150}},
};

// The null label name, empty texts and empty rectangle stand for an area that has a mark but no
// help to open.
const std::vector<ExpectedHelp> kPromotionHelp = {
    {"SeznamRazredov", "PrestaviHelp", nullptr, "", "", {}},
};

using SchoolHelpTest = WindowHelpFixture<TSchoolManageForm>;
using TemplateHelpTest = WindowHelpFixture<TMessageManageForm>;
using PromotionHelpTest = WindowHelpFixture<TPrestaviManageForm>;
using StudentHelpTest = WindowHelpFixture<TStudentManageForm>;
using ClassHelpTest = WindowHelpFixture<TClassManageForm>;

// The two entries follow different rules. The list's panel starts beside its group box at 248. The
// details' panel is counted back from the right edge: it ends at 261 + 300 = 561, which is 16
// short of 577.
TEST_F(ClassHelpTest, ListOpensBesideAndDetailsInsideTheirRightEdge)
{
    ExpectHelpOf(form, kClassHelp);
}

TEST_F(StudentHelpTest, EveryAreaExplainsItself)
{
    // Goes through the whole table; the two checks after it state one position for each placement
    // rule again, next to the sum that gives it.
    ExpectHelpOf(form, kStudentHelp);
    // Beside "Izberite razred" (8 + 180); inside "Splošne nastavitve" (196 + 381 - 300 - 16).
    EXPECT_EQ(HelpPanelOpensAt(form, "ChooseClassHelpLabel"), QPoint(188, 6));
    // The right edge is 196 + 381 = 577; less the margin of 16 and the width of 300 this leaves
    // 261. When the group box or the panel changes its width, this number and the four table
    // entries with 261 change together.
    EXPECT_EQ(HelpPanelOpensAt(form, "ClassLabelHelp"), QPoint(261, 6));
}

TEST_F(SchoolHelpTest, PanelOpensCentredUnderTheLabel)
{
    // 450 / 2 - 300 / 2, under the label at the group box's top (8 + 17).
    ExpectHelpOf(form, kSchoolHelp);
}

TEST_F(TemplateHelpTest, DetailsOpenInsideTheirRightEdge)
{
    // The sum below concerns only the horizontal place, so the extra check looks at x alone: the
    // right edge is 561, less 300 and 15 gives 246. The top is compared through the table.
    ExpectHelpOf(form, kTemplateHelp);
    // 248 + 313 - 300 - 15.
    EXPECT_EQ(HelpPanelOpensAt(form, "SMSLabelHelp").x(), 246);
}

// Its mark is there, but nothing over it reacts to the pointer.
TEST_F(PromotionHelpTest, MarkShowsNoHelp)
{
    // With the null label there is no panel text or position to compare, so the checks that follow
    // state directly what this window has and lacks.
    ExpectHelpOf(form, kPromotionHelp);
    auto* groupBox = form.findChild<QWidget*>("SeznamRazredov");
    // Must stop the test here when the group box is not found, because the next lines search
    // inside it.
    ASSERT_NE(groupBox, nullptr);
    // The mark is searched for inside the group box and not in the whole form, so one placed
    // elsewhere would not count.
    EXPECT_NE(groupBox->findChild<QLabel*>("PrestaviHelp"), nullptr);
    // The pattern matches the end of the name: PrestaviHelp, the mark itself, does not end in
    // LabelHelp and is not counted, so the expected number is 0.
    EXPECT_EQ(groupBox->findChildren<QLabel*>(QRegularExpression("LabelHelp$")).size(), 0);
    // The window does have a HelpPanel child like the others; what matters is that it stays
    // hidden.
    EXPECT_FALSE(form.findChild<QWidget*>("HelpPanel")->isVisible());
}

} // namespace
