// The sent list of the matching window: its load by mail kind, the re-send updates of
// its rows in 送信済みリスト<n> with the previous-resent log, and the row colours.
// Rows are found by the customer number and the row's No as parsed integers, bound.
#include <QCoreApplication>
#include <QScopeGuard>
#include <QFont>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTextEdit>
#include <vector>

#include "core/config/ConfigSetting.h"
#include "core/dialogs/dProgressBox.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/syslib/SysLib_input.h"
#include "matching/window/fCustMatch.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbFormat.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mVSFlex.h"

namespace {

// The same text is written into the 賃料変更フラグ cell by fillSendRows and compared again by
// UpdateSentRow and ColourSendRows, so all three depend on this one constant.
const QString kRentChanged = QStringLiteral("賃料変更");
constexpr int kNumberColour = 0x8080FF; // &H8080FF: red FF, green 80, blue 80

// The pictures of the lists' icon list, drawn once each: a coloured disc with a letter.
QPixmap drawIcon(const QColor& fill, const QColor& edge, const QString& letter) {
    QPixmap pm(14, 14);
    // A new QPixmap has undefined content, so the area around the disc has to be cleared before
    // painting.
    pm.fill(Qt::transparent);
    QPainter painter(&pm);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(fill);
    painter.setPen(edge);
    // The disc spans 1 to 13 in a 14 pixel square, which leaves room for the outline and its
    // smoothed edge.
    painter.drawEllipse(1, 1, 12, 12);
    painter.setPen(Qt::black);
    QFont f = painter.font();
    f.setPixelSize(9);
    painter.setFont(f);
    painter.drawText(QRect(0, 0, 14, 14), Qt::AlignCenter, letter);
    return pm;
}

const QPixmap& moneyPicture() { return fCustMatch::IconPicture(QStringLiteral("MONEY")); }

// Blanks at the ends are accepted, but empty text or text such as "12a" throws error 13 with the
// field's name, so no caller goes on with a number of 0 by mistake.
qint64 parsedNumber(const QString& text, const char* what) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw VbError(13, QStringLiteral("型が一致しません。(") + QString::fromUtf8(what) + u')');
    return n;
}

// Kinds 2 to 5 are the mail kinds 1 to 4 of RecordResend shifted by one; 0 and 1 come from its
// flag argument. Another kind gives an empty name.
QString logKindName(int kind) {
    switch (kind) {
    case 0: return QStringLiteral("再送");
    case 1: return QStringLiteral("画像");
    case 2: return QStringLiteral("商談中送信");
    case 3: return QStringLiteral("成約済送信");
    case 4: return QStringLiteral("部屋止め送信");
    case 5: return QStringLiteral("賃料変更送信");
    default: return {};
    }
}

} // namespace

