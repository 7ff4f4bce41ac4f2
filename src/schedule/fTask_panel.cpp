// The task window's schedule tabs: today's list (one row per customer, the first open
// entry by time shown with its marks) in two modes, and one customer's entries with
// three filters. The queries are built before every build from the current data set,
// today and the first log-in day, so a list built after midnight or after a data-set
// switch never mixes two dates or two sets. Values reach SQL only as bound values;
// "told" compares whole comma-separated names as the reminders do.

#include "schedule/fTask.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/config/ConfigSetting.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/VbControl.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "schedule/cSchedul.h"
#include "schedule/IScheduleLinks.h"
#include "schedule/fMinSchedul.h"
#include "schedule/mSchedul.h"
#include "ui/PictureKey.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mVSFlex.h"

namespace {

// The lowest byte is red and the highest is blue, the reverse of web notation: 0x9CFAFC splits
// into red 0xFC = 252, green 0xFA = 250 and blue 0x9C = 156.
constexpr unsigned kPressed = 0xFFFF80;   // RGB(128,255,255)
constexpr unsigned kReleased = 0x9CFAFC;  // RGB(252,250,156)

// The key is what ColIndex searches for, while the header is only the text shown in row 0. They
// may differ, as in 顧客番号 under the header 顧客No, so a header can be reworded freely but a changed
// key must be changed in every ColIndex call too.
struct Column {
    const char16_t* key;
    const char16_t* header;
    int width;
    int alignment;
    int headerAlignment = -1;  // -1: centred over a left-aligned column, else as the column
};

// Alignments as the grid numbers them: 1 left centred, 4 centre, 9 general.
const Column kTodayColumns[] = {
    {u"", u"", 435, 9},
    {u"顧客番号", u"顧客No", 900, 4},
    {u"顧客コード", u"顧客コード", 1275, 4},
    {u"顧客氏名", u"顧客氏名", 1500, 1, 1},
    {u"スケジュール名", u"スケジュール名", 2505, 1},
    {u"予定日", u"予定日", 1455, 4},
    {u"対応日", u"対応日", 1455, 4},
    {u"指定時間", u"指定時間", 960, 4},
    {u"アクション", u"アクション", 960, 4},
    {u"メモ", u"メモ", 900, 9},
};

// The column count comes from the array itself, so a column added to the table needs no second
// edit here. Setting the rows to 1 leaves just the header row.
template <std::size_t N>
void layOut(FlexGrid& grid, const Column (&columns)[N]) {
    grid.setRows(1);
    grid.setCols(int(N));
    for (int c = 0; c < int(N); ++c) {
        grid.setColKey(c, QString::fromUtf16(columns[c].key));
        grid.setTextMatrix(0, c, QString::fromUtf16(columns[c].header));
        grid.setColWidth(c, columns[c].width);
        grid.setColAlignment(c, columns[c].alignment);
        const int header = columns[c].headerAlignment;
        // An explicit header alignment wins. Otherwise a left-aligned column (1) gets a centred
        // header (4) and other values carry over: 顧客氏名 has 1 and 1 and stays 1, スケジュール名 has 1 and
        // -1 and becomes 4, メモ has 9 and stays 9.
        grid.setFixedAlignment(c, header >= 0 ? header : columns[c].alignment == 1 ? 4 : columns[c].alignment);
    }
}

// Month and day are zero-padded, so comparing two such texts compares the dates: "2024/09/30" <
// "2024/10/01". The overdue test in MakeTodaySchedulList relies on this.
QString todayText() { return Clock::today().toString(QStringLiteral("yyyy/MM/dd")); }

// Null counts as false and every non-zero number as true, so a flag stored as -1 and one stored as
// 1 read the same.
bool isTrue(const QVariant& v) { return !v.isNull() && v.toLongLong() != 0; }

} // namespace

