// fEstMastEx: one-time control set-up: input limits, focus colouring, the Enter
// order and the read-only lock.

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include "core/input/cEvents.h"
#include "core/syslib/SysLib_events.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "property/register/fEstMastEx.h"
#include "platform/controls/VbKeys.h"
#include "core/os/cRegistry.h"
#include "ui/Twips.h"
#include "ui/grid/cVFCheckGrid.h"

namespace {

// The number ends up in setMaxByteLength(), so it counts bytes. A name may be a range that
// expand() unrolls.
struct LimitGroup {
    int limit;
    QStringList names;
};

// "txtBus(0-2)" stands for txtBus(0), txtBus(1), txtBus(2).
QStringList expand(const QStringList& names) {
    // A name without both a bracket and a dash goes through unchanged, so a single member such as
    // cobHeyasuu(1) can stand in one list with ranges. The order of the input is kept, which
    // tabOrderNames() depends on.
    QStringList out;
    for (const QString& n : names) {
        const qsizetype open = n.indexOf(u'(');
        const qsizetype dash = n.indexOf(u'-');
        if (open < 0 || dash < 0) {
            out << n;
            continue;
        }
        // For txtParking(0-3) the bracket is at 10 and the dash at 12 in a text of 15 characters:
        // mid(11, 1) gives 0, and mid(13, 1) below gives 3. The last character is taken to be the
        // closing bracket.
        const int from = n.mid(open + 1, dash - open - 1).toInt();
        const int to = n.mid(dash + 1, n.size() - dash - 2).toInt();
        // Both ends are included, so 0-3 gives four names; a range whose first number is above its
        // last gives none.
        for (int i = from; i <= to; ++i)
            out << n.left(open) + u'(' + QString::number(i) + u')';
    }
    return out;
}

// Flattens the groups into one entry per control name. insert() replaces an existing entry, so a
// name listed twice would get the limit of the later group. txtParking is split without overlap:
// members 0 to 2 take 5 bytes, member 3 takes 4.
QHash<QString, int> limitTable(const QList<LimitGroup>& groups) {
    QHash<QString, int> table;
    for (const LimitGroup& g : groups)
        for (const QString& n : expand(g.names))
            table.insert(n, g.limit);
    return table;
}

// Built on the first call and shared from then on. The keys are object names, so a renamed control
// loses its entry and SetInputLimits() passes 0 for it.
const QHash<QString, int>& textLimits() {
    static const QHash<QString, int> t = limitTable({
        {2, {u"txtMkagetsu"_qs, u"txtMkikan"_qs}},
        {4, {u"txtBus(0-2)"_qs, u"txtWalk(0-2)"_qs, u"txtGakkuKyori(0-1)"_qs, u"txtParking(3)"_qs, u"txtBusStpDs"_qs,
             u"txtSokosu"_qs}},
        {5, {u"txtParking(0-2)"_qs}},
        {6, {u"txtDistance(0-2)"_qs}},
        {8, {u"txtYubin"_qs, u"txtKanrihi"_qs, u"txtTuboKanrihi"_qs}},
        {9, {u"txtSyohiyou(0-3)"_qs, u"txtMkosinryo"_qs, u"txtMFreeRent"_qs, u"txtBukkenNo"_qs}},
        {10, {u"txtKDate(0-3)"_qs, u"txtMenSeki"_qs}},
        {16, {u"txtChinryo"_qs, u"txtTuboChinryo"_qs, u"txtReikin"_qs, u"txtSikikin"_qs, u"txtHosyou"_qs,
              u"txtSikibiki"_qs, u"txtChukai"_qs, u"txtKyakutuki"_qs, u"txtKoukokuryo"_qs, u"txtKouzyo"_qs,
              u"txtChusya"_qs, u"txtHokenryo"_qs, u"txtNyukyohi"_qs}},
        {20, {u"txtGyouTel(0-2)"_qs, u"txtGyouFax(0-2)"_qs, u"txtGyouKeitaiTel(0-2)"_qs}},
        {50, {u"txtTrain(0-2)"_qs, u"txtStation(0-2)"_qs, u"txtRoomNo"_qs, u"txtReinsNo"_qs, u"txtTantousya"_qs,
              u"txtYoutubeID"_qs, u"txtBukkenCode"_qs}},
        {126, {u"txtBukken"_qs, u"txtAddress1"_qs, u"txtAddress2"_qs}},
        {254, {u"txtGyousya(0-2)"_qs, u"txtGyouEmail(0-2)"_qs, u"txtFuri"_qs, u"txtHoshoCharge"_qs, u"txtSyousai"_qs}},
        {5860, {u"txtOverFlow(0-3)"_qs, u"txtFreeText"_qs, u"txtWebComm"_qs, u"txtMobComm"_qs, u"txtTokusyoku"_qs,
                u"txtMemo"_qs}},
    });
    return t;
}

// Keyed by the name of the combo, although SetInputLimits() sets the limit on the combo's inner
// edit box.
const QHash<QString, int>& comboLimits() {
    static const QHash<QString, int> t = limitTable({
        {2, {u"cobTikuM"_qs, u"cmbZeikin"_qs, u"cobHikiM"_qs}},
        {3, {u"cobHeyasuu(0-1)"_qs, u"cobKaidate"_qs, u"cobKai"_qs, u"cobKaimade"_qs}},
        {4, {u"cobTikuY"_qs, u"cobBus"_qs, u"cobWalk"_qs, u"cobBusStpTm"_qs, u"cobHiki"_qs, u"cobHikiY"_qs,
             u"cobHeyaKai"_qs}},
        {6, {u"cobDistance"_qs}},
        {10, {u"cobKikan"_qs, u"cobHeyaType"_qs, u"cobChukai"_qs, u"cobSikibiki"_qs, u"cobSikikin"_qs, u"cobReikin"_qs,
              u"cobHosyou"_qs, u"cobKouzyo"_qs, u"cmbMFreetani"_qs, u"cobKyakutuki"_qs, u"cobKoukokuryo"_qs}},
        {20, {u"cobBusStp"_qs, u"cobMuki"_qs, u"cobKoushin"_qs, u"cobGenkyo"_qs, u"cobTorihiki"_qs}},
        {50, {u"cobSyohiyou(0-3)"_qs, u"cobFree(0-2)"_qs, u"cobChusya"_qs, u"cobHoken"_qs, u"cobKouzou"_qs,
              u"cobBusStpSyu"_qs, u"cobKeiyakuKikan"_qs, u"cobTrain"_qs, u"cobStation"_qs, u"cobHikijiki"_qs,
              u"cobRank"_qs, u"cmbTantousha"_qs, u"cmbKoushinryo"_qs, u"cmbHoshoName"_qs}},
        {100, {u"cobGakku(0-1)"_qs}},
        {126, {u"cobBusStpNm"_qs}},
    });
    return t;
}

bool isArrayMember(const QWidget* w) { return w->objectName().endsWith(u')'); }

} // namespace

