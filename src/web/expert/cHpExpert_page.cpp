// The set's table page (MakeHtmlSource).
#include "web/expert/cHpExpert.h"

#include <QFileInfo>

#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mShellKt_db.h"
#include "fixedkey/cFixedKey.h"
#include "fixedkey/mFixedKey.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/os/AppEnv.h"
#include "platform/text/HtmlEscape.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbFormat.h"
#include "web/Html.h"
#include "web/mWebPages.h"

#include <cmath>

namespace {

const QString kBreak = QStringLiteral("\r\n");

// A size as the page writes it: no decimals for a whole number, else up to 15
// significant digits.
QString sizeText(double value) { return QString::number(value, 'g', 15); }

// What the page shows of one cell's property, read once per table row.
struct Shown {
    bool shown = false;
    std::int32_t number = 0;
    qint64 cls = 0;
    qint64 kind = 0;
    bool members = false;
    bool isNew = false;
    bool rentChanged = false;
    QString comment;
    QString alt;
};

std::optional<QDate> registered(const ldb::Field& f) {
    if (f.isNull())
        return std::nullopt;
    const QVariant v = f.value();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString text = f.text().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (const auto d = VbDate::CDate(text))
        return d->date();
    return std::nullopt;
}

bool hasRentChange(ldb::Database& db, std::int32_t number) {
    static const QString sql = QStringLiteral(
        "select 物件番号,公開オプション,価格履歴マスタ.* from T_取扱物件 inner join 価格履歴マスタ on "
        "T_取扱物件.物件番号=価格履歴マスタ.物件No where 物件番号=? and HP掲載=true and 日付>=?"
        " union "
        "select 物件番号,公開オプション,価格履歴マスタ.* from T_不要物件 inner join 価格履歴マスタ on "
        "T_不要物件.物件番号=価格履歴マスタ.物件No where 物件番号=? and HP掲載=true and 日付>=?"
        " order by 日付 desc");
    const QString from = VbFormat::Format(Clock::today().addDays(1 - qint64(HpGeneralSetting.PayChangeDates)), u"yyyy/mm/dd");
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::ForwardOnly, 0, {number, from, number, from});
    RecordsetCloser closer(rs);
    return !rs.eof();
}

// The preview's pictures are local files, written as this machine's paths.
QString picturePath(const QString& stored, bool preview) {
    if (stored.isEmpty())
        return QStringLiteral("nowprinting.gif");
    if (!preview)
        return stored;
    const QString native = AppEnv::nativePath(stored);
    return QFileInfo::exists(native) ? native : QStringLiteral("nowprinting.gif");
}

} // namespace

