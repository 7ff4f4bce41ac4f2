// The send marks of the two lists: single rows by clicks on a row's 送信 cell, every row
// by the bulk ribbons, the ordered part of a band list, the not-to-send command and the
// mobile count limit. A row marked for sending ("送信") or resending ("再送") gets the
// next send order of its list ("1番目", "2番目", ...); unmarking it closes the gap. The
// counters hold the number the next marked row gets (0 behaves like 1, never below 0).
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/config/ConfigSetting.h"
#include "core/dialogs/dProgressBox.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/CurrentCustomer.h"
#include "core/shellkt/CustList.h"
#include "core/syslib/SysLib_input.h"
#include "mail/mMail_outlook.h"
#include "matching/window/fCustMatch.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mVSFlex.h"

namespace {

// Order cells are found again by comparing their whole text, so writing and searching both go
// through orderText. Another spelling, such as a padded number, would not be found.
const QString kSuffix = QStringLiteral("番目");

QString orderText(int n) { return QString::number(n) + kSuffix; }

// Gives the next order of the list to row; the counter moves on.
void giveOrder(FlexGrid* g, int row, int orderCol, int& counter) {
    // Three rows marked from counter 0 get 1番目, 2番目 and 3番目 and leave the counter at 4. The zero
    // case jumps to 2 because it has just used order 1.
    if (counter <= 0) {
        g->setTextMatrix(row, orderCol, orderText(1));
        counter = 2;
    } else {
        g->setTextMatrix(row, orderCol, orderText(counter));
        ++counter;
    }
}

} // namespace

// Writes the mark's text and its icon together, so that the two agree. The order cell is left
// alone: giving or removing an order is the caller's part, as is passing a valid row.
void fCustMatch::setMark(FlexGrid* grid, int row, const QString& mark) {
    const int mc = grid->ColIndex(QStringLiteral("送信"));
    grid->setTextMatrix(row, mc, mark);
    QString key;
    if (mark == u"送信" || mark == u"再送")
        key = QStringLiteral("MAIL_OBJ");
    else if (mark == u"不要")
        key = QStringLiteral("NOMAIL_OBJ");
    else if (mark == u"削除")
        key = QStringLiteral("DELETE_OBJ");
    if (key.isEmpty()) {
        grid->setCellPicture(row, mc, QPixmap());
    } else {
        grid->setCellAlignment(row, mc, 7);
        grid->setCellPicture(row, mc, IconPicture(key), 1);
    }
}

QString fCustMatch::propertyLabel(FlexGrid* grid, int row) const {
    return ConfigSetting.BCodeMode == 0 ? QStringLiteral("物件番号：") + cell(grid, row, QStringLiteral("No"))
                                        : QStringLiteral("物件コード：") + cell(grid, row, QStringLiteral("物件コード"));
}

// Empties the row's order and moves the later ones down by one. It counts on orders that ran
// without a gap before the call. Example: A, B and C hold 1 to 3 with counter 4; after B is
// removed, C gets 2番目 and the counter becomes 3, the next free order.
void fCustMatch::RemoveSendOrder(FlexGrid* grid, int row, int& counter) {
    const int oc = grid->ColIndex(QStringLiteral("送信順番"));
    // A row without an order returns here with the counter unchanged; lowering it would give out
    // an order that another row still holds.
    if (oc < 0 || row < 1 || row >= grid->Rows() || grid->TextMatrix(row, oc).isEmpty())
        return;
    grid->setTextMatrix(row, oc, QString());
    QHash<QString, int> rowOf;
    for (int r = grid->Rows() - 1; r >= 1; --r)
        if (const QString t = grid->TextMatrix(r, oc); !t.isEmpty())
            rowOf.insert(t, r);  // the first row of an order wins
    int g = 1;
    // g is the order to write. In the example i = 1 rewrites A and sets g to 2, i = 2 finds
    // nothing and keeps g at 2, and i = 3 writes 2番目 into C.
    for (int i = 1; i <= counter; ++i) {
        const auto it = rowOf.constFind(orderText(i));
        if (it == rowOf.constEnd()) {
            g = i;
        } else {
            grid->setTextMatrix(*it, oc, orderText(g));
            ++g;
        }
    }
    // Taking the only order away turns counter 2 into 1, and giveOrder then starts at 1番目 again.
    counter = std::max(0, counter - 1);
}

