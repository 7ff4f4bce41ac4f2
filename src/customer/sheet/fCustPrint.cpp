/*
 * Composes the sheet of one customer as a paged document, previews it in a modal dialog and prints
 * it. Load keeps a pointer to the caller's record and its own list of wishes, then MakeReport
 * builds the pages: customer table, wish tables, service history and, from the database, a
 * schedule list with a colour legend. The drawing methods share the cursor, font, alignment and
 * margins of m_doc, so the order of their calls decides where things land. Picking a history
 * position stores it in the ini file and rebuilds the sheet, which reads it back. Closing writes
 * the window placement into the caller's record, which must therefore outlive the window.
 */
#include "customer/sheet/fCustPrint.h"
#include "ui/WindowFrame.h"

#include <QActionGroup>
#include <QApplication>
#include <QCollator>
#include <QHash>
#include <QMenu>
#include <QPalette>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include <QScopeGuard>

#include "core/config/ConfigSetting.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "schedule/mSchedul.h"
#include "core/config/SettingsPaths.h"
#include "core/config/WindowPlacement.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "core/syslib/SysLib_windows.h"
#include "platform/dialogs/MessageService.h"
#include "platform/dialogs/NormalPointer.h"
#include "core/log/ErrorInfo.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/vb/AppError.h"
#include "platform/print/PrintJob.h"
#include "platform/print/PrintPreview.h"
#include "platform/vb/Clock.h"
#include "customer/sheet/fCustPrintRequest.h"
#include "ui/PrintWithProgress.h"
#include "ui/ToolBar.h"
#include "ui/WindowRegistry.h"

namespace {

constexpr int kMinWidthPx = 1000;
constexpr int kMinHeightPx = 700;
constexpr int kLeastWidthPx = 450;
constexpr int kLeastHeightPx = 400;
const QString kSheetFont = QStringLiteral("ＭＳ Ｐゴシック");
// Separates the lines of a service history both when it is cut and when it is joined again; a lone
// line feed does not cut.
const QString kCrLf = QStringLiteral("\r\n");
// SetTrainRow takes this text as "no value" for bus, walk and distance. It is not the same as an
// empty string, so both cases are tested there.
const QString kUnset = QStringLiteral("---");

// Positions on the sheet are counted in twips, so each length given in millimetres passes through
// here before it is added to a margin or cursor value.
double mm(double millimetres) { return mShellKt::MmToTwips(millimetres); }

// Read from the palette at each call, so the label cells of a rebuilt sheet follow the button
// colour the application has at that moment.
QColor buttonFace() { return QApplication::palette().color(QPalette::Button); }

// Position 2 gives "ID_POSITION2". toolClicked recognises the options by this prefix and a total
// length of 12, so positions have to stay single digits.
QString positionTool(int position) { return QStringLiteral("ID_POSITION") + QString::number(position); }

} // namespace

fCustPrint::fCustPrint(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fCustPrint"));
    setWindowTitle(QStringLiteral("顧客印字"));
    setModal(true);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    WindowFrame::setLeastOuterSize(this, kLeastWidthPx, kLeastHeightPx);  // the window with its frame

    m_sstb = new ToolBar(QStringLiteral("sstb"), this);
    m_sstb->addButton(QStringLiteral("ID_PRINT"), QStringLiteral("印刷"));
    m_sstb->addBandSeparator();
    QAction* set = m_sstb->addButton(QStringLiteral("ID_SET"), QStringLiteral("設定"));
    QMenu* setMenu = m_sstb->popup(QStringLiteral("ID_SET"));
    m_sstb->addSubPopup(QStringLiteral("ID_SET"), QStringLiteral("ID_POSITION"), QStringLiteral("接客履歴位置"));
    // The three options of one exclusive group: exactly one is selected.
    auto* positions = new QActionGroup(this);
    positions->setExclusive(true);
    const QString captions[] = {QStringLiteral("顧客情報の下"), QStringLiteral("希望条件情報の下"),
                                QStringLiteral("表示しない")};
    // The loop number is the value stored in the ini file as well as the suffix of the tool id, so
    // the captions must stay in the order 1 under the customer table, 2 after the wishes, 3 not
    // printed.
    for (int position = 1; position <= 3; ++position) {
        QAction* option = m_sstb->addTool(QStringLiteral("ID_POSITION"), positionTool(position), captions[position - 1]);
        option->setCheckable(true);
        positions->addAction(option);
    }
    set->setMenu(setMenu);
    // With an instant popup a click anywhere on the button opens the menu; a tool button's default
    // mode would trigger the action and open the menu only on a long press.
    if (auto* button = qobject_cast<QToolButton*>(m_sstb->band()->widgetForAction(set)))
        button->setPopupMode(QToolButton::InstantPopup);
    m_sstb->addBandSeparator();
    m_sstb->addButton(QStringLiteral("ID_EXIT"), QStringLiteral("閉じる"));
    connect(m_sstb, &ToolBar::toolClick, this, &fCustPrint::toolClicked);

    m_preview = new PrintPreview(this);
    m_preview->setObjectName(QStringLiteral("VSPrinter1"));
    // The preview works on the address of the member document, so rebuilding m_doc needs no new
    // hand-over.
    m_preview->setDocument(&m_doc);
    m_doc.setFontName(kSheetFont);
    m_doc.setFontSize(9);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_sstb->band());
    layout->addWidget(m_preview, 1);
}