// An unknown or empty key gives a null pixmap, not an error. Both results are references to
// function statics, so callers may hold them without copying.
const QPixmap& fCustMatch::IconPicture(const QString& key) {
    // Built on the first call and not at program start, because a QPixmap needs the GUI
    // application object to exist.
    static const QHash<QString, QPixmap> icons = [] {
        const QColor web(0x30, 0x90, 0xE0), off(0xB0, 0xB0, 0xB0);
        QHash<QString, QPixmap> h;
        h.insert(QStringLiteral("HOUSE"), drawIcon(web, web.darker(), QStringLiteral("メ")));
        h.insert(QStringLiteral("HOUSE_HP"), drawIcon(off, off.darker(), QStringLiteral("メ")));
        h.insert(QStringLiteral("MEMBER"), drawIcon(QColor(0x40, 0xB0, 0x60), QColor(0x20, 0x60, 0x30), QStringLiteral("会")));
        h.insert(QStringLiteral("MEMBER_HP"), drawIcon(off, off.darker(), QStringLiteral("会")));
        h.insert(QStringLiteral("HPSECRET"), drawIcon(QColor(0x90, 0x60, 0xC0), QColor(0x50, 0x30, 0x70), QStringLiteral("ラ")));
        h.insert(QStringLiteral("HPSECRET_HP"), drawIcon(off, off.darker(), QStringLiteral("ラ")));
        h.insert(QStringLiteral("HPOPEN"), drawIcon(QColor(0xF0, 0x70, 0x50), QColor(0x90, 0x30, 0x20), QStringLiteral("未")));
        h.insert(QStringLiteral("MAIL_OBJ"), drawIcon(QColor(0x30, 0x80, 0xF0), QColor(0x10, 0x40, 0x90), QStringLiteral("✉")));
        h.insert(QStringLiteral("NOMAIL_OBJ"), drawIcon(QColor(0xA0, 0xA0, 0xA0), QColor(0x50, 0x50, 0x50), QStringLiteral("×")));
        h.insert(QStringLiteral("DELETE_OBJ"), drawIcon(QColor(0xE0, 0x40, 0x40), QColor(0x80, 0x10, 0x10), QStringLiteral("削")));
        h.insert(QStringLiteral("MONEY"), drawIcon(QColor(0xE8, 0xB8, 0x20), QColor(0x80, 0x60, 0x00), QStringLiteral("¥")));
        return h;
    }();
    static const QPixmap none;
    const auto it = icons.constFind(key);
    return it == icons.constEnd() ? none : *it;
}

// Options 1 to 3 each have a coloured icon for published and a grey one for unpublished: option 2
// unpublished gives MEMBER_HP. With any other option, -1 for a property not found included, a
// published property has no icon and an unpublished one gets HPOPEN.
QString fCustMatch::PublishIconKey(int option, bool hpPublished) {
    switch (option) {
    case 1: return hpPublished ? QStringLiteral("HOUSE") : QStringLiteral("HOUSE_HP");
    case 2: return hpPublished ? QStringLiteral("MEMBER") : QStringLiteral("MEMBER_HP");
    case 3: return hpPublished ? QStringLiteral("HPSECRET") : QStringLiteral("HPSECRET_HP");
    default: return hpPublished ? QString() : QStringLiteral("HPOPEN");
    }
}

// Columns are looked up by key, so a moved column is still found; a result of 0 or less is
// skipped. An empty key hands the grid a null pixmap.
void fCustMatch::putPublishIcon(FlexGrid* grid, int row, const QString& key) {
    const QPixmap& picture = IconPicture(key);
    for (const char16_t* col : {u"No", u"物件コード"})
        if (const int c = grid->ColIndex(QString::fromUtf16(col)); c > 0)
            grid->setCellPicture(row, c, picture, 1);
}

