#pragma once
// The deletion of mails by date "メール削除": every mail of the selected data set dated
// before the chosen day (OpUpDate(0)) or on it (OpUpDate(1)), in all folders or one of
// the five standard folders, goes with its row of メールフォルダ<n> and its .eml file.
//
// A run checks the user's right to the data set and the start-up password, asks, closes
// the mail windows and copies the mail database to db\YYMMDD-Q5TavMailDB.mdb; a failed
// copy stops the run with nothing deleted. The rows go in one transaction; their files
// are removed after the commit (a file that cannot be removed is logged and counted,
// the run goes on).

#include <QPointer>
#include <QWidget>

class FormattedDateEdit;
class QComboBox;
class QPushButton;
class QRadioButton;

class fMailDelset : public QWidget {
    Q_OBJECT
public:
    static void registerWindow();
    // Stores the caller, presets the date one year back and shows the window.
    static fMailDelset* MailDelForm_Show(QWidget* caller);
    ~fMailDelset() override;

    void pbDelete_Click();

    // What a run deleted: the rows and the files that could not be removed.
    struct Result {
        int rows = 0;
        int filesFailed = 0;
    };
    const Result& lastResult() const { return m_result; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    fMailDelset();
    bool MayDeleteDataSet() const;
    bool Confirm();
    void CloseMailWindows();
    // False when the copy failed (the message has been shown).
    bool BackupMailDatabase();
    void DeleteMailData();

    QPointer<QWidget> m_caller;
    QRadioButton* m_opUpDate[2] = {};
    FormattedDateEdit* m_dtpOutput = nullptr;
    QComboBox* m_cmbFolderSelect = nullptr;
    QPushButton* m_pbDelete = nullptr;
    Result m_result;
};