void fCustPrint::DataReport_Open(cCustInfo& cItem, const CustHopeList& cHopeItem, const QString& strSoftMode,
                                 qint16 intWalkMode, QWidget* parent) {
    // The window lives on the stack for the length of this call. An exception from the build in
    // Load leaves here before exec, so the window is then not shown at all.
    fCustPrint window(parent);
    window.Load(cItem, cHopeItem, strSoftMode, intWalkMode);
    // The default pointer while the user works in the window, whatever hourglass the opener holds.
    const MsgBox::NormalPointer normal;
    window.exec();
}

void fCustPrint::Load(cCustInfo& cItem, const CustHopeList& cHopeItem, const QString& strSoftMode,
                      qint16 intWalkMode) {
    m_hopeItems = cHopeItem;
    // One default entry stands in for an empty list, so the list holds at least one wish after
    // Load. MakeCustPage decides by the number of the first wish whether to print wish tables.
    if (m_hopeItems.empty())
        m_hopeItems.emplace_back();
    m_walkMode = intWalkMode;
    // Only the address is kept: the sheet reads the record again at each rebuild, and done writes
    // the placement back through it.
    m_custItem = &cItem;
    m_softMode = strSoftMode;
    ApplyWindowPos();
    SetPageFormat(true);
    MakeReport();
    setWindowTitle(QStringLiteral("顧客情報印字"));
    // Set last, so a pick of a history position rebuilds the sheet only once a first build has
    // gone through.
    m_built = true;
}

void fCustPrint::registerWindow() {
    // The factory gives back no widget because the modal window has already been closed and
    // destroyed when DataReport_Open returns. A request without a customer record opens nothing.
    WindowRegistry::registerFactory<fCustPrintRequest>(
        [](const FeatureRequest& from, const fCustPrintRequest& r) -> QWidget* {
            if (r.Item != nullptr)
                DataReport_Open(*r.Item, r.Hopes, r.SoftMode, r.WalkMode, from.menu);
            return nullptr;
        });
}

void fCustPrint::ApplyWindowPos() {
    // The method is public and can run before Load has supplied a record; the window then keeps
    // its place.
    if (m_custItem == nullptr)
        return;
    const WindowPlacement placement{m_custItem->WinLeft, m_custItem->WinTop, m_custItem->WinWidth,
                                    m_custItem->WinHeight, m_custItem->State};
    SysLib::ApplyWindowPlacement(this, placement, SysLib::PlacementRule::A, SysLib::PlacementKeep::All, kMinWidthPx,
                                 kMinHeightPx);
}

// The toolbar's close button, the title bar and the Escape key all end here, since QDialog turns a
// close of the visible window into reject and that into done. This makes it the one place for
// saving the placement.
void fCustPrint::done(int result) {
    if (m_custItem != nullptr) {
        // Filled from the record first, so whatever TakeWindowPlacement leaves alone, such as the
        // rectangle of a maximised window, goes back unchanged.
        WindowPlacement placement{m_custItem->WinLeft, m_custItem->WinTop, m_custItem->WinWidth, m_custItem->WinHeight,
                                  m_custItem->State};
        SysLib::TakeWindowPlacement(this, placement, SysLib::PlacementRule::A, SysLib::PlacementKeep::All);
        m_custItem->WinLeft = placement.Left;
        m_custItem->WinTop = placement.Top;
        m_custItem->WinWidth = placement.Width;
        m_custItem->WinHeight = placement.Height;
        m_custItem->State = placement.State;
    }
    // Comes after the placement was taken, because the base class hides the window here.
    QDialog::done(result);
}

// ---- the frame ----

void fCustPrint::toolClicked(const QString& toolId) {
    // Ids that match none of the branches are ignored, which includes the bare "ID_POSITION" of
    // the submenu: it has 11 characters, the options have 12.
    if (toolId == u"ID_PRINT") {
        PrintReport();
    } else if (toolId == u"ID_EXIT") {
        close();
    } else if (toolId.startsWith(u"ID_POSITION") && toolId.size() == 12) {
        // LoadHistoryPosition selects an option during a build. Without this return, a click
        // reported for that selection would save the value and start another build inside the
        // running one.
        if (m_loadingPosition)
            return;
        // Saving has to come before the rebuild: MakeCustPage reads the position from the ini file
        // again, so the other order would bring back the former option.
        SaveHistoryPosition();
        if (m_built)
            MakeReport();
    }
}

// Builds the whole document anew while the preview is hidden. Whether the build succeeds or
// throws, the building flag is cleared and the preview shown again; an exception is then passed on
// to the caller.
void fCustPrint::MakeReport() {
    m_preview->hide();
    m_doc.setBuilding(true);
    try {
        // The body changes the margins as it draws, so each build sets them first. MakeTitle and
        // MakeCustPage calculate positions from the values they find.
        SetPageFormat(true);
        m_doc.startDoc();
        MakeReportBody();
        m_doc.endDoc();
        // Runs after endDoc because the footer prints the total number of pages, which is known
        // only when the body is complete.
        PrintPageFooter();
    } catch (...) {
        // A failure can come before or after endDoc, so the document is ended only if it is still
        // open.
        if (m_doc.isOpen())
            m_doc.endDoc();
        m_doc.setBuilding(false);
        m_preview->show();
        throw;
    }
    m_doc.setBuilding(false);
    m_preview->show();
}

