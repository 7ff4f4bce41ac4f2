/*
 * Holds the rules behind the building page settings window and works on plain text, lists and
 * numbers instead of controls. A tree key from TemplateNodes goes to ViewOfNode, whose file is
 * then read by ReadTemplateText and replaced by WriteTemplateText. Sort items are offered under
 * display names and turned back into stored names when the grid becomes one comma list. Between
 * calls only the palette table and one compiled pattern are kept; the sort functions read the
 * global ConfigSetting anew each time.
 */
#include <QRegularExpression>
#include "webui/building/TouPageModel.h"

#include <QFile>
#include <QFileInfo>

#include "core/config/ConfigSetting.h"
#include "core/os/mWin32Api.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/os/AppEnv.h"
#include "platform/os/SafeFile.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "web/styles/HtmlStyles.h"

namespace TouPage {

namespace {

QString S(const char16_t* s) { return QString::fromUtf16(s); }
const QString kListRoot = QStringLiteral("棟一覧ページ");
const QString kDetailRoot = QStringLiteral("棟詳細ページ");

QString letter(int kind) { return kind == 0 ? QStringLiteral("K") : kind == 1 ? QStringLiteral("Z") : QStringLiteral("P"); }

} // namespace

QString KindName(int kind) {
    return kind == 0 ? QStringLiteral("居住用") : kind == 1 ? QStringLiteral("事業用") : QStringLiteral("駐車場");
}

// Each child's key is the root text followed by its own text, and ViewOfNode compares against
// exactly these strings. A renamed node therefore has to be renamed in both places, else it opens
// no file. The root stands first so that a tree built in list order finds the parent before its
// children.
QList<TemplateNode> TemplateNodes(Page page, int kind, bool heyadome) {
    if (page == Page::List)
        return {{kListRoot, kListRoot, {}},
                {kListRoot + QStringLiteral("ヘッダー"), QStringLiteral("ヘッダー"), kListRoot},
                {kListRoot + QStringLiteral("フッター"), QStringLiteral("フッター"), kListRoot},
                {kListRoot + QStringLiteral("項目"), QStringLiteral("項目"), kListRoot}};
    const QString detail = KindName(kind) + QStringLiteral("詳細ページ");
    QList<TemplateNode> nodes{{kDetailRoot, kDetailRoot, {}},
                              {kDetailRoot + detail, detail, kDetailRoot},
                              {kDetailRoot + QStringLiteral("物件一覧表示項目"), QStringLiteral("物件一覧表示項目"), kDetailRoot},
                              {kDetailRoot + QStringLiteral("物件一覧項目データ"), QStringLiteral("物件一覧項目データ"), kDetailRoot}};
    if (heyadome)
        nodes.append({kDetailRoot + QStringLiteral("物件一覧部屋止データ"), QStringLiteral("物件一覧部屋止データ"), kDetailRoot});
    return nodes;
}

// The kind must be the one the key was made with, because the detail page's main node carries the
// kind name. For example, the 項目 node of the list page with kind 1 gives
// Temp\TempTou\DesignTemplate_li_TZ.txt.
NodeView ViewOfNode(const QString& key, int kind) {
    const QString k = letter(kind);
    NodeView v;
    v.fixedKeyMode = 8;
    if (key == kListRoot || key == kListRoot + QStringLiteral("ヘッダー")) {
        v.file = QStringLiteral("DesignTemplate_h_T") + k;
    } else if (key == kListRoot + QStringLiteral("フッター")) {
        // No kind letter: the three kinds share one footer file, so an edit made under one kind
        // shows in the others.
        v.file = QStringLiteral("DesignTemplate_f_T");
    } else if (key == kListRoot + QStringLiteral("項目")) {
        v.file = QStringLiteral("DesignTemplate_li_T") + k;
        v.buildingKeys = true;
        v.showKeyGrid = false;
    } else if (key == kDetailRoot || key == kDetailRoot + KindName(kind) + QStringLiteral("詳細ページ")) {
        v.file = QStringLiteral("DesignTemplate_T") + k;
        v.buildingKeys = true;
    } else if (key == kDetailRoot + QStringLiteral("物件一覧表示項目")) {
        v.file = QStringLiteral("ListItemTemplate_T") + k;
        v.fixedKeyMode = 7;
    } else if (key == kDetailRoot + QStringLiteral("物件一覧項目データ")) {
        v.file = QStringLiteral("ListValueTemplate_T") + k;
        v.fixedKeyMode = 7;
    } else if (key == kDetailRoot + QStringLiteral("物件一覧部屋止データ")) {
        v.file = QStringLiteral("HeyadomeValueTemplate_T") + k;
        v.fixedKeyMode = 7;
        v.showKeyButton = false;
        v.showKeyGrid = false;
    } else {
        // Returns before the folder and .txt are put around the name, which keeps file empty. The
        // mode is already 8 here, so the empty file is the sign of an unknown key, not the mode.
        return v;
    }
    v.file = QStringLiteral("Temp\\TempTou\\") + v.file + QStringLiteral(".txt");
    return v;
}

QString ReadTemplateText(const QString& path) {
    QFile f(AppEnv::nativePath(path));
    if (!f.exists())
        throw VbError(53, VbError::describe(53), path);
    if (!f.open(QIODevice::ReadOnly))
        throw VbError(75, VbError::describe(75), path);
    const QString all = TextCodec::fromCp932(f.readAll());
    QString out;
    QStringList lines = all.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();  // the line break after the last line
    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        // An empty out means no line with text has come yet, so empty lines are skipped until then
        // and kept afterwards. The lines "", "A", "", "B" give A, CR LF, CR LF, B.
        if (!out.isEmpty())
            out += QStringLiteral("\r\n");
        else if (line.isEmpty())
            continue;
        out += line;
    }
    return out;
}

