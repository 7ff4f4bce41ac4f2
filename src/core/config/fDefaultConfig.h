#pragma once
// 画像公開初期設定: the publish settings a new property's floor plans, photos, movie
// and map start with. Edits the Default_* fields of ConfigSetting and writes them to
// section [Default] of the base system\SysCfg.ini.
//
// Toggles: spHP(i) publish on the website (i = 0..25), spKaiin(i) members only
// (i = 0..26): 0..3 floor plans, 4..24 photos (24: photo 21 and later), 25 movie,
// 26 map (members toggle only).

#include "core/config/ConfigSetting.h"

#include <QDialog>
#include <array>

class QPushButton;

class fDefaultConfig : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHpCount = 26;
    static constexpr int kKaiinCount = 27;

    explicit fDefaultConfig(QWidget* parent = nullptr);

    // Shows the window modally; true when it was closed with OK.
    bool ShowEx();
    bool saved() const { return m_saved; }

    // The window's logic (the controls call these).
    void SettingToControls();
    void ControlsToSetting();
    void SaveDefaults();
    bool IsChanged() const;
    void pbGazouKokai_Click(int index);
    void pbOK_Click();
    void pbCancel_Click();

    QPushButton* spHP(int i) const { return m_hp[i]; }
    QPushButton* spKaiin(int i) const { return m_kaiin[i]; }

private:
    void buildControls();
    static void showHp(QPushButton* toggle);
    static void showKaiin(QPushButton* toggle);

    ConfigSettingType m_copy;
    bool m_saved = false;
    std::array<QPushButton*, kHpCount> m_hp{};
    std::array<QPushButton*, kKaiinCount> m_kaiin{};
};
