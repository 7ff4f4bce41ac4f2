#pragma once
// Start values of the compose window "fMailSend": mode 0 a new mail, 1 reading a stored
// mail, 2 editing a stored unsent mail; recipients and attachments separated by ";";
// ToListMode the entry kinds ("0" customer, "1" agent, "2" agent home) beside ToList;
// FixedSendTo keeps the recipients fixed; MailSendType is the flag the related stored
// mail gets after sending; CallMode and OwnerVisibleMode are the caller's, passed
// through. A modal window (Modal) writes into *Sent whether the mail was sent or saved.

#include <QString>
#include <QStringList>
#include <QStringView>

class QWidget;

struct fMailSendRequest {
    static constexpr QStringView kWindow = u"fMailSend";
    int Mode = 0;
    int MailSendType = 0;
    bool FixedSendTo = false;
    QString ToList;
    QString Subject;
    QString Body;
    QString Attachments;
    bool Modal = false;
    QString ToListMode;
    int CallMode = 0;
    int OwnerVisibleMode = 0;
    bool* Sent = nullptr;
    // The attachments one path each (a name may hold ';'); when not empty they are
    // the mail's attachments and Attachments is not read.
    QStringList AttachmentList;
    // Reading or editing a stored mail: its message file, its GOID (editing an unsent
    // mail), its position among mails opened together, whether the customer register,
    // the agent register or the mail search opened it (previous/next then come from
    // that list), and its state code (フラグ).
    QString ReadMailData;
    QString GOID;
    int OpenCounts = 0;
    bool CallCustMast = false;
    bool CallAgentMast = false;
    bool CallMailSrch = false;
    // The register window whose mail list opened it (there may be several).
    QWidget* OpenerWindow = nullptr;
    int MailState = 0;
    // --- mail main window: backups of mails being written ---
    // The automatic backup file (*.rl in the unsent folder) the window goes on writing
    // and deletes when it finishes.
    QString DeleteFile;
    // --- mail main window: opening a listed mail ---
    // The mail was unread when it was opened (the read window marks it read).
    bool OpenNonReadMail = false;
    // The list's search words, for marking them in the mail (blanks half-width).
    QString SearchWords;
    // --- mail main window: reply, reply to all and forward ---
    // The new mail answers or passes on the stored mail ReadMailData (MailSendType 4
    // reply, 5 forward, 6 reply to all): Cc recipients, the text put before the quoted
    // source mail, the source mail's attachment count (forward), and whether the
    // window offers only this system's own sending.
    QString CcList;
    QString AddBody;
    int AttechmentsCount = 0;
    bool KeltoMailerOnly = false;
    // --- bulk mail ---
    // Bcc recipients separated by ";" (a mail to many customers with the office as To).
    // IsToSendMail (customer search) or isEachSend (property-to-customer matching): the
    // send command writes the per-recipient job of the one-by-one sender instead of
    // sending one mail, for AllSendMode's addresses (0 PC, otherwise mobile).
    QString BccList;
    bool IsToSendMail = false;
    bool isEachSend = false;
    int AllSendMode = 0;
};
