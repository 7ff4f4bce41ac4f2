// fHpFlash: the main tool bar's save, preview and upload commands.
#include <QAction>
#include <QImage>

#include "core/config/ConfigSetting.h"
#include "core/log/cLogger2.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/Launcher.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbError.h"
#include "ui/ToolBar.h"
#include "ui/WaitPointer.h"
#include "web/flash/cHpFlashManager.h"
#include "webui/flash/cLVWFlashThumb.h"
#include "webui/flash/fHpFlash.h"
#include "webui/upload/IUploadStart.h"

namespace {

// FtpHtml passes this name on only when ConfigSetting.UseFtpClient is 0; with 1 the name goes
// unused.
const QString kHostSetting = QStringLiteral("kelto_flash");
// Pixel size asked of CreateSlide for each preview picture: 270 wide, 200 high.
constexpr int kSlideWidth = 270;
constexpr int kSlideHeight = 200;

// The clicked tool stays disabled and the pointer busy while its command runs.
class BusyTool {
public:
    // The tool bar is held by reference and must outlive this object, while the id is a copy. Make
    // the object after the early checks and questions, so that a refused command does not touch
    // the tool.
    BusyTool(ToolBar& tools, const QString& id) : m_tools(tools), m_id(id) { m_tools.setEnabled(m_id, false); }
    // Runs on every way out of the command, early return and exception included. It enables the
    // tool without regard to its state before.
    ~BusyTool() { m_tools.setEnabled(m_id, true); }

private:
    ToolBar& m_tools;
    QString m_id;
    WaitPointer m_wait;
};

} // namespace

void fHpFlash::listDisplayRefresh() {
    m_thumbnail->Refresh(true);
    ThumbChangeCount(m_thumbnail->Count());
}

void fHpFlash::ID_Preview2_Click() {
    // The text boxes are written to a slide when the selection changes or a command runs, so what
    // was typed last must be stored here or the output would miss it.
    if (!m_shownSlide.isEmpty())
        StoreSlideTexts(m_shownSlide);
    if (!CheckOutputFolder())
        return;
    const QString title = QStringLiteral("プレビュー表示");
    BusyTool busy(*m_mainTools, QStringLiteral("ID_Preview2"));
    try {
        m_manager->RefreshList(true);
        // False ends the command without a page, a browser or a message.
        if (m_manager->MakeXMLList()) {
            m_manager->MakePreview();
            m_manager->WriteXML(true);
            for (const cHpFlashManager::OutputItem& item : m_manager->OutputList()) {
                QImage slide;
                // A slide that cannot be drawn is skipped and the loop goes on with the next. Tag
                // is the file name below the work images folder.
                if (m_thumbnail->CreateSlide(item.Value, QSize(kSlideWidth, kSlideHeight), slide))
                    m_thumbnail->SaveJpegFromPicture(slide, m_manager->WorkImagesPath() + u'/' + item.Tag);
            }
            // The browser shows the page; nothing waits for it.
            Launcher::instance().openDocument(m_manager->PreviewRoot() + QStringLiteral("index.html"));
            listDisplayRefresh();
        }
    } catch (const AppError& e) {
        // BusyTool stands outside the try, so the tool is still disabled while this message is
        // open.
        MsgBox::show(QStringLiteral("Error : ") + QString::number(e.number()) + u'\n' + e.description(), MsgBox::vbCritical,
                     title, this);
        Logger().WarnOut(QStringLiteral("fHpFlash.ID_Preview2"), e.number(), e.description(), e.source());
    }
}

void fHpFlash::ID_Save_Click() {
    if (!m_shownSlide.isEmpty())
        StoreSlideTexts(m_shownSlide);
    if (!CheckOutputFolder())
        return;
    BusyTool busy(*m_mainTools, QStringLiteral("ID_Save"));
    // No message is given here when WriteFlash returns false; the list then stays as it was.
    if (WriteFlash()) {
        MsgBox::show(QStringLiteral("保存しました。"), MsgBox::vbInformation, QStringLiteral("ファイル保存"), this);
        listDisplayRefresh();
    }
}

void fHpFlash::ID_Output_Click() {
    if (!m_shownSlide.isEmpty())
        StoreSlideTexts(m_shownSlide);
    if (!CheckOutputFolder())
        return;
    if (MsgBox::show(QStringLiteral("選択した画像をホームページへアップロードします。よろしいですか？"),
                     MsgBox::vbYesNo | MsgBox::vbQuestion, QStringLiteral("FTP出力"), this) != MsgBox::vbYes)
        return;
    // Made after the question is answered, so the wait pointer does not show while the user
    // decides.
    BusyTool busy(*m_mainTools, QStringLiteral("ID_Output"));
    if (WriteFlash()) {
        // The result is not needed: FtpHtml reports its own failure, and the list is refreshed
        // either way because the files are already written.
        FtpHtml(kHostSetting);
        listDisplayRefresh();
    }
}

// Returns true when the start of the upload raised no AppError, which says nothing about the
// transfer itself. UseFtpClient 0 starts the upload program, 1 the configured command line.
bool fHpFlash::FtpHtml(const QString& hostSetting) {
    try {
        // The start functions report in two ways, by result value and by exception. The switch
        // turns the two failing results into exceptions, so one handler shows and logs them.
        if (ConfigSetting.UseFtpClient == 0) {
            // The upload program with the host setting's name; the password stays in its
            // settings file, never on the command line.
            switch (UploadStart::startUploader(Launcher::findProgram(QStringLiteral("q5_ftp")), hostSetting,
                                               QStringLiteral("fHpFlash.FtpHtml"))) {
            case UploadStart::Uploader::Started: break;
            case UploadStart::Uploader::NoProgram: throw UploadStart::notFound(QStringLiteral("fHpFlash.FtpHtml"));
            case UploadStart::Uploader::NoSetting:
                throw VbError(5, QStringLiteral("FTPホスト設定「") + hostSetting + QStringLiteral("」に接続先とユーザー名がありません。"),
                              QStringLiteral("fHpFlash.FtpHtml"));
            }
        } else if (ConfigSetting.UseFtpClient == 1) {
            UploadStart::startCommand(ConfigSetting.OuterFtpCmdFlash, QStringLiteral("fHpFlash.FtpExec"),
                                      UploadStart::FailureLog::ProgramThere);
        }
        return true;
    } catch (const AppError& e) {
        MsgBox::show(QStringLiteral("FTP出力に失敗しました。\r\n") + QString::number(e.number()) + QStringLiteral("\r\n") +
                         e.description(),
                     MsgBox::vbCritical, QStringLiteral("FTP出力"), this);
        Logger().WarnOut(QStringLiteral("FtpHtml"), e.number(), e.description(), e.source());
        return false;
    }
}
