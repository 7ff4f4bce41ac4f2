// fEstPrnt: the switches of list type, property kind, agent kind and paper, the layout
// of a non-property list saved when the screen leaves it, and the small texts.

#include <QDateEdit>
#include <QTimeEdit>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "core/config/SettingsPaths.h"
#include "core/input/cHistory.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/AgentWindows.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/mQuery.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "print/listscreen/fEstPrnt.h"
#include "property/search/IEstSrch.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mVSFlex.h"
#include "ui/WaitPointer.h"

namespace {

// Reacts to the switches of the print list screen by swapping the grid's content and showing the
// controls that belong to it. OptPrint_Click guards OptPrint_ClickBody, which first saves the
// layout of the list being left, then refills the grid and records the new button in
// m_shownButton. Changes of kind and agent kind refill the grid too, while a paper change only
// refills the pattern list. LayoutMarker tells whether a layout waits to be saved, and it has to
// be read before it is cleared. While m_setupMark is set, title history and pattern updates are
// skipped; pLoadFlg marks the first load.
const QString kCheck = QStringLiteral("選択");

int agentKind(const fEstPrnt* w) {
    const auto* listing = w->findChild<QPushButton*>(QStringLiteral("rbGyousya(0)"));
    // A missing button counts as kind 1, the same as an unchecked one.
    return listing != nullptr && listing->isChecked() ? 0 : 1;
}

} // namespace

int fEstPrnt::titleHistoryKind(int button) const {
    switch (button) {
    case 3: return 2;
    case 4: return 3;
    // The agent list has two histories, 4 and 5, chosen by the radio button at the time of the
    // call.
    case 6: return agentKind(this) == 0 ? 4 : 5;
    default: return 1;
    }
}

void fEstPrnt::setTitleHistory(int kind) {
    if (m_history)
        m_history->SetHistory(kind, 1, QString());
    // The delete button is switched off with every change of history, even when m_history is null.
    findChild<QWidget*>(QStringLiteral("pbDelete"))->setEnabled(false);
}

void fEstPrnt::colourListButtons(int pressed) {
    for (int i = 0; i < 7; ++i) {
        QPushButton* b = optPrint(i);
        if (b == nullptr)
            continue;
        b->setStyleSheet(i == pressed ? QStringLiteral("background-color: rgb(0,255,255); color: rgb(0,0,255);")
                                      : QStringLiteral("background-color: rgb(255,192,128); color: black;"));
    }
}

void fEstPrnt::paintKindCombo(int kind) {
    static const QColor colours[] = {QColor(192, 255, 192), QColor(255, 224, 192), QColor(192, 192, 255), QColor(255, 255, 192)};
    const QColor c = colours[kind >= 0 && kind < 3 ? kind : 3];
    VbControl::setBackColor(m_cobSyubetu, VbControl::bgr(c.red(), c.green(), c.blue()));
    // A closed drop-down list paints its button colour: it shows the kind's colour too.
    QPalette p = m_cobSyubetu->palette();
    p.setColor(QPalette::Button, c);
    m_cobSyubetu->setPalette(p);
}

void fEstPrnt::removeCheckColumn() {
    const int c = m_grid->ColIndex(kCheck);
    if (c <= 0)
        return;
    // The column is moved to the end because lowering the column count drops the last one. With 12
    // columns and the marks in column 1, it moves to column 11 and the count becomes 11, so the
    // others keep their order.
    m_grid->setColPosition(c, m_grid->Cols() - 1);
    m_grid->setCols(m_grid->Cols() - 1);
}

// ---- list type switch

void fEstPrnt::OptPrint_Click(int index, bool value) {
    // Only the button being switched on does work; the call for the one released ends here.
    if (!value)
        return;
    m_lvwCust->hide();
    WaitPointer wait;
    try {
        OptPrint_ClickBody(index);
    } catch (const std::exception& e) {
        const auto [number, description] = errorInfo(e);
        MsgBox::show(QStringLiteral("ErrNumer:") + QString::number(number) + QStringLiteral("\r\nErrDescription:") + description,
                     MsgBox::vbCritical, QStringLiteral("データ読み込みエラー"), this);
    }
    // Stands after the catch, so the loading state ends even when the switch failed.
    pLoadFlg = false;
}