// Buttons are found by object name, for example "ssAppear(1)", as buildScheduleTabs sets it.
// Before that method has run the result is null, and the callers here use the pointer without a
// test.
QToolButton* fTask::modeButton(const QString& name, int index) const {
    return findChild<QToolButton*>(name + u'(' + QString::number(index) + u')');
}

// Both tabs must already have a QVBoxLayout, and the two grids and the customer label must exist,
// because the casts and member pointers are used unchecked.
void fTask::buildScheduleTabs(QWidget* tab1, QWidget* tab2) {
    // The button's position in the caption list becomes its group id, and idClicked hands that id
    // to the click handler. The order of the captions therefore fixes the meaning of every index
    // used in this class.
    auto group = [this](QWidget* parent, const QString& frame, const QString& name, const QStringList& captions) {
        auto* box = new QWidget(parent);
        box->setObjectName(frame);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        auto* buttons = new QButtonGroup(box);
        buttons->setExclusive(true);
        for (int i = 0; i < captions.size(); ++i) {
            auto* b = new QToolButton(box);
            b->setObjectName(name + u'(' + QString::number(i) + u')');
            b->setText(captions.at(i));
            b->setCheckable(true);
            b->setAutoFillBackground(true);
            VbControl::setBackColor(b, kReleased);
            buttons->addButton(b, i);
            row->addWidget(b);
        }
        return std::pair{box, buttons};
    };

    auto* l1 = static_cast<QVBoxLayout*>(tab1->layout());
    auto* head1 = new QHBoxLayout;
    m_ssTask = new QLabel(QStringLiteral("本日のスケジュール"), tab1);
    m_ssTask->setObjectName(QStringLiteral("ssTask"));
    auto [frame0, appear] = group(tab1, QStringLiteral("frmCommand(0)"), QStringLiteral("ssAppear"),
                                  {QStringLiteral("本日"), QStringLiteral("全て")});
    head1->addWidget(m_ssTask, 1);
    head1->addWidget(frame0);
    l1->insertLayout(0, head1);
    connect(appear, &QButtonGroup::idClicked, this, &fTask::ssAppear_Click);

    auto* l2 = static_cast<QVBoxLayout*>(tab2->layout());
    auto [frame1, select] = group(tab2, QStringLiteral("frmCommand(1)"), QStringLiteral("ssSelect"),
                                  {QStringLiteral("履歴"), QStringLiteral("予定"), QStringLiteral("全て")});
    // The first item of the second tab's layout has to be its horizontal head row; anything
    // inserted above it would break this cast.
    auto* head2 = static_cast<QHBoxLayout*>(l2->itemAt(0)->layout());
    head2->addWidget(frame1);
    auto* custDisp = new QPushButton(QStringLiteral("顧客"), tab2);
    custDisp->setObjectName(QStringLiteral("pbCustDisp"));
    custDisp->setToolTip(QStringLiteral("クリックすると設定されている顧客情報を確認できます。"));
    PictureKey::makePictureButton(custDisp, QStringLiteral("CUSTOMER"));
    head2->addWidget(custDisp);
    connect(custDisp, &QPushButton::clicked, this, &fTask::pbCustDisp_Click);
    connect(select, &QButtonGroup::idClicked, this, &fTask::ssSelect_Click);
    // Only a placeholder text. The same label's tag holds the customer number that CustSchedulSql
    // and pbCustDisp_Click work with.
    m_ssCustName->setText(QStringLiteral("YYYY/MM/DD　顧客名　の本日のスケジュール"));

    // The layout comes first because it assigns the column keys; the ColIndex call below could not
    // find メモ without them.
    layOut(*m_today, kTodayColumns);
    // The memo column stays hidden but is still filled, since the tool tip in
    // VsTodaySchedul_MouseMove reads its text from there.
    m_today->setColHidden(m_today->ColIndex(QStringLiteral("メモ")), true);
    mSchedul::LayOutSchedulGrid(*m_custSchedul, 435, 2505);

    // The handler gets the cell under the mouse only to tell a click on data from one on the
    // header; the row it acts on is the grid's current row.
    connect(m_today, &FlexGrid::DblClick, this,
            [this] { VsTodaySchedul_DblClick(m_today->MouseRow(), m_today->MouseCol()); });
    connect(m_custSchedul, &FlexGrid::DblClick, this,
            [this] { VsSelectCustSchedul_DblClick(m_custSchedul->MouseRow(), m_custSchedul->MouseCol()); });
    connect(m_today, &FlexGrid::MouseMove, this, [this](int, int, int, int) { VsTodaySchedul_MouseMove(); });
    // The window follows the user's widths, and a resized row gives every row its height.
    m_today->setAllowUserResizing(FlexGrid::ResizeBoth);
    // A negative row means there is no row height to spread, so the handler leaves the grid alone.
    connect(m_today, &FlexGrid::AfterUserResize, this, [this](int row, int) {
        if (row < 0)
            return;
        mVSFlex::CopyRowHeight(row, *m_today);
    });
}

