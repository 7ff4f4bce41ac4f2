/*
 * Answers the requests of lower feature folders by forwarding them to the windows and helpers of
 * higher ones. Small adapter classes implement the link interfaces, and installAll makes one
 * instance of each and hands it to its interface, so installAll has to run before a feature uses a
 * link. From there a call goes through the window registry, straight to a window class, or to a
 * helper object built for that call. Most adapters keep no state, but several act on shared
 * windows whose settings must be written again before they are shown. Fixed-key helpers are mostly
 * loaded with SetFixedKeyValues before they replace text.
 */
#include "shell/mainmenu/FeatureLinks.h"

#include <QAbstractButton>
#include <QPointer>

#include "agent/IAgentPropertyMail.h"
#include "agent/cGetGyosya.h"
#include "exchange/csv/ICsvAgentFinder.h"
#include "agent/fAgentMastEx.h"
#include "customer/register/fCustMast.h"
#include "platform/controls/VbTextBox.h"
#include "platform/image/cExifLatLong.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mVSFlex.h"
#include "exchange/reins/fReinsGetRequest.h"
#include "fixedkey/IFixedKeyOwner.h"
#include "fixedkey/cFixedKey.h"
#include "fixedkey/fFixedKeyMast.h"
#include "fixedkey/mFixedKey.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "property/search/cSQLUtilities.h"
#include "matching/list/ICustListLinks.h"
#include "matching/mail/mMail_matching.h"
#include "matching/window/ISheetConverter.h"
#include "core/accounts/cPassWord.h"
#include "mail/IMailLinks.h"
#include "mail/TaskReceiver.h"
#include "mail/cMailOutlook.h"
#include "mail/fFolderMake.h"
#include "mail/fMailSendRequest.h"
#include "mail/mMail_compose.h"
#include "mail/templates/ITemplateKeys.h"
#include "media/IDocumentMail.h"
#include "property/register/fields/ITagPalette.h"
#include "webui/tags/dTagSupport.h"
#include "platform/os/AppEnv.h"
#include "schedule/IScheduleRules.h"
#include "image/IImageLinks.h"
#include "map/IMapLinks.h"
#include "map/mPAtlasHelper.h"
#include "property/register/IEstMastLinks.h"
#include "property/register/fEstMastEx.h"
#include "property/search/fFindList.h"
#include "property/RailLineSettings.h"
#include "property/fEstRailEx.h"
#include "settings/environment/IRailLines.h"
#include "settings/mShellKt_rank.h"
#include "schedule/IScheduleLinks.h"
#include "sheet/ISheetLinks.h"
#include "sheet/ISheetOutput.h"
#include "stepmail/custset/fRuleApply.h"
#include "stepmail/shared/RuleStepmails.h"
#include "ui/WindowRegistry.h"
#include "web/building/HtmlBuilding.h"
#include "web/detail/HtmlDetail.h"
#include "webui/sns/cSNSHelper.h"
#include "platform/os/Launcher.h"
#include "ui/LockWaitNotice.h"