// The sequence of this list is the sequence Enter walks, so moving a name moves the field.
// BuildTabOrder() leaves out a name the window has no control for.
QStringList fEstMastEx::tabOrderNames() {
    QStringList n = {u"txtBukkenCode"_qs, u"cobSyubetu"_qs, u"cobRank"_qs, u"cmbTantousha"_qs, u"fgSyumoku"_qs,
                     u"fgTokusen"_qs, u"chkAgent"_qs, u"lvwBukken"_qs, u"txtBukken"_qs, u"txtFuri"_qs,
                     u"txtRoomNo"_qs, u"txtYubin"_qs, u"lvwAddress"_qs, u"txtAddress1"_qs, u"txtAddress2"_qs,
                     u"cobHeyaType"_qs, u"cobKouzou"_qs, u"cobKaidate"_qs, u"cobKai"_qs, u"cobKaimade"_qs};
    // Row by row: txtTrain(0), txtStation(0), txtBus(0), txtWalk(0), txtDistance(0), then
    // txtTrain(1). A range such as txtTrain(0-2) in expand() would give the whole column first.
    for (int r = 0; r < 3; ++r)
        for (const char16_t* s : {u"txtTrain", u"txtStation", u"txtBus", u"txtWalk", u"txtDistance"})
            n << QString::fromUtf16(s) + u'(' + QString::number(r) + u')';
    n << expand({u"cobBusStpSyu"_qs, u"cobBusStpNm"_qs, u"cobBusStp"_qs, u"cobBusStpTm"_qs, u"txtBusStpDs"_qs,
                 u"cobTikuY"_qs, u"cobTikuM"_qs, u"cobHeyasuu(1)"_qs, u"cobMadori(1)"_qs, u"cmbMadoriYobi(1)"_qs,
                 u"cobMuki"_qs, u"txtMenSeki"_qs, u"txtChinryo"_qs, u"cmbZeikin"_qs, u"txtTuboChinryo"_qs,
                 u"txtKanrihi"_qs, u"txtTuboKanrihi"_qs, u"txtReikin"_qs, u"cobReikin"_qs, u"txtSikikin"_qs,
                 u"cobSikikin"_qs, u"txtHosyou"_qs, u"cobHosyou"_qs, u"txtSikibiki"_qs, u"cobSikibiki"_qs,
                 u"txtChukai"_qs, u"cobChukai"_qs, u"txtChusya"_qs, u"cobChusya"_qs, u"cobHoken"_qs,
                 u"txtHokenryo"_qs, u"cobKikan"_qs, u"txtParking(0-3)"_qs, u"cobKeiyakuKikan"_qs,
                 u"cmbKoushinryo"_qs, u"cobKoushin"_qs});
    // Pairs the combo with the text box of the same index: cobSyohiyou(0), txtSyohiyou(0),
    // cobSyohiyou(1) and so on up to index 3.
    for (int k = 0; k < 4; ++k)
        n << u"cobSyohiyou("_qs + QString::number(k) + u')' << u"txtSyohiyou("_qs + QString::number(k) + u')';
    n << QStringList{u"txtNyukyohi"_qs, u"txtKouzyo"_qs, u"cobKouzyo"_qs, u"cobHeyasuu(0)"_qs, u"cobMadori(0)"_qs,
                     u"cmbMadoriYobi(0)"_qs, u"cobHeyaKai"_qs, u"cobHeyaKaiUnit"_qs, u"cobType"_qs, u"cobSize"_qs,
                     u"pbMadoSet"_qs, u"txtSyousai"_qs, u"cobGenkyo"_qs, u"cobHikijiki"_qs, u"cobHikiY"_qs,
                     u"cobHikiM"_qs, u"cobHiki"_qs, u"txtSokosu"_qs, u"cobGakku(0)"_qs, u"txtGakkuKyori(0)"_qs,
                     u"cobGakku(1)"_qs, u"txtGakkuKyori(1)"_qs, u"cobTorihiki"_qs, u"txtKyakutuki"_qs,
                     u"cobKyakutuki"_qs, u"txtKoukokuryo"_qs, u"cobKoukokuryo"_qs, u"txtReinsNo"_qs, u"cmbHosho"_qs,
                     u"cmbHoshoName"_qs, u"lvwHosho"_qs, u"txtHoshoCharge"_qs, u"txtTantousya"_qs, u"lvwGyousya"_qs};
    for (int a = 0; a < 3; ++a)
        for (const char16_t* s : {u"txtGyousya", u"txtGyouTel", u"txtGyouFax", u"txtGyouEmail", u"txtGyouKeitaiTel"})
            n << QString::fromUtf16(s) + u'(' + QString::number(a) + u')';
    n << QStringList{u"cobFree(0)"_qs, u"cobFree(1)"_qs, u"cobFree(2)"_qs, u"txtFreeText"_qs, u"txtYoutubeID"_qs,
                     u"cmbMKeiyaku"_qs, u"cmbReadMKeiyaku"_qs, u"txtMFreeRent"_qs, u"cmbMFreetani"_qs,
                     u"txtMkosinryo"_qs, u"cmbMtani"_qs, u"cobMkikan"_qs, u"txtMkikan"_qs, u"txtMkagetsu"_qs,
                     u"chkMeyasu"_qs, u"txtMchinryo"_qs, u"fgTokusyoku"_qs, u"txtTokusyoku"_qs, u"txtOverFlow(1)"_qs,
                     u"txtWebComm"_qs, u"txtOverFlow(2)"_qs, u"txtMobComm"_qs, u"txtOverFlow(3)"_qs, u"txtMemo"_qs,
                     u"txtOverFlow(0)"_qs};
    return n;
}

