// dPriceHistoryEx: the window, the history list, new and edited rows, save, delete,
// close, the property's stamp and the rent-change marks of the sent lists.

#include "property/register/dPriceHistoryEx.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/accounts/IStoreContext.h"
#include "core/input/cAsciiCode.h"
#include "core/log/ErrorInfo.h"
#include "core/log/mLogData.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbKeys.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbFormat.h"
#include "ui/grid/FlexGrid.h"
#include "platform/controls/InputText.h"

namespace {

// Blue is the high byte and red the low one, as in VbControl::bgr. The add button has this colour
// while the form prepares a new entry, and VSFlexGrid1_DblClick takes it away when a stored one is
// loaded.
constexpr unsigned int kNewRow = 0x9CFAFC;  // RGB FCFA9C
const QString kDesignCaption = QStringLiteral("変更履歴");

// The function object is created at the first call, so a hook can be set before any window exists.
// It is returned by reference because setShowHook writes the same object that showModal reads.
std::function<void(dPriceHistoryEx&)>& showHook() {
    static std::function<void(dPriceHistoryEx&)> hook;
    return hook;
}

unsigned int buttonFace() {
    const QColor c = QPalette().color(QPalette::Button);
    return VbControl::bgr(c.red(), c.green(), c.blue());
}

// An amount box read as a number ("General Number", then the leading number).
double amountOf(const QString& text) { return VbFormat::moneyValue(text); }

// The columns of the list: key, heading, hidden, right-aligned.
struct ListColumn {
    const char16_t* key;
    const char16_t* heading;
    bool hidden;
    bool right;
};
// The order here is the column order of the grid, shifted by one because column 0 is the margin:
// Date has index 1 and becomes column 2. The keys are looked up with ColIndex when rows are filled
// and read back, so a renamed key must change there too. The hidden No column carries the row's
// ID, by which an entry is later edited or deleted.
constexpr ListColumn kColumns[] = {
    {u"No", u"No", true, false},           {u"Date", u"日付", false, false},
    {u"BukkenNo", u"物件番号", true, false}, {u"Attribute", u"属性", true, false},
    {u"BeforePrice", u"変更前", false, true}, {u"AfterPrice", u"変更後", false, true},
    {u"Unit", u"単位", false, false},       {u"HP", u"HP掲載", false, false},
    {u"Comment", u"コメント", false, false}};

QPushButton* button(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

dPriceHistoryEx::dPriceHistoryEx(QWidget* parent) : QDialog(parent) {
    setObjectName(u"dPriceHistoryEx"_qs);
    setWindowTitle(kDesignCaption);
    buildLayout();
}

dPriceHistoryEx::~dPriceHistoryEx() = default;

void dPriceHistoryEx::setShowHook(std::function<void(dPriceHistoryEx&)> hook) { showHook() = std::move(hook); }

void dPriceHistoryEx::buildLayout() {
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    lblBukkenNo = new QLabel(u"物件番号"_qs, this);
    lblBukkenNo->setObjectName(u"lbl物件番号"_qs);
    // A QLabel has no click signal, so the mouse release on it is caught in eventFilter.
    lblBukkenNo->installEventFilter(this);
    txtBukkenNo = new VbTextBox(u"txtBukkenNo"_qs, this);
    txtBukkenNo->setReadOnly(true);
    top->addWidget(lblBukkenNo);
    top->addWidget(txtBukkenNo);
    top->addStretch();
    outer->addLayout(top);

    SSFrame1 = new QGroupBox(u"登録情報"_qs, this);
    SSFrame1->setObjectName(u"SSFrame1"_qs);
    auto* grid = new QGridLayout(SSFrame1);
    auto* fraPrice = new QGroupBox(u"金額"_qs, SSFrame1);
    fraPrice->setObjectName(u"fraPrice"_qs);
    auto* prices = new QHBoxLayout(fraPrice);
    const auto label = [](const QString& caption, const QString& name, QWidget* parent) {
        auto* l = new QLabel(caption, parent);
        l->setObjectName(name);
        return l;
    };
    txtOldPrice = new VbTextBox(u"txtOldPrice"_qs, fraPrice);
    txtNewPrice = new VbTextBox(u"txtNewPrice"_qs, fraPrice);
    cboUnit = new VbComboBox(u"cboUnit"_qs, fraPrice, false);
    prices->addWidget(label(u"変更前"_qs, u"lbl変更前"_qs, fraPrice));
    prices->addWidget(txtOldPrice);
    prices->addWidget(label(u"変更後"_qs, u"lbl変更後"_qs, fraPrice));
    prices->addWidget(txtNewPrice);
    prices->addWidget(label(u"単位"_qs, u"Label1"_qs, fraPrice));
    prices->addWidget(cboUnit);
    grid->addWidget(fraPrice, 0, 0, 1, 4);
    dtpDate = new QDateEdit(SSFrame1);
    dtpDate->setObjectName(u"dtpDate"_qs);
    dtpDate->setDisplayFormat(u"yyyy/MM/dd"_qs);
    dtpDate->setCalendarPopup(true);
    grid->addWidget(label(u"日付"_qs, u"lbl日付"_qs, SSFrame1), 1, 0);
    grid->addWidget(dtpDate, 1, 1);
    chkHP = new VbCheckBox(u"chkHP"_qs, u"この情報をホームページに掲載する"_qs, SSFrame1);
    grid->addWidget(chkHP, 1, 2, 1, 2);
    txtComment = new VbTextBox(u"txtComment"_qs, SSFrame1);
    grid->addWidget(label(u"コメント"_qs, u"lblコメント"_qs, SSFrame1), 2, 0);
    grid->addWidget(txtComment, 2, 1, 1, 3);
    outer->addWidget(SSFrame1);

    VSFlexGrid1 = new FlexGrid(u"VSFlexGrid1"_qs, this);
    // Nine described columns and the margin make ten; the single row set next is the heading.
    VSFlexGrid1->setCols(int(std::size(kColumns)) + 1);
    VSFlexGrid1->setRows(1);
    VSFlexGrid1->setColWidth(0, 300);
    for (int c = 0; c < int(std::size(kColumns)); ++c) {
        const int col = c + 1;
        VSFlexGrid1->setColKey(col, QString::fromUtf16(kColumns[c].key));
        VSFlexGrid1->setTextMatrix(0, col, QString::fromUtf16(kColumns[c].heading));
        VSFlexGrid1->setColWidth(col, 900);
        VSFlexGrid1->setColHidden(col, kColumns[c].hidden);
        if (kColumns[c].right)
            VSFlexGrid1->setColAlignment(col, 7);
    }
    VSFlexGrid1->setColDataType(VSFlexGrid1->ColIndex(u"HP"_qs), FlexGrid::DTBoolean);
    // Cells are not edited in place: a double click copies the row into the controls above, and
    // pbSave_Click writes it back from there.
    VSFlexGrid1->setEditable(0);
    connect(VSFlexGrid1, &QAbstractItemView::doubleClicked, this,
            [this] { VSFlexGrid1_DblClick(VSFlexGrid1->MouseRow(), VSFlexGrid1->MouseCol()); });
    outer->addWidget(VSFlexGrid1, 1);

    auto* buttons = new QHBoxLayout;
    pbAdd = button(u"pbAdd"_qs, u" 新規"_qs, this);
    pbSave = button(u"pbSave"_qs, u" 登録"_qs, this);
    pbDelete = button(u"pbDelete"_qs, u" 削除"_qs, this);
    pbKakakuDelete = button(u"pbKakakuDelete"_qs, u"賃料変更送信削除"_qs, this);
    pbClose = button(u"pbClose"_qs, u" 閉じる"_qs, this);
    // Stays hidden until an entry has been deleted or the property number label gets its special
    // click (lbl物件番号_MouseUp).
    pbKakakuDelete->hide();
    for (QPushButton* b : {pbAdd, pbSave, pbDelete, pbKakakuDelete, pbClose})
        buttons->addWidget(b);
    outer->addLayout(buttons);
    connect(pbAdd, &QPushButton::clicked, this, &dPriceHistoryEx::pbAdd_Click);
    connect(pbSave, &QPushButton::clicked, this, &dPriceHistoryEx::pbSave_Click);
    connect(pbDelete, &QPushButton::clicked, this, &dPriceHistoryEx::pbDelete_Click);
    connect(pbClose, &QPushButton::clicked, this, &dPriceHistoryEx::pbClose_Click);
    connect(pbKakakuDelete, &QPushButton::clicked, this, &dPriceHistoryEx::pbKakakuDelete_Click);

    // The suggestion list lies on the dialog itself, over the other controls.
    lvwComment = new QTreeWidget(this);
    lvwComment->setObjectName(u"lvwComment"_qs);
    lvwComment->setHeaderHidden(true);
    lvwComment->setColumnCount(1);
    lvwComment->setRootIsDecorated(false);
    lvwComment->hide();
    lvwComment->installEventFilter(this);
    InputText::followFocus(lvwComment, {}, [this] { lvwComment->hide(); });
    connect(lvwComment, &QTreeWidget::itemDoubleClicked, this, [this] { lvwComment_DblClick(); });

    for (VbTextBox* box : {txtOldPrice, txtNewPrice}) {
        connect(box, &VbTextBox::GotFocus, this, [this, box] { amountGotFocus(box); });
        connect(box, &VbTextBox::LostFocus, this, [this, box] { amountLostFocus(box); });
        connect(box, &VbTextBox::Change, this, [box] { mShellKt::StripForbiddenChars(box, 0); });
        connect(box, &VbTextBox::KeyPress, this, [this, box](int& key) { amountKeyPress(box, key); });
        connect(box, &VbTextBox::KeyDown, this, [this, box](int& key, int& shift) {
            // The tab order object exists only from Form_Load to the end of showModal, so a key
            // that arrives outside that span has to find this test.
            if (m_tabOrder)
                m_tabOrder->EnterFocus(box, key, shift);
        });
    }
    // Makes a KeyDown handler for one control. The returned lambda copies the widget pointer, so
    // it stays valid after this local helper is gone.
    auto enterOrder = [this](QWidget* w) {
        return [this, w](int& key, int& shift) {
            if (m_tabOrder)
                m_tabOrder->EnterFocus(w, key, shift);
        };
    };
    connect(cboUnit, &VbComboBox::KeyDown, this, enterOrder(cboUnit));
    connect(static_cast<VbCheckBox*>(chkHP), &VbCheckBox::KeyDown, this, enterOrder(chkHP));
    // QDateEdit has no KeyDown signal like the Vb controls, so its Enter key is handled in
    // eventFilter.
    dtpDate->installEventFilter(this);
    connect(txtComment, &VbTextBox::Change, this, &dPriceHistoryEx::txtComment_Change);
    connect(txtComment, &VbTextBox::KeyDown, this, &dPriceHistoryEx::txtComment_KeyDown);
    connect(txtComment, &VbTextBox::KeyPress, this, [this](int& key) {
        if (m_ascii)
            m_ascii->KeyAsciiConv(key, false);
    });
    // Focus that moves into the suggestion list must not hide it, or the user could never pick an
    // entry; a move to another control does hide it.
    connect(txtComment, &VbTextBox::LostFocus, this, [this] {
        if (!lvwComment->hasFocus())
            lvwComment->hide();
    });
}

// Form_Load reads BukkenNo, PriceAttribute, ShowMode, OldPrice and NewPrice, so the caller sets
// them before this call. With a hook set, the modal loop is not entered and the call returns when
// the hook does.
void dPriceHistoryEx::showModal() {
    Form_Load();
    if (showHook())
        showHook()(*this);
    else
        exec();
    // The window object outlives the dialog run, so both helpers are dropped here and made anew by
    // the next Form_Load. The key handlers test for null for this reason.
    m_tabOrder.reset();
    m_ascii.reset();
}

// PriceAttribute selects the wording: 1 gives 賃料 in 円 and 2 gives 価格 in 万円, so the title for 2
// becomes 価格変更履歴. Another value leaves PriceWord and UnitList as they were set before.
void dPriceHistoryEx::Form_Load() {
    m_showResult = false;
    if (PriceAttribute == 1) {
        PriceWord = u"賃料"_qs;
        UnitList = u"円"_qs;
    } else if (PriceAttribute == 2) {
        PriceWord = u"価格"_qs;
        UnitList = u"万円"_qs;
    }
    m_tabOrder = std::make_unique<cTabOrder>();
    SetTabOrder();
    SetInputLimits();
    m_ascii = std::make_unique<cAsciiCode>();

    setWindowTitle(PriceWord + kDesignCaption);
    SSFrame1->setTitle(PriceWord);
    txtBukkenNo->setText(QString::number(BukkenNo));
    cboUnit->clear();
    // UnitList is a comma-separated list. An empty list still yields one entry without text, since
    // split keeps empty parts.
    for (const QString& unit : UnitList.split(u','))
        cboUnit->addItem(unit);
    cboUnit->setCurrentIndex(-1);  // no unit chosen: the new row's preparation chooses the first

    if (ShowMode == 0) {
        prepareNewRow();
    } else if (ShowMode == 1) {
        // Disabling the frame locks every input inside it at once. The history grid lies outside
        // the frame, so a double click can still show an entry's details in browse mode.
        SSFrame1->setEnabled(false);
        for (QPushButton* b : {pbAdd, pbSave, pbDelete, pbKakakuDelete})
            b->hide();
        dtpDate->setDate(Clock::today());
    }
    LoadHistoryList();
    lvwComment->setFixedSize(txtComment->width() + 20, 120);
    lvwComment->hide();
    m_loaded = true;
}

// Works on m_tabOrder, which Form_Load must have created. The list differs from the layout on
// screen: the new price comes first and the old price last.
void dPriceHistoryEx::SetTabOrder() {
    m_tabOrder->setTargetForm(this);
    m_tabOrder->DisableTabs();
    for (QWidget* w : std::initializer_list<QWidget*>{txtNewPrice, cboUnit, txtComment, dtpDate, chkHP, txtOldPrice})
        m_tabOrder->SetTab(w);
}

void dPriceHistoryEx::SetInputLimits() {
    txtOldPrice->setMaxLength(16);
    txtNewPrice->setMaxLength(16);
    txtComment->setMaxLength(254);
    // The down arrow opens the unit list.
    cboUnit->setExtendedUI(true);
}

// Rebuilds the whole grid from the stored entries of this property and attribute, newest date
// first. It runs at the start and again after each save or delete, so row numbers kept from before
// the call no longer hold; entries are found again by their ID.
void dPriceHistoryEx::LoadHistoryList() {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    ldb::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT * FROM 価格履歴マスタ WHERE 物件No=") + QString::number(BukkenNo) + QStringLiteral(" AND 属性=")
            + QString::number(PriceAttribute) + QStringLiteral(" ORDER BY 日付 DESC"),
        ldb::RecordsetKind::Snapshot);
    // Drawing is off until all rows are in and the columns are sized, so the grid does not repaint
    // for each cell.
    VSFlexGrid1->setRedraw(0);
    // One row keeps the heading and drops all entries listed before.
    VSFlexGrid1->setRows(1);
    for (; !rs.eof(); rs.moveNext()) {
        const int row = VSFlexGrid1->Rows();
        VSFlexGrid1->setRows(row + 1);
        auto set = [&](const char16_t* key, const QString& value) {
            VSFlexGrid1->setTextMatrix(row, VSFlexGrid1->ColIndex(QString::fromUtf16(key)), value);
        };
        // A Null amount is listed as zero instead of an empty cell.
        auto amount = [&](const char16_t* column) {
            const ldb::Field f = rs[column];
            return mShellKt::FormatComma(f.isNull() ? QVariant(0) : f.value(), 4);
        };
        set(u"No", QString::number(rs[u"ID"].toLong()));
        set(u"Date", rs[u"日付"].text());
        set(u"BukkenNo", QString::number(rs[u"物件No"].toLong()));
        set(u"Attribute", QString::number(rs[u"属性"].toLong()));
        set(u"BeforePrice", amount(u"金額変更前"));
        set(u"AfterPrice", amount(u"金額"));
        set(u"Unit", rs[u"単位"].text());
        set(u"HP", rs[u"HP掲載"].toBool() ? u"True"_qs : u"False"_qs);
        set(u"Comment", rs[u"コメント"].text());
    }
    rs.close();
    VSFlexGrid1->AutoSize(1, VSFlexGrid1->Cols() - 1);
    VSFlexGrid1->setRedraw(1);
}

// Puts the form into the state for adding. It runs on opening in mode 0, on the add button, and
// after a save or delete, so no edit target is left over from the step before.
void dPriceHistoryEx::prepareNewRow() {
    // True just while code writes the controls, so that a change handler can tell filling from
    // typing.
    IsFilling = true;
    VbControl::setBackColor(pbAdd, kNewRow);
    pbDelete->hide();
    // The tag of pbSave decides what saving does: empty adds an entry, an ID edits that entry.
    // pbDelete_Click reads the same tag to know what to delete.
    VbControl::setTag(pbSave, QString());
    // The amounts come from OldPrice and NewPrice, which a save updates first. After storing 80000
    // to 75000 the form shows that pair again, and saving it once more with the same date leads to
    // the question about an equal entry.
    txtOldPrice->setText(mShellKt::FormatComma(OldPrice, 4));
    txtNewPrice->setText(mShellKt::FormatComma(NewPrice, 4));
    cboUnit->setListIndex(cboUnit->count() > 0 ? 0 : -1);
    chkHP->setChecked(false);
    dtpDate->setDate(Clock::today());
    txtComment->setText(QString());
    VSFlexGrid1->Select(0, 0);
    IsFilling = false;
}

void dPriceHistoryEx::pbAdd_Click() { prepareNewRow(); }

// Loads an entry into the controls for editing. Row 0 is the heading and column 0 the margin, so
// neither counts as an entry, nor does a position outside the rows.
void dPriceHistoryEx::VSFlexGrid1_DblClick(int row, int col) {
    if (VSFlexGrid1->Rows() <= 1 || row <= 0 || col <= 0 || row >= VSFlexGrid1->Rows())
        return;
    IsFilling = true;
    // Browse only offers no deleting.
    if (ShowMode != 1)
        pbDelete->show();
    auto cell = [&](const char16_t* key) { return VSFlexGrid1->TextMatrix(row, VSFlexGrid1->ColIndex(QString::fromUtf16(key))); };
    // From here on saving edits this entry and deleting removes it, until prepareNewRow empties
    // the tag.
    VbControl::setTag(pbSave, cell(u"No"));
    txtOldPrice->setText(cell(u"BeforePrice"));
    txtNewPrice->setText(cell(u"AfterPrice"));
    cboUnit->setText(cell(u"Unit"));
    // LoadHistoryList writes the words True and False into this column; any text but False ticks
    // the box.
    chkHP->setChecked(cell(u"HP") != u"False");
    // The cell must read yyyy/MM/dd. Other text gives an invalid date, which QDateEdit ignores,
    // keeping the date shown before.
    dtpDate->setDate(QDate::fromString(cell(u"Date"), u"yyyy/MM/dd"_qs));
    txtComment->setText(cell(u"Comment"));
    // These become the amounts to compare with at saving: pbSave_Click sets the change marks for
    // an edited entry only when one of the two differs from them.
    OldPrice = amountOf(txtOldPrice->text());
    NewPrice = amountOf(txtNewPrice->text());
    IsFilling = false;
    VbControl::setBackColor(pbAdd, buttonFace());
}

// Takes the separators out while the user types, so 80,000 is edited as the digits 80000;
// amountLostFocus puts them back. An empty box stays empty in both and does not turn into zero.
void dPriceHistoryEx::amountGotFocus(VbTextBox* box) {
    if (!box->text().isEmpty())
        box->setText(VbFormat::Str(amountOf(box->text())));
}

void dPriceHistoryEx::amountLostFocus(VbTextBox* box) {
    if (!box->text().isEmpty())
        box->setText(mShellKt::FormatComma(amountOf(box->text()), 4));
}

void dPriceHistoryEx::amountKeyPress(VbTextBox* box, int& keyAscii) {
    if (!m_ascii)
        return;
    // One converter serves both amount boxes, so its rules and the current text are set again at
    // each key.
    m_ascii->StyleReset();
    m_ascii->setText(box->text());
    // A price in 万円 may have a decimal point, as in 2480.5, and the point is watched with a count
    // of one. Rent in 円 takes digits only.
    if (PriceAttribute == 2) {
        m_ascii->setPressChar(u"[.0-9]"_qs);
        m_ascii->setWatchChar(u"[.]"_qs);
        m_ascii->setWatchCount(1);
    } else {
        m_ascii->setPressChar(u"[0-9]"_qs);
    }
    m_ascii->KeyAsciiConv(keyAscii, true);
}

// The action is the trimmed button caption: 登録 gives the message 登録する権限がありません。 The refused attempt
// is logged before the box appears.
void dPriceHistoryEx::refuse(const QString& action) {
    mLogData::Write(action, caption());
    MsgBox::show(action + QStringLiteral("する権限がありません。"), MsgBox::vbCritical, caption() + action, this);
}

// Shown when the entry chosen in the grid is no longer in the table, for example because another
// user deleted it after the list was loaded.
void dPriceHistoryEx::notFound() {
    MsgBox::show(QStringLiteral("該当する") + caption() + QStringLiteral("が見つかりませんでした。"), MsgBox::vbCritical,
                 QStringLiteral("該当") + caption() + QStringLiteral("未検出"), this);
}

void dPriceHistoryEx::writeHistoryLog(const QString& action) const {
    const QString no = QString::number(BukkenNo);
    mLogData::Write(action, QStringLiteral("物件マスタ"), QStringLiteral("変更履歴"), QStringLiteral("物件No-") + no, no);
}

// Adds or edits one entry, depending on the tag of pbSave. Every early return, whether for a
// missing right, a No or an error, leaves the typed values in place for another try. Only a
// committed save reloads the list and clears the form for the next entry.
void dPriceHistoryEx::pbSave_Click() {
    if (!StoreContext().CheckFormAccessAuthority()) {
        refuse(pbSave->text().trimmed());
        return;
    }
    const double oldPrice = amountOf(txtOldPrice->text());
    const double newPrice = amountOf(txtNewPrice->text());
    // Equal amounts are allowed but must be confirmed, and No is the default button, so a quick
    // Enter stores nothing.
    if (oldPrice == newPrice
        && MsgBox::show(QStringLiteral("変更前") + PriceWord + QStringLiteral("と変更後") + PriceWord
                            + QStringLiteral("が同じですがそのまま登録しますか？"),
                        MsgBox::vbYesNo | MsgBox::vbDefaultButton2, QStringLiteral("登録確認"), this)
               != MsgBox::vbYes)
        return;
    const QString day = dtpDate->date().toString(u"yyyy/MM/dd"_qs);
    const QString tag = VbControl::tag(pbSave);
    const bool editing = !tag.isEmpty();
    // The edited row's number reaches SQL only as a number.
    const qint64 id = editing ? qint64(VbConvert::Val(tag)) : 0;
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // Only a new entry is checked for a twin, as an edited one could find itself. Property,
        // attribute, both amounts and date must match; unit, comment and the website box are not
        // compared.
        if (!editing) {
            ldb::Recordset same = db.openRecordset(
                QStringLiteral("SELECT * FROM 価格履歴マスタ WHERE 物件No=? AND 属性=? AND 金額変更前=? AND 金額=? AND 日付=?"),
                ldb::RecordsetKind::Snapshot, 0, {BukkenNo, PriceAttribute, oldPrice, newPrice, day});
            const bool exists = !same.eof();
            same.close();
            if (exists
                && MsgBox::show(QStringLiteral("同じ") + PriceWord
                                    + QStringLiteral("で登録済みのデータが存在しますがそのまま登録しますか？"),
                                MsgBox::vbYesNo | MsgBox::vbDefaultButton2,
                                QStringLiteral("登録確認"), this)
                       != MsgBox::vbYes)
                return;
        }
        // For a new entry the recordset only serves addNew. For an edit the ID is added to the
        // property and attribute conditions, so an ID belonging to another property finds nothing.
        QString sql = QStringLiteral("SELECT * FROM 価格履歴マスタ WHERE 物件No=? AND 属性=?");
        QVariantList params{BukkenNo, PriceAttribute};
        if (editing) {
            sql += QStringLiteral(" AND ID=?");
            params << id;
        }
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Dynaset, 0, params);
        if (editing && rs.eof()) {
            rs.close();
            notFound();
            return;
        }
        // Decides whether the sent lists are marked. A new entry from 80000 to 75000 marks them,
        // one with equal amounts does not. An edit that changes only the comment does not either,
        // since both amounts still equal OldPrice and NewPrice. It must be worked out before those
        // two are overwritten further down.
        const bool marks = editing ? (oldPrice != OldPrice || newPrice != NewPrice) : oldPrice != newPrice;
        {
            // An AppError from the entry, the stamp or the marks skips the commit and is reported
            // by the catch below.
            ldb::Transaction tx(db);
            if (editing)
                rs.edit();
            else
                rs.addNew();
            rs[u"物件No"] = BukkenNo;
            rs[u"属性"] = PriceAttribute;
            rs[u"金額変更前"] = oldPrice;
            rs[u"金額"] = newPrice;
            rs[u"単位"] = cboUnit->text();
            rs[u"日付"] = day;
            rs[u"HP掲載"] = chkHP->isChecked();
            rs[u"コメント"] = txtComment->text();
            rs.update();
            rs.close();
            // The property is stamped at every save, but marked for the website only when this
            // entry is to appear there.
            StampProperty(chkHP->isChecked());
            if (marks)
                SetPriceChangeFlags(BukkenNo);
            tx.commit();
        }
    } catch (const AppError& e) {
        showError(e, errorReportBox(QStringLiteral("dPriceHistoryEx.pbSave_Click")));
        return;
    }
    // The operation log is its own file: its record follows the commit, so a change that
    // rolled back leaves none.
    writeHistoryLog(editing ? QStringLiteral("履歴編集") : QStringLiteral("履歴追加"));
    LoadHistoryList();
    if (editing) {
        // A changed date can move the entry to another place in the list, so it is looked up by ID
        // and scrolled into view.
        const int row = VSFlexGrid1->FindRow(QString::number(id), 1, VSFlexGrid1->ColIndex(u"No"_qs));
        if (row > 0)
            VSFlexGrid1->ShowCell(row, 1);
    }
    // Must come before prepareNewRow, which fills the amount boxes from these two.
    OldPrice = oldPrice;
    NewPrice = newPrice;
    prepareNewRow();
    m_showResult = true;
}