// Returns the publish option, or -1 when neither table has the property. A null grid or a row
// outside the data rows only skips the icon; the option is still read and returned.
std::int16_t fCustMatch::SetPublishIcon(ldb::Database& db, FlexGrid* grid, int row, qint64 propertyNo) {
    int option = -1;
    bool hp = false;
    // T_取扱物件 is asked first and the loop stops at the first hit, so T_不要物件 counts only for
    // properties the first table lacks.
    for (const char16_t* t : {u"T_取扱物件", u"T_不要物件"}) {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT HP公開,公開オプション FROM ") + QString::fromUtf16(t) +
                                                 QStringLiteral(" WHERE 物件番号=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {propertyNo});
        const bool found = !rs.eof();
        if (found) {
            hp = rs.field(0).toBool();
            option = int(VbConvert::Val(rs.field(1).text()));
        }
        rs.close();
        if (found)
            break;
    }
    if (grid && row >= 1 && row < grid->Rows())
        putPublishIcon(grid, row, PublishIconKey(option, hp));
    return std::int16_t(option);
}

// The outputs are reset before the search, so a property in neither table comes back as class 4
// with empty dates and not with the caller's old values. fillSendRows uses the same default class
// in its State.
void fCustMatch::ReadBukkenState(ldb::Database& db, qint64 propertyNo, int& cls, QString& checkedDate,
                                 QString& registeredDate) {
    cls = 4;
    checkedDate.clear();
    registeredDate.clear();
    for (const char16_t* t : {u"T_取扱物件", u"T_不要物件"}) {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 物件番号,物件分類,確認日,登録日 FROM ") + QString::fromUtf16(t) +
                                                 QStringLiteral(" WHERE 物件番号=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {propertyNo});
        const bool found = !rs.eof();
        if (found) {
            cls = int(rs[u"物件分類"].toLong());
            checkedDate = rs[u"確認日"].text();
            registeredDate = rs[u"登録日"].text();
        }
        rs.close();
        if (found)
            return;
    }
}

// Counts the price-history rows of one property; fillSendRows gets the same figure for a whole
// list with a grouped query instead of calling this per row.
int fCustMatch::GetRentChangeCount(ldb::Database& db, qint64 propertyNo) {
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT COUNT(*) AS 賃料変更回数 FROM 価格履歴マスタ WHERE 物件No=?"),
                                         ldb::RecordsetKind::Snapshot, 0, {propertyNo});
    const int n = rs.eof() ? 0 : int(rs.field(0).toLong());
    rs.close();
    return n;
}

// True also for text that is not a number, in which case no database is opened, and for a property
// that stands only in T_不要物件.
bool fCustMatch::IsNotHandledProperty(const QString& propertyNo) {
    bool ok = false;
    const qint64 no = propertyNo.trimmed().toLongLong(&ok);
    if (!ok)
        return true;
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 物件番号 FROM T_取扱物件 WHERE 物件番号=?"),
                                         ldb::RecordsetKind::Snapshot, 0, {no});
    const bool none = rs.eof();
    rs.close();
    // The connection was opened here, so it is closed here, after the recordset that reads through
    // it.
    mShellKt::CloseObjects(db);
    return none;
}

// Gives the index of the first checked button, 0 to 4. With none checked the result is 0 as well,
// so callers can't tell that case from the first kind.
int fCustMatch::MailKind() const {
    for (int i = 0; i < 5; ++i)
        if (m_rbnSelectMail[std::size_t(i)]->isChecked())
            return i;
    return 0;
}

// Entries 0 to 4 are the property classes and 5 is the rent-changed colour picked by
// ColourSendRows. An entry out of range or a setting that is not hexadecimal gives white, so a bad
// setting still leaves the list readable.
int fCustMatch::BunruiColor(int entry) {
    if (entry < 0 || entry > 5)
        return 0xFFFFFF;
    bool ok = false;
    const int c = SysLib::SwapColorHex(ConfigSetting.Bunrui[std::size_t(entry)]).toInt(&ok, 16);
    return ok ? c : 0xFFFFFF;
}

