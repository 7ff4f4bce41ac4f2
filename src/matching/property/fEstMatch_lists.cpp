// The columns of both lists, the sent list of the property, the mail kinds and the
// write-back of the sent list's edits.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPixmap>

#include "core/accounts/IStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "matching/property/fEstMatch.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "property/commands/EstMatchSource.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mVSFlex.h"

namespace {

// Defines the columns of both lists, fills the sent list from its table and writes the user's
// edits back. InitGrids must come first, because the other methods find their columns by the keys
// set up there. Choosing a mail kind sets SendMailKind, reloads the sent list with LoadSentList
// and then either reruns the matching or hides the matched rows. FillSentListRow combines the
// stored sending record with current values from the customer master. SaveSentListEdits goes the
// other way and finds each table row by property and customer number.
struct ColumnDef {
    const char16_t* key;
    int width;
};

// The first entry stands for the row-number column: its empty key is never used, only its width.
// The order here is the initial one; cells are reached by key, so an entry can move without
// changes to the code that reads it.
constexpr ColumnDef kMatchColumns[] = {
    {u"", 450},          {u"顧客番号", 900},   {u"顧客コード", 1050}, {u"氏名", 2400},       {u"希望", 900},
    {u"送信", 900},      {u"Email", 2400},     {u"携帯Email", 2400},  {u"賃料", 1200},       {u"業者名", 2250},
    {u"業者Tel", 1500},  {u"特色", 4500},      {u"担当者", 2400},     {u"顧客ﾗﾝｸ", 1500},    {u"オーナー名", 2250},
    {u"オーナーTel", 1500}, {u"会社_学校名", 2400}, {u"部署名", 1200}};

constexpr ColumnDef kSendColumns[] = {
    {u"", 450},          {u"再送", 900},       {u"顧客番号", 900},    {u"顧客コード", 1050}, {u"希望", 900},
    {u"氏名", 2400},     {u"ﾗﾝｸ", 900},        {u"案内", 900},        {u"帯送信", 1050},     {u"図面送信", 1050},
    {u"原紙送信", 1050}, {u"間取送信", 1050},  {u"写真送信", 1050},   {u"地図送信", 1050},   {u"賃料", 1200},
    {u"業者名", 2250},   {u"業者Tel", 1500},   {u"特色", 4500},       {u"賃料変更送信回数", 1050},
    {u"賃料変更フラグ", 1800}, {u"担当者", 2400}, {u"顧客ﾗﾝｸ", 1500},  {u"オーナー名", 2250},
    {u"オーナーTel", 1500}, {u"会社_学校名", 2400}, {u"部署名", 1200}};

template <std::size_t N>
void setupColumns(FlexGrid* grid, const ColumnDef (&defs)[N], const QString& numberKey, const QString& codeKey) {
    QList<FlexGridModel::Column> cols;
    // Starts at 1 because the model does not contain the row-number column. Widths are set in a
    // separate loop from 0, which does cover it.
    for (std::size_t i = 1; i < N; ++i) {
        FlexGridModel::Column c;
        c.key = QString::fromUtf16(defs[i].key);
        c.caption = c.key;
        cols << c;
    }
    grid->setColumns(cols);
    for (std::size_t i = 0; i < N; ++i)
        grid->setColWidth(int(i), defs[i].width);
    const bool codeMode = ConfigSetting.CCodeMode != 0;
    // Exactly one of the two identifier columns is visible. The hidden one keeps its cells, so the
    // customer number can still be read when the list shows codes.
    grid->setColHidden(grid->ColIndex(numberKey), codeMode);
    grid->setColHidden(grid->ColIndex(codeKey), !codeMode);
    grid->setSelectionMode(FlexGrid::SelByRow);
    // Users can drag columns to other places, so a column's position has to be looked up with
    // ColIndex and not taken from the arrays above.
    grid->setExplorerBar(FlexGrid::ExMove);
    grid->setAllowUserResizing(FlexGrid::ResizeColumns);
}

// Customer number and code cells of the sent list.
constexpr int kKeyCellColor = 8421631;
// Colours are stored with red in the lowest byte, as paintRibbon unpacks them: 16777088 is
// 0xFFFF80, which gives red 128, green 255 and blue 255.
constexpr int kSelectedRibbon = 16777088;
constexpr int kOtherRibbon = 10287868;

QString sentTable() { return StoreTables::name(QStringLiteral("送信済みリスト")); }

void paintRibbon(QPushButton* b, int vbColor) {
    QPalette p = b->palette();
    p.setColor(QPalette::Button, QColor(vbColor & 0xFF, (vbColor >> 8) & 0xFF, (vbColor >> 16) & 0xFF));
    b->setPalette(p);
}

} // namespace

