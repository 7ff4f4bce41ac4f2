// The CSV import window: layout, loading and unloading, choosing and reading a file,
// the row marks, the result and error lists, the log and the return to the list screen.
#include "exchange/csv/fCsvGet.h"
#include "platform/controls/InputText.h"
#include "platform/controls/ViewButtons.h"
#include "core/syslib/SysLib_windows.h"
#include "ui/ChoiceView.h"
#include "ui/WindowFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDropEvent>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSaveFile>
#include <QTabWidget>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "core/config/PropertyGridManager.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/dialogs/cMsgBocEx.h"
#include "core/dialogs/dMsgBoxEx.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "exchange/csv/CsvImportReader.h"
#include "exchange/repeat/RepeatRules.h"
#include "exchange/repeat/fRepeatConfirmRequest.h"
#include "exchange/ImportLog.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbError.h"
#include "print/listscreen/IEstPrnt.h"
#include "print/listscreen/fCsvGetRequest.h"
#include "property/evaluation/cEvaluation.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/Twips.h"
#include "ui/WaitPointer.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cGridManager.h"
#include "ui/grid/SelectAllToggle.h"

namespace {

// These texts are the mark itself: column 2 of a row holds no other state, and MarkRange compares
// the cell with kUnmarked character for character, leading spaces included. Writing a mark in any
// other spelling would make the next flip turn it into kUnmarked.
const QString kMarked = QStringLiteral("  ■");
const QString kUnmarked = QStringLiteral("  □");
const QString kTitle = QStringLiteral("ＣＳＶ取込");
// The select-all toggle's captions.
const QString kAllOn = QStringLiteral("全件取込");
const QString kAllOff = QStringLiteral("全件解除");

// The one open import window, or null. Being a QPointer it also turns null when the window is
// deleted, so callers test it on each use instead of keeping the plain pointer.
QPointer<fCsvGet>& theWindow() {
    static QPointer<fCsvGet> w;
    return w;
}

QPushButton* button(const QString& name, const QString& text, QWidget* parent) {
    // The object name is more than a label for the style: connectControls finds most of the
    // buttons by it, so a name changed here must be changed there too.
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QLabel* label(const QString& name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

} // namespace

fCsvGet::fCsvGet(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("fCsvGet"));
    // Closing must not delete the window by itself: closeEvent hands over to pbBack_Click, which
    // unloads, hides and then deletes it with deleteLater.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral("CSV取込"));
    // The controls have to exist before connectControls runs, since it looks them up by name and
    // uses the member pointers set here. Loading is left to Open, which first fills in the values
    // Form_Load depends on.
    buildLayout();
    // The least size of 1000 x 700 pixels is the outer window's, frame included.
    WindowFrame::setLeastOuterSize(this, 1000, 700);
    connectControls();
}

fCsvGet::~fCsvGet() {
    // A window whose Form_Load threw has m_loaded unset and is deleted without unloading, so its
    // half-loaded state does not overwrite the stored folder and window placement. After
    // pbBack_Click the unload has already run and is not repeated.
    if (m_loaded && !m_unloaded)
        Form_Unload();
}

void fCsvGet::registerWindow() {
    WindowRegistry::registerFactory<fCsvGetRequest>(
        [](const FeatureRequest&, const fCsvGetRequest& r) -> QWidget* { return Open(r); });
    // The duplicate box hands the chosen record to the window that runs.
    dMsgBoxEx::setCsvBukkenNo([](long long number) {
        // The window is looked up when the number arrives, not when the handler is installed, so
        // the handler outlives any single window. With none open the number is dropped; otherwise
        // it is narrowed to 32 bits.
        if (fCsvGet* w = theWindow())
            w->BukkenNo = qint32(number);
    });
}

fCsvGet* fCsvGet::Open(const fCsvGetRequest& request) {
    // There is at most one import window. If one is open it is brought forward as it stands, and
    // the class and kind in the new request are not applied to it.
    if (fCsvGet* w = theWindow()) {
        w->show();
        w->raise();
        return w;
    }
    auto* w = new fCsvGet();
    // Both values must be set before Form_Load, which passes SourceBukkenBunrui to the SQL
    // builder; pbBack_Click uses both again when it rebuilds the property list.
    w->SourceBukkenBunrui = request.SourceBukkenBunrui;
    w->SetSyubetu(request.Syubetu);
    try {
        w->Form_Load();
    } catch (const AppError& e) {
        // On a failed load the user sees the error and the caller gets null. theWindow has not
        // been set yet, so the next request starts with a new window.
        showError(e, {.title = QStringLiteral("CSV取込"), .procedure = QStringLiteral("fCsvGet.Form_Load")});
        delete w;
        return nullptr;
    }
    theWindow() = w;
    w->show();
    w->m_fileName->setFocus();
    return w;
}

// ---- layout ----

void fCsvGet::buildLayout() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* main = new QVBoxLayout(central);
    // The result list and the way back keep 20 pixels to the right and bottom edge; the
    // tabs fill the rest and meet the result list.
    const QMargins margins = main->contentsMargins();
    main->setContentsMargins(margins.left(), margins.top(), 20, 20);
    auto* top = new QHBoxLayout();
    top->addWidget(label(QStringLiteral("LabCSV"), QStringLiteral("CSVファイル"), central));
    m_fileName = new QLineEdit(central);
    m_fileName->setObjectName(QStringLiteral("TxFileNm"));
    // The box may shrink so that the whole band fits the least window width of 1000 pixels.
    m_fileName->setMinimumWidth(180);
    top->addWidget(m_fileName);
    // The picture buttons: the desktop's icons, the style's where it has none.
    const auto picture = [](QPushButton* b, const char* theme, QStyle::StandardPixmap own) {
        b->setIcon(QIcon::fromTheme(QString::fromLatin1(theme), b->style()->standardIcon(own)));
        return b;
    };
    top->addWidget(picture(button(QStringLiteral("pbFileSel"), QStringLiteral(" 参照"), central), "document-open",
                           QStyle::SP_DirOpenIcon));
    m_count = label(QStringLiteral("TxReinsCnt"), QStringLiteral("0件"), central);
    top->addWidget(m_count);
    top->addWidget(label(QStringLiteral("Lab重複"), QStringLiteral("重複処理"), central));
    m_jyufuku = new QComboBox(central);
    m_jyufuku->setObjectName(QStringLiteral("ComJyufuku"));
    m_jyufuku->addItems({QStringLiteral("全て読み飛ばし"), QStringLiteral("全て上書"), QStringLiteral("全て新規登録"),
                         QStringLiteral("上書、新規登録確認をする")});
    top->addWidget(m_jyufuku);
    top->addWidget(button(QStringLiteral("pbSet"), QStringLiteral("重複処理設定"), central));
    top->addWidget(button(QStringLiteral("pbDataGet"), QStringLiteral("取込開始"), central));
    m_chkGet = button(QStringLiteral("ChkGet"), kAllOn, central);
    m_chkGet->setCheckable(true);
    SelectAllToggle::show(*m_chkGet, false, kAllOn, kAllOff);
    top->addWidget(m_chkGet);
    // Shown after a run that left error rows; it keeps out of the result list's column.
    auto* report = button(QStringLiteral("pbAppearReport"), QStringLiteral("  エラーレポート表示"), central);
    report->hide();
    top->addWidget(report);
    top->addStretch();
    // The way back at the top right, the log button under it, their right edges aligned.
    auto* close = new QVBoxLayout();
    close->addWidget(picture(button(QStringLiteral("pbBack"), QStringLiteral("戻る"), central), "go-previous",
                             QStyle::SP_ArrowBack),
                     0, Qt::AlignRight);
    auto* log = button(QStringLiteral("pbLog"), QStringLiteral("ログ保存"), central);
    log->setToolTip(QStringLiteral("取込結果をテキストファイルに保存します。"));
    close->addWidget(log, 0, Qt::AlignRight);
    auto* head = new QHBoxLayout();
    head->addLayout(top, 1);
    head->addLayout(close);
    main->addLayout(head);

