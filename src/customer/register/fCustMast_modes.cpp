// fCustMast: the three edit modes (0 new, 1 edit, 2 copy): the mode ribbons, the
// set-up of the inputs for a mode, the reset of every input to an empty record and
// the undo state of the wish check lists.

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "core/shellkt/mShellKt_dates.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/log/ErrorInfo.h"
#include "customer/register/fCustMast.h"
#include "matching/wish/mMatchingHelper.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "platform/vb/Clock.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cVFCheckGrid.h"

namespace {

// kPressed marks the pressed ribbon and also the box where typing starts in a mode (name or
// customer number). kOpen marks boxes that accept input, kGrey the locked number box.
constexpr unsigned kPressed = CustColour(0x80FFFF);
constexpr unsigned kReleased = CustColour(0xFCFA9C);
constexpr unsigned kGrey = CustColour(0xE0E0E0);
constexpr unsigned kOpen = CustColour(0xFFFFC0);

} // namespace

// Selects a mode from code. The three check marks are set first, then the click handler runs with
// value true, because a handler call with false does nothing. An index outside 0 to 2 would
// uncheck all three ribbons and change no mode.
void fCustMast::pressRibbon(int index) {
    for (int i = 0; i < 3; ++i)
        ctl<QToolButton>(QStringLiteral("ssRibon"), i)->setChecked(i == index);
    ssRibon_Click(index, true);
}

// Changes the edit mode in two stages: first it decides whether the current inputs may be given
// up, then it either sets intEditMode and rebuilds the form, or puts the earlier ribbon back.
// intEditMode is written only once the change is accepted, so until then it still names the mode
// being left.
void fCustMast::ssRibon_Click(int index, bool value) {
    if (!value || index < 0 || index > 2)
        return;
    CloseMailSrch();
    CloseCheckWin();
    // While this flag is up, ReloadMail keeps its count out of the status panel. The guard lowers
    // it on each way out, the early returns included. It sets false and does not restore an
    // earlier value, so after the nested call at the end the flag is already down.
    gblnReadData = true;
    const auto readDone = qScopeGuard([this] { gblnReadData = false; });

    for (int i = 0; i < 3; ++i)
        VbControl::setBackColor(ctl<QWidget>(QStringLiteral("ssRibon"), i), i == index ? kPressed : kReleased);
    QWidget* ribbon = ctl<QWidget>(QStringLiteral("ssRibon"), index);
    // A Tag of "1" is a one-time mark set by the refusal path below. It is used up here, and the
    // return skips SetupEditMode, so the inputs the user chose to keep are not cleared.
    if (VbControl::tag(ribbon) == u"1") {
        VbControl::setTag(ribbon, QString());
        intEditMode = qint16(index);
        return;
    }

    auto* no = ctl<VbTextBox>(QStringLiteral("TxKyakuNo"));
    const bool deleting = VbControl::tag(ctl<QWidget>(QStringLiteral("pbDelete"))) == u"1";
    // The Tag of TxKyakuNo holds the number of the loaded record, while its text is whatever
    // stands in the box. The tests for a loaded record therefore go by the Tag.
    const bool loaded = !no->tag().isEmpty();
    bool goOn = true;
    switch (index) {
    case 0:
        setRegisterPicture(QStringLiteral("SAVE"));
        // Starting a new record asks about discarding only when a record is loaded. During a
        // delete (pbDelete tagged "1") the question is skipped and the change goes through.
        if (!deleting && loaded)
            goOn = ConfirmDiscardChanges(no->tag(), false);
        break;
    case 1:
        // The number box is brought back in line with the loaded record: with Tag "120" and text
        // "125" it returns to "120", and with no record loaded a typed "125" is emptied. Only a
        // form with neither a record nor a typed number reaches the discard question.
        if (deleting || loaded || !no->text().isEmpty()) {
            if (no->text() != no->tag())
                no->setText(no->tag());
        } else {
            goOn = ConfirmDiscardChanges(QString(), true);
        }
        break;
    case 2:
        // With a record loaded nothing is cleared, as its values are what gets copied. Without one
        // the inputs are emptied here, because the copy branch of SetupEditMode does not call
        // ClearInputs itself.
        if (!deleting && !loaded) {
            goOn = ConfirmDiscardChanges(QString(), true);
            if (goOn)
                ClearInputs();
        }
        break;
    }

    if (goOn) {
        // Has to be set before SetupEditMode, which chooses its branch from intEditMode.
        intEditMode = qint16(index);
        if (index == 1)
            setRegisterPicture(QStringLiteral("SAVE"));
        else if (index == 2)
            setRegisterPicture(QStringLiteral("COPY"));
        SetupEditMode();
        if (index == 0) {
            // ClearInputs deliberately leaves cmbSyubetu alone, so a new record gets its first
            // entry here.
            ctl<VbComboBox>(QStringLiteral("cmbSyubetu"))->setListIndex(0);
            ctl<QWidget>(QStringLiteral("pbPhMailSend"))->setEnabled(false);
            ctl<QWidget>(QStringLiteral("pbMailSend"))->setEnabled(false);
        }
        // Comes after the set-up, so that checks remembered for the former record are not offered
        // for undo on the new one.
        ClearCheckUndo();
        return;
    }

    // Refused: the previous mode's ribbon is pressed again and only recoloured.
    setEnabled(true);
    // intEditMode still holds the mode before the click. Refusing "new" while in mode 1 gives 1,
    // and refusing "edit" while in mode 2 gives 2.
    int previous = 0;
    if (index == 0)
        previous = intEditMode == 1 ? 1 : 2;
    else if (index == 1)
        previous = intEditMode == 2 ? 2 : 0;
    else
        previous = intEditMode == 1 ? 1 : 0;
    // The mark must be in place before the nested call. It makes that call return after
    // recolouring, so the recursion goes one level deep and no second question is asked.
    VbControl::setTag(ctl<QWidget>(QStringLiteral("ssRibon"), previous), QStringLiteral("1"));
    for (int i = 0; i < 3; ++i)
        ctl<QToolButton>(QStringLiteral("ssRibon"), i)->setChecked(i == previous);
    ssRibon_Click(previous, true);
}