// Freezes and empties the grid, fills it through fillSendRows, then restores the column layout,
// colours the rows and sets the count. The steps after the try block also run when an AppError was
// reported, so the rows read up to then are still shown.
void fCustMatch::LoadSendList(int classFilter, bool rentChanged) {
    const QString table = StoreTables::name(QStringLiteral("送信済みリスト"));
    const qint64 cust = m_customer.CustNo;
    // Each listed row keeps the key of its own stored row: a pair may be stored twice.
    m_dbSend.setRecordSource(QStringLiteral("SELECT rowid AS 行キー, * FROM ") + table + QStringLiteral(" WHERE 顧客番号=") +
                             QString::number(cust) + (rentChanged ? QStringLiteral(" AND 賃料変更Flg=TRUE") : QString()) +
                             QStringLiteral(" ORDER BY 物件番号"));
    m_vsSend->setRedraw(0);
    // Row 0 is the heading; cutting down to it drops the previous list even when the new query
    // returns nothing.
    m_vsSend->setRows(1);
    // The 送信順番 column is loaded empty, so the numbering of rows picked for re-sending starts over
    // with it.
    NextResendOrder = 0;
    // fillSendRows raises this from -1 to 0 just before its loop and then counts each record. A
    // failure on the 8th record leaves 8 for the label, while a failure before the loop leaves -1
    // and the label falls back to the grid's rows.
    int read = -1;  // the rows read when the fill failed
    try {
        m_dbSend.refresh();
        ldb::Recordset rs = m_dbSend.recordset();
        if (!rs.eof())
            fillSendRows(rs, classFilter, rentChanged, read);
        // Reached only without an exception. The label must then show the listed rows, which can
        // be fewer than those read because the filters skip some.
        read = -1;
    } catch (const AppError& e) {
        if (dProgressBox::isLoaded())
            dProgressBox::instance().CloseWindow();
        MsgBox::show(QStringLiteral("ErrorNo.") + QString::number(e.number()) + QStringLiteral("\r\nErrorInfo：") + e.description(),
                     MsgBox::vbCritical, QStringLiteral("マッチング処理エラー"));
    }
    mVSFlex::ReadColPositionMatch(QStringLiteral("CustMatchSend"), *m_vsSend, QStringLiteral("CM"));
    // The colours are worked out from the cell texts, so this has to follow the fill.
    ColourSendRows();
    m_vsSend->setRedraw(1);
    // after a failure the rows read so far, else the rows listed
    m_lbSendCount->setText(QString::number(read >= 0 ? read : m_vsSend->Rows() - 1) + QStringLiteral("件"));
    m_rbnAllRept->setChecked(false);
    // Also the progress window a registration left open for this reload.
    if (dProgressBox::isLoaded())
        dProgressBox::instance().CloseWindow();
}

