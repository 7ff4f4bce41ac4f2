// Opening a listed property in the property register and bringing its row up to date
// when the register closes (Check_Est_Status): a matched row is refreshed in place, or
// matched again when a field the wishes test changed; a sent row gets its class, date,
// rent-change cells, colour, resend mark and publication icon again.
#include <QLineEdit>
#include <QLabel>
#include <QTextEdit>
#include <cmath>

#include "core/config/ConfigSetting.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "matching/window/fCustMatch.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbConvert.h"
#include "property/register/IEstMast.h"
#include "property/search/cSQLUtilities.h"
#include "ui/grid/FlexGrid.h"

namespace {

// The opener sits in a function-local static, so it is built on first use and shared by every
// fCustMatch window. While it is empty, OpenPropertyFromList falls back to IEstMast::ShowSingle.
fCustMatch::PropertyOpener& propertyOpener() {
    static fCustMatch::PropertyOpener opener;
    return opener;
}

// The fields the wishes test; whole numbers are rounded halves to even.
enum class As { Whole, Number, Text, NumberText };
// This one table drives both the snapshot taken at opening and the comparison made at closing. A
// field added here must also go into the matched SELECT list of OpenPropertyFromList. Otherwise
// its snapshot is read as 0 or empty text, and any other value found later counts as a change.
const struct { const char16_t* name; As as; } kMatchFields[] = {
    {u"徒歩", As::Whole},        {u"沿線表示番号", As::Whole}, {u"駅表示番号", As::Whole}, {u"間取番号", As::Whole},
    {u"共益費_管理費", As::Whole}, {u"距離", As::Whole},       {u"賃料", As::Number},     {u"駐車場料金", As::Number},
    {u"面積㎡", As::Number},     {u"評価点", As::Number},     {u"住所1", As::Text},      {u"種目コード", As::Text},
    {u"区分", As::Text},         {u"バス", As::Text},         {u"西暦築年月", As::Text}, {u"タイプ", As::Text},
    {u"小学校区", As::Text},     {u"中学校区", As::Text},     {u"特色コード", As::Text}, {u"特選コード", As::Text},
    {u"階", As::NumberText},     {u"階迄", As::NumberText},
};

// Both sides of the comparison pass through here, so they get the same type and rounding. A column
// the recordset lacks gives empty text, which becomes 0 for the numeric kinds, and no error is
// raised.
QVariant snapshotValue(const ldb::Recordset& rs, const char16_t* name, As as) {
    const int f = rs.fieldIndex(name);
    const QString text = f >= 0 ? rs.field(f).text() : QString();
    switch (as) {
    // Rounding hides small differences: 5 and 5.4 both become 5 and count as unchanged, while 2.5
    // becomes 2 and 3.5 becomes 4.
    case As::Whole: return std::nearbyint(VbConvert::Val(text));
    case As::Number:
    // Comparing the number and not its spelling keeps "3" and "3.0" from counting as a change.
    case As::NumberText: return VbConvert::Val(text);
    case As::Text: return text;
    }
    return {};
}

} // namespace

// The replacement holds for all windows of this class; passing an empty function brings back the
// default register call.
void fCustMatch::setPropertyOpener(PropertyOpener opener) { propertyOpener() = std::move(opener); }