    auto* middle = new QHBoxLayout();
    middle->setSpacing(0);
    m_tabs = new QTabWidget(central);
    m_tabs->setObjectName(QStringLiteral("ssat"));
    m_grid = new FlexGrid(QStringLiteral("VsCsv"), m_tabs);
    m_grid->setSortPointer(true);
    m_grid->setRows(1);
    m_grid->setCols(1);
    m_grid->setAcceptDrops(true);
    m_grid->viewport()->setAcceptDrops(true);
    // Drag and drop events of an item view arrive at its viewport, so the filter for them sits
    // there; the grid itself gets the same filter further down for its Resize event.
    m_grid->viewport()->installEventFilter(this);
    m_err = new FlexGrid(QStringLiteral("VsErr"), m_tabs);
    m_err->setRows(1);
    m_err->setCols(5);
    const std::tuple<const char16_t*, int, int> errCols[] = {
        {u"No", 405, 4}, {u"エラー行数", 1065, 4}, {u"エラー内容", 1200, 1}, {u"エラー詳細", 2655, 1}};
    int c = 0;
    for (const auto& [name, width, align] : errCols) {
        // The caption doubles as the column key, which is how VsErr_DblClick finds エラー行数. The
        // fifth column gets a width below but neither key nor caption.
        m_err->setColKey(c, QString::fromUtf16(name));
        m_err->setTextMatrix(0, c, QString::fromUtf16(name));
        m_err->setColWidth(c, width);
        m_err->setColAlignment(c, align);
        ++c;
    }
    m_err->setColWidth(4, 900);
    m_tabs->addTab(m_grid, QStringLiteral("DATA_LIST"));
    m_tabs->addTab(m_err, QStringLiteral("ERR_INFO"));
    middle->addWidget(m_tabs, 1);
    auto* side = new QVBoxLayout();
    m_list = new ChoiceList(central);
    m_list->setObjectName(QStringLiteral("LvwKekka"));
    ViewButtons::setListView(m_list);
    m_list->setFixedWidth(260);
    // As high as the data list (eventFilter), from the tabs' top.
    side->addWidget(m_list, 0, Qt::AlignTop);
    side->addStretch(1);
    middle->addLayout(side);
    m_grid->installEventFilter(this);
    main->addLayout(middle, 1);
    // The notice sits in the bottom margin, so that showing it moves nothing (placeNotice).
    m_notice = label(QStringLiteral("Label1"), QStringLiteral("オートサイズが完了しました。"), central);
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("TimerLabel"));
    m_timer->setInterval(1000);
}

