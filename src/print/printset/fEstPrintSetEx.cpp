/*
 * Runs the window in which list print patterns are chosen, edited and stored. Four combo boxes
 * form the pattern's key and number; a change of any of them refills what depends on it and ends
 * in LoadPattern(), which puts the stored columns into the grid. Edits set SettingChanged, and
 * ConfirmSaveChanges() asks about them before the selection moves or the window closes. The boxes'
 * tags remember the selection the grid belongs to, so a late save still reaches the right row.
 * WindowLoading, GridFilling and MemoLoading mark changes made by the code.
 */
#include "print/printset/fEstPrintSetEx.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

#include "core/input/cTabOrder.h"
#include "core/log/ErrorInfo.h"
#include "core/log/mLogData.h"
#include "platform/controls/VbComboBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbConvert.h"
#include "print/listscreen/IEstPrnt.h"
#include "print/report/ReportSettings.h"
#include "ui/grid/FlexGrid.h"
#include "platform/controls/InputText.h"
#include "platform/controls/StoredLength.h"
#include "platform/ini/cPrivateProfile.h"

namespace {

const QString kCaption = QStringLiteral("一覧表印刷設定");
const QString kCrLf = QStringLiteral("\r\n");
// The two arrays run in parallel, and grid column c uses entry c - 1. The keys serve both as
// headings and as the names by which col() finds a column.
const char16_t* const kKeys[] = {u"No", u"印刷項目", u"項目表示名", u"項目幅", u"項目位置"};
const int kKeyTwips[] = {420, 1740, 1740, 630, 1350};
constexpr int kMaxRows = 19;  // header + 18 items

// The pointer turns null when the window is destroyed, so open() can test it without any cleanup
// elsewhere.
QPointer<fEstPrintSetEx> g_window;

QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& r) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(r);
    return l;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text, const QRect& r) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(r);
    return b;
}

VbComboBox* combo(QWidget* parent, const QString& name, const QRect& r) {
    auto* c = new VbComboBox(name, parent);
    c->setGeometry(r);
    c->setMaxVisibleItems(16);
    c->setExtendedUI(true);  // Down opens the list instead of switching the entry
    return c;
}

// The heading of a column may not hold the list separator of the stored lists.
QString noComma(const QString& text) {
    // A comma becomes its full-width form, which reads the same in a heading but is not split when
    // the stored list is loaded.
    QString t = text;
    return t.replace(u',', u'，');
}

} // namespace

fEstPrintSetEx::fEstPrintSetEx(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("fEstPrintSetEx"));
    // Closing also deletes the window, so a caller must not keep its pointer beyond that. The
    // constructor builds the controls; data arrives when open() calls SubLoad().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);
    buildUi();
}

// The grids are not in the tab order.
void fEstPrintSetEx::SetTabOrder() {
    m_tabOrder->setTargetForm(this);
    // The tab stops are cleared first and then added in the order of the names below. A name
    // without a widget is skipped, so a renamed control drops out of the order without an error.
    m_tabOrder->DisableTabs();
    QList<QWidget*> order;
    for (const char* name : {"CombPrintFormat", "CombPaperSize", "pbClose", "CombSyubetu", "CombPattern", "txPatternName",
                             "pbCommand(0)", "pbCommand(1)", "pbCommand(2)", "txtGuideMemo", "TxMemoL", "CombFields", "ssAdd",
                             "ssDeleteEx", "pbUp", "pbDown", "pbClear", "pbSave"})
        if (QWidget* w = findChild<QWidget*>(QString::fromUtf8(name)))
            order << w;
    m_tabOrder->AddTabs(order);
}

// Covers a window destroyed without an accepted close. The caller's screen was disabled by
// SubLoad() and has to be enabled again; `true` means a refused save can no longer stop this.
fEstPrintSetEx::~fEstPrintSetEx() {
    if (!m_unloaded)
        Form_Unload(true);
}

fEstPrintSetEx* fEstPrintSetEx::open(IEstPrnt* caller, int format, int pattern, const QString& syubetu, int syubetuIndex) {
    // A window that is already open is brought forward as it is, and the arguments of this call
    // are ignored. One that has been unloaded but not yet deleted does not count, so a new one is
    // created.
    if (g_window && !g_window->m_unloaded) {
        g_window->raise();
        g_window->activateWindow();
        return g_window;
    }
    auto* w = new fEstPrintSetEx;
    g_window = w;
    w->CallhWnd = caller;
    w->PrintFormat = format;
    w->PrintPattern = pattern;
    w->Syubetu = syubetu;
    w->SyubetuIndex = syubetuIndex;
    // SubLoad() reads the fields set above, so it has to come last.
    w->SubLoad();
    return w;
}

