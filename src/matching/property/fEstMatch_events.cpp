// Clicks and double clicks on both lists, the rank box over the sent list and the image
// choice list.
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>

#include "core/config/ConfigSetting.h"
#include "core/shellkt/CustomerWindows.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "matching/property/fEstMatch.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cVFCheckGrid.h"

namespace {

// Turns clicks in the match list and the sent list into marks, rank edits and customer windows,
// and offers the property's images as a check list. A click on a send or resend cell first asks
// CustomerCannotBeMailed about the customer, then setMark writes the mark's text and picture
// together. Marks, ranks and guide flags change in the grid cells alone here; no handler in this
// group writes to the database. Rank editing spans two events: the click stores RankEditCustomer
// and RankEditCol and shows the box, and the loss of focus uses both to find the cell again. The
// image queries read the items that FillImageChoices puts in the list, so they answer false until
// it has run.
QPixmap drawIcon(const QColor& fill, const QString& letter) {
    QPixmap pm(14, 14);
    pm.fill(Qt::transparent);
    QPainter painter(&pm);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(fill);
    painter.setPen(fill.darker());
    painter.drawRoundedRect(1, 1, 12, 12, 3, 3);
    painter.setPen(Qt::white);
    QFont f = painter.font();
    f.setPixelSize(9);
    painter.setFont(f);
    painter.drawText(QRect(0, 0, 14, 14), Qt::AlignCenter, letter);
    return pm;
}

// The item name of an image slot (slot 10, the movie, has none).
QString slotName(int slot) {
    switch (slot) {
    case 0: return QStringLiteral("原紙");
    case 1: return QStringLiteral("間取1");
    case 2: return QStringLiteral("間取2");
    case 3: return QStringLiteral("図面");
    case 9: return QStringLiteral("地図");
    case 11: return QStringLiteral("間取3");
    case 12: return QStringLiteral("間取4");
    default: break;
    }
    // Photo numbers run on across the gap left by slots 9 to 12: slot 4 gives 写真1 and slot 8 gives
    // 写真5, then slot 13 gives 写真6 and slot 27 gives 写真20.
    if (slot >= 4 && slot <= 8)
        return QStringLiteral("写真") + QString::number(slot - 3);
    if (slot >= 13 && slot <= 27)
        return QStringLiteral("写真") + QString::number(slot - 7);
    return {};
}

// Column 0 holds the row number, so an index that is not above 0 counts as a missing column and
// yields an empty string. Callers then treat a missing column like an empty cell.
QString cellOf(const FlexGrid* g, int row, const QString& key) {
    const int c = g->ColIndex(key);
    return c > 0 ? g->TextMatrix(row, c) : QString();
}

} // namespace

// The pictures are drawn once, on the first call, and shared by all cells afterwards. That first
// call needs a running QApplication, because QPixmap cannot be used before it exists. The result
// is a reference into static storage, so it stays valid after the call; an unknown key returns the
// empty static picture.
const QPixmap& fEstMatch::IconPicture(const QString& key) {
    static const QHash<QString, QPixmap> icons = [] {
        QHash<QString, QPixmap> h;
        h.insert(QStringLiteral("MAIL_OBJ"), drawIcon(QColor(0x30, 0x80, 0xD0), QStringLiteral("✉")));
        h.insert(QStringLiteral("NOMAIL_OBJ"), drawIcon(QColor(0x90, 0x90, 0x90), QStringLiteral("×")));
        h.insert(QStringLiteral("DELETE_OBJ"), drawIcon(QColor(0xD0, 0x40, 0x30), QStringLiteral("削")));
        h.insert(QStringLiteral("Many_OBJ"), drawIcon(QColor(0xE0, 0xA0, 0x20), QStringLiteral("¥")));
        return h;
    }();
    static const QPixmap none;  // NO_OBJ: a cleared mark shows no picture
    const auto it = icons.constFind(key);
    return it == icons.constEnd() ? none : *it;
}

// Keeps the text and icon of a mark cell in step, so marks should be changed here and not with
// setTextMatrix alone. An empty or unlisted mark maps to NO_OBJ, which replaces an earlier icon
// with an empty picture. The header row, rows past the end and missing columns are ignored.
void fEstMatch::setMark(FlexGrid* grid, int row, const QString& column, const QString& mark) {
    const int c = grid->ColIndex(column);
    if (c <= 0 || row < 1 || row >= grid->Rows())
        return;
    grid->setTextMatrix(row, c, mark);
    const QString key = mark == u"送信" || mark == u"再送" ? QStringLiteral("MAIL_OBJ")
                        : mark == u"不要"                  ? QStringLiteral("NOMAIL_OBJ")
                        : mark == u"削除"                  ? QStringLiteral("DELETE_OBJ")
                                                           : QStringLiteral("NO_OBJ");
    // the text right and the icon left, both centred vertically
    grid->setCellAlignment(row, c, 7);
    grid->setCellPicture(row, c, IconPicture(key), 1);
}

