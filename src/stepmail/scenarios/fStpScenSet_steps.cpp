// fStpScenSet: the step list built from the step work table, the numbering of the
// live steps, copy and delete, picking a step for the panel, the summary panels.

#include <QStyle>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/log/ErrorInfo.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "stepmail/scenarios/fStpScenSet.h"
#include "stepmail/shared/mStepmailHelper.h"
#include "ui/grid/FlexGrid.h"

namespace {

QString S(const char16_t* s) { return QString::fromUtf16(s); }

const QString kAction = QStringLiteral("Action");

QString unitText(qint64 unit) {
    switch (unit) {
    case 0: return QStringLiteral("日後");
    case 1: return QStringLiteral("週間後");
    case 2: return QStringLiteral("ヵ月後");
    case 3: return QStringLiteral("年後");
    default: return QString();
    }
}

bool live(const HiddenGrid& g, int r) { return !g.value(r, S(u"ステップ削除フラグ")).toBool(); }

} // namespace

void fStpScenSet::buildSteps(QWidget* frame) {
    auto* v = new QVBoxLayout(frame);
    auto* top = new QHBoxLayout;
    pbStepCopy = new QPushButton(QStringLiteral(" コピー"), frame);
    pbStepCopy->setObjectName(QStringLiteral("pbStepCopy"));
    // A picture button: the bin beside its caption.
    pbStepDelete = new QPushButton(QStringLiteral(" 削除"), frame);
    pbStepDelete->setObjectName(QStringLiteral("pbStepDelete"));
    pbStepDelete->setIcon(pbStepDelete->style()->standardIcon(QStyle::SP_TrashIcon));
    labMessage = new QLabel(QStringLiteral("一覧から選択してください"), frame);
    labMessage->setObjectName(QStringLiteral("labMessage"));
    top->addWidget(pbStepCopy);
    top->addWidget(pbStepDelete);
    top->addStretch(1);
    top->addWidget(labMessage);
    v->addLayout(top);

    fgStepList = new FlexGrid(QStringLiteral("fgStepList"), frame);
    const QStringList keys = {S(u"No"),        S(u"ステップID"), S(u"ステップ名"),  S(u"配信間隔"),  S(u"間隔単位"),
                              S(u"配信時間"),   S(u"PC配信可"),  S(u"携帯配信可"), S(u"PCタイトル"), S(u"携帯タイトル")};
    fgStepList->setRows(1);
    fgStepList->setCols(int(keys.size()) + 1);
    for (int i = 0; i < keys.size(); ++i) {
        const int c = i + 1;
        fgStepList->setColKey(c, keys[i]);
        fgStepList->setTextMatrix(0, c, keys[i]);
        fgStepList->setFixedAlignment(c, 4);
    }
    for (const QString& key : {S(u"PC配信可"), S(u"携帯配信可")}) {
        const int c = fgStepList->ColIndex(key);
        fgStepList->setColDataType(c, FlexGrid::DTBoolean);
        fgStepList->setColFormat(c, QStringLiteral("○;×"));
        fgStepList->setColAlignment(c, 4);
    }
    fgStepList->setColHidden(fgStepList->ColIndex(S(u"ステップID")), true);
    fgStepList->setColHidden(fgStepList->ColIndex(S(u"ステップ名")), true);
    fgStepList->setSelectionMode(FlexGrid::SelByRow);
    fgStepList->AutoSize(0, fgStepList->Cols() - 1);
    v->addWidget(fgStepList, 1);

    buildPanel(frame);
    v->addWidget(frStepEdit);

    connect(pbStepCopy, &QPushButton::clicked, this, &fStpScenSet::pbStepCopy_Click);
    connect(pbStepDelete, &QPushButton::clicked, this, &fStpScenSet::pbStepDelete_Click);
    connect(fgStepList, &FlexGrid::RowChosen, this, &fStpScenSet::fgStepList_Click);
}

void fStpScenSet::RenumberSteps() {
    HiddenGrid& g = m_data.fgStepTbl;
    std::int32_t no = 0;
    for (int r = 1; r <= g.rows(); ++r) {
        if (!live(g, r))
            continue;
        ++no;
        // A stored row whose number moves is marked, so that the save stores the number
        // the planned sends are computed from (a new row is written whole anyway).
        if (g.number(r, S(u"ステップNo")) != no) {
            g.set(r, S(u"ステップNo"), no);
            if (!(g.number(r, kAction) & HiddenGrid::New))
                g.set(r, kAction, g.number(r, kAction) | HiddenGrid::Changed);
        }
    }
}

