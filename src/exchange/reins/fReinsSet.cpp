/*
 * Lets the user edit which fields a REINS import may overwrite, as a list of names stored per
 * source, overwrite mode and kind in レインズ上書きマスタ. The import side reaches it through the registered
 * interface object, which opens the window modally by way of SubLoad. The two combos choose the
 * list; a change refills the field choices first and then the grid, which holds the working copy
 * until saving replaces the stored rows. IsLoading silences the combo handlers while code sets
 * them, and IsChanged decides whether leaving a list asks first. The database is opened before the
 * lists load and closed once, on closing or destruction.
 */
#include "exchange/reins/fReinsSet.h"
#include "ui/WindowFrame.h"

#include <QStyle>

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

#include <initializer_list>
#include <optional>
#include <tuple>

#include "core/log/ErrorInfo.h"
#include "core/schema/SystemSchema.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/syslib/SysLib_windows.h"
#include "exchange/reins/IReinsImportParts.h"
#include "platform/controls/VbComboBox.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Grid columns; column 0 exists too but is hidden.
constexpr int kNo = 1, kName = 2;
// Stands for modes 1 to 4 together. It is not stored: saving under it writes the list once for
// each of the four.
constexpr int kAllModes = 5;
constexpr int kWidthTwips = 6500, kMinHeightTwips = 6600;
const QString kErrorTitle = QStringLiteral("エラー情報");

// Integer division, so a remainder smaller than one pixel is dropped.
int px(int twips) { return twips / TwipsPerPixel; }

bool sourceIn(int source, std::initializer_list<int> sources) {
    for (int s : sources)
        if (s == source)
            return true;
    return false;
}

// Adapter that lets the import open this dialog through an interface without knowing the class.
class OverwriteSettings : public IReinsOverwriteSettings {
public:
    void ShowModal(QWidget* owner, int reinsArea) override { fReinsSet::SubLoad(owner, reinsArea); }
};

} // namespace

// Only builds the widgets. The database work waits for Form_Load, whose errors SubLoad can report.
fReinsSet::fReinsSet(int reinsArea, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint),
      ReinsArea(reinsArea) {
    setObjectName(QStringLiteral("fReinsSet"));
    setWindowTitle(QStringLiteral("レインズ取込設定"));
    buildLayout();
}

// Covers the ways out that do not pass reject, such as Form_Load failing after the database was
// opened. The flags keep the unload from running twice, or without an open database.
fReinsSet::~fReinsSet() {
    if (m_loaded && !m_unloaded)
        Form_Unload();
}

// The object is static, because the interface keeps a pointer to it beyond this call. Calling
// install again hands over the same object.
void fReinsSet::install() {
    static OverwriteSettings settings;
    IReinsOverwriteSettings::setInstance(&settings);
}

// The window lives on the stack, and exec returns only when it is closed, so its destructor runs
// before the caller goes on. If loading fails, the error is shown and the window never appears.
void fReinsSet::SubLoad(QWidget* owner, int reinsArea) {
    fReinsSet window(reinsArea, owner);
    try {
        window.Form_Load();
    } catch (const std::exception& e) {
        showError(e, {.title = kErrorTitle, .procedure = QStringLiteral("fReinsSet.Form_Load")});
        return;
    }
    window.exec();
}

// ---- layout ----