namespace {

// The agent register of one agent for a caller, through the window registry.
QWidget* openAgentRegister(QWidget* caller, int syubetu, int mode, const QString& no, const QString& name,
                           bool notOwnerPass) {
    // Starts as null, so a caller gets null if the registry puts no window here. The result of
    // open itself is not passed on.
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
        // The mail side has no property kind to give, so kind 0 and mode 2 are fixed here. The
        // window is not returned, unlike in EstMastLinks::openAgent.
        openAgentRegister(caller, 0, 2, gyosyaNo, caption, notOwnerPass);
    }
    QString findCustomers(QWidget* parent, const CustomerFind& find) override {
        // The list is a local and is gone when this method returns, so the chosen SQL has to be
        // read from it directly after Show.
        fFindList list(parent);
        list.AddSQL = find.AddSQL;
        // Cleared before Show, so the caller gets an empty text when the list writes no choice.
        list.sql.clear();
        list.FileName = find.FileName;
        list.BukkenMode = false;
        list.SysPath = find.SysPath;
        list.CallMode = 0;
        list.Show();
        return list.sql;
    }
    CustomerSearch chooseCustomerSearch(QWidget* parent, const CustomerFind& find) override {
        fFindList list(parent);
        // This variant sets FixedKeyMode and leaves find.AddSQL unused. It returns the title and
        // number along with the SQL, so the caller can refer to the saved search later as well as
        // run it.
        list.FixedKeyMode = true;
        list.sql.clear();
        list.FileName = find.FileName;
        list.BukkenMode = false;
        list.SysPath = find.SysPath;
        list.CallMode = 0;
        list.Show();
        return {list.sql, list.Title, list.No};
    }
    QString replaceFixedKeys(const QString& text) override {
        cFixedKey keys;
        // The values are loaded anew on each call. For many texts, TemplateKeys::makeReplacer
        // loads them once and keeps them.
        mFixedKey::SetFixedKeyValues(keys, false, false);
        return keys.ReplaceKey(text);
    }
};

// The template windows' fixed keys. The key window hands a picked key to its owner's
// IFixedKeyOwner; a template window gets it through a hidden owner of its own.
class KeyPickOwner : public QWidget, public IFixedKeyOwner {
public:
    explicit KeyPickOwner(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("fixedKeyPick"));
        // A child widget without size and hidden, so it takes no room in the template window. Its
        // Qt parent owns it and deletes it.
        setFixedSize(0, 0);
        hide();
    }
    // A pick that comes while no callback is stored is dropped, because calling an empty
    // std::function would throw.
    void FixedKeySelect(const QString& keyText) override {
        if (picked)
            picked(keyText);
    }
    // Replaced by each openKeyWindow for the same owner, so the latest opener gets the picks.
    // Whatever the callback captures must stay valid until it is replaced or the owner window is
    // destroyed.
    std::function<void(const QString&)> picked;
};

class TemplateKeys : public ITemplateKeys {
public:
    // Holds its own loaded key set, so one replacer can serve a whole run of texts without loading
    // the values again.
    class FixedKeyReplacer : public Replacer {
    public:
        QString replace(const QString& text, bool keepRecipientKeys) override {
            return keepRecipientKeys ? keys.ReplaceKeyAllSendMailer(text) : keys.ReplaceKey(text);
        }
        cFixedKey keys;
    };
    std::unique_ptr<Replacer> makeReplacer(bool companyOnly) override {
        auto r = std::make_unique<FixedKeyReplacer>();
        // The one flag fills both parameters: true loads the keys as ImageLinks::companyKeyValues
        // does (true, true), false as MailLinks::replaceFixedKeys does (false, false).
        mFixedKey::SetFixedKeyValues(r->keys, companyOnly, companyOnly);
        return r;
    }
    void openKeyWindow(QWidget* owner, int showMode, std::function<void(const QString&)> picked) override {
        // Without an owner there is no widget to hang the proxy on, so the key window is not
        // opened and the callback is dropped.
        if (owner == nullptr)
            return;
        KeyPickOwner* proxy = nullptr;
        // Looks for the proxy of an earlier opening among the direct children. Without this, every
        // opening would leave one more hidden child in the owner. The cast is dynamic_cast because
        // KeyPickOwner has no Q_OBJECT macro, which qobject_cast needs.
        for (QObject* child : owner->children())
            if (auto* p = dynamic_cast<KeyPickOwner*>(child))
                proxy = p;
        if (proxy == nullptr)
            proxy = new KeyPickOwner(owner);
        // Stored before SubLoad, so a pick made as soon as the window is up already reaches the
        // new callback.
        proxy->picked = std::move(picked);
        fFixedKeyMast& keys = fFixedKeyMast::instance();
        // The key window is shared, so the mode left by the previous opener has to be overwritten
        // before it loads.
        keys.setShowMode(showMode);
        keys.SubLoad(proxy);
    }
    void rebuildKeyWindow(int showMode) override {
        // Asks loaded() instead of instance(), and treats null or an unloaded window as nothing to
        // rebuild. The new mode is set before the list is made from it.
        if (fFixedKeyMast* keys = fFixedKeyMast::loaded(); keys && keys->isLoaded()) {
            keys->setShowMode(showMode);
            keys->MakeFixedKeyList();
        }
    }
    bool keyWindowLoaded() override {
        fFixedKeyMast* keys = fFixedKeyMast::loaded();
        return keys && keys->isLoaded();
    }
    void unloadKeyWindow() override {
        if (fFixedKeyMast* keys = fFixedKeyMast::loaded(); keys && keys->isLoaded())
            keys->Unload();
    }
};