void fCustPrint::SetPageFormat(bool portrait) {
    m_preview->setZoom(100);
    m_doc.setPaperSize(QPageSize::A4);
    m_doc.setOrientation(portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
    SetPageMargins();
}

// The starting margins of a build and the ones the footer is placed by. The body moves left and
// right to 5 mm and the bottom to 10 mm, so PrintPageFooter calls this again.
void fCustPrint::SetPageMargins() {
    m_doc.setMarginTop(QStringLiteral("12.5mm"));
    m_doc.setMarginBottom(QStringLiteral("2mm"));
    m_doc.setMarginLeft(QStringLiteral("3mm"));
    m_doc.setMarginRight(QStringLiteral("3mm"));
    m_doc.setTableBorder(PageDocument::BorderAll);
}

void fCustPrint::PrintPageFooter() {
    SetPageMargins();
    // Taken once before the loop, so all pages carry the same time even if the minute changes
    // meanwhile.
    const QDateTime now = Clock::now();
    const QString stamp = now.toString(QStringLiteral("yyyy年MM月dd日")) + u' ' + now.toString(QStringLiteral("HH:mm"));
    m_doc.setFontSize(9);
    m_doc.setFontBold(false);
    const int pages = m_doc.pageCount();
    for (int i = 1; i <= pages; ++i) {
        // Overlays count pages from 1, and each one adds to a page that is already finished.
        m_doc.startOverlay(i);
        // With the bottom margin back at 2 mm the footer line ends 2 mm above the paper's edge,
        // inside the 10 mm strip that the body's bottom margin keeps.
        m_doc.setCurrentY(m_doc.pageHeight() - m_doc.marginBottom() - m_doc.textHeight(stamp));
        m_doc.setTextAlign(PageDocument::LeftTop);
        // The 3 mm margin plus 2.5 mm puts the stamp 5.5 mm from the left edge of the paper.
        m_doc.setCurrentX(m_doc.marginLeft() + mm(2.5));
        m_doc.printText(stamp);
        m_doc.setTextAlign(PageDocument::RightTop);
        m_doc.printText(QString::number(i) + QStringLiteral("  /  ") + QString::number(pages) +
                        QStringLiteral("  ページ  "));
        m_doc.endOverlay();
    }
    m_doc.setTextAlign(PageDocument::LeftTop);
}

void fCustPrint::PrintReport() {
    QString error;
    const PrintJob::Result result = printWithProgress(m_doc, this, &error);
    // Only a failed job brings up a message; other results end silently. The general text is used
    // when the job gave no reason of its own.
    if (result == PrintJob::Result::Failed)
        MsgBox::show(error.isEmpty() ? QStringLiteral("印刷できませんでした。") : error,
                     MsgBox::vbCritical | MsgBox::vbOKOnly, QStringLiteral("印刷エラー"), this);
}

void fCustPrint::LoadHistoryPosition() {
    cPrivateProfile ini;
    ini.setFileName(SettingsPaths::sysDatFile());
    ini.setSectionName(QStringLiteral("CustPrint"));
    ini.setKeyName(QStringLiteral("HistoryPosition"));
    ini.setDefault(1);
    int position = ini.GetIntValue();
    if (position < 1 || position > 3)
        position = 1;
    // The flag covers just the selection of the option, so toolClicked can tell it from a pick by
    // the user.
    m_loadingPosition = true;
    m_sstb->setToolState(positionTool(position), 1);
    m_loadingPosition = false;
}

void fCustPrint::SaveHistoryPosition() {
    cPrivateProfile ini;
    ini.setFileName(SettingsPaths::sysDatFile());
    ini.setSectionName(QStringLiteral("CustPrint"));
    ini.setKeyName(QStringLiteral("HistoryPosition"));
    // The print shown now takes the pick; a file that refuses it for the next print is told.
    try {
        IniFile::requireWritten(ini.SetStrValue(QString::number(historyPosition())) != 0,
                                QStringLiteral("fCustPrint.SaveHistoryPosition"));
    } catch (const AppError& e) {
        showError(e, {.title = windowTitle(), .procedure = QStringLiteral("fCustPrint.SaveHistoryPosition"), .parent = this});
    }
}

// Reads the choice from the toolbar, not from the file. 3 is what remains when neither of the
// first two options is selected.
int fCustPrint::historyPosition() const {
    if (m_sstb->toolState(positionTool(1)) == 1)
        return 1;
    return m_sstb->toolState(positionTool(2)) == 1 ? 2 : 3;
}

QString fCustPrint::sheetText() const {
    QStringList texts;
    // pageOps counts pages from 0, unlike startOverlay in the footer, which counts from 1.
    for (int page = 0; page < m_doc.pageCount(); ++page)
        for (const PageDocument::Op& op : m_doc.pageOps(page))
            if (op.kind == PageDocument::Op::Text)
                texts << op.text;
    return texts.join(u'\n');
}

// ---- the body ----

void fCustPrint::MakeReportBody() {
    // Drawn from the handed record, the wishes and the settings alone, so it comes before the
    // database is opened.
    MakeCustPage();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    // Closes the database on each way out, also when drawing throws. The guard is declared after
    // db and before rs, so the recordset is destroyed first and db still exists when the guard
    // runs.
    const auto closeDb = qScopeGuard([&db] { mShellKt::CloseObjects(db); });
    const QString sched = StoreTables::name(QStringLiteral("スケジュールマスタ"));
    const QString cust = StoreTables::name(QStringLiteral("顧客マスタ"));
    // Joins the schedules with the customer table, so they appear only if the customer's own
    // record exists there too. The memo and customer number columns are qualified by table name.
    // The order by planned date is the order of the printed list.
    ldb::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT アクションNo,") + sched + QStringLiteral(".メモ,スケジュールNo,氏名,対応日,予定日,指定時間,スケジュール名,") +
            sched + QStringLiteral(".顧客番号 FROM ") + sched + u',' + cust + QStringLiteral(" WHERE ") + sched +
            QStringLiteral(".顧客番号=? AND ") + sched + QStringLiteral(".顧客番号 = ") + cust +
            QStringLiteral(".顧客番号 ORDER BY 予定日 ASC"),
        ldb::RecordsetKind::Snapshot, 0, {m_custItem->CustNo.toLongLong()});
    // The rows are copied out so that the recordset can be closed before MakeActionLegend opens
    // another one on the same database.
    QList<SchedulRow> rows;
    for (; !rs.eof(); rs.moveNext())
        rows.append({rs[u"スケジュール名"].text(), rs[u"予定日"].text(), rs[u"対応日"].text(), rs[u"指定時間"].text(),
                     rs[u"メモ"].text(), std::int16_t(rs[u"アクションNo"].toLong(0))});
    rs.close();
    // A customer without schedules gets no extra page, and so no colour legend either.
    if (!rows.isEmpty()) {
        m_doc.newPage();
        MakeSchedulPage(rows, db);
    }
}