// Gathers the property data with a few queries, decides once per grid column where its text comes
// from, builds the rows in memory and hands them to the grid together. An exception goes on to the
// caller with read holding the number of records started.
void fCustMatch::fillSendRows(ldb::Recordset& rs, int classFilter, bool rentChanged, int& read) {
    const QString table = StoreTables::name(QStringLiteral("送信済みリスト"));
    const qint64 cust = m_customer.CustNo;
    // class and dates of the listed properties (the current table wins) and their
    // price-history counts, each read in one query
    struct State { int cls = 4; QString checked, registered; int option = -1; bool hp = false; };
    QHash<qint64, State> states;
    QHash<qint64, int> priceChanges;
    ldb::Database db = m_dbSend.database();
    const QString listed = QStringLiteral(" IN (SELECT 物件番号 FROM ") + table + QStringLiteral(" WHERE 顧客番号=?)");
    // The reverse of the order in ReadBukkenState, with the same outcome: insert replaces an
    // existing entry, so T_取扱物件 has to come last to win.
    for (const QString& t : {QStringLiteral("T_不要物件"), QStringLiteral("T_取扱物件")}) {
        ldb::Recordset p = db.openRecordset(QStringLiteral("SELECT 物件番号,物件分類,確認日,登録日,HP公開,公開オプション FROM ") + t +
                                                QStringLiteral(" WHERE 物件番号") + listed,
                                            ldb::RecordsetKind::Snapshot, 0, {cust});
        for (; !p.eof(); p.moveNext())
            states.insert(p[u"物件番号"].toLong(),
                          State{int(p[u"物件分類"].toLong()), p[u"確認日"].text(), p[u"登録日"].text(),
                                int(VbConvert::Val(p[u"公開オプション"].text())), p[u"HP公開"].toBool()});
        p.close();
    }
    {
        // A property without price history yields no group; the later lookup then gives 0 and the
        // cell reads "0回".
        ldb::Recordset p = db.openRecordset(QStringLiteral("SELECT 物件No,COUNT(*) AS 件数 FROM 価格履歴マスタ WHERE 物件No") +
                                                listed + QStringLiteral(" GROUP BY 物件No"),
                                            ldb::RecordsetKind::Snapshot, 0, {cust});
        for (; !p.eof(); p.moveNext())
            priceChanges.insert(p.field(0).toLong(), int(p.field(1).toLong()));
        p.close();
    }

    // grid column -> how its text is made, resolved once
    enum Source { Empty, Field, Number, Wish, Address, Shown, Class, Checked, Registered, Count, Flag, Changes, Bool, Points };
    const int cols = m_vsSend->Cols();
    // Column 0 keeps its Empty entry and is not looked up, since the loop below writes the running
    // number there.
    std::vector<std::pair<Source, int>> how(std::size_t(cols), {Empty, -1});
    // Holds the columns whose text is not simply the stored field of the same name. Columns not
    // named here are copied from the recordset, so a new plain column needs no entry.
    const QHash<QString, Source> special = {
        {QStringLiteral("送信"), Empty},        {QStringLiteral("送信順番"), Empty},
        {QStringLiteral("画像公開方式"), Empty}, {QStringLiteral("No"), Number},
        {QStringLiteral("希望"), Wish},          {QStringLiteral("住所"), Address},
        {QStringLiteral("案内"), Shown},         {QStringLiteral("分類"), Class},
        {QStringLiteral("確認日"), Checked},     {QStringLiteral("登録日"), Registered},
        {QStringLiteral("賃料変更送信回数"), Count}, {QStringLiteral("賃料変更フラグ"), Flag},
        {QStringLiteral("賃料変更回数"), Changes}, {QStringLiteral("成約済送信"), Bool},
        {QStringLiteral("商談中送信"), Bool},    {QStringLiteral("部屋止め送信"), Bool},
        {QStringLiteral("評価点"), ConfigSetting.EvaluationFunction == 1 ? Points : Empty}};
    // A column with no field of its name keeps a negative index, which the row loop turns into a
    // blank cell, or "0" for the Bool columns.
    for (int c = 1; c < cols; ++c) {
        const QString key = m_vsSend->ColKey(c);
        const auto it = special.find(key);
        if (it != special.end())
            how[std::size_t(c)] = {*it, *it == Bool || *it == Points ? rs.fieldIndex(key) : -1};
        else
            how[std::size_t(c)] = {Field, rs.fieldIndex(key)};
    }
    const int noField = rs.fieldIndex(u"物件番号");
    const int wishField = rs.fieldIndex(u"希望番号");
    const int addressField = rs.fieldIndex(u"住所1");
    const int shownField = rs.fieldIndex(u"案内");
    const int countField = rs.fieldIndex(u"賃料変更送信回数");
    const int flagField = rs.fieldIndex(u"賃料変更Flg");
    const int keyField = rs.fieldIndex(u"行キー");

    dProgressBox::instance().OpenWindow(this, QStringLiteral("送信済物件読込み処理中・・・"), int(rs.recordCount()),
                                        QStringLiteral("マッチング処理"));
    std::vector<QStringList> rows;
    std::vector<QString> icons;
    std::vector<qint64> keys;
    QList<int> flagged;
    // The rows made so far go into the grid also when a read fails on the way.
    const auto putRows = [&] {
        // The rows must exist before texts, pictures and row data can be set on them. The index i
        // of icons and keys belongs to grid row i + 1, below the heading.
        m_vsSend->setRows(1 + int(rows.size()));
        m_vsSend->setRowTexts(1, rows);
        const int flagCol = m_vsSend->ColIndex(QStringLiteral("賃料変更フラグ"));
        for (int r : flagged)
            m_vsSend->setCellPicture(r, flagCol, moneyPicture(), 1);
        for (std::size_t i = 0; i < icons.size(); ++i)
            if (!icons[i].isEmpty())
                putPublishIcon(m_vsSend, int(i) + 1, icons[i]);
        // The stored row's key travels with the grid row; SentRowKey reads it back when
        // UpdateSentRow needs the record.
        for (std::size_t i = 0; i < keys.size(); ++i)
            m_vsSend->setRowData(int(i) + 1, keys[i]);
    };
    // Runs putRows when an exception leaves the loop, so the caller finds the finished rows in the
    // grid.
    auto keep = qScopeGuard(putRows);
    read = 0;
    for (; !rs.eof(); rs.moveNext()) {
        // Keeps the window responsive on long lists. Event handlers can therefore run between two
        // records, before this load has put its rows into the grid.
        QCoreApplication::processEvents();
        // Counts records read and not rows listed, so the bar also advances over the ones filtered
        // out below.
        dProgressBox::instance().ShowWindow(++read);
        const qint64 no = rs.field(noField).toLong();
        // A property in neither table gets the default State: class 4, empty dates and the HPOPEN
        // icon.
        const State st = states.value(no);
        // The rent-change list keeps only class 0, even where the stored flag is set for a
        // property of another class.
        if (rentChanged && st.cls != 0)
            continue;
        // Only 1 to 3 filter. With 2, a class 1 row is skipped; with 0 or 4 every class passes.
        if (classFilter >= 1 && classFilter <= 3 && classFilter != st.cls)
            continue;
        const bool flag = rs.field(flagField).toBool();
        QStringList row;
        row.reserve(cols);
        // Numbers the listed rows without gaps: if the second of three records is filtered out,
        // the other two show 1 and 2.
        row << QString::number(int(rows.size()) + 1);
        for (int c = 1; c < cols; ++c) {
            const auto [src, f] = how[std::size_t(c)];
            switch (src) {
            case Empty: row << QString(); break;
            case Field: row << (f >= 0 ? rs.field(f).text() : QString()); break;
            case Number: row << QString::number(no); break;
            case Wish: row << rs.field(wishField).text(); break;
            case Address: row << rs.field(addressField).text(); break;
            case Shown: row << (rs.field(shownField).toBool() ? QStringLiteral("済") : QString()); break;
            case Class: row << QString::number(st.cls); break;
            case Checked: row << st.checked; break;
            case Registered: row << st.registered; break;
            // Str puts a space before a positive number, so 3 becomes " 3" and needs trimming to
            // give "3回".
            case Count: row << VbFormat::Str(rs.field(countField).toDouble()).trimmed() + QStringLiteral("回"); break;
            case Flag: row << (flag ? kRentChanged : QString()); break;
            case Changes: row << QString::number(priceChanges.value(no)) + QStringLiteral("回"); break;
            case Bool: row << (f >= 0 && rs.field(f).toBool() ? QStringLiteral("1") : QStringLiteral("0")); break;
            case Points: row << (f >= 0 ? VbFormat::Str(VbConvert::Val(rs.field(f).text())).trimmed() : QString()); break;
            }
        }
        // The row is not in rows yet, so its grid row is size + 1: the first listed record has
        // size 0 and goes to row 1.
        if (flag)
            flagged << int(rows.size()) + 1;
        icons.push_back(PublishIconKey(st.option, st.hp));
        keys.push_back(keyField >= 0 ? rs.field(keyField).toLong() : 0);
        rows.push_back(std::move(row));
    }
    // Dismissed so that the rows are not put twice. The direct call lets an exception from the
    // grid reach the caller; thrown from the guard's destructor it would end the program.
    keep.dismiss();
    putRows();
    dProgressBox::instance().CloseWindow();
}

