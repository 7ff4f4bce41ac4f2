// The photo register's controls: the tool bar ssBar (menu bar and button band), the
// image pane (thumbnail list listpict and the tool panel SSActiveTabs1), the detail
// panel of the selected image and the status bar.

#include "photo/fPictMast.h"
#include "ui/WindowFrame.h"
#include "core/syslib/SysLib_windows.h"

#include "core/input/cSpinBox.h"
#include "photo/cThumsPicture.h"
#include "platform/controls/UpDownButtons.h"
#include "platform/controls/VbTextBox.h"
#include "ui/Ribbon.h"
#include "ui/ToolBar.h"
#include "ui/grid/FlexGrid.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds names in the style of a control array: pbPage and 2 give pbPage(2). Controls are looked
// up by object name, so the format must stay the same everywhere.
QString indexed(const QString& name, int index) {
    return name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

// The button gets no parent here; the layout the caller adds it to supplies one. Its index serves
// both as the id in the group and as the number in the name, so the checked id leads straight to
// the control.
QRadioButton* radio(QButtonGroup* group, const QString& name, int index, const QString& caption) {
    auto* r = new QRadioButton(caption);
    r->setObjectName(indexed(name, index));
    group->addButton(r, index);
    return r;
}

QCheckBox* check(const QString& name, const QString& caption) {
    auto* c = new QCheckBox(caption);
    c->setObjectName(name);
    return c;
}

// A spin box over a text box and an up-down pair, as the settings table describes it.
QWidget* spin(QObject* owner, cSpinBox*& box, const QString& textName, double step, const QString& format,
              double min, double max, const QString& caption = {}, const QString& note = {}) {
    // Returns the row holding the controls and hands the cSpinBox back through box, so the caller
    // passes the form's member. The row has no parent until the caller adds it to a layout.
    auto* holder = new QWidget;
    auto* l = new QHBoxLayout(holder);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    if (!caption.isEmpty()) {
        auto* label = new QLabel(caption);
        // The first three letters of textName are taken as a prefix and replaced: txtSpecWidth
        // gives labSpecWidth, udSpecWidth and oSpecWidth. A name without a three-letter prefix
        // would lose part of itself.
        label->setObjectName(QStringLiteral("lab") + textName.mid(3));
        label->setMinimumWidth(48);
        l->addWidget(label);
    }
    auto* t = new VbTextBox(textName, nullptr);
    t->setAlignment(Qt::AlignRight);
    t->setFixedWidth(60);
    auto* ud = new UpDownButtons(QStringLiteral("ud") + textName.mid(3), nullptr);
    ud->setFixedSize(16, t->sizeHint().height());
    // The timers and the spin box belong to the form, not to the row of widgets, so they last as
    // long as the form does.
    auto* t1 = new QTimer(owner);
    auto* t2 = new QTimer(owner);
    l->addWidget(t);
    l->addWidget(ud);
    if (!note.isEmpty())
        l->addWidget(new QLabel(note));
    l->addStretch();
    box = new cSpinBox(owner);
    box->setObjectName(QStringLiteral("o") + textName.mid(3));
    box->setSourceTextBox(t);
    box->setSourceUpDown(ud);
    box->setSourceTimer1(t1);
    box->setSourceTimer2(t2);
    box->setInterval1(200);
    box->setInterval2(20);
    box->setFormatNumeric(format);
    box->setIncrement(step);
    box->setMin(min);
    box->setMax(max);
    // The value is set last, after format, step and limits, and starts at the lower limit: the
    // ratio box, with limits 0.1 to 5, starts at 0.1.
    box->setValue(min);
    return holder;
}

// The key becomes the page's object name and the order of the calls fixes the tab index, so
// inserting a page shifts the index of those after it.
QWidget* page(QTabWidget* tabs, const QString& key, const QString& caption) {
    auto* w = new QWidget;
    w->setObjectName(key);
    tabs->addTab(w, caption);
    return w;
}

// The slotList of the automatic resize and watermark pages, in the order shown.
const int kAutoSlots[] = {1, 2, 11, 12, 4, 5, 6, 7, 8, 13, 14, 15, 16, 17, 18, 19, 20,
                          21, 22, 23, 24, 25, 26, 27, 28, 0, 9};

// Turns a slot into the number the user knows. Plans 3 and 4 are slots 11 and 12. Photos skip the
// slots between: 4 to 8 are photos 1 to 5 and 13 to 27 are photos 6 to 20, so slot 13 gives 13 - 7
// = 6.
QString slotCaption(int slot) {
    switch (slot) {
    case 0: return QStringLiteral("原紙");
    case 9: return QStringLiteral("地図");
    case 28: return QStringLiteral("写真21以降");
    case 1: case 2: return QStringLiteral("間取") + QString::number(slot);
    case 11: case 12: return QStringLiteral("間取") + QString::number(slot - 8);
    // Expects a slot from kAutoSlots. Slot 3 is not in that list and would come out as photo 0,
    // and slot 10 would repeat photo 3.
    default: return QStringLiteral("写真") + QString::number(slot <= 8 ? slot - 3 : slot - 7);
    }
}

// Lays out a heading check box and one box per slot, three to a row. The offset keeps the names of
// the two pages apart: slot 11 is chkGazou(11) on the resize page and chkGazou(111) on the
// watermark page. It must stay larger than the highest slot, 28.
QWidget* autoPage(QTabWidget* tabs, const QString& key, const QString& caption, const QString& heading,
                  const QString& headingName, int offset) {
    QWidget* w = page(tabs, key, caption);
    auto* g = new QGridLayout(w);
    g->addWidget(check(headingName, heading), 0, 0, 1, 3);
    int i = 0;
    for (int s : kAutoSlots) {
        auto* c = check(indexed(QStringLiteral("chkGazou"), offset + s), slotCaption(s));
        // Row 0 belongs to the heading, hence the 1. The fifth box, i = 4, lands in row 2, column
        // 1.
        g->addWidget(c, 1 + i / 3, i % 3);
        ++i;
    }
    // After the 27 boxes i / 3 is 9, so row 11, below the last box in row 9, takes the spare
    // height and keeps the boxes together at the top.
    g->setRowStretch(2 + i / 3, 1);
    return w;
}

} // namespace