void fCustPrint::MakeSchedulPage(const QList<SchedulRow>& rows, ldb::Database& db) {
    const double x = m_doc.marginLeft() + mm(18);
    const double y = m_doc.marginTop() + mm(5);
    m_doc.setMarginLeft(QStringLiteral("5mm"));
    m_doc.setMarginRight(QStringLiteral("5mm"));
    m_doc.setPenWidth(1);
    m_doc.setPenStyle(PageDocument::PenSolid);
    m_doc.setTextAlign(PageDocument::LeftTop);
    m_doc.setFontSize(20);
    const QString title = m_custItem->CustName + QStringLiteral("　様　スケジュール一覧");
    m_doc.setCurrentX(x);
    m_doc.setCurrentY(y + mm(5));
    m_doc.printText(title);
    // Measured while the 20 point font is still set. After the change to 14 point below, the lines
    // would be too short for the title.
    DrawTitleLines(x, y, x + m_doc.textWidth(title), y + mm(5) + m_doc.textHeight(title));
    m_doc.setFontSize(14);
    m_doc.setCurrentX(x);
    m_doc.setCurrentY(y);
    m_doc.printText(m_custItem->CustNameFuri);

    m_doc.setTableBorder(PageDocument::BorderAll);
    m_doc.setFontSize(9);
    m_doc.setCurrentY(QStringLiteral("40mm"));
    m_doc.setTextAlign(PageDocument::CenterTop);
    m_doc.startTable();
    MakeActionLegend(db);
    m_doc.endTable();

    m_doc.setCurrentY(m_doc.currentY() + mm(10));
    m_doc.setTextAlign(PageDocument::CenterTop);
    m_doc.startTable();
    // One row more than there are schedules, for the headings in row 1; the data therefore starts
    // at row 2.
    m_doc.setTableCell(PageDocument::TcRows, int(rows.size()) + 1);
    m_doc.setTableCell(PageDocument::TcCols, 6);
    m_doc.setTableCell(PageDocument::TcBackColor, buttonFace(), 1, 1, 1, 6);
    const char16_t* headings[] = {u"スケジュール名", u"予定日", u"対応日", u"指定時間", u"アクション", u"メモ"};
    const double widths[] = {40, 20, 20, 20, 20, 70};
    for (int col = 1; col <= 6; ++col) {
        m_doc.setTableCell(PageDocument::TcText, QString::fromUtf16(headings[col - 1]), 1, col);
        m_doc.setTableCell(PageDocument::TcColWidth, QString::number(widths[col - 1]) + QStringLiteral("mm"), 1, col);
    }
    m_doc.setTableCell(PageDocument::TcColAlign, PageDocument::LeftMiddle, 0, 1);
    for (int col = 2; col <= 4; ++col)
        m_doc.setTableCell(PageDocument::TcColAlign, PageDocument::CenterMiddle, 0, col);
    const QColor window = QApplication::palette().color(QPalette::Base);
    // Each action's colour is looked up once for the whole list.
    QHash<std::int16_t, QColor> colours;
    int row = 2;
    for (const SchedulRow& r : rows) {
        cellText(row, 1, r.name);
        cellText(row, 2, r.planned);
        cellText(row, 3, r.done);
        cellText(row, 4, r.time);
        auto known = colours.constFind(r.action);
        if (known == colours.constEnd())
            known = colours.insert(r.action, mSchedul::ColorOf(mSchedul::GetActionInfo(r.action, 0)));
        const QColor colour = *known;
        // The action column holds only a colour and no text; the legend above the list gives the
        // name for it. An action without a valid colour gets the normal window background.
        m_doc.setTableCell(PageDocument::TcBackColor, colour.isValid() ? colour : window, row, 5);
        cellText(row, 6, r.memo);
        ++row;
    }
    m_doc.endTable();
}

