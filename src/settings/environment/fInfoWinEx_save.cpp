// The save of the environment window: one transaction for every table change (the
// master lists, the lines, the code carry-over of the changed lists and the
// duplicate-check items), begun by comparing the special and feature rows with those
// read at opening (another user's change stops the save whole); the settings files, the icon files, the template and logo
// copies and the layout files follow the commit, so a failed save changes no file.
#include "settings/environment/fInfoWinEx.h"
#include "ui/WaitPointer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>

#include "core/config/cImageObject.h"
#include "core/log/ErrorInfo.h"
#include "core/os/FileJournal.h"
#include "core/os/ProcessFiles.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_masters.h"
#include "core/shellkt/mShellKt_text.h"
#include "core/syslib/SysLib_settings.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/PendingIniWrites.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbError.h"
#include "settings/environment/FeatureIconStep.h"
#include "settings/environment/IRailLines.h"
#include "settings/environment/MasterCascades.h"
#include "settings/environment/MasterTrees.h"
#include "ui/grid/mItemStruct.h"

namespace {

const QString kCaption = QStringLiteral("環境設定");

// Runs one step after the commit; its error is shown and the next steps still run.
// False after an error.
template <class Step>
bool afterCommit(QWidget* parent, const char* procedure, Step step) {
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        showError(e, {.title = kCaption, .procedure = QString::fromLatin1(procedure), .parent = parent});
        return false;
    }
}

} // namespace

bool fInfoWinEx::SaveSystemData() {
    // The wait cursor and a disabled window for the whole save, whichever way it ends.
    WaitPointer wait;
    struct DisabledWhileSaving {
        QWidget* window;
        explicit DisabledWhileSaving(QWidget* w) : window(w) { window->setEnabled(false); }
        ~DisabledWhileSaving() { window->setEnabled(true); }
    } disabled(this);
    GetControlValues();
    const bool featuresWritten = m_right && MasterTrees::changed(m_tokusyoku, false);
    const bool iconsChanged = m_right && MasterTrees::changed(m_tokusyoku, true);
    std::unique_ptr<cItemStruct> iconCopy;
    if (iconsChanged)
        mItemStruct::CopyItemStruct(m_tokusyoku, iconCopy);
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    // Keys a settings file refused at the last save go out again with this one's.
    PendingIniWrites iniWrites = m_unwrittenKeys;
    FeatureIconStep icons(m_iconFolder, m_tempFolder);
    // The icon and chosen-file renames are owed from the commit on (done below, else at
    // the next start).
    FileJournal journal(db, FileJournal::kMainTable);
    ChosenFiles chosen;
    const bool specials = m_right && MasterTrees::changed(m_tokusen, false);
    m_mastersReloaded = false;
    m_settingsUnwritten = false;
    {
        // Immediate: no other writer between the comparison and the writes.
        ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
        if ((specials && StoredTokusenRows(db) != m_tokusenRows) ||
            (featuresWritten && StoredTokusyokuRows(db) != m_tokusyokuRows)) {
            tx.rollback();
            MsgBox::show(QStringLiteral("他のユーザーが特選または特色の一覧を変更したため、保存できませんでした。\r\n"
                                        "最新の一覧を読み込み直しました。変更をやり直してから保存してください。"),
                         MsgBox::vbExclamation, kCaption, this);
            ReloadTokuMasters(db);
            m_mastersReloaded = true;
            return true;
        }
        if (iconCopy) {
            icons.stage(*iconCopy, Clock::now());
            icons.record(journal);
        }
        StageChosenFiles(chosen);
        chosen.record(journal);
        if (m_right) {
            if (SyumokuNamesChanged())
                WriteSyumokuNames(db, m_cfg);
            if (IRailLines* lines = IRailLines::installed(); lines && m_rails && m_railsSnap)
                lines->SaveInTransaction(db, *m_railsSnap, *m_rails, iniWrites, m_cfg.TrainNm, m_cfg.StationNm);
            const bool statuses = MasterTrees::changed(m_contact, true);
            if (specials)
                WriteTokusenMaster(db, m_tokusen);
            if (featuresWritten)
                WriteTokusyokuMaster(db, m_tokusyoku);
            if (statuses)
                WriteJokyoMaster(db, m_contact);
            MasterCascades::Context c{db, m_dataSetCount, Clock::now(), iniWrites};
            if (specials)
                MasterCascades::Tokusen(c, *m_tokusenSnap, m_tokusen);
            if (featuresWritten)
                MasterCascades::Tokusyoku(c, *m_tokusyokuSnap, m_tokusyoku);
            if (statuses)
                MasterCascades::Jokyo(c, *m_contactSnap, m_contact);
        }
        AdjustOverlapItems(db);
        if (m_saveFault)
            m_saveFault(db);
        tx.commit();
    }
    // A settings file that does not take its keys is shown, and the window stays open
    // for another OK (the rows are committed; the files follow them on the next save,
    // which carries over only what is changed after this one).
    bool settingsWritten = afterCommit(this, "fInfoWinEx.WriteSettingFiles", [this] { WriteSettingFiles(); });
    const PendingIniWrites keys = iniWrites;
    const bool keysWritten = afterCommit(this, "fInfoWinEx.SaveSystemData", [&iniWrites] {
        IniFile::requireWritten(iniWrites.apply(), QStringLiteral("fInfoWinEx.SaveSystemData"));
    });
    m_unwrittenKeys = keysWritten ? PendingIniWrites() : keys;
    settingsWritten = keysWritten && settingsWritten;
    m_settingsUnwritten = !settingsWritten;
    bool filesDone = afterCommit(this, "fInfoWinEx.SaveTokusyokuIcons", [&icons] { icons.finish(); });
    filesDone = afterCommit(this, "fInfoWinEx.SaveSystemData", [this, &chosen] { CopyChosenFiles(chosen); }) && filesDone;
    afterCommit(this, "fInfoWinEx.SaveSystemData", [&journal, filesDone] {
        if (filesDone)
            journal.done();
        else
            journal.finish();
    });
    afterCommit(this, "fInfoWinEx.ReloadMasterCaches", [this, &db] {
        mShellKt::LoadTokusenMaster(db, m_cfg);
        mShellKt::LoadTokusyokuMaster(db, m_cfg);
        mShellKt::LoadEnsenMaster(db, m_cfg);
    });
    if (m_right && m_settingsUnwritten)
        afterCommit(this, "fInfoWinEx.ReloadMasters", [this, &db] { ReloadCommittedMasters(db); });
    return false;
}