// Builds the menus and the button band from one set of ids. An id is what ssBar_ToolClick
// receives, so it must match the text tested there; captions can change freely.
void fPictMast::buildToolBar() {
    m_bar = new ToolBar(QStringLiteral("ssBar"), this);
    ToolBar& b = *m_bar;
    b.addMenuHeading(QStringLiteral("ID_TopFile"), QStringLiteral("ﾌｧｲﾙ(&F)"));
    b.addTool(QStringLiteral("ID_TopFile"), QStringLiteral("ID_Open"), QStringLiteral("画像登録(&O)"));
    b.addTool(QStringLiteral("ID_TopFile"), QStringLiteral("ID_Plan"), QStringLiteral("間取作成(&R)"));
    b.addSeparator(QStringLiteral("ID_TopFile"));
    b.addTool(QStringLiteral("ID_TopFile"), QStringLiteral("ID_SaveOption"), QStringLiteral("保存設定(&E)"));
    b.addSeparator(QStringLiteral("ID_TopFile"));
    // ID_DelFrame is an entry of the file menu and at the same time the parent of the two delete
    // tools that follow, so it is added before them.
    b.addSubPopup(QStringLiteral("ID_TopFile"), QStringLiteral("ID_DelFrame"), QStringLiteral("削除(&D)"));
    b.addTool(QStringLiteral("ID_DelFrame"), QStringLiteral("ID_Delete"), QStringLiteral("選択削除(&S)"));
    b.addTool(QStringLiteral("ID_DelFrame"), QStringLiteral("ID_ALLDelete"), QStringLiteral("全て削除(&A)"));
    b.addSeparator(QStringLiteral("ID_TopFile"));
    b.addTool(QStringLiteral("ID_TopFile"), QStringLiteral("ID_Close"), QStringLiteral("閉じる(&C)"));
    b.addMenuHeading(QStringLiteral("ID_TopSelect"), QStringLiteral("選択(&S)"));
    b.addTool(QStringLiteral("ID_TopSelect"), QStringLiteral("ID_Select"), QStringLiteral("全選択/解除"));
    // The id does not follow the caption: ID_Rename is the entry that reverses the selection, and
    // the handler has to be read with that in mind.
    b.addTool(QStringLiteral("ID_TopSelect"), QStringLiteral("ID_Rename"), QStringLiteral("反転選択"));
    b.addMenuHeading(QStringLiteral("ID_PhotoTool"), QStringLiteral("画像(&I)"));
    b.addTool(QStringLiteral("ID_PhotoTool"), QStringLiteral("ID_Resize"), QStringLiteral("リサイズ設定(&R)"));
    b.addTool(QStringLiteral("ID_PhotoTool"), QStringLiteral("ID_AutoResize"), QStringLiteral("自動リサイズ設定(&A)"));
    b.addSeparator(QStringLiteral("ID_PhotoTool"));
    b.addTool(QStringLiteral("ID_PhotoTool"), QStringLiteral("ID_Secret"), QStringLiteral("電子透かし設定(&S)"));
    b.addTool(QStringLiteral("ID_PhotoTool"), QStringLiteral("ID_AutoSecret"), QStringLiteral("自動透かし設定(&U)"));
    b.addSeparator(QStringLiteral("ID_PhotoTool"));
    b.addTool(QStringLiteral("ID_PhotoTool"), QStringLiteral("ID_DefEasyComment"),
              QStringLiteral("簡易コメント初期設定(&C)"));
    b.addSeparator(QStringLiteral("ID_PhotoTool"));
    b.addTool(QStringLiteral("ID_PhotoTool"), QStringLiteral("ID_Update"), QStringLiteral("ファイル更新(&T)"));
    b.addTool(QStringLiteral("ID_PhotoTool"), QStringLiteral("ID_Record"), QStringLiteral("画像レコードチェック(&R)"));

    b.addButton(QStringLiteral("ID_Refresh"), QStringLiteral("再表示"));
    b.addBandSeparator();
    // The plan and photo buttons share the group name category, since they are the two choices of
    // one setting.
    b.addButton(QStringLiteral("ID_Madori"), QStringLiteral("間取表示(&L)"), QStringLiteral("category"))
        ->setToolTip(QStringLiteral("間取画像を表示します"));
    b.addButton(QStringLiteral("ID_Picture"), QStringLiteral("写真表示(&P)"), QStringLiteral("category"))
        ->setToolTip(QStringLiteral("写真画像を表示します"));
    b.addBandSeparator();
    b.addButton(QStringLiteral("ID_OrderForm"), QStringLiteral("表示順(&H)"));
    b.addBandSeparator();
    auto* label = new QLabel(QStringLiteral("ラベル"));
    label->setObjectName(QStringLiteral("ID_LabelData"));
    // A plain label placed in the band under its own id, so its text can be reached by the name
    // ID_LabelData.
    b.addWidgetTool(QStringLiteral("ID_LabelData"), label);
    // The menu bar and the band are two widgets of the same ToolBar object, so the single
    // toolClick connection below serves both.
    setMenuBar(b.menuBar());
    addToolBar(Qt::TopToolBarArea, b.band());
    connect(m_bar, &ToolBar::toolClick, this, &fPictMast::ssBar_ToolClick);
}

