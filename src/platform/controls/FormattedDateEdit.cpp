#include "platform/controls/FormattedDateEdit.h"

#include <QLineEdit>

#include <algorithm>

#include "platform/vb/VbFormat.h"

FormattedDateEdit::FormattedDateEdit(QWidget* parent) : QDateEdit(parent) {
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    setCurrentSection(QDateTimeEdit::DaySection);
    lineEdit()->setReadOnly(true);
}

void FormattedDateEdit::setFormatText(const QString& vbFormat) {
    m_vbFormat = vbFormat;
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
        return run <= 2 ? QDateTimeEdit::MonthSection : QDateTimeEdit::NoSection;
    case u'd':
        return run <= 2 ? QDateTimeEdit::DaySection : QDateTimeEdit::NoSection;
    default:
        return QDateTimeEdit::NoSection;
    }
}

} // namespace

void FormattedDateEdit::selectShownSection() {
    // The format is shown run by run (a run of one letter, or one other character), each run
    // formatted alone; the spans hold only when the runs give the whole text.
    const QDate date = dateTime().date();
    const Section wanted = currentSection();
    QString shown;
    qsizetype from = -1, to = -1;
    for (qsizetype i = 0; i < m_vbFormat.size();) {
        qsizetype end = i + 1;
        if (m_vbFormat.at(i) == u'\\') {
            end = std::min(i + 2, m_vbFormat.size());
        } else if (m_vbFormat.at(i) == u'"') {
            const qsizetype close = m_vbFormat.indexOf(u'"', i + 1);
            end = close < 0 ? m_vbFormat.size() : close + 1;
        } else if (m_vbFormat.at(i).isLetter()) {
            while (end < m_vbFormat.size() && m_vbFormat.at(end).toLower() == m_vbFormat.at(i).toLower())
                ++end;
        }
        const QString part = VbFormat::Format(date, QStringView(m_vbFormat).mid(i, end - i));
        if (m_vbFormat.at(i).isLetter() && sectionOf(m_vbFormat.at(i), end - i) == wanted) {
            if (from < 0)
                from = shown.size();
            to = shown.size() + part.size();
        }
        shown += part;
        i = end;
    }
    if (from < 0 || shown != lineEdit()->text())
        return;
    lineEdit()->setSelection(int(from), int(to - from));
}

QString FormattedDateEdit::textFromDateTime(const QDateTime& dateTime) const {
    return VbFormat::Format(dateTime.date(), m_vbFormat);
}

QDateTime FormattedDateEdit::dateTimeFromText(const QString&) const { return dateTime(); }

QValidator::State FormattedDateEdit::validate(QString&, int&) const { return QValidator::Acceptable; }
