#pragma once
// "Flash画像出力設定": the modal dialog in which the user chooses the player set of the
// slideshow by its position file (txtPath, pbBrowser), sees its preset pictures
// (ListView1, labProperty) and the property states left out of the slideshow
// (chkNotBusiness, chkNotSold, chkNotStop, chkNotMember); pbOk, pbCancel.
//
// It edits the manager handed to it. The manager's PosPath changes only on OK (a file
// chosen while the dialog opened with an empty path stays, as the setter keeps an empty
// text out); SysHp.ini is written only by an OK whose player set is complete. An OK on
// an incomplete set warns, puts PosPath back and keeps the dialog open; the switches it
// set stay in the manager, unwritten. Preset pictures that cannot be read are left out
// of the list. Opened by fHpFlashSetRequest (webui/HpWindowRequests.h).

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class ChoiceList;
class QPushButton;
class cHpFlashManager;

class fHpFlashSet : public QDialog {
    Q_OBJECT
public:
    explicit fHpFlashSet(cHpFlashManager& manager, QWidget* parent = nullptr);

    static void registerWindow();
    // Tests: runs in place of the modal loop with the loaded dialog; ShowDlg then
    // returns true unless an OK was confirmed meanwhile.
    static void setShowHook(std::function<void(fHpFlashSet&)> hook);

    // Shows the dialog modally; true when the user cancelled (Cancel, close box).
    bool ShowDlg();

    void pbBrowser_Click();
    void pbOk_Click();
    void pbCancel_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    void FillPresetList();

    cHpFlashManager& m_manager;
    QString m_openedPath;   // txtPath's text when the dialog opened
    bool m_confirmed = false;
    QLineEdit* txtPath = nullptr;
    QLabel* labIdxName = nullptr;
    ChoiceList* ListView1 = nullptr;
    QLabel* labProperty = nullptr;
    QCheckBox* chkNotBusiness = nullptr;
    QCheckBox* chkNotSold = nullptr;
    QCheckBox* chkNotStop = nullptr;
    QCheckBox* chkNotMember = nullptr;
    QPushButton* pbOk = nullptr;
    QPushButton* pbCancel = nullptr;
};
