// fEstMastEx: the change detection of the register (CheckModified, ReadStoredValues).
//
// The detail controls are compared with the stored property column by column, in the
// order of the grid manager's master columns, each side normalised the way the record
// load shows and the save stores the column; the walk stops at the first difference.
// One table below names every compared column with its control and value kind; each
// kind reads the control, the column and a new property's value in one place.
// Mode 1 compares with a new property; the other modes read the stored row of the
// number in txtBukkenNo (six keyed reads, closed before anything is compared). With no
// column changed and images stored, the publish flags decide (_changes_flags.cpp).
// Nothing here writes.

#include <QHash>
#include <QToolButton>
#include <optional>

#include "core/log/ErrorInfo.h"
#include "core/data/cRoomConverter.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mShellKt_dates.h"
#include "core/shellkt/mShellKt_display.h"
#include "core/syslib/SysLib_input.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbFormat.h"
#include "property/register/fEstMastEx.h"
#include "property/register/fEstMastEx_record.h"
#include "property/search/cSQLEstBuilder.h"
#include "property/search/cSQLUtilities.h"
#include "ui/grid/cGridManager.h"
#include "ui/grid/cGroupItems.h"
#include "ui/grid/cVFCheckGrid.h"

using namespace EstRecord;

namespace {

// How a column's value is read and compared.
enum class Kind {
    Text,           // trimmed text
    Number,         // leading number of the text
    Amount,         // money: digit grouping and yen sign count
    AmountOrNone,   // money, -1 for an empty box
    OptionalNumber, // Null for an empty box; Null differs from any number
    Distance,       // leading number, -1 for an empty box
    Positive,       // the number when above 0, else 0
    Measure,        // 0 for an empty box, else the number
    Date,           // "yy/mm/dd" when the text is a date
    ListPosition,   // a line or station display number kept in the box's Tag (+1)
    Flag,           // a ribbon against a Yes/No column
    Check,          // a check box (0/1) against a Yes/No column
    Code,           // a check list's code string
    Floor,          // "B2" is -2
    CostName,       // a misc-cost row's 諸費用名
    CostAmount,     // a misc-cost row's 諸費用額, -1 when none
    Tax,            // 消費税: the combo's position against the Yes/No column
};

// Where the current value comes from.
enum class Source { None, Text, ListIndex, Tag, Ribbon, CheckBox, CheckList, PublishOption };

// Column rules beside the kind.
enum class Rule {
    None,
    Never,        // never compared
    NotParking,   // not compared for kind 2 (駐車場)
    Timing,       // 引渡時期: a stored date already past reads as 即時
    Handover,     // 引渡年月: compared only while its combos are partly filled
    Built,        // 和暦築年月: year and month joined
    Layout,       // 間取番号: the layout code of rooms and layout name
    LayoutShown,  // 部屋数, 間取: shown by the load only while 間取番号 is 0 or more
    Portal,       // ポータル公開: stored as a number text
    Planned,      // 確認予定日: stored as a date value
    ListOrZero,   // 保証会社利用: no entry counts as 0
};

// A new property's value where it is not the kind's.
enum class Fresh { ByKind, Today, Unit, MinusOne, Commission, Code2, Code200, Handover };

struct Field {
    const char16_t* column;
    Kind kind;
    Source source;
    const char16_t* control; // base name of the control
    int index;               // control array index, -1 for none
    Rule rule = Rule::None;
    Fresh fresh = Fresh::ByKind;
    QString fEstMastEx::*unit = nullptr; // the [Unit] default of Fresh::Unit
};

using K = Kind;
using S = Source;
using R = Rule;
using N = Fresh;

#define NEVER(c) {u##c, K::Text, S::None, nullptr, -1, R::Never}

// Every column of the property grid's inner list that is compared, or never compared.
const Field kFields[] = {
    {u"物件分類", K::Number, S::ListIndex, u"cobClass", -1},
    NEVER("物件番号"),
    {u"物件コード", K::Text, S::Text, u"txtBukkenCode", -1},
    NEVER("種別"),
    NEVER("沿線番号"),
    {u"沿線", K::Text, S::Text, u"txtTrain", 0},
    NEVER("駅番号"),
    {u"駅名", K::Text, S::Text, u"txtStation", 0},
    {u"バス", K::OptionalNumber, S::Text, u"txtBus", 0},
    {u"徒歩", K::OptionalNumber, S::Text, u"txtWalk", 0},
    {u"タイプ", K::Text, S::Text, u"cobHeyaType", -1},
    {u"賃料", K::Amount, S::Text, u"txtChinryo", -1},
    {u"坪賃料", K::Amount, S::Text, u"txtTuboChinryo", -1},
    {u"共益費_管理費", K::AmountOrNone, S::Text, u"txtKanrihi", -1},
    {u"坪管理費", K::AmountOrNone, S::Text, u"txtTuboKanrihi", -1},
    {u"向き", K::Text, S::Text, u"cobMuki", -1},
    {u"面積㎡", K::Number, S::Text, u"txtMenSeki", -1},
    {u"間取番号", K::Number, S::None, nullptr, -1, R::Layout, N::MinusOne},
    {u"部屋数", K::Number, S::Text, u"cobHeyasuu", 0, R::LayoutShown},
    {u"間取", K::Text, S::Text, u"cobMadori", 0, R::LayoutShown},
    {u"間取詳細", K::Text, S::Text, u"txtSyousai", -1},
    {u"物件名", K::Text, S::Text, u"txtBukken", -1},
    {u"物件名フリガナ", K::Text, S::Text, u"txtFuri", -1},
    {u"号室", K::Text, S::Text, u"txtRoomNo", -1},
    {u"郵便番号", K::Text, S::Text, u"txtYubin", -1},
    {u"住所1", K::Text, S::Text, u"txtAddress1", -1},
    {u"住所2", K::Text, S::Text, u"txtAddress2", -1},
    {u"現況", K::Text, S::Text, u"cobGenkyo", -1},
    {u"引渡時期", K::Text, S::Text, u"cobHikijiki", -1, R::Timing, N::Unit, &fEstMastEx::UnitHikiJ},
    {u"引渡年月", K::Text, S::None, nullptr, -1, R::Handover, N::Handover},
    {u"礼金", K::Number, S::Text, u"txtReikin", -1},
    {u"礼金単位", K::Text, S::Text, u"cobReikin", -1, R::None, N::Unit, &fEstMastEx::UnitReikin},
    {u"敷金", K::Number, S::Text, u"txtSikikin", -1},
    {u"敷金単位", K::Text, S::Text, u"cobSikikin", -1, R::None, N::Unit, &fEstMastEx::UnitSikikin},
    {u"保証金", K::Number, S::Text, u"txtHosyou", -1},
    {u"保証金単位", K::Text, S::Text, u"cobHosyou", -1, R::None, N::Unit, &fEstMastEx::UnitHosyou},
    {u"敷引_償却", K::Number, S::Text, u"txtSikibiki", -1},
    {u"敷引_償却単位", K::Text, S::Text, u"cobSikibiki", -1, R::None, N::Unit, &fEstMastEx::UnitSikibiki},
    {u"入居費用", K::Amount, S::Text, u"txtNyukyohi", -1},
    {u"建物構造", K::Text, S::Text, u"cobKouzou", -1},
    {u"和暦築年月", K::Text, S::None, nullptr, -1, R::Built},
    {u"階建", K::Floor, S::Text, u"cobKaidate", -1},
    {u"階", K::Floor, S::Text, u"cobKai", -1},
    {u"階迄", K::Floor, S::Text, u"cobKaimade", -1},
    NEVER("元付業者No"),
    NEVER("客付業者No"),
    {u"取引態様", K::Text, S::Text, u"cobTorihiki", -1, R::None, N::Unit, &fEstMastEx::UnitTorihiki},
    {u"火災保険", K::Text, S::Text, u"cobHoken", -1, R::None, N::Unit, &fEstMastEx::UnitHoken},
    {u"火災保険料", K::Amount, S::Text, u"txtHokenryo", -1},
    {u"保険期間", K::Text, S::Text, u"cobKikan", -1, R::None, N::Unit, &fEstMastEx::UnitKikan},
    {u"HP公開", K::Flag, S::Ribbon, u"rbnHpUp", -1},
    {u"登録日", K::Date, S::Text, u"txtKDate", 3, R::None, N::Today},
    {u"レインズ番号", K::Text, S::Text, u"txtReinsNo", -1},
    {u"確認日", K::Date, S::Text, u"txtKDate", 0},
    {u"特色", K::Text, S::Text, u"txtTokusyoku", -1},
    {u"種目コード", K::Code, S::CheckList, u"ofgSyumoku", -1, R::None, N::Code2},
    {u"特選コード", K::Code, S::CheckList, u"ofgTokusen", -1, R::None, N::Code200},
    {u"特色コード", K::Code, S::CheckList, u"ofgTokusyoku", -1, R::None, N::Code200},
    {u"駐車場料金", K::AmountOrNone, S::Text, u"txtChusya", -1, R::NotParking},
    {u"駐車場在否", K::Text, S::Text, u"cobChusya", -1, R::NotParking, N::Unit, &fEstMastEx::UnitChusya},
    {u"客付", K::Text, S::Text, u"txtKyakutuki", -1},
    {u"客付単位", K::Text, S::Text, u"cobKyakutuki", -1, R::None, N::Unit, &fEstMastEx::UnitKyaku},
    {u"広告料", K::Text, S::Text, u"txtKoukokuryo", -1},
    {u"広告単位", K::Text, S::Text, u"cobKoukokuryo", -1, R::None, N::Unit, &fEstMastEx::UnitKoukoku},
    {u"メモ", K::Text, S::Text, u"txtMemo", -1},
    {u"バス停種別", K::Text, S::Text, u"cobBusStpSyu", -1},
    {u"バス停名", K::Text, S::Text, u"cobBusStpNm", -1},
    {u"バス停手段", K::Text, S::Text, u"cobBusStp", -1},
    {u"バス停時間", K::OptionalNumber, S::Text, u"cobBusStpTm", -1},
    NEVER("沿線番号2"),
    {u"沿線2", K::Text, S::Text, u"txtTrain", 1},
    NEVER("駅番号2"),
    {u"駅名2", K::Text, S::Text, u"txtStation", 1},
    {u"バス2", K::OptionalNumber, S::Text, u"txtBus", 1},
    {u"徒歩2", K::OptionalNumber, S::Text, u"txtWalk", 1},
    NEVER("沿線番号3"),
    {u"沿線3", K::Text, S::Text, u"txtTrain", 2},
    NEVER("駅番号3"),
    {u"駅名3", K::Text, S::Text, u"txtStation", 2},
    {u"バス3", K::OptionalNumber, S::Text, u"txtBus", 2},
    {u"徒歩3", K::OptionalNumber, S::Text, u"txtWalk", 2},
    NEVER("西暦築年月"),
    NEVER("物件情報更新"),
    {u"Webコメント", K::Text, S::Text, u"txtWebComm", -1},
    {u"仲介手数料", K::Number, S::Text, u"txtChukai", -1, R::None, N::Commission},
    {u"仲介手数料単位", K::Text, S::Text, u"cobChukai", -1, R::None, N::Unit, &fEstMastEx::UnitChukai},
    {u"沿線表示番号", K::ListPosition, S::Tag, u"txtTrain", 0},
    {u"駅表示番号", K::ListPosition, S::Tag, u"txtStation", 0},
    {u"沿線表示番号2", K::ListPosition, S::Tag, u"txtTrain", 1},
    {u"駅表示番号2", K::ListPosition, S::Tag, u"txtStation", 1},
    {u"沿線表示番号3", K::ListPosition, S::Tag, u"txtTrain", 2},
    {u"駅表示番号3", K::ListPosition, S::Tag, u"txtStation", 2},
    {u"総戸数", K::Number, S::Text, u"txtSokosu", -1},
    {u"広告可", K::Flag, S::Ribbon, u"rbnAdPermit", -1},
    {u"公開オプション", K::Number, S::PublishOption, nullptr, -1},
    {u"区分", K::Text, S::Text, u"cobRank", -1},
    {u"契約期間", K::Text, S::Text, u"cobKeiyakuKikan", -1},
    {u"更新", K::Text, S::Text, u"cobKoushin", -1},
    {u"更新料", K::Text, S::Text, u"cmbKoushinryo", -1},
    {u"距離", K::Distance, S::Text, u"txtDistance", 0},
    {u"距離2", K::Distance, S::Text, u"txtDistance", 1},
    {u"距離3", K::Distance, S::Text, u"txtDistance", 2},
    {u"携帯Webコメント", K::Text, S::Text, u"txtMobComm", -1},
    {u"小学校区", K::Text, S::Text, u"cobGakku", 0},
    {u"中学校区", K::Text, S::Text, u"cobGakku", 1},
    NEVER("オーナーNo"),
    {u"自社", K::Check, S::CheckBox, u"chkAgent", -1},
    {u"契約タイプ", K::Number, S::ListIndex, u"cmbMKeiyaku", -1},
    {u"更新料金", K::Amount, S::Text, u"txtMkosinryo", -1},
    {u"更新料金単位", K::Text, S::Text, u"cmbMtani", -1, R::None, N::Unit, &fEstMastEx::UnitMKoshin},
    {u"更新期間", K::Number, S::ListIndex, u"cobMkikan", -1},
    {u"契約更新期間", K::Number, S::Text, u"txtMkikan", -1},
    {u"契約更新期間ヶ月", K::Number, S::Text, u"txtMkagetsu", -1},
    NEVER("フリーレント"),
    NEVER("めやす賃料"),
    NEVER("編集日"),
    NEVER("評価点"),
    {u"物件担当者", K::Text, S::Text, u"cmbTantousha", -1},
    {u"成約日", K::Date, S::Text, u"txtKDate", 2},
    {u"調整費用", K::Number, S::Text, u"txtKouzyo", -1},
    {u"調整費用単位", K::Text, S::Text, u"cobKouzyo", -1, R::None, N::Unit, &fEstMastEx::UnitKouzyo},
    {u"めやす表示", K::Check, S::CheckBox, u"chkMeyasu", -1},
    {u"フリーレント単位", K::Text, S::Text, u"cmbMFreetani", -1, R::None, N::Unit, &fEstMastEx::UnitMFree},
    {u"保証会社利用", K::Number, S::ListIndex, u"cmbHosho", -1, R::ListOrZero},
    {u"保証会社名", K::Text, S::Text, u"cmbHoshoName", -1},
    {u"保証会社利用料", K::Text, S::Text, u"txtHoshoCharge", -1},
    {u"確認予定日", K::Date, S::Text, u"txtKDate", 1, R::Planned},
    {u"最寄施設距離", K::Positive, S::Text, u"txtBusStpDs", -1},
    {u"小学校距離", K::Positive, S::Text, u"txtGakkuKyori", 0},
    {u"中学校距離", K::Positive, S::Text, u"txtGakkuKyori", 1},
    {u"車長", K::Measure, S::Text, u"txtParking", 0},
    {u"車幅", K::Measure, S::Text, u"txtParking", 1},
    {u"車高", K::Measure, S::Text, u"txtParking", 2},
    {u"重量", K::Measure, S::Text, u"txtParking", 3},
    {u"消費税", K::Tax, S::ListIndex, u"cmbZeikin", -1},
    {u"間取予備", K::Text, S::Text, u"cmbMadoriYobi", 0},
    {u"担当者", K::Text, S::Text, u"txtTantousya", -1},
    NEVER("画像有無コード"),
    NEVER("画像公開方式"),
    {u"YoutubeID", K::Text, S::Text, u"txtYoutubeID", -1},
    {u"ポータル公開", K::Flag, S::Ribbon, u"rbnPortalUp", -1, R::Portal},
    {u"フリー1", K::Text, S::Text, u"cobFree", 0},
    {u"フリー2", K::Text, S::Text, u"cobFree", 1},
    {u"フリー3", K::Text, S::Text, u"cobFree", 2},
    {u"フリーテキスト", K::Text, S::Text, u"txtFreeText", -1},
    {u"諸費用名1", K::CostName, S::Text, u"cobSyohiyou", 0},
    {u"諸費用額1", K::CostAmount, S::Text, u"txtSyohiyou", 0},
    {u"諸費用名2", K::CostName, S::Text, u"cobSyohiyou", 1},
    {u"諸費用額2", K::CostAmount, S::Text, u"txtSyohiyou", 1},
    {u"諸費用名3", K::CostName, S::Text, u"cobSyohiyou", 2},
    {u"諸費用額3", K::CostAmount, S::Text, u"txtSyohiyou", 2},
    {u"諸費用名4", K::CostName, S::Text, u"cobSyohiyou", 3},
    {u"諸費用額4", K::CostAmount, S::Text, u"txtSyohiyou", 3},
    {u"元付業者名", K::Text, S::Text, u"txtGyousya", 0},
    {u"元付業者Tel", K::Text, S::Text, u"txtGyouTel", 0},
    {u"元付業者Fax", K::Text, S::Text, u"txtGyouFax", 0},
    {u"元付業者Email", K::Text, S::Text, u"txtGyouEmail", 0},
    NEVER("元付業者URL"),
    {u"元付業者携帯電話", K::Text, S::Text, u"txtGyouKeitaiTel", 0},
    {u"客付業者名", K::Text, S::Text, u"txtGyousya", 1},
    {u"客付業者Tel", K::Text, S::Text, u"txtGyouTel", 1},
    {u"客付業者Fax", K::Text, S::Text, u"txtGyouFax", 1},
    {u"客付業者Email", K::Text, S::Text, u"txtGyouEmail", 1},
    NEVER("客付業者URL"),
    {u"客付業者携帯電話", K::Text, S::Text, u"txtGyouKeitaiTel", 1},
    {u"オーナー名", K::Text, S::Text, u"txtGyousya", 2},
    {u"オーナーTel", K::Text, S::Text, u"txtGyouTel", 2},
    {u"オーナーFax", K::Text, S::Text, u"txtGyouFax", 2},
    {u"オーナーEmail", K::Text, S::Text, u"txtGyouEmail", 2},
    NEVER("オーナーURL"),
    {u"オーナー携帯電話", K::Text, S::Text, u"txtGyouKeitaiTel", 2},
};
#undef NEVER

constexpr int kFieldCount = int(std::size(kFields));

const QHash<QString, int>& fieldIndex() {
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        for (int i = 0; i < kFieldCount; ++i)
            h.insert(QString::fromUtf16(kFields[i].column), i);
        return h;
    }();
    return index;
}

