// fCustMast: the schedule tab's commands: the detail panel (one schedule of the
// detail set at a time, stepping, edit in the compact editor, delete, show or hide),
// the pane's layout and the three filter ribbons of the schedule list.

#include <QDate>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/shellkt/StoreTables.h"
#include "core/syslib/SysLib_customers.h"
#include "customer/register/CustPaneServices.h"
#include "customer/register/fCustMast.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "platform/vb/Clock.h"
#include "ui/FormTokens.h"
#include "ui/ColourDot.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"

namespace {

constexpr unsigned kPressed = CustColour(0x80FFFF);
constexpr unsigned kReleased = CustColour(0xFCFA9C);
constexpr int kDetailWidthPx = 260;
// These captions also serve as state: the view pane code compares the button's text with its own
// copy of the first one to learn whether the panel is shown. The leading blank counts, and both
// copies must change together.
const QString kHide = QStringLiteral(" 詳細スケジュールを隠す");
const QString kShow = QStringLiteral(" 詳細スケジュールを表示");

// The detail fields: label caption, control name, whether it is a multi-line text.
struct DetailField {
    const char16_t* caption;
    // Becomes the object name of the box, by which ShowSchedulDetail and ClearSchedulDetail find
    // it again.
    const char16_t* control;
    bool multiLine;
};
// By label index; the memo (4) stands last in the panel and takes the height left.
const DetailField kFields[] = {
    {u"スケジュール名", u"TxTitle", false},       {u"顧客名", u"TxCustName", false},
    {u"アクション", u"TxAction", false},          {u"指定日", u"TxSchedulDay", false},
    {u"メモ", u"TxDescription", true},            {u"お客様の言った事", u"TxCustSay", true},
    {u"自分の言った事", u"TxMeSay", true},        {u"やろうと思った事", u"TxActionPlan", true},
    {u"ランク", u"TxRank", false},                {u"指定時間", u"TxTime", false},
};
// Places the fields on the panel without renumbering them: time (9) and rank (8) follow the date
// (3), yet keep their label indexes. Each index from 0 to 9 stands here once; one left out would
// have no label or box on the panel.
const int kPanelOrder[] = {0, 1, 2, 3, 9, 8, 5, 6, 7, 4};

QPixmap stateIcon(const QColor& colour) { return colourDot(colour, 32); }

// Whole pixels, cut down: at 15 twips per pixel, 315 twips give 21. The lower bound of 1 keeps a
// zero scale from dividing by zero.
int px(int twips) { return twips / std::max<int>(1, TwipsPerPixel); }

} // namespace

