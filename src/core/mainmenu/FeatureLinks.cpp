/*
 * Connects the mail, schedule, property and image modules to windows and helpers of other modules.
 * Each class here implements one link interface by forwarding to the concrete window or service,
 * so the calling module needs to know the interface alone. installAll hands one instance of each
 * class to its interface and has to run before a module uses its link. Both ways of opening the
 * agent register, from mail and from property, meet in openAgentRegister.
 */
#include "core/mainmenu/FeatureLinks.h"

#include <QPointer>

#include "agent/fAgentMastEx.h"
#include "customer/register/fCustMast.h"
#include "exchange/reins/fReinsGetRequest.h"
#include "fixedkey/cFixedKey.h"
#include "image/IImageLinks.h"
#include "image/cExifLatLong.h"
#include "mail/IMailLinks.h"
#include "map/mPAtlasHelper.h"
#include "property/register/IEstMastLinks.h"
#include "property/register/fEstMastEx.h"
#include "property/search/fFindList.h"
#include "schedule/IScheduleLinks.h"
#include "stepmail/shared/RuleStepmails.h"
#include "ui/WindowRegistry.h"
#include "web/detail/HtmlDetail.h"
#include "webui/sns/cSNSHelper.h"

namespace {

// The agent register of one agent for a caller, through the window registry.
QWidget* openAgentRegister(QWidget* caller, int syubetu, int mode, const QString& no, const QString& name,
                           bool notOwnerPass) {
    // Filled by the registry through the last argument; the caller gets null if open leaves it
    // untouched.
    QWidget* window = nullptr;
    WindowRegistry::open(FeatureRequest{caller, syubetu},
                         fAgentMastExRequest{.Caller = caller,
                                             .Mode = mode,
                                             .GyosyaNo = no,
                                             .GyosyaName = name,
                                             .NotOwnerPass = notOwnerPass},
                         window);
    return window;
}

class MailLinks : public IMailLinks {
public:
    QWidget* openCustomer(const QString& custNo, const QString& caption) override {
        return fCustMast::CallInstanceMode(custNo, caption);
    }
    void openAgent(QWidget* caller, const QString& gyosyaNo, const QString& caption, bool notOwnerPass) override {
        // Mail has no syubetu to pass on and uses 0, with mode 2 fixed; the window returned is not
        // needed here.
        openAgentRegister(caller, 0, 2, gyosyaNo, caption, notOwnerPass);
    }
    QString findCustomers(QWidget* parent, const CustomerFind& find) override {
        fFindList list(parent);
        list.AddSQL = find.AddSQL;
        // Emptied before Show and read right after it, so the result is whatever the list holds in
        // sql when Show returns.
        list.sql.clear();
        list.FileName = find.FileName;
        list.BukkenMode = false;
        list.SysPath = find.SysPath;
        list.CallMode = 0;
        list.Show();
        return list.sql;
    }
};

class ScheduleLinks : public IScheduleLinks {
public:
    QWidget* openProperty(qint32 bukkenNo, bool readOnly, QWidget* owner) override {
        // The window may be destroyed while ShowSingle or close runs. QPointer turns null in that
        // case, which is why it is tested again before close and why the caller can receive null.
        QPointer<fEstMastEx> w = new fEstMastEx;
        if (w->ShowSingle(bukkenNo, readOnly, owner) < 0 && w)
            w->close();
        return w.data();
    }
    void openCustomer(const QString& custNo, const QString& caption) override {
        fCustMast::CallInstanceMode(custNo, caption);
    }
    bool reloadCustomerSchedul(QWidget* window) override {
        // A null window or one of another type fails the cast and yields false; true says the
        // reload was called, not that it found anything.
        auto* customers = dynamic_cast<fCustMast*>(window);
        if (customers == nullptr)
            return false;
        customers->ReloadSchedul();
        return true;
    }
};

class EstMastLinks : public IEstMastLinks {
public:
    QWidget* openAgent(const AgentRequest& r) override {
        return openAgentRegister(r.Caller, r.Syubetu, r.Mode, r.GyosyaNo, r.GyosyaName, r.NotOwnerPass);
    }
    void openReinsGet(QWidget* estMast, int syubetu, qint32 bukkenNo, cSQLEstBuilder* builder) override {
        QWidget* window = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = estMast, .syubetu = syubetu},
                             fReinsGetRequest{.EstMastWnd = estMast, .BukkenNo = bukkenNo, .SQLBuilder = builder},
                             window);
    }
    QString replaceKey(const QString& text, std::int16_t selectKey, bool prevInstance) override {
        // A new cFixedKey per call, so no state of the object carries over from one text to the
        // next.
        cFixedKey keys;
        return keys.ReplaceKey(text, selectKey, prevInstance);
    }
    QString detailPage(std::int16_t tableFlag, const QString& bukkenNo) override {
        return Html::MakeDat(tableFlag, bukkenNo, true);
    }
    bool deleteVideos(const QString& lines) override {
        cSNSHelper sns;
        // The app has to be chosen on this helper before DeleteData is called on it.
        sns.setSNSApp(3);
        return sns.DeleteData(lines);
    }
};

class ImageLinks : public IImageLinks {
public:
    bool readExifLatLong(cExifLatLong& position, const QByteArray& photo) override {
        // LoadExifLatLong takes its picture as an ImageHolder, so the raw bytes are wrapped first;
        // position is handed through for it to fill.
        mPAtlasHelper::ImageHolder holder;
        holder.photo = photo;
        return mPAtlasHelper::LoadExifLatLong(position, holder);
    }
};

} // namespace

namespace FeatureLinks {

void installAll() {
    // The interfaces are given plain addresses, so the objects are static and outlive this call.
    // Running it again installs the same four objects.
    static MailLinks mail;
    static ScheduleLinks schedule;
    static EstMastLinks property;
    static ImageLinks image;
    IMailLinks::setInstance(&mail);
    IScheduleLinks::setInstance(&schedule);
    IEstMastLinks::setInstance(&property);
    IImageLinks::setInstance(&image);
    RuleStepmails::install();
}

} // namespace FeatureLinks
