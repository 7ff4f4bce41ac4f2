#pragma once
// The sent-list search "送信済リスト検索": narrows 送信済みリスト<n> by property number,
// customer number or code, rank, property name and seven send-date ranges, lists the
// rows in VsSend and hands the statement back to the list printing screen (pbBack or the
// close box) through SendListQuery and ISendListSrchOwner.
//
// One window, loaded on first use and kept hidden between uses with its conditions; it
// goes for good only when its owner unloads it (then layout and place are saved). Typed
// texts enter the statement only as quoted literals (a typed "*" or "?" stays a wildcard
// of the name's Like term), numbers as parsed numbers.

#include <QPointer>
#include <QWidget>
#include <memory>

class CheckDateEdit;
class FlexGrid;
class QLabel;
class QMenu;
class QPushButton;
class VbComboBox;
class VbTextBox;
class cTabOrder;
namespace ldb {
class DataSource;
}

class fSendListSrch : public QWidget {
    Q_OBJECT
public:
    // Entry of the window-state table the window keeps its place in.
    static constexpr int kWindowEntry = 34;

    static fSendListSrch* loaded();
    static fSendListSrch* load();
    // Registers fSendListSrchRequest.
    static void registerWindow();
    ~fSendListSrch() override;

    // Remembers the owner and shows the window with the shared statement; conditions
    // that no longer give the statement the owner shows are cleared first.
    void ShowSearch(QWidget* owner);

    // The statement of the current conditions. When it is too complex the message is
    // shown and sql keeps the value it came with.
    void BuildSearchSql(QString& sql);
    void pbKensaku_Click();
    void pbBack_Click();
    void ClearConditions();
    void cmbCustNoCode_Click();
    // The header sort of a column: records the column and the direction.
    void RecordSort(int col);

    // "" or "1" (the layout changed since it was last loaded or saved).
    QString LayoutMarker() const;
    QString SortStateItem() const { return m_sortItem; }
    QString SortStateMode() const { return m_sortMode; }
    FlexGrid* grid() const { return m_grid; }
    QMenu* columnMenu() const { return m_menu; }
    template <class T = QWidget>
    T* ctl(const QString& name) const { return findChild<T*>(name); }
    template <class T = QWidget>
    T* ctl(const QString& name, int index) const {
        return findChild<T*>(name + u'(' + QString::number(index) + u')');
    }

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    fSendListSrch();

    void buildLayout();
    void wireInputs();
    void wireGrid();
    void SetTabOrder();
    void InitControls();
    void ResizeControls();
    void SetColumnAlign(int alignment);
    void setLayoutMarker(const QString& marker);
    void showCount(int count);
    bool codeMode() const;

    QPointer<QWidget> m_owner;  // the owner may close first
    QString m_sortItem, m_sortMode;
    QString m_shownItem, m_shownMode; // the order the last header click showed
    bool m_unloading = false;

    QPushButton* m_search = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_reset = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_custLabel = nullptr;
    VbComboBox* m_custSelector = nullptr;
    FlexGrid* m_grid = nullptr;
    QMenu* m_menu = nullptr;
    std::unique_ptr<ldb::DataSource> m_data;
    std::unique_ptr<cTabOrder> m_tabOrder;
};