// Arranges the form for one of four cases: a new record, a loaded record to edit, an empty search
// form (mode 1 with nothing loaded) and a copy. The branches share a pattern: place the focus, let
// SetInputMode set nearly all controls alike, then apply the exceptions. Exceptions placed before
// SetInputMode would be overwritten. An error is shown and not passed on, so the caller continues
// with a form that may be only partly set up.
void fCustMast::SetupEditMode() {
    try {
        ctl<QWidget>(QStringLiteral("VsIconHelp"))->hide();
        auto* toroku = ctl<QPushButton>(QStringLiteral("pbToroku"));
        toroku->setText(QStringLiteral(" 登録"));
        toroku->setEnabled(true);
        setRegisterBlink(false);
        blnSeiyakuPending = false;

        auto* no = ctl<VbTextBox>(QStringLiteral("TxKyakuNo"));
        auto* name = ctl<VbTextBox>(QStringLiteral("TxKyaku"));
        auto* emailSrch = ctl<VbTextBox>(QStringLiteral("txtEmailSrch"));
        // Read before any branch runs, since ClearInputs empties this Tag.
        const bool loaded = !no->tag().isEmpty();
        const QStringList keys = {QStringLiteral("txtCustCode"), QStringLiteral("txTel"), QStringLiteral("TxKyaku"),
                                  QStringLiteral("txtFurigana"), QStringLiteral("TxHandy")};
        // Reopens the five boxes a customer can be searched by. It must follow SetInputMode(1),
        // which has just locked and greyed them.
        auto openKeys = [&] {
            for (const QString& k : keys) {
                VbControl::setBackColor(ctl<QWidget>(k), kOpen);
                ctl<QWidget>(k)->setEnabled(true);
            }
        };
        auto showEmailSearch = [&] {
            emailSrch->clear();
            VbControl::setBackColor(emailSrch, kOpen);
            emailSrch->setEnabled(true);
            emailSrch->show();
            emailSrch->raise();
        };

        if (intEditMode == 0) {
            // A disabled widget cannot take the focus, so the name box is enabled first. The
            // number box is disabled only after the focus has moved away from it.
            name->setEnabled(true);
            VbControl::setFocus(name);
            mShellKt::WaitSeconds(0.01f);
            SetInputMode(0);
            VbControl::setBackColor(no, kGrey);
            no->setEnabled(false);
            // SetInputMode(0) has just enabled this button and CombMode, so they are switched off
            // again after it. The same holds for pbDocument and the two mail buttons further down.
            ctl<QWidget>(QStringLiteral("pbHtyEdit"))->setEnabled(false);
            ctl<QWidget>(QStringLiteral("CombMode"))->setEnabled(false);
            ClearInputs();
            // SetInputMode judged the stations by the line still selected before ClearInputs ran.
            // With the line now emptied, they have to be closed by hand.
            ctl<QWidget>(QStringLiteral("CobEkinm1"))->setEnabled(false);
            ctl<QWidget>(QStringLiteral("CobEkinm2"))->setEnabled(false);
            VbControl::setBackColor(name, kPressed);
            m_ssattb->setCurrentIndex(0);
            m_ssHope->setCurrentIndex(0);
            ctl<QWidget>(QStringLiteral("pbDocument"))->setEnabled(false);
            // The copied wish is dropped, and pbKiboPaint below goes off together with it.
            mMatchingHelper::ResetMatchingCondition(CopyHope);
            ctl<QWidget>(QStringLiteral("pbKiboPaint"))->setEnabled(false);
            m_ssattb->setCurrentIndex(0);
            // ClearInputs has put pLoadFlg back to the value it found, so this tests the caller's
            // loading state and not the one raised during the clearing.
            if (!pLoadFlg)
                pbSizeButton_Click(1);
            ctl<QWidget>(QStringLiteral("pbMailSend"))->setEnabled(false);
            ctl<QWidget>(QStringLiteral("pbPhMailSend"))->setEnabled(false);
            ctl<QWidget>(QStringLiteral("lblSchedulCount"))->setProperty("Tag", QStringLiteral("0"));
            ClearSchedulDetail();
            emailSrch->hide();
        } else if (intEditMode == 1 && loaded) {
            name->setEnabled(true);
            VbControl::setFocus(name);
            VbControl::setBackColor(no, kGrey);
            no->setEnabled(false);
            mShellKt::WaitSeconds(0.01f);
            SetInputMode(0);
            VbControl::setBackColor(no, kGrey);
            VbControl::setBackColor(name, kPressed);
            ctl<QWidget>(QStringLiteral("pbKiboCopy"))->setEnabled(true);
            ctl<QWidget>(QStringLiteral("pbKiboPaint"))->setEnabled(false);
            ctl<QWidget>(QStringLiteral("pbDocument"))->setEnabled(true);
            ctl<QWidget>(QStringLiteral("pbHtyEdit"))->setEnabled(true);
            emailSrch->hide();
        } else if (intEditMode == 1) {
            ClearInputs();
            VbControl::setBackColor(no, kPressed);
            no->setEnabled(true);
            VbControl::setFocus(no);
            mShellKt::WaitSeconds(0.01f);
            SetInputMode(1);
            openKeys();
            ctl<QWidget>(QStringLiteral("pbDocument"))->setEnabled(false);
            showEmailSearch();
            pbSizeButton_Click(0);
        } else if (intEditMode == 2) {
            setRegisterBlink(true);
            VbControl::setBackColor(no, kOpen);
            no->setEnabled(true);
            VbControl::setFocus(no);
            mShellKt::WaitSeconds(0.01f);
            SetInputMode(1);
            VbControl::setBackColor(no, kPressed);
            openKeys();
            if (loaded)
                emailSrch->hide();
            else
                showEmailSearch();
        }
        // Runs after the branches, because ClearInputs unticks the check boxes of the input pane.
        CheckAllHope();
        UpdateDocumentButton();
        ctl<QWidget>(QStringLiteral("VsCustList"))->hide();
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fCustMast.SetupEditMode")});
    }
}

