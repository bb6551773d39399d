#pragma once

#include "help/HelpEntries.h"

#include <QFrame>
#include <QString>
#include <map>

class QLabel;
class QPixmap;

// A window's pop-up help: hidden until the pointer enters the help label of a group
// box, then laid out afresh, filled with that group box's entry and placed by it;
// hidden again when the pointer leaves. One panel serves every group box of its
// window.
class HelpPanel : public QFrame {
    Q_OBJECT
public:
    // Gives window its help: the hidden panel and, on each group box of the table,
    // the help mark with the label over it. window is the widget whose coordinates
    // the placements use (a dialog, or the main window's client area). Group boxes
    // are found by their control names once window has made them.
    static HelpPanel* Attach(QWidget* window, const WindowHelp& help);

    void ShowHelpPanel(const QWidget* helpLabel);
    void HideHelpPanel();
    // Gives a help mark another look (the step guide's green and blue).
    void SetMarkPicture(const QString& markName, const QPixmap& picture);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HelpPanel(QWidget* window, const WindowHelp& help);
    void BuildContent();
    void AddMarker(const HelpEntry& entry);
    // At the group box's top right corner, also after a layout has resized it.
    void PlaceMarker(QWidget* groupBox);
    void LayOut();
    const HelpEntry* EntryOf(const QWidget* helpLabel) const;
    QRect GroupBoxPlace(const QWidget* groupBox) const;

    QWidget* m_window;
    const WindowHelp& m_help;
    QLabel* HelpTitle;
    QLabel* HelpText;
    QLabel* HelpImage;
    QFrame* HelpLine;
    std::map<QString, QLabel*> m_marks;
    struct Marker {
        QLabel* mark;
        QLabel* label; // nullptr: a mark without help
    };
    std::map<const QObject*, Marker> m_markers; // by group box
};
