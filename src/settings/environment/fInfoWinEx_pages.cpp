// The controls of the environment settings window: the tree, the seventeen pages and
// the Enter-key order.
#include "settings/environment/fInfoWinEx.h"
#include "platform/controls/ViewButtons.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/input/cSpinBox.h"
#include "core/input/cTabOrder.h"
#include "core/input/mImm32API.h"
#include "platform/controls/UpDownButtons.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbTextBox.h"
#include "ui/ChoiceView.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/GridInputMethod.h"

namespace {

// Makes a group box that already carries a vertical layout, because the add() helpers below cast
// box->layout() to that type. The box stays without a parent unless one is passed; column() or a
// page grid adopts it later. The object name is set only when one is given, for boxes that have to
// be found by name.
QGroupBox* frame(const QString& caption, QWidget* parent = nullptr, const QString& name = {}) {
    auto* box = new QGroupBox(caption, parent);
    if (!name.isEmpty())
        box->setObjectName(name);
    new QVBoxLayout(box);
    return box;
}

// Works only on boxes made by frame(): the cast is unchecked, so a box with no layout or with
// another kind of layout would be undefined behaviour. Adding the widget also makes the box its
// parent and owner.
void add(QGroupBox* box, QWidget* w) { static_cast<QVBoxLayout*>(box->layout())->addWidget(w); }
// The nested layout passes its widgets to the box, so a row() built without a parent is owned from
// this point on.
void add(QGroupBox* box, QLayout* l) { static_cast<QVBoxLayout*>(box->layout())->addLayout(l); }

// Lines the widgets up from the left; the closing stretch takes the spare width, so they keep
// together instead of spreading out. The layout has no parent yet and must be handed to add(),
// which also gives its widgets their parent.
QHBoxLayout* row(std::initializer_list<QWidget*> widgets) {
    auto* l = new QHBoxLayout;
    for (QWidget* w : widgets)
        l->addWidget(w);
    l->addStretch();
    return l;
}

// Captions that never need to be found again are made without a name; a name is passed only for
// labels that other code looks up, such as lbZeroWarning.
QLabel* label(const QString& caption, const QString& name = {}) {
    auto* l = new QLabel(caption);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

// The object name matters as much as the caption: SetTabOrder finds the buttons by it, so renaming
// one here means renaming it there too.
QPushButton* button(const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    return b;
}

// Stacks the boxes of a page from the top; the closing stretch takes the height left over, so the
// boxes aren't pulled apart. Margins are zero because the panel layout in buildUi already puts a
// margin around title and page.
QWidget* column(std::initializer_list<QWidget*> widgets) {
    auto* page = new QWidget;
    auto* l = new QVBoxLayout(page);
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : widgets)
        l->addWidget(w);
    l->addStretch();
    return page;
}

// The title captions of the pages as designed.
const std::array<QString, 17> kTitles = {
    QStringLiteral(" プログラム"),  QStringLiteral(" 画像"),       QStringLiteral(" タスクトレイ"),
    QStringLiteral(" 会社情報"),    QStringLiteral(" 種目－居住用"), QStringLiteral(" 特選"),
    QStringLiteral(" 特色"),        QStringLiteral(" 沿線情報"),   QStringLiteral(" 図面"),
    QStringLiteral(" 物件 - １"),   QStringLiteral(" 種目－事業用"), QStringLiteral(" 接客状況"),
    QStringLiteral(" 表示 - １"),   QStringLiteral(" 入力補助"),   QStringLiteral(" 表示 - ２"),
    QStringLiteral(" メッセージ"),  QStringLiteral(" 物件 - ２")};

} // namespace

VbCheckBox* fInfoWinEx::check(const QString& name, const QString& caption) {
    auto* c = new VbCheckBox;
    c->setObjectName(name);
    c->setText(caption);
    return c;
}

// Makes one set of mutually exclusive radio buttons. A button's position in captions is also its
// id in the group, the number in its object name and the argument of the click handler: the second
// button of optSeiyaku is "optSeiyaku(1)", has id 1 and calls optSeiyaku_Click(1). Reordering
// captions therefore changes what each number means. The buttons are returned without a parent,
// for the page to lay out.
QList<QRadioButton*> fInfoWinEx::options(const QString& name, const QStringList& captions,
                                         void (fInfoWinEx::*click)(int)) {
    // The group belongs to the window, not to a box. Exclusivity comes from the group rather than
    // from the parent widget, so several sets can share one box, as the three cost pairs in
    // pageProperty1 do.
    auto* group = new QButtonGroup(this);
    group->setObjectName(name);
    QList<QRadioButton*> out;
    for (int i = 0; i < captions.size(); ++i) {
        auto* b = new QRadioButton(captions[i]);
        b->setObjectName(name + u'(' + QString::number(i) + u')');
        group->addButton(b, i);
        out << b;
        // A null handler means the set needs no reaction to a click. The clicked signal comes from
        // the user's action and not from setChecked(), so ticking a button from code doesn't run
        // the handler.
        if (click)
            connect(b, &QRadioButton::clicked, this, [this, click, i] { (this->*click)(i); });
    }
    return out;
}

// The field is made without a parent; the layout that takes it in supplies one. Until then the
// caller holds the only pointer to it.
VbTextBox* fInfoWinEx::text(const QString& name) { return new VbTextBox(name, nullptr); }

