// fReinsGet: the import run of the marked rows (取込開始), the duplicate decision of one
// row and the similar-property condition.
//
// Per row: the station, the decision (queries read into the window's recordset and the
// questions asked before any write), then the row's writer in its own transaction, then
// the result line. Numbers, rule values and addresses are bound values; column names
// come from the duplicate rule only after they are checked against the property table.

#include <QApplication>
#include <QListWidget>
#include <QPushButton>

#include "core/shellkt/mShellKt_events.h"
#include "core/accounts/IStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/dialogs/cMsgBocEx.h"
#include "core/dialogs/dMsgBoxEx.h"
#include "core/dialogs/dProgressBox.h"
#include "core/input/cShadowTextBox.h"
#include "core/log/mLogData.h"
#include "core/shellkt/mShellKt_db.h"
#include "exchange/ImportRunPace.h"
#include "exchange/reins/IReinsImportParts.h"
#include "exchange/repeat/IncomingRecords.h"
#include "exchange/reins/ReinsConvert.h"
#include "core/log/cLogger2.h"
#include "exchange/reins/fReinsGet.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DbErrors.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/SqlText.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbFormat.h"
#include "ui/grid/FlexGrid.h"
#include "ui/WaitPointer.h"

namespace {

// Must equal the mark that ChkGet_Click writes, with both leading blanks, or marked rows would not
// be counted or imported.
const QString kMarked = QStringLiteral("  ■");

[[noreturn]] void vbFail(int number) { throw VbError(number, VbError::describe(number)); }

// The declared field types of T_取扱物件 by name.
ldb::FieldType columnType(const QString& column, bool& known) {
    // An unknown column and a table without a definition both leave known false. The returned Text
    // is then just a filler, so callers have to test known before using the type.
    known = false;
    if (const auto def = ldb::SchemaRegistry::instance().definition(ldb::SchemaRegistry::Main, QStringLiteral("T_取扱物件")))
        for (const ldb::FieldDef& f : def->fields)
            if (f.name == column) {
                known = true;
                return f.type;
            }
    return ldb::FieldType::Text;
}

// Memo fields hold text too, so their values are compared as text and not turned into numbers.
bool isTextType(ldb::FieldType t) { return t == ldb::FieldType::Text || t == ldb::FieldType::Memo; }

class ReinsImportRun : public IReinsImportRun {
public:
    // The interface gives other code a way to start a run, and the window itself does all the
    // work.
    void DataGet(fReinsGet& window) override { window.RunImport(); }
};

} // namespace

void fReinsGet::installImportRun() {
    // The object is static because its address is handed out and must stay valid after this
    // function returns.
    static ReinsImportRun run;
    IReinsImportRun::setInstance(&run);
}

// ---- duplicate rules ----

QString fReinsGet::ReadDuplicateRule(int kind) {
    ldb::Recordset rs = m_db.openRecordset(QStringLiteral("SELECT * FROM 重複処理マスタ WHERE モード=0 AND 種別=?"),
                                           ldb::RecordsetKind::Snapshot, 0, {kind});
    // No record and an empty rule both come back as empty text. The callers treat either as no
    // rule for this kind.
    const QString rule = rs.eof() ? QString() : rs[u"重複項目"].text();
    rs.close();
    return rule;
}

void fReinsGet::repeatRuleSaved() {
    // The copy exists just while a run is going on. Outside a run CheckDuplicate and
    // HasDuplicateRules read the table directly, so there is nothing to refresh.
    if (m_runRules)
        m_runRules = std::array<QString, 2>{ReadDuplicateRule(0), ReadDuplicateRule(1)};
}

// One kind without a rule is enough for the answer no, because its rows would be taken as new
// whenever their number is not found.
bool fReinsGet::HasDuplicateRules() { return !ReadDuplicateRule(0).isEmpty() && !ReadDuplicateRule(1).isEmpty(); }

QString fReinsGet::FilterGridFields(const QString& fields) const {
    QStringList out;
    for (const QString& raw : fields.split(u',')) {
        const QString e = raw.trimmed();
        if (e.isEmpty())
            continue;
        // A rule can use other names than the grid's headings, so the name is translated before
        // the column is looked up.
        const QString key = e == u"沿線" ? ConfigSetting.TrainNm : e == u"駅名" ? ConfigSetting.StationNm
                            : e == u"担当者" ? QStringLiteral("業者担当者") : e;
        if (!key.isEmpty() && m_grid->ColIndex(key) >= 0)
            out << e;
    }
    // The rule's own names are returned, not the translated ones, because BuildSimilarCondition
    // translates them again. For example "賃料, ,担当者" gives "賃料,担当者" when both columns are in the
    // grid.
    return out.join(u',');
}

QString fReinsGet::RemoveWideSpaces(const QString& text) {
    QString out = text;
    out.remove(u'\u3000');
    return out;
}

