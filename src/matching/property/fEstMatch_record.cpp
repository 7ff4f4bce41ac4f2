// Recording send results in 送信済みリスト<n> and the result boxes, select all / resend
// all and the unneeded command.
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextCursor>
#include <QTextEdit>

#include "core/config/ConfigSetting.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/mShellKt_events.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_text.h"
#include "matching/property/SendResultRecord.h"
#include "matching/property/fEstMatch.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbFormat.h"
#include "property/commands/EstMatchSource.h"
#include "ui/grid/FlexGrid.h"

namespace {

// A key that resolves to column 0 or below gives an empty text, so callers cannot tell a missing
// column from a blank cell.
QString cellOf(const FlexGrid* g, int row, const QString& key) {
    const int c = g->ColIndex(key);
    return c > 0 ? g->TextMatrix(row, c) : QString();
}

QString sentTable() { return StoreTables::name(QStringLiteral("送信済みリスト")); }

// The class column a send of a property of class 1 to 3 marks.
QString classColumn(int bunrui) {
    // For a class outside 1 to 3 the name is empty, and both callers then leave the class columns
    // untouched.
    switch (bunrui) {
    case 1: return QStringLiteral("商談中送信");
    case 2: return QStringLiteral("成約済送信");
    case 3: return QStringLiteral("部屋止め送信");
    default: return {};
    }
}

} // namespace

// The texts of the ticked kinds joined with ・ in table order, empty when nothing is ticked: 原紙 and
// 写真 ticked gives 原紙・写真. RecordSendResults splits the result at the same ・, so separator and split
// must change together.
QString fEstMatch::GetImageKindText() const {
    struct Group {
        const char16_t* text;
        const char16_t* item;
        bool partial;
    };
    // Each text followed by 送信 must be a column of the sent table (図面 gives 図面送信), because
    // RecordSendResults builds its column names that way.
    static constexpr Group groups[] = {
        {u"原紙", u"原紙", false}, {u"間取", u"間取", true}, {u"図面", u"図面", false},
        {u"写真", u"写真", true},  {u"地図", u"地図", false}};
    QStringList out;
    for (const Group& g : groups)
        if (IsImageKindChecked(QString::fromUtf16(g.item), g.partial))
            out << QString::fromUtf16(g.text);
    return out.join(u'・');
}

// The cursor is moved to the end first, so a line is appended even when the user has placed the
// caret or a selection elsewhere. textCursor() returns a copy, which is why it has to be set back
// before the box can scroll to it.
void fEstMatch::AppendBoxLine(QTextEdit* box, const QString& text) {
    QTextCursor c = box->textCursor();
    c.movePosition(QTextCursor::End);
    c.insertText(text + u'\n');
    c.movePosition(QTextCursor::End);
    box->setTextCursor(c);
    box->ensureCursorVisible();
}

// With key 000123, wish 2 and kind 図面 the line reads "000123 : 2 :  [ 図面 ] : " followed by the
// name. An empty wish drops its part together with its colon, as for resends.
void fEstMatch::AddResultLine(QTextEdit* box, const QString& key, const QString& kind, const QString& name,
                              const QString& wish) {
    QString line = key + QStringLiteral(" : ");
    if (!wish.isEmpty())
        line += wish + QStringLiteral(" : ");
    line += QStringLiteral(" [ ") + kind + QStringLiteral(" ] : ") + name;
    AppendBoxLine(box, line);
}

// In number mode the customer number is padded to six digits, so 42 becomes 000042; longer numbers
// are not cut, and a text that does not parse is shown as it stands.
QString fEstMatch::resultKey(FlexGrid* grid, int row) const {
    if (ConfigSetting.CCodeMode != 0)
        return cellOf(grid, row, QStringLiteral("顧客コード"));
    bool ok = false;
    const qint64 n = parsedCustomer(cellOf(grid, row, QStringLiteral("顧客番号")), ok);
    return ok ? QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')) : cellOf(grid, row, QStringLiteral("顧客番号"));
}

