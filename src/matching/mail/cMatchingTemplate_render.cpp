// The bodies of the matching mail renderer: the one-list and two-list bodies, the
// explanation texts of the two-list body and the placement page's rows.
//
// A frame pass runs the steps 0 to 29 in order over one copy of the frame text, each
// step replacing every occurrence of its key; the pass ends as soon as the copy holds no
// key. Steps without an entry in frameValue do nothing: their keys belong to the wish
// block or the property part and fall to the final ClearFixedKeys.
#include "matching/mail/cMatchingTemplate.h"

#include <optional>

#include "core/config/ConfigSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Recordset.h"
#include "matching/mail/WholeNumber.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// The end of the frame's title paragraph; the blank is U+3000.
const QString kTitleEnd = QStringLiteral("様向け\u3000物件情報</B></FONT></P>");
// Matches a title paragraph with nothing between <B> and 様向け, which is what an empty title value
// leaves behind. It is built from kTitleEnd, so that constant must stay defined above it.
const QString kTitleParagraph = QStringLiteral("<P ALIGN=center><FONT size=5><B>") + kTitleEnd;

// A value as HTML text (also safe inside a quoted attribute).
QString htmlText(const QString& value) {
    // toHtmlEscaped leaves the single quote alone, so it is replaced separately, and afterwards:
    // done first, the & of "&#39;" would itself be escaped.
    QString out = value.toHtmlEscaped();
    out.replace(u'\'', QStringLiteral("&#39;"));
    return out;
}

QString keyOf(const char16_t* name) {
    // The blanks and percent signs are part of the key, so BG_COLOR becomes "[[ %BG_COLOR% ]]" and
    // a template must spell it exactly like that.
    return QStringLiteral("[[ %") + QString::fromUtf16(name) + QStringLiteral("% ]]");
}

// The frame key of a step; "" for the steps that do nothing in a frame.
QString frameKey(int step) {
    switch (step) {
    case 0: return keyOf(u"物件情報タイトル");
    case 1: return keyOf(u"希望条件");
    // Replacing this key leaves 物件情報ヘッダ背景色 untouched although the names start alike, because the
    // closing "% ]]" is part of the search text.
    case 2: return keyOf(u"物件情報");
    case 3: return keyOf(u"物件情報ヘッダ背景色");
    case 7: return keyOf(u"物件情報ヘッダ文字色");
    case 11: return keyOf(u"自メールアドレス");
    case 13: return keyOf(u"送信ボタン");
    case 14: return keyOf(u"送信フォーム");
    case 15: return keyOf(u"沿線名ヘッダ");
    case 16: return keyOf(u"駅名ヘッダ");
    case 17: return keyOf(u"物件番号ヘッダ");
    case 18: return keyOf(u"フリー1ヘッダ");
    case 19: return keyOf(u"フリー2ヘッダ");
    case 20: return keyOf(u"フリー3ヘッダ");
    case 22: return keyOf(u"詳細リンクヘッダ");
    case 24: return keyOf(u"動的リンクヘッダ");
    case 26: return keyOf(u"スマートフォンリンクヘッダ");
    case 28: return keyOf(u"棟詳細リンクヘッダ");
    default: return QString();
    }
}
// Exclusive upper bound of the loop in runFramePass; a key given a step of 30 or more would not be
// processed.
constexpr int kFrameSteps = 30;


} // namespace

// What one frame pass needs besides the object's members.
struct cMatchingTemplate::Pass {
    // ReadMIXTemplate uses one Pass for both copies, so the parts text already read and e1 carry
    // over from the first to the second. parts and partsRead point at locals of the render call,
    // so a Pass must not be kept beyond it. e1 and e2 stay empty when the frame has no 物件情報 key.
    bool mix = false;        // a two-list body
    bool secondCopy = false; // the second copy of a two-list HTML body
    std::int16_t sendKind = 0;
    std::int16_t phoneFlag = 1;
    QString* parts = nullptr; // the parts text, read once per render call
    bool* partsRead = nullptr;
    QString e1, e2;           // the explanations read by the two-list passes
};

QString cMatchingTemplate::buildList(const QString& parts, const QStringList& numbers, bool detail) {
    QString out;
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        // Keys are collected again for each property before its part is built, the same order
        // GetFixedKeyFromPlacement follows. Positions count from 1 and start again with each list,
        // so the second list of a two-list body also begins at 1.
        CollectFixedKeys(parts);
        out += BuildBukkenPart(parts, numbers.at(i), static_cast<int>(i) + 1, detail);
    }
    return out;
}

QString cMatchingTemplate::wishBlock() {
    const QString block = ReadTemplateFile(TemplatePath(WishFileName()));
    // Must come before ReplaceKibouKeys, which fills the block; the template text itself is read
    // beforehand and not changed in between.
    BuildKibouBlock();
    return ReplaceKibouKeys(block);
}