// Removes the entry whose ID is in the tag of pbSave, so one must have been loaded by a double
// click first. The right is checked before the selection, and the confirmation defaults to No.
void dPriceHistoryEx::pbDelete_Click() {
    if (!StoreContext().CheckFormAccessAuthority()) {
        refuse(pbDelete->text().trimmed());
        return;
    }
    const QString tag = VbControl::tag(pbSave);
    if (tag.isEmpty()) {
        MsgBox::show(QStringLiteral("削除する履歴を選択してください。"), MsgBox::vbCritical, caption() + QStringLiteral("未選択"),
                     this);
        return;
    }
    if (MsgBox::show(QStringLiteral("選択履歴を削除します。\n\nよろしいですか？"),
                     MsgBox::vbYesNo | MsgBox::vbDefaultButton2, QStringLiteral("削除確認"), this)
        != MsgBox::vbYes)
        return;
    const qint64 id = qint64(VbConvert::Val(tag));
    bool shown = false;
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 価格履歴マスタ WHERE 物件No=? AND 属性=? AND ID=?"),
                                             ldb::RecordsetKind::Dynaset, 0, {BukkenNo, PriceAttribute, id});
        if (rs.eof()) {
            rs.close();
            notFound();
            return;
        }
        // Read before the deletion, because the row is gone afterwards. An entry that was on the
        // website makes the property due for an update there; one that was not only changes the
        // edit date.
        shown = rs[u"HP掲載"].toBool();
        ldb::Transaction tx(db);
        rs.deleteCurrent();
        rs.close();
        StampProperty(shown);
        tx.commit();
    } catch (const AppError& e) {
        showError(e, errorReportBox(QStringLiteral("dPriceHistoryEx.pbDelete_Click")));
        return;
    }
    writeHistoryLog(QStringLiteral("履歴削除"));
    // Deleting an entry does not clear the change marks in the sent lists, so the button that
    // clears the rent mark is offered now.
    pbKakakuDelete->show();
    LoadHistoryList();
    // Also empties the tag, so a second click on delete cannot aim at the ID just removed.
    prepareNewRow();
}

