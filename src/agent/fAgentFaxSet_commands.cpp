// fAgentFaxSet: the pattern list, the commands (new, overwrite, delete, factory layout,
// clear), the save of the editor and the paper templates.

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>

#include "agent/fAgentFaxSet.h"
#include "platform/vb/AppError.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/syslib/SysLib_settings.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "ui/WaitPointer.h"
#include "ui/grid/FlexGrid.h"

// ---- the pattern list ----

int fAgentFaxSet::DBQuery_Search(const QString& sql) {
    m_grid->setRedraw(0);
    setEnabled(false);
    int count = 0;
    try {
        m_data->setRecordSource(sql);
        m_data->refresh();
        ldb::Recordset rs = m_data->recordset();
        if (!(rs.bof() && rs.eof())) {
            rs.moveLast();
            rs.moveFirst();
            count = int(rs.recordCount());
        }
        for (const QString& key : {QStringLiteral("区分"), QStringLiteral("種別"), QStringLiteral("パターン")})
            if (const int c = m_grid->ColIndex(key); c >= 0)
                m_grid->setColHidden(c, true);
    } catch (const std::exception& e) {
        const ErrorInfo info = errorInfo(e);
        MsgBox::show(QStringLiteral("エラー番号：") + QString::number(info.number) + QStringLiteral("\nエラー詳細：") +
                         info.description,
                     MsgBox::vbExclamation, QString(), this);
    }
    m_grid->setRedraw(1);
    setEnabled(true);
    return count;
}

void fAgentFaxSet::SelectPatternRow(const QString& number) {
    const int col = m_grid->ColIndex(QStringLiteral("パターン"));
    if (col < 0)
        return;
    for (int row = 1; row < m_grid->Rows(); ++row)
        if (m_grid->TextMatrix(row, col) == number) {
            m_grid->setRow(row);
            m_grid->ShowCell(row, col);
            return;
        }
}

void fAgentFaxSet::reloadList() {
    const int row = m_grid->Row(), top = m_grid->TopRow();
    DBQuery_Search(QStringLiteral("SELECT * FROM 業者FAXリスト WHERE 区分=") + QString::number(m_kubun));
    if (m_grid->Rows() > 1) {
        m_grid->setRow(std::clamp(row, 1, m_grid->Rows() - 1));
        m_grid->setTopRow(std::clamp(top, 1, m_grid->Rows() - 1));
    }
}

void fAgentFaxSet::PatternRowChosen(int row) {
    if (m_grid->Rows() <= 1 || row < 1 || row >= m_grid->Rows())
        return;
    if (!ConfirmSaveChanges()) {
        SelectPatternRow(m_pattern);  // the list back on the pattern the editor holds
        return;
    }
    const QString number = m_grid->TextMatrix(row, m_grid->ColIndex(QStringLiteral("パターン")));
    bool ok = false;
    const int pattern = number.toInt(&ok);
    ClearFaxEditor(false);
    if (ok) {
        ldb::Database db;
        OpenIfNone own(db);
        ShowFaxPattern(FaxPatterns::LoadFaxPattern(db, qint16(m_kubun), pattern), false);
    }
    m_changed = false;
}

// ---- saving ----

void fAgentFaxSet::saveEditor() {
    WaitPointer wait;
    FaxPattern p;
    p.Kubun = qint16(m_kubun);
    p.Pattern = m_pattern.toInt();
    const int last = m_lastRow == -2 ? 0 : m_lastRow;
    for (int i = 0; i <= last && i < kRows; ++i) {
        const auto r = std::size_t(i);
        p.Items << m_item[r]->currentText();
        p.Alignments << m_align[r]->text();
        p.Widths << m_width[r]->text();
        p.Headings << m_heading[r]->text();
    }
    p.Default = m_default->isChecked();
    p.Name = m_name->text();
    p.TitleFont = m_titleFont->text();
    p.BukkenFont = m_bukkenFont->text();
    p.TitleFontSize = m_titleSize->text();
    p.BukkenFontSize = m_bukkenSize->text();
    ldb::Database db;
    OpenIfNone own(db);
    m_pattern = QString::number(FaxPatterns::SaveFaxPattern(db, p));
    m_changed = false;
}

bool fAgentFaxSet::ConfirmSaveChanges() {
    if (!m_changed)
        return true;
    if (MsgBox::show(QStringLiteral("設定が変更されています。保存しますか。"), MsgBox::vbYesNo | MsgBox::vbQuestion,
                     windowTitle(), this) != MsgBox::vbYes)
        return true;
    // Without a number the save takes the kind's next one under its own lock.
    try {
        saveEditor();
    } catch (const AppError& e) {
        // The database refused the write: nothing was stored, the editor keeps its edits.
        showError(e, {.title = windowTitle(), .procedure = QStringLiteral("fAgentFaxSet.ConfirmSaveChanges"), .parent = this});
        return false;
    }
    reloadList();
    return true;
}

