#pragma once
// The choice of the other end of a rule-scenario link (ルールシナリオ): mode 0
// "連動スケジュールルール選択" lists the fixed-date rules anchored on 登録日, 成約日 or
// 最終帯送信日, mode 1 "配信シナリオ選択" the data set's scenarios with their state,
// steps and delivery counts; the numbers already linked are left out. The dialog
// writes nothing: the caller adds the link rows for the numbers it hands back.
//
//     fStpRelate dlg;  dlg.SelectMode = 1;
//     if (dlg.ShowDlg(owner, linked, chosen)) ...   // chosen: ticked rows, else the current one
//
// Tests drive the filled dialog through setShowHook instead of the modal loop.

#include <QDialog>
#include <QList>
#include <cstdint>
#include <functional>

#include "platform/controls/ImageList.h"

class FlexGrid;
class QLabel;
class QPushButton;

class fStpRelate : public QDialog {
    Q_OBJECT
public:
    explicit fStpRelate(QWidget* parent = nullptr);

    std::int32_t SelectMode = 0;  // 0 rules, 1 scenarios; anything else offers nothing

    // False without a window when nothing can be offered (chosen untouched); else the
    // dialog runs and chosen holds the confirmed numbers in list order (empty unless
    // confirmed with pbSelect).
    bool ShowDlg(QWidget* owner, const QList<std::int32_t>& related, QList<std::int32_t>& chosen);
    static void setShowHook(std::function<void(fStpRelate&)> hook);
    // Registers fStpRelateRequest.
    static void registerWindow();

    void pbSelect_Click();
    void pbClose_Click();
    FlexGrid* List() const { return fgRelateList; }

private:
    bool hasCandidates();
    bool refresh(const QList<std::int32_t>& related);
    void initList();
    QString statement() const;
    void fgRelateList_MouseUp(int button, int shift);

    FlexGrid* fgRelateList = nullptr;
    FlexGrid* fgStepTbl = nullptr;
    FlexGrid* fgStepTmpl = nullptr;
    QLabel* labMessage = nullptr;
    QPushButton* pbSelect = nullptr;
    QPushButton* pbClose = nullptr;
    ImageList ImageList1;
    bool m_result = false;
    QList<std::int32_t> m_numbers;
};
