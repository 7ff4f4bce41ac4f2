// fHpCustom: the window's controls, the set list, loading a set with its publishability
// check, saving, deleting and closing.
#include "webui/recommend/fHpCustom.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/config/HpPageSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/syslib/SysLib_input.h"
#include "fixedkey/IFixedKeyMast.h"
#include "fixedkey/cFixedKey.h"
#include "platform/os/ScreenTwips.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "property/search/IEstSrch.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/WaitPointer.h"
#include "ui/WindowRegistry.h"
#include "core/input/cRichTextSet.h"
#include "ui/FlatLook.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cGridManager.h"
#include "webui/HpWindowRequests.h"
#include "webui/IHpOutputWindow.h"

namespace {

const QString kCaption = QStringLiteral("お勧め一覧作成画面");
// Worded so that "Yes" goes on and loses the edits while "No" keeps them; askDropChanges turns the
// answer into a bool.
const QString kChangedQuestion = QStringLiteral(
    "表示物件が変更されてます。\r\nこのまま操作を続行すると変更した情報は失われます。\r\n\r\n"
    "操作を中止する場合は「いいえ」をクリックしてください。");
const QString kDroppedNotice = QStringLiteral("以下のデータは削除されたか、公開出来ない状態になったため一覧から除外します。");

QString sysHp() { return SettingsPaths::systemFile(QStringLiteral("SysHp.ini")); }

} // namespace

void fHpCustom::registerWindow() {
    // The menu window goes in as owner, not as Qt parent. InitWindow runs before show(), so the
    // first set is loaded while the cell grid is still invisible and ResetCellGrid has to leave
    // the final column widths for later.
    WindowRegistry::registerFactory<fHpCustomRequest>([](const FeatureRequest& from, const fHpCustomRequest&) -> QWidget* {
        auto* w = new fHpCustom(from.menu);
        w->InitWindow();
        w->show();
        return w;
    });
}

