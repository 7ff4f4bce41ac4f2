/*
 * Turns the XML job of a one-by-one send run into database rows, history lines, a log line and, on
 * request, schedules. RecordUserJob fetches the file and removes it, ParseJob fills a Job from its
 * bytes, and Record does the writing. Record filters twice: it gives up when the run mailed
 * nobody, then passes over single customers that were not mailed, type 1 excepted. It opens and
 * closes its own connection, and collects the mailed customers in a list that outlives the
 * transaction, because the log and the schedules need it afterwards.
 */
#include "matching/property/SendResultRecord.h"

#include <QDate>
#include <QFile>
#include <QXmlStreamReader>

#include "core/log/mLogData.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_text.h"
#include "core/syslib/SysLib_customers.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbFormat.h"
#include "schedule/IScheduleRules.h"

namespace SendResultRecord {

namespace {

// The kind dates of the job: element, column of the sent list, last-sent column of the
// customer.
struct Kind {
    // Also decides whether a kind takes part: where the job has no text under this name, neither
    // of the two columns is written.
    const char* element;
    const char16_t* sentColumn;
    const char16_t* lastSent;
};
// Drives the schedule anchors, the new row, the edited row and the last-sent update alike, so a
// kind added here reaches all four. The order is also that of the anchor names.
constexpr Kind kKinds[] = {{"ObiDate", u"帯送信", u"最終帯送信日"},     {"GenshiDate", u"原紙送信", u"最終原紙送信日"},
                           {"ZumenDate", u"図面送信", u"最終図面送信日"}, {"MadoriDate", u"間取送信", u"最終間取送信日"},
                           {"PhotoDate", u"写真送信", u"最終写真送信日"}, {"MapDate", u"地図送信", u"最終地図送信日"}};

// A missing element reads as an empty text and so counts as not set; "01" or "True" do not count
// either.
bool isOne(const QString& v) { return v.trimmed() == u"1"; }

// A kind date of the job ("yy/mm/dd", the day of the run) as a last-sent date.
QString lastSentDate(const QString& kindDate) {
    // Qt puts a two-digit year into the 1900s: "25/03/07" is read as 1925-03-07, and the hundred
    // years added below make it 2025/03/07.
    QDate d = QDate::fromString(kindDate.trimmed(), QStringLiteral("yy/MM/dd"));
    // An empty or differently shaped date becomes the day of recording instead of stopping the
    // run.
    if (!d.isValid())
        return VbFormat::Format(Clock::today(), u"yyyy/mm/dd");
    if (d.year() < 2000)
        d = d.addYears(100);
    return d.toString(QStringLiteral("yyyy/MM/dd"));
}

// Takes one to nine digits after trimming, so the result is at most 999,999,999 and fits 32 bits,
// which the cast for the history line needs. An empty text, a sign, an inner blank or a tenth
// digit gives ok = false and 0.
qint64 number(const QString& text, bool& ok) {
    const QString t = text.trimmed();
    ok = !t.isEmpty() && t.size() <= 9;
    for (QChar c : t)
        ok = ok && c.isDigit();
    return ok ? t.toLongLong() : 0;
}

// The class column a result of a property of class 1 to 3 marks.
QString classColumn(const Customer& c) {
    // The first flag set wins: a customer with both IsSyodan and IsSeiyaku is marked in 商談中送信
    // alone. An empty result tells Record to touch no class column.
    if (isOne(c.value("IsSyodan")))
        return QStringLiteral("商談中送信");
    if (isOne(c.value("IsSeiyaku")))
        return QStringLiteral("成約済送信");
    if (isOne(c.value("IsHeyadame")))
        return QStringLiteral("部屋止め送信");
    return {};
}

QString logTitle(const QString& actionType) {
    // A missing or non-numeric type converts to 0 and so gets the default title.
    switch (actionType.trimmed().toInt()) {
    case 1: return QStringLiteral("画像送信");
    case 2: return QStringLiteral("賃料変更帯送信");
    case 3: return QStringLiteral("賃料変更画像送信");
    default: return QStringLiteral("帯送信");
    }
}

} // namespace

SentListCut::SentListCut(ldb::Database& db) {
    // The condition is never true, so no row is fetched; the query serves the column definitions
    // alone.
    ldb::Recordset shape = db.openRecordset(QStringLiteral("SELECT * FROM ") + StoreTables::name(QStringLiteral("送信済みリスト")) +
                                                QStringLiteral(" WHERE 1=0"),
                                            ldb::RecordsetKind::Snapshot);
    for (int i = 0; i < shape.fieldCount(); ++i)
        m_sizes.insert(shape.field(i).name(), shape.field(i).size());
    shape.close();
}

QString SentListCut::operator()(const QString& column, const QString& text) const {
    // A column the table did not report, or one with size 0, gives n = 0 and its text passes
    // uncut.
    const int n = m_sizes.value(column, 0);
    return n > 0 ? mShellKt::LeftByte(text, n) : text;
}

QString JobPath(const QString& userName) { return AppEnv::appPath(userName + QStringLiteral("SendResultList.xml")); }

bool ParseJob(const QByteArray& bytes, Job& job) {
    // Emptied first, so nothing of an earlier job stays. After a false result it may hold the part
    // read so far and must not be used.
    job = {};
    QByteArray body = bytes;
    if (body.startsWith("<?xml"))
        body = body.mid(body.indexOf("?>") + 2);  // the decoded text: the declared encoding is not read
    QXmlStreamReader xml(TextCodec::fromCp932(body));
    bool root = false;
    // The record whose fields are being read. End tags are not watched; it changes at the start
    // tag of the next record.
    QString record;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement) {
            const QString name = xml.name().toString();
            if (!root) {
                if (name != u"SendResultParam")
                    return false;
                root = true;
            } else if (name == u"Stock" || name == u"CustSendResultList") {
                record = name;
                if (name == u"CustSendResultList")
                    job.Customers << Customer{};
            } else if (!record.isEmpty()) {
                // Reads through to the field's end tag. A field with child elements raises a
                // reader error, which ends the loop and makes the result false.
                const QString value = xml.readElementText();
                if (record == u"Stock")
                    job.Stock.insert(name, value);
                else
                    job.Customers.last().Values.insert(name, value);
            }
        }
    }
    // A document without any element has no root, and a truncated one ends in a reader error; both
    // fail even when customers were already collected.
    return root && !xml.hasError();
}

