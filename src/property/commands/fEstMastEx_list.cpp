// fEstMastEx: the list query of the window's kind, the button refresh after a mode
// change and the reading of the shown record, in the form the window's own opening
// needs.

#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "core/config/ListSortSetting.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/os/AppEnv.h"
#include "property/register/fEstMastEx.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/grid/FlexGrid.h"

void fEstMastEx::SyubetuChangeInit(bool refreshList) {
    if (m_sqlBuilder)
        m_sqlBuilder->setSyubetu(m_syubetu);
    if (m_masterCallType != 0 || !refreshList)
        return;
    // A new kind starts without the search conditions of the last one.
    QFile::remove(AppEnv::nativePath(searchItemsFile()));
    DBQuery_Search();
}

void fEstMastEx::DBQuery_Search() {
    if (m_masterCallType != 0 || !m_sqlBuilder || !m_data)
        return;
    m_sqlBuilder->setSyubetu(m_syubetu);
    const ListSortSetting& sort = MastSort[std::size_t(std::clamp(m_syubetu, 0, 3))];
    if (!sort.SortItem.trimmed().isEmpty()) {
        m_sqlBuilder->setSortParts(sort.SortItem);
        m_sqlBuilder->setOrderParts(sort.SortMode);
    }
    m_sqlBuilder->setSelectParts(QStringLiteral("物件番号,物件名,住所1,賃料,物件分類"));
    const QString sql = m_sqlBuilder->Build(true, false, QString());
    m_data->setRecordSource(sql);
    m_data->refresh();
    m_grid->setDataSource(m_data.get());
    const ldb::Recordset rs = m_data->recordset();
    const qint64 count = rs.isSet() ? rs.recordCount() : 0;
    ctl<QLabel>(QStringLiteral("pnCount"))->setText(QString::number(count) + QStringLiteral("件"));
    ListQueried = true;
}

void fEstMastEx::ButtonStateSet(bool clear, bool refresh) {
    Q_UNUSED(refresh);
    if (clear) {
        ClearFields();
        RecordReadError = -1;
    }
    auto* save = ctl<QPushButton>(QStringLiteral("pbOperator"), 4);
    save->setText(EditMode == 3 ? QStringLiteral("ｺﾋﾟｰ作成") : QStringLiteral("   登録"));
    SetEditState(m_masterCallType == 2 ? 1 : 0);
    AppliedEditMode = EditMode;
}

qint16 fEstMastEx::Database_Read(ldb::Recordset& rs) {
    EventLock(true);
    ctl<VbTextBox>(QStringLiteral("txtBukkenNo"))->setText(rs[u"物件番号"].text());
    ctl<VbTextBox>(QStringLiteral("txtBukken"))->setText(rs[u"物件名"].text());
    const QVariant cls = rs[u"物件分類"].value();
    LoadedClass = qint16(cls.isNull() ? 0 : cls.toInt());
    EventLock(false);
    return 0;
}