void fReinsSet::buildLayout() {
    // Takes twips. Without a width the widget keeps its size; with a width but no height it gets
    // the height of its size hint.
    auto place = [](QWidget* w, int left, int top, int width = 0, int height = 0) {
        w->move(px(left), px(top));
        if (width > 0)
            w->resize(px(width), height > 0 ? px(height) : w->sizeHint().height());
    };
    auto button = [this, &place](const char* name, const QString& text, int left, int top, int width, int height) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // Otherwise Enter in a QDialog could press one of these buttons.
        b->setAutoDefault(false);
        place(b, left, top, width, height);
        return b;
    };
    auto label = [this, &place](const char* name, const QString& text, int left, int top) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        place(l, left, top);
        l->adjustSize();
        return l;
    };
    auto* save = button("pbSave", QStringLiteral("保存"), 120, 120, 1575, 615);
    auto* close = button("pbClose", QStringLiteral("閉じる"), 4320, 120, 1575, 615);
    label("Label1", QStringLiteral("上書きモード"), 120, 1035);
    m_mode = new VbComboBox(QStringLiteral("cmbUpdateMode"), this);
    place(m_mode, 1200, 960, 2175);
    label("Label2", QStringLiteral("種別"), 3885, 1035);
    m_kind = new VbComboBox(QStringLiteral("cmbSyubetu"), this);
    place(m_kind, 4320, 960, 1575);

    m_grid = new FlexGrid(QStringLiteral("VSReinsKoumoku"), this);
    m_grid->setCols(3);
    // The one row is the heading, so data rows start at 1 throughout this class.
    m_grid->setRows(1);
    m_grid->setColHidden(0, true);
    for (const auto& [col, caption, width] : {std::tuple{kNo, u"No", 705}, std::tuple{kName, u"項目", 900}}) {
        m_grid->setColKey(col, QString::fromUtf16(caption));
        m_grid->setTextMatrix(0, col, QString::fromUtf16(caption));
        m_grid->setColWidth(col, width);
    }
    m_grid->setSelectionMode(FlexGrid::SelByRow);
    place(m_grid, 120, 1440, 3795, 4095);

    label("Label3", QStringLiteral("項目選択"), 4320, 1680);
    m_field = new VbComboBox(QStringLiteral("cmbField"), this);
    place(m_field, 4320, 1920, 1575);
    auto* add = button("pbAdd", QStringLiteral("追加"), 4320, 2280, 1575, 390);
    auto* remove = button("pbDelete", QStringLiteral("削除"), 4320, 2670, 1575, 390);
    auto* refresh = button("pbRefresh", QStringLiteral("設定初期化"), 4320, 4680, 1575, 390);
    save->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    add->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    remove->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    // The red note tells the user what LoadRules does with an empty list. It starts at the grid's
    // lower edge, and resizeEvent moves it along with the grid.
    m_comment = label("lblComment", QStringLiteral("設定を空にした場合は、強制的に初期データで登録されます。"), 120, 1440 + 4095);
    m_comment->setStyleSheet(QStringLiteral("color: #FF0000;"));

    WindowFrame::setLeastOuterSize(this, px(kWidthTwips), px(kMinHeightTwips));
    WindowFrame::resizeOuter(this, px(kWidthTwips), px(kMinHeightTwips));

    connect(save, &QPushButton::clicked, this, [this] { pbSave_Click(); });
    connect(close, &QPushButton::clicked, this, [this] { pbClose_Click(); });
    connect(add, &QPushButton::clicked, this, [this] { pbAdd_Click(); });
    connect(remove, &QPushButton::clicked, this, [this] { pbDelete_Click(); });
    connect(refresh, &QPushButton::clicked, this, [this] { pbRefresh_Click(); });
    connect(m_mode, &VbComboBox::Click, this, [this] { cmbUpdateMode_Click(); });
    connect(m_kind, &VbComboBox::Click, this, [this] { cmbSyubetu_Click(); });
}

void fReinsSet::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // The window's width stays the designed one, its frame included (the least height
    // holds through the least outer size).
    const int width = px(kWidthTwips) - WindowFrame::extra(this).width();
    // In the normal state a wrong width is put back, which raises another resize event; that one
    // finds the width right and goes on to the layout below. A maximised window keeps its width.
    if (windowState() == Qt::WindowNoState && this->width() != width) {
        resize(width, height());
        return;
    }
    // The grid takes the height that is left, and qMax keeps it from going negative in a very low
    // window.
    m_grid->resize(m_grid->width(), qMax(0, height() - 120));
    m_comment->move(m_comment->x(), m_grid->y() + m_grid->height() + 5);
}