// Puts the amounts of the entry with the latest date into OldPrice and NewPrice, replacing
// whatever was last loaded or typed. Without entries both keep their values. A read error is
// shown, and the window closes all the same.
void dPriceHistoryEx::pbClose_Click() {
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT TOP 1 * FROM 価格履歴マスタ WHERE 物件No=? AND 属性=? ORDER BY 日付 DESC"),
            ldb::RecordsetKind::Snapshot, 0, {BukkenNo, PriceAttribute});
        if (!rs.eof()) {
            OldPrice = VbConvert::Val(rs[u"金額変更前"].text());
            NewPrice = VbConvert::Val(rs[u"金額"].text());
        }
        rs.close();
    } catch (const AppError& e) {
        showError(e, errorReportBox(QStringLiteral("dPriceHistoryEx.pbClose_Click")));
    }
    accept();
}

void dPriceHistoryEx::closeEvent(QCloseEvent* e) {
    lvwComment->hide();
    QDialog::closeEvent(e);
}

// Looks for the property first in T_取扱物件 and then in T_不要物件, and stops at the first table that has
// it. A number found in neither changes nothing and raises no error.
void dPriceHistoryEx::StampProperty(bool markForWeb) {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    const QString now = Clock::now().toString(u"yyyy/MM/dd HH:mm:ss"_qs);
    for (const char16_t* table : {u"T_取扱物件", u"T_不要物件"}) {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 編集日,物件情報更新 FROM ") + QString::fromUtf16(table)
                                                 + QStringLiteral(" WHERE 物件番号=?"),
                                             ldb::RecordsetKind::Dynaset, 0, {BukkenNo});
        if (rs.eof()) {
            rs.close();
            continue;
        }
        rs.edit();
        rs[u"編集日"] = now;
        // The mark is only ever set here, never cleared: a change not meant for the website leaves
        // an update that is already pending as it is.
        if (markForWeb)
            rs[u"物件情報更新"] = 1;
        rs.update();
        rs.close();
        return;
    }
}

