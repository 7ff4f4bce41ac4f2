// fEstOverlap: the controls, the opening, the search with its report and summary, the
// class buttons, the size and the close of the duplicate check window.

#include "datamaint/overlap/fEstOverlap.h"
#include "ui/WindowFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>

#include "core/config/PropertyGridManager.h"
#include "core/config/ConfigSetting.h"
#include "core/config/ListSortSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/input/cTabOrder.h"
#include "core/log/ErrorInfo.h"
#include "core/os/mWin32Api.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/syslib/SysLib_windows.h"
#include "datamaint/overlap/OverlapQuery.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/os/AppEnv.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/FormIcon.h"
#include "ui/WaitPointer.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cGridManager.h"

namespace {

// A QPointer turns null by itself when the window is deleted, so no stale address remains after a
// close.
QPointer<fEstOverlap> g_instance;
const QString kSection = QStringLiteral("Bukken");
// The colours are written blue, green, red: 0x9CFAFC is the #FCFA9C of the style sheet below.
constexpr unsigned int kClassCurrent = 0x9CFAFC;
constexpr unsigned int kClassOther = 0xE0E0E0;

// Converts at 15 twips a pixel, dropping any remainder: 12180 becomes 812.
constexpr int px(int twips) { return twips / 15; }

template <class T>
T* named(T* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

// Names a member of a control array: element("pbDel", 3) gives "pbDel(3)", the form used for the
// tab order in Form_Load.
QString element(const char* name, int i) { return QString::fromUtf8(name) + u'(' + QString::number(i) + u')'; }

// Knows two states only: any colour other than kClassCurrent gets the grey style sheet. The two
// constants and the literals here have to change together.
void paintClassButton(QPushButton* b, unsigned int bgr) {
    VbControl::setBackColor(b, bgr);
    b->setStyleSheet(bgr == kClassCurrent ? QStringLiteral("background-color: #FCFA9C;")
                                          : QStringLiteral("background-color: #E0E0E0;"));
}

QPushButton* button(QWidget* parent, const QString& caption, const QString& name, int x, int y, int w, int h) {
    auto* b = named(new QPushButton(caption, parent), name);
    b->setGeometry(px(x), px(y), px(w), px(h));
    return b;
}

} // namespace

fEstOverlap* fEstOverlap::Get() {
    // A closed window can exist for a while until its deferred deletion runs; m_unloaded keeps it
    // from being handed out again.
    if (!g_instance || g_instance->m_unloaded)
        g_instance = new fEstOverlap;
    return g_instance;
}

// Creates nothing: the result is null when no window exists, and may be one that has already been
// unloaded.
fEstOverlap* fEstOverlap::instance() { return g_instance.data(); }

// Only builds the controls. Database, settings and layouts wait for Form_Load, which the first
// ShowOverlap runs.
fEstOverlap::fEstOverlap(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("fEstOverlap"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("重複チェック"));
    FormIcon::set(*this);
    buildUi();
}

fEstOverlap::~fEstOverlap() {
    // Covers a window destroyed without a close event; after a normal close m_unloaded is set and
    // the work is not repeated.
    if (m_loaded && !m_unloaded)
        Form_Unload();
}

// ---- controls

void fEstOverlap::buildUi() {
    resize(px(12180), px(9990));
    auto* label1 = new QLabel(QStringLiteral("現在の物件情報で選択した項目と重複する物件を抽出します"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(px(180), px(120), 520, 18);
    auto* label2 = new QLabel(QStringLiteral("判定項目は８件まで設定できます"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setGeometry(px(180), px(360), 520, 18);
    m_save = button(this, QStringLiteral("　重複項目保存"), QStringLiteral("pbSave"), 9120, 60, 1740, 450);
    m_close = button(this, QStringLiteral("　 閉じる"), QStringLiteral("pbClose"), 10980, 60, 1155, 450);
    connect(m_save, &QPushButton::clicked, this, &fEstOverlap::pbSave_Click);
    connect(m_close, &QPushButton::clicked, this, &fEstOverlap::pbClose_Click);

    auto* frame = named(new QGroupBox(QStringLiteral("重複判定条件"), this), QStringLiteral("frOverlap"));
    frame->setGeometry(px(120), px(600), px(11895), px(2055));
    buildCriteriaFrame(frame);

    static const char* classes[] = {"通常", "通常以外", "全て"};
    // The index is also the class group: 0, 1 and 2 are passed to pbChange_Click and compared with
    // the builder's ClassGroup.
    for (int i = 0; i < 3; ++i) {
        m_classButtons[std::size_t(i)] = button(this, QString::fromUtf8(classes[i]), element("pbChange", i),
                                                120 + i * 1080, 2820, 1035, 450);
        connect(m_classButtons[std::size_t(i)], &QPushButton::clicked, this, [this, i] { pbChange_Click(i); });
    }
    m_count = named(new QLabel(QStringLiteral("0件"), this), QStringLiteral("pnCount"));
    m_count->setFrameShape(QFrame::Panel);
    m_count->setFrameShadow(QFrame::Sunken);
    m_count->setAlignment(Qt::AlignCenter);
    m_count->setGeometry(px(3420), px(2820), px(1755), px(450));
    auto* run = button(this, QStringLiteral("　 重複チェック"), QStringLiteral("pbOverlap"), 5280, 2820, 1815, 450);
    connect(run, &QPushButton::clicked, this, &fEstOverlap::pbOverlap_Click);

    m_execute = named(new QGroupBox(QStringLiteral("重複チェック実行結果"), this), QStringLiteral("frExecute"));
    m_execute->setGeometry(px(120), px(3180), px(11895), px(2475));
    m_report = named(new QTreeWidget(m_execute), QStringLiteral("ListView1"));
    m_report->setRootIsDecorated(false);
    m_report->setGeometry(px(60), px(240), px(11775), px(2175));

    m_grid = new FlexGrid(QStringLiteral("VSFlexGrid1"), this);
    m_grid->setGeometry(0, px(5700), px(12135), px(3855));
    m_status = named(new QStatusBar(this), QStringLiteral("StatusBar1"));
    m_status->setSizeGripEnabled(false);
    m_data = std::make_unique<ldb::DataSource>(this);
    m_data->setObjectName(QStringLiteral("Data1"));
    // Comes last, once the grid and the data source have been created.
    connectGrid();
}

// ---- opening

void fEstOverlap::Form_Load() {
    // Set first, so that closing or destroying the window from here on runs Form_Unload.
    m_loaded = true;
    SysLib::RestoreWindowPos(this, kWindowEntry, 820, 600);
    // Covers the combos that exist at this moment, so buildUi must have run. The drop-down list is
    // half as wide again as its box: 200 pixels give 300.
    for (VbComboBox* c : findChildren<VbComboBox*>()) {
        c->setExtendedUI(true);
        mWin32Api::SetComboDropHeight(c, 16, this);
        c->setDropDownWidth(c->width() * 3 / 2);
    }
    mWin32Api::SetHeaderFlat(m_report, true);
    m_tabOrder = std::make_unique<cTabOrder>();
    m_tabOrder->setTargetForm(this);
    QStringList order{QStringLiteral("cmbFields"), QStringLiteral("pbAdd")};
    // Gives pbDel(0), cmbField(0), pbDel(1), cmbField(1) and so on, each delete button ahead of
    // its field.
    for (int i = 0; i < 8; ++i)
        order << element("pbDel", i) << element("cmbField", i);
    order << QStringLiteral("pbSave") << QStringLiteral("pbClose");
    m_tabOrder->SetOrderByName(order);
    mShellKt::ConnectDataControl(*m_data);
    m_builder = std::make_unique<cSQLEstBuilder>();
    m_builder->setClassPattern(0);
    m_gridManager = NewPropertyGridManager();
    m_detailForms = {QPointer<QWidget>()};
    const SettingsFile cfg(SettingsPaths::sysCfgFile());
    m_detailMode = cfg.readInteger(QStringLiteral("Option"), QStringLiteral("OverlapMastEx"), 0);
}

// Depends on m_syubetu, so it is worked out anew at each use rather than kept; another kind means
// another layout.
QString fEstOverlap::layoutKey() const { return m_gridManager->BuildKey(QStringLiteral("B"), m_syubetu); }

void fEstOverlap::ShowOverlap() {
    // Loading happens once per window; later calls reuse the builder and grid manager and only
    // refresh kind, sort and criteria.
    if (!m_loaded)
        Form_Load();
    LoadOverlapItems();
    // Any kind other than 0 and 1 is shown as 駐車場.
    m_kindLabel->setText(m_syubetu == 0 ? QStringLiteral("居住用") : m_syubetu == 1 ? QStringLiteral("事業用")
                                                                                 : QStringLiteral("駐車場"));
    m_kindLabel->show();
    m_kindCaption->show();
    // The clamp limits the index to 0 to 3, so a kind of 5 would use entry 3.
    const ListSortSetting& sort = MastSort[std::size_t(std::clamp(m_syubetu, 0, 3))];
    // Both lines test the same setting, so column and direction stay a pair: a blank sort item
    // gives 物件番号 ascending, whatever SortMode holds.
    m_builder->setSortParts(sort.SortItem.trimmed().isEmpty() ? QStringLiteral("物件番号") : sort.SortItem);
    m_builder->setOrderParts(sort.SortItem.trimmed().isEmpty() ? QStringLiteral("ASC") : sort.SortMode);
    m_builder->setSyubetu(m_syubetu);
    // Each opening starts again with the 通常 class, whichever button was used last.
    m_builder->setClassPattern(0);
    runSearch(true);
    // show() alone would leave a minimized window minimized.
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void fEstOverlap::rebuildSelect() {
    // The layout has to be read before hidden sort columns are added to it, and these before the
    // column list is taken. The list also depends on IsClassAll, so the class pattern must be set
    // before this call.
    const QString key = layoutKey();
    m_gridManager->Readfile(key, kSection, m_syubetu, false, false, QString());
    m_gridManager->IncludeHiddenSortColumns(key, m_builder->IsClassAll(), m_builder->SortParts());
    const QString columns = m_gridManager->GetColumns(key, m_builder->IsClassAll(), true);
    // An empty column list falls back to the property's number and class.
    m_builder->setSelectParts(columns.isEmpty() ? QStringLiteral("物件番号,物件分類") : columns);
}

// The select list, the condition of the shown criteria, the list and the class counts.
void fEstOverlap::runSearch(bool withChange) {
    try {
        rebuildSelect();
        // Stays empty when BuildOverlapWhere writes nothing; the search then runs without a
        // condition, as the report's message says.
        QString where;
        BuildOverlapWhere(where);
        m_lastCondition = where;
        m_builder->setWhereParts(where);
        Search(m_builder->Build(true, false, QString()), true);
        // Needed when ShowOverlap has reset the class; the check button leaves the class as it is.
        if (withChange)
            DBQuery_Change(m_builder->ClassGroup());
        // Receives the same condition as the list, so the counts and the rows describe one search.
        ShowOverlapSummary(where);
    } catch (const std::exception& e) {
        // Enables the window before the error is shown, so that a failed search cannot leave it
        // locked.
        setEnabled(true);
        showError(e, errorReportBox(QStringLiteral("fEstOverlap.ShowOverlap")));
    }
}

void fEstOverlap::pbOverlap_Click() {
    WaitPointer wait;
    runSearch(false);
}

// ---- the report and the condition

void fEstOverlap::showMessageReport() {
    // Returns the report to a single column and drops the grid lines that the criteria table sets.
    m_report->clear();
    m_report->setColumnCount(1);
    m_report->setHeaderLabels({QStringLiteral("レポート")});
    m_report->setColumnWidth(0, m_report->viewport()->width());
    m_report->setStyleSheet(QString());
    auto* line = new QTreeWidgetItem(m_report, {OverlapQuery::kNoCriteriaText});
    line->setIcon(0, style()->standardIcon(QStyle::SP_MessageBoxInformation));
}

void fEstOverlap::BuildOverlapWhere(QString& where) {
    // The message is put up first, so it remains if there is no reference or criterion, or if
    // reading fails; where is then left untouched.
    showMessageReport();
    ldb::Database db = m_data->database();
    const auto reference = OverlapQuery::readReference(db, m_builder->Utilities().GetQueryCollection(QStringLiteral("lst0")));
    QString criteria;
    GetOverlapItems(criteria);
    // The braces fill Gates in member order, bCodeMode and then walkMode.
    const OverlapQuery::Outcome out = OverlapQuery::build(
        reference, criteria, {ConfigSetting.BCodeMode, ConfigSetting.WalkMode},
        [this](const QString& name) { return m_gridManager->OfferedCaption(name, m_syubetu); });
    if (!out.written)
        return;
    where = out.condition;
    m_report->clear();
    m_report->setColumnCount(3);
    m_report->setHeaderLabels({QStringLiteral("判定項目"), QStringLiteral("比較値"), QStringLiteral("レポート")});
    m_report->setColumnWidth(0, 150);
    m_report->setColumnWidth(1, 200);
    // Takes what the first two columns leave (150 + 200 = 350): a viewport of 785 gives 435, and a
    // narrow one gives 0 instead of a negative width.
    m_report->setColumnWidth(2, std::max(0, m_report->viewport()->width() - 350));
    m_report->setStyleSheet(QStringLiteral("QTreeView::item { border-bottom: 1px solid #d0d0d0; border-right: 1px solid #d0d0d0; }"));
    for (const OverlapQuery::Line& l : out.lines) {
        // Criteria that gave no term are listed too, with a note and an icon, so the user sees
        // which choices had no effect.
        auto* item = new QTreeWidgetItem(m_report, {l.caption, l.value, l.used ? QString() : OverlapQuery::kNoValueText});
        if (!l.used)
            item->setIcon(2, style()->standardIcon(QStyle::SP_MessageBoxInformation));
    }
}

void fEstOverlap::ShowOverlapSummary(const QString& condition) {
    // A builder of its own, so that the list's select, class and condition in m_builder stay
    // unchanged.
    cSQLEstBuilder counts;
    // Pattern 8 is the one pbChange_Click uses for 全て, so the counts cover all classes whichever
    // button is active.
    counts.setClassPattern(8);
    counts.setSyubetu(m_syubetu);
    counts.setSelectParts(QStringLiteral("物件分類,COUNT(*) AS サマリ"));
    // The grouping travels at the end of the where text; with an empty condition it stands there
    // alone.
    counts.setWhereParts(condition + QStringLiteral(" GROUP BY 物件分類"));
    std::array<qint64, 4> n{0, 0, 0, 0};
    try {
        ldb::Database db = m_data->database();
        ldb::Recordset rs = db.openRecordset(counts.Build(false, false, QString()), ldb::RecordsetKind::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            const qint64 cls = rs[u"物件分類"].toLong(-1);
            // Classes outside 0 to 3 are skipped, which keeps the index inside the array. Adding
            // rather than assigning allows for a class that comes in more than one row.
            if (cls >= 0 && cls <= 3)
                n[std::size_t(cls)] += rs[u"サマリ"].toLong();
        }
        rs.close();
    } catch (const std::exception& e) {
        showError(e, errorReportBox(QStringLiteral("fEstOverlap.ShowOverlapSummary")));
        // The status bar keeps its former text when counting fails.
        return;
    }
    // The display order is not the class order: 部屋止 is class 3 but stands second, ahead of 商談中 (1)
    // and 成約済 (2).
    m_status->showMessage(QStringLiteral("重複件数 < 通常 %1 ： 部屋止 %2 ： 商談中 %3 ： 成約済 %4 >")
                              .arg(n[0])
                              .arg(n[3])
                              .arg(n[1])
                              .arg(n[2]));
}

// ---- the list

qint32 fEstOverlap::Search(const QString& sql, bool force) {
    // Remembered before the new data is bound and set again afterwards, so the user keeps the
    // horizontal position.
    const int left = m_grid->LeftCol();
    m_grid->setUpdatesEnabled(false);
    // Blocks input to the window while the query runs; each way out of this method enables it
    // again.
    setEnabled(false);
    qint32 count = 0;
    try {
        m_data->setRecordSource(sql);
        m_data->refresh();
        m_grid->setDataSource(m_data.get());
        const ldb::Recordset rs = m_data->recordset();
        // Without a recordset the count is 0, and the label shows 0件.
        count = rs.isSet() ? qint32(rs.recordCount()) : 0;
        m_count->setText(QString::number(count) + QStringLiteral("件"));
        m_grid->setLeftCol(left);
        const QString key = layoutKey();
        m_gridManager->GridRefresh(key, *m_grid, m_builder->IsClassAll(), force, false);
        m_gridManager->GridMaskCol(key, *m_grid, m_syubetu, m_builder->IsClassAll(), true);
    } catch (...) {
        // Undoes both locks and passes the error on, since the callers report it under their own
        // names.
        m_grid->setUpdatesEnabled(true);
        setEnabled(true);
        throw;
    }
    m_grid->setUpdatesEnabled(true);
    setEnabled(true);
    return count;
}

void fEstOverlap::DBQuery_Change(int group) {
    // All buttons are greyed before one is highlighted, so at most one stands out; a group outside
    // 0 to 2 leaves all grey.
    for (QPushButton* b : m_classButtons)
        paintClassButton(b, kClassOther);
    if (group >= 0 && group < 3)
        paintClassButton(m_classButtons[std::size_t(group)], kClassCurrent);
}

// Before Form_Load there is no builder, and the answer is 0, the 通常 group.
int fEstOverlap::ClassFilterGroup() const { return m_builder ? m_builder->ClassGroup() : 0; }

void fEstOverlap::pbChange_Click(int index) {
    // Does nothing before loading or when the class is already the active one.
    if (!m_builder || m_builder->ClassGroup() == index)
        return;
    WaitPointer wait;
    // Keeps a second class change from starting while this one is running.
    for (QPushButton* b : m_classButtons)
        b->setEnabled(false);
    // Maps the buttons to the builder's patterns: 0 to 0, 1 to 7 and 2 to 8. The condition is not
    // rebuilt, so the list keeps the criteria of the last search even if the fields have been
    // edited since. The summary needs no update because it counts all classes.
    m_builder->setClassPattern(index == 1 ? 7 : index == 2 ? 8 : 0);
    try {
        // Must follow the change of pattern, because the columns differ when all classes are
        // shown.
        rebuildSelect();
        Search(m_builder->Build(true, false, QString()), true);
        DBQuery_Change(index);
    } catch (const std::exception& e) {
        showError(e, errorReportBox(QStringLiteral("fEstOverlap.pbChange_Click")));
    }
    // Stands after the catch, so the buttons come back after a reported error as well.
    for (QPushButton* b : m_classButtons)
        b->setEnabled(true);
    if (m_fieldsBox->isEnabled())
        m_fieldsBox->setFocus();
}

// ---- size

void fEstOverlap::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    const int w = width();
    const int h = height();
    // The limit applies to the outer size: with a frame adding 16 x 39, the inner minimum would be
    // 804 x 561.
    const QSize least = QSize(820, 600) - WindowFrame::extra(this);  // 820 x 600 with the frame
    if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        && (w < least.width() || h < least.height()) && isVisible()) {
        // This resize brings another resize event, which then places the controls; that is why the
        // present one stops here. Hidden, minimized, maximized and full-screen windows are not
        // forced to the minimum.
        resize(std::max(w, least.width()), std::max(h, least.height()));
        return;
    }
    // Close is placed first because Save is measured from it: at a width of 812 the 77 pixel wide
    // Close goes to 733 and the 116 pixel wide Save to 613.
    m_close->move(w - m_close->width() - 2, m_close->y());
    m_save->move(m_close->x() - m_save->width() - 4, m_save->y());
    // Doubling x gives equal margins: 812 less 2 x 8 is 796. The report follows, since it uses the
    // new frame width.
    m_execute->resize(std::max(0, w - 2 * m_execute->x()), m_execute->height());
    m_report->resize(std::max(0, m_execute->width() - 2 * m_report->x()), m_report->height());
    const int statusHeight = m_status->sizeHint().height();
    m_status->setGeometry(0, h - statusHeight, w, statusHeight);
    // The grid takes the height left between its top and the status bar, less one pixel: 666 - 380
    // - 22 - 1 = 263 for a 22 pixel bar. A very low window gives 0.
    m_grid->setGeometry(0, m_grid->y(), w, std::max(0, h - m_grid->y() - statusHeight - 1));
    m_status->show();
}

// ---- closing

void fEstOverlap::pbClose_Click() { close(); }

bool fEstOverlap::QueryFormClose() {
    // close() handles the close event before it returns, so the flag is read after QueryUnload has
    // had its say. The window still exists then, because Qt defers the deletion on close.
    pbClose_Click();
    return m_closeCancelled;
}

void fEstOverlap::closeEvent(QCloseEvent* e) {
    // QueryUnload can refuse the close, and the window then stays open and loaded. A window that
    // was never loaded closes without being asked.
    if (m_loaded && !m_unloaded && !QueryUnload()) {
        e->ignore();
        return;
    }
    if (m_loaded && !m_unloaded)
        Form_Unload();
    e->accept();
}

void fEstOverlap::Form_Unload() {
    // Set before the rest, so that Get() no longer returns this window during the clean-up and the
    // destructor does not unload a second time.
    m_unloaded = true;
    SysLib::SaveWindowPos(this, kWindowEntry);
    CloseDetailForms();
    m_tabOrder.reset();
    // The grid lets go of the data source before its record source is emptied.
    m_grid->setDataSource(nullptr);
    m_data->setRecordSource(QString());
}
