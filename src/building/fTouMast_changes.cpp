// fTouMast: the change test (CheckModified: the fields against the stored building, or
// against a new building's defaults, and the member list against the stored links)
// and the removal of ticked members from the list (DelBukken).

#include <algorithm>
#include <QApplication>
#include <QToolButton>

#include "building/fTouMast.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_display.h"
#include "core/syslib/SysLib_input.h"
#include "platform/text/VbString.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbFormat.h"
#include "ui/WaitPointer.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cGroupItems.h"

namespace {

// Plain decimal text for numbers in column names and in the change report.
QString n(qint64 v) { return QString::number(v); }

// Half-width blanks only; a full-width blank or a tab stays.
QString trimBlanks(const QString& s) { return VbString::Trim(s); }
double number(const QString& s) { return VbConvert::Val(s); }

// Decides how a column is compared. NullNumber treats empty as a value of its own, different from
// 0. The other three are compared only when both sides have a value.
enum class Kind { Text, Number, Bool, NullNumber };

// One column of 棟マスタ with the value its control holds now, already brought to the form that its
// kind is compared in.
struct Compared {
    QString column;
    Kind kind;
    QVariant current;
};

QString shown(const QVariant& v) {
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? u"True"_qs : u"False"_qs;
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

} // namespace

// Adds one item per column in the recordset's own order, with the column name as item name and an
// empty value. Only the field definitions are read, so a recordset without rows will do.
void fTouMast::FieldNameItemsMake(cGroupItems& items, const ldb::Recordset& rs) {
    for (int i = 0; i < rs.fieldCount(); ++i)
        items.Add(QString(), rs.field(i).name())->setValue(QString());
}

// Returns -1 for changed and 0 for unchanged. It reads the controls first, builds a reference
// value for each column, stops at the first difference and then tests the member list. A failed
// check also returns -1, so callers treat the input as unsaved rather than drop it. Mode 0
// compares with a new building's defaults, any other mode with the stored row.
int fTouMast::CheckModified(int mode) {
    // Tries the name as a combo box first and then as a text box, so it has to belong to one of
    // the two.
    auto text = [this](const QString& name) {
        if (auto* c = ctl<VbComboBox>(name))
            return trimBlanks(c->text());
        return trimBlanks(ctl<VbTextBox>(name)->text());
    };
    // The tag holds the display number plus one. A tag of 5 gives 4 and a tag of 0 gives -1, the
    // value for no choice; tags of -1 or less give -1 as well.
    auto tagIndex = [](VbTextBox* box) {
        const double t = number(box->tag());
        return t > -1 ? t - 1 : -1.0;
    };
    // Keeps an empty box apart from an entered 0, which a plain conversion to a number would
    // merge.
    auto nullNumber = [&text](const QString& name) {
        const QString t = text(name);
        return t.isEmpty() ? QVariant() : QVariant(number(t));
    };
    auto box = [this](const QString& name, int i) { return ctl<VbTextBox>(name, i); };

    // The current values, column by column.
    QList<Compared> fields;
    auto add = [&fields](const QString& column, Kind kind, const QVariant& v) { fields.append({column, kind, v}); };
    add(u"棟コード"_qs, Kind::Text, text(u"txtTouCode"_qs));
    add(u"区分"_qs, Kind::Text, text(u"cobRank"_qs));
    add(u"HP公開"_qs, Kind::Bool, ctl<QToolButton>(u"rbnHpUp"_qs)->isChecked());
    // The first access line's columns have no suffix and the other two end in 2 and 3, while the
    // controls are indexed from 0: txtBus(1) belongs to バス2.
    const QString suffix[3] = {QString(), u"2"_qs, u"3"_qs};
    for (int i = 0; i < 3; ++i) {
        add(u"沿線"_qs + suffix[i], Kind::Text, trimBlanks(box(u"txtTrain"_qs, i)->text()));
        add(u"沿線表示番号"_qs + suffix[i], Kind::Number, tagIndex(box(u"txtTrain"_qs, i)));
        add(u"駅名"_qs + suffix[i], Kind::Text, trimBlanks(box(u"txtStation"_qs, i)->text()));
        add(u"駅表示番号"_qs + suffix[i], Kind::Number, tagIndex(box(u"txtStation"_qs, i)));
        const QString bus = trimBlanks(box(u"txtBus"_qs, i)->text());
        const QString walk = trimBlanks(box(u"txtWalk"_qs, i)->text());
        add(u"バス"_qs + suffix[i], Kind::NullNumber, bus.isEmpty() ? QVariant() : QVariant(number(bus)));
        add(u"徒歩"_qs + suffix[i], Kind::NullNumber, walk.isEmpty() ? QVariant() : QVariant(number(walk)));
        const QString distance = trimBlanks(box(u"txtDistance"_qs, i)->text());
        // What an empty distance counts as depends on line and mode. In mode 0 the first line
        // gives 0 and the others -1, the same values as the defaults set below, so an untouched
        // form shows no change. In mode 1 all three give -1.
        add(u"距離"_qs + suffix[i], Kind::Number,
            !distance.isEmpty() ? number(distance) : (i == 0 && mode != 1 ? 0.0 : -1.0));
    }
    add(u"タイプ"_qs, Kind::Text, text(u"cobHeyaType"_qs));
    add(u"棟物件名"_qs, Kind::Text, text(u"txtBukkenName"_qs));
    add(u"棟物件名フリガナ"_qs, Kind::Text, text(u"txtFuri"_qs));
    add(u"郵便番号"_qs, Kind::Text, text(u"txtYubin"_qs));
    add(u"住所1"_qs, Kind::Text, text(u"txtAddress1"_qs));
    add(u"住所2"_qs, Kind::Text, text(u"txtAddress2"_qs));
    add(u"建物構造"_qs, Kind::Text, text(u"cobKouzou"_qs));
    const QString y = text(u"cobTikuY"_qs), m = text(u"cobTikuM"_qs);
    // Year and month are compared as one text, and only when both are filled; either one alone
    // counts as empty. A year whose month CheckTikuYM has set to "00" therefore compares as the
    // year followed by "/00".
    add(u"和暦築年月"_qs, Kind::Text, !y.isEmpty() && !m.isEmpty() ? y + u'/' + m : QString());
    add(u"取引態様"_qs, Kind::Text, text(u"cobTorihiki"_qs));
    add(u"火災保険"_qs, Kind::Text, text(u"cobHoken"_qs));
    add(u"火災保険料"_qs, Kind::Number, VbFormat::moneyValue(text(u"txtHokenryo"_qs)));
    add(u"保険期間"_qs, Kind::Text, text(u"cobKikan"_qs));
    add(u"駐車場在否"_qs, Kind::Text, text(u"cobChusya"_qs));
    add(u"バス停種別"_qs, Kind::Text, text(u"cobBusStpSyu"_qs));
    add(u"バス停名"_qs, Kind::Text, text(u"cobBusStpNm"_qs));
    add(u"バス停手段"_qs, Kind::Text, text(u"cobBusStp"_qs));
    add(u"バス停時間"_qs, Kind::NullNumber, nullNumber(u"txtBusStpTm"_qs));
    add(u"総戸数"_qs, Kind::Number, number(text(u"txtTouKosuu"_qs)));
    add(u"契約期間"_qs, Kind::Text, text(u"cobKeiyakuKikan"_qs));
    add(u"更新"_qs, Kind::Text, text(u"cobKoushin"_qs));
    add(u"更新料"_qs, Kind::Text, text(u"cmbKoushinryo"_qs));
    add(u"小学校区"_qs, Kind::Text, trimBlanks(ctl<VbComboBox>(u"cobGakku"_qs, 0)->text()));
    add(u"中学校区"_qs, Kind::Text, trimBlanks(ctl<VbComboBox>(u"cobGakku"_qs, 1)->text()));
    add(u"小学校距離"_qs, Kind::Number, number(trimBlanks(box(u"txtGakkuKyori"_qs, 0)->text())));
    add(u"中学校距離"_qs, Kind::Number, number(trimBlanks(box(u"txtGakkuKyori"_qs, 1)->text())));
    add(u"最寄施設距離"_qs, Kind::Number, number(text(u"txtBusStpDs"_qs)));
    // No selection has the index -1 and is raised to 0, so it equals the first entry and also the
    // default of a new building.
    add(u"保証会社利用"_qs, Kind::Number, double(std::max(ctl<VbComboBox>(u"cmbHosho"_qs)->listIndex(), 0)));
    add(u"保証会社名"_qs, Kind::Text, text(u"cmbHoshoName"_qs));
    add(u"保証会社利用料"_qs, Kind::Text, text(u"txtHoshoCharge"_qs));
    // The photo switches are left out in mode 0. They sit at indexes 4 to 8 of spHP, so spHP(4)
    // belongs to 写真1 and spHP(8) to 写真5.
    if (mode != 0)
        for (int i = 0; i < 5; ++i)
            add(u"写真"_qs + n(i + 1), Kind::Bool, ctl<QToolButton>(u"spHP"_qs, i + 4)->isChecked());
    add(u"階建"_qs, Kind::Number, double(mShellKt::ParseFloor(text(u"cobKaidate"_qs))));
    add(u"備考"_qs, Kind::Text, text(u"txtBikou"_qs));
    add(u"Webコメント"_qs, Kind::Text, text(u"txtWeb"_qs));
    add(u"Webコメント2"_qs, Kind::Text, text(u"txtWeb2"_qs));
    add(u"メモ"_qs, Kind::Text, text(u"txtMemo"_qs));

    const QString touText = ctl<VbTextBox>(u"txtTouNo"_qs)->text();
    QString report;
    bool changed = true;
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // The reference values: the stored row, or a new building's.
        QHash<QString, QVariant> reference;
        // Each column first gets the blank value of its kind: empty text, false, null or 0. The
        // assignments after the loop replace the ones that start differently and must run after
        // it, or the loop would overwrite them.
        if (mode == 0) {
            for (const Compared& f : fields)
                reference.insert(f.column, f.kind == Kind::Text ? QVariant(QString())
                                           : f.kind == Kind::Bool ? QVariant(false)
                                           : f.kind == Kind::NullNumber ? QVariant()
                                                                        : QVariant(0.0));
            for (int i = 0; i < 3; ++i) {
                // The value tagIndex gives for a box in which no line or station was chosen.
                reference[u"沿線表示番号"_qs + suffix[i]] = -1.0;
                reference[u"駅表示番号"_qs + suffix[i]] = -1.0;
            }
            reference[u"距離2"_qs] = reference[u"距離3"_qs] = -1.0;
            // These four start from the form's Unit values instead of blank, so leaving them as
            // they are is no change, while clearing one is.
            reference[u"取引態様"_qs] = UnitTorihiki;
            reference[u"火災保険"_qs] = UnitHoken;
            reference[u"保険期間"_qs] = UnitKikan;
            reference[u"駐車場在否"_qs] = UnitChusya;
        } else {
            bool ok = false;
            const qint64 touNo = touText.toLongLong(&ok);
            // Without a usable building number there is no stored row to differ from, so the
            // answer is unchanged. A row that no longer exists is answered the same way below.
            if (!ok || touNo <= 0) {
                mShellKt::CloseObjects(db);
                return 0;
            }
            ldb::Recordset rs = db.openRecordset(u"SELECT * FROM 棟マスタ WHERE 棟番号=?"_qs, ldb::RecordsetKind::Snapshot, 0,
                                                 {touNo});
            if (rs.eof()) {
                rs.close();
                mShellKt::CloseObjects(db);
                return 0;
            }
            // Stored values go through the same treatment as the controls' values. Without it, a
            // null text or trailing blanks in the table would be reported as a change nobody made.
            for (const Compared& f : fields) {
                const QVariant v = rs[f.column].value();
                switch (f.kind) {
                case Kind::Text:
                    reference.insert(f.column, trimBlanks(v.isNull() ? QString() : v.toString()));
                    break;
                case Kind::Bool:
                    // A null stays null, which takes the column out of the comparison below.
                    reference.insert(f.column, v.isNull() ? QVariant() : QVariant(v.toBool()));
                    break;
                case Kind::NullNumber:
                    // An empty string in the table counts as null, the same as an empty box on the
                    // form.
                    reference.insert(f.column, v.isNull() || v.toString().isEmpty() ? QVariant() : QVariant(number(v.toString())));
                    break;
                case Kind::Number: {
                    double d = v.isNull() ? 0 : number(v.toString());
                    // Everything at or below -1 becomes -1, the lowest value tagIndex can give: a
                    // stored -3 equals no choice, while a stored 0 stays 0.
                    if (f.column.startsWith(u"沿線表示番号") || f.column.startsWith(u"駅表示番号"))
                        d = d > -1 ? d : -1;
                    reference.insert(f.column, d);
                    break;
                }
                }
            }
            rs.close();
        }
        // The first field that differs, walking the table's columns in their order (a
        // column no control shows is not compared).
        {
            cGroupItems columns;
            // Opened for its column list only; any rows are ignored.
            ldb::Recordset shape = db.openRecordset(u"SELECT * FROM 棟マスタ WHERE 棟番号=0"_qs, ldb::RecordsetKind::Snapshot);
            FieldNameItemsMake(columns, shape);
            shape.close();
            // The order does not affect whether a change is found, only which one is reported,
            // because the comparison stops at the first. A compared name that is not a column of
            // the table drops out here.
            QList<Compared> ordered;
            for (const auto& column : columns)
                for (const Compared& f : fields)
                    if (f.column == column->Name())
                        ordered.append(f);
            fields = ordered;
        }
        QString fieldReport;
        for (const Compared& f : fields) {
            const QVariant ref = reference.value(f.column);
            bool differs = false;
            // Empty against empty is equal and empty against 0 is a change; two numbers are
            // compared by value.
            if (f.kind == Kind::NullNumber)
                differs = ref.isNull() != f.current.isNull()
                          || (!ref.isNull() && ref.toDouble() != f.current.toDouble());
            else if (!ref.isNull() && !f.current.isNull())
                differs = f.kind == Kind::Text ? ref.toString() != f.current.toString()
                          : f.kind == Kind::Bool ? ref.toBool() != f.current.toBool()
                                                 : ref.toDouble() != f.current.toDouble();
            if (differs) {
                const QString r = shown(ref), c = shown(f.current);
                // The lengths in brackets reveal differences that cannot be seen in the text
                // itself, such as a full-width blank at the end, which trimBlanks leaves in place.
                fieldReport = u"棟番号="_qs + touText + u"\r\n項目="_qs + f.column + u"\r\n参照値("_qs
                              + (ref.isNull() ? QString() : n(r.size())) + u")="_qs + r + u"\r\n変更値("_qs
                              + (f.current.isNull() ? QString() : n(c.size())) + u")="_qs + c;
                break;
            }
        }
        // The member list against the stored links.
        QString memberReason;
        // A building in mode 0 has no stored links to compare with.
        if (mode != 0) {
            const qint64 touNo = touText.toLongLong();
            // The stored links the member list was built from.
            ldb::Recordset links = db.openRecordset(u"SELECT 物件番号 FROM 棟物件 WHERE 棟番号 = ? AND "_qs + linkedProperty(),
                                                    ldb::RecordsetKind::Snapshot, 0, {touNo});
            QList<qint64> stored;
            for (; !links.eof(); links.moveNext())
                stored << links[u"物件番号"].value().toLongLong();
            links.close();
            // Counts the rows still on the list; a member taken off stays in the work table with
            // 削除フラグ set to 1.
            ldb::Recordset listed = db.openRecordset(u"SELECT COUNT(*) AS 件数 FROM "_qs + workTable() + u" WHERE 削除フラグ<>1"_qs,
                                                     ldb::RecordsetKind::Snapshot);
            const qint64 count = listed.eof() ? 0 : listed[u"件数"].value().toLongLong();
            listed.close();
            if (count != stored.size()) {
                memberReason = u"一覧に追加された物件が保存されていません。"_qs;
            } else {
                // Equal counts can hide an exchange. With three stored links, one member taken off
                // and another added still gives three, so each stored link is checked for the
                // removal mark. A stored link with no row in the work table does not count as
                // removed.
                for (const qint64 no : stored) {
                    ldb::Recordset row = db.openRecordset(u"SELECT 物件No,削除フラグ FROM "_qs + workTable() + u" WHERE 物件No=?"_qs,
                                                          ldb::RecordsetKind::Snapshot, 0, {no});
                    const bool removed = !row.eof() && row[u"削除フラグ"].value().toInt() != 0;
                    row.close();
                    if (removed) {
                        memberReason = u"一覧から物件が削除され保存されていません。"_qs;
                        break;
                    }
                }
            }
        }
        mShellKt::CloseObjects(db);
        changed = !fieldReport.isEmpty() || !memberReason.isEmpty();
        // A change in the member list takes precedence in the report, even when a field differs as
        // well.
        report = !memberReason.isEmpty() ? u"棟番号="_qs + touText + u"\r\n変更内容："_qs + memberReason : fieldReport;
    } catch (const AppError& e) {
        ErrorBox box = errorReportBox(u"CheckModified"_qs);
        box.parent = this;
        showError(e, box);
        return -1;
    }
    // The reason appears only when Ctrl is held down; normally the caller just gets the result.
    if (changed && SysLib::IsCtrlKeyDown())
        MsgBox::show(report, MsgBox::vbOKOnly, QString(), this);
    return changed ? -1 : 0;
}

