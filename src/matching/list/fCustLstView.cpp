// fCustLstView: the print document of the customer matching list and its print columns.
#include "matching/list/fCustLstView.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/config/ConfigSetting.h"
#include "core/os/mGuid.h"
#include "core/shellkt/StoreTables.h"
#include "core/syslib/SysLib_windows.h"
#include "matching/list/fCustLstViewRequest.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/print/PrintJob.h"
#include "platform/print/PrintPreview.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "ui/ToolBar.h"
#include "ui/Twips.h"
#include "ui/WaitPointer.h"
#include "ui/WindowFrame.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

const QString kCaption = QStringLiteral("顧客マッチングリスト");
const QString kSection = QStringLiteral("CustListViewPrint");
// The check box column that picks the customers. PrintRows and SumCheckedColumn both look it up by
// this key, so the printed rows and the totals rest on the same choice.
const QString kCheckKey = QStringLiteral("選択");

// Converts millimetres to the twips in which the document is positioned: 5 * kMm is 5 mm. Margins
// and table widths go in as text with a "mm" suffix instead.
constexpr double kMm = PrintUnits::kTwipsPerMm;

// A printable column: its entry key, the list column it prints, its header caption
// and its first-use setting.
struct Printable {
    // The key names the entry in the settings file, is the text shown in the panel, and is what
    // isCountKey and isDateKey test. Renaming one drops its stored setting and may change how its
    // cells are printed.
    const char16_t* key;
    const char16_t* source;
    const char16_t* caption;
    bool printed;
    // Column width in millimetres. It is stored after the "1|" or "0|" print flag, so 氏名 starts as
    // "1|21".
    int width;
};

// The order here does not decide the print order: ReadPrintColumns walks the list's own columns
// and looks each one up here.
const Printable kPrintable[] = {
    {u"顧客番号", u"顧客番号", u"顧客No", true, 12},
    {u"顧客コード", u"顧客コード", u"顧客コード", false, 12},
    {u"氏名", u"氏名", u"氏名", true, 21},
    {u"氏名フリガナ", u"氏名フリガナ", u"フリガナ", false, 21},
    // The list keeps the company as 会社_学校名.
    {u"勤務先", u"会社_学校名", u"勤務先", false, 21},
    {u"部署名", u"部署名", u"部署名", false, 21},
    {u"担当者", u"担当者", u"担当者", true, 21},
    {u"ランク", u"ランク", u"ランク", true, 15},
    {u"第1希望", u"第1希望", u"第1希望", true, 14},
    {u"第2希望", u"第2希望", u"第2希望", true, 14},
    {u"第3希望", u"第3希望", u"第3希望", true, 14},
    {u"第4希望", u"第4希望", u"第4希望", true, 14},
    {u"第5希望", u"第5希望", u"第5希望", true, 14},
    {u"第6希望", u"第6希望", u"第6希望", false, 14},
    {u"第7希望", u"第7希望", u"第7希望", false, 14},
    {u"第8希望", u"第8希望", u"第8希望", false, 14},
    {u"第9希望", u"第9希望", u"第9希望", false, 14},
    {u"第10希望", u"第10希望", u"第10希望", false, 14},
    {u"成約済未送信", u"成約済未送信", u"成約未送", false, 15},
    {u"部屋止未送信", u"部屋止未送信", u"部屋止未送", true, 15},
    {u"商談中未送信", u"商談中未送信", u"商談未送", false, 15},
    {u"賃料変更未送信", u"賃料変更未送信", u"賃変未送", true, 15},
    {u"最終メール送信日", u"最終メール送信日", u"メール", true, 17},
    {u"最終帯送信日", u"最終帯送信日", u"帯送信", true, 17},
    {u"最終図面送信日", u"最終図面送信日", u"図面", true, 17},
    {u"最終原紙送信日", u"最終原紙送信日", u"原紙", true, 17},
    {u"最終間取送信日", u"最終間取送信日", u"間取", true, 17},
    {u"最終写真送信日", u"最終写真送信日", u"写真", true, 17},
    {u"最終地図送信日", u"最終地図送信日", u"地図", false, 17},
    {u"最終FAX送信日", u"最終FAX送信日", u"FAX", true, 17},
};

