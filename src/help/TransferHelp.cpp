#include "help/TransferHelp.h"

const WindowHelp& ImportWindowHelp()
{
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
            {"PredogledGroupBox", "PredogledHelp", "PredogledLabelHelp", "Predogled uvoza",
             "Za vsako vrstico datoteke vidite, kaj bo z njo in zakaj. Rdeče vrstice bodo zavrnjene, oranžne "
             "bodo uvožene s pridržkom, na primer brez številke, ki je ni mogoče uporabiti. \"Uvozi\" zapiše "
             "vse sprejete vrstice naenkrat ali nobene.",
             HelpPlacement::CentredBelow},
            {"MoznostiGroupBox", "MoznostiHelp", "MoznostiLabelHelp", "Možnosti uvoza",
             "Učenca, ki je v razredu že vpisan, uvoz preskoči, razen če izberete \"Posodobi učence\". "
             "Vrstico z razredom, ki ga še ni, uvoz zavrne, razen če izberete \"Ustvari razrede\".",
             HelpPlacement::CentredBelow},
        }};
    return help;
}

const WindowHelp& ExportWindowHelp()
{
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
