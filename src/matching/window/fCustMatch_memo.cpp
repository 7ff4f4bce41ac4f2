// The customer memo of the matching window: the one-line box TxMemo opens the large box
// TxMemoL under it when the memo has several lines or is wider than the box; and the
// Enter/Tab order of the window's controls.
#include <QEvent>
#include <QFontMetrics>
#include <QTextCursor>
#include <QTextEdit>

#include "core/input/cTabOrder.h"
#include "matching/window/fCustMatch.h"
#include "ui/Twips.h"
#include "platform/controls/InputText.h"

// Keeps a one-line memo box usable for long text by handing it over to a larger box. The width and
// line-break test here decides; it runs on text changes and when the small box gains focus. When
// the text does not fit, it is copied into the large box, which takes the focus with the cursor at
// the end, so typing goes on there.
bool fCustMatch::MemoFits() const {
    const QString memo = m_txMemo->toPlainText();
    if (memo.contains(u'\n') || memo.contains(u'\r'))
        return false;
    return QFontMetrics(m_txMemo->font()).horizontalAdvance(memo) < m_txMemo->viewport()->width();
}

void fCustMatch::buildMemoUi() {
    m_txMemo->setLineWrapMode(QTextEdit::NoWrap);
    m_txMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_txMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_txMemo->setFixedHeight(QFontMetrics(m_txMemo->font()).height() + 10);
    m_txMemo->installEventFilter(this);
    // Code that holds m_memoGuard set can change the text without the large box opening and taking
    // the focus.
    connect(m_txMemo, &QTextEdit::textChanged, this, [this] {
        if (!m_memoGuard && !MemoFits())
            ShowMemoPopup();
    });
    m_txMemoL = new QTextEdit(this);
    m_txMemoL->setObjectName(QStringLiteral("TxMemoL"));
    m_txMemoL->hide();
    m_txMemoL->setAcceptRichText(false);
    m_txMemoL->installEventFilter(this);
    InputText::followFocus(m_txMemoL, {}, [this] { m_txMemoL->hide(); });
}

// Returns false in every case, so the watched boxes still handle the event themselves. A disabled
// small box does not open the large one.
bool fCustMatch::memoEvent(QObject* watched, QEvent* event) {
    if (watched == m_txMemo && event->type() == QEvent::FocusIn) {
        if (m_txMemo->isEnabled() && !MemoFits())
            ShowMemoPopup();
    } else if (watched == m_txMemoL && event->type() == QEvent::FocusIn) {
        m_txMemoL->show();
    }
    return false;
}

void fCustMatch::ShowMemoPopup() {
    const QPoint at = m_txMemo->mapTo(this, QPoint(0, m_txMemo->height()));
    // The height is 1500 twips turned into pixels: at 15 twips per pixel that gives 100. The lower
    // bound of 1 prevents a division by zero.
    m_txMemoL->setGeometry(at.x(), at.y(), m_txMemo->width(), 1500 / std::max<int>(1, TwipsPerPixel));
    m_txMemoL->raise();
    m_txMemoL->show();
    m_txMemoL->setPlainText(m_txMemo->toPlainText());
    m_txMemoL->setFocus();
    // Must follow setPlainText, which puts the cursor back at the start.
    m_txMemoL->moveCursor(QTextCursor::End);
}

void fCustMatch::SetTabOrder() {
    // Each call replaces the previous order object.
    m_tabOrder = std::make_unique<cTabOrder>();
    m_tabOrder->setTargetForm(this);
    m_tabOrder->DisableTabs();
    QList<QWidget*> order;
    for (const char* name : {"pbCustDisp", "pbMail", "cmbMailType", "chkKibou", "CombKibo", "pbTxSend", "pbTxZuSend",
                             "pbFuyou", "fgGazou", "txDeadLine", "pbPrint", "CombPaperSize", "ComGyosya", "CombSortMode",
                             "CombPattern", "pbPrintSetEnd", "pbAppearChange", "RbnAllSend", "pbEstNumSet",
                             "txtBukkenQuick", "pbAdd", "pbDel", "pbClr", "vsCompulsion", "pbReMacth", "pbSetColor",
                             "RbnAllRept"}) {
        // The list order is the tab order, and a name must equal the control's objectName; one
        // that is not found is skipped.
        if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(name)))
            order << w;
    }
    m_tabOrder->AddTabs(order);
}