// Searches by the list column, not by the entry key, because the two can differ: 会社_学校名 finds the
// entry whose key is 勤務先. Returns null for a list column that cannot be printed.
const Printable* printableBySource(const QString& listKey) {
    for (const Printable& p : kPrintable)
        if (listKey == QStringView(p.source))
            return &p;
    return nullptr;
}

// Matches keys such as 第3希望 and 成約済未送信 by their prefix and suffix. These columns hold numbers:
// they are summed in list row 1 and set to the right in the other rows.
bool isCountKey(const QString& key) {
    return (key.startsWith(u"第") && key.endsWith(u"希望")) || key.endsWith(u"未送信");
}

bool isDateKey(const QString& key) { return key.startsWith(u"最終") && key.endsWith(u"送信日"); }

// A stored date YYYY/MM/DD as YY/MM/DD; any other text as it is.
QString shortDate(const QString& text) {
    // There is no anchor at the end, so a time after the date is dropped: "2024/3/5 10:20" gives
    // "24/03/05". A match that is no real date, such as "2024/13/01", fails isValid and comes back
    // unchanged.
    static const QRegularExpression full(QStringLiteral("^(\\d{4})/(\\d{1,2})/(\\d{1,2})"));
    const QRegularExpressionMatch m = full.match(text.trimmed());
    if (!m.hasMatch())
        return text;
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return d.isValid() ? d.toString(QStringLiteral("yy/MM/dd")) : text;
}

// Writes no trailing zeros, so 12 becomes "12" and 12.5 becomes "12.5". The same text serves the
// panel, the stored setting and the table width.
QString widthText(double mm) { return QString::number(mm, 'g', 10); }

} // namespace

