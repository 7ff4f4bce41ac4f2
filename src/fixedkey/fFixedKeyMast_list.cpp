// fFixedKeyMast: the key catalogue VsKey. Groups under teal heading rows (marked by
// their row data kGroupMark), each key row with its name, key text and current value;
// the hidden columns keep a user key's オートNo, definition and mode. Columns are
// found by key. Column 0 is the grid's row-header column and is kept at width 0.
#include <QAbstractButton>
#include <QSet>

#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mShellKt_db.h"
#include "fixedkey/cFixedKey.h"
#include "fixedkey/cFixedKey_private.h"
#include "fixedkey/fFixedKeyMast.h"
#include "fixedkey/mFixedKey.h"
#include "platform/controls/VbComboBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/VbConvert.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cGridManager.h"

namespace {

// Rebuilds the whole grid in one pass: the user keys come first, because that step cuts the grid
// back to its header row, and the other groups append below. Values come from the shared replacer
// m_fixedKey, which is handed the search counts as they are found so that later rows can use them.
// The same pass refills the m_constKey combo. setupGridColumns has to run before any of this,
// since cells are addressed through column keys.
const QString kGroupMark = QStringLiteral("subtotal");
constexpr int kHeadingBack = 0x808000;  // &HBBGGRR: teal
constexpr int kHeadingFore = 0xFFFFFF;
constexpr int kKeyFore = 0xFF0000;      // blue
constexpr int kAlignLeftCenter = 1;
constexpr int kAlignGeneral = 9;
constexpr int kSelectExpression = 25;   // the key selector of ReplaceKey is not read
constexpr int kSelectProperty = 27;

// 面積 becomes "[[ %面積% ]]", inner spaces included; the same text is shown in the row and passed to
// ReplaceKey.
QString keyOf(const QString& name) { return QStringLiteral("[[ %") + name + QStringLiteral("% ]]"); }

} // namespace

int fFixedKeyMast::col(const QString& key) const { return m_grid->ColIndex(key); }

// Key rows carry the number 1 as row data, which reads as "1" and so differs from the mark. Row 0
// is the header, and a row outside the grid gives false before its data is asked for.
bool fFixedKeyMast::IsGroupRow(int row) const {
    return row > 0 && row < m_grid->Rows() && m_grid->RowData(row).toString() == kGroupMark;
}

// The other methods find columns by these key strings, so a key renamed here must be renamed in
// the col() calls too, including those in OpenBukkenSearch.
void fFixedKeyMast::setupGridColumns() {
    struct Def {
        const char16_t* key;
        const char16_t* caption;
        int width;
        int alignment;
        bool hidden;
    };
    const Def defs[] = {{u"画像", u"", 465, kAlignGeneral, false},
                        {u"固定キー名称", u"固定キー名称", 1905, kAlignLeftCenter, false},
                        {u"固定キー", u"固定キー", 1905, kAlignLeftCenter, false},
                        {u"オートNo", u"オートNo", 900, kAlignGeneral, true},
                        {u"変換後データ", u"変換後データ", 1200, kAlignLeftCenter, false},
                        {u"固定キー定義", u"固定キー定義", 900, kAlignGeneral, true},
                        {u"モード", u"モード", 900, kAlignGeneral, true}};
    QList<FlexGridModel::Column> columns;
    for (const Def& d : defs) {
        FlexGridModel::Column c;
        c.key = QString::fromUtf16(d.key);
        c.caption = QString::fromUtf16(d.caption);
        c.width = d.width;
        c.alignment = d.alignment;
        c.hidden = d.hidden;
        columns << c;
    }
    m_grid->setRows(1);
    m_grid->setColumns(columns);
    m_grid->setColWidth(0, 0);
    m_grid->setSelectionMode(FlexGrid::SelByRow);
    m_grid->setEditable(0);
    m_grid->setRowHeightMin(255);
}

// Rows count from 0, so the old row count is the index of the new row: with just the header
// present, the heading becomes row 1. Its hidden cells stay empty, so a heading has no オートNo.
void fFixedKeyMast::AddGroupRow(const QString& caption) {
    const int row = m_grid->Rows();
    m_grid->setRows(row + 1);
    m_grid->setTextMatrix(row, col(QStringLiteral("固定キー名称")), caption);
    for (int c = 1; c < m_grid->Cols(); ++c) {
        m_grid->setCellBackColor(row, c, kHeadingBack);
        m_grid->setCellForeColor(row, c, kHeadingFore);
        m_grid->setCellFontBold(row, c, true);
        m_grid->setCellAlignment(row, c, kAlignLeftCenter);
    }
    m_grid->setRowData(row, kGroupMark);
    m_grid->setRowHeight(row, 300);
}

