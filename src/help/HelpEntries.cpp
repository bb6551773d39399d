/*
 * Holds the help tables of seven windows, one function per window. Each table is a function-local
 * static: it is built on the first call, and the returned reference stays valid until the program
 * ends. The entries keep bare pointers to string literals, so a text built at run time would have
 * to live as long as the table. The panel height, margin and placement are the figures from which
 * HelpPanelPosition works out where a panel opens. Long texts are split into adjacent literals
 * that the compiler joins, so each piece but the last must end with its own space.
 */
#include "help/HelpEntries.h"

// Titles and texts as the windows show them.

// The main window; the margin is the width of UcenciHelp.
const WindowHelp& MainWindowHelp()
{
    // The three figures of a window are panel height, margin and entries. With margin 16, an
    // InsideRight panel for a group box at left 400 and 350 wide starts at 400 + 350 - 300 - 16 =
    // 434 and ends at 734, 16 short of the box's right edge. Beside does not use the margin: a box
    // at left 10 and 200 wide puts the panel at 210.
    static const WindowHelp help{
        115,
        16,
        {
            {"RazredGroupBox", "RazredHelp", "RazredLabelHelp", "Izbira razreda",
             "V seznamu izberite razred, katerih učence boste dodajali v seznam prejemnikov SMS "
             "sporočila. Učence lahko izberete v desnem polju.",
             HelpPlacement::Beside},
            {"UcenciGroupBox", "UcenciHelp", "UcenciLabelHelp", "Izbira učencev",
             "Tukaj vidite seznam učencev izbranega razreda. Izberite želene prejemnike in jih s "
             "klikom na gumb \"Dodaj v seznam\" dodajte v seznam.",
             HelpPlacement::InsideRight},
            {"ClassGroupBox", "ClassHelp", "ClassLabelHelp", "Seznam prejemnikov",
             "V seznamu so našteti prejemniki sporočila, ki ga boste poslali. Prejemnike lahko sproti "
             "dodajate in odstranjujete z uporabo spodnjih gumbov.",
             HelpPlacement::Beside},
            {"SporociloGroupBox", "SporociloHelp", "SporociloLabelHelp", "Upravljanje s sporočilom",
             "Izbirate lahko med mnogimi vnaprej pripravljenimi predlogami sporočil. Če vem nobena ne "
             "ustreza, lahko seveda napišete svoje lastno sporočilo.",
             HelpPlacement::InsideRight},
            {"SendMSGGroupBox", "SendMSGHelp", "SendMSGLabelHelp", "Izbira prejemnikov",
             "V tem oknu izberite, kdo bo prejel sporočilo -- učenec, oče ali mati. Izbran mora biti "
             "vsaj en prejemnik.",
             HelpPlacement::InsideRight},
            {"PosljiGroupBox", "SendHelp", "SendLabelHelp", "Statistika in pošiljanje",
             "V statistiki imate prikazane stroške pošiljanja sporočila izbranim prejemnikom. S "
             "klikom na gumb \"Pošlji\" boste aktivirali pošiljanje sporočila.",
             HelpPlacement::InsideRight},
        }};
    return help;
}

// The student window; the margin is the width of its help mark ClassHelp.
const WindowHelp& StudentWindowHelp()
{
    // Control names are distinct within a window but not across windows: ClassHelp is the mark of
    // SettingsGroupBox here and of ClassGroupBox in the main window, so a name has meaning only
    // together with its window. A low group box has its panel moved up: with the box's top at 500
    // in a client area 600 high, a panel 115 high opens at 485.
    static const WindowHelp help{
        115,
        16,
        {
            {"ChooseClassPanel", "ChooseClassHelp", "ChooseClassHelpLabel", "Izbira razreda",
             "V seznamu izberite razred, v katerega boste dodajali učence, iz njega brisali učence "
             "ali spreminjali lastnosti učencev. Učenci razreda se bodo prikazali v spodnjem meniju.",
             HelpPlacement::Beside},
            {"StudentGroupBox", "StudentGBHelp", "StudentGBLabelHelp", "Učenci razreda",
             "S klikom na učenca iz razreda boste v desnem polju videli podatke, ki jih lahko urejate "
             "s klikom na \"Uredi učenca\", nove učence dodajate s klikom na \"Dodaj učenca\".",
             HelpPlacement::Beside},
            {"SettingsGroupBox", "ClassHelp", "ClassLabelHelp", "Splošne nastavitve",
             "Tukaj izberete, kateremu razredu pripada učenec, ki ga dodajate oziroma spreminjate, "
             "ter nastavljate, kdo bo plačal poslana SMS sporočila, posredovana dotičnemu učencu.",
             HelpPlacement::InsideRight},
            {"StudentDataGroupBox", "StudentHelp", "StudentHelpLabel", "Podatki o učencu",
             "Vnesite oziroma spremenite vse potrebne podatke o učencu. Pozor! Če telefonska številka "
             "ne bo pravilno vpisana (rdeč križec), bo pošiljanje SMSjev osebi onemogočeno!",
             HelpPlacement::InsideRight},
            {"FatherDataGroupBox", "FatherHelp", "FatherHelpLabel", "Podatki o očetu",
             "Vnesite oziroma spremenite vse potrebne podatke o očetu. Pozor! Če telefonska številka "
             "ne bo pravilno vpisana (rdeč križec), bo pošiljanje SMSjev osebi onemogočeno!",
             HelpPlacement::InsideRight},
            {"MotherDataGroupBox", "MotherHelp", "MotherHelpLabel", "Podatki o materi",
             "Vnesite oziroma spremenite vse potrebne podatke o materi. Pozor! Če telefonska številka "
             "ne bo pravilno vpisana (rdeč križec), bo pošiljanje SMSjev osebi onemogočeno!",
             HelpPlacement::InsideRight},
        }};
    return help;
}

