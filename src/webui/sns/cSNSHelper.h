#pragma once
// The hand-over of one property to an SNS posting plug-in (Twitter, blog, Facebook,
// YouTube), and of posted videos to the video plug-in for deletion.
//
// CreateData builds the property's posting text, a sequence of blocks "label CR LF
// value CR LF" in the template order of the chosen plug-in, writes it in CP932 into the
// plug-in's job file in the data folder (QXCTwiTemp.txt, C_blogTemp.txt,
// C_facebookTemp.txt, C_youtubeTemp.txt; written whole, so a plug-in still reading the
// last one sees the old or the new file) and starts the plug-in with that file. The
// plug-ins are looked up like every program the system starts (Launcher::findProgram:
// the installation folder or an administrator's path, never the data folder, which
// every member of staff can write) and started with argument lists, never a shell.
//
// DeleteData appends the delete lines ("<property number> <video id>") to
// delete_youtube.txt in the data folder (CP932, CR LF, earlier lines kept), then
// starts the video plug-in with that list and the user name.
//
// The video plug-in keeps the user's lock file Plugin\<user>YoutubeLock while it runs.
// Before a video job the user is asked to abort, retry or ignore (which removes the
// lock file) while it exists. After the plug-in was started with an owner window (or
// for a deletion) the call returns only once the plug-in's process has ended and the
// lock file is gone; meanwhile windows repaint but take no input. When the plug-in has
// ended and its lock file is still there 10 seconds later, the lock message comes
// again: Abort stops waiting, Retry waits again, Ignore removes the file.
//
// Placeholders "[[ %label% ]]" are filled with the value inserted literally (a value
// holding "$1" or "\1" stays as it is). Errors of a build are shown as
// "エラー番号：…" / "エラー詳細：…" and nothing is written or started.

#include <QString>
#include <array>
#include <cstdint>

class QWidget;
namespace ldb {
class Database;
class Recordset;
} // namespace ldb

class cSNSHelper {
public:
    enum App { Twitter = 0, Blog = 1, Facebook = 2, Youtube = 3 };

    // The published and member-only flags of the register's pictures, in label order:
    // 間取1-4 and 写真1-20. A published flag is -1 when the picture is on the website, a
    // member flag not 0 when it is on the member site only.
    struct PictureFlags {
        std::array<std::int16_t, 4> planPublished{};
        std::array<std::int16_t, 4> planMember{};
        std::array<std::int16_t, 20> photoPublished{};
        std::array<std::int16_t, 20> photoMember{};
    };

    // 0 Twitter, 1 blog, 2 Facebook, 3 YouTube.
    void setSNSApp(int app) { m_app = app; }
    int SNSApp() const { return m_app; }

    // Builds the posting text of the property (class 0: T_取扱物件, else T_不要物件; a
    // number of 0 or less gives every label with an empty value, without the database),
    // writes the job file and starts the plug-in. With an owner window the video
    // plug-in runs with the owner hidden and the call waits for it. False when nothing
    // was started: the user aborted at the lock message, the property is not there, the
    // program is missing (the job file is written then) or the build failed; each told.
    bool CreateData(std::int32_t bukkenNo, std::int32_t bukkenClass, const PictureFlags& flags,
                    QWidget* owner = nullptr);

    // Queues the lines for deletion and starts the video plug-in; always the video
    // plug-in. True when the lines are in the delete list (also when the plug-in is
    // missing: they wait there for it), false when the user aborted at the lock
    // message. Errors of the list file and a plug-in that does not start (53) reach the
    // caller; a missing program is told.
    bool DeleteData(const QString& lines);

    // ---- plug-ins and files ----
    // The program of a plug-in as findProgram takes it (tests point it elsewhere);
    // empty restores the installed name ("twiatkel", "k-blog", "k-facebook", "k-youtube").
    static void setProgram(int app, const QString& path);
    static void setYoutubeProgram(const QString& path) { setProgram(Youtube, path); }
    static QString ProgramName(int app);
    // The job file of a plug-in, the user's lock file and the delete list (system paths).
    static QString TempFilePath(int app);
    static QString LockFilePath();
    static QString DeleteListPath();

    // ---- posting text ----
    // The template of a plug-in: the 120 common blocks, then 間取1-4 (not Twitter),
    // ロゴ (blog, Facebook), 写真1-20 (not Twitter) and 動画 (YouTube).
    static QString MakeTemplate(int app);
    static QString MakeBlock(const QString& label);
    // Puts the value (CR and LF removed, blanks trimmed) in place of every placeholder
    // of the label (any letter case, "[[" blanks "%"… label …"%" blanks "]]").
    static void FillPlaceholder(QString& text, const QString& label, const QString& value);
    static void ClearPlaceholder(QString& text, const QString& label);
    // Removes every placeholder left.
    static void ClearPlaceholders(QString& text);
    static QString EscapePattern(const QString& label);
    // The two address parts narrowed and joined ("-" between when the first ends with a
    // digit), half-width katakana widened again when widen is true.
    static QString JoinAddress(const QString& first, const QString& second, bool widen);
    static QString WidenKana(const QString& text);

    // ---- values composed from masters, settings and several columns ----
    // The names of the kind's sub-kinds selected by the "0"/"1" code text ("、" between;
    // "駐車場" for kind 2). A failing master read gives the names found so far.
    static QString GetKindNames(ldb::Database& db, const QString& code, std::int16_t kind);
    static QString GetSpecialNames(ldb::Database& db, const QString& code, std::int16_t kind);
    // The detail page on the website; "" when the property is not published there.
    static QString GetPageAddress(const ldb::Recordset& row);
    // The dynamic website's page and smartphone links from dyn_srv.ini.
    static void GetDynamicLinks(const ldb::Recordset& row, QString& pageLink, QString& phoneLink);

    // ---- pictures ----
    static void FillPictureList(const ldb::Recordset& row, QString& text, const PictureFlags& flags);
    // The path of an existing picture of a label (間取n, 写真n, ロゴ), else "".
    static QString GetPicturePath(const ldb::Recordset& row, const QString& label, const PictureFlags& flags);
    static void FillMovieList(ldb::Database& db, const ldb::Recordset& row, QString& text);

    // The labels of the property row (everything up to YoutubeURL).
    static void FillFields(ldb::Database& db, const ldb::Recordset& row, QString& text);

private:
    // False when the user aborted at the lock message.
    bool LockCheck();
    // Waits until the process has ended and the lock file is gone.
    void WaitLockRelease(qint64 pid);
    bool buildAndStart(std::int32_t bukkenNo, std::int32_t bukkenClass, const PictureFlags& flags,
                       QWidget* owner);

    int m_app = 0;
};
