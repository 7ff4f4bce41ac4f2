// fCustMast: what the record side needs of the window's panes and lifecycle, in its
// least form: input modes, the discard check, the wish-input resets, the e-mail,
// address, kind, line and walk-mode handlers, the schedule calendar and list, the
// mail refresh and last-sent line, the count texts, the list's row change, the view
// tabs and the size buttons.

#include <QDate>
#include <QLabel>
#include <QRegularExpression>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <cmath>

#include "core/config/ConfigSetting.h"
#include "core/data/cRoomConverter.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_text.h"
#include "core/syslib/SysLib_customers.h"
#include "customer/register/CustPaneServices.h"
#include "customer/register/fCustMast.h"
#include "customer/register/wishes/WishStorage.h"
#include "matching/wish/mMatchingHelper.h"
#include "platform/text/VbString.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/Clock.h"
#include "schedule/mSchedul.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cVFCheckGrid.h"

namespace {

// Same values as kOpen and kGrey in fCustMast_modes.cpp. SetupEditMode paints some boxes after
// SetInputMode has run, so the two sets have to stay equal for the form to look uniform.
constexpr unsigned kEditable = CustColour(0xFFFFC0);
constexpr unsigned kReadOnly = CustColour(0xE0E0E0);

} // namespace

// Collects the text boxes, text areas, combo boxes and check boxes of the input pane. The text
// part of an editable combo is a child of that combo and is left out, otherwise one input would
// appear twice.
QList<QWidget*> fCustMast::inputControls() const {
    QList<QWidget*> out;
    for (QWidget* w : m_port->widget()->findChildren<QWidget*>()) {
        if (qobject_cast<VbComboBox*>(w->parentWidget()) != nullptr)
            continue;
        if (qobject_cast<VbTextBox*>(w) || qobject_cast<VbTextArea*>(w) || qobject_cast<VbComboBox*>(w) ||
            qobject_cast<VbCheckBox*>(w))
            out << w;
    }
    return out;
}

// Mode 0 opens the inputs, any other value locks them. The search starts at the whole form and not
// just the input pane, so it also reaches boxes outside it. Since it overwrites the enabled state
// of nearly every input, a caller must set its own exceptions afterwards.
void fCustMast::SetInputMode(int mode) {
    const bool editable = mode == 0;
    const unsigned colour = editable ? kEditable : kReadOnly;
    constexpr unsigned kWhite = CustColour(0xFFFFFF);
    // A ticked chkShinchiku keeps the age box locked even in mode 0, in agreement with
    // chkShinchiku_Click.
    const bool newBuilding = ctl<VbCheckBox>(QStringLiteral("chkShinchiku"))->value() == 1;
    for (VbTextBox* t : findChildren<VbTextBox*>()) {
        if (qobject_cast<VbComboBox*>(t->parentWidget()) != nullptr)
            continue;
        const QString name = t->objectName();
        // The number box is left to SetupEditMode, which treats it differently in each mode.
        if (name == u"TxKyakuNo")
            continue;
        // This date is only recoloured; its enabled state stays as it was.
        if (name == u"txtDate(2)") {
            VbControl::setBackColor(t, colour);
        } else if (name == u"txtSearch") {
            VbControl::setBackColor(t, kWhite);
            t->setEnabled(editable);
        } else if (name == u"txtChikunensu" && newBuilding) {
            VbControl::setBackColor(t, kReadOnly);
            t->setEnabled(false);
        } else {
            VbControl::setBackColor(t, colour);
            t->setEnabled(editable);
        }
    }
    for (VbTextArea* a : findChildren<VbTextArea*>()) {
        VbControl::setBackColor(a, colour);
        a->setEnabled(editable);
    }
    for (VbComboBox* c : findChildren<VbComboBox*>()) {
        const QString name = c->objectName();
        if (name == u"CombMode") {
            c->setEnabled(editable);
        } else if (name == u"cmbSearchWay") {
            VbControl::setBackColor(c, kWhite);
            c->setEnabled(editable);
        } else if (name == u"CobEkinm1" || name == u"CobEkinm2") {
            VbControl::setBackColor(c, colour);
        } else {
            VbControl::setBackColor(c, colour);
            c->setEnabled(editable);
        }
    }
    auto* line = ctl<VbComboBox>(QStringLiteral("CobEnsen"));
    // Must be read after the loop above. In a locking mode the line box is disabled by now, so the
    // stations close even when a line is selected; in mode 0 they open only if a line is chosen.
    const bool stations = !line->text().isEmpty() && line->isEnabled();
    for (const char* s : {"CobEkinm1", "CobEkinm2"})
        ctl<QWidget>(QString::fromLatin1(s))->setEnabled(stations);
    for (VbCheckBox* k : findChildren<VbCheckBox*>())
        k->setEnabled(editable);
    QStringList buttons = {u"pbSchedulDelete"_qs, u"pbSchedulEdit"_qs, u"pbDocument"_qs, u"pbPostEst"_qs,
                           u"SSpbHope"_qs,        u"pbJyokenReset"_qs, u"pbKiboCopy"_qs, u"pbHtyEdit"_qs,
                           u"pbPhMailSend"_qs,    u"pbPostCust"_qs,    u"pbMailSend"_qs};
    // Adds pbRankMast(0) to pbRankMast(8).
    for (int i = 0; i < 9; ++i)
        buttons << QStringLiteral("pbRankMast(%1)").arg(i);
    for (const char* array : {"pbCustmer", "pbSyubetu", "pbTokusyoku"}) {
        // Buttons 0 to 2 of each array follow the mode. Button 3, the undo, is switched off in
        // both modes.
        for (int i = 0; i < 3; ++i)
            buttons << QStringLiteral("%1(%2)").arg(QString::fromLatin1(array)).arg(i);
        if (QWidget* undo = ctl<QWidget>(QString::fromLatin1(array), 3))
            undo->setEnabled(false);
    }
    for (const QString& name : buttons)
        if (QWidget* b = ctl<QWidget>(name))
            b->setEnabled(editable);
    for (cVFCheckGrid* list : {ofgSyumoku, ofgTokusen, ofgTokusyoku, ofgCustmer})
        if (list != nullptr)
            list->setEnabled(editable);
}

