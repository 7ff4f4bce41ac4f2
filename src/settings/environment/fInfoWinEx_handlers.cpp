// Clicks on the pages of the environment window: dependent controls, the choosers,
// the page-address builder, the column choosers and the text checks of OK.
#include "settings/environment/fInfoWinEx.h"

#include <QDir>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

#include "core/config/fDefaultConfig.h"
#include "core/dialogs/cFolderDialog.h"
#include "core/dialogs/mFolderDialog.h"
#include "core/input/cSpinBox.h"
#include "core/syslib/SysLib_input.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "ui/grid/dColumnChooser.h"

// The check box follows the clicked index alone, while the index is stored only for a button that
// exists and is checked: value() gives null for an index without a button, so the test before it
// keeps the dereference valid.
void fInfoWinEx::optOutlookMode_Click(int index) {
    child<VbCheckBox>(QStringLiteral("chkMailSendUp"))->setVisible(index == 0 || index == 1);
    if (m_optOutlookMode.value(index) != nullptr && m_optOutlookMode[index]->isChecked())
        m_mailFocusIndex = index;
}

void fInfoWinEx::optFolderRegMode_Click(int index) {
    if (m_optFolderRegMode.value(index) != nullptr && m_optFolderRegMode[index]->isChecked())
        m_folderRegMode = index;
}

// Index 1 alone is not enough: without m_right the two paths and their choosers stay disabled,
// whichever option is picked.
void fInfoWinEx::optOfficeUse_Click(int index) {
    const bool on = index == 1 && m_right;
    for (const char* name : {"txtOfficeUse", "pbOfficeUse", "txtOwnerTemp", "pbOwnerUse"})
        child<QWidget>(QLatin1String(name))->setEnabled(on);
}

// The notify time depends on both boxes, so this handler ends in chkNotify_Click instead of
// setting the spin box itself. Without that call the spin box would keep the state it had before
// the resident box changed.
void fInfoWinEx::chkResident_Click() {
    const bool resident = child<VbCheckBox>(QStringLiteral("chkResident"))->value() == 1;
    child<VbCheckBox>(QStringLiteral("chkNotify"))->setEnabled(!resident);
    chkNotify_Click();
}

// The spin box is open only while both boxes are clear. With resident 0 and notify 1 it is
// disabled, and with resident 1 the value of notify no longer matters.
void fInfoWinEx::chkNotify_Click() {
    const bool resident = child<VbCheckBox>(QStringLiteral("chkResident"))->value() == 1;
    const bool notify = child<VbCheckBox>(QStringLiteral("chkNotify"))->value() == 1;
    m_spnNotifyTime->setEnabled(!resident && !notify);
}

void fInfoWinEx::chkDisableSummary_Click() {
    const bool on = child<VbCheckBox>(QStringLiteral("chkDisableSummary"))->value() == 1;
    for (QRadioButton* b : m_optDisableSummary)
        b->setEnabled(on);
}

void fInfoWinEx::chkLimitSelect_Click() {
    m_spnLimitSelectCount->setEnabled(child<VbCheckBox>(QStringLiteral("chkLimitSelect"))->value() == 1);
}

void fInfoWinEx::chkLimitAutoComp_Click() {
    m_spnLimitAutoComp->setEnabled(child<VbCheckBox>(QStringLiteral("chkLimitAutoComp"))->value() == 1);
}

void fInfoWinEx::optSeiyaku_Click(int index) {
    const bool on = index == 1;
    child<VbCheckBox>(QStringLiteral("chkSeiyaku(0)"))->setEnabled(on);
    child<VbCheckBox>(QStringLiteral("chkSeiyaku(1)"))->setEnabled(on);
    m_spnSeiyaku->setEnabled(on);
}

// The index must be 0 or 1, since 1 - index names the partner box: 0 looks at 1, and 1 looks at 0.
// Clearing one box is accepted while the other is still checked.
void fInfoWinEx::chkSeiyaku_Click(int index) {
    auto* clicked = child<VbCheckBox>(QStringLiteral("chkSeiyaku(%1)").arg(index));
    auto* other = child<VbCheckBox>(QStringLiteral("chkSeiyaku(%1)").arg(1 - index));
    // At least one of 部屋止 and HP未公開 stays checked.
    if (clicked->value() == 0 && other->value() == 0)
        clicked->setValue(1);
}

void fInfoWinEx::chkSaveTouAuto_Click() {
    const bool on = child<VbCheckBox>(QStringLiteral("chkSaveTouAuto"))->value() == 1;
    for (QRadioButton* b : m_optSaveTouAuto)
        b->setEnabled(on);
}

void fInfoWinEx::chkPellorin_Click() {
    m_spnPellorin->setEnabled(child<VbCheckBox>(QStringLiteral("chkPellorin"))->value() == 1);
}

