// fAgentMastEx: the agent kind tabs ("元付業者向け", "客付業者向け", "オーナー向け") and
// what a switch arranges: the enabled and locked controls of the opening mode, the tab
// colours, the tab's commands, the input page, the property list resets and 選択
// presets, the mail pane at load, and the agent number box's own handlers.
//
// tabGyosya is a QTabBar: a change of the selected tab runs the switch (also when code
// selects another tab), and a click on the tab already selected runs it again.
// SelectTab(n) runs it for a tab selected from code, also when it is selected already.

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPalette>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "agent/GyosyaListState.h"
#include "agent/fAgentMastEx.h"
#include "core/accounts/cPassWord.h"
#include "core/config/ConfigSetting.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/mShellKt_text.h"
#include "mail/mMail_history.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "property/search/cSQLEstBuilder.h"
#include "property/search/IEstSrch.h"
#include "ui/grid/FlexGrid.h"

namespace {

// The button face colour of the style.
unsigned buttonFace() {
    const QColor c = QPalette().color(QPalette::Button);
    return VbControl::bgr(c.red(), c.green(), c.blue());
}

// The buttons whose enabled state the input mode and the agent shown decide; the
// walk over the window's controls leaves them alone.
bool ownStateButton(const QString& name) {
    static const QStringList names = {u"pbComd(0)"_qs,       u"pbComd(2)"_qs,      u"pbDocument"_qs,
                                      u"pbKouza"_qs,         u"pbMailGyousya(0)"_qs, u"pbMailGyousya(1)"_qs,
                                      u"pbYubinSrch(0)"_qs,  u"pbYubinSrch(1)"_qs, u"pbReturn"_qs,
                                      u"pbWeb"_qs};
    return names.contains(name);
}

// Val of a text: its leading number (blanks ignored), 0 when none.
qint64 leadingNumber(const QString& text) {
    // Blanks are skipped between digits too, so "12 34abc" gives 1234, while "abc12" stops at once
    // and gives 0.
    QString digits;
    for (const QChar c : text) {
        if (c == u' ' || c == u'\t')
            continue;
        // isDigit also accepts digits of other scripts, such as full-width ones; the second test
        // ends the number at those.
        if (!c.isDigit() || c.unicode() > 0x7F)
            break;
        digits += c;
    }
    // Eighteen digits always fit a qint64; a longer run is cut rather than failing and turning
    // into 0.
    return digits.left(18).toLongLong();
}

} // namespace

// ---- the switch ----

void fAgentMastEx::SelectTab(int tab) {
    // Tabs count from 1 here and from 0 in the tab bar. Values outside 1 to 3 are ignored, which
    // covers a PrevTabIndex of 0.
    if (tab < 1 || tab > 3)
        return;
    // QTabBar sends no change signal when the index stays the same, so the handler has to be
    // called directly in that case.
    if (m_tabGyosya->currentIndex() == tab - 1)
        tabGyosya_Click();
    else
        m_tabGyosya->setCurrentIndex(tab - 1);
}