// Needs the buttons to exist. The ssSelect indexes are also the filter numbers of CustSchedulSql:
// 0 done, 1 planned, 2 both.
void fTask::SetModeButtonTips() {
    modeButton(QStringLiteral("ssAppear"), 0)->setToolTip(QStringLiteral("本日のスケジュールのみを表示します。"));
    modeButton(QStringLiteral("ssAppear"), 1)
        ->setToolTip(QStringLiteral("本日のスケジュール及び、予定超過のスケジュールを表示します。"));
    modeButton(QStringLiteral("ssSelect"), 0)->setToolTip(QStringLiteral("履歴のみを表示します。"));
    modeButton(QStringLiteral("ssSelect"), 1)->setToolTip(QStringLiteral("予定のみを表示します。"));
    modeButton(QStringLiteral("ssSelect"), 2)->setToolTip(QStringLiteral("履歴、予定、全てを表示します。"));
}

// Sets the checked state and the colour together, so the two cannot drift apart. QButtonGroup
// sends idClicked for clicks and not for setChecked, so calling this from code does not start
// another query.
void fTask::pressButton(const QString& name, int count, int index) {
    for (int i = 0; i < count; ++i) {
        QToolButton* b = modeButton(name, i);
        b->setChecked(i == index);
        VbControl::setBackColor(b, i == index ? kPressed : kReleased);
    }
}

QString fTask::CustSchedulSql(int filter) {
    const QString s = StoreTables::name(QStringLiteral("スケジュールマスタ"));
    const QString c = StoreTables::name(QStringLiteral("顧客マスタ"));
    // The customer number is a number of the data set's own list; it is parsed before
    // it is written into the statement the tab keeps.
    bool ok = false;
    // An empty or non-numeric tag leaves ok false. The statement then compares with NULL, which
    // matches no row in SQL, so it stays valid and yields an empty list.
    const qint64 no = VbControl::tag(m_ssCustName).trimmed().toLongLong(&ok);
    // FillSchedulGrid reads its fields from this result by name, so a column it uses must stay in
    // this list.
    QString sql = QStringLiteral("SELECT アクションNo,") + s + QStringLiteral(".メモ,スケジュールNo,氏名,対応日,予定日,指定時間,スケジュール名,") +
                  s + QStringLiteral(".顧客番号 FROM ") + s + u',' + c + QStringLiteral(" WHERE ") + s +
                  QStringLiteral(".顧客番号=") + (ok ? QString::number(no) : QStringLiteral("NULL")) + QStringLiteral(" AND ") + s +
                  QStringLiteral(".顧客番号 = ") + c + QStringLiteral(".顧客番号");
    // An entry planned for 2024/05/01 without 対応日 appears under filter 1; once 対応日 is set it moves
    // to filter 0. An entry with neither date appears only under 2, which adds no condition. Both
    // the empty text and NULL have to be tested, as either can stand for "not set".
    if (filter == 0)
        sql += QStringLiteral(" AND (対応日<>'' AND 対応日 is not NULL)");
    else if (filter == 1)
        sql += QStringLiteral(" AND ((予定日<>'' AND 予定日 is not NULL) AND (対応日='' OR 対応日 is NULL))");
    return sql + QStringLiteral(" ORDER BY 予定日 DESC, 指定時間 DESC");
}