// The pressed state drives the lock, frame, colour, copy button and focus together, so a caller
// that sets the button's state in code has to run this too, or the box and the button disagree.
void fInfoWinEx::rbnSyosaiLink_Click(bool pressed) {
    auto* link = child<VbTextBox>(QStringLiteral("txSyosaiLink"));
    link->setLocked(!pressed);
    link->setFrame(pressed);
    // Open for typing on white; locked, it lies flat in the window's button face.
    QPalette colours = link->palette();
    // The locked colour is read from the box's own palette, so it follows the active colour scheme
    // instead of a fixed grey.
    colours.setColor(QPalette::Base, pressed ? QColor(Qt::white) : link->palette().color(QPalette::Button));
    link->setPalette(colours);
    child<QPushButton>(QStringLiteral("pbURLCopy"))->setVisible(pressed);
    if (pressed)
        link->setFocus(Qt::OtherFocusReason);
}

// Builds the details address from the home page address. Both "abc" and "abc/" give "abc/bukken/",
// because the slash is added only when it is missing. A blank home page address leaves the link
// box as it was, so a link typed by hand is not wiped.
void fInfoWinEx::pbURLCopy_Click() {
    QString url = child<VbTextBox>(QStringLiteral("txURL"))->text();
    if (url.trimmed().isEmpty())
        return;
    if (!url.endsWith(u'/'))
        url += u'/';
    child<VbTextBox>(QStringLiteral("txSyosaiLink"))->setText(url + QStringLiteral("bukken/"));
}

// Only the seven default display settings are copied. Taking over the whole shared record would
// overwrite other values this window holds in m_cfg. When ShowEx returns false, nothing is copied.
void fInfoWinEx::SSCommand1_Click() {
    fDefaultConfig dialog(this);
    if (!dialog.ShowEx())
        return;
    // The dialog stored the defaults in the shared record: the window's copy takes them.
    m_cfg.Default_DrawingHP = ConfigSetting.Default_DrawingHP;
    m_cfg.Default_DrawingKaiin = ConfigSetting.Default_DrawingKaiin;
    m_cfg.Default_ImageHP = ConfigSetting.Default_ImageHP;
    m_cfg.Default_ImageKaiin = ConfigSetting.Default_ImageKaiin;
    m_cfg.Default_MovieHP = ConfigSetting.Default_MovieHP;
    m_cfg.Default_MovieKaiin = ConfigSetting.Default_MovieKaiin;
    m_cfg.Default_MapKaiin = ConfigSetting.Default_MapKaiin;
}

void fInfoWinEx::pbBkup_Click() {
    cFolderDialog dialog;
    dialog.setDialogOwnerHWnd(this);
    dialog.setDialogTitle(QStringLiteral("保存先のフォルダ名を指定してください"));
    dialog.setDialogCaption(SysLib::GetProductName() + QStringLiteral("のバックアップデータベースを保存"));
    dialog.setDialogStyle(mFolderDialog::GetWindowsVersion() >= 5 ? 772 : 4);
    auto* backup = child<VbTextBox>(QStringLiteral("txtBackup"));
    QString start = backup->text();
    // The start folder is handed over with a closing separator; one that already ends in either
    // kind of slash is left alone.
    if (!start.endsWith(u'\\') && !start.endsWith(u'/'))
        start += u'\\';
    dialog.setFolderPath(AppEnv::nativePath(start));
    // The box changes only when a folder was confirmed; otherwise the earlier path stays.
    if (dialog.FolderBrowse())
        backup->setText(dialog.FolderPath());
}

// Shared by the template and logo choosers. An empty result means no file was picked and leaves
// the box untouched.
void fInfoWinEx::chooseFile(VbTextBox* box, const QString& title, const QString& filter, const QString& folder) {
    FileChooser::OpenRequest request;
    request.title = title;
    request.filter = filter;
    request.folder = AppEnv::nativePath(folder);
    const QString chosen = FileChooser::openFile(request, this);
    // A file dialog can change the current folder of the process, so it is set back whether or not
    // a file was chosen. Relative paths used later depend on it.
    AppEnv::makeAppFolderCurrent();
    if (!chosen.isEmpty())
        box->setText(chosen);
}

void fInfoWinEx::pbOfficeUse_Click() {
    chooseFile(child<VbTextBox>(QStringLiteral("txtOfficeUse")), QStringLiteral("FAXテンプレートファイルの選択"),
               QStringLiteral("Microsoft Excel (*.xls)"), m_tempFolder);
}

void fInfoWinEx::pbOwnerUse_Click() {
    chooseFile(child<VbTextBox>(QStringLiteral("txtOwnerTemp")), QStringLiteral("FAXテンプレートファイルの選択"),
               QStringLiteral("Microsoft Excel (*.xls)"), m_tempFolder);
}

void fInfoWinEx::SSCommand2_Click() {
    chooseFile(child<VbTextBox>(QStringLiteral("txLogo")), QStringLiteral("会社ロゴファイルの選択"),
               QStringLiteral("会社ロゴファイル (*.bmp *.gif)"), m_iconFolder);
}