const Field* fieldOf(const QString& column) {
    const auto it = fieldIndex().constFind(column);
    return it == fieldIndex().constEnd() ? nullptr : &kFields[*it];
}

enum class Family { Text, Number, Flag };

Family familyOf(Kind k) {
    switch (k) {
    case K::Text: case K::Date: case K::Code: case K::CostName: return Family::Text;
    case K::Flag: return Family::Flag;
    default: return Family::Number;
    }
}

QString today(const char16_t* pattern) {
    return QStringView(pattern) == u"yyyy/mm/dd" ? Clock::today().toString(QStringLiteral("yyyy/MM/dd"))
                                                  : VbFormat::Format(Clock::today(), pattern);
}

bool twoDigits(QStringView s, qsizetype at) {
    return s[at].isDigit() && s[at + 1].isDigit() && s[at].unicode() < 128 && s[at + 1].unicode() < 128;
}

// "yy/mm/dd" of a text that reads as a date; any other text as it is. A text already
// in that form (the date boxes and most stored dates) is taken as it is when its day
// exists (two-digit years 00 to 29 are 20xx, as the date reading takes them).
QString dateKey(const QString& text) {
    if (text.isEmpty())
        return text;
    if (text.size() == 8 && text[2] == u'/' && text[5] == u'/' && twoDigits(text, 0) && twoDigits(text, 3)
        && twoDigits(text, 6)) {
        const int yy = text.left(2).toInt();
        if (QDate(yy < 30 ? 2000 + yy : 1900 + yy, text.mid(3, 2).toInt(), text.mid(6, 2).toInt()).isValid())
            return text;
    }
    const std::optional<QDateTime> d = VbDate::CDate(text);
    return d ? VbFormat::Format(*d, u"yy/mm/dd") : text;
}

