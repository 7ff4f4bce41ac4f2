// The saved search list: its two modes, the list, choosing, saving, maintenance and the
// match counts.

#include "property/search/fFindList.h"

#include "core/input/cTabOrder.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/config/SettingsFile.h"
#include "core/dialogs/fRepear.h"
#include "core/log/cLogger2.h"
#include "core/log/cStopWatch.h"
#include "core/os/FileJournal.h"
#include "core/os/ProcessFiles.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "property/search/cSQLEstBuilder.h"
#include "property/search/fEstSrchEx.h"
#include "property/search/fFindListRequest.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/WaitPointer.h"

namespace {

// Column keys of the list, in their order (the key is also the header text).
enum Col { cTitle = 1, cCount, cNumber, cOrder, cSql, cFile, cPublic, cKind, cCols };
// Indexed by Col, as kWidths is, so the enum and both arrays must keep the same order and length.
// Entry 0 stands for the grid's column 0, which holds no data here. FillList later overwrites the
// header text of cCount with countHeader(), while its key stays the one given here.
const char16_t* const kKeys[] = {u"", u"タイトル", u"該当顧客数", u"番号", u"表示順位", u"SQL", u"ファイル名", u"公開", u"物件種別"};
const int kWidths[] = {0, 2835, 1080, 420, 900, 900, 255, 900, 900};

// CountRun appends this term to a WHERE phrase and MakeStoredSQL removes it again by exact text
// match. Changing so much as a space here means that statements already holding the old wording no
// longer match.
const QString kBuildingTerm = QStringLiteral("(NOT EXISTS (SELECT * FROM 棟物件 WHERE 棟物件.物件番号=T_取扱物件.物件番号))");

// What lasts between showings.
struct Lasting {
    // Set by Finish and offered by Open as the title when a caller saves without naming one.
    QString title;
    // Grid row current at the last close; 0 means none yet, and Open then falls back to row 1.
    int lastRow = 0;
};
// One instance for the whole process, created at first use, so its values pass from one fFindList
// object to the next although runRequest builds a new window per request.
Lasting& lasting() {
    static Lasting l;
    return l;
}

// When a hook is set, Show calls it in place of exec(), so the opened window can be driven without
// the modal event loop.
std::function<void(fFindList&)>& showHook() {
    static std::function<void(fFindList&)> hook;
    return hook;
}

// Replaces the data rows by rows (cells of columns 1 on).
void putRows(FlexGrid& grid, std::vector<QStringList> rows) {
    // Row 0 is the header, so three searches need four rows. Callers pass cells starting at column
    // 1, and the empty cell put in front of them moves cell 0 to cTitle. With no rows just the
    // header remains.
    grid.setRows(1 + int(rows.size()));
    for (QStringList& r : rows)
        r.prepend(QString());
    if (!rows.empty())
        grid.setRowTexts(1, rows);
}

// The callers differ in the label before the number, so it is passed in; the description part is
// the same for them.
QString errorText(const AppError& e, const char16_t* numberWord) {
    return QString::fromUtf16(numberWord) + QString::number(e.number()) + QStringLiteral("\r\nErrDescription：")
           + e.description();
}

} // namespace

fFindList::fFindList(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fFindList"));
    buildControls();
}

fFindList::~fFindList() {
    m_stopRequested = true;
    m_unloading = true;
}

