#pragma once
// The address book "アドレス帳": a grouped source list (customers' flagged addresses of
// the selected data set, agents' office and, on request, home addresses, saved customer
// searches) from which the user copies entries into a To, a Cc and a Bcc list. The
// caller sets the members, calls SubLoad (modal) and reads the lists afterwards; a saved
// search chosen as a recipient comes back as the addresses it finds. Tests see the loaded
// window through setShowHook in place of its modal run.

#include <QDialog>

#include <functional>
#include <memory>

class FlexGrid;
class QTabWidget;
class VbTextBox;
class cTabOrder;

class fMailAddress : public QDialog {
    Q_OBJECT
public:
    explicit fMailAddress(QWidget* parent = nullptr);
    ~fMailAddress() override;

    QString ToList, CcList, BccList;
    QString ToListMode, CcListMode, BccListMode;
    QString Mode;
    bool OwnerVisibleMode = false;
    int CallBackMode = 0;

    // Loads the window and shows it modally; returns when it has been closed.
    void SubLoad();

    // Appends "0" kinds until every address of the list has one.
    static void PadListMode(const QString& list, QString& mode);

    // Registers the window's factory (fMailAddressRequest).
    static void registerWindow();

    using ShowHook = std::function<void(fMailAddress&)>;
    static void setShowHook(ShowHook hook);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitForm();
    void SetTabOrder();
    void LoadAddressList(const QString& name, const QString& email, const QString& company, const QString& dept,
                         bool firstLoad);
    void FillTargetList(FlexGrid& target, const QString& list, const QString& mode);
    void MoveSelectedEntries(FlexGrid& target);
    QString MakeAddressList(const FlexGrid& target) const;
    QString MakeListMode(const FlexGrid& target) const;
    QString ExpandSavedSearch(const QString& number, bool mobile, bool kindsOnly) const;
    void SearchAction();
    void ClearAction();
    void OkAction();
    void CustListDblClick();
    void CustListClick();
    void TargetMouseDown(FlexGrid* grid, int button);
    void DeleteSelected();
    FlexGrid* makeGrid(const char* name, bool source);
    FlexGrid* targetByName(const QString& name) const;

    FlexGrid* m_custList = nullptr;
    FlexGrid* m_to = nullptr;
    FlexGrid* m_cc = nullptr;
    FlexGrid* m_bcc = nullptr;
    FlexGrid* m_popupList = nullptr;
    QTabWidget* m_tabs = nullptr;
    QWidget* m_frmNormal = nullptr;
    VbTextBox* m_search[4] = {};
    std::unique_ptr<cTabOrder> m_tabOrder;
    QString m_selectNumber;
    // The list a double-click fills: "VsTo", "VsCc" or "VsBcc" (else the To list).
    QString m_dblTarget;
};
