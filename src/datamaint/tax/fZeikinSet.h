#pragma once
// The parking consumption-tax settings window (caption "駐車場消費税設定"): for a
// parking rent stated with tax (税込) and one stated without (税無), whether key money,
// deposit and guarantee money given in months are based on the rent with tax (税込) or
// without (税無). The six flags live in ConfigSetting (intZeikomi_* / intZeinasi_*) and
// in system\SysTax.ini [PakingTax]; the move-in cost of parking properties reads them.
//
// Opened through the registry (fZeikinSetRequest). Mode 0 (the property register, the
// tax change window): modal, the settings and the box "物件マスタに戻った際に入居費用を
// 再計算する", whose state is the answer. Mode 1 (the data maintenance window): modeless,
// "駐車場消費税設定・一括変更" with the frame frmChange, whose 一括変更 recalculates the
// move-in cost of every parking property (ParkingCostRecalc); a save keeps it open. At
// its close a caller implementing IZeikinCaller is told (ZeikinFormReturn).

#include <QDialog>
#include <QPointer>
#include <functional>

class QCheckBox;
class QGroupBox;
class VbComboBox;

class fZeikinSet : public QDialog {
    Q_OBJECT
public:
    explicit fZeikinSet(QWidget* parent = nullptr);

    // The registry's factory for fZeikinSetRequest.
    static void registerWindow();

    // Opens the window. Mode 0 shows it modally and returns when it closes; result is
    // true when chkNyukyoUpdate was ticked as it closed and the user had the right to
    // use the window. nyukyoUp hides the box. Another mode shows it modeless (result
    // false). caller (may be null) is told at the close when it is an IZeikinCaller.
    static fZeikinSet* SubLoad(bool& result, QWidget* caller, int mode, bool nyukyoUp);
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
    // 一括変更 (mode 1): the right, the start-up password, saved settings and a choice first.
    void pbChange_Click();
    bool Answer() const { return m_answer; }
    // A reject closes as 閉じる does (its question, the refusal log and the caller's return).
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    bool refuse(const QString& action);

    VbComboBox* m_combo[8] = {};
    QCheckBox* m_update = nullptr;
    QGroupBox* m_change = nullptr;
    QCheckBox* m_which[2] = {};
    QPointer<QWidget> m_caller;
    int m_mode = 0;
    bool m_refused = false;
    bool m_answer = false;
    bool m_closing = false;  // a close already decided (saved, refused or confirmed)
};
