// fCustMast: the side commands and contact inputs - their buttons and wiring, the
// send-permission boxes, the typing handlers of the similar-customer list, the web
// address, the documents, the contracted property's name, the postal look-ups, the
// selection-list editors, the service history and its editor, the icon legend, the
// status-bar tip and the close guard.

#include <QScopeGuard>
#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QDirIterator>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QUrl>

#include "core/config/ConfigSetting.h"
#include "core/config/ProductSettings.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "customer/register/EventHook.h"
#include "customer/register/fCustHstryRequest.h"
#include "customer/register/fCustMast.h"
#include "platform/controls/MouseInput.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Recordset.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/vb/Clock.h"
#include "property/SysLib_postal.h"
#include "media/fEstDocumentsRequest.h"
#include "settings/IRankMast.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "platform/controls/InputText.h"

namespace {

// The box layout that holds w inside layout (recursively), with w's position.
std::pair<QBoxLayout*, int> boxOf(QLayout* layout, QWidget* w) {
    // A parent without a layout ends the search here; the button maker then leaves its new button
    // outside any layout instead of failing.
    if (layout == nullptr)
        return {nullptr, -1};
    // Only box layouts can answer, since the caller inserts by position. A grid or form layout
    // that holds w directly is no match, but the layouts nested in it are still searched below.
    if (auto* box = qobject_cast<QBoxLayout*>(layout))
        if (const int i = box->indexOf(w); i >= 0)
            return {box, i};
    // layout() is null for items that are widgets, so the descent follows nested layouts only and
    // never enters a layout that belongs to a child widget.
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* inner = layout->itemAt(i)->layout())
            if (auto found = boxOf(inner, w); found.first != nullptr)
                return found;
    return {nullptr, -1};
}

// The selection-list editors of pbRankMast(i): combo, title, list.
struct RankEditor {
    // Object name of the combo box whose choices are edited; the button pbRankMast(i) is also
    // placed right after it.
    const char* combo;
    // Null for the three free items, whose title is built from the button's present caption when
    // the editor opens.
    const char16_t* title;
    // Handed to IRankMast::setMode; 18 to 20 also mark the free items in pbRankMast_Click.
    int list;
};
// The position in this table is the button's index: entry i belongs to pbRankMast(i), to
// kRankCaptions[i] for 0 to 5 and to freeName(i) for 6 to 8. A new or moved entry has to be
// followed in those places and in the loops that count to 9.
constexpr RankEditor kRankEditors[] = {{"cmbRiyuu", u"理由設定", 5},      {"cmbWorks", u"職業設定", 3},
                                       {"cmbRaiten", u"来店設定", 4},     {"cmbRank", u"ランク設定", 1},
                                       {"cmbTanto", u"担当者設定", 2},    {"cmbIndstryTyp", u"業種設定", 15},
                                       {"ComFree1", nullptr, 18},         {"ComFree2", nullptr, 19},
                                       {"ComFree3", nullptr, 20}};
const char16_t* const kRankCaptions[] = {u"理由", u"職業", u"来店", u"ランク", u"担当", u"業種"};

// Only 6 to 8 are meaningful; any other index would fall through to the third name. The names are
// read at each call, so a rename made in the editor shows up the next time this is asked.
QString freeName(int index) {
    return index == 6 ? ConfigSetting.Free1Name : index == 7 ? ConfigSetting.Free2Name : ConfigSetting.Free3Name;
}

// The number box's text as a customer number: one to nine digits, else -1.
qint64 customerNumber(const QString& text) {
    // Nine digits at most keep the value within 999999999, which is why pbDocument_Click can
    // narrow it to 32 bits without loss. Leading zeros are accepted and drop out: "0042" gives 42.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    return digits.match(text).hasMatch() ? text.toLongLong() : -1;
}

} // namespace

// ---------------------------------------------------------------- wiring