// Takes members off the list by marking their rows in the work table. The links in 棟物件 are not
// touched here, so CheckModified reports the removal as a change until the two agree again.
void fTouMast::DelBukken() {
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // The numbers are collected and the recordset closed before the question is asked, so the
        // updates run on exactly the members ticked at that moment.
        QList<qint64> ticked;
        ldb::Recordset rs = db.openRecordset(u"SELECT 物件No FROM "_qs + workTable() + u" WHERE 選択フラグ=1"_qs,
                                             ldb::RecordsetKind::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            ticked << rs[u"物件No"].value().toLongLong();
        rs.close();
        if (ticked.isEmpty()) {
            mShellKt::CloseObjects(db);
            MsgBox::show(u"一覧から除外する物件を選択してください。"_qs, MsgBox::vbInformation, u"物件除外"_qs, this);
            return;
        }
        if (MsgBox::show(u"選択チェックの付いている物件を一覧から除外します。\r\nよろしいですか?"_qs,
                         MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, u"物件除外"_qs, this)
            != MsgBox::vbYes) {
            mShellKt::CloseObjects(db);
            return;
        }
        {
            WaitPointer wait;
            for (const qint64 no : ticked)
                db.execute(u"UPDATE "_qs + workTable() + u" SET 選択フラグ=0, 削除フラグ=1 WHERE 物件No=?"_qs, {no});
            // Shows the list again without the marked rows.
            MemberListQuery(u"WHERE 削除フラグ<>1"_qs);
        }
        mShellKt::CloseObjects(db);
    } catch (const AppError& e) {
        Logger().WarnOut(u"DelBukken"_qs, e.number(), e.description(), e.source());
        showError(e, {.buttons = MsgBox::vbCritical, .parent = this});
    }
}
