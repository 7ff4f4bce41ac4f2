/*
 * Plays a movie in a modal window, either one the user opens or the one stored for an entry, and
 * can save, register or delete the stored one. LoadMovie only tests that a file opens and records
 * its paths; PlayAction then opens it for real and starts it. A 100 ms timer drives RefreshStatus,
 * which copies the device's mode and position to the slider and labels, and is stopped while the
 * user seeks. Closing runs through done(), which releases the device before the temporary copies
 * are deleted.
 */
#include "image/movie/dMoviePlay.h"
#include "ui/WindowFrame.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QPainter>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>

#include "core/config/cImageObject.h"
#include "core/os/ProcessFiles.h"
#include "core/os/cShlwVB.h"
#include "core/os/mWin32Api.h"
#include "core/syslib/SysLib_windows.h"
#include "image/IImageOwner.h"
#include "image/ImageTable.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/media/cMciVideo.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "ui/WaitPointer.h"
#include "ui/ToolBar.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"

namespace {

// The placement is restored and saved under the same number, so both uses must change together.
constexpr int kPlacement = 43;

// A slider that shows the played part as a selection along its groove, as a track bar
// does: the band from the property "SelStart" over "SelLength" steps.
class SelectionSlider : public QSlider {
public:
    using QSlider::QSlider;
    // Called on every timer tick, so an unchanged band returns early and costs no repaint. A
    // property that was never set reads as 0, which makes a new slider one without a band.
    void setSelection(int start, int length) {
        if (property("SelStart").toInt() == start && property("SelLength").toInt() == length)
            return;
        setProperty("SelStart", start);
        setProperty("SelLength", length);
        update();
    }

protected:
    // The base class paints first and the band goes over it. An empty band or an empty range draws
    // nothing.
    void paintEvent(QPaintEvent* event) override {
        QSlider::paintEvent(event);
        const int start = property("SelStart").toInt(), length = property("SelLength").toInt();
        if (length <= 0 || maximum() <= minimum())
            return;
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
        const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
        const int span = groove.width() - handle.width();
        // Maps a value to the x of the handle's centre, so the band ends under the middle of the
        // handle. With a groove 210 wide starting at 0, a handle 10 wide and a range of 0 to 100,
        // value 50 gives 5 + 100 = 105. The clamp keeps a band that reaches past the range inside
        // the groove.
        const auto at = [&](int value) {
            return groove.left() + handle.width() / 2
                   + QStyle::sliderPositionFromValue(minimum(), maximum(), std::clamp(value, minimum(), maximum()), span);
        };
        const int x0 = at(start), x1 = at(start + length);
        QPainter painter(this);
        painter.fillRect(QRect(QPoint(x0, groove.center().y() - 2), QPoint(x1, groove.center().y() + 1)),
                         palette().color(QPalette::Highlight));
    }
};
constexpr int kMinWidth = 500;
constexpr int kMinHeight = 480;
const QString kTitle = QStringLiteral("動画表示");

// The function-local static is built on first use and is the single hook shared by setShowHook and
// showModal. While it is empty, showModal runs the normal modal loop.
std::function<void(dMoviePlay&)>& showHook() {
    static std::function<void(dMoviePlay&)> hook;
    return hook;
}

QString workFolder() { return AppEnv::nativePath(ImageObject().programFolder() + ImageObject().TEMPSourcePath()); }

QLabel* caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// The window lives on the stack of the factory call: the fields are copied in, OpenDlg or ViewDlg
// runs until the window has closed, and nullptr is returned because no widget is left to hand
// over. The fields must be set before that call, since both methods read them at once.
void dMoviePlay::registerWindow() {
    WindowRegistry::registerFactory<dMoviePlayRequest>(
        [](const FeatureRequest&, const dMoviePlayRequest& r) -> QWidget* {
            dMoviePlay window;
            window.DispCode = r.DispCode;
            window.Symbol = r.Symbol;
            window.Number = r.Number;
            window.Class = r.Class;
            window.ImgUpload = r.ImgUpload;
            window.ImgMember = r.ImgMember;
            window.InitPath = r.InitPath;
            if (r.mode == dMoviePlayRequest::Mode::Open) {
                const QString folder = window.OpenDlg(r.Owner, r.FileName);
                if (r.InitPathResult)
                    *r.InitPathResult = folder;
            } else {
                window.ViewDlg(r.Owner, r.Edit);
            }
            return nullptr;
        });
}

void dMoviePlay::setShowHook(std::function<void(dMoviePlay&)> hook) { showHook() = std::move(hook); }

QString dMoviePlay::TempCopyPrefix() { return QStringLiteral("_copy_") + ProcessFiles::tag() + QStringLiteral("_"); }

// Builds the widgets, wires them and creates the video device last. The handlers connected before
// that use m_video only when they run, which is after construction.
dMoviePlay::dMoviePlay() : QDialog(nullptr) {
    setObjectName(QStringLiteral("dMoviePlay"));
    setWindowTitle(kTitle);
    setModal(true);
    WindowFrame::setLeastOuterSize(this, kMinWidth, kMinHeight);   // the window with its frame

    m_toolBar = new ToolBar(QStringLiteral("SSActiveToolBars1"), this);
    m_toolBar->addMenuHeading(QStringLiteral("ID_File"), QStringLiteral("ﾌｧｲﾙ(&F)"));
    m_toolBar->addTool(QStringLiteral("ID_File"), QStringLiteral("ID_Open"), QStringLiteral("開く(&O)"));
    m_toolBar->addTool(QStringLiteral("ID_File"), QStringLiteral("ID_Save"), QStringLiteral("保存(&S)"));
    m_toolBar->addSeparator(QStringLiteral("ID_File"));
    m_toolBar->addTool(QStringLiteral("ID_File"), QStringLiteral("ID_Delete"), QStringLiteral("削除(&D)"));
    m_toolBar->addSeparator(QStringLiteral("ID_File"));
    m_toolBar->addTool(QStringLiteral("ID_File"), QStringLiteral("ID_Close"), QStringLiteral("戻る(&C)"));
    // The band shows the menu's own tools: hiding a tool hides it in both.
    QToolBar* band = m_toolBar->band();
    // An empty string in this list stands for a separator.
    for (const char* id : {"ID_Open", "ID_Save", "", "ID_Delete", "", "ID_Close"}) {
        if (*id == 0)
            m_toolBar->addBandSeparator();
        else
            band->addAction(m_toolBar->tool(QString::fromLatin1(id)));
    }
    connect(m_toolBar, &ToolBar::toolClick, this, &dMoviePlay::ToolClick);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(m_toolBar->menuBar());
    layout->addWidget(band);
    m_picture = new QWidget(this);
    m_picture->setObjectName(QStringLiteral("Picture1"));
    m_picture->setAutoFillBackground(true);
    QPalette black = m_picture->palette();
    black.setColor(QPalette::Window, Qt::black);
    m_picture->setPalette(black);
    m_picture->setMinimumSize(1, 1);
    layout->addWidget(m_picture, 1);

    m_frLength = new QFrame(this);
    m_frLength->setObjectName(QStringLiteral("frLength"));
    auto* lengthLayout = new QHBoxLayout(m_frLength);
    m_slider = new SelectionSlider(Qt::Horizontal, m_frLength);
    m_slider->setObjectName(QStringLiteral("Slider1"));
    m_slider->setRange(0, 1);
    lengthLayout->addWidget(m_slider);
    layout->addWidget(m_frLength);

    m_frButton = new QFrame(this);
    m_frButton->setObjectName(QStringLiteral("frButton"));
    auto* buttonLayout = new QHBoxLayout(m_frButton);
    // Puts a button over its caption in one column. Only the play button passes a label pointer,
    // because RefreshStatus has to switch its caption between play and pause.
    const auto button = [this, buttonLayout](QPushButton*& b, const char* name, const QString& text, QLabel** label) {
        auto* column = new QVBoxLayout;
        b = new QPushButton(m_frButton);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedSize(40, 32);
        QLabel* l = caption(text, m_frButton);
        if (label) {
            *label = l;
            l->setObjectName(QStringLiteral("labPlay"));
        }
        column->addWidget(b, 0, Qt::AlignHCenter);
        column->addWidget(l);
        buttonLayout->addLayout(column);
    };
    button(m_pbPlay, "pbPlay", QStringLiteral("再生"), &m_labPlay);
    button(m_pbStop, "pbStop", QStringLiteral("停止"), nullptr);
    button(m_pbReverse, "pbReverse", QStringLiteral("巻戻し"), nullptr);
    button(m_pbForward, "pbForward", QStringLiteral("早送り"), nullptr);
    m_pbPlay->setText(QStringLiteral("▶"));
    m_pbStop->setText(QStringLiteral("■"));
    m_pbReverse->setText(QStringLiteral("◀◀"));
    m_pbForward->setText(QStringLiteral("▶▶"));

    m_frStatus = new QFrame(m_frButton);
    m_frStatus->setObjectName(QStringLiteral("frStatus"));
    auto* statusLayout = new QGridLayout(m_frStatus);
    statusLayout->addWidget(new QLabel(QStringLiteral("時間　：　"), m_frStatus), 0, 0);
    m_labTimes = new QLabel(QStringLiteral("00:00:00 / 00:00:00"), m_frStatus);
    m_labTimes->setObjectName(QStringLiteral("labTimes"));
    statusLayout->addWidget(m_labTimes, 0, 1);
    statusLayout->addWidget(new QLabel(QStringLiteral("ﾌｧｲﾙ ： "), m_frStatus), 1, 0);
    m_labPlayName = new QLabel(m_frStatus);
    m_labPlayName->setObjectName(QStringLiteral("labPlayName"));
    statusLayout->addWidget(m_labPlayName, 1, 1);
    m_labStatus = new QLabel(m_frStatus);
    m_labStatus->setObjectName(QStringLiteral("labStatus"));
    statusLayout->addWidget(m_labStatus, 0, 2, Qt::AlignRight);
    statusLayout->setColumnStretch(1, 1);
    buttonLayout->addWidget(m_frStatus, 1);
    layout->addWidget(m_frButton);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    connect(m_timer, &QTimer::timeout, this, &dMoviePlay::Timer1_Timer);

    connect(m_pbPlay, &QPushButton::clicked, this, &dMoviePlay::PlayAction);
    connect(m_pbStop, &QPushButton::clicked, this, [this] {
        m_video->cmdStop();
        m_video->cmdSeek(QStringLiteral("0"));
    });
    for (QPushButton* b : {m_pbForward, m_pbReverse}) {
        b->setAutoRepeat(true);
        // With the timer stopped, no refresh runs between the repeated seeks of a held button. It
        // starts again only after the release.
        connect(b, &QPushButton::pressed, m_timer, &QTimer::stop);
        // The button sends released() before the clicked() of the same release (and while
        // held, released/clicked/pressed per repeat, still down): play on once that last
        // seek has been made, from where it left the movie.
        connect(b, &QPushButton::released, this, [this] {
            QTimer::singleShot(0, this, [this] {
                // The window may have closed between the release and this queued call, so
                // m_unloaded is checked before the device is touched. A button that is still down
                // means an auto-repeat and not the real release.
                if (!m_unloaded && !m_pbForward->isDown() && !m_pbReverse->isDown()) {
                    m_video->cmdPlay();
                    m_timer->start();
                }
            });
        });
    }
    connect(m_pbForward, &QPushButton::clicked, this, [this] { seekBy(2000); });
    connect(m_pbReverse, &QPushButton::clicked, this, [this] { seekBy(-2000); });
    m_slider->installEventFilter(this);
    // Acts only while the user holds the handle. RefreshStatus also changes the value, but it sets
    // the band itself. One slider step is 100 ms, so value 125 shows the time for 12500 ms.
    connect(m_slider, &QSlider::valueChanged, this, [this](int value) {
        if (m_slider->isSliderDown()) {
            m_slider->setToolTip(cShlwVB::VBFromTimeInterval(qint32(qint64(value) * 100)));
            m_selLength = value - m_selStart;
            static_cast<SelectionSlider*>(m_slider)->setSelection(m_selStart, m_selLength);
        }
    });

    // Placement from entry 43; the video follows the picture box's size.
    restorePlacement();
    m_video = cMciVideo::create();
    m_video->cmdAlias(QStringLiteral("avfile"));
    m_picture->installEventFilter(this);
}

// Covers a window destroyed without having passed through done(). After done(), m_unloaded is set
// and nothing is released twice.
dMoviePlay::~dMoviePlay() {
    if (!m_unloaded) {
        m_timer->stop();
        m_video->cmdStop();
        m_video->CmdClose();
        DeleteTempCopies();
    }
}

void dMoviePlay::restorePlacement() {
    SysLib::RestoreWindowPos(this, kPlacement, kMinWidth, kMinHeight);
}

void dMoviePlay::savePlacement() {
    // The frame's corner, also of a player closed before it was shown.
    SysLib::SaveWindowPos(this, kPlacement);
}

// The hook takes the place of exec(). If it returns with the window still open, done() is called
// here, so the device and the temporary copies are released either way.
void dMoviePlay::showModal() {
    if (showHook())
        showHook()(*this);
    else
        exec();
    if (!m_unloaded)
        done(QDialog::Rejected);
}

// The teardown runs once, however often done() is called, and m_unloaded is set before any of it
// starts. The device is closed before DeleteTempCopies because it may still hold a copy open, and
// Windows normally refuses to delete an open file.
void dMoviePlay::done(int r) {
    if (!m_unloaded) {
        m_unloaded = true;
        DispCode.clear();
        Symbol = -1;
        savePlacement();
        m_timer->stop();
        m_video->cmdStop();
        m_video->CmdClose();
        DeleteTempCopies();
    }
    QDialog::done(r);
}

// Returns the folder for the caller to remember. If nothing could be opened, that is the InitPath
// it came with; otherwise it is InitPath as it stands after the window has closed, which the Open
// tool may have changed in the meantime.
QString dMoviePlay::OpenDlg(QWidget* owner, const QString& fileName) {
    const QString result = InitPath;
    m_owner = owner;
    ImageObject().setSymbolIndex(Symbol);
    if (!fileName.isEmpty()) {
        if (!QFileInfo(fileName).isFile() || !LoadMovie(fileName)) {
            done(QDialog::Rejected);
            return result;
        }
    } else {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const QString chosen = SelectMovieFile();
        QApplication::restoreOverrideCursor();
        if (chosen.isEmpty()) {
            done(QDialog::Rejected);
            return result;
        }
    }
    m_toolBar->setVisible(QStringLiteral("ID_Delete"), false);
    // Must come before PlayAction: it gives the timer its 100 ms interval, which the later plain
    // start() calls rely on. A QTimer without an interval would fire continuously.
    Timer1_Timer();
    PlayAction();
    showModal();
    return InitPath;
}

// Plays the stored movie of the entry. A nonzero answer from Check ends in the message and closes
// the window without showing it.
void dMoviePlay::ViewDlg(QWidget* owner, bool edit) {
    m_owner = owner;
    ImageObject().setSymbolIndex(Symbol);
    cImageObject& images = ImageObject();
    if (images.Check(Number, 10, Class, ImgUpload, ImgMember)) {
        MsgBox::show(QStringLiteral("動画ファイルが見つかりません。"), MsgBox::vbCritical, kTitle, this);
        done(QDialog::Rejected);
        return;
    }
    m_storedPath = AppEnv::nativePath(images.MoviePath(Number, Class, ImgUpload, ImgMember));
    {
        WaitPointer wait;
        if (!LoadMovie(m_storedPath)) {
            done(QDialog::Rejected);
            return;
        }
        // A stored movie offers neither Open nor Save, and Delete only when edit is set.
        // CheckMovieRecord has to follow, since it may bring Save back.
        m_toolBar->setVisible(QStringLiteral("ID_Open"), false);
        m_toolBar->setVisible(QStringLiteral("ID_Save"), false);
        m_toolBar->setVisible(QStringLiteral("ID_Delete"), edit);
        CheckMovieRecord();
        Timer1_Timer();
        PlayAction();
    }
    showModal();
}

// Opens the file once as a test and closes it again, so after success the device is idle and
// PlayAction has to open m_loadedPath. m_sourcePath keeps the user's file, for the name label and
// for saving, while m_loadedPath is the one played. On failure both still name the earlier movie.
bool dMoviePlay::LoadMovie(const QString& path) {
    const QFileInfo info(path);
    QString toOpen = path;
    if (info.suffix().toLower() == u"avi") {
        // Played from a copy of this process in the work folder.
        toOpen = QDir(workFolder()).filePath(TempCopyPrefix() + info.completeBaseName() + QStringLiteral(".mpeg"));
        if (info.isFile()) {
            WaitPointer wait;
            if (QFileInfo::exists(toOpen)) {
                // The copy about to be replaced may be the one now playing, so the device lets go
                // of it before the remove.
                if (toOpen.compare(m_loadedPath, Qt::CaseInsensitive) == 0) {
                    m_video->cmdStop();
                    m_video->CmdClose();
                }
                QFile::remove(toOpen);
            }
            QDir().mkpath(workFolder());
            QFile::copy(path, toOpen);
        }
    }
    if (!m_video->cmdGetMode().toLower().startsWith(QStringLiteral("error"))) {
        m_video->cmdStop();
        m_video->CmdClose();
    }
    if (m_video->cmdOpen(toOpen) != 0) {
        MsgBox::show(QStringLiteral("動画が再生できません。\nこのファイルは異常か、サポートしていない形式です。"),
                     MsgBox::vbCritical, kTitle, this);
        m_video->CmdClose();
        return false;
    }
    m_video->CmdClose();
    m_sourcePath = path;
    m_loadedPath = toOpen;
    return true;
}

// Returns an empty string both for a cancelled chooser and for a file that would not open;
// LoadMovie has already shown its message in the second case. InitPath changes only on success.
QString dMoviePlay::SelectMovieFile() {
    FileChooser::OpenRequest request;
    const QString init = AppEnv::nativePath(InitPath);
    // The chooser starts in InitPath if that is an existing folder, otherwise in the work folder.
    request.folder = !InitPath.isEmpty() && QFileInfo(init).isDir() ? init : workFolder();
    request.filter = QStringLiteral("再生可能なﾑｰﾋﾞｰﾌｧｲﾙ (*.mpeg;*.mpg;*.avi;*.wmv) (*.mpeg *.mpg *.avi *.wmv);;"
                                    "mpegﾌｧｲﾙ (*.mpeg;*.mpg) (*.mpeg *.mpg);;aviﾌｧｲﾙ (*.avi) (*.avi);;wmvﾌｧｲﾙ (*.wmv) (*.wmv)");
    const QString file = FileChooser::openFile(request, this);
    // A file dialog on Windows can change the process's current folder, so it is set back here,
    // after a cancel too.
    AppEnv::makeAppFolderCurrent();
    if (file.isEmpty() || !LoadMovie(file))
        return QString();
    InitPath = QFileInfo(file).absolutePath() + QLatin1Char('/');
    return file;
}

// One button serves for play, pause and resume, chosen by the device's mode. Any other mode, such
// as stopped or an error, reopens the movie and starts it from the beginning. The button is
// disabled meanwhile, so a second click cannot come in between.
void dMoviePlay::PlayAction() {
    m_pbPlay->setEnabled(false);
    if (!m_loadedPath.isEmpty()) {
        const QString mode = m_video->cmdGetMode().toLower();
        if (mode == u"playing") {
            m_video->cmdPause();
        } else if (mode == u"paused") {
            m_video->cmdResume();
        } else {
            if (!mode.startsWith(QStringLiteral("error"))) {
                m_video->cmdStop();
                m_video->CmdClose();
            }
            m_video->cmdOpen(m_loadedPath);
            // Lengths, positions and seek targets are all treated as milliseconds in this class,
            // so the format is set after the open and before any of them is read.
            m_video->cmdSetTimeFormat(QStringLiteral("milliseconds"));
            qint32 x = 0, y = 0;
            // The source size must be known before FitVideoToPicture, which does nothing while
            // either side is zero. winId() makes Qt create a native window for the picture box, so
            // the device has one to draw in.
            m_video->cmdGetSize(QStringLiteral("source"), x, y, m_srcWidth, m_srcHeight);
            m_video->cmdDispTargethWnd(qint32(m_picture->winId()));
            FitVideoToPicture();
            m_video->cmdPlay();
        }
    }
    // The slider counts steps of 100 ms: a movie of 12500 ms gets 125 steps. The cap of 32767
    // steps is reached at 3276700 ms, about 54 minutes. An unknown length reads as 0 and gets the
    // range 0 to 1, so the range is never empty.
    const qint64 n = qMin<qint64>(roundedNumber(m_video->cmdGetLength()) / 100, 32767);
    m_slider->setRange(0, n > 0 ? int(n) : 1);
    m_selStart = 0;
    m_selLength = 0;
    static_cast<SelectionSlider*>(m_slider)->setSelection(m_selStart, m_selLength);
    m_slider->setPageStep(qMax(1, m_slider->maximum() / 10));
    m_pbPlay->setEnabled(true);
    m_timer->start();
}

// A reply that is not a number, such as an error text, counts as 0. In the default rounding mode
// halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
qint32 dMoviePlay::roundedNumber(const QString& reply) const {
    bool ok = false;
    const double v = reply.trimmed().toDouble(&ok);
    return ok ? qint32(std::nearbyint(v)) : 0;
}

// Scales the movie to the largest size that fits with its proportions kept, and centres it. The
// longer side is tried first, and the other side's ratio is used if the result is too big. For 640
// by 480 in a box of 600 by 300, 600/640 would give a height of 450, so 300/480 is used: 400 by
// 300, placed at left 100, top 0.
void dMoviePlay::FitVideoToPicture() {
    const int pw = m_picture->width();
    const int ph = m_picture->height();
    const double w0 = m_srcWidth, h0 = m_srcHeight;
    if (w0 <= 0 || h0 <= 0)
        return; // no picture to scale
    double ratio;
    if (w0 >= h0) {
        ratio = pw / w0;
        if (std::nearbyint(h0 * ratio) > ph)
            ratio = ph / h0;
    } else {
        ratio = ph / h0;
        if (std::nearbyint(w0 * ratio) > pw)
            ratio = pw / w0;
    }
    const auto w = qint32(std::nearbyint(w0 * ratio));
    const auto h = qint32(std::nearbyint(h0 * ratio));
    m_video->cmdDispTargetRect(qint32(std::nearbyint((pw - w) / 2.0)), qint32(std::nearbyint((ph - h) / 2.0)), w, h);
}

// The timer is stopped during the refresh and started afresh, so the 100 ms run from the end of
// one refresh to the next.
void dMoviePlay::Timer1_Timer() {
    m_timer->stop();
    RefreshStatus();
    m_timer->setInterval(100);
    m_timer->start();
}

// In an error mode the length and position are not asked for and stay 0.
void dMoviePlay::RefreshStatus() {
    const QString mode = m_video->cmdGetMode().toLower();
    qint32 length = 0, position = 0;
    if (!mode.startsWith(QStringLiteral("error"))) {
        length = roundedNumber(m_video->cmdGetLength());
        position = roundedNumber(m_video->cmdGetPosition());
    }
    const qint32 v = position / 100;
    // Past the slider's limit of 32767 steps the handle rests at its end, while the time label
    // goes on counting.
    if (v <= 32767) {
        m_slider->setValue(v);
        m_selLength = m_slider->value() - m_selStart;
        static_cast<SelectionSlider*>(m_slider)->setSelection(m_selStart, m_selLength);
    } else {
        m_slider->setValue(m_slider->maximum());
    }
    // The mode was read before this stop, so the button and labels below still show the former
    // state until the next refresh.
    if (position >= length)
        m_video->cmdStop();
    const bool playing = mode == u"playing";
    m_pbPlay->setText(playing ? QStringLiteral("❚❚") : QStringLiteral("▶"));
    m_labPlay->setText(playing ? QStringLiteral("一時停止") : QStringLiteral("再生"));
    m_labPlayName->setText(QFileInfo(m_sourcePath).fileName());
    m_labTimes->setText(cShlwVB::VBFromTimeInterval(position) + QStringLiteral(" / ") +
                        cShlwVB::VBFromTimeInterval(length));
    m_labStatus->setText(mode);
}

// Leaves the timer stopped and refreshes the display itself; the release handler of the button
// starts playing and the timer again.
void dMoviePlay::seekBy(qint32 delta) {
    m_timer->stop();
    m_video->cmdSeek(QString::number(roundedNumber(m_video->cmdGetPosition()) + delta));
    RefreshStatus();
}

// Follows the picture's size and turns mouse actions on the slider into seeks. The events are
// passed on to the base class, so the slider still handles its own dragging. The cast pointer is
// read only after the event type has been checked, since other kinds of event arrive here too.
bool dMoviePlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_picture && event->type() == QEvent::Resize && !m_loadedPath.isEmpty())
        FitVideoToPicture();
    if (watched == m_slider) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
            // Without this stop a refresh would pull the handle back to the playing position
            // during the drag.
            m_timer->stop();
            m_video->cmdPause();
        } else if (event->type() == QEvent::MouseMove) {
            m_slider->setToolTip(cShlwVB::VBFromTimeInterval(qint32(qint64(m_slider->value()) * 100)));
        } else if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
            // A filter sees the release before the slider does. Queuing the call lets the slider
            // finish first, so its final value is read: 125 starts play at 12500 ms.
            QTimer::singleShot(0, this, [this] {
                m_video->cmdPlay(QString::number(qint64(m_slider->value()) * 100));
                m_timer->start();
            });
        }
    }
    return QDialog::eventFilter(watched, event);
}


