// The sent list's controls around the grid: the previous-resent log, the colour panel
// ssColor with its six swatches, the sheet type ribbon, the column menu and the
// handlers that close the floating panels.
#include <algorithm>

#include <QAction>
#include <QActionGroup>
#include <QBoxLayout>
#include <QCursor>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTextEdit>

#include "core/config/ConfigSetting.h"
#include "core/config/SysFile.h"
#include "core/dialogs/cChooseColor.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/syslib/SysLib_input.h"
#include "matching/window/fCustMatch.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/GridColumnMenu.h"
#include "ui/grid/GridColor.h"
#include "ui/Twips.h"

namespace {

// The box layout that holds w directly, searched from root.
QBoxLayout* layoutHolding(QLayout* root, QWidget* w) {
    // A null root also covers a widget that has no layout set, so callers can pass layout()
    // unchecked and test the result once.
    if (!root)
        return nullptr;
    // indexOf gives -1 unless w is a direct item of root. If the holder is not a box layout, for
    // example a grid, the cast turns it into nullptr, so callers treat it like a widget that was
    // not found.
    if (root->indexOf(w) >= 0)
        return qobject_cast<QBoxLayout*>(root);
    // Depth-first search through nested layouts. An item that wraps a widget or a spacer returns
    // null from layout(), so layouts set on child widgets are not entered; the caller has to start
    // from the layout of the right parent.
    for (int i = 0; i < root->count(); ++i)
        if (QLayout* inner = root->itemAt(i)->layout())
            if (QBoxLayout* found = layoutHolding(inner, w))
                return found;
    return nullptr;
}

// Keeps the colour in two forms that must stay in step: the style sheet shows it, and the
// BackColor property holds the grid's integer value, which pbColor_Click reads back as the
// dialog's start colour.
void paintSwatch(QFrame* box, int colour) {
    box->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;")
                           .arg(GridColor::toQColor(colour).name()));
    box->setProperty("BackColor", colour);
}

// The colour panel's error box, logged as a warning under the handler.
void showPanelError(const std::exception& e, const QString& handler) {
    const ErrorInfo info = errorInfo(e);
    const QString source = errorSource(e);
    // The log entry is written before the message box opens, so it exists while the box waits for
    // the user. An empty source is replaced by the window name.
    Logger().WarnOut(WindowsUserName() + QStringLiteral(".fCustMatch.") + handler, info.number, info.description,
                     source.isEmpty() ? QStringLiteral("fCustMatch") : source);
    MsgBox::show(QStringLiteral("ErrNo：") + QString::number(info.number) + QStringLiteral("\r\nErrDescription：") +
                     info.description,
                 MsgBox::vbCritical, QStringLiteral("エラー情報"));
}

} // namespace

