// fEstMastEx: the wiring of the register window's commands, the kind selector with
// its unsaved-change question, the staff and category selectors and the placement of
// the suggestion lists. The change detection itself is fEstMastEx_changes.cpp.

#include <QAbstractButton>
#include <QCoreApplication>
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


// Connects the window's controls to their handlers, and holds the kind change, the on-demand
// filling of two selectors, the placing of suggestion lists and the reset of the check lists' undo
// data. Picking another kind first passes the unsaved-change question; only then is m_syubetu
// replaced and the window set up again for it. The flag m_commandsConnected lets the wiring happen
// once, as a second pass would make handlers run twice per signal.
void fEstMastEx::connectCommands() {
    if (m_commandsConnected)
        return;
    m_commandsConnected = true;

    auto* kind = ctl<VbComboBox>(u"cobSyubetu"_qs);
    connect(kind, &VbComboBox::Click, this, [this] { cobSyubetu_Click(); });
    // The number beside each name is the list that SelectorDropDown asks FillRankCombo for.
    for (const auto& [name, list] : {std::pair{u"cmbTantousha"_qs, 21}, std::pair{u"cobRank"_qs, 0}}) {
        auto* combo = ctl<VbComboBox>(name);
        // The init capture list = list makes an ordinary copy, because C++17 does not let a lambda
        // capture a structured binding directly.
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
    // There are five date boxes but four date buttons, so the box with index 4 is connected
    // outside the loop.
    connectDateBox(4);

    for (int i = 0; i < 4; ++i)
        connect(ctl<QPushButton>(u"pbTokusen"_qs, i), &QPushButton::clicked, this, [this, i] { pbTokusen_Click(i); });
    for (int i = 0; i < 4; ++i)
        connect(ctl<QPushButton>(u"pbTokusyoku"_qs, i), &QPushButton::clicked, this, [this, i] { pbTokusyoku_Click(i); });
    watchTokusenButtons();
    watchImageStrip();
    auto* request = ctl<VbCheckBox>(u"chkRequest"_qs);
    connect(request, &VbCheckBox::Click, this, [this] { chkRequest_Click(); });
    connect(ctl<QPushButton>(u"pbRequest"_qs), &QPushButton::clicked, this, [this] { pbRequest_Click(); });
    // Connecting emits no signal, so the handler is run once by hand for the check box's present
    // state.
    chkRequest_Click();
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
    // This must run while m_syubetu still holds the old kind, which is also the value a refusal
    // goes back to.
    if (CheckModified(RegisterState) == -1) {
        const int answer = MsgBox::show(
            QStringLiteral("物件情報が変更されています。\r\nこのまま操作を続行すると変更した情報は失われます。\r\n\r\n"
                           "操作を中止する場合は「いいえ」をクリックしてください。"),
            MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, QStringLiteral("変更内容未登録"), this);
        if (answer != MsgBox::vbYes) {
            // With kind 2 shown and 5 picked, "No" puts index 2 back. Should that raise Click
            // again, the guard above ends it, since the index equals m_syubetu.
            kind->setListIndex(m_syubetu);
            return;
        }
    }
    // Set before SyubetuChangeInit, so that code reading m_syubetu from here on sees the new kind.
    m_syubetu = kind->listIndex();
    SyubetuChangeInit(true);
    RegisterState = 1;
    ButtonStateSet(-1, -1);
}

// ---- staff and category selectors ----

void fEstMastEx::SelectorDropDown(VbComboBox* combo, int list) {
    // A combo that already has entries is left alone, so the list is filled at the first drop-down
    // and not again while entries remain.
    if (combo == nullptr || combo->count() > 0)
        return;
    ldb::Database none;
    mShellKt::FillRankCombo(combo, list, none);
}

// ---- suggestion lists ----

void fEstMastEx::DropListMove(QWidget* list, QWidget* box) {
    DropListMoveEx(list, box, box);
}

// Places the list with its left edge on box and its top one box height below the top of rowBox.
// With box at x 120 and 20 high, and rowBox at y 300, the list goes to 120, 320 in window
// coordinates. DropListMove passes the same widget for both.
void fEstMastEx::DropListMoveEx(QWidget* list, QWidget* box, QWidget* rowBox) {
    if (list == nullptr || box == nullptr || rowBox == nullptr)
        return;
    // a layout still owed (a pane resized, a row shown) moves the box first
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    SizeCandidateList(list);
    const QPoint left = box->mapTo(this, QPoint(0, 0));
    const QPoint top = rowBox->mapTo(this, QPoint(0, 0));
    QWidget* parent = list->parentWidget();
    // QWidget::move counts from the parent's corner, so a list inside another container needs the
    // window position converted first.
    const QPoint place = parent != nullptr && parent != this ? parent->mapFrom(this, QPoint(left.x(), top.y()))
                                                             : QPoint(left.x(), top.y());
    list->move(place.x(), place.y() + box->height());
}

// Empties what the bulk clear saved for the back button. Only ofgTokusyoku keeps a text besides
// the check code, because its clear also saves the text box content. Either list may still be
// null.
void fEstMastEx::CheckGridUndoClear() {
    for (cVFCheckGrid* list : {ofgTokusen, ofgTokusyoku})
        if (list != nullptr)
            list->setUndoCheckCode(QString());
    if (ofgTokusyoku != nullptr)
        ofgTokusyoku->setUndoCheckText(QString());
}
