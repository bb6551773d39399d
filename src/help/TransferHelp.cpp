/*
 * Holds the Slovenian help texts of the CSV import and export windows. Each function builds its
 * table on the first call and returns a reference to that same object from then on, so callers may
 * keep the reference.
 */
#include "help/TransferHelp.h"

const WindowHelp& ImportWindowHelp()
{
    // The values are the panel height, the margin and the entries. The margin can be 0 because
    // only the InsideRight placement uses it, and no entry here has that. One height serves all
    // three texts, so a longer one must still fit into 150.
    static const WindowHelp help{
        150,
        0,
        {
            {"DatotekaGroupBox", "DatotekaHelp", "DatotekaLabelHelp", "Datoteka",
             "Izberite datoteko CSV, ki ste jo shranili iz preglednice, in kliknite \"Preberi\". Prva vrstica "
             "datoteke ima naslove stolpcev; kodiranje in ločilo program prepozna sam.",
             HelpPlacement::CentredBelow},
            {"StolpciGroupBox", "StolpciHelp", "StolpciLabelHelp", "Stolpci datoteke",
             "Za vsak stolpec datoteke izberite, kateri podatek o učencu ima. Ime, priimek in razred so "
             "obvezni; stolpec, ki ga ne potrebujete, pustite na \"(ne uvozi)\".",
             HelpPlacement::CentredBelow},
            // The options lie at the window's foot, where no panel below their mark would fit.
            {"PredogledGroupBox", "PredogledHelp", "PredogledLabelHelp", "Predogled uvoza",
             "Za vsako vrstico vidite, kaj bo z njo in zakaj: rdeče bodo zavrnjene, oranžne uvožene s "
             "pridržkom. Učenca, ki je že vpisan, in razred, ki ga še ni, uvoz preskoči oziroma zavrne, razen "
             "če spodaj izberete drugače. \"Uvozi\" zapiše vse sprejete vrstice naenkrat ali nobene.",
             HelpPlacement::CentredBelow},
        }};
    return help;
}

const WindowHelp& ExportWindowHelp()
{
    // The single text here gets a lower panel of 115; the margin is again unused.
    static const WindowHelp help{
        115,
        0,
        {
            {"IzvozGroupBox", "IzvozHelp", "IzvozLabelHelp", "Izvoz",
             "Izberite razred ali vso šolo in datoteko ter kliknite \"Izvozi\". Datoteka CSV ima iste stolpce, "
             "kot jih bere uvoz, zato jo lahko uredite v preglednici in znova uvozite.",
             HelpPlacement::CentredBelow},
        }};
    return help;
}
