// The pattern tab of the display settings: the item catalogue, the two item grids and
// the pattern commands over the user rows of 図面マスタ.
#include "sheet/viewer/dDrawSetEx.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/accounts/IStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/data/cFastAddStringEx.h"
#include "core/log/ErrorInfo.h"
#include "core/log/mLogData.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbComboBox.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbConvert.h"
#include "ui/grid/FlexGrid.h"

namespace {

const QString kScreen = QStringLiteral("図面表示設定");
// Stands between the big-item half and the small-item half of 設定項目 and 設定項目表示名; inside a half a
// single "|" parts the entries.
const QString kSeparator = QStringLiteral("||");
// This and the next constant are compared with the column keys of the grids, so they must equal
// the keys the grids are built with.
const QString kItem = QStringLiteral("印刷項目");
const QString kDisplay = QStringLiteral("項目表示名");

// Kinds an entry is offered for: 1 居住用, 2 事業用, 4 駐車場.
enum : int { R = 1, B = 2, P = 4, All = 7 };

// The catalogue in its order; the line/station entry and the three free items are
// shown under the office's captions.
const QString kLineStation = QStringLiteral("\x01line");
// The literals are split after \x01 because a hex escape takes every hex digit that follows:
// written in one piece, the "f" of "free" would become part of the character code. "\x01line"
// needs no split, since "l" is no hex digit.
const QString kFree[3] = {QStringLiteral("\x01" "free1"), QStringLiteral("\x01" "free2"),
                          QStringLiteral("\x01" "free3")};

// name is UTF-8 text or one of the \x01 markers that GetItemList replaces by a caption; kinds is a
// sum of the bits above, so B | P = 6 offers the entry for 事業用 and 駐車場.
struct Entry {
    const char* name;
    int kinds;
};

// The order here is the order of the drop-down lists. The first entry, a single blank, lets a user
// empty a row: trimBlanks turns it into an empty text, which WritePattern leaves out.
const Entry kCatalogue[] = {
    {" ", All}, {"\x01line", All}, {"タイプ", All}, {"賃料(万円)/坪賃料(円)", B | P}, {"賃料(円)/坪賃料(円)", B | P},
    {"賃料(万円)", All}, {"賃料(円)", All}, {"管理費", B | P}, {"管理費(円)", B | P}, {"管理費(坪)", B | P},
    {"共益費", R}, {"向き", R}, {"面積㎡", All}, {"間取", R}, {"間取(面積㎡)", R}, {"間取詳細", R},
    {"物件名", All}, {"物件名フリガナ", All}, {"号室", R | B}, {"区画番号", P}, {"郵便番号", All}, {"所在地", All},
    {"住所1+2", All}, {"引渡時期/引渡年月", All}, {"引渡時期", All}, {"引渡年月", All},
    {"敷金/礼金/保証金/敷引", R | P}, {"敷金/礼金/保証金/償却", B}, {"礼金", All}, {"敷金", All}, {"保証金", All},
    {"仲介手数料", All}, {"敷引", R | P}, {"償却", B}, {"入居費用", All}, {"調整費用", All}, {"建物構造", R | B},
    {"構造", P}, {"和暦築年月", R | B}, {"西暦築年月", R | B}, {"階建/階/向き/建物構造/和暦築年月", R | B},
    {"階建/階/向き/建物構造/西暦築年月", R | B}, {"階建/階/階迄/構造", P}, {"階建", All}, {"階", All},
    {"階/階迄", B | P}, {"火災保険", R | B}, {"火災保険料/保険期間", R | B}, {"火災保険料", R | B},
    {"保険期間", R | B}, {"特選", All}, {"特色", All}, {"種目名", R | B}, {"種目名+特選名", R | B},
    {"駐車場料金(駐車場在否)", R | B}, {"駐車場料金", R | B}, {"駐車場在否", R | B}, {"めやす賃料", R | B},
    {"契約タイプ", R | B}, {"更新料金", R | B}, {"更新期間", R | B}, {"契約更新期間", R | B},
    {"施設･バス停名", All}, {"総戸数", R}, {"総区画数", P}, {"区分", All}, {"契約期間(更新料)", All},
    {"契約期間(更新/更新料)", All}, {"契約期間", All}, {"更新", All}, {"更新料", All}, {"現況", All}, {"車長", P},
    {"車幅", P}, {"車高", P}, {"重量", P}, {"車両制限", P}, {"諸費用", All}, {"諸費用1", All}, {"諸費用2", All},
    {"諸費用3", All}, {"諸費用4", All}, {"諸費用名1", All}, {"諸費用名2", All}, {"諸費用名3", All},
    {"諸費用名4", All}, {"諸費用額1", All}, {"諸費用額2", All}, {"諸費用額3", All}, {"諸費用額4", All},
    {"小学校区", R | P}, {"中学校区", R | P}, {"元付業者名", All}, {"元付業者Tel", All}, {"元付業者Fax", All},
    {"元付業者Email", All}, {"客付業者名", All}, {"客付業者Tel", All}, {"客付業者Fax", All},
    {"客付業者Email", All}, {"登録日", All}, {"確認日", All}, {"Webコメント", All}, {"携帯Webコメント", All},
    {"保証会社詳細", All}, {"物件担当者", All}, {"\x01" "free1", All}, {"\x01" "free2", All},
    {"\x01" "free3", All}, {"フリーテキスト", All},
};

// i runs from 0 to 2; whatever is neither 0 nor 1 yields the third caption.
const QString& freeCaption(int i) {
    return i == 0 ? ConfigSetting.BukkenFree1Name : i == 1 ? ConfigSetting.BukkenFree2Name
                                                           : ConfigSetting.BukkenFree3Name;
}

// Half-width blanks removed at both ends (a full-width blank stays).
QString trimBlanks(const QString& text) {
    // For "  a b " a stops at 2 and b at 5, so mid(2, 3) gives "a b". A text of blanks alone ends
    // with a equal to b and gives an empty string.
    qsizetype a = 0, b = text.size();
    while (a < b && text[a] == u' ')
        ++a;
    while (b > a && text[b - 1] == u' ')
        --b;
    return text.mid(a, b - a);
}

QStringList entries(const QString& part) {
    // Splitting an empty text would give a list with one empty entry; the test makes an empty half
    // count as no items.
    return part.isEmpty() ? QStringList() : part.split(u'|');
}

// The grid's drop-down list: the catalogue text without its closing "|".
QString comboList(QString list) {
    if (list.endsWith(u'|'))
        list.chop(1);
    return list;
}

const char* const kFields = "SELECT * FROM 図面マスタ WHERE ";

} // namespace

