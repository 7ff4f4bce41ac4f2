#include "settings/environment/fInfoWinEx.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>

#include "core/accounts/IStoreContext.h"
#include "core/config/SettingsPaths.h"
#include "core/config/cImageObject.h"
#include "core/input/cAsciiCode.h"
#include "core/input/cSpinBox.h"
#include "core/input/cTabOrder.h"
#include "core/log/ErrorInfo.h"
#include "core/log/mLogData.h"
#include "core/syslib/SysLib_locks.h"
#include "map/cPAtlasListEx.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "ui/ChoiceView.h"
#include "ui/FlatLook.h"
#include "ui/FormIcon.h"
#include "ui/WindowRegistry.h"

namespace {

const QString kLock = QStringLiteral("Environment");
const QString kCaption = QStringLiteral("環境設定");

} // namespace

fInfoWinEx::fInfoWinEx(QWidget* parent) : QDialog(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    buildUi();
    setUpListGrids();
    connectPageHandlers();
    for (int i = 0; i < 4; ++i) {
        connect(child<VbTextBox>(QStringLiteral("TxSyubetu1(%1)").arg(i)), &VbTextBox::Validate, this,
                [this, i](bool& cancel) { TxSyubetu1_Validate(i, cancel); });
    }
}

fInfoWinEx::~fInfoWinEx() {
    // A window destroyed without its unload still gives back the lock and the owner.
    Form_Unload();
}

void fInfoWinEx::registerWindow() {
    WindowRegistry::registerFactory(QStringLiteral("fInfoWinEx"), [](const FeatureRequest& from) -> QWidget* {
        auto* window = new fInfoWinEx;
        if (!window->ShowWnd(from.menu))
            return nullptr;
        return window;
    });
}

bool fInfoWinEx::ShowWnd(QWidget* owner) {
    if (!Form_Load(owner)) {
        deleteLater();
        return false;
    }
    show();
    raise();
    activateWindow();
    return true;
}

bool fInfoWinEx::Form_Load(QWidget* owner) {
    // The menu took the lock already; taking it again keeps it ours. Another user's lock,
    // or a file that refuses it, keeps the window shut.
    if (!SysLib::TakeProtectLock(kLock, kCaption))
        return false;
    m_owner = owner;
    if (m_owner)
        m_owner->setEnabled(false);
    m_loaded = true;
    try {
        m_ascii = std::make_unique<cAsciiCode>();
        connectKeyFilters();
        m_cfg = ConfigSetting;
        m_map = MapSetting;
        m_hp = HpGeneralSetting;
        IStoreContext& store = StoreContext();
        m_selectNumber = store.SelectNumber();
        m_dataSetCount = store.DataSetCount();
        m_formAccess = store.CheckFormAccessAuthority();
        m_bukkenOnly = store.CheckBukkenOnlyAuthority();
        m_right = m_formAccess && !m_bukkenOnly;
        FormIcon::set(*this);
        FlatLook::apply(*this);
        setWindowTitle(store.AddCaptionInfo(kCaption));
        m_iconFolder = AppFolder() + ImageObject().ICONSourcePath();
        m_tempFolder = AppFolder() + ImageObject().TEMPSourcePath();
        m_tabOrder = std::make_unique<cTabOrder>();
        SetTabOrder();
        m_atlas = new cPAtlasListEx(this);
        m_atlas->setSourceListView(child<ChoiceTree>(QStringLiteral("ListView1")));
        m_task = std::make_unique<cTaskInfo>();
        m_task->filePath = SettingsPaths::sysDatFile(m_selectNumber);
        LoadSystemData();
        SetControlValues();
        m_loadSucceeded = true;
    } catch (const std::exception& e) {
        showError(e, {.title = kCaption, .procedure = QStringLiteral("fInfoWinEx.Form_Load"), .parent = m_owner});
        m_unloadByProgram = true;
        Form_Unload();
        return false;
    }
    return true;
}

void fInfoWinEx::Form_Unload() {
    if (!m_loaded || m_unloaded)
        return;
    m_unloaded = true;
    if (m_loadSucceeded) {
        // Cancel and a failed save have reset the copies; after a save they carry the new values.
        ConfigSetting = m_cfg;
        MapSetting = m_map;
        HpGeneralSetting = m_hp;
        if (m_owner) {
            if (auto* tool = m_owner->findChild<QAction*>(QStringLiteral("ID_Tool_Evaluation")))
                tool->setVisible(ConfigSetting.EvaluationFunction == 1);
        }
    }
    SysLib::ReleaseProtectLock(kLock, kCaption);
    if (m_owner)
        m_owner->setEnabled(true);
}

