// The general and open-confirmation options of [Property], the change marks, OK and
// キャンセル, and the test of the new-mail sound.

#include "mail/settings/fMailRule.h"
#include "mail/settings/fMailRule_private.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "core/config/SettingsFile.h"
#include "core/input/cEvents.h"
#include "core/syslib/SysLib_events.h"
#include "mail/cMailProperty.h"
#include "platform/controls/UpDownButtons.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/media/cMciVideo.h"
#include "core/log/ErrorInfo.h"
#include "platform/ini/IniFile.h"
#include "platform/vb/AppError.h"

namespace {

// White marks a box that takes input and grey one that is switched off; setDependent picks between
// them, so the colour follows the enabled state.
const unsigned kWhite = VbControl::bgr(255, 255, 255);
const unsigned kGrey = VbControl::bgr(224, 224, 224);
// OptionsUnchanged looks for this Tag value on the tracked controls; AttachChangeEvents starts
// them with an empty Tag.
const QString kMark = QStringLiteral("1");
// Every character but the ones an address list never holds.
const QString kBccChars = QStringLiteral("[!:/\\\"#$&()|`{}*<>!?']");

// Besides the digits this lets through the codes 8 (backspace), 9 (tab) and 13 (return), so that
// editing and leaving the box still work.
bool isDigitKey(int key) {
    return (key >= '0' && key <= '9') || key == 8 || key == 9 || key == 13;
}

// A step that would leave the range is dropped, not clamped: with the limits 5 and 60, a step of 1
// from 60 gives 61 and the box keeps 60. Text that is no number counts as 0.
void stepBox(VbTextBox* box, int step, int low, int high) {
    const int value = box->text().toInt() + step;
    if (value >= low && value <= high)
        box->setText(QString::number(value));
}

} // namespace

void fMailRule::setDependent(QWidget* w, bool enabled) {
    w->setEnabled(enabled);
    VbControl::setBackColor(w, enabled ? kWhite : kGrey);
}

