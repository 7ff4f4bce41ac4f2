// fEstPrnt: preview and print of the marked rows. A run writes the keys of the marked
// rows into a key table of its own (PrintWorkTables: TEMP, this process only), runs the
// list builder of the list type on the screen's connection and hands the recordset to
// the report window. ORDER BY lists name only columns of their query, bracketed, with
// ASC, DESC or no direction word.

#include <QDateEdit>
#include <QTimeEdit>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbComboBox.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "print/listscreen/ExtractTable.h"
#include "print/listscreen/PrintWorkTables.h"
#include "print/listscreen/fEstPrnt.h"
#include "print/report/IEstRept.h"
#include "print/report/ReportSettings.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/WaitPointer.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Title of the mark column. A row is printed when its cell holds exactly kOn; any other text means
// unmarked.
const QString kCheck = QStringLiteral("選択");
const QString kOn = QStringLiteral("■");

// The number at the start of a cell text (0 when there is none).
qint64 leadingNumber(const QString& text) {
    // Reads an optional sign and the digits after it: " 12-3" gives 12, "-7a" gives -7, and a lone
    // sign or plain text gives 0. isDigit also accepts full-width digits, so the test against 128
    // ends the number at the first one that is not ASCII. A number too large for qint64 gives 0 as
    // well.
    const QString t = text.trimmed();
    qsizetype n = 0;
    if (n < t.size() && (t[n] == u'-' || t[n] == u'+'))
        ++n;
    while (n < t.size() && t[n].isDigit() && t[n].unicode() < 128)
        ++n;
    return t.left(n).toLongLong();
}

} // namespace

// How many rows fit on the pages typed in ComNuki, at 25 per page for the first paper size and 32
// for the others: 3 pages give 75 or 96. nearbyint rounds halves to the even number in the default
// mode, so half a page of 25 gives 12. Text without a number gives 0.
qint64 fEstPrnt::ExtractPageLimit() const {
    const double pages = VbConvert::Val(findChild<VbComboBox*>(QStringLiteral("ComNuki"))->text());
    const int perPage = findChild<VbComboBox*>(QStringLiteral("CombPaperSize"))->listIndex() == 0 ? 25 : 32;
    return qint64(std::nearbyint(pages * perPage));
}

// Counts the marked rows, but with the extract format (optPrint(1)) no further than its page
// limit: 80 marks with a limit of 75 count as 75. A limit of 0 means no cap. Without a mark column
// the result is 0.
qint64 fEstPrnt::CheckedCount() const {
    const qint64 limit = optPrint(1)->isChecked() ? ExtractPageLimit() : 0;
    const int c = m_grid->ColIndex(kCheck);
    qint64 count = 0;
    for (int r = 1; c > 0 && r < m_grid->Rows(); ++r) {
        if (m_grid->TextMatrix(r, c) != kOn)
            continue;
        if (++count == limit && limit > 0)
            break;
    }
    return count;
}

// Builds the list for an ORDER BY from stored column names, keeping those the query really
// returns. With the columns "賃料, abc", where abc is unknown, and DESC the result is "[賃料] DESC".
// The direction is put on every column; an unknown word becomes ASC, an empty one stays empty. The
// result can be empty, and the words ORDER BY are the caller's part.
QString fEstPrnt::OrderList(ldb::Database& db, const QString& sql, const QStringList& columns, const QString& direction) const {
    QString word = direction.trimmed().toUpper();
    if (!word.isEmpty() && word != u"ASC" && word != u"DESC")
        word = QStringLiteral("ASC");
    QSet<QString> known;
    {
        // Opens the query for its field names alone; no row is read from it here. This makes each
        // call a run of the query, and db has to be open.
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::ForwardOnly);
        for (int i = 0; i < rs.fieldCount(); ++i)
            known.insert(rs.field(i).name());
        rs.close();
    }
    QStringList terms;
    for (const QString& raw : columns) {
        const QString column = raw.trimmed();
        if (column.isEmpty() || !known.contains(column))
            continue;
        try {
            terms << ldb::sqltext::bracketName(column) + u' ' + word;
        } catch (const std::exception&) {
            // a name holding "]" is no column of ours
        }
    }
    return terms.join(u',');
}

// ---- buttons

