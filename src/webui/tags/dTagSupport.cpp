#include "webui/tags/dTagSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/accounts/IStoreContext.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "webui/tags/cTagSupport.h"
#include "ui/WaitPointer.h"
#include "ui/WindowFrame.h"

namespace {

QPointer<dTagSupport> g_palette;
// Where the palette was last closed, for the rest of the run.
QPoint g_position(0, 0);

constexpr int kButtonCount = 12;  // the tag numbers 0 to 11

} // namespace

dTagSupport* dTagSupport::loaded() {
    return g_palette.data();
}

dTagSupport::dTagSupport() : QWidget(nullptr, Qt::Tool) {
    setObjectName(QStringLiteral("dTagSupport"));
    setWindowTitle(QStringLiteral("HTMLタグ挿入"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("タグ挿入"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* row = new QHBoxLayout(frame);
    m_inner = new QFrame(frame);
    m_inner->setObjectName(QStringLiteral("Frame2"));
    auto* innerRow = new QHBoxLayout(m_inner);
    innerRow->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < kButtonCount; ++i) {
        auto* b = new QPushButton(frame);
        b->setObjectName(QStringLiteral("pbAction(%1)").arg(i));
        cTagSupport::SetUpButton(b, i);
        b->setFixedSize(32, 28);
        b->setFocusPolicy(Qt::NoFocus); // the focus stays with the target box
        connect(b, &QPushButton::clicked, this, [this, i] { pbAction_Click(i); });
        m_buttons << b;
    }
    // 0 to 7 and 10 in the frame, 8, 9 and 11 in the inner frame behind them.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 10})
        row->addWidget(m_buttons[i]);
    for (int i : {8, 9, 11}) {
        m_buttons[i]->setParent(m_inner);
        innerRow->addWidget(m_buttons[i]);
    }
    row->addWidget(m_inner);
    row->addStretch();
    layout->addWidget(frame);
    m_onTop = new QCheckBox(QStringLiteral("常に最前面に表示"), this);
    m_onTop->setObjectName(QStringLiteral("chkAlwayZorder0"));
    connect(m_onTop, &QCheckBox::clicked, this, [this] { chkAlwayZorder0_Click(); });
    layout->addWidget(m_onTop);
}

QString dTagSupport::settingsPath() {
    return AppEnv::nativePath(AppFolder() + QStringLiteral("system\\SysDat") + StoreContext().SelectNumber() +
                              QStringLiteral(".ini"));
}

void dTagSupport::Form_Load() {
    WindowFrame::moveOuter(this, {std::max(0, g_position.x()), std::max(0, g_position.y())});
    m_onTop->setChecked(IniFile::readString(settingsPath(), u"CustomFixedProperty", u"WindowTab", QStringLiteral("0"))
                        == u"1");
    setWindowFlag(Qt::WindowStaysOnTopHint, m_onTop->isChecked());
}

void dTagSupport::ShowDlg(int textType, QWidget* target) {
    if (g_palette.isNull()) {
        g_palette = new dTagSupport;
        g_palette->Form_Load();
    }
    WaitPointer wait;
    g_palette->setTarget(textType, target);
    wait.release();
    g_palette->show();
    g_palette->raise();
}

void dTagSupport::setTarget(int textType, QWidget* target) {
    m_textType = textType;
    m_target = target;
    // Mobile texts know only the colour, the line break and blinking.
    for (int i = 0; i < kButtonCount; ++i) {
        const bool mobileButton = i == 8 || i == 10 || i == 11;
        m_buttons[i]->setVisible(textType != 0 ? mobileButton : i != 11);
    }
    adjustSize();
}

void dTagSupport::Unload() {
    if (!g_palette.isNull())
        g_palette->close();
}

bool dTagSupport::IsFocus(const QWidget* widget) const {
    return widget != nullptr && (widget == this || isAncestorOf(widget));
}

QPushButton* dTagSupport::button(int index) const {
    return index >= 0 && index < m_buttons.size() ? m_buttons[index] : nullptr;
}

void dTagSupport::pbAction_Click(int index) {
    QWidget* target = m_target.data();
    if (target == nullptr || !target->isEnabled())
        return; // the target's window was closed, or the box is locked
    m_action = true;
    cTagSupport::TagInsert(index, target, this);
    m_action = false;
    target->activateWindow();
    target->setFocus(Qt::OtherFocusReason);
}

void dTagSupport::chkAlwayZorder0_Click() {
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, m_onTop->isChecked());
    if (visible || !m_onTop->isChecked())
        show();
}

void dTagSupport::closeEvent(QCloseEvent* event) {
    g_position = WindowFrame::outerCorner(this);
    IniFile::writeString(settingsPath(), u"CustomFixedProperty", u"WindowTab",
                         m_onTop->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    QWidget::closeEvent(event);
}