void fCustMast::wireSideHandlers() {
    // The side buttons, made beside their inputs unless the layout has them (an older
    // name of a button is taken over).
    auto button = [this](const QString& name, const QString& alias, const QString& caption,
                         QWidget* anchor) -> QPushButton* {
        // A button that the layout already has keeps its own caption and place; caption and anchor
        // count only for one made here.
        if (auto* b = ctl<QPushButton>(name))
            return b;
        if (!alias.isEmpty())
            if (auto* b = ctl<QPushButton>(alias)) {
                // Renamed because the connections and handlers further down look the button up by
                // its new name only.
                b->setObjectName(name);
                return b;
            }
        auto* b = new QPushButton(caption, anchor->parentWidget());
        b->setObjectName(name);
        // A click must not pull the focus out of the input being typed in, as that would run its
        // focus handlers.
        b->setFocusPolicy(Qt::NoFocus);
        auto [box, at] = boxOf(anchor->parentWidget()->layout(), anchor);
        if (box != nullptr)
            box->insertWidget(at + 1, b);
        return b;
    };
    button(QStringLiteral("pbMatch"), QStringLiteral("pbMatching"), QStringLiteral(" マッチング"), ctl<QWidget>(QStringLiteral("txtEmailSrch")));
    QWidget* find = button(QStringLiteral("pbFind"), QStringLiteral("pbCustSrch"), QStringLiteral(" 検索"), ctl<QWidget>(QStringLiteral("TxSrchCnt")));
    // Each button made here becomes the anchor of the next, so the row grows in the order search,
    // open, reset, sort, initialize, icon. Changing one anchor moves all buttons that follow it.
    QWidget* open = button(QStringLiteral("pbOpen"), QString(), QStringLiteral(" 呼出"), find);
    QWidget* reset = button(QStringLiteral("pbReset"), QStringLiteral("pbCustDefault"), QStringLiteral(" 標準"), open);
    QWidget* sort = button(QStringLiteral("pbSort"), QStringLiteral("pbCustSort"), QStringLiteral(" 並べ替え"), reset);
    QWidget* init = button(QStringLiteral("pbInitialize"), QString(), QStringLiteral(" 初期化"), sort);
    button(QStringLiteral("pbIcon"), QString(), QStringLiteral(" アイコン"), init);
    button(QStringLiteral("pbWeb"), QString(), QStringLiteral("Web"), ctl<QWidget>(QStringLiteral("txtURL")));
    button(QStringLiteral("pbPostCust"), QString(), QStringLiteral("〒"), ctl<QWidget>(QStringLiteral("txtPostCust")));
    button(QStringLiteral("pbPostEst"), QString(), QStringLiteral("〒"), ctl<QWidget>(QStringLiteral("txtPostEst")));
    for (int i = 0; i < 9; ++i) {
        // The first six captions are fixed; from 6 on they come from the configured free-item
        // names, because kRankCaptions ends at index 5.
        const QString caption = i < 6 ? QString::fromUtf16(kRankCaptions[i]) : freeName(i);
        button(QStringLiteral("pbRankMast(%1)").arg(i), QString(), caption,
               ctl<QWidget>(QString::fromLatin1(kRankEditors[i].combo)));
    }
    // Takes the focus when the wish choice panel is toggled (a one-pixel box out of sight
    // behind the controls, out of the tab order).
    auto* dmy = new QWidget(this);
    dmy->setObjectName(QStringLiteral("dmy"));
    dmy->setFocusPolicy(Qt::ClickFocus);
    dmy->setGeometry(0, 0, 1, 1);
    dmy->lower();
    // The wish choice panel: its toggle stays outside the panel it shows and hides.
    QWidget* choice = ctl<QWidget>(QStringLiteral("SSFrChoiceHope"));
    auto* toggle = ctl<QPushButton>(QStringLiteral("SSpbHope"));
    // Left inside the panel, the toggle would vanish together with it and the panel could not be
    // opened again. It is inserted at the panel's own index, so it comes directly before the
    // panel; that index stays valid because the toggle was inside the panel and not an item of
    // this outer layout.
    if (choice->isAncestorOf(toggle)) {
        auto [box, at] = boxOf(choice->parentWidget()->layout(), choice);
        toggle->setParent(choice->parentWidget());
        toggle->setText(QStringLiteral("マッチング希望選択"));
        if (box != nullptr)
            box->insertWidget(at, toggle, 0, Qt::AlignLeft);
    }
    for (int i = 0; i < 10; ++i)
        ctl<VbCheckBox>(QStringLiteral("CheckHope"), i)->setText(QStringLiteral("第%1希望").arg(i + 1));

    // Looks the button up by name and binds it to a member function, dropping the checked flag
    // that QPushButton::clicked carries. The names have to exist by now, so this runs after the
    // buttons are made and renamed.
    auto clicked = [this](const QString& name, void (fCustMast::*handler)()) {
        connect(ctl<QPushButton>(name), &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    clicked(QStringLiteral("pbMatch"), &fCustMast::pbMatch_Click);
    clicked(QStringLiteral("SSpbHope"), &fCustMast::SSpbHope_Click);
    clicked(QStringLiteral("pbFind"), &fCustMast::pbFind_Click);
    clicked(QStringLiteral("pbOpen"), &fCustMast::pbOpen_Click);
    clicked(QStringLiteral("pbReset"), &fCustMast::pbReset_Click);
    clicked(QStringLiteral("pbSort"), &fCustMast::pbSort_Click);
    clicked(QStringLiteral("pbInitialize"), &fCustMast::pbInitialize_Click);
    clicked(QStringLiteral("pbIcon"), &fCustMast::pbIcon_Click);
    clicked(QStringLiteral("pbWeb"), &fCustMast::pbWeb_Click);
    clicked(QStringLiteral("pbDocument"), &fCustMast::pbDocument_Click);
    clicked(QStringLiteral("pbEstNameCopy"), &fCustMast::pbEstNameCopy_Click);
    clicked(QStringLiteral("pbPostCust"), &fCustMast::pbPostCust_Click);
    clicked(QStringLiteral("pbPostEst"), &fCustMast::pbPostEst_Click);
    clicked(QStringLiteral("pbHtyEdit"), &fCustMast::pbHtyEdit_Click);
    // The index is captured by value, so each button keeps its own number after the loop has moved
    // on.
    for (int i = 0; i < 9; ++i)
        connect(ctl<QPushButton>(QStringLiteral("pbRankMast"), i), &QPushButton::clicked, this,
                [this, i] { pbRankMast_Click(i); });

    connect(ctl<VbCheckBox>(QStringLiteral("chkEmail")), &VbCheckBox::Click, this, [this] { chkEmail_Click(); });
    connect(ctl<VbCheckBox>(QStringLiteral("ChkKeitai")), &VbCheckBox::Click, this, [this] { ChkKeitai_Click(); });
    auto* name = ctl<VbTextBox>(QStringLiteral("TxKyaku"));
    connect(name, &VbTextBox::Change, this, [this] { TxKyaku_Change(); });
    connect(name, &VbTextBox::KeyUp, this, [this](int& k, int& s) { TxKyaku_KeyUp(k, s); });
    connect(name, &VbTextBox::GotFocus, this, [this] { ctl<QWidget>(QStringLiteral("VsCustList"))->hide(); });
    connect(ctl<VbTextBox>(QStringLiteral("TxHandy")), &VbTextBox::Change, this, [this] { TxHandy_Change(); });
    connect(ctl<VbTextBox>(QStringLiteral("txTel")), &VbTextBox::Change, this, [this] { txTel_Change(); });
    connect(ctl<VbTextBox>(QStringLiteral("txtFurigana")), &VbTextBox::Change, this, [this] { txtFurigana_Change(); });
    // These four inputs share one key handler: when EnterSimilarList takes the key, the key code
    // is set to 0 through the reference so that the box does not act on it as well.
    for (const char* key : {"TxKyaku", "txTel", "txtFurigana", "TxHandy"}) {
        auto* box = ctl<VbTextBox>(QString::fromLatin1(key));
        connect(box, &VbTextBox::KeyDown, this, [this](int& k, int&) {
            if (EnterSimilarList(k))
                k = 0;
        });
        // TxKyaku already got its GotFocus connection above; without this test it would be
        // connected twice.
        if (box != name)
            connect(box, &VbTextBox::GotFocus, this, [this] { ctl<QWidget>(QStringLiteral("VsCustList"))->hide(); });
    }
    connect(ctl<VbTextBox>(QStringLiteral("txTel")), &VbTextBox::LostFocus, this, [this] {
        // A non-empty Tag on the list keeps it open although txTel loses the focus. The focus
        // follower of the list empties the Tag again when the focus goes elsewhere.
        auto* list = ctl<QWidget>(QStringLiteral("VsCustList"));
        if (list->property("Tag").toString().isEmpty())
            list->hide();
    });
    auto* mailSearch = ctl<VbTextBox>(QStringLiteral("txtEmailSrch"));
    connect(mailSearch, &VbTextBox::Change, this, [this] { txtEmailSrch_Change(); });
    connect(mailSearch, &VbTextBox::KeyDown, this, [this](int& k, int& s) { txtEmailSrch_KeyDown(k, s); });
    connect(mailSearch, &VbTextBox::GotFocus, this, [this] { ctl<QWidget>(QStringLiteral("VsCustList"))->hide(); });
    connect(ctl<VbTextBox>(QStringLiteral("txtURL")), &VbTextBox::KeyPress, this, [this](int& k) { txtURL_KeyPress(k); });

    // The similar-customer list: a double click or Enter chooses, leaving it hides it.
    auto* similar = ctl<FlexGrid>(QStringLiteral("VsCustList"));
    connect(similar, &QAbstractItemView::doubleClicked, this, [this] { VsCustList_Choose(); });
    similar->installEventFilter(new EventHook(this, [this, similar](QObject*, QEvent* e) {
        if (e->type() == QEvent::KeyPress) {
            // Both the main Enter key (Key_Return) and the one on the number pad (Key_Enter)
            // choose. Returning true keeps the key from the grid, which would otherwise handle it
            // too.
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                VsCustList_Choose();
                return true;
            }
        }
        return false;
    }));
    InputText::followFocus(similar, {}, [similar] {
        // Focus that stays in the list or in one of its children leaves it open. Otherwise the Tag
        // is emptied together with the hiding, so that the next LostFocus of txTel hides the list
        // again.
        if (!similar->isAncestorOf(QApplication::focusWidget())) {
            similar->setProperty("Tag", QString());
            similar->hide();
        }
    });

    // Clicks on the frames, the input panel and the specials list hide the icon legend; the status
    // bar's tip follows the panel under the pointer.
    auto* legendHider = new ClickHook(this, [this](QObject*) { ctl<QWidget>(QStringLiteral("VsIconHelp"))->hide(); });
    for (const char* frame : {"frmCommand", "frmKomoku", "frmView", "VsPortInput"})
        if (QWidget* w = ctl<QWidget>(QString::fromLatin1(frame)))
            w->installEventFilter(legendHider);
    if (auto* specials = ctl<FlexGrid>(QStringLiteral("fgTokusen")))
        specials->viewport()->installEventFilter(legendHider);
    QStatusBar* bar = statusBar();
    auto* tip = new EventHook(this, [bar, this](QObject* watched, QEvent* e) {
        // The position is relative to the watched widget, so it is converted to status bar
        // coordinates before StBar_MouseMove compares it with the first panel's edge. The filter
        // returns false and lets the event continue to its widget.
        if (e->type() == QEvent::MouseMove)
            StBar_MouseMove(static_cast<QWidget*>(watched)->mapTo(bar, static_cast<QMouseEvent*>(e)->position().toPoint()).x());
        return false;
    });
    for (QWidget* w : {static_cast<QWidget*>(bar), static_cast<QWidget*>(m_panel1), static_cast<QWidget*>(m_panel2)}) {
        // Without mouse tracking a widget gets move events only while a button is held, and the
        // tip would not follow a plain hover.
        w->setMouseTracking(true);
        w->installEventFilter(tip);
    }
}

// ---------------------------------------------------------------- contact inputs

void fCustMast::chkEmail_Click() {
    // The single box chkEmail stands for one of three permissions, and the tag of cmbEmail tells
    // which: tag 2 copies the state to chkEmailCheck(2). A tag outside 0 to 2 changes nothing,
    // while a tag that is not a number reads as 0 and so drives the first box.
    const int k = ctl<VbComboBox>(QStringLiteral("cmbEmail"))->tag().toInt();
    if (k >= 0 && k < 3)
        ctl<VbCheckBox>(QStringLiteral("chkEmailCheck"), k)->setValue(ctl<VbCheckBox>(QStringLiteral("chkEmail"))->value());
}

void fCustMast::ChkKeitai_Click() {
    // Same copying as in chkEmail_Click, with the tag of cmbPhEmail choosing among the three
    // chkPhEmailCheck boxes.
    const int k = ctl<VbComboBox>(QStringLiteral("cmbPhEmail"))->tag().toInt();
    if (k >= 0 && k < 3)
        ctl<VbCheckBox>(QStringLiteral("chkPhEmailCheck"), k)->setValue(ctl<VbCheckBox>(QStringLiteral("ChkKeitai"))->value());
}

void fCustMast::TxKyaku_Change() {
    auto* box = ctl<VbTextBox>(QStringLiteral("TxKyaku"));
    // While pLoadFlg is set the text is put in by the program and not typed, so no search starts
    // and a list left from earlier is hidden.
    if (pLoadFlg || !SimilarListActive()) {
        ctl<QWidget>(QStringLiteral("VsCustList"))->hide();
        return;
    }
    // The list is anchored to txTel but takes its left edge from the name box, 5 pixels in. The
    // number given to ListSimilarCust differs by input: 2 here, 4 for TxHandy and 5 for
    // txtEmailSrch.
    placeSimilarList(ctl<QWidget>(QStringLiteral("txTel")), box->mapTo(this, QPoint(0, 0)).x() + 5);
    ListSimilarCust(box->text(), 2);
}

void fCustMast::TxHandy_Change() {
    auto* box = ctl<VbTextBox>(QStringLiteral("TxHandy"));
    if (pLoadFlg || !SimilarListActive()) {
        ctl<QWidget>(QStringLiteral("VsCustList"))->hide();
        return;
    }
    int left = box->mapTo(this, QPoint(0, 0)).x() + 5;
    // the window's width is its outer width, frame included
    const int widthTwips = frameGeometry().width() * TwipsPerPixel;
    // Below 17100 twips the list moves left by the missing width, turned back into pixels. With 15
    // twips to the pixel, a window of 1100 pixels has 16500 twips, so the list moves (17100 -
    // 16500) / 15 = 40 pixels. The max keeps the divisor from being zero.
    if (widthTwips < 17100)
        left -= (17100 - widthTwips) / std::max<int>(1, TwipsPerPixel);
    placeSimilarList(box, left);
    ListSimilarCust(box->text(), 4);
}

void fCustMast::txtEmailSrch_Change() {
    auto* box = ctl<VbTextBox>(QStringLiteral("txtEmailSrch"));
    // Unlike the name and TxHandy inputs, this one does not ask SimilarListActive, and during
    // loading it returns without touching the list.
    if (pLoadFlg)
        return;
    // Has to come before the search, which reads the text from the box again and so works with the
    // normalized form.
    NormalizeEmailText(box);
    placeSimilarList(box, box->mapTo(this, QPoint(0, 0)).x() - 340);
    ListSimilarCust(box->text(), 5);
}

void fCustMast::TxKyaku_KeyUp(int& keyCode, int& shift) {
    Q_UNUSED(shift);
    // 46 is Delete and 8 is Backspace. The test sits in KeyUp because by then the key has changed
    // the text; once the name is empty, its reading is emptied with it.
    if ((keyCode == 46 || keyCode == 8) && ctl<VbTextBox>(QStringLiteral("TxKyaku"))->text().isEmpty())
        ctl<VbTextBox>(QStringLiteral("txtFurigana"))->setText(QString());
}

void fCustMast::txtEmailSrch_KeyDown(int& keyCode, int& shift) {
    Q_UNUSED(shift);
    auto* box = ctl<VbTextBox>(QStringLiteral("txtEmailSrch"));
    // Enter (13) moves on by the register's own tab order and leaves the key code as it is.
    if (keyCode == 13) {
        m_tabOrder.NextSetFocus(box);
        return;
    }
    // Up (38) and Down (40) move into the list. Row 0 holds the headers, so more than one row is
    // needed and the selection starts at row 1. The key is set to 0 even when the list is hidden
    // or empty, so the arrows do nothing in the box while the similar list is active.
    if ((keyCode == 38 || keyCode == 40) && SimilarListActive()) {
        auto* list = ctl<FlexGrid>(QStringLiteral("VsCustList"));
        if (list->isVisible() && list->Rows() > 1) {
            list->setFocus();
            list->setRow(1);
        }
        keyCode = 0;
    }
}

// A text of 127 characters counts 254 and still takes one more; at 128 it counts 256 and the key
// is dropped. Backspace (8) is let through so that a full box can be shortened again.
void fCustMast::txtURL_KeyPress(int& keyAscii) {
    // 255 bytes counted as UTF-16: from 128 characters on nothing more is typed.
    if (keyAscii != 8 && ctl<VbTextBox>(QStringLiteral("txtURL"))->text().size() * 2 >= 255)
        keyAscii = 0;
}

void fCustMast::pbWeb_Click() {
    QString url = ctl<VbTextBox>(QStringLiteral("txtURL"))->text().trimmed();
    if (url.isEmpty())
        return;
    if (url.startsWith(QStringLiteral("www."), Qt::CaseInsensitive))
        url = QStringLiteral("http://") + url;
    // Only web pages: a file, a program or another scheme is never handed on.
    if (!ProductSettings::isWebAddress(url)) {
        Logger().WarnOut(QStringLiteral("fCustMast.pbWeb_Click: not a web address"));
        return;
    }
    // StrictMode makes a malformed address invalid, where the tolerant mode would repair it into
    // something other than the text just checked.
    if (!Launcher::instance().openUrl(QUrl(url, QUrl::StrictMode)))
        Logger().WarnOut(QStringLiteral("fCustMast.pbWeb_Click: the browser could not be started"));
}

// ---------------------------------------------------------------- documents

QString fCustMast::CustDocumentFolder() const {
    const qint64 no = customerNumber(ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->text());
    if (no < 0)
        return QString();
    return AppEnv::nativePath(AppFolder() + QStringLiteral("CustFileManager\\") + QString::number(no) + u'\\');
}

int fCustMast::CountFolderFiles(const QString& folder) {
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return 0;
    int count = 0;
    // Counts files in the folder and its subfolders, hidden and system ones included. Folders do
    // not count, nor do symbolic links.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++count;
    }
    return count;
}