void fEstPrnt::pbPreview_Click() {
    auto* title = findChild<VbComboBox*>(QStringLiteral("cmbTitle"));
    try {
        const int c = m_grid->ColIndex(kCheck);
        // The message needs a visible mark column. Where the column is hidden or missing the user
        // has nothing to tick, so the preview goes on without marks. pbPrint_Click has no such
        // exception.
        if (CheckedCount() <= 0 && c > 0 && !m_grid->ColHidden(c)) {
            MsgBox::show(QStringLiteral("印刷するデータの選択欄にチェックを付けてください。"), MsgBox::vbCritical,
                         QStringLiteral("選択データなし"), this);
            return;
        }
        const int listType = GetFormatIndex();
        const bool loaded = LoadPrintPattern();
        // Hidden for the run and shown again on the normal path and in the catch. A new way out
        // between the two has to show it as well.
        title->hide();
        SetPrintHeader(listType);
        if (loaded) {
            // PrintSelectedList reports its own errors and returns normally, so the placement and
            // the title below are saved after a failed report too.
            PrintSelectedList(0, listType);
            LastReportPlacement = ReportWindowPlacement;
            const QString typed = title->text().trimmed();
            if (!typed.isEmpty()) {
                SaveTitleHistory(typed, listType, 1);
                findChild<QWidget*>(QStringLiteral("pbDelete"))->setEnabled(true);
            }
        }
        title->show();
    } catch (const std::exception& e) {
        title->show();
        Logger().ErrorOut(QStringLiteral("fEstPrnt.pbPreview_Click"), errorInfo(e).number, errorInfo(e).description);
        MsgBox::show(QStringLiteral("印刷プレビューに失敗しました。"), MsgBox::vbCritical, QStringLiteral("プレビューエラー"), this);
    }
}

void fEstPrnt::pbPrint_Click() {
    if (CheckedCount() <= 0) {
        MsgBox::show(QStringLiteral("印刷するデータの選択欄にチェックを付けてください。"), MsgBox::vbCritical,
                     QStringLiteral("選択データなし"), this);
        return;
    }
    const int listType = GetFormatIndex();
    try {
        SetPrintHeader(listType);
        if (LoadPrintPattern())
            PrintSelectedList(1, listType);
    } catch (const std::exception& e) {
        Logger().ErrorOut(QStringLiteral("fEstPrnt.pbPrint_Click"), errorInfo(e).number, errorInfo(e).description);
        MsgBox::show(QStringLiteral("印刷プレビューに失敗しました。"), MsgBox::vbCritical, QStringLiteral("プレビューエラー"), this);
    }
    // Runs after a good run, after a declined pattern and after an error alike; only the return
    // for a missing selection skips it.
    findChild<QWidget*>(QStringLiteral("PicDmy"))->setFocus();
}

// ---- one run

void fEstPrnt::PrintSelectedList(int printFlag, int listType) {
    // Both button frames stay off during the run, so no second run can start from them and replace
    // m_report while it is in use. They are switched on again on both ways out.
    m_frmBotton->setEnabled(false);
    m_frmCommand->setEnabled(false);
    try {
        // Each run gets a new report object and the one of the run before is destroyed. It has to
        // exist before MakeDmyTable, which stores the key table's name and the row count in it.
        m_report = std::make_unique<IEstRept>(this);
        MakeDmyTable();
        // For formats 0 to 2 the tick for all properties wins over the chosen format, so this test
        // has to stand before the optPrint chain. Otherwise the first button that is checked
        // decides.
        if ((listType == 0 || listType == 1 || listType == 2) && m_chkAllPreview->isChecked())
            PrintNukitoriList(printFlag, true);
        else if (optPrint(0)->isChecked())
            PrintBukkenList(printFlag);
        else if (optPrint(1)->isChecked())
            PrintNukitoriList(printFlag, false);
        else if (optPrint(2)->isChecked())
            PrintBukkenByGyosya(printFlag);
        else if (optPrint(3)->isChecked())
            PrintCustList(printFlag);
        else if (optPrint(4)->isChecked())
            PrintSendList(printFlag);
        else if (optPrint(5)->isChecked())
            PrintGuideSheet(printFlag);
        else if (optPrint(6)->isChecked())
            PrintGyosyaList(printFlag);
    } catch (const std::exception& e) {
        m_frmBotton->setEnabled(true);
        m_frmCommand->setEnabled(true);
        const ErrorInfo info = errorInfo(e);
        Logger().ErrorOut(QStringLiteral("fEstPrnt.PrintSelectedList"), info.number, info.description);
        MsgBox::show(QStringLiteral("印刷プレビュー時に予期せぬエラーが発生しました。"), MsgBox::vbCritical, QStringLiteral("プレビューエラー"),
                     this);
        return;
    }
    m_frmBotton->setEnabled(true);
    m_frmCommand->setEnabled(true);
}

