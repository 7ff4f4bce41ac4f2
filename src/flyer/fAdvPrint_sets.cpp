// fAdvPrint: flyer sets (Output\*.adv): the arrangement shown written as one INI
// section ADV<n> and put back by replaying the screen's own handlers.
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>

#include "core/config/ConfigSetting.h"
#include "core/log/cLogger2.h"
#include "core/log/mLogData.h"
#include "core/shellkt/mShellKt_text.h"
#include "flyer/AdvPictureList.h"
#include "flyer/fAdvPrint.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/SettingsReader.h"
#include "platform/os/AppEnv.h"
#include "platform/os/SafeFile.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"
#include "ui/WaitPointer.h"

namespace {

// Frames per template page, indexed by the zero-based tab. The number is also part of the control
// names, so tab index 2 leads to txtBukkenEx4 and pbClearEx4.
constexpr int kTemplateFrames[4] = {1, 2, 4, 8};

// Starting folder of both the save and the open dialog until one of them has been used.
QString outputFolder() { return AppEnv::nativePath(AppFolder() + QStringLiteral("Output\\")); }

void showSetError(const AppError& e, QWidget* parent) {
    MsgBox::show(QStringLiteral("ErrNo：") + QString::number(e.number()) + QStringLiteral("\r\nErrDescription：") +
                     e.description(),
                 MsgBox::vbCritical, QStringLiteral("エラー情報"), parent);
}

} // namespace

