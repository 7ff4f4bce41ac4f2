#include "property/evaluation/fEvaluationPrev.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/log/ErrorInfo.h"
#include "platform/db/Database.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbFormat.h"
#include "property/evaluation/cEvaluation.h"
#include "ui/grid/FlexGrid.h"

namespace {
constexpr int kColOutline = 1, kColPoints = 2, kColAverage = 3;
constexpr int kBlue = 0x00FF0000, kRed = 0x000000FF;  // BGR colour values
const QString kBreak = QStringLiteral("\n");

QLabel* panel(QWidget* parent, const QString& name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(80);
    return l;
}
} // namespace

fEvaluationPrev::fEvaluationPrev(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("fEvaluationPrev"));
    setWindowTitle(QStringLiteral("評価点内訳"));
    setModal(true);

    m_grid = new FlexGrid(QStringLiteral("VSFlexGrid1"), this);
    m_grid->setCols(4);
    m_grid->setRows(1);
    m_grid->setColHidden(0, true);
    const struct { int col; const char16_t* key; int width; int align; } cols[] = {
        {kColOutline, u"評価概要", 4740, 1}, {kColPoints, u"評価点", 1245, 7}, {kColAverage, u"平均", 1000, 7}};
    for (const auto& c : cols) {
        const QString key = QString::fromUtf16(c.key);
        m_grid->setColKey(c.col, key);
        m_grid->setTextMatrix(0, c.col, key);
        m_grid->setColWidth(c.col, c.width);
        m_grid->setColAlignment(c.col, c.align);
        m_grid->setFixedAlignment(c.col, 4);
    }
    m_grid->setColHidden(kColAverage, true);
    m_grid->setSelectionMode(FlexGrid::SelByRow);
    m_grid->setMinimumSize(420, 240);

    auto* labCondition = new QLabel(QStringLiteral("総評価点"), this);
    labCondition->setObjectName(QStringLiteral("labCondition(0)"));
    m_pnEvaluation = panel(this, QStringLiteral("pnEvaluation(0)"));
    auto* label1 = new QLabel(QStringLiteral("評価点平均"), this);
    label1->setObjectName(QStringLiteral("Label1(0)"));
    m_pnAvg = panel(this, QStringLiteral("pnAvg(0)"));

    m_command1 = new QPushButton(QStringLiteral("クリップボードにコピー"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setAutoDefault(false);
    m_ssCommand1 = new QPushButton(QStringLiteral("OK"), this);
    m_ssCommand1->setObjectName(QStringLiteral("SSCommand1"));

    auto* panels = new QHBoxLayout;
    panels->addWidget(labCondition);
    panels->addWidget(m_pnEvaluation);
    panels->addSpacing(16);
    panels->addWidget(label1);
    panels->addWidget(m_pnAvg);
    panels->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_command1);
    buttons->addStretch();
    buttons->addWidget(m_ssCommand1);
    auto* top = new QVBoxLayout(this);
    top->addWidget(m_grid);
    top->addLayout(panels);
    top->addLayout(buttons);

    connect(m_command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(m_ssCommand1, &QPushButton::clicked, this, &QDialog::accept);
}

void fEvaluationPrev::ShowBreakdown(QWidget* parent, std::int32_t bukkenNo, std::int16_t syubetu,
                                   std::int16_t point) {
    fEvaluationPrev w(parent);
    w.setBukkenNo(bukkenNo);
    w.setSyubetu(syubetu);
    w.setEvaluationPoint(point);
    w.exec();
}

void fEvaluationPrev::showEvent(QShowEvent* event) {
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void fEvaluationPrev::Form_Load() {
    m_loaded = true;
    m_grid->setRows(1);
    const QString no = QString::number(m_bukkenNo);
    setWindowTitle(QStringLiteral("物件番号:") + no + QStringLiteral("の評価点内訳"));
    m_report = QStringLiteral("【物件番号:") + no + QStringLiteral("の評価点内訳】") + kBreak + kBreak;

    cEvaluation evaluation;
    evaluation.setOutputMode(true);
    ldb::Database none;
    const double total = evaluation.SetEvaluationDetails(m_bukkenNo, nullptr, true, none);
    double average = 0;
    try {
        ldb::Database db;
        average = evaluation.GetEvaluationAvarage(m_syubetu, db);
    } catch (const AppError& e) {
        showError(e, {.title = QStringLiteral("評価点内訳"), .procedure = QStringLiteral("fEvaluationPrev.Form_Load"),
                      .parent = this});
    }
    m_pnEvaluation->setText(VbFormat::Str(total));
    m_pnAvg->setText(VbFormat::Str(average));
    FillBreakdown(evaluation.Outline());

    m_report += kBreak + QStringLiteral("【総評価点】") + kBreak + VbFormat::Str(total) + kBreak + kBreak
                + QStringLiteral("【評価点平均】") + kBreak + VbFormat::Str(average);
}

void fEvaluationPrev::FillBreakdown(const QStringList& lines) {
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        // The points never hold a comma; a keyword or feature name may.
        const QString& line = lines[i];
        const qsizetype comma = line.lastIndexOf(QLatin1Char(','));
        const QString description = comma < 0 ? line : line.left(comma);
        const double points = comma < 0 ? 0 : VbConvert::Val(line.mid(comma + 1));
        const QString text = points > 0 ? QStringLiteral("+") + VbFormat::Str(points) : VbFormat::Str(points);

        const int row = m_grid->Rows();
        m_grid->setRows(row + 1);
        m_grid->setTextMatrix(row, kColOutline, description);
        m_grid->setTextMatrix(row, kColPoints, text);
        for (int c = 1; c < m_grid->Cols(); ++c)
            m_grid->setCellForeColor(row, c, points >= 0 ? kBlue : kRed);

        m_report += text + QStringLiteral("　…　") + description + kBreak;
    }
}

void fEvaluationPrev::Command1_Click() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(m_report);
}
