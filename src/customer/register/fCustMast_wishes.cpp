// fCustMast: the wish inputs. Conversion between the inputs and one wish
// (InputToCustMatch, CustMatchToInput, the era inputs), the wish tab strip ssHope
// with the array HopeMatch behind it, copy, paste and reset of the shown wish, the
// area boxes with their tsubo shortcut "T", and the key handling of the floor, type,
// unit and contract selectors.
//
// Qt reports a tab change after it happened, so the window keeps the tab whose wish
// the inputs show (m_shownHopeTab) and treats it as the tab being left.

#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>

#include "core/data/cRoomConverter.h"
#include "core/input/cAsciiCode.h"
#include "core/log/ErrorInfo.h"
#include "customer/register/fCustMast.h"
#include "customer/register/wishes/WishStorage.h"
#include "customer/register/wishes/WishTexts.h"
#include "matching/wish/mMatchingHelper.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbFormat.h"
#include "ui/grid/cVFCheckGrid.h"

namespace {

// Key codes compared in the KeyPress and KeyDown handlers below, where setting the key to 0
// swallows it.
constexpr int kBack = 8;
constexpr int kTab = 9;
constexpr int kEnter = 13;

// A list position as VB's ListIndex takes it: -1 (none) up to the last entry; any
// other position is error 380, raised before the input changes.
void placeAt(VbComboBox* combo, int position, bool quiet) {
    if (position < -1 || position >= combo->count())
        throw VbError(380, VbError::describe(380), QStringLiteral("fCustMast.CustMatchToInput"));
    // With quiet set, the combo's own signals do not fire, and the caller runs the Click handler
    // itself at the moment it needs. The earlier blocking state is put back instead of simply
    // unblocking, so a block set further out stays. The range check stands before this, so its
    // error cannot leave the combo blocked.
    const bool blocked = combo->blockSignals(quiet);
    combo->setListIndex(position);
    combo->blockSignals(blocked);
}

// The list entry of a line or station by its cache position (item data); the empty
// first entry for none, no entry for -2 (a station held without a choice). A position the
// list lacks gives an index past the list.
int entryOf(const VbComboBox* combo, std::int32_t position) {
    // Position -1 selects the empty first row, -2 selects nothing, and an empty list gives -1 in
    // both cases.
    if (position < 0)
        return position != -2 && combo->count() > 0 ? 0 : -1;
    const int i = combo->findData(position);
    // count() is one past the last row, which placeAt refuses: a line or station missing from the
    // list so ends in error 380 instead of a wrong choice.
    return i >= 0 ? i : combo->count();
}

// The cache position of a chosen line or station; -1 for the empty entry, -2 for none
// chosen (both no station).
std::int32_t positionOf(const VbComboBox* combo) {
    // The reverse of entryOf: row 0 is kept as -1 and comes back as row 0, no row is kept as -2
    // and comes back as no row.
    const int index = combo->listIndex();
    return index > 0 ? combo->itemData(index) : index == 0 ? -1 : -2;
}

// 0xFF10 is the full-width zero and the other digits follow it, so 10 becomes １０. Meant for
// numbers from 0 up: a minus sign would be shifted to some other character.
QString fullWidthNumber(int n) {
    QString out;
    for (const QChar c : QString::number(n))
        out += QChar(char16_t(0xFF10 + (c.unicode() - u'0')));
    return out;
}

} // namespace

// ---------------------------------------------------------------- conversion

QString fCustMast::WarekiToSeireki(const QString& wareki) { return WishTexts::WarekiToSeireki(wareki); }

// Splits a stored year and month over the era, year and month boxes. Index 0 is the start of the
// building period (strBuild1) and 1 its end (strBuild2).
void fCustMast::SeirekiToWareki(const QString& yearMonth, int index) {
    const WishTexts::EraYearMonth e = WishTexts::SeirekiToWareki(yearMonth);
    ctl<VbComboBox>(QStringLiteral("cmbBuildWa"), index)->setText(e.era);
    ctl<VbComboBox>(QStringLiteral("cmbBuildY"), index)->setText(e.year);
    ctl<VbComboBox>(QStringLiteral("cmbBuildM"), index)->setText(e.month);
}

