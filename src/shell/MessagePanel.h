#pragma once

#include "compose/EntityLengths.h"

#include <QObject>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QWidget;
class TPodatki;

// The message area of the main window: the message types, the editor and the two
// count labels.
class MessagePanel : public QObject {
    Q_OBJECT
public:
    MessagePanel(TPodatki& podatki, QWidget* client);

    // Fills the type list and puts it back to its prompt; the editor keeps its text.
    void LoadMessageTypes();
    // The editor takes the text of the chosen template.
    void ShowChosenTemplate();
    void MeasureEntityLengths();
    // Lengths measured already, by the read of the list at start.
    void SetEntityLengths(const EntityLengths& lengths) { m_entityLengths = lengths; }
    // The count labels follow the editor's text.
    void CountMessage();
    QString Text() const;

signals:
    // The user chose a type or typed into the type list.
    void TypeChosen();
    // The editor's text changed, by the user or by the program.
    void TextChanged();

private:
    TPodatki& m_podatki;
    QGroupBox* SporociloGroupBox;
    QComboBox* TipSporocila;
    QPlainTextEdit* TipSporocilaMemo;
    QLabel* stZnakov;
    QLabel* stSMSjev;
    EntityLengths m_entityLengths;
};
