// The design-template engine: the 24 list-page templates of a run, the placeholders
// of a text, the property placeholders filled through the field renderer, and the
// office's licence lines.
#include <QFile>
#include <QSet>

#include "core/config/ConfigSetting.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "fixedkey/cFixedKey.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "web/Html.h"
#include "platform/text/HtmlEscape.h"

namespace Html {

namespace {

// Three groups of eight slots. DesignTemplateFile and DesignTemplateFor both number a slot as
// group * 8 + place in the group, and DesignTemplates spells the size out in its return type, so
// all of them change together.
constexpr int kTemplateCount = 24;

// One table for the whole process: LoadDesignTemplates fills it, and until then its slots are
// empty strings. DesignTemplateFor hands out references into it, so loading again changes the text
// behind a reference someone still holds.
std::array<QString, kTemplateCount>& templates() {
    static std::array<QString, kTemplateCount> t;
    return t;
}

// The composed items a template may name beside the row's columns.
const QSet<QString>& composedKeys() {
    // ReplaceFieldTags passes over a name that is neither here, nor a column of the row, nor a
    // line or station caption. A new composed item therefore needs an entry here before the field
    // renderer is asked for it.
    static const QSet<QString> keys{
        QStringLiteral("徒歩_停歩"),      QStringLiteral("交通"),           QStringLiteral("経路"),
        QStringLiteral("バス停最寄施設"), QStringLiteral("車両制限"),       QStringLiteral("学区"),
        QStringLiteral("学区(時間)"),     QStringLiteral("小学校区(時間)"), QStringLiteral("中学校区(時間)"),
        QStringLiteral("面積㎡(坪)"),     QStringLiteral("面積(坪)"),       QStringLiteral("利回り"),
        QStringLiteral("諸費用1"),        QStringLiteral("諸費用2"),        QStringLiteral("諸費用3"),
        QStringLiteral("諸費用4"),        QStringLiteral("諸費用(全て)"),   QStringLiteral("賃料履歴"),
        QStringLiteral("階／階建"),
        // read by the renderer from the property tables, not from the run's row
        QStringLiteral("備考")};
    return keys;
}

// The caption is a configured text, and the second and third line or station carry its name with 2
// or 3 added. An empty caption matches nothing; without that test the bare names "2" and "3" would
// pass as captions.
bool isCaptionKey(const QString& name, const QString& caption) {
    return !caption.isEmpty() && (name == caption || name == caption + u'2' || name == caption + u'3');
}

// The text of a template file: every line followed by CR LF.
QString readTemplate(const QString& relative, const QString& source = QStringLiteral("Html.LoadDesignTemplates")) {
    const QString path = AppFolder() + relative;
    QFile file(AppEnv::nativePath(path));
    // A missing file raises 53 and one that exists but can't be opened raises 75, each with the
    // relative path added, so the message tells which template failed.
    if (!file.exists())
        throw VbError(53, VbError::describe(53) + QStringLiteral(" (") + relative + u')', source);
    if (!file.open(QIODevice::ReadOnly))
        throw VbError(75, VbError::describe(75) + QStringLiteral(" (") + relative + u')', source);
    const QString text = TextCodec::fromCp932(file.readAll());
    // CR LF, a lone CR and a lone LF each end one line: "a\nb" becomes "a\r\nb\r\n". A last line
    // without a break gets one, a text that already ends with a break gains no extra line, and an
    // empty file stays empty.
    QString out;
    out.reserve(text.size() + 64);
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype end = from;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        out += QStringView(text).mid(from, end - from);
        out += QStringLiteral("\r\n");
        // Steps onto the LF of a CR LF pair, so the pair counts as one break and doesn't produce
        // an empty line.
        if (end < text.size() && text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n')
            ++end;
        from = end + 1;
    }
    return out;
}

} // namespace

// Slot 11 is group 1, place 3, which gives Temp\DesignTemplate_c_h_ZS.txt; slot 22 is group 2,
// place 6, which gives Temp\sort\DesignTemplate_c_f_N.txt. A slot outside the table gives an empty
// name.
QString DesignTemplateFile(int slot) {
    if (slot < 0 || slot >= kTemplateCount)
        return QString();
    static const char16_t* const kinds[] = {u"K", u"Z", u"P"};
    static const char16_t* const areas[] = {u"N", u"S"};
    // Per folder and page: six headers (kind, then area), then two footers.
    const int group = slot / 8;  // 0 index pages, 1 list pages, 2 list pages of the search script
    const int inGroup = slot % 8;
    const QString folder = group == 2 ? QStringLiteral("Temp\\sort\\") : QStringLiteral("Temp\\");
    const QString page = group == 0 ? QStringLiteral("e") : QStringLiteral("c");
    if (inGroup < 6)
        return folder + QStringLiteral("DesignTemplate_") + page + QStringLiteral("_h_") + QString::fromUtf16(kinds[inGroup / 2])
               + QString::fromUtf16(areas[inGroup % 2]) + QStringLiteral(".txt");
    return folder + QStringLiteral("DesignTemplate_") + page + QStringLiteral("_f_") + QString::fromUtf16(areas[inGroup - 6])
           + QStringLiteral(".txt");
}

// The first file that can't be read ends the loop with its error: the slots before it already hold
// the new text, those after it keep what they had.
void LoadDesignTemplates() {
    for (int slot = 0; slot < kTemplateCount; ++slot)
        templates()[std::size_t(slot)] = readTemplate(DesignTemplateFile(slot));
}

const std::array<QString, 24>& DesignTemplates() { return templates(); }

// Reads one file with the same line-break handling and errors as the run's templates, under the
// caller's own error source, and leaves the table untouched.
QString ReadDesignTemplateFile(const QString& relative, const QString& source) { return readTemplate(relative, source); }

// Must number slots as DesignTemplateFile does. For a list page of kind 2 in the member area the
// header is 8 + 2 * 2 + 1 = slot 13 and the footer 8 + 6 + 1 = slot 15. Footers don't depend on
// the kind, and a RunKind other than 1 or 2 counts as 0.
const QString& DesignTemplateFor(DesignPage page, bool header) {
    const RunState& r = Run();
    const int kind = r.RunKind == 1 ? 1 : r.RunKind == 2 ? 2 : 0;
    const int area = r.MemberRun ? 1 : 0;
    const int group = page == DesignPage::Index ? 0 : page == DesignPage::List ? 1 : 2;
    const int inGroup = header ? kind * 2 + area : 6 + area;
    return templates()[std::size_t(group * 8 + inGroup)];
}

QStringList GetTemplateTags(const QString& text) { return cFixedKey::KeysIn(text); }

// Works in two passes: property placeholders are filled from the run's current row and the field
// renderer, then the fixed keys replace what is left. Run().Row must therefore stand on the
// property before the call; an empty template skips the first pass only.
QString ReplaceFieldTags(const QString& templateText, std::int32_t bukkenNo, std::int16_t audience, bool preview) {
    QString text = templateText;
    if (!text.isEmpty()) {
        const ldb::Recordset& row = Run().Row;
        QSet<QString> columns;
        for (int i = 0; i < row.fieldCount(); ++i)
            columns.insert(row.field(i).name());
        QSet<QString> done;  // a placeholder replaced once has no occurrence left
        for (const QString& tag : GetTemplateTags(text)) {
            if (done.contains(tag))
                continue;
            done.insert(tag);
            // The detailed rent is composed here, ahead of the name check below, which would
            // otherwise leave it to the fixed keys.
            if (tag == u"[[ %詳細賃料% ]]") {
                QString value;
                if (preview) {
                    value = QStringLiteral("￥50,000");
                } else {
                    const double rent = VbConvert::Val(row[u"賃料"].text());
                    // The change icon goes in as markup while the texts beside it are escaped. It
                    // takes the property number from the row, not from bukkenNo. A rent of 0, or a
                    // text without a leading number, shows the configured ChangingChinryo text
                    // instead of an amount.
                    value = MakePayChangeIcon(VbConvert::CLng(VbConvert::Val(row[u"物件番号"].text())), 0, audience)
                            + (rent > 0 ? u'￥' + HtmlEscape::HtmlText(mShellKt::FormatComma(rent, 4))
                                        : HtmlEscape::HtmlText(ConfigSetting.ChangingChinryo));
                }
                text.replace(tag, value);
                continue;
            }
            // Cuts the four characters "[[ %" in front and "% ]]" behind: a tag of 10 characters
            // leaves a name of 2.
            const QString name = tag.mid(4, tag.size() - 8);
            if (!composedKeys().contains(name) && !isCaptionKey(name, ConfigSetting.TrainNm)
                && !isCaptionKey(name, ConfigSetting.StationNm) && !columns.contains(name))
                continue;  // left for the fixed keys
            const QString value = preview ? GetPreviewFieldHtml(bukkenNo, name, 0, QString(), 0, audience)
                                          : GetFieldHtml(bukkenNo, name, 0, QString(), 0, audience);
            text.replace(tag, value);
        }
    }
    // FixedKeys() gives a page worker its own replacer and other callers the module's.
    return FixedKeys().ReplaceKey(text, -1, false);
}

// The placeholders count from 1 and the Member array from 0, so 会員1 takes Member[0] and 会員5 takes
// Member[4]. An empty setting removes its placeholder from the text.
QString ReplaceMenkyoTags(const QString& text) {
    QString out = text;
    out.replace(QStringLiteral("[[ %免許% ]]"), HtmlEscape::HtmlText(ConfigSetting.License));
    for (int i = 0; i < 5; ++i)
        out.replace(QStringLiteral("[[ %会員") + QString::number(i + 1) + QStringLiteral("% ]]"),
                    HtmlEscape::HtmlText(ConfigSetting.Member[std::size_t(i)]));
    return out;
}

} // namespace Html
