// The matching run: every wish of the ordinary customers tested against the property in
// memory, the first accepting wish per customer listed, customers already in the sent
// list left out.
#include <exception>
#include <algorithm>

#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>

#include "core/config/ConfigSetting.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "matching/property/EstWishTest.h"
#include "matching/property/fEstMatch.h"
#include "matching/wish/WishRecord.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/Clock.h"
#include "property/commands/EstMatchSource.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mVSFlex.h"

namespace {
constexpr int kKeyCellColor = 8421631;
}

QSet<qint64> fEstMatch::SentCustomers() const {
    QSet<qint64> sent;
    const int c = m_vsSend->ColIndex(QStringLiteral("顧客番号"));
    for (int r = 1; c > 0 && r < m_vsSend->Rows(); ++r) {
        bool ok = false;
        const qint64 n = parsedCustomer(m_vsSend->TextMatrix(r, c), ok);
        if (ok)
            sent.insert(n);
    }
    return sent;
}

fEstMatch::MatchedCustomer fEstMatch::CustomerFromRecord(ldb::Recordset& rs, int wish) {
    MatchedCustomer m;
    m.CustNo = rs.field(u"顧客番号").toLong();
    m.Wish = wish;
    m.Code = rs.field(u"顧客コード").text().trimmed();
    m.Name = rs.field(u"氏名").text().trimmed();
    m.Email = rs.field(u"Email").text().trimmed();
    m.Mobile = rs.field(u"携帯送信").toBool() ? rs.field(u"携帯Email").text().trimmed() : QString();
    m.Staff = rs.field(u"担当者").text().trimmed();
    m.Rank = rs.field(u"ランク").text().trimmed();
    m.Company = rs.field(u"会社_学校名").text().trimmed();
    m.Section = rs.field(u"部署名").text().trimmed();
    return m;
}

