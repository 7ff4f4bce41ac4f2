/*
 * Builds the window that matches one customer's wishes against properties, with the matched list
 * above the list of what was sent. The constructor builds the widgets; SubLoad then calls
 * Form_Load, shows the window, puts in the customer's values and starts the matching. The key
 * filter and the picture kind lists exist from Form_Load on, so handlers that use them rely on
 * that order. Options come from settings files during loading and go back in Form_Unload, which
 * does its work once, from closeEvent or else from the destructor, and shows the opener again.
 */
#include "matching/window/fCustMatch.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QCheckBox>
#include <QCloseEvent>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QFrame>
#include <QIcon>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QListWidget>
#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/accounts/IStoreContext.h"
#include "ui/Ribbon.h"
#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/input/cAsciiCode.h"
#include "core/input/cTabOrder.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/CustomerWindows.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_text.h"
#include "ui/ColourDot.h"
#include "ui/Twips.h"
#include "ui/grid/GridColor.h"
#include "core/syslib/SysLib_windows.h"
#include "mail/cEachSenderChecker.h"
#include "mail/cSenderChecker.h"
#include "matching/mail/mMail_kibou.h"
#include "matching/wish/fKibouPrev.h"
#include "platform/controls/VbKeys.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbFormat.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cVFCheckGrid.h"
#include "ui/WindowFrame.h"
#include "platform/controls/InputText.h"
#include "ui/grid/GridViews.h"

