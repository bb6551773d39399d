#pragma once

#include <QList>
#include <QWidget>
#include <optional>

class QAbstractItemModel;
class QItemSelection;
class QListView;
class QPlainTextEdit;

// A chosen line: its message's ID and state, and whether it was sent again already.
struct ChosenMessage {
    qint32 id;
    qint32 state;
    bool resent;
};

// The list of logged messages beside the text of the one chosen. Several lines may
// be chosen (to send them again); the text is that of the line chosen last.
class SentMessagesPanel : public QWidget {
    Q_OBJECT
public:
    SentMessagesPanel(QAbstractItemModel* model, QWidget* parent);

    void ShowText(const QString& text);
    // The chosen lines in list order.
    QList<ChosenMessage> Chosen() const;

signals:
    // A line chosen by mouse or keyboard, by its message's ID.
    void LineChosen(qint32 messageId);
    void ChoiceChanged();

private:
    void SelectionChanged(const QItemSelection& selected);
    // The list is read anew: the text goes with its line, and comes back with it
    // when the line is among the first that are read again.
    void ListReset();
    void LinesAdded(int first, int last);

    QListView* m_list;
    QPlainTextEdit* m_text;
    std::optional<qint32> m_shownId;   // the message whose text is shown
    std::optional<qint32> m_lineToFind; // after a reset, until the first lines are in
};
