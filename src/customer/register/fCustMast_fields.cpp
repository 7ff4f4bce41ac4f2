// fCustMast: the typing rules of the customer's own fields (telephone, fax, postal code,
// dates, the selection lists, age, month, persons) and of the wish fields (rents, areas,
// points, postal code, stations, walk, build year and month), the reading that follows
// the name box, and the large memo box TxMemoL that opens over the one-line memo.

#include <QCoreApplication>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTextCursor>

#include "core/input/cAsciiCode.h"
#include "core/os/mWin32Api.h"
#include "core/shellkt/mShellKt_text.h"
#include "core/syslib/SysLib_input.h"
#include "customer/register/EventHook.h"
#include "customer/register/fCustMast.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "platform/vb/VbFormat.h"
#include "ui/Twips.h"

namespace {

constexpr int kBack = 8;
constexpr int kTab = 9;
constexpr int kEnter = 13;

// The KeyPress signal of a text box or of an editable or list combo.
template <class F>
void onKeyPress(QObject* owner, QWidget* w, F f) {
    if (auto* t = qobject_cast<VbTextBox*>(w))
        QObject::connect(t, &VbTextBox::KeyPress, owner, [t, f](int& key) { f(t->text(), key); });
    else if (auto* c = qobject_cast<VbComboBox*>(w))
        QObject::connect(c, &VbComboBox::KeyPress, owner, [c, f](int& key) { f(c->text(), key); });
}

bool isDigit(int key) { return key >= '0' && key <= '9'; }

} // namespace

void fCustMast::wireFieldHandlers() {
    // Boxes with an allowed character class (none: any character) and a length in characters.
    struct Filter {
        const char* name;
        const char* chars;
        int length;
    };
    static const Filter filters[] = {
        {"txTel", "[0-9-]", 20},     {"txFax", "[0-9-]", 20},    {"TxHandy", "[0-9-]", 20}, {"txtPostCust", "[0-9-]", 50},
        {"cmbRaiten", "", 50},       {"cmbRiyuu", "", 50},       {"cmbWorks", "", 50},      {"cmbIndstryTyp", "", 50},
        {"cmbRank", "", 50},         {"cmbTanto", "", 50}};
    for (const Filter& f : filters) {
        const QString chars = QString::fromLatin1(f.chars);
        const int length = f.length;
        onKeyPress(this, ctl<QWidget>(QString::fromLatin1(f.name)), [this, chars, length](const QString& text, int& key) {
            m_asciiCode->StyleReset();
            m_asciiCode->setText(text);
            m_asciiCode->setPressChar(chars);
            m_asciiCode->setMaxLength(length);
            m_asciiCode->KeyAsciiConv(key, true);
        });
    }
    // A full box takes nothing but Backspace (copy, cut and paste included).
    for (const auto& [name, length] : {std::pair{"txtFurigana", 25}, std::pair{"TxOffice", 50}})
        onKeyPress(this, ctl<QWidget>(QString::fromLatin1(name)), [length](const QString& text, int& key) {
            if (key != kBack && text.size() >= length)
                key = 0;
        });
    // Digits while the text is shorter than the count; Backspace, Tab and Enter.
    for (const auto& [name, below] : {std::pair{"cmbToshi", 3}, std::pair{"cmbNyuuM", 2}, std::pair{"cmbJinin", 2}})
        onKeyPress(this, ctl<QWidget>(QString::fromLatin1(name)), [below](const QString& text, int& key) {
            if (key == kBack || key == kTab || key == kEnter)
                return;
            if (!isDigit(key) || text.size() >= below)
                key = 0;
        });
    onKeyPress(this, ctl<QWidget>(QStringLiteral("cmbSeibetu")), [](const QString&, int& key) {
        if (key != kBack && key != kTab && key != kEnter)
            key = 0;
    });
    // Dates typed as "06/10/10": digits and "/" up to ten characters.
    for (int i = 0; i < 4; ++i) {
        auto* date = ctl<VbTextBox>(QStringLiteral("txtDate"), i);
        onKeyPress(this, date, [](const QString& text, int& key) {
            if (key == kEnter)
                key = 0;
            else if (key != kBack && key != kTab && ((!isDigit(key) && key != '/') || text.size() >= 10))
                key = 0;
        });
        connect(date, &VbTextBox::GotFocus, this, [date] { SysLib::SetHighlightBackColor(date, true); });
        connect(date, &VbTextBox::LostFocus, this, [date] { SysLib::SetHighlightBackColor(date, false); });
    }
    auto* postal = ctl<VbTextBox>(QStringLiteral("txtPostCust"));
    connect(postal, &VbTextBox::KeyDown, this, [this](int& key, int&) {
        if (key != kEnter)
            return;
        key = 0;
        pbPostCust_Click();
    });
    wireWishFieldKeys();
    wireNameReading();
    wireMemoBoxes();
}

