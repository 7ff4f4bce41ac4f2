// fEstMastEx: the publication switches 広告可 (rbnAdPermit), ＨＰ公開 (rbnHpUp),
// ポータル公開 (rbnPortalUp) and the four publication options (rbnBukkenKoukai), with
// the image-slot publish buttons and flags they move. They change the window only;
// the save stores them.
//
// A switch pressed or released by code runs its handling as a user's click does
// (toggled). The load holds the rbnHpUp lock (LockKoukaiEvent, part of EventLock), so
// loading a property only redraws ＨＰ公開 and never asks.

#include <QButtonGroup>
#include <QToolButton>

#include "core/config/cImageObject.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "property/register/fEstMastEx.h"
#include "map/fPAtlasMapsRequest.h"
#include "ui/WindowRegistry.h"

namespace {

// Colours (BGR values).
constexpr unsigned int kPressedBack = 0xC0C0FF;   // RGB FFC0C0
constexpr unsigned int kReleasedBack = 0x80FF80;  // RGB 80FF80
constexpr unsigned int kOptionReleased = 0xFFDFBF; // RGB BFDFFF
// Indexed by the option number 0 to 3, so the order must follow the rbnBukkenKoukai buttons.
constexpr unsigned int kOptionPressed[] = {0x00FF00, 0x00FFFF, 0xFFFF00, 0x0000FF}; // 00FF00, FFFF00, 00FFFF, FF0000
constexpr unsigned int kMemberBack = 0xFFFF00;    // RGB 00FFFF
// Boxes 0 to 10 of the strip, each with one spHP and one spKaiin button.
constexpr int kSlots = 11;
constexpr int kMapSlot = 9;  // the map image's member ribbon

struct SwitchCaptions {
    const char16_t* name;
    const char16_t* pressed;
    const char16_t* released;
};
// The first entry must equal the button's object name: connectPublishOptions looks the buttons up
// by it and PublishSwitchLook finds the captions with it.
constexpr SwitchCaptions kSwitches[] = {{u"rbnAdPermit", u"広告可", u"広告不可"},
                                        {u"rbnHpUp", u"ＨＰ公開", u"ＨＰ未公開"},
                                        {u"rbnPortalUp", u"ﾎﾟｰﾀﾙ公開", u"ﾎﾟｰﾀﾙ未公開"}};

void setBold(QWidget* w, bool bold) {
    QFont f = w->font();
    if (f.bold() == bold)
        return;
    f.setBold(bold);
    w->setFont(f);
}

void setTextColor(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}

} // namespace

void fEstMastEx::connectPublishOptions() {
    // One option pressed at a time: a click on the pressed one keeps it pressed.
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    for (int i = 0; i < 4; ++i) {
        auto* option = ctl<QToolButton>(u"rbnBukkenKoukai"_qs, i);
        group->addButton(option, i);
        // A change of option emits toggled twice, once for the button released and once for the
        // one pressed. Acting on the press alone gives one call of rbnBukkenKoukai_Click for each
        // change.
        connect(option, &QToolButton::toggled, this, [this, i](bool pressed) {
            if (pressed)
                rbnBukkenKoukai_Click(i);
        });
    }
    // Gives the three switches their first captions and colours directly, without running their
    // click handling, so nothing is asked here.
    for (const SwitchCaptions& s : kSwitches) {
        auto* button = ctl<QToolButton>(QString::fromUtf16(s.name));
        PublishSwitchLook(button, button->isChecked());
    }
}

// Changes caption, colour and weight but not the checked state, so it can be called from a toggled
// handler without starting another one. A button that is not in kSwitches stays as it is.
void fEstMastEx::PublishSwitchLook(QToolButton* button, bool pressed) {
    for (const SwitchCaptions& s : kSwitches) {
        if (button->objectName() != QStringView(s.name))
            continue;
        button->setText(QString::fromUtf16(pressed ? s.pressed : s.released));
        VbControl::setBackColor(button, pressed ? kPressedBack : kReleasedBack);
        setBold(button, pressed);
    }
}

// Serves both button rows of the strip. The object name tells them apart: names starting with
// "spHP(" get the publish captions, the others the member captions. The colour comes from the
// caller and is not derived from the pressed state.
void fEstMastEx::ImageSlotButtonSet(QToolButton* button, bool pressed, unsigned int backColor) {
    button->setChecked(pressed);
    if (button->objectName().startsWith(u"spHP("))
        button->setText(pressed ? QStringLiteral("公開") : QStringLiteral("非公開"));
    else
        button->setText(pressed ? QStringLiteral("会員") : QStringLiteral("一般"));
    VbControl::setBackColor(button, backColor);
}