// Reads the inputs into the wish given, as the reverse of CustMatchToInput. strBukkenNo,
// strBukkenCode and intWalk1 are not written, so they keep what the caller's wish held. For many
// numbers -1 means unset, because 0 can be a real value.
void fCustMast::InputToCustMatch(cCustMatch& wish) {
    using namespace WishTexts;
    auto combo = [this](const char* name) { return ctl<VbComboBox>(QString::fromLatin1(name)); };
    auto text = [this](const QString& name) { return ctl<VbTextBox>(name)->text(); };
    auto ticked = [this](const char* name) { return ctl<VbCheckBox>(QString::fromLatin1(name))->value() == 1; };

    // The list row is stored as the kind; the last step of this method sets it back to -1 when no
    // other condition is filled.
    wish.lngSyubetu = combo("cmbSyubetu")->listIndex();
    wish.strSyumoku = ofgSyumoku->CheckCode();
    wish.dblPay1 = rentFromText(text(QStringLiteral("txtKakaku1")));
    wish.dblPay2 = rentFromText(text(QStringLiteral("txtKakaku2")));

    auto floorPlan = [&](const char* roomsName, const char* layoutName, std::int32_t& code, std::int32_t& rooms,
                         QString& layout) {
        const QString roomText = combo(roomsName)->text();
        VbComboBox* names = combo(layoutName);
        // A layout code needs a room count above 0 and a layout after the first entry, otherwise
        // it is -1. The count and the name are kept on their own as well: "2" without a layout
        // gives code -1 and 2 rooms.
        code = number(roomText) > 0 && names->listIndex() > 0 ? m_rooms->GetMadoriCode(wholeNumber(roomText), names->text())
                                                              : -1;
        rooms = roomText.isEmpty() ? -1 : wholeNumber(roomText);
        layout = names->text();
    };
    floorPlan("cobHeyasuu1", "cobMadori1", wish.lngMadoriNo1, wish.lngHeyasuu1, wish.strMadori1);
    floorPlan("cobHeyasuu2", "cobMadori2", wish.lngMadoriNo2, wish.lngHeyasuu2, wish.strMadori2);

    // Keeps an empty box apart from a typed zero: "" becomes -1, "0" becomes 0. valueText in
    // CustMatchToInput shows -1 as an empty box again.
    auto orUnset = [&](const QString& t) { return t.isEmpty() ? -1.0 : number(t); };
    wish.dblTuboPay1 = orUnset(text(QStringLiteral("txtTuboPay(0)")));
    wish.dblTuboPay2 = orUnset(text(QStringLiteral("txtTuboPay(1)")));

    // One unit serves both areas; the Click handlers in wireWishHandlers keep CobMenTan2 in step
    // with CobMenTan1, so reading the first is enough.
    const QString unit = combo("CobMenTan1")->text();
    wish.dblMenseki1 = areaFromText(text(QStringLiteral("TxMensekiMin")), unit);
    wish.dblMenseki2 = areaFromText(text(QStringLiteral("TxMensekiMax")), unit);
    wish.blnKyoeki = ticked("ChkKyoeki");
    wish.blnParking = ticked("ChkParking");
    wish.strMensekiTax = unit;
    // The floor is kept as the list row written as text, not as the caption; loading turns it back
    // into a number and places the list by it.
    wish.strKaisu = QString::number(combo("CobFloor1")->listIndex());
    wish.strType = combo("CobKindroom")->text().trimmed();

    VbComboBox* line = combo("CobEnsen");
    // Both a text and a chosen row are needed; a line typed without a row counts as no line.
    if (!line->text().isEmpty() && line->listIndex() >= 0) {
        // Positions in the line cache, not list rows: the lists skip unnamed entries.
        wish.lngTrainNo = positionOf(line);
        wish.strTrainName = line->text();
        wish.lngStationNo1 = positionOf(combo("CobEkinm1"));
        wish.strStationName1 = combo("CobEkinm1")->text();
        wish.lngStationNo2 = positionOf(combo("CobEkinm2"));
        wish.strStationName2 = combo("CobEkinm2")->text();
    } else {
        // Without a line the stations are dropped too, numbers and names alike, so no station is
        // left over from an earlier line.
        wish.lngTrainNo = wish.lngStationNo1 = wish.lngStationNo2 = -1;
        wish.strTrainName.clear();
        wish.strStationName1.clear();
        wish.strStationName2.clear();
    }

    for (int i = 0; i < 2; ++i) {
        const QString era = ctl<VbComboBox>(QStringLiteral("cmbBuildWa"), i)->text();
        const QString year = ctl<VbComboBox>(QStringLiteral("cmbBuildY"), i)->text();
        const QString month = ctl<VbComboBox>(QStringLiteral("cmbBuildM"), i)->text();
        QString& member = i == 0 ? wish.strBuild1 : wish.strBuild2;
        // Year and month are padded to two digits before conversion: year 5 without a month passes
        // the era followed by "05/00". Without an era or a year the member is emptied, even if a
        // month is chosen.
        if (!year.isEmpty() && !era.isEmpty())
            member = WarekiToSeireki(era + VbFormat::Format(number(year), u"00") + u'/' +
                                     (month.isEmpty() ? QStringLiteral("00") : VbFormat::Format(number(month), u"00")));
        else
            member.clear();
    }

    const QString age = text(QStringLiteral("txtChikunensu"));
    // The check box wins over the typed age. 0 is kept for new buildings, so a typed 0 or an empty
    // box becomes -1, unset.
    if (ticked("chkShinchiku"))
        wish.lngChikunensu = 0;
    else if (number(age) > 0 && !age.trimmed().isEmpty())
        wish.lngChikunensu = wholeNumber(age);
    else
        wish.lngChikunensu = -1;

    wish.strBusChk = combo("cobBus")->text();
    const QString limit = combo("cmbWalkDisctance")->text();
    // Row 0 of cmbType stores the limit in intWalk2, the other rows in Distance, and the one not
    // used is set to -1. CustMatchToInput picks the row from that, so both must not be filled at
    // once. In row 0 a typed 0 stays 0, while for Distance it counts as unset.
    if (combo("cmbType")->listIndex() != 0) {
        wish.Distance = number(limit) > 0 ? wholeNumber(limit) : -1;
        wish.intWalk2 = -1;
    } else {
        wish.intWalk2 = std::int16_t(limit.trimmed().isEmpty() ? -1 : VbConvert::CInt(number(limit)));
        wish.Distance = -1;
    }

    wish.strRank = combo("cmbSelect")->text();
    wish.strPost = text(QStringLiteral("txtPostEst"));
    wish.strAddress = text(QStringLiteral("txtAddressEst"));
    wish.strSyougaku = combo("cmbSyougaku")->text();
    wish.strChuugaku = combo("cmbChuugaku")->text();
    wish.strTokuCode = ofgTokusyoku->CheckCode();
    wish.strTokusenCode = ofgTokusen->CheckCode();
    wish.dbEvaluate1 = orUnset(text(QStringLiteral("txtEvaluate1")));
    wish.dbEvaluate2 = orUnset(text(QStringLiteral("txtEvaluate2")));

    // A kind chosen without any other condition is no wish.
    if (!mMatchingHelper::HasMatchingCondition(wish, mMatchingHelper::KindIgnored))
        wish.lngSyubetu = -1;
}