void WriteTemplateText(const QString& path, const QString& text) {
    // The editor separates lines with LF; the file keeps CR LF between them.
    QString lines = text;
    // CR LF becomes LF first; replacing LF alone would turn an existing CR LF into CR CR LF. The
    // break added at the end is the one ReadTemplateText takes off, so text without leading empty
    // lines comes back with the same lines.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\n', QStringLiteral("\r\n"));
    SafeFile::write(AppEnv::nativePath(path), TextCodec::toCp932(lines + QStringLiteral("\r\n")),
                    QStringLiteral("fTouPageSetting.WriteTemplateText"));
}

// Built at the first call and then shared, so the returned reference stays valid while the program
// runs. A key used on both pages stands in the table twice, once with each marker.
const QList<PaletteKey>& PaletteKeys() {
    static const QList<PaletteKey> table = [] {
        QList<PaletteKey> t;
        const QStringList shared{S(u"更新日"), S(u"トップページリンク"), S(u"免許"), S(u"会員1"), S(u"会員2"),
                                 S(u"会員3"), S(u"会員4"), S(u"会員5"), S(u"Description"), S(u"KeyWords")};
        auto key = [](const QString& name) { return QStringLiteral("[[ %") + name + QStringLiteral("% ]]"); };
        for (const QString& name : shared + QStringList{S(u"一覧表名"), S(u"Title"), S(u"GoogleAnalytics"), S(u"ページ履歴リンク")})
            t.append({key(name), QStringLiteral("①")});
        for (const QString& name :
             shared + QStringList{S(u"Title"), S(u"GoogleAnalytics"), S(u"GoogleMap"), S(u"関連リンク"), S(u"問い合わせ"),
                                  S(u"ページ履歴リンク"), S(u"詳細ページタイトル"), S(u"画像1(棟)"), S(u"画像インデックス"),
                                  S(u"画像(棟)"), S(u"棟物件一覧インデックス"), S(u"棟物件一覧")})
            t.append({key(name), QStringLiteral("②")});
        return t;
    }();
    return table;
}

