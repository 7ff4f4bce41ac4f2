// fCustList: opening a listed customer in the matching window or the customer register,
// and loading one customer's wishes.

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRadioButton>
#include <cmath>
#include <optional>
#include <span>
#include <QMultiHash>

#include "core/shellkt/mShellKt_forms.h"
#include "core/config/CurrentRecipient.h"
#include "core/shellkt/CurrentCustomer.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_text.h"
#include "core/syslib/SysLib_customers.h"
#include "core/syslib/SysLib_windows.h"
#include "matching/list/ICustListLinks.h"
#include "matching/list/fCustList.h"
#include "matching/window/fCustMatchRequest.h"
#include "matching/wish/mMatchingHelper.h"
#include "platform/db/Recordset.h"
#include "platform/vb/VbConvert.h"
#include "ui/grid/FlexGrid.h"
#include "ui/WindowRegistry.h"

namespace {

// The count columns: a sort by one of them does not become the shared sort.
bool isCountKey(const QString& item) {
    static const QStringList keys{QStringLiteral("第1希望"), QStringLiteral("第2希望"), QStringLiteral("第3希望"),
                                  QStringLiteral("第4希望"), QStringLiteral("第5希望"), QStringLiteral("第6希望"),
                                  QStringLiteral("第7希望"), QStringLiteral("第8希望"), QStringLiteral("第9希望"),
                                  QStringLiteral("第10希望"), QStringLiteral("成約済未送信"), QStringLiteral("部屋止未送信"),
                                  QStringLiteral("商談中未送信"), QStringLiteral("賃料変更未送信")};
    return keys.contains(item);
}

// The number a field's text reads as (0 when none). A whole number the store holds is
// taken as it is, without its text: the text of one is its digits, which read back
// as the same number.
std::optional<double> readNumber(const ldb::Field& f) {
    const QVariant v = f.value();
    // Only a 64-bit integer takes this short way; any other type, such as a floating point value
    // or text, goes through parseNumber.
    if (v.typeId() == QMetaType::LongLong)
        return double(v.toLongLong());
    return VbConvert::parseNumber(f.text());
}
std::int32_t whole(const ldb::Field& f) {
    const std::optional<double> n = readNumber(f);
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    return n ? std::int32_t(std::llround(*n)) : 0;
}
double number(const ldb::Field& f) {
    return readNumber(f).value_or(0.0);
}

// The wish row at rs into its slot of hopes; a row whose 希望番号 is not 1 to 10 is
// passed over.
void readWishRow(const ldb::Recordset& rs, WishArray& hopes) {
    // 希望番号 1 goes to slot 0 and 10 to slot 9. A value that is no number reads as 0, becomes slot
    // -1 and is passed over like any other outside the range.
    const int slot = whole(rs[u"希望番号"]) - 1;
    if (slot < 0 || slot > 9)
        return;
    // The slot is written in place and not reset here, so callers reset the array first. If a
    // customer has two rows with the same number, the later one overwrites only the columns it has
    // a value for.
    cCustMatch& w = hopes[std::size_t(slot)];
    // A Null column is no condition the customer chose (an old or imported row): it leaves
    // the member as the reset left it, not set, as the register reads it.
    const auto put = [&rs](auto& member, const char16_t* name, auto read) {
        const ldb::Field f = rs[name];
        if (!f.isNull())
            member = read(f);
    };
    const auto text = [](const ldb::Field& f) { return f.text(); };
    const auto trimmed = [](const ldb::Field& f) { return f.text().trimmed(); };
    const auto flag = [](const ldb::Field& f) {
        const QVariant v = f.value();
        // Any nonzero number counts as true, so flags stored as 1 and as -1 read alike.
        return v.isValid() && v.toLongLong() != 0;
    };
    const auto whole16 = [](const ldb::Field& f) { return std::int16_t(whole(f)); };
    put(w.lngSyubetu, u"物件種別", whole);
    put(w.strSyumoku, u"種目コード", text);
    put(w.dblPay1, u"賃料min", number);
    put(w.dblPay2, u"賃料max", number);
    put(w.dblTuboPay1, u"坪賃料min", number);
    put(w.dblTuboPay2, u"坪賃料max", number);
    put(w.blnKyoeki, u"共益費_管理費込み", flag);
    put(w.blnParking, u"駐車場料金込み", flag);
    put(w.lngMadoriNo1, u"間取min", whole);
    put(w.lngMadoriNo2, u"間取max", whole);
    put(w.strRank, u"区分", text);
    put(w.dblMenseki1, u"面積min", number);
    put(w.dblMenseki2, u"面積max", number);
    put(w.strMensekiTax, u"面積単位", trimmed);
    put(w.strBuild1, u"築年月min", text);
    put(w.strBuild2, u"築年月max", text);
    put(w.lngChikunensu, u"築年数", whole);
    put(w.strType, u"タイプ", trimmed);
    put(w.strKaisu, u"階数min", trimmed);
    put(w.lngTrainNo, u"沿線番号", whole);
    put(w.strTrainName, u"沿線", text);
    put(w.lngStationNo1, u"駅番号min", whole);
    put(w.lngStationNo2, u"駅番号max", whole);
    put(w.strStationName1, u"駅名min", text);
    put(w.strStationName2, u"駅名max", text);
    put(w.strBusChk, u"バス", text);
    put(w.intWalk2, u"徒歩max", whole16);
    put(w.Distance, u"距離", whole);
    put(w.strPost, u"郵便番号", text);
    put(w.strAddress, u"住所", text);
    put(w.strTokusenCode, u"特選コード", text);
    put(w.strSyougaku, u"小学校区", text);
    put(w.strChuugaku, u"中学校区", text);
    put(w.dbEvaluate1, u"評価点min", number);
    put(w.dbEvaluate2, u"評価点max", number);
    put(w.strTokuCode, u"特色コード", text);
}

// Builds one placeholder per customer: 1 gives "=?", 3 gives " IN (?,?,?)". The count must be at
// least 1, which ReadWishes ensures by returning early for an empty list.
QString wishQuery(const QString& table, int customers) {
    QString in;
    for (int i = 0; i < customers; ++i)
        in += i ? QStringLiteral(",?") : QStringLiteral("?");
    return QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 顧客番号")
           + (customers == 1 ? QStringLiteral("=?") : QStringLiteral(" IN (") + in + u')') + QStringLiteral(" ORDER BY 顧客番号, 希望番号");
}

} // namespace

