#include "windows/records/PromotionListBox.h"

#include "records/Promotion.h"
#include "widgets/FormControls.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>

namespace {

const QString kDeletedClasses = QStringLiteral("Število razredov, ki bo izbrisanih:");
const QString kDeletedStudents = QStringLiteral("Število učencev, ki bo izbrisanih:");

} // namespace

PromotionListBox::PromotionListBox(QWidget* parent) : QGroupBox(QStringLiteral("Seznam prestavljenih razredov"), parent)
{
    setObjectName(QStringLiteral("SeznamRazredov"));
    setGeometry(8, 136, 434, 172);
    m_list = Make<QListWidget>("PrestaviListBox", {8, 20, 418, 80}, this);
    m_classCount = MakeLabel("IzbrRaz", {8, 104, 418, 18}, kDeletedClasses, this);
    m_studentCount = MakeLabel("IzbrUc", {8, 124, 418, 18}, kDeletedStudents, this);
    m_clearLeavingLog = Make<QCheckBox>("IzbrisiSporocilaOdhajajocih", {8, 146, 418, 20}, this,
                                        QStringLiteral("Izbriši tudi sporočila učencem, ki odhajajo, in njihovim staršem"));
}

bool PromotionListBox::ClearLeavingLog() const
{
    return m_clearLeavingLog->isChecked();
}

void PromotionListBox::ClearLines()
{
    m_list->clear();
    m_clearLeavingLog->setChecked(false);
}

void PromotionListBox::ShowPreview(const PromotionPreview& preview)
{
    m_list->addItems(preview.lines);
    m_classCount->setText(kDeletedClasses + u' ' + QString::number(preview.classCount));
    m_studentCount->setText(kDeletedStudents + u' ' + QString::number(preview.studentCount));
}
