#include "platform/controls/CheckDateEdit.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>

CheckDateEdit::CheckDateEdit(QWidget* parent) : QWidget(parent) {
    m_check = new QCheckBox(this);
    m_check->setObjectName(QStringLiteral("check"));
    m_date = new QDateEdit(QDate::currentDate(), this);
    m_date->setObjectName(QStringLiteral("date"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    m_date->setEnabled(false);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(m_check);
    row->addWidget(m_date, 1);
    setFocusProxy(m_check);
    connect(m_check, &QCheckBox::toggled, m_date, &QWidget::setEnabled);
    m_check->installEventFilter(this);
    m_date->installEventFilter(this);
}

std::optional<QDate> CheckDateEdit::value() const {
    if (!m_check->isChecked())
        return std::nullopt;
    return m_date->date();
}

void CheckDateEdit::setValue(std::optional<QDate> date) {
    if (date && date->isValid()) {
        m_date->setDate(*date);
        m_check->setChecked(true);
    } else {
        m_check->setChecked(false);
    }
}

void CheckDateEdit::setShownDate(const QDate& date) { m_date->setDate(date); }

void CheckDateEdit::clear() { m_check->setChecked(false); }

bool CheckDateEdit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        int code = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ? 13 : key->key();
        int shift = 0;
        if (code == 13) {
            emit KeyDown(code, shift);
            if (code == 0)
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
