// fEstMastEx: the input check before a save (CheckInputDates): the four date boxes,
// the items the office declared required for the kind (重複処理マスタ モード 3, edited
// in fInfoInputChk through pbRequest while chkRequest is on), and the hand-over and
// building year-month brought into a storable form. In silent mode (the duplicate
// check's work row) nothing is asked except whether a past hand-over date may become
// 即時. Normalising changes stay in the window also when a later step refuses.

#include <QToolButton>

#include "core/log/ErrorInfo.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mShellKt_dates.h"
#include "property/inputchk/fInfoInputChkRequest.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Era.h"
#include "platform/vb/VbFormat.h"
#include "property/register/fEstMastEx.h"
#include "property/register/fEstMastEx_record.h"
#include "core/config/ConfigSetting.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/cGridManager.h"
#include "ui/grid/cVFCheckGrid.h"

using namespace EstRecord;

namespace {

// Decides whether the window's contents may be saved, answering 0 for yes and -1 for no.
// CheckInputDates runs its steps in a fixed order and stops at the first refusal; the required
// items come from CheckRequiredItems, which turns the stored item names into rows of kRequired and
// tests the control each row names. That table is the one link between an item name and the
// window, so a new required item starts there. The small functions at the top define what counts
// as a year, a year-month and a date for these steps.
const QString kTitle = QStringLiteral("物件情報登録");

// Accepts the ASCII digits alone, so full-width digits and signs fail, and an empty text is no
// number.
bool digits(QStringView s) {
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// A year of a year-month: four digits, or with eraCodes an era code (S61, H28, R02)
// read through the era table. 0 when it is none.
int yearOf(const QString& text, bool eraCodes) {
    // The text must already be trimmed. H28 is split into the letter H and the number 28 and gives
    // 2016; R00 is refused because era years start at 1. The year 0000 comes back as 0 and so
    // counts as none.
    if (digits(text) && text.size() == 4)
        return text.toInt();
    if (eraCodes && text.size() >= 2 && text.size() <= 3 && digits(QStringView(text).mid(1))) {
        const Era::Entry* era = Era::fromCodeLetter(text.at(0).toUpper());
        const int n = text.mid(1).toInt();
        if (era != nullptr && n >= 1)
            return Era::westernYear(*era, n);
    }
    return 0;
}

// Year and month joined by "/" as a date (the first of the month).
bool isYearMonth(const QString& year, const QString& month, bool eraCodes) {
    // The month may have one or two digits and must lie in 1 to 12. A month of 00 therefore fails
    // here, and callers that allow it have to test for it themselves.
    if (!digits(month) || month.size() > 2)
        return false;
    const int m = month.toInt();
    return yearOf(year, eraCodes) > 0 && m >= 1 && m <= 12;
}

// A date in the forms the window writes: yy/mm/dd, yyyy/mm/dd (or an era year) and
// year/month.
bool isWindowDate(const QString& text) {
    const QString t = text.trimmed();
    // Full dates are left to ReadDateText. What it refuses can still pass as exactly two parts
    // around one slash: H28/4 is accepted, H28/13 is not.
    if (fEstMastEx::ReadDateText(t))
        return true;
    const QStringList parts = t.split(u'/');
    return parts.size() == 2 && isYearMonth(parts[0], parts[1], true);
}

// What counts as not entered.
enum class Test {
    Empty,       // the trimmed text is empty
    EmptyOrZero, // empty or "0"
    NotDate,     // the trimmed text is no date
    NotPressed,  // the ribbon is up
    NotChecked,  // the check box is not ticked
    Option,      // the publish option is 0
    BuiltEmpty,  // both building combos empty
    HandEmpty,   // all three hand-over combos empty
    Code00,      // the code is "00"
    CodeNoOne,   // the code holds no "1"
    Code200,     // the code is 200 "0"
    FirstEntry,  // no entry or the first entry selected
    NoEntry,     // no entry selected
};

// When an item is checked at all.
enum class When { Always, CodeMode, Walking, Renewal, FixedTerm };

// One item: its stored name, the control that holds it and the rule for testing it. An index of -1
// means a single control, other values pick a member of a control array. The control is null for
// tests that read fixed controls or a method of the window, so such a row must never use a test
// that looks up its widget.
struct Required {
    const char16_t* name;
    const char16_t* control;
    int index;
    Test test = Test::Empty;
    When when = When::Always;
};

using T = Test;
using W = When;

// The names must equal the stored item names exactly, as they are the lookup key. The order of the
// rows has no effect on the order of the questions, which follows the stored list. Rows that use
// the tests Empty, EmptyOrZero or NotDate need a text box, combo or text area as their control;
// the ofg rows are read from the window's check lists instead.
const Required kRequired[] = {
    {u"物件コード", u"txtBukkenCode", -1, T::Empty, W::CodeMode},
    {u"区分", u"cobRank", -1},
    {u"物件担当者", u"cmbTantousha", -1},
    {u"広告可", u"rbnAdPermit", -1, T::NotPressed},
    {u"HP公開", u"rbnHpUp", -1, T::NotPressed},
    {u"公開オプション", nullptr, -1, T::Option},
    {u"ポータル公開", u"rbnPortalUp", -1, T::NotPressed},
    {u"確認日", u"txtKDate", 0},
    {u"確認予定日", u"txtKDate", 1, T::NotDate},
    {u"成約日", u"txtKDate", 2},
    {u"物件名", u"txtBukken", -1},
    {u"物件名フリガナ", u"txtFuri", -1},
    {u"号室", u"txtRoomNo", -1},
    {u"郵便番号", u"txtYubin", -1},
    {u"住所1", u"txtAddress1", -1},
    {u"住所2", u"txtAddress2", -1},
    {u"沿線", u"txtTrain", 0},
    {u"駅名", u"txtStation", 0},
    {u"沿線2", u"txtTrain", 1},
    {u"駅名2", u"txtStation", 1},
    {u"沿線3", u"txtTrain", 2},
    {u"駅名3", u"txtStation", 2},
    {u"バス", u"txtBus", 0, T::Empty, W::Walking},
    {u"徒歩", u"txtWalk", 0, T::Empty, W::Walking},
    {u"距離", u"txtDistance", 0, T::Empty, W::Walking},
    {u"バス2", u"txtBus", 1, T::Empty, W::Walking},
    {u"徒歩2", u"txtWalk", 1, T::Empty, W::Walking},
    {u"距離2", u"txtDistance", 1, T::Empty, W::Walking},
    {u"バス3", u"txtBus", 2, T::Empty, W::Walking},
    {u"徒歩3", u"txtWalk", 2, T::Empty, W::Walking},
    {u"距離3", u"txtDistance", 2, T::Empty, W::Walking},
    {u"バス停種別", u"cobBusStpSyu", -1},
    {u"バス停名", u"cobBusStpNm", -1},
    {u"バス停手段", u"cobBusStp", -1},
    {u"バス停時間", u"cobBusStpTm", -1},
    {u"最寄施設距離", u"txtBusStpDs", -1, T::EmptyOrZero},
    {u"タイプ", u"cobHeyaType", -1},
    {u"建物構造", u"cobKouzou", -1},
    {u"階建", u"cobKaidate", -1},
    {u"階", u"cobKai", -1},
    {u"階迄", u"cobKaimade", -1},
    {u"向き", u"cobMuki", -1},
    {u"面積㎡", u"txtMenSeki", -1},
    {u"和暦築年月", nullptr, -1, T::BuiltEmpty},
    {u"引渡時期", u"cobHikijiki", -1},
    {u"引渡年月", nullptr, -1, T::HandEmpty},
    {u"現況", u"cobGenkyo", -1},
    {u"レインズ番号", u"txtReinsNo", -1},
    {u"部屋数", u"cobHeyasuu", 0},
    {u"間取", u"cobMadori", 0},
    {u"間取予備", u"cmbMadoriYobi", 0},
    {u"間取詳細", u"txtSyousai", -1},
    {u"総戸数", u"txtSokosu", -1},
    {u"賃料", u"txtChinryo", -1},
    {u"共益費_管理費", u"txtKanrihi", -1},
    {u"礼金", u"txtReikin", -1},
    {u"礼金単位", u"cobReikin", -1},
    {u"敷金", u"txtSikikin", -1},
    {u"敷金単位", u"cobSikikin", -1},
    {u"保証金", u"txtHosyou", -1},
    {u"保証金単位", u"cobHosyou", -1},
    {u"敷引_償却", u"txtSikibiki", -1},
    {u"敷引_償却単位", u"cobSikibiki", -1},
    {u"仲介手数料", u"txtChukai", -1},
    {u"仲介手数料単位", u"cobChukai", -1},
    {u"調整費用", u"txtKouzyo", -1},
    {u"調整費用単位", u"cobKouzyo", -1},
    {u"駐車場料金", u"txtChusya", -1},
    {u"駐車場在否", u"cobChusya", -1},
    {u"火災保険", u"cobHoken", -1},
    {u"火災保険料", u"txtHokenryo", -1},
    {u"保険期間", u"cobKikan", -1},
    {u"客付", u"txtKyakutuki", -1},
    {u"客付単位", u"cobKyakutuki", -1},
    {u"広告料", u"txtKoukokuryo", -1},
    {u"広告単位", u"cobKoukokuryo", -1},
    {u"取引態様", u"cobTorihiki", -1},
    {u"契約期間", u"cobKeiyakuKikan", -1},
    {u"更新", u"cobKoushin", -1},
    {u"更新料", u"cmbKoushinryo", -1},
    {u"入居費用", u"txtNyukyohi", -1},
    {u"諸費用名1", u"cobSyohiyou", 0},
    {u"諸費用名2", u"cobSyohiyou", 1},
    {u"諸費用名3", u"cobSyohiyou", 2},
    {u"諸費用名4", u"cobSyohiyou", 3},
    {u"諸費用額1", u"txtSyohiyou", 0},
    {u"諸費用額2", u"txtSyohiyou", 1},
    {u"諸費用額3", u"txtSyohiyou", 2},
    {u"諸費用額4", u"txtSyohiyou", 3},
    {u"特色", u"txtTokusyoku", -1},
    {u"Webコメント", u"txtWebComm", -1},
    {u"携帯Webコメント", u"txtMobComm", -1},
    {u"メモ", u"txtMemo", -1},
    {u"担当者", u"txtTantousya", -1},
    {u"元付業者名", u"txtGyousya", 0},
    {u"元付業者Tel", u"txtGyouTel", 0},
    {u"元付業者Fax", u"txtGyouFax", 0},
    {u"元付業者Email", u"txtGyouEmail", 0},
    {u"元付業者携帯電話", u"txtGyouKeitaiTel", 0},
    {u"客付業者名", u"txtGyousya", 1},
    {u"客付業者Tel", u"txtGyouTel", 1},
    {u"客付業者Fax", u"txtGyouFax", 1},
    {u"客付業者Email", u"txtGyouEmail", 1},
    {u"客付業者携帯電話", u"txtGyouKeitaiTel", 1},
    {u"オーナー名", u"txtGyousya", 2},
    {u"オーナーTel", u"txtGyouTel", 2},
    {u"オーナーFax", u"txtGyouFax", 2},
    {u"オーナーEmail", u"txtGyouEmail", 2},
    {u"オーナー携帯電話", u"txtGyouKeitaiTel", 2},
    {u"種目コード", u"ofgSyumoku", -1, T::Code00},
    {u"種目", u"ofgSyumoku", -1, T::CodeNoOne},
    {u"特選コード", u"ofgTokusen", -1, T::Code200},
    {u"特色コード", u"ofgTokusyoku", -1, T::Code200},
    {u"小学校区", u"cobGakku", 0},
    {u"中学校区", u"cobGakku", 1},
    {u"小学校距離", u"txtGakkuKyori", 0, T::EmptyOrZero},
    {u"中学校距離", u"txtGakkuKyori", 1, T::EmptyOrZero},
    {u"保証会社利用", u"cmbHosho", -1, T::FirstEntry},
    {u"保証会社名", u"cmbHoshoName", -1},
    {u"保証会社利用料", u"txtHoshoCharge", -1},
    {u"めやす表示", u"chkMeyasu", -1, T::NotChecked},
    {u"自社", u"chkAgent", -1, T::NotChecked},
    {u"フリーレント", u"txtMFreeRent", -1},
    {u"フリーレント単位", u"cmbMFreetani", -1},
    {u"めやす賃料", u"txtMchinryo", -1},
    {u"更新料金", u"txtMkosinryo", -1, T::Empty, W::Renewal},
    {u"更新料金単位", u"cmbMtani", -1, T::Empty, W::Renewal},
    {u"更新期間", u"cobMkikan", -1, T::Empty, W::Renewal},
    {u"契約更新期間", u"txtMkikan", -1, T::Empty, W::FixedTerm},
    {u"契約更新期間ヶ月", u"txtMkagetsu", -1, T::Empty, W::FixedTerm},
    {u"車長", u"txtParking", 0},
    {u"車幅", u"txtParking", 1},
    {u"車高", u"txtParking", 2},
    {u"重量", u"txtParking", 3},
    // The tax choice of a parking space: a combo with no entry chosen is not entered.
    {u"消費税", u"cmbZeikin", -1, T::NoEntry},
    {u"フリー1", u"cobFree", 0},
    {u"フリー2", u"cobFree", 1},
    {u"フリー3", u"cobFree", 2},
    {u"フリーテキスト", u"txtFreeText", -1},
    {u"YoutubeID", u"txtYoutubeID", -1},
};

// The comparison is exact and the first match wins. Null means the stored name has no row here.
const Required* requiredOf(const QString& name) {
    for (const Required& r : kRequired)
        if (QStringView(r.name) == name)
            return &r;
    return nullptr;
}

} // namespace

// Returns -1 and replaces the list when something is missing. With 0 the caller's list is left
// untouched. Nothing is shown here; asking the user is up to CheckInputDates.
int fEstMastEx::CheckRequiredItems(QStringList& missing) {
    QString joined;
    {
        ldb::Database db = windowDatabase();
        OpenIfNone own(db);
        QString sql = QStringLiteral("SELECT * FROM 重複処理マスタ WHERE モード=3");
        QVariantList params;
        // For kind -1 the filter is left out. Only the first row found is read in either case.
        if (m_syubetu != -1) {
            sql += QStringLiteral(" AND 種別=?");
            params << m_syubetu;
        }
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot, 0, params);
        // Declared after the recordset, so it is destroyed before it. The block around the query
        // ends the database work before any control is read.
        RecordsetCloser close(rs);
        if (!rs.eof())
            joined = valueText(rs, u"重複項目");
    }
    if (joined.isEmpty())
        return 0;
    // Empty parts are dropped, so doubled or closing bars add no item: 賃料||礼金| gives two names. A
    // single name without a bar is taken whole.
    const QStringList names = joined.contains(u'|') ? joined.split(u'|', Qt::SkipEmptyParts) : QStringList{joined};

