/*
 * Holds the tables of mail template parts and placeholder keys and builds the HTML preview of a
 * template from them. One letter per part links the tables: parts() assigns it, entries() lists
 * the letters a key is offered for, and keyList turns these into masks in which the code from
 * keyFilter can be found. For a preview the node key leads to its part, the frame takes in the
 * blocks, link and form keys get sample markup, and colours are filled last. The edited part comes
 * from the editor, the others from their files.
 */
#include "exchange/templates/MailTemplates.h"

#include <QFile>

#include "core/config/HpPageSetting.h"
#include "matching/mail/cMatchingTemplate.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"
#include "platform/text/HtmlEscape.h"

namespace MailTemplates {

namespace {

// The exact text a template carries, blanks included: 賃料 becomes "[[ %賃料% ]]". Replacing works on
// this whole text, so the key 詳細リンク does not hit inside 棟詳細リンク or 詳細リンクヘッダ.
QString key(QStringView name) {
    return QStringLiteral("[[ %") + name.toString() + QStringLiteral("% ]]");
}

// Returns null for a node that is no part, which the callers test. The pointer leads into the
// static list of parts(), so it stays valid and can be compared with other pointers into that
// list, as previewText does.
const Part* partOf(const QString& nodeKey) {
    for (const Part& p : parts())
        if (p.key() == nodeKey)
            return &p;
    return nullptr;
}

// A group mask: field i is letter i and "|" when letters holds it, else "-|".
QString mask(QStringView letters) {
    // There are 24 fields, A to X, of two characters each. "BD" gives "-|B|-|D|" followed by
    // twenty times "-|", so the code "B|" occurs in the mask exactly when B is among the letters.
    // A part with a letter after X would need a longer loop.
    QString out;
    for (char16_t c = u'A'; c <= u'X'; ++c)
        out += letters.contains(QChar(c)) ? QString(QChar(c)) + u'|' : QStringLiteral("-|");
    return out;
}

// The keys in offer order with the letters of the parts each is offered for; 0 marks the
// dynamic-page keys, 1 the evaluation keys, -1 the others.
struct Entry {
    // The bare name; keyList adds the brackets through key().
    const char16_t* name;
    const char16_t* letters;
    int condition;
};

// Each of the 24 letters belongs to one part in parts(), so these keys are offered for frames,
// wish parts and property blocks alike.
constexpr const char16_t* kAll = u"ABCDEFGHIJKLMNOPQRSTUVWX";
// N to X are the eleven letters that parts() gives to the 物件情報 parts. A new block part has to be
// added here, or the property keys are not offered for it.
constexpr const char16_t* kBlocks = u"NOPQRSTUVWX";

// Built once on first use; the order of appending is the order in which keyList offers the keys.
// The letters say where a key belongs: 物件情報 goes to A to K, the eleven frames, because the block
// is inserted there, and 希望条件 to C and D, the two frames that take a wish part.
const QList<Entry>& entries() {
    static const QList<Entry> list = [] {
        QList<Entry> e = {
            {u"物件情報タイトル", u"ABCD", -1},
            {u"物件情報ヘッダ背景色", u"BDFHJ", -1},
            {u"物件情報ヘッダ文字色", u"BDFHJ", -1},
            {u"物件情報背景色", u"OQSUW", -1},
            {u"物件情報文字色", u"OQSUW", -1},
            {u"自メールアドレス", kAll, -1},
            {u"送信ボタン", u"F", -1},
            {u"送信フォーム", u"F", -1},
            {u"物件情報", u"ABCDEFGHIJK", -1},
            {u"希望条件", u"CD", -1},
            {u"沿線名ヘッダ", kAll, -1},
            {u"駅名ヘッダ", kAll, -1},
            {u"物件番号ヘッダ", kAll, -1},
            {u"フリー1ヘッダ", u"ABCDEFGHIJKNOPQRSTUVWX", -1},
            {u"フリー2ヘッダ", u"ABCDEFGHIJKNOPQRSTUVWX", -1},
            {u"フリー3ヘッダ", u"ABCDEFGHIJKNOPQRSTUVWX", -1},
            {u"詳細リンクヘッダ", u"BDHNPTX", -1},
            {u"詳細リンク", u"NOPQTUX", -1},
            {u"動的リンクヘッダ", u"BDHNPTX", 0},
            {u"動的リンク", u"NOPQTUX", 0},
            {u"スマートフォンリンクヘッダ", u"BDHNPTX", 0},
            {u"スマートフォンリンク", u"NOPQTUX", 0},
            {u"棟詳細リンクヘッダ", u"BDNP", -1},
            {u"棟詳細リンク", u"NOPQ", -1},
            {u"希望条件ヘッダ背景色", u"M", -1},
            {u"希望条件背景色", u"M", -1},
            {u"希望条件ヘッダ文字色", u"M", -1},
            {u"希望条件文字色", u"M", -1},
        };
        // L and M are the text and the HTML wish part of customer matching, so these keys are
        // offered for no other part.
        for (const char16_t* name :
             {u"希望種目", u"希望沿線名", u"希望駅名", u"希望バス", u"希望徒歩距離ヘッダ", u"希望徒歩距離",
              u"希望住所", u"希望賃料", u"希望坪賃料", u"希望階数", u"希望タイプ", u"希望面積", u"希望間取",
              u"希望築年月", u"希望築年数", u"希望小学校区", u"希望中学校区", u"希望区分"})
            e.append({name, u"LM", -1});
        // Appended singly because it depends on the evaluation flag, unlike its neighbours; the
        // place between them is its place in the offer.
        e.append({u"希望評価点", u"LM", 1});
        e.append({u"希望特選", u"LM", -1});
        e.append({u"希望特色", u"LM", -1});
        e.append({u"物件番号チェック", u"SW", -1});
        e.append({u"最寄施設ヘッダ", u"NPRTVX", -1});
        // The property fields themselves, offered for each block part in both text and HTML.
        for (const char16_t* name : {u"住所1+2",
                                     u"最寄施設",
                                     u"引渡時期年月",
                                     u"間取内容",
                                     u"変更前賃料",
                                     u"徒歩距離ヘッダ",
                                     u"徒歩距離ヘッダ2",
                                     u"徒歩距離ヘッダ3",
                                     u"徒歩距離",
                                     u"徒歩距離2",
                                     u"徒歩距離3",
                                     u"YoutubeURL",
                                     u"種目",
                                     u"物件分類",
                                     u"階/階迄/階建",
                                     u"物件番号",
                                     u"Number",
                                     u"物件コード",
                                     u"Code",
                                     u"沿線",
                                     u"駅名",
                                     u"バス",
                                     u"徒歩",
                                     u"距離",
                                     u"タイプ",
                                     u"賃料",
                                     u"坪賃料",
                                     u"共益費_管理費",
                                     u"坪管理費",
                                     u"向き",
                                     u"面積㎡",
                                     u"面積(坪)",
                                     u"物件名",
                                     u"物件名フリガナ",
                                     u"号室",
                                     u"部屋数",
                                     u"間取",
                                     u"間取詳細",
                                     u"郵便番号",
                                     u"住所1",
                                     u"住所2",
                                     u"現況",
                                     u"引渡時期",
                                     u"引渡年月",
                                     u"礼金",
                                     u"敷金",
                                     u"保証金",
                                     u"敷引_償却",
                                     u"調整費用",
                                     u"入居費用",
                                     u"めやす賃料",
                                     u"契約タイプ",
                                     u"更新料金",
                                     u"更新期間",
                                     u"契約更新期間",
                                     u"建物構造",
                                     u"築年数",
                                     u"和暦築年月",
                                     u"和暦築年月(築年数)",
                                     u"階建",
                                     u"階",
                                     u"階迄",
                                     u"取引態様",
                                     u"火災保険",
                                     u"火災保険料",
                                     u"保険期間",
                                     u"HP公開",
                                     u"登録日",
                                     u"確認日",
                                     u"成約日",
                                     u"特色",
                                     u"駐車場料金",
                                     u"駐車場在否",
                                     u"客付",
                                     u"広告料",
                                     u"バス停種別",
                                     u"バス停名",
                                     u"バス停手段",
                                     u"バス停時間",
                                     u"最寄施設距離",
                                     u"沿線2",
                                     u"駅名2",
                                     u"バス2",
                                     u"徒歩2",
                                     u"距離2",
                                     u"沿線3",
                                     u"駅名3",
                                     u"バス3",
                                     u"徒歩3",
                                     u"距離3",
                                     u"西暦築年月",
                                     u"西暦築年月(築年数)",
                                     u"Webコメント",
                                     u"携帯Webコメント",
                                     u"総戸数",
                                     u"広告可",
                                     u"公開オプション",
                                     u"区分",
                                     u"契約期間",
                                     u"更新",
                                     u"更新料",
                                     u"小学校区",
                                     u"中学校区",
                                     u"小学校距離",
                                     u"中学校距離"})
            e.append({name, kBlocks, -1});
        // Stands between the two loops for the same reason as 希望評価点: condition 1 drops it when
        // evaluation is off.
        e.append({u"評価点", kBlocks, 1});
        for (const char16_t* name :
             {u"物件担当者",     u"確認予定日",   u"保証会社利用", u"保証会社名", u"保証会社利用料",
              u"保証会社詳細",   u"車両制限",     u"車長",         u"車幅",       u"車高",
              u"重量",           u"ポータル公開", u"フリー1",      u"フリー2",    u"フリー3",
              u"フリーテキスト", u"諸費用名1",    u"諸費用名2",    u"諸費用名3",  u"諸費用名4",
              u"諸費用額1",      u"諸費用額2",    u"諸費用額3",    u"諸費用額4"})
            e.append({name, kBlocks, -1});
        return e;
    }();
    return list;
}

// Replacing changes a string in place, so text is taken by value and the caller's string stays as
// it is. The match is by exact case.
QString replaced(QString text, const QString& from, const QString& to) {
    return text.replace(from, to, Qt::CaseSensitive);
}

} // namespace

// The template parts in display groups: TEXT or HTML, then the template, then the part. The list
// is built once and not changed afterwards, which partOf needs for the pointers it hands out.
const QList<Part>& parts() {
    static const QList<Part> list = [] {
        const QString text = QStringLiteral("TEXT"), html = QStringLiteral("HTML");
        const QString frame = QStringLiteral("フレーム"), block = QStringLiteral("物件情報"),
                      wish = QStringLiteral("希望条件");
        const QString pm = QStringLiteral("物件マッチング"), cm = QStringLiteral("顧客マッチング"),
                      ph = QStringLiteral("携帯向け");
        const QString am = QStringLiteral("元付業者向け"), ak = QStringLiteral("客付業者向け"),
                      ao = QStringLiteral("オーナー向け");
        // The letter tells parts apart, the file name does not: N and P both use
        // matching_parts.txt, and O and Q both use matching_parts.html. A change saved for one of
        // such a pair shows in the other as well. Letters must stay unique and within A to X, the
        // range mask() writes.
        return QList<Part>{
            {text, pm, frame, QStringLiteral("matching_e.txt"), QStringLiteral("A|")},
            {text, pm, block, QStringLiteral("matching_parts.txt"), QStringLiteral("N|")},
            {text, cm, frame, QStringLiteral("matching_c.txt"), QStringLiteral("C|")},
            {text, cm, wish, QStringLiteral("matching_req.txt"), QStringLiteral("L|")},
            {text, cm, block, QStringLiteral("matching_parts.txt"), QStringLiteral("P|")},
            {text, ph, frame, QStringLiteral("matching_ph.txt"), QStringLiteral("K|")},
            {text, ph, block, QStringLiteral("matching_parts_ph.txt"), QStringLiteral("X|")},
            {text, am, frame, QStringLiteral("agent_m.txt"), QStringLiteral("E|")},
            {text, am, block, QStringLiteral("agent_parts_m.txt"), QStringLiteral("R|")},
            {text, ak, frame, QStringLiteral("agent_k.txt"), QStringLiteral("G|")},
            {text, ak, block, QStringLiteral("agent_parts_k.txt"), QStringLiteral("T|")},
            {text, ao, frame, QStringLiteral("agent_O.txt"), QStringLiteral("I|")},
            {text, ao, block, QStringLiteral("agent_parts_O.txt"), QStringLiteral("V|")},
            {html, pm, frame, QStringLiteral("matching_e.html"), QStringLiteral("B|")},
            {html, pm, block, QStringLiteral("matching_parts.html"), QStringLiteral("O|")},
            {html, cm, frame, QStringLiteral("matching_c.html"), QStringLiteral("D|")},
            {html, cm, wish, QStringLiteral("matching_req.html"), QStringLiteral("M|")},
            {html, cm, block, QStringLiteral("matching_parts.html"), QStringLiteral("Q|")},
            {html, am, frame, QStringLiteral("agent_m.html"), QStringLiteral("F|")},
            {html, am, block, QStringLiteral("agent_parts_m.html"), QStringLiteral("S|")},
            {html, ak, frame, QStringLiteral("agent_k.html"), QStringLiteral("H|")},
            {html, ak, block, QStringLiteral("agent_parts_k.html"), QStringLiteral("U|")},
            {html, ao, frame, QStringLiteral("agent_O.html"), QStringLiteral("J|")},
            {html, ao, block, QStringLiteral("agent_parts_O.html"), QStringLiteral("W|")},
        };
    }();
    return list;
}

// A node that is no part, such as a group above the parts, leads to the template folder, so the
// result can be a folder and not a file.
QString templatePath(const QString& nodeKey) {
    const Part* p = partOf(nodeKey);
    return p != nullptr ? cMatchingTemplate::FindTemplateFile(p->file) : cMatchingTemplate::TemplateFolder();
}

// The code has the form of one mask field, for instance "M|", and so can be searched for in the
// masks of keyList. A node that is no part gives an empty filter.
QString keyFilter(const QString& nodeKey) {
    const Part* p = partOf(nodeKey);
    return p != nullptr ? p->code : QString();
}

// Reads a whole template and decodes it from CP932. A file that cannot be opened raises error 53
// whatever the cause; both errors carry the same procedure name. An empty file gives an empty text
// and no error.
QString readTemplateFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw VbError(53, VbError::describe(53), QStringLiteral("fTemplateMast.ReadTemplateFile"));
    const QByteArray bytes = file.readAll();
    // readAll has no way to report a failure in its result, so a broken read would look like a
    // short template; the state of the file is checked for that reason.
    if (file.error() != QFileDevice::NoError)
        throw VbError::fromFile(file, QStringLiteral("fTemplateMast.ReadTemplateFile"));
    return TextCodec::fromCp932(bytes);
}