// Appends under the heading added last and returns the new row's index, which MakeUserKeyList
// needs to fill the hidden columns.
int fFixedKeyMast::addKeyRow(const QString& name, const QString& keyText, const QString& value, bool editIcon) {
    const int row = m_grid->Rows();
    m_grid->setRows(row + 1);
    m_grid->setRowData(row, 1);  // outline level under its heading
    if (editIcon)
        m_grid->setCellPicture(row, col(QStringLiteral("画像")), m_editIcon);
    m_grid->setTextMatrix(row, col(QStringLiteral("固定キー名称")), name);
    m_grid->setTextMatrix(row, col(QStringLiteral("固定キー")), keyText);
    m_grid->setTextMatrix(row, col(QStringLiteral("変換後データ")), value);
    return row;
}

// Does nothing until the window is loaded. An exception in one group skips the later groups, the
// colouring and the restored position, but the rows already added stay.
void fFixedKeyMast::MakeFixedKeyList() {
    if (!m_loaded || !m_fixedKey)
        return;
    m_grid->setRedraw(0);
    m_grid->setRowHeightMin(255);
    // Both positions must be read before MakeUserKeyList cuts the grid to one row.
    const int topRow = m_grid->TopRow();
    const int current = m_grid->Row();
    try {
        MakeUserKeyList();
        if (m_showMode != 2)
            MakeCompanyKeyList();
        MakeCountKeyList();
        // Modes 1, 4, 6 and 8 go without the property columns; mode 2, which drops the company
        // group, still gets them. A value outside 0-8 passes both tests, as 0 does.
        if (m_showMode != 1 && m_showMode != 4 && m_showMode != 6 && m_showMode != 8)
            MakeBukkenKeyList();
        if (m_dispTouinfo)
            MakeTouKeyList();
        const int keyCol = col(QStringLiteral("固定キー"));
        for (int r = 1; r < m_grid->Rows(); ++r) {
            m_grid->setCellForeColor(r, keyCol, kKeyFore);
            m_grid->setCellFontBold(r, keyCol, true);
        }
        const int last = m_grid->Rows() - 1;
        // qBound needs its lower limit not above the upper one, hence the test. With 30 as the
        // last row, an old row 55 becomes 30 and an old row 0 becomes 1. Rows are restored by
        // number, so after a deletion the selection can land on another key.
        if (last >= 1) {
            m_grid->setTopRow(qBound(1, topRow, last));
            m_grid->setRow(qBound(1, current, last));
        }
    } catch (...) {
        FixedKeyPrivate::logSkippedStep(QStringLiteral("fFixedKeyMast.MakeFixedKeyList"));
    }
    // Kept outside the try so that a failed rebuild also turns drawing back on.
    m_grid->setRedraw(2);
    control(QStringLiteral("pbFixedKeyEdit"))->setEnabled(false);
    control(QStringLiteral("pbFixedKeyDelete"))->setEnabled(false);
}

// The table is copied to memory first, so the recordset and database of this block are closed
// before any stored search or replacement runs.
void fFixedKeyMast::MakeUserKeyList() {
    struct Row {
        QString autoNo, name, key, mode, definition;
    };
    QList<Row> rows;
    {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 固定キーマスタ ORDER BY オートNo ASC"),
                                             ldb::RecordsetKind::Snapshot);
        RecordsetCloser closer(rs);
        for (; !rs.eof(); rs.moveNext())
            rows << Row{rs[u"オートNo"].text(), rs[u"固定キー名称"].text(), rs[u"固定キー"].text(), rs[u"モード"].text(),
                        rs[u"固定キー定義"].text()};
    }
    // Drops every old row but the header, which is why this group has to be built before the
    // others.
    m_grid->setRows(1);
    AddGroupRow(QStringLiteral("生成した固定キー"));
    m_constKey->clear();
    // The blank first entry lets the combo stand for no key chosen.
    m_constKey->addItem(QString());

    // A count key runs its stored search as its own row is added, so a search that
    // cannot run ends the list there with the rows above it kept; the count is handed to
    // the replacer, so that an expression key below that names it runs no search again.
    QHash<QString, QString> counts;
    for (const Row& r : std::as_const(rows)) {
        const int mode = int(VbConvert::Val(r.mode));
        QString value;
        switch (mode) {
        case 0:
            if (!counts.contains(r.autoNo)) {
                const std::int32_t n = m_fixedKey->GetBukkenSearchData(r.definition, QStringLiteral("物件番号"));
                counts.insert(r.autoNo, QString::number(n));
                m_fixedKey->RememberSearchCount(r.key, n);
            }
            value = counts.value(r.autoNo);
            break;
        // Rows run in ascending オートNo, so the counts remembered in this pass are those of count
        // keys with a lower number than this expression key.
        case 1: value = m_fixedKey->ReplaceKey(r.key, kSelectExpression, false); break;
        case 2: value = r.definition; break;
        // An unknown mode still gets its row, with an empty value.
        default: break;
        }
        // OpenBukkenSearch reads these hidden cells back to recognise the edited key and recover
        // its conditions.
        const int row = addKeyRow(r.name, r.key, value, true);
        m_grid->setTextMatrix(row, col(QStringLiteral("オートNo")), r.autoNo);
        m_grid->setTextMatrix(row, col(QStringLiteral("モード")), r.mode);
        m_grid->setTextMatrix(row, col(QStringLiteral("固定キー定義")), r.definition);
        // Offers count and expression keys as operands and leaves out text keys (mode 2); the item
        // data is the key's オートNo.
        if (mode <= 1)
            m_constKey->addItem(r.key, int(r.autoNo.toLongLong()));
    }
}

