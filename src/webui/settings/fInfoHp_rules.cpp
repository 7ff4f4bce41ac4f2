// The rules between the settings of the website basic settings window: which options
// refine which, what the design choice greys out, the boxes that refuse line breaks or
// zero days, the FTP client frame, the naming of the page copies and the pickers.
// Check boxes raise their rule when their value changes (also at load); the design,
// FTP client and inquiry rules run once more after the load.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/config/HpGeneralSetting.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/os/AppEnv.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/VbConvert.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"
#include "webui/HpWindowRequests.h"
#include "webui/settings/fInfoHp.h"

namespace {

const unsigned int kOnColour = VbControl::bgr(255, 255, 192);
const unsigned int kOffColour = VbControl::bgr(224, 224, 224);

// A null widget is skipped, so a lookup by name that finds nothing does no harm here; colour does
// the same.
void enable(QWidget* w, bool on) {
    if (w)
        w->setEnabled(on);
}
void colour(QWidget* w, bool on) {
    if (w)
        VbControl::setBackColor(w, on ? kOnColour : kOffColour);
}
// Unticked and disabled unless on.
void follow(QCheckBox* child, bool on) {
    // The tick goes before the box is disabled. Switching the parent on again enables the child
    // but does not bring its tick back.
    if (!on)
        child->setChecked(false);
    child->setEnabled(on);
}

// Refuses Enter (CR and LF) in a multi-line box while typing.
class NoLineBreaks : public QObject {
public:
    using QObject::QObject;
    // Returning true swallows the key before the box sees it. Both the main Enter key and the one
    // on the keypad are covered; pasted text does not arrive as these keys and needs its own
    // handling.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// A day count typed as 0 (or as a text not starting with a digit) becomes the lowest.
template <class Box>
void keepDaysAbove0(Box* box, void (Box::*setter)(const QString&), const QString& text) {
    // An empty box is left alone so the user can clear it and type anew. "0" and "abc" both have
    // the value 0 and become "1", while "05" counts as 5 and stays. Setting the text raises the
    // change signal again, but "1" passes the test, so it ends there.
    if (!text.isEmpty() && VbConvert::Val(text) == 0)
        (box->*setter)(QStringLiteral("1"));
}

// Text for the refusal message; the test itself is done by ReplaceFileNameChars, so changing this
// list does not change what is accepted.
const QString kSymbols = QStringLiteral("/\\*<>$,:?|'[]!#()\"");

} // namespace

// Has to run before the settings are loaded, since the load relies on the toggled signals
// connected here. A box whose value does not change sends no signal, which is why applyLoadedRules
// has to follow the load.
void fInfoHp::connectRules() {
    auto* newHp = ctl<QCheckBox>(QStringLiteral("ChkNewHp"));
    auto* payChange = ctl<QCheckBox>(QStringLiteral("chkPayChange"));
    connect(newHp, &QCheckBox::toggled, this, [this](bool on) { follow(ctl<QCheckBox>(QStringLiteral("ChkNewHpToku")), on); });
    connect(payChange, &QCheckBox::toggled, this,
            [this](bool on) { follow(ctl<QCheckBox>(QStringLiteral("chkPayChangeToku")), on); });
    connect(ctl<QCheckBox>(QStringLiteral("ChkCompInfo")), &QCheckBox::toggled, this,
            [this](bool on) { follow(ctl<QCheckBox>(QStringLiteral("ChkCompanyAdd")), on); });
    // The box needs both chkTouPage and ChkOption(0). The rule reads both states afresh, so it can
    // be run from either side; losing one of them also removes the tick.
    const auto memberRule = [this] {
        follow(ctl<QCheckBox>(QStringLiteral("chkKaiinAdd")),
               ctl<QCheckBox>(QStringLiteral("chkTouPage"))->isChecked() && ctl<QCheckBox>(QStringLiteral("ChkOption(0)"))->isChecked());
    };
    connect(ctl<QCheckBox>(QStringLiteral("chkTouPage")), &QCheckBox::toggled, this, memberRule);
    // One handler serves all three options and recomputes from the current states, so it does not
    // matter which option raised it.
    for (int i = 0; i < 3; ++i)
        connect(ctl<QCheckBox>(QStringLiteral("ChkOption(%1)").arg(i)), &QCheckBox::toggled, this, [this, memberRule] {
            memberRule();
            enable(ctl<QWidget>(QStringLiteral("txHp")), ctl<QCheckBox>(QStringLiteral("ChkOption(1)"))->isChecked());
        });
    connect(ctl<QCheckBox>(QStringLiteral("chkMeyasuLink")), &QCheckBox::toggled, this, [this](bool on) {
        enable(ctl<QWidget>(QStringLiteral("txtMeyasuLink")), on);
        enable(ctl<QWidget>(QStringLiteral("txtAppearMeyasu")), on);
    });
    connect(ctl<QCheckBox>(QStringLiteral("chkMobileAddTag")), &QCheckBox::toggled, this,
            [this](bool on) { enable(ctl<QWidget>(QStringLiteral("pbMobileAddTag")), on); });
    connect(ctl<QCheckBox>(QStringLiteral("chkGoogleMap")), &QCheckBox::toggled, this, [this](bool on) {
        enable(ctl<QWidget>(QStringLiteral("chkNotBus")), on);
        enable(ctl<QWidget>(QStringLiteral("chkOverView")), on);
        for (const char* name : {"txtGoogleAPIKey", "txtMapAttension", "txtMapBacklink"}) {
            enable(ctl<QWidget>(QString::fromLatin1(name)), on);
            colour(ctl<QWidget>(QString::fromLatin1(name)), on);
        }
        // These group boxes are found by their visible title, so a changed caption in the window
        // has to be changed here too, or the frame no longer follows the map box.
        for (const char16_t* frame : {u"詳細ページ(パソコン)", u"詳細ページ(携帯電話)", u"ストリートビュー", u"ルート検索"})
            for (QGroupBox* box : findChildren<QGroupBox*>())
                if (box->title() == QString::fromUtf16(frame))
                    box->setEnabled(on);
    });
    // The size options are available with the first video box ticked, or under the free-edit
    // design whatever that box says. ArrangeYoutubeOptions applies the same condition when the
    // design changes; keep the two alike.
    const auto videoRule = [this] {
        const bool on = ctl<QCheckBox>(QStringLiteral("chkYoutube(0)"))->isChecked()
                        || !ctl<QRadioButton>(QStringLiteral("OpDesign(0)"))->isChecked();
        for (const char* name : {"chkYoutube(1)", "cmbYoutubeHW", "labHp(73)"})
            enable(ctl<QWidget>(QString::fromLatin1(name)), on);
    };
    connect(ctl<QCheckBox>(QStringLiteral("chkYoutube(0)")), &QCheckBox::toggled, this, videoRule);
    connect(ctl<QCheckBox>(QStringLiteral("chkYoutube(1)")), &QCheckBox::clicked, this, videoRule);
    // A change of choice raises toggled twice, for the button going off and for the one going on.
    // Acting on the latter alone runs the switch once, with the new index.
    for (int i = 0; i < 2; ++i)
        connect(ctl<QRadioButton>(QStringLiteral("OpDesign(%1)").arg(i)), &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                DesignSwitch(i);
        });
    for (int i = 0; i < 4; ++i)
        connect(ctl<QRadioButton>(QStringLiteral("OpToiawase(%1)").arg(i)), &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on)
                return;
            // Choices 0 and 3 allow the encoding option, 1 and 2 do not. The same pair is tested
            // in applyLoadedRules, DesignSwitch and EnableInquiryFormControls, so a new choice has
            // to be considered in all of them.
            enable(ctl<QWidget>(QStringLiteral("chkEncode")), i == 0 || i == 3);
            EnableInquiryFormControls();
        });
    connect(ctl<QCheckBox>(QStringLiteral("chkToiawaseForm")), &QCheckBox::toggled, this, &fInfoHp::EnableInquiryFormControls);
    for (int i = 0; i < 2; ++i)
        connect(ctl<QRadioButton>(QStringLiteral("optUseFtpClient(%1)").arg(i)), &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                FtpClientSwitch(i);
        });
    for (int i = 0; i < 5; ++i)
        connect(ctl<QPushButton>(QStringLiteral("pbSansyo(%1)").arg(i)), &QPushButton::clicked, this, [this, i] { pickFtpProgram(i); });

    // Rent-change example; the warning only when the user ticks the box.
    connect(ctl<QCheckBox>(QStringLiteral("chkAppearPay")), &QCheckBox::toggled, this, [this](bool on) {
        ctl<QLabel>(QStringLiteral("lblPay"))->setText(on ? QStringLiteral("2010/01/01 55,000 → 50,000 『値下げ！』")
                                                           : QStringLiteral("2010/01/01 『値下げ！』"));
        if (on && Loaded())
            MsgBox::show(QStringLiteral("賃料履歴を表示させると二重価格表記に該当する恐れがあります。\r\nそれを考慮した上で設定を行ってください。"),
                         MsgBox::vbOKOnly | MsgBox::vbExclamation, QStringLiteral("賃料履歴確認"), this);
    });

    // Both lists are editable, so the typed text is watched as well as the picked entry.
    for (const char* name : {"CobLimit", "cmbPayChangeDays"}) {
        auto* box = ctl<QComboBox>(QString::fromLatin1(name));
        connect(box, &QComboBox::editTextChanged, this,
                [box](const QString& text) { keepDaysAbove0(box, &QComboBox::setEditText, text); });
    }
    auto* payDays = ctl<QLineEdit>(QStringLiteral("txtPayChangePicture"));
    connect(payDays, &QLineEdit::textChanged, this, [payDays](const QString& text) { keepDaysAbove0(payDays, &QLineEdit::setText, text); });

    // Line breaks: refused while typing; the first three also lose pasted ones (a pasted tab
    // stays, as any other character).
    for (const char* name : {"TxHpTitle", "TxKeyWords", "txtGoogleAnalytics", "txtMapAttension"}) {
        auto* box = ctl<QPlainTextEdit>(QString::fromLatin1(name));
        box->installEventFilter(new NoLineBreaks(box));
        if (qstrcmp(name, "txtMapAttension") == 0)
            continue;
        connect(box, &QPlainTextEdit::textChanged, box, [box] {
            const QString text = box->toPlainText();
            // This return also ends the recursion: setPlainText below raises textChanged again,
            // and the second pass finds no break left.
            if (!text.contains(u'\n') && !text.contains(u'\r'))
                return;
            QString joined = text;
            // Lines are joined without a space: "ab", a break and "cd" become "abcd".
            joined.remove(u'\r').remove(u'\n');
            box->setPlainText(joined);
            // setPlainText puts the cursor at the start; without moving it to the end, further
            // typing would go in front of the text.
            QTextCursor end = box->textCursor();
            end.movePosition(QTextCursor::End);
            box->setTextCursor(end);
        });
    }

    // Enter moves along the item names.
    const QStringList chain{QStringLiteral("TxTokuName"), QStringLiteral("txtSrchName"), QStringLiteral("TxAreaName"),
                            QStringLiteral("txtSrchGrName")};
    // The last name has no successor, so Enter does nothing there. The target name is copied into
    // the handler because the list is local to this method.
    for (int i = 0; i + 1 < chain.size(); ++i)
        connect(ctl<QLineEdit>(chain[i]), &QLineEdit::returnPressed, this, [this, next = chain[i + 1]] {
            ctl<QWidget>(next)->setFocus();
        });

    auto* phLink = ctl<QLineEdit>(QStringLiteral("txtPhLink"));
    // The tooltip repeats the text, so a link longer than the box can still be read whole.
    connect(phLink, &QLineEdit::textChanged, phLink, [phLink](const QString& text) { phLink->setToolTip(text); });
    connect(ctl<QPushButton>(QStringLiteral("pbLinkClear")), &QPushButton::clicked, this,
            [phLink] { phLink->setText(QStringLiteral("ph_Top.html")); });
    connect(ctl<QPushButton>(QStringLiteral("pbMobileAddTag")), &QPushButton::clicked, this, &fInfoHp::openMobileTag);
    connect(ctl<QPushButton>(QStringLiteral("pbMailFormSetting")), &QPushButton::clicked, this, [this] {
        QWidget* form = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = this}, fMailFormSettingRequest{}, form);
    });
    connect(ctl<QPushButton>(QStringLiteral("pbReferrence")), &QPushButton::clicked, this, &fInfoHp::pickSortProgram);
    for (int i = 0; i < 5; ++i)
        connect(ctl<QPushButton>(QStringLiteral("pbFilChange(%1)").arg(i)), &QPushButton::clicked, this, [this, i] { pickChangePath(i); });
}

