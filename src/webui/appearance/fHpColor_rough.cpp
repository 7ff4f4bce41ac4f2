// The rough-public tab of fHpColor: the record's settings into the controls, which
// controls are usable when, and the fixed keys of the display text.

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "fixedkey/IFixedKeyMast.h"
#include "fixedkey/cFixedKey.h"
#include "webui/appearance/fHpColor.h"

namespace {

// Holds a rich text box to `limit` characters: of an insertion that would pass them only
// the part that fits stays, at the insertion point, in the same undo step; the text
// that was there is never cut.
void refuseBeyond(QTextEdit* box, int limit) {
    // The handler stays tied to the document the box has at this call, and the connection ends
    // with the box because box is its context object.
    QTextDocument* document = box->document();
    QObject::connect(document, &QTextDocument::contentsChange, box, [document, limit](int position, int, int added) {
        // characterCount() includes the closing paragraph separator, hence the minus 1. With a
        // limit of 10, pasting 5 characters at position 3 into a text of 8 gives 14 - 1 - 10 = 3
        // excess; the cut runs from 3 + (5 - 3) = 5 to 8 and leaves 10.
        const int excess = document->characterCount() - 1 - limit;
        if (excess <= 0 || added <= 0)
            return;
        QTextCursor cut(document);
        // When the excess is larger than the insertion, as in a text already over the limit, max()
        // holds the start at the insertion point, so the cut takes the whole insertion and nothing
        // before it.
        cut.setPosition(position + std::max(0, added - excess));
        cut.setPosition(position + added, QTextCursor::KeepAnchor);
        // Joining the block of the insertion makes one undo take back both the insertion and the
        // cut.
        cut.joinPreviousEditBlock();
        cut.removeSelectedText();
        cut.endEditBlock();
    });
}

// Builds the object name of a control array element: opLinkOrMail and 2 give opLinkOrMail(2).
QString nm(const QString& array, int index) { return array + u'(' + QString::number(index) + u')'; }

// All three bytes are equal, so red-first and blue-first colour orders read it as the same grey.
constexpr qint32 kGrey = 0xE0E0E0;

// Pass coloured for the text boxes, which turn grey while disabled; the other controls change only
// their enabled state.
void enable(QWidget* w, bool on, bool coloured) {
    w->setEnabled(on);
    if (!coloured)
        return;
    if (on) {
        w->setPalette(QPalette());
        // An invalid QVariant removes a dynamic property, so no colour stays recorded after the
        // palette has been reset.
        w->setProperty("backColor", QVariant());
    } else {
        fHpColor::setBackColor(w, kGrey);
    }
}

} // namespace

// The path climbs one folder more for area 1, and it follows the area button pressed at the moment
// of the call.
QString fHpColor::InquiryPage() const {
    return pressedArea() == 1 ? QStringLiteral("../../cf_cgi2/toiawase.htm") : QStringLiteral("../cf_cgi2/toiawase.htm");
}

void fHpColor::LoadSeigenSetting() {
    // A kind other than 0 or 1 reads HpChusya; CurrentMode must be a valid index of the chosen
    // array.
    const HpPageSetting& r = (CurrentKind == 0 ? HpKyojyu : CurrentKind == 1 ? HpJigyo : HpChusya)[CurrentMode];
    ctl<QTextEdit>(QStringLiteral("txtSeigenMongon"))->setPlainText(r.SeigenHyojiMongon);
    const QString ask = QStringLiteral("お問い合わせ");
    const auto rows = [this](const QString& text0, const QString& address0, const QString& text1, const QString& address1, int target) {
        ctl<QLineEdit>(QStringLiteral("txtHyojiMoji(0)"))->setText(text0);
        ctl<QLineEdit>(QStringLiteral("txtLinkOrMail(0)"))->setText(address0);
        ctl<QLineEdit>(QStringLiteral("txtHyojiMoji(1)"))->setText(text1);
        ctl<QLineEdit>(QStringLiteral("txtLinkOrMail(1)"))->setText(address1);
        ctl<QComboBox>(QStringLiteral("CombTarget(12)"))->setCurrentIndex(target);
    };
    // A stored value other than 0 or 1 counts as 2, so a 5 selects the third option. Choice 0 puts
    // the record's own text and address in row 0, choice 1 puts them in row 1, and the row not
    // taken from the record shows the standard inquiry text and address.
    const int choice = r.SeigenHyojiLinkOrMail == 0 || r.SeigenHyojiLinkOrMail == 1 ? r.SeigenHyojiLinkOrMail : 2;
    if (choice == 0)
        rows(r.SeigenHyojiMoji, r.SeigenHyojiAdress, ask, InquiryPage(), 0);
    else if (choice == 1)
        rows(ask, HpGeneralSetting.ToiawaseMA, r.SeigenHyojiMoji, r.SeigenHyojiAdress,
             r.SeigenHyojiTarget >= 0 && r.SeigenHyojiTarget <= 3 ? r.SeigenHyojiTarget : 0);
    else
        rows(ask, HpGeneralSetting.ToiawaseMA, ask, InquiryPage(), 0);
    // setChecked() does not emit clicked, so setting the buttons here runs none of the handlers
    // connected to that signal.
    ctl<QAbstractButton>(nm(QStringLiteral("opLinkOrMail"), choice))->setChecked(true);
    const int display = r.SeigenHyojiSet == 0 || r.SeigenHyojiSet == 1 ? r.SeigenHyojiSet : 2;
    ctl<QAbstractButton>(nm(QStringLiteral("opSeigenHyoji"), display))->setChecked(true);
    ctl<QAbstractButton>(QStringLiteral("chkMailToRough"))->setChecked(r.MailToRough == 1);
    ctl<QAbstractButton>(QStringLiteral("chkSeigenSet"))->setChecked(r.SeigenSet == 1);
    // Called by hand for that reason, and last, because it reads the check box and both option
    // groups set above.
    chkSeigenSet_Click();
}