// Fills the inputs from a wish in a fixed order: the kind first, then what depends on it, the line
// before its stations. An error is reported here and not passed on; the steps after it are left
// out, so the inputs may be filled in part.
void fCustMast::CustMatchToInput(const cCustMatch& wish) {
    using namespace WishTexts;
    auto combo = [this](const char* name) { return ctl<VbComboBox>(QString::fromLatin1(name)); };
    auto box = [this](const QString& name) { return ctl<VbTextBox>(name); };
    // While pLoadFlg is set, handlers that test it, such as txTel_Change, do not take the new
    // texts for typing. The former value is kept because the caller may be loading already;
    // setting false at the end would finish its loading too early.
    const bool wasLoading = pLoadFlg;
    pLoadFlg = true;
    try {
        CloseCheckWin();
        // The kind change arranges the inputs for the kind and clears them all.
        placeAt(combo("cmbSyubetu"), wish.lngSyubetu == -1 ? 0 : wish.lngSyubetu, true);
        // Called by hand because the kind was placed quietly. Anything filled before this line
        // would be cleared again, so all other inputs follow it.
        cmbSyubetu_Click();
        ofgSyumoku->setCheckCode(wish.strSyumoku);
        box(QStringLiteral("txtKakaku1"))->setText(rentText(wish.dblPay1));
        box(QStringLiteral("txtKakaku2"))->setText(rentText(wish.dblPay2));

        auto floorPlan = [&](std::int32_t code, const char* roomsName, const char* layoutName) {
            int rooms = 0;
            QString layout;
            m_rooms->SplitMadoriCode(code, rooms, layout);
            // A code that splits into 0 rooms leaves the room box empty instead of showing 0.
            combo(roomsName)->setText(rooms > 0 ? QString::number(rooms) : QString());
            m_rooms->SelectMadoriName(combo(layoutName), layout, true);
        };
        floorPlan(wish.lngMadoriNo1, "cobHeyasuu1", "cobMadori1");
        floorPlan(wish.lngMadoriNo2, "cobHeyasuu2", "cobMadori2");

        auto valueText = [](double v) { return v <= -1.0 ? QString() : numberText(v); };
        box(QStringLiteral("txtTuboPay(0)"))->setText(valueText(wish.dblTuboPay1));
        box(QStringLiteral("txtTuboPay(1)"))->setText(valueText(wish.dblTuboPay2));
        // The areas are turned into text with the wish's own unit, and both unit lists are set to
        // the same unit right after, so figure and unit agree.
        box(QStringLiteral("TxMensekiMin"))->setText(areaText(wish.dblMenseki1, wish.strMensekiTax));
        box(QStringLiteral("TxMensekiMax"))->setText(areaText(wish.dblMenseki2, wish.strMensekiTax));
        combo("CobMenTan1")->setText(wish.strMensekiTax);
        combo("CobMenTan2")->setText(wish.strMensekiTax);
        ctl<VbCheckBox>(QStringLiteral("ChkKyoeki"))->setValue(wish.blnKyoeki ? 1 : 0);
        ctl<VbCheckBox>(QStringLiteral("ChkParking"))->setValue(wish.blnParking ? 1 : 0);
        combo("CobKindroom")->setText(wish.strType.trimmed().isEmpty() ? QString() : wish.strType);
        // A floor row the list does not have raises error 380 and ends the loading in the catch
        // block below.
        placeAt(combo("CobFloor1"), wholeNumber(wish.strKaisu), false);

        VbComboBox* line = combo("CobEnsen");
        // The line is placed quietly and CobEnsen_Click run by hand, so that it has finished
        // before the stations are looked up: entryOf searches the station lists as that call
        // leaves them.
        placeAt(line, entryOf(line, wish.lngTrainNo), true);
        CobEnsen_Click();
        VbComboBox* from = combo("CobEkinm1");
        VbComboBox* to = combo("CobEkinm2");
        // Any negative line number means no line: the line and both stations go to their first
        // entry, or to none if the list is empty, and the stations are disabled.
        if (wish.lngTrainNo < 0) {
            placeAt(line, line->count() > 0 ? 0 : -1, true);
            for (VbComboBox* s : {from, to}) {
                s->setListIndex(s->count() > 0 ? 0 : -1);
                s->setEnabled(false);
            }
        } else {
            placeAt(from, entryOf(from, wish.lngStationNo1), false);
            placeAt(to, entryOf(to, wish.lngStationNo2), false);
            // If the line itself is disabled, its stations are not left open for input either.
            if (!line->isEnabled()) {
                from->setEnabled(false);
                to->setEnabled(false);
            }
        }

        SeirekiToWareki(wish.strBuild1, 0);
        SeirekiToWareki(wish.strBuild2, 1);

        auto* newBuild = ctl<VbCheckBox>(QStringLiteral("chkShinchiku"));
        // 0 ticks the box and leaves the age empty, 12 unticks it and shows 12, and -1 does
        // neither. chkShinchiku_Click runs after both are set, so it sees the final state.
        newBuild->setValue(wish.lngChikunensu == 0 ? 1 : 0);
        box(QStringLiteral("txtChikunensu"))
            ->setText(wish.lngChikunensu > 0 ? QString::number(wish.lngChikunensu) : QString());
        chkShinchiku_Click();

        VbComboBox* bus = combo("cobBus");
        // A text the list does not hold is found at -1 and raised to 0, so the first entry is
        // chosen; no error is raised here, unlike for lines and stations.
        bus->setListIndex(std::max(0, int(bus->findText(wish.strBusChk, Qt::MatchExactly | Qt::MatchCaseSensitive))));

        VbComboBox* mode = combo("cmbType");
        VbComboBox* limit = combo("cmbWalkDisctance");
        // With intWalk2 -1 and Distance 800, row 1 is chosen and 800 shown; with intWalk2 10, row
        // 0 and 10. If neither is set, the limit is emptied and the row stays as it is.
        // cmbType_Click runs before the text is set, so it cannot overwrite the loaded limit.
        if (wish.intWalk2 < 0 && wish.Distance > 0) {
            placeAt(mode, 1, true);
            cmbType_Click();
            limit->setText(QString::number(wish.Distance));
        } else if (wish.intWalk2 < 0) {
            limit->setText(QString());
        } else {
            placeAt(mode, 0, true);
            cmbType_Click();
            limit->setText(QString::number(wish.intWalk2));
        }

        combo("cmbSelect")->setText(wish.strRank);
        box(QStringLiteral("txtPostEst"))->setText(wish.strPost);
        box(QStringLiteral("txtAddressEst"))->setText(wish.strAddress);
        combo("cmbSyougaku")->setText(wish.strSyougaku);
        combo("cmbChuugaku")->setText(wish.strChuugaku);
        box(QStringLiteral("txtEvaluate1"))->setText(valueText(wish.dbEvaluate1));
        box(QStringLiteral("txtEvaluate2"))->setText(valueText(wish.dbEvaluate2));
        ofgTokusen->setCheckCode(wish.strTokusenCode);
        ofgTokusyoku->setCheckCode(wish.strTokuCode);
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("希望条件読み込みエラー"), .numberLabel = QStringLiteral("ErrNo："),
                      .buttons = MsgBox::vbCritical, .procedure = QStringLiteral("fCustMast.CustMatchToInput")});
    }
    // Reached after success and after a reported error alike, because the catch block does not
    // throw again.
    pLoadFlg = wasLoading;
}