// Builds both pages once; Open then picks page 0 (list) or page 1 (save). The object names matter
// beyond styling: the connects below, updateButtons and SetTabOrder find the controls by them, so
// a renamed control must be renamed there too.
void fFindList::buildControls() {
    auto* v = new QVBoxLayout(this);
    m_notice = new QLabel(QStringLiteral("※　下記検索条件＋氏名、Emailが入力されている顧客"), this);
    m_notice->setObjectName(QStringLiteral("pnlOnly"));
    v->addWidget(m_notice);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("ssChange"));
    v->addWidget(m_pages, 1);

    // List page.
    auto* list = new QWidget(m_pages);
    auto* lv = new QVBoxLayout(list);
    m_viewColumn = new QCheckBox(QStringLiteral("条件該当数表示"), list);
    m_viewColumn->setObjectName(QStringLiteral("chkViewColumn"));
    lv->addWidget(m_viewColumn);
    m_grid = new FlexGrid(QStringLiteral("VsFindList"), list);
    m_grid->setCols(cCols);
    m_grid->setRows(1);
    for (int c = 1; c < cCols; ++c) {
        m_grid->setColKey(c, QString::fromUtf16(kKeys[c]));
        m_grid->setTextMatrix(0, c, QString::fromUtf16(kKeys[c]));
        m_grid->setColWidth(c, kWidths[c]);
        // The hidden columns are the window's data store: ChooseRow, Save, Rename and DeleteRows
        // read number and SQL from them. FillList shows cPublic and cCount when they are wanted.
        m_grid->setColHidden(c, c != cTitle);
    }
    m_grid->setColAlignment(cTitle, 1);
    m_grid->setColAlignment(cCount, 4);
    m_grid->setColAlignment(cFile, 4);
    m_grid->setColAlignment(cPublic, 4);
    m_grid->setRowHeightMin(255);
    m_grid->setSelectionMode(FlexGrid::SelListBox);
    m_grid->setExplorerBar(FlexGrid::ExSort);
    // Lets eventFilter see Enter before the grid handles it.
    m_grid->installEventFilter(this);
    lv->addWidget(m_grid, 1);
    m_progress = new QProgressBar(list);
    m_progress->setObjectName(QStringLiteral("SSPanel2"));
    m_progress->setRange(0, 100);
    m_progress->setVisible(false);
    lv->addWidget(m_progress);
    auto* buttons = new QHBoxLayout;
    const struct {
        const char16_t* name;
        const char16_t* caption;
        const char16_t* tip;
    } defs[] = {{u"pbSelect", u"　検索条件呼出", u"選択検索条件を選択します。"},
                {u"pbEdit", u"　タイトル編集", u"選択検索条件のタイトルを編集します。"},
                {u"pbDelete", u"　検索条件削除", u"選択検索条件を削除します。"},
                {u"pbUp", u"▲", u"表示順位を上げる"},
                {u"pbDown", u"▼", u"表示順位を下げる"}};
    for (const auto& d : defs) {
        auto* b = new QPushButton(QString::fromUtf16(d.caption), list);
        b->setObjectName(QString::fromUtf16(d.name));
        b->setToolTip(QString::fromUtf16(d.tip));
        // An auto-default button would be clicked by the dialog when Enter is pressed, on top of
        // what eventFilter does for the list.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    lv->addLayout(buttons);
    m_pages->addWidget(list);

    // Save page.
    auto* save = new QWidget(m_pages);
    auto* sv = new QVBoxLayout(save);
    sv->addWidget(new QLabel(QStringLiteral("【 タイトル 】"), save));
    m_title = new QLineEdit(save);
    m_title->setObjectName(QStringLiteral("txtTitle"));
    sv->addWidget(m_title);
    sv->addWidget(new QLabel(QStringLiteral("上記タイトルで検索条件を保存してよろしいですか？"), save));
    auto* sb = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral(" OK"), save);
    ok->setObjectName(QStringLiteral("pbOK"));
    auto* cancel = new QPushButton(QStringLiteral(" Cancel"), save);
    cancel->setObjectName(QStringLiteral("pbCancel"));
    // Enter in the title field already saves through returnPressed. The key also reaches the
    // dialog, which would press an auto-default button as well.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    sb->addStretch();
    sb->addWidget(ok);
    sb->addWidget(cancel);
    sv->addLayout(sb);
    sv->addStretch();
    m_pages->addWidget(save);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    // Each start gives one CountRun, not a repeating one; FillList and chkViewColumn_Click start
    // it.
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] { CountRun(); });
    connect(ok, &QPushButton::clicked, this, [this] { Save(); });
    connect(m_title, &QLineEdit::returnPressed, this, [this] { Save(); });
    connect(cancel, &QPushButton::clicked, this, [this] { Finish(); });
    connect(findChild<QPushButton*>(QStringLiteral("pbSelect")), &QPushButton::clicked, this,
            [this] { ChooseRow(m_grid->Row()); });
    connect(findChild<QPushButton*>(QStringLiteral("pbEdit")), &QPushButton::clicked, this, [this] { Rename(); });
    connect(findChild<QPushButton*>(QStringLiteral("pbDelete")), &QPushButton::clicked, this, [this] { DeleteRows(); });
    // The sign means the direction on screen: +1 goes towards the top (a smaller row number), -1
    // towards the bottom.
    connect(findChild<QPushButton*>(QStringLiteral("pbUp")), &QPushButton::clicked, this, [this] { MoveRow(+1); });
    connect(findChild<QPushButton*>(QStringLiteral("pbDown")), &QPushButton::clicked, this, [this] { MoveRow(-1); });
    connect(m_viewColumn, &QCheckBox::clicked, this, [this] { chkViewColumn_Click(); });
    connect(m_grid, &FlexGrid::Click, this, [this] { updateButtons(); });
    // A double click on the header row or column 0 chooses nothing. The row taken is the current
    // one, not the one read from the mouse position.
    connect(m_grid, &FlexGrid::DblClick, this, [this] {
        if (m_grid->MouseRow() > 0 && m_grid->MouseCol() > 0 && m_grid->Rows() > 1)
            ChooseRow(m_grid->Row());
    });
    connect(m_grid, &FlexGrid::BeforeSort, this, [this](int col, int& order, bool& cancel) {
        cancel = true;  // the rows are sorted here, not by the view
        // CountRun walks the rows by index and handles events between them, so a sort in the
        // middle would move rows under it.
        if (m_countRunning)
            return;
        sortBy(col, order);
        // The sorted order counts as a new display order: Finish writes it to the table, just as
        // it does after MoveRow.
        m_orderChanged = true;
    });
}

namespace {

// The window for one request, modal over the opening window.
fFindListResult runRequest(QWidget* parent, const fFindListRequest& r) {
    // The window lives for this call. The request is copied in before Show, because Open reads
    // these fields to choose table, page and filter.
    fFindList list(parent);
    list.FileNames = r.FileNames;
    list.Syubetu = r.Syubetu;
    list.PagePublish = r.PagePublish;
    list.ForceFilter = r.ForceFilter;
    list.FileName = r.FileName;
    list.BukkenMode = r.BukkenMode;
    list.TouMode = r.TouMode;
    list.FixedKeyMode = r.FixedKeyMode;
    list.SysPath = r.SysPath;
    list.CallMode = r.CallMode;
    list.sql = r.sql;
    list.FindCount = r.FindCount;
    list.AddSQL = r.AddSQL;
    list.Title = r.Title;
    list.TitleGiven = r.TitleGiven;
    list.syumoku = r.syumoku;
    list.Show();
    // Show has returned, so the window is closed and its fields hold the outcome. Closing by the
    // close box or Esc leaves sql empty.
    return {list.sql, list.Title, list.No};
}

} // namespace

void fFindList::registerWindow() {
    WindowRegistry::registerFactory<fFindListRequest>([](const FeatureRequest& from, const fFindListRequest& r) -> QWidget* {
        const fFindListResult result = runRequest(from.menu, r);
        // Done is called after the window has closed, also when nothing was chosen; the receiver
        // has to look at the result's fields.
        if (r.Done)
            r.Done(result);
        // The request is finished by now and the window gone, so there is no widget to hand back.
        return nullptr;
    });
    // The property search's quick save and quick open.
    fEstSrchEx::setSavedSearchList(
        {[](const fEstSrchEx::SavedSearchSave& s) {
             // TitleGiven is set so that an empty title stays empty in Open instead of being
             // filled from LastTitle(). CallMode -1 selects the save page.
             fFindListRequest r{.FileNames = {}, .Syubetu = s.syubetu, .PagePublish = s.pagePublish,
                                .ForceFilter = s.forceFilter, .FileName = s.fileName, .BukkenMode = true,
                                .TouMode = s.touMode, .SysPath = s.sysPath, .CallMode = -1, .sql = s.sql,
                                .FindCount = s.findCount, .Title = s.title, .TitleGiven = true,
                                .syumoku = s.syumoku};
             // The six lists arrive as comma-separated text, and empty parts are dropped: "a,,b"
             // gives a and b. Save treats these names as taken when it looks for a free page name.
             for (size_t i = 0; i < 6; ++i)
                 if (!s.fileNames[i].isEmpty())
                     r.FileNames[i] = s.fileNames[i].split(u',', Qt::SkipEmptyParts);
             // Save sets Title on success, so after a cancel this is the title that was passed in.
             return runRequest(fEstSrchEx::loaded(), r).Title;
         },
         [](const fEstSrchEx::SavedSearchOpen& o) {
             // CallMode 0 opens the list page. A window closed without a choice gives back an
             // empty sql.
             const fFindListResult chosen =
                 runRequest(fEstSrchEx::loaded(), {.Syubetu = o.syubetu, .ForceFilter = o.forceFilter, .FileName = o.fileName,
                                                   .BukkenMode = true, .TouMode = o.touMode, .SysPath = o.sysPath,
                                                   .CallMode = 0});
             return fEstSrchEx::SavedSearchChoice{chosen.sql, chosen.Title};
         }});
}