QStringList PaletteKeysFor(const QString& marker) {
    QStringList out;
    for (const PaletteKey& k : PaletteKeys())
        if (k.marker.contains(marker))
            out << k.key;
    return out;
}

// The length is clamped after the start because it may only run from there to the end of the text.
// In abcdef, start 2, length 3 and key XY give abXYf with the caret at 4; start 9 and length 3
// append the key at the end.
QString InsertKey(const QString& text, int start, int length, const QString& key, int& caret) {
    const int s = std::clamp(start, 0, int(text.size()));
    const int l = std::clamp(length, 0, int(text.size()) - s);
    caret = s + int(key.size());
    return text.left(s) + key + text.mid(s + l);
}

// ---- sort items ----

namespace {

// Each list ends with a comma because columnList puts more names behind it. The names are columns
// of the query and, through SortDisplayName, the items offered, so a name the query does not know
// makes SortItemChoices fail for the whole kind.
QString kindColumns(int kind) {
    switch (kind) {
    case 0:
        return S(u"バス停種別,タイプ,賃料,共益費_管理費,向き,面積㎡,間取,間取詳細,"
                 u"物件名,号室,住所1,住所2,小学校区,中学校区,現況,引渡時期,引渡年月,"
                 u"礼金,敷金,保証金,敷引_償却,入居費用,建物構造,和暦築年月,西暦築年月,"
                 u"階,階建,火災保険,火災保険料,登録日,確認日,特色,契約期間,更新,更新料,"
                 u"駐車場料金,駐車場在否,取引態様,仲介手数料,Webコメント,総戸数,区分,"
                 u"諸費用名1,諸費用額1,諸費用名2,諸費用額2,諸費用名3,諸費用額3,諸費用名4,諸費用額4,"
                 u"契約タイプ,フリーレント,めやす賃料,更新料金,更新期間,契約更新期間,確認予定日,"
                 u"保証会社利用,保証会社名,保証会社利用料,");
    case 1:
        return S(u"バス停種別,タイプ,賃料,坪賃料,共益費_管理費,坪管理費,面積㎡,物件名,"
                 u"号室,住所1,住所2,現況,引渡時期,引渡年月,礼金,敷金,保証金,敷引_償却,"
                 u"入居費用,建物構造,和暦築年月,西暦築年月,階,階建,階迄,火災保険,火災保険料,"
                 u"登録日,確認日,特色,契約期間,更新,更新料,駐車場料金,駐車場在否,取引態様,"
                 u"仲介手数料,Webコメント,区分,"
                 u"諸費用名1,諸費用額1,諸費用名2,諸費用額2,諸費用名3,諸費用額3,諸費用名4,諸費用額4,"
                 u"契約タイプ,フリーレント,めやす賃料,更新料金,更新期間,契約更新期間,"
                 u"確認予定日,保証会社利用,保証会社名,保証会社利用料,");
    default:
        return S(u"バス停種別,タイプ,賃料,坪賃料,共益費_管理費,坪管理費,面積㎡,"
                 u"物件名,号室,住所1,住所2,小学校区,中学校区,現況,引渡時期,引渡年月,"
                 u"礼金,敷金,保証金,敷引_償却,入居費用,建物構造,階,階建,階迄,"
                 u"登録日,確認日,特色,契約期間,更新,更新料,取引態様,仲介手数料,"
                 u"Webコメント,総戸数,区分,"
                 u"諸費用名1,諸費用額1,諸費用名2,諸費用額2,諸費用名3,諸費用額3,諸費用名4,諸費用額4,"
                 u"確認予定日,保証会社利用,保証会社名,保証会社利用料,");
    }
}

QString columnList(int kind) {
    const ConfigSettingType& c = ConfigSetting;
    const bool walk = c.WalkMode == 0;
    QString s = QStringLiteral("物件番号,");
    if (c.BCodeMode != 0)
        s += QStringLiteral("物件コード,");
    // %1 stands for the number in every name of the pattern. The first round fills in nothing and
    // gives 沿線,駅名, while the second gives 沿線2,駅名2, followed by バス2,徒歩2,距離2, when WalkMode is 0.
    for (const QString& n : {QString(), QStringLiteral("2"), QStringLiteral("3")}) {
        s += QStringLiteral("沿線%1,駅名%1,").arg(n);
        if (walk)
            s += QStringLiteral("バス%1,徒歩%1,距離%1,").arg(n);
    }
    s += kindColumns(kind);
    if (c.EvaluationFunction == 1)
        s += QStringLiteral("評価点,");
    if (kind == 2)
        s += QStringLiteral("車長,車幅,車高,重量,");
    return s + QStringLiteral("フリー1,フリー2,フリー3,フリーテキスト,YoutubeID");
}

} // namespace