// The newest state of the shown wish is in the inputs, so it is read into the array before all
// wishes are written. The customer number comes from TxKyakuNo, which must hold the number to save
// under by then. An error while storing goes on to the caller, and the tabs are not marked.
void fCustMast::SaveHopeRecords(ldb::Database& db) {
    if (m_shownHopeTab >= 1 && m_shownHopeTab <= 10)
        InputToCustMatch(HopeMatch[std::size_t(m_shownHopeTab - 1)]);
    WishStorage::SaveHopeRecords(db, WishTexts::wholeNumber(ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->text()),
                                 HopeMatch);
    MarkHopeTabs();
}

// ---------------------------------------------------------------- tabs

void fCustMast::selectHopeTab(int tab) {
    if (tab < 1 || tab > m_ssHope->count())
        return;
    // QTabBar reports currentChanged only when the index really changes. For the tab that is
    // already current the handler is called directly; otherwise its inputs would not be loaded.
    if (m_ssHope->currentIndex() == tab - 1)
        ssHope_Click(tab);
    else
        m_ssHope->setCurrentIndex(tab - 1);  // reported through currentChanged
}

// Tab 11 shows frCustmerAdmin in place of the wish inputs; any other tab brings the inputs back.
void fCustMast::showHopeFrame(int tab) {
    QWidget* admin = ctl<QWidget>(QStringLiteral("frCustmerAdmin"));
    QWidget* inputs = ctl<QWidget>(QStringLiteral("frHopeInputs"));
    if (tab == 11) {
        inputs->hide();
        admin->show();
        admin->raise();
        VbControl::setBackColor(admin, CustColour(0xCDDCFA));
    } else {
        admin->lower();
        admin->hide();
        inputs->show();
    }
}

