// fCustMast: the register command pbToroku and what it runs around the record save:
// the birthday and number checks, the e-mail duplicate question, the status command
// of CombMode, and the clean-up of future schedules made by rules of another status.
//
// Questions and look-ups come first (dates, move-in, e-mail duplicates, the contracted
// property's address decided on the stored 成約物件番号, the numbering row); then the
// number, the customer row and its wish rows are one transaction, so a failure leaves
// the counter, the row and the wishes as they were and the window writes nothing back.
// The operation log, the schedule rules, the clean-up (its question with no lock held,
// its deletion one transaction of its own) and the refreshes follow the commit.

#include <QApplication>
#include <QPushButton>
#include <QScopeGuard>
#include <algorithm>
#include <optional>

#include "core/log/ErrorInfo.h"
#include "core/log/mLogData.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_text.h"
#include "customer/register/fCustMast.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "schedule/IScheduleRules.h"
#include "stepmail/shared/mStepmailHelper.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mVSFlex.h"
#include "ui/WaitPointer.h"

namespace {

// The stored status code of a status text (通常 0, 商談中 3, 成約済 1, 客止め 2, else 0).
qint32 kindOfText(const QString& text) {
    // The codes are not the list positions of CombMode: 商談中 is entry 1 there but code 3 here, and
    // 成約済 is entry 2 but code 1.
    if (text == u"商談中") return 3;
    if (text == u"成約済") return 1;
    if (text == u"客止め") return 2;
    return 0;
}

// Rules whose target names another status than kind (a rule without target never).
QString offKindRules(const QString& rules, qint32 kind) {
    // Builds a WHERE fragment that FindOffKindSchedul and DeleteOffKindSchedul share, so the
    // question and the deletion pick the same rules. For kind 1 the last part reads NOT (... LIKE
    // '*顧客種別=1*'). The columns carry the table name because one of the callers joins two tables.
    return rules + QStringLiteral(".対象SQL IS NOT NULL AND ") + rules + QStringLiteral(".対象SQL<>'' AND NOT (") + rules +
           QStringLiteral(".対象SQL LIKE '*顧客種別=") + QString::number(kind) + QStringLiteral("*')");
}

// Year first and zero-padded, so that even a comparison as text follows the calendar: "2024/05/09"
// sorts before "2024/05/10".
QString todayText() { return Clock::today().toString(QStringLiteral("yyyy/MM/dd")); }

} // namespace

void fCustMast::wireRegisterHandlers() {
    connect(ctl<QPushButton>(QStringLiteral("pbToroku")), &QPushButton::clicked, this, [this] { pbToroku_Click(); });
    connect(ctl<VbComboBox>(QStringLiteral("CombMode")), &VbComboBox::Click, this, [this] { CombMode_Click(); });
}

// ---------------------------------------------------------------- register