int fStpScenSet::FindStepRow(std::int32_t stepNo) const {
    const HiddenGrid& g = m_data.fgStepTbl;
    for (int r = 1; r <= g.rows(); ++r)
        if (g.number(r, S(u"ステップNo")) == stepNo && live(g, r))
            return r;
    return 0;
}

std::int32_t fStpScenSet::GetNextStepNo() const {
    const HiddenGrid& g = m_data.fgStepTbl;
    qint64 best = 0;
    for (int r = 1; r <= g.rows(); ++r)
        if (live(g, r))
            best = qMax(best, g.number(r, S(u"ステップNo")));
    return std::int32_t(best + 1);
}

void fStpScenSet::RefreshStep() {
    const HiddenGrid& g = m_data.fgStepTbl;
    fgStepList->setRedraw(0);
    fgStepList->setRows(1);
    if (g.rows() > 0) {
        RenumberSteps();
        for (int r = 1; r <= g.rows(); ++r) {
            if (!live(g, r))
                continue;
            const int row = fgStepList->Rows();
            fgStepList->setRows(row + 1);
            const auto put = [&](const char16_t* key, const QString& text) {
                fgStepList->setTextMatrix(row, fgStepList->ColIndex(S(key)), text);
            };
            put(u"No", QString::number(g.number(r, S(u"ステップNo"))));
            put(u"ステップID", QString::number(g.number(r, S(u"ステップID"))));
            put(u"ステップ名", g.value(r, S(u"ステップ名")).toString());
            put(u"配信間隔", QString::number(g.number(r, S(u"間隔"))));
            const qint64 unit = g.number(r, S(u"間隔単位")), hour = g.number(r, S(u"配信時間"));
            put(u"間隔単位", unitText(unit));
            fgStepList->setCellData(row, fgStepList->ColIndex(S(u"間隔単位")), unit);
            put(u"配信時間", QString::number(hour) + QStringLiteral(":00"));
            fgStepList->setCellData(row, fgStepList->ColIndex(S(u"配信時間")), hour);
            const auto flag = [&](const char16_t* key, const char16_t* field) {
                put(key, g.value(r, S(field)).toBool() ? QStringLiteral("-1") : QStringLiteral("0"));
            };
            flag(u"PC配信可", u"PC原稿配信可");
            flag(u"携帯配信可", u"携帯原稿配信可");
            put(u"PCタイトル", g.value(r, S(u"PCタイトル")).toString());
            put(u"携帯タイトル", g.value(r, S(u"携帯タイトル")).toString());
        }
    }
    fgStepList->AutoSize(0, fgStepList->Cols() - 1);
    fgStepList->AutoSizeRows();
    fgStepList->setRedraw(1);
    RefreshStepSummary();
}

bool fStpScenSet::RefreshStepReported() {
    try {
        RefreshStep();
        return true;
    } catch (const AppError& e) {
        fgStepList->setRedraw(1);
        showError(e, {.lineBreak = QStringLiteral("\r\n"), .parent = this});
        return false;
    }
}

void fStpScenSet::RefreshStepSummary() {
    m_data.fgStepTmpl = m_data.fgStepTbl;
    pnStepCount->setText(QStringLiteral("ステップ数：") + QString::number(fgStepList->Rows() - 1) + QStringLiteral(" 件"));
    pnStepInterval->setText(QStringLiteral("配信期間(最短)：") +
                            QString::number(mStepmailHelper::GetShortestDeliveryDays(m_data.fgStepTbl)) +
                            QStringLiteral(" 日間"));
    if (m_debugPanels.size() == 4) {
        m_debugPanels[0]->setText(QStringLiteral("SCENARIO:%1").arg(m_data.fgScenarioTbl.rows()));
        m_debugPanels[1]->setText(QStringLiteral("STEP:%1").arg(m_data.fgStepTbl.rows()));
        m_debugPanels[2]->setText(QStringLiteral("TEMPLATE:%1").arg(m_data.fgStepTmpl.rows()));
        m_debugPanels[3]->setText(QStringLiteral("EDITSTEP:%1").arg(TargetStepNo));
    }
}

