/*
 * Asks for an image size in a modal dialog and hands it back through OpenDlg. OpenDlg stores the
 * page size in m_width and m_height and fills the boxes from it; the OK handler then replaces both
 * with the result of chosenSize, which scales from them. One index from 0 to 4 ties together a
 * radio button, its entry in m_inputs and its case in chosenSize, so the three must keep the same
 * order.
 */
#include "sheet/viewer/dDrawConv.h"

#include <QGuiApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "core/input/cSpinBox.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "platform/controls/UpDownButtons.h"
#include "platform/controls/VbTextBox.h"
#include "sheet/viewer/dDrawConvRequest.h"
#include "ui/WindowRegistry.h"
#include "core/syslib/SysLib_windows.h"

namespace {

int nearest(double v) {
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(v));   // halves to the even one
}

// Used for derived sides, whose fraction is dropped; a typed side goes through nearest instead.
int cut(double v) {
    return static_cast<int>(mShellKt::RoundDown(v, 0));
}

} // namespace

void dDrawConv::registerWindow() {
    WindowRegistry::registerFactory<dDrawConvRequest>(
        [](const FeatureRequest& from, const dDrawConvRequest& r) -> QWidget* {
            // A request without a Width or Height pointer starts that side at 0, which OpenDlg
            // treats as 1 for the boxes.
            int width = r.Width ? *r.Width : 0, height = r.Height ? *r.Height : 0;
            dDrawConv dialog(from.menu);
            const int result = dialog.OpenDlg(width, height);
            if (result == 0) {
                if (r.Width)
                    *r.Width = width;
                if (r.Height)
                    *r.Height = height;
            }
            if (r.Result)
                *r.Result = result;
            // The dialog lives on the stack and has finished by now, so there is no window to
            // return.
            return nullptr;
        });
}

dDrawConv::dDrawConv(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dDrawConv"));
    setWindowTitle(QStringLiteral("変換画像サイズ指定"));
    auto* outer = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("大きさ"), this);
    auto* grid = new QGridLayout(frame);
    m_options = new QButtonGroup(this);
    const QStringList captions = {QStringLiteral("サイズ指定"), QStringLiteral("倍率指定"), QStringLiteral("横幅指定"),
                                  QStringLiteral("縦幅指定"), QStringLiteral("定型")};
    QList<QRadioButton*> options;
    for (int i = 0; i < captions.size(); ++i) {
        auto* o = new QRadioButton(captions[i], frame);
        o->setObjectName(QStringLiteral("optResize(%1)").arg(i));
        // The id given here is what checkedId returns and what idClicked passes to chooseOption.
        m_options->addButton(o, i);
        options << o;
    }
    // Option 0: width and height.
    auto* fixed = new QWidget(frame);
    auto* fl = new QHBoxLayout(fixed);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->addWidget(new QLabel(QStringLiteral("横幅"), fixed));
    fl->addWidget(spin(m_fixedWidth, QStringLiteral("FixedWidth"), 10, 2250, 1, QStringLiteral("0")));
    fl->addWidget(new QLabel(QStringLiteral("縦幅"), fixed));
    fl->addWidget(spin(m_fixedHeight, QStringLiteral("FixedHeight"), 10, 1590, 1, QStringLiteral("0")));
    auto* rate = new QWidget(frame);
    auto* rl = new QHBoxLayout(rate);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->addWidget(spin(m_rate, QStringLiteral("RateSize"), 0.1, 2.0, 0.1, QStringLiteral("0.0")));
    rl->addWidget(new QLabel(QStringLiteral("倍"), rate));
    // The holder starts as a child of the dialog; adding it to the grid below moves it under the
    // frame.
    QWidget* sourceWidth = spin(m_sourceWidth, QStringLiteral("SourceWidth"), 10, 2250, 1, QStringLiteral("0"));
    QWidget* sourceHeight = spin(m_sourceHeight, QStringLiteral("SourceHeight"), 10, 1590, 1, QStringLiteral("0"));
    m_fixed = new QComboBox(frame);
    m_fixed->setObjectName(QStringLiteral("cobFixedSize"));
    // chosenSize parses these texts, so a new entry must keep the form "width × height" with this
    // very sign.
    for (const char* size : {"320 × 240", "640 × 480", "800 × 600", "1024 × 768", "1152 × 864", "1280 × 1024",
                             "1600 × 1200"})
        m_fixed->addItem(QString::fromUtf8(size));
    grid->addWidget(options[0], 0, 0);
    grid->addWidget(fixed, 0, 1, 1, 3);
    grid->addWidget(options[1], 1, 0);
    grid->addWidget(rate, 1, 1, 1, 3);
    grid->addWidget(options[2], 2, 0);
    grid->addWidget(sourceWidth, 2, 1);
    grid->addWidget(options[3], 2, 2);
    grid->addWidget(sourceHeight, 2, 3);
    grid->addWidget(options[4], 3, 0);
    grid->addWidget(m_fixed, 3, 1, 1, 3);
    m_inputs = {fixed, rate, sourceWidth, sourceHeight, m_fixed};
    outer->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOk"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    outer->addLayout(buttons);
    // idClicked comes from a click, not from setChecked, so chooseOption can check a button
    // without calling itself again.
    connect(m_options, &QButtonGroup::idClicked, this, &dDrawConv::chooseOption);
    connect(ok, &QPushButton::clicked, this, [this] {
        // Both sides are taken from one result before the members change. Calling chosenSize again
        // after setting m_width would scale from the new width.
        const QSize size = chosenSize();
        m_width = size.width();
        m_height = size.height();
        m_result = 0;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_result = -1;
        reject();
    });
}