// Completes a window that is already partly built: both grids, m_frmSend, m_ssColor, m_rtxtSend,
// the send and delete buttons and the radio buttons are used here without a check, so they must
// exist before the call. The grids also need their columns by then, since widths are assigned by
// column caption.
void fCustMatch::buildSentListUi() {
    // The result frames at the right of their panes, below the panes' tool rows: frMatch
    // (previous sends) beside the matched list, frSend (previous resends) beside the send
    // list. A hidden frame leaves its list the pane's width.
    const int frameWidth = 3600 / std::max<int>(1, TwipsPerPixel);
    // a caption with its count label ("0件") over the result box
    const auto resultFrame = [this, frameWidth](const QString& frameName, const QString& caption, const QString& countName,
                                                QTextEdit* text, QLabel*& count) {
        auto* frame = new QWidget(this);
        frame->setObjectName(frameName);
        // At 15 twips per pixel the 3600 twips become 240 pixels. The lower bound of 1 on the
        // divisor prevents a division by zero.
        frame->setFixedWidth(frameWidth);
        auto* box = new QVBoxLayout(frame);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(1);
        // count is a reference to the caller's member pointer, so this assignment is what sets
        // m_lbSend or m_lbResend.
        count = new QLabel(QStringLiteral("0件"), frame);
        count->setObjectName(countName);
        auto* head = new QHBoxLayout;
        head->addWidget(new QLabel(caption, frame));
        head->addWidget(count);
        head->addStretch(1);
        box->addLayout(head);
        // Lifts a height limit the text box may carry, so that the stretch factor below can fill
        // the frame. Adding it to the layout also makes the frame its parent.
        text->setMaximumHeight(QWIDGETSIZE_MAX);
        box->addWidget(text, 1);
        return frame;
    };
    // the list with its frame at the right, in the list's place
    // (the frame at the pane's right edge; rbnResultPrev_Click sets the list's gap to
    // that edge while the frame is hidden)
    const auto besideList = [](FlexGrid* list, QWidget* frame) -> QBoxLayout* {
        // Without a box layout on the list's parent nothing is moved: the frame remains an
        // unplaced child of the window and the matching entry of m_resultRows is null.
        auto* pane = qobject_cast<QBoxLayout*>(list->parentWidget()->layout());
        if (pane == nullptr)
            return nullptr;
        // The position has to be read before removeWidget, because afterwards indexOf would return
        // -1 and the row would be appended at the end. A list at position 2 is thus replaced by a
        // row at position 2.
        const int at = pane->indexOf(list);
        pane->removeWidget(list);
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        // The list has stretch 1 and the frame none, so the list takes up whatever width the fixed
        // frame leaves.
        row->addWidget(list, 1);
        row->addWidget(frame);
        pane->insertLayout(at, row, 1);
        return row;
    };
    QWidget* frMatch = resultFrame(QStringLiteral("frMatch"), QStringLiteral("前回送信リスト"), QStringLiteral("lbSend"),
                                   m_rtxtSend, m_lbSend);
    // This text box must be created before the resultFrame call below, which takes the pointer by
    // value and uses it at once.
    m_rtxtResend = new QTextEdit(this);
    m_rtxtResend->setObjectName(QStringLiteral("rtxtResend"));
    m_rtxtResend->setReadOnly(true);
    QWidget* frSend = resultFrame(QStringLiteral("frSend"), QStringLiteral("前回再送リスト"), QStringLiteral("lbResend"),
                                  m_rtxtResend, m_lbResend);
    // Index 0 is the matched list's row and index 1 the send list's.
    m_resultRows[0] = besideList(m_vsMatch, frMatch);
    m_resultRows[1] = besideList(m_vsSend, frSend);

    // sent-list bar: the colour panel and the delete button's texts
    m_pbSendDelete->setText(QStringLiteral(" 送信履歴削除"));
    m_pbSendDelete->setToolTip(QStringLiteral("送信済みリストから選択した物件情報を削除します。"));
    connect(m_pbSendDelete, &QPushButton::clicked, this, &fCustMatch::pbSendDelete_Click);
    m_pbSetColor = new QPushButton(QStringLiteral("状態色変更"), m_frmSend);
    m_pbSetColor->setObjectName(QStringLiteral("pbSetColor"));
    m_pbSetColor->setToolTip(QStringLiteral("物件の分類ごとに色分けします。"));
    connect(m_pbSetColor, &QPushButton::clicked, this, &fCustMatch::pbSetColor_Click);
    // The button goes in front of the bar's last item. The bar holds at least m_lbSendCount, so
    // the index cannot be negative. If no bar is found, the button stays a child of m_frmSend
    // without a layout position.
    if (QBoxLayout* bar = layoutHolding(m_frmSend->layout(), m_lbSendCount))
        bar->insertWidget(bar->count() - 1, m_pbSetColor);
    const QStringList tips = {
        QStringLiteral("通常のメール案内モードです。"),
        QStringLiteral("商談中物件のメール案内モードです。商談中物件だけを抽出します。"),
        QStringLiteral("成約物件である事を案内するモードです。成約物件だけを抽出します。"),
        QStringLiteral("部屋止め物件である事を案内するモードです。部屋止め物件だけを抽出します。"),
        QStringLiteral("賃料変更の案内をするモードです。賃料変更後未送信物件だけを抽出します。")};
    // The tips are matched by position, so their order must follow that of m_rbnSelectMail.
    for (int i = 0; i < 5; ++i)
        m_rbnSelectMail[std::size_t(i)]->setToolTip(tips[i]);

    // the sheet type ribbon beside the send commands
    m_rbnType = new QPushButton(QStringLiteral("通常"), this);
    m_rbnType->setObjectName(QStringLiteral("rbnType"));
    // A checkable button changes its state before clicked is emitted, so rbnType_Click already
    // reads the new state.
    m_rbnType->setCheckable(true);
    connect(m_rbnType, &QPushButton::clicked, this, &fCustMatch::rbnType_Click);
    // Inserting at the send button's own index puts the ribbon directly in front of it.
    if (QBoxLayout* commands = layoutHolding(layout(), m_pbTxSend))
        commands->insertWidget(commands->indexOf(m_pbTxSend), m_rbnType);

    // colour panel: swatch, button and caption per colour-table entry
    auto* cl = new QGridLayout(m_ssColor);
    m_ssColor->setFrameShape(QFrame::Panel);
    // The panel floats above the other controls, so it has to paint its own background or they
    // would show through.
    m_ssColor->setAutoFillBackground(true);
    const QStringList captions = {QStringLiteral("通常"), QStringLiteral("商談中"), QStringLiteral("成約済"),
                                  QStringLiteral("部屋止め"), QStringLiteral("削除済"), QStringLiteral("賃料変更")};
    // The row number i is also the index into m_picColor, ConfigSetting.Bunrui and BunruiColor.
    // Row 2 (成約済) is picColor(2) and Bunrui[2], but its caption is named lblbunrui(3).
    for (int i = 0; i < 6; ++i) {
        auto* box = new QFrame(m_ssColor);
        box->setObjectName(QStringLiteral("picColor(%1)").arg(i));
        box->setFixedSize(40, 18);
        m_picColor[std::size_t(i)] = box;
        auto* pb = new QPushButton(QStringLiteral("…"), m_ssColor);
        pb->setObjectName(QStringLiteral("pbColor(%1)").arg(i));
        pb->setFixedWidth(28);
        // i is captured by value, since the loop variable is gone when the click arrives.
        connect(pb, &QPushButton::clicked, this, [this, i] { pbColor_Click(i); });
        cl->addWidget(box, i, 0);
        cl->addWidget(pb, i, 1);
        // the caption labels lblbunrui(0..5) are numbered 通常, 商談中, 削除済, 成約済,
        // 部屋止め, 賃料変更: the label beside box i has index kLabelOfBox[i]
        static constexpr int kLabelOfBox[6] = {0, 1, 3, 4, 2, 5};
        auto* caption = new QLabel(captions[i], m_ssColor);
        caption->setObjectName(QStringLiteral("lblbunrui(%1)").arg(kLabelOfBox[i]));
        cl->addWidget(caption, i, 2);
    }
    auto* pbBack = new QPushButton(QStringLiteral("　適用"), m_ssColor);
    pbBack->setObjectName(QStringLiteral("pbBack"));
    connect(pbBack, &QPushButton::clicked, this, &fCustMatch::pbBack_Click);
    cl->addWidget(pbBack, 6, 0, 1, 3);

    for (int i = 0; i < 2; ++i)
        connect(m_opConnect[std::size_t(i)], &QRadioButton::clicked, this, [this, i] { opConnect_Click(i); });

    // the column menu of both lists' header cells
    m_mnuAlign = new QMenu(this);
    m_mnuAlign->setObjectName(QStringLiteral("mnu_align"));
    auto* aligns = new QActionGroup(m_mnuAlign);
    // At most one alignment is ticked, and unlike with plain exclusive groups the ticked one can
    // be cleared again.
    aligns->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    // The position in this table is the argument SetColumnAlign receives: 0 left, 1 centre, 2
    // right, 3 automatic.
    const std::pair<const char*, QString> entries[] = {{"mnu_LeftAlign", QStringLiteral("左寄せ")},
                                                       {"mnu_CenterAlign", QStringLiteral("中央寄せ")},
                                                       {"mnu_RightAlign", QStringLiteral("右寄せ")},
                                                       {"mnu_AutoAlign", QStringLiteral("自動")}};
    for (int i = 0; i < 4; ++i) {
        QAction* a = m_mnuAlign->addAction(entries[i].second);
        a->setObjectName(QString::fromLatin1(entries[i].first));
        a->setCheckable(true);
        aligns->addAction(a);
        // triggered is not emitted by setChecked, so setting the tick from code does not realign
        // the column.
        connect(a, &QAction::triggered, this, [this, i] { SetColumnAlign(i); });
    }
    m_mnuAlign->addSeparator()->setObjectName(QStringLiteral("mnu_Space"));
    QAction* frozen = m_mnuAlign->addAction(QStringLiteral("固定列にする"));
    frozen->setObjectName(QStringLiteral("mnu_FrozonCol"));
    connect(frozen, &QAction::triggered, this, &fCustMatch::mnu_FrozonCol_Click);
    QAction* fit = m_mnuAlign->addAction(QStringLiteral("列幅を最適化"));
    fit->setObjectName(QStringLiteral("mnu_ColAutoSize"));
    connect(fit, &QAction::triggered, this, &fCustMatch::mnu_ColAutoSize_Click);

    // the sent list's default widths, alignments and hidden columns
    struct Look { const char16_t* key; int width; int align; bool hidden; };
    const Look looks[] = {
        {u"送信", 900, 4, false}, {u"No", 1080, 4, false}, {u"物件コード", 1080, 4, false}, {u"希望", 900, 4, false},
        {u"確認日", 900, 4, false}, {u"登録日", 900, 4, false}, {u"物件名", 2400, 1, false}, {u"住所", 2400, 1, false},
        {u"面積", 1080, 4, false}, {u"賃料", 1395, 1, false}, {u"業者名", 1500, 1, false}, {u"業者Tel", 1200, 1, false},
        {u"オーナー名", 1500, 1, false}, {u"オーナーTel", 1200, 9, false}, {u"特色", 3000, 1, false},
        {u"ランク", 900, 4, false}, {u"案内", 900, 4, false}, {u"和暦築年月", 900, 9, false}, {u"西暦築年月", 900, 9, false},
        {u"小学校区", 900, 9, false}, {u"中学校区", 900, 9, false}, {u"評価点", 900, 4, false}, {u"帯送信", 1095, 4, false},
        {u"図面送信", 1095, 4, false}, {u"原紙送信", 1095, 4, false}, {u"間取送信", 1095, 4, false},
        {u"写真送信", 1095, 4, false}, {u"地図送信", 1095, 4, false}, {u"FAX送信", 900, 9, false},
        {u"送信順番", 900, 9, false}, {u"賃料変更送信回数", 1650, 4, false}, {u"賃料変更フラグ", 1410, 1, false},
        {u"賃料変更回数", 1365, 4, false}, {u"物件種別", 900, 9, true}, {u"分類", 900, 9, true},
        {u"成約済送信", 960, 9, true}, {u"商談中送信", 900, 9, true}, {u"部屋止め送信", 900, 9, true},
        {u"画像送信履歴コード", 1095, 9, true}, {u"画像公開方式", 900, 9, true}};
    const auto lay = [](FlexGrid* g, const auto& table) {
        for (const Look& l : table) {
            // Columns are found by caption, so the order of a table's entries does not matter. A
            // result below 1 is skipped, which leaves the fixed column 0 alone; its width is set
            // separately after each table.
            const int c = g->ColIndex(QString::fromUtf16(l.key));
            if (c < 1)
                continue;
            g->setColWidth(c, l.width);
            g->setColAlignment(c, l.align);
            g->setColHidden(c, l.hidden);
        }
    };
    lay(m_vsSend, looks);
    m_vsSend->setColWidth(0, 405);
    // the matched list's: the codes behind the columns 物件種別 to 画像公開方式 stay hidden
    // (InitControls then shows No or 物件コード, and 評価点, as the settings say)
    const Look matchLooks[] = {
        {u"送信", 900, 4, false}, {u"No", 1080, 4, false}, {u"物件コード", 1080, 4, false}, {u"希望", 900, 4, false},
        {u"特色", 3000, 1, false}, {u"物件名", 2400, 1, false}, {u"住所", 2400, 1, false}, {u"面積", 1080, 4, false},
        {u"賃料", 1395, 1, false}, {u"業者名", 1500, 1, false}, {u"業者Tel", 1200, 1, false},
        {u"オーナー名", 1500, 1, false}, {u"オーナーTel", 1200, 1, false}, {u"確認日", 900, 4, false},
        {u"登録日", 900, 4, false}, {u"送信順番", 900, 4, false}, {u"和暦築年月", 900, 9, false},
        {u"西暦築年月", 900, 9, false}, {u"小学校区", 900, 9, false}, {u"中学校区", 900, 9, false},
        {u"引渡時期", 900, 9, false}, {u"引渡年月", 900, 9, false}, {u"評価点", 900, 4, false},
        {u"物件種別", 900, 9, true}, {u"分類", 900, 9, true}, {u"公開オプション", 900, 9, true},
        {u"画像有無コード", 1335, 9, true}, {u"画像送信履歴コード", 1155, 9, true}, {u"画像公開方式", 900, 9, true}};
    // The lists need separate tables because their columns differ: 引渡時期 and 公開オプション appear here,
    // the 賃料変更 columns in the other one.
    lay(m_vsMatch, matchLooks);
    if (const int c = m_vsMatch->ColIndex(QStringLiteral("引渡年月")); c > 0)
        m_vsMatch->setColDataType(c, FlexGrid::DTDate);
    m_vsMatch->setColWidth(0, 450);

    // a moved or resized column marks the list's layout for saving (the press handlers
    // open the column menu)
    for (FlexGrid* g : {m_vsMatch, m_vsSend}) {
        // Connected after the default widths are set, so the setup above cannot mark a layout as
        // changed.
        connect(g, &FlexGrid::AfterMoveColumn, this, [this, g](int, int&) { markLayoutChanged(g); });
        connect(g, &FlexGrid::AfterUserResize, this, [this, g](int, int) { markLayoutChanged(g); });
    }
    // The window filters its own events: they pass through its eventFilter before reaching
    // event().
    installEventFilter(this);
}