void fInfoWinEx::pbOK_Click() {
    if (!textChecksPass())
        return;
    if (MsgBox::show(QStringLiteral("システムデータを保存します。よろしいですか？"),
                     MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, kCaption, this)
        != MsgBox::vbYes)
        return;
    bool failed = true;
    try {
        failed = SaveSystemData();
    } catch (const std::exception& e) {
        // The number and the description, each on its line, under the program's title.
        showError(e, {.numberLabel = QString(), .descriptionLabel = QString(),
                      .procedure = QStringLiteral("fInfoWinEx.SaveSystemData"), .parent = this});
    }
    QCoreApplication::processEvents();
    if (failed && m_mastersReloaded) {
        // Nothing was written; the lists another user changed are shown again and the
        // window stays open for the changes to be made once more.
        m_mastersReloaded = false;
        return;
    }
    if (!failed && m_settingsUnwritten) {
        // The error is shown; the window stays open and OK writes the files again.
        m_settingsUnwritten = false;
        return;
    }
    if (failed) {
        // The failed save wrote no settings file; the copies go back to the program's.
        m_cfg = ConfigSetting;
        m_map = MapSetting;
        m_hp = HpGeneralSetting;
    } else {
        mLogData::Write(QStringLiteral("保存"), QStringLiteral("ツール"), kCaption);
    }
    m_unloadByProgram = true;
    close();
}

void fInfoWinEx::pbCancel_Click() {
    m_cancelTag.clear();
    if (IsSystemDataChanged()
        && MsgBox::show(QStringLiteral("変更したシステムデータがあります。保存せずに終了してもよろしいですか？"),
                        MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, kCaption, this)
               != MsgBox::vbYes) {
        m_cancelTag = QStringLiteral("取り消し");
        return;
    }
    m_cfg = ConfigSetting;
    m_map = MapSetting;
    m_hp = HpGeneralSetting;
    m_unloadByProgram = true;
    close();
}

void fInfoWinEx::closeEvent(QCloseEvent* event) {
    if (!m_unloadByProgram && !m_unloaded) {
        // The close box asks as Cancel does.
        pbCancel_Click();
        if (!m_cancelTag.isEmpty() || !m_unloadByProgram) {
            event->ignore();
            return;
        }
    }
    Form_Unload();
    event->accept();
}

void fInfoWinEx::reject() {
    // A reject by code is Cancel.
    pbCancel_Click();
}

void fInfoWinEx::keyPressEvent(QKeyEvent* event) {
    // Enter and Shift+Enter move along the Enter-key order; the line and station words
    // read only the key, so Shift+Enter moves forward there too.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_tabOrder && focusWidget() != nullptr) {
        int keyCode = 13;
        const QString name = focusWidget()->objectName();
        const bool keyOnly = name == QLatin1String("txEnsenNm") || name == QLatin1String("txStatNm");
        int shift = (event->modifiers() & Qt::ShiftModifier) && !keyOnly ? 1 : 0;
        m_tabOrder->EnterFocus(focusWidget(), keyCode, shift);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool fInfoWinEx::eventFilter(QObject* watched, QEvent* event) {
    if (treeKeyPressed(watched, event) || listEvent(watched, event) || pageKeyEvent(watched, event))
        return true;
    return QDialog::eventFilter(watched, event);
}

void fInfoWinEx::TxSyubetu1_Validate(int index, bool& cancel) {
    VbTextBox* box = child<VbTextBox>(QStringLiteral("TxSyubetu1(%1)").arg(index));
    if (!box->text().trimmed().isEmpty())
        return;
    MsgBox::show(QStringLiteral("文字が入力されていません\n１文字以上の文字列を入力してください"), MsgBox::vbCritical,
                 QStringLiteral("種目名変更"), this);
    box->setText(QString());
    cancel = true;
}

void fInfoWinEx::connectKeyFilters() {
    // Characters the insertion and notation texts refuse as they are typed.
    const QString longList = QStringLiteral("[!\"#$%&'~|`{}?^@;:,.<>/!]");
    const QString shortList = QStringLiteral("[!;|{}；｜｛｝]");
    QStringList boxes{QStringLiteral("txtAdd"), QStringLiteral("txtTuboChinryo"), QStringLiteral("txtChinryo")};
    for (int i = 0; i < 10; ++i)
        boxes << QStringLiteral("txtZeroNotation(%1)").arg(i);
    for (const QString& name : boxes) {
        const QString pattern = name == u"txtChinryo" ? shortList : longList;
        connect(child<VbTextBox>(name), &VbTextBox::KeyPress, this, [this, pattern](int& keyAscii) {
            m_ascii->StyleReset();
            m_ascii->setCtrlAccept(false);
            m_ascii->setPressChar(pattern);
            m_ascii->KeyAsciiConv(keyAscii, true);
        });
    }
}