void fCustMast::pbToroku_Click() {
    // Taken once, before any question box, so the schedule display at the end shows the month in
    // which the command began.
    const QDate today = Clock::today();
    const QString year = today.toString(QStringLiteral("yyyy"));
    const QString month = today.toString(QStringLiteral("MM"));

    const std::pair<const char*, const char16_t*> birth[] = {{"cobBirthY", u"生年月日／年が未入力です！！"},
                                                             {"cobBirthM", u"生年月日／月が未入力です！！"},
                                                             {"cobBirthD", u"生年月日／日が未入力です！！"}};
    // A birthday is either complete or absent: 0 and 3 filled boxes pass, 1 and 2 do not. With
    // year and day filled the count is 2, and the loop below stops at the first empty box, the
    // month, and shows its message.
    int filled = 0;
    for (const auto& [name, message] : birth)
        filled += ctl<VbComboBox>(QString::fromLatin1(name))->text().isEmpty() ? 0 : 1;
    if (filled > 0 && filled < 3) {
        for (const auto& [name, message] : birth)
            if (ctl<VbComboBox>(QString::fromLatin1(name))->text().isEmpty()) {
                MsgBox::show(QString::fromUtf16(message), MsgBox::vbCritical, QStringLiteral("生年月日入力エラー"), this);
                return;
            }
    }

    WaitPointer pointer;
    auto* no = ctl<VbTextBox>(QStringLiteral("TxKyakuNo"));
    // A copy, so that the later branches follow the mode the command started with, whatever the
    // calls in between do to intEditMode. Mode 1 saves over a stored row, and mode 2 is logged as
    // a copy.
    const int mode = intEditMode;
    // Kept for the handler at the end, which puts it back if the save fails before its commit.
    const QString numberBefore = no->text();
    bool committed = false;
    try {
        // Modes 1 and 2 start from a customer already shown and need its number; the other modes
        // may go on with an empty box.
        if ((mode == 1 || mode == 2) && (no->tag().isEmpty() || no->text().isEmpty())) {
            MsgBox::show(QStringLiteral("顧客番号が未設定です！！"), MsgBox::vbCritical, QStringLiteral("顧客番号未設定"), this);
            return;
        }
        // E-mail duplicates first, then the record's own checks (dates first).
        bool numberOk = false;
        const qint32 shownNo = no->text().toInt(&numberOk);
        // Both checks return true to stop the register. Without a readable number 0 is passed as
        // the customer to leave out of the search.
        if (CheckDuplicateEmail(numberOk ? shownNo : 0))
            return;
        if (CheckInputDates())
            return;
        // The contracted property is kept only as a number the look-up finds ("12a"
        // is no property number, not property 12).
        auto* contracted = ctl<VbTextBox>(QStringLiteral("txtSBukken"));
        const QString contractedText = contracted->text();
        // At most nine characters, each from 0 to 9, so the value fits a qint32 and full-width
        // digits are refused. all_of also holds for an empty text, which is allowed and means no
        // contracted property.
        const bool plainNumber = contractedText.size() <= 9 && std::all_of(contractedText.begin(), contractedText.end(),
                                                                            [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (!contractedText.isEmpty() && !plainNumber) {
            MsgBox::show(QStringLiteral("成約物件番号を入力する際は、数値で入力してください"), MsgBox::vbCritical,
                         QStringLiteral("成約物件番号入力エラー"), this);
            contracted->setFocus();
            return;
        }

        // The contracted property's address is offered when its number differs from the
        // stored one (a new row holds 0; a stored Null never differs).
        const QString bukken = ctl<VbTextBox>(QStringLiteral("txtSBukken"))->text();
        if (!bukken.isEmpty()) {
            const qint32 wanted = TypedBukkenNo(bukken);
            // An empty optional means that no address is offered. Modes other than 1 compare with
            // 0; mode 1 clears the value first and fills it only from a row whose number is not
            // Null.
            std::optional<qint64> stored = 0;
            if (mode == 1) {
                stored.reset();
                ldb::Database db;
                mShellKt::OpenMainDatabase(db);
                ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 成約物件番号 FROM ") +
                                                         StoreTables::name(QStringLiteral("顧客マスタ")) +
                                                         QStringLiteral(" WHERE 顧客番号=?"),
                                                     ldb::RecordsetKind::Snapshot, 0, {numberOk ? shownNo : -1});
                if (!rs.eof() && !rs[u"成約物件番号"].isNull())
                    stored = rs[u"成約物件番号"].toLong();
                // Closed at this point so that the look-up's connection is not held while
                // ApplySeiyakuAddress runs or while the save opens its own.
                mShellKt::CloseObjects(db, rs);
            }
            // With 12 typed, a stored 0 or 15 leads to the offer; a stored 12 or Null does not.
            if (stored && *stored != wanted)
                ApplySeiyakuAddress(wanted);
        }
        // With no number to take the save goes on: writing the row without one fails
        // below and the save's own error box says so.
        if (mode != 1)
            customerCounterReady();

        {
            // The block ends the transaction and the connection before the window is refreshed and
            // the later steps open their own.
            ldb::Database db;
            mShellKt::OpenMainDatabase(db);
            ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
            // True means stop. The return comes before the commit and before the number box is
            // touched, so no wish rows are written and there is nothing to put back.
            if (SaveCustRecord(db))
                return;
            no->setText(m_savedNo);  // the wishes are stored under the row's number
            SaveHopeRecords(db);
            tx.commit();
            // Set only after the commit: from here on an error must leave the new number in the
            // box, because the row now exists.
            committed = true;
        }
        ShowSavedRecord();

        const QString number = no->text();
        const QString name = ctl<VbTextBox>(QStringLiteral("TxKyaku"))->text();
        mLogData::Write(mode == 2 ? QStringLiteral("ｺﾋﾟｰ作成") : QStringLiteral("登録"), QStringLiteral("顧客カルテ"),
                        QStringLiteral("顧客No-") + number, name);

        IScheduleRules& rules = IScheduleRules::instance();
        // The list position is remembered before RefreshCustList runs and taken up again after it.
        // The last argument, 2 for mode 1 and 1 otherwise, has to match the one given to
        // RestoreCursorPos below.
        if (mode == 1) {
            mVSFlex::StoreCursorPos(*m_vsCust, CustListPos, QStringLiteral("顧客番号"), number, 2);
        } else {
            mVSFlex::StoreCursorPos(*m_vsCust, CustListPos, QStringLiteral("顧客番号"), number, 1);
            if (!name.isEmpty()) {
                // The registration date box selects the call: filled, the rules are applied with 2
                // and 登録日; empty, with 1 and no date name. Without a customer name neither call is
                // made.
                if (!ctl<VbTextBox>(QStringLiteral("txtDate(0)"))->text().isEmpty())
                    rules.ScheduleRuleApply(2, number, name, false, QStringLiteral("登録日"), QString());
                else
                    rules.ScheduleRuleApply(1, number, name, false, QString(), QString());
            }
        }
        gblnCustListReload = true;

        const QString kindText = ctl<VbComboBox>(QStringLiteral("CombMode"))->text();
        // blnSeiyakuPending is set when the operator confirms 成約済 in CombMode_Click, so saving an
        // already contracted customer again does not apply the contract rules a second time.
        if (kindText == u"成約済" && !ctl<VbTextBox>(QStringLiteral("txtDate(1)"))->text().isEmpty() && blnSeiyakuPending)
            rules.ScheduleRuleApply(0, number, name, false, QStringLiteral("成約日"), QString());
        // Cleared whatever the status, so the mark cannot pass to the next customer saved. A save
        // that fails earlier does not get here and keeps it for the next try.
        blnSeiyakuPending = false;

        if (mode == 1) {
            const qint32 kind = kindOfText(kindText);
            // FindOffKindSchedul returns true when there is nothing to clean up, hence the
            // negation. The second button, No, is the default, so pressing Enter deletes nothing.
            if (!FindOffKindSchedul(kind) &&
                MsgBox::show(QStringLiteral("現在の顧客種別に該当しないスケジュールが見つかりました。\n"
                                            "不要であれば一括で削除することができます。\n\nスケジュールを削除しますか？"),
                             MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2,
                             QStringLiteral("スケジュール一括削除確認"), this) == MsgBox::vbYes)
                DeleteOffKindSchedul(kind);
        }

        MakeSchedulDisp(year, month);
        SchedulRecordRefresh();
        RefreshCustList();
        ConfimTodaySchedul();
        if (mode == 1) {
            mVSFlex::RestoreCursorPos(*m_vsCust, CustListPos, QStringLiteral("顧客番号"), 2);
        } else {
            pressRibbon(1);
            mVSFlex::RestoreCursorPos(*m_vsCust, CustListPos, QStringLiteral("顧客番号"), 1);
        }
        RestoreListPane();
        setProperty("Tag", QString());
        CloseMailSrch();
        CloseCheckWin();
        setStatusPanelText(1, SetCustMemberCount());
        ctl<QWidget>(QStringLiteral("pbKiboCopy"))->setEnabled(true);
    } catch (const std::exception& e) {
        // The box was given the new number inside the transaction. If that never committed, the
        // number belongs to no stored row and the earlier text returns; after the commit it stays.
        if (!committed && no->text() != numberBefore)
            no->setText(numberBefore);
        showError(e, {.title = QStringLiteral("顧客登録エラー"), .procedure = QStringLiteral("fCustMast.pbToroku_Click"),
                      .parent = this});
        // The count may fail for the same reason as the save. Swallowing that keeps the exception
        // from leaving the click handler and lets the button below be enabled again.
        try {
            setStatusPanelText(1, SetCustMemberCount());
        } catch (const std::exception&) {
        }
        ctl<QWidget>(QStringLiteral("pbKiboCopy"))->setEnabled(true);
    }
}

// ---------------------------------------------------------------- e-mail duplicates

bool fCustMast::CheckDuplicateEmail(qint32 custNo) {
    // Serves as result and as wording: empty while nothing is found, otherwise the name of the
    // address group that the question shows.
    QString kind;
    try {
        const QString table = StoreTables::name(QStringLiteral("顧客マスタ"));
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        const auto closeDb = qScopeGuard([&db] { mShellKt::CloseObjects(db); });
        // Checks one group of three boxes against three columns. It compares each text with its
        // tag and skips the group when none differs; a single changed box is enough to have all
        // three addresses searched.
        auto search = [&](const QString& box, const QString& columns, const QString& found) {
            bool changed = false;
            QStringList addresses;
            for (int i = 0; i < 3; ++i) {
                auto* input = ctl<VbTextBox>(box, i);
                changed = changed || input->text() != input->tag();
                addresses << mShellKt::RemoveNewLines(input->text(), true);
            }
            if (!changed)
                return;
            for (const QString& address : std::as_const(addresses)) {
                // An empty address would match other customers who have an empty column, so it is
                // passed over.
                if (address.isEmpty())
                    continue;
                // The values follow the placeholders: the customer to leave out, then the same
                // address once for each of the three columns.
                ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 顧客番号 FROM ") + table +
                                                         QStringLiteral(" WHERE 顧客番号<>? AND (") + columns + u')',
                                                     ldb::RecordsetKind::Snapshot, 0, {custNo, address, address, address});
                const bool hit = !rs.eof();
                rs.close();
                if (hit) {
                    kind = found;
                    return;
                }
            }
        };
        search(QStringLiteral("txtEmail"), QStringLiteral("Email=? OR Email2=? OR Email3=?"), QStringLiteral("Email"));
        // The mobile addresses are searched only when the first group had no hit, so the operator
        // gets one question at most.
        if (kind.isEmpty())
            search(QStringLiteral("txtPhEmail"), QStringLiteral("携帯Email=? OR 携帯Email2=? OR 携帯Email3=?"),
                   QStringLiteral("携帯Email"));
    } catch (const std::exception&) {
        return false;  // a failed look-up never stops the register
    }
    if (kind.isEmpty())
        return false;
    // The database was closed when the try block ended, so it is not held while the question
    // stands. Only No returns true and stops the register.
    return MsgBox::show(QStringLiteral("入力されている") + kind + QStringLiteral("は既に他の顧客で使用されていますが、\n登録を続けますか？"),
                        MsgBox::vbYesNo | MsgBox::vbQuestion, QStringLiteral("Emailアドレスチェック"), this) == MsgBox::vbNo;
}

