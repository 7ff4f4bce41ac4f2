#pragma once
// The breakdown of one property's evaluation points: one row per condition that
// counted (with its points: positive with "+", 0 and above blue, negative red), the
// total (never below 0, so the lines may not add up to it) and the average points
// of the property's kind; the same as plain text on the clipboard. Computed afresh
// from the stored property with a new cEvaluation each time the window loads.
//
// The opener sets BukkenNo, Syubetu and EvaluationPoint, then shows the window
// modally (ShowBreakdown does both); the window loads when it is first shown.

#include <QDialog>
#include <QStringList>
#include <cstdint>

class FlexGrid;
class QLabel;
class QPushButton;

class fEvaluationPrev : public QDialog {
    Q_OBJECT
public:
    explicit fEvaluationPrev(QWidget* parent = nullptr);

    void setBukkenNo(std::int32_t no) { m_bukkenNo = no; }
    void setSyubetu(std::int16_t kind) { m_syubetu = kind; }
    // The points stored with the property; kept, not shown.
    void setEvaluationPoint(std::int16_t points) { m_evaluationPoint = points; }

    // Sets the members and shows the window modally over parent.
    static void ShowBreakdown(QWidget* parent, std::int32_t bukkenNo, std::int16_t syubetu, std::int16_t point);

    // The window's Load: computes and fills the grid, the panels and the report.
    void Form_Load();
    // Appends one grid row and one report line per breakdown line (the last,
    // always empty, element excepted).
    void FillBreakdown(const QStringList& lines);
    // The text Command1 copies.
    QString reportText() const { return m_report; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Command1_Click();

    std::int32_t m_bukkenNo = 0;
    std::int16_t m_syubetu = 0;
    std::int16_t m_evaluationPoint = 0;
    bool m_loaded = false;
    QString m_report;

    FlexGrid* m_grid = nullptr;
    QLabel* m_pnEvaluation = nullptr;
    QLabel* m_pnAvg = nullptr;
    QPushButton* m_command1 = nullptr;
    QPushButton* m_ssCommand1 = nullptr;
};
