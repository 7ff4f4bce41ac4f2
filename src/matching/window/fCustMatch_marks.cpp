// The send marks of the two lists, set by clicks on a row's 送信 cell. A row marked
// for sending ("送信") or resending ("再送") gets the next send order of its list
// ("1番目", "2番目", ...); unmarking it closes the gap. The counters hold the number
// the next marked row gets (0 or 1 when no row has an order).
#include "core/config/ConfigSetting.h"
#include "matching/window/fCustMatch.h"
#include "ui/grid/FlexGrid.h"

namespace {

const QString kSuffix = QStringLiteral("番目");

int orderOf(const QString& text) {
    if (!text.endsWith(kSuffix))
        return 0;
    bool ok = false;
    const int n = text.left(text.size() - kSuffix.size()).toInt(&ok);
    return ok ? n : 0;
}

// Gives the next order of the list to row; the counter moves on.
void giveOrder(FlexGrid* g, int row, int orderCol, int& counter) {
    if (counter <= 0) {
        g->setTextMatrix(row, orderCol, QStringLiteral("1") + kSuffix);
        counter = 2;
    } else {
        g->setTextMatrix(row, orderCol, QString::number(counter) + kSuffix);
        ++counter;
    }
}

// Removes row's order; the higher orders move up by one and the counter goes down.
void takeOrder(FlexGrid* g, int row, int orderCol, int& counter) {
    const int k = orderOf(g->TextMatrix(row, orderCol));
    g->setTextMatrix(row, orderCol, QString());
    if (k <= 0)
        return;
    for (int r = 1; r < g->Rows(); ++r) {
        const int n = orderOf(g->TextMatrix(r, orderCol));
        if (n > k)
            g->setTextMatrix(r, orderCol, QString::number(n - 1) + kSuffix);
    }
    if (counter > 0)
        --counter;
}

} // namespace

void fCustMatch::ToggleMatchMark(int row) {
    if (row < 1 || row >= m_vsMatch->Rows())
        return;
    const int markCol = m_vsMatch->ColIndex(QStringLiteral("送信"));
    const int orderCol = m_vsMatch->ColIndex(QStringLiteral("送信順番"));
    const QString mark = m_vsMatch->TextMatrix(row, markCol);
    if (mark == QStringLiteral("送信")) {
        m_vsMatch->setTextMatrix(row, markCol, QStringLiteral("不要"));
        takeOrder(m_vsMatch, row, orderCol, NextSendOrder);
    } else if (mark == QStringLiteral("不要")) {
        m_vsMatch->setTextMatrix(row, markCol, QString());
    } else if (cell(m_vsMatch, row, QStringLiteral("分類")) == QStringLiteral("0")) {
        m_vsMatch->setTextMatrix(row, markCol, QStringLiteral("送信"));
        giveOrder(m_vsMatch, row, orderCol, NextSendOrder);
    } else {
        m_vsMatch->setTextMatrix(row, markCol, QStringLiteral("不要"));
    }
}

void fCustMatch::ToggleSendMark(int row) {
    if (row < 1 || row >= m_vsSend->Rows())
        return;
    const int markCol = m_vsSend->ColIndex(QStringLiteral("送信"));
    const int orderCol = m_vsSend->ColIndex(QStringLiteral("送信順番"));
    const QString mark = m_vsSend->TextMatrix(row, markCol);
    if (mark.isEmpty()) {
        m_vsSend->setTextMatrix(row, markCol, QStringLiteral("再送"));
        giveOrder(m_vsSend, row, orderCol, NextResendOrder);
        return;
    }
    takeOrder(m_vsSend, row, orderCol, NextResendOrder);
    // "削除" is offered only while deleting sent rows is switched on.
    m_vsSend->setTextMatrix(row, markCol,
                            mark == QStringLiteral("再送") && ConfigSetting.DeleteMode == 1 ? QStringLiteral("削除") : QString());
}
