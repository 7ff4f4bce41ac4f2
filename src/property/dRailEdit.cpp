#include "property/dRailEdit.h"
#include "core/syslib/SysLib_windows.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/text/VbString.h"
#include "ui/grid/cGroupItems.h"
#include "ui/grid/cSubItems.h"

namespace {

constexpr int kImeHiragana = 4;
constexpr int kImeOff = 2;

unsigned int paletteColor(QPalette::ColorRole role) {
    const QColor c = QApplication::palette().color(role);
    return VbControl::bgr(c.red(), c.green(), c.blue());
}

} // namespace

dRailEdit::dRailEdit(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("dRailEdit"));
    setModal(true);
    m_lbName = new QLabel(QStringLiteral("**名"), this);
    m_lbName->setObjectName(QStringLiteral("lbName"));
    m_txtName = new VbTextBox(QStringLiteral("txtName"), this);
    m_lbReinsNumber = new QLabel(QStringLiteral("ﾚｲﾝｽﾞ番号"), this);
    m_lbReinsNumber->setObjectName(QStringLiteral("lbReinsNumber"));
    m_txtReinsNumber = new VbTextBox(QStringLiteral("txtReinsNumber"), this);
    m_lbReinsName = new QLabel(QStringLiteral("ﾚｲﾝｽﾞ**名"), this);
    m_lbReinsName->setObjectName(QStringLiteral("lbReinsName"));
    m_txtReinsName = new VbTextBox(QStringLiteral("txtReinsName"), this);
    m_pbOk = new QPushButton(QStringLiteral("OK"), this);
    m_pbOk->setObjectName(QStringLiteral("pbOk"));
    m_pbCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_pbCancel->setObjectName(QStringLiteral("pbCancel"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_lbName, 0, 0);
    grid->addWidget(m_txtName, 0, 1);
    grid->addWidget(m_lbReinsNumber, 1, 0);
    grid->addWidget(m_txtReinsNumber, 1, 1);
    grid->addWidget(m_lbReinsName, 2, 0);
    grid->addWidget(m_txtReinsName, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_pbOk);
    buttons->addWidget(m_pbCancel);
    grid->addLayout(buttons, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    resize(360, 150);

    setTabOrder(m_txtName, m_txtReinsNumber);
    setTabOrder(m_txtReinsNumber, m_txtReinsName);
    setTabOrder(m_txtReinsName, m_pbOk);
    setTabOrder(m_pbOk, m_pbCancel);
    // Enter in the fields is handled below, never by a default button.
    for (QPushButton* b : {m_pbOk, m_pbCancel}) {
        b->setAutoDefault(false);
        b->installEventFilter(this);
    }

    m_txtName->setImeMode(kImeHiragana);
    m_txtReinsNumber->setImeMode(kImeOff);
    m_txtReinsName->setImeMode(kImeHiragana);

    connect(m_pbOk, &QPushButton::clicked, this, &dRailEdit::pbOk_Click);
    connect(m_pbCancel, &QPushButton::clicked, this, &dRailEdit::pbCancel_Click);
    connect(m_txtName, &VbTextBox::Change, this, [this] { cleanNameBox(m_txtName); });
    connect(m_txtReinsName, &VbTextBox::Change, this, [this] { cleanNameBox(m_txtReinsName); });
    connect(m_txtReinsNumber, &VbTextBox::Change, this, [this] { mShellKt::StripForbiddenChars(m_txtReinsNumber, 0); });

    const struct {
        VbTextBox* box;
        bool (dRailEdit::*check)();
        void (dRailEdit::*enter)();
    } fields[] = {{m_txtName, &dRailEdit::CheckName, &dRailEdit::txtName_Enter},
                  {m_txtReinsNumber, &dRailEdit::CheckReinsNumber, &dRailEdit::txtReinsNumber_Enter},
                  {m_txtReinsName, &dRailEdit::CheckReinsName, &dRailEdit::txtReinsName_Enter}};
    for (const auto& f : fields) {
        connect(f.box, &VbTextBox::KeyPress, this, [](int& key) {
            if (key == 13)
                key = 0;
        });
        connect(f.box, &VbTextBox::KeyDown, this, [this, enter = f.enter](int& key, int&) {
            if (key != 13)
                return;
            key = 0;
            (this->*enter)();
        });
        connect(f.box, &VbTextBox::Validate, this, [this, check = f.check](bool& cancel) {
            cancel = !(this->*check)();
            m_refused = cancel;
        });
    }
}

template <typename Item, typename Items>
dRailEdit::Target dRailEdit::targetOf(Item& item, Items& items) {
    Target t;
    t.name = item.Name();
    t.value = item.Value().toString();
    t.tag = item.Tag();
    t.nameTaken = [&items](const QString& name) {
        for (const auto& e : items)
            if (e->Action() < 4 && e->Name() == name)
                return true;
        return false;
    };
    t.write = [&item](const QString& name, const QString& value, const QString& tag) {
        item.setName(name);
        item.setValue(value);
        item.setTag(tag);
    };
    return t;
}

void dRailEdit::Form_Load(cGroupItem& item, cGroupItems& items, const QString& defaultCode) {
    load(targetOf(item, items), defaultCode);
}

void dRailEdit::Form_Load(cSubItem& item, cSubItems& items, const QString& defaultCode) {
    load(targetOf(item, items), defaultCode);
}

int dRailEdit::ShowDlg(cGroupItem& item, cGroupItems& items, const QString& defaultCode) {
    Form_Load(item, items, defaultCode);
    return run();
}

int dRailEdit::ShowDlg(cSubItem& item, cSubItems& items, const QString& defaultCode) {
    Form_Load(item, items, defaultCode);
    return run();
}

void dRailEdit::load(Target target, const QString& defaultCode) {
    m_target = std::move(target);
    m_defaultCode = defaultCode;
    m_result = -1;
    m_refused = false;
    m_txtName->setMaxByteLength(50);
    m_txtReinsNumber->setMaxByteLength(50);
    m_txtReinsName->setMaxByteLength(128);
    setWindowTitle(m_title);
    m_txtName->setText(m_target.name);
    m_txtName->selectAll();
    m_txtReinsNumber->setText(m_target.value);
    m_txtReinsName->setText(m_target.tag);
    const unsigned int window = paletteColor(QPalette::Base), face = paletteColor(QPalette::Button);
    if (byCode()) {
        VbControl::setBackColor(m_txtReinsNumber, window);
        VbControl::setBackColor(m_txtReinsName, face);
    } else if (byName()) {
        VbControl::setBackColor(m_txtReinsNumber, face);
        VbControl::setBackColor(m_txtReinsName, window);
    }
    m_lbName->setText(m_labelName);
    m_lbReinsName->setText(QStringLiteral("ﾚｲﾝｽﾞ") + m_labelName);
    m_txtName->setFocus(Qt::OtherFocusReason);
}

int dRailEdit::run() {
    SysLib::CentreOnScreen(this);
    exec();
    return m_result;
}

void dRailEdit::cleanNameBox(VbTextBox* box) {
    // Blanks at the end stay while typing ("JR 山手線"); the checks and OK trim the name.
    mShellKt::CleanTypedName(box, [](const QString& t) { return mShellKt::RemoveForbiddenChars(t, 0); });
}

void dRailEdit::fillDefaultCode() {
    if (byName() && m_txtReinsNumber->text().isEmpty())
        m_txtReinsNumber->setText(m_defaultCode);
}

bool dRailEdit::refuseEmpty(VbTextBox* box, QLabel* label) {
    if (!VbString::Trim(box->text()).isEmpty())
        return false;
    MsgBox::show(label->text() + QStringLiteral("が入力されていません"), MsgBox::vbCritical, m_title, this);
    box->clear();
    return true;
}

bool dRailEdit::CheckName() {
    const QString name = VbString::Trim(m_txtName->text());
    bool ok = true;
    if (refuseEmpty(m_txtName, m_lbName)) {
        ok = false;
    } else if (name != m_target.name && m_target.nameTaken && m_target.nameTaken(name)) {
        MsgBox::show(QStringLiteral("同じ名前が既に存在します\n違う名前にしてください"), MsgBox::vbCritical, m_title, this);
        ok = false;
    }
    if (ok && m_txtReinsName->text().isEmpty())
        m_txtReinsName->setText(name);
    fillDefaultCode();
    return ok;
}

bool dRailEdit::CheckReinsNumber() {
    fillDefaultCode();
    return !refuseEmpty(m_txtReinsNumber, m_lbReinsNumber);
}

bool dRailEdit::CheckReinsName() {
    if (byCode() && m_txtReinsName->text().isEmpty())
        m_txtReinsName->setText(VbString::Trim(m_txtName->text()));
    return !refuseEmpty(m_txtReinsName, m_lbReinsName);
}

void dRailEdit::txtName_Enter() {
    if (!CheckName())
        return;
    if (byCode())
        VbControl::setFocus(m_txtReinsNumber);
    else if (byName())
        VbControl::setFocus(m_txtReinsName);
}

void dRailEdit::txtReinsNumber_Enter() {
    if (CheckReinsNumber())
        VbControl::setFocus(m_txtReinsName);
}

void dRailEdit::txtReinsName_Enter() {
    if (CheckReinsName())
        pbOk_Click();
}

void dRailEdit::pbOk_Click() {
    const struct {
        bool (dRailEdit::*check)();
        VbTextBox* box;
    } steps[] = {{&dRailEdit::CheckName, m_txtName},
                 {&dRailEdit::CheckReinsNumber, m_txtReinsNumber},
                 {&dRailEdit::CheckReinsName, m_txtReinsName}};
    for (const auto& s : steps) {
        if (!(this->*s.check)()) {
            VbControl::setFocus(s.box);
            return;
        }
    }
    if (m_target.write)
        m_target.write(VbString::Trim(m_txtName->text()), m_txtReinsNumber->text(), VbString::Trim(m_txtReinsName->text()));
    m_result = 0;
    done(QDialog::Accepted);
}

void dRailEdit::pbCancel_Click() {
    m_result = -1;
    done(QDialog::Rejected);
}

// The close box.
void dRailEdit::reject() { pbCancel_Click(); }

bool dRailEdit::eventFilter(QObject* watched, QEvent* event) {
    // A press that moved the focus off a refused field does not reach the button (the
    // focus moves before the press is delivered).
    if ((watched == m_pbOk || watched == m_pbCancel)
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) && m_refused) {
        m_refused = false;
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