// ---- load and unload ----

void fReinsSet::Form_Load() {
    // Set before InitLists, because choosing combo entries there would otherwise run the Click
    // handlers in the middle of loading.
    IsLoading = true;
    IsChanged = false;
    SysLib::RestoreWindowPlacement(this, kWindowEntry, SysLib::PlacementRule::B, SysLib::PlacementKeep::All);
    mShellKt::OpenMainDatabase(m_db);
    // Set only once the database is open, since the destructor takes it as the sign that there is
    // something to close.
    m_loaded = true;
    InitLists();
    LoadRules(UpdateMode, m_kind->listIndex());
    IsLoading = false;
}

void fReinsSet::Form_Unload() {
    // Called from reject and possibly again from the destructor; the second call must neither save
    // the placement nor close the database again.
    if (m_unloaded)
        return;
    m_unloaded = true;
    SysLib::SaveWindowPlacement(this, kWindowEntry, SysLib::PlacementRule::B, SysLib::PlacementKeep::All);
    mShellKt::CloseObjects(m_db);
}

// ---- lists ----

QString fReinsSet::CaptionFor(int reinsArea) {
    // Indexed by the source number 0 to 5. Source 2 gives "近畿レインズ取込設定", and a number outside the
    // range gives only the suffix.
    static const char16_t* const names[] = {u"東日本レインズ", u"中部レインズ", u"近畿レインズ",
                                            u"ふれんず",       u"西日本レインズ", u"新レインズ"};
    const QString suffix = QStringLiteral("取込設定");
    return reinsArea >= 0 && reinsArea <= 5 ? QString::fromUtf16(names[reinsArea]) + suffix : suffix;
}

// Lists the names a rule can be set for: first the table's columns in their defined order, then
// the group names. Kind 0 is residential and 1 is business.
QStringList fReinsSet::OfferedFields(int reinsArea, int kind, int updateMode) {
    ldb::SchemaRegistry& registry = ldb::SchemaRegistry::instance();
    // The tables must be registered before the definition is looked up. Without a definition only
    // the group names are offered.
    SystemSchema::registerTables(registry);
    const std::optional<ldb::TableDef> table = registry.definition(ldb::SchemaRegistry::Main, QStringLiteral("T_取扱物件"));
    const bool living = kind == 0, business = kind == 1;
    const int s = reinsArea;
    // Whether a column is offered under its own name.
    auto offered = [&](const QString& column) {
        auto is = [&column](std::initializer_list<const char16_t*> names) {
            for (const char16_t* n : names)
                if (column == QStringView(n))
                    return true;
            return false;
        };
        // The first test that knows the column decides. A column named in none of them ends at the
        // last list and is not offered.
        if (is({u"小学校区", u"中学校区"}))
            return sourceIn(s, {3, 4}) && living;
        if (is({u"契約期間"}))
            return sourceIn(s, {3, 4});
        if (is({u"取引態様"}))
            return sourceIn(s, {2, 3, 4});
        if (is({u"物件名", u"駐車場料金", u"号室"}))
            return sourceIn(s, {3, 4, 5});
        if (is({u"礼金"}))
            return sourceIn(s, {2, 3, 5});
        if (is({u"担当者"}))
            return s == 2;
        if (is({u"現況"}))
            return sourceIn(s, {2, 5});
        if (is({u"向き", u"総戸数"}))
            return living;
        if (is({u"坪賃料", u"坪管理費"}))
            return business;
        return is({u"賃料", u"共益費_管理費", u"タイプ", u"面積㎡", u"住所1", u"住所2", u"駐車場在否", u"建物構造", u"敷金",
                   u"保証金", u"敷引_償却", u"めやす賃料", u"入居費用"});
    };
    QStringList names;
    if (table) {
        for (const ldb::FieldDef& field : table->fields) {
            // These two code columns are offered under shorter names, so the stored rule name
            // differs from the column name.
            if (field.name == u"特選コード")
                names << QStringLiteral("特選");
            else if (field.name == u"種目コード")
                names << QStringLiteral("種目");
            else if (offered(field.name))
                names << field.name;
        }
    }
    // Names that stand for groups of columns.
    const struct {
        const char16_t* name;
        bool offered;
    } groups[] = {
        {u"間取", living},
        {u"火災保険", sourceIn(s, {3, 4, 5})},
        {u"更新料", s == 5},
        {u"客付", sourceIn(s, {3, 4})},
        {u"築年月", true},
        {u"引渡", true},
        {u"バス停", sourceIn(s, {3, 4})},
        {u"階", true},
        // The listing agent is kept on a concluded (closed) row whatever the list says.
        {u"元付業者", updateMode != 2 && updateMode != 4},
    };
    // One group name can cover several columns: 間取 governs the plan number, room count, layout and
    // type code in the conversion, and 階 also governs 階建.
    for (const auto& g : groups)
        if (g.offered)
            names << QString::fromUtf16(g.name);
    return names;
}

