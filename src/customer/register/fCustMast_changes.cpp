// fCustMast: the check for unsaved input before the shown customer is replaced or the
// window closes (ConfirmDiscardChanges), and the two wish comparisons it uses:
// CompareHopeRecord (a wish against its stored row of 顧客希望管理<n>) and IsHopeEmpty.
//
// The customer fields are compared with the values the controls remember (their Tag)
// or, for a fresh input, with what a cleared input holds; the wishes are read again
// from the database on every call, so a wish saved elsewhere since the load counts as
// a change. The question comes before anything is loaded or written.

#include <QScopeGuard>
#include <QDate>
#include <QRegularExpression>
#include <cmath>

#include "core/config/ConfigSetting.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "customer/register/fCustMast.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cVFCheckGrid.h"
#include "ui/grid/mVSFlex.h"

using VbConvert::Val;

namespace {

// The compared inputs in the order of the comparison (the first difference ends it).
const QStringList kComparedInputs = [] {
    QStringList n = {u"CombMode"_qs};
    for (int i = 0; i < 4; ++i)
        n << QStringLiteral("txtDate(%1)").arg(i);
    n << u"txtCustCode"_qs << u"txtSBukken"_qs << u"TxKyaku"_qs << u"txtFurigana"_qs << u"cmbSeibetu"_qs << u"cmbToshi"_qs
      << u"txtPostCust"_qs << u"txtAddressCust(0)"_qs << u"txtAddressCust(1)"_qs << u"txTel"_qs << u"txFax"_qs;
    for (int i = 0; i < 3; ++i)
        n << QStringLiteral("txtEmail(%1)").arg(i);
    for (int i = 0; i < 3; ++i)
        n << QStringLiteral("chkEmailCheck(%1)").arg(i);
    n << u"TxHandy"_qs;
    for (int i = 0; i < 3; ++i)
        n << QStringLiteral("txtPhEmail(%1)").arg(i);
    for (int i = 0; i < 3; ++i)
        n << QStringLiteral("chkPhEmailCheck(%1)").arg(i);
    n << u"CobKeiyaku"_qs << u"cmbWorks"_qs << u"cmbIndstryTyp"_qs << u"TxOffice"_qs << u"TxOnsPstNm"_qs << u"TxExecutive"_qs
      << u"ChkMrktPrc"_qs << u"cmbRaiten"_qs << u"cmbRiyuu"_qs << u"chkNyuukyo"_qs << u"cmbNyuuY"_qs << u"cmbNyuuM"_qs
      << u"cmbNyuuJun"_qs << u"CobSoki"_qs << u"CobSokibi"_qs << u"cmbJinin"_qs << u"cmbTanto"_qs << u"cmbRank"_qs
      << u"ComFree1"_qs << u"ComFree2"_qs << u"ComFree3"_qs << u"TxMemo"_qs << u"cobBirthY"_qs << u"cobBirthM"_qs
      << u"cobBirthD"_qs << u"txtURL"_qs;
    return n;
}();

// What a freshly cleared input holds for the date and move-in inputs.
QString clearedValue(const QString& name) {
    const QDate today = Clock::today();
    if (name == u"txtDate(0)" || name == u"txtDate(2)")
        return today.toString(QStringLiteral("yy/MM/dd"));
    if (name == u"cmbNyuuY")
        return today.toString(QStringLiteral("yyyy"));
    if (name == u"cmbNyuuM")
        return today.toString(QStringLiteral("MM"));
    if (name == u"cmbNyuuJun")
        return today.day() <= 10 ? QStringLiteral("上旬") : today.day() <= 20 ? QStringLiteral("中旬") : QStringLiteral("下旬");
    return QString();
}

// Whether an input holds another value than its reference: the remembered one (Tag),
// or with freshInput what a cleared input holds.
bool inputDiffers(QWidget* w, bool freshInput) {
    const QString name = w->objectName();
    if (auto* t = qobject_cast<VbTextBox*>(w))
        return t->text() != (freshInput ? clearedValue(name) : t->tag());
    if (auto* a = qobject_cast<VbTextArea*>(w))
        return a->text() != (freshInput ? QString() : a->tag());
    if (auto* k = qobject_cast<VbCheckBox*>(w))
        return k->value() != (freshInput ? 0 : int(Val(k->tag())));
    if (auto* c = qobject_cast<VbComboBox*>(w)) {
        if (name == u"CombMode" || name == u"cmbSeibetu")
            return c->listIndex() != (freshInput ? 0 : int(Val(c->tag())));
        if (freshInput)
            return c->text() != clearedValue(name);
        if (c->isEditable())
            return c->text() != c->tag();
        // A list-style combo remembers its list index; one never given a value
        // holds its first (empty) entry or none.
        if (c->tag().isEmpty())
            return c->listIndex() > 0;
        return c->listIndex() != int(Val(c->tag()));
    }
    return false;
}

// A stored column as its text (Null reads as the empty text).
QString columnText(const ldb::Recordset& row, QStringView column) { return row[column].text(); }
QString trimmedText(const ldb::Recordset& row, QStringView column) {
    QString t = columnText(row, column);
    qsizetype b = 0, e = t.size();
    while (b < e && t[b] == u' ')
        ++b;
    while (e > b && t[e - 1] == u' ')
        --e;
    return t.mid(b, e - b);
}
double columnNumber(const ldb::Recordset& row, QStringView column) { return Val(columnText(row, column)); }

// A bound stored below -1 holds any value; otherwise the numbers must be equal.
bool boundHolds(const ldb::Recordset& row, QStringView column, double property) {
    const double stored = columnNumber(row, column);
    return stored < -1 || stored == property;
}

// The areas compare truncated to two decimals; -1 (not set) and 0 count as equal.
bool areaHolds(const ldb::Recordset& row, QStringView column, double property) {
    if (columnText(row, column).isEmpty())
        return true;
    const double stored = mShellKt::RoundDown(columnNumber(row, column), 2);
    const double shown = mShellKt::RoundDown(property, 2);
    return stored < -1 || stored == shown || (stored == -1 && shown == 0) || (stored == 0 && shown == -1);
}

bool flagHolds(const ldb::Recordset& row, QStringView column, bool property) {
    const QVariant v = row[column].value();
    if (!v.isValid() || v.isNull() || v.toString().isEmpty())
        return true;
    return v.toBool() == property;
}

// A 200-character check code; an empty one is nothing ticked.
QString checkCode(const QString& code) { return code.isEmpty() ? QString(200, u'0') : code; }

} // namespace

