// fStpScenSet: the read-only display of one scenario and its steps.

#include "stepmail/scenarios/fStpScenSet.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/accounts/IStoreContext.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "stepmail/scenarios/ScenarioLists.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

QString intervalText(qint64 count, qint64 unit) {
    const char* units[] = {"日", "週", "ヵ月", "年"};
    return QString::number(count) + (unit >= 0 && unit <= 3 ? QString::fromUtf8(units[unit]) : QString());
}

QString targetText(qint64 target) {
    if ((target & 3) == 3)
        return QStringLiteral("PC・携帯");
    if (target & 1)
        return QStringLiteral("PC");
    if (target & 2)
        return QStringLiteral("携帯");
    return QString();
}

} // namespace

void fStpScenSet::registerWindow() {
    WindowRegistry::registerFactory<fStpScenSetRequest>(
        [](const FeatureRequest& from, const fStpScenSetRequest& r) -> QWidget* {
            auto* w = new fStpScenSet;
            w->screenMode = r.screenMode;
            w->OwnerHandle = r.OwnerHandle != nullptr ? r.OwnerHandle : from.menu;
            w->scenarioId = r.scenarioId;
            w->Form_Load();
            w->show();
            return w;
        });
}

fStpScenSet::fStpScenSet(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("fStpScenSet"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(QFont(QStringLiteral("Meiryo UI"), 9));
    auto* v = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    const auto label = [&](const char* name, const char* caption) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(QString::fromUtf8(caption), l);
        return l;
    };
    m_name = label("labScenarioName", "シナリオ名");
    m_category = label("labCategory", "区分");
    m_target = label("labTarget", "配信対象");
    m_state = label("labState", "状態");
    v->addLayout(form);
    m_steps = new FlexGrid(QStringLiteral("fgStepList"), this);
    v->addWidget(m_steps, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* pbClose = new QPushButton(QStringLiteral(" 閉じる"), this);
    pbClose->setObjectName(QStringLiteral("pbClose"));
    buttons->addWidget(pbClose);
    v->addLayout(buttons);
    connect(pbClose, &QPushButton::clicked, this, &QWidget::close);
    resize(720, 480);
}

QString fStpScenSet::ScenarioText() const {
    return QStringList{m_name->text(), m_category->text(), m_target->text(), m_state->text()}.join(u'|');
}

void fStpScenSet::Form_Load() {
    setWindowTitle(StoreContext().AddCaptionInfo(QStringLiteral("シナリオ - ステップメール")));
    FlexGrid& g = *m_steps;
    const QStringList keys = {QStringLiteral("ステップNo"), QStringLiteral("ステップ名"),
                              QStringLiteral("間隔"),       QStringLiteral("配信時間"),
                              QStringLiteral("PC原稿"),     QStringLiteral("携帯原稿")};
    ScenarioLists::SetupColumns(g, keys);
    ScenarioLists::ReadInto(this, g, [this, &g](ldb::Database& db) {
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral(
                "SELECT シナリオ名,区分名,配信対象,シナリオ配信フラグ FROM Q_シナリオ WHERE シナリオID=") +
                QString::number(scenarioId),
            ldb::RecordsetKind::Snapshot);
        if (!rs.eof()) {
            m_name->setText(rs[u"シナリオ名"].text());
            const QString category = rs[u"区分名"].text();
            m_category->setText(category.isEmpty() ? QStringLiteral("(区分無し)") : category);
            m_target->setText(targetText(rs[u"配信対象"].toLong(0)));
            m_state->setText(rs[u"シナリオ配信フラグ"].toBool() ? QStringLiteral("配信中")
                                                                : QStringLiteral("停止中"));
        }
        rs.close();
        rs = db.openRecordset(
            QStringLiteral("SELECT ステップNo,ステップ名,間隔,間隔単位,配信時間,PCタイトル,携帯タイトル "
                           "FROM Q_ステップ WHERE シナリオID=") +
                QString::number(scenarioId) +
                QStringLiteral(" AND ステップ削除フラグ=False ORDER BY ステップNo"),
            ldb::RecordsetKind::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            const int row = ScenarioLists::AppendRow(g);
            g.setTextMatrix(row, 1, QString::number(rs[u"ステップNo"].toLong(0)));
            g.setTextMatrix(row, 2, rs[u"ステップ名"].text());
            g.setTextMatrix(row, 3, intervalText(rs[u"間隔"].toLong(0), rs[u"間隔単位"].toLong(0)));
            g.setTextMatrix(row, 4, QString::number(rs[u"配信時間"].toLong(0)) + QStringLiteral("時"));
            g.setTextMatrix(row, 5, rs[u"PCタイトル"].text());
            g.setTextMatrix(row, 6, rs[u"携帯タイトル"].text());
        }
        rs.close();
    });
}

void fStpScenSet::closeEvent(QCloseEvent* e) {
    e->accept();
    if (m_returned)
        return;
    m_returned = true;
    hide();
    if (auto* owner = dynamic_cast<IScenarioSetOwner*>(OwnerHandle.data()))
        owner->ReturnScenarioSet(this, 0);
}
