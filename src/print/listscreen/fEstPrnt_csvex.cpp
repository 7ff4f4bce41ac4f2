// fEstPrnt: the CSV export of the list shown (pbCsvEx) and its record writer. The
// command checks the right, the CSV password, the rows, the ticks and the table's CSV
// settings file, asks, builds the list's query and asks for the file; the writer reads
// the column list of the settings file and writes the header and one line per ticked
// record (found through one hash of key -> first grid row, built once per export).
//
// The file goes through ListCsv::Output (a QSaveFile): a failed export keeps an existing
// file of that name as it was, shows its error box and writes no operation-log record.

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <optional>
#include <utility>

#include "core/accounts/IStoreContext.h"
#include "core/accounts/cPassWord.h"
#include "core/dialogs/dProgressBox.h"
#include "core/log/ErrorInfo.h"
#include "core/log/mLogData.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mQuery.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbComboBox.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbError.h"
#include "print/csv/CsvLookups.h"
#include "print/csv/ListCsv.h"
#include "print/csv/ListCsvLine.h"
#include "print/listscreen/fEstPrnt.h"
#include "print/report/ReportSettings.h"
#include "property/search/cSQLEstBuilder.h"
#include "property/search/cSQLUtilities.h"
#include "ui/grid/FlexGrid.h"
#include "ui/WaitPointer.h"

namespace {

// Exports the list in the grid to a CSV file. pbCsvEx_Click makes the checks, settles the list
// kind, builds the query, asks for the file and hands an open recordset to WriteListCsv, or to
// WriteListCsvAllClasses when the builder's class pattern is 8. Both writers first turn the grid's
// marks into a table of key and tick, then walk the recordset and write the records that table
// lets through. They show their own error box and report through mainWritten whether the main file
// was committed, which decides about the log record.
const QString kCheck = QStringLiteral("選択");
const QString kOn = QStringLiteral("■");
// A settings file whose name holds this word writes the partners' form of the comments.
const QString kPartnerWord = QStringLiteral("提携");

QString settingsMissingText() {
    return QStringLiteral("CSV出力設定が未設定です。\r\n\r\n『 CSV設定ボタン 』からCSV出力設定を行ってください。");
}

// Gives the index into CsvSettingFiles: kind 3 gives 1, 4 gives 2, 6 gives 3 and 7 gives 4. Kinds
// 0, 1, 2, 5 and the extract kind 8 all give 0, so the property lists share one settings file.
int tableOfKind(int kind) {
    switch (kind) {
    case 3: return 1;
    case 4: return 2;
    case 6: return 3;
    case 7: return 4;
    default: return 0;
    }
}

// Keeps the order of the query's fields, because the column codes of a settings file are numbered
// by it.
QStringList fieldNames(ldb::Recordset& rs) {
    QStringList names;
    for (int i = 0; i < rs.fieldCount(); ++i)
        names << rs[i].name();
    return names;
}

} // namespace

QString fEstPrnt::GetCsvColumnList(const QString& settingsFile, const QStringList& templateFields, int v8, int tokenMode) const {
    return ListCsv::ColumnList(settingsFile, templateFields, v8, tokenMode, [](const QString& n) { return AgentColumnName(n); });
}

// Uses the same mapping as tableOfKind, so the template and the settings file belong to the same
// table. A change to one mapping has to be made in both.
QString fEstPrnt::CsvTemplateSql(int kind) const {
    return ListCsv::TemplateSql(kind == 3 ? 1 : kind == 4 ? 2 : kind == 6 ? 3 : kind == 7 ? 4 : 0);
}

QString fEstPrnt::CsvListName(int kind) const {
    if (kind == 6)
        return QStringLiteral("元付業者一覧");
    if (kind == 7)
        return QStringLiteral("客付業者一覧");
    if (kind == 3 && findChild<QCheckBox*>(QStringLiteral("chkConvert"))->isChecked())
        return QStringLiteral("移行") + optPrint(3)->text().trimmed();
    // Kinds outside 0 to 5 that were not answered above, such as 8, take the text of button 0.
    return optPrint(kind >= 0 && kind <= 5 ? kind : 0)->text().trimmed();
}

