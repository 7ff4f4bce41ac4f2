// fEstMastEx: the wiring of the register window's commands, the kind selector with
// its unsaved-change question, the staff and category selectors, the placement of the
// suggestion lists and the unchanged-state snapshot behind CheckModified.
//
// The snapshot holds the text or state of every detail control as the window last
// loaded, cleared or saved it (ButtonStateSet and a successful save take it), so a
// change is anything the user did since.

#include <QAbstractButton>
#include <QPushButton>
#include <QSet>
#include <QToolButton>

#include "core/accounts/IStoreContext.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/dialogs/MessageService.h"
#include "property/register/fEstMastEx.h"
#include "settings/mShellKt_rank.h"
#include "ui/grid/cVFCheckGrid.h"

namespace {

// Controls that hold no value of the property: the window's own switches and the
// kind selector, whose change is the one being asked about.
bool outsideSnapshot(const QString& name) {
    static const QSet<QString> names = {u"cobSyubetu"_qs, u"txtSourceText"_qs, u"chkButtonImage"_qs,
                                        u"chkRequest"_qs, u"rbnDrawView"_qs, u"rbnService"_qs,
                                        u"rbnSizeLock"_qs, u"txtKDate(4)"_qs};
    return names.contains(name) || name.startsWith(u"rbnSelect(") || name.startsWith(u"txtOverFlow(")
           || name.startsWith(u"txtDmyFocus(");
}

} // namespace

void fEstMastEx::connectCommands() {
    if (m_commandsConnected)
        return;
    m_commandsConnected = true;

    auto* kind = ctl<VbComboBox>(u"cobSyubetu"_qs);
    connect(kind, &VbComboBox::Click, this, [this] { cobSyubetu_Click(); });
    for (const auto& [name, list] : {std::pair{u"cmbTantousha"_qs, 21}, std::pair{u"cobRank"_qs, 0}}) {
        auto* combo = ctl<VbComboBox>(name);
        connect(combo, &VbComboBox::DropDown, this, [this, combo, list = list] { SelectorDropDown(combo, list); });
        connect(combo, &VbComboBox::Change, this, [combo] { mShellKt::StripForbiddenChars(combo, 0); });
    }

    connect(ctl<VbComboBox>(u"cobClass"_qs), &VbComboBox::Click, this, [this] { cobClass_Click(); });
    connect(ctl<QPushButton>(u"pbFeature"_qs, 1), &QPushButton::clicked, this, [this] { pbFeature_Click(); });

    connect(ctl<QToolButton>(u"rbnAdPermit"_qs), &QToolButton::toggled, this, [this](bool v) { rbnAdPermit_Click(v); });
    connect(ctl<QToolButton>(u"rbnHpUp"_qs), &QToolButton::toggled, this, [this](bool v) { rbnHpUp_Click(v); });
    connect(ctl<QToolButton>(u"rbnPortalUp"_qs), &QToolButton::toggled, this, [this](bool v) { rbnPortalUp_Click(v); });
    connectPublishOptions();

    for (int i = 0; i < 4; ++i) {
        connect(ctl<QPushButton>(u"pbDate"_qs, i), &QPushButton::clicked, this, [this, i] { pbDate_Click(i); });
        connectDateBox(i);
    }
    connectDateBox(4);

    for (int i = 0; i < 4; ++i)
        connect(ctl<QPushButton>(u"pbTokusen"_qs, i), &QPushButton::clicked, this, [this, i] { pbTokusen_Click(i); });
    watchTokusenButtons();
    connectButtons();
}

// ---- kind selector ----