QList<fEstMatch::MatchedCustomer> fEstMatch::FindMatchedCustomers(ldb::Database& db,
                                                                  const std::function<void(qint64, qint64)>& progress,
                                                                  std::exception_ptr* failure) const {
    const QString cust = StoreTables::name(QStringLiteral("顧客マスタ"));
    const QString wish = StoreTables::name(QStringLiteral("顧客希望管理"));
    const QSet<qint64> sent = SentCustomers();
    const EstMatchSource& property = MatchSource();
    const EstWishContext context{.TokusenCount = TokusenCount,
                                 .TokusyokuCount = TokusyokuCount,
                                 .Evaluation = ConfigSetting.EvaluationFunction == 1,
                                 .Today = Clock::today()};
    // One read of the wishes of the property's kind (a wish of another kind never accepts
    // it), in stored order: no join and no sort of the wide wish rows. Per customer the
    // lowest-numbered accepting wish is kept, which is the wish one query per customer in
    // wish order would stop at.
    // Necessary conditions are also asked of the database, each the wish test's own rule
    // (number columns hold only numbers or Null, so the comparisons are the test's):
    // - rent: a wish whose lower bound is above the highest rent the property can be counted
    //   at, or whose upper bound is below the lowest, never accepts it;
    // - tsubo rent and area: a set bound (above -1) on the wrong side of the property's value;
    // - line: a wish's line (沿線番号 rounded, set from 0 up) must be one of the property's.
    const auto extra = [](double v) { return v > -1 ? v : 0.0; };
    const double parking = extra(property.Chusya), common = extra(property.Kanrihi);
    const double highest = property.Chinryo + std::max(0.0, parking) + std::max(0.0, common);
    const double lowest = property.Chinryo + std::min(0.0, parking) + std::min(0.0, common);
    QString where = QStringLiteral(" WHERE 物件種別<>-1 AND 物件種別=") + QString::number(property.Syubetu) +
                    QStringLiteral(" AND (賃料min IS NULL OR 賃料min<=?) AND (賃料max IS NULL OR 賃料max<=-1 OR 賃料max>=?)");
    QVariantList values{std::max(-1.0, highest), lowest};
    for (const auto& [column, value] : {std::pair{u"坪賃料", property.TuboChinryo}, std::pair{u"面積", property.Menseki}}) {
        const QString c = QString::fromUtf16(column);
        where += QStringLiteral(" AND (%1min IS NULL OR %1min<=-1 OR %1min<=?) AND (%1max IS NULL OR %1max<=-1 OR %1max>=?)")
                     .arg(c);
        values << value << value;
    }
    // lround(v) is the line L when L - 0.5 <= v < L + 0.5, no line when v <= -0.5; values
    // beyond a whole number's range are left to the test
    where += QStringLiteral(" AND (沿線番号 IS NULL OR 沿線番号<=-0.5 OR 沿線番号>=2147483647.5");
    QSet<qint32> lines;
    for (const qint32 line : property.Lines)
        if (line > -1 && !lines.contains(line)) {
            lines.insert(line);
            where += QStringLiteral(" OR (沿線番号>=? AND 沿線番号<?)");
            values << double(line) - 0.5 << double(line) + 0.5;
        }
    where += u')';
    // The bars follow the customers tested: the wish rows read stand for their share of
    // the ordinary customers, so they move through the whole reading, with or without a
    // match.
    qint64 total = 0, wishRows = 0;
    if (progress) {
        const auto countOf = [&db](const QString& sql, const QVariantList& bound) {
            ldb::Recordset count = db.openRecordset(sql, ldb::RecordsetKind::ForwardOnly, ldb::ReadOnly, bound);
            const qint64 n = count.eof() ? 0 : count.field(0).toLong();
            count.close();
            return n;
        };
        total = countOf(QStringLiteral("SELECT COUNT(*) AS 件数 FROM ") + cust + QStringLiteral(" WHERE 顧客種別=0"), {});
        wishRows = countOf(QStringLiteral("SELECT COUNT(*) AS 件数 FROM ") + wish + where, values);
    }
    qint64 shown = -1;
    const auto report = [&](qint64 done) {
        if (progress && done != shown) {
            shown = done;
            progress(done, total);
        }
    };
    QHash<qint64, int> accepted;
    try {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM ") + wish + where, ldb::RecordsetKind::ForwardOnly,
                                             ldb::ReadOnly, values);
        const WishColumns columns(rs);
        const int customerCol = rs.field(u"顧客番号").ordinal(), wishCol = rs.field(u"希望番号").ordinal();
        // The texts of a wish are read only when its numbers leave it able to accept.
        cCustMatch w;
        qint64 read = 0;
        for (; !rs.eof(); rs.moveNext()) {
            if (wishRows > 0)
                report(std::min(total, ++read * total / wishRows));
            const qint64 no = rs.field(customerCol).toLong();
            if (sent.contains(no))
                continue;
            const int number = int(rs.field(wishCol).toLong());
            if (const auto it = accepted.constFind(no); it != accepted.cend() && *it <= number)
                continue;
            columns.readNumbers(rs, w);
            if (!WishNumbersAllow(w, property, context))
                continue;
            columns.readTexts(rs, w);
            if (IsWishMatched(w, property, context))
                accepted.insert(no, number);
        }
        rs.close();
    } catch (const std::exception&) {
        // The run ends here; the customers found before the error are listed, then the
        // error goes on to the run.
        if (failure == nullptr)
            throw;
        *failure = std::current_exception();
    }
    report(total);
    QList<MatchedCustomer> out;
    if (accepted.isEmpty())
        return out;
    // the ordinary customers in list order; only those with an accepting wish are listed
    QString columns = cust + QStringLiteral(".顧客番号");
    for (const char16_t* c : {u"顧客コード", u"氏名", u"Email", u"携帯送信", u"携帯Email", u"担当者", u"ランク",
                              u"会社_学校名", u"部署名"})
        columns += u',' + cust + u'.' + QString::fromUtf16(c);
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + cust +
                                             QStringLiteral(" WHERE ") + cust + QStringLiteral(".顧客種別=0 ORDER BY ") + cust +
                                             QStringLiteral(".氏名フリガナ,") + cust + QStringLiteral(".顧客番号"),
                                         ldb::RecordsetKind::ForwardOnly, ldb::ReadOnly);
    out.reserve(accepted.size());
    for (; !rs.eof(); rs.moveNext())
        if (const auto it = accepted.constFind(rs.field(u"顧客番号").toLong()); it != accepted.cend())
            out << CustomerFromRecord(rs, *it);
    rs.close();
    return out;
}