QString dDrawSetEx::lineStationCaption() {
    return ConfigSetting.TrainNm + QStringLiteral("･") + ConfigSetting.StationNm;
}

// Patterns are stored under fixed names, so a caption changed in the settings shows up in old
// patterns without touching their rows. A name that is none of the four special ones passes
// through.
QString dDrawSetEx::ToDisplayItem(const QString& stored) {
    if (stored == u"沿線･駅名")
        return lineStationCaption();
    const char16_t* free[3] = {u"フリー1", u"フリー2", u"フリー3"};
    for (int i = 0; i < 3; ++i)
        if (stored == QStringView(free[i]))
            return freeCaption(i);
    return stored;
}

// The reverse of ToDisplayItem; both must cover the same four names. The first match decides, with
// the line and station caption tested before the free items.
QString dDrawSetEx::ToStoredItem(const QString& shown) {
    if (shown == lineStationCaption())
        return QStringLiteral("沿線･駅名");
    const char16_t* free[3] = {u"フリー1", u"フリー2", u"フリー3"};
    for (int i = 0; i < 3; ++i)
        if (shown == freeCaption(i))
            return QString::fromUtf16(free[i]);
    return shown;
}

QString dDrawSetEx::GetItemList(int kind) {
    // The list index of the kind becomes its bit: 0 gives 1, 1 gives 2, 2 gives 4. An index
    // outside 0 to 2, such as -1 for no selection, gets the list of 居住用.
    const int bit = kind >= 0 && kind <= 2 ? 1 << kind : R;
    cFastAddStringEx list;
    for (const Entry& e : kCatalogue) {
        if ((e.kinds & bit) == 0)
            continue;
        const QString name = QString::fromUtf8(e.name);
        if (name == kLineStation)
            list.Append(lineStationCaption());
        else if (name == kFree[0] || name == kFree[1] || name == kFree[2])
            list.Append(freeCaption(name.right(1).toInt() - 1));
        else
            list.Append(name);
        list.Append(QStringLiteral("|"));
    }
    return list.Text();
}