void fCsvGet::connectControls() {
    // The buttons that buildLayout keeps no member for are fetched by object name, so this must
    // run after the layout is built.
    connect(ctl<QPushButton>(QStringLiteral("pbFileSel")), &QPushButton::clicked, this, [this] { pbFileSel_Click(); });
    // The name is read on the box's KeyPress of Enter (13), not on Ctrl+Enter or Alt+Enter.
    InputText::followEnterPress(m_fileName, [this] { TxFileNm_Enter(); });
    connect(ctl<QPushButton>(QStringLiteral("pbSet")), &QPushButton::clicked, this, [this] { pbSet_Click(); });
    connect(ctl<QPushButton>(QStringLiteral("pbDataGet")), &QPushButton::clicked, this, [this] { pbDataGet_Click(); });
    connect(m_chkGet, &QPushButton::clicked, this, [this](bool down) { ChkGet_Click(down); });
    connect(ctl<QPushButton>(QStringLiteral("pbLog")), &QPushButton::clicked, this, [this] { pbLog_Click(); });
    connect(ctl<QPushButton>(QStringLiteral("pbBack")), &QPushButton::clicked, this, [this] { pbBack_Click(); });
    connect(ctl<QPushButton>(QStringLiteral("pbAppearReport")), &QPushButton::clicked, this,
            [this] { pbAppearReport_Click(); });
    connect(static_cast<ChoiceList*>(m_list), &ChoiceList::itemChosen, this, [this](QListWidgetItem* item) { LvwKekka_ItemClick(m_list->row(item)); });
    connect(m_err, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { VsErr_DblClick(m_err->Row()); });
    // The timer repeats by nature, so it stops itself after hiding the notice. Form_Load starts it
    // to clear the text the label is created with, OfferAutoSize to clear the finished message.
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_notice->hide();
        m_timer->stop();
    });
    connect(m_grid, &FlexGrid::BeforeMouseDown, this, [this](int, int, int, int, bool&) {
        const int row = m_grid->MouseRow(), col = m_grid->MouseCol();
        // The whole chain of conditions decides between row and -1, and -1 means that no range is
        // open. A press on row 3 in 取込 stores 3; a press in another column or on the header stores
        // -1, so the release that follows marks nothing.
        m_markStart = row > 0 && col > 0 && m_grid->Rows() > 1 && col == 2 ? row : -1;
    });
    // The range was started by a press in 取込 (column 2, then the current column): a
    // release over any data cell flips it, so a drag out of 取込 still marks the range.
    connect(m_grid, &FlexGrid::MouseUp, this, [this](int, int, int, int) {
        const int row = m_grid->MouseRow(), col = m_grid->MouseCol();
        if (row > 0 && col > 0 && m_grid->Col() == 2 && m_markStart > 0)
            MarkRange(m_markStart, row);
    });
    connect(m_grid, &FlexGrid::AfterEdit, this, [this](int row, int col) {
        // A cell painted by paintRed loses its red once it is edited, by taking the colour of a
        // neighbour: columns 0 and 1 look to the right, the others to the left. An edit in column
        // 5 copies column 4, one in column 1 copies column 2.
        if (m_grid->CellBackColor(row, col) == 255)
            m_grid->setCellBackColor(row, col, m_grid->CellBackColor(row, col <= 1 ? col + 1 : col - 1));
    });
}

// ---- load and unload ----

