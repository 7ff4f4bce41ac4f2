// fDBDel: the run button pbDel of the record tabs and the three bulk deletes.
//
// Order of a click: the right, the count of the marked rows, the mode; for a delete the
// notice when nothing is marked, the confirmation (Cancel is the default) and the
// password (the owner-data password when a marked agent is an owner). Only then is
// anything written. Each record is one immediate transaction holding its whole database
// cascade (PropertyDeletion, AgentDeletion, CustomerDeletion: the same procedures the
// registers' own delete commands call); its files go after its commit. A failing record
// is rolled back, the error is shown and the run ends there; the records before stay.
// The pause after each record runs outside any transaction. In every case the progress
// window closes, the window is enabled and the list is queried again, and one
// operation-log record holds the marked count.

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <algorithm>
#include <exception>
#include <QPushButton>

#include "agent/AgentDeletion.h"
#include "datamaint/AgentReferences.h"
#include "core/accounts/IStoreContext.h"
#include "core/accounts/cPassWord.h"
#include "core/dialogs/dProgressBox.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/log/mLogData.h"
#include "core/os/FileJournal.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "customer/register/CustomerDeletion.h"
#include "datamaint/PropertyBulkEdit.h"
#include "datamaint/fDBDel.h"
#include "image/ImageFiles.h"
#include "image/ImageTable.h"
#include "platform/controls/VbComboBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbError.h"
#include "property/commands/PropertyDeletion.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/WaitPointer.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cVFCheckGrid.h"

using namespace Qt::StringLiterals;

namespace {

struct TabWords {
    const char16_t* record;
    const char16_t* deleteUnit;
    const char16_t* editUnit;
    const char16_t* confirm;
};
constexpr TabWords kWords[] = {
    {u"物件情報", u"件", u"件", u"件の物件情報を削除します。"},
    {u"業者情報", u"社", u"社", u"社の業者情報を削除します。"},
    {u"顧客情報", u"件", u"人", u"件の顧客情報を削除します。"},
};

QString word(const char16_t* text) { return QString::fromUtf16(text); }

// The number of a key cell: digits only, 1 .. 2^31-1; 0 for anything else (never SQL text).
qint32 keyNumber(const QString& text) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok && n > 0 && n <= 2147483647 ? qint32(n) : 0;
}

} // namespace

int fDBDel::ProgressDivisor(int count) {
    int d = 1;
    while (count / d > 32767)
        ++d;
    return d;
}

bool fDBDel::MayChangeCustomers() const {
    const IStoreContext& store = StoreContext();
    if (store.VPNReadAdminLevel() == 1)
        return true;
    const int n = store.SelectNumber().toInt();
    const QString flags = store.VPNAccessNoBitGet();
    return n >= 0 && n < flags.size() && flags.at(n) == u'0';
}

void fDBDel::pbDel_Click(int tab) {
    if (tab < 0 || tab > 2)
        return;
    static const char16_t* modeButtons[] = {u"rbnOperationMode", u"rbnOperationModeG", u"rbnOperationModeC"};
    auto* deleteMode = findChild<QPushButton*>(QString::fromUtf16(modeButtons[tab]) + QStringLiteral("(0)"));
    const bool del = deleteMode != nullptr && deleteMode->isChecked();
    const bool edit = !del && EditMode(tab);
    const QString modeWord = del ? QStringLiteral("削除") : edit ? QStringLiteral("一括編集") : QString();
    const QString record = word(kWords[tab].record);

    // 1. the right, before anything is counted
    const bool allowed = tab == 2 ? MayChangeCustomers() : StoreContext().CheckFormAccessAuthority();
    if (!allowed) {
        MsgBox::show(modeWord + QStringLiteral("する権限がありません。"), MsgBox::vbCritical,
                     (tab == 2 ? QStringLiteral("顧客情報") : record) + modeWord, this);
        return;
    }
    // 2. the count
    bool owner = false;
    CountSelectRows(tab, owner);
    const int n = SelectCount;
    // 3. the mode
    if (!del && !edit)
        return;
    if (edit) {
        if (!BulkEditCheck(tab))
            return;
        runBulk(tab, false, n);
        return;
    }
    const QString title = record + QStringLiteral("削除");
    if (n <= 0) {
        MsgBox::show(QStringLiteral("削除するデータがありません！！"), MsgBox::vbInformation, title, this);
        return;
    }
    if (MsgBox::show(QString::number(n) + word(kWords[tab].confirm) + QStringLiteral("\r\n\r\nよろしいですか？"),
                     MsgBox::vbOKCancel | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, title, this)
        != MsgBox::vbOK)
        return;
    if (!PassWord().ShowInput(tab == 1 && owner ? cPassWord::Owner : cPassWord::General))
        return;
    runBulk(tab, true, n);
}

