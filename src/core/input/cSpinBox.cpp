/*
 * Keeps one number and its text in step in both directions. Clicks, timer ticks and setters change
 * m_value and write it out through show(); edits arrive in onTextChanged, which checks the text,
 * takes the value over and calls show() itself unless free typing is on. The box, the buttons and
 * the timers are held by QPointer and tested before use, so each may be absent or destroyed
 * earlier. A held button runs two timers that share the direction stored on the first.
 */
#include "core/input/cSpinBox.h"

#include <QHBoxLayout>
#include <QRegularExpression>
#include <QTimer>

#include "platform/controls/UpDownButtons.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"

cSpinBox::cSpinBox(QObject* parent) : QObject(parent) {}

cSpinBox* cSpinBox::assemble(const QString& name, QWidget* holder, QObject* owner, int textWidth, double min,
                             double max) {
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* text = new VbTextBox(QStringLiteral("txt") + name, holder);
    text->setAlignment(Qt::AlignRight);
    text->setFixedWidth(textWidth);
    auto* upDown = new UpDownButtons(QStringLiteral("up") + name, holder);
    upDown->setFixedSize(16, text->sizeHint().height());
    row->addWidget(text);
    row->addWidget(upDown);
    // The timers and the spin box are children of `owner`, while the text box and buttons belong
    // to `holder`; the spin box itself deletes none of them.
    auto* first = new QTimer(owner);
    first->setObjectName(QStringLiteral("tmr") + name + u'1');
    auto* second = new QTimer(owner);
    second->setObjectName(QStringLiteral("tmr") + name + u'2');
    auto* spin = new cSpinBox(owner);
    spin->setObjectName(QStringLiteral("spn") + name);
    spin->setSourceTextBox(text);
    spin->setSourceUpDown(upDown);
    spin->setSourceTimer1(first);
    spin->setSourceTimer2(second);
    spin->setInterval1(200);
    spin->setInterval2(20);
    spin->setIncrement(1);
    spin->setFormatNumeric(QStringLiteral("0"));
    spin->setMin(min);
    spin->setMax(max);
    // Comes last because setMin and setMax only store their bound: neither clamps the value nor
    // redraws the text.
    spin->setValue(min);
    return spin;
}

QString cSpinBox::formatNumber(double value, const QString& format) {
    if (format.isEmpty())
        return QString::number(value, 'g', 15);
    // Only the characters behind the first point count: "0.00" has its point at 1 and size 4, so 4
    // - 1 - 1 = 2 decimals. A format such as "#,##0" gives 0 decimals and no separators in the
    // result.
    const qsizetype dot = format.indexOf(u'.');
    const int decimals = dot < 0 ? 0 : int(format.size() - dot - 1);
    // Round half away from zero, as the number format does.
    const double scale = std::pow(10.0, decimals);
    // With "0", 2.5 becomes 3 and -2.5 becomes -3. With "0.00", -0.004 rounds to zero and is shown
    // without its sign.
    const double rounded = std::round(value * scale) / scale;
    QString s = QString::number(rounded, 'f', decimals);
    if (s.startsWith(u'-') && QString::number(-rounded, 'f', decimals) == QString::number(0.0, 'f', decimals))
        s.remove(0, 1); // no "-0"
    return s;
}

bool cSpinBox::isNumeric(const QString& text) {
    // Accepts "1,234", "5.", "-.5" and "- 5"; refuses an empty text, a lone sign and exponents
    // such as "1e3". Commas may stand anywhere after the first digit, so callers strip them before
    // converting.
    static const QRegularExpression re(QStringLiteral(R"(^\s*[+-]?\s*(\d[\d,]*(\.\d*)?|\.\d+)\s*$)"));
    return re.match(text).hasMatch();
}

void cSpinBox::setSourceTextBox(VbTextBox* box) {
    // The lambdas below are connected with this object as context, so this call drops them too;
    // they use m_box and would otherwise act on the new box when the old one signals.
    if (m_box)
        disconnect(m_box, nullptr, this, nullptr);
    m_box = box;
    if (!box)
        return;
    box->setImeMode(3);
    connect(box, &VbTextBox::textChanged, this, &cSpinBox::onTextChanged);
    connect(box, &VbTextBox::GotFocus, this, [this] {
        m_box->setSelStart(0);
        m_box->setSelLength(int(m_box->text().size()));
    });
    connect(box, &VbTextBox::LostFocus, this, [this] {
        if (!m_freeTyping)
            show();
    });
    connect(box, &VbTextBox::Click, this, &cSpinBox::Click);
    connect(box, &VbTextBox::KeyDown, this, [this](int& k, int& s) { emit KeyDown(k, s); });
    connect(box, &VbTextBox::KeyUp, this, [this](int& k, int& s) { emit KeyUp(k, s); });
    // The key arrives by reference, so clearing 13 (Enter) also reaches whoever raised the signal.
    // Other keys pass unchanged.
    connect(box, &VbTextBox::KeyPress, this, [](int& k) {
        if (k == 13)
            k = 0;
    });
}

void cSpinBox::setSourceUpDown(UpDownButtons* upDown) {
    if (m_upDown)
        disconnect(m_upDown, nullptr, this, nullptr);
    m_upDown = upDown;
    if (!upDown)
        return;
    // The buttons leave the Tab order, and a click hands the focus to the text box before the step
    // is made.
    VbControl::setTabStop(upDown, false);
    connect(upDown, &UpDownButtons::UpClick, this, [this] {
        if (m_box)
            m_box->setFocus();
        Up();
    });
    connect(upDown, &UpDownButtons::DownClick, this, [this] {
        if (m_box)
            m_box->setFocus();
        Down();
    });
    connect(upDown, &UpDownButtons::MouseDown, this, &cSpinBox::onMouseDown);
    connect(upDown, &UpDownButtons::MouseUp, this, &cSpinBox::stopTimers);
}

