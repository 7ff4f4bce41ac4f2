// The posting text: templates, blocks, placeholders and the address texts.

#include <QRegularExpression>

#include "core/syslib/SysLib_input.h"
#include "platform/text/TextConvert.h"
#include "webui/sns/cSNSHelper.h"

namespace {

// Builds the text of a posting and replaces the markers in it. MakeTemplate writes one block per
// label, depending on the target application, and FillPlaceholder later swaps each marker for its
// value. ClearPlaceholders has to come after the fills, because it removes every marker still
// left. All replacing goes through one pattern form and one literal replace, so the marker written
// by MakeBlock and the pattern in labelPattern must stay in step. The address helpers stand apart
// and only join and convert text.
const char16_t* const kCommonLabels[] = {
    u"物件番号", u"物件コード", u"種目", u"区分", u"交通", u"沿線", u"駅名", u"バス", u"徒歩", u"距離",
    u"最寄施設、バス停", u"タイプ", u"賃料", u"坪賃料", u"坪管理費", u"共益費", u"管理費", u"広告可", u"HP公開",
    u"公開オプション", u"物件分類", u"向き", u"面積", u"間取", u"間取詳細", u"間取予備", u"物件名", u"物件名フリガナ",
    u"号室", u"郵便番号", u"住所", u"住所詳細", u"小学校区", u"中学校区", u"現況", u"引渡時期", u"引渡年月", u"礼金",
    u"敷金", u"保証金", u"敷引_償却", u"入居費用", u"建物構造", u"和暦築年月", u"西暦築年月", u"階建", u"階", u"階迄",
    u"階/階建", u"火災保険", u"火災保険料", u"保険期間", u"特色", u"契約期間", u"更新", u"更新料", u"駐車場料金",
    u"駐車場在否", u"取引態様", u"仲介手数料", u"調整費用", u"沿線2", u"駅名2", u"バス2", u"徒歩2", u"距離2", u"沿線3",
    u"駅名3", u"バス3", u"徒歩3", u"距離3", u"Webコメント", u"携帯Webコメント", u"メモ", u"総戸数", u"登録日", u"確認日",
    u"確認予定日", u"編集日", u"成約日", u"評価点", u"契約タイプ", u"フリーレント", u"めやす賃料", u"物件担当者",
    u"特選項目", u"車両制限", u"車長", u"車幅", u"車高", u"重量", u"消費税", u"諸費用1", u"諸費用2", u"諸費用3",
    u"諸費用4", u"URL", u"動的リンク", u"スマートフォンリンク", u"元付業者名", u"元付業者Tel", u"元付業者Fax",
    u"元付業者Email", u"元付業者URL", u"客付業者名", u"客付業者Tel", u"客付業者Fax", u"客付業者Email",
    u"客付業者URL", u"客付", u"広告料", u"担当者", u"レインズ番号", u"保証会社詳細", u"ポータル公開", u"フリー1",
    u"フリー2", u"フリー3", u"フリーテキスト", u"YoutubeURL"};
// Adding a label means raising this count and giving the label a fill in FillFields as well.
static_assert(std::size(kCommonLabels) == 120);

constexpr auto kPatternOptions =
    QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption;

// Every match replaced by the value as it is: the value is never read as a
// replacement pattern, so "$1" or "\1" in the data stays text.
void replaceLiterally(QString& text, const QRegularExpression& pattern, const QString& value) {
    QString out;
    qsizetype from = 0;
    QRegularExpressionMatchIterator it = pattern.globalMatch(text);
    // Without a match the text is left as it is; otherwise it is rebuilt from the gaps between
    // matches and assigned at the end.
    if (!it.hasNext())
        return;
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(from, m.capturedStart() - from);
        out += value;
        from = m.capturedEnd();
    }
    out += QStringView(text).mid(from);
    text = out;
}