// Marks the row's cell for the selected mail kind, chooses the log kind and leaves the storing to
// UpdateSentRow. Returns the name of the sending. A null grid means the sent list itself.
QString fCustMatch::RecordResend(FlexGrid* grid, int row, int flag) {
    FlexGrid* g = grid ? grid : m_vsSend;
    const auto setCell = [&](const char16_t* key) {
        const int c = g->ColIndex(QString::fromUtf16(key));
        if (c > 0 && row >= 1 && row < g->Rows())
            g->setTextMatrix(row, c, QStringLiteral("1"));
    };
    QString name;
    int logKind = flag;
    // The mark has to be in the cell before UpdateSentRow runs, because that method stores the
    // columns whose cell reads "1". Mail kind 1, for example, marks 商談中送信 and logs as kind 2.
    switch (MailKind()) {
    case 1: setCell(u"商談中送信"); name = QStringLiteral("商談中送信"); logKind = 2; break;
    case 2: setCell(u"成約済送信"); name = QStringLiteral("成約済送信"); logKind = 3; break;
    case 3: setCell(u"部屋止め送信"); name = QStringLiteral("部屋止め送信"); logKind = 4; break;
    // No cell to mark here; log kind 5 is what makes UpdateSentRow raise the rent-change count and
    // clear the flag.
    case 4: name = QStringLiteral("賃料変更送信"); logKind = 5; break;
    // The ordinary mail logs under the caller's flag, and only flag 0 has a name to return.
    default: name = flag == 0 ? QStringLiteral("帯送信") : QString(); break;
    }
    UpdateSentRow(row, logKind);
    return name;
}

