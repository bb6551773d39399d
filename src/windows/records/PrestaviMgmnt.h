#pragma once

#include "widgets/ModalWindow.h"

#include <QGroupBox>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class TPodatki;
struct PromotionPreview;

// The buttons that show the preview, carry the promotion out or leave the preview.
class PromotionButtons : public QWidget {
    Q_OBJECT
public:
    explicit PromotionButtons(QWidget* parent);

    void SetPreviewing(bool previewing);
    // With nothing to promote the promotion cannot be started.
    void SetPromotionPossible(bool possible);
    bool Previewing() const;

signals:
    void ShowListClicked();
    void PromoteClicked();
    void CancelClicked();

private:
    QFrame* StudentPanel;
    QPushButton* PrikaziSeznam;
    QFrame* PrestaviManagePanel;
    QPushButton* IzvediOperacijo;
    QPushButton* PrekliciSpremembe;
};

// The preview: which class moves where, which are deleted, and how many go.
class PromotionListBox : public QGroupBox {
    Q_OBJECT
public:
    explicit PromotionListBox(QWidget* parent);

    void ClearLines();
    void ShowPreview(const PromotionPreview& preview);

private:
    QListWidget* PrestaviListBox;
    QLabel* IzbrRaz;
    QLabel* IzbrUc;
};

// The yearly promotion: every class moves up a year, the top year leaves the
// school with its students. A safety copy of the database is made first.
class TPrestaviManageForm : public ModalWindow {
    Q_OBJECT
public:
    TPrestaviManageForm(TPodatki& podatki, QWidget* mainWindow);

    void FormCreate() override;

protected:
    void showEvent(QShowEvent* event) override;
    // A preview left open is cancelled however the window closes.
    void done(int result) override;

private slots:
    void PrikaziSeznamClick();
    void IzvediOperacijoClick();
    void PrekliciSpremembeClick();

private:
    void EnterPreviewState();
    void EnterStartState();

    TPodatki& m_podatki;
    QGroupBox* SchoolGroupBox;
    PromotionButtons* m_buttons;
    PromotionListBox* SeznamRazredov;
    QLabel* StanjeLabel;
};
