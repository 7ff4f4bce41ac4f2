// The rule editor of the duplicate confirmation window: the offered fields of the
// source and kind, the rule's field boxes, adding, removing, the kind switches and saving.
#include "exchange/repeat/fRepeatConfirm.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/log/ErrorInfo.h"
#include "core/log/mLogData.h"
#include "core/shellkt/mShellKt_db.h"
#include "exchange/reins/IReinsRepeatHost.h"
#include "exchange/reins/ReinsColumns.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "property/search/cSQLEstBuilder.h"

namespace {

using namespace RepeatRules;

// Names the columns a query yields without reading a row: the appended condition is false for each
// row, but the result still describes its fields. The text passed in must therefore have no WHERE
// clause of its own. The names come back in the order of the query's columns.
QStringList columnNames(ldb::Database& db, const QString& sql) {
    ldb::Recordset rs = db.openRecordset(sql + QStringLiteral(" WHERE 0=1"), ldb::RecordsetKind::Snapshot);
    QStringList out;
    for (int i = 0; i < rs.fieldCount(); ++i)
        out << rs.field(i).name();
    rs.close();
    return out;
}

} // namespace

// An empty list has index -1, which is taken as kind 0, so callers can use the result as a rule
// key without a test.
int fRepeatConfirm::currentKindIndex() const { return std::max(0, m_CombSyubetu->currentIndex()); }

// The column keys of the REINS source. An importing window that implements IReinsRepeatHost
// answers for itself; a null owner or one of another class gives a null cast, and the keys come
// from the column set of ReinsArea instead.
QStringList fRepeatConfirm::reinsKeys() const {
    if (const auto* host = dynamic_cast<const IReinsRepeatHost*>(static_cast<QObject*>(Owner.data())))
        return host->RepeatColumnKeys();
    QStringList keys;
    const auto columns = ReinsColumns::columnSet(ReinsArea, m_captions.trainNm, m_captions.stationNm);
    // Entry 0 of the set is left out, so a set of five entries gives four keys.
    for (size_t i = 1; i < columns.size(); ++i)
        keys << columns[i].key;
    return keys;
}

// Offers the fields of the current source and kind in the list and in each box. A database error
// is shown and leaves the offer empty, but the names in the boxes stay, since they belong to the
// rule and not to the offer.
void fRepeatConfirm::FillFieldList() {
    m_lstFields->clear();
    QStringList fields;
    try {
        if (Mode == kReins) {
            fields = reinsFields(reinsKeys(), currentKindIndex(), m_captions);
        } else {
            ldb::Database db;
            mShellKt::OpenMainDatabase(db);
            if (Mode == kPlacement) {
                QString sql = QStringLiteral("SELECT T_取扱物件.*");
                QString from = QStringLiteral("T_取扱物件");
                // Each pass puts the joins so far in brackets and adds the next. After i=1 the
                // source reads (T_取扱物件 LEFT JOIN Q_取扱物件諸費用1 ON T_取扱物件.物件番号=Q_取扱物件諸費用1.諸費用物件番号1);
                // after i=2 that whole text is the left side of the join with Q_取扱物件諸費用2.
                for (int i = 1; i <= 4; ++i) {
                    const QString n = QString::number(i);
                    sql += QStringLiteral(",諸費用名") + n + QStringLiteral(",諸費用額") + n;
                    from = u'(' + from + QStringLiteral(" LEFT JOIN Q_取扱物件諸費用") + n
                           + QStringLiteral(" ON T_取扱物件.物件番号=Q_取扱物件諸費用") + n + QStringLiteral(".諸費用物件番号")
                           + n + u')';
                }
                fields = placementFields(columnNames(db, sql + QStringLiteral(" FROM ") + from), currentKindIndex(),
                                         m_captions);
            } else {
                const QString sql = AppearMode == kProperty ? m_SQLBuilder->Utilities().GetQueryCollection(u"lst0"_qs)
                                    : AppearMode == kCustomer ? QStringLiteral("SELECT * FROM 顧客マスタ")
                                                              : QStringLiteral("SELECT * FROM 業者マスタ");
                fields = csvFields(columnNames(db, sql), AppearMode, m_captions);
            }
            db.close();
        }
    } catch (const AppError& e) {
        showError(e, {.title = windowTitle(), .procedure = QStringLiteral("fRepeatConfirm.FillFieldList"), .parent = this});
    }
    m_lstFields->addItems(fields);
    for (QComboBox* box : m_CombField) {
        // Refilling empties the box, so its text is taken first. A name missing from the new offer
        // gives index -1, which clears the edit text; writing the text last brings the name back
        // in both cases.
        const QString text = box->currentText();
        box->clear();
        box->addItems(fields);
        box->setCurrentIndex(int(fields.indexOf(text)));
        box->setEditText(text);
    }
}

// Hides the boxes and their delete buttons only; m_lastBox and the texts stay. ShownFields goes by
// m_lastBox, so a caller that wants an empty rule must reset that too, as LoadRule does.
void fRepeatConfirm::hideBoxes() {
    for (int i = 0; i < 8; ++i) {
        m_CombField[size_t(i)]->hide();
        m_ssDelete[size_t(i)]->hide();
    }
}