// Serves both grids. It finds the property, records where it was opened from for Check_Est_Status,
// and hides this window once the register is up.
void fCustMatch::OpenPropertyFromList(FlexGrid* grid) {
    // the cell under the double-click (the grid makes it current after the signal)
    const int row = grid->MouseRow(), col = grid->MouseCol();
    // Row 0 holds the headings and column 0 the row numbers, so neither names a property.
    if (row < 1 || col < 1 || row >= grid->Rows())
        return;
    const QString key = grid->ColKey(col);
    if (key != u"No" && key != u"物件コード")
        return;
    const bool matched = grid == m_vsMatch;
    bool ok = false;
    // If the cell holds no number, ok stays false, the loop below runs no query, and the method
    // ends in the "already deleted" message.
    const qint64 no = cell(grid, row, QStringLiteral("No")).trimmed().toLongLong(&ok);
    ldb::Database db;
    ldb::Recordset rs;
    // A matched row needs every field of kMatchFields for its snapshot; a sent row is never
    // matched again, so 種別 is enough for it.
    const QString columns = matched ? QStringLiteral("物件番号,物件コード,種別,徒歩,タイプ,沿線表示番号,駅表示番号,賃料,間取番号,"
                                                     "面積㎡,区分,バス,西暦築年月,距離,住所1,特色コード,種目コード,"
                                                     "共益費_管理費,駐車場料金,特選コード,小学校区,中学校区,階,階迄,評価点")
                                    : QStringLiteral("物件番号,種別");
    try {
        mShellKt::OpenMainDatabase(db);
        // T_取扱物件 is asked first, and T_不要物件 only when that gives no row; the first table with the
        // property wins.
        for (const char16_t* table : {u"T_取扱物件", u"T_不要物件"}) {
            if (!ok)
                break;
            rs = db.openRecordset(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + QString::fromUtf16(table) +
                                      QStringLiteral(" WHERE 物件番号=?"),
                                  ldb::RecordsetKind::Snapshot, 0, {no});
            if (!rs.eof())
                break;
            mShellKt::closeAndClear(rs);
        }
        // isSet is tested before eof because rs was never opened when the number could not be
        // read.
        if (!rs.isSet() || rs.eof()) {
            const QString shown = matched ? grid->TextMatrix(row, col)
                                          : (ConfigSetting.BCodeMode == 0 ? cell(grid, row, QStringLiteral("No"))
                                                                          : cell(grid, row, QStringLiteral("物件コード")));
            const QString label = ConfigSetting.BCodeMode == 0 ? QStringLiteral("物件番号：") : QStringLiteral("物件コード：");
            // The database is closed before the message, so it is not held open while the box
            // waits for the user.
            mShellKt::CloseObjects(db);
            MsgBox::show(label + shown + QStringLiteral("は既に削除されています！！"), MsgBox::vbCritical,
                         QStringLiteral("物件データチェック"), this);
            return;
        }
        // These two values are what Check_Est_Status has to go by later: "1" means the matched
        // list, "2" the sent list, and Tag holds the row. The row is kept as a position, so the
        // grid's order must not change while the register is open.
        OpenedFromList = matched ? QStringLiteral("1") : QStringLiteral("2");
        grid->setProperty("Tag", QString::number(row));
        const qint64 kind = qint64(VbConvert::Val(rs.field(u"種別").text()));
        // Only 0, 1 and 2 are accepted as 種別; an empty field reads as 0 and passes.
        if (kind < 0 || kind > 2) {
            mShellKt::closeAndClear(rs);
            mShellKt::CloseObjects(db);
            MsgBox::show(QStringLiteral("選択データが不正な為、表示できません。"), MsgBox::vbCritical,
                         QStringLiteral("不正データ検出"), this);
            return;
        }
        if (matched) {
            // Clearing first keeps values of a previously opened property out of the comparison.
            // Sent rows leave the old snapshot alone, since Check_Est_Status compares only matched
            // ones.
            OpenedPropertySnapshot.clear();
            for (const auto& f : kMatchFields)
                OpenedPropertySnapshot.insert(QString::fromUtf16(f.name), snapshotValue(rs, f.name, f.as));
        }
        mShellKt::closeAndClear(rs);
        mShellKt::CloseObjects(db);
    } catch (const AppError& e) {
        showError(e, {.title = QStringLiteral("物件データチェック"), .procedure = QStringLiteral("fCustMatch.OpenPropertyFromList"),
                      .parent = this});
        return;
    }
    // While the window is disabled, a second double-click cannot start another opening. It is
    // enabled again before hiding, so it is usable when shown next.
    setEnabled(false);
    // The register shows the customer's memo beside the property.
    const IEstMast::SourceData memo{QStringLiteral("顧客メモ"),
                                    QStringLiteral("【") + m_txName->text() + QStringLiteral("様】 ") + m_txMemo->toPlainText(),
                                    true};
    // The default lambda captures the memo by value. An opener set through setPropertyOpener
    // receives only the number, the read-only flag and the owner, not the memo.
    const PropertyOpener open =
        propertyOpener() ? propertyOpener() : PropertyOpener([memo](qint32 n, bool readOnly, QWidget* owner) {
            return IEstMast::ShowSingle(n, readOnly, owner, memo);
        });
    QWidget* opened = open(qint32(no), false, this);
    setEnabled(true);
    // A null result means no register window came up, so the list stays on screen.
    if (opened)
        hide();
}

