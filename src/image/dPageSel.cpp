/*
 * Shows one image of a multi-image file at a time and turns the user's choice into a 0-based
 * index. ShowDlg stores the path, starts at page 1 and enters the modal loop only when ShowPage
 * has drawn that page. The arrow buttons move m_currentPage and call ShowPage again, which reads
 * the file anew for each page. m_currentPage also carries the answer: OK leaves it as it is,
 * Cancel sets it to 0, and ShowDlg returns it less one.
 */
#include "image/dPageSel.h"

#include "platform/dialogs/MessageService.h"
#include "platform/dialogs/NormalPointer.h"
#include "platform/image/PictureFile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbError.h"
#include "ui/Twips.h"
#include "core/syslib/SysLib_windows.h"
#include "ui/WaitPointer.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

namespace {

// Integer division drops the remainder. A TwipsPerPixel of zero or less falls back to 15, which
// also avoids a division by zero: at 15, the dialog width of 4755 twips becomes 317 pixels.
int px(int twips) {
    return twips / (TwipsPerPixel > 0 ? TwipsPerPixel : 15);
}

QRect twipRect(int left, int top, int width, int height) {
    return QRect(px(left), px(top), px(width), px(height));
}

QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& r) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(r);
    return l;
}

} // namespace

// Every child gets this dialog as its Qt parent, so the raw pointers kept in the members need no
// delete. The two subclasses differ here only in the object name given to the preview label.
dPageSelBase::dPageSelBase(const QString& previewName)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::CustomizeWindowHint) {
    setWindowTitle(QStringLiteral("複数イメージの選択"));
    setModal(true);
    setFixedSize(px(4755), px(4275));

    label(this, QStringLiteral("Label1"), QStringLiteral("ファイルに複数のイメージが存在します"),
          twipRect(180, 180, 2970, 180));
    label(this, QStringLiteral("Label2"), QStringLiteral("取り込みたいイメージを選択してください"),
          twipRect(180, 420, 3015, 180));
    m_preview = label(this, previewName, QString(), twipRect(180, 720, 3030, 3030));
    m_preview->setFrameShape(QFrame::Box);
    m_preview->setAlignment(Qt::AlignCenter);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("pbOk"));
    m_ok->setGeometry(twipRect(3360, 720, 1215, 375));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("pbCancel"));
    cancel->setGeometry(twipRect(3360, 1200, 1215, 375));

    label(this, QStringLiteral("Label3"), QStringLiteral("幅"), twipRect(3420, 3060, 420, 180));
    label(this, QStringLiteral("Label4"), QStringLiteral("高さ"), twipRect(3420, 3300, 420, 180));
    label(this, QStringLiteral("Label5"), QStringLiteral("色数"), twipRect(3420, 3540, 420, 180));
    // The value labels are twice the 360 twips of the layout: at our fonts "0000" is
    // about 31 px wide, and 360 twips (24 px) would cut a four-digit size.
    m_width = label(this, QStringLiteral("labWidth"), QStringLiteral("0000"), twipRect(3900, 3060, 360 * 2, 180));
    m_height = label(this, QStringLiteral("labHeight"), QStringLiteral("0000"), twipRect(3900, 3300, 360 * 2, 180));
    m_bitCount = label(this, QStringLiteral("labBitCount"), QStringLiteral("0000"), twipRect(3900, 3540, 360 * 2, 180));

    m_prev = new QToolButton(this);
    m_prev->setObjectName(QStringLiteral("pbPrev"));
    m_prev->setArrowType(Qt::LeftArrow);
    m_prev->setGeometry(twipRect(180, 3780, 675, 315));
    m_panel = label(this, QStringLiteral("SSPanel1"), QString(), twipRect(900, 3780, 1575, 315));
    m_panel->setFrameShape(QFrame::Panel);
    m_panel->setFrameShadow(QFrame::Sunken);
    m_panel->setAlignment(Qt::AlignCenter);
    m_next = new QToolButton(this);
    m_next->setObjectName(QStringLiteral("pbNext"));
    m_next->setArrowType(Qt::RightArrow);
    m_next->setGeometry(twipRect(2520, 3780, 675, 315));

    connect(m_prev, &QToolButton::clicked, this, &dPageSelBase::prevClicked);
    connect(m_next, &QToolButton::clicked, this, &dPageSelBase::nextClicked);
    connect(m_ok, &QPushButton::clicked, this, &dPageSelBase::okClicked);
    connect(cancel, &QPushButton::clicked, this, &dPageSelBase::cancelClicked);
}