// ---- the three switches ----

void fEstMastEx::rbnPortalUp_Click(bool value) {
    PublishSwitchLook(ctl<QToolButton>(u"rbnPortalUp"_qs), value);
}

// Without the advertising permit the property cannot stay published, so releasing this switch
// releases rbnHpUp as well. If that one was pressed, its own handling follows, with its question;
// if it was already released, setChecked changes nothing and no signal is sent.
void fEstMastEx::rbnAdPermit_Click(bool value) {
    PublishSwitchLook(ctl<QToolButton>(u"rbnAdPermit"_qs), value);
    if (!value)
        ctl<QToolButton>(u"rbnHpUp"_qs)->setChecked(false);
}

void fEstMastEx::rbnHpUp_Click(bool value) {
    auto* hp = ctl<QToolButton>(u"rbnHpUp"_qs);
    // Must come before the question below, which builds its text from the button's new caption.
    PublishSwitchLook(hp, value);
    if (LockKoukaiEvent)
        return;
    try {
        auto* portal = ctl<QToolButton>(u"rbnPortalUp"_qs);
        if (PortalInterlock == 1)
            portal->setChecked(hp->isChecked());
        // Releasing takes all images out of publication, so it is confirmed first, with No as the
        // default button. Yes clears the eleven buttons and the flag tables; No presses the switch
        // again.
        if (!value) {
            const int answer = MsgBox::show(QStringLiteral("この物件を") + hp->text()
                                                + QStringLiteral("にしますか？\r\n\r\n※未公開にすると画像も未公開に設定されます。"),
                                            MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                                            QStringLiteral("HP公開"), this);
            if (answer == MsgBox::vbYes) {
                for (int i = 0; i < kSlots; ++i)
                    ImageSlotButtonSet(ctl<QToolButton>(u"spHP"_qs, i), false, kReleasedBack);
                SetKoukaiFlagsAll(false);
            } else {
                // Pressing the switch again re-enters this handler. The lock makes that inner call
                // stop after the redraw; without it the call would go on to search for images and
                // could ask the second question. The inner call therefore skips the portal
                // interlock too, and the portal switch is put back here.
                LockKoukaiEvent = true;
                hp->setChecked(true);
                if (PortalInterlock == 1)
                    portal->setChecked(hp->isChecked());
                LockKoukaiEvent = false;
            }
            return;
        }

        // Is any published image of the property in the image store?
        bool found = false;
        const QString no = ctl<VbTextBox>(u"txtBukkenNo"_qs)->text();
        bool numeric = false;
        no.trimmed().toInt(&numeric);
        // Text that is no number, such as the empty box of a new record, skips the search, so
        // found stays false and the question about publishing the images is asked.
        if (numeric) {
            ldb::Database db = windowDatabase();
            // The publish flag is tested before the query, so unpublished entries cost no database
            // access, and the loop ends at the first hit. The table holds two entries a row: entry
            // 3 is row 1, column 1.
            for (int e = 0; !found && e < int(MadoriFlags.size()); ++e)
                found = MadoriFlags[size_t(e)].publish && GazouExists(db, FlagIndexToGazouIndex1(e / 2, e % 2), no);
            for (int e = 0; !found && e < int(PhotoFlags.size()); ++e)
                found = PhotoFlags[size_t(e)].publish && GazouExists(db, FlagIndexToGazouIndex2(e / 5, e % 5), no);
            if (!found)
                found = SingleFlag.publish && GazouExists(db, 10, no);
        }
        if (!found) {
            const int answer = MsgBox::show(
                QStringLiteral("この物件の全ての画像が未公開に設定されています。\r\n全ての画像を公開に設定しますか？"),
                MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, QStringLiteral("HP公開"), this);
            if (answer == MsgBox::vbYes) {
                for (int i = 0; i < kSlots; ++i)
                    if (i != 0 && i != 3 && i != 9 && i != 10)
                        ImageSlotButtonSet(ctl<QToolButton>(u"spHP"_qs, i), true, kPressedBack);
                SetKoukaiFlagsAll(true);
            }
        }
    } catch (const AppError& e) {
        MsgBox::show(QStringLiteral("エラー番号：") + QString::number(e.number()) + QStringLiteral("\r\nエラー詳細：")
                         + e.description(),
                     MsgBox::vbExclamation, QString(), this);
    }
}

// ---- publication options ----

