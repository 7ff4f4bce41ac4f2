/*
 * Lets the user choose the position file that says where the slideshow pictures go, and which
 * property states are left out of the choice. A request received through the window registry
 * builds the dialog on the stack, runs it modally and hands the outcome to the request's callback.
 * The manager is the shared state: its settings fill the controls at opening and go back to it
 * only on OK, which also has them written. The preset pictures are looked up through the manager's
 * own paths, so browsing lends it the chosen path for a moment and then returns the opened one.
 */
#include "webui/flash/fHpFlashSet.h"
#include "platform/controls/ViewButtons.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/os/cSpecialFolder.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/image/PictureFile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "ui/ChoiceView.h"
#include "ui/WindowRegistry.h"
#include "web/flash/cHpFlashManager.h"
#include "webui/HpWindowRequests.h"

namespace {

const QString kBrowseTitle = QStringLiteral("位置ファイル指定");
constexpr int kIconWidth = 135;
constexpr int kIconHeight = 100;

// The function-local static is made at the first call, so a hook can be set at any time during
// start-up. It is empty until then, which makes ShowDlg run the normal modal loop.
std::function<void(fHpFlashSet&)>& showHook() {
    static std::function<void(fHpFlashSet&)> hook;
    return hook;
}

// An empty path is refused before any lookup, and a folder of the given name does not count as a
// file.
bool fileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(AppEnv::nativePath(path)).isFile();
}

} // namespace

void fHpFlashSet::registerWindow() {
    WindowRegistry::registerFactory<fHpFlashSetRequest>(
        [](const FeatureRequest&, const fHpFlashSetRequest& r) -> QWidget* {
            // Starts as cancelled, so a request that brings no manager is also answered as
            // cancelled.
            bool cancelled = true;
            if (r.Manager != nullptr) {
                // Modal over the whole program, owned by no window.
                fHpFlashSet dialog(*r.Manager, nullptr);
                cancelled = dialog.ShowDlg();
            }
            // The dialog is already destroyed here, as its block has ended; the callback gets the
            // plain flag and cannot reach the controls.
            if (r.Done)
                r.Done(cancelled);
            // There is no window to hand back: the dialog has come and gone within this call, and
            // its result travels through Done only.
            return nullptr;
        });
}

// The hook replaces exec() for every later dialog and receives it with its controls already
// filled. Passing an empty function brings the modal loop back.
void fHpFlashSet::setShowHook(std::function<void(fHpFlashSet&)> hook) { showHook() = std::move(hook); }

fHpFlashSet::fHpFlashSet(cHpFlashManager& manager, QWidget* parent) : QDialog(parent), m_manager(manager) {
    setObjectName(QStringLiteral("fHpFlashSet"));
    setWindowTitle(QStringLiteral("Flash画像出力設定"));
    setWindowFlag(Qt::Window);
    setWindowModality(Qt::ApplicationModal);
    buildControls();
}

