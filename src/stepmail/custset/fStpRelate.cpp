// fStpRelate: the rule or scenario choice of a rule-scenario link.
#include "stepmail/custset/fStpRelate.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/accounts/IStoreContext.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "stepmail/custset/fStpRelateRequest.h"
#include "stepmail/scenarios/ScenarioLists.h"
#include "stepmail/shared/mStepmailHelper.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

std::function<void(fStpRelate&)>& showHook() {
    static std::function<void(fStpRelate&)> hook;
    return hook;
}

void reportReadError(const AppError& e, const QString& procedure, QWidget* parent) {
    Logger().WarnOut(procedure, e.number(), e.description(), e.source());
    if (e.number() != 3050)
        showError(e, {.title = QStringLiteral("読み取り失敗"), .lineBreak = QStringLiteral("\r\n"), .parent = parent});
}

} // namespace

fStpRelate::fStpRelate(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fStpRelate"));
    mStepmailHelper::LoadStatusPictures(ImageList1);
    auto* root = new QVBoxLayout(this);
    labMessage = new QLabel(QStringLiteral("〇〇を選択してください。"), this);
    labMessage->setObjectName(QStringLiteral("labMessage"));
    root->addWidget(labMessage);
    fgRelateList = new FlexGrid(QStringLiteral("fgRelateList"), this);
    root->addWidget(fgRelateList, 1);
    fgStepTbl = new FlexGrid(QStringLiteral("fgStepTbl"), this);
    fgStepTmpl = new FlexGrid(QStringLiteral("fgStepTmpl"), this);
    fgStepTbl->hide();
    fgStepTmpl->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    pbSelect = new QPushButton(QStringLiteral(" 選択"), this);
    pbSelect->setObjectName(QStringLiteral("pbSelect"));
    pbClose = new QPushButton(QStringLiteral(" 閉じる"), this);
    pbClose->setObjectName(QStringLiteral("pbClose"));
    pbClose->setToolTip(QStringLiteral("画面を閉じます。"));
    buttons->addWidget(pbSelect);
    buttons->addWidget(pbClose);
    root->addLayout(buttons);
    connect(pbSelect, &QPushButton::clicked, this, &fStpRelate::pbSelect_Click);
    connect(pbClose, &QPushButton::clicked, this, &fStpRelate::pbClose_Click);
    connect(fgRelateList, &FlexGrid::MouseUp, this,
            [this](int button, int shift, int, int) { fgRelateList_MouseUp(button, shift); });
    resize(640, 400);
}

void fStpRelate::registerWindow() {
    WindowRegistry::registerFactory<fStpRelateRequest>([](const FeatureRequest& from, const fStpRelateRequest& r) -> QWidget* {
        QWidget* owner = r.owner != nullptr ? r.owner : from.menu;
        fStpRelate dlg(owner);
        dlg.SelectMode = r.selectMode;
        QList<std::int32_t> unused;
        const bool result = dlg.ShowDlg(owner, r.related, r.chosen != nullptr ? *r.chosen : unused);
        if (r.result != nullptr)
            *r.result = result;
        return nullptr;
    });
}

void fStpRelate::setShowHook(std::function<void(fStpRelate&)> hook) { showHook() = std::move(hook); }

QString fStpRelate::statement() const {
    if (SelectMode == 0)
        return QStringLiteral("SELECT * FROM ")
               + ldb::sqltext::bracketName(QStringLiteral("ルールマスタ") + StoreContext().SelectNumber())
               + QStringLiteral(" WHERE 種別=2 AND (固定条件 LIKE '登録日*' OR 固定条件 LIKE '成約日*' OR "
                                "固定条件 LIKE '最終帯送信日*') ORDER BY ルールNo");
    return QStringLiteral("SELECT Q_シナリオ.*,Q_配信ステップ数.カウント FROM Q_シナリオ INNER JOIN Q_配信ステップ数 "
                          "ON Q_シナリオ.シナリオID=Q_配信ステップ数.シナリオID WHERE Q_シナリオ.シナリオ削除フラグ = False "
                          "AND 分割番号=%1 ORDER BY シナリオ表示順")
        .arg(mStepmailHelper::StoreNumber());
}

bool fStpRelate::ShowDlg(QWidget* owner, const QList<std::int32_t>& related, QList<std::int32_t>& chosen) {
    m_result = false;
    if ((SelectMode != 0 && SelectMode != 1) || !hasCandidates())
        return false;
    m_numbers.clear();
    if (owner != nullptr && parentWidget() != owner)
        setParent(owner, windowFlags());
    setFont(QFont(QStringLiteral("Meiryo UI"), 9));
    QFont big = labMessage->font();
    big.setPointSize(10);
    labMessage->setFont(big);
    if (SelectMode == 0) {
        setWindowTitle(QStringLiteral("連動スケジュールルール選択 - ステップメール"));
        labMessage->setText(QStringLiteral("連動したいスケジュールルールを選択してください。"));
    } else {
        setWindowTitle(QStringLiteral("配信シナリオ選択 - ステップメール"));
        labMessage->setText(QStringLiteral("適用時に配信したいステップメールシナリオを選択してください。"));
    }
    initList();
    if (refresh(related)) {
        if (showHook())
            showHook()(*this);
        else
            exec();
    }
    chosen = m_numbers;
    return m_result;
}