// Writes one grid row back to its stored row and logs it. A row outside the data rows is ignored,
// a customer or property number that doesn't parse throws, and a stored row that is gone or now
// belongs to another pair ends the call before any cell changes.
void fCustMatch::UpdateSentRow(int row, int logKind) {
    FlexGrid* g = m_vsSend;
    if (row < 1 || row >= g->Rows())
        return;
    // Reads the cell at the moment of the call, so changes made further down are seen by later
    // reads.
    const auto at = [&](const char16_t* key) { return cell(g, row, QString::fromUtf16(key)); };
    const qint64 cust = parsedNumber(m_txKyakuNo->text(), "顧客番号");
    const qint64 no = parsedNumber(at(u"No"), "No");
    const qint64 key = SentRowKey(row);
    const QString table = StoreTables::name(QStringLiteral("送信済みリスト"));
    // the stored row the grid row shows, and only while it is still that pair's
    const QString where = QStringLiteral(" WHERE rowid=? AND 顧客番号=? AND 物件番号=?");

    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    ldb::Recordset found = db.openRecordset(QStringLiteral("SELECT 顧客番号 FROM ") + table + where,
                                            ldb::RecordsetKind::Snapshot, 0, {key, cust, no});
    const bool exists = !found.eof();
    mShellKt::closeAndClear(found);
    if (!exists) {
        mShellKt::CloseObjects(db);
        return;
    }

    QStringList names;
    QVariantList values;
    // Adds the column and its value together, because the placeholders are bound by position and
    // the two lists must stay in step.
    const auto put = [&](const QString& column, const QVariant& value) {
        names << column + QStringLiteral("=?");
        values << value;
    };
    put(QStringLiteral("ランク"), at(u"ランク"));
    put(QStringLiteral("案内"), !at(u"案内").isEmpty());
    for (const char16_t* c : {u"帯送信", u"図面送信", u"FAX送信"})
        put(QString::fromUtf16(c), at(c));
    const int flagCol = g->ColIndex(QStringLiteral("賃料変更フラグ"));
    // Only a row still flagged is counted. Val reads "3回" as 3, so 4 is stored and the cell
    // becomes "4回". Clearing the flag in the record and in the cell keeps a second sending from
    // counting the same change again.
    if (logKind == 5 && at(u"賃料変更フラグ") == kRentChanged) {
        const double count = VbConvert::Val(at(u"賃料変更送信回数")) + 1;
        put(QStringLiteral("賃料変更送信回数"), count);
        put(QStringLiteral("賃料変更Flg"), false);
        g->setTextMatrix(row, g->ColIndex(QStringLiteral("賃料変更送信回数")),
                         VbFormat::Str(count).trimmed() + QStringLiteral("回"));
        g->setCellPicture(row, flagCol, QPixmap());
        g->setTextMatrix(row, flagCol, QString());
    }
    const QString imageCode = at(u"画像送信履歴コード");
    // One character per image slot, "1" for a slot that was sent. A code of another length, such
    // as an empty cell, writes no dates.
    if (imageCode.size() == 28) {
        const QString today = VbFormat::Format(Clock::today(), u"yy/mm/dd");
        // Several slots may share one column; the set lets each column be dated once.
        QSet<QString> dated;
        for (int p = 1; p <= 28; ++p) {
            const QString column = ImageSlotColumn(p - 1);
            if (imageCode.at(p - 1) != u'1' || column.isEmpty() || dated.contains(column))
                continue;
            dated.insert(column);
            // 図面送信 may already be in the list from its cell: the image date wins
            const int i = names.indexOf(column + QStringLiteral("=?"));
            // Replacing the value in place keeps the column in the SET list only once.
            if (i >= 0)
                values[i] = today;
            else
                put(column, today);
            if (const int c = g->ColIndex(column); c > 0)
                g->setTextMatrix(row, c, today);
        }
    }
    // Only true is ever written. A cell without "1" leaves the stored mark as it is, so a sending
    // recorded earlier is not undone.
    for (const char16_t* c : {u"成約済送信", u"商談中送信", u"部屋止め送信"})
        if (at(c) == QStringLiteral("1"))
            put(QString::fromUtf16(c), true);
    // Must come after the SET values and in this order, to match the three placeholders of the
    // WHERE clause.
    values << key << cust << no;
    try {
        // The SET list can't be empty, since ランク, 案内 and the three sending columns are added on
        // every call.
        db.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + names.join(u',') + where, values);
    } catch (...) {
        // Closes this method's own connection before the error goes on to the caller.
        mShellKt::CloseObjects(db);
        throw;
    }
    mShellKt::CloseObjects(db);
    // Reached only after the UPDATE succeeded, so a failed one leaves no log line. Kind -1 stores
    // the row without logging it.
    if (logKind != -1)
        AddSendLog(m_rtxtResend, at(u"No"), at(u"希望"), logKindName(logKind), at(u"物件名"));
}