// Expects records open. It is closed here only after the main file was committed; after a failure
// it may still be open, and the caller has to close it. The method throws no std::exception from
// the export itself: the catch turns it into a box and false.
bool fEstPrnt::WriteListCsv(int kind, const QString& outputPath, ldb::Recordset& records, const QString& listSql,
                            bool orvotMode, bool sproutMode, bool* mainWritten) {
    if (mainWritten != nullptr)
        *mainWritten = false;
    // Neither partner mode is on. Only then is a settings file demanded, and only then do the side
    // files follow the main one.
    const bool ordinary = !orvotMode && !sproutMode;
    const QString settings = CsvSettingFiles[std::size_t(tableOfKind(kind))];
    if (ordinary && settings.trimmed().isEmpty()) {
        MsgBox::show(settingsMissingText(), MsgBox::vbCritical, QStringLiteral("CSV出力設定未設定"), this);
        return false;
    }
    bool progress = false;
    try {
        if (!m_db.isSet())
            mShellKt::OpenMainDatabase(m_db);
        // the column list
        QStringList templateFields;
        {
            // Opened for its field names alone; no row is read.
            ldb::Recordset tpl = m_db.openRecordset(CsvTemplateSql(kind), ldb::RecordsetKind::ForwardOnly);
            templateFields = fieldNames(tpl);
            tpl.close();
        }
        ListCsv::LineOptions options;
        options.kind = kind;
        options.orvot = orvotMode;
        options.sprout = sproutMode;
        QString list;
        if (sproutMode) {
            list = m_handOffColumns;
        } else if (orvotMode) {
            // Only kind 0 follows the settings file chosen on the screen here. Customers and the
            // remaining kinds have fixed files.
            const QString file = kind == 3   ? AppFolder() + QStringLiteral("system\\output\\Orvot.setPK")
                                 : kind == 0 ? CsvSettingFiles[0]
                                             : AppFolder() + QStringLiteral("system\\output\\Orvot.setPG");
            list = GetCsvColumnList(file, templateFields, 0, 0);
        } else if (ListCsv::isPropertyKind(kind)) {
            // Kept in options because the value is used twice: for choosing the columns here and
            // later for making the lines.
            options.v8 = ListCsv::SettingValue(settings, QStringLiteral("Format"), QStringLiteral("V8"));
            const int token = ListCsv::SettingValue(settings, QStringLiteral("Format"), QStringLiteral("TokenMode"));
            list = GetCsvColumnList(settings, templateFields, options.v8, token);
        } else if (kind == 3 && findChild<QCheckBox*>(QStringLiteral("chkConvert"))->isChecked()) {
            // The conversion export has a fixed set and order of columns. The check at the top
            // still demands a settings file, although no column is taken from it.
            list = QStringLiteral("顧客種別,顧客番号,氏名,性別,年齢,人員,氏名フリガナ,Email,Email2,Email3,Email送信,Email送信2,Email送信3,"
                                  "TEL,FAX,携帯電話,携帯Email,職業,勤務先,郵便番号,住所,生年月日,メモ,接客履歴,賃貸顧客,旧住所,URL");
        } else {
            list = GetCsvColumnList(settings, templateFields, 0, 0);
        }
        // Decided by the text of the label on the screen, not by the settings path, so the label
        // has to be up to date before an export.
        options.partnerFormat = findChild<QLabel*>(QStringLiteral("lblOutPutCSV"))->text().contains(kPartnerWord);
        const QStringList names = list.split(u',');

        // These callbacks run queries on m_db and are passed on only in the record-by-record loop
        // below. The threaded run gets none of them, which is why it is limited to plans that need
        // only the record.
        ListCsv::LineLookups lookups;
        lookups.imageByItem = [](const QString& item, qint64 number, qint64 cls, int order) {
            return CsvLookups::ImagePathByItemName(item, number, cls, order);
        };
        // A number without a row in the table gives an empty name, not an error.
        lookups.contractedName = [this](qint64 number) {
            ldb::Recordset rs = m_db.openRecordset(QStringLiteral("SELECT 物件名 FROM T_取扱物件 WHERE 物件番号=?"),
                                                   ldb::RecordsetKind::Snapshot, 0, {number});
            return rs.eof() ? QString() : rs[u"物件名"].text();
        };
        lookups.partnerImage = [this](const QString& column, const ldb::Recordset& record) {
            return CsvLookups::GetPartnerImagePath(m_db, column, record);
        };
        lookups.featureFlag = [this](const QString& feature, const QString& code, int propertyKind) {
            return CsvLookups::GetFeatureFlag(m_db, feature, code, propertyKind);
        };
        lookups.latLng = [this](const QString& column, qint64 number) { return CsvLookups::GetLatLngValue(m_db, column, number); };

        // the rows of the grid by key: the first row of each key decides
        QStringList keyNames;
        // A sent list row is told apart by property and customer together; with the property
        // number alone, one customer's tick would decide for another customer's row.
        if (ListCsv::isPropertyKind(kind))
            keyNames = {QStringLiteral("物件番号")};
        else if (kind == 3)
            keyNames = {QStringLiteral("顧客番号")};
        else if (kind == 4)
            keyNames = {QStringLiteral("物件番号"), QStringLiteral("顧客番号")};
        else
            keyNames = {QStringLiteral("業者No")};
        QList<int> keyCols;
        for (const QString& k : keyNames)
            keyCols << m_grid->ColIndex(k);
        const int check = m_grid->ColIndex(kCheck);
        // a key of one column is its text; of two, the texts each closed by 0x1F
        const bool oneKey = keyNames.size() == 1;
        QHash<QString, bool> ticked;
        // Kind 8 takes every record and needs no ticks. When the mark column or a key column is
        // not in the grid, the table stays empty and takes() turns every record down.
        if (kind != 8 && check > 0 && !keyCols.contains(-1)) {
            ticked.reserve(m_grid->Rows());
            QString key;
            // Row 0 holds the headings, so the records begin at 1.
            for (int r = 1; r < m_grid->Rows(); ++r) {
                if (oneKey) {
                    key = m_grid->TextMatrix(r, keyCols[0]);
                } else {
                    // The closing character keeps pairs apart: 1 with 23 and 12 with 3 would both
                    // join to 123 without it.
                    key.clear();
                    for (int c : keyCols) {
                        key += m_grid->TextMatrix(r, c);
                        key += QChar(0x1f);
                    }
                }
                // one look-up: the key's entry is made (false) only when it is new
                const qsizetype known = ticked.size();
                // With two rows of key 10, the first marked ■ and the second □, the table grows
                // only at the first row, so the entry stays true.
                bool& on = ticked[key];
                if (ticked.size() != known)
                    on = m_grid->TextMatrix(r, check) == kOn;
            }
        }

        // The total has to match what will be counted: all records for kind 8, which ignores the
        // ticks, otherwise the ticked rows.
        dProgressBox::instance().OpenWindow(this, QStringLiteral("CSVデータ作成中・・・"),
                                            int(kind == 8 ? records.recordCount() : CheckedCount()),
                                            QStringLiteral("CSVデータ作成"), false, false);
        progress = true;
        ListCsv::Output out(outputPath);
        out.open();
        out.writeLine(ListCsv::HeaderLine(names));
        int written = 0;
        // Positions are looked up once for the whole run; where one is negative, takes() falls
        // back to asking the record by name.
        QList<int> keyFields;
        for (const QString& k : std::as_const(keyNames))
            keyFields << records.fieldIndex(k);
        // whether a record is written: a record whose key has no row of the list is not
        // (reads only the record given, the key names and the table of ticks)
        const auto takes = [&](const ldb::Recordset& record) {
            if (kind == 8)
                return true;
            const auto text = [&](qsizetype k) {
                return (keyFields.at(k) >= 0 ? record.field(keyFields.at(k)) : record[keyNames.at(k)]).text();
            };
            QString key;
            if (oneKey) {
                key = text(0);
            } else {
                for (qsizetype k = 0; k < keyNames.size(); ++k) {
                    key += text(k);
                    key += QChar(0x1f);
                }
            }
            // value() adds no entry for an unknown key, unlike operator[]. The lambda is handed to
            // LineRun, so it must leave the shared table unchanged.
            return std::as_const(ticked).value(key, false);
        };
        // a long list whose lines need nothing but the record is made on a few threads,
        // piece by piece in record order, while the pieces made are written
        constexpr long kThreadedRecords = 512;
        constexpr int kPieceRecords = 128;
        std::optional<ListCsv::LinePlan> plan;
        // From 512 records on the plan is made up front, to learn whether threads can be used.
        // With 511 or fewer it waits for the first written record, so a short run without a ticked
        // record never makes one.
        if (records.recordCount() >= kThreadedRecords)
            plan.emplace(names, records, options);
        // If a line needs a look-up or the recordset offers no row reader, the loop in the else
        // branch does the work with the plan already made.
        if (plan && plan->needsOnlyTheRecord() && ldb::rowReader(records).isSet()) {
            ListCsv::LineRun run(*plan, records, takes, ListCsv::LineRun::threadsToUse(), kPieceRecords);
            while (const ListCsv::LineRun::Piece* piece = run.next()) {
                // The lines a piece did finish are written first, then its error is thrown on this
                // thread, so that it reaches the catch below like an error of the plain loop.
                out.writeCp932Lines(piece->lines, piece->count);
                if (piece->error)
                    std::rethrow_exception(piece->error);
                // events run once for each record the piece went through, and the count
                // moves on by each record written
                for (int i = piece->count; i < piece->records; ++i)
                    QCoreApplication::processEvents();
                // A piece of 128 records with 40 lines ran the event loop 88 times above and moves
                // the count on 40 times here.
                for (int i = 0; i < piece->count; ++i)
                    dProgressBox::instance().ShowWindow(++written);
            }
        } else {
            // the columns resolved against the records' fields once, at the first written line
            QByteArray line;
            // events run once a record: for a written one through the progress window
            for (records.moveFirst(); !records.eof(); records.moveNext()) {
                // Skipped records still let events run, so a long stretch without ticks does not
                // freeze the window.
                if (!takes(records)) {
                    QCoreApplication::processEvents();
                    continue;
                }
                dProgressBox::instance().ShowWindow(++written);
                if (!plan)
                    plan.emplace(names, records, options);
                plan->line(records, lookups, line);
                out.writeCp932Line(line);
            }
        }
        // Comes before the side files on purpose: from here on the main file stands, and
        // mainWritten stays true even if one of them throws.
        out.commit();
        if (mainWritten != nullptr)
            *mainWritten = true;
        records.close();
        if (ordinary && (kind == 0 || kind == 8))
            WriteMasterCsvs();
        // The wishes file needs an ordinary customer export, the conversion box unticked and
        // CustHopeOutPut set to 1. This is the only use of listSql in the method.
        if (ordinary && kind == 3 && !findChild<QCheckBox*>(QStringLiteral("chkConvert"))->isChecked()
            && ListCsv::SettingValue(settings, QStringLiteral("Option"), QStringLiteral("CustHopeOutPut")) == 1)
            WriteCustomerWishCsv(listSql, outputPath);
        dProgressBox::instance().CloseWindow();
        return true;
    } catch (const std::exception& e) {
        // The progress window is closed before the message box opens; isLoaded() also covers one
        // that was loaded before this call got as far as opening its own.
        if (progress || dProgressBox::isLoaded())
            dProgressBox::instance().CloseWindow();
        const ErrorInfo info = errorInfo(e);
        MsgBox::show(QStringLiteral("Csv出力中に予期せぬエラーが発生しました。\r\nErrNumber：") + QString::number(info.number)
                         + QStringLiteral("\r\nErrDescription：") + info.description + QStringLiteral("\r\n"),
                     MsgBox::vbCritical, QStringLiteral("Csv出力エラー"), this);
        return false;
    }
}

