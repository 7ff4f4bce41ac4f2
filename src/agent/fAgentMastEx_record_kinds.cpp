// fAgentMastEx: the kind boxes chkSyubetu(0) "元付業者" (bit 1), chkSyubetu(1) "客付業者"
// (bit 2), chkSyubetu(2) "オーナー" (bit 4): kinds to boxes and back, the refusal to
// untick the last box, and "戻す", which puts the boxes back to the stored kinds.

#include <QAbstractButton>

#include "agent/fAgentMastEx.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/OpenIfNone.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"

// Maps a kind mask onto three boxes and back: box i stands for 1 << i, so the same index serves
// both loops. Writing raises TabSwitching, on which chkSyubetu_Click returns at once; without it
// the handler could meet a half-written set with no tick and refuse it. The click handler and
// pbReturn_Click both judge the boxes by GetSyubetuFromChecks, and pbReturn_Click compares that
// with the kinds read anew from 業者マスタ.
void fAgentMastEx::SetSyubetuChecks(int kinds) {
    // The boxes change one after the other: their click handling stays quiet meanwhile.
    const bool switching = TabSwitching;
    TabSwitching = true;
    for (int i = 0; i < 3; ++i) {
        // A value outside 1 to 7 is no usable mask, so only the box of CurrentKind is ticked.
        // Kinds 5 ticks boxes 0 and 2; kinds 0 with CurrentKind 1 ticks box 1 alone.
        const bool on = kinds >= 1 && kinds <= 7 ? (kinds & (1 << i)) != 0 : i == CurrentKind;
        ctl<VbCheckBox>(QStringLiteral("chkSyubetu"), i)->setValue(on ? 1 : 0);
    }
    // Puts back the earlier value, not false, so a caller that had already raised the flag keeps
    // it raised.
    TabSwitching = switching;
}

qint16 fAgentMastEx::GetSyubetuFromChecks() const {
    qint16 kinds = 0;
    for (int i = 0; i < 3; ++i)
        if (ctl<VbCheckBox>(QStringLiteral("chkSyubetu"), i)->value() == 1)
            kinds = qint16(kinds | (1 << i));
    return kinds;
}

QString fAgentMastEx::GetStoredSyubetu(const QString& gyosyaNo) {
    const QString text = gyosyaNo.trimmed();
    // A text that is no agent number gives the same empty result as a number without a row;
    // pbReturn_Click reads both as 0.
    if (!IsAgentNumberText(text))
        return {};
    ldb::Database db = m_data[0]->database();
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 業者種別 FROM 業者マスタ WHERE 業者No=?"),
                                         ldb::RecordsetKind::ForwardOnly, 0, {text.toInt()});
    RecordsetCloser close(rs);
    if (rs.eof())
        return {};
    return rs[u"業者種別"].text();
}

void fAgentMastEx::chkSyubetu_Click(int index) {
    if (TabSwitching)
        return;
    ctl<QWidget>(QStringLiteral("ssfMail"))->hide();
    ctl<QWidget>(QStringLiteral("ssfFax"))->hide();
    if (GetSyubetuFromChecks() != 0)
        return;
    MsgBox::show(QStringLiteral("全ての種別を外す事はできません！\r\n元付、客付、オーナー、どれかにチェックを付けてください。"),
                 MsgBox::vbExclamation, QStringLiteral("業者種別チェック"), this);
    // If this sets off another click, that call finds a non-zero mask and stops before the
    // message.
    ctl<VbCheckBox>(QStringLiteral("chkSyubetu"), index)->setValue(1);
}

void fAgentMastEx::pbReturn_Click() {
    auto* button = ctl<QWidget>(QStringLiteral("pbReturn"));
    button->setEnabled(false);
    ctl<QWidget>(QStringLiteral("ssfMail"))->hide();
    ctl<QWidget>(QStringLiteral("ssfFax"))->hide();
    try {
        auto* number = ctl<VbTextBox>(QStringLiteral("txtGyosyaNo"));
        const QString shown = number->text().trimmed();
        // In mode 2 an enabled number box holds a number still being looked up, so there are no
        // stored kinds to return to.
        const bool lookingUp = InputMode == 2 && number->isEnabled();
        if (!shown.isEmpty() && InputMode != 1 && !lookingUp) {
            const int stored = GetStoredSyubetu(shown).trimmed().toInt();
            if (GetSyubetuFromChecks() != stored &&
                MsgBox::show(QStringLiteral("業者種別を変更前に元に戻します。\r\nよろしいですか？\r\n"
                                            "※ 変更後は、登録ボタンを押して再登録を行ってください。"),
                             MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2,
                             QStringLiteral("業者種別変更"), this) == MsgBox::vbYes)
                SetSyubetuChecks(stored);
        }
    } catch (const AppError&) {
        // The button comes back whatever happened on the way.
    }
    button->setEnabled(true);
}