void fEstPrintSetEx::buildUi() {
    resize(640, 600);
    label(this, QStringLiteral("Label2"), QStringLiteral("印刷フォーマット"), QRect(10, 12, 100, 22));
    m_format = combo(this, QStringLiteral("CombPrintFormat"), QRect(110, 10, 150, 24));
    // The position of each text is the format number used throughout the window.
    for (const QString& t : PrintItems::formatTexts())
        m_format->addItem(t);
    label(this, QStringLiteral("Label9"), QStringLiteral("用紙サイズ"), QRect(280, 12, 70, 22));
    m_paper = combo(this, QStringLiteral("CombPaperSize"), QRect(350, 10, 70, 24));
    m_paper->addItem(QStringLiteral("Ａ４"));
    m_paper->addItem(QStringLiteral("Ｂ４"));
    auto* close = button(this, QStringLiteral("pbClose"), QStringLiteral("閉じる"), QRect(540, 10, 90, 26));
    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("frSyubetu"));
    frame->setGeometry(10, 42, 260, 28);
    m_kindLabel = label(frame, QStringLiteral("lblSyubetu"), QStringLiteral("種別"), QRect(0, 2, 100, 22));
    m_kind = combo(frame, QStringLiteral("CombSyubetu"), QRect(100, 0, 150, 24));
    label(this, QStringLiteral("Label10"), QStringLiteral("印刷パターン"), QRect(10, 76, 100, 22));
    m_pattern = combo(this, QStringLiteral("CombPattern"), QRect(110, 74, 200, 24));
    label(this, QStringLiteral("Label11"), QStringLiteral("印刷パターン名称"), QRect(10, 106, 100, 22));
    m_patternName = new QLineEdit(this);
    m_patternName->setObjectName(QStringLiteral("txPatternName"));
    m_patternName->setGeometry(110, 104, 200, 24);
    const QString commands[] = {QStringLiteral(" 追加"), QStringLiteral(" 編集"), QStringLiteral(" 削除")};
    for (int i = 0; i < 3; ++i) {
        auto* b = button(this, QStringLiteral("pbCommand(%1)").arg(i), commands[i], QRect(320 + i * 64, 104, 60, 26));
        // The button number is captured by value: 0 adds, 1 renames and 2 deletes.
        connect(b, &QPushButton::clicked, this, [this, i] { pbCommand_Click(i); });
    }
    m_memoLabel = label(this, QStringLiteral("Label3"), QStringLiteral("案内シートチェックメモ"), QRect(10, 136, 140, 22));
    m_memo = new QLineEdit(PrintPatterns::defaultGuideMemo(), this);
    m_memo->setObjectName(QStringLiteral("txtGuideMemo"));
    m_memo->setGeometry(150, 134, 410, 24);
    // GotFocus (a box or another window given back is no arriving): the large editor for a
    // text that needs it.
    InputText::followFocus(m_memo, [this] {
        // The editor opens after the current focus change has finished, because ShowMemoEditor()
        // moves the focus itself.
        if (m_memo->isEnabled() && memoNeedsEditor())
            QTimer::singleShot(0, this, &fEstPrintSetEx::ShowMemoEditor);
    }, {});
    StoredLength::limit(m_memo, cPrivateProfile::kStringLimit); // what the sheet and the next opening read back
    m_memoClear = button(this, QStringLiteral("pbGuideMemoClear"), QStringLiteral("初期化"), QRect(566, 133, 64, 26));
    m_memoL = new QPlainTextEdit(this);
    m_memoL->setObjectName(QStringLiteral("TxMemoL"));
    m_memoL->hide();
    StoredLength::limit(m_memoL, cPrivateProfile::kStringLimit); // a line break is stored as a full-width blank
    InputText::followFocus(m_memoL, {}, [this] {
        m_memoL->hide();
        // Handing the text back raises textChanged; without this flag a long text would reopen the
        // editor the user has just left.
        m_memoHandingBack = true;
        m_memo->setText(m_memoL->toPlainText());
        m_memoHandingBack = false;
    });
    label(this, QStringLiteral("lblFileds"), QStringLiteral("印刷表示項目"), QRect(10, 170, 100, 22));
    m_fields = combo(this, QStringLiteral("CombFields"), QRect(110, 168, 200, 24));
    // The item picker takes no key: an item is chosen from its list only.
    connect(m_fields, &VbComboBox::KeyDown, this, [](int& keyCode, int&) { keyCode = 0; });
    connect(m_fields, &VbComboBox::KeyPress, this, [](int& keyAscii) { keyAscii = 0; });
    auto* add = button(this, QStringLiteral("ssAdd"), QStringLiteral(" 追加"), QRect(320, 167, 60, 26));
    auto* del = button(this, QStringLiteral("ssDeleteEx"), QStringLiteral("削除"), QRect(384, 167, 60, 26));
    auto* up = button(this, QStringLiteral("pbUp"), QStringLiteral("表示順位を上げる"), QRect(450, 167, 120, 26));
    auto* down = button(this, QStringLiteral("pbDown"), QStringLiteral("表示順位を下げる"), QRect(450, 197, 120, 26));
    m_grid = new FlexGrid(QStringLiteral("VSPrintSet"), this);
    m_grid->setGeometry(10, 230, 620, 300);
    m_grid->setCols(6);
    // Column 0 stays in the grid with no width; the five visible columns start at 1.
    m_grid->setColWidth(0, 0);
    for (int c = 1; c <= 5; ++c) {
        const QString key = QString::fromUtf16(kKeys[c - 1]);
        m_grid->setColKey(c, key);
        m_grid->setTextMatrix(0, c, key);
        m_grid->setColWidth(c, kKeyTwips[c - 1]);
    }
    // One row is the heading alone, so Rows() - 1 is the number of items everywhere below.
    m_grid->setRows(1);
    InputText::followFocus(m_grid, {}, [this] { VSPrintSet_LostFocus(); });
    label(this, QStringLiteral("Label1"), QStringLiteral("余幅"), QRect(10, 540, 40, 22));
    m_width = new QLineEdit(QStringLiteral("277mm"), this);
    m_width->setObjectName(QStringLiteral("TxMaxWidth"));
    m_width->setReadOnly(true);
    m_width->setGeometry(50, 538, 80, 24);
    auto* clear = button(this, QStringLiteral("pbClear"), QStringLiteral("　初期設定に戻す"), QRect(340, 560, 140, 30));
    auto* save = button(this, QStringLiteral("pbSave"), QStringLiteral("　印刷設定保存"), QRect(490, 560, 140, 30));
    m_grid->setFocusPolicy(Qt::ClickFocus);

    // The boxes are connected after their fixed entries have been added, so building the window
    // runs none of these handlers.
    connect(m_format, &VbComboBox::Click, this, &fEstPrintSetEx::CombPrintFormat_Click);
    connect(m_kind, &VbComboBox::Click, this, &fEstPrintSetEx::CombSyubetu_Click);
    connect(m_paper, &VbComboBox::Click, this, &fEstPrintSetEx::CombPaperSize_Click);
    connect(m_pattern, &VbComboBox::Click, this, &fEstPrintSetEx::CombPattern_Click);
    connect(add, &QPushButton::clicked, this, &fEstPrintSetEx::ssAdd_Click);
    connect(del, &QPushButton::clicked, this, &fEstPrintSetEx::ssDeleteEx_Click);
    // A direction of 1 moves the item up and -1 moves it down, the reverse of the row number.
    connect(up, &QPushButton::clicked, this, [this] { MoveItemRow(1); });
    connect(down, &QPushButton::clicked, this, [this] { MoveItemRow(-1); });
    connect(clear, &QPushButton::clicked, this, &fEstPrintSetEx::pbClear_Click);
    connect(save, &QPushButton::clicked, this, &fEstPrintSetEx::pbSave_Click);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_memoClear, &QPushButton::clicked, this, &fEstPrintSetEx::pbGuideMemoClear_Click);
    connect(m_memo, &QLineEdit::textChanged, this, [this] {
        // The large editor opens for text that has become too long, but not while a stored memo is
        // loaded or the large editor returns its own text.
        if (!MemoLoading && !m_memoHandingBack && memoNeedsEditor())
            ShowMemoEditor();
    });
    connect(m_grid, &FlexGrid::BeforeEdit, this, [this](int row, int c, bool& cancel) {
        // The heading and the running number cannot be edited. The item's old name is remembered
        // below, because VSPrintSet_AfterEdit() puts it back when the new one is a duplicate.
        if (c == col(u"No") || row < 1) {
            cancel = true;
            return;
        }
        if (c == col(u"印刷項目"))
            EditItemBefore = m_grid->TextMatrix(row, c);
    });
    connect(m_grid, &FlexGrid::AfterEdit, this, &fEstPrintSetEx::VSPrintSet_AfterEdit);
    // A click on the item or alignment column opens its list at once.
    connect(m_grid, &FlexGrid::MouseUp, this, [this](int, int, int, int) {
        const int r = m_grid->MouseRow(), c = m_grid->MouseCol();
        if (r >= 1 && (c == col(u"項目位置") || c == col(u"印刷項目"))) {
            m_grid->Select(r, c);
            m_grid->edit(m_grid->currentIndex());
        }
    });
}

