// The deletion of outdated pages and pictures before the pages are written again:
// the full emptying of the page folders (HtmlDel, PhHtmlDel; HtmlDel also takes the
// preview sheets ended processes left), the pages of changed and removed properties in
// an updated-only run (NewUpLoadDelete), and the mobile pictures
// (PhPicDel, PhPicDelRemoved). The file work is SiteFiles'; numbers taken from rows
// and file names are parsed first and reach SQL bound, as do station names and dates.
#include "webui/fHpWin.h"

#include <QCoreApplication>
#include <QDir>
#include <QRadioButton>
#include <limits>

#include "core/config/HpGeneralSetting.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextConvert.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbFormat.h"
#include "web/mWebPages.h"
#include "web/SiteFiles.h"
#include "web/styles/HtmlStyles.h"

using SiteFiles::Deletion;

namespace {

// Deletion runs from the outside in: page folders are emptied or created first, and the slot
// picture folders are handled by separate methods. The two full deletions do their file work on a
// thread through mShellKt::RunServed, while the updated-only run and the picture clean-up work
// through database rows and file names in the calling thread. PhSlots gives the shared list of
// picture slots, and the naming scheme <number>p<slot>.jpg ties a mobile picture to its property
// and to the PC picture of the same name. The full deletions, NewUpLoadDelete and PhPicDel make
// the application folder current again on success and on failure, then log and rethrow an error.
QString html(const QString& relative) { return AppFolder() + QStringLiteral("Html\\") + relative; }


// Logs the failure under the procedure's name; the caller raises it again.
void warn(const QString& procedure, const std::exception& e) {
    // Only an AppError carries a source, so the cast yields null for other exceptions and the log
    // entry gets an empty source.
    const ErrorInfo info = errorInfo(e);
    const auto* app = dynamic_cast<const AppError*>(&e);
    Logger().WarnOut(procedure, info.number, info.description, app ? app->source() : QString());
}

// The page letters of a change record: 種目コード "11" gives both letters of the
// kind, "10" the first, "00" none, any other code the second.
QStringList pageLetters(qint64 kind, const QString& code) {
    // The order of the two letters matters: NewUpLoadDelete takes the last one for area pages and
    // mobile station pages. Kind 0 with "11" gives s, f and so f as the last; kind 1 with "10"
    // gives only t.
    const bool living = kind == 0;
    const QString first = living ? QStringLiteral("s") : QStringLiteral("t");
    const QString second = living ? QStringLiteral("f") : QStringLiteral("j");
    if (code == u"00")
        return {};
    if (code == u"11")
        return {first, second};
    if (code == u"10")
        return {first};
    // An empty code ends here too and gives the second letter.
    return {second};
}

// A line or station number of a row as decimal text; empty for a null field.
QString numberText(const ldb::Field& f) { return f.isNull() ? QString() : QString::number(f.toLong()); }

} // namespace

// The slots run from 1 to 27 without 3, 9 and 10, which makes 24. The length is part of the type:
// a longer list does not compile until it is raised, and a shorter one would be filled up with
// slot 0. The array is static, so the returned reference stays valid.
const std::array<int, 24>& fHpWin::PhSlots() {
    static const std::array<int, 24> kSlots{1, 2, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27};
    return kSlots;
}

// ---- the full run ----