void fEstPrnt::placeListUnderGuide(bool guide) {
    const int top = guide ? 208 : 170;
    // The bottom edge is taken before the move, so only the top shifts: a list at 170 with height
    // 400 ends at 570, and with the guide it starts at 208 with height 362. The height never goes
    // below 100, even if the bottom then moves down.
    const int bottom = m_grid->y() + m_grid->height();
    m_grid->setGeometry(m_grid->x(), top, m_grid->width(), std::max(100, bottom - top));
}

void fEstPrnt::OptPrint_ClickBody(int index) {
    // Kept from before the switch, because the code below needs to know which list is being left.
    const int shown = m_shownButton;
    if (index != 5)
        m_lvwCust->hide();
    if (!LayoutMarker().isEmpty() && !pLoadFlg) {
        // Leaving 6 saves for any other target, while leaving 3 or 4 saves only towards 0, 1 or 2.
        // This must come before the refill, since SaveListLayout works on the columns now in the
        // grid, and before the marker is cleared, since it reads that too.
        if ((index == 0 || index == 1 || index == 2 || shown == 6) && (shown == 3 || shown == 4 || shown == 6) && shown != index)
            SaveListLayout(shown);
        setLayoutMarker(QString());
    }
    colourListButtons(index);
    findChild<QLabel*>(QStringLiteral("sslbl"))->setText(optPrint(index)->text() + QStringLiteral("を印刷します"));

    const auto show = [this](const char16_t* name, bool on) {
        if (QWidget* w = findChild<QWidget*>(QString::fromUtf16(name)))
            w->setVisible(on);
    };
    auto* orvot = findChild<QPushButton*>(QStringLiteral("pbOrvot"));
    auto* sprout = findChild<QPushButton*>(QStringLiteral("pbSprout"));
    auto* pellorin = findChild<QPushButton*>(QStringLiteral("pbPellorin"));
    QWidget* printSet = findChild<QWidget*>(QStringLiteral("pbPrintSet"));

    if (isPropertyButton(index)) {
        // Moving between two property buttons keeps the rows already loaded. A query runs only
        // when the grid held another kind of list, or on the first load, and it keeps the last
        // search.
        if (shown == 3 || shown == 4 || shown == 6 || pLoadFlg) {
            if (!m_setupMark)
                setTitleHistory(1);
            RefreshBukkenList(m_syubetu, false);
        }
        ShowCsvSettingLabel(0);
        show(u"frCust", false);
        show(u"frAgent", false);
        orvot->hide();
        if (index == 0 && !m_sproutFolder.isEmpty()) {
            // The button takes the place of pbOrvot, which was just hidden.
            sprout->move(orvot->pos());
            sprout->show();
        } else {
            sprout->hide();
        }
        pellorin->setVisible(index == 0 && m_portal);
        // The print settings button is positioned inside m_frmCommand, so the frame's own x is
        // added to line the check box up with it. Button 0 puts the box back at its opening
        // position further down.
        m_chkAllPreview->move(m_frmCommand->x() + printSet->x(), m_chkAllPreview->y());
        show(u"frNukitori", index == 1);
        show(u"frGyosya", index == 2);
        show(u"frGuide", index == 5);
        placeListUnderGuide(index == 5);
        if (index == 5) {
            m_chkAllPreview->hide();
            // Read once, so that date and time come from the same moment even around midnight.
            const QDateTime now = Clock::now();
            findChild<QDateEdit*>(QStringLiteral("dtpDate"))->setDate(now.date());
            findChild<QTimeEdit*>(QStringLiteral("dtpTime"))->setTime(now.time());
            if (const int c = m_grid->ColIndex(kCheck); c > 0)
                m_grid->setColHidden(c, false);
        } else {
            if (index == 0)
                m_chkAllPreview->move(m_allPreviewOpeningPos);
            m_chkAllPreview->show();
            if (index != 1)
                chkAllPreview_Click();
        }
        show(u"cobSyubetu", true);
        show(u"ssSyubetu", true);
        show(u"frSyubetu", true);
        // Set only after the list has loaded: if the query throws, the former button stays
        // recorded as the shown one.
        m_shownButton = index;
        CheckAllRows();
    } else {
        m_chkAllPreview->hide();
        show(u"frNukitori", false);
        show(u"frGyosya", false);
        show(u"frGuide", false);
        placeListUnderGuide(false);
        show(u"cobSyubetu", false);
        show(u"ssSyubetu", false);
        show(u"frCust", index == 3);
        show(u"frAgent", index == 6);
        sprout->hide();
        pellorin->hide();
        orvot->setVisible(index != 4 && !m_orvotFolder.isEmpty());
        if (!m_setupMark)
            setTitleHistory(titleHistoryKind(index));
        // The agent list gives 3 or 4, following the checked agent radio button.
        ShowCsvSettingLabel(index == 3 ? 1 : index == 4 ? 2 : 3 + agentKind(this));
        // Prepares AgentListQuery, which the refill below takes for button 6.
        if (index == 6)
            SetAgentListQuery();
        // The grid's cells keep the window colour; the list colour is the second one.
        m_grid->setBackColorAlternate(index == 3   ? int(VbControl::bgr(249, 252, 194))
                                      : index == 4 ? int(VbControl::bgr(249, 213, 145))
                                                   : int(VbControl::bgr(255, 232, 149)));
        removeCheckColumn();
        // A reference, so RefreshListGrid works on the member itself and not on a copy.
        ListQuery& query = index == 3 ? CustListQuery : index == 4 ? SendListQuery : AgentListQuery;
        const int code = index == 3 ? 1 : index == 4 ? 2 : 6;
        const qint32 count = mQuery::RefreshListGrid(query, *m_grid, *m_data, true, code, 1, false, nullptr);
        m_pnlCount->setText(QString::number(count) + (index == 3 ? QStringLiteral("人") : index == 4 ? QStringLiteral("件") : QStringLiteral("社")));
        m_shownButton = index;
        CheckAllRows();
    }
    if (!m_setupMark)
        FillPatternCombo(GetFormatIndex(), findChild<VbComboBox*>(QStringLiteral("CombPaperSize"))->listIndex(),
                         m_cobSyubetu->listIndex(), findChild<VbComboBox*>(QStringLiteral("CombPattern"))->listIndex());
}