// Gives mask and bracketed key for each entry whose condition is met. With both flags false the
// four dynamic and smartphone link keys and the two evaluation keys are left out; entries with
// condition -1 are in the list either way.
QList<PlacementTemplates::KeyEntry> keyList(bool dynamicLinks, bool evaluation) {
    QList<PlacementTemplates::KeyEntry> out;
    for (const Entry& e : entries()) {
        if ((e.condition == 0 && !dynamicLinks) || (e.condition == 1 && !evaluation))
            continue;
        out.append({mask(QStringView(e.letters)), key(QStringView(e.name))});
    }
    return out;
}

// Takes the colours from the first HpKyojyu entry at the time of the call, so a later change of
// the settings needs a new call. The values are given by position and have to keep the order of
// the PreviewColours members.
PreviewColours currentColours() {
    const HpPageSetting& s = HpKyojyu[0];
    // Pair 2 is the one the mail renderer gives the wish block (the odd-line colours).
    return {s.EkiTitle.BackColor,    s.EkiTitle.FontColor,   s.EkiEvenLine.BackColor,
            s.EkiEvenLine.FontColor, s.EkiOddLine.BackColor, s.EkiOddLine.FontColor};
}

// Fills the eight colour keys. Both heading pairs share the header colours, while the property
// block takes pair 1 and the wish block pair 2.
QString applyPreviewColors(const QString& text, const PreviewColours& c) {
    const std::pair<const char16_t*, const QString*> keys[] = {
        {u"物件情報ヘッダ背景色", &c.headerBack}, {u"希望条件ヘッダ背景色", &c.headerBack},
        {u"物件情報ヘッダ文字色", &c.headerText}, {u"希望条件ヘッダ文字色", &c.headerText},
        {u"物件情報背景色", &c.rowBack1},         {u"物件情報文字色", &c.rowText1},
        {u"希望条件背景色", &c.rowBack2},         {u"希望条件文字色", &c.rowText2},
    };
    // The renderer fills a colour key with RRGGBB alone, escaped as element text, so
    // templates write "#" before it; such a "#" is not doubled.
    QString out = text;
    // The form with "#" is replaced first. With FFCC00 both "#[[ %物件情報背景色% ]]" and the bare key
    // become #FFCC00; in the other order the first one would end as ##FFCC00.
    for (const auto& [name, colour] : keys) {
        const QString hex = QStringLiteral("#") + HtmlEscape::HtmlText(*colour);
        out = replaced(replaced(out, u'#' + key(QStringView(name)), hex), key(QStringView(name)), hex);
    }
    return out;
}

