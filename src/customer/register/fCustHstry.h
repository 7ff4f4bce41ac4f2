#pragma once
// The service-history editor, in its least form: the history of one customer
// (接客履歴 of 顧客マスタ<n>), one entry per line, newest first. "閉じる" writes a
// changed history back with the edit stamp 編集日; the close box discards the edits.
// The window is loaded while it exists (the register makes it for one edit); tests
// drive it with setShowHook.

#include <QDialog>
#include <functional>

class QPlainTextEdit;

class fCustHstry : public QDialog {
    Q_OBJECT
public:
    explicit fCustHstry(QWidget* parent = nullptr);

    // The customer whose history is edited; set before Show.
    QString CustNo;

    // Loads the history and shows the window modally (or runs the show hook).
    void Show();
    static void setShowHook(std::function<void(fCustHstry&)> hook);

    // ---- the window's steps ----
    void LoadHistoryList();
    // Writes the edited history when it changed; false when nothing was written.
    bool SaveHistoryText();
    QPlainTextEdit* editor() const { return m_text; }

private:
    QPlainTextEdit* m_text = nullptr;
    QString m_loaded;
};
