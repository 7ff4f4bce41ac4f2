// fEstMastEx: the operation bar pbOperator(0..13), its window states and the building
// button with its popup mnuTou.
//
// One click handler dispatches on the button index through a table of commands; the
// table's entries can be replaced (tests install doubles). Every button runs its
// command, delete, matching, detail preview, duplicate check and video posting too.
//
// The building register opens through the window registry (fTouMastRequest); this
// window hides while it is open and shows itself again when it is gone (the building
// register has run this window's list query by then).

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QRegularExpression>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <array>

#include "property/register/fTouMastRequest.h"
#include "core/dialogs/dVFCheckWin2.h"
#include "core/accounts/IStoreContext.h"
#include "core/log/mLogData.h"
#include "core/shellkt/mShellKt_forms.h"
#include "maintenance/mDbUtilities.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/dialogs/MessageService.h"
#include "platform/db/Transaction.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/Clock.h"
#include "property/register/IEstMastLinks.h"
#include "core/shellkt/mShellKt_db.h"
#include "property/register/fEstMastEx.h"
#include "property/register/fields/ITagPalette.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/Twips.h"
#include "ui/WaitPointer.h"
#include "ui/WindowRegistry.h"

namespace {

// Sets the size of the override table, the connect loop and the range checks. A new button needs
// this raised and a case of its own in ownCommand.
constexpr int kOperators = 14;

// One table shared by all windows of this class, created at first use. An empty entry means that
// the window's own command runs.
std::array<fEstMastEx::OperatorCommand, kOperators>& overrides() {
    static std::array<fEstMastEx::OperatorCommand, kOperators> table;
    return table;
}

// The window's own command of an index.
void ownCommand(fEstMastEx& w, int index) {
    switch (index) {
    case 0: w.SetModeNew(); break;
    case 1: w.SetModeEdit(); break;
    case 2: w.SetModeCopy(); break;
    case 3: w.BukkenDelete(); break;
    case 4: w.BukkenTouroku(); break;
    case 5: w.BukkenMatching(); break;
    case 6: w.ReinsLookup(); break;
    case 7: w.DetailPreview(); break;
    case 8: w.OverlapCheck(); break;
    case 9:
        // CloseRequest can refuse, and the window then stays open.
        if (w.CloseRequest())
            w.close();
        break;
    case 10: w.YoutubePost(); break;
    case 11: w.ListRefresh(); break;
    case 12: w.TouMastOpen(); break;
    case 13: w.ListLayoutReset(); break;
    default: break;
    }
}

const QString kDiscardQuestion = QStringLiteral(
    "物件情報が変更されています。\r\nこのまま操作を続行すると変更した情報は失われます。\r\n\r\n"
    "操作を中止する場合は「いいえ」をクリックしてください。");

} // namespace

// Replaces the command for every register window, from the next click on. An empty command brings
// the window's own one back; an index outside 0 to 13 is ignored.
void fEstMastEx::setOperatorCommand(int index, OperatorCommand command) {
    if (index >= 0 && index < kOperators)
        overrides()[size_t(index)] = std::move(command);
}

