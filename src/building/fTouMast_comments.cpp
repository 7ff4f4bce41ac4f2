// fTouMast: the four free texts (備考 txtBikou, Webコメント txtWeb, Webコメント2 txtWeb2,
// メモ txtMemo), each a one-line box with an overflow box (txtOF…) that drops open under
// it while the text does not fit or holds a line break, edits in step with it
// (cOFTextHelper) and closes when the text fits again. Ctrl+Enter breaks the line; Enter
// in the memo goes to the rank field, in its overflow box to the building name.

#include <QApplication>
#include <QPalette>
#include <QPushButton>

#include "building/fTouMast.h"
#include "core/input/cTabOrder.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "property/register/fields/ITagPalette.h"

namespace {

struct Pair {
    const char16_t* line;
    const char16_t* over;
    bool strip; // 備考 and メモ lose "|", "'" and "["
    bool web;   // the web comments also refuse a line feed
};
constexpr Pair kPairs[] = {{u"txtBikou", u"txtOFBikou", true, false},
                           {u"txtWeb", u"txtOFWeb", false, true},
                           {u"txtWeb2", u"txtOFWeb2", false, true},
                           {u"txtMemo", u"txtOFMemo", true, false}};

} // namespace

void fTouMast::CommentLineBreak(VbTextBox* line, VbTextArea* over) {
    const int p = line->selStart();
    const QString t = line->text();
    line->setText(t.left(p) + QStringLiteral("\r\n") + t.mid(p));
    m_ofText.Sync(line, over, true);
    m_ofText.Collapse(line, over, false);
    over->setSelStart(p + 2);
    over->setSelLength(0);
}

bool fTouMast::CommentEnterKey(QObject* watched, bool shift) {
    // The memo lies on the second page, the rank and the name on the first, which comes
    // to the front with them.
    auto jump = [this](const QString& target) {
        QWidget* to = ctl(target);
        if (to == nullptr || !to->isEnabled())
            return;
        if (!to->isVisible())
            PageSelect(0);
        to->setFocus(Qt::TabFocusReason);
    };
    if (watched == ctl<QObject>(u"txtMemo"_qs)) {
        jump(u"cobRank"_qs);
        return true;
    }
    if (watched == ctl<QObject>(u"txtOFMemo"_qs) && !shift) {
        jump(u"txtBukkenName"_qs);
        return true;
    }
    for (const Pair& p : kPairs) {
        if (!shift || watched != ctl<QObject>(QString::fromUtf16(p.over)))
            continue;
        // Shift+Enter goes to the field before the pair.
        int key = 13, sh = 1;
        m_tabOrder->EnterFocus(ctl(QString::fromUtf16(p.line)), key, sh);
        return true;
    }
    return false;
}

void fTouMast::pbTagCall_Click(int index) {
    auto* box = ctl<VbTextBox>(index == 0 ? u"txtWeb"_qs : u"txtWeb2"_qs);
    if (box == nullptr || !box->isEnabled())
        return;
    box->setFocus(Qt::OtherFocusReason);
    if (ITagPalette* palette = ITagPalette::instance())
        palette->ShowDlg(0, box);
}

void fTouMast::TagPaletteUnload() {
    if (ITagPalette* palette = ITagPalette::instance(); palette && palette->IsLoaded())
        palette->Unload();
}

void fTouMast::CommentFieldsConnect() {
    m_ofText.setParentForm(this);
    for (int i = 0; i < 2; ++i)
        if (auto* b = ctl<QPushButton>(u"pbTagCall"_qs, i))
            connect(b, &QPushButton::clicked, this, [this, i] { pbTagCall_Click(i); });
    for (const Pair& p : kPairs) {
        auto* line = ctl<VbTextBox>(QString::fromUtf16(p.line));
        auto* over = ctl<VbTextArea>(QString::fromUtf16(p.over));
        if (line == nullptr || over == nullptr)
            continue;
        const bool strip = p.strip;
        const bool web = p.web;
        connect(line, &VbTextBox::Change, this, [this, line, over, strip] {
            if (strip)
                mShellKt::StripForbiddenChars(line, 0);
            m_ofText.Sync(line, over, true);
            m_ofText.Collapse(line, over, false);
        });
        connect(line, &VbTextBox::GotFocus, this, [this, line, over] {
            m_ofText.Sync(line, over, true);
            m_ofText.Collapse(line, over, false);
        });
        connect(line, &VbTextBox::KeyDown, this, [this, line, over](int& key, int& shift) {
            if (key == 13 && shift == 2) {
                CommentLineBreak(line, over);
                key = 0;
            }
        });
        connect(line, &VbTextBox::KeyPress, this, [web](int& keyAscii) {
            if (keyAscii == 13 || (web && keyAscii == 10))
                keyAscii = 0;
        });
        connect(over, &VbTextArea::Change, this, [this, line, over] {
            m_ofText.Sync(over, line, true);
            m_ofText.Collapse(line, over, false);
        });
        connect(over, &VbTextArea::KeyUp, this, [this, line, over](int&, int&) { m_ofText.Sync(over, line, true); });
        connect(over, &VbTextArea::MouseUp, this, [this, line, over](int, int) { m_ofText.Sync(over, line, true); });
        // The memo's overflow box writes in the system's window-text colour.
        const bool memo = line->objectName() == u"txtMemo";
        const auto plainText = [over, memo] {
            if (!memo)
                return;
            QPalette pal = over->palette();
            pal.setColor(QPalette::Text, QApplication::palette().color(QPalette::WindowText));
            over->setPalette(pal);
        };
        connect(over, &VbTextArea::GotFocus, this, plainText);
        connect(over, &VbTextArea::LostFocus, this, [this, line, over, web, plainText] {
            // A web comment stays open while the focus went to its own box or a tag is
            // picked from the tag palette.
            QWidget* to = QApplication::focusWidget();
            if (to == nullptr)
                to = QApplication::activeWindow();
            ITagPalette* palette = ITagPalette::instance();
            if (web && to != nullptr && (to == line || (palette && palette->IsLoaded() && palette->IsFocus(to))))
                return;
            m_ofText.Sync(over, line, true);
            m_ofText.Hide(line, over, false);
            plainText();
        });
    }
}