void fHpFlashSet::buildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* target = new QGroupBox(QStringLiteral("＠kelto対応アプリフラッシュ　Flash画像の出力先"), this);
    auto* targetLayout = new QVBoxLayout(target);
    targetLayout->addWidget(new QLabel(QStringLiteral("位置ファイル（*.pos）を指定してください"), target));
    auto* pathRow = new QHBoxLayout;
    txtPath = new QLineEdit(target);
    txtPath->setObjectName(QStringLiteral("txtPath"));
    auto* pbBrowser = new QPushButton(target);
    pbBrowser->setObjectName(QStringLiteral("pbBrowser"));
    pbBrowser->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    pathRow->addWidget(txtPath, 1);
    pathRow->addWidget(pbBrowser);
    targetLayout->addLayout(pathRow);
    labIdxName = new QLabel(target);
    labIdxName->setObjectName(QStringLiteral("labIdxName"));
    targetLayout->addWidget(labIdxName);
    targetLayout->addWidget(new QLabel(QStringLiteral("プリセット画像"), target));
    ListView1 = new ChoiceList(target);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ViewButtons::setListView(ListView1);
    ListView1->setViewMode(QListView::IconMode);
    ListView1->setIconSize(QSize(kIconWidth, kIconHeight));
    ListView1->setMovement(QListView::Static);
    ListView1->setResizeMode(QListView::Adjust);
    // Room for four icons across and two down with margins: 4 * (135 + 20) = 620 by 2 * (100 + 30)
    // = 260. The seven possible presets fit in that grid.
    ListView1->setMinimumSize(4 * (kIconWidth + 20), 2 * (kIconHeight + 30));
    targetLayout->addWidget(ListView1);
    // The full-width space keeps one line of height for the description before a preset is chosen.
    labProperty = new QLabel(QStringLiteral("　"), target);
    labProperty->setObjectName(QStringLiteral("labProperty"));
    targetLayout->addWidget(labProperty);
    layout->addWidget(target);

    auto* states = new QGroupBox(QStringLiteral("選択から除外する物件状態"), this);
    auto* statesLayout = new QVBoxLayout(states);
    const auto check = [states, statesLayout](const char* name, const QString& caption) {
        auto* box = new QCheckBox(caption, states);
        box->setObjectName(QString::fromLatin1(name));
        statesLayout->addWidget(box);
        return box;
    };
    chkNotBusiness = check("chkNotBusiness", QStringLiteral("商談中物件を除外する"));
    chkNotSold = check("chkNotSold", QStringLiteral("成約済物件を除外する"));
    chkNotStop = check("chkNotStop", QStringLiteral("部屋止物件を除外する"));
    chkNotMember = check("chkNotMember", QStringLiteral("会員公開物件および画像を除外する"));
    statesLayout->addWidget(new QLabel(QStringLiteral("※HP未公開またはメール公開、ラフ公開物件は常に除外対象となります"), states));
    layout->addWidget(states);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    pbOk = new QPushButton(QStringLiteral("OK"), this);
    pbOk->setObjectName(QStringLiteral("pbOk"));
    pbCancel = new QPushButton(QStringLiteral("Cancel"), this);
    pbCancel->setObjectName(QStringLiteral("pbCancel"));
    // QDialog makes its push buttons auto-default; with that off for these two, Enter in the path
    // box neither confirms nor cancels.
    pbOk->setAutoDefault(false);
    pbCancel->setAutoDefault(false);
    buttons->addWidget(pbOk);
    buttons->addWidget(pbCancel);
    layout->addLayout(buttons);

    connect(pbBrowser, &QPushButton::clicked, this, &fHpFlashSet::pbBrowser_Click);
    connect(pbOk, &QPushButton::clicked, this, &fHpFlashSet::pbOk_Click);
    connect(pbCancel, &QPushButton::clicked, this, &fHpFlashSet::pbCancel_Click);
    // A preset the user chooses (a press of any button, the keys, a click on the current
    // one) shows its description; the focus alone making an entry current chooses nothing.
    connect(ListView1, &ChoiceList::itemChosen, this,
            [this](QListWidgetItem* item) { labProperty->setText(item->data(Qt::UserRole + 1).toString()); });
}

// Runs before the dialog is shown and brings the controls in line with the manager. EditionType 0
// selects the rental wording and the c_ example file, any other value the sales wording and the b_
// example.
void fHpFlashSet::Form_Load() {
    const bool rental = m_manager.EditionType == 0;
    labIdxName->setText(rental ? QStringLiteral("例 : C:\\Program Files\\Brannock\\Option\\tp_appli\\basic01\\c_basic01.pos")
                               : QStringLiteral("例 : C:\\Program Files\\Brannock\\Option\\tp_appli\\basic01\\b_basic01.pos"));
    chkNotSold->setText(rental ? QStringLiteral("成約済物件を除外する") : QStringLiteral("成約物件を除外する"));
    chkNotStop->setText(rental ? QStringLiteral("部屋止物件を除外する") : QStringLiteral("売止め物件を除外する"));
    // Kept as the path the manager returns to after browsing or after an OK that did not go
    // through, so it must be read before anything sets another one.
    m_openedPath = m_manager.PosPath();
    txtPath->setText(m_openedPath);
    if (fileExists(m_openedPath))
        FillPresetList();
    chkNotBusiness->setChecked(m_manager.NotBusiness);
    chkNotSold->setChecked(m_manager.NotSold);
    chkNotStop->setChecked(m_manager.NotStop);
    chkNotMember->setChecked(m_manager.NotMember);
}

// Returns true when the user cancelled, the reverse of m_confirmed. The flag is cleared first and
// set only by a successful OK, so every other way out, Esc included, counts as cancelled.
bool fHpFlashSet::ShowDlg() {
    m_confirmed = false;
    Form_Load();
    if (showHook())
        showHook()(*this);
    else
        exec();
    return !m_confirmed;
}

