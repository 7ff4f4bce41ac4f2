// fEstMastEx: the agent display ("詳細" of an agent row) and the refill when the agent
// register opened there closes.
//
// The agent register is opened through the window registry with this window as its
// caller; when it closes it calls Check_Agent_Status (IAgentStatusOwner) and shows this
// window again. The agent's number reaches SQL only as a bound number.
#include <QApplication>
#include <QPushButton>

#include "core/accounts/IStoreContext.h"
#include "core/accounts/cPassWord.h"
#include "core/log/mLogData.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "property/register/IEstMastLinks.h"
#include "property/register/fEstMastEx.h"
#include "ui/WindowRegistry.h"
#include "ui/WaitPointer.h"

namespace {

// The three "詳細" buttons stay disabled and the pointer busy while the display runs.
class DisplayBusy {
public:
    explicit DisplayBusy(fEstMastEx* w) : m_window(w) { setButtons(false); }
    // The window is held by a QPointer because the message boxes and the password prompt run while
    // this object lives. If the window is destroyed meanwhile the pointer reads null and there are
    // no buttons left to enable.
    ~DisplayBusy() {
        if (m_window)
            setButtons(true);
    }
    // A copy would enable the buttons again as soon as the first of the two objects ended, while
    // the display was still running.
    DisplayBusy(const DisplayBusy&) = delete;
    DisplayBusy& operator=(const DisplayBusy&) = delete;

private:
    // Needs a live window: the constructor calls it with the window just passed in, the destructor
    // only after testing the pointer.
    void setButtons(bool enabled) {
        for (int i = 0; i < 3; ++i)
            if (auto* b = m_window->ctl<QPushButton>(QStringLiteral("pbDisp"), i))
                b->setEnabled(enabled);
    }
    WaitPointer m_wait;
    QPointer<fEstMastEx> m_window;
};

} // namespace

// Runs its checks in order and leaves at the first that fails: right, filled row, registered
// agent, overlapping windows, owner password. Only then is the agent window opened, with this one
// hidden behind it until Check_Agent_Status shows it again.
void fEstMastEx::pbDisp_Click(int row) {
    const QString title = QStringLiteral("業者表示エラー");
    // Lives to the end of the method, so every early return below also gives the buttons and the
    // pointer back.
    DisplayBusy busy(this);
    if (StoreContext().CheckBukkenOnlyAuthority()) {
        // The same refused-right marker as every other command of the window.
        mLogData::Write(QStringLiteral("業者情報"), QStringLiteral("物件マスタ"), QStringLiteral("権限なし"));
        MsgBox::show(QStringLiteral("表示する権限がありません。"), MsgBox::vbCritical, title, this);
        return;
    }
    const QString name = ctl<VbTextBox>(u"txtGyousya"_qs, row)->text();
    const QString tel = ctl<VbTextBox>(u"txtGyouTel"_qs, row)->text();
    if (name.isEmpty() && tel.isEmpty()) {
        MsgBox::show(QStringLiteral("業者情報が入力されていません。"), MsgBox::vbCritical, title, this);
        return;
    }
    // Filled by GyosyaWrite through the reference; the password check further down depends on it.
    qint32 kinds = 0;
    const qint32 no = GyosyaWrite(qint16(row), name, tel, QString(), QString(), QString(), true, kinds);
    if (no < 1) {
        MsgBox::show(QStringLiteral("業者情報が業者マスタに登録されていないため、詳細画面を表示できません。"),
                     MsgBox::vbCritical, title, this);
        return;
    }
    // A result other than 0 ends the command without a message from here.
    if (OverlapFormClose() != 0)
        return;
    CheckWinUnload();
    TagSupportUnload();
    // Two ways to end up with several agent windows are refused: this window was itself opened
    // from the agent register, or one opened from here is still remembered in GyosyaFormHwnd.
    const bool openedByAgents = m_owner != nullptr && m_owner->inherits("fAgentMastEx");
    if (openedByAgents || !GyosyaFormHwnd.isNull()) {
        MsgBox::show(QStringLiteral("業者に関連する画面を複数開くことはできません。"), MsgBox::vbExclamation,
                     title, this);
        return;
    }
    // Check_Agent_Status reads both values later to know which agent to reload and which row to
    // refill.
    DispGyosyaNo = no;
    DispGyosyaIndex = qint16(row);
    // With kinds at 3 the agent opens at once, with 4 or more the password is asked for.
    // OwnerPassDone is set only after a successful entry and spares the prompt on later calls.
    if (!OwnerPassDone && kinds >= 4) {
        MsgBox::show(
            QStringLiteral("オーナーの情報が含まれる業者を開く場合、パスワードが必要となります。\r\n"),
            MsgBox::vbExclamation | MsgBox::vbOKOnly, QStringLiteral("業者表示"), this);
        if (!PassWord().ShowInput(cPassWord::Owner))
            return;
        OwnerPassDone = true;
    }
    const bool readOnly = m_masterCallType == 2;
    IEstMastLinks* links = IEstMastLinks::instance();
    // Without a links instance the result is null, which is handled below exactly like a window
    // that did not open.
    QWidget* agents = links == nullptr ? nullptr
                                       : links->openAgent({.Caller = this,
                                                           .Syubetu = m_syubetu,
                                                           .Mode = readOnly ? 2 : 1,
                                                           .GyosyaNo = QString::number(no),
                                                           .GyosyaName = name,
                                                           .NotOwnerPass = true});
    // In read-only mode this window stays visible and keeps no reference to the agent window, so
    // the check on GyosyaFormHwnd does not block the next display.
    if (readOnly || agents == nullptr) {
        GyosyaFormHwnd = nullptr;
        return;
    }
    GyosyaFormHwnd = agents;
    hide();
}

