/*
 * Lets the user edit the ordered list of columns for a CSV output, keeps it in INI settings files
 * and hands the chosen file name to the list screen on closing. A request passes through open and
 * apply to Form_Load, which fills the combo and then the list, from a preset file or with the
 * offered columns. Each list row carries a code: a column's position in the template query, -1 for
 * a blank column, or a picture code. The codes are what gets saved, and names are looked up again
 * on reading. The caller stays disabled until closeEvent runs.
 */
#include "exchange/csv/fCsvOutSet.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>

#include "core/config/ConfigSetting.h"
#include "core/log/ErrorInfo.h"
#include "core/log/mLogData.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbComboBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbError.h"
#include "print/csv/ListCsv.h"
#include "print/listscreen/IEstPrnt.h"
#include "ui/grid/GridViews.h"

namespace {

// Used when the request names no tables. The position is the table number, so 顧客マスタ is 1, and
// DisplayName, Extension, offered and the OutPutMode key count in the same order.
const QStringList kTables = {u"T_取扱物件"_qs, u"顧客マスタ"_qs, u"送信済みリスト"_qs, u"元付業者マスタ"_qs, u"客付業者マスタ"_qs};

// Names for codes that stand for pictures and not for template columns: 302 gives 間取2(パス), 304
// gives 写真1(パス) and 323 gives 写真20(パス). An empty result tells readSetFileRows that the code is
// unknown.
QString pictureName(int code) {
    if (code == 300)
        return QStringLiteral("原紙");
    if (code == 301 || code == 302)
        return QStringLiteral("間取") + QString::number(code - 300) + QStringLiteral("(パス)");
    if (code == 303)
        return QStringLiteral("図面");
    if (code >= 304 && code <= 323)
        return QStringLiteral("写真") + QString::number(code - 303) + QStringLiteral("(パス)");
    return {};
}

} // namespace

// Ties the request type to open, so the window can be asked for through the registry.
void fCsvOutSet::registerWindow() {
    WindowRegistry::registerFactory<fCsvOutSetRequest>(
        [](const FeatureRequest& from, const fCsvOutSetRequest& r) -> QWidget* { return open(from, r); });
}

// The window has no parent and deletes itself on closing, so the returned pointer must not be used
// after that. The data is applied before show, so the window appears already filled.
fCsvOutSet* fCsvOutSet::open(const FeatureRequest& from, const fCsvOutSetRequest& request) {
    auto* w = new fCsvOutSet();
    w->apply(request, from.menu);
    w->show();
    return w;
}

// A number outside the list gives an empty name.
QString fCsvOutSet::DisplayName(int table) {
    static const QStringList names = {u"物件データ"_qs, u"顧客データ"_qs, u"送信済データ"_qs, u"元付業者データ"_qs, u"客付業者データ"_qs};
    return names.value(table);
}

// Table 0 has the plain ending "set"; the others add their number, so table 3 uses "set3". The
// open and save dialogs filter by it.
QString fCsvOutSet::Extension(int table) { return table == 0 ? u"set"_qs : u"set"_qs + QString::number(table); }