// Runs a switch in stages: lock the window, refuse a tab that the agent or the password rules out,
// rebuild what depends on the kind, reload the lists, then unlock. It can run nested, because
// going back to the previous tab selects that tab from inside this method.
void fAgentMastEx::tabGyosya_Click() {
    const int T = m_tabGyosya->currentIndex() + 1;
    // A tab bar without a current tab reports -1, which makes T 0.
    if (T < 1 || m_unloaded)
        return;
    auto* gyosyaNo = ctl<VbTextBox>(QStringLiteral("txtGyosyaNo"));

    // The controls stay locked while the lists are rebuilt, so an early exit below must unlock
    // them itself, leave that to the nested run it starts, or be the nested run whose caller
    // unlocks them.
    EnableWindowControls(false);
    TabSwitching = true;
    ctl<QWidget>(QStringLiteral("ssfMail"))->hide();
    ctl<QWidget>(QStringLiteral("ssfFax"))->hide();
    if (auto* tel = ctl<FlexGrid>(QStringLiteral("VsGyosyaTelList")); tel->isVisible()) {
        tel->setRows(1);
        tel->hide();
    }
    // Saved while CurrentKind still names the tab being left; it changes further down.
    if (GyosyaLayoutChanged == 1)
        SaveGyosyaGridLayout();
    // Taken now because a refused password clears the box. It serves only the two modes opened for
    // a caller's agent, hence 0 in mode 0.
    const qint64 shownNo = OpenMode == 0 ? 0 : leadingNumber(gyosyaNo->text());
    CloseMailSrch();

    // The caller's agent decides which tabs it may be shown on.
    if (OpenMode == 1 || OpenMode == 2) {
        int kinds = 0;
        try {
            ldb::Recordset rs = m_data[0]->recordset();
            if (rs.isOpen() && !(rs.bof() && rs.eof())) {
                rs.moveFirst();
                kinds = rs[u"業者種別"].value().toInt();
            }
        } catch (const AppError&) {
            kinds = 0; // no row to go by: every tab may be entered
        }
        bool refused = false;
        // The kind is a sum of bits (1 元付, 2 客付, 4 オーナー). Kinds 1 to 3 lack the owner bit and are
        // kept off tab 3 only; 4 may enter tab 3 alone; 5, being 1+4, is kept off tab 2; 6, being
        // 2+4, off tab 1. Kind 7 and an unknown kind may enter every tab.
        switch (kinds) {
        case 1:
        case 2:
        case 3:
            refused = T == 3;
            break;
        case 4:
            refused = T == 1 || T == 2;
            break;
        case 5:
            refused = T == 2;
            break;
        case 6:
            refused = T == 1;
            break;
        default:
            break;
        }
        // This is the nested run started by a refusal below. It only takes the flag back and
        // stops; the outer run then unlocks the controls and drops TabSwitching.
        if (SkipTabClick) {
            SkipTabClick = false;
            return;
        }
        if (refused) {
            // Without a previous tab there is nothing to return to, and the selection stays where
            // it is. The flag must be raised before SelectTab, because the nested run happens
            // inside that call.
            if (PrevTabIndex >= 1) {
                SkipTabClick = true;
                SelectTab(PrevTabIndex);
            }
            EnableWindowControls(true);
            TabSwitching = false;
            return;
        }
    }

    // The owner tab asks the owner-data password once per window.
    if (!NotOwnerPass && !OwnerPassGiven && T == 3) {
        // The prompt is skipped when NotOwnerPass is set or the password was accepted earlier in
        // this window.
        if (!PassWord().ShowInput(cPassWord::Owner)) {
            if (gyosyaNo->isEnabled())
                gyosyaNo->clear();
            if (PrevTabIndex >= 1) {
                // The run for the previous tab ends the switch with the controls enabled.
                SelectTab(PrevTabIndex);
            } else {
                // Refused on the window's first tab: there is no tab to go back to, and the
                // window closes as it would at a normal close.
                m_closeAtStart = true;
                EnableWindowControls(true);
                TabSwitching = false;
                // While the window isn't visible yet, only m_closeAtStart records that it has to
                // close.
                if (isVisible())
                    closeAtStart();
            }
            return;
        }
        // Set only after the password is accepted, so a refusal leads to the prompt again at the
        // next try.
        OwnerPassGiven = true;
    }

    if (OpenMode == 0 && builtInMailer())
        ctl<FlexGrid>(QStringLiteral("VsMailList"))->setRows(1);

    // A click on the tab already shown runs this method again but skips the rebuilding;
    // PrevTabIndex still holds the old tab here because it is updated near the end.
    const bool realSwitch = T != PrevTabIndex;
    if (realSwitch) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        AgentZisya = 0;
        // The helpers called from here on read CurrentKind instead of taking the tab as a
        // parameter, so it has to be set before them.
        CurrentKind = qint16(T - 1);
        SetTabBackColor(T == 3 ? QStringLiteral("&H00FFDFBF") : QStringLiteral("&H00C0E0FF"));
        if (OpenMode == 0) {
            if (!gyosyaNo->text().trimmed().isEmpty()) {
                // With an agent number in the box, the window goes back to input mode 0.
                // setChecked on a button already checked sends no signal, so its handler is called
                // directly then.
                auto* newEntry = ctl<QAbstractButton>(QStringLiteral("RbnInpMode"), 0);
                if (newEntry->isChecked())
                    RbnInpMode_Click(0, true);
                else
                    newEntry->setChecked(true);
            }
            const QList<QWidget*> windows = QApplication::topLevelWidgets();
            // Closing one window can destroy another one in this list; the QPointer turns null in
            // that case and the entry is skipped.
            for (const QPointer<QWidget> w : windows)
                if (w && qstrcmp(w->metaObject()->className(), "fAgentSrch") == 0)
                    w->close();
        }
        ArrangeTabControls();
        ApplyInputMode();
        ResetPaneSelect();

        // The lists of kinds are bit tests written out: 1, 3, 5, 7 for 元付, 2, 3, 6, 7 for 客付 and 4
        // to 7 for オーナー. The query stays in a member because later reloads use it again, and it
        // must end inside its WHERE clause, since the caller's agent is added below with AND.
        if (T == 1)
            GyosyaListQuery =
                m_sqlBuilder->Utilities().GetQueryCollection(QStringLiteral("lst-moto")) +
                QStringLiteral(" WHERE 業者No>0 AND (業者種別=1 OR 業者種別=3 OR 業者種別=5 OR 業者種別=7)");
        else if (T == 2)
            GyosyaListQuery = QStringLiteral(
                "SELECT * FROM 業者マスタ WHERE 業者No>0 AND (業者種別=2 Or 業者種別=3 Or 業者種別=6 Or 業者種別=7)");
        else
            GyosyaListQuery =
                m_sqlBuilder->Utilities().GetQueryCollection(QStringLiteral("lst-owner")) +
                QStringLiteral(" WHERE 業者No>0 AND (業者種別=4 OR 業者種別=5 OR 業者種別=6 OR 業者種別=7)");

        if (OpenMode == 1 || OpenMode == 2) {
            // As with the input mode, an already checked button sends no signal and needs the
            // direct call.
            auto* normal = ctl<QAbstractButton>(QStringLiteral("rbnChange"), 0);
            if (normal->isChecked())
                rbnChange_Click(0, true);
            else
                normal->setChecked(true);
            if (T == 1 || T == 3) {
                ctl<QAbstractButton>(QStringLiteral("optGyoMail"), 1)->setChecked(true);
                ClearBukkenList();
            }
        } else {
            try {
                // A database error is shown and the switch goes on, so the code at the end still
                // restores the cursor and unlocks the controls.
                DBQuery_Search_G(GyosyaListQuery, GyosyaSortItems, GyosyaSortOrder);
                GyosyaList_Get(GyosyaListQuery);
            } catch (const AppError& e) {
                showError(e, {.title = QStringLiteral("業者マスタ"), .procedure = QStringLiteral("fAgentMastEx.tabGyosya_Click")});
            }
            QString source;
            if (T == 2) {
                m_gyosyaGrid->setLeftCol(1);
                ClearGyosyaFields();
                // The client tab asks for its property list without a condition, whereas the other
                // two pass 物件番号=0. The data source number is the tab number: 1, 2 or 3.
                BukkenListGet(m_data[2], QString(), source, QString(), QString());
            } else {
                ctl<QAbstractButton>(QStringLiteral("optGyoMail"), 1)->setChecked(true);
                ClearGyosyaFields();
                BukkenListGet(T == 1 ? m_data[1] : m_data[3], QString(), source, QStringLiteral("物件番号=0"), QString());
            }
        }
    }
    // Dropped before the caller's agent is shown, so ShowGyosyaOnTab runs with the flag down.
    TabSwitching = false;

    if (gyosyaNo->text().isEmpty()) {
        auto* document = ctl<QWidget>(QStringLiteral("pbDocument"));
        VbControl::setBackColor(document, buttonFace());
        document->setToolTip(QStringLiteral("ファイルが保存されていません"));
        // This lasts past the unlocking at the end, because pbDocument is among the buttons that
        // EnableWindowControls leaves alone.
        document->setEnabled(false);
    }

    if (OpenMode == 1 || OpenMode == 2) {
        // The first run with a number in the box fixes the caller's agent; later runs keep it even
        // if the box has been emptied since.
        if (CallerGyosyaNo.isEmpty() && shownNo > 0)
            CallerGyosyaNo = QString::number(shownNo);
        qint32 number = 0;
        // Without a usable caller number the condition asks for agent -1, which can't match beside
        // 業者No>0, so the list comes out empty instead of showing every agent.
        const QString condition = QStringLiteral(" AND 業者No=") + QString::number(CallerNumber(number) ? number : -1);
        // A repeated click on the same tab doesn't rebuild the query. For agent 12 it then already
        // ends with " AND 業者No=12" and mustn't get the condition twice.
        if (!GyosyaListQuery.endsWith(condition))
            GyosyaListQuery += condition;
        ShowGyosyaOnTab();
        try {
            GyosyaList_Get(GyosyaListQuery);
        } catch (const AppError& e) {
            showError(e, {.title = QStringLiteral("業者マスタ"), .procedure = QStringLiteral("fAgentMastEx.tabGyosya_Click")});
        }
    }

    if (realSwitch) {
        m_bukkenPages->setCurrentIndex(CurrentKind);
        // Row 0 is the heading, so a grid of 6 rows shows 5件; the lower bound covers a grid
        // without even that row.
        ctl<QLabel>(QStringLiteral("lblBukkenCnt"))
            ->setText(QString::number(std::max(0, bukkenGrid(CurrentKind)->Rows() - 1)) + QStringLiteral("件"));
        ResetAllSendRibbon();
        // Pairs with the wait cursor set above under the same condition; Qt stacks override
        // cursors, so the two calls must stay balanced.
        QApplication::restoreOverrideCursor();
    }

    // Updated only now, since the refusals and the test for a real switch need the tab that was
    // left.
    PrevTabIndex = qint16(T);
    // Comes after the property list is loaded, as it writes into the rows present at that moment.
    PresetBukkenSelect();
    auto* summary = ctl<QLabel>(QStringLiteral("lblGBukken"));
    summary->clear();
    if (T == 2) {
        setStatusPanelText(3, QString());
    } else if (!gyosyaNo->text().isEmpty() && (OpenMode != 0 || selectedViewTab() != u"MAIL")) {
        // Tab 1 asks for the 元付 counts and tab 3 for the owner counts; the client tab shows none.
        summary->setText(GetBukkenStatusText(gyosyaNo->text(), T == 1 ? 1 : 4));
    }

    // Besides unlocking, this hides the controls of modes 1 and 2 once more. ArrangeTabControls
    // may have made pbKyakuPage or pbPrint visible in between, so it has to run after that.
    EnableWindowControls(true);
    if (gyosyaNo->isEnabled() && InputMode == 2)
        gyosyaNo->setFocus();
    // The property search starts empty after a switch.
    IEstSrch::DeleteSearchItemsFile(SearchItemsFile());
    // Catches a layout change flagged during the switch itself.
    if (GyosyaLayoutChanged == 1)
        SaveGyosyaGridLayout();
    m_gyosyaGrid->setEnabled(true);
}