void fHpWin::HtmlDel() {
    const QString src = QStringLiteral("fHpWin.HtmlDel");
    const QString pages = QStringLiteral("*.html");
    // Empties a folder when it exists, else creates it; with subfolders, their pages go too.
    const auto emptyOrCreate = [&](const QString& folder, bool subfolders) {
        // A folder that was just created has nothing to delete, so the two branches exclude each
        // other.
        if (SiteFiles::folderExists(folder)) {
            SiteFiles::deleteMatching(folder, pages, Deletion::Forced, src);
            if (subfolders)
                SiteFiles::deleteMatchingInSubfolders(folder, pages, Deletion::Forced, src);
        } else {
            SiteFiles::createFolder(folder, src);
        }
    };
    try {
        // File work only: on a thread, so the window keeps answering over thousands of pages.
        mShellKt::RunServed([&] {
            // The empty relative path stands for the Html folder itself; only pages lying directly
            // in it match here.
            SiteFiles::deleteMatching(html(QString()), pages, Deletion::Forced, src);
            // The preview pages of ended processes go with the pages, their sheets here.
            mHpHelper::RemoveLeftoverPreviewSheets();
            // Parents come before children in this sequence: kaiin is dealt with before
            // kaiin\syousai, so the upper folder is there when the lower one has to be created.
            emptyOrCreate(html(QStringLiteral("syousai")), true);
            emptyOrCreate(html(QStringLiteral("kaiin")), false);
            emptyOrCreate(html(QStringLiteral("kaiin\\syousai")), true);
            // The mail folder is only created, and pages lying directly in it stay. Below it,
            // pages are deleted in the subfolders of mail\syousai.
            SiteFiles::createFolder(html(QStringLiteral("mail")), src);
            if (SiteFiles::folderExists(html(QStringLiteral("mail\\syousai"))))
                SiteFiles::deleteMatchingInSubfolders(html(QStringLiteral("mail\\syousai")), pages, Deletion::Forced, src);
            else
                SiteFiles::createFolder(html(QStringLiteral("mail\\syousai")), src);
            // g is the parent of the next two folders and has to exist before either is created.
            SiteFiles::createFolder(html(QStringLiteral("g")), src);
            emptyOrCreate(html(QStringLiteral("g\\syousai")), true);
            emptyOrCreate(html(QStringLiteral("g\\syousaiph")), true);
        });
        AppEnv::makeAppFolderCurrent();
    } catch (const std::exception& e) {
        AppEnv::makeAppFolderCurrent();
        warn(QStringLiteral("HtmlDel"), e);
        throw;
    }
}

// Works like HtmlDel for the mobile pages. The pattern takes only *.html, so the pictures in the
// slot folders under PhHtml are not touched; PhPicDel deals with those.
void fHpWin::PhHtmlDel() {
    const QString src = QStringLiteral("fHpWin.PhHtmlDel");
    const QString pages = QStringLiteral("*.html");
    try {
        // File work only, on a thread as in HtmlDel.
        mShellKt::RunServed([&] {
            // Pages directly in PhHtml are the line and station pages that NewUpLoadDelete removes
            // one by one; here they go together.
            const QString top = html(QStringLiteral("PhHtml"));
            if (SiteFiles::folderExists(top))
                SiteFiles::deleteMatching(top, pages, Deletion::Forced, src);
            else
                SiteFiles::createFolder(top, src);
            for (const QString& detail : {QStringLiteral("PhHtml\\syousai"), QStringLiteral("kaiin\\PhHtml\\syousai")}) {
                if (SiteFiles::folderExists(html(detail))) {
                    SiteFiles::deleteMatching(html(detail), pages, Deletion::Forced, src);
                    SiteFiles::deleteMatchingInSubfolders(html(detail), pages, Deletion::Forced, src);
                } else {
                    // Only the kaiin branch needs its parent made here, because PhHtml itself was
                    // dealt with above. The folder kaiin is created by HtmlDel, not by this
                    // method.
                    if (detail.startsWith(u"kaiin"))
                        SiteFiles::createFolder(html(QStringLiteral("kaiin\\PhHtml")), src);
                    SiteFiles::createFolder(html(detail), src);
                }
            }
            // The mail path is built one level at a time, each folder before the one inside it.
            SiteFiles::createFolder(html(QStringLiteral("mail")), src);
            SiteFiles::createFolder(html(QStringLiteral("mail\\PhHtml")), src);
            if (SiteFiles::folderExists(html(QStringLiteral("mail\\PhHtml\\syousai"))))
                SiteFiles::deleteMatchingInSubfolders(html(QStringLiteral("mail\\PhHtml\\syousai")), pages, Deletion::Forced, src);
            else
                SiteFiles::createFolder(html(QStringLiteral("mail\\PhHtml\\syousai")), src);
        });
        AppEnv::makeAppFolderCurrent();
    } catch (const std::exception& e) {
        AppEnv::makeAppFolderCurrent();
        warn(QStringLiteral("PhHtmlDel"), e);
        throw;
    }
}

