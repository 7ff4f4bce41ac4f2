#pragma once
// "配信原稿プレビュー - ステップメール": one step send of one customer's delivery
// (顧客リストID + シリアルNo): the customer, scenario, step number and send time, and
// for each address target of the step either the mail as it will be sent (the step's
// current document with the customer's values in its fixed keys) or, once sent and
// still in the mail store, the stored mail.
//
// The scheduler opens a new instance per preview through the window registry
// (fStpPreSendRequest) and closes the previous one itself. Everything is read while
// the window loads; it writes no table and no file, only its placement (entry 60 of
// the window-state table) when it closes.
//
// The sixteen panes are read-only QTextEdit filled with setPlainText only (document
// texts and stored mails are never read as markup). Tab 1 and 2 show the document
// (PC, mobile), tab 3 and 4 the stored mail; per address target exactly one of its
// two tabs is shown.
//
// A stored mail is read only when the GOID of the history row has the GUID form
// "{8-4-4-4-12}" (it goes into SQL bound) and its file lies inside the data set's mail
// folder ("mail<n>\" + 保存フォルダ + GOID + ".eml"; a 保存フォルダ with "..", a root
// or a drive is refused); otherwise the mail counts as not found.
//
// Errors: the query's and the refresh's errors are shown "ErrNumber：n" CR LF
// "ErrDescription：d" unless the database was locked (3050), and always logged.

#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

class FlexGrid;
class QLabel;
class QPushButton;
class QTabWidget;
class QTextEdit;
class VbTextBox;
class IFixedKeyText;
class AppError;
namespace ldb {
class Database;
}

class fStpPreSend : public QWidget {
    Q_OBJECT
public:
    // Window-state entry and smallest normal size (twips).
    static constexpr int kWindowEntry = 60;
    static constexpr int kMinSizeTwips = 9600;

    explicit fStpPreSend(QWidget* owner = nullptr);
    ~fStpPreSend() override;

    // Registers the factory of fStpPreSendRequest with the window registry.
    static void registerWindow();

    // ---- set by the opener before Show()
    std::int32_t custlistId = 0;
    std::int32_t serialNo = 0;
    QWidget* OwnerHandle = nullptr; // kept only

    // Loads the window, shows it not modal in front and restores its placement.
    void Show();
    void Form_Load();

    // The preview query into fgPreviewTbl; true when it ran without error.
    bool ReadStepmailData(std::int32_t listId, std::int32_t serial);
    // Header fields, fixed-key customer values, panes and tab choice from the record.
    void RefreshSendPreview();

    // The statement of the preview query ("%num%" not yet replaced).
    static QString PreviewSql(std::int32_t listId, std::int32_t serial);
    // The stored mail's file (system path) for the folder and GOID of a
    // メールフォルダ<n> row; "" when the GOID is no GUID or the path would leave
    // the data set's mail folder.
    static QString StoredMailPath(const QString& saveFolder, const QString& goid);

    // The record's text of a column ("" without record or column).
    QString RecordValue(const QString& key) const;
    bool HasRecord() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    QWidget* createPage(int side, bool sent);
    void InitControls();
    void RefreshDocument(ldb::Database& db, ldb::Database& mailDb, int target, bool sent);
    void GetDocument(ldb::Database& db, std::int32_t documentId, std::int16_t mailTarget, QString& subject,
                     QString& body);
    void RefreshSendmail(ldb::Database& db, ldb::Database& mailDb, int target, bool& pcFound,
                         bool& mobileFound);
    bool GetSendmail(ldb::Database& mailDb, const QString& goid, QString& sender, QString& recipients,
                     QString& subject, QString& body);
    void chooseTabs(int target, bool sent, bool pcFound, bool mobileFound);
    QString recipients(const char16_t* const (&keys)[3], const char16_t* const (&flags)[3]) const;
    void setPaneText(QTextEdit* pane, const QString& text);
    void showCaretInfo(QTextEdit* pane);
    void Form_Unload();
    // WARN line with the procedure; a box unless the database was locked (3050).
    void reportError(const AppError& e, const QString& procedure);

    VbTextBox* m_txtCustName = nullptr;
    VbTextBox* m_txtScenarioName = nullptr;
    VbTextBox* m_txtStepNo = nullptr;
    VbTextBox* m_txtSendDate = nullptr;
    QTabWidget* m_tabs = nullptr;
    // [side 0 PC / 1 mobile]
    QTextEdit* m_rtxtDocSender[2] = {};
    QTextEdit* m_rtxtDocReceiver[2] = {};
    QTextEdit* m_rtxtDocSubject[2] = {};
    QTextEdit* m_rtxtDocBody[2] = {};
    QTextEdit* m_rtxtSendSender[2] = {};
    QTextEdit* m_rtxtSendReceiver[2] = {};
    QTextEdit* m_rtxtSendSubject[2] = {};
    QTextEdit* m_rtxtSendBody[2] = {};
    QPushButton* m_pbClose = nullptr;
    QLabel* m_cursorPanel = nullptr;
    FlexGrid* m_fgPreviewTbl = nullptr;
    std::unique_ptr<IFixedKeyText> m_fixedKey;
    bool m_loaded = false;
    bool m_unloaded = false;
};
