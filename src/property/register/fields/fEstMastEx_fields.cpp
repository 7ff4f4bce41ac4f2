// fEstMastEx: the event pattern of the detail fields, wired once when the window is
// built: the key filter profile of each field (FieldKeys), the strip of "|", "'" and
// "[" on every change, the lazily filled selection lists, the page a field brings to
// the front, the focus colour of control-array members, and the handlers of the fee
// pane (fEstMastEx_fields_money.cpp) with the two calculations
// (fEstMastEx_fields_calc.cpp). Enter and Shift+Enter walk the window's Enter order
// (fEstMastEx_setup.cpp); the detail view follows the focus (fEstMastEx.cpp).
//
// Handlers keep no state of their own: a field's Tag holds the value last loaded or
// accepted, and only the name and 住所1 changes observe the window's event locks.

#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "core/input/FieldKeys.h"
#include "core/input/cAsciiCode.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "property/register/fEstMastEx.h"
#include "property/register/fields/fEstMastEx_fields.h"
#include "settings/mShellKt_rank.h"

using FieldKeys::Profile;

namespace EstFields {

QString text(const QWidget* field) {
    if (auto* t = qobject_cast<const VbTextBox*>(field))
        return t->text();
    if (auto* c = qobject_cast<const VbComboBox*>(field))
        return c->text();
    if (auto* a = qobject_cast<const VbTextArea*>(field))
        return a->text();
    return {};
}

bool acceptChange(QWidget* field) {
    const QString now = text(field);
    if (now == VbControl::tag(field))
        return false;
    VbControl::setTag(field, now);
    return true;
}

void onKeyPress(fEstMastEx* w, QWidget* field, Profile profile) {
    auto filter = [w, field, profile](int& keyAscii) {
        cAsciiCode local;
        cAsciiCode* shared = w->AsciiCode();
        FieldKeys::apply(shared != nullptr ? *shared : local, profile, text(field), keyAscii);
    };
    if (auto* t = qobject_cast<VbTextBox*>(field))
        QObject::connect(t, &VbTextBox::KeyPress, w, filter);
    else if (auto* c = qobject_cast<VbComboBox*>(field))
        QObject::connect(c, &VbComboBox::KeyPress, w, filter);
    else if (auto* a = qobject_cast<VbTextArea*>(field))
        QObject::connect(a, &VbTextArea::KeyPress, w, filter);
}

void onChange(fEstMastEx* w, QWidget* field, std::function<void()> handler) {
    if (auto* t = qobject_cast<VbTextBox*>(field))
        QObject::connect(t, &VbTextBox::Change, w, handler);
    else if (auto* c = qobject_cast<VbComboBox*>(field))
        QObject::connect(c, &VbComboBox::Change, w, handler);
    else if (auto* a = qobject_cast<VbTextArea*>(field))
        QObject::connect(a, &VbTextArea::Change, w, handler);
}

void onGotFocus(fEstMastEx* w, QWidget* field, std::function<void()> handler) {
    if (auto* t = qobject_cast<VbTextBox*>(field))
        QObject::connect(t, &VbTextBox::GotFocus, w, handler);
    else if (auto* c = qobject_cast<VbComboBox*>(field))
        QObject::connect(c, &VbComboBox::GotFocus, w, handler);
    else if (auto* a = qobject_cast<VbTextArea*>(field))
        QObject::connect(a, &VbTextArea::GotFocus, w, handler);
}

void onLostFocus(fEstMastEx* w, QWidget* field, std::function<void()> handler) {
    if (auto* t = qobject_cast<VbTextBox*>(field))
        QObject::connect(t, &VbTextBox::LostFocus, w, handler);
    else if (auto* c = qobject_cast<VbComboBox*>(field))
        QObject::connect(c, &VbComboBox::LostFocus, w, handler);
    else if (auto* a = qobject_cast<VbTextArea*>(field))
        QObject::connect(a, &VbTextArea::LostFocus, w, handler);
}

void strip(QWidget* field) { mShellKt::StripForbiddenChars(field, 0); }

void plain(fEstMastEx* w, QWidget* field, Profile profile) {
    onKeyPress(w, field, profile);
    onChange(w, field, [field] { strip(field); });
}

void lazyList(fEstMastEx* w, const QString& name, std::function<int()> list) {
    auto* combo = w->ctl<VbComboBox>(name);
    QObject::connect(combo, &VbComboBox::DropDown, w, [combo, list] {
        if (combo->count() > 0)
            return;
        const int number = list();
        if (number < 0)
            return;
        ldb::Database none;
        mShellKt::FillRankCombo(combo, number, none);
    });
}

} // namespace EstFields

using namespace EstFields;

