// The kind and special-item names, the page addresses and the picture lists.

#include <QFile>
#include <cstdlib>
#include <optional>

#include "core/config/HpGeneralSetting.h"
#include "core/config/cImageObject.h"
#include "core/syslib/SysLib_settings.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbError.h"
#include "web/mWebPages.h"
#include "webui/sns/SnsRow.h"
#include "webui/sns/cSNSHelper.h"

using namespace SnsRow;

namespace {

// The names of the master rows whose position in the code text holds "1".
QString selectedNames(ldb::Database& db, const QString& sql, const QString& nameColumn, const QString& code) {
    // Declared outside the try block so that the names gathered before an error can still be
    // returned.
    QString names;
    try {
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
        // The position counts the rows read, not their IDs, so the sort order of the query decides
        // which digit belongs to which row. Code 101 over rows A, B and C gives A、C. Rows beyond
        // the end of the code count as not selected.
        for (int position = 0; !rs.eof(); rs.moveNext(), ++position) {
            if (position < code.size() && code[position] == u'1') {
                if (!names.isEmpty())
                    names += QStringLiteral("、");
                names += rs.field(nameColumn).text();
            }
        }
        rs.close();
    } catch (const AppError&) {
        // A broken master gives the names found so far.
    }
    return names;
}

// Accepts True and False in any letter case, or a number where anything but 0 is true. Other text
// raises error 13, the Visual Basic type mismatch, instead of falling back to a default.
bool readTruth(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(u"True", Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(u"False", Qt::CaseInsensitive) == 0)
        return false;
    const std::optional<double> n = VbConvert::parseNumber(t);
    if (!n)
        throw VbError(13, VbError::describe(13), QStringLiteral("cSNSHelper.GetDynamicLinks"));
    return *n != 0;
}

} // namespace

// Kind 2 has one fixed name and needs no query. Kind 1 reads IDs 2 and 3, where the first digit of
// the code stands for the first row found.
QString cSNSHelper::GetKindNames(ldb::Database& db, const QString& code, std::int16_t kind) {
    if (kind == 2)
        return QStringLiteral("駐車場");
    // A kind's sub-kinds are the rows ID 2×kind and 2×kind+1 of the master.
    return selectedNames(db,
                         QStringLiteral("SELECT * FROM 種目マスタ WHERE ID>=%1 AND ID<=%2 ORDER BY ID ASC")
                             .arg(2 * kind)
                             .arg(2 * kind + 1),
                         QStringLiteral("名称"), code);
}

// The digits follow 表示順番 within the kind, so reordering the master rows changes which names an
// already stored code selects.
QString cSNSHelper::GetSpecialNames(ldb::Database& db, const QString& code, std::int16_t kind) {
    return selectedNames(db,
                         QStringLiteral("SELECT * FROM 特選マスタ WHERE 切替フラグ=") + QString::number(kind)
                             + QStringLiteral(" ORDER BY 表示順番 ASC"),
                         QStringLiteral("特選名称"), code);
}

// Gives the address of the static page, or an empty string when the row should have none. Classes
// 2 and 3, which FillFields names 成約済 and 部屋止, have no address even if HP公開 is set.
QString cSNSHelper::GetPageAddress(const ldb::Recordset& row) {
    const double cls = number(row, QStringLiteral("物件分類"));
    if (!flag(row, QStringLiteral("HP公開")) || cls == 3 || cls == 2)
        return {};
    const double option = number(row, QStringLiteral("公開オプション"));
    QString prefix;
    if (option == 0) {
        prefix = HpGeneralSetting.Syousai + QStringLiteral("syousai/");
    } else if (option == 2) {
        // Member pages are linked only while AttestMode is not 0. Options 1 and 3 get no static
        // page address at all.
        if (HpGeneralSetting.AttestMode == 0)
            return {};
        prefix = HpGeneralSetting.Syousai + QStringLiteral("kaiin/syousai/");
    } else {
        return {};
    }
    const auto no = std::int32_t(number(row, QStringLiteral("物件番号")));
    // The file name joins the property number and a suffix chosen by kind: number 123 ends in
    // 123ssi.html for kind 0 and in 123dat.html for the others.
    return prefix + mWebPages::GetPageFolder(no) + u'/' + QString::number(no)
           + (number(row, QStringLiteral("種別")) == 0 ? QStringLiteral("ssi.html") : QStringLiteral("dat.html"));
}

// Writes to the two links only if the row qualifies, so the caller must pass them in empty. The
// settings are read before the HP公開 test, which means an unreadable account value raises its error
// for unpublished rows too.
void cSNSHelper::GetDynamicLinks(const ldb::Recordset& row, QString& pageLink, QString& phoneLink) {
    const QString ini = AppEnv::appPath(QStringLiteral("dyn_srv.ini"));
    const QString page = IniFile::readString(ini, u"pc", u"detail");
    const QString phone = IniFile::readString(ini, u"smf", u"detail");
    const bool account = readTruth(IniFile::readString(ini, u"account", u"account", QStringLiteral("True")));
    if (!flag(row, QStringLiteral("HP公開")))
        return;
    const double option = number(row, QStringLiteral("公開オプション"));
    // Option 0 is linked in any case, options 1 and 2 only with the account setting on, and option
    // 3 never.
    if (option == 0 || (account && (option == 1 || option == 2))) {
        const QString no = plain(number(row, QStringLiteral("物件番号")));
        pageLink = page + no;
        phoneLink = phone + no;
    }
}