    auto widget = [this](const Required& r) -> QWidget* {
        const QString name = QString::fromUtf16(r.control);
        return r.index < 0 ? ctl<QWidget>(name) : ctl<QWidget>(name, r.index);
    };
    // The trimmed text of a row's control, tried as text box, combo and text area in turn. A
    // missing control or one of another class raises error 424, so a wrong table row shows up
    // instead of passing as entered.
    auto text = [&](const Required& r) -> QString {
        QWidget* w = widget(r);
        if (auto* t = qobject_cast<VbTextBox*>(w))
            return trim(t->text());
        if (auto* c = qobject_cast<VbComboBox*>(w))
            return trim(c->text());
        if (auto* a = qobject_cast<VbTextArea*>(w))
            return trim(a->text());
        throw VbError(424, VbError::describe(424), QStringLiteral("fEstMastEx.CheckRequiredItems"));
    };
    auto comboText = [this](const char16_t* name) { return trim(ctl<VbComboBox>(QString::fromUtf16(name))->text()); };
    // The ofg names are mapped to the window's list members here and never looked up as widgets. A
    // list that does not exist gives an empty code, which Code00 and Code200 take as entered and
    // CodeNoOne as not entered.
    auto code = [this](const Required& r) {
        cVFCheckGrid* list = QStringView(r.control) == u"ofgSyumoku" ? ofgSyumoku
                             : QStringView(r.control) == u"ofgTokusen" ? ofgTokusen
                                                                       : ofgTokusyoku;
        return list != nullptr ? trim(list->CheckCode()) : QString();
    };
    // Entry 0 brings in the renewal items and entry 1 the fixed-term items. With any other
    // selection, or none, both groups are skipped.
    const int contract = ctl<VbComboBox>(u"cmbMKeiyaku"_qs)->listIndex();