// Brings the availability in line with the loaded values. It uses enable and not follow for
// chkKaiinAdd, because follow would untick the box and so change a stored value just by opening
// the window.
void fInfoHp::applyLoadedRules() {
    // States whose check box kept its built value at load (values stay as loaded).
    enable(ctl<QWidget>(QStringLiteral("chkKaiinAdd")),
           ctl<QCheckBox>(QStringLiteral("chkTouPage"))->isChecked() && ctl<QCheckBox>(QStringLiteral("ChkOption(0)"))->isChecked());
    enable(ctl<QWidget>(QStringLiteral("txHp")), ctl<QCheckBox>(QStringLiteral("ChkOption(1)"))->isChecked());
    enable(ctl<QWidget>(QStringLiteral("pbMobileAddTag")), ctl<QCheckBox>(QStringLiteral("chkMobileAddTag"))->isChecked());
    const bool map = ctl<QCheckBox>(QStringLiteral("chkGoogleMap"))->isChecked();
    for (const char* name : {"txtGoogleAPIKey", "txtMapAttension", "txtMapBacklink"})
        colour(ctl<QWidget>(QString::fromLatin1(name)), map);
    enable(ctl<QWidget>(QStringLiteral("chkEncode")), ctl<QRadioButton>(QStringLiteral("OpToiawase(0)"))->isChecked()
                                                          || ctl<QRadioButton>(QStringLiteral("OpToiawase(3)"))->isChecked());
    // The design comes last because it overrides earlier results: under the free-edit design it
    // switches chkEncode off again, whatever the inquiry choice allowed just before.
    FtpClientSwitch(ctl<QRadioButton>(QStringLiteral("optUseFtpClient(0)"))->isChecked() ? 0 : 1);
    DesignSwitch(ctl<QRadioButton>(QStringLiteral("OpDesign(1)"))->isChecked() ? 1 : 0);
}

