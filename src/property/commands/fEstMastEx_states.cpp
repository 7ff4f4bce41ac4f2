// fEstMastEx: the window states 1 new, 2 edit and 3 copy. The mode buttons
// (pbOperator 0 to 2) request a state through ModeApply, which asks before unsaved
// input is lost; ButtonStateSet applies the requested state to the operation buttons,
// the key fields and the detail controls.
//
// Button colours go through the palette (read back by VbControl::backColor) and a
// per-button style sheet, since some widget styles draw push buttons without the
// palette's button colour.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "core/config/cImageObject.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "property/register/fEstMastEx.h"

namespace {

// 0x00BBGGRR
constexpr unsigned int kModeCurrent = 0x9CFAFC; // #FCFA9C
constexpr unsigned int kLightGrey = 0xE0E0E0;   // #E0E0E0
constexpr unsigned int kKeyYellow = 0xC0FFFF;   // #FFFFC0
constexpr unsigned int kGreen = 0x00FF00;

const QString kDiscardQuestion = QStringLiteral(
    "物件情報が変更されています。\r\nこのまま操作を続行すると変更した情報は失われます。\r\n\r\n"
    "操作を中止する場合は「いいえ」をクリックしてください。");

// The lowest byte is red, so the bytes come out in reverse order. Each is padded to two digits:
// kGreen (0x00FF00) gives 00, FF, 00 and so "#00FF00", where unpadded digits would run together as
// "#0FF0".
QString cssColor(unsigned int bgr) {
    return QStringLiteral("#%1%2%3")
        .arg(bgr & 0xFF, 2, 16, QChar(u'0'))
        .arg((bgr >> 8) & 0xFF, 2, 16, QChar(u'0'))
        .arg((bgr >> 16) & 0xFF, 2, 16, QChar(u'0'))
        .toUpper();
}

// Back colour (and, when given, text colour) of a button or field.
void paint(QWidget* w, unsigned int back, const QColor& text = {}) {
    if (w == nullptr)
        return;
    // The back colour goes on before the palette is copied. A copy taken earlier would bring the
    // old back colour back when setPalette writes it.
    VbControl::setBackColor(w, back);
    QPalette p = w->palette();
    // The default QColor is invalid, which means "leave the text colour alone".
    if (text.isValid()) {
        p.setColor(QPalette::ButtonText, text);
        p.setColor(QPalette::Text, text);
        p.setColor(QPalette::WindowText, text);
        w->setPalette(p);
    }
    // setStyleSheet replaces the widget's whole sheet, so a text colour from an earlier call is
    // gone unless it is passed again.
    if (qobject_cast<QAbstractButton*>(w) != nullptr) {
        QString css = QStringLiteral("background-color: ") + cssColor(back) + u';';
        if (text.isValid())
            css += QStringLiteral(" color: ") + text.name(QColor::HexRgb).toUpper() + u';';
        w->setStyleSheet(css);
    }
}

// The text colour of a field from the system palette.
void textRole(QWidget* w, QPalette::ColorRole role) {
    if (w == nullptr)
        return;
    QPalette p = w->palette();
    p.setColor(QPalette::Text, QApplication::palette().color(role));
    w->setPalette(p);
}

void enable(QWidget* w, bool value) {
    if (w != nullptr)
        w->setEnabled(value);
}

// Moves the focus when the control can take it; a control that cannot keeps it where it is.
void focusIfEnabled(QWidget* w) {
    // isVisibleTo asks whether the control would show once its window does, so this also works
    // before the window is on screen.
    if (w != nullptr && w->isEnabled() && w->isVisibleTo(w->window()))
        w->setFocus();
}

} // namespace

// ---- mode commands ----

void fEstMastEx::SetModeNew() {
    // RegisterState is the requested state and AppliedState the one the controls show. They differ
    // until ButtonStateSet has run or the user has declined. A focusFlag of -1 lets the new state
    // move the focus.
    RegisterState = 1;
    ModeApply(0, -1);
}