bool fStpRelate::hasCandidates() {
    ldb::Database db;
    bool found = false;
    try {
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(statement(), ldb::RecordsetKind::Snapshot);
        found = !rs.eof();
        rs.close();
    } catch (const AppError& e) {
        mShellKt::CloseObjects(db);
        reportReadError(e, QStringLiteral("RefreshRelateScenario"), this);
        return false;
    }
    mShellKt::CloseObjects(db);
    if (!found)
        MsgBox::show(SelectMode == 0 ? QStringLiteral("連動可能なスケジュールルールが見つかりません。")
                                     : QStringLiteral("配信可能なステップメールシナリオが見つかりません。"),
                     MsgBox::vbExclamation | MsgBox::vbOKOnly,
                     SelectMode == 0 ? QStringLiteral("連動スケジュールルール選択") : QStringLiteral("配信シナリオ選択"),
                     parentWidget());
    return found;
}

void fStpRelate::initList() {
    const QStringList keys = SelectMode == 0
                                 ? QStringList{QStringLiteral("選択"), QStringLiteral("ルール名"), QStringLiteral("メモ"),
                                               QStringLiteral("固定条件"), QStringLiteral("指定時間"), QStringLiteral("ルールNo")}
                                 : QStringList{QStringLiteral("選択"), QStringLiteral("シナリオ名"), QStringLiteral("稼働状況"),
                                               QStringLiteral("ステップ数"), QStringLiteral("配信者数"), QStringLiteral("シナリオID")};
    FlexGrid* g = fgRelateList;
    ScenarioLists::SetupColumns(*g, keys);
    g->setFrozenCols(1);
    g->setColDataType(1, FlexGrid::DTBoolean);
    g->setColHidden(6, true);
    g->AutoSize(0, g->Cols() - 1);
    g->AutoSizeRows();
}

bool fStpRelate::refresh(const QList<std::int32_t>& related) {
    FlexGrid* g = fgRelateList;
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(statement(), ldb::RecordsetKind::Snapshot);
        if (!rs.eof()) {
            g->setRedraw(0);
            g->setRows(1);
            for (; !rs.eof(); rs.moveNext()) {
                const auto number = std::int32_t(rs[SelectMode == 0 ? u"ルールNo" : u"シナリオID"].toLong(0));
                if (related.contains(number))
                    continue;
                const int row = g->Rows();
                g->setRows(row + 1);
                g->setCellChecked(row, 1, FlexGrid::Unchecked);
                g->setTextMatrix(row, 6, QString::number(number));
                if (SelectMode == 0) {
                    int col = 2;
                    for (const char16_t* f : {u"ルール名", u"メモ", u"固定条件", u"指定時間"})
                        g->setTextMatrix(row, col++, rs[f].text());
                } else {
                    g->setTextMatrix(row, 2, rs[u"シナリオ名"].text());
                    g->setTextMatrix(row, 4, mStepmailHelper::GetStepSummaryText(db, number, std::int32_t(rs[u"カウント"].toLong(0)),
                                                                                 *fgStepTbl, *fgStepTmpl));
                    g->setTextMatrix(row, 5, mStepmailHelper::GetListCountString(db, number));
                    const bool running = rs[u"シナリオ配信フラグ"].toBool();
                    g->setTextMatrix(row, 3, running ? QStringLiteral("稼働中") : QStringLiteral("非稼働"));
                    g->setCellPicture(row, 3, ImageList1.picture(running ? QStringLiteral("GREEN") : QStringLiteral("RED")), 1);
                }
            }
            g->AutoSize(0, g->Cols() - 1);
            g->AutoSizeRows();  // two-line cells give two-line rows
            g->setRedraw(2);
        }
        rs.close();
    } catch (const AppError& e) {
        mShellKt::CloseObjects(db);
        reportReadError(e, SelectMode == 0 ? QStringLiteral("RefreshRelateRule") : QStringLiteral("RefreshRelateScenario"), this);
        return false;
    }
    mShellKt::CloseObjects(db);
    return true;
}

void fStpRelate::fgRelateList_MouseUp(int button, int shift) {
    mStepmailHelper::ToggleClickedCheck(*fgRelateList, 1, button, shift);
}

void fStpRelate::pbSelect_Click() {
    FlexGrid* g = fgRelateList;
    if (g->Rows() <= 1 || g->Row() < 1)
        return;
    m_numbers = mStepmailHelper::CheckedNumbers(*g, 1, 6);
    if (m_numbers.isEmpty())
        m_numbers << std::int32_t(g->TextMatrix(g->Row(), 6).toLongLong());
    m_result = true;
    accept();
}

void fStpRelate::pbClose_Click() {
    m_result = false;
    m_numbers.clear();
    reject();
}
