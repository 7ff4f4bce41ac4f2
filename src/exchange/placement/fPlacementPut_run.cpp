// The page output run and its upload.
#include "exchange/placement/fPlacementPut.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>

#include "core/config/ConfigSetting.h"
#include "core/config/SettingsPaths.h"
#include "core/config/cImageObject.h"
#include "core/log/cLogger2.h"
#include "core/os/VBZipBas.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mShellKt_db.h"
#include "exchange/placement/PlacementExchange.h"
#include "matching/mail/cMatchingTemplate.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/os/SafeFile.h"
#include "platform/text/HtmlEscape.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbFormat.h"
#include "sheet/ISheetOutput.h"
#include "ui/WaitPointer.h"
#include "web/styles/HtmlStyles.h"
#include "webui/upload/IUploadStart.h"

namespace {

const QString kTitle = QStringLiteral("ＨＰ出力");
const QString kCrLf = QStringLiteral("\r\n");

QString placementPath(const QString& relative = {}) {
    return AppEnv::appPath(QStringLiteral("Placement") + (relative.isEmpty() ? QString() : u'/' + relative));
}

void removeFile(const QString& path) {
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw VbError(70, VbError::describe(70), QStringLiteral("fPlacementPut.pbHPout_Click"));
}

// The whole template file (CP932); a missing file is the error 53.
QString readAllText(const QString& name) {
    QFile file(AppEnv::appPath(QStringLiteral("Temp/TempPlace/") + name));
    if (!file.open(QIODevice::ReadOnly))
        throw VbError(53, VbError::describe(53), QStringLiteral("fPlacementPut.ReadAllText"));
    return TextCodec::fromCp932(file.readAll());
}

// The run's update stamp: era date, time, " 更新".
QString updateStamp() {
    const QDateTime now = Clock::now();
    return VbFormat::Format(now.date(), u"ggge年m月d日") + u' ' + now.time().toString(QStringLiteral("HH時mm分"))
           + QStringLiteral(" 更新");
}

// The status after an output (deletion false) or a deletion whose upload did not start:
// what was done here, why nothing went to the server and, for a deletion, that the
// server's pages are still there.
QString notStartedText(fPlacementPut::Upload reason, const QString& hostSetting, bool deletion) {
    using Upload = fPlacementPut::Upload;
    QString why;
    switch (reason) {
    case Upload::NoClient: why = QStringLiteral("FTPクライアントが選択されていないため"); break;
    case Upload::NoCommand: why = QStringLiteral("FTPクライアントの起動コマンドが指定されていないため"); break;
    case Upload::NoProgram: why = QStringLiteral("FFFTP実行ファイルが指定されていないため"); break;
    case Upload::NoSetting: why = QStringLiteral("ホスト設定「") + hostSetting + QStringLiteral("」にホスト名かユーザー名がないため"); break;
    default: why = QStringLiteral("アップロードを開始できなかったため"); break;
    }
    if (!deletion)
        return QStringLiteral("ファイルの出力が完了しました。") + why + QStringLiteral("、アップロードは行われていません。");
    return QStringLiteral("ファイルを削除しました。") + why
           + QStringLiteral("、アップロードは行われず、サーバー上のページは削除されていません。");
}

void makePath(const QString& folder) {
    if (!QDir().mkpath(folder))
        throw VbError(76, VbError::describe(76), QStringLiteral("fPlacementPut.pbHPout_Click"));
}

} // namespace

