// The required-input settings window; see fInfoInputChk.h.

#include "property/inputchk/fInfoInputChk.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QSet>
#include <QVBoxLayout>

#include "core/log/ErrorInfo.h"
#include "core/shellkt/OpenIfNone.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/AppError.h"
#include "ui/grid/cGridManager.h"

namespace {

const QString kSelect = QStringLiteral("SELECT * FROM 重複処理マスタ WHERE モード=3 AND 種別=?");

// Columns kept by the program itself, never typed in.
bool internalColumn(const QString& c) {
    static const QSet<QString> names = {
        u"物件分類"_qs, u"物件番号"_qs, u"種別"_qs, u"間取番号"_qs, u"元付業者No"_qs, u"客付業者No"_qs, u"オーナーNo"_qs,
        u"西暦築年月"_qs, u"物件情報更新"_qs, u"編集日"_qs, u"評価点"_qs, u"画像有無コード"_qs, u"画像公開方式"_qs,
        u"登録日"_qs, u"元付業者URL"_qs, u"客付業者URL"_qs, u"オーナーURL"_qs};
    return names.contains(c) || c.startsWith(u"沿線番号") || c.startsWith(u"駅番号") || c.startsWith(u"沿線表示番号")
           || c.startsWith(u"駅表示番号");
}

} // namespace

QStringList fInfoInputChk::ReadItems(int kind) {
    ldb::Database db;
    OpenIfNone own(db);
    ldb::Recordset rs = db.openRecordset(kSelect, ldb::RecordsetKind::Snapshot, 0, {kind});
    RecordsetCloser close(rs);
    if (rs.eof())
        return {};
    return rs[u"重複項目"].text().split(u'|', Qt::SkipEmptyParts);
}

void fInfoInputChk::WriteItems(int kind, const QStringList& items) {
    ldb::Database db;
    OpenIfNone own(db);
    ldb::Recordset rs = db.openRecordset(kSelect, ldb::RecordsetKind::Dynaset, 0, {kind});
    RecordsetCloser close(rs);
    if (rs.eof()) {
        rs.addNew();
        rs[u"モード"] = 3;
        rs[u"種別"] = kind;
    } else {
        rs.edit();
    }
    rs[u"重複項目"] = items.join(u'|');
    rs.update();
}

QStringList fInfoInputChk::Candidates(const cGridManager* manager) {
    QStringList out;
    if (manager != nullptr)
        for (const QString& c : manager->GetMasterColumns().split(u',', Qt::SkipEmptyParts))
            if (!internalColumn(c))
                out << c;
    out << QStringLiteral("種目");
    return out;
}

bool fInfoInputChk::ShowDlg() {
    QStringList stored;
    try {
        stored = ReadItems(Syubetu);
    } catch (const AppError& e) {
        showError(e, errorReportBox(QStringLiteral("fInfoInputChk.ShowDlg")));
        return false;
    }
    QDialog dialog(m_owner);
    dialog.setWindowTitle(QStringLiteral("未入力チェック項目設定"));
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("lstItems"));
    QStringList order = stored;
    for (const QString& c : Candidates(GridManager))
        if (!order.contains(c))
            order << c;
    for (const QString& name : order) {
        const QString caption = GridManager != nullptr ? GridManager->GridRenameCol(name, Syubetu) : name;
        if (caption.isEmpty())
            continue;
        auto* item = new QListWidgetItem(caption, list);
        item->setData(Qt::UserRole, name);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(stored.contains(name) ? Qt::Checked : Qt::Unchecked);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    dialog.resize(320, 480);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    QStringList chosen;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            chosen << list->item(i)->data(Qt::UserRole).toString();
    try {
        WriteItems(Syubetu, chosen);
    } catch (const AppError& e) {
        showError(e, errorReportBox(QStringLiteral("fInfoInputChk.ShowDlg")));
        return false;
    }
    return true;
}
