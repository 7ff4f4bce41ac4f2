// fCustSrch: opening (SubLoad, the load), the caller table and panel modes, the
// stored settings, the condition file and the closing hand-over.

#include "customer/search/fCustSrch.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/data/cRoomConverter.h"
#include "core/input/cTabOrder.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/syslib/SysLib_customers.h"
#include "core/syslib/SysLib_windows.h"
#include "customer/search/cAllSendReport.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/KeysReadAhead.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbConvert.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "property/search/IFindList.h"
#include "property/search/cSrchItemRW.h"
#include "ui/Twips.h"
#include "ui/WaitPointer.h"
#include "ui/IFeatureWatch.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cVFCheckGrid.h"
#include "ui/grid/mVSFlex.h"
#include "ui/WindowFrame.h"

namespace {

// StoreSrchItems writes this section and RestoreSrchItems reads it, so both must use the same
// name.
const QString kItems = QStringLiteral("Items");

// The one shared window of the callers other than the mail window.
QPointer<fCustSrch> s_shared;

// The inputs of the side panel are the window's own, not search conditions.
const QStringList kNotStored{QStringLiteral("txtMailSendMax"), QStringLiteral("txtRuleTitle"),
                             QStringLiteral("txtRuleMemo"),    QStringLiteral("rbnMailMode"),
                             QStringLiteral("chkAllToOrBcc"),  QStringLiteral("chkAllToOrBcc2"),
                             QStringLiteral("chkPwIssue")};

// The first search most often lists again what the caller lists (CustListQuery): the
// keys of that list are read on a handle of their own while the window builds itself,
// and taken only if the first search's statement is that very text and nothing changed
// since the window's own handle was opened here (a file that cannot be opened is
// reported by the load's own reads).
std::unique_ptr<ldb::KeysReadAhead> readFirstListAhead(QStringList toTranslate) {
    // Without a caller's list there is nothing to guess at; the null result is passed on to
    // setReadAhead as it is.
    if (CustListQuery.Sql.isEmpty())
        return nullptr;
    ListQuery first{CustListQuery.Sql, CustListQuery.SortMode.isEmpty() ? QStringLiteral("ASC") : CustListQuery.SortMode,
                    CustListQuery.SortItem};
    // The statement is built from a copy of the query, because SetCallerMode may rewrite
    // CustListQuery.SortItem while the read is still under way.
    auto ahead = std::make_unique<ldb::KeysReadAhead>(
        mShellKt::MainDatabasePath(), [first](ldb::Database& db) mutable { return mQuery::ListStatement(first, 1, db); },
        std::move(toTranslate));
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
    } catch (const std::exception&) {
    }
    ahead->start(db);
    return ahead;
}

} // namespace

// Builds and wires the controls only. Reading the lists, settings and conditions waits for
// SubLoad, since it depends on the members the factory sets after construction.
fCustSrch::fCustSrch(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("fCustSrch"));
    setWindowTitle(QStringLiteral("顧客情報検索"));
    // Closing deletes the window, so nothing may hold a bare pointer to it; s_shared is a QPointer
    // for that reason.
    setAttribute(Qt::WA_DeleteOnClose);
    m_data = std::make_unique<ldb::DataSource>();
    buildLayout();
    // The wiring makes no named objects: its look-ups already go through the index.
    indexNamedControls();
    wireControls();
    m_frKensaku->setMinimumHeight(kResultPaneMinimumTwips / TwipsPerPixel);
    // a smaller window springs back to 1000 x 700 pixels, frame included
    WindowFrame::setLeastOuterSize(this, 1000, 700);
}

fCustSrch::~fCustSrch() = default;

bool fCustSrch::IsShared() const { return s_shared == this; }

// Counts the uses of each name first and then indexes only names used once. Two children with the
// same name are both left out, so a look-up through the index cannot pick one of them by chance.
// The index is a snapshot: controls made afterwards are not in it until this runs again.
void fCustSrch::indexNamedControls() {
    const QList<QObject*> all = findChildren<QObject*>();
    QHash<QString, int> uses;
    for (const QObject* o : all)
        if (!o->objectName().isEmpty())
            ++uses[o->objectName()];
    m_named.clear();
    for (QObject* o : all)
        if (uses.value(o->objectName()) == 1)
            m_named.insert(o->objectName(), o);
}

// Registers how a search request becomes a window: find or create it, copy the caller's values
// into it, then load or raise it through SubLoad.
void fCustSrch::registerWindow() {
    WindowRegistry::registerFactory<fCustSrchRequest>([](const FeatureRequest& from, const fCustSrchRequest& r) -> QWidget* {
        QWidget* owner = r.Owner != nullptr ? r.Owner : from.menu;
        // The mail window gets a new search window for each request, which never becomes s_shared;
        // the other callers reuse the shared one while it lives.
        const bool own = owner != nullptr && owner->objectName() == u"fMailMast";
        fCustSrch* w = own ? nullptr : s_shared.data();
        if (w == nullptr) {
            // Started before the constructor, so that the keys are being read during the time the
            // controls take to build.
            std::unique_ptr<ldb::KeysReadAhead> ahead = readFirstListAhead(ConditionListStatements());
            w = new fCustSrch(nullptr);
            mShellKt::ConnectDataControl(*w->m_data);
            w->m_data->setReadAhead(std::move(ahead));
            if (!own)
                s_shared = w;
            w->m_menu = from.menu;
        }
        // the caller's members, also when the search is open already: they are read at the
        // next search and at the close
        w->SrchMode = r.SrchMode;
        w->m_custSyuType = r.CustSyuType;
        w->AddSQL = r.AddSQL;
        w->RuleTitle = r.RuleTitle;
        w->RuleMemo = r.RuleMemo;
        w->RuleNo = r.RuleNo;
        // Must come after the assignments above: the load reads the customer kinds, the search
        // mode and the rule's texts and number.
        w->SubLoad(owner, r.ConditionMode, r.ContractMode);
        return w;
    });
}

