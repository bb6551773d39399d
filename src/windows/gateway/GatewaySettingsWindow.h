#pragma once

#include "gateway/GatewayLink.h"
#include "gateway/GatewaySettingsText.h"
#include "widgets/ModalWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TPodatki;

// "Nastavitve povezave s strežnikom": the gateway's address and port, the account
// identifier and the key of veltrano.ini beside the database. "Preizkusi povezavo"
// logs in with what is typed and out again; "Shrani" writes the file, owner-only,
// keeping its other lines. The key stays hidden unless the user asks to see it.
class GatewaySettingsWindow : public ModalWindow {
    Q_OBJECT
public:
    GatewaySettingsWindow(TPodatki& podatki, QWidget* mainWindow);

    // Tests of a silent gateway pass shorter waits.
    void SetGatewayTimings(GatewayTimings timings) { m_timings = timings; }

signals:
    // The file now holds new settings.
    void SettingsSaved();

protected:
    void showEvent(QShowEvent* event) override;
    // Every way out ("Nazaj v program", Escape, the title bar) asks first about
    // changes not saved.
    void reject() override;

private slots:
    void ShowKeyClick(bool shown);
    void TestConnectionClick();
    void SaveClick();

private:
    void BuildFields();
    void BuildButtons();
    QString IniPath() const;
    void FillFields();
    GatewaySettingsText Typed() const;
    bool HasChanges() const;
    void TestConnection();
    void Save();

    TPodatki& m_podatki;
    GatewayTimings m_timings;
    QLabel* m_settingsFile;
    QLineEdit* m_address;
    QLineEdit* m_port;
    QLineEdit* m_account;
    QLineEdit* m_key;
    QPushButton* m_showKey;
    QPushButton* m_testButton;
    QPushButton* m_saveButton;
    QPushButton* m_closeButton;
    // What the fields held when shown or last saved.
    GatewaySettingsText m_shown;
};
