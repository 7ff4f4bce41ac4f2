/*
 * Runs the modal dialog that edits the panorama display settings and writes them back to the
 * settings file. The registered factory builds the dialog and calls OpenDlg, which loads the file
 * into the controls, waits for the user and returns m_result. That value is -1 from the start and
 * turns 0 only when cmdOk_Click gets through to its end. The [extent] values have no control here:
 * load() keeps them in members and OK writes them back. The radio buttons decide which size boxes
 * and name fields are enabled, while the values of the disabled ones are kept and saved too.
 */
#include "image/panorama/dEGGSet.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/input/cSpinBox.h"
#include "core/log/ErrorInfo.h"
#include "image/panorama/dEGGSetRequest.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/controls/VbTextBox.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/vb/AppError.h"
#include "ui/WindowRegistry.h"

namespace {

const QString kTitle = QStringLiteral("EGG Photo表示設定");
// The two default page names serve in three places: for a key missing from the file, for the reset
// button, and for a name field left empty at OK.
const QString kTemplate = QStringLiteral("template");
const QString kSource = QStringLiteral("main");

// A static inside the function is built on first use, so the hook can be set from other static
// initialisation without depending on its order.
std::function<void(dEGGSet&)>& showHook() {
    static std::function<void(dEGGSet&)> hook;
    return hook;
}

// A size box: text box and up-down, 100 to 1280 pixels.
cSpinBox* sizeBox(const char* name, QBoxLayout* row, dEGGSet* owner) {
    // The layout must already sit on a widget, since parentWidget() gives the holder its parent;
    // both callers build their layout with a frame for that reason.
    auto* holder = new QWidget(row->parentWidget());
    row->addWidget(holder);
    return cSpinBox::assemble(QString::fromLatin1(name), holder, owner, 60, 100, 1280);
}

// Page names are typed without extension or folder: none of . \ / : ; * ? " < > |
// (a pasted name is taken as it is).
bool refusedInName(int keyAscii) {
    // Zero and negative codes pass untested, and so do control characters such as backspace (8),
    // which are not in the list.
    return keyAscii > 0 && QStringLiteral(".\\/:;*?\"<>|").contains(QChar(keyAscii));
}

} // namespace

void dEGGSet::registerWindow() {
    WindowRegistry::registerFactory<dEGGSetRequest>([](const FeatureRequest&, const dEGGSetRequest& r) -> QWidget* {
        // The dialog lives on the stack and has finished by the time the factory returns, so there
        // is no window to hand back and the result is nullptr. The outcome travels through
        // r.Result, which the caller may leave null.
        dEGGSet dialog;
        const int result = dialog.OpenDlg(r.SettingsFile);
        if (r.Result)
            *r.Result = result;
        return nullptr;
    });
}

// The hook stays in force for later dialogs until it is replaced; an empty function brings back
// the modal run.
void dEGGSet::setShowHook(std::function<void(dEGGSet&)> hook) { showHook() = std::move(hook); }