// Call this once, after the controls exist: Qt adds a further connection for each lambda on a
// second call, and the handlers would then run twice per signal.
void fMailRule::connectOptions() {
    connect(m_pbOK, &QPushButton::clicked, this, &fMailRule::pbOK_Click);
    connect(m_pbCancel, &QPushButton::clicked, this, &fMailRule::pbCancel_Click);
    connect(m_pbCall, &QPushButton::clicked, this, &fMailRule::pbCall_Click);
    connect(m_pbTestSound, &QPushButton::clicked, this, &fMailRule::pbTestSound_Click);
    connect(m_chkAutoRead, &VbCheckBox::Click, this, [this] {
        setDependent(m_txtAutoRead, m_chkAutoRead->value() != 0);
        m_updn->setEnabled(m_chkAutoRead->value() != 0);
    });
    connect(m_chkAlarm, &VbCheckBox::Click, this, [this] { EnableSoundControls(m_chkAlarm->value() == 1); });
    // The first choice is the built-in sound and can be tested at once; the second plays a file,
    // so its test needs a path in the box.
    for (int i = 0; i < 2; ++i)
        connect(m_opnSelectSound[i], &QRadioButton::clicked, this, [this, i] {
            m_pbTestSound->setEnabled(!(i == 1 && m_txtSoundFile->text().isEmpty()));
        });
    connect(m_chkIndent, &VbCheckBox::Click, this, [this] { setDependent(m_txtIndent, m_chkIndent->value() != 0); });
    connect(m_chkConstBcc, &VbCheckBox::Click, this,
            [this] { setDependent(m_txtBccAddress, m_chkConstBcc->value() != 0); });
    // A switch inside the group signals twice, once for the button going off and once for the one
    // coming on. Only the latter counts, and m_chkConfirm is open for answer 2 alone.
    connect(m_opRequestGroup, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            m_chkConfirm->setEnabled(id == 2);
    });
    // The key arrives by reference, so setting it to 0 is how a handler refuses a character.
    for (VbTextBox* box : {m_txtAutoRead, m_txtAutoReturn})
        connect(box, &VbTextBox::KeyPress, this, [](int& key) {
            if (!isDigitKey(key))
                key = 0;
        });
    connect(m_updn, &UpDownButtons::UpClick, this, [this] { stepBox(m_txtAutoRead, 1, 5, 60); });
    connect(m_updn, &UpDownButtons::DownClick, this, [this] { stepBox(m_txtAutoRead, -1, 5, 60); });
    connect(m_updn1, &UpDownButtons::UpClick, this, [this] { stepBox(m_txtAutoReturn, 1, 0, 999); });
    connect(m_updn1, &UpDownButtons::DownClick, this, [this] { stepBox(m_txtAutoReturn, -1, 0, 999); });
    connect(m_txtSoundFile, &QLineEdit::textChanged, this, [this](const QString& t) { m_txtSoundFile->setToolTip(t); });
    // The helper is reset and given the box's present text before each key, so a check does not
    // work on what an earlier key press left behind. Return is refused here and never reaches the
    // conversion.
    connect(m_txtBccAddress, &VbTextBox::KeyPress, this, [this](int& key) {
        m_ascii.StyleReset();
        m_ascii.setText(m_txtBccAddress->text());
        m_ascii.setPressChar(kBccChars);
        m_ascii.setWatchChar(QStringLiteral("[@]"));
        m_ascii.setWatchCount(10);
        if (key == 13)
            key = 0;
        else
            m_ascii.KeyAsciiConv(key, true);
    });
    // Pasted text loses the refused characters at once.
    connect(m_txtBccAddress, &VbTextBox::Change, this, [this] {
        const QString text = m_txtBccAddress->text();
        if (text.isEmpty())
            return;
        const QString stripped = StripBccChars(text);
        // A shorter result means something was removed. If setText raises Change again, the second
        // pass finds equal lengths and stops, so the handler cannot loop.
        if (stripped.size() < text.size()) {
            m_txtBccAddress->setText(stripped);
            m_txtBccAddress->setCursorPosition(stripped.size());
        }
    });
    // The activated signal comes from a choice by the user and not from setCurrentIndex, so
    // filling the box in ReadOptions writes nothing. As the value goes to the file here, Cancel
    // does not take it back.
    connect(m_cmbTroubleAction, &QComboBox::activated, this, [this](int index) {
        // The junk action is stored the moment it is chosen; a file that refuses it is told.
        try {
            IniFile::requireWritten(
                SettingsFile(SysMail).writeNumber(QStringLiteral("Property"), QStringLiteral("TroubleAction"), index),
                QStringLiteral("fMailRule.cmbTroubleAction_Click"));
        } catch (const AppError& e) {
            showError(e, {.title = windowTitle(), .procedure = QStringLiteral("fMailRule.cmbTroubleAction_Click"),
                          .parent = this});
            return;
        }
        // Reached only after a successful write, because the catch block returns; the member
        // therefore keeps matching the file.
        m_storedTroubleAction = index;
    });
}

QString fMailRule::StripBccChars(const QString& text) {
    QString out = text;
    // The index moves on only past a kept character, since a removal shifts the next one into the
    // same place. With "a!b" the "!" at 1 goes, "b" is tested at 1 next, and the result is "ab".
    for (int i = 0; i < out.size();) {
        if (cAsciiCode::likeChar(out.at(i), kBccChars))
            ++i;
        else
            out.remove(i, 1);
    }
    return out;
}

void fMailRule::InitControls() {
    m_chkAllAcountRead->setVisible(true);
    m_cmbSearchWay->setCurrentIndex(0);
    // An active timer stands for a sound file under test, and UpdateSoundState relies on that, so
    // the window must start with it stopped.
    m_timSound->stop();
}

// Switches the sound controls as a group. The test button is the exception: it is always switched
// off with the others, but on only if the chosen source can be played. With the file choice and an
// empty path it keeps its state.
void fMailRule::EnableSoundControls(bool flag) {
    for (QRadioButton* o : m_opnSelectSound)
        o->setEnabled(flag);
    setDependent(m_txtSoundFile, flag);
    m_pbCall->setEnabled(flag);
    if (!flag || m_opnSelectSound[0]->isChecked() ||
        (m_opnSelectSound[1]->isChecked() && !m_txtSoundFile->text().isEmpty()))
        m_pbTestSound->setEnabled(flag);
    // Makes sure one source is chosen, falling back to the built-in sound. This runs after the
    // test button was decided, and setChecked does not emit clicked, so the button is not looked
    // at again here.
    if (!m_opnSelectSound[0]->isChecked() && !m_opnSelectSound[1]->isChecked())
        m_opnSelectSound[0]->setChecked(true);
}