QString cMatchingTemplate::frameValue(int step, Pass& pass) {
    const bool html = !textmode;
    // Plain-text mails get configured values unchanged; HTML mails get them escaped.
    const auto text = [html](const QString& v) { return html ? htmlText(v) : v; };
    const HpPageSetting& colours = HpKyojyu[0];
    const auto headerCell = [&](const QString& caption) -> QString {
        return QStringLiteral("<TH align=\"middle\"><FONT color=\"") + htmlText(colours.EkiTitle.FontColor) +
               QStringLiteral("\" size=\"2\">") + caption + QStringLiteral("</FONT></TH>");
    };
    // Shared by steps 13 and 14 so that the opening and closing form tags appear together or not
    // at all.
    const bool sendForm = TempStyle == 4 && html && ConfigSetting.OutlookMode == 0;
    switch (step) {
    case 0: {
        // A two-list body fills the title in its first copy and for style 2 alone. The second copy
        // must leave it empty, since RemoveTitleParagraph recognises just the unfilled title.
        const bool filled = pass.mix ? (TempStyle == 2 && !pass.secondCopy) : (TempStyle == 1 || TempStyle == 2);
        return filled ? text(TitleContents) : QString();
    }
    case 1:
        return TempStyle == 2 && KibouNo != QStringLiteral("0") ? wishBlock() : QString();
    case 2: {
        // Reads the parts file on first use: a frame without this key does not touch it, and a
        // two-list body reads it once for both lists.
        const auto parts = [&]() -> const QString& {
            if (!*pass.partsRead) {
                *pass.parts = ReadTemplateFile(TemplatePath(PartsFileName(TempStyle)));
                *pass.partsRead = true;
            }
            return *pass.parts;
        };
        if (!pass.mix)
            return buildList(parts(), SelectBukkenNo, DatailFlg);
        // Here one copy carries both lists, each preceded by its explanation and a line break: e1,
        // main list, e2, second list.
        if (textmode || pass.phoneFlag == 2) {
            pass.e1 = ReadExplanation(5, pass.phoneFlag);
            const QString main = buildList(parts(), MSelectBukkenNo, MDatailFlg);
            pass.e2 = ReadExplanation(pass.sendKind, pass.phoneFlag);
            const QString second = buildList(parts(), SSelectBukkenNo, SDatailFlg);
            return pass.e1 + kCrLf + main + pass.e2 + kCrLf + second;
        }
        // In the remaining HTML case each copy carries one list. The explanations are only stored
        // here; ReadMIXTemplate places e1 after the title and e2 between the copies.
        if (!pass.secondCopy) {
            pass.e1 = ReadExplanation(5, pass.phoneFlag);
            return buildList(parts(), MSelectBukkenNo, MDatailFlg);
        }
        pass.e2 = ReadExplanation(pass.sendKind, pass.phoneFlag);
        return buildList(parts(), SSelectBukkenNo, SDatailFlg);
    }
    case 3:
        return html ? htmlText(colours.EkiTitle.BackColor) : QString();
    case 7:
        return html ? htmlText(colours.EkiTitle.FontColor) : QString();
    case 11:
        return text(ConfigSetting.Email);
    case 13:
        return sendForm ? QStringLiteral("<INPUT type=\"SUBMIT\" value=\"送信\"></FORM>") : QString();
    case 14:
        return sendForm ? QStringLiteral("<FORM method=\"POST\" action=\"MAILTO:") + htmlText(ConfigSetting.Email) +
                              QStringLiteral("\" enctype=\"text/plain\">")
                        : QString();
    case 15:
        return text(ConfigSetting.TrainNm);
    case 16:
        return text(ConfigSetting.StationNm);
    case 17:
        // Follows the same BCodeMode switch as the 物件番号 rule of the property part, so heading and
        // column content agree.
        return ConfigSetting.BCodeMode == 0 ? QStringLiteral("物件番号") : QStringLiteral("物件コード");
    case 18:
        return text(ConfigSetting.BukkenFree1Name);
    case 19:
        return text(ConfigSetting.BukkenFree2Name);
    case 20:
        return text(ConfigSetting.BukkenFree3Name);
    case 22:
    case 24:
        return html && TempStyle != 4 ? headerCell(QStringLiteral("詳細")) : QString();
    case 26:
        return html && TempStyle != 4 ? headerCell(QStringLiteral("スマートフォン")) : QString();
    case 28:
        return html && (TempStyle == 1 || TempStyle == 2) ? headerCell(QStringLiteral("関連物件")) : QString();
    default:
        return QString();
    }
}

QString cMatchingTemplate::runFramePass(const QString& frame, Pass& pass) {
    // Works on a copy because ReadMIXTemplate runs the same frame twice.
    QString copy = frame;
    for (int step = 0; step < kFrameSteps; ++step) {
        if (!HasFixedKey(copy))
            break;
        const QString key = frameKey(step);
        // Skipping an absent key also skips frameValue with its file and database reads. When the
        // key occurs several times, the value is computed once and used for each occurrence.
        if (key.isEmpty() || !copy.contains(key))
            continue;
        // Later steps also search the text inserted here, so a key with a higher step number that
        // is still in it gets replaced too.
        copy.replace(key, frameValue(step, pass), Qt::CaseSensitive);
    }
    return copy;
}