// ---------------------------------------------------------------- schedules of another status

bool fCustMast::FindOffKindSchedul(qint32 kind) {
    // The result is true when no such schedule exists or the number cannot be read, and false when
    // at least one was counted, which makes the caller ask.
    bool ok = false;
    const qint64 custNo = ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->text().toLongLong(&ok);
    if (!ok)
        return true;
    const QString rules = StoreTables::name(QStringLiteral("ルールマスタ"));
    const QString sch = StoreTables::name(QStringLiteral("スケジュールマスタ"));
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    ldb::Recordset rs;
    // Declared after db and rs, so it runs before either is destroyed and closes both, also when
    // the query throws.
    const auto closeDb = qScopeGuard([&db, &rs] { mShellKt::CloseObjects(db, rs); });
    // The join ties each schedule to its rule by ルールNo, and only this customer's entries dated
    // today or later are counted. Both placeholders come after the spliced rule condition, the
    // customer number first.
    rs = db.openRecordset(QStringLiteral("SELECT Count(*) AS 件数 FROM ") + rules + QStringLiteral(" INNER JOIN ") + sch +
                              QStringLiteral(" ON ") + rules + QStringLiteral(".ルールNo=") + sch +
                              QStringLiteral(".ルールNo WHERE ") + offKindRules(rules, kind) + QStringLiteral(" AND ") + sch +
                              QStringLiteral(".顧客番号=? AND ") + sch + QStringLiteral(".予定日>=?"),
                          ldb::RecordsetKind::Snapshot, 0, {custNo, todayText()});
    return rs.eof() || rs[u"件数"].toLong() == 0;
}