// Builds the set from what the controls show now, as one section with a CRLF after every line.
// LoadFlyerSet reads the same keys back, so a key renamed or dropped here must change there too.
QString fAdvPrint::FlyerSetText() const {
    const int tab = m_tabs->currentIndex() + 1;
    const bool templates = templateMode();
    const int frames = tab == 1 ? 1 : tab == 2 ? 2 : tab == 3 ? 4 : 8;
    // The section must stay the first line and end in a single digit, because loading takes the
    // frame count from that last character. The fourth tab gives [ADV8].
    QStringList lines{QStringLiteral("[ADV") + QString::number(frames) + u']'};
    const auto key = [&lines](const QString& name, const QString& value) { lines << name + u'=' + value; };
    key(QStringLiteral("Category"), ctl<QToolButton>(QStringLiteral("optCategory"), 0)->isChecked() ? QStringLiteral("0")
                                                                                                      : QStringLiteral("1"));
    // The title is kept for the pages of four and eight frames and written empty for the others.
    // Line breaks are taken out because an INI value ends with its line.
    key(QStringLiteral("Title"),
        frames >= 4 ? mShellKt::RemoveNewLines(ctl<VbTextBox>(QStringLiteral("txtTitleCaption"))->text(), false) : QString());
    // Number used in the names of the normal controls. The fourth tab has controls named with 9
    // but saves eight frames, so the ninth box is not written. The first tab also gets 9 here,
    // without effect, as it uses the txtBukkenEx boxes.
    const int layout = tab == 2 ? 2 : tab == 3 ? 4 : 9;
    const QString n = QString::number(layout);
    for (int i = 0; i < frames; ++i) {
        const QString k = QString::number(i);
        const VbTextBox* box = templates || tab == 1
                                   ? ctl<VbTextBox>(QStringLiteral("txtBukkenEx") + QString::number(frames), i)
                                   : numberBox(layout, i);
        // Number comes from the box's tag and Code from its visible text. Loading tries the number
        // first and can fall back on the code.
        key(QStringLiteral("Number") + k, mShellKt::GetCommaItem(box->tag(), 1));
        key(QStringLiteral("Code") + k, box->text());
        // Template frames have no tick box or picture lists of their own, so their Disp and Image
        // keys are absent and read back as 0.
        if (templates || tab == 1)
            continue;
        // Stores the picture code held as item data, not the position in the list; -1 means that
        // nothing is selected.
        const auto code = [](const VbComboBox* list) {
            return QString::number(list->currentIndex() >= 0 ? list->itemData(list->currentIndex()) : -1);
        };
        key(QStringLiteral("Disp") + k, QString::number(ctl<VbCheckBox>(QStringLiteral("chkBukken") + n, i)->value()));
        // This layout has one picture list per frame, the other two have two, so Image2 is missing
        // from its sets.
        if (layout == 9) {
            key(QStringLiteral("Image1") + k, code(ctl<VbComboBox>(QStringLiteral("cboImageSelect9"), i)));
        } else {
            key(QStringLiteral("Image1") + k, code(ctl<VbComboBox>(QStringLiteral("cboImageSelect") + n + QStringLiteral("_1"), i)));
            key(QStringLiteral("Image2") + k, code(ctl<VbComboBox>(QStringLiteral("cboImageSelect") + n + QStringLiteral("_2"), i)));
        }
    }
    const auto* address2 = ctl<VbCheckBox>(QStringLiteral("chkAddress2"));
    // A disabled box counts as 0 even while it is ticked.
    key(QStringLiteral("Address2"), address2->isEnabled() ? QString::number(address2->value()) : QStringLiteral("0"));
    // The first tab is stored as template mode whatever the mode button says, since the normal
    // branch of the loader has no layout for one frame.
    key(QStringLiteral("AdvMode"), templates || tab == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    key(QStringLiteral("Template"),
        templates || tab == 1 ? ctl<VbComboBox>(QStringLiteral("cmbAdvMode"))->currentText() : QString());
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void fAdvPrint::pbSave_Click() {
    // Slot 1 remembers the folder of the last save and slot 0 that of loading, so the two dialogs
    // move independently.
    if (m_advSetFolders[1].isEmpty())
        m_advSetFolders[1] = outputFolder();
    const QString path = FileChooser::saveFile({.title = QStringLiteral("名前を付けて保存"),
                                                .folder = m_advSetFolders[1],
                                                .fileName = QString(),
                                                .filter = QStringLiteral("チラシファイル(*.adv)"),
                                                .defaultSuffix = QStringLiteral("adv"),
                                                .refuseReadOnly = true},
                                               this);
    // An empty path means the dialog was cancelled; the remembered folder then stays as it was.
    if (path.isEmpty())
        return;
    WaitPointer wait;
    AppEnv::makeAppFolderCurrent();  // the dialog may have moved it
    m_advSetFolders[1] = QFileInfo(path).absolutePath();
    const int frames = [this] {
        const int tab = m_tabs->currentIndex() + 1;
        return tab == 1 ? 1 : tab == 2 ? 2 : tab == 3 ? 4 : 8;
    }();
    // The text is built inside the try as well, so an AppError raised while reading the controls
    // is logged and shown like a failed write.
    try {
        // The whole set replaces the old file at once: a failure leaves the old set.
        SafeFile::write(path, TextCodec::toCp932(FlyerSetText()), QStringLiteral("fAdvPrint.pbSave_Click"));
    } catch (const AppError& e) {
        Logger().WarnOut(WindowsUserName() + QStringLiteral(".fAdvPrint.pbSave_Click"), e.number(), e.description(), e.source());
        showSetError(e, this);
        return;
    }
    IniFile::forget(path);
    // Reached only after a successful write, as the error branch returns before it.
    mLogData::Write(QStringLiteral("保存"), QStringLiteral("チラシ印刷"), QString::number(frames) + QStringLiteral("画面"),
                    QFileInfo(path).fileName());
}

// Sets the tag of the clear buttons, either on the tab and mode shown or on all of them. With
// shownOnly on the third tab, template mode reaches pbClearEx4 and normal mode pbClear4.
void fAdvPrint::setClearButtonTags(const QString& tag, bool shownOnly) {
    const int tab = m_tabs->currentIndex() + 1;
    const bool templates = templateMode();
    for (int t = 0; t < 4; ++t) {
        const int frames = kTemplateFrames[t];
        if (!shownOnly || (templates && tab == t + 1))
            for (int k = 0; k < frames; ++k)
                VbControl::setTag(ctl(QStringLiteral("pbClearEx") + QString::number(frames), k), tag);
    }
    // Normal layouts 2, 4 and 9 belong to the second, third and fourth tab. The first tab has
    // none, so in normal mode with shownOnly it tags no button.
    for (const int layout : {2, 4, 9})
        if (!shownOnly || (!templates && tab == (layout == 2 ? 2 : layout == 4 ? 3 : 4)))
            for (int k = 0; k < layout; ++k)
                VbControl::setTag(ctl(QStringLiteral("pbClear") + QString::number(layout), k), tag);
}

// Marks the shown clear buttons with LOAD while a set is being put back, and removes the mark
// after success, cancel or a reported AppError alike.
void fAdvPrint::pbLoad_Click() {
    setClearButtonTags(QStringLiteral("LOAD"), true);
    try {
        LoadFlyerSet();
    } catch (const AppError& e) {
        showSetError(e, this);
    }
    // All buttons are reset, not just the shown ones, because loading may have switched the tab or
    // the mode since they were marked.
    setClearButtonTags(QString(), false);
}

// Reads and checks the whole set before touching the controls, so an error thrown by those checks
// leaves the arrangement as it was. Then the category, the mode, the tab and the frames are set in
// that order, and the address option last.
void fAdvPrint::LoadFlyerSet() {
    if (m_advSetFolders[0].isEmpty())
        m_advSetFolders[0] = outputFolder();
    const QString path = FileChooser::openFile({.title = QStringLiteral("ファイルを開く"),
                                                .folder = m_advSetFolders[0],
                                                .filter = QStringLiteral("チラシファイル (*.adv)"),
                                                .defaultSuffix = QStringLiteral("adv")},
                                               this);
    if (path.isEmpty())
        return;
    WaitPointer wait;
    AppEnv::makeAppFolderCurrent();  // the dialog may have moved it
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw VbError(53, QStringLiteral("ファイルが見つかりません。"), QStringLiteral("fAdvPrint.pbLoad_Click"));
    const QString first = TextCodec::fromCp932(file.readLine()).remove(u'\r').remove(u'\n');
    file.close();
    // Three characters are the least that leave one between the brackets, which keeps the back()
    // call below valid.
    if (first.size() < 3)
        throw VbError(5, QStringLiteral("プロシージャの呼び出し、または引数が不正です。"), QStringLiteral("fAdvPrint.pbLoad_Click"));
    // Drops the first and last character: [ADV4] becomes ADV4, whose last digit gives four frames
    // to read.
    const QString section = first.mid(1, first.size() - 2);
    const QChar last = section.back();
    if (!last.isDigit())
        throw VbError(13, QStringLiteral("型が一致しません。"), QStringLiteral("fAdvPrint.pbLoad_Click"));
    const int frames = last.digitValue();

    IniFile::forget(path);
    const SettingsReader set(path);
    QStringList numbers, codes;
    QList<int> disp, image1, image2;
    for (int i = 0; i < frames; ++i) {
        const QString k = QString::number(i);
        numbers << set.readText(section, QStringLiteral("Number") + k);
        codes << set.readText(section, QStringLiteral("Code") + k);
        disp << set.readInteger(section, QStringLiteral("Disp") + k, 0);
        image1 << set.readInteger(section, QStringLiteral("Image1") + k, 0);
        image2 << set.readInteger(section, QStringLiteral("Image2") + k, 0);
    }
    // The title is read into a buffer of 1024 bytes, so a long one comes back whole.
    const QString title = mShellKt::RemoveNewLines(set.readText(section, QStringLiteral("Title"), {}, 1024), false);
    const int category = set.readInteger(section, QStringLiteral("Category"), 0);
    const int address2 = set.readInteger(section, QStringLiteral("Address2"), 0);
    const int mode = set.readInteger(section, QStringLiteral("AdvMode"), 0);
    const QString templateName = set.readText(section, QStringLiteral("Template"));
    // The value is used as the index of an optCategory button, and there are just 0 and 1 to
    // choose from.
    if (category != 0 && category != 1)
        throw VbError(9, QStringLiteral("インデックスが有効範囲にありません。"), QStringLiteral("fAdvPrint.pbLoad_Click"));

    // Cleared first, so that the test below sees only a refusal raised while the button is being
    // checked. After a refusal the rest of the set is not applied.
    m_categoryRefused = false;
    ctl<QToolButton>(QStringLiteral("optCategory"), category)->setChecked(true);
    if (m_categoryRefused)
        return;

    if (mode != 0) {
        ctl<QToolButton>(QStringLiteral("optAdvMode"), 1)->setChecked(true);
        // Turns the digit into a tab index. With another digit the frames and the tab stay
        // untouched, but the template is still looked up.
        const int t = last == u'1' ? 0 : last == u'2' ? 1 : last == u'4' ? 2 : last == u'8' ? 3 : -1;
        if (t >= 0) {
            m_tabs->setCurrentIndex(t);
            for (int k = 0; k < kTemplateFrames[t]; ++k) {
                auto* box = ctl<VbTextBox>(QStringLiteral("txtBukkenEx") + QString::number(kTemplateFrames[t]), k);
                box->setText(numbers.value(k));
                // If the number does not pass CheckFrameProperty and BCodeMode is 1, the stored
                // code is put in the box instead.
                if (!box->text().isEmpty() && !CheckFrameProperty(box, 0) && ConfigSetting.BCodeMode == 1)
                    box->setText(codes.value(k));
            }
            // Matches the saving side, which stores a title from four frames up; a smaller set
            // leaves the caption on the screen alone.
            if (t >= 2)
                ctl<VbTextBox>(QStringLiteral("txtTitleCaption"))->setText(title);
        }
        auto* list = ctl<VbComboBox>(QStringLiteral("cmbAdvMode"));
        // The stored name is only compared with the listed folders.
        const int at = list->findText(templateName, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // A template that is no longer listed leaves the present choice in place.
        if (at >= 0) {
            // With events off, cmbAdvMode_Click reads the template and its background images
            // without drawing the previews.
            m_templateEventsEnabled = false;
            // When the entry is already the current one there is no change of index to rely on, so
            // the handler is called directly.
            if (list->currentIndex() == at)
                cmbAdvMode_Click();
            else
                list->setListIndex(at);
            m_templateEventsEnabled = true;
            // Events must be on again here, otherwise this would only move the markers. Each
            // preview is drawn with its remembered frame and the title set above.
            for (int tt = 0; tt < 4; ++tt)
                frSelectEx_Click(tt, m_templateSelected[static_cast<size_t>(tt)]);
        }
    } else {
        ctl<QToolButton>(QStringLiteral("optAdvMode"), 0)->setChecked(true);
        // ADV8 maps to the controls named with 9; any digit other than 2, 4 or 8 gives 0 and fills
        // no frames.
        const int layout = last == u'2' ? 2 : last == u'4' ? 4 : last == u'8' ? 9 : 0;
        if (layout != 0) {
            m_tabs->setCurrentIndex(layout == 2 ? 1 : layout == 4 ? 2 : 3);
            const QString n = QString::number(layout);
            // Stops at eight for layout 9, as the set holds nothing for the ninth frame.
            for (int k = 0; k < (layout == 9 ? 8 : layout); ++k) {
                ClearNormalFrame(layout, k);
                VbTextBox* box = numberBox(layout, k);
                box->setText(numbers.value(k));
                ctl<VbCheckBox>(QStringLiteral("chkBukken") + n, k)->setValue(disp.value(k) != 0 ? 1 : 0);
                if (!box->text().isEmpty() && !CheckFrameProperty(box, 0) && ConfigSetting.BCodeMode == 1) {
                    // Keeps the box from signalling the change, so showing the code does not set
                    // off handlers connected to it.
                    const QSignalBlocker quiet(box);
                    box->setText(codes.value(k));
                }
                if (layout == 9) {
                    AdvPictureList::SelectPictureCode(ctl<VbComboBox>(QStringLiteral("cboImageSelect9"), k), image1.value(k));
                } else {
                    AdvPictureList::SelectPictureCode(
                        ctl<VbComboBox>(QStringLiteral("cboImageSelect") + n + QStringLiteral("_1"), k), image1.value(k));
                    AdvPictureList::SelectPictureCode(
                        ctl<VbComboBox>(QStringLiteral("cboImageSelect") + n + QStringLiteral("_2"), k), image2.value(k));
                }
            }
            if (layout != 2)
                ctl<VbTextBox>(QStringLiteral("txtTitleCaption"))->setText(title);
        }
    }
    // The stored address option is applied only while chkAllBukken is ticked.
    if (ctl<VbCheckBox>(QStringLiteral("chkAllBukken"))->value() != 0) {
        auto* check = ctl<VbCheckBox>(QStringLiteral("chkAddress2"));
        check->setValue(address2 != 0 ? 1 : 0);
        // Kept per tab, so this has to follow the tab switch above to land in the slot of the
        // loaded page.
        m_hideAddress2[static_cast<size_t>(m_tabs->currentIndex())] = check->value();
    }
}