int fEstPrintSetEx::col(const char16_t* key) const { return m_grid->ColIndex(QString::fromUtf16(key)); }

QString fEstPrintSetEx::cell(int row, const char16_t* key) const { return m_grid->TextMatrix(row, col(key)); }

void fEstPrintSetEx::setCell(int row, const char16_t* key, const QString& text) { m_grid->setTextMatrix(row, col(key), text); }

// Describes the selection as the boxes show it now. While a change is still being confirmed this
// can differ from the tags, which describe the grid's pattern.
PrintPatterns::Key fEstPrintSetEx::currentKey() const {
    return PrintPatterns::Key{m_format->listIndex(), m_kind->listIndex(), m_paper->listIndex() == 1};
}

// Starts below the heading and fills each Column in its declared order: item, caption, width,
// place. The No column is not stored; the order of the rows stands for it.
QList<PrintPatterns::Column> fEstPrintSetEx::gridColumns() const {
    QList<PrintPatterns::Column> out;
    for (int r = 1; r < m_grid->Rows(); ++r)
        out << PrintPatterns::Column{cell(r, u"印刷項目"), cell(r, u"項目表示名"), cell(r, u"項目幅"), cell(r, u"項目位置")};
    return out;
}

void fEstPrintSetEx::setSyubetuVisible(bool visible) {
    m_kind->setVisible(visible);
    // The caption stays hidden when the caller passed no kinds, even if the box itself is shown.
    m_kindLabel->setVisible(visible && !Syubetu.isEmpty());
}

// ---- opening and closing

void fEstPrintSetEx::SubLoad() {
    // While this is set, the format and paper handlers skip their reloads and LoadPattern() clears
    // the grid without a question.
    WindowLoading = true;
    m_tabOrder = std::make_unique<cTabOrder>();
    SetTabOrder();
    m_labels = PrintItems::Labels::current();
    // The listing screen stays disabled while this window is open; Form_Unload() enables it again.
    if (CallhWnd && CallhWnd->screenWindow())
        CallhWnd->screenWindow()->setEnabled(false);
    {
        const QSignalBlocker quiet(m_kind);
        m_kind->clear();
        for (const QString& s : Syubetu.split(u',', Qt::SkipEmptyParts))
            m_kind->addItem(s);
        // Per-kind formats open with the caller's kind; the sent list keeps it hidden;
        // the customer and agent lists have no kind and work with kind 0.
        const bool byKind = PrintItems::perKind(PrintFormat);
        const bool keepsKind = (byKind || PrintFormat == PrintItems::Sent) && SyubetuIndex >= 0
                               && SyubetuIndex < m_kind->listCount();
        // An index outside the list falls back to the first kind. With three kinds, index 2 is
        // kept and index 3 becomes 0.
        m_kind->setListIndex(keepsKind ? SyubetuIndex : 0);
        setSyubetuVisible(byKind && SyubetuIndex != -1);
        // A tag holds the selection the grid was loaded for. ConfirmSaveChanges() saves to it and
        // KeepShownSelection() returns to it, so it must be set whenever a new selection has been
        // accepted.
        m_kind->setTag(QString::number(m_kind->listIndex()));
    }
    GridFilling = true;
    {
        const QSignalBlocker quiet(m_paper);
        m_paper->setListIndex(ListPrintMode ? 1 : 0);
        m_paper->setTag(ListPrintMode ? QStringLiteral("1") : QStringLiteral("0"));
        MaxPrintWidth = PrintPatterns::maxPrintWidth(ListPrintMode);
    }
    {
        const QSignalBlocker quiet(m_format);
        m_format->setListIndex(PrintFormat);
        m_format->setTag(QString::number(PrintFormat));
    }
    // The items must be filled before the patterns: FillPatternList() loads a pattern at once, and
    // that load drops every column whose item is not in the picker.
    FillPrintItems(PrintFormat);
    FillPatternList(PrintPattern);
    // Unlike the other three tags, this one holds the pattern's number and not its position in the
    // list.
    m_pattern->setTag(QString::number(m_pattern->itemData(m_pattern->listIndex())));
    WindowLoading = false;
    // WindowLoading is off by now, so a missing pattern brings up the question here, whereas the
    // load inside FillPatternList() cleared the grid silently.
    LoadPattern();
    m_grid->setColComboList(col(u"項目位置"), QStringLiteral("左寄せ|中央寄せ|右寄せ"));
    m_grid->setEditable(2);
    show();
}

