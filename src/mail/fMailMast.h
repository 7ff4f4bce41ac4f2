#pragma once
// The mail main window "fMailMast" (caption "kelto Mail"): the folder tree, the
// customer and agent tree, the mail list, the preview and the status bar of the
// selected data set's mail box. The program keeps one window: the registry's factory
// (registerWindow) creates it or brings the open one forward. The opener sets the start
// values (fMailMastRequest) before Form_Load runs.
//
// Split by concern:
//   fMailMast_ui.cpp        the controls (tool bands and tools, splitter panes, pop-up
//                           menus, status bar panels, timers)
//   fMailMast_toolbar.cpp   the tool dispatch and the toolbar's own commands
//   fMailMast_life.cpp      registration, start-up, closing, work files, backups
//   fMailMast_folders.cpp   the mail box folders and the folder tree
//   fMailMast_accounts.cpp  the account object and the account selector
//   fMailMast_list*.cpp     the mail list (see the block at the end of the class)
//   fMailMast_custtree*.cpp the customer and agent tree and its commands
//   fMailMast_settings.cpp  [MailMast] settings, placement, skins, splitter panes
//   fMailMast_preview*.cpp  the preview pane and its attachments
//   fMailMast_receive.cpp, fMailMast_commands.cpp, fMailMast_reply.cpp
//                           receive runs, the list menu's mail commands, reply/forward
//   fMailMast_folder_commands.cpp, fMailMast_compact.cpp, fMailMast_correct.cpp
//                           folder commands, compaction, the folder correction run
//   fMailMast_assign.cpp, fMailMast_drop.cpp, fMailMast_junk.cpp, fMailMast_import.cpp
//                           assignment, dropped files, junk senders/export, import
//
// Work files: the attachments the window extracts go to a folder of this process,
// mail<n>\tmp\<process tag>\ (WorkFolder), so closing one window never removes the open
// attachments of another user's window on the same mail box.

#include <QColor>
#include <utility>
#include <QMainWindow>
#include <QPointer>
#include <QHash>
#include <QIcon>
#include <QStringList>

#include <memory>

#include "core/shellkt/CustomerWindows.h"
#include "mail/IMailDropTarget.h"
#include "mail/fMailMastRequest.h"
#include "mail/mMail_history.h"
#include "platform/mail/Pop3Client.h"
#include "platform/mail/SmtpClient.h"

class FileJournal;
class FlexGrid;
class MailFolderTree;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QSplitter;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;

namespace ldb {
class Database;
}
class cMailData;
class cMailProperty;
class cMailRead;
class MimeMessage;
class cMciVideo;
struct CustMailInfo;

// Program-wide values of the mail client.
// Stored mails of the data set known to the mail window and the resident task window.
inline qint32 KnownMailCount = 0;
// Set by a compose window whose user answered Cancel to its save question while it was
// being closed; read and reset by the mail window's close.
inline bool gblnMailCloseCancel = false;
// Set by the main menu's shut-down before it closes the mail window; compose windows
// then offer only Yes and No to their save question.
inline bool gblnMailForceClose = false;

class fMailMast : public QMainWindow, public mMail::IMailMastRefresh, public ICustSrchOwner, public IMailDropTarget {
    Q_OBJECT
public:
    explicit fMailMast(QWidget* parent = nullptr);
    ~fMailMast() override;

    // Registers the factory of "fMailMast" (fMailMastRequest) with the window registry.
    static void registerWindow();
    // The loaded window, nullptr when none.
    static fMailMast* instance();