// Tells the owner window about a change, with "1" after a save or registration and "0" after a
// delete. An owner for which IImageOwner::of gives null is passed over.
void dMoviePlay::report(const QString& bit, const QString& action) {
    if (IImageOwner* owner = IImageOwner::of(m_owner.data()))
        owner->UpdateGazouCode(Number, 10, Class, bit, action);
}

void dMoviePlay::ToolClick(const QString& id) {
    if (id == u"ID_Open") {
        // LoadMovie has closed the device by now, so PlayAction starts the new movie and does not
        // pause the old one.
        if (!SelectMovieFile().isEmpty())
            PlayAction();
    } else if (id == u"ID_Close") {
        done(QDialog::Rejected);
    } else if (id == u"ID_Save") {
        Save();
    } else if (id == u"ID_Delete") {
        Delete();
    }
}

// Either copies the played file to its stored place and writes its row, or, with m_registerOnly
// set, writes only the row because the movie is already the stored one. The owner is told only
// after the row has been written.
void dMoviePlay::Save() {
    cImageObject& images = ImageObject();
    const QString oldMovie = AppEnv::nativePath(images.MoviePath(Number, Class, ImgUpload, ImgMember));
    const QString oldPage = AppEnv::nativePath(images.BrowsePath(Number, Class, ImgUpload, ImgMember));
    const QString target = AppEnv::nativePath(images.MakeMoviePath(m_sourcePath, Number, Class, ImgUpload, ImgMember));
    m_storedPath = target;
    const qint32 member = ImgMember != 0 ? 1 : 0;
    if (QFileInfo(m_sourcePath).isFile() && !m_registerOnly) {
        // The new movie is whole under its name before the old files go; a failed
        // copy leaves the property's movie as it was.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_timer->stop();
        m_video->cmdStop();
        m_video->CmdClose();
        QDir().mkpath(QFileInfo(target).absolutePath());
        QString error;
        const bool copied = ProcessFiles::copyInto(m_sourcePath, target, &error);
        QApplication::restoreOverrideCursor();
        if (!copied) {
            MsgBox::show(QStringLiteral("動画ファイルを保存できませんでした。\n") + error, MsgBox::vbCritical, kTitle,
                         this);
            m_timer->start();
            return;
        }
        // If the old movie has the same path as the target, it is the file just copied, so that
        // path must be left out of the removal.
        for (const QString& old : {oldMovie, oldPage})
            if (!old.isEmpty() && QFileInfo(old).isFile() && QFileInfo(old).absoluteFilePath() != QFileInfo(target).absoluteFilePath())
                QFile::remove(old);
        mWin32Api::SetFileTimeNow(target);
        // A row that could not be written (its error was shown) is no save: the owner
        // hears nothing and the window plays on.
        if (!ImageTable::PhotoData_DBTroku(Number, ImgUpload, member, 10, 0)) {
            m_timer->start();
            return;
        }
        report(QStringLiteral("1"), QStringLiteral("動画保存"));
    } else if (m_registerOnly) {
        if (!ImageTable::PhotoData_DBTroku(Number, ImgUpload, member, 10, 0)) {
            m_timer->start();
            return;
        }
        report(QStringLiteral("1"), QStringLiteral("動画レコード更新-EGG"));
    }
    done(QDialog::Accepted);
}

