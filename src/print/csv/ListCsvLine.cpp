#include "print/csv/ListCsvLine.h"


#include <QSet>

#include "core/shellkt/mShellKt_text.h"
#include "platform/db/Recordset.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbFormat.h"
#include "print/csv/ListCsv.h"

namespace ListCsv {

bool isPropertyKind(int kind) { return kind == 0 || kind == 1 || kind == 2 || kind == 5 || kind == 8; }

namespace {

QString field(const ldb::Recordset& rs, const QString& name) { return rs[name].text(); }

QString dateForm(const ldb::Recordset& rs, const QString& name, const char16_t* pattern) {
    const ldb::Field f = rs[name];
    if (f.isNull())
        return QString();
    const QVariant v = f.value();
    if (v.typeId() == QMetaType::QDateTime)
        return VbFormat::Format(v.toDateTime(), pattern);
    const QString text = f.text();
    if (const auto d = VbDate::CDate(text))
        return VbFormat::Format(*d, pattern);
    return text;
}

// "写真1(パス)" .. "写真20(パス)"
bool isPhotoPath(const QString& n) {
    if (!n.startsWith(u"写真") || !n.endsWith(u"(パス)"))
        return false;
    bool ok = false;
    const int k = n.mid(2, n.size() - 6).toInt(&ok);
    return ok && k >= 1 && k <= 20 && !n.mid(2, n.size() - 6).startsWith(u'0');
}

QString padded(const QString& text, int width) { return text + QString(std::max<qsizetype>(0, width - text.size()), u'0'); }

// Whether a column name has a named rule (one hash look-up; the general columns, most of
// a file, then skip the chain of rules).
bool hasNamedRule(const QString& n) {
    static const QSet<QString> names = [] {
        QSet<QString> set;
        for (const char16_t* name :
             {u"レインズ番号", u"住所2", u"接客履歴", u"画像コード", u"写真1", u"写真2", u"写真3", u"写真4", u"写真5", u"間取1", u"間取2",
              u"動画", u"西暦築年月", u"種目コード", u"特選コード", u"特色コード", u"", u"賃貸顧客", u"間取番号", u"間取", u"勤務先",
              u"入居時期", u"西暦入居年月", u"駐車場料金", u"エリア番号", u"共益費", u"敷引", u"敷引単位", u"構造", u"編集日",
              u"確認予定日", u"家賃", u"Webコメント", u"携帯Webコメント", u"原紙", u"図面", u"間取1(パス)", u"間取2(パス)", u"バス",
              u"バス2", u"バス3", u"徒歩", u"徒歩2", u"徒歩3", u"バス停時間", u"物件名"})
            set.insert(QString::fromUtf16(name));
        return set;
    }();
    return names.contains(n) || isPhotoPath(n);
}

// The value of a named rule; false when the name has no named rule.
bool namedValue(const QString& n, const ldb::Recordset& rs, const LineOptions& o, const LineLookups& lk, QString& value,
                bool& wholeLineNoBreaks) {
    const bool v8 = o.v8 == 1;
    static const QStringList flags = {QStringLiteral("写真1"), QStringLiteral("写真2"), QStringLiteral("写真3"),
                                      QStringLiteral("写真4"), QStringLiteral("写真5"), QStringLiteral("間取1"),
                                      QStringLiteral("間取2")};
    static const QStringList walks = {QStringLiteral("バス"), QStringLiteral("バス2"), QStringLiteral("バス3"), QStringLiteral("徒歩"),
                                      QStringLiteral("徒歩2"), QStringLiteral("徒歩3"), QStringLiteral("バス停時間")};
    if (o.allClasses && (walks.contains(n) || n == u"物件名"))
        return false;
    if (n == u"レインズ番号") {
        value = n + field(rs, n);
    } else if (n == u"住所2") {
        value = n + (o.sprout ? HandOffText(field(rs, n)) : mShellKt::EncodeNewLines(field(rs, n)));
    } else if (n == u"接客履歴") {
        QString t = field(rs, n);
        value = t.replace(QStringLiteral("\r\n"), QStringLiteral(" -- "));
    } else if (n == u"画像コード") {
        value = QStringLiteral("画像") + QString(28, u'0');
    } else if (flags.contains(n)) {
        value = QStringLiteral("True");
    } else if (n == u"動画") {
        value = QStringLiteral("False");
    } else if (n == u"西暦築年月") {
        value = QStringLiteral("西暦") + field(rs, n);
    } else if (n == u"種目コード") {
        const QString kind = field(rs, n);
        if (!v8) {
            value = QStringLiteral("種目") + kind;
        } else {
            const QString special = field(rs, QStringLiteral("特選コード"));
            if (kind.size() > 2 || special.size() > 200)
                throw VbError(5, VbError::describe(5), QStringLiteral("fEstPrnt.WriteListCsv"));
            value = QStringLiteral("種目") + padded(kind, 2) + padded(special, 200).left(198);
        }
    } else if (n == u"特選コード") {
        value = QStringLiteral("特選") + field(rs, n);
    } else if (n == u"特色コード") {
        value = QStringLiteral("特色") + field(rs, n);
    } else if (n.isEmpty()) {
        value = QString();
    } else if (n == u"賃貸顧客") {
        value = QStringLiteral("賃貸顧客番号") + field(rs, QStringLiteral("顧客番号")) + QStringLiteral(" 賃貸顧客コード")
                + field(rs, QStringLiteral("顧客コード"));
        wholeLineNoBreaks = true;
    } else if (n == u"間取番号") {
        value = v8 ? QString::number(FloorPlanTypeIndex(field(rs, QStringLiteral("部屋数")) + field(rs, QStringLiteral("間取"))))
                   : field(rs, n);
    } else if (n == u"間取") {
        if (v8) {
            const QString rooms = field(rs, QStringLiteral("部屋数"));
            value = (VbConvert::Val(rooms) == 0 ? QString() : rooms) + field(rs, n);
        } else {
            value = field(rs, n);
        }
    } else if (n == u"勤務先") {
        value = field(rs, QStringLiteral("会社_学校名"));
    } else if (n == u"入居時期") {
        const QString t = field(rs, QStringLiteral("引渡時期"));
        value = t.trimmed() == u"即時" ? QStringLiteral("即入居") : t;
    } else if (n == u"西暦入居年月") {
        value = field(rs, QStringLiteral("引渡年月"));
    } else if (n == u"駐車場料金") {
        value = field(rs, n);
        if (v8 && VbConvert::Val(value) < 0)
            value = QStringLiteral("0");
    } else if (n == u"エリア番号") {
        value = QStringLiteral("0");
    } else if (n == u"共益費") {
        value = field(rs, QStringLiteral("共益費_管理費"));
    } else if (n == u"敷引") {
        value = field(rs, QStringLiteral("敷引_償却"));
    } else if (n == u"敷引単位") {
        value = field(rs, QStringLiteral("敷引_償却単位"));
    } else if (n == u"構造") {
        value = field(rs, QStringLiteral("建物構造"));
    } else if (n == u"編集日") {
        value = dateForm(rs, n, u"yyyy/mm/dd hh:mm:ss");
    } else if (n == u"確認予定日") {
        value = dateForm(rs, n, u"yyyy/mm/dd");
    } else if (n == u"家賃") {
        value = field(rs, QStringLiteral("賃料"));
    } else if (n == u"Webコメント" || n == u"携帯Webコメント") {
        QString t = field(rs, n);
        value = o.sprout ? HandOffText(t) : o.partnerFormat ? t.replace(u'"', QStringLiteral("\"\"")) : mShellKt::EncodeNewLines(t);
    } else if (n == u"原紙" || n == u"図面" || n == u"間取1(パス)" || n == u"間取2(パス)" || isPhotoPath(n)) {
        int order = 0;
        if (n.startsWith(u"間取"))
            order = n.mid(2, 1).toInt();
        else if (n.startsWith(u"写真"))
            order = n.mid(2, n.indexOf(u'(') - 2).toInt();
        value = lk.imageByItem ? lk.imageByItem(n, qint64(VbConvert::Val(field(rs, QStringLiteral("物件番号")))),
                                                qint64(VbConvert::Val(field(rs, QStringLiteral("物件分類")))), order)
                               : QString();
    } else if (walks.contains(n)) {
        const ldb::Field f = rs[n];
        value = f.isNull() && (o.sprout || v8) ? QStringLiteral("-1") : f.text();
    } else if (n == u"物件名") {
        const ldb::Field f = rs[n];
        if (o.kind != 3 || !f.isNull()) {
            value = f.text();
        } else {
            const double contracted = VbConvert::Val(field(rs, QStringLiteral("成約物件番号")));
            value = contracted > 0 && lk.contractedName ? lk.contractedName(qint64(contracted)) : QString();
        }
    } else {
        return false;
    }
    return true;
}

bool sproutValue(const QString& n, const ldb::Recordset& rs, const LineLookups& lk, QString& value) {
    static const QStringList features = {QStringLiteral("エアコン"), QStringLiteral("バストイレ別"), QStringLiteral("ペット可"),
                                         QStringLiteral("バイク置場有り"), QStringLiteral("分譲マンション"),
                                         QStringLiteral("デザイナーズ"), QStringLiteral("新築"), QStringLiteral("楽器可"),
                                         QStringLiteral("SOHO利用相談"), QStringLiteral("キャンペーン対応物件")};
    if (features.contains(n)) {
        value = QString::number(lk.featureFlag ? lk.featureFlag(n, field(rs, QStringLiteral("特色コード")),
                                                                int(VbConvert::Val(field(rs, QStringLiteral("種別")))))
                                               : 0);
    } else if (n == u"緯度" || n == u"経度") {
        value = lk.latLng ? lk.latLng(n, qint64(VbConvert::Val(field(rs, QStringLiteral("物件番号"))))) : QString();
    } else if (n == u"Soft") {
        value = QStringLiteral("C");
    } else if (n == u"Version") {
        value = QStringLiteral("Version7.25 QX");
    } else if (n == u"特記事項" || n == u"特色") {
        value = HandOffText(field(rs, n));
    } else if (n.contains(u"写真") || n.contains(u"間取1") || n.contains(u"間取2")) {
        value = lk.partnerImage ? lk.partnerImage(n, rs) : QString();
    } else {
        value = mShellKt::RemoveNewLines(field(rs, n), true);
    }
    return true;
}

} // namespace

QString RecordLine(const QStringList& names, const ldb::Recordset& record, const LineOptions& options,
                   const LineLookups& lookups) {
    QString line;
    // The line before this position holds no line break any more (the cleaning of a
    // general value reaches back only over what the named rules added since).
    qsizetype clean = 0;
    const auto trimEnd = [&line] {
        qsizetype end = line.size();
        while (end > 0 && line[end - 1] == u' ')
            --end;
        line.truncate(end);
    };
    for (qsizetype i = 0; i < names.size(); ++i) {
        line += i == 0 ? QStringLiteral("\"") : QStringLiteral("\",\"");
        const QString& n = names[i];
        QString value;
        bool noBreaks = false;
        if (hasNamedRule(n) && namedValue(n, record, options, lookups, value, noBreaks)) {
            line += value;
            if (noBreaks) {
                line.remove(u'\r');
                line.remove(u'\n');
                clean = line.size();
            }
            continue;
        }
        if (options.sprout) {
            sproutValue(n, record, lookups, value);
            line += value;
            continue;
        }
        line += field(record, n);
        if (options.kind == 3) {
            QString rest = line.mid(clean);
            rest.remove(u'\r');
            rest.remove(u'\n');
            line.truncate(clean);
            line += rest;
            trimEnd();
            clean = line.size();
        } else if (isPropertyKind(options.kind)) {
            QString rest = line.mid(clean);
            rest.replace(QStringLiteral("\r\n"), QStringLiteral("|CRLF|"));
            rest.replace(u'\r', QStringLiteral("|CR|"));
            rest.replace(u'\n', QStringLiteral("|LF|"));
            line.truncate(clean);
            line += rest;
            trimEnd();
            clean = line.size();
        }
    }
    return line + u'"';
}

} // namespace ListCsv
