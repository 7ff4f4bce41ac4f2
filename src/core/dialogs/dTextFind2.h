#pragma once
// The modeless text find and replace dialog "テキスト検索" over a rich text box
// (QTextEdit). One shared window; the caller attaches the box and shows it:
//
//   dTextFind2& dlg = dTextFind2::instance();
//   dlg.setSourceRichTextBox(editor);
//   dlg.ChangeFindMode(false);          // the box's selection becomes the text to find
//   dlg.showModeless(this);
//
// A search round runs forward from where it starts to the end of the text, then
// once from the top; it ends with "検索が終了しました" when it reaches the end a
// second time or comes back to its first match. Clicking into the box starts a new
// round at the end of the box's selection. Text inserted by a replacement is never
// searched again within the round. The window's last position and state are kept
// for the next opening while the program runs.

#include "platform/controls/MouseInput.h"
#include <QDialog>
#include <QPointer>

class QTabBar;
#include <QTextEdit>
class QPushButton;
class VbCheckBox;
class VbComboBox;
class VbTextBox;

class dTextFind2 : public QDialog {
    Q_OBJECT
public:
    static dTextFind2& instance();
    // The shared window when it was created, else nullptr (nothing is created).
    static dTextFind2* existing();

    // The box to search; from then on its clicks start new rounds.
    void setSourceRichTextBox(QTextEdit* box);
    QTextEdit* SourceRichTextBox() const { return m_box; }
    // The box's selected text (when not empty) becomes the text to find; then the
    // "置換" tab is selected for replace mode, else the "検索" tab.
    void ChangeFindMode(bool replaceMode);
    // Shows the window without a modal loop, owned by the owner when one is given.
    void showModeless(QWidget* owner = nullptr);

    // One find step: 0 found (and selected), -1 the round is finished.
    int findStep(const QString& search, bool replace, const QString& replacement);
    // The buttons' work.
    void search();
    void replace();
    void replaceAll();

    bool isLoadedWindow() const { return m_loaded; }
    int firstMatch() const { return m_firstMatch; }
    int startPosition() const { return m_start; }
    bool wrapped() const { return m_wrapped; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    dTextFind2();
    void load();
    void unload();
    void resetRound();
    int finishRound();
    void updateHistory(const QString& text);
    bool refuseEmpty(const QString& text);
    void selectTab(int index);

    QTabBar* m_tabs = nullptr;
    VbComboBox* m_search = nullptr;
    VbCheckBox* m_wholeWord = nullptr;
    VbCheckBox* m_matchCase = nullptr;
    QPushButton* m_searchButton = nullptr;
    QPushButton* m_cancel = nullptr;
    QWidget* m_replacePanel = nullptr;
    VbTextBox* m_replaceText = nullptr;
    QPushButton* m_replaceButton = nullptr;
    QPushButton* m_replaceAllButton = nullptr;

    QPointer<QTextEdit> m_box;
    QPointer<QWidget> m_viewport;
    int m_firstMatch = -1;
    int m_start = 0;
    bool m_wrapped = false;
    bool m_loaded = false;
    ClickWatch m_boxClicks;  // Clicks into the source box
};