// ---- the updated-only run ----

bool fHpWin::IsLineUnchanged(qint64 lineNo, ldb::Database& db) {
    // The line number must fit 16 bits, -32768 to 32767. A value such as 40000 raises error 6
    // (overflow) before any query runs.
    if (lineNo < std::numeric_limits<std::int16_t>::min() || lineNo > std::numeric_limits<std::int16_t>::max())
        throw VbError(6, VbError::describe(6), QStringLiteral("fHpWin.IsLineUnchanged"));
    // Each of the three statements has one placeholder, so the same bound list serves them all.
    const QVariantList line{qint64(lineNo)};
    for (const QString& sql :
         {QStringLiteral("SELECT 沿線番号 FROM T_取扱物件 WHERE 物件情報更新<>0 AND 沿線番号=?"),
          QStringLiteral("SELECT 沿線番号 FROM T_不要物件 WHERE 物件情報更新<>0 AND 沿線番号=?"),
          QStringLiteral("SELECT 沿線番号 FROM 削除履歴マスタ WHERE 沿線番号=?")}) {
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::ForwardOnly, 0, line);
        // One row is enough to decide. The tables are asked in turn and the first hit ends the
        // search; in the deletion history any row of the line counts, with no update flag asked
        // for.
        const bool found = !rs.eof();
        rs.close();
        if (found)
            return false;
    }
    return true;
}

