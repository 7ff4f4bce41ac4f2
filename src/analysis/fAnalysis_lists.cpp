// The lists of the analysis window: the sixteen check lists (a mark column "選択", the
// entry column headed by the list's caption and, for lists read from a query, the
// hidden code column "SQL"; every entry marked when loaded) with their select-all
// buttons, and the line, station, room-count and floor-plan lists of the range panels.
// A list query that fails shows the error box and leaves its list empty.
#include "analysis/fAnalysis.h"

#include <QPushButton>
#include <QSignalBlocker>

#include "analysis/AnalysisErrors.h"
#include "core/accounts/IStoreContext.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbComboBox.h"
#include "platform/db/Recordset.h"
#include "platform/text/TextConvert.h"
#include "ui/grid/FlexGrid.h"

namespace {

const QString kMark = QStringLiteral("選択");
const QString kOn = QStringLiteral("■");
const QString kOff = QStringLiteral("□");
constexpr int kMarkCol = 1;
constexpr int kNameCol = 2;
constexpr int kCodeCol = 3;

} // namespace

void fAnalysis::resetCheckGrid(int k, bool withCode) {
    FlexGrid* g = m_lists[size_t(k)].grid;
    const QString caption = m_lists[size_t(k)].caption;
    g->setRows(1);
    g->setCols(withCode ? 4 : 3);
    g->setColHidden(0, true);
    g->setTextMatrix(0, kMarkCol, kMark);
    g->setColKey(kMarkCol, kMark);
    g->setColWidth(kMarkCol, 705);
    g->setColAlignment(kMarkCol, 4);
    g->setFixedAlignment(kMarkCol, 4);
    g->setTextMatrix(0, kNameCol, caption);
    g->setColKey(kNameCol, caption);
    g->setColWidth(kNameCol, k == 7 ? 2445 : 2100);  // the staff list is wider
    if (withCode) {
        g->setTextMatrix(0, kCodeCol, QStringLiteral("SQL"));
        g->setColKey(kCodeCol, QStringLiteral("SQL"));
        g->setColHidden(kCodeCol, true);
    }
}

void fAnalysis::checkGridReleased(int k) {
    FlexGrid* g = m_lists[size_t(k)].grid;
    const int row = g->MouseRow();  // the cell released on: a caption or the corner is none
    if (g->MouseCol() != g->ColIndex(kMark) || row <= 0 || row >= g->Rows())
        return;
    g->setTextMatrix(row, kMarkCol, g->TextMatrix(row, kMarkCol) == kOn ? kOff : kOn);
}

QList<fAnalysis::CheckEntry> fAnalysis::CheckEntries(int k) const {
    QList<CheckEntry> out;
    const FlexGrid* g = m_lists[size_t(k)].grid;
    if (g == nullptr)
        return out;
    for (int r = 1; r < g->Rows(); ++r)
        out.append({r, g->TextMatrix(r, kNameCol), g->Cols() > kCodeCol ? g->TextMatrix(r, kCodeCol) : QString(),
                    g->TextMatrix(r, kMarkCol) == kOn});
    return out;
}

QList<fAnalysis::CheckEntry> fAnalysis::MarkedEntries(int k) const {
    QList<CheckEntry> out;
    for (const CheckEntry& e : CheckEntries(k))
        if (e.marked)
            out << e;
    return out;
}

void fAnalysis::SetMarked(int k, int row, bool marked) {
    FlexGrid* g = m_lists[size_t(k)].grid;
    if (g == nullptr || row < 1 || row >= g->Rows())
        return;
    g->setTextMatrix(row, kMarkCol, marked ? kOn : kOff);
}

void fAnalysis::srChkGet_Click(int k, bool pressed) {
    List& list = m_lists[size_t(k)];
    if (list.grid->Rows() <= 1) {
        list.all->setChecked(false);
        list.all->setText(QStringLiteral("全選択"));
        return;
    }
    list.all->setText(pressed ? QStringLiteral("全解除") : QStringLiteral("全選択"));
    if (m_axisSwapping)
        return;
    list.grid->setRedraw(0);
    for (int r = 1; r < list.grid->Rows(); ++r)
        list.grid->setTextMatrix(r, kMarkCol, pressed ? kOn : kOff);
    list.grid->setRedraw(2);
}

