// The website's script data files (arrdata.js, arrdata2.js, arrdata3.js, com_info.js),
// the update-date script koushinyotei.js and the slideshow step of the output run.
//
// Every file is written whole (saveWhole: a QSaveFile put in place at the end), so a
// write that fails leaves the previous file as it was; the failure is logged once
// and the run goes on. The Shift_JIS files go through PageEncoder (CR LF); values
// inside script strings are escaped with JsString, texts and addresses of the links
// built here with HtmlText and HtmlAttr first.
#include "webui/fHpWin.h"

#include <QRegularExpression>
#include <QSaveFile>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/syslib/SysLib_input.h"
#include "platform/ini/SettingsReader.h"
#include "platform/os/AppEnv.h"
#include "platform/text/HtmlEscape.h"
#include "platform/text/TextConvert.h"
#include "platform/vb/Era.h"
#include "platform/vb/VbError.h"
#include "web/Html.h"
#include "web/PageEncoder.h"
#include "web/flash/cHpFlashManager.h"
#include "web/listbodies/HtmlListBodies.h"
#include "web/SiteFiles.h"
#include "webui/flash/cLVWFlashThumb.h"

using HtmlEscape::HtmlAttr;
using HtmlEscape::HtmlText;
using HtmlEscape::JsString;

namespace {

// AppFolder() is joined without a separator, so it has to end in a backslash. The script writers
// in this file all build their target path here.
QString option(const QString& name) { return AppFolder() + QStringLiteral("Html\\option\\") + name; }

// The first failure of a writer, logged once at its end.
struct Pending {
    // Zero means that nothing has failed yet; take() and log() both decide by this field alone.
    int number = 0;
    QString description;
    QString source;
    void take(const std::exception& e) {
        // Keeps the first failure and drops later ones, as these are often just its consequences.
        // If the database cannot be opened and a file write then fails too, the log names the
        // database error.
        if (number != 0)
            return;
        const ErrorInfo info = errorInfo(e, 5);
        // Only an AppError carries a source; with other exceptions the field stays empty.
        const auto* app = dynamic_cast<const AppError*>(&e);
        number = info.number;
        description = info.description;
        source = app ? app->source() : QString();
    }
    // Does nothing when no failure was taken, so a writer can call it unconditionally as its last
    // step.
    void log(const QString& procedure) const {
        if (number != 0)
            Logger().WarnOut(procedure, number, description, source);
    }
};

// The value is passed in unescaped, because JsString is applied here; escaping it beforehand would
// double the escapes. A value that holds markup must already have its HTML parts escaped, since
// only the script string is handled here.
QString jsLine(const QString& name, const QString& value) {
    return QStringLiteral("var ") + name + QStringLiteral(" = \"") + JsString(value) + QStringLiteral("\";");
}

} // namespace

// The path needs a backslash in it: without one, cut is -1 and left(-1) yields the whole path,
// which would then be created as a folder. The lambda holds path, bytes and cut by reference, so
// they have to stay alive until RunServed is done with it.
void fHpWin::saveWhole(const QString& path, const QByteArray& bytes) {
    // The option folder is made by the run (the member mark) or here.
    const qsizetype cut = path.lastIndexOf(u'\\');
    // File work only, on a thread: the window keeps answering while the disk takes its time.
    mShellKt::RunServed([&] {
        // The order matters: the folder must exist and the old file must be writable before the
        // new one can take its place.
        SiteFiles::createFolderPath(path.left(cut), QStringLiteral("fHpWin.saveWhole"));
        // The generated file is replaced also when it is read-only.
        SiteFiles::makeWritable(path);
        SiteFiles::writeWhole(path, bytes, QStringLiteral("fHpWin.saveWhole"));
    });
}

// ---- data scripts ----

