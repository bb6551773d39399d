#pragma once

#include "records/PhoneCheck.h"
#include "records/PhoneCodes.h"
#include "records/StudentRecord.h"

#include <QObject>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;
class TPodatki;

// Whose phone a group holds; it names the group's controls ("StudentPhoneNum").
enum class PhonePerson { Student, Father, Mother };

// One person's phone entry: the country and area-code lists, the number with its
// tick or cross, and the box that sends to the person by default. The lists carry
// no keys: the chosen rows are turned into the row references a student stores.
class PhoneGroup : public QObject {
    Q_OBJECT
public:
    // The tick and cross are copied from the window's two template pictures.
    PhoneGroup(TPodatki& podatki, PhonePerson person, QWidget* groupBox, int top, const QLabel& greenYes,
               const QLabel& redNo);

    // A stored student's codes; a code that names no row leaves its list without a choice.
    void ShowCodes(qint32 countryId, qint32 areaCodeId);
    // A new student's codes: "Slovenija" and its first area code.
    void ShowDefaultCodes();
    // Empties the lists, the number and the send box; the chosen codes stay.
    void ClearGroup();

    // Entering a mode: the lists and the number open or close for editing, and
    // the send box with them or on its own.
    void SetFieldsEnabled(bool enabled);
    void SetSendEnabled(bool enabled);

    void SetNumber(const QString& number);
    void SetSend(bool send);
    // The values a save writes.
    PhoneEntry Entry() const;
    // Only a chosen area code can be saved: a country without area codes (or a
    // stored code that names no row) leaves the group without one.
    bool HasAreaCode() const;
    // What the sending run's rule says of the number under the chosen codes.
    PhoneCheck Check() const;
    // The rows that stand for a person without a number are chosen.
    bool NoNumberChosen() const;
    // "041 12345": the number as the staff see it, after its area code.
    QString NumberAsShown() const;

signals:
    // The user chose a country or an area code.
    void CodesChosen();

private:
    void Build(QWidget* groupBox, int top, const QByteArray& prefix);
    void Connect();
    std::vector<CountryRow> FillCountries();
    void ShowAreaCodes(qint32 countryId, qint32 areaCodeToChoose);
    void ShowCodesNote();
    PhoneNumberParts NumberParts() const;

    // The group's handlers; their names follow the person ("FatherCountryCodeChange").
    void OnCountryChosen();
    void OnAreaCodeChosen();
    void OnNumberChanged();

    TPodatki& m_podatki;
    PhonePerson m_person;
    const QLabel& m_greenYes;
    const QLabel& m_redNo;
    qint32 m_countryId = 0;
    qint32 m_areaCodeId = 0;
    // The rows the two lists show, for the codes the number is checked under.
    std::vector<CountryRow> m_countries;
    std::vector<AreaCodeRow> m_areaCodes;

    QLabel* m_areaCodeLabel;
    QComboBox* m_country;
    QComboBox* m_areaCode;
    QLabel* m_numberLabel;
    QLineEdit* m_number;
    QLabel* m_formPicture;
    QCheckBox* m_send;
    QLabel* m_sendLabel;
    QLabel* m_codesNote;
};
