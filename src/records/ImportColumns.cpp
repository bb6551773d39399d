/*
 * Maps the column headings of a student file to import fields, and fields to the headings shown.
 * One table, AllHeadings(), drives it: its order gives the field list, its display texts the
 * headings, and its other names the recognition of a file's columns. Plain() brings a file heading
 * to the spelling of those names before the lookup. The columns ProposeColumns returns can go to
 * MissingFields, which names the required fields still without a column.
 */
#include "records/ImportColumns.h"

#include <QHash>

namespace {

struct FieldHeadings {
    ImportField field;
    const char* heading;
    QList<const char*> otherNames; // written plain: lower case, no marks, no points
};

const QList<FieldHeadings>& AllHeadings()
{
    // Built on the first call and then shared, so the reference handed out stays valid for later
    // callers.
    static const QList<FieldHeadings> headings{
        {ImportField::None, "(ne uvozi)", {}},
        {ImportField::Name, "Ime", {"ime", "ime ucenca", "ime ucenke", "ime otroka"}},
        {ImportField::Surname, "Priimek", {"priimek", "priimek ucenca", "priimek ucenke", "priimek otroka"}},
        {ImportField::Class, "Razred", {"razred", "oddelek", "razred in oddelek"}},
        {ImportField::StudentPhone,
         "Telefon učenca",
         {"telefon ucenca", "telefon", "tel ucenca", "gsm", "gsm ucenca", "mobitel", "mobitel ucenca",
          "telefon ucenke"}},
        {ImportField::SendToStudent, "Pošiljam učencu", {"posiljam ucencu", "posiljanje ucencu"}},
        {ImportField::Father,
         "Ime in Priimek očeta",
         {"ime in priimek oceta", "oce", "ime oceta", "ime in priimek ocim"}},
        {ImportField::FatherPhone, "Telefon očeta", {"telefon oceta", "tel oceta", "gsm oceta", "mobitel oceta"}},
        {ImportField::SendToFather, "Pošiljam očetu", {"posiljam ocetu", "posiljanje ocetu"}},
        {ImportField::Mother,
         "Ime in Priimek matere",
         {"ime in priimek matere", "mati", "mama", "ime matere", "ime mame"}},
        {ImportField::MotherPhone,
         "Telefon matere",
         {"telefon matere", "telefon mame", "tel matere", "tel mame", "gsm matere", "gsm mame", "mobitel matere"}},
        {ImportField::SendToMother, "Pošiljam materi", {"posiljam materi", "posiljanje materi"}},
        {ImportField::WhoseCost, "Stroške plača", {"stroske placa", "stroski", "placnik", "stroske poravna"}},
    };
    return headings;
}

// "Tel. očeta:" and "tel oceta" are one heading.
QString Plain(const QString& heading)
{
    QString plain;
    for (QChar character : heading.toLower()) {
        if (character == u'č' || character == u'ć') plain += u'c';
        else if (character == u'š') plain += u's';
        else if (character == u'ž') plain += u'z';
        else if (character == u'đ') plain += u'd';
        else if (character.isLetterOrNumber()) plain += character;
        else plain += u' ';
    }
    // Points and other signs are blanks by now: "Tel. očeta:" has become "tel  oceta " and
    // simplified() makes it "tel oceta".
    return plain.simplified();
}

} // namespace

QList<ImportField> ImportFields()
{
    QList<ImportField> fields;
    for (const FieldHeadings& headings : AllHeadings()) fields.append(headings.field);
    return fields;
}

QString FieldHeading(ImportField field)
{
    for (const FieldHeadings& headings : AllHeadings())
        if (headings.field == field) return QString::fromUtf8(headings.heading);
    return QString();
}

QList<ImportField> ProposeColumns(const QStringList& headings)
{
    QHash<QString, ImportField> byName;
    // The names go in untouched, since Plain() is applied to the file's headings alone; a capital
    // or a č in the table would not be found. A name listed under two fields would go to the later
    // one, as insert() replaces.
    for (const FieldHeadings& field : AllHeadings())
        for (const char* name : field.otherNames) byName.insert(QString::fromUtf8(name), field.field);
    QList<ImportField> columns;
    for (const QString& heading : headings) {
        const ImportField field = byName.value(Plain(heading), ImportField::None);
        // "Telefon" followed by "GSM" gives StudentPhone and then None, as both names lead to the
        // same field. None itself may repeat.
        columns.append(field != ImportField::None && columns.contains(field) ? ImportField::None : field);
    }
    return columns;
}

QStringList MissingFields(const QList<ImportField>& columns)
{
    QStringList missing;
    // The order here is the order in which the missing headings are reported.
    for (ImportField field : {ImportField::Name, ImportField::Surname, ImportField::Class})
        if (!columns.contains(field)) missing.append(FieldHeading(field));
    return missing;
}
