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

#include <QLockFile>
#include <QMainWindow>
#include <QStringList>

#include <memory>

#include "mail/fMailSendRequest.h"

namespace ldb {
class Database;
}
class cMailData;
class cMailProperty;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTextEdit;
class SmtpClient;
class ToolBar;

class fMailSend : public QMainWindow {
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
    bool OpenNonReadMail = false;
    bool KeltoMailerOnly = false;
    bool IsToSendMail = false;
    bool isEachSend = false;

    void applyStartValues(const fMailSendRequest& r);

    // Shows the window modally; true only when the mail was sent or handed to the
    // one-by-one sender.
    bool LoadModal();
    // Loads the window without waiting (the set-up, then show unless modal).
    void Form_Load();
    int GetStatus() const { return Mode; }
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

    // Recipients (fMailSend_recipients.cpp).
    static QString PadListMode(const QString& list, const QString& kinds);
    static QString FindCustomerByAddress(ldb::Database& db, const QString& address, bool& found);
    static QString FindAgentByAddress(ldb::Database& db, const QString& address, int kind, bool& found);
    static QString MakeDisplayEntry(ldb::Database& db, const QString& entry, const QString& kind);
    static QString MakeDisplayList(ldb::Database& db, const QString& list, const QString& kinds);
    void ShowPresetRecipients();
    void TakeTypedRecipients(ldb::Database& db);

    // Attachments (fMailSend_attach.cpp).
    void AddAttachmentByDialog();
    void AddAttachmentFiles(const QString& text);
    void AddAttachmentItems(const QStringList& paths, const QStringList& names = {});
    void RemoveSelectedAttachments();
    void OpenAttachment(QListWidgetItem* item);
    // Whether a dragged path may be dropped (an existing file; folders refused).
    static bool AcceptsDroppedFile(const QString& path);
    // The level of DL禁止マスタ for a file name: the text after its last dot, any case;
    // 99 when not listed.
    static int GetForbiddenLevel(ldb::Database& mailDb, const QString& fileName);
    // The name a received attachment is saved under inside the window's folder: the
    // last path component, control characters dropped; "", "." and ".." become
    // "添付ファイル".
    static QString SafeAttachmentName(const QString& name);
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

    QString m_tag;
    QString m_sysMail;
    QString m_mailFolder;
    QString m_insertInitFolder;
    QString m_wrapColumn;
    bool m_modal = false;
    bool m_modalResult = false;
    bool m_closed = false;
    int m_attachCounter = 0;
    int m_mobileKind = 0;
    QLabel* m_state = nullptr;
    QLabel* m_stateIcon = nullptr;
    QStringList m_tempFiles;
    std::unique_ptr<QLockFile> m_backupLock;
    std::shared_ptr<cMailData> m_mailData;
    std::unique_ptr<SmtpClient> m_smtp;

    ToolBar* m_toolBar = nullptr;
    QLineEdit* m_from = nullptr;
    QComboBox* m_sender = nullptr;
    QLineEdit* m_sendTo = nullptr;
    QLineEdit* m_cc = nullptr;
    QLineEdit* m_bcc = nullptr;
    QLineEdit* m_subject = nullptr;
    QListWidget* m_attach = nullptr;
    QTextEdit* m_body = nullptr;
    QWidget* m_attachFrame = nullptr;
};