// The first call runs the whole load. A later call on the shared window replaces only the owner
// and the two flags and brings the window forward; the caller name, panel and conditions set by
// the first load stay.
void fCustSrch::SubLoad(QWidget* owner, bool blnChangeSQL, bool blnSeiyakuMode) {
    m_owner = owner;
    m_changeSql = blnChangeSQL;
    m_seiyakuMode = blnSeiyakuMode;
    QCoreApplication::processEvents();
    if (!m_loaded) {
        Form_Load();
    } else {
        show();
        raise();
        activateWindow();
    }
}

// ---------------------------------------------------------------- load

void fCustSrch::Form_Load() {
    m_searched = false;
    // SetCallerMode reads five kinds, one for each chkType box, so a list of another length is
    // replaced by one with all five on.
    if (m_custSyuType.size() != 5)
        m_custSyuType = {1, 1, 1, 1, 1};
    ctl(QStringLiteral("CobEkinm1"))->setEnabled(false);
    m_tabOrder = std::make_unique<cTabOrder>();
    m_rooms = std::make_unique<cRoomConverter>();
    m_rooms->setDatabasePath(AppFolder() + QStringLiteral("db\\Q5TavDB.mdb"));
    m_rooms->setDatabasePassword(mShellKt::DbPassword(QStringLiteral("MainDbPassword")));
    // The code lengths set in this loop, 2 for fgSyumoku and 200 for the others, are also the
    // lengths StoreSrchItems pads with and the limits RestoreSrchItems checks against. Change them
    // together.
    const std::pair<std::unique_ptr<cVFCheckGrid>*, const char16_t*> lists[] = {
        {&m_ofgCustmer, u"fgCustmer"}, {&m_ofgSyumoku, u"fgSyumoku"}, {&m_ofgTokusen, u"fgTokusen"},
        {&m_ofgTokusyoku, u"fgTokusyoku"}};
    for (const auto& [list, grid] : lists) {
        *list = std::make_unique<cVFCheckGrid>();
        (*list)->setSourceVSFlexGridL(ctl<FlexGrid>(QString::fromUtf16(grid)));
        (*list)->setCodeCount(list == &m_ofgSyumoku ? QStringLiteral("2") : QStringLiteral("200"));
        (*list)->setCheckColor(0x0000FF);
        // the kind's lists colour their ticked items; the customer-state list does not
        (*list)->setColorChange(list != &m_ofgCustmer);
    }
    connectCheckLists();
    SetTabOrder();
    mShellKt::ConnectDataControl(*m_data);
    InitInputControls();
    // Set before the rest of the load, because events are processed further down: a SubLoad
    // arriving meanwhile then only raises the window instead of loading it twice, and a close
    // meanwhile still runs Form_Unload.
    m_loaded = true;
    // One connection serves every read of the load (the lists, the wish panel, the
    // first search): each of them opening the file anew would read its schema again.
    // A file that cannot be opened is reported by the reads themselves, as before.
    ldb::Database held;
    try {
        mShellKt::OpenMainDatabase(held);
    } catch (const std::exception&) {
    }
    try {
        SetConditionLists();
    } catch (const std::exception& e) {
        // The window still opens; the lists that could not be read stay empty.
        showError(e, {.title = QStringLiteral("顧客情報検索"), .procedure = QStringLiteral("fCustSrch.Form_Load")});
    }
    mShellKt::WaitSeconds(0.01f);
    // Needs the condition lists filled in, because restoring stored conditions selects entries by
    // their position or text. It also sets m_callerName, which the next steps test.
    SetCallerMode();
    m_kindListsRead = -1;
    // The rule's title and memo come from the caller; RestoreSrchItems leaves both boxes out, so
    // no stored condition file can replace them.
    if (m_callerName == u"fSchedular") {
        ctl<VbTextBox>(QStringLiteral("txtRuleTitle"))->setText(RuleTitle);
        ctl<VbTextBox>(QStringLiteral("txtRuleMemo"))->setText(RuleMemo);
    }
    ReadSettings();
    QCoreApplication::processEvents();
    show();  // visible while the rest of the load runs
    tmrSenderlock_Timer();
    if (selectionNeeded() && !HasSelectColumn())
        addSelectColumn();
    // The number 32 is the one Form_Unload saves the position under; the two must agree.
    SysLib::RestoreWindowPos(this, 32, 1000, 700);
    {
        // The Tag holds the result pane's height in twips. The lower pane gets that height and the
        // upper one the rest: with 15 twips to the pixel, 6000 gives 400, so a total of 650 is
        // split into 250 and 400. A height that does not fit below the total leaves the split as
        // it is.
        const int height = ctl(QStringLiteral("frKensaku"))->property("Tag").toString().toInt();
        QList<int> sizes = m_ssSplit->sizes();
        const int total = sizes.value(0) + sizes.value(1);
        const int pane = height / TwipsPerPixel;
        if (total > pane)
            m_ssSplit->setSizes({total - pane, pane});
    }
    m_ssFind->setTabVisible(4, ConfigSetting.OutlookMode == 2);
    raise();
    activateWindow();
}