QString fHpWin::GetKiboStationData(ldb::Database& db) {
    // Sorting by the line's display order first brings the stations of one line together, which
    // the grouping in the loop below depends on. Columns 3 to 5 are the three display flags that
    // the filter tests.
    ldb::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT 駅名マスタ.沿線番号, 沿線マスタ.沿線名, 駅名マスタ.駅名, 駅名マスタ.HP表示, 駅名マスタ.HP表示J, "
                       "駅名マスタ.HP表示P FROM 駅名マスタ, 沿線マスタ WHERE 沿線マスタ.沿線番号=駅名マスタ.沿線番号 "
                       "ORDER BY 沿線マスタ.表示順位 ASC, 駅名マスタ.表示順位 ASC"),
        ldb::RecordsetKind::ForwardOnly);
    // With synchronization on, a station is dropped only when all three display flags are 0. A
    // null flag counts as shown, so flags 0, 0 and null keep the station.
    const bool synchronized = HpGeneralSetting.KiboEnsenSynchronization == 1;
    QString text;
    // Stands for "no line yet", so the first station kept always writes its line heading.
    qint64 previous = -1;
    for (; !rs.eof(); rs.moveNext()) {
        if (synchronized) {
            const auto hidden = [&](int i) { return !rs[i].isNull() && rs[i].toLong() == 0; };
            if (hidden(3) && hidden(4) && hidden(5))
                continue;
        }
        const qint64 line = rs[0].toLong();
        // Tested after the filter, so a line whose stations are all hidden gets no heading either.
        if (line != previous) {
            // The heading is an entry of its own in the list. A line A with stations x and y gives
            // "＜A＞<>x<>y<>" before the final separator is cut.
            text += u'＜' + rs[1].text() + QStringLiteral("＞<>");
            previous = line;
        }
        text += rs[2].text() + QStringLiteral("<>");
    }
    rs.close();
    if (text.isEmpty())
        return QStringLiteral("--");
    // Cuts the two characters of the last "<>". The text is not empty here, so it is sure to end
    // with that separator.
    text.chop(2);
    return SysLib::WideHalfKana(text);
}

// The names of one list, each after "<>", in full width; "--" for none.
static QString wideList(ldb::Database& db, const QString& sql, std::int64_t key) {
    // The key is bound to the "?" of the statement. Because each name follows a "<>", the script's
    // split gives an empty element 0 and the names start at index 1; an empty list gives the
    // single element "--" at index 0.
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::ForwardOnly, 0, {qint64(key)});
    QString text;
    for (; !rs.eof(); rs.moveNext())
        text += QStringLiteral("<>") + TextConvert::toWide(rs[0].text());
    rs.close();
    return text.isEmpty() ? QStringLiteral("--") : SysLib::WideHalfKana(text);
}

// The kind, 0 to 2, is used directly as the 種別番号 of the query, unlike in GetKiboTypeData, which
// translates it first.
QString fHpWin::GetKiboConditionData(ldb::Database& db, std::int16_t kind) {
    return wideList(db, QStringLiteral("SELECT 特色名称 FROM 特色マスタ WHERE 種別番号=? ORDER BY 表示順番 ASC"), kind);
}

QString fHpWin::GetKiboTypeData(ldb::Database& db, std::int16_t kind) {
    // Translates the kind into the switch number of the rank table: 0 gives 6, 1 gives 17 and
    // anything else 22. MakeKiboScriptFile calls this for kind 2 only, so it reads list 22.
    const int list = kind == 0 ? 6 : kind == 1 ? 17 : 22;
    return wideList(db, QStringLiteral("SELECT ランク名称 FROM ランクマスタ WHERE 切替フラグ=? ORDER BY 表示順位 ASC"), list);
}