// Choosing an index overwrites the edit text, so the name is written after it. A stored name that
// the list does not offer finds index -1 and still appears as text, where ShownFields reads it.
void fRepeatConfirm::showBox(int index, const QString& name) {
    QComboBox* box = m_CombField[size_t(index)];
    m_boxTag[size_t(index)] = name;
    box->setCurrentIndex(box->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive));
    box->setEditText(name);
    box->show();
    m_ssDelete[size_t(index)]->show();
}

// Reads what stands in the boxes and not m_boxTag, so text typed over a name counts. With
// m_lastBox at -1 the result is empty.
QStringList fRepeatConfirm::ShownFields() const {
    QStringList out;
    for (int i = 0; i <= m_lastBox && i < 8; ++i)
        out << m_CombField[size_t(i)]->currentText();
    return out;
}

// Replaces the boxes by the first row the query gives; without a row m_lastBox stays -1 and the
// rule is empty. The offered fields have to be filled before, as showBox looks each name up in its
// box.
void fRepeatConfirm::LoadRule(const QString& sql) {
    m_lastBox = -1;
    hideBoxes();
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
        if (!rs.eof()) {
            // Splitting an empty text gives one empty string, which the loop takes as no names at
            // all. "A,B" fills boxes 0 and 1 and leaves m_lastBox at 1.
            const QStringList names = rs[u"重複項目"].text().split(u',');
            // A list of more than eight names (no writer makes one) shows its first eight.
            for (const QString& stored : names) {
                if (m_lastBox >= 7 || (names.size() == 1 && stored.isEmpty()))
                    break;
                showBox(++m_lastBox, shownName(stored, Mode, AppearMode, m_captions));
            }
        }
        rs.close();
        db.close();
    } catch (const AppError& e) {
        showError(e, {.title = windowTitle(), .procedure = QStringLiteral("fRepeatConfirm.LoadRule"), .parent = this});
    }
}

// Adds the field the user selected: the item Qt makes current as the focus enters the list
// is no choice.
void fRepeatConfirm::ssAdd_Click() {
    const QListWidgetItem* item = m_lstFields->currentItem();
    if (item == nullptr || !item->isSelected() || item->text().isEmpty())
        return;
    // Boxes run from 0 to 7, so m_lastBox 7 means that eight names are shown. A name already
    // standing in another box is accepted here; repeats are dealt with when the rule is saved.
    if (m_lastBox >= 7) {
        MsgBox::show(QStringLiteral("これ以上追加できません。"), MsgBox::vbOKOnly | MsgBox::vbCritical,
                     QStringLiteral("重複処理追加数オーバー"), this);
        return;
    }
    showBox(++m_lastBox, item->text());
    m_changed = true;
}

// Closes the gap by moving the later texts down one box. With A, B, C shown and index 1, box 1
// takes C, then box 2 is hidden and m_lastBox falls from 2 to 1. The loop ends at 6 because it
// reads box i + 1; for index 7 nothing moves and the last box is just hidden.
void fRepeatConfirm::ssDelete_Click(int index) {
    if (index < 0 || index > m_lastBox)
        return;
    for (int i = index; i < 7; ++i) {
        const QString next = m_CombField[size_t(i + 1)]->currentText();
        QComboBox* box = m_CombField[size_t(i)];
        m_boxTag[size_t(i)] = next;
        box->setCurrentIndex(box->findText(next, Qt::MatchExactly | Qt::MatchCaseSensitive));
        box->setEditText(next);
    }
    m_CombField[size_t(m_lastBox)]->hide();
    m_ssDelete[size_t(m_lastBox)]->hide();
    m_boxTag[size_t(m_lastBox)].clear();
    --m_lastBox;
    m_changed = true;
}

void fRepeatConfirm::CombSyubetu_Click() {
    if (m_SuppressKindClick)
        return;
    // A true answer calls the switch off: the kind last loaded, kept in m_kindTag, goes back into
    // the list. The flag makes this handler ignore a call caused by that step, which would ask the
    // question again.
    if (ConfirmDiscardChanges()) {
        m_SuppressKindClick = true;
        m_CombSyubetu->setCurrentIndex(m_kindTag);
        m_SuppressKindClick = false;
        return;
    }
    const int kind = currentKindIndex();
    // The offer comes before the rule, so that showBox finds the stored names in the refilled
    // boxes. Customer and agent rules are found by 種別 5 and 6 alone; a property rule needs kind
    // and Mode together.
    FillFieldList();
    hideBoxes();
    if (AppearMode == kCustomer)
        LoadRule(QStringLiteral("SELECT * FROM 重複処理マスタ WHERE 種別=5"));
    else if (AppearMode == kAgent)
        LoadRule(QStringLiteral("SELECT * FROM 重複処理マスタ WHERE 種別=6"));
    else
        LoadRule(QStringLiteral("SELECT * FROM 重複処理マスタ WHERE 種別=") + QString::number(kind)
                 + QStringLiteral(" AND モード=") + QString::number(Mode));
    // Noted after the load, so the kind to fall back to is the one whose rule is on screen.
    m_kindTag = kind;
    m_changed = false;
}