    // Start values (write-only for the window; kept between openings like the object's).
    void setOrderMode(const QString& v) { s_orderMode = v; }
    void setMode(const QString& v) { m_mode = qint16(v.toInt()); }
    void setCustSQL(const QString& v) { m_custSQL = v; }
    void setGyosyaSQL(const QString& v) { m_gyosyaSQL = v; }
    void setMailFolder(const QString& v) { m_mailFolder = v; }
    void setSysFolderPath(const QString& v) { m_sysFolderPath = v; }
    void setHelpFile(const QString& v) { m_helpFile = v; }
    void setHelpPage(qint16 v) { m_helpPage = v; }
    void setSysMail(const QString& v) { m_sysMail = v; }
    void applyStartValues(const fMailMastRequest& r);
    static QString OrderMode() { return s_orderMode; }
    const QString& MailFolder() const { return m_mailFolder; }

    // Start-up; false when it ended in its error handler (the window was unloaded).
    bool Form_Load();

    // 1 while a receive run or the folder correction run of this window holds pop.Tag.
    Q_INVOKABLE int GetStatus() const;
    // Empties the saved folder and customer selections ([MailMast] of SysMail).
    Q_INVOKABLE void MailSetInitializeClear();
    // The same on the given options file, with or without a loaded window: a data-set
    // switch calls it after the window's unload has written its selections.
    static void ClearSavedSelections(const QString& sysMail);
    // Rebuilds the folder tree and its unread count; other values than -1 become
    // KnownMailCount.
    Q_INVOKABLE void RefreshList(int mailDataCount = -1);
    void RefReshNonReadCount(int row, const QString& folder, const QString& custNo, const QString& goid, bool unread,
                             const QString& flag) override;

    // Lifecycle operations.
    void InitMailMast();
    void ClearWorkFiles(bool closing);
    bool ReopenMailBackups();
    // Whether a live compose window holds the backup file's lock.
    static bool IsBackupInUse(const QString& backup);
    // This process's folder of extracted attachments (system path text, ends in "\").
    QString WorkFolder() const;

    // Account object and selector.
    void MailAcountRead(int acountNo);
    bool MakeAcountList();
    // "既定アカウント【 … 】" or "アカウント未設定" with the picture ERR.
    void ShowDefaultAccount();

    // Folders and the folder tree.
    void MakeMailFolders();
    void MakeMailTree(const QString& selectKey);
    int GetNonReadCount(bool updateNode);
    void OpenNonReadFolders();
    QString GetFolderCaption(const QString& key) const;
    void SetFolderIcon(const QString& key);
    // The relative path of a node key ("" for the mail box).
    QString RelativePath(const QString& key) const;
    QString MailBoxKey() const;
    QString NonReadKey() const;
    // Sets the pop-up menu of the selected node; false when no menu belongs to it.
    bool PrepareFolderMenu();
    void FolderNodeClicked(QTreeWidgetItem* item);

    // Tools: the action of a tool ID (menus: their menu action), a list or field tool.
    QAction* tool(const QString& id) const;
    // Sets the state of a check tool; a changed state runs the tool's command.
    void setToolState(const QString& id, bool on);
    // Runs the command of a tool ID as a click on it does.
    void ToolClick(const QString& id);