// Reads the rows from their current position to the end and closes them on success and on failure,
// so the caller cannot go on reading them. Each row must offer 種別, 種目コード, 物件番号, 駅名 and the three
// pairs of 沿線番号 and 駅番号.
void fHpWin::NewUpLoadDelete(ldb::Recordset& rows, ldb::Database& db) {
    const QString src = QStringLiteral("fHpWin.NewUpLoadDelete");
    const QString dat = QStringLiteral("dat.html");
    // This switch governs only the station pages under kaiin. Detail and area pages there are
    // deleted whatever its value.
    const bool members = HpGeneralSetting.AttestMode == 1;
    try {
        for (; !rows.eof(); rows.moveNext()) {
            QCoreApplication::processEvents();
            const QStringList letters = pageLetters(rows[u"種別"].toLong(), rows[u"種目コード"].text());
            // Code "00" leaves the letter list empty, and last() must not be called on an empty
            // list. An empty last letter then skips the area pages and the mobile station pages,
            // while the detail pages are still deleted.
            const QString last = letters.isEmpty() ? QString() : letters.last();
            const std::int32_t number = std::int32_t(rows[u"物件番号"].toLong());
            // The station pairs of the record; a pair without its line is left out.
            QList<QPair<QString, QString>> pairs;
            // The column names differ only by suffix: 沿線番号, 沿線番号2, 沿線番号3, and likewise for 駅番号.
            for (const QString& k : {QString(), QStringLiteral("2"), QStringLiteral("3")}) {
                const QString line = numberText(rows[QStringLiteral("沿線番号") + k]);
                const QString station = numberText(rows[QStringLiteral("駅番号") + k]);
                if (!line.isEmpty())
                    pairs.append({line, station});
            }
            const auto stationPages = [&](const QString& line, const QString& station, const QString& letter) {
                const QString pattern = line + u'-' + station + letter + QStringLiteral("*.html");
                SiteFiles::deleteMatching(html(QString()), pattern, Deletion::Forced, src);
                if (members)
                    SiteFiles::deleteMatching(html(QStringLiteral("kaiin")), pattern, Deletion::Forced, src);
            };
            // Own stations.
            for (const QString& letter : letters)
                for (const auto& [line, station] : pairs)
                    stationPages(line, station, letter);
            // Every station of the first station's name.
            if (!letters.isEmpty()) {
                // A station served by several lines has one row per line under the same name, and
                // its pages list the property too, so all of them have to go. Only the name in 駅名
                // is looked up, not those of the second and third pair.
                ldb::Recordset same = db.openRecordset(QStringLiteral("SELECT 沿線番号,駅番号 FROM 駅名マスタ WHERE 駅名=?"),
                                                       ldb::RecordsetKind::Snapshot, 0, {rows[u"駅名"].text()});
                for (; !same.eof(); same.moveNext()) {
                    QCoreApplication::processEvents();
                    for (const QString& letter : letters)
                        stationPages(numberText(same[0]), numberText(same[1]), letter);
                }
                same.close();
            }
            // Detail pages: kind 0 is written as <n>ssi.html, the others as <n>dat.html.
            const QString bucket = mWebPages::GetPageFolder(number) + u'\\';
            // Both file names are tried for each number without looking at the row's kind, so
            // number 1234 removes 1234dat.html and 1234ssi.html in both folders.
            for (const QString& folder : {QStringLiteral("syousai\\"), QStringLiteral("kaiin\\syousai\\")})
                for (const QString& name : {QString::number(number) + dat, QString::number(number) + QStringLiteral("ssi.html")})
                    SiteFiles::deleteFile(html(folder + bucket + name), Deletion::Forced, src);
            // Area pages of the first station, with the last letter.
            if (!last.isEmpty() && !rows[u"沿線番号"].isNull()) {
                ldb::Recordset areas = db.openRecordset(QStringLiteral("SELECT エリア番号 FROM エリア駅 WHERE 沿線番号=? AND 駅番号=?"),
                                                        ldb::RecordsetKind::Snapshot, 0,
                                                        {rows[u"沿線番号"].toLong(), rows[u"駅番号"].toLong()});
                for (; !areas.eof(); areas.moveNext()) {
                    // An exact name, not a pattern: area 7 with last letter f gives area-7f.html.
                    const QString page = QStringLiteral("area-") + numberText(areas[0]) + last + QStringLiteral(".html");
                    SiteFiles::deleteFile(html(page), Deletion::Forced, src);
                    SiteFiles::deleteFile(html(QStringLiteral("kaiin\\") + page), Deletion::Forced, src);
                }
                areas.close();
            }
            // Mobile pages: a plain deletion, so a page that cannot be deleted stops the run.
            if (HpGeneralSetting.Cellular == 1) {
                // The page e<line>.html covers a whole line, so it goes only when IsLineUnchanged
                // finds a flagged or deleted property on that line. The text converts back cleanly
                // because pairs without a line were left out earlier.
                for (const auto& [line, station] : pairs)
                    if (!IsLineUnchanged(line.toLongLong(), db))
                        SiteFiles::deleteFile(html(QStringLiteral("PhHtml\\e") + line + QStringLiteral(".html")), Deletion::Plain, src);
                // Mobile station pages carry the last letter only and an exact name, for example
                // 12-5f.html.
                if (!last.isEmpty())
                    for (const auto& [line, station] : pairs)
                        SiteFiles::deleteFile(html(QStringLiteral("PhHtml\\") + line + u'-' + station + last + QStringLiteral(".html")),
                                              Deletion::Plain, src);
                // The mobile detail page has no suffix after the number, and it is deleted even
                // when the record has no page letters.
                SiteFiles::deleteFile(html(QStringLiteral("PhHtml\\syousai\\") + bucket + QString::number(number) + QStringLiteral(".html")),
                                      Deletion::Plain, src);
            }
        }
        rows.close();
        AppEnv::makeAppFolderCurrent();
    } catch (const std::exception& e) {
        rows.close();
        AppEnv::makeAppFolderCurrent();
        warn(QStringLiteral("NewUpLoadDelete"), e);
        throw;
    }
}

// ---- mobile pictures ----

