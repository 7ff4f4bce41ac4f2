// fAdvView: the flyer saved as JPEG, PDF or metafile, and mailed as a JPEG attachment.
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>

#include "core/config/ConfigSetting.h"
#include "core/config/cImageObject.h"
#include "core/log/ErrorInfo.h"
#include "core/os/ProcessFolders.h"
#include "flyer/fAdvView.h"
#include "mail/cMailOutlook.h"
#include "mail/mMail_compose.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/image/JpegWriter.h"
#include "platform/os/AppEnv.h"
#include "platform/os/SafeFile.h"
#include "platform/print/EmfFile.h"
#include "platform/print/PageDocument.h"
#include "platform/print/PrintPreview.h"
#include "platform/vb/VbError.h"
#include "ui/Twips.h"
#include "ui/WaitPointer.h"

namespace {

// PageImage and SavePageEmf divide by this value, so a ratio of zero or below is replaced by 15,
// the figure for a 96 dpi screen (1440 / 96 = 15).
int twipsPerPixel() {
    return TwipsPerPixel > 0 ? TwipsPerPixel : 15;
}

void showWriteError(QWidget* owner, const QString& path, const QString& reason) {
    MsgBox::show(QStringLiteral("ファイルを保存できませんでした。\r\n") + path + (reason.isEmpty() ? QString() : QStringLiteral("\r\n") + reason),
                 MsgBox::vbExclamation, QStringLiteral("エラー情報"), owner);
}

} // namespace

// An empty result means that no name was chosen, and ExportFlyer then stops. As a side effect the
// chosen folder is kept in m_lastExportFolder, where the next dialog starts.
QString fAdvView::AskExportFileName() {
    const QString start = m_lastExportFolder.isEmpty()
                              ? AppEnv::nativePath(ImageObject().programFolder() + QStringLiteral("Temp\\"))
                              : m_lastExportFolder;
    QString name = FileChooser::saveFile(
        {.title = QStringLiteral("ファイル名を指定してください"),
         .folder = start,
         .fileName = QString(),
         .filter = QStringLiteral("JPEGファイル(*.jpg);;Adobe PDFファイル(*.pdf);;拡張メタファイル(*.emf)"),
         .defaultSuffix = QStringLiteral("jpg")},
        this);
    // ExportFlyer picks the format from the name, so a bare "flyer" has to become "flyer.jpg" here
    // or nothing would be written.
    if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".jpg");   // the dialog's default extension
    if (!name.isEmpty()) {
        // The folder keeps its closing slash: "C:/out/a.jpg" gives "C:/out/". A name without a
        // forward slash leaves the remembered folder as it was.
        const qsizetype slash = name.lastIndexOf(u'/');
        if (slash >= 0)
            m_lastExportFolder = name.left(slash + 1);
    }
    return name;
}

void fAdvView::ExportFlyer() {
    const QString name = AskExportFileName();
    // Created only after the dialog has closed, so the wait pointer does not cover the time in
    // which the user picks a name.
    WaitPointer wait;
    if (name.isEmpty())
        return;
    // The first extension found names the format, letter case ignored.
    if (name.contains(QStringLiteral(".jpg"), Qt::CaseInsensitive))
        SavePageJpeg(name);
    else if (name.contains(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        SaveDocumentPdf(name);
    else if (name.contains(QStringLiteral(".emf"), Qt::CaseInsensitive))
        SavePageEmf(name);
    AppEnv::makeAppFolderCurrent();   // the dialog may have moved it
}

// Renders the page now shown in the preview at screen resolution. SavePageJpeg and SavePageEmf
// both build on this image, so a change to its size or colours reaches both formats.
QImage fAdvView::PageImage() const {
    // The preview counts pages from 1 and render from 0. A preview page of 0 also ends up at index
    // 0.
    const int page = std::max(0, m_preview->page() - 1);
    const int tpp = twipsPerPixel();
    // The division drops the remainder: a page 11906 twips wide at 15 twips per pixel gives 793
    // pixels. The lower bound of 1 below keeps QImage from becoming null for a page without size.
    const int width = int(std::lround(m_document->pageWidth())) / tpp;
    const int height = int(std::lround(m_document->pageHeight())) / tpp;
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    // With no such page in the document the image stays plain white and is still returned at full
    // size.
    if (page < m_document->pageCount()) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The factor comes from the rounded-down pixel size, not from 1 / tpp, so the whole page
        // fits: 793 / 11906 maps the right edge exactly onto the last pixel column.
        painter.scale(double(image.width()) / m_document->pageWidth(), double(image.height()) / m_document->pageHeight());
        m_document->render(painter, page);
    }
    // Dots per metre: 1440 / 15 = 96 per inch, divided by 0.0254 is 3779.5, stored as 3779. It
    // lets readers of the image recover the page's physical size.
    const int dpm = int(1440.0 / tpp / 0.0254);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    return image;
}

bool fAdvView::SavePageJpeg(const QString& path) {
    const QByteArray bytes = JpegWriter::encode(PageImage(), JpegWriter::Options{});
    QSaveFile file(AppEnv::nativePath(path));
    // The tests run in order, so an empty encoding never opens the file. QSaveFile writes to a
    // temporary file until it is committed, so a failure before that leaves an earlier file under
    // this name unchanged.
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
        !SafeFile::commit(file)) {
        showWriteError(this, path, file.errorString());
        return false;
    }
    return true;
}