// Matched list (ToggleSendMark): "" -> "送信" (class 0, the next order when the order
// cell is empty) or "不要" (other classes); "送信" -> "不要" with its order removed;
// any other text -> "".
void fCustMatch::ToggleMatchMark(int row) {
    if (row < 1 || row >= m_vsMatch->Rows())
        return;
    const int markCol = m_vsMatch->ColIndex(QStringLiteral("送信"));
    const int orderCol = m_vsMatch->ColIndex(QStringLiteral("送信順番"));
    m_vsMatch->setRow(row);
    m_vsMatch->setCol(markCol);
    const QString mark = m_vsMatch->TextMatrix(row, markCol);
    if (mark.isEmpty()) {
        if (cell(m_vsMatch, row, QStringLiteral("分類")) == u"0") {
            setMark(m_vsMatch, row, QStringLiteral("送信"));
            // An order already in the cell is kept, so the row does not take a second number and
            // the counter stays.
            if (m_vsMatch->TextMatrix(row, orderCol).isEmpty())
                giveOrder(m_vsMatch, row, orderCol, NextSendOrder);
        } else {
            setMark(m_vsMatch, row, QStringLiteral("不要"));
        }
    } else if (mark == u"送信") {
        setMark(m_vsMatch, row, QStringLiteral("不要"));
        RemoveSendOrder(m_vsMatch, row, NextSendOrder);
    } else {
        setMark(m_vsMatch, row, QString());
    }
}

// Sent list (ToggleResendMark): refused under 通常/賃料変更 for a class other than 0;
// a mark is cleared ("再送" becomes "削除" with DeleteMode 1); an empty row becomes
// "再送" after the rank and already-sent questions.
void fCustMatch::ToggleSendMark(int row) {
    if (row < 1 || row >= m_vsSend->Rows())
        return;
    const int markCol = m_vsSend->ColIndex(QStringLiteral("送信"));
    const int orderCol = m_vsSend->ColIndex(QStringLiteral("送信順番"));
    m_vsSend->setRow(row);
    m_vsSend->setCol(markCol);
    const int kind = MailKind();
    const QString cls = cell(m_vsSend, row, QStringLiteral("分類"));
    if ((kind == 0 || kind == 4) && cls != u"0") {
        QString why = QStringLiteral("既に削除されています！！");
        if (cls == u"1")
            why = QStringLiteral("「商談中」設定されています！！");
        else if (cls == u"2")
            why = QStringLiteral("「成約」設定されています！！");
        else if (cls == u"3")
            why = QStringLiteral("「部屋止め」設定されています！！");
        MsgBox::show(propertyLabel(m_vsSend, row) + QStringLiteral("は") + why, MsgBox::vbCritical,
                     QStringLiteral("物件データチェック"), this);
        return;
    }
    const QString mark = m_vsSend->TextMatrix(row, markCol);
    if (!mark.isEmpty()) {
        // With DeleteMode 1 repeated clicks run from empty to 再送 to 削除 and back to empty; with
        // another mode 再送 goes straight to empty. On the step from 削除 the order cell is already
        // empty, so RemoveSendOrder leaves the counter alone.
        setMark(m_vsSend, row, mark == u"再送" && ConfigSetting.DeleteMode == 1 ? QStringLiteral("削除") : QString());
        RemoveSendOrder(m_vsSend, row, NextResendOrder);
        return;
    }
    // The question defaults to cancel, so Enter alone leaves a row of rank 不 unmarked.
    if (cell(m_vsSend, row, QStringLiteral("ランク")) == u"不" &&
        MsgBox::show(QStringLiteral("不要設定した物件を送信しますか？"),
                     MsgBox::vbOKCancel | MsgBox::vbInformation | MsgBox::vbDefaultButton2,
                     QStringLiteral("不要送信チェック"), this) == MsgBox::vbCancel)
        return;
    struct Sent { int kind; const char16_t* column; const char16_t* first; const char16_t* second; };
    static const Sent sentKinds[] = {
        {1, u"商談中送信", u"既に商談中送信を行っています。", u"再度商談中送信を行いますか？"},
        {2, u"成約済送信", u"既に成約済送信を行っています。", u"再度成約済送信を行いますか？"},
        {3, u"部屋止め送信", u"既に部屋止め送信を行っています。", u"再度部屋止め送信を行いますか？"},
    };
    // Each kind looks at its own flag column, so at most one question comes up here; kinds 0 and 4
    // have no entry and ask none.
    for (const Sent& s : sentKinds) {
        if (kind != s.kind || cell(m_vsSend, row, QString::fromUtf16(s.column)) != u"1")
            continue;
        const QString text = propertyLabel(m_vsSend, row) + QStringLiteral("は") + QString::fromUtf16(s.first) +
                             QStringLiteral("\r\n\r\n") + QString::fromUtf16(s.second);
        if (MsgBox::show(text, MsgBox::vbOKCancel | MsgBox::vbInformation, QStringLiteral("送信チェック"), this) ==
            MsgBox::vbCancel)
            return;
    }
    setMark(m_vsSend, row, QStringLiteral("再送"));
    giveOrder(m_vsSend, row, orderCol, NextResendOrder);
}