void fAgentFaxSet::pbCommand_Click(int index) {
    switch (index) {
    case 0:
        m_pattern.clear();
        saveEditor();
        break;
    case 1:
        if (m_pattern.isEmpty()) {
            MsgBox::show(QStringLiteral("上書したい設定を選択してください。"), MsgBox::vbCritical, QStringLiteral("上書登録"), this);
            return;
        }
        saveEditor();
        break;
    case 2:
        if (m_pattern.isEmpty()) {
            MsgBox::show(QStringLiteral("パターンを選択してください。"), MsgBox::vbCritical, QStringLiteral("設定削除"), this);
            return;
        }
        if (MsgBox::show(QStringLiteral("設定された印刷設定を削除します。\r\n\r\nよろしいですか。"),
                         MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, QStringLiteral("設定削除"),
                         this) == MsgBox::vbYes) {
            m_loading = true;
            {
                ldb::Database db;
                OpenIfNone own(db);
                FaxPatterns::DeleteFaxPattern(db, qint16(m_kubun), m_pattern.toInt());
            }
            ClearFaxEditor(false);
            UpdateRemainingWidth();
            m_loading = false;
        }
        break;
    default:
        return;
    }
    reloadList();
}

void fAgentFaxSet::pbDefault_Click() {
    if (MsgBox::show(QStringLiteral("印刷設定を初期設定に戻します。\r\n\r\nよろしいですか？"),
                     MsgBox::vbOKCancel | MsgBox::vbInformation, QStringLiteral("初期設定呼び出し確認"), this) != MsgBox::vbOK)
        return;
    WaitPointer wait;
    ClearFaxEditor(true);
    ldb::Database db;
    OpenIfNone own(db);
    ShowFaxPattern(FaxPatterns::LoadFactoryFaxLayout(db, qint16(m_kubun)), true);
    m_changed = true;
}

void fAgentFaxSet::pbClear_Click() {
    if (!ConfirmSaveChanges())
        return;
    ClearFaxEditor(true);
    UpdateRemainingWidth();
}

// ---- paper templates ----

void fAgentFaxSet::cmdYousi_Click() {
    const QString chosen = FileChooser::openFile(
        {.title = QStringLiteral("用紙選択"),
         .folder = AppEnv::nativePath(AppFolder() + QStringLiteral("Temp\\")),
         .filter = QStringLiteral("ワードファイル (*.dot *.doc)")},
        this);
    AppEnv::makeAppFolderCurrent();  // the dialog may have moved it
    if (chosen.isEmpty())
        return;
    const int kind = m_callForm == 1 ? std::max(0, m_fax->currentIndex()) + 2 : m_yousiCall;
    m_chosenFiles[std::size_t(kind)] = chosen;
    m_yousi->setText(QFileInfo(chosen).fileName());
}

void fAgentFaxSet::ConfirmPaperChange() {
    const auto ask = [this] {
        return MsgBox::show(QStringLiteral("Fax用紙が変更されていますが、保存しますか？"),
                            MsgBox::vbYesNo | MsgBox::vbExclamation, QStringLiteral("用紙変更チェック"), this) == MsgBox::vbYes;
    };
    const auto save = [this](int kind, const QString& name) {
        try {
            if (!FaxPatterns::SaveFaxPaperTemplate(kind, name, m_chosenFiles[std::size_t(kind)]))
                MsgBox::show(QStringLiteral("FAX用紙のファイル名が正しくありません。\r\n") + name, MsgBox::vbCritical,
                             QStringLiteral("用紙変更チェック"), this);
        } catch (const AppError& e) {
            // The settings file refused the name: told as what it is.
            showError(e, {.title = QStringLiteral("用紙変更チェック"), .procedure = QStringLiteral("fAgentFaxSet.ConfirmPaperChange"),
                          .parent = this});
        }
    };
    if (m_callForm == 0) {
        const QString name = m_yousi->text().trimmed();
        if (!name.isEmpty() && name.compare(SysLib::GetFaxTemplate(m_yousiCall), Qt::CaseInsensitive) != 0 && ask())
            save(m_yousiCall, name);
        return;
    }
    QList<int> differing;
    for (int kind : {2, 4, 3, 5, 6}) {
        const QString chosen = m_chosenFiles[std::size_t(kind)];
        const QString candidate = chosen.isEmpty() ? m_storedPapers[std::size_t(kind)] : QFileInfo(chosen).fileName();
        if (candidate.compare(m_storedPapers[std::size_t(kind)], Qt::CaseInsensitive) != 0)
            differing << kind;
    }
    if (differing.isEmpty() || !ask())
        return;
    for (int kind : differing)
        save(kind, QFileInfo(m_chosenFiles[std::size_t(kind)]).fileName());
}
