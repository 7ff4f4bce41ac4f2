// fSignMast: listing a group, loading, saving, deleting and moving records, with the
// window's messages and operation-log records. The writes are SignRecords'.

#include "mail/templates/fSignMast.h"

#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>

#include "core/log/ErrorInfo.h"
#include "core/log/mLogData.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mVSFlex.h"

namespace {

void errorBox(const std::exception& e, const QString& title, QWidget* parent) {
    const auto [number, description] = errorInfo(e);
    MsgBox::show(QStringLiteral("ErrNumber：%1\r\nErrDescription：%2").arg(number).arg(description), MsgBox::vbCritical, title,
                 parent);
}

} // namespace

void fSignMast::logRecord(const QString& actionName) {
    mLogData::Write(actionName, QStringLiteral("ひな形/署名設定"), kindText(), actionText(), mobileText(), m_txtNo->text(),
                    m_txtTitle->text());
}

void fSignMast::RefreshDataList(qint16 kindValue, qint16 actionValue, qint16 mobileValue, qint16 keepEditor) {
    m_regulationLocked = false;
    QList<SignRecords::Record> rows;
    try {
        rows = SignRecords::List({kindValue, actionValue, mobileValue});
        m_nextNumber = SignRecords::NextNumber();
    } catch (const std::exception& e) {
        errorBox(e, QStringLiteral("データリストリフレッシュエラー"), this);
        return;
    }
    const int selected = m_list->Row();
    const int top = m_list->TopRow();
    m_list->setRows(1);
    int defaultRow = -1;
    if (rows.isEmpty()) {
        if (!m_ribbon[0]->isChecked()) {
            m_ribbon[0]->setChecked(true);
            ribbonClicked(0);
        }
        m_nextOrder = 0;
    }
    for (const SignRecords::Record& r : rows) {
        const int row = m_list->Rows();
        m_list->setRows(row + 1);
        m_list->setTextMatrix(row, m_list->ColIndex(QStringLiteral("ID")), QString::number(r.id));
        m_list->setTextMatrix(row, m_list->ColIndex(QStringLiteral("番号")), QString::number(r.number));
        m_list->setTextMatrix(row, m_list->ColIndex(QStringLiteral("タイトル")), r.title);
        m_list->setTextMatrix(row, m_list->ColIndex(QStringLiteral("件名")), r.subject);
        m_list->setTextMatrix(row, m_list->ColIndex(QStringLiteral("内容")), r.body);
        m_list->setCellChecked(row, m_list->ColIndex(QStringLiteral("既定")), r.regulation ? FlexGrid::Checked : FlexGrid::Unchecked);
        m_list->setTextMatrix(row, m_list->ColIndex(QStringLiteral("順番")), QString::number(r.order));
        m_nextOrder = r.order + 1;
        if (r.regulation && m_masterMark && Mode == 0 && keepEditor == 0)
            defaultRow = row;
    }
    if (!rows.isEmpty())
        mVSFlex::ReadColumnLayout(QStringLiteral("Sign"), *m_list, QStringLiteral("SI"), true, false);
    if (defaultRow > 0) {
        m_currentId = m_list->TextMatrix(defaultRow, m_list->ColIndex(QStringLiteral("ID"))).toInt();
        ReadData(kindValue, -1, actionValue, mobileValue);
    }
    const int rowCount = m_list->Rows();
    if (rowCount > 1) {
        const int row = defaultRow > 0 ? defaultRow : (selected >= 1 && selected < rowCount ? selected : rowCount - 1);
        m_list->Select(row, 1);
        // The default row is also the first one shown; otherwise the remembered top row.
        if (defaultRow > 0)
            m_list->setTopRow(defaultRow);
        else if (top >= 1 && top < rowCount)
            m_list->setTopRow(top);
        m_list->ShowCell(row, 1);
    }
    m_pbCsvEx->setEnabled(m_type == 0 && m_list->Rows() > 1);
    setUnsaved(false);
    m_regulationLocked = true;
}

namespace {

// Whether the record of the kind with the ID is still stored.
bool recordExists(qint16 kind, qint32 id) {
    for (const SignRecords::Record& r : SignRecords::List({kind, -1, 0}))
        if (r.id == id)
            return true;
    return false;
}

} // namespace