// The run of a confirmed click: a delete keeps the whole window disabled, a bulk edit the
// tab's run button; the list is queried again and the log written whatever the run did.
void fDBDel::runBulk(int tab, bool del, int n) {
    WaitPointer wait;
    auto* button = findChild<QPushButton*>(u"pbDel("_s + QString::number(tab) + u')');
    if (del)
        setEnabled(false);
    else if (button)
        button->setEnabled(false);
    static void (fDBDel::*const deletes[])() = {&fDBDel::DeleteBukkenRecords, &fDBDel::DeleteGyosyaRecords,
                                                &fDBDel::DeleteCustRecords};
    static void (fDBDel::*const edits[])() = {&fDBDel::UpdateBukkenSetup, &fDBDel::UpdateGyosyaRecords,
                                              &fDBDel::UpdateCustRecords};
    (this->*(del ? deletes : edits)[tab])();
    try {
        if (tab == 0) {
            if (del) {
                const int c = m_cmbClass->listIndex();
                m_builder->setClassPattern(c == 1 ? 7 : c == 2 ? 8 : 0);
                const Sort& s = SortTable[std::size_t(std::clamp(m_syubetu, 0, 3))];
                m_builder->setSortParts(s.Items);
                m_builder->setOrderParts(s.Mode);
            }
            DBQuery_Search(m_builder->Build(true, false, QString()), QString(), QStringLiteral("ASC"), false);
        } else if (tab == 1) {
            DBQuery_Search(AgentListQuery.Sql, AgentListQuery.SortItem, AgentListQuery.SortMode, true);
        } else {
            DBQuery_Search(CustListQuery.Sql, CustListQuery.SortItem, CustListQuery.SortMode, true);
        }
    } catch (const std::exception& e) {
        showError(e, errorReportBox(QStringLiteral("fDBDel.pbDel_Click")));
    }
    mLogData::Write(del ? QStringLiteral("一括削除") : QStringLiteral("一括編集"), QStringLiteral("データメンテ"),
                    word(kWords[tab].record), QString::number(n) + word(del ? kWords[tab].deleteUnit : kWords[tab].editUnit));
    setEnabled(true);
    if (button)
        button->setEnabled(true);
}

void fDBDel::runMarked(int tab, const QString& message, const QString& title, const QString& procedure,
                        const std::function<void(ldb::Database&, qint32, int)>& one, const QString& key, bool pause) {
    FlexGrid& grid = *m_grids[std::size_t(tab)];
    const int d = ProgressDivisor(SelectCount);
    dProgressBox::instance().HoldUserInput();
    dProgressBox::instance().OpenWindow(this, message, SelectCount / d, title, false, false);
    std::exception_ptr failure;
    {
        ldb::Database db;
        try {
            mShellKt::OpenMainDatabase(db);
            const int rows = grid.Rows();
            int done = 0;
            for (int r = 1; r < rows && r < grid.Rows(); ++r) {
                // Every row lets pending window events run, a row that is not marked too.
                QCoreApplication::processEvents();
                if (grid.TextMatrix(r, 1) != u"■")
                    continue;
                const int col = grid.ColIndex(key);
                if (const qint32 no = col >= 0 ? keyNumber(grid.TextMatrix(r, col)) : 0; no > 0)
                    one(db, no, r);
                ++done;
                dProgressBox::instance().ShowWindow(done / d);
                if (pause)
                    mShellKt::WaitSeconds(float(RecordPause));
            }
        } catch (const PropertyBulkEdit::Reported&) {
            // its box is shown; the run ends here
        } catch (...) {
            failure = std::current_exception();
        }
        mShellKt::CloseObjects(db);
    }
    dProgressBox::instance().CloseWindow();
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            showError(e, errorReportBox(QStringLiteral("fDBDel.") + procedure));
        }
    }
}