// ---- choosing

void dDrawSetEx::chooseKind(int kind) {
    // This must come first: a save takes its contents from the grids and its kind from m_kind, and
    // both still belong to the old pattern here.
    if (!ConfirmSaveChanges()) {
        putBackLoadedPattern();
        return;
    }
    const QString list = GetItemList(kind);
    m_small->setColComboList(1, comboList(list));
    // The big grid does not offer the combined line and station entry. The caption is removed
    // together with its "|", so no empty entry stays behind.
    m_big->setColComboList(1, comboList(QString(list).replace(lineStationCaption() + QStringLiteral("|"), QString())));
    // The list is read for the kind selected in m_kindBox, not for the argument, so the box must
    // already stand on kind when this method is called.
    ReadPatternList();
    ReadPattern(QStringLiteral("マスタ=False AND 種別=? AND 既定=True"), {kind}, false);
    // Set after the load, so that m_kind names the old kind for as long as the old pattern may
    // still be saved.
    m_kind = kind;
}

void dDrawSetEx::choosePattern(int index) {
    if (!ConfirmSaveChanges()) {
        putBackLoadedPattern();
        return;
    }
    // The item data of an entry is its パターン number, which tells apart two patterns of the same
    // name.
    const int number = index >= 0 ? m_patternBox->itemData(index) : 0;
    ReadPattern(QStringLiteral("パターン=?"), {number}, false);
}

void dDrawSetEx::ReadPatternList() {
    // The former value is put back at the end instead of false, so a call from inside a running
    // load leaves the flag up.
    const bool loading = m_loading;
    m_loading = true;
    m_patternBox->clear();
    ldb::Recordset rs = m_db.openRecordset(
        QStringLiteral("SELECT パターン, パターン名 FROM 図面マスタ WHERE マスタ=False AND 種別=? ORDER BY パターン"),
        ldb::RecordsetKind::Snapshot, 0, {m_kindBox->listIndex()});
    for (; !rs.eof(); rs.moveNext())
        m_patternBox->addItem(rs[u"パターン名"].text(), static_cast<int>(rs[u"パターン"].toLong()));
    rs.close();
    m_loading = loading;
}