// ---- kind switch

void fEstPrnt::cobSyubetu_Click() {
    WaitPointer wait;
    // Both frames stay disabled during the reload, so no second command can start from them. Each
    // way out, the error path included, has to enable them again.
    m_frmCommand->setEnabled(false);
    m_frmBotton->setEnabled(false);
    try {
        const int listType = GetFormatIndex();
        const int index = m_cobSyubetu->listIndex();
        m_syubetu = index;
        paintKindCombo(index);
        // During the first load only the kind and its colour are taken over; the list and
        // m_lastKind stay as they are.
        if (!pLoadFlg) {
            // Choosing the same kind again does not query, so a search in force is kept.
            if (index != m_lastKind) {
                if (SearchPending().isEmpty())
                    IEstSrch::DeleteSearchItemsFile(SearchItemsFile());
                // The reset drops the search conditions from the builder, so the new kind starts
                // with its unfiltered list.
                RefreshBukkenList(m_syubetu, true);
                CheckAllRows();
            }
            // Assigned after the reload: if that throws, the old value remains and choosing the
            // kind again retries it.
            m_lastKind = qint16(index);
            FillPatternCombo(listType, findChild<VbComboBox*>(QStringLiteral("CombPaperSize"))->listIndex(), index,
                             findChild<VbComboBox*>(QStringLiteral("CombPattern"))->listIndex());
        }
    } catch (const std::exception& e) {
        const auto [number, description] = errorInfo(e);
        m_frmCommand->setEnabled(true);
        m_frmBotton->setEnabled(true);
        // The wait pointer is released before the message box, which would otherwise be shown
        // under it.
        wait.release();
        MsgBox::show(QStringLiteral("ErrNumber：") + QString::number(number) + QStringLiteral("\r\nErrDescription：") + description
                         + QStringLiteral("\r\n予期せぬエラーが発生しました。"),
                     MsgBox::vbCritical, QStringLiteral("種別切り替えエラー"), this);
        return;
    }
    m_frmCommand->setEnabled(true);
    m_frmBotton->setEnabled(true);
}