namespace {

constexpr unsigned int kFocusBack = 0xFFFFA0;
constexpr unsigned int kNormalBack = 0xC0FFFF;

// Control-array members colour themselves: the focus colour unless the window is
// read-only, the normal input colour when they are left; some also on drop-down.
void arrayFocusColour(fEstMastEx* w, QWidget* field, bool onDropDown) {
    auto focus = [w, field] {
        if (w->MasterCallType() != 2)
            VbControl::setBackColor(field, kFocusBack);
    };
    onGotFocus(w, field, focus);
    onLostFocus(w, field, [field] { VbControl::setBackColor(field, kNormalBack); });
    if (auto* c = qobject_cast<VbComboBox*>(field); c != nullptr && onDropDown)
        QObject::connect(c, &VbComboBox::DropDown, w, focus);
}

// The first field of a detail page shows its page when it receives the focus.
void pageOnFocus(fEstMastEx* w, const QString& name, int page, std::function<bool()> when) {
    onGotFocus(w, w->ctl<QWidget>(name), [w, page, when] {
        auto* ribbon = w->ctl<QToolButton>(QStringLiteral("rbnSelect"), page);
        if (when() && ribbon != nullptr && !ribbon->isChecked())
            w->rbnSelect_Click(page, true);
    });
}

QStringList indexed(const QString& name, int count) {
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << name + u'(' + QString::number(i) + u')';
    return out;
}

} // namespace

void fEstMastEx::connectFieldEvents() {
    m_feeFields = std::make_shared<FeeFields>(*this);

    // identity and location fields: their filters and strips (the name and 住所1 stop at
    // the event lock; their candidate lists, the postal lookup, floors and the access
    // rows' overlays are handled with those fields)
    struct Keyed {
        const char16_t* name;
        Profile profile;
        bool strip;
    };
    const Keyed identity[] = {
        {u"txtFuri", Profile::EnterOnly, true},    {u"txtRoomNo", Profile::EnterOnly, true},
        {u"txtYubin", Profile::Postal, true},      {u"txtAddress2", Profile::EnterOnly, true},
        {u"cobHeyaType", Profile::EnterOnly, true}, {u"cobKouzou", Profile::EnterOnly, true},
        {u"cobKaidate", Profile::Digits, true},    {u"cobKai", Profile::Floor, true},
        {u"cobKaimade", Profile::Floor, true},     {u"cobTrain", Profile::PickOnly, true},
        {u"cobStation", Profile::PickOnly, true},  {u"cobBus", Profile::Digits, false},
        {u"cobWalk", Profile::Digits, false},      {u"cobDistance", Profile::Digits, false},
    };
    for (const Keyed& k : identity) {
        QWidget* field = ctl<QWidget>(QString::fromUtf16(k.name));
        if (k.strip)
            plain(this, field, k.profile);
        else
            onKeyPress(this, field, k.profile);
    }
    connectNameFields();
    connectAccessFields();
    connectBuildingFields();
    lazyList(this, u"cobHeyaType"_qs, [this] { return Syubetu() == 0 ? 6 : Syubetu() == 1 ? 17 : 22; });
    lazyList(this, u"cobKouzou"_qs, [this] { return Syubetu() == 2 ? 23 : 7; });

    // pages: the first field of each brings its page to the front
    pageOnFocus(this, u"txtBukken"_qs, 0, [] { return true; });
    pageOnFocus(this, u"cobHeyasuu(0)"_qs, 1, [this] { return Syubetu() == 0; });
    pageOnFocus(this, u"cobGenkyo"_qs, 1, [this] { return Syubetu() == 1 || Syubetu() == 2; });

    // control-array members colour themselves
    for (const QString& n : indexed(u"cobHeyasuu"_qs, 2) + indexed(u"cobMadori"_qs, 2) + indexed(u"cmbMadoriYobi"_qs, 2)
                                + indexed(u"cobSyohiyou"_qs, 4))
        arrayFocusColour(this, ctl<QWidget>(n), true);
    for (const QString& n : indexed(u"cobFree"_qs, 3))
        arrayFocusColour(this, ctl<QWidget>(n), true);
    for (const QString& n : indexed(u"txtSyohiyou"_qs, 4) + indexed(u"cobGakku"_qs, 2) + indexed(u"txtGakkuKyori"_qs, 2))
        arrayFocusColour(this, ctl<QWidget>(n), false);

    // misc-cost names, parking availability and renewal fee from their selection lists
    for (int i = 0; i < 4; ++i) {
        const QString row = u"cobSyohiyou("_qs + QString::number(i) + u')';
        plain(this, ctl<QWidget>(row), Profile::EnterOnly);
        lazyList(this, row, [] { return 11; });
    }
    lazyList(this, u"cobChusya"_qs, [] { return 16; });
    lazyList(this, u"cmbKoushinryo"_qs, [] { return 30; });

    connectMoneyFields(this);
    connectAgentFields();
    connectTermFields();
    connectCommentFields();

    connect(m_feeFields->timer, &QTimer::timeout, this, [this] { tmrDelay_Timer(); });
    connect(ctl<QPushButton>(u"pbZeikinSet"_qs), &QPushButton::clicked, this, [this] { pbZeikinSet_Click(); });
}
