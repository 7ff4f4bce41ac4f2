// Layout of the compose window beside Qt's layouts: the Enter-key order, the header
// pane beside the body, the body's wrap margin, the attachment list's height in rows
// and its menu with "名前を付けて保存".

#include "mail/compose/fMailSend.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTextEdit>

#include <cmath>

#include "core/input/cTabOrder.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/os/SafeFile.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbError.h"
#include "ui/ToolBar.h"
#include "ui/Twips.h"

namespace {

enum Role { PathRole = Qt::UserRole, NameRole, LevelRole };

// Paths longer than this are refused by the save of a copy, counted two bytes a
// character whatever the character.
constexpr int kMaxPathBytes = 280;

int pathBytes(const QString& path) { return 2 * int(path.size()); }

} // namespace

void fMailSend::SetTabOrder() {
    if (!m_tabOrder)
        m_tabOrder = std::make_unique<cTabOrder>();
    m_tabOrder->setTargetForm(this);
    m_tabOrder->DisableTabs();
    m_tabOrder->AddTabs({m_sendTo, m_cc, m_bcc, m_subject, m_attach, m_body});
}

void fMailSend::ShowHeaderPane(int divisor) {
    // The layout gives body and header half of the width each.
    Q_UNUSED(divisor);
    m_headerColumn->setVisible(true);
    m_toolBar->setVisible(QStringLiteral("ID_HEADER"), false);
    m_toolBar->setVisible(QStringLiteral("ID_NON_HEADER"), true);
}

void fMailSend::HideHeaderPane() {
    m_headerColumn->setVisible(false);
    m_toolBar->setVisible(QStringLiteral("ID_HEADER"), true);
    m_toolBar->setVisible(QStringLiteral("ID_NON_HEADER"), false);
}

void fMailSend::SetWrapMargin() {
    // Right margin in twips: font points x (wrap column + 1) x 10.
    const double points = m_body->font().pointSizeF() > 0 ? m_body->font().pointSizeF() : 9.0;
    const int column = m_wrapColumn.toInt();
    if (column <= 0) {
        m_body->setLineWrapMode(QTextEdit::WidgetWidth);
        return;
    }
    const double twips = points * (column + 1) * 10;
    m_body->setLineWrapMode(QTextEdit::FixedPixelWidth);
    m_body->setLineWrapColumnOrWidth(int(std::lround(twips / TwipsPerPixel)));
}

int fMailSend::AttachmentRows(int totalTwips, int listWidthTwips) {
    if (totalTwips <= 0 || listWidthTwips <= 0 || listWidthTwips > totalTwips)
        return 0;
    // Half to the even number, as the list's own arithmetic rounds.
    return int(std::nearbyint(double(totalTwips) / listWidthTwips));
}

void fMailSend::layoutAttachments() {
    if (m_attach->count() == 0) {
        m_attachFrame->setVisible(false);
        m_attach->setFixedHeight(int(780 / TwipsPerPixel));
        return;
    }
    m_attachFrame->setVisible(true);
    int total = 0;
    for (int i = 0; i < m_attach->count(); ++i)
        total += 100 * TextCodec::cp932Length(m_attach->item(i)->text());
    const int rows = AttachmentRows(total, qMax(1, m_attach->width()) * TwipsPerPixel);
    m_attach->setFixedHeight(int((rows * 390 + 780) / TwipsPerPixel));
}