// Builds a number field out of a text box, a pair of arrows and two timers, and ties them together
// in a cSpinBox. The caller gets two results: the returned holder, which it must place in a
// layout, and the cSpinBox, written into the member passed as box. The member is valid only after
// the page has been built. The holder owns text box and arrows, while the window is given as
// parent for the timers and the cSpinBox.
QWidget* fInfoWinEx::spin(cSpinBox*& box, const QString& textName, const QString& upDown, const QString& timer1,
                          const QString& timer2, int min, int max, int step, int chars) {
    auto* holder = new QWidget;
    auto* l = new QHBoxLayout(holder);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto* t = text(textName);
    // chars limits the typed length and also sets the width below, so it must be large enough for
    // the digits of max: 5000 needs 4.
    t->setMaxLength(chars);
    t->setAlignment(Qt::AlignRight);
    // Ten pixels a character plus 16 fixed ones: 3 characters give 46 pixels, 4 give 56.
    t->setFixedWidth(16 + 10 * chars);
    auto* ud = new UpDownButtons(upDown, nullptr);
    // The arrows take the height of the text box, and the spacing of the layout is zero, so both
    // look like one control.
    ud->setFixedSize(16, t->sizeHint().height());
    auto* t1 = new QTimer(this);
    t1->setObjectName(timer1);
    auto* t2 = new QTimer(this);
    t2->setObjectName(timer2);
    l->addWidget(t);
    l->addWidget(ud);
    // A fixed size keeps the box layouts from stretching the holder, which would pull the arrows
    // away from the field.
    holder->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    box = new cSpinBox(this);
    // The name is derived from the text box by dropping its prefix of three or two letters:
    // "txtNotifyTime" gives "spnNotifyTime", and "txDeadLine", which doesn't start with "txt",
    // gives "spnDeadLine".
    box->setObjectName(QStringLiteral("spn") + textName.mid(textName.startsWith(u"txt") ? 3 : 2));
    box->setSourceTextBox(t);
    box->setSourceUpDown(ud);
    box->setSourceTimer1(t1);
    box->setSourceTimer2(t2);
    box->setInterval1(200);
    box->setInterval2(20);
    box->setFormatNumeric(QStringLiteral("0"));
    box->setIncrement(step);
    box->setMin(min);
    box->setMax(max);
    // The value is set last, when the sources, the format and the range are in place. It starts at
    // the lower limit, so the field holds a number within its range before stored settings are
    // loaded.
    box->setValue(min);
    return holder;
}

