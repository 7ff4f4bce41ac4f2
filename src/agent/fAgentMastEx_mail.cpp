// fAgentMastEx: the agent's mail pane (VsMailList on the tab "MAIL"): the tab switch,
// the kind ribbons, the word search and its clear, the mail search window and its
// call-back, opening the selected mails, the list's double click, mouse press and
// header re-sort, and the reading window's step through the pane.
//
// Only the built-in mailer (OutlookMode 2) fills the pane. The mail store, the list
// filler and the opening of a mail are the mail module's (mMail); windows of other
// modules are reached through IAgentMailDocs.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>

#include "agent/IAgentMailDocs.h"
#include "agent/fAgentMastEx.h"
#include "core/config/ConfigSetting.h"
#include "core/shellkt/mShellKt_forms.h"
#include "mail/mMail_history.h"
#include "mail/mMail_list.h"
#include "mail/mMail_pictures.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "ui/WaitPointer.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Back colours of the three kind ribbons, set by ssSelectMail_Click: one pressed, the other two
// released.
constexpr unsigned kRibbonPressed = 0x00FFFF80;
constexpr unsigned kRibbonReleased = 0x009CFAFC;

const ImageList& images() {
    return mMail::MailPictures();
}

// The agent number of txtGyosyaNo when it is one a mail query takes (digits only).
QString mailNumber(const VbTextBox* box) {
    // An empty result means that there is no number to query with, and the fill, search and clear
    // handlers stop on it. " 123 " gives "123"; "12A" gives an empty text.
    const QString text = box->text().trimmed();
    return fAgentMastEx::IsAgentNumberText(text) ? text : QString();
}

} // namespace

void fAgentMastEx::wireMailDocHandlers() {
    // toggled also fires for the ribbon that is released; the handler drops that call by its false
    // value.
    for (int i = 0; i < 3; ++i)
        connect(ctl<QAbstractButton>(QStringLiteral("ssSelectMail"), i), &QAbstractButton::toggled, this,
                [this, i](bool value) { ssSelectMail_Click(i, value); });
    connect(ctl<QAbstractButton>(QStringLiteral("pbMailSearch")), &QAbstractButton::clicked, this,
            [this] { pbMailSearch_Click(); });
    connect(ctl<QAbstractButton>(QStringLiteral("pbMailSearchClear")), &QAbstractButton::clicked, this,
            [this] { pbMailSearchClear_Click(); });
    connect(menu(QStringLiteral("mnu_mail"))->findChild<QAction*>(QStringLiteral("mnu_mail_open")),
            &QAction::triggered, this, [this] { mnu_mail_open_Click(); });
    // Qt counts tabs from 0, the handler from 1. Until m_loaded is set, tab changes made while the
    // form is being built are ignored.
    connect(m_activeTabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_loaded)
            SSActiveTabs2_Click(index + 1);
    });
    auto* list = ctl<FlexGrid>(QStringLiteral("VsMailList"));
    // The cancel flag is left untouched, so the grid still handles the press itself after this
    // handler.
    connect(list, &FlexGrid::BeforeMouseDown, this, [this, list](int button, int, int, int, bool&) {
        VsMailList_MouseDown(button, list->MouseRow(), list->MouseCol());
    });
    connect(list, &QAbstractItemView::doubleClicked, this,
            [this, list] { VsMailList_DblClick(list->MouseRow(), list->MouseCol()); });
    list->setAllowUserResizing(FlexGrid::ResizeColumns);  // the window follows the user's widths
    connect(list, &FlexGrid::AfterUserResize, this,
            [list](int, int) { VbControl::setTag(list, QStringLiteral("1")); });
    for (int i = 0; i < 2; ++i)
        connect(ctl<QAbstractButton>(QStringLiteral("pbMailGyousya"), i), &QAbstractButton::clicked, this,
                [this, i] { pbMailGyousya_Click(i); });
    const struct {
        const char16_t* name;
        void (fAgentMastEx::*click)();
    } buttons[] = {{u"pbDocument", &fAgentMastEx::pbDocument_Click},
                   {u"pbZumen", &fAgentMastEx::pbZumen_Click},
                   {u"pbStencilPrint", &fAgentMastEx::pbStencilPrint_Click},
                   {u"pbKyakuPage", &fAgentMastEx::pbKyakuPage_Click},
                   {u"pbKouza", &fAgentMastEx::pbKouza_Click},
                   {u"pbFaxReportSet", &fAgentMastEx::pbFaxReportSet_Click},
                   {u"pbMailSet", &fAgentMastEx::pbMailSet_Click},
                   {u"pbFaxSet", &fAgentMastEx::pbFaxSet_Click},
                   {u"pbFax", &fAgentMastEx::pbFax_Click},
                   {u"pbMailSend", &fAgentMastEx::pbMailSend_Click}};
    for (const auto& b : buttons) {
        // The member pointer is copied into the lambda, because the table is local and gone by the
        // time a button is clicked.
        auto click = b.click;
        connect(ctl<QAbstractButton>(QString::fromUtf16(b.name)), &QAbstractButton::clicked, this,
                [this, click] { (this->*click)(); });
    }
    InitMailListHeader();
}

