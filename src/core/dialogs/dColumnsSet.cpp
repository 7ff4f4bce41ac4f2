/*
 * Asks for a column count with a number field, spin buttons and a check box that stands for no
 * wrapping. The constructor builds the controls once; OpenDlg resets them for each showing, runs
 * the dialog and reads the outcome from m_result and m_count, which the OK handler fills.
 * check1Clicked ties the number field to the check box. The spin box logic is attached only while
 * the dialog is open.
 */
#include "core/dialogs/dColumnsSet.h"
#include "core/syslib/SysLib_windows.h"

#include <QPointer>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "core/input/cSpinBox.h"
#include "platform/controls/UpDownButtons.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbTextBox.h"

namespace {

// The number at the start of a text (blanks before it skipped), 0 when none.
double leadingNumber(const QString& text) {
    // "12列" gives 12, ".5" gives 0.5 and "abc" gives 0.
    static const QRegularExpression re(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+))"));
    const QRegularExpressionMatch m = re.match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

} // namespace

dColumnsSet& dColumnsSet::instance() {
    static QPointer<dColumnsSet> s_instance;
    // QPointer becomes null when the dialog is deleted, so the next call builds a new one instead
    // of using a dead pointer.
    if (!s_instance)
        s_instance = new dColumnsSet();
    return *s_instance;
}

dColumnsSet::dColumnsSet() : QDialog(nullptr, Qt::Dialog | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("dColumnsSet"));
    setWindowTitle(QStringLiteral("折り返す列数の変更"));
    setModal(true);

    m_label = new QLabel(QStringLiteral("折り返し列数 ( 1 ～ 200 )"), this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_text = new VbTextBox(QStringLiteral("Text1"), this);
    m_text->setAlignment(Qt::AlignRight);
    m_text->setFixedWidth(60);
    m_upDown = new UpDownButtons(QStringLiteral("UpDown1"), this);
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer2 = new QTimer(this);
    m_timer2->setObjectName(QStringLiteral("Timer2"));
    m_check = new VbCheckBox(QStringLiteral("Check1"), QStringLiteral("折り返さない"), this);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOk"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    // Keeps QDialog from making either button the default one that Enter presses.
    m_ok->setAutoDefault(false);
    m_cancel->setAutoDefault(false);

    auto* number = new QHBoxLayout;
    number->addWidget(m_label);
    number->addWidget(m_text);
    number->addWidget(m_upDown);
    number->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(number);
    layout->addWidget(m_check);
    layout->addLayout(buttons);

    connect(m_check, &VbCheckBox::Click, this, &dColumnsSet::check1Clicked);
    // The check box wins over the number, whose text is still kept in the field. Otherwise the
    // text is rounded to a whole number, so "12.5" gives 13. The result is set before accept()
    // ends exec().
    connect(m_ok, &QPushButton::clicked, this, [this] {
        m_count = m_check->value() == 1 ? 0 : int(std::lround(leadingNumber(m_text->text())));
        m_result = 0;
        accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_result = -1;
        reject();
    });
}

// The number can be edited only while the box is unchecked.
void dColumnsSet::check1Clicked() {
    const bool on = m_check->value() != 1;
    m_text->setEnabled(on);
    m_upDown->setEnabled(on);
}

int dColumnsSet::OpenDlg(int& count) {
    // Preset to the cancel result, because the close box ends the dialog without running the
    // Cancel button's handler.
    m_result = -1;
    m_count = count;

    // The size must be settled before the window is centred by it.
    adjustSize();
    SysLib::CentreOnScreen(this);

    // The spin box lives while the dialog is shown.
    m_spin = new cSpinBox(this);
    m_spin->setSourceTextBox(m_text);
    m_spin->setSourceUpDown(m_upDown);
    m_spin->setSourceTimer1(m_timer1);
    m_spin->setSourceTimer2(m_timer2);
    m_spin->setInterval1(200);
    m_spin->setInterval2(20);
    m_spin->setIncrement(1);
    m_spin->setFormatNumeric(QStringLiteral("0"));
    m_spin->setMin(1);
    m_spin->setMax(200);
    // A count of 0 (no wrapping) is below the minimum, so the field starts at 1 in that case.
    m_spin->setValue(m_count > 0 ? m_count : 1);
    m_spin->setEnabled(true);

    // The shared window may still be checked from its last use. It is cleared without a signal and
    // check1Clicked is called directly, so the number field is enabled whether or not the value
    // changed.
    m_check->blockSignals(true);
    m_check->setValue(0);
    m_check->blockSignals(false);
    check1Clicked();
    if (m_count == 0)
        m_check->setValue(1);  // its Click disables the number

    exec();

    // The window outlives this call, so the helper is removed by hand; otherwise each showing
    // would leave one more child bound to the same controls.
    delete m_spin;
    m_spin = nullptr;
    // The caller's variable is written only after OK.
    if (m_result == 0)
        count = m_count;
    return m_result;
}