// Fills the table that the caller has started with pairs of a colour cell and a name cell, three
// pairs a row. Seven actions give 7 / 3 = 2 full rows and one more for the remainder, so 3 rows of
// 6 columns. Fewer than three actions take a single row of two columns each.
void fCustPrint::MakeActionLegend(ldb::Database& db) {
    struct Action {
        QString color, name;
    };
    QList<Action> actions;
    {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM ") +
                                             StoreTables::name(QStringLiteral("アクションマスタ")));
        for (; !rs.eof(); rs.moveNext())
            actions.append({rs[u"表示色"].text().trimmed(), rs[u"アクション名"].text()});
        rs.close();
    }
    const int m = int(actions.size());
    // Without actions no cell is set; the caller still ends the table it started.
    if (m == 0)
        return;
    const int cols = m < 3 ? 2 * m : 6;
    m_doc.setTableCell(PageDocument::TcRows, m < 3 ? 1 : m / 3 + (m % 3 != 0 ? 1 : 0));
    m_doc.setTableCell(PageDocument::TcCols, cols);
    for (int col = 1; col <= cols; ++col)
        m_doc.setTableCell(PageDocument::TcColWidth, col % 2 == 1 ? QStringLiteral("10mm") : QStringLiteral("40mm"), 1,
                           col);
    int row = 1;
    int position = 0;
    for (const Action& a : actions) {
        // Tested before a pair is drawn, so a new row begins only if another action follows, and
        // position ends at 1 to 3.
        if (position == 3) {
            position = 0;
            ++row;
        }
        // An empty colour text and one that yields no valid colour both come out white.
        const QColor colour = a.color.isEmpty() ? QColor(Qt::white) : mSchedul::ColorOf(a.color);
        m_doc.setTableCell(PageDocument::TcBackColor, colour.isValid() ? colour : QColor(Qt::white), row,
                           2 * position + 1);
        cellText(row, 2 * position + 2, a.name);
        ++position;
    }
    // Stretches the last name over the unused rest of its row. With one pair, columns 2 to 6
    // become one cell (span 5); with two pairs, columns 4 to 6 do (span 3). Tables of fewer than
    // three actions have no unused cells.
    if (cols == 6 && position == 1)
        m_doc.setTableCell(PageDocument::TcColSpan, 5, row, 2);
    else if (cols == 6 && position == 2)
        m_doc.setTableCell(PageDocument::TcColSpan, 3, row, 4);
}

void fCustPrint::MakeCustPage() {
    // Brings the toolbar in line with the ini file first, since the position decides both the
    // number of rows and where the history goes.
    LoadHistoryPosition();
    const int position = historyPosition();
    // Row 20 holds the service history and exists only for position 1.
    const int rows = position == 1 ? 20 : 19;
    // Calculated while the bottom margin is still 2 mm: on a 297 mm page the limit lies at 297 - 2
    // - 5 = 290 mm. After the change to 10 mm further down it would be 282 mm.
    const double pageLimit = m_doc.pageHeight() - m_doc.marginBottom() - mm(5);
    MakeTitle();

    const cCustInfo& c = *m_custItem;
    m_doc.startTable();
    m_doc.setMarginBottom(QStringLiteral("10mm"));
    SetCustTable(rows);
    cellText(1, 2, c.CustNo);
    // This switch must agree with the one in SetCustTable, which picks the labels. In code mode
    // the two dates share one cell as "saved | edited", or the saved date stands alone if there is
    // no edit date; otherwise each has its own cell.
    if (ConfigSetting.CCodeMode != 0) {
        cellText(1, 4, c.CustCode);
        cellText(1, 6, c.EditDay.isEmpty() ? c.SaveDay : c.SaveDay + QStringLiteral(" | ") + c.EditDay, 3);
    } else {
        cellText(1, 4, c.SaveDay);
        cellText(1, 6, c.EditDay, 3);
    }
    // The three helpers fit the label columns set in SetCustTable: four goes with labels in 1, 3,
    // 5 and 7, three with 1, 3 and 5, two with 1 and 4. A row moved to another helper needs its
    // labels moved as well.
    const auto four = [this](int row, const QString& v2, const QString& v4, const QString& v6, const QString& v8) {
        cellText(row, 2, v2);
        cellText(row, 4, v4);
        cellText(row, 6, v6);
        cellText(row, 8, v8);
    };
    const auto three = [this](int row, const QString& v2, const QString& v4, const QString& v6) {
        cellText(row, 2, v2);
        cellText(row, 4, v4);
        // The value covers columns 6 to 8, as these rows have no fourth label.
        cellText(row, 6, v6, 3);
    };
    const auto two = [this](int row, const QString& v2, const QString& v5) {
        // The first value covers columns 2 and 3, the second columns 5 to 8, with its label
        // between them in column 4.
        cellText(row, 2, v2, 2);
        cellText(row, 5, v5, 4);
    };
    four(2, c.CustMoveSeason, c.CustMoveEarly, c.ReachDay, c.MoveDay);
    three(3, c.CustSex, c.CustAge, c.Birth);
    three(4, c.CustTel, c.CustFax, c.CustPhTel);
    four(5, c.Visit, c.MovingResult, c.CustRank, c.Tanto);
    four(6, c.CustJob, c.CustIndstryTyp, c.Contract, c.Market);
    three(7, c.CustOffice, c.OnesPost, c.Post);
    three(8, c.CustPost, c.CustKind, c.CustCount);
    two(9, c.CustAddress, c.CustOldAddress);
    two(10, c.CustEmail, c.CustPhEmail);
    two(11, c.CustEmail2, c.CustEmail3);
    two(12, c.CustPhEmail2, c.CustPhEmail3);
    three(13, c.MailSend, c.ObiSend, c.GenshiSend);
    three(14, c.LayOutSend, c.PictureSend, c.ZumenSend);
    three(15, c.MapSend, c.FaxSend, c.SeiyakuSend);
    three(16, c.FreeRank1, c.FreeRank2, c.FreeRank3);
    cellText(17, 2, c.Memo, 7);
    cellText(18, 2, c.CustmerSituation, 7);
    cellText(19, 2, c.URL, 7);
    if (position == 1)
        cellText(20, 2, GetHistoryText(c.ServiceRecord), 7);
    m_doc.endTable();

    // Only the first wish is asked for its number. If it has one, all wishes in the list are
    // printed; if not, none is.
    if (!m_hopeItems.empty() && !m_hopeItems.front().HopeNo.isEmpty()) {
        for (int i = 0; i < int(m_hopeItems.size()); ++i) {
            // A wish table starts on this page only if 2126 twips, about 37.5 mm, remain above the
            // limit; its real height is not measured. Otherwise a new page begins with the title
            // block repeated, which also puts the cursor at 40 mm.
            if (m_doc.currentY() + 2126 > pageLimit) {
                m_doc.newPage();
                MakeTitle();
            }
            m_doc.setCurrentY(m_doc.currentY() + mm(5));
            m_doc.startTable();
            MakeHopeTable(i);
            m_doc.endTable();
        }
    }

    // Follows the last wish table, or the customer table if no wish was printed. Position 3 meets
    // neither this test nor the one for row 20, so the history is left out.
    if (position == 2) {
        m_doc.setCurrentY(m_doc.currentY() + mm(5));
        m_doc.startTable();
        m_doc.setTableCell(PageDocument::TcRows, 1);
        m_doc.setTableCell(PageDocument::TcCols, 2);
        m_doc.setTableCell(PageDocument::TcBackColor, buttonFace(), 1, 1);
        m_doc.setTableCell(PageDocument::TcText, QStringLiteral("接客履歴"), 1, 1);
        m_doc.setTableCell(PageDocument::TcColWidth, QStringLiteral("20mm"), 1, 1);
        // 20 + 174 = 194 mm, the same width as the customer and wish tables.
        m_doc.setTableCell(PageDocument::TcColWidth, QStringLiteral("174mm"), 1, 2);
        m_doc.setTableCell(PageDocument::TcText, GetHistoryText(c.ServiceRecord), 1, 2);
        m_doc.endTable();
    }
}

