// fEstMastEx: the first column group of the record load and save: number and code,
// kind, category and staff, the kind and special codes, the publication switches, the
// class and the five dates; the status-bar text of the publication option and the
// look of the image-slot publish buttons.

#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>

#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbFormat.h"
#include "property/register/fEstMastEx.h"
#include "property/register/fEstMastEx_record.h"
#include "ui/grid/cVFCheckGrid.h"

using namespace EstRecord;

namespace {

// "yy/mm/dd" of a text read as a date; "" stays "", a text that is no date stays as it is.
QString displayDate(const QString& text) {
    if (text.isEmpty())
        return text;
    // CDate gives no value for a text it cannot read. Returning the text itself keeps a free entry
    // intact on load and on save, as both pass through here.
    const std::optional<QDateTime> d = VbDate::CDate(text);
    return d ? VbFormat::Format(*d, u"yy/mm/dd") : text;
}

// The lowest byte is red, the reverse of the usual RGB order: 0xFF0000 gives red 0, green 0, blue
// 255. Three palette roles are set because widgets differ in the role they draw their text with.
void setForeColor(QWidget* w, unsigned int bgr) {
    const QColor c(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
    QPalette p = w->palette();
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::ButtonText, c);
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

// Text and background colours of the class combo by class (BGR values).
struct ClassColors {
    unsigned int fore, back;
};
// Indexed by the list position of cobClass, so the order of the rows must follow the order of the
// combo's entries.
constexpr ClassColors kClassColors[] = {
    {0xFF0000, 0x00FF00},  // 通常: blue on green
    {0xFF0000, 0x00FFFF},  // 商談中: blue on yellow
    {0x00FFFF, 0xFF0000},  // 成約済: yellow on blue
    {0xFFFFFF, 0x0000FF},  // 部屋止: white on red
};

constexpr unsigned int kPublished = 0xC0C0FF;   // RGB FFC0C0
constexpr unsigned int kUnpublished = 0x80FF80; // RGB 80FF80
constexpr unsigned int kMember = 0xFFFF00;      // RGB 00FFFF

} // namespace

// Fills the boxes in order and throws on a Null switch or an out-of-range option or class. The
// boxes set before the throw keep the new record's values, so the caller must treat such a load as
// incomplete.
void fEstMastEx::readIdentification(ldb::Recordset& rs) {
    auto* no = ctl<VbTextBox>(u"txtBukkenNo"_qs);
    no->setText(shortNumber(valueNumber(rs, u"物件番号")));
    no->setTag(no->text());
    auto* code = ctl<VbTextBox>(u"txtBukkenCode"_qs);
    code->setText(valueText(rs, u"物件コード"));
    code->setTag(code->text());
    ctl<QWidget>(u"pbThumsList"_qs)->setEnabled(!no->text().isEmpty());

    ctl<VbComboBox>(u"cobRank"_qs)->setText(trim(valueText(rs, u"区分")));
    ctl<VbComboBox>(u"cmbTantousha"_qs)->setText(valueText(rs, u"物件担当者"));

    ofgSyumoku->setCheckCode(trim(valueText(rs, u"種目コード")));
    // The origin is what the grid reports after taking the code, not the raw column text.
    ofgSyumoku->setOriginCode(ofgSyumoku->CheckCode());
    // The whole stored 特選コード is kept, because the list may show fewer places than the column
    // holds. writeIdentification takes the places beyond the list from here.
    m_hiddenStored.bukkenNo = qint32(valueNumber(rs, u"物件番号"));
    m_hiddenStored.syubetu = int(valueNumber(rs, u"種別"));
    m_hiddenStored.tokusen = trim(valueText(rs, u"特選コード"));
    ofgTokusen->setCheckCode(m_hiddenStored.tokusen);
    ofgTokusen->setOriginCode(ofgTokusen->CheckCode());

    // A Null here stops the load with error 94. ポータル公開 further down is read through valueNumber
    // instead, where a Null counts as 0 and leaves its button unchecked.
    ctl<QToolButton>(u"rbnAdPermit"_qs)->setChecked(yesNo(rs, u"広告可"));
    auto* hp = ctl<QToolButton>(u"rbnHpUp"_qs);
    hp->setChecked(yesNo(rs, u"HP公開"));
    HpKoukai = hp->isChecked() ? 1 : 0;

    // A Null reads as 0 and selects the first button. The range check keeps out a value that would
    // leave all four buttons unchecked.
    const int option = int(valueNumber(rs, u"公開オプション"));
    if (option < 0 || option > 3)
        throw VbError(380, VbError::describe(380), QStringLiteral("fEstMastEx"));
    for (int i = 0; i < 4; ++i)
        ctl<QToolButton>(u"rbnBukkenKoukai"_qs, i)->setChecked(i == option);
    KoukaiOption = KoukaiOptionShown = option;

    ctl<QToolButton>(u"rbnPortalUp"_qs)->setChecked(valueNumber(rs, u"ポータル公開") != 0);
    if (m_masterCallType != 0)
        KoukaiStatusShow(GetKoukaiOption());

    auto* cls = ctl<VbComboBox>(u"cobClass"_qs);
    // Position -1 is accepted and means no selected entry; the upper limit is the combo's own
    // count. A Null column reads as 0 and so selects the first entry.
    const int position = int(VbConvert::CInt(valueNumber(rs, u"物件分類")));
    if (position < -1 || position >= cls->count())
        throw VbError(380, VbError::describe(380), QStringLiteral("fEstMastEx"));
    cls->setListIndex(position);
    LoadedClass = qint16(cls->listIndex());
    // The check above lets -1 through, and would let through a fifth entry, but the colour table
    // has just four rows. Outside them the colours stay as they were.
    if (position >= 0 && position < 4) {
        setForeColor(cls, kClassColors[position].fore);
        VbControl::setBackColor(cls, kClassColors[position].back);
    }
    cls->setTag(valueText(rs, u"物件分類"));

    // 確認日, 確認予定日, 成約日, 登録日, 編集日
    ctl<VbTextBox>(u"txtKDate"_qs, 0)->setText(displayDate(trim(valueText(rs, u"確認日"))));
    // This column is read as a value and not as text, since the save stores a real date or Null in
    // it. Null arrives as an invalid variant and empties the box.
    const QVariant planned = rs[u"確認予定日"].value();
    ctl<VbTextBox>(u"txtKDate"_qs, 1)->setText(
        planned.isValid() ? VbFormat::Format(planned.toDateTime(), u"yy/mm/dd") : QString());
    ctl<VbTextBox>(u"txtKDate"_qs, 3)->setText(displayDate(trim(valueText(rs, u"登録日"))));
    ctl<VbTextBox>(u"txtKDate"_qs, 2)->setText(displayDate(trim(valueText(rs, u"成約日"))));
    ctl<VbTextBox>(u"txtKDate"_qs, 4)->setText(displayDate(valueText(rs, u"編集日")));
}

// With kindChanged set, the category and special codes are reset instead of being taken from the
// lists. The method also updates HpKoukai, KoukaiOption and two boxes, so the window already shows
// the new state before the caller has finished the save.
void fEstMastEx::writeIdentification(ldb::Recordset& rs, bool kindChanged) {
    rs[u"物件分類"] = ctl<VbComboBox>(u"cobClass"_qs)->listIndex();
    auto* no = ctl<VbTextBox>(u"txtBukkenNo"_qs);
    rs[u"物件番号"] = number(no->text());
    auto* code = ctl<VbTextBox>(u"txtBukkenCode"_qs);
    // An empty code takes the property number. The box is filled before the column is written, so
    // both end up with the same text.
    if (code->text().isEmpty())
        code->setText(no->text());
    rs[u"物件コード"] = code->text();
    rs[u"種別"] = m_syubetu;
    rs[u"区分"] = trim(ctl<VbComboBox>(u"cobRank"_qs)->text());
    rs[u"物件担当者"] = trim(ctl<VbComboBox>(u"cmbTantousha"_qs)->text());
    rs[u"種目コード"] = kindChanged ? QStringLiteral("00") : ofgSyumoku->CheckCode();
    if (kindChanged) {
        rs[u"特選コード"] = QString(200, u'0');
    } else if (keepsHiddenStored(rs)) {
        // The list shows its own places; the stored places beyond it stay.
        const QString shown = ofgTokusen->ShortCheckCode();
        // With "101" shown and "00011" stored, the result is "101" plus the stored "11", padded
        // with zeros to 200 places. If the stored code is no longer than the shown one, mid gives
        // "" and only zeros follow; a longer result is cut at 200.
        rs[u"特選コード"] = (shown + m_hiddenStored.tokusen.mid(shown.size())).leftJustified(200, u'0', true);
    } else {
        rs[u"特選コード"] = ofgTokusen->CheckCode();
    }
    rs[u"広告可"] = ctl<QToolButton>(u"rbnAdPermit"_qs)->isChecked();
    const bool hp = ctl<QToolButton>(u"rbnHpUp"_qs)->isChecked();
    rs[u"HP公開"] = hp;
    HpKoukai = hp ? 1 : 0;
    rs[u"公開オプション"] = GetKoukaiOption();
    // Read back from the column just written, so the member holds the value as the record has it.
    KoukaiOption = qint32(rs[u"公開オプション"].toLong());
    rs[u"ポータル公開"] = ctl<QToolButton>(u"rbnPortalUp"_qs)->isChecked() ? QStringLiteral("1") : QStringLiteral("0");

    rs[u"確認日"] = displayDate(trim(ctl<VbTextBox>(u"txtKDate"_qs, 0)->text()));
    // The planned date box holds "yy/mm/dd": its year is 20yy.
    const QString planned = trim(ctl<VbTextBox>(u"txtKDate"_qs, 1)->text());
    // An empty box or a text that is no date stores Null. "25/03/10" becomes "2025/03/10" before
    // it is read; a text that passes the first check but fails with the century added stops the
    // save with error 13.
    if (VbDate::IsDate(planned)) {
        const std::optional<QDateTime> d = VbDate::CDate(QStringLiteral("20") + planned);
        if (!d)
            throw VbError(13, VbError::describe(13), QStringLiteral("fEstMastEx"));
        rs[u"確認予定日"] = *d;
    } else {
        rs[u"確認予定日"] = QVariant();
    }
    rs[u"登録日"] = displayDate(trim(ctl<VbTextBox>(u"txtKDate"_qs, 3)->text()));
    rs[u"成約日"] = displayDate(trim(ctl<VbTextBox>(u"txtKDate"_qs, 2)->text()));
    // One clock reading serves both column and box, so they cannot differ around midnight. The
    // column keeps the time of day, while the box shows just the date.
    const QString edited = Clock::now().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    rs[u"編集日"] = edited;
    ctl<VbTextBox>(u"txtKDate"_qs, 4)->setText(displayDate(edited));
}

// An option outside 0 to 3 leaves the brackets empty; option 2 gives 物件公開：【会員公開】. Without the
// INFOPUBS label nothing happens.
void fEstMastEx::KoukaiStatusShow(int option) {
    static const char16_t* names[] = {u"一般公開", u"メール公開", u"会員公開", u"ラフ公開"};
    const QString name = option >= 0 && option < 4 ? QString::fromUtf16(names[option]) : QString();
    if (auto* panel = statusBar()->findChild<QLabel*>(u"INFOPUBS"_qs))
        panel->setText(QStringLiteral("物件公開：【") + name + QStringLiteral("】"));
}

// Text and colour follow isChecked() after the call rather than the argument, because Qt ignores
// setChecked on a button that is not checkable. 非公開 and 一般 share one background colour.
void fEstMastEx::KoukaiLabelSet(QToolButton* hp, bool hpState, QToolButton* kaiin, bool kaiinState) {
    hp->setChecked(hpState);
    hp->setText(hp->isChecked() ? QStringLiteral("公開") : QStringLiteral("非公開"));
    VbControl::setBackColor(hp, hp->isChecked() ? kPublished : kUnpublished);
    kaiin->setChecked(kaiinState);
    kaiin->setText(kaiin->isChecked() ? QStringLiteral("会員") : QStringLiteral("一般"));
    VbControl::setBackColor(kaiin, kaiin->isChecked() ? kMember : kUnpublished);
}