// Index 0 is the existing design, 1 the free-edit design. The method can be repeated at will, as
// it works out availability from the current choices; it then leaves the video block and the
// inquiry form to their own methods.
void fInfoHp::DesignSwitch(int index) {
    const bool existing = index == 0;
    for (const char* name : {"TxHpTitle", "TxKeyWords", "labHp(28)", "labHp(29)", "labHp(38)", "txtGoogleAnalytics"})
        enable(ctl<QWidget>(QString::fromLatin1(name)), existing);
    for (const char* name : {"TxHpTitle", "TxKeyWords", "txtGoogleAnalytics"})
        colour(ctl<QWidget>(QString::fromLatin1(name)), existing);
    auto* compInfo = ctl<QCheckBox>(QStringLiteral("ChkCompInfo"));
    compInfo->setEnabled(existing);
    auto* companyAdd = ctl<QCheckBox>(QStringLiteral("ChkCompanyAdd"));
    // Under the existing design the company box follows its parent and may lose its tick. Under
    // free edit it is just disabled and keeps the tick, which therefore is still there on
    // switching back if the parent is ticked.
    if (existing)
        follow(companyAdd, compInfo->isChecked());
    else
        companyAdd->setEnabled(false);
    for (int i = 0; i < 4; ++i)
        enable(ctl<QWidget>(QStringLiteral("OpToiawase(%1)").arg(i)), existing);
    // The inquiry choice alone is not enough here: the buttons keep their selection while
    // disabled, so the design has to be part of the condition.
    enable(ctl<QWidget>(QStringLiteral("chkEncode")),
           existing
               && (ctl<QRadioButton>(QStringLiteral("OpToiawase(0)"))->isChecked()
                   || ctl<QRadioButton>(QStringLiteral("OpToiawase(3)"))->isChecked()));
    auto* meyasu = ctl<QCheckBox>(QStringLiteral("chkMeyasuLink"));
    meyasu->setEnabled(existing);
    // Free edit disables the check box but keeps both text boxes available, even with the check
    // box unticked; under the existing design they follow the tick.
    const bool meyasuBoxes = !existing || meyasu->isChecked();
    enable(ctl<QWidget>(QStringLiteral("txtMeyasuLink")), meyasuBoxes);
    enable(ctl<QWidget>(QStringLiteral("txtAppearMeyasu")), meyasuBoxes);
    ArrangeYoutubeOptions(index);
    EnableInquiryFormControls();
}