QString fAgentMastEx::SearchItemsFile() const {
    return IEstSrch::SearchItemsFileFor(const_cast<fAgentMastEx*>(this));
}

// ---- controls of the opening mode ----

void fAgentMastEx::EnableWindowControls(bool enabled) {
    // TabStripLocked outlasts a switch: while it is set, unlocking the window leaves the tabs
    // disabled.
    m_tabGyosya->setEnabled(enabled && !TabStripLocked);
    m_activeTabs->tabBar()->setEnabled(enabled);
    for (FlexGrid* grid : findChildren<FlexGrid*>())
        grid->setEnabled(enabled);
    for (QAbstractButton* b : findChildren<QAbstractButton*>()) {
        // Tool buttons, checkable buttons and those with a state of their own are skipped;
        // otherwise the final unlock would enable buttons that the input mode had turned off.
        if (qobject_cast<QToolButton*>(b) != nullptr || ownStateButton(b->objectName()) || b->isCheckable())
            continue;
        // The exact class name is compared, so classes derived from QPushButton with their own
        // meta-object are left alone too.
        if (qstrcmp(b->metaObject()->className(), "QPushButton") == 0)
            b->setEnabled(enabled);
    }

    // The rest runs on locking and unlocking alike, whatever the parameter says. Mode 2 locks the
    // inputs and hides the most buttons, mode 1 hides fewer and keeps the inputs usable, and mode
    // 0 hides nothing.
    QStringList hidden;
    if (OpenMode == 2) {
        ctl<QWidget>(QStringLiteral("Frame4"))->setEnabled(false);
        for (VbTextBox* box : findChildren<VbTextBox*>())
            box->setLocked(true);
        // Locked, not disabled: they show their values as they are.
        for (const QString& name : {u"cmbKeiyaku"_qs, u"cmbRank"_qs})
            ctl<VbComboBox>(name)->setLocked(true);
        for (int i = 0; i < 3; ++i)
            ctl<QWidget>(QStringLiteral("chkSyubetu"), i)->setEnabled(false);
        hidden = {u"pbComd(0)"_qs,      u"pbComd(2)"_qs, u"pbComd(3)"_qs,     u"pbYubinSrch(0)"_qs,
                  u"pbYubinSrch(1)"_qs, u"pbReset"_qs,   u"pbKyakuPage"_qs,   u"pbReturn"_qs,
                  u"pbFaxSet"_qs,       u"pbPlacement"_qs, u"pbPrint"_qs};
    } else if (OpenMode == 1) {
        hidden = {u"pbComd(0)"_qs, u"pbComd(3)"_qs,     u"pbReset"_qs,
                  u"pbKyakuPage"_qs, u"pbPlacement"_qs, u"pbPrint"_qs};
    }
    if (OpenMode == 1 || OpenMode == 2)
        hidden << u"lblSrchCnt"_qs << u"RbnInpMode(0)"_qs << u"RbnInpMode(1)"_qs;
    for (const QString& name : hidden)
        if (QWidget* w = ctl<QWidget>(name))
            w->hide();
}