// Turns the rule fields into comparisons that CheckDuplicate joins with AND. A field without a
// usable value in this row is left out, so fewer filled cells make a looser condition. One field
// can also give two comparisons.
QList<fReinsGet::Comparison> fReinsGet::BuildSimilarCondition(int row, const QString& fields) {
    QList<Comparison> out;
    const int area = ReinsArea();
    const bool codes = area == 0 || area == 1;
    auto trimmedAt = [&](int col) { return ReinsConvert::Trim(m_grid->TextMatrix(row, col)); };
    auto cellOf = [&](const QString& key) {
        const int col = m_grid->ColIndex(key);
        return col < 0 ? QString() : trimmedAt(col);
    };
    auto numText = [](const QString& t) { return ReinsConvert::NumberText(ReinsConvert::Number(t)); };
    for (const QString& raw : fields.split(u',')) {
        const QString e = raw.trimmed();
        if (e.isEmpty())
            continue;
        const QString key = e == u"沿線" ? ConfigSetting.TrainNm : e == u"駅名" ? ConfigSetting.StationNm
                            : e == u"担当者" ? QStringLiteral("業者担当者") : e;
        const int c = m_grid->ColIndex(key);
        // Covers a missing column and also column 0, which is not used for comparing.
        if (c <= 0)
            continue;
        QString s = e;
        // From here on s is the column name on the database side, while c still points to the grid
        // cell. With codes the number columns are meant directly; names are turned into numbers
        // further down.
        if (e == ConfigSetting.StationNm || e == u"駅名")
            s = codes ? QStringLiteral("駅番号") : QStringLiteral("駅名");
        else if (e == ConfigSetting.TrainNm || e == u"沿線")
            s = codes ? QStringLiteral("沿線番号") : QStringLiteral("沿線");
        else if (e == u"業者名")
            s = QStringLiteral("元付業者名");
        else if (e == u"業者TEL" || e == u"業者電話番号")
            s = QStringLiteral("元付業者Tel");
        else if (e == u"業者Email")
            s = QStringLiteral("元付業者Email");
        Comparison cmp{s, Comparison::Text, {}};
        QString unit;
        // These three columns belong to the joined Q_元付業者 and not to the property table, so they
        // skip the type lookup and are compared as text.
        const bool agent = s == u"元付業者名" || s == u"元付業者Tel" || s == u"元付業者Email";
        QString v;
        if (agent) {
            v = trimmedAt(c);
        } else {
            bool known = false;
            // 沿線 and 駅名 are compared through their number columns, so the type of those is looked
            // up. Text types are compared as text, the rest as numbers.
            const ldb::FieldType type = columnType(s == u"沿線" ? QStringLiteral("沿線番号") : s == u"駅名" ? QStringLiteral("駅番号") : s, known);
            if (!known)
                vbFail(5);  // a rule field that names no column of the property table
            cmp.kind = isTextType(type) ? (s == u"住所1" && area == 2 ? Comparison::Contains : Comparison::Text) : Comparison::Number;
            // The cell holds a レインズ number, but the properties store the master's own number, so
            // it has to be translated before it can be compared.
            if ((s == u"沿線番号" || s == u"駅番号") && codes) {
                v = LookupStationCode(row, s, false);
            } else if (s == u"保証金" || s == u"礼金" || s == u"敷金" || s == u"敷引_償却") {
                // An amount can be given as months in q, as 万円 in y or as a rate in r. The first
                // one that is neither empty nor 0 wins, in this order.
                QString q, y, r;
                if (area == 2) {
                    // In this list the plain column is read as 万円, so q stays empty and the unit
                    // cannot become months.
                    y = trimmedAt(c);
                } else {
                    q = numText(trimmedAt(c));
                    y = cellOf(s + QStringLiteral("(万円)"));
                    if (area == 5) {
                        // This list gives yen where the stored value is in 万円: 150000 becomes 15.
                        y = ReinsConvert::NumberText(ReinsConvert::Number(y) / 10000);
                        if (s == u"敷引_償却")
                            r = cellOf(QStringLiteral("敷引_償却(率)"));
                    }
                }
                // Zero counts as not given because numText can turn an empty cell into "0";
                // without this the months would win over a filled 万円 column.
                auto given = [](const QString& t) { return !t.isEmpty() && t != u"0"; };
                if (given(q)) {
                    v = q;
                    unit = QStringLiteral("ヶ月");
                } else if (given(y)) {
                    v = y;
                    unit = QStringLiteral("万円");
                } else if (given(r)) {
                    v = r;
                    unit = QStringLiteral("％");
                }
                // The unit text has been split off, so what remains is a number whatever type the
                // column has.
                cmp.kind = Comparison::Number;
            } else {
                v = trimmedAt(c);
            }
            if (s == u"沿線" || s == u"駅名") {
                s = s == u"沿線" ? QStringLiteral("沿線番号") : QStringLiteral("駅番号");
                cmp.column = s;
                cmp.kind = Comparison::Number;
                // The name from the file is replaced by the master's number. If the masters do not
                // know the name, v is empty and the test below drops the field.
                v = LookupStationCode(row, s, true);
            }
        }
        // A 0 normally means nothing was entered and would match unrelated properties. Line and
        // station numbers are exempt, since there 0 is a code like the others.
        if (v.isEmpty() || (v == u"0" && s != u"沿線番号" && s != u"駅番号"))
            continue;
        if (s == u"住所1" && area == 2) {
            // The prefecture is cut off just when the address has no wide space: 神奈川県横浜市 becomes
            // 横浜市. The comparison for this list is Contains, so a shortened address still finds
            // the full one.
            if (!v.contains(u'\u3000')) {
                if (v.contains(u'県'))
                    v = v.mid(v.indexOf(u'県') + 1);
                else if (v.contains(QStringLiteral("大阪府")))
                    v = v.mid(v.indexOf(QStringLiteral("大阪府")) + 3);
            }
            v = RemoveWideSpaces(v);
        } else if (s == u"住所2") {
            // Long-vowel marks typed as dashes become '-'. Just the incoming value is changed
            // here, not the stored one.
            NormalizeDash(v);
        } else if (s == u"種別") {
            // The property table keeps the kind as a number, so the words are replaced by the same
            // 0 and 1 that CheckDuplicate uses.
            if (v == u"居住用")
                v = QStringLiteral("0");
            else if (v == u"事業用")
                v = QStringLiteral("1");
        } else if (s == u"賃料" && (area == 3 || area == 4)) {
            // These two lists give the rent in 万円 and the table holds yen: 6.5 becomes 65000.
            v = ReinsConvert::NumberText(VbConvert::CDbl(QVariant(v)) * 10000);
        } else if (s == u"階建" || s == u"階") {
            // Basement floors are compared as negative numbers. The letter must be replaced before
            // the conversion, so that B1 is read as -1.
            v.replace(u'B', u'-');
            v = numText(v);
        }
        if (s == u"間取") {
            // The layout is stored in two columns. When 2 is read from 2LDK, the digits are
            // removed and the result is 間取 = LDK and 部屋数 = 2, so the usual single comparison is
            // skipped.
            const int n = VbConvert::CInt(ReinsConvert::Number(v));
            QString letters = v;
            letters.remove(QString::number(n));
            out << Comparison{QStringLiteral("間取"), Comparison::Text, letters}
                << Comparison{QStringLiteral("部屋数"), Comparison::Number, QString::number(n)};
            continue;
        }
        cmp.column = s;
        cmp.value = v;
        out << cmp;
        // The amount is compared together with its unit: two months give 敷金 = 2 and 敷金単位 = ヶ月, so
        // a property with 2 万円 does not match.
        if (!unit.isEmpty())
            out << Comparison{s + QStringLiteral("単位"), Comparison::Text, unit};
    }
    return out;
}