// Collects the keys of the marked rows and has them put into the work table. Which keys are filled
// depends on the format: the customer list uses the customer, the sent list property and customer,
// the agent list the agent, and the others the property.
void fEstPrnt::MakeDmyTable() {
    if (!m_report)
        m_report = std::make_unique<IEstRept>(this);
    QList<PrintWorkTables::Keys> keys;
    const int c = m_grid->ColIndex(kCheck);
    const int bukken = m_grid->ColIndex(QStringLiteral("物件番号"));
    const int cust = m_grid->ColIndex(QStringLiteral("顧客番号"));
    const int agent = m_grid->ColIndex(QStringLiteral("業者No"));
    // A column the grid does not have gives 0 instead of an error, since the present list need not
    // carry all three number columns.
    const auto number = [this](int row, int col) { return col > 0 ? leadingNumber(m_grid->TextMatrix(row, col)) : 0; };
    const bool customers = optPrint(3)->isChecked(), sent = optPrint(4)->isChecked(), agents = optPrint(6)->isChecked();
    for (int r = 1; c > 0 && r < m_grid->Rows(); ++r) {
        if (m_grid->TextMatrix(r, c) != kOn)
            continue;
        PrintWorkTables::Keys k;
        if (customers) {
            k.Cust = number(r, cust);
        } else if (sent) {
            k.Bukken = number(r, bukken);
            k.Cust = number(r, cust);
        } else if (agents) {
            k.Agent = number(r, agent);
        } else {
            k.Bukken = number(r, bukken);
        }
        keys << k;
    }
    if (!m_db.isSet())
        mShellKt::OpenMainDatabase(m_db);
    m_report->TableName = PrintWorkTables::Make(m_db, m_workTable, keys);

    // RecordCnt is cut to the page limit for the extract format, while the key table keeps all
    // marked rows. OpenAndReport replaces the count when it is told to count the rows itself.
    qint64 count = keys.size();
    if (optPrint(1)->isChecked() && ExtractPageLimit() < count)
        count = ExtractPageLimit();
    m_report->RecordCnt = count;
}

void fEstPrnt::DropWorkTables(ldb::Database& db) { PrintWorkTables::DropOwn(db, m_workTable); }

// ---- the builders

QString fEstPrnt::ScreenPropertyQuery(bool& allClasses) {
    // With class pattern 8 the built query is used whole. With another pattern just its WHERE and
    // sort phrases are kept and set behind the stored query lst0 (pattern 0) or lst1. The sort
    // settings must be in the builder before this call, because the sort phrase is cut out of what
    // it builds.
    const QString built = m_builder->Build(true, false, QString());
    allClasses = m_builder->ClassPattern() == 8;
    if (allClasses)
        return built;
    cSQLUtilities& u = m_builder->Utilities();
    return u.GetQueryCollection(m_builder->ClassPattern() == 0 ? QStringLiteral("lst0") : QStringLiteral("lst1")) + u' '
           + u.GetWherePhrase(built) + u' ' + u.GetSortOrderPhrase(built);
}

// The common last step of the print builders. printFlag 0 means preview and 1 means print. An
// empty result shows a message under the given title and returns without an error, so the callers
// do nothing after it.
void fEstPrnt::OpenAndReport(const QString& query, int printFlag, int reportType, const QString& title, bool allClasses,
                             bool countRows) {
    if (!m_db.isSet())
        mShellKt::OpenMainDatabase(m_db);
    ldb::Recordset rs = m_db.openRecordset(query, ldb::RecordsetKind::Snapshot);
    if (rs.eof()) {
        rs.close();
        MsgBox::show(QStringLiteral("印刷するデータがありません！！"), MsgBox::vbCritical, title, this);
        return;
    }
    // Goes to the last row and back, so the count is taken after the whole result has been visited
    // and the report receives the recordset on its first row.
    rs.moveLast();
    rs.moveFirst();
    if (countRows)
        m_report->RecordCnt = rs.recordCount();
    // Closes the recordset before the error travels on to PrintSelectedList, which shows the
    // message and frees the buttons.
    try {
        m_report->DataReport_Open(m_db, rs, printFlag == 0, 0, reportType, QStringLiteral("C"), QString(), allClasses);
    } catch (...) {
        rs.close();
        throw;
    }
    rs.close();
}