void fReinsSet::InitLists() {
    setWindowTitle(CaptionFor(ReinsArea));
    m_mode->clear();
    for (const char16_t* t : {u"重複上書き", u"重複成約上書き", u"レインズ上書き", u"成約レインズ上書き", u"全て"})
        m_mode->addItem(QString::fromUtf16(t));
    // The list position is the mode less one, so mode 5 is position 4.
    m_mode->setListIndex(kAllModes - 1);
    // Set by hand, because the Click handler returns early during loading. The same goes for
    // SyubetuIndex below, and both must be set before FillFieldList reads them.
    UpdateMode = kAllModes;
    m_kind->clear();
    m_kind->addItem(QStringLiteral("居住用"));
    m_kind->addItem(QStringLiteral("事業用"));
    m_kind->setListIndex(0);
    SyubetuIndex = 0;
    FillFieldList();
    m_field->setMaxVisibleItems(16);
}

void fReinsSet::FillFieldList() {
    m_field->clear();
    // The blank first entry lets the box show no choice; pbAdd_Click ignores it.
    m_field->addItem(QString());
    for (const QString& name : OfferedFields(ReinsArea, SyubetuIndex, UpdateMode))
        m_field->addItem(name);
}

// Takes the names from the combo, not from OfferedFields, so FillFieldList must have run for the
// current mode and kind.
QStringList fReinsSet::InitialNames() const {
    QStringList names;
    for (int i = 0; i < m_field->listCount(); ++i)
        if (!m_field->list(i).isEmpty())
            names << m_field->list(i);
    return names;
}

void fReinsSet::LoadRules(int mode, int kind) {
    // The four modes may have different lists, so this choice shows all offered fields instead of
    // any stored list.
    if (mode == kAllModes) {
        FillGrid(InitialNames());
        return;
    }
    QStringList stored;
    try {
        ldb::Recordset rs = m_db.openRecordset(
            QStringLiteral("SELECT * FROM レインズ上書きマスタ WHERE レインズID=? AND 上書きID=? AND 種別=?"),
            ldb::RecordsetKind::Snapshot, 0, {ReinsArea, mode, kind});
        // Closes the recordset on the way out, also when reading throws.
        RecordsetCloser close(rs);
        for (; !rs.eof(); rs.moveNext())
            stored << rs[u"名称"].text();
    } catch (const std::exception& e) {
        // Nothing of the list is shown rather than a list that was not read.
        FillGrid({});
        showError(e, {.title = kErrorTitle, .procedure = QStringLiteral("fReinsSet.LoadRules"), .parent = this});
        return;
    }
    // No stored rows means that every field may be overwritten, so the full list is shown. A list
    // saved empty therefore comes back full.
    FillGrid(stored.isEmpty() ? InitialNames() : stored);
}

