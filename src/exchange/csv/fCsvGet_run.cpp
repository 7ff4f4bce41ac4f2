// The CSV import run: the marked rows one after the other through the duplicate check
// and the writer, with the line and station slots of property rows resolved first.
#include "exchange/csv/fCsvGet.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "core/dialogs/dProgressBox.h"
#include "core/shellkt/mShellKt_events.h"
#include "core/log/ErrorInfo.h"
#include "core/log/mLogData.h"
#include "exchange/ImportRunPace.h"
#include "exchange/csv/CsvImportReader.h"
#include "exchange/repeat/RepeatRules.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "ui/grid/FlexGrid.h"
#include "ui/WaitPointer.h"

namespace {

// Title shared by the message boxes of the run.
const QString kTitle = QStringLiteral("ＣＳＶ取込");
// Text of column 2 in a marked row. CountSelectedRows and the import loop compare the whole cell
// text, so the leading spaces are part of the mark.
const QString kMarked = QStringLiteral("  ■");

// Pads to seven places so the totals line up in the list: 42 becomes five spaces and "42". A
// longer number is not cut.
QString rightAligned(int count) { return QString::number(count).rightJustified(7, u' '); }

} // namespace

// One flag for each import kind: 0 property, 1 customers, 2 agents. The static lives as long as
// the program, so the question about missing duplicate rules comes once per kind and not once per
// window.
std::array<bool, 3>& fCsvGet::CsvNoRuleAsked() {
    static std::array<bool, 3> asked{};
    return asked;
}

// Gives the grid row numbers already stored for this file, which is known by name, size and hash
// together. An empty set means there is nothing to resume.
QSet<int> fCsvGet::ImportedRows() {
    QSet<int> rows;
    // Without a hash the file cannot be recognised again, so reading, recording and forgetting
    // progress all do nothing.
    if (m_source.hash.isEmpty())
        return rows;
    // The size is passed as double here, in the insert and in the delete, so the three statements
    // compare the same value.
    ldb::Recordset rs = m_db.openRecordset(
        QStringLiteral("SELECT 行 FROM CSV取込記録 WHERE ファイル名=? AND サイズ=? AND ハッシュ=?"),
        ldb::RecordsetKind::Snapshot, 0, {m_source.name, double(m_source.size), m_source.hash});
    for (; !rs.eof(); rs.moveNext())
        if (!rs[0].isNull())
            rows.insert(int(rs[0].toLong()));
    rs.close();
    return rows;
}

// The row must be the grid row number, because a resumed run compares the recorded numbers with
// its own loop index.
void fCsvGet::RecordProgress(int row) {
    if (m_source.hash.isEmpty())
        return;
    m_db.execute(QStringLiteral("INSERT INTO CSV取込記録 (ファイル名,サイズ,ハッシュ,行,更新日時) VALUES (?,?,?,?,?)"),
                 {m_source.name, double(m_source.size), m_source.hash, row, Clock::now()});
}

// Runs when the user chooses to import the whole file again and when a run reaches its end. After
// a stop or an error it is not called, so the records stay for the next attempt.
void fCsvGet::ForgetProgress() {
    if (m_source.hash.isEmpty())
        return;
    m_db.execute(QStringLiteral("DELETE FROM CSV取込記録 WHERE ファイル名=? AND サイズ=? AND ハッシュ=?"),
                 {m_source.name, double(m_source.size), m_source.hash});
}

// Row 0 is the header, so counting starts at 1. For the same reason a grid with Rows() of 1 holds
// no data.
int fCsvGet::CountSelectedRows() const {
    int count = 0;
    for (int r = 1; r < m_grid->Rows(); ++r)
        if (m_grid->TextMatrix(r, 2) == kMarked)
            ++count;
    return count;
}

