/*
 * Runs a modal dialog on working copies of a stored password and its on/off switch. ShowDlg loads
 * the copies, waits for the dialog to close and hands them back only after a confirmed and stored
 * change. A new password comes from dPassSet, while flipping the switch first asks for the
 * password through dPassInp. Both may report a newer stored form of the same password, which
 * upgraded passes on at once. OK, Cancel and closing the window all end in finish, which sets the
 * result ShowDlg returns.
 */
#include "core/accounts/dPassChg.h"

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "core/accounts/KeyPicture.h"
#include "core/accounts/dPassInp.h"
#include "core/accounts/dPassSet.h"
#include "platform/dialogs/MessageService.h"

namespace {

// Sizes are in pixels; Form_Load uses the same values to work out the height of the window.
constexpr int kPanelLeft = 8, kPanelTop = 8, kPanelWidth = 420, kFrameLeft = 10, kFrameWidth = 396;
constexpr int kChangeTop = 10, kChangeHeight = 90, kPropertyTop = 110, kPropertyHeight = 120;

QLabel* label(const QString& text, const char* name, QWidget* parent, int x, int y, int w) {
    // The parent widget owns the label and deletes it, so callers may ignore the returned pointer.
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(x, y, w, 20);
    return l;
}

QPushButton* button(const QString& text, const char* name, QWidget* parent, int x, int y, int w) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(x, y, w, 25);
    return b;
}

QLabel* keyPicture(const char* name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setPixmap(KeyPicture::pixmap(32));
    l->setGeometry(10, 24, 32, 32);
    return l;
}

} // namespace

dPassChg& dPassChg::instance() {
    // QPointer turns null when the dialog is deleted, so the next call builds a new one instead of
    // using a dead pointer.
    static QPointer<dPassChg> s_instance;
    if (!s_instance)
        s_instance = new dPassChg();
    return *s_instance;
}

dPassChg::dPassChg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dPassChg"));
    setWindowTitle(QStringLiteral("パスワード変更"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setWindowIcon(QIcon(KeyPicture::pixmap(32)));

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("ActiveTabsPass"));
    auto* page = new QWidget;
    m_tabs->addTab(page, QStringLiteral("パスワードの変更"));

    m_change = new QGroupBox(QStringLiteral("パスワード"), page);
    m_change->setObjectName(QStringLiteral("frChange"));
    m_change->setGeometry(kFrameLeft, kChangeTop, kFrameWidth, kChangeHeight);
    keyPicture("imgChange", m_change);
    m_cmdChange = button(QStringLiteral("パスワードの変更"), "cmdChange", m_change, 52, 20, 130);
    label(QStringLiteral("パスワードを変更する場合はこのボタンをクリックして"), "lbChange1", m_change, 52, 48, 340);
    label(QStringLiteral("ください。"), "lbChange2", m_change, 52, 48 + 16, 340);

    m_property = new QGroupBox(QStringLiteral("パスワードのプロパティ"), page);
    m_property->setObjectName(QStringLiteral("frProperty"));
    m_property->setGeometry(kFrameLeft, kPropertyTop, kFrameWidth, kPropertyHeight);
    keyPicture("imgProperty", m_property);
    m_cmdOn = button(QStringLiteral("有効"), "cmdOn", m_property, 52, 20, 60);
    label(QStringLiteral("パスワードを有効にする。"), "lbOn", m_property, 118, 22, 270);
    m_cmdOff = button(QStringLiteral("解除"), "cmdOff", m_property, 52, 48, 60);
    label(QStringLiteral("パスワードを解除する。"), "lbOff", m_property, 118, 50, 270);
    // Left empty here; showState fills in the text each time the dialog is loaded or switched.
    m_state = label(QString(), "lbProperty1", m_property, 52, 76, 340);
    label(QStringLiteral("クリックしてください。"), "lbProperty2", m_property, 52, 76 + 16, 340);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOk"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));

    connect(m_cmdChange, &QPushButton::clicked, this, &dPassChg::cmdChange_Click);
    connect(m_cmdOn, &QPushButton::clicked, this, &dPassChg::cmdOn_Click);
    connect(m_cmdOff, &QPushButton::clicked, this, &dPassChg::cmdOff_Click);
    connect(m_ok, &QPushButton::clicked, this, &dPassChg::cmdOk_Click);
    connect(m_cancel, &QPushButton::clicked, this, &dPassChg::cmdCancel_Click);
}