class ScheduleLinks : public IScheduleLinks {
public:
    QWidget* openProperty(qint32 bukkenNo, bool readOnly, QWidget* owner) override {
        // The QPointer turns null if the window is deleted while ShowSingle runs. The test after
        // the call and the returned pointer therefore do not touch a deleted window. A negative
        // result from ShowSingle closes the window.
        QPointer<fEstMastEx> w = new fEstMastEx;
        if (w->ShowSingle(bukkenNo, readOnly, owner) < 0 && w)
            w->close();
        return w.data();
    }
    void openCustomer(const QString& custNo, const QString& caption) override {
        fCustMast::CallInstanceMode(custNo, caption);
    }
    bool reloadCustomerSchedul(QWidget* window) override {
        // False tells the caller that the window is not a customer register. A null window ends
        // here too, since dynamic_cast of null gives null.
        auto* customers = dynamic_cast<fCustMast*>(window);
        if (customers == nullptr)
            return false;
        customers->ReloadSchedul();
        return true;
    }
    bool loadIntoMainRegister(const QString& custNo) override {
        // Passes false where CustListLinks passes true, and accepts null as the answer. The
        // customer is loaded only into a visible main register that is not a called instance;
        // otherwise false is returned and nothing in it is changed.
        fCustMast* main = fCustMast::sharedInstance(false);
        if (main == nullptr || !main->isVisible() || main->calledInstance())
            return false;
        if (auto* no = main->ctl<VbTextBox>(QStringLiteral("TxKyakuNo")))
            no->setText(custNo);
        FlexGrid* list = main->custList();
        // The list position is stored before KnoRecSrch and restored after it, both by the
        // customer number column. Both steps share the same null test, so pos is not restored
        // unless it was stored first.
        mVSFlex::GridCursorPos pos;
        if (list != nullptr)
            mVSFlex::StoreCursorPos(*list, pos, QStringLiteral("顧客番号"), custNo, 1);
        main->KnoRecSrch(custNo, QString());
        if (list != nullptr)
            mVSFlex::RestoreCursorPos(*list, pos, QStringLiteral("顧客番号"), 1);
        // Read after the record is loaded: if ribbon button 0 is checked at that point, ribbon 1
        // is pressed. A missing button is skipped.
        auto* added = main->ctl<QAbstractButton>(QStringLiteral("ssRibon"), 0);
        if (added != nullptr && added->isChecked())
            main->pressRibbon(1);
        return true;
    }
};