// The statement is kept in the grid's Tag so that ReloadSchedul can run it again without knowing
// the filter. With taskFlag true, FillSchedulGrid also sets the caption and brings the customer
// tab forward; with false it only refills the rows.
void fTask::fillCustSchedul(const QString& sql, bool taskFlag) {
    m_custSchedul->setProperty("Tag", sql);
    mSchedul::FillSchedulGrid(sql, *m_custSchedul, *m_imgList, this, taskFlag ? -1 : 0);
}

// Works in two steps: a grouped query finds the customers concerned, then a second query per
// customer reads the entries, from which one is chosen for the row. The mode comes from the grid's
// Tag, so callers that change the mode must set it first.
void fTask::MakeTodaySchedulList() {
    // Only the text "0" selects the today-only mode. A Tag never set reads as empty text and
    // therefore gives the wider list.
    const bool carried = m_today->property("Tag").toString() != QStringLiteral("0");
    const QString today = todayText();
    const QString user = WindowsUserName();
    const QString s = StoreTables::name(QStringLiteral("スケジュールマスタ"));
    const QString c = StoreTables::name(QStringLiteral("顧客マスタ"));
    // The carried-over set is read wide (every open entry told to anyone) and narrowed
    // to this user's whole name below.
    const QString condition =
        carried ? QStringLiteral("予定日 >= ? AND (予定日 = ? OR アクティブ <> 0 OR ((対応日 = '' OR 対応日 IS NULL) "
                                 "AND 通知済 <> ''))")
                : QStringLiteral("予定日 = ?");
    // The order follows the question marks in the condition: first log-in day, then today, or
    // today alone. Both queries use this list, so a change to the condition must be matched here.
    QVariantList params;
    if (carried)
        params << GetFirstLoginDate() << today;
    else
        params << today;
    const QString count = QStringLiteral("SELECT 顧客番号,count(*) as カウント数 FROM ") + s + QStringLiteral(" WHERE ") +
                          condition + QStringLiteral(" GROUP BY 顧客番号");
    // The customer number is the last placeholder, after those of the condition. DESC applies to
    // 指定時間 alone: days run upward, and within one day the later time comes first.
    const QString detail = QStringLiteral("SELECT アクションNo,") + s + QStringLiteral(".顧客番号,顧客コード,氏名,スケジュール名,指定時間,対応日,予定日,アクティブ,通知済,") +
                           s + QStringLiteral(".メモ FROM ") + c + u',' + s + QStringLiteral(" WHERE (") + condition +
                           QStringLiteral(") AND ") + s + QStringLiteral(".顧客番号 = ? AND ") + s + QStringLiteral(".顧客番号 = ") + c +
                           QStringLiteral(".顧客番号 ORDER BY 予定日,指定時間 DESC");
    FlexGrid& grid = *m_today;
    // Declared outside the try block so that the closing call at the end reaches both objects
    // after a failure as well.
    ldb::Database db;
    ldb::Recordset counts;
    try {
        mShellKt::OpenMainDatabase(db, false);
        counts = db.openRecordset(count, ldb::RecordsetKind::Snapshot, 0, params);
        // Painting stays off while rows are rebuilt. Both ways out, the normal end and the catch,
        // have to switch it back to 2, or the grid would stay frozen.
        grid.setRedraw(0);
        const bool code = ConfigSetting.CCodeMode != 0;
        // CCodeMode decides which customer column is seen: the code when it is non-zero, the
        // number otherwise, never both.
        grid.setColHidden(grid.ColIndex(QStringLiteral("顧客番号")), code);
        grid.setColHidden(grid.ColIndex(QStringLiteral("顧客コード")), !code);
        mVSFlex::GridCursorPos pos;
        // Must come before the rows are cut to the header, since the cursor position is lost with
        // them.
        mVSFlex::StoreCursorPos(grid, pos, QString(), QString(), 0);
        grid.setRows(1);
        const int colAction = grid.ColIndex(QStringLiteral("アクション"));
        const int colDay = grid.ColIndex(QStringLiteral("予定日"));
        for (; !counts.eof(); counts.moveNext()) {
            const QVariant custNo = counts[u"顧客番号"].value();
            // A fresh copy for each customer; appending to params itself would pile up one number
            // per pass and no longer fit the placeholders.
            QVariantList p = params;
            p << custNo;
            ldb::Recordset rs = db.openRecordset(detail, ldb::RecordsetKind::Snapshot, 0, p);
            struct Entry {
                QString action, custNo, code, name, title, time, done, day, memo;
            };
            QList<Entry> rows;
            for (; !rs.eof(); rs.moveNext()) {
                const QString day = rs[u"予定日"].text();
                const QString done = rs[u"対応日"].text();
                // SQL only checked that somebody was told. For the user "user1", an open past
                // entry marked "user10,user2" passes the query but is dropped here, while
                // "user1,user2" is kept. Today's entries and active ones stay regardless of the
                // names.
                if (carried && day != today && !isTrue(rs[u"アクティブ"].value()) &&
                    !(done.isEmpty() && IsTold(rs[u"通知済"].text(), user)))
                    continue;
                rows << Entry{rs[u"アクションNo"].text(), rs[u"顧客番号"].text(), rs[u"顧客コード"].text(), rs[u"氏名"].text(),
                              rs[u"スケジュール名"].text(), rs[u"指定時間"].text(), done, day, rs[u"メモ"].text()};
            }
            rs.close();
            // A customer whose entries were all dropped above gets no row, which is why the row is
            // added only after this test.
            if (rows.isEmpty())
                continue;
            const int r = grid.Rows();
            grid.setRows(r + 1);
            // If every entry is done, the first one stands for the customer. The pointer stays
            // valid because the list is not changed after this point.
            const Entry* shown = &rows.first();
            for (const Entry& e : rows) {
                if (e.done.trimmed().isEmpty()) {
                    shown = &e;
                    break;
                }
            }
            // The row data keeps the customer number for the double click, so it works the same
            // when the number column is hidden.
            grid.setRowData(r, shown->custNo);
            grid.setTextMatrix(r, grid.ColIndex(QStringLiteral("顧客番号")), shown->custNo);
            grid.setTextMatrix(r, grid.ColIndex(QStringLiteral("顧客コード")), shown->code);
            grid.setTextMatrix(r, grid.ColIndex(QStringLiteral("顧客氏名")), shown->name);
            grid.setTextMatrix(r, grid.ColIndex(QStringLiteral("スケジュール名")), shown->title);
            grid.setTextMatrix(r, colDay, shown->day);
            grid.setTextMatrix(r, grid.ColIndex(QStringLiteral("対応日")), shown->done);
            grid.setTextMatrix(r, grid.ColIndex(QStringLiteral("指定時間")), shown->time);
            // The order of the tests matters: a done entry gets picture 1 even if its day has
            // passed. With today 2024/05/03, an open entry of 2024/05/02 gets picture 2, and one
            // of 2024/05/03 gets picture 4 beside its date plus its action's colour.
            if (!shown->done.isEmpty()) {
                grid.setCellPicture(r, colAction, m_imgList->picture(1), 4);
            } else if (shown->day < today) {
                grid.setCellPicture(r, colAction, m_imgList->picture(2), 4);
            } else {
                if (shown->day == today) {
                    grid.setCellPicture(r, colDay, m_imgList->picture(4), 7);
                    grid.setCellAlignment(r, colDay, 4);
                }
                const QString colour = mSchedul::GetActionInfo(std::int16_t(shown->action.toInt()), 0);
                grid.setCellBackColor(r, colAction, colour.toInt());
                // The window background as colour would leave the cell looking empty, so picture 3
                // is drawn. GetActionInfo also returns that colour for an action number it cannot
                // find.
                if (colour == mSchedul::kWindowBackground)
                    grid.setCellPicture(r, colAction, m_imgList->picture(3), 4);
            }
            // The plus sign tells that the customer has further entries in this list which the
            // single row does not show.
            if (rows.size() >= 2) {
                grid.setTextMatrix(r, colAction, QStringLiteral("＋"));
                grid.setCellFontBold(r, colAction, true);
                grid.setCellFontSize(r, colAction, 12);
                grid.setCellAlignment(r, colAction, 7);
            }
            grid.setTextMatrix(r, grid.ColIndex(QStringLiteral("メモ")), shown->memo);
        }
        grid.setRowHeight(-1, 350);
        mVSFlex::RestoreCursorPos(grid, pos, QString(), 0);
        grid.setRedraw(2);
    } catch (const AppError& e) {
        // Rows added before the failure stay in the grid.
        MsgBox::show(QStringLiteral("スケジュールを表示できません。\r\n\r\nErrNumber：") + QString::number(e.number()) +
                         QStringLiteral("\r\nErrDescription：") + e.description(),
                     MsgBox::vbCritical, QStringLiteral("スケジュール表示"));
        grid.setRedraw(2);
    }
    mShellKt::CloseObjects(db, counts);
}