void fInfoHp::ArrangeYoutubeOptions(int index) {
    // Under the free-edit design the first box is hidden, the size line moves up into its
    // place and is always available. Tops in twips, the block starting at the first box's 350.
    const bool existing = index == 0;
    auto* video = ctl<QCheckBox>(QStringLiteral("chkYoutube(0)"));
    video->setVisible(existing);
    // Turns a top measured in the frame's twips into pixels within the block: 600 lies 250 twips
    // below the start, 350 lies at 0.
    const auto top = [](int twips) { return (twips - 350) / TwipsPerPixel; };
    for (const char* name : {"chkYoutube(1)", "cmbYoutubeHW"}) {
        QWidget* w = ctl<QWidget>(QString::fromLatin1(name));
        w->move(w->x(), top(existing ? 600 : 350));
    }
    QWidget* caption = ctl<QWidget>(QStringLiteral("labHp(73)"));
    // The caption sits 60 twips below the top of the size box in both layouts (660 against 600,
    // 410 against 350), so the pair must be moved together.
    caption->move(caption->x(), top(existing ? 660 : 410));
    const bool videoOn = !existing || video->isChecked();
    for (const char* name : {"chkYoutube(1)", "cmbYoutubeHW", "labHp(73)"})
        enable(ctl<QWidget>(QString::fromLatin1(name)), videoOn);
}