class EstMastLinks : public IEstMastLinks {
public:
    QWidget* openAgent(const AgentRequest& r) override {
        // Kind and mode come from the caller here, and the window goes back to it.
        return openAgentRegister(r.Caller, r.Syubetu, r.Mode, r.GyosyaNo, r.GyosyaName, r.NotOwnerPass);
    }
    void openReinsGet(QWidget* estMast, int syubetu, qint32 bukkenNo, cSQLEstBuilder* builder) override {
        // Needed as the registry's output argument, but not returned. The builder is passed on as
        // a raw pointer and its ownership is not taken here.
        QWidget* window = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = estMast, .syubetu = syubetu},
                             fReinsGetRequest{.EstMastWnd = estMast, .BukkenNo = bukkenNo, .SQLBuilder = builder},
                             window);
    }
    QString replaceKey(const QString& text, std::int16_t selectKey, bool prevInstance) override {
        cFixedKey keys;
        return keys.ReplaceKey(text, selectKey, prevInstance);
    }
    QString detailPage(std::int16_t tableFlag, const QString& bukkenNo) override {
        return Html::MakeDat(tableFlag, bukkenNo, true);
    }
    QString buildingDetailPage(const QString& touNo) override { return Html::MakeTouDat(touNo); }
    bool deleteVideos(const QString& lines) override {
        cSNSHelper sns;
        // The helper is new on each call, so the app has to be set before DeleteData. postSns
        // follows the same order with the app from its request.
        sns.setSNSApp(3);
        return sns.DeleteData(lines);
    }
    bool postSns(const SnsPostRequest& r) override {
        cSNSHelper sns;
        sns.setSNSApp(r.App);
        cSNSHelper::PictureFlags flags;
        flags.planPublished = r.PlanPublished;
        flags.planMember = r.PlanMember;
        flags.photoPublished = r.PhotoPublished;
        flags.photoMember = r.PhotoMember;
        return sns.CreateData(r.BukkenNo, r.BukkenClass, flags, r.Owner);
    }
    bool snsVideoInstalled() override {
        // Installed means that the lookup of the program name gives a path; an empty result counts
        // as not installed.
        return !Launcher::findProgram(cSNSHelper::ProgramName(cSNSHelper::Youtube)).isEmpty();
    }
};

// The matching windows' sheets: composed by the sheet view, unshown.
class SheetConverter : public ISheetConverter {
public:
    QString ConvJPEG(const SheetConvertRequest& r) override {
        // Copied field by field, with SheetType going to Type. A field added to
        // SheetConvertRequest has to be copied here as well, or the sheet is composed with that
        // field's default. Pixel size, Pdf and Placement are not part of the sheet request and go
        // as separate arguments.
        dDrawViewRequest sheet;
        sheet.Number = r.Number;
        sheet.Symbol = r.Symbol;
        sheet.Class = r.Class;
        sheet.Edition = r.Edition;
        sheet.SystemFile = r.SystemFile;
        sheet.ColorFile = r.ColorFile;
        sheet.SearchSettingFile = r.SearchSettingFile;
        sheet.DeadlineDate = r.DeadlineDate;
        sheet.Type = r.SheetType;
        return ISheetOutput::ConvJPEG(sheet, r.PixelWidth, r.PixelHeight, r.Pdf, r.Placement);
    }
};

// The website windows' tag palette for the registers' web comment boxes.
class TagPalette : public ITagPalette {
public:
    void ShowDlg(int textType, QWidget* target) override { dTagSupport::ShowDlg(textType, target); }
    bool IsLoaded() const override { return dTagSupport::loaded() != nullptr; }
    // With no palette loaded the answer is false. The null test must stay in front, since IsFocus
    // is called through the pointer.
    bool IsFocus(const QWidget* widget) const override {
        return dTagSupport::loaded() != nullptr && dTagSupport::loaded()->IsFocus(widget);
    }
    void Unload() override { dTagSupport::Unload(); }
};

