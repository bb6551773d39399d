// main() of the window benchmarks whose figures a busy machine can shift: on the
// offscreen platform unless told otherwise, with message boxes recorded.
#include "InterleavedRun.h"
#include "widgets/MessageBox.h"

#include <QApplication>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    MessageBox::SetTestMode(true);
    return RunInterleaved(argc, argv);
}
