#pragma once
// The template editor: "メールテンプレート設定" over the mail template set
// (MailTemplates) and "客付向けページテンプレート設定" over the placement page templates
// (PlacementTemplates), one window in two modes. A tree of the parts (root, template,
// part), the loaded part's text with its keys blue and bold (KeyHighlighter, which never
// marks the text changed), a grid of the keys offered for the part (double-click inserts
// at the caret), a key search, and for an HTML part a preview pane that shows the page
// assembled from the part and its siblings in the shared page view (PreviewViews: the
// embedded browser, else the text browser), navigated to as a file and kept on the disk
// (its pictures, style sheets, scripts and local links load from the disk, nothing from the
// net, no form is sent).
//
// Files are CP932; saving writes the editor text plus one CR LF whole (SafeFile), and a
// failed save leaves the file, CurrentKey and SavedText as they were (box
// "テンプレート保存エラー"). Questions come before any write. The preview page is written
// beside its templates (Temp\TempPlace\PreviewPlacement.html,
// Temp\TempMail\PreviewMailTemplate.html) and stays. The window is modal.

#include <QDialog>
#include <QPoint>
#include <optional>
#include <QList>
#include <QPointer>
#include <functional>
#include <memory>

#include "exchange/templates/PlacementTemplates.h"
#include "ui/pageview/IPageView.h"

class FlexGrid;
class QGroupBox;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTextEdit;
class ChoiceTree;
class QTreeWidget;
class QTreeWidgetItem;
class VbTextBox;
class cShadowTextBox;
class KeyHighlighter;

class fTemplateMast : public QDialog {
    Q_OBJECT
public:
    // mode: fTemplateMastRequest::MailSet or PlacementSet.
    explicit fTemplateMast(int mode, QWidget* parent = nullptr);
    ~fTemplateMast() override;

    // Registers the factory of "fTemplateMast" (modal: the factory returns nullptr).
    static void registerWindow();
    // Tests: called with the window once it is open, instead of running it modally; the
    // test closes it.
    static void setShowHook(std::function<void(fTemplateMast&)> hook);

    // Inserts keyText at the caret (replacing the selection), the caret after it.
    void FixedKeySelect(const QString& keyText);
    // Sets KeyFilter and refills the key grid.
    void ReSetFixedKey(const QString& filter);
    // Moves the left and top edges of box's text rectangle to x and y pixels (the editor
    // keeps its indent for every text it is given).
    void SetTextboxIndent(QTextEdit* box, int x, int y);

    // State.
    QString CurrentKey;
    QString SavedText;
    QString KeyFilter;
    int PrevHeight = 1000;  // twips

    // The editor text as the editor returns it (line ends "\n").
    QString editorText() const;
    // Whether the preview pane is shown.
    bool previewShown() const;
    // The preview page file of this window.
    QString previewFile() const;
    // Selects the node with this key and handles it as clicked.
    void selectNode(const QString& key);

    void pbSave_Click();
    void pbPreview_Click();
    void pbRefresh_Click();
    void pbFindText_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    struct TemplateSet;
    static std::unique_ptr<TemplateSet> makeSet(int mode);

    void buildControls();
    void Form_Load();
    void Timer1_Timer();
    void BuildTemplateTree();
    void FillKeyGrid();
    void treeTemplate_NodeClick(QTreeWidgetItem* node);
    void VsKey_DblClick();
    void ShowPreview(bool show);
    void setPreviewMode(bool on);
    bool isHtmlPart(const QString& key) const;
    QTreeWidgetItem* nodeOf(const QString& key) const;
    void writeTemplateFile(const QString& path, const QString& text, const QString& source);
    void setEditorText(const QString& text);
    void finishClose();

    std::unique_ptr<TemplateSet> m_set;
    QList<PlacementTemplates::KeyEntry> m_keyList;
    bool m_closed = false;
    bool m_handling = false;

    QPushButton* m_pbSave = nullptr;
    QPushButton* m_pbPreview = nullptr;
    QPushButton* m_pbRefresh = nullptr;
    QPushButton* m_pbClose = nullptr;
    QSplitter* m_splitter1 = nullptr;
    QSplitter* m_left = nullptr;
    QGroupBox* m_frmTemplate = nullptr;
    ChoiceTree* m_tree = nullptr;
    QGroupBox* m_frKey = nullptr;
    VbTextBox* m_txtFindText = nullptr;
    QPushButton* m_pbFindText = nullptr;
    cShadowTextBox* m_shadow = nullptr;
    FlexGrid* m_keys = nullptr;
    QGroupBox* m_fraMain = nullptr;
    QSplitter* m_splitter2 = nullptr;
    QTextEdit* m_text = nullptr;
    std::unique_ptr<IPageView> m_view;  // wbPreview
    QWidget* m_preview = nullptr;        // its widget, in the pane "Prev"
    QStatusBar* m_status = nullptr;
    KeyHighlighter* m_highlighter = nullptr;
    std::optional<QPoint> m_indent;
};