// The flag lets the connections be made only once. A second run would connect each signal again,
// and one click would then run its command twice.
void fEstMastEx::connectButtons() {
    if (m_buttonsConnected)
        return;
    m_buttonsConnected = true;
    for (int i = 0; i < kOperators; ++i)
        if (auto* b = ctl<QPushButton>(u"pbOperator"_qs, i))
            connect(b, &QPushButton::clicked, this, [this, i] { pbOperator_Click(i); });
    auto* menu = ctl<QMenu>(u"mnuTou"_qs);
    connect(menu->findChild<QAction*>(u"popNewAdd"_qs), &QAction::triggered, this, [this] { TouMastPopup(0); });
    connect(menu->findChild<QAction*>(u"popEditAdd"_qs), &QAction::triggered, this, [this] { TouMastPopup(1); });
    auto* sns = ctl<QMenu>(u"mnuSNS"_qs);
    connect(sns->findChild<QAction*>(u"popTwitter"_qs), &QAction::triggered, this, [this] { SnsPost(0); });
    connect(sns->findChild<QAction*>(u"popBlog"_qs), &QAction::triggered, this, [this] { SnsPost(1); });
    connect(sns->findChild<QAction*>(u"popfacebook"_qs), &QAction::triggered, this, [this] { SnsPost(2); });
    // The pick-up follows even when the post failed, since SnsPost swallows AppError. It does
    // nothing to the box when no ID file is there.
    connect(sns->findChild<QAction*>(u"popYoutube"_qs), &QAction::triggered, this, [this] {
        SnsPost(3);
        YoutubeIdPickUp();
    });

    connectKeyFields();
    connectListButtons();

    for (int i = 0; i <= 10; ++i) {
        // v is the button's checked state after the click, as clicked passes it. The index is
        // captured by value because the loop variable is gone when the click comes.
        connect(ctl<QToolButton>(u"spHP"_qs, i), &QToolButton::clicked, this, [this, i](bool v) { spHP_Click(i, v); });
        connect(ctl<QToolButton>(u"spKaiin"_qs, i), &QToolButton::clicked, this, [this, i](bool v) { spKaiin_Click(i, v); });
    }
    for (int i = 0; i < 4; ++i)
        connect(ctl<QPushButton>(u"pbGazouKokai"_qs, i), &QPushButton::clicked, this, [this, i] { pbGazouKokai_Click(i); });
    for (int i = 0; i < 2; ++i)
        connect(ctl<QPushButton>(u"pbMadoriSlide"_qs, i), &QPushButton::clicked, this, [this, i] { pbMadoriSlide_Click(i); });
    for (int i = 0; i < 2; ++i)
        connect(ctl<QPushButton>(u"pbPicSlide"_qs, i), &QPushButton::clicked, this, [this, i] { pbPicSlide_Click(i); });
    for (int i = 1; i <= 2; ++i)
        connect(ctl<QPushButton>(u"pbPlan"_qs, i), &QPushButton::clicked, this, [this, i] { pbPlan_Click(i); });
    connect(ctl<VbCheckBox>(u"chkButtonImage"_qs), &VbCheckBox::Click, this, [this] { chkButtonImage_Click(); });
    connect(ctl<QToolButton>(u"rbnDrawView"_qs), &QToolButton::clicked, this, [this] { rbnDrawView_Click(); });
    m_tmrInterval = findChild<QTimer*>(u"tmrInterval"_qs);
    if (m_tmrInterval != nullptr) {
        // Each start gives one tick 200 ms later; a further start within that time begins the wait
        // anew.
        m_tmrInterval->setSingleShot(true);
        m_tmrInterval->setInterval(200);
        connect(m_tmrInterval, &QTimer::timeout, this, [this] { tmrInterval_Timer(); });
    }
    auto* images = ctl<QMenu>(u"mnuGazou"_qs);
    // The last two entries run the same handler as the buttons pbGazouKokai 0 and 1, so menu and
    // buttons cannot drift apart. connect copies each function, so the list may end with this
    // method.
    const QList<std::pair<const char16_t*, std::function<void()>>> items = {
        {u"popMenu_AllIppan", [this] { GazouKoukaiAllSet(false); }},
        {u"popMenu_AllKaiin", [this] { GazouKoukaiAllSet(true); }},
        {u"popMenu_AllKokai", [this] { pbGazouKokai_Click(0); }},
        {u"popMenu_AllHikokai", [this] { pbGazouKokai_Click(1); }}};
    for (const auto& [name, run] : items)
        connect(images->findChild<QAction*>(QString::fromUtf16(name)), &QAction::triggered, this, run);

    connect(ctl<QPushButton>(u"pbKindChg"_qs), &QPushButton::clicked, this, [this] { pbKindChg_Click(); });

    // The indexes have gaps, so they are listed one by one. A new pbCustom button does nothing
    // until its index is added here.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 25, 29, 30})
        if (auto* b = ctl<QPushButton>(u"pbCustom"_qs, i))
            connect(b, &QPushButton::clicked, this, [this, i] { pbCustom_Click(i); });
    for (int i = 0; i < 2; ++i)
        connect(ctl<QPushButton>(u"pbMadori"_qs, i), &QPushButton::clicked, this, [this, i] { pbMadori_Click(i); });
    connect(ctl<QPushButton>(u"pbDocuments"_qs), &QPushButton::clicked, this, [this] { pbDocuments_Click(); });
    connect(ctl<QPushButton>(u"pbEvaluation"_qs), &QPushButton::clicked, this, [this] { pbEvaluation_Click(); });
    connect(ctl<QPushButton>(u"pbThumsList"_qs), &QPushButton::clicked, this, [this] { pbThumsList_Click(); });
    connect(ctl<QPushButton>(u"pbGoPano"_qs), &QPushButton::clicked, this, [this] { pbGoPano_Click(); });
}

void fEstMastEx::pbOperator_Click(int index) {
    if (index < 0 || index >= kOperators)
        return;
    // The table is read at each click, not when the buttons are connected, so a command replaced
    // later still takes effect.
    if (const OperatorCommand& own = overrides()[size_t(index)])
        own(*this);
    else
        ownCommand(*this, index);
}

