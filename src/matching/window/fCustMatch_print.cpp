// The list print of the matched list grouped by listing agent (panel ssPrintSet) and
// the guide sheet of the marked rows. Both hand their inputs to the report window:
// ListPrintItems (the print pattern of 一覧表マスタ), the report header values and a recordset.
// Their work tables are TEMP tables of this process on the window's main database
// handle (m_reportDb): 抜取表, and the guide table "tmpdbwk_" + user + "hh:mm:ss".
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "core/config/ConfigSetting.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_db.h"
#include "matching/window/fCustMatch.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/SqlText.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "print/report/ReportSettings.h"
#include "print/report/IEstRept.h"
#include "print/listscreen/PrintWorkTables.h"
#include "property/search/cSQLUtilities.h"
#include "ui/grid/FlexGrid.h"

namespace {

const QString kGuidePrefix = QStringLiteral("tmpdbwk_");

bool isWalkItem(const QString& item) {
    static const QStringList walk = {QStringLiteral("バス"),  QStringLiteral("徒歩"),  QStringLiteral("距離"),
                                     QStringLiteral("バス2"), QStringLiteral("徒歩2"), QStringLiteral("距離2"),
                                     QStringLiteral("バス3"), QStringLiteral("徒歩3"), QStringLiteral("距離3")};
    return walk.contains(item);
}

void logQuietly(const std::exception& e, const QString& procedure) {
    const ErrorInfo info = errorInfo(e);
    Logger().WarnOut(QStringLiteral("fCustMatch.") + procedure, info.number, info.description, QStringLiteral("fCustMatch"));
}

} // namespace

// ---- list print

void fCustMatch::pbPrint_Click() {
    m_dmy->setFocus();
    if (m_ssPrintSet->isVisible()) {
        m_ssPrintSet->hide();
        return;
    }
    m_ssEstNumSet->hide();
    m_frmAppearChange->hide();
    showPanelUnder(m_ssPrintSet, m_pbPrint);
}

void fCustMatch::pbPrintSetEnd_Click() {
    m_pbPrintSetEnd->setEnabled(false);
    try {
        if (LoadPrintSettings(false, 0)) {
            if (!m_reportDb.isOpen())
                mShellKt::OpenMainDatabase(m_reportDb);
            FillExtractTable(m_reportDb);
            SetReportHeader(0);
            PrintAgentList(m_reportDb);
            m_ssPrintSet->hide();
        }
    } catch (const std::exception& e) {
        // the print stops without a message
        logQuietly(e, QStringLiteral("pbPrintSetEnd_Click"));
    }
    unsetCursor();
    m_pbPrintSetEnd->setEnabled(true);
}

bool fCustMatch::LoadPrintSettings(bool silent, int mode) {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    QString sql;
    if (mode == 1) {
        sql = QStringLiteral("SELECT * FROM 一覧表マスタ WHERE 区分=5 AND 印刷モード=False AND パターン=0 AND 種別=3");
    } else {
        const QVariant pattern = m_combPattern->currentData();
        sql = QStringLiteral("SELECT * FROM 一覧表マスタ WHERE 区分=2 AND 印刷モード=")
              + (m_combPaperSize->currentIndex() == 1 ? QStringLiteral("True") : QStringLiteral("False"))
              + QStringLiteral(" AND パターン=") + QString::number(pattern.isValid() ? pattern.toLongLong() : -1)
              + QStringLiteral(" AND 種別=3");
    }
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
    if (rs.eof()) {
        rs.close();
        ListPrintItems = {ListPrintItem{}};
        PrintColumnUpper = 0;
        if (!silent)
            MsgBox::show(QStringLiteral("印刷設定が見つかりません。"), MsgBox::vbCritical, QStringLiteral("印刷設定読み込みエラー"));
        return false;
    }
    ListPrintMode = rs[u"印刷モード"].value().toBool();
    const auto list = [&rs](const char16_t* field) {
        const QVariant v = rs[field].value();
        return (v.isNull() ? QString() : v.toString()).split(u',');
    };
    const QStringList items = list(u"設定項目"), captions = list(u"設定項目表示名"), widths = list(u"設定項目幅"),
                      positions = list(u"設定項目位置");
    rs.close();
    ListPrintItems.clear();
    for (int i = 0; i < items.size(); ++i) {
        if (ConfigSetting.WalkMode != 0 && isWalkItem(items[i]))
            continue;
        ListPrintItems << ListPrintItem{items[i], captions.value(i), widths.value(i), positions.value(i)};
    }
    PrintColumnUpper = int(ListPrintItems.size()) - 1;
    return true;
}

