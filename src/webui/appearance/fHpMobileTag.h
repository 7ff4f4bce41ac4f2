#pragma once
// 携帯用挿入タグ: the office's own HTML put at the top or the bottom of three mobile page
// types, stored as the rows of HP追加タグマスタ with モード 1 (会員タイプ and 物件タイプ -1).
// Opened modeless by the basic settings window through fHpMobileTagRequest; "保存" stores
// the shown page type and position, closing drops unsaved edits without a question.
// A database error is logged as a warning (source AddTagRead / AddTagWrite) and shown.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

#include "fixedkey/IFixedKeyOwner.h"
#include "ui/pageview/IPageView.h"

class fHpMobileTag : public QWidget, public IFixedKeyOwner {
    Q_OBJECT
public:
    explicit fHpMobileTag(QWidget* owner = nullptr);
    static void registerWindow();

    // Puts the key in place of the selection of the text box, the caret after it.
    void FixedKeySelect(const QString& keyText) override;

    void LoadAddTagPage(int pageType, int position);
    void AddTagRead(int pageType, int position);
    void AddTagWrite(int pageType, int position);  // throws on a database error
    int ConfirmAddTagChange();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void switchTo(int pageType, int position, bool typeChanged);
    void pbRefresh_Click();
    void pbOK_Click();
    bool changed() const;
    int currentPosition() const;

    QPointer<QWidget> m_owner;
    std::unique_ptr<IPageView> m_view;  // wbrPreview: the preview page, scripts silent
    QString m_template;
    int m_pageType = 0;
    int m_position = 0;
    bool m_guard = false;
    static QSize leastOuterSize();  // 10500 x 7500 twips
};