void cSpinBox::setSourceTimer1(QTimer* timer) {
    if (m_timer1)
        disconnect(m_timer1, nullptr, this, nullptr);
    m_timer1 = timer;
    if (timer)
        connect(timer, &QTimer::timeout, this, &cSpinBox::onRepeat);
}

void cSpinBox::setSourceTimer2(QTimer* timer) {
    if (m_timer2)
        disconnect(m_timer2, nullptr, this, nullptr);
    m_timer2 = timer;
    if (timer)
        connect(timer, &QTimer::timeout, this, &cSpinBox::onAccelerate);
}

void cSpinBox::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (m_box)
        m_box->setEnabled(enabled);
    if (m_upDown)
        m_upDown->setEnabled(enabled);
}

bool cSpinBox::Locked() const { return m_box && m_box->isReadOnly(); }

void cSpinBox::setLocked(bool locked) {
    if (m_box)
        m_box->setReadOnly(locked);
}

void cSpinBox::setFormatNumeric(const QString& format) {
    m_format = format;
    show();
}

void cSpinBox::setInterval1(int ms) {
    // A value outside 1 to 4999 is ignored and the former interval stays.
    if (ms >= 1 && ms <= 4999)
        m_interval1 = ms;
}

void cSpinBox::setInterval2(int ms) {
    // Zero is refused here, so an m_interval2 of 0 can only be the initial state, which
    // onAccelerate reads as "no fast repeat".
    if (ms >= 1 && ms <= 4999)
        m_interval2 = ms;
}

// Writing the text can lead back through textChanged to onTextChanged, which calls show() again.
// The loop ends only because an unchanged text raises no further signal.
void cSpinBox::show() {
    if (m_box)
        m_box->setText(formatNumber(m_value, m_format));
}

void cSpinBox::setValue(double value) {
    m_value = value;
    // The minimum is tested last, so it wins should the two bounds ever cross.
    if (m_value > m_max)
        m_value = m_max;
    if (m_value < m_min)
        m_value = m_min;
    show();
}

void cSpinBox::Up() {
    m_value += m_increment;
    if (m_value > m_max)
        m_value = m_max;
    show();
}

void cSpinBox::Down() {
    m_value -= m_increment;
    if (m_value < m_min)
        m_value = m_min;
    show();
}

void cSpinBox::onTextChanged() {
    if (!m_box)
        return;
    // Free typing never writes to the box. Change is emitted for each edit, even when the text is
    // not numeric or is out of range and m_value therefore stays as it was.
    if (m_freeTyping) {
        if (isNumeric(m_box->text())) {
            const double typed = QString(m_box->text()).remove(u',').remove(u' ').toDouble();
            if (!(typed < m_min || typed > m_max))
                m_value = typed;
        }
        emit Change();
        return;
    }
    // An emptied box is filled with the minimum, so the checks below work on a number.
    if (m_box->text().isEmpty())
        m_box->setText(formatNumber(m_min, m_format));
    // With "12" as the last valid text and format "0", typing "12a" puts "12" back; this pass then
    // ends without emitting Change itself.
    if (!isNumeric(m_box->text())) {
        m_box->setText(m_lastValid.isEmpty() ? QString() : formatNumber(QString(m_lastValid).remove(u',').trimmed().toDouble(), m_format));
        return;
    }
    m_lastValid = m_box->text();
    QString plain = m_box->text();
    plain.remove(u',');
    plain.remove(u' ');
    const double typed = plain.toDouble();
    // The bounds themselves are allowed. With a range of 0 to 100 and a value of 50, typing 150
    // leaves m_value at 50, and show() replaces the text with it.
    if (!(typed < m_min || typed > m_max))
        m_value = typed;
    show();
    emit Change();
}

void cSpinBox::onMouseDown(int button, int, int, int y) {
    if (button != 1 || !m_upDown || !m_timer1 || !m_timer2)
        return;
    // The upper half counts as up: at a height of 20, y = 9 gives UP and y = 10 gives DOWN.
    // onRepeat reads the direction from this property on every tick.
    m_timer1->setProperty("Tag", y < m_upDown->height() / 2 ? QStringLiteral("UP") : QStringLiteral("DOWN"));
    m_timer1->setInterval(m_interval1);
    m_timer1->start();
    // At the initial 200 ms, about seven repeats pass before this timer switches the first one to
    // the faster interval.
    m_timer2->setInterval(1500);
    m_timer2->start();
}

void cSpinBox::onRepeat() {
    const QString dir = m_timer1 ? m_timer1->property("Tag").toString() : QString();
    if (dir == QLatin1String("UP"))
        Up();
    else if (dir == QLatin1String("DOWN"))
        Down();
}

void cSpinBox::onAccelerate() {
    if (!m_timer1)
        return;
    // Without a second interval the repeat ends here, although the button is still held.
    if (m_interval2 <= 0) {
        m_timer1->stop();
        return;
    }
    m_timer1->setInterval(m_interval2);
}

// Both timers fire periodically, so releasing the button must stop both.
void cSpinBox::stopTimers() {
    if (m_timer1)
        m_timer1->stop();
    if (m_timer2)
        m_timer2->stop();
}
