// fEstPrnt: the print patterns of the list type, paper and kind (一覧表マスタ): the
// pattern combo and the load of the chosen pattern into ListPrintItems. Kind, list type,
// paper and pattern number reach the statements as bound numbers.

#include <QSignalBlocker>

#include "core/config/ConfigSetting.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbComboBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "print/listscreen/fEstPrnt.h"
#include "print/report/ReportSettings.h"

namespace {

// Offers the stored print patterns of a list and loads the chosen one. FillPatternCombo lists the
// patterns for the list type, the paper and, for property lists, the kind, and keeps each
// pattern's number as the entry's data. LoadPrintPattern finds the row again by that number and
// turns its comma lists into ListPrintItems. It relies on the combo's entries, so the combo must
// have been filled for the current choice first.
bool isWalkItem(const QString& item) {
    static const QStringList walk = {QStringLiteral("バス"),  QStringLiteral("徒歩"),  QStringLiteral("距離"),
                                     QStringLiteral("バス2"), QStringLiteral("徒歩2"), QStringLiteral("距離2"),
                                     QStringLiteral("バス3"), QStringLiteral("徒歩3"), QStringLiteral("距離3")};
    return walk.contains(item);
}

// The property lists' patterns belong to a kind; the others' do not.
bool patternsByKind(int listType) { return listType == 0 || listType == 1 || listType == 2 || listType == 5; }

QString paperWord(bool b4) { return b4 ? QStringLiteral("True") : QStringLiteral("False"); }

} // namespace

// The pattern argument is a position in the combo, not a pattern number. It is kept only if there
// are at least two entries and it lies among them; otherwise entry 0 is chosen. When no pattern is
// stored, a default entry with number 0 stands in, so the combo does not end up empty.
void fEstPrnt::FillPatternCombo(int listType, int paper, int kind, int pattern) {
    auto* combo = findChild<VbComboBox*>(QStringLiteral("CombPattern"));
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    QString sql = QStringLiteral("SELECT パターン名,パターン FROM 一覧表マスタ WHERE ");
    QVariantList params;
    // The placeholders are filled by position, so the kind must come before the list type in both
    // the text and the parameters.
    if (patternsByKind(listType)) {
        sql += QStringLiteral("種別=? AND ");
        params << kind;
    }
    sql += QStringLiteral("区分=? AND 印刷モード=") + paperWord(paper >= 1);
    params << listType;
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot, 0, params);
    const QSignalBlocker quiet(combo);
    combo->clear();
    if (rs.eof())
        combo->addItem(QStringLiteral("デフォルト"), 0);
    for (; !rs.eof(); rs.moveNext()) {
        const QVariant name = rs[u"パターン名"].value();
        combo->addItem(name.isNull() ? QString() : name.toString(), int(rs[u"パターン"].value().toLongLong()));
    }
    rs.close();
    combo->setCurrentIndex(combo->count() >= 2 && pattern >= 0 && pattern < combo->count() ? pattern : 0);
}

bool fEstPrnt::LoadPrintPattern() {
    const int listType = GetFormatIndex();
    auto* combo = findChild<VbComboBox*>(QStringLiteral("CombPattern"));
    if (combo->listIndex() < 0) {
        MsgBox::show(QStringLiteral("パターンが設定されていません。"), MsgBox::vbCritical, QStringLiteral("パターン未設定"), this);
        return false;
    }
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    QString sql = QStringLiteral("SELECT * FROM 一覧表マスタ WHERE ");
    QVariantList params;
    if (patternsByKind(listType)) {
        sql += QStringLiteral("種別=? AND ");
        params << m_cobSyubetu->listIndex();
    }
    const int number = combo->itemData(combo->listIndex());
    sql += QStringLiteral("区分=? AND 印刷モード=")
           + paperWord(findChild<VbComboBox*>(QStringLiteral("CombPaperSize"))->listIndex() != 0)
           + QStringLiteral(" AND パターン=?");
    params << listType << (number > 0 ? number : 0);
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot, 0, params);
    if (rs.eof()) {
        rs.close();
        MsgBox::show(QStringLiteral("印刷設定が見つかりません。"), MsgBox::vbCritical, QStringLiteral("印刷設定読み込みエラー"), this);
        return false;
    }
    // Reads through the open recordset, so the fields must be taken before it is closed. Null
    // becomes an empty text.
    const auto text = [&rs](const char16_t* field) {
        const QVariant v = rs[field].value();
        return v.isNull() ? QString() : v.toString();
    };
    if (text(u"設定項目").isEmpty()) {
        rs.close();
        MsgBox::show(QStringLiteral("印刷項目が１つも設定されていません。"), MsgBox::vbCritical, QStringLiteral("印刷項目無し"), this);
        return false;
    }
    ListPrintMode = rs[u"印刷モード"].value().toBool();
    const QStringList items = text(u"設定項目").split(u','), captions = text(u"設定項目表示名").split(u','),
                      widths = text(u"設定項目幅").split(u','), places = text(u"設定項目位置").split(u',');
    rs.close();
    // Lists of different lengths give empty entries; the print goes on with them.
    ListPrintItems = {ListPrintItem{}};
    int next = 0;
    for (qsizetype j = 0; j < items.size(); ++j) {
        // Here the source index j and the target index next part: with a nonzero WalkMode, the
        // items 物件番号,徒歩,賃料 put 賃料 (j is 2) into entry 1, while its caption, width and place are
        // still read at 2.
        if (ConfigSetting.WalkMode != 0 && isWalkItem(items[j]))
            continue;
        const ListPrintItem item{items[j], captions.value(j), widths.value(j), places.value(j)};
        if (next < ListPrintItems.size())
            ListPrintItems[next] = item;
        else
            ListPrintItems << item;
        ++next;
    }
    // Entry 0 exists even if all items were skipped, because the list starts with one blank entry
    // that the first kept item replaces. The earlier ListPrintItems are already gone when this
    // returns false.
    if (ListPrintItems[0].ItemName.isEmpty()) {
        MsgBox::show(QStringLiteral("印刷項目が１つも設定されていません。"), MsgBox::vbCritical, QStringLiteral("印刷項目無し"), this);
        return false;
    }
    return true;
}
