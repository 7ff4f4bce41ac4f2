// fTouMast: the save-time test of the year and month built, the test for building
// input the save can carry into the members, and the visibility switches of the
// school districts, the access fields and the building code.

#include <QLabel>
#include <QPushButton>

#include "building/fTouMast.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/text/VbString.h"
#include "platform/vb/VbDate.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mVSFlex.h"

namespace {

// Gives empty text for null and for any widget that is neither a combo box nor a text box, so
// HasTouInput takes such a control as not filled in.
QString textOf(const QWidget* w) {
    if (auto* combo = qobject_cast<const VbComboBox*>(w))
        return combo->text();
    if (auto* box = qobject_cast<const VbTextBox*>(w))
        return box->text();
    return {};
}

} // namespace

// Returns true when the save must stop. It may also change the input: a missing month is set to
// "00", and a month without a year is cleared. With showMessages false the result for a bad date
// is the same, only silent.
bool fTouMast::CheckTikuYM(bool showMessages) {
    auto* yearBox = ctl<VbComboBox>(u"cobTikuY"_qs);
    auto* monthBox = ctl<VbComboBox>(u"cobTikuM"_qs);
    const QString y = yearBox->text(), m = monthBox->text();
    if (y.isEmpty() && m.isEmpty())
        return false;
    if (!y.isEmpty() && m.isEmpty()) {
        monthBox->setText(u"00"_qs);
        return false;
    }
    if (!y.isEmpty()) {
        // "00" stands for an unknown month and has to be accepted before the date test, because
        // year/00 is not a date.
        if (m == u"00" || VbDate::IsDate(y + u'/' + m))
            return false;
        if (showMessages)
            MsgBox::show(u"築年月が日付として認められません"_qs + u'\n' + u"正しい築年月を指定してください"_qs,
                         MsgBox::vbCritical, u"物件情報登録"_qs, this);
        return true;
    }
    // Only a month is left at this point. The user may stop here, and No is the default; without
    // messages nothing is asked and the month is dropped.
    if (showMessages
        && MsgBox::show(u"築年月が全て入力されていません。"_qs + u'\n' + u"築年月を登録できませんがよろしいですか？"_qs,
                        MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, u"物件情報登録"_qs, this)
               != MsgBox::vbYes)
        return true;
    yearBox->setText(QString());
    monthBox->setText(QString());
    return false;
}

// True as soon as one listed control holds text. The building code, 備考, メモ and the second web
// comment are not on the list, so input in those alone gives false.
bool fTouMast::HasTouInput() const {
    static const QStringList fields = [] {
        QStringList f = {u"cobRank"_qs, u"txtBukkenName"_qs, u"txtFuri"_qs, u"txtYubin"_qs, u"txtAddress1"_qs,
                         u"txtAddress2"_qs, u"cobHeyaType"_qs, u"cobKouzou"_qs, u"cobKaidate"_qs, u"txtTouKosuu"_qs};
        // Adds the indexed names of the three access lines, from txtTrain(0) to txtDistance(2).
        // The list is built once, on the first call.
        for (int i = 0; i < 3; ++i)
            for (const char16_t* name : {u"txtTrain", u"txtStation", u"txtBus", u"txtWalk", u"txtDistance"})
                f << QString::fromUtf16(name) + u'(' + QString::number(i) + u')';
        f << QStringList{u"cobTikuY"_qs, u"cobTikuM"_qs, u"cobBusStpSyu"_qs, u"cobBusStpNm"_qs, u"cobBusStp"_qs,
                         u"txtBusStpTm"_qs, u"txtBusStpDs"_qs, u"cobChusya"_qs, u"cobKeiyakuKikan"_qs,
                         u"cmbKoushinryo"_qs, u"cobKoushin"_qs, u"cobHoken"_qs, u"txtHokenryo"_qs, u"cobKikan"_qs,
                         u"cobGakku(0)"_qs, u"txtGakkuKyori(0)"_qs, u"cobGakku(1)"_qs, u"txtGakkuKyori(1)"_qs,
                         u"cobTorihiki"_qs, u"cmbHosho"_qs, u"cmbHoshoName"_qs, u"txtHoshoCharge"_qs, u"txtWeb"_qs};
        return f;
    }();
    // Trimmed of half-width blanks only: a full-width blank or a line break is input.
    for (const QString& name : fields)
        if (!VbString::Trim(textOf(ctl(name))).isEmpty())
            return true;
    return false;
}

// Switches the controls of index 0, which CheckModified compares with 小学校区. Hiding does not clear
// them, so their contents still count in CheckModified and HasTouInput.
void fTouMast::Gakku1Visible(bool visible) {
    for (const QString& name : {u"cobGakku(0)"_qs, u"pbCustom(5)"_qs, u"txtGakkuKyori(0)"_qs, u"lab棟(37)"_qs})
        ctl(name)->setVisible(visible);
}

// The same for index 1, which is compared with 中学校区.
void fTouMast::Gakku2Visible(bool visible) {
    for (const QString& name : {u"cobGakku(1)"_qs, u"pbCustom(6)"_qs, u"txtGakkuKyori(1)"_qs, u"lab棟(38)"_qs})
        ctl(name)->setVisible(visible);
}

// Covers bus, walk and distance on all three lines with their labels; the line and station boxes
// are not switched here.
void fTouMast::KotsuVisible(bool visible) {
    for (int i = 0; i < 3; ++i)
        for (const QString& name : {u"txtBus"_qs, u"txtWalk"_qs, u"txtDistance"_qs})
            ctl(name, i)->setVisible(visible);
    for (int i = 0; i < 18; ++i)
        ctl(u"lab交通"_qs, i)->setVisible(visible);
    // the third line's distance labels stand outside that array
    ctl(u"lab距離3"_qs)->setVisible(visible);
    ctl(u"labｍ3"_qs)->setVisible(visible);
}

void fTouMast::TouCodeVisible(bool visible) {
    ctl(u"txtTouCode"_qs)->setVisible(visible);
    ctl(u"lab棟(7)"_qs)->setVisible(visible);
}

namespace {
// One position for the whole program run, shared by the store and restore methods and by every
// instance of the form.
mVSFlex::GridCursorPos& memberListPos() {
    static mVSFlex::GridCursorPos pos;
    return pos;
}
} // namespace

// Remembers a member by its property number and freezes the grid's painting. Each call needs a
// RestoreMemberPosition afterwards, since painting is switched on again only there.
void fTouMast::StoreMemberPosition(int keyMode, bool fromGrid) {
    FlexGrid* g = memberGrid();
    g->setUpdatesEnabled(false);
    qint64 no = 0;
    if (fromGrid) {
        const int col = g->ColIndex(u"物件番号"_qs);
        // Row 0 is the heading. Without a data row or the number column, no stays 0.
        if (g->Row() > 0 && col >= 0)
            no = g->TextMatrix(g->Row(), col).toLongLong();
    } else {
        no = ctl<VbTextBox>(u"txtBukkenNo"_qs)->text().trimmed().toLongLong();
    }
    mVSFlex::StoreCursorPos(*g, memberListPos(), u"物件番号"_qs, QString::number(no), std::int16_t(keyMode));
}

void fTouMast::RestoreMemberPosition(int keyMode) {
    FlexGrid* g = memberGrid();
    mVSFlex::RestoreCursorPos(*g, memberListPos(), u"物件番号"_qs, std::int16_t(keyMode));
    // Painting resumes after the position is restored, so the grid is not drawn at an intermediate
    // place.
    g->setUpdatesEnabled(true);
}
