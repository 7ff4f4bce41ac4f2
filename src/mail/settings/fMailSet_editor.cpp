// The account editor: its starting state, the enabling rules of the dependent
// controls, the change marks and the flow between the list and the editor.

#include "mail/settings/fMailSet.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

#include "core/input/cEvents.h"
#include "core/syslib/SysLib_events.h"
#include "mail/mMail_address.h"
#include "platform/controls/UpDownButtons.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "ui/grid/FlexGrid.h"

namespace {

const unsigned kWindowColour = VbControl::bgr(255, 255, 255);
const unsigned kGrey = VbControl::bgr(224, 224, 224);
const QString kMark = QStringLiteral("1");

void setPanelColour(QLabel* panel, const QColor& colour) {
    QPalette p = panel->palette();
    p.setColor(QPalette::WindowText, colour);
    panel->setPalette(p);
}

} // namespace

// The minutes part tests a floating division, so it appears for every positive value, while the
// seconds part needs a remainder: 90 gives 1分30秒, 60 gives 1分, 45 gives 0分45秒 and 0 gives an empty
// text.
QString fMailSet::TimeOutText(int seconds) {
    QString text;
    if (seconds / 60.0 > 0)
        text += QString::number(seconds / 60) + QStringLiteral("分");
    if (seconds % 60 > 0)
        text += QString::number(seconds % 60) + QStringLiteral("秒");
    return text;
}

// Keeps the enabled state and the background in step, so a text box that cannot be edited also
// looks grey.
void fMailSet::setDependent(QWidget* w, bool enabled) {
    w->setEnabled(enabled);
    VbControl::setBackColor(w, enabled ? kWindowColour : kGrey);
}

// Brings the editor to the state of a blank account without change marks. It also empties the tag
// of m_ssChange, so a caller that wants the AddNew mode has to set it after this call.
void fMailSet::ClearEditor() {
    for (QWidget* w : findChildren<QWidget*>())
        if (!VbControl::tag(w).isEmpty())
            VbControl::setTag(w, QString());
    VbControl::setTag(m_ssChange, QString());
    for (VbTextBox* box : findChildren<VbTextBox*>())
        box->clear();
    for (VbTextBox* box : {m_txtAttestationAcount, m_txtAttestationPassWord, m_txtSaveDate})
        setDependent(box, false);
    m_txtPOPPortNo->setText(QStringLiteral("110"));
    m_txtSMTPPortNo->setText(QStringLiteral("25"));
    m_chkSMTPAttestation->setValue(0);
    m_chkDeleteServer->setValue(0);
    m_chkMailNonDelete->setValue(1);
    // The two handlers are called by hand so that the dependent controls fit the values just set,
    // even where a box already held its value: the days box goes grey and the delete box becomes
    // available.
    deleteServerClicked();
    nonDeleteClicked();
    m_pnlInfomation->clear();
    setPanelColour(m_pnlInfomation, QColor(0, 0, 255));
    SetAttestationControls(m_chkSMTPAttestation->value());
    m_sldTimeOut->setValue(60);
    m_lblTimeOut->setText(TimeOutText(m_sldTimeOut->value()));
    // The slider and the login buttons are marked by timeOutChanged and optionClicked, and the
    // resets above can run these handlers. Clearing both marks last keeps an untouched editor from
    // counting as changed.
    VbControl::setTag(m_opnSmtpLogin[0], QString());
    VbControl::setTag(m_sldTimeOut, QString());
}

// Turning the login on falls back to the first button when none is checked, and opens the account
// and password boxes if the second one is chosen. It does not grey them for the other two buttons;
// optionClicked does that.
void fMailSet::SetAttestationControls(int value) {
    if (value != 0) {
        for (QRadioButton* o : m_opnSmtpLogin)
            o->setEnabled(true);
        if (!m_opnSmtpLogin[0]->isChecked() && !m_opnSmtpLogin[1]->isChecked() && !m_opnSmtpLogin[2]->isChecked())
            m_opnSmtpLogin[0]->setChecked(true);
        if (m_opnSmtpLogin[1]->isChecked()) {
            setDependent(m_txtAttestationAcount, true);
            setDependent(m_txtAttestationPassWord, true);
        }
    } else {
        for (QRadioButton* o : m_opnSmtpLogin)
            o->setEnabled(false);
        setDependent(m_txtAttestationAcount, false);
        setDependent(m_txtAttestationPassWord, false);
    }
}

