#include "customer/register/CustPaneServices.h"

#include <QMetaObject>
#include <QPointer>

#include "core/shellkt/mShellKt_forms.h"
#include "mail/CustMailInfo.h"
#include "mail/fMailSrchRequest.h"
#include "mail/mMail_compose.h"
#include "mail/mMail_history.h"
#include "mail/mMail_list.h"
#include "schedule/ISchedulReload.h"
#include "schedule/IMinSchedul.h"
#include "schedule/mSchedul.h"
#include "ui/WindowRegistry.h"
#include "core/log/NamedCall.h"

namespace {

// The schedule services and the mail module as they are.
class OwnServices : public ICustPaneServices {
public:
    void FillSchedulGrid(const QString& sql, FlexGrid& grid, const ImageList& images, QWidget* owner) override {
        mSchedul::FillSchedulGrid(sql, grid, images, owner, 0);
    }
    void LoadSelectedSchedul(QWidget* owner, const FlexGrid& grid, const QStringList& numbers,
                             QList<cSchedul>& entries) override {
        mSchedul::LoadSelectedSchedul(owner, grid, numbers, entries);
    }
    int EditSchedul(QWidget* owner, cSchedul& entry) override {
        return IMinSchedul::EditEntry(owner, entry, true);
    }
    bool DeleteSchedul(std::int32_t schedulNo, std::int32_t custNo) override {
        return mSchedul::DeleteSchedul(schedulNo, custNo);
    }
    void ReloadSchedulWindow() override {
        QWidget* schedular = nullptr;
        if (mShellKt::FindLoadedForm(QStringLiteral("fSchedular"), schedular))
            SchedulReload::Call(schedular);
    }
    QString MakeMailHistoryList(const QString& custNo, FlexGrid& grid, const ImageList& images, const QString& words,
                                const QString& way, const QString& caption, const QString& sortKey,
                                const QString& direction, int kind) override {
        return mMail::MakeMailHistoryList(custNo, grid, images, words, way, caption, sortKey, direction, kind);
    }
    QString GetMailHistoryCount(const QString& custNo, const QString& words, const QString& way, int countKind,
                                int kind) override {
        return mMail::GetMailHistoryCount(custNo, words, way, countKind, kind);
    }
    bool OpenHistoryMail(FlexGrid& grid, const ImageList& images, int row, int openCount) override {
        return mMail::OpenHistoryMail(grid, images, row, openCount, true, false);
    }
    void RefreshMailMast() override {
        QWidget* mailMast = nullptr;
        if (mShellKt::FindLoadedForm(QStringLiteral("fMailMast"), mailMast))
            NamedCall::invoke(mailMast, "RefreshList", Qt::AutoConnection, Q_ARG(int, -1));
    }
    void ToggleMailPin(FlexGrid& grid, const ImageList& images) override { mMail::ToggleMailPin(grid, images); }
    QString RequestGridMailPath(FlexGrid& grid, const ImageList& images, int step, int& kind,
                                bool mainWindowClosed) override {
        return mMail::RequestGridMailPath(grid, images, step, kind, mainWindowClosed);
    }
    void ChooseTemplateSign(int mode, QString& subject, QString& body) override {
        mMail::ChooseTemplateSign(1, mode, subject, body, QString(), QString(), true, false, -1, -1, false, false);
    }
    bool OpenMailSendToCust(const CustMailInfo& customer, const QString& pcSubject, const QString& pcBody,
                            const QString& phoneSubject, const QString& phoneBody, int kind) override {
        return mMail::OpenMailSendToCust(customer, pcSubject, pcBody, phoneSubject, phoneBody, false, {}, kind, false);
    }
    void OpenMailSearch(QWidget* owner, const QString& custNo) override {
        // The whole mail box, the mails of this customer.
        QWidget* window = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = owner},
                             fMailSrchRequest{.MailSrch_CustNumber = custNo, .MailSrch_CallType = 1}, window);
    }
    void CloseMailSearch() override {
        QWidget* search = nullptr;
        if (mShellKt::FindLoadedForm(QStringLiteral("fMailSrch"), search))
            search->close();
    }
};

OwnServices g_own;
ICustPaneServices* g_installed = nullptr;

} // namespace

ICustPaneServices& ICustPaneServices::instance() { return g_installed != nullptr ? *g_installed : g_own; }

void ICustPaneServices::setInstance(ICustPaneServices* services) { g_installed = services; }