QString cMatchingTemplate::ReadTemplate() {
    const QString frame = ReadTemplateFile(TemplatePath(FrameFileName(TempStyle)));
    QString parts;
    bool partsRead = false;
    Pass pass;
    pass.parts = &parts;
    pass.partsRead = &partsRead;
    return ClearFixedKeys(runFramePass(frame, pass));
}

QString cMatchingTemplate::ReadMIXTemplate(std::int16_t sendKind, std::int16_t phoneFlag) {
    QString frameName;
    if (TempStyle >= 1 && TempStyle <= 3)
        frameName = FrameFileName(TempStyle);
    const QString frame = ReadTemplateFile(TemplatePath(frameName));
    QString parts;
    bool partsRead = false;
    Pass pass;
    pass.mix = true;
    pass.sendKind = sendKind;
    pass.phoneFlag = phoneFlag;
    pass.parts = &parts;
    pass.partsRead = &partsRead;

    QString first = runFramePass(frame, pass);
    QString second;
    if (!textmode) {
        pass.secondCopy = true;
        second = runFramePass(frame, pass);
    }
    // Done before the early return, so a text body, which has no second copy, is cleared as well.
    first = ClearFixedKeys(first);
    if (second.isEmpty())
        return first;
    // Both explanations are added after ClearFixedKeys, so their text is not searched for keys.
    first = InsertExplanation(first, pass.e1);
    second = ClearFixedKeys(RemoveTitleParagraph(second));
    return first + QStringLiteral("<p>") + pass.e2 + QStringLiteral("<br>") + QStringLiteral("<br>") + second;
}

QString cMatchingTemplate::ReadExplanation(std::int16_t kind, std::int16_t phoneFlag) {
    ldb::Database db;
    ldb::Recordset rs;
    QString out;
    try {
        mShellKt::OpenMainDatabase(db);
        // The table name is joined into the statement because a placeholder can stand only for a
        // value; kind and phone flag are bound. Of several matching rows the first by 表示順, then
        // ID, is used, and no match gives "".
        rs = db.openRecordset(QStringLiteral("SELECT 説明 FROM ") + StoreTables::name(QStringLiteral("帯送信用雛型説明マスタ")) +
                                  QStringLiteral(" WHERE 情報=? AND 携帯フラグ=? ORDER BY 表示順, ID"),
                              ldb::RecordsetKind::Snapshot, 0, {kind, phoneFlag});
        if (!rs.eof())
            out = rs.field(QStringLiteral("説明")).text();
    } catch (...) {
        // Closes both objects before passing the error on; they are declared outside the try block
        // so that this branch can reach them.
        mShellKt::CloseObjects(db, rs);
        throw;
    }
    mShellKt::CloseObjects(db, rs);
    return out;
}

QString cMatchingTemplate::InsertExplanation(const QString& text, const QString& explanation) {
    QString out = text;
    // Without that exact title ending in the text nothing is inserted, and the explanation does
    // not appear.
    out.replace(kTitleEnd, kTitleEnd + QStringLiteral("<p>") + explanation + QStringLiteral("<br>"), Qt::CaseSensitive);
    return out;
}

QString cMatchingTemplate::RemoveTitleParagraph(const QString& text) {
    QString out = text;
    out.remove(kTitleParagraph, Qt::CaseSensitive);
    return out;
}

QString cMatchingTemplate::GetFixedKeyFromPlacement(const QString& rowTemplate) {
    static const QString colourKey = keyOf(u"BG_COLOR");
    static const QString pdfKey = keyOf(u"図面PDF");
    QString out;
    bool even = true;
    for (qsizetype i = 0; i < SelectBukkenNo.size(); ++i) {
        QString row = rowTemplate;
        row.replace(colourKey, even ? QStringLiteral("even") : QStringLiteral("odd"), Qt::CaseSensitive);
        // Switched before the number is checked, so a skipped entry still uses up its colour and
        // position: with the second of three entries invalid, the other two are both "even" and
        // are built as 1 and 3.
        even = !even;
        // The number reaches the link only as a number; any other entry gives an empty row.
        const std::optional<qint64> no = MatchingMail::wholeNumber(SelectBukkenNo.at(i));
        if (!no)
            continue;
        // Number 12 links to ./pdf/12p3.pdf. Colour and link are filled in before
        // CollectFixedKeys, so these two keys are already gone when the remaining ones are
        // collected.
        row.replace(pdfKey,
                    QStringLiteral("<a href=\"./pdf/") + QString::number(*no) +
                        QStringLiteral("p3.pdf\" target=\"_blank\"><img src=\"./pdficon_small.gif\" alt=\"図面\"></img></a>"),
                    Qt::CaseSensitive);
        CollectFixedKeys(row);
        out += BuildBukkenPart(row, QString::number(*no), static_cast<int>(i) + 1, false);
    }
    return out;
}
