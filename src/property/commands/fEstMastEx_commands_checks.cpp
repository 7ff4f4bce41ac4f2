// fEstMastEx: the commands around the kind and specials check lists: the specials
// buttons pbTokusen (column count, enlarged window, check or clear all, back), the
// back button kept in step with the enlarged check-list window, and the shared
// column-count and enlarged-window operations (the features list uses them too).
//
// Column counts live in section CheckCols-1 of the data set's SysDat<n>.ini under
// "Tokusen<kind>" and "Tokusyoku<kind>"; the enlarged window keeps its own below them.
// Enter leaving a list follows the window's Enter order (set up with the lists).

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

#include "core/dialogs/dColumnsSet.h"
#include "core/dialogs/dVFCheckWin2.h"
#include "core/shellkt/mShellKt_forms.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/cPrivateProfile.h"
#include "property/register/fEstMastEx.h"
#include "ui/grid/cVFCheckGrid.h"

namespace {

const QString kSection = QStringLiteral("CheckCols-1");

bool checkWinLoaded() { return dVFCheckWin2::loaded(); }

// The tooltip of the check-all / clear-all button follows its list when the pointer
// comes over the list's buttons.
class CheckAllTipFilter : public QObject {
public:
    CheckAllTipFilter(fEstMastEx* window, cVFCheckGrid* fEstMastEx::*list, const QString& buttons)
        : QObject(window), m_window(window), m_list(list), m_buttons(buttons) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        cVFCheckGrid* list = m_window->*m_list;
        if ((e->type() == QEvent::Enter || e->type() == QEvent::MouseMove || e->type() == QEvent::ToolTip)
            && list != nullptr)
            m_window->ctl<QWidget>(m_buttons, 2)
                ->setToolTip(list->CheckCode().contains(u'1') ? QStringLiteral("ALLクリア") : QStringLiteral("ALLチェック"));
        return QObject::eventFilter(watched, e);
    }

private:
    fEstMastEx* m_window;
    cVFCheckGrid* fEstMastEx::*m_list;
    QString m_buttons;
};

} // namespace

void fEstMastEx::watchTokusenButtons() {
    auto* specials = new CheckAllTipFilter(this, &fEstMastEx::ofgTokusen, u"pbTokusen"_qs);
    auto* features = new CheckAllTipFilter(this, &fEstMastEx::ofgTokusyoku, u"pbTokusyoku"_qs);
    for (int i = 0; i < 4; ++i) {
        ctl<QWidget>(u"pbTokusen"_qs, i)->installEventFilter(specials);
        ctl<QWidget>(u"pbTokusyoku"_qs, i)->installEventFilter(features);
    }
}

void fEstMastEx::CheckWinBackEnable(bool value, QAbstractButton* button) {
    dVFCheckWin2::SetBackEnabled(value, button);
}

void fEstMastEx::CheckGridColumnsSet(cVFCheckGrid* list, const QString& key) {
    if (list == nullptr)
        return;
    auto* strip = findChild<QTimer*>(u"tmrInterval"_qs);
    const bool stripRunning = strip != nullptr && strip->isActive();
    if (stripRunning)
        strip->stop();
    const auto restart = qScopeGuard([strip, stripRunning] {
        if (stripRunning)
            strip->start();
    });
    dVFCheckWin2::AskColumnCount(this, list, SysDatPath, kSection, key);
}

void fEstMastEx::CheckWinShow(cVFCheckGrid* list, const QString& title, const QString& key, QWidget* owner,
                              QAbstractButton* back, VbTextBox* box) {
    dVFCheckWin2::ShowFor(this, list, title, SysDatPath, kSection, key, owner, back, box);
}

void fEstMastEx::ofgTokusen_ItemChecked(const QString& name, bool state) {
    Q_UNUSED(state);
    if (checkWinLoaded()) {
        dVFCheckWin2& w = dVFCheckWin2::instance();
        if (w.SourceCheckGrid() == nullptr || w.SourceCheckGrid() != ofgTokusen)
            return;
        w.RefreshChecked();
    }
    // A bulk change (no name) can be taken back; the user's own check cannot.
    CheckWinBackEnable(name.isEmpty(), ctl<QAbstractButton>(u"pbTokusen"_qs, 3));
}