namespace {

// The 27 picture kinds of both check lists, code "1" first.
const QStringList& pictureKinds() {
    // The order is the code: index i is added to the check lists as code i + 1. So 図面 is 4, 写真1 to
    // 写真5 are 5 to 9, 地図 is 10, 間取3 and 間取4 are 11 and 12, and 写真6 to 写真20 are 13 to 27.
    // InitControls ticks 図面 as item 4, and Form_Load gives both lists a code count of 27, so a
    // kind put in here touches both places.
    static const QStringList k = [] {
        QStringList l{QStringLiteral("原紙"), QStringLiteral("間取1"), QStringLiteral("間取2"), QStringLiteral("図面")};
        for (int i = 1; i <= 5; ++i)
            l << QStringLiteral("写真") + QString::number(i);
        l << QStringLiteral("地図") << QStringLiteral("間取3") << QStringLiteral("間取4");
        for (int i = 6; i <= 20; ++i)
            l << QStringLiteral("写真") + QString::number(i);
        return l;
    }();
    return k;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// Hands the widget back with its own type, so that it can be made, named and stored in a typed
// member in one expression.
template <class T>
T* named(T* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

// Key and caption of a column are the same text, so ColIndex finds a column by the title the user
// sees. A list starts with row 0 alone. ColIndex is tested with > 0 because 物件種別 is not the first
// column of either list, so 0 or less counts as not there.
void setupList(FlexGrid* grid, const QStringList& keys) {
    QList<FlexGridModel::Column> cols;
    for (const QString& k : keys) {
        FlexGridModel::Column c;
        c.key = k;
        c.caption = k;
        cols << c;
    }
    grid->setColumns(cols);
    // the kind stays its number in the cell (the sent list stores the number)
    if (const int kind = grid->ColIndex(QStringLiteral("物件種別")); kind > 0)
        grid->setColComboList(kind, QStringLiteral("#0;居住用|#1;事業用|#2;駐車場"));
    grid->setRows(1);
    grid->setSelectionMode(FlexGrid::SelByRow);
    grid->setExplorerBar(FlexGrid::ExMove);
    grid->setAllowUserResizing(FlexGrid::ResizeColumns);
}

} // namespace

// The order here is the order in which setupList creates the columns. Other code should ask
// ColIndex for a column by its key, as InitControls does, so that a column added or moved here
// does not shift the others under it.
const QStringList& fCustMatch::MatchColumns() {
    static const QStringList k = [] {
        QStringList l;
        for (const char16_t* c :
             {u"送信", u"No", u"物件コード", u"希望", u"特色", u"物件名", u"住所", u"面積", u"賃料", u"業者名", u"業者Tel",
              u"オーナー名", u"オーナーTel", u"確認日", u"登録日", u"送信順番", u"和暦築年月", u"西暦築年月", u"小学校区",
              u"中学校区", u"引渡時期", u"引渡年月", u"評価点", u"物件種別", u"分類", u"公開オプション", u"画像有無コード",
              u"画像送信履歴コード", u"画像公開方式"})
            l << QString::fromUtf16(c);
        return l;
    }();
    return k;
}

// No, 物件コード, 評価点 and 物件種別 carry the same keys as in MatchColumns: setupList and InitControls treat
// both lists in one pass and look these columns up by those keys.
const QStringList& fCustMatch::SendColumns() {
    static const QStringList k = [] {
        QStringList l;
        for (const char16_t* c :
             {u"送信", u"No", u"物件コード", u"希望", u"確認日", u"登録日", u"物件名", u"住所", u"面積", u"賃料", u"業者名",
              u"業者Tel", u"オーナー名", u"オーナーTel", u"特色", u"ランク", u"案内", u"和暦築年月", u"西暦築年月", u"小学校区",
              u"中学校区", u"評価点", u"帯送信", u"図面送信", u"原紙送信", u"間取送信", u"写真送信", u"地図送信", u"FAX送信",
              u"送信順番", u"賃料変更送信回数", u"賃料変更フラグ", u"賃料変更回数", u"物件種別", u"分類", u"成約済送信",
              u"商談中送信", u"部屋止め送信", u"画像送信履歴コード", u"画像公開方式"})
            l << QString::fromUtf16(c);
        return l;
    }();
    return k;
}

fCustMatch::fCustMatch(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("fCustMatch"));
    // The window destroys itself after an accepted close, so a pointer to it must not be used past
    // that point. closeEvent has run Form_Unload by then, and the destructor finds m_unloaded set.
    setAttribute(Qt::WA_DeleteOnClose);
    // Form_Initialize: the picture filter's connect mode is AND.
    m_connectMode = 1;
    buildUi();
}

// Catches a window that is deleted without a close event, such as the one registerWindow deletes
// after a failed SubLoad: the opener still gets shown again and the data sources are closed.
fCustMatch::~fCustMatch() {
    if (!m_unloaded)
        Form_Unload();
}

void fCustMatch::registerWindow() {
    WindowRegistry::registerFactory<fCustMatchRequest>(
        [](const FeatureRequest& from, const fCustMatchRequest& r) -> QWidget* {
            auto* w = new fCustMatch;
            // The request's values go in before SubLoad, because loading already reads them
            // (CustCode fills the code box) and Form_Unload looks at CustListLoad even when the
            // load fails.
            w->CustListLoad = r.CustListLoad;
            w->CustCode = r.CustCode;
            w->CustTel = r.CustTel;
            w->CustFax = r.CustFax;
            w->CustOffice = r.CustOffice;
            w->CustSection = r.CustSection;
            w->Matching = r.Matching;
            try {
                w->SubLoad(from.menu, r.Wishes, r.Customer);
            } catch (...) {
                // SubLoad loads, shows and matches, so it can fail with the window already on the
                // screen. Deleting it here runs Form_Unload through the destructor, and the
                // exception goes on to whoever asked for the window.
                delete w;
                throw;
            }
            return w;
        });
}

// From top to bottom the rows are the customer header, the options, the commands, the image kinds
// and the splitter with the status bar; that last one has the stretch and takes the spare height.
// The floating panels are children of the window but in no layout, so showing one covers the lists
// instead of pushing them aside. The blocks below are not in this screen order; the addLayout
// calls on root decide it.
void fCustMatch::buildUi() {
    setWindowTitle(QStringLiteral("顧客－物件情報マッチング"));
    // Against the window's right and bottom edges (in pixels): the splitter ends 2 from
    // the right and 1 above the status bar at the bottom, the close button at the right
    // edge, the image kinds 19 and the memo box 120 from the right edge. Rows without such
    // a figure keep the style's margin.
    auto* root = new QVBoxLayout(this);
    // The root layout has no right margin, so a row that should keep the style's distance adds
    // edge to its own margins.
    const int edge = style()->pixelMetric(QStyle::PM_LayoutRightMargin);
    root->setContentsMargins(style()->pixelMetric(QStyle::PM_LayoutLeftMargin),
                             style()->pixelMetric(QStyle::PM_LayoutTopMargin), 0, 0);

    // customer header
    auto* header = new QHBoxLayout;
    m_ssatb = named(new QTabBar(this), QStringLiteral("ssatb"));
    m_ssatb->addTab(QStringLiteral("No"));
    m_ssatb->addTab(QStringLiteral("Code"));
    m_txKyakuNo = named(new QLineEdit(this), QStringLiteral("TxKyakuNo"));
    m_txtCustCode = named(new QLineEdit(this), QStringLiteral("txtCustCode"));
    m_txtCustCode->hide();
    for (QLineEdit* e : {m_txKyakuNo, m_txtCustCode})
        e->setReadOnly(true);
    // each tab's box with its caption
    auto* noCaption = named(new QLabel(QStringLiteral("顧客番号"), this), QStringLiteral("lblKyakuNo"));
    auto* codeCaption = named(new QLabel(QStringLiteral("顧客コード"), this), QStringLiteral("lblCustCode"));
    codeCaption->hide();
    // Connected after both tabs were added, so the change to the first tab does not arrive here;
    // that is why the code caption and box are hidden by hand above. InitCustomerInfo later picks
    // the second tab when CCodeMode is 1, and this handler then swaps the two pairs.
    connect(m_ssatb, &QTabBar::currentChanged, this, [this, noCaption, codeCaption](int i) {
        noCaption->setVisible(i == 0);
        m_txKyakuNo->setVisible(i == 0);
        codeCaption->setVisible(i == 1);
        m_txtCustCode->setVisible(i == 1);
    });
    m_txName = named(new QLineEdit(this), QStringLiteral("TxName"));
    m_txtTantou = named(new QLineEdit(this), QStringLiteral("txtTantou"));
    m_txtRank = named(new QLineEdit(this), QStringLiteral("txtRank"));
    m_txMemo = named(new QTextEdit(this), QStringLiteral("TxMemo"));
    m_txMemo->setMaximumHeight(48);
    // A one-line memo: pasted text keeps no markup.
    m_txMemo->setAcceptRichText(false);
    for (QLineEdit* e : {m_txName, m_txtTantou, m_txtRank})
        e->setReadOnly(true);
    header->addWidget(m_ssatb);
    header->addWidget(noCaption);
    header->addWidget(m_txKyakuNo);
    header->addWidget(codeCaption);
    header->addWidget(m_txtCustCode);
    header->addWidget(m_txName);
    header->addWidget(new QLabel(QStringLiteral("様"), this));
    header->addWidget(new QLabel(QStringLiteral("担当者"), this));
    header->addWidget(m_txtTantou);
    header->addWidget(new QLabel(QStringLiteral("ランク"), this));
    header->addWidget(m_txtRank);
    // the memo box, then the last 120 pixels of the row with the customer button
    auto* memoRow = new QHBoxLayout;
    memoRow->setSpacing(0);
    memoRow->addWidget(m_txMemo, 1);
    auto* memoEnd = named(new QWidget(this), QStringLiteral("memoEnd"));
    memoEnd->setFixedWidth(kMemoEdge);
    auto* endRow = new QHBoxLayout(memoEnd);
    // A layout's spacing can be -1 when the style gives no single value, hence the 6. Both margins
    // come off the fixed width: with a spacing of 6 and an edge of 9, 120 pixels leave 105 for the
    // button.
    endRow->setContentsMargins(header->spacing() >= 0 ? header->spacing() : 6, 0, edge, 0);
    auto* custDisp = button(memoEnd, "pbCustDisp", QStringLiteral("顧客"));
    connect(custDisp, &QPushButton::clicked, this, &fCustMatch::pbCustDisp_Click);
    endRow->addWidget(custDisp);
    endRow->addStretch(1);
    memoRow->addWidget(memoEnd);
    header->addLayout(memoRow, 1);
    root->addLayout(header);

    // wish preview and sending options
    auto* options = new QHBoxLayout;
    m_combKibo = new VbComboBox(QStringLiteral("CombKibo"), this);
    for (int i = 1; i <= 10; ++i)
        m_combKibo->addItem(QStringLiteral("第") + QString::number(i) + QStringLiteral("希望"));
    auto* ssKibouPrev = button(this, "ssKibouPrev", QStringLiteral("希望条件表示"));
    connect(ssKibouPrev, &QPushButton::clicked, this, &fCustMatch::ShowWishPreview);
    // the extended keyboard interface: the arrow keys drop the list down
    auto* mailType = new VbComboBox(QStringLiteral("cmbMailType"), this);
    mailType->setExtendedUI(true);
    // one of ten controls of its row: the row never squeezes it below its whole texts
    mailType->setSizePolicy(QSizePolicy::Minimum, mailType->sizePolicy().verticalPolicy());
    m_cmbMailType = mailType;
    m_chkKibou = named(new QCheckBox(QStringLiteral("希望条件を帯情報に含める"), this), QStringLiteral("chkKibou"));
    m_chkSendPhoto = named(new QCheckBox(QStringLiteral("帯送信時に画像を添付する"), this), QStringLiteral("chkSendPhoto"));
    m_lblPhMailCount = named(new QLabel(QStringLiteral("携帯用帯送信の掲載物件数"), this), QStringLiteral("lblPhMailCount"));
    m_txtPhMailCount = named(new VbTextBox(this), QStringLiteral("txtPhMailCount"));
    // The box holds digits only (no box takes a drop or a middle-button paste), so the
    // stored count is always a number.
    m_txtPhMailCount->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_txtPhMailCount));
    connect(m_txtPhMailCount, &VbTextBox::KeyPress, this, [this](int& key) { phMailCountKey(key); });
    m_txtPhMailCount->setContextMenuPolicy(Qt::NoContextMenu); // digits are typed, never pasted
    // the deadline date of the property sheets, in its frame
    auto* frP1d = named(new QFrame(this), QStringLiteral("frP1d"));
    auto* p1d = new QHBoxLayout(frP1d);
    p1d->setContentsMargins(0, 0, 0, 0);
    m_txDeadLine = named(new QLineEdit(frP1d), QStringLiteral("txDeadLine"));
    p1d->addWidget(m_txDeadLine);
    m_combPaperSize = new VbComboBox(QStringLiteral("CombPaperSize"), this);
    m_combPaperSize->addItems({QStringLiteral("Ａ４"), QStringLiteral("Ｂ４")});
    m_combPattern = new VbComboBox(QStringLiteral("CombPattern"), this);
    // activated comes from a choice by the user and not from setCurrentIndex, so InitControls
    // calls LoadPrintPatterns itself after it has set the first paper size.
    connect(m_combPaperSize, &QComboBox::activated, this, [this](int) { LoadPrintPatterns(); });
    for (QWidget* w : std::initializer_list<QWidget*>{m_combKibo, ssKibouPrev, m_cmbMailType, m_chkKibou, m_chkSendPhoto, m_lblPhMailCount,
                                                      m_txtPhMailCount, frP1d, m_combPaperSize, m_combPattern})
        options->addWidget(w);
    options->addStretch(1);
    options->setContentsMargins(0, 0, edge, 0);
    root->addLayout(options);

    auto* splitter = named(new QSplitter(Qt::Vertical, this), QStringLiteral("ssSplit"));

    // matched list
    auto* frmMacth = named(new QFrame(splitter), QStringLiteral("frmMacth"));
    // Each pane: its tool row at the top, the list from 10 pixels (matched) or 1 pixel
    // (sent) below it down to the pane's bottom, the pane's whole width but the result
    // frame at its right.
    auto* ml = new QVBoxLayout(frmMacth);
    ml->setContentsMargins(0, 0, 0, 0);
    ml->setSpacing(0);
    auto* mbar = new QHBoxLayout;
    mbar->addWidget(new QLabel(QStringLiteral("マッチング物件リスト"), frmMacth));
    m_lbMatchCount = named(new QLabel(QStringLiteral("0件"), frmMacth), QStringLiteral("lbMatchCount"));
    m_pbEstNumSet = button(frmMacth, "pbEstNumSet", QStringLiteral("強制マッチング"));
    m_pbSendDelete = button(frmMacth, "pbSendDelete", QStringLiteral("削除"));
    m_pbSendDelete->hide();
    m_rbnAllSend = button(frmMacth, "RbnAllSend", QStringLiteral("全送信"));
    m_rbnAllSend->setCheckable(true);
    connect(m_rbnAllSend, &QPushButton::clicked, this, &fCustMatch::RbnAllSend_Click);
    m_rbnResultPrev = button(frmMacth, "rbnResultPrev", QStringLiteral("送信結果非表示"));
    m_rbnResultPrev->setCheckable(true);
    connect(m_rbnResultPrev, &QPushButton::clicked, this, &fCustMatch::rbnResultPrev_Click);
    for (QWidget* w : std::initializer_list<QWidget*>{m_lbMatchCount, m_pbEstNumSet, m_pbSendDelete, m_rbnAllSend,
                                                      m_rbnResultPrev})
        mbar->addWidget(w);
    mbar->addStretch(1);
    ml->addLayout(mbar);
    // The column layout owns the spacer once it is added; m_listGaps keeps a plain pointer to it
    // so that fitListGaps can change its height later.
    m_listGaps[0] = new QSpacerItem(0, kMatchListGap, QSizePolicy::Minimum, QSizePolicy::Fixed);
    ml->addSpacerItem(m_listGaps[0]);  // sized by fitListGaps
    // the legends of the publication icons of both lists, in the image kinds' row right
    // above the lists, so that the bar's captions and buttons keep their whole width
    auto* legends = named(new QFrame(this), QStringLiteral("frmDescript"));
    auto* legendBar = new QHBoxLayout(legends);
    legendBar->setContentsMargins(0, 0, 0, 0);
    const std::pair<const char16_t*, const char16_t*> legendKinds[] = {
        {u"HPOPEN", u"：HP未公開物件"}, {u"HOUSE", u"：メール公開物件"}, {u"MEMBER", u"：会員物件"}};
    for (int i = 0; i < 3; ++i) {
        auto* picture = named(new QLabel(legends), QStringLiteral("imgLegend%1").arg(i));
        picture->setPixmap(IconPicture(QString::fromUtf16(legendKinds[i].first)));
        legendBar->addWidget(picture);
        legendBar->addWidget(named(new QLabel(QString::fromUtf16(legendKinds[i].second), legends), QStringLiteral("labLegend%1").arg(i)));
    }
    m_vsMatch = new FlexGrid(QStringLiteral("VsMatch"), frmMacth);
    setupList(m_vsMatch, MatchColumns());
    // Mouse presses on a scrolling list arrive at its viewport and not at the list itself, so the
    // filter goes there; eventFilter uses it to hide the floating panels.
    m_vsMatch->viewport()->installEventFilter(this);
    ml->addWidget(m_vsMatch, 1);

    // forced list panel (floating, hidden)
    m_ssEstNumSet = named(new QFrame(this), QStringLiteral("ssEstNumSet"));
    m_ssEstNumSet->setFrameShape(QFrame::Panel);
    m_ssEstNumSet->setAutoFillBackground(true);
    auto* fl = new QGridLayout(m_ssEstNumSet);
    m_cmbCompulsion = new VbComboBox(QStringLiteral("cmbCompulsion"), m_ssEstNumSet);
    m_cmbCompulsion->addItems({QStringLiteral("物件番号"), QStringLiteral("物件コード")});
    auto* quick = new VbTextBox(QStringLiteral("txtBukkenQuick"), m_ssEstNumSet);
    m_txtBukkenQuick = quick;
    // Typed keys: digits only for a number, anything but the apostrophe for a code (which
    // lets Ctrl+Z undo); Enter is the window's (eventFilter).
    connect(quick, &VbTextBox::KeyPress, this, [this, quick](int& code) {
        if (code == VbKeys::AsciiReturn || quick->pasting())
            return;  // the paste key passes, its text goes in whole
        // m_ascii also serves the mobile count box, which switches control codes off, so every key
        // starts from a reset style. The kind is read at each key too: index 0 is 物件番号 and takes
        // digits, index 1 is 物件コード.
        m_ascii->StyleReset();
        m_ascii->setText(m_txtBukkenQuick->text());
        m_ascii->setPressChar(m_cmbCompulsion->currentIndex() == 0 ? QStringLiteral("[0-9]") : QStringLiteral("[!']"));
        m_ascii->KeyAsciiConv(code, true);
    });
    // a one-pixel box out of sight behind the controls, out of the tab order
    m_dmy = named(new QWidget(this), QStringLiteral("dmy"));
    m_dmy->setFocusPolicy(Qt::ClickFocus);
    m_dmy->setGeometry(0, 0, 1, 1);
    m_dmy->lower();
    m_txtBukkenQuick->installEventFilter(this);
    m_vsCompulsion = named(new GridList(m_ssEstNumSet), QStringLiteral("vsCompulsion"));
    m_vsCompulsion->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* pbAdd = button(m_ssEstNumSet, "pbAdd", QStringLiteral("追加"));
    auto* pbDel = button(m_ssEstNumSet, "pbDel", QStringLiteral("削除"));
    auto* pbClr = button(m_ssEstNumSet, "pbClr", QStringLiteral("クリア"));
    auto* pbReMacth = button(m_ssEstNumSet, "pbReMacth", QStringLiteral("再マッチング"));
    fl->addWidget(m_cmbCompulsion, 0, 0, 1, 2);
    fl->addWidget(m_txtBukkenQuick, 1, 0);
    fl->addWidget(pbAdd, 1, 1);
    fl->addWidget(m_vsCompulsion, 2, 0, 3, 1);
    fl->addWidget(pbDel, 2, 1);
    fl->addWidget(pbClr, 3, 1);
    fl->addWidget(pbReMacth, 4, 1);
    m_ssEstNumSet->hide();
    connect(m_pbEstNumSet, &QPushButton::clicked, this, &fCustMatch::ToggleForcedPanel);
    connect(m_cmbCompulsion, &QComboBox::currentIndexChanged, this, &fCustMatch::CompulsionKindChanged);
    // textEdited reports edits by the user and not setText or clear, so text that code puts into
    // the box, or the clear after Enter, does not come through here.
    connect(m_txtBukkenQuick, &QLineEdit::textEdited, this, [this] { mShellKt::StripForbiddenChars(m_txtBukkenQuick, 3); });
    connect(pbAdd, &QPushButton::clicked, this, &fCustMatch::AddForcedEntry);
    connect(pbDel, &QPushButton::clicked, this, &fCustMatch::DeleteForcedEntries);
    connect(pbClr, &QPushButton::clicked, this, &fCustMatch::ClearForcedEntries);
    connect(pbReMacth, &QPushButton::clicked, this, &fCustMatch::ReMatch);

    // other floating panels (their contents belong to the print, filter and colour features)
    m_ssPrintSet = named(new QFrame(this), QStringLiteral("ssPrintSet"));
    m_frmAppearChange = named(new QFrame(this), QStringLiteral("frmAppearChange"));
    m_ssColor = named(new QFrame(this), QStringLiteral("ssColor"));
    auto* al = new QGridLayout(m_frmAppearChange);
    m_opConnect[0] = named(new QRadioButton(QStringLiteral("OR"), m_frmAppearChange), QStringLiteral("opConnect(0)"));
    m_opConnect[1] = named(new QRadioButton(QStringLiteral("AND"), m_frmAppearChange), QStringLiteral("opConnect(1)"));
    const QStringList hpUp = {QStringLiteral("全て"), QStringLiteral("一般公開のみ"), QStringLiteral("メール公開のみ"),
                              QStringLiteral("会員公開のみ"), QStringLiteral("ラフ公開のみ")};
    for (int i = 0; i < 5; ++i)
        m_opHpUp[std::size_t(i)] =
            named(new QRadioButton(hpUp[i], m_frmAppearChange), QStringLiteral("opHpUp(%1)").arg(i));
    // Radio buttons exclude one another among the children of one parent. Adding them to the
    // layouts of two separate boxes moves them under those boxes, so a choice of OR or AND leaves
    // the publication choice alone. With all seven directly in the frame, one pick would clear the
    // other.
    auto* connectBox = new QWidget(m_frmAppearChange);
    auto* cl = new QHBoxLayout(connectBox);
    cl->addWidget(m_opConnect[0]);
    cl->addWidget(m_opConnect[1]);
    auto* hpBox = new QWidget(m_frmAppearChange);
    auto* hl = new QHBoxLayout(hpBox);
    for (QRadioButton* r : m_opHpUp)
        hl->addWidget(r);
    m_chkGazou = new FlexGrid(QStringLiteral("chkGazou"), m_frmAppearChange);
    al->addWidget(hpBox, 0, 0);
    al->addWidget(connectBox, 1, 0);
    al->addWidget(m_chkGazou, 2, 0);
    for (QFrame* f : {m_ssPrintSet, m_frmAppearChange, m_ssColor})
        f->hide();

    // sent list
    m_frmSend = named(new QFrame(splitter), QStringLiteral("frmSend"));
    m_frmSend->installEventFilter(this);
    auto* sl = new QVBoxLayout(m_frmSend);
    sl->setContentsMargins(0, 0, 0, 0);
    sl->setSpacing(0);
    auto* sbar = new QHBoxLayout;
    sbar->addWidget(new QLabel(QStringLiteral("送信・案内済みリスト"), m_frmSend));
    m_lbSendCount = named(new QLabel(QStringLiteral("0件"), m_frmSend), QStringLiteral("lbSendCount"));
    sbar->addWidget(m_lbSendCount);
    const QStringList kinds = {QStringLiteral("通常"), QStringLiteral("商談中"), QStringLiteral("成約済"),
                               QStringLiteral("部屋止め"), QStringLiteral("賃料変更")};
    auto* mailKinds = new QButtonGroup(m_frmSend);
    for (int i = 0; i < 5; ++i) {
        // The pressed kind is light cyan, the others pale yellow.
        m_rbnSelectMail[std::size_t(i)] = Ribbon::add(mailKinds, QStringLiteral("rbnSelectMail"), i, kinds[i], {},
                                                      QColor(0x80, 0xFF, 0xFF), QColor(0xFC, 0xFA, 0x9C));
        m_rbnSelectMail[std::size_t(i)]->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // a small picture each: the class colour of the list's rows, the money mark for rent changes
        m_rbnSelectMail[std::size_t(i)]->setIcon(i < 4 ? QIcon(colourDot(GridColor::toQColor(BunruiColor(i)), 12))
                                                       : QIcon(IconPicture(QStringLiteral("MONEY"))));
        sbar->addWidget(m_rbnSelectMail[std::size_t(i)]);
        // Picking a kind switches the previous one off, so toggled comes for both buttons; acting
        // on the one that went on runs the change once. A setChecked from code, as in
        // InitControls, comes through here as well whenever it changes the state.
        connect(m_rbnSelectMail[std::size_t(i)], &QToolButton::toggled, this, [this, i](bool on) {
            if (on)
                rbnSelectMail_Click(i);
        });
    }
    m_rbnAllRept = button(m_frmSend, "RbnAllRept", QStringLiteral("全再送"));
    m_rbnAllRept->setCheckable(true);
    connect(m_rbnAllRept, &QPushButton::clicked, this, &fCustMatch::RbnAllRept_Click);
    m_cobRank = new VbComboBox(QStringLiteral("CobRank"), m_frmSend);
    // the empty entry first: a rank can be cleared again
    m_cobRank->addItems({QString(), QStringLiteral("Ａ"), QStringLiteral("Ｂ"), QStringLiteral("Ｃ"), QStringLiteral("Ｄ"),
                         QStringLiteral("Ｅ"), QStringLiteral("Ｆ"), QStringLiteral("Ｇ"), QStringLiteral("Ｈ"),
                         QStringLiteral("Ｉ"), QStringLiteral("Ｊ"), QStringLiteral("終"), QStringLiteral("不")});
    sbar->addWidget(m_rbnAllRept);
    // the rank combo floats over the rank cell it edits
    m_cobRank->hide();
    m_cobRank->installEventFilter(this);
    // Its own list taking the focus is no leaving: the pick commits when the focus goes
    // to another control.
    InputText::followFocus(m_cobRank, {}, [this] {
        if (!m_cobRank->view()->isVisible())
            CommitRankCombo();
    });
    sbar->addStretch(1);
    sl->addLayout(sbar);
    m_listGaps[1] = new QSpacerItem(0, kSendListGap, QSizePolicy::Minimum, QSizePolicy::Fixed);
    sl->addSpacerItem(m_listGaps[1]);
    m_vsSend = new FlexGrid(QStringLiteral("VsSend"), m_frmSend);
    setupList(m_vsSend, SendColumns());
    sl->addWidget(m_vsSend, 1);
    wireListMouse();

    // commands, then the pictures to send (19 pixels from the right edge) with the
    // icon legends, then the splitter down to the bottom
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, kPicturesEdge, 0);
    m_fgGazou = new FlexGrid(QStringLiteral("fgGazou"), this);
    m_fgGazou->setMaximumHeight(90);
    m_rbnAllSelect = button(this, "rbnAllSelect", QStringLiteral("全選択"));
    m_rbnAllSelect->setCheckable(true);
    // toggled, where 全送信 and 全再送 use clicked, also follows a setChecked from code, so the caption
    // and the ticks change along with the button whoever presses it.
    connect(m_rbnAllSelect, &QPushButton::toggled, this, &fCustMatch::SelectAllPictureKinds);
    m_rtxtSend = named(new QTextEdit(this), QStringLiteral("rtxtSend"));
    m_rtxtSend->setReadOnly(true);
    bottom->addWidget(legends);
    bottom->addWidget(m_rbnAllSelect);
    bottom->addWidget(m_fgGazou, 1);
    auto* commands = new QHBoxLayout;
    commands->setContentsMargins(0, 0, 0, 0);
    m_pbTxSend = button(this, "pbTxSend", QStringLiteral("帯送信"));
    m_pbTxZuSend = button(this, "pbTxZuSend", QStringLiteral("画像送信"));
    m_pbFuyou = button(this, "pbFuyou", QStringLiteral("不要"));
    m_pbClose = button(this, "pbClose", QStringLiteral("閉じる"));
    connect(m_pbClose, &QPushButton::clicked, this, &QWidget::close);
    connect(m_pbFuyou, &QPushButton::clicked, this, &fCustMatch::pbFuyou_Click);
    connect(m_pbTxSend, &QPushButton::clicked, this, &fCustMatch::pbTxSend_Click);
    connect(m_pbTxZuSend, &QPushButton::clicked, this, &fCustMatch::pbTxZuSend_Click);
    commands->addStretch(1);
    for (QPushButton* b : {m_pbTxSend, m_pbTxZuSend, m_pbFuyou, m_pbClose})
        commands->addWidget(b);
    root->addLayout(commands);
    root->addLayout(bottom);
    auto* splitRow = new QHBoxLayout;
    splitRow->setContentsMargins(0, 0, kSplitterEdge, 0);
    splitRow->addWidget(splitter);
    auto* lower = new QVBoxLayout;
    lower->setContentsMargins(0, 0, 0, 0);
    lower->setSpacing(1);
    lower->addLayout(splitRow, 1);
    auto* status = named(new QStatusBar(this), QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    lower->addWidget(status);
    root->addLayout(lower, 1);

    m_tmrSenderlock = new QTimer(this);
    m_tmrSenderlock->setObjectName(QStringLiteral("tmrSenderlock"));
    m_tmrSenderlock->setInterval(100);
    connect(m_tmrSenderlock, &QTimer::timeout, this, &fCustMatch::SenderLockTick);
    buildSentListUi();
    buildWorkListUi();
    buildFaxMailUi();
    buildMemoUi();
}