void fCsvGet::Form_Load() {
    SysLib::RestoreWindowPlacement(this, kWindowEntry, SysLib::PlacementRule::A, SysLib::PlacementKeep::All, 1000, 700);
    CsvTargetKind = CsvImportReader::kNoFile;
    const SettingsFile dat(SettingsPaths::sysDatFile());
    CsvLastFolder = dat.readText(QStringLiteral("CsvGetFolder"), QStringLiteral("CsvGetFld"), QString());
    const SettingsFile cfg(SettingsPaths::sysCfgFile());
    SaveTouAuto = cfg.readInteger(QStringLiteral("Option"), QStringLiteral("SaveTouAuto"), 1);
    MethodSaveTouAuto = cfg.readInteger(QStringLiteral("Option"), QStringLiteral("MethodSaveTouAuto"), 0);
    m_msgBox = std::make_unique<cMsgBocEx>();
    m_evaluation = std::make_unique<cEvaluation>();
    // This connection stays open for the life of the window and is closed by Form_Unload;
    // LoadRules opens and closes one of its own.
    mShellKt::OpenMainDatabase(m_db);
    m_jyufuku->setCurrentIndex(0);
    ClearPreview();
    LoadRules();
    m_builder = std::make_unique<cSQLEstBuilder>();
    m_builder->setClassPattern(SourceBukkenBunrui);
    m_gridManager = NewPropertyGridManager();
    m_timer->start(1000);
    // Set last, so that an exception from any step above leaves it unset and the destructor skips
    // Form_Unload.
    m_loaded = true;
}

void fCsvGet::LoadRules() {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 重複処理マスタ WHERE モード=1 ORDER BY 種別"),
                                         ldb::RecordsetKind::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        const int kind = int(rs[u"種別"].toLong());
        // Kinds 0 to 6 have a slot, and rows with another kind are skipped. A kind without a row
        // keeps what its slot held before; if a kind occurs twice, the later row wins.
        if ((kind >= 0 && kind <= 4) || kind == 5 || kind == 6)
            RepeatRules::csvRuleSlot(kind) = rs[u"重複項目"].text();
    }
    rs.close();
    db.close();
}

void fCsvGet::Form_Unload() {
    // Makes a second call harmless, since both pbBack_Click and the destructor can lead here. The
    // builder and the grid manager are gone afterwards, so whatever needs them must run first.
    if (m_unloaded)
        return;
    m_unloaded = true;
    const SettingsFile dat(SettingsPaths::sysDatFile());
    dat.write(QStringLiteral("CsvGetFolder"), QStringLiteral("CsvGetFld"), CsvLastFolder);
    SysLib::SaveWindowPlacement(this, kWindowEntry, SysLib::PlacementRule::A, SysLib::PlacementKeep::All);
    m_builder.reset();
    m_gridManager.reset();
    m_msgBox.reset();
    m_evaluation.reset();
    mShellKt::CloseObjects(m_db);
}

void fCsvGet::ClearPreview() {
    m_count->setText(QStringLiteral("0件"));
    // One row is the header alone; the columns and their captions stay.
    m_grid->setRows(1);
}

// ---- reading ----