bool dPassChg::ShowDlg(QString& value, bool& enabled, LegacyUpgrade upgrade, Store store) {
    Form_Load(value, enabled, std::move(upgrade));
    m_store = std::move(store);
    exec();
    // The callback may refer to objects of the caller, so it is not kept beyond this call.
    m_store = {};
    if (m_result) {
        value = m_value;
        enabled = m_enabled;
    }
    // The dialog object lives on between calls, so the password copies and the upgrade callback
    // are emptied as well.
    m_givenValue.clear();
    m_value.clear();
    m_upgrade = {};
    return m_result;
}

void dPassChg::Form_Load(const QString& value, bool enabled, LegacyUpgrade upgrade) {
    m_givenValue = m_value = value;
    m_givenEnabled = m_enabled = enabled;
    m_upgrade = std::move(upgrade);
    // Until finish says otherwise the dialog counts as cancelled.
    m_result = false;

    m_property->setVisible(!m_hideProperty);
    const int pageTop = m_tabs->tabBar()->sizeHint().height() + 2;
    // Without the property frame its 120 pixels drop out: below the tab bar the panel takes 150
    // instead of 270. This is worked out on each load, since the one instance serves both layouts.
    const int panelHeight = pageTop + kPropertyTop + (m_hideProperty ? 0 : kPropertyHeight) + 40;
    m_tabs->setGeometry(kPanelLeft, kPanelTop, kPanelWidth, panelHeight);
    const int buttonsTop = kPanelTop + panelHeight + 8;
    m_cancel->setGeometry(kPanelLeft + kPanelWidth - 90, buttonsTop, 90, 25);
    m_ok->setGeometry(m_cancel->x() - 96, buttonsTop, 90, 25);
    setFixedSize(kPanelLeft * 2 + kPanelWidth, buttonsTop + 25 + 10);
    showState();
}

void dPassChg::showState() {
    // Exactly one of the two buttons can be clicked, the one that leads away from the current
    // state.
    m_cmdOn->setEnabled(!m_enabled);
    m_cmdOff->setEnabled(m_enabled);
    m_state->setText(m_enabled ? QStringLiteral("パスワードは現在有効です、解除する場合はボタンを")
                               : QStringLiteral("パスワードは現在無効です、有効にする場合はボタンを"));
}

void dPassChg::upgraded(const QString& storedForm) {
    // A clear-text value can only be the one this dialog was given (new values are hashed).
    if (m_value == m_givenValue)
        m_value = storedForm;
    // Moving the reference value along keeps an upgrade from looking like a change made by the
    // user when OK is clicked.
    m_givenValue = storedForm;
    // Passed on immediately, so the newer form is kept even if the dialog is cancelled afterwards.
    if (m_upgrade)
        m_upgrade(storedForm);
}

void dPassChg::cmdChange_Click() {
    // Works on the current copy, so a second change in the same session starts from the first one,
    // not from the value given at the start.
    m_value = dPassSet::instance().ShowDlg(m_value, [this](const QString& s) { upgraded(s); });
}

void dPassChg::switchTo(bool enabled) {
    dPassInp& ask = dPassInp::instance();
    // The input dialog is shared with cPassWord::ShowInput, which may have left it in another
    // mode.
    ask.setPasswordMode(0);
    // Switching on and switching off both require the password; without it the state stays as it
    // is.
    if (ask.ShowDlg(m_value, [this](const QString& s) { upgraded(s); })) {
        m_enabled = enabled;
        showState();
    }
}

void dPassChg::cmdOn_Click() { switchTo(true); }
void dPassChg::cmdOff_Click() { switchTo(false); }

void dPassChg::cmdOk_Click() {
    bool answer = false;
    // Compared with the given state, not with a record of clicks: switching off and on again
    // counts as no change. Without a change no question appears and the dialog closes with a false
    // result.
    if (m_value != m_givenValue || m_enabled != m_givenEnabled)
        answer = MsgBox::show(QStringLiteral("変更したパスワード情報を登録します。        "),
                              MsgBox::vbOKCancel | MsgBox::vbQuestion, QStringLiteral("パスワードの変更"), this)
                 == MsgBox::vbOK;
    // A refused store returns before finish, so the dialog stays open with the entered values and
    // OK can be tried again.
    if (answer && m_store && !m_store(m_value, m_enabled))
        return;
    finish(answer);
}

void dPassChg::cmdCancel_Click() { finish(false); }

void dPassChg::finish(bool result) {
    // Set before done, because ShowDlg reads this member after exec returns and not the dialog
    // code.
    m_result = result;
    done(result ? QDialog::Accepted : QDialog::Rejected);
}

// Qt calls this for Escape and for the window's close button, so both act like Cancel.
void dPassChg::reject() { cmdCancel_Click(); }
