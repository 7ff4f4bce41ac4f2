#pragma once
// "物件変更コメント編集" / "物件情報コメント編集": the comment texts put before the
// property lists of automatic and band sending (CommentTexts), for PC or mobile
// addresses. The staff edit a row's text (登録), switch its 表示 flag by a click in
// that column, and move it up or down; rows are never added or removed. Loading
// another row, switching the device and 閉じる ask first when the loaded text was
// edited (Yes saves, No drops the edit, Cancel stays). The close box closes without
// asking.
//
// Registered for fAutoSendExpRequest and shown modally; tests drive the modal run
// through setShowHook.

#include <QDialog>
#include <functional>

class FlexGrid;
class QLabel;
class QPushButton;
class QTextEdit;

class fAutoSendExp : public QDialog {
    Q_OBJECT
public:
    // Registers fAutoSendExpRequest (mail/templates/fAutoSendExpRequest.h).
    static void registerWindow();
    static void setShowHook(std::function<void(fAutoSendExp&)> hook);

    fAutoSendExp();

    int Mobile = 1;    // 1 PC, 2 mobile; another value is taken as 1 when the window loads
    int SendMode = 0;  // 0 雛形説明マスタ, any other 帯送信用雛型説明マスタ

    // Loads the window and runs it modally (or the show hook).
    void showModal(QWidget* owner);

    void ReadList(int mobile, int sendMode);
    // True to go on: no edit, or the edit was saved or dropped; false when the user
    // cancelled or the save was refused (told; the loaded row and its edit stay).
    bool CheckChanged();
    void pbSave_Click();
    // Stores the shown text into the loaded row; false (told) when it was not stored.
    bool SaveShownText();
    void moveRow(int direction);  // -1 up, +1 down
    void listClicked(int row, int col, bool rightButton);
    void ribbonClicked(int index);
    void pbReturn_Click();

    int target() const { return m_mobile; }

private:
    void Form_Load();
    void loadRow(int row);
    void pressRibbon(int index);
    QString cell(int row, const QString& key) const;

    FlexGrid* m_list = nullptr;
    QTextEdit* m_body = nullptr;
    QLabel* m_lblId = nullptr;
    QLabel* m_lblCategory = nullptr;
    QPushButton* m_pbSave = nullptr;
    QPushButton* m_pbReturn = nullptr;
    QPushButton* m_pbUp = nullptr;
    QPushButton* m_pbDown = nullptr;
    QPushButton* m_ribbon[2] = {};
    int m_mobile = 1;
    int m_sendMode = 0;
    bool m_pressing = false;
};