void fSignMast::ReadData(qint16 kindValue, qint32 number, qint16 actionValue, qint16 mobileValue) {
    m_loading = true;
    try {
        std::optional<SignRecords::Record> found;
        if (number == -1) {
            for (const SignRecords::Record& r : SignRecords::List({kindValue, -1, 0}))
                if (r.id == m_currentId)
                    found = r;
        } else {
            found = SignRecords::FindNumber(kindValue, number, actionValue, mobileValue);
        }
        HidePreview();
        if (!found) {
            MsgBox::show(QStringLiteral("指定の番号は 『") + actionText() + kindText() + QStringLiteral(" (") + mobileText()
                             + QStringLiteral(") 』の中では見つかりませんでした。"),
                         MsgBox::vbExclamation, QStringLiteral("番号未検出"), this);
        } else {
            const SignRecords::Record& r = *found;
            m_currentId = r.id;
            m_txtNo->setText(QString::number(r.number));
            VbControl::setTag(m_txtNo, QString::number(r.number));
            m_txtTitle->setText(r.title);
            m_rtbSubject->setPlainText(r.subject);
            m_rtbBody->setPlainText(r.body);
            for (int i = 0; i < m_listAction->count(); ++i)
                if (m_listAction->item(i)->data(Qt::UserRole).toInt() == r.action) {
                    m_listAction->setCurrentRow(i);
                    m_actionRow = i;
                }
            if (r.mobile - 1 != m_phMode && (r.mobile == 1 || r.mobile == 2)) {
                m_phMode = r.mobile - 1;
                for (int i = 0; i < 2; ++i) {
                    const QSignalBlocker quiet(m_ssrMode[i]);
                    m_ssrMode[i]->setChecked(i == m_phMode);
                }
            }
            m_regulationLocked = false;
            {
                const QSignalBlocker quiet(m_chkRegulation);
                m_chkRegulation->setChecked(r.regulation);
            }
            m_txtNo->setEnabled(false);
            VbControl::setBackColor(m_txtNo, VbControl::bgr(224, 224, 224));
            EnableEditor(true);
        }
    } catch (const std::exception& e) {
        m_loading = false;
        errorBox(e, QStringLiteral("データ呼出エラー"), this);
        return;
    }
    setUnsaved(false);
    m_loading = false;
    if (!m_ribbon[1]->isChecked()) {
        const QSignalBlocker quiet(m_ribbon[1]);
        m_ribbon[1]->setChecked(true);
        m_ribbon[0]->setChecked(false);
        VbControl::setBackColor(m_ribbon[1], VbControl::bgr(128, 255, 255));
        VbControl::setBackColor(m_ribbon[0], VbControl::bgr(252, 250, 156));
    }
    m_regulationLocked = m_chkRegulation->value() != 0;
}

void fSignMast::pbSave_Click() {
    const bool registering = m_ribbon[0]->isChecked();
    if (!registering && !m_ribbon[1]->isChecked())
        return;
    if (registering)
        m_currentId = -1;
    SignRecords::Record r;
    r.id = m_currentId;
    r.kind = kind();
    r.action = action();
    r.mobile = mobile();
    r.title = m_txtTitle->text();
    r.subject = m_rtbSubject->toPlainText();
    r.body = m_rtbBody->toPlainText();
    r.regulation = m_chkRegulation->value() != 0;
    r.order = -1;  // a record not among the listed rows (found by its number) keeps its place
    if (!registering)
        for (int row = 1; row < m_list->Rows(); ++row)
            if (m_list->TextMatrix(row, m_list->ColIndex(QStringLiteral("ID"))).toInt() == m_currentId)
                r.order = m_list->TextMatrix(row, m_list->ColIndex(QStringLiteral("順番"))).toLongLong();
    std::optional<SignRecords::Record> saved;
    try {
        // A modified record gone meanwhile: nothing is written and nothing asked.
        if (registering || recordExists(kind(), r.id)) {
            // A group without a default gets this record as its default, when the user agrees.
            if (!r.regulation && !SignRecords::GroupHasDefault({r.kind, r.action, r.mobile}, r.id)) {
                if (MsgBox::show(QStringLiteral("『 ") + mobileText() + actionText() + QStringLiteral(" 』の既定の設定がされていません。\r\n\r\n現在の")
                                     + kindText() + QStringLiteral("設定を") + actionText() + QStringLiteral("の既定") + kindText()
                                     + QStringLiteral("に設定しますか？"),
                                 MsgBox::vbOKCancel | MsgBox::vbInformation, QStringLiteral("既定設定確認"), this)
                    != MsgBox::vbOK)
                    return;
                {
                    const QSignalBlocker quiet(m_chkRegulation);
                    m_chkRegulation->setChecked(true);
                }
                r.regulation = true;
            }
            saved = SignRecords::Save(r);
        }
    } catch (const std::exception& e) {
        errorBox(e, QStringLiteral("データ登録エラー"), this);
        return;
    }
    if (!saved) {
        MsgBox::show(QStringLiteral("指定の") + kindText() + QStringLiteral("が見つかりませんでした。"), MsgBox::vbCritical,
                     QStringLiteral("番号無し"), this);
    } else {
        m_txtNo->setText(QString::number(saved->number));
        logRecord(registering ? QStringLiteral("登録") : QStringLiteral("修正"));
    }
    const qint32 id = saved ? saved->id : m_currentId;
    RefreshDataList(kind(), action(), mobile(), -1);
    for (int row = 1; row < m_list->Rows(); ++row)
        if (m_list->TextMatrix(row, m_list->ColIndex(QStringLiteral("ID"))).trimmed().toInt() == id)
            m_list->Select(row, 1);
    if (saved) {
        m_currentId = saved->id;
        VbControl::setTag(m_txtNo, QString::number(saved->number));
        m_pbDelete->setEnabled(true);
    }
    if (!m_ribbon[1]->isChecked()) {
        const QSignalBlocker quiet(m_ribbon[1]);
        m_ribbon[1]->setChecked(true);
        m_ribbon[0]->setChecked(false);
        VbControl::setBackColor(m_ribbon[1], VbControl::bgr(128, 255, 255));
        VbControl::setBackColor(m_ribbon[0], VbControl::bgr(252, 250, 156));
    }
    m_txtNo->setEnabled(false);
}