int fCustMatch::CountSendMarks(int source) const {
    FlexGrid* grid = source == 1 ? m_vsMatch : source == 2 ? m_vsSend : nullptr;
    if (!grid)
        return 0;
    const QString wanted = source == 1 ? QStringLiteral("送信") : QStringLiteral("再送");
    const int mc = grid->ColIndex(QStringLiteral("送信"));
    int n = 0;
    for (int r = 1; r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, mc) == wanted)
            ++n;
    return n;
}

// The limit is for band mails read on a phone: it applies when the customer has a
// usable mobile address and no usable PC address.
bool fCustMatch::CheckMobileSendLimit() {
    // True means that the limit is exceeded and the message has been shown. An AppError is
    // reported too but gives false, so it does not count as exceeding.
    try {
        const CurrentCustomerRecord& c = CurrentCustomer;
        if (!mMail::UsableAddresses(c.Email, c.EmailCheck).isEmpty() ||
            mMail::UsableAddresses(c.PhEmail, c.PhEmailCheck).isEmpty())
            return false;
        QString numbers;
        const int source = GetSendRowNumbers(numbers);
        if (source == 0)
            return false;
        const int n = CountSendMarks(source);
        // A limit of 5 lets five marked rows pass and refuses six. A limit field that is empty or
        // no number reads as 0, so one marked row is already too many.
        if (n > 0 && m_txtPhMailCount->text().trimmed().toLongLong() < n) {
            MsgBox::show(QStringLiteral("『") + m_lblPhMailCount->text() +
                             QStringLiteral("』より多くの物件を送信することは出来ません。\r\n送信物件数を減らしてください。"),
                         MsgBox::vbCritical, QStringLiteral("携帯用送信数オーバー"), this);
            (source == 1 ? m_vsMatch : m_vsSend)->setFocus();
            return true;
        }
        return false;
    } catch (const AppError& e) {
        MsgBox::show(QStringLiteral("ErrNumber:") + QString::number(e.number()) + QStringLiteral("\r\nErrDescription:") +
                         e.description(),
                     MsgBox::vbCritical, QStringLiteral("携帯送信数確認"), this);
        return false;
    }
}

