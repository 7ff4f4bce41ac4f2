// fCustMast: what the customer list VsCust does for the user: the row change (a
// double click on a customer brings every pane to it), the header sort (a re-read of
// the list ordered by the header's column, ascending and descending in turn), the
// column menu mnu_align, the header's down-arrow pointer and the layout changes
// (moved, resized, frozen columns) remembered until the next re-read or the close.
//
// The remembered layout change is the window's Tag ("1" set, "" clear).

#include <QAction>
#include <QApplication>
#include <QBitmap>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>

#include "core/log/ErrorInfo.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/StoreTables.h"
#include "customer/register/fCustMast.h"
#include "matching/wish/mMatchingHelper.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/vb/Clock.h"
#include "schedule/mSchedul.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/GridColumnMenu.h"
#include "ui/grid/mVSFlex.h"
#include "ui/WaitPointer.h"

namespace {

constexpr unsigned kGrey = CustColour(0xE0E0E0);

bool isListNumber(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    return digits.match(text).hasMatch();
}

} // namespace

QCursor fCustMast::DownArrowCursor() {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::black);
    const QPolygon arrow({QPoint(5, 0), QPoint(10, 0), QPoint(10, 8), QPoint(14, 8), QPoint(7, 15), QPoint(1, 8),
                          QPoint(5, 8)});
    p.drawPolygon(arrow);
    p.end();
    return QCursor(pm, 7, 15);
}

void fCustMast::wireCustListHandlers() {
    m_vsCust->setExplorerBar(FlexGrid::ExSortMove);
    m_vsCust->setAllowUserResizing(FlexGrid::ResizeBoth);
    m_vsCust->setAllowUserFreezing(true);
    m_vsCust->setMouseTracking(true);
    m_vsCust->viewport()->setMouseTracking(true);
    m_vsCust->horizontalHeader()->setMouseTracking(true);
    m_vsCust->horizontalHeader()->viewport()->setMouseTracking(true);

    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("mnu_align"));
    const std::pair<const char16_t*, const char16_t*> items[] = {
        {u"mnu_LeftAlign", u"左寄せ"},      {u"mnu_CenterAlign", u"中央寄せ"}, {u"mnu_RightAlign", u"右寄せ"},
        {u"mnu_AutoAlign", u"自動"},        {u"mnu_space", nullptr},         {u"mnu_FrozonCol", u"固定列にする"},
        {u"mnu_ColAutoSize", u"列幅を最適化"}, {u"mnu_ColAllAutoSize", u"全ての列幅を最適化"}};
    int align = 0;
    for (const auto& [name, caption] : items) {
        QAction* a = caption == nullptr ? menu->addSeparator() : menu->addAction(QString::fromUtf16(caption));
        a->setObjectName(QString::fromUtf16(name));
        if (caption != nullptr && QStringView(name).endsWith(u"Align")) {
            a->setCheckable(true);
            connect(a, &QAction::triggered, this, [this, align] { SetCustColumnAlign(align); });
            ++align;
        }
    }
    connect(findChild<QAction*>(QStringLiteral("mnu_FrozonCol")), &QAction::triggered, this, [this] { mnu_FrozonCol_Click(); });
    connect(findChild<QAction*>(QStringLiteral("mnu_ColAutoSize")), &QAction::triggered, this,
            [this] { mnu_ColAutoSize_Click(false); });
    connect(findChild<QAction*>(QStringLiteral("mnu_ColAllAutoSize")), &QAction::triggered, this,
            [this] { mnu_ColAutoSize_Click(true); });

    connect(m_vsCust, &FlexGrid::DblClick, this, [this] { VsCust_DblClick(); });
    connect(m_vsCust, &FlexGrid::AfterSort, this, [this](int col, int) { VsCust_AfterSort(col); });
    connect(m_vsCust, &FlexGrid::BeforeMouseDown, this, [this](int button, int, int, int, bool&) {
        if (button == 2)
            VsCust_MouseDown(button);
    });
    connect(m_vsCust, &FlexGrid::MouseMove, this, [this](int, int, int, int) {
        static const QCursor arrow = DownArrowCursor();
        const QCursor cursor = m_vsCust->MouseRow() == 0 ? arrow : QCursor();
        m_vsCust->viewport()->setCursor(cursor);
        m_vsCust->horizontalHeader()->viewport()->setCursor(cursor);
    });
    connect(m_vsCust, &FlexGrid::BeforeMoveColumn, this, [this](int, int&, bool&) { m_custListLeftCol = m_vsCust->LeftCol(); });
    connect(m_vsCust, &FlexGrid::AfterMoveColumn, this, [this](int, int&) {
        m_vsCust->setLeftCol(m_custListLeftCol);
        setProperty("Tag", QStringLiteral("1"));
    });
    connect(m_vsCust, &FlexGrid::AfterUserResize, this, [this](int row, int) {
        if (row >= 0)
            mVSFlex::CopyRowHeight(row, *m_vsCust);
        setProperty("Tag", QStringLiteral("1"));
    });
    connect(m_vsCust, &FlexGrid::AfterUserFreeze, this, [this] { setProperty("Tag", QStringLiteral("1")); });
}