// The document window's mail, rules, password and folder dialog.
class DocumentMail : public IDocumentMail {
public:
    bool chooseTemplate(QWidget*, bool customerPlaceholders, QString& subject, QString& body) override {
        // Both texts are cleared first, because the result is judged by them: text left over from
        // the caller would count as a choice. A template with a body but no subject returns true;
        // if both stay empty, the result is false.
        subject.clear();
        body.clear();
        mMail::ChooseTemplateSign(1, 1, subject, body, QString(), QString(), customerPlaceholders, false, -1, -1,
                                  false, false);
        return !subject.isEmpty() || !body.isEmpty();
    }
    bool send(QWidget* owner, const Mail& mail) override {
        // Mode 2 uses the program's own compose window; the other modes go through cMailOutlook
        // below.
        if (mail.OutlookMode == 2) {
            // The compose window writes its answer into this local through the Sent pointer. That
            // is why the request must stay modal: a window outliving this call would hold a
            // pointer to a dead variable.
            bool sent = false;
            QWidget* window = nullptr;
            const fMailSendRequest request{.Mode = 0,
                                           .ToList = mail.To,
                                           .Subject = mail.Subject,
                                           .Body = mail.Body,
                                           .Modal = true,
                                           .ToListMode = mail.ToListMode,
                                           .Sent = &sent,
                                           .AttachmentList = mail.Attachments};
            // The caller gets false both when the window cannot be opened and when it leaves sent
            // untouched.
            if (!WindowRegistry::open(FeatureRequest{.menu = owner}, request, window))
                return false;
            return sent;
        }
        // ToListMode plays no part on this path, and DisplayName is used only together with a
        // non-empty To.
        cMailOutlook hand;
        if (!mail.To.isEmpty())
            hand.AddToRecip(QString(), mail.To, mail.DisplayName);
        hand.setSubject(mail.Subject);
        hand.setBody(mail.Body);
        // The index serves as the attachment's key, so two files get "0" and "1" and stay distinct
        // even if their names are equal.
        for (qsizetype i = 0; i < mail.Attachments.size(); ++i)
            hand.AddAttachment(QString::number(i), mail.Attachments[i]);
        hand.setOutlookType(mail.OutlookMode);
        hand.Send(owner);
        // Means that the mail was handed to Send, whereas the mode 2 path reports what the compose
        // window answered.
        return true;
    }
    void applyMailRules(QWidget*, qint32 custNo, const QString& custName) override {
        IScheduleRules::instance().ScheduleRuleApply(0, QString::number(custNo), custName, false,
                                                     QStringLiteral("最終メール送信日"), QString());
    }
    bool startupPassword(QWidget*) override { return PassWord().ShowInput(cPassWord::General); }
    bool makeDocumentFolder(QWidget* owner, const QString& folderNumber, const QString& startFolder,
                            int useDocMode) override {
        // The dialog is one shared instance, so mode, number and folder name are set on every call
        // before Show; otherwise values from the last use would remain.
        fFolderMake& dialog = fFolderMake::instance();
        dialog.setCallFormMode(1);
        dialog.setUseDocMode(useDocMode);
        dialog.setFolderNumber(folderNumber);
        // The start folder as a system path ending in '\'.
        QString start = startFolder.startsWith(AppFolder()) ? startFolder.mid(AppFolder().size()) : QString();
        start.replace(u'/', u'\\');
        dialog.setFolderName(start.isEmpty() ? QString() : AppFolder() + start);
        dialog.Show(owner);
        return dialog.MakeFolder();
    }
};

class MapLinks : public IMapLinks {
public:
    void ShowRankMaster(int list, const QString& title, QComboBox* combo) override {
        mShellKt::ShowRankMaster(list, title, combo);
    }
};

