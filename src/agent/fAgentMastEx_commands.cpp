// fAgentMastEx: the register commands: pbComd(2) " 登録" (a new agent, or the changes
// of the shown one), pbComd(0) " 削除", pbComd(3) " 業者検索", the search reset pbReset
// and the list print pbPrint, with the routines only they use (the empty-input check,
// the list position after a command).
//
// Every question comes before anything is written: the rights, the empty input, the
// duplicate check (its values bound, never pasted into the query), the kind-change
// warning with the owner password, the delete confirmation and, unless [MessagePut]
// DeletePassword is 1, the start-up password. The writes themselves are SaveGyosya and
// DeleteGyosya (one transaction each); the operation log records only what was stored.
//
// Each command first saves the agent list's layout as it stands (the selection column
// in place, the frozen count of the 客付 tab lowered by one); a command that ends
// before the list is filled again puts the on-screen count and its flag back, so that
// the save at unload does not lower the stored count a second time.

#include <QAbstractButton>
#include <QApplication>
#include <QScopeGuard>
#include <QTabBar>
#include <QToolButton>
#include <optional>

#include "agent/GyosyaListState.h"
#include "agent/IAgentPrint.h"
#include "agent/IAgentSrch.h"
#include "agent/fAgentMastEx.h"
#include "core/accounts/IStoreContext.h"
#include "core/accounts/cPassWord.h"
#include "core/log/ErrorInfo.h"
#include "core/log/mLogData.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/text/VbString.h"
#include "platform/vb/AppError.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/WaitPointer.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mVSFlex.h"

namespace {

const QString kRegisterTitle = QStringLiteral("業者情報登録");
const QString kDeleteTitle = QStringLiteral("業者情報削除");

// The warning of a kind change (stored kinds to new kinds); empty for none.
QString kindChangeWarning(int stored, int changed) {
    if (stored == changed)
        return {};
    if (stored == 4)
        return QStringLiteral("オーナーが他の種別に変更されます。");
    if (stored < 4 && changed >= 4 && changed <= 7)
        return QStringLiteral("元付あるいは客付業者がオーナー情報を含む種別に変更されます。");
    if (stored >= 5 && stored <= 7 && changed <= 4)
        return QStringLiteral("オーナー情報を含む種別が変更されます。");
    return {};
}

// Closes the agent search window when it is open.
void closeAgentSearch() {
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (const QPointer<QWidget> w : windows)
        if (w && qstrcmp(w->metaObject()->className(), "fAgentSrch") == 0)
            w->close();
}

} // namespace

// ---- routines of the commands ----

bool fAgentMastEx::IsGyosyaInputEmpty() const {
    for (const QString& name : {u"txtGyosyaName"_qs, u"txtTel(0)"_qs, u"txtFax(0)"_qs, u"txtEmail(0)"_qs, u"txtKeitai(0)"_qs})
        if (!ctl<VbTextBox>(name)->text().trimmed().isEmpty())
            return false;
    return true;
}

void fAgentMastEx::RestoreGyosyaListPos() {
    FlexGrid* grid = m_gyosyaGrid;
    const int rows = grid->Rows();
    const int p = GyosyaListPos;
    if (InputMode == 1) {
        if (GyosyaSortItems != u"業者No" && !GyosyaSortItems.isEmpty()) {
            if (p > 0 && p < rows)
                grid->setTopRow(p);
        } else if (rows > 1) {
            // Sorted ascending by number the new agent stands at the end of the list; any
            // other order (also none chosen yet) shows the list from its top.
            grid->setTopRow(GyosyaSortOrder.compare(u"ASC", Qt::CaseInsensitive) == 0 ? rows - 1 : 1);
        }
        return;
    }
    if (p > 0 && p <= rows)
        grid->setTopRow(std::min(p, rows - 1));
    SelectGyosyaRow(ctl<VbTextBox>(QStringLiteral("txtGyosyaNo"))->text().trimmed());
    ToggleGyosyaSelect();
}

