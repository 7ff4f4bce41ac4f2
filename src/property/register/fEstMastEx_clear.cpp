// fEstMastEx: clearing the detail fields, the edit states and the event lock.

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

#include "core/accounts/IStoreContext.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextArea.h"
#include "ui/DisabledWindow.h"
#include "platform/controls/VbTextBox.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbFormat.h"
#include "property/register/fEstMastEx.h"
#include "ui/grid/cVFCheckGrid.h"

namespace {

constexpr unsigned int kPressed = 0xC0C0FF;
constexpr unsigned int kReleased = 0x80FF80;
constexpr unsigned int kEditBack = 0xC0FFFF;
constexpr unsigned int kLockedBack = 0xE0E0E0;

// Finding the window's text boxes also turns up the inner one of an editable combo. Both passes
// over text boxes leave those out, because the combo passes set them through their combo.
bool isCombosTextBox(const QWidget* w) { return qobject_cast<const VbComboBox*>(w->parent()) != nullptr; }

// Control arrays carry their index in the object name, so "pbDate(2)" gives "pbDate"; a name
// without a bracket comes back unchanged.
QString baseName(const QString& name) {
    const qsizetype open = name.indexOf(u'(');
    return open < 0 ? name : name.left(open);
}

// Gives the number between the brackets, or -1 for a name without them. For "spHP(10)" the bracket
// is at 4 and the size is 8, so mid(5, 2) yields 10. The last character is taken to be the closing
// bracket.
int indexOf(const QString& name) {
    const qsizetype open = name.indexOf(u'(');
    return open < 0 ? -1 : name.mid(open + 1, name.size() - open - 2).toInt();
}

void setColors(QWidget* w, bool locked) {
    const QColor text = locked ? QColor(109, 109, 109) : QColor(Qt::black);
    const unsigned int back = locked ? kLockedBack : kEditBack;
    if (w->palette().color(QPalette::Text) == text && VbControl::backColor(w) == back)
        return; // already in the state's colours: no palette change to spread
    QPalette p = w->palette();
    // Without a colour group this sets the text colour for the active, inactive and disabled
    // states alike, so a disabled box shows the colour chosen here and not the style's own grey.
    p.setColor(QPalette::Text, text);
    w->setPalette(p);
    VbControl::setBackColor(w, back);
}

} // namespace

// The lock is a plain flag, not a count: the first false ends it. ClearFields finishes with false,
// so a caller that set the lock before calling it must set it again afterwards.
void fEstMastEx::EventLock(bool flag) {
    LockClassEvent = LockBukkenEvent = LockAddressEvent = LockGyosyaEvent = LockKoukaiEvent = LockHoshoEvent = flag;
    // a loaded long text opens no overflow box
    m_ofText.setEventLock(flag);
}