class ImageLinks : public IImageLinks {
public:
    bool readExifLatLong(cExifLatLong& position, const QByteArray& photo) override {
        // LoadExifLatLong takes its bytes from an ImageHolder, so the photo is wrapped in one. The
        // position comes back through the reference, and the result passes on whether the load
        // succeeded.
        mPAtlasHelper::ImageHolder holder;
        holder.photo = photo;
        return mPAtlasHelper::LoadExifLatLong(position, holder);
    }
    QList<std::pair<QString, QString>> companyKeyValues() override {
        cFixedKey keys;
        mFixedKey::SetFixedKeyValues(keys, true, true);
        // Set before the loop so that it applies to every value replaced there.
        keys.setHtmlMode(true);
        QList<std::pair<QString, QString>> out;
        // Covers key numbers 0 to 27. Numbers without a key text and keys with an empty value are
        // left out, so the list can hold fewer than 28 pairs and its index is not the key number.
        // A key numbered 28 or higher needs a larger limit here.
        for (int n = 0; n <= 27; ++n) {
            const QString key = cFixedKey::GetFixedKey(n);
            if (key.isEmpty())
                continue;
            // The key text itself is the text to replace, so the result is the value alone.
            const QString value = keys.ReplaceKey(key, std::int16_t(n), false);
            if (!value.isEmpty())
                out.append({key, value});
        }
        return out;
    }
    bool propertyFields(qint32 number, qint32 cls, QList<std::pair<QString, QVariant>>& fields) override {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // Class 0 reads lst0 and any other class lst1, the same choice as in
        // SheetLinks::propertyListQuery. The WHERE is appended to the query text, so those queries
        // must not end in a clause of their own that rules it out. The number comes from an
        // integer and needs no quoting.
        ldb::Recordset rs = db.openRecordset(
            cSQLUtilities().GetQueryCollection(cls == 0 ? QStringLiteral("lst0") : QStringLiteral("lst1"))
                + QStringLiteral(" WHERE 物件番号=") + QString::number(number),
            ldb::RecordsetKind::Snapshot);
        // Kept before the recordset is closed. Only the first row is read, and its fields are
        // added behind whatever the caller's list already holds; without a row the list stays as
        // it was.
        const bool found = !rs.eof();
        if (found)
            for (int i = 0; i < rs.fieldCount(); ++i)
                fields.append({rs.field(i).name(), rs.field(i).value()});
        rs.close();
        return found;
    }
    void highlightFixedKeys(QTextEdit* box) override { cFixedKey::HighlightFixedKey(box); }
};

// The customer matching list opens the customer register on a listed customer; the
// register returns to the list when it closes.
class CustListLinks : public ICustListLinks {
public:
    void OpenCustomerRegister(QWidget* list, const QString& custNo) override {
        // CustListCaller tells the register who opened it, in the place where the menu's factory
        // passes MainMenuCaller.
        fCustMast::sharedInstance(true)->SubLoad(list, fCustMast::CustListCaller, custNo);
    }
};

// The agent register's property mail gets its property block from the matching mail
// templates (no customer, no wish, detail links on, no title).
class AgentPropertyMail : public IAgentPropertyMail {
public:
    // MakeText and MakeHtml pass the same fixed arguments, so the two forms of a mail describe the
    // properties alike. A change to one belongs in the other too.
    QString MakeText(const QList<qint64>& numbers, int style) override {
        return mMail::MakeMatchingText(numbers, QString(), QStringLiteral("0"), QStringLiteral("0"), true, style);
    }
    QString MakeHtml(const QList<qint64>& numbers, int style, const QString& replyAddress) override {
        return mMail::MakeMatchingHtml(numbers, QString(), QStringLiteral("0"), QStringLiteral("0"), true, style,
                                       replyAddress);
    }
    QString PageFile() override { return mMail::MatchingBodyFile(); }
};

// The environment window's line page: the line master of the property folder.
class RailLines : public IRailLines {
public:
    // Takes after in front of before, while SaveInTransaction takes before first. Both are
    // cItemStruct, so the compiler does not notice swapped arguments in the save.
    void Load(ldb::Database& db, std::unique_ptr<cItemStruct>& after, std::unique_ptr<cItemStruct>& before) override {
        RailLineSettings::Load(db, after, before);
    }
    bool SaveInTransaction(ldb::Database& db, cItemStruct& before, cItemStruct& after, PendingIniWrites& iniWrites,
                           const QString& trainWord, const QString& stationWord) override {
        // The two words are packed into one argument, train first and station second, in the same
        // order as in Edit. Both are QString, so a swap would compile.
        return RailLineSettings::SaveInTransaction(db, before, after, iniWrites, {trainWord, stationWord});
    }
    // DataModify reports a change as -1; any other value counts as unmodified.
    bool Modified(cItemStruct& after) override { return fEstRailEx::DataModify(after) == -1; }
    int Edit(QWidget* parent, std::unique_ptr<cItemStruct>& after, const QString& trainWord,
             const QString& stationWord) override {
        return RailLineSettings::Edit(parent, after, {trainWord, stationWord});
    }
};