// The numeric value of a column's text; a number column is taken as its number.
double columnNumber(const ldb::Recordset& rs, QStringView column) {
    const ldb::Field f = rs[column];
    const QVariant v = f.value();
    switch (v.typeId()) {
    case QMetaType::Double: case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Float: case QMetaType::Short:
        return v.toDouble();
    default: return number(f.text());
    }
}

// The stored hand-over date while it lies ahead, else empty.
QString storedHandover(const ldb::Recordset& rs) {
    const QString h = trim(valueText(rs, u"引渡年月"));
    return !h.isEmpty() && today(u"yyyy/mm/dd") > h ? QString() : h;
}

// A value as the diagnostic box shows it.
QString shown(const QVariant& v) {
    if (!v.isValid())
        return {};
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (v.typeId() == QMetaType::Double)
        return shortNumber(v.toDouble());
    return v.toString();
}

bool differs(Kind kind, const QVariant& now, const QVariant& stored) {
    if (kind == K::OptionalNumber && (!now.isValid() || !stored.isValid()))
        return now.isValid() != stored.isValid();
    if (!now.isValid() || !stored.isValid())
        return false;
    switch (familyOf(kind)) {
    case Family::Text: return now.toString() != stored.toString();
    case Family::Flag: return now.toBool() != stored.toBool();
    default: return now.toDouble() != stored.toDouble();
    }
}

} // namespace

