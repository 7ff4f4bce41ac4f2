// Band and image sending: the marked customers of both lists are checked and collected, the
// band mail is built from the matching-mail templates and handed to the mail route
// of the mailer mode, and a handed-over BCC send is recorded.
//
// Nothing is written while customers are collected or the mail is handed over: the
// last-sent dates, the operation log, the resent rows, the history lines and the new
// sent-list rows are written together in one transaction after the hand-off reported
// something to record (a failure rolls all of it back and shows the error box). The
// schedule rules are asked for after the commit. While a run works the send buttons
// stay off, whatever the sender-lock timer finds, and a second click is refused.
#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTextEdit>

#include "core/config/ConfigSetting.h"
#include "core/config/cImageObject.h"
#include "core/dialogs/MessageWindow.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/log/mLogData.h"
#include "core/shellkt/mShellKt_events.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_text.h"
#include "core/syslib/SysLib_customers.h"
#include "mail/cEachSenderChecker.h"
#include "mail/cMailOutlook.h"
#include "mail/cSenderChecker.h"
#include "mail/fMailSendRequest.h"
#include "mail/mMail_compose.h"
#include "mail/mMail_outlook.h"
#include "matching/mail/mMail_matching.h"
#include "matching/property/SendResultRecord.h"
#include "matching/property/fEstMatch.h"
#include "matching/window/ISheetConverter.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/vb/VbError.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbFormat.h"
#include "property/commands/EstMatchSource.h"
#include "schedule/IScheduleRules.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cXMLCreator.h"
#include "ui/grid/cVFCheckGrid.h"
#include "ui/grid/mVSFlex.h"
#include "platform/text/HtmlEscape.h"

namespace {

// Reads a cell by its column key. A column that is absent, or that sits at index 0, gives an empty
// string, so callers can ask both lists for the same key: a missing column then simply looks like
// a blank cell, and a missing mark column like an unmarked row.
QString cellOf(const FlexGrid* g, int row, const QString& key) {
    const int c = g->ColIndex(key);
    return c > 0 ? g->TextMatrix(row, c) : QString();
}

// The last-sent column of a kind code 0 to 6, "" for any other code.
QString lastSentColumn(int code) {
    // The position in this table is the kind code itself, and kindCode() returns codes from the
    // same numbering. A photo in slot 13, for example, has code 2 and therefore stamps 最終写真送信日.
    // Reordering the entries would put the dates into the wrong columns.
    static const char16_t* const columns[] = {u"最終メール送信日", u"最終帯送信日", u"最終写真送信日", u"最終原紙送信日",
                                              u"最終間取送信日",   u"最終図面送信日", u"最終地図送信日"};
    return code >= 0 && code <= 6 ? QString::fromUtf16(columns[code]) : QString();
}

// Looks only at the send switches of one side (PC or mobile), not at whether an address is filled
// in. The hand-off methods use it to decide whether a template has to be chosen for that side; the
// recipients themselves come from usable(), which also requires an address.
bool anyFlag(const QList<fEstMatch::SendRecord>& records, bool mobile) {
    for (const fEstMatch::SendRecord& r : records)
        for (int f : mobile ? r.MobileFlags : r.PcFlags)
            if (f == 1)
                return true;
    return false;
}

// Pairs each address with the switch at the same index and keeps it only when the switch is 1 and
// the address is not empty. With addresses a, empty, c and switches 1, 1, 0 only a is returned. An
// empty result means that no mail is made for that side.
QStringList usable(const QList<fEstMatch::SendRecord>& records, bool mobile) {
    QStringList out;
    for (const fEstMatch::SendRecord& r : records)
        for (std::size_t i = 0; i < 3; ++i) {
            const QString& a = mobile ? r.Mobile[i] : r.Pc[i];
            if ((mobile ? r.MobileFlags[i] : r.PcFlags[i]) == 1 && !a.isEmpty())
                out << a;
        }
    return out;
}

// Used for values that end up in mail header fields (sender name, addresses, subject), which have
// to stay on one line. The body is not passed through it and keeps its line breaks.
QString oneLine(const QString& text) { return mShellKt::RemoveNewLines(text, true); }

// Runs on every way out of a send run: the controls come back on, the pointer back.
struct SendRunGuard {
    fEstMatch* w;
    // A reference to the window's own flag, not a copy: the destructor must clear the same
    // variable that MayStartSend() tests, or no further run could start after the first one.
    bool& running;
    ~SendRunGuard() {
        running = false;
        w->SetSendControlsEnabled(true);
        w->unsetCursor();
    }
};

} // namespace

// Returns true when the customer must not be mailed: the row does not exist, or kindCheck is -1
// and 顧客種別 is not 0. With any other kindCheck the kind is ignored and only a missing row counts.
// For a missing row the record stays exactly as the caller passed it; for a refused kind it is
// still filled in.
bool fEstMatch::ReadCustomerAddresses(qint64 custNo, int kindCheck, SendRecord& record) {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    ldb::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT 顧客番号,顧客種別,氏名,Email,Email2,Email3,Email送信,Email送信2,Email送信3,携帯Email,携帯送信,"
                       "携帯Email2,携帯Email3,携帯送信2,携帯送信3 FROM ") +
            StoreTables::name(QStringLiteral("顧客マスタ")) + QStringLiteral(" WHERE 顧客番号=?"),
        ldb::RecordsetKind::Snapshot, 0, {custNo});
    if (rs.eof()) {
        rs.close();
        mShellKt::CloseObjects(db);
        return true;
    }
    // Evaluated while the recordset is still open, because the field can no longer be read from it
    // after the close below; the result is kept until the return.
    const bool refused = kindCheck == -1 && rs.field(u"顧客種別").toLong() != 0;
    // a switch is 0 only when its column holds False
    const auto flag = [&rs](const char16_t* c) {
        const ldb::Field f = rs.field(QStringView(c));
        return f.isNull() || f.toBool() ? 1 : 0;
    };
    record.CustNo = custNo;
    record.Name = rs.field(u"氏名").text();
    record.Pc = {rs.field(u"Email").text(), rs.field(u"Email2").text(), rs.field(u"Email3").text()};
    record.PcFlags = {flag(u"Email送信"), flag(u"Email送信2"), flag(u"Email送信3")};
    record.Mobile = {rs.field(u"携帯Email").text(), rs.field(u"携帯Email2").text(), rs.field(u"携帯Email3").text()};
    record.MobileFlags = {flag(u"携帯送信"), flag(u"携帯送信2"), flag(u"携帯送信3")};
    rs.close();
    mShellKt::CloseObjects(db);
    return refused;
}

// Reads into a fresh record, so nothing of the previous contents survives, and passes kindCheck 0
// so that the kind no longer matters. The result is ignored on purpose of the assignment below:
// should the row be gone by now, the record has no addresses but still carries the customer
// number.
void fEstMatch::FillSendRecord(SendRecord& record, qint64 custNo) {
    SendRecord filled;
    ReadCustomerAddresses(custNo, 0, filled);
    record = filled;
    record.CustNo = custNo;
}