// ---- rent-change marks ----

void dPriceHistoryEx::SetPriceChangeFlags(qint32 bukkenNo) {
    // Only rent and price have a mark column, so any other attribute ends here without touching
    // the lists.
    if (PriceAttribute != 1 && PriceAttribute != 2)
        return;
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    // The data set's number is digits only (empty for the base set).
    const QString set = StoreContext().SelectNumber();
    // The number becomes part of a table name, which cannot be passed as a parameter, so a
    // character that is not a digit stops the call. An empty number passes the loop.
    for (const QChar c : set)
        if (!c.isDigit())
            throw VbError(3078, VbError::describe(3078), QStringLiteral("dPriceHistoryEx.SetPriceChangeFlags"));
    // An empty number gives 送信済みリスト itself, and 2 gives 送信済みリスト2.
    const QString table = QStringLiteral("送信済みリスト") + set;
    const QString flag = PriceAttribute == 1 ? QStringLiteral("賃料変更Flg") : QStringLiteral("価格変更Flg");
    // Only the list of the current data set is marked, while pbKakakuDelete_Click goes through all
    // of them. A property that was never sent has no row there, and the update then changes
    // nothing.
    db.execute(QStringLiteral("UPDATE ") + ldb::sqltext::bracketName(table) + QStringLiteral(" SET ") + flag
                   + QStringLiteral("=True WHERE 物件番号=?"),
               {bukkenNo});
}