// Mode 0 takes every visible row with any mark, 不要 included; mode 1 takes only the 不要 rows;
// another mode takes none. Kind -1 records a 帯 send and kind 0 a send of the ticked image kinds.
// Returns the number of rows recorded; a database error leaves as an exception, so callers must
// catch it.
int fEstMatch::RecordSendResults(int total, int mode, int kind) {
    Q_UNUSED(total);
    m_txBkSrch->setText(QString());
    const EstMatchSource& p = MatchSource();
    const QString today = VbFormat::Format(Clock::today(), u"yy/mm/dd");
    const QString imageText = kind == 0 ? GetImageKindText() : QString();
    struct Line {
        QString key, kind, name, wish;
    };
    // Lines for the result box are held back until the commit, so the box never lists a customer
    // whose record was rolled back.
    QList<Line> lines;
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    // texts cut to the defined sizes of their columns
    const SendResultRecord::SentListCut cut(db);
    const int rows = m_vsMatch->Rows();
    {
        // both bars follow the rows and are back at 0 at the end, also after an error
        const auto reset = qScopeGuard([this] { resetProgress(); });
        // one recording is one change: a failing row writes nothing
        ldb::Transaction tx(db);
        for (int r = 1; r < rows; ++r) {
            mShellKt::LetEventsRun();  // input held while the transaction is open
            showProgress(m_pgbMatch, r, rows - 1);
            showProgress(m_pgbSend, r, rows - 1);
            // a hidden row (the rent-change kind) is no row the user sent to
            const QString mark = m_vsMatch->RowHidden(r) ? QString() : cellOf(m_vsMatch, r, QStringLiteral("送信"));
            const bool take = mode == 0 ? !mark.isEmpty() : mode == 1 ? mark == u"不要" : false;
            if (!take)
                continue;
            bool ok = false;
            const qint64 cust = parsedCustomer(cellOf(m_vsMatch, r, QStringLiteral("顧客番号")), ok);
            if (!ok)
                continue;  // a row without a customer
            // The box text is built from kind and mark: 図面 and 写真 ticked with the mark 送信 gives
            // 図面・写真送信, and kind -1 gives 帯送信. In mode 1 the bare mark is shown.
            const QString shown = mode == 1 ? mark : kind == -1 ? QStringLiteral("帯") + mark : imageText + mark;
            const bool unneeded = mark == u"不要";
            QStringList names;
            QVariantList values;
            // Names and values grow together, which keeps the nth placeholder matched to the nth
            // column. Column names go into the SQL as text, so only fixed names may be passed
            // here; everything taken from the grid or the property belongs in the value.
            const auto put = [&](const QString& column, const QVariant& value) {
                names << column;
                values << value;
            };
            const QString wishCell = cellOf(m_vsMatch, r, QStringLiteral("希望"));
            put(QStringLiteral("顧客番号"), cust);
            put(QStringLiteral("顧客コード"), cut(QStringLiteral("顧客コード"), cellOf(m_vsMatch, r, QStringLiteral("顧客コード"))));
            put(QStringLiteral("氏名"), cut(QStringLiteral("氏名"), cellOf(m_vsMatch, r, QStringLiteral("氏名"))));
            put(QStringLiteral("物件番号"), p.BukkenNo);
            put(QStringLiteral("物件コード"), cut(QStringLiteral("物件コード"), p.BukkenCode));
            put(QStringLiteral("物件名"), cut(QStringLiteral("物件名"), p.Name));
            // The shown text ends with the mark, so this finds 不要 in both modes and stores 不 as
            // the rank.
            put(QStringLiteral("ランク"), shown.contains(QStringLiteral("不要")) ? QStringLiteral("不") : QString());
            put(QStringLiteral("案内"), false);
            put(QStringLiteral("再送"), false);
            put(QStringLiteral("賃料"), cellOf(m_vsMatch, r, QStringLiteral("賃料")));
            put(QStringLiteral("業者名"), cut(QStringLiteral("業者名"), p.MotoName));
            put(QStringLiteral("業者Tel"), cut(QStringLiteral("業者Tel"), p.MotoTel));
            put(QStringLiteral("特色"), cut(QStringLiteral("特色"), p.Tokusyoku));
            if (const QString c = classColumn(p.Bunrui); !c.isEmpty())
                put(c, true);
            // A 不要 row still gets its record, but with an empty send date, since nothing went out
            // to that customer.
            const QString date = unneeded ? QString() : today;
            if (kind == -1) {
                put(QStringLiteral("帯送信"), date);
            } else {
                // Skipping empty parts matters when no image kind is ticked: splitting the empty
                // text would otherwise give one empty part and a column named just 送信.
                for (const QString& group : imageText.split(u'・', Qt::SkipEmptyParts))
                    put(group + QStringLiteral("送信"), date);
            }
            // A wish cell that is blank or no number is stored as 0.
            put(QStringLiteral("希望番号"), wishCell.trimmed().toDouble());
            put(QStringLiteral("物件種別"), p.Syubetu);
            put(QStringLiteral("住所1"), cut(QStringLiteral("住所1"), p.Address1));
            // Fifteen significant digits drop binary rounding noise and trailing zeros, so 45.50
            // is stored as 45.5.
            put(QStringLiteral("面積"), cut(QStringLiteral("面積"), QString::number(p.Menseki, 'g', 15)));
            put(QStringLiteral("和暦築年月"), cut(QStringLiteral("和暦築年月"), p.WarekiText));
            put(QStringLiteral("西暦築年月"), cut(QStringLiteral("西暦築年月"), p.Seireki));
            put(QStringLiteral("小学校区"), cut(QStringLiteral("小学校区"), p.Gakku1));
            put(QStringLiteral("中学校区"), cut(QStringLiteral("中学校区"), p.Gakku2));
            put(QStringLiteral("オーナー名"), cut(QStringLiteral("オーナー名"), p.ThirdName));
            put(QStringLiteral("オーナーTel"), cut(QStringLiteral("オーナーTel"), p.ThirdTel));
            put(QStringLiteral("評価点"), p.Points);
            put(QStringLiteral("会社_学校名"), cellOf(m_vsMatch, r, QStringLiteral("会社_学校名")));
            put(QStringLiteral("部署名"), cellOf(m_vsMatch, r, QStringLiteral("部署名")));
            db.execute(QStringLiteral("INSERT INTO ") + sentTable() + QStringLiteral(" (") + names.join(u',') +
                           QStringLiteral(") VALUES (") + QStringList(names.size(), QStringLiteral("?")).join(u',') + u')',
                       values);
            lines << Line{resultKey(m_vsMatch, r), shown, cellOf(m_vsMatch, r, QStringLiteral("氏名")) + QStringLiteral(" 様"),
                          wishCell};
        }
        // Reached only when all rows went through. The block ends right after it, so the
        // transaction object is gone before the database is closed.
        tx.commit();
    }
    mShellKt::CloseObjects(db);
    for (const Line& l : lines)
        AddResultLine(m_rtxtSend, l.key, l.kind, l.name, l.wish);
    m_txSend->setText(QString::number(lines.size()) + u'人');
    return int(lines.size());
}

