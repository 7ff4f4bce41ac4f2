/*
 * Renders a report into a page document and previews or prints it. DataReport_Open takes the
 * caller's records, restores the font size and calls RenderReport, which sets up the page, runs
 * the sheet or table body and then stamps the finished pages. With an open hook set, it hands the
 * collected rows to the hook instead and draws nothing. The print items, paper, titles and
 * placement come from the program-wide variables defined here, so callers must set them first.
 * While m_building is set, tools and closing are refused. A new font size redraws the whole
 * report.
 */
#include "print/report/fEstRept.h"
#include "ui/WindowFrame.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/config/WindowPlacement.h"
#include "core/dialogs/dProgressBox.h"
#include "core/log/ErrorInfo.h"
#include "core/syslib/SysLib_windows.h"
#include "platform/db/SqlText.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/NormalPointer.h"
#include "platform/os/AppEnv.h"
#include "platform/print/PrintJob.h"
#include "platform/print/PrintPreview.h"
#include "platform/text/TextConvert.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "platform/ini/IniFile.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbFormat.h"
#include "property/search/cSQLUtilities.h"
#include "ui/PrintWithProgress.h"
#include "ui/WaitPointer.h"

QList<ListPrintItem> ListPrintItems;
bool ListPrintMode = false;
QString ReportTitle;
ReportCompanyType ReportCompany;
ReportPlacementType ReportWindowPlacement;
std::int16_t ReportWalkMode = 0;
QString ReportTrainNm;
QString ReportStationNm;
std::int16_t ReportBCodeMode = 0;
std::int16_t ReportCCodeMode = 0;

namespace {

const QString kFontSection = QStringLiteral("EstPrintFontSize");
const QString kFontKey = QStringLiteral("ID");
const QString kDefaultFontTool = QStringLiteral("ID_FONT2");
const QString kReportFont = QStringLiteral("ＭＳ Ｐゴシック");
constexpr double kReportFontSize = 9;
constexpr int kMinWidthPx = 1000, kMinHeightPx = 700;   // at opening
constexpr int kLeastWidthPx = 450, kLeastHeightPx = 400; // while resized

std::function<void(const ReportCall&)>& openHook() {
    // Made on first use, so it is ready however early a hook is set. It starts empty, which
    // DataReport_Open takes as no hook.
    static std::function<void(const ReportCall&)> hook;
    return hook;
}

double mm(double v) { return v * PrintUnits::kTwipsPerMm; }

} // namespace

fEstRept::fEstRept(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fEstRept"));
    setModal(true);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    // The least size is the outer window's, frame included.
    WindowFrame::setLeastOuterSize(this, kLeastWidthPx, kLeastHeightPx);

    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("ssatb"));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto tool = [this](const char* id, const QString& caption) {
        QAction* a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(id));
        connect(a, &QAction::triggered, this, [this, a] { toolClicked(a->objectName()); });
        return a;
    };
    m_toolbar->addAction(tool("ID_PRINT", QStringLiteral("印刷")));
    m_toolbar->addAction(tool("ID_SAVE", QStringLiteral("保存")));
    QAction* fontDrop = tool("ID_FONT", QStringLiteral("フォント"));
    auto* fontGroup = new QActionGroup(this);
    fontGroup->setExclusive(true);
    auto* fontMenu = new QMenu(this);
    const std::pair<const char*, QString> sizes[] = {
        {"ID_FONT1", QStringLiteral("大")}, {"ID_FONT2", QStringLiteral("中")}, {"ID_FONT3", QStringLiteral("小")}};
    for (const auto& [id, caption] : sizes) {
        QAction* a = tool(id, caption);
        a->setCheckable(true);
        fontGroup->addAction(a);
        fontMenu->addAction(a);
        m_fontTools << a;
    }
    fontDrop->setMenu(fontMenu);
    m_toolbar->addAction(fontDrop);
    if (auto* b = qobject_cast<QToolButton*>(m_toolbar->widgetForAction(fontDrop)))
        b->setPopupMode(QToolButton::InstantPopup);
    QAction* disp = tool("ID_DISP", QStringLiteral("表示"));
    m_toolbar->addAction(disp);
    m_toolbar->addAction(tool("ID_CLOSE", QStringLiteral("閉じる")));

    m_preview = new PrintPreview(this);
    m_preview->setObjectName(QStringLiteral("VSPrinter1"));
    m_preview->setZoomMenu({PrintPreview::ZoomMode::WholePage, PrintPreview::ZoomMode::PageWidth});
    m_preview->setDocument(&m_doc);
    m_doc.setFontName(kReportFont);
    m_doc.setFontSize(kReportFontSize);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_preview, 1);
    m_sql = std::make_unique<cSQLUtilities>();
}