// ---- pictures ----

namespace {

// Plans and photos share one range of picture slots. Plans 1 and 2 keep their numbers and 3 and 4
// go to 11 and 12; photos 1 to 5 take 4 to 8 and 6 to 20 take 13 to 27. FillMovieList does the
// same sums itself, so both places must change together.
int planSlot(int n) { return n <= 2 ? n : n + 8; }
int photoSlot(int n) { return n <= 5 ? n + 3 : n + 7; }

} // namespace

QString cSNSHelper::GetPicturePath(const ldb::Recordset& row, const QString& label, const PictureFlags& flags) {
    QString candidate;
    if (label == u"ロゴ") {
        candidate = SysLib::GetLogoPath(true);
    } else {
        const bool plan = label.startsWith(u"間取");
        // Both prefixes are two characters long. A label without a number gives 0 here and is
        // rejected by the range test, which must come before the flag arrays are indexed with n -
        // 1.
        const int n = label.mid(2).toInt();
        if (n < 1 || n > (plan ? 4 : 20))
            return {};
        const std::int16_t published = plan ? flags.planPublished[n - 1] : flags.photoPublished[n - 1];
        const std::int16_t member = plan ? flags.planMember[n - 1] : flags.photoMember[n - 1];
        // Only -1, the Visual Basic True, counts as published. For 写真12 the flags come from index
        // 11 and the picture from slot 19.
        candidate = ImageObject().ImagePath(std::int32_t(number(row, QStringLiteral("物件番号"))),
                                            plan ? planSlot(n) : photoSlot(n),
                                            std::int32_t(number(row, QStringLiteral("物件分類"))),
                                            publishFlag(published == -1), std::abs(member));
    }
    // The native form serves only the existence test; the caller gets the path as built, or an
    // empty string if there is no such file.
    return QFile::exists(AppEnv::nativePath(candidate)) ? candidate : QString();
}

// Fills the picture labels that MakeTemplate can write, apart from 動画. A missing picture gives an
// empty path, which removes its marker.
void cSNSHelper::FillPictureList(const ldb::Recordset& row, QString& text, const PictureFlags& flags) {
    for (int n = 1; n <= 4; ++n) {
        const QString label = QStringLiteral("間取") + QString::number(n);
        FillPlaceholder(text, label, GetPicturePath(row, label, flags));
    }
    FillPlaceholder(text, QStringLiteral("ロゴ"), GetPicturePath(row, QStringLiteral("ロゴ"), flags));
    for (int n = 1; n <= 20; ++n) {
        const QString label = QStringLiteral("写真") + QString::number(n);
        FillPlaceholder(text, label, GetPicturePath(row, label, flags));
    }
}

// Works from the picture rows instead of the fixed labels, so a marker without a row is left in
// the text. The paths are not checked for existence here, unlike in GetPicturePath.
void cSNSHelper::FillMovieList(ldb::Database& db, const ldb::Recordset& row, QString& text) {
    const auto no = std::int32_t(number(row, QStringLiteral("物件番号")));
    const auto cls = std::int32_t(number(row, QStringLiteral("物件分類")));
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 画像マスタ WHERE 物件番号=?"
                                                        " AND (種類=0 OR 種類=1 OR 種類=2 OR 種類=5)"
                                                        " ORDER BY 種類 ASC,表示順 ASC"),
                                         ldb::RecordsetKind::Snapshot, 0, {no});
    const cImageObject& images = ImageObject();
    for (; !rs.eof(); rs.moveNext()) {
        const int kind = int(number(rs, QStringLiteral("種類")));
        const int order = int(number(rs, QStringLiteral("表示順")));
        // Any value but 0 counts as published here, whereas GetPicturePath accepts only -1.
        const PublishFlag published = publishFlag(number(rs, QStringLiteral("公開")) != 0);
        const auto member = std::int32_t(number(rs, QStringLiteral("画像公開")));
        QString label, path;
        switch (kind) {
        case 0:
            label = QStringLiteral("原紙");
            // The original sheet is always asked for as published with member value 0, whatever
            // the row says.
            path = images.ImagePath(no, 0, cls, PublishFlag::Yes, 0);
            break;
        case 1:
            label = QStringLiteral("間取") + SnsRow::text(rs, QStringLiteral("表示順"));
            path = images.ImagePath(no, order < 3 ? order : order + 8, cls, published, member);
            break;
        case 2: {
            label = QStringLiteral("写真") + SnsRow::text(rs, QStringLiteral("表示順"));
            const int slot = order < 6 ? order + 3 : order + 7;
            // The template stops at 写真20, which is slot 27. Photo 21 gives slot 28, so its block
            // is appended first; otherwise the fill below would find no marker to replace.
            if (slot > 27)
                text += MakeBlock(label);
            path = images.ImagePath(no, slot, cls, published, member);
            break;
        }
        case 5:
            label = QStringLiteral("動画");
            path = images.MoviePath(no, cls, published, member);
            break;
        default:
            continue;
        }
        FillPlaceholder(text, label, path);
    }
    rs.close();
}