void fRepeatConfirm::cmbChange_Click() {
    const int index = m_cmbChange->currentIndex();
    // Putting the old index back after a refusal ends at this test, so it neither asks nor loads
    // again.
    if (index == m_KindIndex)
        return;
    if (ConfirmDiscardChanges()) {
        m_cmbChange->setCurrentIndex(m_KindIndex);
        return;
    }
    hideBoxes();
    // List positions 0, 1 and 2 stand for AppearMode 1, 2 and 3 (property, customer, agent). The
    // value is set first so that the form loads for the new record kind.
    AppearMode = index + 1;
    Form_Load();
    m_KindIndex = index;
}

// Writes the shown rule to its row and then updates those who work with it. A property rule is
// keyed by kind and source, so kind 1 of CSV and kind 1 of REINS are two rows. The customer rule
// is kind 5 and the agent rule kind 6, both stored with the CSV mode whatever the source of the
// window is.
void fRepeatConfirm::SaveRule() {
    const bool property = AppearMode != kCustomer && AppearMode != kAgent;
    const int kind = property ? currentKindIndex() : AppearMode == kCustomer ? 5 : 6;
    const int mode = property ? Mode : kCsv;
    const SavedList list = savedList(ShownFields(), AppearMode, m_captions);
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // Found and added in one immediate transaction, so that two users adding the
        // same missing rule make one row.
        ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
        ldb::Recordset rs = property
                                ? db.openRecordset(QStringLiteral("SELECT * FROM 重複処理マスタ WHERE 種別=? AND モード=?"),
                                                   ldb::RecordsetKind::Dynaset, 0, {kind, mode})
                                : db.openRecordset(QStringLiteral("SELECT * FROM 重複処理マスタ WHERE 種別=?"),
                                                   ldb::RecordsetKind::Dynaset, 0, {kind});
        if (rs.eof())
            rs.addNew();
        else
            rs.edit();
        rs[u"モード"] = mode;
        rs[u"種別"] = kind;
        rs[u"重複項目"] = list.text;
        rs.update();
        rs.close();
        tx.commit();
        db.close();
    } catch (const AppError& e) {
        showError(e, {.title = QStringLiteral("重複判定項目保存"), .procedure = QStringLiteral("fRepeatConfirm.SaveRule"),
                      .parent = this});
        // Leaving here keeps m_changed as it was and the rule copies untouched, so a failed save
        // still counts as unsaved.
        return;
    }
    // The slot takes the saved text and not that of the boxes, which may still hold repeats.
    if (Mode == kCsv)
        csvRuleSlot(kind) = list.text;
    if (Mode == kReins)
        if (auto* host = dynamic_cast<IReinsRepeatHost*>(importer()))
            host->repeatRuleSaved();
    // The rule is written: nothing is unsaved any more, also for the reload below (its
    // kind switch would otherwise ask about losing the changes).
    m_changed = false;

    // Taken before the reload below, which may select another kind; the message has to name the
    // kind that was saved.
    const QString kindText = m_CombSyubetu->currentText();
    if (list.dropped) {
        // Names were dropped, so the boxes show more than the row now holds. Loading the form
        // again shows the stored rule; both list positions are noted first because the reload may
        // move them.
        const int record = m_cmbChange->currentIndex();
        const int shownKind = currentKindIndex();
        hideBoxes();
        Form_Load();
        m_cmbChange->setCurrentIndex(record);
        if (property && m_CombSyubetu->currentIndex() != shownKind)
            m_CombSyubetu->setCurrentIndex(shownKind);
    }
    const QString done = property ? QStringLiteral("[ ") + kindText + QStringLiteral(" ] の重複判定項目を保存しました。")
                                  : QStringLiteral("重複判定項目を保存しました。");
    MsgBox::show(list.dropped ? QStringLiteral("同じ項目を削除し、") + done : done, MsgBox::vbOKOnly | MsgBox::vbInformation,
                 QStringLiteral("重複判定項目保存"), this);

    // Log texts by record kind and source. A REINS save leaves t3 empty; property saves from CSV
    // and from placement differ in t1 alone.
    QString t1, t2, t3;
    if (!property) {
        t1 = QStringLiteral("一覧表印刷");
        t2 = QStringLiteral("ＣＳＶ取込");
        t3 = AppearMode == kCustomer ? QStringLiteral("顧客マスタ") : QStringLiteral("業者マスタ");
    } else if (Mode == kReins) {
        t1 = QStringLiteral("物件マスタ");
        t2 = ReinsArea == 3 ? QStringLiteral("ふれんず") : QStringLiteral("レインズ");
    } else {
        t1 = Mode == kCsv ? QStringLiteral("一覧表印刷") : QStringLiteral("業者マスタ");
        t2 = QStringLiteral("ＣＳＶ取込");
        t3 = QStringLiteral("物件マスタ");
    }
    mLogData::Write(QStringLiteral("重複項目保存"), t1, t2, t3);
}