int fCustMast::CountCustDocuments() const { return CountFolderFiles(CustDocumentFolder()); }

void fCustMast::pbDocument_Click() {
    const qint64 no = customerNumber(ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->text());
    // Stricter than CustDocumentFolder, which accepts 0: the documents window opens only for a
    // number from 1 up.
    if (no < 1)
        return;
    SetCurrentCustomer();
    QWidget* window = nullptr;
    bool mailed = false;
    // Mailed points to a local variable of this method. The window may write to it only while open
    // is running, and the value is read right after open returns; a window that stays open must
    // not keep the pointer.
    const bool registered = WindowRegistry::open(
        FeatureRequest{.menu = this},
        fEstDocumentsRequest{.DocumentsNumber = std::int32_t(no), .MasterCallType = CallFormType, .UseDocMode = 2,
                             .MailListMode = 0, .Mailed = &mailed},
        window);
    if (!registered)
        statusBar()->showMessage(WindowRegistry::unavailableText(QStringLiteral("資料")), 5000);
    // Covers files added or removed while open was running; the connection at the end covers a
    // window that outlives this call.
    UpdateDocumentButton();
    if (mailed) {
        // A mail stamped the service history and may have made schedules by the rules.
        RcpHtyLstSet();
        // One date is taken for both parts, so year and month cannot disagree around midnight. The
        // month has two digits, "05" for May.
        const QDate today = Clock::today();
        MakeSchedulDisp(today.toString(QStringLiteral("yyyy")), today.toString(QStringLiteral("MM")));
        SchedulRecordRefresh();
    }
    if (window != nullptr) {
        // A window that stays open: the button follows its files when it is gone.
        QPointer<fCustMast> self(this);
        // The window may be destroyed while the register itself is going away, so the guarded
        // pointer is tested before the button is touched.
        connect(window, &QObject::destroyed, this, [self] {
            if (self)
                self->UpdateDocumentButton();
        });
    }
}