void fHpWin::PhPicDel() {
    const QString src = QStringLiteral("fHpWin.PhPicDel");
    ldb::Database db;
    try {
        // The slot folders are created before anything else, whatever the setting, so the listings
        // below and the later conversion find them.
        for (const int slot : PhSlots())
            SiteFiles::createFolder(html(QStringLiteral("PhHtml\\") + QString::number(slot)), src);
        // With 1 each picture is judged singly; with 0 every .jpg in the slot folders goes. Any
        // other value leaves the pictures as they are.
        if (HpGeneralSetting.Cellular == 1) {
            mShellKt::OpenMainDatabase(db);
            for (const int slot : PhSlots()) {
                const QString folder = html(QStringLiteral("PhHtml\\") + QString::number(slot) + u'\\');
                // For slot 4 the mark is "p4.jpg". The p right before the number keeps the slots
                // apart: 1234p14.jpg does not contain it.
                const QString mark = u'p' + QString::number(slot) + QStringLiteral(".jpg");
                for (const QString& name : SiteFiles::matchingFiles(folder, QStringLiteral("*"))) {
                    QCoreApplication::processEvents();
                    // Files with the mark are judged by DeletePhFile; anything else in a slot
                    // folder does not follow the naming scheme and is deleted outright.
                    if ((folder + name).contains(mark, Qt::CaseInsensitive))
                        DeletePhFile(db, name, slot);
                    else
                        SiteFiles::deleteFile(folder + name, Deletion::Plain, src);
                }
            }
            mShellKt::CloseObjects(db);
        } else if (HpGeneralSetting.Cellular == 0) {
            for (const int slot : PhSlots())
                SiteFiles::deleteMatching(html(QStringLiteral("PhHtml\\") + QString::number(slot)), QStringLiteral("*.jpg"),
                                          Deletion::Forced, src);
        }
        AppEnv::makeAppFolderCurrent();
    } catch (const std::exception& e) {
        // The database is opened only in the branch for 1, so an error elsewhere arrives here with
        // nothing to close.
        if (db)
            mShellKt::CloseObjects(db);
        AppEnv::makeAppFolderCurrent();
        warn(QStringLiteral("PhPicDel"), e);
        throw;
    }
}

// Decides on one mobile picture. fileName is the bare name inside the slot folder, and db must be
// open. An error is logged here and rethrown, so PhPicDel logs it once more under its own name.
void fHpWin::DeletePhFile(ldb::Database& db, const QString& fileName, int slot) {
    const QString src = QStringLiteral("fHpWin.DeletePhFile");
    const QString s = QString::number(slot) + u'\\';
    // For slot 4 and 1234p4.jpg the mobile copy is Html\PhHtml\4\1234p4.jpg and the PC picture is
    // Html\4\1234p4.jpg.
    const QString mobile = html(QStringLiteral("PhHtml\\") + s + fileName);
    const QString pc = html(s + fileName);
    try {
        // With this choice the mobile copy goes without a look at the database. FindFolderJpeg
        // converts only when button 0 is checked.
        if (OpPicConv[1]->isChecked()) {
            SiteFiles::deleteFile(mobile, Deletion::Forced, src);
            return;
        }
        // The number part: the text before "p<slot>.jpg", read as a number.
        const QString narrow = TextConvert::toNarrow(fileName);
        // "1234p4.jpg" leaves "1234" and so 1234; "logop4.jpg" leaves "logo", which Val reads as
        // 0. A name without the mark gives an empty text and also ends at 0.
        const qsizetype at = narrow.indexOf(u'p' + QString::number(slot) + QStringLiteral(".jpg"), 0, Qt::CaseInsensitive);
        const double value = VbConvert::Val(at < 0 ? QString() : narrow.left(at));
        const qint64 number = qint64(value);
        if (number == 0) {
            // Not a property's picture: the PC copy is kept aside, the mobile copy goes.
            if (SiteFiles::fileExists(pc)) {
                // The copy is made before the deletion, so an exception while copying leaves the
                // PC picture in place. The target keeps the slot as a subfolder of Temp\clean.
                const QString clean = AppFolder() + QStringLiteral("Temp\\clean\\") + s;
                SiteFiles::createFolderPath(clean, src);
                SiteFiles::copyFile(pc, clean + fileName, src);
                SiteFiles::deleteFile(pc, Deletion::Forced, src);
            }
            SiteFiles::deleteFile(mobile, Deletion::Forced, src);
            return;
        }
        // A picture counts as outdated when its property is flagged as updated, has class 1, 2 or
        // 3, or is in neither property table.
        bool outdated = false;
        {
            ldb::Recordset rs = db.openRecordset(
                QStringLiteral("SELECT 物件番号,物件情報更新,物件分類 FROM T_取扱物件 WHERE 物件番号=? AND (物件情報更新<>0 OR 物件分類 IN (1,2,3))"
                               " UNION SELECT 物件番号,物件情報更新,物件分類 FROM T_不要物件 WHERE 物件番号=? AND (物件情報更新<>0 OR 物件分類 IN (1,2,3))"),
                ldb::RecordsetKind::Snapshot, 0, {number, number});
            // Here a row found means outdated; in the second query it is the missing row. Mixing
            // up the two tests would reverse the decision.
            outdated = !rs.eof();
            rs.close();
        }
        // Asked only when the first query found nothing, to tell an unchanged property, whose
        // picture stays, from an unknown one.
        if (!outdated) {
            ldb::Recordset rs = db.openRecordset(
                QStringLiteral("SELECT 物件番号 FROM T_取扱物件 WHERE 物件番号=? UNION SELECT 物件番号 FROM T_不要物件 WHERE 物件番号=?"),
                ldb::RecordsetKind::Snapshot, 0, {number, number});
            outdated = rs.eof();
            rs.close();
        }
        // An existing PC picture of the same name keeps the mobile copy, even for an outdated
        // property.
        if (outdated && !SiteFiles::fileExists(pc))
            SiteFiles::deleteFile(mobile, Deletion::Forced, src);
    } catch (const std::exception& e) {
        warn(QStringLiteral("DeletePhFile"), e);
        throw;
    }
}