// ---- the decision ----

int fReinsGet::CheckDuplicate(const QString& reinsNo, int row) {
    const QString k = GetCellText(row, QStringLiteral("種別"));
    // The two values differ for a row that is neither 居住用 nor 事業用: kind falls back to 0 for the
    // query, while ruleKind -1 means there is no rule to apply.
    const int kind = k == u"事業用" ? 1 : 0;
    const int ruleKind = k == u"居住用" ? 0 : k == u"事業用" ? 1 : -1;
    // During a run the copy made at its start is used, which spares a query for each row.
    const QString rule = ruleKind < 0 ? QString() : m_runRules ? (*m_runRules)[std::size_t(ruleKind)] : ReadDuplicateRule(ruleKind);
    const QString word = SourceWord();

    QVariantList numbers{reinsNo};
    QString in = QStringLiteral("レインズ番号=?");
    // A number of 12 characters is also searched by its last 8: 100123456789 finds 23456789 too,
    // so a property stored under the shorter form is recognised.
    if (reinsNo.size() == 12 && ReinsArea() == 5) {
        numbers << reinsNo.right(8);
        in = QStringLiteral("(レインズ番号=? OR レインズ番号=?)");
    }
    BukkenRs.close();
    const QString part = QStringLiteral("SELECT レインズ番号, 物件番号, 物件分類 FROM %1 WHERE ") + in + QStringLiteral(" AND 種別<=1");
    // Both halves of the UNION contain the same placeholders, so the value list is bound twice, in
    // the order of the halves.
    BukkenRs = m_db.openRecordset(part.arg(QStringLiteral("T_取扱物件")) + QStringLiteral(" UNION ") + part.arg(QStringLiteral("T_不要物件")),
                                  ldb::RecordsetKind::Snapshot, 0, numbers + numbers);
    const int dataCol = m_grid->ColIndex(QStringLiteral("データ種類"));
    const QString d = m_grid->TextMatrix(row, dataCol < 0 ? 0 : dataCol);
    const bool closed = d == u"部屋止" || d == u"成約済";
    const int reinsCombo = ctl<VbComboBox>(QStringLiteral("CobReinsJyufuku"))->listIndex();
    const int ruijiCombo = ctl<VbComboBox>(QStringLiteral("CobRuijiJyufuku"))->listIndex();

    if (!BukkenRs.eof()) {
        ReinsNoUnmatched = false;
        // A closed listing whose property has 物件分類 0 is written without a question. This comes
        // before the combo settings, so a general "skip" does not hold back the closing.
        if (closed && !BukkenRs[u"物件分類"].isNull() && BukkenRs[u"物件分類"].toLong() == 0)
            return 99;
        // A setting in the combo box replaces the question: 0 gives answer 3, which RunImport
        // skips, and 1 gives answer 4, which it overwrites.
        if (reinsCombo == 0)
            return ReinsJyufukuAnswer = 3;
        if (reinsCombo == 1)
            return ReinsJyufukuAnswer = 4;
        // Answers from 3 up hold for the rest of the run, while 0 to 2 concern this row and the
        // next duplicate is asked about again. RunImport resets the answer when a run starts.
        if (ReinsJyufukuAnswer >= 3)
            return ReinsJyufukuAnswer;
        const QString n = BukkenRs[u"物件番号"].text();
        // Has to come before the box opens, because the comparison shown from there takes the
        // incoming row from IncomingEst.
        SetRepeatBukkenInfo(row);
        const int answer = MsgBoxEx->ShowWith(word + QStringLiteral("番号の重複物件(物件番号：") + n + QStringLiteral("）が存在します。\r\n処理を選択してください。"),
                                              5, 5, word + QStringLiteral("番号重複"), 0, n, 1, false);
        // The close box counts as 読み飛ばし.
        ReinsJyufukuAnswer = answer < 0 || answer > 5 ? 0 : answer;
        return ReinsJyufukuAnswer;
    }
    ReinsNoUnmatched = true;
    // A closed listing without a stored property has nothing to close. RunImport skips it, so it
    // is not entered as new.
    if (closed)
        return 100;
    const QString f = FilterGridFields(rule);
    // Without a rule, or with a rule whose fields the grid lacks, no similarity can be checked, so
    // the row is entered as new.
    if (f.isEmpty())
        return 14;
    // With this setting rows are entered as new without running the similarity query.
    if (ruijiCombo == 1) {
        RuijiJyufukuAnswer = 4;
        return 14;
    }
    // Values above 3 stand for an earlier choice meant for the whole run. They are returned before
    // the condition is built, so the remaining rows cost no similarity query.
    if (RuijiJyufukuAnswer > 3)
        return RuijiJyufukuAnswer;
    const QList<Comparison> condition = BuildSimilarCondition(row, f);
    // No value for any rule field: nothing to compare, so the row is new (not "similar
    // to every property of its kind").
    if (condition.isEmpty())
        return 14;
    BukkenRs.close();
    QString where;
    // The kind is the first value because its placeholder comes first in the WHERE text. Each
    // value added below must follow in the same order as its placeholder.
    QVariantList values{kind};
    for (const Comparison& c : condition) {
        // The column name goes into the SQL as text, so it is bracketed. "%1" stays in place until
        // the table name is put in for each half of the UNION.
        const QString column = c.column.startsWith(u"元付業者") ? QStringLiteral("Q_元付業者.") + ldb::sqltext::bracketName(c.column)
                                                                : QStringLiteral("%1.") + ldb::sqltext::bracketName(c.column);
        if (c.kind == Comparison::Contains) {
            where += QStringLiteral(" AND ") + column + QStringLiteral(" LIKE ?");
            // Wildcards inside the address are escaped, and just the stars added around it act as
            // such.
            values << u'*' + ldb::sqltext::escapeLike(c.value) + u'*';
        } else {
            where += QStringLiteral(" AND ") + column + QStringLiteral("=?");
            values << (c.kind == Comparison::Number ? QVariant(ReinsConvert::Number(c.value)) : QVariant(c.value));
        }
    }
    const QString similar = QStringLiteral("SELECT %1.物件番号, %1.物件分類 FROM %1 LEFT JOIN Q_元付業者 ON %1.元付業者No=Q_元付業者.元付業者番号 "
                                           "WHERE %1.種別=?") + where;
    // The condition appears once per table, so its values are bound twice as well.
    QVariantList both = values + values;
    BukkenRs = m_db.openRecordset(QString(similar).replace(QStringLiteral("%1"), QStringLiteral("T_取扱物件")) + QStringLiteral(" UNION ")
                                      + QString(similar).replace(QStringLiteral("%1"), QStringLiteral("T_不要物件")),
                                  ldb::RecordsetKind::Snapshot, 0, both);
    if (BukkenRs.eof()) {
        // The 3 set by the combo box is kept. For other values the answer goes to 2, a plain
        // "enter as new" that does not bind later rows.
        if (RuijiJyufukuAnswer != 3)
            RuijiJyufukuAnswer = 2;
        return 11;
    }
    // Rows are skipped here just if a similar property was really found. The 3 is not above 3, so
    // the next row is still checked by its own query.
    if (ruijiCombo == 0) {
        RuijiJyufukuAnswer = 3;
        return 13;
    }
    SetRepeatBukkenInfo(row);
    BukkenRs.moveLast();
    BukkenRs.moveFirst();
    // The first candidate is the default in case the user answers without opening the comparison.
    ReinsBukkenNo = qint32(BukkenRs[u"物件番号"].toLong());
    BukkenBunrui = qint32(BukkenRs[u"物件分類"].toLong());
    // The numbers are collected in advance, because both the count in the message and the list
    // passed to the box need the whole result.
    QStringList list;
    for (; !BukkenRs.eof(); BukkenRs.moveNext())
        list << BukkenRs[u"物件番号"].text();
    BukkenRs.moveFirst();
    const QString t = list.size() == 1 ? QStringLiteral("（物件番号：") + list.first() + QStringLiteral("）が")
                                       : QStringLiteral("が") + QString::number(list.size()) + QStringLiteral("件");
    const int answer = MsgBoxEx->ShowWith(QStringLiteral("類似の重複物件") + t + QStringLiteral("存在します。\r\n処理を選択してください。"), 5, 5,
                                          QStringLiteral("類似物件重複"), 0, list.join(u','), 1, true);
    // The candidate the comparison screen showed last, when it was opened.
    const QString chosen = dMsgBoxEx::instance().chosenRecord();
    if (!chosen.isEmpty())
        ReinsBukkenNo = qint32(ReinsConvert::Number(chosen));
    // The box's answers are turned into the codes RunImport knows: 1 overwrites, 11 and 14 enter
    // as new, 10 and 13 skip, and 5 stops the run. Closing the box lands in default, which skips
    // this row.
    switch (answer) {
    case 1: {
        RuijiJyufukuAnswer = 1;
        BukkenRs.close();
        // The search result held three kinds of number at most, not the whole property, so the
        // record is opened anew with its full set of columns. It stays open until RunImport closes
        // it after the write.
        BukkenRs = m_db.openRecordset(QStringLiteral("SELECT * FROM ") + (BukkenBunrui == 0 ? QStringLiteral("T_取扱物件") : QStringLiteral("T_不要物件"))
                                          + QStringLiteral(" WHERE 物件番号=?"),
                                      ldb::RecordsetKind::Snapshot, 0, {ReinsBukkenNo});
        return 1;
    }
    case 2: RuijiJyufukuAnswer = 2; return 11;
    case 3: RuijiJyufukuAnswer = 13; return 13;
    case 5: RuijiJyufukuAnswer = 14; return 14;
    case 6: return 5;
    default: RuijiJyufukuAnswer = 0; return 10;
    }
}