// The form box is available under the free-edit design, or with inquiry choice 0 or 3. It is run
// from the design, the inquiry choice and the box's own toggling, as all three count.
void fInfoHp::EnableInquiryFormControls() {
    auto* form = ctl<QCheckBox>(QStringLiteral("chkToiawaseForm"));
    const bool freeEdit = ctl<QRadioButton>(QStringLiteral("OpDesign(1)"))->isChecked();
    form->setEnabled(freeEdit || ctl<QRadioButton>(QStringLiteral("OpToiawase(0)"))->isChecked()
                     || ctl<QRadioButton>(QStringLiteral("OpToiawase(3)"))->isChecked());
    // Read after setEnabled above, so the button sees the new state. A form box that is ticked but
    // disabled keeps its tick and still leaves the button off.
    enable(ctl<QWidget>(QStringLiteral("pbMailFormSetting")), form->isEnabled() && form->isChecked());
}

// Index 0 chooses FFFTP and turns the four outer command rows off; 1 turns them on. Texts are not
// cleared, so switching back and forth loses no entry.
void fInfoHp::FtpClientSwitch(int index) {
    const bool ffftp = index == 0;
    // With FFFTP chosen the program's own uploader sends (q5_ftp over the FTP host
    // settings): the FFFTP path, its picker and the master password are read by no
    // upload, so they stay off with their stored values, and the note says why.
    for (const char* name : {"labFtp(0)", "pbSansyo(0)", "labFtp(1)"})
        enable(ctl<QWidget>(QString::fromLatin1(name)), false);
    for (const char* name : {"txtFFFTP", "txtCommandLine"}) {
        enable(ctl<QWidget>(QString::fromLatin1(name)), false);
        colour(ctl<QWidget>(QString::fromLatin1(name)), false);
    }
    if (auto* note = ctl<QWidget>(QStringLiteral("lblBuiltInUpload")))
        note->setVisible(ffftp);
    // The picker numbers are shifted by one, since pbSansyo(0) belongs to the FFFTP path: command
    // box 0 goes with button 1 and box 3 with button 4. pickFtpProgram undoes the same shift.
    for (int i = 0; i < 4; ++i) {
        enable(ctl<QWidget>(QStringLiteral("labHp(%1)").arg(kFtpCommandCaptions[i])), !ffftp);
        enable(ctl<QWidget>(QStringLiteral("pbSansyo(%1)").arg(i + 1)), !ffftp);
        enable(ctl<QWidget>(QStringLiteral("txtOuterFtpCmd(%1)").arg(i)), !ffftp);
        colour(ctl<QWidget>(QStringLiteral("txtOuterFtpCmd(%1)").arg(i)), !ffftp);
    }
}