// Opens the customer of a clicked number cell, in the matching window or the register depending on
// the check box, and hides the list. The checks up to IsCustomerMissing come before any shared
// value is written, so a click that leads nowhere changes nothing.
void fCustList::OpenAt(int row, int column) {
    FlexGrid& g = *m_vsList;
    if (row < 2 || column < 1 || g.Rows() < 3 || row >= g.Rows())
        return;
    const QString key = g.ColKey(column);
    if (key != u"顧客番号" && key != u"顧客コード")
        return;
    // The number is read from the 顧客番号 column even when the 顧客コード cell was clicked, since the code
    // is not what the customer is looked up by.
    const std::optional<double> parsed = VbConvert::parseNumber(g.TextMatrix(row, col(QStringLiteral("顧客番号"))));
    // Only a whole number from 0 to the 32-bit maximum goes on: 12.5 and 2147483648 are both
    // turned down. The range is tested before the conversion to qint64, which needs a value that
    // fits.
    if (!parsed || *parsed < 0 || *parsed > 2147483647.0 || *parsed != double(qint64(*parsed)))
        return;
    const auto custNo = std::int32_t(*parsed);
    if (SysLib::IsCustomerMissing(custNo))
        return;
    SysLib::SaveWindowPos(this, kWindowEntry);
    if (!isCountKey(m_sortItem)) {
        // The shared sort ends with kana and customer number, which gives customers with equal
        // values a fixed order: ランク becomes ランク,氏名フリガナ,顧客番号. An item that already contains the
        // pair is taken as it is, and an empty one becomes the pair alone.
        const QString base = QStringLiteral("氏名フリガナ,顧客番号");
        CustListQuery.SortItem = m_sortItem.contains(base) ? m_sortItem
                                                           : (m_sortItem.isEmpty() ? QString() : m_sortItem + u',') + base;
    }
    CustListQuery.SortMode = m_sortMode;
    CustListQuery.Sql = m_usingSql;
    m_tagCustNo = QString::number(custNo);
    setCursor(Qt::WaitCursor);
    if (m_chkLinkCustMatch->isChecked()) {
        OpenCustMatch(custNo);
    } else if (ICustListLinks* links = ICustListLinks::installed()) {
        links->OpenCustomerRegister(this, m_tagCustNo);
    }
    unsetCursor();
    hide();
    m_emailFilter = m_opEmail[0]->isChecked() ? 0 : 1;
}

