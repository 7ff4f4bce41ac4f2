// Registration of matched rows in the sent list 送信済みリスト<n> and the send log.
// A pair the sent list holds already keeps its one row, brought up to date.
// All selected rows are written in one transaction: a failing row leaves the table as
// it was and the error reaches the caller's box. Cell numbers are parsed before they
// reach the table (a cell that is no number fails the registration).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTextCursor>
#include <QTextEdit>
#include <optional>

#include "core/shellkt/mShellKt_events.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/config/ConfigSetting.h"
#include "core/dialogs/dProgressBox.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "matching/window/fCustMatch.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbFormat.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Strict whole-number parse: " 12 " gives 12, while "12.5" or an empty text throws type mismatch
// 13 naming the column. Callers that accept a blank cell must test for it first.
qint64 wholeCell(const QString& text, const QString& column) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw VbError(13, QStringLiteral("型が一致しません。(") + column + u')');
    return n;
}

} // namespace

// Slots count from 0, and several slots share one column. Slot 10 and anything outside 0 to 27
// have no column and give an empty string, which the caller must skip.
QString fCustMatch::ImageSlotColumn(int slot) {
    if (slot == 0)
        return QStringLiteral("原紙送信");
    if (slot == 1 || slot == 2 || slot == 11 || slot == 12)
        return QStringLiteral("間取送信");
    if (slot == 3)
        return QStringLiteral("図面送信");
    if ((slot >= 4 && slot <= 8) || (slot >= 13 && slot <= 27))
        return QStringLiteral("写真送信");
    if (slot == 9)
        return QStringLiteral("地図送信");
    return {};
}

// Answers false without a query when either number does not parse. RegisterMatchResults has
// already passed both through wholeCell, so there false means that no row is stored. It runs on
// the caller's handle, so a pair written earlier in the same open transaction is found too.
bool fCustMatch::SentRowExists(ldb::Database& db, const QString& custNo, const QString& propertyNo) {
    bool okCust = false, okProp = false;
    const qint64 cust = custNo.trimmed().toLongLong(&okCust);
    const qint64 prop = propertyNo.trimmed().toLongLong(&okProp);
    if (!okCust || !okProp)
        return false;
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 顧客番号,物件番号 FROM ") +
                                             StoreTables::name(QStringLiteral("送信済みリスト")) +
                                             QStringLiteral(" WHERE 顧客番号=? AND 物件番号=?"),
                                         ldb::RecordsetKind::Snapshot, 0, {cust, prop});
    const bool found = !rs.eof();
    mShellKt::closeAndClear(rs);
    return found;
}

void fCustMatch::AppendLogText(QTextEdit* box, const QString& line) {
    QTextCursor c = box->textCursor();
    // Moving without keeping the anchor drops a selection, so text selected in the log is not
    // overwritten by the insert.
    c.movePosition(QTextCursor::End);
    c.insertText(line + QStringLiteral("\r\n"));
    c.movePosition(QTextCursor::End);
    // textCursor() returned a copy; the box's own cursor moves only when it is set back, and the
    // scrolling below depends on that.
    box->setTextCursor(c);
    box->ensureCursorVisible();
}

void fCustMatch::AddSendLog(QTextEdit* box, const QString& no, const QString& wish, const QString& mark,
                            const QString& name) {
    bool ok = false;
    const qint64 n = no.trimmed().toLongLong(&ok);
    // Number 123 with wish 2 starts the line as "000123 : 2 : "; an empty wish leaves its part
    // out, and a text that is no number is shown as it stands.
    QString line = ok ? VbFormat::Format(double(n), u"000000") : no;
    line += QStringLiteral(" : ");
    if (!wish.isEmpty())
        line += wish + QStringLiteral(" : ");
    line += QStringLiteral(" [ ") + mark + QStringLiteral(" ] : ") + name;
    AppendLogText(box, line);
}