// Creates the detail panel's labels, boxes and buttons under the names the other methods look up.
// wirePaneHandlers runs it first, because it connects some of these buttons right after.
void fCustMast::buildSchedulDetail() {
    m_imgSchedulBig = std::make_unique<ImageList>();
    // The keys must be the ones ShowSchedulDetail asks for: the first for a schedule with a record
    // day, the second for one that is overdue.
    m_imgSchedulBig->add(QStringLiteral("Complete"), stateIcon(QColor(0x00, 0x99, 0x33)));
    m_imgSchedulBig->add(QStringLiteral("Denger"), stateIcon(QColor(0xDD, 0x22, 0x22)));

    auto* panel = ctl<QFrame>(QStringLiteral("frmSchedul"));
    panel->setFixedWidth(kDetailWidthPx);
    using FormTokens::addRows;
    addRows(panel, {{u"l:lblSchedulCount=データなし"_qs, u"i:pic"_qs},
                    {u"b:pbSchedulBack(0)=前へ"_qs, u"b:pbSchedulBack(1)=前へ"_qs, u"b:pbSchedulFor(0)=次へ"_qs,
                     u"b:pbSchedulFor(1)=次へ"_qs},
                    {u"b:pbSchedulEdit= 編集"_qs, u"b:pbSchedulDelete= 削除"_qs}});
    // Holds the 32 pixel dot with one pixel to spare on each side, and keeps its place in the row
    // when the picture is cleared.
    ctl<QLabel>(QStringLiteral("pic"))->setFixedSize(34, 34);
    // The fields go under the button rows in the same vertical layout, so addRows has to run
    // before this.
    auto* v = qobject_cast<QVBoxLayout*>(panel->layout());
    for (const int i : kPanelOrder) {
        const DetailField& f = kFields[i];
        auto* label = new QLabel(QString::fromUtf16(f.caption), panel);
        // Named by field index and not by place on the panel: the time label is fifth from the top
        // but is still lblSchedul(9). The code for the day label and the number tags relies on
        // this.
        label->setObjectName(QStringLiteral("lblSchedul(%1)").arg(i));
        v->addWidget(label);
        QWidget* box = nullptr;
        if (f.multiLine) {
            auto* a = new VbTextArea(panel);
            a->setObjectName(QString::fromUtf16(f.control));
            // The boxes only display. A change goes through pbSchedulEdit_Click, which opens the
            // editor and then refills them.
            a->setLocked(true);
            // The memo gets no height here, as ArrangeSchedulPane gives it whatever the panel has
            // left.
            if (i != 4)
                a->setFixedHeight(40);
            box = a;
        } else {
            auto* t = new VbTextBox(QString::fromUtf16(f.control), panel);
            t->setLocked(true);
            box = t;
        }
        v->addWidget(box);
    }
    // Off until ShowSchedulPane has a schedule to show; ClearSchedulDetail turns the same six off
    // again.
    for (const char* name : {"pbSchedulBack(0)", "pbSchedulBack(1)", "pbSchedulFor(0)", "pbSchedulFor(1)",
                             "pbSchedulEdit", "pbSchedulDelete"})
        ctl<QWidget>(QString::fromLatin1(name))->setEnabled(false);
    ctl<QWidget>(QStringLiteral("pbSchedulBack(0)"))->setToolTip(QStringLiteral("最初のスケジュール"));
    ctl<QWidget>(QStringLiteral("pbSchedulFor(1)"))->setToolTip(QStringLiteral("最後のスケジュール"));
    ctl<QWidget>(QStringLiteral("ssSelect"), 0)->setToolTip(QStringLiteral("履歴のみを表示します。"));
    ctl<QWidget>(QStringLiteral("ssSelect"), 1)->setToolTip(QStringLiteral("予定のみを表示します。"));
    ctl<QWidget>(QStringLiteral("ssSelect"), 2)->setToolTip(QStringLiteral("履歴、予定、全てを表示します。"));
}

// ---------------------------------------------------------------- detail panel

