// fEstPrnt: the print title box and its history (履歴マスタ through cHistory, one kind
// per list type). The deletion is asked before anything is written.

#include <QPushButton>

#include "core/input/cHistory.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbComboBox.h"
#include "platform/dialogs/MessageService.h"
#include "print/listscreen/fEstPrnt.h"

// Types 0, 1, 2 and 5 share kind 1, so a title entered for one of them belongs to the same history
// as the other three. A type outside 0 to 7 gives 0.
int fEstPrnt::TitleHistoryKindOf(int listType) {
    switch (listType) {
    case 0:
    case 1:
    case 2:
    case 5: return 1;
    case 3: return 2;
    case 4: return 3;
    case 6: return 4;
    case 7: return 5;
    default: return 0;
    }
}

void fEstPrnt::cmbTitle_Change() {
    auto* box = findChild<VbComboBox*>(QStringLiteral("cmbTitle"));
    QString text;
    mShellKt::StripForbiddenChars(box, text, 0);
    // The test counts bytes and the cut counts characters: where a character takes two bytes, 33
    // of them measure 66 and are cut to 32, which is 64 bytes. The blocker keeps setText from
    // raising the box's signals inside its own handler.
    if (mShellKt::GetByteLength(box->text()) >= 65) {
        const QSignalBlocker quiet(box);
        box->setText(box->text().left(32));
    }
}

void fEstPrnt::cmbTitle_KeyPress(int& keyAscii) {
    if (mShellKt::GetByteLength(findChild<VbComboBox*>(QStringLiteral("cmbTitle"))->text()) >= 65)
        keyAscii = 0;
}

bool fEstPrnt::TitleInHistory() const {
    const auto* box = findChild<VbComboBox*>(QStringLiteral("cmbTitle"));
    const QString title = box->text().trimmed();
    // An empty title does not count as stored, even if the list holds a blank entry.
    return !title.isEmpty() && mShellKt::FindComboIndex(box, title, true) >= 0;
}

void fEstPrnt::cmbTitle_Click() { findChild<QPushButton*>(QStringLiteral("pbDelete"))->setEnabled(TitleInHistory()); }

void fEstPrnt::pbDelete_Click() {
    // Tested again here because cmbTitle_Change does not update the button, so the text may have
    // changed since cmbTitle_Click enabled it.
    if (!TitleInHistory())
        return;
    const QString title = findChild<VbComboBox*>(QStringLiteral("cmbTitle"))->text().trimmed();
    if (MsgBox::show(QStringLiteral("履歴 『 ") + title + QStringLiteral(" 』 を削除します。"),
                     MsgBox::vbOKCancel | MsgBox::vbDefaultButton2 | MsgBox::vbExclamation, QStringLiteral("タイトル削除確認"), this)
        != MsgBox::vbOK)
        return;
    SaveTitleHistory(title, GetFormatIndex(), 2);
    findChild<QPushButton*>(QStringLiteral("pbDelete"))->setEnabled(false);
}

void fEstPrnt::SaveTitleHistory(const QString& title, int listType, int mode) {
    // Without a history object nothing is counted or stored, and the caller is not told.
    if (!m_history)
        return;
    const int kind = TitleHistoryKindOf(listType);
    m_history->UseCountUp(title, kind, mode);
    m_history->SetHistory(kind, mode, title);
}