// ---------------------------------------------------------------- other side commands

void fCustMast::pbEstNameCopy_Click() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(ctl<QLabel>(QStringLiteral("lblCustInfo(85)"))->text());
}

void fCustMast::pbPostCust_Click() {
    // The caption currently shown in lblCustInfo(6) decides which address box receives the result:
    // box 0 while it reads 住所, otherwise box 1.
    const bool ownAddress = ctl<QLabel>(QStringLiteral("lblCustInfo(6)"))->text() == u"住所";
    auto* address = ctl<VbTextBox>(QStringLiteral("txtAddressCust"), ownAddress ? 0 : 1);
    SysLib::SearchPostalAddress(this, ctl<VbTextBox>(QStringLiteral("txtPostCust")), address,
                                ctl<QWidget>(QStringLiteral("pbPostCust")), 0, 0, true, 1);
    auto* combo = ctl<VbComboBox>(QStringLiteral("cmbAddressCust"));
    // The search writes to the address box, so the combo the user sees is brought into line with
    // whatever that box holds afterwards.
    combo->setEditText(address->text());
    combo->setFocus();
}

void fCustMast::pbPostEst_Click() {
    SysLib::SearchPostalAddress(this, ctl<VbTextBox>(QStringLiteral("txtPostEst")),
                                ctl<VbTextBox>(QStringLiteral("txtAddressEst")), ctl<QWidget>(QStringLiteral("pbPostEst")),
                                0, 0, false, 1);
}

