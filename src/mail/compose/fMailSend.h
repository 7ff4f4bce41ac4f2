#pragma once
// The compose window "fMailSend": one mail written, read or edited per window; several
// may be open at once, each with its own change state, folders and mail clients. The
// registry factory (fMailSendRequest) shows the window, or for a modal request runs it
// through LoadModal and answers through Sent.
//
// Split by concern:
//   fMailSend.cpp             set-up, modes and tool states, closing, LoadModal
//   fMailSend_settings.cpp    the user's [MailSend] / [Property] settings, sender list,
//                             placement
//   fMailSend_recipients.cpp  address lists <-> the boxes' display entries
//   fMailSend_mobile.cpp      carrier limits of mobile recipients
//   fMailSend_attach.cpp      the attachment list, forbidden levels, drag and drop,
//                             the names of received attachments
//
// Change state (ChangeState): "1" unchanged, "2" changed (closing a new or unsent mail
// then asks to save), empty while the window is refilled (a close is refused).
// While the window lives it holds <backup>.lock for its automatic backup file, so the
// mail window of another process does not offer a live window's backup.

#include <QPointer>
#include <QHash>
#include <QLockFile>
#include <QMainWindow>
#include <QStringList>
#include <QTimer>

#include <exception>
#include <memory>

#include "mail/compose/fMailAddressRequest.h"
#include "mail/fMailSendRequest.h"

namespace ldb {
class Database;
}
class MimeMessage;
class MimePart;
class cMailData;
class cMailProperty;
class cMailSend;
class cTabOrder;
class AppError;
class QMenu;
class QPushButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTextEdit;
class MailPreviewBrowser;
class Pop3Client;
class SmtpClient;
class ToolBar;

class fMailSend : public QMainWindow, public IMailAddressOwner {
    Q_OBJECT
public:
    explicit fMailSend(QWidget* parent = nullptr);
    ~fMailSend() override;

    static void registerWindow();

    // Start values and the recipient lists the window keeps beside its boxes.
    int Mode = 0;
    int MailSendType = 0;
    bool FixedSendTo = false;
    QString ToList, CcList, BccList;
    QString ToListMode, CcListMode, BccListMode;
    QString Subject, Body, Attachments;
    QStringList AttachmentList;
    QString ReadMailData, GOID, DeleteFile, AddBody, SearchWords;
    int OpenCounts = 0;
    int MailState = 0;
    int CallMode = 0;
    int OwnerVisibleMode = 0;
    int AttechmentsCount = 0;
    int AllSendMode = 0;
    bool CallCustMast = false;
    bool CallAgentMast = false;
    bool CallMailSrch = false;
    // The register window whose mail list opened it: previous/next step through that list.
    QPointer<QWidget> m_opener;
    bool OpenNonReadMail = false;
    bool KeltoMailerOnly = false;
    bool IsToSendMail = false;
    bool isEachSend = false;
    // Made by the answer commands of another compose window, which preset the body.
    bool NonReadMail = false;

    void applyStartValues(const fMailSendRequest& r);

    // Shows the window modally; true only when the mail was sent or handed to the
    // one-by-one sender.
    bool LoadModal();
    // Loads the window without waiting (the set-up, then show unless modal).
    void Form_Load();
    int GetStatus() const { return Mode; }
    // The desktop session ends: the window closes without a question; a changed mail
    // is kept as an unsent copy (a failure is logged, nothing waits for an answer).
    void CloseAtSessionEnd();
    const QString& ChangeState() const { return m_tag; }
    void setChangeState(const QString& tag) { m_tag = tag; }

    void SetUpWindow();
    void MakeMailFolders();
    // The address inside "<" ">" when they enclose one, else the text; "|", "'" and "["
    // removed.
    static QString ExtractAddress(const QString& text);

    // Settings (fMailSend_settings.cpp).
    int ReadSettings(int kind);
    void WriteSettings(int kind);
    void SetToolStates();
    bool FillSenderList();
    void PlaceWindow();
    void ApplySkin();
    QString SysMailPath() const { return m_sysMail; }

    // Layout (fMailSend_layout.cpp): Enter-key order, the header pane beside the body,
    // the body's wrap margin, the attachment list's height and its menu.
    void SetTabOrder();
    void ShowHeaderPane(int divisor);
    void HideHeaderPane();
    void SetWrapMargin();
    // Rows of the attachment list for a total of 100 x the items' CP932 bytes and the
    // list's width, both in twips (half to even); the list is rows x 390 + 780 twips high.
    static int AttachmentRows(int totalTwips, int listWidthTwips);
    void SaveAttachmentCopy();
    // The menu of the attachment list as the right click shows it (for the selection).
    QMenu* AttachmentMenu();