// Example with a ribbon hint of 24 and the matched list's gap of 10: the list's top is 34. A bar
// row 28 high leaves a gap of 6. If one control wants 40, it is capped at 34, the row becomes 34
// high and the gap 0. The gap never goes below 0, so the list can't overlap its bar.
void fCustMatch::fitListGaps() {
    // The list's top is measured from the pane's top by its ribbon's height: a bar row
    // made taller by another of its controls takes that much off the gap, and a control
    // taller than the list's top is held at it.
    const struct {
        QWidget* pane;
        QWidget* ribbon;
        int gap;
    } panes[] = {{m_vsMatch->parentWidget(), m_rbnAllSend, kMatchListGap}, {m_frmSend, m_rbnAllRept, kSendListGap}};
    for (int i = 0; i < 2; ++i) {
        auto* column = qobject_cast<QBoxLayout*>(panes[i].pane->layout());
        // The tool row is taken to be the first item of the pane's column, so nothing may be added
        // above it in buildUi. A pane whose first item is no layout is left as it is.
        QLayout* bar = column != nullptr && column->count() > 0 ? column->itemAt(0)->layout() : nullptr;
        if (bar == nullptr || m_listGaps[i] == nullptr)
            continue;
        const int top = panes[i].ribbon->sizeHint().height() + panes[i].gap;
        for (int k = 0; k < bar->count(); ++k)
            if (QWidget* w = bar->itemAt(k)->widget(); w != nullptr && w->sizeHint().height() > top)
                w->setMaximumHeight(top);
        // Layouts keep their computed size hints. Without this the hint read on the next line
        // could still count a control at the height it had before the cap.
        bar->invalidate();
        const int gap = std::max(0, top - bar->sizeHint().height());
        m_listGaps[i]->changeSize(0, gap, QSizePolicy::Minimum, QSizePolicy::Fixed);
        // A spacer changed after it was added takes effect once its layout is invalidated.
        column->invalidate();
    }
}

