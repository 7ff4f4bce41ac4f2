/*
 * Edits the display options of a property sheet on one tab and its print patterns on another.
 * OpenDlg calls load to copy the caller's values into members and widgets, runs the dialog, and
 * copies the members back if it was not cancelled. The options tab touches those members only when
 * OK is pressed, so its edits vanish on Cancel. The pattern tab instead works by kind and pattern,
 * with m_loading holding back its combo handlers during filling and m_changed recording edits. The
 * database opened by load stays open until the dialog is destroyed.
 */
#include "sheet/viewer/dDrawSetEx.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/PictureKey.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbComboBox.h"
#include "platform/dialogs/MessageService.h"
#include "sheet/viewer/dDrawSetExRequest.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "core/syslib/SysLib_windows.h"

namespace {

// Holds one hook shared by all dialogs of this class. It is created on first use and returned by
// reference so that setShowHook can replace it.
std::function<void(dDrawSetEx&)>& showHook() {
    static std::function<void(dDrawSetEx&)> hook;
    return hook;
}

// The position in this list is the bit number used in load and cmdOk_Click. Reordering the
// captions would attach existing bit values to other options.
const char* const kExtendCaptions[5] = {
    "３沿線表示形式にする（※簡易図面には反映されません）", "手数料を表示する", "広告有効期限を表示する",
    "特色を「、」で改行する", "先頭に記号を追記する"};

} // namespace

void dDrawSetEx::registerWindow() {
    WindowRegistry::registerFactory<dDrawSetExRequest>(
        [](const FeatureRequest&, const dDrawSetExRequest& r) -> QWidget* {
            // Absent pointers get start values: no bits, an empty sign, and align 6, which is the
            // item data of 左中.
            qint32 bits = r.Bits ? *r.Bits : 0;
            QString sign = r.Sign ? *r.Sign : QString();
            qint32 align = r.Align ? *r.Align : 6;
            bool refresh = false;
            dDrawSetEx dialog;
            const bool cancelled = dialog.OpenDlg(bits, refresh, sign, align, r.Syubetu);
            // Bits, Sign and Align go back only after OK, while Refresh and Cancelled below are
            // reported either way.
            if (!cancelled) {
                if (r.Bits)
                    *r.Bits = bits;
                if (r.Sign)
                    *r.Sign = sign;
                if (r.Align)
                    *r.Align = align;
            }
            if (r.Refresh)
                *r.Refresh = refresh;
            if (r.Cancelled)
                *r.Cancelled = cancelled;
            return nullptr;
        });
}

// While a hook is set, OpenDlg calls it in place of exec and reads the outcome from the members
// afterwards. Passing an empty function brings back the normal modal run.
void dDrawSetEx::setShowHook(std::function<void(dDrawSetEx&)> hook) { showHook() = std::move(hook); }