// Builds the window and connects its handlers but reads no settings and makes no document. That
// waits for Prepare, since the columns depend on the list handed over beforehand.
fCustLstView::fCustLstView(QWidget* parent) : QDialog(parent), m_doc(this) {
    setObjectName(QStringLiteral("fCustLstView"));
    setWindowTitle(kCaption);
    setModal(true);
    WindowFrame::setLeastOuterSize(this, 591, 506);  // the window with its frame

    m_ssatb = new ToolBar(QStringLiteral("ssatb"), this);
    m_ssatb->addButton(QStringLiteral("ID_PRINT"), QStringLiteral("印刷"));
    m_ssatb->addBandSeparator();
    // Checkable because ToolClick reads the button's state to decide whether the column panel is
    // shown. The panel starts hidden, matching the unpressed button.
    m_ssatb->addButton(QStringLiteral("ID_PRFLD"), QStringLiteral("印刷列設定"))->setCheckable(true);
    m_ssatb->addBandSeparator();
    m_ssatb->addButton(QStringLiteral("ID_CLOSE"), QStringLiteral("閉じる"));
    m_ssatb->band()->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(m_ssatb, &ToolBar::toolClick, this, &fCustLstView::ToolClick);

    m_preview = new PrintPreview(this);
    m_preview->setObjectName(QStringLiteral("VSPrinter1"));
    m_preview->setZoom(100);

    m_panel = new QWidget(this);
    auto* panelBox = new QVBoxLayout(m_panel);
    panelBox->setContentsMargins(2, 2, 2, 2);
    m_pbReset = new QPushButton(QStringLiteral("設定リセット"), m_panel);
    m_pbReset->setObjectName(QStringLiteral("pbReset"));
    m_vsFlexGrid1 = new FlexGrid(QStringLiteral("VSFlexGrid1"), m_panel);
    m_vsFlexGrid1->setCols(3);
    m_vsFlexGrid1->setRows(1);
    m_vsFlexGrid1->setColHidden(0, true);
    m_vsFlexGrid1->setTextMatrix(0, 1, QStringLiteral("印刷列"));
    m_vsFlexGrid1->setTextMatrix(0, 2, QStringLiteral("印刷幅\n(mm)"));
    m_vsFlexGrid1->setColWidth(1, 1995);
    m_vsFlexGrid1->setColWidth(2, 900);
    m_vsFlexGrid1->setRowHeight(0, 480);
    m_vsFlexGrid1->setEditable(2);
    m_panel->setFixedWidth((1995 + 900) / TwipsPerPixel + 40);
    panelBox->addWidget(m_pbReset, 0, Qt::AlignLeft);
    panelBox->addWidget(m_vsFlexGrid1, 1);
    m_panel->hide();

    auto* body = new QHBoxLayout;
    body->addWidget(m_preview, 1);
    body->addWidget(m_panel);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    root->addWidget(m_ssatb->band());
    root->addLayout(body, 1);

    connect(m_pbReset, &QPushButton::clicked, this, &fCustLstView::pbReset_Click);
    FlexGrid* g = m_vsFlexGrid1;
    // The key column is never edited: its check box flips on release below.
    connect(g, &FlexGrid::BeforeEdit, this, [](int, int col, bool& cancel) {
        if (col == 1)
            cancel = true;
    });
    // Refuses a width before it reaches the column item. The header row and the columns left of
    // the width are let through, as they hold no width.
    connect(g, &FlexGrid::ValidateEdit, this, [this, g](int row, int col, const QString& text, bool& cancel) {
        if (row < 1 || col < 2)
            return;
        const double mm = VbConvert::Val(text);
        if (mm > 0 && mm <= 200)
            return;
        MsgBox::show(QStringLiteral("有効な印刷幅は1～200mmです。"), MsgBox::vbExclamation,
                     QStringLiteral("印刷幅設定エラー"), this);
        cancel = true;
        // the width stays in edit with what was typed, for the user to correct it
        g->EditAgain(row, col, text);
    });
    connect(g, &FlexGrid::AfterEdit, this, [this, g](int row, int col) {
        if (row < 1 || col < 2)
            return;
        // The row is tied to its column item by the key text in grid column 1, not by its
        // position. The item is what gets printed and saved; the grid is just its editor.
        if (auto item = m_columns.findItem(0, g->TextMatrix(row, 1))) {
            const double mm = VbConvert::Val(g->TextMatrix(row, 2));
            if (item->Value().toDouble() != mm)
                item->setValue(mm);
        }
        MakeDocument();
    });
    connect(g, &FlexGrid::MouseUp, this, [this, g](int button, int, int, int) {
        // Col and Row give the current cell, which stays put when the mouse is released outside
        // the rows. MouseRow is therefore tested too, so a click on the header or below the last
        // row flips nothing. Redraw is 0 while the panel has no columns to offer.
        if (g->Redraw() == 0 || g->MouseRow() < 1 || g->MouseRow() >= g->Rows() || g->Col() != 1 || button != 1)
            return;
        const int row = g->Row();
        if (row < 1)
            return;
        if (auto item = m_columns.findItem(0, g->TextMatrix(row, 1))) {
            // The new state is the opposite of the present one. It is put into both the grid cell
            // and the item, since the document and the stored setting are made from the item
            // alone.
            const bool print = g->CellChecked(row, 1) == FlexGrid::Unchecked;
            g->setCellChecked(row, 1, print ? FlexGrid::Checked : FlexGrid::Unchecked);
            item->setVisible(print);
            MakeDocument();
        }
    });
}

fCustLstView::~fCustLstView() = default;

void fCustLstView::registerWindow() {
    WindowRegistry::registerFactory<fCustLstViewRequest>(
        [](const FeatureRequest& from, const fCustLstViewRequest& r) -> QWidget* {
            // The window lives on the stack for the length of the request. This works because
            // DataReport_Open comes back only after the print or after the dialog has closed; a
            // non-modal show would leave the window destroyed at once. Null is returned as no
            // window remains.
            fCustLstView view(from.menu);
            // The list has to be set before opening: Prepare takes the columns and the rows from
            // it.
            view.SetVsFlex(r.List);
            view.DataReport_Open(r.Preview);
            return nullptr;
        });
}

// With previewMode false the document is made, printed through the print dialog and the settings
// saved, without the window being shown. Otherwise exec blocks until the user closes it, and
// saving happens in done or closeEvent.
void fCustLstView::DataReport_Open(bool previewMode) {
    Prepare();
    if (!previewMode) {
        PrintDocument();
        unload();
        return;
    }
    SysLib::RestoreWindowPos(this, kWindowEntry, 1000, 700);
    // Lets unload save the placement. It is set only on the preview path, after the stored
    // position has been restored.
    m_placed = true;
    setWindowTitle(kCaption);
    exec();
}