void fCustMast::ShowSchedulDetail(int i) {
    // A position outside the set leaves the panel as it is, so callers may pass the result of
    // their own arithmetic.
    if (i < 0 || i >= clsSchedul.size())
        return;
    auto* count = ctl<QLabel>(QStringLiteral("lblSchedulCount"));
    // The label's text holds the position and its tag the total: index 1 with tag 3 gives 2/3. The
    // tag must be set before this call, and shownSchedulPosition reads the position back from the
    // text.
    count->setText(QString::number(i + 1) + u'/' + VbControl::tag(count));
    const cSchedul& s = clsSchedul[i];
    // The schedule and customer numbers travel in the tags of the first two labels, where
    // pbSchedulDelete_Click picks them up.
    VbControl::setTag(ctl<QWidget>(QStringLiteral("lblSchedul(0)")), s.SchedulNo);
    VbControl::setTag(ctl<QWidget>(QStringLiteral("lblSchedul(1)")), s.CustNo);
    // Writes to a single-line or a multi-line box alike; a control of another type, or none, is
    // passed over.
    auto text = [this](const char* name, const QString& value) {
        QWidget* w = ctl<QWidget>(QString::fromLatin1(name));
        if (auto* t = qobject_cast<VbTextBox*>(w))
            t->setText(value);
        else if (auto* a = qobject_cast<VbTextArea*>(w))
            a->setPlainText(value);
    };
    text("TxTitle", s.SchedulName);
    text("TxCustName", s.CustName);
    text("TxRank", s.Rank);
    // The planned day goes in first. A record day replaces it below, and otherwise the overdue
    // test reads it back from this box.
    text("TxSchedulDay", s.SchedulDay);
    auto* dayLabel = ctl<QLabel>(QStringLiteral("lblSchedul(3)"));
    QString picture;
    // A record day decides everything at once: the box shows that day, the label changes its
    // caption and the picture is the completed one, however old the planned day is.
    if (!s.RecordDay.isEmpty()) {
        text("TxSchedulDay", s.RecordDay);
        dayLabel->setText(QStringLiteral("対応日"));
        picture = QStringLiteral("Complete");
    } else {
        // Comparing as text is enough for the test below, because year, month and day are
        // zero-padded and stand in that order.
        dayLabel->setText(QStringLiteral("予定日"));
        // Planned before today (compared as text); today is not overdue.
        if (Clock::today().toString(QStringLiteral("yyyy/MM/dd")) > ctl<VbTextBox>(QStringLiteral("TxSchedulDay"))->text())
            picture = QStringLiteral("Denger");
    }
    auto* pic = ctl<QLabel>(QStringLiteral("pic"));
    // The key is kept beside the picture, since a pixmap cannot tell which one it is;
    // SchedulPictureKey returns it.
    pic->setProperty("PictureKey", picture);
    if (picture.isEmpty())
        pic->clear();
    else
        pic->setPixmap(m_imgSchedulBig->picture(picture));
    text("TxDescription", s.Tips);
    text("TxCustSay", s.CustSay);
    text("TxMeSay", s.MeSay);
    text("TxActionPlan", s.ActionPlan);
    text("TxAction", s.Action);
    text("TxTime", s.Time);
}

QString fCustMast::SchedulPictureKey() const {
    return ctl<QLabel>(QStringLiteral("pic"))->property("PictureKey").toString();
}

void fCustMast::ClearSchedulDetail() {
    auto* count = ctl<QLabel>(QStringLiteral("lblSchedulCount"));
    // The zero stops the step buttons' handlers, and the text set next has no slash, which stops
    // the edit handler. Both hold whether or not the buttons are enabled.
    VbControl::setTag(count, QStringLiteral("0"));
    count->setText(QStringLiteral("データなし"));
    if (auto* pic = ctl<QLabel>(QStringLiteral("pic"))) {
        pic->clear();
        pic->setProperty("PictureKey", QString());
    }
    for (const DetailField& f : kFields) {
        QWidget* w = ctl<QWidget>(QString::fromUtf16(f.control));
        if (auto* t = qobject_cast<VbTextBox*>(w))
            t->setText(QString());
        else if (auto* a = qobject_cast<VbTextArea*>(w))
            a->setPlainText(QString());
    }
    // Only these two labels carry numbers. With empty tags the conversion in pbSchedulDelete_Click
    // fails and nothing is deleted.
    for (int i = 0; i < 2; ++i)
        if (QWidget* label = ctl<QWidget>(QStringLiteral("lblSchedul"), i))
            VbControl::setTag(label, QString());
    for (const char* name : {"pbSchedulBack(0)", "pbSchedulBack(1)", "pbSchedulFor(0)", "pbSchedulFor(1)",
                             "pbSchedulEdit", "pbSchedulDelete"})
        if (QWidget* b = ctl<QWidget>(QString::fromLatin1(name)))
            b->setEnabled(false);
}