// where becomes part of the SQL text, so it must be a fixed condition with a "?" for each entry of
// values, in the same order. If several rows match, the one with the lowest パターン is loaded.
void dDrawSetEx::ReadPattern(const QString& where, const QVariantList& values, bool gridsOnly) {
    const QString sql = QString::fromUtf8(kFields) + where + QStringLiteral(" ORDER BY パターン");
    ldb::Recordset rs = m_db.openRecordset(sql, ldb::RecordsetKind::Snapshot, 0, values);
    if (rs.eof()) {
        rs.close();
        MsgBox::show(QStringLiteral("設定が見つかりません。初期設定を呼び出します。"), MsgBox::vbOKOnly | MsgBox::vbExclamation,
                     QStringLiteral("設定未検出"), this);
        // Taken from the box because chooseKind sets m_kind after this call; m_kind may still hold
        // the previous kind.
        const int kind = m_kindBox->listIndex();
        ldb::Recordset builtIn = m_db.openRecordset(
            QStringLiteral("SELECT * FROM 図面マスタ WHERE マスタ=True AND 既定=True AND 種別=? ORDER BY パターン"),
            ldb::RecordsetKind::Snapshot, 0, {kind});
        if (!builtIn.eof()) {
            ldb::Transaction tx(m_db);
            // マスタ is written as False, which makes the copy a user row, while the built-in row
            // stays as it is. True goes in as -1 and False as 0.
            m_db.execute(QStringLiteral("INSERT INTO 図面マスタ (種別,パターン名,既定,マスタ,表示位置,項目分割,設定項目,"
                                        "設定項目表示名) VALUES (?,?,?,False,?,?,?,?)"),
                         {kind, builtIn[u"パターン名"].text(), builtIn[u"既定"].toBool() ? -1 : 0,
                          builtIn[u"表示位置"].toLong(), builtIn[u"項目分割"].toLong(), builtIn[u"設定項目"].text(),
                          builtIn[u"設定項目表示名"].text()});
            tx.commit();
        }
        builtIn.close();
        // The copy has to be in the list before the search below looks for its number.
        ReadPatternList();
        rs = m_db.openRecordset(sql, ldb::RecordsetKind::Snapshot, 0, values);
        // Still no row, for instance because the kind has no built-in default to copy: return
        // before the fields, the grids or m_pattern are touched.
        if (rs.eof()) {
            rs.close();
            return;
        }
    }
    const bool loading = m_loading;
    m_loading = true;
    // With gridsOnly the name, the number, the default mark, the side and the split stay, so a
    // later save writes the newly read items to the pattern that was loaded before.
    if (!gridsOnly) {
        const QString name = rs[u"パターン名"].text();
        m_name->setText(name);
        m_pattern = static_cast<qint32>(rs[u"パターン"].toLong());
        // The entry of this very row: renaming may leave two patterns of one name, and
        // rename and delete act on the selected entry.
        int entry = -1;
        for (int i = 0; i < m_patternBox->listCount() && entry < 0; ++i)
            if (m_patternBox->itemData(i) == m_pattern)
                entry = i;
        m_patternBox->setListIndex(entry >= 0 ? entry : mShellKt::FindComboIndex(m_patternBox, name, false));
        // Keeps the stored state apart from the check box, which the user can change before
        // saving; the delete command relies on the stored one.
        m_loadedDefault = rs[u"既定"].toBool();
        m_default->setChecked(m_loadedDefault);
        // 0 selects the first button and any other value the second; WritePattern stores 0 or 1
        // accordingly.
        m_disp[rs[u"表示位置"].toLong() == 0 ? 0 : 1]->setChecked(true);
        m_share->setText(QString::number(static_cast<qint64>(VbConvert::Val(rs[u"項目分割"].text()))));
    }
    // Both grids are emptied first, since a pattern with fewer items would otherwise leave the
    // last rows of the previous one standing. Row 0 is not an item row.
    for (int r = 1; r < m_big->Rows(); ++r)
        m_big->setTextMatrix(r, 1, QString());
    for (int r = 1; r < m_small->Rows(); ++r) {
        m_small->setTextMatrix(r, 1, QString());
        m_small->setTextMatrix(r, 2, QString());
    }
    const QString items = rs[u"設定項目"].text();
    // The first "||" is the border, because WritePattern puts no empty item into a half.
    // "賃料|敷金||所在地|礼金" gives the big items 賃料 and 敷金 and the small items 所在地 and 礼金; a text without
    // a border counts as big items alone.
    const qsizetype at = items.indexOf(kSeparator);
    const QStringList big = entries(at < 0 ? items : items.left(at));
    const QStringList small = at < 0 ? QStringList() : entries(items.mid(at + kSeparator.size()));
    const QString names = rs[u"設定項目表示名"].text();
    const qsizetype namesAt = names.indexOf(kSeparator);
    // Display names may be empty, and the first "||" still is the border because nothing is stored
    // before it: the names "" and "X" are stored as "|||X", the part after the border is "|X", and
    // the split gives "" and "X" again.
    const QStringList display = namesAt < 0 ? QStringList() : entries(names.mid(namesAt + kSeparator.size()));
    rs.close();
    // Item i belongs in row i + 1. The bound on Rows() leaves out entries that have no row: with
    // Rows() at 4, three items are shown.
    for (int i = 0; i < big.size() && i + 1 < m_big->Rows(); ++i)
        m_big->setTextMatrix(i + 1, 1, ToDisplayItem(big[i]));
    for (int i = 0; i < small.size() && i + 1 < m_small->Rows(); ++i)
        m_small->setTextMatrix(i + 1, 1, ToDisplayItem(small[i]));
    // Matched to the small items by position alone, so name i must belong to item i in the stored
    // text.
    for (int i = 0; i < display.size() && i + 1 < m_small->Rows(); ++i)
        m_small->setTextMatrix(i + 1, 2, display[i]);
    m_loading = loading;
}

