#pragma once
// The page output for tenant-side agents ("客付向けページ出力"), modal over the agent
// register, which hands over the ticked property numbers (["none"]: no property, only
// the deletion mode can run). The run (pbHPout, mnuFile_HPout) writes under Placement\
// the page placement.htm from the three templates of Temp\TempPlace\ (the rows by
// cMatchingTemplate::GetFixedKeyFromPlacement, data escaped there), optional PDF sheets
// in pdf\, the exchange file placement.mtk (PlacementExchange) and lumpdata.zip (the
// exchange file and the chosen pictures); then, by mode, it starts the upload of the
// host setting "placement", opens the page, or only reports (with no mode chosen, as
// from a stored OutPutInfo of 4 or more, it makes the output and says nothing). Mode 3 deletes
// the output and starts the upload. Files are written whole; the database and the
// staging folder are closed and removed on every path.
//
// Output options: SysDat<n>.ini [PlacementPut], read at opening, written at closing
// (not with "none"). FTP client settings: ConfigSetting [Upload], written by pbSave.
// Upload: optUseFtpClient 0 starts the FTP client of the stored FFFTP path (not the box's
// unsaved text; q5_ftp or an equivalent client) as "<path> -S placement -m -f -q"; no
// password goes on its command line, which every user of the machine can read (the
// client reads the host setting's own; txtCommandLine shows the stored value, disabled,
// and pbSave leaves it as it is). An
// empty stored path starts nothing. 1 the command of txtOuterFtpCmd without a shell. When
// no upload starts (modes 0 and 3), the status line says so and why.

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
namespace ldb {
class Database;
}

class fPlacementPut : public QDialog {
    Q_OBJECT
public:
    explicit fPlacementPut(QWidget* parent = nullptr);

    // Installs the agent register's opener (IAgentMailDocs::setPlacementPut).
    static void registerWindow();

    // Set before Form_Load; copied.
    void setNumbers(const QStringList& numbers) { Numbers = numbers; }
    void Form_Load();

    void LoadOutputSettings();
    void SaveOutputSettings();

    void pbSave_Click();
    void pbHPout_Click();
    void pbSansyo_Click(int index);
    void mnuEdit_Template_Click();

    template <class T> T* ctl(const QString& name) const { return findChild<T*>(name); }
    QString statusText() const;

    // What an upload start came to.
    enum class Upload { Started, NoClient, NoCommand, NoProgram, NoSetting, Failed };

protected:
    void done(int result) override;
    // The upload program's path (Launcher::findProgram); tests name another.
    virtual QString FindProgram(const QString& name) const;

private:
    void buildLayout();
    int selectedMode() const;
    bool noProperty() const { return !Numbers.isEmpty() && Numbers.first() == u"none"; }
    void setStatus(const QString& text);
    void makeOutput(bool pdf);
    void copyPictures(ldb::Database& db, qint32 number, qint32 cls, const QString& folder);
    // Starts the chosen client. A failed start shows the upload failure box.
    Upload FtpHtml(const QString& hostSetting);

    QStringList Numbers;
    QString m_lastFolder;
    bool m_unloaded = false;
    QRadioButton* m_opHp[4] = {};
    QRadioButton* m_opPdf[2] = {};
    QRadioButton* m_optFtp[2] = {};
    QCheckBox* m_genshi = nullptr;
    QCheckBox* m_madori = nullptr;
    QCheckBox* m_picture = nullptr;
    QComboBox* m_pic[2] = {};
    QLineEdit* m_outerCmd = nullptr;
    QLineEdit* m_ffftp = nullptr;
    QLineEdit* m_password = nullptr;
    QStatusBar* m_status = nullptr;
};