QStringList SortItemChoices(ldb::Database& db, int kind) {
    const QString sql = QStringLiteral("SELECT ") + columnList(kind)
                        + QStringLiteral(" FROM (((T_取扱物件 "
                                         "inner join Q_取扱物件諸費用1 on Q_取扱物件諸費用1.諸費用物件番号1 = T_取扱物件.物件番号) "
                                         "inner join Q_取扱物件諸費用2 on Q_取扱物件諸費用2.諸費用物件番号2 = T_取扱物件.物件番号) "
                                         "inner join Q_取扱物件諸費用3 on Q_取扱物件諸費用3.諸費用物件番号3 = T_取扱物件.物件番号) "
                                         "inner join Q_取扱物件諸費用4 on Q_取扱物件諸費用4.諸費用物件番号4 = T_取扱物件.物件番号 "
                                         "where 物件番号=0");
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
    QStringList out{QString()};
    for (int f = 0; f < rs.fieldCount(); ++f) {
        const QString name = rs.field(f).name();
        if (name.contains(QStringLiteral("Expr")))
            continue;
        const QString display = SortDisplayName(name);
        if (display == u"フリーテキスト" || display == u"特色")
            continue;
        out << display;
        // The entries added here are no columns of the query, so they are put by hand behind the
        // item they belong to. The station is recognised by its display name, 間取詳細 by its stored
        // one.
        if (display == ConfigSetting.StationNm)
            out << QStringLiteral("沿線表示番号") << QStringLiteral("駅表示番号");
        else if (name == u"間取詳細")
            out << QStringLiteral("間取番号");
    }
    rs.close();
    return out;
}

QString SortDisplayName(const QString& item) {
    const ConfigSettingType& c = ConfigSetting;
    // Only the whole generic names: "沿線2" or "駅表示番号" are stored names of their own.
    if (item == u"沿線")
        return c.TrainNm;
    if (item == u"駅名")
        return c.StationNm;
    if (item == u"フリー1")
        return c.BukkenFree1Name;
    if (item == u"フリー2")
        return c.BukkenFree2Name;
    if (item == u"フリー3")
        return c.BukkenFree3Name;
    return item;
}

QString SortStoredName(const QString& display) {
    const ConfigSettingType& c = ConfigSetting;
    if (display == c.TrainNm)
        return QStringLiteral("沿線");
    if (display == c.StationNm)
        return QStringLiteral("駅名");
    if (display == c.BukkenFree1Name)
        return QStringLiteral("フリー1");
    if (display == c.BukkenFree2Name)
        return QStringLiteral("フリー2");
    if (display == c.BukkenFree3Name)
        return QStringLiteral("フリー3");
    return display;
}

void CloseSortGap(QStringList& cells, int edited) {
    while (cells.size() < 5)
        cells << QString();
    if (edited < 0 || edited >= 5 || !cells[edited].isEmpty())
        return;
    // cells[r] is empty at the start of each round, so nothing is overwritten. With A, empty, C,
    // D, E and row 1 edited, C, D and E each move up and row 4 ends empty. An item moves by one
    // step only, which suits the single gap one edit leaves.
    for (int r = edited; r < 4; ++r)
        if (!cells[r + 1].isEmpty()) {
            cells[r] = cells[r + 1];
            cells[r + 1].clear();
        }
}