QString cHpExpert::MakeHtmlSource() {
    const QString frame = QStringLiteral(
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r\n"
        "<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"ja\" xml:lang=\"ja\">\r\n"
        "<head>\r\n"
        "<meta content=\"text/html; charset=Shift_JIS\" http-equiv=\"Content-Type\" />\r\n"
        "</head>\r\n"
        "<body style=\"text-align: center; background-color: #") + strBackColor3 + QStringLiteral(";\">\r\n")
        + FixedKey() + QStringLiteral("\r\n</body>\r\n</html>");

    cFixedKey keys;
    mFixedKey::SetFixedKeyValues(keys, true, true);
    keys.setHtmlMode(true);

    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    struct Closer {
        ldb::Database& db;
        ~Closer() { mShellKt::CloseObjects(db); }
    } closer{db};

    const QString border = QString::number(lngBorderWidth);
    const double width = double(lngTableWidth - (lngBorderWidth + 1) * (lngCols + 1)) / double(lngCols + 1);
    const double height = double(lngTableHeight - (lngRowS + 1)) / double(lngRowS + 1);
    const QString cellWidth = sizeText(width);
    const QString pictureHeight = sizeText(height - 30);
    const QString target = HtmlEscape::HtmlAttr(Html::GetLinkTargetName(intTargetType));
    const QDate today = Clock::today();

    static const QString propertySql = QStringLiteral(
        "select 物件番号,登録日,物件分類,種別,HP公開,公開オプション from T_取扱物件 where 物件番号=?"
        " union "
        "select 物件番号,登録日,物件分類,種別,HP公開,公開オプション from T_不要物件 where 物件番号=?");

    QString table = QStringLiteral("<table cellspacing=\"0\" style=\"border: ") + border + QStringLiteral("px solid #")
                    + strBorderColor + QStringLiteral(" ; border-collapse:collapse; width: ") + QString::number(lngTableWidth)
                    + QStringLiteral("px; height: ") + QString::number(lngTableHeight)
                    + QStringLiteral("px; text-align: center; margin-left: 0px; margin-right: 0px; font-size: ")
                    + QString::number(lngFontSize) + QStringLiteral("px;\">") + kBreak;

    for (std::int32_t r = 0; r <= lngRowS; ++r) {
        const QString rowColour = r % 2 == 0 ? strBackColor : strBackColor2;
        const QString title = GetData(r, 0, 4);
        if (!title.isEmpty()) {
            keys.setSelectBukkenNo(QString());
            table += QStringLiteral("  <tr><td style=\"border: ") + border + QStringLiteral("px solid #") + strBorderColor
                     + QStringLiteral("; background-color: #") + rowColour + QStringLiteral(";\" colspan=\"")
                     + QString::number(lngCols + 1) + QStringLiteral("\">") + keys.ReplaceKey(title)
                     + QStringLiteral("</td></tr>");
        }

        QVector<Shown> cells(lngCols + 1);
        for (std::int32_t c = 0; c <= lngCols; ++c) {
            Shown& s = cells[c];
            s.number = CellNumber(GetData(r, c, 0));
            if (s.number == 0)
                continue;
            ldb::Recordset rs = db.openRecordset(propertySql, ldb::RecordsetKind::ForwardOnly, 0, {s.number, s.number});
            RecordsetCloser rsCloser(rs);
            if (rs.eof() || rs[u"HP公開"].isNull() || rs[u"公開オプション"].isNull() || !rs[u"HP公開"].toBool())
                continue;
            const qint64 option = rs[u"公開オプション"].toLong();
            if (option != 0 && option != 2)
                continue;
            s.shown = true;
            s.members = option == 2;
            s.cls = rs[u"物件分類"].toLong();
            s.kind = rs[u"種別"].toLong();
            if (s.kind == 0)
                m_newIconDates = HpKyojyu[0].NewMark2.Dates;
            else if (s.kind == 1)
                m_newIconDates = HpJigyo[0].NewMark2.Dates;
            else if (s.kind == 2)
                m_newIconDates = HpChusya[0].NewMark2.Dates;
            if (const auto day = registered(rs[u"登録日"]))
                s.isNew = std::abs(day->daysTo(today)) <= m_newIconDates;
            rs.close();
            s.rentChanged = hasRentChange(db, s.number);
            keys.setSelectBukkenNo(QString::number(s.number));
            s.comment = keys.ReplaceKey(GetData(r, c, 1));
            s.alt = keys.ReplaceKey(GetData(r, c, 2));
        }

        for (int part = 0; part < 2; ++part) {
            table += QStringLiteral("  <tr>") + kBreak;
            for (std::int32_t c = 0; c <= lngCols; ++c) {
                const Shown& s = cells[c];
                table += QStringLiteral("    <td style=\"border: ") + border + QStringLiteral("px solid #") + strBorderColor
                         + QStringLiteral("; background-color: #") + rowColour + QStringLiteral("; width: ") + cellWidth
                         + QStringLiteral("px; height: ") + (part == 0 ? QStringLiteral("30") : pictureHeight)
                         + QStringLiteral("px;\">");
                if (!s.shown) {
                    table += QStringLiteral("<br /></td>") + kBreak;
                    continue;
                }
                if (part == 0) {
                    if (s.isNew)
                        table += QStringLiteral("<img src=\"up-new.gif\" alt=\"新着物件\">");
                    if (s.rentChanged)
                        table += QStringLiteral("<img src=\"up-down.gif\" alt=\"賃料変更\">");
                    table += s.comment + QStringLiteral("</td>") + kBreak;
                    continue;
                }
                const QString picture = QStringLiteral("<img src=\"")
                                        + HtmlEscape::HtmlAttr(picturePath(GetData(r, c, 3), PreviewMode))
                                        + QStringLiteral("\" border=\"0\" alt=\"") + s.alt + QStringLiteral("\" title=\"")
                                        + s.alt + QStringLiteral("\" />");
                if (s.cls == 2 || s.cls == 3) {
                    table += picture + QStringLiteral("</td>") + kBreak;
                    continue;
                }
                table += QStringLiteral("<a href=\"") + (s.members ? QStringLiteral("../kaiin/syousai/") : QStringLiteral("../syousai/"))
                         + mWebPages::GetPageFolder(s.number) + u'/' + QString::number(s.number)
                         + (s.kind == 0 ? QStringLiteral("ssi.html") : QStringLiteral("dat.html")) + QStringLiteral("\" target=\"")
                         + target + QStringLiteral("\">") + picture + QStringLiteral("</a></td>") + kBreak;
            }
            table += QStringLiteral("  </tr>") + kBreak;
        }
    }
    table += QStringLiteral("</table>");
    QString page = frame;
    page.replace(FixedKey(), table);
    return page;
}
