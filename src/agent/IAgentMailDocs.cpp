// The modules' own answers to the agent register's mail and document requests.
#include "agent/IAgentMailDocs.h"

#include <QMetaObject>
#include <QWidget>

#include "agent/fAgentAccuntNumberRequest.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/CurrentCustomer.h"
#include "core/shellkt/mShellKt_forms.h"
#include "mail/fMailSrchRequest.h"
#include "mail/mMail_compose.h"
#include "media/fEstDocumentsRequest.h"
#include "print/report/dImagePrintRequest.h"
#include "sheet/ISheetOutput.h"
#include "ui/WindowRegistry.h"
#include "core/log/NamedCall.h"

// Defined outside the unnamed namespace because other modules link to them. OpenDocuments copies
// both into CurrentCustomer, so they must be set before it is called.
QString MailRecipientAddress;
QString MailRecipientName;

namespace {

// The function-local static is built on first use, so setPlacementPut works even when called
// during another module's static initialisation. The reference returned serves both the setter and
// ShowPlacementPut.
IAgentMailDocs::PlacementPut& placementPut() {
    static IAgentMailDocs::PlacementPut open;
    return open;
}

void notBuilt(const char* what) {
    Logger().WarnOut(QStringLiteral("fAgentMastEx: %1 is not part of this build").arg(QLatin1String(what)));
}

// The answers used while no other instance is installed. Each forwards to a module's function or
// hands a request to WindowRegistry::open. The class has no data members, so one static object
// serves every caller.
class OwnMailDocs : public IAgentMailDocs {
public:
    void ChooseTemplateSign(QString& subject, QString& body) override {
        // Cleared first so that text the caller held before does not survive a chooser closed
        // without a choice.
        subject.clear();
        body.clear();
        mMail::ChooseTemplateSign(1, 1, subject, body, QString(), QString(), false, false, -1, -1, false,
                                  true);
    }
    void ChooseAgentTemplate(int action, const QString& preset, bool agentMode, QString& subject,
                             QString& body) override {
        subject.clear();
        body.clear();
        // Same chooser as above, but action, preset and agent mode come from the caller instead of
        // being fixed at 1, empty and true.
        mMail::ChooseTemplateSign(action, 1, subject, body, preset, QString(), false, false, -1, -1, false,
                                  agentMode);
    }
    bool OpenMailSendToAddress(const QString& address, const QString& subject, const QString& body,
                               int callerKind, int ownerVisible, const QString& toListMode) override {
        return mMail::OpenMailSendToAddress(address, subject, body, false, {}, 0, callerKind, ownerVisible,
                                            toListMode);
    }
    bool MailMastLoaded() override { return mShellKt::IsFormLoaded(QStringLiteral("fMailMast")); }
    // Finds the window and its RefreshList by name, so this file needs no header of the mail
    // window. Renaming either, or changing the single int argument, breaks the refresh without a
    // compile error. Does nothing when the window is not open.
    void RefreshMailMast() override {
        QWidget* mailMast = nullptr;
        if (mShellKt::FindLoadedForm(QStringLiteral("fMailMast"), mailMast))
            NamedCall::invoke(mailMast, "RefreshList", Qt::AutoConnection, Q_ARG(int, -1));
    }
    void OpenMailSearch(QWidget* owner, const QString& number) override {
        // The whole mail box, the mails of this agent.
        QWidget* window = nullptr;
        if (!WindowRegistry::open(FeatureRequest{.menu = owner},
                                  fMailSrchRequest{.MailSrch_CustNumber = number, .MailSrch_CallType = 2}, window))
            notBuilt("the mail search window");
    }
    bool OpenDocuments(QWidget* owner, qint32 gyosyaNo, int masterCallType) override {
        // The document window addresses its mail to the agent shown in the register.
        CurrentCustomer.AgentEmail = MailRecipientAddress;
        CurrentCustomer.AgentName = MailRecipientName;
        // The window reports through a pointer to this local, which works because it is modal:
        // open returns after the window has closed. It stays false when no window opens.
        bool mailed = false;
        QWidget* window = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = owner},
                             fEstDocumentsRequest{.DocumentsNumber = gyosyaNo,
                                                  .MasterCallType = masterCallType,
                                                  .UseDocMode = 1,
                                                  .MailListMode = 1,
                                                  .Mailed = &mailed},
                             window);
        return mailed;
    }
    void ShowAccounts(QWidget* owner, qint32 gyosyaNo, int showMode) override {
        QWidget* window = nullptr;
        if (!WindowRegistry::open(FeatureRequest{.menu = owner},
                                  fAgentAccuntNumberRequest{.GyosyaNo = gyosyaNo, .AgentAccuntShowMode = showMode}, window))
            notBuilt("the bank accounts window");
    }
    void ShowPlacementPut(QWidget* owner, const QStringList& numbers) override {
        // An empty std::function tests false; calling it would throw, so the missing window is
        // logged instead.
        if (placementPut())
            placementPut()(owner, numbers);
        else
            notBuilt("the page output window");
    }
    QString SaveSheet(const SheetRequest& sheet, int kind, const QString& path) override {
        dDrawViewRequest r;
        // toInt gives 0 for text that is no number, so "12" asks for property 12 and "abc" for
        // property 0.
        r.Number = sheet.Number.toInt();
        r.Class = sheet.Class;
        r.Edition = sheet.Edition;
        r.SystemFile = sheet.SystemFile;
        r.ColorFile = sheet.ColorFile;
        r.SearchSettingFile = sheet.SearchSettingFile;
        r.DeadlineDate = sheet.DeadlineDate;
        r.Type = kind;
        return ISheetOutput::SaveDoc(r, path);
    }
    void PrintImages(QWidget* owner, const QList<PrintItem>& items, int printType, int zumenType) override {
        dImagePrintRequest request{.PrintType = printType, .ZumenType = zumenType};
        // Items keep the caller's order. The four values are matched by position, so their order
        // here must follow the fields of dImagePrintRequest::Item.
        for (const PrintItem& item : items)
            request.Items << dImagePrintRequest::Item{item.Key, item.Path, item.Code, item.Label};
        QWidget* window = nullptr;
        if (!WindowRegistry::open(FeatureRequest{.menu = owner}, request, window))
            notBuilt("the image print dialog");
    }
};

OwnMailDocs g_own;
// Null means that g_own answers.
IAgentMailDocs* g_installed = nullptr;

} // namespace

IAgentMailDocs& IAgentMailDocs::instance() {
    return g_installed != nullptr ? *g_installed : g_own;
}

// Just the pointer is stored, so an installed object must outlive its use here, or be replaced
// with nullptr before it is destroyed.
void IAgentMailDocs::setInstance(IAgentMailDocs* services) {
    g_installed = services;
}

// Replaces any function set earlier; the next ShowPlacementPut uses the new one.
void IAgentMailDocs::setPlacementPut(PlacementPut open) {
    placementPut() = std::move(open);
}