// Empties the window pass by pass, one control class at a time, then puts back what a new property
// starts with: remembered units, the brokerage value and the default publish flags. Those must
// follow the passes, which would otherwise wipe them.
void fEstMastEx::ClearFields() {
    EventLock(true);
    // These boxes lose their Tag along with their text. The names are compared without the index,
    // so all elements of an array match. Other text boxes keep their Tag.
    static const QSet<QString> tagged = {
        u"txtChinryo"_qs, u"txtKanrihi"_qs, u"txtReikin"_qs, u"txtSikikin"_qs, u"txtHosyou"_qs, u"txtKouzyo"_qs,
        u"txtChukai"_qs, u"txtChusya"_qs, u"txtHokenryo"_qs, u"txtNyukyohi"_qs, u"txtSyohiyou"_qs, u"txtTrain"_qs,
        u"txtStation"_qs, u"txtTokusyoku"_qs, u"txtMobComm"_qs, u"txtBukkenCode"_qs};
    for (VbTextBox* t : findChildren<VbTextBox*>()) {
        if (isCombosTextBox(t))
            continue;
        const QString name = t->objectName();
        // Two boxes are not emptied: this one receives today's date, and txtSourceText keeps the
        // text that InitControls gave it.
        if (name == u"txtKDate(3)") {
            t->setText(VbFormat::Format(Clock::today(), u"yy/mm/dd"));
        } else if (name == u"txtSourceText") {
        } else {
            t->setText(QString());
            if (tagged.contains(baseName(name)))
                t->setTag(QString());
        }
    }
    // The free text is a VbTextArea, so the pass over VbTextBox does not reach it.
    ctl<VbTextArea>(u"txtFreeText"_qs)->setText(QString());
    for (VbComboBox* c : findChildren<VbComboBox*>()) {
        const QString name = c->objectName();
        // This pass leaves the property kind and the handover year, month and third of the month
        // as they are.
        if (name == u"cobSyubetu" || name == u"cobHikiY" || name == u"cobHikiM" || name == u"cobHiki")
            continue;
        if (name == u"cmbZeikin") {
            // Index 1 is 税込, the second entry InitControls adds, so the order of that list matters
            // here.
            c->setListIndex(1);
            c->setTag(QString());
        } else if (!c->isEditable()) {
            // A pure list goes back to its first entry. Lists that fill on their first drop-down
            // may still be empty and then get -1, no selection.
            c->setListIndex(c->count() > 0 ? 0 : -1);
        } else {
            c->setText(QString());
        }
    }
    for (VbCheckBox* k : findChildren<VbCheckBox*>()) {
        const QString name = k->objectName();
        // The two boxes left out hold window settings that InitControls reads from the settings
        // files, not data of the property.
        if (name != u"chkButtonImage" && name != u"chkRequest")
            k->setValue(0);
    }
    for (QPushButton* b : findChildren<QPushButton*>()) {
        const QString name = b->objectName();
        if (name == u"pbDisp(0)" || name == u"pbDisp(1)" || name == u"pbHistory")
            VbControl::setTag(b, QString());
        else if (baseName(name) == u"pbURL")
            b->setToolTip(QString());
    }
    for (QToolButton* r : findChildren<QToolButton*>()) {
        // Tool buttons without the ribbon property are no data fields and stay untouched.
        if (!r->property("ribbon").toBool())
            continue;
        const QString name = r->objectName();
        const QString base = baseName(name);
        const int i = indexOf(name);
        if (name == u"rbnDrawView" || name == u"rbnService" || name == u"rbnSizeLock")
            continue;
        // The page ribbons are one group: one of them is always down, so releasing
        // leaves the shown page as it is.
        if (base == u"rbnSelect")
            continue;
        // Element 0 of this array goes down; the other elements reach the last branch and are
        // released.
        if (name == u"rbnBukkenKoukai(0)") {
            r->setChecked(true);
        } else if (base == u"spHP") {
            // Indexes 0, 3, 9 and 10 are released and the others pressed, so spHP(4) to spHP(8),
            // the five photo columns, start pressed. KoukaiDefaultShow below then applies the
            // default settings.
            const bool released = i == 0 || i == 3 || i == 9 || i == 10;
            r->setChecked(!released);
            VbControl::setBackColor(r, released ? kReleased : kPressed);
        } else if (base == u"spKaiin") {
            r->setChecked(false);
            VbControl::setBackColor(r, kReleased);
        } else {
            r->setChecked(false);
        }
    }

    for (cVFCheckGrid* check : {ofgSyumoku, ofgTokusen, ofgTokusyoku})
        if (check != nullptr)
            check->Clear();

    // remembered unit and choice texts
    for (const auto& [name, value] : rememberedUnits())
        if (name != u"cmbMtani")
            ctl<VbComboBox>(name)->setText(*value);
    // This combo is left out of the loop above because it needs a fallback: with nothing
    // remembered it selects its first entry, the empty one.
    auto* mtani = ctl<VbComboBox>(u"cmbMtani"_qs);
    if (!UnitMKoshin.isEmpty())
        mtani->setText(UnitMKoshin);
    else
        mtani->setListIndex(mtani->count() > 0 ? 0 : -1);

    // brokerage default: with a unit a remembered 0 shows, without one it stays empty
    const bool hasUnit = !UnitChukai.trimmed().isEmpty();
    // A negative value is hidden in both cases. With the unit ％ a value of 0 passes 0 >= 0 and is
    // shown; without a unit 0 fails 0 > 0, while 1.5 would still appear.
    const bool show = hasUnit ? UnitChukairyo >= 0 : UnitChukairyo > 0;
    ctl<VbTextBox>(u"txtChukai"_qs)->setText(show ? VbFormat::Str(UnitChukairyo) : QString());

    m_googleMap = false;
    m_googleMapKaiin = false;
    ctl<QLabel>(u"pnEvaluation"_qs)->setText(QString());
    // This has to follow the text box pass: with txtBukkenNo empty, PhotoKoukaiResize goes back to
    // 20 photo flags and page 0 without a query.
    InitKoukaiFlags(0);
    // a new property's ribbons show the default publish settings
    KoukaiDefaultShow();
    // Released last, so that the changes made by KoukaiDefaultShow still fall under the lock.
    EventLock(false);
}