// The columns of the match list must exist before ClearMatchList runs, since that sizes its row
// texts by Cols(). The sent list starts with its header row alone.
void fEstMatch::InitGrids() {
    const EstMatchSource& src = MatchSource();
    m_txBukNo->setText(QString::number(src.BukkenNo));
    m_txBukkenNm->setText(src.Name);
    m_txBukkenCode->setText(src.BukkenCode);
    setupColumns(m_vsMatch, kMatchColumns, QStringLiteral("顧客番号"), QStringLiteral("顧客コード"));
    ClearMatchList();
    setupColumns(m_vsSend, kSendColumns, QStringLiteral("顧客番号"), QStringLiteral("顧客コード"));
    m_vsSend->setRows(1);
}

void fEstMatch::ClearMatchList() {
    // Shrinking to the header first discards the old rows with their marks and pictures, so the
    // new rows start blank.
    m_vsMatch->setRows(1);
    std::vector<QStringList> rows;
    // Sixteen placeholder rows carry just their number. Their customer number is empty, so
    // parsedCustomer fails on them and the click handlers leave them alone.
    for (int i = 1; i <= 16; ++i) {
        QStringList r(m_vsMatch->Cols());
        r[0] = QString::number(i);
        rows.push_back(r);
    }
    m_vsMatch->setRows(17);
    m_vsMatch->setRowTexts(1, rows);
}

// A text that already contains 万 is passed through unchanged, so it is not formatted as a number;
// an empty value stays empty.
QString fEstMatch::RentCellText(const QString& stored) {
    if (stored.contains(u'万'))
        return stored;
    return stored.isEmpty() ? QString() : mShellKt::FormatComma(stored, 4);
}

// The column name becomes part of the SQL, since names cannot be bound as parameters, and is
// therefore bracketed; the customer number is bound. A customer without a record gives an empty
// string, the same as an empty field. Each call runs its own query.
QString fEstMatch::GetCustomerField(ldb::Database& db, qint64 custNo, const QString& column) {
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT ") + ldb::sqltext::bracketName(column) +
                                             QStringLiteral(" FROM ") + StoreTables::name(QStringLiteral("顧客マスタ")) +
                                             QStringLiteral(" WHERE 顧客番号=?"),
                                         ldb::RecordsetKind::Snapshot, 0, {custNo});
    const QString text = rs.eof() ? QString() : rs.field(0).text();
    rs.close();
    return text;
}