// Sets today's date in the last-sent columns named by a comma-separated list of kind codes. The
// caller opens the database and owns the transaction, so a failure for one customer undoes the
// stamps of the whole run. With kinds "4,2" the statement sets 最終間取送信日 and 最終写真送信日 for the one
// customer.
void fEstMatch::StampLastSent(ldb::Database& db, const QString& kinds, qint64 custNo) {
    const QString today = VbFormat::Format(Clock::today(), u"yyyy/mm/dd");
    QStringList sets;
    for (const QString& k : kinds.split(u',')) {
        // The ok flag is needed besides the empty-name test: splitting an empty list still yields
        // one empty part, toInt() turns that into 0, and 0 is a real code. Without the flag an
        // empty list would stamp 最終メール送信日. The contains() test drops repeats, since several photos
        // give the code 2 several times and a column should be assigned once.
        bool ok = false;
        const QString c = lastSentColumn(k.trimmed().toInt(&ok));
        if (ok && !c.isEmpty() && !sets.contains(c + QStringLiteral("=?")))
            sets << c + QStringLiteral("=?");
    }
    // Without any valid code there would be no assignment between SET and WHERE, and the statement
    // would not parse.
    if (sets.isEmpty())
        return;
    db.execute(QStringLiteral("UPDATE ") + StoreTables::name(QStringLiteral("顧客マスタ")) + QStringLiteral(" SET ") +
                   sets.join(u',') + QStringLiteral(" WHERE 顧客番号=?"),
               [&] {
                   // Parameters are bound by position: one copy of the date for each assignment,
                   // then the customer number for the WHERE clause. Two columns therefore give
                   // date, date, number.
                   QVariantList v(sets.size(), today);
                   v << custNo;
                   return v;
               }());
}

// Walks all child widgets, nested ones included, and switches the push buttons, the combo boxes
// and the two customer lists. Check boxes and radio buttons are left as they are. pbReload is
// skipped because its state belongs to the reload cycle: pbReload_Click() turns it off itself, and
// the end of a run must not turn it on.
void fEstMatch::SetSendControlsEnabled(bool enabled) {
    const QList<QWidget*> controls = findChildren<QWidget*>();
    for (QWidget* w : controls) {
        if (w->objectName() == u"pbReload" || w->objectName() == u"vsCompulsion" || w == m_fgGazou)
            continue;
        const bool send = qobject_cast<QPushButton*>(w) || qobject_cast<QComboBox*>(w) || w == m_vsMatch || w == m_vsSend;
        if (send && !qobject_cast<QCheckBox*>(w) && !qobject_cast<QRadioButton*>(w))
            w->setEnabled(enabled);
    }
    // Processes pending events at once, so the new state is painted before the long work begins.
    // Slots can run inside this call, which is why the send handlers set m_sendRunning before they
    // call this method.
    QCoreApplication::processEvents();
}

// Prefix of the customer history lines. The property code is used only when BCodeMode is 1 and a
// code exists; otherwise the number is the fallback. Property 12 without a code gives "物件番号(12)：",
// to which the callers append the kind of send.
QString fEstMatch::HistoryKey() const {
    const EstMatchSource& p = MatchSource();
    if (!p.BukkenCode.isEmpty() && ConfigSetting.BCodeMode == 1)
        return QStringLiteral("物件コード(") + p.BukkenCode + QStringLiteral(")：");
    return QStringLiteral("物件番号(") + QString::number(p.BukkenNo) + QStringLiteral(")：");
}

// Template action for the band mail. HandOffImageMail() makes its own choice: for Bunrui 0 the
// band mail uses 2 and the image mail 3, while both use 4 for other Bunrui values and 10 for a
// rent change.
int fEstMatch::templateAction() const {
    if (SendMailKind == 1)
        return 10;
    return MatchSource().Bunrui == 0 ? 2 : 4;
}

bool fEstMatch::detailFlag() const { return MatchSource().Bunrui == 0 || MatchSource().Bunrui == 1; }

// Checks the automatic band sender first and the one-by-one sender second, and shows a box naming
// the user for the first one found active. A sender counts as active only when both of its file
// checks are true; the second check is not made when the file is absent.
bool fEstMatch::senderBusy() {
    const cSenderChecker& sender = cSenderChecker::instance();
    const QString busy = QStringLiteral("\r\n送信中はマッチング画面での帯、画像送信を行えません。");
    if (sender.FileExists(0) && sender.FileArraival(0)) {
        MsgBox::show(QStringLiteral("「") + sender.FileUseName(0) + QStringLiteral("」のユーザーが自動帯送信を利用中です。") + busy,
                     MsgBox::vbExclamation, QStringLiteral("自動帯送信"), this);
        return true;
    }
    const cEachSenderChecker& each = cEachSenderChecker::instance();
    if (each.FileExists() && each.FileArraival()) {
        MsgBox::show(QStringLiteral("「") + each.FileUseName() + QStringLiteral("」のユーザーが一通送信アプリを利用中です。") + busy,
                     MsgBox::vbExclamation, QStringLiteral("一通送信"), this);
        return true;
    }
    return false;
}

// Walks the marked rows of the matched list (if the run visits it) and then those of the sent
// list, and fills records and collected in step, so both have the same length and order. It
// returns false when the user declines to go on without an unusable customer, or when nobody is
// left to mail. Excluded rows lose their mark, and that matters later because RecordSendRun()
// finds its rows by their marks.
bool fEstMatch::CollectMarkedCustomers(const SendRun& run, QList<SendRecord>& records, QList<qint64>& collected,
                                       bool& resend) {
    // false: the user chose to end the run
    const auto test = [&](FlexGrid* g, int row, const QString& column, const QString& deletedTitle,
                          const QString& addressTitle) {
        bool ok = false;
        const qint64 no = parsedCustomer(cellOf(g, row, QStringLiteral("顧客番号")), ok);
        const QString label = ConfigSetting.CCodeMode == 0
                                  ? QStringLiteral("顧客番号 : ") + QString::number(no)
                                  : QStringLiteral("顧客コード : ") + cellOf(g, row, QStringLiteral("顧客コード"));
        SendRecord r;
        QString question;
        QString title;
        // The order matters: the number must be valid before it is looked up, and the address test
        // in the next branch relies on the record filled by this call. A customer passes when at
        // least one PC or mobile address is present and switched on.
        if (!ok || ReadCustomerAddresses(no, -1, r)) {
            question = QStringLiteral("は既に削除されているか成約済みになっています。");
            title = deletedTitle;
        } else if (usable({r}, false).isEmpty() && usable({r}, true).isEmpty()) {
            question = QStringLiteral("はメールアドレスかメール送信許可が未設定です！！");
            title = addressTitle;
        }
        if (!question.isEmpty()) {
            const int answer = MsgBox::show(label + question + QStringLiteral("\r\nこの顧客を除外し、処理を続行しますか？"),
                                            MsgBox::vbExclamation | MsgBox::vbYesNo, title, this);
            // The row is made current and its mark is cleared whatever the answer was. After Yes
            // the loop goes on without the customer; after No the run ends, and the next attempt
            // does not stumble over the same row again.
            g->setRow(row);
            g->setCol(g->ColIndex(column));
            setMark(g, row, column, QString());
            if (answer != MsgBox::vbYes) {
                // Ending the run also resets the progress bar and the all-send button of the list
                // being walked, because with one mark removed the button's "all" state no longer
                // holds.
                showProgress(g == m_vsMatch ? m_pgbMatch : m_pgbSend, 0, 1);
                QPushButton* ribbon = g == m_vsMatch ? m_rbnAllSend : m_rbnAllRept;
                ribbon->setChecked(false);
                ribbon->setText(g == m_vsMatch ? QStringLiteral("全送信") : QStringLiteral("全再送"));
                return false;
            }
            return true;
        }
        FillSendRecord(r, no);
        records << r;
        collected << no;
        return true;
    };
    if (run.VisitMatched) {
        const int rows = m_vsMatch->Rows();
        // Row 0 is the heading. Hidden rows are skipped even when marked, and RecordSendRun()
        // applies the same test when it writes the history, so a row filtered out of view is
        // neither mailed nor recorded.
        for (int r = 1; r < rows; ++r) {
            QCoreApplication::processEvents();
            showProgress(m_pgbMatch, r, rows - 1);
            if (!m_vsMatch->RowHidden(r) && cellOf(m_vsMatch, r, QStringLiteral("送信")) == u"送信" &&
                !test(m_vsMatch, r, QStringLiteral("送信"), run.MatchDeletedTitle, run.MatchAddressTitle))
                return false;
        }
    }
    const int rows = m_vsSend->Rows();
    for (int r = 1; r < rows; ++r) {
        QCoreApplication::processEvents();
        showProgress(m_pgbSend, r, rows - 1);
        if (cellOf(m_vsSend, r, QStringLiteral("再送")) != u"再送")
            continue;
        // Set as soon as one marked row is seen in the sent list. RecordSendRun() asks whether to
        // move customers to the sent list only while this is still false.
        resend = true;
        if (!test(m_vsSend, r, QStringLiteral("再送"), run.SentDeletedTitle, run.SentAddressTitle))
            return false;
    }
    resetProgress();
    if (records.isEmpty()) {
        MsgBox::show(QStringLiteral("送信可能な顧客がいません！！"), MsgBox::vbCritical, run.Title, this);
        for (QPushButton* b : {m_rbnAllSend, m_rbnAllRept})
            b->setChecked(false);
        m_rbnAllSend->setText(QStringLiteral("全送信"));
        m_rbnAllRept->setText(QStringLiteral("全再送"));
        return false;
    }
    return true;
}