// Fits the window to its caller in a fixed order: preset the customer kinds and the panel, lay the
// stored conditions over them, for the scheduler take the kinds from its statement, and at last
// build the search statement from what the controls then show.
void fCustSrch::SetCallerMode() {
    setWindowTitle(mShellKt::GetFormCaption(windowTitle(), false));
    m_callerName = m_owner ? m_owner->objectName() : QString();
    static const QStringList known{QStringLiteral("fCustList"),   QStringLiteral("fMainMnu"),      QStringLiteral("fMailMast"),
                                   QStringLiteral("fEstPrnt"),    QStringLiteral("fCustMast"),     QStringLiteral("fSchedular"),
                                   QStringLiteral("fDBDel"),      QStringLiteral("fStpCustSet"),   QStringLiteral("fStpScheduler")};
    // An unknown owner counts as no caller: no panel is chosen, handOver does nothing, and the
    // conditions go to the user's general file.
    if (!known.contains(m_callerName))
        m_callerName.clear();
    auto kind = [this](int i) { return ctl<VbCheckBox>(QStringLiteral("chkType"), i); };
    const QString& c = m_callerName;
    if (c == u"fCustList" || c == u"fMainMnu" || c == u"fMailMast") {
        kind(1)->setValue(1);
        ShowModePanel(1);
        if (c == u"fCustList")
            CustListQuery.SortItem = SysLib::FilterExistingFields(CustListQuery.SortItem, true);
        else if (c == u"fMainMnu")
            gblnCustListReload = false;
        else
            for (const char16_t* n : {u"pbListMake", u"pbOpen", u"pbSave"})
                ctl(QString::fromUtf16(n))->hide();
    } else if (c == u"fEstPrnt" || c == u"fCustMast") {
        kind(1)->setValue(1);
        ShowModePanel(2);
        if (c == u"fEstPrnt") {
            m_ssat->hide();
            m_chkGet->hide();
        }
    } else if (c == u"fSchedular") {
        // The contract mode starts from chkType(0), the normal scheduler mode from chkType(1).
        kind(m_seiyakuMode ? 0 : 1)->setValue(1);
        ShowModePanel(4);
    } else if (c == u"fDBDel" || c == u"fStpCustSet" || c == u"fStpScheduler") {
        for (int i = 0; i < 5; ++i)
            kind(i)->setValue(m_custSyuType.value(i) != 0 ? 1 : 0);
        // The deletion window has a fixed panel; the two setup callers choose theirs through
        // SrchMode, and ShowModePanel ignores a value outside 1 to 7.
        ShowModePanel(c == u"fDBDel" ? 3 : SrchMode);
    }

    const QString file = ConditionFile();
    // Comes after the presets above, so that stored conditions win over them. An empty name means
    // that the caller has no usable file.
    if (!file.isEmpty() && QFile::exists(AppEnv::nativePath(file))) {
        RestoreSrchItems(file);
        if (ConfigSetting.CCodeMode == 0)
            for (const char16_t* n : {u"TxKyakuNo1", u"TxKyakuNo2"})
                ctl(QString::fromUtf16(n))->setAttribute(Qt::WA_InputMethodEnabled, false);
    } else {
        auto* kindBox = ctl<VbComboBox>(QStringLiteral("cmbSyubetu"));
        // Keeps a choice already made and turns only the "nothing chosen" index of -1 into the
        // first entry.
        kindBox->setListIndex(std::max(0, kindBox->listIndex()));
        ctl<VbComboBox>(QStringLiteral("CombKibo"))->setListIndex(0);
    }

    // The rule's statement decides the kinds here, even over the condition file just restored. The
    // full four-kind text means chkType(0); otherwise each code is looked for by itself.
    if (c == u"fSchedular" && !m_seiyakuMode) {
        const QString& sql = CustListQuery.Sql;
        if (sql.contains(QStringLiteral("顧客種別=0 OR 顧客種別=1 OR 顧客種別=2 OR 顧客種別=3"))) {
            kind(0)->setValue(1);
        } else {
            kind(0)->setValue(0);
            // Customer kind codes and box numbers differ in order: codes 0, 1, 2, 3 belong to
            // boxes 1, 3, 4, 2. A statement naming only code 1 therefore ticks box 3 and unticks
            // 1, 2 and 4.
            const int boxOfCode[] = {1, 3, 4, 2};
            for (int code = 0; code < 4; ++code)
                kind(boxOfCode[code])->setValue(sql.contains(QStringLiteral("顧客種別=") + QString::number(code)) ? 1 : 0);
        }
    }

    // Only a result of 1 disables pbSave at the end; starting from another value leaves the button
    // enabled when MakeCustSQL throws.
    int result = 2;
    try {
        result = MakeCustSQL();
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("検索エラー"), .procedure = QStringLiteral("fCustSrch.SetCallerMode")});
    }
    // Written after the kinds were taken from the statement, so the rule's file holds the
    // conditions as the window now shows them.
    if (c == u"fSchedular" && m_changeSql && !file.isEmpty()) {
        try {
            StoreSrchItems(file);
        } catch (const std::exception& e) {
            showError(e, {.title = QStringLiteral("検索エラー"), .procedure = QStringLiteral("fCustSrch.SetCallerMode")});
        }
    }
    ctl(QStringLiteral("pbSave"))->setEnabled(result != 1);
}