    // Recipients (fMailSend_recipients.cpp).
    static QString PadListMode(const QString& list, const QString& kinds);
    static QString FindCustomerByAddress(ldb::Database& db, const QString& address, bool& found);
    static QString FindAgentByAddress(ldb::Database& db, const QString& address, int kind, bool& found);
    static QString MakeDisplayEntry(ldb::Database& db, const QString& entry, const QString& kind);
    static QString MakeDisplayList(ldb::Database& db, const QString& list, const QString& kinds);
    void ShowPresetRecipients();
    void TakeTypedRecipients(ldb::Database& db);
    // Opens the address book with the list a double-click fills ("VsTo", "VsCc",
    // "VsBcc"); its lists come back through AddressBookClosed.
    void OpenAddressBook(const QString& list);
    void AddressBookClosed(const fMailAddressRequest& lists) override;
    // The address property dialog for the entry under the caret of a header box.
    void ShowAddressProperty(QLineEdit* box);

    // The road to the mail engine (fMailSend_send.cpp). SetMailSendData copies the
    // window into the sending object; -1 when the user refused the dangerous-attachment
    // question (never asked when silent). WriteAutoBackup rewrites the automatic backup
    // when ID_BACKUP is on and never reports an error.
    qint16 SetMailSendData(bool silent);
    // A backup of the body the window put in itself (set-up, previous/next), outside the
    // reading mode.
    void backUpShownBody();
    void WriteAutoBackup();
    // The direct send through the mail engine; the window closes after a successful one.
    void SendMail();

    // A stored mail (fMailSend_show.cpp). Attachments of a shown mail go into the
    // window's own folder Temp\<user>\mail-<pid>-<n>\, emptied by ClearWindow and
    // removed at close.
    void ShowStoredMail(const QString& path, int autoDownLoad);
    // The body of the shown mail into txtBody (its links marked in the reading mode).
    void ShowBodyText(const QString& text);
    void ApplyModeLayout();
    void ClearWindow();
    void DownLoadClick();
    QString AttachFolder();
    QString GetQuotePrefix() const;
    // Each line of the text with the prefix before it.
    static QString QuoteBody(const QString& text, const QString& prefix);

    // Body view, links and answers (fMailSend_body.cpp).
    void SwitchBodyView(const QString& id);
    // Opens a link of the body or the HTML view: http/https through the launcher, a
    // mail address in a new compose window; anything else is refused.
    void OpenLink(const QString& link);
    void OpenAnswerWindow(int kind);

    // The per-recipient job (fMailSend_eachsend.cpp): <user>PCSendMailList.xml (AllSendMode
    // 0) or <user>MobileSendMailList.xml in AppFolder, for the Bcc customers; the window
    // closes with true once it is written. The job is written whole (QSaveFile) and
    // readable by its owner only; no customer found or a failed write keeps the window.
    void WriteEachSendJob();
    QByteArray BuildEachSendJob(int& customers);
    QString EachSendJobPath() const;
    // The sender's name or path looked up (tests); empty restores q5_eachsender.
    static void setEachSenderProgram(const QString& nameOrPath);

    // Stored-mail commands (fMailSend_commands.cpp).
    void MoveMail(int move);
    void DeleteStoredMail();
    void FlagChanged();
    // RefreshList of the mail window and ReloadMail of the registers (and the viewer).
    static void RefreshOpeners(bool withViewer);
    void MarkBodyLinks();
    // The link of the text whose span holds position (a web address wins); "" when none.
    static QString LinkAt(const QString& text, int position);
    // Opens the link under a double-click; only a marked (underlined) text is a link, so a
    // writing window, which marks none, opens nothing.
    void BodyDoubleClicked(int position);
    // Whether the body's character at position is marked as a link: blue and underlined
    // (underlined only, with blueToo false).
    bool LinkMarkedAt(int position, bool blueToo = true) const;
    // A template (ID_TEMPLATE) or signature (ID_SIGN) chosen in the list, inserted at the
    // caret, fixed keys replaced.
    void InsertSignOrTemplate(bool templ);
    void ChooseBodyColor();
    void OnToolClick(const QString& id) { onToolClick(id); }
    cMailSend* MailSendObject() const { return m_mailSend.get(); }