void fCustMast::VsCust_DblClick() {
    // Only a data cell opens its customer (not the header, the row header or the
    // space beside the cells).
    if (pLoadFlg || m_vsCust->MouseRow() < 1 || m_vsCust->MouseCol() < 1)
        return;
    VsCust_RowChange();
}

void fCustMast::VsCust_RowChange() {
    const int col = m_vsCust->ColIndex(QStringLiteral("顧客番号"));
    const int row = m_vsCust->Row();
    if (col < 0 || row < 1 || row >= m_vsCust->Rows())
        return;
    const QString number = m_vsCust->TextMatrix(row, col);
    if (!isListNumber(number))
        return;
    WaitPointer pointer;
    auto* no = ctl<VbTextBox>(QStringLiteral("TxKyakuNo"));
    if (VbControl::tag(ctl<QWidget>(QStringLiteral("pbDelete"))).isEmpty()) {
        if (no->tag().isEmpty())
            LoadedJokyoCode = QString(200, u'0');
        if (!ConfirmDiscardChanges(no->tag(), false))
            return;
    }
    setUpdatesEnabled(false);
    auto repaint = qScopeGuard([this] { setUpdatesEnabled(true); });
    try {
        ClearSchedulDetail();
        CloseMailSrch();
        InitEmailCombo();
        InitPhEmailCombo();
        CheckAllHope();
        InitAddressCombo();
        ResetAddressLabels();

        LoadCustRecord(number);

        auto* name = ctl<VbTextBox>(QStringLiteral("TxKyaku"));
        switch (intEditMode) {
        case 0:
            if (ctl<QToolButton>(QStringLiteral("ssRibon"), 1)->isChecked())
                intEditMode = 1;
            else
                pressRibbon(1);
            VbControl::setFocus(name);
            for (const char* b : {"pbHtyEdit", "CombMode", "pbDocument"})
                ctl<QWidget>(QString::fromLatin1(b))->setEnabled(true);
            break;
        case 1:
            SetInputMode(0);
            VbControl::setBackColor(no, kGrey);
            no->setEnabled(false);
            VbControl::setFocus(name);
            if (!no->text().isEmpty()) {
                ctl<QWidget>(QStringLiteral("pbKiboCopy"))->setEnabled(true);
                ctl<QWidget>(QStringLiteral("pbKiboPaint"))->setEnabled(false);
                pbSizeButton_Click(0);
            }
            break;
        case 2:
            VbControl::setFocus(no);
            SetInputMode(1);
            break;
        default: break;
        }
        ctl<QWidget>(QStringLiteral("txtEmailSrch"))->hide();

        const QDate today = Clock::today();
        ctl<QLabel>(QStringLiteral("lbSearchYMD"))->setText(today.toString(QStringLiteral("yyyy/MM")));
        MakeSchedulDisp(today.toString(QStringLiteral("yyyy")), today.toString(QStringLiteral("MM")));

        const QString sch = StoreTables::name(QStringLiteral("スケジュールマスタ"));
        const QString cust = StoreTables::name(QStringLiteral("顧客マスタ"));
        const QString sql = QStringLiteral("SELECT アクションNo,") + sch +
                            QStringLiteral(".メモ,スケジュールNo,氏名,対応日,予定日,指定時間,スケジュール名,") + sch +
                            QStringLiteral(".顧客番号 FROM ") + sch + u',' + cust + QStringLiteral(" WHERE ") + sch +
                            QStringLiteral(".顧客番号=") + QString::number(number.toLongLong()) + QStringLiteral(" AND ") +
                            sch + QStringLiteral(".顧客番号 = ") + cust + QStringLiteral(".顧客番号 ORDER BY 予定日 DESC, 指定時間 DESC");
        auto* list = ctl<FlexGrid>(QStringLiteral("VsSch2"));
        list->setProperty("Tag", sql);
        gblnReadData = true;
        mSchedul::FillSchedulGrid(sql, *list, *m_imgList, this, 0);
        clsSchedul.clear();
        ctl<QWidget>(QStringLiteral("lblSchedulCount"))->setProperty("Tag", QStringLiteral("0"));
        ClearSchedulDetail();
        ReloadMail();
        ctl<QToolButton>(QStringLiteral("ssSelect"), 2)->setChecked(true);
        ssSelect_Click(2, true);
        mMatchingHelper::ResetMatchingCondition(CopyHope);
        CloseCheckWin();
        gblnReadData = false;
        ClearCheckUndo();
        strSelectGOID.clear();
    } catch (const std::exception& e) {
        gblnReadData = false;
        repaint.dismiss();
        setUpdatesEnabled(true);
        pointer.release();
        showError(e, {.title = QStringLiteral("エラー情報"), .lineBreak = QStringLiteral("\r\n"),
                      .procedure = QStringLiteral("fCustMast.VsCust_RowChange")});
        // Half a customer must not stay on screen under the new customer's number,
        // where the register button would store the mixture: a fresh input instead.
        no->setTag(QString());
        pressRibbon(0);
    }
}