// ---- grid ----

void fReinsSet::FillGrid(const QStringList& names) {
    // Redrawing is off while the rows are replaced; setting one row drops the old data but keeps
    // the heading.
    m_grid->setRedraw(0);
    m_grid->setRows(1);
    for (const QString& name : names)
        appendRow(name);
    m_grid->setRedraw(1);
}

void fReinsSet::appendRow(const QString& name) {
    // The heading is row 0, so the old row count is both the new row's index and its number: with
    // three data rows the count is 4, and the new row becomes number 4.
    const int row = m_grid->Rows();
    m_grid->setRows(row + 1);
    m_grid->setTextMatrix(row, kNo, QString::number(row));
    m_grid->setTextMatrix(row, kName, name);
}

void fReinsSet::renumber() {
    for (int r = 1; r < m_grid->Rows(); ++r)
        m_grid->setTextMatrix(r, kNo, QString::number(r));
}

// In grid order, so the name at list index i stands in row i + 1; pbDelete_Click relies on that.
QStringList fReinsSet::GridNames() const {
    QStringList names;
    for (int r = 1; r < m_grid->Rows(); ++r)
        names << m_grid->TextMatrix(r, kName);
    return names;
}

// ---- switching ----

bool fReinsSet::ConfirmDiscard() {
    // True means the caller may go on. Under the all-modes choice edits are dropped without
    // asking, and otherwise Yes means discard them.
    if (!IsChanged || UpdateMode == kAllModes)
        return true;
    return MsgBox::show(QStringLiteral("取込設定が変更されています。変更をキャンセルしますか？"),
                        MsgBox::vbYesNo | MsgBox::vbExclamation, QStringLiteral("変更保存確認"), this)
           == MsgBox::vbYes;
}

// Puts a combo back without its Click handler taking the change for the user's.
void fReinsSet::reselect(VbComboBox* combo, int index) {
    IsLoading = true;
    combo->setListIndex(index);
    IsLoading = false;
}

void fReinsSet::cmbUpdateMode_Click() {
    if (IsLoading)
        return;
    // UpdateMode still holds the previous mode here, so a refused switch can return the combo to
    // it: mode 3 goes back to position 2.
    if (!ConfirmDiscard()) {
        reselect(m_mode, UpdateMode - 1);
        return;
    }
    const int position = m_mode->listIndex();
    // Positions 0 to 3 become modes 1 to 4; the last entry, or no selection, becomes the all-modes
    // value.
    UpdateMode = position >= 0 && position <= 3 ? position + 1 : kAllModes;
    // Must come before LoadRules, which may fill the grid from this combo's entries.
    FillFieldList();
    LoadRules(UpdateMode, SyubetuIndex);
    IsChanged = false;
}

void fReinsSet::cmbSyubetu_Click() {
    if (IsLoading)
        return;
    // As with the mode, SyubetuIndex changes only after the user agrees, so it still names the
    // kind to go back to.
    if (!ConfirmDiscard()) {
        reselect(m_kind, SyubetuIndex);
        return;
    }
    SyubetuIndex = qMax(0, m_kind->listIndex());
    FillFieldList();
    LoadRules(UpdateMode, SyubetuIndex);
    IsChanged = false;
}

// ---- editing ----

void fReinsSet::pbAdd_Click() {
    const QString name = m_field->text();
    if (m_field->listIndex() < 0 || name.isEmpty())
        return;
    // Each name may stand in the grid only once; a second one is refused with a message.
    if (GridNames().contains(name)) {
        MsgBox::show(u'『' + name + QStringLiteral("』は既に登録されています。"), MsgBox::vbCritical,
                     QStringLiteral("項目追加"), this);
        return;
    }
    appendRow(name);
    IsChanged = true;
}

