// The help of the record windows: every group box of help explains itself, and
// the panels open where each window's arithmetic puts them.
#include "HelpChecks.h"

#include "windows/records/ClassMgmnt.h"
#include "windows/records/MessageMgmnt.h"
#include "windows/records/PrestaviMgmnt.h"
#include "windows/records/SchoolMgmnt.h"
#include "windows/records/StudentMgmnt.h"
#include "help/HelpEntries.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

using SchoolHelpTest = WindowHelpFixture<TSchoolManageForm>;
using TemplateHelpTest = WindowHelpFixture<TMessageManageForm>;
using PromotionHelpTest = WindowHelpFixture<TPrestaviManageForm>;
using StudentHelpTest = WindowHelpFixture<TStudentManageForm>;
using ClassHelpTest = WindowHelpFixture<TClassManageForm>;

TEST_F(ClassHelpTest, ListOpensBesideAndDetailsInsideTheirRightEdge)
{
    ExpectHelpOf(form, ClassWindowHelp());
    const QWidget* list = form.findChild<QWidget*>("RazredGroupBox");
    const QWidget* details = form.findChild<QWidget*>("ClassGroupBox");
    const QPoint listAt = list->mapTo(&form, QPoint(0, 0));
    const QPoint detailsAt = details->mapTo(&form, QPoint(0, 0));
    EXPECT_EQ(HelpPanelOpensAt(form, "RazredLabelHelp"), QPoint(listAt.x() + list->width(), listAt.y()));
    EXPECT_EQ(HelpPanelOpensAt(form, "ClassLabelHelp"),
              QPoint(detailsAt.x() + details->width() - 300 - 16, detailsAt.y()));
}

TEST_F(StudentHelpTest, EveryAreaExplainsItself)
{
    ExpectHelpOf(form, StudentWindowHelp());
    // Beside "Izberite razred" (8 + 180); inside "Splošne nastavitve" (196 + 381 - 300 - 16).
    EXPECT_EQ(HelpPanelOpensAt(form, "ChooseClassHelpLabel"), QPoint(188, 6));
    EXPECT_EQ(HelpPanelOpensAt(form, "ClassLabelHelp"), QPoint(261, 6));
}

TEST_F(SchoolHelpTest, PanelOpensCentredUnderTheLabel)
{
    ExpectHelpOf(form, SchoolWindowHelp());
    const QWidget* groupBox = form.findChild<QWidget*>("SchoolGroupBox");
    const int outerWidth = form.frameGeometry().width();
    EXPECT_EQ(HelpPanelOpensAt(form, "SolaLabelHelp"), QPoint(outerWidth / 2 - 150, groupBox->y() + 17));
}

TEST_F(TemplateHelpTest, DetailsOpenInsideTheirRightEdge)
{
    ExpectHelpOf(form, TemplateWindowHelp());
    // 248 + 313 - 300 - 15.
    EXPECT_EQ(HelpPanelOpensAt(form, "SMSLabelHelp").x(), 246);
}

// Its mark is there, but nothing over it reacts to the pointer.
TEST_F(PromotionHelpTest, MarkShowsNoHelp)
{
    ExpectHelpOf(form, PromotionWindowHelp());
    auto* groupBox = form.findChild<QWidget*>("SeznamRazredov");
    ASSERT_NE(groupBox, nullptr);
    EXPECT_NE(groupBox->findChild<QLabel*>("PrestaviHelp"), nullptr);
    EXPECT_EQ(groupBox->findChildren<QLabel*>(QRegularExpression("LabelHelp$")).size(), 0);
    EXPECT_FALSE(form.findChild<QWidget*>("HelpPanel")->isVisible());
}

} // namespace