void fEstMatch::AddMatchedRows(const QList<MatchedCustomer>& customers, int& count) {
    const EstMatchSource& p = MatchSource();
    const QString rent = mShellKt::FormatComma(p.Chinryo, 4) + u'円';
    std::vector<QStringList> rows;
    rows.reserve(std::size_t(customers.size()));
    const int first = m_vsMatch->Rows();
    for (const MatchedCustomer& m : customers) {
        QStringList r(m_vsMatch->Cols());
        const auto put = [&](const char16_t* key, const QString& text) {
            if (const int c = m_vsMatch->ColIndex(QString::fromUtf16(key)); c > 0)
                r[c] = text;
        };
        r[0] = QString::number(++count);
        put(u"顧客番号", QString::number(m.CustNo));
        put(u"顧客コード", m.Code);
        put(u"氏名", m.Name);
        put(u"希望", QString::number(m.Wish));
        put(u"Email", m.Email);
        put(u"携帯Email", m.Mobile);
        put(u"賃料", rent);
        put(u"業者名", p.MotoName);
        put(u"業者Tel", p.MotoTel);
        put(u"特色", p.Tokusyoku);
        put(u"担当者", m.Staff);
        put(u"顧客ﾗﾝｸ", m.Rank);
        put(u"オーナー名", p.ThirdName);
        put(u"オーナーTel", p.ThirdTel);
        put(u"会社_学校名", m.Company);
        put(u"部署名", m.Section);
        rows.push_back(r);
    }
    // cells, heights and colours told to the view once, not per row
    const int redraw = m_vsMatch->Redraw();
    m_vsMatch->setRedraw(0);
    m_vsMatch->setRows(first + int(rows.size()));
    m_vsMatch->setRowTexts(first, rows);
    for (int r = first; r < m_vsMatch->Rows(); ++r) {
        m_vsMatch->setRowHeight(r, 300);
        for (const char16_t* k : {u"顧客番号", u"顧客コード"})
            m_vsMatch->setCellBackColor(r, m_vsMatch->ColIndex(QString::fromUtf16(k)), kKeyCellColor);
    }
    m_vsMatch->setRedraw(redraw);
}

void fEstMatch::RunMatching(bool skipSave) {
    m_rbnAllSend->setChecked(false);
    m_rbnAllSend->setText(QStringLiteral("全送信"));
    m_rbnAllRept->setChecked(false);
    m_rbnAllRept->setText(QStringLiteral("全再送"));
    ClearMatchList();
    m_vsMatch->setTextMatrix(1, 2, QStringLiteral("マッチング中！！！"));
    // both bars follow the customers read and are back at 0 at the end, also after an error
    const auto reset = qScopeGuard([this] { resetProgress(); });
    try {
        if (!skipSave)
            SaveSentListEdits(false);
        if (!m_runDb.isOpen())
            mShellKt::OpenMainDatabase(m_runDb);
        // cut back to the header row before the test, so an error in it leaves the list
        // with the rows added so far, not the empty numbered rows
        m_vsMatch->setRows(1);
        // an error while the wishes are read leaves the customers found before it listed
        std::exception_ptr failure;
        const QList<MatchedCustomer> found = FindMatchedCustomers(
            m_runDb,
            [this](qint64 done, qint64 total) {
                showRunProgress(m_pgbMatch, done, total);
                showRunProgress(m_pgbSend, done, total);
            },
            &failure);
        int count = 0;
        AddMatchedRows(found, count);
        if (failure)
            std::rethrow_exception(failure);
        AddCompulsionCustomers(count);
        mVSFlex::ReadColPositionMatch(QStringLiteral("BukkenMatch"), *m_vsMatch, QStringLiteral("BM"));
        m_txBkSrch->setText(QString::number(count) + u'人');
    } catch (const std::exception& e) {
        // a handle that failed is opened afresh by the next run
        mShellKt::CloseObjects(m_runDb);
        // the rows added so far stay; the "matching" notice goes
        if (m_vsMatch->Rows() > 1 && m_vsMatch->TextMatrix(1, 2) == u"マッチング中！！！")
            m_vsMatch->setTextMatrix(1, 2, QString());
        const ErrorInfo info = errorInfo(e);
        resetProgress();
        MsgBox::show(QStringLiteral("エラー番号：") + QString::number(info.number) + QStringLiteral("\r\nエラー詳細：") +
                         info.description,
                     MsgBox::vbExclamation, QString(), this);
    }
}