void fCustMast::pbRankMast_Click(int index) {
    if (index < 0 || index >= int(std::size(kRankEditors)))
        return;
    const RankEditor& e = kRankEditors[index];
    auto* button = ctl<QPushButton>(QStringLiteral("pbRankMast"), index);
    IRankMast editor;
    // A free item has no fixed title: a button captioned "趣味" opens the editor as "趣味設定".
    editor.setTitle(e.title != nullptr ? QString::fromUtf16(e.title) : button->text() + QStringLiteral("設定"));
    editor.setMode(e.list);
    if (e.list >= 18 && e.list <= 20) {
        // A free item may not take the name of another column of the list.
        QStringList headers;
        // Starts at 1 because the header of column 0 is left out of the comparison. The names go
        // to the editor as one comma-separated text.
        for (int c = 1; c < m_vsCust->Cols(); ++c)
            headers << m_vsCust->TextMatrix(0, c);
        editor.setCompFields(headers.join(u','));
    }
    editor.SubLoad(ctl<VbComboBox>(QString::fromLatin1(e.combo)));
    // Only the free items can be renamed in the editor, so the name is read again afterwards and
    // written to the button and to the list header. Index 6 belongs to column フリー1, 7 to フリー2 and
    // 8 to フリー3; a list without that column is skipped.
    if (index >= 6) {
        button->setText(freeName(index));
        const int col = m_vsCust->ColIndex(QStringLiteral("フリー%1").arg(index - 5));
        if (col >= 0)
            m_vsCust->setTextMatrix(0, col, button->text());
    }
}

