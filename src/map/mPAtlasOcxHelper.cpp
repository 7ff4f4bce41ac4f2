/*
 * Asks the user whether to register the map control files and starts the registration tool on a
 * yes. SetupPAMapsOCX and CheckPAMapOCX each set up a checker of their own, let the force flag
 * override its answer and start the tool through ExecPAMapOCX. The first waits for the tool to
 * end; the second does not, and has its owner window closed instead. ExecPAMapOCX answers a
 * missing tool with a box and false but a failed start with an exception, which both callers turn
 * into a box and a log entry.
 */
#include "map/mPAtlasOcxHelper.h"

#include "core/config/MapSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/log/cLogger2.h"
#include "map/cPAtlasOcxChecker.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/os/ProcessTable.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbError.h"

#include <QCoreApplication>
#include <QWidget>

namespace mPAtlasOcxHelper {

namespace {

const QString kTitle = QStringLiteral("地図コントロールファイルチェック");

void showFailure(const AppError& e, const QString& procedure) {
    MsgBox::show(QString::number(e.number()) + QStringLiteral("\r\n") + e.description(), MsgBox::vbOKOnly | MsgBox::vbCritical,
                 kTitle);
    Logger().WarnOut(procedure, e.number(), e.description(), e.source());
}

QString systemName() {
    return SettingsFile(SettingsPaths::sysCfgFile()).readText(QStringLiteral("SYSTEM"), QStringLiteral("SystemName"));
}

} // namespace

bool ExecPAMapOCX(qint64 hWnd, const QString& mapCode, int number, int windowStyle, bool wait) {
    Q_UNUSED(hWnd);
    Q_UNUSED(windowStyle);
    QCoreApplication::processEvents();
    // The tool is taken only from the installation (or an administrator's path), never
    // from the data folder, and started with an argument list.
    const QString tool = Launcher::findProgram(QStringLiteral("PAOCX_setter"));
    if (tool.isEmpty()) {
        MsgBox::show(QStringLiteral("PAOCX_setter.exeが見つかりません。"), MsgBox::vbOKOnly | MsgBox::vbCritical, kTitle);
        return false;
    }
    // The tool gets two arguments, the map code and the number as decimal text: PASETUP and 2 give
    // "PASETUP" and "2".
    const qint64 pid = Launcher::instance().startProgram(tool, {mapCode, QString::number(number)},
                                                         AppEnv::nativePath(AppFolder()));
    // A process id of 0 means nothing was started. Error 53 is Visual Basic's "File not found";
    // throwing it takes CheckPAMapOCX past the closing of its owner.
    if (pid == 0)
        throw VbError(53, VbError::describe(53), QStringLiteral("ExecPAMapOCX"));
    if (wait)
        ProcessTable::waitForExit(pid, -1);
    AppEnv::makeAppFolderCurrent();
    return true;
}

void SetupPAMapsOCX(int number, int windowStyle, bool force) {
    try {
        cPAtlasOcxChecker checker;
        checker.setHWnd(0);
        checker.setUsual(true);
        checker.setLogger(&Logger());
        // Check stands first and so runs even with force set; force only overrides a negative
        // answer.
        if (!checker.Check(QStringLiteral("PASETUP")) && !force)
            return;
        const QString question =
            QStringLiteral("＠keltoに必要な地図コントロールファイルを以下のフォルダにコピーします。よろしいですか？\r\n") +
            checker.AlpsMapCommonPath() +
            QStringLiteral("\r\n\r\nコピーを行う場合、地図コントロールファイル登録ツールを起動します。\r\n"
                           "コピーを行わない場合はこのまま＠keltoを起動します。(次回起動時に再度このメッセージが表示されます。)");
        // A no stores nothing. The result of ExecPAMapOCX can be dropped, as a missing tool has
        // already been reported there.
        if (MsgBox::show(question, MsgBox::vbYesNo | MsgBox::vbQuestion, kTitle) == MsgBox::vbYes)
            ExecPAMapOCX(checker.hWnd(), QStringLiteral("PASETUP"), number, windowStyle, true);
    } catch (const AppError& e) {
        showFailure(e, QStringLiteral("SetupPAMapsOCX"));
    }
}

void CheckPAMapOCX(QWidget* owner, const QString& mapCode, int number, int windowStyle, bool force,
                   const std::function<void()>& unloadOwner) {
    // Both flags live outside the try block because the last lines need them after an exception
    // too.
    bool hidden = false;
    bool unloaded = false;
    try {
        cPAtlasOcxChecker checker;
        checker.setHWnd(owner ? static_cast<qint64>(owner->winId()) : 0);
        checker.setUsual(true);
        checker.setLogger(&Logger());
        // Upper case serves the comparison alone: "proatlasw3" finds its product name, yet Check
        // and the tool get the code as passed in.
        const QString code = mapCode.toUpper();
        QString product;
        if (code == QLatin1String("PROATLASSV"))
            product = QStringLiteral("プロアトラスＳＶ");
        else if (code == QLatin1String("PROATLASW2") || code == QLatin1String("PROATLASW3"))
            product = QStringLiteral("プロアトラスＷ２(Ｗ３)");
        // An empty product means a map code without a registration question, and not even force
        // brings one up.
        if ((checker.Check(mapCode) || force) && !product.isEmpty()) {
            const QString name = systemName();
            const QString question = product + QStringLiteral("を使用するには地図コントロールファイルの登録作業が必要になります。\r\n"
                                                              "登録を行ないますか？\r\n\r\n登録を行う場合、") +
                                     name + QStringLiteral(" を終了し、地図コントロールファイル登録ツールを起動します。\r\n登録作業終了後、") +
                                     name + QStringLiteral(" を起動してください。");
            if (MsgBox::show(question, MsgBox::vbYesNo | MsgBox::vbQuestion, kTitle) == MsgBox::vbYes) {
                if (owner) {
                    owner->hide();
                    hidden = true;
                }
                QCoreApplication::processEvents();
                if (ExecPAMapOCX(checker.hWnd(), mapCode, number, windowStyle, false)) {
                    // Set before the callback, which may destroy the owner: the final check then
                    // no longer touches the pointer, even if the callback throws.
                    unloaded = true;
                    if (unloadOwner)
                        unloadOwner();
                    else if (owner)
                        owner->close();
                }
            } else {
                MsgBox::show(QStringLiteral("地図コントロールファイルの登録を行わないと") + product +
                                 QStringLiteral("は使用できません。\r\n使用地図設定を「（使用しない）」に設定します。\r\n"
                                                "再度、環境設定で設定し直してください。"),
                             MsgBox::vbOKOnly | MsgBox::vbExclamation, kTitle);
                // The map area is cleared in the running settings first, then its entry in
                // SysEnv.ini is written, so both agree. A SetString result of 0 counts as a failed
                // write.
                MapSetting.Area.clear();
                cPrivateProfile p;
                p.setFileName(SettingsPaths::userFile(QStringLiteral("SysEnv.ini")));
                p.setSectionName(QStringLiteral("MAP"));
                p.setKeyName(QStringLiteral("エリア"));
                IniFile::requireWritten(p.SetString(QString()) != 0, QStringLiteral("CheckPAMapOCX"));
            }
        }
    } catch (const AppError& e) {
        showFailure(e, QStringLiteral("CheckPAMapOCX"));
    }
    // Brings the window back when the tool was missing or its start threw; otherwise it would stay
    // hidden.
    if (hidden && !unloaded && owner)
        owner->show();
}

} // namespace mPAtlasOcxHelper
