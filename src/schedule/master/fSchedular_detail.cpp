// The detail pane of the customer-list view: one schedule of the chosen cell at a time
// with its counter, the step buttons, the compact editor on the shown schedule, its
// deletion and its customer's register (opened by the shown schedule's customer number).

#include "schedule/master/fSchedular.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QIcon>
#include <QPainter>
#include <QPushButton>

#include "core/log/ErrorInfo.h"
#include "platform/controls/VbTabWidget.h"
#include "platform/controls/VbTextArea.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/Clock.h"
#include "schedule/IScheduleLinks.h"
#include "schedule/fMinSchedul.h"
#include "schedule/mSchedul.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"

namespace {

// One replacement editor is held for the whole program, not per window. It starts empty, and
// pbSchedulEdit_Click then opens the ordinary compact editor instead.
fSchedular::DetailEditor& detailEditor() {
    static fSchedular::DetailEditor editor;
    return editor;
}

// Draws a 32 x 32 picture on a transparent ground: a tick, or a triangle with an exclamation mark.
// buildDetailPane files the two under the keys that ShowSchedulDetail and DetailPicture look up.
QPixmap bigPicture(const QColor& colour, bool tick) {
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(colour, 3));
    if (tick) {
        g.drawPolyline(QPolygonF({QPointF(6, 16), QPointF(13, 24), QPointF(26, 8)}));
    } else {
        g.drawPolygon(QPolygonF({QPointF(16, 3), QPointF(29, 28), QPointF(3, 28)}));
        g.drawLine(QPointF(16, 11), QPointF(16, 20));
        g.drawPoint(QPointF(16, 24));
    }
    return p;
}

// One line of the pane. The label index becomes part of the label's object name, so 3 gives
// "lblSchedul(3)", and other methods find the label by it. Index 4 is not in the table because the
// memo's label is built separately.
struct DetailField {
    int label;
    const char* caption;
    const char* box;
};
// Label index, caption and text box, in the pane's order.
constexpr DetailField kFields[] = {
    {0, "スケジュール名", "TxTitle"}, {1, "顧客名", "TxCustName"},     {8, "ランク", "TxRank"},
    {3, "指定日", "TxSchedulDay"},    {9, "指定時間", "txtTime"},      {2, "アクション", "txtAction"},
    {5, "お客様の言った事", "TxCustSay"}, {6, "自分の言った事", "TxMeSay"}, {7, "やろうと思った事", "TxActionPlan"},
};

} // namespace

// Set before the edit button is pressed, the replacement runs in place of the dialog. Its result
// is read in the same way: only 1 counts as a change.
void fSchedular::setDetailEditor(DetailEditor editor) { detailEditor() = std::move(editor); }