void fFindList::setShowHook(std::function<void(fFindList&)> hook) { showHook() = std::move(hook); }

QString fFindList::LastTitle() { return lasting().title; }

// The same suffix goes into the table name, the find folder and the SysDat ini file, so the three
// stay together. It is empty for BukkenMode with ForceFilter; otherwise the selected store number
// decides. With a suffix of 2 they are 検索条件マスタ2, find2 and SysDat2.ini.
QString fFindList::TableSuffix() const { return BukkenMode && ForceFilter ? QString() : StoreTables::SelectNumber(); }

QString fFindList::tableName() const { return QStringLiteral("検索条件マスタ") + TableSuffix(); }

// SysPath must end with its separator, as "find" is joined straight on. With suffix 2, number 7
// becomes find2\b7.ini in BukkenMode and find2\7.ini otherwise. The b is needed because Save
// numbers the two modes separately, so both can own a number 7 in the same folder.
QString fFindList::FindFile(qint32 number) const {
    return SysPath + QStringLiteral("find") + TableSuffix() + u'\\' + (BukkenMode ? QStringLiteral("b") : QString())
           + QString::number(number) + QStringLiteral(".ini");
}

QString fFindList::countHeader() const { return BukkenMode ? QStringLiteral("該当物件数") : QStringLiteral("該当顧客数"); }

// Open must come first, as it resets the flags and fills the list. The closing Finish covers the
// close box, Esc and a hook that just returns; after a choice or a save it has already run and
// does nothing.
void fFindList::Show() {
    Open();
    if (showHook())
        showHook()(*this);
    else
        exec();
    Finish();
}

// Form_Load.
void fFindList::Open() {
    // The flags are reset here and not just at construction, so that the same object can be shown
    // again after Finish has set them.
    m_stopRequested = false;
    m_unloading = false;
    m_finished = false;
    m_orderChanged = false;
    m_builder = std::make_unique<cSQLEstBuilder>();
    WaitPointer wait;
    // The label's built-in text belongs to AddSQL. A list opened in TouMode replaces the text and
    // shows the label even without AddSQL.
    m_notice->setVisible(!AddSQL.isEmpty());
    if (TouMode && CallMode == 0) {
        m_notice->setText(QStringLiteral("既に棟に割付いている物件は検索対象から除外されています"));
        m_notice->setVisible(true);
    }
    if (!SysPath.isEmpty())
        QDir().mkpath(AppEnv::nativePath(SysPath + QStringLiteral("find") + TableSuffix()));
    // While this flag is set, chkViewColumn_Click returns at once, so restoring the saved state
    // neither writes the display order nor starts a count. A missing setting reads as "0",
    // unchecked.
    m_settingUp = true;
    m_viewColumn->setChecked(SettingsFile(SysPath + QStringLiteral("SysDat") + TableSuffix() + QStringLiteral(".ini"))
                                 .readText(QStringLiteral("FindList"), QStringLiteral("Counter"), QStringLiteral("0"))
                             == u"1");
    m_settingUp = false;
    // Must follow the check box, whose state decides whether the count column shows and a count is
    // started. The save page needs the list too: Save looks up the number to overwrite in it and
    // takes the new display order from its length.
    FillList();
    SetTabOrder();
    if (CallMode == -1) {
        resize(460, 170);
        m_pages->setCurrentIndex(1);
        setWindowTitle(QStringLiteral("検索条件保存"));
        // A caller that names no title is offered the last one handled; the property
        // search always names its own (empty after a reset).
        if (Title.isEmpty() && !TitleGiven)
            Title = LastTitle();
        m_title->setText(Title);
        m_title->setFocus();
    } else {
        resize(520, 420);
        m_pages->setCurrentIndex(0);
        setWindowTitle(QStringLiteral("検索条件選択"));
        // The remembered row is used if the condition file exists and the row is still there. With
        // a remembered row 5 and three searches, Rows() is 4, so row 1 is selected instead.
        const int last = lasting().lastRow;
        if (QFile::exists(AppEnv::nativePath(FileName)) && last > 0 && last < m_grid->Rows())
            m_grid->Select(last, cTitle);
        else if (m_grid->Rows() > 1)
            m_grid->Select(1, cTitle);
        updateButtons();
        m_grid->setFocus();
    }
}

void fFindList::SetTabOrder() {
    // The helper is made at the first showing and kept; the names are set again at each showing
    // because CallMode decides which page's controls count.
    if (!m_tabOrder) {
        m_tabOrder = std::make_unique<cTabOrder>();
        m_tabOrder->setTargetForm(this);
    }
    if (CallMode == -1)
        m_tabOrder->SetOrderByName({QStringLiteral("txtTitle"), QStringLiteral("pbOK"), QStringLiteral("pbCancel")});
    else
        m_tabOrder->SetOrderByName({QStringLiteral("VsFindList"), QStringLiteral("pbSelect"), QStringLiteral("pbDelete"),
                                    QStringLiteral("pbUp"), QStringLiteral("pbDown")});
}

// Unload: once per showing, whichever way the window closed.
void fFindList::Finish() {
    // Save, ChooseRow and Cancel call this, and Show calls it again afterwards. Without the guard
    // the second call would write the settings and the display order twice.
    if (m_finished)
        return;
    m_finished = true;
    // Set before the database work below, so that a CountRun still on the stack stops at its next
    // check and leaves the progress bar and cursor alone.
    m_stopRequested = true;
    m_unloading = true;
    m_timer->stop();
    lasting().lastRow = m_grid->Row();
    // Closing the list without a title keeps the title remembered before; the save page stores
    // even an empty one.
    if (CallMode == -1 || !Title.isEmpty())
        lasting().title = Title;
    SettingsFile(SysPath + QStringLiteral("SysDat") + TableSuffix() + QStringLiteral(".ini"))
        .write(QStringLiteral("FindList"), QStringLiteral("Counter"), m_viewColumn->isChecked() ? QStringLiteral("1")
                                                                                                : QStringLiteral("0"));
    // Moves and sorts change just the grid until here, or until the count check box is clicked.
    // The save page does not write an order.
    if (CallMode == 0 && m_orderChanged)
        WriteDisplayOrder();
    // Ends exec() in Show. When the window was closed by the close box or Esc it is already hidden
    // and there is nothing to end.
    if (isVisible())
        done(QDialog::Accepted);
}