void fCustMatch::markLayoutChanged(FlexGrid* list) { list->setProperty("Tag", QStringLiteral("1")); }

void fCustMatch::pbSetColor_Click() {
    m_dmy->setFocus();
    if (m_ssColor->isVisible()) {
        m_ssColor->hide();
        return;
    }
    // The panel must have its final size before the move, because its width enters the position.
    m_ssColor->adjustSize();
    // Right-aligned in m_frmSend with a margin of 8: a 200 wide panel in an 800 wide frame starts
    // at x 592. If the panel is too wide, x stays at 0. mapTo requires m_frmSend to be a
    // descendant of this window.
    m_ssColor->move(m_frmSend->mapTo(this, QPoint(std::max(0, m_frmSend->width() - m_ssColor->width() - 8), 28)));
    m_ssColor->show();
    m_ssColor->raise();
    // The swatches are refilled at each opening, so they show the current colour table and not the
    // state of the last visit.
    for (int i = 0; i < 6; ++i)
        paintSwatch(m_picColor[std::size_t(i)], BunruiColor(i));
}

void fCustMatch::pbColor_Click(int index) {
    if (index < 0 || index > 5)
        return;
    // Exceptions must not leave a slot, as Qt does not support throwing through its signal
    // dispatch.
    try {
        cChooseColor dialog;
        dialog.setFileName(AppFolder() + QStringLiteral("system\\SysInf.ini"));
        QFrame* box = m_picColor[std::size_t(index)];
        const QVariant current = box->property("BackColor");
        // BackColor is invalid until paintSwatch has run for this box; the table colour then
        // serves as the start value.
        dialog.setColor(current.isValid() ? current.toInt() : BunruiColor(index));
        dialog.setFlags(3);
        if (!dialog.ShowColor(this, false))
            return;
        // Converted before anything is changed, so an empty result leaves swatch, setting and rows
        // as they were.
        const QString html = SysLib::ColorToHtml(dialog.Color());
        if (html.isEmpty())
            return;
        paintSwatch(box, dialog.Color());
        // Set before ColourSendRows, so the rows are coloured with the new entry in place. This
        // handler does not save; pbBack_Click does. Closing the panel with pbSetColor_Click
        // neither saves the change nor takes it back.
        ConfigSetting.Bunrui[std::size_t(index)] = html;
        ColourSendRows();
    } catch (const std::exception& e) {
        showPanelError(e, QStringLiteral("pbColor_Click"));
    }
}