    QStringList marked;
    for (const QString& name : names) {
        const Required* r = requiredOf(name);
        // A name without a row is passed over, so it cannot block a save.
        if (r == nullptr)
            continue;
        // Inside this switch, continue moves on to the next name of the outer loop: an item whose
        // condition does not hold is not tested at all. Only break leads on to the test below.
        switch (r->when) {
        case W::CodeMode: if (ConfigSetting.BCodeMode != 1) continue; break;
        case W::Walking: if (ConfigSetting.WalkMode != 0) continue; break;
        case W::Renewal: if (contract != 0) continue; break;
        case W::FixedTerm: if (contract != 1) continue; break;
        case W::Always: break;
        }
        bool notEntered = false;
        switch (r->test) {
        case T::Empty: notEntered = text(*r).isEmpty(); break;
        case T::EmptyOrZero: {
            const QString t = text(*r);
            notEntered = t.isEmpty() || t == u"0";
            break;
        }
        // An empty text is no date either, so this test covers the missing entry as well as the
        // wrong one.
        case T::NotDate: notEntered = !isWindowDate(text(*r)); break;
        case T::NotPressed: {
            // A missing control counts as not entered here and in the check box and combo
            // selection tests, unlike text(), which raises an error.
            auto* b = qobject_cast<QToolButton*>(widget(*r));
            notEntered = b == nullptr || !b->isChecked();
            break;
        }
        case T::NotChecked: {
            auto* k = qobject_cast<VbCheckBox*>(widget(*r));
            notEntered = k == nullptr || k->value() == 0;
            break;
        }
        case T::Option: notEntered = GetKoukaiOption() == 0; break;
        case T::BuiltEmpty: notEntered = comboText(u"cobTikuY").isEmpty() && comboText(u"cobTikuM").isEmpty(); break;
        case T::HandEmpty:
            // One filled combo is enough to count as entered. An incomplete hand-over date is
            // dealt with later, in the third step of CheckInputDates.
            notEntered = comboText(u"cobHikiY").isEmpty() && comboText(u"cobHikiM").isEmpty()
                         && comboText(u"cobHiki").isEmpty();
            break;
        case T::Code00: notEntered = code(*r) == u"00"; break;
        case T::CodeNoOne: notEntered = !code(*r).contains(u'1'); break;
        // The code must be exactly 200 zeros to count as not entered; a single 1, or another
        // length, counts as entered.
        case T::Code200: notEntered = code(*r) == QString(200, u'0'); break;
        case T::FirstEntry: {
            auto* c = qobject_cast<VbComboBox*>(widget(*r));
            // Entry 0 is treated like no selection here, while NoEntry below accepts entry 0 as a
            // choice.
            notEntered = c == nullptr || c->listIndex() <= 0;
            break;
        }
        case T::NoEntry: {
            auto* c = qobject_cast<VbComboBox*>(widget(*r));
            notEntered = c == nullptr || c->listIndex() < 0;
            break;
        }
        }
        if (notEntered)
            // the kind's caption as the office left it: an emptied word (a free field,
            // 沿線, 駅名) is reported with an empty caption, which the question skips
            marked << (m_gridManager ? m_gridManager->GridRenameCol(name, m_syubetu) : name);
    }
    if (marked.isEmpty())
        return 0;
    missing = marked;
    return -1;
}