// The class window; the margin is the width of its help mark ClassHelp.
const WindowHelp& ClassWindowHelp()
{
    // A Beside panel that would run over the right edge is moved left: if the list ends at 360 in
    // a client area 640 wide, the panel starts at 640 - 300 = 340 and covers the last 20 pixels of
    // the list.
    static const WindowHelp help{
        115,
        16,
        {
            {"RazredGroupBox", "RazredHelp", "RazredLabelHelp", "Seznam vseh razredov",
             "V seznamu so našteti razredi s pripadajočim razrednikom. S klikom na spodnja gumba "
             "lahko dodajate nove in spreminjate lastnosti obstoječih razredov.",
             HelpPlacement::Beside},
            {"ClassGroupBox", "ClassHelp", "ClassLabelHelp", "Podrobnosti razreda",
             "Tukaj si lahko ogledate vse podatke izbranega razreda in spreminjate lastnosti novih in "
             "obstoječih razredov in razrede brišete.",
             HelpPlacement::InsideRight},
        }};
    return help;
}

// The school window; its one panel is centred.
const WindowHelp& SchoolWindowHelp()
{
    // The margin is 0 because CentredBelow takes the horizontal place from the window's width and
    // not from the group box. In a window 701 wide the panel starts at 350 - 150 = 200, and for a
    // box whose top is at 20 it opens at 20 + 17 = 37.
    static const WindowHelp help{
        115,
        0,
        {
            {"SchoolGroupBox", "SolaHelp", "SolaLabelHelp", "Podrobnosti o šoli",
             "V tem oknu lahko pregledate in spremenite podatke o šoli. Če jih želite spremeniti, "
             "kliknite na \"Uredi podatke\". Podatke lahko shranite ali prekličete na gumbih desno.",
             HelpPlacement::CentredBelow},
        }};
    return help;
}

// The template window; the margin is the width of the help label SMSLabelHelp.
const WindowHelp& TemplateWindowHelp()
{
    // These panels are 150 high instead of 115, so they are moved up sooner near the bottom edge.
    // The margin is 15, so an InsideRight panel for a box at left 300 and 400 wide starts at 300 +
    // 400 - 300 - 15 = 385.
    static const WindowHelp help{
        150,
        15,
        {
            {"SMSChooseGroupBox", "ChooseSMSHelp", "ChooseSMSHelpLabel", "Izbira predloge",
             "V padajočem meniju imate možnost izbrati med že shranjenimi predlogami. S klikom nanjo "
             "boste na desni videli shranjene podatke, ki jih lahko spreminjate s klikom na \"Uredi\". "
             "Nova sporočilo dodajate s klikom na gumb \"Dodaj\".",
             HelpPlacement::Beside},
            {"SMSEntitiesGB", "SMSEntitiesHelp", "SMSEntitiesHelpLabel", "Entitete",
             "Z entitetami si lahko olajšate delo, saj vedno zamenjajo del besedila. Primer: če "
             "želite poslati sporočilo 10 učencem in želite vsakega nasloviti z imenom, v sporočilo "
             "napišite besedilo -ucenec-. Vsa poslana sporočila bodo naslovljena poimensko.",
             HelpPlacement::Beside},
            {"SMSGroupBox", "SMSHelp", "SMSLabelHelp", "Podrobnosti sporočila",
             "Tu lahko pregledujete in spreminjate vnaprej pripravljena sporočiila. Kratek opis služi "
             "hitri evidenci, polje \"Sporočilo\" prikazuje sporočilo, polje \"Predogled\" pa avtomatično "
             "zamenja entitete, da lahko vidite, kako bo končno sporočilo izgledalo.",
             HelpPlacement::InsideRight},
        }};
    return help;
}

// The monthly statistics window; the margin is the width of the help label ChooseTempHelpLabel.
const WindowHelp& MonthlyStatsWindowHelp()
{
    // Both panels open inside their group boxes. A box narrower than 300 + 15 = 315 puts the
    // panel's start left of the box: at left 100 and 250 wide it comes to 35, and a negative
    // result is raised to 0.
    static const WindowHelp help{
        150,
        15,
        {
            {"TemplateGB", "ChooseTempHelp", "ChooseTempHelpLabel", "Izbira meseca",
             "V spodnjih padajočih menijih izberite leto in mesec, za katerega želite imeti izpisano "
             "mesečno poročilo. Kliknite na gumb \"Pošlji poizvedbo\". Program se bo povezal na "
             "strežnik in vam vrnil statistiko izbranega meseca.",
             HelpPlacement::InsideRight},
            {"PorociloGroupBox", "PorociloHelp", "RazredLabelHelp", "Mesečno poročilo",
             "Ko kliknete na gumb \"Pošlji poizvedbo\", se vam, ob aktivni povezavi v internet, v "
             "spodnjem oknu prikaže mesečno poročilo, ki ga generira naš strežnik na podlagi vseh "
             "sporočil, ki ste jih poslali.",
             HelpPlacement::InsideRight},
        }};
    return help;
}

// The promotion window: the mark of "Seznam prestavljenih razredov" shows no help.
const WindowHelp& PromotionWindowHelp()
{
    // The inner braces are the single entry and the braces around them the list. The label is
    // nullptr, so code that goes through the entries must test it before using it as a name. Title
    // and text are empty strings, not null, and can be read like those of other entries.
    static const WindowHelp help{115, 16, {{"SeznamRazredov", "PrestaviHelp", nullptr, "", "", HelpPlacement::Beside}}};
    return help;
}
