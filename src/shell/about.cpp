#include "shell/about.h"

#include "widgets/Pictures.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

QLabel* MakeLabel(const QString& text, const QString& name, int pixelSize, bool bold, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

} // namespace

TOProgramu::TOProgramu(QWidget* mainWindow)
    : ModalWindow(mainWindow, QStringLiteral("O programu"), QSize(330, 230), Placement::OnScreenOnce)
{
    setObjectName(QStringLiteral("OProgramu"));
    BuildPanel();
    BackToMain = new QPushButton(QStringLiteral("Nazaj v program"), this);
    BackToMain->setObjectName(QStringLiteral("BackToMain"));
    BackToMain->setGeometry(100, 150, 130, 30);
    connect(BackToMain, &QPushButton::clicked, this, &TOProgramu::BackToMainClick);
}

void TOProgramu::BuildPanel()
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setFrameShadow(QFrame::Sunken);
    Panel1->setGeometry(10, 10, 310, 130);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setPixmap(PictureIcon(Picture::Program, 64).pixmap(64, 64));
    ProgramIcon->setGeometry(20, 33, 64, 64);

    ProductName = MakeLabel(QStringLiteral("Veltrano"), QStringLiteral("ProductName"), 28, true, Panel1);
    ProductName->setGeometry(104, 30, 190, 40);
    Version = MakeLabel(QStringLiteral("0.99b"), QStringLiteral("Version"), 14, false, Panel1);
    Version->setGeometry(106, 72, 190, 24);
}

void TOProgramu::BackToMainClick()
{
    close();
}
