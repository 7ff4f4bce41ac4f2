// The forced (hand) list of the matching window: at most 30 property numbers or codes,
// unique without regard to letter case, put into the matched list with wish 0 by the
// re-match. Numbers reach SQL only as parsed integers, codes only quoted.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>

#include "core/shellkt/mShellKt_db.h"
#include "matching/window/fCustMatch.h"
#include "platform/db/SqlText.h"
#include "platform/dialogs/MessageService.h"
#include "property/search/cSQLUtilities.h"
#include "ui/ListWidgetItems.h"
#include "ui/grid/FlexGrid.h"

namespace {

// One to 18 ASCII digits, so an empty text, a sign, a space or full-width digits fail. The cap
// keeps toLongLong within a qint64, whose largest value has 19 digits.
bool allDigits(const QString& s) {
    static const QRegularExpression re(QStringLiteral("^[0-9]{1,18}$"));
    return re.match(s).hasMatch();
}

} // namespace

void fCustMatch::ToggleForcedPanel() {
    // the focus first goes out of the panel, so that hiding it moves no focus on
    m_dmy->setFocus();
    if (m_ssEstNumSet->isVisible()) {
        m_ssEstNumSet->hide();
    } else {
        m_frmAppearChange->hide();
        m_ssPrintSet->hide();
        m_ssEstNumSet->adjustSize();
        // The button's lower left corner, turned into this window's coordinates, becomes the
        // panel's top left corner, so the panel opens right below its button.
        m_ssEstNumSet->move(m_pbEstNumSet->mapTo(this, QPoint(0, m_pbEstNumSet->height())));
        m_ssEstNumSet->show();
        m_ssEstNumSet->raise();
        m_txtBukkenQuick->setFocus();
    }
}

void fCustMatch::CompulsionKindChanged(int index) {
    // The guard is up after this handler has put the combo back on a cancel. The guarded call
    // takes it down and leaves the entries and m_compulsionKind alone, so the question is not
    // asked a second time.
    if (m_compulsionGuard) {
        m_compulsionGuard = false;
        m_txtBukkenQuick->setFocus();
        return;
    }
    if (m_vsCompulsion->count() > 0) {
        if (MsgBox::show(QStringLiteral("条件を切り替えると、強制マッチングの現在のデータが失われます。よろしいですか？"),
                         MsgBox::vbOKCancel, QStringLiteral("強制マッチング確認")) != MsgBox::vbOK) {
            // The guard must go up before setCurrentIndex, because a change signal from it runs
            // this handler again at once. Example: kind 0 with three entries, the user picks 1 and
            // cancels; the combo returns to 0 and the three entries stay.
            m_compulsionGuard = true;
            m_cmbCompulsion->setCurrentIndex(m_compulsionKind);
            return;
        }
        // Entries carry no kind of their own: BuildCompulsionQuery reads them all as numbers or
        // all as codes by the combo, so those of the old kind cannot stay.
        m_vsCompulsion->clear();
    }
    m_compulsionKind = index;
    m_txtBukkenQuick->clear();
    m_compulsionGuard = false;
    m_txtBukkenQuick->setFocus();
}

void fCustMatch::AddForcedEntry() {
    const QString text = m_txtBukkenQuick->text();
    if (text.trimmed().isEmpty())
        return;
    if (m_vsCompulsion->count() >= kMaxForcedEntries) {
        MsgBox::show(QStringLiteral("追加できるのは30個までです。"), MsgBox::vbCritical, QStringLiteral("追加不可"));
        m_txtBukkenQuick->clear();
        return;
    }
    for (int i = 0; i < m_vsCompulsion->count(); ++i) {
        if (m_vsCompulsion->item(i)->text().compare(text, Qt::CaseInsensitive) == 0) {
            MsgBox::show(QStringLiteral("既に追加されています。"), MsgBox::vbCritical, QStringLiteral("追加不可"));
            m_txtBukkenQuick->clear();
            return;
        }
    }
    // A pasted number with other characters is not a property number.
    if (m_cmbCompulsion->currentIndex() == 0 && !allDigits(text)) {
        m_txtBukkenQuick->clear();
        return;
    }
    m_vsCompulsion->addItem(text);
    m_vsCompulsion->scrollToBottom();
    m_txtBukkenQuick->clear();
    m_txtBukkenQuick->setFocus();
}

