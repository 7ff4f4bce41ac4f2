#pragma once
// The compact schedule editor "スケジュール登録": one entry of スケジュールマスタ<n>,
// new or existing. Other windows create it with new, set InstanceMode and call
// SubLoad with themselves, the entry and whether to wait (modal); the window deletes
// itself when it closes.
//
// Newness comes from SubLoad: an entry without SchedulNo is new and is always
// inserted, numbered with the customer's highest スケジュールNo + 1 taken inside the
// write transaction (TxSchedulNo only shows the expected number until then); an
// entry opened with a number is updated. The questions come first, then one
// transaction holds the action look-up (which may add the action) and the write; a
// database error rolls it back, shows "スケジュール更新エラー" and leaves the window
// open with its input.
//
// Times: the hour list is an empty entry and "01" to "24" (an entry's number is its
// hour, so hour 0 shows the empty entry), the minute list an empty entry and "00" to
// "59"; an empty hour stores no time, an hour without its minute is refused with a
// message. Esc closes nothing (no button is the cancel button): only 閉じる and the
// close box do.
//
// After a save or a done toggle the schedule window (when loaded), else every
// visible customer register, reloads its schedules; when the window closes with
// EditResult 1 the caller reloads too, if it still exists (ISchedulReload).

#include <QDialog>
#include <QPointer>
#include <functional>

#include "core/input/cTabOrder.h"
#include "schedule/cSchedul.h"

class QDateEdit;
class QFrame;
class QPushButton;
class QToolButton;
class FlexGrid;
class VbComboBox;
class VbTextArea;
class VbTextBox;

class fMinSchedul : public QDialog {
    Q_OBJECT
public:
    // EditResult values.
    enum Result { NoChange = 0, Changed = 1, Added = 2, ToggleFailed = 4 };

    explicit fMinSchedul(QWidget* parent = nullptr);
    ~fMinSchedul() override;

    // -1: the caller already shows the customer (no customer button). Set before SubLoad.
    void setInstanceMode(int mode) { m_instanceMode = mode; }
    int InstanceMode() const { return m_instanceMode; }

    // Fills the window from the entry and shows it; modal returns when the window has
    // closed, modeless at once with 0. Returns EditResult.
    int SubLoad(QWidget* caller, cSchedul& entry, bool modal);
    int EditResult() const { return m_editResult; }

    // Opens a property read-only with the editor as owner (the property register's
    // ShowSingle); tests install a double. An empty function restores the register.
    using PropertyOpener = std::function<QWidget*(qint32 bukkenNo, bool readOnly, QWidget* owner)>;
    static void setPropertyOpener(PropertyOpener opener);

    // ---- handlers ----
    void ssSave_Click();
    void ssCope_Click();
    void ssCancel_Click();
    void pbCustDisp_Click();
    void CombCust_Click();
    // A double-click on a data cell of the sent-property list.
    void VsBukken_DblClick(int row, int col);
    void RefreshSchedulViews();

    // The property window opened last from the sent-property list.
    QWidget* propertyWindow() const { return m_estWindow; }

    template <class T = QWidget>
    T* ctl(const QString& name) const { return findChild<T*>(name); }

public slots:
    void done(int r) override;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void wireHandlers();
    void SetInputLimits();
    void SetTabOrder();
    void FillActionCombo();
    void FillCustCombo();
    void FillSentProperties(const QString& bukkenNo);
    void CloseSubWindows();
    void unload();
    void closeWindow();
    void updateCopeTip();
    QString timeText() const;
    QString plannedDay() const;
    void selectTime(const QString& time);

    QPointer<QWidget> m_caller;
    QPointer<QWidget> m_estWindow;
    cTabOrder m_tabOrder;
    int m_instanceMode = 0;
    int m_editResult = NoChange;
    // The entry's stored 指定時間 and the list entries it was shown with.
    struct StoredTime {
        QString text;
        int hourIndex = -1;
        int minuteIndex = -1;
    } m_storedTime;
    bool m_isNew = false;
    bool m_unloaded = false;

    QFrame* m_frmInput = nullptr;
    QFrame* m_frmMemo = nullptr;
    VbTextBox* m_txSchedulNo = nullptr;
    VbComboBox* m_combRank = nullptr;
    VbTextBox* m_txSchedulName = nullptr;
    VbComboBox* m_combCust = nullptr;
    QToolButton* m_pbCustDisp = nullptr;
    VbComboBox* m_combAction = nullptr;
    VbTextBox* m_txSchedulDay = nullptr;
    QDateEdit* m_dtPick = nullptr;
    VbComboBox* m_combHour = nullptr;
    VbComboBox* m_combMinute = nullptr;
    VbTextBox* m_txTanou = nullptr;
    VbTextBox* m_txCustSay = nullptr;
    VbTextBox* m_txMeSay = nullptr;
    VbTextBox* m_txActionPlan = nullptr;
    FlexGrid* m_vsBukken = nullptr;
    VbTextArea* m_txMessage = nullptr;
    QDateEdit* m_dtpDate = nullptr;
    QPushButton* m_ssSave = nullptr;
    QPushButton* m_ssCancel = nullptr;
    QPushButton* m_ssCope = nullptr;
};
