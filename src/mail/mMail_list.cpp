/*
 * Supplies the mail list with its texts and counts: date group captions, search conditions, size
 * texts and the numbers of mails per customer or data set. GetMailHistoryCount builds its word
 * search from MakeLikeCondition and joins it with the flag conditions defined here. Both counting
 * functions open a connection of their own and close it on success as well as on an exception,
 * which they pass on. GetDateGroupName alone keeps state between calls, so rows must be passed to
 * it in display order, beginning with first set.
 */
#include "mail/mMail_list.h"

#include <cmath>

#include "core/log/cLogger2.h"
#include "core/log/cStopWatch.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/vb/VbError.h"

namespace mMail {

namespace {

// The caption given out last. It is shared by all callers, so two lists walked in turn would
// disturb each other's headings.
QString g_lastDateGroup;

// Begins with AND to be appended to an existing WHERE; the brackets are needed because or binds
// more weakly than AND.
const QString kReceived = QStringLiteral(" AND (フラグ=0 or フラグ=1 or フラグ=4 or フラグ=5)");
const QString kSent = QStringLiteral(" AND (フラグ=2 or フラグ=3)");

QString oneDecimal(double value) {
    // For example, 0.25 becomes 2.5, then 3, and is shown as 0.3.
    const double rounded = std::round(value * 10.0) / 10.0; // std::round: halves away from zero
    return QString::number(rounded, 'f', 1);
}

} // namespace

// Returns a caption only where a new group starts and an empty text for further rows of the same
// group: days 0, 0, 1 give 今日, "", 昨日. The order of the tests matters, as days 1 and 2 keep their
// own captions even when they lie before the start of the week. With weekday 5, days 3 and 4 are
// 今週; with weekday 3 or less that group cannot occur.
QString GetDateGroupName(int weekday, int days, bool first) {
    if (first)
        g_lastDateGroup.clear();
    QString caption;
    if (days == 0)
        caption = QStringLiteral("今日");
    else if (days == 1)
        caption = QStringLiteral("昨日");
    else if (days == 2)
        caption = QStringLiteral("一昨日");
    else if (days >= 3 && days <= weekday - 1)
        caption = QStringLiteral("今週");
    else if (days >= weekday && days <= weekday + 7)
        caption = QStringLiteral("先週");
    else if (days >= weekday + 8 && days <= weekday + 14)
        caption = QStringLiteral("２週間前");
    else if (days >= weekday + 15 && days <= weekday + 21)
        caption = QStringLiteral("３週間前");
    else
        caption = QStringLiteral("それ以前");
    if (caption == g_lastDateGroup)
        return {};
    g_lastDateGroup = caption;
    return caption;
}

// Gives one bracketed Like test per word, joined by way, or an empty text when there are no words.
// The field and way enter the SQL unquoted, so they must be a column name and an operator such as
// and, never user input.
QString MakeLikeCondition(const QString& field, const QString& words, const QString& way) {
    QString text = words;
    // The full-width blank of Japanese input separates words too.
    text.replace(QChar(0x3000), QLatin1Char(' '));
    QStringList tests;
    // Leading, trailing and doubled blanks make no word: an empty one would match every mail.
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        tests << field + QStringLiteral(" Like ") +
                     ldb::sqltext::quoteText(QLatin1Char('*') + ldb::sqltext::escapeLikeBracket(word) + QLatin1Char('*'));
    if (tests.isEmpty())
        return {};
    return QLatin1Char('(') + tests.join(QLatin1Char(' ') + way + QLatin1Char(' ')) + QLatin1Char(')');
}

// Units are decimal: 1500 gives "1.5 KB", and the largest qint32 gives "2.1 GB". The unit is
// chosen before rounding.
QString FormatMailSize(qint32 bytes) {
    const double k = double(bytes) / 1000.0;
    if (k < 1000.0)
        return oneDecimal(k) + QStringLiteral(" KB");
    const double m = k / 1000.0;
    if (m < 1000.0)
        return oneDecimal(m) + QStringLiteral(" MB");
    return oneDecimal(double(bytes) / 1000000000.0) + QStringLiteral(" GB");
}

QString GetMailHistoryCount(const QString& number, const QString& words, const QString& way, int modeCode,
                            int kind, const StoreTables::DataSet& set) {
    if (number.isEmpty())
        return {};
    bool digits = true;
    // toLongLong alone would also accept a sign or outer blanks; this admits plain digits only. A
    // number too large for 64 bits fails through ok.
    for (QChar c : number)
        digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    bool ok = false;
    const qint64 no = number.toLongLong(&ok);
    if (!digits || !ok)
        throw VbError(13, VbError::describe(13), QStringLiteral("mMail.GetMailHistoryCount"));

    QString wordCondition;
    // Words of blanks only give no condition. Otherwise the words are tested per column, so with
    // "and" they must all occur in the same one.
    if (!MakeLikeCondition(QStringLiteral("本文"), words, way).isEmpty())
        wordCondition = QStringLiteral(" AND (") + MakeLikeCondition(QStringLiteral("本文"), words, way) +
                        QStringLiteral(" or ") + MakeLikeCondition(QStringLiteral("件名"), words, way) +
                        QStringLiteral(" or ") + MakeLikeCondition(QStringLiteral("差出人"), words, way) +
                        QLatin1Char(')');
    // The list shows only the mails of its own kind; the count takes the same ones.
    const QString base = QStringLiteral("SELECT COUNT(*) AS 件数 FROM ") +
                         ldb::sqltext::bracketName(StoreTables::name(QStringLiteral("メールフォルダ"), set)) +
                         QStringLiteral(" WHERE 顧客番号=?") + wordCondition;
    const QString rest = QStringLiteral(" and 保存フォルダ<>") + ldb::sqltext::quoteText(u"削除済\\") +
                         QStringLiteral(" AND 分類=") + QString::number(kind == 1 ? 2 : 1);

    ldb::Database db;
    ldb::Recordset rs;
    QString text;
    // Uses the outer recordset, so that the catch below can close it if reading fails.
    auto count = [&](const QString& flags) {
        rs = db.openRecordset(base + flags + rest, ldb::RecordsetKind::Snapshot, 0, {no});
        const qint64 n = rs.eof() ? 0 : rs[u"件数"].toLong();
        mShellKt::CloseObjects(rs);
        return n;
    };
    try {
        mShellKt::OpenMainDatabase(db, true);
        const qint64 total = count(modeCode == 1 ? kReceived : modeCode == 2 ? kSent : QString());
        text = QStringLiteral("総件数： ") + QString::number(total) + QStringLiteral("件 ");
        // The breakdown costs two more queries, so it is left out for an empty result and for
        // modes that already count one direction.
        if (total != 0 && modeCode != 1 && modeCode != 2) {
            text += QStringLiteral("受信数： ") + QString::number(count(kReceived)) + QStringLiteral("件 ");
            text += QStringLiteral("送信数： ") + QString::number(count(kSent)) + QStringLiteral("件 ");
        }
    } catch (...) {
        mShellKt::CloseObjects(db, rs);
        throw;
    }
    mShellKt::CloseObjects(db, rs);
    return text;
}

// The argument only decides whether to count at all; the query itself goes by the selected data
// set.
qint64 GetMailCount(int defaultAccount) {
    if (defaultAccount <= 0)
        return 0;
    cStopWatch watch;
    watch.Start();
    const QString table = ldb::sqltext::bracketName(StoreTables::name(QStringLiteral("メールフォルダ")));
    // Converted to a number because it is put into the SQL text directly.
    const qint64 set = StoreTables::SelectNumber().toLongLong();
    ldb::Database db;
    ldb::Recordset rs;
    qint64 n = 0;
    try {
        mShellKt::OpenMainDatabase(db, true);
        // The mails whose account belongs to the set: one look-up of the set's accounts
        // instead of one per row.
        rs = db.openRecordset(QStringLiteral("SELECT COUNT(*) AS メール件数 FROM ") + table +
                                  QStringLiteral(" WHERE アカウントID IN (SELECT 番号 FROM メールアカウントマスタ "
                                                 "WHERE 分割番号=") +
                                  QString::number(set) + QLatin1Char(')'),
                              ldb::RecordsetKind::Snapshot);
        if (!rs.eof())
            n = rs[u"メール件数"].toLong();
    } catch (...) {
        mShellKt::CloseObjects(db, rs);
        throw;
    }
    mShellKt::CloseObjects(db, rs);
    watch.Stoped();
    Logger().DebugOut(mShellKt::GetLogPrefix() + QStringLiteral(".Count - ") + QString::number(n) +
                      QStringLiteral(" ( ") + QString::number(watch.ElapsedMilliseconds()) +
                      QStringLiteral(" msec )"));
    return n;
}

} // namespace mMail
