// fCustDisp: the schedule pane (month strip, filtered list, detail panel) and the mail
// pane (filtered history, header sort, opening mails, stepping for the mail window),
// both read-only and both over the viewer's own data set; and the controls' wiring.

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QMetaObject>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

#include "core/config/ConfigSetting.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/shellkt/mShellKt_text.h"
#include "customer/viewer/CustSchedulPane.h"
#include "customer/viewer/fCustDisp.h"
#include "mail/fMailSrchRequest.h"
#include "mail/mMail_history.h"
#include "mail/mMail_list.h"
#include "mail/mMail_pictures.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/Clock.h"
#include "schedule/mSchedul.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "core/log/NamedCall.h"
#include "ui/WaitPointer.h"

namespace {

// The colour values hold red in the lowest byte and blue in the highest: 0xFFFF80 splits into blue
// FF, green FF and red 80, which is 128. Writing them in the usual web order would swap red and
// blue.
constexpr unsigned kPressed = 0xFFFF80;   // RGB(128,255,255)
constexpr unsigned kReleased = 0x9CFAFC;  // RGB(252,250,156)
// The caption names what the next click does, so kHide stands on the button while the detail frame
// is shown and kShow while it is hidden.
const QString kHide = QStringLiteral(" 詳細スケジュールを隠す");
const QString kShow = QStringLiteral(" 詳細スケジュールを表示");

// Does nothing unless fMailMast is loaded. The method is called by name, so the compiler does not
// notice if RefreshList is renamed or its int argument changes type.
void refreshMailMast() {
    QWidget* mailMast = nullptr;
    if (mShellKt::FindLoadedForm(QStringLiteral("fMailMast"), mailMast))
        NamedCall::invoke(mailMast, "RefreshList", Qt::AutoConnection, Q_ARG(int, -1));
}

} // namespace

// ---------------------------------------------------------------- schedules

void fCustDisp::MakeSchedulDisp(const QString& strYear, const QString& strMonth) {
    // Works on the strip only and leaves lbSearchYMD alone, so a caller that changes the month
    // must set the label itself. The month is passed with two digits, as in "05". Entry col - 1 of
    // m_dayNumbers belongs to strip column col.
    CustSchedulPane::MakeSchedulStrip(*m_strip, strYear, strMonth, ctl<VbTextBox>(QStringLiteral("txtKokyakuNo"))->text(),
                                      *m_imgList, m_dayNumbers, m_set);
}

// Index 1 moves by years, any other index by months, and the sign of step gives the direction.
// From the label "2024/01", step -1 with index 0 leads to "2023/12".
void fCustDisp::MoveSchedulMonth(int step, int index) {
    if (ctl<VbTextBox>(QStringLiteral("txtKokyakuNo"))->text().isEmpty())
        return;
    auto* label = ctl<QLabel>(QStringLiteral("lbSearchYMD"));
    WaitPointer wait;
    try {
        QDate shown = QDate::fromString(label->text() + QStringLiteral("/01"), QStringLiteral("yyyy/MM/dd"));
        // A label that gives no valid date, such as an empty one, makes the move start from the
        // current month.
        if (!shown.isValid())
            shown = QDate(Clock::today().year(), Clock::today().month(), 1);
        const QDate moved = index == 1 ? shown.addYears(step) : shown.addMonths(step);
        const QString year = moved.toString(QStringLiteral("yyyy"));
        const QString month = moved.toString(QStringLiteral("MM"));
        MakeSchedulDisp(year, month);
        // The label changes only after the strip is built. If building throws, it still names the
        // earlier month, and the next move starts from there.
        label->setText(year + u'/' + month);
    } catch (const std::exception& e) {
        // The wait pointer is given back before the message opens, so that the user does not face
        // a dialog under a busy cursor.
        wait.release();
        showError(e, {.title = QStringLiteral("スケジュール作成エラー"),
                      .numberLabel = QStringLiteral("スケジュール作成時に予期せぬエラーが発生しました。\nErrNumber:"),
                      .descriptionLabel = QStringLiteral("ErrDescription:"), .lineBreak = QString(),
                      .procedure = QStringLiteral("fCustDisp.MoveSchedulMonth"), .parent = this});
        return;
    }
}

