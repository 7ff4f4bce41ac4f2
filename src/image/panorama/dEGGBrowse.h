#pragma once
// The panorama page window "EGG Photo ": the HTML page that embeds the EGG Photo
// applet for a property's movie slot (10). Importing copies the chosen .egg file and
// its page (the page beside it, the template page or the built-in one) to work copies
// beside the stored page, named per computer, user and process; viewing shows the
// stored page. Either way the page is rewritten: the applet tag and two parameters by
// pattern, then the placeholder tags by value. Values from the database and the fixed
// keys are escaped for HTML text and applet values for attributes; the markup columns
// (Webコメント, Webコメント2, 携帯Webコメント, フリーテキスト), the template and the
// user's own edits stay as they are. The applet runs nowhere here: the page view shows
// the written page without following links, "ブラウザで表示" hands the file to the
// desktop. Pages are read and written whole (CP932, QSaveFile).
//
// Saving copies the work copies to temporary names beside the stored files first and
// renames them into place only then, so a failed copy keeps the stored panorama.

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

#include "image/panorama/dEGGBrowseRequest.h"
#include "platform/controls/MouseInput.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QStackedWidget;
class QTextBrowser;
class QTextEdit;
class QToolBar;
class QTreeWidget;
class QUrl;
class QWidget;

class dEGGBrowse : public QDialog {
    Q_OBJECT
public:
    dEGGBrowse(QWidget* parent = nullptr);
    ~dEGGBrowse() override;
    static void registerWindow();
    // Tests: called with the window shown instead of running it modally.
    static void setShownHook(std::function<void(dEGGBrowse&)> hook);

    // ---- properties of the opener
    qint32 Symbol = -1;
    qint32 Number = 0;
    qint32 Class = 0;
    bool ImgUpload = false;
    qint32 ImgMember = 0;
    QString InitPath;
    QString SystemFile;
    QString DataName;

    QString OpenDlg(QWidget* owner, const QString& fileName);
    void ViewDlg(QWidget* owner, bool edit);

    // ---- state
    QString EggPath, PagePath, ImportEggPath, ImportPagePath;
    QString LoadedSource;
    bool MovieRecordStale = false;
    double Price = 0;
    int PageStyle = 0;
    QString PageFileName;
    int FindFirstHit = -1;
    int FindStart = 0;
    bool FindWrapped = false;
    static QStringList& SearchHistory();

    // ---- the tag table
    struct TagEntry {
        QString name;
        QString tag;   // a pattern in "Regular", else the literal tag
        QString value; // ready to be put into the page
    };
    struct TagGroup {
        QString name;
        bool visible = true;
        QList<TagEntry> entries;
    };
    QList<TagGroup> TagTable;
    void MakeTagTable(const QString& eggPath);
    void RefreshTagTable(const QString& eggPath);
    void FillTagGrid();
    static QString GetTagName(const QString& tag);
    QString ReplaceAppletTags(QString text) const;
    QString ReplaceTagValues(QString text) const;
    // Both in one scan of the text: what RewritePageFile writes.
    QString RewriteText(const QString& text) const;
    int RewritePageFile(const QString& path);
    QString WriteTemplatePage();
    QString SelectEggFile();
    int ImportEggFile(const QString& file);
    static QString FindPageFile(const QString& folder, const QString& pattern);
    void CheckEggRecord();
    // <host>_<user>_<pid>_<number> in the movie folder: this process's work copies.
    QString WorkCopyBase() const;

    // ---- commands
    void ToolClick(const QString& id);
    bool FindNext(bool replace, const QString& search, const QString& replacement);
    void ResetFind();
    void AddSearchHistory(const QString& text);
    void pbSearch_Click();
    void pbReplace_Click();
    void pbReplaceAll_Click();
    void RunPatternTest();
    void AppendTestResult(const QString& line);
    QAction* tool(const QString& id) const;
    void ShowPage();
    // A link clicked in the page: a file beside it is shown, an address of the web ("://") not.
    void followLink(const QUrl& link);

    QTextBrowser* browser() const { return m_browser; }
    QTextEdit* source() const { return m_source; }
    QComboBox* searchBox() const { return m_search; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    // Shows the page file `file` in the browser; the source box takes PagePath's text.
    void showFile(const QString& file);
    QAction* addTool(QWidget* menu, const QString& id, const QString& caption, bool checkable = false);
    // A side pane's title panel: the caption and, at its right edge, the button that
    // closes the pane by unchecking its state tool.
    QWidget* titlePanel(QWidget* pane, const QString& name, const QString& caption, const QString& closeName,
                        const QString& toolId);
    void setMode(bool source);
    void showView(bool source);
    void Save();
    void Delete();
    void report(const QString& bit, const QString& action);
    void unloadCleanup();
    int runModal();

    QPointer<QWidget> m_owner;
    QMenuBar* m_menu = nullptr;
    QToolBar* m_bar = nullptr;
    QToolBar* m_sourceBar = nullptr;
    QStackedWidget* m_tabs = nullptr;
    QTextBrowser* m_browser = nullptr;
    QTextEdit* m_source = nullptr;
    ClickWatch m_sourceClicks;  // a click in the source box starts the find round again
    QWidget* m_findPane = nullptr;
    QWidget* m_tagPane = nullptr;
    QWidget* m_testPane = nullptr;
    QComboBox* m_search = nullptr;
    QLineEdit* m_replace = nullptr;
    QCheckBox* m_whole = nullptr;
    QCheckBox* m_case = nullptr;
    QTreeWidget* m_tagList = nullptr;
    QTextEdit* m_pattern = nullptr;
    QTextEdit* m_result = nullptr;
    QLabel* m_status = nullptr;
    QList<QAction*> m_tools;
    bool m_unloaded = false;
};