// Works in twips and cuts back to whole pixels: at 15 twips per pixel a box of 61 pixels is 915
// twips, times 1.8 is 1647, and 1647 / 15 gives 109 pixels.
void fEstMastEx::SizeEraYearList(VbComboBox* combo) {
    // The fallback keeps the division below from dividing by zero while TwipsPerPixel holds no
    // positive value.
    const int twips = TwipsPerPixel > 0 ? TwipsPerPixel : 15;
    const int widthTwips = combo->width() * twips;
    combo->setDropDownWidth(int(std::lround(widthTwips * 1.8)) / twips);  // the list 1.8 times the box
}

// The controls must already exist and carry their object names, since they are found with
// findChildren() and matched to the limits by name.
void fEstMastEx::SetInputLimits() {
    for (VbTextBox* t : findChildren<VbTextBox*>()) {
        if (t->parent() != nullptr && qobject_cast<VbComboBox*>(t->parent()) != nullptr)
            continue; // the edit part of a combo takes the combo's limit below
        // The character limit is set far above the largest entry of the table, 5860, so that the
        // byte limit is the one that stops the typing.
        t->setMaxLength(32767);
        t->setMaxByteLength(textLimits().value(t->objectName(), 0));
    }
    for (VbTextArea* a : findChildren<VbTextArea*>())
        a->setMaxByteLength(textLimits().value(a->objectName(), 0));
    for (VbComboBox* c : findChildren<VbComboBox*>()) {
        c->setExtendedUI(true);  // the down arrow opens the list
        c->setMaxVisibleItems(16);
        const QString name = c->objectName();
        // With this as context the connection ends with the window. Another call of
        // SetInputLimits() would add a second connection, so it should run once per window.
        if (name == u"cobTikuY" || name == u"cobHikiY") {
            // The box has its width only after the layout: the list is sized as it opens.
            connect(c, &VbComboBox::DropDown, this, [this, c] { SizeEraYearList(c); });
            SizeEraYearList(c);
        }
        if (c->textBox() != nullptr)
            c->textBox()->setMaxByteLength(comboLimits().value(name, 0));
    }
    for (QCheckBox* k : findChildren<QCheckBox*>())
        k->setAttribute(Qt::WA_InputMethodEnabled, false);

    // Input-method modes of the design: 4 hiragana, 2 off, 3 disabled.
    QList<QPair<QString, int>> modes = {
        {u"txtHoshoCharge"_qs, 4}, {u"txtTantousya"_qs, 4}, {u"txtFreeText"_qs, 4},  {u"txtMFreeRent"_qs, 2},
        {u"txtMkosinryo"_qs, 2},   {u"txtMkikan"_qs, 2},    {u"txtMkagetsu"_qs, 2}, {u"txtMchinryo"_qs, 2}};
    for (int i = 0; i < 3; ++i) {
        modes.append({QStringLiteral("cobFree(%1)").arg(i), 4});
        modes.append({QStringLiteral("txtGyousya(%1)").arg(i), 4});
        for (const char16_t* box : {u"txtGyouTel", u"txtGyouFax", u"txtGyouEmail", u"txtGyouKeitaiTel"})
            modes.append({QString::fromUtf16(box) + QStringLiteral("(%1)").arg(i), 3});
    }
    for (const auto& [name, mode] : modes) {
        QWidget* w = ctl<QWidget>(name);
        if (auto* t = qobject_cast<VbTextBox*>(w))
            t->setImeMode(mode);
        else if (auto* c = qobject_cast<VbComboBox*>(w); c != nullptr && c->textBox() != nullptr)
            c->textBox()->setImeMode(mode);
    }
}