void fDBDel::DeleteBukkenRecords() {
    FlexGrid& grid = *m_grids[0];
    const int classCol = grid.ColIndex(QStringLiteral("物件分類"));
    runMarked(
        0, QStringLiteral("物件情報を削除中・・・"), QStringLiteral("物件一括削除"), QStringLiteral("DeleteBukkenRecords"),
        [&grid, classCol](ldb::Database& db, qint32 no, int row) {
            // The list's class text chooses the table: 通常 T_取扱物件, any other T_不要物件.
            const int table = classCol >= 0 && grid.TextMatrix(row, classCol) == u"通常" ? 0 : 1;
            cSQLEstBuilder builder;
            qint32 cls = 0;
            {
                ldb::Recordset rs = db.openRecordset(
                    QStringLiteral("SELECT 物件分類 FROM ") +
                        builder.Utilities().GetQueryCollection(table == 0 ? QStringLiteral("tbl0") : QStringLiteral("tbl1")) +
                        QStringLiteral(" WHERE 物件番号=?"),
                    ldb::RecordsetKind::Snapshot, 0, {no});
                if (rs.eof()) {
                    rs.close();
                    return;
                }
                cls = qint32(rs[0].toLong());
                rs.close();
            }
            // The publish flags are read before the rows go; the files follow the commit.
            // Their removals are journalled with the rows: a run cut off after the commit
            // leaves them owed to the next start, never a deleted property's pictures in
            // the published folders.
            // A flag read that fails is no "no pictures": it fails the row before anything
            // is deleted, so property, picture rows and files stay together.
            QList<PublishFlag> publish;
            QList<qint32> member;
            const bool images = ImageTable::Photo_DataRead(no, cls, publish, member);
            PropertyDeletion::Outcome out;
            FileJournal journal(db, FileJournal::kMainTable);
            {
                ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
                const QList<ImageFiles::PlannedFile> files =
                    images ? ImageFiles::DeletePlan(no, -1, cls, publish, member) : QList<ImageFiles::PlannedFile>{};
                out = PropertyDeletion::DeleteRecord(db, no, table);
                if (out.found)
                    ImageFiles::RecordPlan(journal, files);
                tx.commit();
            }
            // The removals are done from the recorded plan: the rows that told how many
            // slots the property had are gone now.
            if (out.found && images && journal.finish().failed > 0)
                throw VbError(75, VbError::describe(75), QStringLiteral("fDBDel.DeleteBukkenRecords"));
        },
        QStringLiteral("物件番号"));
}

void fDBDel::DeleteGyosyaRecords() {
    runMarked(
        1, QStringLiteral("業者情報を削除中・・・"), QStringLiteral("業者一括削除"), QStringLiteral("DeleteGyosyaRecords"),
        [](ldb::Database& db, qint32 no, int) {
            bool found = false;
            {
                ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
                found = AgentDeletion::DeleteRecord(db, no);
                tx.commit();
            }
            if (found)
                AgentDeletion::DeleteFolder(AppFolder(), no);
        },
        QStringLiteral("業者No"));
}

void fDBDel::DeleteCustRecords() {
    runMarked(
        2, QStringLiteral("顧客情報を削除中・・・"), QStringLiteral("顧客一括削除"), QStringLiteral("DeleteCustRecords"),
        [](ldb::Database& db, qint32 no, int) {
            ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
            CustomerDeletion::DeleteRecord(db, no);
            tx.commit();
        },
        QStringLiteral("顧客番号"));
}