void fCustMatch::rbnSelectMail_Click(int) {
    // The ribbons draw the pressed kind in its colour by themselves.
    NextResendOrder = 0;
    // Only the send list changes: the matched rows and their send orders stay.
    if (m_ready)
        LoadSendListOfRibbon();
}

void fCustMatch::RbnAllRept_Click() {
    const bool pressed = m_rbnAllRept->isChecked();
    m_rbnAllRept->setText(pressed ? QStringLiteral("ﾘｾｯﾄ") : QStringLiteral("全再送"));
    const bool deleting = pressed && SysLib::IsCtrlKeyDown() && ConfigSetting.DeleteMode == 1;
    m_ssColor->hide();
    // The loop runs processEvents, which delivers clicks while rows are being marked; a disabled
    // list takes none, so such a click cannot change marks or counter under the loop.
    m_vsSend->setEnabled(false);
    setCursor(Qt::WaitCursor);
    m_vsSend->setRedraw(0);
    const int kind = MailKind();
    const int oc = m_vsSend->ColIndex(QStringLiteral("送信順番"));
    // Each run numbers from 1 again, whatever the counter held. Three resent rows get 1番目 to 3番目
    // and leave n and NextResendOrder at 4, the order giveOrder hands out next.
    int n = 1;
    for (int r = 1; r < m_vsSend->Rows(); ++r) {
        QCoreApplication::processEvents();
        const auto clear = [&] {
            setMark(m_vsSend, r, QString());
            m_vsSend->setTextMatrix(r, oc, QString());
            NextResendOrder = 0;
        };
        const auto resend = [&] {
            setMark(m_vsSend, r, QStringLiteral("再送"));
            m_vsSend->setTextMatrix(r, oc, orderText(n));
            ++n;
            NextResendOrder = n;
        };
        if (!pressed) {
            clear();
        } else if (deleting) {
            setMark(m_vsSend, r, QStringLiteral("削除"));
            m_vsSend->setTextMatrix(r, oc, QString());
            NextResendOrder = 0;
        } else if (kind >= 1 && kind <= 3) {
            // Where a click would ask, the bulk run decides by itself: a row already sent under
            // this kind (flag 1) loses mark and order, and an unsent one of rank 不 is left as it
            // is. The index is kind - 1, so kinds 1 to 3 fit the three names.
            static const char16_t* flags[] = {u"商談中送信", u"成約済送信", u"部屋止め送信"};
            const QString flag = cell(m_vsSend, r, QString::fromUtf16(flags[kind - 1]));
            if (flag == u"0") {
                if (cell(m_vsSend, r, QStringLiteral("ランク")) != u"不")
                    resend();
            } else if (flag == u"1") {
                setMark(m_vsSend, r, QString());
                m_vsSend->setTextMatrix(r, oc, QString());
            }
        } else {
            const bool skip = cell(m_vsSend, r, QStringLiteral("ランク")) == u"不" ||
                              cell(m_vsSend, r, QStringLiteral("分類")) != u"0" ||
                              (kind == 4 && cell(m_vsSend, r, QStringLiteral("賃料変更フラグ")) != u"賃料変更");
            if (!skip)
                resend();
        }
    }
    m_vsSend->setRedraw(1);
    m_vsSend->setEnabled(true);
    unsetCursor();
    m_vsSend->setRow(0);
    m_vsSend->setCol(0);
}