// Makes one cEvents object for each handled control. Clearing first means that a second call, say
// with another keepColor, replaces the set instead of adding to it.
void fEstMastEx::BuildFocusEvents(bool keepColor) {
    m_focusEvents.clear();
    auto add = [this](cEvents* e) { m_focusEvents.append(e); };
    for (VbTextBox* t : findChildren<VbTextBox*>()) {
        // The edit part of a combo is left to the combo loop further down, so that one field does
        // not get two handlers. Array members are skipped too; txtOverFlow(0) to (3) are added by
        // name below.
        if (qobject_cast<VbComboBox*>(t->parent()) != nullptr || isArrayMember(t))
            continue;
        const bool keep = t->objectName() == u"txtBukkenNo" ? true : keepColor;
        add(SysLib::NewEvents(false, keep, false)->InitText(t));
    }
    add(SysLib::NewEvents(false, keepColor, false)->InitText(ctl<VbTextArea>(u"txtFreeText"_qs)));
    // the comment overflow boxes are input boxes of the window too
    for (int i = 0; i < 4; ++i)
        add(SysLib::NewEvents(false, keepColor, false)->InitText(ctl<VbTextArea>(u"txtOverFlow"_qs, i)));
    for (VbComboBox* c : findChildren<VbComboBox*>()) {
        if (isArrayMember(c) || c->objectName() == u"cobClass")
            continue;
        add(SysLib::NewEvents(false, keepColor, false)->InitComb(c));
    }
    for (QTreeWidget* l : findChildren<QTreeWidget*>())
        add(SysLib::NewEvents(false, keepColor, false)->InitLvw(l));
}