void fAgentMastEx::SetTabBackColor(const QString& colour) {
    // Takes a VB colour text such as "&H00FFDFBF", with or without a closing "&". The bytes run
    // blue, green, red, so this one is red BF, green DF, blue FF, a light blue; "&H00C0E0FF" is a
    // light orange.
    QString hex = colour.trimmed();
    if (hex.startsWith(u"&H", Qt::CaseInsensitive))
        hex = hex.mid(2);
    if (hex.endsWith(u'&'))
        hex.chop(1);
    bool ok = false;
    const unsigned value = hex.toUInt(&ok, 16);
    // A text that isn't hexadecimal leaves the present colours as they are.
    if (!ok)
        return;
    const QStringList names = {u"Frame2"_qs,         u"frGyosya"_qs,        u"frCmdBtn(2)"_qs,
                               u"Frame4"_qs,         u"frGyosya_home"_qs,   u"Frame3"_qs,
                               u"Frame5"_qs,         u"frmMinMaxButton"_qs, u"frmResizeBotton"_qs,
                               u"SSActiveTabs2"_qs,  u"lblGBukken"_qs,      u"lbl業者メール"_qs,
                               u"lbl業者Fax"_qs,     u"chkSyubetu(0)"_qs,   u"chkSyubetu(1)"_qs,
                               u"chkSyubetu(2)"_qs,  u"chkZisya"_qs};
    for (const QString& name : names)
        if (QWidget* w = ctl<QWidget>(name)) {
            // A Qt child widget doesn't normally fill its own background, so the colour might not
            // show without this.
            w->setAutoFillBackground(true);
            VbControl::setBackColor(w, value);
        }
}