// The owner is held only in a QPointer: it neither deletes this window nor is deleted by it, and
// closeEvent must expect it to be gone. WA_DeleteOnClose makes every accepted close destroy the
// object.
fHpCustom::fHpCustom(QWidget* owner) : QWidget(nullptr, Qt::Window), m_owner(owner) {
    setObjectName(QStringLiteral("fHpCustom"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);
    buildWindow();
}

// Defined here because the header only forward-declares the types behind the unique_ptr members,
// and their deleters need the complete types.
fHpCustom::~fHpCustom() = default;

void fHpCustom::buildWindow() {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    cmbRecommend = new QComboBox(this);
    cmbRecommend->setObjectName(QStringLiteral("cmbRecommend"));
    txtRecommend = new QLineEdit(this);
    txtRecommend->setObjectName(QStringLiteral("txtRecommend"));
    btnDelete = new QPushButton(QStringLiteral("削除"), this);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    pbOK = new QPushButton(QStringLiteral(" 保存"), this);
    pbOK->setObjectName(QStringLiteral("pbOK"));
    pbCan = new QPushButton(QStringLiteral("閉じる"), this);
    pbCan->setObjectName(QStringLiteral("pbCan"));
    top->addWidget(new QLabel(QStringLiteral("設定名称："), this));
    top->addWidget(cmbRecommend, 1);
    top->addWidget(txtRecommend, 1);
    top->addWidget(btnDelete);
    top->addStretch();
    top->addWidget(pbOK);
    top->addWidget(pbCan);
    layout->addLayout(top);

    ssatb = new QTabWidget(this);
    ssatb->setObjectName(QStringLiteral("ssatb"));
    // With the tab bar hidden the user cannot change pages directly; showPage does it by the
    // object names given below, so those names must stay in step with the keys passed to it.
    ssatb->tabBar()->hide();
    ssatb->addTab(buildPropertyPage(), QString());
    ssatb->widget(0)->setObjectName(QStringLiteral("PROPERTY"));
    ssatb->addTab(buildSelectPage(), QString());
    ssatb->widget(1)->setObjectName(QStringLiteral("SELECT"));
    ssatb->addTab(buildPreviewPage(), QString());
    ssatb->widget(2)->setObjectName(QStringLiteral("PREVIEW"));
    layout->addWidget(ssatb, 1);

    // currentIndexChanged fires for changes made in code as well. InitWindow, pbOK_Click and
    // btnDelete_Click rely on that: they load a set just by selecting its entry.
    connect(cmbRecommend, &QComboBox::currentIndexChanged, this, [this] { cmbRecommend_Click(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDelete_Click(); });
    connect(pbOK, &QPushButton::clicked, this, [this] { pbOK_Click(); });
    connect(pbCan, &QPushButton::clicked, this, [this] { close(); });
}

QWidget* fHpCustom::buildPreviewPage() {
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    wbrPreview = new QTextBrowser(page);
    wbrPreview->setObjectName(QStringLiteral("wbrPreview"));
    rtbSource = new QTextEdit(page);
    rtbSource->setObjectName(QStringLiteral("rtbSource"));
    // Pasted text loses its formatting, so the box holds nothing but plain source.
    rtbSource->setAcceptRichText(false);
    auto* back = new QPushButton(QStringLiteral("物件選択画面に戻る"), page);
    back->setObjectName(QStringLiteral("pbBack(1)"));
    connect(back, &QPushButton::clicked, this, [this] { pbBack_Click(1); });
    v->addWidget(wbrPreview, 3);
    v->addWidget(rtbSource, 1);
    auto* h = new QHBoxLayout;
    h->addWidget(new QLabel(QStringLiteral("プレビューの内容でページが生成されます。　設定を完了する場合は「保存」ボタンをクリックして下さい。"), page), 1);
    h->addWidget(back);
    v->addLayout(h);
    return page;
}

// A key that matches no page leaves the current page showing.
void fHpCustom::showPage(const QString& key) {
    for (int i = 0; i < ssatb->count(); ++i)
        if (ssatb->widget(i)->objectName() == key)
            ssatb->setCurrentIndex(i);
}

QString fHpCustom::shownPage() const { return ssatb->currentWidget()->objectName(); }

// ---- start-up ----

void fHpCustom::InitWindow() {
    // Lowered while the controls are filled by code and raised again at the end, after a failure
    // too, so that handlers can tell set-up from the user's own input.
    m_settled = false;
    try {
        QDir().mkpath(AppEnv::nativePath(AppFolder() + QStringLiteral("Html\\option\\resize")));
        QDir().mkpath(AppEnv::nativePath(cHpExpert::PreviewFolder()));
        txtTagTemplate->setText(QStringLiteral("<iframe src=\"bukken/option/picturetable[[ %FileNum% ]].htm\" align=\"center\" "
                                               "width=\"[[ %width% ]]\" height=\"[[ %height% ]]\" name=\"uri\" frameborder=\"0\" "
                                               "scrolling=\"no\"></iframe>"));
        m_fixedKey = std::make_unique<cFixedKey>();
        FlatLook::apply(*this);
        for (QTextEdit* box : {rtbDefaultComments, rtbDefaultAlt, rtbTitle})
            cRichTextSet().SetRichTextBox(box);
        m_expert.setNewIconDates(HpKyojyu[0].NewMark2.Dates);
        FillGridSizeLists();
        cmbSyubetu->setCurrentIndex(3);
        colourKind(3);
        // Without a stored value this reads -1, the same id that the "新規登録" entry carries.
        const qint64 last = SettingsFile(sysHp()).readLong(QStringLiteral("Homepage"), QStringLiteral("LastRecommend"), -1);
        {
            ldb::Database db;
            mShellKt::OpenMainDatabase(db);
            int index = 0;
            fillSetList(db, last, &index);
            mShellKt::CloseObjects(db);
            // Any id below 1 means the new-set entry. With sets 4, 7 and 9 in the list, a stored 7
            // gives index 2; if set 7 has since been deleted, fillSetList finds no match and index
            // stays 0.
            if (last < 1)
                index = 0;
            m_previousSet = -1;
            // fillSetList leaves entry 0 current, so selecting 0 directly would emit no change and
            // load nothing. Going through -1, which cmbRecommend_Click ignores, makes the next
            // line a real change for any index.
            cmbRecommend->setCurrentIndex(-1);
            cmbRecommend->setCurrentIndex(index);
        }
        preparePicker();
        pbReset_Click();
        static const char* tips[] = {"太文字", "斜体", "取消線", "下線", "上付き", "下付き", "文字サイズ大", "文字サイズ小", "文字色", "マーキー", "改行"};
        for (int i = 0; i <= 10; ++i)
            if (auto* b = findChild<QPushButton*>(QStringLiteral("pbAction(%1)").arg(i)))
                b->setToolTip(QString::fromUtf8(tips[i]));
        SetTabOrder();
        showPage(QStringLiteral("SELECT"));
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fHpCustom.InitWindow"), .parent = this});
    }
    m_settled = true;
}

// Refills the list without loading anything, as signals are blocked; the caller selects an entry
// afterwards. Each entry carries its set's ID as item data, -1 for the new one. *index is written
// only when selectId is found, so callers preset it to 0, and a null index is allowed.
void fHpCustom::fillSetList(ldb::Database& db, qint64 selectId, int* index) {
    const QSignalBlocker block(cmbRecommend);
    cmbRecommend->clear();
    cmbRecommend->addItem(QStringLiteral("新規登録"), qint64(-1));
    ldb::Recordset rs = db.openRecordset(cHpExpert::SetsQuery(), ldb::RecordsetKind::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        const qint64 id = rs[u"ID"].toLong();
        cmbRecommend->addItem(rs[u"セット名"].text(), id);
        if (index && id == selectId)
            *index = cmbRecommend->count() - 1;
    }
    rs.close();
}

// Tab and Enter move only through the size boxes and the template boxes, in this order.
void fHpCustom::SetTabOrder() {
    // Takes Tab focus from every descendant first, the six boxes included, and only then gives it
    // back to those six. Run the other way round, nothing would be left to tab to. Controls
    // created later are not covered.
    for (QWidget* w : findChildren<QWidget*>())
        if (w->focusPolicy() & Qt::TabFocus)
            w->setFocusPolicy(Qt::ClickFocus);
    QWidget* order[] = {txtTableHeight, txtTableWidth, txtFontSize, rtbDefaultComments, rtbDefaultAlt, rtbTitle};
    for (QWidget* w : order)
        w->setFocusPolicy(Qt::StrongFocus);
    for (int i = 0; i + 1 < int(std::size(order)); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

// ---- switching and loading ----

bool fHpCustom::askDropChanges() {
    // True means the edits may be dropped. "No" is the default button, so a hasty Enter keeps
    // them.
    return MsgBox::show(kChangedQuestion, MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                        QStringLiteral("変更チェック"), this) == MsgBox::vbYes;
}

void fHpCustom::cmbRecommend_Click() {
    // Index -1 is the in-between step of a forced reload, and the guard marks the index being put
    // back after a refused switch; neither may load a set.
    if (m_switchGuard || cmbRecommend->currentIndex() < 0)
        return;
    m_settled = false;
    if (m_cellsModified) {
        if (!askDropChanges()) {
            // Putting the index back emits the change signal again. Without the guard the nested
            // call would ask the same question a second time.
            m_switchGuard = true;
            cmbRecommend->setCurrentIndex(m_previousSet);
            m_switchGuard = false;
            m_settled = true;
            return;
        }
        // Cleared before LoadSet, not after, because LoadSet raises it again when it has to drop
        // cells.
        m_cellsModified = false;
    }
    const bool isNew = cmbRecommend->currentIndex() == 0;
    txtRecommend->setText(isNew ? QString() : cmbRecommend->currentText());
    btnDelete->setEnabled(!isNew);
    // Recorded before the load, so that a later refused switch returns to this entry even if
    // loading it failed.
    m_previousSet = cmbRecommend->currentIndex();
    try {
        LoadSet();
        // The preview shows a generated page, so it has to be made again for the new set.
        if (shownPage() == u"PREVIEW")
            pbPreview_Click();
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fHpCustom.LoadSet"), .parent = this});
    }
    MakeDisplayTag();
    m_settled = true;
}

// Reads the selected set into m_expert, then fills the controls, rebuilds the grid and finally
// checks each occupied cell against the database. The grid must be rebuilt before the check,
// because CheckCell writes into items that ResetCellGrid creates.
void fHpCustom::LoadSet() {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    m_expert.ExpartPropertyRead(cmbRecommend->currentData().toLongLong());
    // lngRowS and lngCols hold the last index, not a count: 2 means three rows. The clamp limits
    // the grid to 20 by 20, so a stored 25 selects entry 19.
    cmbRows->setCurrentIndex(std::clamp(m_expert.lngRowS, 0, 19));
    cmbCols->setCurrentIndex(std::clamp(m_expert.lngCols, 0, 19));
    // Selecting an entry that is already current emits no change, so the handlers are run
    // directly.
    cmbRows_Click();
    cmbCols_Click();
    ResetCellGrid();
    // The boxes show 30 more than the stored sizes and StoreSet takes the 30 off again: a stored
    // 600 appears as 630 and is saved as 600. Both places must change together.
    txtTableHeight->setText(QString::number(m_expert.lngTableHeight + 30));
    txtTableWidth->setText(QString::number(m_expert.lngTableWidth + 30));
    txtFontSize->setText(QString::number(m_expert.lngFontSize));
    txtPicWidth->setText(QString::number(m_expert.lngPictureSize));
    const QString colours[] = {m_expert.strBackColor, m_expert.strBackColor2, m_expert.strBackColor3};
    // HtmlColorToColor gives hexadecimal text; anything toInt cannot parse becomes colour 0.
    for (int i = 0; i < 3; ++i)
        setSwatch(i, HtmlColorToColor(colours[i]).toInt(nullptr, 16));
    m_borderColour = HtmlColorToColor(m_expert.strBorderColor).toInt(nullptr, 16);
    setSwatch(-1, m_borderColour);
    txtBorderWidth->setText(QString::number(m_expert.lngBorderWidth));
    CombTarget->setCurrentIndex(std::clamp(int(m_expert.intTargetType), 0, 3));
    rtbDefaultComments->setPlainText(m_expert.DefaultTag);
    rtbDefaultAlt->setPlainText(m_expert.DefaultAlt);

    QStringList dropped;
    // Keeps the loop inside the grid when the stored size is larger than the clamp above allowed:
    // a stored last row of 25 stops at 19.
    const int rows = std::min(m_expert.lngRowS, std::int32_t(VsBox->rowCount() - 1));
    const int cols = std::min(m_expert.lngCols, std::int32_t(VsBox->columnCount() - 1));
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= cols; ++c) {
            const QString number = m_expert.GetData(r, c, 0);
            if (cHpExpert::CellNumber(number) <= 0)
                continue;
            const QString line = CheckCell(db, r, c, false);
            if (!line.isEmpty())
                dropped << line;
            addCommentRow(number, line.isEmpty() ? m_expert.GetData(r, c, 1) : QString(), false);
        }
    }
    mShellKt::CloseObjects(db);
    cmbTitle_Click();
    if (!dropped.isEmpty()) {
        MsgBox::show(kDroppedNotice + QStringLiteral("\r\n\r\n") + dropped.join(QStringLiteral("\r\n")), MsgBox::vbInformation,
                     QStringLiteral("一覧更新"), this);
        // The saved file still lists the dropped properties, so the cleaned set counts as unsaved
        // and leaving it brings up the question.
        m_cellsModified = true;
    }
}

// Returns an empty string when the property may stay, else its number with the reason for the
// notice. With refreshOnly the grid is already on show: a kept cell gets only a new status
// picture, and a dropped one loses its text and picture. Without it the item must already exist,
// since its text is set with no null check.
QString fHpCustom::CheckCell(ldb::Database& db, int row, int col, bool refreshOnly) {
    const QString number = m_expert.GetData(row, col, 0);
    const std::int32_t n = cHpExpert::CellNumber(number);
    // The number is bound twice, once for each table. Being listed in either is enough; only when
    // both lack it does the cell count as deleted.
    ldb::Recordset rs = db.openRecordset(
        QStringLiteral("select 物件分類,種別,HP公開,公開オプション from T_取扱物件 where 物件番号=? union "
                       "select 物件分類,種別,HP公開,公開オプション from T_不要物件 where 物件番号=?"),
        ldb::RecordsetKind::Snapshot, 0, {n, n});
    QString reason;
    qint64 cls = 0;
    if (rs.eof()) {
        reason = QStringLiteral(" -> 削除");
    } else {
        // Publishable means the flag is set and the option is 0 or 2. An option of 1, or a null in
        // either column, drops the cell.
        const bool shown = !rs[u"HP公開"].isNull() && !rs[u"公開オプション"].isNull() && rs[u"HP公開"].toBool()
                           && (rs[u"公開オプション"].toLong() == 0 || rs[u"公開オプション"].toLong() == 2);
        if (!shown)
            reason = QStringLiteral(" -> HP未公開またはメール公開、ラフ公開");
        cls = rs[u"物件分類"].toLong();
    }
    rs.close();
    if (!reason.isEmpty()) {
        // The change is made in m_expert only and reaches the settings file when the set is next
        // saved.
        m_expert.SetData(row, col, 0, QStringLiteral("0"));
        m_expert.SetData(row, col, 3, QString());
        m_expert.SetData(row, col, 1, QString());
        if (refreshOnly) {
            if (QTableWidgetItem* item = VsBox->item(row, col))
                item->setText(QString());
            clearGridPicture(row, col);
        }
        return number + reason;
    }
    if (!refreshOnly) {
        QTableWidgetItem* item = VsBox->item(row, col);
        item->setText(QStringLiteral("物件番号:") + number + QStringLiteral("\r\n"));
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignBottom);
    }
    setStatusPicture(row, col, cls, number);
    return QString();
}

// Rebuilds the grid from the two size lists, whose entry 0 stands for one row or column. Cell
// texts, pictures, the title box and the comment rows are all lost, so callers refill them or have
// asked the user first.
void fHpCustom::ResetCellGrid() {
    const int rows = cmbRows->currentIndex() + 1;
    const int cols = cmbCols->currentIndex() + 1;
    VsBox->clear();
    VsBox->setRowCount(0);
    VsBox->setColumnCount(0);
    VsBox->setRowCount(rows);
    VsBox->setColumnCount(cols);
    // A new QTableWidget cell has no item until one is set, and CheckCell uses the items directly.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            VsBox->setItem(r, c, new QTableWidgetItem);
    FitCellColumns();
    // Before the grid is first shown it has no laid-out width: the widths follow at its showing.
    m_cellColumnsAwaitShow = !VsBox->isVisible();
    VsBox->setCurrentCell(0, 0);
    MarkCell(0, 0);
    rtbTitle->clear();
    FillTitleList();
    VsComments->setRowCount(0);
}

// Every column of the cell grid shares the grid's width, less 320 twips with more than two
// rows and 200 with fewer.
void fHpCustom::FitCellColumns() {
    const int rows = VsBox->rowCount();
    const int cols = VsBox->columnCount();
    // Also avoids dividing by zero below.
    if (cols <= 0)
        return;
    const int width = VsBox->width() - twipsToPixels(rows > 2 ? 320 : 200);
    // With 600 pixels to share, 4 columns get 150 each; 20 columns would get 30, so they are
    // raised to 40 and together run wider than the grid.
    for (int c = 0; c < cols; ++c)
        VsBox->setColumnWidth(c, std::max(40, width / cols));
}

void fHpCustom::FillTitleList() {
    const QSignalBlocker block(cmbTitle);
    cmbTitle->clear();
    for (int r = 1; r <= cmbRows->currentIndex() + 1; ++r)
        cmbTitle->addItem(QString::number(r) + QStringLiteral("行目の見出し"));
    cmbTitle->setCurrentIndex(0);
    m_titleRow = 0;
    // The old value is put back rather than true, because a load in progress has already lowered
    // the flag and must keep it so until it ends.
    const bool settled = m_settled;
    m_settled = false;
    cmbTitle_Click();
    m_settled = settled;
}

// ---- saving ----

namespace {

// A box's number rounded to the nearest whole number, halves to even.
std::int32_t roundedNumber(const QLineEdit* box) {
    // 2.5 gives 2 and 3.5 gives 4. Empty text, or text that is not a plain number such as "1,200",
    // gives 0.
    bool ok = false;
    const double v = box->text().trimmed().toDouble(&ok);
    return ok ? std::int32_t(std::nearbyint(v)) : 0;
}

} // namespace

// Moves the controls' values into m_expert, the reverse of LoadSet. Nothing reaches the disk until
// ExpartPropertyWrite.
void fHpCustom::StoreSet() {
    m_expert.lngRowS = cmbRows->currentIndex();
    m_expert.lngCols = cmbCols->currentIndex();
    m_expert.lngTableHeight = roundedNumber(txtTableHeight) - 30;
    m_expert.lngTableWidth = roundedNumber(txtTableWidth) - 30;
    m_expert.lngFontSize = roundedNumber(txtFontSize);
    m_expert.lngPictureSize = roundedNumber(txtPicWidth);
    m_expert.strBackColor = SysLib::ColorToHtml(swatchColour(0));
    m_expert.strBackColor2 = SysLib::ColorToHtml(swatchColour(1));
    m_expert.strBackColor3 = SysLib::ColorToHtml(swatchColour(2));
    m_expert.strBorderColor = SysLib::ColorToHtml(m_borderColour);
    // A border of 0, or an empty box, is stored as 1.
    m_expert.lngBorderWidth = std::max(1, roundedNumber(txtBorderWidth));
    m_expert.intTargetType = std::int16_t(CombTarget->currentIndex());
    m_expert.DefaultTag = rtbDefaultComments->toPlainText();
    m_expert.DefaultAlt = rtbDefaultAlt->toPlainText();
    // rtbTitle holds the title of one row at a time, that of m_titleRow, so only this row is
    // written; titles sit in field 4 of the row's first cell.
    m_expert.SetData(m_titleRow, 0, 4, rtbTitle->toPlainText());
    for (int r = 0; r <= m_expert.lngRowS; ++r)
        for (int c = 0; c <= m_expert.lngCols; ++c) {
            // Every cell gets the same comment and alternative text, overwriting what was read for
            // it. Both bounds are last indexes: 1 and 2 cover 2 x 3 = 6 cells.
            m_expert.SetData(r, c, 1, m_expert.DefaultTag);
            m_expert.SetData(r, c, 2, m_expert.DefaultAlt);
        }
}

void fHpCustom::pbOK_Click() {
    if (txtRecommend->text().isEmpty()) {
        MsgBox::show(QStringLiteral("設定名称が空の状態で登録することはできません。"), MsgBox::vbExclamation, QStringLiteral("入力不備"), this);
        txtRecommend->setFocus();
        return;
    }
    // A true result stops the save.
    if (CheckTableLimits())
        return;
    // A size changed on the table page but not yet applied is settled here, before StoreSet writes
    // cells up to the new size. Declining leaves everything unsaved; accepting empties the grid.
    if (m_gridSizeChanged && m_settled && shownPage() == u"PROPERTY") {
        if (!askGridSize())
            return;
        ResetCellGrid();
        m_expert.RedimArray(cmbRows->currentIndex(), cmbCols->currentIndex());
        m_gridSizeChanged = false;
    }
    const bool isNew = cmbRecommend->currentIndex() == 0;
    const qint64 id = cmbRecommend->currentData().toLongLong();
    qint64 savedId = id;
    // True only when the new id had no settings file beforehand, so that the clean-up below
    // removes nothing but a file this save created.
    bool newFile = false;
    try {
        StoreSet();
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        try {
            ldb::Transaction tx(db);
            if (isNew) {
                db.execute(QStringLiteral("INSERT INTO お勧め一覧 (セット名) VALUES (?)"), {txtRecommend->text()});
                // Takes the highest ID as that of the row just inserted, which holds as long as
                // new rows get ascending IDs. It is read inside the same transaction as the
                // insert.
                ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT MAX(ID) AS 新ID FROM お勧め一覧"), ldb::RecordsetKind::Snapshot);
                savedId = rs[u"新ID"].toLong();
                rs.close();
                newFile = !QFile::exists(AppEnv::nativePath(cHpExpert::SettingsPath(savedId)));
            } else {
                db.execute(QStringLiteral("UPDATE お勧め一覧 SET セット名=? WHERE ID=?"), {txtRecommend->text(), id});
            }
            // Must stay before the commit: an exception here skips it.
            m_expert.ExpartPropertyWrite(savedId);
            tx.commit();
        } catch (...) {
            // A new set's file written before a commit that failed goes with its row.
            if (newFile && isNew)
                QFile::remove(AppEnv::nativePath(cHpExpert::SettingsPath(savedId)));
            mShellKt::CloseObjects(db);
            throw;
        }
        SettingsFile(sysHp()).writeNumber(QStringLiteral("Homepage"), QStringLiteral("LastRecommend"), savedId);
        int index = 0;
        fillSetList(db, savedId, &index);
        mShellKt::CloseObjects(db);
        // Cleared before the entry is selected again, or cmbRecommend_Click would ask about
        // changes that have just been saved.
        m_cellsModified = false;
        m_previousSet = -1;
        {
            const QSignalBlocker block(cmbRecommend);
            // Silently deselects, so that the selection below is always a change and reloads the
            // set as it was saved, under its new name if that was edited.
            cmbRecommend->setCurrentIndex(-1);
        }
        cmbRecommend->setCurrentIndex(index);
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fHpCustom.pbOK_Click"), .parent = this});
        return;
    }
    MsgBox::show(QStringLiteral("設定を保存しました。"), MsgBox::vbInformation, QStringLiteral("設定保存完了"), this);
}

void fHpCustom::btnDelete_Click() {
    // Entry 0 is the new set, which has no row to delete; -1 is no selection.
    if (cmbRecommend->currentIndex() <= 0)
        return;
    if (MsgBox::show(QStringLiteral("設定名称：") + cmbRecommend->currentText() + QStringLiteral(" を削除しますか？\r\nこの操作は元に戻せません。"),
                     MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, QStringLiteral("削除確認"), this)
        != MsgBox::vbYes)
        return;
    const qint64 id = cmbRecommend->currentData().toLongLong();
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        {
            ldb::Transaction tx(db);
            // The settings file is removed only after the commit, and only if a row really went,
            // so a failed delete leaves row and file together.
            const bool existed = db.execute(QStringLiteral("DELETE FROM お勧め一覧 WHERE ID=?"), {id}) > 0;
            tx.commit();
            if (existed && QFile::exists(AppEnv::nativePath(cHpExpert::SettingsPath(id))))
                cHpExpert::DeleteProperty(id);
        }
        // The next start then opens on the new-set entry instead of looking for the deleted id.
        SettingsFile(sysHp()).write(QStringLiteral("Homepage"), QStringLiteral("LastRecommend"), QStringLiteral("-1"));
        m_cellsModified = false;
        fillSetList(db, -1, nullptr);
        mShellKt::CloseObjects(db);
        m_previousSet = -1;
        {
            const QSignalBlocker block(cmbRecommend);
            // The refill has left entry 0 current; without this step selecting 0 would emit
            // nothing and the deleted set's values would stay in the controls.
            cmbRecommend->setCurrentIndex(-1);
        }
        cmbRecommend->setCurrentIndex(0);
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fHpCustom.btnDelete_Click"), .parent = this});
    }
}

// ---- closing ----

void fHpCustom::closeEvent(QCloseEvent* event) {
    if (m_cellsModified && !askDropChanges()) {
        // Ignoring the event keeps the window open with its edits untouched.
        event->ignore();
        return;
    }
    m_closing = true;
    try {
        // The owner comes back before the clean-up, so an exception there cannot leave it hidden.
        if (m_owner)
            m_owner->show();
        CloseSideWindows();
        cHpExpert::ClearPreviewFolder();
    } catch (const std::exception&) {
        // Closing goes on whatever the clean-up met: nothing of the set is saved here.
    }
    event->accept();
}

// Closes the helper windows that could outlive this one. The fixed-key window and any window named
// fAgentMastEx are closed wherever they were opened from, while search dialogs go only if this
// window owns them.
void fHpCustom::CloseSideWindows() {
    WaitPointer wait;
    IFixedKeyMast::unloadLoaded();
    if (m_register)
        m_register->close();
    m_register.clear();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName().compare(QStringLiteral("fAgentMastEx"), Qt::CaseInsensitive) == 0)
            w->close();
    IEstSrch::unloadLoadedOwnedBy(this);
}
