/*
 * Builds CSV record lines as CP932 bytes, on worker threads where wanted. LinePlan settles once
 * which rule and field each column has; line() then tries, in this order, a direct copy of the
 * field's bytes, namedValue, sproutValue and the general value. LineRun cuts the records into
 * pieces, lets workers fill them with a reader and plan of their own, and next() hands the pieces
 * out in record order. Workers run without look-ups, so needsOnlyTheRecord() must be true for a
 * plan given to LineRun.
 */
#include "print/csv/ListCsvLine.h"


#include <QHash>
#include <algorithm>
#include <atomic>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "core/shellkt/mShellKt_text.h"
#include "platform/db/Recordset.h"
#include "platform/db/FieldBytes.h"
#include "platform/text/Cp932Writer.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbFormat.h"
#include "print/csv/ListCsv.h"

namespace ListCsv {

// For these kinds, and for kind 3, line() cleans general values of line breaks and trailing
// blanks; other kinds keep them.
bool isPropertyKind(int kind) { return kind == 0 || kind == 1 || kind == 2 || kind == 5 || kind == 8; }

namespace {

QString field(const ldb::Recordset& rs, const QString& name) { return rs[name].text(); }

// Null gives an empty text. A date value is formatted directly, a text only if CDate can read it,
// and a text that is no date is passed on unchanged.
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
    // The 6 is two characters of 写真 and four of (パス): "写真12(パス)" has 8 and leaves "12". A leading
    // zero is refused, so "写真01(パス)" has no image rule.
    const int k = n.mid(2, n.size() - 6).toInt(&ok);
    return ok && k >= 1 && k <= 20 && !n.mid(2, n.size() - 6).startsWith(u'0');
}

QString padded(const QString& text, int width) { return text + QString(std::max<qsizetype>(0, width - text.size()), u'0'); }

// The rule is kept as an int in each plan column, and 0 means a column without a rule there, so
// None has to stay first. namedValue and textFieldOf both act on these values and must be changed
// together.
enum class Rule {
    None,
    Reins,
    Address2,
    History,
    ImageCode,
    Flag,
    Movie,
    BuiltYear,
    KindCode,
    SpecialCode,
    FeatureCode,
    Empty,
    RentCustomer,
    PlanNumber,
    Plan,
    Work,
    MoveIn,
    MoveInMonth,
    Parking,
    Area,
    Common,
    Deduction,
    DeductionUnit,
    Structure,
    Edited,
    CheckDay,
    Rent,
    Comment,
    Image,
    Walk,
    Name,
};

// The named rule of a column name (one hash look-up, made once per export; the general
// columns, most of a file, have none).
Rule ruleOf(const QString& n) {
    // Names must match exactly: "写真1" is a flag column, while "写真1(パス)" is an image path,
    // recognised by isPhotoPath below.
    static const QHash<QString, Rule> rules = {
        {QStringLiteral("レインズ番号"), Rule::Reins},
        {QStringLiteral("住所2"), Rule::Address2},
        {QStringLiteral("接客履歴"), Rule::History},
        {QStringLiteral("画像コード"), Rule::ImageCode},
        {QStringLiteral("写真1"), Rule::Flag},
        {QStringLiteral("写真2"), Rule::Flag},
        {QStringLiteral("写真3"), Rule::Flag},
        {QStringLiteral("写真4"), Rule::Flag},
        {QStringLiteral("写真5"), Rule::Flag},
        {QStringLiteral("間取1"), Rule::Flag},
        {QStringLiteral("間取2"), Rule::Flag},
        {QStringLiteral("動画"), Rule::Movie},
        {QStringLiteral("西暦築年月"), Rule::BuiltYear},
        {QStringLiteral("種目コード"), Rule::KindCode},
        {QStringLiteral("特選コード"), Rule::SpecialCode},
        {QStringLiteral("特色コード"), Rule::FeatureCode},
        {QString(), Rule::Empty},
        {QStringLiteral("賃貸顧客"), Rule::RentCustomer},
        {QStringLiteral("間取番号"), Rule::PlanNumber},
        {QStringLiteral("間取"), Rule::Plan},
        {QStringLiteral("勤務先"), Rule::Work},
        {QStringLiteral("入居時期"), Rule::MoveIn},
        {QStringLiteral("西暦入居年月"), Rule::MoveInMonth},
        {QStringLiteral("駐車場料金"), Rule::Parking},
        {QStringLiteral("エリア番号"), Rule::Area},
        {QStringLiteral("共益費"), Rule::Common},
        {QStringLiteral("敷引"), Rule::Deduction},
        {QStringLiteral("敷引単位"), Rule::DeductionUnit},
        {QStringLiteral("構造"), Rule::Structure},
        {QStringLiteral("編集日"), Rule::Edited},
        {QStringLiteral("確認予定日"), Rule::CheckDay},
        {QStringLiteral("家賃"), Rule::Rent},
        {QStringLiteral("Webコメント"), Rule::Comment},
        {QStringLiteral("携帯Webコメント"), Rule::Comment},
        {QStringLiteral("原紙"), Rule::Image},
        {QStringLiteral("図面"), Rule::Image},
        {QStringLiteral("間取1(パス)"), Rule::Image},
        {QStringLiteral("間取2(パス)"), Rule::Image},
        {QStringLiteral("バス"), Rule::Walk},
        {QStringLiteral("バス2"), Rule::Walk},
        {QStringLiteral("バス3"), Rule::Walk},
        {QStringLiteral("徒歩"), Rule::Walk},
        {QStringLiteral("徒歩2"), Rule::Walk},
        {QStringLiteral("徒歩3"), Rule::Walk},
        {QStringLiteral("バス停時間"), Rule::Walk},
        {QStringLiteral("物件名"), Rule::Name}};
    if (n.isEmpty())
        return Rule::Empty;
    const auto found = rules.constFind(n);
    if (found != rules.cend())
        return *found;
    return isPhotoPath(n) ? Rule::Image : Rule::None;
}

// The value of a named rule; false when the name has no named rule.
bool namedValue(Rule rule, const QString& n, int own, const ldb::Recordset& rs, const LineOptions& o, const LineLookups& lk,
                QString& value, bool& wholeLineNoBreaks) {
    // the column's own field, found once per export (an unknown name raises the recordset's error)
    const auto ownField = [&] { return own >= 0 ? rs.field(own) : rs[n]; };
    const bool v8 = o.v8 == 1;
    // With allClasses these two rules are off and the columns are treated as having none;
    // textFieldOf makes the same exception and needsOnlyTheRecord allows for it.
    if (o.allClasses && (rule == Rule::Walk || rule == Rule::Name))
        return false;
    if (rule == Rule::Reins) {
        value = n + ownField().text();
    } else if (rule == Rule::Address2) {
        value = n + (o.sprout ? HandOffText(ownField().text()) : mShellKt::EncodeNewLines(ownField().text()));
    } else if (rule == Rule::History) {
        QString t = ownField().text();
        value = t.replace(QStringLiteral("\r\n"), QStringLiteral(" -- "));
    } else if (rule == Rule::ImageCode) {
        value = QStringLiteral("画像") + QString(28, u'0');
    } else if (rule == Rule::Flag) {
        value = QStringLiteral("True");
    } else if (rule == Rule::Movie) {
        value = QStringLiteral("False");
    } else if (rule == Rule::BuiltYear) {
        value = QStringLiteral("西暦") + ownField().text();
    } else if (rule == Rule::KindCode) {
        const QString kind = ownField().text();
        if (!v8) {
            value = QStringLiteral("種目") + kind;
        } else {
            const QString special = field(rs, QStringLiteral("特選コード"));
            // Longer texts raise error 5 instead of being cut, because each part has a fixed
            // width. Kind "1" becomes "10" and 198 characters of the padded 特選コード follow, so 200
            // characters stand after 種目.
            if (kind.size() > 2 || special.size() > 200)
                throw VbError(5, VbError::describe(5), QStringLiteral("fEstPrnt.WriteListCsv"));
            value = QStringLiteral("種目") + padded(kind, 2) + padded(special, 200).left(198);
        }
    } else if (rule == Rule::SpecialCode) {
        value = QStringLiteral("特選") + ownField().text();
    } else if (rule == Rule::FeatureCode) {
        value = QStringLiteral("特色") + ownField().text();
    } else if (rule == Rule::Empty) {
        value = QString();
    } else if (rule == Rule::RentCustomer) {
        value = QStringLiteral("賃貸顧客番号") + field(rs, QStringLiteral("顧客番号")) + QStringLiteral(" 賃貸顧客コード")
                + field(rs, QStringLiteral("顧客コード"));
        // Tells line() to strip the breaks from the whole line written so far, earlier columns
        // included.
        wholeLineNoBreaks = true;
    } else if (rule == Rule::PlanNumber) {
        // In V8 form 部屋数 "2" and 間取 "LDK" join to "2LDK" and give "9"; a pair that
        // FloorPlanTypeIndex does not know gives "-1".
        value = v8 ? QString::number(FloorPlanTypeIndex(field(rs, QStringLiteral("部屋数")) + field(rs, QStringLiteral("間取"))))
                   : ownField().text();
    } else if (rule == Rule::Plan) {
        if (v8) {
            const QString rooms = field(rs, QStringLiteral("部屋数"));
            value = (VbConvert::Val(rooms) == 0 ? QString() : rooms) + ownField().text();
        } else {
            value = ownField().text();
        }
    } else if (rule == Rule::Work) {
        value = field(rs, QStringLiteral("会社_学校名"));
    } else if (rule == Rule::MoveIn) {
        const QString t = field(rs, QStringLiteral("引渡時期"));
        value = t.trimmed() == u"即時" ? QStringLiteral("即入居") : t;
    } else if (rule == Rule::MoveInMonth) {
        value = field(rs, QStringLiteral("引渡年月"));
    } else if (rule == Rule::Parking) {
        value = ownField().text();
        if (v8 && VbConvert::Val(value) < 0)
            value = QStringLiteral("0");
    } else if (rule == Rule::Area) {
        value = QStringLiteral("0");
    } else if (rule == Rule::Common) {
        value = field(rs, QStringLiteral("共益費_管理費"));
    } else if (rule == Rule::Deduction) {
        value = field(rs, QStringLiteral("敷引_償却"));
    } else if (rule == Rule::DeductionUnit) {
        value = field(rs, QStringLiteral("敷引_償却単位"));
    } else if (rule == Rule::Structure) {
        value = field(rs, QStringLiteral("建物構造"));
    } else if (rule == Rule::Edited) {
        value = dateForm(rs, n, u"yyyy/mm/dd hh:mm:ss");
    } else if (rule == Rule::CheckDay) {
        value = dateForm(rs, n, u"yyyy/mm/dd");
    } else if (rule == Rule::Rent) {
        value = field(rs, QStringLiteral("賃料"));
    } else if (rule == Rule::Comment) {
        QString t = ownField().text();
        // sprout is tested first and wins over partnerFormat, which doubles quotes but leaves line
        // breaks in the value.
        value = o.sprout ? HandOffText(t) : o.partnerFormat ? t.replace(u'"', QStringLiteral("\"\"")) : mShellKt::EncodeNewLines(t);
    } else if (rule == Rule::Image) {
        // 原紙 and 図面 keep order 0. The 間取 names with this rule have one digit, the 写真 names up to
        // two, so the latter are read up to the bracket: "写真12(パス)" gives 12.
        int order = 0;
        if (n.startsWith(u"間取"))
            order = n.mid(2, 1).toInt();
        else if (n.startsWith(u"写真"))
            order = n.mid(2, n.indexOf(u'(') - 2).toInt();
        value = lk.imageByItem ? lk.imageByItem(n, qint64(VbConvert::Val(field(rs, QStringLiteral("物件番号")))),
                                                qint64(VbConvert::Val(field(rs, QStringLiteral("物件分類")))), order)
                               : QString();
    } else if (rule == Rule::Walk) {
        const ldb::Field f = ownField();
        // In sprout and V8 lines a Null is written as -1, which keeps it apart from a stored 0.
        value = f.isNull() && (o.sprout || v8) ? QStringLiteral("-1") : f.text();
    } else if (rule == Rule::Name) {
        const ldb::Field f = ownField();
        // For kind 3 a Null name is replaced by that of the property in 成約物件番号. That needs a
        // look-up, so needsOnlyTheRecord refuses such a column for worker threads.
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

// namedValue has run before, so "写真1" to "写真5", "間取1" and "間取2" do not arrive here, while names
// such as "写真6" or "写真1ファイル名" go to partnerImage. A look-up that is not set gives 0 for a feature
// and an empty text for a position or an image.
bool sproutValue(const QString& n, const ldb::Recordset& rs, const LineLookups& lk, QString& value) {
    static const QStringList features = {QStringLiteral("エアコン"), QStringLiteral("バストイレ別"), QStringLiteral("ペット可"),
                                         QStringLiteral("バイク置場有り"), QStringLiteral("分譲マンション"),
                                         QStringLiteral("デザイナーズ"), QStringLiteral("新築"), QStringLiteral("楽器可"),
                                         QStringLiteral("SOHO利用相談"), QStringLiteral("キャンペーン対応物件")};
    if (features.contains(n)) {
        value = QString::number(lk.featureFlag ? lk.featureFlag(n, field(rs, QStringLiteral("特色コード")),
                                                                int(VbConvert::Val(field(rs, QStringLiteral("種別")))))
                                               : 0);
    } else if (n == QStringLiteral("緯度") || n == QStringLiteral("経度")) {
        value = lk.latLng ? lk.latLng(n, qint64(VbConvert::Val(field(rs, QStringLiteral("物件番号"))))) : QString();
    } else if (n == QStringLiteral("Soft")) {
        value = QStringLiteral("C");
    } else if (n == QStringLiteral("Version")) {
        value = QStringLiteral("Version7.25 QX");
    } else if (n == QStringLiteral("特記事項") || n == QStringLiteral("特色")) {
        value = HandOffText(field(rs, n));
    } else if (n.contains(u"写真") || n.contains(u"間取1") || n.contains(u"間取2")) {
        value = lk.partnerImage ? lk.partnerImage(n, rs) : QString();
    } else {
        value = mShellKt::RemoveNewLines(field(rs, n), true);
    }
    return true;
}

} // namespace

namespace {

// The field whose text a named rule writes unchanged after a fixed text (prefix) under
// these options, as namedValue would write it; -1 where the rule does more than that.
// plainOnly: the rule changes line breaks and end spaces, so only a text without them
// is written unchanged.
int textFieldOf(Rule rule, const QString& n, int own, const ldb::Recordset& rs, const LineOptions& o, QString& prefix,
                bool& plainOnly) {
    // Each case has to match what namedValue writes for the same rule and options, since line()
    // skips namedValue when it can copy the field returned here. -1 sends the column to
    // namedValue.
    const bool v8 = o.v8 == 1;
    const auto other = [&rs](const char16_t* name) { return rs.fieldIndex(QStringView(name)); };
    prefix.clear();
    plainOnly = false;
    if (o.allClasses && (rule == Rule::Walk || rule == Rule::Name))
        return -1;
    switch (rule) {
    case Rule::Reins: prefix = n; return own;
    case Rule::Address2: prefix = n; plainOnly = true; return o.sprout ? -1 : own;
    case Rule::BuiltYear: prefix = QStringLiteral("西暦"); return own;
    case Rule::KindCode: prefix = QStringLiteral("種目"); return v8 ? -1 : own;
    case Rule::SpecialCode: prefix = QStringLiteral("特選"); return own;
    case Rule::FeatureCode: prefix = QStringLiteral("特色"); return own;
    case Rule::PlanNumber:
    case Rule::Plan:
    case Rule::Parking: return v8 ? -1 : own;
    case Rule::Work: return other(u"会社_学校名");
    case Rule::MoveInMonth: return other(u"引渡年月");
    case Rule::Common: return other(u"共益費_管理費");
    case Rule::Deduction: return other(u"敷引_償却");
    case Rule::DeductionUnit: return other(u"敷引_償却単位");
    case Rule::Structure: return other(u"建物構造");
    case Rule::Rent: return other(u"賃料");
    case Rule::Walk: return o.sprout || v8 ? -1 : own;
    case Rule::Name: return o.kind == 3 ? -1 : own;
    case Rule::Comment: plainOnly = true; return o.sprout || o.partnerFormat ? -1 : own;
    default: return -1;
    }
}

// A text that EncodeNewLines leaves as it is: no CR or LF, no space at either end.
bool isPlain(QByteArrayView utf8) {
    // Bytes can be compared singly, since in UTF-8 every byte of a multi-byte character is 0x80 or
    // above.
    if (!utf8.isEmpty() && (utf8.front() == ' ' || utf8.back() == ' '))
        return false;
    for (const char c : utf8)
        if (c == '\r' || c == '\n')
            return false;
    return true;
}

} // namespace

// Positions are looked up once, on this record, so line() must be given records with the same
// fields in the same order. Only columns with a named rule get a prefix, encoded here once for all
// lines.
LinePlan::LinePlan(const QStringList& names, const ldb::Recordset& record, const LineOptions& options)
    : m_options(options) {
    m_columns.reserve(std::size_t(names.size()));
    for (const QString& n : names) {
        Column c{n, int(ruleOf(n)), record.fieldIndex(n)};
        if (c.rule != 0) {
            QString prefix;
            c.textField = textFieldOf(Rule(c.rule), n, c.field, record, options, prefix, c.plainOnly);
            c.prefix = TextCodec::toCp932(prefix);
        }
        m_columns.push_back(std::move(c));
    }
}

namespace {

// The bytes of a line, written into a buffer that keeps its room from line to line.
class LineBytes {
public:
    explicit LineBytes(QByteArray& buffer) : m_buffer(buffer) {}
    // The buffer can be longer than the line while it is being written, so its length is right
    // only once this object is gone.
    ~LineBytes() { m_buffer.truncate(m_size); }
    qsizetype size() const { return m_size; }
    const char* data() const { return m_buffer.constData(); }
    // Room for n more bytes; written ones are kept with done().
    char* room(qsizetype n) {
        // Grows to at least double the size, so long lines cause few copies. Growing can move the
        // bytes: a pointer from an earlier call must not be used after the next one.
        if (m_size + n > m_buffer.size())
            m_buffer.resize(std::max({m_buffer.size() * 2, m_size + n, qsizetype(4096)}));
        return m_buffer.data() + m_size;
    }
    void done(const char* end) { m_size = end - m_buffer.constData(); }
    void put(const char* bytes, qsizetype n) {
        char* d = room(n);
        std::memcpy(d, bytes, std::size_t(n));
        m_size += n;
    }
    void truncate(qsizetype n) { m_size = n; }
    void putCp932(QStringView text) {
        bool mapped = true;
        // One UTF-16 unit takes at most two bytes in CP932. When the direct writer returns null
        // nothing has been counted, and toCp932 encodes the whole text afresh.
        if (const char* end = TextCodec::writeCp932(room(2 * text.size()), text, mapped))
            done(end);
        else
            putBytes(TextCodec::toCp932(text));
    }
    // controls becomes true where the bytes written hold a code below 0x20 (CR, LF).
    void putCp932FromUtf8(QByteArrayView utf8, bool& controls) {
        bool mapped = true;
        // No character is longer in CP932 than in UTF-8, so the UTF-8 length is room enough.
        if (const char* end = TextCodec::writeCp932FromUtf8(room(utf8.size()), utf8, mapped, controls)) {
            done(end);
        } else {
            const qsizetype from = m_size;
            putBytes(TextCodec::toCp932(QString::fromUtf8(utf8)));
            controls |= hasBreak(from);
        }
    }
    // A CR or LF from `from` on.
    bool hasBreak(qsizetype from) const {
        // The second byte of a CP932 character is 0x40 or above, so a CR or LF byte is a real line
        // break.
        for (const char* at = data() + from; at != data() + m_size; ++at)
            if (*at == '\r' || *at == '\n')
                return true;
        return false;
    }
    // CR and LF from `from` on removed (remove), or written as |CRLF| |CR| |LF|.
    void cleanBreaks(qsizetype from, bool remove) {
        // A copy is needed because the result is written over the same bytes and can be longer:
        // "a" CR LF "b" becomes "a|CRLF|b", or "ab" with remove.
        const QByteArray rest(data() + from, m_size - from);
        m_size = from;
        for (qsizetype k = 0; k < rest.size(); ++k) {
            const char c = rest[k];
            if (c != '\r' && c != '\n') {
                put(&c, 1);
            } else if (!remove) {
                const bool pair = c == '\r' && k + 1 < rest.size() && rest[k + 1] == '\n';
                put(pair ? "|CRLF|" : c == '\r' ? "|CR|" : "|LF|", pair ? 6 : 4);
                k += pair ? 1 : 0;
            }
        }
    }

private:
    void putBytes(const QByteArray& bytes) { put(bytes.constData(), bytes.size()); }
    QByteArray& m_buffer;
    qsizetype m_size = 0;
};

} // namespace

void LinePlan::line(const ldb::Recordset& record, const LineLookups& lookups, QByteArray& buffer) const {
    const LineOptions& options = m_options;
    LineBytes line(buffer);
    // The line before this position holds no line break any more (the cleaning of a
    // general value reaches back only over what the named rules added since).
    qsizetype clean = 0;
    // The quote that opens the value stops the loop, so only blanks of the current value go.
    const auto trimEnd = [&line] {
        qsizetype end = line.size();
        while (end > 0 && line.data()[end - 1] == ' ')
            --end;
        line.truncate(end);
    };
    const auto breakAt = [&line, &clean] {
        const char* const begin = line.data();
        for (const char* at = begin + clean; at != begin + line.size(); ++at)
            if (*at == '\r' || *at == '\n')
                return qsizetype(at - begin);
        return qsizetype(-1);
    };
    const bool cleaned = options.kind == 3 || isPropertyKind(options.kind);
    // whether the line from `clean` on may hold a line break (the bytes of a general value
    // say so as they are encoded; a named value's are looked at)
    bool mayBreak = false;
    const bool whole = m_row.start(record);
    QString value;
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        if (i == 0)
            line.put("\"", 1);
        else
            line.put("\",\"", 3);
        const Column& c = m_columns[i];
        QByteArrayView utf8;
        // The fast way: field bytes go from UTF-8 to CP932 without a QString between. If a
        // condition fails, namedValue below writes the column instead.
        if (c.textField >= 0 && whole && m_row.field(c.textField, utf8) && (!c.plainOnly || isPlain(utf8))) {
            line.put(c.prefix.constData(), c.prefix.size());
            line.putCp932FromUtf8(utf8, mayBreak);
            continue;
        }
        value.clear();
        bool noBreaks = false;
        // namedValue returns false for Walk and Name under allClasses, and the column then goes on
        // as one without a rule.
        if (c.rule != 0 && namedValue(Rule(c.rule), c.name, c.field, record, options, lookups, value, noBreaks)) {
            const qsizetype from = line.size();
            line.putCp932(value);
            if (noBreaks) {
                line.cleanBreaks(0, true);
                clean = line.size();
                mayBreak = false;
            } else {
                mayBreak = mayBreak || line.hasBreak(from);
            }
            continue;
        }
        if (options.sprout) {
            sproutValue(c.name, record, lookups, value);
            const qsizetype from = line.size();
            line.putCp932(value);
            mayBreak = mayBreak || line.hasBreak(from);
            continue;
        }
        bool controls = false;
        if (c.field >= 0 && whole && m_row.field(c.field, utf8)) {
            if (!utf8.isEmpty())
                line.putCp932FromUtf8(utf8, controls);
        } else {  // an unknown name raises the recordset's error
            const qsizetype from = line.size();
            line.putCp932((c.field >= 0 ? record.field(c.field) : record[c.name]).text());
            controls = line.hasBreak(from);
        }
        if (cleaned) {
            // The search starts at clean and so also catches breaks that named values have added
            // since the last general value. controls is true for a tab as well, which is why the
            // result of breakAt decides.
            if (controls || mayBreak) {
                const qsizetype at = breakAt();
                if (at >= 0)
                    line.cleanBreaks(at, options.kind == 3);
            }
            // Trimming follows the cleaning, because a removed break can leave blanks at the end
            // of the value.
            trimEnd();
            clean = line.size();
            mayBreak = false;
        }
    }
    line.put("\"", 1);
}

// A worker passes empty look-ups to line(), which would give empty values without an error. So
// sprout lines, image columns and names of kind 3 are refused; under allClasses the name rule is
// off and needs no look-up.
bool LinePlan::needsOnlyTheRecord() const {
    if (m_options.sprout)
        return false;
    for (const Column& c : m_columns)
        if (Rule(c.rule) == Rule::Image || (Rule(c.rule) == Rule::Name && m_options.kind == 3 && !m_options.allClasses))
            return false;
    return true;
}

// ---- lines made on worker threads

struct LineRun::State {
    std::vector<Piece> pieces;
    std::vector<char> made;          // per piece, under lock
    std::mutex lock;
    std::condition_variable changed;  // a piece was made
    std::condition_variable room;     // a piece was handed out, or the run stops
    std::atomic<int> nextPiece{0};
    std::atomic<bool> stop{false};     // a piece had an error: no more pieces are begun
    std::atomic<int> firstError{INT_MAX};  // the first piece with an error so far
    bool ending = false;               // the run ends: every worker stops (under lock)
    int handedOut = 0;               // the pieces next() has handed out (written under lock)
    // how many pieces the workers may make beyond those handed out (the file may be slow
    // to write, and the pieces waiting take memory)
    int ahead = 1;
    bool ended = false;
    // per worker: its handle on the rows and its plan (a plan keeps a row reader)
    std::vector<ldb::Recordset> readers;
    std::vector<LinePlan> plans;
    // Called from several workers at the same time, each with its own reader, so it must not
    // change shared data without a lock.
    std::function<bool(const ldb::Recordset&)> take;
    long rows = 0, perPiece = 1;
    std::vector<std::thread> workers;

