#pragma once
// The price history of one property and price kind (1 rent, 2 sale price): the list of
// recorded changes in 価格履歴マスタ, newest first, with inputs to add, edit and delete
// one. Opened modally by the property register for the rent; the opener reads
// ShowResult, NewPrice and OldPrice after the close.
//
// A save asks its questions first (equal amounts, the same change already stored
// that day), then writes the history row, the property's stamp (編集日, and 物件情報更新
// for a change shown on the website) and the rent-change marks of the current data set's
// sent list in one transaction: a failed stamp leaves no history row behind. The
// operation-log record follows the commit, so a rolled-back change leaves none. A delete
// does the same with its row.
//
// The comment box offers the comments stored before (any property, any kind) in a
// list under it while the user types (dPriceHistoryEx_comments.cpp).

#include <QDialog>
#include <functional>
#include <memory>

#include "core/input/cTabOrder.h"

class QDateEdit;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class FlexGrid;
class VbComboBox;
class VbTextBox;
class cAsciiCode;

class dPriceHistoryEx : public QDialog {
    Q_OBJECT
public:
    explicit dPriceHistoryEx(QWidget* parent = nullptr);
    ~dPriceHistoryEx() override;

    // ---- set by the opener before showing ----
    qint32 BukkenNo = 0;
    qint32 PriceAttribute = 1;
    double OldPrice = 0;
    double NewPrice = 0;
    qint32 ShowMode = 0;  // 0 a new row prepared, 1 browse only
    // True once a row was saved during this showing.
    bool ShowResult() const { return m_showResult; }

    // Shows the window modally (Form_Load, then the dialog's loop).
    void showModal();
    // Tests drive the window in place of the modal loop: the hook receives the loaded
    // window; an empty function restores the loop.
    static void setShowHook(std::function<void(dPriceHistoryEx&)> hook);

    // ---- the window's procedures ----
    void Form_Load();
    void LoadHistoryList();
    void pbAdd_Click();
    void pbSave_Click();
    void pbDelete_Click();
    void pbClose_Click();
    void pbKakakuDelete_Click();
    // A double-click on the list at the cell (row, col): loads that row for editing.
    void VSFlexGrid1_DblClick(int row, int col);
    // The hidden clearing command shows or hides on a right-button release with Shift,
    // Ctrl and Alt held (button 2, shift 7).
    void lbl物件番号_MouseUp(int button, int shift);
    // Marks the property's rows of the current data set's sent list as changed (rent
    // for kind 1, price for kind 2), on the caller's database.
    void SetPriceChangeFlags(qint32 bukkenNo);
    // 編集日 = now (and 物件情報更新 = 1 when markForWeb) of the property in T_取扱物件,
    // else T_不要物件; nothing when neither holds it. Errors reach the caller.
    void StampProperty(bool markForWeb);

    // ---- comment suggestions ----
    // Refills lvwComment: an empty item, then the distinct stored comments containing
    // text (its wildcards stay wildcards). True when the query found no comment.
    bool FillCommentList(const QString& text);
    void PlaceCommentList();
    void txtComment_Change();
    void txtComment_KeyDown(int& keyCode, int& shift);
    void lvwComment_KeyDown(int keyCode);
    void lvwComment_DblClick();

    template <class T = QWidget>
    T* ctl(const QString& name) const { return findChild<T*>(name); }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildLayout();
    void SetTabOrder();
    void SetInputLimits();
    void prepareNewRow();
    void amountGotFocus(VbTextBox* box);
    void amountLostFocus(VbTextBox* box);
    void amountKeyPress(VbTextBox* box, int& keyAscii);
    QString caption() const { return windowTitle(); }
    void refuse(const QString& action);
    void notFound();
    void writeHistoryLog(const QString& action) const;

    QString PriceWord = QStringLiteral("賃料");
    QString UnitList = QStringLiteral("円");
    bool IsFilling = false;
    bool m_showResult = false;
    bool m_loaded = false;

    QGroupBox* SSFrame1 = nullptr;
    VbTextBox* txtBukkenNo = nullptr;
    VbTextBox* txtOldPrice = nullptr;
    VbTextBox* txtNewPrice = nullptr;
    VbComboBox* cboUnit = nullptr;
    QDateEdit* dtpDate = nullptr;
    QCheckBox* chkHP = nullptr;
    VbTextBox* txtComment = nullptr;
    FlexGrid* VSFlexGrid1 = nullptr;
    QPushButton* pbAdd = nullptr;
    QPushButton* pbSave = nullptr;
    QPushButton* pbDelete = nullptr;
    QPushButton* pbClose = nullptr;
    QPushButton* pbKakakuDelete = nullptr;
    QLabel* lblBukkenNo = nullptr;
    QTreeWidget* lvwComment = nullptr;

    std::unique_ptr<cTabOrder> m_tabOrder;
    std::unique_ptr<cAsciiCode> m_ascii;
};