fEstRept::~fEstRept() = default;

// Applies to all windows of this type from then on; an empty function brings back normal
// rendering.
void fEstRept::setOpenHook(std::function<void(const ReportCall&)> hook) { openHook() = std::move(hook); }

cSQLUtilities& fEstRept::sqlUtilities() { return *m_sql; }

// Types 0 to 2 share a caption here but have separate names in PdfNamePart; an unknown type gives
// an empty text in both.
QString fEstRept::Caption(int reportType) {
    switch (reportType) {
    case 0: case 1: case 2: return QStringLiteral("物件一覧印刷");
    case 3: return QStringLiteral("顧客一覧印刷");
    case 4: return QStringLiteral("送信済み一覧印刷");
    case 5: return QStringLiteral("案内シート");
    case 6: return QStringLiteral("元付業者一覧");
    case 7: return QStringLiteral("客付業者一覧");
    default: return QString();
    }
}

QString fEstRept::PdfNamePart(int reportType) {
    switch (reportType) {
    case 0: return QStringLiteral("物件一覧");
    case 1: return QStringLiteral("抜取表");
    case 2: return QStringLiteral("業者別一覧");
    case 3: return QStringLiteral("顧客一覧");
    case 4: return QStringLiteral("送信済み一覧");
    case 5: return QStringLiteral("案内シート");
    case 6: return QStringLiteral("元付業者一覧");
    case 7: return QStringLiteral("客付業者一覧");
    default: return QString();
    }
}

// ---- opening ----

ReportCall fEstRept::collect(ldb::Database& db, ldb::Recordset& rs) {
    ReportCall call;
    call.TableName = TableName;
    call.RecordCnt = RecordCnt;
    call.CustNo = CustNo;
    call.GuideDate = GuideDate;
    call.GuideTime = GuideTime;
    call.ReportTitle = ReportTitle;
    call.ListPrintMode = ListPrintMode;
    call.Company = ReportCompany;
    call.Items = ListPrintItems;
    // Field positions are looked up once, before the walk. An item without a matching field keeps
    // a negative position and gives an empty cell, so a row always has as many cells as there are
    // items.
    QList<int> columns;
    for (const ListPrintItem& c : ListPrintItems)
        columns << (c.ItemName.isEmpty() ? -1 : rs.fieldIndex(c.ItemName));
    const int numberField = rs.fieldIndex(u"物件番号");
    // Both ends true at once marks an empty recordset, which has no first record to move to.
    if (!rs.eof() || !rs.bof())
        rs.moveFirst();
    // RecordCnt limits the rows taken, not the records read: with 2, and the second of four
    // records not in the work table, records 1 and 3 are taken.
    for (; !rs.eof() && call.Numbers.size() < RecordCnt; rs.moveNext()) {
        if (!IsKeyInWorkTable(db, rs, m_reportType))
            continue;
        QStringList cells;
        for (int c : columns)
            cells << (c >= 0 ? rs.field(c).value().toString() : QString());
        call.Numbers << (numberField >= 0 ? rs.field(numberField).value().toLongLong() : 0);
        call.Rows << cells;
    }
    return call;
}