// What the change detection looks up once per window: the controls of the field
// table and the named ones it reads besides, the master columns as field rows (-1 for
// a column the table does not know), and the six queries.
struct fEstMastEx::ChangeControls {
    std::array<QWidget*, kFieldCount> controls{};
    VbTextBox* number = nullptr;
    VbComboBox *cls = nullptr, *handYear = nullptr, *handMonth = nullptr, *handThird = nullptr, *builtYear = nullptr,
               *builtMonth = nullptr, *rooms = nullptr, *layout = nullptr;
    const cGridManager* manager = nullptr;
    QStringList columns;
    std::vector<int> order;
    std::array<QString, 2> rowSql, costSql;
};

const fEstMastEx::ChangeControls& fEstMastEx::changeControls() {
    // The master columns are set once when the window loads.
    if (m_changeControls && m_changeControls->manager == m_gridManager.get() && !m_changeControls->order.empty())
        return *m_changeControls;
    const QString master = m_gridManager ? m_gridManager->GetMasterColumns() : QString();
    auto c = std::make_shared<ChangeControls>();
    for (int i = 0; i < kFieldCount; ++i) {
        const Field& f = kFields[i];
        if (f.control == nullptr || f.source == S::CheckList)
            continue;
        const QString name = QString::fromUtf16(f.control);
        c->controls[size_t(i)] = f.index < 0 ? ctl<QWidget>(name) : ctl<QWidget>(name, f.index);
    }
    c->number = ctl<VbTextBox>(u"txtBukkenNo"_qs);
    c->cls = ctl<VbComboBox>(u"cobClass"_qs);
    c->handYear = ctl<VbComboBox>(u"cobHikiY"_qs);
    c->handMonth = ctl<VbComboBox>(u"cobHikiM"_qs);
    c->handThird = ctl<VbComboBox>(u"cobHiki"_qs);
    c->builtYear = ctl<VbComboBox>(u"cobTikuY"_qs);
    c->builtMonth = ctl<VbComboBox>(u"cobTikuM"_qs);
    c->rooms = ctl<VbComboBox>(u"cobHeyasuu"_qs, 0);
    c->layout = ctl<VbComboBox>(u"cobMadori"_qs, 0);
    for (QWidget* w : {static_cast<QWidget*>(c->number), static_cast<QWidget*>(c->cls),
                       static_cast<QWidget*>(c->handYear), static_cast<QWidget*>(c->handMonth),
                       static_cast<QWidget*>(c->handThird), static_cast<QWidget*>(c->builtYear),
                       static_cast<QWidget*>(c->builtMonth), static_cast<QWidget*>(c->rooms),
                       static_cast<QWidget*>(c->layout)})
        if (w == nullptr)
            throw VbError(424, VbError::describe(424), QStringLiteral("fEstMastEx.CheckModified"));
    c->manager = m_gridManager.get();
    c->columns = master.split(u',', Qt::SkipEmptyParts);
    for (const QString& column : c->columns) {
        const Field* f = fieldOf(column);
        c->order.push_back(f != nullptr ? int(f - kFields) : -1);
    }
    cSQLUtilities own;
    const cSQLUtilities& u = m_sqlBuilder ? m_sqlBuilder->Utilities() : own;
    for (int side = 0; side < 2; ++side) {
        const QString table = side == 0 ? QStringLiteral("T_取扱物件") : QStringLiteral("T_不要物件");
        c->rowSql[size_t(side)] =
            u.GetQueryCollection(u"mod"_qs + QString::number(side)) + u" WHERE "_qs + table + u".物件番号=?"_qs;
        c->costSql[size_t(side)] = u.GetQueryCollection(u"std"_qs + QString::number(side) + u"-諸費用"_qs)
                                   + QStringLiteral(" WHERE 物件番号=? AND 表示順=?");
    }
    m_changeControls = std::move(c);
    return *m_changeControls;
}