void fAgentMastEx::ArrangeTabControls() {
    const int tab = CurrentKind + 1;
    const bool client = tab == 2;
    const bool notOwner = tab != 3;
    ctl<QWidget>(QStringLiteral("pbKyakuPage"))->setVisible(notOwner);
    auto* zisya = ctl<VbCheckBox>(QStringLiteral("chkZisya"));
    // Cleared on every real switch, so that the box can't stay ticked while it is hidden on the
    // other tabs.
    zisya->setValue(0);
    zisya->setVisible(client);
    for (const QString& name : {u"optGyoMail(2)"_qs, u"RbnAllGyousya"_qs, u"optGyoMail(0)"_qs, u"pbStencilPrint"_qs,
                                u"chkStencilPrint"_qs})
        ctl<QWidget>(name)->setVisible(client);
    for (const QString& name : {u"pbZumen"_qs, u"ChkEasy"_qs, u"pbPrint"_qs})
        ctl<QWidget>(name)->setVisible(notOwner);
    // optGyoMail(2) is hidden outside the client tab and mustn't stay the chosen option there.
    // Since choosing it disables cmbMailType, that box is enabled again along with the move to
    // option 1. This also happens on entering the client tab.
    if (ctl<QAbstractButton>(QStringLiteral("optGyoMail"), 2)->isChecked()) {
        ctl<QWidget>(QStringLiteral("cmbMailType"))->setEnabled(true);
        ctl<QAbstractButton>(QStringLiteral("optGyoMail"), 1)->setChecked(true);
    }
}

