#pragma once

#include <QStringList>
#include <QWidget>

class QListWidget;
class QPlainTextEdit;

// The list of logged messages beside the text of the one chosen.
class SentMessagesPanel : public QWidget {
    Q_OBJECT
public:
    explicit SentMessagesPanel(QWidget* parent);

    // Replaces the lines; the text shown stays until another line is chosen.
    void ShowLines(const QStringList& lines);
    void ShowText(const QString& text);

signals:
    // A line chosen by mouse or keyboard, by its position from 0.
    void LineChosen(int position);

private:
    QListWidget* m_list;
    QPlainTextEdit* m_text;
};