// The heights are measured on showing and not in buildUi, because loading still changes captions
// in between; each later show measures them again.
void fCustMatch::showEvent(QShowEvent* event) {
    fitListGaps();
    QWidget::showEvent(event);
}

// The order of the steps carries the load. Form_Load makes the helper objects and sets the
// defaults, InitCustomerInfo opens the data sources and replaces defaults with stored options, and
// RunMatching comes last, when the wishes, the customer and the options are all in place. The
// wishes are shared with the opener, not copied. An exception from any step reaches the factory in
// registerWindow, which deletes the window.
void fCustMatch::SubLoad(QWidget* owner, std::shared_ptr<WishArray> wishes, const MatchingCustomer& customer) {
    setCursor(Qt::WaitCursor);
    Form_Load();
    m_wishes = std::move(wishes);
    m_owner = owner;
    m_customer = customer;
    show();
    mShellKt::WaitSeconds(0.05f);
    // Rule A from entry 30: left and top below 0 become 0, at least 1000 x 700 pixels, a
    // minimised state opens normal; a first opening sits at 0, 0 with the minimum size.
    SysLib::RestoreWindowPos(this, kWindowEntry, 1000, 700);
    InitCustomerInfo();
    // Needs the window's restored size and the height ReadListOptions left in paneTwips, so it
    // follows both. At 15 twips per pixel, 3645 twips are 243 pixels: a splitter 600 high is
    // divided into 357 and 243. One only 200 high is reckoned as 343, giving 100 and 243, and the
    // splitter scales these to the room it has, so the matched list keeps a share. The lower bound
    // of 1 keeps the division from dividing by zero.
    if (auto* split = findChild<QSplitter*>(QStringLiteral("ssSplit")); split && split->count() == 2) {
        const int pane = m_frmSend->property("paneTwips").toInt() / std::max<int>(1, TwipsPerPixel);
        const int total = std::max(split->height(), pane + 100);
        split->setSizes({total - pane, pane});
    }
    RunMatching();
}