// The second input page is open to the owner tab only. The other tabs choose page 0 first and
// disable the button of page 1 afterwards; the owner tab keeps the page that was chosen.
void fAgentMastEx::ResetPaneSelect() {
    auto* home = ctl<QAbstractButton>(QStringLiteral("rbnSelect"), 1);
    if (CurrentKind == 0 || CurrentKind == 1) {
        auto* office = ctl<QAbstractButton>(QStringLiteral("rbnSelect"), 0);
        if (office->isChecked())
            rbnSelect_Click(0, true);
        else
            office->setChecked(true);
        // Disabled after the first page is chosen, so the user isn't left on a page whose button
        // is off.
        home->setEnabled(false);
    } else {
        home->setEnabled(true);
    }
}

void fAgentMastEx::ClearBukkenList() {
    // The client tab keeps its property list, which isn't tied to the agent shown.
    if (CurrentKind != 0 && CurrentKind != 2)
        return;
    EmptyBukkenGrid(CurrentKind);
    if (OpenMode == 0)
        ctl<FlexGrid>(QStringLiteral("VsMailList"))->setRows(1);
    ctl<QLabel>(QStringLiteral("lblBukkenCnt"))->setText(QStringLiteral("0件"));
}

namespace {

// The 選択 cells of a property grid hold the Jet Boolean texts "-1" and "0".
void markAll(FlexGrid* grid, bool on) {
    if (grid == nullptr)
        return;
    const int col = grid->ColIndex(QStringLiteral("選択"));
    // A grid without a 選択 column is left untouched.
    if (col < 0)
        return;
    // Starts at 1 because row 0 holds the headings.
    for (int row = 1; row < grid->Rows(); ++row)
        grid->setTextMatrix(row, col, on ? QStringLiteral("-1") : QStringLiteral("0"));
}

} // namespace

// The 元付 and owner tabs start with every property marked, the client tab with none.
void fAgentMastEx::PresetBukkenSelect() {
    markAll(bukkenGrid(CurrentKind), CurrentKind != 1);
}

void fAgentMastEx::ClearBukkenSelect() {
    markAll(bukkenGrid(CurrentKind), false);
}

void fAgentMastEx::CloseMailSrch() {
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    // The window is found by its class name, which needs no header of that class; the QPointer
    // skips one that an earlier close has destroyed.
    for (const QPointer<QWidget> w : windows)
        if (w && qstrcmp(w->metaObject()->className(), "fMailSrch") == 0)
            w->close();
}

bool fAgentMastEx::builtInMailer() const {
    return ConfigSetting.OutlookMode == 2;
}

// In mode 0 the mail tab simply follows the mailer setting. In the other modes tab 0 is disabled,
// so the mail tab becomes the current one, or, without the built-in mailer, the whole pane is
// folded away.
void fAgentMastEx::ArrangeMailPane() {
    QTabBar* tabs = m_activeTabs->tabBar();
    const bool mailer = builtInMailer();
    if (OpenMode == 0) {
        ReadInputPaneSettings();
        if (mailer)
            ctl<QAbstractButton>(QStringLiteral("ssSelectMail"), 0)->setChecked(true);
        tabs->setTabVisible(1, mailer);
    } else {
        tabs->setTabEnabled(0, false);
        if (mailer) {
            ctl<QAbstractButton>(QStringLiteral("ssSelectMail"), 0)->setChecked(true);
            tabs->setTabVisible(1, true);
            tabs->setTabEnabled(1, true);
            m_activeTabs->setCurrentIndex(1);
            ReadInputPaneSettings();
        } else {
            tabs->setTabVisible(1, false);
            // The View pane is collapsed and its bar locked.
            QWidget* view = m_splitter->widget(2);
            // QSplitter respects a minimum height, which has to go before the pane can shrink to
            // 0.
            view->setMinimumHeight(0);
            QList<int> sizes = m_splitter->sizes();
            if (sizes.size() == 3) {
                // The height of the pane passes to its neighbour, so the total stays the same:
                // 200, 300, 150 becomes 200, 450, 0.
                sizes[1] += sizes[2];
                sizes[2] = 0;
                m_splitter->setSizes(sizes);
            }
            view->setMaximumHeight(0);
            // Handle 2 is the one between panes 1 and 2; disabled, it can't be dragged to open the
            // pane again.
            m_splitter->handle(2)->setEnabled(false);
            m_viewLocked = true;
        }
    }
    if (mailer)
        mMail::LoadGridColumnLayout(QStringLiteral("Gyousya-Mail"), *ctl<FlexGrid>(QStringLiteral("VsMailList")),
                                    QStringLiteral("ML"));
}