bool fCustMast::CompareHopeRecord(const cCustMatch& w, const ldb::Recordset& row) {
    const bool walking = ConfigSetting.WalkMode == 0;
    return trimmedText(row, u"種目コード") == w.strSyumoku && boundHolds(row, u"賃料min", w.dblPay1) &&
           boundHolds(row, u"賃料max", w.dblPay2) && flagHolds(row, u"共益費_管理費込み", w.blnKyoeki) &&
           flagHolds(row, u"駐車場料金込み", w.blnParking) && boundHolds(row, u"坪賃料min", w.dblTuboPay1) &&
           boundHolds(row, u"坪賃料max", w.dblTuboPay2) && boundHolds(row, u"間取min", w.lngMadoriNo1) &&
           boundHolds(row, u"間取max", w.lngMadoriNo2) && areaHolds(row, u"面積min", w.dblMenseki1) &&
           areaHolds(row, u"面積max", w.dblMenseki2) && columnNumber(row, u"沿線番号") == w.lngTrainNo &&
           trimmedText(row, u"沿線") == w.strTrainName && columnNumber(row, u"駅番号min") == w.lngStationNo1 &&
           columnNumber(row, u"駅番号max") == w.lngStationNo2 && columnText(row, u"駅名min") == w.strStationName1 &&
           columnText(row, u"駅名max") == w.strStationName2 &&
           (!walking || trimmedText(row, u"バス") == w.strBusChk) &&
           (!walking || boundHolds(row, u"徒歩max", w.intWalk2)) &&
           (!walking || columnNumber(row, u"距離") == w.Distance) && trimmedText(row, u"タイプ") == w.strType &&
           columnText(row, u"郵便番号") == w.strPost && columnText(row, u"住所") == w.strAddress &&
           columnText(row, u"築年月min") == w.strBuild1 && columnText(row, u"築年月max") == w.strBuild2 &&
           columnNumber(row, u"築年数") == w.lngChikunensu && trimmedText(row, u"区分") == w.strRank &&
           columnNumber(row, u"階数min") == Val(w.strKaisu) && columnText(row, u"小学校区") == w.strSyougaku &&
           columnText(row, u"中学校区") == w.strChuugaku &&
           checkCode(columnText(row, u"特選コード")) == checkCode(w.strTokusenCode) &&
           checkCode(columnText(row, u"特色コード")) == checkCode(w.strTokuCode) &&
           columnNumber(row, u"評価点min") == w.dbEvaluate1 && columnNumber(row, u"評価点max") == w.dbEvaluate2;
}