QString fAgentMastEx::GyosyaTabQuery(int kind) const {
    switch (kind) {
    case 0:
        return m_sqlBuilder->Utilities().GetQueryCollection(QStringLiteral("lst-moto")) +
               QStringLiteral(" WHERE 業者No>0 AND (業者種別=1 OR 業者種別=3 OR 業者種別=5 OR 業者種別=7)");
    case 1:
        return QStringLiteral("SELECT * FROM 業者マスタ WHERE 業者No>0 AND (業者種別=2 OR 業者種別=3 OR 業者種別=6 OR 業者種別=7)");
    default:
        return m_sqlBuilder->Utilities().GetQueryCollection(QStringLiteral("lst-owner")) +
               QStringLiteral(" WHERE 業者No>0 AND (業者種別=4 OR 業者種別=5 OR 業者種別=6 OR 業者種別=7)");
    }
}

// ---- pbComd ----

void fAgentMastEx::pbComd_Click(int index) {
    if (index != 0 && index != 2 && index != 3)
        return;
    hideOptionPanels();
    CloseMailSrch();
    try {
        const ListCommandState listState = saveListForCommand();
        const auto restore = qScopeGuard([this, listState] { restoreListAfterCommand(listState); });
        if (index == 0 || index == 2) {
            if (!StoreContext().CheckFormAccessAuthority()) {
                MsgBox::show(index == 0 ? QStringLiteral("削除する権限がありません。") : QStringLiteral("登録する権限がありません。"),
                             MsgBox::vbCritical, index == 0 ? kDeleteTitle : kRegisterTitle, this);
                return;
            }
        }
        if (index == 3) {
            IAgentSrch* search = IAgentSrch::instance();
            if (search == nullptr)
                return;
            WaitPointer wait;
            if (search->Initial_Load(this, 1, 0))
                hide();
            return;
        }
        if (index == 2)
            registerOrModify();
        else
            deleteShownAgent();
    } catch (const AppError& e) {
        showError(e, {.title = QStringLiteral("業者マスタ"), .procedure = QStringLiteral("fAgentMastEx.pbComd_Click")});
        ctl<QWidget>(QStringLiteral("pbComd"), index)->setEnabled(index != 0 || InputMode == 2);
    }
}