// Builds the page for the template the node belongs to, whichever of its parts is being edited, so
// a block is seen inside its frame. TEXT parts and nodes that are no part give an empty preview.
// An error from reading one of the other parts' files passes on to the caller.
QString previewText(const QString& nodeKey, const QString& editorText, const PreviewColours& colours) {
    const Part* edited = partOf(nodeKey);
    if (edited == nullptr || edited->root != u"HTML")
        return QString();
    // Finds the part with this caption in the same template. Comparing addresses works because
    // partOf and this loop walk the same static list; for the edited part the text of the editor
    // is used, so unsaved changes show. A caption the template lacks gives an empty text.
    const auto partText = [&](const QString& caption) {
        for (const Part& p : parts())
            if (p.root == edited->root && p.tmpl == edited->tmpl && p.caption == caption)
                return &p == edited ? editorText : readTemplateFile(templatePath(p.key()));
        return QString();
    };
    QString page = partText(QStringLiteral("フレーム"));
    // Of the HTML templates only this one has a wish part; in another template the key stays
    // visible as it was written.
    if (edited->tmpl == u"顧客マッチング")
        page = replaced(page, key(u"希望条件"), partText(QStringLiteral("希望条件")));
    // The blocks go in before the link keys are filled, because a block may carry such keys
    // itself, 詳細リンク for example. The block is put in once per key found, so the preview shows one
    // property and its field keys stay unfilled.
    page = replaced(page, key(u"物件情報"), partText(QStringLiteral("物件情報")));

    // The sample headings carry a colour key of their own, which is filled by applyPreviewColors
    // at the end. That call must therefore stay behind these replacements.
    const QString header =
        QStringLiteral("<TH><FONT color=\"[[ %物件情報ヘッダ文字色% ]]\" size=2>詳細</FONT></TH>");
    const QString buildingHeader =
        QStringLiteral("<TH><FONT color=\"[[ %物件情報ヘッダ文字色% ]]\" size=2>関連物件</FONT></TH>");
    const QString row = QStringLiteral("<TD align=middle><FONT size=2><a href=\"#\">詳細</a></FONT></TD>");
    const bool matching = edited->tmpl == u"物件マッチング" || edited->tmpl == u"顧客マッチング";
    // Matches the letters in entries(): link headings are offered for the HTML frames B, D and H,
    // which are the two matching templates and 客付業者向け.
    if (matching || edited->tmpl == u"客付業者向け") {
        for (const char16_t* name : {u"詳細リンクヘッダ", u"動的リンクヘッダ", u"スマートフォンリンクヘッダ"})
            page = replaced(page, key(name), header);
        for (const char16_t* name : {u"詳細リンク", u"動的リンク", u"スマートフォンリンク"})
            page = replaced(page, key(name), row);
    }
    if (matching) {
        // The building link is narrower, with B and D as its HTML frames, so 客付業者向け is not
        // included here.
        page = replaced(page, key(u"棟詳細リンクヘッダ"), buildingHeader);
        page = replaced(page, key(u"棟詳細リンク"), row);
    }
    if (edited->tmpl == u"元付業者向け") {
        // The form opens at one key and closes behind the button at the other, so a frame needs
        // both keys, 送信フォーム first, to give a complete form. The sample form names no target.
        page = replaced(page, key(u"送信フォーム"),
                        QStringLiteral("<FORM method=\"POST\" enctype=\"text/plain\">"));
        page = replaced(page, key(u"送信ボタン"),
                        QStringLiteral("<INPUT type=\"SUBMIT\" value=\"送信\"></FORM>"));
    }
    return applyPreviewColors(page, colours);
}

} // namespace MailTemplates
