/*
 * Prepares tests that drive the settings window against the fixture's database. SetUp replaces the
 * message box handler, so each question is recorded in boxes and answered with the current value
 * of answer, without waiting for a user. Tests first write parameters and insert master or
 * condition rows, then call open, because loading the window reads them. After that they act
 * through direct handler calls or real mouse clicks, and check the result with cell, rows and
 * count.
 */
#pragma once
// The settings window on the evaluation fixture: scripted answers, line and station
// captions, master rows and small helpers to reach the window's controls.

#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "EvaluationFixture.h"
#include "core/input/cSpinBox.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "property/evaluation/fEvaluation.h"
#include "support/QueryRows.h"
#include "ui/grid/FlexGrid.h"

class EvaluationWindowTest : public EvaluationFixture {
public:
    void SetUp() override {
        EvaluationFixture::SetUp();
        // The handler reads answer at the moment of each request, so a test can switch from cancel
        // to OK between two clicks.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes.append(r);
            return answer;
        });
        ConfigSetting.TrainNm = QStringLiteral("沿線");
        ConfigSetting.StationNm = QStringLiteral("駅");
    }

    // The codes belong to kinds 0, 1 and 2 in this order. Call it before open, as an existing
    // cEvaluation keeps its old values.
    void writeParameters(const QString& k, const QString& z, const QString& p, std::int16_t room = 2) {
        cEvaluation e;
        e.setEvaluationItemCode({k, z, p});
        e.setRoomPoint(room);
        e.WriteEvaluationParameter();
    }
    void addLine(int no, const QString& name) {
        db.execute(QStringLiteral("INSERT INTO 沿線マスタ (沿線番号,沿線名) VALUES (?,?)"), {no, name});
    }
    void addStation(int line, int no, const QString& name) {
        db.execute(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号,駅番号,駅名) VALUES (?,?,?)"), {line, no, name});
    }
    void addRank(int list, int no, const QString& name) {
        db.execute(QStringLiteral("INSERT INTO ランクマスタ (切替フラグ,番号,ランク名称) VALUES (?,?,?)"), {list, no, name});
    }
    // A true range flag is stored as -1, and the tests read it back as "True".
    void addRangeNumbered(int category, int number, int priority, const QString& bound, bool atLeast, double points) {
        db.execute(QStringLiteral("INSERT INTO 評価条件マスタ (評価タイプ,評価カテゴリ,番号,優先順位,評価条件,評価範囲,評価点) "
                                  "VALUES (2,?,?,?,?,?,?)"),
                   {category, number, priority, bound, atLeast ? -1 : 0, points});
    }

    // Loads the window but does not show it. Tests that send mouse or key events have to call show
    // themselves.
    std::unique_ptr<fEvaluation> open() {
        auto w = std::make_unique<fEvaluation>();
        w->Form_Load();
        return w;
    }
    static QString cell(FlexGrid* g, int row, const char* key) {
        return g->TextMatrix(row, g->ColIndex(QString::fromUtf8(key)));
    }
    // Picks a data row of a condition grid as a click would.
    static void pick(fEvaluation& w, int tab, int row) {
        FlexGrid* g = tab == 0 ? w.VSFlexGrid2 : tab == 1 ? w.VSFlexGrid3 : w.VSFlexGrid4;
        // The current row is set first, because the click handler is given the tab and not the
        // row.
        g->setRow(row);
        w.ConditionGrid_Click(tab);
    }
    // A click on a data row of a kind's item grid (the window shown first).
    static void markKind(fEvaluation& w, int kind, int row) {
        if (!w.isVisible()) {
            w.show();
            // A failed ASSERT leaves this helper but not the calling test, which then goes on
            // without the mark.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        }
        FlexGrid* g = w.VSFlexGrid1[std::size_t(kind)];
        // The grid counts its header row and a leading column, the model counts neither: grid row
        // 1 is model row 0.
        const QModelIndex at = g->model()->index(row - 1, g->ColIndex(QStringLiteral("項目")) - 1);
        // The row has to be scrolled into view, or the click position could lie outside the
        // viewport.
        g->scrollTo(at);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(at).center());
    }
    QStringList rows(const QString& sql) { return queryRows(db, sql); }
    // The condition is pasted in as SQL, so it must come from the test itself.
    int count(const QString& where) {
        return rows(QStringLiteral("SELECT COUNT(*) FROM 評価条件マスタ WHERE ") + where).value(0).toInt();
    }

    int answer = MsgBox::vbOK;
};