// Fills the controls from the stored properties. AttachChangeEvents empties the change marks, so
// it belongs after this; otherwise the filling itself could pass for a change by the user.
void fMailRule::ReadOptions() {
    cMailProperty p;
    p.setSysMailPath(SysMail);
    p.MailPropertyRead();

    // Any stored value other than 0 becomes 1, because later tests such as value() == 1 would miss
    // a -1.
    m_chkAutoRead->setValue(p.AutoRead() != 0 ? 1 : 0);
    setDependent(m_txtAutoRead, m_chkAutoRead->value() != 0);
    m_updn->setEnabled(m_chkAutoRead->value() != 0);
    m_txtAutoRead->setText(QString::number(p.AutoReadMinute()));

    m_chkAlarm->setValue(p.NewMailAlarm() != 0 ? 1 : 0);
    EnableSoundControls(m_chkAlarm->value() == 1);
    m_chkAllAcountRead->setValue(p.AllAcountRead() != 0 ? 1 : 0);
    if (m_chkAlarm->value() == 1) {
        // One property holds both answers: the word Normal for the built-in sound, or else the
        // path of the sound file. WriteOptions stores it the same way.
        if (p.AlarmWay() != u"Normal") {
            m_txtSoundFile->setText(p.AlarmWay());
            m_opnSelectSound[1]->setChecked(true);
        } else {
            m_opnSelectSound[0]->setChecked(true);
        }
        // The second call is needed because the source and the path were set after the first one,
        // and setChecked does not run the clicked handler that would update the test button.
        EnableSoundControls(true);
    } else {
        EnableSoundControls(false);
        m_opnSelectSound[0]->setChecked(true);
    }

    m_chkOpenMailRead->setValue(p.OpeningMailRead() != 0 ? 1 : 0);
    m_chkStopHtml->setValue(p.StopHtml() != 0 ? 1 : 0);
    m_chkAutoDownLoad->setValue(p.AutoDownLoad() != 0 ? 1 : 0);
    m_txtAutoReturn->setText(QString::number(p.AutoReturn()));
    m_chkIndent->setValue(p.AutoIndent() != 0 ? 1 : 0);
    m_txtIndent->setText(p.IndentWay());
    setDependent(m_txtIndent, m_chkIndent->value() != 0);

    m_txtBccAddress->setText(p.BccAddress());
    // No separate flag is stored: the check box is on exactly when an address is. WriteOptions
    // therefore stores an empty address when the box is off.
    m_chkConstBcc->setValue(p.BccAddress().isEmpty() ? 0 : 1);
    setDependent(m_txtBccAddress, m_chkConstBcc->value() != 0);

    m_chkOpenMail->setValue(p.SendOpenConfirm() != 0 ? 1 : 0);
    m_storedOpenConfirm = p.OpenConfirmRequest();
    // The range test also guards the array index below.
    if (m_storedOpenConfirm >= 0 && m_storedOpenConfirm <= 2) {
        m_opRequest[m_storedOpenConfirm]->setChecked(true);
        m_chkConfirm->setEnabled(m_storedOpenConfirm == 2);
    } else {
        // No answer of the three: nothing is chosen, and OK keeps the stored value.
        m_opRequestGroup->setExclusive(false);
        for (QRadioButton* o : m_opRequest)
            o->setChecked(false);
        // An exclusive QButtonGroup does not let its checked button be cleared, so exclusivity was
        // lifted for the loop and must return before the user can click.
        m_opRequestGroup->setExclusive(true);
        m_chkConfirm->setEnabled(false);
    }
    m_chkConfirm->setValue(p.OpenRequestNonAddress() != 0 ? 1 : 0);

    m_txtUseAcountNo->setText(QString::number(p.UseAcountNo()));
    m_storedTroubleAction = p.TroubleAction();
    // An action outside 0 to 2 shows as no selection, and WriteOptions then puts the stored number
    // back instead of losing it.
    m_cmbTroubleAction->setCurrentIndex(m_storedTroubleAction >= 0 && m_storedTroubleAction <= 2 ? m_storedTroubleAction
                                                                                                   : -1);
}

