// Qt's own dialogs and menus as the program shows them: in Slovenian, none of
// Qt's English texts left.
#include "ShellFixture.h"
#include "ShownDialog.h"
#include "WaitUntil.h"

#include "widgets/FileDialogs.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>

namespace {

// Qt's English texts of the kinds the program shows (mnemonics left out).
const QStringList kEnglish{"OK",
                           "Cancel",
                           "Open",
                           "Save",
                           "Yes",
                           "No",
                           "Close",
                           "Look in:",
                           "File name:",
                           "Files of type:",
                           "Folder",
                           "Drive",
                           "File",
                           "Name",
                           "Size",
                           "Type",
                           "Date Modified",
                           "Back",
                           "Forward",
                           "Parent Directory",
                           "Create New Folder",
                           "New Folder",
                           "List View",
                           "Detail View",
                           "Sidebar",
                           "Files",
                           "Undo",
                           "Redo",
                           "Cut",
                           "Copy",
                           "Paste",
                           "Delete",
                           "Select All",
                           "Copy Link Location",
                           "Print",
                           "Printer",
                           "Properties",
                           "Options",
                           "Copies",
                           "Copies:",
                           "Collate",
                           "Reverse",
                           "Pages",
                           "All Pages",
                           "Odd Pages",
                           "Even Pages",
                           "Print to File (PDF)",
                           "Output file:",
                           "Location:",
                           "Type:",
                           "Color",
                           "Grayscale",
                           "Color Mode",
                           "Duplex Printing",
                           "None",
                           "Long side",
                           "Short side",
                           "Pages per sheet:",
                           "Page order:",
                           "Page Set:",
                           "Print range",
                           "Print all",
                           "Current Page",
                           "Selection",
                           "Pages from",
                           "to",
                           "Write PDF file",
                           "Unknown",
                           "Show Details...",
                           "Rename",
                           "Show hidden files",
                           "Insert Unicode control character",
                           "CSV document"};

// Strips each ampersand and the outer blanks, so that "&Open" compares equal to "Open" in
// kEnglish. The text comes in by value, which leaves the caller's string as it was.
QString Shown(QString text)
{
    return text.remove(u'&').trimmed();
}

// Takes the column headers first, then the cells row by row, for the direct children of parent
// alone; what lies below a row is not entered. Headers or cells without text add empty strings,
// which match nothing in kEnglish.
void AddModelTexts(const QAbstractItemModel& model, const QModelIndex& parent, QStringList& texts)
{
    for (int column = 0; column < model.columnCount(parent); ++column)
        texts << model.headerData(column, Qt::Horizontal).toString();
    for (int row = 0; row < model.rowCount(parent); ++row)
        for (int column = 0; column < model.columnCount(parent); ++column)
            texts << model.data(model.index(row, column, parent)).toString();
}

// Every text a user can see or hear in window: captions, items, headers, cells, tips.
QStringList TextsOf(const QWidget& window)
{
    // The title is taken here because findChildren returns descendants and not the window itself.
    QStringList texts{window.windowTitle()};
    for (auto* widget : window.findChildren<QWidget*>()) {
        // isVisibleTo asks whether the widget would show if window were shown. Children hidden on
        // purpose drop out, while the check does not depend on the window being on screen.
        if (!widget->isVisibleTo(&window)) continue;
        texts << widget->toolTip() << widget->accessibleName();
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) texts << button->text();
        if (auto* label = qobject_cast<QLabel*>(widget)) texts << label->text();
        if (auto* group = qobject_cast<QGroupBox*>(widget)) texts << group->title();
        // All items are read from the closed box too, since its drop-down list need not be open
        // for a user to reach them.
        if (auto* list = qobject_cast<QComboBox*>(widget))
            for (int item = 0; item < list->count(); ++item) texts << list->itemText(item);
        // Every tab's caption counts, although the widgets on pages behind the current one are
        // hidden and were skipped above.
        if (auto* tabs = qobject_cast<QTabWidget*>(widget))
            for (int tab = 0; tab < tabs->count(); ++tab) texts << tabs->tabText(tab);
        // Starting at the view's root index keeps a file view to the folder it displays instead of
        // the top of the file system. Headers come from the model, so a view that draws no header
        // still has them checked.
        if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model())
            AddModelTexts(*view->model(), view->rootIndex(), texts);
    }
    // Actions are not widgets, so the loop above misses them. They are taken whether visible or
    // not.
    for (auto* action : window.findChildren<QAction*>()) texts << action->text() << action->toolTip();
    return texts;
}

