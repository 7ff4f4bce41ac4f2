// fStpDocument: controls, the instance and its registration, opening and closing,
// the target buttons, the select and close buttons, the error rule.

#include "stepmail/documents/fStpDocument.h"
#include "ui/WindowFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/accounts/IStoreContext.h"
#include "core/input/cShadowTextBox.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/syslib/SysLib_windows.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/vb/AppError.h"
#include "stepmail/documents/IDocumentListOwner.h"
#include "stepmail/documents/fStpDocEdit.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

const QString kCaption = QStringLiteral("原稿管理 - ステップメール");
constexpr unsigned int kPressedColor = 0xFFFFD0;  // &HFFFFD0

QPointer<fStpDocument> g_instance;

// Whole pixels covering the twips (a minimum size is never undercut by rounding).
int pixels(int twips) { return (twips + TwipsPerPixel - 1) / TwipsPerPixel; }

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QString& tip) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    return b;
}

QTextEdit* previewBox(const QString& name, QWidget* parent, bool oneLine) {
    auto* box = new QTextEdit(parent);
    box->setObjectName(name);
    box->setAcceptRichText(false);
    box->setReadOnly(true);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // No wrap at the box edge: long lines scroll sideways.
    box->setLineWrapMode(QTextEdit::NoWrap);
    if (oneLine) {
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setFixedHeight(box->fontMetrics().height() + 14);
    }
    return box;
}

} // namespace

fStpDocument& fStpDocument::instance() {
    if (!g_instance)
        g_instance = new fStpDocument;
    return *g_instance;
}

fStpDocument* fStpDocument::existing() { return g_instance.data(); }

void fStpDocument::registerWindow() {
    WindowRegistry::registerFactory<fStpDocumentRequest>(
        [](const FeatureRequest& from, const fStpDocumentRequest& r) -> QWidget* {
            fStpDocument& w = instance();
            if (w.isVisible()) {
                // One window: an opening while it is open brings it forward.
                w.raise();
                w.activateWindow();
                return &w;
            }
            w.SelectMode = r.SelectMode;
            if (r.DocumentTarget >= 1 && r.DocumentTarget <= 3)
                w.DocumentTarget = r.DocumentTarget;
            if (r.SelectMode && w.DocumentTarget == 3)
                w.DocumentTarget = 1;
            w.SelectCategoryId = r.SelectCategoryId;
            w.SelectDocumentId = r.SelectDocumentId;
            w.OwnerHandle = r.OwnerHandle != nullptr ? r.OwnerHandle : from.menu;
            w.Show();
            return &w;
        });
}

fStpDocument::fStpDocument(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("fStpDocument"));
    createControls();
    connectHandlers();
}

fStpDocument::~fStpDocument() {
    for (const QPointer<fStpDocEdit>& editor : m_editorHandles)
        if (editor)
            editor->OwnerHandle = nullptr;
}

// ---- controls