// Reads the rule numbers first, then removes the step-mail registrations and the schedules in one
// transaction. Errors are shown here and not passed on, so pbToroku_Click continues with its
// refreshes. The caller runs FindOffKindSchedul beforehand, which has already ruled out an
// unreadable number.
void fCustMast::DeleteOffKindSchedul(qint32 kind) {
    try {
        const qint64 custNo = ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->text().toLongLong();
        const QString rules = StoreTables::name(QStringLiteral("ルールマスタ"));
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        const auto closeDb = qScopeGuard([&db] { mShellKt::CloseObjects(db); });
        QList<qint32> ruleNos;
        {
            ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT ルールNo FROM ") + rules + QStringLiteral(" WHERE ") +
                                                     offKindRules(rules, kind),
                                                 ldb::RecordsetKind::Snapshot);
            for (; !rs.eof(); rs.moveNext())
                ruleNos << qint32(rs[u"ルールNo"].toLong());
            rs.close();
        }
        // Without rules the list below would be empty, and IN () is not a valid condition.
        if (ruleNos.isEmpty())
            return;
        QStringList listed;
        ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
        for (const qint32 rule : std::as_const(ruleNos)) {
            // A failure for one rule throws before the commit, so the registrations of the rules
            // handled before it are not committed either.
            if (!mStepmailHelper::DeleteRuleStepmailData(db, rule, qint32(custNo)))
                throw VbError(3021, QStringLiteral("ステップメールの配信登録を削除できませんでした。"),
                              QStringLiteral("DeleteRuleStepmailData"));
            listed << QString::number(rule);
        }
        // The list is built from integers and needs no quoting: rules 4 and 7 give IN (4,7). The
        // date limit is the one used for the count, so past schedules stay.
        db.execute(QStringLiteral("DELETE FROM ") + StoreTables::name(QStringLiteral("スケジュールマスタ")) +
                       QStringLiteral(" WHERE 顧客番号=? AND 予定日>=? AND ルールNo IN (") + listed.join(u',') + u')',
                   {custNo, todayText()});
        tx.commit();
    } catch (const std::exception& e) {
        showError(e, {.title = windowTitle(), .numberLabel = QStringLiteral("ErrNumber:"),
                      .descriptionLabel = QStringLiteral("ErrDescription:"), .buttons = MsgBox::vbExclamation,
                      .procedure = QStringLiteral("fCustMast.DeleteOffKindSchedul"), .parent = this});
    }
}