// Works in a fixed order: stamp the last-sent dates in a transaction of their own, write the
// operation log, ask about moving the customers, apply the schedule rules, then record results and
// history in a second transaction. A failure in that second part therefore leaves the stamps and
// the log entry in place. True is returned only after the second commit and the reload of both
// lists.
bool fEstMatch::RecordSendRun(const SendRun& run, const QList<SendRecord>& records, const QList<qint64>& collected,
                              bool resend) {
    if (!m_chkAllToOrBcc[0]->isChecked())
        return false;  // the one-by-one sender records its own sends
    // What was handed over is stamped and logged first, whatever the move question is
    // answered and whether the recording below succeeds. The dates only mark the send:
    // a failed stamp is reported and the send is still logged and recorded.
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Transaction tx(db);
        for (qint64 no : collected)
            StampLastSent(db, run.Kinds, no);
        tx.commit();
        mShellKt::CloseObjects(db);
    } catch (const std::exception& e) {
        const ErrorInfo info = errorInfo(e);
        MsgBox::show(QStringLiteral("エラー番号：") + QString::number(info.number) + QStringLiteral("\r\nエラー詳細：") +
                         info.description,
                     MsgBox::vbExclamation, run.Title, this);
    }
    mLogData::Write(run.Title, QStringLiteral("物件マスタ"), QStringLiteral("顧客マッチング"),
                    QString::number(records.size()) + QStringLiteral("人分"),
                    QStringLiteral("物件No-") + QString::number(MatchSource().BukkenNo), QString(), QString(), QString(),
                    QString(), QString(), QString());
    // The question appears only for a run that used the mail program (OutlookMode other than 2),
    // with SendListMode 1 and no resent customer. Any answer but Yes ends here, so neither
    // schedules nor list rows are written. In all other cases the recording goes ahead without
    // asking.
    if (ConfigSetting.OutlookMode != 2 && ConfigSetting.SendListMode == 1 && !resend &&
        MsgBox::show(QStringLiteral("送信・案内済リストに移動しますか？"), MsgBox::vbQuestion | MsgBox::vbYesNo,
                     QStringLiteral("マッチングリスト更新確認画面"), this) != MsgBox::vbYes)
        return false;

    // schedules by rule first (their questions come before the recording's write): the
    // first customers one by one, then all at once when asked
    int mode = 0;
    const QString property = QString::number(MatchSource().BukkenNo);
    for (qsizetype i = 0; i < records.size(); ++i) {
        const SendRecord& r = records[i];
        if (mode == 2) {
            IScheduleRules::instance().ScheduleRuleApply(0, QString::number(r.CustNo), r.Name, true, run.Anchors, property);
            continue;
        }
        if (IScheduleRules::instance().ScheduleRuleApply(0, QString::number(r.CustNo), r.Name, false, run.Anchors,
                                                         property))
            mode = 1;
        // Asked only while a later customer remains to take the rules at once.
        if (i + 1 < records.size() && mode == 1)
            mode = MsgBox::show(QStringLiteral("以降の顧客に対して一括でスケジュールを登録しますか。"),
                                MsgBox::vbInformation | MsgBox::vbYesNo, QStringLiteral("一括スケジュール登録"),
                                this) == MsgBox::vbYes
                       ? 2
                       : 0;
    }

    // the recording: one change
    const QString stamp = VbFormat::Format(Clock::now(), u"yy/mm/dd hh:nn") + u' ';
    const QString today = VbFormat::Format(Clock::today(), u"yy/mm/dd");
    // Scroll position and box texts are taken before anything changes: the position is put back
    // after the lists are reloaded, the texts only if the transaction fails.
    const int leftCol = m_vsMatch->LeftCol(), topRow = m_vsMatch->TopRow();
    const QString resendBox = m_rtxtResend->toPlainText();
    const QString sendBox = m_rtxtSend->toPlainText();
    int resent = 0;
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Transaction tx(db);
        m_rtxtResend->clear();
        const int sendRows = m_vsSend->Rows();
        for (int r = 1; r < sendRows; ++r) {
            mShellKt::LetEventsRun();  // input held while the transaction is open
            if (cellOf(m_vsSend, r, QStringLiteral("再送")) != u"再送")
                continue;
            bool ok = false;
            const qint64 no = parsedCustomer(cellOf(m_vsSend, r, QStringLiteral("顧客番号")), ok);
            // Only customers gathered before the hand-off are recorded. A row that carries a mark
            // but was not collected got no mail in this run and is passed over.
            if (!ok || !collected.contains(no))
                continue;
            // Writes today's date into the grid's column for each kind that was sent. A kind
            // without a column in this list is skipped, so the run can name its columns without
            // knowing the layout.
            for (const QString& column : run.DateColumns)
                if (const int c = m_vsSend->ColIndex(column); c > 0)
                    m_vsSend->setTextMatrix(r, c, today);
            RecordResend(r, run.Band ? 0 : 1);
            SysLib::AddCustomerHistory(std::int32_t(no), stamp + run.ResendLine);
            ++resent;
        }
        // the matched list's marked rows (none in the rent-change kind) and its counts
        RecordSendResults(int(records.size()), 0, run.Band ? -1 : 0);
        if (run.VisitMatched) {
            const int rows = m_vsMatch->Rows();
            for (int r = 1; r < rows; ++r) {
                mShellKt::LetEventsRun();  // input held while the transaction is open
                if (m_vsMatch->RowHidden(r) || cellOf(m_vsMatch, r, QStringLiteral("送信")) != u"送信")
                    continue;
                bool ok = false;
                const qint64 no = parsedCustomer(cellOf(m_vsMatch, r, QStringLiteral("顧客番号")), ok);
                if (ok)
                    SysLib::AddCustomerHistory(std::int32_t(no), stamp + run.SendLine);
            }
        }
        tx.commit();
        mShellKt::CloseObjects(db);
    } catch (const std::exception& e) {
        // nothing was recorded: the result boxes show what they showed before
        m_rtxtResend->setPlainText(resendBox);
        m_rtxtSend->setPlainText(sendBox);
        const ErrorInfo info = errorInfo(e);
        MsgBox::show(QStringLiteral("エラー番号：") + QString::number(info.number) + QStringLiteral("\r\nエラー詳細：") +
                         info.description,
                     MsgBox::vbExclamation, run.Title, this);
        return false;
    }
    // The marks are cleared in a second pass, after the commit. If the recording fails, the method
    // has already returned and the rows keep their marks, so the user still sees which customers
    // were meant.
    for (int r = 1; r < m_vsSend->Rows(); ++r)
        if (cellOf(m_vsSend, r, QStringLiteral("再送")) == u"再送") {
            m_vsSend->setRow(r);  // the emptied cell becomes the current one
            m_vsSend->setCol(m_vsSend->ColIndex(QStringLiteral("再送")));
            setMark(m_vsSend, r, QStringLiteral("再送"), QString());
        }
    m_txZuSend->setText(QString::number(resent) + u'人');

    LoadSentList(SendMailKind != 0);
    RefreshMatchedList(SendMailKind);
    m_vsMatch->setLeftCol(leftCol);
    // After the reload the list may be shorter than before, so the old top row is limited to the
    // last one: top row 40 in a list that now has 25 rows becomes 24. A list with nothing but its
    // heading is not scrolled.
    if (m_vsMatch->Rows() > 1)
        m_vsMatch->setTopRow(std::min(topRow, m_vsMatch->Rows() - 1));
    return true;
}