// The ribbon index only chooses the query; the grid is filled by the schedule module from the
// viewer's own data set.
void fCustDisp::FillSchedulList(int ribbon) {
    const qint64 no = customerNumber();
    if (no < 0) {
        // A negative number means there is no customer to list. One row remains, the header, and
        // no query runs.
        m_list->setRows(1);
        return;
    }
    mSchedul::FillSchedulGrid(CustSchedulPane::SchedulListSql(ribbon, no, m_set), *m_list, *m_imgList, this, 0, m_set);
}

// Makes the three buttons act as one group: the chosen one is pressed and coloured, the other two
// are released. setChecked raises no clicked signal, so the loop does not call this handler again.
void fCustDisp::ssSelect_Click(int index) {
    if (index < 0 || index > 2)
        return;
    for (int i = 0; i < 3; ++i) {
        auto* b = ctl<QToolButton>(QStringLiteral("ssSelect"), i);
        VbControl::setBackColor(b, i == index ? kPressed : kReleased);
        b->setChecked(i == index);
    }
    // Forgets the mail pressed last in the mail pane, so a later header sort there selects no row
    // until a mail is pressed again.
    m_selectMailGoid.clear();
    FillSchedulList(index);
}

// Loads the schedules of the clicked day into m_details and shows the first. A click that belongs
// to a right press only uses up the flag and changes nothing else.
void fCustDisp::VsSch1_Click(int col) {
    if (m_strip->Rows() <= 1 || m_schedulRightClick) {
        m_schedulRightClick = false;
        return;
    }
    // Column 0 is no day, and the number of entries bounds the rest: with 30 entries columns 1 to
    // 30 pass and read entries 0 to 29.
    if (col < 1 || col > m_dayNumbers.size())
        return;
    m_strip->setRow(1);
    m_strip->setCol(col);
    // A day's schedule numbers are joined by commas, so "12,15" loads two. An empty entry is
    // handled apart because splitting an empty string gives a list with one empty item, not an
    // empty list.
    const QString numbers = m_dayNumbers[col - 1];
    if (numbers.isEmpty())
        m_details.clear();
    else
        mSchedul::LoadSelectedSchedul(this, *m_strip, numbers.split(u','), m_details, m_set);
    ShowSelectedSchedul();
}

void fCustDisp::VsSch1_CaptionClick() {
    if (m_strip->Rows() <= 1 || m_schedulRightClick) {
        m_schedulRightClick = false;
        return;
    }
    // With m_details empty, ShowSelectedSchedul takes its clearing branch, which leaves the frame
    // shown or hidden as it was.
    m_details.clear();
    ShowSelectedSchedul();
}

// Brings the strip to the month of the double-clicked list row and shows that row's schedules in
// the detail panel. The header, a row without a day and a grid lacking the day column are ignored.
void fCustDisp::VsSch2_DblClick(int row) {
    const int dayCol = m_list->ColIndex(QStringLiteral("予定日"));
    if (m_list->Rows() <= 1 || row < 1 || row >= m_list->Rows() || dayCol < 0)
        return;
    const QString day = m_list->TextMatrix(row, dayCol);
    if (day.isEmpty())
        return;
    auto* label = ctl<QLabel>(QStringLiteral("lbSearchYMD"));
    // The day is read by position as yyyy/MM/dd: "2024/05/17" gives the label "2024/05", the year
    // "2024" and the month "05". The strip is rebuilt only when it shows another month.
    if (day.left(7) != label->text()) {
        label->setText(day.left(7));
        MakeSchedulDisp(day.left(4), day.mid(5, 2));
    }
    m_strip->setRow(1);
    // The row's data holds schedule numbers joined by commas, the same form as an entry of
    // m_dayNumbers, so both ways of choosing end in the same loading call.
    mSchedul::LoadSelectedSchedul(this, *m_strip, m_list->RowData(row).toString().split(u','), m_details, m_set);
    ShowSelectedSchedul();
}

