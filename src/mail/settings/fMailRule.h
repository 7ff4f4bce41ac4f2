#pragma once
// The mail options window "オプション": the general options and the open confirmation of
// the user's SysMail.ini [Property] (written by OK), the sorting rules page, and under
// "　セキュリティ　" the forbidden attachment types (DL禁止マスタ) and the junk senders
// (迷惑メールマスタ), whose rows are written by their own "　登録" / "　削除" at once.
//
// Split by concern:
//   fMailRule.cpp            the window, its opening and closing, OK and キャンセル
//   fMailRule_options.cpp    the general and open-confirmation tabs, the sound test
//   fMailRule_entries.cpp    the junk-address and forbidden-type tabs (one list-and-
//                            editor pattern, both tables)
//   fMailRule_rules.cpp      the sorting-rule conditions (仕訳マスタ<n>.仕訳ルール): the
//                            condition text, its reader, the description and its test;
//                            the rule list, its order and its stored positions
//   fMailRule_ruleedit.cpp   the sorting-rule tab: its editor, the pickers, reading,
//                            saving and deleting one rule
//
// The opener sets SysMail, MailFolder and OwnerVisible, then SubLoad: the owner is
// disabled while the window is open. The junk action (TroubleAction) is written the
// moment it is chosen; every other key only by OK. A stored OpenConfirmRequest or
// TroubleAction outside 0..2 selects nothing and OK writes it back unchanged.

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

#include "core/input/cAsciiCode.h"
#include "core/input/cTabOrder.h"
#include "mail/compose/fMailAddressRequest.h"

class cEvents;
class cMciVideo;
class FlexGrid;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextEdit;
class QTimer;
class UpDownButtons;
class VbCheckBox;
class VbTextBox;

class fMailRule : public QWidget, public IMailAddressOwner {
    Q_OBJECT
public:
    explicit fMailRule(QWidget* parent = nullptr);
    ~fMailRule() override;

    QString SysMail;
    QString MailFolder;
    bool OwnerVisible = false;

    // Registers the factory of fMailRuleRequest (a modeless window owned by the opener).
    static void registerWindow();

    // Keeps and disables the owner, loads and shows the window.
    void SubLoad(QWidget* owner);
    void Form_Load();

    // ---- general and open-confirmation options ----
    void InitControls();
    void ReadOptions();
    void WriteOptions();
    void AttachChangeEvents();
    bool OptionsUnchanged() const;
    void EnableSoundControls(bool flag);
    void UpdateSoundState(bool stop);
    // The text without the characters the Bcc box refuses.
    static QString StripBccChars(const QString& text);
    void pbOK_Click();
    void pbCancel_Click();
    void pbCall_Click();
    void pbTestSound_Click();

    // ---- junk addresses ----
    void MakeTroubleList(const QString& condition = QString());
    void ReadTrouble(const QString& number, bool selectRow);
    void WriteTrouble(const QString& number, int mode);
    void DeleteTrouble(const QString& number);
    bool CheckTroubleChanged();
    void pbSearch_Click();
    void pbSearchClear_Click();
    void pbTroubleSave_Click();
    void pbTroubleDelete_Click();

    // ---- forbidden attachment types ----
    void MakeSecurityList();
    void ReadSecurity(const QString& number, bool selectRow);
    void WriteSecurity(const QString& number, int mode);
    void DeleteSecurity(const QString& number);
    bool CheckSecurityChanged();
    void pbSecuritySave_Click();
    void pbSecurityDelete_Click();
    void ShowLevel();

    // ---- sorting-rule conditions ----
    // The condition a rule's boxes give: the tested text (sender and subject clauses)
    // and the stored text (the tested text, then the body clause).
    struct RuleQuery {
        QString tested;
        QString full;
    };
    // Builds both texts from the senders, subject and body boxes; the subject and body
    // texts are normalised in place (trimmed, full-width blanks made half-width).
    static RuleQuery MakeRuleQuery(const QString& senders, QString& subject, QString& body);
    // Appends the terms of a stored condition text to the three boxes' texts.
    static void SplitRuleQuery(const QString& condition, QString& senders, QString& subject, QString& body);
    // The readable description of a rule and the 1-based start of every quoted term.
    struct RuleDescription {
        QString text;
        QList<int> starts;
    };
    // The subject and body texts get their full-width blanks made half-width in place.
    static RuleDescription MakeRuleDescription(bool customerSearch, const QString& senders, QString& subject,
                                               QString& body, const QString& folder, const QString& forward);
    // Shows a description in the box with its terms blue, bold and underlined.
    static void ShowRuleDescription(const RuleDescription& description, QTextEdit* box);
    // Marks the text from each 1-based start up to the next apostrophe.
    static void EmphasizeTerms(const QList<int>& starts, QTextEdit* box);
    // True when the mail database runs the tested text over the message index; false
    // after the "仕訳ルール作成エラー" message.
    bool CheckRuleQuery(const QString& tested);
    // True when a stored condition names a saved customer search ("検索条件12").
    static bool IsSearchReference(const QString& condition);

