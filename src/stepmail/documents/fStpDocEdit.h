#pragma once
// "原稿編集 - ステップメール": the editor of one step-mail document (a row of
// ステップ原稿マスタ): title, category and target above, the subject and body with
// their fixed-key placeholders below, a conversion preview beside them.
//
// A non-modal top-level window; several may be open, one per document (the opener
// sees to that). The opener creates it, sets the public members and calls Show():
//
//     auto* w = new fStpDocEdit;
//     w->screenMode = 2;             // 1 new document, 2 stored document
//     w->documentId = id;            // 0 for a new one
//     w->categoryId = category;
//     w->DocumentTarget = target;    // 1 PC, 2 mobile (anything else: none pressed)
//     w->DocumentUsing = usedBySteps;
//     w->OwnerHandle = this;         // implements IDocumentEditOwner
//     w->Show();
//
// However it closes, it calls the owner's ReturnDocumentEdit(editor, code) (1 saved,
// 0 not) while it still exists, so the owner reads documentId and DocumentTitle in
// the call; the window is deleted later (deleteLater).
//
// The four text boxes are QTextEdit filled with setPlainText only: document texts
// come from a shared table and are never read as markup. Placeholders are coloured
// by character formats that leave the text alone, so every change handler comes to
// rest after one run.
//
// Database work opens the main database per routine; a save is one ldb::Transaction.
// Errors follow the step-mail rule: a WARN line with the routine's name, and a box
// "ErrNumber：n" CR LF "ErrDescription：text" unless the database was locked (3050).
//
// Split by concern: fStpDocEdit.cpp (controls, opening, closing, fields, checks,
// save), _record (the document row and the category list), _text (subject and body
// tools: placeholders, preview, templates, fixed keys, find, caret text).

#include <QPointer>
#include <QString>
#include <QTextEdit>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "fixedkey/IFixedKeyOwner.h"

class FlexGrid;
class QAction;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTabWidget;

class QTimer;
class QToolBar;
class QToolButton;
class VbComboBox;
class VbTextBox;
class IFixedKeyText;
class cTabOrder;
class AppError;

class fStpDocEdit : public QWidget, public IFixedKeyOwner {
    Q_OBJECT
public:
    // Window-state entry of the editor's placement.
    static constexpr int kWindowEntry = 59;
    // Smallest size in the normal state (twips).
    static constexpr int kMinWidthTwips = 13000;
    static constexpr int kMinHeightTwips = 9600;

    explicit fStpDocEdit(QWidget* parent = nullptr);
    ~fStpDocEdit() override;

    // The step-mail error rule of the document windows: a WARN line, and a box over
    // parent unless a read found the database locked (a write always shows the box).
    enum class Blocked { Quiet, Shown };
    static void reportError(const AppError& e, const QString& procedure, const QString& caption = {},
                            Blocked blocked = Blocked::Quiet, QWidget* parent = nullptr);

    // ---- public members, set by the opener before Show()
    std::int32_t screenMode = 0;       // 1 new document, 2 stored document
    std::int32_t documentId = 0;       // in: the stored document; out: the saved one
    QString DocumentTitle;             // in: a new document's title; out: the saved title
    std::int32_t categoryId = 0;       // category to preselect, 0 none
    std::int32_t DocumentTarget = 1;   // target to preselect: 1 PC, 2 mobile
    bool DocumentUsing = false;        // steps use the document: the target is locked
    QPointer<QWidget> OwnerHandle;     // called back through IDocumentEditOwner

    // The fixed-key window hands a chosen key over: it replaces the selection of the
    // subject or body box that had the focus last (nothing before either had it).
    void FixedKeySelect(const QString& keyText) override;

    // The opening: loads the window, shows it in front, restores its placement.
    void Show();
    // The load: font, InitControls, SetTabOrder, ReadStepmailData, RefreshDocument.
    void Form_Load();