// Brings the panel in line with clsSchedul after each refill. It starts at the first schedule, so
// a caller that wants another position calls ShowSchedulDetail afterwards.
void fCustMast::ShowSchedulPane() {
    auto* count = ctl<QLabel>(QStringLiteral("lblSchedulCount"));
    auto* panel = ctl<QWidget>(QStringLiteral("frmSchedul"));
    if (!clsSchedul.isEmpty()) {
        // Set before the first detail is shown, because ShowSchedulDetail writes this total behind
        // the slash.
        VbControl::setTag(count, QString::number(clsSchedul.size()));
        ShowSchedulDetail(0);
        for (const char* name : {"pbSchedulBack(0)", "pbSchedulBack(1)", "pbSchedulFor(0)", "pbSchedulFor(1)",
                                 "pbSchedulEdit", "pbSchedulDelete"})
            ctl<QWidget>(QString::fromLatin1(name))->setEnabled(true);
        // A filled set opens the panel even if the user had hidden it, and the button's caption
        // and picture then follow. An empty set leaves it shown or hidden as it was.
        panel->show();
        auto* visible = ctl<QPushButton>(QStringLiteral("pbSchedulVisible"));
        visible->setText(kHide);
        visible->setProperty("PictureKey", QStringLiteral("SchedulVisibleFalse"));
        visible->setIconSize(QSize(12, 12));  // within the caption's height
        visible->setIcon(QIcon(m_imgList->picture(QStringLiteral("SchedulVisibleFalse"))));
    } else {
        VbControl::setTag(count, QStringLiteral("0"));
        ClearSchedulDetail();
    }
    // isHidden gives the panel's own setting. isVisible would also be false while another tab is
    // in front, and the lists would then be laid out without the panel.
    ArrangeSchedulPane(!panel->isHidden());
}

int fCustMast::shownSchedulPosition() const {
    // From 2/3 this takes 2. The text for no data has no number and gives 0, which the edit
    // handler turns into -1 and refuses.
    return ctl<QLabel>(QStringLiteral("lblSchedulCount"))->text().section(u'/', 0, 0).toInt();
}

void fCustMast::pbSchedulBack_Click(int index) {
    const int n = VbControl::tag(ctl<QWidget>(QStringLiteral("lblSchedulCount"))).toInt();
    if (n <= 0)
        return;
    const int p = shownSchedulPosition();
    // The shown position counts from one and the set from zero, so one step back is p - 2: from
    // 3/5 it shows index 1, which reads 2/5. At the first schedule a step back does nothing.
    if (index == 0)
        ShowSchedulDetail(0);
    else if (index == 1 && p - 1 > 0)
        ShowSchedulDetail(p - 2);
}

void fCustMast::pbSchedulFor_Click(int index) {
    const int n = VbControl::tag(ctl<QWidget>(QStringLiteral("lblSchedulCount"))).toInt();
    if (n <= 0)
        return;
    const int p = shownSchedulPosition();
    // The shown position is already the index of the next schedule: from 2/5 it shows index 2,
    // which reads 3/5. At 5/5 the test 5 <= 4 fails and the panel stays.
    if (index == 0 && p <= n - 1)
        ShowSchedulDetail(p);
    else if (index == 1)
        ShowSchedulDetail(n - 1);
}

void fCustMast::refillDetailSet(const QStringList& numbers) {
    auto* cal = ctl<FlexGrid>(QStringLiteral("VsSch1"));
    // Row 1 is made the current row before the service gets the calendar; a calendar with only its
    // header row has none to select.
    if (cal->Rows() > 1)
        cal->setRow(1);
    ICustPaneServices::instance().LoadSelectedSchedul(this, *cal, numbers, clsSchedul);
}

void fCustMast::VsSch1_Click(int col) {
    // Column 0 holds no day. Column c belongs to entry c - 1 of strDaySchedul, so the last usable
    // column equals the size of that list.
    if (col < 1 || col > strDaySchedul.size())
        return;
    ctl<FlexGrid>(QStringLiteral("VsSch1"))->setCol(col);
    clsSchedul.clear();
    // A day's entry is a comma-separated list of schedule numbers. Empty parts are skipped, so a
    // day without schedules asks for none.
    refillDetailSet(strDaySchedul[col - 1].split(u',', Qt::SkipEmptyParts));
    // Remembers where the set came from, so that pbSchedulEdit_Click refills it from the day and
    // not from a row of the list.
    blnSchedulFromCalendar = true;
    ShowSchedulPane();
}

