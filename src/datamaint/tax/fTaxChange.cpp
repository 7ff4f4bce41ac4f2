// fTaxChange: controls, opening, the list query and its grid, marking, the search,
// the parking tax settings, the change command and the close.

#include "datamaint/tax/fTaxChange.h"

#include "core/syslib/SysLib_windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>

#include "core/config/PropertyGridManager.h"
#include "core/accounts/IStoreContext.h"
#include "core/accounts/cPassWord.h"
#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/log/ErrorInfo.h"
#include "core/log/mLogData.h"
#include "core/shellkt/mShellKt_db.h"
#include "datamaint/tax/TaxChangeRun.h"
#include "datamaint/tax/fTaxChangeRequest.h"
#include "datamaint/tax/fZeikinSet.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "property/evaluation/cEvaluation.h"
#include "property/maintenance/fZeikinSetRequest.h"
#include "property/register/IEstMast.h"
#include "property/search/IEstSrch.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/WaitPointer.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cGridManager.h"
#include "ui/grid/cGroupItems.h"
#include "ui/grid/cVFCheckGrid.h"

namespace {

const QString kTitle = QStringLiteral("物件情報消費税一括変更");
const QString kMark = QStringLiteral("選択");
// The cell text is the mark itself: no other list of the chosen rows is kept, and the count and
// the change command read these two signs back from the grid.
const QString kOn = QStringLiteral("■");
const QString kOff = QStringLiteral("□");

constexpr int px(int twips) { return twips / 15; }

// Returns the widget in its own type so that calls can be chained. The names matter beyond
// styling, as ArrangeControls finds several controls by them.
template <class T>
T* named(T* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

// Display rules of the list columns.
enum Rule { Plain, Amount, Bunrui, Kind, Published, Date, Code };

// One entry drives the select list, the grid and the formatting together, so a changed key changes
// the SQL as well as the column.
struct Column {
    const char* key;  // field of the list query, also the column key and (mostly) title
    int width;
    int align;        // -1 the grid's general alignment
    Rule rule;
};
// VSFlex alignments: 1 left, 4 centre, 7 right.
const Column kColumns[] = {
    {"物件番号", 900, 7, Code},        {"物件コード", 900, 7, Code},   {"物件分類", 900, 4, Bunrui},
    {"種別", 900, -1, Kind},           {"沿線", 1200, -1, Plain},      {"駅名", 1200, -1, Plain},
    {"バス", 525, -1, Plain},          {"徒歩", 525, -1, Plain},       {"タイプ", 675, -1, Plain},
    {"賃料", 900, -1, Amount},         {"坪賃料", 900, -1, Plain},     {"共益費_管理費", 900, -1, Amount},
    {"坪管理費", 900, -1, Plain},      {"面積㎡", 900, -1, Amount},    {"部屋数", 750, -1, Plain},
    {"間取", 750, -1, Plain},          {"物件名", 2100, 1, Plain},     {"号室", 600, -1, Plain},
    {"住所1", 3000, 1, Plain},         {"礼金", 900, -1, Amount},      {"礼金単位", 750, -1, Plain},
    {"敷金", 900, -1, Amount},         {"敷金単位", 750, -1, Plain},   {"保証金", 900, -1, Amount},
    {"保証金単位", 750, -1, Plain},    {"敷引_償却", 750, -1, Amount}, {"敷引_償却単位", 900, -1, Plain},
    {"入居費用", 900, -1, Plain},      {"火災保険", 900, -1, Plain},   {"火災保険料", 1125, -1, Amount},
    {"HP公開", 825, -1, Published},    {"登録日", 900, 4, Date},       {"確認日", 900, -1, Plain},
    {"駐車場料金", 1125, -1, Amount},  {"駐車場在否", 1125, -1, Plain}, {"メモ", 4500, 1, Plain},
    {"めやす賃料", 900, -1, Plain},    {"調整費用", 900, -1, Plain},   {"調整費用単位", 900, -1, Plain},
    {"諸費用名1", 900, -1, Plain},     {"諸費用額1", 1125, -1, Plain}, {"諸費用名2", 1125, -1, Plain},
    {"諸費用額2", 1125, -1, Plain},    {"諸費用名3", 1125, -1, Plain}, {"諸費用額3", 1125, -1, Plain},
    {"諸費用名4", 1125, -1, Plain},    {"諸費用額4", 1125, -1, Plain},
};
constexpr int kDataCols = int(std::size(kColumns));  // grid columns 1 (選択) and 2.. these

QString key(int i) { return QString::fromUtf8(kColumns[i].key); }

// The list query's fields: the columns and 住所2 (selected, not shown).
QStringList selectFields() {
    QStringList fields;
    for (int i = 0; i < kDataCols; ++i) {
        fields << key(i);
        if (key(i) == u"住所1")
            fields << QStringLiteral("住所2");
    }
    return fields;
}

// Turns a stored text into what the cell shows. The cells are read back by other methods, so what
// is dropped here cannot be recovered from the grid.
QString display(Rule rule, const QString& text) {
    switch (rule) {
    case Amount:
        // Zero and negative amounts show empty, so -1 as the sign of a missing amount does not
        // appear in the list.
        return VbConvert::Val(text) > 0 ? text : QString();
    case Bunrui: {
        static const char* names[] = {"通常", "商談中", "成約済", "部屋止"};
        // An empty text reads as 0 and shows 通常, while 5 shows その他.
        const int n = int(VbConvert::Val(text));
        return n >= 0 && n <= 3 ? QString::fromUtf8(names[n]) : QStringLiteral("その他");
    }
    case Kind: {
        static const char* names[] = {"居住用", "事業用", "駐車場"};
        const int n = int(VbConvert::Val(text));
        // The empty text needs its own test, because Val makes it 0 and the row would show as 居住用.
        return text.isEmpty() || n < 0 || n > 2 ? QString() : QString::fromUtf8(names[n]);
    }
    case Published:
        return text.isEmpty() ? QString()
               : (text == u"0" || text.compare(u"False", Qt::CaseInsensitive) == 0) ? QStringLiteral("未公開")
                                                                                      : QStringLiteral("公開");
    case Date: {
        // Only the first ten characters are parsed, so a time behind the date does no harm. A text
        // that is no such date is shown as stored.
        const QDate d = QDate::fromString(text.left(10), QStringLiteral("yyyy/MM/dd"));
        return d.isValid() ? d.toString(QStringLiteral("yy/MM/dd")) : text;
    }
    case Plain:
    case Code:
        break;
    }
    return text;
}

// The colours have red in the lowest byte, the order VbControl::setBackColor is given here; a
// style sheet needs them turned round by bgrCss. The default serves 全て.
unsigned int kindColour(int kind) {
    switch (kind) {
    case 0: return 0xC0FFC0;
    case 1: return 0xC0E0FF;
    case 2: return 0xFFC0C0;
    default: return 0xC0FFFF;
    }
}

// Takes the bytes from the lowest up: 0xC0E0FF becomes #ffe0c0.
QString bgrCss(unsigned int bgr) {
    return QStringLiteral("#%1%2%3")
        .arg(bgr & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((bgr >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((bgr >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}

// Translates the entry of the class box into the builder's pattern number: 通常 gives 0, 通常以外 7 and
// 全て 8. No entry (-1) counts as 通常.
int classPattern(int index) { return index == 1 ? 7 : index == 2 ? 8 : 0; }

// Space in the list marks nothing.
class NoSpaceFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        // Returning true swallows the key before the grid sees it; other events take their normal
        // way.
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space)
            return true;
        return QObject::eventFilter(o, e);
    }
};

} // namespace

// ---- opening

void fTaxChange::registerWindow() {
    // The window deletes itself on close, so the pointer handed back is valid only until then.
    WindowRegistry::registerFactory<fTaxChangeRequest>([](const FeatureRequest&, const fTaxChangeRequest& r) -> QWidget* {
        fTaxChange* w = Open(r.Syubetu, r.Caller);
        w->show();
        return w;
    });
}

fTaxChange* fTaxChange::Open(int syubetu, QWidget* caller) {
    auto* w = new fTaxChange(nullptr);
    w->setAttribute(Qt::WA_DeleteOnClose);
    // The kind is used as an index into SortMemory and as the entry of the kind box, so it is
    // forced into 0 to 3 before Form_Load uses it.
    w->m_syubetu = std::clamp(syubetu, 0, 3);
    w->m_caller = caller;
    // The constructor only builds the controls. The database, the query builder and the first list
    // come from here, which needs the kind set above.
    w->Form_Load();
    return w;
}

fTaxChange::fTaxChange(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("fTaxChange"));
    setWindowTitle(kTitle);
    buildUi();
    connectGrid();
}

fTaxChange::~fTaxChange() {
    // Covers a window destroyed without a close event; the flag keeps the closing steps from
    // running a second time.
    if (!m_unloaded)
        Form_Unload();
}

void fTaxChange::buildUi() {
    resize(890, 660);
    auto* split = named(new QSplitter(Qt::Vertical, this), QStringLiteral("SSSplitter1"));
    auto* list = named(new QWidget(split), QStringLiteral("List"));
    auto* setup = named(new QWidget(split), QStringLiteral("SSPanel2"));
    split->addWidget(list);
    split->addWidget(setup);
    // The panes place their controls by code: each keeps its first rows at least (the list
    // its search and select rows above the grid, the settings the caption of its items).
    list->setMinimumHeight(kListPaneLeast);
    setup->setMinimumHeight(kSetupPaneLeast);
    split->setGeometry(0, 0, width(), height());
    // The splitter resizes just its two panes; the controls inside them are placed by code and
    // have to follow each move.
    connect(split, &QSplitter::splitterMoved, this, [this] { ArrangeControls(); });

    named(new QLabel(QStringLiteral("種別"), list), QStringLiteral("Lab種別"))->setGeometry(8, 10, 40, 20);
    m_cboSyubetu = named(new VbComboBox(list), QStringLiteral("cboSyubetu"));
    m_cboSyubetu->setGeometry(50, 8, 100, 22);
    for (const char* k : {"居住用", "事業用", "駐車場", "全て"})
        m_cboSyubetu->addItem(QString::fromUtf8(k));
    named(new QLabel(QStringLiteral("物件分類"), list), QStringLiteral("lbBukkenClass"))->setGeometry(160, 10, 60, 20);
    m_cmbClass = named(new VbComboBox(list), QStringLiteral("cmbClass"));
    m_cmbClass->setGeometry(222, 8, 100, 22);
    for (const char* k : {"通常", "通常以外", "全て"})
        m_cmbClass->addItem(QString::fromUtf8(k));
    auto* search = named(new QPushButton(QStringLiteral("　 物件検索"), list), QStringLiteral("pbSearch"));
    search->setGeometry(334, 6, 100, 26);
    auto* reset = named(new QPushButton(QStringLiteral(" 条件リセット"), list), QStringLiteral("pbConditionReset"));
    reset->setGeometry(440, 6, 100, 26);
    m_select = named(new QPushButton(QStringLiteral("全選択"), list), QStringLiteral("rbnSelect"));
    // The checked state carries the meaning: rbnSelect_Click reads it after the click has toggled
    // it.
    m_select->setCheckable(true);
    m_select->setGeometry(8, 38, 80, 24);
    m_count = named(new QLabel(QStringLiteral("件"), list), QStringLiteral("lbSearchCount"));
    m_count->setGeometry(100, 40, 120, 20);
    auto* end = named(new QPushButton(QStringLiteral("閉じる"), list), QStringLiteral("pbEnd"));
    end->setGeometry(width() - 95, 6, 80, 26);
    m_grid = new FlexGrid(QStringLiteral("VSFlexGrid1"), list);
    m_grid->setGeometry(0, 64, width() - 5, 300);
    m_data = std::make_unique<ldb::DataSource>(this);
    m_data->setObjectName(QStringLiteral("Data1"));

    auto* fra = named(new QGroupBox(setup), QStringLiteral("fraSetup"));
    fra->setGeometry(4, 4, width() - 15, 230);
    auto* frSyohiyou = named(new QGroupBox(fra), QStringLiteral("frSyohiyou"));
    frSyohiyou->setGeometry(8, 8, width() - 40, 120);
    named(new QLabel(QStringLiteral("諸費用項目ごとに税込、税無の選択をしてください"), frSyohiyou), QStringLiteral("Label7"))
        ->setGeometry(8, 4, 400, 18);
    named(new QLabel(QStringLiteral("※諸費用に消費税がかかっている物を選択してください"), frSyohiyou),
          QStringLiteral("Label1"))
        ->setGeometry(8, 22, 400, 18);
    m_fgSyohiyou = new FlexGrid(QStringLiteral("fgSyohiyou"), frSyohiyou);
    m_fgSyohiyou->setGeometry(8, 42, width() - 60, 70);
    named(new QLabel(QStringLiteral("入居費用、めやすも再計算するか選択してください"), fra), QStringLiteral("Label8"))
        ->setGeometry(8, 134, 400, 18);
    m_nyuukyo = named(new QCheckBox(QStringLiteral("入居費用を再計算する"), fra), QStringLiteral("chkNyuukyo"));
    m_nyuukyo->setGeometry(8, 156, 200, 22);
    m_meyasu = named(new QCheckBox(QStringLiteral("めやす賃料を再計算する"), fra), QStringLiteral("chkMeyasu"));
    m_meyasu->setGeometry(8, 180, 200, 22);
    auto* zeikin = named(new QPushButton(QStringLiteral("駐車場税率変更"), fra), QStringLiteral("pbZeikinSet"));
    zeikin->setGeometry(240, 160, 130, 30);
    m_change = named(new QPushButton(QStringLiteral("　変更実行"), fra), QStringLiteral("pbDataChange"));
    m_change->setGeometry(380, 160, 130, 30);
    for (QWidget* w : {static_cast<QWidget*>(fra), static_cast<QWidget*>(frSyohiyou), static_cast<QWidget*>(m_nyuukyo),
                       static_cast<QWidget*>(m_meyasu)})
        VbControl::setBackColor(w, 0xFFC0C0);

    // Connected after the boxes were filled, so nothing they emit while filling reaches the
    // handlers, which need the builder that Form_Load makes.
    connect(m_cboSyubetu, &VbComboBox::Click, this, &fTaxChange::cboSyubetu_Click);
    connect(m_cmbClass, &VbComboBox::Click, this, &fTaxChange::cmbClass_Click);
    connect(search, &QPushButton::clicked, this, &fTaxChange::pbSearch_Click);
    connect(reset, &QPushButton::clicked, this, &fTaxChange::pbConditionReset_Click);
    connect(m_select, &QPushButton::clicked, this, &fTaxChange::rbnSelect_Click);
    connect(end, &QPushButton::clicked, this, &QWidget::close);
    connect(zeikin, &QPushButton::clicked, this, &fTaxChange::pbZeikinSet_Click);
    connect(m_change, &QPushButton::clicked, this, &fTaxChange::pbDataChange_Click);
}

void fTaxChange::connectGrid() {
    m_grid->setExplorerBar(FlexGrid::ExSort);
    // Both the grid and its viewport get a filter, since a key event can arrive at either. Each
    // filter is a child of the grid and goes with it.
    m_grid->installEventFilter(new NoSpaceFilter(m_grid));
    m_grid->viewport()->installEventFilter(new NoSpaceFilter(m_grid));
    // The grid sorts every column of the query itself, 特色 and メモ too; only the kept sort
    // (AfterSort) is limited to the columns its ORDER BY can take.
    connect(m_grid, &FlexGrid::BeforeSort, this, [this](int col, int&, bool& cancel) {
        const QString caption = m_grid->TextMatrix(0, col);
        // The mark column and columns without a title cannot be sorted.
        cancel = caption.isEmpty() || caption == kMark;
    });
    connect(m_grid, &FlexGrid::AfterSort, this, [this](int col, int order) {
        m_grid->Sort(col, order);
        // The title is passed, not the key, so SortColumnFor has to translate renamed titles back.
        KeepSort(m_grid->TextMatrix(0, col), order);
    });
    connect(m_grid, &FlexGrid::BeforeMouseDown, this, [this](int, int, int, int, bool&) {
        // Remembers where a drag over the mark column begins, for markRelease. A press on another
        // column leaves the old anchor in place.
        if (m_grid->MouseCol() == m_grid->ColIndex(kMark))
            m_anchorRow = m_grid->MouseRow();
    });
    connect(m_grid, &FlexGrid::MouseUp, this, [this](int button, int shift, int, int) { markRelease(button, shift); });
    connect(m_grid, &FlexGrid::MouseMove, this, [this](int, int, int, int) {
        const int row = m_grid->MouseRow(), col = m_grid->MouseCol();
        const QString key = col >= 0 ? m_grid->ColKey(col) : QString();
        // The hand shows on the rows of the two columns where a double click opens the property,
        // as openRowProperty tests them.
        if (row >= 1 && row < m_grid->Rows() && (key == u"物件番号" || key == u"物件コード"))
            m_grid->viewport()->setCursor(Qt::PointingHandCursor);
        else
            m_grid->viewport()->unsetCursor();
    });
    connect(m_grid, &FlexGrid::DblClick, this, &fTaxChange::openRowProperty);
}

void fTaxChange::markRelease(int button, int shift) {
    const int c = m_grid->ColIndex(kMark);
    const int r = m_grid->MouseRow();
    // Button 2, a release outside the mark column and one on the title row change nothing.
    if (button == 2 || c < 0 || m_grid->MouseCol() != c || r < 1 || r >= m_grid->Rows())
        return;
    if (shift == 1) {
        // Shift alone: the selected rows take the opposite of the released row's mark.
        const QString mark = m_grid->TextMatrix(r, c) == kOn ? kOff : kOn;
        const int from = std::min(m_grid->Row(), m_grid->RowSel()), to = std::max(m_grid->Row(), m_grid->RowSel());
        // The range can include the title row when the selection starts there; it begins at row 1
        // at least. With rows 3 to 6 selected and □ on the released row, all four become ■,
        // whatever they showed before.
        for (int i = std::max(from, 1); i <= to && i < m_grid->Rows(); ++i)
            if (m_grid->TextMatrix(i, c) != kMark)
                m_grid->setTextMatrix(i, c, mark);
        return;
    }
    // Without Shift, each row from the anchor to the release is flipped on its own: ■□■ becomes
    // □■□. With no anchor yet, just the released row is flipped.
    const int from = std::max(1, std::min(m_anchorRow < 1 ? r : m_anchorRow, r));
    const int to = std::max(m_anchorRow < 1 ? r : m_anchorRow, r);
    for (int i = from; i <= to && i < m_grid->Rows(); ++i)
        m_grid->setTextMatrix(i, c, m_grid->TextMatrix(i, c) == kOff ? kOn : kOff);
    // The anchor stays until the next press on the mark column.
}

void fTaxChange::openRowProperty() {
    if (m_grid->Rows() <= 1 || m_grid->MouseRow() == 0 || m_grid->MouseCol() == 0)
        return;
    const QString key = m_grid->ColKey(m_grid->Col());
    if (key != u"物件番号" && key != u"物件コード")
        return;
    const int r = m_grid->Row();
    if (r < 1)
        return;
    // Read from the number column even when the click was on 物件コード: one of the two columns is
    // hidden, but both are filled.
    const qint32 n = qint32(VbConvert::Val(m_grid->TextMatrix(r, m_grid->ColIndex(QStringLiteral("物件番号")))));
    SelectedBukkenNo = n;
    const QString where = QStringLiteral(" WHERE 物件番号=") + QString::number(n);
    // The list can be older than the tables, so the property is looked up in both before its
    // window opens. The number went into the condition as an integer, so no cell text reaches the
    // SQL.
    bool found = false;
    try {
        ldb::Database db = m_data->database();
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 物件番号 FROM T_取扱物件") + where
                                                 + QStringLiteral(" UNION ALL SELECT 物件番号 FROM T_不要物件") + where,
                                             ldb::RecordsetKind::Snapshot);
        found = !rs.eof();
        rs.close();
    } catch (const std::exception& e) {
        showError(e, {.title = kTitle, .procedure = QStringLiteral("fTaxChange.VSFlexGrid1_DblClick"), .parent = this});
        return;
    }
    if (!found) {
        MsgBox::show(QStringLiteral("物件番号：") + QString::number(n) + QStringLiteral("は「削除」されています！！"),
                     MsgBox::vbCritical, QStringLiteral("物件データチェック"), this);
        return;
    }
    WaitPointer wait;
    static const char16_t* const kClasses[] = {u"通常", u"商談中", u"成約済", u"部屋止"};
    const QString className = m_grid->TextMatrix(r, m_grid->ColIndex(QStringLiteral("物件分類")));
    // The cell holds the shown name, so it is turned back into the class number. その他 matches none,
    // and SelectedBukkenClass keeps its former value.
    for (int k = 0; k < 4; ++k)
        if (className == QStringView(kClasses[k]))
            SelectedBukkenClass = k;
    // One register window at a time: the previous one is closed before the next is opened.
    if (m_estMast)
        m_estMast->close();
    // Disabled while the register opens, so that further clicks do not open it a second time.
    setEnabled(false);
    m_estMast = IEstMast::ShowSingle(n, true, this);
    setEnabled(true);
    if (m_estMast) {
        // This window hides behind the register and comes back when that window is destroyed. If
        // none was opened, it simply stays visible.
        connect(m_estMast, &QObject::destroyed, this, [this] { show(); });
        hide();
    }
}

// Prepares everything the list query needs before the first box entry is set, because setting it
// already runs the query.
void fTaxChange::Form_Load() {
    m_gridManager = NewPropertyGridManager();
    m_evaluation = std::make_unique<cEvaluation>();
    mShellKt::ConnectDataControl(*m_data);
    m_builder = std::make_unique<cSQLEstBuilder>();
    m_builder->setSyubetu(m_syubetu);
    m_builder->setClassPattern(0);
    // The sort parts must be in the builder before GetSelectParts is called, since that method
    // adds the sort columns to the select list.
    m_builder->setSortParts(SortMemory[std::size_t(m_syubetu)].Items);
    m_builder->setOrderParts(SortMemory[std::size_t(m_syubetu)].Mode);
    m_builder->setSelectParts(GetSelectParts());
    InitGrid();
    // Kept as text and parsed only when the change is run, so an unusable rate does not stop the
    // window from opening.
    m_oldExciseTax = SettingsFile(SettingsPaths::sysDatFile(StoreContext().SelectNumber()))
                         .readText(QStringLiteral("Unit"), QStringLiteral("OldExciseTax"), QStringLiteral("1.05"));
    fZeikinSet::ReadParkingTax();
    // The class's Click runs the first list query; the kind's Click then colours the
    // window and runs the reset, which lists the kind again. Both start from no entry,
    // so that their Clicks run whatever the entry.
    for (VbComboBox* box : {m_cmbClass, m_cboSyubetu}) {
        // Going back to no entry must not raise a Click itself, so the signals are blocked just
        // for that and then restored to their former state.
        const bool blocked = box->blockSignals(true);
        box->setListIndex(-1);
        box->blockSignals(blocked);
    }
    m_cmbClass->setListIndex(0);
    m_cboSyubetu->setListIndex(m_syubetu);
    // Needs the database connected above, but not the list.
    ReadSyohiyouNames();
    ArrangeControls();
}

void fTaxChange::ReadSyohiyouNames() {
    // The names start as one empty entry, which stays when there is no row; the count is
    // set only when rows were read whole.
    m_syohiyouNames = QStringList{QString()};
    int count = 0;
    try {
        ldb::Database db = m_data->database();
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT * FROM ランクマスタ WHERE 切替フラグ=11 ORDER BY 表示順位 ASC"), ldb::RecordsetKind::Snapshot);
        int rows = 0;
        for (; !rs.eof(); rs.moveNext(), ++rows) {
            // The first row fills the empty entry that is already there and later rows append:
            // three rows give three names, no row leaves the single empty one.
            if (rows >= m_syohiyouNames.size())
                m_syohiyouNames << QString();
            m_syohiyouNames[rows] = rs[u"ランク名称"].text();
        }
        rs.close();
        if (rows > 0)
            count = rows;
    } catch (const std::exception&) {
        // The check list has what was read.
    }
    m_ofgSyohiyou = std::make_unique<cVFCheckGrid>();
    m_ofgSyohiyou->setSourceVSFlexGridL(m_fgSyohiyou);
    m_ofgSyohiyou->Reset();
    // Added in the order of m_syohiyouNames, because the change run takes position k of the check
    // code for name k. Sorting or skipping entries here would tick the wrong cost items.
    for (int i = 0; i < m_syohiyouNames.size(); ++i)
        m_ofgSyohiyou->CheckItems()->Add(QString::number(i + 1), m_syohiyouNames[i]);
    m_ofgSyohiyou->setCodeCount(QString::number(count));
    m_ofgSyohiyou->setColorChange(true);
    m_ofgSyohiyou->setColumnCount(8);
    m_ofgSyohiyou->Refresh();
}

// ---- the list

QString fTaxChange::GetSelectParts() const {
    QString parts = selectFields().join(u',');
    // Adds the columns the list is sorted by when they are not among the parts yet. Without a
    // builder the text is empty, and its one empty piece is skipped.
    for (const QString& item : (m_builder ? m_builder->SortParts() : QString()).split(u','))
        if (!item.trimmed().isEmpty() && !parts.contains(item.trimmed()))
            parts += u',' + item.trimmed();
    return parts;
}

// Turns a column title back into its field. Titles can differ from the field through the
// configured words or the kind: 区画番号, the title in a parking list, gives 号室. An empty result means
// that the sort is not kept.
QString fTaxChange::SortColumnFor(const QString& caption) const {
    if (caption == u"特色" || caption == u"メモ" || caption == kMark || caption.isEmpty())
        return {};
    QString column = caption;
    if (caption == ConfigSetting.lineWord())
        column = QStringLiteral("沿線");
    else if (caption == ConfigSetting.stationWord())
        column = QStringLiteral("駅名");
    else if (caption == u"共益費" || caption == u"管理費")
        column = QStringLiteral("共益費_管理費");
    else if (caption == u"敷引" || caption == u"償却")
        column = QStringLiteral("敷引_償却");
    else if (caption == u"敷引単位" || caption == u"償却単位")
        column = QStringLiteral("敷引_償却単位");
    else if (caption == u"区画番号")
        column = QStringLiteral("号室");
    // Only a field of the list query reaches its ORDER BY.
    return selectFields().contains(column) ? column : QString();
}

// Remembers the sort for the current kind, so that the next query and a reset start with it. A
// column that cannot be kept leaves the earlier sort in force, though the grid itself is sorted.
void fTaxChange::KeepSort(const QString& caption, int order) {
    const QString column = SortColumnFor(caption);
    if (column.isEmpty())
        return;
    m_builder->setSortParts(column);
    m_builder->setOrderParts(order == 1 ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    Sort& s = SortMemory[std::size_t(m_syubetu)];
    s.Items = m_builder->SortParts();
    s.Mode = m_builder->OrderParts();
}

// Sets the grid back to its title row and names every column by key. FillGrid and the commands
// find columns through these keys, so they have to be set before rows are filled.
void fTaxChange::InitGrid() {
    m_grid->setRedraw(0);
    m_grid->setRows(1);
    m_grid->setCols(kDataCols + 2);
    m_grid->setRowHeight(0, 255);
    m_grid->setTextMatrix(0, 1, kMark);
    m_grid->setColKey(1, kMark);
    m_grid->setColWidth(1, 600);
    m_grid->setColAlignment(1, 4);
    m_grid->setFixedAlignment(1, 4);
    for (int i = 0; i < kDataCols; ++i) {
        // Column 0 belongs to the grid and 1 to the mark, so the first table entry, 物件番号, stands
        // in column 2.
        const int c = i + 2;
        const QString k = key(i);
        m_grid->setColKey(c, k);
        // Only the title takes the configured word; the key remains the field name, so lookups do
        // not depend on the setting.
        m_grid->setTextMatrix(0, c, k == u"沿線" ? ConfigSetting.lineWord() : k == u"駅名" ? ConfigSetting.stationWord() : k);
        m_grid->setColWidth(c, kColumns[i].width);
        if (kColumns[i].align >= 0)
            m_grid->setColAlignment(c, kColumns[i].align);
        if (kColumns[i].rule == Code)
            m_grid->setFixedAlignment(c, 4);
        m_grid->setColHidden(c, false);
    }
    m_grid->setColDataType(m_grid->ColIndex(QStringLiteral("物件コード")), 8);
    m_grid->setRedraw(1);
    SetGridColumns();
}

void fTaxChange::SetGridColumns() {
    // Everything is shown first, because the columns hidden for the previous kind may be needed
    // for this one.
    for (int c = 1; c < m_grid->Cols(); ++c)
        m_grid->setColHidden(c, false);
    const auto hide = [this](const char* k) { m_grid->setColHidden(m_grid->ColIndex(QString::fromUtf8(k)), true); };
    // Exactly one of the two is hidden. A hidden 物件番号 still holds its value, and the change
    // command reads it from there.
    hide(ConfigSetting.BCodeMode == 0 ? "物件コード" : "物件番号");
    if (ConfigSetting.WalkMode == 1) {
        hide("バス");
        hide("徒歩");
    }
    // Kind 0 hides the tsubo prices and kind 2 the insurance, parking and めやす columns; kinds 1 and
    // 3 keep all of these.
    if (m_syubetu == 0) {
        hide("坪賃料");
        hide("坪管理費");
    } else if (m_syubetu == 2) {
        for (const char* k : {"火災保険", "火災保険料", "駐車場料金", "駐車場在否", "めやす賃料"})
            hide(k);
    }
    m_grid->setTextMatrix(0, m_grid->ColIndex(QStringLiteral("号室")),
                          m_syubetu == 2 ? QStringLiteral("区画番号") : QStringLiteral("号室"));
}

// Reads from the current position of the recordset to its end, so the caller has to leave it on
// the first row.
void fTaxChange::FillGrid() {
    // New rows start unmarked, so the button must go back to 全選択 as well.
    m_select->setChecked(false);
    m_select->setText(QStringLiteral("全選択"));
    ldb::Recordset rs = m_data->recordset();
    // A recordset that is not open counts as an empty list instead of raising.
    const qint64 count = rs.isOpen() ? rs.recordCount() : 0;
    m_count->setText(QString::number(count) + QStringLiteral("件"));
    if (count == 0) {
        InitGrid();
        m_grid->setRowHeight(0, 225);  // the title row as in a filled list
        return;
    }
    // Painting resumes however the fill ends.
    struct Redraw {
        FlexGrid* g;
        ~Redraw() { g->setRedraw(1); }
    } redraw{m_grid};
    m_grid->setRedraw(0);
    // Cuts the grid to its title row first, so no row or mark of the previous list survives.
    m_grid->setRows(1);
    std::vector<int> fields(kDataCols);
    for (int i = 0; i < kDataCols; ++i)
        fields[std::size_t(i)] = i;
    int r = 0;
    for (; !rs.eof(); rs.moveNext()) {
        ++r;
        m_grid->setRows(r + 1);
        m_grid->setTextMatrix(r, 1, kOff);
        for (int i = 0; i < kDataCols; ++i) {
            // The target is found by key and not by i + 2, so the fill does not depend on where
            // the column stands.
            const int c = m_grid->ColIndex(key(i));
            m_grid->setTextMatrix(r, c, display(kColumns[i].rule, rs[key(i)].text()));
            if (kColumns[i].rule == Code)
                m_grid->setCellBackColor(r, c, 0x8080FF);
        }
    }
    for (int i = 0; i <= r; ++i)
        m_grid->setRowHeight(i, 225);
}

int fTaxChange::CountMarkedRows() {
    // Counts the ■ cells anew at each call, as the marks live in the grid alone.
    const int c = m_grid->ColIndex(kMark);
    int n = 0;
    m_grid->hide();
    for (int r = 1; r < m_grid->Rows(); ++r)
        if (m_grid->TextMatrix(r, c) == kOn)
            ++n;
    m_grid->show();
    return n;
}

// All list queries of this window end here. With blnRtnSearch the given statement is dropped and
// built again from the builder's conditions; otherwise it is used as passed. Errors are shown and
// not raised.
void fTaxChange::DBQuery_Search(const QString& strSQL, const QString&, const QString&, bool blnRtnSearch) {
    QString sql = strSQL;
    try {
        if (blnRtnSearch) {
            m_builder->setSelectParts(GetSelectParts());
            sql = m_builder->Build(true, false, QString());
        }
        int kind = 0;
        if (IEstSrch::TakeSyubetuChange(kind)) {
            // The kind box must follow a kind chosen in the search. Its Click still takes over the
            // kind and the colour, but the guard keeps it from running the reset, which would make
            // a new builder and lose the conditions just chosen.
            m_kindGuard = true;
            m_cboSyubetu->setListIndex(m_builder->Syubetu());
            m_kindGuard = false;
        }
        setEnabled(false);
        m_data->setRecordSource(sql);
        m_data->refresh();
        ldb::Recordset rs = m_data->recordset();
        // An empty result is not moved at all; a filled one ends on its first row, where FillGrid
        // begins to read.
        if (rs.recordCount() != 0) {
            rs.moveLast();
            rs.moveFirst();
        }
        FillGrid();
        // Runs again after the fill because the kind, and with it the set of hidden columns, may
        // have changed above.
        SetGridColumns();
    } catch (const std::exception& ex) {
        const ErrorInfo info = errorInfo(ex);
        if (info.number == 3011)
            MsgBox::show(QStringLiteral("他のユーザーが編集中です。検索リセットボタンをクリックしてください。"),
                         MsgBox::vbOKOnly | MsgBox::vbExclamation, QString(), this);
        else
            MsgBox::show(QStringLiteral("エラー番号：") + QString::number(info.number) + u'\n' + QStringLiteral("エラー詳細：")
                             + info.description,
                         MsgBox::vbOKOnly | MsgBox::vbExclamation, QString(), this);
    }
    // Stands behind the catch, so the window can be used again after a failed query too.
    setEnabled(true);
}

void fTaxChange::DBQuery_Search(const QString& sql, bool force) {
    // The search hands back a statement of this window's builder with the select list
    // of its own result list; the list needs its own fields, so the builder's
    // conditions are built again with them.
    DBQuery_Search(sql, force ? QStringLiteral("True") : QStringLiteral("False"), QString(), true);
}

void fTaxChange::DBQuery_Change(int nClassIndex) {
    // The guard makes cmbClass_Click return at once: the box shows the new class without a query
    // being run.
    m_classGuard = true;
    m_cmbClass->setListIndex(nClassIndex);
    m_classGuard = false;
}

// A box without an entry gives -1, which is reported as 0.
int fTaxChange::ClassFilterGroup() const { return std::max(0, m_cmbClass->listIndex()); }

void fTaxChange::runListQuery() {
    // Sets the sort kept for the current kind before building, so a list sorted by title click
    // returns in the same order.
    const Sort& s = SortMemory[std::size_t(m_syubetu)];
    m_builder->setSortParts(s.Items);
    m_builder->setOrderParts(s.Mode);
    DBQuery_Search(m_builder->Build(true, false, QString()), QString(), QStringLiteral("ASC"), false);
}

void fTaxChange::paintKind() {
    const unsigned int bgr = kindColour(m_syubetu);
    VbControl::setBackColor(m_cboSyubetu, bgr);
    VbControl::setBackColor(m_grid, bgr);
    m_grid->setStyleSheet(QStringLiteral("QTableView { background-color: %1; }").arg(bgrCss(bgr)));
}

void fTaxChange::cboSyubetu_Click() {
    WaitPointer wait;
    // A box without an entry counts as kind 0, which keeps the index into SortMemory valid.
    m_syubetu = std::clamp(m_cboSyubetu->listIndex(), 0, 3);
    paintKind();
    // A kind chosen by the user starts with fresh conditions; one taken over from a search keeps
    // them.
    if (!m_kindGuard)
        pbConditionReset_Click();
}

void fTaxChange::cmbClass_Click() {
    if (m_classGuard)
        return;
    // Changes just the class in the present builder, so the other search conditions stay in force.
    m_builder->setClassPattern(classPattern(m_cmbClass->listIndex()));
    runListQuery();
}

void fTaxChange::pbConditionReset_Click() {
    WaitPointer wait;
    // The kept search conditions go together with the builder; leaving the file would bring old
    // conditions back beside a fresh list.
    IEstSrch::DeleteSearchItemsFile(SearchItemsFile());
    m_builder = std::make_unique<cSQLEstBuilder>();
    m_syubetu = std::clamp(m_cboSyubetu->listIndex(), 0, 3);
    m_builder->setSyubetu(m_syubetu);
    m_builder->setClassPattern(0);
    const Sort& s = SortMemory[std::size_t(m_syubetu)];
    m_builder->setSortParts(s.Items);
    m_builder->setOrderParts(s.Mode);
    // Has to follow the sort parts, which it reads from the new builder.
    m_builder->setSelectParts(GetSelectParts());
    // Setting the box back to its first entry raises its Click, and that runs the query. Returning
    // here avoids a second run; only a box already on the first entry needs the direct call below.
    if (m_cmbClass->listIndex() != 0) {
        m_cmbClass->setListIndex(0);
        return;
    }
    runListQuery();
}

QString fTaxChange::SearchItemsFile() { return IEstSrch::SearchItemsFileFor(this); }

void fTaxChange::pbSearch_Click() {
    WaitPointer wait;
    // Keeps the present sort for this kind before the select list of the builder is replaced by
    // the search window's layout.
    Sort& s = SortMemory[std::size_t(m_syubetu)];
    s.Items = m_builder->SortParts();
    s.Mode = m_builder->OrderParts();
    // The search window lists by the user's layout of the kind; the list takes its own
    // fields when the search hands back (DBQuery_Search).
    const int kind = m_cboSyubetu->listIndex();
    const QString key = m_gridManager->BuildKey(QStringLiteral("B"), kind, QString());
    m_gridManager->Readfile(key, QStringLiteral("Bukken"), kind, false, false, QString());
    // Must come between reading the layout and GetColumns, so that the column list fetched below
    // includes hidden columns that are sorted by.
    m_gridManager->IncludeHiddenSortColumns(key, m_builder->IsClassAll(), m_builder->SortParts(), QString());
    m_builder->setSelectParts(m_gridManager->GetColumns(key, m_builder->IsClassAll(), true));
    IEstSrch::Setup setup;
    setup.Syubetu = m_syubetu;
    setup.SearchFilePath = SearchItemsFile();
    // Plain pointers to objects this window owns. They must outlive the search window, which is
    // why Form_Unload unloads it.
    setup.GridManager = m_gridManager.get();
    setup.SQLBuilder = m_builder.get();
    IEstSrch::ShowOwnerSearch(setup, this, m_builder->ClassPattern(), 0, 3, false, false, true);
    hide();
}

void fTaxChange::rbnSelect_Click() {
    // With only the title row there is nothing to mark, so the toggle made by the click is taken
    // back.
    if (m_grid->Rows() <= 1) {
        m_select->setChecked(false);
        return;
    }
    const bool on = m_select->isChecked();
    // The text names what the next click will do, not the present state.
    m_select->setText(on ? QStringLiteral("全解除") : QStringLiteral("全選択"));
    WaitPointer wait;
    const int c = m_grid->ColIndex(kMark);
    for (int r = 1; r < m_grid->Rows(); ++r)
        m_grid->setTextMatrix(r, c, on ? kOn : kOff);
}

void fTaxChange::pbZeikinSet_Click() {
    setEnabled(false);
    QWidget* w = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = this}, fZeikinSetRequest{.Mode = 0, .NyukyoUp = true, .Caller = this}, w);
    // Mode 0 is modal: it has closed here however it ended (a reject closes without a close event).
    setEnabled(true);
}