void fReinsSet::pbDelete_Click() {
    const int row = m_grid->Row();
    if (m_grid->Rows() <= 1 || row < 1 || row >= m_grid->Rows() || m_grid->TextMatrix(row, kName).isEmpty())
        return;
    QStringList names = GridNames();
    // Row 1 is list index 0. Refilling the grid from the shortened list also numbers the rows
    // afresh.
    names.removeAt(row - 1);
    FillGrid(names);
    // The selection stays at the same position, or moves to the new last row: deleting row 5 of 5
    // selects row 4.
    if (m_grid->Rows() > 1)
        m_grid->Select(qMin(row, m_grid->Rows() - 1), kName);
    IsChanged = true;
}

void fReinsSet::pbRefresh_Click() {
    // No is the default button. Only the grid is refilled; the stored rows stay until saving.
    if (MsgBox::show(QStringLiteral("項目の初期化を行います、よろしいですか？"),
                     MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, QStringLiteral("設定初期化"), this)
        == MsgBox::vbYes)
        FillGrid(InitialNames());
}

// ---- saving and closing ----

void fReinsSet::pbSave_Click() {
    // Asks first, because saving here replaces the lists of all four modes, including ones that
    // differ from each other.
    if (UpdateMode == kAllModes
        && MsgBox::show(QStringLiteral("このまま保存を行うと全ての上書きモードに反映されますがよろしいですか？"),
                        MsgBox::vbYesNo | MsgBox::vbExclamation, QStringLiteral("変更保存確認"), this)
               == MsgBox::vbNo)
        return;
    // After a failed save the flag stays as it was, so pending edits still bring up the question
    // on closing.
    if (SaveRules())
        IsChanged = false;
}

// Replaces the stored list with the grid's names and returns false, after showing the error, if
// any step throws.
bool fReinsSet::SaveRules() {
    const int kind = qMax(0, m_kind->listIndex());
    const QStringList names = GridNames();
    try {
        // One transaction: a list deleted without its replacement would mean "every
        // field" to the next import.
        ldb::Transaction tx(m_db);
        if (UpdateMode == kAllModes)
            m_db.execute(QStringLiteral("DELETE FROM レインズ上書きマスタ WHERE レインズID=? AND 種別=?"), {ReinsArea, kind});
        else
            m_db.execute(QStringLiteral("DELETE FROM レインズ上書きマスタ WHERE レインズID=? AND 上書きID=? AND 種別=?"),
                         {ReinsArea, UpdateMode, kind});
        // Under the all-modes choice each name is inserted once per mode, so 3 names make 12 rows.
        // An empty grid inserts none, which leaves the "every field" state.
        const int firstMode = UpdateMode == kAllModes ? 1 : UpdateMode;
        const int lastMode = UpdateMode == kAllModes ? 4 : UpdateMode;
        for (int mode = firstMode; mode <= lastMode; ++mode)
            for (const QString& name : names)
                m_db.execute(QStringLiteral("INSERT INTO レインズ上書きマスタ (レインズID, 上書きID, 種別, 名称) VALUES (?, ?, ?, ?)"),
                             {ReinsArea, mode, kind, name});
        tx.commit();
    } catch (const std::exception& e) {
        showError(e, {.title = kErrorTitle, .procedure = QStringLiteral("fReinsSet.SaveRules"), .parent = this});
        return false;
    }
    return true;
}

void fReinsSet::pbClose_Click() { reject(); }

// Esc and the title bar's close button also end here in a QDialog, so the question and the
// unloading cover each of these ways out.
void fReinsSet::reject() {
    if (IsChanged && UpdateMode != kAllModes
        && MsgBox::show(QStringLiteral("取込設定が変更されています。\n操作を続行すると変更が破棄されますがよろしいですか？"),
                        MsgBox::vbYesNo | MsgBox::vbExclamation, QStringLiteral("変更保存確認"), this)
               == MsgBox::vbNo)
        return;
    // Runs before the dialog is hidden, so the placement is saved from the window as the user left
    // it. The destructor then finds the unloading done.
    Form_Unload();
    QDialog::reject();
}
