// The building page templates and the building placeholder keys.
#include "web/building/HtmlBuilding.h"

#include <QFile>
#include <array>
#include <exception>

#include "core/config/ConfigSetting.h"
#include "core/shellkt/mShellKt_buildings.h"
#include "fixedkey/cFixedKey.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "web/Html.h"

namespace Html {

namespace {

// The slots in load order: the seven required ones first.
struct Slot {
    TouPart part;
    std::int16_t kind;  // -1: every kind
    const char16_t* file;
};
// The position in this table is the slot number used by TouTemplateFile and as the index into
// texts(). The number of entries must equal kTouTemplateCount: a shorter list would still compile
// and leave slots with a null file name.
constexpr std::array<Slot, kTouTemplateCount> kSlots{{
    {TouPart::ListHeader, 0, u"DesignTemplate_h_TK.txt"},
    {TouPart::ListHeader, 1, u"DesignTemplate_h_TZ.txt"},
    {TouPart::ListHeader, 2, u"DesignTemplate_h_TP.txt"},
    {TouPart::ListFooter, -1, u"DesignTemplate_f_T.txt"},
    {TouPart::Detail, 0, u"DesignTemplate_TK.txt"},
    {TouPart::Detail, 1, u"DesignTemplate_TZ.txt"},
    {TouPart::Detail, 2, u"DesignTemplate_TP.txt"},
    {TouPart::ListItem, 0, u"ListItemTemplate_TK.txt"},
    {TouPart::ListValue, 0, u"ListValueTemplate_TK.txt"},
    {TouPart::ListItem, 1, u"ListItemTemplate_TZ.txt"},
    {TouPart::ListValue, 1, u"ListValueTemplate_TZ.txt"},
    {TouPart::ListItem, 2, u"ListItemTemplate_TP.txt"},
    {TouPart::ListValue, 2, u"ListValueTemplate_TP.txt"},
    {TouPart::BuildingBox, 0, u"DesignTemplate_li_TK.txt"},
    {TouPart::BuildingBox, 1, u"DesignTemplate_li_TZ.txt"},
    {TouPart::BuildingBox, 2, u"DesignTemplate_li_TP.txt"},
    {TouPart::HeyadomeValue, 0, u"HeyadomeValueTemplate_TK.txt"},
    {TouPart::HeyadomeValue, 1, u"HeyadomeValueTemplate_TZ.txt"},
    {TouPart::HeyadomeValue, 2, u"HeyadomeValueTemplate_TP.txt"},
}};
// Counts from the start of kSlots: three list headers, the footer and three detail pages. Moving
// an entry across this border changes whether its file may be absent.
constexpr int kRequired = 7;

std::array<QString, kTouTemplateCount>& texts() {
    static std::array<QString, kTouTemplateCount> t;
    return t;
}

// Names the keys that are rendered although the building row has no column for them. The
// configured line and station captions count too, alone or with 2 or 3 added. An empty caption is
// skipped, or the bare keys "2" and "3" would match.
bool isComposedKey(const QString& key) {
    static const char16_t* const fixed[] = {u"学区",         u"交通",         u"経路",           u"バス停最寄施設",
                                            u"賃料(棟)",     u"共益費_管理費(棟)", u"駐車場料金(棟)", u"坪賃料(棟)",
                                            u"面積(棟)",     u"間取(棟)",     u"Webコメント(棟)"};
    for (const char16_t* k : fixed)
        if (key == QStringView(k))
            return true;
    for (const QString& caption : {ConfigSetting.TrainNm, ConfigSetting.StationNm})
        if (!caption.isEmpty() && (key == caption || key == caption + u'2' || key == caption + u'3'))
            return true;
    return false;
}

// "[[ %name% ]]" -> "name".
QString placeholderKey(const QString& tag) {
    // Cuts two characters at each end: "[[ %棟番号% ]]" has 11, so 7 remain, and trimming and
    // removing the percent signs leaves 棟番号. A tag without percent signs works as well.
    QStringView k = QStringView(tag).mid(2, tag.size() - 4).trimmed();
    if (k.startsWith(u'%'))
        k = k.mid(1);
    if (k.endsWith(u'%'))
        k.chop(1);
    return k.toString();
}

} // namespace

QString TouTemplateFile(int slot) {
    if (slot < 0 || slot >= kTouTemplateCount)
        return QString();
    return QStringLiteral("Temp\\TempTou\\") + QString::fromUtf16(kSlots[std::size_t(slot)].file);
}

namespace {

// The building's ranges: on the run's thread read on a connection of their own; on a
// worker through the worker's handle, an error's box and log entry kept for the run's
// thread.
BukkenMinMaxData buildingRange(std::int32_t touNo) {
    if (!OnWorker()) {
        ldb::Database own;
        return mShellKt::GetBukkenMinMaxData(touNo, own);
    }
    try {
        return mShellKt::ReadBukkenMinMaxData(touNo, RunDatabase());
    } catch (const AppError&) {
        // The exception is captured by value, so it outlives this call, and is thrown again on the
        // run's thread to be reported there. The worker goes on with an empty range; errors of
        // other types pass through to the caller.
        OnRunThread([error = std::current_exception()] {
            try {
                std::rethrow_exception(error);
            } catch (const AppError& e) {
                mShellKt::ReportBukkenMinMaxError(e);
            }
        });
        return {};
    }
}

} // namespace

void LoadTouTemplates() {
    for (int slot = 0; slot < kTouTemplateCount; ++slot) {
        const QString relative = TouTemplateFile(slot);
        QString text;
        // Required files are read without a check, which leaves a missing one to
        // ReadDesignTemplateFile. An absent optional file gives empty text, and storing that also
        // clears what an earlier load had put in the slot.
        if (slot < kRequired || QFile::exists(AppEnv::appPath(relative)))
            text = ReadDesignTemplateFile(relative, QStringLiteral("Html.LoadTouTemplates"));
        texts()[std::size_t(slot)] = text;
    }
}

// The first fitting slot wins, and kind -1 fits all kinds, so the footer is shared. The result
// refers to stored text that a later LoadTouTemplates overwrites; an unknown pair gets a lasting
// empty string.
const QString& TouTemplate(TouPart part, std::int16_t kind) {
    for (std::size_t slot = 0; slot < kSlots.size(); ++slot)
        if (kSlots[slot].part == part && (kSlots[slot].kind == -1 || kSlots[slot].kind == kind))
            return texts()[slot];
    static const QString none;
    return none;
}

QString ReplaceTouFieldTags(const QString& text, const ldb::Recordset& building, bool sample) {
    return ReplaceTouFieldTags(text, building.field(u"棟番号").toLong(), sample);
}

QString ReplaceTouFieldTags(const QString& text, qint64 touNo, bool sample) {
    QString out = text;
    if (!out.isEmpty()) {
        const QStringList tags = GetTemplateTags(out);
        // Set before any key is rendered, so the renderers can use the range of this building and
        // not that of the previous one.
        Run().BuildingRange = buildingRange(std::int32_t(touNo));
        if (!tags.isEmpty()) {
            const QString table = sample ? QStringLiteral("PrevWork_棟マスタ") : QStringLiteral("棟マスタ");
            ldb::Recordset row = RunDatabase().openRecordset(
                QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 棟番号=?"), ldb::RecordsetKind::Snapshot, 0,
                {touNo});
            // Clears the run's row before closing the recordset, also when rendering throws, so
            // the run does not keep hold of a closed row.
            struct RowReset {
                ldb::Recordset& rs;
                ~RowReset() {
                    Run().Row = ldb::Recordset();
                    rs.close();
                }
            } reset{row};
            Run().Row = row;
            if (!row.eof()) {
                const int fields = row.fieldCount();
                for (const QString& tag : tags) {
                    if (!out.contains(tag))
                        continue;  // a repeat, replaced with its first occurrence
                    const QString key = placeholderKey(tag);
                    const bool composed = isComposedKey(key);
                    bool known = composed;
                    for (int f = 0; f < fields && !known; ++f)
                        known = row.field(f).name() == key;
                    // Unknown tags stay in the text for ReplaceKeyTou, which runs last. The same
                    // happens to all tags if the building has no row.
                    if (!known)
                        continue;
                    const QString value = sample ? GetPreviewFieldHtml(std::int32_t(touNo), key, 0, QString(), 0, -1)
                                                 : GetFieldHtml(std::int32_t(touNo), key, 0, QString(), 0, -1);
                    out.replace(tag, value);
                }
            }
        }
    }
    return FixedKeys().ReplaceKeyTou(out, std::int32_t(touNo), -1, false);
}

} // namespace Html
