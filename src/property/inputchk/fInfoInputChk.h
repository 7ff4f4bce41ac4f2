#pragma once
// The required-input settings window (caption "未入力チェック項目設定"): for one
// property kind, up to eight items the property register asks about before a save when
// they are not entered. They are kept as 重複項目 (column keys joined by "|", in order) of
// the 重複処理マスタ row with モード 3 and the kind. The items offered are the columns of
// the kind's list (the register's grid manager) less the program's own, then 種目 (not
// for 駐車場), 特選コード and 特色コード; the boxes show their captions.
//
// Opened modally by the register's required-input button through the registry
// (fInfoInputChkRequest). Saving replaces the kind's rows in one transaction, so a
// failure leaves the list stored before; closing with changes asks first.

#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>

class QComboBox;
class QPushButton;
class cGridManager;

class fInfoInputChk : public QDialog {
    Q_OBJECT
public:
    explicit fInfoInputChk(QWidget* owner = nullptr);

    int Syubetu = -1;
    cGridManager* GridManager = nullptr;

    // Registers the factory (fInfoInputChkRequest).
    static void registerWindow();
    // Tests: called with the loaded window instead of showing it modally.
    static void setShowHook(std::function<void(fInfoInputChk&)> hook);

    // Loads the kind's offered and stored items and shows the window modally.
    void ShowDlg();

    // The stored required items of a kind (empty when there is no row).
    static QStringList ReadItems(int kind);
    // Stores the items of a kind: every row of the kind replaced by one, in one transaction.
    static void WriteItems(int kind, const QStringList& items);
    // The items offered for a kind: column keys and their captions, in the same order.
    struct Offered {
        QStringList keys;
        QStringList captions;
    };
    static Offered Candidates(cGridManager* manager, int kind);

    // ---- steps the controls run ----
    void LoadFields();
    // The keys of the shown boxes joined by "|", and whether it differs from the stored list.
    std::pair<QString, bool> CollectFields() const;
    bool SaveFields();
    void pbAdd_Click();
    void cmbField_Click(int index);
    void pbDel_Click(int index);
    void pbSave_Click();
    // pbClose and the close box: false when the window stays open.
    bool pbClose_Click();
    // Captions of the shown boxes, in order.
    QStringList ShownCaptions() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override { pbClose_Click(); }

private:
    void showBox(int index, int listIndex);

    Offered m_offered;
    QString m_loadedFields;
    bool m_filling = false;
    bool m_closing = false;
    int m_lastBox = -1;
    std::array<int, 8> m_boxTag{};
    QComboBox* m_cmbFields = nullptr;
    std::array<QComboBox*, 8> m_cmbField{};
    std::array<QPushButton*, 8> m_pbDel{};
};