bool fCustMast::IsHopeEmpty(const cCustMatch& w) {
    const bool walking = ConfigSetting.WalkMode == 0;
    const QString none(200, u'0');
    return w.strSyumoku == u"00" && w.dblPay1 == -1 && w.dblPay2 == -1 && !w.blnKyoeki && !w.blnParking &&
           w.dblTuboPay1 == -1 && w.dblTuboPay2 == -1 && w.lngMadoriNo1 == -1 && w.lngMadoriNo2 == -1 &&
           w.lngHeyasuu1 == -1 && w.lngHeyasuu2 == -1 && w.strMadori1.isEmpty() && w.strMadori2.isEmpty() &&
           w.dblMenseki1 == -1 && w.dblMenseki2 == -1 && w.strMensekiTax.isEmpty() && w.lngTrainNo == -1 &&
           w.strTrainName.isEmpty() && w.lngStationNo1 == -1 && w.lngStationNo2 == -1 && w.strStationName1.isEmpty() &&
           w.strStationName2.isEmpty() && (!walking || w.strBusChk.isEmpty()) && (!walking || w.intWalk2 < 0) &&
           (!walking || w.Distance == -1) && w.strType.isEmpty() && w.strPost.isEmpty() && w.strAddress.isEmpty() &&
           w.strBuild1.isEmpty() && w.strBuild2.isEmpty() && w.lngChikunensu < 0 && w.strRank.isEmpty() &&
           Val(w.strKaisu) <= 0 && w.strSyougaku.isEmpty() && w.strChuugaku.isEmpty() && checkCode(w.strTokuCode) == none &&
           checkCode(w.strTokusenCode) == none && w.dbEvaluate1 == -1 && w.dbEvaluate2 == -1;
}

bool fCustMast::InputChanged(const QString& custNo, bool newInput) {
    for (const QString& name : kComparedInputs)
        if (QWidget* w = ctl<QWidget>(name); w != nullptr && inputDiffers(w, newInput))
            return true;
    if (ofgCustmer != nullptr && ofgCustmer->CheckCode() != (newInput ? QString(200, u'0') : LoadedJokyoCode))
        return true;
    // The shown wish takes the inputs first (tab 11 shows none).
    if (m_shownHopeTab >= 1 && m_shownHopeTab <= 10)
        InputToCustMatch(HopeMatch[std::size_t(m_shownHopeTab - 1)]);
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (newInput || !digits.match(custNo).hasMatch()) {
        for (const cCustMatch& w : HopeMatch)
            if (!IsHopeEmpty(w))
                return true;
        return false;
    }
    ldb::Database db;
    ldb::Recordset rs;
    const auto closer = qScopeGuard([&] { mShellKt::CloseObjects(db, rs); });
    mShellKt::OpenMainDatabase(db);
    const QString sql = QStringLiteral("SELECT * FROM ") + StoreTables::name(QStringLiteral("顧客希望管理")) +
                        QStringLiteral(" WHERE 顧客番号=? AND 希望番号=?");
    for (int i = 1; i <= 10; ++i) {
        rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot, 0, {custNo.toLongLong(), i});
        const cCustMatch& w = HopeMatch[std::size_t(i - 1)];
        if (rs.eof() ? !IsHopeEmpty(w) : !CompareHopeRecord(w, rs))
            return true;
        rs.close();
    }
    return false;
}

bool fCustMast::ConfirmDiscardChanges(const QString& custNo, bool newInput) {
    if (!InputChanged(custNo, newInput))
        return true;
    const int answer = MsgBox::show(QStringLiteral("顧客情報が変更されています。\r\nこのまま操作を続行すると変更した情報は失われます。\r\n\r\n"
                                                   "操作を中止する場合は「いいえ」をクリックしてください。"),
                                    MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                                    QStringLiteral("変更内容未登録"), this);
    if (answer == MsgBox::vbYes)
        return true;
    // The shown customer's row is selected again without scrolling the list.
    const QString shown = ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->text();
    if (!shown.isEmpty()) {
        CustListPos.KeyValue = static_cast<std::int32_t>(Val(shown));
        CustListPos.TopRow = m_vsCust->TopRow();
        CustListPos.LeftCol = m_vsCust->LeftCol();
    }
    mVSFlex::RestoreCursorPos(*m_vsCust, CustListPos, QStringLiteral("顧客番号"), 2);
    return false;
}