void dPriceHistoryEx::pbKakakuDelete_Click() {
    if (!StoreContext().CheckFormAccessAuthority()) {
        refuse(pbDelete->text().trimmed());
        return;
    }
    if (MsgBox::show(QStringLiteral("賃料変更送信を削除します。\nよろしいですか？\n"
                                    "※賃料変更送信を削除するとマッチング時に賃料変更扱いになりません。"),
                     MsgBox::vbYesNo | MsgBox::vbDefaultButton2, QStringLiteral("賃料変更送信削除確認"),
                     this)
        != MsgBox::vbYes)
        return;
    // Blocks further clicks while the lists are updated; the window is enabled again below, after
    // success and after a reported error alike.
    setEnabled(false);
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // Every sent list that exists: the base set's and the numbered ones, gaps allowed.
        const QString prefix = QStringLiteral("送信済みリスト");
        // One transaction spans all lists, so a failure in a later one also takes back the marks
        // cleared in those before it.
        ldb::Transaction tx(db);
        for (const ldb::TableDefInfo& t : db.tableDefs()) {
            // A table without the prefix gets x as its suffix, which fails the digit test. The
            // base list has an empty suffix and passes, as does 送信済みリスト3 with 3, while a suffix
            // such as 3a is skipped.
            const QString suffix = t.name.startsWith(prefix) ? t.name.mid(prefix.size()) : u"x"_qs;
            // The limit of 128 is needed because isDigit also accepts full-width digits, and only
            // ASCII ones count here.
            bool digitsOnly = true;
            for (const QChar c : suffix)
                digitsOnly = digitsOnly && c.isDigit() && c.unicode() < 128;
            if (!digitsOnly)
                continue;
            // Clears the rent mark only; 価格変更Flg is left alone.
            db.execute(QStringLiteral("UPDATE ") + ldb::sqltext::bracketName(t.name)
                           + QStringLiteral(" SET 賃料変更Flg=False WHERE 物件番号=? AND 賃料変更Flg=True"),
                       {BukkenNo});
        }
        tx.commit();
        // Hidden only after the commit, so the button is still there for another try when an error
        // occurred.
        pbKakakuDelete->hide();
    } catch (const AppError& e) {
        showError(e, errorReportBox(QStringLiteral("dPriceHistoryEx.pbKakakuDelete_Click")));
    }
    setEnabled(true);
}

