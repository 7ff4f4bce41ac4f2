// fEstSrchEx: the number-specified search of tab 5 (its three pages, adding and
// deleting entries, the entry boxes) and the tab change that enables and colours the
// condition controls.
#include "property/search/fEstSrchEx.h"
#include "property/search/EstWherePhrase.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include "core/input/cAsciiCode.h"
#include "core/input/cShadowTextBox.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Largest number of entries on one page, not counting the header row. The message in pbAdd_Click
// spells the number out itself, so the two must change together.
constexpr int kQuickRows = 30;
const QString kOnColour = QStringLiteral("background-color: #FFFFC0;");
const QString kOffColour = QStringLiteral("background-color: #E0E0E0;");
const QString kButtonFace = QStringLiteral("background-color: palette(button);");

// Builds the object name of a control array element: "txtQuick" and 1 give "txtQuick(1)".
QString indexed(const char* name, int i) { return QString::fromLatin1(name) + u'(' + QString::number(i) + u')'; }

} // namespace

// Uses the where-phrase code's own parser, so an entry is judged by the same rule in both places.
// An empty result means the text is not a property number; the number 0 would still be a result.
std::optional<qint32> fEstSrchEx::QuickPropertyNumber(const QString& entry) {
    return EstWherePhrase::propertyNumber(entry);
}

// Meant to run once, after the controls exist: a second call would connect every handler again,
// and one click on delete would then ask twice.
void fEstSrchEx::connectQuickHandlers() {
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    auto* tab5 = control(QStringLiteral("txtQuick(0)"))->parentWidget();
    // Null when the tab has no grid layout; the placing of pages 1 and 2 is then skipped.
    auto* layout = qobject_cast<QGridLayout*>(tab5->layout());
    for (int i = 0; i < 3; ++i) {
        QAbstractButton* ribbon = button(indexed("rbnQuick", i));
        group->addButton(ribbon, i);
        // An exclusive group also signals the button that is released, so only the one going down
        // changes the page.
        connect(ribbon, &QAbstractButton::toggled, this, [this, i](bool down) {
            if (down)
                ShowQuickPage(i);
        });
        VbTextBox* box = txt(indexed("txtQuick", i));
        FlexGrid* list = qobject_cast<FlexGrid*>(control(indexed("fgQuick", i)));
        list->setSelectionMode(FlexGrid::SelListBox);
        // Lets the form see the list's key presses, which quickListEvent needs for the Delete key.
        list->installEventFilter(this);
        // Pages 1 and 2 show where page 0 does.
        if (i > 0 && layout != nullptr) {
            int row = 0, col = 0, rs = 0, cs = 0;
            // Reads the cell and span of page 0's box, then puts this page's box in the same cell.
            // The lists below are treated likewise. Sharing a cell works only because
            // ShowQuickPage keeps one page visible at a time.
            layout->getItemPosition(layout->indexOf(txt(QStringLiteral("txtQuick(0)"))), &row, &col, &rs, &cs);
            layout->addWidget(box, row, col, rs, cs);
            layout->getItemPosition(layout->indexOf(control(QStringLiteral("fgQuick(0)"))), &row, &col, &rs, &cs);
            layout->addWidget(list, row, col, rs, cs);
        }
        connect(box, &VbTextBox::Change, this, [box] { mShellKt::StripForbiddenChars(box, 0); });
        connect(box, &VbTextBox::KeyDown, this, [this](int& key, int&) {
            // Enter adds the entry like the button does. The key is set to 0 to mark it as used.
            if (key == 13) {
                key = 0;
                pbAdd_Click();
            }
        });
        // Only page 0 takes property numbers, so only its typing is limited to digits. The pattern
        // is set at each key press because m_ascii belongs to the form, not to this box. Pasted
        // text does not come this way and is checked in pbAdd_Click.
        if (i == 0)
            connect(box, &VbTextBox::KeyPress, this, [this](int& key) {
                m_ascii->StyleReset();
                m_ascii->setPressChar(QStringLiteral("[0-9]"));
                m_ascii->KeyAsciiConv(key, true);
            });
    }
    connect(button(QStringLiteral("pbDel")), &QAbstractButton::clicked, this, [this] { pbDel_Click(); });
    // Called directly, since no button has been toggled yet. It matches GetQuickIndex, which gives
    // 0 while no button is down.
    ShowQuickPage(0);
}