// Removes the mobile pictures of deleted properties and of archived ones whose class changed. The
// date is compared as text, which sorts correctly in year/month/day form, and the time is cut off
// on both sides: after an output at 15:00, a change made at 09:00 that day still counts. Errors
// are not caught here and reach the caller unlogged.
void fHpWin::PhPicDelRemoved(const QDateTime& lastOutput) {
    const QString src = QStringLiteral("fHpWin.PhPicDelRemoved");
    for (const int slot : PhSlots())
        SiteFiles::createFolder(html(QStringLiteral("PhHtml\\") + QString::number(slot)), src);
    // The numbers are gathered first and the files deleted after the database is closed, so it is
    // not held open during the file work. A number may appear more than once; its names are then
    // simply tried again.
    QList<qint64> numbers;
    {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // The recordset lives in the for statement and is gone when the loop ends, before the
        // database is closed.
        for (ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 物件番号 FROM 削除履歴マスタ"), ldb::RecordsetKind::Snapshot);
             !rs.eof(); rs.moveNext())
            numbers << rs[0].toLong();
        // Archived properties whose class changed to one other than 0 on or after the
        // day of the last output (dates are "yyyy/mm/dd" texts).
        for (ldb::Recordset rs = db.openRecordset(
                 QStringLiteral("SELECT DISTINCT 物件分類変更履歴.物件番号 FROM 物件分類変更履歴"
                                " INNER JOIN T_不要物件 ON 物件分類変更履歴.物件番号=T_不要物件.物件番号"
                                " WHERE 物件分類変更履歴.分類<>0 AND LEFT(物件分類変更履歴.日付,10)>=?"),
                 ldb::RecordsetKind::Snapshot, 0, {VbFormat::Format(lastOutput, u"yyyy/mm/dd")});
             !rs.eof(); rs.moveNext())
            numbers << rs[0].toLong();
        mShellKt::CloseObjects(db);
    }
    for (const qint64 n : numbers)
        DeleteBukkenPhPic(std::int32_t(n));
}

// Builds the names instead of searching the folders: number 1234 gives PhHtml\1\1234p1.jpg,
// PhHtml\2\1234p2.jpg and so on, one attempt per slot whether or not the property has a picture
// there.
void fHpWin::DeleteBukkenPhPic(std::int32_t bukkenNo) {
    for (const int slot : PhSlots()) {
        const QString s = QString::number(slot);
        SiteFiles::deleteFile(html(QStringLiteral("PhHtml\\") + s + u'\\' + QString::number(bukkenNo) + u'p' + s + QStringLiteral(".jpg")),
                              Deletion::Forced, QStringLiteral("fHpWin.DeleteBukkenPhPic"));
    }
}