dMultiPageSel::dMultiPageSel() : dPageSelBase(QStringLiteral("ImageKit1")) { setObjectName(QStringLiteral("dMultiPageSel")); }

dIKPageSel::dIKPageSel() : dPageSelBase(QStringLiteral("Ik5Disp1")) { setObjectName(QStringLiteral("dIKPageSel")); }

std::int16_t dPageSelBase::ShowDlg(const QString& path) {
    // The wait pointer covers only the first read. It is released before exec(), or it would stay
    // up while the user chooses.
    WaitPointer wait;
    m_currentPage = 1;
    m_filePath = path;
    if (ShowPage() != 0) {
        m_currentPage = 0;
        return -1;
    }
    wait.release();
    m_prev->setEnabled(false);
    // Next starts enabled whatever the page count. With a single image the first click changes no
    // page, and nextClicked then disables the button.
    m_next->setEnabled(true);
    SysLib::CentreOnScreen(this);
    // The choice is the user's: the normal pointer over it, even inside a caller's run.
    const MsgBox::NormalPointer normal;
    exec();
    // Accepting on page 3 returns 2. Cancel leaves m_currentPage at 0, so the result is -1, the
    // same as for a first page that failed.
    return static_cast<std::int16_t>(m_currentPage - 1);
}

// Returns 0 once the picture and its figures are on screen, or -1 on failure. The labels are set
// only after all reads have succeeded, so a failed page leaves the previous one's picture and
// numbers standing.
std::int16_t dPageSelBase::ShowPage() {
    if (m_filePath.isEmpty())
        return -1;
    try {
        const QString path = AppEnv::nativePath(m_filePath);
        int error = 0;
        PictureFile::Info info;
        // The first examine looks at image 0 merely to learn how many images there are; the one
        // below fills info again with the size and colour depth of the page being shown.
        if (!PictureFile::examine(path, 0, info, &error)) {
            recordError(error);
            return -1;
        }
        m_pageCount = info.imageCount;
        QImage image;
        // m_currentPage counts from 1 but the reader counts from 0, so page 1 is image 0.
        if (!PictureFile::read(path, m_currentPage - 1, image, &error) ||
            !PictureFile::examine(path, m_currentPage - 1, info, &error)) {
            recordError(error);
            return -1;
        }
        const QSize box = m_preview->contentsRect().size();
        // Images are only ever shrunk. In a box of 200 by 200, one of 400 by 200 is drawn at 200
        // by 100, while one of 100 by 50 keeps its size.
        m_preview->setPixmap(QPixmap::fromImage(
            image.size().boundedTo(box) == image.size() ? image
                                                        : image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        m_width->setText(QString::number(info.width));
        m_height->setText(QString::number(info.height));
        m_bitCount->setText(QString::number(info.bitCount));
        m_panel->setText(QString::number(m_currentPage) + QStringLiteral(" / ") + QString::number(m_pageCount));
        return 0;
    } catch (const AppError& e) {
        recordError(e.number());
        MsgBox::show(QStringLiteral("Error : ") + QString::number(e.number()) + QStringLiteral("\r\n") + e.description(),
                     MsgBox::vbOKOnly | MsgBox::vbCritical, QApplication::applicationDisplayName());
        return -1;
    } catch (const std::bad_alloc&) {
        recordError(7);
        MsgBox::show(QStringLiteral("Error : 7\r\n") + VbError::describe(7), MsgBox::vbOKOnly | MsgBox::vbCritical,
                     QApplication::applicationDisplayName());
        return -1;
    }
}

void dPageSelBase::prevClicked() {
    if (m_currentPage > 1) {
        --m_currentPage;
        ShowPage();
    }
    m_prev->setEnabled(m_currentPage != 1);
    m_next->setEnabled(true);
}

void dPageSelBase::nextClicked() {
    if (m_currentPage < m_pageCount) {
        ++m_currentPage;
        ShowPage();
    }
    m_next->setEnabled(m_currentPage != m_pageCount);
    m_prev->setEnabled(true);
}

void dPageSelBase::okClicked() {
    m_preview->clear();
    accept();
}

void dPageSelBase::cancelClicked() {
    // This 0 is what ShowDlg turns into -1, so it must be set before the dialog closes.
    m_currentPage = 0;
    m_preview->clear();
    QDialog::reject();
}

// The close box counts as Cancel.
void dPageSelBase::reject() {
    cancelClicked();
}
