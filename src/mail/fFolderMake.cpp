/*
 * Shows one shared modal dialog that either creates a sub-folder on disk or hands back a chosen
 * folder. The setters fill the settings, Show turns them into captions, visible rows and a freshly
 * loaded tree, and then blocks in exec. While it blocks, OK runs confirm, which acts on the tree's
 * current node and closes the dialog only on success. Settings are reset once exec returns, so
 * they must be set before each Show, while the two results last until the next Show clears them.
 */
#include "mail/fFolderMake.h"

#include <QDir>
#include <QEvent>
#include <QKeyEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "mail/MailFolderTree.h"
#include "mail/mMail_folders.h"
#include "mail/mMail_pictures.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/text/VbString.h"

namespace {

const QString kCreateCaption = QStringLiteral("新しいフォルダの作成");
const QString kCreatePrompt = QStringLiteral("新しくフォルダを作成する場所");
const QString kMoveCaption = QStringLiteral("フォルダ移動");
const QString kMovePrompt = QStringLiteral("メールの移動先");

// Whether the folder (a system path ending in "\") holds a sub-folder of that name,
// letter case ignored.
bool hasSubFolder(const QString& parentKey, const QString& name) {
    // Hidden folders are listed too, so a clash with one is found here. Plain files are not
    // listed; a file of the same name comes to light only when mkdir fails in confirm.
    const QStringList names = QDir(AppEnv::nativePath(parentKey)).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& n : names)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

// Show may hand the dialog to an owner window, which then deletes it along with itself. The
// QPointer turns null in that case and the next call builds a new dialog, so callers should fetch
// the instance anew and not keep the reference.
fFolderMake& fFolderMake::instance() {
    static QPointer<fFolderMake> dialog;
    if (dialog.isNull())
        dialog = new fFolderMake();
    return *dialog;
}


fFolderMake::fFolderMake() {
    setObjectName(QStringLiteral("fFolderMake"));
    setModal(true);
    m_prompt = new QLabel(this);
    m_prompt->setObjectName(QStringLiteral("lblNewFolder"));
    m_tree = new MailFolderTree(QStringLiteral("ssTree"), this);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_nameLabel = new QLabel(QStringLiteral("フォルダ名"), this);
    m_nameLabel->setObjectName(QStringLiteral("lblFolderName"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("txtFolderName"));
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("pbOK"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("pbCancel"));

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(m_nameLabel);
    nameRow->addWidget(m_name, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    // The name row above the prompt and the tree (hidden in destination mode, where the
    // prompt takes its place); the tree begins 2 pixels below the prompt and ends 5
    // pixels above the buttons.
    layout->setSpacing(0);
    // The layout's own spacing is 0, so the gap below the name row is the row's bottom margin. It
    // disappears together with the row when both of its widgets are hidden.
    nameRow->setContentsMargins(0, 0, 0, style()->layoutSpacing(QSizePolicy::LineEdit, QSizePolicy::Label, Qt::Vertical));
    layout->addLayout(nameRow);
    layout->addWidget(m_prompt);
    layout->addSpacing(2);
    layout->addWidget(m_tree, 1);
    layout->addSpacing(5);
    layout->addLayout(buttons);
    resize(360, 420);

    // Only the name box, OK and Cancel are tab stops, in this order; the tree takes the
    // focus by a click only.
    m_tree->setFocusPolicy(Qt::ClickFocus);
    setTabOrder(m_name, m_ok);
    setTabOrder(m_ok, m_cancel);

    // Enter in the name box moves on to OK without pressing it.
    m_name->installEventFilter(this);
    connect(m_ok, &QPushButton::clicked, this, [this] { confirm(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Root key and root text differ: in record mode with FolderNumber "12\" the key ends in
// "FileManager\12\" while the root reads "12".
void fFolderMake::loadTree() {
    const QString boxKey = AppFolder() + m_mailFolder;
    const ImageList& pictures = mMail::MailPictures();
    m_tree->clearNodes();
    QString rootText = QStringLiteral("メールBox");
    if (m_callFormMode == 1) {
        rootText = m_folderNumber;
        if (rootText.endsWith(u'\\'))
            rootText.chop(1);
    }
    QTreeWidgetItem* box = m_tree->addNode(nullptr, boxKey, rootText,
                                           pictures.picture(QStringLiteral("FOLDER")),
                                           pictures.picture(QStringLiteral("OPEN_FOLDER")));
    m_tree->setExpandable(box, true);
    box->setExpanded(true);
    // The root is selected first, so a start folder that is empty or lies outside the box still
    // leaves a valid choice. For a key below it only the rest is walked: box "X\mail\" and start
    // "X\mail\a\b\" give "a\b\".
    m_tree->setCurrentItem(box);
    if (m_folderName.startsWith(boxKey))
        mMail::ExpandFolderPath(*m_tree, m_folderName.mid(boxKey.size()), boxKey);
}

void fFolderMake::Show(QWidget* owner) {
    m_makeFolder = false;
    m_moveFolder.clear();
    // Record mode overrides the caller's LoadMode and MailFolder. UseDocMode 1 with FolderNumber
    // "12\" gives "Agent\12\"; a UseDocMode other than 1 or 2 falls to FileManager.
    if (m_callFormMode == 1) {
        m_loadMode = 1;
        m_mailFolder = (m_useDocMode == 1   ? QStringLiteral("Agent\\")
                        : m_useDocMode == 2 ? QStringLiteral("CustFileManager\\")
                                            : QStringLiteral("FileManager\\")) +
                       m_folderNumber;
    }
    const bool create = m_loadMode == 1;
    if (create) {
        setWindowTitle(kCreateCaption);
        m_prompt->setText(kCreatePrompt);
    } else if (m_loadMode == 2) {
        setWindowTitle(m_formCaption.isEmpty() ? kMoveCaption : m_formCaption);
        m_prompt->setText(m_labelCaption.isEmpty() ? kMovePrompt : m_labelCaption);
    }
    m_nameLabel->setVisible(create);
    m_name->setVisible(create);
    m_name->clear();
    // The flags are passed along because setParent with a parent alone clears the window flags and
    // would embed the dialog in its owner as a child widget.
    if (owner)
        setParent(owner, windowFlags());
    loadTree();
    if (create)
        m_name->setFocus();
    else
        m_ok->setFocus();
    exec();
    // The next showing starts at the defaults: a caller sets only what it needs. The
    // results stay readable till then.
    m_mailFolder.clear();
    // A leftover 1 would force the next ChooseDestination into create mode, since Show then
    // replaces its LoadMode.
    m_callFormMode = 0;
    m_useDocMode = 0;
    m_folderNumber.clear();
    m_folderName.clear();
    m_loadMode = 0;
    m_formCaption.clear();
    m_labelCaption.clear();
}

// An empty result means Cancel: Show empties MoveFolder first and only a successful confirm fills
// it.
QString fFolderMake::ChooseDestination(QWidget* owner, const QString& mailFolder, const QString& startKey,
                                       const QString& caption, const QString& prompt) {
    fFolderMake& dlg = instance();
    dlg.setMailFolder(mailFolder);
    dlg.setFolderName(startKey);
    dlg.setLoadMode(2);
    dlg.setFormCaption(caption);
    dlg.setLabelCaption(prompt);
    dlg.Show(owner);
    return dlg.MoveFolder();
}

QString fFolderMake::chosenKey() const {
    QTreeWidgetItem* item = m_tree->currentItem();
    return item ? m_tree->key(item) : AppFolder() + m_mailFolder;
}

// Depends on the settings in force during exec; called after Show has returned, it finds mode 0
// and does nothing.
bool fFolderMake::confirm() {
    const QString parentKey = chosenKey();
    if (m_loadMode != 1 && m_loadMode != 2)
        return false; // the tree only: OK does nothing
    if (m_loadMode == 2) {
        // The root node's key was built from this same expression in loadTree, so equality
        // identifies the mail box itself.
        if (parentKey == AppFolder() + m_mailFolder) {
            MsgBox::show(QStringLiteral("メールBoxには移動できません。"), MsgBox::vbExclamation, QStringLiteral("移動不可"),
                         this);
            return false;
        }
        m_moveFolder = parentKey;
        accept();
        return true;
    }
    const QString name = VbString::Trim(m_name->text());
    if (name.isEmpty()) {
        MsgBox::show(QStringLiteral("作成するフォルダ名を入力してください。"), MsgBox::vbExclamation,
                     QStringLiteral("フォルダ名未入力"), this);
        return false;
    }
    // A tab or one of the file-name symbols (the check replaces them by blanks).
    if (mShellKt::ReplaceFileNameChars(name, 0, QStringLiteral(" ")) != name) {
        MsgBox::show(QStringLiteral("フォルダ名に使用できない記号が含まれています。\r\n/\\*<>$,:?|'[]!#()\""),
                     MsgBox::vbCritical, QStringLiteral("フォルダ名使用不可"), this);
        return false;
    }
    // "." and ".." are tested by name because the listing in hasSubFolder leaves them out.
    if (hasSubFolder(parentKey, name) || name == u"." || name == u"..") {
        MsgBox::show(QStringLiteral("既に同じフォルダが存在します。\r\n違う名前に変更してください。"),
                     MsgBox::vbExclamation, QStringLiteral("フォルダ同一名称"), this);
        return false;
    }
    // mkdir makes a single level, so the parent must still exist on disk. Keys end in "\", hence
    // parent "X\mail\a\" and name "b" give "X\mail\a\b\".
    if (!QDir().mkdir(AppEnv::nativePath(parentKey + name + QLatin1Char('\\')))) {
        // No rights, or a file of that name: the dialog stays with MakeFolder false.
        MsgBox::show(QStringLiteral("ErrNumber：75\r\nErrDescription：パス名またはファイル名へのアクセスでエラーが発生しました。"), MsgBox::vbCritical,
                     QStringLiteral("エラー情報"), this);
        return false;
    }
    m_makeFolder = true;
    accept();
    return true;
}

// Returning true swallows the key; otherwise QDialog would pass Enter on to its default button and
// press it at once. With the focus on OK, a second Enter confirms.
bool fFolderMake::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_name && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_ok->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