void fInfoWinEx::showColumnChooser(int syubetu, bool allowAll, const QString& symbol) {
    dColumnChooser dialog(this);
    dialog.setSyubetu(syubetu);
    dialog.setAllowSyubetuAll(allowAll);
    dialog.setClassGroup(0);
    dialog.ShowDlg(symbol, QStringLiteral("Bukken"));
}

// HasForbiddenChar compares this text one character at a time, so it is no pattern: the square
// brackets and the exclamation mark are forbidden characters themselves. The same text is shown to
// the user in the message, so a change here alters both the test and the wording.
const QString& fInfoWinEx::ForbiddenSetA() {
    static const QString set = QStringLiteral("[!\"\"#$%&'~|`{}?^@;:,.<>/!]");
    return set;
}

// Holds the half-width and full-width forms of the same four marks, since the comparison does not
// treat the two widths as equal.
const QString& fInfoWinEx::ForbiddenSetB() {
    static const QString set = QStringLiteral(";|{}；｜｛｝");
    return set;
}

bool fInfoWinEx::EndsWithBackslash(const QString& text) { return !text.isEmpty() && text.endsWith(u'\\'); }

// One match is enough: "a,b" fails against set A because of the comma, but passes against set B.
// Empty text has nothing forbidden.
bool fInfoWinEx::HasForbiddenChar(const QString& text, const QString& set) {
    if (text.isEmpty())
        return false;
    for (const QChar ch : set)
        if (text.contains(ch))
            return true;
    return false;
}

// Collects fourteen checks in a list and then runs them in that order. The first failure shows its
// message and ends the run, so the user gets one message at a time and the list order decides
// which comes first.
bool fInfoWinEx::textChecksPass() {
    const QString crlf = QStringLiteral("\r\n");
    const QString backslashTail = QStringLiteral("\"\\\"が含まれています！") + crlf + QStringLiteral("\"\\\"を削除してください。");
    struct Check {
        QString box;
        bool always;
        // Points at a static string inside ForbiddenSetA or ForbiddenSetB, which outlives the
        // list.
        const QString* set;
        QString backslash;
        QString forbidden;
    };
    QList<Check> checks;
    const QString insert = QStringLiteral("挿入文字");
    checks.append({QStringLiteral("txtAdd"), false, &ForbiddenSetA(), insert + QStringLiteral("の後部に、") + backslashTail,
                   insert + QStringLiteral("に禁止文字が含まれています！") + crlf + ForbiddenSetA()
                       + QStringLiteral(" 文字を削除してください。")});
    // These two boxes borrow the backslash message of the first entry, so txtAdd must be appended
    // before them.
    for (const char* name : {"txtChinryo", "txtTuboChinryo"})
        checks.append({QLatin1String(name), false, &ForbiddenSetB(), checks[0].backslash,
                       insert + QStringLiteral("に禁止文字が含まれています！") + crlf + ForbiddenSetB()
                           + QStringLiteral(" 文字を削除してください。")});
    // Takes the item name in the message from the caption of the matching check box, without its
    // "に適用する" ending. A caption "賃料に適用する" would give "賃料" followed by the kind, so a renamed
    // caption also renames the item in the message.
    const auto notation = [&](const QString& box, const QString& check, const QString& kind, bool always) {
        QString name = child<VbCheckBox>(check)->text();
        name.remove(QStringLiteral("に適用する"));
        checks.append({box, always, &ForbiddenSetA(), name + kind + QStringLiteral("の後部に、") + backslashTail,
                       name + kind + QStringLiteral("に禁止文字が含まれています！") + crlf + ForbiddenSetA()
                           + QStringLiteral(" 文字を削除してください。")});
    };
    notation(QStringLiteral("txtZeroNoInput"), QStringLiteral("chkZeroNoInput"), QStringLiteral("未入力時表記文字"), true);
    for (int i = 0; i < 10; ++i)
        notation(QStringLiteral("txtZeroNotation(%1)").arg(i), QStringLiteral("chkZeroNotation(%1)").arg(i),
                 QStringLiteral("0円時表記文字"), false);

    for (const Check& c : checks) {
        const QString text = child<VbTextBox>(c.box)->text();
        if (!c.always && text.isEmpty())
            continue;
        // Neither forbidden set contains the backslash, so it needs its own test, and only the
        // last character counts: "a\" is refused here, while "a\b" passes.
        if (EndsWithBackslash(text)) {
            MsgBox::show(c.backslash, MsgBox::vbOKOnly | MsgBox::vbExclamation, QString(), this);
            return false;
        }
        if (HasForbiddenChar(text, *c.set)) {
            MsgBox::show(c.forbidden, MsgBox::vbOKOnly | MsgBox::vbQuestion, QString(), this);
            return false;
        }
    }
    return true;
}