// Collects the controls into a new property object that was not read first, so values the controls
// cannot show are passed on from the stored members. An AppError raised while writing is left to
// pbOK_Click.
void fMailRule::WriteOptions() {
    cMailProperty p;
    p.setSysMailPath(SysMail);
    p.setAutoRead(qint16(m_chkAutoRead->value()));
    p.setAutoReadMinute(qint16(m_txtAutoRead->text().toInt()));
    p.setNewMailAlarm(qint16(m_chkAlarm->value()));
    p.setAllAcountRead(qint16(m_chkAllAcountRead->value()));
    p.setAlarmWay(m_opnSelectSound[1]->isChecked() ? m_txtSoundFile->text() : QStringLiteral("Normal"));
    p.setOpeningMailRead(qint16(m_chkOpenMailRead->value()));
    p.setStopHtml(qint16(m_chkStopHtml->value()));
    p.setAutoDownLoad(qint16(m_chkAutoDownLoad->value()));
    p.setAutoReturn(qint16(m_txtAutoReturn->text().toInt()));
    p.setAutoIndent(qint16(m_chkIndent->value()));
    p.setIndentWay(m_txtIndent->text());
    p.setUseAcountNo(qint16(m_txtUseAcountNo->text().toInt()));
    const int action = m_cmbTroubleAction->currentIndex();
    // If the file held 7, the box shows nothing, currentIndex is -1, and 7 is written again.
    p.setTroubleAction(qint16(action >= 0 ? action : m_storedTroubleAction));
    // An address of blanks only counts as none, even with the check box on.
    const QString bcc = m_txtBccAddress->text().trimmed();
    p.setBccAddress(m_chkConstBcc->value() == 1 && !bcc.isEmpty() ? bcc : QString());
    // checkedId gives -1 when no button is chosen, the case ReadOptions sets up for an unknown
    // answer.
    const int request = m_opRequestGroup->checkedId();
    p.setOpenConfirmRequest(request >= 0 ? request : m_storedOpenConfirm);
    p.setSendOpenConfirm(qint16(m_chkOpenMail->value()));
    p.setOpenRequestNonAddress(qint16(m_chkConfirm->value()));
    p.MailPropertyWrite();
}

// Starts change tracking afresh. The old watchers go first, so a repeated call does not leave two
// on one control, and each Tag is emptied before its new watcher is attached.
void fMailRule::AttachChangeEvents() {
    releaseEvents();
    const auto make = [this](QWidget* w, bool isCheck) {
        auto* events = SysLib::NewEvents(true, true, true);
        m_events.append(isCheck ? events->InitChk(w) : events->InitText(w));
    };
    // These two lists and the one in OptionsUnchanged must name the same controls: one missing
    // here gets no watcher, one missing there has its mark ignored.
    for (VbCheckBox* c : {m_chkOpenMailRead, m_chkAutoRead, m_chkAlarm, m_chkAllAcountRead, m_chkStopHtml,
                          m_chkAutoDownLoad, m_chkIndent, m_chkConstBcc, m_chkOpenMail, m_chkConfirm}) {
        VbControl::setTag(c, QString());
        make(c, true);
    }
    for (VbTextBox* t : {m_txtAutoRead, m_txtSoundFile, m_txtAutoReturn, m_txtIndent, m_txtBccAddress}) {
        VbControl::setTag(t, QString());
        make(t, false);
    }
}

// The window deletes its watchers itself. A QPointer turns null if its object has already gone,
// and deleting null does nothing, so such an entry does no harm.
void fMailRule::releaseEvents() {
    for (const QPointer<cEvents>& e : m_events)
        delete e.data();
    m_events.clear();
}

bool fMailRule::OptionsUnchanged() const {
    const QWidget* tracked[] = {m_chkOpenMailRead, m_chkAutoRead,  m_chkAlarm,      m_chkAllAcountRead,
                                m_chkStopHtml,     m_chkAutoDownLoad, m_chkIndent,   m_chkConstBcc,
                                m_chkOpenMail,     m_chkConfirm,   m_txtAutoRead,   m_txtSoundFile,
                                m_txtAutoReturn,   m_txtIndent,    m_txtBccAddress};
    for (const QWidget* w : tracked)
        if (VbControl::tag(w) == kMark)
            return false;
    return true;
}

// True means the user agrees to lose the changes. The second button, No, is the default, so a
// hasty Return keeps them.
bool fMailRule::confirmDiscard() {
    return MsgBox::show(QStringLiteral("設定が変更されています。\r\n"
                                       "このまま操作を続行すると変更した情報は保存されません。\r\n\r\n"
                                       "操作を中止する場合は「いいえ」をクリックしてください。"),
                        MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                        QStringLiteral("変更確認"), this) == MsgBox::vbYes;
}