void fCustMatch::Form_Load() {
    // While this button is disabled closeEvent refuses to close, so the window can't be unloaded
    // in the middle of its own loading. It is enabled again as the last step.
    m_pbClose->setEnabled(false);
    m_ascii = std::make_unique<cAsciiCode>();
    m_sendKinds = std::make_unique<cVFCheckGrid>();
    m_sendKinds->setSourceVSFlexGridL(m_fgGazou);
    m_sendKinds->setColumnCount(13);
    m_sendKinds->setCodeCount(QStringLiteral("27"));
    m_sendKinds->setColorChange(true);
    // Enter past the image kinds moves on along the window's tab order.
    connect(m_sendKinds.get(), &cVFCheckGrid::ExitFocus, this, [this](int& keyCode, int& shift) {
        if (m_tabOrder)
            m_tabOrder->EnterFocus(m_fgGazou, keyCode, shift);
    });
    m_filterKinds = std::make_unique<cVFCheckGrid>();
    m_filterKinds->setSourceVSFlexGridL(m_chkGazou);
    m_filterKinds->setColumnCount(2);
    m_filterKinds->setCodeCount(QStringLiteral("27"));
    m_filterKinds->setColorChange(true);
    // CustListQuery is shared beyond this window. Its value at opening is kept here and put back
    // by Form_Unload, so the opener finds its own query again.
    m_savedQuery = CustListQuery;
    InitControls();
    // Called once directly so that the send buttons have the right state at once and not only
    // after the first interval.
    SenderLockTick();
    m_tmrSenderlock->start();
    ReadResultPrevOption();
    m_compulsionGuard = false;
    m_cmbCompulsion->setCurrentIndex(0);
    m_compulsionKind = 0;
    m_txtBukkenQuick->clear();
    ResetGridCursors();
    m_opConnect[std::size_t(m_connectMode)]->setChecked(true);
    SetTabOrder();
    // From here on Form_Unload writes the list options, the mobile count and the result display
    // option back. A load that failed earlier leaves these as they were stored, since the controls
    // may not hold real values yet.
    m_ready = true;
    unsetCursor();
    m_pbClose->setEnabled(true);
}