void fEstPrnt::PrintBukkenList(int printFlag) {
    // The clamp keeps the index inside the four sort settings: -1 uses the first and 5 the last.
    const SortSetting& s = SortSettings[std::size_t(std::clamp(m_syubetu, 0, 3))];
    m_builder->setDefaultSortParts(QStringLiteral("物件番号"));
    m_builder->setSortParts(s.Items);
    m_builder->setOrderParts(s.Mode);
    bool all = false;
    const QString query = ScreenPropertyQuery(all);
    OpenAndReport(query, printFlag, 0, QStringLiteral("物件一覧"), all, false);
}

void fEstPrnt::PrintNukitoriList(int printFlag, bool allProperties) {
    // Also holds for the run over all properties. The test stands before MakeExtractTable so that
    // an empty page field does not lead to a refilled table.
    if (findChild<VbComboBox*>(QStringLiteral("ComNuki"))->text().isEmpty()) {
        MsgBox::show(QStringLiteral("抜取ページ数を入力してください！！"), MsgBox::vbCritical, QStringLiteral("抜取表"), this);
        return;
    }
    WaitPointer busy;
    // Has to come before the query is opened, because the report reads its rows from 抜取表, which
    // this call fills.
    MakeExtractTable(allProperties);
    const SortSetting& s = SortSettings[std::size_t(std::clamp(m_syubetu, 0, 3))];
    cSQLUtilities u;
    const QString base = u.GetQueryCollection(QStringLiteral("lst0"));
    const QStringList columns = mShellKt::MergeCommaList(s.Items, QStringLiteral("沿線番号,駅番号,賃料,バス,徒歩"));
    QString query = base;
    // The names are checked against the query while it still reads T_取扱物件. The replacement comes
    // afterwards and covers the whole text, so the order list and any column written with the
    // table's name follow to 抜取表.
    if (const QString order = OrderList(m_db, base, columns, s.Mode); !order.isEmpty())
        query += QStringLiteral(" ORDER BY ") + order;
    query.replace(QStringLiteral("T_取扱物件"), QStringLiteral("抜取表"), Qt::CaseSensitive);
    const int reportType = optPrint(1)->isChecked() && !allProperties ? 1 : 8;
    OpenAndReport(query, printFlag, reportType, QStringLiteral("抜取表"), false, allProperties);
}

void fEstPrnt::PrintBukkenByGyosya(int printFlag) {
    WaitPointer busy;
    static const QStringList agentColumns = {QStringLiteral("元付業者Tel"), QStringLiteral("元付業者名"), QStringLiteral("元付業者No"),
                                             QStringLiteral("元付業者フリガナ")};
    // No choice (-1) falls back to the telephone column. value() gives an empty name for an index
    // past the list instead of reading outside it.
    const QString agent = agentColumns.value(std::max(0, findChild<VbComboBox*>(QStringLiteral("ComGyosya"))->listIndex()));
    const int mode = findChild<VbComboBox*>(QStringLiteral("CombSortMode"))->listIndex();
    const QString direction = mode == 0 ? QStringLiteral(" ASC") : mode == 1 ? QStringLiteral(" DESC") : QString();
    const SortSetting& s = SortSettings[std::size_t(std::clamp(m_syubetu, 0, 3))];
    // Takes the column list out of the query as built now, so that the agent column can be added
    // if it is not there yet. mid(7) cuts off "SELECT " with its blank. The query is built a
    // second time below with the new list.
    QString select = m_builder->Utilities().GetSelectPhrase(m_builder->Build(true, false, QString()));
    if (select.startsWith(QStringLiteral("SELECT "), Qt::CaseInsensitive))
        select = select.mid(7).trimmed();
    if (!select.contains(agent))
        select += QStringLiteral(", ") + agent;
    m_builder->setSelectParts(select);
    // The agent column comes first, which keeps the properties of one agent together; the screen's
    // own sort items then order them within the agent.
    m_builder->setSortParts(s.Items.isEmpty() ? agent : agent + QStringLiteral(", ") + s.Items);
    m_builder->setOrderParts(direction);
    bool all = false;
    const QString query = ScreenPropertyQuery(all);
    OpenAndReport(query, printFlag, 2, QStringLiteral("業者別一覧"), all, false);
}