void fStpScenSet::fgStepList_Click() {
    const int mode = stepMode();
    if (IsEditStepChanged(mode, false)) {
        const int clicked = fgStepList->Row();
        const int answer = MsgBox::show(mode == 0 ? QStringLiteral("ステップ内容が登録されてません。登録しますか？")
                                                  : QStringLiteral("ステップ内容が変更されています。更新しますか？"),
                                        MsgBox::vbYesNoCancel | MsgBox::vbQuestion | MsgBox::vbDefaultButton3,
                                        QStringLiteral("ステップ設定"), this);
        if (answer == MsgBox::vbCancel) {
            headingCurrent();
            return;
        }
        if (answer == MsgBox::vbYes) {
            if (!CheckStepDocument())
                return;
            pbStepApply_Click();
            if (mode == 0)
                return;
            fgStepList->Select(clicked, 1);
        }
    }
    const int row = fgStepList->Row();
    if (fgStepList->Rows() <= 1 || row < 1)
        return;
    TargetStepNo = fgStepList->TextMatrix(row, fgStepList->ColIndex(S(u"No"))).toInt();
    rbnStepEdit[0]->setChecked(false);
    rbnStepEdit[1]->setChecked(true);
    showRibbonColour(rbnStepEdit[0], false);
    rbnStepEdit_Click(1, true);
    SetStepEditEnabled(true, true);
    ShowEditStep(TargetStepNo);
    pbStepApply->setEnabled(true);
    labMessage->hide();
}

void fStpScenSet::pbStepCopy_Click() {
    const int current = fgStepList->Row();
    if (fgStepList->Rows() <= 1 || current < 1)
        return;
    const std::int32_t n = fgStepList->TextMatrix(current, fgStepList->ColIndex(S(u"No"))).toInt();
    if (MsgBox::show(QStringLiteral("No %1 をコピーしますか？\r\n\r\n( コピーしたステップは一番最後に追加されます。 )").arg(n),
                     MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, QStringLiteral("ステップコピー"),
                     this) != MsgBox::vbYes)
        return;
    HiddenGrid& g = m_data.fgStepTbl;
    if (const int r = FindStepRow(n); r > 0) {
        const int copy = g.appendRow();
        for (const QString& key : g.keys())
            g.set(copy, key, g.value(r, key));
        g.set(copy, S(u"ステップID"), 0);
        g.set(copy, S(u"ステップ名"), QStringLiteral("コピー ") + g.value(r, S(u"ステップ名")).toString());
        if (g.number(r, S(u"間隔")) == 0 && g.number(r, S(u"間隔単位")) == 0)
            g.set(copy, S(u"間隔"), 1);
        g.set(copy, kAction, g.number(r, kAction) | HiddenGrid::New);
    }
    if (!RefreshStepReported())
        return;
    if (fgStepList->Rows() > 1) {
        fgStepList->ShowCell(fgStepList->Rows() - 1, 0);
        fgStepList->Select(fgStepList->Rows() - 1, 0);
    }
    if (stepMode() == 0)
        rbnStepEdit_Click(0, true);
}

void fStpScenSet::pbStepDelete_Click() {
    const int current = fgStepList->Row();
    if (fgStepList->Rows() <= 1 || current < 1)
        return;
    const std::int32_t n = fgStepList->TextMatrix(current, fgStepList->ColIndex(S(u"No"))).toInt();
    if (MsgBox::show(QStringLiteral("No %1 を削除しますか？\r\n\r\n( 削除したステップNo以降のデータは繰り上がります。 )").arg(n),
                     MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, QStringLiteral("ステップ削除"),
                     this) != MsgBox::vbYes)
        return;
    HiddenGrid& g = m_data.fgStepTbl;
    if (const int r = FindStepRow(n); r > 0) {
        if (g.number(r, kAction) & HiddenGrid::New) {
            g.removeRow(r);
        } else {
            g.set(r, S(u"ステップ削除フラグ"), true);
            g.set(r, kAction, g.number(r, kAction) | HiddenGrid::Deleted);
        }
    }
    if (!RefreshStepReported())  // the later steps move up one number and are marked changed
        return;
    if (fgStepList->Rows() > 1) {
        const int row = qMin(current, fgStepList->Rows() - 1);
        fgStepList->ShowCell(row, 0);
        fgStepList->Select(row, 0);
    }
    if (stepMode() == 0)
        rbnStepEdit_Click(0, true);
}