void fTaxChange::ZeikinFormReturn() { setEnabled(true); }

// ---- the change

void fTaxChange::pbDataChange_Click() {
    // Authority, selection, warning, confirmation and password are passed in turn; up to the last
    // of them nothing has been written.
    if (!StoreContext().CheckFormAccessAuthority()) {
        MsgBox::show(QStringLiteral("一括変更する権限がありません。"), MsgBox::vbCritical, kTitle, this);
        return;
    }
    const int selected = CountMarkedRows();
    if (selected <= 0) {
        MsgBox::show(QStringLiteral("変更するデータがありません！！"), MsgBox::vbInformation, kTitle, this);
        return;
    }
    // The warning matters because nothing in the run detects a second conversion. From 1.05 to
    // 1.08 a rent of 105000 correctly becomes 108000, but run again it becomes 102857 and then
    // 111086.
    MsgBox::show(QStringLiteral("『一度消費税変更を行った物件』や『消費税率変更後に\n新規登録した物件』を絶対に選択しないでください。\n"
                                "料金が二重に計算されてしまい、正しい消費税にならなくなってしまいます。"),
                 MsgBox::vbOKOnly | MsgBox::vbExclamation, QStringLiteral("物件情報消費税一括変更注意事項"), this);
    // The second button is the default, so a hasty Enter cancels.
    if (MsgBox::show(QString::number(selected) + QStringLiteral("件の物件の消費税を再計算します。\n\nよろしいですか？"),
                     MsgBox::vbOKCancel | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, kTitle, this)
        != MsgBox::vbOK)
        return;
    if (!PassWord().ShowInput(cPassWord::General))
        return;
    WaitPointer wait;
    // The run lets paints and timers through, so the button is disabled for its whole length. Both
    // ways out below call done to enable it again.
    m_change->setEnabled(false);
    const auto done = [this] { m_change->setEnabled(true); };
    TaxChange::Request request;
    const int mark = m_grid->ColIndex(kMark);
    const int number = m_grid->ColIndex(QStringLiteral("物件番号"));
    // The numbers are collected before the run starts, so it works on a fixed list and does not
    // read the grid.
    for (int r = 1; r < m_grid->Rows(); ++r)
        if (m_grid->TextMatrix(r, mark) == kOn)
            request.numbers << qint32(VbConvert::Val(m_grid->TextMatrix(r, number)));
    request.nyuukyo = m_nyuukyo->isChecked();
    request.meyasu = m_meyasu->isChecked();
    // Names and check code go together: position k of the code belongs to name k. Without a check
    // grid the code is empty, and no misc cost is converted.
    request.syohiyouNames = m_syohiyouNames;
    request.checkCode = m_ofgSyohiyou ? m_ofgSyohiyou->CheckCode() : QString();
    request.evaluation = m_evaluation.get();
    try {
        // An unusable rate raises here, before the copy is made and before the database is opened
        // for the change.
        request.factors = TaxChange::Factors::fromTexts(m_oldExciseTax, ConfigSetting.ExciseTax);
        // Without the day's copy nothing is changed.
        TaxChange::BackupDatabase(Clock::today());
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // The inner try closes the database on failure too and passes the error on to the outer
        // one, which shows it.
        try {
            TaxChange::ExecTaxChange(db, request, this);
        } catch (...) {
            mShellKt::CloseObjects(db);
            throw;
        }
        mShellKt::CloseObjects(db);
    } catch (const std::exception& e) {
        // After an error the list is not reloaded, so the marks stay and the user can try again
        // with the same rows.
        showError(e, {.title = kTitle, .procedure = QStringLiteral("fTaxChange.ExecTaxChange"), .parent = this});
        done();
        return;
    }
    // Loading the list again also clears the marks, so pressing the button once more cannot
    // convert the same rows without choosing them anew.
    runListQuery();
    // Logs the number of marked rows, which includes numbers the run found in neither table.
    mLogData::Write(QStringLiteral("一括編集"), kTitle, QStringLiteral("物件情報"), QString::number(selected) + QStringLiteral("件"));
    done();
}

