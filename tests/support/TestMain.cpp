#include "LeftoverProcessKiller.h"

#include "widgets/MessageBox.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

QtMessageHandler standardHandler = nullptr;

// The offscreen platform says this for every fixed-size window; it means nothing here.
void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("propagateSizeHints"))) return;
    standardHandler(type, context, message);
}

} // namespace

// main() of the window test programs: a QApplication on the offscreen platform.
int main(int argc, char** argv)
{
    // Window tests run without a display unless a platform was chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    standardHandler = qInstallMessageHandler(QuietMessages);
    QApplication application(argc, argv);
    // A modal box would wait for a click that never comes; tests read what was shown.
    MessageBox::SetTestMode(true);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new LeftoverProcessKiller);
    return RUN_ALL_TESTS();
}