// Builds and connects the controls only. The window has no table and no data until apply is
// called.
fCsvOutSet::fCsvOutSet(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("fCsvOutSet"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("CSV出力設定"));
    setWindowModality(Qt::ApplicationModal);
    auto* grid = new QGridLayout(this);
    auto button = [this](const char* name, const QString& text, const QString& tip) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        b->setToolTip(tip);
        return b;
    };
    m_tableName = new QLabel(QStringLiteral("テーブル名称"), this);
    m_tableName->setObjectName(QStringLiteral("pnlTableName"));
    m_tableName->setFrameShape(QFrame::Panel);
    auto* change = button("pbChangeTable", QStringLiteral("　切替"), QStringLiteral("クリックするとテーブルを切り替えます。"));
    m_file = new QLineEdit(this);
    m_file->setObjectName(QStringLiteral("txtFilePath"));
    connect(m_file, &QLineEdit::textChanged, m_file, [this](const QString& t) { m_file->setToolTip(t); });
    auto* open = button("pbOpen", QStringLiteral("　呼出"), QStringLiteral("設定ファイルを呼び出します。"));
    auto* save = button("pbSave", QStringLiteral("　保存"), QStringLiteral("出力設定を保存します。"));
    m_regulations = new QCheckBox(QStringLiteral("このファイルを既定ファイルに設定"), this);
    m_regulations->setObjectName(QStringLiteral("chkRegulations"));
    auto* addLabel = new QLabel(QStringLiteral("追加項目"), this);
    auto* fields = new VbComboBox(QStringLiteral("cmbFields"), this);
    fields->setExtendedUI(true);
    VbComboBox::setDropHeight(*fields, 16);
    // Chosen from the list only: typed characters never search it.
    connect(fields, &VbComboBox::KeyPress, this, [](int& keyAscii) {
        // 13 is the Enter key, the one key let through.
        if (keyAscii != 13)
            keyAscii = 0;
    });
    m_fields = fields;
    auto* add = button("pbAdd", QStringLiteral("　追加"), QStringLiteral("出力項目に追加します。"));
    auto* del = button("pbDelete", QStringLiteral("　削除"), QStringLiteral("選択出力項目を削除します。"));
    auto* up = button("pbUp", QStringLiteral("　▲"), QStringLiteral("選択項目の出力順番を１つ前に移動します。"));
    auto* down = button("pbDown", QStringLiteral("　▼"), QStringLiteral("選択項目の出力順番を１つ後ろに移動します。"));
    auto* clear = button("pbClear", QStringLiteral(" クリア"), QStringLiteral("出力設定をクリアします。"));
    m_list = new GridTable(0, 3, this);
    m_list->setObjectName(QStringLiteral("VsFields"));
    m_list->setHorizontalHeaderLabels({QStringLiteral("No"), QStringLiteral("出力項目"), QStringLiteral("フィールドIndex")});
    m_list->setColumnWidth(0, 39);
    m_list->setColumnWidth(1, 106);
    // The hidden column repeats the code as text. ItemCodes reads it from the user data of column
    // 0, so a change to one place needs the other too; setRow writes both.
    m_list->setColumnHidden(2, true);
    m_list->verticalHeader()->hide();
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows can be selected for deletion, while moving and adding work from the current row
    // alone.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_count = new QLabel(QStringLiteral("出力項目数"), this);
    m_count->setObjectName(QStringLiteral("pnlCount"));
    m_all = new QCheckBox(QStringLiteral("全ての物件を出力"), this);
    m_all->setObjectName(QStringLiteral("chkAll"));
    m_v8 = new QCheckBox(QStringLiteral("@kelto2000の旧形式で出力"), this);
    m_v8->setObjectName(QStringLiteral("chkV8"));
    m_custHope = new QCheckBox(QStringLiteral("希望条件も出力する"), this);
    m_custHope->setObjectName(QStringLiteral("chkCustHope"));
    auto* back = button("pbBack", QStringLiteral("　現在のファイルでCSV出力"), QStringLiteral("現在の設定でCSV出力を行います。"));

    grid->addWidget(m_tableName, 0, 0, 1, 3);
    grid->addWidget(change, 0, 3);
    grid->addWidget(m_file, 1, 0, 1, 2);
    grid->addWidget(open, 1, 2);
    grid->addWidget(save, 1, 3);
    grid->addWidget(m_regulations, 2, 0, 1, 4);
    grid->addWidget(addLabel, 3, 0);
    grid->addWidget(m_fields, 3, 1);
    grid->addWidget(add, 3, 2);
    grid->addWidget(del, 3, 3);
    grid->addWidget(m_list, 4, 0, 5, 3);
    grid->addWidget(up, 4, 3);
    grid->addWidget(down, 5, 3);
    grid->addWidget(clear, 6, 3);
    grid->addWidget(m_count, 9, 0);
    grid->addWidget(m_all, 10, 0, 1, 2);
    grid->addWidget(m_v8, 11, 0, 1, 2);
    grid->addWidget(m_custHope, 10, 2, 1, 2);
    grid->addWidget(back, 12, 0, 1, 4);
    resize(420, 560);

    connect(change, &QPushButton::clicked, this, &fCsvOutSet::pbChangeTable_Click);
    connect(open, &QPushButton::clicked, this, &fCsvOutSet::pbOpen_Click);
    connect(save, &QPushButton::clicked, this, &fCsvOutSet::pbSave_Click);
    // Connected to clicked, which setChecked does not emit. Ticking the box from code therefore
    // runs no handler, and CheckRegulationsFile calls it itself.
    connect(m_regulations, &QCheckBox::clicked, this, &fCsvOutSet::chkRegulations_Click);
    connect(add, &QPushButton::clicked, this, &fCsvOutSet::pbAdd_Click);
    connect(del, &QPushButton::clicked, this, &fCsvOutSet::pbDelete_Click);
    connect(up, &QPushButton::clicked, this, [this] { MoveField(-1); });
    connect(down, &QPushButton::clicked, this, [this] { MoveField(1); });
    connect(clear, &QPushButton::clicked, this, &fCsvOutSet::pbClear_Click);
    connect(m_all, &QCheckBox::clicked, this, [this] { m_changed = true; });
    connect(m_custHope, &QCheckBox::clicked, this, [this] { m_changed = true; });
    connect(back, &QPushButton::clicked, this, &fCsvOutSet::pbBack_Click);
}

