// fStpScenario: the copy of the current or ticked scenarios with their steps, rule
// links and, when asked, their delivery lists (each customer once, not started).

#include "stepmail/scenarios/fStpScenario.h"

#include <QPushButton>
#include <QSet>

#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "stepmail/shared/mStepmailHelper.h"
#include "ui/grid/FlexGrid.h"

namespace {

const QString kCopyCaption = QStringLiteral("シナリオコピー");
constexpr int kCopyNameLimit = 46;  // longer names are copied unchanged (the column holds 50)

QDateTime today() { return QDateTime(Clock::today(), QTime(0, 0)); }

qint64 num(const ldb::Recordset& rs, const char16_t* key) { return rs[key].toLong(0); }

// The key just given to a row added inside the run's write lock.
qint64 lastKey(ldb::Database& db, const QString& sql) {
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
    const qint64 key = rs.eof() ? 0 : rs[0].toLong(0);
    rs.close();
    return key;
}

} // namespace

void fStpScenario::pbCopy_Click() {
    FlexGrid* g = fgScenarioList;
    if (m_fillingScenarios || m_busy || g->Rows() <= 1 || g->Row() < 1)
        return;
    pbCopy->setEnabled(false);
    m_busy = true;
    OrderChange();
    const std::int32_t category = std::int32_t(g->TextMatrix(g->Row(), g->ColIndex(QStringLiteral("区分ID"))).toLongLong());
    int ticked = 0;
    const QList<std::int32_t> ids = commandIds(ticked);
    const QString prompt =
        ticked > 0 ? QStringLiteral("選択した %1 件のシナリオをコピーしますか？\r\n\r\n"
                                    "※ 配信の重複を避けるため、全て非稼働状態でコピーされます。")
                         .arg(ticked)
                   : QStringLiteral("シナリオ「") + g->TextMatrix(g->Row(), g->ColIndex(QStringLiteral("シナリオ名")))
                         + QStringLiteral("」をコピーしますか？\r\n\r\n※ 配信の重複を避けるため、非稼働状態でコピーされます。");
    bool reloaded = false;
    if (MsgBox::show(prompt, MsgBox::vbYesNo | MsgBox::vbQuestion, kCopyCaption, this) == MsgBox::vbYes
        && CopyStepmailData(ids)) {
        RefreshScenario(category);
        reloaded = true;
    }
    if (!reloaded)
        pbCopy->setEnabled(g->Row() >= 1);
    m_busy = false;
}