// ---- commands of windows not in this build ----

namespace {

// Tells the user in the status bar for five seconds, without a dialog to answer.
void notBuilt(fEstMastEx* w, const QString& caption) {
    w->statusBar()->showMessage(WindowRegistry::unavailableText(caption), 5000);
}

} // namespace

void fEstMastEx::YoutubePost() {
    // The SNS menu is refused to a property-only user, with a record of the attempt.
    if (StoreContext().CheckBukkenOnlyAuthority()) {
        mLogData::Write(QStringLiteral("SNS"), QStringLiteral("物件マスタ"), QStringLiteral("権限なし"));
        MsgBox::show(QStringLiteral("使用する権限がありません。"), MsgBox::vbCritical, QStringLiteral("SNS"), this);
        WaitPointer::toDefault();
        return;
    }
    auto* menu = ctl<QMenu>(u"mnuSNS"_qs);
    IEstMastLinks* links = IEstMastLinks::instance();
    // Decided anew at each opening of the menu: the video entry is hidden when there are no links
    // or the video part is not installed.
    menu->findChild<QAction*>(u"popYoutube"_qs)->setVisible(links != nullptr && links->snsVideoInstalled());
    // popup returns at once. The chosen entry reaches SnsPost through the connections made in
    // connectButtons.
    menu->popup(QCursor::pos());
}

// app is the number connectButtons gives each menu entry: 0 popTwitter, 1 popBlog, 2 popfacebook,
// 3 popYoutube. Without links the call does nothing.
void fEstMastEx::SnsPost(int app) {
    IEstMastLinks* links = IEstMastLinks::instance();
    if (links == nullptr)
        return;
    IEstMastLinks::SnsPostRequest r;
    r.App = app;
    r.BukkenNo = GetBukkenNo();
    // The class code is kept in the combo box's tag. An empty or non-numeric tag gives 0, the
    // ordinary class.
    r.BukkenClass = VbControl::tag(ctl<QWidget>(u"cobClass"_qs)).trimmed().toInt();
    // Stops at the shorter of the two lists, so surplus slots on either side are left alone. The
    // request takes -1 for true and 0 for false, so a published plan that is not member-only goes
    // out as -1 and 0.
    for (size_t i = 0; i < r.PlanPublished.size() && i < MadoriFlags.size(); ++i) {
        r.PlanPublished[i] = MadoriFlags[i].publish ? -1 : 0;
        r.PlanMember[i] = MadoriFlags[i].member ? -1 : 0;
    }
    for (size_t i = 0; i < r.PhotoPublished.size() && i < PhotoFlags.size(); ++i) {
        r.PhotoPublished[i] = PhotoFlags[i].publish ? -1 : 0;
        r.PhotoMember[i] = PhotoFlags[i].member ? -1 : 0;
    }
    r.Owner = this;
    try {
        links->postSns(r);
    } catch (const AppError&) {
        // The builder reports its own failures; nothing more to tell here.
    }
}

// Takes over a video ID left in a file of the Plugin folder whose name begins with the Windows
// user name, so users do not pick up each other's. It puts the ID in the box and, for a saved
// property, writes it to the database at once, without waiting for the register's own save.
void fEstMastEx::YoutubeIdPickUp() {
    const QString file = AppEnv::nativePath(AppFolder() + QStringLiteral("Plugin\\") + WindowsUserName()
                                            + QStringLiteral("YoutubeID"));
    try {
        QString id;
        if (QFile f(file); f.open(QIODevice::ReadOnly)) {
            // The last line that is not empty wins: "abc", an empty line and "def" give "def". A
            // missing file leaves id empty, and box and database stay untouched.
            const QStringList lines = TextCodec::fromCp932(f.readAll()).split(QRegularExpression(u"\\r\\n|\\n"_qs));
            for (const QString& line : lines)
                if (!line.isEmpty())
                    id = line;
        }
        auto* box = ctl<VbTextBox>(u"txtYoutubeID"_qs);
        id = id.trimmed();
        // An ID the box already shows is not written again, so 編集日 does not change for nothing.
        if (!id.isEmpty() && id != box->text()) {
            box->setText(id);
            rbnSelect_Click(1, true);
            mShellKt::WaitSeconds(0.5f);
            box->setFocus();
            const qint32 no = GetBukkenNo();
            // A property without a number has no row yet. The ID then stands only in the box.
            if (no > 0) {
                const QString cls = VbControl::tag(ctl<QWidget>(u"cobClass"_qs)).trimmed();
                cSQLEstBuilder builder;
                // Class 0 names the first table, any other class the second. Only the table name
                // is joined into the statement; the values are bound.
                const QString table = builder.Utilities().GetQueryCollection(cls.toInt() == 0 ? u"tbl0"_qs : u"tbl1"_qs);
                ldb::Database db;
                mShellKt::OpenMainDatabase(db);
                ldb::Transaction tx(db);
                db.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET YoutubeID=?, 編集日=? WHERE 物件番号=?"),
                           {id, Clock::now().toString(u"yyyy/MM/dd HH:mm:ss"_qs), no});
                tx.commit();
            }
        }
    } catch (const AppError& e) {
        // The box was filled before the database was opened, so after a failed update it shows an
        // ID the row does not have.
        MsgBox::show(QStringLiteral("エラー番号：") + QString::number(e.number()) + QStringLiteral("\r\nエラー詳細：")
                         + e.description(),
                     MsgBox::vbExclamation, QString(), this);
    }
    // Runs after success and after a reported AppError alike, so an old ID is not offered to the
    // next property.
    QFile::remove(file);
}