void fFindList::closeEvent(QCloseEvent* e) {
    // The close box is no choice.
    if (!m_finished)
        sql.clear();
    QDialog::closeEvent(e);
}

void fFindList::reject() {
    // Esc arrives here. The empty sql tells the caller that no search was chosen; Title is left as
    // it was.
    sql.clear();
    QDialog::reject();
}

// However the window closes, a count run in progress ends at its next row.
void fFindList::done(int result) {
    // Both flags are needed: the first makes CountRun leave its loop, the second keeps it from
    // touching the progress bar and cursor afterwards.
    m_stopRequested = true;
    m_unloading = true;
    QDialog::done(result);
}

// Enter in the list chooses its row.
bool fFindList::eventFilter(QObject* watched, QEvent* e) {
    if (watched == m_grid && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ChooseRow(m_grid->Row());
            // The key is used up here; passed on, it would reach the grid and the dialog of a
            // window that may just have closed.
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void fFindList::updateButtons() {
    // Row 0 is the header, so an empty list or no current row disables all five buttons.
    const bool on = m_grid->Rows() > 1 && m_grid->Row() >= 1;
    for (const char* name : {"pbSelect", "pbEdit", "pbDelete", "pbUp", "pbDown"})
        findChild<QPushButton*>(QString::fromLatin1(name))->setEnabled(on);
}

void fFindList::FillList() {
    if (m_countRunning) {
        QApplication::processEvents();
        m_stopRequested = true;
    }
    // setRows(1) below drops the data rows, so the current row is noted first and selected again
    // at the end.
    const int noted = m_grid->Row() >= 1 ? m_grid->Row() : 1;
    m_grid->setRedraw(0);
    m_grid->setRows(1);
    m_grid->setColHidden(cPublic, !ForceFilter);
    m_grid->setTextMatrix(0, cCount, countHeader());
    m_grid->setColHidden(cCount, !m_viewColumn->isChecked());
    ldb::Database db;
    ldb::Recordset rs;
    try {
        mShellKt::OpenMainDatabase(db);
        // The values are bound by position: the mode first, then Syubetu if ForceFilter adds its
        // condition. A new condition must append its value in the same order as its question mark.
        QVariantList params{modeValue()};
        QString query = QStringLiteral("SELECT * FROM ") + ldb::sqltext::bracketName(tableName())
                        + QStringLiteral(" WHERE 物件モード=?");
        if (ForceFilter) {
            query += QStringLiteral(" AND 物件種別=?");
            params << Syubetu;
        }
        rs = db.openRecordset(query + QStringLiteral(" ORDER BY 並び順 ASC"), ldb::RecordsetKind::Snapshot, 0, params);
        std::vector<QStringList> rows;
        try {
            for (; !rs.eof(); rs.moveNext()) {
                // The grid holds the stored statement already joined with AddSQL. ChooseRow hands
                // out this joined form and CountRun counts with it; the table keeps the plain one.
                const QString statement = ldb::sqltext::andCondition(rs[u"検索SQL"].text(), AddSQL, Qt::CaseSensitive);
                // The cells must follow Col from cTitle on, since putRows places them by position.
                // The empty second cell is the count, and CountRun takes an empty count as not yet
                // counted. A page flag other than 0 shows as ○; Save writes -1 for it.
                rows.push_back({rs[u"タイトル"].text(), QString(), rs[u"番号"].text(), rs[u"並び順"].text(), statement,
                                rs[u"ファイル名"].text(), rs[u"ページ公開"].value().toInt() != 0 ? QStringLiteral("○")
                                                                                              : QStringLiteral("×"),
                                QString::number(rs[u"物件種別"].value().toInt())});
            }
        } catch (...) {
            putRows(*m_grid, std::move(rows));  // the rows read before the failure stay listed
            throw;
        }
        putRows(*m_grid, std::move(rows));
    } catch (const AppError& e) {
        MsgBox::show(errorText(e, u"ErrNumber："), MsgBox::vbOKOnly | MsgBox::vbCritical,
                     QStringLiteral("検索条件リスト作成エラー"), this);
    }
    mShellKt::CloseObjects(db, rs);
    if (m_grid->Rows() > 1) {
        // Clamped because the list may have become shorter: a noted row 5 with three searches
        // (Rows() is 4) selects row 3.
        m_grid->Select(qMin(noted, m_grid->Rows() - 1), cTitle);
        m_grid->ShowCell(m_grid->Row(), cTitle);
        if (CallMode == 0 && m_viewColumn->isChecked()) {
            // A stop left over from an earlier run would end the new one at its first row.
            m_stopRequested = false;
            // The timer fires from the event loop, so during Open the count waits until the window
            // is up and running instead of delaying it.
            m_timer->start(100);
        }
    }
    updateButtons();
    m_grid->setRedraw(1);
}

// Three outcomes: an impossible row or a failed copy returns false with the window still open; a
// missing find file closes the window with nothing chosen; otherwise the find file is copied over
// FileName, the result fields are set and the window closes.
bool fFindList::ChooseRow(int row) {
    if (m_grid->Rows() <= 1 || row < 1 || row >= m_grid->Rows())
        return false;
    const qint32 number = m_grid->TextMatrix(row, cNumber).toInt();
    const QString find = AppEnv::nativePath(FindFile(number));
    bool chosen = false;
    if (QFileInfo(find).isFile()) {
        // In FixedKeyMode the caller's condition file is left untouched and gets just the
        // statement, title and number.
        if (!FixedKeyMode) {
            QString error;
            const QString target = AppEnv::nativePath(FileName);
            QDir().mkpath(QFileInfo(target).absolutePath());
            if (!ProcessFiles::copyInto(find, target, &error)) {
                MsgBox::show(QStringLiteral("ErrNumber：0\r\nErrDescription：") + error,
                             MsgBox::vbOKOnly | MsgBox::vbCritical, QStringLiteral("検索条件リスト作成エラー"), this);
                return false;
            }
        }
        // Set after the copy has worked, so a refused copy leaves the caller's statement and title
        // unchanged.
        sql = m_grid->TextMatrix(row, cSql);
        Title = m_grid->TextMatrix(row, cTitle);
        No = number;
        chosen = true;
    } else {
        // Without its find file the search cannot be restored, so the result is emptied and -1
        // marks that no number was chosen.
        No = -1;
        Title.clear();
        sql.clear();
    }
    // Comes after the result fields, because Finish remembers Title and ends the dialog.
    Finish();
    return chosen;
}

// Turns a property statement into the form that is stored: the WHERE phrase is taken from the
// first UNION part, the kind and class values from the whole statement, and the builder puts them
// together again with two columns. Customer statements and empty ones pass through unchanged.
QString fFindList::MakeStoredSQL(const QString& statement) {
    if (statement.isEmpty() || !BukkenMode)
        return statement;
    cSQLUtilities& u = m_builder->Utilities();
    const QStringList parts = u.GetUnionPhrase(statement);
    QString where;
    if (!parts.isEmpty()) {
        where = u.GetWherePhrase(parts.first());
        // Takes the building term out and repairs the joints. "WHERE a AND (term) AND b" becomes
        // "WHERE a AND  AND b" and then "WHERE a AND b"; "WHERE (term) AND b" becomes "WHERE  AND
        // b" and then "WHERE b". The double spaces in the search texts are what the removed term
        // leaves behind. CountRun adds the term back when it counts.
        if (TouMode) {
            where.remove(kBuildingTerm);
            where.replace(QStringLiteral("AND  AND "), QStringLiteral("AND "));
            where.replace(QStringLiteral("WHERE  AND "), QStringLiteral("WHERE "));
            where = where.trimmed();
        }
    }
    // The builder is shared with CountRun and keeps its settings between calls, so kind, class,
    // WHERE and columns are all set again before Build.
    m_builder->setSyubetu(u.GetSyubetuValueQuery(statement));
    m_builder->setClassPattern(u.GetClassValueQuery(statement));
    m_builder->setWhereParts(where);
    m_builder->setSelectParts(QStringLiteral("物件番号,物件分類"));
    return m_builder->Build(false, false, QString());
}

bool fFindList::Save() {
    // The trimmed form serves the empty check and the search for an existing title; the text as
    // typed is what gets compared with the grid and stored.
    const QString text = m_title->text();
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        MsgBox::show(QStringLiteral("タイトルを入力してください。"), MsgBox::vbOKOnly | MsgBox::vbCritical,
                     QStringLiteral("タイトル未入力"), this);
        return false;
    }
    // If replacing the forbidden characters changes the title, it contained at least one. The
    // title is refused, not silently altered.
    if (mShellKt::ReplaceFileNameChars(text, 1, QStringLiteral(" ")) != text) {
        MsgBox::show(QStringLiteral("使用できない記号が含まれています。\r\n\\*<>$,:?|'"), MsgBox::vbOKOnly | MsgBox::vbCritical,
                     QStringLiteral("使用不可"), this);
        return false;
    }
    const QString table = ldb::sqltext::bracketName(tableName());
    ldb::Database db;
    QString stored;
    QString temporary;  // the new find file beside its target until the commit
    // Its rename is owed from the commit on (done below, else at the next start).
    FileJournal journal(db, FileJournal::kMainTable);
    // Without a condition file to copy, a find file of the number (left by a delete cut
    // short, or of the overwritten search) goes with the commit.
    const auto recordRename = [&](qint32 number) {
        // Called inside the transaction, before its commit, so the journal entry and the table row
        // take effect together or not at all.
        if (!temporary.isEmpty())
            journal.addMove(temporary, AppEnv::nativePath(FindFile(number)));
        else
            journal.addRemoval(AppEnv::nativePath(FindFile(number)));
    };
    try {
        mShellKt::OpenMainDatabase(db);
        bool exists = false;
        {
            ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 番号 FROM ") + table
                                                     + QStringLiteral(" WHERE タイトル=? AND 物件モード=?"),
                                                 ldb::RecordsetKind::Snapshot, 0, {trimmed, modeValue()});
            exists = !rs.eof();
            rs.close();
        }
        // Asked before a transaction is started, so no change to the table is pending while the
        // user decides. Answering no leaves the window open for another title.
        if (exists
            && MsgBox::show(QStringLiteral("既に同じ名前の検索条件が作成されています。\r\n上書きしますか？"),
                            MsgBox::vbYesNo | MsgBox::vbQuestion, QStringLiteral("上書き"), this)
                   != MsgBox::vbYes) {
            db.close();
            return false;
        }
        const QString source = AppEnv::nativePath(FileName);
        // Copies the condition file to a private name beside the target, so the find file in place
        // stays intact until the commit. Without a source file, temporary stays empty and
        // recordRename registers a removal instead. A failed copy throws and ends in the catch
        // below.
        auto copyBeside = [&](qint32 number) {
            const QString target = AppEnv::nativePath(FindFile(number));
            if (!QFile::exists(source))
                return;
            temporary = ProcessFiles::privatePath(target);
            QString error;
            if (!ProcessFiles::copyInto(source, temporary, &error)) {
                temporary.clear();
                throw AppError(75, error, QStringLiteral("fFindList.Save"));
            }
        };
        // Used when the title is in the table but not in this list, such as one another user saved
        // since the list was filled, or when the row has vanished before the update. The window
        // stays open.
        auto notFound = [this, &db] {
            MsgBox::show(QStringLiteral("上書き対象が検出できませんでした。\r\n上書きを中止しました。"),
                         MsgBox::vbOKOnly | MsgBox::vbExclamation, QStringLiteral("上書き失敗"), this);
            db.close();
            return false;
        };
        qint32 number = 0;
        if (exists) {
            int row = -1;
            for (int r = 1; r < m_grid->Rows(); ++r)
                if (m_grid->TextMatrix(r, cTitle) == text) {
                    row = r;
                    break;
                }
            if (row < 0)
                return notFound();
            number = m_grid->TextMatrix(row, cNumber).toInt();
            copyBeside(number);
            ldb::Transaction tx(db);
            // Number, title, display order and page name stay those of the search being
            // overwritten. The page flag can be set in BukkenMode only.
            const qint64 changed = db.execute(QStringLiteral("UPDATE ") + table
                                                  + QStringLiteral(" SET 検索SQL=?, ページ公開=?, HP表示=0"
                                                                   " WHERE 物件モード=? AND 番号=?"),
                                              {sql, BukkenMode && PagePublish ? -1 : 0, modeValue(), number});
            // The row was listed but is no longer in the table. The copied file has no owner then
            // and is removed before returning.
            if (changed == 0) {
                tx.rollback();
                if (!temporary.isEmpty())
                    QFile::remove(temporary);
                return notFound();
            }
            recordRename(number);
            tx.commit();
        } else {
            // Number and page name are taken where the row is written: two users saving at
            // once get their own.
            ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
            {
                ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT MAX(番号) AS 最大番号 FROM ") + table
                                                         + QStringLiteral(" WHERE 物件モード=?"),
                                                     ldb::RecordsetKind::Snapshot, 0, {modeValue()});
                // MAX over no rows gives a null, which reads as 0, so the first number is 1; after
                // a highest number of 7 comes 8. Numbers are counted per mode, and deleting the
                // highest one frees it for reuse, which is why recordRename clears away a leftover
                // find file.
                number = rs.eof() ? 1 : rs[u"最大番号"].value().toInt() + 1;
                rs.close();
            }
            QString page;
            if (BukkenMode) {
                // Page names must be unique across this table in both modes, 特選マスタ and the names
                // the caller holds in FileNames.
                QStringList taken;
                for (const QString& from : {QStringLiteral("SELECT ファイル名 FROM ") + table,
                                            QStringLiteral("SELECT ファイル名 FROM 特選マスタ")}) {
                    ldb::Recordset rs = db.openRecordset(from, ldb::RecordsetKind::Snapshot);
                    for (; !rs.eof(); rs.moveNext())
                        taken << rs[u"ファイル名"].text().trimmed();
                    rs.close();
                }
                for (const QStringList& names : FileNames)
                    taken << names;
                // Takes the first free number, gaps included: with search1 and Search3 taken, the
                // result is search2. Case is ignored in the comparison. The loop ends because the
                // list of taken names is finite.
                for (int i = 1;; ++i) {
                    page = QStringLiteral("search") + QString::number(i);
                    if (!taken.contains(page, Qt::CaseInsensitive))
                        break;
                }
            }
            copyBeside(number);
            // Rows() counts the header, so with three searches listed the new one gets display
            // order 4 and goes last. Outside BukkenMode the kind is -1 and display name, page name
            // and item code stay empty. The display name is cut to 50 characters.
            db.execute(QStringLiteral("INSERT INTO ") + table
                           + QStringLiteral(" (物件モード, 番号, タイトル, 並び順, 検索SQL, 物件種別, ページ公開, 表示名,"
                                            " ファイル名, HP表示, 物件種目コード) VALUES (?,?,?,?,?,?,?,?,?,0,?)"),
                       {modeValue(), number, text, m_grid->Rows(), MakeStoredSQL(sql), BukkenMode ? Syubetu : -1,
                        BukkenMode && PagePublish ? -1 : 0, BukkenMode ? text.left(50) : QString(), page,
                        BukkenMode ? syumoku : QString()});
            recordRename(number);
            tx.commit();
        }
        // A rename refused now stays owed (tried again by the journal, the next start too).
        const bool renamed = !temporary.isEmpty() && ProcessFiles::replace(temporary, AppEnv::nativePath(FindFile(number)));
        // Cleared whether or not the rename worked: after the commit the journal may still need
        // this file for the owed move, and the catch below would delete it if the name were still
        // set.
        temporary.clear();
        // With the file already in place the journal entry is just closed. Otherwise finish()
        // works off what is owed: the refused move or the removal of an old find file.
        if (renamed)
            journal.done();
        else
            journal.finish();
        db.close();
        stored = text;
        MsgBox::show(QStringLiteral("検索条件：『 ") + text + (exists ? QStringLiteral(" 』を上書きしました。")
                                                                   : QStringLiteral(" 』を追加しました。")),
                     MsgBox::vbOKOnly | MsgBox::vbInformation,
                     exists ? QStringLiteral("検索条件更新") : QStringLiteral("検索条件追加"), this);
    } catch (const AppError& e) {
        // A copy not yet handed over by a commit is of no use and is deleted. Title keeps its
        // former value, and the window closes after the message.
        if (!temporary.isEmpty())
            QFile::remove(temporary);
        db.close();
        MsgBox::show(errorText(e, u"ErrNo："), MsgBox::vbOKOnly | MsgBox::vbCritical, QStringLiteral("検索条件作成エラー"),
                     this);
        Finish();
        return false;
    }
    // Set before Finish, which stores it as the last title; runRequest passes it back to the
    // caller.
    Title = stored;
    Finish();
    return true;
}