void dDrawSetEx::WritePattern(bool newRow) {
    QStringList big, small, display;
    // Blank rows are skipped and the items close up: A in row 1 and B in row 3 are stored as
    // "A|B", and the next load shows B in row 2.
    for (int r = 1; r < m_big->Rows(); ++r) {
        const QString item = trimBlanks(m_big->TextMatrix(r, 1));
        if (!item.isEmpty())
            big << ToStoredItem(item);
    }
    for (int r = 1; r < m_small->Rows(); ++r) {
        const QString item = trimBlanks(m_small->TextMatrix(r, 1));
        if (item.isEmpty())
            continue;
        small << ToStoredItem(item);
        // Added under the same condition as the item, even when empty, so both lists have the same
        // length and positions.
        display << m_small->TextMatrix(r, 2);
    }
    const bool isDefault = m_default->isChecked();
    // The order must match the columns of both statements below; the UPDATE appends the pattern
    // number for its condition. 設定項目表示名 begins with the separator because big items have no
    // display names.
    const QVariantList values = {m_name->text(), m_kind, isDefault ? -1 : 0, m_disp[0]->isChecked() ? 0 : 1,
                                 m_share->currentText(), big.join(u'|') + kSeparator + small.join(u'|'),
                                 kSeparator + display.join(u'|')};
    // Clearing the other defaults and writing this row stand or fall together, so the
    // kind never ends without a default.
    ldb::Transaction tx(m_db);
    // Must run before the row is written; afterwards it would also clear the mark just set on this
    // row.
    if (isDefault)
        m_db.execute(QStringLiteral("UPDATE 図面マスタ SET 既定=False WHERE マスタ=False AND 種別=? AND 既定=True"), {m_kind});
    if (newRow) {
        m_db.execute(QStringLiteral("INSERT INTO 図面マスタ (パターン名,種別,既定,表示位置,項目分割,設定項目,設定項目表示名,"
                                    "マスタ) VALUES (?,?,?,?,?,?,?,False)"),
                     values);
    } else {
        m_db.execute(QStringLiteral("UPDATE 図面マスタ SET パターン名=?, 種別=?, 既定=?, 表示位置=?, 項目分割=?, 設定項目=?, "
                                    "設定項目表示名=?, マスタ=False WHERE パターン=?"),
                     QVariantList(values) << m_pattern);
    }
    tx.commit();
}

// where is added to the SQL text and needs a "?" per value. Built-in rows are not counted, so a
// user pattern may carry the name of a built-in one.
int dDrawSetEx::userRowCount(const QString& where, const QVariantList& values) {
    ldb::Recordset rs = m_db.openRecordset(
        QStringLiteral("SELECT COUNT(*) AS n FROM 図面マスタ WHERE マスタ=False AND ") + where,
        ldb::RecordsetKind::Snapshot, 0, values);
    const int n = rs.eof() ? 0 : static_cast<int>(rs[u"n"].toLong());
    rs.close();
    return n;
}

void dDrawSetEx::SavePattern() {
    // The loaded row may be gone by now, and an UPDATE on its number would then change nothing; in
    // that case the pattern is inserted as a new row.
    const bool exists = userRowCount(QStringLiteral("種別=? AND パターン=?"), {m_kind, m_pattern}) > 0;
    WritePattern(!exists);
    // Reached when the write succeeded: an exception from WritePattern passes this line by and
    // leaves m_changed as it was.
    m_changed = false;
    m_refresh = true;
}

// Returns true when the action must not go on; the attempt has then been logged and the user told,
// so callers simply return.
bool dDrawSetEx::refusedRight(const QString& action) {
    if (StoreContext().CheckFormAccessAuthority())
        return false;
    mLogData::Write(action, kScreen);
    MsgBox::show(action + QStringLiteral("する権限がありません。"), MsgBox::vbCritical, kScreen + action, this);
    return true;
}

bool dDrawSetEx::ConfirmSaveChanges() {
    if (!m_changed)
        return true;
    // The right is checked first, so a user who may not save is told so and is not asked the
    // question.
    if (!refusedRight(QStringLiteral("保存"))
        && MsgBox::show(QStringLiteral("印刷設定が変更されています。変更を保存しますか？"),
                        MsgBox::vbOKCancel | MsgBox::vbExclamation, QStringLiteral("変更保存確認"), this)
               == int(MsgBox::vbOK)) {
        try {
            SavePattern();
        } catch (const AppError& e) {
            // The database refused the write: nothing was stored, the edits stay unsaved.
            showError(e, {.title = QStringLiteral("印刷設定保存"), .procedure = QStringLiteral("dDrawSetEx.ConfirmSaveChanges"),
                          .parent = this});
            return false;
        }
    }
    // Also reached after Cancel and after a missing right: the edits are given up and the caller
    // may load another pattern. Cancel here means not to save, not to stay on the pattern.
    m_changed = false;
    return true;
}

