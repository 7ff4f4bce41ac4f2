#include "print/report/fEstRept.h"

#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include "core/log/ErrorInfo.h"
#include "platform/db/SqlText.h"
#include "ui/grid/FlexGrid.h"

ReportHeaderType ReportHeader;
QList<ReportColumn> ReportColumns;

namespace {
std::function<void(const ReportCall&)>& openHook() {
    static std::function<void(const ReportCall&)> hook;
    return hook;
}
} // namespace

fEstRept::fEstRept(QWidget* parent) : QDialog(parent) { setObjectName(QStringLiteral("fEstRept")); }

void fEstRept::setOpenHook(std::function<void(const ReportCall&)> hook) { openHook() = std::move(hook); }

QString fEstRept::Caption(int reportType) {
    switch (reportType) {
    case 0: case 1: case 2: return QStringLiteral("物件一覧印刷");
    case 3: return QStringLiteral("顧客一覧印刷");
    case 4: return QStringLiteral("送信済み一覧印刷");
    case 5: return QStringLiteral("案内シート印刷");
    case 6: return QStringLiteral("元付業者一覧印刷");
    case 7: return QStringLiteral("客付業者一覧印刷");
    default: return QStringLiteral("印刷");
    }
}

ReportCall fEstRept::collect(ldb::Database& db, ldb::Recordset& rs) const {
    ReportCall call;
    call.TableName = TableName;
    call.RecordCnt = RecordCnt;
    call.CustNo = CustNo;
    call.GuideDate = GuideDate;
    call.GuideTime = GuideTime;
    call.Header = ReportHeader;
    call.Columns = ReportColumns;
    // the keys of the key table, read once
    QSet<qint64> keys;
    if (!TableName.isEmpty()) {
        ldb::Recordset k = db.openRecordset(QStringLiteral("SELECT 物件ID FROM ") + ldb::sqltext::bracketName(TableName),
                                            ldb::RecordsetKind::Snapshot);
        for (; !k.eof(); k.moveNext())
            keys.insert(k.field(0).value().toLongLong());
        k.close();
    }
    QList<int> columns;
    for (const ReportColumn& c : ReportColumns)
        columns << (c.Item.isEmpty() ? -1 : rs.fieldIndex(c.Item));
    const int numberField = rs.fieldIndex(u"物件番号");
    if (!rs.eof() || !rs.bof())
        rs.moveFirst();
    for (; !rs.eof() && call.Numbers.size() < RecordCnt; rs.moveNext()) {
        const qint64 no = numberField >= 0 ? rs.field(numberField).value().toLongLong() : 0;
        if (!TableName.isEmpty() && !keys.contains(no))
            continue;
        QStringList cells;
        for (int c : columns)
            cells << (c >= 0 ? rs.field(c).value().toString() : QString());
        call.Numbers << no;
        call.Rows << cells;
    }
    return call;
}

void fEstRept::DataReport_Open(ldb::Database& db, ldb::Recordset& rs, bool preview, int listIndex, int reportType,
                               const QString& mode, const QString& title, bool allClasses) {
    try {
        ReportCall call = collect(db, rs);
        call.Preview = preview;
        call.ListIndex = listIndex;
        call.ReportType = reportType;
        call.Mode = mode;
        call.Title = title;
        call.AllClasses = allClasses;
        if (openHook()) {
            openHook()(call);
            return;
        }
        showPreview(call);
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("印刷エラー"),
                      .numberLabel = QStringLiteral("ドキュメントの印刷に失敗しました。\nErrNumber："),
                      .procedure = QStringLiteral("fEstRept.DataReport_Open")});
    }
}

void fEstRept::showPreview(const ReportCall& call) {
    setWindowTitle(Caption(call.ReportType));
    auto* layout = new QVBoxLayout(this);
    const ReportHeaderType& h = call.Header;
    QString head = h.Title.isEmpty() ? Caption(call.ReportType) : h.Title;
    head += QStringLiteral("\n") + h.Company + QStringLiteral("　") + h.Address + QStringLiteral("　TEL ") + h.Tel
            + QStringLiteral("　FAX ") + h.Fax;
    if (call.ReportType == 5)
        head += QStringLiteral("\n案内日 ") + call.GuideDate + QStringLiteral(" ") + call.GuideTime
                + QStringLiteral("　顧客番号 ") + QString::number(call.CustNo);
    auto* label = new QLabel(head, this);
    label->setObjectName(QStringLiteral("lbHeader"));
    layout->addWidget(label);
    auto* grid = new FlexGrid(QStringLiteral("vsReport"), this);
    QList<FlexGridModel::Column> cols;
    for (const ReportColumn& c : call.Columns) {
        FlexGridModel::Column col;
        col.key = c.Item;
        col.caption = c.Caption;
        cols << col;
    }
    grid->setColumns(cols);
    grid->setRows(int(call.Rows.size()) + 1);
    for (int r = 0; r < call.Rows.size(); ++r) {
        grid->setTextMatrix(r + 1, 0, QString::number(r + 1));
        for (int c = 0; c < call.Rows[r].size(); ++c)
            grid->setTextMatrix(r + 1, c + 1, call.Rows[r][c]);
    }
    layout->addWidget(grid, 1);
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setObjectName(QStringLiteral("pbClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close);
    if (h.PreviewWidth > 0 && h.PreviewHeight > 0)
        setGeometry(h.PreviewLeft, h.PreviewTop, h.PreviewWidth, h.PreviewHeight);
    else
        resize(900, 600);
    exec();
}