void fEstPrintSetEx::closeEvent(QCloseEvent* e) {
    // A save the database refused keeps the window open with its edits (the caller
    // stays disabled behind it); closing again asks again.
    if (!m_unloaded && !Form_Unload(false)) {
        e->ignore();
        return;
    }
    e->accept();
}

bool fEstPrintSetEx::Form_Unload(bool final) {
    // The question is asked even when `final` is set; only its refusal is then ignored.
    if (!ConfirmSaveChanges() && !final)
        return false;
    m_unloaded = true;
    // The caller is touched only while it is still the loaded listing screen, so a screen that has
    // gone meanwhile is left alone.
    if (IEstPrnt* caller = CallhWnd; caller && IEstPrnt::loaded() == caller) {
        if (QWidget* w = caller->screenWindow())
            w->show();
        // The selections go back before RefreshList(), so that the refresh can work with them. The
        // pattern is passed as a list position, not as its number.
        caller->setPaperSize(m_paper->listIndex());
        caller->setPattern(m_pattern->listIndex());
        caller->setPrintFormat(m_format->listIndex());
        caller->setPrintSyubetu(m_kind->listIndex());
        if (QWidget* w = caller->screenWindow())
            w->setEnabled(true);
        caller->RefreshList();
    }
    m_tabOrder.reset();
    SettingChanged = false;
    return true;
}

// ---- selection lists

void fEstPrintSetEx::CombPrintFormat_Click() {
    if (WindowLoading)
        return;
    // The box already shows the new format, but the tags still hold the old one, so a save goes to
    // the old pattern. A yes or no also clears SettingChanged, which keeps the nested check in
    // CombPattern_Click() from asking again.
    if (!ConfirmSaveChanges()) {
        KeepShownSelection(m_patternName->text());
        return;
    }
    const int format = m_format->listIndex();
    // The kind stays as chosen: the formats without kinds only hide it, and it goes on
    // to the item offer and back to the caller.
    setSyubetuVisible(PrintItems::perKind(format));
    // The items come before the patterns, as in SubLoad(), because loading a pattern filters by
    // the new item list.
    FillPrintItems(format);
    const bool found = FillPatternList(0);
    // Below format 6 an empty kind selection leaves nothing to show, so the grid is cleared.
    if (m_kind->listIndex() < 0 && format < 6)
        ClearPatternGrid();
    else if (found)
        LoadPattern();
    // Written last, when the new format has been accepted and loaded.
    m_format->setTag(QString::number(format));
}

void fEstPrintSetEx::CombSyubetu_Click() {
    if (!ConfirmSaveChanges()) {
        KeepShownSelection(m_patternName->text());
        return;
    }
    if (m_kind->listIndex() >= 0 && m_format->listIndex() >= 0) {
        FillPrintItems(m_format->listIndex());
        // The list position is carried over to the new kind; FillPatternList() falls back to the
        // first entry when the new list is shorter.
        if (FillPatternList(m_pattern->listIndex()))
            LoadPattern();
    }
    m_kind->setTag(QString::number(m_kind->listIndex()));
}

void fEstPrintSetEx::CombPaperSize_Click() {
    // Set before any early return, so the width is right during loading too. If the change is
    // refused, KeepShownSelection() sets it back.
    MaxPrintWidth = PrintPatterns::maxPrintWidth(m_paper->listIndex() != 0);
    if (WindowLoading)
        return;
    // While the grid is being filled, the layout is already on its way, so just the remaining
    // width is recalculated.
    if (GridFilling) {
        ShowWidthLeft();
    } else {
        // The question comes before the list is filled for the new paper, so that a
        // refused save finds the list of the paper the grid belongs to.
        if (!ConfirmSaveChanges()) {
            KeepShownSelection(m_patternName->text());
            return;
        }
        if (FillPatternList(m_pattern->listIndex()))
            LoadPattern();
    }
    m_paper->setTag(QString::number(m_paper->listIndex()));
}

void fEstPrintSetEx::CombPattern_Click() {
    // The name is saved before the box is overwritten, since it may hold text the user typed; a
    // refused save puts it back.
    const QString shownName = m_patternName->text();
    m_patternName->setText(m_pattern->text());
    if (!WindowLoading && !ConfirmSaveChanges()) {
        KeepShownSelection(shownName);
        return;
    }
    // Also reached through FillPatternList(), so every refill of the pattern list ends with a
    // loaded pattern.
    LoadPattern();
    m_pattern->setTag(QString::number(m_pattern->itemData(m_pattern->listIndex())));
}

// ---- pattern store