// Each step has its own try block, so one failure costs only its own line or file. The kind is
// also the index into kFiles, so the loop limits and this array must change together.
void fHpWin::MakeKiboScriptFile() {
    static const char16_t* const kFiles[] = {u"arrdata.js", u"arrdata2.js", u"arrdata3.js"};
    Pending pending;
    ldb::Database db;
    // A failed open does not end the run: db then tests false, the reading steps are skipped and
    // the files are still written with their fixed lines.
    try {
        mShellKt::OpenMainDatabase(db);
    } catch (const std::exception& e) {
        pending.take(e);
    }
    // The station data is the same in the three files: read once.
    QString stations;
    // Set only after the read has returned. An empty station table still counts as read, since it
    // gives "--", and keeps its line in the script.
    bool stationsRead = false;
    if (db) {
        try {
            stations = GetKiboStationData(db);
            stationsRead = true;
        } catch (const std::exception& e) {
            pending.take(e);
        }
    }
    // The lines before the kind's own ones are the same in the three files.
    QStringList headLines{QStringLiteral("//路線データ配列")};
    // The station text has no leading separator, so it is added here. That puts the first entry at
    // index 1 after the split, as in the other lists.
    if (stationsRead)
        headLines << QStringLiteral("var station = \"<>") + JsString(stations) + QStringLiteral("\";");
    headLines << QStringLiteral("var arrstation = station.split(\"<>\");") << QStringLiteral("// 条件データ配列");
    // Encoded once and joined to each file's own part as bytes. This works because the piece ends
    // with a line break and Shift_JIS has neither a byte order mark nor a state carried from one
    // piece to the next.
    const QByteArray head = PageEncoder::encode(headLines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    for (std::int16_t kind = 0; kind <= 2; ++kind) {
        // A list that cannot be read leaves its line out.
        QStringList lines;
        if (db) {
            try {
                lines << jsLine(QStringLiteral("condition"), GetKiboConditionData(db, kind));
            } catch (const std::exception& e) {
                pending.take(e);
            }
        }
        lines << QStringLiteral("var arrcondition = condition.split(\"<>\");");
        // Only the third file, arrdata3.js, carries the type list.
        if (kind == 2) {
            lines << QStringLiteral("// タイプデータ配列");
            if (db) {
                try {
                    lines << jsLine(QStringLiteral("bukkentype"), GetKiboTypeData(db, kind));
                } catch (const std::exception& e) {
                    pending.take(e);
                }
            }
            lines << QStringLiteral("var arrbukkentype = bukkentype.split(\"<>\");");
        }
        try {
            // The catch is inside the loop, so when one file cannot be written the remaining ones
            // are still tried.
            saveWhole(option(QString::fromUtf16(kFiles[kind])),
                      head + PageEncoder::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        } catch (const std::exception& e) {
            pending.take(e);
        }
    }
    if (db)
        mShellKt::CloseObjects(db);
    pending.log(QStringLiteral("MakeKiboScriptFile"));
}

// ---- company script ----

void fHpWin::MakeComInfoScriptFile() {
    const ConfigSettingType& c = ConfigSetting;
    // The postal code at the very start of the address (ASCII digits only); every
    // occurrence of it leaves the address.
    QString post;
    QString address = c.Address;
    // An address "〒123-4567 東京都" gives the post "〒123-4567" and the address "東京都". The mark and
    // the hyphen are both optional; without a match the post stays empty and the address is used
    // as it is.
    static const QRegularExpression postal(QStringLiteral("^〒?[0-9]{3}-?[0-9]{4}"));
    if (const QRegularExpressionMatch m = postal.match(c.Address); m.hasMatch()) {
        post = m.captured(0);
        address.remove(post);
        qsizetype from = 0;
        qsizetype to = address.size();
        // Strips plain spaces only; trimmed() would also take tabs and full-width spaces.
        while (from < to && address[from] == u' ')
            ++from;
        while (to > from && address[to - 1] == u' ')
            --to;
        address = address.mid(from, to - from);
    }
    // A missing entry gives an empty text, and then both smartphone variables below are written as
    // empty strings.
    const QString top = SettingsReader(AppFolder() + QStringLiteral("dyn_srv.ini")).readText(QStringLiteral("smf"), QStringLiteral("Top"), QString(), 254);

    QStringList lines{QStringLiteral("//環境設定会社情報"), QStringLiteral("//会社名"), jsLine(QStringLiteral("d_c_company"), c.Company),
                      QStringLiteral("//電話番号"), jsLine(QStringLiteral("d_c_tel"), c.Tel), QStringLiteral("//Fax番号"),
                      jsLine(QStringLiteral("d_c_fax"), c.Fax), QStringLiteral("//郵便番号"),
                      QStringLiteral("var d_c_post=\"") + JsString(post) + QStringLiteral("\";"), QStringLiteral("//住所"),
                      jsLine(QStringLiteral("d_c_address"), address), QStringLiteral("//免許"),
                      jsLine(QStringLiteral("d_c_license"), c.License)};
    // The script names count from 1 and the array from 0: d_c_member1 comes from Member[0].
    for (int m = 1; m <= 5; ++m)
        lines << QStringLiteral("//会員%1").arg(m) << jsLine(QStringLiteral("d_c_member%1").arg(m), c.Member[std::size_t(m - 1)]);
    lines << QString() << QStringLiteral("//スマホ用トップページリンク")
          << jsLine(QStringLiteral("d_c_mptop"),
                    top.isEmpty() ? QString() : QStringLiteral("<A href='") + HtmlAttr(top) + QStringLiteral("'>トップページへ</A>"))
          << QString() << QStringLiteral("//スマホ用トップページ") << jsLine(QStringLiteral("d_c_mpurl"), top) << QString();

    static const char16_t* const kHeads[] = {u"//ＰＣ用居住用賃貸第一沿線名→登録の沿線全てを", u"//ＰＣ用事業用賃貸第一沿線名→登録の沿線全てを",
                                             u"//ＰＣ用駐車場賃貸第一沿線名→登録の沿線全てを"};
    static const char16_t* const kVars[] = {u"d_c_k_tra", u"d_c_j_tra", u"d_c_p_tra"};
    // The lines shown for each kind, read once; when the check fails (logged there) no
    // line gets a link.
    std::array<QSet<std::int32_t>, 3> shown;
    // The database is opened only when lines are registered, as nothing else in this script needs
    // it.
    if (!c.Ensen.isEmpty()) {
        ldb::Database db;
        try {
            mShellKt::OpenMainDatabase(db);
            shown = Html::TrainsShown(db);
        } catch (const std::exception& e) {
            // Tells the two failures apart: if db is not open, the open itself failed and is
            // logged here. Otherwise the check failed, which has its own log entry.
            if (!db) {
                Pending p;
                p.take(e);
                p.log(QStringLiteral("Func_TrainHpUpChk"));
            }
        }
        if (db)
            mShellKt::CloseObjects(db);
    }
    static const char16_t* const kPages[] = {u"bukken.html", u"t_bukken.html", u"p_bukken.html"};
    for (std::int16_t kind = 0; kind <= 2; ++kind) {
        lines << QString::fromUtf16(kHeads[kind]);
        const QString var = QString::fromUtf16(kVars[kind]);
        // With no line registered, variable 0 is still defined as an empty string, so a page that
        // reads it finds it.
        if (c.Ensen.isEmpty()) {
            lines << QStringLiteral("var ") + var + QStringLiteral("0 = \"\";");
            continue;
        }
        // Counts the links written, not the lines looked at, so the names have no gaps. If the
        // second of three lines is not shown, the others become d_c_k_tra0 and d_c_k_tra1.
        int j = 0;
        for (const EnsenItem& line : c.Ensen) {
            if (line.No == 0 || !shown[std::size_t(kind)].contains(line.No))
                continue;
            // For kind 1 and line number 12 this is the Syousai setting followed by
            // "t_bukken.html#Train12".
            const QString href = HpGeneralSetting.Syousai + QString::fromUtf16(kPages[kind]) + QStringLiteral("#Train") + QString::number(line.No);
            lines << jsLine(var + QString::number(j++),
                            QStringLiteral("<A href='") + HtmlAttr(href) + QStringLiteral("'>") + HtmlText(line.Name) + QStringLiteral("</A> "));
        }
    }
    // Takes what follows the first at sign; a text without one is used whole.
    const qsizetype at = c.Email.indexOf(u'@');
    const QString domain = at < 0 ? c.Email : c.Email.mid(at + 1);
    // Hyphens are removed for the link target only; the visible text of the link keeps the number
    // as entered.
    const QString telDigits = Html::TelLinkNumber(c.Tel).remove(u'-');
    lines << QStringLiteral("//ＰＣ用トップページリンク")
          << jsLine(QStringLiteral("d_c_top"), QStringLiteral("<A href='") + HtmlAttr(c.URL) + QStringLiteral("'>トップページへ</A>"))
          << QStringLiteral("//ドメイン") << jsLine(QStringLiteral("d_c_domain"), domain) << QStringLiteral("//TopURL")
          << jsLine(QStringLiteral("d_c_url"), c.URL) << QStringLiteral("//Mail") << jsLine(QStringLiteral("d_c_mail"), c.Email)
          << QStringLiteral("//携帯ＵＲＬ") << jsLine(QStringLiteral("d_c_phurl"), c.PhURL) << QStringLiteral("//Telリンク")
          << jsLine(QStringLiteral("d_c_tellink"), c.Tel.isEmpty() ? QString()
                                                                   : QStringLiteral("<A href='tel:") + telDigits + QStringLiteral("'>")
                                                                         + HtmlText(c.Tel) + QStringLiteral("</A>"));
    try {
        saveWhole(option(QStringLiteral("com_info.js")), PageEncoder::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    } catch (const std::exception& e) {
        Pending p;
        p.take(e);
        p.log(QStringLiteral("MakeComInfoScriptFile"));
    }
}

// ---- update-date script ----

QString fHpWin::KoushinyoteiText() {
    // The era of the following day: 令和 from its first day, 平成 before (the era table's
    // last two eras).
    const auto eras = Era::table();
    // Relies on the table being in order of time and holding at least two eras; a further era at
    // its end would shift both of these entries.
    const Era::Entry& reiwa = eras[eras.size() - 1];
    const Era::Entry& heisei = eras[eras.size() - 2];
    // The era is chosen in the visitor's browser, not when the file is made. JavaScript counts
    // months from 0, hence the minus 1: a start on 1 May 2019 becomes new Date(2019, 4, 1). The
    // base is subtracted from the western year, so 2020 with a base of 2018 shows year 2. The
    // arg() calls fill %1 to %7 in order and must stay in that order.
    const QString dateLine =
        HpGeneralSetting.DateAD != 0
            ? QStringLiteral("        document.write(YEAR + \"年\" + MONTH + \"月\" + DAY + \"日\");")
            : QStringLiteral("        document.write((X_day >= new Date(%1, %2, %3) ? \"%4\" + (YEAR - %5) : \"%6\" + (YEAR - %7)) + \"年\" + MONTH + \"月\" + DAY + \"日\");")
                  .arg(reiwa.start.year())
                  .arg(reiwa.start.month() - 1)
                  .arg(reiwa.start.day())
                  .arg(reiwa.name)
                  .arg(reiwa.yearBase())
                  .arg(heisei.name)
                  .arg(heisei.yearBase());
    // The script adds 24 hours to the visitor's clock at each call, so a page opened on 30 April
    // shows 1 May without the file being made again.
    const QStringList lines{QString(),
                            QStringLiteral("// Version1.00 //"),
                            QStringLiteral("function koushinyotei(){"),
                            QStringLiteral("    x = 1;"),
                            QStringLiteral("    X_day = new Date();"),
                            QStringLiteral("    X_day.setTime(X_day.getTime() + (x * (24 * 60 * 60 * 1000)));"),
                            QStringLiteral("    YEAR = X_day.getFullYear();"),
                            QStringLiteral("    MONTH = X_day.getMonth() + 1;"),
                            QStringLiteral("    DAY = X_day.getDate();"),
                            dateLine,
                            QStringLiteral("        document.close();"),
                            QStringLiteral("}")};
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void fHpWin::ConfirmScriptFile() {
    try {
        // The byte order mark tells the browser that this script is UTF-8, whatever the encoding
        // of the page that loads it.
        saveWhole(option(QStringLiteral("koushinyotei.js")), QByteArray("\xEF\xBB\xBF") + KoushinyoteiText().toUtf8());
    } catch (const std::exception& e) {
        Pending p;
        p.take(e);
        p.log(QStringLiteral("ConfirmScriptFile"));
    }
}

// ---- slideshow ----

std::unique_ptr<cHpFlashManager> fHpWin::NewFlashManager() { return std::make_unique<cHpFlashManager>(); }

// Returns false when there is no preset or the XML list cannot be made. Slides that are skipped do
// not change the result, which is still true.
bool fHpWin::MakeHpFlash() {
    try {
        const std::unique_ptr<cHpFlashManager> manager = NewFlashManager();
        manager->SwfType = 0;
        manager->EditionType = 0;
        manager->SysPath = AppFolder() + QStringLiteral("system\\SysHp.ini");
        // Needs SysPath, and comes before the preset is looked for.
        manager->ReadParam();
        if (!manager->PresetExists())
            return false;
        // The manager opens the main database through the database layer: its password
        // stays with the database settings.
        manager->DatabasePath = AppFolder() + QStringLiteral("db\\Q5TavDB.mdb");
        manager->setWorkPath(AppFolder() + QStringLiteral("Temp\\flash"));
        manager->WalkMode = ConfigSetting.WalkMode;
        manager->ZeroChinryoString = ConfigSetting.ChangingChinryo;
        manager->SyousaiLink = HpGeneralSetting.Syousai;
        manager->ReadList(false);
        cLVWFlashThumb thumb;
        thumb.BackgroundFile = manager->OutIconsPath() + QStringLiteral("background.jpg");
        thumb.setRegPath(manager->RegPath());
        // Bound after ReadList, so that the builder gets the list that was read.
        thumb.DataBind(manager->ThumbList());
        if (!manager->MakeXMLList())
            return false;
        manager->WriteXML(false);
        for (const cHpFlashManager::OutputItem& item : manager->OutputList()) {
            // A new image for each item, so no picture is carried over from the item before.
            QImage slide;
            // Checked as the builder's own output: an unreadable picture, or one outside
            // 1 to 4096 pixels, is told and keeps no picture.
            if (!thumb.CreateSlide(item.Value, QSize(270, 200), slide))
                continue;
            // The tag is appended directly to the images path and so serves as the file name.
            thumb.SaveJpegFromPicture(slide, manager->OutImagesPath() + item.Tag);
        }
        return true;
    } catch (const std::exception& e) {
        Pending p;
        p.take(e);
        p.log(QStringLiteral("MakeHpFlash"));
        // Unlike the script writers, this step passes the failure on after logging it, so the
        // caller has to be ready for an exception as well as for false.
        throw;
    }
}
