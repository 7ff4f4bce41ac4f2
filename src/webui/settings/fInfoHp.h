#pragma once
// The website basic settings window "ホームページ基本設定": ten tabs (ssSys, each page
// carrying its key in the property "key": STANDARD ... DADIVU) over the in-memory
// website settings (HpGeneralSetting, the [Upload] and [Member] part of ConfigSetting).
// Opened by the output window's menu through the registry (fInfoHpRequest); it keeps
// that window as its owner (an IHpOutputWindow) and shows it again when it closes.
//
// Load: the settings go into the controls (fInfoHp_fields.cpp), then every registered
// step fills its part. A load error is shown ("エラー情報") and the window opens with
// what it could fill.
//
// OK (pbOK): the registered validations, the question, then the settings from the
// controls and every registered database saver in one ldb::Transaction; only after
// the commit SysHp.ini (SysFile::SaveHomepage), SysCfg<n>.ini (SysFile::SaveConfig),
// the sort script's change marker and the steps' files; then one operation-log row
// and the owner's Form_Disp, and the window closes. Any error: the transaction rolls
// back, the in-memory settings get their values from before OK back, the box
// "エラー情報" is shown and the window stays with every edit. Cancel (pbCan) and the close
// box save and ask nothing.
//
// Neither the FTP master password nor the sort script's password is logged or shown.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

#include "core/input/cAsciiCode.h"
#include "platform/db/Database.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class VbTextBox;
class cSpinBox;
class cTabOrder;

class fInfoHp : public QWidget {
    Q_OBJECT
public:
    // One part of the window that a later part of the settings plugs in. Every member
    // may be empty. validate returns false to stop OK (it has said why); save runs inside
    // the OK transaction; afterCommit writes the part's files; cancel runs on Cancel and
    // the close box.
    struct Step {
        QString name;
        std::function<void(fInfoHp&)> fill;
        std::function<bool(fInfoHp&)> validate;
        std::function<void(fInfoHp&, ldb::Database&)> save;
        std::function<void(fInfoHp&)> afterCommit;
        std::function<void(fInfoHp&)> cancel;
    };
    // Adds (or, by name, replaces) a step; steps run in the order they were added.
    static void addStep(Step step);
    static void removeStep(const QString& name);

    // The factory of fInfoHpRequest.
    static void registerWindow();

    // owner: the output window (an IHpOutputWindow), shown again when this closes.
    explicit fInfoHp(QWidget* owner = nullptr);
    ~fInfoHp() override;

    // Builds, fills and shows the window.
    void Form_Load();
    bool Loaded() const { return m_loaded; }

    void pbOK_Click();
    void pbCan_Click();
    void btnIdSetting_Click();

    // The verdict of a block identifier box (0 to 2): "" when it may be used.
    static QString BlockIdVerdict(const std::array<QString, 3>& ids, int box);

    // The enabling rules between the settings (fInfoHp_rules.cpp). They set enabled
    // states, colours and texts only; disabled controls keep their values.
    void DesignSwitch(int index);
    void EnableInquiryFormControls();
    void FtpClientSwitch(int index);
    // The naming of the page copies: true (after its box) when OK must not save.
    bool ValidateOutputNames();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    class Builder;
    void buildControls();
    void LoadSettingsToControls();
    void SaveControlsToSettings();
    void SetTabOrder();
    void CheckBlockId(int box);
    void connectBlockIdFilters();
    void showLoadError(const std::exception& e);
    void connectRules();
    void applyLoadedRules();
    void MarkChangePath(int row);
    void pickChangePath(int row);
    void pickFtpProgram(int button);
    void pickSortProgram();
    void openMobileTag();
    template <class T>
    T* ctl(const QString& name) const {
        return findChild<T*>(name);
    }

    QPointer<QWidget> m_owner;
    QTabWidget* ssSys = nullptr;
    QPushButton* pbOK = nullptr;
    QPushButton* pbCan = nullptr;
    QPushButton* btnIdSetting = nullptr;
    std::array<QWidget*, 2> frNameChange{};
    std::array<VbTextBox*, 3> txtIDSetting{};
    std::array<QLabel*, 3> labIdVerdict{};
    cTabOrder* m_tabOrder = nullptr;
    QList<cSpinBox*> m_spins;
    // What the field helpers of buildControls made: one loader and one saver per setting,
    // in the order of the load steps.
    QList<std::function<void()>> m_loaders;
    QList<std::function<void()>> m_savers;
    cAsciiCode m_asciiCode;
    bool m_loaded = false;
    bool m_saved = false;
    bool m_passwordChanged = false;
    // The folders last chosen in the pickers of the page copies, the FTP programs and
    // the sort program.
    QString m_changeFolder;
    QString m_ftpFolder;
    QString m_sortFolder;
};