void fEstMastEx::SetModeEdit() {
    RegisterState = 2;
    ModeApply(0, -1);
}

void fEstMastEx::SetModeCopy() {
    RegisterState = 3;
    ModeApply(0, -1);
}

// True while the number field has text and ReadResult is 0. The edit and copy states use it to
// choose between working on a property and asking for a key.
bool fEstMastEx::PropertyShown() const {
    return !ctl<VbTextBox>(u"txtBukkenNo"_qs)->text().isEmpty() && ReadResult == 0;
}

void fEstMastEx::ModeApply(int paneFlag, int focusFlag) {
    // Requesting new counts as leaving even when new is already applied, because applyNewState
    // clears the fields. Requesting edit over edit or copy over copy asks nothing.
    const bool leaving = RegisterState != AppliedState || RegisterState == 1;
    // Input can be lost from the new state, or from the edit state with a property read. Copy
    // keeps its details locked, so leaving it needs no question. Example: AppliedState 2,
    // ReadResult 0 and a request for 3 go on to CheckModified(2), and a result of -1 brings up the
    // question.
    const bool unsavedPossible = AppliedState == 1 || (AppliedState == 2 && ReadResult == 0);
    if (leaving && unsavedPossible && CheckModified(AppliedState) == -1) {
        // The window takes no input while the question is open. It is enabled again before the
        // answer is looked at, so both outcomes continue with a usable window.
        setEnabled(false);
        const int answer = MsgBox::show(kDiscardQuestion, MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                                        QStringLiteral("変更内容未登録"), this);
        setEnabled(true);
        if (answer != MsgBox::vbYes) {
            // Takes the request back. Otherwise RegisterState would name a state that was not
            // applied, and the next ModeApply would compare against it.
            RegisterState = AppliedState;
                        VbControl::setWindowFocus(this);
            return;
        }
    }
    ModeButtonsEnable(false);
    ButtonStateSet(paneFlag, focusFlag);
    ModeButtonsEnable(true);
    CheckGridUndoClear();
}

void fEstMastEx::ModeButtonsEnable(bool value) {
    for (int i = 0; i < 3; ++i)
        enable(ctl<QWidget>(u"pbOperator"_qs, i), value);
}

// ---- state application ----