// Updates the existing sent record of this property and customer from the grid row; it never
// inserts one. False means nothing was written: the row is out of range, has no customer number,
// or has no record. Kind 0 is a 帯 resend, kind 1 an image resend, and -1 updates without a line in
// the box.
bool fEstMatch::RecordResend(int row, int kind) {
    if (row < 1 || row >= m_vsSend->Rows())
        return false;
    bool ok = false;
    const qint64 cust = parsedCustomer(cellOf(m_vsSend, row, QStringLiteral("顧客番号")), ok);
    if (!ok)
        return false;
    const EstMatchSource& p = MatchSource();
    QString shown;
    if (kind == 0)
        shown = QStringLiteral("帯再送");
    else if (kind == 1)
        shown = GetImageKindText().isEmpty() ? QString() : GetImageKindText() + QStringLiteral("再送");
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM ") + sentTable() +
                                             QStringLiteral(" WHERE 物件番号=? AND 顧客番号=?"),
                                         ldb::RecordsetKind::Dynaset, 0, {p.BukkenNo, cust});
    if (rs.eof()) {
        rs.close();
        mShellKt::CloseObjects(db);
        return false;
    }
    // a customer with two records for the property: the first one is the one edited
    const auto cell = [this, row](const char16_t* key) { return cellOf(m_vsSend, row, QString::fromUtf16(key)); };
    rs.edit();
    // The grid key is written in half-width kana and the table column in full-width, so the rank
    // cannot join the loop below, which uses one name for both.
    rs.field(u"ランク").setValue(cell(u"ﾗﾝｸ"));
    rs.field(u"案内").setValue(!cell(u"案内").isEmpty());
    // The grid is the source here, so new send dates must be in the row before the call. Each name
    // must also exist as a grid column, because cell() returns an empty text for a missing one and
    // that would overwrite the stored value.
    for (const char16_t* c : {u"帯送信", u"図面送信", u"原紙送信", u"間取送信", u"写真送信", u"地図送信", u"賃料", u"業者名",
                              u"業者Tel", u"特色", u"オーナー名", u"オーナーTel"})
        rs.field(c).setValue(cell(c));
    // A rent-change mail is counted once per change: clearing the flag keeps a second resend from
    // raising the count. An empty count reads as 0, so the first send stores 1 and shows 1回.
    if (SendMailKind == 1 && rs.field(u"賃料変更Flg").toBool()) {
        const double sends = VbConvert::Val(rs.field(u"賃料変更送信回数").text()) + 1;
        rs.field(u"賃料変更送信回数").setValue(sends);
        rs.field(u"賃料変更Flg").setValue(false);
        // The row is not reloaded here, so its count, flag and flag picture are brought in line
        // with the record by hand.
        if (const int c = m_vsSend->ColIndex(QStringLiteral("賃料変更送信回数")); c > 0)
            m_vsSend->setTextMatrix(row, c, QString::number(sends) + u'回');
        if (const int c = m_vsSend->ColIndex(QStringLiteral("賃料変更フラグ")); c > 0) {
            m_vsSend->setTextMatrix(row, c, QString());
            m_vsSend->setCellPicture(row, c, QPixmap());
        }
    }
    if (const QString c = classColumn(p.Bunrui); !c.isEmpty())
        rs.field(c).setValue(true);
    rs.update();
    rs.close();
    mShellKt::CloseObjects(db);
    if (kind != -1)
        AddResultLine(m_rtxtResend, resultKey(m_vsSend, row), shown, cell(u"氏名") + QStringLiteral(" 様"), QString());
    return true;
}