// Fills gaps in the request before loading: no table list means all five tables, no table name
// means the first of them. The caller is disabled here and only closeEvent enables it again.
void fCsvOutSet::apply(const fCsvOutSetRequest& request, QWidget* caller) {
    m_request = request;
    if (m_request.SelectTabels.isEmpty())
        m_request.SelectTabels = kTables.join(u',');
    if (m_request.TableName.isEmpty())
        m_request.TableName = kTables.first();
    m_caller = caller;
    if (m_caller)
        m_caller->setEnabled(false);
    Form_Load();
}

QString fCsvOutSet::FileName() const { return m_file->text(); }

// The path is built with backslashes; users of it pass it through AppEnv::nativePath before they
// touch the file.
QString fCsvOutSet::settingsFile() const {
    return AppFolder() + QStringLiteral("system\\") + (m_request.SysDatFilePath.isEmpty() ? u"SysDat.ini"_qs : m_request.SysDatFilePath);
}

// Runs on opening and again after each change of table. The combo load must come first, because it
// sets m_table, on which the visible options and the reading of the file depend.
void fCsvOutSet::Form_Load() {
    LoadFieldList(true);
    // The options for all properties and the old format belong to table 0, the wishes option to
    // customers.
    m_all->setVisible(m_table == 0);
    m_v8->setVisible(m_table == 0);
    m_custHope->setVisible(m_table == 1);
    if (!m_request.PreSetFileName.isEmpty()) {
        m_file->setText(m_request.PreSetFileName);
        CheckRegulationsFile();
        ReadSetFile(m_request.PreSetFileName);
    } else {
        m_file->clear();
        m_regulations->setChecked(false);
        m_guard = false;
        // Without a preset file the list starts with every offered column.
        LoadFieldList(false);
    }
}

// Returns the column names in the order of the template query, over a database connection of its
// own. Saved codes are positions in this list, so inserting or moving a column in that query
// changes the meaning of existing settings files.
QStringList fCsvOutSet::templateColumns() const {
    QStringList out;
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    ldb::Recordset rs = db.openRecordset(ListCsv::TemplateSql(m_table), ldb::RecordsetKind::Snapshot);
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const QString name = rs.field(i).name();
        // Keeps the part after the last point: a name such as "T.備考" becomes "備考", and a name
        // without a point stays whole.
        out << name.section(u'.', -1);
    }
    rs.close();
    db.close();
    return out;
}