namespace {

// The stored value of a column from the property row (and the misc-cost rows).
QVariant storedValue(const Field& f, const ldb::Recordset& rs, const std::array<bool, 4>& costPresent,
                     const std::array<ldb::Recordset*, 4>& costs) {
    const QStringView column(f.column);
    switch (f.rule) {
    case R::Timing: {
        const QString handover = trim(valueText(rs, u"引渡年月"));
        const QString timing = trim(valueText(rs, u"引渡時期"));
        if (!handover.isEmpty() && today(u"yyyy/mm/dd") > handover
            && (timing.isEmpty() || timing == u"期日指定"))
            return QStringLiteral("即時");
        return timing;
    }
    case R::Handover: return storedHandover(rs);
    case R::Portal: return columnNumber(rs, column) != 0;
    case R::LayoutShown:
        // The load leaves both boxes empty without a layout code: that is what the
        // user sees and can change.
        if (columnNumber(rs, u"間取番号") < 0)
            return f.kind == K::Text ? QVariant(QString()) : QVariant(0.0);
        break;
    case R::Planned: {
        const QVariant v = rs[column].value();
        return v.isValid() && !v.isNull() ? VbFormat::Format(v.toDateTime(), u"yy/mm/dd") : QString();
    }
    default: break;
    }
    switch (f.kind) {
    case K::Text: case K::Code: return trim(valueText(rs, column));
    case K::Date: return dateKey(trim(valueText(rs, column)));
    case K::OptionalNumber:
        return rs[column].isNull() ? QVariant() : QVariant(columnNumber(rs, column));
    case K::ListPosition: {
        const double v = columnNumber(rs, column);
        return v > -1 ? v : -1.0;
    }
    case K::Flag: return rs[column].isNull() ? QVariant() : QVariant(rs[column].toBool());
    case K::Check: return rs[column].toBool() ? 1.0 : 0.0;
    case K::Tax: return rs[column].isNull() ? QVariant() : QVariant(rs[column].toBool() ? 1.0 : 0.0);
    case K::CostName: {
        const int n = column.back().digitValue() - 1;
        return costPresent[size_t(n)] ? trim(valueText(*costs[size_t(n)], u"諸費用名")) : QString();
    }
    case K::CostAmount: {
        const int n = column.back().digitValue() - 1;
        if (!costPresent[size_t(n)])
            return -1.0;
        const QString amount = valueText(*costs[size_t(n)], u"諸費用額");
        const double v = number(amount);
        return !amount.isEmpty() && v > -1 ? v : -1.0;
    }
    default: return columnNumber(rs, column);
    }
}

} // namespace

