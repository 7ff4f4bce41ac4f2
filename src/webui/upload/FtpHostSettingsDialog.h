#pragma once
// "FTPホスト設定": edits the connection settings of the upload targets
// (system\FtpHosts.ini, see FtpHosts.h) and nothing else. One setting is shown at a
// time, chosen in the name list; edits of every name are kept until 登録, which writes
// the changed names, or discarded by キャンセル. The password box is masked and never
// filled from the file: left empty it keeps the stored password.
//
// Opened modally from the website output window's option menu; tests drive it through
// setShowHook in place of the modal loop.

#include <QDialog>
#include <QHash>
#include <functional>

#include "webui/upload/FtpHosts.h"

class QComboBox;
class QLineEdit;
class QSpinBox;

class FtpHostSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit FtpHostSettingsDialog(QWidget* owner = nullptr);

    // Loads the settings and runs the modal loop (or the show hook).
    void showModal();
    static void setShowHook(std::function<void(FtpHostSettingsDialog&)> hook);

    // 登録: checks and writes the changed names, then closes; false (with a message)
    // when a value is wrong or the file cannot be written.
    bool save();

    QComboBox* nameList() const { return m_names; }
    QLineEdit* hostBox() const { return m_host; }
    QSpinBox* portBox() const { return m_port; }
    QComboBox* securityList() const { return m_security; }
    QLineEdit* userBox() const { return m_user; }
    QLineEdit* passwordBox() const { return m_password; }
    QLineEdit* remoteDirBox() const { return m_remoteDir; }
    QLineEdit* localDirBox() const { return m_localDir; }
    QLineEdit* caFileBox() const { return m_caFile; }

private:
    struct Edit {
        FtpHost host;
        bool newPassword = false;  // a password was typed
        bool changed = false;
    };
    void showName(const QString& name);
    void takeBoxes();

    QHash<QString, Edit> m_edits;
    QString m_current;
    QComboBox* m_names = nullptr;
    QLineEdit* m_host = nullptr;
    QSpinBox* m_port = nullptr;
    QComboBox* m_security = nullptr;
    QLineEdit* m_user = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_remoteDir = nullptr;
    QLineEdit* m_localDir = nullptr;
    QLineEdit* m_caFile = nullptr;
};
