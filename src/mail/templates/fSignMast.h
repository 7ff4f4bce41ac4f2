#pragma once
// "ひな形、署名設定": the office's mail templates and signatures (雛形署名マスタ of the
// selected data set), one shared window (instance()).
//
// Mode 0, the master editor (main menu, mail window; fSignMastRequest): one group at a
// time (template or signature, PC or mobile, action kind) in VsList, the editor in new
// or edit mode, save, delete, up/down, copy and paste of subject and body, the search
// box. The record writes are SignRecords'; the questions come before them.
//
// Mode 1, selection (compose window, step-mail document editor through ISignMast): set
// SignMode (1 templates, 2 signatures), showModal, then read Body and Subject. The
// commands are hidden, 選択 takes the record of the current row, the close box empties
// Body. No question is asked in this mode.
//
// Tests drive the modal run through setShowHook.

#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "mail/templates/SignRecords.h"

class FlexGrid;
class QGroupBox;
class QListWidget;
class QMenu;
class QPushButton;
class QSplitter;
class QTextEdit;
class VbCheckBox;
class VbTextBox;
class cTabOrder;

class fSignMast : public QDialog {
    Q_OBJECT
public:
    static fSignMast& instance();
    // Registers fSignMastRequest (mail/fMailToolsRequests.h).
    static void registerWindow();

    int Mode = 0;       // 0 master editor, 1 choose an entry and return it
    int SignMode = 1;   // selection: 1 templates, 2 signatures
    QString Body;       // after closing: the chosen body, "" when nothing was chosen
    QString Subject;    // after closing: the chosen subject

    // Loads the window and runs it modally (or the show hook).
    void showModal(QWidget* owner = nullptr);
    // Keeps and disables the owner; modal or modeless.
    void SubLoad(QWidget* owner, bool modal);
    static void setShowHook(std::function<void(fSignMast&)> hook);

    void Form_Load();
    void pbSelect_Click();
    int entryCount() const;
    // Makes the data row (0-based) current.
    void selectEntry(int index);

    // ---- the record operations the events call ----
    void FillActionList(bool signatures);
    void RefreshDataList(qint16 kind, qint16 action, qint16 mobile, qint16 keepEditor);
    void ReadData(qint16 kind, qint32 number, qint16 action, qint16 mobile);
    void pbSave_Click();
    void pbDelete_Click();
    void pbSignUp_Click();
    void pbSignDown_Click();
    // True when the user keeps unsaved changes (the asking operation stops).
    bool ConfirmDiscardChanges();
    void SearchList(bool backward);
    void ListDoubleClicked(int row);

    // ---- the CSV export of the listed templates (fSignMast_csv.cpp) ----
    void pbCsvEx_Click();
    // The proposed file name: yyMMdd-<action>(ＰＣ) or (携帯).
    QString CsvFileName() const;
    void ExportCsv(const QString& defaultName);
    // Writes the list's タイトル, 件名 and 内容 columns; throws on a failed write.
    void WriteCsvFile(const QString& path);

    // ---- the list's column menu and layout saves (fSignMast_columns.cpp) ----
    void ShowAlignMenu(int col);
    void SetColumnAlign(int alignment);

    qint32 CurrentId() const { return m_currentId; }
    qint32 NextNumber() const { return m_nextNumber; }
    bool RegulationLocked() const { return m_regulationLocked; }
    bool Unsaved() const;
    FlexGrid* list() const { return m_list; }

    void reject() override;