// Needs m_frmSchedul to exist already. The object names given here are the keys by which the other
// methods fetch the boxes and labels, so a renamed control must be renamed there too.
void fSchedular::buildDetailPane() {
    m_imgBigList.add(QStringLiteral("Complete"), bigPicture(QColor(0, 128, 0), true));
    m_imgBigList.add(QStringLiteral("Denger"), bigPicture(QColor(200, 0, 0), false));
    auto* grid = new QGridLayout(m_frmSchedul);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(2);
    m_lblSchedulCount = new QLabel(QStringLiteral("データなし"), m_frmSchedul);
    m_lblSchedulCount->setObjectName(QStringLiteral("lblSchedulCount"));
    // The Tag holds the number of schedules in the cell as text; the visible text holds
    // "position/count". detailCount and shownDetail read the pane's state back from these two, so
    // there is no separate counter to keep in step.
    m_lblSchedulCount->setProperty("Tag", QStringLiteral("0"));
    m_lblSchedulCount->setAlignment(Qt::AlignCenter);
    const auto button = [this](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, m_frmSchedul);
        b->setObjectName(name);
        return b;
    };
    auto* steps = new QHBoxLayout;
    QPushButton* back0 = button(QStringLiteral("pbSchedulBack(0)"), QStringLiteral("|<"));
    QPushButton* back1 = button(QStringLiteral("pbSchedulBack(1)"), QStringLiteral("<"));
    QPushButton* for0 = button(QStringLiteral("pbSchedulFor(0)"), QStringLiteral(">"));
    QPushButton* for1 = button(QStringLiteral("pbSchedulFor(1)"), QStringLiteral(">|"));
    m_stepButtons = {back0, back1, for0, for1};
    steps->addWidget(back0);
    steps->addWidget(back1);
    steps->addWidget(m_lblSchedulCount, 1);
    steps->addWidget(for0);
    steps->addWidget(for1);
    int row = 0;
    grid->addLayout(steps, row++, 0, 1, 2);
    m_picDetail = new QLabel(m_frmSchedul);
    m_picDetail->setObjectName(QStringLiteral("pic"));
    m_picDetail->setFixedSize(34, 34);
    grid->addWidget(m_picDetail, row++, 0, 1, 2, Qt::AlignLeft);
    for (const DetailField& f : kFields) {
        auto* label = new QLabel(QString::fromUtf8(f.caption), m_frmSchedul);
        label->setObjectName(QStringLiteral("lblSchedul(%1)").arg(f.label));
        // The Tags of labels 0 and 1 later carry the shown schedule's number and its customer
        // number. The delete and customer commands work from them.
        label->setProperty("Tag", QString());
        auto* box = new QLineEdit(m_frmSchedul);
        box->setObjectName(QString::fromLatin1(f.box));
        box->setReadOnly(true);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row++, 1);
    }
    auto* commands = new QHBoxLayout;
    QPushButton* edit = button(QStringLiteral("pbSchedulEdit"), QStringLiteral("編集"));
    QPushButton* del = button(QStringLiteral("pbSchedulDelete"), QStringLiteral("削除"));
    QPushButton* cust = button(QStringLiteral("pbCustDisp"), QStringLiteral("顧客表示"));
    m_pbSchedulEdit = edit;
    m_pbSchedulDelete = del;
    commands->addWidget(edit);
    commands->addWidget(del);
    commands->addWidget(cust);
    grid->addLayout(commands, row++, 0, 1, 2);
    // The memo comes last and reaches down to 10 pixels above the pane's bottom edge.
    auto* memoLabel = new QLabel(QStringLiteral("メモ"), m_frmSchedul);
    memoLabel->setObjectName(QStringLiteral("lblSchedul(4)"));
    grid->addWidget(memoLabel, row++, 0, 1, 2);
    m_txDescription = new VbTextArea(QStringLiteral("TxDescription"), m_frmSchedul);
    m_txDescription->setReadOnly(true);
    grid->addWidget(m_txDescription, row++, 0, 1, 2);
    // The row counter has already moved past the memo. With the nine fields the memo stands in row
    // 13 and the counter is 14, so 14 - 1 gives the memo all the spare height.
    grid->setRowStretch(row - 1, 1);
    // Replaces the margins set at the start. A frame 1 pixel wide leaves a bottom margin of 9, and
    // a frame wider than 10 gives 0 rather than a negative margin.
    grid->setContentsMargins(4, 4, 4, std::max(0, 10 - m_frmSchedul->frameWidth()));

    connect(back0, &QPushButton::clicked, this, [this] { pbSchedulBack_Click(0); });
    connect(back1, &QPushButton::clicked, this, [this] { pbSchedulBack_Click(1); });
    connect(for0, &QPushButton::clicked, this, [this] { pbSchedulFor_Click(0); });
    connect(for1, &QPushButton::clicked, this, [this] { pbSchedulFor_Click(1); });
    connect(edit, &QPushButton::clicked, this, &fSchedular::pbSchedulEdit_Click);
    connect(del, &QPushButton::clicked, this, &fSchedular::pbSchedulDelete_Click);
    connect(cust, &QPushButton::clicked, this, &fSchedular::pbCustDisp_Click);
}

int fSchedular::detailCount() const { return m_lblSchedulCount->property("Tag").toString().toInt(); }