// The sheet view's property row: the property search's list queries.
class SheetLinks : public ISheetLinks {
public:
    QString propertyListQuery(int cls) override {
        return cSQLUtilities().GetQueryCollection(cls == 0 ? QStringLiteral("lst0") : QStringLiteral("lst1"));
    }
};

// The CSV import's property rows find their agents with the agent subsystem's finder,
// reading the agent columns of the import grid by these keys.
class CsvAgentFinder : public ICsvAgentFinder {
public:
    // The keys are set once, as the finder is reused for every row. There are six for the listing
    // side (元付) and the same six for the customer side (客付). They have to match the column keys of
    // the import grid exactly, so a renamed column must be renamed here too.
    CsvAgentFinder() {
        m_finder.setGyosyaName(QStringLiteral("元付業者名"));
        m_finder.setGyosyaTel(QStringLiteral("元付業者Tel"));
        m_finder.setGyosyaFax(QStringLiteral("元付業者Fax"));
        m_finder.setGyosyaEmail(QStringLiteral("元付業者Email"));
        m_finder.setGyosyaURL(QStringLiteral("元付業者URL"));
        m_finder.setGyosyaKeitai(QStringLiteral("元付業者携帯電話"));
        m_finder.setKyakuGyosyaName(QStringLiteral("客付業者名"));
        m_finder.setKyakuGyosyaTel(QStringLiteral("客付業者Tel"));
        m_finder.setKyakuGyosyaFax(QStringLiteral("客付業者Fax"));
        m_finder.setKyakuGyosyaEmail(QStringLiteral("客付業者Email"));
        m_finder.setKyakuGyosyaURL(QStringLiteral("客付業者URL"));
        m_finder.setKyakuGyosyaKeitai(QStringLiteral("客付業者携帯電話"));
    }
    void FindAgent(ldb::Recordset& record, ldb::Database& db, const FlexGrid& grid, int row, bool listingSide) override {
        // The finder knows both sets of keys, so listingSide is passed along to say which side
        // this call is about.
        m_finder.GetGyosya(record, db, grid, row, listingSide);
    }

private:
    // Lives as long as the adapter, so the keys set in the constructor hold for all later calls.
    cGetGyosya m_finder;
};

} // namespace

namespace FeatureLinks {

// The adapters are function statics because most interfaces are given a plain address that must
// stay valid after this returns. They are built on the first call; a second call builds none of
// them again and hands over the same addresses.
void installAll() {
    static MailLinks mail;
    static ScheduleLinks schedule;
    static EstMastLinks property;
    static ImageLinks image;
    static MapLinks map;
    IMapLinks::setInstance(&map);
    IMailLinks::setInstance(&mail);
    IScheduleLinks::setInstance(&schedule);
    IEstMastLinks::setInstance(&property);
    static DocumentMail documents;
    IDocumentMail::setInstance(&documents);
    static TagPalette tags;
    ITagPalette::setInstance(&tags);
    IImageLinks::setInstance(&image);
    // These three come from feature modules that bring their own install, so no adapter is needed
    // for them here.
    RuleStepmails::install();
    fRuleApply::install();
    TaskReceiver::install();
    static CustListLinks custList;
    ICustListLinks::install(&custList);
    // Handed over as a shared_ptr instead of an address, so a repeated call installs a new
    // converter. That changes nothing for its users, since the converter has no state.
    ISheetConverter::install(std::make_shared<SheetConverter>());
    static AgentPropertyMail agentPropertyMail;
    IAgentPropertyMail::setInstance(&agentPropertyMail);
    static RailLines railLines;
    IRailLines::install(&railLines);
    static SheetLinks sheets;
    ISheetLinks::setInstance(&sheets);
    static CsvAgentFinder csvAgents;
    ICsvAgentFinder::setInstance(&csvAgents);
    static TemplateKeys templateKeys;
    ITemplateKeys::setInstance(&templateKeys);
    LockWaitNotice::install();
}

} // namespace FeatureLinks