void fEstPrnt::PrintCustList(int printFlag) {
    // OrderList runs the query itself, so the connection has to be open before OpenAndReport would
    // see to it.
    if (!m_db.isSet())
        mShellKt::OpenMainDatabase(m_db);
    const QString items = CustListQuery.SortItem.isEmpty() ? QStringLiteral("顧客番号") : CustListQuery.SortItem;
    QString order = OrderList(m_db, CustListQuery.Sql, items.split(u','), CustListQuery.SortMode);
    // Stored sort items that name no column of the query (an older or edited settings
    // file) leave the customer number; a query without it prints in its own order.
    if (order.isEmpty())
        order = OrderList(m_db, CustListQuery.Sql, {QStringLiteral("顧客番号")}, CustListQuery.SortMode);
    const QString query = order.isEmpty() ? CustListQuery.Sql : CustListQuery.Sql + QStringLiteral(" ORDER BY ") + order;
    OpenAndReport(query, printFlag, 3, QStringLiteral("顧客一覧"), false, false);
}

void fEstPrnt::PrintSendList(int printFlag) {
    if (!m_db.isSet())
        mShellKt::OpenMainDatabase(m_db);
    // The stored query text is used as it stands and the sort items are joined with 顧客番号.
    // OrderList then drops the names the query does not return.
    const QString query = SendListQuery.Sql + QStringLiteral(" ORDER BY ")
                          + OrderList(m_db, SendListQuery.Sql, mShellKt::MergeCommaList(SendListQuery.SortItem, QStringLiteral("顧客番号")),
                                      SendListQuery.SortMode);
    OpenAndReport(query, printFlag, 4, QStringLiteral("送信案内済一覧"), false, false);
}

void fEstPrnt::PrintGuideSheet(int printFlag) {
    const SortSetting& s = SortSettings[std::size_t(std::clamp(m_syubetu, 0, 3))];
    m_builder->setDefaultSortParts(QStringLiteral("物件番号"));
    m_builder->setSortParts(s.Items);
    m_builder->setOrderParts(s.Mode);
    bool all = false;
    const QString query = ScreenPropertyQuery(all);
    const auto* custNo = findChild<QLineEdit*>(QStringLiteral("txtCustNo"));
    const QString typed = custNo != nullptr ? custNo->text().trimmed() : QString();
    bool ok = true;
    // An empty field means no customer and gives 0. Text such as "12a" raises error 13 before the
    // report is opened, and PrintSelectedList reports it.
    m_report->CustNo = typed.isEmpty() ? 0 : typed.toLongLong(&ok);
    if (!ok)
        throw VbError(13, VbError::describe(13), QStringLiteral("fEstPrnt.PrintGuideSheet"));
    m_report->GuideDate = findChild<QDateEdit*>(QStringLiteral("dtpDate"))->date().toString(QStringLiteral("yyyy/M/d"));
    m_report->GuideTime = findChild<QTimeEdit*>(QStringLiteral("dtpTime"))->time().toString(QStringLiteral("H:mm"));
    OpenAndReport(query, printFlag, 5, QStringLiteral("物件一覧"), all, false);
}

void fEstPrnt::PrintGyosyaList(int printFlag) {
    if (!m_db.isSet())
        mShellKt::OpenMainDatabase(m_db);
    const QString query = AgentListQuery.Sql + QStringLiteral(" ORDER BY ")
                          + OrderList(m_db, AgentListQuery.Sql, mShellKt::MergeCommaList(AgentListQuery.SortItem, QStringLiteral("業者No")),
                                      AgentListQuery.SortMode);
    // The query is the same for both agent lists; agentButton(0) chooses report type 6, otherwise
    // it is 7. RefreshList uses the same two numbers for the stored format.
    OpenAndReport(query, printFlag, agentButton(0)->isChecked() ? 6 : 7, QStringLiteral("業者一覧"), false, false);
}

// ---- the extraction table