// What of texts is English: a text of kEnglish, or a size in bytes.
QStringList EnglishIn(const QStringList& texts)
{
    QStringList english;
    for (const QString& text : texts) {
        const QString shown = Shown(text);
        // A kEnglish entry has to match the whole text, case included, while "bytes" may stand
        // anywhere: "2 bytes" is caught by the second test, and "Open" inside a longer sentence is
        // not caught by the first.
        if (kEnglish.contains(shown) || shown.contains(QStringLiteral("bytes"))) english << shown;
    }
    // The same text often comes from several widgets, or from a tooltip and its action; once is
    // enough in a failure message.
    english.removeDuplicates();
    return english;
}

// The actions of the context menu that a right click at point of widget opens.
QStringList ContextMenuOf(QWidget& widget, QPoint point)
{
    QStringList actions;
    QTimer poll;
    // The timer has to run before the click, so that the menu is read and closed even if the click
    // does not return until the menu is gone.
    QObject::connect(&poll, &QTimer::timeout, [&actions, &poll] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // No menu is up yet, or the popup is of another kind: the next tick looks again.
        if (!menu) return;
        poll.stop();
        // Cuts off the shortcut that follows a tab: "&Kopiraj\tCtrl+C" becomes "&Kopiraj". The
        // mnemonic stays, so expected lists must contain the ampersands.
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) actions << action->text().section(u'\t', 0, 0);
        menu->close();
    });
    poll.start(20);
    // Through the window, as the window system brings a click: that is what opens the menu.
    QTest::mouseClick(widget.window()->windowHandle(), Qt::RightButton, {}, widget.mapTo(widget.window(), point));
    // The wait ends on the first action collected, so a menu of nothing but separators counts as
    // none.
    EXPECT_TRUE(WaitUntil([&actions] { return !actions.isEmpty(); })) << "no context menu";
    return actions;
}

// The texts of the modal dialog that open() shows, once its view has listed folder's files.
QStringList TextsOfFileDialog(const std::function<void()>& open, const std::function<void(QFileDialog&)>& then)
{
    QStringList texts;
    // The callback is registered before open(), which does not return while the dialog is up. It
    // may hold references to texts and then because both outlive that call. Closing the dialog is
    // the job of then.
    WhenModalShown(nullptr, [&texts, &then](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        ASSERT_NE(files, nullptr);
        // The list fills from a thread of its own, the file's size last.
        EXPECT_TRUE(WaitUntil([&dialog] {
            // Either spelling ends the wait. A size left in English is thus collected and reported
            // by the caller's checks, instead of showing up as a mere timeout.
            for (const QString& text : TextsOf(dialog))
                if (text.contains(QStringLiteral("bajt")) || text.contains(QStringLiteral("byte"))) return true;
            return false;
        }));
        // Collected before then runs, because then may close the dialog.
        texts = TextsOf(dialog);
        then(*files);
    });
    open();
    return texts;
}

// Gives each test a folder of its own with one small CSV file and one subfolder, so that a file
// list has a size, a file type and a folder type to put into words.
class QtTextsTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        QFile file(folder.filePath("ucenci.csv"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Two bytes exactly: the size must read "2 bajta", a form Slovenian uses for two.
        ASSERT_EQ(file.write("ab"), 2);
        // Closing writes the buffered bytes out, so the file has its full size before a dialog
        // lists it.
        file.close();
        ASSERT_TRUE(QDir(folder.path()).mkdir("mapa"));
    }

    QTemporaryDir folder;
};

TEST_F(QtTextsTest, FileDialogsSpeakSlovenianWithSizesTypesAndButtons)
{
    for (const bool saving : {false, true}) {
        const QStringList texts = TextsOfFileDialog(
            [this, saving] {
                // The suggested nova.csv does not exist in the folder; ucenci.csv passes the same
                // filter and is the file listed.
                if (saving) ChooseFileToSave(&Main(), "Izvoz", folder.filePath("nova.csv"), "Datoteke CSV (*.csv)");
                else ChooseFileToOpen(&Main(), "Uvoz", folder.path(), "Datoteke CSV (*.csv)");
            },
            [](QFileDialog& dialog) {
                // Details show the size, the type and the time.
                for (auto* button : dialog.findChildren<QAbstractButton*>())
                    if (button->objectName() == "detailModeButton") button->click();
                // Ends the modal dialog, which lets open() return.
                dialog.reject();
            });
        // An empty list of texts would pass this check as well; the four below prove that the
        // dialog was really read.
        EXPECT_EQ(EnglishIn(texts), QStringList()) << (saving ? "save" : "open");
        EXPECT_TRUE(texts.contains("Prekliči")) << (saving ? "save" : "open");
        // The type of the subfolder. Its name is "mapa" in lower case, and contains() minds case,
        // so the name alone cannot satisfy this.
        EXPECT_TRUE(texts.contains("Mapa")) << (saving ? "save" : "open");
        EXPECT_TRUE(texts.contains("2 bajta")) << (saving ? "save" : "open");
        EXPECT_TRUE(texts.contains("Datoteka CSV")) << (saving ? "save" : "open");
    }
}

