#include "core/dialogs/fRepear.h"

#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "ui/WindowFrame.h"
#include "ui/Twips.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

const QString kCaption = QStringLiteral("表示項目名称変更");

QLabel* panel(const QString& name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Raised);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

fRepear& fRepear::instance() {
    static QPointer<fRepear> s_instance;
    if (!s_instance)
        s_instance = new fRepear();
    return *s_instance;
}

QString fRepear::forbiddenSymbols(int checkMode) {
    switch (checkMode) {
    case 0: return QStringLiteral("/\\*<>$,:?|'[]!#()\"");
    case 1: return QStringLiteral("\\*<>$,:?|'");
    default: return {};
    }
}

fRepear::fRepear() : QDialog(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("fRepear"));
    setWindowTitle(kCaption);
    setModal(true);
    resize(kDesignWidth, 190);

    auto* before = panel(QStringLiteral("SSPanel2(0)"), QStringLiteral("変更前"), this);
    m_moto = new VbTextBox(QStringLiteral("TxMoto"), this);
    m_moto->setLocked(true);
    m_symbol = panel(QStringLiteral("pnlSymbol"), QStringLiteral("↓"), this);
    m_symbol->setFrameShape(QFrame::NoFrame);
    auto* after = panel(QStringLiteral("SSPanel2(1)"), QStringLiteral("変更後"), this);
    m_repear = new VbTextBox(QStringLiteral("TxRepear"), this);
    m_buttons = new QFrame(this);
    m_buttons->setObjectName(QStringLiteral("frmButtom"));
    m_set = new QPushButton(QStringLiteral(" 設定"), m_buttons);
    m_set->setObjectName(QStringLiteral("pbSet"));
    m_set->setAutoDefault(false);
    m_back = new QPushButton(QStringLiteral("閉じる"), m_buttons);
    m_back->setObjectName(QStringLiteral("ssBack"));
    m_back->setAutoDefault(false);

    const int left = 70;
    before->setGeometry(8, 10, left - 14, 24);
    m_moto->setGeometry(left, 10, width() - 20 - left, 24);
    m_symbol->setGeometry(left, 40, width() - 20 - left, 20);
    after->setGeometry(8, 66, left - 14, 24);
    m_repear->setGeometry(left, 66, width() - 20 - left, 24);
    m_buttons->setGeometry(width() - 20 - 190, 110, 190, 40);
    auto* row = new QHBoxLayout(m_buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_set);
    row->addWidget(m_back);

    m_tabs.setTargetForm(this);
    m_tabs.DisableTabs();
    m_tabs.SetTab(m_moto);
    m_tabs.SetTab(m_repear);
    m_tabs.SetTab(m_set);
    m_tabs.SetTab(m_back);

    connect(m_set, &QPushButton::clicked, this, [this] { confirmName(); });
    connect(m_back, &QPushButton::clicked, this, [this] { backOut(); });
    connect(m_repear, &VbTextBox::KeyPress, this, [this](int& keyAscii) {
        if (keyAscii == 13) {
            keyAscii = 0;
            confirmName();
        }
    });
}

void fRepear::fitToWidth(int windowWidth) {
    const int boxWidth = qMax(10, windowWidth - 20 - m_moto->x());
    for (QWidget* c : {static_cast<QWidget*>(m_moto), static_cast<QWidget*>(m_repear), static_cast<QWidget*>(m_symbol)})
        c->resize(boxWidth, c->height());
    m_buttons->move(windowWidth - 20 - m_buttons->width(), m_buttons->y());
}

void fRepear::applyWidth() {
    bool ok = false;
    const double twips = m_formWidth.trimmed().toDouble(&ok);
    if (!ok || twips <= 0) {
        // Without a width the window opens at its designed one, also after a use that
        // gave it another.
        resize(kDesignWidth, height());
        fitToWidth(kDesignWidth);
        return;
    }
    // The window takes the width, its frame included, and the boxes and buttons are laid
    // out from that width (the framed window's, as the controls' places are counted from
    // it), again once the window manager has framed it.
    const auto fitToTheWindow = [this] { fitToWidth(width() + WindowFrame::extra(this).width()); };
    WindowFrame::resizeOuter(this, int(twips / (TwipsPerPixel > 0 ? TwipsPerPixel : 15) + 0.5), 0, fitToTheWindow);
    fitToTheWindow();
}

QString fRepear::SubLoad(const QString& currentName, const QString& proposedName) {
    m_moto->setText(currentName);
    m_repear->setText(proposedName);
    m_result = currentName;
    setWindowTitle(m_formCaption.isEmpty() ? kCaption : m_formCaption);
    applyWidth();
    m_repear->setFocus();
    exec();
    m_formWidth = QStringLiteral("0");
    return m_result;
}

bool fRepear::confirmName() {
    const QString name = m_repear->text();
    if (mShellKt::ReplaceFileNameChars(name, m_checkMode, QStringLiteral(" ")) != name) {
        MsgBox::show(QStringLiteral("使用できない記号が含まれています。\r\n") + forbiddenSymbols(m_checkMode),
                     MsgBox::vbCritical, QStringLiteral("使用不可"), this);
        return false;
    }
    m_result = name;
    accept();
    return true;
}

void fRepear::backOut() {
    m_result = m_moto->text();
    QDialog::reject();
}

void fRepear::reject() { backOut(); }

void fRepear::closeEvent(QCloseEvent* event) {
    m_result = m_moto->text();
    QDialog::closeEvent(event);
}
