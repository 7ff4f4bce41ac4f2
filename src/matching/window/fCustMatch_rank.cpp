// The sent list's in-place edits: the rank chosen in the floating combo CobRank and the
// guide mark "済", each written straight back to the row's record of 送信済みリスト<n>
// (the stored row the grid row shows; a row without record changes only the grid).
#include <QComboBox>
#include <QLineEdit>

#include "platform/controls/VbControl.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "matching/window/fCustMatch.h"
#include "platform/db/Recordset.h"
#include "ui/grid/FlexGrid.h"

void fCustMatch::ShowRankCombo(int row, int col) {
    if (row < 1 || row >= m_vsSend->Rows() || col < 1)
        return;
    m_vsSend->setRow(row);
    m_vsSend->setCol(col);
    RankEditRow = row;
    RankEditCol = col;
    const QRect cell = m_vsSend->visualRect(m_vsSend->model()->index(row - 1, col - 1));
    const QPoint topLeft = m_vsSend->viewport()->mapTo(m_frmSend, cell.topLeft());
    m_cobRank->setGeometry(topLeft.x() + 1, topLeft.y() + 1, cell.width(), m_cobRank->sizeHint().height());
    m_rankGuard = true;
    // A rank not in the list (written elsewhere) leaves the list without a current item.
    m_cobRank->setCurrentIndex(m_cobRank->findText(m_vsSend->TextMatrix(row, col)));
    // the face of this list without a text part takes the cell's colour
    VbControl::setBackColor(m_cobRank, unsigned(m_vsSend->CellBackColor(row, col)));
    m_cobRank->show();
    m_cobRank->raise();
    m_cobRank->setFocus();
    m_rankGuard = false;
}

void fCustMatch::CommitRankCombo() {
    if (m_rankGuard || !m_cobRank->isVisible())
        return;
    // The list shrank meanwhile, or no entry was chosen over a rank not in the list:
    // the combo only hides and the stored rank stays.
    if (m_vsSend->Rows() - 1 < RankEditRow || RankEditRow < 1 || m_cobRank->currentIndex() < 0) {
        m_rankGuard = true;
        m_cobRank->hide();
        m_rankGuard = false;
        return;
    }
    const int row = m_vsSend->Row(), col = m_vsSend->Col();
    m_vsSend->setRow(RankEditRow);
    m_vsSend->setCol(RankEditCol);
    m_vsSend->setTextMatrix(RankEditRow, RankEditCol, m_cobRank->currentText());
    m_rankGuard = true;  // hiding takes the focus away again
    m_cobRank->hide();
    m_rankGuard = false;
    SaveSentListRow(RankEditRow);
    gblnCustListReload = true;
    m_vsSend->setRow(row);
    m_vsSend->setCol(col);
}

void fCustMatch::ToggleGuide(int row) {
    if (row < 1 || row >= m_vsSend->Rows())
        return;
    const int gc = m_vsSend->ColIndex(QStringLiteral("案内"));
    m_vsSend->setRow(row);
    m_vsSend->setCol(gc);
    m_vsSend->setTextMatrix(row, gc, m_vsSend->TextMatrix(row, gc).isEmpty() ? QStringLiteral("済") : QString());
    SaveSentListRow(row);
}

void fCustMatch::SaveSentListRow(int row) {
    bool okCust = false, okNo = false;
    const qint64 cust = m_txKyakuNo->text().trimmed().toLongLong(&okCust);
    const qint64 no = cell(m_vsSend, row, QStringLiteral("No")).trimmed().toLongLong(&okNo);
    if (!okCust || !okNo)
        return;
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM ") + StoreTables::name(QStringLiteral("送信済みリスト")) +
                                                 QStringLiteral(" WHERE rowid=? AND 顧客番号=? AND 物件番号=?"),
                                             ldb::RecordsetKind::Dynaset, 0, {SentRowKey(row), cust, no});
        if (!rs.eof()) {
            rs.edit();
            rs[u"ランク"] = cell(m_vsSend, row, QStringLiteral("ランク"));
            rs[u"案内"] = cell(m_vsSend, row, QStringLiteral("案内")) == u"済";
            rs[u"帯送信"] = cell(m_vsSend, row, QStringLiteral("帯送信"));
            rs[u"図面送信"] = cell(m_vsSend, row, QStringLiteral("図面送信"));
            rs.update();
        }
        mShellKt::closeAndClear(rs);
        mShellKt::CloseObjects(db);
    } catch (const AppError& e) {
        // the grid keeps the edited value; the record stays as it was
        showError(e, {.title = QStringLiteral("送信済みリスト更新エラー"),
                      .procedure = QStringLiteral("fCustMatch.SaveSentListRow"), .parent = this});
    }
}
