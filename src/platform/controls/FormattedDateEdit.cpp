#include "platform/controls/FormattedDateEdit.h"

#include <QLineEdit>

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

QString FormattedDateEdit::textFromDateTime(const QDateTime& dateTime) const {
    return VbFormat::Format(dateTime.date(), m_vbFormat);
}

QDateTime FormattedDateEdit::dateTimeFromText(const QString&) const { return dateTime(); }

QValidator::State FormattedDateEdit::validate(QString&, int&) const { return QValidator::Acceptable; }