void fCustMatch::RbnAllSend_Click() {
    const bool pressed = m_rbnAllSend->isChecked();
    m_rbnAllSend->setText(pressed ? QStringLiteral("ﾘｾｯﾄ") : QStringLiteral("全送信"));
    // The ribbon has three outcomes: released clears the marks, pressed marks for sending, and
    // pressed with Ctrl marks 不要, which takes no order.
    const bool notWanted = pressed && SysLib::IsCtrlKeyDown();
    HideFloatingPanels(false);
    setCursor(Qt::WaitCursor);
    m_vsMatch->setEnabled(false);
    m_vsMatch->setRedraw(0);
    const int oc = m_vsMatch->ColIndex(QStringLiteral("送信順番"));
    int n = 1;
    for (int r = 1; r < m_vsMatch->Rows(); ++r) {
        QCoreApplication::processEvents();
        // Rows of another class lose their mark and use up no number: with classes 0, 1 and 0 the
        // first row gets 1番目, the third 2番目, and NextSendOrder ends at 3.
        if (cell(m_vsMatch, r, QStringLiteral("分類")) != u"0") {
            setMark(m_vsMatch, r, QString());
            continue;
        }
        if (pressed && !notWanted) {
            setMark(m_vsMatch, r, QStringLiteral("送信"));
            m_vsMatch->setTextMatrix(r, oc, orderText(n));
            ++n;
            NextSendOrder = n;
        } else {
            setMark(m_vsMatch, r, notWanted ? QStringLiteral("不要") : QString());
            m_vsMatch->setTextMatrix(r, oc, QString());
            NextSendOrder = 0;
        }
    }
    m_vsMatch->setRedraw(1);
    unsetCursor();
    m_vsMatch->setEnabled(true);
    m_vsMatch->setRow(0);
    m_vsMatch->setCol(0);
}

// Appends the property numbers in send order, not row order. count is the next place to write and
// is not reset, so a second call goes on behind the first. Example: with count 0 and counter 3,
// row 1 with No 15 and 2番目 and row 2 with No 40 and 1番目 give 40, 15 and count 2.
void fCustMatch::AddOrderedProperties(int& count, int counter, QList<qint64>& list, const QString& selector) const {
    FlexGrid* grid = selector.trimmed().toDouble() == 0 ? m_vsMatch : m_vsSend;
    const int oc = grid->ColIndex(QStringLiteral("送信順番"));
    const int nc = grid->ColIndex(QStringLiteral("No"));
    // counter is the next free order, so the last one in use is counter - 1; counters 0 and 1 add
    // nothing.
    for (int k = 1; k < counter; ++k) {
        const QString wanted = orderText(k);
        for (int r = 1; r < grid->Rows(); ++r) {
            if (grid->TextMatrix(r, oc) != wanted)
                continue;
            qint64 no = 0;
            SetBukkenNoFromText(no, grid->TextMatrix(r, nc));
            if (list.size() <= count)
                list.resize(count + 1);
            list[count] = no;
            ++count;
            break;
        }
    }
}

