#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class StartupReporter;
class TMainForm;
class TPodatki;

// The running program: the data module and every window, each made once at
// start in a fixed order and kept until the program ends.
class VeltranoApplication {
public:
    explicit VeltranoApplication(const QString& databasePath = QStringLiteral("vt.mdb"));
    // On a data module made already (a server connected to at start).
    explicit VeltranoApplication(std::unique_ptr<TPodatki> podatki);
    ~VeltranoApplication();
    VeltranoApplication(const VeltranoApplication&) = delete;
    VeltranoApplication& operator=(const VeltranoApplication&) = delete;

    void ShowMainWindow();

    TPodatki& Podatki() { return *m_podatki; }
    QString DatabasePath() const;
    TMainForm& MainForm() { return *m_mainForm; }
    // The class names in the order they were made, the data module first.
    const QStringList& StartOrder() const { return m_startOrder; }

private:
    template <typename Window, typename... Arguments>
    Window* Create(Arguments&&... arguments);

    std::unique_ptr<TPodatki> m_podatki;
    std::unique_ptr<StartupReporter> m_reporter;
    std::unique_ptr<TMainForm> m_mainForm;
    QStringList m_startOrder;
};

// The whole program: start-up, then the event loop until the main window closes.
int RunVeltrano(int argc, char** argv);