// Fills one of the three line and station slots from the master tables. Numbers go before names,
// and a negative number means that none was given. A line name missing from the master is kept as
// plain text, so the result is always true and a miss does not end the import.
bool fCsvGet::ResolveLineStation(int slot, int lineNo, int stationNo, const QString& lineName, const QString& stationName) {
    const size_t i = size_t(std::clamp(slot, 1, 3) - 1);
    LineSlot& line = CsvLineSlots[i];
    LineSlot& station = CsvStationSlots[i];
    // Both slots are emptied first, otherwise values of the previous CSV row would remain when a
    // lookup finds nothing.
    line = {};
    station = {};
    auto fill = [](ldb::Recordset& rs, LineSlot& to, const char16_t* no, const char16_t* name) {
        to.no = qint32(rs[no].toLong());
        to.order = qint32(rs[u"表示順位"].toLong());
        to.name = rs[name].text();
    };
    qint64 l = lineNo;
    auto lineByName = [&] {
        ldb::Recordset rs = m_db.openRecordset(QStringLiteral("SELECT * FROM 沿線マスタ WHERE 沿線名=? OR 表示名=?"),
                                               ldb::RecordsetKind::Snapshot, 0, {lineName, lineName});
        if (!rs.eof()) {
            fill(rs, line, u"沿線番号", u"沿線名");
            l = line.no;
        } else {
            // Only the name is known, so number and order keep their reset values.
            line.name = lineName;
        }
        rs.close();
    };
    if (l >= 0) {
        ldb::Recordset rs = m_db.openRecordset(QStringLiteral("SELECT * FROM 沿線マスタ WHERE 沿線番号=?"),
                                               ldb::RecordsetKind::Snapshot, 0, {l});
        const bool found = !rs.eof();
        if (found)
            fill(rs, line, u"沿線番号", u"沿線名");
        rs.close();
        // A number that the master does not have falls back to the name, if the row carries one.
        if (!found && !lineName.isEmpty())
            lineByName();
    } else if (!lineName.isEmpty()) {
        lineByName();
    }
    // Reports whether a row was found, so the caller can go on to its next way of searching.
    auto station1 = [&](const QString& sql, const QVariantList& params) {
        ldb::Recordset rs = m_db.openRecordset(sql, ldb::RecordsetKind::Snapshot, 0, params);
        const bool found = !rs.eof();
        if (found)
            fill(rs, station, u"駅番号", u"駅名");
        rs.close();
        return found;
    };
    // The number is tried first within the line, then the name. Every station search includes the
    // line number, so it needs one from the row or from the name lookup above.
    if (l >= 0 && stationNo >= 0) {
        if (!station1(QStringLiteral("SELECT * FROM 駅名マスタ WHERE 沿線番号=? AND 駅番号=?"), {l, stationNo})
            && !stationName.isEmpty())
            station1(QStringLiteral("SELECT * FROM 駅名マスタ WHERE 沿線番号=? AND 駅名=?"), {l, stationName});
    } else if (l >= 0 && !stationName.isEmpty()) {
        if (!station1(QStringLiteral("SELECT * FROM 駅名マスタ WHERE 沿線番号=? AND (駅名=? OR 表示名=?)"),
                      {l, stationName, stationName}))
            station.name = stationName;
    } else if (!stationName.isEmpty()) {
        // With no line number the master is not searched and the text alone is kept.
        station.name = stationName;
    }
    return true;
}