// Gives 0 when the row carries no readable key.
qint64 fCustMatch::SentRowKey(int row) const {
    bool ok = false;
    const qint64 key = m_vsSend->RowData(row).toLongLong(&ok);
    return ok ? key : 0;
}

// Paints each data row in the colour of its class, leaving column 0 alone, and then the number
// columns in their fixed colour.
void fCustMatch::ColourSendRows() {
    FlexGrid* g = m_vsSend;
    if (g->Rows() <= 1)
        return;
    const int keep = g->Redraw();
    g->setRedraw(0);
    const int flagCol = g->ColIndex(QStringLiteral("賃料変更フラグ"));
    const int classCol = g->ColIndex(QStringLiteral("分類"));
    // Read once up front, as BunruiColor parses the setting's text on each call.
    std::array<int, 6> colours{};
    for (int i = 0; i < 6; ++i)
        colours[std::size_t(i)] = BunruiColor(i);
    const int cols = g->Cols();
    for (int r = 1; r < g->Rows(); ++r) {
        const QString cls = classCol > 0 ? g->TextMatrix(r, classCol) : QString();
        int entry = 0;
        // The rent-changed colour applies to class 0 only: a flagged row of class 2 keeps the
        // colour of class 2.
        if (flagCol > 0 && g->TextMatrix(r, flagCol) == kRentChanged && cls == QStringLiteral("0")) {
            entry = 5;
        } else {
            bool ok = false;
            // Empty text, or a class outside 0 to 4 such as "7", is painted as class 0.
            entry = cls.toInt(&ok);
            if (!ok || entry < 0 || entry > 4)
                entry = 0;
        }
        for (int c = 1; c < cols; ++c)
            g->setCellBackColor(r, c, colours[std::size_t(entry)]);
    }
    // Has to follow the loop above, which paints these columns in the class colour too.
    for (const char16_t* key : {u"No", u"物件コード"})
        if (const int c = g->ColIndex(QString::fromUtf16(key)); c > 0)
            for (int r = 1; r < g->Rows(); ++r)
                g->setCellBackColor(r, c, kNumberColour);
    // A caller that had drawing switched off, as LoadSendList has, keeps it off and switches it on
    // itself; any other former value becomes 2.
    g->setRedraw(keep == 0 ? 0 : 2);
}