void fEstRept::DataReport_Open(ldb::Database& db, ldb::Recordset& rs, bool preview, int listIndex, int reportType,
                               const QString& mode, const QString& title, bool allClasses) {
    m_allClasses = allClasses;
    m_listIndex = listIndex;
    m_reportType = reportType;
    m_softMode = mode;
    // Kept as bare pointers: both objects must outlive a redraw that reads them, as after a change
    // of font size.
    m_db = &db;
    m_records = &rs;
    try {
        if (openHook()) {
            ReportCall call = collect(db, rs);
            call.Preview = preview;
            call.ListIndex = listIndex;
            call.ReportType = reportType;
            call.Mode = mode;
            call.Title = title;
            call.AllClasses = allClasses;
            openHook()(call);
            return;
        }
        WaitPointer wait;
        // The placement is restored once, so a second report in the same window leaves it where
        // the user put it.
        if (!m_loaded) {
            RestoreWindowPlacement();
            m_loaded = true;
        }
        if (QAction* disp = findChild<QAction*>(QStringLiteral("ID_DISP")))
            disp->setVisible(false);
        // Must come before the rendering, because HeadingFontSize goes by the checked font tool.
        LoadFontSizeSetting();
        RenderReport(reportType);
        SetupPage(false);
        // Marks a finished rendering; until then toolClicked saves a new font size without
        // redrawing.
        Tag = QStringLiteral("1");
        wait.release();
        if (preview) {
            setWindowTitle(Caption(reportType));
            m_preview->refresh();
            // The preview waits for the user: a list run's hourglass is put away meanwhile.
            MsgBox::NormalPointer normal;
            exec();
        } else {
            PrintJob::Result result = PrintJob::Result::Printed;
            QString error;
            result = PrintJob::printWithDialog(m_doc, parentWidget(), &error,
                                               {QStringLiteral("印刷中...."), QStringLiteral("ｷｬﾝｾﾙ"),
                                                QStringLiteral("出力先 %s ( %s )"), QStringLiteral("%d ﾍﾟｰｼﾞ目を印刷中")});
            // Thrown so that the handler below tells it in the same form as a failed rendering.
            // Other results end quietly.
            if (result == PrintJob::Result::Failed)
                throw VbError(482, error.isEmpty() ? QStringLiteral("印刷できませんでした。") : error);
        }
    } catch (const std::exception& e) {
        // The build's hourglass went with its scope; a caller's own hourglass stays its own.
        setBuildingState(false);
        showError(e, {.title = QStringLiteral("印刷エラー"),
                      .numberLabel = QStringLiteral("ドキュメントの印刷に失敗しました。\r\nErrNumber："),
                      .lineBreak = QStringLiteral("\r\n"),
                      .procedure = QStringLiteral("fEstRept.DataReport_Open"),
                      .parent = parentWidget()});
        if (dProgressBox::isLoaded())
            dProgressBox::instance().CloseWindow();
    }
}

// ---- building ----

void fEstRept::setBuildingState(bool on) {
    // The three go together: the flag refuses tools and closing, the toolbar shows it, and the
    // document knows that pages are still coming.
    m_building = on;
    m_toolbar->setEnabled(!on);
    m_doc.setBuilding(on);
}

void fEstRept::RenderReport(int reportType) {
    m_preview->hide();
    setBuildingState(true);
    try {
        // Before startDoc, so that the first page already has the right paper and margins.
        SetupPage(false);
        m_doc.setFontName(kReportFont);
        m_doc.setFontSize(kReportFontSize);
        m_doc.setFontBold(false);
        m_doc.startDoc();
        // Marks the kept statement as stale, so IsKeyInWorkTable makes a new one for this
        // rendering.
        m_keyQueryType = -1;
        if (reportType == 5)
            DrawSheetReport(reportType);
        else
            DrawTableReport(reportType);
        // Ended before StampPages, which prints the total and so needs the final page count.
        m_doc.endDoc();
        StampPages();
    } catch (...) {
        // Ends the document, shows the preview and frees the tools before passing the error on, or
        // the window would stay hidden and locked.
        m_doc.endDoc();
        m_preview->show();
        setBuildingState(false);
        throw;
    }
    m_preview->show();
    setBuildingState(false);
}

