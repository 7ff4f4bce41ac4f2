#pragma once
// The version window: system name and version, program name, computer and user,
// the data folder, and the links to the product's, the portal's and the maker's web
// pages. A double-click on the picture sends the database investigation request: a
// mail to the support address with a snapshot of the main database attached.

#include <QDialog>

#include "platform/controls/MouseInput.h"

class QLabel;
class QListWidget;
class QPushButton;

class fSysVer : public QDialog {
    Q_OBJECT
public:
    explicit fSysVer(QWidget* parent = nullptr);

    // Shows the window modally, without an owner, and returns when it is closed.
    static void ShowInformation();

    // The version text shown after the system name.
    static QString VersionText() { return QStringLiteral("Version7.25 QX"); }

    // The link labels open their Tag.
    void OpenLink(QLabel* label);
    // The database investigation request (the picture's double-click): keeps the
    // selected data set, sends, puts the data set back and closes the window.
    void imgIconDblClick();
    // The request itself.
    void SendDatabase();

    // The database investigation request, shared by this window and by a start with
    // Ctrl held: the confirmation box (its text from the caller), the mail route of the
    // per-user settings, a cleaned snapshot of the main database (MakeDatabaseSnapshot)
    // as attachment, the support address of ProductSettings as recipient (refused with
    // a "メール送信" box unless it is a plain mail address); the system's compose
    // window for a route above 1 when it is there, else the desktop's mail composer.
    // Failures show the "メール送信" error box.
    static void SendDatabaseRequest(QWidget* owner, const QString& confirmation, const QString& body);

    // The mail's body from the office data.
    static QString RequestBody(const QString& company, const QString& tel, const QString& email);
    // A snapshot of the main database for the request, in a folder of its own that only
    // this user can open, in the system's temporary folder (never in the data folder):
    // every stored password hash blanked (accounts, the administrator password, the
    // owner and CSV-output passwords) and no verifier of the database password. Empty
    // when it could not be made (the reason is logged and in error). The folder goes
    // when the system's compose window closes, else at the next start.
    static QString MakeDatabaseSnapshot(QString& error);
    // Removes the snapshot folders this user's ended processes left (and those earlier
    // versions left in the data folder's Temp\); called at the start. Returns how many.
    static int RemoveOldSnapshots();

    // The desktop's mail composer (xdg-email); tests point it elsewhere. Empty restores it.
    static void setMailProgram(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QLabel* m_imgIcon = nullptr;
    QLabel* m_lbSystemName = nullptr;
    QLabel* m_lbProgramName = nullptr;
    QListWidget* m_lstMessage = nullptr;
    QLabel* m_lbKeltoURL = nullptr;
    QLabel* m_lbURL = nullptr;
    QLabel* m_lbCopyright = nullptr;
    ClickWatch m_linkClicks;  // the three link labels
    QPushButton* m_pbOK = nullptr;
};
