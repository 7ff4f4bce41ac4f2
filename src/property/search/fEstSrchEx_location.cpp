// fEstSrchEx: the postal code box and its look-up, the school districts, the text
// search of the line and station zone list, and the query log pane.
#include "property/search/fEstSrchEx.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include "core/input/cAsciiCode.h"
#include "core/input/cShadowTextBox.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "property/dPostAddrEx.h"
#include "ui/grid/cVFCheckPluralZone.h"

// Wires the postal code box, the school district combos and the text search of the zone list, and
// holds the handlers behind them. A postal code is normalised by txtYubin_Leave, then
// pbYubin_Click hands it with the address to a modal look-up and writes both back unless the user
// cancelled. The zone search reads its text through m_findShadow and moves m_zone's find index on
// with each hit, while any edit of the text resets it. m_ascii, shared with the lookup boxes, must
// exist before the first key press.
void fEstSrchEx::connectLocationHandlers() {
    VbTextBox* postal = txt(QStringLiteral("txtYubin"));
    connect(postal, &VbTextBox::KeyPress, this, [this, postal](int& k) {
        // The converter is shared with other boxes, so it is reset and given this box's text and
        // patterns on each key press; otherwise the rules of the box typed in before would apply.
        m_ascii->StyleReset();
        m_ascii->setText(postal->text());
        m_ascii->setPressChar(QStringLiteral("[-0-9]"));
        m_ascii->setWatchChar(QStringLiteral("[-]"));
        m_ascii->setWatchCount(1);
        m_ascii->KeyAsciiConv(k, true);
    });
    stripOnChange(postal, 3);
    connect(postal, &VbTextBox::LostFocus, this, [this] { txtYubin_Leave(); });
    connect(postal, &VbTextBox::KeyDown, this, [this](int& k, int&) {
        if (k != 13)
            return;
        // Enter does not move the focus out of the box, so the clean-up is called directly and the
        // look-up starts from the normalised code.
        txtYubin_Leave();
        pbYubin_Click();
    });
    connect(button(QStringLiteral("pbYubin")), &QAbstractButton::clicked, this, [this] { pbYubin_Click(); });

    for (const QString& n : {QStringLiteral("cobSyougaku"), QStringLiteral("cobChuugaku")}) {
        VbComboBox* c = cob(n);
        stripOnChange(c, 3);
        connect(c, &VbComboBox::KeyDown, this, [this, c](int& k, int& s) { enterNext(c, k, s); });
    }

    VbTextBox* find = txt(QStringLiteral("txtFindText"));
    m_findShadow = std::make_unique<cShadowTextBox>();
    m_findShadow->setSourceTextBox(find);
    connect(find, &VbTextBox::KeyPress, this, [](int& k) {
        // Enter is swallowed here because the KeyDown handler already runs the search. Brackets
        // that are pasted do not come as key presses, so Change removes them as well.
        if (k == 13 || k == u'[' || k == u']')
            k = 0;
    });
    connect(find, &VbTextBox::Change, this, [this, find] {
        const QString t = find->text();
        if (t.contains(u'[') || t.contains(u']')) {
            find->setText(mShellKt::RemoveChars(t, QStringLiteral("[]")));
            return;  // the rewrite raises Change again
        }
        if (m_zone)
            m_zone->FindReset();
    });
    connect(find, &VbTextBox::KeyDown, this, [this](int& k, int&) {
        if (k == 13)
            pbFindText_Click();
    });
    connect(button(QStringLiteral("pbFindText")), &QAbstractButton::clicked, this, [this] { pbFindText_Click(); });
    connect(button(QStringLiteral("pbZoneClear")), &QAbstractButton::clicked, this, [this] { pbZoneClear_Click(); });
}

// Leaving the postal box: a trailing hyphen dropped, then the first hyphen removed.
void fEstSrchEx::txtYubin_Leave() {
    VbTextBox* postal = txt(QStringLiteral("txtYubin"));
    QString t = postal->text();
    if (t.endsWith(u'-'))
        t.chop(1);
    // "123-4567" becomes "1234567" and "123-" becomes "123". Only the first hyphen goes, so
    // "12-34-5" gives "1234-5". DeleteCharAt counts from 1, hence the plus one.
    if (const qsizetype dash = t.indexOf(u'-'); dash >= 0)
        t = mShellKt::DeleteCharAt(t, int(dash) + 1);
    // Writing only a real difference avoids a needless Change; after Enter this method runs again
    // when the focus leaves.
    if (t != postal->text())
        postal->setText(t);
}

void fEstSrchEx::pbYubin_Click() {
    // The sheet view stays on top: it goes before the modal look-up opens.
    closeDrawView();
    VbTextBox* postal = txt(QStringLiteral("txtYubin"));
    VbTextBox* address = txt(QStringLiteral("txtAddress"));
    QAbstractButton* lookup = button(QStringLiteral("pbYubin"));
    // Index 1 is the address box: while the flag is set, writing the found address does not open
    // its lookup list.
    m_lookupSuppress[1] = true;
    QString code = postal->text();
    QString words = address->text();
    lookup->setEnabled(false);
    postal->setEnabled(false);
    // call type 1: the look-up also offers the postal table's upkeep (add, edit, delete, import)
    const bool cancelled = dPostAddrEx::PostSearch(code, words, QStringLiteral("郵便番号"), -1, -1, 1, 0) != 0;
    if (!cancelled) {
        postal->setText(code);
        address->setText(words);
    }
    // Both controls are enabled again before any focus is set, since a disabled box cannot take
    // it.
    lookup->setEnabled(true);
    postal->setEnabled(true);
    if (cancelled) {
        postal->setFocus();
    } else {
        address->setFocus();
        address->setCursorPosition(int(address->text().size()));
    }
    address->setImeMode(4);
    m_lookupSuppress[1] = false;
}

void fEstSrchEx::pbFindText_Click() {
    if (!m_zone || !m_findShadow)
        return;
    const QString t = m_findShadow->Text().trimmed();
    if (t.isEmpty())
        return;
    // After a hit the index moves one on, so pressing again looks for the next match; after a miss
    // the reset lets the next press start over.
    if (m_zone->FindText(t, false))
        m_zone->setFindIndex(m_zone->FindIndex() + 1);
    else
        m_zone->FindReset();
}

void fEstSrchEx::pbZoneClear_Click() {
    if (m_zone)
        m_zone->Clear();
}

// isVisible is also false while the form itself is not shown, even if the pane is switched on.
bool fEstSrchEx::queryLogShown() const { return m_sqlLog->isVisible(); }
