// Reading a picture file into the workspace: the file choice, the name test, the page
// picker, the 1-4096 pixel limits, the 24-bit picture, the Exif notice and position,
// the size panels; the dropped file and the EXIF information key.
#include "image/viewer/dImageViewEx.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QRegularExpression>

#include "core/os/mShlwVB.h"
#include "image/IImageLinks.h"
#include "image/cImageKit.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/image/PictureFile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbFormat.h"

namespace {

const QString kOpenTitle = QStringLiteral("ファイルオープンエラー");
const QString kOpenFailed = QStringLiteral("ファイルオープン時にエラーが発生しました。");

// Whether JPEG bytes carry an Exif block (an APP1 segment starting "Exif\0\0")
// before the image data.
bool hasExif(const QByteArray& b) {
    // A JPEG starts with the marker FF D8. Anything else, including an empty buffer from a file
    // that could not be opened, counts as having no Exif.
    if (b.size() < 4 || quint8(b[0]) != 0xFF || quint8(b[1]) != 0xD8)
        return false;
    qsizetype at = 2;
    // Each segment needs four readable bytes here: two of marker, two of length. A header cut off
    // by the end of the buffer ends the search with false.
    while (at + 4 <= b.size()) {
        if (quint8(b[at]) != 0xFF)
            return false;
        const quint8 marker = quint8(b[at + 1]);
        // Start of scan (DA) or end of image (D9): no header segments are looked for beyond this
        // point.
        if (marker == 0xDA || marker == 0xD9)
            return false;
        // The length is big-endian and counts its own two bytes but not the marker. A segment at 2
        // with the bytes FF E0 00 10 has length 16, so the next one starts at 2 + 2 + 16 = 20.
        // Even a length of 0 moves on by 2, so the loop ends.
        const int length = (quint8(b[at + 2]) << 8) | quint8(b[at + 3]);
        if (marker == 0xE1 && at + 10 <= b.size() && b.mid(at + 4, 6) == QByteArray("Exif\0\0", 6))
            return true;
        at += 2 + length;
    }
    return false;
}

// "JPG Files |*.jpg|BMP Files |*.bmp|" as a Qt filter "JPG Files (*.jpg);;BMP Files (*.bmp)".
QString qtFilter(const QString& filter) {
    // Parts are taken in pairs of name and pattern. Empty parts, such as the one after a closing
    // bar, are skipped, and a last name without a pattern is dropped.
    const QStringList parts = filter.split(u'|', Qt::SkipEmptyParts);
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        entries << parts[i].trimmed() + QStringLiteral(" (") + parts[i + 1].trimmed() + u')';
    return entries.join(QStringLiteral(";;"));
}

// The filter of an extension list ("*;jpg;jpeg"), one entry per item in its order: "*"
// stands for every file.
QString extensionFilter(const QString& extensions) {
    // For example "*;jpg" gives "全てのファイル (*);;JPG Files (*.jpg)".
    QStringList entries;
    for (const QString& item : extensions.split(u';', Qt::SkipEmptyParts)) {
        const QString e = item.trimmed();
        if (e == u"*")
            entries << QStringLiteral("全てのファイル (*)");
        else if (!e.isEmpty())
            entries << e.toUpper() + QStringLiteral(" Files (*.") + e + u')';
    }
    return entries.join(QStringLiteral(";;"));
}

} // namespace

bool dImageViewEx::IsImageFileName(const QString& path) {
    static const QRegularExpression words(QStringLiteral("jpg|jpeg|bmp|png|pcx|fpx|tif|tiff|gif"),
                                          QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::MultilineOption);
    return words.match(path).hasMatch();
}

void dImageViewEx::openError(int code) const {
    MsgBox::show(kOpenFailed + QStringLiteral("\r\nエラーコード：") + QString::number(code),
                 MsgBox::vbOKOnly | MsgBox::vbCritical, kOpenTitle);
}