void fEstPrnt::MakeExtractTable(bool allProperties) {
    if (!m_db.isSet())
        mShellKt::OpenMainDatabase(m_db);
    const SortSetting& s = SortSettings[std::size_t(std::clamp(m_syubetu, 0, 3))];
    const QStringList sortColumns = s.Items.split(u',', Qt::SkipEmptyParts);
    QString source;
    // A run over all properties needs each class. If the screen's builder is not set to pattern 8,
    // a separate one is used, so the screen's settings stay untouched. It takes just the kind from
    // the screen.
    if (allProperties && m_builder->ClassPattern() != 8) {
        cSQLEstBuilder all;
        all.setSyubetu(m_syubetu);
        all.setSelectParts(QStringLiteral("物件番号"));
        all.setClassPattern(8);
        source = all.Build(true, false, QString());
    } else {
        const QString base = m_builder->Utilities().RemoveSortOrder(m_builder->Build(true, false, QString()));
        const QString more = OrderList(m_db, base, sortColumns, s.Mode);
        source = base + QStringLiteral(" ORDER BY [物件番号] DESC") + (more.isEmpty() ? QString() : u',' + more);
    }
    // 0 is passed when all properties are shown from a format other than the extract. In the other
    // cases the page limit goes to Fill.
    const qint64 limit = !allProperties || optPrint(1)->isChecked() ? ExtractPageLimit() : 0;
    // The marked rows by number (the first row of a number decides, as the list shows it).
    QHash<qint64, bool> marked;
    if (!allProperties) {
        const int c = m_grid->ColIndex(kCheck);
        const int no = m_grid->ColIndex(QStringLiteral("物件番号"));
        for (int r = 1; c > 0 && no > 0 && r < m_grid->Rows(); ++r) {
            const qint64 n = leadingNumber(m_grid->TextMatrix(r, no));
            if (!marked.contains(n))
                marked.insert(n, m_grid->TextMatrix(r, c) == kOn);
        }
    }
    QList<qint64> numbers;
    {
        ldb::Recordset rs = m_db.openRecordset(source, ldb::RecordsetKind::ForwardOnly);
        const int key = rs.fieldIndex(u"物件番号");
        for (; !rs.eof(); rs.moveNext()) {
            const qint64 n = rs.field(key).value().toLongLong();
            // The numbers are gathered in the order of the source query. A property without a grid
            // row counts as unmarked.
            if (allProperties || marked.value(n, false))
                numbers << n;
        }
        rs.close();
    }
    ExtractTable::Fill(m_db, numbers, ListPrintItems, sortColumns, limit);
}

// ---- the print settings' choice

void fEstPrnt::RefreshList() {
    // The flag is up while the controls are set from the stored settings and comes down before the
    // kind is set at the end.
    pLoadFlg = true;
    // Format 7 has no button of its own: it is optPrint(6) with the second agent button.
    // rbGyousya_Click is called by hand after the button is set from code.
    if (m_printFormat == 7) {
        if (!optPrint(6)->isChecked())
            optPrint(6)->setChecked(true);
        if (!agentButton(1)->isChecked()) {
            agentButton(1)->setChecked(true);
            rbGyousya_Click(1);
        }
    } else {
        if (m_printFormat >= 0 && m_printFormat <= 6 && !optPrint(m_printFormat)->isChecked())
            optPrint(m_printFormat)->setChecked(true);
        if (optPrint(6)->isChecked() && !agentButton(0)->isChecked()) {
            agentButton(0)->setChecked(true);
            rbGyousya_Click(0);
        }
    }
    auto* paper = findChild<VbComboBox*>(QStringLiteral("CombPaperSize"));
    if (paper->listIndex() != m_paperSize)
        paper->setListIndex(m_paperSize);
    // The patterns depend on format, paper and kind, so the list is filled before one is chosen. A
    // stored index beyond the new list falls back to the first entry.
    FillPatternCombo(m_printFormat, m_paperSize, m_printSyubetu, 0);
    auto* pattern = findChild<VbComboBox*>(QStringLiteral("CombPattern"));
    pattern->setListIndex(m_pattern >= 0 && m_pattern < pattern->listCount() ? m_pattern : 0);
    pLoadFlg = false;
    // These four formats list properties, so the stored kind applies to them. For customer, sent
    // and agent lists the kind on the screen is left alone.
    if ((m_printFormat == 0 || m_printFormat == 1 || m_printFormat == 2 || m_printFormat == 5)
        && m_cobSyubetu->listIndex() != m_printSyubetu)
        m_cobSyubetu->setListIndex(m_printSyubetu);
}