// Builds a spin box inside a holder widget and returns the holder for the layout. The box itself
// goes into the member passed by reference, so that member is usable only after this call.
QWidget* dDrawConv::spin(cSpinBox*& box, const QString& name, double min, double max, double step,
                         const QString& format) {
    auto* holder = new QWidget(this);
    box = cSpinBox::assemble(name, holder, this, 70, min, max);
    box->setFormatNumeric(format);
    box->setIncrement(step);
    return holder;
}

// Checks the option and enables its input alone. An index outside 0 to 4 checks nothing and
// disables all the inputs.
void dDrawConv::chooseOption(int index) {
    if (QAbstractButton* b = m_options->button(index))
        b->setChecked(true);
    for (int i = 0; i < m_inputs.size(); ++i)
        m_inputs[i]->setEnabled(i == index);
}

// Reads the widgets and the page size without changing either, so it can be called repeatedly
// while the dialog is open. After OK the members hold the result, no longer the page size.
QSize dDrawConv::chosenSize() const {
    const double w = m_width, h = m_height;
    switch (m_options->checkedId()) {
    case 1: {
        const double r = m_rate->Value();
        // A page of 1001 by 1400 at rate 1.5 gives 1501.5 and 2100, returned as 1501 by 2100.
        return {cut(w * r), cut(h * r)};
    }
    case 2: {
        const double v = m_sourceWidth->Value();
        // The height keeps the page's proportions: a 1000 by 1414 page at width 500 has the ratio
        // 0.5 and so the height 707.
        return {nearest(v), cut(h * (v / w))};
    }
    case 3: {
        const double v = m_sourceHeight->Value();
        return {cut(w * (v / h)), nearest(v)};
    }
    case 4: {
        // "640 × 480" splits into "640 " and " 480", trimmed before conversion. A part that is
        // absent or not a number becomes 0.
        const QStringList parts = m_fixed->currentText().split(QStringLiteral("×"));
        return {parts.value(0).trimmed().toInt(), parts.value(1).trimmed().toInt()};
    }
    // Covers option 0 and also the id -1 that checkedId gives when nothing is checked.
    default:
        return {nearest(m_fixedWidth->Value()), nearest(m_fixedHeight->Value())};
    }
}

int dDrawConv::OpenDlg(int& width, int& height) {
    m_width = width;
    m_height = height;
    m_result = -1;
    // Only the boxes use these adjusted values; m_width and m_height keep the size as passed. A
    // page 3000 wide shows 2250 in the box, yet rate 0.5 still gives 1500.
    const double w = width > 0 ? width : 1, h = height > 0 ? height : 1;
    m_fixedWidth->setValue(std::clamp(w, 10.0, 2250.0));
    m_sourceWidth->setValue(std::clamp(w, 10.0, 2250.0));
    m_fixedHeight->setValue(std::clamp(h, 10.0, 1590.0));
    m_sourceHeight->setValue(std::clamp(h, 10.0, 1590.0));
    m_rate->setValue(1.0);
    m_fixed->setCurrentIndex(0);
    // Needed on each opening: it selects the first option and brings the enabled inputs in line,
    // since no click does so.
    chooseOption(0);
    // Centred on the screen, not over the sheet view.
    adjustSize();
    SysLib::CentreOnScreen(this);
    exec();
    // The caller's variables are written only after OK, as Cancel and the close box leave m_result
    // at -1.
    if (m_result == 0) {
        width = m_width;
        height = m_height;
    }
    return m_result;
}
