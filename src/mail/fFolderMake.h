#pragma once
// The folder dialog of the mail client: one shared window, shown modally, with a
// folder tree of its own below the mail box (loaded level by level like the mail
// window's). The caller sets MailFolder (the mail box folder relative to the program
// folder, "mail\"), FolderName (the key of the folder to start at: a full system path
// ending in "\") and LoadMode before Show():
//
//   1 create: the user picks the parent and types a name; OK creates the folder on
//     disk (nothing is written to the database) and sets MakeFolder. Refused: an
//     empty name, a name holding a forbidden symbol, an existing folder - also one
//     whose name differs from a sibling's only in letter case, since the mail
//     database does not tell such paths apart.
//   2 destination: the user picks a folder; OK returns its full path with a trailing
//     "\" in MoveFolder (the mail box itself is refused). Cancel leaves it empty. An
//     empty FormCaption / LabelCaption shows "フォルダ移動" / "メールの移動先".
//   any other mode shows the tree only; OK does nothing.
// Each showing starts with every setting at its default (mode 0, empty texts): the
// caller sets what it needs before each Show(); the results stay till the next one.
// A name is refused when it holds a tab or one of the file-name symbols; a folder
// that cannot be created (no rights, a file of that name) shows the error and keeps
// the dialog open with MakeFolder false.
//
//   const QString to = fFolderMake::ChooseDestination(this, MailFolder(), key,
//                                                     caption, prompt);   // "" on Cancel

#include <QDialog>

class MailFolderTree;
class QLabel;
class QLineEdit;
class QPushButton;

class fFolderMake : public QDialog {
    Q_OBJECT
public:
    static fFolderMake& instance();

    // Destination mode in one call: the chosen folder's full path with a trailing "\",
    // "" when the user cancelled.
    static QString ChooseDestination(QWidget* owner, const QString& mailFolder, const QString& startKey,
                                     const QString& caption, const QString& prompt);

    void setMailFolder(const QString& v) { m_mailFolder = v; }
    // 0 the mail box; 1 a record's document folder in create mode: the tree starts at
    // FileManager\, Agent\ or CustFileManager\ (UseDocMode 0, 1, 2) followed by
    // FolderNumber ("<n>\"), and its root shows the number.
    void setCallFormMode(int v) { m_callFormMode = v; }
    void setUseDocMode(int v) { m_useDocMode = v; }
    void setFolderNumber(const QString& v) { m_folderNumber = v; }
    int CallFormMode() const { return m_callFormMode; }
    void setFolderName(const QString& v) { m_folderName = v; }
    void setLoadMode(int v) { m_loadMode = v; }
    void setFormCaption(const QString& v) { m_formCaption = v; }
    void setLabelCaption(const QString& v) { m_labelCaption = v; }
    const QString& MailFolder() const { return m_mailFolder; }
    const QString& FolderName() const { return m_folderName; }
    int LoadMode() const { return m_loadMode; }
    bool MakeFolder() const { return m_makeFolder; }
    const QString& MoveFolder() const { return m_moveFolder; }

    // Loads the tree for the mode and shows the dialog modally over owner.
    void Show(QWidget* owner = nullptr);

    // pbOK: creates (mode 1) or takes (mode 2) the chosen folder and closes the dialog
    // (true), or shows the refusal and stays open (false).
    bool confirm();

    MailFolderTree* folderTree() const { return m_tree; }
    QLineEdit* nameBox() const { return m_name; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    fFolderMake();
    void loadTree();
    QString chosenKey() const;

    MailFolderTree* m_tree = nullptr;
    QLabel* m_prompt = nullptr;
    QLabel* m_nameLabel = nullptr;
    QLineEdit* m_name = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;

    QString m_mailFolder;
    int m_callFormMode = 0;
    int m_useDocMode = 0;
    QString m_folderNumber;
    QString m_folderName;
    int m_loadMode = 0;
    QString m_formCaption;
    QString m_labelCaption;
    bool m_makeFolder = false;
    QString m_moveFolder;
};
