/*
 * Lets a test press the output button of the real window and compare the order of what the run
 * did. The window and the generators write into the same string list, owned by the fixture, so
 * status texts, steps and generator calls appear in the order they happened. SetUp hangs handlers
 * into process-wide services, and TearDown takes them out while the objects they point to still
 * exist. A test prepares files, rows and settings, calls open(), sets controls, calls run() and
 * reads the lists. The callbacks let it act in the middle of a run, for example to cancel it.
 */
#pragma once
// The website output window over a data folder of its own: settings records at their
// defaults, the clock on 2026-06-14 10:05, scripted message boxes, an operation-log
// recorder, and a window whose later-part steps and seams record what the run does
// into one list together with its status texts and the generator calls.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

#include "platform/os/AppEnv.h"
#include "core/accounts/IStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/config/MapSetting.h"
#include "core/log/mLogData.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/Clock.h"
#include "shell/startup/Installation.h"
#include "support/QueryRows.h"
#include "support/ProfileKeys.h"
#include "support/TempAppFolder.h"
#include "web/Html.h"
#include "web/IHpSiteGenerators.h"
#include "webui/fHpWin.h"

// Has to stand in the global namespace, where QString is declared: gtest finds PrintTo by
// argument-dependent lookup and would not see one inside HpWinTest.
inline void PrintTo(const QString& s, std::ostream* os) { *os << "\"" << s.toStdString() << "\""; }

namespace HpWinTest {

// Every generator call as "name(member,kind,updated)" or "name"; hook runs inside each.
class RecordingGenerators : public Html::IHpSiteGenerators {
public:
    // Keeps a reference, not a copy, so the list must outlive this object.
    explicit RecordingGenerators(QStringList& log) : m_log(log) {}
    // Flags are written as 0 or 1 through int, so BeginRun with true and an empty text gives
    // "BeginRun(1,)".
    void BeginRun(bool updatedOnly, const QString& next) override {
        ++runs;
        m_log << QStringLiteral("BeginRun(%1,%2)").arg(int(updatedOnly)).arg(next);
    }
    // The unnamed text argument is dropped from the entry; a test that depends on it cannot see it
    // in the list.
    void MakeHtml(bool m, std::int16_t k, const QString&, bool u) override { page(QStringLiteral("MakeHtml"), m, k, u); }
    void MakeHtmlCT(bool m, std::int16_t k, const QString&, bool u) override { page(QStringLiteral("MakeHtmlCT"), m, k, u); }
    void MakeAreaHtml(bool m, std::int16_t k, const QString&, bool u) override { page(QStringLiteral("MakeAreaHtml"), m, k, u); }
    void MakeAreaHtmlCT(bool m, std::int16_t k, const QString&, bool u) override {
        page(QStringLiteral("MakeAreaHtmlCT"), m, k, u);
    }
    void MakeTouHtml(bool m, std::int16_t k, const QString&, bool u) override { page(QStringLiteral("MakeTouHtml"), m, k, u); }
    void MakeTouHtmlPh(bool m, std::int16_t k, const QString&, bool u) override {
        page(QStringLiteral("MakeTouHtmlPh"), m, k, u);
    }
    // The hook runs between the two entries. A hook that sets the mobile cancel flag therefore
    // produces "phMakeHtml stopped" within the same call, which shows that the flag was seen. The
    // referenced flag is left as it came.
    void phMakeHtml(const QString&, bool& u) override {
        m_log << QStringLiteral("phMakeHtml(%1)").arg(int(u));
        hookFor(QStringLiteral("phMakeHtml"));
        if (Html::PhOutputCancel())
            m_log << QStringLiteral("phMakeHtml stopped");
    }
    void MakeCSS(std::int16_t) override { simple(QStringLiteral("MakeCSS")); }
    void MakeEstCountJS() override { simple(QStringLiteral("MakeEstCountJS")); }
    void MakeTouCssPh() override { simple(QStringLiteral("MakeTouCssPh")); }
    void DeleteDataFile() override { simple(QStringLiteral("DeleteDataFile")); }
    // Answers from authFileUsable and leaves no entry, so a change in how often it is asked does
    // not alter the compared list.
    bool ConfirmMemberAuthFile(const QString&) override { return authFileUsable; }
    void LogAuthFiles(const QString& stage) override { m_log << QStringLiteral("LogAuthFiles ") + stage; }