// Decides which columns the user may pick. It only hides entries and never shifts codes. 評価点
// depends on the configuration for tables 0 and 2, and both agent tables share the default case.
bool fCsvOutSet::offered(const QString& c) const {
    static const QStringList owner = {u"オーナーNo"_qs, u"オーナー名"_qs, u"オーナーTel"_qs, u"オーナーFax"_qs, u"オーナーEmail"_qs,
                                      u"オーナーURL"_qs, u"オーナー携帯電話"_qs};
    static const QStringList home = {u"自宅郵便番号"_qs, u"自宅住所"_qs, u"自宅Tel"_qs, u"自宅携帯電話"_qs, u"自宅Fax"_qs,
                                     u"自宅Email"_qs, u"家族構成"_qs, u"備考"_qs};
    const bool evaluation = ConfigSetting.EvaluationFunction == 1;
    switch (m_table) {
    case 0: return !owner.contains(c) && (evaluation || c != u"評価点");
    case 1: return c != u"接客状況コード";
    case 2: return c != u"オーナー名" && c != u"オーナーTel" && (evaluation || c != u"評価点");
    default: return !home.contains(c);
    }
}

// Replaces the three free columns by their configured names. Customers have their own set; all
// other tables use the property names.
QString fCsvOutSet::caption(const QString& column) const {
    const bool customer = m_table == 1;
    if (column == u"フリー1")
        return customer ? ConfigSetting.Free1Name : ConfigSetting.BukkenFree1Name;
    if (column == u"フリー2")
        return customer ? ConfigSetting.Free2Name : ConfigSetting.BukkenFree2Name;
    if (column == u"フリー3")
        return customer ? ConfigSetting.Free3Name : ConfigSetting.BukkenFree3Name;
    return column;
}

// Puts new items into a row that must already exist. The table owns them and deletes the ones they
// replace, so no pointer to an old item may be kept across this call.
void fCsvOutSet::setRow(int row, const QString& name, int code) {
    auto* no = new QTableWidgetItem(QString::number(row + 1));
    no->setTextAlignment(Qt::AlignCenter);
    no->setData(Qt::UserRole, code);
    m_list->setItem(row, 0, no);
    m_list->setItem(row, 1, new QTableWidgetItem(name));
    m_list->setItem(row, 2, new QTableWidgetItem(QString::number(code)));
}

// Restores the running numbers and the count after rows were added or removed. Every row must have
// been filled by setRow, since its first item is used without a check.
void fCsvOutSet::renumber() {
    for (int r = 0; r < m_list->rowCount(); ++r)
        m_list->item(r, 0)->setText(QString::number(r + 1));
    m_count->setText(QString::number(m_list->rowCount()) + QStringLiteral("項目"));
}

// Fills the combo when comboOnly is true, otherwise the list. It also works out m_table from the
// request. False means that the user chose to keep unsaved edits and nothing was touched.
bool fCsvOutSet::LoadFieldList(bool comboOnly) {
    if (ConfirmDiscard())
        return false;
    // The table number is the position of the name in the request's list. A name that is not there
    // gives -1, which is raised to 0.
    m_table = std::max(0, int(m_request.SelectTabels.split(u',').indexOf(m_request.TableName)));
    m_tableName->setText(DisplayName(m_table));
    QStringList columns;
    try {
        columns = templateColumns();
    } catch (const AppError& e) {
        // After the message the columns are simply empty, so the combo keeps only its blank entry,
        // or the list no rows.
        showError(e, {.title = QStringLiteral("指定テーブルクリアエラー"), .lineBreak = QStringLiteral("\r\n"), .parent = this});
    }
    if (comboOnly) {
        m_fields->clear();
        // The blank first entry lets pbAdd_Click insert an empty output column.
        m_fields->addItem(QString(), -1);
    } else {
        m_list->setRowCount(0);
    }
    // j counts the hidden columns too, so that a code stays the position in the full query. If
    // column 1 is not offered, the codes run 0, 2, 3.
    for (int j = 0; j < columns.size(); ++j) {
        if (!offered(columns[j]))
            continue;
        if (comboOnly) {
            m_fields->addItem(caption(columns[j]), j);
        } else {
            const int row = m_list->rowCount();
            m_list->setRowCount(row + 1);
            setRow(row, caption(columns[j]), j);
        }
    }
    if (!comboOnly)
        renumber();
    m_changed = false;
    return true;
}

void fCsvOutSet::ReadSetFile(const QString& path) {
    try {
        readSetFileRows(path);
    } catch (const AppError& e) {
        // The rows read before the error stay in the list.
        renumber();
        showError(e, {.title = QStringLiteral("出力設定読み込みエラー"), .lineBreak = QStringLiteral("\r\n"), .parent = this});
    }
}