// ---- size and close

void fTaxChange::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // A minimized window is left alone, otherwise the least size below would be forced on it.
    if (isMinimized())
        return;
    // The least size is the outer window's, frame included.
    const QSize frame = SysLib::WindowFrameExtra(this);
    const int outerWidth = width() + frame.width();
    const int outerHeight = height() + frame.height();
    if (outerWidth < 890 || outerHeight < 660) {
        // Setting the size raises another resize event, which then does the arranging. With a
        // frame of 16 by 39, the smallest inner size is 874 by 621.
        resize(std::max(890, outerWidth) - frame.width(), std::max(660, outerHeight) - frame.height());
        return;
    }
    ArrangeControls();
}

void fTaxChange::ArrangeControls() {
    auto* split = findChild<QSplitter*>(QStringLiteral("SSSplitter1"));
    // Without the splitter there is nothing to place yet.
    if (split == nullptr)
        return;
    split->setGeometry(0, 0, width(), height());
    auto* list = split->widget(0);
    if (auto* end = findChild<QPushButton*>(QStringLiteral("pbEnd")))
        end->move(width() - end->width() - 15, end->y());
    // The grid takes the space below the select button, but at least 40 pixels. With the button at
    // 38 and 24 high, a pane of 300 leaves 238.
    m_grid->setGeometry(0, m_select->y() + m_select->height(), split->width() - 5,
                        std::max(40, list->height() - (m_select->y() + m_select->height())));
    // Takes its width from the grid, so it must come after the grid was placed.
    if (auto* fra = findChild<QGroupBox*>(QStringLiteral("fraSetup")))
        fra->resize(m_grid->width() - 10, fra->height());
    if (auto* fr = findChild<QGroupBox*>(QStringLiteral("frSyohiyou"))) {
        fr->resize(split->width() - fr->x() - 24, fr->height());
        // The check grid follows the frame just resized: at a splitter width of 890 the frame gets
        // 858 and the grid 840.
        m_fgSyohiyou->resize(fr->width() - m_fgSyohiyou->x() - 10, m_fgSyohiyou->height());
    }
}

void fTaxChange::closeEvent(QCloseEvent* e) {
    // Runs the closing steps while the window still exists; the destructor then finds the flag set
    // and skips them.
    if (!m_unloaded)
        Form_Unload();
    e->accept();
}

void fTaxChange::Form_Unload() {
    // Set before the other steps, so that a close or destruction caused by one of them does not
    // start the unloading again.
    m_unloaded = true;
    IEstSrch::DeleteSearchItemsFile(SearchItemsFile());
    if (m_data)
        m_data->close();
    // An open search window holds pointers to the builder and the grid manager, so it has to go
    // before this window's members are destroyed.
    IEstSrch::unloadLoadedOwnedBy(this);
    if (m_estMast)
        m_estMast->close();
    // Only a caller that implements the interface is told of the return; for another type, or a
    // caller that is gone, the cast gives null. Showing the caller below does not depend on it.
    if (auto* caller = dynamic_cast<IZeikinCaller*>(m_caller.data()))
        caller->ZeikinFormReturn();
    if (m_caller)
        m_caller->show();
}
