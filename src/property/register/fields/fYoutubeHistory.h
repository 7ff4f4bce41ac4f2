#pragma once
// The video posting history of one property (caption "Youtube投稿履歴"), shown modally
// from the property register's "一覧": the rows of Youtube履歴 in the video plug-in's
// database, oldest first with the newest selected. " 選択" makes the selected video the
// property's video id, " 確認" opens its watch page, " 削除" has the video plug-in
// remove the video from the site, " 履歴削除" removes only the history row, " 閉じる"
// keeps the id. A read-only opener (call mode 2) gets only " 確認" and " 閉じる".
// Opened through the window registry with fYoutubeHistoryRequest.

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QTreeWidget;

class fYoutubeHistory : public QDialog {
    Q_OBJECT
public:
    explicit fYoutubeHistory(QWidget* parent = nullptr);

    void SetBukkenNo(qint32 number) { m_bukkenNo = number; }
    void SetReadOnly(int callType) { m_readOnly = callType == 2; }
    void SetYoutubeID(const QString& id) { m_youtubeId = id; }
    // The property's video id after the window closed: the one given unless a row
    // was chosen.
    QString GetYoutubeID() const { return m_youtubeId; }

    // Lays the window out for its mode and fills the list, then runs it modally.
    int exec() override;
    // The history rows of the property again; errors are shown and leave the list empty.
    void HistoryListRefresh();
    void btnChoice_Click();
    void btnCheck_Click();
    void pbDelete_Click();
    void pbDeleteR_Click();

    // Registers the window's factory (the main menu's FeatureWindows).
    static void registerWindow();
    // Replaces the modal run (tests drive the window in the hook, then it closes).
    static void setShowHook(std::function<void(fYoutubeHistory&)> hook);

private:
    QTreeWidget* m_list;
    QLabel* m_message;
    QPushButton* m_choice;
    QPushButton* m_check;
    QPushButton* m_delete;
    QPushButton* m_deleteR;
    qint32 m_bukkenNo = 0;
    bool m_readOnly = false;
    QString m_youtubeId;
};