void fTask::ssAppear_Click(int index) {
    // The Tag has to be set before the build, which reads the mode from it. ReminderAnswered calls
    // this method directly, so the buttons are pressed here and not left to the click.
    m_today->setProperty("Tag", QString::number(index));
    MakeTodaySchedulList();
    m_ssTask->setText(index == 1 ? QStringLiteral("本日及び、予定日超過のスケジュール") : QStringLiteral("本日のスケジュール"));
    pressButton(QStringLiteral("ssAppear"), 2, index);
}

void fTask::ssSelect_Click(int index) {
    const QString sql = CustSchedulSql(index);
    pressButton(QStringLiteral("ssSelect"), 3, index);
    fillCustSchedul(sql, true);
}

void fTask::pbReLoad_Click() {
    if (m_ssAttb->currentIndex() == 0) {
        // The mode is taken from the buttons again. If neither is down, the Tag becomes "1" and
        // the wider list is built.
        m_today->setProperty("Tag", modeButton(QStringLiteral("ssAppear"), 0)->isChecked() ? QStringLiteral("0")
                                                                                          : QStringLiteral("1"));
        MakeTodaySchedulList();
        return;
    }
    int filter = 0;  // history when no filter is down
    for (int i = 1; i < 3; ++i)
        if (modeButton(QStringLiteral("ssSelect"), i)->isChecked())
            filter = i;
    fillCustSchedul(CustSchedulSql(filter), true);
}