void fCsvGet::ReadCsvFile(const QString& path) {
    // The old rows, the toggle and m_source are cleared before the file is touched, so a missing
    // file, a refused header or a "no" from the user leaves no rows of the earlier file behind.
    m_grid->setRows(1);
    // setChecked does not emit clicked, so ChkGet_Click does not run here; the caption has to be
    // set by the next call.
    m_chkGet->setChecked(false);
    SelectAllToggle::show(*m_chkGet, false, kAllOn, kAllOff);
    m_source = {};
    QFile file(AppEnv::nativePath(path));
    // The isFile test turns away a folder name as well as a missing file, and both get the same
    // message as a file that cannot be opened.
    if (!QFileInfo(file.fileName()).isFile() || !file.open(QIODevice::ReadOnly)) {
        MsgBox::show(QStringLiteral("指定したファイルが見つかりません。\r\nErrorNo.53"), MsgBox::vbCritical, kTitle, this);
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    CsvImportReader::Result r = CsvImportReader::read(bytes);
    if (r.refused) {
        // A refused result must carry a message, because it is dereferenced here without a test.
        MsgBox::show(r.message->text, r.message->icon, kTitle, this);
        return;
    }
    if (!r.undecodableLines.empty()) {
        // Read on, such characters are stored as they show: the user decides first.
        const size_t n = r.undecodableLines.size();
        QStringList first;
        for (size_t i = 0; i < std::min<size_t>(n, 3); ++i)
            first << QString::number(r.undecodableLines[i]);
        const QString text = QStringLiteral("ＣＳＶファイルに読み取れない文字を含む行が ") + QString::number(n)
                             + QStringLiteral(" 行あります。\r\n（") + first.join(QStringLiteral(", "))
                             + QStringLiteral(" 行目") + (n > 3 ? QStringLiteral(" ほか") : QString())
                             + QStringLiteral("）\r\n\r\n読み取れない文字は「") + QChar(0xFFFD)
                             + QStringLiteral("」として読み込まれます。\r\nこのまま読み込みますか？");
        if (MsgBox::show(text, MsgBox::vbYesNo | MsgBox::vbExclamation, kTitle, this) == MsgBox::vbNo) {
            m_count->setText(QStringLiteral("0件"));
            return;
        }
    }
    // Name, size and SHA-256 describe exactly the bytes that were parsed, since they are taken
    // from the buffer and not from the file again. They are set only once the file is accepted, so
    // an empty m_source means nothing was taken in.
    m_source = {QFileInfo(file.fileName()).fileName(), qint64(bytes.size()),
                QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex())};
    CsvTargetKind = r.targetKind;
    if (!r.rows.empty()) {
        // Columns: 0 the ordinal, 1 the first field, 2 the mark, then the other fields.
        const int n = int(r.headers.size());
        m_grid->setRedraw(0);
        m_grid->setCols(1);
        // The fields plus two columns: the ordinal in front and the mark after the first field.
        m_grid->setCols(n + 2);
        m_grid->setTextMatrix(0, 0, QString());
        m_grid->setColWidth(0, 450);
        for (int k = 0; k < n; ++k) {
            // The mark column pushes every field but the first one place further. With three
            // fields, field 0 goes to column 1, field 1 to column 3 and field 2 to column 4, which
            // makes five columns. The data lines below are put together in the same order and must
            // stay in step with this.
            const int col = k == 0 ? 1 : k + 2;
            m_grid->setColKey(col, r.headers[k]);
            m_grid->setTextMatrix(0, col, r.headers[k]);
            m_grid->setColWidth(col, 1800);
        }
        // The mark column has an empty key because it is no field of the file; the code in this
        // window addresses it by its number 2.
        m_grid->setColKey(2, QString());
        m_grid->setTextMatrix(0, 2, QStringLiteral("取込"));
        m_grid->setColWidth(2, 450);
        m_grid->setRows(int(r.rows.size()) + 1);
        std::vector<QStringList> cells;
        cells.reserve(r.rows.size());
        for (int i = 0; i < int(r.rows.size()); ++i) {
            QStringList& values = r.rows[size_t(i)];
            QStringList line;
            line.reserve(n + 2);
            // Record i lands in grid row i + 1, and the ordinal shows that same number. It counts
            // accepted records, not lines of the file. An empty record gives an empty first field
            // through value(0), and the loop below then adds nothing.
            line << QString::number(i + 1) << values.value(0) << kUnmarked;
            // The strings are moved out, so r.rows holds no usable values after this loop.
            for (qsizetype k = 1; k < values.size(); ++k)
                line << std::move(values[k]);
            cells.push_back(std::move(line));
        }
        m_grid->setRowTexts(1, cells);
        m_grid->setRowHeight(-1, 300);
        m_grid->setRedraw(2);
    }
    m_count->setText(QString::number(m_grid->Rows() - 1) + QStringLiteral("件"));
    // Shown after the grid is filled, because a file that fails half way still delivers the rows
    // before the error, and the user sees them behind the message.
    if (r.message)
        MsgBox::show(r.message->text, r.message->icon, kTitle, this);
}

void fCsvGet::pbFileSel_Click() {
    FileChooser::OpenRequest request;
    request.folder = CsvLastFolder.isEmpty() ? AppEnv::appPath(QStringLiteral("Output\\")) : AppEnv::nativePath(CsvLastFolder);
    request.filter = QStringLiteral("ＣＳＶファイル (*.csv);;テキストファイル (*.txt);;すべてのファイル (*.*)");
    request.defaultSuffix = QStringLiteral("csv");
    const QString path = FileChooser::openFile(request, this);
    if (path.isEmpty())
        return;
    AppEnv::makeAppFolderCurrent();
    mShellKt::WaitSeconds(0.2f);  // the window repaints where the dialog was
    const QFileInfo info(path);
    m_fileName->setText(info.fileName());
    // The folder is kept with a trailing slash here but without one in CheckDroppedFile, so
    // whoever reads CsvLastFolder has to cope with both forms.
    CsvLastFolder = info.absolutePath() + u'/';
    if (m_fileName->text().isEmpty())
        return;
    {
        WaitPointer wait;
        // The grid stays disabled until half a second after the read. The inner block ends the
        // wait pointer before OfferAutoSize, which may put a question to the user.
        m_grid->setEnabled(false);
        ReadCsvFile(info.absoluteFilePath());
        mShellKt::WaitSeconds(0.5f);
        m_grid->setEnabled(true);
    }
    OfferAutoSize();
}