void fCustLstView::Prepare() {
    WaitPointer wait;
    // The columns must be read first: MakeDocument prints from m_columns, which is empty until
    // then.
    ReadPrintColumns(false);
    MakeDocument();
}

// ---------------------------------------------------------------- print columns

void fCustLstView::ReadPrintColumns(bool reset) {
    m_columns = cGroupItems{};
    const SettingsFile dat(SettingsPaths::sysDatFile(StoreTables::SelectNumber()));
    // A missing ID reads as the default ID_TANTO and so counts as not legacy. Only an ID entry
    // with another value turns the flag on.
    const bool legacy = dat.readText(kSection, QStringLiteral("ID"), QStringLiteral("ID_TANTO")) != u"ID_TANTO";
    // Removed after the flag is taken, so the legacy defaults apply to this one reading. The next
    // call finds no ID and uses the plain table defaults.
    IniFile::deleteKey(AppEnv::nativePath(dat.path()), kSection, u"ID");
    // Starts at 2, so list columns 0 and 1 are never offered for printing. Without a list the loop
    // does not run and m_columns stays empty.
    for (int c = 2; m_list && c < m_list->Cols(); ++c) {
        const Printable* p = printableBySource(m_list->ColKey(c));
        // Skips a column that has no table entry, and one whose key was already added, because the
        // handlers find items by key and need it to be unique.
        if (!p || m_columns.findItem(0, QString::fromUtf16(p->key)))
            continue;
        const QString key = QString::fromUtf16(p->key);
        bool printed = p->printed;
        // This changes the first-use setting only; a stored value below still wins over it, except
        // on a reset.
        if (legacy && key == u"顧客コード")
            printed = ConfigSetting.CCodeMode == 1;
        if (legacy && key == u"担当者")
            printed = false;
        QString value = (printed ? QStringLiteral("1|") : QStringLiteral("0|")) + QString::number(p->width);
        if (!reset) {
            const QString stored = dat.readText(kSection, key);
            // An entry without the separator, including a missing one, is not taken and the
            // first-use setting stands. "0|12.5" splits into not printed and 12.5 mm.
            if (stored.contains(u'|'))
                value = stored;
        }
        const QStringList parts = value.split(u'|');
        auto item = m_columns.Add(key, QString::fromUtf16(p->caption));
        item->setVisible(VbConvert::Val(parts.value(0)) != 0);
        item->setValue(VbConvert::Val(parts.value(1)));
        // Keeps the list column's key with the item, so PrintListRow can find the cell even where
        // it differs from the item's own key, as for 勤務先.
        item->setTag(QString::fromUtf16(p->source));
    }
    applyPanel();
}

// Fills the panel from m_columns, one grid row per item starting at row 1 below the header.
// Drawing is held while the rows change and turned on again at the end.
void fCustLstView::applyPanel() {
    FlexGrid& g = *m_vsFlexGrid1;
    g.setRedraw(0);
    if (m_columns.Count() == 0)
        return;  // drawing stays off: the panel ignores clicks
    g.setRows(1 + m_columns.Count());
    int r = 1;
    for (const auto& item : m_columns) {
        // Shows the key, not the shorter header caption, because the edit and click handlers look
        // the item up by this text.
        g.setTextMatrix(r, 1, item->Key());
        g.setCellChecked(r, 1, item->Visible() ? FlexGrid::Checked : FlexGrid::Unchecked);
        g.setTextMatrix(r, 2, widthText(item->Value().toDouble()));
        ++r;
    }
    g.setRedraw(2);
    g.Select(1, 1);
}

// Stores each column as print flag and width, such as "1|21", the form that ReadPrintColumns
// splits again. With no columns nothing is written, so opening without a usable list leaves the
// stored settings alone.
void fCustLstView::WritePrintColumns() {
    QList<std::pair<QString, std::optional<QString>>> keys;
    for (const auto& item : m_columns)
        keys.append({item->Key(), (item->Visible() ? QStringLiteral("1|") : QStringLiteral("0|"))
                                      + widthText(item->Value().toDouble())});
    if (keys.isEmpty())
        return;
    IniFile::writeKeys(AppEnv::nativePath(SettingsPaths::sysDatFile(StoreTables::SelectNumber())), kSection, keys);
}