// Runs after reminders have been marked, so it keeps the mode of today's list and the chosen
// customer.
void fTask::ReloadSchedul() {
    MakeTodaySchedulList();
    // The customer tab is refilled only once it shows a customer; the open registers
    // reload either way.
    const QString sql = m_custSchedul->property("Tag").toString();
    if (!sql.isEmpty()) {
        mVSFlex::GridCursorPos pos;
        mVSFlex::StoreCursorPos(*m_custSchedul, pos, QStringLiteral("スケジュールNo"), QString(), 0);
        // False keeps the present tab in front: a reload set off by a reminder must not pull the
        // user over to the customer tab.
        fillCustSchedul(sql, false);
        mVSFlex::RestoreCursorPos(*m_custSchedul, pos, QStringLiteral("スケジュールNo"), 0);
    }
    reloadCustomerRegisters();
}

// Every visible customer register reloads its schedules (the link tells which
// windows are registers).
void fTask::reloadCustomerRegisters() {
    IScheduleLinks* links = IScheduleLinks::instance();
    if (links == nullptr)
        return;
    // This window, hidden windows and windows that implement ISchedulReload are left out; the rest
    // are handed to the link.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && dynamic_cast<ISchedulReload*>(w) == nullptr)
            links->reloadCustomerSchedul(w);
}