void fCsvGet::TxFileNm_Enter() {
    const QString name = m_fileName->text();
    if (name.isEmpty())
        return;
    // The typed name is always a file of Output\; a name that leaves it is not found.
    if (name.contains(u'/') || name.contains(u'\\') || name == u"." || name == u"..") {
        MsgBox::show(QStringLiteral("指定したファイルが見つかりません。\r\nErrorNo.53"), MsgBox::vbCritical, kTitle, this);
        return;
    }
    WaitPointer wait;
    // Unlike the dialog and the drop, a typed name neither changes the remembered folder nor
    // offers the automatic sizing.
    ReadCsvFile(AppEnv::appPath(QStringLiteral("Output\\") + name));
}

Qt::DropAction fCsvGet::CheckDroppedFile(const QMimeData* data, bool drop) {
    if (data == nullptr || !data->hasUrls() || data->urls().isEmpty())
        return Qt::IgnoreAction;
    // Only the first of several dropped files counts, and it must be a local file; a web address
    // leaves path empty and is turned down.
    const QUrl first = data->urls().constFirst();
    const QString path = first.isLocalFile() ? first.toLocalFile() : QString();
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || !info.fileName().contains(QStringLiteral(".csv")))
        return Qt::IgnoreAction;
    // The function also answers DragEnter and DragMove, which can come many times during one drag.
    // Those calls just test the file; reading is kept for the drop itself.
    if (drop) {
        ReadCsvFile(info.absoluteFilePath());
        m_fileName->setText(info.fileName());
        CsvLastFolder = info.absolutePath();
        OfferAutoSize();
    }
    return Qt::CopyAction;
}

bool fCsvGet::eventFilter(QObject* watched, QEvent* e) {
    // Keeps the result list as high as the data list. The event is not consumed: it falls through
    // to the base class, so the grid still handles its own resize.
    if (watched == m_grid && e->type() == QEvent::Resize && m_list != nullptr)
        m_list->setFixedHeight(m_grid->height());
    if (m_grid != nullptr && watched == m_grid->viewport()
        && (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove || e->type() == QEvent::Drop)) {
        // The cast holds for the three event types let through above, since Qt's drag enter and
        // drag move events derive from QDropEvent.
        auto* d = static_cast<QDropEvent*>(e);
        const Qt::DropAction effect = CheckDroppedFile(d->mimeData(), e->type() == QEvent::Drop);
        if (effect == Qt::IgnoreAction) {
            d->ignore();
        } else {
            // The action is set to copy before accepting, so a source that proposes a move is not
            // told that its file was moved.
            d->setDropAction(effect);
            d->accept();
        }
        // Returning true keeps the grid's own drag handling from seeing these events, whether they
        // were accepted or ignored.
        return true;
    }
    return QMainWindow::eventFilter(watched, e);
}

void fCsvGet::OfferAutoSize() {
    if (m_grid->Rows() <= 1)
        return;
    // The header counts as a row, so the question comes from 99 data rows on; shorter lists are
    // sized without asking.
    if (m_grid->Rows() >= 100
        && MsgBox::show(QStringLiteral("処理に時間がかかると思われますが、一覧のオートサイズを行いますか？\r\n\r\n"
                                       "オートサイズを行わなくていい場合はキャンセルをクリックしてください。"),
                        MsgBox::vbOKCancel | MsgBox::vbInformation, QStringLiteral("オートサイズ確認"), this)
               != MsgBox::vbOK)
        return;
    m_notice->setText(QStringLiteral("オートサイズ中..."));
    placeNotice();
    m_notice->show();
    mShellKt::WaitSeconds(0.1f);  // the notice paints before the long sizing
    {
        WaitPointer wait;
        // Starts at column 1, so the ordinal column keeps the width ReadCsvFile gave it.
        m_grid->AutoSize(1, m_grid->Cols() - 1);
    }
    // This start replaces the timer's interval and any run still pending, so the finished message
    // stands for five seconds.
    m_timer->start(5000);
    m_notice->setText(QStringLiteral("オートサイズが完了しました。"));
    placeNotice();
    m_notice->show();
}

void fCsvGet::placeNotice() {
    QWidget* client = centralWidget();
    if (m_notice == nullptr || client == nullptr)
        return;
    // The label is in no layout, so it has to be fitted to its present text before its height is
    // used, and moved again by resizeEvent.
    m_notice->adjustSize();
    const int left = client->layout() != nullptr ? client->layout()->contentsMargins().left() : 0;
    // Centres the notice in the 20 pixel bottom margin set in buildLayout; the two numbers belong
    // together. In a client 680 high a notice of 14 goes to 660 + 3 = 663. A notice higher than
    // the margin starts at its top edge, 660.
    m_notice->move(left, client->height() - 20 + std::max(0, (20 - m_notice->height()) / 2));
}

// ---- marks ----