void dDrawSetEx::putBackLoadedPattern() {
    const bool loading = m_loading;
    m_loading = true;
    // The pattern list needs no new read: chooseKind refills it after the question, so it still
    // holds the entries of the old kind.
    m_kindBox->setListIndex(m_kind);
    for (int i = 0; i < m_patternBox->listCount(); ++i)
        if (m_patternBox->itemData(i) == m_pattern) {
            m_patternBox->setListIndex(i);
            break;
        }
    m_loading = loading;
}

void dDrawSetEx::selectPatternNamed(const QString& name) {
    // The name is looked up in the list as it stands, so ReadPatternList has to run before this
    // call.
    const int at = mShellKt::FindComboIndex(m_patternBox, name, true);
    m_loading = true;
    m_patternBox->setListIndex(at);
    m_loading = false;
    // The selection above is made with m_loading up, and the load follows as an explicit call. A
    // name that is not in the list leads to the default of the kind.
    if (at >= 0)
        choosePattern(at);
    else
        ReadPattern(QStringLiteral("マスタ=False AND 種別=? AND 既定=True"), {m_kindBox->listIndex()}, false);
}

// ---- commands

void dDrawSetEx::pbCommand_Click(int index) {
    if (index < 0 || index > 2)
        return;
    const QString action = trimBlanks(m_command[index]->text());
    if (refusedRight(action))
        return;
    const QString name = m_name->text();
    if (index == 0 && trimBlanks(name).isEmpty()) {
        MsgBox::show(QStringLiteral("パターン名を入力してください。"), MsgBox::vbCritical, QStringLiteral("パターン名未入力"), this);
        return;
    }
    if (index == 2) {
        // Needs at least two user rows, so that one remains after the delete.
        if (userRowCount(QStringLiteral("種別=?"), {m_kind}) < 2) {
            MsgBox::show(QStringLiteral("全ての印刷パターンを削除することはできません。\r\n"
                                        "他の印刷パターンを保存してから削除してください。"),
                         MsgBox::vbCritical, QStringLiteral("全パターン削除不可"), this);
            return;
        }
        // Tests the stored mark, not the check box: clearing the box without saving does not make
        // the default deletable.
        if (m_loadedDefault) {
            MsgBox::show(QStringLiteral("「既定」の印刷パターンは削除できません。\r\n"
                                        "他の印刷パターンを「既定」に設定してから削除してください。"),
                         MsgBox::vbCritical, QStringLiteral("既定パターン削除不可"), this);
            return;
        }
    }
    const QString verb = index == 0 ? QStringLiteral("新規") : index == 1 ? QStringLiteral("編集") : QStringLiteral("削除");
    try {
        const QString selected = m_patternBox->currentText();
        QString question, title;
        if (index == 0) {
            question = QStringLiteral("パターン名 【") + name + QStringLiteral("】 を追加しますか？");
            title = QStringLiteral("パターン追加確認");
        } else if (index == 1) {
            question = QStringLiteral("パターン名【") + selected + QStringLiteral("】を 【") + name
                       + QStringLiteral("】に変更してもよろしいですか？");
            title = QStringLiteral("パターン編集確認");
        } else {
            question = QStringLiteral("パターン名 【") + selected + QStringLiteral("】 を削除してもよろしいですか？");
            title = QStringLiteral("パターン削除確認");
        }
        if (MsgBox::show(question, MsgBox::vbOKCancel | MsgBox::vbInformation, title, this) != int(MsgBox::vbOK))
            return;
        // The pattern is read again below, and choosePattern would otherwise ask about saving the
        // edits first.
        m_changed = false;
        mLogData::Write(verb, kScreen, name);
        const int kind = m_kindBox->listIndex();
        // The number comes from the selected entry, so rename and delete act on that row even if
        // another one has the same name; without a selection it is 0.
        const int listed = m_patternBox->listIndex() >= 0 ? m_patternBox->itemData(m_patternBox->listIndex()) : 0;
        const int number = listed > 0 ? listed : 0;
        if (index == 0) {
            // If the name is taken, nothing is written, and the reload below selects the existing
            // pattern of that name.
            if (userRowCount(QStringLiteral("種別=? AND パターン名=?"), {kind, name}) > 0)
                MsgBox::show(QStringLiteral("既に同じパターンが存在します。パターン名を変更してください。"), MsgBox::vbCritical,
                             QStringLiteral("パターン名重複"), this);
            else
                WritePattern(true);
        } else if (index == 1) {
            // Changes the name alone; items, side, split and default mark of the row stay as
            // stored.
            m_db.execute(QStringLiteral("UPDATE 図面マスタ SET パターン名=? WHERE マスタ=False AND 種別=? AND パターン=?"),
                         {name, kind, number});
        } else {
            m_db.execute(QStringLiteral("DELETE FROM 図面マスタ WHERE マスタ=False AND 種別=? AND パターン=?"), {kind, number});
        }
        ReadPatternList();
        // After a delete the name field still holds the name of the deleted pattern, so the
        // default of the kind is loaded instead.
        if (index != 2 && !name.isEmpty())
            selectPatternNamed(name);
        else
            ReadPattern(QStringLiteral("マスタ=False AND 種別=? AND 既定=True"), {kind}, false);
    } catch (const AppError& e) {
        MsgBox::show(QStringLiteral("ErrNumer：") + QString::number(e.number()) + QStringLiteral("ErrDescription：")
                         + e.description(),
                     MsgBox::vbCritical, QStringLiteral("パターン") + verb + QStringLiteral("エラー"), this);
    }
}