// Brings the panel in line with m_details, so callers fill or clear that list first and then call
// this.
void fCustDisp::ShowSelectedSchedul() {
    auto* counter = ctl<QLabel>(QStringLiteral("lblSchedulCount"));
    if (!m_details.isEmpty()) {
        // The total must be in the tag before the first detail is shown, because ShowSchedulDetail
        // builds its "1/3" text from it. The stepping buttons read the same tag as their count.
        VbControl::setTag(counter, QString::number(m_details.size()));
        ShowSchedulDetail(0);
        for (int i = 0; i < 2; ++i) {
            ctl<QWidget>(QStringLiteral("pbSchedulBack"), i)->setEnabled(true);
            ctl<QWidget>(QStringLiteral("pbSchedulFor"), i)->setEnabled(true);
        }
        // The frame may have been hidden by the user, so it is shown again, and the button's
        // caption and icon are set to match.
        ctl<QWidget>(QStringLiteral("frmSchedul"))->show();
        auto* button = ctl<QPushButton>(QStringLiteral("pbSchedulVisible"));
        button->setText(kHide);
        button->setIcon(QIcon(m_imgList->picture(QStringLiteral("SchedulVisibleFalse"))));
    } else {
        VbControl::setTag(counter, QStringLiteral("0"));
        ClearSchedulDetail();
    }
}

// The index counts from 0, and one out of range changes nothing. The position is kept only in the
// counter text: index 1 of 3 is written as "2/3", and the stepping handlers parse it from there.
void fCustDisp::ShowSchedulDetail(int index) {
    if (index < 0 || index >= m_details.size())
        return;
    const cSchedul& s = m_details[index];
    auto* counter = ctl<QLabel>(QStringLiteral("lblSchedulCount"));
    counter->setText(QString::number(index + 1) + u'/' + VbControl::tag(counter));
    // A filled RecordDay marks the schedule as done. The day field then shows that day instead of
    // the planned one, and the caption and picture below switch with it.
    const bool done = !s.RecordDay.isEmpty();
    const std::pair<const char16_t*, QString> fields[] = {
        {u"TxTitle", s.SchedulName}, {u"TxCustName", s.CustName},   {u"TxRank", s.Rank},
        {u"TxSchedulDay", done ? s.RecordDay : s.SchedulDay},      {u"TxTime", s.Time},
        {u"TxAction", s.Action},     {u"TxDescription", s.Tips},    {u"TxCustSay", s.CustSay},
        {u"TxMeSay", s.MeSay},       {u"TxActionPlan", s.ActionPlan}};
    // The table does not say which kind of control a name stands for: each is looked up as a text
    // box first and then as a text area, and a name that is neither is passed over.
    for (const auto& [name, value] : fields) {
        if (auto* t = ctl<VbTextBox>(QString::fromUtf16(name)))
            t->setText(value);
        else if (auto* a = ctl<VbTextArea>(QString::fromUtf16(name)))
            a->setPlainText(value);
    }
    // The numbers of the schedule on show and of its customer travel as tags on these two labels;
    // ClearSchedulDetail empties them, so that no stale number stays behind.
    VbControl::setTag(ctl<QWidget>(QStringLiteral("lblSchedul"), 0), s.SchedulNo);
    VbControl::setTag(ctl<QWidget>(QStringLiteral("lblSchedul"), 1), s.CustNo);
    ctl<QLabel>(QStringLiteral("lblSchedul"), 3)->setText(done ? QStringLiteral("対応日") : QStringLiteral("予定日"));
    auto* pic = ctl<QLabel>(QStringLiteral("pic"));
    // Comparing the days as text works because yyyy/MM/dd is zero-padded: "2024/05/10" sorts after
    // "2024/05/09". A schedule planned for today is not yet overdue, since the test is strictly
    // greater.
    const QString today = Clock::today().toString(QStringLiteral("yyyy/MM/dd"));
    if (done)
        pic->setPixmap(m_imgBig->picture(QStringLiteral("Complete")));
    else if (today > s.SchedulDay)
        pic->setPixmap(m_imgBig->picture(QStringLiteral("Denger")));
    else
        pic->clear();
}

// Puts the panel into its empty state. The counter text then holds no position to parse, so the
// tag "0" has to go with it: both stepping handlers stop on that tag before reading the text.
void fCustDisp::ClearSchedulDetail() {
    auto* counter = ctl<QLabel>(QStringLiteral("lblSchedulCount"));
    VbControl::setTag(counter, QStringLiteral("0"));
    counter->setText(QStringLiteral("データなし"));
    for (const char16_t* name : {u"TxTitle", u"TxCustName", u"TxRank", u"TxSchedulDay", u"TxTime", u"TxAction"})
        ctl<VbTextBox>(QString::fromUtf16(name))->clear();
    for (const char16_t* name : {u"TxDescription", u"TxCustSay", u"TxMeSay", u"TxActionPlan"})
        ctl<VbTextArea>(QString::fromUtf16(name))->clear();
    VbControl::setTag(ctl<QWidget>(QStringLiteral("lblSchedul"), 0), QString());
    VbControl::setTag(ctl<QWidget>(QStringLiteral("lblSchedul"), 1), QString());
    ctl<QLabel>(QStringLiteral("pic"))->clear();
    // ShowSelectedSchedul enables these buttons again as soon as there is a schedule to show.
    for (int i = 0; i < 2; ++i) {
        ctl<QWidget>(QStringLiteral("pbSchedulBack"), i)->setEnabled(false);
        ctl<QWidget>(QStringLiteral("pbSchedulFor"), i)->setEnabled(false);
    }
}

