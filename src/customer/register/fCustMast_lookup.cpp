// fCustMast: the number and code inputs and the look-up KnoRecSrch, which finds one
// customer of the selected data set and loads everything the window shows of it.

#include <QLabel>
#include <QRegularExpression>
#include <QToolButton>

#include "core/input/cTabOrder.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "customer/register/fCustMast.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/Clock.h"
#include "schedule/mSchedul.h"
#include "ui/grid/FlexGrid.h"

namespace {

constexpr unsigned kGrey = CustColour(0xE0E0E0);
constexpr unsigned kCyanBgr = CustColour(0x80FFFF);

// A customer number as the number input can hold it: one to nine digits.
bool isCustomerNumber(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    return digits.match(text).hasMatch();
}

} // namespace

bool fCustMast::KnoRecSrch(const QString& strCustNo, const QString& strCustCode) {
    ldb::Database db;
    ldb::Recordset rs;
    try {
        const QString table = StoreTables::name(QStringLiteral("顧客マスタ"));
        const bool byNumber = !strCustNo.isEmpty();
        bool found = false;
        // A text that is no customer number cannot name a customer: it takes the
        // not-found path, as an unknown number does.
        if (!byNumber || isCustomerNumber(strCustNo)) {
            mShellKt::OpenMainDatabase(db);
            if (byNumber)
                rs = db.openRecordset(QStringLiteral("SELECT 顧客番号 FROM ") + table + QStringLiteral(" WHERE 顧客番号=?"),
                                      ldb::RecordsetKind::Snapshot, 0, {strCustNo.toLongLong()});
            else
                rs = db.openRecordset(QStringLiteral("SELECT 顧客番号,顧客コード FROM ") + table +
                                          QStringLiteral(" WHERE 顧客コード=?"),
                                      ldb::RecordsetKind::Snapshot, 0, {strCustCode});
            found = !rs.eof();
        }
        if (!found) {
            MsgBox::show(byNumber ? QStringLiteral("顧客番号が違います！！") : QStringLiteral("顧客コードが違います！！"),
                         MsgBox::vbCritical, QStringLiteral("顧客情報読込み"), this);
            auto* box = ctl<VbTextBox>(byNumber ? QStringLiteral("TxKyakuNo") : QStringLiteral("txtCustCode"));
            box->setText(QString());
            VbControl::setFocus(box);
            mShellKt::CloseObjects(db, rs);
            return false;
        }
        const QString number = QString::number(rs[u"顧客番号"].toLong());

        ClearSchedulDetail();
        CloseMailSrch();
        InitEmailCombo();
        InitPhEmailCombo();
        CheckAllHope();
        InitAddressCombo();
        ResetAddressLabels();
        CloseCheckWin();
        ClearCheckUndo();

        LoadCustRecord(number);

        auto* no = ctl<VbTextBox>(QStringLiteral("TxKyakuNo"));
        auto* name = ctl<VbTextBox>(QStringLiteral("TxKyaku"));
        if (intEditMode == 1) {
            name->setEnabled(true);
            VbControl::setFocus(name);
            mShellKt::WaitSeconds(0.01f);
            SetInputMode(0);
            VbControl::setBackColor(no, kGrey);
            no->setEnabled(false);
            VbControl::setBackColor(name, kCyanBgr);
            // 「全て」 pressed: its Click forgets the last pressed mail row as well.
            ctl<QToolButton>(QStringLiteral("ssSelect"), 2)->setChecked(true);
            ssSelect_Click(2, true);
            // a loaded customer's documents and history, as after a load from the list
            ctl<QWidget>(QStringLiteral("pbDocument"))->setEnabled(true);
            ctl<QWidget>(QStringLiteral("pbHtyEdit"))->setEnabled(true);
        } else if (intEditMode == 2) {
            mShellKt::WaitSeconds(0.01f);
            SetInputMode(1);
        }
        ctl<QWidget>(QStringLiteral("txtEmailSrch"))->hide();

        RefreshCustList();
        ConfimTodaySchedul();
        mShellKt::CloseObjects(db, rs);

        const QDate today = Clock::today();
        MakeSchedulDisp(today.toString(QStringLiteral("yyyy")), today.toString(QStringLiteral("MM")));
        setProperty("Tag", QString());

        // The schedule list of the loaded customer: its number as read from the row.
        const QString sch = StoreTables::name(QStringLiteral("スケジュールマスタ"));
        const QString cust = StoreTables::name(QStringLiteral("顧客マスタ"));
        const QString loaded = QString::number(no->text().toLongLong());
        const QString sql = QStringLiteral("SELECT アクションNo,") + sch + QStringLiteral(".メモ,スケジュールNo,氏名,対応日,予定日,指定時間,スケジュール名,") +
                            sch + QStringLiteral(".顧客番号 FROM ") + sch + u',' + cust + QStringLiteral(" WHERE ") + sch +
                            QStringLiteral(".顧客番号=") + loaded + QStringLiteral(" AND ") + sch + QStringLiteral(".顧客番号 = ") +
                            cust + QStringLiteral(".顧客番号 ORDER BY 予定日 DESC, 指定時間 DESC");
        auto* list = ctl<FlexGrid>(QStringLiteral("VsSch2"));
        list->setProperty("Tag", sql);
        mSchedul::FillSchedulGrid(sql, *list, *m_imgList, this, 0);
        ReloadMail();
        // A loaded customer can be mailed (new mode disabled the buttons).
        if (blinkingInput() == nullptr) {
            ctl<QWidget>(QStringLiteral("pbMailSend"))->setEnabled(true);
            ctl<QWidget>(QStringLiteral("pbPhMailSend"))->setEnabled(true);
        }
    } catch (const std::exception& e) {
        mShellKt::CloseObjects(db, rs);
        showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fCustMast.KnoRecSrch")});
    }
    return false;
}

