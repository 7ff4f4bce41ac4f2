// fEstMastEx: the four free texts (特色 txtTokusyoku, Web txtWebComm, 携帯Web txtMobComm,
// メモ txtMemo) with their overflow boxes txtOverFlow(0..3): a multi-line box drops open
// under the one-line box while the text does not fit or holds a line break, edits in
// step with it (cOFTextHelper) and closes when the text fits again. Ctrl+Enter breaks
// the line in the web comments and the memo; Enter in the memo goes to the rank field.
// The label 築's tooltip gives the building year's western year; the PC comment can be
// copied into the mobile comment; the "タグキー" buttons open the tag palette on the web
// comments. A right click on the label 物件番号 with Shift, Ctrl and Alt held shows or
// hides the class history button pbFeature(1).

#include <QApplication>
#include <QKeyEvent>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "core/shellkt/mShellKt_text.h"
#include "platform/text/VbString.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/Era.h"
#include "property/register/fEstMastEx.h"
#include "property/register/fields/ITagPalette.h"

namespace {

constexpr const char16_t* kLines[4] = {u"txtMemo", u"txtTokusyoku", u"txtWebComm", u"txtMobComm"};

// The label 築 tells the western year of an era year when the pointer comes over it.
class YearTipFilter : public QObject {
public:
    explicit YearTipFilter(fEstMastEx* w) : QObject(w), m_window(w) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Enter || e->type() == QEvent::MouseMove || e->type() == QEvent::ToolTip)
            m_window->TikuYearTipShow();
        return QObject::eventFilter(watched, e);
    }

private:
    fEstMastEx* m_window;
};

// The label 物件番号: a right-button release with Shift, Ctrl and Alt held.
class HistoryToggleFilter : public QObject {
public:
    explicit HistoryToggleFilter(fEstMastEx* w) : QObject(w), m_window(w) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease) {
            const auto* m = static_cast<QMouseEvent*>(e);
            m_window->lab物件0_MouseUp(m->button() == Qt::RightButton ? 2 : 1, shiftState(m->modifiers()));
        }
        return QObject::eventFilter(watched, e);
    }

private:
    static int shiftState(Qt::KeyboardModifiers m) {
        return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
    }
    fEstMastEx* m_window;
};

// The tag palette holds the focus (a tag is being picked for a web comment).
bool paletteHasFocus(const QWidget* to) {
    const ITagPalette* palette = ITagPalette::instance();
    return palette != nullptr && to != nullptr && palette->IsLoaded() && palette->IsFocus(to);
}

} // namespace

VbTextBox* fEstMastEx::OverFlowTextBox(int index) const {
    return index >= 0 && index < 4 ? ctl<VbTextBox>(QString::fromUtf16(kLines[index])) : nullptr;
}

QString fEstMastEx::TikuYearTip(const QString& year, const QString& month) {
    QString t = year.trimmed();
    if (t.isEmpty())
        return QString();
    const Era::Entry* era = Era::fromCodeLetter(t.at(0).toUpper());
    if (era == nullptr)
        return QString();
    t = t.left(3);
    bool ok = false;
    const int eraYear = t.mid(1).toInt(&ok);
    if (!ok || eraYear < 1)
        return QString();
    const QString m = month.trimmed();
    return QString::number(Era::westernYear(*era, eraYear)) + QStringLiteral("年") + (m.isEmpty() ? QString() : m + u'月');
}

void fEstMastEx::TikuYearTipShow() {
    if (auto* label = ctl<QLabel>(u"lab物件(42)"_qs))
        label->setToolTip(TikuYearTip(ctl<VbComboBox>(u"cobTikuY"_qs)->text(), ctl<VbComboBox>(u"cobTikuM"_qs)->text()));
}