// Takes the user through the checks and questions, then runs the marked rows and reports the
// totals. Up to the last confirmation each return leaves the grid enabled and no progress window
// open; from there on, both exits must go through closeRun and giveBack.
void fCsvGet::pbDataGet_Click() {
    BunruiSwitch = 0;
    if (m_fileName->text().isEmpty()) {
        MsgBox::show(QStringLiteral("ファイル名が設定されていません。"), MsgBox::vbCritical, kTitle, this);
        return;
    }
    if (m_grid->Rows() <= 1) {
        MsgBox::show(QStringLiteral("ＣＳＶデータがありません！！"), MsgBox::vbCritical, kTitle, this);
        return;
    }
    const int target = CsvTargetKind;
    // Picks the wording, the key column, the rule slots and the asked flag below. Any target other
    // than customers and agents counts as property.
    const int flag = target == CsvImportReader::kCustomers ? 1 : target == CsvImportReader::kAgents ? 2 : 0;
    const QString word = flag == 1 ? QStringLiteral("顧客") : flag == 2 ? QStringLiteral("業者") : QStringLiteral("物件");
    const QString keyColumn = flag == 1 ? QStringLiteral("顧客番号") : flag == 2 ? QStringLiteral("業者No") : QStringLiteral("物件番号");
    // Property data needs all three slots 0 to 2: with 0 and 1 filled and 2 empty the question
    // still comes. Customers depend on slot 5 alone, agents on slot 6.
    const bool noRule = flag == 0 ? RepeatRules::csvRuleSlot(0).isEmpty() || RepeatRules::csvRuleSlot(1).isEmpty()
                                        || RepeatRules::csvRuleSlot(2).isEmpty()
                                  : RepeatRules::csvRuleSlot(flag == 1 ? 5 : 6).isEmpty();
    if (noRule && !CsvNoRuleAsked()[size_t(flag)]) {
        // Set before the box opens, so a cancelled question counts as asked and the next click
        // goes straight on.
        CsvNoRuleAsked()[size_t(flag)] = true;
        const QString sentence = QStringLiteral("重複処理設定が未設定の場合、全ての") + word + QStringLiteral("データを新規")
                                 + word + QStringLiteral("として取り込みを行います。");
        if (MsgBox::show(QStringLiteral("重複処理設定が未設定です。\r\n\r\n") + sentence
                             + QStringLiteral("\r\n重複処理設定を行う場合は 『 重複処理設定 』 から設定を行ってください。\r\n\r\n"
                                              "このまま重複処理設定無しで取り込みを行いますか？"),
                         MsgBox::vbOKCancel | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, QStringLiteral("重複設定無し"), this)
            != MsgBox::vbOK)
            return;
    }
    int marked = CountSelectedRows();
    if (marked == 0) {
        MsgBox::show(QStringLiteral("取り込みを行う") + word + QStringLiteral("データを選択してください！！"), MsgBox::vbCritical,
                     kTitle, this);
        return;
    }
    // An earlier import of this very file that did not run to its end: go on with the
    // marked rows it did not store (the default), failed ones included, or import the
    // file whole.
    QSet<int> storedBefore;
    try {
        const QSet<int> done = ImportedRows();
        if (!done.isEmpty()) {
            if (MsgBox::show(QStringLiteral("このファイルの前回の取込は途中で終わっています。（ ") + QString::number(done.size())
                                 + QStringLiteral(" 行を登録済み）\r\n\r\n登録されていない行を続けて取り込みますか？\r\n"
                                                  "（「いいえ」でファイル全体を取り込みます）"),
                             MsgBox::vbYesNo | MsgBox::vbQuestion, kTitle, this)
                == MsgBox::vbNo) {
                ForgetProgress();
            } else {
                // Rows already stored are taken out of the count, which also becomes the length of
                // the progress bar. With 10 marked rows of which 4 are stored, 6 remain.
                storedBefore = done;
                marked = 0;
                for (int r = 1; r < m_grid->Rows(); ++r)
                    if (m_grid->TextMatrix(r, 2) == kMarked && !storedBefore.contains(r))
                        ++marked;
            }
        }
    } catch (const AppError& e) {
        showError(e, {.title = kTitle, .procedure = QStringLiteral("fCsvGet.pbDataGet_Click")});
        return;
    }
    if (MsgBox::show(QString::number(marked) + QStringLiteral("件の") + word + QStringLiteral("データを取り込みます。\r\n\r\nよろしいですか？"),
                     MsgBox::vbOKCancel | MsgBox::vbExclamation, kTitle, this)
        != MsgBox::vbOK)
        return;

    // The hourglass lasts to the end of the run: the summary box and the button update
    // come before the normal pointer (a box shows the normal pointer meanwhile).
    WaitPointer wait;
    m_listFields.clear();
    // Leaves just the header row, so that the test for Rows() > 1 at the end sees only what this
    // run added.
    m_err->setRows(1);
    m_grid->setEnabled(false);
    // Remembered here because giveBack sets the combo to this entry on both ways out.
    const int choice = m_jyufuku->currentIndex();
    m_list->clear();
    ImportRunPace pace(m_list);
    pace.add(QString());
    dProgressBox::instance().OpenWindow(this, QStringLiteral("CSV取込中・・・"), marked, QStringLiteral("CSV取込中"), true, false);
    // The ordinal counts the rows really handled, not grid rows. It moves the progress bar and
    // numbers the list lines, so skipped grid rows leave no gaps.
    int added = 0, overwritten = 0, skipped = 0, ordinal = 1;
    // FindDuplicate and ImportRecord both receive this recordset. It is declared outside the try
    // block so that closeRun can also close it after an error.
    ldb::Recordset rs;
    auto closeRun = [&] {
        rs.close();
        if (dProgressBox::isLoaded())
            dProgressBox::instance().CloseWindow();
    };
    // The combo and the list come back last, after every box of the run.
    auto giveBack = [&] {
        m_jyufuku->setCurrentIndex(choice);
        m_grid->setEnabled(true);
    };
    try {
        const int rows = m_grid->Rows();
        int code = 0;
        // Becomes true only when the loop breaks. A Stop returned for the last row ends the loop
        // without passing the check again, which is why the test after the loop looks at the code
        // as well.
        bool stopped = false;
        for (int r = 1; r < rows; ++r) {
            // Every grid row lets the window events run when 50 ms went by since they last
            // ran (the stop button's click arrives there; the screen shows no more often).
            pace.step();
            // The stop is looked at between rows, so a row that has begun is finished and listed
            // before the run ends.
            if ((dProgressBox::isLoaded() && dProgressBox::instance().Abort()) || code == Stop) {
                pace.add(QStringLiteral("ＣＳＶ取込が中止されました。"));
                stopped = true;
                break;
            }
            if (m_grid->TextMatrix(r, 2) != kMarked || storedBefore.contains(r))
                continue;
            // The bar stands at this row's ordinal whenever it paints. A progress window
            // that a duplicate dialog hid comes back only with the user's ForceZOrder setting.
            if (dProgressBox::isLoaded())
                dProgressBox::instance().MoveTo(ordinal);
            if (flag == 0) {
                // The column names of slot 1 have no suffix; slots 2 and 3 add their digit, as in
                // 沿線番号2.
                for (int slot = 1; slot <= 3; ++slot) {
                    const QString suffix = slot == 1 ? QString() : QString::number(slot);
                    auto number = [&](const QString& key) {
                        const int c = m_grid->ColIndex(key + suffix);
                        const QString t = c < 0 ? QString() : m_grid->TextMatrix(r, c);
                        // A missing column or an empty cell becomes -1, which keeps 0 usable as a
                        // real number.
                        return t.isEmpty() ? -1 : int(std::lround(VbConvert::Val(t)));
                    };
                    ResolveLineStation(slot, number(u"沿線番号"_qs), number(u"駅番号"_qs), cell(r, u"沿線"_qs + suffix),
                                       cell(r, u"駅名"_qs + suffix));
                }
            }
            // Cleared before each row because its text is appended to that row's list line.
            LastRowNote.clear();
            // The duplicate check decides first. Only Overwrite and New reach ImportRecord, and
            // its result replaces the code, so the line in the list tells what the writer reported
            // and not what was planned.
            code = FindDuplicate(r, rs);
            BunruiSwitch = 0;
            if (code == Overwrite || code == New)
                code = ImportRecord(r, target, code, rs);
            rs.close();
            QString status, message;
            // Each case raises exactly one counter. Stop and unknown codes count as skipped, so
            // the three totals add up to the number of listed rows.
            switch (code) {
            case Skip: status = u" 類似重複 "_qs; message = u" 重複登録を行いませんでした。"_qs; ++skipped; break;
            case Overwrite: status = u" 重複上書 "_qs; message = u" 上書登録しました。"_qs; ++overwritten; break;
            case New: status = u" OK "_qs; message = u" 新規登録しました。"_qs; ++added; break;
            case Stop: status = u" 中止 "_qs; message = u" CSV取込を中止しました。"_qs; ++skipped; break;
            default: status = u" 異常 "_qs; message = u" 取込を中止しました。"_qs; ++skipped; break;
            }
            // If the grid has no key column, the text of column 0 is shown instead.
            const int keyCol = m_grid->ColIndex(keyColumn);
            const QString key = m_grid->TextMatrix(r, keyCol >= 0 ? keyCol : 0);
            // The list scrolls to its last line when the events run next.
            pace.add(QStringLiteral("No.") + QString::number(ordinal).rightJustified(4, u'0') + QStringLiteral(" ： ") + status
                         + QStringLiteral("　[ ") + key + QStringLiteral(" ] ") + message + LastRowNote,
                     key);
            ++ordinal;
        }
        // Run to its end, the file counts as imported: the same file again is a new import.
        if (!stopped && code != Stop)
            ForgetProgress();
    } catch (const AppError& e) {
        // An error ends the run without the totals and without ForgetProgress, so recorded rows
        // can still be left out next time.
        pace.flush();
        MsgBox::show(QStringLiteral("ファイルが異常です。\r\nErrorNo.") + QString::number(e.number())
                         + QStringLiteral("\r\nErrorInfo：") + e.description(),
                     MsgBox::vbCritical, kTitle, this);
        closeRun();
        giveBack();
        return;
    }
    pace.add(QStringLiteral("上書      ：") + rightAligned(overwritten) + QStringLiteral("件"));
    pace.add(QStringLiteral("新規登録  ：") + rightAligned(added) + QStringLiteral("件"));
    pace.add(QStringLiteral("読み飛ばし：") + rightAligned(skipped) + QStringLiteral("件"));
    pace.flush();
    closeRun();
    mLogData::Write(QStringLiteral("ＣＳＶ取込"), QStringLiteral("一覧表印刷"), m_fileName->text(),
                    QStringLiteral("新規登録：") + QString::number(added) + QStringLiteral("件"),
                    QStringLiteral("上書登録：") + QString::number(overwritten) + QStringLiteral("件"));
    // A run that only skipped rows shows no summary box.
    if (added > 0 || overwritten > 0) {
        QString text;
        if (added > 0)
            text += QString::number(added) + QStringLiteral("件の新規取込");
        if (added > 0 && overwritten > 0)
            text += QStringLiteral("\r\n\r\n");
        if (overwritten > 0)
            text += QString::number(overwritten) + QStringLiteral("件の上書き登録");
        MsgBox::show(text + QStringLiteral("を正常に行いました。"), MsgBox::vbInformation, QStringLiteral("取込件数"), this);
    }
    // The report button appears only if the error grid holds more than its header.
    ctl<QPushButton>(QStringLiteral("pbAppearReport"))->setVisible(m_err->Rows() > 1);
    giveBack();
}