void fEstMastEx::pbTokusen_Click(int index) {
    if (ofgTokusen == nullptr)
        return;
    const QString key = QStringLiteral("Tokusen") + QString::number(m_syubetu);
    auto* back = ctl<QAbstractButton>(u"pbTokusen"_qs, 3);
    switch (index) {
    case 0:
        CheckGridColumnsSet(ofgTokusen, key);
        // the list's SetFocus only scrolls: the grid takes the keyboard focus as well
        VbControl::setFocus(ofgTokusen->SourceVSFlexGridL());
        ofgTokusen->SetFocus();
        break;
    case 1: {
        auto* self = ctl<QWidget>(u"pbTokusen"_qs, 1);
        self->setEnabled(false);
        CheckWinShow(ofgTokusen, QStringLiteral("特選"), key, ctl<QWidget>(u"frTokusen"_qs), back, nullptr);
        self->setEnabled(true);
        break;
    }
    case 2: {
        const QString code = ofgTokusen->ShortCheckCode();
        if (code.contains(u'1')) {
            const int answer =
                MsgBox::show(QStringLiteral("特選チェックをクリアします。\r\n操作を中止する場合は「いいえ」をクリックしてください。"),
                             MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                             QStringLiteral("特選一括クリア"), this);
            if (answer != MsgBox::vbYes)
                return;
            if (code.contains(u'0'))
                ofgTokusen->setUndoCheckCode(ofgTokusen->CheckCode());
            ofgTokusen->UncheckAll();
        } else {
            ofgTokusen->CheckAll();
        }
        ofgTokusen_ItemChecked(QString(), false);
        CheckWinBackEnable(true, back);
        break;
    }
    case 3:
        ofgTokusen->Undo();
        ofgTokusen_ItemChecked(QString(), false);
        CheckWinBackEnable(false, back);
        break;
    default:
        break;
    }
}

// ---- the features list (特色) ----

void fEstMastEx::ofgTokusyoku_ItemChecked(const QString& name, bool state) {
    Q_UNUSED(state);
    if (checkWinLoaded()) {
        dVFCheckWin2& w = dVFCheckWin2::instance();
        if (w.SourceCheckGrid() == nullptr || w.SourceCheckGrid() != ofgTokusyoku)
            return;
        w.RefreshChecked();
    }
    CheckWinBackEnable(name.isEmpty(), ctl<QAbstractButton>(u"pbTokusyoku"_qs, 3));
}

void fEstMastEx::pbTokusyoku_Click(int index) {
    if (ofgTokusyoku == nullptr)
        return;
    const QString key = QStringLiteral("Tokusyoku") + QString::number(m_syubetu);
    auto* back = ctl<QAbstractButton>(u"pbTokusyoku"_qs, 3);
    auto* text = ctl<VbTextBox>(u"txtTokusyoku"_qs);
    switch (index) {
    case 0:
        CheckGridColumnsSet(ofgTokusyoku, key);
        // the list's SetFocus only scrolls: the grid takes the keyboard focus as well
        VbControl::setFocus(ofgTokusyoku->SourceVSFlexGridL());
        ofgTokusyoku->SetFocus();
        break;
    case 1: {
        auto* self = ctl<QWidget>(u"pbTokusyoku"_qs, 1);
        self->setEnabled(false);
        CheckWinShow(ofgTokusyoku, QStringLiteral("特色"), key, ctl<QWidget>(u"frTokusyoku"_qs), back, text);
        self->setEnabled(true);
        break;
    }
    case 2: {
        const QString code = ofgTokusyoku->ShortCheckCode();
        if (code.contains(u'1')) {
            if (MsgBox::show(QStringLiteral("特色チェックをクリアします。\r\n操作を中止する場合は「いいえ」をクリックしてください。"),
                             MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                             QStringLiteral("特色一括クリア"), this)
                != MsgBox::vbYes)
                return;
            if (code.contains(u'0')) {
                ofgTokusyoku->setUndoCheckCode(ofgTokusyoku->CheckCode());
                ofgTokusyoku->setUndoCheckText(text->text());
            }
            ofgTokusyoku->UncheckAll();
        } else {
            ofgTokusyoku->CheckAll();
        }
        ofgTokusyoku_ItemChecked(QString(), false);
        CheckWinBackEnable(true, back);
        break;
    }
    case 3:
        ofgTokusyoku->Undo();
        ofgTokusyoku_ItemChecked(QString(), false);
        CheckWinBackEnable(false, back);
        break;
    default:
        break;
    }
}