void fCustMatch::InitControls() {
    // every drop-down list: 16 lines, and the down arrow opens it
    VbComboBox::setUpComboBoxes(*this);
    setWindowTitle(StoreContext().AddCaptionInfo(QStringLiteral("顧客－物件情報マッチング")));
    // In both lists just one of the two identifying columns shows: No when BCodeMode is 0, 物件コード
    // for any other value. The hidden one still exists and can be read through ColIndex.
    const bool codeMode = ConfigSetting.BCodeMode != 0;
    for (FlexGrid* g : {m_vsMatch, m_vsSend}) {
        g->setColHidden(g->ColIndex(QStringLiteral("No")), codeMode);
        g->setColHidden(g->ColIndex(QStringLiteral("物件コード")), !codeMode);
    }
    m_combPaperSize->setCurrentIndex(0);
    m_rbnSelectMail[0]->setChecked(true);
    m_opHpUp[0]->setChecked(true);
    const SettingsFile cfg(SettingsPaths::sysCfgFile());
    // The default of 21 proposes a deadline three weeks from today; addDays carries over the
    // month, so the 10th of a month with 30 days gives the 1st of the next.
    const int deadLine = cfg.readInteger(QStringLiteral("Printer"), QStringLiteral("DeadLine"), 21);
    m_txDeadLine->setText(VbFormat::Format(Clock::today().addDays(deadLine), u"yyyy/mm/dd"));
    LoadPrintPatterns();
    try {
        LoadPrintSettings(true, 0);
    } catch (const std::exception&) {
        // no pattern table: nothing loaded
    }
    SetToolTips();
    // a smaller window springs back to 1000 x 700 pixels, frame included
    WindowFrame::setLeastOuterSize(this, 1000, 700);
    for (cVFCheckGrid* list : {m_sendKinds.get(), m_filterKinds.get()}) {
        list->Reset();
        for (int i = 0; i < pictureKinds().size(); ++i)
            list->CheckItems()->Add(QString::number(i + 1), pictureKinds().at(i));
    }
    m_sendKinds->CheckItems()->Item(4)->setValue(true); // 図面
    m_sendKinds->Refresh();
    m_filterKinds->Refresh();
    // the evaluation points only while the evaluation function is on
    for (FlexGrid* g : {m_vsMatch, m_vsSend})
        if (const int c = g->ColIndex(QStringLiteral("評価点")); c > 0)
            g->setColHidden(c, ConfigSetting.EvaluationFunction != 1);
}

// Visible customer viewers are closed first, so the one opened below shows alone. The number is
// read back from the box InitCustomerInfo filled; a text without a number gives 0, and the method
// then ends with the old viewers closed and no new one opened.
void fCustMatch::pbCustDisp_Click() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"fCustDisp" && w->isVisible())
            w->close();
    const qint64 no = qint64(VbConvert::Val(m_txKyakuNo->text()));
    if (no <= 0)
        return;
    QWidget* viewer = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = this},
                         fCustDispRequest{.CustNo = QString::number(no), .Owner = this, .WishNo = 1, .DataSet = -1},
                         viewer);
}

void fCustMatch::SetToolTips() {
    static const std::pair<const char*, const char16_t*> tips[] = {
        {"rbnSelectMail(0)", u"通常のメール案内モードです。"},
        {"rbnSelectMail(1)", u"商談中物件のメール案内モードです。商談中物件だけを抽出します。"},
        {"rbnSelectMail(2)", u"成約物件である事を案内するモードです。成約物件だけを抽出します。"},
        {"rbnSelectMail(3)", u"部屋止め物件である事を案内するモードです。部屋止め物件だけを抽出します。"},
        {"rbnSelectMail(4)", u"賃料変更の案内をするモードです。賃料変更後未送信物件だけを抽出します。"},
        {"pbSetColor", u"物件の分類ごとに色分けします。"},
        {"pbPrint", u"現在表示されている物件を業者別一覧で印刷を行います。"},
        {"pbAppearChange", u"マッチング物件リスト内の物件を画像の有無で簡易検索を行います。"},
        {"pbTxSend", u"物件の帯情報をメールにて送信します。"},
        {"pbTxZuSend", u"物件の写真や間取、図面などをデータで送信します。"},
        {"pbFuyou", u"マッチングで検索されたが、メール送信したくない場合に使用します。"},
        {"pbMail", u"通常のメール送信を行います。"},
        {"pbClose", u"顧客カルテ画面に戻ります。"},
        {"pbCustDisp", u"顧客情報を表示します。"},
        {"pbFaxSet", u"FAX用紙の印刷設定を行います。"},
        {"pbFax", u"物件の帯情報を記載したFAX用紙を作成します。"},
        {"pbEstNumSet", u"希望条件にマッチしない物件を強制的にマッチング物件リストに追加します。"},
        {"pbSendDelete", u"送信済みリストから選択した物件情報を削除します。"},
        {"rbnResultPrev", u"帯情報の送信結果を表示又は非表示にします。"},
        {"ssKibouPrev", u"コンボボックスから選択した希望条件情報を表示します。"},
    };
    // Controls are found by object name, index in brackets included, as in rbnSelectMail(0). A
    // name that matches no widget is passed over without a message, so renaming a control also
    // means changing its entry in the table.
    for (const auto& [name, tip] : tips)
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(name)))
            w->setToolTip(QString::fromUtf16(tip));
}

// Runs at loading and again after each change of paper size, so it starts from an empty list. The
// paper index turns into the query's yes/no value: 0 (Ａ４) asks for false, 1 (Ｂ４) for true. Each
// entry carries its pattern number as item data. When the table can't be read or has no matching
// row, one red entry 未設定 without a number stands in, so the box is never empty; entries read
// before an error stay.
void fCustMatch::LoadPrintPatterns() {
    m_combPattern->clear();
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT パターン名,パターン FROM 一覧表マスタ WHERE 区分=2 AND 印刷モード=? AND 種別=3 ORDER BY ID"),
            ldb::RecordsetKind::Snapshot, 0, {m_combPaperSize->currentIndex() == 1});
        for (; !rs.eof(); rs.moveNext())
            m_combPattern->addItem(rs[u"パターン名"].text(), rs[u"パターン"].toLong());
        rs.close();
    } catch (const std::exception&) {
        // no pattern table: shown as not set below
    }
    if (m_combPattern->count() == 0) {
        m_combPattern->addItem(QStringLiteral("未設定"));
        m_combPattern->setStyleSheet(QStringLiteral("color: red"));
    } else {
        m_combPattern->setStyleSheet({});
    }
    m_combPattern->setCurrentIndex(0);
}

