// fDBDel: the set-up panels of the bulk edit ("設定条件" beside each list): their items,
// value lists, check lists and name-completion lists, the rules that enable, exclude and
// reset items. Nothing is written here; the bulk edit reads the panels.

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/log/ErrorInfo.h"
#include "core/input/cAsciiCode.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "datamaint/fDBDel.h"
#include "datamaint/fDBDel_setup.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbFormat.h"
#include "property/register/fields/DetailTexts.h"
#include "settings/mShellKt_rank.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cGroupItems.h"
#include "ui/grid/cVFCheckGrid.h"
#include "platform/controls/InputText.h"

namespace {

// Background colours of the inputs in colouredInputs(): the first while the item's tick lets them
// be used, the second while they are locked. setUsable picks between the two, EnableSetupInputs
// paints the second.
constexpr unsigned kUsable = 0xC0FFFF;
constexpr unsigned kUnusable = 0xE0E0E0;

// Builds an indexed object name, so element("chkSetup", 3) gives chkSetup(3). FillBukkenSetup
// finds the mode buttons by names of this form, so its shape must stay the same wherever widgets
// are named or looked up.
QString element(const QString& name, int i) {
    return name + u'(' + QString::number(i) + u')';
}

// Hands the same pointer back, so a widget can be created, named and stored in one expression.
template <class T> T* named(T* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

// The text form of the current day with a two-digit year, used as the starting value of txtDate.
QString today() {
    return VbFormat::Format(Clock::today(), u"YY/MM/DD");
}

} // namespace

namespace {

// A check-list frame: the grid, the three mode options and the note.
FlexGrid* checkListFrame(QWidget* parent, const QString& grid, const QString& option,
                         std::array<QRadioButton*, 3>& options, const QStringList& tips = {}) {
    // The frame is owned by the parent and owns all that is made here. The caller gets back just
    // the grid and reaches the frame through parentWidget() when it has to place the whole block
    // in a layout.
    auto* frame = new QFrame(parent);
    auto* v = new QVBoxLayout(frame);
    v->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    auto* group = new QButtonGroup(frame);
    static const char* captions[] = {"追加", "コピー", "削除"};
    for (int i = 0; i < 3; ++i) {
        options[std::size_t(i)] =
            named(new QRadioButton(QString::fromUtf8(captions[i]), frame), element(option, i));
        // The tips may be fewer than the options: with the default empty list no button gets one.
        if (i < tips.size())
            options[std::size_t(i)]->setToolTip(tips.at(i));
        // The button's id in the group equals its index in the options array: 0 追加, 1 コピー, 2 削除.
        group->addButton(options[std::size_t(i)], i);
        row->addWidget(options[std::size_t(i)]);
    }
    auto* warning = new QLabel(frame);
    warning->setObjectName(QStringLiteral("imgWarning"));
    warning->setPixmap(frame->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
    row->addWidget(warning);
    auto* note = new QLabel(QStringLiteral("　　（下の状態に上書されます）"), frame);
    // Its own size hint becomes the lower limit, so a narrow frame cannot squeeze the note until
    // its text is cut.
    note->setMinimumWidth(note->sizeHint().width());
    row->addWidget(note);
    row->addStretch(1);
    v->addLayout(row);
    auto* g = new FlexGrid(grid, frame);
    g->setMinimumHeight(60);
    v->addWidget(g);
    return g;
}

} // namespace

// Builds one of the three panels: 0 for properties, 1 for agents, any other value for customers.
// All of them store their widgets in the one SetupPanel, which the first call creates. The three
// calls must come before ResetSetupPanel, since the fill methods reach across panels:
// FillBukkenSetup sets a customer option and RefreshKindLists enables the agent and customer
// boxes.
void fDBDel::buildSetupPanel(int e, QFrame* setup) {
    if (!m_setupPanel)
        m_setupPanel = std::make_unique<SetupPanel>();
    SetupPanel& p = *m_setupPanel;
    setup->setObjectName(element(QStringLiteral("fraSetup"), e));
    auto* grid = new QGridLayout(setup);
    grid->setContentsMargins(6, 22, 6, 6);
    // Each combo box made by this helper is a child of the set-up frame, which therefore deletes
    // it; the panel keeps a plain pointer.
    const auto combo = [setup](const QString& name, const QStringList& items = {}, bool editable = false) {
        auto* c = new VbComboBox(name, setup, editable);
        c->addItems(items);
        return c;
    };
    if (e == 0) {
        static const char* captions[] = {
            "物件分類", "ＨＰ公開", "確認日",     "特選",       "特色",   "沿線・駅名", "物件公開",
            "画像公開", "物件名",   "元付業者名", "客付業者名", "種目",   "種別",       "タイプ",
            "小学校区", "中学校区", "自社",       "確認予定日", "担当者", "YoutubeID",  "ポータル公開"};
        // The index is the item's number everywhere else: the case in chkSetup_Click, the row in
        // the table below and the argument of lockItem. A caption moved to another place would be
        // tied to the wrong inputs.
        for (int i = 0; i < 21; ++i) {
            p.chkSetup[std::size_t(i)] = named(new QCheckBox(QString::fromUtf8(captions[i]), setup),
                                               element(QStringLiteral("chkSetup"), i));
            // toggled also fires when code changes the tick, so setChecked(false) in a reset or a
            // lock runs chkSetup_Click and locks the inputs as a user's click would. Setting the
            // state a box already has fires nothing.
            connect(p.chkSetup[std::size_t(i)], &QCheckBox::toggled, this, [this, i] { chkSetup_Click(i); });
        }
        p.cmbHide = combo(QStringLiteral("cmbHide"), {QStringLiteral("通常"), QStringLiteral("商談中"),
                                                      QStringLiteral("成約済"), QStringLiteral("部屋止")});
        p.rbnHpUp = named(new QPushButton(QStringLiteral("ＨＰ未公開"), setup), QStringLiteral("rbnHpUp"));
        p.rbnHpUp->setCheckable(true);
        // The caption is changed before the message is built, because the message begins with the
        // button's new text. While ResetSetupPanel puts the button back up, the resetting flag
        // keeps the message away.
        connect(p.rbnHpUp, &QPushButton::toggled, this, [this](bool on) {
            QPushButton* b = m_setupPanel->rbnHpUp;
            b->setText(on ? QStringLiteral("ＨＰ公開") : QStringLiteral("ＨＰ未公開"));
            paintToggle(b);
            if (!m_setupPanel->resetting)
                MsgBox::show(b->text()
                                 + (on ? QStringLiteral("に設定すると画像の公開チェックが動画を含めて公開に設定されます。")
                                       : QStringLiteral("に設定すると画像の公開チェックが動画を含めて未公開に設定されます。")),
                             MsgBox::vbInformation, QStringLiteral("HP公開"), this);
        });
        p.cboDay = combo(QStringLiteral("cboDay"), {QStringLiteral("確認日"), QStringLiteral("登録日")});
        p.txtDate = new VbTextBox(setup);
        p.txtDate->setObjectName(QStringLiteral("txtDate"));
        // This grid and its options belong to item 3, 特選: FillBukkenSetup hangs the tokusen list
        // on it. The 種別 item is number 12 and uses cmbSyubetu.
        p.fgSyubetu =
            checkListFrame(setup, QStringLiteral("fgSyubetu"), QStringLiteral("optSyubetu"), p.optSyubetu);
        p.fgTokusyoku = checkListFrame(setup, QStringLiteral("fgTokusyoku"), QStringLiteral("optTokusyoku"),
                                       p.optTokusyoku,
                                       {QStringLiteral("チェックした特色を既存の特色に追加します。"),
                                        QStringLiteral("チェックした特色の状態に全て上書します。"),
                                        QStringLiteral("チェックした特色を既存の特色から削除します。")});
        p.fgSyumoku =
            checkListFrame(setup, QStringLiteral("fgSyumoku"), QStringLiteral("optSyumoku"), p.optSyumoku);
        p.cboTrainClass = combo(QStringLiteral("cboTrainClass"),
                                {QStringLiteral("１"), QStringLiteral("２"), QStringLiteral("３")});
        p.cobTrain = combo(QStringLiteral("cobTrain"), {}, true);
        p.cobStation = combo(QStringLiteral("cobStation"), {}, true);
        p.cboBukkenKokai = combo(QStringLiteral("cboBukkenKokai"));
        p.cboGazoKokai =
            combo(QStringLiteral("cboGazoKokai"), {QStringLiteral("一般公開"), QStringLiteral("会員公開")});
        p.txtBukken = new VbTextBox(setup);
        p.txtBukken->setObjectName(QStringLiteral("txtBukken"));
        p.txtFuri = new VbTextBox(setup);
        p.txtFuri->setObjectName(QStringLiteral("txtFuri"));
        for (int i = 0; i < 2; ++i) {
            p.txtGyosya[std::size_t(i)] = new VbTextBox(setup);
            p.txtGyosya[std::size_t(i)]->setObjectName(element(QStringLiteral("txtGyosya"), i));
        }
        p.cmbSyubetu = combo(QStringLiteral("cmbSyubetu"),
                             {QStringLiteral("居住用"), QStringLiteral("事業用"), QStringLiteral("駐車場")});
        p.cobHeyaType = combo(QStringLiteral("cobHeyaType"), {}, true);
        // The type list drops 1.7 times the box's width as the box stands when it drops.
        connect(p.cobHeyaType, &VbComboBox::DropDown, this, [this] { sizeHeyaTypeList(); });
        p.cobSyougaku = combo(QStringLiteral("cobSyougaku"), {}, true);
        p.cobChuugaku = combo(QStringLiteral("cobChuugaku"), {}, true);
        p.rbnJisya[0] =
            named(new QRadioButton(QStringLiteral("はい"), setup), element(QStringLiteral("rbnJisya"), 0));
        p.rbnJisya[1] =
            named(new QRadioButton(QStringLiteral("いいえ"), setup), element(QStringLiteral("rbnJisya"), 1));
        // The two answers exclude each other through this group, so choosing one releases the
        // other.
        auto* jisya = new QButtonGroup(setup);
        jisya->addButton(p.rbnJisya[0]);
        jisya->addButton(p.rbnJisya[1]);
        p.txtKakunin = new VbTextBox(setup);
        p.txtKakunin->setObjectName(QStringLiteral("txtKakunin"));
        p.cobTantousha = combo(QStringLiteral("cobTantousha"), {}, true);
        p.frYoutube = named(new QFrame(setup), QStringLiteral("frYoutube"));
        auto* yt = new QVBoxLayout(p.frYoutube);
        yt->setContentsMargins(0, 0, 0, 0);
        static const char* ytCaptions[] = {"最新のYoutubeIDを取得", "YoutubeIDを削除する",
                                           "Youtube上から削除する"};
        for (int i = 0; i < 3; ++i) {
            p.optYoutube[std::size_t(i)] =
                named(new QRadioButton(QString::fromUtf8(ytCaptions[i]), p.frYoutube),
                      element(QStringLiteral("optYoutube"), i));
            yt->addWidget(p.optYoutube[std::size_t(i)]);
            p.optYoutube[std::size_t(i)]->setEnabled(false);  // usable once item 19 is ticked
        }
        p.optYoutube[0]->setToolTip(QStringLiteral("Youtube投稿機能で投稿された動画のYoutubeIDを取得します"));
        p.optYoutube[0]->setChecked(true);
        p.rbnPortalUp =
            named(new QPushButton(QStringLiteral("未公開"), setup), QStringLiteral("rbnPortalUp"));
        p.rbnPortalUp->setCheckable(true);
        // Unlike the ＨＰ toggle, this one changes its caption and colour without a message.
        connect(p.rbnPortalUp, &QPushButton::toggled, this, [this](bool on) {
            m_setupPanel->rbnPortalUp->setText(on ? QStringLiteral("公開") : QStringLiteral("未公開"));
            paintToggle(m_setupPanel->rbnPortalUp);
        });
        // toggled has not fired yet for either button, so their first colour has to be painted by
        // hand.
        paintToggle(p.rbnHpUp);
        paintToggle(p.rbnPortalUp);
        // Both boxes lead to the same check. A change in the property's box pulls the picture box
        // along, and a forbidden choice in the picture box is put back at once.
        connect(p.cboBukkenKokai, &VbComboBox::Click, this, &fDBDel::SyncGazoKokai);
        connect(p.cboGazoKokai, &VbComboBox::Click, this, &fDBDel::SyncGazoKokai);

        // One row an item: its check box, then its inputs.
        const std::vector<std::vector<QWidget*>> rows = {
            {p.cmbHide},
            {p.rbnHpUp},
            {p.cboDay, p.txtDate},
            {p.fgSyubetu->parentWidget()},
            {p.fgTokusyoku->parentWidget()},
            {p.cboTrainClass, p.cobTrain, p.cobStation},
            {p.cboBukkenKokai},
            {p.cboGazoKokai},
            {p.txtBukken, new QLabel(QStringLiteral("ﾌﾘｶﾞﾅ"), setup), p.txtFuri},
            {p.txtGyosya[0]},
            {p.txtGyosya[1]},
            {p.fgSyumoku->parentWidget()},
            {p.cmbSyubetu},
            {p.cobHeyaType},
            {p.cobSyougaku},
            {p.cobChuugaku},
            {p.rbnJisya[0], p.rbnJisya[1]},
            {new QLabel(QStringLiteral("確認日から"), setup), p.txtKakunin,
             new QLabel(QStringLiteral("日後"), setup)},
            {p.cobTantousha},
            {p.frYoutube},
            {p.rbnPortalUp}};
        // Three columns of seven items, so that the frame stays low beside the list.
        for (int i = 0; i < 21; ++i) {
            // Items run down a column before going on to the next, and each item takes two grid
            // columns. Item 16 lands in row 16 % 7 = 2 and column (16 / 7) * 2 = 4, with its
            // inputs in column 5.
            const int row = i % 7, col = (i / 7) * 2;
            grid->addWidget(p.chkSetup[std::size_t(i)], row, col, Qt::AlignTop);
            auto* line = new QHBoxLayout;
            for (QWidget* w : rows[std::size_t(i)])
                line->addWidget(w);
            line->addStretch(1);
            grid->addLayout(line, row, col + 1);
        }
        // The name list lies over the window, outside the frames.
        p.lvwBukken = named(new QTreeWidget(this), QStringLiteral("lvwBukken"));
        // Column 0 holds the name and column 1 its reading. sizeBukkenList gives the second one no
        // width, but lvwBukken_DblClick still reads it.
        p.lvwBukken->setColumnCount(2);
        p.lvwBukken->setHeaderHidden(true);
        p.lvwBukken->setRootIsDecorated(false);
        p.lvwBukken->hide();
        // The window's eventFilter gets the list's keys first and passes them to setupListEvent,
        // which handles choosing and leaving by keyboard.
        p.lvwBukken->installEventFilter(this);
        InputText::followFocus(p.lvwBukken, {}, [list = p.lvwBukken] { list->hide(); });
        connect(p.lvwBukken, &QTreeWidget::itemDoubleClicked, this, [this] { lvwBukken_DblClick(); });
        // The agent list lies in the scrolling view beside the frame, so it scrolls with its box.
        p.VsGyosyaList = new FlexGrid(QStringLiteral("VsGyosyaList"), setup->parentWidget() ? setup->parentWidget() : this);
        // Column 0 has no key; the five named columns are 1 to 5. The choice is read by key and
        // not by number, so 業者名 must stay among the keys.
        p.VsGyosyaList->setCols(6);
        static const char* agentKeys[] = {"業者No", "業者種別", "業者名", "業者Tel", "業者Email"};
        for (int c = 0; c < 5; ++c) {
            p.VsGyosyaList->setColKey(c + 1, QString::fromUtf8(agentKeys[c]));
            p.VsGyosyaList->setTextMatrix(0, c + 1, QString::fromUtf8(agentKeys[c]));
        }
        // One row means the headings alone, that is, an empty list.
        p.VsGyosyaList->setRows(1);
        p.VsGyosyaList->setSelectionMode(FlexGrid::SelByRow);
        p.VsGyosyaList->resize(420, 160);
        p.VsGyosyaList->hide();
        p.VsGyosyaList->installEventFilter(this);
        InputText::followFocus(p.VsGyosyaList, {}, [list = p.VsGyosyaList] { list->hide(); });
        connect(p.VsGyosyaList, &FlexGrid::DblClick, this, [this] { VsGyosyaList_DblClick(); });
        wireBukkenInputs();
    } else if (e == 1) {
        p.chkSetupG =
            named(new QCheckBox(QStringLiteral("種別"), setup), element(QStringLiteral("chkSetupG"), 0));
        // The handler takes an item number, but the agent panel has a single item, so 0 is passed.
        connect(p.chkSetupG, &QCheckBox::toggled, this, [this] { chkSetupG_Click(0); });
        grid->addWidget(p.chkSetupG, 0, 0);
        static const char* roles[] = {"元付業者", "客付業者", "オーナー"};
        auto* line = new QHBoxLayout;
        for (int i = 0; i < 3; ++i) {
            p.chkSyubetuG[std::size_t(i)] = named(new QCheckBox(QString::fromUtf8(roles[i]), setup),
                                                  element(QStringLiteral("chkSyubetuG"), i));
            line->addWidget(p.chkSyubetuG[std::size_t(i)]);
        }
        line->addStretch(1);
        grid->addLayout(line, 0, 1);
    } else {
        static const char* captions[] = {"理由", "職業",   "来店", "ランク", "担当者",  "契約",
                                         "人員", "ペット", "車等", "保証人", "接客管理"};
        static const char* names[] = {"cboCustRiyuu", "cboCustWorks", "cboCustRaiten", "cboRank",
                                      "cboTanto",     "cboKeiyaku",   "cboJinin",      "cboFree1",
                                      "cboFree2",     "cboFree3"};
        // Eleven items stand one below the other. The first ten have a combo box of the same
        // index; the eleventh has the check list, placed in row 10 after the loop.
        for (int i = 0; i < 11; ++i) {
            p.chkSetupC[std::size_t(i)] = named(new QCheckBox(QString::fromUtf8(captions[i]), setup),
                                                element(QStringLiteral("chkSetupC"), i));
            connect(p.chkSetupC[std::size_t(i)], &QCheckBox::toggled, this,
                    [this, i] { chkSetupC_Click(i); });
            grid->addWidget(p.chkSetupC[std::size_t(i)], i, 0);
            if (i < 10) {
                p.custCombos[std::size_t(i)] = combo(QString::fromLatin1(names[i]), {}, true);
                grid->addWidget(p.custCombos[std::size_t(i)], i, 1);
            }
        }
        // This box has fixed choices and is filled here once; FillCustomerSetup leaves it out. The
        // empty first entry stands for no value.
        p.custCombos[5]->addItems({QString(), QStringLiteral("個人"), QStringLiteral("法人")});
        // The box is editable, so typed characters must be filtered; its list of numbers comes
        // from FillCustomerSetup.
        connect(p.custCombos[6], &VbComboBox::KeyPress, this, &fDBDel::cboJinin_KeyPress);
        p.fgCustomer = checkListFrame(setup, QStringLiteral("fgCustomer"), QStringLiteral("optCustomerC"),
                                      p.optCustomerC);
        grid->addWidget(p.fgCustomer->parentWidget(), 10, 1);
    }
    setup->adjustSize();
}

// The publication toggles: pink while down, light green while up.
void fDBDel::paintToggle(QPushButton* toggle) {
    // Works from the button's present state, so it has to run after the state has changed, as it
    // does in the toggled handlers.
    VbControl::setBackColor(toggle, toggle->isChecked() ? VbControl::bgr(255, 192, 192) : VbControl::bgr(128, 255, 128));
}

// 会員公開 of the property forces 会員公開 of its pictures, ラフ公開 forces 一般公開.
void fDBDel::SyncGazoKokai() {
    SetupPanel& p = *m_setupPanel;
    // Index 2 gives 1 and index 3 gives 0; for 0 and 1 the result is -1 and the picture box stays
    // as the user left it. Comparing with the present index avoids setting a value that is already
    // there, which also ends the round if the change calls this slot again.
    const int forced = p.cboBukkenKokai->listIndex() == 2 ? 1 : p.cboBukkenKokai->listIndex() == 3 ? 0 : -1;
    if (forced >= 0 && p.cboGazoKokai->listIndex() != forced)
        p.cboGazoKokai->setListIndex(forced);
}

// ---- filling

void fDBDel::FillBukkenSetup() {
    // Fills the property panel's lists, builds its three check lists and sets every input to its
    // starting value. ResetSetupPanel runs it before RefreshKindLists, which puts the entries that
    // depend on the kind into those check lists. It can run many times, so the lists are cleared
    // before they are filled.
    SetupPanel& p = *m_setupPanel;
    p.cmbSyubetu->show();
    p.chkSetup[12]->show();
    p.chkSetup[7]->show();
    p.cboGazoKokai->show();
    p.cboBukkenKokai->clear();
    p.cboBukkenKokai->addItems({QStringLiteral("一般公開"), QStringLiteral("メール公開"),
                                QStringLiteral("会員公開"), QStringLiteral("ラフ公開")});
    p.cboBukkenKokai->setListIndex(0);
    p.cobTrain->clear();
    // A line entry carries its line's cache position plus one, a station entry its
    // station's (unnamed places are skipped, not renumbered).
    p.cobTrain->addItem(QString());
    // With lines A, an unnamed one and C in the cache, the box shows a blank, A and C. C stands at
    // list index 2 but carries 3, so the cache position must be taken from the entry's data and
    // not from its place in the list.
    for (int i = 0; i < ConfigSetting.Ensen.size(); ++i)
        if (!ConfigSetting.Ensen[i].Name.isEmpty())
            p.cobTrain->addItem(ConfigSetting.Ensen[i].Name, i + 1);
    p.cobStation->clear();
    p.cobStation->addItem(QString());
    // The stations offered at first are those of the first line in the cache, although the line
    // box itself starts with the blank entry. With no lines at all, the station box holds the
    // blank alone.
    if (!ConfigSetting.Ensen.isEmpty()) {
        const QList<EkiItem>& stations = ConfigSetting.Ensen.first().Stations;
        for (int t = 0; t < stations.size(); ++t)
            if (!stations[t].Name.isEmpty())
                p.cobStation->addItem(stations[t].Name, t + 1);
    }
    // The office's words for line and station, as set (empty by default).
    p.chkSetup[5]->setText(ConfigSetting.TrainNm + QStringLiteral("・") + ConfigSetting.StationNm);
    // Ties a new check list to a grid and shows it still empty; the items are added by
    // RefreshKindLists. The returned object belongs to the panel's unique_ptr, and the grid stays
    // with its frame.
    const auto make = [](FlexGrid* grid, int length) {
        auto list = std::make_unique<cVFCheckGrid>();
        list->setSourceVSFlexGridL(grid);
        list->setCodeCount(QString::number(length));
        list->setColorChange(true);
        list->Refresh();
        return list;
    };
    p.syumoku = make(p.fgSyumoku, 2);
    p.tokusen = make(p.fgSyubetu, 200);
    p.tokusyoku = make(p.fgTokusyoku, 200);
    sizeBukkenList();

    // The property tab comes to the front (after a restore its list is queried anew).
    SelectTab(1);
    // The flag is up just while code and not the user picks the first entry; it must come down
    // again straight after, or later choices would find it still set. The role box below follows
    // the same pattern.
    m_classSuppress = true;
    m_cmbClass->setListIndex(0);
    m_classSuppress = false;
    // Presses the first mode button of each of the three tabs, found by object name. A name that
    // is not found is passed over without notice, so renaming a button would silently drop it from
    // this reset.
    for (const char16_t* mode : {u"rbnOperationMode", u"rbnOperationModeG", u"rbnOperationModeC"})
        if (auto* b = findChild<QPushButton*>(element(QString::fromUtf16(mode), 0)))
            b->setChecked(true);
    m_roleSuppress = true;
    m_cboSyubetuG->setListIndex(0);
    m_roleSuppress = false;

    // The customer panel's mode option is set here, among the property defaults, so that panel
    // must already have been built.
    p.optCustomerC[0]->setChecked(true);
    p.cmbHide->setListIndex(0);
    p.cboDay->setListIndex(0);
    p.txtDate->setText(today());
    p.optSyubetu[0]->setChecked(true);
    p.optTokusyoku[0]->setChecked(true);
    p.optSyumoku[0]->setChecked(true);
    p.cboTrainClass->setListIndex(0);
    p.cboBukkenKokai->setListIndex(0);
    p.cboGazoKokai->setListIndex(0);
    p.cmbSyubetu->setListIndex(0);
    ldb::Database db;
    // Each pair is a box and the number of the list that fills it. The first entry is chosen only
    // where the fill left some text in the box; otherwise no index is set.
    for (const auto& [box, list] :
         {std::pair{p.cobTantousha, 21}, std::pair{p.cobSyougaku, 13}, std::pair{p.cobChuugaku, 14}}) {
        mShellKt::FillRankCombo(box, list, db);
        if (!box->currentText().isEmpty())
            box->setListIndex(0);
    }
}

void fDBDel::FillCustomerSetup() {
    // Fills the customer panel's combo boxes, takes the names of the three free items from the
    // settings and builds the 接客管理 check list from its master table. ResetSetupPanel calls it for
    // the customer tab or for a reset of everything.
    SetupPanel& p = *m_setupPanel;
    static const int lists[] = {5, 3, 4, 1, 2};
    ldb::Database none;
    // The array gives the list number for boxes 0 to 4, so box 0 takes list 5 and box 4 takes list
    // 2. Box 5 has its fixed entries and box 6 its numbers.
    for (int i = 0; i < 5; ++i)
        mShellKt::FillRankCombo(p.custCombos[std::size_t(i)], lists[i], none);
    // The three free items take consecutive lists: boxes 7, 8 and 9 get 18, 19 and 20.
    for (int i = 0; i < 3; ++i)
        mShellKt::FillRankCombo(p.custCombos[std::size_t(7 + i)], 18 + i, none);
    // Cleared first, since a second reset would otherwise add the numbers again. The entries run
    // from 0 to 30, so an entry's index equals its number.
    p.custCombos[6]->clear();
    for (int n = 0; n <= 30; ++n)
        p.custCombos[6]->addItem(QString::number(n));
    // The display names as the office keeps them: one it cleared stays empty.
    p.chkSetupC[7]->setText(ConfigSetting.Free1Name);
    p.chkSetupC[8]->setText(ConfigSetting.Free2Name);
    p.chkSetupC[9]->setText(ConfigSetting.Free3Name);
    p.sekkyaku = std::make_unique<cVFCheckGrid>();
    p.sekkyaku->setSourceVSFlexGridL(p.fgCustomer);
    p.sekkyaku->Reset();
    // This one is opened, as the statuses are read straight from the table here; the object handed
    // to the combo fills above is left unopened.
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 接客状況マスタ ORDER BY 表示順番 ASC"),
                                         ldb::RecordsetKind::Snapshot);
    // The key is a running number in display order, starting at 1, and not a value from the row.
    // The third status by 表示順番 gets key 3, so changing the display order changes which status a
    // key means. An empty table leaves the list without items.
    int key = 0;
    for (; !rs.eof(); rs.moveNext())
        p.sekkyaku->CheckItems()->Add(QString::number(++key), rs.field(u"状況名称").text());
    // The recordset is closed before the database it was read from.
    rs.close();
    mShellKt::CloseObjects(db);
    p.sekkyaku->setCheckColor(255);
    p.sekkyaku->setColorChange(true);
    p.sekkyaku->setCodeCount(QStringLiteral("200"));
    p.sekkyaku->Refresh();
}

// Fits the panels to the kind chosen in m_cboSyubetu: the type list, the school items, the
// check-list contents and the items that are barred. It works on the check lists without testing
// them, so FillBukkenSetup must have created them first.
void fDBDel::RefreshKindLists() {
    SetupPanel& p = *m_setupPanel;
    const int k = m_cboSyubetu->listIndex();
    m_syubetu = k;
    // Everything is enabled before the locks at the end are set, so that a lock left by the kind
    // chosen before does not stay on.
    for (QCheckBox* c : p.chkSetup)
        c->setEnabled(true);
    for (QCheckBox* c : p.chkSetupC)
        c->setEnabled(true);
    p.chkSetupG->setEnabled(true);
    for (const auto* options : {&p.optSyubetu, &p.optTokusyoku, &p.optSyumoku, &p.optCustomerC})
        for (QRadioButton* b : *options)
            b->setEnabled(true);
    p.chkSetup[13]->show();
    p.cobHeyaType->show();
    sizeHeyaTypeList();
    ldb::Database none;
    // Kinds 0, 1 and 2 have type lists of their own: 6, 17 and 22. With any other choice, or none,
    // the box is filled by FillRankNameCombo from list 6.
    if (k >= 0 && k <= 2)
        mShellKt::FillRankCombo(p.cobHeyaType, k == 0 ? 6 : k == 1 ? 17 : 22, none);
    else
        mShellKt::FillRankNameCombo(p.cobHeyaType, 6, none);
    // The school ticks go for every kind, before the items may be hidden. Unticking also locks
    // their boxes through chkSetup_Click, so a hidden item cannot remain ticked.
    for (int i : {14, 15})
        p.chkSetup[std::size_t(i)]->setChecked(false);
    if (!p.cobHeyaType->currentText().isEmpty())
        p.cobHeyaType->setListIndex(0);
    // Only kinds 0 and 2 have school items. For the others the check boxes and their combo boxes
    // are hidden and the check boxes disabled as well.
    const bool schools = k == 0 || k == 2;
    for (QWidget* w :
         std::initializer_list<QWidget*>{p.chkSetup[14], p.chkSetup[15], p.cobSyougaku, p.cobChuugaku})
        w->setVisible(schools);
    p.chkSetup[14]->setEnabled(schools);
    p.chkSetup[15]->setEnabled(schools);

    const SettingsReader cfg(SettingsPaths::sysDatFile(StoreTables::SelectNumber()));
    // Anything outside 0 to 2 is folded to -1 here, so its column count is looked up under
    // Tokusen-1. The tokusyoku name below uses the index as it is, so index 3 would give
    // Tokusyoku3.
    const int tokusenKind = k >= 0 && k <= 2 ? k : -1;
    const int tokusenCols = cfg.readLong(QStringLiteral("CheckCols-1"),
                                         QStringLiteral("Tokusen") + QString::number(tokusenKind), 0);
    const int tokusyokuCols =
        cfg.readLong(QStringLiteral("CheckCols-1"), QStringLiteral("Tokusyoku") + QString::number(k), 0);
    // Empties a list and numbers the new items from 1 in the order of the settings; unnamed ones
    // are not skipped, so key and position stay in step. A null source leaves the list empty.
    // Refresh comes last, when items and column count are both in place.
    const auto fill = [](cVFCheckGrid& list, const QList<TokuItem>* items, int cols) {
        list.Reset();
        if (items != nullptr) {
            int key = 0;
            for (const TokuItem& item : *items)
                list.CheckItems()->Add(QString::number(++key), item.Name);
        }
        list.setColumnCount(cols);
        list.Refresh();
    };
    // The range test comes before the address is taken, so the settings arrays are never indexed
    // with a kind outside 0 to 2.
    fill(*p.tokusen, tokusenKind >= 0 ? &ConfigSetting.Tokusen[std::size_t(tokusenKind)].Items : nullptr,
         tokusenCols);
    fill(*p.tokusyoku, k >= 0 && k <= 2 ? &ConfigSetting.Syubetu[std::size_t(k)].Tokusyoku : nullptr,
         tokusyokuCols);
    p.syumoku->Reset();
    // Two fixed names exist for kinds 0 and 1 only. For the rest the list stays empty, and the
    // locks below bar its item.
    if (k == 0 || k == 1) {
        p.syumoku->CheckItems()->Add(QStringLiteral("1"),
                                     ConfigSetting.Syubetu[std::size_t(k)].SyumokuName[0]);
        p.syumoku->CheckItems()->Add(QStringLiteral("2"),
                                     ConfigSetting.Syubetu[std::size_t(k)].SyumokuName[1]);
    }
    p.syumoku->setColumnCount(0);
    p.syumoku->Refresh();

    // Bars an item. The tick is taken off first, which turns its check list off through
    // chkSetup_Click; then the box itself and its three mode options are disabled, so the user
    // cannot tick it again.
    const auto lockItem = [&p](int item, std::array<QRadioButton*, 3>& options) {
        p.chkSetup[std::size_t(item)]->setChecked(false);
        p.chkSetup[std::size_t(item)]->setEnabled(false);
        for (QRadioButton* b : options)
            b->setEnabled(false);
    };
    // Without one of the three known kinds there are no entries for 特選, 特色 and 種目, so all three
    // are barred. Kind 2 loses just 種目.
    if (k < 0 || k > 2) {
        lockItem(3, p.optSyubetu);
        lockItem(4, p.optTokusyoku);
        lockItem(11, p.optSyumoku);
    } else if (k == 2) {
        lockItem(11, p.optSyumoku);
    }
}

// ---- ticks

void fDBDel::setUsable(QWidget* input, bool usable) {
    // The colour follows the state only for the inputs named by colouredInputs(); another widget
    // is enabled or disabled and keeps its background.
    input->setEnabled(usable);
    if (m_setupPanel->colouredInputs().contains(input))
        VbControl::setBackColor(input, usable ? kUsable : kUnusable);
}

// Passes an item's tick on to its inputs and applies the extra rules of single items. It runs for
// ticks set by the user and by code alike, so a branch must also be right during a reset or a
// lock.
void fDBDel::chkSetup_Click(int item) {
    SetupPanel& p = *m_setupPanel;
    const bool on = p.chkSetup[std::size_t(item)]->isChecked();
    switch (item) {
    case 0:
        p.cmbHide->setEnabled(on);
        break;
    case 6:
        p.cboBukkenKokai->setEnabled(on);
        break;
    case 7:
        p.cboGazoKokai->setEnabled(on);
        break;
    case 1:
        // The notice appears on ticking only, and its wording follows the button's present
        // position. A reset just unticks, so it does not bring the notice up.
        p.rbnHpUp->setEnabled(on);
        if (on)
            MsgBox::show(p.rbnHpUp->text() +
                             (p.rbnHpUp->isChecked()
                                  ? QStringLiteral("に設定すると画像も公開に設定されます。")
                                  : QStringLiteral("に設定すると画像も未公開に設定されます。")),
                         MsgBox::vbInformation, QStringLiteral("HP公開"), this);
        break;
    case 2:
        p.cboDay->setEnabled(on);
        p.txtDate->setEnabled(on);
        break;
    case 3:
        // The list is used without a test for null. That holds as long as ticks are cleared before
        // the lists are released, the order kept in ResetSetupPanel.
        p.tokusen->setEnabled(on);
        break;
    case 4:
        p.tokusyoku->setEnabled(on);
        break;
    case 11:
        p.syumoku->setEnabled(on);
        break;
    case 5:
        p.cboTrainClass->setEnabled(on);
        setUsable(p.cobTrain, on);
        // A station can be chosen only once a line stands in the line box: ticking the item with a
        // blank line unlocks the line boxes and leaves the station locked.
        setUsable(p.cobStation, on && !p.cobTrain->currentText().isEmpty());
        break;
    case 8:
        setUsable(p.txtBukken, on);
        setUsable(p.txtFuri, on);
        break;
    case 9:
        setUsable(p.txtGyosya[0], on);
        break;
    case 10:
        setUsable(p.txtGyosya[1], on);
        break;
    case 12: {
        // Changing the kind excludes 種目, 特選 and 特色, whose choices depend on the kind. Each pair
        // joins an item's number with its mode options.
        const std::array<std::pair<int, std::array<QRadioButton*, 3>*>, 3> excluded = {
            std::pair{11, &p.optSyumoku}, std::pair{3, &p.optSyubetu}, std::pair{4, &p.optTokusyoku}};
        const std::array<FlexGrid*, 3> grids = {p.fgSyumoku, p.fgSyubetu, p.fgTokusyoku};
        // Unticking an excluded item calls this method again for that item, which switches its
        // check list off before its box and options are disabled below.
        if (on) {
            for (const auto& [other, options] : excluded)
                if (p.chkSetup[std::size_t(other)]->isChecked())
                    p.chkSetup[std::size_t(other)]->setChecked(false);
        }
        if (on || m_cboSyubetu->listIndex() != 2) {
            for (const auto& [other, options] : excluded) {
                p.chkSetup[std::size_t(other)]->setEnabled(!on);
                for (QRadioButton* b : *options)
                    b->setEnabled(!on);
            }
            for (FlexGrid* g : grids)
                g->setEnabled(!on);
        }
        if (on)
            MsgBox::show(QStringLiteral(
                             "種別の変更を行なう場合は、種目、特選、特色の情報を設定することはできません。\n"
                             "※種別の変更を行なうと、種目、特選、特色のチェック状態はリセットされるのでご注意"
                             "ください。"),
                         MsgBox::vbInformation, QStringLiteral("種別変更"), this);
        setUsable(p.cmbSyubetu, on);
        break;
    }
    case 13:
        setUsable(p.cobHeyaType, on);
        break;
    case 14:
        setUsable(p.cobSyougaku, on);
        break;
    case 15:
        setUsable(p.cobChuugaku, on);
        break;
    case 18:
        setUsable(p.cobTantousha, on);
        break;
    case 16:
        p.rbnJisya[0]->setEnabled(on);
        p.rbnJisya[1]->setEnabled(on);
        break;
    case 17:
        setUsable(p.txtKakunin, on);
        break;
    case 19:
        // All three choices open and close together; which of them is selected is not changed by
        // the tick.
        for (QRadioButton* b : p.optYoutube)
            b->setEnabled(on);
        break;
    case 20:
        p.rbnPortalUp->setEnabled(on);
        break;
    default:
        break;
    }
}

void fDBDel::chkSetupC_Click(int item) {
    SetupPanel& p = *m_setupPanel;
    const bool on = p.chkSetupC[std::size_t(item)]->isChecked();
    // Item 10 has no combo box and works on the check list. That list does not exist before
    // FillCustomerSetup has run, hence the test.
    if (item < 10)
        p.custCombos[std::size_t(item)]->setEnabled(on);
    else if (p.sekkyaku)
        p.sekkyaku->setEnabled(on);
}

void fDBDel::chkSetupG_Click(int) {
    SetupPanel& p = *m_setupPanel;
    // The three roles can be ticked only while the 種別 item is ticked; their own ticks are kept
    // when it is taken off.
    for (QCheckBox* c : p.chkSyubetuG)
        c->setEnabled(p.chkSetupG->isChecked());
}

void fDBDel::cboJinin_KeyPress(int& keyAscii) {
    // The converter is shared through the panel, so settings left by an earlier use are cleared
    // before the digits-only pattern is set. The key code comes by reference, which lets a refused
    // key be altered before the box takes it.
    cAsciiCode& k = m_setupPanel->keys;
    k.StyleReset();
    k.setPressChar(QStringLiteral("[0-9]"));
    k.KeyAsciiConv(keyAscii, true);
}

// ---- reset and enabling

void fDBDel::ResetSetupPanel(int tab, bool all) {
    // Brings a tab back to its starting state in a fixed order: untick, enable, set the defaults,
    // refill, disable. Tab 0 is properties, 1 agents and 2 customers; all widens the enabling and
    // the refilling to every panel. Tab 0 also takes the ticks off the other two panels.
    SetupPanel& p = *m_setupPanel;
    if (tab == 0) {
        // The ticks go first, while the check lists still exist: unticking items 3, 4 or 11 runs
        // chkSetup_Click, which uses those lists.
        for (QCheckBox* c : p.chkSetup)
            c->setChecked(false);
        p.chkSetupG->setChecked(false);
        for (QCheckBox* c : p.chkSetupC)
            c->setChecked(false);
    } else if (tab == 1) {
        p.chkSetupG->setChecked(false);
    } else {
        for (QCheckBox* c : p.chkSetupC)
            c->setChecked(false);
    }
    // Inputs are opened while their values are set and closed again by the matching call at the
    // end, since no item of the tab is ticked after a reset.
    EnableSetupInputs(true, all, tab);
    // From here until the refill is done, putting the ＨＰ button back up does not bring its
    // message.
    p.resetting = true;
    if (tab == 1) {
        // The starting choice is 元付業者 alone.
        p.chkSyubetuG[0]->setChecked(true);
        p.chkSyubetuG[1]->setChecked(false);
        p.chkSyubetuG[2]->setChecked(false);
    } else if (tab == 2) {
        for (VbComboBox* c : p.custCombos)
            c->setEditText(QString());
        // The old list is released before FillCustomerSetup ties a new one to the same grid.
        p.sekkyaku.reset();
    } else {
        p.cmbHide->setListIndex(0);
        p.rbnHpUp->setChecked(false);
        p.rbnPortalUp->setChecked(false);
        p.cboDay->setListIndex(0);
        p.txtDate->setText(today());
        p.cboTrainClass->setListIndex(0);
        p.optSyumoku[0]->setChecked(true);
        p.optSyubetu[0]->setChecked(true);
        p.optTokusyoku[0]->setChecked(true);
        p.cboBukkenKokai->setListIndex(0);
        p.cboGazoKokai->setListIndex(0);
        // Input completion is a setting shared beyond this panel, so its value is kept, switched
        // off while the two name boxes are cleared, and put back at once.
        const int autoComp = AutoCompSettings.InputAutoComp;
        AutoCompSettings.InputAutoComp = 0;
        p.txtBukken->clear();
        p.txtFuri->clear();
        AutoCompSettings.InputAutoComp = autoComp;
        // Marks the coming text changes as made by code, as the two double-click methods do when
        // they fill a box. It must be down again afterwards so that typing is told apart from
        // them.
        p.nameChosen = true;
        for (VbTextBox* box : p.txtGyosya) {
            box->clear();
            // The tag is emptied together with the text, so that nothing from the agent chosen
            // before outlives the cleared box.
            VbControl::setTag(box, QString());
        }
        p.VsGyosyaList->setRows(1);
        p.VsGyosyaList->hide();
        p.nameChosen = false;
        for (VbComboBox* c : {p.cmbSyubetu, p.cobHeyaType, p.cobChuugaku, p.cobSyougaku})
            c->setListIndex(0);
        p.rbnJisya[0]->setChecked(true);
        p.txtKakunin->clear();
        p.cobTantousha->setListIndex(0);
        // The three lists are released here and made anew by FillBukkenSetup just below. In
        // between the pointers are null, and the check-list getters return null too.
        p.syumoku.reset();
        p.tokusen.reset();
        p.tokusyoku.reset();
    }
    if (tab == 0 || all) {
        // The order matters: the first call creates the check lists and the second fills them for
        // the present kind.
        FillBukkenSetup();
        RefreshKindLists();
    }
    if (tab == 2 || all)
        FillCustomerSetup();
    p.resetting = false;
    EnableSetupInputs(false, all, tab);
}

// Switches the inputs of one tab, or of all, without looking at the ticks; ResetSetupPanel uses it
// in pairs around its work. Check boxes of the items themselves are not touched.
void fDBDel::EnableSetupInputs(bool enabled, bool all, int tab) {
    SetupPanel& p = *m_setupPanel;
    QList<VbComboBox*> combos;
    if (all) {
        // The three boxes left out choose the class, kind and role of the lists. They are not
        // inputs of an item and must stay usable whatever is ticked.
        for (VbComboBox* c : findChildren<VbComboBox*>())
            if (c != m_cmbClass && c != m_cboSyubetu && c != m_cboSyubetuG)
                combos << c;
    } else if (tab == 0) {
        combos = p.propertyCombos();
    } else if (tab == 2) {
        combos = QList<VbComboBox*>(p.custCombos.begin(), p.custCombos.end());
    }
    for (VbComboBox* c : combos)
        c->setEnabled(enabled);
    if (all || tab == 0) {
        for (QWidget* w : std::initializer_list<QWidget*>{p.rbnHpUp, p.rbnPortalUp, p.txtDate, p.rbnJisya[0],
                                                          p.rbnJisya[1]})
            w->setEnabled(enabled);
        // A list may have been released or not yet made, so null entries are passed over.
        for (cVFCheckGrid* list : {p.syumoku.get(), p.tokusen.get(), p.tokusyoku.get()})
            if (list != nullptr)
                list->setEnabled(enabled);
        // These inputs go grey and the text boxes below are disabled whatever the argument says:
        // the text boxes are opened only by ticking their item. Code can still clear them while
        // they are disabled.
        for (QWidget* w : p.colouredInputs())
            VbControl::setBackColor(w, kUnusable);
        for (QWidget* w : std::initializer_list<QWidget*>{p.txtBukken, p.txtFuri, p.txtGyosya[0],
                                                          p.txtGyosya[1], p.txtKakunin})
            w->setEnabled(false);
    }
    if (all || tab == 1)
        for (QCheckBox* c : p.chkSyubetuG)
            c->setEnabled(enabled);
    if ((all || tab == 2) && p.sekkyaku)
        p.sekkyaku->setEnabled(enabled);
}

// ---- name completion

// Sized from the name box as it is laid out now: taken again each time the list is placed
// under the box, since the box has its width only once the panel has been shown.
void fDBDel::sizeBukkenList() {
    SetupPanel& p = *m_setupPanel;
    // With a name box 200 pixels wide the list becomes 220 by 120, its first column 200 and its
    // second 0, which hides the reading.
    p.lvwBukken->resize(p.txtBukken->width() + 20, 120);
    p.lvwBukken->setColumnWidth(0, p.txtBukken->width());
    p.lvwBukken->setColumnWidth(1, 0);
}

// 1.7 times the box's width in twips, to the nearest whole number, back in pixels.
void fDBDel::sizeHeyaTypeList() {
    SetupPanel& p = *m_setupPanel;
    // 15 twips make a pixel at 96 dpi. A box of 102 pixels is 1530 twips; 1.7 times that is 2601,
    // and the whole-number division by 15 gives 173 pixels.
    constexpr int twips = 15;
    p.cobHeyaType->setDropDownWidth(int(std::lround(p.cobHeyaType->width() * twips * 1.7)) / twips);
}

void fDBDel::lvwBukken_DblClick() {
    SetupPanel& p = *m_setupPanel;
    QTreeWidgetItem* item = p.lvwBukken->currentItem();
    // With no entry selected there is nothing to take over, and the list stays open.
    if (item == nullptr)
        return;
    // Both boxes are written under the flag, so that the texts count as chosen and not typed. It
    // stays up until the list is hidden, covering the change of focus as well.
    p.nameChosen = true;
    p.txtBukken->setText(item->text(0));
    p.txtFuri->setText(item->text(1));
    // The focus moves to the name box before the list is hidden; hiding a widget that has the
    // focus would let Qt pass it on to some other one.
    p.txtBukken->setFocus();
    p.txtBukken->setCursorPosition(int(p.txtBukken->text().size()));
    p.lvwBukken->hide();
    p.nameChosen = false;
}

void fDBDel::VsGyosyaList_DblClick() {
    SetupPanel& p = *m_setupPanel;
    FlexGrid* list = p.VsGyosyaList;
    // Both agent boxes share the one list; gyosyaServed says which of them, 0 or 1, it is open for
    // and must be right before the list is used.
    VbTextBox* box = p.txtGyosya[std::size_t(p.gyosyaServed)];
    p.nameChosen = true;
    // Row 0 is the heading, so only rows from 1 up are a choice. With none selected the box is
    // cleared, and the list is closed in either case.
    if (list->Row() >= 1)
        box->setText(list->TextMatrix(list->Row(), list->ColIndex(QStringLiteral("業者名"))));
    else
        box->clear();
    p.nameChosen = false;
    list->hide();
}

bool fDBDel::eventFilter(QObject* watched, QEvent* event) {
    // A change in size of the first or third part of a splitter lays out that tab's panes again.
    // The event is not used up here and goes on to the checks below.
    if (event->type() == QEvent::Resize)
        for (int e = 0; e < 3; ++e)
            if (QSplitter* split = m_splitters[std::size_t(e)];
                split != nullptr && (watched == split->widget(0) || watched == split->widget(2)))
                arrangeRecordPanes(e);
    // The set-up lists are asked first, and listKeyEvent only if they did not take the event. True
    // ends the event here; otherwise the base class decides.
    if (setupListEvent(watched, event) || listKeyEvent(watched, event))
        return true;
    return QWidget::eventFilter(watched, event);
}

bool fDBDel::setupListEvent(QObject* watched, QEvent* event) {
    // Events can arrive before the first panel is built, and then there are no lists to compare
    // with.
    if (!m_setupPanel)
        return false;
    SetupPanel& p = *m_setupPanel;
    if (watched == p.lvwBukken) {
        // The name list answers keys only while its tag is filled; otherwise they go to the tree
        // as usual.
        if (event->type() != QEvent::KeyPress || VbControl::tag(p.lvwBukken).isEmpty())
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Up on the first entry leads back to the name box, as Escape does from any entry. In an
        // empty list both sides are null, so Up leaves it too.
        const bool first = p.lvwBukken->currentItem() == p.lvwBukken->topLevelItem(0);
        if ((key == Qt::Key_Up && first) || key == Qt::Key_Escape) {
            p.lvwBukken->hide();
            p.txtBukken->setFocus();
            return true;
        }
        // Qt reports the main key as Return and the one on the keypad as Enter; either chooses the
        // entry as a double click would.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            lvwBukken_DblClick();
            return true;
        }
        return false;
    }
    if (watched == p.VsGyosyaList) {
        // Only the two Enter keys are taken; arrows and other keys fall through to the grid, which
        // moves its own row.
        if (event->type() == QEvent::KeyPress &&
                 (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                  static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter)) {
            VsGyosyaList_DblClick();
            return true;
        }
    }
    return false;
}

// ---- read by the bulk edit

cVFCheckGrid* fDBDel::SyumokuCheckList() const {
    // Null until the panel has been built and filled, so the caller has to test it. The panel
    // keeps ownership, and a reset replaces the list: ask again each time and do not store the
    // pointer.
    return m_setupPanel ? m_setupPanel->syumoku.get() : nullptr;
}
cVFCheckGrid* fDBDel::TokusenCheckList() const {
    return m_setupPanel ? m_setupPanel->tokusen.get() : nullptr;
}
cVFCheckGrid* fDBDel::TokusyokuCheckList() const {
    return m_setupPanel ? m_setupPanel->tokusyoku.get() : nullptr;
}
// This list is made by FillCustomerSetup, so it is replaced by a reset of the customer tab or of
// everything, and not by a reset of the property tab alone.
cVFCheckGrid* fDBDel::SekkyakuCheckList() const {
    return m_setupPanel ? m_setupPanel->sekkyaku.get() : nullptr;
}