void fAgentMastEx::InitMailListHeader() {
    // The columns with their header pictures (HIGH, ATTECHMENT, PIN) are the mail
    // module's layout of a history list; the pictures belong to the built-in mailer only.
    FlexGrid* list = ctl<FlexGrid>(QStringLiteral("VsMailList"));
    // The layout comes first, as it creates the columns and their pictures; for another mailer the
    // three pictures are then taken out again and the columns stay. A column that is absent is
    // skipped.
    mMail::SetupMailHistoryGrid(*list, images());
    if (ConfigSetting.OutlookMode != 2)
        for (const QString& key : {QStringLiteral("重要度"), QStringLiteral("添付"), QStringLiteral("PIN")})
            if (const int c = list->ColIndex(key); c >= 0)
                list->setCellPicture(0, c, QPixmap());
}

// Takes the tab number counted from 1 and colours its caption blue, the others black. Status panel
// 1 is written at the end in each case, so a tab other than 1 and 2, or a mail tab without a
// usable number, clears it.
void fAgentMastEx::SSActiveTabs2_Click(int tab) {
    QTabBar* bar = m_activeTabs->tabBar();
    for (int i = 0; i < bar->count(); ++i)
        bar->setTabTextColor(i, i == tab - 1 ? QColor(0, 0, 255) : QColor(0, 0, 0));
    const QString no = ctl<VbTextBox>(QStringLiteral("txtGyosyaNo"))->text().trimmed();
    QString text;
    if (tab == 1) {
        text = GetGyosyaSummaryText();
        // Kind 2 asks for the property status with 4, kind 0 with 1; on kind 1 the label is left
        // as it is.
        if (!no.isEmpty() && (CurrentKind == 0 || CurrentKind == 2))
            ctl<QLabel>(QStringLiteral("lblGBukken"))
                ->setText(GetBukkenStatusText(no, CurrentKind == 2 ? 4 : 1));
    } else if (tab == 2) {
        const QString number = mailNumber(ctl<VbTextBox>(QStringLiteral("txtGyosyaNo")));
        if (!number.isEmpty()) {
            // Only the count is asked for here; the mail list itself is not refilled by a tab
            // switch.
            text = mMail::GetMailHistoryCount(number, QString(), QStringLiteral("OR"), 0, 1);
            setStatusPanelText(3, QString());
        }
    }
    setStatusPanelText(1, text);
}

// Refreshes what depends on the agent on show: the send dates, the property status, then the mail
// list. pbMailSend_Click calls it after a hand-over. The send dates and status need just a
// non-empty number, the mail list also the built-in mailer and a number of digits.
void fAgentMastEx::ReloadMail() {
    auto* box = ctl<VbTextBox>(QStringLiteral("txtGyosyaNo"));
    const QString no = box->text().trimmed();
    if (!no.isEmpty())
        setStatusPanelText(2, GetSendDateText(no));
    // On kind 1 panel 3 is emptied instead of writing the property status, and in the other kinds
    // the label is written only while the mail tab is not open.
    if (CurrentKind == 1)
        setStatusPanelText(3, QString());
    else if (selectedViewTab() != u"MAIL" && !no.isEmpty())
        ctl<QLabel>(QStringLiteral("lblGBukken"))->setText(GetBukkenStatusText(no, CurrentKind == 2 ? 4 : 1));
    if (!builtInMailer())
        return;
    // The value for the third ribbon, and also for the case that none is pressed.
    QString kind = QStringLiteral("送信");
    if (ctl<QAbstractButton>(QStringLiteral("ssSelectMail"), 0)->isChecked())
        kind = QStringLiteral("全て");
    else if (ctl<QAbstractButton>(QStringLiteral("ssSelectMail"), 1)->isChecked())
        kind = QStringLiteral("受信");
    const QString number = mailNumber(box);
    if (number.isEmpty())
        return;
    // The list is filled whichever tab is open, so it is ready when the user switches; only the
    // count waits for the mail tab, because panel 1 belongs to the tab on show. The word in
    // txtSearch is not applied, unlike with a ribbon press.
    const QString count = mMail::MakeMailHistoryList(number, *ctl<FlexGrid>(QStringLiteral("VsMailList")),
                                                     images(), QString(), QStringLiteral("OR"), kind,
                                                     QStringLiteral("受信日時"), QStringLiteral("DESC"), 1);
    if (selectedViewTab() == u"MAIL")
        setStatusPanelText(1, count);
}