// Button 0 jumps to the first schedule, the other goes back one and stays put at the first.
void fCustDisp::pbSchedulBack_Click(int index) {
    auto* counter = ctl<QLabel>(QStringLiteral("lblSchedulCount"));
    if (VbControl::tag(counter).toInt() == 0)
        return;
    // The text counts from 1 and the list from 0: "2/3" yields 1, and one step back shows index 0.
    const int current = counter->text().section(u'/', 0, 0).toInt() - 1;
    if (index == 0)
        ShowSchedulDetail(0);
    else if (current > 0)
        ShowSchedulDetail(current - 1);
}

// Button 1 jumps to the last schedule, the other goes on by one. At "3/3" the current index is 2,
// and as 2 + 1 is not below 3 the panel stays where it is.
void fCustDisp::pbSchedulFor_Click(int index) {
    auto* counter = ctl<QLabel>(QStringLiteral("lblSchedulCount"));
    const int count = VbControl::tag(counter).toInt();
    if (count == 0)
        return;
    const int current = counter->text().section(u'/', 0, 0).toInt() - 1;
    if (index == 1)
        ShowSchedulDetail(count - 1);
    else if (current + 1 < count)
        ShowSchedulDetail(current + 1);
}

void fCustDisp::pbSchedulVisible_Click() {
    auto* frame = ctl<QWidget>(QStringLiteral("frmSchedul"));
    auto* button = ctl<QPushButton>(QStringLiteral("pbSchedulVisible"));
    // isHidden tells whether the frame itself was hidden. isVisible would also be false while a
    // parent is not shown, and the toggle could then go the wrong way.
    const bool show = frame->isHidden();
    frame->setVisible(show);
    button->setText(show ? kHide : kShow);
    button->setIcon(QIcon(m_imgList->picture(show ? QStringLiteral("SchedulVisibleFalse")
                                                   : QStringLiteral("SchedulVisibleTrue"))));
}

// ---------------------------------------------------------------- mails

void fCustDisp::SetupMailList() {
    mMail::SetupMailHistoryGrid(*m_mails, mMail::MailPictures());
    mMail::LoadGridColumnLayout(QStringLiteral("CustDisp-Mail"), *m_mails, QStringLiteral("ML"));
}

// The buttons are set before the list is loaded because ReloadMail finds the filter by asking
// which of them is checked.
void fCustDisp::ssSelectMail_Click(int index) {
    if (index < 0 || index > 2)
        return;
    for (int i = 0; i < 3; ++i) {
        auto* b = ctl<QToolButton>(QStringLiteral("ssSelectMail"), i);
        VbControl::setBackColor(b, i == index ? kPressed : kReleased);
        b->setChecked(i == index);
    }
    ReloadMail();
}

// Refills the mail list from the pressed filter button, the search text and the search way. In
// another OutlookMode, or without a customer number, the list stays as it is.
void fCustDisp::ReloadMail() {
    if (ConfigSetting.OutlookMode != 2)
        return;
    const QString no = ctl<VbTextBox>(QStringLiteral("txtKokyakuNo"))->text();
    if (no.isEmpty())
        return;
    // Index 2 is the fallback, so it also applies when no button is checked.
    int pressed = 2;
    if (ctl<QToolButton>(QStringLiteral("ssSelectMail"), 0)->isChecked())
        pressed = 0;
    else if (ctl<QToolButton>(QStringLiteral("ssSelectMail"), 1)->isChecked())
        pressed = 1;
    // The filter is passed as the button's caption, so changing that text on the form also changes
    // what is asked for here. The sort is fixed to the received time, newest first.
    const QString count = mMail::MakeMailHistoryList(
        no, *m_mails, mMail::MailPictures(), ctl<VbTextBox>(QStringLiteral("txtSearch"))->text(),
        ctl<VbComboBox>(QStringLiteral("cmbSearchWay"))->text(),
        ctl<QToolButton>(QStringLiteral("ssSelectMail"), pressed)->text(), QStringLiteral("受信日時"),
        QStringLiteral("DESC"), 0, m_set);
    // The count goes to the status bar only once m_loaded is set; an earlier call fills the list
    // without it.
    if (m_loaded)
        setStatusText(1, count);
}