    // ---- fixed keys and previews (fSignMast_keys.cpp) ----
    // A key picked in the fixed-key window: it replaces the selection of the box that had
    // the focus last (the subject or the body) and the caret follows it.
    void FixedKeySelect(const QString& keyText);
    // The key groups the fixed-key window offers for an action kind (-1 signatures).
    static int GetFixedKeyShowMode(int actionCode);
    // Closes the preview pane when the fixed-key preview is open.
    void HidePreview();
    // Opens or closes the fixed-key preview (false) or the comment preview (true).
    void TogglePreview(bool comment);
    // The comment texts shown after the body in the comment preview (mobile 1 or 2).
    QString MakeCommentSample(int mobile);

protected:
    void closeEvent(QCloseEvent* e) override;
    // Its ways out are 閉じる, 選択 and the close box (Esc is no cancel here).
    // The focus of subject and body: the last focused box, its input method, and the
    // tab order while the body has the focus.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    fSignMast();
    void buildLayout();
    void wire();
    qint16 kind() const { return qint16(m_type + 1); }
    qint16 mobile() const { return qint16(m_phMode + 1); }
    qint16 action() const;
    QString kindText() const;
    QString mobileText() const;
    QString actionText() const;
    void setUnsaved(bool on);
    void ClearEditor();
    void EnableEditor(bool on);
    void SetTabOrder();
    void ribbonClicked(int index);
    void typeChosen(int index, bool fromRibbon);
    void phModeChosen(int index);
    void actionChosen();
    void refreshForChoice();
    void logRecord(const QString& action);
    void moveRow(int direction);
    bool finishClose();
    void buildCsvCommand();
    void wireColumns();
    void saveListLayout();
    void afterListResize(int row);

    QPointer<QWidget> m_owner;
    int m_type = 0;     // 0 templates, 1 signatures (cmbType)
    int m_phMode = 0;   // 0 PC, 1 mobile (cmbPhMode)
    int m_actionRow = 0;
    qint32 m_currentId = -1;
    qint32 m_nextNumber = 1;
    qint64 m_nextOrder = 0;
    bool m_regulationLocked = false;
    bool m_loading = false;
    bool m_buildingActions = false;
    bool m_masterMark = false;
    bool m_closing = false;
    QString m_copySubject, m_copyBody;

    QPushButton* m_ribbon[2] = {};
    QPushButton* m_pbSave = nullptr;
    QPushButton* m_pbDelete = nullptr;
    QPushButton* m_pbSelect = nullptr;
    QPushButton* m_pbClose = nullptr;
    QPushButton* m_ssrType[2] = {};
    QPushButton* m_ssrMode[2] = {};
    QPushButton* m_pbSignUp = nullptr;
    QPushButton* m_pbSignDown = nullptr;
    QPushButton* m_pbCopy = nullptr;
    QPushButton* m_pbCsvEx = nullptr;
    QMenu* m_mnuAlign = nullptr;
    QPushButton* m_pbPaint = nullptr;
    QWidget* m_frmCommand = nullptr;
    QWidget* m_fraMailType = nullptr;
    QWidget* m_fraUpDown = nullptr;
    QWidget* m_frmNormal = nullptr;
    VbTextBox* m_txtSearch = nullptr;
    VbTextBox* m_txtNo = nullptr;
    VbTextBox* m_txtTitle = nullptr;
    VbCheckBox* m_chkRegulation = nullptr;
    QTextEdit* m_rtbSubject = nullptr;
    QTextEdit* m_rtbBody = nullptr;
    QWidget* m_lblKenmei = nullptr;
    QListWidget* m_listAction = nullptr;
    FlexGrid* m_list = nullptr;
    QSplitter* m_splitter2 = nullptr;
    QSplitter* m_splitter3 = nullptr;
    std::unique_ptr<cTabOrder> m_tabOrder;

    // fSignMast_keys.cpp
    struct KeyPane;
    struct KeyPaneDeleter {
        void operator()(KeyPane* pane) const;
    };
    void buildKeyPane();
    void readPreviewWidth();
    void keysActionChanged();
    void keysCleared();
    void keysEnable(bool on);
    void keysUnload();
    void subjectChanged();
    void bodyChanged();
    void collapsePreview(bool hideBoxes);
    void openPreview(bool comment);
    std::unique_ptr<KeyPane, KeyPaneDeleter> m_keys;
};