void dMoviePlay::Delete() {
    if (m_storedPath.isEmpty() || !QFileInfo(m_storedPath).isFile())
        return;
    // Cancel is the default button, so a stray Enter deletes nothing.
    if (MsgBox::show(QStringLiteral("動画ファイルを削除します。\nよろしいですか？"),
                     MsgBox::vbOKCancel | MsgBox::vbDefaultButton2 | MsgBox::vbQuestion,
                     QStringLiteral("動画ファイル削除"), this) != MsgBox::vbOK)
        return;
    WaitPointer wait;
    // The stored file itself may be the one playing, so the device has to release it before the
    // remove.
    m_timer->stop();
    m_video->cmdStop();
    m_video->CmdClose();
    // A file or row that stays is no delete: the error shows, the window stays and the
    // register is told nothing.
    if (!QFile::remove(m_storedPath) && QFileInfo::exists(m_storedPath)) {
        MsgBox::show(QStringLiteral("動画ファイルを削除できませんでした。\r\n") + m_storedPath,
                     MsgBox::vbOKOnly | MsgBox::vbCritical, QStringLiteral("動画ファイル削除"), this);
        return;
    }
    if (!ImageTable::PhotoData_DBDelete(Number, 10))
        return;
    report(QStringLiteral("0"), QStringLiteral("動画削除"));
    done(QDialog::Accepted);
}