// Builds and connects the controls only; their values come from load(), which OpenDlg calls before
// the dialog is used.
dEGGSet::dEGGSet() : QDialog(nullptr) {
    setObjectName(QStringLiteral("dEGGSet"));
    setWindowTitle(kTitle);
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    m_frStyle = new QGroupBox(QStringLiteral("EGG Photoスタイル"), this);
    m_frStyle->setObjectName(QStringLiteral("frStyle"));
    auto* styleLayout = new QGridLayout(m_frStyle);
    // Radio buttons exclude each other within one parent. The style pair sits in m_frStyle and the
    // page pair in frPage, so a choice in one pair leaves the other alone.
    m_optStyle[0] = new QRadioButton(QStringLiteral("ノーマル"), m_frStyle);
    m_optStyle[1] = new QRadioButton(QStringLiteral("サイドメニュー"), m_frStyle);
    auto* frNormal = new QFrame(m_frStyle);
    auto* normalLayout = new QHBoxLayout(frNormal);
    normalLayout->addWidget(new QLabel(QStringLiteral("横幅"), frNormal));
    m_widthN = sizeBox("WidthN", normalLayout, this);
    normalLayout->addWidget(new QLabel(QStringLiteral("縦幅"), frNormal));
    m_heightN = sizeBox("HeightN", normalLayout, this);
    // The side menu frame is a member because load() and the right-click gesture show and hide it;
    // the frame of the normal sizes is never hidden and stays local.
    m_frSide = new QFrame(m_frStyle);
    m_frSide->setObjectName(QStringLiteral("frSide"));
    auto* sideLayout = new QHBoxLayout(m_frSide);
    sideLayout->addWidget(new QLabel(QStringLiteral("横幅"), m_frSide));
    m_widthS = sizeBox("WidthS", sideLayout, this);
    sideLayout->addWidget(new QLabel(QStringLiteral("縦幅"), m_frSide));
    m_heightS = sizeBox("HeightS", sideLayout, this);
    styleLayout->addWidget(m_optStyle[0], 0, 0);
    styleLayout->addWidget(frNormal, 0, 1);
    styleLayout->addWidget(m_optStyle[1], 1, 0);
    styleLayout->addWidget(m_frSide, 1, 1);
    layout->addWidget(m_frStyle);

    auto* frPage = new QGroupBox(QStringLiteral("EGG読み取り時に作成するページ"), this);
    auto* pageLayout = new QGridLayout(frPage);
    m_optPage[0] = new QRadioButton(QStringLiteral("テンプレートHTMLファイルを使用"), frPage);
    m_optPage[1] = new QRadioButton(QStringLiteral("EGG参照元のHTMLファイルを使用"), frPage);
    m_template = new VbTextBox(QStringLiteral("txtTemplateHtml"), frPage);
    m_source = new VbTextBox(QStringLiteral("txtSourceHtml"), frPage);
    for (VbTextBox* edit : {m_template, m_source}) {
        // keyAscii comes by reference, and setting it to 0 drops the character: typing "main.html"
        // leaves "mainhtml".
        connect(edit, &VbTextBox::KeyPress, this, [edit](int& keyAscii) {
            if (!edit->pasting() && refusedInName(keyAscii))
                keyAscii = 0;
        });
        edit->installEventFilter(this);
    }
    // Index 0 is the template page and index 1 the page beside the .egg file, the same numbers
    // page_style holds, so the order of buttons and fields must not change.
    for (int i = 0; i < 2; ++i) {
        m_optStyle[i]->setObjectName(QStringLiteral("optStyle(%1)").arg(i));
        m_optPage[i]->setObjectName(QStringLiteral("optPage(%1)").arg(i));
        // A new choice toggles both buttons of a pair, so the handler runs twice. It reads the
        // buttons instead of the signal's argument, which makes the repeated run harmless.
        connect(m_optStyle[i], &QRadioButton::toggled, this, &dEGGSet::styleChosen);
        connect(m_optPage[i], &QRadioButton::toggled, this, &dEGGSet::pageChosen);
        pageLayout->addWidget(m_optPage[i], i, 0);
        pageLayout->addWidget(i == 0 ? m_template : m_source, i, 1);
        pageLayout->addWidget(new QLabel(QStringLiteral(".html( .htm )"), frPage), i, 2);
    }
    pageLayout->addWidget(new QLabel(QStringLiteral("次回の新規読み取りから有効になります"), frPage), 2, 0, 1, 3);
    layout->addWidget(frPage);

    auto* buttons = new QHBoxLayout;
    auto* cmdDefault = new QPushButton(QStringLiteral("ディフォルトに戻す"), this);
    cmdDefault->setObjectName(QStringLiteral("cmdDefault"));
    auto* cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    auto* cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Push buttons in a QDialog are auto-default, and Enter would press one of them; keyPressEvent
    // and eventFilter cover the other ways Enter could act.
    for (QPushButton* b : {cmdDefault, cmdOk, cmdCancel})
        b->setAutoDefault(false);
    buttons->addWidget(cmdDefault);
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdOk, &QPushButton::clicked, this, &dEGGSet::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        m_result = -1;
        reject();
    });
    connect(cmdDefault, &QPushButton::clicked, this, &dEGGSet::cmdDefault_Click);
    m_frStyle->installEventFilter(this);
}

int dEGGSet::OpenDlg(const QString& settingsFile) {
    m_file = settingsFile;
    // Reset before anything is shown, so that closing the window by any way other than OK returns
    // -1.
    m_result = -1;
    load();
    // With a hook set, the dialog is loaded but neither shown nor run; the hook has to call
    // cmdOk_Click itself to get a 0.
    if (showHook())
        showHook()(*this);
    else
        exec();
    return m_result;
}