// The search fields are reset before the filter click, which reloads the list from them. The other
// way round the list would still follow the old search.
void fCustDisp::pbMailSearchClear_Click() {
    ctl<VbTextBox>(QStringLiteral("txtSearch"))->clear();
    ctl<VbComboBox>(QStringLiteral("cmbSearchWay"))->setListIndex(0);
    ssSelectMail_Click(0);
}

// Sorts by the pressed column. Columns left of PIN do not sort, and neither does a grid with only
// its header row.
void fCustDisp::VsMailList_HeaderClick(int col) {
    const int pin = m_mails->ColIndex(QStringLiteral("PIN"));
    const QString no = ctl<VbTextBox>(QStringLiteral("txtKokyakuNo"))->text();
    if (col < pin || pin < 0 || m_mails->Rows() < 2 || no.isEmpty())
        return;
    const QString key = m_mails->ColKey(col);
    // A new column starts descending and pressing it again flips the order, so three presses on
    // one header give DESC, ASC, DESC.
    if (key != m_sortKey) {
        m_sortKey = key;
        m_sortOrder = QStringLiteral("DESC");
    } else {
        m_sortOrder = m_sortOrder == u"ASC" ? QStringLiteral("DESC") : QStringLiteral("ASC");
    }
    WaitPointer wait;
    // The grid takes no user input while it is refilled and the row is looked up again. Each way
    // out below this line has to enable it.
    m_mails->setEnabled(false);
    // A header sort lists all of the customer's mails, whatever the filter shows.
    const QString count = mMail::MakeMailHistoryList(no, *m_mails, mMail::MailPictures(), QString(), QStringLiteral("OR"),
                                                     QString(), m_sortKey, m_sortOrder, 0, m_set);
    // only a pressed mail row steers the selection: none pressed leaves the list without one
    int row = -1;
    // Sorting moves the rows, so the mail is found by its row data and not by its old row number.
    if (!m_selectMailGoid.isEmpty()) {
        for (int r = 1; r < m_mails->Rows(); ++r)
            if (m_mails->RowData(r).toString() == m_selectMailGoid) {
                row = r;
                break;
            }
        // If the pressed mail is no longer listed, the first mail is taken instead: row 2 when row
        // 1 is a group row with something below it, otherwise row 1.
        if (row < 1 && m_mails->Rows() >= 2)
            row = m_mails->IsSubtotal(1) && m_mails->Rows() > 2 ? 2 : 1;
    }
    if (row >= 1) {
        m_mails->setTopRow(row);
        mShellKt::WaitSeconds(0.01f);
        m_mails->Select(row, 0, row, m_mails->Cols() - 1);
        // An earlier press on a group row may have switched the highlight off, and the selection
        // would then not show.
        m_mails->setHighLight(1);
    }
    m_mails->setEnabled(true);
    wait.release();
    setStatusText(1, count);
}

// A double click folds or unfolds a group row and opens a mail row; the header does nothing.
void fCustDisp::VsMailList_DblClick(int row, int col) {
    if (col < 0 || row <= 0 || row >= m_mails->Rows())
        return;
    if (m_mails->IsSubtotal(row)) {
        m_mails->setIsCollapsed(row, !m_mails->IsCollapsed(row));
        return;
    }
    m_mails->setRow(row);
    // A true result is what makes the count and the fMailMast list out of date, so both are
    // renewed only then.
    if (mMail::OpenHistoryMail(*m_mails, mMail::MailPictures(), row, 0, false, true, m_set)) {
        setStatusText(1, mMail::GetMailHistoryCount(ctl<VbTextBox>(QStringLiteral("txtKokyakuNo"))->text(),
                                                    ctl<VbTextBox>(QStringLiteral("txtSearch"))->text(),
                                                    ctl<VbComboBox>(QStringLiteral("cmbSearchWay"))->text(), 0, 0,
                                                    m_set));
        refreshMailMast();
    }
}

