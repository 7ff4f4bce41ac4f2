#pragma once
// "ファイル重複": what to do with an added file whose name is already stored in the
// target folder — skip it (mode 0, the default), store it under a typed name (mode 1)
// or overwrite the stored file (mode 2). One dialog per duplicate.

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QRadioButton;

class fEstDocSelect : public QDialog {
    Q_OBJECT
public:
    explicit fEstDocSelect(QWidget* parent = nullptr);

    QString AddFilePath; // the file being added
    QString OldFilePath; // the stored file of the same name

    // Shows the dialog modally for the file name and target folder (native, ending
    // with '/'). Returns the cancel flag; mode receives the chosen option and name the
    // trimmed typed name in mode 1 (unchanged otherwise).
    bool sub_load(QString& name, int& mode, const QString& targetFolder);

    // The controls, for the window's own use and for tests.
    QRadioButton* modeButton(int mode) const { return m_mode[mode]; }
    QLineEdit* nameBox() const { return m_name; }
    void confirm();   // "確定"
    void cancelled(); // "キャンセル"

private:
    void chooseMode(int mode);
    void fillBlock(QLabel* name, QLabel* info, const QString& path);

    QRadioButton* m_mode[3] = {};
    QLineEdit* m_name = nullptr;
    QLabel* m_addName = nullptr;
    QLabel* m_addInfo = nullptr;
    QLabel* m_oldName = nullptr;
    QLabel* m_oldInfo = nullptr;
    int m_chosen = 0;
    bool m_cancel = true;
    QString m_fileName;
    QString m_target;
    QStringList m_listing;
};
