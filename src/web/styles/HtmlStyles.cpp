#include "web/styles/HtmlStyles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "core/config/HpGeneralSetting.h"
#include "core/log/mLogData.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbError.h"
#include "web/Html.h"
#include "web/mWebPages.h"
#include "platform/os/SafeFile.h"

namespace mHpHelper {

namespace {

void writeSheet(const QString& systemPath) {
    QSaveFile file(AppEnv::nativePath(systemPath));
    const QByteArray text = QByteArrayLiteral("@charset \"UTF-8\";\r\n");
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !SafeFile::commit(file))
        throw VbError(75, VbError::describe(75), QStringLiteral("mHpHelper.MakeCSS"));
}

} // namespace

void MakeCSS(std::int16_t) {
    const QString html = AppFolder() + QStringLiteral("Html\\");
    for (const QString& folder : {QStringLiteral("syousai\\"), QStringLiteral("kaiin\\syousai\\"), QStringLiteral("mail\\syousai\\")})
        QDir().mkpath(AppEnv::nativePath(html + folder));
    for (int member = 0; member <= 1; ++member) {
        const QString folder = html + (member ? QStringLiteral("kaiin\\syousai\\") : QStringLiteral("syousai\\"));
        for (std::int16_t kind = 0; kind <= 2; ++kind)
            writeSheet(folder + Html::GetKindPrefix(std::int16_t(member), kind) + QStringLiteral("description.css"));
        writeSheet(folder + QStringLiteral("description.css"));
    }
}

bool ConfirmMemberAuthFile(const QString& path) {
    QFile file(AppEnv::nativePath(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString text = QString::fromLatin1(file.readAll());
    if (!text.contains(QStringLiteral("kaiin/.htpasswd"), Qt::CaseInsensitive))
        return true;
    return QFileInfo::exists(AppEnv::appPath(QStringLiteral("Html\\kaiin\\.htpasswd")));
}

void LogAuthFiles(const QString& stage) {
    if (HpGeneralSetting.AttestMode != 1)
        return;
    const auto state = [](const QString& relative, const QString& name) {
        const bool exists = QFileInfo::exists(AppEnv::appPath(relative));
        return name + (exists ? QStringLiteral("有り") : QStringLiteral("無し"));
    };
    mLogData::WriteProc(true, stage, state(QStringLiteral("Html\\kaiin\\.htaccess"), QStringLiteral(".htaccess(kaiin)")),
                        state(QStringLiteral("Html\\kaiin\\.htpasswd"), QStringLiteral(".htpasswd(kaiin)")),
                        state(QStringLiteral("Html\\mail\\.htaccess"), QStringLiteral(".htaccess(mail)")),
                        state(QStringLiteral("Html\\mail\\.htpasswd"), QStringLiteral(".htpasswd(mail)")));
}

} // namespace mHpHelper

QString cCssFile::GetCssFileName(bool fileNameOnly) const {
    if (DeviceType != 0)
        return QString();
    QString name = MemberType == 1 ? QStringLiteral("kaiin_") : QStringLiteral("normal_");
    name += DataType == 1 ? QStringLiteral("jigyou_") : DataType == 2 ? QStringLiteral("chusya") : QStringLiteral("kyojyu_");
    name += PageType == 1 ? QStringLiteral("station_page.css")
                          : PageType == 2 ? QStringLiteral("description_page.css") : QStringLiteral("bukken_page.css");
    if (fileNameOnly)
        return name;
    QString steps;
    if (MemberType == 1)
        steps += QStringLiteral("../");
    if (PageType == 2)
        steps += QStringLiteral("../../");
    return steps + QStringLiteral("option/") + name;
}

namespace mWebPages {

QString MakePageFolder(const QString& folderPath, std::int32_t bukkenNo) {
    const QString bucket = GetPageFolder(bukkenNo);
    QString path = folderPath;
    if (!path.endsWith(u'\\'))
        path += u'\\';
    if (!QDir().mkpath(AppEnv::nativePath(path + bucket)))
        MsgBox::show(QStringLiteral("フォルダを作成できません。\r\n") + path + bucket, MsgBox::vbOKOnly | MsgBox::vbExclamation);
    return bucket;
}

} // namespace mWebPages
