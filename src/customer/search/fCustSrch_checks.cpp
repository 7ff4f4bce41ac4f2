// fCustSrch: the buttons beside the 特選, 特色 and 接客状況 check lists (column count,
// the enlarged check-list window, clear or check all) and the lists' ItemChecked
// handlers that keep an open enlarged window in step. Column counts and the enlarged
// window's placement are kept in [CheckCols-32] of SysDat<n>.ini.

#include <QAbstractButton>

#include "core/config/SettingsPaths.h"
#include "core/dialogs/dVFCheckWin2.h"
#include "customer/search/fCustSrch.h"
#include "core/input/cTabOrder.h"
#include "platform/controls/VbControl.h"
#include "platform/dialogs/MessageService.h"
#include "ui/grid/cVFCheckGrid.h"

namespace {

// One section serves all three lists; the key passed along with it tells them apart.
const QString kSection = QStringLiteral("CheckCols-32");

} // namespace

void fCustSrch::UnloadCheckWin() {
    if (dVFCheckWin2::loaded())
        dVFCheckWin2::unload();
}

// The enlarged window is a single instance shared by the lists, so a change in one list must not
// refresh it while it shows another.
void fCustSrch::checkListChecked(cVFCheckGrid* list) {
    if (!dVFCheckWin2::loaded())
        return;
    dVFCheckWin2& w = dVFCheckWin2::instance();
    // The null test keeps a window without a source from matching a null list.
    if (w.SourceCheckGrid() != nullptr && w.SourceCheckGrid() == list)
        w.RefreshChecked();
}

// The item's name and value are not needed by these three handlers: the enlarged window is
// refreshed as a whole from its list.
void fCustSrch::ofgTokusen_ItemChecked(const QString&, bool) { checkListChecked(m_ofgTokusen.get()); }
void fCustSrch::ofgTokusyoku_ItemChecked(const QString&, bool) { checkListChecked(m_ofgTokusyoku.get()); }
void fCustSrch::ofgCustmer_ItemChecked(const QString&, bool) { checkListChecked(m_ofgCustmer.get()); }

void fCustSrch::CheckGridColumnsSet(cVFCheckGrid* list, const QString& key) {
    if (list == nullptr)
        return;
    dVFCheckWin2::AskColumnCount(this, list, SettingsPaths::sysDatFile(), kSection, key);
}

void fCustSrch::CheckWinShow(cVFCheckGrid* list, const QString& title, const QString& key, QWidget* frame) {
    // The window is disabled while the enlarged list opens.
    dVFCheckWin2::ShowFor(this, list, title, SettingsPaths::sysDatFile(), kSection, key, frame, nullptr, nullptr);
}

// The button array's name picks the list, its title, its settings key and its frame; a name other
// than the first two means 接客状況. The wired clicks and the public pb..._Click methods both end up
// here.
void fCustSrch::checkButtonClick(const QString& buttons, int index) {
    cVFCheckGrid* list = nullptr;
    QString title, key, frame;
    if (buttons == u"pbSyubetu") {
        list = m_ofgTokusen.get();
        title = QStringLiteral("特選");
        // The property kind is part of the key, so each kind keeps its own column count and
        // placement: kind 1 uses "Tokusen1". 接客状況 does not depend on the kind and has one key.
        key = QStringLiteral("Tokusen") + QString::number(m_syubetu);
        frame = QStringLiteral("frTokusen");
    } else if (buttons == u"pbTokusyoku") {
        list = m_ofgTokusyoku.get();
        title = QStringLiteral("特色");
        key = QStringLiteral("Tokusyoku") + QString::number(m_syubetu);
        frame = QStringLiteral("frTokusyoku");
    } else {
        list = m_ofgCustmer.get();
        title = QStringLiteral("接客状況");
        key = QStringLiteral("Custmer");
        frame = QStringLiteral("frCustmer");
    }
    if (list == nullptr)
        return;
    switch (index) {
    case 0:
        CheckGridColumnsSet(list, key);
        // the list's SetFocus only scrolls: the grid takes the keyboard focus as well
        VbControl::setFocus(list->SourceVSFlexGridL());
        list->SetFocus();
        break;
    case 1: {
        auto* pressed = ctl<QAbstractButton>(buttons, 1);
        // The button stays off until CheckWinShow returns, so it cannot be pressed again
        // meanwhile. Index 1 needs the button "name(1)" to exist, as it is used here without a
        // test.
        pressed->setEnabled(false);
        // The window takes the place of the list's frame (of the list itself where the
        // list has no frame of its own).
        QWidget* base = ctl<QWidget>(frame);
        // Only 接客状況 has a second control to fall back on, its list fgCustmer; for the other two
        // the same name is looked up again.
        if (base == nullptr)
            base = ctl<QWidget>(buttons == u"pbCustmer" ? QStringLiteral("fgCustmer") : frame);
        CheckWinShow(list, title, key, base);
        pressed->setEnabled(true);
        break;
    }
    case 2: {
        // A single checked item is enough to make the button clear: "0100" clears the list, "0000"
        // checks everything. A partly checked list therefore takes two presses to become fully
        // checked.
        const bool anyChecked = list->ShortCheckCode().contains(u'1');
        if (list == m_ofgCustmer.get()) {
            if (anyChecked) {
                // Only clearing asks, since it loses a selection; checking all does not. "No" is
                // the default button, so a hasty Enter keeps the checks, and the return skips the
                // refresh because nothing changed.
                const int answer = MsgBox::show(
                    QStringLiteral("接客状況チェックをクリアします。\n操作を中止する場合は「いいえ」をクリックしてください。"),
                    MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                    QStringLiteral("接客状況一括クリア"), this);
                if (answer != MsgBox::vbYes)
                    return;
                list->UncheckAll();
            } else {
                list->CheckAll();
            }
        } else if (anyChecked) {
            list->UncheckAll();
        } else {
            list->CheckAll();
        }
        // Brings an open enlarged window up to date once, after the whole list has changed.
        checkListChecked(list);
        break;
    }
    default:
        break;
    }
}