// ---- the run ----

int fReinsGet::CountMarkedRows() const {
    const int col = m_grid->ColIndex(QStringLiteral("取込"));
    int count = 0;
    // A missing 取込 column ends the loop at once and gives 0, which RunImport reports as nothing
    // selected.
    for (int r = 1; col >= 0 && r < m_grid->Rows(); ++r)
        if (m_grid->TextMatrix(r, col) == kMarked)
            ++count;
    return count;
}

void fReinsGet::RunImport() {
    const QString word = SourceWord();
    ctl<QWidget>(QStringLiteral("frTorikomi"))->hide();
    const QString title = word + QStringLiteral("取込");
    // The checks run before the database is opened or the grid is locked, so these early returns
    // have nothing to undo.
    if (m_shadow->Text().isEmpty()) {
        MsgBox::show(QStringLiteral("ファイル名が設定されていません。"), MsgBox::vbCritical, title, this);
        return;
    }
    if (m_grid->Rows() <= 1) {
        MsgBox::show(word + QStringLiteral("データがありません！！"), MsgBox::vbCritical, title, this);
        return;
    }
    const int count = CountMarkedRows();
    if (count == 0) {
        MsgBox::show(QStringLiteral("取り込みを行う物件を選択してください！！"), MsgBox::vbCritical, title, this);
        return;
    }
    if (!StoreContext().CheckFormAccessAuthority()) {
        MsgBox::show(QStringLiteral("権限がありません。"), MsgBox::vbCritical, QStringLiteral("レインズ取込権限無し"), this);
        return;
    }
    // The database must be open before the next step, since HasDuplicateRules already queries it.
    if (!m_db.isOpen())
        mShellKt::OpenMainDatabase(m_db);
    if (!NoRuleWarningShown && !HasDuplicateRules()) {
        // Set before the question is asked, so the warning does not come back even if the user
        // cancels. The next start then goes on without it.
        NoRuleWarningShown = true;
        const QString text = QStringLiteral("重複処理設定が未設定です。\r\n\r\n重複処理設定が未設定の状態だと") + word
                             + QStringLiteral("番号の重複が確認されない場合、\r\n全ての物件データを新規物件として取り込みを行います。\r\n\r\n"
                                              "重複処理設定を行う場合は 『 重複処理設定 』 から設定を行ってください。\r\n\r\n"
                                              "このまま重複処理設定無しで取り込みを行いますか？");
        if (MsgBox::show(text, MsgBox::vbOKCancel | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, QStringLiteral("重複設定無し"), this)
            == MsgBox::vbCancel)
            return;
    }
    if (!PublishNoticeShown) {
        PublishNoticeShown = true;
        MsgBox::show(QStringLiteral("※ 注意 ※\r\n") + word + QStringLiteral("データをホームページに掲載する際には会員間取引規定細則により、\r\n"
                                                                          "元付け業者の承諾が必要です。違反した場合は処分対象になります。"),
                     MsgBox::vbExclamation, title, this);
    }
    if (MsgBox::show(QString::number(count) + QStringLiteral("件の物件を取り込みます。\r\n\r\nよろしいですか？"),
                     MsgBox::vbOKCancel | MsgBox::vbExclamation, title, this)
        == MsgBox::vbCancel)
        return;

    WaitPointer wait;
    m_grid->setEnabled(false);
    mLogData::Write(QStringLiteral("取込開始"), QStringLiteral("物件マスタ"), word);
    // Answers given for a whole run must not carry over into the next one.
    ReinsJyufukuAnswer = 0;
    RuijiJyufukuAnswer = 0;
    dProgressBox& progress = dProgressBox::instance();
    progress.OpenWindow(this, QStringLiteral("取込中・・・"), count, word + QStringLiteral("取込中"), true, false);
    m_list->clear();
    ImportRunPace pace(m_list);
    AddResultItem(QString());
    int line = 1;
    int reached = 0;
    long totals[4] = {0, 0, 0, 0};  // 上書, 成約済上書, 新規登録, 読み飛ばし
    bool stop = false;
    // Used by the normal end and by the error path, so the rule copy, the progress window, the
    // grid and the pointer are put back in both.
    auto finish = [&] {
        m_runRules.reset();
        if (dProgressBox::isLoaded())
            dProgressBox::instance().CloseWindow();
        m_grid->setEnabled(true);
        wait.release();
    };
    try {
        ReadOverwriteRules();
        // A rule saved while the run is going on still takes effect, because repeatRuleSaved
        // renews this copy.
        m_runRules = std::array<QString, 2>{ReadDuplicateRule(0), ReadDuplicateRule(1)};
        const int markCol = m_grid->ColIndex(QStringLiteral("取込"));
        const int noCol = m_grid->ColIndex(QStringLiteral("物件番号"));
        const bool codes = ReinsArea() == 0 || ReinsArea() == 1;
        for (int r = 1; r < m_grid->Rows(); ++r) {
            // Every list row lets the window events run when 50 ms went by since they last
            // ran (the stop button's click arrives there; the screen shows no more often).
            pace.step();
            // Tested before the row is touched, so a stop takes effect between two rows and a row
            // already begun is finished. An answer of 5 sets stop and is noticed here on the
            // following grid row.
            if (progress.Abort() || stop) {
                AddResultItem(word + QStringLiteral("取込が中止されました。"));
                break;
            }
            if (m_grid->TextMatrix(r, markCol) != kMarked)
                continue;
            // Counts marked rows, not grid rows, to fit the count the progress window was opened
            // with.
            ++reached;
            // The bar stands at this row's ordinal whenever it paints.
            if (dProgressBox::isLoaded())
                dProgressBox::instance().MoveTo(reached);
            const QString lineText = m_grid->TextMatrix(r, m_grid->ColIndex(codes ? QStringLiteral("沿線番号") : ConfigSetting.TrainNm));
            const QString stationText = m_grid->TextMatrix(r, m_grid->ColIndex(codes ? QStringLiteral("駅番号") : ConfigSetting.StationNm));
            // Cleared for each row; otherwise the result line of a skipped row would show the
            // property number of an earlier one.
            StoredBukkenNo = 0;
            const QString reinsNo = m_grid->TextMatrix(r, noCol);
            QString tag;
            QString text;
            // Must run before CheckDuplicate, whose confirmation window shows the line and station
            // names found here. An unresolved row gets its result line but is counted in none of
            // the four totals.
            if (!ResolveStation(lineText, stationText)) {
                tag = QStringLiteral("未登録");
                text = QStringLiteral("　一致する沿線番号、駅番号がありません。");
            } else {
                const int code = CheckDuplicate(reinsNo, r);
                // Index 3 stands for skipped rows, so the cases below that write nothing need not
                // set it.
                int total = 3;
                int write = -1;  // -1 none, 0 new, 1 overwrite
                switch (code) {
                case 0: case 3: tag = QStringLiteral(" レインズ重複 "); text = QStringLiteral(" 重複登録を行いませんでした。"); break;
                case 10: case 13: tag = QStringLiteral(" 類似重複 "); text = QStringLiteral(" 重複登録を行いませんでした。"); break;
                case 5: tag = QStringLiteral(" 中止 "); text = QStringLiteral(" レインズ取込を中止しました。"); stop = true; break;
                case 100: tag = QStringLiteral(" 成約済読み飛ばし "); text = QStringLiteral(" 重複物件が存在しません。 "); break;
                case 1: case 4: tag = QStringLiteral(" 重複上書 "); text = QStringLiteral(" 上書登録しました。"); total = 0; write = 1; break;
                case 99: tag = QStringLiteral(" 成約済上書 "); text = QStringLiteral(" 成約済登録しました。"); total = 1; write = 1; break;
                // Takes the codes that are not listed above, which are 2, 11 and 14, and enters
                // the row as new.
                default: tag = QStringLiteral(" OK "); text = QStringLiteral(" 新規登録しました。"); total = 2; write = 0; break;
                }
                if (write >= 0) {
                    const bool ok = ReinsArea() == 5 ? WriteNewReinsRow(r, write == 1) : WriteReinsRow(r, write == 1);
                    if (!ok) {
                        // A row that was not stored counts in no total.
                        tag = QStringLiteral(" 異常 ");
                        text = QStringLiteral(" 登録中にエラーが発生しました。");
                        // A negative total keeps the failed row out of the summary, although it
                        // still gets a numbered line.
                        total = -1;
                        // the row is rolled back and the run goes on, but the error itself is
                        // shown on the row's line and logged
                        if (WriteError.number != 0 || !WriteError.description.isEmpty()) {
                            text += QStringLiteral(" ErrNumber：") + QString::number(WriteError.number)
                                    + QStringLiteral(" ErrDescription：") + WriteError.description;
                            Logger().WarnOut(QStringLiteral("fReinsGet.RunImport [") + reinsNo + u']', WriteError.number,
                                             WriteError.description, QString());
                        }
                    } else if (!WriteNote.isEmpty()) {
                        text += WriteNote;
                    }
                }
                if (total >= 0)
                    ++totals[total];
                // The decision leaves its recordset open across the write, so it is closed here,
                // after the writer is done with the row.
                BukkenRs.close();
            }
            if (StoredBukkenNo != 0)
                text += QStringLiteral("|@kelto 物件番号[") + QString::number(StoredBukkenNo) + QStringLiteral("]を処理しました。");
            // This list has a name of its own in the messages. The replacement comes after the tag
            // is settled, so it covers each of the cases above.
            if (ReinsArea() == 3)
                tag.replace(QStringLiteral("レインズ"), QStringLiteral("ふれんず"));
            AddResultItem(QStringLiteral("No.") + QStringLiteral("%1").arg(line, 4, 10, QChar(u'0')) + QStringLiteral(" ： ") + tag
                              + QStringLiteral("　[ ") + reinsNo + QStringLiteral(" ] ") + text,
                          reinsNo);
            ++line;
        }
        // The order of the labels must match the indexes of totals.
        const char16_t* labels[] = {u"上書      ：", u"成約済上書：", u"新規登録  ：", u"読み飛ばし："};
        for (int i = 0; i < 4; ++i)
            AddResultItem(QString::fromUtf16(labels[i]) + QStringLiteral("%1").arg(totals[i], 7) + QStringLiteral("件"));
        pace.flush();
        BukkenRs.close();
        // The counter starts at 1 and moves on after each result line: after three rows it stands
        // at 4 and the log gets 3件. Skipped and failed rows are included.
        mLogData::Write(QStringLiteral("取込終了"), QStringLiteral("物件マスタ"), word, QString::number(line - 1) + QStringLiteral("件"));
    } catch (const std::exception& e) {
        // A second failure while closing is swallowed, so that the message below still reports the
        // error that ended the run.
        try {
            BukkenRs.close();
        } catch (...) {
        }
        const ErrorInfo info = errorInfo(e);
        // The message first; then the progress window closes and the list and pointer come back.
        MsgBox::show(QStringLiteral("データ取込中に予期せぬエラーが発生しました。\r\nErrNumber：") + QString::number(info.number)
                         + QStringLiteral("\r\nErrDescription：") + info.description + QStringLiteral("\r\n"),
                     MsgBox::vbCritical, QStringLiteral("データ取込エラー"), this);
        finish();
        return;
    }
    finish();
}

