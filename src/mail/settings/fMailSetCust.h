#pragma once
// The assignment dialog "顧客割付" / "業者割付": the customers of the selected data set
// (顧客マスタ<n>) or the agents (業者マスタ) that have a sendable mail address, narrowed
// by name (and for customers by kind), one chosen and confirmed. The dialog writes no
// table: the caller reads SelectCustNo after ShowModal, empty when nothing was chosen.
//
// The name filter is applied to the rows read, never placed into the statement. The
// customer list is ordered by the header last clicked (or the register's CustSortItem),
// then 氏名フリガナ and 顧客番号: only names that are columns of 顧客マスタ, bracketed,
// with ASC or DESC. Tests answer the dialog with setShowHook: the hook receives the
// loaded dialog in place of its modal run and may work it (ChooseRow, ConfirmAssign).

#include <QDialog>

#include <functional>
#include <memory>

class FlexGrid;
class QLabel;
class QPushButton;
class VbTextBox;
class cTabOrder;
namespace ldb {
class Database;
}

class fMailSetCust : public QDialog {
    Q_OBJECT
public:
    explicit fMailSetCust(QWidget* parent = nullptr);
    ~fMailSetCust() override;

    void setSelectItemsCount(qint32 count) { m_selectItemsCount = count; }
    void setSetGyosyaMode(bool agents) { m_gyosyaMode = agents; }
    void setOwnerVisibleMode(bool owners) { m_ownerVisible = owners; }
    bool SetGyosyaMode() const { return m_gyosyaMode; }
    bool OwnerVisibleMode() const { return m_ownerVisible; }
    // The chosen customer or agent number; "" when nothing was chosen.
    const QString& SelectCustNo() const { return m_selectCustNo; }

    // Loads the list for the mode and shows the dialog modally (or hands it to the hook).
    void ShowModal();

    // Fills the list; name: a part of the name to look for ("" for all), kind for
    // customers: 0 all, 1 not contracted (顧客種別 0), 2 contracted or stopped.
    void ReadCustList(const QString& name, int kind);
    void ReadAgentList(const QString& name);
    // The ORDER BY list of the customer query ("" for none); writes the kept names back.
    QString MakeCustOrder(ldb::Database& db);
    // Asks "割付確認" for the number and, on OK, sets SelectCustNo and closes.
    void ConfirmAssign(const QString& number);
    void pbSearchAction_Click();
    // A click on a data cell of the row (1-based): the name shown, 割付 enabled.
    void ChooseRow(int row);
    // The header sort of a column: remembered for the next search.
    void RecordSort(int col);

    // The list: columns No, 顧客No (業者No), 顧客種別, 氏名 (業者名), keyed.
    FlexGrid* list() const { return m_list; }
    // The row of a number in the list, -1 when it is not listed.
    int rowOf(const QString& number) const;
    QString SortItems() const { return m_sortItems; }
    QString SortMode() const { return m_sortMode; }

    using ShowHook = std::function<void(fMailSetCust&)>;
    static void setShowHook(ShowHook hook);

private:
    void ribbonPressed(int index);
    void addRow(const QString& number, const QVariant& kind, const QString& name);
    void FillList(int redraw, const QString& name, const char16_t* numberField, const char16_t* kindField,
                  const char16_t* nameField, const std::function<QString(ldb::Database&)>& sql);
    void rowClicked();
    void showError(const std::exception& e);

    qint32 m_selectItemsCount = 0;
    bool m_gyosyaMode = false;
    bool m_ownerVisible = false;
    QString m_selectCustNo;
    QString m_sortItems;
    QString m_sortMode = QStringLiteral("ASC");
    QString m_lastHeader;
    bool m_lastAscending = false;
    QLabel* m_title = nullptr;
    QLabel* m_nameLabel = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_counts = nullptr;
    VbTextBox* m_search = nullptr;
    QPushButton* m_type[3] = {};
    QWidget* m_typeFrame = nullptr;
    QWidget* m_frame = nullptr;
    FlexGrid* m_list = nullptr;
    QPushButton* m_set = nullptr;
    std::unique_ptr<cTabOrder> m_tabOrder;
};