QMenu* fMailSend::AttachmentMenu() {
    if (!m_attachMenu) {
        m_attachMenu = new QMenu(this);
        m_attachMenu->setObjectName(QStringLiteral("mnu_PopUp"));
        QAction* open = m_attachMenu->addAction(QStringLiteral("開く"));
        open->setObjectName(QStringLiteral("mnu_open"));
        connect(open, &QAction::triggered, this, [this] { OpenAttachment(m_attach->currentItem()); });
        QAction* save = m_attachMenu->addAction(QStringLiteral("名前を付けて保存"));
        save->setObjectName(QStringLiteral("mnu_file_save"));
        connect(save, &QAction::triggered, this, &fMailSend::SaveAttachmentCopy);
        QAction* del = m_attachMenu->addAction(QStringLiteral("削除"));
        del->setObjectName(QStringLiteral("mnu_Delete"));
        connect(del, &QAction::triggered, this, [this] { RemoveSelectedAttachments(false); });
    }
    QListWidgetItem* item = m_attach->selectedItems().isEmpty() ? nullptr : m_attach->currentItem();
    const QString level = item ? item->data(LevelRole).toString() : QString();
    const auto actions = m_attachMenu->actions();
    actions[0]->setEnabled(item && level != QLatin1String("1") && level != QLatin1String("2"));
    actions[1]->setEnabled(item && level != QLatin1String("1"));
    actions[2]->setEnabled(Mode != 1);
    return m_attachMenu;
}

void fMailSend::SaveAttachmentCopy() {
    QListWidgetItem* item = m_attach->currentItem();
    if (!item || item->data(LevelRole).toString() == QLatin1String("1"))
        return;
    const QString source = item->data(PathRole).toString();
    QString name = item->data(NameRole).toString();
    const QString folder = m_saveFolder.isEmpty() ? AppFolder() : m_saveFolder;
    // The proposed name is cut so that folder, name and extension stay within the limit.
    if (pathBytes(folder + name) > kMaxPathBytes) {
        const int dot = int(name.lastIndexOf(QLatin1Char('.')));
        const QString ext = dot < 0 ? QString() : name.mid(dot);
        QString base = dot < 0 ? name : name.left(dot);
        while (!base.isEmpty() && pathBytes(folder + base + ext) > kMaxPathBytes)
            base.chop(1);
        // A start folder so long that no character of the name fits beside it.
        if (base.isEmpty()) {
            ShowAttachmentError(AppError(75, VbError::describe(75), QStringLiteral("fMailSend.SaveAttachmentCopy")),
                                QStringLiteral("添付ファイル保存エラー"));
            return;
        }
        name = base + ext;
    }
    FileChooser::SaveRequest request;
    request.title = QStringLiteral("名前を付けて保存");
    request.folder = AppEnv::nativePath(folder);
    request.fileName = name;
    request.filter = QStringLiteral("全てのファイル (*.*)");
    // The icon key (the name's last four characters, lower case) without its dots.
    request.defaultSuffix = item->data(NameRole).toString().right(4).toLower().remove(QLatin1Char('.'));
    request.replaceWithoutAsking = true;
    const QString chosen = FileChooser::saveFile(request, this);
    if (chosen.isEmpty())
        return;
    m_saveFolder = QFileInfo(chosen).absolutePath();
    if (pathBytes(chosen) > kMaxPathBytes) {
        MsgBox::show(QStringLiteral("ファイル名が長すぎるため保存出来ません。"), MsgBox::vbCritical,
                     QStringLiteral("添付ファイル保存エラー"), this);
        return;
    }
    bool written = true;
    try {
        WritePendingAttachment(source);
        // The attachment's own file chosen: the copy is there already. Any other chosen
        // file is replaced without a question, as the dialog said, once the whole copy
        // beside it was written: a failed copy keeps it.
        const QString native = AppEnv::nativePath(source);
        const QString sourceFile = QFileInfo(native).canonicalFilePath();
        if (sourceFile.isEmpty() || sourceFile != QFileInfo(chosen).canonicalFilePath())
            SafeFile::copy(native, chosen, QStringLiteral("fMailSend.SaveAttachmentCopy"));
    } catch (const AppError&) {
        written = false;
    }
    if (!written)
        MsgBox::show(QStringLiteral("ErrNumber：75\r\nErrDescription：添付ファイルを保存できませんでした。(%1)").arg(chosen),
                     MsgBox::vbCritical, QStringLiteral("添付ファイル保存エラー"), this);
}
