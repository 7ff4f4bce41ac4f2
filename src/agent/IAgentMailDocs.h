#pragma once
// What the agent register's mail pane, mail buttons, document button and sheet
// commands ask of windows that belong to other modules: the template and signature
// choice, the built-in mailer's compose window, the mail main window's refresh, the
// mail search window, the document window, the bank accounts window, the page output
// window for tenant-side agents, the sheet viewer and the image print dialog. The
// register uses the modules' own unless another instance is installed (tests install
// doubles). Where a module is not part of this build its own answer is "nothing
// happened" (logged), never a failure box.

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

class QWidget;

// The program-wide mail recipient: set by the agent register just before the template
// choice or the document window opens, read by them.
extern QString MailRecipientAddress;
extern QString MailRecipientName;

class IAgentMailDocs {
public:
    // What the sheet viewer needs to compose one property sheet.
    struct SheetRequest {
        QString Number;   // 物件番号
        qint32 Class = 0; // 0 T_取扱物件, other T_不要物件
        QString Edition;
        QString SystemFile;        // system\SysCfg<n>.ini
        QString ColorFile;         // system\SysInf.ini
        QString SearchSettingFile; // system\SysDat<n>.ini
        QString DeadlineDate;      // "YYYY/MM/DD"
    };
    // One item of the image print dialog.
    struct PrintItem {
        QString Key;
        QString Path;
        QString Code;
        QString Label;
    };

    virtual ~IAgentMailDocs() = default;

    // ---- mail ----
    // The template and signature chooser for a mail to an agent (action 1, PC
    // addresses, agent mode): nothing chosen leaves subject and body empty.
    virtual void ChooseTemplateSign(QString& subject, QString& body) = 0;
    // The chooser of a property mail: the templates of action (PC addresses), the
    // preset text after the chosen template; agentMode fills the agent keys from the
    // mail recipient. Nothing chosen: subject empty, body the preset text alone.
    virtual void ChooseAgentTemplate(int action, const QString& preset, bool agentMode, QString& subject,
                                     QString& body) = 0;
    // The built-in compose window, modal, addressed to one address: callerKind 1 the
    // office page, 2 the home page; toListMode the recipient kind text. True when sent.
    virtual bool OpenMailSendToAddress(const QString& address, const QString& subject, const QString& body,
                                       int callerKind, int ownerVisible, const QString& toListMode) = 0;
    // Whether the mail main window is open, and its list rebuilt when it is.
    virtual bool MailMastLoaded() = 0;
    virtual void RefreshMailMast() = 0;
    // The mail search window limited to the agent's mails, owned by the register.
    virtual void OpenMailSearch(QWidget* owner, const QString& gyosyaNo) = 0;

    // ---- other windows ----
    // The document window on Agent\<n>\, modal: true when a mail was sent from it.
    virtual bool OpenDocuments(QWidget* owner, qint32 gyosyaNo, int masterCallType) = 0;
    // The bank accounts window, modal: showMode 0 editing, 1 view only.
    virtual void ShowAccounts(QWidget* owner, qint32 gyosyaNo, int showMode) = 0;
    // The page output window for tenant-side agents, modal; ["none"] for no property.
    virtual void ShowPlacementPut(QWidget* owner, const QStringList& numbers) = 0;
    // The sheet viewer: composes the sheet of kind 0 or 1 and writes it to path; the
    // path written, empty when the property is not found.
    virtual QString SaveSheet(const SheetRequest& sheet, int kind, const QString& path) = 0;
    // The image print dialog's preview of the items, modal, owned by owner.
    virtual void PrintImages(QWidget* owner, const QList<PrintItem>& items, int printType, int zumenType) = 0;

    // The installed instance, or the modules' own when none is installed.
    static IAgentMailDocs& instance();
    // nullptr puts the modules' own back; the caller keeps ownership.
    static void setInstance(IAgentMailDocs* services);
    // The module's own page output window for ShowPlacementPut (installed by the module
    // that holds it); an empty function puts "not part of this build" back.
    using PlacementPut = std::function<void(QWidget* owner, const QStringList& numbers)>;
    static void setPlacementPut(PlacementPut open);
};