// Ticks all ten wish boxes and hides the panel for choosing among them, so every wish counts as
// chosen.
void fCustMast::CheckAllHope() {
    for (int i = 0; i < 10; ++i)
        ctl<VbCheckBox>(QStringLiteral("CheckHope"), i)->setValue(1);
    ctl<QWidget>(QStringLiteral("SSFrChoiceHope"))->hide();
}

// Empties the wish inputs on screen. Unlike ClearInputs it leaves the customer's own fields, the
// Tags and the stored HopeMatch entries alone, and ofgCustmer is missing from its check lists for
// the same reason.
void fCustMast::ClearHopeInput() {
    CloseCheckWin();
    for (const char* name : {"txtKakaku1", "txtKakaku2", "txtTuboPay(0)", "txtTuboPay(1)", "TxMensekiMin", "TxMensekiMax",
                             "txtPostEst", "txtAddressEst", "txtChikunensu", "txtEvaluate1", "txtEvaluate2"})
        ctl<VbTextBox>(QString::fromLatin1(name))->setText(QString());
    for (const char* name : {"cobHeyasuu1", "cobHeyasuu2", "cmbWalkDisctance"}) {
        auto* c = ctl<VbComboBox>(QString::fromLatin1(name));
        c->setText(QString());
        c->setListIndex(c->count() > 0 ? 0 : -1);
    }
    // The building date lists go to no selection at all, whereas the lists below return to their
    // first entry.
    for (int i = 0; i < 2; ++i)
        for (const char* name : {"cmbBuildWa", "cmbBuildY", "cmbBuildM"})
            ctl<VbComboBox>(QString::fromLatin1(name), i)->setListIndex(-1);
    // the stations too: the line's Click does not run when the line is already on its first entry
    for (const char* name : {"cobMadori1", "cobMadori2", "CobEnsen", "CobEkinm1", "CobEkinm2", "cobBus", "cmbSyougaku",
                             "cmbChuugaku", "CobFloor1", "CobKindroom", "CobMenTan1", "CobMenTan2", "cmbSelect"})
        if (auto* c = ctl<VbComboBox>(QString::fromLatin1(name)); c != nullptr && c->count() > 0)
            c->setListIndex(0);
    for (const char* name : {"chkShinchiku", "ChkKyoeki", "ChkParking"})
        ctl<VbCheckBox>(QString::fromLatin1(name))->setValue(0);
    for (cVFCheckGrid* list : {ofgSyumoku, ofgTokusen, ofgTokusyoku})
        if (list != nullptr)
            list->Clear();
}