void fEstMastEx::rbnBukkenKoukai_Click(int index) {
    // MapProgramArguments passes this value on to the map tool.
    KoukaiOptionShown = index;
    // All four options go back to the released look first, because no handler runs for the one
    // that was just released. Option 3 is the one that gets white text when pressed, so its text
    // alone is set back to black.
    for (int i = 0; i < 4; ++i) {
        auto* option = ctl<QToolButton>(u"rbnBukkenKoukai"_qs, i);
        VbControl::setBackColor(option, kOptionReleased);
        setBold(option, false);
        if (i == 3)
            setTextColor(option, QColor(0, 0, 0));
    }
    auto* clicked = ctl<QToolButton>(u"rbnBukkenKoukai"_qs, index);
    if (clicked->isChecked()) {
        VbControl::setBackColor(clicked, kOptionPressed[index]);
        setBold(clicked, true);
        if (index == 3)
            setTextColor(clicked, QColor(255, 255, 255));
        // Option 2 makes every image member-only. Option 3 takes both the member mark and the
        // publication away. Options 0 and 1 leave the marks alone and just enable the member
        // buttons.
        if (index == 2) {
            for (int i = 0; i < kSlots; ++i)
                ImageSlotButtonSet(ctl<QToolButton>(u"spKaiin"_qs, i), true, kMemberBack);
            SetKaiinFlagsAll(true);
            spKaiin_Click(kMapSlot, true);  // the map slot's own handling: caption, map member value
        } else if (index == 3) {
            for (int i = 0; i < kSlots; ++i)
                ImageSlotButtonSet(ctl<QToolButton>(u"spKaiin"_qs, i), false, kReleasedBack);
            SetKaiinFlagsAll(false);
            spKaiin_Click(kMapSlot, false);
            for (int i = 0; i < kSlots; ++i) {
                auto* hp = ctl<QToolButton>(u"spHP"_qs, i);
                // Disabled publish buttons keep their look; the flags are cleared below for all
                // entries regardless.
                if (hp->isEnabled())
                    ImageSlotButtonSet(hp, false, kReleasedBack);
            }
            SetKoukaiFlagsAll(false);
        } else {
            for (int i = 0; i < kSlots; ++i)
                ctl<QToolButton>(u"spKaiin"_qs, i)->setEnabled(true);
        }
    }
    if (m_masterCallType != 0)
        KoukaiStatusShow(GetKoukaiOption());
    // The map window's member-only box follows the option (while that window is loaded).
    QWidget* window = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = this},
                         fPAtlasMapsKaiinRequest{.EstNumber = GetBukkenNo(), .BukkenKokai = GetKoukaiOption()}, window);
}

// ---- flag tables ----

void fEstMastEx::SetKoukaiFlagsAll(bool value) {
    // The tables cover every page of the strip while the buttons show one page, so callers have to
    // change both.
    for (ImageFlag& f : MadoriFlags)
        f.publish = value;
    for (ImageFlag& f : PhotoFlags)
        f.publish = value;
    SingleFlag.publish = value;
}

void fEstMastEx::SetKaiinFlagsAll(bool value) {
    for (ImageFlag& f : MadoriFlags)
        f.member = value;
    for (ImageFlag& f : PhotoFlags)
        f.member = value;
    SingleFlag.member = value;
}

int fEstMastEx::FlagIndexToGazouIndex1(int row, int col) {
    return row == 0 ? col + 1 : row * 5 + col + 6;
}

int fEstMastEx::FlagIndexToGazouIndex2(int row, int col) {
    return row == 0 ? col + 4 : row * 5 + col + 8;
}

// Looks for the image's row by property number, group and order number, not for the file itself.
// Text that is no number and a database error both count as "no image", which can lead
// rbnHpUp_Click to its question but not to a failure.
bool fEstMastEx::GazouExists(ldb::Database& db, int gazouIndex, const QString& bukkenNo) {
    try {
        bool ok = false;
        const qint32 no = bukkenNo.trimmed().toInt(&ok);
        if (!ok)
            return false;
        const cImageObject& store = ImageObject();
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT 物件番号 FROM 画像マスタ WHERE 物件番号=? AND 種類=? AND 表示順=?"),
            ldb::RecordsetKind::Snapshot, 0,
            {no, int(store.Photo_GroupGet(gazouIndex)), int(store.Photo_OrderNumber(gazouIndex))});
        const bool exists = !rs.eof();
        rs.close();
        return exists;
    } catch (const AppError&) {
        return false;
    }
}
