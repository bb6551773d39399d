#pragma once

#include <QDialog>
#include <functional>

class TPodatki;

// "Podatki o osebi": one pupil's and their parents' data written to a file the
// school hands over, or erased.
class PersonDataDialog : public QDialog {
    Q_OBJECT
public:
    using PathChooser = std::function<QString(QWidget*, const QString&)>;

    PersonDataDialog(TPodatki& podatki, qint32 studentId, const QString& pupilName, PathChooser choosePath,
                     QWidget* parent);

    // Whether the pupil was erased, so the student window lists the class anew.
    bool Erased() const { return m_erased; }

private:
    void Export();
    void Erase();

    TPodatki& m_podatki;
    qint32 m_studentId;
    QString m_pupilName;
    PathChooser m_choosePath;
    bool m_erased = false;
};