void fCustMatch::ReadResultPrevOption() {
    const SettingsFile cfg(SettingsPaths::sysCfgFile());
    m_rbnResultPrev->setChecked(cfg.readInteger(QStringLiteral("CMatch"), QStringLiteral("ResultPrev"), 0) != 0);
    // setChecked does not raise clicked, so the handler is called by hand to bring the caption and
    // the frames in line with the stored option.
    rbnResultPrev_Click();
}

// Puts the cursor of both lists on row 0, the single row setupList leaves in them.
void fCustMatch::ResetGridCursors() {
    for (FlexGrid* g : {m_vsMatch, m_vsSend}) {
        g->setRow(0);
        g->setCol(0);
    }
}

void fCustMatch::InitCustomerInfo() {
    mShellKt::ConnectDataControl(m_dbEst);
    mShellKt::ConnectDataControl(m_dbNonEst);
    mShellKt::ConnectDataControl(m_dbSend);
    mShellKt::ConnectWorkDataControl(m_dbMatch);
    m_lbMatchCount->setText(QStringLiteral("0件"));
    // The formats must be in the box before ReadListOptions at the end of this method: it compares
    // the stored index with the number of entries and then replaces the 0 set here. An index
    // outside the list leaves TEXT形式 chosen.
    m_cmbMailType->clear();
    m_cmbMailType->addItems({QStringLiteral("TEXT形式"), QStringLiteral("HTML形式")});
    m_cmbMailType->setCurrentIndex(0);
    m_combKibo->setCurrentIndex(0);
    m_opHpUp[0]->setChecked(true);
    m_txKyakuNo->setText(QString::number(m_customer.CustNo));
    m_txName->setText(m_customer.CustName);
    // setPlainText raises the same change signal as typing; the guard is up just around this
    // loading of the stored memo and must come down again right after it.
    m_memoGuard = true;
    m_txMemo->setPlainText(m_customer.Memo);
    m_memoGuard = false;
    m_txtTantou->setText(m_customer.Tanto);
    m_txtCustCode->setText(CustCode);
    m_txtRank->setText(m_customer.Rank);
    m_ssatb->setCurrentIndex(ConfigSetting.CCodeMode == 1 ? 1 : 0);
    for (FlexGrid* g : {m_vsMatch, m_vsSend})
        g->setRowHeight(0, 300);
    m_cobRank->hide();
    m_pbSendDelete->setVisible(ConfigSetting.DeleteMode == 1);
    ReadListOptions();
}

void fCustMatch::ReadListOptions() {
    const SettingsFile dat(SettingsPaths::sysDatFile());
    // The height is stored in twips. The default 3645 is 243 pixels at 15 twips per pixel, and the
    // least value 1000 is 66, so a tiny or negative stored height can't make the sent list vanish.
    // It is parked as a property because SubLoad divides the splitter later.
    int pane = dat.readInteger(QStringLiteral("Panel-30"), QStringLiteral("Height"), 3645);
    pane = std::max(pane, 1000);
    m_frmSend->setProperty("paneTwips", pane);
    const int mailType = dat.readInteger(QStringLiteral("MatchingProperty"), QStringLiteral("MailSendType"), 0);
    if (mailType >= 0 && mailType < m_cmbMailType->count())
        m_cmbMailType->setCurrentIndex(mailType);
    m_chkKibou->setChecked(dat.readInteger(QStringLiteral("MatchingProperty"), QStringLiteral("CustHopeIn"), 0) == 1);
    const int way = dat.readInteger(QStringLiteral("MatchingProperty"), QStringLiteral("PicSrchWay"), 1);
    // m_connectMode serves as an index into m_opConnect, so nothing but 0 (OR) and 1 (AND) is
    // taken over; another stored number keeps the mode there was.
    if (way == 0 || way == 1) {
        m_connectMode = way;
        m_opConnect[std::size_t(way)]->setChecked(true);
    }
    // an emptied count was written as an empty value: it reads back as 0
    m_txtPhMailCount->setText(
        QString::number(qint64(VbConvert::Val(dat.readText(QStringLiteral("PhMail"), QStringLiteral("MailCount"), QStringLiteral("2"))))));
}

// The timer stands still during the check and starts again at its end, so the interval counts from
// one finished check to the next. The second checker is asked just when the first reports no lock.
// The three buttons and the count box get their state anew at each tick, so enabling or disabling
// one of them elsewhere lasts until the next tick at most.
void fCustMatch::SenderLockTick() {
    m_tmrSenderlock->stop();
    const cSenderChecker& sender = cSenderChecker::instance();
    bool locked = sender.FileExists(0) && sender.FileArraival(0);
    if (!locked) {
        const cEachSenderChecker& each = cEachSenderChecker::instance();
        locked = each.FileExists() && each.FileArraival();
    }
    for (QWidget* w : std::initializer_list<QWidget*>{m_pbTxSend, m_pbTxZuSend, m_pbFuyou, m_txtPhMailCount})
        w->setEnabled(!locked);
    // Once Form_Unload has begun, a late call must not bring the timer back to life.
    if (!m_unloaded)
        m_tmrSenderlock->start();
}

void fCustMatch::phMailCountKey(int& keyAscii) {
    // Digits and Backspace; Enter and the control codes (cut, copy, paste, undo) are refused.
    m_ascii->StyleReset();
    // Has to follow StyleReset: the helper is shared with the forced entry box, which lets control
    // codes through.
    m_ascii->setCtrlAccept(false);
    m_ascii->setText(m_txtPhMailCount->text());
    m_ascii->setPressChar(QStringLiteral("[0-9]"));
    m_ascii->KeyAsciiConv(keyAscii, true);
}

