#include "core/os/mWin32Api.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QHeaderView>
#include <QImage>
#include <QMimeDatabase>
#include <QPainter>
#include <QTableView>
#include <QTreeView>

#include "platform/vb/VbError.h"
#include "platform/dialogs/MessageService.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/FolderBrowser.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"

namespace mWin32Api {

namespace {

struct Alias {
    const char16_t* name;
    const char16_t* family;
};

const Alias kAliases[] = {
    {u"ＭＳ ゴシック", u"IPAexGothic"}, {u"ＭＳ Ｐゴシック", u"IPAexGothic"}, {u"ＭＳ ＵＩゴシック", u"IPAexGothic"},
    {u"ＭＳ 明朝", u"IPAexMincho"},     {u"ＭＳ Ｐ明朝", u"IPAexMincho"},     {u"メイリオ", u"IPAexGothic"},
    {u"MS Gothic", u"IPAexGothic"},     {u"MS PGothic", u"IPAexGothic"},     {u"MS UI Gothic", u"IPAexGothic"},
    {u"MS Mincho", u"IPAexMincho"},     {u"MS PMincho", u"IPAexMincho"},     {u"Meiryo", u"IPAexGothic"},
    {u"Meiryo UI", u"IPAexGothic"},
};

QStringList japaneseFamilies() { return QFontDatabase::families(QFontDatabase::Japanese); }

} // namespace

void InstallFontAliases() {
    for (const Alias& a : kAliases)
        QFont::insertSubstitutions(QString::fromUtf16(a.name),
                                   {QString::fromUtf16(a.family), QStringLiteral("Noto Sans CJK JP")});
}

bool FontExists(const QString& faceName) {
    const QStringList families = japaneseFamilies();
    if (families.contains(faceName, Qt::CaseSensitive))
        return true;
    for (const Alias& a : kAliases)
        if (faceName == QString::fromUtf16(a.name))
            return families.contains(QString::fromUtf16(a.family));
    return false;
}

QStringList FontList() {
    QStringList out;
    for (const QString& f : japaneseFamilies())
        if (!f.startsWith(u'@') && !f.startsWith(u'＠'))
            out << f;
    return out;
}

void SetHeaderFlat(QWidget* view, bool flat) {
    QHeaderView* header = qobject_cast<QHeaderView*>(view);
    if (auto* tree = qobject_cast<QTreeView*>(view))
        header = tree->header();
    else if (auto* table = qobject_cast<QTableView*>(view))
        header = table->horizontalHeader();
    if (header)
        header->setSectionsClickable(!flat);
}

QString GetImeReadString(QWidget* control) {
    if (auto* t = qobject_cast<VbTextBox*>(control))
        return t->imeReadString();
    if (auto* a = qobject_cast<VbTextArea*>(control))
        return a->imeReadString();
    return {};
}

int StretchPicture(const QImage& source, QPainter& destination, int destWidth, int destHeight, int x, int y) {
    // A destination that cannot be drawn on is the failure of the call itself.
    if (!destination.isActive()) {
        constexpr int kInvalidCall = 5;
        MsgBox::show(QStringLiteral("Error : ") + QString::number(kInvalidCall) + QStringLiteral("\r\n")
                         + VbError::describe(kInvalidCall),
                     MsgBox::vbCritical);
        return -1;
    }
    destination.save();
    destination.setRenderHint(QPainter::SmoothPixmapTransform, true);
    destination.drawImage(QRect(x, y, destWidth, destHeight), source, source.rect());
    destination.restore();
    return 0;
}

void DrawFileIcon(QPainter& painter, const QString& fileName, int sizeFlag, int x, int y) {
    const int size = sizeFlag == 1 ? 16 : 32;
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    QIcon icon = QIcon::fromTheme(mime.iconName(), QIcon::fromTheme(mime.genericIconName()));
    if (icon.isNull())
        icon = QFileIconProvider().icon(QFileIconProvider::File);
    painter.drawPixmap(x, y, icon.pixmap(size, size));
}

void CreateFolder(const QString& path) {
    QDir().mkdir(AppEnv::nativePath(path)); // one folder; failures are ignored
}

void SetSysMenuItemState(QWidget* window, int command, int state) {
    if (!window)
        return;
    Qt::WindowFlags hint;
    switch (command) {
    case SC_CLOSE: hint = Qt::WindowCloseButtonHint; break;
    case SC_MINIMIZE: hint = Qt::WindowMinimizeButtonHint; break;
    case SC_MAXIMIZE: hint = Qt::WindowMaximizeButtonHint; break;
    case SC_SIZE:
        // Without its size item the window keeps the size it has.
        if (state & 3)
            window->setFixedSize(window->size());
        else {
            window->setMinimumSize(0, 0);
            window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
        return;
    // Moving, restoring and the screen saver have no item a window can take away
    // from the window manager here: nothing changes for them.
    default: return;
    }
    const bool visible = window->isVisible();
    window->setWindowFlag(Qt::CustomizeWindowHint, true);
    window->setWindowFlag(Qt::WindowTitleHint, true);
    window->setWindowFlags((state & 3) ? (window->windowFlags() & ~hint) : (window->windowFlags() | hint));
    if (visible)
        window->show();
}

void DisableSysMenuItem(QWidget* window, int command) { SetSysMenuItemState(window, command, 3); }

void SetFileTimeNow(const QString& path) {
    QFile f(AppEnv::nativePath(path));
    if (!f.exists() || !f.open(QIODevice::ReadWrite))
        return;
    f.setFileTime(Clock::now().toUTC(), QFileDevice::FileModificationTime);
}

QString BrowseForFolder(QWidget* owner, const QString& title, const QString& startFolder) {
    FolderBrowser browser(owner);
    browser.setTitle(title);
    browser.setStatusLineVisible(true);
    browser.selectFolder(AppEnv::nativePath(startFolder));
    if (browser.exec() != QDialog::Accepted || browser.selectedPath().isEmpty())
        return startFolder;
    return browser.selectedPath();
}

void SetComboDropHeight(QComboBox* combo, int items, QWidget*) {
    if (combo)
        VbComboBox::setDropHeight(*combo, items);
}

void ShowTitleBar(QWidget* window, bool includeBorderless) {
    if (!window)
        return;
    const bool hidden = window->property("TitleBarHidden").toBool();
    const bool designedBorderless = (window->windowFlags() & Qt::FramelessWindowHint) && !hidden;
    if (designedBorderless && !includeBorderless)
        return;
    if (!designedBorderless && window->windowTitle().isEmpty()
        && !(window->windowFlags() & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)))
        return;
    const QSize client = window->size();
    const bool visible = window->isVisible();
    const bool hide = !(window->windowFlags() & Qt::FramelessWindowHint);
    window->setWindowFlag(Qt::FramelessWindowHint, hide);
    window->setProperty("TitleBarHidden", hide);
    window->resize(client);
    if (visible)
        window->show();
}

} // namespace mWin32Api