TEST_F(QtTextsTest, ReplacingAFileIsAskedInSlovenian)
{
    QStringList question;
    WhenModalShown(nullptr, [&question](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        ASSERT_NE(files, nullptr);
        // The question is a box of the file dialog's own.
        auto* poll = new QTimer(&dialog);
        // The question runs its own event loop inside the Return key press below, so this timer
        // must be started first to answer it. As a child of the dialog it is deleted along with
        // it.
        QObject::connect(poll, &QTimer::timeout, [&question, poll] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* replace = qobject_cast<QMessageBox*>(window);
                if (!replace || !replace->isVisible()) continue;
                poll->stop();
                // Order matters to the checks at the end: the text first, then one entry for each
                // button.
                question << replace->text();
                for (QAbstractButton* button : replace->buttons()) question << button->text();
                // Closes the question without a yes, so the file dialog stays open and is rejected
                // below.
                replace->reject();
            }
        });
        poll->start(20);
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        // The field starts with the suggested name; without clearing it, the typed name would mix
        // with nova.csv and no existing file would be named.
        name->clear();
        QTest::keyClicks(name, "ucenci.csv");
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_TRUE(WaitUntil([&question] { return !question.isEmpty(); }));
        dialog.reject();
    });
    ChooseFileToSave(&Main(), "Izvoz", folder.filePath("nova.csv"), "Datoteke CSV (*.csv)");
    // Guards the at() calls below: one text and two buttons make three.
    ASSERT_EQ(question.size(), 3);
    EXPECT_EQ(question.at(0), "ucenci.csv že obstaja.\nAli jo želite nadomestiti?");
    EXPECT_EQ(QStringList(question.mid(1)), QStringList({"&Da", "&Ne"}));
}

TEST_F(QtTextsTest, ContextMenusOfTheEditorsFieldsAndHelpAreSlovenian)
{
    auto* editor = Find<QPlainTextEdit>("TipSporocilaMemo");
    QTest::keyClicks(editor, "Pozdrav");
    // The click goes to the viewport, the child of a scroll area that receives the mouse.
    EXPECT_EQ(
        ContextMenuOf(*editor->viewport(), {5, 5}),
        QStringList({"&Razveljavi", "&Uveljavi znova", "I&zreži", "&Kopiraj", "&Prilepi", "Izbriši", "Izberi vse"}));
    // lineEdit() is null for a combo box that is not editable, so this relies on the class list
    // being editable.
    auto* classField = Find<QComboBox>("ListRazredov")->lineEdit();
    EXPECT_EQ(EnglishIn(ContextMenuOf(*classField, {5, 5})), QStringList());

    ASSERT_TRUE(QFile::copy(VT_SOURCE_DIR "/src/shell/help/veltrano.HLP", folder.filePath("veltrano.HLP")));
    // The current folder belongs to the whole process, so it is put back straight after the
    // trigger, before any assertion can leave the test.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    Find<QAction>("Pomo2")->trigger();
    QDir::setCurrent(previous);
    auto* browser = Main().findChild<QTextBrowser*>("HelpBrowser");
    ASSERT_NE(browser, nullptr);
    // The menu is opened by a click through the window's handle, and the link's place comes from
    // the layout, so the window has to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(browser->window()));
    // A link of the contents.
    const QTextCursor link = browser->document()->find("Upravljanje z razredi");
    ASSERT_FALSE(link.isNull());
    QTextCursor inLink(link);
    // Two characters into the link, between "p" and "r" of "Upravljanje", so that the click lands
    // on its letters and not at its edge.
    inLink.setPosition(link.selectionStart() + 2);
    const QPoint onLink = browser->cursorRect(inLink).center();
    // The link entry shows that the click hit a link; a read-only browser offers no undo, cut or
    // paste.
    EXPECT_EQ(ContextMenuOf(*browser->viewport(), onLink),
              QStringList({"&Kopiraj", "Kopiraj naslov &povezave", "Izberi vse"}));
    browser->window()->close();
}

TEST_F(QtTextsTest, ThePrintDialogSpeaksSlovenian)
{
    QPrinter printer;
    // The dialog keeps a pointer to the printer, which is declared first and so outlives it.
    QPrintDialog dialog(&printer, &Main());
    // show() instead of exec(), so that the test itself goes on and can click.
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QStringList texts = TextsOf(dialog);
    // The options behind "Možnosti >>".
    for (auto* button : dialog.findChildren<QPushButton*>())
        if (button->objectName() == "options") QTest::mouseClick(button, Qt::LeftButton);
    // A second pass is needed since TextsOf skips hidden widgets: what the options button unfolds
    // was not in the first. Texts found twice do no harm, as EnglishIn drops duplicates.
    texts << TextsOf(dialog);
    EXPECT_EQ(EnglishIn(texts), QStringList());
    dialog.reject();
}

} // namespace