// Gate for both send handlers. A click during a run is dropped without a message; a pending reload
// and an active companion sender each show a box. band is stored in BandSending before the last
// check, and WriteSendResultJob() reads it later to tell a band send from an image send.
bool fEstMatch::MayStartSend(bool band) {
    if (m_sendRunning)
        return false;
    if (ReloadPending) {
        MsgBox::show(QStringLiteral("一通送信後は、更新ボタンをクリックしてから") +
                         (band ? QStringLiteral("帯送信") : QStringLiteral("画像送信")) + QStringLiteral("を行ってください。"),
                     MsgBox::vbExclamation, QStringLiteral("警告"), this);
        return false;
    }
    BandSending = band;
    return !senderBusy();
}

void fEstMatch::SaveListLayouts() {
    mVSFlex::SaveColPositionMatch(QStringLiteral("BukkenMatch"), *m_vsMatch, QStringLiteral("BM"), MatchLayoutChanged);
    mVSFlex::SaveColPositionMatch(QStringLiteral("BukkenSend"), *m_vsSend, QStringLiteral("BM"), SendLayoutChanged);
}

// Shared end of both send handlers. The hand-off callback returns true when there is nothing to
// record, and every hand-off method in this file keeps to that inverted meaning. An exception from
// it counts the same way: its error is shown and RecordSendRun() is not called.
void fEstMatch::HandOffAndRecord(const SendRun& run, const QList<SendRecord>& records, const QList<qint64>& collected,
                                 bool resend, const std::function<bool()>& handOff) {
    bool nothingToRecord = true;
    try {
        nothingToRecord = handOff();
    } catch (const std::exception& e) {
        const ErrorInfo info = errorInfo(e);
        MsgBox::show(QStringLiteral("メール送信エラー\r\nErrNo : ") + QString::number(info.number) + u' ' + info.description,
                     MsgBox::vbCritical, QStringLiteral("メール送信"), this);
        nothingToRecord = true;
    }
    AppEnv::makeAppFolderCurrent();
    if (!nothingToRecord)
        RecordSendRun(run, records, collected, resend);
}

void fEstMatch::pbTxSend_Click() {
    if (!MayStartSend(true))
        return;
    // Must be set before the controls are switched off, since that call processes pending events:
    // a second click already waiting in the queue then finds the flag and is refused by
    // MayStartSend().
    m_sendRunning = true;
    setCursor(Qt::WaitCursor);
    SetSendControlsEnabled(false);
    const SendRunGuard guard{this, m_sendRunning};
    SaveListLayouts();

    const bool rentChange = SendMailKind == 1;
    SendRun run;
    run.Band = true;
    run.Title = rentChange ? QStringLiteral("賃料変更帯送信") : QStringLiteral("帯送信");
    run.MatchDeletedTitle = run.MatchAddressTitle = QStringLiteral("帯送信");
    run.SentDeletedTitle = QStringLiteral("帯再送");
    run.SentAddressTitle = rentChange ? QStringLiteral("賃料変更帯送信") : QStringLiteral("帯再送");
    // A rent-change band mail goes only to rows marked in the sent list, so the matched list is
    // neither collected from nor given history lines.
    run.VisitMatched = !rentChange;
    run.Kinds = QStringLiteral("1");
    run.Anchors = QStringLiteral("最終帯送信日");
    run.DateColumns = {QStringLiteral("帯送信")};
    run.SendLine = HistoryKey() + run.Title;
    run.ResendLine = HistoryKey() + run.SentAddressTitle;
    QList<SendRecord> records;
    QList<qint64> collected;
    bool resend = false;
    if (!CollectMarkedCustomers(run, records, collected, resend))
        return;
    // One entry for each image slot, the slot number being the index; an empty entry means that
    // nothing is attached for that slot. Unlike in the image send, the files are gathered here
    // after the customers have been checked.
    QStringList attachments(kImageSlots);
    if (m_chkSendPhoto->isChecked())
        CollectBandAttachments(attachments);
    const QList<qint64> properties{MatchSource().BukkenNo};
    // Composing the mail happens inside this callback, so an error while the texts or the page are
    // built is caught and shown by HandOffAndRecord() just like an error of the mail program.
    HandOffAndRecord(run, records, collected, resend, [&] {
        return m_cmbMailType->currentIndex() == 0 ? HandOffBandMailText(records, properties, attachments)
                                                  : HandOffBandMailHtml(records, properties, attachments);
    });
}

// Plain-text band mail. The property text is generated first and then passed into the template
// choice, for PC and mobile separately, and a side on which no customer has a switch on is not
// asked for a template. Returns true when there is nothing to record.
bool fEstMatch::HandOffBandMailText(const QList<SendRecord>& records, const QList<qint64>& properties,
                                    const QStringList& attachments) {
    const bool detail = detailFlag();
    const bool each = m_chkAllToOrBcc[1]->isChecked();
    MessageWindow::show(QStringLiteral("メールソフトを起動中．．．しばらくお待ちください"), QStringLiteral("メール送信"), 8);
    // Takes the wait box down if building the text throws. The explicit close further down is
    // still needed, because the template choice has to come up without the wait box in front of
    // it.
    const auto closeWait = qScopeGuard([] { MessageWindow::close(); });
    const QString pcText = mMail::MakeMatchingText(properties, ConfigSetting.Company, QStringLiteral("0"),
                                                   QStringLiteral("0"), detail, 1);
    MessageWindow::close();
    QString pcSubject, pcBody, mobileSubject, mobileBody;
    if (anyFlag(records, false))
        mMail::ChooseTemplateSign(templateAction(), 1, pcSubject, pcBody, pcText, QString(), false, false, -1, -1, each,
                                  false);
    const QString mobileText = mMail::MakePhoneMatchingText(properties, detail);
    if (anyFlag(records, true))
        mMail::ChooseTemplateSign(templateAction(), 2, mobileSubject, mobileBody, mobileText, QString(), false, false,
                                  -1, -1, each, false);
    const bool attach = m_chkSendPhoto->isChecked();
    if (ConfigSetting.OutlookMode == 2)
        return HandOffToMailer(records, pcSubject, pcBody, mobileSubject, mobileBody, attach, attachments);
    return SendByMailProgram(records, pcSubject, pcBody, mobileSubject, mobileBody, 0, attach, attachments);
}