// ---------------------------------------------------------------- status

void fCustMast::CombMode_Click() {
    auto* mode = ctl<VbComboBox>(QStringLiteral("CombMode"));
    const int index = mode->listIndex();
    // Stops when the entry has not changed, while pLoadFlg marks a change made by the program, and
    // for positions outside 0 to 3, the range kChoices covers.
    if (index == intLastCombMode || pLoadFlg || index < 0 || index > 3)
        return;
    if (ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->text().isEmpty()) {
        MsgBox::show(QStringLiteral("顧客番号が未設定です！！"), MsgBox::vbCritical, QStringLiteral("顧客情報成約済み設定"), this);
        return;
    }
    struct Choice {
        const char16_t* title;
        const char16_t* text;
        int icon;
    };
    // The order must follow the entries of CombMode, because the list index picks the texts here
    // and the case below.
    static const Choice kChoices[] = {
        {u"顧客情報通常設定", u"この顧客情報を通常設定にします｡", MsgBox::vbExclamation},
        {u"顧客情報商談中設定", u"この顧客情報を商談中設定にします｡", MsgBox::vbExclamation},
        {u"顧客情報成約済み設定", u"この顧客情報を成約済設定にします｡", MsgBox::vbQuestion},
        {u"顧客情報客止め設定", u"この顧客情報を客止め設定にします｡", MsgBox::vbQuestion},
    };
    const Choice& c = kChoices[index];
    if (MsgBox::show(QString::fromUtf16(c.text) + QStringLiteral("\nよろしいですか？"), MsgBox::vbOKCancel | c.icon,
                     QString::fromUtf16(c.title), this) == MsgBox::vbOK) {
        auto* contract = ctl<VbTextBox>(QStringLiteral("txtDate(1)"));
        // Turns the list position into the status code for colourKind: 0, 1, 2 and 3 become 0, 3,
        // 1 and 2, in line with kindOfText. The first two clear the contract date, 成約済 sets it to
        // today, and 客止め leaves it alone.
        switch (index) {
        case 0:
            contract->setText(QString());
            colourKind(0);
            break;
        case 1:
            contract->setText(QString());
            colourKind(3);
            break;
        case 2: {
            const QString today = Clock::today().toString(QStringLiteral("yy/MM/dd"));
            contract->setText(today);
            contract->setTag(today);
            colourKind(1);
            // Read by pbToroku_Click, which applies the contract date rules only after this
            // confirmation.
            blnSeiyakuPending = true;
            break;
        }
        default:
            colourKind(2);
            break;
        }
    } else {
        // Setting the index from code can raise Click again; with the flag up, that nested call
        // returns at its first test instead of asking once more.
        pLoadFlg = true;
        mode->setListIndex(intLastCombMode);
        pLoadFlg = false;
    }
    // Read back from the box, so it holds the new entry after OK and the former one after a
    // cancel.
    intLastCombMode = qint16(mode->listIndex());
}