    // Runs inside the named call ("MakeHtml(0,0,0)" or a plain name).
    QHash<QString, std::function<void()>> hooks;
    bool authFileUsable = true;
    int runs = 0;

private:
    void page(const QString& name, bool m, std::int16_t k, bool u) {
        const QString entry = QStringLiteral("%1(%2,%3,%4)").arg(name).arg(int(m)).arg(k).arg(int(u));
        // The entry is written before the hook runs, so whatever the hook causes stands after the
        // call in the list.
        m_log << entry;
        hookFor(entry);
    }
    void simple(const QString& name) {
        m_log << name;
        hookFor(name);
    }
    void hookFor(const QString& entry) {
        // find() does not add an entry for an unknown name, and an empty function is skipped. A
        // hook must not add or remove hooks, since it is run from its own place in the hash.
        if (auto it = hooks.find(entry); it != hooks.end() && it.value())
            it.value()();
    }
    QStringList& m_log;
};

// The window with its later-part steps and seams recording into the log.
class RecordingHpWin : public fHpWin {
public:
    explicit RecordingHpWin(QStringList& log, QWidget* menu = nullptr) : fHpWin(menu), m_log(log) {}
    // The corner brackets keep status texts apart from call names in the shared list. The base
    // method still runs, so the real window shows the text too.
    void setRunText(const QString& text) override {
        m_log << QStringLiteral("「") + text + QStringLiteral("」");
        fHpWin::setRunText(text);
    }
    // Values handed out one per TickCount() call, in order; when they run out, the count is 0.
    QList<qint64> ticks;
    bool ctrl = false;
    bool portal = false;
    std::function<void()> duringUpload;
    QHash<int, QString> uploadRefusals;  // target -> why it was not uploaded

protected:
    bool PortalToolsPresent() const override { return portal; }
    // The overridden method is const but has to use up the list, hence the cast.
    qint64 TickCount() const override { return ticks.isEmpty() ? 0 : const_cast<QList<qint64>&>(ticks).takeFirst(); }
    bool CtrlKeyDown() const override { return ctrl; }
    // From here on the steps only leave an entry and do not call the base, so a run changes no
    // pages, pictures or uploads through them. Tests of the real steps need another window class.
    void MakeKiboScriptFile() override { m_log << QStringLiteral("MakeKiboScriptFile"); }
    void MakeComInfoScriptFile() override { m_log << QStringLiteral("MakeComInfoScriptFile"); }
    void ConfirmScriptFile() override { m_log << QStringLiteral("ConfirmScriptFile"); }
    bool MakeHpFlash() override {
        m_log << QStringLiteral("MakeHpFlash");
        return true;
    }
    void FuncChangeHpProcess() override { m_log << QStringLiteral("FuncChangeHpProcess"); }
    void ConfirmHpExpert(qint64 id, int n) override { m_log << QStringLiteral("ConfirmHpExpert(%1,%2)").arg(id).arg(n); }
    void HtmlDel() override { m_log << QStringLiteral("HtmlDel"); }
    void PhHtmlDel() override { m_log << QStringLiteral("PhHtmlDel"); }
    void PhPicDel() override { m_log << QStringLiteral("PhPicDel"); }
    void PhPicDelRemoved(const QDateTime&) override { m_log << QStringLiteral("PhPicDelRemoved"); }
    void NewUpLoadDelete(ldb::Recordset& rows, ldb::Database&) override {
        // The step is called for two kinds of rows. Only the removal history has a 削除日 column, so
        // its presence tells the two apart in the list.
        m_log << QStringLiteral("NewUpLoadDelete(%1)").arg(rows.fieldIndex(u"削除日") >= 0 ? QStringLiteral("removals") : QStringLiteral("candidates"));
    }
    void MakeSearchCGIData() override { m_log << QStringLiteral("MakeSearchCGIData"); }
    void FindFolderJpeg() override { m_log << QStringLiteral("FindFolderJpeg"); }
    void ConvertMobilePicture(const QString&, int slot) override { m_log << QStringLiteral("ConvertMobilePicture(%1)").arg(slot); }
    // duringUpload runs after the entry and before the answer, so it may still set the refusal for
    // the same target. A target without a refusal gets a null text.
    QString FtpHtml(const QString& host, int target) override {
        m_log << QStringLiteral("FtpHtml(%1,%2)").arg(host).arg(target);
        if (duringUpload)
            duringUpload();
        return uploadRefusals.value(target);
    }
    void StartZipUpload() override { m_log << QStringLiteral("StartZipUpload"); }
    void WriteLastUpload(const QDateTime&) override { m_log << QStringLiteral("WriteLastUpload"); }
    void StartPellorinCsvMake() override { m_log << QStringLiteral("StartPellorinCsvMake"); }

private:
    QStringList& m_log;
};

class HpWinFixture : public ::testing::Test {
protected:
    // What a new data folder holds: the start-up's copy of the shipped files (the
    // settings windows open with the marks' pictures of Html/option/).
    void installShippedFiles() { Installation::copyDefaultFiles(); }
    void SetUp() override {
        // The settings are process-wide, so they are cleared before each test as well as after it;
        // a test from another fixture may have left its own values.
        resetGlobals();
        Clock::setFixed(QDateTime(QDate(2026, 6, 14), QTime(10, 5)));
        // writeSetting() puts its files here, and a fresh temporary folder has no system/ yet.
        QDir().mkpath(folder.path(QStringLiteral("system")));
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r;
            if (onBox)
                onBox(r);
            // The answer is taken after onBox has run, so the callback can still add the answer to
            // the box being shown. Without a prepared answer each box is closed with OK.
            return answers.isEmpty() ? int(MsgBox::vbOK) : answers.takeFirst();
        });
        mLogData::LoggingOn = true;
        mLogData::setSink([this](const mLogData::Record& r) {
            // One row is the action and its function texts joined by bars, for example
            // "action|a|b".
            logRows << (r.action + u'|' + QStringList(r.func.begin(), r.func.end()).join(u'|'));
        });
        Html::InstallSiteGenerators(&generators);
    }
    void TearDown() override {
        // The window goes first, while database, generators and message handler are still there
        // for its destructor. The pointer is null when the window has already deleted itself.
        if (window)
            delete window.data();
        // No event loop runs here, so objects given to deleteLater() would otherwise live on into
        // the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Html::InstallSiteGenerators(nullptr);
        // The handlers capture this fixture, so they must be gone before it is destroyed.
        mLogData::setSink({});
        mLogData::LoggingOn = false;
        MsgBox::setHandler({});
        Html::ResetRun();
        mShellKt::CloseObjects(db);
        resetGlobals();
        Clock::setFixed(QDateTime());
    }
    static void resetGlobals() {
        ConfigSetting = ConfigSettingType{};
        HpGeneralSetting = HpGeneralSettingType{};
        HpKyojyu = {};
        HpJigyo = {};
        HpChusya = {};
        MapSetting = MapSettingType{};
        HpOutput::LayoutChanged = false;
        StoreContext().setSelectNumber(QString());
        Html::ResetRun();
        Html::Run().NextUpdateText.clear();  // a run's text outlives ResetRun, not the process
        Html::SetOutputCancel(0);
        Html::SetPhOutputCancel(false);
    }

    // Opens the window as the menu's factory does, without the timer.
    RecordingHpWin* open(QWidget* menu = nullptr, bool portal = false) {
        auto* w = new RecordingHpWin(calls, menu);
        // Set before Form_Disp(), so that the form sees the right answer while it is being set up.
        w->portal = portal;
        window = w;
        w->Form_Disp();
        return w;
    }
    // A missing control is reported by name and null is returned. EXPECT is used because ASSERT
    // needs a function without a return value, so a caller that uses the pointer at once will
    // crash after the report.
    template <class T>
    T* child(const QString& name) {
        T* c = window->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    // setChecked() emits toggled but not clicked, so code that hangs on a click does not run
    // through this.
    void check(const QString& name) { child<QAbstractButton>(name)->setChecked(true); }
    // Runs the output as the button does; the window's deferred deletion is delivered.
    void run() {
        window->pbHPout_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A hidden window counts as closed too, because deletion may follow later.
    bool windowClosed() const { return window.isNull() || !window->isVisible(); }

    void writeSetting(const QString& file, const QString& section, const QString& key, const QString& value) {
        writeProfileKey(QStringLiteral("system\\") + file, section, key, value);
    }
    QString readSetting(const QString& file, const QString& section, const QString& key) {
        // The default text separates a key that is absent from one that is there with an empty
        // value.
        return readProfileKey(QStringLiteral("system\\") + file, section, key, QStringLiteral("<none>"));
    }
    // Creates missing parent folders and replaces an existing file. A failed ASSERT leaves only
    // this helper, and the test goes on.
    void touch(const QString& relative, const QByteArray& bytes = "x") {
        const QString path = folder.path(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void addLive(qint64 number, qint64 mark) {
        db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号, 物件情報更新) VALUES (?, ?)"), {number, mark});
    }
    // Puts the property into the archive table with class 1; tests that need another class insert
    // the row themselves.
    void addHeld(qint64 number, qint64 mark) {
        db.execute(QStringLiteral("INSERT INTO T_不要物件 (物件番号, 物件分類, 物件情報更新) VALUES (?, 1, ?)"), {number, mark});
    }
    void addRemoval(qint64 number) {
        db.execute(QStringLiteral("INSERT INTO 削除履歴マスタ (物件番号, 削除日) VALUES (?, '2026/06/10')"), {number});
    }
    void addBuilding(qint64 number, qint64 mark) {
        db.execute(QStringLiteral("INSERT INTO 棟マスタ (棟番号, 棟情報更新) VALUES (?, ?)"), {number, mark});
    }
    QStringList rows(const QString& sql) { return queryRows(db, sql); }
    // Lists what is still waiting for output: addLive(124, 1) gives "124:1" and addRemoval(50)
    // gives "removal 50". Removal rows have no mark and count as long as they exist.
    QStringList marks() {
        return rows(QStringLiteral("SELECT 物件番号 & ':' & 物件情報更新 FROM T_取扱物件 WHERE 物件情報更新<>0 ORDER BY 物件番号"))
               + rows(QStringLiteral("SELECT 'held ' & 物件番号 FROM T_不要物件 WHERE 物件情報更新<>0 ORDER BY 物件番号"))
               + rows(QStringLiteral("SELECT 'removal ' & 物件番号 FROM 削除履歴マスタ ORDER BY 物件番号"))
               + rows(QStringLiteral("SELECT '棟 ' & 棟番号 FROM 棟マスタ WHERE 棟情報更新<>0 ORDER BY 棟番号"));
    }
    QStringList history() { return rows(QStringLiteral("SELECT 出力日 FROM HP出力履歴 ORDER BY ID")); }
    QStringList prompts() const {
        QStringList p;
        for (const MsgBox::Request& r : boxes)
            p << r.prompt;
        return p;
    }

    // The order of these members matters: the folder is made first and removed last, after the
    // database in it, and calls has to exist before the generators that refer to it.
    TempAppFolder folder;
    ldb::Database db;
    QStringList calls;
    RecordingGenerators generators{calls};
    QPointer<RecordingHpWin> window;
    QList<MsgBox::Request> boxes;
    QList<int> answers;
    std::function<void(const MsgBox::Request&)> onBox;
    QStringList logRows;
};

} // namespace HpWinTest