// ---------------------------------------------------------------- service history

void fCustMast::RcpHtyLstSet() {
    const qint64 no = customerNumber(ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->text());
    QString history;
    // An invalid number skips the database, and a number without a record finds no row. In both
    // cases the empty text goes to the other overload, so the history of the previous customer
    // does not remain on screen.
    if (no >= 0) {
        ldb::Database db;
        ldb::Recordset rs;
        // Set up before the database is opened, so both objects are closed on every way out, also
        // when the opening or the query throws.
        const auto closer = qScopeGuard([&] { mShellKt::CloseObjects(db, rs); });
        mShellKt::OpenMainDatabase(db);
        rs = db.openRecordset(QStringLiteral("SELECT 接客履歴 FROM ") + StoreTables::name(QStringLiteral("顧客マスタ")) +
                                  QStringLiteral(" WHERE 顧客番号=?"),
                              ldb::RecordsetKind::Snapshot, 0, {no});
        if (!rs.eof())
            history = rs[u"接客履歴"].text();
    }
    RcpHtyLstSet(history);
}

void fCustMast::pbHtyEdit_Click() {
    ctl<QWidget>(QStringLiteral("VsIconHelp"))->hide();
    // The register shows the hourglass while its history editor is open.
    setCursor(Qt::WaitCursor);
    // Restores the pointer if opening the editor throws. On the normal way the cursor is already
    // reset right after open, and doing it a second time changes nothing.
    const auto pointer = qScopeGuard([this] { unsetCursor(); });
    try {
        QWidget* editor = nullptr;
        const bool opened = WindowRegistry::open(
            FeatureRequest{.menu = this},
            fCustHstryRequest{.CustNo = ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->text(), .Owner = this}, editor);
        unsetCursor();
        if (!opened) {
            statusBar()->showMessage(WindowRegistry::unavailableText(QStringLiteral("接客履歴")), 5000);
            return;
        }
        ctl<QWidget>(QStringLiteral("CobHistory"))->setFocus();
        // The reload refills the grid, so the horizontal scroll position is noted before it and
        // put back after it. The history is read again first, since the editor may have changed
        // it.
        const int leftCol = m_vsCust->LeftCol();
        RcpHtyLstSet();
        ReloadCustList(0);
        m_vsCust->setLeftCol(leftCol);
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fCustMast.pbHtyEdit_Click"),
                      .parent = this});
    }
}