// The pane's present height is written, so a splitter moved by the user is remembered. It is the
// reverse of the reckoning in SubLoad: 243 pixels times 15 gives 3645 twips again. The picture
// filter's mode is taken from the radio buttons and not from m_connectMode.
void fCustMatch::SaveListOptions() {
    const SettingsFile dat(SettingsPaths::sysDatFile());
    dat.write(QStringLiteral("Panel-30"), QStringLiteral("Height"),
              QString::number(m_frmSend->height() * std::max<int>(1, TwipsPerPixel)));
    dat.write(QStringLiteral("MatchingProperty"), QStringLiteral("MailSendType"), QString::number(m_cmbMailType->currentIndex()));
    dat.write(QStringLiteral("MatchingProperty"), QStringLiteral("CustHopeIn"), m_chkKibou->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    dat.write(QStringLiteral("MatchingProperty"), QStringLiteral("PicSrchWay"),
              m_opConnect[0]->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
}

// Kept apart from SaveListOptions because its result matters: the caller learns whether the file
// took the count and can tell the user. An empty box is written as empty text, which
// ReadListOptions turns into 0.
bool fCustMatch::SavePhMailCount() {
    const SettingsFile dat(SettingsPaths::sysDatFile());
    return dat.write(QStringLiteral("PhMail"), QStringLiteral("MailCount"), m_txtPhMailCount->text());
}

// Goes into the file ReadResultPrevOption reads, which is a different one from that of the list
// options.
void fCustMatch::SaveResultPrevOption() {
    const SettingsFile cfg(SettingsPaths::sysCfgFile());
    cfg.write(QStringLiteral("CMatch"), QStringLiteral("ResultPrev"), m_rbnResultPrev->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// The caption names what the next press will do: while the results are hidden it reads 送信結果表示. The
// frames are looked up by name and passed over when they are not there, so this can run at any
// time after buildUi.
void fCustMatch::rbnResultPrev_Click() {
    const bool hidden = m_rbnResultPrev->isChecked();
    m_rbnResultPrev->setText(hidden ? QStringLiteral("送信結果表示") : QStringLiteral("送信結果非表示"));
    if (auto* frame = findChild<QWidget*>(QStringLiteral("frMatch")))
        frame->setVisible(!hidden);
    if (auto* frame = findChild<QWidget*>(QStringLiteral("frSend")))
        frame->setVisible(!hidden);
    // without its frame a list ends one pixel short of its pane's right edge
    for (QBoxLayout* row : m_resultRows)
        if (row != nullptr)
            row->setContentsMargins(0, 0, hidden ? 1 : 0, 0);
}

// The colour panel is left open when withColour is false, as for a press on the matched list; the
// other three close in either case.
void fCustMatch::HideFloatingPanels(bool withColour) {
    m_ssEstNumSet->hide();
    m_ssPrintSet->hide();
    m_frmAppearChange->hide();
    if (withColour)
        m_ssColor->hide();
}

// Returning true ends an event here; all other branches pass it on, so a press that hides the
// panels still reaches the list and selects there.
bool fCustMatch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_txMemo || watched == m_txMemoL)
        return memoEvent(watched, event) || QWidget::eventFilter(watched, event);
    if ((watched == m_frmSend || watched == this) && m_freeAreaClicks.isClick(watched, event)) {
        // a click that reached the window from inside a floating panel keeps it open
        QWidget* at = childAt(mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint()));
        bool onPanel = false;
        for (QWidget* panel : std::initializer_list<QWidget*>{m_ssEstNumSet, m_ssPrintSet, m_frmAppearChange, m_ssColor})
            onPanel = onPanel || (at && (at == panel || panel->isAncestorOf(at)));
        if (!onPanel)
            Form_Click();
    } else if (m_vsMatch && watched == m_vsMatch->viewport() && event->type() == QEvent::MouseButtonPress) {
        HideFloatingPanels(false);
    } else if (watched == m_txtBukkenQuick && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter adds the typed entry and empties the box for the next one. The event stops
            // here, so the box itself does not handle the key as well.
            AddForcedEntry();
            m_txtBukkenQuick->clear();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Pressing ticks every kind. Releasing clears all but 図面, whose tick is left as it is and not set:
// after a press it is ticked, so press and release end in the state InitControls starts with. The
// items count from 1.
void fCustMatch::SelectAllPictureKinds(bool pressed) {
    auto items = m_sendKinds->CheckItems();
    m_rbnAllSelect->setText(pressed ? QStringLiteral("全解除") : QStringLiteral("全選択"));
    for (int i = 1; i <= items->Count(); ++i) {
        auto item = items->Item(i);
        if (pressed)
            item->setValue(true);
        else if (item->Name() != QStringLiteral("図面"))
            item->setValue(false);
    }
    m_sendKinds->Refresh();
}

void fCustMatch::ShowWishPreview() {
    const int i = m_combKibo->currentIndex();
    if (!m_wishes || i < 0)
        return;
    // The text is built from a wish list published in mMail, so the list is set just before and
    // cleared on both ways out, the failing one included. A list left there would outlast this
    // preview.
    mMail::SetCustMatchList(*m_wishes);
    QString text;
    try {
        text = mMail::MakeKibouConditionText(i);
    } catch (const std::exception& e) {
        mMail::ClearCustMatchList();
        const ErrorInfo info = errorInfo(e);
        MsgBox::show(QStringLiteral("ErrNo：") + QString::number(info.number) + QStringLiteral("\r\nErrDescription：") +
                         info.description,
                     MsgBox::vbCritical, QStringLiteral("エラー情報"));
        return;
    }
    fKibouPrev* prev = fKibouPrev::shared();
    prev->setKibouTxt(text);
    // Turns the number into full-width digits by moving each character from the block at '0' to
    // the one at U+FF10: index 9 gives 10 and the title 第１０希望条件表示.
    QString digits = QString::number(i + 1);
    for (QChar& c : digits)
        c = QChar(c.unicode() - u'0' + 0xFF10);
    prev->setWindowTitle(QStringLiteral("第") + digits + QStringLiteral("希望条件表示"));
    prev->show();
    mMail::ClearCustMatchList();
}

void fCustMatch::closeEvent(QCloseEvent* event) {
    // A close from the title bar or from code comes here without the button, so its enabled state
    // is checked as the mark of a load still going on.
    if (!m_pbClose->isEnabled()) {
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

void fCustMatch::Form_Unload() {
    if (m_unloaded)
        return;
    // Set before the work and not after it: the steps below call the opener and close other
    // windows, and a second entry, the destructor's included, must find the work taken.
    m_unloaded = true;
    m_tmrSenderlock->stop();
    setCursor(Qt::WaitCursor);
    // Each step runs even when an earlier one failed: the window is closing.
    const auto step = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception& e) {
            Logger().ErrorOut(QStringLiteral("fCustMatch.Form_Unload"), errorInfo(e).number, errorInfo(e).description, {});
        }
    };
    if (m_ready) {
        step([this] { SaveListOptions(); });
        // The typed mobile count is what the next send reads: a file that did not take it is told.
        try {
            IniFile::requireWritten(SavePhMailCount(), QStringLiteral("fCustMatch.Form_Unload"));
        } catch (const AppError& e) {
            showError(e, {.title = windowTitle(), .procedure = QStringLiteral("fCustMatch.Form_Unload"), .parent = this});
        }
    }
    step([this] { SysLib::SaveWindowPos(this, kWindowEntry); });
    step([this] { saveListLayouts(); });
    // the customer viewer goes with the window, whoever opened it
    QWidget* viewer = nullptr;
    if (mShellKt::FindLoadedForm(QStringLiteral("fCustDisp"), viewer))
        viewer->close();
    // Put back before the call-backs, so that an opener that reloads its list in them works with
    // its own query.
    CustListQuery = m_savedQuery;
    if (m_owner) {
        // The cast lets an opener take part without the interface: it gets no call-backs but is
        // still shown below. The same goes for a window opened with another CustListLoad. The
        // reload calls depend on what was really made here, and each runs as its own step, so a
        // failing one does not keep RcpHtyLstSet from being called.
        if (CustListLoad == 0) {
            if (auto* owner = dynamic_cast<IMatchingOwner*>(m_owner.data())) {
                if (mailsMade)
                    step([owner] { owner->ReloadMail(); });
                if (schedulesMade)
                    step([owner] { owner->ReloadSchedul(false); });
                step([owner] { owner->RcpHtyLstSet(); });
            }
        }
        m_owner->show();
    }
    if (m_ready)
        step([this] { SaveResultPrevOption(); });
    m_ready = false;
    m_wishes.reset();
    // The Enter handler connected in Form_Load tests this pointer, so from here on it does
    // nothing.
    m_tabOrder.reset();
    // Closed after the call-backs and the saving, so none of those steps meets a closed source. A
    // source that was never connected, after a failed load, goes through the same close.
    for (ldb::DataSource* d : {&m_dbEst, &m_dbNonEst, &m_dbSend, &m_dbMatch})
        d->close();
    unsetCursor();
    // The wish preview is one shared window, so it would stay open with this customer's text after
    // its matching window has gone.
    fKibouPrev::unloadShared();
}