namespace {

// A new property's value of a column.
QVariant freshValue(const Field& f, const fEstMastEx& w) {
    switch (f.fresh) {
    case N::Today: return today(u"yy/mm/dd");
    case N::Unit: return trim(w.*(f.unit));
    case N::MinusOne: return -1.0;
    case N::Commission: return w.UnitChukairyo;
    case N::Code2: return QStringLiteral("00");
    case N::Code200: return QString(200, u'0');
    case N::Handover:
        return !w.UnitHikiY.isEmpty() && !w.UnitHikiM.isEmpty() && !w.UnitHikiD.isEmpty()
                   ? mShellKt::GetJunEndDate(w.UnitHikiY, w.UnitHikiM, w.UnitHikiD)
                   : QString();
    case N::ByKind: break;
    }
    // The first distance of a new property is 0 (its empty box compares as 0 there).
    if (f.kind == K::Distance && QStringView(f.column) == u"距離")
        return 0.0;
    switch (f.kind) {
    case K::Text: case K::Date: case K::Code: case K::CostName: return QString();
    case K::AmountOrNone: case K::Distance: case K::ListPosition: case K::CostAmount: return -1.0;
    case K::OptionalNumber: return QVariant();
    case K::Flag: return false;
    case K::Tax: return 1.0;
    default: return 0.0;
    }
}

std::array<bool, 4> costsPresent(const std::array<ldb::Recordset*, 4>& costs) {
    std::array<bool, 4> present{};
    for (size_t i = 0; i < 4; ++i)
        present[i] = costs[i] != nullptr && costs[i]->isSet() && !costs[i]->eof();
    return present;
}

// The value a column is compared with: stored (row set) or a new property's.
QVariant referenceValue(const Field& f, const fEstMastEx& w, const ldb::Recordset* row, const std::array<bool, 4>& present,
                        const std::array<ldb::Recordset*, 4>& costs) {
    return row != nullptr ? storedValue(f, *row, present, costs) : freshValue(f, w);
}

} // namespace

