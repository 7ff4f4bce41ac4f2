// A field as the text of a grid that keeps a table's rows as text: each type in its own
// form, a date at midnight with its time, a Null amount as 0.
#include "DbFixture.h"

#include "platform/db/Database.h"
#include "platform/db/FieldText.h"
#include "platform/db/Recordset.h"

namespace {

QStringList cells(ldb::Database& db) {
    ldb::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT 顧客番号, 氏名, 削除フラグ, 更新日時, 金額 FROM 配信顧客リスト ORDER BY 顧客リストID"),
        ldb::RecordsetKind::Snapshot);
    QStringList out;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList row;
        for (int c = 0; c < rs.fieldCount(); ++c)
            row << ldb::gridCellText(rs.field(c));
        out << row.join(u'|');
    }
    return out;
}

} // namespace

TEST_F(DbFixture, GridCellTextGivesEachTypeItsOwnForm) {
    db.execute(QStringLiteral("INSERT INTO 配信顧客リスト (顧客番号, 氏名, 削除フラグ, 更新日時, 金額) "
                              "VALUES (7, '青木', True, #2016/06/14#, 1200)"));
    db.execute(QStringLiteral("INSERT INTO 配信顧客リスト (顧客番号, 氏名, 削除フラグ, 更新日時, 金額) "
                              "VALUES (8, Null, False, #2016/06/14 09:05:33#, Null)"));
    EXPECT_EQ(cells(db), (QStringList{QStringLiteral("7|青木|True|2016/06/14 00:00:00|1200"),
                                      QStringLiteral("8||False|2016/06/14 09:05:33|0")}));
}
