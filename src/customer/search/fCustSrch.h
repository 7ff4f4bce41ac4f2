#pragma once
// The customer search dialog, in its least form: a name (or furigana) fragment and a
// customer kind. Shown without blocking; "検索" puts the query of the conditions into
// CustListQuery and closes; closing tells the caller through Closed (searched: a new
// query was put).

#include <QDialog>
#include <QPointer>

class VbComboBox;
class VbTextBox;

class fCustSrch : public QDialog {
    Q_OBJECT
public:
    explicit fCustSrch(QWidget* parent = nullptr);

    // The factory of fCustSrchRequest: a new dialog per opening; after a search its
    // closing calls the request's Owner back when it is an ICustSrchOwner.
    static void registerWindow();

    // Shows the dialog for the owner. blnChangeSQL: the caller edits a target query
    // (not built here); blnSeiyakuMode: contracted customers (not built here).
    void SubLoad(QWidget* owner, bool blnChangeSQL, bool blnSeiyakuMode);
    // The query of the conditions: the customers of the selected data set whose 氏名
    // or 氏名フリガナ contains the text (taken literally) and of the chosen kind.
    QString BuildSql() const;
    // Puts the query into CustListQuery and closes.
    void pbSearch_Click();
    // "リスト作成": puts the query into CustListQuery, shows the customer matching list
    // for it (rebuilt when the query or sort changed) and closes.
    void pbListMake_Click();

signals:
    void Closed(bool searched);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    VbTextBox* m_name = nullptr;
    VbComboBox* m_kind = nullptr;
    bool m_searched = false;
    bool m_changeSql = false;
};