void fPlacementPut::pbHPout_Click() {
    setStatus(QString());
    if (m_picture->isChecked() && m_pic[1]->currentIndex() < m_pic[0]->currentIndex()) {
        MsgBox::show(QStringLiteral("写真の出力範囲が正しくありません。"), MsgBox::vbCritical, kTitle, this);
        return;
    }
    const int mode = selectedMode();
    const bool pdf = m_opPdf[0]->isChecked();
    // The hourglass lasts to the end of the run, the upload's start and the browser's included.
    WaitPointer wait;
    try {
        makePath(placementPath(QStringLiteral("pdf")));
        removeFile(placementPath(QStringLiteral("placement.htm")));
        removeFile(placementPath(QStringLiteral("placement.mtk")));
        const QString icons[2] = {QStringLiteral("get_adobe_reader.png"), QStringLiteral("pdficon_small.gif")};
        if (!QFileInfo::exists(placementPath(icons[0])) || !QFileInfo::exists(placementPath(icons[1])))
            for (const QString& icon : icons)
                SafeFile::copy(AppEnv::appPath(QStringLiteral("Icon/") + icon), placementPath(icon),
                               QStringLiteral("fPlacementPut.pbHPout_Click"));
        // Every run but the deletion makes the output, a run with no mode chosen included.
        if (pdf || mode == 3) {
            const QDir folder(placementPath(QStringLiteral("pdf")));
            for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
                removeFile(folder.filePath(name));
            removeFile(placementPath(QStringLiteral("lumpdata.zip")));
        }
        if (mode != 3)
            makeOutput(pdf);
    } catch (const AppError& e) {
        MsgBox::show(QStringLiteral("エラー番号：") + QString::number(e.number()) + QStringLiteral("\r\nエラー詳細：") + e.description(),
                     MsgBox::vbExclamation, QString(), this);
        return;
    }
    const QString hostSetting = QStringLiteral("placement");
    switch (mode) {
    case 0: {
        const Upload upload = FtpHtml(hostSetting);
        setStatus(upload == Upload::Started ? QStringLiteral("ファイルを出力し、FTPクライアントを起動しました。")
                                            : notStartedText(upload, hostSetting, false));
        break;
    }
    case 1:
        Launcher::instance().openDocument(placementPath(QStringLiteral("placement.htm")));
        setStatus(QStringLiteral("ファイルを出力し、Webブラウザを起動しました。"));
        break;
    case 2: setStatus(QStringLiteral("ファイルの出力が完了しました。")); break;
    case 3: {
        const Upload upload = FtpHtml(hostSetting);
        setStatus(upload == Upload::Started ? QStringLiteral("ファイルを削除し、FTPクライアントを起動しました。")
                                            : notStartedText(upload, hostSetting, true));
        break;
    }
    default: setStatus(QString()); break;
    }
}

void fPlacementPut::makeOutput(bool pdf) {
    mHpHelper::LogPlacementAuthFiles(QStringLiteral("客付ページファイル作成前"));
    setStatus(QStringLiteral("ファイル出力中・・・"));
    QString page = readAllText(QStringLiteral("placement_f.txt"));
    const QString items = readAllText(QStringLiteral("placement_i.txt"));
    const QString value = readAllText(QStringLiteral("placement_v.txt"));
    page.replace(QStringLiteral("[[ %更新日時% ]]"), updateStamp(), Qt::CaseSensitive);
    page.replace(QStringLiteral("[[ %会社名% ]]"), HtmlEscape::HtmlText(ConfigSetting.Company), Qt::CaseSensitive);
    QString rows;
    {
        cMatchingTemplate rowFiller;
        rowFiller.SelectBukkenNo = Numbers;
        rows = rowFiller.GetFixedKeyFromPlacement(value);
    }
    page.replace(QStringLiteral("[[ %ITEMS% ]]"), items, Qt::CaseSensitive);
    page.replace(QStringLiteral("[[ %VALUE% ]]"), rows, Qt::CaseSensitive);
    SafeFile::write(placementPath(QStringLiteral("placement.htm")), TextCodec::toCp932(page + kCrLf),
                    QStringLiteral("fPlacementPut.WriteAllText"));

    // The staging folder of the archive lives only while the run makes its files.
    const QString staging = placementPath(QStringLiteral("lumpdata"));
    QDir(staging).removeRecursively();
    const auto dropStaging = qScopeGuard([&] { QDir(staging).removeRecursively(); });
    removeFile(placementPath(QStringLiteral("lumpdata.zip")));
    const bool pictures = m_genshi->isChecked() || m_madori->isChecked() || m_picture->isChecked();
    makePath(pictures ? staging + QStringLiteral("/picture") : staging);

    PlacementExchange::Built built;
    {
        ldb::Database db;
        const auto close = qScopeGuard([&] { mShellKt::CloseObjects(db); });
        mShellKt::OpenMainDatabase(db);
        built = PlacementExchange::Build(db, Numbers,
                                         {ConfigSetting.Company, ConfigSetting.Tel, ConfigSetting.Fax, ConfigSetting.URL,
                                          ConfigSetting.Email});
        SafeFile::write(placementPath(QStringLiteral("placement.mtk")), built.bytes,
                        QStringLiteral("fPlacementPut.pbHPout_Click"));
        if (built.quotesReplaced > 0)
            Logger().InfoOut(QStringLiteral("fPlacementPut: placement.mtk の値の二重引用符（\"）を全角（＂）にしました：")
                             + QString::number(built.quotesReplaced) + QStringLiteral("箇所"));
        for (const PlacementExchange::Found& found : built.found) {
            if (pdf) {
                dDrawViewRequest sheet;
                sheet.Number = found.number;
                sheet.Class = found.cls;
                sheet.Edition = QStringLiteral("C");
                sheet.SystemFile = SettingsPaths::sysCfgFile();
                sheet.ColorFile = SettingsPaths::systemFile(QStringLiteral("SysInf.ini"));
                sheet.SearchSettingFile = SettingsPaths::sysDatFile();
                sheet.DeadlineDate = Clock::now().date().addDays(ConfigSetting.DeadLine).toString(QStringLiteral("yyyy/MM/dd"));
                ISheetOutput::ConvJPEG(sheet, 0, 0, true, true);
            }
            if (pictures) {
                const QString folder = staging + QStringLiteral("/picture/") + QString::number(found.number);
                makePath(folder);
                copyPictures(db, found.number, found.cls, folder);
            }
        }
    }
    SafeFile::copy(placementPath(QStringLiteral("placement.mtk")), staging + QStringLiteral("/placement.mtk"),
                   QStringLiteral("fPlacementPut.pbHPout_Click"));
    VBZipBas::ZipSettings& zip = VBZipBas::Settings();
    zip = VBZipBas::ZipSettings{};
    zip.RootFolder = placementPath();
    zip.ArchiveName = QStringLiteral("lumpdata.zip");
    zip.Level = '9';
    zip.Count = 2;
    zip.FileNames[0] = QStringLiteral("lumpdata/picture/*/*.jpg");
    zip.FileNames[1] = QStringLiteral("lumpdata/placement.mtk");
    if (VBZipBas::MakeZipArchive() != VBZipBas::ZE_OK)
        Logger().WarnOut(QStringLiteral("fPlacementPut: lumpdata.zip を作成できませんでした"));
    mHpHelper::LogPlacementAuthFiles(QStringLiteral("客付ページファイル作成後"));
}

