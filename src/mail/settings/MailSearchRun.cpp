/*
 * Tests stored message files against the word fields and looks up identifiers in the message index
 * under further conditions. The file side runs ahead on pool threads that share one state block
 * with the calling thread; an atomic state per file decides which thread tests it, and a mutex
 * with a wait condition hands the outcome over. The index side builds one bound query per batch
 * and passes each open result to a callback. The two sides do not call each other; the caller
 * joins them.
 */
#include "mail/settings/MailSearchRun.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QScopeGuard>
#include <QThread>
#include <QThreadPool>
#include <QWaitCondition>

#include <algorithm>
#include <atomic>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/mail/MimeMessage.h"
#include "platform/vb/VbConvert.h"

namespace MailSearch {
namespace {

// Leading and trailing half-width blanks only, as the word boxes are read.
bool blankOnly(const QString& text) {
    // An empty text counts as blank; a full-width blank does not.
    for (QChar c : text)
        if (c != u' ')
            return false;
    return true;
}

enum class BodyKind { None, Plain, Html, Notification };

// Only the first header field is looked at, in lower case. "name=" also matches inside
// "filename=", so a text part carrying a file name is not taken as body text; the notification
// test does not look at the name.
BodyKind bodyKind(const MimePart& part) {
    const QString first = part.firstHeaderField().toLower();
    const bool named = first.contains(QLatin1StringView("name="));
    if (first.contains(QLatin1StringView("text/plain")) && !named)
        return BodyKind::Plain;
    if (first.contains(QLatin1StringView("text/html")) && !named)
        return BodyKind::Html;
    if (first.contains(QLatin1StringView("content-description: notification")))
        return BodyKind::Notification;
    return BodyKind::None;
}

// A date row as the texts the written received date is compared with: "yyyy/mm/dd",
// "yyyy/mm" or "yyyy" (with the format of 受信日 that gives the same form); false
// when the row is empty.
bool dateBound(const QString& year, const QString& month, const QString& day, QString& format, QString& value) {
    // The parts are read from the year down and stop at the first empty one, so a day without a
    // month is ignored: 2024, 3 and "" give "2024/03" with "yyyy/mm". Zero padding keeps the width
    // fixed, which makes text order equal date order.
    if (year.isEmpty())
        return false;
    value = year.rightJustified(4, u'0');
    format = QStringLiteral("yyyy");
    if (month.isEmpty())
        return true;
    value += u'/' + month.rightJustified(2, u'0');
    format += QStringLiteral("/mm");
    if (day.isEmpty())
        return true;
    value += u'/' + day.rightJustified(2, u'0');
    format += QStringLiteral("/dd");
    return true;
}

// A word of kana, ideographs, Japanese punctuation and ASCII signs has no letter case:
// the plain search finds what the search without case finds.
bool caseless(const QString& word) {
    for (QChar ch : word) {
        const char16_t c = ch.unicode();
        // Full-width Latin letters lie outside these ranges, so a word with one takes the search
        // that ignores case, as does a word with an ASCII letter. "請求書2024" qualifies for the
        // plain search.
        const bool sure = (c < 0x80 && !ch.isLetter()) || (c >= 0x3000 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
                          (c >= 0xFF61 && c <= 0xFF9F);
        if (!sure)
            return false;
    }
    return true;
}

} // namespace

bool MatchWords(const QString& text, const QString& words, bool anyWord) {
    // An empty words text splits into one empty word, which counts as found, so it matches in both
    // modes.
    const QStringList list = QString(words).replace(u'　', u' ').split(u' ');
    for (const QString& word : list) {
        const bool found =
            word.isEmpty() || text.contains(word, caseless(word) ? Qt::CaseSensitive : Qt::CaseInsensitive);
        if (anyWord && found)
            return true;
        if (!anyWord && !found)
            return false;
    }
    // Reached with anyWord when no word was found, otherwise when none was missing.
    return !anyWord;
}

QString SearchBody(const MimeMessage& message) {
    if (message.partCount() == 0)
        return message.bodyText();
    // A later part replaces an earlier one: the last part that gives a text wins.
    for (int i = message.partCount(); i >= 1; --i) {
        // Parts are numbered from 1, unlike the lists in this code.
        const MimePart& part = message.part(i);
        switch (bodyKind(part)) {
        case BodyKind::None: break;
        case BodyKind::Html: {
            QString text = part.text();
            if (!text.trimmed().isEmpty())
                return text;
            break;
        }
        case BodyKind::Plain:
        case BodyKind::Notification: {
            // Text made only of blanks or line breaks is accepted here, whereas an HTML part like
            // that is passed over in favour of an earlier part.
            QString text = part.text();
            if (!text.isEmpty())
                return text;
            break;
        }
        }
    }
    return {};
}

bool MatchMailFile(const QString& nativePath, const WordTerms& terms) {
    try {
        MimeMessage message;
        if (!message.loadFile(nativePath))
            return false;
        bool given[3];
        bool anyTicked = false;
        for (int i = 0; i < 3; ++i) {
            // A ticked field with blank words puts no condition on the file when every field must
            // match. With anyField it cannot match either, so a run whose ticked fields are all
            // blank finds nothing.
            given[i] = terms.ticked[i] && !blankOnly(terms.words[i]);
            anyTicked = anyTicked || terms.ticked[i];
        }
        // The texts are decoded only for the fields that are tested.
        const auto field = [&message](int i) {
            switch (i) {
            case 0: return message.from();
            case 1: return message.subject();
            default: return SearchBody(message);
            }
        };
        if (!terms.anyField) {
            // The first failing field ends the test, so the body is searched only when sender and
            // subject have not already ruled the file out.
            for (int i = 0; i < 3; ++i)
                if (given[i] && !MatchWords(field(i), terms.words[i], terms.anyWord))
                    return false;
            return true;
        }
        if (!anyTicked)
            return true;
        for (int i = 0; i < 3; ++i)
            if (given[i] && MatchWords(field(i), terms.words[i], terms.anyWord))
                return true;
        return false;
    } catch (...) {
        // A message that cannot be tested is no match; the scan goes on.
        return false;
    }
}

// Owned jointly by the matcher and its workers, so a worker still testing a file keeps it alive
// after the matcher is gone. Paths and terms are set before any worker starts and only read
// afterwards, so they need no lock.
struct FileMatcher::Shared {
    // Per file: 0 not taken, 1 passed, 2 failed, 3 being tested.
    enum : int { Free = 0, Passed = 1, Failed = 2, Taken = 3 };
    QStringList paths;
    WordTerms terms;
    std::unique_ptr<std::atomic<int>[]> state;
    std::atomic<int> next{0};
    std::atomic<bool> stopped{false};
    QMutex mutex;
    QWaitCondition done;