// Builds the tabbed tool panel and returns it without a parent; buildUi puts it into the image
// pane. Most controls are not kept in members but found later by object name, so the names set
// here are part of what other methods depend on.
QWidget* fPictMast::buildToolPages() {
    m_tools = new QTabWidget;
    m_tools->setObjectName(QStringLiteral("SSActiveTabs1"));
    // The width is fixed because the panel stands beside the thumbnails in a pane that has no
    // layout of its own.
    m_tools->setFixedWidth(300);
    // The panel's close button at the right end of its tab row.
    auto* close = new QToolButton(m_tools);
    close->setObjectName(QStringLiteral("pbToolsClose"));
    close->setText(QStringLiteral("×"));
    close->setToolTip(QStringLiteral("閉じる"));
    close->setAutoRaise(true);
    m_tools->setCornerWidget(close, Qt::TopRightCorner);
    connect(close, &QToolButton::clicked, this, [this] { pbToolsClose_Click(); });

    // 1 resize
    {
        QWidget* w = page(m_tools, QStringLiteral("resize"), QStringLiteral("リサイズ設定"));
        auto* v = new QVBoxLayout(w);
        // This page holds two independent choices. Radio buttons under one parent would otherwise
        // exclude each other as a single set, so the fit option and the size option each need
        // their own group.
        m_aspectResize = new QButtonGroup(this);
        v->addWidget(radio(m_aspectResize, QStringLiteral("optAspectResize"), 0, QStringLiteral("次のサイズに画像を収める")));
        v->addWidget(check(QStringLiteral("chkNotResize"), QStringLiteral("指定サイズ以下の画像はリサイズを行わない")));
        v->addWidget(radio(m_aspectResize, QStringLiteral("optAspectResize"), 1,
                           QStringLiteral("次のサイズに画像を合わせる（変形）")));
        m_selectResize = new QButtonGroup(this);
        v->addWidget(radio(m_selectResize, QStringLiteral("optSelectResize"), 0, QStringLiteral("定型サイズ")));
        auto* fixed = new QComboBox;
        fixed->setObjectName(QStringLiteral("cobFixedSize"));
        v->addWidget(fixed);
        v->addWidget(radio(m_selectResize, QStringLiteral("optSelectResize"), 1, QStringLiteral("指定サイズ")));
        // Width and height are whole numbers from 0 to 4096 in steps of 1, and each call also
        // fills the form's member for the box.
        v->addWidget(spin(this, oSpecWidth, QStringLiteral("txtSpecWidth"), 1, QStringLiteral("0"), 0, 4096,
                          QStringLiteral("横幅")));
        v->addWidget(spin(this, oSpecHeight, QStringLiteral("txtSpecHeight"), 1, QStringLiteral("0"), 0, 4096,
                          QStringLiteral("縦幅")));
        v->addWidget(radio(m_selectResize, QStringLiteral("optSelectResize"), 2, QStringLiteral("倍率")));
        // The format shows one decimal to match the step of 0.1; with a whole-number format,
        // single steps would not be visible.
        v->addWidget(spin(this, oRatioSize, QStringLiteral("txtRatioSize"), 0.1, QStringLiteral("0.0"), 0.1, 5));
        v->addWidget(check(QStringLiteral("chkSourceResize"), QStringLiteral("元画像ファイルから常にリサイズ")));
        v->addStretch();
    }
    // 2 autoresize
    autoPage(m_tools, QStringLiteral("autoresize"), QStringLiteral("自動リサイズ"),
             QStringLiteral("新しい画像を開くときは自動的にリサイズする"),
             QStringLiteral("chkAutoResize"), 0);
    // 3 update, 4 record
    {
        QWidget* w = page(m_tools, QStringLiteral("update"), QStringLiteral("ファイル更新"));
        auto* uv = new QVBoxLayout(w);
        uv->addWidget(new QLabel(QStringLiteral(" 画像登録日時更新")));
        auto* update = new QPushButton(QStringLiteral("画像登録日時更新"));
        update->setObjectName(QStringLiteral("pbUpdate"));
        uv->addWidget(update);
        auto* un = new QLabel(QStringLiteral("現在表示されている画像の登録日時を更新します。更新を行った画像はHPアップロードのHP出力時にアップロードされます。"));
        un->setWordWrap(true);
        uv->addWidget(un);
        auto* un2 = new QLabel(QStringLiteral("※ 更新する必要がない場合は押さないでください。物件マスタとホームページの画像が異なっている場合のみ実行してください。"));
        un2->setWordWrap(true);
        uv->addWidget(un2);
        uv->addStretch();
        connect(update, &QPushButton::clicked, this, [this] { pbUpdate_Click(); });
        QWidget* r = page(m_tools, QStringLiteral("record"), QStringLiteral("レコードチェック"));
        auto* rv = new QVBoxLayout(r);
        rv->addWidget(new QLabel(QStringLiteral(" 重複画像レコードチェック")));
        // From here to the end of this block the name check means the button and hides the helper
        // function of that name, so a check box for this page would have to be created before this
        // line.
        auto* check = new QPushButton(QStringLiteral("重複画像チェック"));
        check->setObjectName(QStringLiteral("pbPhotocheck"));
        rv->addWidget(check);
        auto* rn = new QLabel(QStringLiteral("画像編集マスタ上で同じ区分の写真が表示された場合、レコードが重複している可能性があります。「重複画像チェック」を押すと重複と判断された画像のレコードを自動で削除することが可能です。"));
        rn->setWordWrap(true);
        rv->addWidget(rn);
        auto* rn2 = new QLabel(QStringLiteral("※ 同じ区分の写真が存在しない場合はボタンを押す必要はありません。"));
        rn2->setWordWrap(true);
        rv->addWidget(rn2);
        rv->addStretch();
        connect(check, &QPushButton::clicked, this, [this] { pbPhotocheck_Click(); });
    }
    // 5 secret
    {
        QWidget* w = page(m_tools, QStringLiteral("secret"), QStringLiteral("電子透かし"));
        auto* v = new QVBoxLayout(w);
        auto* textLabel = new QLabel(QStringLiteral("透かし文字"));
        textLabel->setObjectName(QStringLiteral("labSecretString"));
        v->addWidget(textLabel);
        auto* text = new VbTextBox(QStringLiteral("txtSecretString"), nullptr);
        v->addWidget(text);
        auto* font = new QPushButton(QStringLiteral("フォント"));
        font->setObjectName(QStringLiteral("pbSecretFont"));
        v->addWidget(font);
        // Opacity moves in steps of 5 from 0 to 100; the note beside the box tells the user that
        // 100 is opaque.
        v->addWidget(spin(this, oSecretOpacity, QStringLiteral("txtSecretOpacity"), 5, QStringLiteral("0"), 0, 100,
                          QStringLiteral("不透明度"), QStringLiteral("（100で不透明）")));
        m_secretBorder = new QButtonGroup(this);
        auto* border = new QGroupBox(QStringLiteral("明るさ"));
        border->setObjectName(QStringLiteral("frSecretBorder"));
        auto* bv = new QHBoxLayout(border);
        bv->addWidget(radio(m_secretBorder, QStringLiteral("optSecretBorder"), 0, QStringLiteral("暗い")));
        bv->addWidget(radio(m_secretBorder, QStringLiteral("optSecretBorder"), 1, QStringLiteral("明るい")));
        v->addWidget(border);
        m_secretAlign = new QButtonGroup(this);
        auto* align = new QGroupBox(QStringLiteral("配置"));
        align->setObjectName(QStringLiteral("frSecretAlign"));
        auto* av = new QVBoxLayout(align);
        av->addWidget(radio(m_secretAlign, QStringLiteral("optSecretAlign"), 0, QStringLiteral("画像中央")));
        av->addWidget(radio(m_secretAlign, QStringLiteral("optSecretAlign"), 1, QStringLiteral("固定配置")));
        // The nine position buttons lie in the same frame as the centre and fixed options. A
        // separate group lets one position stay checked alongside the chosen option.
        m_secretAlignPos = new QButtonGroup(this);
        auto* cells = new QGridLayout;
        // The id gives the place in a grid of three by three, counted row by row: 0 is top left, 4
        // the middle, and 5 falls in row 1, column 2, the middle of the right edge. The buttons
        // have no caption, as their place says enough.
        for (int i = 0; i < 9; ++i)
            cells->addWidget(radio(m_secretAlignPos, QStringLiteral("optSecretAlignPos"), i, QString()), i / 3, i % 3);
        av->addLayout(cells);
        av->addWidget(spin(this, oSecretAlignWidth, QStringLiteral("txtSecretAlignWidth"), 1, QStringLiteral("0"), 0, 4096,
                           QStringLiteral("横幅")));
        av->addWidget(spin(this, oSecretAlignHeight, QStringLiteral("txtSecretAlignHeight"), 1, QStringLiteral("0"), 0,
                           4096, QStringLiteral("縦幅")));
        v->addWidget(align);
        v->addStretch();
    }
    // 6 autosecret
    autoPage(m_tools, QStringLiteral("autosecret"), QStringLiteral("自動透かし"),
             QStringLiteral("新しい画像を開くときは電子透かしを自動的に付ける"),
             QStringLiteral("chkAutoSecret"), 100);
    // 7 saveoption
    {
        QWidget* w = page(m_tools, QStringLiteral("saveoption"), QStringLiteral("保存設定"));
        auto* v = new QVBoxLayout(w);
        m_saveCategory = new QButtonGroup(this);
        auto* cats = new QHBoxLayout;
        // The ids start at 1 and not at 0, and 1 stands for plans, as it does in CurrentCategory.
        cats->addWidget(Ribbon::add(m_saveCategory, QStringLiteral("rbtnSaveCategory"), 1, QStringLiteral("間取"),
                                    QStringLiteral("間取画像の保存設定です"), Ribbon::kPaleYellow));
        cats->addWidget(Ribbon::add(m_saveCategory, QStringLiteral("rbtnSaveCategory"), 2, QStringLiteral("写真"),
                                    QStringLiteral("写真画像の保存設定です"), Ribbon::kPaleYellow));
        cats->addStretch();
        v->addLayout(cats);
        auto* description = new QLabel;
        description->setObjectName(QStringLiteral("labSaveDescription"));
        v->addWidget(description);
        // The two priorities exclude each other through this group, although the quality frame
        // stands between them in the layout.
        m_savePriority = new QButtonGroup(this);
        v->addWidget(radio(m_savePriority, QStringLiteral("optSavePriority"), 0, QStringLiteral("画質を優先")));
        auto* frame = new QGroupBox;
        frame->setObjectName(QStringLiteral("frJpegQuantum"));
        auto* fg = new QGridLayout(frame);
        auto* slider = new QSlider(Qt::Horizontal);
        slider->setObjectName(QStringLiteral("slidJpegQuantum"));
        // The range starts at 1, so a quality of 0 cannot be chosen with the slider.
        slider->setRange(1, 100);
        slider->setTracking(false);  // a drag takes its value once, when the thumb is let go
        auto* quantum = new QLabel(QStringLiteral("100"));
        quantum->setObjectName(QStringLiteral("labJpegQuantum"));
        fg->addWidget(new QLabel(QStringLiteral("低品質\nサイズ小")), 0, 0);
        fg->addWidget(slider, 0, 1);
        fg->addWidget(new QLabel(QStringLiteral("高品質\nサイズ大")), 0, 2);
        fg->addWidget(quantum, 1, 1, Qt::AlignCenter);
        v->addWidget(frame);
        v->addWidget(radio(m_savePriority, QStringLiteral("optSavePriority"), 1, QStringLiteral("ファイルサイズを優先")));
        auto* sizeRow = new QHBoxLayout;
        auto* size = new VbTextBox(QStringLiteral("txtJpegFileSize"), nullptr);
        sizeRow->addWidget(size);
        sizeRow->addWidget(new QLabel(QStringLiteral("KB （画質は自動調整）")));
        v->addLayout(sizeRow);
        v->addWidget(check(QStringLiteral("chkJpegProgressive"), QStringLiteral("プログレッシブJPEGとして保存")));
        // Ids 0, 1 and 2 stand for 4:1:1, 4:2:2 and 4:4:4, in the order shown. The save settings
        // go by these ids, so a new choice should be added at the end.
        m_subsamp = new QButtonGroup(this);
        auto* sub = new QGroupBox(QStringLiteral("YCrCb サブサンプリング"));
        auto* sv = new QHBoxLayout(sub);
        sv->addWidget(radio(m_subsamp, QStringLiteral("optJpegSubsamp"), 0, QStringLiteral("4：1：1")));
        sv->addWidget(radio(m_subsamp, QStringLiteral("optJpegSubsamp"), 1, QStringLiteral("4：2：2")));
        sv->addWidget(radio(m_subsamp, QStringLiteral("optJpegSubsamp"), 2, QStringLiteral("4：4：4")));
        v->addWidget(sub);
        v->addStretch();
    }
    // 8 EasyComment
    {
        QWidget* w = page(m_tools, QStringLiteral("EasyComment"), QStringLiteral("簡易コメント"));
        auto* v = new QVBoxLayout(w);
        v->addWidget(new QLabel(QStringLiteral(" 簡易コメント初期値設定")));
        v->addWidget(new QLabel(QStringLiteral("簡易コメントの初期値を設定します")));
        m_syubetu = new QButtonGroup(this);
        auto* kinds = new QHBoxLayout;
        const QString kindNames[3] = {QStringLiteral("居住用"), QStringLiteral("事業用"), QStringLiteral("駐車場")};
        // The ids 0 to 2 follow the order of kindNames, so reordering the names would change which
        // kind an id stands for.
        for (int i = 0; i < 3; ++i)
            kinds->addWidget(Ribbon::add(m_syubetu, QStringLiteral("rbtnSyubetuCategory"), i, kindNames[i], {},
                                         Ribbon::kPaleYellow));
        kinds->addStretch();
        v->addLayout(kinds);
        m_commentsGrid = new FlexGrid(QStringLiteral("VSCommentsGrid"));
        m_commentsGrid->setCols(4);
        // The single row is the heading; the comment rows come after it.
        m_commentsGrid->setRows(1);
        const QStringList keys{QStringLiteral("No"), QStringLiteral("Index"), QStringLiteral("画像"), QStringLiteral("コメント")};
        for (int c = 0; c < 4; ++c) {
            // The key lets code address a column by name; the same text also serves as the visible
            // heading in row 0.
            m_commentsGrid->setColKey(c, keys[c]);
            m_commentsGrid->setTextMatrix(0, c, keys[c]);
        }
        // The Index column is there for the program, not the user, which is why the widths below
        // cover columns 0, 2 and 3 and leave out 1.
        m_commentsGrid->setColHidden(1, true);
        for (const auto& [col, width] : {std::pair{0, 420}, std::pair{2, 1005}, std::pair{3, 1305}})
            m_commentsGrid->setColWidth(col, width);
        v->addWidget(m_commentsGrid, 1);
        v->addWidget(new QLabel(QStringLiteral("※コメントの背景色が赤色の場合は編集が終了していません。Enterを押してください。")));
    }
    // Hidden explicitly, so the panel does not appear along with its parent when the window is
    // first shown.
    m_tools->setVisible(false);
    return m_tools;
}