void fEstMastEx::ReadStoredValues(cGroupItems& items, ldb::Recordset* row, const std::array<ldb::Recordset*, 4>& costs) {
    const std::array<bool, 4> present = costsPresent(costs);
    const ldb::Recordset* stored = row != nullptr && row->isSet() && !row->eof() ? row : nullptr;
    for (const auto& item : items) {
        const Field* f = fieldOf(item->Name());
        if (f != nullptr && f->rule != R::Never)
            item->setValue(referenceValue(*f, *this, stored, present, costs));
    }
}

int fEstMastEx::CheckModified(int state) {
    const int mode = state;
    int result = -1;
    try {
        const ChangeControls& controls = changeControls();
        const std::vector<int>& order = controls.order;
        // The reference value of each master column (Null-free empty text for the
        // columns the table does not know).
        std::vector<QVariant> reference(order.size(), QVariant(QString()));
        const auto fill = [&](const ldb::Recordset* row, const std::array<ldb::Recordset*, 4>& costs) {
            const std::array<bool, 4> present = costsPresent(costs);
            for (size_t k = 0; k < order.size(); ++k)
                if (order[k] >= 0 && kFields[order[k]].rule != R::Never)
                    reference[k] = referenceValue(kFields[order[k]], *this, row, present, costs);
        };

        bool imageCheck = false;
        if (mode == 1) {
            fill(nullptr, {});
        } else {
            if (controls.number->text().isEmpty())
                return 0;
            const qint32 no = GetBukkenNo();
            const size_t side = number(controls.cls->tag()) == 0 ? 0 : 1;
            ldb::Database db = windowDatabase();
            ldb::Recordset row = db.openRecordset(controls.rowSql[side], ldb::RecordsetKind::Snapshot, 0, {no});
            RecordsetCloser closeRow(row);
            std::array<ldb::Recordset, 4> costRows;
            for (int i = 0; i < 4; ++i)
                costRows[size_t(i)] = db.openRecordset(controls.costSql[side], ldb::RecordsetKind::Snapshot, 0, {no, i});
            ldb::Recordset images = db.openRecordset(
                QStringLiteral("SELECT * FROM 画像マスタ WHERE 物件番号=? AND (種類=1 OR 種類=2 OR 種類=5)"),
                ldb::RecordsetKind::Snapshot, 0, {no});
            imageCheck = !images.eof();
            images.close();
            const bool stored = !row.eof();
            if (stored)
                fill(&row, {&costRows[0], &costRows[1], &costRows[2], &costRows[3]});
            for (ldb::Recordset& c : costRows)
                c.close();
            row.close();
            if (!stored)
                return 0;
        }

        auto widget = [&](int i) -> QWidget* {
            QWidget* w = controls.controls[size_t(i)];
            if (w == nullptr)
                throw VbError(424, VbError::describe(424), QStringLiteral("fEstMastEx.CheckModified"));
            return w;
        };
        auto text = [&](int i) -> QString {
            QWidget* w = widget(i);
            if (auto* t = qobject_cast<VbTextBox*>(w))
                return t->text();
            if (auto* c = qobject_cast<VbComboBox*>(w))
                return c->text();
            if (auto* a = qobject_cast<VbTextArea*>(w))
                return a->text();
            throw VbError(424, VbError::describe(424), QStringLiteral("fEstMastEx.CheckModified"));
        };
        auto combo = [&](int i) {
            auto* c = qobject_cast<VbComboBox*>(widget(i));
            if (c == nullptr)
                throw VbError(424, VbError::describe(424), QStringLiteral("fEstMastEx.CheckModified"));
            return c;
        };

        // The current value of a column from its control.
        auto current = [&](const Field& f) -> QVariant {
            const int i = int(&f - kFields);
            switch (f.rule) {
            case R::Handover: return QString();
            case R::Built: {
                const QString y = trim(controls.builtYear->text()), m = trim(controls.builtMonth->text());
                return !y.isEmpty() && !m.isEmpty() ? y + u'/' + m : QString();
            }
            case R::Layout: {
                const double rooms = number(controls.rooms->text());
                return double(m_roomConverter
                                  ? m_roomConverter->GetMadoriCode(int(VbConvert::CLng(rooms)), controls.layout->text())
                                  : -1);
            }
            case R::ListOrZero: return double(std::max(0, combo(i)->listIndex()));
            default: break;
            }
            switch (f.source) {
            case S::ListIndex: return double(combo(i)->listIndex());
            case S::PublishOption: return double(GetKoukaiOption());
            case S::Ribbon: {
                auto* r = qobject_cast<QToolButton*>(widget(i));
                if (r == nullptr)
                    throw VbError(424, VbError::describe(424), QStringLiteral("fEstMastEx.CheckModified"));
                return r->isChecked();
            }
            case S::CheckBox: {
                auto* k = qobject_cast<VbCheckBox*>(widget(i));
                if (k == nullptr)
                    throw VbError(424, VbError::describe(424), QStringLiteral("fEstMastEx.CheckModified"));
                return double(k->value());
            }
            case S::CheckList: {
                cVFCheckGrid* list = QStringView(f.control) == u"ofgSyumoku" ? ofgSyumoku
                                     : QStringView(f.control) == u"ofgTokusen" ? ofgTokusen
                                                                               : ofgTokusyoku;
                return list != nullptr ? list->ShortCheckCode() : QString();
            }
            case S::Tag: {
                auto* t = qobject_cast<VbTextBox*>(widget(i));
                if (t == nullptr)
                    throw VbError(424, VbError::describe(424), QStringLiteral("fEstMastEx.CheckModified"));
                const double v = number(t->tag());
                return v > -1 ? v - 1 : -1.0;
            }
            default: break;
            }
            const QString t = text(i);
            switch (f.kind) {
            case K::Text: case K::CostName: return trim(t);
            case K::Amount: return VbFormat::moneyValue(t);
            case K::AmountOrNone: case K::CostAmount: return t.isEmpty() ? -1.0 : VbFormat::moneyValue(t);
            case K::OptionalNumber: return t.isEmpty() ? QVariant() : QVariant(number(t));
            case K::Distance: {
                // An empty first distance is 0 for a new property and a copy, -1 when editing.
                const bool first = QStringView(f.column) == u"距離";
                return !t.isEmpty() ? number(t) : first && (mode == 1 || mode == 3) ? 0.0 : -1.0;
            }
            case K::Positive: return !t.isEmpty() && number(t) > 0 ? number(t) : 0.0;
            case K::Measure: return t.isEmpty() ? 0.0 : number(t);
            case K::Date: return dateKey(trim(t));
            case K::Floor: return double(mShellKt::ParseFloor(t));
            default: return number(t);
            }
        };

        const int filled = int(!trim(controls.handYear->text()).isEmpty())
                           + int(!trim(controls.handMonth->text()).isEmpty())
                           + int(!trim(controls.handThird->text()).isEmpty());
        const bool handoverPartly = filled > 0 && filled < 3;
        for (size_t k = 0; k < order.size(); ++k) {
            if (order[k] < 0)
                continue;
            const Field& f = kFields[order[k]];
            if (f.rule == R::Never || (f.rule == R::NotParking && m_syubetu == 2)
                || (f.rule == R::Handover && !handoverPartly))
                continue;
            const QVariant now = current(f);
            // A check list compares the positions it shows: a stored code longer than
            // the list (items the list no longer has) is no change of the user's.
            if (f.source == S::CheckList && reference[k].isValid()) {
                const qsizetype shown = now.toString().size();
                reference[k] = (reference[k].toString() + QString(shown, u'0')).left(shown);
            }
            if (!differs(f.kind, now, reference[k]))
                continue;
            if (SysLib::IsCtrlKeyDown()) {
                const QString s = shown(reference[k]), c = shown(now);
                MsgBox::show(u"物件番号="_qs + controls.number->text() + u"\r\n項目="_qs + controls.columns[qsizetype(k)]
                                 + u"\r\n参照値("_qs + QString::number(s.size()) + u")="_qs + s + u"\r\n変更値("_qs
                                 + QString::number(c.size()) + u")="_qs + c,
                             MsgBox::vbOKOnly, QString(), this);
            }
            return -1;
        }
        result = imageCheck ? CheckKoukaiModified(mode != 0) : 0;
    } catch (const AppError& e) {
        showError(e, errorReportBox(QStringLiteral("fEstMastEx.CheckModified")));
        result = -1;
    }
    return result;
}

void fEstMastEx::TakeControlSnapshot() {
    MadoriFlagsOld = MadoriFlags;
    PhotoFlagsOld = PhotoFlags;
    SingleFlagOld = SingleFlag;
}

bool fEstMastEx::CloseQuestion() {
    QWidget* button = ctl<QWidget>(u"pbOperator"_qs, 9);
    VbControl::setTag(button, QString());
    if (!(RegisterState == 1 || (RegisterState == 2 && GetBukkenNo() > 0)) || CheckModified(RegisterState) != -1)
        return true;
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    const int answer = MsgBox::show(
        QStringLiteral("物件情報が変更されています。\r\nこのまま操作を続行すると変更した情報は失われます。\r\n\r\n"
                       "操作を中止する場合は「いいえ」をクリックしてください。"),
        MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, QStringLiteral("変更内容未登録"), this);
    if (answer == MsgBox::vbYes)
        return true;
    VbControl::setTag(button, QStringLiteral("終了してはいけない"));
    return false;
}
