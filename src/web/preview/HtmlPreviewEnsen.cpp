// The driver of a design preview's station list page: its own run state, the sample
// rows of PrevWork_物件 and a page name of this process only.
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "platform/os/AppEnv.h"
#include "core/os/ProcessFiles.h"
#include "platform/os/SafeFile.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "web/Html.h"
#include "web/listbodies/HtmlListBodies.h"
#include "web/preview/HtmlPreviewList.h"
#include "web/preview/PreviewFiles.h"
#include "web/styles/HtmlStyles.h"

namespace Html {

namespace {

// The preview pages this process wrote; they go when the process ends.
struct PreviewFiles {
    // Guards paths. Both add and removeAll hold it for their whole body, so a page registered on
    // one thread cannot slip into the list while another thread is clearing it.
    QMutex lock;
    QStringList paths;
    // Runs when the static in previewFiles() is destroyed, which is at the normal end of the
    // process.
    ~PreviewFiles() { removeAll(); }
    void add(const QString& path) {
        QMutexLocker guard(&lock);
        // A page keeps its name within one process, so every further preview registers the same
        // path again; it is listed once.
        if (!paths.contains(path))
            paths << path;
    }
    void removeAll() {
        QMutexLocker guard(&lock);
        // Paths are registered before their file is written, so some may have no file.
        // QFile::remove then just returns false and the loop goes on to the next one.
        for (const QString& path : paths)
            QFile::remove(AppEnv::nativePath(path));
        paths.clear();
    }
};

// Built on first use and shared by everything that registers through AddPreviewFile, so there is
// one list per process.
PreviewFiles& previewFiles() {
    static PreviewFiles files;
    return files;
}

// Builds the WHERE part on 公開オプション. The public copy takes 0, the member copy 0 and 2. SeigenSet
// adds 3, and MailToRough adds 1, but only while SeigenSet is on. For example a member copy with
// SeigenSet 1, MailToRough 0 and KaiinOnly off gives 0, 2 and 3. Results with several values carry
// their own brackets because the caller joins them with AND.
QString publicationCondition(const HpPageSetting& s, bool member) {
    const bool seigen = s.SeigenSet == 1;
    const bool rough = s.MailToRough == 1;
    if (!member) {
        if (!seigen)
            return QStringLiteral("公開オプション=0");
        return rough ? QStringLiteral("(公開オプション=0 OR 公開オプション=1 OR 公開オプション=3)")
                     : QStringLiteral("(公開オプション=0 OR 公開オプション=3)");
    }
    // With KaiinOnly on, the rows with option 0 drop out of the member copy; the other values
    // follow the same two switches.
    if (HpGeneralSetting.KaiinOnly == 1) {
        if (!seigen)
            return QStringLiteral("公開オプション=2");
        return rough ? QStringLiteral("(公開オプション=1 OR 公開オプション=2 OR 公開オプション=3)")
                     : QStringLiteral("(公開オプション=2 OR 公開オプション=3)");
    }
    if (!seigen)
        return QStringLiteral("(公開オプション=0 OR 公開オプション=2)");
    return rough ? QStringLiteral("(公開オプション=0 OR 公開オプション=1 OR 公開オプション=2 OR 公開オプション=3)")
                 : QStringLiteral("(公開オプション=0 OR 公開オプション=2 OR 公開オプション=3)");
}

// Picks the joins by looking at the field list itself: the four Q_取扱物件諸費用 joins are added only
// when a field name contains 諸費用, so the field list must be final before this is called.
QString sampleFrom(const QString& fields) {
    QString from = QStringLiteral("PrevWork_物件 LEFT JOIN 緯度経度マスタ on 緯度経度マスタ.物件ID=PrevWork_物件.物件番号 ");
    if (fields.contains(QStringLiteral("諸費用"))) {
        from = QStringLiteral("((((PrevWork_物件 LEFT JOIN 緯度経度マスタ on 緯度経度マスタ.物件ID=PrevWork_物件.物件番号) ");
        // The text starts with four opening brackets. The first join closes one and rounds 1 to 3
        // close one each; round 4 closes none, so changing the number of joins means changing the
        // opening brackets too.
        for (int n = 1; n <= 4; ++n)
            from += QStringLiteral("left join Q_取扱物件諸費用%1 on Q_取扱物件諸費用%1.諸費用物件番号%1 = PrevWork_物件.物件番号").arg(n)
                    + (n < 4 ? QStringLiteral(") ") : QStringLiteral(" "));
    }
    return from;
}

} // namespace

} // namespace Html