void fEstMastEx::ButtonStateSet(int paneFlag, int focusFlag) {
    CheckWinUnload();
    TagSupportUnload();
    for (int i = 0; i < 3; ++i)
        paint(ctl<QWidget>(u"pbOperator"_qs, i), kLightGrey);
    // These stay off unless a state function turns them on: new enables 4 alone, edit and copy
    // enable all four when a property is shown.
    for (int i : {4, 3, 5, 7})
        enable(ctl<QWidget>(u"pbOperator"_qs, i), false);
    // Undoes the caption set by applyCopyState.
    ctl<QPushButton>(u"pbOperator"_qs, 4)->setText(QStringLiteral("   登録"));
    enable(ctl<QWidget>(u"pbKindChg"_qs), false);
    enable(ctl<QWidget>(u"pbDocuments"_qs), false);
    for (int i = 0; i <= 10; ++i)
        if (QWidget* pic = ctl<QWidget>(u"picGazou"_qs, i))
            VbControl::setTag(pic, QString());
    // An empty tag means the slide position has not been set yet. Once it holds a value this block
    // is skipped, so applying a state again keeps the position.
    if (auto* madoriNext = ctl<QWidget>(u"pbMadoriSlide"_qs, 0); VbControl::tag(madoriNext).isEmpty()) {
        VbControl::setTag(madoriNext, QStringLiteral("0"));
        enable(ctl<QWidget>(u"pbMadoriSlide"_qs, 1), false);
    }
    for (int i : {0, 3, 9})
        if (QWidget* r = ctl<QWidget>(u"spHP"_qs, i))
            r->hide();
    for (int i : {0, 3})
        if (QWidget* r = ctl<QWidget>(u"spKaiin"_qs, i))
            r->hide();

    // A window opened read-only keeps every detail control locked.
    if (RegisterState == 1)
        applyNewState(paneFlag, focusFlag);
    else if (RegisterState == 3)
        applyCopyState(focusFlag);
    else
        applyEditState(focusFlag);
    // Has to follow the state functions: new, and edit with a property shown, call SetEditState(0)
    // and would undo the lock.
    if (m_masterCallType == 2)
        SetEditState(1);

    DocumentsButtonRefresh();
    UrlButtonRefresh();
    KakuninDateEnable();
    // The latest class change of the shown property as the class combo's tooltip.
    if (auto* cls = ctl<QWidget>(u"cobClass"_qs)) {
        // An empty or non-numeric number field leaves ok false, and no query is run.
        bool ok = false;
        const qint32 no = ctl<VbTextBox>(u"txtBukkenNo"_qs)->text().trimmed().toInt(&ok);
        if (ok && no > 0) {
            static const char16_t* const names[] = {u"通常", u"商談中", u"成約済", u"部屋止"};
            try {
                ldb::Database db = windowDatabase();
                // Newest first, with ID deciding between rows of the same date, so the first row
                // is the latest change and no other is read.
                ldb::Recordset rs = db.openRecordset(
                    QStringLiteral("SELECT 日付, 分類 FROM 物件分類変更履歴 WHERE 物件番号=? ORDER BY 日付 DESC, ID DESC"),
                    ldb::RecordsetKind::ForwardOnly, 0, {no});
                QString tip = QStringLiteral("変更履歴はありません。");
                if (!rs.eof()) {
                    const int c = rs[u"分類"].value().toInt();
                    // Class 2 gives the date followed by " : 成約済". A code outside 0 to 3 is kept
                    // off the array and leaves the name blank.
                    tip = rs[u"日付"].text() + QStringLiteral(" : ")
                          + (c >= 0 && c <= 3 ? QString::fromUtf16(names[c]) : QString());
                }
                rs.close();
                cls->setToolTip(tip);
            } catch (const AppError&) {
                // the tooltip is only a hint
            }
        }
    }
    // The state's colours are set; masked fields follow them. The image flags "as
    // loaded" stay those of the last read or save: a state applied again over unsaved
    // ribbon toggles keeps them changes (the save moves their files).
    GyosyaMaskSet();
}

// Clears and unlocks the details first, then locks single fields again. SetEditState(0) therefore
// has to stay ahead of the setEnabled(false) calls below.
void fEstMastEx::applyNewState(int paneFlag, int focusFlag) {
    paint(ctl<QWidget>(u"pbOperator"_qs, 0), kModeCurrent);
    enable(ctl<QWidget>(u"pbOperator"_qs, 4), true);
    ClearFields();
    SetEditState(0);
    GyosyaMaskSet();
    auto* no = ctl<VbTextBox>(u"txtBukkenNo"_qs);
    VbControl::setBackColor(no, kLightGrey);
    no->setEnabled(false);
    if (auto* cls = ctl<VbComboBox>(u"cobClass"_qs)) {
        cls->setListIndex(0);
        QPalette p = cls->palette();
        p.setColor(QPalette::Text, QColor(0, 0, 255));
        p.setColor(QPalette::ButtonText, QColor(0, 0, 255));
        cls->setPalette(p);
        // Comes after setPalette, since p was copied with the former back colour.
        VbControl::setBackColor(cls, kGreen);
        cls->setEnabled(false);
    }
    for (int i = 0; i < 3; ++i)
        if (auto* st = ctl<QWidget>(u"txtStation"_qs, i)) {
            VbControl::setBackColor(st, kLightGrey);
            st->setEnabled(false);
        }
    enable(ctl<QWidget>(u"cobKaimade"_qs), false);
    for (int i = 0; i < 2; ++i)
        if (auto* panel = ctl<QLabel>(u"pnCostCalc"_qs, i))
            panel->setText(QString());
    if (auto* history = ctl<QWidget>(u"pbHistory"_qs)) {
        history->setEnabled(false);
        const QColor face = QApplication::palette().color(QPalette::Button);
        // Packs the system button colour with red in the low byte, as paint expects: #F0E0D0
        // becomes 0xD0E0F0.
        paint(history, unsigned(face.red()) | unsigned(face.green()) << 8 | unsigned(face.blue()) << 16);
    }
    InitKoukaiFlags(0);
    // Puts the picture slide back to its start: no stored position, forward possible, back not.
    if (auto* next = ctl<QWidget>(u"pbPicSlide"_qs, 0)) {
        VbControl::setTag(next, QString());
        next->setEnabled(true);
    }
    enable(ctl<QWidget>(u"pbPicSlide"_qs, 1), false);
    enable(ctl<QWidget>(u"pbThumsList"_qs), false);
    enable(ctl<QWidget>(u"pbGoPano"_qs), false);
    // A paneFlag of 0 passes 1 to the size button, any other value passes 0. Nothing is switched
    // until m_loaded is set.
    if (m_masterCallType == 0 && m_loaded)
        pbSizeButton_Click(paneFlag == 0 ? 1 : 0);
    // Focus comes after the enabling and locking, because focusIfEnabled skips a disabled control.
    if (focusFlag == -1)
        focusFirstInput();
    AppliedState = 1;
    // Makes PropertyShown false, so a switch to edit or copy from here starts with key entry.
    ReadResult = -1;
    paint(ctl<QWidget>(u"pbOperator"_qs, 12), kLightGrey);
}

