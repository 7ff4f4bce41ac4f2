/*
 * A date box whose text comes from a VbFormat pattern and whose date is changed part by part, not
 * by typing. The pattern is split into the spans that show year, month and day, worked out afresh
 * from the current date whenever they are needed. Focus, clicks and stepping between parts choose
 * m_section; the selection displays that choice, and stepping the value changes that part of the
 * date.
 */
#include "platform/controls/FormattedDateEdit.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>

#include "platform/vb/VbFormat.h"

FormattedDateEdit::FormattedDateEdit(QWidget* parent) : QDateEdit(parent) {
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    setCurrentSection(QDateTimeEdit::DaySection);
    lineEdit()->setReadOnly(true);
    lineEdit()->installEventFilter(this);
}

void FormattedDateEdit::setFormatText(const QString& vbFormat) {
    m_vbFormat = vbFormat;
    // The date has not changed, so the text has to be rewritten here for the new pattern to show.
    lineEdit()->setText(textFromDateTime(dateTime()));
}

namespace {

// The part of a date a run of one format letter shows, or NoSection (literal text, a weekday).
QDateTimeEdit::Section sectionOf(QChar letter, qsizetype run) {
    switch (letter.toLower().unicode()) {
    case u'y':
    case u'g':
    case u'e':
        return QDateTimeEdit::YearSection;
    case u'm':
        // One or two letters count as a part that can be stepped; with "mmm" or longer the run
        // gives no section and is passed over like literal text.
        return run <= 2 ? QDateTimeEdit::MonthSection : QDateTimeEdit::NoSection;
    case u'd':
        return run <= 2 ? QDateTimeEdit::DaySection : QDateTimeEdit::NoSection;
    default:
        return QDateTimeEdit::NoSection;
    }
}

} // namespace

std::vector<FormattedDateEdit::ShownPart> FormattedDateEdit::shownParts() const {
    // The format is shown run by run (a run of one letter, or one other character), each run
    // formatted alone; the spans hold only when the runs give the whole text. Runs of one
    // part next to each other (the era and its year) are one part.
    const QDate date = dateTime().date();
    std::vector<ShownPart> parts;
    QString shown;
    for (qsizetype i = 0; i < m_vbFormat.size();) {
        qsizetype end = i + 1;
        if (m_vbFormat.at(i) == u'\\') {
            // A backslash takes the next character with it, so the d in "\d" is not read as a day;
            // min() covers a backslash that ends the pattern.
            end = std::min(i + 2, m_vbFormat.size());
        } else if (m_vbFormat.at(i) == u'"') {
            const qsizetype close = m_vbFormat.indexOf(u'"', i + 1);
            end = close < 0 ? m_vbFormat.size() : close + 1;
        } else if (m_vbFormat.at(i).isLetter()) {
            while (end < m_vbFormat.size() && m_vbFormat.at(end).toLower() == m_vbFormat.at(i).toLower())
                ++end;
        }
        const QString part = VbFormat::Format(date, QStringView(m_vbFormat).mid(i, end - i));
        const Section section = m_vbFormat.at(i).isLetter() ? sectionOf(m_vbFormat.at(i), end - i) : NoSection;
        if (section != NoSection) {
            const int from = int(shown.size()), to = int(shown.size() + part.size());
            // Each section has one span at most. An adjoining run widens it, while a later repeat
            // elsewhere in the pattern is ignored. With "yyyy/mm/dd" shown as 2024/03/05 the spans
            // are year 0 to 4, month 5 to 7 and day 8 to 10, the end not included.
            auto same = std::find_if(parts.begin(), parts.end(), [section](const ShownPart& p) { return p.section == section; });
            if (same == parts.end())
                parts.push_back({section, from, to});
            else if (same->to == from && &*same == &parts.back())
                same->to = to;
        }
        shown += part;
        i = end;
    }
    // Offsets that do not match the visible text would select the wrong characters, so callers get
    // an empty list and leave selection and section alone.
    if (shown != lineEdit()->text())
        return {};
    return parts;
}

void FormattedDateEdit::selectShownSection() {
    for (const ShownPart& p : shownParts())
        if (p.section == m_section) {
            lineEdit()->setSelection(p.from, p.to - p.from);
            return;
        }
}

