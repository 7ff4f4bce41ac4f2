// The placement import run behind "取込開始": the origin office registered, then every
// checked row matched, decided and stored in its own transaction, one log line each and
// the three totals.
#include "exchange/placement/fPlacementGet.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "core/shellkt/mShellKt_events.h"
#include "core/accounts/IStoreContext.h"
#include "core/dialogs/dProgressBox.h"
#include "core/log/cLogger2.h"
#include "core/log/mLogData.h"
#include "core/shellkt/mShellKt_db.h"
#include "exchange/ImportRunPace.h"
#include "exchange/placement/PlacementOrigins.h"
#include "exchange/placement/PlacementRecordWriter.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbConvert.h"
#include "ui/WaitPointer.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Runs the import from the button click to the closing totals. After the checks and the
// confirmation, the office is registered in a transaction of its own, then each checked row passes
// KeyDataExists, FindDuplicate and PlacementRecordWriter in that order. The request object is
// shared by all rows: its general fields are set once, its row fields before each write. Log lines
// go through pace, and cleanUp undoes the window state on both the normal and the AppError path.
// Rows committed before a stop or an error stay stored.
const QString kTitle = QStringLiteral("データ取り込み");

// The number is padded to seven places so the totals line up: 42 becomes five spaces and "42件". A
// longer number is not cut.
QString total(const QString& label, int count) {
    return label + QString::number(count).rightJustified(7, u' ') + QStringLiteral("件");
}

} // namespace

// Counts marks whatever the filter, unlike SelectedCount, which leaves out rows the current filter
// does not match.
int fPlacementGet::CheckedCount() const {
    int count = 0;
    for (int r = 1; r < m_grid->Rows(); ++r)
        count += IsChecked(r) ? 1 : 0;
    return count;
}