void fCustMast::wireWishFieldKeys() {
    struct Filter {
        const char* name;
        const char* chars;
        int length;  // 0: none
    };
    static const Filter filters[] = {
        {"txtKakaku1", "[0-9.]", 9},   {"txtKakaku2", "[0-9.]", 9},   {"txtTuboPay(0)", "[0-9.]", 9},
        {"txtTuboPay(1)", "[0-9.]", 9}, {"txtEvaluate1", "[0-9]", 0}, {"txtEvaluate2", "[0-9]", 0},
        {"txtPostEst", "[0-9-]", 10},  {"txtChikunensu", "[0-9]", 0}, {"txtSBukken", "[0-9]", 0},
        {"cmbSyougaku", "", 100},      {"cmbChuugaku", "", 100}};
    for (const Filter& f : filters) {
        const QString chars = QString::fromLatin1(f.chars);
        const int length = f.length;
        onKeyPress(this, ctl<QWidget>(QString::fromLatin1(f.name)), [this, chars, length](const QString& text, int& key) {
            m_asciiCode->StyleReset();
            m_asciiCode->setText(text);
            m_asciiCode->setPressChar(chars);
            m_asciiCode->setMaxLength(length);
            m_asciiCode->KeyAsciiConv(key, true);
        });
    }
    // Minutes take two digits, metres four.
    onKeyPress(this, ctl<QWidget>(QStringLiteral("cmbWalkDisctance")), [this](const QString& text, int& key) {
        m_asciiCode->StyleReset();
        m_asciiCode->setText(text);
        m_asciiCode->setPressChar(QStringLiteral("[0-9]"));
        m_asciiCode->setMaxLength(ctl<VbComboBox>(QStringLiteral("cmbType"))->listIndex() == 0 ? 2 : 4);
        m_asciiCode->KeyAsciiConv(key, true);
    });
    // Room counts, era years and months take two digits; the era box one letter, in
    // upper case.
    const auto twoDigits = [](const QString& text, int& key) {
        if (key == kBack || key == kTab || key == kEnter)
            return;
        if (!isDigit(key) || text.size() >= 2)
            key = 0;
    };
    for (const char* name : {"cobHeyasuu1", "cobHeyasuu2"})
        onKeyPress(this, ctl<QWidget>(QString::fromLatin1(name)), twoDigits);
    for (int i = 0; i < 2; ++i)
        onKeyPress(this, ctl<QWidget>(QStringLiteral("cmbBuildWa"), i), [](const QString& text, int& key) {
            if (key == kBack || key == kTab || key == kEnter)
                return;
            if (key >= 'a' && key <= 'z')
                key -= 'a' - 'A';
            if (key < 'A' || key > 'Z' || !text.isEmpty())
                key = 0;
        });
    for (int i = 0; i < 2; ++i)
        for (const char* name : {"cmbBuildY", "cmbBuildM"})
            onKeyPress(this, ctl<QWidget>(QString::fromLatin1(name), i), twoDigits);
    // Lines and stations are picked from their lists.
    for (const char* name : {"CobEnsen", "CobEkinm1", "CobEkinm2"})
        onKeyPress(this, ctl<QWidget>(QString::fromLatin1(name)), [](const QString&, int& key) {
            if (key != kBack && key != kTab && key != kEnter)
                key = 0;
        });
    onKeyPress(this, ctl<QWidget>(QStringLiteral("txtAddressEst")),
               [](const QString&, int& key) { key = mShellKt::FilterKeyAscii(key); });
    // Enter in the wish's postal code looks the address up and stays.
    connect(ctl<VbTextBox>(QStringLiteral("txtPostEst")), &VbTextBox::KeyDown, this, [this](int& key, int&) {
        if (key != kEnter)
            return;
        key = 0;
        pbPostEst_Click();
    });
    // The from-station gives the to-station its entry: on Enter always, on a choice
    // while the to-station is empty.
    auto* from = ctl<VbComboBox>(QStringLiteral("CobEkinm1"));
    auto* to = ctl<VbComboBox>(QStringLiteral("CobEkinm2"));
    connect(from, &VbComboBox::KeyDown, this, [this, from, to](int& key, int&) {
        if (key != kEnter)
            return;
        key = 0;
        to->setListIndex(from->listIndex());
        m_tabOrder.NextSetFocus(from);
    });
    connect(from, &VbComboBox::Click, this, [from, to] {
        if (to->text().isEmpty())
            to->setListIndex(from->listIndex());
    });
    // A rent shows as a plain number when it is entered again (5.50 as 5.5).
    for (const char* name : {"txtKakaku1", "txtKakaku2"}) {
        auto* rent = ctl<VbTextBox>(QString::fromLatin1(name));
        connect(rent, &VbTextBox::GotFocus, this, [rent] {
            if (!rent->text().isEmpty())
                rent->setText(VbFormat::Format(QVariant(rent->text()), u"General Number"));
        });
    }
    for (int i = 0; i < 2; ++i) {
        auto* tsubo = ctl<VbTextBox>(QStringLiteral("txtTuboPay"), i);
        connect(tsubo, &VbTextBox::GotFocus, this, [tsubo] { VbControl::setBackColor(tsubo, 0xFFFF80); });
        connect(tsubo, &VbTextBox::LostFocus, this, [tsubo] { VbControl::setBackColor(tsubo, 0xC0FFFF); });
        for (const char* name : {"cmbBuildWa", "cmbBuildY", "cmbBuildM"}) {
            auto* c = ctl<VbComboBox>(QString::fromLatin1(name), i);
            connect(c, &VbComboBox::GotFocus, this, [c] { SysLib::SetHighlightBackColor(c, true); });
            connect(c, &VbComboBox::LostFocus, this, [c] { SysLib::SetHighlightBackColor(c, false); });
        }
    }
}

