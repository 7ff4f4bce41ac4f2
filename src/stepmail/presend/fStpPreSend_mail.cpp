// fStpPreSend: the panes of the mail as it will be sent (tabs 1 and 2) and of the
// stored sent mail (tabs 3 and 4).

#include "stepmail/presend/fStpPreSend.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextEdit>

#include "core/log/cLogger2.h"
#include "core/shellkt/StoreTables.h"
#include "fixedkey/IFixedKeyText.h"
#include "mail/cMailMsg.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbConvert.h"

namespace {

// Runs f; an error is logged under the procedure's name and raised again.
template <class F> void handOn(const QString& procedure, F&& f) {
    // The methods below nest these calls, so one database error in GetDocument is logged there,
    // again in RefreshDocument and last by RefreshSendPreview, which alone shows the box. A return
    // inside the passed lambda leaves only the lambda, not the method around it.
    try {
        f();
    } catch (const AppError& e) {
        Logger().WarnOut(procedure, e.number(), e.description(), e.source());
        throw;
    }
}

// Limits the value before the cast, because converting a double outside the range of the integer
// type is undefined in C++. 3000000000 becomes 2147483647, and 12.9 becomes 12 since the cast
// drops the fraction.
std::int32_t number(const QString& text) {
    const double v = VbConvert::Val(text);
    if (v >= 2147483647.0)
        return 2147483647;
    if (v <= -2147483648.0)
        return -2147483647 - 1;
    return std::int32_t(v);
}

// "{8-4-4-4-12}" in hexadecimal digits.
bool isGuid(const QString& text) {
    // The braces are required, and \z ends the match at the very last character; a $ would also
    // accept a text with a line break after the closing brace. The expression is compiled once, on
    // the first call.
    static const QRegularExpression guid(QStringLiteral(
        "\\A\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}\\z"));
    return guid.match(text).hasMatch();
}

// path lies below folder (both absolute, cleaned).
bool below(const QString& path, const QString& folder) {
    if (path.isEmpty() || folder.isEmpty())
        return false;
    // The closing slash keeps a folder from matching a neighbour whose name merely begins the same
    // way: "C:/d/mail10/x.eml" starts with "C:/d/mail1" but not with "C:/d/mail1/". The size test
    // excludes the folder itself.
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    return path.startsWith(prefix) && path.size() > prefix.size();
}

} // namespace

// keys[i] and flags[i] belong together, so the two arrays must list the addresses in the same
// order. An address is taken only when it is filled in and its flag is "True"; with the second one
// switched off, the result is "first;third".
QString fStpPreSend::recipients(const char16_t* const (&keys)[3], const char16_t* const (&flags)[3]) const {
    QStringList addresses;
    for (int i = 0; i < 3; ++i) {
        const QString address = RecordValue(QString::fromUtf16(keys[i]));
        if (!address.isEmpty() && RecordValue(QString::fromUtf16(flags[i])) == u"True")
            addresses << address;
    }
    return addresses.join(u';');
}

void fStpPreSend::RefreshDocument(ldb::Database& db, ldb::Database& mailDb, int target, bool /*sent*/) {
    if (!HasRecord())
        return;
    handOn(QStringLiteral("RefreshDocument"), [&] {
        QString sender;
        // The sender comes from the scenario's mail account in the mail database and is the same
        // for PC and mobile. An account that is not found leaves the sender blank and does not
        // stop the preview.
        ldb::Recordset rs =
            mailDb.openRecordset(QStringLiteral("SELECT 名前,Email FROM メールアカウントマスタ WHERE 番号=") +
                                     QString::number(number(RecordValue(QStringLiteral("アカウントNo")))),
                                 ldb::RecordsetKind::Snapshot);
        if (!rs.eof())
            sender = u'"' + rs[u"名前"].text() + QStringLiteral("\" <") + rs[u"Email"].text() + u'>';
        rs.close();
        setPaneText(m_rtxtDocSender[0], sender);
        setPaneText(m_rtxtDocSender[1], sender);

        // Both sides are written in every case: a side that is not a target gets blank panes.
        for (int side = 0; side < 2; ++side) {
            QString to;
            QString subject;
            QString body;
            if (side == 0 && (target & 1) != 0) {
                to = recipients({u"Email", u"Email2", u"Email3"},
                                {u"Email送信", u"Email送信2", u"Email送信3"});
                GetDocument(db, number(RecordValue(QStringLiteral("PC原稿ID"))), 1, subject, body);
            } else if (side == 1 && (target & 2) != 0) {
                to = recipients({u"携帯Email", u"携帯Email2", u"携帯Email3"},
                                {u"携帯送信", u"携帯送信2", u"携帯送信3"});
                GetDocument(db, number(RecordValue(QStringLiteral("携帯原稿ID"))), 2, subject, body);
            }
            setPaneText(m_rtxtDocReceiver[side], to);
            setPaneText(m_rtxtDocSubject[side], subject);
            setPaneText(m_rtxtDocBody[side], body);
        }
    });
}

void fStpPreSend::GetDocument(ldb::Database& db, std::int32_t documentId, std::int16_t mailTarget,
                              QString& subject, QString& body) {
    handOn(QStringLiteral("GetDocument"), [&] {
        // Clearing first means that a document id without a row gives a blank subject and body.
        subject.clear();
        body.clear();
        ldb::Recordset rs =
            db.openRecordset(QStringLiteral("SELECT 件名テキスト,本文テキスト FROM ステップ原稿マスタ") +
                                 QStringLiteral(" WHERE メール対象=") + QString::number(mailTarget) +
                                 QStringLiteral(" AND 原稿ID=") + QString::number(documentId),
                             ldb::RecordsetKind::Snapshot);
        if (!rs.eof()) {
            // m_fixedKey must already hold the customer's values here; RefreshSendPreview sets
            // them before it calls RefreshDocument.
            subject = m_fixedKey->Replace(rs[u"件名テキスト"].text());
            body = m_fixedKey->Replace(rs[u"本文テキスト"].text());
        }
        rs.close();
    });
}