void fCustDisp::pbMailSearch_Click() {
    const QString no = ctl<VbTextBox>(QStringLiteral("txtKokyakuNo"))->text();
    if (no.isEmpty())
        return;
    QWidget* open = nullptr;
    // A search window already open is closed first, so that the new one starts with this
    // customer's number.
    if (mShellKt::FindLoadedForm(QStringLiteral("fMailSrch"), open))
        open->close();
    QWidget* window = nullptr;
    // A window that cannot be opened is reported in the status bar, without a message box.
    if (!WindowRegistry::open(FeatureRequest{.menu = this},
                              fMailSrchRequest{.MailSrch_SelectFolder = QString(), .MailSrch_CustNumber = no,
                                               .MailSrch_CallType = 1},
                              window))
        setStatusText(2, WindowRegistry::unavailableText(QStringLiteral("メッセージ検索")));
}

// The menu opens only over a mail row. A selection of several rows may include group rows, which
// mnu_mail_open_Click leaves out.
void fCustDisp::VsMailList_RightDown(int row, int col, const QPoint& at) {
    if (col < 0 || row < 1 || row >= m_mails->Rows() || m_mails->IsSubtotal(row))
        return;
    const QList<int> selected = m_mails->SelectedRows();
    if (selected.isEmpty())
        return;
    if (selected.size() == 1 && (selected[0] < 1 || selected[0] >= m_mails->Rows() || m_mails->IsSubtotal(selected[0])))
        return;
    // popup expects screen coordinates and returns at once; the chosen entry arrives later through
    // the action's triggered signal.
    m_mailMenu->popup(at);
}

void fCustDisp::mnu_mail_open_Click() {
    QList<int> rows;
    // The rows are gathered before the first mail opens, so the loop below does not depend on the
    // selection staying as it is.
    for (const int row : m_mails->SelectedRows())
        if (row > 0 && row < m_mails->Rows() && !m_mails->IsSubtotal(row))
            rows << row;
    bool marked = false;
    int offset = 0;
    // The call must stand left of the ||. With marked in front, the first true result would cut
    // the evaluation short and the remaining mails would not open. The offset rises by one per
    // mail: 0, 1, 2.
    for (const int row : rows)
        marked = mMail::OpenHistoryMail(*m_mails, mMail::MailPictures(), row, offset++, false, true, m_set) || marked;
    if (!marked)
        return;
    // The count and the fMailMast list are renewed once for the whole batch, not once per mail.
    setStatusText(1, mMail::GetMailHistoryCount(ctl<VbTextBox>(QStringLiteral("txtKokyakuNo"))->text(),
                                                ctl<VbTextBox>(QStringLiteral("txtSearch"))->text(),
                                                ctl<VbComboBox>(QStringLiteral("cmbSearchWay"))->text(), 0, 0, m_set));
    refreshMailMast();
}

// Takes x in the coordinates of m_bar. The panel's geometry is relative to its parent, so the
// comparison holds only while m_panel1 sits directly in the bar. All three widgets get the same
// tip, since the one under the pointer shows its own.
void fCustDisp::statusTipAt(int x) {
    const QString tip = x < m_panel1->geometry().right() ? m_panel1->text() : m_panel2->text();
    m_bar->setToolTip(tip);
    m_panel1->setToolTip(tip);
    m_panel2->setToolTip(tip);
}

bool fCustDisp::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove && (watched == m_bar || watched == m_panel1 || watched == m_panel2)) {
        const auto* move = static_cast<QMouseEvent*>(event);
        // A position arrives relative to the widget under the pointer, so it is mapped to the bar
        // first; the event is then passed on and not consumed.
        statusTipAt(static_cast<QWidget*>(watched)->mapTo(m_bar, move->position().toPoint()).x());
    }
    return QWidget::eventFilter(watched, event);
}

// Gives the mail window the path of the mail reached by intMove from this list, and the kind of
// mail through mailType. Without a path the result is an invalid QVariant, which a caller can tell
// apart from any text.
QVariant fCustDisp::RequestMailDataPath(int intMove, int& mailType) {
    QWidget* mailMast = nullptr;
    const bool mainClosed = !mShellKt::FindLoadedForm(QStringLiteral("fMailMast"), mailMast);
    const QString path = mMail::RequestGridMailPath(*m_mails, mMail::MailPictures(), intMove, mailType, mainClosed, m_set);
    return path.isEmpty() ? QVariant() : QVariant(path);
}

