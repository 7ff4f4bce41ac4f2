#pragma once
// The bulk schedule deletion window "スケジュール削除": deletes, in one run, the schedule
// entries of the selected data set before the chosen date (OpUpDate(0)) or on it
// (OpUpDate(1)), with chkSchedul only those not yet done, together with the
// calendar-sync history rows of the same dates and data set (SchedulDeletion).
//
// One window at a time, modeless, opened by the data maintenance window with
// SchdeulDelForm_Show; when it unloads, the caller (an ISchedulDeleteCaller, held as a
// QPointer) hears SchdeulDelForm_Return, errors in that call ignored.
//
// A run (pbDelete) checks the user's right to the data set, the start-up password, the
// date of today (a warning of what the option would remove) and asks for confirmation
// before anything is written; then it offers the dated copy of the main database
// (OK: the copy must succeed, or nothing is deleted) and deletes. The window stays open
// for another run.

#include <QPointer>
#include <QWidget>

#include "platform/controls/FormattedDateEdit.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class fSchedulDelSet : public QWidget {
    Q_OBJECT
public:
    // Stores the caller, presets the date (the same month and day one year back; 28
    // February for 29 February) and shows the window. A window already open is reused.
    static fSchedulDelSet* SchdeulDelForm_Show(QWidget* caller);
    // The open window, nullptr when none.
    static fSchedulDelSet* instance();
    // Registers the factory of fSchedulDelSetRequest.
    static void registerWindow();

    QWidget* caller() const { return m_caller; }
    ~fSchedulDelSet() override;

    // The run of pbDelete.
    void pbDelete_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit fSchedulDelSet(QWidget* parent = nullptr);

    int option() const;
    bool MayDeleteDataSet() const;
    bool ConfirmRun();
    // False when the user chose a copy and it failed (nothing may be deleted then).
    bool BackupDatabase();
    void DeleteOldSchedul();
    void CloseDataWindows();
    void CloseMaintenanceData();
    void ReconnectMaintenanceData();

    QGroupBox* m_frmUpDate = nullptr;
    QRadioButton* m_opUpDate[2] = {};
    QCheckBox* m_chkSchedul = nullptr;
    FormattedDateEdit* m_dtpOutput = nullptr;
    QPushButton* m_pbDelete = nullptr;
    QLabel* m_label1 = nullptr;
    QPointer<QWidget> m_caller;
};