void fInfoWinEx::StageChosenFiles(ChosenFiles& chosen) {
    chosen.stage(child<VbTextBox>(QStringLiteral("txtOfficeUse"))->text(), m_tempFolder + m_work.FaxTemplate);
    chosen.stage(child<VbTextBox>(QStringLiteral("txtOwnerTemp"))->text(), m_tempFolder + m_work.FaxTemplateOwner);
    chosen.stage(child<VbTextBox>(QStringLiteral("txLogo"))->text(), m_iconFolder + m_work.Logo, true);
}

void fInfoWinEx::CopyChosenFiles(ChosenFiles& chosen) {
    if (chosen.finish())
        UpdateLogoDrawings();
}

// ---- ChosenFiles ----

fInfoWinEx::ChosenFiles::~ChosenFiles() {
    for (const File& f : std::as_const(m_files))
        QFile::remove(f.staged);
}

void fInfoWinEx::ChosenFiles::stage(const QString& from, const QString& to, bool logo) {
    if (from.isEmpty() || !QFileInfo(AppEnv::nativePath(from)).isFile())
        return;
    const QString target = AppEnv::nativePath(to);
    const QString staged = ProcessFiles::privatePath(target);
    QString error;
    if (!ProcessFiles::copyInto(AppEnv::nativePath(from), staged, &error)) {
        if (m_error.isEmpty())
            m_error = error;
        return;
    }
    m_files.append({staged, target, logo});
}

void fInfoWinEx::ChosenFiles::record(FileJournal& journal) const {
    for (const File& f : m_files)
        journal.addMove(f.staged, f.target);
}

bool fInfoWinEx::ChosenFiles::finish() {
    bool logo = false;
    QString error = m_error;
    for (const File& f : std::as_const(m_files)) {
        if (ProcessFiles::replace(f.staged, f.target))
            logo = logo || f.logo;
        else if (error.isEmpty())
            error = QStringLiteral("cannot rename ") + f.staged;
    }
    m_files.clear();  // a staged file that stays is the journal's
    if (!error.isEmpty())
        throw VbError(75, error);
    return logo;
}

// Reads the sections of each layout as the placed-object document does (Count, then
// ObjectType and Name of every Object-<i>) and writes the one key of the first image
// object named "ロゴ"; the rest of the file stays as it is.
void fInfoWinEx::UpdateLogoDrawings() {
    const QString logo = ImageObject().ICONSourcePath() + m_work.Logo;
    const QDir folder(AppEnv::appPath(QStringLiteral("Draw")));
    for (const QString& name : folder.entryList({QStringLiteral("*.dcf")}, QDir::Files)) {
        const QString path = folder.filePath(name);
        const int count = IniFile::readString(path, u"Global", u"Count").toInt();
        for (int i = 1; i <= count; ++i) {
            const QString section = QStringLiteral("Object-%1").arg(i);
            if (IniFile::readString(path, section, u"ObjectType", QStringLiteral("0")).toInt() == 0
                && IniFile::readString(path, section, u"Name") == u"ロゴ") {
                if (!IniFile::writeString(path, section, QStringLiteral("File"), logo))
                    throw VbError(75, path);
                break;
            }
        }
    }
}