// Rebuilds the list from Field1 up to the stored Count. The list is emptied first, so an error
// leaves only the rows read so far.
void fCsvOutSet::readSetFileRows(const QString& path) {
    const QString native = AppEnv::nativePath(path);
    m_list->setRowCount(0);
    const QStringList columns = templateColumns();
    const int count = IniFile::readInt(native, u"SetCount", u"Count", 0);
    for (int i = 1; i <= count; ++i) {
        // The value is cut to 16 bits with sign: 65535 becomes -1, a blank column, while 40000
        // becomes -25536 and raises the error below. A missing Field key reads as 0, the first
        // column.
        const int code = qint16(IniFile::readInt(native, u"Fields", QStringLiteral("Field%1").arg(i), 0));
        // A negative code other than -1 names no column.
        if (code < -1)
            throw VbError(9, VbError::describe(9), QStringLiteral("fCsvOutSet.ReadSetFile"));
        // Column positions are tried before picture codes, so 300 means 原紙 only while the query
        // has no column at that position.
        QString name;
        bool error = false;
        if (code == -1)
            name.clear();
        else if (code >= 0 && code < columns.size())
            name = m_table == 1 ? caption(columns[code]) : columns[code];
        else if (!pictureName(code).isEmpty())
            name = pictureName(code);
        else {
            // An unknown code is shown in red but kept in its row, so saving the list writes the
            // same code back.
            name = QStringLiteral("エラー");
            error = true;
        }
        const int row = m_list->rowCount();
        m_list->setRowCount(row + 1);
        setRow(row, name, code);
        if (error) {
            m_list->item(row, 1)->setBackground(QColor(255, 0, 0));
            m_list->item(row, 1)->setForeground(QColor(255, 255, 0));
        }
    }
    m_all->setChecked(IniFile::readInt(native, u"Fields", u"All", 0) != 0);
    m_custHope->setChecked(m_table == 1 && IniFile::readInt(native, u"Option", u"CustHopeOutPut", 0) != 0);
    m_v8->setChecked(IniFile::readInt(native, u"Format", u"V8", 0) != 0);
    renumber();
    m_changed = false;
}

// A file without the OutPutMode key reads as 0 and so passes for table 0 only. This is what lets a
// new file name open there.
bool fCsvOutSet::IsTableSetFile(const QString& path) const {
    return IniFile::readInt(AppEnv::nativePath(path), u"Type", u"OutPutMode", 0) == m_table;
}

// Ticks the box if the current file is the stored default of this table. The two texts must match
// exactly, and callers set the file name before calling.
void fCsvOutSet::CheckRegulationsFile() {
    const QString stored = IniFile::readString(AppEnv::nativePath(settingsFile()), u"OutPutCSV",
                                               QStringLiteral("RegulationsFile_") + m_request.TableName);
    if (!stored.isEmpty() && stored == m_file->text()) {
        // The guard keeps chkRegulations_Click from showing its completion message, as the user
        // has not clicked anything.
        m_guard = true;
        m_regulations->setChecked(true);
        chkRegulations_Click();
        m_guard = false;
    } else {
        m_regulations->setChecked(false);
    }
}

// Writes the list in the form that readSetFileRows expects. Any failure ends in error 75, which
// the caller must catch.
void fCsvOutSet::WriteSetFile(const QString& path) {
    const QString native = AppEnv::nativePath(path);
    const QList<int> codes = ItemCodes();
    QList<std::pair<QString, std::optional<QString>>> fields;
    // Keys count from 1 while rows count from 0, so row 0 is stored as Field1.
    for (int i = 0; i < codes.size(); ++i)
        fields.append({QStringLiteral("Field%1").arg(i + 1), QString::number(codes[i])});
    // The file is not emptied: Field keys of a longer earlier list stay, and readers stop at Count.
    fields.append({QStringLiteral("All"), QString::number(m_all->isChecked() ? 1 : 0)});
    // Once a write fails, the later ones are left out through the && chain. Sections written
    // before that stay in the file.
    bool ok = IniFile::writeKeys(native, u"SetCount", {{QStringLiteral("Count"), QString::number(codes.size())}});
    ok = ok && IniFile::writeKeys(native, u"Fields", fields);
    // CustHopeOutPut is written for customers only, and V8 below for properties only.
    if (m_table == 1)
        ok = ok && IniFile::writeKeys(native, u"Option", {{QStringLiteral("CustHopeOutPut"), QString::number(m_custHope->isChecked() ? 1 : 0)}});
    ok = ok && IniFile::writeKeys(native, u"Type", {{QStringLiteral("OutPutMode"), QString::number(m_table)}});
    if (m_table == 0)
        ok = ok && IniFile::writeKeys(native, u"Format", {{QStringLiteral("V8"), QString::number(m_v8->isChecked() ? 1 : 0)}});
    if (!ok)
        throw VbError(75, QStringLiteral("パス名が無効です。"));
}