void fPlacementPut::copyPictures(ldb::Database& db, qint32 number, qint32 cls, const QString& folder) {
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 画像マスタ WHERE 物件番号=?"), ldb::RecordsetKind::Snapshot, 0,
                                         {number});
    RecordsetCloser close(rs);
    const int first = m_pic[0]->currentIndex() + 1;
    const int last = m_pic[1]->currentIndex() + 1;
    for (; !rs.eof(); rs.moveNext()) {
        const qint64 kind = rs[u"種類"].toLong(-1);
        const qint64 order = rs[u"表示順"].toLong(-1);
        qint32 slot = -1;
        bool published = rs[u"公開"].toLong() != 0;
        if (kind == 0 && m_genshi->isChecked()) {
            slot = 0;
            published = true;
        } else if (kind == 1 && m_madori->isChecked() && order >= 1 && order <= 4) {
            slot = order <= 2 ? qint32(order) : qint32(order + 8);
        } else if (kind == 2 && m_picture->isChecked() && order >= first && order <= last) {
            slot = order <= 5 ? qint32(order + 3) : qint32(order + 7);
        }
        if (slot < 0)
            continue;
        const QString path = AppEnv::nativePath(
            ImageObject().ImagePath(number, slot, cls, publishFlag(published), qint32(rs[u"画像公開"].toLong())));
        if (!QFileInfo(path).isFile())
            continue;
        // Only the file-name part of the store's path names the copy.
        const QString name = QFileInfo(path).fileName();
        if (name.isEmpty() || name == u"." || name == u"..")
            continue;
        SafeFile::copy(path, folder + u'/' + name, QStringLiteral("fPlacementPut.pbHPout_Click"));
    }
}

fPlacementPut::Upload fPlacementPut::FtpHtml(const QString& hostSetting) {
    try {
        if (m_optFtp[0]->isChecked()) {
            // The client as the settings store it, not the box's unsaved text; none, no upload.
            const QString stored = ConfigSetting.FilePath.trimmed();
            if (stored.isEmpty())
                return Upload::NoProgram;
            const QString program = FindProgram(AppEnv::nativePath(stored));
            if (program.isEmpty())
                throw UploadStart::notFound(QStringLiteral("fPlacementPut.FtpHtml"));
            switch (UploadStart::startUploader(program, hostSetting, QStringLiteral("fPlacementPut.FtpHtml"))) {
            case UploadStart::Uploader::Started: return Upload::Started;
            case UploadStart::Uploader::NoProgram: return Upload::NoProgram;
            case UploadStart::Uploader::NoSetting: return Upload::NoSetting;
            }
        }
        if (m_optFtp[1]->isChecked()) {
            if (m_outerCmd->text().trimmed().isEmpty())
                return Upload::NoCommand;
            UploadStart::startCommand(m_outerCmd->text(), QStringLiteral("fPlacementPut.FtpExec"));
            return Upload::Started;
        }
    } catch (const AppError& e) {
        MsgBox::show(QStringLiteral("アップロードに失敗しました。\r\n") + QString::number(e.number()) + kCrLf + e.description(),
                     MsgBox::vbCritical, kTitle, this);
        Logger().WarnOut(QStringLiteral("FtpHtml"), e.number(), e.description(), e.source());
        return Upload::Failed;
    }
    return Upload::NoClient;
}
