#pragma once
// "EGG Photo表示設定": the display settings of the panorama pages (viewer style, applet
// sizes, the page a new import builds from), kept in the EGG settings file:
//   [solution_style] egg_style (0 normal, 1 side menu), page_style (0 template page,
//                    1 the page beside the .egg file)
//   [egg_applet_0] / [egg_applet_1] java_archive, x_size, y_size (100 to 1280)
//   [page_file] template, source (page names without extension)
//   [extent] setting_style (0 hides the style choice), replace_tag, database_field
// OK writes all thirteen keys. Modal; tests drive it with setShowHook.

#include <QDialog>
#include <QStringList>

#include <functional>

class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class VbTextBox;
class cSpinBox;

class dEGGSet : public QDialog {
    Q_OBJECT
public:
    static void registerWindow();
    static void setShowHook(std::function<void(dEGGSet&)> hook);

    // The defaults every reader of the file uses.
    static constexpr int kNormalWidth = 384;
    static constexpr int kNormalHeight = 243;
    static constexpr int kSideWidth = 534;
    static constexpr int kSideHeight = 243;

    dEGGSet();
    // 0 after OK, -1 after Cancel or closing.
    int OpenDlg(const QString& settingsFile);

    void cmdOk_Click();
    void cmdDefault_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    void styleChosen();
    void pageChosen();

    QString m_file;
    int m_result = -1;
    int m_settingStyle = 0;
    int m_replaceTag = 0;
    int m_databaseField = 0;
    QStringList m_names;

    QGroupBox* m_frStyle = nullptr;
    QRadioButton* m_optStyle[2] = {};
    QRadioButton* m_optPage[2] = {};
    cSpinBox* m_widthN = nullptr;
    cSpinBox* m_heightN = nullptr;
    cSpinBox* m_widthS = nullptr;
    cSpinBox* m_heightS = nullptr;
    QFrame* m_frSide = nullptr;
    VbTextBox* m_template = nullptr;
    VbTextBox* m_source = nullptr;
};