// A given name is returned as it is, without a dialog. An empty result means that the user
// cancelled, and OpenImageFile then stops without a message.
QString dImageViewEx::chooseFile(const QString& FileName) {
    if (!FileName.isEmpty())
        return FileName;
    // The standard dialog (DialogBoxMode 1) takes the filter; the picture dialogs the
    // settings name otherwise (old or new) take the extension list.
    FileChooser::OpenRequest request;
    request.title = QStringLiteral("ファイル名を指定してください");
    // The last folder is used only while it still exists; OpenImageFile updates it after a
    // successful open.
    request.folder = !InitDirectory.isEmpty() && QFileInfo(InitDirectory).isDir()
                         ? InitDirectory
                         : AppEnv::appPath(QStringLiteral("Temp\\"));
    request.filter = Settings.UseCommonFileDialog() ? qtFilter(OpenFilter) : extensionFilter(OpenExtensions);
    const QString chosen = FileChooser::openFile(request, this);
    if (!chosen.isEmpty())
        AppEnv::makeAppFolderCurrent();  // the dialog may have moved it
    return chosen;
}

// Shows its own message when reading fails and leaves the code in m_lastImagingError, which is 0
// after a good read. pageCount is set only once the page has been read. The image may already be
// replaced when false comes back for its size, so callers must check the result before using it.
bool dImageViewEx::readImagePage(const QString& path, int page, QImage& image, int& pageCount) {
    PictureFile::Info info;
    int code = 0;
    const bool read = PictureFile::examine(path, page, info, &code) && PictureFile::read(path, page, image, &code);
    m_lastImagingError = read ? 0 : code;
    if (!read) {
        openError(code);
        return false;
    }
    pageCount = info.imageCount;
    if (!cImageKit::CheckPixelSize(image.width(), image.height(), kOpenTitle))
        return false;
    // Cleared for each page read, so a picture without Exif does not keep the position of the one
    // before.
    ExifLatLong.Clear();
    IsExifLatLong = false;
    QFile file(path);
    QByteArray head;
    if (file.open(QIODevice::ReadOnly))
        head = file.read(128 * 1024);
    if (hasExif(head)) {
        // OpenImageFile reads a multi-page file twice through this method; the flag keeps the
        // notice from appearing again.
        if (!ExifNoticeShown) {
            MsgBox::show(QStringLiteral("読み込まれた画像はExif(付属情報付きJpeg)です。\r\n\r\n"
                                        "＠keltoでは付属情報を除いてノーマルなJpegファイルとして保存します。\r\n"
                                        "(読込元ファイルには影響がありません。)"),
                         MsgBox::vbOKOnly | MsgBox::vbInformation, QStringLiteral("Exif(Jpeg)画像が読み込まれました"));
            ExifNoticeShown = true;
        }
        if (AllowExifLatLong) {
            if (IImageLinks* links = IImageLinks::instance()) {
                // Reading the head moved the file position, so go back to the start: the reader is
                // given the whole file, not just the first 128 KB.
                file.seek(0);
                IsExifLatLong = links->readExifLatLong(ExifLatLong, file.readAll());
            }
        }
    }
    // The size panel shows the page as the file describes it.
    m_pageInfoBits = info.bitCount;
    return true;
}

// With no backup the current picture stays; the view is refreshed either way.
void dImageViewEx::restoreBackup() {
    if (!BackupImage.isNull())
        m_picture = BackupImage;
    ApplyZoom(ZoomMode, ZoomFactor, false);
}