// Needs m_db open. It has no catch of its own: an exception goes to the writer that called it,
// which shows its box and returns false although the main file is already in place.
void fEstPrnt::WriteMasterCsvs() {
    const QString day = Clock::now().toString(QStringLiteral("yyMMdd"));
    for (const ListCsv::MasterFile& master : ListCsv::MasterFiles()) {
        ldb::Recordset rs = m_db.openRecordset(master.sql, ldb::RecordsetKind::Snapshot);
        // A master table without rows makes no file, not even one with the heading, and an
        // existing file of that name is left alone.
        if (rs.eof())
            continue;
        ListCsv::Output out(AppFolder() + QStringLiteral("Output\\") + day + master.suffix);
        out.open();
        out.writeLine(master.fields.join(u','));
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (const QString& f : master.fields)
                cells << u'"' + rs[f].text() + u'"';
            out.writeLine(cells.join(u','));
        }
        out.commit();
    }
}

void fEstPrnt::EndCsvRun(std::optional<WaitPointer>& wait) {
    wait.reset();
    if (dProgressBox::isLoaded())
        dProgressBox::instance().CloseWindow();
}

// kind starts as the format index of the list shown and becomes 8 once an extract table over all
// properties was made. The query, the file name and the writer's use of ticks all follow the
// changed value, so the order of the blocks matters.
void fEstPrnt::pbCsvEx_Click() {
    if (!StoreContext().CheckFormAccessAuthority()) {
        MsgBox::show(QStringLiteral("権限がありません。"), MsgBox::vbCritical, QStringLiteral("CSV出力権限無し"), this);
        return;
    }
    if (!PassWord().ShowInput(2))
        return;
    if (m_grid->Rows() <= 1) {
        MsgBox::show(QStringLiteral("データがありません。"), MsgBox::vbCritical, QStringLiteral("CSV出力データ０件"), this);
        return;
    }
    // Comes from the property settings file. The value 1 makes kinds 0 and 1 export an extract
    // table over all properties instead of the ticked rows.
    const int all = ListCsv::SettingValue(CsvSettingFiles[0], QStringLiteral("Fields"), QStringLiteral("All"));
    int kind = GetFormatIndex();
    // Taken before kind can turn into 8, because CsvListName would then answer with the text of
    // button 0 even for another list.
    const QString listName = CsvListName(kind);
    // Stays empty while the question and the file dialog are open and is set only once a file was
    // chosen. cleanUp may be called in either state.
    std::optional<WaitPointer> wait;
    const auto cleanUp = [&wait] { EndCsvRun(wait); };
    try {
        if (CheckedCount() <= 0 && all == 0) {
            MsgBox::show(QStringLiteral("CSV出力するデータの選択欄にチェックを付けてください。"), MsgBox::vbCritical,
                         QStringLiteral("選択データなし"), this);
            return;
        }
        const bool propertyButton = optPrint(0)->isChecked() || optPrint(1)->isChecked() || optPrint(2)->isChecked()
                                    || optPrint(5)->isChecked();
        // The writers check their settings file too; asking here spares the user the confirmation,
        // the extraction and the file dialog.
        if ((CsvSettingFiles[0].isEmpty() && propertyButton) || (CsvSettingFiles[2].isEmpty() && optPrint(4)->isChecked())
            || (CsvSettingFiles[1].isEmpty() && optPrint(3)->isChecked())
            || (optPrint(6)->isChecked() && CsvSettingFiles[agentButton(0)->isChecked() ? 3 : 4].isEmpty())) {
            MsgBox::show(settingsMissingText(), MsgBox::vbCritical, QStringLiteral("CSV出力設定未設定"), this);
            return;
        }
        if (MsgBox::show(listName + QStringLiteral("をＣＳＶファイルに出力します。\r\nよろしいですか？"),
                         MsgBox::vbExclamation | MsgBox::vbOKCancel, QStringLiteral("ＣＳＶファイル出力"), this)
            == MsgBox::vbCancel)
            return;
        if (!m_db.isSet())
            mShellKt::OpenMainDatabase(m_db);

        // ListPrintItems is shared with the print side: the items it held are replaced by the
        // columns of the CSV. Both branches that use this call MakeExtractTable right after it, so
        // the extract follows the CSV's columns.
        const auto fillItemsWithColumns = [this] {
            QStringList fields;
            {
                ldb::Recordset tpl = m_db.openRecordset(mQuery::GetBukkenCsvSql(), ldb::RecordsetKind::ForwardOnly);
                fields = fieldNames(tpl);
                tpl.close();
            }
            ListPrintItems.clear();
            for (const QString& name : GetCsvColumnList(CsvSettingFiles[0], fields, 0, 0).split(u','))
                ListPrintItems << ListPrintItem{name, QString(), QString(), QString()};
        };
        if (kind == 0 && all == 1) {
            fillItemsWithColumns();
            {
                WaitPointer extracting;
                MakeExtractTable(true);
            }
            // From here on the query reads 抜取表 and the writer takes each record without looking at
            // the ticks.
            kind = 8;
        } else if (kind == 1) {
            SetPrintHeader(1);
            // LoadPrintPattern shows its own message when it fails. The items it loads are
            // replaced by fillItemsWithColumns just below; the print mode it sets remains.
            if (!LoadPrintPattern())
                return;
            WaitPointer extracting;
            fillItemsWithColumns();
            MakeExtractTable(all == 1);
            if (all == 1)
                kind = 8;
        } else if (kind == 2 || kind == 5) {
            const auto* pattern = findChild<VbComboBox*>(QStringLiteral("CombPattern"));
            // No chosen entry and a negative item value both give pattern 0.
            const int number = pattern->listIndex() >= 0 ? std::max(0, int(pattern->itemData(pattern->listIndex()))) : 0;
            // Only the existence of the pattern's row is asked; its values are not read. The paper
            // index becomes a flag: 0 is false, any other index true.
            ldb::Recordset check = m_db.openRecordset(
                QStringLiteral("SELECT * FROM 一覧表マスタ WHERE 区分=? AND 印刷モード=? AND パターン=?"), ldb::RecordsetKind::Snapshot,
                0, {kind, findChild<VbComboBox*>(QStringLiteral("CombPaperSize"))->listIndex() != 0, number});
            const bool found = !check.eof();
            check.close();
            if (!found) {
                MsgBox::show(QStringLiteral("印刷設定が見つかりません。"), MsgBox::vbCritical, QStringLiteral("印刷設定読み込みエラー"), this);
                return;
            }
        }

        // the export query
        ldb::Database second;
        // Declared after second, so it is destroyed before the connection it may be reading from.
        ldb::Recordset prepared;
        // There are four sort settings, one for each kind from 0 to 3; a kind of 5 would take
        // entry 3 and -1 entry 0.
        SortSetting& sort = SortSettings[std::size_t(std::clamp(m_syubetu, 0, 3))];
        cSQLUtilities& u = m_builder->Utilities();
        QString query;
        if (kind == 1 || kind == 8) {
            // The replacement works on the query's text, so every mention of the table, also in
            // front of a column name, moves to the extract table.
            const QString base = u.GetQueryCollection(QStringLiteral("lst0")).replace(QStringLiteral("T_取扱物件"), QStringLiteral("抜取表"));
            // The saved sort columns are merged with a default set, and OrderList drops those the
            // query does not have. If none is left, the query gets no ORDER BY.
            const QString order = OrderList(m_db, base, mShellKt::MergeCommaList(sort.Items, QStringLiteral("沿線番号,駅番号,賃料,バス,徒歩")),
                                            sort.Mode);
            query = base + (order.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + order);
        } else if (kind == 0 || kind == 2 || kind == 5) {
            if (kind == 2) {
                // The position in this array is the list index of ComGyosya, so both must keep the
                // same order. No selection (-1) is clamped to the first entry.
                static const char16_t* const agentSorts[] = {u"元付業者Tel", u"元付業者名", u"元付業者No", u"元付業者フリガナ"};
                const int by = std::clamp(findChild<VbComboBox*>(QStringLiteral("ComGyosya"))->listIndex(), 0, 3);
                const QString agentSort = QString::fromUtf16(agentSorts[by]);
                const QString direction =
                    findChild<VbComboBox*>(QStringLiteral("CombSortMode"))->listIndex() == 1 ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
                QString select = u.GetSelectPhrase(m_builder->Build(true, false, QString()));
                select = select.mid(select.indexOf(u' ') + 1).trimmed();  // the columns after SELECT
                // The sort below refers to the agent column, so it is added to the selected
                // columns when their text does not mention it yet.
                if (!select.contains(agentSort))
                    select += QStringLiteral(", ") + agentSort;
                m_builder->setSelectParts(select);
                // The agent column leads and the kind's own sort follows, which keeps the
                // properties of one agent together.
                m_builder->setSortParts(agentSort + QStringLiteral(", ") + sort.Items);
                m_builder->setOrderParts(direction);
            } else {
                m_builder->setSortParts(sort.Items);
                m_builder->setOrderParts(sort.Mode);
            }
            // Build works from the parts set just above, so they have to be in place before this
            // call.
            const QString listQuery = m_builder->Build(true, false, QString());
            if (m_builder->ClassPattern() == 8) {
                // Every class: the list query is opened now, before a file is asked for; the property
                // list and the guide sheet read it on a connection of their own.
                query = listQuery;
                if (kind != 2) {
                    mShellKt::OpenMainDatabase(second);
                    prepared = second.openRecordset(query, ldb::RecordsetKind::Snapshot);
                } else {
                    prepared = m_db.openRecordset(query, ldb::RecordsetKind::Snapshot);
                }
            } else {
                // Only the WHERE and ORDER BY phrases of the list query are kept. They are put
                // behind a query of the collection, lst0 for class pattern 0 and lst1 for others,
                // so the fields come from there and not from the screen's own select list.
                query = u.GetQueryCollection(m_builder->ClassPattern() != 0 ? QStringLiteral("lst1") : QStringLiteral("lst0"))
                        + u' ' + u.GetWherePhrase(listQuery) + u' ' + u.GetSortOrderPhrase(listQuery);
            }
        } else if (kind == 3) {
            const QString table = StoreTables::name(QStringLiteral("顧客マスタ"));
            query = ListCsv::QualifyCustomerColumns(m_data->recordSource());
            // Matches the exact text "SELECT * FROM " and the table name. If the query is worded
            // otherwise, the replacement changes nothing and the query runs as it stands.
            query.replace(QStringLiteral("SELECT * FROM ") + table, ListCsv::CustomerExportSelect(table));
        } else {
            // The sent list and both agent lists export the very query the grid's data source
            // holds.
            query = m_data->recordSource();
        }

        // the file
        const QString day = Clock::now().toString(QStringLiteral("yyMMdd"));
        // For kinds 0, 1, 2 and 5 the suggested name carries the property kind in brackets; the
        // others, 8 included, get listName alone.
        const QString chosen = FileChooser::saveCsvFile(
            CsvOutFolder.isEmpty() ? AppFolder() + QStringLiteral("Output\\") : CsvOutFolder,
            day + u'-'
                + (kind == 0 || kind == 1 || kind == 2 || kind == 5
                       ? optPrint(kind)->text().trimmed() + u'(' + m_cobSyubetu->text() + u')'
                       : listName),
            this);
        // An empty name means no file was chosen. Only the every-class branch can have a recordset
        // open by now, and it is closed before leaving.
        if (chosen.isEmpty()) {
            if (prepared.isSet())
                prepared.close();
            return;
        }
        const QString path = chosen;
        // Either separator is accepted and stays part of the folder: C:\out\a.csv gives C:\out\, 7
        // characters, and path.mid(7) in the log call below gives a.csv.
        CsvOutFolder = path.left(std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/')) + 1);
        AppEnv::makeAppFolderCurrent();

        wait.emplace();
        // An every-class export goes on with the recordset opened before the dialog; the others
        // are read only now. After the move, records alone has to be closed.
        ldb::Recordset records = prepared.isSet() ? std::move(prepared) : m_db.openRecordset(query, ldb::RecordsetKind::Snapshot);
        if (records.eof()) {
            records.close();
            cleanUp();
            MsgBox::show(QStringLiteral("データがありません。"), MsgBox::vbCritical, QStringLiteral("CSV出力データ０件"), this);
            return;
        }
        bool written = false;
        // Class pattern 8 and kind 8 are different things: the first means every property class,
        // the second the extract table. An extract goes to WriteListCsv whatever the pattern is.
        if (m_builder->ClassPattern() == 8 && (kind == 0 || kind == 2 || kind == 5))
            WriteListCsvAllClasses(kind, path, records, &written);
        else
            WriteListCsv(kind, path, records, query, false, false, &written);
        // The writers close the recordset on success only, so one left open by a failure is closed
        // here.
        if (records.isSet())
            records.close();
        cleanUp();
        // A committed export is logged, even when a side file after it failed (its box said so).
        if (written)
            mLogData::Write(QStringLiteral("ＣＳＶ出力"), QStringLiteral("一覧表印刷"), path.mid(CsvOutFolder.size()));
    } catch (const std::exception& e) {
        // The hourglass and the progress window go first, so that neither is left while the
        // message box waits.
        cleanUp();
        const ErrorInfo info = errorInfo(e);
        MsgBox::show(QStringLiteral("ErrNo：") + QString::number(info.number) + QStringLiteral("\r\nErrDescription：") + info.description,
                     MsgBox::vbCritical, QStringLiteral("エラー情報"), this);
    }
}

// The recordset passed in supplies only the numbers and their order. The values of each line come
// from a separate query per ticked property on m_db, which the caller must have opened.
bool fEstPrnt::WriteListCsvAllClasses(int kind, const QString& outputPath, ldb::Recordset& records, bool* mainWritten) {
    if (mainWritten != nullptr)
        *mainWritten = false;
    const QString settings = CsvSettingFiles[0];
    if (settings.trimmed().isEmpty()) {
        MsgBox::show(settingsMissingText(), MsgBox::vbCritical, QStringLiteral("CSV出力設定未設定"), this);
        return false;
    }
    try {
        QStringList templateFields;
        {
            ldb::Recordset tpl = m_db.openRecordset(mQuery::GetBukkenCsvSql(), ldb::RecordsetKind::ForwardOnly);
            templateFields = fieldNames(tpl);
            tpl.close();
        }
        ListCsv::LineOptions options;
        options.kind = kind;
        options.allClasses = true;
        options.v8 = ListCsv::SettingValue(settings, QStringLiteral("Format"), QStringLiteral("V8"));
        const int token = ListCsv::SettingValue(settings, QStringLiteral("Format"), QStringLiteral("TokenMode"));
        options.partnerFormat = findChild<QLabel*>(QStringLiteral("lblOutPutCSV"))->text().contains(kPartnerWord);
        const QStringList names = GetCsvColumnList(settings, templateFields, options.v8, token).split(u',');
        ListCsv::LineLookups lookups;
        lookups.imageByItem = [](const QString& item, qint64 number, qint64 cls, int order) {
            return CsvLookups::ImagePathByItemName(item, number, cls, order);
        };
        const int check = m_grid->ColIndex(kCheck);
        const int numberCol = m_grid->ColIndex(QStringLiteral("物件番号"));
        QHash<QString, bool> ticked;
        // The column tests sit in the loop condition: if either column is not found, the loop does
        // not run and no property counts as ticked. For repeated numbers the first row decides, as
        // in WriteListCsv.
        for (int r = 1; check > 0 && numberCol > 0 && r < m_grid->Rows(); ++r)
            if (const QString key = m_grid->TextMatrix(r, numberCol); !ticked.contains(key))
                ticked.insert(key, m_grid->TextMatrix(r, check) == kOn);
        cSQLUtilities& u = m_builder->Utilities();
        // The number is passed as a parameter, so the two texts are made once and used for each
        // property.
        const QString live = u.GetQueryCollection(QStringLiteral("lst0")) + QStringLiteral(" WHERE 物件番号=?");
        const QString archived = u.GetQueryCollection(QStringLiteral("lst1")) + QStringLiteral(" WHERE 物件番号=?");

        dProgressBox::instance().OpenWindow(this, QStringLiteral("CSVデータ作成中・・・"), int(CheckedCount()),
                                            QStringLiteral("CSVデータ作成"), false, false);
        ListCsv::Output out(outputPath);
        out.open();
        out.writeLine(ListCsv::HeaderLine(names));
        int written = 0;
        // events run once a record: for a written one through the progress window
        for (records.moveFirst(); !records.eof(); records.moveNext()) {
            const QString key = records[u"物件番号"].text();
            if (!ticked.value(key, false)) {
                QCoreApplication::processEvents();
                continue;
            }
            bool ok = false;
            // A key that is no number becomes 0 with ok false. Both queries may still run with 0,
            // but the test on ok afterwards raises the error whatever they found.
            const qint64 number = key.toLongLong(&ok);
            ldb::Recordset row = m_db.openRecordset(live, ldb::RecordsetKind::Snapshot, 0, {number});
            if (row.eof()) {
                row.close();
                // Asked only when the first table has no such row, so a property present in both
                // is written from lst0.
                row = m_db.openRecordset(archived, ldb::RecordsetKind::Snapshot, 0, {number});
            }
            if (!ok || row.eof())
                // Gone from both tables since the list was read: the export ends in its error box.
                ldb::dberr::raise(ldb::dberr::NoCurrentRecord);
            dProgressBox::instance().ShowWindow(++written);
            out.writeCp932Line(ListCsv::RecordLine(names, row, options, lookups));
        }
        out.commit();
        if (mainWritten != nullptr)
            *mainWritten = true;
        records.close();
        // Kinds 2 and 5 end with the main file. No test for partner modes is needed, since this
        // writer has none.
        if (kind == 0)
            WriteMasterCsvs();
        dProgressBox::instance().CloseWindow();
        return true;
    } catch (const std::exception& e) {
        if (dProgressBox::isLoaded())
            dProgressBox::instance().CloseWindow();
        const ErrorInfo info = errorInfo(e);
        MsgBox::show(QStringLiteral("Csv出力中に予期せぬエラーが発生しました。\r\nErrNumber：") + QString::number(info.number)
                         + QStringLiteral("\r\nErrDescription：") + info.description + QStringLiteral("\r\n"),
                     MsgBox::vbCritical, QStringLiteral("Csv出力エラー"), this);
        return false;
    }
}