QRegularExpression labelPattern(const QString& label) {
    // Needs at least one blank and one percent sign on each side, so [[%賃料%]] does not match. The
    // percent sign right after the label keeps 沿線 from matching the marker of 沿線2.
    return QRegularExpression(QStringLiteral("(\\[\\[\\s+%+") + cSNSHelper::EscapePattern(label)
                                  + QStringLiteral("%+\\s+]])"),
                              kPatternOptions);
}

// Strips only the ordinary space, so full-width spaces and tabs at the ends stay.
QString trimBlanks(const QString& text) {
    qsizetype b = 0, e = text.size();
    while (b < e && text[b] == u' ')
        ++b;
    while (e > b && text[e - 1] == u' ')
        --e;
    return text.mid(b, e - b);
}

} // namespace

QString cSNSHelper::MakeBlock(const QString& label) {
    return label + QStringLiteral("\r\n[[ %") + label + QStringLiteral("% ]]\r\n");
}

QString cSNSHelper::MakeTemplate(int app) {
    QString text;
    for (const char16_t* label : kCommonLabels)
        text += MakeBlock(QString::fromUtf16(label));
    // Twitter gets no picture blocks. Blog and Facebook add a logo to the 4 plans and 20 photos,
    // Youtube a movie.
    if (app == Twitter)
        return text;
    for (int n = 1; n <= 4; ++n)
        text += MakeBlock(QStringLiteral("間取") + QString::number(n));
    if (app == Blog || app == Facebook)
        text += MakeBlock(QStringLiteral("ロゴ"));
    for (int n = 1; n <= 20; ++n)
        text += MakeBlock(QStringLiteral("写真") + QString::number(n));
    if (app == Youtube)
        text += MakeBlock(QStringLiteral("動画"));
    return text;
}

QString cSNSHelper::EscapePattern(const QString& label) {
    QString s = label;
    // The backslash must be escaped first, or the ones added by the loop would be doubled.
    s.replace(u'\\', QStringLiteral("\\\\"));
    for (QChar c : {u'$', u'(', u')', u'*', u'+', u'.', u'[', u'?', u'^', u'{', u'|'})
        s.replace(c, QString(u'\\') + c);
    return s;
}

void cSNSHelper::FillPlaceholder(QString& text, const QString& label, const QString& value) {
    QString prepared = value;
    // Line breaks are removed, not replaced by a space, so a value of two lines runs together into
    // one.
    prepared.remove(u'\r');
    prepared.remove(u'\n');
    replaceLiterally(text, labelPattern(label), trimBlanks(prepared));
}

void cSNSHelper::ClearPlaceholder(QString& text, const QString& label) {
    replaceLiterally(text, labelPattern(label), QString());
}

void cSNSHelper::ClearPlaceholders(QString& text) {
    // The lazy match ends at the nearest closing marker, so the text between two markers survives.
    static const QRegularExpression any(QStringLiteral("(\\[\\[\\s+%+.*?%+\\s+]])"), kPatternOptions);
    replaceLiterally(text, any, QString());
}

QString cSNSHelper::JoinAddress(const QString& first, const QString& second, bool widen) {
    QString a = first, b = second;
    if (!a.isEmpty()) {
        a = TextConvert::toNarrow(a);
        // Drops one hyphen at the joint from each part, but keeps a part that is nothing more than
        // a hyphen. Narrowing comes first because the tests look for the half-width hyphen and
        // digits.
        if (a.size() > 1 && a.endsWith(u'-'))
            a.chop(1);
    }
    if (!b.isEmpty()) {
        b = TextConvert::toNarrow(b);
        if (b.size() > 1 && b.startsWith(u'-'))
            b.remove(0, 1);
    }
    QString joined;
    // A hyphen is put in only after a digit: 1- and -2 give 1-2, while 中央町 and 2 give 中央町2.
    if (!a.isEmpty() && !b.isEmpty() && a.back() >= u'0' && a.back() <= u'9')
        joined = a + u'-' + b;
    else
        joined = a + b;
    return widen ? WidenKana(joined) : joined;
}

QString cSNSHelper::WidenKana(const QString& text) { return SysLib::WideHalfKana(text); }