// Leaves one tab and enters the next: the inputs go into the old wish, then the new wish goes into
// the inputs. The old tab comes from m_shownHopeTab, as the tab bar already stands on the new one.
void fCustMast::ssHope_Click(int newTab) {
    const int old = m_shownHopeTab;
    ctl<QWidget>(QStringLiteral("VsIconHelp"))->hide();
    CloseCheckWin();
    ctl<QWidget>(QStringLiteral("SSFrChoiceHope"))->hide();
    // Has to run before m_shownHopeTab changes and before CustMatchToInput fills the inputs, or
    // the typing on the old tab would be lost. Coming from tab 11, there is nothing to store.
    if (old >= 1 && old <= 10)
        InputToCustMatch(HopeMatch[std::size_t(old - 1)]);
    m_shownHopeTab = newTab;
    showHopeFrame(newTab);
    // Tab 3 gives the caption 第３希望; on tab 11 the label keeps its former text.
    if (newTab >= 1 && newTab <= 10)
        ctl<QLabel>(QStringLiteral("TxKibou"))->setText(QStringLiteral("第") + fullWidthNumber(newTab) + QStringLiteral("希望"));
    // All tabs go back to black before the new one turns blue, so just one stays marked.
    for (int i = 0; i < m_ssHope->count(); ++i)
        m_ssHope->setTabTextColor(i, QColor(Qt::black));
    m_ssHope->setTabTextColor(newTab - 1, QColor(0x00, 0x00, 0xFF));
    if (newTab < 1 || newTab > 10)
        return;
    const cCustMatch& wish = HopeMatch[std::size_t(newTab - 1)];
    // In edit mode 0, going from a filled tab 1 to an empty tab 2 leaves the values of tab 1 on
    // screen. As m_shownHopeTab is 2 by now, they are stored as the second wish when that tab is
    // left.
    if (intEditMode == 0 && !mMatchingHelper::HasMatchingCondition(wish, mMatchingHelper::KindCounts))
        return;  // a new record's empty wish takes over what the inputs show
    CustMatchToInput(wish);
}