// Fills the list for the pressed ribbon with the search word and the way of combining words.
// pbMailSearchClear_Click also calls it directly when ribbon 0 is already down.
void fAgentMastEx::ssSelectMail_Click(int index, bool value) {
    if (!value)
        return;
    hideOptionPanels();
    // With the remembered mail forgotten, the next header sort does not select a row or scroll to
    // one.
    SelectedMailGOID.clear();
    for (int i = 0; i < 3; ++i)
        VbControl::setBackColor(ctl<QWidget>(QStringLiteral("ssSelectMail"), i),
                                i == index ? kRibbonPressed : kRibbonReleased);
    auto* list = ctl<FlexGrid>(QStringLiteral("VsMailList"));
    // The pin column is hidden for the third ribbon and shown again for the other two; a missing
    // column is passed over.
    if (const int pin = list->ColIndex(QStringLiteral("PIN")); pin >= 0)
        list->setColHidden(pin, index == 2);
    const QString number = mailNumber(ctl<VbTextBox>(QStringLiteral("txtGyosyaNo")));
    // Colours and pin column already match the ribbon here; without a number the rows in the list
    // stay as they were.
    if (number.isEmpty())
        return;
    QString count;
    {
        WaitPointer wait;
        // The ribbon's caption itself is passed as the kind. ReloadMail passes the fixed words 全て,
        // 受信 and 送信 in the same place, so the captions must stay in step with them.
        count = mMail::MakeMailHistoryList(
            number, *list, images(), ctl<VbTextBox>(QStringLiteral("txtSearch"))->text(),
            ctl<VbComboBox>(QStringLiteral("cmbSearchWay"))->text(),
            ctl<QAbstractButton>(QStringLiteral("ssSelectMail"), index)->text(), QStringLiteral("受信日時"),
            QStringLiteral("DESC"), 1);
    }
    setStatusPanelText(1, count);
}

void fAgentMastEx::pbMailSearchClear_Click() {
    hideOptionPanels();
    if (mailNumber(ctl<VbTextBox>(QStringLiteral("txtGyosyaNo"))).isEmpty())
        return;
    // Word and way are reset before the ribbon is touched, because the fill that the ribbon starts
    // reads both. In the other order it would still search for the old word.
    ctl<VbTextBox>(QStringLiteral("txtSearch"))->setText(QString());
    ctl<VbComboBox>(QStringLiteral("cmbSearchWay"))->setListIndex(0);
    auto* all = ctl<QAbstractButton>(QStringLiteral("ssSelectMail"), 0);
    // Pressing "全て" fills the list; an already pressed one is filled here.
    if (all->isChecked())
        ssSelectMail_Click(0, true);
    else
        all->setChecked(true);
}

void fAgentMastEx::pbMailSearch_Click() {
    hideOptionPanels();
    const QString number = mailNumber(ctl<VbTextBox>(QStringLiteral("txtGyosyaNo")));
    if (number.isEmpty())
        return;
    // A search window that is already open is closed first, so that the new one starts with the
    // number now on show.
    CloseMailSrch();
    IAgentMailDocs::instance().OpenMailSearch(this, number);
}