void fEstMastEx::commentLineBreak(int index) {
    VbTextBox* line = OverFlowTextBox(index);
    auto* over = ctl<VbTextArea>(u"txtOverFlow"_qs, index);
    const int p = line->selStart();
    const QString t = line->text();
    line->setText(t.left(p) + QStringLiteral("\r\n") + t.mid(p));
    m_ofText.Sync(line, over, true);
    m_ofText.Collapse(line, over, index == 1);
    over->setSelStart(p + 2);
    over->setSelLength(0);
}

bool fEstMastEx::isCommentBox(const QObject* watched) {
    for (const char16_t* name : {u"txtTokusyoku", u"txtWebComm", u"txtMobComm", u"txtMemo"})
        if (watched == ctl<QObject>(QString::fromUtf16(name)))
            return true;
    for (int i = 0; i < 4; ++i)
        if (watched == ctl<QObject>(u"txtOverFlow"_qs, i))
            return true;
    return false;
}

bool fEstMastEx::commentEnterKey(QObject* watched, int shift) {
    if (watched == ctl<QObject>(u"txtMemo"_qs)) {
        if (auto* rank = ctl<QWidget>(u"cobRank"_qs); rank != nullptr && rank->isEnabled())
            rank->setFocus(Qt::TabFocusReason);
        return true;
    }
    for (int i = 0; i < 4; ++i) {
        if (watched != ctl<QObject>(u"txtOverFlow"_qs, i))
            continue;
        // Shift+Enter goes to the field before the one-line box; any other Enter to the
        // field after the overflow box.
        int key = 13, sh = shift;
        m_tabOrder.EnterFocus(shift == 1 ? static_cast<QWidget*>(OverFlowTextBox(i)) : ctl<QWidget>(u"txtOverFlow"_qs, i), key,
                              sh);
        return true;
    }
    return false;
}

void fEstMastEx::OverFlowCloseAll() {
    for (int i : {1, 2, 3, 0})
        if (auto* over = ctl<QWidget>(u"txtOverFlow"_qs, i))
            over->setVisible(false);
}

void fEstMastEx::connectCommentFields() {
    m_ofText.setParentForm(this);
    for (int i = 0; i < 4; ++i) {
        VbTextBox* line = OverFlowTextBox(i);
        auto* over = ctl<VbTextArea>(u"txtOverFlow"_qs, i);
        if (line == nullptr || over == nullptr)
            continue;
        const bool always = i == 1; // the feature text follows its check list wherever the focus is
        connect(line, &VbTextBox::Change, this, [this, i, line, over, always] {
            if (i <= 1)
                mShellKt::StripForbiddenChars(line);
            m_ofText.Sync(line, over, true);
            m_ofText.Collapse(line, over, always);
        });
        connect(line, &VbTextBox::GotFocus, this, [this, line, over, always] {
            m_ofText.Sync(line, over, true);
            m_ofText.Collapse(line, over, always);
        });
        // Ctrl+Enter breaks the line of a comment; the feature text takes no break and
        // moves on as Enter does.
        connect(line, &VbTextBox::KeyDown, this, [this, i, line](int& key, int& shift) {
            if (key != 13 || shift != 2)
                return;
            key = 0;
            if (i != 1) {
                commentLineBreak(i);
                return;
            }
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            eventFilter(line, &enter);
        });
        connect(over, &VbTextArea::Change, this, [this, line, over] {
            m_ofText.Sync(over, line, true);
            m_ofText.Collapse(line, over, false);
        });
        connect(over, &VbTextArea::KeyUp, this, [this, line, over](int&, int&) { m_ofText.Sync(over, line, true); });
        connect(over, &VbTextArea::MouseUp, this, [this, line, over](int, int) { m_ofText.Sync(over, line, true); });
        connect(over, &VbTextArea::LostFocus, this, [this, i, line, over] {
            QWidget* to = QApplication::focusWidget();
            if ((i == 1 && (to == line || to == ctl<QWidget>(u"fgTokusyoku"_qs) ||
                            (to != nullptr && ctl<QWidget>(u"fgTokusyoku"_qs)->isAncestorOf(to)))) ||
                ((i == 2 || i == 3) && (to == line || paletteHasFocus(to))))
                return;
            m_ofText.Sync(over, line, true);
            m_ofText.Hide(line, over, false);
            if (i == 0)
                MemoOverFlowLostColor(over, GyosyaMaskState[5]);
        });
        if (i == 0)
            connect(over, &VbTextArea::GotFocus, this, [this, over] { MemoOverFlowGotColor(over, GyosyaMaskState[5]); });
    }
    // clicking a label closes its box; scrolling the detail view closes them all
    for (int i = 1; i <= 3; ++i)
        if (auto* label = ctl<QLabel>(u"lab物件"_qs, 76 + i))
            label->installEventFilter(this);
    // the boxes stand on the window, so a scroll either way would leave them away from their line
    if (m_port != nullptr)
        for (QScrollBar* bar : {m_port->verticalScrollBar(), m_port->horizontalScrollBar()})
            connect(bar, &QScrollBar::valueChanged, this, [this] { OverFlowCloseAll(); });
    if (auto* year = ctl<QLabel>(u"lab物件(42)"_qs)) {
        year->setMouseTracking(true);
        year->installEventFilter(new YearTipFilter(this));
    }
    if (auto* number = ctl<QLabel>(u"lab物件(0)"_qs))
        number->installEventFilter(new HistoryToggleFilter(this));
    for (int i = 0; i < 2; ++i)
        connect(ctl<QPushButton>(u"pbTagCall"_qs, i), &QPushButton::clicked, this, [this, i] { pbTagCall_Click(i); });
    connect(ctl<QPushButton>(u"pbWebCopy"_qs), &QPushButton::clicked, this, [this] { pbWebCopy_Click(); });
    connect(ctl<QPushButton>(u"pbWebPaste"_qs), &QPushButton::clicked, this, [this] { pbWebPaste_Click(); });
}