// HTML band mail for PC addresses; mobile addresses get plain text here too. The property page is
// not passed to the template choice: depending on OutlookMode it travels as an attached file or
// inside the body. attachments is not const because the page file may be added to it.
bool fEstMatch::HandOffBandMailHtml(const QList<SendRecord>& records, const QList<qint64>& properties,
                                    QStringList& attachments) {
    const bool detail = detailFlag();
    const bool each = m_chkAllToOrBcc[1]->isChecked();
    MessageWindow::show(QStringLiteral("メールソフトを起動中．．．しばらくお待ちください"), QStringLiteral("メール送信"), 8);
    const auto closeWait = qScopeGuard([] { MessageWindow::close(); });
    const QString page = mMail::MakeMatchingHtml(properties, ConfigSetting.Company, QStringLiteral("0"),
                                                 QStringLiteral("0"), detail, 1, QString());
    MessageWindow::close();
    QString pcSubject, pcBody, mobileSubject, mobileBody;
    if (anyFlag(records, false))
        mMail::ChooseTemplateSign(templateAction(), 1, pcSubject, pcBody, QString(), QString(), false, false, -1, -1,
                                  each, false);
    const QString mobileText = mMail::MakePhoneMatchingText(properties, detail);
    if (anyFlag(records, true))
        mMail::ChooseTemplateSign(templateAction(), 2, mobileSubject, mobileBody, mobileText, QString(), false, false,
                                  -1, -1, each, false);
    const int mode = ConfigSetting.OutlookMode;
    // The page file is appended behind the fixed image slots, so the slot indexes stay valid.
    // These modes then pass true for attaching even when the photo box is off: the slots are empty
    // in that case and the page is the only file.
    if (mode == 0 || mode == 2)
        attachments << AppEnv::nativePath(mMail::MatchingBodyFile());
    if (mode == 0)
        return SendByMailProgram(records, pcSubject, pcBody, mobileSubject, mobileBody, 1, true, attachments);
    if (mode == 1) {
        // Here the page itself is the body, followed by the template text converted to HTML lines.
        // No page file is attached, so attaching depends on the photo box alone.
        return SendByMailProgram(records, pcSubject, page + QStringLiteral("<br>") + HtmlEscape::HtmlLines(pcBody),
                                 mobileSubject, mobileBody, 1,
                                 m_chkSendPhoto->isChecked(), attachments);
    }
    return HandOffToMailer(records, pcSubject, pcBody, mobileSubject, mobileBody, true, attachments);
}

// Makes up to two mails, first for the PC addresses and then for the mobile ones, and leaves out a
// side without usable addresses. The company's own address is the visible recipient and the
// customers go into Bcc, so they do not see each other. Returns true when there is nothing to
// record.
bool fEstMatch::SendByMailProgram(const QList<SendRecord>& records, const QString& pcSubject, const QString& pcBody,
                                  const QString& mobileSubject, const QString& mobileBody, int bodyType, bool attach,
                                  const QStringList& attachments) {
    QList<mMail::MailHandOver> handOvers;
    for (const bool mobile : {false, true}) {
        const QStringList bcc = usable(records, mobile);
        if (bcc.isEmpty())
            continue;
        cMailOutlook mail;
        mail.AddToRecip(QString(), ConfigSetting.Email, ConfigSetting.Company);
        for (const QString& a : bcc)
            mail.AddBccRecip(QString(), a, QString());
        mail.setSubject(mobile ? mobileSubject : pcSubject);
        // bodyType applies to the PC mail only. The mobile mail is always type 0, because its body
        // is the plain phone text even when the PC side gets HTML.
        mail.setBodyType(mobile ? 0 : bodyType);
        mail.setBody(mobile ? mobileBody : pcBody);
        if (attach)
            for (const QString& path : attachments)
                if (!path.isEmpty())
                    mail.AddAttachment(QString(), path);
        mail.setOutlookType(ConfigSetting.OutlookMode);
        if (mail.Send(this) == cMailOutlook::Route::Failed)
            return true;  // the failure box has been shown
        handOvers << mMail::MailHandOver::Unknown;
    }
    // The mail program cannot tell whether the user sent the mails or closed them
    // unsent: the user says so before anything is recorded.
    return !mMail::MailWentOut(handOvers, this);
}

// Opens the compose window once for the PC addresses and once for the mobile ones and learns from
// each whether its mail was sent. For a BCC send the result is true when neither was. For a
// one-by-one send the job file is written and the companion sender started instead of recording
// here.
bool fEstMatch::HandOffToMailer(const QList<SendRecord>& records, const QString& pcSubject, const QString& pcBody,
                                const QString& mobileSubject, const QString& mobileBody, bool attach,
                                const QStringList& attachments) {
    const bool each = m_chkAllToOrBcc[1]->isChecked();
    bool anySent = false;
    for (const bool mobile : {false, true}) {
        QStringList bcc;
        for (const QString& a : usable(records, mobile))
            bcc << oneLine(a);
        if (bcc.isEmpty())
            continue;
        bool sent = false;
        fMailSendRequest r;
        r.Mode = 0;
        r.ToList = oneLine(ConfigSetting.Company) + QStringLiteral(" <") + oneLine(ConfigSetting.Email) + u'>';
        r.Subject = oneLine(mobile ? mobileSubject : pcSubject);
        r.Body = mobile ? mobileBody : pcBody;
        r.BccList = bcc.join(u';');
        if (attach)
            r.Attachments = mMail::JoinAttachments(attachments);
        r.Modal = true;
        // The window reports through a pointer to this local variable. That works only because the
        // request is modal: the window is finished when open() returns, so the value can be read
        // right after it and the pointer is not used once the variable is gone.
        r.Sent = &sent;
        r.isEachSend = each;
        r.AllSendMode = mobile ? 1 : 0;
        QWidget* window = nullptr;
        if (!WindowRegistry::open(FeatureRequest{.menu = this}, r, window)) {
            MsgBox::show(QStringLiteral("メール送信エラー\r\nErrNo : 0 ") + WindowRegistry::unavailableText(QStringLiteral("メール")),
                         MsgBox::vbCritical, QStringLiteral("メール送信"), this);
            return true;
        }
        anySent = anySent || sent;
    }
    // A BCC send ends here. One mail sent out of the two is enough for the run to be recorded.
    if (!each)
        return !anySent;
    // one by one: the companion sender sends and records from the job files
    // (SendResultRecord), after which 更新 reloads the lists
    if (!anySent)
        return false;
    if (!WriteSendResultJob()) {
        MsgBox::show(QStringLiteral("XMLファイルの生成に失敗しました。"), MsgBox::vbCritical, QStringLiteral("XML生成エラー"), this);
        return false;
    }
    // the job is written; a sender that cannot be started is the hand-off's error
    const QString sender = Launcher::findProgram(QString::fromLatin1(kEachSender));
    // the user whose job files the compose window wrote
    if (sender.isEmpty()
        || Launcher::instance().startProgram(sender, {QStringLiteral("0"), WindowsUserName(),
                                                      QStringLiteral("num:") + StoreTables::SelectNumber(),
                                                      mLogData::LoggingOn ? QStringLiteral("1") : QStringLiteral("0"),
                                                      m_chkCreateSchedule->isChecked() ? QStringLiteral("1") : QStringLiteral("0")})
               == 0) {
        MsgBox::show(QStringLiteral("メール送信エラー\r\nErrNo : 53 ") + VbError::describe(53), MsgBox::vbCritical,
                     QStringLiteral("メール送信"), this);
        return true;
    }
    // The sender now works on its own and the lists on screen become outdated. Until
    // pbReload_Click() clears this flag, MayStartSend() refuses band and image sends alike.
    ReloadPending = true;
    return false;
}