// Chooses which parts of the side panel are seen. A mode outside 1 to 7 changes nothing, not even
// m_panelMode.
void fCustSrch::ShowModePanel(int mode) {
    if (mode < 1 || mode > 7)
        return;
    m_panelMode = mode;
    switch (mode) {
    case 1:
        m_ssat->setVisible(true);
        m_ssat->setCurrentIndex(1);
        m_chkGet->setVisible(false);
        break;
    case 2:
        m_ssat->setVisible(true);
        m_ssat->setCurrentIndex(0);
        m_chkGet->setVisible(true);
        break;
    // These three look alike, with the whole side panel hidden, but m_panelMode still tells them
    // apart.
    case 3:
    case 5:
    case 7:
        m_ssat->setVisible(false);
        m_chkGet->setVisible(false);
        break;
    case 4:
        m_ssat->setCurrentIndex(2);
        // The rule page is shown only when the rule has a title or a memo; RuleTitle and RuleMemo
        // must be set before this call.
        m_ssat->setVisible(!(RuleTitle.isEmpty() && RuleMemo.isEmpty()));
        m_chkGet->setVisible(false);
        break;
    case 6:
        m_ssat->setVisible(false);
        m_chkGet->setVisible(true);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- settings

void fCustSrch::ReadSettings() {
    const SettingsFile cfg(SettingsPaths::sysCfgFile());
    auto* kanzi = ctl<VbComboBox>(QStringLiteral("cobKanzi"));
    const int k = VbConvert::Val(cfg.readText(QStringLiteral("INDEX"), QStringLiteral("cobKanzi"), QStringLiteral("0")));
    // An index outside the list, as after entries were removed, falls back to the first entry; -1
    // is allowed and means no choice.
    kanzi->setListIndex(k >= -1 && k < kanzi->count() ? k : 0);

    const double v = VbConvert::Val(cfg.readText(QStringLiteral("Option"), QStringLiteral("MailMax"), QStringLiteral("100")));
    // The limit is kept within 1 to 300: 450 becomes 300, 42.9 becomes 42, and 0 or 0.5 becomes
    // 100, the same value a missing entry gets.
    s_mailMax = v > 300 ? 300 : v >= 1 ? int(v) : 100;
    m_lastMailMax = s_mailMax;
    ctl<VbTextBox>(QStringLiteral("txtMailSendMax"))->setText(QString::number(s_mailMax));

    if (ConfigSetting.OutlookMode == 2) {
        const int category = VbConvert::Val(
            cfg.readText(QStringLiteral("Option"), QStringLiteral("CustSrchSendMailCategory"), QStringLiteral("0")));
        ctl(QStringLiteral("chkAllToOrBcc(0)"))->show();
        ctl(QStringLiteral("chkAllToOrBcc(1)"))->show();
        ctl<QRadioButton>(QStringLiteral("chkAllToOrBcc"), category != 0 ? 1 : 0)->setChecked(true);
    }
    int mode = VbConvert::Val(cfg.readText(QStringLiteral("Option"), QStringLiteral("CustSrchMailMode"), QStringLiteral("0")));
    // There are three mode buttons, 0 to 2; a number beyond them would name a button that the
    // look-up below has no match for.
    if (mode < 0 || mode > 2)
        mode = 0;
    ctl<QToolButton>(QStringLiteral("rbnMailMode"), mode)->setChecked(true);
}

void fCustSrch::WriteSettings() {
    const SettingsFile cfg(SettingsPaths::sysCfgFile());
    cfg.writeNumber(QStringLiteral("INDEX"), QStringLiteral("cobKanzi"), ctl<VbComboBox>(QStringLiteral("cobKanzi"))->listIndex());
    // Typed text is clamped as well, but rounded instead of cut: 450 is stored as 300, 42.7 as 43,
    // and -5 or an empty box as 100.
    const double t = VbConvert::Val(ctl<VbTextBox>(QStringLiteral("txtMailSendMax"))->text());
    // a value below one half rounds to 0, which the next reading turns into 100
    s_mailMax = t > 300 ? 300 : t > 0 ? int(std::nearbyint(t)) : 100;
    // The typed limit is what the next bulk send reads: a file that did not take it is told.
    const bool limitWritten = cfg.writeNumber(QStringLiteral("Option"), QStringLiteral("MailMax"), s_mailMax);
    if (ConfigSetting.OutlookMode == 2)
        cfg.writeNumber(QStringLiteral("Option"), QStringLiteral("CustSrchSendMailCategory"),
                        ctl<QRadioButton>(QStringLiteral("chkAllToOrBcc(1)"))->isChecked() ? 1 : 0);
    for (int i = 0; i < 3; ++i)
        if (ctl<QToolButton>(QStringLiteral("rbnMailMode"), i)->isChecked()) {
            cfg.writeNumber(QStringLiteral("Option"), QStringLiteral("CustSrchMailMode"), i);
            break;
        }
    const SettingsFile dat(SettingsPaths::sysDatFile());
    // Stored in twips, the unit Form_Load divides by TwipsPerPixel when it sets the split.
    const int pane = m_ssSplit->sizes().value(1) * TwipsPerPixel;
    dat.write(QStringLiteral("Panel-32"), QStringLiteral("Height"), QString::number(pane));
    // Checked last, so that the mail mode and the pane height are still written when the limit was
    // refused.
    IniFile::requireWritten(limitWritten, QStringLiteral("fCustSrch.WriteSettings"));
}

// ---------------------------------------------------------------- condition file

QString fCustSrch::ConditionFile() const {
    // A rule opened for changing its target has its own condition file. Without a plain number the
    // result is empty, which callers take as "no file": StoreSrchItems then writes nothing and
    // pbSave_Click shows its message.
    if (m_callerName == u"fSchedular" && m_changeSql) {
        // The rule number names the file; only a plain number can.
        QString rule = RuleNo;
        // A request without a rule number falls back to what the owner's number box shows at this
        // moment, so the answer can change while the window is open.
        if (rule.isEmpty() && m_owner)
            if (auto* box = m_owner->findChild<QLineEdit*>(QStringLiteral("TxNo")))
                rule = box->text();
        // At most nine digits, so no path characters get into the file name. The conversion below
        // drops leading zeros: 007 and 7 both name c7.ini.
        static const QRegularExpression plain(QStringLiteral("^[0-9]{1,9}$"));
        rule = rule.trimmed();
        if (!plain.match(rule).hasMatch())
            return QString();
        return SettingsPaths::systemFile(QStringLiteral("schedul") + StoreTables::SelectNumber() + QStringLiteral("\\c") +
                                         QString::number(rule.toLongLong()) + QStringLiteral(".ini"));
    }
    // The mail window can be open beside the shared one, so it keeps a file of its own; with a
    // common file each search would overwrite the other's conditions.
    if (m_callerName == u"fMailMast")
        return SettingsPaths::systemFile(WindowsUserName() + QStringLiteral("_Mail_CustSrchItems.ini"));
    return SettingsPaths::systemFile(WindowsUserName() + QStringLiteral("CustSrchItems.ini"));
}

QList<QWidget*> fCustSrch::conditionControls() const {
    QList<QWidget*> out;
    for (QWidget* w : findChildren<QWidget*>()) {
        // The text box inside a combo box is skipped, since the combo box already stands for it.
        // Controls without a name are skipped too, because the file is keyed by name.
        const bool input = qobject_cast<VbComboBox*>(w) || qobject_cast<VbCheckBox*>(w) || qobject_cast<QRadioButton*>(w) ||
                           (qobject_cast<VbTextBox*>(w) && !qobject_cast<VbComboBox*>(w->parentWidget()));
        if (input && !w->objectName().isEmpty())
            out << w;
    }
    return out;
}

namespace {

// Lists kept as their position less one.
const QStringList kCompelled{QStringLiteral("CobNyu"), QStringLiteral("CobFloor1"), QStringLiteral("CobEnsen"),
                             QStringLiteral("CobEkinm1")};

} // namespace

// Collects the plain controls through cSrchItemRW, adds the four check lists and the cobMadori1
// text by hand, and only then replaces the file. RestoreSrchItems must read each of these in the
// same form.
void fCustSrch::StoreSrchItems(const QString& file) {
    if (file.isEmpty())
        return;
    // The folder is made first, since a rule's file lies in a subfolder that need not exist yet.
    QDir().mkpath(QFileInfo(AppEnv::nativePath(file)).absolutePath());
    cSrchItemRW rw;
    rw.setFileName(file);
    for (const QString& n : kNotStored)
        rw.AddStopContorol(n);
    // Kept out of the general pass because it is stored by its text, added further down, and not
    // by its position.
    rw.AddStopContorol(QStringLiteral("cobMadori1"));
    for (const QString& n : kCompelled)
        rw.AddCompelDropDownContorol(n);
    QStringList items = rw.GetSrchItemsBuffer(conditionControls());
    // A list without items (the 種目 of 駐車場) is written as its length of "0".
    auto code = [](cVFCheckGrid* list, int length) {
        // Padding keeps the entry valid for reading: an empty list of length 2 gives 00, which
        // RestoreSrchItems accepts as a code with nothing ticked.
        return list && list->CheckItems() && list->CheckItems()->Count() > 0 ? list->CheckCode() : QString(length, u'0');
    };
    const struct {
        const char16_t* key;
        cVFCheckGrid* list;
        int length;
    } lists[] = {{u"Syumoku", m_ofgSyumoku.get(), 2},
                 {u"Tokusen", m_ofgTokusen.get(), 200},
                 {u"Tokusyoku", m_ofgTokusyoku.get(), 200},
                 {u"Custmer", m_ofgCustmer.get(), 200}};
    for (const auto& l : lists)
        cSrchItemRW::SetSrchItemsBuffer(items, QString::fromUtf16(l.key), code(l.list, l.length));
    cSrchItemRW::SetSrchItemsBuffer(items, QStringLiteral("cobMadori1"), ctl<VbComboBox>(QStringLiteral("cobMadori1"))->text());
    // The conditions of an earlier search go first: a refused write then leaves no file
    // that 保存 or the rule's next target change would take for this search's.
    const QString native = AppEnv::nativePath(file);
    if (QFile::exists(native))
        QFile::remove(native);
    cPrivateProfile profile;
    profile.setFileName(file);
    profile.setSectionName(kItems);
    // A failed write is raised as an error, so the caller learns that no conditions were stored.
    IniFile::requireWritten(profile.SetSectionValues(items) != 0, QStringLiteral("fCustSrch.StoreSrchItems"));
}

// The counterpart of StoreSrchItems: the plain controls first, then the check lists, the lists
// stored by position, the one stored by text, and finally the e-mail switch. Entries that are
// missing or out of range clear their list instead of keeping the former choice.
void fCustSrch::RestoreSrchItems(const QString& file) {
    cSrchItemRW rw;
    rw.setFileName(file);
    rw.FirstReadControl(QStringLiteral("cmbSyubetu"));
    rw.FirstReadControl(QStringLiteral("CobEnsen"));
    for (const QString& n : kNotStored)
        rw.AddStopContorol(n);
    // These three are read by hand below, by text or by position, so the general pass must leave
    // them alone.
    for (const char16_t* n : {u"cobMadori1", u"CobNyu", u"CobFloor1"})
        rw.AddStopContorol(QString::fromUtf16(n));
    rw.AddCompelDropDownContorol(QStringLiteral("CobEkinm1"));
    rw.AddCompelDropDownContorol(QStringLiteral("CobEnsen"));
    rw.ReadSrchItems(conditionControls());
    cPrivateProfile profile;
    profile.setFileName(file);
    profile.setSectionName(kItems);
    // With an empty default a missing key reads as empty text, which each use below treats as no
    // choice.
    profile.setDefault(QString());
    auto read = [&profile](const QString& key) {
        profile.setKeyName(key);
        return profile.GetString();
    };
    const std::pair<const char16_t*, cVFCheckGrid*> lists[] = {{u"Syumoku", m_ofgSyumoku.get()},
                                                               {u"Tokusen", m_ofgTokusen.get()},
                                                               {u"Tokusyoku", m_ofgTokusyoku.get()},
                                                               {u"Custmer", m_ofgCustmer.get()}};
    // Finds any character other than 0 and 1. A code such as 0120 is refused whole, and the list
    // is then unchecked.
    static const QRegularExpression notCode(QStringLiteral("[^01]"));
    for (const auto& [key, list] : lists) {
        if (!list)
            continue;
        const QString code = read(QString::fromUtf16(key));
        // Only a code of the list's own characters and length is taken; none unchecks the list.
        if (!code.isEmpty() && code.size() <= list->CodeCount().toInt() && !code.contains(notCode))
            list->setCheckCode(code);
        else
            list->UncheckAll();
    }
    // Undoes the "position less one" form: in a list of 5 entries, stored -1 selects entry 0 and
    // stored 3 selects entry 4. Stored 4 would need entry 5, so it gives no selection, as do a
    // missing value and one that is not a number.
    auto position = [&](const QString& key, VbComboBox* box) {
        const QString v = read(key).trimmed();
        bool ok = false;
        const int stored = v.toInt(&ok);
        box->setListIndex(ok && stored + 1 < box->count() && stored >= -1 ? stored + 1 : -1);
    };
    position(QStringLiteral("CobNyu"), ctl<VbComboBox>(QStringLiteral("CobNyu"), 0));
    // The two CobNyu boxes share a name, so the second one has the key CobNyu2.
    position(QStringLiteral("CobNyu2"), ctl<VbComboBox>(QStringLiteral("CobNyu"), 1));
    position(QStringLiteral("CobFloor1"), ctl<VbComboBox>(QStringLiteral("CobFloor1")));
    auto* plan = ctl<VbComboBox>(QStringLiteral("cobMadori1"));
    // The text must match an entry exactly, including case; otherwise findText returns -1 and
    // nothing is selected.
    plan->setListIndex(plan->findText(read(QStringLiteral("cobMadori1")), Qt::MatchFixedString | Qt::MatchCaseSensitive));
    // The restored e-mail option goes through its switch, as a click does, so that the
    // address box or the have/have-not pair the search applies is the one shown; the
    // restored have/have-not choice stays.
    const bool presence = ctl<QRadioButton>(QStringLiteral("optMailSelect(1)"))->isChecked();
    const bool without = ctl<QRadioButton>(QStringLiteral("optChkMail(1)"))->isChecked();
    if (presence || ctl<QRadioButton>(QStringLiteral("optMailSelect(0)"))->isChecked())
        optMailSelect_Click(presence ? 1 : 0);
    if (presence && without)
        ctl<QRadioButton>(QStringLiteral("optChkMail(1)"))->setChecked(true);
}

// Puts the condition controls back to their starting state but keeps the rule's texts and the mail
// limit, which are not search conditions. pbOpen_Click relies on it so that nothing from the
// former search mixes with the opened one.
void fCustSrch::ClearConditions() {
    WaitPointer wait;
    UnloadCheckWin();
    static const QStringList kept{QStringLiteral("txtRuleTitle"), QStringLiteral("txtRuleMemo"),
                                  QStringLiteral("txtMailSendMax")};
    // The edit part of a combo box is left to the combo loop below, which also sets the matching
    // index.
    for (VbTextBox* t : findChildren<VbTextBox*>())
        if (!qobject_cast<VbComboBox*>(t->parentWidget()) && !kept.contains(t->objectName()))
            t->setText(QString());
    const SettingsFile cfg(SettingsPaths::sysCfgFile());
    for (VbComboBox* c : findChildren<VbComboBox*>()) {
        if (c->objectName() == u"cobKanzi") {
            const int k = VbConvert::Val(cfg.readText(QStringLiteral("INDEX"), QStringLiteral("cobKanzi"), QStringLiteral("0")));
            c->setListIndex(k >= -1 && k < c->count() ? k : 0);
        } else if (!c->isEditable()) {
            c->setListIndex(c->count() > 0 ? 0 : -1);
        } else {
            c->setListIndex(-1);
            c->setText(QString());
        }
    }
    // chkType(1) is the default kind and is ticked below, so it is left out here and does not pass
    // through the unticked state.
    for (VbCheckBox* k : findChildren<VbCheckBox*>())
        if (k->objectName() != u"chkType(1)")
            k->setValue(0);
    ctl<VbCheckBox>(QStringLiteral("chkType"), 1)->setValue(1);
    ctl<VbCheckBox>(QStringLiteral("chkType"), 0)->setValue(0);
    ctl<QRadioButton>(QStringLiteral("optMailSelect(0)"))->setChecked(true);
    // Setting a radio button from code sends no click, so the switch that shows the matching
    // e-mail inputs is called by hand.
    optMailSelect_Click(0);
    for (cVFCheckGrid* list : {m_ofgSyumoku.get(), m_ofgTokusen.get(), m_ofgTokusyoku.get(), m_ofgCustmer.get()})
        if (list && list->CheckItems() && list->CheckItems()->Count() > 0)
            list->UncheckAll();
}

// Offers the last search for saving under a name. Its conditions are taken from the condition
// file, so without that file there is nothing to save and the user is asked to search first.
void fCustSrch::pbSave_Click() {
    const QString file = ConditionFile();
    if (file.isEmpty() || !QFile::exists(AppEnv::nativePath(file))) {
        MsgBox::show(QStringLiteral("顧客検索が行われていません。\n\n検索条件を設定の上、検索ボタンをクリック後もう一度操作を行ってください。"),
                     MsgBox::vbExclamation, QStringLiteral("顧客検索未実行"), this);
        return;
    }
    IFindList list(this);
    // The same dialog saves with -1 and opens with 0, as in pbOpen_Click.
    list.CallMode = -1;
    list.BukkenMode = false;
    list.FileName = file;
    list.SysPath = SettingsPaths::systemFile(QString());
    list.sql = UsingSQL;
    list.FindCount = m_recordCount;
    try {
        list.Show();
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("顧客情報検索"), .procedure = QStringLiteral("fCustSrch.pbSave_Click")});
    }
}