// Draws the name block and leaves the document ready for a table: centred, full borders, 9 point,
// cursor at 40 mm. Callers rely on that and start their table directly.
void fCustPrint::MakeTitle() {
    // Taken from the margins in force on entry, before they are changed below. With those of
    // SetPageMargins this gives 3 + 18 = 21 mm and 12.5 + 5 = 17.5 mm.
    const double x = m_doc.marginLeft() + mm(18);
    const double y = m_doc.marginTop() + mm(5);
    m_doc.setMarginLeft(QStringLiteral("5mm"));
    m_doc.setMarginRight(QStringLiteral("5mm"));
    m_doc.setPenWidth(1);
    m_doc.setPenStyle(PageDocument::PenSolid);
    m_doc.setTextAlign(PageDocument::LeftTop);
    m_doc.setFontSize(20);

    const QString name = m_custItem->CustName + QStringLiteral("　様");
    m_doc.setCurrentX(x);
    m_doc.setCurrentY(y + mm(5));
    m_doc.printText(name);
    // Width and height belong to the font that is set, so they are taken before the change to 14
    // point.
    const double w = m_doc.textWidth(name);
    const double h = m_doc.textHeight(name);
    DrawTitleLines(x, y, x + w, y + mm(5) + h);

    m_doc.setFontSize(14);
    m_doc.setCurrentX(x);
    m_doc.setCurrentY(y);
    m_doc.printText(m_custItem->CustNameFuri);

    m_doc.setTextAlign(PageDocument::CenterTop);
    m_doc.setTableBorder(PageDocument::BorderAll);
    m_doc.setFontSize(9);
    m_doc.setCurrentY(QStringLiteral("40mm"));
}

// Draws a double line above and below the title, reaching 10 mm past it on both sides. With y1 at
// 17.5 mm the upper pair lies at 16.25 and 16 mm.
void fCustPrint::DrawTitleLines(double x1, double y1, double x2, double y2) {
    const double left = x1 - mm(10);
    const double right = x2 + mm(10);
    for (const double y : {y1 - mm(1.25), y1 - mm(1.5), y2 + mm(1.25), y2 + mm(1.5)})
        m_doc.drawLine(left, y, right, y);
}