// The button states are the only record of the current page; no separate field has to be kept in
// step.
int fEstSrchEx::GetQuickIndex() const {
    for (int i = 0; i < 3; ++i)
        if (button(indexed("rbnQuick", i))->isChecked())
            return i;
    return 0;
}

void fEstSrchEx::ShowQuickPage(int page) {
    for (int i = 0; i < 3; ++i) {
        button(indexed("rbnQuick", i))->setStyleSheet(i == page ? kOnColour : kButtonFace);
        control(indexed("txtQuick", i))->setVisible(i == page);
        control(indexed("fgQuick", i))->setVisible(i == page);
    }
    // Qt reports a widget on a hidden tab as not visible, so showing a page while another tab is
    // open does not try to move the focus.
    if (VbTextBox* box = txt(indexed("txtQuick", page)); box->isEnabled() && box->isVisible())
        box->setFocus();
}

// Adds the current page's text as a new last row. Row 0 is the header and column 1 holds the
// entries. Every refusal returns before the box is cleared, so the text stays there to be
// corrected.
void fEstSrchEx::pbAdd_Click() {
    FlexGrid* grid = nullptr;
    VbTextBox* box = nullptr;
    const int index = GetQuickControls(grid, box);
    const QString value = box->text().trimmed();
    if (value.isEmpty())
        return;
    // A property number is a whole number: anything else (a paste) never reaches the list.
    if (index == 0 && !QuickPropertyNumber(value))
        return;
    // The header row and the entry column must exist before the count and the duplicate search
    // below, which both take row 0 as the header.
    if (grid->Rows() < 1)
        grid->setRows(1);
    if (grid->Cols() < 2)
        grid->setCols(2);
    // With 30 entries the grid has 31 rows, and 31 - 1 >= 30 refuses the next one. This comes
    // before the duplicate search, so a full list reports the limit even for a repeated entry.
    if (grid->Rows() - 1 >= kQuickRows) {
        MsgBox::show(QStringLiteral("追加できるのは30個までです。"), MsgBox::vbOKOnly | MsgBox::vbCritical,
                     QStringLiteral("追加不可"), this);
        return;
    }
    // Compared as text without regard to case, so "abc" is refused when "ABC" is listed.
    for (int r = 1; r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, 1).compare(value, Qt::CaseInsensitive) == 0) {
            MsgBox::show(QStringLiteral("既に追加されています。"), MsgBox::vbOKOnly | MsgBox::vbCritical,
                         QStringLiteral("追加不可"), this);
            return;
        }
    grid->setRows(grid->Rows() + 1);
    const int row = grid->Rows() - 1;
    grid->setTextMatrix(row, 1, value);
    // Raises a low row to 300 but keeps one that is already taller.
    grid->setRowHeight(row, qMax(300, grid->RowHeight(row)));
    grid->setTopRow(row);
    grid->ShowCell(row, 1);
    box->setText(QString());
    if (box->isVisible() && box->isEnabled())
        box->setFocus();
}

