// fEstMastEx: the detail preview. The website's detail page of the shown property is
// written (published or not) and opened in the desktop's browser; a panorama page is
// first copied to the user's work folder workgopano/<user>kelto/. Every step that fails
// is passed over, and the button is enabled again on every way out.

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QScopeGuard>

#include "core/config/cImageObject.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/vb/VbConvert.h"
#include "property/register/IEstMastLinks.h"
#include "property/register/fEstMastEx.h"
#include "ui/WaitPointer.h"

namespace {

fEstMastEx::PreviewPageWriter& pageWriter() {
    static fEstMastEx::PreviewPageWriter writer;
    return writer;
}

// The panorama page copied over the user's work copy (files overwritten, links skipped).
void copyGoPano(const QString& from, const QString& to) {
    const QDir base(from);
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo entry = it.fileInfo();
        if (entry.isSymLink())
            continue;
        const QString dest = to + u'/' + base.relativeFilePath(path);
        if (entry.isDir()) {
            QDir().mkpath(dest);
        } else {
            QFile::remove(dest);
            QFile::copy(path, dest);
        }
    }
}

} // namespace

void fEstMastEx::setPreviewPageWriter(PreviewPageWriter writer) { pageWriter() = std::move(writer); }

void fEstMastEx::DetailPreview() {
    auto* button = ctl<QPushButton>(u"pbOperator"_qs, 7);
    if (button)
        button->setEnabled(false);
    const auto enable = qScopeGuard([button] {
        if (button)
            button->setEnabled(true);
    });
    const QString numberText = ctl<VbTextBox>(u"txtBukkenNo"_qs)->text().trimmed();
    if (numberText.isEmpty()) {
        MsgBox::show(QStringLiteral("物件番号が未設定です!!"), MsgBox::vbCritical, QStringLiteral("物件詳細確認"), this);
        return;
    }
    const qint32 no = GetBukkenNo();
    if (RegisterState == 2 && ReadResult == 0 && CheckModified(2) == -1
        && MsgBox::show(QStringLiteral("物件情報が変更されています。\r\n"
                                       "このまま操作を続行すると変更した情報は詳細確認に反映されません。\r\n\r\n"
                                       "操作を中止する場合は「いいえ」をクリックしてください。"),
                        MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                        QStringLiteral("変更内容未登録"), this)
               != MsgBox::vbYes)
        return;
    WaitPointer cursor;
    if (OverlapFormClose() != 0)
        return;
    CheckWinUnload();
    TagSupportUnload();

    try {
        const cImageObject& images = ImageObject();
        if (no > 0 && images.IsGoPanoHTML(no, 0, PublishFlag::Yes, SingleFlag.member ? 1 : 0)) {
            const QString work = AppEnv::nativePath(AppFolder() + QStringLiteral("workgopano"));
            if (!QFileInfo(work).isDir())
                QDir().mkpath(work);
            else
                GoPanoWorkClear();
            copyGoPano(AppEnv::nativePath(images.GetGoPanoDirPath(no, 0, PublishFlag::Yes, SingleFlag.member ? 1 : 0)),
                       AppEnv::nativePath(GoPanoWorkFolder()));
        }
    } catch (const std::exception&) {
        // the work copy is a convenience of the page: the preview goes on without it
    }

    QString page;
    try {
        const auto tableFlag = std::int16_t(VbConvert::Val(ctl<VbComboBox>(u"cobClass"_qs)->tag().trimmed()));
        // The number is handed on as a whole number only.
        const QString number = no > 0 ? QString::number(no) : QString();
        if (pageWriter())
            page = pageWriter()(tableFlag, number);
        else if (IEstMastLinks* links = IEstMastLinks::instance())
            page = links->detailPage(tableFlag, number);
    } catch (const std::exception&) {
        page.clear(); // the generator has logged its error
    }
    if (!page.isEmpty())
        Launcher::instance().openDocument(AppEnv::nativePath(page));
}