void fSignMast::pbDelete_Click() {
    if (m_regulationLocked) {
        MsgBox::show(QStringLiteral("「既定で使用」にチェックが付いている\r\nひな形、署名を削除しようとしています。\r\n\r\n"
                                    "他のひな形、署名を「既定で使用」選択してから削除してください。"),
                     MsgBox::vbCritical, QStringLiteral("既定設定されているひな形、署名は削除できません。"), this);
        return;
    }
    if (m_currentId < 0)
        return;
    bool deleted = false;
    bool answered = false;  // an error before the user answered ends the delete without a word
    try {
        if (!recordExists(kind(), m_currentId)) {
            answered = true;
            MsgBox::show(QStringLiteral("選択データが見つかりません"), MsgBox::vbCritical, QStringLiteral("削除エラー"), this);
        } else if (MsgBox::show(QStringLiteral("指定の") + kindText() + QStringLiteral(" 『 ") + m_txtTitle->text()
                                    + QStringLiteral(" 』を削除します。\r\nよろしいですか？"),
                                MsgBox::vbOKCancel | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, QStringLiteral("削除確認"),
                                this)
                   != MsgBox::vbOK) {
            return;
        } else {
            answered = true;
            deleted = SignRecords::Delete(m_currentId);
        }
    } catch (const std::exception& e) {
        if (answered)
            errorBox(e, QStringLiteral("データ削除エラー"), this);
        return;
    }
    // Logged only when a row went.
    if (deleted)
        logRecord(QStringLiteral("削除"));
    setUnsaved(false);
    RefreshDataList(kind(), action(), mobile(), 0);
}

void fSignMast::moveRow(int direction) {
    const int r = m_list->Row();
    const int s = r + direction;
    if (r < 1 || s < 1 || s >= m_list->Rows())
        return;
    const int idCol = m_list->ColIndex(QStringLiteral("ID"));
    const qint32 a = m_list->TextMatrix(r, idCol).toInt();
    const qint32 b = m_list->TextMatrix(s, idCol).toInt();
    try {
        if (!SignRecords::SwapOrder(a, b, kind())) {
            MsgBox::show(QStringLiteral("指定の ") + kindText() + QStringLiteral("が見つかりませんでした。"), MsgBox::vbCritical,
                         QStringLiteral("番号無し"), this);
            return;
        }
    } catch (const std::exception& e) {
        errorBox(e, QStringLiteral("データ登録エラー"), this);
        return;
    }
    logRecord(QStringLiteral("修正"));
    logRecord(QStringLiteral("修正"));
    m_list->Select(s, 1);
    RefreshDataList(kind(), action(), mobile(), -1);
    for (int row = 1; row < m_list->Rows(); ++row)
        if (m_list->TextMatrix(row, idCol).toInt() == a)
            m_list->Select(row, 1);
}

void fSignMast::pbSignUp_Click() { moveRow(-1); }
void fSignMast::pbSignDown_Click() { moveRow(1); }