void fCustMast::VsSch2_Click(int row) {
    auto* list = ctl<FlexGrid>(QStringLiteral("VsSch2"));
    if (row < 1 || row >= list->Rows())
        return;
    list->setRow(row);
    const QString number = list->RowData(row).toString();
    // The calendar moves to the month of the row's date.
    const int dayCol = list->ColIndex(QStringLiteral("予定日"));
    const QDate day = QDate::fromString(dayCol >= 0 ? list->TextMatrix(row, dayCol) : QString(), QStringLiteral("yyyy/MM/dd"));
    // A row without a valid planned date does nothing.
    if (!day.isValid())
        return;
    const QString month = day.toString(QStringLiteral("yyyy/MM"));
    auto* label = ctl<QLabel>(QStringLiteral("lbSearchYMD"));
    // The label holds the month on display, so a row of the same month does not rebuild the
    // calendar.
    if (month != label->text()) {
        label->setText(month);
        MakeSchedulDisp(day.toString(QStringLiteral("yyyy")), day.toString(QStringLiteral("MM")));
    }
    ctl<FlexGrid>(QStringLiteral("VsSch1"))->setRow(1);
    clsSchedul.clear();
    // A row of the list gives a set of exactly one schedule, while a calendar day can give
    // several.
    refillDetailSet({number});
    blnSchedulFromCalendar = false;
    ShowSchedulPane();
}

void fCustMast::pbSchedulEdit_Click() {
    auto* count = ctl<QLabel>(QStringLiteral("lblSchedulCount"));
    if (!count->text().contains(u'/'))
        return;
    int k = shownSchedulPosition() - 1;
    if (k < 0 || k >= clsSchedul.size())
        return;
    auto* cal = ctl<FlexGrid>(QStringLiteral("VsSch1"));
    auto* list = ctl<FlexGrid>(QStringLiteral("VsSch2"));
    // Origin, column and number are taken before the editor opens, so the refill afterwards goes
    // back to the place where the edit began.
    const bool fromCalendar = blnSchedulFromCalendar;
    const int col = cal->Col();
    const QString number = fromCalendar || list->Row() < 1 ? QString() : list->RowData(list->Row()).toString();
    // The editor works on a copy. The set changes only through the refill, which is skipped for
    // any result other than 1.
    cSchedul entry = clsSchedul[k];
    if (ICustPaneServices::instance().EditSchedul(this, entry) != 1)
        return;
    if (fromCalendar) {
        // value() gives an empty text for an index outside the list, where the plain index
        // operator would not be allowed. The set asked for is then empty.
        refillDetailSet(strDaySchedul.value(col - 1).split(u',', Qt::SkipEmptyParts));
        ShowSchedulPane();
        // The edited schedule was the last of the day and has left it.
        if (!clsSchedul.isEmpty() && clsSchedul.size() <= k)
            k = k - 1;
        cal->setCol(col);
        // ShowSchedulPane has gone to the first schedule, so the edited position is restored. If
        // the third of three has left the day, k falls from 2 to 1 and the panel reads 2/2.
        if (VbControl::tag(count).toInt() > 0)
            ShowSchedulDetail(k);
    } else {
        refillDetailSet({number});
        ShowSchedulPane();
        if (VbControl::tag(count).toInt() > 0) {
            ShowSchedulDetail(0);
            // The row is searched by its schedule number, because its place may have changed with
            // the edit. If the number is gone, the current row stays.
            for (int r = 1; r < list->Rows(); ++r)
                if (list->RowData(r).toString() == number) {
                    list->setRow(r);
                    break;
                }
        }
    }
}