bool fEstPrintSetEx::LoadPattern(bool factory) {
    const PrintPatterns::Key key = currentKey();
    std::optional<PrintPatterns::Layout> row;
    try {
        row = factory ? PrintPatterns::loadFactory(key) : PrintPatterns::load(key, m_pattern->itemData(m_pattern->listIndex()));
    } catch (const AppError& e) {
        // A database error leaves the grid as it was and returns before the flags are touched.
        showError(e, {.title = QStringLiteral("印刷設定読み込みエラー"), .lineBreak = kCrLf, .parent = this});
        return false;
    }
    bool found = false;
    if (row) {
        ClearPatternGrid();
        // This has to follow ClearPatternGrid(), which switches GridFilling off at its end.
        GridFilling = true;
        {
            // The paper comes from the stored row. The signal is blocked because
            // CombPaperSize_Click() would refill the pattern list and load again.
            const QSignalBlocker quiet(m_paper);
            m_paper->setListIndex(row->b4 ? 1 : 0);
            MaxPrintWidth = PrintPatterns::maxPrintWidth(row->b4);
        }
        // The picker's entries are the shown names for the current format and kind, which is what
        // forGrid() compares with.
        QStringList offered;
        for (int i = 0; i < m_fields->listCount(); ++i)
            offered << m_fields->list(i);
        const PrintPatterns::Layout shown = PrintPatterns::forGrid(*row, key, offered, m_labels, factory);
        for (const PrintPatterns::Column& c : shown.columns) {
            // Rows() counts the heading, so with an empty grid the first item lands in row 1 and
            // gets number 1.
            const int r = m_grid->Rows();
            m_grid->setRows(r + 1);
            setCell(r, u"No", QString::number(r));
            setCell(r, u"印刷項目", c.item);
            setCell(r, u"項目表示名", c.caption);
            setCell(r, u"項目幅", c.width);
            setCell(r, u"項目位置", c.place);
        }
        ShowWidthLeft();
        // A stored row whose lists are shorter than its items is loaded as far as it goes.
        found = row->complete;
        if (!row->complete)
            MsgBox::show(QStringLiteral("ErrNumber：9") + kCrLf + QStringLiteral("ErrDescription：インデックスが有効範囲にありません。"),
                         MsgBox::vbCritical, QStringLiteral("印刷設定読み込みエラー"), this);
    } else {
        int answer = MsgBox::vbOK;
        // Cancel keeps the grid's present columns, which lets the user carry a layout over to a
        // selection that has no row yet.
        if (!WindowLoading)
            answer = MsgBox::show(QStringLiteral("印刷設定が見つかりません。") + kCrLf + QStringLiteral("現在の印刷設定をクリアしますか？"),
                                  MsgBox::vbOKCancel | MsgBox::vbExclamation, QStringLiteral("印刷設定クリア確認"), this);
        GridFilling = true;
        if (answer == MsgBox::vbOK) {
            ClearPatternGrid();
            m_width->setText(QString::number(MaxPrintWidth) + QStringLiteral("mm"));
            m_width->setStyleSheet(QStringLiteral("color: black;"));
        } else {
            ShowWidthLeft();
        }
    }
    updateMemoVisibility();
    GridFilling = false;
    // Filling the grid is no edit. A caller that wants the result treated as one, such as
    // pbClear_Click(), must set the flag after this call.
    SettingChanged = false;
    return found;
}

void fEstPrintSetEx::updateMemoVisibility() {
    // The memo belongs to the guide sheet, and kind 3 has none. Each time the box is shown, the
    // text is read again for the current kind.
    const bool memo = m_format->listIndex() == PrintItems::GuideSheet && m_kind->listIndex() != 3;
    m_memo->setVisible(memo);
    m_memoClear->setVisible(memo);
    m_memoLabel->setVisible(memo);
    if (memo)
        ReadGuideMemo();
}

bool fEstPrintSetEx::FillPatternList(int position) {
    const QList<PrintPatterns::Entry> entries = PrintPatterns::list(currentKey());
    {
        const QSignalBlocker quiet(m_pattern);
        m_pattern->clear();
        if (entries.isEmpty())
            m_pattern->addItem(QStringLiteral("デフォルト"), 0);
        for (const PrintPatterns::Entry& e : entries)
            m_pattern->addItem(e.name, e.number);
        // A position outside the new list becomes 0: position 4 in a list of three selects the
        // first entry.
        m_pattern->setCurrentIndex(position >= 0 && position < m_pattern->listCount() && m_pattern->listCount() > 1 ? position : 0);
    }
    // Called directly, because the blocker above held back the signal that would have loaded the
    // pattern.
    CombPattern_Click();
    return !entries.isEmpty();
}

bool fEstPrintSetEx::WritePatternCommand(int command) {
    const PrintPatterns::Key key = currentKey();
    // The number is taken from the selected entry, so rename and delete act on the listed pattern,
    // whatever name has been typed.
    const int number = m_pattern->itemData(m_pattern->listIndex());
    if (command == 0) {
        // The new pattern is given the columns now in the grid, including edits not yet saved.
        if (PrintPatterns::add(key, m_patternName->text(), gridColumns(), m_labels))
            return true;
        MsgBox::show(QStringLiteral("既に同じパターンが存在します。パターン名を変更してください。"), MsgBox::vbCritical,
                     QStringLiteral("パターン名重複"), this);
        return false;
    }
    // false when the pattern's row has gone meanwhile (another PC removed it)
    if (command == 1)
        return PrintPatterns::rename(key, number, m_patternName->text());
    return PrintPatterns::remove(key, number);
}