// Uses the same WindowsUserName() that HandOffToMailer() passes to the companion sender. The two
// must stay equal, since the job is kept per user.
QString fEstMatch::SendResultJobPath() {
    return SendResultRecord::JobPath(WindowsUserName());
}

// Writes the job for the companion sender: one block describing the property, then one
// CustSendResultList block per marked customer. It reads the marks and image choices from the
// window, so it has to run before the lists are reloaded. An exception is logged and reported as
// false, and the caller shows the box.
bool fEstMatch::WriteSendResultJob() {
    m_pbTxSend->setEnabled(false);
    m_pbTxZuSend->setEnabled(false);
    const EstMatchSource& p = MatchSource();
    const bool rentChange = SendMailKind == 1;
    const QString today = VbFormat::Format(Clock::today(), u"yy/mm/dd");
    // A kind that was sent carries today's date, any other an empty string. The band date and the
    // image dates exclude each other through BandSending, so a band job never names an image kind
    // even if images are ticked.
    const auto dateIf = [&today](bool chosen) { return chosen ? today : QString(); };
    const QString band = dateIf(BandSending);
    const QString genshi = dateIf(!BandSending && IsImageKindChecked(u"原紙"_qs, false));
    const QString zumen = dateIf(!BandSending && IsImageKindChecked(u"図面"_qs, false));
    const QString madori = dateIf(!BandSending && IsImageKindChecked(u"間取"_qs, true));
    const QString photo = dateIf(!BandSending && IsImageKindChecked(u"写真"_qs, true));
    const QString map = dateIf(!BandSending && IsImageKindChecked(u"地図"_qs, false));
    QString sendHistory, resendHistory;
    if (BandSending) {
        sendHistory = HistoryKey() + QStringLiteral("帯送信(自動)");
        resendHistory = HistoryKey() + (rentChange ? QStringLiteral("賃料変更帯送信") : QStringLiteral("帯再送")) +
                        QStringLiteral("(自動)");
    } else {
        // Collects the words of the kinds that have a date, in this fixed order and not in the
        // order of ticking. Drawing and photo give "図面・写真", and the history line then ends in
        // "図面・写真送信(自動)".
        QStringList words;
        for (const auto& [date, word] : {std::pair{zumen, u"図面"}, {genshi, u"原紙"}, {madori, u"間取"}, {photo, u"写真"},
                                         {map, u"地図"}})
            if (!date.isEmpty())
                words << QString::fromUtf16(word);
        const QString kinds = words.join(u'・');
        sendHistory = HistoryKey() + kinds + QStringLiteral("送信(自動)");
        resendHistory = HistoryKey() + kinds + (rentChange ? QStringLiteral("賃料変更画像送信") : QString()) +
                        QStringLiteral("再送(自動)");
    }
    try {
        cXMLCreator x;
        x.CreateRoot(QStringLiteral("SendResultParam"));
        x.CreateElement(QStringLiteral("Stock"));
        const auto put = [&x](const char* name, const QVariant& v) { x.CreateChildElement(QString::fromLatin1(name), v); };
        // Combines two choices in one number: 0 band, 1 image, 2 band with rent change, 3 image
        // with rent change.
        put("ActionLogType", (BandSending ? 0 : 1) + (rentChange ? 2 : 0));
        put("Class", p.Bunrui);
        put("StockNo", p.BukkenNo);
        put("StockCode", p.BukkenCode);
        put("StockName", p.Name);
        put("StockClass", p.Syubetu);
        put("Feature", p.Tokusyoku);
        put("Address", p.Address1);
        // Up to 15 significant digits without trailing zeros: 45.5 is written as "45.5" and 30.0
        // as "30".
        put("Area", QString::number(p.Menseki, 'g', 15));
        put("Price", VbFormat::Format(p.Chinryo, u"#,##0") + u'円');
        put("JpDate", p.WarekiText.isEmpty() ? QStringLiteral("---") : p.WarekiText);
        put("AdDate", p.Seireki);
        put("Syougaku", p.Gakku1);
        put("Chuugaku", p.Gakku2);
        put("Trader", p.MotoName);
        put("TraderTel", p.MotoTel);
        put("OwnerName", p.ThirdName);
        put("OwnerTel", p.ThirdTel);
        put("Point", QString::number(p.Points, 'g', 15));
        const auto customer = [&](FlexGrid* g, int r, bool sentList) {
            const auto at = [&](const char16_t* key) { return cellOf(g, r, QString::fromUtf16(key)); };
            const QString mark = at(u"送信");
            x.CreateElement(QStringLiteral("CustSendResultList"));
            // Rows of the sent list give 2, or 3 for a rent change. Rows of the matched list give
            // 1 when marked 不要 and 0 otherwise, so customers who are not to be mailed are in the
            // job as well and can be told apart.
            put("SendResultType", sentList ? (rentChange ? 3 : 2) : (mark == u"不要" ? 1 : 0));
            put("CustNo", at(u"顧客番号"));
            put("CustCode", at(u"顧客コード"));
            put("CustName", at(u"氏名"));
            put("Rank", sentList ? at(u"ﾗﾝｸ") : mark == u"不要" ? QStringLiteral("不") : QString());
            put("IsGuide", sentList && !at(u"案内").isEmpty() ? 1 : 0);
            put("IsReSend", 0);
            if (sentList) {
                // The cell holds a count with its unit, such as "3回". The unit is removed before
                // the conversion, and a rent-change send adds one when the row's 賃料変更フラグ is
                // filled: "3回" then becomes 4.
                QString count = at(u"賃料変更送信回数");
                count.remove(u'回');
                const qint64 n = qint64(VbConvert::Val(count)) + (rentChange && !at(u"賃料変更フラグ").isEmpty() ? 1 : 0);
                put("ChangeCount", n);
                put("IsChangeFlag", 0);
            } else {
                put("ChangeCount", QString());
                put("IsChangeFlag", QString());
            }
            put("ObiDate", band);
            put("GenshiDate", genshi);
            put("ZumenDate", zumen);
            put("MadoriDate", madori);
            put("PhotoDate", photo);
            put("MapDate", map);
            put("IsSyodan", p.Bunrui == 1 ? 1 : 0);
            put("IsSeiyaku", p.Bunrui == 2 ? 1 : 0);
            put("IsHeyadame", p.Bunrui == 3 ? 1 : 0);
            put("HopeNum", at(u"希望"));
            put("CustHistory", sentList ? resendHistory : sendHistory);
            put("Employment", at(u"会社_学校名"));
            put("DepartmentName", at(u"部署名"));
        };
        // The matched list is left out for a rent change. Otherwise any non-empty mark qualifies,
        // which takes in 不要 besides 送信; for the sent list any non-empty 再送 mark does.
        if (!rentChange)
            for (int r = 1; r < m_vsMatch->Rows(); ++r)
                if (!cellOf(m_vsMatch, r, QStringLiteral("送信")).isEmpty())
                    customer(m_vsMatch, r, false);
        for (int r = 1; r < m_vsSend->Rows(); ++r)
            if (!cellOf(m_vsSend, r, QStringLiteral("再送")).isEmpty())
                customer(m_vsSend, r, true);
        x.CreateXMLDoc(SendResultJobPath());
        x.AllNothing();
    } catch (const std::exception& e) {
        Logger().ErrorOut(QStringLiteral("fEstMatch.WriteSendResultJob"), errorInfo(e).number, errorInfo(e).description);
        m_pbTxSend->setEnabled(true);
        m_pbTxZuSend->setEnabled(true);
        return false;
    }
    m_pbTxSend->setEnabled(true);
    m_pbTxZuSend->setEnabled(true);
    return true;
}

