/*
 * Hands a plan to the external drawing program and tidies up the picture it leaves. Run finds the
 * program through InstallPath and ProgramPath, creates both folders, writes the exchange file,
 * starts the program and stays in an event loop until it has ended. PlanPath and ImagePath must be
 * set before Run or IsUsing. Run does not touch the resulting picture; NormalizeImage is a
 * separate step for after it, turning the BMP into the image file and settling its letter case.
 */
#include "photo/cPlanRoomDraw.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "core/os/cRegistry.h"
#include "platform/registry/RegistryStore.h"
#include "image/cImageKit.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/os/ProcessTable.h"
#include "platform/os/SafeFile.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"

namespace {

QString folderOf(const QString& nativePath) {
    return QDir::toNativeSeparators(QFileInfo(nativePath).absolutePath());
}

} // namespace

// A missing value and one of blanks both come back as an empty string. Otherwise a separator ends
// the text, so callers append a file name directly.
QString cPlanRoomDraw::InstallPath() {
    cRegistry r;
    r.setRegKey(RegistryStore::HKEY_CURRENT_USER);
    r.setSubKey(QStringLiteral("SOFTWARE\\PHOTRON\\ROOMDRAW3\\ENVIRONMENT"));
    r.setValueName(QStringLiteral("Plot Dir"));
    r.setDefault(QString());
    QString folder = r.GetString().trimmed();
    if (folder.isEmpty())
        return QString();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QString cPlanRoomDraw::ProgramPath() {
    const QString folder = InstallPath();
    // A relative folder would depend on the current directory of the moment, so it is refused like
    // a missing one before the launcher is asked.
    if (folder.isEmpty() || !QFileInfo(folder).isAbsolute() || !QFileInfo(folder).isDir())
        return QString();
    return Launcher::findProgram(folder + QStringLiteral("RoomDraw3"));
}

bool cPlanRoomDraw::IsInstall() {
    // The program's own set-up mark alone: a set-up without a usable program folder shows
    // the plan tool, and Run then says the program is not installed.
    const std::optional<QString> value = RegistryStore::readValue(
        RegistryStore::HKEY_CURRENT_USER, QStringLiteral("SOFTWARE\\PHOTRON\\AUTORUN\\ROOMDRAW3"), QStringLiteral("SETUP"));
    quint32 setup = 0;
    // Text that parseDword cannot read is tried as a plain decimal number. Text that is no number
    // gives 0, as does a missing value, and counts as not set up.
    if (value)
        setup = RegistryStore::parseDword(*value).value_or(value->trimmed().toUInt());
    return setup != 0;
}

bool cPlanRoomDraw::IsUsing() const {
    if (PlanPath.isEmpty() || ImagePath.isEmpty())
        throw VbError(17, VbError::describe(17), QStringLiteral("cPlanRoomDraw.IsUsing"));
    if (!QFileInfo::exists(AppEnv::nativePath(ImagePath)))
        return true;
    return QFileInfo::exists(AppEnv::nativePath(PlanPath));
}

QByteArray cPlanRoomDraw::exchangeText() const {
    const QString plan = AppEnv::nativePath(PlanPath);
    // For a plan /d/plan/3/12.x.pln and an image /d/photo/3/12.jpg the lines are "12.x",
    // "/d/plan/3" and "/d/photo/3": just the last extension is cut off.
    const QString text = QFileInfo(plan).completeBaseName() + QStringLiteral("\r\n") + folderOf(plan)
                         + QStringLiteral("\r\n") + folderOf(AppEnv::nativePath(ImagePath)) + QStringLiteral("\r\n");
    return TextCodec::toCp932(text);
}

void cPlanRoomDraw::Wait(int msecs) {
    if (msecs <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    // The nested loop handles user input as well, so slots of the calling window can run before
    // this returns.
    QEventLoop loop;
    QTimer::singleShot(msecs, &loop, &QEventLoop::quit);
    loop.exec();
}

int cPlanRoomDraw::Run(QWidget* parent) {
    try {
        if (PlanPath.isEmpty() || ImagePath.isEmpty())
            throw VbError(17, VbError::describe(17), QStringLiteral("cPlanRoomDraw.Run"));
        const QString folder = InstallPath();
        const QString program = ProgramPath();
        if (program.isEmpty()) {
            MsgBox::show(QStringLiteral("RoomDraw3がインストールされていません"), MsgBox::vbCritical,
                         QStringLiteral("エラー"), parent);
            return -1;
        }
        // The plan's folder must exist for the program to save into it.
        QDir().mkpath(folderOf(AppEnv::nativePath(PlanPath)));
        QDir().mkpath(folderOf(AppEnv::nativePath(ImagePath)));
        // Has to be written before the start: the command line carries just "/RL", so the paths
        // reach the program through this file.
        SafeFile::write(folder + QStringLiteral("RDtoAD.ini"), exchangeText(), QStringLiteral("cPlanRoomDraw.Run"));
        Wait(500);
        const qint64 pid = Launcher::instance().startProgram(program, {QStringLiteral("/RL")}, folder);
        if (pid <= 0)
            throw VbError(53, VbError::describe(53), QStringLiteral("cPlanRoomDraw.Run"));
        ProcessTable::waitForExitInEventLoop(pid, 50, true);
        Wait(Delay);
        // Tells that the program was started and has ended, not that it drew anything; its exit
        // code is not looked at.
        return 0;
    } catch (const AppError& e) {
        MsgBox::show(QString::number(e.number()) + QStringLiteral("\r\n") + e.description(), MsgBox::vbOKOnly, QString(),
                     parent);
        return -1;
    }
}

void cPlanRoomDraw::NormalizeImage(const QString& imagePath, QWidget* parent) {
    const QString image = AppEnv::nativePath(imagePath);
    const QFileInfo info(image);
    const QDir folder = info.dir();
    // The names the program may have written: the image's name with any letter case.
    auto sameName = [&folder](const QString& wanted) -> QString {
        // The exact name wins; the folder is searched without regard to case if that name does not
        // exist.
        if (QFileInfo::exists(folder.filePath(wanted)))
            return folder.filePath(wanted);
        for (const QString& entry : folder.entryList(QDir::Files | QDir::Hidden))
            if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
                return folder.filePath(entry);
        return QString();
    };
    const QString bmp = sameName(info.completeBaseName() + QStringLiteral(".BMP"));
    if (!bmp.isEmpty()) {
        cImageKit kit;
        // On failure the BMP stays, so the drawing is not lost. It is removed after a successful
        // conversion.
        if (kit.ConvertFromFile(imagePath, bmp, false).isEmpty()) {
            MsgBox::show(QStringLiteral("32755\r\n画像を変換できません: ") + QFileInfo(bmp).fileName(), MsgBox::vbCritical,
                         QString(), parent);
            return;
        }
        QFile::remove(bmp);
    }
    const QString existing = sameName(info.fileName());
    const QString lower = folder.filePath(info.fileName().toLower());
    // The whole file name is lowered, not just the extension: "Plan.JPG" goes by way of "Plan.TMP"
    // to "plan.jpg".
    if (!existing.isEmpty() && existing != lower) {
        // through a temporary name, so that a change of letter case alone also works
        const QString temp = folder.filePath(info.completeBaseName() + QStringLiteral(".TMP"));
        // QFile::rename does not overwrite, so a leftover temporary file would block the first
        // step.
        QFile::remove(temp);
        if (!QFile::rename(existing, temp) || !QFile::rename(temp, lower))
            MsgBox::show(QStringLiteral("75\r\n") + VbError::describe(75), MsgBox::vbCritical, QString(), parent);
    }
}