void fEstMastEx::TagSupportUnload() {
    if (ITagPalette* palette = ITagPalette::instance(); palette && palette->IsLoaded())
        palette->Unload();
}

void fEstMastEx::CheckWinUnload() {
    dVFCheckWin2::unload();
}

// ---- building button ----

void fEstMastEx::TouMastOpen() {
    // Asks only when state, read result and check all say that edits would be lost; the checks run
    // left to right, so CheckModified is skipped when an earlier one fails. No is the default
    // button, so a hasty Enter keeps the edits.
    if (RegisterState == 2 && ReadResult == 0 && CheckModified(2) == -1
        && MsgBox::show(kDiscardQuestion, MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                        QStringLiteral("変更内容未登録"), this) != MsgBox::vbYes)
        return;
    // Any result but 0 stops the opening before the other helper windows are unloaded.
    if (OverlapFormClose() != 0) {
        QApplication::restoreOverrideCursor();
        return;
    }
    CheckWinUnload();
    TagSupportUnload();
    const qint32 no = GetBukkenNo();
    ldb::Database own;
    // Fills the member TouNo, which TouMastShow later hands to the building window.
    mDbUtilities::GetTouNo(no, TouNo, own);
    // A property already in a building opens that building, and one without a number has nothing
    // to add to a building; both go on directly with mode 0. Only a saved property without a
    // building gets the menu: number 120 with TouNo 0, for example.
    if (TouNo != 0 || no <= 0) {
        TouMastShow(0, no);
        return;
    }
    auto* button = ctl<QWidget>(u"pbOperator"_qs, 12);
    auto* menu = ctl<QMenu>(u"mnuTou"_qs);
    menu->popup(button->mapToGlobal(QPoint(0, button->height() + 1)));
}

void fEstMastEx::TouMastPopup(int mode) {
    // mode is 0 from popNewAdd and 1 from popEditAdd. The property number is read again when the
    // entry is chosen, not kept from the opening of the menu.
    TouMastShow(mode, GetBukkenNo());
}

void fEstMastEx::TouMastShow(int mode, qint32 bukkenNo) {
    // Without a query builder the building window gets an empty query text.
    const QString sql = m_sqlBuilder ? m_sqlBuilder->Build(true, false, QString()) : QString();
    QWidget* window = nullptr;
    const bool registered = WindowRegistry::open(
        FeatureRequest{.menu = this, .syubetu = m_syubetu},
        fTouMastRequest{.BukkenNo = bukkenNo, .TouNo = TouNo, .Mode = mode, .SQL = sql}, window);
    // Nothing has changed yet at this point: this window stays visible and TouNo keeps its value.
    if (!registered) {
        notBuilt(this, QStringLiteral("棟マスタ"));
        return;
    }
    // The building window takes both numbers over.
    TouNo = 0;
    // Without a window object there is no destroyed signal to bring this window back, so it must
    // not be hidden.
    if (window == nullptr)
        return;
    // The building window hands the list query back itself when it closes (this
    // window's DBQuery_Search with the query handed over, or a query in the kind it
    // switched to); here the window only comes back.
    QPointer<fEstMastEx> self(this);
    // This window may have been unloaded while the building window was open, and must not show
    // itself again then; the flag covers an object that still exists.
    connect(window, &QObject::destroyed, this, [self] {
        if (self.isNull() || self->m_unloaded)
            return;
        self->setEnabled(true);
        self->show();
    });
    // Comes last, after the connection that shows the window again is in place.
    hide();
}