void fCustPrint::SetCustTable(int rows) {
    m_doc.setTableCell(PageDocument::TcRows, rows);
    m_doc.setTableCell(PageDocument::TcCols, 8);
    // Column 1 of every row and the further label cells of each row.
    struct Label {
        int row, col;
        QString text;
    };
    const bool codeMode = ConfigSetting.CCodeMode != 0;
    const QList<Label> labels = {
        {1, 1, QStringLiteral("顧客番号")},      {1, 3, codeMode ? QStringLiteral("顧客コード") : QStringLiteral("登録日")},
        {1, 5, codeMode ? QStringLiteral("登録日/編集日") : QStringLiteral("編集日")},
        {2, 1, QStringLiteral("入居時期")},      {2, 3, QStringLiteral("早期入居")},
        {2, 5, QStringLiteral("成約日")},        {2, 7, QStringLiteral("入居日")},
        {3, 1, QStringLiteral("性別")},          {3, 3, QStringLiteral("年齢")},
        {3, 5, QStringLiteral("生年月日")},      {4, 1, QStringLiteral("Tel")},
        {4, 3, QStringLiteral("Fax")},           {4, 5, QStringLiteral("携帯")},
        {5, 1, QStringLiteral("来店")},          {5, 3, QStringLiteral("理由")},
        {5, 5, QStringLiteral("ランク")},        {5, 7, QStringLiteral("担当者")},
        {6, 1, QStringLiteral("職業")},          {6, 3, QStringLiteral("業種")},
        {6, 5, QStringLiteral("契約形態")},      {6, 7, QStringLiteral("相場可")},
        {7, 1, QStringLiteral("会社・学校名")},  {7, 3, QStringLiteral("部署名")},
        {7, 5, QStringLiteral("役職")},          {8, 1, QStringLiteral("郵便番号")},
        {8, 3, QStringLiteral("種別")},          {8, 5, QStringLiteral("人員")},
        {9, 1, QStringLiteral("住所")},          {9, 4, QStringLiteral("旧住所")},
        {10, 1, QStringLiteral("Email")},        {10, 4, QStringLiteral("携帯Email")},
        {11, 1, QStringLiteral("Email2")},       {11, 4, QStringLiteral("Email3")},
        {12, 1, QStringLiteral("携帯Email2")},   {12, 4, QStringLiteral("携帯Email3")},
        {13, 1, QStringLiteral("最終メール")},   {13, 3, QStringLiteral("最終帯")},
        {13, 5, QStringLiteral("最終原紙")},     {14, 1, QStringLiteral("最終間取")},
        {14, 3, QStringLiteral("最終写真")},     {14, 5, QStringLiteral("最終図面")},
        {15, 1, QStringLiteral("最終地図")},     {15, 3, QStringLiteral("最終FAX")},
        {15, 5, QStringLiteral("成約物件番号")}, {16, 1, ConfigSetting.Free1Name},
        {16, 3, ConfigSetting.Free2Name},        {16, 5, ConfigSetting.Free3Name},
        {17, 1, QStringLiteral("メモ")},         {18, 1, QStringLiteral("接客状況")},
        {19, 1, QStringLiteral("URL")},          {20, 1, QStringLiteral("接客履歴")},
    };
    const QColor face = buttonFace();
    for (const Label& label : labels) {
        // With 19 rows this leaves out the history label of row 20, a row the table then does not
        // have.
        if (label.row > rows)
            continue;
        m_doc.setTableCell(PageDocument::TcBackColor, face, label.row, label.col);
        m_doc.setTableCell(PageDocument::TcText, label.text, label.row, label.col);
    }
    // The widths add up to 194 mm, which fits between the 5 mm side margins of an A4 page (200
    // mm).
    const double widths[] = {21, 39, 20, 35, 25, 17, 15, 22};
    for (int col = 1; col <= 8; ++col)
        m_doc.setTableCell(PageDocument::TcColWidth, QString::number(widths[col - 1]) + QStringLiteral("mm"), 1, col);
}

// The text goes into the leftmost cell of the span. A span of 1 sets no span at all, so a cell
// that was joined before would stay joined.
void fCustPrint::cellText(int row, int col, const QString& text, int span) {
    m_doc.setTableCell(PageDocument::TcText, text, row, col);
    if (span > 1)
        m_doc.setTableCell(PageDocument::TcColSpan, span, row, col);
}