void dEGGSet::load() {
    cPrivateProfile ini;
    // A blank file name is allowed: each setting then takes its default and the ini object is not
    // read.
    const bool haveFile = !m_file.trimmed().isEmpty();
    if (haveFile)
        ini.setFileName(m_file);
    // One ini object serves all reads, so section, key and default are set again each time;
    // otherwise a value would be looked up with the previous key's settings.
    const auto integer = [&](const char* section, const char* key, int def) {
        if (!haveFile)
            return def;
        ini.setSectionName(QString::fromLatin1(section));
        ini.setKeyName(QString::fromLatin1(key));
        ini.setDefault(def);
        return int(ini.GetInteger());
    };
    const auto text = [&](const char* section, const char* key, const QString& def) {
        if (!haveFile)
            return def;
        ini.setSectionName(QString::fromLatin1(section));
        ini.setKeyName(QString::fromLatin1(key));
        ini.setDefault(def);
        return ini.GetString();
    };
    // Any value other than 0 picks the second button: 0 gives index 0, while 1 or 5 gives index 1.
    m_optStyle[integer("solution_style", "egg_style", 0) == 0 ? 0 : 1]->setChecked(true);
    m_optPage[integer("solution_style", "page_style", 0) == 0 ? 0 : 1]->setChecked(true);
    m_widthN->setValue(integer("egg_applet_0", "x_size", kNormalWidth));
    m_heightN->setValue(integer("egg_applet_0", "y_size", kNormalHeight));
    m_widthS->setValue(integer("egg_applet_1", "x_size", kSideWidth));
    m_heightS->setValue(integer("egg_applet_1", "y_size", kSideHeight));
    m_template->setText(text("page_file", "template", kTemplate));
    m_source->setText(text("page_file", "source", kSource));
    // These three are only carried through the dialog. Dropping one here would make OK overwrite
    // the file's value with the member's 0.
    m_settingStyle = integer("extent", "setting_style", 0);
    m_replaceTag = integer("extent", "replace_tag", 0);
    m_databaseField = integer("extent", "database_field", 0);
    // The names as loaded, kept for the rename check in cmdOk_Click.
    m_names = {m_template->text(), m_source->text()};
    const bool shown = m_settingStyle != 0;
    for (QWidget* w : {static_cast<QWidget*>(m_optStyle[0]), static_cast<QWidget*>(m_optStyle[1]),
                       static_cast<QWidget*>(m_frSide)})
        w->setVisible(shown);
    // toggled fires only when a button changes, so a load that finds the choice already set would
    // not run the handlers; calling them here brings the enabled states in line in every case.
    styleChosen();
    pageChosen();
}

void dEGGSet::styleChosen() {
    const bool normal = m_optStyle[0]->isChecked();
    m_widthN->setEnabled(normal);
    m_heightN->setEnabled(normal);
    m_widthS->setEnabled(!normal);
    m_heightS->setEnabled(!normal);
}

void dEGGSet::pageChosen() {
    m_template->setEnabled(m_optPage[0]->isChecked());
    m_source->setEnabled(!m_optPage[0]->isChecked());
}

// Changes the controls only. The file keeps its values until OK, so Cancel still undoes the reset,
// and the [extent] members stay as loaded.
void dEGGSet::cmdDefault_Click() {
    if (MsgBox::show(QStringLiteral("設定を全てディフォルトに戻します。よろしいですか？"),
                     MsgBox::vbOKCancel | MsgBox::vbQuestion, kTitle, this) != MsgBox::vbOK)
        return;
    m_optStyle[0]->setChecked(true);
    m_widthN->setValue(kNormalWidth);
    m_heightN->setValue(kNormalHeight);
    m_widthS->setValue(kSideWidth);
    m_heightS->setValue(kSideHeight);
    m_optPage[0]->setChecked(true);
    m_template->setText(kTemplate);
    m_source->setText(kSource);
}

