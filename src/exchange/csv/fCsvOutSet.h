#pragma once
// "CSV出力設定": the CSV output settings editor. For one of five tables at a time (0
// T_取扱物件, 1 顧客マスタ, 2 送信済みリスト, 3 元付業者マスタ, 4 客付業者マスタ; the position in
// SelectTabels) it composes the ordered columns the list printing screen's CSV export
// writes, stores them as a settings file (CP932 INI: [SetCount] Count, [Fields] Field<i>
// and All, [Option] CustHopeOutPut for customers, [Type] OutPutMode, [Format] V8 for
// properties) and marks a file as the table's default (SysDat<n>.ini [OutPutCSV]
// RegulationsFile_<table>, written when ticked, never removed).
//
// Field codes are positions in the table's column template (ListCsv::TemplateSql); -1 an
// empty column, 300-323 the picture paths, others "エラー". A save writes key by key
// through IniFile::writeKeys (the file's other keys stay as they are) and keeps the
// Field keys beyond the new count.
//
// Opened modally by the list printing screen (fCsvOutSetRequest, the screen disabled
// while it is open); pbBack hands the file box's text back, the close box an empty text,
// then the screen re-reads its CSV settings (IEstPrnt).

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "print/listscreen/fCsvOutSetRequest.h"
#include "ui/WindowRegistry.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

class fCsvOutSet : public QWidget {
    Q_OBJECT
public:
    static void registerWindow();
    static fCsvOutSet* open(const FeatureRequest& from, const fCsvOutSetRequest& request);

    explicit fCsvOutSet(QWidget* parent = nullptr);

    QString TableName() const { return m_request.TableName; }
    QString FileName() const;
    int TableCode() const { return m_table; }

    // ---- steps the controls run ----
    void Form_Load();
    bool LoadFieldList(bool comboOnly);
    // Fills the list from a settings file; a reading error stops it with its own box,
    // the rows read before it staying in the list.
    void ReadSetFile(const QString& path);
    bool IsTableSetFile(const QString& path) const;
    void CheckRegulationsFile();
    void WriteSetFile(const QString& path);
    bool ConfirmDiscard();
    void pbAdd_Click();
    void pbDelete_Click();
    void MoveField(int step);
    void pbClear_Click();
    void pbChangeTable_Click();
    void pbOpen_Click();
    void pbSave_Click();
    void chkRegulations_Click();
    void pbBack_Click();
    // Item list: names and codes in output order.
    QStringList ItemNames() const;
    QList<int> ItemCodes() const;
    bool Changed() const { return m_changed; }

    static QString DisplayName(int table);
    static QString Extension(int table);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void readSetFileRows(const QString& path);
    void apply(const fCsvOutSetRequest& request, QWidget* caller);
    QString caption(const QString& column) const;
    QStringList templateColumns() const;
    bool offered(const QString& column) const;
    void setRow(int row, const QString& name, int code);
    void renumber();
    QString settingsFile() const;

    fCsvOutSetRequest m_request;
    QPointer<QWidget> m_caller;
    int m_table = 0;
    bool m_back = false;
    bool m_changed = false;
    bool m_guard = false;
    QLabel* m_tableName = nullptr;
    QLineEdit* m_file = nullptr;
    QCheckBox* m_regulations = nullptr;
    QComboBox* m_fields = nullptr;
    QTableWidget* m_list = nullptr;
    QLabel* m_count = nullptr;
    QCheckBox* m_all = nullptr;
    QCheckBox* m_v8 = nullptr;
    QCheckBox* m_custHope = nullptr;
};
