#pragma once
// Start values and call-backs of the customer windows that the hub and other feature
// windows open through the window registry.
//
// Customer search dialog "fCustSrch" (fCustSrch.SubLoad): the edit-target-conditions
// flag and the contracted-customer flag. A caller with a mode of its own (the step-mail
// scheduler: SrchMode 5) presets the kind boxes (CustSyuType: 0 all, 1 通常, 2 商談中,
// 3 成約済, 4 客止め; 1 chosen) and an extra condition AddSQL that is joined to the
// dialog's conditions with " AND ". When Owner implements ICustSrchOwner the dialog
// calls CustSrchReturn as it closes after a search, with CustListQuery.Sql already set
// and itself still loaded; while it is loaded it answers ICustSrchDialog.
//
// Read-only customer viewer "fCustDisp" (fCustDisp.SubLoad): the customer CustNo of
// data set DataSet (-1 the selected one) with wish WishNo, modal or not, for Owner. Its
// window is named "fCustDisp", so callers find it among the top-level windows.

#include <QList>
#include <QString>
#include <QStringView>

class QWidget;

struct fCustSrchRequest {
    static constexpr QStringView kWindow = u"fCustSrch";
    bool ConditionMode = false;
    bool ContractMode = false;
    int SrchMode = 0;
    QList<int> CustSyuType;
    QString AddSQL;
    QWidget* Owner = nullptr;
};

class ICustSrchDialog {
public:
    virtual ~ICustSrchDialog() = default;
    // 0 all, 1 通常, 2 商談中, 3 成約済, 4 客止め (1 ticked); empty when the dialog has none.
    virtual QList<int> CustSyuType() const = 0;
    // True from the dialog's opening until its unload has finished.
    virtual bool IsLoaded() const = 0;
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