// Only the button with index 1 uses its own account and password. The mark goes on button 0
// whichever was clicked, because CheckNoChange looks at that one for the whole group.
void fMailSet::optionClicked(int index, bool) {
    const bool own = index == 1;
    setDependent(m_txtAttestationAcount, own);
    setDependent(m_txtAttestationPassWord, own);
    VbControl::setTag(m_opnSmtpLogin[0], kMark);
}

// When no copy stays on the server there is nothing to delete later, so the delete box is cleared
// as well as locked; a tick left behind would still be saved by WriteAcount.
void fMailSet::nonDeleteClicked() {
    if (m_chkMailNonDelete->value() == 0) {
        m_chkDeleteServer->setValue(0);
        m_chkDeleteServer->setEnabled(false);
    } else {
        m_chkDeleteServer->setEnabled(true);
    }
}

void fMailSet::deleteServerClicked() {
    const bool on = m_chkDeleteServer->value() != 0;
    setDependent(m_txtSaveDate, on);
    m_updn->setEnabled(on);
}

void fMailSet::timeOutChanged(int value) {
    VbControl::setTag(m_sldTimeOut, kMark);
    m_lblTimeOut->setText(TimeOutText(value));
}

void fMailSet::pbSMTPPortClear_Click() {
    // Either answer overwrites the port: yes writes 587, no writes 25. The second button (no) is
    // the default.
    const int answer = MsgBox::show(QStringLiteral("ご利用のサーバーは送信ポート587を使用しますか？"),
                                    MsgBox::vbYesNo | MsgBox::vbInformation | MsgBox::vbDefaultButton2,
                                    QStringLiteral("送信ポート確認"), this);
    m_txtSMTPPortNo->setText(answer == MsgBox::vbYes ? QStringLiteral("587") : QStringLiteral("25"));
}

void fMailSet::SetTabOrder() {
    m_tabOrder.setTargetForm(this);
    // The existing tabs are switched off first, then the list below gives the walk its order. The
    // own account and password follow button 1, which enables them, and come before button 2.
    m_tabOrder.DisableTabs();
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_txtUserName, m_txtMailAddress, m_txtPOP3, m_txtSMTP, m_txtAcount, m_txtPassword,
             m_chkSMTPAttestation, m_opnSmtpLogin[0], m_opnSmtpLogin[1], m_txtAttestationAcount,
             m_txtAttestationPassWord, m_opnSmtpLogin[2], m_chkMailNonDelete, m_chkDeleteServer, m_txtSaveDate,
             m_txtPOPPortNo, m_txtSMTPPortNo})
        m_tabOrder.SetTab(w);
}

void fMailSet::SetEditEvents() {
    // An earlier set is dropped first, so opening the editor twice does not leave two watchers on
    // one control.
    releaseEvents();
    const auto make = [this](QWidget* w, bool check) {
        auto* events = SysLib::NewEvents(true, true, true);
        m_events.append(check ? events->InitChk(w) : events->InitText(w));
    };
    for (VbCheckBox* c : {m_chkSMTPAttestation, m_chkMailNonDelete, m_chkDeleteServer})
        make(c, true);
    for (VbTextBox* t : {m_txtUserName, m_txtMailAddress, m_txtPOP3, m_txtSMTP, m_txtAcount, m_txtPassword,
                         m_txtAttestationAcount, m_txtAttestationPassWord, m_txtSaveDate, m_txtPOPPortNo,
                         m_txtSMTPPortNo})
        make(t, false);
    m_eventsAttached = true;
}

void fMailSet::releaseEvents() {
    // The list holds guarded pointers: a watcher already destroyed elsewhere reads as null here,
    // and deleting null does nothing.
    for (const QPointer<cEvents>& e : m_events)
        delete e.data();
    m_events.clear();
    m_eventsAttached = false;
}

