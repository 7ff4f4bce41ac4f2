#pragma once
// The account window "アカウント設定": the mail accounts (メールアカウントマスタ) of the
// selected data set. The page control ssChange (tabs hidden) holds the list page
// "AcountList" and the editor page "AcountInfo"; the editor has the sub-tabs 全般,
// 送信サーバー and 詳細設定 and the connection test "テスト受信".
//
// Split by concern:
//   fMailSet.cpp          the controls and their events
//   fMailSet_editor.cpp   the editor: clearing, enabling rules, change marks, the page flow
//   fMailSet_records.cpp  the account rows: list, read, write, delete with the release of
//                         the account's mails, numbering, the used account
//   fMailSet_connection.cpp  the connection test (POP3 log-in and out, a test mail)
//
// Rows: a new account's number is taken again when it is saved, inside one immediate
// transaction with the insert and the default mark (規定), so two users saving at once
// get two numbers and one default. Deleting an account and releasing its mails
// (アカウントID 0 in every メールフォルダ table) is one transaction. A saved change of a
// server name or port starts that server's TLS memory afresh (POP3暗号化 / SMTP暗号化 0).
// Passwords are stored scrambled (mLockKey), shown only masked in their boxes, and
// reach no list, log line, trace or message.
//
// The window is modal; the opener sets SysMail (the user's SysMail.ini) first. Tests
// answer the modal run with setShowHook.

#include <QDialog>
#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

#include "core/input/cAsciiCode.h"
#include "core/input/cTabOrder.h"
#include "mail/cMailData.h"

class cEvents;
class FlexGrid;
class Pop3Client;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;
class QTextEdit;
class QTimer;
class SmtpClient;
class UpDownButtons;
class VbCheckBox;
class VbTextBox;

namespace ldb {
class Database;
}

class fMailSet : public QDialog {
    Q_OBJECT
public:
    explicit fMailSet(QWidget* parent = nullptr);
    ~fMailSet() override;

    // The user's mail options file (system\<user>SysMail.ini); set before the window shows.
    QString SysMail;

    // Registers the factory of fMailSetRequest: the window shown modally.
    static void registerWindow();
    using ShowHook = std::function<void(fMailSet&)>;
    // Tests: the hook receives the loaded window in place of its modal run.
    static void setShowHook(ShowHook hook);

    // Opening: tab order and the account list.
    void Form_Load();

    // ---- account rows ----
    void MakeAcountList();
    bool ReadAcount(const QString& number);
    bool WriteAcount(const QString& number, bool edit);
    bool NoDefaultAcount(ldb::Database& db);
    bool DeleteAcount(const QString& number);
    // Releases the mails of an account (アカウントID 0) in every メールフォルダ table.
    void ResetMailAcountID(const QString& number);
    static void ResetMailAcountID(ldb::Database& db, qint64 number);
    QString NextAcountNo();
    static QString NextAcountNo(ldb::Database& db);
    static qint64 CheckAcountNo(ldb::Database& db, qint64 number);
    // False (after the error box) when the file refuses the key.
    bool WriteUseAcountNo(const QString& number);
    void SetEditEvents();

    // ---- editor ----
    void ClearEditor();
    void SetAttestationControls(int value);
    void SetTabOrder();
    bool CheckNoChange() const;
    // The label text of a time-out in seconds: "1分", "0分10秒", "" for 0.
    static QString TimeOutText(int seconds);

    // ---- connection test ----
    bool TestReceive(bool trace);
    void TestSend(bool trace);

    // The buttons' actions (also reachable by clicking them).
    void pbAdd_Click();
    void pbEdit_Click();
    void pbDelete_Click();
    void pbRegulation_Click();
    void pbBack_Click();
    void pbOK_Click();
    void pbTest_Click();
    void pbSMTPPortClear_Click();