void dDrawSetEx::pbSave_Click() {
    if (refusedRight(QStringLiteral("　印刷設定保存")))
        return;
    const QString name = trimBlanks(m_name->text());
    if (name.isEmpty()) {
        MsgBox::show(QStringLiteral("パターン名を入力してください。"), MsgBox::vbCritical, QStringLiteral("パターン名未入力"), this);
        return;
    }
    // The own row is left out by number: pattern 7 named "A" can be saved as "A" again, but not if
    // pattern 9 is also called "A".
    if (userRowCount(QStringLiteral("種別=? AND パターン<>? AND パターン名=?"), {m_kind, m_pattern, name}) > 0) {
        MsgBox::show(QStringLiteral("パターン名が重複しています。\r\nパターン名を再度設定してから保存してください。"),
                     MsgBox::vbCritical, QStringLiteral("重複パターン名検出"), this);
        return;
    }
    // The default mark may be missing here if another user row of the kind has it; otherwise the
    // save would leave the kind without a default.
    if (!m_default->isChecked()
        && userRowCount(QStringLiteral("種別=? AND パターン<>? AND 既定=True"), {m_kind, m_pattern}) == 0) {
        MsgBox::show(QStringLiteral("「既定」の印刷パターンが見つかりません。\r\n"
                                    "他の印刷パターンを「既定」に設定してから保存してください。"),
                     MsgBox::vbCritical, QStringLiteral("既定パターン未検出"), this);
        return;
    }
    if (MsgBox::show(QStringLiteral("種別\t\t【 ") + m_kindBox->currentText() + QStringLiteral(" 】\r\n印刷パターン\t【 ")
                         + m_patternBox->currentText() + QStringLiteral(" 】 の設定を保存します。\r\n\r\nよろしいですか？"),
                     MsgBox::vbOKCancel | MsgBox::vbInformation, QStringLiteral("印刷設定保存"), this)
        != int(MsgBox::vbOK))
        return;
    SavePattern();
    ReadPatternList();
    // Searched by name and not by m_pattern, since a save that had to insert its row leaves
    // m_pattern on the old number.
    const int at = mShellKt::FindComboIndex(m_patternBox, name, false);
    m_loading = true;
    m_patternBox->setListIndex(at);
    m_loading = false;
    // Reads the saved row back. SavePattern has cleared m_changed, so no question comes up.
    choosePattern(at);
}

void dDrawSetEx::pbClear_Click() {
    if (MsgBox::show(QStringLiteral("種別\t\t【 ") + m_kindBox->currentText() + QStringLiteral(" 】\r\n印刷パターン\t【 ")
                         + m_patternBox->currentText()
                         + QStringLiteral(" 】 の設定を初期設定に戻します。\r\n\r\nよろしいですか？"),
                     MsgBox::vbOKCancel | MsgBox::vbQuestion, QStringLiteral("初期設定呼び出し確認"), this)
        != int(MsgBox::vbOK))
        return;
    // Loads the items of the built-in row into the grids alone; the database is not written, and
    // name, number and default mark stay.
    ReadPattern(QStringLiteral("マスタ=True AND 種別=?"), {m_kindBox->listIndex()}, true);
    // Marks the restored items as an unsaved edit, so leaving the pattern asks before they are
    // lost.
    m_changed = true;
}