void fAnalysis::FillCheckGrid(const QString& sql, int k, bool station) {
    FlexGrid* g = m_lists[size_t(k)].grid;
    resetCheckGrid(k, true);
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
        RecordsetCloser close(rs);
        for (; !rs.eof(); rs.moveNext()) {
            const int r = g->Rows();
            g->setRows(r + 1);
            g->setTextMatrix(r, kMarkCol, kOn);
            g->setTextMatrix(r, kNameCol, rs[u"表示対象"].text());
            g->setTextMatrix(r, kCodeCol, station ? rs[u"SQL用"].text() : rs[u"表示対象"].text());
        }
    } catch (const std::exception& e) {
        resetCheckGrid(k, true);
        showAnalysisError(e, QStringLiteral("fAnalysis.FillCheckGrid"), this);
    }
}

void fAnalysis::LoadCheckList(int k, int listCode) {
    List& list = m_lists[size_t(k)];
    const QString set = StoreContext().SelectNumber();
    const QString rank = QStringLiteral("SELECT ランク名称 AS 表示対象 FROM ランクマスタ") + set + QStringLiteral(" WHERE 切替フラグ=");
    const QString order = QStringLiteral(" ORDER BY 表示順位 ASC");
    switch (listCode) {
    case 2:
    case 5: {
        resetCheckGrid(k, false);
        const QStringList names = listCode == 2 ? QStringList{QStringLiteral("男性"), QStringLiteral("女性")}
                                                : QStringList{QStringLiteral("個人"), QStringLiteral("法人")};
        list.grid->setRows(3);
        for (int r = 1; r <= 2; ++r) {
            list.grid->setTextMatrix(r, kMarkCol, kOn);
            list.grid->setTextMatrix(r, kNameCol, names[r - 1]);
        }
        break;
    }
    case 3: FillCheckGrid(rank + QStringLiteral("3") + order, k, false); break;
    case 6: FillCheckGrid(rank + QStringLiteral("2") + order, k, false); break;
    case 7: FillCheckGrid(rank + QStringLiteral("4") + order, k, false); break;
    case 9: {
        const int flag = Syubetu == 0 ? 6 : Syubetu == 1 ? 17 : 22;
        FillCheckGrid(rank + QString::number(flag) + order, k, false);
        break;
    }
    case 12:
        FillCheckGrid(QStringLiteral("SELECT [沿線名] & \"-\" & [駅名マスタ].[駅名] AS 表示対象, [沿線マスタ.表示順位] & \"-\" & "
                                     "[駅名マスタ].[表示順位] AS SQL用 FROM 沿線マスタ, 駅名マスタ WHERE "
                                     "(((沿線マスタ.沿線番号)=[駅名マスタ].[沿線番号]))  ORDER BY 沿線マスタ.表示順位 ASC , "
                                     "駅名マスタ.表示順位 ASC"),
                      k, true);
        break;
    case 13:
        FillCheckGrid(QStringLiteral("SELECT 特選名称 AS 表示対象 FROM 特選マスタ WHERE 切替フラグ=") + QString::number(Syubetu)
                          + QStringLiteral(" ORDER BY 表示順番 ASC"),
                      k, false);
        break;
    case 14:
        FillCheckGrid(QStringLiteral("SELECT 特色名称 AS 表示対象 FROM 特色マスタ WHERE 種別番号=") + QString::number(Syubetu)
                          + QStringLiteral(" ORDER BY 表示順番 ASC"),
                      k, false);
        break;
    default: break;
    }
    list.all->setChecked(true);
    srChkGet_Click(k, true);
}

void fAnalysis::FillCustomerCheckLists() {
    for (const auto& [k, code] : std::initializer_list<std::pair<int, int>>{
             {0, 7}, {5, 3}, {6, 5}, {7, 6}, {8, 7}, {13, 2}, {2, 12}, {11, 12}, {15, 12}})
        LoadCheckList(k, code);
}

void fAnalysis::FillKindCheckLists() {
    for (const auto& [k, code] : std::initializer_list<std::pair<int, int>>{
             {1, 9}, {12, 9}, {14, 9}, {3, 13}, {10, 13}, {4, 14}, {9, 14}})
        LoadCheckList(k, code);
}