    Pop3Client& pop() { return m_pop; }
    SmtpClient& smtp() { return m_smtp; }
    MailFolderTree* mailTree() const { return m_mailTree; }
    FlexGrid* mailList() const { return m_mailList; }
    QComboBox* accountSelector() const { return m_selectAcount; }
    QLabel* statusPanel(const QString& key) const;
    cMailData* mailData() const { return m_mailData.get(); }
    bool SettingsApplied() const { return m_settingsApplied; }
    bool isBusy() const { return !m_busyTag.isEmpty(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildTools();
    void buildPanes();
    void buildMenus();
    void buildStatusBar();
    void buildTimers();
    void TimerUnloadWait_Timer();
    // The closing steps; false when the close is refused.
    bool Form_Unload();
    void LoadMailMastSettings();
    void SaveMailMastSettings();
    void RestoreWindowPlacement();
    void SaveWindowPlacement();
    void ShowPreviewEmpty();
    QString logLine(const char* procedure) const;

    static QString s_orderMode;
    static QStringList s_closeDeleteFiles;
    static QPointer<fMailMast> s_instance;

    qint16 m_mode = 0;
    QString m_custSQL, m_gyosyaSQL, m_mailFolder, m_sysFolderPath, m_helpFile, m_sysMail;
    qint16 m_helpPage = 0;
    qint16 m_messageContents = 0;
    bool m_settingsApplied = true;
    bool m_ownerPassOk = false;
    bool m_listLayoutChanged = false;
    bool m_unloaded = false;
    QString m_busyTag;
    std::shared_ptr<cMailData> m_mailData;
    std::unique_ptr<cMailRead> m_mailRead;
    Pop3Client m_pop;
    SmtpClient m_smtp;

    QSplitter* m_split = nullptr;
    MailFolderTree* m_mailTree = nullptr;
    FlexGrid* m_mailList = nullptr;
    QComboBox* m_selectAcount = nullptr;
    QMenu* m_folderMenu = nullptr;
    QTimer* m_timerUnloadWait = nullptr;
    // ---- The mail list: its statement and fill, the counts on tree nodes and in the
    //      status bar, the full refresh, the list's mouse and key reactions and opening
    //      its mails (fMailMast_list.cpp, fMailMast_list_events.cpp).
public:
    // Item-data role of the customer tree's node keys (customer or agent number, or
    // GOID + "_" + number for a mail node) and of the name kept with a node.
    static constexpr int kCustKeyRole = Qt::UserRole;
    static constexpr int kCustNameRole = Qt::UserRole + 1;

    // The statement of a list: folder mode (folderKey a folder node's key or the unread
    // node's), or customer/agent mode (folderKey empty, custNo a number, custKind 1
    // customer, 2 agent). Typed input never changes the statement's shape: the folder
    // path is quoted (and its LIKE wildcards made literal), the numbers are parsed, the
    // sort key must be a column key of the list. Error 13 or 5 otherwise.
    QString MakeMailListSql(const QString& folderKey, const QString& custNo, const QString& search,
                            const QString& andOr, const QString& subFolder, const QString& mailKind,
                            const QString& attach, const QString& sortKey, const QString& sortMode,
                            int custKind) const;
    // Rebuilds the list from nothing and puts the selection back on the remembered mail.
    void MakeMailList(const QString& folderKey, const QString& custNo, const QString& search, const QString& andOr,
                      const QString& subFolder, const QString& mailKind, const QString& attach,
                      const QString& sortKey, const QString& sortMode, int custKind);
    void SetMailMenuState(bool enabled, bool visible);
    // "メール0件" or "n 件のメール中　a 件の未読メール　..." of the statement in txtSQL.
    QString GetListStateText();
    // Adds delta to the count on node key of tree, or (childKey) sets the read picture
    // of that mail node below it. Never fails; returns the new count.
    qint64 AddNodeCount(const QString& key, QTreeWidget* tree, int delta, const QString& childKey = {});
    void SetChildFolderCounts(const QString& parentKey);
    void SetSearchToolMode(bool folderMode);
    bool OpenListMail(int row, int openCount);
    // The stored message file of a list row (system path text): AppFolder + MailFolder +
    // 保存フォルダ + GOID + ".eml".
    QString rowMailFile(int row) const;
    // Deletes the mail of a list row: into 削除済\ from any other folder, for good when
    // the mail itself lies directly in 削除済\ (whatever folder the list shows). True
    // when a row or the file changed; group rows and rows without a GOID change nothing.
    // moves: the journal whose entries the caller ends after its run (MoveMailToFolder).
    bool DeleteMailRow(ldb::Database& db, qint32 row, FileJournal* moves = nullptr);
    // A mail as a list row showed it: the key a command that lets events run acts on, so
    // a refill of the list meanwhile (a receive, a compose window's save) changes nothing
    // of what it does.
    struct MailKey {
        QString goid;
        QString folder; // 保存フォルダ
    };
    // The keys of the given rows in their order, group rows left out; a row without a GOID
    // gives a key with none, on which no command acts.
    QList<MailKey> mailKeys(const QList<int>& rows) const;
    // The stored message file of a mail (system path text), as rowMailFile.
    QString mailFile(const MailKey& key) const;
    // DeleteMailRow for a mail's key.
    bool DeleteMail(ldb::Database& db, const MailKey& key, FileJournal* moves = nullptr);
    void ShowMailWindow(const QString& path, int state, const QString& goid, int openCount,
                        const QString& backupFile);
    // The mail search window's notice that it opened a mail: true when it is listed here.
    Q_INVOKABLE QVariant SrchForm_change(const QString& goid, qint32 custNo, const QString& saveFolder);
    // The read window's step to the previous (-1) or next (1) mail; invalid at the ends.
    QVariant RequestMailDataPath(int move, int& mailType);
    void MarkMissingMailFiles();
    QTreeWidget* custTree() const;
    QString ListSQL() const;
    QString ListTitle() const;
    // The list's reactions, as the grid reports them.
    // A press: an error ends the reaction with the normal pointer. The left button's reaction on a cell
    // (highlight, flag mark, menus, preview) runs once the grid has moved its current cell.
    void ListMouseDown(int button, int shift, bool& cancel);
    void ListMousePress(int button, int shift, bool& cancel);
    void ListLeftPressed(int mouseRow, int mouseCol);
    void ListDblClick();
    // True when the key was handled here and the grid's own handling must not follow (only Ctrl+A).
    bool ListKeyDown(int key, Qt::KeyboardModifiers modifiers);
    // The row the preview was last asked to show (the preview pane shows it).
    int LastPreviewAsked() const { return m_previewAsked; }
    const QString& HeaderSortKey() const { return m_headerSortKey; }
    const QString& HeaderSortMode() const { return m_headerSortMode; }

private:
    void connectMailList();
    void AskPreview(int row);
    QString remembered() const;
    void setRemembered(const QString& goid);
    void listWithSort(); // fills the list again after a header click
    void ListChosenFolder(const QString& key); // a folder node was chosen
    QString m_listSortKey, m_listSortMode, m_headerSortKey, m_headerSortMode;
    int m_previewRow = 0;
    int m_previewAsked = -1;
    // Unread (and unsent) counts of every folder, read once for the levels that load
    // in one pass of the window (emptied when control returns to the event loop).
    QHash<QString, qint64> m_folderCounts;
    bool m_folderCountsRead = false; // the emptying is pending

    // ---- The preview pane: the shown mail's header lines, its text body with marked
    //      links or its HTML body in the web view, the held-back content and the files
    //      of its attachments (fMailMast_preview.cpp).
public:
    // Shows the mail of a list row (-1 or 1: the first mail row, never marked read).
    void ShowPreviewMail(int row);
    void ResizePreviewHeader();
    // The AutoDownLoad option of [Property] in SysMail (1, the default: hold back).
    qint16 GetAutoDownLoad() const;
    // Marks the web and mail addresses of txtBody as links.
    void SetBodyLink();
    // A double-click on txtBody at a document position: opens the link there.
    void BodyLinkClick(int position);
    // Lets the held-back content of the shown HTML mail in.
    void DownLoadClick();
    // Opens a link of the web view: http(s) in the browser, mailto: in a new mail.
    void PreviewLinkClick(const QUrl& url);
    // Opens a web address or starts a new mail to a mail address.
    void OpenLinkText(const QString& link);
    // The attachment files of the shown mail, in the mail's order.
    const QStringList& AttachFiles() const { return m_attachFiles; }
    // Bytes the text takes in CP932.
    QVariant LenMbcs(const QString& text) const;

    // The attachments grid (fMailMast_preview_attach.cpp): shows it filled afresh, or
    // hides it when shown.
    void AttachmentClick();
    // Level of an extension in DL禁止マスタ (case-insensitive; 99 when not listed).
    static qint16 GetDLLevel(ldb::Database& db, const QString& extension);
    // Opens the attachment of a grid row: refused at level 2 or below and for program
    // and launcher files; others go to the desktop.
    void AttachOpen(int row);
    // Asks for a file name and copies the attachment of a grid row there.
    void AttachSaveAs(int row);
    // Enables 開く and 名前を付けて保存 of mnu_Attachment for a grid row's level;
    // false for the header row.
    bool PrepareAttachMenu(int row);
    // Copies the attachment of a grid row to target whole (replacing a file there only
    // once the copy is complete) and keeps its folder as the next proposal; the
    // attachment's own file as target is left as it is. False without the grid or a
    // target; a failed copy throws VbError and keeps the old target.
    bool SaveAttachmentTo(int row, const QString& target);
    const QString& AttachSaveFolder() const { return m_attachSaveFolder; }
    // True when a file is, or is a kind of, a program or launcher file.
    static bool IsProgramFile(const QString& path);

private:
    void connectPreview();
    QStringList m_attachFiles;
    QString m_attachSaveFolder;
    QHash<QString, QIcon> m_attachIcons;

    // ---- Commands started from the toolbar, the list menu and the trees. Each is
    //      defined in the file of the part of the window that owns it.
public:
    // The receive command (the default account was found configured).
    void MailRcvSend();
    void DeleteSelectMail();
    void MoveSelectMail();
    // 0 unread, 1 read: marks the selected received mails.
    void SetReadState(qint16 state);
    // 4 reply, 5 forward, 6 reply to all; every caller passes 0 as second argument.
    void MakeReplyMail(qint32 kind, qint32 unused = 0);
    // 0 Blue, 1 Yellow, 2 Green, 3 Silver; other indexes do nothing.
    void ApplySkin(int index);
    void ShowButtonBand(int flag);
    void ShowStatusBar(int flag);
    // 0 customers, 1 agents: switches the customer tree's panel and rebuilds the tree.
    void SetCustTreeMode(int mode);
    // True when the mail database was compacted.
    bool MailDbCompact();
    // Writes back the folder of every stored mail file below folder ("" for the root).
    void CorrectMailFolder(ldb::Database& db, const QString& folder);
    void MailInport();
    // Mail assignment, schedule entry, properties, junk senders and export.
    void SetCustAssign();
    void SetGyosyaAssign();
    void ClearAssign();
    void RegistSchedul();
    void ShowMailProperty();
    void RegistTroubleMail();
    void ExportSelectMail();

    // ---- Receive runs, the list menu and its mail commands, reply and forward
    //      (fMailMast_receive.cpp, fMailMast_commands.cpp, fMailMast_reply.cpp).
public:
    // The outcome of a fetch: the mails taken in (a failed account adds nothing) and
    // whether any account failed.
    struct ReceiveResult {
        qint32 count = 0;
        bool failed = false;
    };
    // Fetches from the servers: every account of the data set (the default last) with
    // AllAcountRead 1, else the default account; KnownMailCount grows by the mails taken
    // in. With RecipAllType 1 and nothing taken in, the count of others' mails.
    ReceiveResult MailReadControl(const cMailProperty& options);
    // Counts the mails other users stored since KnownMailCount, which becomes the count.
    qint32 MailReadConfirm(const cMailProperty& options);
    // Fetches the account loaded in the account object: the engine's result (-1 failed).
    qint32 MailReadProcess(const cMailProperty& options);
    // The closing steps: alarm and list refresh for new mail, the outcome in MAIL_ACTION,
    // the error mails of the last account in MAIL_MSG.
    void MailReadReturnProcess(const ReceiveResult& result, const cMailProperty& options);
    // Shows "エラーメールがn件ありました。" in MAIL_MSG, or clears it for 0 or less.
    Q_INVOKABLE void DispErrStatus(qint32 count);
    // The ticks of TimerLoop (the engine's state in MAIL_ACTION) and TimerSound (the
    // alarm player closed once it no longer plays).
    void TimerLoop_Timer();
    void TimerSound_Timer();
    // The alarm player while a sound file plays.
    cMciVideo* AlarmPlayer() const { return m_mciVideo.get(); }

    // The list menu mnu_popup_maillist: item index -> command.
    void mnu_Mail_Click(int index);
    // Opens the selected mails (at most 10) in read windows.
    void OpenSelectMail();
    // 0 received unread, 3 sent: the state of every selected mail, whatever it was.
    void ChangeMailKind(qint32 state);

private:
    void connectListMenu(QMenu* menu);
    void setToolbarEnabled(bool enabled);
    void startLoopTimer();
    void setPanel(const QString& key, const QString& text, const QString& picture);
    std::shared_ptr<cMciVideo> m_mciVideo;
    int m_loopTicks = 0;
    bool m_loopToggle = false;

    // ---- Folder commands of the folder tree's pop-up menu: open, create, rename,
    //      delete, empty the deleted folder (fMailMast_folder_commands.cpp); the row
    //      update of the folder correction run (fMailMast_correct.cpp). Disk first,
    //      then the rows in one transaction; a failed transaction puts the disk back.
public:
    // Runs the command of an item of mnu_popup.
    void FolderMenuClick(QAction* item);
    // "開く": expands the selected node (loading its sub-folders).
    void OpenFolderNode();
    // "フォルダ作成": the folder dialog in create mode, then the tree rebuilt with the
    // selected folder open and selected again.
    void MakeFolderCommand();
    // "名前の変更" of the selected folder.
    void RenameMailFolder();
    // "削除" of the selected folder: into 削除済\ (abc, abc1, ...), or for good when its
    // path holds 削除済\ or Silent is set (Silent: no question, no refresh).
    void DeleteMailFolder(bool Silent);
    // "削除済フォルダを空にする": the mails of 削除済\ and its loaded sub-folders.
    void EmptyDeletedFolder();
    // Gives every descendant of node the key with newPath in place of oldPath
    // (relative paths ending in "").
    void ReplaceChildKeys(QTreeWidgetItem* node, const QString& oldPath, const QString& newPath);
    // Rewrites 保存フォルダ of the mails and sorting rules at and below oldPath, in one
    // transaction of its own database handle.
    // back: the folder's way back, removed with the rows' commit.
    void ReplaceFolderPath(const QString& oldPath, const QString& newPath, FileJournal* back = nullptr);
    // Puts relativeFolder into 保存フォルダ of the mail of an .eml file; true when a row
    // was written.
    bool CorrectSaveFolder(ldb::Database& db, const QString& filePath, const QString& relativeFolder);

    // ---- The toolbar's own commands: new mail, the account, options, templates,
    //      error-mail and search windows, the manual, the folder correction run, the
    //      easy-mode and preview switches; the dispatch ToolClick and the key state of
    //      reply to all (fMailMast_toolbar.cpp).
public:
    // 6 (reply to all) while Shift, Ctrl and R are held down, else 4 (reply).
    qint32 ReplyKindOfClick() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void NewMail();
    void AcountSetting();
    void MailSearch();
    void OpenManual();
    void CorrectMailFolders();
    void EasyModeSwitch();
    void PreviewSwitch();
    void ShowNoAcount();
    // A neighbour window that is not part of this build: a note in the status bar.
    void NeighbourMissing(const QString& caption);
    // Watches the keyboard for Shift + Ctrl + R (made when the window is first shown).
    QObject* m_replyKeys = nullptr;

    // ---- Assignment of mails to customers and agents, the schedule entry and the
    //      properties of a mail (fMailMast_assign.cpp); dropped mail files and the
    //      import of a local mailbox (fMailMast_drop.cpp, fMailMast_import.cpp); junk
    //      senders and the export of mails (fMailMast_junk.cpp).
public:
    // Adds one junk address to 迷惑メールマスタ with the next 番号, read and written in
    // one immediate transaction; false for an empty or a known address.
    static bool AddTroubleAddress(ldb::Database& mailDb, const QString& address);
    // The folder of the last export ("" until the first export of the window).
    const QString& ExportFolder() const { return m_exportFolder; }
    // The free target of an exported mail in folder (ends with a separator): the
    // subject made a file name, then ".eml" or "( n ).eml" for the first free n.
    static QString ExportTarget(const QString& folder, const QString& subject);
    // Whether these files may be dropped on the folder node key: every name ends in
    // ".eml" and the node is a mail folder (neither the unread node nor the mail box).
    bool MailDropAllowed(const QStringList& files, const QString& key) const override;
    // Files the mail files into the folder node key as received mails; the number of
    // files not taken in (already in the Message-ID ledger), -1 after an error.
    int MailDropFiles(const QStringList& files, const QString& key) override;
    // Lets the mail list take dropped mail files into the folder selected in the tree.
    void connectListDrops();

private:
    // A selected mail as the assignment names its row (the row key kRowKey).
    struct AssignedRow {
        QString goid, from, address;
    };
    // The selected rows with a GOID, taken before a chooser or a box lets the list be filled again.
    QList<AssignedRow> assignedRows() const;
    void assignSelected(const QList<AssignedRow>& rows, int kind, const QString& number);
    // Files one message into the folder node key; 0 filed, non-zero when it was not
    // (already taken in, or not kept by the storing).
    qint16 takeInMessage(ldb::Database& mainDb, ldb::Database& mailDb, MimeMessage& message,
                         const QString& workTable, int number, const QString& key);
    // A new work table in the mail database, named by a GUID's 32 hex digits.
    static QString makeWorkTable(ldb::Database& mailDb);
    QString m_exportFolder;

    // ---- The customer and agent tree and its commands (fMailMast_custtree.cpp,
    //      fMailMast_custtree_commands.cpp); the window settings of [MailMast], the
    //      skins and the layout of the splitter panes (fMailMast_settings.cpp).
public:
    // Picture key of a customer-tree node ("CUST" on customers and agents, the mail
    // state's key on a mail node).
    static constexpr int kCustPictureRole = Qt::UserRole + 2;
    // True on a person's node (full display) whose mail nodes are not made yet.
    static constexpr int kCustMailsPendingRole = Qt::UserRole + 3;
    const QString& CustSQL() const { return m_custSQL; }
    const QString& GyosyaSQL() const { return m_gyosyaSQL; }
    // The condition a customer meets to stand in the tree: a name and a flagged PC
    // address, or one of the other flagged addresses.
    static QString CustMailCondition();
    // " AND アカウントID=n" for a chosen account (a number of 1 or more), then the
    // condition that leaves the deleted folder out.
    QString CustTreeMailFilter() const;
    // The statement of the top level: kind 1 customers, 2 agents. A base query is the
    // staff's stored SQL and runs as given with the conditions appended.
    QString CustTreeSql(const QString& baseSql, int kind, const QString& sort) const;
    // Rebuilds the tree: enmMode 0 full, 1 easy, 2 as ID_EASY_MODE stands; strSort an
    // ORDER BY that replaces the default; strSelectFolder a node to expand.
    void MakeCustTree(QString strSQL, int intCallDataType, QString strSelectFolder, int enmMode, QString strSort);
    // Makes the mail nodes of a person's node (full display) the first time it opens.
    void FillMailNodes(QTreeWidgetItem* node);
    bool CustomerMode() const;
    bool EasyMode() const;
    // Both sort buttons released, with the button-face colour.
    void ReleaseSortButtons();
    void rbnMode_Click(int index);
    void rbnSort_Click(int index, bool pressed);
    void chkOwner_Click();
    const QString& ListCustNo() const { return m_listCustNo; }
    bool OwnerPassOk() const { return m_ownerPassOk; }
    QString CustTreeCaption() const;

    // The tree's events and its menus.
    void CustTreeNodeClick(QTreeWidgetItem* node);
    void CustTreeExpand(QTreeWidgetItem* node);
    void CustTreeDblClick();
    // Button 2 on a selected node pops up the customer or agent menu.
    void CustTreeMouseDown(int button, const QPoint& at);
    void mnu_select_cust_call_Click();
    // phMode 1 PC mail, 2 mobile mail.
    void mnu_select_cust_mail_Click(int phMode);
    void mnu_select_gyousya_call_Click();
    void mnu_select_gyousya_mail_Click();
    void pbFind_Click();
    void pbOpen_Click();
    void CustSrchReturn(QWidget* dialog) override;
    // The customer register opened from the menu until the next activation shows it.
    QWidget* CalledCustMast() const { return m_calledCustMast; }
    bool CustMastPending() const { return m_custMastPending; }
    // The customer the mail commands address (filled when a customer node is chosen).
    const CustMailInfo& MailTargetCust() const;
    const QString& MailTargetAgentAddress() const { return m_mailTargetAgentAddress; }

    // Settings, skins and layout.
    bool TreeKeyExists(QTreeWidget* tree, const QString& key) const;
    void Form_Resize();
    void ArrangeSplitPanes();
    // The named pane of the splitters (pnlMail, MailTree, pnlCust, CustTree,
    // ChangeMode, ListName, MailList, PreView, StatusBar), nullptr for another name.
    QWidget* SplitPane(const QString& name) const;
    // Height of a pane in twips; setting it moves the neighbour below (the one above
    // for the last pane of its splitter). A locked pane keeps a fixed height.
    qint32 PaneHeight(const QString& name) const;
    void SetPaneHeight(const QString& name, qint32 twips);
    void LockPaneHeight(const QString& name, bool locked);
    bool PaneHeightLocked(const QString& name) const;
    // The name of the applied skin ("" before the first).
    const QString& PanelSkin() const { return m_panelSkin; }
    // Toolbar colour of the skin as RGB; the group-row colour as the grid takes it.
    static QColor SkinToolbarColor(int index);
    static int SkinGroupColor(int index);
    // The panel picture of a skin name ("BLUE", "YELLOW", "GREEN", "SILVER") or of
    // "SELECT" (the chosen mode button).
    static QPixmap SkinPanelPicture(const QString& key);
    // The top and bottom colours of that picture.
    static std::pair<QColor, QColor> SkinPanelShades(const QString& key);
    // The deep shade of the skin behind the white caption of the mode button not chosen.
    static std::pair<QColor, QColor> SkinModeShades(const QString& key);

private:
    void buildCustTreePane(QWidget*& tools, QWidget*& tree, QWidget*& modes);
    void hookWindowEvents();
    void applyModeLook(int mode);
    void listCustomer(const QString& key, int kind);
    // The customer keys of the templates a mail to the customer is composed from: the
    // node's name and the staff, company, department and position of the row.
    void SetRecipientCustomer(std::int32_t custNo, const QString& name);
    QTreeWidgetItem* custTopNode(QTreeWidgetItem* node) const;
    QString m_listCustNo;
    QString m_panelSkin;
    QPointer<QWidget> m_calledCustMast;
    bool m_custMastPending = false;
    std::shared_ptr<CustMailInfo> m_mailTargetCust;
    QString m_mailTargetAgentAddress, m_mailTargetAgentName;
    QSplitter* m_splitLeft = nullptr;
    QSplitter* m_splitRight = nullptr;
    QSplitter* m_splitBody = nullptr;
};