// ---- the item grids

bool dDrawSetEx::duplicateItem(FlexGrid* grid, int row, int col) const {
    // Compares the shown captions exactly, upper and lower case being different, and passes over
    // the row itself, which would always match.
    const QString text = grid->TextMatrix(row, col);
    for (int r = 1; r < grid->Rows(); ++r)
        if (r != row && grid->TextMatrix(r, col) == text)
            return true;
    return false;
}

void dDrawSetEx::bigAfterEdit(int row, int col) {
    if (m_big->ColKey(col) != kItem || trimBlanks(m_big->TextMatrix(row, col)).isEmpty())
        return;
    if (duplicateItem(m_big, row, col)) {
        MsgBox::show(QStringLiteral("既に追加されています。"), MsgBox::vbCritical, QStringLiteral("追加済"), this);
        // The cell already holds the new text after the edit, so a duplicate has to be taken out
        // again.
        m_big->setTextMatrix(row, col, QString());
        return;
    }
    m_changed = true;
}

void dDrawSetEx::smallAfterEdit(int row, int col) {
    const int display = m_small->ColIndex(kDisplay);
    if (col == display) {
        // A "|" would split the stored list.
        QString text = m_small->TextMatrix(row, col);
        // The index found counts from 0 and DeleteCharAt from 1, hence the + 1: in "A|B" the bar
        // is at 1, character 2 is deleted and "AB" remains. The loop runs until no bar is left.
        for (qsizetype at = text.indexOf(u'|'); at >= 0; at = text.indexOf(u'|'))
            text = mShellKt::DeleteCharAt(text, static_cast<int>(at) + 1);
        m_small->setTextMatrix(row, col, text);
        return;
    }
    if (m_small->ColKey(col) != kItem)
        return;
    const QString item = m_small->TextMatrix(row, col);
    if (trimBlanks(item).isEmpty()) {
        // A display name without an item would have nothing to belong to, so it goes with the
        // item.
        m_small->setTextMatrix(row, display, QString());
        m_changed = true;
        return;
    }
    if (duplicateItem(m_small, row, col)) {
        MsgBox::show(QStringLiteral("既に追加されています。"), MsgBox::vbCritical, QStringLiteral("追加済"), this);
        m_small->setTextMatrix(row, col, QString());
        m_small->setTextMatrix(row, display, QString());
        return;
    }
    // A newly chosen item starts with its own caption as display name and replaces the name of the
    // item that was there before.
    m_small->setTextMatrix(row, display, item);
    m_changed = true;
}

// Display names can be edited in rows that have an item; WritePattern skips rows without one, and
// a name typed there would be lost.
void dDrawSetEx::smallBeforeEdit(int row, int col, bool& cancel) {
    if (m_small->ColKey(col) == kDisplay && trimBlanks(m_small->TextMatrix(row, m_small->ColIndex(kItem))).isEmpty())
        cancel = true;
}

void dDrawSetEx::MoveSmallItem(int row, int step) {
    if (row <= 0) {
        MsgBox::show(QStringLiteral("移動させる項目を選択してください。"), MsgBox::vbCritical, QStringLiteral("移動項目未選択"),
                     this);
        return;
    }
    // The first and the last item row have no neighbour on that side: with Rows() at 11, row 10
    // cannot go down, and row 1 cannot go up into row 0.
    if ((step > 0 && row >= m_small->Rows() - 1) || (step < 0 && row <= 1))
        return;
    try {
        const int to = row + step;
        // Item and display name change places together, so each name stays with its item.
        for (int col = 1; col <= 2; ++col) {
            const QString a = m_small->TextMatrix(row, col);
            m_small->setTextMatrix(row, col, m_small->TextMatrix(to, col));
            m_small->setTextMatrix(to, col, a);
        }
        // The selection goes with the item, so the same item can be moved on step by step.
        m_small->setRow(to);
        const int top = m_small->TopRow();
        if (to < top)
            m_small->setTopRow(to);
        else if (to - top > 12)
            m_small->setTopRow(top + 1);
    } catch (const AppError& e) {
        MsgBox::show(QStringLiteral("ErrNumber：") + QString::number(e.number()) + QStringLiteral("\r\nErrDescription：")
                         + e.description(),
                     MsgBox::vbCritical, QStringLiteral("エラー情報"), this);
    }
}