// Stops at the first difference. A field absent from the snapshot gives an invalid QVariant, which
// differs from any read value and so counts as changed.
bool fCustMatch::HasMatchFieldsChanged(const ldb::Recordset& rs) const {
    for (const auto& f : kMatchFields)
        if (snapshotValue(rs, f.name, f.as) != OpenedPropertySnapshot.value(QString::fromUtf16(f.name)))
            return true;
    return false;
}

// Relies on OpenedFromList and Tag as left by OpenPropertyFromList. The mod0 query is asked first
// and mod1 only when it has no row; if neither knows the property, the grid row stays as it was.
void fCustMatch::Check_Est_Status() {
    try {
        const bool matched = OpenedFromList == u"1";
        FlexGrid* grid = matched ? m_vsMatch : m_vsSend;
        const int row = grid->property("Tag").toInt();
        // A grid whose Tag was never set gives 0 here, and a list that has shrunk may no longer
        // have the row; both end without any change.
        if (row < 1 || row >= grid->Rows())
            return;
        // The 希望 cell holds the wish number counted from 1. Empty text gives 0, and such a row is
        // refreshed below but not matched again.
        const int wish = int(VbConvert::Val(cell(grid, row, QStringLiteral("希望"))));
        bool ok = false;
        const qint64 no = cell(grid, row, QStringLiteral("No")).trimmed().toLongLong(&ok);
        if (!ok)
            return;
        const cSQLUtilities sql;
        // The number is joined into the SQL text, but only after toLongLong has turned the cell
        // into an integer.
        const QString where = QStringLiteral(" WHERE 物件番号=") + QString::number(no);
        m_dbEst.setRecordSource(sql.GetQueryCollection(QStringLiteral("mod0")) + where);
        m_dbEst.refresh();
        ldb::Recordset est = m_dbEst.recordset();
        if (!est.eof()) {
            if (!matched) {
                // The class must be compared before RefreshSentRow, which overwrites the 分類 cell;
                // afterwards the two would agree and the reload flag would not be set.
                if (est.field(u"物件分類").text() != cell(grid, row, QStringLiteral("分類")))
                    gblnCustListReload = true;
                RefreshSentRow(est, row);
            } else if (wish != 0 && HasMatchFieldsChanged(est)) {
                gblnCustListReload = true;
                RematchProperty(no);
            } else {
                // Passing the row number makes appendRecords write into the existing row, and the
                // wish number is handed back unchanged.
                QSet<qint64> none;
                appendRecords(est, cell(grid, row, QStringLiteral("希望")), none, row);
            }
            return;
        }
        m_dbNonEst.setRecordSource(sql.GetQueryCollection(QStringLiteral("mod1")) + where);
        m_dbNonEst.refresh();
        ldb::Recordset non = m_dbNonEst.recordset();
        if (non.eof())
            return;
        if (!matched) {
            if (non.field(u"物件分類").text() != cell(grid, row, QStringLiteral("分類")))
                gblnCustListReload = true;
            RefreshSentRow(non, row);
        } else {
            // A matched property found only through mod1 is not tested against the wishes again.
            // Its row is refreshed under the same wish, and the list reload is requested whether
            // or not a field changed.
            gblnCustListReload = true;
            QSet<qint64> none;
            appendRecords(non, cell(grid, row, QStringLiteral("希望")), none, row);
            RenumberSendOrder();
        }
    } catch (const std::exception& e) {
        // The register closes whatever happens here; the row may stay partly refreshed.
        const ErrorInfo info = errorInfo(e);
        // The error goes to the log only, with no message to the user.
        Logger().WarnOut(WindowsUserName() + QStringLiteral(".fCustMatch.Check_Est_Status"), info.number, info.description,
                         QStringLiteral("fCustMatch"));
    }
}