void fCustLstView::pbReset_Click() {
    if (MsgBox::show(QStringLiteral("印刷列設定をリセットします。よろしいですか？"), MsgBox::vbQuestion | MsgBox::vbYesNo,
                     QStringLiteral("印刷列設定リセット"), this)
        != MsgBox::vbYes)
        return;
    // Passing true ignores the stored values but leaves them in the file until unload writes the
    // new ones.
    ReadPrintColumns(true);
    MakeDocument();
}

// Hidden items stay in m_columns, so its size is not the table width. This count must agree with
// the loops that number the visible columns from 1.
int fCustLstView::CountPrintColumns() const {
    int n = 0;
    for (const auto& item : m_columns)
        n += item->Visible() ? 1 : 0;
    return n;
}

// ---------------------------------------------------------------- document

void fCustLstView::ResetPrinterMargin() {
    m_doc.setMarginLeft(QStringLiteral("2.5mm"));
    m_doc.setMarginTop(QStringLiteral("12.5mm"));
    m_doc.setMarginRight(QStringLiteral("2.5mm"));
    m_doc.setMarginBottom(QStringLiteral("5mm"));
}

// Makes the whole document anew from the list and m_columns; it is run again after each change to
// the columns. Paper, orientation and margins are set before PrintRows, which computes its page
// limit from them.
void fCustLstView::MakeDocument() {
    m_doc.setBuilding(true);
    m_preview->setZoom(100);
    m_doc.setPaperSize(QPageSize::A4);
    m_doc.setOrientation(QPageLayout::Landscape);
    ResetPrinterMargin();
    m_doc.setFontName(QStringLiteral("ＭＳ Ｐゴシック"));
    m_doc.startDoc();
    PrintRows();
    m_doc.endDoc();
    // Has to follow endDoc: the footer shows the total number of pages, known only when the last
    // row has been placed.
    DrawPageFooters();
    m_doc.setBuilding(false);
    m_preview->setDocument(&m_doc);
}

void fCustLstView::PrintRows() {
    // The lowest point a row may reach. On A4 landscape this is 210 - 5 - 5 = 200 mm, and the last
    // 5 mm above the bottom margin are left for the footer line.
    const double limit = m_doc.pageHeight() - m_doc.marginBottom() - 5 * kMm;
    PrintPageHeader();
    // Without a list or a visible column the document is still one page, with the title and the
    // footer but no table.
    if (!m_list || CountPrintColumns() == 0)
        return;
    const int cCheck = m_list->ColIndex(kCheckKey);
    double last = 0;
    for (int i = 1; i < m_list->Rows(); ++i) {
        QCoreApplication::processEvents();
        // Row 1 of the list is its summary row and prints without being checked. Rows from 2 on
        // must be checked, and hidden rows are left out in either case, for instance those
        // filtered away.
        if (m_list->RowHidden(i) || (i >= 2 && m_list->CellChecked(i, cCheck) != FlexGrid::Checked))
            continue;
        // A row's height is not known until it is laid out, so the height of the row before it is
        // used as the estimate. For the first row it is 0. With the limit at 200 mm, a row
        // starting at 196 mm after one of 5 mm goes to a new page.
        if (m_doc.currentY() + last > limit) {
            m_doc.newPage();
            PrintPageHeader();
        }
        const double before = m_doc.currentY();
        PrintListRow(i);
        last = m_doc.currentY() - before;
    }
}

