// fCustMast: the customer list commands of the view pane (search, saved search,
// default list, sort, layout reset) and the list reload they share.

#include <QApplication>
#include <QFile>
#include <QLabel>

#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/dialogs/dSortChgEx.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/CustList.h"
#include "ui/WaitPointer.h"
#include "ui/WindowRegistry.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "customer/register/fCustMast.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "property/search/IFindList.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mVSFlex.h"
#include "ui/grid/phHtml_grid.h"

namespace {

// Column by which the cursor is stored and found again; a row number alone would point to another
// customer after a new sort or search.
const QString kKey = QStringLiteral("顧客番号");
const QString kDefaultSort = QStringLiteral("氏名フリガナ,顧客番号");

// The number box's text as a list key: one to nine digits, else none.
QString numberKey(const QString& text) {
    // Anything outside the ASCII digits, full-width digits included, gives "0", and so do an empty
    // text and one of ten digits or more. A valid text is returned as typed, so "0042" keeps its
    // zeros.
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return QStringLiteral("0");
    return text.isEmpty() || text.size() > 9 ? QStringLiteral("0") : text;
}

} // namespace

int fCustMast::ReloadCustList(qint16 mode) {
    // The position is stored before the refresh replaces the rows and restored after it, with the
    // same mode. The result is the count that callers show in TxSrchCnt.
    const QString no = ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->text();
    mVSFlex::StoreCursorPos(*m_vsCust, CustListPos, kKey, numberKey(no), mode);
    // An empty Tag means the column layout is as saved. This method only reads the mark;
    // pbOpen_Click, pbReset_Click and pbSort_Click clear it after the reload, since clearing it
    // earlier would skip the save.
    const bool layoutUnchanged = property("Tag").toString().isEmpty();
    // a changed layout is saved by the columns' keys first: the free-item columns too
    const int count = mQuery::RefreshListGrid(CustListQuery, *m_vsCust, *m_dbCust, layoutUnchanged, 1, 0, true, m_vsCust);
    ConfimTodaySchedul();
    mVSFlex::RestoreCursorPos(*m_vsCust, CustListPos, kKey, mode);
    return count;
}

void fCustMast::pbFind_Click() {
    {
        WaitPointer wait;
        CloseCheckWin();
        if (property("Tag").toString() == u"1") {
            // by the columns' keys, so the free-item columns keep their places and widths
            mVSFlex::SaveGridLayout(QStringLiteral("Cust"), *m_vsCust, QStringLiteral("C"), false);
            mVSFlex::SaveColumnLayout(QStringLiteral("Cust"), *m_vsCust, QStringLiteral("C"), false);
        }
        // Stored here and restored in CustSrchClosed, because the refresh happens only when the
        // search window is done.
        mVSFlex::StoreCursorPos(*m_vsCust, CustListPos, kKey,
                                numberKey(ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->text()), 2);
        QWidget* search = nullptr;
        // The register hides only if a window really came up; otherwise nothing would bring it
        // back, as show is called in CustSrchClosed.
        if (WindowRegistry::open(FeatureRequest{.menu = this}, fCustSrchRequest{.Owner = this}, search) && search)
            hide();
    }
}

void fCustMast::CustSrchClosed() {
    // The found customers, without a layout save, at the remembered row number.
    const int count = mQuery::RefreshListGrid(CustListQuery, *m_vsCust, *m_dbCust, true, 1, 0, false, nullptr);
    mVSFlex::RestoreCursorPos(*m_vsCust, CustListPos, kKey, 0);
    ctl<QLabel>(QStringLiteral("TxSrchCnt"))->setText(QString::number(count) + QStringLiteral("人"));
    ConfimTodaySchedul();
    show();
    RestoreListPane();
}

