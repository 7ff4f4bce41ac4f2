#pragma once
// The parking consumption-tax settings window (caption "駐車場消費税設定"): for a
// parking rent stated with tax (税込) and one stated without (税無), whether key money,
// deposit and guarantee money given in months are based on the rent with tax (税込) or
// without (税無). The six flags live in ConfigSetting (intZeikomi_* / intZeinasi_*) and
// in system\SysTax.ini [PakingTax]; the move-in cost of parking properties reads them.
//
// This is the window as the property register uses it (mode 0: modal, the settings and
// the box "物件マスタに戻った際に入居費用を再計算する", whose state is the answer). Any
// other mode shows it modeless; the bulk recalculation of the data maintenance window
// is not part of it.

#include <QDialog>
#include <functional>

class QCheckBox;
class VbComboBox;

class fZeikinSet : public QDialog {
    Q_OBJECT
public:
    explicit fZeikinSet(QWidget* parent = nullptr);

    // Opens the window. Mode 0 shows it modally and returns when it closes; result is
    // true when chkNyukyoUpdate was ticked as it closed and the user had the right to
    // use the window. nyukyoUp hides the box. Another mode shows it modeless (result false).
    static void SubLoad(bool& result, QWidget* owner, int mode, bool nyukyoUp);
    // Tests drive the loaded window in place of the modal loop; an empty function
    // restores the loop.
    static void setShowHook(std::function<void(fZeikinSet&)> hook);

    // SysTax.ini [PakingTax] into ConfigSetting (defaults 1, 0, 0, 1, 0, 0).
    static void ReadParkingTax();
    // The six flags of ConfigSetting to SysTax.ini, in the order of the keys; false when
    // the file could not be written.
    static bool WriteParkingTax();

    // Fills the combos with "税無", "税込" and shows the settings read from the file.
    void InitControls();
    // Any of the six combos differs from the settings in memory.
    bool IsSettingChanged() const;
    void pbSave_Click();
    void pbClose_Click();
    bool Answer() const { return m_answer; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    bool refuse(const QString& action);

    VbComboBox* m_combo[8] = {};
    QCheckBox* m_update = nullptr;
    int m_mode = 0;
    bool m_refused = false;
    bool m_answer = false;
    bool m_closing = false;  // a close already decided (saved, refused or confirmed)
};