void fCustMatch::pbBack_Click() {
    try {
        SysFile::SaveSysDat();
    } catch (const std::exception& e) {
        // Not applied: the panel stays open for another try.
        showPanelError(e, QStringLiteral("pbBack_Click"));
        return;
    }
    m_ssColor->hide();
}

void fCustMatch::Form_Click() { HideFloatingPanels(true); }

void fCustMatch::opConnect_Click(int index) {
    // Other values leave the mode unchanged.
    if (index == 0 || index == 1)
        m_connectMode = index;
}

void fCustMatch::rbnType_Click() {
    m_rbnType->setText(m_rbnType->isChecked() ? QStringLiteral("簡易") : QStringLiteral("通常"));
}

void fCustMatch::ShowColumnMenu(FlexGrid* list, int col, const QPoint& globalPos) {
    // An empty list has no column menu; the fixed column's header cell opens it too.
    if (!list || list->Rows() < 2 || col < 0 || col >= list->Cols())
        return;
    // Whatever list is not m_vsSend counts as the matched list. This name and the column number
    // below are stored before the popup, so they are in place when a menu action fires.
    m_menuTag = list == m_vsSend ? QStringLiteral("VsSend") : QStringLiteral("VsMatch");
    list->setProperty("Tag", QString::number(col));
    Q_UNUSED(globalPos);
    GridColumnMenu::popup(m_mnuAlign, *list, col, false, false);
}