// Switched off, everything that belongs to the setting is disabled. Switched on, only the options
// and a few buttons are enabled directly; the text boxes, CombTarget(12), pbLinkClear(10) and
// pbConstKeyR are left to the click handlers of the checked options.
void fHpColor::chkSeigenSet_Click() {
    const bool on = ctl<QAbstractButton>(QStringLiteral("chkSeigenSet"))->isChecked();
    if (!on) {
        for (const QString& box : {QStringLiteral("txtHyojiMoji(0)"), QStringLiteral("txtHyojiMoji(1)"), QStringLiteral("txtLinkOrMail(0)"),
                                   QStringLiteral("txtLinkOrMail(1)"), QStringLiteral("txtSeigenMongon")})
            enable(control(box), false, true);
        for (int i = 0; i < 3; ++i) {
            enable(control(nm(QStringLiteral("opLinkOrMail"), i)), false, false);
            enable(control(nm(QStringLiteral("opSeigenHyoji"), i)), false, false);
        }
        for (const QString& name : {QStringLiteral("CombTarget(12)"), QStringLiteral("pbLinkClear(10)"), QStringLiteral("pbSansyo(9)"),
                                    QStringLiteral("chkMailToRough"), QStringLiteral("pbConstKeyR")})
            enable(control(name), false, false);
        return;
    }
    for (int i = 0; i < 3; ++i)
        enable(control(nm(QStringLiteral("opSeigenHyoji"), i)), true, false);
    enable(control(QStringLiteral("opLinkOrMail(0)")), true, false);
    enable(control(QStringLiteral("opLinkOrMail(1)")), true, false);
    // The third choice can be picked only while the general setting ToiawaseForm is 1.
    enable(control(QStringLiteral("opLinkOrMail(2)")), HpGeneralSetting.ToiawaseForm == 1, false);
    enable(control(QStringLiteral("chkMailToRough")), true, false);
    enable(control(QStringLiteral("pbSansyo(9)")), true, false);
    // The handlers are run for the options already checked, since no click has happened on them;
    // the display group goes before the link group.
    for (int i = 0; i < 3; ++i)
        if (ctl<QAbstractButton>(nm(QStringLiteral("opSeigenHyoji"), i))->isChecked())
            opSeigenHyoji_Click(i);
    for (int i = 0; i < 3; ++i)
        if (ctl<QAbstractButton>(nm(QStringLiteral("opLinkOrMail"), i))->isChecked())
            opLinkOrMail_Click(i);
}

void fHpColor::pbConstKeyR_Click() {
    // Must be set before a key can arrive, because FixedKeySelect chooses the receiving box by
    // this value alone.
    KeyInsertTarget = 2;
    IFixedKeyMast::SubLoad(this, 7);
}

// Targets 0 and 1 take the key without a length check, target 2 is limited, and any other value
// drops the key.
void fHpColor::FixedKeySelect(const QString& keyText) {
    if (KeyInsertTarget == 0 || KeyInsertTarget == 1) {
        // The extra tag or the template: the key replaces the selection, the caret goes after it.
        auto* tag = ctl<QTextEdit>(KeyInsertTarget == 0 ? QStringLiteral("rtbAddTag") : QStringLiteral("rtbAddTagCT"));
        QTextCursor cursor = tag->textCursor();
        cursor.insertText(keyText);
        // textCursor() returns a copy, so the moved caret has to be handed back to the editor.
        tag->setTextCursor(cursor);
        return;
    }
    if (KeyInsertTarget != 2)
        return;
    auto* box = ctl<QTextEdit>(QStringLiteral("txtSeigenMongon"));
    // A key goes in whole or not at all: with 5 characters left, a key of 8 is dropped here, where
    // refuseBeyond would otherwise keep its first 5 characters. A box disabled by the settings
    // takes no key either.
    if (!box->isEnabled() || box->toPlainText().size() + keyText.size() > kSeigenMongonLimit)
        return;
    box->textCursor().insertText(keyText);
}

// Call once per window: the slots are lambdas, which Qt cannot recognise as duplicates, so a
// second call would run each handler twice.
void fHpColor::connectRough() {
    connect(ctl<QAbstractButton>(QStringLiteral("chkSeigenSet")), &QAbstractButton::clicked, this, [this] { chkSeigenSet_Click(); });
    connect(ctl<QAbstractButton>(QStringLiteral("pbConstKeyR")), &QAbstractButton::clicked, this, [this] { pbConstKeyR_Click(); });
    // The text box takes at most kSeigenMongonLimit characters: what is typed, pasted or
    // committed past them is refused, and the text already there stays whole.
    auto* box = ctl<QTextEdit>(QStringLiteral("txtSeigenMongon"));
    refuseBeyond(box, kSeigenMongonLimit);
    connect(box, &QTextEdit::textChanged, this, [box] { cFixedKey::HighlightFixedKey(box); });
}
