// fStpScenario: the read-only scenario list.

#include "stepmail/scenarios/fStpScenario.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/accounts/IStoreContext.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "stepmail/scenarios/ScenarioLists.h"
#include "stepmail/shared/mStepmailHelper.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

void fStpScenario::registerWindow() {
    WindowRegistry::registerFactory<fStpScenarioRequest>(
        [](const FeatureRequest& from, const fStpScenarioRequest& r) -> QWidget* {
            auto* w = new fStpScenario;
            w->OwnerHandle = r.OwnerHandle != nullptr ? r.OwnerHandle : from.menu;
            w->Form_Load();
            w->show();
            return w;
        });
}

fStpScenario::fStpScenario(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("fStpScenario"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(QFont(QStringLiteral("Meiryo UI"), 9));
    auto* v = new QVBoxLayout(this);
    m_list = new FlexGrid(QStringLiteral("fgScenarioList"), this);
    v->addWidget(m_list, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* pbClose = new QPushButton(QStringLiteral(" 閉じる"), this);
    pbClose->setObjectName(QStringLiteral("pbClose"));
    buttons->addWidget(pbClose);
    v->addLayout(buttons);
    connect(pbClose, &QPushButton::clicked, this, &QWidget::close);
    resize(640, 480);
}

void fStpScenario::Form_Load() {
    setWindowTitle(StoreContext().AddCaptionInfo(QStringLiteral("シナリオ管理 - ステップメール")));
    FlexGrid& g = *m_list;
    const QStringList keys = {QStringLiteral("区分名"), QStringLiteral("シナリオ名"), QStringLiteral("状態"),
                              QStringLiteral("ステップ数"), QStringLiteral("シナリオID")};
    ScenarioLists::SetupColumns(g, keys);
    g.setColHidden(g.ColIndex(QStringLiteral("シナリオID")), true);
    ScenarioLists::ReadInto(this, g, [&g](ldb::Database& db) {
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral(
                "SELECT "
                "Q_シナリオ.シナリオID,Q_シナリオ.区分名,Q_シナリオ.シナリオ名,Q_シナリオ.シナリオ配信フラグ,"
                "Q_配信ステップ数.カウント FROM Q_シナリオ LEFT JOIN Q_配信ステップ数 ON "
                "Q_シナリオ.シナリオID=Q_配信ステップ数.シナリオID WHERE Q_シナリオ.分割番号=") +
                QString::number(mStepmailHelper::StoreNumber()) +
                QStringLiteral(" AND Q_シナリオ.シナリオ削除フラグ=False ORDER BY Q_シナリオ.区分表示順,"
                               "Q_シナリオ.シナリオ表示順,Q_シナリオ.シナリオID"),
            ldb::RecordsetKind::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            const int row = ScenarioLists::AppendRow(g);
            const QString category = rs[u"区分名"].text();
            g.setTextMatrix(row, 1, category.isEmpty() ? QStringLiteral("(区分無し)") : category);
            g.setTextMatrix(row, 2, rs[u"シナリオ名"].text());
            g.setTextMatrix(row, 3,
                            rs[u"シナリオ配信フラグ"].toBool() ? QStringLiteral("配信中")
                                                               : QStringLiteral("停止中"));
            g.setTextMatrix(row, 4, QString::number(rs[u"カウント"].toLong(0)));
            g.setTextMatrix(row, 5, QString::number(rs[u"シナリオID"].toLong(0)));
        }
        rs.close();
    });
}

void fStpScenario::closeEvent(QCloseEvent* e) {
    e->accept();
    if (m_returned)
        return;
    m_returned = true;
    hide();
    if (auto* owner = dynamic_cast<IScenarioListOwner*>(OwnerHandle.data()))
        owner->ReturnScenario(this);
}
