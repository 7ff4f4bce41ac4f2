// The edit bar of the image dialog: annotations drawn on a layer above the picture and
// merged into it when the bar closes (one undo step), the bar's settings in
// [ImageProperty], and the stamp panel with the stamp bitmap and its transparent colour.
#include "image/viewer/dImageViewEx.h"
#include "platform/controls/MouseInput.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "core/dialogs/cChooseColor.h"
#include "core/log/ErrorInfo.h"
#include "image/viewer/cImageViewSettings.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/image/AnnotationLayer.h"
#include "platform/image/EditBar.h"
#include "platform/image/ImageWorkspace.h"
#include "platform/os/AppEnv.h"
#include "ui/WindowFrame.h"

namespace {

// The panel index passed to ShowToolPanel and compared with m_shownPanel.
constexpr int kStampPanel = 5;

// The packed value has red in the lowest byte: 0x0000FF is red and 0xFF0000 is blue. toRgbValue is
// the inverse; it drops the alpha value.
QColor fromRgbValue(qint32 c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
qint32 toRgbValue(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

// Falls back from the widget's own screen to the primary one, and to a fixed rectangle when there
// is no screen at all, so callers always get a usable area.
QRect workArea(const QWidget* near) {
    QScreen* screen = near != nullptr && near->screen() != nullptr ? near->screen() : QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

} // namespace

// Besides the panel, this creates the annotation layer, the edit bar and the timer, so it has to
// run before any other edit bar method. m_ws must exist by then, as the layer is built on it. The
// timer is only set up here; OpenEditBar starts it and CloseEditBar stops it.
void dImageViewEx::buildStampPanel(QWidget* frame) {
    m_layer = new AnnotationLayer(m_ws);
    m_editBar = new EditBar(m_layer, this);
    m_editBar->hide();
    m_selFunction = new QTimer(this);
    m_selFunction->setObjectName(QStringLiteral("tmrSelFunction"));
    m_selFunction->setInterval(10);
    connect(m_selFunction, &QTimer::timeout, this, &dImageViewEx::selFunctionTick);

    auto* layout = qobject_cast<QVBoxLayout*>(frame->layout());
    auto* colour = new QGroupBox(QStringLiteral("透過する色"));
    colour->setObjectName(QStringLiteral("frStampColor"));
    auto* colourLayout = new QHBoxLayout(colour);
    m_transColor = new QLabel;
    m_transColor->setObjectName(QStringLiteral("picTransColor"));
    m_transColor->setFixedSize(40, 40);
    m_transColor->setAutoFillBackground(true);
    m_transColor->setFrameShape(QFrame::Box);
    // A QLabel has no double-click signal, so the dialog watches the events of this label and of
    // the preview; stampPanelDoubleClick tells the two apart.
    m_transColor->installEventFilter(this);
    colourLayout->addWidget(m_transColor);
    auto* rgb = new QVBoxLayout;
    const char* initial[] = {"R = 0", "G = 0", "B = 0"};
    for (int i = 0; i < 3; ++i) {
        m_transRgb[i] = new QLabel(QString::fromLatin1(initial[i]));
        m_transRgb[i]->setObjectName(QStringLiteral("lbTransColor(%1)").arg(i));
        rgb->addWidget(m_transRgb[i]);
    }
    colourLayout->addLayout(rgb);
    colourLayout->addStretch();
    layout->addWidget(colour);

    auto* image = new QGroupBox(QStringLiteral("スタンプ画像"));
    image->setObjectName(QStringLiteral("frStampImage"));
    auto* imageLayout = new QVBoxLayout(image);
    auto* area = new QScrollArea;
    area->setMinimumHeight(120);
    m_stampPreview = new QLabel;
    m_stampPreview->setObjectName(QStringLiteral("ImageKit3"));
    m_stampPreview->setAlignment(Qt::AlignCenter);
    m_stampPreview->installEventFilter(this);
    area->setWidget(m_stampPreview);
    // The label fills the area when the stamp is small, and the area scrolls when the stamp is
    // larger.
    area->setWidgetResizable(true);
    imageLayout->addWidget(area);
    layout->addWidget(image);

    auto* ops = new QWidget;
    ops->setObjectName(QStringLiteral("pnStampOperator"));
    auto* opsLayout = new QHBoxLayout(ops);
    opsLayout->setContentsMargins(0, 0, 0, 0);
    auto* file = new QPushButton(QStringLiteral("画像選択"));
    file->setObjectName(QStringLiteral("pbStampFile"));
    file->setToolTip(QStringLiteral("スタンプ画像を選択します"));
    auto* trans = new QPushButton(QStringLiteral("透過色"));
    trans->setObjectName(QStringLiteral("pbTransColor"));
    trans->setToolTip(QStringLiteral("選択したスタンプ画像の特定の色を透過します"));
    opsLayout->addWidget(file);
    opsLayout->addWidget(trans);
    layout->addWidget(ops);
    connect(file, &QPushButton::clicked, this, &dImageViewEx::chooseStampFile);
    connect(trans, &QPushButton::clicked, this, &dImageViewEx::chooseTransColor);
}

// Returns true only for a double click on one of the two labels, which it has then handled. With
// false the event is still open to other handling.
bool dImageViewEx::stampPanelDoubleClick(QObject* watched, QEvent* event) {
    if (!ClickWatch::isDblClick(watched, event))
        return false;
    if (watched == m_transColor) {
        chooseTransColor();
        return true;
    }
    if (watched == m_stampPreview) {
        chooseStampFile();
        return true;
    }
    return false;
}

// ToolState is not set here, and selFunctionTick does nothing until it is ToolEditBar, so the
// caller has to set it.
void dImageViewEx::OpenEditBar() {
    if (!HasImage())
        return;
    m_layer->setLayerOn(true);
    // Only this kind restores the saved settings and shows the bar. For the others the layer, the
    // backup and the timer below are still set up.
    if (ImageKind == 1) {
        m_editBar->setWindowTitle(QStringLiteral("編集"));
        const QRect work = workArea(this);
        const cImageViewEditBar keys = cImageViewEditBar::Read(SystemDataFile);
        // up to and including the work area's right (bottom) edge
        const int left = keys.Left >= 0 && keys.Left <= work.x() + work.width() ? keys.Left : 0;
        // A stored corner outside the area falls back to 0. With an area starting at 0 and 1040
        // high, Top 1040 is kept, while 1041 and -5 become 0.
        const int top = keys.Top >= 0 && keys.Top <= work.y() + work.height() ? keys.Top : 0;
        WindowFrame::moveOuter(m_editBar, {left, top});
        m_layer->setForeColor(fromRgbValue(keys.ForeColor));
        m_layer->setBackColor(fromRgbValue(keys.BackColor));
        QFont font(keys.FontName);
        // Qt accepts only point sizes above zero, so a stored 0 or negative size becomes 1.
        font.setPointSize(std::max(1, keys.FontSize));
        font.setBold(keys.FontBold);
        font.setItalic(keys.FontItalic);
        font.setStrikeOut(keys.FontStrikeOut);
        font.setUnderline(keys.FontUnderline);
        m_layer->setTextFont(font);
        m_layer->setStampTransColor(QColor(keys.StampTransRed, keys.StampTransGreen, keys.StampTransBlue));
        m_layer->setStampFile(keys.StampBmpFile);
        ShowStampSettings();
        m_editBar->show();
        // The window manager may place the bar itself when it is first shown.
        WindowFrame::moveOuter(m_editBar, {left, top});
    }
    // The picture before any annotation. CloseEditBar makes it the undo image, so it must be kept
    // until the bar closes.
    BackupImage = m_picture;
    m_selFunction->start();
    tool(QStringLiteral("ID_Image_Undo"))->setEnabled(false);
    tool(QStringLiteral("ID_Image_Redo"))->setEnabled(false);
}

// Returns true on both ways out, also when there is no picture and nothing is done.
bool dImageViewEx::CloseEditBar() {
    if (!HasImage())
        return true;
    // An empty layer leaves the picture, the undo and redo images and IsModified as they were.
    // Otherwise the merge is a new step: the redo image is dropped and the unannotated backup
    // becomes the undo image.
    if (m_layer->holdsObjects()) {
        ToolRedoImage = QImage();
        ToolUndoImage = BackupImage;
        m_layer->mergeInto(m_picture);
        IsModified = true;
    }
    ApplyZoom(ZoomMode, ZoomFactor, false);
    // The settings start from a fresh object, not from the file, so whatever OpenEditBar reads has
    // to be filled in here before Write.
    cImageViewEditBar keys;
    const QPoint at = WindowFrame::outerCorner(m_editBar);
    keys.Left = at.x();
    keys.Top = at.y();
    keys.ForeColor = toRgbValue(m_layer->foreColor());
    keys.BackColor = toRgbValue(m_layer->backColor());
    const QFont font = m_layer->textFont();
    keys.FontName = font.family();
    keys.FontSize = font.pointSize();
    keys.FontBold = font.bold();
    keys.FontItalic = font.italic();
    keys.FontStrikeOut = font.strikeOut();
    keys.FontUnderline = font.underline();
    const QColor trans = m_layer->stampTransColor();
    keys.StampTransRed = trans.red();
    keys.StampTransGreen = trans.green();
    keys.StampTransBlue = trans.blue();
    keys.StampBmpFile = m_layer->stampFile();
    keys.Write(SystemDataFile);
    m_editBar->hide();
    m_layer->setLayerOn(false);
    // Released only now, since the undo step above takes its image from here.
    BackupImage = QImage();
    m_selFunction->stop();
    return true;
}

// Can be called in any tool state; it acts only while the edit bar is the current tool.
void dImageViewEx::closeEditBarIfOpen() {
    if (ToolState != ToolEditBar)
        return;
    CloseEditBar();
    ToolState = ToolNone;
}

void dImageViewEx::ShowStampSettings() {
    // The name is kept in a local variable because the next call empties it in the layer before it
    // is set again.
    const QString file = m_layer->stampFile();
    m_layer->setStampFile(QString());
    m_layer->setStampFile(file);
    const QColor trans = m_layer->stampTransColor();
    QPalette pal = m_transColor->palette();
    // The colour shows because buildStampPanel turned on autoFillBackground for this label, which
    // paints it with the Window role.
    pal.setColor(QPalette::Window, trans);
    m_transColor->setPalette(pal);
    m_transRgb[0]->setText(QStringLiteral("R = ") + QString::number(trans.red()));
    m_transRgb[1]->setText(QStringLiteral("G = ") + QString::number(trans.green()));
    m_transRgb[2]->setText(QStringLiteral("B = ") + QString::number(trans.blue()));
    // With no name, a missing file or an unreadable picture, the preview keeps what it showed
    // before.
    if (!file.isEmpty() && QFileInfo(file).isFile()) {
        const QImage shown(file);
        if (!shown.isNull())
            m_stampPreview->setPixmap(QPixmap::fromImage(shown));
    }
}

namespace {
// "Error : " number, line break, description; the settings stay as they were.
void dialogError(const std::exception& e) {
    const ErrorInfo info = errorInfo(e);
    MsgBox::show(QStringLiteral("Error : ") + QString::number(info.number) + QStringLiteral("\r\n") + info.description,
                 MsgBox::vbOKOnly | MsgBox::vbCritical);
}
} // namespace

void dImageViewEx::chooseStampFile() {
    try {
        chooseStampFileNow();
    } catch (const std::exception& e) {
        dialogError(e);
    }
    // Placed after the catch, so the current folder is put back both after a choice and after an
    // error.
    AppEnv::makeAppFolderCurrent();
}

void dImageViewEx::chooseStampFileNow() {
    FileChooser::OpenRequest request;
    request.title = QStringLiteral("スタンプする画像ファイルを選択してください");
    request.filter = QStringLiteral("bmpﾌｧｲﾙ (*.bmp)");
    const QString current = m_layer->stampFile();
    if (!current.isEmpty()) {
        request.folder = QFileInfo(current).absolutePath();
        request.fileName = QFileInfo(current).fileName();  // the current stamp preset
    } else {
        // The dialog's first folder: the program folder's Temp\.
        request.folder = AppEnv::appPath(QStringLiteral("Temp\\"));
    }
    const QString chosen = FileChooser::openFile(request, this);
    // A cancelled dialog keeps the name set before.
    const QString name = chosen.isEmpty() ? current : chosen;
    // Still empty when the dialog was cancelled and no stamp had been set; then nothing changes.
    // Cancelling with a stamp set applies the same name again and refreshes the panel.
    if (!name.isEmpty()) {
        m_layer->setStampFile(name);
        ShowStampSettings();
    }
}

void dImageViewEx::chooseTransColor() {
    try {
        chooseTransColorNow();
    } catch (const std::exception& e) {
        dialogError(e);
    }
}

void dImageViewEx::chooseTransColorNow() {
    cChooseColor chooser;
    // The chooser works with the packed value, so the colour is converted on the way in and out:
    // red 255, green 128, blue 0 goes in as 255 + 128 * 256 = 33023.
    chooser.setColor(toRgbValue(m_layer->stampTransColor()));
    chooser.setFlags(1);
    chooser.setTitle(QStringLiteral("スタンプ画像の透過する色を指定してください"));
    chooser.ShowColor(this, true);
    // A cancelled dialog returns the colour it was given.
    m_layer->setStampTransColor(fromRgbValue(chooser.Color()));
    ShowStampSettings();
}

// The timer polls the layer's current tool and makes the side panel follow it. Comparing with
// m_shownPanel lets a tick act only when the two differ.
void dImageViewEx::selFunctionTick() {
    if (ToolState != ToolEditBar)
        return;
    if (m_layer->tool() == AnnotationLayer::ToolStamp && HasImage()) {
        // Keeps the message about a missing stamp to one per switch to the stamp tool. Ticks go on
        // while a message box is open, so ShowToolPanel must have recorded the panel before the
        // message below appears.
        if (m_shownPanel == kStampPanel)
            return;
        ShowToolPanel(false, -1);
        ShowToolPanel(true, kStampPanel);
        const QString file = m_layer->stampFile();
        // Only a stamp that is set but gone from disk asks for a new choice; an empty name passes
        // silently.
        if (!file.isEmpty() && !QFileInfo(file).exists()) {
            MsgBox::show(QStringLiteral("スタンプ画像が見つかりません。ファイルを選択してください"),
                         MsgBox::vbOKOnly | MsgBox::vbInformation, QStringLiteral("画像編集"));
            chooseStampFile();
        }
    } else if (m_layer->tool() != AnnotationLayer::ToolStamp && m_shownPanel != -1) {
        // Leaving the stamp tool closes whichever panel is open, not just the stamp panel.
        ShowToolPanel(false, -1);
    }
}