bool fAdvView::SaveDocumentPdf(const QString& path) {
    QString error;
    // The PDF does not pass through PageImage: the document writes itself, so the page shown in
    // the preview plays no part here.
    if (m_document->savePdf(AppEnv::nativePath(path), &error))
        return true;
    showWriteError(this, path, error);
    return false;
}

bool fAdvView::SavePageEmf(const QString& path) {
    QString error;
    // The resolution has to be the one PageImage used for its pixel size, 96 for 15 twips per
    // pixel, or the picture would change its size on paper.
    if (EmfFile::write(PageImage(), 1440.0 / twipsPerPixel(), AppEnv::nativePath(path), &error))
        return true;
    showWriteError(this, path, error);
    return false;
}

QString fAdvView::MailAttachmentPath() const {
    static const QString digits[] = {QStringLiteral("１"), QStringLiteral("２"), QStringLiteral("４"), QStringLiteral("８")};
    // Frame types 0 to 3 index the full-width digits, so type 2 gives "チラシ４.jpg". Another value is
    // written in plain digits, which also keeps the array index in range.
    const QString digit = m_frameType >= 0 && m_frameType <= 3 ? digits[m_frameType] : QString::number(m_frameType);
    const QString folder = ProcessFolders::path(QStringLiteral("advmail"));
    if (folder.isEmpty())
        return QString();
    return folder + QStringLiteral("チラシ") + digit + QStringLiteral(".jpg");
}

void fAdvView::MailFlyer() {
    QString subject, body;
    {
        WaitPointer wait;
        const QString attachment = MailAttachmentPath();
        // The attachment must be on disk before the mail is built. SavePageJpeg has already shown
        // its own message when it fails, while an empty path ends the method silently.
        if (attachment.isEmpty() || !SavePageJpeg(attachment))
            return;
        mMail::ChooseTemplateSign(1, 1, subject, body, QString(), QString(), false, false, -1, -1, false, false);
        MailByMailProgram(subject, body, attachment);
        AppEnv::makeAppFolderCurrent();
    }
}

void fAdvView::MailByMailProgram(const QString& subject, const QString& body, const QString& attachment) {
    // Every mailer mode goes through the one hand-over: the mail program (0, 1) or the
    // compose window (2 and above).
    try {
        cMailOutlook mail;
        mail.setSubject(subject);
        mail.setBodyType(0);
        mail.setBody(body);
        if (!attachment.isEmpty())
            mail.AddAttachment(QString(), attachment);
        mail.setOutlookType(ConfigSetting.OutlookMode);
        mail.Send(this);
    } catch (const AppError& e) {
        const int number = e.number();
        // Number 32001 is passed over only in modes 0 and 1. In mode 2 and above the same number
        // reaches the message box.
        if (number == 0 || (number == 32001 && ConfigSetting.OutlookMode <= 1))
            return;   // sending cancelled by the user in the mail program
        MsgBox::show(QStringLiteral("メール送信エラー\r\nErrNo : ") + QString::number(number) + QLatin1Char(' ') + e.description(),
                     MsgBox::vbCritical, QStringLiteral("メール送信"), this);
    }
}