// Tries the ten wishes in order, and the first that matches takes the row, even if it was listed
// under another. A match at i = 2 writes wish "3". The property leaves the list only when at least
// one wish was tested and none matched.
void fCustMatch::RematchProperty(qint64 no) {
    bool tested = false;
    for (int i = 0; i < 10; ++i) {
        if (Matching[std::size_t(i)] == 0)
            continue;
        tested = true;
        if (MatchWish(i, no)) {
            // The row is looked up by its number and not by the grid's Tag; the search starts at
            // row 1 to pass over the headings.
            const int r = m_vsMatch->FindRow(QString::number(no), 1, m_vsMatch->ColIndex(QStringLiteral("No")));
            if (r < 1)
                return;
            QSet<qint64> none;
            // The data comes from m_dbEst, so the caller must have loaded this property there
            // first, as Check_Est_Status does.
            appendRecords(m_dbEst.recordset(), QString::number(i + 1), none, r);
            return;
        }
    }
    // With every Matching entry at 0 nothing was tested, which says nothing about the property, so
    // the row is kept.
    if (!tested)
        return;
    // Row numbers, count and send order are brought up to date after the removal, because each
    // would otherwise still reflect the removed row.
    RemoveMatchedRow(no);
    renumberMatchRows();
    showMatchCount();
    RenumberSendOrder();
}

// removeMatchRows puts the question for each row; removedOne makes the answer false after the
// first hit, so at most one row goes even if the number occurs twice.
void fCustMatch::RemoveMatchedRow(qint64 no) {
    const int nc = m_vsMatch->ColIndex(QStringLiteral("No"));
    bool removedOne = false;
    removeMatchRows([&](int r) {
        if (removedOne || m_vsMatch->TextMatrix(r, nc).trimmed() != QString::number(no))
            return false;
        removedOne = true;
        return true;
    });
}

void fCustMatch::RefreshSentRow(const ldb::Recordset& source, int row) {
    // Columns the grid does not have are skipped silently, and so is column 0.
    const auto put = [&](const char16_t* key, const QString& value) {
        if (const int c = m_vsSend->ColIndex(QString::fromUtf16(key)); c > 0)
            m_vsSend->setTextMatrix(row, c, value);
    };
    const int cls = int(VbConvert::Val(source.field(u"物件分類").text()));
    put(u"分類", source.field(u"物件分類").text());
    put(u"確認日", source.field(u"確認日").text());
    const qint64 no = qint64(VbConvert::Val(source.field(u"物件番号").text()));
    bool okCust = false;
    // An unreadable customer number is replaced by -1 in the query. When no sent record is found,
    // the rent cells keep their contents and the remaining steps still run.
    const qint64 cust = m_txKyakuNo->text().trimmed().toLongLong(&okCust);
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM ") + StoreTables::name(QStringLiteral("送信済みリスト")) +
                                             QStringLiteral(" WHERE 顧客番号=? AND 物件番号=?"),
                                         ldb::RecordsetKind::Snapshot, 0, {okCust ? cust : -1, no});
    if (!rs.eof()) {
        put(u"賃料変更送信回数", rs.field(u"賃料変更送信回数").text() + QStringLiteral("回"));
        // Text and picture are both written in either case, so a mark from an earlier state
        // disappears when the flag is off.
        const bool changed = rs.field(u"賃料変更Flg").toBool();
        put(u"賃料変更フラグ", changed ? QStringLiteral("賃料変更") : QString());
        if (const int c = m_vsSend->ColIndex(QStringLiteral("賃料変更フラグ")); c > 0)
            m_vsSend->setCellPicture(row, c, changed ? IconPicture(QStringLiteral("MONEY")) : QPixmap(), 1);
        put(u"賃料変更回数", QString::number(GetRentChangeCount(db, qint64(VbConvert::Val(cell(m_vsSend, row, QStringLiteral("No")))))) +
                             QStringLiteral("回"));
    }
    mShellKt::closeAndClear(rs);
    // Colouring comes after the cells are written, so it works on the row's new contents.
    ColourSendRows();
    const int kind = MailKind();
    // Mail kind 4 is passed on as class 0, the others unchanged: 4 gives 0, 2 gives 2.
    const int required = kind == 4 ? 0 : kind;
    ClearSendMark(m_vsSend, row, cls, required, QStringLiteral("再送"), NextResendOrder);
    // The icon is set through the same database, so db is closed only after this call.
    SetPublishIcon(db, m_vsSend, row, no);
    mShellKt::CloseObjects(db);
}