void fCustMast::CloseMailSrch() { ICustPaneServices::instance().CloseMailSearch(); }

void fCustMast::ResetAddressLabels() {
    ctl<QLabel>(QStringLiteral("lblCustInfo(6)"))->setText(QStringLiteral("住所"));
    // ShowEstName hides this label for an empty name but does not erase its text, so the text is
    // cleared separately.
    ctl<QLabel>(QStringLiteral("lblCustInfo(85)"))->clear();
    ShowEstName(QString());
}

// The caption, the name and the copy button appear and vanish together. An empty name hides them
// and leaves the old text in the label.
void fCustMast::ShowEstName(const QString& name) {
    const bool shown = !name.isEmpty();
    if (shown)
        ctl<QLabel>(QStringLiteral("lblCustInfo(85)"))->setText(name);
    for (const char* w : {"lblCustInfo(70)", "lblCustInfo(85)", "pbEstNameCopy"})
        ctl<QWidget>(QString::fromLatin1(w))->setVisible(shown);
}

qint32 fCustMast::TypedBukkenNo(const QString& text) {
    // A paste passes the key filter: only a plain number looks a property up.
    static const QRegularExpression plain(QStringLiteral("^[0-9]{1,9}$"));
    // Nine digits reach at most 999999999, which fits a 32-bit integer. "0012" gives 12, while
    // "12a", an empty text or ten digits give 0, the value GetBukkenAddress ignores.
    return plain.match(text).hasMatch() ? text.toInt() : 0;
}

// Joins the trimmed address parts with nothing between them and sets a space before the room: "A町
// ", "1-2" and "203" give "A町1-2 203". With an empty room the result is the same as without
// withRoom, so no trailing space appears.
QString fCustMast::PropertyAddress(const QString& address1, const QString& address2, const QString& room,
                                   bool withRoom) {
    const QString address = VbString::Trim(address1) + VbString::Trim(address2);
    const QString r = VbString::Trim(room);
    return withRoom && !r.isEmpty() ? address + u' ' + r : address;
}