void fCustLstView::PrintPageHeader() {
    // Taken before the side margins change to 5 mm. With the resting margins the title starts at
    // 2.5 + 15 = 17.5 mm from the left and 12.5 + 5 = 17.5 mm from the top.
    const double x = m_doc.marginLeft() + 15 * kMm, y = m_doc.marginTop() + 5 * kMm;
    m_doc.setMarginLeft(QStringLiteral("5mm"));
    m_doc.setMarginRight(QStringLiteral("5mm"));
    m_doc.setTextAlign(PageDocument::LeftTop);
    m_doc.setFontSize(20);
    m_doc.setCurrentX(x);
    m_doc.setCurrentY(y);
    m_doc.printText(kCaption);
    // The title is measured here while the font size is still 20; after the change to 8 below, the
    // rules would come out too short.
    DrawTitleRules(x, y, x + m_doc.textWidth(kCaption), y + m_doc.textHeight(kCaption));
    m_doc.setFontSize(8);
    // The header table starts at a fixed 30 mm on each page, whatever the height of the title. The
    // rows then follow on from where it ends.
    m_doc.setCurrentY(30 * kMm);
    if (CountPrintColumns() > 0) {
        m_doc.startTable();
        setTableColumns();
        int j = 1;
        for (const auto& item : m_columns) {
            if (!item->Visible())
                continue;
            m_doc.setTableCell(PageDocument::TcText, item->Name(), 1, j);
            m_doc.setTableCell(PageDocument::TcAlign, PageDocument::CenterMiddle, 1, j);
            ++j;
        }
        m_doc.endTable();
    }
    ResetPrinterMargin();
}

void fCustLstView::DrawTitleRules(double x1, double y1, double x2, double y2) {
    m_doc.setPenStyle(PageDocument::PenSolid);
    m_doc.setPenWidth(1);
    // Draws a double rule above and below the title, the lines of a pair 0.25 mm apart, reaching
    // 10 mm past the text on both sides. With the title at 17.5 mm they begin at 7.5 mm.
    for (const double y : {y1 - 1.25 * kMm, y1 - 1.5 * kMm, y2 + 1.25 * kMm, y2 + 1.5 * kMm})
        m_doc.drawLine(x1 - 10 * kMm, y, x2 + 10 * kMm, y);
}

// Gives the open one-row table its size and widths. The header and each list row are separate
// tables, and both use this so that their columns line up. Call it after startTable and before
// filling cells.
void fCustLstView::setTableColumns() {
    m_doc.setTableCell(PageDocument::TcRows, 1);
    m_doc.setTableCell(PageDocument::TcCols, CountPrintColumns());
    int j = 1;
    for (const auto& item : m_columns) {
        if (!item->Visible())
            continue;
        m_doc.setTableCell(PageDocument::TcColWidth, widthText(item->Value().toDouble()) + QStringLiteral("mm"), 1, j);
        ++j;
    }
}

// Prints one list row as a table of its own. Cells are numbered by j over the visible columns, in
// the same order as the widths, so a skipped item must not advance j.
void fCustLstView::PrintListRow(int row) {
    m_doc.setMarginLeft(QStringLiteral("5mm"));
    m_doc.setMarginRight(QStringLiteral("5mm"));
    m_doc.setTextAlign(PageDocument::LeftTop);
    m_doc.setFontSize(8);
    m_doc.startTable();
    setTableColumns();
    int j = 1;
    for (const auto& item : m_columns) {
        if (!item->Visible())
            continue;
        const QString source = item->Tag();
        const QString key = item->Key();
        const int c = m_list->ColIndex(source);
        // A column the list does not have gives an empty cell rather than shifting the cells after
        // it.
        const QString t = c > 0 ? m_list->TextMatrix(row, c) : QString();
        QString text = t;
        int align = PageDocument::LeftMiddle;
        if (row == 1) {
            if (isCountKey(key)) {
                // In the summary row the list's own text is replaced by a total over the checked
                // rows, so the figure matches what is printed below it.
                text = SumCheckedColumn(source);
                align = PageDocument::RightMiddle;
            } else {
                align = PageDocument::CenterMiddle;
            }
        } else if (key == u"顧客番号") {
            align = PageDocument::CenterMiddle;
        } else if (isCountKey(key)) {
            align = PageDocument::RightMiddle;
        } else if (isDateKey(key)) {
            text = shortDate(t);
            align = PageDocument::CenterMiddle;
        }
        m_doc.setTableCell(PageDocument::TcText, text, 1, j);
        m_doc.setTableCell(PageDocument::TcAlign, align, 1, j);
        ++j;
    }
    m_doc.endTable();
    ResetPrinterMargin();
}