// True means stop: the user answered No to going on. With no file name or no change it returns
// false without asking. No is the default button, so a quick Enter keeps the edits.
bool fCsvOutSet::ConfirmDiscard() {
    if (m_file->text().isEmpty() || !m_changed)
        return false;
    return MsgBox::show(QStringLiteral("このまま操作を続行すると、CSV出力設定変更の作業は中断されます。\r\n\r\n"
                                       "操作を中止する場合は「いいえ」をクリックし、\r\n『 保存 』ボタンで設定を保存してください。"),
                        MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                        QStringLiteral("CSV出力設定変更確認"), this)
           == MsgBox::vbNo;
}

QStringList fCsvOutSet::ItemNames() const {
    QStringList out;
    for (int r = 0; r < m_list->rowCount(); ++r)
        out << m_list->item(r, 1)->text();
    return out;
}

// Codes in the order shown, which is the order in which they are saved.
QList<int> fCsvOutSet::ItemCodes() const {
    QList<int> out;
    for (int r = 0; r < m_list->rowCount(); ++r)
        out << m_list->item(r, 0)->data(Qt::UserRole).toInt();
    return out;
}

// Inserts above the current row, or at the top if there is none. The new row becomes the current
// one, so adding A and then B gives B above A.
void fCsvOutSet::pbAdd_Click() {
    const int row = m_list->rowCount() == 0 || m_list->currentRow() < 0 ? 0 : m_list->currentRow();
    const QString text = m_fields->currentText();
    // Entry 0 is the blank one, so it yields -1 just like an empty text.
    const int code = !text.isEmpty() && m_fields->currentIndex() > 0 ? m_fields->currentData().toInt() : -1;
    m_list->insertRow(row);
    setRow(row, text, code);
    renumber();
    m_list->setCurrentCell(row, 1);
    m_list->selectRow(row);
    m_changed = true;
}

void fCsvOutSet::pbDelete_Click() {
    QList<int> rows;
    for (const QModelIndex& i : m_list->selectionModel()->selectedRows())
        rows << i.row();
    if (rows.isEmpty() || m_list->currentRow() < 0) {
        MsgBox::show(QStringLiteral("削除する項目を選択してください。"), MsgBox::vbCritical, QStringLiteral("削除項目未選択"), this);
        return;
    }
    // The selection model promises no order, and both the removal and the later cursor position
    // need sorted rows.
    std::sort(rows.begin(), rows.end());
    // The question about 種別 comes before the first removal, so a cancel leaves the whole list as
    // it was.
    for (int r : rows)
        if (m_list->item(r, 1)->text() == u"種別"
            && MsgBox::show(QStringLiteral("種別を削除するとCSV取込ができなくなります。\r\n\r\n削除してもよろしいですか？"),
                            MsgBox::vbOKCancel | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                            QStringLiteral("種別削除確認"), this)
                   != MsgBox::vbOK)
            return;
    // Removal goes from the bottom up, because each removed row shifts those below it. For rows 2
    // and 5, taking 5 first leaves 2 in its place.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (*it < m_list->rowCount())
            m_list->removeRow(*it);
    renumber();
    // The cursor goes to the row that moved into the first gap; if the end of the list was removed
    // there is no such row.
    if (rows.first() < m_list->rowCount())
        m_list->setCurrentCell(rows.first(), 1);
    m_changed = true;
}