void fCustMast::pbOpen_Click() {
    const QString kept = CustListQuery.Sql;
    IFindList list(this);
    list.FileName = searchItemsFile();
    list.BukkenMode = false;
    list.SysPath = SettingsPaths::systemFile(QString());
    list.CallMode = 0;
    try {
        list.Show();
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fCustMast.pbOpen_Click")});
        // An emptied result sends an error down the same way as a cancelled choice: the former
        // query is put back and the list is not reloaded.
        list.sql.clear();
    }
    if (list.sql.isEmpty()) {
        CustListQuery.Sql = kept;
        return;
    }
    CustListQuery.Sql = list.sql;
    const int count = ReloadCustList(1);
    setProperty("Tag", QString());
    ctl<QLabel>(QStringLiteral("TxSrchCnt"))->setText(QString::number(count) + QStringLiteral("人"));
}

void fCustMast::pbReset_Click() {
    CustListQuery.Sql = QStringLiteral("SELECT * FROM ") + StoreTables::name(QStringLiteral("顧客マスタ")) +
                        QStringLiteral(" WHERE 顧客種別=0");
    // The default order applies to this list at once but is not written to the settings, as
    // pbSort_Click does with its choice.
    CustListQuery.SortItem = kDefaultSort;
    CustListQuery.SortMode = QStringLiteral("ASC");
    const QString items = AppEnv::nativePath(searchItemsFile());
    // A file that does not exist counts as removed. If deletion fails the user is told, and the
    // list is still reset.
    if (QFile::exists(items) && !QFile::remove(items))
        MsgBox::show(QStringLiteral("検索条件ファイルを削除できませんでした。"), MsgBox::vbExclamation,
                     QStringLiteral("エラー情報"), this);
    const int count = ReloadCustList(1);
    setProperty("Tag", QString());
    ctl<QLabel>(QStringLiteral("TxSrchCnt"))->setText(QString::number(count) + QStringLiteral("人"));
}

void fCustMast::pbSort_Click() {
    QString keys = CustListQuery.SortItem;
    QString direction = CustListQuery.SortMode.isEmpty() ? QStringLiteral("ASC") : CustListQuery.SortMode;
    // Both variables enter with the present order and carry the chosen one back. An empty
    // direction was set to ASC before, so the dialog does not start without one.
    dSortChgEx::ShowDlg(m_vsCust, keys, direction, kDefaultSort, -1);
    CustListQuery.SortItem = keys;
    CustListQuery.SortMode = direction;
    // The settings file is picked by the selected store number, so each store keeps its own sort
    // order.
    const SettingsFile cfg(SettingsPaths::sysCfgFile(StoreTables::SelectNumber()));
    cfg.write(QStringLiteral("Option"), QStringLiteral("CustSortItem"), keys);
    cfg.write(QStringLiteral("Option"), QStringLiteral("CustSortMode"), direction);
    ReloadCustList(1);
    setProperty("Tag", QString());
}

void fCustMast::pbInitialize_Click() {
    // Cancel is the default button, so an unthinking Enter leaves the column layout alone.
    const int answer = MsgBox::show(QStringLiteral("列幅、項目位置を全て初期状態に戻します。\r\n処理を実行しますか？"),
                                    MsgBox::vbOKCancel | MsgBox::vbInformation | MsgBox::vbDefaultButton2,
                                    QStringLiteral("初期化確認"), this);
    if (answer != MsgBox::vbOK)
        return;
    ldb::Database db;
    ldb::Recordset rs;
    try {
        mShellKt::OpenMainDatabase(db);
        rs = db.openRecordset(QStringLiteral("SELECT * FROM ") + StoreTables::name(QStringLiteral("顧客マスタ")),
                              ldb::RecordsetKind::Snapshot);
        phHtml::ReadRecordsetLayout(QStringLiteral("Cust"), *m_vsCust, rs, QStringLiteral("C"), true);
    } catch (const std::exception& e) {
        // Closed before the message appears, so the database is not held open while the user reads
        // it.
        mShellKt::CloseObjects(db, rs);
        showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fCustMast.pbInitialize_Click")});
        return;
    }
    mShellKt::CloseObjects(db, rs);
    // Marks the layout as changed, so the next search or list reload saves it. It is reached only
    // after the columns were rebuilt without an error.
    setProperty("Tag", QStringLiteral("1"));
}