// ---- the incoming row as the duplicate confirmation window shows it ----

void fReinsGet::SetRepeatBukkenInfo(int row) {
    const int area = ReinsArea();
    auto cell = [&](const QString& key) {
        const int col = m_grid->ColIndex(key);
        // A missing column raises an error here instead of giving empty text, unlike GetCellText.
        // The run would then end with a message and not show a half-filled comparison.
        if (col < 0)
            vbFail(5);  // a column the kind's list should have
        return m_grid->TextMatrix(row, col);
    };
    auto trimmed = [&](const QString& key) { return ReinsConvert::Trim(cell(key)); };
    auto value = [](const QString& t) { return ReinsConvert::Number(t); };
    auto numText = [&](const QString& t) { return ReinsConvert::NumberText(value(t)); };
    auto yen = [](double v) { return VbFormat::yenShown(VbFormat::Format(v, u"\\\\##,##0")); };
    IncomingEstRecord& r = IncomingEst;
    // Starts from an empty record, because several fields below are set just under a condition and
    // would otherwise keep the text of the previous row.
    r = IncomingEstRecord{};
    r.No = cell(QStringLiteral("No"));
    const QString kind = cell(QStringLiteral("種別"));
    if (kind == u"居住用")
        r.SyubetuSymbol = QStringLiteral("k");
    else if (kind == u"事業用")
        r.SyubetuSymbol = QStringLiteral("z");
    if (area < 0 || area > 5)
        return;
    const QString rent = cell(QStringLiteral("賃料"));
    // Lists 3 and 4 give the rent in 万円, so 6.5 is shown as 65,000 yen. In the others a text that
    // is not a number is shown as it stands.
    if (!rent.isEmpty())
        r.Chinryo = area == 3 || area == 4 ? yen(value(rent) * 10000)
                                           : (VbConvert::IsNumeric(QVariant(rent)) ? yen(VbConvert::CDbl(QVariant(rent))) : rent);
    // An empty area stays blank, without a lone unit. The lists differ in what else counts as
    // empty: a text "0" in the first two, a value not above 0 in the last, where 25.00 is also
    // shortened to 25㎡.
    const QString a = cell(QStringLiteral("面積㎡"));
    if (area <= 1)
        r.Menseki = a.isEmpty() || a == u"0" ? QString() : a + QStringLiteral("㎡");
    else if (area <= 4)
        r.Menseki = a.isEmpty() ? QString() : a + QStringLiteral("㎡");
    else if (value(a) > 0)
        r.Menseki = QString(a).remove(QStringLiteral(".00")) + QStringLiteral("㎡");
    if (area == 2) {
        r.Jusyo1 = ReinsConvert::CutFirstSpace(trimmed(QStringLiteral("住所1")));
    } else {
        r.Jusyo1 = trimmed(QStringLiteral("住所1"));
        r.Jusyo2 = trimmed(QStringLiteral("住所2"));
    }
    // These lists take the names ResolveStation left in the window, since two of them carry codes
    // that would mean nothing to the user. The others show the text from the file.
    if (area == 0 || area == 1 || area == 5) {
        r.Ensen = EnsenName;
        r.Eki = EkiName;
    } else {
        r.Ensen = trimmed(ConfigSetting.TrainNm);
        r.Eki = trimmed(ConfigSetting.StationNm);
    }
    // Builds the shown amount with its unit. Months come first where the list has them, and the 万円
    // column is used when they are missing. The reikin flag matters for lists 3 and 4 alone.
    auto deposit = [&](const QString& column, bool reikin) {
        const QString first = cell(column);
        const QString manCol = column + QStringLiteral("(万円)");
        switch (area) {
        case 0:
        case 1: {
            if (!first.isEmpty())
                return first + QStringLiteral("ヶ月");
            const QString man = cell(manCol);
            return man == u"0" ? QString() : man + QStringLiteral("万円");
        }
        case 2:
            return first == u"0" ? QString() : ReinsConvert::Trim(first) + QStringLiteral("万円");
        case 3:
        case 4: {
            if (reikin) {
                // For 礼金 a month value of 0 counts as missing too, so the 万円 column gets its turn.
                // For the other amounts just an empty cell does.
                const QString m = numText(trimmed(column));
                if (m != u"0")
                    return m + QStringLiteral("ヶ月");
                const QString y = trimmed(manCol);
                return y.isEmpty() || y == u"0" ? QString() : y + QStringLiteral("万円");
            }
            if (!ReinsConvert::Trim(first).isEmpty())
                return ReinsConvert::Trim(first) + QStringLiteral("ヶ月");
            const QString y = trimmed(manCol);
            return y.isEmpty() ? QString() : y + QStringLiteral("万円");
        }
        default: {
            if (!first.isEmpty())
                return first + QStringLiteral("ヶ月");
            // The column is given in yen in this list: 150000 is shown as 15万円, and 0 or less as
            // nothing.
            const double y = value(trimmed(manCol));
            return y > 0 ? ReinsConvert::NumberText(y / 10000) + QStringLiteral("万円") : QString();
        }
        }
    };
    // 西日本 hides its 礼金 columns but they exist.
    r.Reikin = deposit(QStringLiteral("礼金"), true);
    r.Sikikin = deposit(QStringLiteral("敷金"), false);
    r.Hosyokin = deposit(QStringLiteral("保証金"), false);
    if (area == 2) {
        const QString t = trimmed(QStringLiteral("敷引_償却"));
        r.Sikibiki = t.isEmpty() || t == u"0" ? QString() : t + QStringLiteral("ヶ月");
    } else if (area >= 3) {
        // The first filled value wins, in the order months, 万円, rate. The rate column is read for
        // list 5 alone, because cell would raise an error where the column does not exist.
        const QString m = numText(trimmed(QStringLiteral("敷引_償却")));
        const QString man = trimmed(QStringLiteral("敷引_償却(万円)"));
        const QString y = area == 5 ? ReinsConvert::NumberText(value(man) / 10000) : man;
        const QString rate = area == 5 ? trimmed(QStringLiteral("敷引_償却(率)")) : QString();
        if (m != u"0")
            r.Sikibiki = m + QStringLiteral("ヶ月");
        else if (!y.isEmpty() && y != u"0")
            r.Sikibiki = y + QStringLiteral("万円");
        else if (!rate.isEmpty() && rate != u"0")
            r.Sikibiki = rate + QStringLiteral("％");
    }
    const QString floor = cell(QStringLiteral("階"));
    const QString storeys = cell(QStringLiteral("階建"));
    QString f, b;
    if (area == 0 || area == 1 || area == 5) {
        // "00" means no entry and is shown as "--". A basement floor such as B1 keeps its letter,
        // while 03 loses its leading zero.
        f = floor == u"00" ? QStringLiteral("--") : floor.contains(u'B') ? floor : numText(floor);
        b = storeys == u"00" ? QStringLiteral("--") : numText(storeys);
    } else if (area == 2) {
        f = floor == u"0" ? QStringLiteral("--") : floor;
        b = storeys == u"0" ? QStringLiteral("--") : storeys;
    } else {
        // These lists leave the cell empty when there is no entry, so emptiness is tested here and
        // not a zero text.
        f = ReinsConvert::Trim(floor).isEmpty() ? QStringLiteral("--") : ReinsConvert::Trim(floor);
        b = ReinsConvert::Trim(storeys).isEmpty() ? QStringLiteral("--") : ReinsConvert::Trim(storeys);
    }
    // Floor and storeys share one field: floor 3 of 10 storeys reads 3／10, and with the floor
    // missing --／10.
    r.Kai = f + QStringLiteral("／") + b;
    r.GyosyaNm = trimmed(QStringLiteral("業者名"));
    // The heading of the phone column differs between the lists, and a wrong one would make cell
    // raise its error.
    r.GyosyaTel = trimmed(area == 5 ? QStringLiteral("業者TEL") : QStringLiteral("業者電話番号"));
    if (area >= 3)
        r.Goushitsu = trimmed(QStringLiteral("号室"));
}