// Swaps the current row with its neighbour: step -1 moves it up, 1 moves it down. At either end a
// message appears and nothing changes.
void fCsvOutSet::MoveField(int step) {
    const int row = m_list->currentRow();
    if (row < 0) {
        MsgBox::show(QStringLiteral("移動させる項目を選択してください。"), MsgBox::vbCritical, QStringLiteral("移動項目未選択"), this);
        return;
    }
    const int other = row + step;
    if (other < 0 || other >= m_list->rowCount()) {
        MsgBox::show((step < 0 ? QStringLiteral("最上位") : QStringLiteral("最下位")) + QStringLiteral("です。"),
                     MsgBox::vbExclamation, QStringLiteral("範囲外"), this);
        return;
    }
    // Name and code are copied out first, since the next setRow deletes the items they come from.
    const QString name = m_list->item(row, 1)->text();
    const int code = m_list->item(row, 0)->data(Qt::UserRole).toInt();
    setRow(row, m_list->item(other, 1)->text(), m_list->item(other, 0)->data(Qt::UserRole).toInt());
    setRow(other, name, code);
    renumber();
    m_list->setCurrentCell(other, 1);
    m_list->selectRow(other);
    m_list->scrollToItem(m_list->item(other, 1));
}

// Clearing means going back to the full list of offered columns, not to an empty one.
void fCsvOutSet::pbClear_Click() { LoadFieldList(false); }

void fCsvOutSet::pbChangeTable_Click() {
    if (ConfirmDiscard())
        return;
    // Changes reach this point only if the user agreed to go on. The save dialog is then offered,
    // and cancelling it does not hold up the switch.
    if (!m_file->text().isEmpty() && m_changed)
        pbSave_Click();
    const QStringList tables = m_request.SelectTabels.split(u',');
    // Goes round the tables of the request: with five tables, 4 is followed by 0. The lower bound
    // of 1 keeps the divisor from being zero.
    const int next = (m_table + 1) % int(std::max<qsizetype>(1, tables.size()));
    // Must be cleared before Form_Load, whose LoadFieldList would otherwise ask about the same
    // edits again.
    m_changed = false;
    m_request.TableName = tables.value(next);
    // The new table starts with its own default file; if none is stored, the text is empty and
    // Form_Load lists all offered columns.
    m_request.PreSetFileName = IniFile::readString(AppEnv::nativePath(settingsFile()), u"OutPutCSV",
                                                   QStringLiteral("RegulationsFile_") + m_request.TableName);
    Form_Load();
    m_fields->setFocus();
}

void fCsvOutSet::pbOpen_Click() {
    if (ConfirmDiscard())
        return;
    const QString folder = AppFolder() + QStringLiteral("system\\output\\");
    QDir().mkpath(AppEnv::nativePath(folder));
    FileChooser::OpenRequest request;
    request.title = QStringLiteral("出力設定ファイルを開く");
    request.folder = AppEnv::nativePath(folder);
    request.filter = Extension(m_table) + QStringLiteral("ファイル (*.") + Extension(m_table) + u')';
    request.defaultSuffix = Extension(m_table);
    request.anyFile = true;   // a new name opens an empty list where the table allows it
    const QString path = FileChooser::openFile(request, this);
    if (path.isEmpty())
        return;
    // The data folder current again when the opening ends, also after an error.
    const auto backHome = qScopeGuard([] { AppEnv::makeAppFolderCurrent(); });
    try {
        // The table type is checked before the window changes, so a file for another table leaves
        // name and list untouched.
        if (!IsTableSetFile(path)) {
            MsgBox::show(QStringLiteral("指定したファイルは") + DisplayName(m_table) + QStringLiteral("用ではありません"),
                         MsgBox::vbCritical, QStringLiteral("読込みエラー"), this);
            return;
        }
        m_regulations->setChecked(false);
        m_file->setText(path);
        CheckRegulationsFile();
        ReadSetFile(path);
    } catch (const AppError& e) {
        showError(e, {.title = QStringLiteral("エラー情報"), .numberLabel = QStringLiteral("ErrNo："), .lineBreak = QStringLiteral("\r\n"), .parent = this});
    }
}