void fAnalysis::FillLineLists() {
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT 沿線名 AS 表示対象, 沿線番号 FROM 沿線マスタ ORDER BY 表示順位 ASC"), ldb::RecordsetKind::Snapshot);
        RecordsetCloser close(rs);
        if (rs.eof())
            return;
        QStringList names;
        RailwayNumbers.clear();
        for (; !rs.eof(); rs.moveNext()) {
            names << TextConvert::toWide(rs[u"表示対象"].text());
            RailwayNumbers << int(rs[u"沿線番号"].toLong());
        }
        for (int axis = 0; axis < 2; ++axis) {
            VbComboBox* line = child<VbComboBox>(QStringLiteral("cmbRailway(%1)").arg(axis));
            {
                const QSignalBlocker quiet(line);
                line->clear();
                line->addItems(names);
                line->setCurrentIndex(-1);
            }
            if (line->listCount() > 1) {
                line->setListIndex(0);
                cmbRailway_Click(axis);
            }
        }
    } catch (const std::exception& e) {
        showAnalysisError(e, QStringLiteral("fAnalysis.FillLineLists"), this);
    }
}

void fAnalysis::cmbRailway_Click(int axis) { FillStationLists(axis); }

void fAnalysis::FillStationLists(int axis) {
    const int at = child<VbComboBox>(QStringLiteral("cmbRailway(%1)").arg(axis))->listIndex();
    if (at < 0 || at >= RailwayNumbers.size())
        return;
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 駅名 AS 表示対象, 表示順位 FROM 駅名マスタ WHERE 沿線番号=")
                                                 + QString::number(RailwayNumbers[at]) + QStringLiteral(" ORDER BY 表示順位 ASC"),
                                             ldb::RecordsetKind::Snapshot);
        RecordsetCloser close(rs);
        if (rs.eof())
            return;
        QStringList names;
        QList<int> orders;
        for (; !rs.eof(); rs.moveNext()) {
            names << TextConvert::toWide(rs[u"表示対象"].text());
            orders << int(rs[u"表示順位"].toLong());
        }
        for (int i : {2 * axis, 2 * axis + 1}) {
            VbComboBox* station = child<VbComboBox>(QStringLiteral("cmbStation(%1)").arg(i));
            {
                const QSignalBlocker quiet(station);
                station->clear();
                station->addItems(names);
                station->setCurrentIndex(-1);
            }
            if (station->listCount() > 1)
                station->setListIndex(0);
        }
        StationNumbers[std::size_t(axis)] = orders;
    } catch (const std::exception& e) {
        showAnalysisError(e, QStringLiteral("fAnalysis.FillStationLists"), this);
    }
}

void fAnalysis::FillFloorPlanLists() {
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT 間取 AS 表示対象 , 間取番号 FROM B_間取マスタ ORDER BY 表示順 ASC"), ldb::RecordsetKind::Snapshot);
        RecordsetCloser close(rs);
        if (rs.eof())
            return;
        QStringList names;
        QList<int> numbers;
        for (; !rs.eof(); rs.moveNext()) {
            names << TextConvert::toWide(rs[u"表示対象"].text());
            numbers << int(rs[u"間取番号"].toLong());
        }
        for (int i = 0; i < 4; ++i) {
            VbComboBox* rooms = child<VbComboBox>(QStringLiteral("cmbRooms(%1)").arg(i));
            {
                const QSignalBlocker quiet(rooms);
                rooms->clear();
                for (int n = 1; n <= 20; ++n)
                    rooms->addItem(QString::number(n));
                rooms->setCurrentIndex(-1);
            }
            rooms->setListIndex(0);
            VbComboBox* plans = child<VbComboBox>(QStringLiteral("cmbMadori(%1)").arg(i));
            {
                const QSignalBlocker quiet(plans);
                plans->clear();
                plans->addItems(names);
                plans->setCurrentIndex(-1);
            }
            plans->setListIndex(0);
        }
        MadoriNumbers = numbers;
    } catch (const std::exception& e) {
        showAnalysisError(e, QStringLiteral("fAnalysis.FillFloorPlanLists"), this);
    }
}