// Only shows the three controls; a later ArrangeTabControls or EnableWindowControls may hide them
// again for the tab or the opening mode.
void fAgentMastEx::SetOptionalButtons() {
    for (const QString& name : {u"pbPlacement"_qs, u"pbKyakuPage"_qs, u"optGyoMail(2)"_qs})
        ctl<QWidget>(name)->setVisible(true);
}

// ---- the agent number box ----

void fAgentMastEx::txtGyosyaNo_GotFocus() {
    for (const QString& name : {u"VsGyosyaTelList"_qs, u"ssfMail"_qs, u"ssfFax"_qs})
        ctl<QWidget>(name)->hide();
    // Takes the user back to the first input page, but only while the number can be edited.
    if (ctl<QWidget>(QStringLiteral("txtGyosyaNo"))->isEnabled()) {
        auto* office = ctl<QAbstractButton>(QStringLiteral("rbnSelect"), 0);
        if (!office->isChecked())
            office->setChecked(true);
    }
}

void fAgentMastEx::txtGyosyaNo_Change() {
    mShellKt::StripForbiddenChars(ctl<QWidget>(QStringLiteral("txtGyosyaNo")), 0);
}

void fAgentMastEx::CheckNumeric(const QString& value, bool& notNumeric) {
    bool ok = false;
    value.trimmed().toDouble(&ok);
    notNumeric = !ok;
}

bool fAgentMastEx::IsAgentNumberText(const QString& text) {
    // Nothing is trimmed here, so " 12" is refused; the limit of nine digits keeps the number
    // within qint32.
    if (text.isEmpty() || text.size() > 9)
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// ---- ribbons and options ----

void fAgentMastEx::rbnSelect_Click(int index, bool value) {
    // The ribbon that loses the selection reports false; only the one gaining it does the work.
    if (!value)
        return;
    for (const QString& name : {u"ssfMail"_qs, u"ssfFax"_qs, u"VsGyosyaTelList"_qs})
        ctl<QWidget>(name)->hide();
    for (int i = 0; i < 2; ++i) {
        auto* ribbon = ctl<QAbstractButton>(QStringLiteral("rbnSelect"), i);
        QPalette p = ribbon->palette();
        p.setColor(QPalette::ButtonText, i == index ? QColor(0, 0, 255) : QColor(0, 0, 0));
        ribbon->setPalette(p);
    }
    m_inputPages->setCurrentIndex(index == 1 ? 1 : 0);
    // The first run, while Tag is still empty, sets up colours and page but stops before moving
    // the focus; later runs go on to the first box of the page.
    if (property("Tag").toString().isEmpty()) {
        setProperty("Tag", QStringLiteral("Load"));
        return;
    }
    QWidget* first = index == 1 ? ctl<QWidget>(QStringLiteral("txtYubin"), 1) : ctl<QWidget>(QStringLiteral("txtGyosyaName"));
    if (first != nullptr && first->isEnabled())
        first->setFocus();
}

void fAgentMastEx::optGyoMail_Click(int index) {
    auto* type = ctl<VbComboBox>(QStringLiteral("cmbMailType"));
    if (index == 2) {
        // Option 2 works with the first mail type only, so that entry is chosen before the box is
        // disabled.
        type->setListIndex(0);
        type->setEnabled(false);
    } else {
        type->setEnabled(true);
    }
}

void fAgentMastEx::ResetAllSendRibbon() {
    auto* all = ctl<QAbstractButton>(QStringLiteral("RbnAllSend"));
    // Caption and state change together; a ribbon that isn't pressed keeps its caption.
    if (all->isChecked()) {
        all->setChecked(false);
        all->setText(QStringLiteral("全選択"));
    }
}