// Builds the whole window: tree and page stack side by side, with OK and Cancel below. It fills
// the radio button lists, the title labels and the spin box members through the page methods, so
// it has to run before SetTabOrder and before any other code that uses these members. It is meant
// to run once, since a widget can have only one top layout.
void fInfoWinEx::buildUi() {
    setObjectName(QStringLiteral("fInfoWinEx"));
    setWindowTitle(QStringLiteral("環境設定"));
    resize(860, 640);

    auto* outer = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    outer->addLayout(body, 1);

    // The local pointer keeps the ChoiceTree type, which the nodeChosen connection further down
    // needs.
    auto* tree = new ChoiceTree;
    m_tree = tree;
    m_tree->setObjectName(QStringLiteral("SSTree1"));
    m_tree->setHeaderHidden(true);
    m_tree->setFixedWidth(200);
    m_tree->setFrameShape(QFrame::Box);
    body->addWidget(m_tree);

    m_pages = new QStackedWidget;
    m_pages->setObjectName(QStringLiteral("SSActiveTabs1"));
    body->addWidget(m_pages, 1);
    // The index k ties four things together: the caption in kTitles, the label in m_titles, the
    // page made by buildPage and the position in the stack. A page inserted or moved has to be
    // changed in all of them, and in kPanels below.
    for (int k = 0; k < 17; ++k) {
        auto* panel = new QWidget;
        auto* l = new QVBoxLayout(panel);
        m_titles[k] = label(kTitles[k], QStringLiteral("lbNodeName(%1)").arg(k));
        m_titles[k]->setStyleSheet(QStringLiteral("background:#31456b;color:white;font-weight:bold;padding:3px"));
        l->addWidget(m_titles[k]);
        l->addWidget(buildPage(k), 1);
        m_pages->addWidget(panel);
    }
    // Gives the number in each panel's object name, which differs from its place in the stack.
    // Stack index 1, the picture page, is SSActiveTabPanel8, and index 3, the company page, is
    // SSActiveTabPanel2; from index 8 on the number is simply the index plus one. Code that looks
    // for a panel by name must not use the stack index.
    static const std::array<int, 17> kPanels = {1, 8, 7, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    for (int k = 0; k < 17; ++k)
        m_pages->widget(k)->setObjectName(QStringLiteral("SSActiveTabPanel%1").arg(kPanels[k]));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_ok = button(QStringLiteral("pbOK"), QStringLiteral("OK"));
    m_cancel = button(QStringLiteral("pbCancel"), QStringLiteral("キャンセル"));
    // An auto-default button in a dialog reacts to the Enter key. OK and Cancel must not, because
    // Enter is used to move through the fields in the order set by SetTabOrder, and a press
    // halfway would close the matter too early.
    m_ok->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    outer->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, [this] { pbOK_Click(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { pbCancel_Click(); });
    // The page follows every change of the current node the user makes; an area is
    // never the selected node (TreeNodeChosen).
    connect(tree, &ChoiceTree::nodeChosen, this, [this](QTreeWidgetItem* node) { TreeNodeChosen(node); });
    // Events of the tree reach this window's eventFilter before the tree handles them itself.
    m_tree->installEventFilter(this);
}

// Maps a stack index to the method that builds its page; the cases must stay in the order of
// kTitles. Two methods serve several pages: pageKinds takes the first index of its fields, and
// pageList takes the names of its grid and buttons.
QWidget* fInfoWinEx::buildPage(int page) {
    switch (page) {
    case 0: return pageProgram();
    case 1: return pagePicture();
    case 2: return pageTaskTray();
    case 3: return pageCompany();
    case 4: return pageKinds(0);
    case 5:
        // The button names must come in the order add, edit, delete, up, down, because pageList
        // gives out its captions by position.
        return pageList(QStringLiteral("vfSyumokuList"),
                        {QStringLiteral("pbSyumokuAdd"), QStringLiteral("pbSyumokuEdit"), QStringLiteral("pbSyumokuDel"),
                         QStringLiteral("pbSyumokuUp"), QStringLiteral("pbSyumokuDown")});
    case 6:
        return pageList(QStringLiteral("vfTokusyokuList"),
                        {QStringLiteral("pbTokusyokuAdd"), QStringLiteral("pbTokusyokuEdit"),
                         QStringLiteral("pbTokusyokuDel"), QStringLiteral("pbTokusyokuUp"),
                         QStringLiteral("pbTokusyokuDown")});
    case 7: return pageRail();
    case 8: return pageDrawing();
    case 9: return pageProperty1();
    case 10: return pageKinds(2);
    case 11:
        return pageList(QStringLiteral("vfCustmerList"),
                        {QStringLiteral("pbCustmerAdd"), QStringLiteral("pbCustmerEdit"), QStringLiteral("pbCustmerDel"),
                         QStringLiteral("pbCustUP"), QStringLiteral("pbCustDown")});
    case 12: return pageDisplay1();
    case 13: return pageInputAid();
    case 14: return pageDisplay2();
    case 15: return pageMessage();
    // Index 16 ends here, as buildUi passes 0 to 16. Any other number would also get this page, so
    // a new page needs a case of its own.
    default: return pageProperty2();
    }
}

// Creates the controls and connects their handlers but loads no settings: boxes are unticked and
// no radio button is chosen when the method returns.
QWidget* fInfoWinEx::pageProgram() {
    auto* mailer = frame(QStringLiteral("メーラー"));
    m_optOutlookMode = options(QStringLiteral("optOutlookMode"),
                               {QStringLiteral("既定のメーラーを使用する"), QStringLiteral("Office Outlookを使用する"),
                                QStringLiteral("＠ケルトメーラーを使用する")},
                               &fInfoWinEx::optOutlookMode_Click);
    for (QRadioButton* b : m_optOutlookMode)
        add(mailer, b);
    add(mailer, check(QStringLiteral("chkMailSendUp"),
                      QStringLiteral("マッチングメール送信時に送信済・案内リストへの移動確認画面を表示する")));

    auto* map = frame(QStringLiteral("地図ソフト"));
    add(map, label(QStringLiteral("地図タイプ")));
    // A tree shown as a list through setListView; it has no entries at this point. The fixed
    // height keeps it from taking the room of the boxes below it.
    auto* list = new ChoiceTree;
    list->setObjectName(QStringLiteral("ListView1"));
    ViewButtons::setListView(list);
    list->setFixedHeight(90);
    add(map, list);

    auto* backup = frame(QStringLiteral("バックアップ機能"));
    // Index 0 is the yes here, and likewise in optOfficeUse. In optEvaluation, optSeiyaku,
    // optPortalInterlock and the three cost pairs index 0 is the no. Keep this in mind when
    // turning an index into a stored setting.
    m_optYesNoBKMode = options(QStringLiteral("optYesNoBKMode"),
                               {QStringLiteral("バックアップの作成"), QStringLiteral("バックアップを作成しない")}, nullptr);
    add(backup, row({m_optYesNoBKMode[0], m_optYesNoBKMode[1]}));
    auto* txtBackup = text(QStringLiteral("txtBackup"));
    // Locked, because the value is meant to come from the button beside the field and not from
    // typing. The same holds for the two fields of the fax box.
    txtBackup->setLocked(true);
    auto* pbBkup = button(QStringLiteral("pbBkup"), QStringLiteral("設定"));
    connect(pbBkup, &QPushButton::clicked, this, [this] { pbBkup_Click(); });
    auto* l = new QHBoxLayout;
    l->addWidget(txtBackup, 1);
    l->addWidget(pbBkup);
    add(backup, l);

    auto* log = frame(QStringLiteral("ログ機能"));
    add(log, row({check(QStringLiteral("chkLog"), QStringLiteral("ログを保存する")),
                  check(QStringLiteral("chkLogErr"), QStringLiteral("ログエラーを表示する"))}));

    auto* fax = frame(QStringLiteral("FAX機能"), nullptr, QStringLiteral("fraFax"));
    m_optOfficeUse = options(QStringLiteral("optOfficeUse"),
                             {QStringLiteral("Microsoft Officeを利用する"), QStringLiteral("Microsoft Officeを利用しない")},
                             &fInfoWinEx::optOfficeUse_Click);
    add(fax, row({m_optOfficeUse[0], m_optOfficeUse[1]}));
    // Builds two rows of the same shape, each a locked field and its button. The names within a
    // pair don't match each other in the second one: txtOwnerTemp goes with pbOwnerUse.
    for (const auto& [box, name] : {std::pair{QStringLiteral("txtOfficeUse"), QStringLiteral("pbOfficeUse")},
                                    std::pair{QStringLiteral("txtOwnerTemp"), QStringLiteral("pbOwnerUse")}}) {
        auto* t = text(box);
        t->setLocked(true);
        auto* b = button(name, QStringLiteral("設定"));
        // The handler is chosen by the button's name, and every name but pbOfficeUse falls to the
        // owner handler. A third pair would need its own branch.
        if (name == u"pbOfficeUse")
            connect(b, &QPushButton::clicked, this, [this] { pbOfficeUse_Click(); });
        else
            connect(b, &QPushButton::clicked, this, [this] { pbOwnerUse_Click(); });
        auto* r = new QHBoxLayout;
        r->addWidget(t, 1);
        r->addWidget(b);
        add(fax, r);
    }
    return column({mailer, map, backup, log, fax});
}

// Both dialog boxes are worded as exceptions: ticking chkGazoFilter leaves "all files" out of the
// filter, and ticking chkGazoImageKit brings in the old dialog.
QWidget* fInfoWinEx::pagePicture() {
    auto* button1 = frame(QStringLiteral("画像ボタン"));
    add(button1, check(QStringLiteral("chkImageDateDisp"), QStringLiteral("物件マスタの画像ボタンに更新日時を表示する")));
    auto* publish = frame(QStringLiteral("画像公開初期設定"));
    auto* ss1 = button(QStringLiteral("SSCommand1"), QStringLiteral("画像公開初期設定変更"));
    connect(ss1, &QPushButton::clicked, this, [this] { SSCommand1_Click(); });
    add(publish, row({ss1}));
    auto* dialog = frame(QStringLiteral("画像選択ダイアログ設定機能"));
    add(dialog, check(QStringLiteral("chkGazoFilter"), QStringLiteral("フィルタに「全てのファイル」を表示しない")));
    add(dialog, check(QStringLiteral("chkGazoImageKit"), QStringLiteral("旧ダイアログを使用する")));
    auto* folder = frame(QStringLiteral("画像読込フォルダ"));
    // The index goes from the finest to the coarsest way of remembering: 0 for one folder per
    // picture, 1 for one per group of pictures, 2 for a single folder.
    m_optFolderRegMode = options(QStringLiteral("optFolderRegMode"),
                                 {QStringLiteral("画像毎にフォルダを記憶"),
                                  QStringLiteral("グループでフォルダを記憶（原紙、間取、写真、地図、動画）"),
                                  QStringLiteral("全体で１つのフォルダを記憶")},
                                 &fInfoWinEx::optFolderRegMode_Click);
    for (QRadioButton* b : m_optFolderRegMode)
        add(folder, b);
    return column({button1, publish, dialog, folder});
}

// Both check boxes are negative: a tick in chkResident means the program does not stay in the task
// tray, and a tick in chkNotify means no notices. Code that reads them has to invert the value to
// get "enabled".
QWidget* fInfoWinEx::pageTaskTray() {
    auto* option = frame(QStringLiteral("オプション"));
    auto* resident = check(QStringLiteral("chkResident"), QStringLiteral("タスクトレイに常駐しない"));
    auto* notify = check(QStringLiteral("chkNotify"), QStringLiteral("お知らせ通知をしない"));
    connect(resident, &VbCheckBox::Click, this, [this] { chkResident_Click(); });
    connect(notify, &VbCheckBox::Click, this, [this] { chkNotify_Click(); });
    add(option, resident);
    add(option, label(QStringLiteral("タスクトレイに常駐しない場合、お知らせ通知もしません")));
    auto* scheduler = frame(QStringLiteral("スケジューラ"));
    add(scheduler, notify);
    // The lead time runs from 0 to 59 minutes. The call also sets m_spnNotifyTime; only the holder
    // is left to be placed in the row.
    QWidget* minutes = spin(m_spnNotifyTime, QStringLiteral("txtNotifyTime"), QStringLiteral("upNotifyTime"),
                            QStringLiteral("timNotify1"), QStringLiteral("timNotify2"), 0, 59, 1, 3);
    add(scheduler, row({label(QStringLiteral("指定時間の")), minutes, label(QStringLiteral("分前にお知らせする"))}));
    return column({option, scheduler});
}

// Lays the company data out in a grid of three columns. The counter r names the next free row, and
// every block that adds a row must advance it, or the next one would land on top.
QWidget* fInfoWinEx::pageCompany() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    int r = 0;
    // Adds a caption and its field in the current row, moves r on and returns the field, so that
    // the caller can set it up further. The field spans columns 1 and 2; the logo row uses column
    // 2 for its button instead.
    const auto line = [&](const QString& name, const QString& caption) {
        grid->addWidget(label(caption), r, 0);
        auto* t = text(name);
        grid->addWidget(t, r++, 1, 1, 2);
        return t;
    };
    // Name, address, licence and the member lines get IME mode 4. Telephone, fax, the URLs and the
    // mail address keep whatever mode VbTextBox starts with.
    line(QStringLiteral("txCompany"), QStringLiteral("会社名"))->setImeMode(4);
    line(QStringLiteral("txAddr"), QStringLiteral("住所"))->setImeMode(4);
    line(QStringLiteral("txTel"), QStringLiteral("Ｔｅｌ"));
    line(QStringLiteral("txFax"), QStringLiteral("Ｆａｘ"));
    line(QStringLiteral("txURL"), QStringLiteral("URL"));
    line(QStringLiteral("txPhURL"), QStringLiteral("携帯URL"));
    line(QStringLiteral("txEmail"), QStringLiteral("Email"));
    line(QStringLiteral("txLicense"), QStringLiteral("免許"))->setImeMode(4);
    // The names count from 0 and the captions from 1: "txMember(0)" is shown as 会員1.
    for (int i = 0; i < 5; ++i)
        line(QStringLiteral("txMember(%1)").arg(i), QStringLiteral("会員%1").arg(i + 1))->setImeMode(4);
    grid->addWidget(label(QStringLiteral("会社ロゴ")), r, 0);
    auto* logo = text(QStringLiteral("txLogo"));
    logo->setLocked(true);
    grid->addWidget(logo, r, 1);
    auto* ss2 = button(QStringLiteral("SSCommand2"), QStringLiteral("設定"));
    connect(ss2, &QPushButton::clicked, this, [this] { SSCommand2_Click(); });
    // The logo row is built without line(), so r is advanced here, with the last of its three
    // widgets.
    grid->addWidget(ss2, r++, 2);

    auto* address = frame(QStringLiteral("物件ページアドレス"));
    auto* link = text(QStringLiteral("txSyosaiLink"));
    link->setImeMode(2);
    // The link starts as plain text: locked, without a frame and, through the palette below, on
    // the button colour instead of the usual field background.
    link->setLocked(true);
    link->setFrame(false);
    QPalette flat = link->palette();
    flat.setColor(QPalette::Base, flat.color(QPalette::Button));
    link->setPalette(flat);
    auto* edit = button(QStringLiteral("rbnSyosaiLink"), QStringLiteral("編集"));
    // The button stays down while it is switched on. Its toggled signal passes the new state to
    // rbnSyosaiLink_Click, on pressing as well as on releasing, and also when code calls
    // setChecked().
    edit->setCheckable(true);
    auto* copy = button(QStringLiteral("pbURLCopy"), QStringLiteral("URL取得"));
    // Hidden explicitly, so it stays hidden when the page around it is shown, and appears only
    // once code calls for it by setVisible(true) or show().
    copy->setVisible(false);
    connect(edit, &QPushButton::toggled, this, [this](bool pressed) { rbnSyosaiLink_Click(pressed); });
    connect(copy, &QPushButton::clicked, this, [this] { pbURLCopy_Click(); });
    auto* l = new QHBoxLayout;
    l->addWidget(link, 1);
    l->addWidget(edit);
    l->addWidget(copy);
    add(address, l);
    add(address, label(QStringLiteral("URL（ドメイン）を変更した場合は、物件ページアドレスの変更が必要な場合があります。")));
    add(address, label(QStringLiteral("変更する場合は編集ボタンをクリックしてください。")));
    grid->addWidget(address, r++, 0, 1, 3);
    // r already points past the last row used, so an empty row takes the spare height and the
    // fields stay together at the top.
    grid->setRowStretch(r, 1);
    return page;
}

// Makes the two name fields of one page. The pages share one numbering: first 0 gives
// TxSyubetu1(0) and (1) for the residential kinds, first 2 gives (2) and (3) for the business
// kinds. Any value other than 0 selects the business captions, so a wrong start index wouldn't
// show in them.
QWidget* fInfoWinEx::pageKinds(int first) {
    auto* box = frame(QStringLiteral("種目の２つの名称をカスタマイズします。"));
    const QStringList captions = first == 0 ? QStringList{QStringLiteral("シングル"), QStringLiteral("ファミリー")}
                                            : QStringList{QStringLiteral("店舗"), QStringLiteral("事務所")};
    for (int i = 0; i < 2; ++i) {
        auto* t = text(QStringLiteral("TxSyubetu1(%1)").arg(first + i));
        t->setMaxLength(100);
        t->setImeMode(4);
        auto* l = new QHBoxLayout;
        l->addWidget(label(captions[i]));
        l->addWidget(t, 1);
        add(box, l);
    }
    return column({box});
}

// Builds a page with a list on the left and its command buttons on the right. Grid and buttons are
// not kept in members here, so the object names passed in are the way to reach them later.
QWidget* fInfoWinEx::pageList(const QString& grid, const QStringList& buttons) {
    auto* page = new QWidget;
    auto* l = new QHBoxLayout(page);
    l->setContentsMargins(0, 0, 0, 0);
    auto* g = new FlexGrid(grid, page);
    mImm32API::DetachImeContext(g);  // keys typed in the list are commands, never conversion
    g->setCols(1);
    // One row is left, and it takes the heading, so the list starts without entries and data
    // belongs in row 1 and after.
    g->setRows(1);
    g->setTextMatrix(0, 0, QStringLiteral("名称"));
    GridInputMethod::detach(*g);
    l->addWidget(g, 1);
    auto* side = new QVBoxLayout;
    // Captions by position. Fewer than five button names would do, but more would read past the
    // end of this list.
    static const QStringList kCaptions = {QStringLiteral("追加"), QStringLiteral("修正"), QStringLiteral("削除"),
                                          QStringLiteral("↑"), QStringLiteral("↓")};
    for (int i = 0; i < buttons.size(); ++i)
        side->addWidget(button(buttons[i], kCaptions[i]));
    side->addStretch();
    l->addLayout(side);
    return page;
}

// Apart from chkWalkMode, the frames, the button and the labels get empty captions here. They
// carry object names so that the texts can be filled in at run time.
QWidget* fInfoWinEx::pageRail() {
    auto* train = frame(QString(), nullptr, QStringLiteral("frTrain"));
    add(train, row({button(QStringLiteral("pbRailChg"), QString())}));
    auto* disp = frame(QString(), nullptr, QStringLiteral("frTrainDisp"));
    auto* ensen = text(QStringLiteral("txEnsenNm"));
    auto* eki = text(QStringLiteral("txStatNm"));
    // Both station fields are set up alike, centred and with the same IME mode, so a change to one
    // is best made in this loop.
    for (VbTextBox* t : {ensen, eki}) {
        t->setAlignment(Qt::AlignCenter);
        t->setImeMode(4);
    }
    add(disp, row({label(QString(), QStringLiteral("lbEnsen")), ensen}));
    add(disp, row({label(QString(), QStringLiteral("lbEki")), eki}));
    add(disp, label(QString(), QStringLiteral("lbCaution")));
    add(disp, check(QStringLiteral("chkWalkMode"), QStringLiteral("バス、徒歩を表示しない")));
    return column({train, disp});
}

// Index 0 of optSendDrawType is JPEG and index 1 is PDF. The set has no click handler, so the
// choice matters only when the buttons are read.
QWidget* fInfoWinEx::pageDrawing() {
    auto* format = frame(QStringLiteral("送信図面フォーマット"));
    m_optSendDrawType =
        options(QStringLiteral("optSendDrawType"), {QStringLiteral("JPEGで送信する"), QStringLiteral("PDFで送信する")}, nullptr);
    add(format, row({m_optSendDrawType[0], m_optSendDrawType[1]}));
    auto* deadline = frame(QStringLiteral("広告有効期限"));
    // Counts days from today, and 0 is allowed here, unlike the day counts in pageProperty1, which
    // start at 1.
    QWidget* days = spin(m_spnDeadLine, QStringLiteral("txDeadLine"), QStringLiteral("updDeadLine"),
                         QStringLiteral("timDead1"), QStringLiteral("timDead2"), 0, 365, 1, 3);
    add(deadline, row({label(QStringLiteral("本日から")), days, label(QStringLiteral("日"))}));
    return column({format, deadline});
}

// Gathers the settings for registering and listing properties. Some check boxes govern the pair of
// options under them: chkSaveTouAuto stands above exact or partial matching, and chkDisableSummary
// above "at start only" or "never". Their Click handlers are connected here, while the pairs
// themselves have none.
QWidget* fInfoWinEx::pageProperty1() {
    auto* tou = frame(QStringLiteral("棟データ割付"));
    auto* saveTou = check(QStringLiteral("chkSaveTouAuto"), QStringLiteral("物件登録時に物件名が同じ棟データに割付る"));
    connect(saveTou, &VbCheckBox::Click, this, [this] { chkSaveTouAuto_Click(); });
    add(tou, saveTou);
    m_optSaveTouAuto =
        options(QStringLiteral("optSaveTouAuto"), {QStringLiteral("完全一致で割付"), QStringLiteral("部分一致で割付")}, nullptr);
    add(tou, row({m_optSaveTouAuto[0], m_optSaveTouAuto[1]}));

    auto* perf = frame(QStringLiteral("物件マスタパフォーマンス設定"));
    auto* summary = check(QStringLiteral("chkDisableSummary"), QStringLiteral("物件数、HP公開数等の表示を行なわない"));
    connect(summary, &VbCheckBox::Click, this, [this] { chkDisableSummary_Click(); });
    add(perf, summary);
    m_optDisableSummary =
        options(QStringLiteral("optDisableSummary"), {QStringLiteral("起動時のみ"), QStringLiteral("常にしない")}, nullptr);
    add(perf, row({m_optDisableSummary[0], m_optDisableSummary[1]}));
    // Kept for the stored values; the property register's start limits are not offered.
    auto* limit = check(QStringLiteral("chkLimitSelect"), QString());
    connect(limit, &VbCheckBox::Click, this, [this] { chkLimitSelect_Click(); });
    QWidget* count = spin(m_spnLimitSelectCount, QStringLiteral("txtLimitSelectCount"), QStringLiteral("upLimitSelectCount"),
                          QStringLiteral("tmrLimitSelectCount1"), QStringLiteral("tmrLimitSelectCount2"), 1, 5000, 100, 4);
    auto* sort = check(QStringLiteral("chkLoadDisableSort"), QString());
    // The casts give the braced list a single element type; VbCheckBox and QWidget pointers
    // together would not be deduced.
    for (QWidget* w : {static_cast<QWidget*>(limit), count, static_cast<QWidget*>(sort)}) {
        add(perf, w);
        // The three controls exist but take up no room, as a layout skips hidden widgets. Lookups
        // by name and m_spnLimitSelectCount stay valid, so stored values can pass through them
        // unchanged by the user.
        w->setVisible(false);
    }

    auto* kakunin = frame(QStringLiteral("確認予定日設定"));
    QWidget* kDays = spin(m_spnKakunin, QStringLiteral("txtKakunin"), QStringLiteral("upKakunin"),
                          QStringLiteral("tmrKakunin1"), QStringLiteral("tmrKakunin2"), 1, 31, 1, 3);
    add(kakunin, row({label(QStringLiteral("確認日から")), kDays, label(QStringLiteral("日後"))}));

    auto* evaluation = frame(QStringLiteral("評価機能設定"));
    m_optEvaluation = options(QStringLiteral("optEvaluation"),
                              {QStringLiteral("評価機能を利用しない"), QStringLiteral("評価機能を利用する")}, nullptr);
    add(evaluation, row({m_optEvaluation[0], m_optEvaluation[1]}));

    auto* withdraw = frame(QStringLiteral("成約済物件の自動取り下げ"));
    // Unlike most pairs on this page, this one has a click handler, so switching the automatic
    // withdrawal on or off is acted on at once.
    m_optSeiyaku = options(QStringLiteral("optSeiyaku"),
                           {QStringLiteral("自動で取り下げない"), QStringLiteral("自動で取り下げる")}, &fInfoWinEx::optSeiyaku_Click);
    add(withdraw, row({m_optSeiyaku[0], m_optSeiyaku[1]}));
    QWidget* sDays = spin(m_spnSeiyaku, QStringLiteral("txtSeiyaku"), QStringLiteral("upSeiyaku"),
                          QStringLiteral("timSeiyaku1"), QStringLiteral("timSeiyaku2"), 1, 31, 1, 3);
    // The number in the name is the argument given to chkSeiyaku_Click: 0 for closing the room, 1
    // for taking the property off the web site. They are check boxes and not options, so both
    // actions can be chosen together.
    auto* room = check(QStringLiteral("chkSeiyaku(0)"), QStringLiteral("部屋止にする"));
    room->setToolTip(QStringLiteral("成約物件の状態を部屋止に変更します"));
    auto* hp = check(QStringLiteral("chkSeiyaku(1)"), QStringLiteral("HP未公開にする"));
    hp->setToolTip(QStringLiteral("成約物件のHP公開を未公開に変更します"));
    connect(room, &VbCheckBox::Click, this, [this] { chkSeiyaku_Click(0); });
    connect(hp, &VbCheckBox::Click, this, [this] { chkSeiyaku_Click(1); });
    add(withdraw, row({label(QStringLiteral("成約日から")), sDays, label(QStringLiteral("日後")), room, hp}));

    auto* cost = frame(QStringLiteral("入居費用計算"));
    m_optParkingMode = options(QStringLiteral("optParkingMode"),
                               {QStringLiteral("駐車場料金を含めない"), QStringLiteral("駐車場料金を含める")}, nullptr);
    m_optSyohiyouMode =
        options(QStringLiteral("optSyohiyouMode"), {QStringLiteral("諸費用を含めない"), QStringLiteral("諸費用を含める")}, nullptr);
    m_optKouzyoMode =
        options(QStringLiteral("optKouzyoMode"), {QStringLiteral("調整費用を含めない"), QStringLiteral("調整費用を含める")}, nullptr);
    // Each pair is a group of its own: one holder widget per pair.
    for (const QList<QRadioButton*>* pair : {&m_optParkingMode, &m_optSyohiyouMode, &m_optKouzyoMode}) {
        auto* holder = new QWidget;
        auto* l = new QHBoxLayout(holder);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget((*pair)[0]);
        l->addWidget((*pair)[1]);
        l->addStretch();
        add(cost, holder);
    }
    return column({tou, perf, kakunin, evaluation, withdraw, cost});
}

QWidget* fInfoWinEx::pageDisplay1() {
    auto* counter = frame(QStringLiteral("物件検索画面（店頭用）"));
    add(counter, check(QStringLiteral("chkForceDisp"), QStringLiteral("物件名、物件名フリガナ、号室、住所２を表示する")));
    // The box is never shown by this method, yet chkForceDisp inside it is made like the others,
    // so code that finds it by name still works and its value is kept.
    counter->setVisible(false);
    auto* columns = frame(QStringLiteral("物件一覧 - 表示列設定"));
    auto* b1 = button(QStringLiteral("pbBukkenChooser"), QStringLiteral(" 物件一覧"));
    auto* b2 = button(QStringLiteral("pbKensakuChooser"), QStringLiteral(" 店頭用物件検索 - 一覧"));
    b2->setToolTip(QStringLiteral("店頭用物件検索画面に適用されます"));
    auto* b3 = button(QStringLiteral("pbGyoBukkenChooser"), QStringLiteral(" 業者マスタ - 物件一覧"));
    b3->setToolTip(QStringLiteral("業者マスタの物件一覧に適用されます。業者マスタでも設定が可能です"));
    auto* b4 = button(QStringLiteral("pbTouBukkenChooser"), QStringLiteral(" 棟マスタ - 物件一覧"));
    b4->setToolTip(QStringLiteral("棟マスタの物件一覧に適用されます。棟マスタでも設定が可能です"));
    // The four buttons share one method and differ in its arguments. The string is the only one
    // that is different for each of them; the second and the fourth button agree in the other two,
    // so mixing up "UB" and "TB" would exchange their settings.
    connect(b1, &QPushButton::clicked, this, [this] { showColumnChooser(0, true, QStringLiteral("B")); });
    connect(b2, &QPushButton::clicked, this, [this] { showColumnChooser(0, false, QStringLiteral("UB")); });
    connect(b3, &QPushButton::clicked, this, [this] { showColumnChooser(3, true, QStringLiteral("GB")); });
    connect(b4, &QPushButton::clicked, this, [this] { showColumnChooser(0, false, QStringLiteral("TB")); });
    add(columns, row({b1, b2}));
    add(columns, row({b3, b4}));
    auto* empty = frame(QStringLiteral("未入力時表記設定"));
    // The box switches the replacement on for a missing building date, and the field holds the
    // text to print in its place.
    add(empty, row({check(QStringLiteral("chkZeroNoInput"), QStringLiteral("築年月に適用する")),
                    label(QStringLiteral("置換文字")), text(QStringLiteral("txtZeroNoInput"))}));
    auto* insert = frame(QStringLiteral("挿入文字列設定"));
    // Index 0 puts the text of txtAdd in front of the property number, index 1 behind it: by the
    // captions, text A and number 12 give A12 or 12A.
    m_optBukkenAdd = options(QStringLiteral("optBukkenAdd"),
                             {QStringLiteral("物件番号の前に挿入する"), QStringLiteral("物件番号の後に挿入する")}, nullptr);
    add(insert, row({m_optBukkenAdd[0], m_optBukkenAdd[1]}));
    add(insert, row({label(QStringLiteral("挿入文字")), text(QStringLiteral("txtAdd"))}));
    auto* option = frame(QStringLiteral("オプション"));
    add(option, check(QStringLiteral("chkAllDisp"), QStringLiteral("データ一覧で全てを表示する")));
    add(option, check(QStringLiteral("chkBukkenCode"), QStringLiteral("物件コードを使用する")));
    add(option, check(QStringLiteral("chkCustCode"), QStringLiteral("顧客コードを使用する")));
    add(option, check(QStringLiteral("chkTouCode"), QStringLiteral("棟コードを使用する")));
    return column({counter, columns, empty, insert, option});
}

// The first box chooses which fields offer completions; the second limits the work this causes.
// The ticks there are restrictions: nothing before the first character, a cap on the number of
// candidates, and no list before the Down key.
QWidget* fInfoWinEx::pageInputAid() {
    auto* aid = frame(QStringLiteral("オートコンプリート機能"));
    add(aid, check(QStringLiteral("chkAutocompBukken"), QStringLiteral("物件名オートコンプリートを使用する")));
    add(aid, check(QStringLiteral("chkAutocompZyusyo"), QStringLiteral("住所1オートコンプリートを使用する")));
    add(aid, check(QStringLiteral("chkAutocompGyosya"), QStringLiteral("業者オートコンプリートを使用する")));
    add(aid, check(QStringLiteral("chkAutocompHosho"), QStringLiteral("保証会社利用料オートコンプリートを使用する")));
    auto* perf = frame(QStringLiteral("オートコンプリート機能パフォーマンス設定"));
    add(perf, check(QStringLiteral("chkInputAutoComp"), QStringLiteral("1文字以上入力されてない場合は機能させない")));
    auto* limit = check(QStringLiteral("chkLimitAutoComp"), QStringLiteral("入力候補の取得数を制限する"));
    connect(limit, &VbCheckBox::Click, this, [this] { chkLimitAutoComp_Click(); });
    add(perf, limit);
    // The cap runs from 10 to 5000 in steps of 10, and four characters are enough for the largest
    // value.
    QWidget* count = spin(m_spnLimitAutoComp, QStringLiteral("txtLimitAutoComp"), QStringLiteral("upLimitAutoComp"),
                          QStringLiteral("tmrLimitAutoComp1"), QStringLiteral("tmrLimitAutoComp2"), 10, 5000, 10, 4);
    add(perf, row({label(QStringLiteral("制限数")), count, label(QStringLiteral("件まで"))}));
    add(perf, check(QStringLiteral("chkKeyInAutoComp"), QStringLiteral("↓キーを押すまで入力候補を表示しない")));
    return column({aid, perf});
}

QWidget* fInfoWinEx::pageDisplay2() {
    auto* rent = frame(QStringLiteral("賃料、坪賃料 0円時表記設定"));
    add(rent, label(QStringLiteral("賃料、または坪賃料が「0円」の場合に表記される文字列を設定します。")));
    // Printing a text instead of the amount can go against the advertising rules.
    QLabel* warning = label(QStringLiteral("※金額を表示しない表記は、不動産の表示に関する公正競争規約に抵触するおそれがあります。"),
                            QStringLiteral("lbZeroWarning"));
    // Without wrapping, this long sentence would set the minimum width of the page and of the
    // window.
    warning->setWordWrap(true);
    add(rent, warning);
    add(rent, row({label(QStringLiteral("賃料変更文字")), text(QStringLiteral("txtChinryo")),
                   label(QStringLiteral("坪賃料変更文字")), text(QStringLiteral("txtTuboChinryo"))}));
    auto* zero = frame(QStringLiteral("0円時表記設定"));
    static const QStringList kFees = {
        QStringLiteral("敷金"),     QStringLiteral("礼金"),     QStringLiteral("保証金"),
        QStringLiteral("敷引(償却)"), QStringLiteral("仲介手数料"), QStringLiteral("広告料"),
        QStringLiteral("駐車場料金"), QStringLiteral("共益費(管理費)"), QStringLiteral("坪管理費"),
        QStringLiteral("諸費用")};
    auto* grid = new QGridLayout;
    // The index i joins the caption in kFees, the check box, the replacement field and the grid
    // row: i = 5 is the advertising fee with chkZeroNotation(5) and txtZeroNotation(5). Changing
    // the order of kFees alone would put a caption on another fee's controls. SetTabOrder runs
    // over the same ten.
    for (int i = 0; i < 10; ++i) {
        grid->addWidget(check(QStringLiteral("chkZeroNotation(%1)").arg(i), kFees[i] + QStringLiteral("に適用する")), i, 0);
        grid->addWidget(label(QStringLiteral("置換文字")), i, 1);
        grid->addWidget(text(QStringLiteral("txtZeroNotation(%1)").arg(i)), i, 2);
    }
    add(zero, grid);
    return column({rent, zero});
}

// chkPellorin turns a message on, but the three boxes under it turn something off when ticked: the
// deletion message, the password on deleting, and the question on copying. For copying, a tick
// also means the map data is copied without asking.
QWidget* fInfoWinEx::pageMessage() {
    auto* pellorin = frame(QStringLiteral("ペロリン.Portalメッセージ設定"), nullptr, QStringLiteral("frmPellorin"));
    auto* chk = check(QStringLiteral("chkPellorin"), QStringLiteral("掲載期限が切れる前にメッセージでお知らせする"));
    connect(chk, &VbCheckBox::Click, this, [this] { chkPellorin_Click(); });
    add(pellorin, chk);
    // The arrows are named "UpPellorin" with a capital, unlike the other spinners. Object names
    // are compared with case, so a search for "upPellorin" would find nothing.
    QWidget* days = spin(m_spnPellorin, QStringLiteral("txtPellorin"), QStringLiteral("UpPellorin"),
                         QStringLiteral("timPellorin1"), QStringLiteral("timPellorin2"), 0, 14, 1, 2);
    add(pellorin, row({label(QStringLiteral("掲載期限の")), days, label(QStringLiteral("日前にメッセージを表示する"))}));
    auto* message = frame(QStringLiteral("メッセージ設定"));
    add(message, check(QStringLiteral("chkMsgYoutube"),
                       QStringLiteral("YoutubeIDが登録されている物件を成約、部屋止、削除したときに\r\n削除メッセージを表示しない")));
    add(message, check(QStringLiteral("chkMsgDel"), QStringLiteral("削除時パスワードを要求しない")));
    add(message, check(QStringLiteral("chkMsgCopy"), QStringLiteral("物件コピー時GoogleMapコピーのメッセージを表示しない")));
    add(message, label(QStringLiteral("※チェックをつけると自動でGoogleMap情報がコピーされます。")));
    return column({pellorin, message});
}

QWidget* fInfoWinEx::pageProperty2() {
    auto* portal = frame(QStringLiteral("ポータル公開連動設定"));
    m_optPortalInterlock = options(QStringLiteral("optPortalInterlock"),
                                   {QStringLiteral("HP公開ボタンと連動しない"), QStringLiteral("HP公開ボタンと連動する")}, nullptr);
    add(portal, row({m_optPortalInterlock[0], m_optPortalInterlock[1]}));
    return column({portal});
}

// Collects the input controls into one list, in the order the Enter key is to follow, and hands it
// to m_tabOrder. It needs the finished window: names are searched among the existing controls, and
// the radio lists are filled by the page methods. A new control takes no part in the order until
// it is added here, at the place where it should be reached.
void fInfoWinEx::SetTabOrder() {
    m_tabOrder->setTargetForm(this);
    m_tabOrder->ControlTabs(false);
    QList<QWidget*> order;
    // Names that aren't found are skipped without a message, so a control renamed in a page method
    // silently drops out of the order.
    const auto w = [&](const QString& name) {
        if (QWidget* c = child<QWidget>(name))
            order << c;
    };
    // Adds a radio set button by button, in index order. A list that is still empty adds nothing.
    const auto group = [&](const QList<QRadioButton*>& buttons) {
        for (QRadioButton* b : buttons)
            order << b;
    };
    group(m_optOutlookMode);
    w(QStringLiteral("chkMailSendUp"));
    w(QStringLiteral("ListView1"));
    group(m_optYesNoBKMode);
    w(QStringLiteral("pbBkup"));
    w(QStringLiteral("chkLog"));
    w(QStringLiteral("chkLogErr"));
    group(m_optOfficeUse);
    w(QStringLiteral("pbOfficeUse"));
    w(QStringLiteral("pbOwnerUse"));
    group(m_optFolderRegMode);
    w(QStringLiteral("chkGazoFilter"));
    w(QStringLiteral("chkGazoImageKit"));
    // For a number field the text box is listed under its own name; the arrows beside it are not a
    // stop of their own.
    w(QStringLiteral("txDeadLine"));
    group(m_optSendDrawType);
    group(m_optParkingMode);
    group(m_optSyohiyouMode);
    group(m_optKouzyoMode);
    group(m_optSeiyaku);
    w(QStringLiteral("txtSeiyaku"));
    group(m_optEvaluation);
    for (const char* name : {"chkAllDisp", "chkBukkenCode", "chkCustCode", "chkTouCode", "chkForceDisp"})
        w(QLatin1String(name));
    group(m_optBukkenAdd);
    w(QStringLiteral("txtAdd"));
    w(QStringLiteral("txtChinryo"));
    w(QStringLiteral("txtTuboChinryo"));
    // Each check box is followed by its own replacement text, so the order runs across the grid
    // row by row and not down its columns.
    for (int i = 0; i < 10; ++i) {
        w(QStringLiteral("chkZeroNotation(%1)").arg(i));
        w(QStringLiteral("txtZeroNotation(%1)").arg(i));
    }
    for (const char* name : {"chkAutocompBukken", "chkAutocompZyusyo", "chkAutocompGyosya", "chkAutocompHosho",
                             "chkResident", "chkNotify", "txtNotifyTime", "txCompany", "txAddr", "txTel", "txFax",
                             "txURL", "txPhURL", "txEmail", "txLicense"})
        w(QLatin1String(name));
    for (int i = 0; i < 5; ++i)
        w(QStringLiteral("txMember(%1)").arg(i));
    // Covers both pageKinds pages in one run: 0 and 1 are the residential fields, 2 and 3 the
    // business ones.
    for (int i = 0; i < 4; ++i)
        w(QStringLiteral("TxSyubetu1(%1)").arg(i));
    // The lists come with their buttons in the order pageList shows them. OK and Cancel close the
    // sequence, so new controls belong in front of them.
    for (const char* name :
         {"vfSyumokuList", "pbSyumokuAdd", "pbSyumokuEdit", "pbSyumokuDel", "pbSyumokuUp", "pbSyumokuDown",
          "vfTokusyokuList", "pbTokusyokuAdd", "pbTokusyokuEdit", "pbTokusyokuDel", "pbTokusyokuUp", "pbTokusyokuDown",
          "vfCustmerList", "pbCustmerAdd", "pbCustmerEdit", "pbCustmerDel", "pbCustUP", "pbCustDown", "pbRailChg",
          "txEnsenNm", "txStatNm", "chkWalkMode", "chkMsgCopy", "chkMsgDel", "chkMsgYoutube", "chkPellorin",
          "txtPellorin", "pbOK", "pbCancel"})
        w(QLatin1String(name));
    // The list is handed over in one call, after the last name, so its order is exactly the order
    // of the statements above.
    m_tabOrder->AddTabs(order);
}