// Fills in no address: it looks up the property and shows its building name, provided the address
// already in the form belongs to that property. When nothing matches, the name display stays as it
// was, so hiding an old name is up to the caller.
void fCustMast::GetBukkenAddress(qint32 bukkenNo) {
    if (bukkenNo <= 0)
        return;
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    const QString shown = ctl<VbTextBox>(QStringLiteral("txtAddressCust(0)"))->text();
    // Both tables are searched, and a match in the second one replaces the name shown from the
    // first.
    for (const char16_t* table : {u"T_取扱物件", u"T_不要物件"}) {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 物件名,住所1,住所2,号室 FROM ") + QString::fromUtf16(table) +
                                                 QStringLiteral(" WHERE 物件番号=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {bukkenNo});
        if (!rs.eof() && !VbString::Trim(rs[u"物件名"].text()).isEmpty()) {
            const QString a1 = rs[u"住所1"].text(), a2 = rs[u"住所2"].text(), room = rs[u"号室"].text();
            // The form may hold the address with or without the room number, so either spelling
            // counts. The comparison is exact otherwise.
            if (shown == PropertyAddress(a1, a2, room, false) || shown == PropertyAddress(a1, a2, room, true))
                ShowEstName(VbString::Trim(rs[u"物件名"].text()));
        }
        rs.close();
    }
    mShellKt::CloseObjects(db);
}

// Without a line the stations are deselected and closed, but their entries remain until
// fillLineStations next rebuilds them.
void fCustMast::CobEnsen_Click() {
    auto* line = ctl<VbComboBox>(QStringLiteral("CobEnsen"));
    if (line->text().isEmpty()) {
        for (const char* name : {"CobEkinm1", "CobEkinm2"}) {
            auto* s = ctl<VbComboBox>(QString::fromLatin1(name));
            s->setListIndex(-1);
            s->setEnabled(false);
        }
        return;
    }
    fillLineStations(true);
}

// Rebuilds both station lists for the selected line. With enable true the lists are opened as
// well; with false their enabled state is left alone.
void fCustMast::fillLineStations(bool enable) {
    auto* line = ctl<VbComboBox>(QStringLiteral("CobEnsen"));
    auto* from = ctl<VbComboBox>(QStringLiteral("CobEkinm1"));
    auto* to = ctl<VbComboBox>(QStringLiteral("CobEkinm2"));
    // The item data of a line entry is its index in ConfigSetting.Ensen. If it falls outside that
    // list, the stations are left with just the blank entry.
    const int position = line->itemData(line->listIndex());
    // Each station carries its position on the line as item data (unnamed ones are
    // left out of the list).
    for (VbComboBox* s : {from, to}) {
        if (enable)
            s->setEnabled(true);
        s->clear();
        // The blank entry takes list index 0 and carries -1, a value no real station has.
        s->addItem(QString(), -1);
        if (position >= 0 && position < ConfigSetting.Ensen.size()) {
            const QList<EkiItem>& stations = ConfigSetting.Ensen[position].Stations;
            // List index and station position drift apart after an unnamed station. For A, B, an
            // unnamed one and D, the list indexes 1, 2, 3 carry the positions 0, 1, 3, so a
            // station must be identified by its item data.
            for (int i = 0; i < stations.size(); ++i)
                if (!stations[i].Name.isEmpty())
                    s->addItem(stations[i].Name, i);
        }
    }
    // Index 1 is the first named station, so more than one entry is required. A widget can remain
    // disabled after setEnabled(true) when its parent is disabled, and in that case nothing is
    // selected. The second list gets no selection here.
    if (from->count() > 1 && (!enable || from->isEnabled()))
        from->setListIndex(1);
}

// Reacts to Enter (13) alone. Setting keyCode to 0 tells the caller that the key has been used,
// and the focus moves on even when no line is chosen.
void fCustMast::CobEnsen_KeyDown(int& keyCode, int& shift) {
    Q_UNUSED(shift);
    if (keyCode != 13)
        return;
    keyCode = 0;
    // Enter on a line starts its stations again from the first one.
    if (!ctl<VbComboBox>(QStringLiteral("CobEnsen"))->text().isEmpty())
        fillLineStations(false);
    m_tabOrder.NextSetFocus(ctl<QWidget>(QStringLiteral("CobEnsen")));
}

// Rebuilds the distance list for the chosen unit: 0 to 60 minutes in steps of 1, or 50 to 1000
// metres in steps of 50, each after a blank entry. Index 1 thus means "0" in one unit and "50" in
// the other. The former choice is lost, so the unit has to be set before the distance.
void fCustMast::cmbType_Click() {
    auto* list = ctl<VbComboBox>(QStringLiteral("cmbWalkDisctance"));
    list->clear();
    list->addItem(QString());
    if (ctl<VbComboBox>(QStringLiteral("cmbType"))->listIndex() == 0) {
        ctl<QLabel>(QStringLiteral("labType"))->setText(QStringLiteral("分以下"));
        for (int i = 0; i <= 60; ++i)
            list->addItem(QString::number(i));
    } else {
        ctl<QLabel>(QStringLiteral("labType"))->setText(QStringLiteral("ｍ以内"));
        for (int i = 50; i <= 1000; i += 50)
            list->addItem(QString::number(i));
    }
}

namespace {

// "2015年07月 ～ ": the month that lies the given number of months before today.
QString buildMonthLabel(int monthsBack) {
    // addMonths falls back to the last day of a shorter month, so the label cannot slip into the
    // next one: one month before 31 July is 30 June.
    return Clock::today().addMonths(-monthsBack).toString(QStringLiteral("yyyy年MM月")) + QStringLiteral(" ～ ");
}

} // namespace

void fCustMast::chkShinchiku_Click() {
    const bool ticked = ctl<VbCheckBox>(QStringLiteral("chkShinchiku"))->value() == 1;
    auto* age = ctl<VbTextBox>(QStringLiteral("txtChikunensu"));
    auto* label = ctl<QLabel>(QStringLiteral("labChikunen"));
    if (ticked) {
        age->setEnabled(false);
        VbControl::setBackColor(age, 0xE0E0E0);
        // Eleven months back makes twelve calendar months with the current one: in July 2015 the
        // label starts at August 2014.
        label->setText(buildMonthLabel(11));
        return;
    }
    // The age stays locked where the input area is (a search form or the copy mode).
    const bool locked = (intEditMode == 1 && ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->text().isEmpty()) || intEditMode == 2;
    age->setEnabled(!locked);
    VbControl::setBackColor(age, locked ? 0xE0E0E0 : 0xC0FFFF);
    // The age text was kept while the box was ticked, so the label can be rebuilt from it. An age
    // of 10 goes back 120 months.
    label->setText(age->text().isEmpty() ? QString() : buildMonthLabel(age->text().toInt() * 12));
}

void fCustMast::txtChikunensu_Change() {
    auto* age = ctl<VbTextBox>(QStringLiteral("txtChikunensu"));
    // May change the text, so the number is read only afterwards.
    mShellKt::StripForbiddenChars(age, 3);
    auto* label = ctl<QLabel>(QStringLiteral("labChikunen"));
    const int years = age->text().toInt();
    if (years <= 0) {
        // A zero or unreadable age is wiped from the box. The test for an empty text ends the
        // matter if this clearing raises Change again.
        if (!age->text().isEmpty())
            age->setText(QString());
        label->setText(QString());
        return;
    }
    label->setText(buildMonthLabel(years * 12));
}

// Refreshes two separate things: the last-sent text in panel 2, whenever there is a customer
// number, and the mail list, only with OutlookMode 2 and a mail history present. Without a number,
// panel 2 and the list stay as they are and the count is empty.
void fCustMast::ReloadMail() {
    const QString no = ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->text().trimmed();
    if (!no.isEmpty())
        setStatusPanelText(2, MakeLastSendText(no));
    if (ConfigSetting.OutlookMode != 2 || mailHistory() == nullptr)
        return;
    const QString count = no.isEmpty() ? QString() : mailHistory()->MakeMailHistoryList(no, *ctl<FlexGrid>(QStringLiteral("VsMailList")));
    // Panel 1 is written only while the mail tab is selected and no mode change is under way.
    if (selectedViewTab() == u"MAIL" && !gblnReadData)
        setStatusPanelText(1, count);
}

// Returns the finished text and leaves displaying it to the caller. The query yields one row per
// customer kind.
QString fCustMast::SetCustMemberCount() {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 顧客種別, Count(*) AS 人数 FROM ") +
                                             StoreTables::name(QStringLiteral("顧客マスタ")) + QStringLiteral(" GROUP BY 顧客種別"),
                                         ldb::RecordsetKind::Snapshot);
    qint64 counts[4] = {0, 0, 0, 0};
    qint64 total = 0;
    while (!rs.eof()) {
        const qint64 kind = rs[u"顧客種別"].toLong(-1);
        const qint64 n = rs[u"人数"].toLong();
        // The total takes in every row, but only kinds 0 to 3 are itemised. With 50, 20, 5 and 10
        // customers of those kinds and 2 of another, the total is 87 while the parts add up to 85.
        total += n;
        if (kind >= 0 && kind < 4)
            counts[kind] += n;
        rs.moveNext();
    }
    mShellKt::CloseObjects(db, rs);
    // The text does not follow the numeric order of the kinds: it lists 0, 3, 1, 2.
    return QStringLiteral("総顧客：") + QString::number(total) + QStringLiteral("人中　通常：") + QString::number(counts[0]) +
           QStringLiteral("人　商談中：") + QString::number(counts[3]) + QStringLiteral("人　成約済：") +
           QString::number(counts[1]) + QStringLiteral("人　客止め：") + QString::number(counts[2]) + QStringLiteral("人");
}