// ---------------------------------------------------------------- wiring

void fCustDisp::wireHandlers() {
    // The wiring must run only once, after the controls exist: a second run would connect each
    // handler again, so one click would act twice, and would build a second menu.
    for (int i = 0; i < 3; ++i) {
        connect(ctl<QToolButton>(QStringLiteral("ssMode"), i), &QToolButton::clicked, this, [this, i] { ssMode_Click(i); });
        // A ribbon acts only when it becomes pressed; a pressed one stays pressed.
        auto* s = ctl<QToolButton>(QStringLiteral("ssSelect"), i);
        // The button has already toggled itself when clicked arrives. Off means that the pressed
        // one was clicked again, so it is put back without reloading the list.
        connect(s, &QToolButton::clicked, this, [this, i, s](bool on) {
            if (on)
                ssSelect_Click(i);
            else
                s->setChecked(true);
        });
        auto* m = ctl<QToolButton>(QStringLiteral("ssSelectMail"), i);
        connect(m, &QToolButton::clicked, this, [this, i, m](bool on) {
            if (on)
                ssSelectMail_Click(i);
            else
                m->setChecked(true);
        });
    }
    connect(ctl<QPushButton>(QStringLiteral("pbClose")), &QPushButton::clicked, this, &QWidget::close);
    // Every change of the selected tab shows its wish: a click, the arrow keys, the wheel
    // (a right press changes nothing).
    connect(m_kiboTabs, &QTabBar::currentChanged, this, [this](int i) { ssKibo_Click(i + 1); });
    connect(ctl<VbComboBox>(QStringLiteral("cmbEmail")), &VbComboBox::Click, this, [this] { cmbEmail_Click(); });
    connect(ctl<VbComboBox>(QStringLiteral("cmbPhEmail")), &VbComboBox::Click, this, [this] { cmbPhEmail_Click(); });
    // Keys typed into the e-mail selectors are dropped; an entry is chosen by clicking.
    for (const char16_t* name : {u"cmbEmail", u"cmbPhEmail"}) {
        auto* c = ctl<VbComboBox>(QString::fromUtf16(name));
        // The key comes by reference, and writing 0 into it is what drops it.
        connect(c, &VbComboBox::KeyDown, this, [](int& key, int&) { key = 0; });
        connect(c, &VbComboBox::KeyPress, this, [](int& key) { key = 0; });
    }
    connect(ctl<VbComboBox>(QStringLiteral("cmbAddressCust")), &VbComboBox::Click, this,
            [this] { cmbAddressCust_Click(); });
    connect(ctl<VbTextBox>(QStringLiteral("txtMemo")), &VbTextBox::GotFocus, this, [this] { txtMemo_GotFocus(); });
    auto* large = ctl<VbTextArea>(QStringLiteral("TxMemoL"));
    // The enlarged memo box hides itself as soon as the focus goes elsewhere.
    connect(large, &VbTextArea::LostFocus, large, &QWidget::hide);
    connect(ctl<QPushButton>(QStringLiteral("pbWeb")), &QPushButton::clicked, this, [this] { pbWeb_Click(); });
    connect(ctl<QPushButton>(QStringLiteral("pbDocument")), &QPushButton::clicked, this, [this] { pbDocument_Click(); });
    auto* search = ctl<VbTextBox>(QStringLiteral("txtSearch"));
    // The text is filtered at each change, so the handlers that read txtSearch later need no
    // filter of their own.
    connect(search, &VbTextBox::Change, this, [search] { mShellKt::StripForbiddenChars(search, 0); });
    for (int i = 0; i < 2; ++i) {
        connect(ctl<QPushButton>(QStringLiteral("pbBack"), i), &QPushButton::clicked, this, [this, i] { pbBack_Click(i); });
        connect(ctl<QPushButton>(QStringLiteral("pbFor"), i), &QPushButton::clicked, this, [this, i] { pbFor_Click(i); });
        connect(ctl<QPushButton>(QStringLiteral("pbSchedulBack"), i), &QPushButton::clicked, this,
                [this, i] { pbSchedulBack_Click(i); });
        connect(ctl<QPushButton>(QStringLiteral("pbSchedulFor"), i), &QPushButton::clicked, this,
                [this, i] { pbSchedulFor_Click(i); });
    }
    connect(ctl<QPushButton>(QStringLiteral("pbSchedulVisible")), &QPushButton::clicked, this,
            [this] { pbSchedulVisible_Click(); });
    // The flag is raised before the grid handles the press, so a cell choice that follows from the
    // same right press already finds it set.
    connect(m_strip, &FlexGrid::BeforeMouseDown, this, [this](int button, int, int, int, bool&) {
        if (button == 2)
            m_schedulRightClick = true;
    });
    // The grid raises no click for the right button: its release is the click that
    // follows the right press, and only clears the flag.
    connect(m_strip, &FlexGrid::MouseUp, this, [this](int button, int, int, int) {
        if (button == 2)
            m_schedulRightClick = false;
    });
    connect(m_strip, &FlexGrid::MouseMove, this, [this](int, int, int, int) {
        const int col = m_strip->MouseCol();
        // The hand appears only over days that have schedules, using the same column range as
        // VsSch1_Click. Row 0 is left out because a caption click clears the panel.
        const bool hand = m_strip->Rows() > 1 && m_strip->MouseRow() > 0 && col >= 1 && col <= m_dayNumbers.size()
                          && !m_dayNumbers[col - 1].isEmpty();
        m_strip->viewport()->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
    });
    connect(m_strip, &FlexGrid::CellChosen, this, [this](int, int col) { VsSch1_Click(col); });
    // A click on a day's caption, where the pointer is no hand, empties the detail frame.
    connect(m_strip, &FlexGrid::Click, this, [this] {
        // Day cells come in through CellChosen, so this handler takes only the caption row.
        if (m_strip->MouseRow() == 0)
            VsSch1_CaptionClick();
    });
    connect(m_list, &FlexGrid::DblClick, this, [this] { VsSch2_DblClick(m_list->Row()); });
    connect(ctl<QPushButton>(QStringLiteral("pbMailSearchClear")), &QPushButton::clicked, this,
            [this] { pbMailSearchClear_Click(); });
    connect(ctl<QPushButton>(QStringLiteral("pbMailSearch")), &QPushButton::clicked, this, [this] { pbMailSearch_Click(); });
    m_mailMenu = new QMenu(this);
    m_mailMenu->setObjectName(QStringLiteral("mnu_mail"));
    QAction* open = m_mailMenu->addAction(QStringLiteral("開く"));
    open->setObjectName(QStringLiteral("mnu_mail_open"));
    connect(open, &QAction::triggered, this, [this] { mnu_mail_open_Click(); });
    for (QWidget* w : {static_cast<QWidget*>(m_bar), static_cast<QWidget*>(m_panel1), static_cast<QWidget*>(m_panel2)}) {
        // Without mouse tracking a widget reports moves only while a button is held, and the tip
        // would not follow the pointer.
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    // The order matters: the pressed mail is remembered first, then the highlight is set, and only
    // then may a header press sort the list, which uses both.
    connect(m_mails, &FlexGrid::BeforeMouseDown, this, [this](int button, int, int, int, bool&) {
        const int row = m_mails->MouseRow();
        const int col = m_mails->MouseCol();
        // A press on the header or on column 0 keeps the mail remembered before, which is how a
        // header sort can find it again.
        if (col > 0 && row > 0 && row < m_mails->Rows())
            m_selectMailGoid = m_mails->RowData(row).toString();
        const int pin = m_mails->ColIndex(QStringLiteral("PIN"));
        // A sortable header, row 0 from PIN onwards, is left out here because
        // VsMailList_HeaderClick looks after the highlight itself.
        if (button == 1 && col >= 0 && row >= 0 && m_mails->Rows() >= 2 && !(row == 0 && pin >= 0 && col >= pin))
            m_mails->setHighLight(row == 0 || m_mails->IsSubtotal(row) ? 0 : 1);  // none on a group row or the header
        if (button == 1 && row == 0)
            VsMailList_HeaderClick(col);
        if (button == 2)
            VsMailList_RightDown(row, col, QCursor::pos());
    });
    // The cell under the pointer is passed, not the current row, so a double click on the header
    // or on empty space does not open the mail selected last.
    connect(m_mails, &FlexGrid::DblClick, this, [this] { VsMailList_DblClick(m_mails->MouseRow(), m_mails->MouseCol()); });
    m_mails->setAllowUserResizing(FlexGrid::ResizeColumns);  // the window follows the user's widths
    connect(m_mails, &FlexGrid::AfterUserResize, this, [this](int, int) { m_mailResized = true; });
}
