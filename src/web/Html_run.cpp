// The run state of module Html and the page paths, prefixes and link targets.
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <memory>
#include <utility>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "fixedkey/cFixedKey.h"
#include "fixedkey/mFixedKey.h"
#include "platform/db/Recordset.h"
#include "platform/os/AppEnv.h"
#include "platform/os/SafeFile.h"
#include "platform/vb/VbError.h"
#include "web/Html.h"
#include "web/PagePool.h"
#include "core/shellkt/mQuery.h"

namespace Html {

namespace {

struct ModuleState {
    RunState run;
    std::unique_ptr<cFixedKey> fixedKeys;
    QStringList usedPageNames;  // GetUniquePageFileName's names of the current run
    std::unique_ptr<SafeFile::SyncBehind> syncBehind;
};

// Kept to the end of the process: the replacer's database handle must not be closed
// while the program's statics are being destroyed.
ModuleState& module() {
    static ModuleState* m = new ModuleState;
    return *m;
}

// The state of a thread building pages under a WorkerScope.
thread_local RunState* t_run = nullptr;
thread_local cFixedKey* t_keys = nullptr;
thread_local std::vector<std::function<void()>>* t_later = nullptr;

int g_pageWorkers = 0;

} // namespace

RunState& Run() { return t_run ? *t_run : module().run; }

WorkerScope::WorkerScope(RunState& run, cFixedKey& keys) {
    t_run = &run;
    t_keys = &keys;
    t_later = nullptr;
}

WorkerScope::~WorkerScope() {
    t_run = nullptr;
    t_keys = nullptr;
    t_later = nullptr;
}

void WorkerScope::setLater(std::vector<std::function<void()>>* later) { t_later = later; }

bool OnWorker() { return t_run != nullptr; }

void OnRunThread(std::function<void()> work) {
    if (t_run) {
        if (t_later)
            t_later->push_back(std::move(work));
        return;
    }
    work();
}

void SetPageWorkers(int n) { g_pageWorkers = std::max(0, n); }

int PageWorkers() { return g_pageWorkers > 0 ? g_pageWorkers : std::max(1, QThread::idealThreadCount()); }

struct PreviewRunScope::Saved {
    ModuleState state;
    PictureTable pictures;
};

PreviewRunScope::PreviewRunScope() : m_saved(std::make_unique<Saved>()) {
    ModuleState& m = module();
    std::swap(m_saved->state.run, m.run);
    std::swap(m_saved->state.fixedKeys, m.fixedKeys);
    std::swap(m_saved->state.usedPageNames, m.usedPageNames);
    std::swap(m_saved->state.syncBehind, m.syncBehind);
    std::swap(m_saved->pictures, Pictures());
    // The editor's unsaved icons are meant for the preview it starts.
    const RunState& before = m_saved->state.run;
    m.run.PreviewNewIcon = before.PreviewNewIcon;
    m.run.PreviewNewIcon1 = before.PreviewNewIcon1;
    m.run.PreviewSyodanIcon = before.PreviewSyodanIcon;
    m.run.PreviewReachIcon = before.PreviewReachIcon;
    m.run.PreviewClosedIcon = before.PreviewClosedIcon;
    // A preview shows the next-update text the last generation run left.
    m.run.NextUpdateText = before.NextUpdateText;
}

PreviewRunScope::~PreviewRunScope() {
    ModuleState& m = module();
    // The preview's database and rows close with its state here.
    m.run = std::move(m_saved->state.run);
    m.fixedKeys = std::move(m_saved->state.fixedKeys);
    m.usedPageNames = std::move(m_saved->state.usedPageNames);
    m.syncBehind = std::move(m_saved->state.syncBehind);
    Pictures() = std::move(m_saved->pictures);
}

void ResetRun() {
    EndSitePool();
    ModuleState& m = module();
    QString nextUpdate = std::move(m.run.NextUpdateText);
    m.run = RunState{};
    m.run.NextUpdateText = std::move(nextUpdate);
    m.fixedKeys.reset();
    m.usedPageNames.clear();
    m.syncBehind.reset();
    Pictures() = PictureTable{};
    SetOutputCancel(0);
}

void SyncPages() {
    const QString folder = AppEnv::nativePath(AppEnv::appPath(QStringLiteral("Html")));
    if (!Run().SiteRun) {
        // On a thread: the window keeps answering while the disk takes its time.
        mShellKt::RunServed([&folder] { SafeFile::syncFileSystem(folder); }, true);
        return;
    }
    ModuleState& m = module();
    if (!m.syncBehind)
        m.syncBehind = std::make_unique<SafeFile::SyncBehind>(folder);
}

bool LiveTableHasColumn(const QString& name) {
    RunState& r = Run();
    if (r.SiteRun)
        if (const auto it = r.LiveColumnAnswers.constFind(name); it != r.LiveColumnAnswers.cend())
            return *it;
    const bool has = mQuery::FieldExists(RunDatabase(), name, QStringLiteral("select * from T_取扱物件"));
    if (r.SiteRun)
        r.LiveColumnAnswers.insert(name, has);
    return has;
}

ldb::Database& RunDatabase() {
    ldb::Database& db = Run().Db;
    if (!db.isSet() || !db.isOpen()) {
        db = {};
        mShellKt::OpenMainDatabase(db);
    }
    return db;
}

std::unique_ptr<cFixedKey> NewRunFixedKeys() {
    auto fk = std::make_unique<cFixedKey>();
    fk->setHtmlMode(true);
    mFixedKey::SetFixedKeyValues(*fk, true, true);
    return fk;
}

cFixedKey& FixedKeys() {
    if (t_keys)
        return *t_keys;
    ModuleState& m = module();
    if (!m.fixedKeys)
        m.fixedKeys = NewRunFixedKeys();
    return *m.fixedKeys;
}

cFixedKey* FixedKeysIfMade() { return t_keys ? t_keys : module().fixedKeys.get(); }

void ReleaseFixedKeys() {
    // A worker's replacer belongs to the run that made it.
    if (!t_keys)
        module().fixedKeys.reset();
}

const HpPageSetting& RunPageSetting() {
    const RunState& r = Run();
    const int audience = r.RunAudience == 1 ? 1 : 0;
    switch (r.RunKind) {
    case 1: return HpJigyo[audience];
    case 2: return HpChusya[audience];
    default: return HpKyojyu[audience];
    }
}

// ---- link targets ----

QString GetLinkTargetName(std::int16_t code) {
    switch (code) {
    case 0: return QStringLiteral("_blank");
    case 1: return QStringLiteral("_parent");
    case 2: return QStringLiteral("_self");
    default: return QStringLiteral("_top");
    }
}

std::int16_t GetLinkTargetIndex(const QString& name) {
    if (name == u"_blank")
        return 0;
    if (name == u"_parent")
        return 1;
    if (name == u"_self")
        return 2;
    return 3;
}

// ---- paths ----

QString GetSyousaiPath(std::int16_t memberList, std::int16_t publishOption, std::int16_t memberCopy) {
    if (publishOption < 0 || publishOption > 2)
        return QString();
    if (!memberList)
        return publishOption == 2 ? QStringLiteral("../kaiin/syousai/") : QStringLiteral("syousai/");
    if (publishOption == 2 || memberCopy == 1)
        return QStringLiteral("syousai/");
    return QStringLiteral("../syousai/");
}

QString GetKaiinPath(std::int16_t fromMember, std::int16_t targetArea, std::int16_t forceRelative) {
    if (targetArea != 0 && targetArea != 1)
        return QString();
    if (!Run().SearchScriptRun || forceRelative == -1) {
        if (!fromMember)
            return targetArea == 0 ? QString() : QStringLiteral("kaiin/");
        return targetArea == 0 ? QStringLiteral("../") : QString();
    }
    const QString site = AddTrailingSlash(HpGeneralSetting.Syousai);
    return targetArea == 0 ? site : site + QStringLiteral("kaiin/");
}

QString GetKindPrefix(std::int16_t member, std::int16_t kind) {
    static const char16_t* const prefixes[] = {u"k_", u"z_", u"p_"};
    if (kind < 0 || kind > 2)
        return QString();
    return QString::fromUtf16(prefixes[kind]) + (member ? QStringLiteral("kaiin_") : QString());
}

namespace {
QString withoutLineBreaks(QString text) {
    text.remove(u'\r');
    text.remove(u'\n');
    return text;
}
} // namespace

QString GetUniquePageFileName(const QString& name, std::int16_t& counter, std::int16_t savedSearch, const QString&) {
    // The name becomes a file of the site folder: it never names another folder.
    if (name.contains(u'/') || name.contains(u'\\'))
        throw VbError(52, VbError::describe(52), QStringLiteral("Html.GetUniquePageFileName"));
    ModuleState& m = module();
    if (counter == 0) {
        counter = 300;
        m.usedPageNames.clear();
    }
    if (savedSearch)
        return name;
    // Rows count by their name as a page takes it, without CR and LF (two names that
    // differ only by a line break would write one page), and without letter case, as
    // the table compares its texts.
    QList<std::pair<QString, qint64>> stored;  // name as a page takes it, rows
    {
        ldb::Recordset rs = RunDatabase().openRecordset(
            QStringLiteral("SELECT ファイル名, Count(*) FROM 特選マスタ WHERE 切替フラグ=? GROUP BY ファイル名"),
            ldb::RecordsetKind::ForwardOnly, 0, {int(Run().RunKind)});
        RecordsetCloser closer(rs);
        for (; !rs.eof(); rs.moveNext())
            stored.append({withoutLineBreaks(rs[0].text()), rs[1].toLong()});
    }
    QString current = name;
    for (;;) {
        const QString page = withoutLineBreaks(current);
        qint64 sharing = 0;
        for (const auto& [other, rows] : stored)
            if (other.compare(page, Qt::CaseInsensitive) == 0)
                sharing += rows;
        if (sharing <= 1)
            return current;
        if (m.usedPageNames.contains(current)) {
            ++counter;
            current = QStringLiteral("tokusen") + QString::number(counter);
        } else {
            m.usedPageNames << current;
        }
    }
}

QString ListPageName(const QString& file, std::int16_t& counter, std::int16_t savedSearch, const QString& condition) {
    if (file.contains(u'/') || file.contains(u'\\'))
        return {};
    const QString name = withoutLineBreaks(file);
    if (!name.isEmpty() && !IsPlainPageName(name))
        return {};
    // An empty featured name goes through the service too: names several rows share get
    // "tokusen" names of their own. A lone empty name would be the page ".html" (a hidden
    // file): it takes the next name of that series instead. A saved search needs its name.
    if (name.isEmpty() && savedSearch)
        return {};
    QString page = GetUniquePageFileName(name, counter, savedSearch, condition);
    if (page.isEmpty())
        page = QStringLiteral("tokusen") + QString::number(++counter);
    return IsPlainPageName(page) ? page : QString();
}

QStringList FeaturedPageNames(std::int16_t kind) {
    QStringList names;
    if (kind < 0 || kind > 2)
        return names;
    // The service counts the rows of the run's kind.
    RunState& r = Run();
    const std::int16_t runKind = std::exchange(r.RunKind, kind);
    struct Restore {
        RunState& r;
        std::int16_t kind;
        ~Restore() { r.RunKind = kind; }
    } restore{r, runKind};
    std::int16_t counter = 0;
    for (const TokuItem& t : ConfigSetting.Tokusen[std::size_t(kind)].Items)
        names << ListPageName(t.FileName, counter, 0, QString());
    return names;
}

QString TrimLeadingSlash(const QString& text) { return text.startsWith(u'/') ? text.mid(1) : text; }

QString AddTrailingSlash(const QString& text) { return text.endsWith(u'/') ? text : text + u'/'; }

} // namespace Html