void fCustMast::VsCust_AfterSort(int col) {
    if (col < 0 || col >= m_vsCust->Cols())
        return;
    const QString header = m_vsCust->TextMatrix(0, col);
    if (header == u"接客履歴" || header == u"メモ")
        return;
    QString items;
    if (header == u"顧客番号")
        items = QStringLiteral("顧客番号,氏名フリガナ");
    else if (header == u"氏名フリガナ")
        items = QStringLiteral("氏名フリガナ,顧客番号");
    for (int i = 6; i <= 8 && items.isEmpty(); ++i)
        if (header == ctl<QPushButton>(QStringLiteral("pbRankMast"), i)->text())
            items = QStringLiteral("フリー%1,氏名フリガナ,顧客番号").arg(i - 5);
    if (items.isEmpty())
        items = header + QStringLiteral(",氏名フリガナ,顧客番号");
    const int leftCol = m_vsCust->LeftCol();
    if (items != m_custSortLastItem || !m_custSortAscending) {
        CustListQuery.SortMode = QStringLiteral("ASC");
        m_custSortAscending = true;
    } else {
        CustListQuery.SortMode = QStringLiteral("DESC");
        m_custSortAscending = false;
    }
    CustListQuery.SortItem = items;
    const bool layoutUnchanged = property("Tag").toString().isEmpty();
    mQuery::RefreshListGrid(CustListQuery, *m_vsCust, *m_dbCust, layoutUnchanged, 1, 0, true, m_vsCust);
    setProperty("Tag", QString());
    m_vsCust->setLeftCol(leftCol);
    m_custSortLastItem = CustListQuery.SortItem;
    ConfimTodaySchedul();
}

void fCustMast::VsCust_MouseDown(int button) {
    if (button != 2 || m_vsCust->Rows() < 2 || m_vsCust->MouseRow() != 0 || m_vsCust->MouseCol() < 0)
        return;
    const int col = m_vsCust->MouseCol();
    m_vsCust->setProperty("Tag", QString::number(col));
    const int alignment = m_vsCust->ColAlignment(col);
    const std::pair<const char16_t*, int> marks[] = {
        {u"mnu_LeftAlign", 1}, {u"mnu_CenterAlign", 4}, {u"mnu_RightAlign", 7}, {u"mnu_AutoAlign", 9}};
    for (const auto& [name, code] : marks)
        findChild<QAction*>(QString::fromUtf16(name))->setChecked(alignment == code);
    // Below the clicked header cell: 5.5 pixels right of its left edge, 40 pixels under
    // the header row.
    findChild<QMenu*>(QStringLiteral("mnu_align"))->popup(GridColumnMenu::underHeader(*m_vsCust, col, {6, 40}));
}

int fCustMast::custMenuColumn() const {
    bool ok = false;
    const int col = m_vsCust->property("Tag").toString().toInt(&ok);
    return ok && col >= 0 && col < m_vsCust->Cols() ? col : -1;
}

void fCustMast::SetCustColumnAlign(int item) {
    const int col = custMenuColumn();
    if (col < 0 || item < 0 || item > 3)
        return;
    static constexpr int kAlign[] = {1, 4, 7, 9};
    m_vsCust->setColAlignment(col, kAlign[item]);
    m_vsCust->setFixedAlignment(col, kAlign[item]);
    mVSFlex::SaveStationColumnAlign(QStringLiteral("Cust"), *m_vsCust, QStringLiteral("C"), QString(), QString());
}

void fCustMast::mnu_FrozonCol_Click() {
    const int col = custMenuColumn();
    if (col < 0)
        return;
    m_vsCust->setFrozenCols(col);
    setProperty("Tag", QStringLiteral("1"));
}

void fCustMast::mnu_ColAutoSize_Click(bool all) {
    const int col = custMenuColumn();
    if (col < 0)
        return;
    if (all)
        m_vsCust->AutoSize(1, m_vsCust->Cols() - 1);
    else
        m_vsCust->AutoSize(col);
    setProperty("Tag", QStringLiteral("1"));
}