// Compares the stored movie with its database row. Answer 0 changes nothing and 6 only informs the
// owner. Any other answer shows the Save tool and sets m_registerOnly, so that Save writes the row
// without copying the file.
void dMoviePlay::CheckMovieRecord() {
    m_registerOnly = false;
    try {
        const int answer = ImageTable::PhotoRecord_Check(Number, ImgUpload, ImgMember != 0 ? 1 : 0, 10);
        if (answer == 6) {
            report(QStringLiteral("1"), QStringLiteral("動画レコード更新"));
        } else if (answer != 0) {
            m_toolBar->setVisible(QStringLiteral("ID_Save"), true);
            m_registerOnly = true;
        }
    } catch (const AppError& e) {
        // The movie still plays; a save then copies it as for a new one.
        m_registerOnly = false;
        MsgBox::show(QStringLiteral("エラー番号：") + QString::number(e.number()) + QStringLiteral("\r\nエラー詳細：")
                         + e.description(),
                     MsgBox::vbExclamation, QString(), this);
    }
}

// Removes the files in the work folder that begin with this process's prefix, whichever movie they
// came from. Call it only after the device has been closed.
void dMoviePlay::DeleteTempCopies() {
    QDir dir(workFolder());
    for (const QString& name : dir.entryList({TempCopyPrefix() + QStringLiteral("*")}, QDir::Files))
        dir.remove(name);
}
