// fEstMastEx: the panorama hand-off (pbGoPano). The companion program q5_gopano gets
// the shown property and the office's data as its arguments, one argument per switch
// ("/co:" + company name, ..., "/sn:" + the property number, ...), and runs while this
// window is hidden; a local event loop waits for its end, then the window shows again.
//
// The program is looked up only where Launcher::findProgram looks (the installation
// folder or an administrator's path, never the data folder) and started with an
// argument list, never through a shell, so a company value holding quotes or blanks
// arrives as one unchanged argument. Only the parsed property number reaches "/sn:".

#include <QEventLoop>
#include <algorithm>
#include <QPointer>
#include <QTimer>

#include "core/config/ConfigSetting.h"
#include "core/config/cImageObject.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/OpenIfNone.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/os/Launcher.h"
#include "platform/os/ProcessTable.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbError.h"
#include "property/register/IEstMastLinks.h"
#include "property/register/fEstMastEx.h"

namespace {

// The count keys handed over, with their key numbers.
struct CountKey {
    const char16_t* sw;
    const char16_t* key;
    std::int16_t number;
};
constexpr CountKey kCounts[] = {
    {u"/al:", u"[[ %全物件数% ]]", 16},   {u"/ep:", u"[[ %空き物件数% ]]", 17}, {u"/pu:", u"[[ %成約物件数% ]]", 18},
    {u"/ng:", u"[[ %商談中件数% ]]", 19}, {u"/we:", u"[[ %HP公開数% ]]", 20},   {u"/no:", u"[[ %HP未公開数% ]]", 21},
    {u"/ne:", u"[[ %新着全物件数% ]]", 22}, {u"/me:", u"[[ %会員物件数% ]]", 23},
};

} // namespace

namespace {

QString& goPanoName() {
    static QString name;
    return name;
}

} // namespace

void fEstMastEx::setGoPanoProgramName(const QString& nameOrPath) { goPanoName() = nameOrPath; }

QString fEstMastEx::GoPanoProgram() {
    return Launcher::findProgram(goPanoName().isEmpty() ? QStringLiteral("q5_gopano") : goPanoName());
}

QStringList fEstMastEx::GoPanoArguments() {
    const ConfigSettingType& cfg = ConfigSetting;
    QStringList args;
    const QList<std::pair<const char16_t*, QString>> company = {
        {u"/co:", cfg.Company}, {u"/ad:", cfg.Address}, {u"/te:", cfg.Tel}, {u"/fa:", cfg.Fax},
        {u"/em:", cfg.Email},   {u"/ur:", cfg.URL},     {u"/ph:", cfg.PhURL}};
    for (const auto& [sw, value] : company)
        args << QString::fromUtf16(sw) + value;
    IEstMastLinks* links = IEstMastLinks::instance();
    for (const CountKey& k : kCounts) {
        const QString key = QString::fromUtf16(k.key);
        args << QString::fromUtf16(k.sw) + (links != nullptr ? links->replaceKey(key, k.number, false) : key);
    }
    const qint32 no = GetBukkenNo();
    const int cls = VbControl::tag(ctl<VbComboBox>(u"cobClass"_qs)).trimmed().toInt();
    const ImageFlag stored = StoredMovieFlag();
    args << QStringLiteral("/sn:") + (no > 0 ? QString::number(no) : QString()) << QStringLiteral("/sc:") + QString::number(cls)
         << QStringLiteral("/st:qx")
         << QStringLiteral("/rm:") + (m_masterCallType == 2 || RegisterState == 3 ? u'2' : u'0')
         << QStringLiteral("/mp:") + (stored.publish ? u'1' : u'0') << QStringLiteral("/mm:") + (stored.member ? u'1' : u'0');
    return args;
}

fEstMastEx::ImageFlag fEstMastEx::StoredMovieFlag() {
    // The stored row of the movie slot; without one, the defaults of the publish option
    // the property was read with.
    const std::vector<ImageFlag> movie = StoredImageFlags(5, 1);
    return movie.front();
}

std::vector<fEstMastEx::ImageFlag> fEstMastEx::StoredImageFlags(int kind, size_t minimum) {
    std::vector<ImageFlag> flags(std::max<size_t>(minimum, 1), ImageFlagDefault);
    try {
        ldb::Database db = windowDatabase();
        OpenIfNone own(db);
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT 公開, 画像公開, 表示順 FROM 画像マスタ WHERE 物件番号=? AND 種類=? ORDER BY 表示順"),
            ldb::RecordsetKind::Snapshot, 0, {GetBukkenNo(), kind});
        for (; !rs.eof(); rs.moveNext()) {
            const ImageFlag flag{rs[u"公開"].value().toDouble() != 0, rs[u"画像公開"].value().toDouble() != 0};
            if (kind == 5) {
                flags.front() = flag; // the one image of the slot
                continue;
            }
            const qint64 order = qint64(rs[u"表示順"].value().toDouble());
            if (order < 1 || order > 1000 || (kind == 1 && size_t(order) > minimum))
                continue;
            if (size_t(order) > flags.size())
                flags.resize(size_t(order), ImageFlagDefault);
            flags[size_t(order - 1)] = flag;
        }
        rs.close();
    } catch (const AppError&) {
        // the defaults stand
    }
    return flags;
}

void fEstMastEx::pbGoPano_Click() {
    const qint32 no = GetBukkenNo();
    const int cls = VbControl::tag(ctl<VbComboBox>(u"cobClass"_qs)).trimmed().toInt();
    const ImageFlag stored = StoredMovieFlag();
    const bool publish = stored.publish, member = stored.member;
    // A panorama can be opened from a read-only or copy window but not created there.
    if (!ImageObject().IsGoPanoHTML(no, cls, publishFlag(publish), member ? 1 : 0)
        && (m_masterCallType == 2 || RegisterState == 3))
        return;
    // The button shows wherever the tool is registered; a companion program that cannot
    // be found is reported instead of a click that does nothing.
    const QString program = GoPanoProgram();
    if (program.isEmpty()) {
        showError(VbError(53, VbError::describe(53)),
                  {.title = QStringLiteral("GoPano"), .procedure = QStringLiteral("fEstMastEx.pbGoPano_Click")});
        return;
    }
    const QStringList args = GoPanoArguments();

    hide();
    const qint64 pid = Launcher::instance().startProgram(program, args);
    if (pid > 0)
        ProcessTable::waitForExitInEventLoop(pid, 200, true);
    show();
}