// ---------------------------------------------------------------- the reading

void fCustMast::wireNameReading() {
    auto* name = ctl<VbTextBox>(QStringLiteral("TxKyaku"));
    auto* reading = ctl<VbTextBox>(QStringLiteral("txtFurigana"));
    connect(name, &VbTextBox::KeyDown, this, [this, name, reading](int& key, int& shift) {
        // A key that reaches the box itself was not taken by an input method: its
        // character is copied into the reading (Ctrl keys type nothing).
        m_nameKeyTyped = (shift & 2) == 0;
        if (key == kEnter) {
            key = 0;
            if (!SimilarListActive())
                m_tabOrder.NextSetFocus(name);
            return;
        }
        if ((key == 8 || key == 46) && name->text().isEmpty())
            reading->setText(QString());
    });
    connect(name, &VbTextBox::KeyUp, this, [this](int&, int&) { m_nameKeyTyped = false; });
    connect(name, &VbTextBox::KeyPress, this, [this, reading](int& key) {
        const bool typed = m_nameKeyTyped;
        m_nameKeyTyped = false;
        if (typed && key > 31 && key != 127)
            reading->setText(reading->text() + QChar(char16_t(key)));
    });
    // After the box has taken a conversion, the conversion's reading follows, while the
    // reading and the name leave room for it.
    name->installEventFilter(new EventHook(this, [this, name, reading](QObject* watched, QEvent* e) {
        if (e->type() != QEvent::InputMethod || m_nameCommitting)
            return false;
        if (static_cast<QInputMethodEvent*>(e)->commitString().isEmpty())
            return false;
        m_nameCommitting = true;
        const bool typed = m_nameKeyTyped;
        m_nameKeyTyped = false;
        QCoreApplication::sendEvent(watched, e);
        m_nameKeyTyped = typed;
        m_nameCommitting = false;
        if (SimilarListActive())
            return true;
        const QString kana = mWin32Api::GetImeReadString(name);
        const QString shown = reading->text();
        if (!kana.isEmpty() && shown.size() < 50 && shown.size() + name->text().size() < 50)
            reading->setText(shown + kana);
        return true;
    }));
}

