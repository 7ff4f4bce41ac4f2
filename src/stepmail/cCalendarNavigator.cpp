// cCalendarNavigator: the month navigator of the step-mail scheduler.

#include "stepmail/cCalendarNavigator.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QMouseEvent>

#include "core/input/cAsciiCode.h"
#include "platform/controls/VbTextBox.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbDate.h"

namespace {

enum ButtonKind { YearBack = 0, MonthBack = 1, MonthNext = 2, YearNext = 3, Today = 4 };

QDateTime zeroDate() {
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

QFont navigatorFont() {
    return QFont(QStringLiteral("メイリオ"), 11);
}

} // namespace

cCalendarNavigator::cCalendarNavigator(QObject* parent) : QObject(parent) {}

cCalendarNavigator::~cCalendarNavigator() {
    if (m_label)
        m_label->removeEventFilter(this);
}

void cCalendarNavigator::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (m_label)
        m_label->setEnabled(enabled);
    if (m_box)
        m_box->setEnabled(enabled);
    for (const QPointer<QAbstractButton>& b : m_buttons)
        if (b)
            b->setEnabled(enabled);
}

void cCalendarNavigator::setSourceDateLabel(QLabel* label) {
    if (m_label)
        m_label->removeEventFilter(this);
    m_label = label;
    if (!label)
        return;
    label->setFont(navigatorFont());
    label->hide();
    label->installEventFilter(this);
}

void cCalendarNavigator::setSourceDateTextBox(VbTextBox* box) {
    if (m_box)
        disconnect(m_box, nullptr, this, nullptr);
    m_box = box;
    if (!box)
        return;
    box->setFont(navigatorFont());
    box->hide();
    // Copy, cut and paste are refused, so the box offers no edit menu either.
    box->setContextMenuPolicy(Qt::NoContextMenu);
    connect(box, &VbTextBox::KeyPress, this, &cCalendarNavigator::boxKeyPress);
    connect(box, &VbTextBox::KeyDown, this, [this](int& keyCode, int&) { boxKeyDown(keyCode); });
    connect(box, &VbTextBox::LostFocus, this, &cCalendarNavigator::boxLostFocus);
}

void cCalendarNavigator::bindButton(QPointer<QAbstractButton>& slot, QAbstractButton* b, const QString& tip,
                                    int kind) {
    if (slot)
        disconnect(slot, nullptr, this, nullptr);
    slot = b;
    if (!b)
        return;
    b->setToolTip(tip);
    connect(b, &QAbstractButton::clicked, this, [this, kind] {
        switch (kind) {
        case YearBack:
            NavigateBy(QStringLiteral("yyyy"), -1);
            break;
        case MonthBack:
            NavigateBy(QStringLiteral("m"), -1);
            break;
        case MonthNext:
            NavigateBy(QStringLiteral("m"), 1);
            break;
        case YearNext:
            NavigateBy(QStringLiteral("yyyy"), 1);
            break;
        default:
            Refresh(Clock::now());
            break;
        }
    });
}

void cCalendarNavigator::setSourceYearPreviousButton(QAbstractButton* b) {
    bindButton(m_buttons[YearBack], b, QStringLiteral("1年前に移動"), YearBack);
}
void cCalendarNavigator::setSourceMonthPreviousButton(QAbstractButton* b) {
    bindButton(m_buttons[MonthBack], b, QStringLiteral("1ヵ月前に移動"), MonthBack);
}
void cCalendarNavigator::setSourceMonthNextButton(QAbstractButton* b) {
    bindButton(m_buttons[MonthNext], b, QStringLiteral("1ヵ月後に移動"), MonthNext);
}
void cCalendarNavigator::setSourceYearNextButton(QAbstractButton* b) {
    bindButton(m_buttons[YearNext], b, QStringLiteral("1年後に移動"), YearNext);
}
void cCalendarNavigator::setSourceMoveTodayButton(QAbstractButton* b) {
    bindButton(m_buttons[Today], b, QStringLiteral("本日に移動"), Today);
}

void cCalendarNavigator::Refresh(const QDateTime& date) {
    if (m_box)
        m_box->hide();
    if (m_label)
        m_label->show();
    if (date.isValid() && date != zeroDate() && date >= m_min && date <= m_max)
        m_current = date;
    if (m_box)
        m_box->setText(m_current.toString(QStringLiteral("yyyy/MM")));
    if (m_label)
        m_label->setText(m_current.toString(QStringLiteral("yyyy年MM月")));
    emit NavigateChange(m_current);
}

void cCalendarNavigator::NavigateBy(const QString& interval, int count) {
    const QDate day = m_current.date();
    const QDate moved = interval == u"yyyy" ? day.addYears(count) : day.addMonths(count);
    Refresh(QDateTime(moved, QTime(0, 0)));
}

QDateTime cCalendarNavigator::ParseTypedDate(const QString& text) {
    // Whatever the system's date reader takes (2016/6, 16/6, 6/15, 2016-06-15), at midnight.
    const std::optional<QDate> day = VbDate::CDateDay(text.trimmed());
    if (!day || !day->isValid())
        return {};
    return QDateTime(*day, QTime(0, 0));
}

bool cCalendarNavigator::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_label && m_labelClicks.isClick(watched, event))
        labelClick();
    return QObject::eventFilter(watched, event);
}

void cCalendarNavigator::labelClick() {
    if (!m_label || !m_box)
        return;
    m_label->hide();
    m_box->setText(m_current.toString(QStringLiteral("yyyy/MM")));
    m_box->show();
    m_box->setFocus();
}

void cCalendarNavigator::boxKeyPress(int& keyAscii) {
    cAsciiCode filter;
    filter.StyleReset();
    filter.setCtrlAccept(false);
    filter.setPressChar(QStringLiteral("[-/0-9]"));
    filter.setText(m_box ? m_box->text() : QString());
    filter.setWatchChar(QStringLiteral("[-/]"));
    filter.setWatchCount(1);
    filter.KeyAsciiConv(keyAscii, true);
}

void cCalendarNavigator::boxKeyDown(int& keyCode) {
    if (keyCode != 13 || !m_box)
        return;
    const QDateTime typed = ParseTypedDate(m_box->text());
    if (typed.isValid())
        Refresh(typed);
}

void cCalendarNavigator::boxLostFocus() {
    if (m_box)
        m_box->hide();
    if (m_label)
        m_label->show();
}