// State 0 opens the fields for editing and any other value locks them. Controls matched by none of
// the branches keep the state they had, so a new button must be added to a branch to follow the
// edit state.
void fEstMastEx::SetEditState(int state) {
    const bool locked = state != 0;
    const bool enabled = !locked;
    // The window takes no input and draws nothing until every control has its state;
    // the focused control keeps the focus.
    const DisabledWindow disabled(this);
    // Painting is turned on again in the last line. An early return added in between would leave
    // the window frozen.
    setUpdatesEnabled(false);
    // In call mode 2 the publish ribbons and pbGazouKokai stay disabled even while the other
    // fields can be edited.
    const bool callMode2 = m_masterCallType == 2;
    for (VbTextBox* t : findChildren<VbTextBox*>()) {
        if (isCombosTextBox(t))
            continue;
        const QString name = t->objectName();
        // This box stays enabled in both states and takes the colour of m_port instead of a field
        // colour.
        if (baseName(name) == u"txtDmyFocus") {
            VbControl::setBackColor(t, VbControl::backColor(m_port));
            t->setEnabled(true);
        } else if (name == u"txtKDate(4)") {
            // The colours follow the edit state, but the box itself is disabled in both states.
            setColors(t, locked);
            t->setEnabled(false);
        } else {
            setColors(t, locked);
            t->setEnabled(enabled);
        }
    }
    // the free text is the one multi-line text box of the detail fields
    auto* freeText = ctl<VbTextArea>(u"txtFreeText"_qs);
    setColors(freeText, locked);
    freeText->setEnabled(enabled);
    // the comment overflow boxes take the colours of the boxes they open under
    for (int i = 0; i < 4; ++i)
        if (auto* over = ctl<VbTextArea>(u"txtOverFlow"_qs, i))
            setColors(over, locked);
    for (VbComboBox* c : findChildren<VbComboBox*>()) {
        const QString name = c->objectName();
        // The class combo is enabled and disabled like the others but keeps its own colours.
        if (name == u"cobClass") {
            c->setEnabled(enabled);
        } else if (name == u"cmbTantousha") {
            setColors(c, locked);
            // The authority is asked for only when the window is being unlocked; without it the
            // combo stays disabled under the editing colours.
            c->setEnabled(enabled && StoreContext().CheckAdminOnlyAuthority());
        } else {
            setColors(c, locked);
            // A combo whose "locked" property is set stays disabled even in the editing state.
            c->setEnabled(enabled && !c->property("locked").toBool());
        }
    }
    for (VbCheckBox* k : findChildren<VbCheckBox*>()) {
        const QString name = k->objectName();
        if (name == u"chkButtonImage" || name == u"chkRequest")
            continue;
        // In call mode 2 these two are skipped, not disabled, so they keep whatever state they
        // were given elsewhere.
        if ((name == u"chkMeyasu" || name == u"chkAgent") && callMode2)
            continue;
        k->setEnabled(enabled);
    }
    for (QLabel* p : findChildren<QLabel*>())
        if (p->property("picture").toBool())
            p->setEnabled(enabled);
    // Built on the first call and shared afterwards. The loops add indexes 0 to 2 of pbTokusyoku
    // and pbTokusen and 0 to 3 of pbDate. Index 3 of the first two is left out because the button
    // loop below disables it in both states.
    static const QSet<QString> stateButtons = [] {
        QSet<QString> s = {u"pbHistory"_qs, u"pbYubin"_qs, u"pbMadoClr"_qs, u"pbMadoSet"_qs, u"pbWebCopy"_qs,
                           u"pbTagCall(0)"_qs, u"pbTagCall(1)"_qs};
        for (int i = 0; i < 3; ++i) {
            s.insert(u"pbTokusyoku("_qs + QString::number(i) + u')');
            s.insert(u"pbTokusen("_qs + QString::number(i) + u')');
        }
        for (int i = 0; i < 4; ++i)
            s.insert(u"pbDate("_qs + QString::number(i) + u')');
        return s;
    }();
    for (QPushButton* b : findChildren<QPushButton*>()) {
        const QString name = b->objectName();
        if (stateButtons.contains(name))
            b->setEnabled(enabled);
        else if (baseName(name) == u"pbGazouKokai")
            b->setEnabled(!callMode2 && enabled);
        else if (name == u"pbTokusen(3)" || name == u"pbTokusyoku(3)" || name == u"pbWebPaste")
            b->setEnabled(false);
    }
    for (QToolButton* r : findChildren<QToolButton*>()) {
        if (!r->property("ribbon").toBool())
            continue;
        const QString name = r->objectName();
        const QString base = baseName(name);
        // View, service, size lock and page ribbons work in both states, so a locked property can
        // still be paged through.
        if (name == u"rbnDrawView" || name == u"rbnService" || name == u"rbnSizeLock" || base == u"rbnSelect")
            continue;
        if (base == u"spHP" || base == u"spKaiin")
            r->setEnabled(!callMode2 && enabled);
        else
            r->setEnabled(enabled);
    }
    auto* evaluation = ctl<QLabel>(u"pnEvaluation"_qs);
    VbControl::setBackColor(evaluation, locked ? kLockedBack : kEditBack);
    evaluation->setEnabled(enabled);
    for (cVFCheckGrid* check : {ofgSyumoku, ofgTokusen, ofgTokusyoku})
        if (check != nullptr)
            check->setEnabled(enabled);
    setUpdatesEnabled(true);
}