void fStpDocument::createControls() {
    auto* root = new QVBoxLayout(this);

    auto* commands = new QHBoxLayout;
    m_pbNew = button(this, "pbNew", QStringLiteral(" 作成"), QStringLiteral("原稿データを作成します。"));
    m_pbEdit = button(this, "pbEdit", QStringLiteral(" 編集"), QStringLiteral("原稿データを編集します。"));
    m_pbCopy = button(this, "pbCopy", QStringLiteral(" コピー"), QStringLiteral("原稿データをコピーします。"));
    m_pbDelete = button(this, "pbDelete", QStringLiteral(" 削除"), QStringLiteral("原稿データを削除します。"));
    m_pbSelect = button(this, "pbSelect", QStringLiteral(" 選択"),
                        QStringLiteral("原稿データを配信原稿として選択します。"));
    m_pbCategory = button(this, "pbCategory", QStringLiteral(" 区分設定"), QStringLiteral("区分を設定します。"));
    m_pbClose = button(this, "pbClose", QStringLiteral(" 閉じる"), QStringLiteral("画面を閉じます。"));
    for (QPushButton* b : {m_pbNew, m_pbEdit, m_pbCopy, m_pbDelete, m_pbSelect})
        commands->addWidget(b);
    commands->addStretch(1);
    commands->addWidget(m_pbCategory);
    commands->addSpacing(16);
    commands->addWidget(m_pbClose);
    root->addLayout(commands);

    m_splitter1 = new QSplitter(Qt::Horizontal, this);
    m_splitter1->setObjectName(QStringLiteral("SSSplitter1"));
    m_splitter1->setChildrenCollapsible(false);
    m_splitter2 = new QSplitter(Qt::Horizontal);
    m_splitter2->setObjectName(QStringLiteral("SSSplitter2"));
    m_splitter2->setChildrenCollapsible(false);

    auto* categoryPane = new QWidget;
    categoryPane->setObjectName(QStringLiteral("category"));
    auto* categoryLayout = new QVBoxLayout(categoryPane);
    categoryLayout->setContentsMargins(0, 0, 0, 0);
    m_fgCategoryList = new FlexGrid(QStringLiteral("fgCategoryList"), categoryPane);
    categoryLayout->addWidget(m_fgCategoryList);
    m_splitter2->addWidget(categoryPane);
    m_splitter2->addWidget(createDocumentPane());
    m_splitter2->setStretchFactor(0, 1);
    m_splitter2->setStretchFactor(1, 4);

    auto* listPane = new QWidget;
    listPane->setObjectName(QStringLiteral("list"));
    auto* listLayout = new QVBoxLayout(listPane);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(m_splitter2);
    m_splitter1->addWidget(listPane);
    m_splitter1->addWidget(createDetailPane());
    m_splitter1->setStretchFactor(0, 3);
    m_splitter1->setStretchFactor(1, 2);
    root->addWidget(m_splitter1, 1);

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->setSizeGripEnabled(false);
    m_countPanel = new QLabel(m_statusBar);
    m_countPanel->setObjectName(QStringLiteral("COUNT"));
    m_statusBar->addWidget(m_countPanel, 1);
    m_cursorPanel = new QLabel(m_statusBar);
    m_cursorPanel->setObjectName(QStringLiteral("CURSOR"));
    m_statusBar->addWidget(m_cursorPanel);
    root->addWidget(m_statusBar);

    m_mnuPopup = new QMenu(this);
    m_mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    auto entry = [this](const char* name, const QString& caption) {
        QAction* a = m_mnuPopup->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    m_mnuSelChecking = entry("mnuPopup_SelChecking", QStringLiteral("選択した行をチェックする"));
    m_mnuSelUnchecking = entry("mnuPopup_SelUnchecking", QStringLiteral("選択した行のチェックを外す"));
    m_mnuSpace = m_mnuPopup->addSeparator();
    m_mnuSpace->setObjectName(QStringLiteral("mnuPopup_Space"));
    m_mnuAllChecking = entry("mnuPopup_AllChecking", QStringLiteral("全ての行をチェックする"));
    m_mnuAllUnchecking = entry("mnuPopup_AllUnchecking", QStringLiteral("全ての行のチェックを外す"));

    WindowFrame::setLeastOuterSize(this, pixels(kMinWidthTwips), pixels(kMinHeightTwips));  // the window with its frame
}

QWidget* fStpDocument::createDocumentPane() {
    auto* pane = new QWidget;
    pane->setObjectName(QStringLiteral("document"));
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* top = new QHBoxLayout;
    const QString captions[3] = {QStringLiteral("PC用"), QStringLiteral("携帯用"), QStringLiteral("全て")};
    const QString tips[3] = {QStringLiteral("PC用原稿データを表示します。"), QStringLiteral("携帯用原稿データを表示します。"),
                             QStringLiteral("全ての原稿データを表示します。")};
    for (int i = 0; i < 3; ++i) {
        m_rbnTarget[i] = new QToolButton(pane);
        m_rbnTarget[i]->setObjectName(QStringLiteral("rbnTarget(%1)").arg(i));
        m_rbnTarget[i]->setText(captions[i]);
        m_rbnTarget[i]->setToolTip(tips[i]);
        m_rbnTarget[i]->setCheckable(true);
        m_rbnTarget[i]->setMinimumWidth(70);
        top->addWidget(m_rbnTarget[i]);
    }
    top->addStretch(1);
    m_labSearch = new QLabel(QStringLiteral("タイトル検索"), pane);
    m_labSearch->setObjectName(QStringLiteral("labSearch"));
    m_txtSearch = new VbTextBox(QStringLiteral("txtSearch"), pane);
    m_txtSearch->setMinimumWidth(180);
    m_pbSearch = button(pane, "pbSearch", QString(), QStringLiteral("タイトル文字列を検索します。"));
    m_pbSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    top->addWidget(m_labSearch);
    top->addWidget(m_txtSearch);
    top->addWidget(m_pbSearch);
    layout->addLayout(top);

    auto* body = new QHBoxLayout;
    m_fgDocumentList = new FlexGrid(QStringLiteral("fgDocumentList"), pane);
    body->addWidget(m_fgDocumentList, 1);
    auto* side = new QVBoxLayout;
    m_pbRefresh = button(pane, "pbRefresh", QString(), QStringLiteral("原稿データを再読み込みします。"));
    m_pbRefresh->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    m_pbUp = button(pane, "pbUp", QString(), QStringLiteral("選択データを上に移動します。"));
    m_pbUp->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    m_pbDown = button(pane, "pbDown", QString(), QStringLiteral("選択データを下に移動します。"));
    m_pbDown->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    side->addWidget(m_pbRefresh);
    side->addWidget(m_pbUp);
    side->addWidget(m_pbDown);
    side->addStretch(1);
    body->addLayout(side);
    layout->addLayout(body, 1);
    return pane;
}

QWidget* fStpDocument::createDetailPane() {
    auto* detail = new QWidget;
    detail->setObjectName(QStringLiteral("detail"));
    auto* detailLayout = new QVBoxLayout(detail);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    m_splitter3 = new QSplitter(Qt::Vertical, detail);
    m_splitter3->setObjectName(QStringLiteral("SSSplitter3"));
    m_splitter3->setChildrenCollapsible(false);
    detailLayout->addWidget(m_splitter3);

    m_frPreview = new QGroupBox(QStringLiteral("選択原稿プレビュー"));
    m_frPreview->setObjectName(QStringLiteral("frPreview"));
    auto* preview = new QVBoxLayout(m_frPreview);
    auto* labels = new QHBoxLayout;
    m_labTitle = new QLabel(QStringLiteral("タイトル："), m_frPreview);
    m_labTitle->setObjectName(QStringLiteral("labTitle"));
    m_labTarget = new QLabel(QStringLiteral("メール対象："), m_frPreview);
    m_labTarget->setObjectName(QStringLiteral("labTarget"));
    labels->addWidget(m_labTitle, 1);
    labels->addWidget(m_labTarget, 0, Qt::AlignRight);  // right-aligned in the frame
    preview->addLayout(labels);
    auto* label2 = new QLabel(QStringLiteral("件名"), m_frPreview);
    label2->setObjectName(QStringLiteral("Label2"));
    preview->addWidget(label2);
    m_rtxtSubject = previewBox(QStringLiteral("rtxtSubject"), m_frPreview, true);
    preview->addWidget(m_rtxtSubject);
    auto* label1 = new QLabel(QStringLiteral("本文"), m_frPreview);
    label1->setObjectName(QStringLiteral("Label1"));
    preview->addWidget(label1);
    m_rtxtBody = previewBox(QStringLiteral("rtxtBody"), m_frPreview, false);
    preview->addWidget(m_rtxtBody, 1);
    auto* previewPane = new QWidget;
    previewPane->setObjectName(QStringLiteral("preview"));
    auto* previewLayout = new QVBoxLayout(previewPane);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->addWidget(m_frPreview);
    m_splitter3->addWidget(previewPane);

    m_frScenario = new QGroupBox(QStringLiteral("選択原稿を使用中のシナリオ・ステップ"));
    m_frScenario->setObjectName(QStringLiteral("frScenario"));
    auto* scenario = new QVBoxLayout(m_frScenario);
    m_fgStepList = new FlexGrid(QStringLiteral("fgStepList"), m_frScenario);
    scenario->addWidget(m_fgStepList);
    auto* scenarioPane = new QWidget;
    scenarioPane->setObjectName(QStringLiteral("scenario"));
    auto* scenarioLayout = new QVBoxLayout(scenarioPane);
    scenarioLayout->setContentsMargins(0, 0, 0, 0);
    scenarioLayout->addWidget(m_frScenario);
    m_splitter3->addWidget(scenarioPane);
    m_splitter3->setStretchFactor(0, 3);
    m_splitter3->setStretchFactor(1, 2);
    return detail;
}

void fStpDocument::connectHandlers() {
    connect(m_pbNew, &QPushButton::clicked, this, &fStpDocument::pbNew_Click);
    connect(m_pbEdit, &QPushButton::clicked, this, &fStpDocument::pbEdit_Click);
    connect(m_pbCopy, &QPushButton::clicked, this, &fStpDocument::pbCopy_Click);
    connect(m_pbDelete, &QPushButton::clicked, this, &fStpDocument::pbDelete_Click);
    connect(m_pbSelect, &QPushButton::clicked, this, &fStpDocument::pbSelect_Click);
    connect(m_pbClose, &QPushButton::clicked, this, &fStpDocument::pbClose_Click);
    connect(m_pbCategory, &QPushButton::clicked, this, &fStpDocument::pbCategory_Click);
    connect(m_pbSearch, &QPushButton::clicked, this, &fStpDocument::pbSearch_Click);
    connect(m_pbRefresh, &QPushButton::clicked, this, &fStpDocument::pbRefresh_Click);
    connect(m_pbUp, &QPushButton::clicked, this, &fStpDocument::pbUp_Click);
    connect(m_pbDown, &QPushButton::clicked, this, &fStpDocument::pbDown_Click);
    for (int i = 0; i < 3; ++i)
        connect(m_rbnTarget[i], &QToolButton::clicked, this, [this, i](bool pressed) { rbnTarget_Click(i, pressed); });
    connect(m_txtSearch, &VbTextBox::KeyDown, this, [this](int& keyCode, int&) {
        if (keyCode == 13)
            pbSearch_Click();
    });
    // A category or document made current by a press, a drag or the keys is the one shown.
    connect(m_fgCategoryList, &FlexGrid::RowChosen, this, [this](int) { fgCategoryList_Click(); });
    connect(m_fgDocumentList, &FlexGrid::RowChosen, this, [this](int) { fgDocumentList_Click(); });
    connect(m_fgDocumentList, &FlexGrid::BeforeMouseDown, this,
            [this](int button, int shift, int, int, bool& cancel) { fgDocumentList_BeforeMouseDown(button, shift, cancel); });
    connect(m_fgDocumentList, &FlexGrid::MouseUp, this,
            [this](int button, int shift, int, int) { fgDocumentList_MouseUp(button, shift); });
    connect(m_fgDocumentList, &QAbstractItemView::doubleClicked, this, [this] { fgDocumentList_DblClick(); });
    connect(m_mnuSelChecking, &QAction::triggered, this, [this] { mnuPopup_Click(0); });
    connect(m_mnuSelUnchecking, &QAction::triggered, this, [this] { mnuPopup_Click(1); });
    connect(m_mnuAllChecking, &QAction::triggered, this, [this] { mnuPopup_Click(2); });
    connect(m_mnuAllUnchecking, &QAction::triggered, this, [this] { mnuPopup_Click(3); });
    connect(m_rtxtSubject, &QTextEdit::textChanged, this, &fStpDocument::rtxtSubject_Change);
    connect(m_rtxtBody, &QTextEdit::textChanged, this, &fStpDocument::rtxtBody_Change);
    connect(m_rtxtBody, &QTextEdit::cursorPositionChanged, this, &fStpDocument::ShowCaretInfo);
    connect(m_splitter3, &QSplitter::splitterMoved, this, [this] { fitStepList(); });
    connect(m_splitter1, &QSplitter::splitterMoved, this, [this] { fitStepList(); });
}

// ---- opening

void fStpDocument::Show() {
    Form_Load();
    show();
    raise();
    activateWindow();
    SysLib::RestoreWindowPos(this, kWindowEntry, pixels(kMinWidthTwips), pixels(kMinHeightTwips));
    if (!m_searchBox) {
        m_searchBox = new cShadowTextBox(this);
        m_searchBox->setSourceTextBox(m_txtSearch);
        m_searchBox->setShadowText(QStringLiteral("タイトルを検索"));
    }
}

void fStpDocument::Form_Load() {
    m_returnCode = 0;
    m_closing = false;
    m_loaded = true;
    const bool updates = updatesEnabled();
    setUpdatesEnabled(false);
    setFont(QFont(QStringLiteral("Meiryo UI"), 9));
    InitControls();
    ldb::Database db;
    try {
        openDatabase(db);
    } catch (const AppError& e) {
        // Each load then opens the database for itself and reports its own failure.
        Logger().WarnOut(QStringLiteral("Form_Load"), e.number(), e.description(), e.source());
    }
    ldb::Database* shared = db.isSet() ? &db : nullptr;
    RefreshCategory(SelectCategoryId >= 1 ? SelectCategoryId : 0, shared);
    setTargetButton(DocumentTarget);
    if (SelectDocumentId >= 1) {
        SelectRefreshDocument(SelectDocumentId, shared);
    } else {
        const std::int32_t category =
            SelectCategoryId >= 1 ? SelectCategoryId : RefreshScenario(DocumentTarget, shared);
        RefreshDocument(category, DocumentTarget, shared);
    }
    try {
        mShellKt::CloseObjects(db);
    } catch (const AppError&) {
        db = {};
    }
    setUpdatesEnabled(updates);
}

void fStpDocument::setTargetButton(std::int32_t target) {
    for (int i = 0; i < 3; ++i)
        m_rbnTarget[i]->setChecked(i + 1 == target);
    paintTargetButtons();
}

void fStpDocument::paintTargetButtons() {
    for (QToolButton* b : m_rbnTarget) {
        if (b->isChecked())
            VbControl::setBackColor(b, kPressedColor);
        else
            b->setPalette(QApplication::palette(b));
    }
}

void fStpDocument::rbnTarget_Click(int index, bool pressed) {
    if (!pressed) {
        // The group keeps one button down: a pressed button stays pressed.
        m_rbnTarget[index]->setChecked(true);
        paintTargetButtons();
        return;
    }
    for (int i = 0; i < 3; ++i)
        if (i != index)
            m_rbnTarget[i]->setChecked(false);
    paintTargetButtons();
    DocumentTarget = index + 1;
    const int row = currentDataRow(m_fgCategoryList);
    if (m_fgCategoryList->Redraw() == 0 || m_fgCategoryList->Rows() <= 1 || row < 1)
        return;
    // Display-order changes not yet saved are dropped.
    RefreshDocument(cellNumber(m_fgCategoryList, row, QStringLiteral("区分ID")), DocumentTarget);
}

// ---- select and close

void fStpDocument::pbSelect_Click() {
    if (!SelectMode || m_fgDocumentList->Redraw() == 0 || m_busy || m_fgDocumentList->Rows() <= 1)
        return;
    const int row = currentDataRow(m_fgDocumentList);
    if (row < 1)
        return;
    OrderChange();
    SelectDocumentId = cellNumber(m_fgDocumentList, row, QStringLiteral("原稿ID"));
    m_selectDocumentTitle = cellText(m_fgDocumentList, row, QStringLiteral("タイトル"));
    m_returnCode = 1;
    close();
}

void fStpDocument::pbClose_Click() {
    OrderChange();
    m_returnCode = 0;
    close();
}

void fStpDocument::closeEvent(QCloseEvent* event) {
    if (m_loaded && !m_closing)
        Form_Unload();
    // Accepted without deleting: the window hides, the instance stays for the owner
    // and the next opening.
    event->accept();
}

void fStpDocument::Form_Unload() {
    m_closing = true;
    m_loaded = false;
    SelectCategoryId = 0;
    for (const QPointer<fStpDocEdit>& editor : m_editorHandles)
        if (editor && editor->isVisible())
            editor->close();
    m_editorHandles.clear();
    SysLib::SaveWindowPos(this, kWindowEntry);
    m_boxesReady = false;
    // The on-screen lists go with the window.
    m_fgDocumentList->setRows(1);
    m_fgStepList->setRows(1);
    hide();
    if (auto* owner = dynamic_cast<IDocumentListOwner*>(OwnerHandle.data()))
        owner->ReturnDocument(this, m_returnCode);
}

// ---- shared helpers

int fStpDocument::currentDataRow(const FlexGrid* grid) {
    const int row = grid->Row();
    return row >= 1 && row < grid->Rows() ? row : 0;
}

void fStpDocument::openDatabase(ldb::Database& db) {
    ++m_databaseOpens;
    mShellKt::OpenMainDatabase(db);
}

void fStpDocument::reportError(const AppError& e, const QString& procedure, const QString& caption, bool write) {
    fStpDocEdit::reportError(e, procedure, caption, write ? fStpDocEdit::Blocked::Shown : fStpDocEdit::Blocked::Quiet,
                             this);
}