// The target comes in as arguments because the boxes may already show another selection.
// `confirmed` says that the user has agreed, which skips the question. False is returned when the
// write fails.
bool fEstPrintSetEx::SavePattern(int kind, int format, int paper, int pattern, bool confirmed) {
    const QString formatText = m_format->list(format), paperText = m_paper->list(paper);
    if (!confirmed) {
        QString text = QStringLiteral("印刷フォーマット  【 ") + m_format->text() + QStringLiteral(" 】") + kCrLf;
        if (PrintItems::perKind(format))
            text += QStringLiteral("種別　　　 　　　 【 ") + m_kind->text() + QStringLiteral(" 】") + kCrLf;
        text += QStringLiteral("用紙サイズ 　　　【 ") + m_paper->text() + QStringLiteral(" 】") + kCrLf
                + QStringLiteral("印刷パターン 　　【 ") + m_pattern->text() + QStringLiteral(" 】 の設定を保存します。") + kCrLf + kCrLf
                + QStringLiteral("よろしいですか？");
        // Cancel counts as no failure, so it returns true; SettingChanged stays set and the edits
        // are asked about later.
        if (MsgBox::show(text, MsgBox::vbOKCancel | MsgBox::vbInformation, QStringLiteral("印刷設定保存"), this) == MsgBox::vbCancel)
            return true;
    }
    // A row added for the pattern shown before the selection moved takes that entry's name.
    QString name = m_patternName->text();
    if (confirmed) {
        // The name box may already show the newly selected pattern, so the name is looked up by
        // number. Number 0 has デフォルト to fall back on when it is not in the list.
        name = pattern < 1 ? QStringLiteral("デフォルト") : QString();
        for (int i = 0; i < m_pattern->listCount(); ++i)
            if (m_pattern->itemData(i) == pattern)
                name = m_pattern->list(i);
    }
    try {
        PrintPatterns::save(PrintPatterns::Key{format, kind, paper == 1}, pattern, name, gridColumns(), m_labels);
    } catch (const AppError& e) {
        // The database refused the write (a lock another PC held too long): nothing was stored.
        showError(e, {.title = QStringLiteral("印刷設定保存"), .procedure = QStringLiteral("fEstPrintSetEx.SavePattern"),
                      .parent = this});
        return false;
    }
    // Cleared after the write has gone through, so a refused save leaves the edits marked.
    SettingChanged = false;
    mLogData::Write(QStringLiteral("印刷設定保存"), QStringLiteral("一覧表印刷"), formatText, paperText, m_pattern->text());
    return true;
}

bool fEstPrintSetEx::ConfirmSaveChanges() {
    // Cancel in this box discards the changes: the flag is cleared and the result is true. False
    // means that the user wanted to save and the write failed, and the caller must then keep the
    // old selection.
    if (SettingChanged
        && MsgBox::show(QStringLiteral("印刷設定が変更されています。変更を保存しますか？"), MsgBox::vbOKCancel | MsgBox::vbExclamation,
                        QStringLiteral("変更保存確認"), this)
               == MsgBox::vbOK) {
        // refused: the grid stays the unsaved working copy of the selection shown before
        if (!SavePattern(m_kind->tag().toInt(), m_format->tag().toInt(), m_paper->tag().toInt(), m_pattern->tag().toInt(), true))
            return false;
    }
    SettingChanged = false;
    return true;
}

void fEstPrintSetEx::KeepShownSelection(const QString& patternName) {
    // All four boxes are silenced together, since each handler would start its own check and
    // reload while the others are half restored.
    const QSignalBlocker format(m_format), kind(m_kind), paper(m_paper), pattern(m_pattern);
    m_format->setListIndex(m_format->tag().toInt());
    m_kind->setListIndex(m_kind->tag().toInt());
    m_paper->setListIndex(m_paper->tag().toInt());
    MaxPrintWidth = PrintPatterns::maxPrintWidth(m_paper->listIndex() == 1);
    const int shown = m_pattern->tag().toInt();
    // The pattern is found by its number, which works because the callers ask before refilling the
    // list. If the number is not there, the selection stays as it is.
    for (int i = 0; i < m_pattern->listCount(); ++i)
        if (m_pattern->itemData(i) == shown) {
            m_pattern->setListIndex(i);
            break;
        }
    m_patternName->setText(patternName);
}

// Leaves the heading row and resets both flags, so a caller that goes on filling must set
// GridFilling again.
void fEstPrintSetEx::ClearPatternGrid() {
    GridFilling = true;
    m_grid->setRows(1);
    SettingChanged = false;
    GridFilling = false;
}

void fEstPrintSetEx::ReadGuideMemo() {
    // Without this flag a long stored memo would open the large editor as soon as it is loaded.
    MemoLoading = true;
    m_memo->setText(PrintPatterns::readGuideMemo(m_kind->listIndex()));
    MemoLoading = false;
}

void fEstPrintSetEx::WriteGuideMemo() {
    try {
        // Written under the kind now shown. A refused write is reported here and does not reach
        // the caller.
        PrintPatterns::writeGuideMemo(m_kind->listIndex(), m_memo->text());
    } catch (const AppError& e) {
        showError(e, {.title = QStringLiteral("印刷設定保存"), .procedure = QStringLiteral("fEstPrintSetEx.WriteGuideMemo"),
                      .parent = this});
    }
}

void fEstPrintSetEx::pbClear_Click() {
    QString text = QStringLiteral("印刷フォーマット  【 ") + m_format->text() + QStringLiteral(" 】") + kCrLf;
    if (PrintItems::perKind(m_format->listIndex()))
        text += QStringLiteral("種別　　　 　　　 【 ") + m_kind->text() + QStringLiteral(" 】") + kCrLf;
    text += QStringLiteral("用紙サイズ 　　　【 ") + m_paper->text() + QStringLiteral(" 】") + kCrLf + QStringLiteral("印刷パターン 　　【 ")
            + m_pattern->text() + QStringLiteral(" 】 の設定を初期設定に戻します。") + kCrLf + kCrLf + QStringLiteral("よろしいですか？");
    if (MsgBox::show(text, MsgBox::vbOKCancel | MsgBox::vbInformation, QStringLiteral("諸設定呼び出し確認"), this) != MsgBox::vbOK
        || GridFilling)
        return;
    // The factory layout goes into the grid and nothing is written yet. The flag is set afterwards
    // because LoadPattern() clears it, and with it set the user is asked before the layout is
    // lost.
    LoadPattern(true);
    SettingChanged = true;
}