void fMailRule::pbOK_Click() {
    // The sound file is checked only if the alarm is on and uses it, and before anything is
    // written, so a refusal leaves the stored options untouched.
    if (m_chkAlarm->value() == 1 && m_opnSelectSound[1]->isChecked()) {
        const QString file = m_txtSoundFile->text();
        if (file.isEmpty()) {
            MsgBox::show(QStringLiteral("指定音の音源ファイルが設定されていません。"), MsgBox::vbCritical,
                         QStringLiteral("音源ファイル未設定"), this);
            return;
        }
        if (!QFileInfo(file).isFile()) {
            MsgBox::show(QStringLiteral("指定音の音源ファイルが見つかりません。"), MsgBox::vbCritical,
                         QStringLiteral("音源ファイル未検出"), this);
            return;
        }
    }
    try {
        WriteOptions();
    } catch (const AppError& e) {
        // The options file could not be written: the window stays with its values.
        MsgBox::show(fMailRulePrivate::errorText(e), MsgBox::vbCritical, QStringLiteral("エラー情報"), this);
        return;
    }
    // Set before close(), which delivers the close event before it returns.
    m_closingByProgram = true;
    close();
}

void fMailRule::pbCancel_Click() {
    if (!OptionsUnchanged() && !confirmDiscard())
        return;
    m_closingByProgram = true;
    close();
}

void fMailRule::pbCall_Click() {
    const QString file = FileChooser::openFile(
        {.title = QString(), .folder = QString(), .filter = QStringLiteral("wavファイル (*.wav)"),
         .defaultSuffix = QStringLiteral("wav")},
        this);
    if (file.isEmpty())
        return;
    m_txtSoundFile->setText(file);
    // Filling the box by code does not run the source buttons' handler, so the test button is
    // opened here.
    m_pbTestSound->setEnabled(true);
}

void fMailRule::setSoundPanel(const QString& text, bool highlight) {
    m_pnlSounding->setText(text);
    QPalette p = m_pnlSounding->palette();
    // The normal colours come from the window's palette, since the panel's own may still hold the
    // highlight.
    p.setColor(QPalette::Window, highlight ? QColor(255, 255, 192) : palette().color(QPalette::Window));
    p.setColor(QPalette::WindowText, highlight ? QColor(255, 0, 0) : palette().color(QPalette::WindowText));
    m_pnlSounding->setPalette(p);
}

// The controls are locked for the test. The built-in sound is finished within this call, which
// unlocks them again; a file plays on after the return, and UpdateSoundState unlocks them when it
// ends.
void fMailRule::pbTestSound_Click() {
    EnableSoundControls(false);
    if (m_opnSelectSound[0]->isChecked()) {
        setSoundPanel(QStringLiteral("演奏中・・・"), true);
        m_sound->BeepSound();
        setSoundPanel(QStringLiteral("演奏停止"), false);
        EnableSoundControls(true);
        return;
    }
    const QString file = m_txtSoundFile->text();
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        MsgBox::show(QStringLiteral("ファイルが見つかりません。"), MsgBox::vbCritical, QStringLiteral("ファイル無し"),
                     this);
        EnableSoundControls(true);
        return;
    }
    m_timSound->stop();
    m_sound->cmdAlias(QStringLiteral("test"));
    // Playing is tried only if opening returned 0. The close covers both failures, so a file that
    // opened but would not play does not stay open.
    if (m_sound->cmdOpen(file) != 0 || m_sound->cmdPlay() != 0) {
        m_sound->CmdClose();
        setSoundPanel(QStringLiteral("使用できません"), false);
        EnableSoundControls(true);
        return;
    }
    setSoundPanel(QStringLiteral("演奏中・・・"), true);
    m_timSound->start();
}

// With stop true a running test is ended, and nothing happens if none runs. With stop false the
// player is asked for its mode: "playing" leaves everything as it is, "stopped" is the normal end,
// and any other answer is shown as an error.
void fMailRule::UpdateSoundState(bool stop) {
    if (!m_sound || (stop && !m_timSound->isActive()))
        return;
    const QString mode = stop ? QStringLiteral("stopped") : m_sound->cmdGetMode();
    if (mode == u"playing") {
        setSoundPanel(QStringLiteral("演奏中・・・"), true);
        return;
    }
    // Every mode but "playing" comes here, so the alias is free for the next test before the
    // controls open again.
    m_sound->cmdStop();
    m_sound->CmdClose();
    if (mode == u"stopped")
        setSoundPanel(QStringLiteral("演奏停止"), false);
    else
        m_pnlSounding->setText(QStringLiteral("演奏エラー"));
    EnableSoundControls(true);
    m_timSound->stop();
}