bool fEstMastEx::commentLabelClick(QObject* watched) {
    for (int i = 1; i <= 3; ++i)
        if (watched == ctl<QObject>(u"lab物件"_qs, 76 + i)) {
            m_ofText.Hide(OverFlowTextBox(i), ctl<QWidget>(u"txtOverFlow"_qs, i), false);
            return true;
        }
    return false;
}

void fEstMastEx::pbTagCall_Click(int index) {
    VbTextBox* target = ctl<VbTextBox>(index == 1 ? u"txtMobComm"_qs : u"txtWebComm"_qs);
    target->setFocus(Qt::OtherFocusReason);
    if (ITagPalette* palette = ITagPalette::instance())
        palette->ShowDlg(index == 0 ? 0 : 1, target);
}

void fEstMastEx::lab物件0_MouseUp(int button, int shift) {
    if (button != 2 || (shift & 7) != 7)
        return;
    auto* history = ctl<QPushButton>(u"pbFeature"_qs, 1);
    history->setVisible(history->isHidden());
}

void fEstMastEx::pbWebCopy_Click() {
    const QString text = ctl<VbTextBox>(u"txtWebComm"_qs)->text();
    auto* paste = ctl<QPushButton>(u"pbWebPaste"_qs);
    // Only blanks count as empty: a comment of line breaks or tabs is kept.
    if (VbString::Trim(text).isEmpty()) {
        paste->setEnabled(false);
        return;
    }
    ctl<VbTextBox>(u"txtMobComm"_qs)->setTag(text);
    paste->setEnabled(true);
}

void fEstMastEx::pbWebPaste_Click() {
    if (!WebPasteWarned) {
        MsgBox::show(QStringLiteral("※ 注意 ※\r\nPCWebコメントのデータを携帯用Webコメントに貼付けます。\r\n"
                                    "携帯電話によっては正しく表示できないタグもありますので、注意して貼付けてください。"),
                     MsgBox::vbExclamation, QString(), this);
        WebPasteWarned = true;
    }
    auto* mobile = ctl<VbTextBox>(u"txtMobComm"_qs);
    mobile->setText(mobile->tag());
    ctl<QPushButton>(u"pbWebPaste"_qs)->setFocus();
}