// CountRun handles events between rows, so the buttons still react while it runs. Rename,
// DeleteRows and MoveRow ask here first, because they would change or move rows that the count
// addresses by index.
bool fFindList::refusedWhileCounting() {
    if (!m_countRunning)
        return false;
    QApplication::processEvents();
    MsgBox::show(QStringLiteral("現在 ") + countHeader() + QStringLiteral(" を取得中のため操作できません。"),
                 MsgBox::vbOKOnly | MsgBox::vbExclamation, QStringLiteral("処理中"), this);
    return true;
}

void fFindList::Rename() {
    if (refusedWhileCounting())
        return;
    const int row = m_grid->Row();
    if (row < 1 || m_grid->Rows() <= 1)
        return;
    const QString old = m_grid->TextMatrix(row, cTitle);
    fRepear& input = fRepear::instance();
    input.setFormWidth(QStringLiteral("7215"));
    input.setFormCaption(QStringLiteral("検索条件タイトル変更"));
    input.setCheckMode(1);
    const QString renamed = input.SubLoad(old, old);
    // An unchanged title needs no write.
    if (renamed == old)
        return;
    // The limit is in bytes, not characters. At two bytes a character, 127 characters make 254 and
    // pass, while 128 make 256 and are refused; the message names 125 as a round figure below
    // that.
    if (mShellKt::GetByteLength(renamed) > 255) {
        MsgBox::show(QStringLiteral("タイトルの変更に失敗しました。\r\nタイトルが長過ぎます。125文字以内にしてください。"),
                     MsgBox::vbOKOnly | MsgBox::vbCritical, QStringLiteral("タイトル文字数オーバー"), this);
        return;
    }
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        ldb::Transaction tx(db);
        const qint64 changed = db.execute(QStringLiteral("UPDATE ") + ldb::sqltext::bracketName(tableName())
                                              + QStringLiteral(" SET タイトル=? WHERE 物件モード=? AND 番号=?"),
                                          {renamed, modeValue(), m_grid->TextMatrix(row, cNumber).toInt()});
        tx.commit();
        // The grid follows the table: it changes after the commit, and just when a row was really
        // updated.
        if (changed > 0)
            m_grid->setTextMatrix(row, cTitle, renamed);
    } catch (const AppError& e) {
        MsgBox::show(errorText(e, u"ErrNo："), MsgBox::vbOKOnly | MsgBox::vbCritical, QStringLiteral("検索条件編集エラー"),
                     this);
    }
    db.close();
}