dDrawSetEx::dDrawSetEx(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dDrawSetEx"));
    setWindowTitle(QStringLiteral("図面表示設定"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    auto* options = new QWidget(m_tabs);
    auto* patterns = new QWidget(m_tabs);
    // The builders create and connect the widgets only. The combos stay empty until load fills
    // them.
    buildOptionsTab(options);
    buildPatternTab(patterns);
    m_tabs->addTab(options, QStringLiteral("表示設定"));
    m_tabs->addTab(patterns, QStringLiteral("項目設定"));
    outer->addWidget(m_tabs);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOk"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    outer->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &dDrawSetEx::cmdOk_Click);
    connect(cancel, &QPushButton::clicked, this, &dDrawSetEx::cmdCancel_Click);
}

// Closes the connection that load opened; it is kept across repeated OpenDlg calls on one dialog.
dDrawSetEx::~dDrawSetEx() { mShellKt::CloseObjects(m_db); }

void dDrawSetEx::buildOptionsTab(QWidget* page) {
    auto* l = new QVBoxLayout(page);
    for (int i = 0; i < 5; ++i) {
        m_extend[i] = new QCheckBox(QString::fromUtf8(kExtendCaptions[i]), page);
        m_extend[i]->setObjectName(QStringLiteral("chkExtend%1").arg(i + 1));
        l->addWidget(m_extend[i]);
    }
    auto* row = new QHBoxLayout;
    m_sign_box = new QLineEdit(page);
    m_sign_box->setObjectName(QStringLiteral("txtSign"));
    m_sign_box->setFixedWidth(60);
    row->addSpacing(20);
    row->addWidget(m_sign_box);
    row->addStretch();
    l->addLayout(row);
    auto* align = new QHBoxLayout;
    align->addWidget(new QLabel(QStringLiteral("特色描画位置"), page));
    m_align_box = new VbComboBox(QStringLiteral("cobTokuAlign"), page);
    align->addWidget(m_align_box);
    align->addStretch();
    l->addLayout(align);
    l->addStretch();
    auto* reset = new QPushButton(QStringLiteral("デフォルトに戻す"), page);
    reset->setObjectName(QStringLiteral("cmdDefault"));
    auto* resetRow = new QHBoxLayout;
    resetRow->addStretch();
    resetRow->addWidget(reset);
    l->addLayout(resetRow);
    // clicked is not emitted by setChecked, so load and cmdDefault_Click call SetSignState
    // themselves after changing the box.
    connect(m_extend[4], &QCheckBox::clicked, this, &dDrawSetEx::SetSignState);
    connect(reset, &QPushButton::clicked, this, &dDrawSetEx::cmdDefault_Click);
}

void dDrawSetEx::buildPatternTab(QWidget* page) {
    auto* l = new QVBoxLayout(page);
    auto* kindFrame = new QGroupBox(page);
    kindFrame->setObjectName(QStringLiteral("frSyubetu"));
    auto* top = new QGridLayout(kindFrame);
    m_kindBox = new VbComboBox(QStringLiteral("CombSyubetu"), kindFrame);
    m_patternBox = new VbComboBox(QStringLiteral("CombPattern"), kindFrame);
    m_name = new QLineEdit(kindFrame);
    m_name->setObjectName(QStringLiteral("txPatternName"));
    m_default = new QCheckBox(QStringLiteral("既定"), kindFrame);
    m_default->setObjectName(QStringLiteral("chkDefault"));
    top->addWidget(new QLabel(QStringLiteral("種別"), kindFrame), 0, 0);
    top->addWidget(m_kindBox, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("印刷パターン"), kindFrame), 1, 0);
    top->addWidget(m_patternBox, 1, 1);
    top->addWidget(new QLabel(QStringLiteral("印刷パターン名称"), kindFrame), 2, 0);
    top->addWidget(m_name, 2, 1);
    top->addWidget(m_default, 2, 2);
    auto* commands = new QHBoxLayout;
    const QString captions[3] = {QStringLiteral(" 追加"), QStringLiteral(" 編集"), QStringLiteral(" 削除")};
    for (int i = 0; i < 3; ++i) {
        m_command[i] = new QPushButton(captions[i], kindFrame);
        m_command[i]->setObjectName(QStringLiteral("pbCommand(%1)").arg(i));
        commands->addWidget(m_command[i]);
        // The index is captured by value, as the loop variable is gone by the time a button is
        // pressed.
        connect(m_command[i], &QPushButton::clicked, this, [this, i] { pbCommand_Click(i); });
    }
    auto* clear = new QPushButton(QStringLiteral("　初期設定に戻す"), kindFrame);
    clear->setObjectName(QStringLiteral("pbClear"));
    auto* save = new QPushButton(QStringLiteral("　印刷設定保存"), kindFrame);
    save->setObjectName(QStringLiteral("pbSave"));
    commands->addStretch();
    commands->addWidget(clear);
    commands->addWidget(save);
    top->addLayout(commands, 3, 0, 1, 3);
    l->addWidget(kindFrame);

    m_big = new FlexGrid(QStringLiteral("vfgBigContents"), page);
    m_big->setCols(2);
    // Row 0 is the heading, so three rows leave room for two big items; the 21 rows of the small
    // grid leave twenty.
    m_big->setRows(3);
    m_big->setColKey(1, QStringLiteral("印刷項目"));
    m_big->setTextMatrix(0, 1, QStringLiteral("印刷項目"));
    m_big->setColWidth(1, 3600);
    m_big->setEditable(2);
    m_small = new FlexGrid(QStringLiteral("vfgSmallContents"), page);
    m_small->setCols(3);
    m_small->setRows(21);
    m_small->setColKey(1, QStringLiteral("印刷項目"));
    m_small->setTextMatrix(0, 1, QStringLiteral("印刷項目"));
    m_small->setColKey(2, QStringLiteral("項目表示名"));
    m_small->setTextMatrix(0, 2, QStringLiteral("項目表示名"));
    m_small->setColWidth(1, 3600);
    m_small->setColWidth(2, 2400);
    m_small->setEditable(2);
    // Column 0 carries the visible row number. Item text sits in column 1 and, for small items,
    // the display name in column 2.
    for (int r = 1; r <= 20; ++r)
        m_small->setTextMatrix(r, 0, QString::number(r));
    for (int r = 1; r <= 2; ++r)
        m_big->setTextMatrix(r, 0, QString::number(r));
    l->addWidget(new QLabel(QStringLiteral("大項目"), page));
    // The height is fixed to the heading plus three times 24 pixels, leaving the remaining space
    // of the tab to the small grid, which has the stretch.
    m_big->setFixedHeight(m_big->horizontalHeader()->sizeHint().height() + 3 * 24);
    l->addWidget(m_big);
    l->addWidget(new QLabel(QStringLiteral("小項目"), page));
    auto* smallRow = new QHBoxLayout;
    // About thirteen item rows in view, as the scrolling of the move buttons expects.
    m_small->setMinimumHeight(m_small->horizontalHeader()->sizeHint().height()
                              + 13 * m_small->verticalHeader()->defaultSectionSize() + 4);
    smallRow->addWidget(m_small, 1);
    auto* moves = new QVBoxLayout;
    auto* up = new QPushButton(QStringLiteral("▲"), page);
    up->setObjectName(QStringLiteral("pbUp"));
    auto* down = new QPushButton(QStringLiteral("▼"), page);
    down->setObjectName(QStringLiteral("pbDown"));
    // picture buttons: the arrow caption becomes the tip
    PictureKey::makePictureButton(up, QStringLiteral("UP"));
    PictureKey::makePictureButton(down, QStringLiteral("DOWN"));
    moves->addStretch();
    moves->addWidget(up);
    moves->addWidget(down);
    moves->addStretch();
    smallRow->addLayout(moves);
    l->addLayout(smallRow, 1);

    auto* bottom = new QHBoxLayout;
    m_disp[0] = new QRadioButton(QStringLiteral("右側に表示"), page);
    m_disp[0]->setObjectName(QStringLiteral("ssDisp(0)"));
    m_disp[1] = new QRadioButton(QStringLiteral("左側に表示"), page);
    m_disp[1]->setObjectName(QStringLiteral("ssDisp(1)"));
    bottom->addWidget(m_disp[0]);
    bottom->addWidget(m_disp[1]);
    bottom->addSpacing(20);
    bottom->addWidget(new QLabel(QStringLiteral("小項目の最終領域を分割する"), page));
    m_share = new VbComboBox(QStringLiteral("comShareItem"), page);
    bottom->addWidget(m_share);
    bottom->addWidget(new QLabel(QStringLiteral("分割"), page));
    bottom->addStretch();
    l->addLayout(bottom);

    // Clicks that arrive while load is filling the combos are ignored. Without the guard, setting
    // a list index there could start chooseKind before the other combos are ready.
    connect(m_kindBox, &VbComboBox::Click, this, [this] {
        if (!m_loading)
            chooseKind(m_kindBox->listIndex());
    });
    connect(m_patternBox, &VbComboBox::Click, this, [this] {
        if (!m_loading)
            choosePattern(m_patternBox->listIndex());
    });
    connect(clear, &QPushButton::clicked, this, &dDrawSetEx::pbClear_Click);
    connect(save, &QPushButton::clicked, this, &dDrawSetEx::pbSave_Click);
    // The row is read at the moment of the click, so the move applies to the current row; -1 means
    // up and 1 means down.
    connect(up, &QPushButton::clicked, this, [this] { MoveSmallItem(m_small->Row(), -1); });
    connect(down, &QPushButton::clicked, this, [this] { MoveSmallItem(m_small->Row(), 1); });
    // Either radio button marks the pattern as edited, even when the one already selected is
    // clicked again.
    for (QRadioButton* option : m_disp)
        connect(option, &QRadioButton::clicked, this, [this] { m_changed = true; });
    // Opening the list already counts as an edit, whether or not another value is then picked.
    connect(m_share, &VbComboBox::DropDown, this, [this] { m_changed = true; });
    connect(m_big, &FlexGrid::AfterEdit, this, &dDrawSetEx::bigAfterEdit);
    connect(m_small, &FlexGrid::AfterEdit, this, &dDrawSetEx::smallAfterEdit);
    connect(m_small, &FlexGrid::BeforeEdit, this, &dDrawSetEx::smallBeforeEdit);
}

// Returns true when cancelled, the opposite of a usual success flag. The bits, sign and align
// arguments keep their values in that case.
bool dDrawSetEx::OpenDlg(qint32& bits, bool& refresh, QString& sign, qint32& align, int kind) {
    load(bits, sign, align, kind);
    if (showHook())
        showHook()(*this);
    else
        exec();
    if (!m_cancelled) {
        bits = m_bits.Value();
        sign = m_sign;
        align = m_align;
        m_refresh = true;
    }
    // Written on both paths: after OK it is true, and after a cancel it carries whatever m_refresh
    // holds since load cleared it.
    refresh = m_refresh;
    return m_cancelled;
}

// Resets the state for each opening, so one dialog object can be shown again without results from
// the previous run.
void dDrawSetEx::load(qint32 bits, const QString& sign, qint32 align, int kind) {
    m_bits.setValue(bits);
    m_sign = sign;
    m_align = align;
    // Starts as cancelled, so any way of closing that does not pass through cmdOk_Click counts as
    // a cancel.
    m_cancelled = true;
    m_refresh = false;
    m_changed = false;
    // A second opening reuses the connection left open by the first.
    if (!m_db.isOpen())
        mShellKt::OpenMainDatabase(m_db);
    adjustSize();
    SysLib::CentreOnScreen(this);
    // Bit i drives checkbox i: bits of 5 tick the first and third boxes.
    for (int i = 0; i < 5; ++i)
        m_extend[i]->setChecked(m_bits.Extract(static_cast<quint8>(i)) != 0);
    // Must follow the loop above, because it reads the fifth checkbox.
    SetSignState();
    m_sign_box->setText(sign);
    m_align_box->clear();
    // The item data, not the list index, is the stored align value, and the two differ: the data
    // run 0, 6, 3 down the list. Align 3 therefore selects index 2.
    m_align_box->addItem(QStringLiteral("左上"), 0);
    m_align_box->addItem(QStringLiteral("左中"), 6);
    m_align_box->addItem(QStringLiteral("左下"), 3);
    // An align value that matches no entry stays on this first one, 左上, and OK would then store 0.
    m_align_box->setListIndex(0);
    for (int i = 0; i < m_align_box->listCount(); ++i)
        if (m_align_box->itemData(i) == align) {
            m_align_box->setListIndex(i);
            break;
        }
    // Silences the combo handlers until the kind and split lists are complete and the kind is
    // selected.
    m_loading = true;
    m_kindBox->clear();
    for (const char* k : {"居住用", "事業用", "駐車場"})
        m_kindBox->addItem(QString::fromUtf8(k));
    m_share->clear();
    for (const char* s : {"1", "2", "3"})
        m_share->addItem(QString::fromLatin1(s));
    // The list index serves as the kind number, so the order of the captions above is fixed. A
    // kind outside 0 to 2 falls back to 0.
    m_kindBox->setListIndex(kind >= 0 && kind <= 2 ? kind : 0);
    m_loading = false;
    // Does by hand what the ignored Click would have done, now that the lists are filled.
    chooseKind(m_kindBox->listIndex());
}

// Ties the sign box to the fifth option. The text stays in the box while it is disabled, and
// cmdOk_Click still takes it.
void dDrawSetEx::SetSignState() {
    const bool on = m_extend[4]->isChecked();
    m_sign_box->setEnabled(on);
    QPalette p = m_sign_box->palette();
    // The system's window-background colour is the text-box colour, not the dialog grey.
    p.setColor(QPalette::Base, on ? QApplication::palette().color(QPalette::Base) : QColor(0xE0, 0xE0, 0xE0));
    // setColor without a colour group sets all the groups, so the grey also shows while the box is
    // disabled.
    m_sign_box->setPalette(p);
}

// Resets the widgets of the options tab only. The members, and so the caller's values, stay as
// they were until OK; Cancel drops the reset.
void dDrawSetEx::cmdDefault_Click() {
    if (MsgBox::show(QStringLiteral("設定を全てデフォルトに戻します。よろしいですか？"),
                     MsgBox::vbOKCancel | MsgBox::vbQuestion, QStringLiteral("図面表示設定"), this)
        != int(MsgBox::vbOK))
        return;
    // Same order as kExtendCaptions: just the third option, 広告有効期限を表示する, is on, which makes bit 2
    // or the value 4.
    const bool defaults[5] = {false, false, true, false, false};
    for (int i = 0; i < 5; ++i)
        m_extend[i]->setChecked(defaults[i]);
    SetSignState();
    m_sign_box->setText(QStringLiteral("■"));
    // Index 1 is 左中 with item data 6, matching the start value used when a request brings no
    // Align.
    m_align_box->setListIndex(1);
}

// Moves the widget values into the members that OpenDlg reads after the dialog has closed.
void dDrawSetEx::cmdOk_Click() {
    // Works on the value given to load and sets bits 0 to 4 one by one, rather than building a new
    // number from the checkboxes.
    for (int i = 0; i < 5; ++i)
        m_bits.setBit(static_cast<quint8>(i), m_extend[i]->isChecked() ? 1 : 0);
    m_sign = m_sign_box->text();
    // With no entry selected there is no item data to read, so 6 is used.
    m_align = m_align_box->listIndex() >= 0 ? m_align_box->itemData(m_align_box->listIndex()) : 6;
    m_cancelled = false;
    hide();
    // Ends the exec loop, after which OpenDlg goes on to copy the results.
    QDialog::done(Accepted);
}

void dDrawSetEx::cmdCancel_Click() {
    m_cancelled = true;
    // Asked before the dialog is hidden, so that a false answer can return with the window still
    // in view.
    if (!ConfirmSaveChanges())
        return;  // a refused save keeps the dialog open with its edits
    hide();
    // Calls done directly instead of reject, whose override is meant for closing without a
    // question.
    QDialog::done(Rejected);
}

// Escape arrives here too, since QDialog turns that key into reject.
void dDrawSetEx::reject() {
    // The close box: cancelled, nothing asked (Cancel asks).
    m_cancelled = true;
    // The base version is named explicitly; a plain reject call would come back into this override
    // without end.
    QDialog::reject();
}

void dDrawSetEx::closeEvent(QCloseEvent* event) {
    m_cancelled = true;
    // For a visible dialog the base handler calls reject, so the close box ends in the override
    // above.
    QDialog::closeEvent(event);
}