// Rebuilds both result boxes from the marks and then reloads both lists. The boxes must come
// first, as their lines are read from the rows and marks that are still on screen from the time of
// the send.
void fEstMatch::pbReload_Click() {
    m_rtxtSend->clear();
    for (int r = 1; r < m_vsMatch->Rows(); ++r) {
        const QString mark = cellOf(m_vsMatch, r, QStringLiteral("送信"));
        if (mark != u"送信" && mark != u"不要")
            continue;
        AddResultLine(m_rtxtSend, resultKey(m_vsMatch, r), mark == u"送信" ? QStringLiteral("帯送信") : QStringLiteral("帯不要"),
                      cellOf(m_vsMatch, r, QStringLiteral("氏名")) + QStringLiteral(" 様"),
                      cellOf(m_vsMatch, r, QStringLiteral("希望")));
    }
    m_rtxtResend->clear();
    for (int r = 1; r < m_vsSend->Rows(); ++r)
        if (!cellOf(m_vsSend, r, QStringLiteral("再送")).isEmpty())
            AddResultLine(m_rtxtResend, resultKey(m_vsSend, r), QStringLiteral("再送"),
                          cellOf(m_vsSend, r, QStringLiteral("氏名")) + QStringLiteral(" 様"), QString());
    const int leftCol = m_vsMatch->LeftCol(), topRow = m_vsMatch->TopRow();
    LoadSentList(SendMailKind == 1);
    if (SendMailKind == 1)
        RefreshMatchedList(1);
    else
        RunMatching(true);
    m_vsMatch->setLeftCol(leftCol);
    if (m_vsMatch->Rows() > 1)
        m_vsMatch->setTopRow(std::min(topRow, m_vsMatch->Rows() - 1));
    // Cleared only after both lists have been loaded. If loading throws, the flag stays set and
    // MayStartSend() keeps asking for the reload.
    ReloadPending = false;
    m_pbReload->setEnabled(false);
}

// ---- image sending and attachments

QString fEstMatch::PropertyKeyText() const {
    const EstMatchSource& p = MatchSource();
    return BukkenKeyCaption + QStringLiteral(" : ") +
           (ConfigSetting.BCodeMode == 0 ? QString::number(p.BukkenNo) : p.BukkenCode);
}

// Puts the file path of one image into its slot. Check() returning true means the image is
// missing: the user is told which one, the slot is emptied and false is returned. The list must
// already be long enough for the slot, since the entry is assigned and not appended.
bool fEstMatch::AddImageAttachment(int slot, QStringList& attachments, const QString& name) {
    const EstMatchSource& p = MatchSource();
    // The flag lists may be shorter than the number of slots. A slot beyond their end gets default
    // flags instead of an access out of range.
    const PublishFlag publish = slot < p.KoukaiFlags.size() ? p.KoukaiFlags.at(slot) : PublishFlag{};
    const qint32 member = slot < p.GazouKoukaiFlags.size() ? p.GazouKoukaiFlags.at(slot) : 0;
    const cImageObject& images = ImageObject();
    if (images.Check(p.BukkenNo, slot, p.Bunrui, publish, member)) {
        MsgBox::show(PropertyKeyText() + QStringLiteral("の") + name + QStringLiteral("データが登録されていません。\r\n物件マスタで") +
                         name + QStringLiteral("を登録してください。"),
                     MsgBox::vbCritical, QStringLiteral("画像送信"), this);
        unsetCursor();
        attachments[slot] = QString();
        return false;
    }
    attachments[slot] = AppEnv::nativePath(images.ImagePath(p.BukkenNo, slot, p.Bunrui, publish, member));
    return true;
}

// Attaches the drawing, which always uses slot 3. Unlike the other images it is produced on the
// spot: after the existence check the sheet is converted, and only a successful conversion fills
// the slot. False means a box has been shown and the slot was not changed.
bool fEstMatch::AddSheetAttachment(QStringList& attachments, const QString& title) {
    const EstMatchSource& p = MatchSource();
    const PublishFlag publish = 3 < p.KoukaiFlags.size() ? p.KoukaiFlags.at(3) : PublishFlag{};
    const cImageObject& images = ImageObject();
    // the sheet exists when its layout file does
    if (images.Check(p.BukkenNo, 3, p.Bunrui, publish, 0)) {
        MsgBox::show(PropertyKeyText() + QStringLiteral("の図面データは作成されていません。\r\n物件マスタで図面を作成してください。"),
                     MsgBox::vbCritical, title, this);
        unsetCursor();
        return false;
    }
    QString path = images.ImagePath(p.BukkenNo, 3, p.Bunrui, publish, 0);
    // With SendDrawType 1 the conversion is asked for a PDF, so the extension is exchanged to
    // match: sheet.jpg becomes sheet.pdf. ConvertPropertySheet() reads the same setting, and the
    // two have to agree or the path would name a file of the other type.
    if (ConfigSetting.SendDrawType == 1)
        path = path.left(path.lastIndexOf(u'.')) + QStringLiteral(".pdf");
    // a sheet that could not be converted is a missing image; the conversion leaves the
    // sheet view loaded either way, and it goes now
    const bool converted = ConvertPropertySheet(p.BukkenNo, p.Syubetu, p.Bunrui);
    ISheetConverter::UnloadSheetView();
    if (!converted) {
        MsgBox::show(PropertyKeyText() + QStringLiteral("の図面データが登録されていません。\r\n物件マスタで図面を登録してください。"),
                     MsgBox::vbCritical, QStringLiteral("画像送信"), this);
        unsetCursor();
        return false;
    }
    attachments[3] = AppEnv::nativePath(path);
    return true;
}

// Fills the request from the property's numbers, the settings files and the choices in the window,
// and runs the converter. The converter's empty result means failure and becomes false.
bool fEstMatch::ConvertPropertySheet(qint32 number, qint32 kind, qint32 cls) {
    SheetConvertRequest r;
    r.Number = number;
    r.Symbol = kind;
    r.Class = cls;
    r.Edition = QStringLiteral("C");
    // The selected number is part of two of the three file names: with "1" they are SysCfg1.ini
    // and SysDat1.ini. The colour file is shared and has no number.
    const QString n = StoreTables::SelectNumber();
    r.SystemFile = AppEnv::appPath(QStringLiteral("system\\SysCfg") + n + QStringLiteral(".ini"));
    r.ColorFile = AppEnv::appPath(QStringLiteral("system\\SysInf.ini"));
    r.SearchSettingFile = AppEnv::appPath(QStringLiteral("system\\SysDat") + n + QStringLiteral(".ini"));
    // any date form the user typed, as YYYY/MM/DD; a text that is no date goes as typed
    const std::optional<QDate> deadline = VbDate::CDateDay(m_txtDeadlineDate->text().trimmed());
    r.DeadlineDate = deadline ? VbFormat::Format(*deadline, u"yyyy/mm/dd") : m_txtDeadlineDate->text();
    r.SheetType = m_rbnType->isChecked() ? 1 : 0;
    r.Pdf = ConfigSetting.SendDrawType == 1;
    r.Placement = false;
    return !ISheetConverter::current().ConvJPEG(r).isEmpty();
}

