#pragma once
// "図面表示": the property sheet viewer, one shared window. This form shows which
// sheet was asked for (property, kind, class, layout, validity date) and whether the
// validity date is printed; drawing the sheet itself belongs to the sheet layouts
// (cDrawDocCS, cDrawDocCE) once the viewer hosts them. Opened through the window
// registry with dDrawViewRequest (registerWindow).

#include <QDialog>

#include "sheet/dDrawViewRequest.h"

class QLabel;

class dDrawView : public QDialog {
    Q_OBJECT
public:
    static void registerWindow();
    // The shared viewer, created on first use; loaded() is nullptr when none exists.
    static dDrawView& instance();
    static dDrawView* loaded();

    ~dDrawView() override;

    // Shows the sheet of the request: styles 3 and 4 modeless (0 returned at once),
    // others modal (the dialog's result).
    int ViewDlg(const dDrawViewRequest& request);
    const dDrawViewRequest& request() const { return m_request; }
    // Whether the sheet prints the advertisement validity date ([SrchSetting-0] ForceNotDeadline).
    bool DeadlineShown() const { return m_deadlineShown; }

private:
    dDrawView();
    static dDrawView* s_instance;
    dDrawViewRequest m_request;
    bool m_deadlineShown = true;
    QLabel* m_summary = nullptr;
};