    // The exchange succeeds for one thread only, so no file is tested twice.
    bool take(int i) {
        int free = Free;
        return state[i].compare_exchange_strong(free, Taken);
    }
    // The slow file test runs outside the lock. The outcome is stored under it, so a thread that
    // has just seen Taken and is about to wait cannot miss the wake-up. MatchMailFile turns
    // exceptions into false, so a file does not stay Taken.
    void test(int i) {
        const bool passed = MatchMailFile(paths.at(i), terms);
        QMutexLocker lock(&mutex);
        state[i].store(passed ? Passed : Failed);
        done.wakeAll();
    }
};

FileMatcher::FileMatcher(const QStringList& nativePaths, const WordTerms& terms) : d(std::make_shared<Shared>()) {
    d->paths = nativePaths;
    d->terms = terms;
    const int n = int(nativePaths.size());
    d->state = std::make_unique<std::atomic<int>[]>(std::size_t(n));
    for (int i = 0; i < n; ++i)
        d->state[i].store(Shared::Free);
    // A few files are tested on the calling thread alone.
    const int workers = n < 8 ? 0 : std::clamp(QThread::idealThreadCount() - 1, 1, 8);
    // The lambda holds the shared state and not this, because it may run after the matcher is
    // destroyed.
    for (int w = 0; w < workers; ++w)
        QThreadPool::globalInstance()->start([shared = d] {
            for (;;) {
                // Each worker draws a fresh index; a file already taken by result() is skipped
                // below.
                const int i = shared->next.fetch_add(1);
                if (i >= shared->paths.size() || shared->stopped.load())
                    return;
                if (shared->take(i))
                    shared->test(i);
            }
        });
}

// Only sets the flag and does not wait; a test in progress runs to its end on the shared state.
FileMatcher::~FileMatcher() { d->stopped.store(true); }

// i counts from 0 and must lie within the path list; it is not checked. waitMs limits only the
// wait for a worker, not a test done here. The return value means something only when ready is
// true.
bool FileMatcher::result(int i, int waitMs, bool& ready) {
    // Must come before the lock below, since test() locks the same mutex.
    if (d->take(i))
        d->test(i);
    QMutexLocker lock(&d->mutex);
    // A single wait, and any finished file wakes it, so it can end early with file i still being
    // tested. The caller then sees ready false and asks again.
    if (d->state[i].load() == Shared::Taken)
        d->done.wait(&d->mutex, QDeadlineTimer(waitMs));
    const int s = d->state[i].load();
    ready = s == Shared::Passed || s == Shared::Failed;
    return s == Shared::Passed;
}

// params must already hold the count identifiers, because placeholders are filled by position.
// Each condition therefore adds its value right where it adds its "?".
QString BatchQuery(const QString& table, int count, const IndexConditions& conditions, QVariantList& params) {
    QString sql = QStringLiteral("SELECT * FROM ") + ldb::sqltext::bracketName(table) + QStringLiteral(" WHERE GOID IN (");
    for (int i = 0; i < count; ++i)
        sql += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
    sql += u')';
    const double number = VbConvert::Val(conditions.custNumber);
    if (!conditions.custNumber.isEmpty() && number != 0) {
        sql += QStringLiteral(" AND 顧客番号=?");
        params << number;
    }
    if (conditions.attachments == 1)
        sql += QStringLiteral(" AND 添付ファイル数>=1");
    else if (conditions.attachments == 2)
        sql += QStringLiteral(" AND 添付ファイル数=0");
    if (conditions.importance >= 1 && conditions.importance <= 3) {
        sql += QStringLiteral(" AND 重要度=?");
        // Maps the choices 1, 2 and 3 to the stored values 1, 3 and 5.
        params << conditions.importance * 2 - 1;
    }
    if (conditions.callType == 1 || conditions.callType == 2) {
        sql += QStringLiteral(" AND 分類=?");
        params << conditions.callType;
    }
    QString format, value;
    // The received date is cut to the precision of the bound, so both ends are inclusive:
    // "2024/03" as start takes mails from the first of March, and as end all mails up to the last
    // of March. The format is one of three fixed texts, so it can stand in the SQL.
    if (dateBound(conditions.fromYear, conditions.fromMonth, conditions.fromDay, format, value)) {
        sql += QStringLiteral(" AND Format(受信日,'") + format + QStringLiteral("')>=?");
        params << value;
    }
    if (dateBound(conditions.toYear, conditions.toMonth, conditions.toDay, format, value)) {
        sql += QStringLiteral(" AND Format(受信日,'") + format + QStringLiteral("')<=?");
        params << value;
    }
    return sql;
}

void LookUpMails(ldb::Database& db, const QString& table, const QStringList& goids, const IndexConditions& conditions,
                 const std::function<bool(ldb::Recordset&)>& batch) {
    // 25 identifiers give queries of 11, 11 and 3; an empty list runs none. The query has no ORDER
    // BY, so only the batches follow the order of the list, not the rows within one.
    for (qsizetype first = 0; first < goids.size(); first += kBatchSize) {
        const QStringList ids = goids.mid(first, kBatchSize);
        QVariantList params;
        for (const QString& id : ids)
            params << id;
        const QString sql = BatchQuery(table, int(ids.size()), conditions, params);
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot, 0, params);
        // Closes the result on each way out, also when batch throws or stops the run.
        auto close = qScopeGuard([&rs] { rs.close(); });
        if (!batch(rs))
            return;
    }
}

} // namespace MailSearch