// ---------------------------------------------------------------- legend, tip, close guard

void fCustMast::pbIcon_Click() {
    auto* legend = ctl<QWidget>(QStringLiteral("VsIconHelp"));
    if (legend->isVisible()) {
        legend->hide();
        return;
    }
    // The position below is computed in the register's coordinates, so the legend has to be its
    // direct child. setParent also hides the widget, which is why show comes last.
    if (legend->parentWidget() != this) {
        legend->setParent(this);
        legend->hide();
    }
    QWidget* button = ctl<QWidget>(QStringLiteral("pbIcon"));
    const QPoint at = button->mapTo(this, QPoint(0, button->height()));
    int height = legend->height();
    // The legend reaches from the button's lower edge to the bottom of the register: with a height
    // of 700 and the edge at 180 it gets 520. With no room left it keeps its former height.
    const int free = this->height() - at.y();
    if (free > 0)
        height = free;
    legend->setGeometry(at.x(), at.y(), std::max(legend->width(), 240), height);
    legend->show();
    legend->raise();
}

void fCustMast::StBar_MouseMove(int x) {
    // right() is the last pixel of the panel: a first panel at 0 with a width of 300 ends at 299,
    // and from x = 299 on the second panel's text is the tip.
    statusBar()->setToolTip(x >= m_panel1->geometry().right() ? m_panel2->text() : m_panel1->text());
}

bool fCustMast::QueryUnload() {
    // True while either window is loaded. pbHtyEdit_Click goes on using the register after its
    // editor returns, so the register has to outlast it.
    return mShellKt::IsFormLoaded(QStringLiteral("fFindList")) || mShellKt::IsFormLoaded(QStringLiteral("fCustHstry"));
}