// Expects the row to exist and rs to stand on a record, and does not move rs. The keys in the
// first loop are named alike in grid and table; those that differ, such as 希望 from 希望番号, are set
// one by one.
void fEstMatch::FillSentListRow(ldb::Database& db, int row, int number, ldb::Recordset& rs) {
    FlexGrid* g = m_vsSend;
    const auto put = [&](const char16_t* key, const QString& text) {
        if (const int c = g->ColIndex(QString::fromUtf16(key)); c > 0)
            g->setTextMatrix(row, c, text);
    };
    const auto field = [&](const char16_t* name) { return rs.field(QStringView(name)).text(); };
    g->setTextMatrix(row, 0, QString::number(number));
    for (const char16_t* k : {u"顧客番号", u"顧客コード", u"氏名", u"帯送信", u"図面送信", u"原紙送信", u"間取送信",
                              u"写真送信", u"地図送信", u"業者名", u"業者Tel", u"特色", u"オーナー名", u"オーナーTel",
                              u"会社_学校名", u"部署名"})
        put(k, field(k));
    put(u"希望", field(u"希望番号"));
    put(u"ﾗﾝｸ", field(u"ランク"));
    put(u"案内", rs.field(u"案内").toBool() ? QStringLiteral("済") : QString());
    put(u"再送", QString());
    if (const int c = g->ColIndex(QStringLiteral("再送")); c > 0)
        g->setCellPicture(row, c, QPixmap());
    put(u"賃料", RentCellText(field(u"賃料")));
    const QVariant count = rs.field(u"賃料変更送信回数").value();
    put(u"賃料変更送信回数", (count.isNull() ? QString() : QString::number(count.toDouble())) + u'回');  // Null: "回" alone
    if (rs.field(u"賃料変更Flg").toBool()) {
        put(u"賃料変更フラグ", QStringLiteral("賃料変更"));
        g->setCellPicture(row, g->ColIndex(QStringLiteral("賃料変更フラグ")), IconPicture(QStringLiteral("Many_OBJ")));
    }
    const qint64 cust = rs.field(u"顧客番号").toLong();
    // Read from the customer master now, not from the sending record. 顧客ﾗﾝｸ is thus the customer's
    // own rank, while ﾗﾝｸ above is the rank stored with this sending.
    put(u"担当者", GetCustomerField(db, cust, QStringLiteral("担当者")));
    put(u"顧客ﾗﾝｸ", GetCustomerField(db, cust, QStringLiteral("ランク")));
}

void fEstMatch::LoadSentList(bool rentChange) {
    const qint32 no = MatchSource().BukkenNo;
    const QString t = sentTable();
    // The rent-change query starts from a right join, but its conditions on T_取扱物件 drop entries
    // without a matching property. What remains are this property's entries with 物件分類 0 and the
    // rent-change flag set.
    const QString sql =
        rentChange ? QStringLiteral("SELECT 物件分類,") + t + QStringLiteral(".* FROM T_取扱物件 RIGHT JOIN ") + t +
                         QStringLiteral(" ON T_取扱物件.物件番号=") + t +
                         QStringLiteral(".物件番号 WHERE T_取扱物件.物件番号=? AND 物件分類=0 AND ") + t +
                         QStringLiteral(".賃料変更Flg=TRUE ORDER BY ") + t + QStringLiteral(".顧客番号")
                   : QStringLiteral("SELECT * FROM ") + t + QStringLiteral(" WHERE 物件番号=? ORDER BY 顧客番号");
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot, 0, {no});
    // Skipped for an empty result, which has no record to move to. moveFirst is needed so that the
    // fill loop below starts at the first record again.
    if (!rs.eof()) {
        rs.moveLast();
        rs.moveFirst();
    }
    m_txFinSrch->setText(QString::number(rs.recordCount()) + u'人');
    m_vsSend->setRows(1);
    for (int n = 1; !rs.eof(); rs.moveNext(), ++n) {
        // Row 0 is the header, so record n needs n + 1 rows before its cells can be written.
        m_vsSend->setRows(n + 1);
        m_vsSend->setRowHeight(n, 300);
        FillSentListRow(db, n, n, rs);
        for (const char16_t* k : {u"顧客番号", u"顧客コード"})
            m_vsSend->setCellBackColor(n, m_vsSend->ColIndex(QString::fromUtf16(k)), kKeyCellColor);
    }
    rs.close();
    // Closed only after the loop, because FillSentListRow runs its customer queries on the same
    // connection.
    mShellKt::CloseObjects(db);
    mVSFlex::ReadColPositionMatch(QStringLiteral("BukkenSend"), *m_vsSend, QStringLiteral("BM"));
}