bool dImageViewEx::OpenImageFile(const QString& FileName, bool AskPage) {
    const QString path = chooseFile(FileName);
    if (path.isEmpty())
        return false;
    // Keeps the closing slash: "C:/pics/a.jpg" gives "C:/pics/". A name without a slash gives an
    // empty folder, and InitDirectory is then left alone further down.
    const QString folder = path.left(path.lastIndexOf(u'/') + 1);
    if (!IsImageFileName(path)) {
        MsgBox::show(QStringLiteral("このファイルは読み込み対象外です。\r\n") + path,
                     MsgBox::vbOKOnly | MsgBox::vbCritical, kOpenTitle);
        return false;
    }
    // BackupImage is the same member the edit bar keeps its unannotated picture in. From here on
    // every failure leaves through fail, which puts the picture back before it drops the backup.
    BackupImage = m_picture;
    auto fail = [this] {
        restoreBackup();
        BackupImage = QImage();
        return false;
    };
    try {
        QImage image;
        int pages = 1;
        // The first page is read before anything is asked, because this call also tells how many
        // pages the file has.
        if (!readImagePage(path, 0, image, pages))
            return fail();
        // -1 stands for a file with a single page. With several pages the number counts from 0,
        // and page 0 is taken when AskPage is false.
        int pageNumber = -1;
        if (pages > 1) {
            pageNumber = 0;
            if (AskPage) {
                int code = 0;
                const int chosen = cImageKit::ChoosePage(path, &code);
                // A negative page with code 0 ends the opening without a message; any other code
                // is reported first.
                if (chosen < 0) {
                    if (code != 0)
                        openError(code);
                    return fail();
                }
                pageNumber = chosen;
            }
            if (!readImagePage(path, pageNumber, image, pages)) {
                openError(m_lastImagingError);
                return fail();
            }
        }
        if (image.format() != QImage::Format_RGB888) {
            image = image.convertToFormat(QImage::Format_RGB888);
            // convertToFormat returns a null image when it fails, for instance for lack of memory.
            if (image.isNull()) {
                openError(PictureFile::DecodeFailed);
                return fail();
            }
        }
        // The dialog's fields change only from here on, after all checks have passed, so a refused
        // file leaves the source name, the sizes and the page as they were.
        m_picture = image;
        SourceFile = path;
        LoadedWidth = image.width();
        LoadedHeight = image.height();
        PageIndex = pageNumber;
        if (!folder.isEmpty())
            InitDirectory = folder;
        IsModified = false;
        LoadedImage = image;
        BaseImage = image;
        ImageWidth = image.width();
        ImageHeight = image.height();
        ApplyZoom(ZoomMode, ZoomFactor, false);
        showSizePanels(path, image.width(), image.height(), m_pageInfoBits);
        BackupImage = QImage();
        return true;
    } catch (const std::exception& e) {
        // An AppError brings its own number and description. Other exceptions are shown with
        // number 0 and their what() text, read in the local code page.
        const auto* app = dynamic_cast<const AppError*>(&e);
        MsgBox::show(kOpenFailed + QStringLiteral("\r\n") + QString::number(app ? app->number() : 0)
                         + QStringLiteral("\r\n") + (app ? app->description() : QString::fromLocal8Bit(e.what())),
                     MsgBox::vbOKOnly | MsgBox::vbCritical, kOpenTitle);
        return fail();
    }
}

void dImageViewEx::showSizePanels(const QString& path, int width, int height, int bitCount) {
    setPanel(3, QStringLiteral("画像ｻｲｽﾞ : %1 × %2 × %3bit").arg(width).arg(height).arg(bitCount));
    // The file size is taken from the disk, while the dimensions and bit depth come from the
    // caller.
    const qint64 size = QFileInfo(path).size();
    setPanel(4, QStringLiteral("ﾌｧｲﾙｻｲｽﾞ : ") + mShlwVB::FormatKBSize(double(size)) + QStringLiteral(" ( ")
                    + VbFormat::Format(double(size), QStringLiteral("###,###")) + QStringLiteral(" バイト )"));
}

void dImageViewEx::DropFile(const QString& path) {
    if (!IsNewImage)
        return;
    // As the open command, less ending an edit: the tool pane closes.
    if (OpenImageFile(path, true)) {
        // Runs only after a successful open, so a cancelled or refused file leaves the tool panel,
        // the selection and the trim area untouched.
        newImageOpened();
        ShowToolPanel(false, -1);
        SetSelectMode(false, false);
        SetTrimArea(0, 0, 0, 0);
    }
}

void dImageViewEx::keyPressEvent(QKeyEvent* event) {
    // The modifiers must be exactly Ctrl and Shift; with Alt held as well the key goes to QDialog
    // like any other, which keeps its own handling of Enter and Escape working.
    if (event->key() == Qt::Key_C && event->modifiers() == (Qt::ShiftModifier | Qt::ControlModifier)) {
        MsgBox::show(ExifLatLong.GetInformation(), MsgBox::vbOKOnly, QApplication::applicationDisplayName());
        return;
    }
    QDialog::keyPressEvent(event);
}