// True while none of the listed controls carries the mark. A new editable control has to be added
// here too, or leaving the editor would drop its change without the question.
bool fMailSet::CheckNoChange() const {
    const QWidget* marked[] = {m_chkSMTPAttestation, m_chkMailNonDelete, m_chkDeleteServer, m_txtUserName,
                               m_txtMailAddress, m_txtPOP3, m_txtSMTP, m_txtAcount, m_txtPassword,
                               m_txtAttestationAcount, m_txtAttestationPassWord, m_txtSaveDate, m_txtPOPPortNo,
                               m_txtSMTPPortNo, m_opnSmtpLogin[0], m_sldTimeOut};
    for (const QWidget* w : marked)
        if (VbControl::tag(w) == kMark)
            return false;
    return true;
}

bool fMailSet::confirmDiscard() {
    return MsgBox::show(QStringLiteral("設定が変更されています。\r\n"
                                       "このまま操作を続行すると変更した情報は保存されません。\r\n\r\n"
                                       "操作を中止する場合は「いいえ」をクリックしてください。"),
                        MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                        QStringLiteral("変更確認"), this) == MsgBox::vbYes;
}

void fMailSet::pbAdd_Click() {
    // The order matters: the clearing empties the mode tag, so AddNew follows it. The number is a
    // preview that WriteAcount tests again when saving, and its box is not watched, so filling it
    // is no change.
    ClearEditor();
    SetEditEvents();
    VbControl::setTag(m_ssChange, QStringLiteral("AddNew"));
    m_ssChange->setCurrentIndex(1);
    m_txtNo->setText(NextAcountNo());
    m_ssatv->setCurrentIndex(0);
    m_txtUserName->setFocus();
}

void fMailSet::pbEdit_Click() {
    const int row = currentDataRow();
    if (row == 0)
        return;
    ClearEditor();
    VbControl::setTag(m_ssChange, QString());
    if (!ReadAcount(m_vsAcount->TextMatrix(row, m_vsAcount->ColIndex(QStringLiteral("番号")))))
        return;
    // Filling the editor can mark the slider and the login buttons, so their marks go once the row
    // is loaded. The watchers are attached after that, which keeps the loading itself from
    // counting as an edit.
    VbControl::setTag(m_opnSmtpLogin[0], QString());
    VbControl::setTag(m_sldTimeOut, QString());
    SetEditEvents();
    MakeAcountList();
    m_ssatv->setCurrentIndex(0);
    m_txtUserName->setFocus();
}

void fMailSet::pbDelete_Click() {
    const int row = currentDataRow();
    if (row == 0)
        return;
    const QString number = m_vsAcount->TextMatrix(row, m_vsAcount->ColIndex(QStringLiteral("番号")));
    // The rows of the account's mails are released in the same transaction as the
    // deletion (DeleteAcount), so a failure leaves both as they were.
    DeleteAcount(number);
    // The list is rebuilt whatever DeleteAcount returned, so a row that another user removed
    // meanwhile disappears too.
    ClearEditor();
    MakeAcountList();
}

void fMailSet::pbBack_Click() {
    if (!CheckNoChange() && !confirmDiscard())
        return;
    // The watchers go before the boxes are emptied, so the clearing is not taken for typing.
    releaseEvents();
    ClearEditor();
    m_ssChange->setCurrentIndex(0);
}

void fMailSet::pbOK_Click() {
    if (!mMail::IsMailAddress(m_txtMailAddress->text()) &&
        MsgBox::show(QStringLiteral("入力されたメールアドレスはメールアドレスとして認識できません。\r\n"
                                    "このまま保存しますか？"),
                     MsgBox::vbOKCancel | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                     QStringLiteral("メールアドレス認識不可"), this) != MsgBox::vbOK)
        return;
    // The mode has to be read before ClearEditor wipes the tag; whatever is not AddNew is saved as
    // an edit.
    const bool edit = VbControl::tag(m_ssChange) != u"AddNew";
    if (!WriteAcount(m_txtNo->text(), edit))
        return;
    // WriteAcount may have replaced the previewed number and put the final one in this box, so it
    // is read after the save and before the clearing.
    const QString saved = m_txtNo->text();
    MakeAcountList();
    releaseEvents();
    ClearEditor();
    if (saved == u"1")
        WriteUseAcountNo(QStringLiteral("1"));
}