// Returns true when the customer must not get a mail, and fills reason only in that case; on false
// the caller's text stays untouched. A missing record and a nonzero 顧客種別 share the same reason.
// The texts begin with は because callers put customerLabel in front of them. The caller opens and
// closes db.
bool fEstMatch::CustomerCannotBeMailed(ldb::Database& db, qint64 custNo, QString& reason) {
    ldb::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT 顧客種別,Email,Email2,Email3,Email送信,Email送信2,Email送信3,携帯Email,携帯Email2,"
                       "携帯Email3,携帯送信,携帯送信2,携帯送信3 FROM ") +
            StoreTables::name(QStringLiteral("顧客マスタ")) + QStringLiteral(" WHERE 顧客番号=?"),
        ldb::RecordsetKind::Snapshot, 0, {custNo});
    if (rs.eof() || rs.field(u"顧客種別").toLong() != 0) {
        rs.close();
        reason = QStringLiteral("は成約済みまたは削除されています");
        return true;
    }
    bool any = false;
    for (const char16_t* a : {u"Email", u"Email2", u"Email3", u"携帯Email", u"携帯Email2", u"携帯Email3"})
        any = any || !rs.field(QStringView(a)).text().trimmed().isEmpty();
    // a switch counts as set unless it holds False
    for (const char16_t* s : {u"Email送信", u"Email送信2", u"Email送信3", u"携帯送信", u"携帯送信2", u"携帯送信3"}) {
        const ldb::Field f = rs.field(QStringView(s));
        any = any || f.isNull() || f.toBool();
    }
    rs.close();
    if (any)
        return false;
    reason = QStringLiteral("はメールアドレスが未設定です");
    return true;
}

// Names the customer by the identifier the user sees: the same CCodeMode setting decides in
// setupColumns which of the two columns is hidden.
QString fEstMatch::customerLabel(FlexGrid* grid, int row, const QString& separator) const {
    return ConfigSetting.CCodeMode == 0
               ? QStringLiteral("顧客番号") + separator + cellOf(grid, row, QStringLiteral("顧客番号"))
               : QStringLiteral("顧客コード") + separator + cellOf(grid, row, QStringLiteral("顧客コード"));
}

void fEstMatch::VSFlexGrid1_Click() {
    FlexGrid* g = m_vsMatch;
    // The mouse position is tested as well as the current cell, since a click on the header or the
    // row numbers can leave an older cell current, whose mark would otherwise change.
    if (g->Rows() <= 1 || g->MouseRow() < 1 || g->MouseCol() < 1)
        return;
    // Removes the reason left by an earlier click, so that it does not linger over another
    // customer.
    g->setToolTip(QString());
    const int row = g->Row();
    if (g->Col() != g->ColIndex(QStringLiteral("送信")) || row < 1)
        return;
    bool ok = false;
    const qint64 cust = parsedCustomer(cellOf(g, row, QStringLiteral("顧客番号")), ok);
    if (!ok)
        return;  // an empty placeholder row
    QString reason;
    bool cannot = true;
    {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        cannot = CustomerCannotBeMailed(db, cust, reason);
        mShellKt::CloseObjects(db);
    }
    const QString mark = cellOf(g, row, QStringLiteral("送信"));
    QString next;
    if (cannot) {
        g->setToolTip(customerLabel(g, row, QStringLiteral(" : ")) + reason);
        // a customer who can no longer be mailed goes from any mark but 不要 to 不要
        next = mark == u"不要" ? QString() : QStringLiteral("不要");
    } else {
        // Repeated clicks cycle a mailable customer from empty to 送信, to 不要 and back to empty. Any
        // other mark, such as 削除, goes to empty.
        next = mark.isEmpty() ? QStringLiteral("送信") : mark == u"送信" ? QStringLiteral("不要") : QString();
    }
    setMark(g, row, QStringLiteral("送信"), next);
}