void fCustMatch::pbFuyou_Click() {
    if (CountMarked(m_vsMatch, QStringLiteral("不要")) == 0) {
        MsgBox::show(QStringLiteral("送信しない物件を選択してください！！"), MsgBox::vbCritical, QStringLiteral("送信不要"),
                     this);
        // released as the send runs release it: its caption goes back with it
        m_rbnAllSend->setChecked(false);
        m_rbnAllSend->setText(QStringLiteral("全送信"));
        return;
    }
    setCursor(Qt::WaitCursor);
    // The window's controls are locked before the first processEvents, so no click on them can
    // change the marks that are being collected.
    setCommandAreaEnabled(false);
    const int leftCol = m_vsMatch->LeftCol();
    const int topRow = m_vsMatch->TopRow();
    // Rows may stand elsewhere after the refresh, so a kept mark is remembered by property number
    // with its order text, not by row.
    struct Kept { qint64 no; QString order; };
    QList<Kept> kept;
    const int mc = m_vsMatch->ColIndex(QStringLiteral("送信"));
    const int oc = m_vsMatch->ColIndex(QStringLiteral("送信順番"));
    const int nc = m_vsMatch->ColIndex(QStringLiteral("No"));
    for (int r = 1; r < m_vsMatch->Rows(); ++r) {
        QCoreApplication::processEvents();
        if (m_vsMatch->TextMatrix(r, mc) == u"送信")
            kept.append({m_vsMatch->TextMatrix(r, nc).trimmed().toLongLong(), m_vsMatch->TextMatrix(r, oc)});
    }
    try {
        RegisterMatchResults(1, 0);
        QString flag = m_vsSend->property("Tag").toString();
        mVSFlex::SaveColPositionMatch(QStringLiteral("CustMatchSend"), *m_vsSend, QStringLiteral("CM"), flag);
        m_vsSend->setProperty("Tag", flag);
        RefreshSendList();  // keeps NextSendOrder: the next mark goes on after the kept orders
        if (!kept.isEmpty()) {
            m_vsMatch->setRedraw(0);
            for (int r = 1; r < m_vsMatch->Rows(); ++r) {
                bool ok = false;
                const qint64 no = m_vsMatch->TextMatrix(r, nc).trimmed().toLongLong(&ok);
                if (!ok)
                    continue;
                for (const Kept& k : kept) {
                    if (k.no != no)
                        continue;
                    m_vsMatch->setRow(r);
                    m_vsMatch->setCol(mc);
                    setMark(m_vsMatch, r, QStringLiteral("送信"));
                    // The saved order text is written back as it was; giveOrder would take new
                    // numbers from the counter, which already stands past these.
                    m_vsMatch->setTextMatrix(r, oc, k.order);
                }
            }
            m_vsMatch->setRedraw(1);
        }
        m_vsMatch->setLeftCol(leftCol);
        // The list may have become shorter, so the old top row is held within it: top row 40 in a
        // list of 31 rows becomes 30.
        if (m_vsMatch->Rows() > 1)
            m_vsMatch->setTopRow(std::min(topRow, m_vsMatch->Rows() - 1));
        gblnCustListReload = true;
    } catch (const std::exception& e) {
        // The error can come while painting is off, so it is turned on again before the message.
        // The lines after the handler unlock the window with or without an error.
        m_vsMatch->setRedraw(1);
        showError(e, {.title = QStringLiteral("送信不要"), .procedure = QStringLiteral("fCustMatch.pbFuyou_Click"),
                      .parent = this});
    }
    setCommandAreaEnabled(true);
    unsetCursor();
    if (dProgressBox::isLoaded())
        dProgressBox::instance().CloseWindow();
}

int fCustMatch::CountMarked(FlexGrid* grid, const QString& mark) const {
    const int mc = grid->ColIndex(QStringLiteral("送信"));
    int n = 0;
    for (int r = 1; r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, mc) == mark)
            ++n;
    return n;
}

// Takes the leading digits and stops at the first other character: 12-3 gives 12, A5 gives 0. At
// most 18 digits are read, so the value fits a qint64.
void fCustMatch::SetBukkenNoFromText(qint64& no, const QString& text) {
    const QString t = text.trimmed();
    qsizetype digits = 0;
    while (digits < t.size() && digits < 18 && t[digits] >= u'0' && t[digits] <= u'9')
        ++digits;
    no = t.left(digits).toLongLong();  // none: 0
}

// Locking takes the direct children that are enabled at that moment and remembers them; unlocking
// gives back just these, so a control disabled for another reason stays disabled. Calls are not
// counted: a second lock does nothing, and one unlock ends the lock.
void fCustMatch::setCommandAreaEnabled(bool on) {
    if (!on) {
        if (m_commandAreaOff)
            return;
        m_commandAreaOff = true;
        for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (!w->isWindow() && w->isEnabled()) {
                w->setEnabled(false);
                m_commandAreaTaken.append(w);
            }
        return;
    }
    m_commandAreaOff = false;
    // A QPointer turns null when its widget is destroyed, so one deleted during the lock is passed
    // over.
    for (const QPointer<QWidget>& w : std::as_const(m_commandAreaTaken))
        if (w)
            w->setEnabled(true);
    m_commandAreaTaken.clear();
}