void fAgentMastEx::registerOrModify() {
    QWidget* button = ctl<QWidget>(QStringLiteral("pbComd"), 2);
    if (IsGyosyaInputEmpty()) {
        MsgBox::show(QStringLiteral("業者データが入力されていません！"), MsgBox::vbCritical, kRegisterTitle, this);
        return;
    }
    const bool modify = InputMode == 2;
    auto* numberBox = ctl<VbTextBox>(QStringLiteral("txtGyosyaNo"));
    auto text = [this](const QString& name) { return ctl<VbTextBox>(name)->text(); };
    const QString name = text(QStringLiteral("txtGyosyaName"));
    // The pressed button stays disabled until the command is done.
    std::optional<WaitPointer> wait;
    bool disabled = false;
    const auto enable = qScopeGuard([button, &disabled] {
        if (disabled)
            button->setEnabled(true);
    });

    if (modify && numberBox->text().trimmed().isEmpty()) {
        MsgBox::show(QStringLiteral("業者番号が未設定です！！"), MsgBox::vbCritical, kRegisterTitle, this);
    } else {
        // The duplicate check compares the values as the save stores them.
        const QString storedName = mShellKt::RemoveNewLines(name, true);
        const QString tel = mShellKt::RemoveNewLines(text(QStringLiteral("txtTel(0)")), true);
        qint32 number = -1;
        if (modify && !shownGyosyaNo(number))
            number = -1;
        ldb::Database db = m_data[0]->database();
        ldb::Recordset rs =
            modify ? db.openRecordset(QStringLiteral("SELECT COUNT(*) AS 件数 FROM 業者マスタ WHERE 業者名=? AND 業者Tel=? AND 業者No<>?"),
                                      ldb::RecordsetKind::ForwardOnly, 0, {storedName, tel, number})
                   : db.openRecordset(QStringLiteral("SELECT COUNT(*) AS 件数 FROM 業者マスタ WHERE 業者名=? AND 業者Tel=? AND "
                                                     "業者Fax=? AND 業者Email=? AND 携帯電話=?"),
                                      ldb::RecordsetKind::ForwardOnly, 0,
                                      {storedName, tel, mShellKt::RemoveNewLines(text(QStringLiteral("txtFax(0)")), true),
                                       mShellKt::RemoveNewLines(text(QStringLiteral("txtEmail(0)")), true),
                                       VbString::Trim(text(QStringLiteral("txtKeitai(0)")))});
        const qint64 duplicates = rs.eof() ? 0 : rs[u"件数"].toLong();
        rs.close();
        if (duplicates >= 1) {
            MsgBox::show(name + QStringLiteral("は既に登録済みです。"), MsgBox::vbOKOnly, kRegisterTitle, this);
            return;
        }

        button->setEnabled(false);
        disabled = true;
        // The hourglass from here to the end of the command, its refusals and questions included.
        wait.emplace();
        if (modify) {
            const QString stored = GetStoredSyubetu(numberBox->text());
            if (stored.isEmpty()) {
                MsgBox::show(QStringLiteral("業者番号が違います！！"), MsgBox::vbCritical, kRegisterTitle, this);
                PressInpMode(0);
                return;
            }
            const QString warning = kindChangeWarning(stored.trimmed().toInt(), GetSyubetuFromChecks());
            if (!warning.isEmpty()) {
                if (MsgBox::show(warning + QStringLiteral("\r\n変更を続行する場合は、パスワードを入力してください。"),
                                 MsgBox::vbOKCancel | MsgBox::vbExclamation, QStringLiteral("業者種別変更登録"),
                                 this) != MsgBox::vbOK)
                    return;
                if (!PassWord().ShowInput(cPassWord::Owner))
                    return;
                OwnerPassGiven = true;
            }
            if (m_gyosyaGrid->Rows() > 1 && m_gyosyaGrid->Row() > 0)
                GyosyaListPos = m_gyosyaGrid->TopRow();
            // The save shows its own pointer and its own boxes.
            const bool saved = SaveGyosya();
            if (saved)
                mLogData::Write(QStringLiteral("修正"), QStringLiteral("業者マスタ"), m_tabGyosya->tabText(CurrentKind),
                                QStringLiteral("業者No-") + numberBox->text(), text(QStringLiteral("txtGyosyaName")));
        } else {
            const bool saved = SaveGyosya();
            if (saved) {
                mLogData::Write(QStringLiteral("登録"), QStringLiteral("業者マスタ"), m_tabGyosya->tabText(CurrentKind),
                                QStringLiteral("業者No-") + numberBox->text(), text(QStringLiteral("txtGyosyaName")));
                // The fields are emptied for the next agent.
                RbnInpMode_Click(0, true);
            }
        }
    }

    if (!wait)
        wait.emplace();
    GyosyaList_Get(GyosyaListQuery);
    RestoreGyosyaListPos();
    setStatusPanelText(1, GetGyosyaSummaryText());
}

void fAgentMastEx::deleteShownAgent() {
    auto* numberBox = ctl<VbTextBox>(QStringLiteral("txtGyosyaNo"));
    if (numberBox->text().trimmed().isEmpty()) {
        MsgBox::show(QStringLiteral("業者番号が未設定です！！"), MsgBox::vbCritical, kDeleteTitle, this);
        return;
    }
    if (MsgBox::show(QStringLiteral("選択された業者情報を削除します｡\r\nよろしいですか？"), MsgBox::vbOKCancel | MsgBox::vbExclamation,
                     kDeleteTitle, this) != MsgBox::vbOK)
        return;
    if (DeletePassword != 1 && !PassWord().ShowInput(cPassWord::General))
        return;

    WaitPointer wait;
    QWidget* button = ctl<QWidget>(QStringLiteral("pbComd"), 0);
    button->setEnabled(false);
    GyosyaListPos = m_gyosyaGrid->Row();

    qint32 number = 0;
    bool found = false;
    if (shownGyosyaNo(number)) {
        m_data[0]->setRecordSource(QStringLiteral("SELECT * FROM 業者マスタ WHERE 業者No=") + QString::number(number));
        m_data[0]->refresh();
        ldb::Recordset rs = m_data[0]->recordset();
        found = !(rs.bof() && rs.eof());
    }
    bool deleted = false;
    if (found) {
        deleted = DeleteGyosya();
        if (deleted) {
            try {
                DeleteAgentFolder();
            } catch (const AppError& e) {
                showError(e, {.title = kDeleteTitle, .procedure = QStringLiteral("fAgentMastEx.DeleteAgentFolder")});
            }
            mLogData::Write(QStringLiteral("削除"), QStringLiteral("業者マスタ"), m_tabGyosya->tabText(CurrentKind),
                            QStringLiteral("業者No-") + numberBox->text(), ctl<VbTextBox>(QStringLiteral("txtGyosyaName"))->text());
            if (CurrentKind == 1)
                DBQuery_Search(m_sqlBuilder->Build(true, false, QString()), false);
        }
    } else {
        MsgBox::show(QStringLiteral("業者番号が違います！！"), MsgBox::vbCritical, kDeleteTitle, this);
        DBQuery_Search_G(GyosyaListQuery, GyosyaSortItems, GyosyaSortOrder);
    }

    GyosyaList_Get(GyosyaListQuery);
    RestoreGyosyaListPos();
    PressInpMode(0);
    if (!deleted)
        button->setEnabled(true);
    setStatusPanelText(1, GetGyosyaSummaryText());
}

