#pragma once

#include "data/DatabasePlaces.h"

#include <QDialog>
#include <optional>

class QLabel;
class QPushButton;

// Shown at a start that finds no database: says where the program looked and
// lets the user make a new empty database in the data folder, open an existing
// file, connect to a database on a server, or leave. Nothing is made without the
// user's answer; the file made or opened, or the server connected to, is
// remembered for the next start.
class FirstStartBox : public QDialog {
    Q_OBJECT
public:
    explicit FirstStartBox(DatabasePlaces places, QWidget* parent = nullptr);

    // Shows the box modally; the database to use, none when the user left.
    std::optional<QString> Ask();

private slots:
    void CreateClick();
    void OpenClick();
    void ServerClick();

private:
    void BuildTexts();
    void BuildButtons();
    void Use(const QString& path);
    void UseLocation(const QString& location, bool foundAnyway);

    DatabasePlaces m_places;
    std::optional<QString> m_chosen;
    QLabel* m_lookedAt;
    QLabel* m_newPlace;
    QPushButton* m_createButton;
    QPushButton* m_openButton;
    QPushButton* m_serverButton;
    QPushButton* m_quitButton;
};