int Record(const Job& job, const QSet<QString>& mailed, bool schedules) {
    struct Mailed {
        qint64 no;
        QString name;
    };
    QList<Mailed> done;
    // every customer of a run carries the same kind dates
    QStringList anchors;
    for (const Kind& k : kKinds)
        if (!job.Customers.isEmpty() && !job.Customers[0].value(k.element).isEmpty())
            anchors << QString::fromUtf16(k.lastSent);
    bool anyMailed = false;
    // Type 1 customers cannot carry a run by themselves: when no other customer was mailed, their
    // rows are not written either. This is settled before the database is opened.
    for (const Customer& c : job.Customers)
        anyMailed = anyMailed || (c.value("SendResultType").trimmed() != u"1" && mailed.contains(c.value("CustNo").trimmed()));
    if (!anyMailed)
        return 0;

    bool ok = false;
    const qint64 property = number(job.stock("StockNo"), ok);
    if (!ok)
        return 0;
    const QString sentTable = StoreTables::name(QStringLiteral("送信済みリスト"));
    const QString custTable = StoreTables::name(QStringLiteral("顧客マスタ"));
    // One time for the whole run; nn stands for minutes, and the blank at the end separates it
    // from the history text, as in "25/03/07 14:05 ".
    const QString stamp = VbFormat::Format(Clock::now(), u"yy/mm/dd hh:nn") + u' ';
    int written = 0;
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    try {
        const SentListCut cut(db);
        // Declared inside the try block, so after an exception it is destroyed before the handler
        // closes db.
        ldb::Transaction tx(db);
        for (const Customer& c : job.Customers) {
            // A missing or non-numeric type converts to 0 and is handled as a new row.
            const int type = c.value("SendResultType").trimmed().toInt();
            // An unusable customer number costs this customer alone; the loop goes on with the
            // next.
            const qint64 cust = number(c.value("CustNo"), ok);
            if (!ok)
                continue;
            const bool wasMailed = type != 1 && mailed.contains(c.value("CustNo").trimmed());
            if (type != 1 && !wasMailed)
                continue;  // the sender could not mail this customer: nothing is recorded
            QStringList names;
            QVariantList values;
            // Adds to both lists at once, so the n-th column name and the n-th bound value stay a
            // pair.
            const auto put = [&](const QString& column, const QVariant& value) {
                names << column;
                values << value;
            };
            const auto putText = [&](const char16_t* column, const QString& text) {
                put(QString::fromUtf16(column), cut(QString::fromUtf16(column), text));
            };
            const QString cls = classColumn(c);
            if (type == 0 || type == 1) {
                put(QStringLiteral("顧客番号"), cust);
                putText(u"顧客コード", c.value("CustCode"));
                putText(u"氏名", c.value("CustName"));
                put(QStringLiteral("物件番号"), property);
                putText(u"物件コード", job.stock("StockCode"));
                putText(u"物件名", job.stock("StockName"));
                put(QStringLiteral("ランク"), c.value("Rank"));
                put(QStringLiteral("案内"), false);
                put(QStringLiteral("再送"), false);
                put(QStringLiteral("賃料"), job.stock("Price"));
                putText(u"業者名", job.stock("Trader"));
                putText(u"業者Tel", job.stock("TraderTel"));
                putText(u"特色", job.stock("Feature"));
                if (!cls.isEmpty())
                    put(cls, true);
                // The dates go in as the job's own text; lastSentDate is applied to the customer's
                // columns further down, not here.
                if (type == 0)
                    for (const Kind& k : kKinds)
                        if (!c.value(k.element).isEmpty())
                            put(QString::fromUtf16(k.sentColumn), c.value(k.element));
                put(QStringLiteral("希望番号"), c.value("HopeNum").trimmed().toDouble());
                put(QStringLiteral("物件種別"), job.stock("StockClass").trimmed().toInt());
                putText(u"住所1", job.stock("Address"));
                putText(u"面積", job.stock("Area"));
                putText(u"和暦築年月", job.stock("JpDate") == u"---" ? QString() : job.stock("JpDate"));
                putText(u"西暦築年月", job.stock("AdDate"));
                putText(u"小学校区", job.stock("Syougaku"));
                putText(u"中学校区", job.stock("Chuugaku"));
                putText(u"オーナー名", job.stock("OwnerName"));
                putText(u"オーナーTel", job.stock("OwnerTel"));
                put(QStringLiteral("評価点"), job.stock("Point").trimmed().toDouble());
                put(QStringLiteral("会社_学校名"), c.value("Employment"));
                put(QStringLiteral("部署名"), c.value("DepartmentName"));
                db.execute(QStringLiteral("INSERT INTO ") + sentTable + QStringLiteral(" (") + names.join(u',') +
                               QStringLiteral(") VALUES (") + QStringList(names.size(), QStringLiteral("?")).join(u',') + u')',
                           values);
            } else {
                // a customer with two records for the property: the first one is the one edited
                ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM ") + sentTable +
                                                         QStringLiteral(" WHERE 物件番号=? AND 顧客番号=?"),
                                                     ldb::RecordsetKind::Dynaset, 0, {property, cust});
                // Without a sent row for this property and customer none is added, yet a mailed
                // customer still gets the last-sent dates and the history line below.
                if (!rs.eof()) {
                    rs.edit();
                    rs.field(u"ランク").setValue(c.value("Rank"));
                    rs.field(u"案内").setValue(isOne(c.value("IsGuide")));
                    // A kind with no date in this run keeps the date of an earlier send.
                    for (const Kind& k : kKinds)
                        if (!c.value(k.element).isEmpty())
                            rs.field(QStringView(k.sentColumn)).setValue(c.value(k.element));
                    if (type == 3) {
                        rs.field(u"賃料変更送信回数").setValue(c.value("ChangeCount").trimmed().toDouble());
                        rs.field(u"賃料変更Flg").setValue(false);
                    }
                    if (!cls.isEmpty())
                        rs.field(cls).setValue(true);
                    rs.update();
                }
                rs.close();
            }
            ++written;
            if (!wasMailed)
                continue;
            QStringList sets;
            QVariantList v;
            for (const Kind& k : kKinds)
                if (!c.value(k.element).isEmpty()) {
                    sets << QString::fromUtf16(k.lastSent) + QStringLiteral("=?");
                    v << lastSentDate(c.value(k.element));
                }
            // With no kind date the statement would have an empty SET list, so it is left out.
            if (!sets.isEmpty()) {
                // Bound last because its placeholder follows those of the SET list: two dates give
                // date, date, number.
                v << cust;
                db.execute(QStringLiteral("UPDATE ") + custTable + QStringLiteral(" SET ") + sets.join(u',') +
                               QStringLiteral(" WHERE 顧客番号=?"),
                           v);
            }
            if (!c.value("CustHistory").isEmpty())
                SysLib::AddCustomerHistory(db, std::int32_t(cust), stamp + c.value("CustHistory"));
            done << Mailed{cust, c.value("CustName")};
        }
        tx.commit();
    } catch (...) {
        mShellKt::CloseObjects(db);
        throw;
    }
    mShellKt::CloseObjects(db);
    // Counts the mailed customers, not the written ones: two mailed and one of type 1 log 2人分,
    // while the function returns 3.
    mLogData::Write(logTitle(job.stock("ActionLogType")), QStringLiteral("物件マスタ"), QStringLiteral("顧客マッチング"),
                    QString::number(done.size()) + QStringLiteral("人分"), QStringLiteral("物件No-") + QString::number(property),
                    QString(), QString(), QString(), QString(), QString(), QString());
    // The rows are committed and the connection is closed by now, so an exception from a rule
    // reaches the caller without undoing them.
    if (schedules)
        for (const Mailed& m : done)
            IScheduleRules::instance().ScheduleRuleApply(0, QString::number(m.no), m.name, true, anchors.join(u','),
                                                         QString::number(property));
    return written;
}

int RecordUserJob(const QString& userName, const QSet<QString>& mailed, bool schedules) {
    const QString path = AppEnv::nativePath(JobPath(userName));
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    file.close();
    // taken: a later run never records these results again
    QFile::remove(path);
    Job job;
    // From here the job lives in memory alone, so neither a parse failure nor a database error in
    // Record is tried again from the file.
    if (!ParseJob(bytes, job))
        return -1;
    return Record(job, mailed, schedules);
}

} // namespace SendResultRecord