void fEstRept::SetupPage(bool portrait) {
    m_preview->setZoom(100);
    // SetTableColumns picks its table width by the same flag, so a new paper size needs a new
    // width there.
    m_doc.setPaperSize(ListPrintMode ? QPageSize::JisB4 : QPageSize::A4);
    m_doc.setOrientation(portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
    SetStandardMargins();
}

void fEstRept::SetStandardMargins() {
    // Leaves 282 mm across on A4 landscape and 349 mm on B4, a little more than the 277 and 345 mm
    // that SetTableColumns fills.
    m_doc.setMarginTop(QStringLiteral("12.5mm"));
    m_doc.setMarginBottom(QStringLiteral("5mm"));
    m_doc.setMarginLeft(QStringLiteral("7.5mm"));
    m_doc.setMarginRight(QStringLiteral("7.5mm"));
    m_doc.setPenWidth(20);
    m_doc.setPenStyle(PageDocument::PenSolid);
    m_doc.setTableBorder(PageDocument::BorderAll);
}

void fEstRept::StampPages() {
    // A body may have drawn with other margins; the stamp's place is worked out from the standard
    // ones.
    SetStandardMargins();
    // Read once, so all pages carry the same time even if the minute turns.
    const QDateTime now = Clock::now();
    const QString stamp = now.toString(QStringLiteral("yyyy年MM月dd日")) + u' ' + now.toString(QStringLiteral("HH:mm"));
    m_doc.setFontSize(9);
    m_doc.setFontBold(false);
    const int pages = m_doc.pageCount();
    // Measured with the stamp's own font, set just above, so that the text ends at the bottom
    // margin.
    const double y = m_doc.pageHeight() - m_doc.marginBottom() - m_doc.textHeight(stamp);
    for (int i = 1; i <= pages; ++i) {
        m_doc.startOverlay(i);
        m_doc.setCurrentY(y);
        m_doc.setCurrentX(m_doc.marginLeft() + mm(2.5));
        m_doc.setTextAlign(PageDocument::LeftTop);
        m_doc.printText(stamp);
        m_doc.setTextAlign(PageDocument::RightTop);
        m_doc.printText(QString::number(i) + QStringLiteral("  /  ") + QString::number(pages)
                        + QStringLiteral("  ページ  "));
        m_doc.setTextAlign(PageDocument::LeftTop);
        m_doc.endOverlay();
    }
}

// ---- helpers of the bodies ----

void fEstRept::SetTableColumns(int lastColumn, bool withRowHeight) {
    m_doc.setTableCell(PageDocument::TcRows, 1);
    // lastColumn counts from 0 and table cells from 1, hence the + 1 here and in the loop.
    m_doc.setTableCell(PageDocument::TcCols, lastColumn + 1);
    if (withRowHeight)
        m_doc.setTableCell(PageDocument::TcRowHeight, QStringLiteral("6.5mm"), 1);
    const double full = ListPrintMode ? 345 : 277;
    // On A4, widths of 100, 100 and 50 add up to 250, so the last column gets 50 + 27 = 77 mm. A
    // total over the full width is not cut down.
    double total = 0;
    for (int k = 0; k <= lastColumn; ++k) {
        const ListPrintItem item = ListPrintItems.value(k);
        const double width = VbConvert::Val(item.Width);
        // Rounded after every addition, halves to the even number.
        total = std::nearbyint(total + width);
        // Widths of 20.5 and 20.5 count as 20 and then 40, not 41, because 40.5 goes to the even
        // number; a column that is not stretched keeps its 20.5.
        QVariant colWidth = item.Width + QStringLiteral("mm");
        if (k == lastColumn && total < full)
            colWidth = QString::number(width + (full - total), 'g', 15) + QStringLiteral("mm");
        m_doc.setTableCell(PageDocument::TcColWidth, colWidth, 0, k + 1);
        int align = PageDocument::LeftMiddle;
        if (item.Align == u"中央寄せ")
            align = PageDocument::CenterMiddle;
        else if (item.Align == u"右寄せ")
            align = PageDocument::RightMiddle;
        m_doc.setTableCell(PageDocument::TcColAlign, align, 0, k + 1);
    }
}

void fEstRept::DrawTitleLines(double left, double top, double right, double bottom) {
    // In millimetres, with top at 20 and bottom at 30, lines are drawn at 18.75 and 18.5 above and
    // at 31.25 and 31.5 below: a double rule on both sides, 10 mm wider at either end.
    const double from = left - mm(10), to = right + mm(10);
    for (double y : {top - mm(1.25), top - mm(1.5), bottom + mm(1.25), bottom + mm(1.5)})
        m_doc.drawLine(from, y, to, y);
}

QString fEstRept::ImageFlagIndex(const QString& itemName, const QString& code) {
    // Maps an item name to the 1-based place of its flag in code, built on the first call. Photos
    // 1 to 5 sit at 5 to 9, photos 6 to 20 at 14 to 28, with the map, the video and plans 3 and 4
    // in between.
    static const QHash<QString, int> positions = [] {
        QHash<QString, int> h;
        h.insert(QStringLiteral("原紙有無"), 1);
        h.insert(QStringLiteral("間取1有無"), 2);
        h.insert(QStringLiteral("間取2有無"), 3);
        h.insert(QStringLiteral("図面有無"), 4);
        for (int i = 1; i <= 5; ++i)
            h.insert(QStringLiteral("写真%1有無").arg(i), 4 + i);
        h.insert(QStringLiteral("地図有無"), 10);
        h.insert(QStringLiteral("動画有無"), 11);
        h.insert(QStringLiteral("間取3有無"), 12);
        h.insert(QStringLiteral("間取4有無"), 13);
        for (int i = 6; i <= 20; ++i)
            h.insert(QStringLiteral("写真%1有無").arg(i), 8 + i);
        return h;
    }();
    // A name not in the table reads place 1, the same as 原紙有無.
    const int at = positions.value(itemName, 1);
    // For 間取1有無 the code "010" gives "1" at place 2 and so 有. A code too short gives an empty
    // piece and an empty result.
    return code.mid(at - 1, 1).trimmed() == u"1" ? QStringLiteral("有") : QString();
}

bool fEstRept::IsKeyInWorkTable(ldb::Database& db, ldb::Recordset& rs, int reportType) {
    // Without a work table there is nothing to filter by, so each record counts.
    if (TableName.isEmpty() || reportType == 8)
        return true;
    // One statement text per rendering, the keys bound: the connection keeps it prepared.
    if (m_keyQueryType != reportType || !m_keyQuery.contains(ldb::sqltext::bracketName(TableName))) {
        QString where;
        switch (reportType) {
        case 3: where = QStringLiteral(" WHERE 顧客ID=?"); break;
        case 4: where = QStringLiteral(" WHERE 物件ID=? and 顧客ID=?"); break;
        case 6: case 7: where = QStringLiteral(" WHERE 業者ID=?"); break;
        default: where = QStringLiteral(" WHERE 物件ID=?"); break;
        }
        m_keyQuery = QStringLiteral("SELECT * FROM ") + ldb::sqltext::bracketName(TableName) + where;
        m_keyQueryType = reportType;
    }
    // The values must follow the order of the question marks: for type 4 the property, then the
    // customer.
    QVariantList keys;
    switch (reportType) {
    case 3: keys << rs[u"顧客番号"].value(); break;
    case 4: keys << rs[u"物件番号"].value() << rs[u"顧客番号"].value(); break;
    case 6: case 7: keys << rs[u"業者No"].value(); break;
    default: keys << rs[u"物件番号"].value(); break;
    }
    ldb::Recordset k = db.openRecordset(m_keyQuery, ldb::RecordsetKind::Snapshot, 0, keys);
    const bool found = !k.eof();
    k.close();
    return found;
}

// Empty text stands for -1, which prints as nothing; zero and text that is no number print as "-".
// So "85000" gives 85,000円, "0" gives "-" and "-1" gives an empty text.
QString fEstRept::FormatYen(const QString& amount) {
    const QString text = amount.isEmpty() ? QStringLiteral("-1") : amount;
    const std::optional<double> value = VbConvert::parseNumber(text);
    if (!value || *value == 0)
        return QStringLiteral("-");
    if (*value == -1)
        return QString();
    return TextConvert::toNarrow(VbFormat::Format(*value, u"###,##0")) + QStringLiteral("円");
}

QString fEstRept::PressedFontTool() const {
    for (QAction* a : m_fontTools)
        if (a->isChecked())
            return a->objectName();
    return QString();
}

double fEstRept::HeadingFontSize() const {
    // With no tool checked the result is 7, as for ID_FONT3.
    const QString tool = PressedFontTool();
    return tool == u"ID_FONT1" ? 12 : tool == u"ID_FONT2" ? 9 : 7;
}

// ---- toolbar ----

void fEstRept::toolClicked(const QString& toolId) {
    if (m_building)
        return;
    if (toolId == u"ID_PRINT") {
        PrintReport();
    } else if (toolId == u"ID_SAVE") {
        SaveAsPdf();
    } else if (toolId == u"ID_CLOSE") {
        CloseReport();
    } else if (toolId.startsWith(QStringLiteral("ID_FONT")) && toolId != u"ID_FONT") {
        // The clicked tool is already checked when this runs, so the redraw below picks up the new
        // size. A failed save is reported inside and does not stop it.
        SaveFontSizeSetting(toolId);
        if (Tag == u"1") {
            try {
                RenderReport(m_reportType);
                SetupPage(false);
                m_preview->refresh();
            } catch (const std::exception& e) {
                showError(e, {.title = QStringLiteral("印刷エラー"),
                              .numberLabel = QStringLiteral("ドキュメントの印刷に失敗しました。\r\nErrNumber："),
                              .lineBreak = QStringLiteral("\r\n"),
                              .procedure = QStringLiteral("fEstRept.RenderReport"),
                              .parent = this});
            }
        }
    }
}

void fEstRept::PrintReport() {
    WaitPointer wait;
    QString error;
    const PrintJob::Result result = printWithProgress(m_doc, this, &error);
    wait.release();
    if (result == PrintJob::Result::Failed)
        MsgBox::show(QStringLiteral("ドキュメントの印刷に失敗しました。\r\nErrDescription：") + error, MsgBox::vbCritical,
                     QStringLiteral("印刷エラー"));
}

void fEstRept::SaveAsPdf() {
    // The name offered is the date, a hyphen and the report's name, for type 1 ending in -抜取表.
    const QString path = FileChooser::savePdfFile(
        Clock::now().toString(QStringLiteral("yyMMdd")) + u'-' + PdfNamePart(m_reportType), this);
    if (path.isEmpty())
        return;   // cancelled
    QString error;
    if (!m_doc.savePdf(path, &error))
        MsgBox::show(QStringLiteral("ErrNo：75\r\nErrDescription：") + error, MsgBox::vbCritical,
                     QStringLiteral("エラー情報"));
}

void fEstRept::CloseReport() { accept(); }

void fEstRept::LoadFontSizeSetting() {
    const SettingsFile file(SettingsPaths::sysDatFile());
    const QString id = file.readText(kFontSection, kFontKey, kDefaultFontTool);
    bool pressed = false;
    for (QAction* a : m_fontTools) {
        // An id that fits none of the tools leaves all of them unchecked, and headings are then
        // drawn at 7.
        a->setChecked(a->objectName() == id);
        pressed = pressed || a->isChecked();
    }
    if (!pressed)
        for (QAction* a : m_fontTools)
            a->setChecked(false);
}

void fEstRept::SaveFontSizeSetting(const QString& toolId) {
    // The size shown now is the one picked; a file that refuses it for the next report is told.
    const SettingsFile file(SettingsPaths::sysDatFile());
    try {
        // Turns a refused write into an AppError, which is shown here and goes no further.
        IniFile::requireWritten(file.write(kFontSection, kFontKey, toolId), QStringLiteral("fEstRept.SaveFontSizeSetting"));
    } catch (const AppError& e) {
        showError(e, {.title = windowTitle(), .procedure = QStringLiteral("fEstRept.SaveFontSizeSetting"), .parent = this});
    }
}

// ---- placement and closing ----

void fEstRept::RestoreWindowPlacement() {
    // Opening uses the larger least size, 1000 by 700 pixels; by hand the window can then be made
    // as small as 450 by 400.
    const WindowPlacement placement{ReportWindowPlacement.Left, ReportWindowPlacement.Top, ReportWindowPlacement.Width,
                                    ReportWindowPlacement.Height, ReportWindowPlacement.WindowState};
    SysLib::ApplyWindowPlacement(this, placement, SysLib::PlacementRule::A, SysLib::PlacementKeep::All, kMinWidthPx,
                                 kMinHeightPx);
}

void fEstRept::StoreWindowPlacement() {
    WindowPlacement placement{ReportWindowPlacement.Left, ReportWindowPlacement.Top, ReportWindowPlacement.Width,
                              ReportWindowPlacement.Height, ReportWindowPlacement.WindowState};
    SysLib::TakeWindowPlacement(this, placement, SysLib::PlacementRule::A, SysLib::PlacementKeep::All);
    ReportWindowPlacement = {placement.Left, placement.Top, placement.Width, placement.Height, placement.State};
}

void fEstRept::closeEvent(QCloseEvent* event) {
    if (m_building) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape gets here through reject() without a close event, so the check in closeEvent is not
// enough.
void fEstRept::done(int result) {
    if (m_building)
        return;
    // A window that was never placed, such as one used with a hook, must not overwrite the stored
    // placement.
    if (m_loaded)
        StoreWindowPlacement();
    QDialog::done(result);
}