int fCustMast::RefreshCustList() {
    const bool layoutUnchanged = property("Tag").toString().isEmpty();
    const int count = mQuery::RefreshListGrid(CustListQuery, *m_vsCust, *m_dbCust, layoutUnchanged, 1, 0, true, m_vsCust);
    ctl<QLabel>(QStringLiteral("TxSrchCnt"))->setText(QString::number(count) + QStringLiteral("人"));
    return count;
}

void fCustMast::TxKyakuNo_KeyPress(int& keyAscii) {
    auto* box = ctl<VbTextBox>(QStringLiteral("TxKyakuNo"));
    if (keyAscii == 8 || keyAscii == 9 || keyAscii == 13)
        return;
    if (keyAscii >= '0' && keyAscii <= '9' && box->text().size() < 9)
        return;
    keyAscii = 0;
}

void fCustMast::TxKyakuNo_KeyDown(int& keyCode, int& shift) {
    Q_UNUSED(shift);
    if (keyCode != 13)
        return;
    auto* box = ctl<VbTextBox>(QStringLiteral("TxKyakuNo"));
    if (box->text().isEmpty()) {
        MsgBox::show(QStringLiteral("顧客番号を入力してください！！"), MsgBox::vbCritical, QStringLiteral("顧客情報読込み"), this);
        VbControl::setFocus(box);
        return;
    }
    const QString number = box->text();
    mVSFlex::StoreCursorPos(*m_vsCust, CustListPos, QStringLiteral("顧客番号"),
                            isCustomerNumber(number) ? number : QStringLiteral("0"), 1);
    if (!KnoRecSrch(number, QString()))
        mVSFlex::RestoreCursorPos(*m_vsCust, CustListPos, QStringLiteral("顧客番号"), 1);
}

void fCustMast::txtCustCode_KeyDown(int& keyCode, int& shift) {
    Q_UNUSED(shift);
    if (keyCode != 13)
        return;
    auto* box = ctl<VbTextBox>(QStringLiteral("txtCustCode"));
    const bool editSearch = ctl<QToolButton>(QStringLiteral("ssRibon"), 1)->isChecked() &&
                            ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->tag().isEmpty();
    const bool copy = ctl<QToolButton>(QStringLiteral("ssRibon"), 2)->isChecked();
    if (!editSearch && !copy) {
        m_tabOrder.NextSetFocus(box);
        return;
    }
    if (box->text().isEmpty()) {
        MsgBox::show(QStringLiteral("顧客コードを入力してください！！"), MsgBox::vbCritical, QStringLiteral("顧客情報読込み"), this);
        VbControl::setFocus(box);
        return;
    }
    if (!KnoRecSrch(QString(), box->text()))
        mVSFlex::RestoreCursorPos(*m_vsCust, CustListPos, QStringLiteral("顧客番号"), 1);
}