void fEstPrintSetEx::pbCommand_Click(int index) {
    const QString name = m_patternName->text();
    if (name.trimmed().isEmpty()) {
        MsgBox::show(QStringLiteral("パターン名を入力してください。"), MsgBox::vbCritical, QStringLiteral("パターン名未入力"), this);
        return;
    }
    const QString words[] = {QStringLiteral("新規"), QStringLiteral("編集"), QStringLiteral("削除")};
    // The listed name is the stored one, while the box holds the typed one; a rename shows both.
    const QString listed = m_pattern->text();
    QString prompt, title;
    if (index == 0) {
        prompt = QStringLiteral("パターン名 【") + name + QStringLiteral("】 を追加しますか？");
        title = QStringLiteral("パターン追加確認");
    } else if (index == 1) {
        prompt = QStringLiteral("パターン名【") + listed + QStringLiteral("】を 【") + name + QStringLiteral("】に変更してもよろしいですか？");
        title = QStringLiteral("パターン編集確認");
    } else {
        prompt = QStringLiteral("パターン名 【") + listed + QStringLiteral("】 を削除してもよろしいですか？");
        title = QStringLiteral("パターン削除確認");
    }
    try {
        if (MsgBox::show(prompt, MsgBox::vbOKCancel | MsgBox::vbInformation, title, this) != MsgBox::vbOK)
            return;
        const QString format = m_format->text(), paper = m_paper->text();
        // Taken before the command, so that after adding or renaming the list opens again at the
        // same position.
        const int before = m_pattern->listIndex();
        // the log records only a command that was stored
        if (WritePatternCommand(index))
            mLogData::Write(words[index], QStringLiteral("一覧表印刷"), format, paper, name);
        if (index == 2) {
            // The refill can ask about unsaved edits and saves them to the tag's number. With the
            // removed number still in the tag, save() would add that pattern again.
            m_pattern->setTag(QStringLiteral("0"));
            FillPatternList(0);
        } else {
            FillPatternList(before);
        }
    } catch (const AppError& e) {
        // An AppError brings its own number; the handler below reports 0 for other exceptions.
        MsgBox::show(QStringLiteral("ErrNumer：") + QString::number(e.number()) + QStringLiteral("ErrDescription：") + e.description(),
                     MsgBox::vbCritical, QStringLiteral("パターン") + words[index] + QStringLiteral("エラー"), this);
    } catch (const std::exception& e) {
        MsgBox::show(QStringLiteral("ErrNumer：0ErrDescription：") + QString::fromUtf8(e.what()), MsgBox::vbCritical,
                     QStringLiteral("パターン") + words[index] + QStringLiteral("エラー"), this);
    }
}

void fEstPrintSetEx::pbSave_Click() {
    // The boxes and the grid agree at this point, so the current selection is passed and the user
    // is asked for confirmation.
    SavePattern(m_kind->listIndex(), m_format->listIndex(), m_paper->listIndex(), m_pattern->itemData(m_pattern->listIndex()), false);
    // The memo lives in the INI file and not in the pattern row, so it needs its own write, under
    // the same condition that shows its box.
    if (m_format->listIndex() == PrintItems::GuideSheet && m_kind->listIndex() != 3)
        WriteGuideMemo();
}

void fEstPrintSetEx::pbGuideMemoClear_Click() {
    if (MsgBox::show(QStringLiteral("案内シートチェックメモを初期化します。") + kCrLf + kCrLf + QStringLiteral("よろしいですか？"),
                     MsgBox::vbOKCancel | MsgBox::vbInformation, QStringLiteral("初期化確認"), this)
        != MsgBox::vbOK)
        return;
    // Kind 2 gets the parking text. This changes the box alone; the file is written when the
    // settings are saved. A text too wide for the box opens the large editor through textChanged.
    if (m_format->listIndex() == PrintItems::GuideSheet)
        m_memo->setText(m_kind->listIndex() == 2 ? PrintPatterns::parkingGuideMemo() : PrintPatterns::defaultGuideMemo());
    SettingChanged = true;
}

// ---- items and grid

void fEstPrintSetEx::FillPrintItems(int format) {
    // One offer feeds both the picker and the drop-down list of the item column, so the two cannot
    // differ.
    const QStringList items = PrintItems::fill(format, m_kind->listIndex(), m_labels);
    {
        const QSignalBlocker quiet(m_fields);
        m_fields->clear();
        for (const QString& i : items)
            m_fields->addItem(i);
        // No item is selected after a refill, and ssAdd_Click() does nothing until one is chosen.
        m_fields->setCurrentIndex(-1);
    }
    m_grid->setColComboList(col(u"印刷項目"), items.join(u'|'));
}

void fEstPrintSetEx::ssAdd_Click() {
    const QString item = m_fields->text();
    if (item.isEmpty())
        return;
    // The search starts below the heading, so a hit is 1 or more. Each item may appear once.
    if (m_grid->FindRow(item, 1, col(u"印刷項目")) > 0) {
        MsgBox::show(QStringLiteral("既に追加されています。"), MsgBox::vbCritical, QStringLiteral("追加済"), this);
        return;
    }
    // The limit includes the heading: with 18 items Rows() is 19 and a further item is refused.
    if (m_grid->Rows() >= kMaxRows) {
        MsgBox::show(QStringLiteral("これ以上追加できません。"), MsgBox::vbOKOnly, QStringLiteral("印刷項目追加数オーバー"), this);
        return;
    }
    const int r = m_grid->Rows();
    m_grid->setRows(r + 1);
    setCell(r, u"No", QString::number(r));
    setCell(r, u"印刷項目", item);
    // A new item starts with its own name as heading, 20 mm wide and aligned left.
    setCell(r, u"項目表示名", item);
    setCell(r, u"項目幅", QStringLiteral("20"));
    setCell(r, u"項目位置", QStringLiteral("左寄せ"));
    ShowWidthLeft();
    SettingChanged = true;
}

