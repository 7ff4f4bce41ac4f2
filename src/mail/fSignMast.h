#pragma once
// "ひな形、署名設定": the office's mail templates and signatures (雛形署名マスタ of the
// selected data set). This holds the choice a composing window makes through it: set
// Mode 1 and SignMode (1 templates, 2 signatures), show it modally, then read Body and
// Subject:
//
//     fSignMast& sign = fSignMast::instance();
//     sign.Mode = 1;
//     sign.SignMode = 2;
//     sign.showModal(this);
//     if (!sign.Body.isEmpty()) ...
//
// Opening empties Body and Subject and lists the entries of the kind (PC entries
// before mobile ones, each group in its display order); 選択 (pbSelect) stores the
// chosen entry's texts and closes; closing otherwise leaves Body empty. The master
// editor (Mode 0) is not part of this window yet.
//
// One shared window for the program (instance()); tests drive it through
// setShowHook in place of the modal loop.

#include <QDialog>
#include <QString>
#include <functional>

class QListWidget;
class QPushButton;

class fSignMast : public QDialog {
    Q_OBJECT
public:
    static fSignMast& instance();

    int Mode = 0;       // 1 = choose an entry and return it
    int SignMode = 1;   // 1 templates, 2 signatures
    QString Body;       // after closing: the chosen body, "" when nothing was chosen
    QString Subject;    // after closing: the chosen subject

    // Loads the list and runs the modal loop (or the show hook).
    void showModal(QWidget* owner = nullptr);
    // Tests: the hook receives the loaded window in place of the modal loop.
    static void setShowHook(std::function<void(fSignMast&)> hook);

    // Empties Body and Subject and fills the list; an error is shown and leaves it empty.
    void Form_Load();
    // Stores the selected entry's texts and closes; nothing selected: nothing happens.
    void pbSelect_Click();
    int entryCount() const;
    void selectEntry(int index);

    // Closing without a choice: Body is emptied.
    void reject() override;

private:
    fSignMast();

    QListWidget* m_list = nullptr;
    QPushButton* m_pbSelect = nullptr;
    QPushButton* m_pbClose = nullptr;
};