// Lets the user pick a saved search, then rebuilds the window from the condition file. The
// statement the dialog returns only tells a choice from a cancel; the one used for searching is
// built anew by MakeCustSQL.
void fCustSrch::pbOpen_Click() {
    const QString kept = UsingSQL;
    const QString file = ConditionFile();
    IFindList list(this);
    list.CallMode = 0;
    list.BukkenMode = false;
    list.FileName = file;
    list.SysPath = SettingsPaths::systemFile(QString());
    try {
        list.Show();
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("顧客情報検索"), .procedure = QStringLiteral("fCustSrch.pbOpen_Click")});
        // An error counts as a cancel: the empty statement leads into the branch below, which
        // leaves the conditions on screen untouched.
        list.sql.clear();
    }
    if (list.sql.isEmpty()) {
        UsingSQL = kept;
        return;
    }
    // Clearing comes only after the choice is certain and before restoring, so conditions the file
    // does not name do not linger.
    ClearConditions();
    if (!file.isEmpty() && QFile::exists(AppEnv::nativePath(file))) {
        RestoreSrchItems(file);
        if (ConfigSetting.CCodeMode == 0)
            for (const char16_t* n : {u"TxKyakuNo1", u"TxKyakuNo2"})
                ctl(QString::fromUtf16(n))->setAttribute(Qt::WA_InputMethodEnabled, false);
    } else {
        ctl<VbComboBox>(QStringLiteral("CombKibo"))->setListIndex(0);
    }
    try {
        const int result = MakeCustSQL();
        // When MakeCustSQL throws, this line is skipped and the button keeps its former state.
        ctl(QStringLiteral("pbSave"))->setEnabled(result != 1);
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("検索エラー"), .procedure = QStringLiteral("fCustSrch.pbOpen_Click")});
    }
}