// Reloads the displayed agent into its row and into rows that showed the same agent, then shows
// the window again. With no agent remembered it only shows the window.
void fEstMastEx::Check_Agent_Status() {
    GyosyaFormHwnd = nullptr;
    // A window already unloaded must not be brought back by the show() at the end.
    if (m_unloaded)
        return;
    if (DispGyosyaNo >= 1) {
        // The earlier state is kept and put back afterwards, so a lock already held by a caller is
        // not released here.
        const bool locked = LockGyosyaEvent;
        // Tells the catch block whether the wait cursor is still set. Qt stacks override cursors,
        // so each set needs exactly one restore.
        bool busy = false;
        try {
            const int a = std::clamp(int(DispGyosyaIndex), 0, 2);
            auto text = [this](const char16_t* name, int row) {
                return ctl<VbTextBox>(QString::fromUtf16(name), row)->text();
            };
            // The other rows showing the same agent (name and Tel as shown before the refill).
            QList<int> rows{a};
            // Must run before the refill, which changes the texts being compared. With index 1 and
            // row 0 showing the same name and Tel, rows becomes {1, 0} and row 2 is left alone.
            for (int r = 0; r < 3 && rows.size() < 3; ++r)
                if (r != a && text(u"txtGyousya", r) == text(u"txtGyousya", a) &&
                    text(u"txtGyouTel", r) == text(u"txtGyouTel", a))
                    rows << r;
            ldb::Database db = windowDatabase();
            ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 業者マスタ WHERE 業者No=?"),
                                                 ldb::RecordsetKind::Snapshot, 0, {DispGyosyaNo});
            // If the agent no longer exists, the rows keep their texts and the search is not
            // repeated.
            if (!rs.eof()) {
                // Without the lock each setText below would run the boxes' Change handler, which
                // clears the address and opens the candidate list.
                LockGyosyaEvent = true;
                for (int r : rows) {
                    ctl<VbTextBox>(u"txtGyousya"_qs, r)->setText(rs[u"業者名"].text());
                    ctl<VbTextBox>(u"txtGyouTel"_qs, r)->setText(rs[u"業者Tel"].text());
                    ctl<VbTextBox>(u"txtGyouFax"_qs, r)->setText(rs[u"業者Fax"].text());
                    ctl<VbTextBox>(u"txtGyouEmail"_qs, r)->setText(rs[u"業者Email"].text());
                    ctl<VbTextBox>(u"txtGyouKeitaiTel"_qs, r)->setText(rs[u"携帯電話"].text());
                    // The button's tooltip is where a row keeps its web address; GyosyaURLClear
                    // and gyosyaListPick write the same place.
                    ctl<QPushButton>(u"pbURL"_qs, r)->setToolTip(rs[u"URL"].text());
                }
                rs.close();
                // Only call type 0 repeats the search. The position is stored before it and
                // restored after it, since the query rebuilds what the position refers to.
                if (m_masterCallType == 0) {
                    QApplication::setOverrideCursor(Qt::WaitCursor);
                    busy = true;
                    StoreListPosition(2, false);
                    DBQuery_Search();
                    RestoreListPosition(2);
                    QApplication::restoreOverrideCursor();
                    busy = false;
                }
                UrlButtonRefresh();
            }
        } catch (const AppError&) {
            // The refill is a courtesy: the rows keep what they showed.
            if (busy)
                QApplication::restoreOverrideCursor();
        }
        LockGyosyaEvent = locked;
        // Zero marks the refill as done, so a further call does not reload the agent.
        DispGyosyaNo = 0;
    }
    show();
}