QString fCustPrint::GetHistoryText(const QString& history) {
    if (history.isEmpty())
        return QString();
    QStringList pieces = history.split(kCrLf);
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Sorts upwards and is then read backwards, which gives the descending order. The lines "b",
    // "", "c", "a" sort to "", "a", "b", "c" and come out as "c", "b", "a". Lines that differ only
    // in case compare equal, and the later one is then printed first.
    std::stable_sort(pieces.begin(), pieces.end(),
                     [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    QStringList lines;
    for (auto it = pieces.crbegin(); it != pieces.crend(); ++it)
        if (!it->isEmpty())
            lines << *it;
    return lines.join(kCrLf);
}

// ---- the wish tables ----

void fCustPrint::MakeHopeTable(int index) {
    const cCustHope& hope = m_hopeItems.at(std::size_t(index));
    // For index 0 the heading, the rows 2 to 8 of MakeHopeKyojyu and the features row make 9. The
    // methods for index 1 and 2 fill rows 2 to 7, so their table needs 8.
    const int rows = hope.HopeSyuIndex == 0 ? 9 : 8;
    m_doc.setTableCell(PageDocument::TcRows, rows);
    m_doc.setTableCell(PageDocument::TcCols, 6);
    const QColor face = buttonFace();
    for (const int col : {1, 3, 5})
        m_doc.setTableCell(PageDocument::TcBackColor, face, 1, col, rows, col);
    m_doc.setTableCell(PageDocument::TcColWidth, QStringLiteral("35mm"), 1, 2);
    m_doc.setTableCell(PageDocument::TcColWidth, QStringLiteral("50mm"), 1, 4);
    m_doc.setTableCell(PageDocument::TcColWidth, QStringLiteral("49mm"), 1, 6);
    // The number passes through an integer, so "02" is printed as 2 and a text that is no number
    // as 0.
    cellText(1, 1, QStringLiteral("第") + QString::number(hope.HopeNo.toInt()) + QStringLiteral("希望"), 6);
    m_doc.setTableCell(PageDocument::TcFontSize, 12, 1, 1);
    m_doc.setTableCell(PageDocument::TcAlign, PageDocument::CenterMiddle, 1, 1);
    if (hope.HopeSyuIndex == 1)
        MakeHopeJigyou(hope);
    else if (hope.HopeSyuIndex == 2)
        MakeHopeChusya(hope);
    else
        MakeHopeKyojyu(hope);
    // The features always take the last row, so the kind's own method has to stop one row above
    // it.
    cellText(rows, 1, QStringLiteral("希望特色"));
    cellText(rows, 2, hope.TokuString, 5);
    // The three label columns of 20 mm and the values of 35, 50 and 49 mm make 194 mm, in line
    // with the customer table.
    for (const int col : {1, 3, 5})
        m_doc.setTableCell(PageDocument::TcColWidth, QStringLiteral("20mm"), 1, col);
}

void fCustPrint::SetTrainRow(int row, const cCustHope& hope) {
    cellText(row, 1, ConfigSetting.TrainNm);
    cellText(row, 2, hope.Train);
    cellText(row, 3, ConfigSetting.StationNm);
    // Without the bus and walk pair the station takes over its two cells, columns 4 to 6.
    if (m_walkMode != 0) {
        cellText(row, 4, hope.Station, 3);
        return;
    }
    cellText(row, 4, hope.Station);
    cellText(row, 5, QStringLiteral("バス・徒歩"));
    const QString walk = hope.Distance != kUnset ? hope.Distance : hope.Walk != kUnset ? hope.Walk : QString();
    QString text;
    if (walk.isEmpty())
        text = hope.Bus;
    else if (hope.Bus == kUnset)
        text = walk;
    else
        text = hope.Bus + QStringLiteral("　") + walk;
    cellText(row, 6, text);
}

void fCustPrint::SetEvaluateRow(int row, const QString& label1, const QString& value1, const QString& label2,
                                const QString& value2, const QString& evaluate) {
    cellText(row, 1, label1);
    cellText(row, 2, value1);
    cellText(row, 3, label2);
    // Only with the evaluation function on does the score get its label and cell; otherwise the
    // second value spreads over columns 4 to 6 and the score is not printed.
    if (ConfigSetting.EvaluationFunction == 1) {
        cellText(row, 4, value2);
        cellText(row, 5, QStringLiteral("評価点"));
        cellText(row, 6, evaluate);
    } else {
        cellText(row, 4, value2, 3);
    }
}

// The postal code and address row closing every kind's table.
void fCustPrint::SetAddressRow(int row, const cCustHope& h) {
    cellText(row, 1, QStringLiteral("郵便番号"));
    cellText(row, 2, h.Post);
    cellText(row, 3, QStringLiteral("住所"));
    cellText(row, 4, h.Address, 3);
}

// Rent, rent per tsubo and floor, then area and class (business and parking kinds); the
// sixth cell of the second row is the kind's own.
void fCustPrint::SetBusinessPayRows(int row, const cCustHope& h) {
    cellText(row, 1, QStringLiteral("賃料"));
    cellText(row, 2, h.Pay);
    cellText(row, 3, QStringLiteral("坪賃料"));
    cellText(row, 4, h.TuboPay);
    cellText(row, 5, QStringLiteral("階数"));
    cellText(row, 6, h.Kaisu);
    cellText(row + 1, 1, QStringLiteral("面積"));
    cellText(row + 1, 2, h.Menseki);
    cellText(row + 1, 3, QStringLiteral("区分"));
    cellText(row + 1, 4, h.Rank);
}

// Fills rows 2 to 8 and leaves row 9 to MakeHopeTable for the features.
void fCustPrint::MakeHopeKyojyu(const cCustHope& h) {
    cellText(2, 1, QStringLiteral("希望種目"));
    cellText(2, 2, h.SyuString);
    cellText(2, 3, QStringLiteral("希望特選"));
    cellText(2, 4, h.TokusenString, 3);
    SetTrainRow(3, h);
    cellText(4, 1, QStringLiteral("賃料"));
    cellText(4, 2, h.Pay);
    cellText(4, 3, QStringLiteral("タイプ"));
    cellText(4, 4, h.HopeType);
    cellText(4, 5, QStringLiteral("間取"));
    cellText(4, 6, h.Madori);
    cellText(5, 1, QStringLiteral("面積"));
    cellText(5, 2, h.Menseki);
    cellText(5, 3, QStringLiteral("区分"));
    cellText(5, 4, h.Rank);
    cellText(5, 5, QStringLiteral("築年月"));
    cellText(5, 6, h.BuildYear);
    cellText(6, 1, QStringLiteral("築年数"));
    cellText(6, 2, h.Chikunensu, 5);
    SetEvaluateRow(7, QStringLiteral("小学校区"), h.Syougaku, QStringLiteral("中学校区"), h.Chuugaku, h.Evaluate);
    SetAddressRow(8, h);
}

// Fills rows 2 to 7. The table has no school districts, so the evaluation row carries type and
// building age instead.
void fCustPrint::MakeHopeJigyou(const cCustHope& h) {
    cellText(2, 1, QStringLiteral("希望種目"));
    cellText(2, 2, h.SyuString);
    cellText(2, 3, QStringLiteral("希望特選"));
    cellText(2, 4, h.TokusenString, 3);
    SetTrainRow(3, h);
    SetBusinessPayRows(4, h);
    // SetBusinessPayRows filled rows 4 and 5 except for the last pair of row 5, which is set here.
    cellText(5, 5, QStringLiteral("築年月"));
    cellText(5, 6, h.BuildYear);
    SetEvaluateRow(6, QStringLiteral("タイプ"), h.HopeType, QStringLiteral("築年数"), h.Chikunensu, h.Evaluate);
    SetAddressRow(7, h);
}

// Fills rows 2 to 7 like the business kind, but without a cell for the wished item, so the special
// selection takes the whole of row 2.
void fCustPrint::MakeHopeChusya(const cCustHope& h) {
    cellText(2, 1, QStringLiteral("希望特選"));
    cellText(2, 2, h.TokusenString, 5);
    SetTrainRow(3, h);
    SetBusinessPayRows(4, h);
    // Completes row 5 after SetBusinessPayRows, here with the type in place of the building date.
    cellText(5, 5, QStringLiteral("タイプ"));
    cellText(5, 6, h.HopeType);
    SetEvaluateRow(6, QStringLiteral("小学校区"), h.Syougaku, QStringLiteral("中学校区"), h.Chuugaku, h.Evaluate);
    SetAddressRow(7, h);
}