// The shown position counted from 1: "3/7" gives 3. The no-data text has no slash and is no
// number, so it gives 0.
int fSchedular::shownDetail() const { return m_lblSchedulCount->text().section(u'/', 0, 0).toInt(); }

// The customer button is left out: pbCustDisp_Click checks for a missing customer number itself
// and tells the user.
void fSchedular::setDetailButtonsEnabled(bool on) {
    for (QPushButton* b : m_stepButtons)
        b->setEnabled(on);
    m_pbSchedulEdit->setEnabled(on);
    m_pbSchedulDelete->setEnabled(on);
}

// Call it after m_CellSchedules has been refilled. A cell with schedules brings the pane back even
// if the user had hidden it; an empty cell only clears the pane and leaves its visibility alone.
void fSchedular::RefreshSchedulDetail() {
    if (!m_CellSchedules.isEmpty()) {
        // Must precede ShowSchedulDetail, which takes the count after the slash from this Tag.
        m_lblSchedulCount->setProperty("Tag", QString::number(m_CellSchedules.size()));
        ShowSchedulDetail(0);
        setDetailButtonsEnabled(true);
        m_frmSchedul->show();
        m_pbSchedulVisible->setText(QStringLiteral(" 詳細スケジュールを隠す"));
        m_pbSchedulVisible->setIcon(QIcon(m_imgList.picture(QStringLiteral("SchedulVisibleFalse"))));
    } else {
        ClearSchedulDetail();
    }
    // isHidden tells the pane's own state and not whether the window is on screen, so the layout
    // is also right when Form_Load calls this before the window is shown.
    LayoutSchedulDetail(!m_frmSchedul->isHidden());
}

void fSchedular::ClearSchedulDetail() {
    // A count of 0 makes the step commands return at once.
    m_lblSchedulCount->setProperty("Tag", QStringLiteral("0"));
    m_lblSchedulCount->setText(QStringLiteral("データなし"));
    for (const DetailField& f : kFields)
        ctl<QLineEdit>(QString::fromLatin1(f.box))->clear();
    m_txDescription->setText(QString());
    // With both numbers emptied the delete command finds nothing to convert and stops, and the
    // customer command asks for a customer.
    ctl<QLabel>(QStringLiteral("lblSchedul(0)"))->setProperty("Tag", QString());
    ctl<QLabel>(QStringLiteral("lblSchedul(1)"))->setProperty("Tag", QString());
    m_picDetail->clear();
    setDetailButtonsEnabled(false);
}

// Takes a position counted from 0. One outside the list is ignored and the pane keeps what it
// shows; the callers rely on this after the list has shrunk.
void fSchedular::ShowSchedulDetail(int k) {
    if (k < 0 || k >= m_CellSchedules.size())
        return;
    m_lblSchedulCount->setText(QString::number(k + 1) + u'/' + m_lblSchedulCount->property("Tag").toString());
    const cSchedul& item = m_CellSchedules[k];
    ctl<QLabel>(QStringLiteral("lblSchedul(0)"))->setProperty("Tag", item.SchedulNo);
    ctl<QLabel>(QStringLiteral("lblSchedul(1)"))->setProperty("Tag", item.CustNo);
    // The pointers refer to the fields of the list's own item and are used only within this call.
    // The box names must match those in kFields.
    const std::pair<const char*, const QString*> texts[] = {
        {"TxTitle", &item.SchedulName}, {"TxCustName", &item.CustName}, {"TxRank", &item.Rank},
        {"TxSchedulDay", &item.SchedulDay}, {"txtTime", &item.Time}, {"txtAction", &item.Action},
        {"TxCustSay", &item.CustSay}, {"TxMeSay", &item.MeSay}, {"TxActionPlan", &item.ActionPlan},
    };
    for (const auto& [box, text] : texts)
        ctl<QLineEdit>(QString::fromLatin1(box))->setText(*text);
    m_txDescription->setText(item.Tips);
    auto* dayLabel = ctl<QLabel>(QStringLiteral("lblSchedul(3)"));
    auto* day = ctl<QLineEdit>(QStringLiteral("TxSchedulDay"));
    // A recorded day marks the schedule as dealt with: it takes the place of the planned day, and
    // the label changes with it. This has to follow the loop above, which writes the planned day
    // into the same box.
    if (!item.RecordDay.isEmpty()) {
        day->setText(item.RecordDay);
        dayLabel->setText(QStringLiteral("対応日"));
        m_picDetail->setPixmap(m_imgBigList.picture(QStringLiteral("Complete")));
    } else {
        dayLabel->setText(QStringLiteral("予定日"));
        // Year, month and day have fixed widths, so comparing the texts orders them as dates. With
        // today "2024/03/10", a schedule of "2024/03/09" gets the warning picture and one of
        // "2024/03/10" gets none.
        if (Clock::today().toString(QStringLiteral("yyyy/MM/dd")) > day->text())
            m_picDetail->setPixmap(m_imgBigList.picture(QStringLiteral("Denger")));
        else
            m_picDetail->clear();
    }
}