// Two forms share this state. With a property shown the key is locked and the details are open;
// without one the details are locked and the number and code fields are open.
void fEstMastEx::applyEditState(int focusFlag) {
    paint(ctl<QWidget>(u"pbOperator"_qs, 1), kModeCurrent);
    auto* no = ctl<VbTextBox>(u"txtBukkenNo"_qs);
    auto* code = ctl<VbTextBox>(u"txtBukkenCode"_qs);
    if (PropertyShown()) {
        // A number typed but not read is discarded.
        const QString tag = VbControl::tag(no).trimmed();
        bool numeric = false;
        const double typed = no->text().trimmed().toDouble(&numeric);
        // The tag is the number to return to. With tag "120", typed "345" or "abc" is put back to
        // "120", while "0120" has the same value and stays.
        if (!numeric || (typed != 0 && typed != tag.toDouble()))
            no->setText(tag);
        for (int i : {4, 3, 5, 7})
            enable(ctl<QWidget>(u"pbOperator"_qs, i), true);
        enable(ctl<QWidget>(u"pbDocuments"_qs), true);
        enable(ctl<QWidget>(u"pbKindChg"_qs), true);
        SetEditState(0);
        GyosyaMaskSet();
        enable(ctl<QWidget>(u"pbThumsList"_qs), true);
        // Class and flags come from the tag and SingleFlagOld, not from the current selection, so
        // unsaved changes don't affect the lookup.
        const int cls = VbControl::tag(ctl<QWidget>(u"cobClass"_qs)).trimmed().toInt();
        const bool pano = ImageObject().IsGoPanoHTML(GetBukkenNo(), cls, publishFlag(SingleFlagOld.publish),
                                                     SingleFlagOld.member ? 1 : 0);
        enable(ctl<QWidget>(u"pbGoPano"_qs), pano);
        // Picture 10 and the pano button exclude each other: one is enabled exactly when the other
        // is not.
        enable(ctl<QWidget>(u"picGazou"_qs, 10), !pano);
        textRole(no, QPalette::PlaceholderText);
        VbControl::setBackColor(no, kLightGrey);
        no->setEnabled(false);
        // Station fields without text are locked; filled ones stay as SetEditState(0) left them.
        for (int i = 0; i < 3; ++i)
            if (auto* st = ctl<VbTextBox>(u"txtStation"_qs, i); st != nullptr && st->text().isEmpty()) {
                textRole(st, QPalette::PlaceholderText);
                VbControl::setBackColor(st, kLightGrey);
                st->setEnabled(false);
            }
        // cobKaimade depends on cobKai and stays locked while that is empty.
        if (auto* floor = ctl<VbComboBox>(u"cobKai"_qs); floor != nullptr && floor->text().isEmpty())
            enable(ctl<QWidget>(u"cobKaimade"_qs), false);
        if (m_masterCallType == 0 && m_loaded)
            pbSizeButton_Click(0);
        if (focusFlag == -1)
            focusFirstInput();
    } else {
        SetEditState(1);
        GyosyaMaskSet();
        // Reverses the grey, locked look that the new state or a shown property gives the number
        // field.
        for (VbTextBox* key : {no, code}) {
            textRole(key, QPalette::Text);
            VbControl::setBackColor(key, kKeyYellow);
            key->setEnabled(true);
        }
        enable(ctl<QWidget>(u"pbThumsList"_qs), false);
        enable(ctl<QWidget>(u"pbGoPano"_qs), false);
        if (m_masterCallType == 0 && m_loaded)
            pbSizeButton_Click(2);
        if (focusFlag == -1)
            focusIfEnabled(no);
        paint(ctl<QWidget>(u"pbOperator"_qs, 12), kLightGrey);
    }
    AppliedState = 2;
}

