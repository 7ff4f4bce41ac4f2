#pragma once
// The agent search window "業者検索": narrows the agents of one kind by number range,
// name, telephone, postal code, address, rank range, memo, the dates of the last mail and
// FAX and the contract, lists them and hands the query back when it closes: to the agent
// register (its DBQuery_Search_G and GyosyaList_Get), or to a list owner (the list
// printing screen, the bulk edit window) through AgentListQuery and IAgentSrchOwner.
//
// One window, created on first use and kept hidden between uses (a hand-back to the bulk
// edit window deletes it); the close box acts as 閉じる. The query lives in the shared
// agent query state (GyosyaListState.h). Typed texts enter the SQL only as quoted
// literals (a typed "*" stays a wildcard of the Like terms), numbers as their parsed
// leading digits; a sort column is kept only when it is a field of the query's result,
// bracketed, and the order is ASC or DESC only.

#include <QPointer>
#include <QWidget>
#include <memory>

#include "agent/IAgentSrch.h"

class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class FlexGrid;
class VbComboBox;
class VbTextBox;
class cTabOrder;
namespace ldb {
class Database;
}

class fAgentSrch : public QWidget, public IAgentSrch {
    Q_OBJECT
public:
    // The loaded window; nullptr before the first use and after an unload.
    static fAgentSrch* loaded();
    // The loaded window, loading it first when there is none.
    static fAgentSrch* load();
    // Unloads the loaded window without handing anything back (its place is kept when
    // it is shown); nothing when none is loaded.
    static void unloadLoaded();
    // Installs the register's entry (IAgentSrch) and registers fAgentSrchRequest.
    static void registerWindow();
    ~fAgentSrch() override;

    // The caller (the agent register, the list printing screen or the bulk edit window),
    // the agent kind and its index; the register's tab decides the kind for the register.
    bool Initial_Load(QWidget* caller, int kind, int kindIndex) override;

    void pbKensaku_Click();
    void pbReset_Click();
    void pbClose_Click();
    void pbYubinSrch_Click();
    // The grid's header sort notice for a column and an order code (1 ascending).
    void SortByHeader(int col, int order);

    // True when a date group is incomplete or no date (the message is shown).
    bool CheckDateInputs();
    // The query of the current kind and inputs into the agent query state.
    void BuildAgentQuery();
    void RunAgentQuery(const QString& sql, const QString& sortItems, const QString& sortOrder);

    int AgentKind() const { return m_kind; }
    QString CallerName() const { return m_callerName; }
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
    fAgentSrch();

    void buildLayout();
    void wireInputs();
    void wireGrid();
    void SetEnterOrder();
    void InitInputLists();
    void ClearInputs();
    void ArrangeControls();
    void ShowColumnMenu(int col);
    void SetColumnAlignment(int alignment);
    void saveLayout();
    void savePlacement();
    // The leading digits of the text as a number (0 when it starts with none).
    static qint64 leadingNumber(const QString& text);
    // "yyyy/mm/dd" of a date group, empty when one of its boxes is empty.
    QString dateText(const QString& group, int side) const;
    // The order items of the sort columns that are fields of the query, bracketed, each
    // with the order (ASC unless DESC).
    QStringList orderTerms(ldb::Database& db, const QString& sql, const QString& sortItems,
                           const QString& sortOrder) const;
    void BindAgentResult(ldb::Database& db, const QString& source);

    // The caller may close while the search stays loaded and hidden.
    QPointer<QWidget> m_caller;
    QString m_callerName;
    int m_kind = 1;
    int m_kindIndex = 0;
    int m_firstCol = -1;

    QGroupBox* m_frame = nullptr;
    QPushButton* m_search = nullptr;
    QPushButton* m_reset = nullptr;
    QPushButton* m_close = nullptr;
    QLabel* m_count = nullptr;
    FlexGrid* m_grid = nullptr;
    QMenu* m_menu = nullptr;
    std::unique_ptr<cTabOrder> m_tabOrder;
};