void fPlacementGet::pbDataGet_Click() {
    ReleaseSetting();
    // The lambda returns nothing, so each check can show its message and leave the method in one
    // statement. The checks run in order and the first that fails is the only one reported.
    const auto refuse = [this](const QString& text) {
        MsgBox::show(text, MsgBox::vbExclamation, kTitle, this);
    };
    if (ctl<QLineEdit>(QStringLiteral("TxFileNm"))->text().isEmpty())
        return refuse(QStringLiteral("ファイル名が設定されていません。"));
    if (m_grid->Rows() <= 1)
        return refuse(QStringLiteral("データがありません！！"));
    if (SelectedCount() == 0)
        return refuse(QStringLiteral("取り込みを行うデータを選択してください！！"));
    if (!StoreContext().CheckFormAccessAuthority())
        return refuse(QStringLiteral("権限がありません。"));
    // Hidden checked rows are imported too: the question and the progress count them all.
    const int checked = CheckedCount();
    if (MsgBox::show(QString::number(checked) + QStringLiteral(" 件のデータを取り込みます。よろしいですか？"),
                     MsgBox::vbOKCancel | MsgBox::vbQuestion, kTitle, this)
        != MsgBox::vbOK)
        return;

    WaitPointer wait;
    // The run lets window events through while it works, so a click on the grid could change the
    // marks under the loop. The grid stays off until cleanUp.
    m_grid->setEnabled(false);
    mLogData::Write(QStringLiteral("取込開始"), QStringLiteral("業者マスタ"), QStringLiteral("元付物件"));
    dProgressBox::instance().OpenWindow(this, QStringLiteral("取込中・・・"), checked, QStringLiteral("元付物件取込中"), true, false);
    // Answers for all rows hold for one run; left in place, a "skip all" from the last import
    // would silently decide this one.
    ClearAnswers();
    m_log->clear();
    ImportRunPace pace(m_log);
    pace.add(QString());
    int overwritten = 0, added = 0, skipped = 0, processed = 0;
    bool stop = false;
    // Declared outside the try block so that cleanUp can close it from the catch branch as well,
    // even when opening it was what failed.
    ldb::Database db;
    const auto cleanUp = [&] {
        // Lines still held by pace are written out first, so the log is complete before the window
        // is released.
        pace.flush();
        mShellKt::CloseObjects(db);
        if (dProgressBox::isLoaded())
            dProgressBox::instance().CloseWindow();
        m_grid->setEnabled(true);
    };
    try {
        mShellKt::OpenMainDatabase(db);
        qint32 agentNo = 0;
        {
            // The origin office stays registered whatever becomes of the rows.
            ldb::Transaction tx(db);
            const auto label = [this](const char16_t* name) { return ctl<QLabel>(QString::fromUtf16(name))->text(); };
            agentNo = PlacementOrigins::GetAgentNo(db, {label(u"labCompanyName"), label(u"labCompanyTel"), label(u"labCompanyFax"),
                                                        label(u"labCompanyEmail"), label(u"labCompanyURL")},
                                                   false);
            tx.commit();
        }
        // These fields are the same for every row. mode, row, originNo and storedNo are set again
        // before each write, and access is handed to KeyDataExists row by row.
        PlacementRecordWriter::Request request;
        request.agentNo = agentNo;
        request.defaultFee = VbConvert::Val(m_chukai->text());
        request.defaultFeeUnit = m_unit->currentText();
        request.fees = PlacementFees::Settings::fromConfig();
        // Not the column that the method numberCol() finds: this one is 物件番号, the number that came
        // with the row, while that one is データ番号, which tells whether the row is stored.
        const int numberCol = m_grid->ColIndex(QStringLiteral("物件番号"));
        for (int row = 1; row < m_grid->Rows(); ++row) {
            // Every grid row lets the window events run when 50 ms went by since they last
            // ran (the stop button's click arrives there; the screen shows no more often).
            pace.step();
            // Both ways to stop meet here, before the next row is touched: the progress window's
            // button and a Stop answer from the previous row. The row that was answered has thus
            // already written its own log line, and the totals still follow the break.
            if ((dProgressBox::isLoaded() && dProgressBox::instance().Abort()) || stop) {
                pace.add(QStringLiteral("元付物件取込が中止されました。"));
                break;
            }
            if (!IsChecked(row))
                continue;
            // Counted before the matching, so this includes rows that turn out to have no line or
            // station. Such rows enter none of the three totals: 10 processed with 2 unmatched
            // leave totals that add up to 8.
            ++processed;
            // The bar stands at this row's ordinal whenever it paints.
            if (dProgressBox::isLoaded())
                dProgressBox::instance().MoveTo(processed);
            const QString originText = numberCol < 0 ? QString() : m_grid->TextMatrix(row, numberCol);
            const qint32 originNo = qint32(VbConvert::CLng(VbConvert::CDbl(originText)));
            QString marker, message;
            // Must come before the write of the same row: it receives request.access by reference,
            // and the writer gets the same object as part of the request.
            if (!KeyDataExists(db, request.access, row)) {
                marker = QStringLiteral("未登録");
                message = QStringLiteral("　一致する沿線番号、駅番号がありません。");
            } else {
                // Starts at 0 for each row, so a new record does not carry the number of an
                // earlier overwrite.
                qint32 storedNo = 0;
                const int code = FindDuplicate(db, row, agentNo, originNo, storedNo);
                if (code == Overwrite || code == New) {
                    // The decision code itself tells the writer whether to overwrite or to add;
                    // only these two codes reach it.
                    request.mode = code;
                    request.row = row;
                    request.originNo = originNo;
                    request.storedNo = storedNo;
                    PlacementRecordWriter::Outcome outcome;
                    {
                        // A row the writer answers no for is rolled back alone; an error
                        // of the writer rolls it back and ends the run (below).
                        ldb::Transaction tx(db);
                        outcome = PlacementRecordWriter::Database_Write(db, *m_grid, request);
                        if (outcome.stored)
                            tx.commit();
                    }
                    if (outcome.stored) {
                        code == Overwrite ? ++overwritten : ++added;
                        marker = code == Overwrite ? QStringLiteral(" 重複上書 ") : QStringLiteral(" OK ");
                        message = code == Overwrite ? QStringLiteral(" 上書登録しました。") : QStringLiteral(" 新規登録しました。");
                        // What lies outside the database follows the commit.
                        const int dataCol = m_grid->ColIndex(QStringLiteral("データ番号"));
                        // An empty data number cell is filled so that SelectedCount and
                        // ApplyFilter treat the row as stored from now on. Under the NotStored
                        // filter it no longer belongs to the view and is hidden at once. A number
                        // that is already there is kept.
                        if (dataCol >= 0 && m_grid->TextMatrix(row, dataCol).trimmed().isEmpty()) {
                            m_grid->setTextMatrix(row, dataCol, PlacementOrigins::dataNumber(agentNo, originNo));
                            if (CurrentFilter() == Filter::NotStored)
                                m_grid->setRowHidden(row, true);
                        }
                        // The text returned for the images is appended to the row's message, so
                        // their result shows in the same log line.
                        message += PlacementRecordWriter::MoveImages(outcome);
                    } else {
                        // The transaction went out of scope without a commit, so nothing of this
                        // row remains and the loop goes on with the next one.
                        ++skipped;
                        marker = QStringLiteral(" 異常 ");
                        message = QStringLiteral(" 取り込めませんでした。");
                    }
                } else {
                    ++skipped;
                    switch (code) {
                    case SkipSimilar:
                        marker = QStringLiteral(" 類似重複 ");
                        message = QStringLiteral(" 重複登録を行いませんでした。");
                        break;
                    case Stop:
                        // Only the flag is set here, since a break would leave the switch and not
                        // the loop. The row counts as skipped.
                        stop = true;
                        marker = QStringLiteral(" 中止 ");
                        message = QStringLiteral(" 元付物件取込を中止しました。");
                        break;
                    case SkipSameNumber:
                        marker = QStringLiteral(" データ番号重複 ");
                        message = QStringLiteral(" 重複登録を行いませんでした。");
                        break;
                    // NoDecision ends here, the code FindDuplicate gives when the 種別 column is
                    // missing.
                    default:
                        marker = QStringLiteral(" 異常 ");
                        message = QStringLiteral(" 取り込めませんでした。");
                        break;
                    }
                }
            }
            // Column 0 supplies the row's number. A new record reads like "No.3 :  OK  [ 120 ]
            // 新規登録しました。", with the number as the grid shows it, not as converted.
            pace.add(QStringLiteral("No.") + m_grid->TextMatrix(row, 0) + QStringLiteral(" : ") + marker + QStringLiteral(" [ ")
                       + originText + QStringLiteral(" ] ") + message);
        }
        pace.add(total(QStringLiteral("上書      ："), overwritten));
        pace.add(total(QStringLiteral("新規登録  ："), added));
        pace.add(total(QStringLiteral("読み飛ばし："), skipped));
        mLogData::Write(QStringLiteral("取込開始"), QStringLiteral("業者マスタ"), QStringLiteral("元付物件"),
                            QString::number(processed) + QStringLiteral("件"));
        cleanUp();
    } catch (const AppError& e) {
        Logger().WarnOut(QStringLiteral("pbDataGet_Click"), e.number(), e.description(), e.source());
        // Flushed before the message box, so the log behind it already shows every line up to the
        // failing row. cleanUp flushes again after the box and closes the rest; the totals are not
        // written on this path.
        pace.flush();
        MsgBox::show(QStringLiteral("取込中に予期せぬエラーが発生しました。\r\nErrNumber：") + QString::number(e.number())
                         + QStringLiteral("\r\nErrDescription：") + e.description() + QStringLiteral("\r\n"),
                     MsgBox::vbCritical, kTitle, this);
        cleanUp();
    }
}