// Fills the shared customer and recipient records, loads the wishes and hands everything to the
// matching window in one request. The window is opened last, so the shared records are complete by
// then.
void fCustList::OpenCustMatch(std::int32_t custNo) {
    if (!m_mainDb.isOpen())
        openDatabases();
    ldb::Recordset rs = m_mainDb.openRecordset(
        QStringLiteral("select 氏名,Email,Email2,Email3,Email送信,Email送信2,Email送信3,"
                       "携帯送信,携帯Email,携帯送信2,携帯Email2,携帯送信3,携帯Email3,"
                       "メモ,担当者,TEL,FAX,顧客コード,会社_学校名,部署名,役職 from ")
            + StoreTables::name(QStringLiteral("顧客マスタ")) + QStringLiteral(" where 顧客番号=") + QString::number(custNo),
        ldb::RecordsetKind::Snapshot, ldb::ReadOnly);
    // Without a customer row the method ends here, before the shared records are touched, and no
    // window opens.
    if (rs.eof())
        return;
    const auto flag = [&](const char16_t* name) {
        const QVariant v = rs[name].value();
        return std::int16_t(v.isValid() && v.toLongLong() != 0 ? 1 : 0);
    };
    CurrentCustomerRecord& c = CurrentCustomer;
    c.CustNo = custNo;
    c.CustName = rs[u"氏名"].text();
    // Each address is paired with the column that allows sending to it; both go to the same index,
    // so Email[i] and EmailCheck[i] belong together.
    static const char16_t* const mails[3][2] = {{u"Email", u"Email送信"}, {u"Email2", u"Email送信2"}, {u"Email3", u"Email送信3"}};
    static const char16_t* const mobiles[3][2] = {
        {u"携帯Email", u"携帯送信"}, {u"携帯Email2", u"携帯送信2"}, {u"携帯Email3", u"携帯送信3"}};
    for (std::size_t i = 0; i < 3; ++i) {
        c.Email[i] = mShellKt::RemoveNewLines(rs[mails[i][0]].text(), true);
        c.EmailCheck[i] = flag(mails[i][1]);
        c.PhEmail[i] = mShellKt::RemoveNewLines(rs[mobiles[i][0]].text(), true);
        c.PhEmailCheck[i] = flag(mobiles[i][1]);
    }
    c.Memo = rs[u"メモ"].text();
    c.Tanto = rs[u"担当者"].text();
    c.CustOffice = rs[u"会社_学校名"].text();
    c.CustSection = rs[u"部署名"].text();
    c.CustPost = rs[u"役職"].text();
    // The customer keys of the templates the matching window's mails are composed from.
    CurrentRecipient.CustName = c.CustName;
    // Copied from the customer record just filled, so these lines must stay below the ones that
    // set it.
    CurrentRecipient.Tanto = c.Tanto;
    CurrentRecipient.CustOffice = c.CustOffice;
    CurrentRecipient.CustSection = c.CustSection;
    CurrentRecipient.CustPost = c.CustPost;

    // The array is shared with the request, so it outlives this method for as long as the request
    // or a copy of it holds on to it.
    auto hopes = std::make_shared<WishArray>();
    // The reset has to precede the load: the reader leaves a member alone when its column is Null
    // and skips slots without a row, so those keep the values set here.
    for (cCustMatch& w : *hopes)
        mMatchingHelper::ResetMatchingCondition(w);
    LoadCustWishes(custNo, *hopes);
    mShellKt::WaitSeconds(0.1f);

    fCustMatchRequest request;
    // These three still read from the open customer row, so the recordset is closed only after
    // them.
    request.CustTel = rs[u"TEL"].text();
    request.CustFax = rs[u"FAX"].text();
    request.CustCode = rs[u"顧客コード"].text();
    request.CustListLoad = -1;
    request.Matching.fill(1);
    request.Wishes = hopes;
    request.Customer = MatchingCustomer{c.CustNo, c.CustName, c.Memo, c.Tanto, QString()};
    rs.close();
    QWidget* window = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = this}, request, window);
}

// The customer number is bound: one prepared statement serves a whole list run.
void fCustList::LoadCustWishes(std::int32_t custNo, WishArray& hopes) {
    WishArray* one[] = {&hopes};
    // The test asks whether a wish row was found at all, not for the index, which is 0 for a
    // single customer. A customer without wish rows leaves CurrentCustomer.CustNo as it was.
    if (ReadWishes(m_mainDb, StoreTables::name(QStringLiteral("顧客希望管理")), {custNo}, one))
        CurrentCustomer.CustNo = custNo;
}

// Reads the wishes of several customers with one query; hopes[i] receives those of custNos[i], so
// it needs at least as many entries. The list run calls this on a worker thread, which is why it
// writes only to the given arrays and returns an index: the caller sets CurrentCustomer on its own
// thread.
std::optional<std::size_t> fCustList::ReadWishes(ldb::Database db, const QString& table, const std::vector<std::int32_t>& custNos,
                                                 std::span<WishArray* const> hopes) {
    if (custNos.empty())
        return std::nullopt;
    // Maps a customer number back to its places in the request. A number given twice keeps both
    // places, and each gets the wishes.
    QMultiHash<std::int32_t, std::size_t> at;
    QVariantList params;
    for (std::size_t i = 0; i < custNos.size(); ++i) {
        at.insert(custNos[i], i);
        params << custNos[i];
    }
    ldb::Recordset rs = db.openRecordset(wishQuery(table, int(custNos.size())), ldb::RecordsetKind::ForwardOnly, ldb::ReadOnly, params);
    // The highest place in the request that had a row, not the last row read, because rows arrive
    // ordered by customer number. For customers 50, 20, 30 with rows for 50 and 20, row 20 gives
    // place 1, row 50 gives place 0, and the result stays 1.
    std::optional<std::size_t> last;
    for (; !rs.eof(); rs.moveNext()) {
        const std::int32_t no = std::int32_t(rs[u"顧客番号"].toLong());
        // Entries with equal keys follow one another in the hash, so the walk ends at the first
        // different key.
        for (auto it = at.constFind(no); it != at.constEnd() && it.key() == no; ++it) {
            if (!last || *it > *last)
                last = *it;
            readWishRow(rs, *hopes[*it]);
        }
    }
    return last;
}