void fEstMastEx::cobSyubetu_Click() {
    auto* kind = ctl<VbComboBox>(u"cobSyubetu"_qs);
    // The window's own list fills are no choice of the user, and a window opened on one
    // property keeps its kind (ShowSingle locks the selector).
    if (!m_loaded || m_unloaded || kind->property("locked").toBool() || kind->listIndex() < 0
        || kind->listIndex() == m_syubetu)
        return;
    if (CheckModified(EditMode) == -1) {
        const int answer = MsgBox::show(
            QStringLiteral("物件情報が変更されています。\r\nこのまま操作を続行すると変更した情報は失われます。\r\n\r\n"
                           "操作を中止する場合は「いいえ」をクリックしてください。"),
            MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, QStringLiteral("変更内容未登録"), this);
        if (answer != MsgBox::vbYes) {
            kind->setListIndex(m_syubetu);
            return;
        }
    }
    m_syubetu = kind->listIndex();
    SyubetuChangeInit(true);
    EditMode = 1;
    ButtonStateSet(true, true);
}

// ---- staff and category selectors ----

void fEstMastEx::SelectorDropDown(VbComboBox* combo, int list) {
    if (combo == nullptr || combo->count() > 0)
        return;
    ldb::Database none;
    mShellKt::FillRankCombo(combo, list, none);
}

// ---- suggestion lists ----

void fEstMastEx::DropListMove(QWidget* list, QWidget* box) {
    DropListMoveEx(list, box, box);
}

void fEstMastEx::DropListMoveEx(QWidget* list, QWidget* box, QWidget* rowBox) {
    if (list == nullptr || box == nullptr || rowBox == nullptr)
        return;
    const QPoint left = box->mapTo(this, QPoint(0, 0));
    const QPoint top = rowBox->mapTo(this, QPoint(0, 0));
    QWidget* parent = list->parentWidget();
    const QPoint place = parent != nullptr && parent != this ? parent->mapFrom(this, QPoint(left.x(), top.y()))
                                                             : QPoint(left.x(), top.y());
    list->move(place.x(), place.y() + box->height());
}

// ---- unchanged state ----

void fEstMastEx::TakeControlSnapshot() {
    m_controlSnapshot.clear();
    for (VbTextBox* t : findChildren<VbTextBox*>()) {
        if (qobject_cast<VbComboBox*>(t->parent()) != nullptr || outsideSnapshot(t->objectName()))
            continue;
        m_controlSnapshot.insert(t->objectName(), t->text());
    }
    for (VbComboBox* c : findChildren<VbComboBox*>())
        if (!outsideSnapshot(c->objectName()))
            m_controlSnapshot.insert(c->objectName(), QString::number(c->listIndex()) + u'|' + c->text());
    for (VbCheckBox* k : findChildren<VbCheckBox*>())
        if (!outsideSnapshot(k->objectName()))
            m_controlSnapshot.insert(k->objectName(), QString::number(k->value()));
    for (QToolButton* r : findChildren<QToolButton*>())
        if (r->property("ribbon").toBool() && !outsideSnapshot(r->objectName()))
            m_controlSnapshot.insert(r->objectName(), r->isChecked() ? u"1"_qs : u"0"_qs);
    const QList<std::pair<QString, cVFCheckGrid*>> lists = {
        {u"ofgSyumoku"_qs, ofgSyumoku}, {u"ofgTokusen"_qs, ofgTokusen}, {u"ofgTokusyoku"_qs, ofgTokusyoku}};
    for (const auto& [name, list] : lists)
        if (list != nullptr)
            m_controlSnapshot.insert(name, list->CheckCode());
}

int fEstMastEx::CheckModified(int state) {
    Q_UNUSED(state);
    const QMap<QString, QString> before = m_controlSnapshot;
    TakeControlSnapshot();
    const bool changed = m_controlSnapshot != before;
    m_controlSnapshot = before;
    return changed ? -1 : 0;
}

void fEstMastEx::CheckGridUndoClear() {
    for (cVFCheckGrid* list : {ofgTokusen, ofgTokusyoku})
        if (list != nullptr)
            list->setUndoCheckCode(QString());
    if (ofgTokusyoku != nullptr)
        ofgTokusyoku->setUndoCheckText(QString());
}