// Returns true when the name is refused and the message has been shown, false when saving may go
// on; a caller has to stop on true.
bool fInfoHp::ValidateOutputNames() {
    struct Naming {
        const char* option;
        const char* box;
        const char16_t* empty;
        const char16_t* symbols;
        const char16_t* title;
    };
    static const Naming kNamings[] = {
        {"OpSelect(0)", "txtAddText", u"付加する名前を入力してください。", u"ファイル名に使用できない記号が含まれています。", u"ファイル名使用不可"},
        {"OpSelect(1)", "txtSaveFolder", u"フォルダ名を入力してください。", u"フォルダ名に使用できない記号が含まれています。", u"フォルダ名使用不可"},
        {"OpSelect(2)", "txtRequestName", u"指定ファイル名を入力してください。", u"ファイル名に使用できない記号が含まれています。",
         u"ファイル名使用不可"},
    };
    // The naming tab is hidden without the page copies: a refusal would point to a box the
    // user cannot reach, and nothing is copied with those names.
    if (HpGeneralSetting.MakeChange == 0)
        return false;
    // The loop looks for the naming option that is ticked and judges its box alone; texts left in
    // the boxes of the other options cannot hold up saving. A missing option button is passed
    // over.
    for (const Naming& n : kNamings) {
        auto* option = ctl<QRadioButton>(QString::fromLatin1(n.option));
        if (!option || !option->isChecked())
            continue;
        const QString text = ctl<QLineEdit>(QString::fromLatin1(n.box))->text();
        if (text.isEmpty()) {
            MsgBox::show(QString::fromUtf16(n.empty), MsgBox::vbOKOnly | MsgBox::vbCritical, QStringLiteral("エラー情報"), this);
            return true;
        }
        // A sub-folder "." or ".." would put the copies beside or above the page's folder.
        const bool dots = qstrcmp(n.box, "txtSaveFolder") == 0 && (text == u"." || text == u"..");
        // The name is compared with its cleaned form: if the replacement alters anything, the name
        // is refused. The cleaned text is not written back, so the user corrects it.
        if (dots || mShellKt::ReplaceFileNameChars(text, 0, QStringLiteral(" ")) != text) {
            MsgBox::show(QString::fromUtf16(n.symbols) + QStringLiteral("\r\n") + kSymbols, MsgBox::vbOKOnly | MsgBox::vbCritical,
                         QString::fromUtf16(n.title), this);
            return true;
        }
        // The ticked option's name passed, so the remaining ones need no look.
        return false;
    }
    return false;
}

// A missing file is shown as yellow on red with a tooltip. An empty box counts as unset and stays
// normal; a path that names a folder is marked as missing, since isFile demands a file.
void fInfoHp::MarkChangePath(int row) {
    auto* box = ctl<QLineEdit>(QStringLiteral("txtChangePath(%1)").arg(row));
    const bool missing = !box->text().isEmpty() && !QFileInfo(box->text()).isFile();
    QPalette p = box->palette();
    p.setColor(QPalette::Base, missing ? QColor(255, 0, 0) : QColor(255, 255, 255));
    p.setColor(QPalette::Text, missing ? QColor(255, 255, 0) : QColor(0, 0, 0));
    box->setPalette(p);
    box->setToolTip(missing ? QStringLiteral("指定ファイルが見つかりません。") : QString());
}