    // ---- the sorting-rule list (VsMailRule, in ascending 実行順位) ----
    void MakeRuleList();
    // 1 moves the current rule one place up, -1 one place down; the table follows
    // at the next SaveRuleOrder.
    void ChangeRuleOrder(int direction);
    // Writes 1..n in list order into 実行順位, in one transaction.
    bool SaveRuleOrder();
    qint64 NextRuleNo() const { return m_nextRuleNo; }

    // ---- the sorting-rule editor ----
    void ClearRuleEditor();
    // Locks (disabled, grey) or unlocks the editor's boxes; the number box stays.
    void LockRuleEditor(bool lock);
    // True when there are unsaved edits and the user chose to keep them.
    bool CheckRuleChanged();
    void SetRuleTabOrder();
    void ReadRule(const QString& number, bool selectRow);
    // Mode 0 a new rule, 1 a changed one.
    void WriteRule(const QString& number, int mode);
    // Asks, then deletes the rule in one transaction.
    void DeleteRule(const QString& number);
    void pbChange_Click();
    void pbSelectCust_Click();
    void pbSelectFolder_Click();
    void pbTransAddress_Click();
    void pbUseTemplate_Click();
    void pbSave_Click();
    void pbDelete_Click();
    void VsMailRule_DblClick();
    // The change marker of the editor ("1" after an edit).
    bool RuleChanged() const;
    void AddressBookClosed(const fMailAddressRequest& lists) override;