// ---------------------------------------------------------------- closing

void fCustSrch::pbClose_Click() {
    WaitPointer wait;  // until the callers have repainted
    // The results go to the caller while the window and its grid still exist; closing them comes
    // second.
    closeHandOver();
    Unload();
    mShellKt::WaitSeconds(0.1f);
}

void fCustSrch::closeHandOver() {
    // The close button and the close box both lead here, and the caller must be served only once.
    if (m_handedOver)
        return;
    m_handedOver = true;
    {
        WaitPointer wait;
        // The marks live in the select column, so they are read before the next line removes it.
        // That removal in turn comes before the layout is saved, which keeps the extra column out
        // of the stored layout.
        m_marked = SrchMode == 6 ? GetMarkedCustNos() : QList<qint32>{};
        dropSelectColumn();
        if (property("Tag").toString() == u"1") {
            mVSFlex::SaveColumnLayout(QStringLiteral("Cust"), *m_vsCust, QStringLiteral("C"), false);
            // Clearing the Tag tells Form_Unload that the column layout is already saved.
            setProperty("Tag", QString());
        }
        handOver();
    }
}

// Gives the outcome back according to the caller. The shared CustListQuery is updated first and
// the owner is notified after that, so an owner that reads the query in CustSrchReturn finds the
// new values.
void fCustSrch::handOver() {
    const QString& c = m_callerName;
    if (c.isEmpty())
        return;
    auto applySort = [this] {
        // The sort order is taken over only when both parts are known; half of it would mix with
        // the other half of an older order.
        if (!m_sortItems.isEmpty() && !m_sortMode.isEmpty()) {
            CustListQuery.SortItem = m_sortItems;
            CustListQuery.SortMode = m_sortMode;
        }
    };
    if (c == u"fMainMnu" || c == u"fCustList") {
        CustListQuery.Sql = UsingSQL;
        QWidget* list = nullptr;
        // An open customer list still shows the former query, so it is closed before the menu
        // comes back.
        if (mShellKt::FindLoadedForm(QStringLiteral("fCustList"), list) && list != nullptr)
            list->close();
        if (m_menu) {
            m_menu->setEnabled(true);
            m_menu->show();
        }
        const QString items =
            AppEnv::nativePath(SettingsPaths::systemFile(WindowsUserName() + QStringLiteral("CustSrchItems.ini")));
        // The conditions are dropped after a regular close, so the next search opened from here
        // starts with the defaults.
        if (QFile::exists(items))
            QFile::remove(items);
        return;
    }
    // The mail window takes only the sort order; the statement in CustListQuery stays that of the
    // customer list.
    if (c == u"fMailMast")
        applySort();
    else
        CustListQuery.Sql = UsingSQL;
    if (c == u"fCustMast" || c == u"fEstPrnt")
        applySort();
    // Owners that do not implement ICustSrchOwner, and an owner already deleted, give null here
    // and are passed over.
    if (auto* back = dynamic_cast<ICustSrchOwner*>(m_owner.data()))
        back->CustSrchReturn(this);
    if (m_owner && !m_owner->isVisible())
        m_owner->show();
}