// Button 2 is the right one, and 7 is Shift 1, Ctrl 2 and Alt 4 together. A right click with all
// three held shows the button for clearing the rent marks, and a second one hides it.
void dPriceHistoryEx::lbl物件番号_MouseUp(int button, int shift) {
    if (button == 2 && shift == 7)
        pbKakakuDelete->setVisible(pbKakakuDelete->isHidden());
}

// Turns Qt events of the label, the suggestion list and the date box into the button, shift and
// key codes that the handlers expect.
bool dPriceHistoryEx::eventFilter(QObject* watched, QEvent* e) {
    if (watched == lblBukkenNo && e->type() == QEvent::MouseButtonRelease) {
        auto* m = static_cast<QMouseEvent*>(e);
        int shift = 0;
        if (m->modifiers() & Qt::ShiftModifier)
            shift |= 1;
        if (m->modifiers() & Qt::ControlModifier)
            shift |= 2;
        if (m->modifiers() & Qt::AltModifier)
            shift |= 4;
        const int button = m->button() == Qt::LeftButton ? 1 : m->button() == Qt::RightButton ? 2 : 4;
        lbl物件番号_MouseUp(button, shift);
    } else if (watched == lvwComment && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const int key = k->key();
        if (key == Qt::Key_Up || key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Without a current item the row is -1, which counts as the first row too.
            const bool onFirst = lvwComment->currentIndex().row() <= 0;
            // Up moves inside the list as usual until the first row is reached; there it goes to
            // lvwComment_KeyDown, as Escape and Enter do from any row.
            if (key != Qt::Key_Up || onFirst) {
                lvwComment_KeyDown(key == Qt::Key_Up       ? VbKeys::vbKeyUp
                                   : key == Qt::Key_Escape ? VbKeys::vbKeyEscape
                                                           : VbKeys::vbKeyReturn);
                // The key ends here. Passed on, Escape would reach the dialog and close it, and
                // Enter could press its default button.
                return true;
            }
        }
    } else if (watched == dtpDate && e->type() == QEvent::KeyPress && m_tabOrder) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Enter moves the focus on in the tab order, with Shift passed along, and is kept from the
        // dialog's default button as well.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            int key = VbKeys::vbKeyReturn;
            int shift = (k->modifiers() & Qt::ShiftModifier) ? 1 : 0;
            m_tabOrder->EnterFocus(dtpDate, key, shift);
            return true;
        }
    }
    // The label's mouse release also gets here, as it is only observed and not consumed.
    return QDialog::eventFilter(watched, e);
}