void fEstMatch::VSFlexGrid2_Click() {
    FlexGrid* g = m_vsSend;
    if (g->Rows() <= 1 || g->MouseRow() < 1 || g->MouseCol() < 1)
        return;
    g->setToolTip(QString());
    const int row = g->Row(), col = g->Col();
    if (row < 1)
        return;
    if (col == g->ColIndex(QStringLiteral("ﾗﾝｸ"))) {
        // The customer number is kept instead of the row, because the row can change while the box
        // is open.
        RankEditCustomer = cellOf(g, row, QStringLiteral("顧客番号"));
        RankEditCol = col;
        // the model leaves out the header row and the row-number column
        const QRect cell = g->visualRect(g->model()->index(row - 1, col - 1));
        // visualRect counts from the viewport, so the viewport's own offset is added to get past
        // the header and row-number areas. Column widths are in twips and are divided down to
        // pixels; the lower bound of 1 prevents a division by zero. With 15 twips per pixel, the
        // initial width of 900 gives 60 pixels.
        m_cobRank->setGeometry(cell.left() + 2 + g->viewport()->x(), cell.top() + 2 + g->viewport()->y(),
                               g->ColWidth(col) / std::max<int>(1, TwipsPerPixel), m_cobRank->sizeHint().height());
        // a rank not in the list (older data, written elsewhere) leaves the box without a
        // current entry, so leaving it without a choice keeps the rank
        m_cobRank->setCurrentIndex(m_cobRank->findText(g->TextMatrix(row, col)));
        // the box takes the background of the row it lies on: odd rows the list's own,
        // even rows the list's alternate colour when it has one
        QPalette boxColors = m_cobRank->palette();
        const QColor back = row % 2 == 0 && g->BackColorAlternate() != 0 ? g->palette().color(QPalette::AlternateBase)
                                                                        : g->palette().color(QPalette::Base);
        for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window})
            boxColors.setColor(role, back);
        m_cobRank->setPalette(boxColors);
        m_cobRank->setAutoFillBackground(true);
        m_cobRank->show();
        m_cobRank->raise();
        m_cobRank->setFocus();
        return;
    }
    if (col == g->ColIndex(QStringLiteral("案内"))) {
        g->setTextMatrix(row, col, g->TextMatrix(row, col).isEmpty() ? QStringLiteral("済") : QString());
        return;
    }
    if (col != g->ColIndex(QStringLiteral("再送")))
        return;
    bool ok = false;
    const qint64 cust = parsedCustomer(cellOf(g, row, QStringLiteral("顧客番号")), ok);
    // Preset for a row whose number does not parse: the check is then skipped, cannot stays true
    // and this text is shown.
    QString reason = QStringLiteral("は成約済みまたは削除されています");
    bool cannot = true;
    if (ok) {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        cannot = CustomerCannotBeMailed(db, cust, reason);
        mShellKt::CloseObjects(db);
    }
    if (cannot) {
        g->setToolTip(customerLabel(g, row, QStringLiteral(" : ")) + reason);
        setMark(g, row, QStringLiteral("再送"), QString());
        return;
    }
    setMark(g, row, QStringLiteral("再送"), g->TextMatrix(row, col).isEmpty() ? QStringLiteral("再送") : QString());
}

// Puts the chosen rank into the grid cell; SaveSentListEdits later carries it to the table. If the
// customer is no longer in the list, the choice is dropped, but the box is hidden in every case.
void fEstMatch::CobRank_LostFocus() {
    // The row of the box's customer now: a sort or a refill meanwhile moved it.
    const int row = RankEditCustomer.isEmpty()
                        ? -1
                        : m_vsSend->FindRow(RankEditCustomer, 1, m_vsSend->ColIndex(QStringLiteral("顧客番号")));
    if (row >= 1 && RankEditCol >= 1 && RankEditCol < m_vsSend->Cols() && m_cobRank->currentIndex() >= 0)
        m_vsSend->setTextMatrix(row, RankEditCol, m_cobRank->currentText());
    m_cobRank->hide();
}

void fEstMatch::openViewer(FlexGrid* grid, int row, int wish) {
    setCursor(Qt::WaitCursor);
    // Customer windows still on screen are closed first, so the new one does not open beside an
    // older one.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"fCustDisp" && w->isVisible())
            w->close();
    fCustDispRequest r;
    r.CustNo = cellOf(grid, row, QStringLiteral("顧客番号"));
    r.Owner = this;
    r.WishNo = wish;
    r.DataSet = -1;
    r.Modal = false;
    QWidget* viewer = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = this}, r, viewer);
    unsetCursor();
}