    // The next free numbers taken at the last refill of the lists.
    qint64 NextTroubleNo() const { return m_trouble.next; }
    qint64 NextSecurityNo() const { return m_security.next; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // One list-and-editor tab: a list keyed by 番号, a number box, the new/edit ribbons,
    // the text box whose edits mark the entry changed, save and delete.
    struct EntryTab {
        bool security = false;
        FlexGrid* list = nullptr;
        QButtonGroup* ribbons = nullptr;
        QPushButton* ribbon[2] = {};
        VbTextBox* number = nullptr;
        VbTextBox* text = nullptr;
        QPushButton* save = nullptr;
        QPushButton* remove = nullptr;
        bool changed = false;
        qint64 next = 1;
    };

    void buildGeneralTab(QWidget* page);
    void buildConfirmTab(QWidget* page);
    QWidget* buildJunkTab();
    void buildRuleTab(QWidget* page);
    QWidget* buildSecurityTab();
    void buildRibbons(EntryTab& tab, const char* name);
    void connectOptions();
    void connectEntries(EntryTab& tab);
    void releaseEvents();
    void setDependent(QWidget* w, bool enabled);
    bool confirmDiscard();
    void finishClose();
    void setSoundPanel(const QString& text, bool highlight);

    // The shared pattern of both entry tabs.
    void refill(EntryTab& tab);
    bool readEntry(EntryTab& tab, const QString& number, bool selectRow);
    void writeEntry(EntryTab& tab, const QString& number, int mode);
    void deleteEntry(EntryTab& tab, const QString& number);
    bool checkChanged(EntryTab& tab);
    void ribbonPressed(EntryTab& tab, int index);
    void setUpMode(EntryTab& tab, int index);
    void listDoubleClicked(EntryTab& tab);
    void saveClicked(EntryTab& tab);
    void deleteClicked(EntryTab& tab);
    void selectListRow(EntryTab& tab, const QString& number, bool toTop);
    void clearEditor(EntryTab& tab, bool textEnabled);

    QPointer<QWidget> m_owner;
    cTabOrder m_tabOrder;
    cAsciiCode m_ascii;
    std::unique_ptr<cMciVideo> m_sound;
    QList<QPointer<cEvents>> m_events;
    bool m_closingByProgram = false;
    bool m_closed = false;
    int m_storedOpenConfirm = 0;
    int m_storedTroubleAction = 0;
    QString m_troubleCondition;

    QTabWidget* m_tabs = nullptr;
    QTabWidget* m_securityTabs = nullptr;
    QTimer* m_timSound = nullptr;

    VbCheckBox* m_chkOpenMailRead = nullptr;
    VbCheckBox* m_chkAllAcountRead = nullptr;
    VbCheckBox* m_chkAutoRead = nullptr;
    VbTextBox* m_txtAutoRead = nullptr;
    UpDownButtons* m_updn = nullptr;
    VbCheckBox* m_chkAlarm = nullptr;
    QRadioButton* m_opnSelectSound[2] = {};
    VbTextBox* m_txtSoundFile = nullptr;
    QPushButton* m_pbCall = nullptr;
    QPushButton* m_pbTestSound = nullptr;
    QLabel* m_pnlSounding = nullptr;
    VbTextBox* m_txtUseAcountNo = nullptr;
    VbCheckBox* m_chkStopHtml = nullptr;
    VbCheckBox* m_chkAutoDownLoad = nullptr;
    VbTextBox* m_txtAutoReturn = nullptr;
    UpDownButtons* m_updn1 = nullptr;
    VbCheckBox* m_chkIndent = nullptr;
    VbTextBox* m_txtIndent = nullptr;
    VbCheckBox* m_chkConstBcc = nullptr;
    VbTextBox* m_txtBccAddress = nullptr;
    QPushButton* m_pbOK = nullptr;
    QPushButton* m_pbCancel = nullptr;

    VbCheckBox* m_chkOpenMail = nullptr;
    QRadioButton* m_opRequest[3] = {};
    QButtonGroup* m_opRequestGroup = nullptr;
    VbCheckBox* m_chkConfirm = nullptr;

    QComboBox* m_cmbTroubleAction = nullptr;
    VbTextBox* m_txtSearchEmail = nullptr;
    QComboBox* m_cmbSearchWay = nullptr;
    QPushButton* m_pbSearch = nullptr;
    QPushButton* m_pbSearchClear = nullptr;
    EntryTab m_trouble;

    QLabel* m_pnlFileDescription = nullptr;
    QComboBox* m_cmbLevel = nullptr;
    QGroupBox* m_frmLebel = nullptr;
    QLabel* m_pnlDesciption[2] = {};
    EntryTab m_security;

    void ruleRibbonPressed(int index);
    void connectRuleEditor();
    void describeRule();
    void showFolderColour();
    void setRuleChanged(bool changed);
    // Runs the address book in call-back mode on one address box.
    void pickAddresses(VbTextBox* box, bool withKinds);
    void selectRuleRow(const QString& number, bool toTop);

    QButtonGroup* m_ssRibon = nullptr;
    QPushButton* m_ribon[2] = {};
    VbTextBox* m_txtNo = nullptr;
    VbTextBox* m_txtRuleName = nullptr;
    QPushButton* m_pbChange = nullptr;
    QPushButton* m_pbSelectCust = nullptr;
    VbTextBox* m_txtSendFrom = nullptr;
    QGroupBox* m_frmDelete = nullptr;
    VbTextBox* m_txtSubject = nullptr;
    VbTextBox* m_txtBody = nullptr;
    QPushButton* m_pbSelectFolder = nullptr;
    VbTextBox* m_txtSaveFolder = nullptr;
    VbCheckBox* m_chkUse = nullptr;
    VbCheckBox* m_chkAutoReturn = nullptr;
    QPushButton* m_pbUseTemplate = nullptr;
    VbTextBox* m_txtTemplateNo = nullptr;
    VbTextBox* m_txtSignNo = nullptr;
    QPushButton* m_pbTransAddress = nullptr;
    VbTextBox* m_txtTransAddress = nullptr;
    QTextEdit* m_rtbDescription = nullptr;
    QPushButton* m_pbSave = nullptr;
    QPushButton* m_pbDelete = nullptr;
    QString m_sendKinds;
    bool m_bookReturned = false;
    fMailAddressRequest m_bookLists;
    FlexGrid* m_vsMailRule = nullptr;
    QPushButton* m_pbUp = nullptr;
    QPushButton* m_pbDown = nullptr;
    qint64 m_nextRuleNo = 1;
    bool m_rulesListed = false;
};