// Call-back of the search window after it opened a mail: the matching row here is given the look
// of an opened mail. Returns true when the row was found, otherwise an invalid QVariant; number
// and folder play no part.
QVariant fAgentMastEx::SrchForm_change(const QString& goid, const QString& number, const QString& folder) {
    Q_UNUSED(number);
    Q_UNUSED(folder);
    auto* list = ctl<FlexGrid>(QStringLiteral("VsMailList"));
    const int goidCol = list->ColIndex(QStringLiteral("GOID"));
    // The search starts at row 1, below the header. An empty GOID is not searched for, as it could
    // match a row whose cell is empty, and a missing GOID column counts as not found.
    const int row = goidCol < 0 || goid.isEmpty() ? -1 : list->FindRow(goid, 1, goidCol);
    if (row <= 0)
        return {};
    for (int c = 0; c < list->Cols(); ++c)
        list->setCellFontBold(row, c, false);
    list->setCellPicture(row, list->ColIndex(QStringLiteral("No")),
                         images().picture(QStringLiteral("OPEN_MAIL")));
    // The numbers follow the ribbons' indexes: 0, 1, and 2 when neither of the first two is
    // pressed.
    int kind = 2;
    if (ctl<QAbstractButton>(QStringLiteral("ssSelectMail"), 0)->isChecked())
        kind = 0;
    else if (ctl<QAbstractButton>(QStringLiteral("ssSelectMail"), 1)->isChecked())
        kind = 1;
    setStatusPanelText(1,
                       mMail::GetMailHistoryCount(mailNumber(ctl<VbTextBox>(QStringLiteral("txtGyosyaNo"))),
                                                  QString(), QStringLiteral("OR"), kind, 1));
    return true;
}

// Opens the selected mails one after the other. Above ten none is opened; group rows do not count,
// so ten mails and two group rows still pass, while eleven mails are refused.
void fAgentMastEx::mnu_mail_open_Click() {
    auto* list = ctl<FlexGrid>(QStringLiteral("VsMailList"));
    // The selected mails: date group rows are no mails.
    QList<int> rows;
    for (const int row : list->SelectedRows())
        if (row > 0 && !list->IsSubtotal(row))
            rows << row;
    if (rows.size() > 10) {
        MsgBox::show(QStringLiteral("選択しているメールの数が多過ぎます。\r\n10個以下にしてください。"),
                     MsgBox::vbExclamation, QStringLiteral("複数Open限界"), this);
        return;
    }
    const QString number = mailNumber(ctl<VbTextBox>(QStringLiteral("txtGyosyaNo")));
    bool marked = false;
    // The call stands left of the ||, so it runs for each row. With marked in front, the first
    // true result would keep the remaining mails from being opened.
    for (const int row : rows)
        marked = mMail::OpenHistoryMail(*list, images(), row, 0, mMail::MailOpener::AgentRegister, false) || marked;
    // When no call reported a marked mail, neither the other mail window nor the count needs
    // refreshing.
    if (!marked)
        return;
    IAgentMailDocs::instance().RefreshMailMast();
    setStatusPanelText(
        1, mMail::GetMailHistoryCount(number, ctl<VbTextBox>(QStringLiteral("txtSearch"))->text(),
                                      ctl<VbComboBox>(QStringLiteral("cmbSearchWay"))->text(), 0, 1));
}

void fAgentMastEx::VsMailList_DblClick(int row, int col) {
    auto* list = ctl<FlexGrid>(QStringLiteral("VsMailList"));
    const QString number = mailNumber(ctl<VbTextBox>(QStringLiteral("txtGyosyaNo")));
    // A double click on the header, outside the rows or without a usable agent number does
    // nothing.
    if (col < 0 || row <= 0 || row >= list->Rows() || number.isEmpty())
        return;
    // Group rows hold no mail; a double click folds or unfolds the group instead.
    if (list->IsSubtotal(row)) {
        list->setIsCollapsed(row, !list->IsCollapsed(row));
        return;
    }
    // Errors end here in a message, since the caller is a Qt signal.
    try {
        WaitPointer wait;
        if (mMail::OpenHistoryMail(*list, images(), row, 0, mMail::MailOpener::AgentRegister, false)) {
            setStatusPanelText(
                1, mMail::GetMailHistoryCount(number, ctl<VbTextBox>(QStringLiteral("txtSearch"))->text(),
                                              ctl<VbComboBox>(QStringLiteral("cmbSearchWay"))->text(), 0, 1));
            IAgentMailDocs::instance().RefreshMailMast();
        }
    } catch (const AppError& e) {
        MsgBox::show(QStringLiteral("ErrNumber：") + QString::number(e.number()) +
                         QStringLiteral("\r\nErrDescription：") + e.description(),
                     MsgBox::vbCritical, QStringLiteral("エラー情報"), this);
    }
}

