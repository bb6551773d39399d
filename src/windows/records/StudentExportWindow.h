#pragma once

#include "widgets/ModalWindow.h"

#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TPodatki;

// The pupils of the whole school or of one class, written to a CSV file that
// the import reads back unchanged.
class StudentExportWindow : public ModalWindow {
    Q_OBJECT
public:
    StudentExportWindow(TPodatki& podatki, QWidget* mainWindow);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void IzberiIzvozClick();
    void IzvoziClick();

    TPodatki& m_podatki;
    QComboBox* m_classChoice;
    QLineEdit* m_path;
    QPushButton* m_chooseButton;
    QPushButton* m_exportButton;
    QLabel* m_state;
    QString m_replaceAgreed; // the file the save dialog was told to replace
};