// Adds up the column over the rows that PrintRows prints from row 2 on: not hidden and checked.
// Values 3 and 2 give "5件"; a total of 0 gives an empty text, so the summary cell stays blank.
QString fCustLstView::SumCheckedColumn(const QString& key) const {
    if (!m_list)
        return {};
    const int c = m_list->ColIndex(key), cCheck = m_list->ColIndex(kCheckKey);
    if (c < 1)
        return {};
    qint64 sum = 0;
    for (int r = 2; r < m_list->Rows(); ++r)
        if (!m_list->RowHidden(r) && m_list->CellChecked(r, cCheck) == FlexGrid::Checked)
            sum += qint64(VbConvert::Val(m_list->TextMatrix(r, c)));
    return sum > 0 ? QString::number(sum) + QStringLiteral("件") : QString();
}

void fCustLstView::DrawPageFooters() {
    ResetPrinterMargin();
    // Read once before the loop, so all pages carry the same time even if the minute changes
    // meanwhile.
    const QDateTime now = Clock::now();
    const QString stamp = now.toString(QStringLiteral("yyyy年MM月dd日")) + u' ' + now.toString(QStringLiteral("hh:mm"));
    m_doc.setFontSize(9);
    const int pages = m_doc.pageCount();
    for (int p = 1; p <= pages; ++p) {
        m_doc.startOverlay(p);
        // Puts the bottom of the line on the bottom margin. The font size is set before this, as
        // textHeight depends on it.
        m_doc.setCurrentY(m_doc.pageHeight() - m_doc.marginBottom() - m_doc.textHeight(stamp));
        m_doc.setTextAlign(PageDocument::LeftTop);
        m_doc.setCurrentX(m_doc.marginLeft() + 2.5 * kMm);
        m_doc.printText(stamp);
        m_doc.setTextAlign(PageDocument::RightTop);
        m_doc.printText(QString::number(p) + QStringLiteral("  /  ") + QString::number(pages) + QStringLiteral("  ページ  "));
        m_doc.endOverlay();
    }
}

// ---------------------------------------------------------------- tools and closing

void fCustLstView::ToolClick(const QString& id) {
    if (id == u"ID_PRINT") {
        PrintDocument();
    } else if (id == u"ID_PRFLD") {
        m_panel->setVisible(m_ssatb->toolState(id) == 1);
    } else if (id == u"ID_CLOSE") {
        // Goes through QDialog::reject to done, which saves the settings before the dialog closes.
        reject();
    }
}

void fCustLstView::PrintDocument() {
    WaitPointer wait;
    QString error;
    // The shown document goes through a file into a second one, which is printed: the
    // preview stays as it is, whatever the print does.
    const QString file = AppEnv::appPath(mGuid::CreateGuidString() + QStringLiteral("-PDoc"));
    PageDocument copy;
    // Starts as Failed so that an error in saving or loading the copy, which skips the print,
    // still reaches the message below. A result other than Failed shows nothing.
    PrintJob::Result result = PrintJob::Result::Failed;
    if (m_doc.saveDocument(file, &error) && copy.loadDocument(file, false, &error))
        result = PrintJob::printWithDialog(copy, this, &error);
    // The file is removed whether or not the print went through, and after the copy is finished
    // with. It may not exist when saving failed.
    if (QFile::exists(file))
        QFile::remove(file);
    if (result == PrintJob::Result::Failed)
        MsgBox::show(QStringLiteral("印刷できませんでした。") + QStringLiteral("\r\n") + error, MsgBox::vbCritical,
                     kCaption, this);
}

// Saves the columns and, if the window was shown, its placement. The flag makes it run once,
// because closing by the title bar calls closeEvent, and QDialog::closeEvent in turn rejects and
// reaches done.
void fCustLstView::unload() {
    if (m_unloaded)
        return;
    m_unloaded = true;
    WritePrintColumns();
    // A print without preview never showed the window: its placement stays as stored.
    if (m_placed)
        SysLib::SaveWindowPos(this, kWindowEntry);
}

void fCustLstView::closeEvent(QCloseEvent* e) {
    unload();
    QDialog::closeEvent(e);
}

void fCustLstView::done(int result) {
    // Comes before QDialog::done, which hides the window, so the placement is taken while it is
    // still on screen.
    unload();
    QDialog::done(result);
}
