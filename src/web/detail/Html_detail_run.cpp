// The detail page run: the selection of the published properties of a property table
// (or of one property for its test page), the pages each property gets, the page
// builders of both designs and the six detail templates.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <limits>
#include <optional>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/config/MapSetting.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mShellKt_events.h"
#include "core/shellkt/mShellKt_masters.h"
#include "platform/os/AppEnv.h"
#include "platform/text/HtmlEscape.h"
#include "web/Html_private.h"
#include "web/PagePool.h"
#include "web/PageWriter.h"
#include "web/detail/HtmlDetail.h"
#include "web/detail/Html_detail_private.h"
#include "web/listbodies/HtmlListBodies.h"
#include "web/styles/HtmlStyles.h"

namespace Html {

using namespace HtmlDetail;

namespace {


struct DetailModule {
    IDetailRunStatus* status = nullptr;
    std::array<DetailPageBuilder, 2> builders;
    std::array<QString, 6> templates;
    // Per kind, the page names of the featured categories (FeaturedPageNames), taken at
    // the start of MakeDat: the pages link them from every thread of the run.
    std::array<QStringList, 3> featuredPages;
};

DetailModule& module() {
    static DetailModule m;
    return m;
}

// The test page of one property has its own replacer, made for the page and
// dropped after it; in a run the replacer belongs to the list run.
class SinglePageKeys {
public:
    explicit SinglePageKeys(bool single) : m_single(single) {
        if (m_single) {
            ReleaseFixedKeys();
            FixedKeys();
        }
    }
    ~SinglePageKeys() {
        if (m_single)
            ReleaseFixedKeys();
    }
    SinglePageKeys(const SinglePageKeys&) = delete;
    SinglePageKeys& operator=(const SinglePageKeys&) = delete;

private:
    bool m_single;
};

// Map-list links are offered when the property has a map position and the pages show
// maps (always on a test page).
bool withMapLinks(bool singlePage) {
    return !Run().Row[u"物件ID"].isNull() && (Run().MapInUse >= 1 || singlePage);
}

// A classic page: head and top, the property table with its pictures, then the video,
// map, links and footer, written line by line.
QString builtInClassic(const HpPageSetting& setting, bool singlePage, std::int16_t memberRun, bool localPreview) {
    SinglePageKeys keys(singlePage);
    const DetailPage p = BeginDetailPage(setting, singlePage, memberRun, localPreview);
    const QString letter = HtmlClassic::KindLetter();
    const bool maps = withMapLinks(singlePage);
    PageWriter writer(p.PagePath);
    HtmlClassic::Page page{p, writer, letter, maps};
    HtmlClassic::WriteHead(page);
    HtmlClassic::WriteTable(page);
    HtmlClassic::WriteFoot(page);
    writer.close();
    return p.PagePath;
}

// A template page: the page's template filled in memory and written in one write at
// the end, so that a page that fails keeps the previous one.
QString builtInTemplate(const HpPageSetting& setting, bool singlePage, std::int16_t memberRun, bool localPreview) {
    SinglePageKeys keys(singlePage);
    const DetailPage p = BeginDetailPage(setting, singlePage, memberRun, localPreview);
    const QString text = HtmlTemplate::FillPage(
        p, DetailTemplateFor(p.Kind, p.PublishOption == 1 || p.PublishOption == 2 || memberRun == 1));
    PageWriter page(p.PagePath);
    page.writeLine(text);
    page.close();
    return p.PagePath;
}

QString build(int design, const HpPageSetting& setting, bool singlePage, std::int16_t memberRun, bool localPreview) {
    const DetailPageBuilder& builder = module().builders[design == 1 ? 1 : 0];
    if (builder)
        return builder(setting, singlePage, memberRun, localPreview);
    return design == 1 ? builtInTemplate(setting, singlePage, memberRun, localPreview)
                       : builtInClassic(setting, singlePage, memberRun, localPreview);
}

std::array<HpPageSetting, 2>& settingsOfKind(std::int16_t kindIndex) {
    return kindIndex == 0 ? HpKyojyu : kindIndex == 1 ? HpJigyo : HpChusya;
}

QString selection(const QString& table) {
    QString sql = QStringLiteral(
        "SELECT * FROM ((((T_取扱物件 LEFT OUTER JOIN 緯度経度マスタ ON 緯度経度マスタ.物件ID = T_取扱物件.物件番号) "
        "left join Q_取扱物件諸費用1 on Q_取扱物件諸費用1.諸費用物件番号1 = T_取扱物件.物件番号) "
        "left join Q_取扱物件諸費用2 on Q_取扱物件諸費用2.諸費用物件番号2 = T_取扱物件.物件番号) "
        "left join Q_取扱物件諸費用3 on Q_取扱物件諸費用3.諸費用物件番号3 = T_取扱物件.物件番号) "
        "left join Q_取扱物件諸費用4 on Q_取扱物件諸費用4.諸費用物件番号4 = T_取扱物件.物件番号 ");
    if (table != u"T_取扱物件")
        sql.replace(QStringLiteral("_取扱物件"), QStringLiteral("_不要物件"));
    return sql;
}

class PictureStreamGuard {
public:
    PictureStreamGuard() = default;
    ~PictureStreamGuard() { EndBukkenImageStream(); }
    PictureStreamGuard(const PictureStreamGuard&) = delete;
    PictureStreamGuard& operator=(const PictureStreamGuard&) = delete;
};

// Puts the caller's current row back when the run ends.
class RowKeeper {
public:
    RowKeeper() : m_saved(Run().Row) {}
    ~RowKeeper() {
        try {
            mShellKt::CloseObjects(Run().Row);
        } catch (...) {
        }
        Run().Row = m_saved;
    }
    RowKeeper(const RowKeeper&) = delete;
    RowKeeper& operator=(const RowKeeper&) = delete;

private:
    ldb::Recordset m_saved;
};

// The columns the run reads of every row, found once per selection.
struct RowColumns {
    int number = -1;
    int kind = -1;
    int option = -1;
    int mapMember = -1;
    explicit RowColumns(const ldb::Recordset& row)
        : number(row.fieldIndex(u"物件番号")), kind(row.fieldIndex(u"種別")), option(row.fieldIndex(u"公開オプション")),
          mapMember(row.fieldIndex(u"会員公開")) {}
};

// The pages of the current row (Run().Row): its public page, the member copy, or the
// member-area page. events runs between reading the pictures and the first page.
QString pagesOfRow(const RowColumns& c, int design, bool single, bool localPreview, const std::function<void()>& events) {
    RunState& r = Run();
    ldb::Recordset& row = r.Row;
    QString result;
    const std::int32_t number = std::int32_t(row[c.number].toLong());
    ReadBukkenImages(number);
    if (events)
        events();
    const std::int16_t kind = kindIndex(std::int32_t(row[c.kind].toLong()));
    r.RunKind = kind;
    std::array<HpPageSetting, 2>& settings = settingsOfKind(kind);
    const std::int32_t publishOption = std::int32_t(row[c.option].toLong());
    if (publishOption == 0 || publishOption == 1) {
        result = build(design, settings[0], single, 0, localPreview);
        if (!r.MemberRun) {
            // The map's member flag comes with the row (緯度経度マスタ joined).
            const bool copy = Pictures().AnyMemberPicture ? HasMemberPicture() : row[c.mapMember].toBool();
            if (copy) {
                const bool memberRecord = HpGeneralSetting.KaiinOnly != 1 && HpGeneralSetting.AttestMode != 0;
                result = build(design, settings[memberRecord ? 1 : 0], single, 1, localPreview);
            }
        }
    } else if (single || HpGeneralSetting.AttestMode == 1) {
        result = build(design, settings[1], single, 1, localPreview);
    }
    return result;
}

// ---- the run's pages on worker threads ----
//
// The selection is cut into runs of consecutive 物件番号 (chunks), one job of a PagePool
// each, in rising order; each job reads its chunk's rows and pictures through its
// worker's handle. The run's thread takes the chunks in order and does, per row, what
// the plain loop does between pages (the stop check, the events) before the row's kept
// work and pages.

// The chunks of a selection: 物件番号 > after and <= last.
struct Chunk {
    std::int32_t after = std::numeric_limits<std::int32_t>::min();
    std::int32_t last = std::numeric_limits<std::int32_t>::max();
};

std::vector<Chunk> chunksOf(const std::vector<std::int32_t>& numbers, int workers) {
    std::vector<Chunk> chunks;
    const std::size_t n = numbers.size();
    const std::size_t size = std::clamp<std::size_t>(n / (std::size_t(workers) * 8), 4, 64);
    for (std::size_t at = 0; at < n; at += size) {
        Chunk c;
        if (at > 0)
            c.after = numbers[at - 1];
        if (at + size < n)
            c.last = numbers[at + size - 1];
        chunks.push_back(c);
    }
    return chunks;
}

// The pages of the chunk's rows, on a worker.
void buildChunk(const QString& sql, const Chunk& chunk, int design, bool localPreview) {
    ldb::Recordset& row = Run().Row;
    row = Run().Db.openRecordset(sql, ldb::RecordsetKind::ForwardOnly, 0, {chunk.after, chunk.last});
    PictureStreamGuard pictureStream;
    BeginBukkenImageStream();
    const RowColumns columns(row);
    for (; !row.eof() && PagePool::NextRow(); row.moveNext())
        pagesOfRow(columns, design, false, localPreview, {});
    mShellKt::CloseObjects(row);
}

// Runs the pages; false when the user stopped the run.
bool pooledPages(PagePool& pool, const QString& sql, const std::vector<std::int32_t>& numbers, int design, bool localPreview) {
    const auto rowStep = [] {
        if (OutputCancel())
            return false;
        // The window events run once per property: the output window's cancel button
        // is read at the start of the next row.
        mShellKt::LetEventsRun(false);
        return true;
    };
    for (const Chunk& chunk : chunksOf(numbers, pool.workers()))
        pool.add([sql, chunk, design, localPreview] { buildChunk(sql, chunk, design, localPreview); }, rowStep);
    return pool.finish();
}

// The published numbers of a run's selection, in order.
std::vector<std::int32_t> selectedNumbers(const QString& table, const QString& condition) {
    std::vector<std::int32_t> numbers;
    ldb::Recordset rs = RunDatabase().openRecordset(QStringLiteral("SELECT 物件番号 FROM ") + table + u' ' + condition
                                                        + QStringLiteral("ORDER BY 物件番号"),
                                                    ldb::RecordsetKind::ForwardOnly);
    RecordsetCloser closer(rs);
    for (; !rs.eof(); rs.moveNext())
        numbers.push_back(std::int32_t(rs[0].toLong()));
    return numbers;
}

} // namespace

void SetDetailRunStatus(IDetailRunStatus* status) { module().status = status; }

IDetailRunStatus* DetailRunStatus() { return module().status; }

void ShowRunFileText(const QString& text) {
    OnRunThread([text] {
        if (IDetailRunStatus* status = DetailRunStatus())
            status->setFileText(text);
    });
}

void SetDetailPageBuilder(int design, DetailPageBuilder builder) { module().builders[design == 1 ? 1 : 0] = std::move(builder); }

QString MakeDetailHtml(const HpPageSetting& pageSetting, bool singlePage, std::int16_t memberRun, bool localPreview) {
    return build(0, pageSetting, singlePage, memberRun, localPreview);
}

QString MakeDetailHtmlCT(const HpPageSetting& pageSetting, bool singlePage, std::int16_t memberRun, bool localPreview) {
    return build(1, pageSetting, singlePage, memberRun, localPreview);
}

QString DetailFeaturedPage(std::int16_t kind, qsizetype k) {
    if (kind < 0 || kind > 2)
        return QString();
    const QStringList& names = module().featuredPages[std::size_t(kind)];
    if (names.size() == ConfigSetting.Tokusen[std::size_t(kind)].Items.size())
        return names.value(k);
    return FeaturedPageNames(kind).value(k);  // a page built outside MakeDat
}

const std::array<QString, 6>& DetailTemplates() { return module().templates; }

QString DetailTemplateFile(int slot) {
    static const char16_t* const names[6] = {u"KN", u"KS", u"ZN", u"ZS", u"PN", u"PS"};
    if (slot < 0 || slot > 5)
        return QString();
    return QStringLiteral("Temp\\DesignTemplate_s_") + QString::fromUtf16(names[slot]) + QStringLiteral(".txt");
}

void LoadDetailTemplates() {
    std::array<QString, 6> read;
    for (int slot = 0; slot < 6; ++slot)
        read[std::size_t(slot)] = ReadDesignTemplateFile(DetailTemplateFile(slot), QStringLiteral("Html.MakeDat"));
    module().templates = std::move(read);
}

const QString& DetailTemplateFor(std::int16_t kindIndex, bool outsidePublic) {
    const int kind = kindIndex == 1 ? 1 : kindIndex == 2 ? 2 : 0;
    return module().templates[std::size_t(kind * 2 + (outsidePublic ? 1 : 0))];
}

QString MakeDat(std::int16_t tableFlag, const QString& bukkenNo, bool localPreview) {
    RunState& r = Run();
    const bool single = !bukkenNo.isEmpty();
    const int design = HpGeneralSetting.Design == 1 ? 1 : 0;
    QString result;
    try {
        if (IDetailRunStatus* status = DetailRunStatus())
            status->setRunText(QStringLiteral("詳細ファイル処理中・・・"));
        r.MissingColumns.clear();
        QDir().mkpath(AppEnv::appPath(QStringLiteral("Html\\syousai")));
        if (!QFileInfo::exists(AppEnv::appPath(QStringLiteral("Html\\syousai\\k_description.css"))))
            mHpHelper::MakeCSS(0);
        if (localPreview) {
            const QString& area = MapSetting.Area;
            const bool product = MapTypeWithMapService(area);
            r.MapInUse = product ? HpGeneralSetting.UseGoogleMap : 0;
        }
        const QString table = tableFlag == 0 ? QStringLiteral("T_取扱物件") : QStringLiteral("T_不要物件");

        // The test page opens the main database for itself and closes it at the end.
        if (r.Db.isSet() && !r.Db.isOpen())
            r.Db = {};
        std::optional<OpenIfNone> ownDb;
        if (single) {
            ownDb.emplace(r.Db);
            // The featured categories as the table holds them now, as an output run
            // reads them at its start: another PC may have renamed, hidden or re-ordered them.
            mShellKt::LoadTokusenMaster(r.Db, ConfigSetting);
            SetAppearString();
            r.NoEditionWord = HpGeneralSetting.DeleteEditionName;
        }
        for (std::int16_t kind = 0; kind <= 2; ++kind)
            module().featuredPages[std::size_t(kind)] = FeaturedPageNames(kind);

        // The selection: one row per page, with its fees and map position joined.
        QString sql = selection(table);
        QVariantList params;
        bool selects = true;
        QString condition;
        if (single) {
            bool ok = false;
            const int number = bukkenNo.trimmed().toInt(&ok);
            selects = ok;
            sql += QStringLiteral("WHERE ") + table + QStringLiteral(".物件番号=?");
            params << number;
        } else {
            condition = QStringLiteral("WHERE (物件分類=0 OR 物件分類=1) AND 種別>=0 AND 種別<=2 AND HP公開=True ");
            if (r.UpdatedOnly)
                condition += QStringLiteral("AND 物件情報更新<>0 ");
            sql += condition + QStringLiteral("ORDER BY 物件番号");
        }
        RowKeeper keeper;
        r.Row = {};
        if (!selects)
            return QString();
        // A run of the built-in pages goes to the worker threads; a test page, a builder
        // put in place, a run of one thread and a run inside a change of the run's handle
        // (whose rows the workers' handles would not see) stay on this thread.
        const bool custom = bool(module().builders[std::size_t(design)]);
        bool templatesRead = false;
        if (!single && !custom && PagePool::Usable()) {
            const std::vector<std::int32_t> numbers = selectedNumbers(table, condition);
            if (design == 1)
                LoadDetailTemplates();
            templatesRead = true;
            std::optional<PoolLease> lease;
            if (PagePool::WorkersFor(int(numbers.size()), 4) > 1)
                lease.emplace(int(numbers.size()), 4);
            if (lease && lease->get()) {
                const QString chunkSql = selection(table) + condition + QStringLiteral("AND ") + table
                                         + QStringLiteral(".物件番号>? AND ") + table + QStringLiteral(".物件番号<=? ORDER BY 物件番号");
                if (!pooledPages(*lease->get(), chunkSql, numbers, design, localPreview)) {
                    ReleaseFixedKeys();
                    return QString();
                }
                SyncPages();
                return QString();
            }
        }
        r.Row = RunDatabase().openRecordset(sql, ldb::RecordsetKind::ForwardOnly, 0, params);
        // A run reads the pictures of its properties alongside, in the same order.
        PictureStreamGuard pictureStream;
        if (!single)
            BeginBukkenImageStream();

        if (design == 1 && !templatesRead)
            LoadDetailTemplates();

        ldb::Recordset& row = r.Row;
        const RowColumns columns(row);
        for (; !row.eof(); row.moveNext()) {
            if (OutputCancel()) {
                ReleaseFixedKeys();
                return QString();
            }
            // The window events run once per property: the output window's cancel button
            // is read at the start of the next row.
            result = pagesOfRow(columns, design, single, localPreview, [] { mShellKt::LetEventsRun(false); });
        }
        // The pages go to the disk once for the whole run.
        if (!single)
            SyncPages();
    } catch (const std::exception& e) {
        HtmlPrivate::warnError(QStringLiteral("MakeDat"), e);
        throw;
    }
    return single ? result : QString();
}

} // namespace Html
