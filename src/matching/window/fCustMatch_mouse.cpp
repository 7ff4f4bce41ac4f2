// The mouse layer of the two lists: a press in a mark column starts a range, the
// release hands every row of the range, in drag order, to the mark operations; the
// pointer shows a hand over the number columns; a right press on a header cell opens
// the column menu (the sent list's only once it is loaded).
#include <QComboBox>
#include <QCursor>
#include <QFrame>

#include "matching/window/fCustMatch.h"
#include "ui/grid/FlexGrid.h"

void fCustMatch::wireListMouse() {
    connect(m_vsMatch, &FlexGrid::BeforeMouseDown, this,
            [this](int button, int, int, int, bool&) { VsMatch_MouseDown(button); });
    connect(m_vsMatch, &FlexGrid::MouseUp, this, [this](int button, int, int, int) { VsMatch_MouseUp(button); });
    connect(m_vsSend, &FlexGrid::BeforeMouseDown, this,
            [this](int button, int, int, int, bool&) { VsSend_MouseDown(button); });
    connect(m_vsSend, &FlexGrid::MouseUp, this, [this](int button, int, int, int) { VsSend_MouseUp(button); });
    connect(m_vsSend, &FlexGrid::AfterScroll, this, [this](int, int, int, int) { CommitRankCombo(); });
    for (FlexGrid* g : {m_vsMatch, m_vsSend}) {
        connect(g, &FlexGrid::DblClick, this, [this, g] { OpenPropertyFromList(g); });
        g->setMouseTracking(true);
        g->viewport()->setMouseTracking(true);
        // the down arrow over the captions from column 1 on while the list has rows; the
        // fixed column's corner keeps the normal pointer
        g->setSortPointer(true, 1, true);
        connect(g, &FlexGrid::MouseMove, this, [g](int, int, int, int) {
            const int row = g->MouseRow(), col = g->MouseCol();
            const QString key = col >= 1 ? g->ColKey(col) : QString();
            if (col < 1 || row < 1 || g->Rows() < 2) {
                g->viewport()->unsetCursor();
            } else if (key == u"No" || key == u"物件コード") {
                g->viewport()->setCursor(Qt::PointingHandCursor);
                g->setToolTip(QStringLiteral("ダブルクリックで物件情報の表示ができます。"));
                return;
            } else {
                g->viewport()->unsetCursor();
            }
            g->setToolTip(QString());
        });
    }
}

void fCustMatch::VsMatch_MouseDown(int button) {
    HideFloatingPanels(false);
    MatchDragStartRow = -1;
    FlexGrid* g = m_vsMatch;
    if (g->MouseCol() < 0 || g->MouseRow() < 0 || g->Rows() < 2)
        return;
    if (g->ColKey(g->MouseCol()) != u"送信" || button == 2) {
        if (button == 2 && g->MouseRow() == 0)
            ShowColumnMenu(g, g->MouseCol(), QCursor::pos());
        return;
    }
    if (g->MouseRow() >= 1)
        MatchDragStartRow = g->MouseRow();
}

void fCustMatch::VsMatch_MouseUp(int button) {
    FlexGrid* g = m_vsMatch;
    const int row = g->MouseRow(), col = g->MouseCol();
    if (row < 1 || col < 1 || button != 1 || MatchDragStartRow < 1 || g->ColKey(col) != u"送信" || !m_ready)
        return;
    const int step = MatchDragStartRow <= row ? 1 : -1;
    for (int r = MatchDragStartRow;; r += step) {
        ToggleMatchMark(r);
        if (r == row)
            break;
    }
    MatchDragStartRow = -1;
}

void fCustMatch::VsSend_MouseDown(int button) {
    SentDragStartRow = -1;
    m_ssColor->hide();
    FlexGrid* g = m_vsSend;
    if (g->MouseCol() < 0 || g->MouseRow() < 0 || g->Rows() < 2 || !m_ready)
        return;
    const QString key = g->ColKey(g->MouseCol());
    if ((key != u"ランク" && key != u"案内" && key != u"送信") || button == 2) {
        if (button == 2 && g->MouseRow() == 0)
            ShowColumnMenu(g, g->MouseCol(), QCursor::pos());
        return;
    }
    if (g->MouseRow() >= 1)
        SentDragStartRow = g->MouseRow();
}

void fCustMatch::VsSend_MouseUp(int button) {
    FlexGrid* g = m_vsSend;
    const int row = g->MouseRow(), col = g->MouseCol();
    if (row < 1 || col < 1 || !m_ready || button == 2 || SentDragStartRow < 1)
        return;
    const QString key = g->ColKey(col);
    if (key != u"送信" && key != u"ランク" && key != u"案内")
        return;
    const int step = SentDragStartRow <= row ? 1 : -1;
    for (int r = SentDragStartRow;; r += step) {
        if (key == u"送信")
            ToggleSendMark(r);
        else if (key == u"ランク")
            ShowRankCombo(r, col);
        else
            ToggleGuide(r);
        if (r == row)
            break;
    }
    SentDragStartRow = -1;
}
