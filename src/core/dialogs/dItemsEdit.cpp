/*
 * Asks for one name in a modal dialog and hands it back only when it is neither empty nor already
 * used by another item. Both entry points load the names to compare with, reset what the previous
 * opening left and run the dialog; the buttons then set the result and the name, which run reads
 * once exec returns. The check can be reached by a focus change, by Enter and by OK, so its
 * outcome is kept with the text it applied to and an accepted text is not checked twice.
 */
#include "core/dialogs/dItemsEdit.h"

#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

#include "core/shellkt/mShellKt_text.h"
#include "platform/text/VbString.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "ui/Twips.h"
#include "ui/grid/cSubItems.h"
#include "core/syslib/SysLib_windows.h"

namespace {

constexpr int kMaxNameLength = 255;
constexpr int kHiragana = 4;  // input method on, hiragana

} // namespace

dItemsEdit::dItemsEdit(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dItemsEdit"));
    auto* grid = new QGridLayout(this);
    m_label = new QLabel(QStringLiteral("名称"), this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_text = new VbTextBox(QStringLiteral("txtName"), this);
    m_text->setMaxLength(kMaxNameLength);
    m_text->setImeMode(kHiragana);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("pbOk"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("pbCancel"));
    grid->addWidget(m_label, 0, 0);
    grid->addWidget(m_text, 0, 1);
    grid->addWidget(m_ok, 0, 2);
    grid->addWidget(m_cancel, 1, 2);
    grid->setColumnStretch(1, 1);
    setTabOrder(m_text, m_ok);
    setTabOrder(m_ok, m_cancel);
    // Enter in the box is handled below, never by a default button.
    for (QPushButton* b : {m_ok, m_cancel}) {
        b->setAutoDefault(false);
        b->installEventFilter(this);
    }
    setFixedSize(6285 / TwipsPerPixel, 1215 / TwipsPerPixel);

    connect(m_ok, &QPushButton::clicked, this, &dItemsEdit::pbOk_Click);
    connect(m_cancel, &QPushButton::clicked, this, &dItemsEdit::pbCancel_Click);
    // Typed keys lose "|", "'", "[" and ","; through ShowDlg a pasted comma stays (the
    // text box sends pasted characters through KeyPress too).
    connect(m_text, &VbTextBox::KeyPress, this, [this](int& key) {
        if (key == ',' && !m_rankMode && m_text->pasting())
            return;
        // Enter (13) is dropped here as a character because the KeyDown handler below acts on it.
        if (key == '|' || key == '\'' || key == '[' || key == ',' || key == 13)
            key = 0;
    });
    connect(m_text, &VbTextBox::KeyDown, this, [this](int& key, int&) {
        if (key != 13)
            return;
        key = 0;
        // A passed check leaves m_checked set for the current text, so pbOk_Click takes the name
        // without checking again; after a refusal the dialog simply stays open.
        if (txtName_Validate())
            pbOk_Click();
    });
    connect(m_text, &VbTextBox::Change, this, [this] { cleanText(); });
    // Both buttons take the name's check with them: a refused name keeps the focus here.
    connect(m_text, &VbTextBox::Validate, this, [this](bool& cancel) {
        cancel = !txtName_Validate();
        // Only this focus check sets m_refused to true. A refusal on Enter or inside OK leaves it
        // alone, as no press is then still on its way to a button.
        m_refused = cancel;
    });
}

short dItemsEdit::ShowDlg(QString& name, cSubItems& names, const QString& title) {
    Form_Load(name, names, title);
    const short r = run(name);
    // The items belong to the caller and are borrowed only while the dialog runs.
    m_items = nullptr;
    return r;
}

short dItemsEdit::RankShowDlg(QString& name, const QString& names, const QString& title) {
    Form_Load(name, names, title);
    return run(name);
}

short dItemsEdit::run(QString& name) {
    SysLib::CentreOnScreen(this);
    exec();
    // load sets m_result to -1 and only pbOk_Click makes it 0, so after Cancel the caller's name
    // keeps its value.
    if (m_result == 0)
        name = m_name;
    return m_result;
}

void dItemsEdit::Form_Load(const QString& name, cSubItems& names, const QString& title) {
    // Set before load, because filling the box there runs cleanText, which picks its character set
    // by m_rankMode.
    m_rankMode = false;
    m_items = &names;
    m_namesText.clear();
    load(name, title);
}

void dItemsEdit::Form_Load(const QString& name, const QString& names, const QString& title) {
    m_rankMode = true;
    m_items = nullptr;
    m_namesText = names;
    load(name, title);
}

void dItemsEdit::load(const QString& name, const QString& title) {
    // Kept as passed in, so that txtName_Validate can let an existing item keep its own name
    // although the list holds it.
    m_start = name;
    m_name.clear();
    m_result = -1;
    // An approval from an earlier opening must not count: the text may be the same while the list
    // of names is another.
    m_checked = false;
    m_refused = false;
    setWindowTitle(title);
    m_text->setText(name);  // cleaned like typed text
    m_text->selectAll();
    VbControl::setFocus(m_text);
}

void dItemsEdit::cleanText() {
    // Characters a name never holds go at once, blanks at the end when it is taken.
    if (m_rankMode)
        mShellKt::CleanTypedName(m_text, [](const QString& t) { return mShellKt::RemoveChars(t, QStringLiteral("|'[,")); });
    else
        mShellKt::CleanTypedName(m_text, [](const QString& t) { return mShellKt::RemoveForbiddenChars(t, 0); });
}

bool dItemsEdit::txtName_Validate() {
    const QString candidate = VbString::Trim(m_text->text());
    // Withdrawn first, so that both refusing returns leave the text unapproved.
    m_checked = false;
    if (candidate.isEmpty()) {
        MsgBox::show(QStringLiteral("文字が入力されていません\n１文字以上の文字列を入力してください"), MsgBox::vbCritical,
                     windowTitle(), this);
        m_text->clear();
        return false;
    }
    bool taken = false;
    // The comparison is exact, case included. With start name "A" and names "A,B", "A" passes as
    // unchanged, "B" is refused and "C" is accepted.
    if (candidate != m_start) {
        if (m_rankMode) {
            taken = m_namesText.split(u',').contains(candidate);
        } else if (m_items) {
            for (const auto& item : *m_items)
                if (item->Action() < 4 && item->Name() == candidate) {
                    taken = true;
                    break;
                }
        }
    }
    if (taken) {
        MsgBox::show(QStringLiteral("同じ名称が既に存在します\n違う名称にしてください"), MsgBox::vbCritical, windowTitle(),
                     this);
        return false;
    }
    // Stored untrimmed, as pbOk_Click compares it with the box as it stands; any later edit, even
    // one blank at the end, makes OK check again.
    m_checkedText = m_text->text();
    m_checked = true;
    return true;
}

void dItemsEdit::pbOk_Click() {
    if (!(m_checked && m_text->text() == m_checkedText) && !txtName_Validate()) {
        VbControl::setFocus(m_text);
        return;
    }
    m_name = VbString::Trim(m_text->text());
    m_result = 0;
    done(QDialog::Accepted);
}

void dItemsEdit::pbCancel_Click() {
    m_name.clear();
    m_result = -1;
    // Ends through done and not reject, since reject is overridden to call this method and would
    // recurse.
    done(QDialog::Rejected);
}

// The close box.
void dItemsEdit::reject() { pbCancel_Click(); }

bool dItemsEdit::eventFilter(QObject* watched, QEvent* event) {
    // A press that moved the focus off the box with a refused name does not reach
    // the button (the focus moves before the press is delivered).
    if ((watched == m_ok || watched == m_cancel)
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) && m_refused) {
        // One refusal swallows one press, on Cancel as well as on OK. The next press is delivered
        // unless the focus check refuses the name again.
        m_refused = false;
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
