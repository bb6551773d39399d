#pragma once

#include "compose/EntityLengths.h"
#include "compose/RecipientChoice.h"
#include "gateway/GatewaySettings.h"

#include <QMainWindow>
#include <optional>
#include <vector>

class HelpViewer;
class QAction;
class QCheckBox;
class QComboBox;
class QDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class StartupReporter;
class TPodatki;
enum class Picture;

// The windows the main window opens, all made by the start-up before them.
struct NavigationWindows {
    QDialog* classManage = nullptr;     // TClassManageForm
    QDialog* studentManage = nullptr;   // TStudentManageForm
    QDialog* schoolManage = nullptr;    // TSchoolManageForm
    QDialog* messageManage = nullptr;   // TMessageManageForm
    QDialog* prestaviManage = nullptr;  // TPrestaviManageForm
    QDialog* monthlyStats = nullptr;    // TMonthlyStatsForm
    QDialog* about = nullptr;           // TOProgramu
    QDialog* sentMessages = nullptr;    // TGetSMSStatus
};

// The main window: the program's home. Its frame, menu and tool buttons lead to
// every other window; its working areas hold the class and student choice, the
// recipient list, the message and the sending.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(TPodatki& podatki);

    // The creation handler, run by the start-up once the window exists.
    void FormCreate();
    // The closing of a record window or of the monthly statistics reloads the class list.
    void AttachWindows(const NavigationWindows& windows);
    // The first showing ends the start-up: its errors are reported as the start-up's.
    void SetStartupReporter(const StartupReporter* reporter) { m_startupReporter = reporter; }

    // Operations of the working areas.
    void ShowRecipientList();
    void LoadMessageTypes();
    void LoadClassList();
    void UpdateSendState();
    void MeasureEntityLengths();

    // Menu.
    QMenu* Glavnimeni1;
    QAction* Izhod1;
    QMenu* Statistika1;
    QAction* Prikaistatistikopomesecih1;
    QAction* Pregledposlanihsporoil1;
    QMenu* Nastavitve1;
    QAction* ClassMgmntMenuItem;
    QAction* Upravljanjezuenci1;
    QAction* UpravljanjesSMSsporoili1;
    QAction* Podatkiooli1;
    QAction* Letnoprestavljanjerazredov1;
    QMenu* Pomo1;
    QAction* Pomo2;
    QAction* Oprogramu1;

    // Tool buttons and the line under them.
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton4;
    QToolButton* SpeedButton5;
    QToolButton* SpeedButton6;
    QToolButton* SpeedButton8;
    QToolButton* SpeedButton9;
    QToolButton* SpeedButton10;
    QFrame* Delimiter;

    // Class choice.
    QGroupBox* RazredGroupBox;
    QComboBox* ListRazredov;
    // Student choice; the student check boxes are made inside UcenciGroupBox.
    QGroupBox* UcenciGroupBox;
    QFrame* UcenciPanel;
    QCheckBox* CheckAll;
    QPushButton* FillTheListBox;
    // Recipient list.
    QGroupBox* ClassGroupBox;
    QListWidget* SeznamIzbranih;
    QFrame* ClassPanel;
    QPushButton* OdstraniIzbrane;
    QPushButton* OdstraniVse;
    // Message type and text.
    QGroupBox* SporociloGroupBox;
    QComboBox* TipSporocila;
    QPlainTextEdit* TipSporocilaMemo;
    QLabel* stZnakov;
    QLabel* stSMSjev;
    // Recipient kinds.
    QGroupBox* SendMSGGroupBox;
    QCheckBox* CBBase;
    QCheckBox* CBStudent;
    QCheckBox* CBFather;
    QCheckBox* CBMother;
    // Sending.
    QGroupBox* PosljiGroupBox;
    QPushButton* Poslji;
    // Exit.
    QGroupBox* GroupBox1;
    QPushButton* BitBtn1;

signals:
    // LoadClassList has begun.
    void LoadingClassList();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private slots:
    void Izhod1Click();
    void BitBtn1Click();
    void Pomo2Click();
    void Oprogramu1Click();
    void ClassMgmntMenuItemClick();
    void Upravljanjezuenci1Click();
    void UpravljanjesSMSsporoili1Click();
    void Podatkiooli1Click();
    void Letnoprestavljanjerazredov1Click();
    void Prikaistatistikopomesecih1Click();
    void Pregledposlanihsporoil1Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton8Click();
    void SpeedButton9Click();
    void SpeedButton10Click();
    void RecordWindowClosed();

    // Working areas.
    void ListRazredovChange();
    void CheckBoxClick();
    void CheckAllClick();
    void FillTheListBoxClick();
    void OdstraniIzbraneClick();
    void OdstraniVseClick();
    void CBBaseClick();
    void CBStudentClick();
    void CBFatherClick();
    void CBMotherClick();
    void TipSporocilaChange();
    void TipSporocilaMemoChange();
    void PosljiClick();

private:
    void FormShow();
    void FormClose();

    void BuildMenu();
    QAction* AddMenuItem(QMenu* menu, const QString& name, const QString& caption, Picture picture);
    void BuildToolButtons();
    QToolButton* MakeSpeedButton(const QString& name, const QString& hint, Picture picture, int left);
    void BuildDelimiter();
    void DrawDelimiter();
    void ConnectNavigation();

    // The working areas, laid out empty; their handlers live with their operations.
    void BuildClassArea();
    void BuildStudentArea();
    void BuildRecipientListArea();
    void BuildMessageArea();
    void BuildRecipientKindArea();
    void BuildSendingArea();
    void BuildExitArea();

    void ConnectWorkingAreas();
    // The creation handler's steps that read the database.
    void LoadWorkingAreas();

    // The chosen entry of a list with an edit part; -1 once the user has typed over it.
    static int ChosenPosition(const QComboBox* list);
    // Class and student choice.
    void ShowChosenClass();
    void MakeStudentCheckBoxes(qint32 chosenClassId);
    void DestroyStudentCheckBoxes();
    // Recipient list and kinds.
    void RefreshAfterListChange(bool showList);
    RecipientChoice ChosenRecipients() const;
    void RecipientKindClicked();
    // Message.
    void CountMessage();
    // Sending.
    void LoadGatewaySettings();
    void SendMessages();

    void OpenWindow(QDialog* window);

    TPodatki& m_podatki;
    NavigationWindows m_windows;
    QWidget* m_client;
    HelpViewer* m_helpViewer = nullptr;
    const StartupReporter* m_startupReporter = nullptr;
    bool m_placeWhenFramed = false;

    // One per student of the chosen class, in list order; destroyed with the class.
    struct StudentCheckBox {
        QCheckBox* box;
        qint32 studentId;
    };
    std::vector<StudentCheckBox> StudentCheckBoxes;
    qint32 m_chosenClassId = 0;
    EntityLengths m_entityLengths;
    // Loaded at creation; when they could not be, "Pošlji!" shows why.
    std::optional<GatewaySettings> m_gatewaySettings;
    QString m_gatewaySettingsError;
};
