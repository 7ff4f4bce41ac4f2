#pragma once
// The service-history editor (caption "接客履歴"): the history of one customer
// (接客履歴 of 顧客マスタ<n>, one entry per CR LF line, newest first) as a list the user
// adds to, edits, deletes from, reorders and sorts by a header click. Adding, editing
// and deleting stamp 編集日 at once and write an operation-log row after that write;
// the list goes back to the record when the window closes, by " 閉じる" or by its
// close box alike.
//
// The write-back reads the stored text again in its transaction: lines another writer
// put in front of the text read at load (bulk mail, the matching window) stay in front
// of the edited list; a text changed otherwise is replaced by the list.
//
// Opened modally by the register's history button through the window registry
// (fCustHstryRequest); tests drive a shown editor with setShowHook.

#include <QDialog>
#include <QStringList>
#include <functional>

#include "customer/register/fCustHstryRequest.h"

class FlexGrid;
class QLabel;
class QPushButton;
class QTimer;
class VbTextBox;

class fCustHstry : public QDialog {
    Q_OBJECT
public:
    explicit fCustHstry(QWidget* parent = nullptr);

    // The customer whose history is edited; set before Show.
    QString CustNo;

    // Loads the history and shows the window modally (or runs the show hook).
    void Show();
    static void setShowHook(std::function<void(fCustHstry&)> hook);
    // Registers the editor's factory (modal; nullptr once it has closed).
    static void registerWindow();

    // ---- the window's steps ----
    void LoadHistoryList();
    // Writes the list back (see above); false when the customer has no row.
    bool SaveHistoryText();
    void pbAdd_Click();
    void pbSave_Click();
    void pbDelete_Click();
    // direction +1 up, -1 down.
    void MoveHistoryEntry(int direction);
    void VsHistory_DblClick(int row, int col);
    // Sorts the entries by their text, ascending and descending in turn.
    void SortHistory();
    void ShowInfo(const QString& text, int milliseconds);
    // The entries as the list shows them.
    QStringList entries() const { return m_entries; }
    // The remembered entry: its row (1 on), 0 for a new one.
    int rememberedRow() const;

    FlexGrid* list() const { return m_list; }
    VbTextBox* textBox() const { return m_text; }
    QLabel* info() const { return m_info; }
    QTimer* timer() const { return m_timer; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void showEntries();
    void selectRow(int row);
    void setRemembered(int row);
    void StampEditDate();
    void writeLog(const QString& action);
    QString newEntryPrefix() const;
    // Writes the list back once; false while it could not be written and the user keeps
    // the editor open.
    bool finish();

    FlexGrid* m_list = nullptr;
    VbTextBox* m_text = nullptr;
    QLabel* m_info = nullptr;
    QTimer* m_timer = nullptr;
    QPushButton* m_close = nullptr;
    QStringList m_entries;
    QString m_loadedText;
    bool m_sortAscending = false;
    bool m_finished = false;
};