// Reached from the delete button and from the Delete key. It works on the page shown, and any
// answer but Yes leaves the list as it was.
void fEstSrchEx::pbDel_Click() {
    FlexGrid* grid = nullptr;
    VbTextBox* box = nullptr;
    const int index = GetQuickControls(grid, box);
    QList<int> rows = grid->SelectedRows();
    if (rows.isEmpty())
        return;
    const QString title = button(indexed("rbnQuick", index))->text() + QStringLiteral("の削除");
    if (MsgBox::show(QString::number(rows.size()) + QStringLiteral("個削除します。\nよろしいですか？"),
                     MsgBox::vbYesNo | MsgBox::vbQuestion, title, this)
        != MsgBox::vbYes)
        return;
    // The kept entries in their order, written back from the first row.
    QStringList kept;
    // The selected row numbers refer to the grid as it is now, so the texts are collected before
    // it is resized. With A, B, C in rows 1 to 3 and row 2 selected, A and C are kept, the grid
    // shrinks to 3 rows, and C moves up to row 2.
    for (int r = 1; r < grid->Rows(); ++r)
        if (!rows.contains(r))
            kept << grid->TextMatrix(r, 1);
    grid->setRows(1 + int(kept.size()));
    for (int r = 0; r < kept.size(); ++r)
        grid->setTextMatrix(r + 1, 1, kept[r]);
}

