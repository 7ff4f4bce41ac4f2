// fAgentMastEx: the postcode search buttons pbYubinSrch(0) (office page) and
// pbYubinSrch(1) (home page), and the close command with what it stores: the Input
// pane's size lock and height in SysDat<n>.ini [Panel-7] and the mail list's widths.

#include <QAbstractButton>
#include <QToolButton>

#include "agent/fAgentMastEx.h"
#include "core/config/SettingsFile.h"
#include "mail/mMail_history.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "property/SysLib_postal.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mVSFlex.h"

// Two independent commands share only the window's controls. A postcode search fills the postcode
// and address boxes of the page given by index, while FocusSwitchLock is held. Closing writes the
// settings first and calls close() last, so the values are read from controls still in place.
void fAgentMastEx::pbYubinSrch_Click(int index) {
    if (index != 0 && index != 1)
        return;
    FocusSwitchLock = true;
    ctl<QWidget>(QStringLiteral("ssfMail"))->hide();
    ctl<QWidget>(QStringLiteral("ssfFax"))->hide();
    auto* name = ctl<VbTextBox>(QStringLiteral("txtGyosyaName"));
    // The agent name's IME mode is read before the search and put back after it, so the search
    // cannot leave it changed.
    const int imeMode = name->imeMode();
    auto* postBox = ctl<VbTextBox>(QStringLiteral("txtYubin"), index);
    SysLib::SearchPostalAddress(this, postBox, ctl<VbTextBox>(QStringLiteral("txtAddress"), index),
                                ctl<QWidget>(QStringLiteral("pbYubinSrch"), index), 0, 0, false, 1);
    name->setImeMode(imeMode);
    // Focus moves while the lock is still held, so this move counts as part of the search.
    VbControl::setFocus(postBox);
    FocusSwitchLock = false;
}

void fAgentMastEx::SavePanelSettings() {
    const SettingsFile dat(sysDatPath());
    dat.write(QStringLiteral("Panel-7"), QStringLiteral("Pin"),
              ctl<QToolButton>(QStringLiteral("rbnSizeLock"))->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // The height is the Tag in twips, not a fresh measurement: 3000 at 15 twips per pixel means
    // 200 pixels.
    dat.write(QStringLiteral("Panel-7"), QStringLiteral("Height"),
              VbControl::tag(ctl<QWidget>(QStringLiteral("pbSizeButton"), 0)));
}

void fAgentMastEx::pbClose_Click() {
    const bool mailer = builtInMailer();
    if (OpenMode == 0 || mailer)
        SavePanelSettings();
    auto* mailList = ctl<FlexGrid>(QStringLiteral("VsMailList"));
    // Widths are stored only while the list's Tag is "1"; clearing it afterwards keeps a repeated
    // close from storing them again.
    if (mailer && VbControl::tag(mailList) == u"1") {
        mMail::SaveGridColumnWidth(QStringLiteral("Gyousya-Mail"), *mailList, QStringLiteral("ML"));
        VbControl::setTag(mailList, QString());
    }
    close();
}
