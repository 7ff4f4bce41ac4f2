// The page output window: controls, stored options, the FTP client settings and the
// agent register's opener. The run is in fPlacementPut_run.cpp.
#include "exchange/placement/fPlacementPut.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "agent/IAgentMailDocs.h"
#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/config/SysFile.h"
#include "exchange/templates/fTemplateMastRequest.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/vb/AppError.h"
#include "ui/WaitPointer.h"
#include "ui/WindowRegistry.h"

namespace {

// Builds the output window, fills it from two stores and writes each back at its own moment. The
// constructor only creates and connects controls; Form_Load then sets their values, and needs the
// property numbers set beforehand. Output options live in the section named here and are saved by
// done() when the window closes, while the FTP client settings live in ConfigSetting and are saved
// by pbSave_Click alone. Radio buttons are held in arrays whose index is the stored number, so
// their order is part of the settings format.
const QString kSection = QStringLiteral("PlacementPut");

// Builds names in the form of a control array: "opHp" with 2 gives "opHp(2)".
QString indexed(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

// Radio buttons with the same parent exclude one another in Qt. Passing the group box as parent is
// what keeps the PDF, FTP and output choices independent.
QRadioButton* option(QWidget* parent, const char* name, int i, const QString& caption) {
    auto* b = new QRadioButton(caption, parent);
    b->setObjectName(indexed(name, i));
    return b;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

// The folder part of a path, with its trailing separator; "" when there is none.
QString folderOf(const QString& path) {
    // The later of the two separators counts, so mixed paths work: "C:/tools\FFFTP.exe" gives
    // "C:/tools\". Both searches return -1 for a bare file name.
    const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return cut < 0 ? QString() : path.left(cut + 1);
}

} // namespace

fPlacementPut::fPlacementPut(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fPlacementPut"));
    setWindowTitle(QStringLiteral("客付向けページ出力"));
    buildLayout();
}

void fPlacementPut::registerWindow() {
    // The window lives on the stack for the length of its modal loop. setNumbers comes before
    // Form_Load, because Form_Load asks noProperty() to decide which output modes to offer.
    IAgentMailDocs::setPlacementPut([](QWidget* owner, const QStringList& numbers) {
        fPlacementPut w(owner);
        w.setNumbers(numbers);
        w.Form_Load();
        w.exec();
    });
}

QString fPlacementPut::FindProgram(const QString& name) const { return Launcher::findProgram(name); }

// Connections are made at the end, once the controls they use exist. Object names matter beyond
// styling: Form_Load finds the template action by its name.
void fPlacementPut::buildLayout() {
    auto* root = new QVBoxLayout(this);

    auto* menus = new QMenuBar(this);
    QMenu* file = menus->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    file->setObjectName(QStringLiteral("mnuFile"));
    QAction* out = file->addAction(QStringLiteral("出力(&H)"));
    out->setObjectName(QStringLiteral("mnuFile_HPout"));
    file->addSeparator()->setObjectName(QStringLiteral("mnuFile_Space"));
    QAction* back = file->addAction(QStringLiteral("戻る(&B)"));
    back->setObjectName(QStringLiteral("mnuFile_Back"));
    QMenu* edit = menus->addMenu(QStringLiteral("編集(&E)"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    QAction* tmpl = edit->addAction(QStringLiteral("テンプレート編集(&T)"));
    tmpl->setObjectName(QStringLiteral("mnuEdit_Template"));
    root->setMenuBar(menus);

    auto* pictures = new QGroupBox(QStringLiteral("画像ファイル設定"), this);
    auto* pl = new QHBoxLayout(pictures);
    // Adds each box to the row as it is created, so the order of the calls is the order on screen.
    const auto check = [&](const char* name, const QString& caption) {
        auto* c = new QCheckBox(caption, pictures);
        c->setObjectName(QLatin1String(name));
        pl->addWidget(c);
        return c;
    };
    m_genshi = check("chkGenshi", QStringLiteral("原紙"));
    m_madori = check("chkMadori", QStringLiteral("間取"));
    m_picture = check("chkPicture", QStringLiteral("写真"));
    // The two lists form a range, first picture to last, with the sign between them added after
    // the first.
    for (int i = 0; i < 2; ++i) {
        m_pic[i] = new QComboBox(pictures);
        m_pic[i]->setObjectName(indexed("cmbPic", i));
        pl->addWidget(m_pic[i]);
        if (i == 0)
            pl->addWidget(new QLabel(QStringLiteral("～"), pictures));
    }
    root->addWidget(pictures);

    auto* pdf = new QGroupBox(QStringLiteral("PDFファイル作成設定"), this);
    auto* dl = new QHBoxLayout(pdf);
    // Index 0 makes the PDF and index 1 does not. As the index is what gets stored, MakePDF = 0
    // means that a PDF is made.
    m_opPdf[0] = option(pdf, "opPdf", 0, QStringLiteral("PDFファイルを作成する"));
    m_opPdf[1] = option(pdf, "opPdf", 1, QStringLiteral("PDFファイルを作成しない"));
    dl->addWidget(m_opPdf[0]);
    dl->addWidget(m_opPdf[1]);
    root->addWidget(pdf);

    auto* ftp = new QGroupBox(QStringLiteral("FTPクライアント設定"), this);
    auto* fl = new QGridLayout(ftp);
    m_optFtp[0] = option(ftp, "optUseFtpClient", 0, QStringLiteral("FFFTPを使用する"));
    m_optFtp[1] = option(ftp, "optUseFtpClient", 1, QStringLiteral("他のFTPクライアントを使用する"));
    // The group is a grid of four columns: captions span all four, input lines take three and
    // leave the last for their button.
    fl->addWidget(m_optFtp[0], 0, 0, 1, 2);
    fl->addWidget(m_optFtp[1], 0, 2, 1, 2);
    const auto label = [&](int index, const QString& caption, int row) {
        auto* l = new QLabel(caption, ftp);
        l->setObjectName(indexed("labHp", index));
        fl->addWidget(l, row, 0, 1, 4);
    };
    const auto line = [&](const char* name, int row) {
        auto* e = new QLineEdit(ftp);
        e->setObjectName(QLatin1String(name));
        fl->addWidget(e, row, 0, 1, 3);
        return e;
    };
    label(25, QStringLiteral("「客付向けページ」出力用FTPｸﾗｲｱﾝﾄ起動ｺﾏﾝﾄﾞ"), 1);
    m_outerCmd = line("txtOuterFtpCmd", 2);
    // Index 1 belongs to the other client's command and index 0 to FFFTP, though 1 stands higher
    // on screen. pbSansyo_Click chooses the target box by this index.
    QPushButton* browse1 = button(ftp, indexed("pbSansyo", 1), QStringLiteral(" 参照"));
    fl->addWidget(browse1, 2, 3);
    label(3, QStringLiteral("FFFTP実行ファイルの指定"), 3);
    m_ffftp = line("txtFFFTP", 4);
    QPushButton* browse0 = button(ftp, indexed("pbSansyo", 0), QStringLiteral(" 参照"));
    fl->addWidget(browse0, 4, 3);
    label(2, QStringLiteral("マスターパスワード"), 5);
    m_password = line("txtCommandLine", 6);
    m_password->setEchoMode(QLineEdit::Password);
    // No upload reads the master password (the client connects with its host setting's
    // own): the box keeps the stored value, off, and the note says why.
    m_password->setEnabled(false);
    QPushButton* save = button(ftp, QStringLiteral("pbSave"), QStringLiteral("　保存"));
    fl->addWidget(save, 6, 3);
    auto* note = new QLabel(QStringLiteral("FTPクライアントはホスト設定「placement」の接続情報で接続します。"
                                           "マスターパスワードは使用しません。"),
                            ftp);
    note->setObjectName(QStringLiteral("lblHostSetting"));
    note->setWordWrap(true);
    fl->addWidget(note, 7, 0, 1, 4);
    root->addWidget(ftp);

    auto* modes = new QGroupBox(QStringLiteral("ホームページ出力情報"), this);
    modes->setObjectName(QStringLiteral("frHpInf"));
    auto* ml = new QVBoxLayout(modes);
    // The position is the mode number that selectedMode returns and OutPutInfo stores, from 0 for
    // upload to 3 for delete. Reordering the captions would change the meaning of settings already
    // saved. Form_Load also relies on 3 being the delete mode.
    const QString captions[4] = {QStringLiteral("ページを出力しアップロードする"), QStringLiteral("ページを出力しブラウザで表示する"),
                                 QStringLiteral("ページを出力する"), QStringLiteral("ページを削除する")};
    for (int i = 0; i < 4; ++i) {
        m_opHp[i] = option(modes, "opHp", i, captions[i]);
        ml->addWidget(m_opHp[i]);
    }
    root->addWidget(modes);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* run = button(this, QStringLiteral("pbHPout"), QStringLiteral("　出力"));
    QPushButton* end = button(this, QStringLiteral("pbEnd"), QStringLiteral(" 閉じる"));
    buttons->addWidget(run);
    buttons->addWidget(end);
    root->addLayout(buttons);

    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("sbHp"));
    m_status->setSizeGripEnabled(false);
    root->addWidget(m_status);

    // Hooked to clicked and textEdited, which come from the user only. Values set by code, as in
    // Form_Load or after a file was chosen, leave the status line as it is.
    const auto clearStatus = [this] { setStatus(QString()); };
    for (QRadioButton* b : m_opHp)
        connect(b, &QRadioButton::clicked, this, clearStatus);
    for (QRadioButton* b : m_optFtp)
        connect(b, &QRadioButton::clicked, this, clearStatus);
    for (QLineEdit* e : {m_ffftp, m_outerCmd})
        connect(e, &QLineEdit::textEdited, this, clearStatus);
    // toggled also fires when code changes the mark, but not when the mark is set to the state it
    // already has; LoadOutputSettings therefore sets the lists itself.
    connect(m_picture, &QCheckBox::toggled, this, [this](bool on) {
        m_pic[0]->setEnabled(on);
        m_pic[1]->setEnabled(on);
    });
    connect(browse0, &QPushButton::clicked, this, [this] { pbSansyo_Click(0); });
    connect(browse1, &QPushButton::clicked, this, [this] { pbSansyo_Click(1); });
    connect(save, &QPushButton::clicked, this, [this] { pbSave_Click(); });
    connect(run, &QPushButton::clicked, this, [this] { pbHPout_Click(); });
    connect(out, &QAction::triggered, this, [this] {
        setStatus(QString());
        pbHPout_Click();
    });
    // reject() leads to done(), as does closing the window by its frame, so the output options are
    // saved on these ways out too.
    connect(end, &QPushButton::clicked, this, [this] { reject(); });
    connect(back, &QAction::triggered, this, [this] { reject(); });
    connect(tmpl, &QAction::triggered, this, [this] { mnuEdit_Template_Click(); });
}

void fPlacementPut::Form_Load() {
    // The entries must exist before LoadOutputSettings selects among them. Clearing first keeps a
    // second load from doubling the list.
    for (QComboBox* list : m_pic) {
        list->clear();
        for (int i = 1; i <= 20; ++i)
            list->addItem(QStringLiteral("写真") + QString::number(i));
        list->setCurrentIndex(0);
    }
    m_ffftp->setText(ConfigSetting.FilePath);
    m_password->setText(ConfigSetting.CommandLine);
    // The value is used as an array index, so anything but 0 or 1 is passed over and leaves both
    // buttons unmarked.
    if (ConfigSetting.UseFtpClientPm == 0 || ConfigSetting.UseFtpClientPm == 1)
        m_optFtp[ConfigSetting.UseFtpClientPm]->setChecked(true);
    m_outerCmd->setText(ConfigSetting.OuterFtpCmdPm);
    LoadOutputSettings();
    // The template editor is offered only where it is part of the build.
    if (auto* tmpl = findChild<QAction*>(QStringLiteral("mnuEdit_Template"));
        tmpl != nullptr && !WindowRegistry::isRegistered(QStringLiteral("fTemplateMast"))) {
        tmpl->setEnabled(false);
        tmpl->setToolTip(WindowRegistry::unavailableText(QStringLiteral("テンプレート編集")));
    }
    // Without a property only deletion remains. This has to follow LoadOutputSettings, whose
    // stored mode would otherwise win over the forced one.
    if (noProperty()) {
        for (int i = 0; i < 3; ++i)
            m_opHp[i]->setEnabled(false);
        m_opHp[3]->setChecked(true);
    }
}

// Missing keys fall back to upload, no PDF and no pictures. A stored mode or PDF number outside
// its array is ignored and marks no button.
void fPlacementPut::LoadOutputSettings() {
    const SettingsFile file(SettingsPaths::sysDatFile());
    const int mode = file.readInteger(kSection, QStringLiteral("OutPutInfo"), 0);
    if (mode >= 0 && mode < 4)
        m_opHp[mode]->setChecked(true);
    const int pdf = file.readInteger(kSection, QStringLiteral("MakePDF"), 1);
    if (pdf >= 0 && pdf < 2)
        m_opPdf[pdf]->setChecked(true);
    m_genshi->setChecked(file.readInteger(kSection, QStringLiteral("FileGenshi"), 0) != 0);
    m_madori->setChecked(file.readInteger(kSection, QStringLiteral("FileMadori"), 0) != 0);
    m_picture->setChecked(file.readInteger(kSection, QStringLiteral("FilePic"), 0) != 0);
    // With a stored 0 the box was unchecked already and emits nothing, so without these two lines
    // the lists would stay enabled beside an empty check box.
    m_pic[0]->setEnabled(m_picture->isChecked());
    m_pic[1]->setEnabled(m_picture->isChecked());
    // Stored numbers are list positions from 0, not picture numbers: 4 selects 写真5.
    m_pic[0]->setCurrentIndex(file.readInteger(kSection, QStringLiteral("FilePic1"), 0));
    m_pic[1]->setCurrentIndex(file.readInteger(kSection, QStringLiteral("FilePic2"), 0));
}

void fPlacementPut::SaveOutputSettings() {
    const SettingsFile file(SettingsPaths::sysDatFile());
    // selectedMode gives -1 when no mode is marked; that is stored as 0, the upload mode.
    const int mode = std::max(selectedMode(), 0);
    PendingIniWrites keys;
    file.queueNumber(keys, kSection, QStringLiteral("OutPutInfo"), mode);
    // Follows the button index: 1 for no PDF, and 0 both for making one and for no button marked.
    file.queueNumber(keys, kSection, QStringLiteral("MakePDF"), m_opPdf[1]->isChecked() ? 1 : 0);
    file.queueNumber(keys, kSection, QStringLiteral("FileGenshi"), m_genshi->isChecked() ? 1 : 0);
    file.queueNumber(keys, kSection, QStringLiteral("FileMadori"), m_madori->isChecked() ? 1 : 0);
    file.queueNumber(keys, kSection, QStringLiteral("FilePic"), m_picture->isChecked() ? 1 : 0);
    file.queueNumber(keys, kSection, QStringLiteral("FilePic1"), m_pic[0]->currentIndex());
    file.queueNumber(keys, kSection, QStringLiteral("FilePic2"), m_pic[1]->currentIndex());
    keys.apply();
}

// Accepting and rejecting both pass through here. The flag limits saving to the first call, in
// case done() is reached again while the window closes.
void fPlacementPut::done(int result) {
    if (!m_unloaded) {
        m_unloaded = true;
        // Without a property the delete mode was forced by Form_Load, not chosen. Saving it would
        // make deletion the preselected mode the next time the window opens with properties.
        if (!noProperty())
            SaveOutputSettings();
    }
    QDialog::done(result);
}

// Returns the index of the marked mode, or -1 when none is marked, which callers have to expect.
int fPlacementPut::selectedMode() const {
    for (int i = 0; i < 4; ++i)
        if (m_opHp[i]->isChecked())
            return i;
    return -1;
}

// Painted at once: the run's steps follow without returning to the event loop.
void fPlacementPut::setStatus(const QString& text) {
    m_status->showMessage(text);
    m_status->repaint();
}

QString fPlacementPut::statusText() const { return m_status->currentMessage(); }

void fPlacementPut::pbSave_Click() {
    setStatus(QString());
    try {
        // Its scope is the try block, so it has ended before the catch branch shows the message
        // box.
        WaitPointer wait;
        ConfigSetting.FilePath = m_ffftp->text();
        // With neither button marked, the stored client choice is kept as it was.
        if (m_optFtp[0]->isChecked())
            ConfigSetting.UseFtpClientPm = 0;
        else if (m_optFtp[1]->isChecked())
            ConfigSetting.UseFtpClientPm = 1;
        ConfigSetting.OuterFtpCmdPm = m_outerCmd->text();
        SysFile::SaveConfig();
    } catch (const AppError& e) {
        MsgBox::show(QStringLiteral("エラー番号：") + QString::number(e.number()) + QStringLiteral("\r\nエラー詳細：") + e.description(),
                     MsgBox::vbExclamation, QString(), this);
        // Leaves before the line below, so the status never reports a save that failed.
        return;
    }
    setStatus(QStringLiteral("FTPクライアント設定を保存しました。"));
}

void fPlacementPut::pbSansyo_Click(int index) {
    setStatus(QString());
    FileChooser::OpenRequest request;
    if (index == 0) {
        request.filter = QStringLiteral("実行ファイル (FFFTP.exe)");
        request.defaultSuffix = QStringLiteral("FFFTP.exe");
        // The folder chosen last in this window comes first; until there is one, the search starts
        // where the current FFFTP path points. The other client has no such fallback, because its
        // box holds a command and not necessarily a plain path.
        request.folder = AppEnv::nativePath(m_lastFolder.isEmpty() ? folderOf(m_ffftp->text()) : m_lastFolder);
    } else {
        request.filter = QStringLiteral("実行ファイル (*.exe);;ショートカットファイル (*.lnk);;全てのファイル (*)");
        request.folder = AppEnv::nativePath(m_lastFolder);
        request.keepLinks = true;
    }
    const QString chosen = FileChooser::openFile(request, this);
    // A file dialog can move the process's current folder, which relative paths depend on. It is
    // set back before the test for an empty result, so a cancelled dialog is covered too.
    AppEnv::makeAppFolderCurrent();
    if (chosen.isEmpty())
        return;
    // Shared by both browse buttons, so the second one opens where the first found its file. The
    // chosen path itself only fills the box; pbSave_Click stores it.
    m_lastFolder = folderOf(chosen);
    (index == 0 ? m_ffftp : m_outerCmd)->setText(chosen);
}

// Form_Load disables the action when the editor is not registered, and a disabled action does not
// trigger, so the menu reaches this only where the window can be opened.
void fPlacementPut::mnuEdit_Template_Click() {
    setStatus(QString());
    QWidget* window = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = this}, fTemplateMastRequest{.Mode = fTemplateMastRequest::PlacementSet},
                         window);
}