// Returns the key of the picture on show, found by comparing pixels because the label keeps no
// key. Empty means no picture, and "?" one that matches neither entry.
QString fSchedular::DetailPicture() const {
    const QPixmap p = m_picDetail->pixmap();
    if (p.isNull())
        return QString();
    for (const QString& key : {QStringLiteral("Complete"), QStringLiteral("Denger")})
        if (m_imgBigList.picture(key).toImage() == p.toImage())
            return key;
    return QStringLiteral("?");
}

// Index 0 jumps to the first schedule, any other index goes one back.
void fSchedular::pbSchedulBack_Click(int index) {
    if (detailCount() == 0)
        return;
    if (index == 0) {
        ShowSchedulDetail(0);
        return;
    }
    // Turns the shown position into one counted from 0. At "3/7" k is 2 and position 1 is shown as
    // "2/7"; at "1/7" k is 0 and nothing happens.
    const int k = shownDetail() - 1;
    if (k > 0)
        ShowSchedulDetail(k - 1);
}

// Index 1 jumps to the last schedule, any other index goes one forward.
void fSchedular::pbSchedulFor_Click(int index) {
    const int N = detailCount();
    if (N == 0)
        return;
    if (index == 1) {
        ShowSchedulDetail(N - 1);
        return;
    }
    // The position counted from 1 is also the next schedule's position counted from 0. At "3/7" k
    // is 3, which shows "4/7"; at "7/7" k is 7, above N - 1 = 6, and the pane stays.
    const int k = shownDetail();
    if (k <= N - 1)
        ShowSchedulDetail(k);
}

void fSchedular::pbSchedulEdit_Click() {
    int k = shownDetail() - 1;
    if (k < 0 || k >= m_CellSchedules.size())
        return;
    // The cell is noted before the editor opens, so the same cell is read again afterwards.
    const int row = m_vsCustSchedul->Row(), col = m_vsCustSchedul->Col();
    m_CustSelCol = m_CustSelRow = 0;
    try {
        // The editor gets a copy, so an abandoned edit leaves the list as it was. The list changes
        // only through the reload below.
        cSchedul item = m_CellSchedules[k];
        int result = 0;
        if (detailEditor()) {
            result = detailEditor()(this, item);
        } else {
            auto* editor = new fMinSchedul;
            editor->setInstanceMode(-1);
            result = editor->SubLoad(this, item, true);
        }
        if (result != 1)
            return;
        loadCellSchedules(row, col);
        // Shows the first schedule again; the rest of the block returns to the position that was
        // edited.
        RefreshSchedulDetail();
        if (!m_CellSchedules.isEmpty()) {
            const int N = int(m_CellSchedules.size());
            m_lblSchedulCount->setProperty("Tag", QString::number(N));
            // The edited schedule may have left this cell. If the last of three goes, N is 2 and k
            // is 2, so k becomes 1 and the pane shows "2/2".
            if (N <= k)
                k = k - 1;
        }
        if (detailCount() > 0)
            ShowSchedulDetail(k);
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("スケジュール編集エラー"),
                      .numberLabel = QStringLiteral("ErrNumer："),
                      .procedure = QStringLiteral("fSchedular.pbSchedulEdit_Click")});
    }
}