// Resets text and Tag together, so that no value of the former record survives in either. pLoadFlg
// is raised during the work and then returned to its earlier value, which lets a caller that is
// itself loading keep its flag.
void fCustMast::ClearInputs() {
    const bool wasLoading = pLoadFlg;
    pLoadFlg = true;
    const QDate today = Clock::today();
    const QString shortToday = today.toString(QStringLiteral("yy/MM/dd"));
    QWidget* root = m_port->widget();

    for (VbTextBox* box : root->findChildren<VbTextBox*>()) {
        if (qobject_cast<VbComboBox*>(box->parentWidget()) != nullptr)
            continue;  // the text part of an editable combo
        // The number box loses its text here but keeps its Tag until the other inputs are done. Up
        // to that point the Tag still names the old record.
        if (box->objectName() != u"TxKyakuNo")
            box->setTag(QString());
        // These two dates start at today in both text and Tag: 8 July 2015 gives "15/07/08".
        if (box->objectName() == u"txtDate(0)" || box->objectName() == u"txtDate(2)") {
            box->setText(shortToday);
            box->setTag(shortToday);
        } else {
            box->setText(QString());
        }
    }
    for (VbTextArea* area : root->findChildren<VbTextArea*>()) {
        area->setTag(QString());
        area->setText(QString());
    }
    for (VbComboBox* combo : root->findChildren<VbComboBox*>()) {
        combo->setTag(QString());
        const QString name = combo->objectName();
        // Year, month and part of the month also start at today. On 8 July 2015 the first two
        // become "2015" and "07", and the third is what GetJunText returns for "8".
        if (name == u"cmbNyuuY" || name == u"cmbNyuuM" || name == u"cmbNyuuJun") {
            const QString value = name == u"cmbNyuuY"   ? today.toString(QStringLiteral("yyyy"))
                                  : name == u"cmbNyuuM" ? today.toString(QStringLiteral("MM"))
                                                        : mShellKt::GetJunText(QString::number(today.day()));
            combo->setText(value);
            combo->setTag(value);
        } else if (name == u"cmbSyubetu") {
            // keeps its selection
        } else if (!combo->isEditable()) {
            combo->setListIndex(combo->count() > 0 ? 0 : -1);
        } else {
            combo->setText(QString());
        }
    }
    // Here the entries themselves go, not just the selection, as they belong to the former record.
    ctl<VbComboBox>(QStringLiteral("CobHistory"))->clear();
    ctl<VbComboBox>(QStringLiteral("CobHideHty"))->clear();
    // The mail pane's search words sit outside the input pane; an empty record has none.
    ctl<VbTextBox>(QStringLiteral("txtSearch"))->setTag(QString());
    ctl<VbTextBox>(QStringLiteral("txtSearch"))->setText(QString());
    ctl<VbComboBox>(QStringLiteral("cmbSearchWay"))->setTag(QString());
    ctl<VbComboBox>(QStringLiteral("cmbSearchWay"))->setListIndex(0);
    for (VbCheckBox* check : root->findChildren<VbCheckBox*>()) {
        check->setTag(QStringLiteral("0"));
        check->setValue(0);
    }

    ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->setTag(QString());
    ctl<QWidget>(QStringLiteral("chkEmail"))->setProperty("text", QStringLiteral("Email"));
    ctl<QWidget>(QStringLiteral("ChkKeitai"))->setProperty("text", QStringLiteral("携帯Email"));
    ResetAddressLabels();
    // A check list may not exist yet, hence the null test.
    for (cVFCheckGrid* list : {ofgCustmer, ofgSyumoku, ofgTokusen, ofgTokusyoku})
        if (list != nullptr)
            list->Clear();
    // Cuts the three lists down to row 0. It runs again as the last step, so they end with that
    // one row whatever the calls in between have put into them.
    auto cutLists = [this] {
        for (const char* name : {"VsSch1", "VsSch2", "VsMailList"})
            ctl<FlexGrid>(QString::fromLatin1(name))->setRows(1);
    };
    cutLists();
    ctl<QLabel>(QStringLiteral("lbSearchYMD"))->setText(today.toString(QStringLiteral("yyyy/MM")));
    MakeSchedulDisp(today.toString(QStringLiteral("yyyy")), today.toString(QStringLiteral("MM")));
    // The ten stored wishes are emptied along with the data and icon of their tabs. If only one
    // side were reset, a tab could still be marked for a wish that is gone.
    for (int i = 0; i < 10; ++i) {
        mMatchingHelper::ResetMatchingCondition(HopeMatch[std::size_t(i)]);
        m_ssHope->setTabData(i, QString());
        m_ssHope->setTabIcon(i, QIcon());
    }
    // Restored before the e-mail lists are built, so those calls run under the caller's flag.
    pLoadFlg = wasLoading;
    InitEmailCombo();
    InitPhEmailCombo();
    colourKind(0);
    cutLists();
}

// Forgets the remembered checks without touching the current ones. Both lists may still be null.
void fCustMast::ClearCheckUndo() {
    if (ofgTokusen != nullptr)
        ofgTokusen->setUndoCheckCode(QString());
    if (ofgTokusyoku != nullptr) {
        ofgTokusyoku->setUndoCheckCode(QString());
        ofgTokusyoku->setUndoCheckText(QString());
    }
}