// ---------------------------------------------------------------- copy, paste, reset

void fCustMast::pbKiboCopy_Click() {
    // Emptied first because InputToCustMatch leaves some members alone, and values of an earlier
    // copy should not stay in them. The copy is taken from the inputs, so it includes typing not
    // yet stored in HopeMatch.
    CopyHope = cCustMatch{};
    InputToCustMatch(CopyHope);
    ctl<QWidget>(QStringLiteral("pbKiboPaint"))->setEnabled(true);
}

// Overwrites one wish with the copy; the index counts from 0, and one outside the array is
// ignored.
void fCustMast::PasteCopiedHope(int index) {
    if (index < 0 || index >= int(HopeMatch.size()))
        return;
    cCustMatch& target = HopeMatch[std::size_t(index)];
    // Every criterion; the members the inputs never fill stay.
    const QString bukkenNo = target.strBukkenNo;
    const QString bukkenCode = target.strBukkenCode;
    const std::int16_t walk1 = target.intWalk1;
    // The whole wish is replaced and three members are put back after it. A new member that
    // InputToCustMatch does not fill has to be saved and restored here too, or pasting will
    // overwrite it.
    target = CopyHope;
    target.strBukkenNo = bukkenNo;
    target.strBukkenCode = bukkenCode;
    target.intWalk1 = walk1;
}

void fCustMast::pbKiboPaint_Click() {
    // Tab 11 has no wish to paste into.
    if (m_shownHopeTab < 1 || m_shownHopeTab > 10)
        return;
    // Array and inputs are both set from the copy. With the array alone, the old inputs would be
    // written back over it on the next tab change.
    PasteCopiedHope(m_shownHopeTab - 1);
    CustMatchToInput(CopyHope);
}

void fCustMast::pbJyokenReset_Click() { ClearHopeInput(); }

void fCustMast::areaShortcut(VbTextBox* box) {
    // Only a capital T starts the conversion; any other text stays as typed. It runs on leaving
    // the box and on Enter, not during typing.
    if (box->text().contains(u'T'))
        box->setText(WishTexts::tsuboShortcut(box->text()));
}

// ---------------------------------------------------------------- handlers