    // ---- routines (fStpDocEdit.cpp)
    void InitControls();
    void SetTabOrder();
    void RefreshDocument();
    bool CheckInput();
    bool IsChanged();
    void StoreInput();
    // The first entry whose item data is id; -1 when none.
    static int FindCategoryIndex(VbComboBox* combo, std::int32_t id);
    // 1 when rbnTarget(0) is pressed, 2 for rbnTarget(1), 0 when neither is.
    int TargetCode() const;

    // ---- events
    void pbSave_Click();
    void pbClose_Click();
    void pbCategory_Click();
    void rbnTarget_Click(int index);
    void txtTitle_Change();

    // ---- the document row and the category list (fStpDocEdit_record.cpp)
    bool ReadStepmailData(std::int32_t id);
    bool WriteStepmailData();
    // Refills cobCategory; an error is logged and raised again.
    void ReadDataCategory();
    // The loaded row's text of a column ("" when no row is loaded).
    QString DocumentValue(const QString& key) const;
    bool HasDocumentRow() const;

    // ---- subject and body tools (fStpDocEdit_text.cpp)
    void rtxtSubject_Change();
    void rtxtBody_Change();
    void ToolClick(const QString& toolId);
    void InsertTemplateOrSignature(const QString& toolId);
    void ShowPreviewPane(bool show);
    bool PaneExists(const QString& paneName) const;
    void Timer1_Timer();
    void ShowCaretInfo();
    QTextEdit* activeTextBox() const { return m_activeTextBox; }
    // How often the body's change handler has run (it stops at a rewrite of its own).
    int bodyChangeRuns() const { return m_bodyChangeRuns; }
    int returnCode() const { return m_returnCode; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    QWidget* createTextPage();
    void connectHandlers();
    // Clears a box and fills it with text as plain text, keeping its margins.
    void setBoxText(QTextEdit* box, const QString& text);
    void setBoxMargins(QTextEdit* box);
    void prepareTextBoxes();       // preparation steps 1 to 3
    void clearTextBoxes();         // preparation step 4
    void setTargetButtons(int code);
    void paintTargetButtons();
    void Form_Unload();
    void closeTools(bool findDialogToo);
    // Subject and body: highlight, preview; returns nothing, guarded against re-entry.
    void refreshPreview(QTextEdit* box, QTextEdit* preview);

    VbTextBox* m_txtTitle = nullptr;
    VbComboBox* m_cobCategory = nullptr;
    QPushButton* m_pbCategory = nullptr;
    QToolButton* m_rbnTarget[2] = {nullptr, nullptr};
    QButtonGroup* m_targetGroup = nullptr;
    QLabel* m_labMessage = nullptr;
    QGroupBox* m_frEdit = nullptr;
    QGroupBox* m_frPreview = nullptr;
    QWidget* m_editPane = nullptr;
    QTextEdit* m_rtxtSubject = nullptr;
    QTextEdit* m_rtxtBody = nullptr;
    QTextEdit* m_rtxtSubjectPreview = nullptr;
    QTextEdit* m_rtxtBodyPreview = nullptr;
    QSplitter* m_splitter = nullptr;
    QToolBar* m_toolBar = nullptr;
    QAction* m_previewTool = nullptr;
    QPushButton* m_pbSave = nullptr;
    QPushButton* m_pbClose = nullptr;
    QStatusBar* m_statusBar = nullptr;
    QLabel* m_cursorPanel = nullptr;
    FlexGrid* m_fgDocumentTbl = nullptr;
    QTimer* m_timer = nullptr;

    std::unique_ptr<IFixedKeyText> m_fixedKey;
    std::unique_ptr<cTabOrder> m_tabOrder;
    QPointer<QTextEdit> m_activeTextBox;
    int m_returnCode = 0;
    bool m_loaded = false;
    bool m_unloaded = false;
    bool m_inTitleChange = false;
    bool m_inSubjectChange = false;
    bool m_inBodyChange = false;
    int m_bodyChangeRuns = 0;
};