// Empty cells are dropped before SortStoredName sees them, so a blank office name cannot turn one
// into an item. 賃料 in row 0 and 面積㎡ in row 2 give 賃料,面積㎡.
QString SortItemList(const QStringList& cells) {
    QStringList items;
    for (int r = 0; r < 5 && r < cells.size(); ++r)
        if (!cells[r].isEmpty())
            items << SortStoredName(cells[r]);
    return items.join(u',');
}

// ---- fonts ----

QString FontText(const QString& face, const QString& size, bool bold, bool italic) {
    auto word = [](bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); };
    return face + u',' + size + u',' + word(bold) + u',' + word(italic);
}

QString FontSizeOf(const QString& boxText) {
    const QStringList parts = boxText.split(u',');
    if (parts.size() < 2 || parts[1].trimmed().isEmpty())
        return QString();
    // Every digit the user typed, never an exponent.
    return QString::number(VbConvert::Val(parts[1]), 'g', 15);
}

bool IsSavableFontSize(const QString& typed) {
    static const QRegularExpression plain(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    const QString size = typed.trimmed();
    // The pattern runs first and stops forms such as 1e2, .5 or a point with nothing behind it; 0
    // passes it and fails the second test. The comma in front makes the size the second part,
    // where FontSizeOf looks for it.
    return plain.match(size).hasMatch() && VbConvert::Val(size) > 0 && mHpHelper::IsSheetFontSize(FontSizeOf(u',' + size));
}

QString TypedFontSize(const QString& boxText) {
    const QStringList parts = boxText.split(u',');
    return parts.size() < 2 ? QString() : parts[1].trimmed();
}

// ---- pictures ----

QString PictureFile(int kind, Picture picture, const QString& extension) {
    // Indexed by the value of Picture, so the order here must match the enum. Kind 1, Seiyaku and
    // .png give Html\option\z_touseiyaku.png below the program folder.
    static const char16_t* const stems[] = {u"touheader", u"toushoudan", u"touseiyaku", u"bukkenclosed"};
    const QString prefix = kind == 0 ? QStringLiteral("k_") : kind == 1 ? QStringLiteral("z_") : QStringLiteral("p_");
    return AppFolder() + QStringLiteral("Html\\option\\") + prefix + QString::fromUtf16(stems[int(picture)])
           + (extension.isEmpty() ? QStringLiteral(".gif") : extension);
}

std::optional<QString> PictureExtension(const QString& path) {
    QString name = path;
    // Cutting at the last separator of either sort keeps a dot in a folder name out of the result:
    // C:\a.gif\photo has no extension. With no separator the index is -1 and the whole name stays.
    const qsizetype cut = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    name = name.mid(cut + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return std::nullopt;
    const QString ext = name.mid(dot);
    for (const char16_t* allowed : {u".gif", u".jpg", u".jpeg", u".png", u".bmp"})
        if (ext.compare(QString::fromUtf16(allowed), Qt::CaseInsensitive) == 0)
            return ext;
    return std::nullopt;
}

void InstallPicture(const QString& picked, const QString& target) {
    if (!PictureExtension(picked))
        throw VbError(380, QStringLiteral("画像ファイル（gif, jpg, jpeg, png, bmp）を指定してください。"), picked);
    if (QFileInfo(AppEnv::nativePath(picked)).absoluteFilePath() != QFileInfo(AppEnv::nativePath(target)).absoluteFilePath())
        SafeFile::copy(AppEnv::nativePath(picked), AppEnv::nativePath(target), QStringLiteral("fTouPageSetting.ControlsToSetting"));
    mWin32Api::SetFileTimeNow(target);
}

} // namespace TouPage