namespace {

// One selectable image. The name serves twice: IsImageChecked() looks the choice up by it, and the
// missing-image box shows it. It therefore has to match the text of the choice exactly.
struct ImageItem {
    int slot;
    QString name;
};

// 原紙, 間取1, 間取2, 写真1-5, 地図, 間取3, 間取4, 写真6-20: the image-mail order.
QList<ImageItem> imageMailOrder() {
    QList<ImageItem> items{{0, u"原紙"_qs}, {1, u"間取1"_qs}, {2, u"間取2"_qs}};
    for (int i = 1; i <= 5; ++i)
        items.append({3 + i, u"写真"_qs + QString::number(i)});
    items.append({9, u"地図"_qs});
    items.append({11, u"間取3"_qs});
    items.append({12, u"間取4"_qs});
    for (int i = 6; i <= 20; ++i)
        items.append({7 + i, u"写真"_qs + QString::number(i)});
    return items;
}

// 原紙, 間取1-4, 写真1-20, 地図: the band-mail order.
QList<ImageItem> bandMailOrder() {
    QList<ImageItem> items{{0, u"原紙"_qs}, {1, u"間取1"_qs}, {2, u"間取2"_qs}, {11, u"間取3"_qs}, {12, u"間取4"_qs}};
    for (int i = 1; i <= 5; ++i)
        items.append({3 + i, u"写真"_qs + QString::number(i)});
    for (int i = 6; i <= 20; ++i)
        items.append({7 + i, u"写真"_qs + QString::number(i)});
    items.append({9, u"地図"_qs});
    return items;
}

// Maps an image slot to the code that lastSentColumn() and the run's kind list use. Everything not
// listed is a photo, so a new slot for another kind needs its own case here, or its send would be
// dated as a photo.
int kindCode(int slot) {
    switch (slot) {
    case 0: return 3;
    case 1: case 2: case 11: case 12: return 4;
    case 3: return 5;
    case 9: return 6;
    default: return 2;
    }
}

} // namespace

// Starts with the drawing and stops at the first image that cannot be attached, after its box was
// shown. Nothing is returned: the band send continues with the slots filled up to that point,
// whereas the image send ends its run in the same situation.
void fEstMatch::CollectBandAttachments(QStringList& attachments) {
    if (IsImageChecked(u"図面"_qs) &&
        !AddSheetAttachment(attachments, SendMailKind != 0 ? u"価格変更画像送信"_qs : u"画像送信"_qs))
        return;
    for (const ImageItem& i : bandMailOrder())
        if (IsImageChecked(i.name) && !AddImageAttachment(i.slot, attachments, i.name))
            return;
}

// The image mail consists of the template text and the files. No property text is generated, which
// is why the text arguments of the template choice are empty, and attaching is always on. Returns
// true when there is nothing to record, as HandOffAndRecord() expects.
bool fEstMatch::HandOffImageMail(const QList<SendRecord>& records, const QStringList& attachments) {
    const int action = SendMailKind != 0 ? 10 : MatchSource().Bunrui == 0 ? 3 : 4;
    const bool each = m_chkAllToOrBcc[1]->isChecked();
    QString pcSubject, pcBody, mobileSubject, mobileBody;
    if (anyFlag(records, false))
        mMail::ChooseTemplateSign(action, 1, pcSubject, pcBody, QString(), QString(), false, false, -1, -1, each, false);
    if (anyFlag(records, true))
        mMail::ChooseTemplateSign(action, 2, mobileSubject, mobileBody, QString(), QString(), false, false, -1, -1, each,
                                  false);
    if (ConfigSetting.OutlookMode == 2)
        return HandOffToMailer(records, pcSubject, pcBody, mobileSubject, mobileBody, true, attachments);
    return SendByMailProgram(records, pcSubject, pcBody, mobileSubject, mobileBody, 0, true, attachments);
}

void fEstMatch::pbTxZuSend_Click() {
    if (!MayStartSend(false))
        return;
    // Checked before the run flag is set and the controls go off, so leaving here needs no
    // clean-up. The loop stops at the first ticked choice; without a choice list nothing counts as
    // ticked and the box is shown.
    bool anyTicked = false;
    if (m_imageChoices)
        for (const auto& item : *m_imageChoices->CheckItems())
            if ((anyTicked = item->Value().toBool()))
                break;
    if (!anyTicked) {
        MsgBox::show(QStringLiteral("添付したい画像を選択してください。"), MsgBox::vbCritical, QStringLiteral("画像送信"), this);
        return;
    }
    m_sendRunning = true;
    setCursor(Qt::WaitCursor);
    SetSendControlsEnabled(false);
    const SendRunGuard guard{this, m_sendRunning};
    SaveListLayouts();

    const bool rentChange = SendMailKind != 0;
    SendRun run;
    run.Band = false;
    run.Title = rentChange ? QStringLiteral("賃料変更画像送信") : QStringLiteral("画像送信");
    run.MatchDeletedTitle = run.SentDeletedTitle = run.MatchAddressTitle = QStringLiteral("画像送信");
    run.SentAddressTitle = run.Title;  // only the sent list's address box names the mail kind
    run.VisitMatched = true;

    // the attachments first: a missing file stops the run
    QStringList attachments(kImageSlots);
    // One code per attached image, repeats included: floor plan 1 with photos 1 and 2 gives
    // "4,2,2". StampLastSent() drops the repeats, and the table of words below only asks whether a
    // code occurs.
    QStringList codes;
    if (IsImageChecked(u"図面"_qs)) {
        if (!AddSheetAttachment(attachments, run.Title))
            return;
        codes << QStringLiteral("5");
    }
    for (const ImageItem& i : imageMailOrder()) {
        if (!IsImageChecked(i.name))
            continue;
        if (!AddImageAttachment(i.slot, attachments, i.name))
            return;
        codes << QString::number(kindCode(i.slot));
    }
    run.Kinds = codes.join(u',');
    QStringList anchors;
    for (const QString& c : codes)
        anchors << lastSentColumn(c.toInt());
    run.Anchors = anchors.join(u',');
    QStringList words;
    // Fixes the order of the words in the history line whatever was ticked first, and names each
    // kind once. Floor plan 1 and photo 2 on property 12 give "物件番号(12)：間取・写真送信", and the date
    // columns 間取送信 and 写真送信.
    static const std::pair<const char16_t*, const char16_t*> kinds[] = {
        {u"5", u"図面"}, {u"3", u"原紙"}, {u"4", u"間取"}, {u"2", u"写真"}, {u"6", u"地図"}};
    for (const auto& [code, word] : kinds)
        if (codes.contains(QString::fromUtf16(code))) {
            words << QString::fromUtf16(word);
            run.DateColumns << QString::fromUtf16(word) + QStringLiteral("送信");
        }
    const QString label = HistoryKey() + words.join(u'・');
    run.SendLine = label + QStringLiteral("送信");
    run.ResendLine = label + (rentChange ? QStringLiteral("賃料変更画像送信") : QString()) + QStringLiteral("再送");

    QList<SendRecord> records;
    QList<qint64> collected;
    bool resend = false;
    if (!CollectMarkedCustomers(run, records, collected, resend))
        return;
    HandOffAndRecord(run, records, collected, resend, [&] { return HandOffImageMail(records, attachments); });
}