    // Attachments (fMailSend_attach.cpp).
    void AddAttachmentByDialog();
    void AddAttachmentFiles(const QString& text);
    // sizes: a size to list per path (negative or missing: the file's own size).
    void AddAttachmentItems(const QStringList& paths, const QStringList& names = {}, const QList<qint64>& sizes = {});
    // Removes the selected items; selectFirst (the Delete key) selects the first that stays.
    void RemoveSelectedAttachments(bool selectFirst = false);
    void OpenAttachment(QListWidgetItem* item);
    // Whether a dragged path may be dropped (an existing file; folders refused).
    static bool AcceptsDroppedFile(const QString& path);
    // The level of DL禁止マスタ for a file name: the text after its last dot, any case;
    // 99 when not listed.
    static int GetForbiddenLevel(ldb::Database& mailDb, const QString& fileName);
    // The error box of a failed add (dialog or drop), under its caption.
    void ShowAttachmentError(const AppError& e, const QString& title);
    // The name a received attachment is saved under inside the window's folder: the
    // last path component, control characters dropped; "", "." and ".." become
    // "添付ファイル".
    static QString SafeAttachmentName(const QString& name);
    // The listed files; an attachment of a shown mail still waiting is written first.
    QStringList AttachmentPaths() const;

    // Mobile recipients (fMailSend_mobile.cpp): the carrier kind found (0 none, 1, 2, 4)
    // and the notice of the status bar's "STATE" panel.
    static QString MobileMarker(int kind);
    static QString ResolveAddressList(const QString& list);
    void CheckMobileRecipients(const QString& to, const QString& cc, const QString& bcc);
    void CheckMobileLimits();
    bool MobileBodyOver() const;
    int MobileKind() const { return m_mobileKind; }
    QString StateText() const;

    ToolBar* toolBar() const { return m_toolBar; }

signals:
    // The window is closing; true when the mail was sent or handed on.
    void modalClosed(bool result);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    void onToolClick(const QString& id);
    void holdBackupLock();
    void releaseBackupLock();
    // Writes the mail as an unsent copy; throws AppError on failure.
    void SaveUnsentCopy();
    void UnloadCleanUp();
    void layoutAttachments();
    void showMobileNotice(const QString& text);
    void showBodyView(bool html, bool remoteAllowed);
    void dispatchTool(const QString& id);
    // Whether the R key is held now (followed from the program's key events).
    static void watchReplyKey();
    static bool replyKeyHeld();

    QString m_tag;
    QString m_sysMail;
    QString m_mailFolder;
    QString m_insertInitFolder;
    QString m_wrapColumn;
    bool m_modal = false;
    bool m_modalResult = false;
    bool m_closed = false;
    bool m_sending = false; // SendMail waits on the server
    bool m_sessionEnd = false;
    int m_attachCounter = 0;
    int m_mobileKind = 0;
    QLabel* m_state = nullptr;
    QLabel* m_info = nullptr;
    QLabel* m_property = nullptr;
    QPushButton* m_downLoad = nullptr;
    QPushButton* m_bccButton = nullptr;
    QList<QPushButton*> m_addressButtons;
    QLineEdit* m_replyTo = nullptr;
    QTextEdit* m_webSource = nullptr;
    MailPreviewBrowser* m_browser = nullptr;
    QString m_attachFolder;
    bool m_linkGuard = false;
    QTimer m_linkTimer;
    QLabel* m_stateIcon = nullptr;
    QStringList m_tempFiles;
    // Attachments of the shown mail listed but not yet written (path -> part): each is
    // written when the window first hands out or opens its path.
    mutable QHash<QString, std::shared_ptr<const MimePart>> m_pendingFiles;
    void WritePendingAttachment(const QString& path) const;
    std::unique_ptr<QLockFile> m_backupLock;
    std::shared_ptr<cMailData> m_mailData;
    std::unique_ptr<SmtpClient> m_smtp;
    std::unique_ptr<Pop3Client> m_pop;

    ToolBar* m_toolBar = nullptr;
    QWidget* m_fromFrame = nullptr;     // frmFrom: the sender line
    QWidget* m_senderFrame = nullptr;   // frmSender: the sender list
    QLineEdit* m_from = nullptr;
    QComboBox* m_sender = nullptr;
    QLineEdit* m_sendTo = nullptr;
    QLineEdit* m_cc = nullptr;
    QLineEdit* m_bcc = nullptr;
    QLineEdit* m_subject = nullptr;
    QListWidget* m_attach = nullptr;
    QTextEdit* m_body = nullptr;
    QWidget* m_attachFrame = nullptr;
    QWidget* m_headerColumn = nullptr;
    QTextEdit* m_header = nullptr;
    QMenu* m_attachMenu = nullptr;
    QString m_saveFolder;
    std::unique_ptr<cTabOrder> m_tabOrder;
    std::unique_ptr<cMailSend> m_mailSend;
};
