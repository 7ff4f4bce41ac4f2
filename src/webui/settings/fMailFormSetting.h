#pragma once
// "お問い合わせフォームの設定": the inquiry form's six settings (ToiawaseURL, ToiawaseNo,
// ToiawaseMA, ToiawaseCN, ToiawaseTel, ToiawaseReply). Opened application-modal from the
// basic settings window's 設定 button through the registry (fMailFormSettingRequest).
// Save writes the six keys of SysHp.ini at once (SysFile::SaveInquirySettings),
// independently of the basic window's OK, then the parameter file (InquiryForm). Upload
// writes the parameter file again and starts the inquiry upload (FtpClientStart with
// [Internet] HostNameInq and OuterFtpCmdMailForm); unsaved changes refuse it. The hidden
// 自動置換 button (shown by a Shift+Ctrl mouse release, free-edit design only) replaces
// the mail block of the four detail templates.
//
// The window shows line breaks; the settings keep them as "|CRLF|".

#include <QList>
#include <QRect>
#include <QWidget>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class VbTextBox;
class cTabOrder;

class fMailFormSetting : public QWidget {
    Q_OBJECT
public:
    // The factory of fMailFormSettingRequest.
    static void registerWindow();

    fMailFormSetting();
    ~fMailFormSetting() override;

    // The default reply from the office data of ConfigSetting, lines joined by "|CRLF|".
    static QString MakeDefaultReply();

    bool IsInquiryChanged() const;
    void pbSave_Click();
    void pbUpload_Click();
    void pbReplaceKey_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void LoadInquirySettings();
    bool SaveInquirySettings();
    bool WriteInquiryParamFile();

    VbTextBox* txtToiawaseURL = nullptr;
    QComboBox* cmbToiawaseNo = nullptr;
    VbTextBox* txtMailAddress = nullptr;
    VbTextBox* txtCompName = nullptr;
    VbTextBox* txtTel = nullptr;
    QPlainTextEdit* txtReply = nullptr;
    QPushButton* pbReplaceKey = nullptr;
    QPushButton* pbUpload = nullptr;
    QPushButton* pbSave = nullptr;
    QPushButton* pbClose = nullptr;
    // A control's design place in twips (inside a frame, from the frame's corner); a
    // caption names the box it stands over.
    struct Place {
        QWidget* control;
        QRect design;
        QWidget* box;
    };
    QList<Place> m_places;
    void placeControls();
    cTabOrder* m_tabOrder = nullptr;
};