void fCustSrch::pbSyubetu_Click(int index) { checkButtonClick(QStringLiteral("pbSyubetu"), index); }
void fCustSrch::pbTokusyoku_Click(int index) { checkButtonClick(QStringLiteral("pbTokusyoku"), index); }
void fCustSrch::pbCustmer_Click(int index) { checkButtonClick(QStringLiteral("pbCustmer"), index); }

// Button indexes 0 to 2 match the cases of checkButtonClick, and a button the layout does not have
// is skipped. The lambda copies name and i because it outlives the loop.
void fCustSrch::wireCheckButtons() {
    for (const char* array : {"pbSyubetu", "pbTokusyoku", "pbCustmer"}) {
        const QString name = QString::fromLatin1(array);
        for (int i = 0; i < 3; ++i)
            if (auto* b = ctl<QAbstractButton>(name, i))
                connect(b, &QAbstractButton::clicked, this, [this, name, i] { checkButtonClick(name, i); });
    }
}

// The three check lists must exist before this call, as their pointers are taken here. ExitFocus
// hands over key and shift by reference down to EnterFocus, so a change made there reaches the
// list that emitted the signal.
void fCustSrch::connectCheckLists() {
    connect(m_ofgTokusen.get(), &cVFCheckGrid::ItemChecked, this,
            [this](QString& n, bool& v) { ofgTokusen_ItemChecked(n, v); });
    connect(m_ofgTokusyoku.get(), &cVFCheckGrid::ItemChecked, this,
            [this](QString& n, bool& v) { ofgTokusyoku_ItemChecked(n, v); });
    connect(m_ofgCustmer.get(), &cVFCheckGrid::ItemChecked, this,
            [this](QString& n, bool& v) { ofgCustmer_ItemChecked(n, v); });
    connect(m_ofgTokusen.get(), &cVFCheckGrid::ExitFocus, this, [this](int& k, int& s) { ofgTokusen_ExitFocus(k, s); });
    connect(m_ofgTokusyoku.get(), &cVFCheckGrid::ExitFocus, this, [this](int& k, int& s) { ofgTokusyoku_ExitFocus(k, s); });
    connect(m_ofgCustmer.get(), &cVFCheckGrid::ExitFocus, this, [this](int& k, int& s) { ofgCustmer_ExitFocus(k, s); });
}

// The tab order knows controls, not the check-list objects around them, so the three handlers name
// the grid control as the place from which focus moves on.
void fCustSrch::ofgTokusen_ExitFocus(int& keyCode, int& shift) {
    m_tabOrder->EnterFocus(ctl(QStringLiteral("fgTokusen")), keyCode, shift);
}

void fCustSrch::ofgTokusyoku_ExitFocus(int& keyCode, int& shift) {
    m_tabOrder->EnterFocus(ctl(QStringLiteral("fgTokusyoku")), keyCode, shift);
}

void fCustSrch::ofgCustmer_ExitFocus(int& keyCode, int& shift) {
    m_tabOrder->EnterFocus(ctl(QStringLiteral("fgCustmer")), keyCode, shift);
}