// Always asks for a name and suggests the current one without its last ending: "a.b.set" is
// offered as "a.b".
void fCsvOutSet::pbSave_Click() {
    const QString folder = AppFolder() + QStringLiteral("system\\output\\");
    QDir().mkpath(AppEnv::nativePath(folder));
    FileChooser::SaveRequest request;
    request.title = QStringLiteral("出力設定ファイルを保存");
    request.folder = AppEnv::nativePath(folder);
    request.fileName = QFileInfo(m_file->text()).completeBaseName();
    request.filter = Extension(m_table) + QStringLiteral("ファイル (*.") + Extension(m_table) + u')';
    request.defaultSuffix = Extension(m_table);
    const QString path = FileChooser::saveFile(request, this);
    if (path.isEmpty())
        return;
    m_file->setText(path);
    try {
        WriteSetFile(path);
    } catch (const AppError& e) {
        showError(e, {.title = QStringLiteral("出力設定保存エラー"), .lineBreak = QStringLiteral("\r\n"), .parent = this});
        // After a failed write m_changed keeps its value, so unsaved edits are still asked about.
        return;
    }
    // The name may have changed in the dialog, so a ticked box stores the new path as the default.
    if (m_regulations->isChecked())
        chkRegulations_Click();
    AppEnv::makeAppFolderCurrent();  // the dialog may have moved it
    mLogData::Write(QStringLiteral("設定保存"), QStringLiteral("ＣＳＶ出力設定"), QFileInfo(path).fileName(), DisplayName(m_table));
    MsgBox::show(QStringLiteral("出力設定ファイルを正常に保存しました。"), MsgBox::vbInformation, QStringLiteral("出力設定ファイル保存OK"), this);
    m_changed = false;
}

// Stores the current file as the default for this table. Unticking returns at once and leaves the
// stored key as it is.
void fCsvOutSet::chkRegulations_Click() {
    if (!m_regulations->isChecked())
        return;
    if (m_file->text().isEmpty()) {
        MsgBox::show(QStringLiteral("既定ファイルが設定されていません。"), MsgBox::vbExclamation, QStringLiteral("既定ファイル無し"), this);
        m_regulations->setChecked(false);
        return;
    }
    try {
        IniFile::requireWritten(IniFile::writeString(AppEnv::nativePath(settingsFile()), u"OutPutCSV",
                                                     QStringLiteral("RegulationsFile_") + m_request.TableName, m_file->text()),
                                QStringLiteral("fCsvOutSet.chkRegulations_Click"));
    } catch (const AppError& e) {
        // The file did not take the key: no default file is set.
        showError(e, {.title = QStringLiteral("既定ファイル設定"), .parent = this});
        m_regulations->setChecked(false);
        return;
    }
    // Backslashes are turned into slashes for the message, because QFileInfo splits on them only
    // under Windows. "output\a.set" is shown as "a" everywhere.
    if (!m_guard)
        MsgBox::show(m_request.TableName + QStringLiteral("テーブルのＣＳＶ出力既定ファイルを『 ")
                         + QFileInfo(QString(m_file->text()).replace(u'\\', u'/')).completeBaseName() + QStringLiteral(" 』 に設定しました。"),
                     MsgBox::vbInformation, QStringLiteral("既定ファイル設定完了"), this);
}

// The flag must be set before close, as closeEvent reads it to tell this button from any other way
// of closing.
void fCsvOutSet::pbBack_Click() {
    m_back = true;
    close();
}

// Hands the list screen the file name after pbBack_Click and an empty one otherwise. The caller is
// enabled in both branches, with or without a list screen, and before RefreshCSVSet runs; leaving
// it out of one would lock that window.
void fCsvOutSet::closeEvent(QCloseEvent* e) {
    if (IEstPrnt* screen = IEstPrnt::loaded()) {
        screen->setOutPutCSVFileName(m_back ? m_file->text() : QString());
        if (m_caller)
            m_caller->setEnabled(true);
        screen->RefreshCSVSet(m_request.TableName);
    } else if (m_caller) {
        m_caller->setEnabled(true);
    }
    e->accept();
}