// Mode -1 asks the user, any other value is silent. Silent runs skip the first two steps, but
// still refuse a bad year-month and still empty or complete the incomplete ones, without telling.
int fEstMastEx::CheckInputDates(int mode) {
    const bool ask = mode == -1;
    // Always answers -1, so a caller can return its result directly. The message appears only when
    // asking is allowed.
    auto refuse = [&](const QString& text) {
        if (ask)
            MsgBox::show(text, MsgBox::vbOKOnly | MsgBox::vbCritical, kTitle, this);
        return -1;
    };
    // Does not look at the mode itself, so callers that must stay quiet in silent mode test ask
    // first. With noByDefault the Enter key answers No, which keeps the save from going on by
    // accident.
    auto question = [&](const QString& text, int icon, bool noByDefault) {
        return MsgBox::show(text, MsgBox::vbYesNo | icon | (noByDefault ? MsgBox::vbDefaultButton2 : 0), kTitle, this);
    };
    try {
        // 1. the date boxes
        if (ask) {
            struct DateBox {
                int index;
                const char16_t* name;
                bool required;
            };
            // The registration date must be there, so even an empty one goes to the date test. The
            // other three may stay blank and are tested only when something is typed. The first
            // wrong box ends the check, and the user sees one message at a time.
            for (const DateBox& d : {DateBox{3, u"登録日", true}, DateBox{0, u"確認日", false},
                                     DateBox{2, u"成約日", false}, DateBox{1, u"確認予定日", false}}) {
                const QString t = ctl<VbTextBox>(u"txtKDate"_qs, d.index)->text();
                if ((d.required || !t.trimmed().isEmpty()) && !isWindowDate(t))
                    return refuse(QString::fromUtf16(d.name) + u"が正しくありません。"_qs);
            }
        }

        // 2. the required items
        if (ask && ctl<VbCheckBox>(u"chkRequest"_qs)->value() == 1) {
            QStringList missing;
            // There is one question for each missing item, in the order of the stored list. Yes
            // moves on to the next item, and any other answer stops the save at once.
            if (CheckRequiredItems(missing) == -1)
                for (const QString& caption : missing) {
                    if (caption.isEmpty())
                        continue;
                    if (question(caption + u"が未入力です。\r\nこのまま登録してもよろしいですか？"_qs, MsgBox::vbQuestion, true)
                        != MsgBox::vbYes)
                        return -1;
                }
        }

        // 3. the hand-over year, month and part of month
        auto* year = ctl<VbComboBox>(u"cobHikiY"_qs);
        auto* month = ctl<VbComboBox>(u"cobHikiM"_qs);
        auto* third = ctl<VbComboBox>(u"cobHiki"_qs);
        const QString y = trim(year->text()), m = trim(month->text()), p = trim(third->text());
        // Three cases: all three combos empty needs no work, all three filled is checked as a
        // date, and anything between is emptied as a whole.
        if (!y.isEmpty() || !m.isEmpty() || !p.isEmpty()) {
            if (!y.isEmpty() && !m.isEmpty() && !p.isEmpty()) {
                // Era codes are not allowed for the hand-over year: 2016 with month 4 passes, H28
                // is refused. The building year further down does allow them.
                if (!isYearMonth(y, m, false))
                    return refuse(u"引渡年月が日付として認められません\r\n正しい引渡年月を指定してください"_qs);
                const QString date = mShellKt::GetJunEndDate(y, m, p);
                auto* timing = ctl<VbComboBox>(u"cobHikijiki"_qs);
                const QString when = trim(timing->text());
                // Both sides are compared as texts, which is right only while both have the form
                // yyyy/mm/dd. Today itself is not yet past. An empty date skips the question, and
                // so does a timing other than 期日指定 or blank, because it does not depend on the
                // date.
                if (!date.isEmpty() && VbFormat::Format(Clock::today(), u"yyyy/mm/dd") > date
                    && (when == u"期日指定" || when.isEmpty())) {
                    // This question has Yes as its default, unlike the others. Refusing the change
                    // refuses the save.
                    if (question(u"引渡年月日が現在の日付より古い日付で入力されています。\r\n"
                                 u"引渡時期を【即時】に変更しますがよろしいですか？"_qs,
                                 MsgBox::vbExclamation, false)
                        != MsgBox::vbYes)
                        return -1;
                    timing->setText(QStringLiteral("即時"));
                }
            } else {
                if (ask
                    && question(u"引渡年月日が全て入力されていません。\r\n引渡年月日を登録できませんがよろしいですか？"_qs,
                                MsgBox::vbExclamation, true)
                           != MsgBox::vbYes)
                    return -1;
                // An incomplete date is not stored in part: a year and month without the third
                // combo empty all three. The question above is the only warning, so a silent run
                // empties them straight away.
                year->setText(QString());
                month->setText(QString());
                third->setText(QString());
            }
        }

        // 4. the building year and month
        auto* builtYear = ctl<VbComboBox>(u"cobTikuY"_qs);
        auto* builtMonth = ctl<VbComboBox>(u"cobTikuM"_qs);
        const QString by = trim(builtYear->text()), bm = trim(builtMonth->text());
        if (by.isEmpty() && bm.isEmpty())
            return 0;
        // A year alone can be stored, with 00 standing for the month that was not entered. This
        // has to come before the test for a missing year, which would empty both combos.
        if (bm.isEmpty()) {
            builtMonth->setText(QStringLiteral("00"));
            return 0;
        }
        // A month without a year has no use, so both combos are emptied after the question. A
        // month of 00 left without its year ends up here too.
        if (by.isEmpty()) {
            if (ask
                && question(u"築年月が全て入力されていません。\r\n築年月を登録できませんがよろしいですか？"_qs,
                            MsgBox::vbExclamation, true)
                       != MsgBox::vbYes)
                return -1;
            builtYear->setText(QString());
            builtMonth->setText(QString());
            return 0;
        }
        // The 00 written above for a missing month comes back at the next check. isYearMonth
        // refuses it because months start at 1, so it is accepted separately here.
        if (isYearMonth(by, bm, true) || bm == u"00")
            return 0;
        return refuse(u"築年月が日付として認められません\r\n正しい築年月を指定してください"_qs);
    } catch (const AppError& e) {
        // An error during any step counts as a refusal, so nothing is saved on the strength of a
        // check that did not finish.
        showError(e, errorReportBox(QStringLiteral("fEstMastEx.CheckInputDates")));
        return -1;
    }
}

void fEstMastEx::chkRequest_Click() {
    // The list of required items can be opened for editing only while the check itself is switched
    // on.
    ctl<QWidget>(u"pbRequest"_qs)->setEnabled(ctl<VbCheckBox>(u"chkRequest"_qs)->value() == 1);
}

void fEstMastEx::pbRequest_Click() {
    QWidget* window = nullptr;
    // The request carries the kind, so the dialog edits the list for the kind shown here. The grid
    // manager is passed as a plain pointer and stays owned by this window.
    WindowRegistry::open(FeatureRequest{.menu = this, .syubetu = m_syubetu},
                         fInfoInputChkRequest{.Syubetu = m_syubetu, .GridManager = m_gridManager.get()}, window);
}