void fFindList::DeleteRows() {
    if (refusedWhileCounting())
        return;
    QList<int> rows = m_grid->SelectedRows();
    // Without a selection the current row is taken, so the button works on a row that is merely
    // current.
    if (rows.isEmpty() && m_grid->Row() >= 1)
        rows << m_grid->Row();
    if (rows.isEmpty() || m_grid->Rows() <= 1)
        return;
    const QString question = rows.size() < 2
                                 ? QStringLiteral("『 ") + m_grid->TextMatrix(rows.first(), cTitle)
                                       + QStringLiteral(" 』の検索条件を削除してもよろしいですか？")
                                 : QString::number(rows.size()) + QStringLiteral(" 件の検索条件を削除してもよろしいですか？");
    // Cancel is the default button, so a hasty Enter deletes nothing.
    if (MsgBox::show(question, MsgBox::vbOKCancel | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                     QStringLiteral("検索条件削除確認"), this)
        != MsgBox::vbOK)
        return;
    // Highest row first. The grid is not touched until the loop is over, so these indexes stay
    // valid while numbers and titles are read by them.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    ldb::Database db;
    QList<int> gone;
    QString failure;
    // The find files go with the rows: journalled in the same transaction, so a delete
    // cut off after its commit leaves them owed to the next start, never to the next
    // search that takes the number.
    // Each saved search is deleted in a transaction of its own: an error part-way leaves
    // those already deleted deleted (their rows go) and the others listed.
    FileJournal journal(db, FileJournal::kMainTable);
    try {
        mShellKt::OpenMainDatabase(db);
        for (int row : rows) {
            ldb::Transaction tx(db);
            const qint32 number = m_grid->TextMatrix(row, cNumber).toInt();
            const bool deleted = db.execute(QStringLiteral("DELETE FROM ") + ldb::sqltext::bracketName(tableName())
                                                + QStringLiteral(" WHERE 物件モード=? AND 番号=?"),
                                            {modeValue(), number})
                                 > 0;
            // If the row was already missing from the table, no file removal is recorded here and
            // the line stays in the list.
            if (deleted)
                journal.addRemoval(AppEnv::nativePath(FindFile(number)));
            tx.commit();
            // Noted after the commit, so a commit that throws does not take the row off the list.
            if (deleted)
                gone << row;
        }
    } catch (const AppError& e) {
        failure = errorText(e, u"ErrNo：");
    }
    // Runs after a failure as well, since the searches deleted before it have files to remove. An
    // error here is logged without a message: the rows themselves are already deleted.
    try {
        journal.finish();
    } catch (const AppError& e) {  // the removals stay owed to the next start
        Logger().ErrorOut(QStringLiteral("fFindList.DeleteRows"), e.number(), e.description(), e.source());
    }
    db.close();
    // The rows follow the commit.
    std::vector<QStringList> kept;
    // Copies the remaining rows from column 1 on, as putRows expects, hidden cells and counts
    // already made included.
    for (int r = 1; r < m_grid->Rows(); ++r) {
        if (gone.contains(r))
            continue;
        QStringList cells;
        for (int c = 1; c < cCols; ++c)
            cells << m_grid->TextMatrix(r, c);
        kept.push_back(cells);
    }
    putRows(*m_grid, std::move(kept));
    if (failure.isEmpty()) {
        // After the descending sort, last() is the topmost deleted row, and the search that
        // followed it now stands there. Deleting rows 2 and 4 of five leaves Rows() at 4 and
        // selects row 2, formerly row 3. The clamp covers deletions at the end of the list.
        if (m_grid->Rows() > 1)
            m_grid->Select(qMin(rows.last(), m_grid->Rows() - 1), cTitle);
    } else {
        // The rows not reached stay selected; they lie below those deleted (taken last
        // first), so their positions did not move.
        m_grid->clearSelection();
        // The model has no header row, so grid row 3 is model row 2. With rows 5, 3 and 2 chosen
        // and an error at 3, row 5 is gone while 3 and 2 are selected again for another try.
        for (int row : rows)
            if (!gone.contains(row) && row < m_grid->Rows())
                m_grid->selectionModel()->select(m_grid->model()->index(row - 1, 0),
                                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    updateButtons();
    // Shown last, so the list behind the message already matches the table.
    if (!failure.isEmpty())
        MsgBox::show(failure, MsgBox::vbOKOnly | MsgBox::vbCritical, QStringLiteral("検索条件削除エラー"), this);
}

// Swaps the current row with its neighbour in the grid. The table is not touched here;
// WriteDisplayOrder later turns the row positions into the stored order.
void fFindList::MoveRow(int direction) {
    if (refusedWhileCounting())
        return;
    const int row = m_grid->Row();
    if (row < 1 || m_grid->Rows() <= 1)
        return;
    m_orderChanged = true;
    if (direction > 0 && row == 1) {
        MsgBox::show(QStringLiteral("最上位です。"), MsgBox::vbOKOnly | MsgBox::vbExclamation, QStringLiteral("表示順位変更"),
                     this);
        return;
    }
    if (direction < 0 && row == m_grid->Rows() - 1) {
        MsgBox::show(QStringLiteral("最下位です。"), MsgBox::vbOKOnly | MsgBox::vbExclamation, QStringLiteral("表示順位変更"),
                     this);
        return;
    }
    // From row 3, moving up swaps with row 2 and moving down with row 4. The checks above keep
    // this from reaching the header or running past the end.
    const int other = direction > 0 ? row - 1 : row + 1;
    // The hidden cells are swapped too; otherwise a title would end up beside another search's
    // number and SQL.
    for (int c = 1; c < cCols; ++c) {
        const QString a = m_grid->TextMatrix(row, c);
        m_grid->setTextMatrix(row, c, m_grid->TextMatrix(other, c));
        m_grid->setTextMatrix(other, c, a);
    }
    // The selection goes with the moved search, so repeated clicks keep moving the same one.
    m_grid->Select(other, cTitle);
}

// Takes the rows out as lists, sorts them and puts them back whole, so number, SQL and count stay
// with their title. The caller sets m_orderChanged.
void fFindList::sortBy(int col, int order) {
    std::vector<QStringList> rows;
    for (int r = 1; r < m_grid->Rows(); ++r) {
        QStringList cells;
        for (int c = 1; c < cCols; ++c)
            cells << m_grid->TextMatrix(r, c);
        rows.push_back(cells);
    }
    // The lists begin at column 1, so the cell of column 3 is at index 2.
    const int i = col - 1;
    // Stable, so rows with equal cells keep their present order, and sorting by one column after
    // another refines the result. Both directions compare strictly, as std::stable_sort requires;
    // a mere negation of the ascending test would call equal rows smaller than each other.
    std::stable_sort(rows.begin(), rows.end(), [i, order](const QStringList& a, const QStringList& b) {
        const int cmp = QString::localeAwareCompare(a.value(i), b.value(i));
        return order == FlexGrid::SortDescending ? cmp > 0 : cmp < 0;
    });
    putRows(*m_grid, std::move(rows));
}

// Gives the listed searches the orders 1, 2, 3 and so on from top to bottom. One transaction
// covers them, so an error leaves the former order complete instead of half renumbered. Searches
// filtered out of the list keep their order value.
void fFindList::WriteDisplayOrder() {
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        ldb::Transaction tx(db);
        for (int r = 1; r < m_grid->Rows(); ++r)
            db.execute(QStringLiteral("UPDATE ") + ldb::sqltext::bracketName(tableName())
                           + QStringLiteral(" SET 並び順=? WHERE 物件モード=? AND 番号=?"),
                       {r, modeValue(), m_grid->TextMatrix(r, cNumber).toInt()});
        tx.commit();
    } catch (const AppError& e) {
        MsgBox::show(errorText(e, u"ErrNo："), MsgBox::vbOKOnly | MsgBox::vbCritical, QStringLiteral("表示順位変更"),
                     this);
    }
    db.close();
}

long fFindList::CountRecords(ldb::Database& db, const QString& statement) {
    // Handling events here can close or even destroy the window. The rest of this method uses just
    // the parameters and locals, and CountRun checks its QPointer before it touches the window
    // again.
    QApplication::processEvents();
    // The statement becomes a subquery, so it has to be a complete SELECT that can stand inside
    // parentheses.
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT COUNT(*) AS 件数 FROM (") + statement + u')',
                                         ldb::RecordsetKind::ForwardOnly);
    const long n = rs.eof() ? 0 : rs[u"件数"].value().toLongLong();
    rs.close();
    return n;
}

// Fills the empty count cells from top to bottom on the GUI thread, handling events before each
// row so that the window stays usable and can be closed. Whoever wants it to stop sets
// m_stopRequested, which is seen at the next row.
void fFindList::CountRun() {
    m_timer->stop();
    cStopWatch watch;
    watch.StartNew();
    // Becomes null if the window is destroyed while events are handled. After such a point members
    // may be used only once self has been tested.
    QPointer<fFindList> self(this);
    setCursor(Qt::BusyCursor);
    m_progress->setValue(0);
    m_progress->setVisible(true);
    // Set before the first events are handled, so that sorting, renaming, deleting and moving are
    // refused from then on.
    m_countRunning = true;
    ldb::Database db;
    QString failure;
    try {
        mShellKt::OpenMainDatabase(db);
        m_grid->ShowCell(qMax(1, m_grid->Row()), cTitle);
        const QString unit = BukkenMode ? QStringLiteral("件") : QStringLiteral("人");
        for (int r = 1; self && r < m_grid->Rows(); ++r) {
            QApplication::processEvents();
            // Tested again after the events, since they may have closed the window, asked for a
            // stop or shortened the list.
            if (!self || m_stopRequested || r >= m_grid->Rows())
                break;
            // Rows counted before are skipped, so a run that was stopped goes on where it left off
            // when it is started again.
            if (m_grid->TextMatrix(r, cCount).isEmpty()) {
                QString q = m_grid->TextMatrix(r, cSql);
                // Here the count must leave out properties already assigned to a building, so the
                // statement is rebuilt with kBuildingTerm. This changes the local copy q; the SQL
                // cell that ChooseRow hands out stays as it is.
                if (TouMode) {
                    cSQLUtilities& u = m_builder->Utilities();
                    const QStringList parts = u.GetUnionPhrase(q);
                    QString where;
                    // With a condition present, "WHERE a" becomes "WHERE a AND (term)"; an empty
                    // phrase becomes "WHERE (term)".
                    if (!parts.isEmpty()) {
                        where = u.GetWherePhrase(parts.first());
                        where += (where.contains(QStringLiteral("WHERE ")) ? QStringLiteral(" AND ") : QStringLiteral("WHERE "))
                                 + kBuildingTerm;
                    }
                    m_builder->setSyubetu(u.GetSyubetuValueQuery(q));
                    m_builder->setClassPattern(u.GetClassValueQuery(q));
                    m_builder->setWhereParts(where);
                    m_builder->setSelectParts(QStringLiteral("物件番号,物件分類"));
                    q = m_builder->Build(false, false, QString());
                }
                const long n = CountRecords(db, q);
                if (!self)
                    break;
                m_grid->setTextMatrix(r, cCount, QString::number(n) + unit);
            }
            // Percent of the data rows: with four searches Rows() is 5, and the steps are 25, 50,
            // 75 and 100. The divisor is at least 1, because the loop runs only when there is a
            // data row.
            m_progress->setValue(int(double(r) / double(m_grid->Rows() - 1) * 100));
        }
    } catch (const AppError& e) {
        failure = errorText(e, u"ErrNumber：");
    }
    db.close();
    // If the window is gone, its members must not be touched; the code after this block works with
    // locals.
    if (self) {
        if (!failure.isEmpty())
            MsgBox::show(failure, MsgBox::vbOKOnly | MsgBox::vbCritical, QStringLiteral("検索条件リスト作成エラー"), this);
        // A window that is closing keeps its bar and cursor as they are.
        if (!m_unloading) {
            m_progress->setVisible(false);
            unsetCursor();
        }
        m_countRunning = false;
    }
    watch.Stoped();
    Logger().DebugOut(QStringLiteral("fFindList.Timer1_Timer: ") + QString::number(watch.ElapsedMilliseconds())
                      + QStringLiteral("ms"));
}

void fFindList::chkViewColumn_Click() {
    if (m_settingUp)
        return;
    // Disabled for the duration, because the events handled below could otherwise deliver another
    // click and enter this method again.
    m_viewColumn->setEnabled(false);
    if (m_countRunning) {
        QApplication::processEvents();
        m_stopRequested = true;
    }
    // A changed order is saved here already, without waiting for the window to close. The flag
    // stays set, so Finish writes the order once more.
    if (m_orderChanged)
        WriteDisplayOrder();
    m_grid->setColHidden(cCount, !m_viewColumn->isChecked());
    // Hiding the column starts nothing; counts already in the cells stay there and are reused when
    // it is shown again.
    if (CallMode == 0 && m_viewColumn->isChecked()) {
        m_stopRequested = false;
        m_timer->start(100);
    }
    m_viewColumn->setEnabled(true);
}
