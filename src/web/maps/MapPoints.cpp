// Map points, local-information categories (list 10 of ランクマスタ), their icons and
// the icon legend of a run.
#include <QDir>
#include <QFileInfo>

#include "core/log/cLogger2.h"
#include "core/shellkt/OpenIfNone.h"
#include "platform/db/Recordset.h"
#include "platform/os/AppEnv.h"
#include "platform/text/HtmlEscape.h"
#include "web/Html.h"
#include "web/Html_private.h"
#include "web/maps/HtmlMaps.h"

namespace Html {

bool ExistsLatLng(const QString& bukkenNo) {
    bool ok = false;
    const qint64 number = bukkenNo.trimmed().toLongLong(&ok);
    if (!ok)
        return false;
    ldb::Recordset rs = RunDatabase().openRecordset(QStringLiteral("SELECT 物件ID FROM 緯度経度マスタ WHERE 物件ID=?"),
                                                    ldb::RecordsetKind::ForwardOnly, 0, {number});
    RecordsetCloser closer(rs);
    return !rs.eof();
}

QString GetIconFile(std::int32_t number) {
    const QString folder = AppFolder() + QStringLiteral("Html\\option\\");
    const QDir dir(AppEnv::nativePath(folder));
    const QStringList found = dir.entryList({QStringLiteral("point") + QString::number(number) + QStringLiteral(".*")},
                                            QDir::Files, QDir::Name);
    return folder + (found.isEmpty() ? QStringLiteral("point1.gif") : found.first());
}

QString GetRankName(std::int32_t number) {
    ldb::Recordset rs = RunDatabase().openRecordset(
        QStringLiteral("SELECT ランク名称 FROM ランクマスタ WHERE 切替フラグ=10 AND 番号=?"), ldb::RecordsetKind::ForwardOnly, 0,
        {number});
    RecordsetCloser closer(rs);
    return rs.eof() ? QStringLiteral("未分類") : rs[0].text();
}

void GetIconDescript() {
    try {
        ldb::Recordset rs = RunDatabase().openRecordset(
            QStringLiteral("SELECT 番号, ランク名称 FROM ランクマスタ WHERE 切替フラグ=10 ORDER BY 表示順位 ASC"),
            ldb::RecordsetKind::ForwardOnly);
        RecordsetCloser closer(rs);
        const QString root = HtmlEscape::HtmlAttr(Run().MemberListPrefix) + QStringLiteral("option/");
        auto entry = [&](const QString& picture, const QString& name) {
            const QString n = HtmlEscape::HtmlText(name);
            return QStringLiteral("<img src=\"") + root + HtmlEscape::HtmlAttr(picture) + QStringLiteral("\" align=\"middle\" alt=\"")
                   + HtmlEscape::HtmlAttr(name) + QStringLiteral("\">&nbsp;") + n;
        };
        if (rs.eof()) {
            Run().MapLegend = entry(QStringLiteral("point1.gif"), QStringLiteral("地域情報"));
            return;
        }
        QString legend;
        int counter = 0;
        for (; !rs.eof(); rs.moveNext()) {
            const QString picture = QFileInfo(AppEnv::nativePath(GetIconFile(std::int32_t(rs[0].toLong()) + 1))).fileName();
            legend += entry(picture, rs[1].text()) + QStringLiteral("&nbsp;&nbsp;");
            if (++counter == 9) {
                legend += QStringLiteral("<br>");
                counter = 0;
            }
        }
        legend += entry(QStringLiteral("point1.gif"), QStringLiteral("未分類")) + QStringLiteral("&nbsp;&nbsp;");
        Run().MapLegend = legend;
    } catch (const std::exception& e) {
        HtmlPrivate::warnError(QStringLiteral("GetIconDescript"), e);
        throw;
    }
}

} // namespace Html