void fCustMast::pbSchedulDelete_Click() {
    bool okNo = false, okCust = false;
    const qint32 schedulNo = VbControl::tag(ctl<QWidget>(QStringLiteral("lblSchedul(0)"))).toInt(&okNo);
    const qint32 custNo = VbControl::tag(ctl<QWidget>(QStringLiteral("lblSchedul(1)"))).toInt(&okCust);
    // Empty or unreadable tags mean that no schedule is shown, and then the service is not called.
    if (!okNo || !okCust)
        return;
    if (!ICustPaneServices::instance().DeleteSchedul(schedulNo, custNo))
        return;
    auto* cal = ctl<FlexGrid>(QStringLiteral("VsSch1"));
    // Read before the reload, which may move the current column.
    const int col = cal->Col();
    ReloadSchedul();
    ICustPaneServices::instance().ReloadSchedulWindow();
    // The day's numbers are read only after the reload, so the panel is not refilled from a list
    // taken before the delete.
    refillDetailSet(strDaySchedul.value(col - 1).split(u',', Qt::SkipEmptyParts));
    ShowSchedulPane();
    setStatusPanelText(1, SysLib::GetScheduleCountText(ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->text()));
    if (VbControl::tag(ctl<QWidget>(QStringLiteral("lblSchedulCount"))).toInt() > 0)
        ShowSchedulDetail(0);
}

void fCustMast::pbSchedulVisible_Click() {
    auto* panel = ctl<QWidget>(QStringLiteral("frmSchedul"));
    // The old state is kept because setVisible changes it; caption, picture and layout below all
    // derive from this one value.
    const bool wasShown = !panel->isHidden();
    panel->setVisible(!wasShown);
    auto* button = ctl<QPushButton>(QStringLiteral("pbSchedulVisible"));
    button->setText(wasShown ? kShow : kHide);
    const QString picture = wasShown ? QStringLiteral("SchedulVisibleTrue") : QStringLiteral("SchedulVisibleFalse");
    button->setProperty("PictureKey", picture);
    button->setIconSize(QSize(12, 12));
    button->setIcon(QIcon(m_imgList->picture(picture)));
    ArrangeSchedulPane(!wasShown);
}

// ---------------------------------------------------------------- layout

int fCustMast::schedulReferenceWidth() const {
    // The tab page less a margin that keeps the detail panel inside it.
    const QWidget* page = ctl<QWidget>(QStringLiteral("SCHEDUL"));
    // ssattb_Click compares the schedule list's width with this value to see whether the pane must
    // be laid out again, so both have to use the same margin.
    return std::max(0, page->width() - 10);
}

// Places the calendar and the list on the left and the panel on the right. It runs on a resize, on
// showing or hiding the panel and after each fill, so it derives its sizes from the present state
// and can be repeated.
void fCustMast::ArrangeSchedulPane(bool shown) {
    auto* panel = ctl<QWidget>(QStringLiteral("frmSchedul"));
    auto* body = ctl<QWidget>(QStringLiteral("frmSchedulBody"));
    auto* cal = ctl<FlexGrid>(QStringLiteral("VsSch1"));
    auto* list = ctl<FlexGrid>(QStringLiteral("VsSch2"));
    if (panel == nullptr || body == nullptr)
        return;
    const int w = schedulReferenceWidth();
    const int f = panel->width();
    // With a reference width of 800 and a panel of 260, the lists are 530 wide while it is shown
    // and 800 while it is hidden. The panel starts at 550 and leaves a gap of 20.
    const int g = shown ? w - f - 10 : w;
    // The calendar: the day row and the schedule row, with room for a few names.
    const int calHeight = std::clamp(body->height() / 3, 60, 140);
    // A body 300 high gives a calendar of 100. Below 180 it stays at 60 and above 420 at 140.
    cal->setGeometry(0, 0, std::max(0, g), calHeight);
    // The list keeps its height here. ArrangeViewPane sets that height and then calls this method
    // again, so that the panel reaches the new bottom edge.
    list->setGeometry(0, calHeight + 4, std::max(0, g), list->height());
    if (cal->Cols() > 1) {
        // All columns but column 0 share the width equally, less 10 twips each. With 530 pixels at
        // 15 twips and 32 columns, 7950 / 31 - 10 gives 246. The test above keeps the divisor from
        // being zero.
        const int colTwips = int(std::lround(double(cal->width() * TwipsPerPixel) / (cal->Cols() - 1) - 10));
        for (int c = 1; c < cal->Cols(); ++c)
            cal->setColWidth(c, std::max(0, colTwips));
    }
    // The month frame centred over the calendar (the month row and the body share their left edge).
    if (auto* move = ctl<QWidget>(QStringLiteral("frmMove"))) {
        const QWidget* row = move->parentWidget();
        move->move(cal->x() + cal->width() / 2 - move->width() / 2, std::max(0, (row->height() - move->height()) / 2));
    }
    // The panel reaches from the calendar's top to the list's bottom.
    panel->setGeometry(w - f + 10, cal->y(), f, list->y() + list->height() - cal->y());
    auto* memo = ctl<QWidget>(QStringLiteral("TxDescription"));
    // The memo runs from its own top to 10 pixels above the panel's bottom: in a panel of 400 with
    // the memo at 330 it gets 60. In a low panel it keeps a least height of 315 twips.
    const int h = panel->height() - memo->y() - 10;
    memo->setFixedHeight(std::max(h, px(315)));
}