// Opens the customer list with the current statement and closes the search without the usual
// hand-over.
void fCustSrch::pbListMake_Click() {
    // Keeps a second click from opening the list again while the first is still at work.
    setEnabled(false);
    {
        WaitPointer wait;
        CustListQuery.Sql = UsingSQL;
        QWidget* list = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = m_menu.data()}, fCustListRequest{.Caller = this, .FromSearch = true}, list);
        // The list takes the work over: the menu that watches this search watches the
        // list too, and stays hidden when the search closes below.
        if (auto* watch = dynamic_cast<IFeatureWatch*>(m_menu.data()); watch != nullptr && list != nullptr)
            watch->watchFeatureWindow(list);
    }
    setEnabled(true);
    // Marks the hand-over as done: for the menu and the list, handOver would close the very list
    // just opened and show the menu again.
    m_handedOver = true;
    Unload();
}

void fCustSrch::Unload() {
    // Set before close() so that closeEvent takes this as a close by the program and does not hand
    // over.
    m_unloading = true;
    close();
}

void fCustSrch::closeEvent(QCloseEvent* e) {
    // The close box (a close the window system sends) hands over like the close
    // button; a close by program code (another window, the program's end) unloads and
    // hands nothing over, so the stored conditions stay for the next opening.
    if (!m_unloading && e->spontaneous())
        closeHandOver();
    m_unloading = true;
    // Called directly because the event is accepted in any case; an error while saving must not
    // keep the window open, so Form_Unload reports it itself.
    Form_Unload();
    e->accept();
}

void fCustSrch::Form_Unload() {
    // Saves only after a load and only once; a window that was never loaded would otherwise store
    // empty settings.
    if (!m_loaded)
        return;
    m_loaded = false;
    m_tmrSenderlock->stop();
    UnloadCheckWin();
    SysLib::SaveWindowPos(this, 32);
    try {
        WriteSettings();
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("顧客情報検索"), .procedure = QStringLiteral("fCustSrch.Form_Unload")});
    }
    // Needed for closes that skipped closeHandOver: there the select column is still in the grid
    // and the Tag still asks for the layout to be saved.
    dropSelectColumn();
    if (property("Tag").toString() == u"1")
        mVSFlex::SaveColumnLayout(QStringLiteral("Cust"), *m_vsCust, QStringLiteral("C"), false);
    // The QPointer becomes null only when the window is really deleted, which happens after this
    // event. Clearing it now keeps a new request from reusing a window that is already closing.
    if (s_shared == this)
        s_shared = nullptr;
}

void fCustSrch::resizeEvent(QResizeEvent* e) { QWidget::resizeEvent(e); }