bool fStpScenario::CopyStepmailData(const QList<std::int32_t>& ids) {
    // Asked before the transaction: no write lock is held while the user answers.
    const bool withLists = MsgBox::show(QStringLiteral("配信リストもコピーしますか？"),
                                        MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, kCopyCaption, this)
                           == MsgBox::vbYes;
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        const QVariant store = mStepmailHelper::StoreNumber(), stamp = today(), user = WindowsUserName();
        {
            // Immediate: each copy's 表示順 is read and taken in one write.
            ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
            for (std::int32_t source : ids) {
                ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM シナリオマスタ WHERE シナリオID=? AND 分割番号=?"),
                                                     ldb::RecordsetKind::Snapshot, 0, {source, store});
                if (rs.eof())
                    continue;  // removed meanwhile: nothing to copy for it
                const QString name = rs[u"シナリオ名"].text();
                db.execute(QStringLiteral("INSERT INTO シナリオマスタ (シナリオ名,区分ID,アカウントNo,配信対象,メモ,配信フラグ,重複登録,"
                                          "削除フラグ,表示順,自動登録,登録アクション,終了条件,終了アクション,移行シナリオID,対象SQL,"
                                          "分割番号,更新日時,更新者) VALUES (?,?,?,?,?,False,?,?,?,0,0,0,0,0,'',?,?,?)"),
                           {name.size() <= kCopyNameLimit ? QStringLiteral("コピー ") + name : name, num(rs, u"区分ID"),
                            num(rs, u"アカウントNo"), num(rs, u"配信対象"), rs[u"メモ"].text(), rs[u"重複登録"].toBool(),
                            rs[u"削除フラグ"].toBool(), mStepmailHelper::GetNextScenarioOrder(db), store, stamp, user});
                rs.close();
                const qint64 copy = lastKey(db, QStringLiteral("SELECT MAX(シナリオID) FROM シナリオマスタ"));

                rs = db.openRecordset(QStringLiteral("SELECT * FROM ステップマスタ WHERE 削除フラグ=False AND シナリオID=?"),
                                      ldb::RecordsetKind::Snapshot, 0, {source});
                for (; !rs.eof(); rs.moveNext())
                    db.execute(QStringLiteral("INSERT INTO ステップマスタ (シナリオID,ステップNo,ステップ名,間隔,間隔単位,配信時間,"
                                              "PC原稿ID,携帯原稿ID,配信フラグ,削除フラグ,ループフラグ,ループステップNo,最大ループ回数,"
                                              "更新日時,更新者) VALUES (?,?,?,?,?,?,?,?,?,?,False,0,0,?,?)"),
                               {copy, num(rs, u"ステップNo"), rs[u"ステップ名"].text(), num(rs, u"間隔"), num(rs, u"間隔単位"),
                                num(rs, u"配信時間"), num(rs, u"PC原稿ID"), num(rs, u"携帯原稿ID"), rs[u"配信フラグ"].toBool(),
                                rs[u"削除フラグ"].toBool(), stamp, user});
                rs.close();

                FlexGrid steps(QStringLiteral("fgStepTbl")), tmpl(QStringLiteral("fgStepTmpl"));
                mStepmailHelper::GetStepSchedule(db, source, steps, tmpl);

                rs = db.openRecordset(QStringLiteral("SELECT * FROM ルールシナリオ WHERE シナリオID=? AND 分割番号=?"),
                                      ldb::RecordsetKind::Snapshot, 0, {source, store});
                for (; !rs.eof(); rs.moveNext())
                    db.execute(QStringLiteral("INSERT INTO ルールシナリオ (ルールNo,シナリオID,開始時期,分割番号,更新日時,更新者) "
                                              "VALUES (?,?,?,?,?,?)"),
                               {num(rs, u"ルールNo"), copy, num(rs, u"開始時期"), store, stamp, user});
                rs.close();

                if (!withLists)
                    continue;
                QSet<qint64> customers;
                rs = db.openRecordset(QStringLiteral("SELECT * FROM 配信顧客リスト WHERE 削除フラグ=False AND シナリオID=?"),
                                      ldb::RecordsetKind::Snapshot, 0, {source});
                const int stepCol = tmpl.ColIndex(QStringLiteral("ステップNo"));
                for (; !rs.eof(); rs.moveNext()) {
                    const qint64 customer = num(rs, u"顧客番号");
                    if (customers.contains(customer))
                        continue;
                    customers.insert(customer);
                    db.execute(QStringLiteral("INSERT INTO 配信顧客リスト (顧客番号,シナリオID,登録日時,登録フラグ,ルールNo,配信フラグ,"
                                              "削除フラグ,分割番号,更新日時,更新者) VALUES (?,?,?,?,?,1,False,?,?,?)"),
                               {customer, copy, QDateTime(Clock::today(), QTime(0, 0)), num(rs, u"登録フラグ"),
                                num(rs, u"ルールNo"), store, stamp, user});
                    const qint64 listId = lastKey(db, QStringLiteral("SELECT MAX(顧客リストID) FROM 配信顧客リスト"));
                    for (int r = 1; r < tmpl.Rows(); ++r)
                        db.execute(QStringLiteral("INSERT INTO 配信予定リスト (顧客リストID,シリアルNo,ステップNo,送信日時,送信済フラグ,"
                                                  "分割番号,更新日時,更新者) VALUES (?,?,?,NULL,False,?,?,?)"),
                                   {listId, r, tmpl.TextMatrix(r, stepCol).toLongLong(), store, stamp, user});
                }
                rs.close();
            }
            tx.commit();
        }
        mShellKt::CloseObjects(db);
        return true;
    } catch (const AppError& e) {
        try {
            mShellKt::CloseObjects(db);
        } catch (const AppError&) {
            db = {};
        }
        Logger().WarnOut(QStringLiteral("CopyStepmailData"), e.number(), e.description(), e.source());
        showError(e, {.title = QStringLiteral("保存失敗"), .lineBreak = QStringLiteral("\r\n"), .parent = this});
        return false;
    }
}