// The agent bulk edit: the kind of every marked agent from the ticked role boxes. An owner
// role, before or after, needs the owner-data password once while the window is open
// (asked outside any transaction; refused: the agent stays as it is). Each changed agent
// is one transaction: its row, 編集日 and every property that names it in any role
// (AgentReferences). An unchanged kind
// leaves the row and its 編集日 alone.
void fDBDel::UpdateGyosyaRecords() {
    auto* kindItem = findChild<QCheckBox*>(QStringLiteral("chkSetupG(0)"));
    qint16 kinds = 0;
    for (int i = 0; i < 3; ++i)
        if (auto* box = findChild<QCheckBox*>(u"chkSyubetuG("_s + QString::number(i) + u')'); box && box->isChecked())
            kinds = qint16(kinds | (1 << i));
    const bool setKind = kindItem != nullptr && kindItem->isChecked();
    runMarked(
        1, QStringLiteral("業者情報を更新中・・・"), QStringLiteral("業者一括編集"), QStringLiteral("UpdateGyosyaRecords"),
        [this, kinds, setKind](ldb::Database& db, qint32 no, int) {
            qint16 old = 0;
            {
                ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 業者種別 FROM 業者マスタ WHERE 業者No=?"),
                                                     ldb::RecordsetKind::Snapshot, 0, {no});
                const bool found = !rs.eof();
                if (found)
                    old = qint16(rs[0].toLong());
                rs.close();
                if (!found)
                    return;
            }
            if ((old >= 4 || kinds >= 4) && !OwnerPassOK) {
                OwnerPassOK = PassWord().ShowInput(cPassWord::Owner);
                if (!OwnerPassOK)
                    return;
            }
            if (!setKind || kinds == old)
                return;
            ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
            db.execute(QStringLiteral("UPDATE 業者マスタ SET 業者種別=?, 編集日=? WHERE 業者No=?"),
                       {kinds, Clock::now().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")), no});
            AgentReferences::ChangeRoles(db, no, kinds);
            tx.commit();
        },
        QStringLiteral("業者No"));
}

void fDBDel::UpdateCustRecords() {
    static const char16_t* columns[] = {u"理由", u"職業", u"来店", u"ランク", u"担当者",
                                        u"契約形態", u"人員", u"フリー1", u"フリー2", u"フリー3"};
    static const char16_t* combos[] = {u"cboCustRiyuu", u"cboCustWorks", u"cboCustRaiten", u"cboRank", u"cboTanto",
                                       u"cboKeiyaku", u"cboJinin", u"cboFree1", u"cboFree2", u"cboFree3"};
    auto ticked = [this](int i) {
        auto* box = findChild<QCheckBox*>(u"chkSetupC("_s + QString::number(i) + u')');
        return box != nullptr && box->isChecked();
    };
    // The values are read once: the panel does not change during the run.
    QStringList sets;
    QVariantList values;
    for (int i = 0; i < 10; ++i) {
        if (!ticked(i))
            continue;
        auto* combo = findChild<VbComboBox*>(QString::fromUtf16(combos[i]));
        sets << QString::fromUtf16(columns[i]) + QStringLiteral("=?");
        values << (combo ? combo->currentText() : QString());
    }
    const bool statuses = ticked(10);
    int statusMode = 0;
    for (int i = 0; i < 3; ++i)
        if (auto* o = findChild<QRadioButton*>(u"optCustomerC("_s + QString::number(i) + u')'); o && o->isChecked())
            statusMode = i;
    cVFCheckGrid* list = SekkyakuCheckList();
    const QString listCode = statuses && list ? list->CheckCode() : QString();
    const QString listNames = statuses && list ? list->CheckNameString(QStringLiteral("、")).toString() : QString();
    const QString table = StoreTables::name(QStringLiteral("顧客マスタ"));
    runMarked(
        2, QStringLiteral("顧客情報を更新中・・・"), QStringLiteral("顧客一括編集"), QStringLiteral("UpdateCustRecords"),
        [&](ldb::Database& db, qint32 no, int) {
            ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
            QString code, names;
            {
                ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 接客状況コード, 接客状況 FROM ") + table +
                                                         QStringLiteral(" WHERE 顧客番号=?"),
                                                     ldb::RecordsetKind::Snapshot, 0, {no});
                const bool found = !rs.eof();
                if (found) {
                    code = rs[0].text();
                    names = rs[1].text();
                }
                rs.close();
                if (!found)
                    return;
            }
            QStringList rowSets;
            QVariantList rowValues;
            if (statuses) {
                if (statusMode == 1) {
                    code = listCode;
                    names = listNames;
                } else {
                    const bool add = statusMode == 0;
                    code = MergeCheckCode(code, listCode, add, true);
                    names = add ? AddCheckNames(names, listNames) : RemoveCheckNames(names, listNames);
                }
                rowSets << QStringLiteral("接客状況コード=?") << QStringLiteral("接客状況=?");
                rowValues << code << names;
            }
            rowSets << sets << QStringLiteral("編集日=?");
            rowValues << values << Clock::now().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")) << no;
            db.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + rowSets.join(u',') +
                           QStringLiteral(" WHERE 顧客番号=?"),
                       rowValues);
            tx.commit();
        },
        QStringLiteral("顧客番号"), false);
}