void fStpPreSend::RefreshSendmail(ldb::Database& db, ldb::Database& mailDb, int target, bool& pcFound,
                                  bool& mobileFound) {
    // The results are set before the first return, so the caller gets false for both when there is
    // no record.
    pcFound = false;
    mobileFound = false;
    if (!HasRecord())
        return;
    handOn(QStringLiteral("RefreshSendmail"), [&] {
        QString guids[2];
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT PCGUID,携帯GUID FROM Q_配信顧客履歴 WHERE 顧客リストID=") +
                QString::number(number(RecordValue(QStringLiteral("顧客リストID")))) +
                QStringLiteral(" AND シリアルNo=") +
                QString::number(number(RecordValue(QStringLiteral("シリアルNo")))),
            ldb::RecordsetKind::Snapshot);
        if (!rs.eof()) {
            guids[0] = rs[u"PCGUID"].text();
            guids[1] = rs[u"携帯GUID"].text();
        }
        rs.close();
        bool* found[2] = {&pcFound, &mobileFound};
        for (int side = 0; side < 2; ++side) {
            // side + 1 is the target bit of the side: 1 for PC at index 0, 2 for mobile at index
            // 1. A side that is no target, or has no GUID in the history, counts as not found.
            if ((target & (side + 1)) == 0 || guids[side].isEmpty())
                continue;
            QString sender;
            QString to;
            QString subject;
            QString body;
            *found[side] = GetSendmail(mailDb, guids[side], sender, to, subject, body);
            // Panes of a mail that was not found are left untouched; they stay blank from
            // InitControls, and chooseTabs hides their tab.
            if (*found[side]) {
                setPaneText(m_rtxtSendSender[side], sender);
                setPaneText(m_rtxtSendReceiver[side], to);
                setPaneText(m_rtxtSendSubject[side], subject);
                setPaneText(m_rtxtSendBody[side], body);
            }
        }
    });
}

QString fStpPreSend::StoredMailPath(const QString& saveFolder, const QString& goid) {
    if (!isGuid(goid))
        return {};
    // 保存フォルダ is relative to the mail folder: no root, no drive, no step upwards.
    if (saveFolder.startsWith(u'\\') || saveFolder.startsWith(u'/') || saveFolder.contains(u':'))
        return {};
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    // Whole path parts are compared, so a folder named "a..b" is accepted while "a\..\b" is
    // refused.
    for (const QString& part : saveFolder.split(separators))
        if (part == u"..")
            return {};
    const QString mailFolder = AppFolder() + QStringLiteral("mail") + StoreTables::SelectNumber() + u'\\';
    // The three parts are joined without a separator in between, so 保存フォルダ must end with its own;
    // an empty one places the file directly in the mail folder.
    const QString path = mailFolder + saveFolder + goid + QStringLiteral(".eml");
    const QString nativeFolder =
        QDir::cleanPath(QFileInfo(AppEnv::nativePath(mailFolder)).absoluteFilePath());
    const QFileInfo file(AppEnv::nativePath(path));
    if (!below(QDir::cleanPath(file.absoluteFilePath()), nativeFolder))
        return {};
    // A link must not lead out of the mail folder either.
    if (file.exists()) {
        // The real paths are compared on both sides, so a mail folder that is itself reached
        // through a link still matches its files. The check needs an existing file, because
        // canonicalFilePath returns an empty text for a missing one.
        const QString realFolder = QFileInfo(nativeFolder).canonicalFilePath();
        if (!below(file.canonicalFilePath(), realFolder))
            return {};
    }
    return path;
}

bool fStpPreSend::GetSendmail(ldb::Database& mailDb, const QString& goid, QString& sender,
                              QString& recipients, QString& subject, QString& body) {
    sender.clear();
    recipients.clear();
    subject.clear();
    body.clear();
    bool found = false;
    handOn(QStringLiteral("GetSendmail"), [&] {
        QString path;
        // The GOID comes from a table other programs write: only a GUID is looked up,
        // and only as a bound value.
        if (!isGuid(goid))
            return;
        ldb::Recordset rs = mailDb.openRecordset(QStringLiteral("SELECT * FROM ") +
                                                     StoreTables::name(QStringLiteral("メールフォルダ")) +
                                                     QStringLiteral(" WHERE GOID=?"),
                                                 ldb::RecordsetKind::Snapshot, 0, {goid});
        if (!rs.eof())
            path = StoredMailPath(rs[u"保存フォルダ"].text(), rs[u"GOID"].text());
        rs.close();
        // An empty path means no row or a refused location. isFile also turns away a directory of
        // that name, and in each case found stays false.
        if (path.isEmpty() || !QFileInfo(AppEnv::nativePath(path)).isFile())
            return;
        cMailMsg message;
        message.setReadfile(path);
        // The output texts are assigned only after the message was read, so a failed read leaves
        // all four blank as cleared above.
        if (!message.ReadMailMessage())
            return;
        sender = message.Sender();
        // The reader lists the addresses with "; ".
        recipients = message.ToList().split(QStringLiteral("; "), Qt::SkipEmptyParts).join(u';');
        subject = message.Subject();
        body = message.TextBody();
        found = true;
    });
    return found;
}