    // The protocol clients of the test (tests route them through their fake servers).
    Pop3Client& pop() { return *m_pop; }
    SmtpClient& smtp() { return *m_smtp; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildListPage(QWidget* page);
    void buildEditorPage(QWidget* page);
    void connectEditor();
    bool Form_Unload();
    void releaseEvents();
    void clearMarks();
    void gridClicked();
    void optionClicked(int index, bool byUser);
    void nonDeleteClicked();
    void deleteServerClicked();
    void timeOutChanged(int value);
    void digitsOnly(VbTextBox* box, int& keyAscii);
    void enterMoves(VbTextBox* box, int& keyCode, int& shift);
    void showHint(const QString& text);
    void setDependent(QWidget* w, bool enabled);
    bool confirmDiscard();
    int currentDataRow() const;

    // The account in the editor as the test's sessions see it, with the TLS memory of
    // the stored row for a server the editor has not changed.
    void editorAccount(cMailData& account) const;
    // The same server: host names compare without letter case, ports as their digits.
    static bool SameServer(const QString& host, const QString& port, const QString& storedHost,
                           const QString& storedPort);
    // What the last connection test learned of a typed server's TLS (the user's answer
    // before a clear password included): kept for the save of that same server.
    struct TestedTls {
        QString host;
        QString port;
        qint16 state = 0;
    };
    void noteTested(cMailData::Server server, const cMailData& account);
    // The TLS memory the save writes for a server: what the test learned of that same
    // server, else the stored row's value when the server is unchanged, else 0.
    qint64 TlsToSave(cMailData::Server server, const QString& host, const QString& port, const QString& storedHost,
                     const QString& storedPort, qint64 stored) const;
    void beginBusy();
    void endBusy(const QString& result, bool success);
    void connectingTick();

    cTabOrder m_tabOrder;
    cAsciiCode m_ascii;
    QList<QPointer<cEvents>> m_events;
    bool m_eventsAttached = false;
    int m_dots = 0;
    std::unique_ptr<Pop3Client> m_pop;
    std::unique_ptr<SmtpClient> m_smtp;
    TestedTls m_tested[2]; // POP3, SMTP

    QTabWidget* m_ssChange = nullptr;
    QTabWidget* m_ssatv = nullptr;
    FlexGrid* m_vsAcount = nullptr;
    QPushButton* m_pbAdd = nullptr;
    QPushButton* m_pbEdit = nullptr;
    QPushButton* m_pbDelete = nullptr;
    QPushButton* m_pbRegulation = nullptr;
    QPushButton* m_pbCancel = nullptr;
    QTextEdit* m_rtbActionDescription = nullptr;
    QTextEdit* m_rtbDescript = nullptr;
    QPushButton* m_pbBack = nullptr;
    QPushButton* m_pbOK = nullptr;
    QPushButton* m_pbTest = nullptr;
    QPushButton* m_pbPOPPortClear = nullptr;
    QPushButton* m_pbSMTPPortClear = nullptr;
    QLabel* m_pnlInfomation = nullptr;
    QLabel* m_lblTimeOut = nullptr;
    VbTextBox* m_txtNo = nullptr;
    VbTextBox* m_txtUserName = nullptr;
    VbTextBox* m_txtMailAddress = nullptr;
    VbTextBox* m_txtPOP3 = nullptr;
    VbTextBox* m_txtSMTP = nullptr;
    VbTextBox* m_txtAcount = nullptr;
    VbTextBox* m_txtPassword = nullptr;
    VbTextBox* m_txtAttestationAcount = nullptr;
    VbTextBox* m_txtAttestationPassWord = nullptr;
    VbTextBox* m_txtPOPPortNo = nullptr;
    VbTextBox* m_txtSMTPPortNo = nullptr;
    VbTextBox* m_txtSaveDate = nullptr;
    VbCheckBox* m_chkSMTPAttestation = nullptr;
    VbCheckBox* m_chkMailNonDelete = nullptr;
    VbCheckBox* m_chkDeleteServer = nullptr;
    QRadioButton* m_opnSmtpLogin[3] = {};
    QSlider* m_sldTimeOut = nullptr;
    UpDownButtons* m_updn = nullptr;
    QTimer* m_timer = nullptr;
};