// Items of the duplicate checks (modes 2 and 3) that the new settings retire.
void fInfoWinEx::AdjustOverlapItems(ldb::Database& db) {
    const bool codesOff = ConfigSetting.BCodeMode == 1 && m_cfg.BCodeMode == 0;
    const bool walkOff = ConfigSetting.WalkMode == 0 && m_cfg.WalkMode == 1;
    if (!codesOff && !walkOff)
        return;
    for (int mode : {2, 3}) {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 重複処理マスタ WHERE モード=") + QString::number(mode));
        RecordsetCloser close(rs);
        for (; !rs.eof(); rs.moveNext()) {
            QString items = rs[u"重複項目"].text();
            if (codesOff)
                RemoveListItem(items, QStringLiteral("物件コード"), QStringLiteral("|"));
            if (walkOff) {
                for (const QString suffix : {QString(), QStringLiteral("2"), QStringLiteral("3")})
                    for (const char16_t* item : {u"バス", u"徒歩", u"距離"})
                        RemoveListItem(items, QString::fromUtf16(item) + suffix, QStringLiteral("|"));
            }
            rs.edit();
            rs[u"重複項目"] = items;
            rs.update();
        }
    }
}

void fInfoWinEx::RemoveListItem(QString& list, const QString& item, const QString& delimiter) {
    QStringList kept;
    for (const QString& part : list.split(delimiter))
        if (part.compare(item, Qt::CaseInsensitive) != 0)
            kept << part;
    list = kept.join(delimiter);
    while (list.startsWith(delimiter))
        list.remove(0, delimiter.size());
    while (list.endsWith(delimiter))
        list.chop(delimiter.size());
}

// ---- the line and station page

void fInfoWinEx::pbRailChg_Click() {
    IRailLines* lines = IRailLines::installed();
    if (lines == nullptr || !m_railsSnap)
        return;
    // The captions keep the words loaded with the window, not words typed since.
    lines->Edit(this, m_rails, m_loadedTrainNm, m_loadedStationNm);
}

void fInfoWinEx::connectPageHandlers() {
    connect(child<QPushButton>(QStringLiteral("pbRailChg")), &QPushButton::clicked, this, [this] { pbRailChg_Click(); });
    // Enter in txEnsenNm and txStatNm moves along the window's Enter order (keyPressEvent).
    if (auto* walk = child<VbCheckBox>(QStringLiteral("chkWalkMode")))
        walk->installEventFilter(this);

    // The address stays on one line.
    VbTextBox* address = child<VbTextBox>(QStringLiteral("txAddr"));
    connect(address, &VbTextBox::Change, this, [address] {
        QString text = address->text();
        if (text.contains(u'\r') || text.contains(u'\n')) {
            text.remove(u'\r');
            text.remove(u'\n');
            address->setText(text);
        }
    });
    connect(address, &VbTextBox::LostFocus, this,
            [address] { address->setText(mShellKt::RemoveNewLines(address->text(), true)); });

    // The display texts lose ";|{}；｜｛｝" as they change (pasting too), the caret kept.
    QStringList boxes{QStringLiteral("txtAdd"), QStringLiteral("txtTuboChinryo"), QStringLiteral("txtChinryo")};
    for (int i = 0; i < 10; ++i)
        boxes << QStringLiteral("txtZeroNotation(%1)").arg(i);
    for (const QString& name : boxes) {
        VbTextBox* box = child<VbTextBox>(name);
        connect(box, &VbTextBox::Change, this, [box] { StripDisplayText(box); });
    }
}

void fInfoWinEx::StripDisplayText(VbTextBox* box) {
    mShellKt::StripForbiddenChars(box, 2);
    const QString text = box->text();
    if (text.trimmed().isEmpty())
        return;
    QString stripped = text;
    for (const QChar c : QStringLiteral(";|{}；｜｛｝"))
        stripped.remove(c);
    if (stripped == text)
        return;
    const int caret = box->cursorPosition();
    box->setText(stripped);
    box->setCursorPosition(std::min<int>(caret, stripped.size()));
}

bool fInfoWinEx::pageKeyEvent(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched == child<VbCheckBox>(QStringLiteral("chkWalkMode"))) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            child<VbTextBox>(QStringLiteral("txEnsenNm"))->setFocus();
            return true;
        }
    }
    return false;
}