// The caption names what the next click does: ﾘｾｯﾄ while pressed, 全送信 otherwise. RunMatching puts
// the button back to unpressed.
void fEstMatch::RbnAllSend_Click() {
    const bool pressed = m_rbnAllSend->isChecked();
    m_rbnAllSend->setText(pressed ? QStringLiteral("ﾘｾｯﾄ") : QStringLiteral("全送信"));
    markAll(m_vsMatch, QStringLiteral("送信"), pressed);
}

void fEstMatch::RbnAllRept_Click() {
    const bool pressed = m_rbnAllRept->isChecked();
    m_rbnAllRept->setText(pressed ? QStringLiteral("ﾘｾｯﾄ") : QStringLiteral("全再送"));
    markAll(m_vsSend, QStringLiteral("再送"), pressed);
}

// Pressed marks the rows that may be mailed; released clears all rows, hidden ones too. A grid
// without the mark's column is left alone.
void fEstMatch::markAll(FlexGrid* grid, const QString& mark, bool pressed) {
    const int col = grid->ColIndex(mark);
    if (col <= 0)
        return;
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    for (int r = 1; r < grid->Rows(); ++r) {
        bool marked = false;
        // only the rows the user sees are marked (the rent-change kind hides the matched ones)
        if (pressed && !grid->RowHidden(r)) {
            bool ok = false;
            const qint64 cust = parsedCustomer(cellOf(grid, r, QStringLiteral("顧客番号")), ok);
            QString reason;
            // A row without a readable customer number is never looked up. The reason for a
            // refusal is not shown; the row simply stays unmarked.
            marked = ok && !CustomerCannotBeMailed(db, cust, reason);
        }
        grid->setRow(r);
        grid->setCol(col);
        setMark(grid, r, mark, marked ? mark : QString());
    }
    mShellKt::CloseObjects(db);
}

// Used only to see whether there is anything to record: hidden rows count here, while
// RecordSendResults passes over them and returns the real number.
int fEstMatch::CountUnneededRows() const {
    int n = 0;
    for (int r = 1; r < m_vsMatch->Rows(); ++r)
        n += cellOf(m_vsMatch, r, QStringLiteral("送信")) == u"不要";
    return n;
}

void fEstMatch::pbFuyou_Click() {
    if (m_sendRunning)
        return;  // a send run is working
    if (ReloadPending) {
        MsgBox::show(QStringLiteral("一通送信後は、更新ボタンをクリックしてから不要ボタンをクリックしてください。"),
                     MsgBox::vbExclamation, QStringLiteral("警告"), this);
        return;
    }
    const int count = CountUnneededRows();
    if (count == 0) {
        MsgBox::show(QStringLiteral("送信しない顧客を選択してください！！"), MsgBox::vbCritical, QStringLiteral("不要顧客処理"), this);
        return;
    }
    // Cleared only after the checks, so a refused click keeps the earlier results on screen.
    m_rtxtSend->clear();
    // The scroll position is taken before the lists are reloaded and put back afterwards.
    const int leftCol = m_vsMatch->LeftCol(), topRow = m_vsMatch->TopRow();
    int recorded = 0;
    try {
        recorded = RecordSendResults(count, 1, -1);
    } catch (const std::exception& e) {
        const ErrorInfo info = errorInfo(e);
        MsgBox::show(QStringLiteral("エラー番号：") + QString::number(info.number) + QStringLiteral("\r\nエラー詳細：") +
                         info.description,
                     MsgBox::vbExclamation, QStringLiteral("不要顧客処理"), this);
        return;
    }
    // Replaces the 人 count that RecordSendResults has just written to the same field.
    m_txSend->setText(QString::number(recorded) + u'件');
    // The sent list is reloaded first, because SentCustomers reads that grid to decide which
    // customers a matching leaves out.
    LoadSentList(SendMailKind != 0);
    RefreshMatchedList(SendMailKind);
    m_vsMatch->setLeftCol(leftCol);
    // The list may have become shorter: a top row of 40 with 31 rows left is limited to 30. With
    // only the header row there is nothing to scroll to.
    if (m_vsMatch->Rows() > 1)
        m_vsMatch->setTopRow(std::min(topRow, m_vsMatch->Rows() - 1));
}