// Sets every condition control for the current tab. The order matters: the loop gives general
// states, the click handlers then refine them, and the analysis locks come last so that nothing
// here undoes them.
void fEstSrchEx::EnableConditionTab() {
    CloseCheckWindow();
    // Tabs are counted from 1 here. Tab 5 searches by number alone, so the ordinary conditions are
    // switched off there.
    const int tab = m_tabs->currentIndex() + 1;
    const bool enabled = tab != 5;
    const QString colour = enabled ? kOnColour : kOffColour;
    const bool agentFixed = m_agentType == 1 || m_agentType == 3;
    static const QStringList untouchedTexts{QStringLiteral("txtKakunin"), QStringLiteral("txtQuick(0)"),
                                            QStringLiteral("txtQuick(1)"), QStringLiteral("txtQuick(2)"),
                                            QStringLiteral("txtFindText")};
    static const QStringList uncolouredCombos{QStringLiteral("cobConnect"),  QStringLiteral("cobConnect1"),
                                              QStringLiteral("cobConnect2"), QStringLiteral("cobConnect3"),
                                              QStringLiteral("cobClass"),    QStringLiteral("cobRange")};
    static const QStringList untouchedButtons{QStringLiteral("pbAdd"),  QStringLiteral("pbDel"),
                                              QStringLiteral("pbClose"), QStringLiteral("pbSort"),
                                              QStringLiteral("pbReset"), QStringLiteral("pbSearch")};
    const bool trainEmpty = cob(QStringLiteral("cobTrain"))->text().isEmpty();
    // Each control is handled by its type, and exceptions go by object name. A control of a type
    // not tested here keeps its state.
    for (QWidget* w : m_controlOrder) {
        const QString name = w->objectName();
        if (auto* t = qobject_cast<VbTextBox*>(w)) {
            if (untouchedTexts.contains(name))
                continue;
            bool on = enabled;
            // A text box overridden by its check box, or by a fixed agent type, must stay off even
            // on an enabled tab; otherwise each tab change would open it again.
            if (name == u"txtChikunensu" && chk(QStringLiteral("chkShinchiku"))->value() == 1)
                on = false;
            else if (name == u"txtWebComm" && chk(QStringLiteral("chkComment"))->value() == 1)
                on = false;
            else if (name == u"txtGyousya" && agentFixed)
                on = false;
            t->setEnabled(on);
            // txtGyousya follows the tab's colour even when a fixed agent type has disabled it.
            // The other boxes are coloured by their own state.
            t->setStyleSheet(name == u"txtGyousya" ? colour : on ? kOnColour : kOffColour);
        } else if (qobject_cast<QRadioButton*>(w) != nullptr) {
            w->setEnabled(enabled);
        } else if (qobject_cast<VbCheckBox*>(w) != nullptr) {
            if (name != u"chkDeadline")
                w->setEnabled(enabled);
        } else if (auto* c = qobject_cast<VbComboBox*>(w)) {
            c->setEnabled(enabled);
            // A station cannot be chosen without a line, so both station boxes stay off while
            // cobTrain is empty.
            if ((name == u"cobStation1" || name == u"cobStation2") && trainEmpty)
                c->setEnabled(false);
            if (uncolouredCombos.contains(name)) {
                if (name == u"cobConnect2" && agentFixed)
                    c->setEnabled(false);
            } else if (name == u"cobMoney" || name.startsWith(u"cobMoneyYY") || name.startsWith(u"cobMoneyMM")
                       || name.startsWith(u"cobMoneyDD")) {
                // set by the rent-change handler below
            } else if (name == u"cobChgQuery") {
                c->setStyleSheet(enabled ? QString() : kOffColour);
            } else if (name.startsWith(u"cobKakuYY") || name.startsWith(u"CobKakuMM") || name.startsWith(u"CobKakuDD")) {
                c->setStyleSheet(colour);
            } else {
                c->setStyleSheet(colour);
            }
        } else if (qobject_cast<QPushButton*>(w) != nullptr) {
            // These buttons work the same on all tabs, so their state is not changed here.
            if (untouchedButtons.contains(name) || name.startsWith(u"pbMove("))
                continue;
            if (name == u"pbQuickSave")
                w->setEnabled(enabled && !QFile::exists(AppEnv::nativePath(m_searchGridFilePath)));
            else
                w->setEnabled(enabled);
        }
    }
    // The 種目 list stays usable; 特選 and 特色 follow the tab.
    control(QStringLiteral("fgSyumoku"))->setEnabled(true);
    for (const QString& name : {QStringLiteral("fgTokusen"), QStringLiteral("fgTokusyoku")})
        control(name)->setEnabled(enabled);
    for (int i = 0; i < 3; ++i)
        for (const char* list : {"pbTokusen", "pbTokusyoku"})
            control(indexed(list, i))->setEnabled(enabled);
    // Runs after the loop, which has just enabled the controls without regard to this check box.
    if (enabled)
        chkKaku_Click();
    // The rent-change condition sets its own combos on every tab, tab 5 included.
    cobMoney_Click();

    // In this mode these conditions are fixed. The loop above may have enabled them again, so they
    // are locked on every call.
    if (m_showMode == 2 && m_analysisMode) {
        for (const QString& name : {QStringLiteral("cobTrain"), QStringLiteral("cobStation1"), QStringLiteral("cobStation2"),
                                    QStringLiteral("cobHeyaType"), QStringLiteral("cobClass")}) {
            cob(name)->setEnabled(false);
            cob(name)->setStyleSheet(kOffColour);
        }
        cob(QStringLiteral("cmbSyubetsu"))->setEnabled(false);
        // This index counts from 0, so 3 is the tab called 4 elsewhere in this method.
        m_tabs->setTabEnabled(3, false);
        control(QStringLiteral("pbQuickSave"))->setEnabled(false);
        control(QStringLiteral("pbQuickOpen"))->setEnabled(false);
    }
    if (enabled) {
        // The test also covers the analysis mode, where cobTrain has just been disabled and must
        // not take the focus.
        if (VbComboBox* train = cob(QStringLiteral("cobTrain")); train->isEnabled() && train->isVisible())
            train->setFocus();
        if (tab == 4 && m_findShadow)
            m_findShadow->ForceLostFocus();
    } else {
        // Shows the page chosen earlier again, which also puts the focus in its entry box if it
        // can take it.
        ShowQuickPage(GetQuickIndex());
    }
}

// The Delete key in a quick list deletes its selected entries.
bool fEstSrchEx::quickListEvent(QObject* watched, QEvent* e) {
    // Tested first because the cast to QKeyEvent below relies on it, and because it spares the
    // name lookups for other events.
    if (e->type() != QEvent::KeyPress)
        return false;
    for (int i = 0; i < 3; ++i)
        if (watched == control(indexed("fgQuick", i))) {
            if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
                pbDel_Click();
                // True reports Delete as handled, even when nothing was selected or the user
                // declined. Other keys return false, so the list can still use them, for example
                // to move the selection.
                return true;
            }
            return false;
        }
    return false;
}
