#pragma once
// Start values and call-backs of the customer windows that the hub and other feature
// windows open through the window registry.
//
// Customer search window "fCustSrch" (fCustSrch.SubLoad): the edit-target-conditions
// flag and the contracted-customer flag. A caller with a mode of its own (the step-mail
// windows: SrchMode 5 or 6) presets the kind boxes (CustSyuType: 0 all, 1 通常, 2 商談中,
// 3 成約済, 4 客止め; 1 chosen) and an extra condition AddSQL that is joined to the
// window's conditions with " AND ". The schedule window passes the rule's title, memo
// and number (RuleNo, the text of its TxNo). The caller is known by the Owner's
// objectName (none: the main menu). When Owner implements ICustSrchOwner the window
// calls CustSrchReturn as it closes, with CustListQuery already handed over where the
// caller takes it so, and itself still loaded; while it is loaded it answers
// ICustSrchDialog.
//
// Read-only customer viewer "fCustDisp" (fCustDisp.SubLoad): the customer CustNo of
// data set DataSet (-1 the selected one) with wish WishNo, modal or not, for Owner. Its
// window is named "fCustDisp", so callers find it among the top-level windows.

#include <QApplication>
#include <QList>
#include <QWidget>
#include <QString>
#include <QStringView>

struct fCustSrchRequest {
    static constexpr QStringView kWindow = u"fCustSrch";
    bool ConditionMode = false;
    bool ContractMode = false;
    int SrchMode = 0;
    QList<int> CustSyuType;
    QString AddSQL;
    QWidget* Owner = nullptr;
    QString RuleTitle;
    QString RuleMemo;
    QString RuleNo;
};

// The customer matching list (fCustList), one shared window. FromSearch: the caller is
// the customer search's list button (Caller the search window), which rebuilds the list
// when its query or sort changed; every other caller (the customer register returning to
// the list) shows the list as it stands.
struct fCustListRequest {
    static constexpr QStringView kWindow = u"fCustList";
    QWidget* Caller = nullptr;
    bool FromSearch = false;
};

class ICustSrchDialog {
public:
    virtual ~ICustSrchDialog() = default;
    // 0 all, 1 通常, 2 商談中, 3 成約済, 4 客止め (1 ticked); empty when the dialog has none.
    virtual QList<int> CustSyuType() const = 0;
    // True from the dialog's opening until its unload has finished.
    virtual bool IsLoaded() const = 0;
    // The query of the last search ("" when none ran), with the caller's AddSQL.
    virtual QString UsingQuery() const { return QString(); }
    // Whether a search has run in this window.
    virtual bool Searched() const { return false; }
    // Step-mail mode 6: the customers marked when the window closed, in row order.
    virtual QList<qint32> MarkedCustNos() const { return {}; }
    // Rows listed by the last search.
    virtual qint32 RecordCount() const { return 0; }
    // Whether this is the shared search every caller but the mail window opens (the
    // mail window keeps one of its own beside it).
    virtual bool IsShared() const { return true; }

    // The loaded shared search window, nullptr when there is none: the one a caller
    // other than the mail window unloads.
    static QWidget* loadedShared() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = dynamic_cast<ICustSrchDialog*>(w); d && d->IsShared() && d->IsLoaded())
                return w;
        return nullptr;
    }
};

class ICustSrchOwner {
public:
    virtual ~ICustSrchOwner() = default;
    virtual void CustSrchReturn(QWidget* dialog) = 0;
};

struct fCustDispRequest {
    static constexpr QStringView kWindow = u"fCustDisp";
    QString CustNo;
    QWidget* Owner = nullptr;
    int WishNo = 1;
    int DataSet = -1;
    bool Modal = false;
};