// ---- agent kind switch

void fEstPrnt::rbGyousya_Click(int index) {
    removeCheckColumn();
    SetAgentListQuery();
    // Read before the marker is cleared below. The refill gets true only if no layout change is
    // pending.
    const bool keep = LayoutMarker().isEmpty();
    const qint32 count = mQuery::RefreshListGrid(AgentListQuery, *m_grid, *m_data, keep, 6, 1, false, nullptr);
    m_pnlCount->setText(QString::number(count) + QStringLiteral("社"));
    CheckAllRows();
    const QString items = AppEnv::appPath(QStringLiteral("system\\") + WindowsUserName() + QStringLiteral("CustSrchItems.ini"));
    if (QFile::exists(items))
        QFile::remove(items);
    setLayoutMarker(QString());
    if (!m_setupMark)
        setTitleHistory(index == 0 ? 4 : 5);
    ShowCsvSettingLabel(index == 0 ? 3 : 4);
    // The two agent kinds have pattern formats of their own, 6 and 7, and a switch starts again at
    // kind 0 and pattern 0.
    if (!m_setupMark)
        FillPatternCombo(index == 0 ? 6 : 7, findChild<VbComboBox*>(QStringLiteral("CombPaperSize"))->listIndex(), 0, 0);
    unloadAgentSearch();
}

void fEstPrnt::unloadAgentSearch() {
    QWidget* none = nullptr;
    // The agent search is reached through the registry with an Unload request, so this screen
    // holds no pointer to that window.
    WindowRegistry::open(FeatureRequest{.menu = this}, fAgentSrchRequest{.Unload = true}, none);
}

// ---- paper

void fEstPrnt::CombPaperSize_Click() {
    // While the screen is being set up, changes to the paper box must not refill the patterns.
    if (m_setupMark)
        return;
    FillPatternCombo(GetFormatIndex(), findChild<VbComboBox*>(QStringLiteral("CombPaperSize"))->listIndex(),
                     m_cobSyubetu->listIndex(), findChild<VbComboBox*>(QStringLiteral("CombPattern"))->listIndex());
}

void fEstPrnt::ComNuki_KeyPress(int& keyAscii) {
    // Digits pass, as do backspace (8), tab (9) and Enter (13). Any other key is swallowed by
    // setting the caller's value to 0: "a" arrives as 97 and leaves as 0.
    if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == 8 || keyAscii == 9 || keyAscii == 13)
        return;
    keyAscii = 0;
}

// ---- layout of a non-property list

void fEstPrnt::SaveListLayout(int list) {
    // The mark column goes first so that it does not end up in the saved layout. The caller has to
    // refill the grid afterwards.
    removeCheckColumn();
    const QString section = list == 3 ? QStringLiteral("Cust") : list == 4 ? QStringLiteral("Send") : QStringLiteral("Gyosya");
    const QString letter = list == 3 ? QStringLiteral("C") : list == 4 ? QStringLiteral("S") : QStringLiteral("G");
    const QString marker = LayoutMarker();
    // Marker 1 saves the column layout, 2 the alignment and 3 both; with any other value nothing
    // is written.
    if (marker == u"1" || marker == u"3")
        mVSFlex::SaveColumnLayout(section, *m_grid, letter, true);
    if (marker == u"2" || marker == u"3")
        mVSFlex::SaveColumnAlign(section, *m_grid, letter);
}

QString fEstPrnt::JoinLines(const QString& text) {
    QString joined = text;
    // Only CR LF pairs are replaced, so "a\r\nb" becomes "a -- b" while a lone line feed stays.
    joined.replace(QStringLiteral("\r\n"), QStringLiteral(" -- "));
    return joined;
}

// Two users get the same table name only if WorkTableUserName returns the same text for both.
QString fEstPrnt::WorkTableName(const QString& user) { return QStringLiteral("tmpdbwk_") + mShellKt::WorkTableUserName(user); }
