// fEstMastEx: the kind change (pbKindChg "種別"). The shown property is saved under the
// kind chosen in fEstKindChg, the window switches to that kind and shows it again in
// the edit state, and the property leaves its building (棟).
//
// The change rests on the save's result: a save that stored nothing (refused, rolled
// back, no right) leaves the window on the old kind with no building change and no
// completion message. The building link is removed inside the save's transaction
// (KindChangeLeaveBuilding, run by BukkenTouroku while KindChanged is set), so the
// property never leaves its building without its new kind stored, nor the other way.

#include <QPushButton>

#include "core/accounts/IStoreContext.h"
#include "core/log/mLogData.h"
#include "core/shellkt/mShellKt_forms.h"
#include "maintenance/mDbUtilities.h"
#include "platform/controls/VbComboBox.h"
#include "platform/db/Database.h"
#include "platform/dialogs/MessageService.h"
#include "property/commands/fEstKindChg.h"
#include "property/register/fEstMastEx.h"

namespace {

fEstMastEx::KindDialog& kindDialog() {
    static fEstMastEx::KindDialog dialog;
    return dialog;
}

} // namespace

void fEstMastEx::setKindDialog(KindDialog dialog) { kindDialog() = std::move(dialog); }

void fEstMastEx::pbKindChg_Click() {
    CheckWinUnload();
    TagSupportUnload();
    auto* kindCombo = ctl<VbComboBox>(u"cobSyubetu"_qs);
    const int shown = kindCombo->listIndex();
    const int chosen = kindDialog() ? kindDialog()(this, shown) : fEstKindChg::ShowDlg(shown, this);
    if (chosen == m_syubetu || chosen < 0 || chosen > 2)
        return;
    if (!StoreContext().CheckFormAccessAuthority()) {
        mLogData::Write(ctl<QPushButton>(u"pbOperator"_qs, 4)->text(), QStringLiteral("物件マスタ"),
                        QStringLiteral("権限なし"));
        MsgBox::show(QStringLiteral("登録する権限がありません。"), MsgBox::vbCritical, QStringLiteral("物件情報登録"), this);
        return;
    }

    const int oldKind = m_syubetu;
    const qint32 no = GetBukkenNo();
    m_syubetu = chosen;
    KindChanged = true;
    const bool saved = BukkenTouroku();
    KindChanged = false;
    if (!saved) {
        // Nothing was stored under the new kind: the window stays on the old one.
        m_syubetu = oldKind;
        if (kindCombo->listIndex() != oldKind)
            kindCombo->setListIndex(oldKind);
        if (m_sqlBuilder)
            DBQuery_Search();
        return;
    }

    const int read = ReadStoredProperty(u"物件番号"_qs, GetBukkenNo() > 0 ? GetBukkenNo() : no);
    if (read == -2)
        return;
    if (read == -1) {
        MsgBox::show(QStringLiteral("物件番号が違います！！"), MsgBox::vbCritical, QStringLiteral("物件情報読込み"), this);
        ListRefresh();
        return;
    }
    RegisterState = 2;
    ButtonStateSet(0, -1);
    ListRowFind(GetBukkenNo(), true);
    mShellKt::WaitSeconds(0.1F);
    MsgBox::show(QStringLiteral("種別を変更しました。\r\n物件情報は以前の種別のデータになっていますので修正を行ってください。"),
                 MsgBox::vbInformation, QStringLiteral("種別変更完了"), this);
}

void fEstMastEx::KindChangeLeaveBuilding(ldb::Database& db, qint32 bukkenNo) {
    qint32 touNo = 0;
    if (mDbUtilities::GetTouNo(bukkenNo, touNo, db) <= 0 || touNo == 0)
        return;
    mDbUtilities::DeleteTouBukken(bukkenNo, touNo, db);
    mDbUtilities::SetTouUpdateTime(touNo, 1, db);
    TouNo = 0;
}