void fCustMatch::SetReportHeader(int mode) {
    ReportWalkMode = ConfigSetting.WalkMode;
    ReportStationNm = ConfigSetting.StationNm;
    ReportTrainNm = ConfigSetting.TrainNm;
    ReportTitle = mode == 1 ? QStringLiteral("案内シート") : m_txName->text() + QStringLiteral("様向け物件一覧");
    LoadPrintSettings(true, mode);
    ListPrintMode = m_combPaperSize->currentIndex() != 0;
    ReportCompany.Company = ConfigSetting.Company;
    ReportCompany.Address = ConfigSetting.Address;
    ReportCompany.Email = ConfigSetting.Email;
    ReportCompany.Tel = ConfigSetting.Tel;
    ReportCompany.Fax = ConfigSetting.Fax;
    ReportCompany.URL = ConfigSetting.URL;
    // the preview opens where the list printing screen's last preview was closed
    ReportWindowPlacement.Left = LastReportPlacement.Left;
    ReportWindowPlacement.Top = LastReportPlacement.Top;
    ReportWindowPlacement.Width = LastReportPlacement.Width;
    ReportWindowPlacement.Height = LastReportPlacement.Height;
}

QString fCustMatch::AgentSortOrder() const {
    static const QStringList agentColumns = {QStringLiteral("元付業者Tel"), QStringLiteral("元付業者名"),
                                             QStringLiteral("元付業者No"), QStringLiteral("元付業者フリガナ")};
    const QString agent = agentColumns.value(std::max(0, m_comGyosya->currentIndex()));
    const QString order = m_combSortMode->currentIndex() == 1 ? QStringLiteral("DESC") : QStringLiteral("ASC");
    cSQLUtilities sql;
    return sql.JoinSortOrder(agent + QStringLiteral(",沿線番号,駅番号,賃料,バス,徒歩,物件番号"), order, QString());
}

void fCustMatch::PrintAgentList(ldb::Database& db) {
    setCursor(Qt::WaitCursor);
    cSQLUtilities sql;
    const QString query = sql.GetQueryCollection(QStringLiteral("lst0")).replace(QStringLiteral("T_取扱物件"), QStringLiteral("抜取表"))
                          + QStringLiteral(" ORDER BY ") + AgentSortOrder();
    ldb::Recordset rs = db.openRecordset(query, ldb::RecordsetKind::Snapshot);
    if (rs.eof()) {
        rs.close();
        unsetCursor();
        MsgBox::show(QStringLiteral("印刷するデータがありません！！"), MsgBox::vbCritical, QStringLiteral("業者別一覧"));
        return;
    }
    rs.moveLast();
    rs.moveFirst();
    IEstRept report(this);
    report.RecordCnt = rs.recordCount();
    report.TableName.clear();
    unsetCursor();
    report.DataReport_Open(db, rs, true, 20, 2, QStringLiteral("C"), QString(), false);
    rs.close();
}

// ---- guide sheet

QString fCustMatch::WorkTableName(const QString& user) { return mShellKt::WorkTableUserName(user); }

// The guide sheet holds every marked row, also one the appearance filter hides (only
// the list print leaves hidden rows out).
bool fCustMatch::CheckGuideRows() const {
    const auto marked = [](FlexGrid* g, const QString& mark) {
        const int mc = g->ColIndex(QStringLiteral("送信"));
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, mc) == mark)
                return true;
        return false;
    };
    return marked(m_vsMatch, QStringLiteral("送信")) || marked(m_vsSend, QStringLiteral("再送"));
}