void FormattedDateEdit::stepShownSection(int direction) {
    const std::vector<ShownPart> parts = shownParts();
    if (parts.empty())
        return;
    const auto at = std::find_if(parts.begin(), parts.end(), [this](const ShownPart& p) { return p.section == m_section; });
    const int count = int(parts.size());
    // A section the pattern does not show starts from the far end, so that a step forward lands on
    // the first part and a step back on the last. The double modulo wraps negatives: index 0,
    // direction -1, count 3 gives 2.
    const int index = at == parts.end() ? (direction > 0 ? count - 1 : 0) : int(at - parts.begin());
    m_section = parts[std::size_t(((index + direction) % count + count) % count)].section;
    selectShownSection();
}

QDate FormattedDateEdit::stepped(int steps) const {
    const QDate now = date();
    int year = now.year(), month = now.month(), day = now.day();
    switch (m_section) {
    case YearSection:
        year += steps;
        break;
    case MonthSection:
        // Month and day stop at their ends instead of carrying over: December plus one stays
        // December.
        month = std::clamp(month + steps, 1, 12);
        break;
    case DaySection:
        day += steps;
        break;
    default:
        return now;
    }
    // Checked before daysInMonth() is used; stepping back from year 1 gives year 0, which QDate
    // does not know, so the date stays.
    const QDate first(year, month, 1);
    if (!first.isValid())
        return now;
    // The day is fitted last, to the month already stepped: 2024/02/29 one year on becomes
    // 2025/02/28.
    const QDate to(year, month, std::clamp(day, 1, first.daysInMonth()));
    return std::clamp(to, minimumDate(), maximumDate());
}

void FormattedDateEdit::stepBy(int steps) {
    const QDate to = stepped(steps);
    if (to != date())
        setDate(to);
    // Setting the date rewrites the text and may shift the spans, so the part is selected again
    // afterwards.
    selectShownSection();
}

QAbstractSpinBox::StepEnabled FormattedDateEdit::stepEnabled() const {
    if (isReadOnly())
        return StepNone;
    StepEnabled enabled = StepNone;
    // A step that would leave the date as it is turns its arrow off, as on the 31st with the day
    // chosen or at the maximum date.
    if (stepped(1) != date())
        enabled |= StepUpEnabled;
    if (stepped(-1) != date())
        enabled |= StepDownEnabled;
    return enabled;
}

void FormattedDateEdit::focusInEvent(QFocusEvent* event) {
    const bool hadFocus = m_hadFocus;
    m_hadFocus = true;
    // The base class may make its own selection on focus, so ours has to follow it.
    QDateEdit::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    // A click picks its part on release, and a window activated again keeps the part chosen
    // earlier. The very first focus, even by activation, goes on to pick an end part below.
    if (reason == Qt::MouseFocusReason || reason == Qt::PopupFocusReason
        || (reason == Qt::ActiveWindowFocusReason && hadFocus)) {
        if (lineEdit()->hasSelectedText())
            selectShownSection();
        return;
    }
    const std::vector<ShownPart> parts = shownParts();
    if (parts.empty())
        return;
    m_section = reason == Qt::BacktabFocusReason ? parts.back().section : parts.front().section;
    selectShownSection();
}

bool FormattedDateEdit::eventFilter(QObject* watched, QEvent* event) {
    // Text selected by dragging is left as it is.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !lineEdit()->hasSelectedText()) {
        // The part the click placed the caret in, else the nearest one before it.
        const int caret = lineEdit()->cursorPosition();
        const std::vector<ShownPart> parts = shownParts();
        if (!parts.empty()) {
            m_section = parts.front().section;
            for (const ShownPart& p : parts)
                if (p.from <= caret)
                    m_section = p.section;
            selectShownSection();
        }
    }
    return QDateEdit::eventFilter(watched, event);
}

QString FormattedDateEdit::textFromDateTime(const QDateTime& dateTime) const {
    return VbFormat::Format(dateTime.date(), m_vbFormat);
}

// The shown text is never parsed back, since a pattern may leave out parts of the date; the
// current value stands.
QDateTime FormattedDateEdit::dateTimeFromText(const QString&) const { return dateTime(); }

QValidator::State FormattedDateEdit::validate(QString&, int&) const { return QValidator::Acceptable; }
