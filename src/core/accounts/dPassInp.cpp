#include "core/accounts/dPassInp.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "core/accounts/KeyPicture.h"
#include "core/accounts/PasswordBox.h"
#include "core/accounts/StoredPassword.h"
#include "core/syslib/SysLib_windows.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/VbError.h"
#include "ui/WindowFrame.h"
#include "platform/controls/EscapeKey.h"

namespace {

struct KindTexts {
    const char16_t* label;
    const char16_t* caption;
};
constexpr KindTexts kTexts[] = {
    {u"パスワードを入力してください", u"パスワード入力"},
    {u"オーナーパスワードを入力してください", u"オーナーパスワード入力"},
    {u"CSV出力パスワードを入力してください", u"CSV出力パスワード入力"},
};

constexpr int kWidth = 360, kHeight = 130, kButtonWidth = 77, kButtonHeight = 25, kMargin = 10;

} // namespace

dPassInp& dPassInp::instance() {
    static QPointer<dPassInp> s_instance;
    if (!s_instance)
        s_instance = new dPassInp();
    return *s_instance;
}

dPassInp::dPassInp(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dPassInp"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setWindowIcon(QIcon(KeyPicture::pixmap(32)));
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("imgIcon"));
    icon->setPixmap(MsgBox::iconPicture(MsgBox::IconQuestion));
    icon->setGeometry(kMargin, kMargin, 32, 32);
    m_message = new QLabel(QStringLiteral("パスワードを入力してください"), this);
    m_message->setObjectName(QStringLiteral("lbMessage"));
    m_message->move(icon->geometry().right() + 1 + kMargin, kMargin + 5);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOk"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    EscapeKey::setCancel(m_cancel);  // Esc clicks it
    m_text = new VbTextBox(QStringLiteral("txtInputText"), this);
    PasswordBox::setup(m_text, 20);
    PasswordBox::acceptPrintableAsciiOnly(m_text);
    VbControl::setBackColor(m_text, VbControl::bgr(255, 255, 0));
    // 360 x 130 is the outer size; the controls stand in what the frame leaves inside
    // (laid out again once the window manager has framed the box, and centred then).
    WindowFrame::setFixedOuterSize(this, kWidth, kHeight, [this] {
        placeControls();
        if (isVisible())
            SysLib::CentreOnScreen(this);
    });
    setTabOrder(m_text, m_ok);
    setTabOrder(m_ok, m_cancel);

    connect(m_ok, &QPushButton::clicked, this, &dPassInp::cmdOk_Click);
    connect(m_cancel, &QPushButton::clicked, this, &dPassInp::cmdCancel_Click);
    connect(m_text, &VbTextBox::KeyDown, this, [this](int& key, int&) {
        if (key == 13) {
            key = 0;
            cmdOk_Click();
        } else if (key == 27) {
            // The password box keeps control characters to itself: Esc is Cancel here.
            key = 0;
            cmdCancel_Click();
        }
    });
    setPasswordMode(0);
}

void dPassInp::placeControls() {
    const int innerWidth = width();
    const int innerHeight = height();
    m_ok->setGeometry(innerWidth - kMargin - kButtonWidth, kMargin, kButtonWidth, kButtonHeight);
    m_cancel->setGeometry(m_ok->x(), m_ok->y() + kButtonHeight + 3, kButtonWidth, kButtonHeight);
    // 16 pixels as laid out, taller when the font needs it; the bottom stays in place.
    const int boxHeight = std::max(16, m_text->fontMetrics().height() + 4);
    m_text->setGeometry(kMargin, innerHeight - kMargin - boxHeight, innerWidth - 2 * kMargin, boxHeight);
    // A prompt runs from its top down to the password box; a mode's label is one line.
    m_message->resize(m_ok->x() - m_message->x() - 4,
                      m_message->wordWrap() ? std::max(20, m_text->y() - m_message->y() - 4) : 20);
}

void dPassInp::setPasswordMode(int kind) {
    if (kind < 0 || kind > 2)
        throw VbError(5, VbError::describe(5), QStringLiteral("dPassInp.PasswordMode"));
    m_kind = kind;
    m_message->setWordWrap(false);
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_message->resize(m_message->width(), 20);
    m_message->setText(QString::fromUtf16(kTexts[kind].label));
    setWindowTitle(QString::fromUtf16(kTexts[kind].caption));
}

void dPassInp::setPrompt(const QString& text) {
    m_message->setWordWrap(true);
    m_message->setText(text);
    // From its top down to the password box.
    m_message->resize(m_message->width(), std::max(20, m_text->y() - m_message->y() - 4));
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

bool dPassInp::ShowDlg(const QString& stored, LegacyUpgrade upgrade) {
    Form_Load(stored, std::move(upgrade));
    exec();
    m_stored.clear();
    m_upgrade = {};
    return m_result;
}

void dPassInp::Form_Load(const QString& stored, LegacyUpgrade upgrade) {
    m_stored = stored;
    m_upgrade = std::move(upgrade);
    m_result = false;
    m_text->clear();
    VbControl::setFocus(m_text);
}

void dPassInp::cmdOk_Click() {
    const QString typed = m_text->text();
    m_text->clear();
    bool legacy = false;
    if (!StoredPassword::matches(m_stored, typed, &legacy)) {
        MsgBox::show(QStringLiteral("パスワードが間違っています。        "), MsgBox::vbCritical,
                     QStringLiteral("パスワードエラー"), this);
        return finish(false);
    }
    if (legacy && m_upgrade)
        m_upgrade(StoredPassword::hash(typed));
    finish(true);
}

void dPassInp::cmdCancel_Click() {
    m_text->clear();
    finish(false);
}

void dPassInp::finish(bool result) {
    m_result = result;
    done(result ? QDialog::Accepted : QDialog::Rejected);
}

void dPassInp::reject() { cmdCancel_Click(); }

void dPassInp::showEvent(QShowEvent* e) {
    SysLib::CentreOnScreen(this);
    QDialog::showEvent(e);
}