// The register opened for the customer of the customer tab, titled with that
// customer's own name (today's current row may belong to another customer).
void fTask::pbCustDisp_Click() {
    bool ok = false;
    const qint64 no = VbControl::tag(m_ssCustName).trimmed().toLongLong(&ok);
    const qint64 custNo = ok ? no : 0;
    QString name;
    // A failed or empty lookup costs only the name in the title; the register is still opened by
    // its number.
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db, false);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 氏名 FROM ") + StoreTables::name(QStringLiteral("顧客マスタ")) +
                                                 QStringLiteral(" WHERE 顧客番号 = ?"),
                                             ldb::RecordsetKind::Snapshot, 0, {custNo});
        if (!rs.eof())
            name = rs[u"氏名"].text();
        mShellKt::CloseObjects(db, rs);
    } catch (const AppError&) {
        name.clear();
    }
    if (IScheduleLinks* links = IScheduleLinks::instance())
        links->openCustomer(QString::number(custNo), name + QStringLiteral("様 情報表示"));
}

void fTask::VsTodaySchedul_MouseMove() {
    const int row = m_today->MouseRow();
    const int col = m_today->MouseCol();
    QString tip;
    // Outside the data cells the tip stays empty, which also clears the memo of the row the mouse
    // has just left.
    if (m_today->Rows() > 1 && row >= 1 && row < m_today->Rows() && col >= 1 && col < m_today->Cols())
        tip = m_today->TextMatrix(row, m_today->ColIndex(QStringLiteral("メモ")));
    m_today->setToolTip(tip);
}

void fTask::VsTodaySchedul_DblClick(int mouseRow, int mouseCol) {
    // Row 0 is the header and column 0 the fixed column, so a double click there, or one without a
    // current data row, opens nothing.
    if (mouseRow < 1 || mouseCol < 1 || m_today->Row() < 1)
        return;
    const QString custNo = m_today->RowData(m_today->Row()).toString();
    // The open main customer register shows the customer too.
    if (IScheduleLinks* links = IScheduleLinks::instance())
        links->loadIntoMainRegister(custNo);
    // The tag must be set before CustSchedulSql is called, because that takes the customer from
    // it.
    VbControl::setTag(m_ssCustName, custNo);
    fillCustSchedul(CustSchedulSql(2), true);
    pressButton(QStringLiteral("ssSelect"), 3, 2);
    m_ssBack->show();
    raise();
}

void fTask::VsSelectCustSchedul_DblClick(int mouseRow, int mouseCol) {
    const FlexGrid& g = *m_custSchedul;
    if (mouseRow < 1 || mouseCol < 1 || g.Row() < 1)
        return;
    // Opening an entry fails silently, as the editor reports its own errors.
    try {
        cSchedul entry;
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // The row data written by FillSchedulGrid is the entry number. The customer number has to
        // go with it, as entry numbers are counted per customer.
        mSchedul::ReadSchedulRecord(db, entry, g.RowData(g.Row()).toString(), VbControl::tag(m_ssCustName));
        // Closed before the editor opens, so this method holds no connection while the user edits.
        mShellKt::CloseObjects(db);
        auto* editor = new fMinSchedul;
        editor->SubLoad(this, entry, false);
    } catch (const AppError&) {
    }
}