void fCsvGet::ChkGet_Click(bool down) {
    if (m_grid->Rows() <= 1) {
        // The click has already pushed the toggle down, so with no data rows it is put back
        // together with its caption.
        m_chkGet->setChecked(false);
        SelectAllToggle::show(*m_chkGet, false, kAllOn, kAllOff);
        return;
    }
    SelectAllToggle::show(*m_chkGet, down, kAllOn, kAllOff);
    m_grid->setRedraw(0);
    for (int r = 1; r < m_grid->Rows(); ++r)
        m_grid->setTextMatrix(r, 2, down ? kMarked : kUnmarked);
    m_grid->setRedraw(2);
    m_grid->setRow(0);
    m_grid->setCol(0);
}

void fCsvGet::MarkRange(int fromRow, int toRow) {
    // The drag may run upwards, so the ends are sorted and then held to the data rows. A release
    // on the row of the press flips that one row.
    const int from = std::max(1, std::min(fromRow, toRow));
    const int to = std::min(m_grid->Rows() - 1, std::max(fromRow, toRow));
    // Each row is flipped by itself instead of taking the state of the first. Rows 2 to 4 marked,
    // unmarked, unmarked become unmarked, marked, marked.
    for (int r = from; r <= to; ++r)
        m_grid->setTextMatrix(r, 2, m_grid->TextMatrix(r, 2) == kUnmarked ? kMarked : kUnmarked);
}

// ---- buttons and lists ----

void fCsvGet::pbSet_Click() {
    BukkenNo = -1;
    QWidget* window = nullptr;
    // The settings window numbers its kinds differently from the reader: customers 3 become 2 and
    // agents 4 become 3. Anything else, including no file read yet, opens the property settings as
    // 1.
    const int kind = CsvTargetKind == CsvImportReader::kCustomers ? 2 : CsvTargetKind == CsvImportReader::kAgents ? 3 : 1;
    WindowRegistry::open(FeatureRequest{.menu = this},
                         fRepeatConfirmRequest{.Mode = 1, .AppearMode = kind, .keltoNo = {}, .ReinsArea = 0, .Owner = this},
                         window);
}

void fCsvGet::LvwKekka_ItemClick(int index) {
    if (index < 0 || index >= m_list->count())
        return;
    // The tag is compared as text with the key column of the data list. Entries without a tag have
    // no row to go to, and clicking them does nothing.
    const QString tag = m_list->item(index)->data(Qt::UserRole).toString();
    if (tag.isEmpty())
        return;
    const QString key = CsvTargetKind == CsvImportReader::kCustomers ? QStringLiteral("顧客番号")
                        : CsvTargetKind == CsvImportReader::kAgents  ? QStringLiteral("業者No")
                                                                     : QStringLiteral("物件番号");
    // If the file has no such column, the search falls back to column 0, and the tag is compared
    // with the ordinals.
    const int col = std::max(0, m_grid->ColIndex(key));
    int found = -1;
    // Stops at the first match, so of several rows with the same number the topmost is shown.
    for (int r = 1; r < m_grid->Rows() && found < 0; ++r)
        if (m_grid->TextMatrix(r, col) == tag)
            found = r;
    if (found < 0) {
        MsgBox::show(QStringLiteral("左の表に一致するデータがありません。"), MsgBox::vbCritical, QStringLiteral("エラー情報"), this);
        return;
    }
    m_grid->setRow(found);
    m_grid->ShowCell(found, 0);
}

void fCsvGet::VsErr_DblClick(int row) {
    if (row < 1 || row >= m_err->Rows())
        return;
    // addErrorLine stores the row number of the data list here, so it serves directly as a grid
    // row. A text that is no number becomes 0 and is caught by the next test, as is a row beyond a
    // list that has since become shorter.
    const int target = m_err->TextMatrix(row, m_err->ColIndex(QStringLiteral("エラー行数"))).toInt();
    if (target < 1 || target >= m_grid->Rows())
        return;
    m_tabs->setCurrentIndex(0);
    m_grid->setRow(target);
    m_grid->setTopRow(target);
}

void fCsvGet::pbAppearReport_Click() { m_tabs->setCurrentIndex(m_tabs->currentIndex() == 0 ? 1 : 0); }

void fCsvGet::pbLog_Click() {
    if (m_list->count() == 0)
        return;
    // The name begins with the time to the second, so logs saved at different seconds do not share
    // a name.
    ImportLog::Save(this, *m_list, Clock::now().toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral("CSVGet.txt"), true);
}