// Details stay locked and both key fields open whether or not a property is shown; a shown one
// additionally enables the operation buttons. ReadResult is left alone, so going back to edit
// still finds the property.
void fEstMastEx::applyCopyState(int focusFlag) {
    paint(ctl<QWidget>(u"pbOperator"_qs, 2), kModeCurrent);
    if (PropertyShown()) {
        for (int i : {4, 3, 5, 7})
            enable(ctl<QWidget>(u"pbOperator"_qs, i), true);
        enable(ctl<QWidget>(u"pbDocuments"_qs), true);
    }
    ctl<QPushButton>(u"pbOperator"_qs, 4)->setText(QStringLiteral("ｺﾋﾟｰ作成"));
    SetEditState(1);
    GyosyaMaskSet();
    for (VbTextBox* key : {ctl<VbTextBox>(u"txtBukkenNo"_qs), ctl<VbTextBox>(u"txtBukkenCode"_qs)}) {
        textRole(key, QPalette::Text);
        VbControl::setBackColor(key, kKeyYellow);
        key->setEnabled(true);
    }
    enable(ctl<QWidget>(u"pbThumsList"_qs), false);
    enable(ctl<QWidget>(u"pbGoPano"_qs), false);
    if (m_masterCallType == 0 && m_loaded)
        pbSizeButton_Click(2);
    if (focusFlag == -1) {
        focusIfEnabled(ctl<QWidget>(u"txtBukkenNo"_qs));
        // With kind 2 the third ribbon tab has no first input in focusFirstInput either, so the
        // first tab is selected instead.
        if (ctl<QToolButton>(u"rbnSelect"_qs, 2)->isChecked() && ctl<VbComboBox>(u"cobSyubetu"_qs)->listIndex() == 2)
            rbnSelect_Click(0, true);
    }
    AppliedState = 3;
}

// Picks the field by ribbon tab and kind. Tab 1 with kind 0 gives cobHeyasuu(0), with another kind
// cobGenkyo; tab 2 gives cmbMKeiyaku unless the kind is 2; everything else falls back to
// txtBukken. If the chosen field is disabled, the focus stays put.
void fEstMastEx::focusFirstInput() {
    const int kind = ctl<VbComboBox>(u"cobSyubetu"_qs)->listIndex();
    QString first = QStringLiteral("txtBukken");
    if (ctl<QToolButton>(u"rbnSelect"_qs, 1)->isChecked())
        first = kind == 0 ? QStringLiteral("cobHeyasuu(0)") : QStringLiteral("cobGenkyo");
    else if (ctl<QToolButton>(u"rbnSelect"_qs, 2)->isChecked() && kind != 2)
        first = QStringLiteral("cmbMKeiyaku");
    focusIfEnabled(ctl<QWidget>(first));
}