// ---- pbReset ----

void fAgentMastEx::pbReset_Click() {
    WaitPointer wait;
    hideOptionPanels();
    closeAgentSearch();
    GyosyaListQuery = GyosyaTabQuery(CurrentKind);
    GyosyaSortItems = QStringLiteral("業者No");
    GyosyaSortOrder = QStringLiteral("ASC");
    try {
        DBQuery_Search_G(GyosyaListQuery, GyosyaSortItems, GyosyaSortOrder);
        GyosyaList_Get(GyosyaListQuery);
    } catch (const AppError& e) {
        showError(e, {.title = QStringLiteral("業者マスタ"), .procedure = QStringLiteral("fAgentMastEx.pbReset_Click")});
    }
}

// ---- pbPrint ----

void fAgentMastEx::pbPrint_Click() {
    hideOptionPanels();
    CloseMailSrch();
    FlexGrid* grid = m_gyosyaGrid;
    const bool client = CurrentKind == 1;
    QList<bool> marks;
    int width = 600;
    int frozen = grid->FrozenCols();
    if (client) {
        const int select = grid->ColIndex(QStringLiteral("選択"));
        if (select >= 0) {
            for (int row = 1; row < grid->Rows(); ++row)
                marks << (grid->TextMatrix(row, select) == u"■");
            width = grid->ColWidth(select);
        }
    }
    try {
        SaveGyosyaGridLayout();
    } catch (const AppError& e) {
        showError(e, {.title = QStringLiteral("業者一覧印刷"), .procedure = QStringLiteral("fAgentMastEx.pbPrint_Click")});
    }
    if (client && grid->ColIndex(QStringLiteral("選択")) < 0) {
        const int col = grid->Cols();
        grid->setCols(col + 1);
        grid->setColKey(col, QStringLiteral("選択"));
        grid->setTextMatrix(0, col, QStringLiteral("選択"));
        grid->setColPosition(col, 1);
        grid->setColAlignment(1, 4);
        grid->setColWidth(1, width);
        grid->setFrozenCols(frozen);
        GyosyaFrozenChanged = true;
        for (int row = 1; row < grid->Rows(); ++row)
            grid->setTextMatrix(row, 1, row - 1 < marks.size() && marks[row - 1] ? QStringLiteral("■") : QStringLiteral("□"));
    }

    ldb::Recordset rs = m_data[0]->recordset();
    if (!rs.isOpen() || (rs.bof() && rs.eof())) {
        MsgBox::show(QStringLiteral("印刷するデータがありません。"), MsgBox::vbCritical, QStringLiteral("業者一覧印刷"), this);
        return;
    }
    IAgentPrint* print = IAgentPrint::instance();
    if (print == nullptr)
        return;
    // The hourglass while the list is laid out; its modal preview waits with the normal pointer.
    QWidget* button = ctl<QWidget>(QStringLiteral("pbPrint"));
    button->setEnabled(false);
    {
        WaitPointer wait;
        try {
            print->Document_Print(*m_data[0], CurrentKind);
        } catch (const AppError& e) {
            wait.release();
            showError(e, {.title = QStringLiteral("業者一覧印刷"), .procedure = QStringLiteral("fAgentMastEx.pbPrint_Click")});
        }
    }
    button->setEnabled(true);
}