void fCsvGet::pbBack_Click() {
    // Lets the way back run once: a second click or a close request that arrives while the list is
    // being queried again finds the flag set.
    if (m_closing)
        return;
    m_closing = true;
    if (IEstPrnt* screen = IEstPrnt::loaded()) {
        // Held true while the list is refreshed. The catch below sits before the reset, so an
        // AppError does not leave it set.
        screen->pLoadFlg = true;
        try {
            const int index = screen->GetFormatIndex();
            // The format index picks the query: 0, 1, 2 and 5 rebuild the property query, 3
            // repeats the stored customer query, 6 and 7 the stored agent query. With any other
            // index the list screen is shown again without a new search.
            if (index == 0 || index == 1 || index == 2 || index == 5) {
                m_builder->setSyubetu(m_syubetu);
                m_builder->setClassPattern(SourceBukkenBunrui);
                m_builder->setDefaultSortParts(QStringLiteral("物件番号"));
                QString items, orders;
                screen->PropertySort(m_syubetu, items, orders);
                m_builder->setSortParts(items);
                m_builder->setOrderParts(orders);
                const QString key = m_gridManager->BuildKey(QStringLiteral("B"), m_syubetu, QString());
                // The order matters: the column set is read for the key, then extended by hidden
                // columns the sort needs, and only then fetched as the select list. That is also
                // why the sort parts are set beforehand.
                m_gridManager->Readfile(key, QStringLiteral("Bukken"), m_syubetu, false, false, QString());
                m_gridManager->IncludeHiddenSortColumns(key, m_builder->IsClassAll(), m_builder->SortParts(), QString());
                m_builder->setSelectParts(m_gridManager->GetColumns(key, m_builder->IsClassAll(), true));
                const QString sql = m_builder->Utilities().RemoveSortOrder(m_builder->Build(false, false, QString()));
                screen->DBQuery_Search(sql, m_builder->SortParts(), m_builder->OrderParts(), index, true, false);
            } else if (index == 3) {
                screen->DBQuery_Search(CustListQuery.Sql, CustListQuery.SortItem, CustListQuery.SortMode, 3, true, false);
            } else if (index == 6 || index == 7) {
                screen->DBQuery_Search(AgentListQuery.Sql, AgentListQuery.SortItem, AgentListQuery.SortMode, index, true,
                                       false);
            }
        } catch (const AppError& e) {
            // The error is reported but does not stop the return: the list screen is still shown
            // and this window still closes.
            showError(e, {.title = QStringLiteral("CSV取込"), .procedure = QStringLiteral("fCsvGet.pbBack_Click"), .parent = this});
        }
        screen->pLoadFlg = false;
        if (QWidget* w = screen->screenWindow())
            w->show();
    }
    // Must follow the refresh above, which uses m_builder and m_gridManager; unloading releases
    // both.
    Form_Unload();
    hide();
    // Cleared before the deferred deletion, so an Open in between makes a new window instead of
    // showing this dying one. deleteLater is needed because this code may be running inside a
    // click or close event of the window itself.
    theWindow() = nullptr;
    deleteLater();
}

void fCsvGet::closeEvent(QCloseEvent* e) {
    if (m_closing || m_unloaded) {
        e->accept();
        return;
    }
    // Closing by the title bar takes the same road as 戻る: the event is refused, and pbBack_Click
    // hides and deletes the window. Once that is under way, or the window is unloaded, closing is
    // simply accepted.
    e->ignore();
    pbBack_Click();
}

void fCsvGet::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    if (isMinimized())
        return;
    placeNotice();
}

// ---- error report ----

void fCsvGet::paintRed(int row, int col) {
    // The header row and positions outside the grid are ignored, so a column of -1 from a failed
    // key lookup may be passed in. The colour 255 is what the AfterEdit handler tests for; change
    // both together.
    if (row > 0 && row < m_grid->Rows() && col >= 0 && col < m_grid->Cols())
        m_grid->setCellBackColor(row, col, 255);
}

void fCsvGet::addErrorLine(int row, const QString& field, const QString& typeName, const QString& text) {
    // The row count before growing is the index of the new line and also its number: with just the
    // header present, the first error goes to row 1 as No 1.
    const int line = m_err->Rows();
    m_err->setRows(line + 1);
    m_err->setTextMatrix(line, 0, QString::number(line));
    m_err->setTextMatrix(line, 1, QString::number(row));
    m_err->setTextMatrix(line, 2, QStringLiteral("登録エラー"));
    m_err->setTextMatrix(line, 3, QStringLiteral("[ ") + field + QStringLiteral(" (") + typeName
                                      + QStringLiteral(") ] に データ [ ") + text + QStringLiteral(" ] を登録中にエラーが発生しました。"));
}

QString fCsvGet::cell(int row, const QString& key) const {
    const int col = m_grid->ColIndex(key);
    // A field the file does not have reads as an empty text, so callers cannot tell it from an
    // empty cell.
    return col < 0 ? QString() : m_grid->TextMatrix(row, col);
}
