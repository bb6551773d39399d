#pragma once

#include "records/ImportPreview.h"

#include <QGroupBox>

class QCheckBox;

// What the import does with a pupil already in the class and with a class not
// stored yet.
class ImportOptionsPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit ImportOptionsPanel(QWidget* parent);

    ImportOptions Options() const;

signals:
    void OptionsChanged();

private:
    QCheckBox* m_updateStudents;
    QCheckBox* m_createClasses;
};