// Built-in keys 0-15, less those the mode excludes. Mode 3 skips 7-13 and lists nine keys, mode 5
// skips just 14 and lists fifteen, and mode 7 skips both and lists eight (0-6 and 15).
void fFixedKeyMast::MakeCompanyKeyList() {
    AddGroupRow(QStringLiteral("会社情報関連"));
    const bool noPersons = m_showMode == 3 || m_showMode == 4 || m_showMode == 7 || m_showMode == 8;
    const bool noAgent = m_showMode == 5 || m_showMode == 6 || m_showMode == 7 || m_showMode == 8;
    for (int i = 0; i <= 15; ++i) {
        if (noPersons && i >= 7 && i <= 13)
            continue;
        if (noAgent && i == 14)
            continue;
        const QString key = cFixedKey::GetFixedKey(i);
        // The index picks the key text and also tells ReplaceKey which key it is, so both must use
        // the same numbering. Key 15 is the one built-in key given the edit icon.
        addKeyRow(mFixedKey::TrimKeyName(key), key, m_fixedKey->ReplaceKey(key, std::int16_t(i), false), i == 15);
    }
}

// Continues the built-in numbering after the company keys; these eight are listed in every mode.
void fFixedKeyMast::MakeCountKeyList() {
    AddGroupRow(QStringLiteral("物件情報固定キー"));
    for (int i = 16; i <= 23; ++i) {
        const QString key = cFixedKey::GetFixedKey(i);
        addKeyRow(mFixedKey::TrimKeyName(key), key, m_fixedKey->ReplaceKey(key, std::int16_t(i), false), false);
    }
}

void fFixedKeyMast::MakeBukkenKeyList() {
    AddGroupRow(QStringLiteral("物件情報関連"));
    // Set before the loop, so the values asked for below belong to this property. Without a number
    // the replacer is not called and each row shows " -- ".
    m_fixedKey->setSelectBukkenNo(m_bukkenNo);
    static const QSet<QString> left{QStringLiteral("坪賃料"), QStringLiteral("坪管理費"), QStringLiteral("階迄"),
                                    QStringLiteral("種別"), QStringLiteral("めやす表示")};
    const QStringList names = m_gridManager->GetMasterColumns().split(u',');
    for (const QString& name : names) {
        // The names in the set must match exactly, while owner columns are dropped wherever the
        // word occurs, in full-width or half-width kana. Empty pieces between commas are skipped.
        if (name.isEmpty() || left.contains(name) || name.contains(QStringLiteral("オーナー"), Qt::CaseInsensitive)
            || name.contains(QStringLiteral("ｵｰﾅｰ"), Qt::CaseInsensitive))
            continue;
        const QString key = keyOf(name);
        addKeyRow(name, key,
                  m_bukkenNo.isEmpty() ? QStringLiteral(" -- ") : m_fixedKey->ReplaceKey(key, kSelectProperty, false),
                  false);
    }
    // These seven are not taken from the master's columns and show the placeholder even when a
    // property number is set.
    for (const char16_t* name : {u"Number", u"Price", u"面積(坪)", u"築年数", u"和暦築年月(築年数)", u"西暦築年月(築年数)",
                                 u"徒歩_停歩"})
        addKeyRow(QString::fromUtf16(name), keyOf(QString::fromUtf16(name)), QStringLiteral(" -- "), false);
}

// The query serves for its field names alone, so it makes no difference whether a row with 棟番号 0
// exists. Reading them before the heading is added means a database error leaves no empty group
// behind.
void fFixedKeyMast::MakeTouKeyList() {
    QStringList fields;
    {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs =
            db.openRecordset(QStringLiteral("SELECT * FROM 棟マスタ WHERE 棟番号=0"), ldb::RecordsetKind::Snapshot);
        RecordsetCloser closer(rs);
        for (int i = 0; i < rs.fieldCount(); ++i)
            fields << rs.field(i).name();
    }
    AddGroupRow(QStringLiteral("棟情報関連"));
    static const QSet<QString> left{QStringLiteral("写真1"), QStringLiteral("写真2"), QStringLiteral("写真3"),
                                    QStringLiteral("写真4"), QStringLiteral("写真5"), QStringLiteral("Webコメント")};
    for (const QString& name : std::as_const(fields))
        if (!left.contains(name))
            addKeyRow(name, keyOf(name), QStringLiteral(" -- "), false);
    // Webコメント is left out above and offered here under its (棟) name instead.
    for (const char16_t* name : {u"Webコメント(棟)", u"賃料(棟)", u"共益費_管理費(棟)", u"間取(棟)", u"面積(棟)",
                                 u"駐車場料金(棟)", u"坪賃料(棟)"})
        addKeyRow(QString::fromUtf16(name), keyOf(QString::fromUtf16(name)), QStringLiteral(" -- "), false);
}
