#pragma once
// "ファイル管理": the documents of one property, agent or customer, kept as plain
// files in the record's folder (FileManager/<n>/, Agent/<n>/ or CustFileManager/<n>/
// under the program folder; made when missing). The folder and its sub-folders are a
// tree on the left (sub-folders read when a node is first expanded), the files of the
// chosen folder a grid on the right, the record folder's summary the status bar.
//
// Files are added through the file chooser or by a drop on the grid; a name already
// stored goes through fEstDocSelect; every target lies directly inside the chosen
// folder. Marked files are deleted or mailed (IDocumentMail). A file is opened only
// through Launcher::openDocument. MasterCallType 2 (or ReadOnly) keeps browsing,
// opening, "情報表示" and closing only. Opened modally through the window registry
// with fEstDocumentsRequest.

#include <QDialog>
#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <cstdint>

class FlexGrid;
class QFileInfo;
class QLabel;
class QMenu;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class ToolBar;
struct fEstDocumentsRequest;

class fEstDocuments : public QDialog {
    Q_OBJECT
public:
    std::int32_t DocumentsNumber = 0;
    int MasterCallType = 0;
    int UseDocMode = 0;    // 0 property, 1 agent, 2 customer
    int MailListMode = 0;  // 0 customer address, 1 agent address, 2 agent home address
    bool ReadOnly = false; // MasterCallType 2 or the request's switch

    explicit fEstDocuments(const fEstDocumentsRequest& request, QWidget* parent = nullptr);

    // The record folder (a system path ending with '\'); "" for a number below 1 or an
    // unknown mode.
    QString DocumentFolder() const;
    // The same as a native path ending with '/'.
    QString RecordFolder() const;
    // Makes the base and record folders when missing.
    bool EnsureDocumentFolder() const;
    // Prepares the window, shows it modally; true when documents were mailed.
    bool sub_load();
    // Everything sub_load does before showing the window (tests show it themselves).
    void Prepare();

    // ---- the tree
    void BuildFolderTree();
    void ManageLoadSubFolders(QTreeWidgetItem* node);
    // The selected node's folder (native, ending with '/').
    QString SelectedFolder() const;
    QTreeWidget* tree() const { return m_tree; }

    // Selects the folder below the record folder ("a/b"), loading the levels on the way.
    void SelectFolder(const QString& relative);
    QString RelativeFolder(const QString& key) const;
    // "フォルダの作成", "名前の変更" (typed: the answer, a null text asks), "削除".
    void MakeFolder();
    bool RenameFolderTo(const QString& typed);
    void RenameFolder();
    void DeleteFolder();

    // ---- the grid
    void RefreshFileList(const QString& folder);
    void WriteFolderInfo();
    QStringList GetMarkedFilePaths() const;
    FlexGrid* grid() const { return m_grid; }
    int col(const QString& key) const;
    // Flips the marks of the rows between two rows (both included).
    void FlipMarks(int fromRow, int toRow);
    void SelectAll();
    QString FolderInfoText() const;
    ToolBar* toolBar() const { return m_toolBar; }
    // How many icons were drawn for the cache (a second listing draws none).
    int IconsDrawn() const { return m_iconsDrawn; }

    // ---- commands
    // The file dialog's name buffer, in characters: a choice whose names do not fit is refused.
    static constexpr qsizetype kMaxFileSize = 1000;
    static bool fitsNameBuffer(const QStringList& chosen);
    void FileAdd();
    // Stores the dropped files (full native paths) in the selected folder.
    void DropFiles(const QStringList& paths);
    void DeleteMarkedFiles();
    void OpenRow(int row);
    void ShowInformation(int row);
    void SendMarkedFiles();
    // The recipient: the customer's first filled and allowed address, the agent's
    // address, or "" for property documents.
    QString GetMailAddress() const;
    // Checks the recipient, mails the files and stamps the customer or agent; true
    // when the mail was sent, saved or handed over.
    bool SendDocumentsMail(const QStringList& attachments);
    // 最終メール送信日 and a new first line of 接客履歴, in one transaction.
    bool StampCustomerMail();
    void UpdateAgentMailDate();
    void toolClick(const QString& id);

    bool IsMarked(int row) const;
    QString RememberedFolder() const { return m_remembered; }
    bool Mailed() const { return m_mailed; }

    // The window's factory in the registry (modal; nothing stays open).
    static void registerWindow();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    void buildGridMenu();
    // The grid's right-button menu popDesignatedFile with the items the rows allow.
    void gridMenu(const QPoint& globalPos);
    // FOLDER, or OPEN_FOLDER for the selected node.
    QIcon folderIcon(bool open) const;
    void treeMenu(const QPoint& pos);
    QPixmap iconFor(const QString& path, const QString& fileName);
    QString typeName(const QString& fileName);
    // Stores one source file in the folder under its own name, through the duplicate
    // dialog when the name is taken (a drop logs the name and each copy). False when copying failed.
    bool storeFile(const QString& source, const QString& folder, bool dropped = false);
    QString settingsPath() const;
    QString settingsKey() const;
    void saveSettings();

    QTreeWidget* m_tree = nullptr;
    FlexGrid* m_grid = nullptr;
    ToolBar* m_toolBar = nullptr;
    QLabel* m_folderInfo = nullptr;
    QTimer* m_timer = nullptr;
    QHash<QString, QPixmap> m_iconCache; // ilsExtIcon
    QHash<QString, QString> m_typeCache;
    // The texts and icon of each file of the last listing, by path, with the size and
    // time they were made for.
    struct ListedFile {
        qint64 size = 0;
        qint64 modifiedMs = 0;
        QString sizeText;
        QString timeText;
        QString typeName;
        QPixmap icon;
    };
    QHash<QString, ListedFile> m_listedFiles;
    int m_iconsDrawn = 0;
    int m_markFrom = -1;
    bool m_allMarked = false;  // the select-all toggle
    QMenu* m_gridMenu = nullptr;
    QString m_remembered;
    QString m_listed;
    bool m_mailed = false;
    bool m_saved = false;
};