// ---------------------------------------------------------------- filter ribbons

QString fCustMast::schedulFilterSql(int index) const {
    const QString sch = StoreTables::name(QStringLiteral("スケジュールマスタ"));
    const QString cust = StoreTables::name(QStringLiteral("顧客マスタ"));
    bool ok = false;
    const QString text = ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->text();
    // Nine digits at most stay within a 32-bit number, as 999,999,999 is below 2,147,483,647. A
    // longer or non-numeric text becomes 0, and only the converted number, not the typed text,
    // enters the SQL.
    const qint64 number = text.size() <= 9 ? text.toLongLong(&ok) : 0;
    QString sql = QStringLiteral("SELECT アクションNo,") + sch +
                  QStringLiteral(".メモ,スケジュールNo,氏名,対応日,予定日,指定時間,スケジュール名,") + sch +
                  QStringLiteral(".顧客番号 FROM ") + sch + u',' + cust + QStringLiteral(" WHERE ") + sch +
                  QStringLiteral(".顧客番号=") + QString::number(ok ? number : 0) + QStringLiteral(" AND ") + sch +
                  QStringLiteral(".顧客番号 = ") + cust + QStringLiteral(".顧客番号");
    // Index 0 takes schedules with a record day and index 1 planned ones still without it; any
    // other index adds no condition. NULL and empty text both count as no day, so each test names
    // the two.
    if (index == 0)
        sql += QStringLiteral(" AND (対応日<>'' AND 対応日 is not NULL)");
    else if (index == 1)
        sql += QStringLiteral(" AND ((予定日<>'' AND 予定日 is not NULL) AND (対応日='' OR 対応日 is NULL))");
    return sql + QStringLiteral(" ORDER BY 予定日 DESC, 指定時間 DESC");
}

void fCustMast::ssSelect_Click(int index, bool value) {
    if (!value)
        return;
    strSelectGOID.clear();
    const QString sql = schedulFilterSql(index);
    for (int i = 0; i < 3; ++i)
        VbControl::setBackColor(ctl<QWidget>(QStringLiteral("ssSelect"), i), i == index ? kPressed : kReleased);
    const QString text = ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->text();
    bool ok = false;
    text.toLongLong(&ok);
    // Tested again here because schedulFilterSql turns a bad number into customer 0. Leaving now
    // keeps the rows on display instead of running that query.
    if (text.isEmpty() || !ok || text.size() > 9)
        return;
    ICustPaneServices::instance().FillSchedulGrid(sql, *ctl<FlexGrid>(QStringLiteral("VsSch2")), *m_imgList, this);
}