void dEGGSet::cmdOk_Click() {
    // A name counts as changed only if it matches neither loaded name, ignoring case and outer
    // blanks. With "template" and "main" loaded, swapping the two fields or typing " MAIN " gives
    // no notice, but "top" does.
    const auto renamed = [this](const QString& typed) {
        const QString name = typed.trimmed();
        return name.compare(m_names.value(0), Qt::CaseInsensitive) != 0 &&
               name.compare(m_names.value(1), Qt::CaseInsensitive) != 0;
    };
    if (renamed(m_template->text()))
        MsgBox::show(QStringLiteral("テンプレートHTMLファイルの名前が変更されました\n"
                                    "名前を変更したHTMLファイルをテンプレートとして[ Temp ]フォルダに格納してください"),
                     MsgBox::vbExclamation, kTitle, this);
    if (renamed(m_source->text()))
        MsgBox::show(QStringLiteral("参照元HTMLファイルの名前が変更されました\n"
                                    "名前を変更したHTMLファイルをEGG Photoファイルと一緒のフォルダに格納してください"),
                     MsgBox::vbExclamation, kTitle, this);
    // Without a file name nothing is written, yet OK still closes the dialog with 0.
    if (!m_file.trimmed().isEmpty()) try {
        cPrivateProfile ini;
        ini.setFileName(m_file);
        // A key the file refuses ends the save (error 75): the dialog stays open.
        const auto write = [&](const char* section, const char* key, const QString& value) {
            ini.setSectionName(QString::fromLatin1(section));
            ini.setKeyName(QString::fromLatin1(key));
            IniFile::requireWritten(ini.SetString(value) != 0, QStringLiteral("dEGGSet.cmdOk_Click"));
        };
        const QString templ = m_template->text().trimmed();
        const QString source = m_source->text().trimmed();
        write("solution_style", "egg_style", m_optStyle[0]->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
        write("solution_style", "page_style", m_optPage[0]->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
        // java_archive is not read by load(); OK puts the same fixed text in both applet sections
        // whatever stood there.
        write("egg_applet_0", "java_archive", QStringLiteral("e3D"));
        write("egg_applet_0", "x_size", QString::number(int(m_widthN->Value())));
        write("egg_applet_0", "y_size", QString::number(int(m_heightN->Value())));
        write("egg_applet_1", "java_archive", QStringLiteral("e3D"));
        write("egg_applet_1", "x_size", QString::number(int(m_widthS->Value())));
        write("egg_applet_1", "y_size", QString::number(int(m_heightS->Value())));
        // A field that is empty after trimming is saved as the default name, so no empty page name
        // reaches the file.
        write("page_file", "template", templ.isEmpty() ? kTemplate : templ);
        write("page_file", "source", source.isEmpty() ? kSource : source);
        write("extent", "setting_style", QString::number(m_settingStyle));
        write("extent", "replace_tag", QString::number(m_replaceTag));
        write("extent", "database_field", QString::number(m_databaseField));
    } catch (const AppError& e) {
        showError(e, {.title = kTitle, .procedure = QStringLiteral("dEGGSet.cmdOk_Click"), .parent = this});
        // Leaves before m_result is set, so a Cancel after the failed save still returns -1.
        return;
    }
    // OpenDlg returns this member and not the dialog code, which would not exist when a hook
    // replaces exec().
    m_result = 0;
    accept();
}

void dEGGSet::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return; // Enter closes nothing here
    // The other keys keep their QDialog meaning; Escape rejects the dialog and leaves -1.
    QDialog::keyPressEvent(event);
}

bool dEGGSet::eventFilter(QObject* watched, QEvent* event) {
    // Stops Enter before the name fields see it; returning true ends the handling of the event.
    if ((watched == m_template || watched == m_source) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    // Releasing the right button on the style box with Shift, Ctrl and Alt all held shows or hides
    // the style choice. Only the view changes: m_settingStyle keeps its value, so the next opening
    // follows the file again.
    if (watched == m_frStyle && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const auto all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
        if (mouse->button() == Qt::RightButton && (mouse->modifiers() & all) == all) {
            // isHidden() reads each widget's own flag, so the switch also works while the dialog
            // itself is not on screen, where isVisible() would be false for all of them.
            for (QWidget* w : {static_cast<QWidget*>(m_optStyle[0]), static_cast<QWidget*>(m_optStyle[1]),
                               static_cast<QWidget*>(m_frSide)})
                w->setVisible(w->isHidden());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