namespace HtmlPreview {

void AddPreviewFile(const QString& path) { Html::previewFiles().add(path); }

// The process tag keeps two running processes from writing the same page. The name always ends in
// ".html", and MakePreviewEnsenList relies on that when it cuts the ending off.
QString ProcessPageName(const QString& stem) { return stem + u'.' + ProcessFiles::tag() + QStringLiteral(".html"); }

// Each sheet that MakePreviewCSS reports is registered here, so the sheets are removed together
// with the pages that link them.
void MakePreviewSheets() { mHpHelper::MakePreviewCSS([](const QString& sheet) { AddPreviewFile(sheet); }); }

QString PreviewSheetLinks(const QString& text) {
    // A sheet name standing alone (after a quote, a slash or a blank): "mtv.css" inside
    // "kaiin-mtv.css" is not one, and the longer name is tried first.
    static const QRegularExpression names = [] {
        // Filled once, on the first call; the sheet names are taken as fixed from then on. They
        // are escaped below because the dot of "mtv.css" would otherwise match any character.
        QStringList all = mHpHelper::GeneratedSheetNames();
        std::sort(all.begin(), all.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
        for (QString& n : all)
            n = QRegularExpression::escape(n);
        return QRegularExpression(QStringLiteral("(?<![A-Za-z0-9_.-])(") + all.join(u'|') + QStringLiteral(")(?![A-Za-z0-9_.-])"));
    }();
    QString out;
    qsizetype from = 0;
    // One pass over the original text: the piece before each match is copied, the name is swapped
    // for its preview path, and the scan goes on behind the match. Inserted paths are therefore
    // not searched again, and a text without a match comes back unchanged.
    for (auto it = names.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(from, m.capturedStart() - from);
        out += mHpHelper::PreviewSheetPath(m.captured(1));
        from = m.capturedEnd();
    }
    out += QStringView(text).mid(from);
    return out;
}

// Reads a finished page back, redirects its sheet links and writes it again in code page 932. The
// page writer must have closed the file before this is called. A page that cannot be opened raises
// error 75.
void LinkPreviewSheets(const QString& path) {
    const QString native = AppEnv::nativePath(path);
    QFile file(native);
    if (!file.open(QIODevice::ReadOnly))
        throw VbError(75, VbError::describe(75), QStringLiteral("HtmlPreview.LinkPreviewSheets"));
    const QString text = TextCodec::fromCp932(file.readAll());
    // Closed before the write below, so the page is not still held open by its own reader.
    file.close();
    const QString linked = PreviewSheetLinks(text);
    if (linked != text)
        SafeFile::write(native, TextCodec::toCp932(linked), QStringLiteral("HtmlPreview.LinkPreviewSheets"));
}

} // namespace HtmlPreview

namespace Html {

QString PreviewEnsenListPath(bool member) {
    return AppEnv::appPath((member ? QStringLiteral("Html\\kaiin\\") : QStringLiteral("Html\\"))
                           + HtmlPreview::ProcessPageName(QStringLiteral("PreviewEnsenList")));
}

// May run at any time before the process ends; the list is empty afterwards, so the destructor
// then has nothing left to do.
void RemovePreviewFiles() { previewFiles().removeAll(); }

// Fills the run state, reads the sample rows into r.Row and hands over to MakePreviewTblHtml. A
// listChoice inside the kind's own lists picks that list; any other value picks the featured
// category called listName.
QString MakePreviewEnsenList(bool member, std::int16_t kind, const QString& nextUpdateText, std::int32_t /*unused*/,
                             std::int32_t listChoice, const QString& listName, const QString& headerTemplate,
                             const QString& footerTemplate, bool searchListPage) {
    // Stands before Run() is taken, so that all fields set below belong to the preview's own run
    // state.
    PreviewRunScope scope;
    RunState& r = Run();
    const HpGeneralSettingType& g = HpGeneralSetting;
    const int area = member ? 1 : 0;
    const HpPageSetting& record = HpKindRecord(kind, area);
    r.NextUpdateText = nextUpdateText;
    r.RunKind = kind;
    r.MemberRun = member;
    r.RunAudience = std::int16_t(area);
    r.SearchList = searchListPage;
    r.MemberListPrefix = member ? QStringLiteral("../") : QString();
    r.SearchScriptRun = record.SearchCgi == 1;
    r.CgiListUrl = r.SearchScriptRun ? AddTrailingSlash(g.Domain)
                                           + (member ? QStringLiteral("list.cgi?soft=2&member=1&i=") : QStringLiteral("list.cgi?soft=2&member=0&i="))
                                     : QString();
    r.SearchDataPrefix.clear();

    // List codes run through all kinds: kind 0 has 0 and 1, kind 1 has 2 and 3, kind 2 has only 4.
    // So kind 1 with listChoice 1 gives code 3, while kind 2 with listChoice 1 is already out of
    // range and counts as featured.
    const int ownCount = kind == 2 ? 1 : 2;
    const int firstCode = kind == 0 ? 0 : kind == 1 ? 2 : 4;
    const bool featured = listChoice < 0 || listChoice >= ownCount;

    ldb::Database& db = RunDatabase();
    FixedKeys();
    r.NoEditionWord = g.DeleteEditionName;
    HtmlPreview::MakePreviewSheets();
    SetAppearString();
    GetShintikuNo();
    if (g.Design == 1)
        LoadDesignTemplates();

    std::int32_t listNumber = firstCode + listChoice;
    QString heading;
    if (featured) {
        // The name is a value of the query, never part of its text.
        ldb::Recordset tokusen = db.openRecordset(
            QStringLiteral("SELECT 特選No, 特選名称 FROM 特選マスタ WHERE 特選名称=? AND 切替フラグ=? ORDER BY 表示順番"),
            ldb::RecordsetKind::Snapshot, ldb::ReadOnly, QVariantList{listName, int(kind)});
        // Stays 0 when no category has that name; the page is then made with list number 5 and the
        // XXXX heading.
        std::int32_t number = 0;
        if (!tokusen.eof()) {
            number = std::int32_t(VbConvert::Val(tokusen[u"特選No"].text()));
            const QString name = tokusen[u"特選名称"].text();
            // Avoids 物件 twice: both 新築 and 新築物件 become 新築物件情報.
            heading = name + (name.endsWith(QStringLiteral("物件")) ? QStringLiteral("情報") : QStringLiteral("物件情報"));
        } else {
            heading = QStringLiteral("XXXX物件情報");
        }
        tokusen.close();
        // Codes from 5 up mean a featured category wherever ListGroup is read, for example in
        // fillTabs; number 3 becomes 8.
        listNumber = number + 5;
    } else if (kind == 2) {
        heading = QStringLiteral("駐車場・XXXXX物件情報");
    } else {
        heading = ConfigSetting.Syubetu[std::size_t(kind)].SyumokuName[std::size_t(listChoice)] + QStringLiteral("・XXXXX物件情報");
    }

    r.ListGroup = listNumber;
    const QString fields = FuncChangeFields(record, ListAppearItems()[std::size_t(kind)].value(listNumber).Fields);
    const QString sql = QStringLiteral("SELECT ") + fields + QStringLiteral(",緯度経度マスタ.* FROM ") + sampleFrom(fields)
                        + QStringLiteral(" WHERE 物件分類<>3 AND ") + publicationCondition(record, member)
                        + QStringLiteral(" AND HP公開=True");
    r.Row = db.openRecordset(sql, ldb::RecordsetKind::Snapshot, ldb::ReadOnly);

    const QString path = PreviewEnsenListPath(member);
    // Cuts the five characters of ".html"; MakePreviewListHeader appends the ending again when it
    // opens the page.
    r.PagePathBase = path.left(path.size() - 5);
    r.PageTitle = heading;
    r.ListShown = true;
    r.StationRun = 1;
    // Emptied so that the head uses the keywords and description it builds itself.
    r.PageKeywords.clear();
    r.PageDescription.clear();
    // Registered before the page is written: a page left by a failed write goes too.
    HtmlPreview::AddPreviewFile(path);
    MakePreviewTblHtml(record, listChoice, headerTemplate, footerTemplate, 2);
    r.Row.close();
    // Only possible now, because the page has to be complete and closed before it is read back.
    HtmlPreview::LinkPreviewSheets(path);
    return path;
}

} // namespace Html