// selection 0 takes every row with a mark, 1 only the rows marked 不要, and any other value takes
// none. kind 0 dates 帯送信, 2 dates FAX送信, and other values date neither. With rowByRow each row is
// stored on its own; otherwise all rows share one transaction. Errors are thrown on to the caller.
void fCustMatch::RegisterMatchResults(int selection, int kind, bool rowByRow) {
    dProgressBox::instance().OpenWindow(this, QStringLiteral("マッチング処理中・・・"), m_vsMatch->Rows(),
                                        QStringLiteral("マッチング処理"));
    mShellKt::WaitSeconds(0.1f);

    const QString today = VbFormat::Format(Clock::today(), u"yy/mm/dd");
    const QString table = StoreTables::name(QStringLiteral("送信済みリスト"));
    const auto at = [this](int r, const char16_t* key) { return cell(m_vsMatch, r, QString::fromUtf16(key)); };
    struct Logged { QString no, wish, mark, name; };
    // Log lines are collected here and shown only after the commit, so the log box never lists
    // rows that were rolled back.
    QList<Logged> log;
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // Declared after db so that it is destroyed first: an exception then ends the uncommitted
        // transaction while the database object still exists.
        std::optional<ldb::Transaction> tx;
        if (!rowByRow)
            tx.emplace(db);
        for (int r = 1; r < m_vsMatch->Rows(); ++r) {
            mShellKt::LetEventsRun();  // input held while the transaction is open
            dProgressBox::instance().ShowWindow(r);
            const QString mark = at(r, u"送信");
            const bool take = selection == 0 ? !mark.isEmpty() : selection == 1 ? mark == QStringLiteral("不要") : false;
            if (!take)
                continue;
            const bool notWanted = mark == QStringLiteral("不要");
            QStringList names;
            QVariantList values;
            // names and values must grow in step: both statements below pair them by index. Column
            // names go into the SQL text, the values are bound.
            const auto put = [&](const QString& column, const QVariant& value) {
                names << column;
                values << value;
            };
            put(QStringLiteral("顧客番号"), wholeCell(m_txKyakuNo->text(), QStringLiteral("顧客番号")));
            put(QStringLiteral("顧客コード"), m_txtCustCode->text());
            put(QStringLiteral("氏名"), m_txName->text());
            put(QStringLiteral("面積"), at(r, u"面積"));
            put(QStringLiteral("賃料"), at(r, u"賃料"));
            put(QStringLiteral("物件番号"), wholeCell(at(r, u"No"), QStringLiteral("No")));
            put(QStringLiteral("物件コード"), at(r, u"物件コード"));
            put(QStringLiteral("物件名"), at(r, u"物件名"));
            const QString wish = at(r, u"希望");
            // A blank wish counts as 0, but any other text must be a whole number or the
            // registration fails. 物件種別 below follows the same rule.
            put(QStringLiteral("希望番号"), wish.trimmed().isEmpty() ? QVariant(0) : QVariant(wholeCell(wish, QStringLiteral("希望"))));
            const QString kindCell = at(r, u"物件種別");
            put(QStringLiteral("物件種別"), kindCell.trimmed().isEmpty() ? QVariant(0) : QVariant(wholeCell(kindCell, QStringLiteral("物件種別"))));
            put(QStringLiteral("住所1"), at(r, u"住所"));
            for (const char16_t* c : {u"業者名", u"業者Tel", u"オーナー名", u"オーナーTel", u"特色"})
                put(QString::fromUtf16(c), at(r, c));
            put(QStringLiteral("ランク"), notWanted ? QStringLiteral("不") : QString());
            put(QStringLiteral("案内"), false);
            // An empty text here means "not sent this way". A new row stores it as it is; an
            // update skips it, so an earlier date survives.
            put(QStringLiteral("帯送信"), kind == 0 && !notWanted ? today : QString());
            put(QStringLiteral("FAX送信"), kind == 2 && !notWanted ? today : QString());
            const QString imageCode = at(r, u"画像送信履歴コード");
            // The code holds one character per image slot, '1' for a sent one. A code of any other
            // length is ignored and no image column is written.
            if (imageCode.size() == 28) {
                QSet<QString> dated;
                for (int p = 1; p <= 28; ++p) {
                    const QString column = ImageSlotColumn(p - 1);
                    // A column may be named only once in the statement. With '1' for slots 4 and
                    // 5, both map to 写真送信, and only the first adds it.
                    if (imageCode.at(p - 1) == u'1' && !column.isEmpty() && !dated.contains(column)) {
                        dated.insert(column);
                        put(column, today);
                    }
                }
            }
            for (const char16_t* c : {u"和暦築年月", u"西暦築年月", u"小学校区", u"中学校区"})
                put(QString::fromUtf16(c), at(r, c));
            if (ConfigSetting.EvaluationFunction == 1) {
                const QString points = at(r, u"評価点");
                bool ok = false;
                const double v = points.trimmed().toDouble(&ok);
                // A blank or unreadable score is written as a null value, not as 0.
                put(QStringLiteral("評価点"), ok ? QVariant(v) : QVariant());
            }
            put(QStringLiteral("会社_学校名"), CustOffice);
            put(QStringLiteral("部署名"), CustSection);
            if (SentRowExists(db, m_txKyakuNo->text(), at(r, u"No"))) {
                // The pair is stored already (a kind whose sent list shows other classes
                // only): its row is brought up to date instead of a second row. The new
                // send's dates and a 不要 rank are written; its other dates, rank and 案内 stay.
                QStringList sets;
                QVariantList setValues;
                for (qsizetype i = 0; i < names.size(); ++i) {
                    const QString& n = names[i];
                    const bool key = n == QStringLiteral("顧客番号") || n == QStringLiteral("物件番号");
                    // Example: a kind 0 send of a stored pair writes today into 帯送信, while the
                    // empty FAX送信 is left out and keeps its old date. The suffix test covers every
                    // column ending in 送信, so a new column with that ending falls under this rule
                    // too.
                    const bool kept = n == QStringLiteral("案内") || (n == QStringLiteral("ランク") && !notWanted) ||
                                      (n.endsWith(QStringLiteral("送信")) && values[i].toString().isEmpty());
                    if (key || kept)
                        continue;
                    sets << n + QStringLiteral("=?");
                    setValues << values[i];
                }
                // The two keys come last because their placeholders stand in the WHERE clause,
                // after those of SET. indexOf must find both, which holds because they are put for
                // every row.
                setValues << values[names.indexOf(QStringLiteral("顧客番号"))] << values[names.indexOf(QStringLiteral("物件番号"))];
                db.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(u',') +
                               QStringLiteral(" WHERE 顧客番号=? AND 物件番号=?"),
                           setValues);
            } else {
                db.execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + names.join(u',') +
                               QStringLiteral(") VALUES (") + QStringList(names.size(), QStringLiteral("?")).join(u',') + u')',
                           values);
            }
            // Reached only after the row's statement succeeded, so the row that fails never gets a
            // log line.
            log << Logged{at(r, u"No"), wish, mark, at(r, u"物件名")};
        }
        if (tx)
            tx->commit();
    } catch (...) {
        // In one transaction nothing was written; row by row the rows stored so far stay
        // and show their lines. The caller's box reports the error over an enabled window.
        if (dProgressBox::isLoaded())
            dProgressBox::instance().CloseWindow();
        // With the shared transaction the collected lines are dropped, since their rows were not
        // kept.
        if (rowByRow)
            for (const Logged& l : log)
                AddSendLog(m_rtxtSend, l.no, l.wish, l.mark, l.name);
        throw;
    }
    for (const Logged& l : log)
        AddSendLog(m_rtxtSend, l.no, l.wish, l.mark, l.name);
}
