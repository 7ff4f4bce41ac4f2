#include "mail/mMail_html.h"

#include <QRegularExpression>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace mMail {

namespace {

// Position (from 1) of the first occurrence of what in text at or after start (from 1),
// case-insensitive; 0 when there is none.
qsizetype inStr(qsizetype start, const QString& text, const QString& what) {
    if (start < 1 || start > text.size() + 1)
        return 0;
    return text.indexOf(what, start - 1, Qt::CaseInsensitive) + 1;
}

// Inserts ins directly after position pos (from 1).
void insertAfter(QString& text, qsizetype pos, QStringView ins) {
    text.insert(pos, ins);
}

} // namespace

QString ReplaceForbiddenTags(ldb::Database& db, const QString& html) {
    QString out = html;
    ldb::Recordset rs =
        db.openRecordset(QStringLiteral("SELECT * FROM 禁止タグマスタ ORDER BY 番号"), ldb::RecordsetKind::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        const QString tag = rs[u"タグ"].text();
        if (tag == QLatin1String("form"))
            continue;
        out.replace(QLatin1Char('<') + tag, QStringLiteral("&lt;"), Qt::CaseInsensitive);
    }
    rs.close();
    return out;
}

QString BlockHtmlReferences(const QString& find, const QString& html, const QString& endChar) {
    QString out = html;
    const qsizetype len = find.size();
    const bool link = find == QLatin1String("href=");
    qsizetype b = inStr(1, out, find);
    while (b != 0) {
        const qsizetype e = inStr(b + len + 2, out, endChar);
        if (e == 0)
            return out;
        // The first character of the quoted value.
        const qsizetype first = b + len + 1;
        if (link && (first > out.size() || out.at(first - 1) != QLatin1Char('#')))
            insertAfter(out, e, u" target=\"_blank\" ");
        insertAfter(out, b + 1, kBlockMarker);
        b = inStr(e, out, find);
    }
    return out;
}

void MakeSafeHtmlPreview(ldb::Database& db, QString& text, qint16 mode) {
    text = ReplaceForbiddenTags(db, text);
    if (mode == 1) {
        text = BlockHtmlReferences(QStringLiteral("url("), text, QStringLiteral(")"));
        text = BlockHtmlReferences(QStringLiteral("href="), text, QStringLiteral("\""));
        text = BlockHtmlReferences(QStringLiteral("src="), text, QStringLiteral("\""));
        text = BlockHtmlReferences(QStringLiteral("background="), text, QStringLiteral("\""));
    }
    // "." stops at a line break; the shortest run up to the next ">".
    static const QRegularExpression charset(QStringLiteral("charset=[^\\n]+?>"),
                                            QRegularExpression::CaseInsensitiveOption |
                                                QRegularExpression::MultilineOption);
    text.replace(charset, QStringLiteral("charset=iso-2022-jp\">"));
    static const QRegularExpression bare(QStringLiteral("content=\"text/html\">"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::MultilineOption);
    text.replace(bare, QStringLiteral("content=\"text/html; charset=us-ascii\">"));
}

} // namespace mMail