// ---------------------------------------------------------------- the memo

bool fCustMast::memoNeedsLargeBox() const {
    auto* memo = ctl<VbTextArea>(QStringLiteral("TxMemo"));
    const QString text = memo->text();
    return text.contains(QStringLiteral("\r\n")) || memo->fontMetrics().horizontalAdvance(text) >= memo->width();
}

void fCustMast::ShowMemoPopup() {
    auto* memo = ctl<VbTextArea>(QStringLiteral("TxMemo"));
    auto* large = ctl<VbTextArea>(QStringLiteral("TxMemoL"));
    const QPoint at = memo->mapTo(this, QPoint(0, memo->height()));
    large->setGeometry(at.x() + 5, at.y() + 5, memo->width(), 1500 / std::max<int>(1, TwipsPerPixel));
    large->raise();
    large->show();
    large->setText(memo->text());
    large->setFocus(Qt::OtherFocusReason);
    large->moveCursor(QTextCursor::End);
}

void fCustMast::wireMemoBoxes() {
    // The memo is one line; a longer text opens the large box over the window.
    auto* memo = ctl<VbTextArea>(QStringLiteral("TxMemo"));
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setFixedHeight(memo->fontMetrics().height() + 2 * memo->frameWidth() + 8);
    auto* large = new VbTextArea(QStringLiteral("TxMemoL"), this);
    large->hide();
    connect(memo, &VbTextArea::Change, this, [this] {
        if (!pLoadFlg && !m_memoWriteBack && memoNeedsLargeBox())
            ShowMemoPopup();
    });
    connect(memo, &VbTextArea::GotFocus, this, [this, memo] {
        if (memo->isEnabled() && memoNeedsLargeBox())
            ShowMemoPopup();
    });
    // Ctrl+Enter breaks the line at the caret; any other Enter moves on.
    memo->installEventFilter(new EventHook(this, [this, memo, large](QObject*, QEvent* e) {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
            return false;
        if ((k->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
            if (memo->isReadOnly())
                return true;
            const int caret = memo->selStart();
            const QString text = memo->text();
            memo->setText(text.left(caret) + QStringLiteral("\r\n") + text.mid(caret));
            if (large->isVisible()) {
                large->setSelStart(caret + 2);
                large->setSelLength(0);
            }
        } else {
            m_tabOrder.NextSetFocus(memo);
        }
        return true;
    }));
    connect(large, &VbTextArea::GotFocus, this, [large] { large->show(); });
    connect(large, &VbTextArea::LostFocus, this, [this, memo, large] {
        large->hide();
        m_memoWriteBack = true;
        memo->setText(large->text());
        m_memoWriteBack = false;
    });
}