// Index 4 means the rent-change kind and any other index the normal one. A click on the ribbon
// that is already pressed releases it; it is then pressed again and nothing is reloaded.
void fEstMatch::rbnSelectMail_Click(int index) {
    QPushButton* normal = m_rbnSelectMail[0];
    QPushButton* rent = m_rbnSelectMail[4];
    QPushButton* clicked = index == 4 ? rent : normal;
    // the ribbons act as one pair: the pressed one stays pressed
    if (!clicked->isChecked()) {
        clicked->setChecked(true);
        return;
    }
    (index == 4 ? normal : rent)->setChecked(false);
    paintRibbon(clicked, kSelectedRibbon);
    paintRibbon(index == 4 ? normal : rent, kOtherRibbon);
    // Set before the lists are rebuilt, so code reached through them sees the new kind.
    SendMailKind = index == 4 ? 1 : 0;
    LoadSentList(SendMailKind == 1);
    RefreshMatchedList(SendMailKind);
}

void fEstMatch::RefreshMatchedList(int kind) {
    if (kind == 0) {
        RunMatching(false);
        return;
    }
    // Rent-change kind: the matched rows stay but are hidden, and lose their send
    // marks, so that no send run reaches a customer the user cannot see.
    m_txBkSrch->setText(QStringLiteral("0人"));
    const int markCol = m_vsMatch->ColIndex(QStringLiteral("送信"));
    for (int r = 1; r < m_vsMatch->Rows(); ++r) {
        if (markCol > 0 && !m_vsMatch->TextMatrix(r, markCol).isEmpty())
            setMark(m_vsMatch, r, QStringLiteral("送信"), QString());
        m_vsMatch->setRowHidden(r, true);
    }
}

// Writes every sent-list row that has a customer number, changed or not, with a single commit at
// the end. The short form stores just rank and guide flag; the full form also stores the property
// name from its text box, the customer's code and name and the sending columns.
void fEstMatch::SaveSentListEdits(bool rankAndGuideOnly) {
    const int noCol = m_vsSend->ColIndex(QStringLiteral("顧客番号"));
    if (m_vsSend->Rows() <= 1 || noCol <= 0)
        return;
    const qint32 property = MatchSource().BukkenNo;
    const auto cell = [this](int r, const char16_t* key) {
        const int c = m_vsSend->ColIndex(QString::fromUtf16(key));
        return c > 0 ? m_vsSend->TextMatrix(r, c) : QString();
    };
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    {
        // The inner block ends the transaction object's life before CloseObjects closes the
        // connection it works on.
        ldb::Transaction tx(db);
        const QString where = QStringLiteral(" WHERE 物件番号=? AND 顧客番号=?");
        const QString rankSql = QStringLiteral("UPDATE ") + sentTable() + QStringLiteral(" SET ランク=?,案内=?") + where;
        const QString fullSql = QStringLiteral("UPDATE ") + sentTable() +
                                QStringLiteral(" SET 物件名=?,顧客コード=?,氏名=?,ランク=?,案内=?,帯送信=?,図面送信=?,"
                                               "原紙送信=?,間取送信=?,写真送信=?,地図送信=?") +
                                where;
        for (int r = 1; r < m_vsSend->Rows(); ++r) {
            bool ok = false;
            const qint64 cust = parsedCustomer(m_vsSend->TextMatrix(r, noCol), ok);
            if (!ok)
                continue;  // a row without a customer number has no table row
            // Any text in the cell counts as guided; the click handler writes 済 or nothing.
            const bool guided = !cell(r, u"案内").isEmpty();
            if (rankAndGuideOnly)
                db.execute(rankSql, {cell(r, u"ﾗﾝｸ"), guided, property, cust});
            else
                db.execute(fullSql, {m_txBukkenNm->text(), cell(r, u"顧客コード"), cell(r, u"氏名"), cell(r, u"ﾗﾝｸ"),
                                     guided, cell(r, u"帯送信"), cell(r, u"図面送信"), cell(r, u"原紙送信"),
                                     cell(r, u"間取送信"), cell(r, u"写真送信"), cell(r, u"地図送信"), property, cust});
        }
        tx.commit();
    }
    mShellKt::CloseObjects(db);
}

// Callers must test ok and not the result, because 0 is returned both for the text 0 and for a
// failure. Surrounding blanks are allowed: " 120 " gives 120, while an empty cell sets ok to
// false.
qint64 fEstMatch::parsedCustomer(const QString& text, bool& ok) {
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}
