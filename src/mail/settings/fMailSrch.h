#pragma once
// The mail search "メッセージ検索": the stored mails of the selected data set under one
// folder of the mail store (and its sub-folders), by words in the sender, subject and
// body of the message files and by the index's customer or agent, attachments,
// importance and received-date range. Registered for fMailSrchRequest
// (mail/fMailToolsRequests.h); modeless above its opener (FeatureRequest::menu), which
// is told through its invokable SrchForm_change(GOID, number, 保存フォルダ) when a
// listed mail is marked read. fMailSrch_run.cpp holds the search run.
//
// The date boxes are never typed into: while one has the focus the drop-down
// cmbDropDown stands over it and takes its place in the tab order; its text is
// checked when it is left.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "core/input/cAsciiCode.h"
#include "core/input/cTabOrder.h"
#include "mail/fMailSrchRequest.h"
#include "mail/settings/MailSearchRun.h"

class FlexGrid;
class MailFolderTree;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidgetItem;
class VbComboBox;
class VbTextBox;
namespace ldb {
class Recordset;
}

class fMailSrch : public QWidget {
    Q_OBJECT
public:
    static void registerWindow();
    fMailSrch();
    ~fMailSrch() override;

    // Public values read at loading and by each run.
    qint16 MailSrch_CallType = 0;
    QString MailSrch_SelectFolder;
    QString MailSrch_CustNumber;

    // Keeps the owner and shows the window, which runs the opening steps.
    void sub_load(QWidget* owner);
    // The message file of the previous (-1) or next (+1) listed mail, passing rows
    // whose file is missing; "" when there is none. mailKind becomes 2 for an unsent
    // mail, else 1; an unread row passed to is marked read.
    QString RequestMailDataPath(int move, int& mailKind);

    void InitSearch();
    void ClearConditions();
    void CreateMailFolders();
    void MakeFolderTree(const QString& key);
    void NodeClick(QTreeWidgetItem* node);
    void pbReset_Click();
    // The check of the date rows before a run; false (with its box) refuses the run.
    bool CheckDateInput();
    void EnableConditions(bool flag);
    // A double click on a data row.
    void OpenMail(int row);

    // The date drop-down over a date box, its check (false: refused, with its box)
    // and its leaving.
    void ShowDropDown(VbTextBox* box);
    bool CheckDropDown();
    void HideDropDown();
    VbTextBox* GetDropDownTarget() const;

    // ---- the search run (fMailSrch_run.cpp)
    void pbSrch_Click();
    void pbStop_Click();
    bool CheckStop();
    void ShowStopButton(bool flag);
    void ScanFolder(const QString& folder);
    void LoadFoundMails(const QStringList& names);

    void AddMailRows(ldb::Recordset& rs);

    // State of the window and of a run. FoundFiles: the names of the files that passed
    // the word test, in scan order.
    QString MailFolder;
    bool DropDownRefused = false;
    bool SearchActive = false;
    bool ScanEnded = false;
    bool StopRequested = false;
    bool LoadingPhase = false;
    QStringList FoundFiles;

    // Controls tests and the run reach.
    FlexGrid* mailList() const { return m_list; }
    MailFolderTree* mailTree() const { return m_tree; }
    QString statusText(int panel) const;
    QString RootKey() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void wireControls();
    void setStatus(int panel, const QString& text);
    void wordBoxLook(int i);
    void AddMailRow(ldb::Recordset& rs);
    void rememberCurrent();
    void restoreCurrent();

    QPointer<QWidget> m_owner;
    cTabOrder m_tabOrder;
    cAsciiCode m_asciiCode;
    QString m_rememberedGoid;
    // The word fields of the run in progress, read when it starts.
    MailSearch::WordTerms m_terms;

    QLabel* m_lbMailSelect = nullptr;
    QCheckBox* m_chkSubFolder = nullptr;
    VbComboBox* m_cmbTemp = nullptr;
    VbComboBox* m_cmbFlg = nullptr;
    VbTextBox* m_txtTouYY[2] = {};
    VbTextBox* m_txtTouMM[2] = {};
    VbTextBox* m_txtTouDD[2] = {};
    VbComboBox* m_cmbDropDown = nullptr;
    QCheckBox* m_chkMojiSelect[3] = {};
    VbTextBox* m_txtMoji[3] = {};
    VbComboBox* m_cmbTextSelect = nullptr;
    QGroupBox* m_searchType = nullptr;
    QRadioButton* m_optAddOr[2] = {};
    MailFolderTree* m_tree = nullptr;
    QPushButton* m_pbSrch = nullptr;
    QPushButton* m_pbStop = nullptr;
    QPushButton* m_pbReset = nullptr;
    FlexGrid* m_list = nullptr;
    QLabel* m_panel[2] = {};
};