// Handles a press in this order: remember the mail, sort by the header, highlight and pin for the
// left button, menu for the right one. The header sort returns before the highlight step, so that
// the row it selected stays highlighted.
void fAgentMastEx::VsMailList_MouseDown(int button, int row, int col) {
    auto* list = ctl<FlexGrid>(QStringLiteral("VsMailList"));
    const int noCol = list->ColIndex(QStringLiteral("No"));
    const int pinCol = list->ColIndex(QStringLiteral("PIN"));
    // A press right of the state icon remembers the mail.
    if (col > noCol && row >= 1 && row < list->Rows())
        SelectedMailGOID = list->TextMatrix(row, list->ColIndex(QStringLiteral("GOID")));
    // The press was outside the cells, or the list has nothing but its header.
    if (col < 0 || row < 0 || list->Rows() < 2)
        return;
    if (button == 1 && row == 0 && col >= pinCol) {
        const QString key = list->ColKey(col);
        // A newly chosen column starts descending and a second press on it turns the order round:
        // DESC, ASC, DESC. The first press on another column is descending again.
        if (key != MailSort) {
            MailSort = key;
            MailSortOrder = QStringLiteral("DESC");
        } else {
            MailSortOrder = MailSortOrder == u"DESC" ? QStringLiteral("ASC") : QStringLiteral("DESC");
        }
        const QString order = MailSortOrder;
        QString count;
        {
            WaitPointer wait;
            // The list stays disabled through the refill and the short wait below, so that a
            // further press cannot start a second sort in the middle of this one.
            list->setEnabled(false);
            // The re-sort passes no word and no kind, only the agent number, the column key and
            // the order.
            count = mMail::MakeMailHistoryList(mailNumber(ctl<VbTextBox>(QStringLiteral("txtGyosyaNo"))),
                                               *list, images(), QString(), QStringLiteral("OR"), QString(),
                                               key, order, 1);
            // Only a pressed mail brings a row back into view and selected.
            int target = -1;
            if (!SelectedMailGOID.isEmpty()) {
                // The refill moves rows, so the remembered mail is found again by its GOID. If it
                // is gone, the first mail is taken instead: row 2 when row 1 is a group row and a
                // row 2 exists, otherwise row 1. With only the header left the target stays below
                // 1.
                target = list->FindRow(SelectedMailGOID, 1, list->ColIndex(QStringLiteral("GOID")));
                if (target >= 1)
                    list->setTopRow(target);
                else if (list->Rows() >= 2)
                    target = list->Rows() > 2 && list->IsSubtotal(1) ? 2 : 1;
            }
            if (target >= 1) {
                mShellKt::WaitSeconds(0.01f);  // the list paints at its new top row first
                list->Select(target, 1, target, list->Cols() - 1);
                list->setHighLight(1);
            }
            list->setEnabled(true);
        }
        setStatusPanelText(1, count);
        return;
    }
    if (button == 1) {
        // A group row or the header shows no selection.
        list->setHighLight(row == 0 || list->IsSubtotal(row) ? 0 : 1);
        if (row >= 1 && col == pinCol && !list->IsSubtotal(row)) {
            // The pin is not toggled on a row whose フラグ is 2 or 3.
            const QString flag = list->TextMatrix(row, list->ColIndex(QStringLiteral("フラグ")));
            if (flag != u"2" && flag != u"3") {
                // ToggleMailPin is given no row number, so the pressed row must be the grid's
                // selection first.
                list->Select(row, 1, row, list->Cols() - 1);
                mMail::ToggleMailPin(*list, images());
                IAgentMailDocs::instance().RefreshMailMast();
            }
        }
        return;
    }
    if (button == 2) {
        if (row == 0 || list->IsSubtotal(row))
            return;
        // The press does not change the selection, so the menu acts on the rows chosen before it.
        // It does not open when nothing, or just one group row, is selected.
        const QList<int> selected = list->SelectedRows();
        if (selected.isEmpty() || (selected.size() == 1 && list->IsSubtotal(selected[0])))
            return;
        menu(QStringLiteral("mnu_mail"))->popup(QCursor::pos() + QPoint(0, 40));
    }
}

// Steps through this list for the reading window by intMove and returns the path of the mail
// reached. mailType goes in and comes out changed. While the mail window is not loaded the result
// is an invalid QVariant and mailType stays untouched.
QVariant fAgentMastEx::RequestMailDataPath(int intMove, int& mailType) {
    if (!IAgentMailDocs::instance().MailMastLoaded())
        return {};
    int mode = mailType;
    const QString path = mMail::RequestGridMailPath(*ctl<FlexGrid>(QStringLiteral("VsMailList")), images(),
                                                    intMove, mode, false);
    mailType = mode;
    return path;
}