    void work(std::size_t worker);
};

void LineRun::State::work(std::size_t worker) {
    ldb::Recordset& reader = readers[worker];
    const LinePlan& plan = plans[worker];
    const LineLookups none;
    QByteArray line;
    const int count = int(pieces.size());
    while (!stop) {
        const int i = nextPiece.fetch_add(1);
        if (i >= count)
            break;
        {
            // a piece taken before an error is always made: the caller waits for it
            std::unique_lock<std::mutex> hold(lock);
            // With 3 workers ahead is 12: pieces 0 to 11 can be made at once, and piece 12 waits
            // until next() has been called. next() raises handedOut before it waits, so the piece
            // it wants is never held back here.
            room.wait(hold, [&] { return ending || i < handedOut + ahead; });
            if (ending || i > firstError)
                break;
        }
        Piece& piece = pieces[std::size_t(i)];
        piece.lines.reserve(perPiece * 1024);
        const long end = std::min(rows, (i + 1) * perPiece);
        try {
            for (long r = i * perPiece; r < end; ++r) {
                reader.setPosition(r);
                ++piece.records;
                if (!take(reader))
                    continue;
                plan.line(reader, none, line);
                piece.lines.append(line);
                piece.lines.append("\r\n", 2);
                ++piece.count;
            }
        } catch (...) {
            // An exception that leaves a thread function ends the program, so it travels to the
            // caller inside the piece, beside the lines made before it.
            piece.error = std::current_exception();
            // Lowers firstError to the smallest failed piece. A failed exchange reloads first, and
            // the loop ends when another worker has stored a lower number.
            for (int first = firstError; i < first && !firstError.compare_exchange_weak(first, i);) {
            }
            stop = true;  // no piece after this one is written
        }
        {
            // Set after an error as well, or next() would wait for ever. Taking the lock also
            // makes the piece's contents visible to the thread that reads made.
            const std::lock_guard<std::mutex> hold(lock);
            made[std::size_t(i)] = 1;
        }
        changed.notify_all();
    }
}

LineRun::LineRun(const LinePlan& plan, const ldb::Recordset& records, std::function<bool(const ldb::Recordset&)> take,
                 int threads, int recordsPerPiece)
    : m_state(std::make_unique<State>()) {
    State& st = *m_state;
    st.rows = records.recordCount();
    st.perPiece = std::max(1, recordsPerPiece);
    st.take = std::move(take);
    // Rounds up: 1050 records and 500 per piece give 3. Without records there are no pieces and no
    // workers, and next() returns null at once.
    const int pieces = int((st.rows + st.perPiece - 1) / st.perPiece);
    st.pieces.resize(std::size_t(pieces));
    st.made.assign(std::size_t(pieces), 0);
    const int n = pieces > 0 ? std::max(1, std::min(threads, pieces)) : 0;
    st.ahead = 4 * std::max(1, n);
    for (int t = 0; t < n; ++t) {
        st.readers.push_back(ldb::rowReader(records));
        st.plans.push_back(plan);
    }
    // Started only when pieces, readers and plans have their final size, since the workers hold
    // references into those vectors and growth would move the elements.
    for (int t = 0; t < n; ++t)
        st.workers.emplace_back([&st, t] { st.work(std::size_t(t)); });
}

LineRun::~LineRun() {
    {
        // The flags are set under the lock so that a worker about to wait cannot miss them. A
        // worker in the middle of a piece finishes it first, and the joins must end before State
        // is destroyed.
        const std::lock_guard<std::mutex> hold(m_state->lock);
        m_state->stop = true;
        m_state->ending = true;
    }
    m_state->room.notify_all();
    for (std::thread& t : m_state->workers)
        t.join();
}

// For one calling thread. The returned piece is valid until the next call, which empties it. After
// a piece with an error the run is over, so the caller has to look at error in each piece and not
// wait for the null.
const LineRun::Piece* LineRun::next() {
    State& st = *m_state;
    if (st.ended || st.handedOut >= int(st.pieces.size()))
        return nullptr;
    if (st.handedOut > 0)
        st.pieces[std::size_t(st.handedOut - 1)] = Piece();  // its room is given back
    const int i = st.handedOut;
    {
        std::unique_lock<std::mutex> hold(st.lock);
        ++st.handedOut;
        st.room.notify_all();
        st.changed.wait(hold, [&] { return st.made[std::size_t(i)] != 0; });
    }
    const Piece& piece = st.pieces[std::size_t(i)];
    st.ended = bool(piece.error);
    return &piece;
}

// Leaves one processor for the caller: 4 give 3 threads and 8 give the upper limit of 6. An
// unknown count is reported as 0 and gives 1.
int LineRun::threadsToUse() { return std::clamp(int(std::thread::hardware_concurrency()) - 1, 1, 6); }

// Makes a new plan on each call, so a loop over many records should keep one LinePlan and call
// line() instead.
QByteArray RecordLine(const QStringList& names, const ldb::Recordset& record, const LineOptions& options,
                      const LineLookups& lookups) {
    QByteArray out;
    LinePlan(names, record, options).line(record, lookups, out);
    return out;
}

} // namespace ListCsv