// Works from the cell under the mouse, not the current one, and reacts only on the customer number
// or code column. The wish number comes from the row; text that is not a number becomes 0.
void fEstMatch::VSFlexGrid1_DblClick() {
    FlexGrid* g = m_vsMatch;
    const int c = g->MouseCol(), row = g->MouseRow();
    if (row < 1 || row >= g->Rows() || c < 1 ||
        (c != g->ColIndex(QStringLiteral("顧客番号")) && c != g->ColIndex(QStringLiteral("顧客コード"))))
        return;
    if (cellOf(g, row, QStringLiteral("顧客番号")).trimmed().isEmpty())
        return;  // an empty placeholder row
    openViewer(g, row, cellOf(g, row, QStringLiteral("希望")).trimmed().toInt());
}

void fEstMatch::VSFlexGrid2_DblClick() {
    FlexGrid* g = m_vsSend;
    const int c = g->MouseCol(), row = g->MouseRow();
    if (row < 1 || row >= g->Rows() || c < 1 ||
        (c != g->ColIndex(QStringLiteral("顧客番号")) && c != g->ColIndex(QStringLiteral("顧客コード"))))
        return;
    bool ok = false;
    const qint64 cust = parsedCustomer(cellOf(g, row, QStringLiteral("顧客番号")), ok);
    // Stays false when the number does not parse, so such a row gets the same message as a
    // customer whose record is gone.
    bool exists = false;
    if (ok) {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 顧客番号 FROM ") +
                                                 StoreTables::name(QStringLiteral("顧客マスタ")) +
                                                 QStringLiteral(" WHERE 顧客番号=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {cust});
        exists = !rs.eof();
        rs.close();
        mShellKt::CloseObjects(db);
    }
    if (!exists) {
        MsgBox::show(customerLabel(g, row, QStringLiteral("：")) + QStringLiteral("は「削除」されています！！"),
                     MsgBox::vbCritical, QStringLiteral("顧客情報チェック"), this);
        return;
    }
    openViewer(g, row, 1);
}

// Rebuilds the choice list from ImageExists. A count of 0 returns early and leaves the former
// items in place. Keys are consecutive and independent of the slot: with images in slots 0, 3 and
// 4, the items are 1 原紙, 2 図面 and 3 写真1, of which only 図面 starts checked.
void fEstMatch::FillImageChoices(int count) {
    if (count == 0 || !m_imageChoices)
        return;
    m_imageChoices->setColorChange(true);
    m_imageChoices->Reset();
    m_imageChoices->setCodeCount(QString::number(count));
    int key = 1;
    for (int slot = 0; slot < kImageSlots; ++slot) {
        if (!ImageExists[std::size_t(slot)] || slot == kMovieSlot)
            continue;
        const QString name = slotName(slot);
        auto item = m_imageChoices->CheckItems()->Add(QString::number(key), name);
        item->setValue(name == u"図面");
        ++key;
    }
    m_imageChoices->Refresh();
}

bool fEstMatch::IsImageChecked(const QString& name) const {
    if (!m_imageChoices)
        return false;
    for (const auto& item : *m_imageChoices->CheckItems())
        if (item->Name() == name)
            return item->Value().toBool();
    return false;
}

// With partial, one checked item whose name contains the text is enough: 間取 matches when 間取1 is
// unchecked and 間取2 is checked. Without it the name must be equal, and the first such item
// decides, so plain 間取 finds nothing.
bool fEstMatch::IsImageKindChecked(const QString& text, bool partial) const {
    if (!m_imageChoices)
        return false;
    for (const auto& item : *m_imageChoices->CheckItems()) {
        if (partial) {
            if (item->Value().toBool() && item->Name().contains(text))
                return true;
        } else if (item->Name() == text) {
            return item->Value().toBool();
        }
    }
    return false;
}

// The caption names what the next press will do. Selecting checks every item, while deselecting
// leaves 図面 as it is, so the drawing stays chosen unless the user unchecks it directly.
void fEstMatch::rbnAllSelect_Click(bool pressed) {
    m_rbnAllSelect->setText(pressed ? QStringLiteral("全解除") : QStringLiteral("全選択"));
    if (!m_imageChoices)
        return;
    for (const auto& item : *m_imageChoices->CheckItems())
        if (pressed || item->Name() != u"図面")
            item->setValue(pressed);
    m_imageChoices->Refresh();
}
