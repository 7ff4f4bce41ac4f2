#pragma once
// The assignment dialog "顧客割付" / "業者割付": the customers of the selected data set
// (顧客マスタ<n>) or the agents (業者マスタ) that have a sendable mail address, narrowed
// by name (and for customers by kind), one chosen and confirmed. The dialog writes no
// table: the caller reads SelectCustNo after ShowModal, empty when nothing was chosen.
//
// The name filter is applied to the rows read, never placed into the statement.
// Tests answer the dialog with setShowHook: the hook receives the loaded dialog in
// place of its modal run and may work it (choose a row, ConfirmAssign) or leave it.

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

class fMailSetCust : public QDialog {
    Q_OBJECT
public:
    explicit fMailSetCust(QWidget* parent = nullptr);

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
    // Asks "割付確認" for the number and, on OK, sets SelectCustNo and closes.
    void ConfirmAssign(const QString& number);
    // The list: columns No, 顧客No (業者No), 顧客種別, 氏名 (業者名).
    QTableWidget* list() const { return m_list; }
    // The row of a number in the list, -1 when it is not listed.
    int rowOf(const QString& number) const;

    using ShowHook = std::function<void(fMailSetCust&)>;
    static void setShowHook(ShowHook hook);

private:
    void search();
    void rowChosen();
    void addRow(const QString& number, int kind, const QString& name);

    qint32 m_selectItemsCount = 0;
    bool m_gyosyaMode = false;
    bool m_ownerVisible = false;
    QString m_selectCustNo;
    QLabel* m_title = nullptr;
    QLabel* m_nameLabel = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_counts = nullptr;
    QLineEdit* m_search = nullptr;
    QRadioButton* m_type[3] = {};
    QWidget* m_typeFrame = nullptr;
    QTableWidget* m_list = nullptr;
    QPushButton* m_set = nullptr;
};