// Registers the order with m_tabOrder, then hooks the key events that drive it. The enterOrder
// property set here leads eventFilter() from the focused widget back to its place in the order.
void fEstMastEx::BuildTabOrder() {
    m_tabOrder.setTargetForm(this);
    m_tabOrder.ControlTabs(false);
    QList<QWidget*> order;
    for (const QString& name : tabOrderNames())
        if (QWidget* w = findChild<QWidget*>(name))
            order << w;
    m_tabOrder.AddTabs(order);
    for (QWidget* w : order) {
        // Enter and Shift+Enter walk the order from every field of it (and from the
        // inner parts of a combo or a grid that hold the focus for it).
        QList<QWidget*> targets = w->findChildren<QWidget*>();
        targets.prepend(w);
        for (QWidget* target : targets) {
            if (target != w && target->focusPolicy() == Qt::NoFocus)
                continue;
            target->installEventFilter(this);
            // Points to the field and not to the inner part: Enter pressed in the edit part of
            // cobKai must move on from cobKai.
            target->setProperty("enterOrder", QVariant::fromValue<QObject*>(w));
        }
    }
}

// Returning true swallows the event. The checks run from the special to the general: label click,
// code field, comment boxes, remaining fields. A special handler declines by returning false, and
// the next check then gets the key.
bool fEstMastEx::eventFilter(QObject* watched, QEvent* e) {
    if (m_commentLabelClicks.isClick(watched, e) && commentLabelClick(watched))
        return true;
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // The code field reads on Enter whatever the shift state.
        if (enter && watched == ctl<QObject>(u"txtBukkenCode"_qs) && txtBukkenCode_Enter())
            return true;
        // The comment boxes move on with Enter whatever else is held, but Ctrl alone: that
        // Enter is the boxes' own line break.
        const int shiftState = VbKeys::shiftState(k->modifiers());
        // Only Ctrl alone gives 2, so Ctrl+Shift+Enter is not a line break and still moves on.
        if (enter && isCommentBox(watched) && shiftState != 2) {
            if (commentEnterKey(watched, shiftState))
                return true;
            // Without an enterOrder property the value is a null pointer, the cast stays null and
            // the key falls through to the general check below.
            if (auto* w = qobject_cast<QWidget*>(watched->property("enterOrder").value<QObject*>())) {
                int key = 13;
                int shift = shiftState;
                m_tabOrder.EnterFocus(w, key, shift);
                return true;
            }
        }
        // Every other field moves on with Enter whatever else is held, back only with Shift;
        // Ctrl+Enter in a multi-line box (the comment boxes, the free text) is its line break.
        const bool lineBreak = shiftState == 2 && (isCommentBox(watched) || qobject_cast<VbTextArea*>(watched) != nullptr);
        // Ctrl+Enter in a single-line box is no line break and moves on like plain Enter. For a
        // real line break the key goes to the base class, which does not swallow it, and so
        // reaches the box itself.
        if (enter && !lineBreak) {
            if (fieldEnterKey(watched))
                return true;
            if (auto* w = qobject_cast<QWidget*>(watched->property("enterOrder").value<QObject*>())) {
                int key = 13;
                int shift = shiftState;
                m_tabOrder.EnterFocus(w, key, shift);
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

// The button may carry a label in its underLabel property, which then takes its place; a button
// without one is just hidden.
void fEstMastEx::hideWithLabel(QWidget* button) {
    button->hide();
    if (auto* under = qobject_cast<QWidget*>(button->property("underLabel").value<QObject*>()))
        under->show();
}

// Text inputs, combos and grids are locked, while buttons, check boxes and frames are hidden or
// disabled. The method has no argument to unlock them again.
void fEstMastEx::ApplyReadOnly() {
    // Unlike in SetInputLimits(), the edit parts of the combos are not skipped here.
    for (VbTextBox* t : findChildren<VbTextBox*>())
        t->setLocked(true);
    for (VbTextArea* a : findChildren<VbTextArea*>())
        a->setLocked(true);
    for (VbComboBox* c : findChildren<VbComboBox*>()) {
        c->setLocked(true);
    }
    ctl<QWidget>(u"chkRequest"_qs)->hide();
    ctl<QWidget>(u"chkMeyasu"_qs)->setEnabled(false);
    ctl<QWidget>(u"chkAgent"_qs)->setEnabled(false);

    QStringList hidden;
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 25, 29, 30})
        hidden << u"pbCustom("_qs + QString::number(i) + u')';
    hidden << expand({u"pbMadori(0-1)"_qs, u"pbTagCall(0-1)"_qs, u"pbYubin"_qs, u"pbWebCopy"_qs, u"pbWebPaste"_qs,
                      u"pbRequest"_qs, u"pbKindChg"_qs});
    // A name without a button is passed over. The controls named after this loop must all exist in
    // the window, spHP and spKaiin with the indexes 0 to 10.
    for (const QString& n : hidden)
        if (QWidget* b = ctl<QWidget>(n))
            hideWithLabel(b);
    for (const char16_t* n : {u"pbZeikinSet", u"pbMadoClr", u"pbMadoSet"})
        ctl<QWidget>(QString::fromUtf16(n))->setEnabled(false);
    for (int i = 0; i <= 10; ++i) {
        ctl<QWidget>(u"spHP"_qs, i)->setEnabled(false);
        ctl<QWidget>(u"spKaiin"_qs, i)->setEnabled(false);
    }
    // Qt disables the children of a disabled widget with it, so whatever sits in these frames is
    // switched off too.
    for (int i : {1, 3, 10})
        ctl<QWidget>(u"frControls"_qs, i)->setEnabled(false);
    for (cVFCheckGrid* check : {ofgSyumoku, ofgTokusen, ofgTokusyoku})
        if (check != nullptr)
            check->setLocked(true);
}

// Looks only at the names of the subkeys, not at their values. The comparison is case-sensitive,
// and one name containing the word is enough.
bool fEstMastEx::IsPhotoWarpInstalled() const {
    // The installer's assemblies in the registry store (a missing or empty key: none).
    const QStringList assemblies = cRegistry().GetRegEnumKeys(RegistryStore::HKEY_LOCAL_MACHINE,
                                                              u"Software\\classes\\installer\\assemblies"_qs);
    for (const QString& name : assemblies)
        if (name.contains(u"PhotoWarp"_qs))
            return true;
    return false;
}