// Works from the numbers kept in the label Tags, so it deletes the schedule on show. A refusal or
// failure reported by DeleteSchedul leaves list and pane untouched.
void fSchedular::pbSchedulDelete_Click() {
    bool okSchedul = false, okCust = false;
    const qint64 schedulNo = ctl<QLabel>(QStringLiteral("lblSchedul(0)"))->property("Tag").toString().toLongLong(&okSchedul);
    const qint64 custNo = ctl<QLabel>(QStringLiteral("lblSchedul(1)"))->property("Tag").toString().toLongLong(&okCust);
    // A number beyond 32 bits would be cut down to a different one: 4294967297 would become 1 and
    // name another record. Comparing with the narrowed value rejects it.
    if (!okSchedul || !okCust || schedulNo != qint32(schedulNo) || custNo != qint32(custNo))
        return;
    if (!mSchedul::DeleteSchedul(qint32(schedulNo), qint32(custNo)))
        return;
    // Read before ReloadSchedul, so the pane returns to the same cell whatever the reload does to
    // the selection.
    const int row = m_vsCustSchedul->Row(), col = m_vsCustSchedul->Col();
    ReloadSchedul();
    loadCellSchedules(row, col);
    RefreshSchedulDetail();
    if (detailCount() > 0)
        ShowSchedulDetail(0);
}

void fSchedular::pbCustDisp_Click() {
    // The shown schedule names its customer by number: two customers of one name, or a
    // renamed one, still open the right register.
    const QString custNo = ctl<QLabel>(QStringLiteral("lblSchedul(1)"))->property("Tag").toString();
    if (custNo.isEmpty()) {
        MsgBox::show(QStringLiteral("顧客を選択してください。"), MsgBox::vbCritical, QStringLiteral("顧客未選択"), this);
        return;
    }
    m_CustSelCol = m_vsCustSchedul->Col();
    m_CustSelRow = m_vsCustSchedul->Row();
    if (IScheduleLinks* links = IScheduleLinks::instance())
        links->openCustomer(custNo, ctl<QLineEdit>(QStringLiteral("TxCustName"))->text() + QStringLiteral("様 情報表示"));
}

// Flips the pane. The button's caption and picture name what the next press will do, not the
// present state.
void fSchedular::pbSchedulVisible_Click() {
    m_vsIconHelp->hide();
    const bool show = m_frmSchedul->isHidden();
    m_frmSchedul->setVisible(show);
    m_pbSchedulVisible->setText(show ? QStringLiteral(" 詳細スケジュールを隠す") : QStringLiteral(" 詳細スケジュールを表示"));
    m_pbSchedulVisible->setIcon(
        QIcon(m_imgList.picture(show ? QStringLiteral("SchedulVisibleFalse") : QStringLiteral("SchedulVisibleTrue"))));
    LayoutSchedulDetail(show);
}

// Places pane and list side by side. ArrangeControls must have set the list's height first, since
// the pane copies it.
void fSchedular::LayoutSchedulDetail(bool visible) {
    // Flush with the right edge of the page, as high as the list (the window's arrangement
    // gives the list its height).
    const int pageW = m_ssAtvSchedul->width() - 8;
    const int listH = m_vsCustSchedul->height();
    m_frmSchedul->setGeometry(pageW - m_frmSchedul->width(), 0, m_frmSchedul->width(), listH);
    // With a page 992 wide and a pane of 260, the list gets 732 while the pane shows and 992 while
    // it is hidden.
    m_vsCustSchedul->setGeometry(0, 0, visible ? pageW - m_frmSchedul->width() : pageW, listH);
    // The first and the last column keep their own widths.
    for (int c = 1; c < m_vsCustSchedul->Cols() - 1; ++c)
        m_vsCustSchedul->setColWidth(c, 400);
}