void fCustMast::wireWishHandlers() {
    // Commands reached from an event: an error ends the command with its box
    // instead of leaving the event loop.
    auto guarded = [this](const char* procedure, auto&& work) {
        try {
            work();
        } catch (const std::exception& e) {
            showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QString::fromLatin1(procedure)});
        }
    };
    // The signal counts tabs from 0 and ssHope_Click from 1. The wrapper guarded is captured by
    // value, because this method has long returned when the signal arrives.
    connect(m_ssHope, &QTabBar::currentChanged, this,
            [this, guarded](int index) { guarded("fCustMast.ssHope_Click", [&] { ssHope_Click(index + 1); }); });
    connect(ctl<QPushButton>(QStringLiteral("pbKiboCopy")), &QPushButton::clicked, this,
            [this, guarded] { guarded("fCustMast.pbKiboCopy_Click", [&] { pbKiboCopy_Click(); }); });
    connect(ctl<QPushButton>(QStringLiteral("pbKiboPaint")), &QPushButton::clicked, this,
            [this, guarded] { guarded("fCustMast.pbKiboPaint_Click", [&] { pbKiboPaint_Click(); }); });
    connect(ctl<QPushButton>(QStringLiteral("pbJyokenReset")), &QPushButton::clicked, this,
            [this] { pbJyokenReset_Click(); });
    // Pasting stays off until pbKiboCopy_Click has filled CopyHope; before that it would empty the
    // shown wish.
    ctl<QWidget>(QStringLiteral("pbKiboPaint"))->setEnabled(false);

    for (const char* name : {"TxMensekiMin", "TxMensekiMax"}) {
        auto* area = ctl<VbTextBox>(QString::fromLatin1(name));
        connect(area, &VbTextBox::KeyPress, this, [this, area](int& key) {
            // m_asciiCode is shared by several inputs, so it is reset and set up anew on each key;
            // otherwise the rules of the input used before would still apply.
            m_asciiCode->StyleReset();
            m_asciiCode->setText(area->text());
            // Digits, a point and T for the tsubo shortcut are let through, with the point watched
            // for a count of 1 and the length held to 16.
            m_asciiCode->setPressChar(QStringLiteral("[.0-9Tt]"));
            m_asciiCode->setWatchChar(QStringLiteral("[.]"));
            m_asciiCode->setWatchCount(1);
            m_asciiCode->setMaxLength(16);
            m_asciiCode->setEnglishCase(1);
            m_asciiCode->KeyAsciiConv(key, true);
        });
        connect(area, &VbTextBox::LostFocus, this, [this, area] { areaShortcut(area); });
        connect(area, &VbTextBox::KeyDown, this, [this, area](int& key, int&) {
            if (key != kEnter)
                return;
            // The key is cleared so that Enter has no further effect, and the focus moves on by
            // the order built in SetTabOrder.
            key = 0;
            m_tabOrder.NextSetFocus(area);
            areaShortcut(area);
        });
    }

    auto* unit1 = ctl<VbComboBox>(QStringLiteral("CobMenTan1"));
    auto* unit2 = ctl<VbComboBox>(QStringLiteral("CobMenTan2"));
    // The two unit lists follow each other, since InputToCustMatch reads the unit for both areas
    // from CobMenTan1 alone.
    connect(unit1, &VbComboBox::Click, this, [unit1, unit2] { unit2->setListIndex(unit1->listIndex()); });
    connect(unit2, &VbComboBox::Click, this, [unit1, unit2] { unit1->setListIndex(unit2->listIndex()); });

    // Swallows typed characters, so the value of these combos can only be picked from the list;
    // Backspace, Tab and Enter still pass.
    auto onlyMoves = [](int& key) {
        if (key != kBack && key != kTab && key != kEnter)
            key = 0;
    };
    // The combos share the Enter handling but differ in typing: CobKindroom takes up to 10 through
    // the converter, CobKeiyaku up to 25 characters, CobSokibi gets no KeyPress handler here, and
    // the rest refuse typed characters.
    for (const char* name : {"CobMenTan1", "CobMenTan2", "CobFloor1", "CobSoki", "CobKindroom", "CobKeiyaku", "CobSokibi"}) {
        auto* c = ctl<VbComboBox>(QString::fromLatin1(name));
        const QString n = c->objectName();
        if (n == u"CobKindroom") {
            connect(c, &VbComboBox::KeyPress, this, [this, c](int& key) {
                m_asciiCode->StyleReset();
                m_asciiCode->setText(c->text());
                m_asciiCode->setMaxLength(10);
                m_asciiCode->KeyAsciiConv(key, true);
            });
        } else if (n == u"CobKeiyaku") {
            connect(c, &VbComboBox::KeyPress, this, [c](int& key) {
                // Codes below 32 are control keys such as Backspace (8); they pass even at 25
                // characters, so a full box can still be shortened.
                if (key >= 32 && c->text().size() >= 25)
                    key = 0;
            });
        } else if (n != u"CobSokibi") {
            connect(c, &VbComboBox::KeyPress, this, onlyMoves);
        }
        // Enter and Shift+Enter both go on to the next input.
        connect(c, &VbComboBox::KeyDown, this, [this, c](int& key, int&) {
            if (key != kEnter)
                return;
            key = 0;
            m_tabOrder.NextSetFocus(c);
        });
    }
}