void fCustMatch::DeleteForcedEntries() {
    const QList<QListWidgetItem*> selected = m_vsCompulsion->selectedItems();
    if (selected.isEmpty())
        return;
    if (MsgBox::show(QString::number(selected.size()) + QStringLiteral("個削除します。\nよろしいですか？"),
                     MsgBox::vbYesNo | MsgBox::vbQuestion, m_cmbCompulsion->currentText() + QStringLiteral("の削除")) !=
        MsgBox::vbYes)
        return;
    ListWidgetItems::deleteItems(*m_vsCompulsion, selected);
}

void fCustMatch::ClearForcedEntries() {
    if (MsgBox::show(QStringLiteral("全て削除します。\nよろしいですか？"), MsgBox::vbYesNo | MsgBox::vbQuestion,
                     QStringLiteral("全削除")) != MsgBox::vbYes)
        return;
    m_vsCompulsion->clear();
}

void fCustMatch::ReMatch() {
    m_ssEstNumSet->hide();
    BuildCompulsionQuery();
}

// Works in two steps: the entries are looked up with both base queries and appended with wish 0,
// then wish-0 rows whose key is not in the forced list are removed. An empty forced list returns
// before the matched list is touched.
void fCustMatch::BuildCompulsionQuery() {
    if (m_vsCompulsion->count() == 0)
        return;
    const bool codeMode = m_cmbCompulsion->currentIndex() == 1;
    QStringList terms;
    QStringList keys;
    for (int i = 0; i < m_vsCompulsion->count(); ++i) {
        const QString entry = m_vsCompulsion->item(i)->text();
        keys << entry;
        if (codeMode)
            terms << QStringLiteral("物件コード=") + ldb::sqltext::quoteText(entry);
        else if (allDigits(entry))
            terms << QStringLiteral("物件番号=") + QString::number(entry.toLongLong());
    }
    setCursor(Qt::WaitCursor);
    try {
        // Entries 12 and 30 in number mode give WHERE ( 物件番号=12 OR 物件番号=30 ). With no terms the
        // queries are skipped, as the parentheses would be empty, but the removal below still
        // runs.
        if (!terms.isEmpty()) {
            const QString where = QStringLiteral(" WHERE ( ") + terms.join(QStringLiteral(" OR ")) + QStringLiteral(" )");
            cSQLUtilities sql;
            m_dbEst.setRecordSource(sql.GetQueryCollection(QStringLiteral("mch0")) + where);
            m_dbNonEst.setRecordSource(sql.GetQueryCollection(QStringLiteral("mch1")) + where);
            m_dbEst.refresh();
            m_dbNonEst.refresh();
            m_vsMatch->setRedraw(0);
            QSet<qint64> listed = listedNumbers();
            appendRecords(m_dbEst.recordset(), QStringLiteral("0"), listed);
            appendRecords(m_dbNonEst.recordset(), QStringLiteral("0"), listed);
        }
        m_vsMatch->setRedraw(0);
        const int wishCol = m_vsMatch->ColIndex(QStringLiteral("希望"));
        const int keyCol = m_vsMatch->ColIndex(codeMode ? QStringLiteral("物件コード") : QStringLiteral("No"));
        // True removes the row. Rows with another wish stay whatever their key; a wish-0 row stays
        // while its key equals an entry. Example: entry 30 was deleted and 12 remains, so row 30
        // with wish 0 goes at this re-match.
        removeMatchRows([&](int r) {
            if (m_vsMatch->TextMatrix(r, wishCol) != QStringLiteral("0"))
                return false;
            const QString key = m_vsMatch->TextMatrix(r, keyCol);
            for (const QString& k : keys)
                if (k.compare(key, Qt::CaseInsensitive) == 0)
                    return false;
            return true;
        });
        renumberMatchRows();
        showMatchCount();
        RenumberSendOrder();
    } catch (...) {
        // Painting and the cursor are restored before the error goes on to the caller; otherwise
        // the list would stay frozen under a wait cursor.
        m_vsMatch->setRedraw(1);
        unsetCursor();
        throw;
    }
    m_vsMatch->setRedraw(1);
    unsetCursor();
}