void fEstPrintSetEx::ssDeleteEx_Click() {
    const int r = m_grid->Row();
    if (r < 1 || m_grid->Rows() <= 1)
        return;
    if (MsgBox::show(QStringLiteral("『 ") + cell(r, u"No") + QStringLiteral(" : ") + cell(r, u"印刷項目") + QStringLiteral(" 』を削除してもよろしいですか？"),
                     MsgBox::vbOKCancel | MsgBox::vbExclamation, QStringLiteral("削除確認"), this)
        != MsgBox::vbOK)
        return;
    // The rows below move up by one and the last row is cut off. Deleting item 2 of 4 copies rows
    // 3 and 4 to rows 2 and 3, and then row 4 goes.
    for (int i = r; i + 1 < m_grid->Rows(); ++i)
        for (const char16_t* k : {u"印刷項目", u"項目表示名", u"項目幅", u"項目位置"})
            setCell(i, k, cell(i + 1, k));
    m_grid->setRows(m_grid->Rows() - 1);
    for (int i = 1; i < m_grid->Rows(); ++i)
        setCell(i, u"No", QString::number(i));
    ShowWidthLeft();
    SettingChanged = true;
}

void fEstPrintSetEx::MoveItemRow(int direction) {
    const int r = m_grid->Row();
    if (r >= 1 && r < m_grid->Rows()) {
        // The first item cannot go up and the last cannot go down; without this test the swap
        // would reach the heading or a row that does not exist.
        if ((direction == -1 && r == m_grid->Rows() - 1) || (direction == 1 && r == 1)) {
            MsgBox::show((direction == 1 ? QStringLiteral("最上位") : QStringLiteral("最下位")) + QStringLiteral("です。"),
                         MsgBox::vbExclamation, QStringLiteral("表示順位変更"), this);
            return;
        }
        // Moving up subtracts 1: from row 3 the partner is row 2. The No cells are left out of the
        // swap, so the numbering stays in order.
        const int n = r - direction;
        for (const char16_t* k : {u"印刷項目", u"項目表示名", u"項目幅", u"項目位置"}) {
            const QString t = cell(r, k);
            setCell(r, k, cell(n, k));
            setCell(n, k, t);
        }
        // The selection follows the moved item, so repeated clicks carry the same item further.
        m_grid->setRow(n);
        m_grid->ShowCell(n, 0);
    }
    SettingChanged = true;
}

void fEstPrintSetEx::VSPrintSet_AfterEdit(int row, int c) {
    if (row < 1)
        return;
    if (c == col(u"項目幅")) {
        // Numeric as the system reads numbers: "1,000" is 1000 (and so too wide, "20").
        const std::optional<double> value = VbConvert::parseNumber(m_grid->TextMatrix(row, c));
        // The width becomes whole millimetres of at most three characters: "12.7" gives 12, text
        // that is no number gives 0, and 1000 has four characters and becomes 20.
        QString t = value ? QString::number(*value, 'g', 15) : QStringLiteral("0");
        if (t != u"0" && t.contains(u'.'))
            t = t.left(t.indexOf(u'.'));
        if (t.size() > 3)
            t = QStringLiteral("20");
        m_grid->setTextMatrix(row, c, t);
        ShowWidthLeft();
    } else if (c == col(u"印刷項目")) {
        const QString item = m_grid->TextMatrix(row, c);
        const int first = m_grid->FindRow(item, 1, c);
        // FindRow returns the first match. A match in another row is a duplicate; if the first
        // match is the edited row itself, a second search below it finds one further down. With
        // rows 2 and 5 equal, editing either is caught.
        if ((first > 0 && first != row) || (first == row && m_grid->FindRow(item, row + 1, c) > 0)) {
            MsgBox::show(QStringLiteral("既に追加されています。"), MsgBox::vbCritical, QStringLiteral("追加済"), this);
            // The old item returns and the handler leaves early, so a rejected edit does not mark
            // the settings as changed.
            m_grid->setTextMatrix(row, c, EditItemBefore);
            return;
        }
        // A new item replaces the heading too, so a heading typed for the previous item is lost.
        setCell(row, u"項目表示名", item);
    } else if (c == col(u"項目表示名")) {
        const QString t = noComma(m_grid->TextMatrix(row, c));
        // A heading left blank falls back to the item's name.
        m_grid->setTextMatrix(row, c, t.trimmed().isEmpty() ? cell(row, u"印刷項目") : t);
    }
    SettingChanged = true;
}

void fEstPrintSetEx::VSPrintSet_LostFocus() {
    // Fills headings that are still blank when the grid loses the focus, for whatever reason
    // AfterEdit did not do so.
    for (int r = 1; r < m_grid->Rows(); ++r)
        if (cell(r, u"項目表示名").trimmed().isEmpty())
            setCell(r, u"項目表示名", cell(r, u"印刷項目"));
}

long fEstPrintSetEx::TotalItemWidth() const {
    long total = 0;
    // A width that is not a whole number counts as 0 in the sum.
    for (int r = 1; r < m_grid->Rows(); ++r)
        total += cell(r, u"項目幅").trimmed().toLong();
    return total;
}

void fEstPrintSetEx::ShowWidthLeft() {
    const long total = TotalItemWidth();
    // With 277 mm of paper, items of 257 mm leave 20mm in black. At exactly 277 the box shows 0mm
    // in red, and beyond that a negative width. The colour informs; it does not prevent saving.
    m_width->setText(QString::number(MaxPrintWidth - total) + QStringLiteral("mm"));
    m_width->setStyleSheet(total < MaxPrintWidth ? QStringLiteral("color: black;") : QStringLiteral("color: red;"));
}

bool fEstPrintSetEx::memoNeedsEditor() const {
    // A line break, or a text as wide as the box or wider, needs the large editor.
    return m_memo->text().contains(u'\n') || m_memo->fontMetrics().horizontalAdvance(m_memo->text()) >= m_memo->width();
}

void fEstPrintSetEx::ShowMemoEditor() {
    // The editor is laid directly below the memo box at the same width, over the controls there,
    // which is why it is raised.
    m_memoL->setGeometry(m_memo->x(), m_memo->y() + m_memo->height(), m_memo->width(), 50);
    m_memoL->raise();
    m_memoL->show();
    m_memoL->setPlainText(m_memo->text());
    // The focus is needed for more than typing: the editor hides and returns its text when it
    // loses the focus.
    m_memoL->setFocus();
    m_memoL->moveCursor(QTextCursor::End);
}