// Creates all controls of the window once: tool bar, image pane, detail panel, page buttons and
// status bar. The order matters at the end, where the save options are connected to controls that
// must exist by then.
void fPictMast::buildUi() {
    // Makes the form a window of its own even if it is given a parent.
    setWindowFlag(Qt::Window, true);
    WindowFrame::setLeastOuterSize(this, kMinWidth, kMinHeight);   // the window with its frame
    resize(kMinWidth, kMinHeight);
    buildToolBar();

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    m_imagePane = new QWidget;
    m_imagePane->setObjectName(QStringLiteral("画像"));
    // The form watches the pane's events because no layout manages it. The thumbnail list and the
    // tool panel are plain children, so the form must place them itself, as pbToolsClose_Click
    // does through ArrangeImagePane.
    m_imagePane->installEventFilter(this);
    m_list = new ChoiceList(m_imagePane);
    m_list->setObjectName(QStringLiteral("listpict"));
    QWidget* tools = buildToolPages();
    // The panel had no parent until now. From here the pane owns it, and it can be found among the
    // form's children by name.
    tools->setParent(m_imagePane);
    m_splitter->addWidget(m_imagePane);

    // The selected image's details.
    auto* details = new QWidget;
    details->setObjectName(QStringLiteral("詳細"));
    auto* dv = new QVBoxLayout(details);
    auto* publish = new QGroupBox(QStringLiteral("画像公開設定"));
    auto* pg = new QGridLayout(publish);
    auto* hp = new QToolButton;
    hp->setObjectName(QStringLiteral("srHpopen"));
    hp->setCheckable(true);
    hp->setAutoRaise(false);
    hp->setAutoFillBackground(true);
    auto* member = new QToolButton;
    member->setObjectName(QStringLiteral("srPictOpen"));
    member->setCheckable(true);
    member->setAutoFillBackground(true);
    pg->addWidget(new QLabel(QStringLiteral("HP公開")), 0, 0);
    pg->addWidget(hp, 0, 1);
    pg->addWidget(new QLabel(QStringLiteral("画像公開")), 1, 0);
    pg->addWidget(member, 1, 1);
    auto* hint = new QLabel;
    hint->setObjectName(QStringLiteral("lbGazo"));
    hint->setWordWrap(true);
    pg->addWidget(hint, 2, 0, 1, 2);
    dv->addWidget(publish);
    // Connected to toggled and not to clicked, so the button's look also follows when code sets
    // its state, for example on showing another image.
    connect(hp, &QToolButton::toggled, this, [this, hp] { PublishLook(hp); });
    connect(member, &QToolButton::toggled, this, [this, member] { PublishLook(member); });

    auto* frame = new QGroupBox;
    frame->setObjectName(QStringLiteral("frComment"));
    auto* fv = new QVBoxLayout(frame);
    fv->addWidget(new QLabel(QStringLiteral("画像コメント設定")));
    auto* comment = new VbTextBox(QStringLiteral("txtComment"), nullptr);
    // The limit of 50 appears again in the call to CommentChanged below, and the 10 of the short
    // comment likewise. Each pair has to be changed together, or the counter and the field would
    // disagree.
    comment->setMaxLength(50);
    fv->addWidget(comment);
    auto* commentCount = new QLabel;
    commentCount->setObjectName(QStringLiteral("lbComment"));
    fv->addWidget(commentCount);
    fv->addWidget(new QLabel(QStringLiteral("※ HP詳細画面の画像LightBox上に表示されます。")));
    fv->addWidget(new QLabel(QStringLiteral("簡易コメント設定")));
    auto* easy = new VbTextBox(QStringLiteral("txtEasy_Comment"), nullptr);
    easy->setMaxLength(10);
    fv->addWidget(easy);
    auto* easyCount = new QLabel;
    easyCount->setObjectName(QStringLiteral("lbEasyComment"));
    fv->addWidget(easyCount);
    fv->addWidget(new QLabel(QStringLiteral("※ HP詳細画面の画像下に表示されます。")));
    dv->addWidget(frame);
    // textChanged also fires when code fills the field, so the counter is right after another
    // image's comment is loaded, not only while the user types.
    connect(comment, &QLineEdit::textChanged, this, [this, comment, commentCount] { CommentChanged(comment, 50, commentCount); });
    connect(easy, &QLineEdit::textChanged, this, [this, easy, easyCount] { CommentChanged(easy, 10, easyCount); });

    auto* allData = check(QStringLiteral("chkAllData"), QStringLiteral("全ての画像に反映させる"));
    dv->addWidget(allData);
    // Here clicked is the right signal: it reports the user's own click, while setting the box
    // from code does not run the handler.
    connect(allData, &QCheckBox::clicked, this, [this](bool on) { chkAllData_Click(on); });
    auto* enter = new QPushButton(QStringLiteral("編　集　登　録"));
    enter->setObjectName(QStringLiteral("pbTouroku"));
    dv->addWidget(enter);
    connect(enter, &QPushButton::clicked, this, [this] { pbTouroku_Click(); });
    m_listGrid = new FlexGrid(QStringLiteral("VSFlexGridL"));
    const QStringList keys{QStringLiteral("情報"), QStringLiteral("No."), QStringLiteral("表示名"),
                           QStringLiteral("ファイル名"), QStringLiteral("Name"), QStringLiteral("Tag"),
                           QStringLiteral("Visible"), QStringLiteral("Key"), QStringLiteral("Index"),
                           QStringLiteral("Order"), QStringLiteral("Number"), QStringLiteral("Using"),
                           QStringLiteral("移動先")};
    m_listGrid->setCols(int(keys.size()));
    // Row 0 is the heading and stays when there are no images. Hence the checks elsewhere for
    // Rows() below 2 and for a row below 1.
    m_listGrid->setRows(1);
    for (int c = 0; c < keys.size(); ++c) {
        m_listGrid->setColKey(c, keys[c]);
        // Column 0 has an empty heading but keeps its key, so it can still be addressed by name.
        m_listGrid->setTextMatrix(0, c, c == 0 ? QString() : keys[c]);
        // Columns 4 to 11, from Name to Using, hold working data for the program. The user sees
        // the first four and the last one, column 12.
        m_listGrid->setColHidden(c, c >= 4 && c <= 11);
    }
    dv->addWidget(m_listGrid, 1);
    auto* pages = new QHBoxLayout;
    const QStringList pageCaptions{QStringLiteral("|<"), QStringLiteral("<"), QStringLiteral(">"), QStringLiteral(">|")};
    // The index passed to pbPage_Click has to match its cases: 0 first, 1 previous, 2 next, 3
    // last. The page label goes in after the second button, so it stands between back and forward.
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(pageCaptions[i]);
        button->setObjectName(indexed(QStringLiteral("pbPage"), i));
        connect(button, &QPushButton::clicked, this, [this, i] { pbPage_Click(i); });
        pages->addWidget(button);
        if (i == 1) {
            // The starting text has the same form, page / pages, that pbPage_Click writes after a
            // change of page. Within this block the name page hides the helper function.
            auto* page = new QLabel(QStringLiteral("1 / 1"));
            page->setObjectName(QStringLiteral("lblPage"));
            page->setAlignment(Qt::AlignCenter);
            pages->addWidget(page, 1);
        }
    }
    dv->addLayout(pages);
    m_splitter->addWidget(details);
    // Spare width is shared three to one in favour of the image pane when the window grows.
    m_splitter->setStretchFactor(0, 3);
    m_splitter->setStretchFactor(1, 1);
    setCentralWidget(m_splitter);

    auto* bar = new QStatusBar;
    bar->setObjectName(QStringLiteral("StatusBar1"));
    // The panels are numbered from 1, so their names run from StatusBar1(1) to StatusBar1(4),
    // apart from the bar's own name without a number. The first takes only the width it needs, and
    // the other three share the rest.
    for (int i = 1; i <= 4; ++i) {
        auto* panel = new QLabel;
        panel->setObjectName(indexed(QStringLiteral("StatusBar1"), i));
        bar->addWidget(panel, i == 1 ? 0 : 1);
    }
    setStatusBar(bar);
    // Comes last, when the controls of the save page and the rest of the window are in place.
    connectSaveOptions();
}