// Looks for the pictures through the manager's current paths, not through the text box, so the
// caller must have set the wanted position file there first. The list is emptied at the start and
// stays empty when no candidate is found.
void fHpFlashSet::FillPresetList() {
    ListView1->clear();
    const bool rental = m_manager.EditionType == 0;
    const QString icons = m_manager.OutIconsPath();
    // The array order is the order on screen. File names are appended directly, so the folder
    // paths must already end with a separator.
    const std::pair<QString, QString> candidates[] = {
        {m_manager.OutSwfPath() + m_manager.SwfName() + QStringLiteral("_bg.jpg"), QStringLiteral("フラッシュ背景")},
        {icons + QStringLiteral("background.jpg"), QStringLiteral("画像背景")},
        {icons + QStringLiteral("nowprinting.jpg"), QStringLiteral("NowPrinting")},
        {icons + QStringLiteral("business.jpg"), QStringLiteral("商談中")},
        {icons + QStringLiteral("sold.jpg"), rental ? QStringLiteral("成約済") : QStringLiteral("成約")},
        {icons + QStringLiteral("stop.jpg"), rental ? QStringLiteral("部屋止") : QStringLiteral("売止め")},
        {icons + QStringLiteral("member.jpg"), QStringLiteral("会員")},
    };
    for (const auto& [path, label] : candidates) {
        if (!fileExists(path))
            continue;
        QImage picture;
        if (!PictureFile::read(AppEnv::nativePath(path), 0, picture))
            continue;   // a preset that is not a readable picture is not offered
        // The icon is the whole picture stretched to the icon size.
        QImage icon(kIconWidth, kIconHeight, QImage::Format_RGB32);
        {
            // The inner block ends the painter before the image is turned into a pixmap below.
            QPainter painter(&icon);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRect(0, 0, kIconWidth, kIconHeight), picture);
        }
        const QFileInfo file(AppEnv::nativePath(path));
        // Constructing the item with the list as parent also adds it, and the list then owns it.
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(icon)), label, ListView1);
        item->setData(Qt::UserRole, file.completeBaseName());
        // The text shown when the preset is chosen, with the size of the picture itself and not of
        // the icon: a 640 by 480 sold.jpg gives "sold.jpg (640×480)".
        item->setData(Qt::UserRole + 1, file.fileName() + QStringLiteral(" (") + QString::number(picture.width()) +
                                            QStringLiteral("×") + QString::number(picture.height()) + u')');
    }
}

void fHpFlashSet::pbBrowser_Click() {
    try {
        const QString typed = txtPath->text().trimmed();
        const bool rental = m_manager.EditionType == 0;
        FileChooser::OpenRequest request;
        request.title = kBrowseTitle;
        // The chooser starts in the folder of the typed file if that file exists, otherwise in
        // Program Files.
        request.folder = fileExists(typed) ? QFileInfo(AppEnv::nativePath(typed)).absolutePath()
                                           : cSpecialFolder::GetSpecialFolder(cSpecialFolder::ProgramFiles);
        request.filter = rental ? QStringLiteral("位置ファイル (c_*.pos)") : QStringLiteral("位置ファイル (b_*.pos)");
        const QString chosen = FileChooser::openFile(request, this);
        // A cancelled dialog gives no name and changes nothing. (The dialog gives no empty
        // name otherwise, so the warning for one has no way to come up here.)
        if (!chosen.isEmpty()) {
            txtPath->setText(chosen);
            // A chosen file gone meanwhile only shows in the box: the manager and the
            // preset list stay as they are.
            if (fileExists(chosen)) {
                // The list shows the chosen set; the manager keeps its own until OK.
                m_manager.setPosPath(chosen);
                FillPresetList();
                m_manager.setPosPath(m_openedPath);
            }
        }
    } catch (const AppError& e) {
        MsgBox::show(QStringLiteral("Error : ") + QString::number(e.number()) + QStringLiteral("\r\n") + e.description(),
                     MsgBox::vbCritical, QString(), this);
    }
    // Reached after a choice, a cancel and a reported error alike, because a file dialog can leave
    // the process with another current folder.
    AppEnv::makeAppFolderCurrent();
}

// The box's text is what counts, so a path typed by hand is taken just like a browsed one. It has
// to be in the manager before PresetExists is asked, and the dialog closes only when that check
// and the writing both succeed.
void fHpFlashSet::pbOk_Click() {
    m_manager.setPosPath(txtPath->text().trimmed());
    m_manager.NotBusiness = chkNotBusiness->isChecked();
    m_manager.NotSold = chkNotSold->isChecked();
    m_manager.NotStop = chkNotStop->isChecked();
    m_manager.NotMember = chkNotMember->isChecked();
    if (m_manager.PresetExists()) {
        try {
            m_manager.WriteParam();
        } catch (const AppError& e) {
            // The file did not take the settings: the dialog stays open, nothing confirmed.
            MsgBox::show(QStringLiteral("Error : ") + QString::number(e.number()) + QStringLiteral("\r\n") + e.description(),
                         MsgBox::vbCritical, QString(), this);
            m_manager.setPosPath(m_openedPath.trimmed());
            return;
        }
        // Set only once WriteParam has returned without an error; ShowDlg reads it after the modal
        // loop has ended.
        m_confirmed = true;
        hide();
        done(QDialog::Accepted);
        return;
    }
    MsgBox::show(QStringLiteral("この画面で作成するFlash用画像の出力先が見つかりません。出力先を指定してください。"),
                 MsgBox::vbExclamation, QStringLiteral("Flash画像出力機能"), this);
    // The dialog stays open with the refused text still in the box for correction, while the
    // manager has its opened path again in case the user now cancels.
    m_manager.setPosPath(m_openedPath.trimmed());
}

void fHpFlashSet::pbCancel_Click() {
    m_confirmed = false;
    hide();
    done(QDialog::Rejected);
}

// Closing by the title bar counts as a cancel; the base class then rejects the dialog, which ends
// the modal loop.
void fHpFlashSet::closeEvent(QCloseEvent* event) {
    m_confirmed = false;
    QDialog::closeEvent(event);
}