void fCustMatch::DropGuideWorkTables(ldb::Database& db) {
    // Only this user's own guide tables: the prefix, the base and a time, nothing more,
    // so a user whose name is the start of another's never drops the other's table.
    PrintWorkTables::DropOwn(db, kGuidePrefix + WorkTableName(WindowsUserName()));
}

QString fCustMatch::MakeGuideWorkTable(ldb::Database& db, qint64& count) {
    QList<PrintWorkTables::Keys> keys;
    const auto append = [&](FlexGrid* g, const QString& mark) {
        const int mc = g->ColIndex(QStringLiteral("送信"));
        const int nc = g->ColIndex(QStringLiteral("No"));
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, mc) == mark)
                keys << PrintWorkTables::Keys{.Bukken = g->TextMatrix(r, nc).toLongLong()};
    };
    append(m_vsMatch, QStringLiteral("送信"));
    append(m_vsSend, QStringLiteral("再送"));
    count = keys.size();
    return PrintWorkTables::Make(db, kGuidePrefix + WorkTableName(WindowsUserName()), keys);
}

void fCustMatch::PrintGuideSheet(ldb::Database& db, const QString& table, qint64 count) {
    cSQLUtilities sql;
    const QString list = sql.GetQueryCollection(QStringLiteral("lst0"));
    // The list query has nothing to print when it has no row at all; the report keeps
    // only the guide table's properties, so the rows it is handed are those already.
    {
        ldb::Recordset any = db.openRecordset(QStringLiteral("SELECT TOP 1 物件番号 FROM T_取扱物件"), ldb::RecordsetKind::Snapshot);
        const bool empty = any.eof();
        any.close();
        if (empty) {
            MsgBox::show(QStringLiteral("印刷するデータがありません！！"), MsgBox::vbCritical, QStringLiteral("案内シート"));
            return;
        }
    }
    ldb::Recordset rs = db.openRecordset(list + QStringLiteral(" WHERE T_取扱物件.物件番号 IN (SELECT 物件ID FROM ")
                                             + ldb::sqltext::bracketName(table) + u')',
                                         ldb::RecordsetKind::Snapshot);
    IEstRept report(this);
    report.TableName = table;
    report.RecordCnt = count;
    report.CustNo = m_txKyakuNo->text().isEmpty() ? 0 : m_txKyakuNo->text().toLongLong();
    const QDateTime now = Clock::now();
    report.GuideDate = now.toString(QStringLiteral("yyyy/M/d"));
    report.GuideTime = now.toString(QStringLiteral("H:mm"));
    report.DataReport_Open(db, rs, true, 20, 5, QStringLiteral("C"), QString(), false);
    rs.close();
}

void fCustMatch::pbPreview_Click() {
    try {
        // the report database of the window: kept until the next guide sheet
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        m_reportDb = db;
        if (m_vsMatch->Rows() <= 1 && m_vsSend->Rows() <= 1) {
            MsgBox::show(QStringLiteral("案内する物件がありません。"), MsgBox::vbCritical, QStringLiteral("案内物件無し"));
            return;
        }
        QString numbers;
        if (GetSendRowNumbers(numbers) == 0) {
            MsgBox::show(QStringLiteral("案内する物件を選択してください！！"), MsgBox::vbCritical, QStringLiteral("案内物件０"));
            return;
        }
        if (!CheckGuideRows())
            return;
        DropGuideWorkTables(m_reportDb);
        SetReportHeader(1);
        qint64 count = 0;
        const QString table = MakeGuideWorkTable(m_reportDb, count);
        PrintGuideSheet(m_reportDb, table, count);
    } catch (const std::exception& e) {
        // the work table or the report could not be made: the error's number and text
        showError(e, {.title = QStringLiteral("案内シート"), .procedure = QStringLiteral("fCustMatch.pbPreview_Click"),
                      .parent = this});
    }
}