void fInfoHp::pickChangePath(int row) {
    auto* box = ctl<QLineEdit>(QStringLiteral("txtChangePath(%1)").arg(row));
    // The folder of the last choice wins over the box. Otherwise a text with a slash gives its
    // folder, so "a/b.html" starts in "a", and a text without one is passed as it stands.
    const QString start = !m_changeFolder.isEmpty() ? m_changeFolder
                          : box->text().contains(u'/') ? QFileInfo(box->text()).path()
                                                      : box->text();
    const QString chosen = FileChooser::openFile(
        {.folder = start, .filter = QStringLiteral("HTML Document ファイル (*.html *.htm)"), .defaultSuffix = QStringLiteral("html")}, this);
    if (chosen.isEmpty())
        return;
    AppEnv::makeAppFolderCurrent();  // the dialog may have moved it
    m_changeFolder = QFileInfo(chosen).path();
    box->setText(chosen);
    // The chosen file replaces whatever was marked as missing, so the warning colours and the
    // tooltip are taken back here.
    QPalette p = box->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    box->setPalette(p);
    box->setToolTip(QString());
}

// Button 0 fills the FFFTP path, buttons 1 to 4 fill outer commands 0 to 3. All five share one
// remembered folder, so a choice made for one is where the next picker starts.
void fInfoHp::pickFtpProgram(int button) {
    QLineEdit* box = button == 0 ? ctl<QLineEdit>(QStringLiteral("txtFFFTP"))
                                 : ctl<QLineEdit>(QStringLiteral("txtOuterFtpCmd(%1)").arg(button - 1));
    FileChooser::OpenRequest request;
    if (button == 0) {
        request.filter = QStringLiteral("実行ファイル (FFFTP.exe)");
        request.defaultSuffix = QStringLiteral("FFFTP.exe");
        // Before a first choice the folder comes from the path in the box; an empty box leaves the
        // folder empty. The outer commands below use the remembered folder alone.
        request.folder = !m_ftpFolder.isEmpty() ? m_ftpFolder : box->text().isEmpty() ? QString() : QFileInfo(box->text()).path();
    } else {
        // Programs, desktop entries (chosen as the entry itself) and any file.
        request.filter = QStringLiteral("実行ファイル (*);;ショートカットファイル (*.desktop);;全てのファイル (*)");
        request.folder = m_ftpFolder;
        request.keepLinks = true;
    }
    const QString chosen = FileChooser::openFile(request, this);
    // Done before the test for an empty answer, so the folder is put back after a cancelled dialog
    // as well.
    AppEnv::makeAppFolderCurrent();  // the dialog may have moved it
    if (chosen.isEmpty())
        return;
    AppEnv::makeAppFolderCurrent();
    m_ftpFolder = QFileInfo(chosen).path();
    box->setText(chosen);
}

void fInfoHp::pickSortProgram() {
    auto* box = ctl<QLineEdit>(QStringLiteral("txtOptionMastFolder"));
    // The last chosen folder comes first, then the folder of the stored path, and an empty start
    // if there is neither. Cancelling changes neither the box nor the remembered folder.
    const QString start = !m_sortFolder.isEmpty() ? m_sortFolder : box->text().isEmpty() ? QString() : QFileInfo(box->text()).path();
    const QString chosen =
        FileChooser::openFile({.folder = start, .filter = QStringLiteral("exeファイル (DaDivu DaDivu.exe)")}, this);
    if (chosen.isEmpty())
        return;
    AppEnv::makeAppFolderCurrent();  // the dialog may have moved it
    box->setText(chosen);
    m_sortFolder = QFileInfo(chosen).path();
}

// The settings window is disabled while the tag editor exists, so it cannot be used meanwhile.
// Each way out has to enable it again: a failed opening does so at once, a successful one when the
// editor is destroyed.
void fInfoHp::openMobileTag() {
    setEnabled(false);
    QWidget* editor = nullptr;
    bool opened = false;
    try {
        // An exception is treated like a refused opening; letting it pass would leave this window
        // disabled for good.
        opened = WindowRegistry::open(FeatureRequest{.menu = this}, fHpMobileTagRequest{}, editor);
    } catch (const std::exception&) {
        opened = false;
    }
    // Both are needed: without an editor object there would be no destroyed signal to wait for.
    if (!opened || !editor) {
        setEnabled(true);
        return;
    }
    // Waits for the editor's destruction, not merely its hiding. With this window as the context,
    // the connection goes away if the settings window is destroyed first, so the handler does not
    // touch a dead object.
    connect(editor, &QObject::destroyed, this, [this] {
        setEnabled(true);
        show();
    });
}
