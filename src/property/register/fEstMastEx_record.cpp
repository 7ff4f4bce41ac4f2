// fEstMastEx: loading one property row into the detail controls (Database_Read) and
// writing the controls back into a row (Database_Write). The column groups live in
// fEstMastEx_record_*.cpp; this file holds the order of the work, the window values
// kept beside the row, the timing lines and the error reports.
//
// Neither operation begins, commits or rolls back a transaction: the save command
// owns it, and everything the save writes elsewhere (agents, building links, the map
// flag) runs on the window's database inside it.

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "core/log/DeferredMessage.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/log/cStopWatch.h"
#include "core/syslib/SysLib_lookups.h"
#include "maintenance/mDbUtilities.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "property/register/fEstMastEx.h"
#include "property/register/fEstMastEx_record.h"

namespace {

// Backgrounds of pbOperator(12), telling whether the property belongs to a building. The lowest
// byte is red, so the constant reads in reverse of the RGB value.
constexpr unsigned int kInBuilding = 0xFFFF80;  // RGB 80FFFF
constexpr unsigned int kNoBuilding = 0xE0E0E0;  // RGB E0E0E0

} // namespace

// Without a data source the caller gets a default-constructed Database, not an error from here.
ldb::Database fEstMastEx::windowDatabase() const {
    return m_data ? m_data->database() : ldb::Database();
}

// Pairs a combo box name with the member that remembers its text. Database_Write assigns through
// these pointers and uses the combo without a null test, so a name listed here must exist in the
// window as a VbComboBox.
QList<QPair<QString, QString*>> fEstMastEx::rememberedUnits() {
    return {{u"cobReikin"_qs, &UnitReikin},     {u"cobSikikin"_qs, &UnitSikikin},   {u"cobHosyou"_qs, &UnitHosyou},
            {u"cobSikibiki"_qs, &UnitSikibiki}, {u"cobChukai"_qs, &UnitChukai},     {u"cobKyakutuki"_qs, &UnitKyaku},
            {u"cobKoukokuryo"_qs, &UnitKoukoku}, {u"cobKouzyo"_qs, &UnitKouzyo},    {u"cobChusya"_qs, &UnitChusya},
            {u"cobHoken"_qs, &UnitHoken},       {u"cobKikan"_qs, &UnitKikan},       {u"cobTorihiki"_qs, &UnitTorihiki},
            {u"cobHikijiki"_qs, &UnitHikiJ},    {u"cobHikiY"_qs, &UnitHikiY},       {u"cobHikiM"_qs, &UnitHikiM},
            {u"cobHiki"_qs, &UnitHikiD},        {u"cmbMtani"_qs, &UnitMKoshin},     {u"cmbMFreetani"_qs, &UnitMFree}};
}

QVariant fEstMastEx::columnDefault(ldb::Recordset& rs, const QString& column) {
    // The cache is keyed by source table, since the columns of a joined row can come from
    // different tables.
    const QString table = rs[column].sourceTable();
    auto it = m_columnDefaults.find(table);
    if (it == m_columnDefaults.end()) {
        QMap<QString, QVariant> defaults;
        ldb::Database db = windowDatabase();
        // One request stores the defaults of the whole table, so the next column of the same table
        // needs no further look at its definition.
        for (const ldb::FieldDef& f : db.tableDef(table).fields)
            defaults.insert(f.name, f.defaultValue);
        it = m_columnDefaults.insert(table, defaults);
    }
    // A column the table definition does not list gives an invalid QVariant.
    return it->value(column);
}

// ---- load ----

bool fEstMastEx::Database_Read(ldb::Database& db, ldb::Recordset& rs) {
    cStopWatch watch;
    watch.StartNew();
    // Returned as true for failure. It turns false only after the last step, so an AppError
    // anywhere in between leaves it true, with the controls possibly filled in part.
    bool failed = true;
    // Held while the controls are filled and released after the catch, so a read that ends in an
    // AppError unlocks too.
    EventLock(true);
    try {
        for (int i = 0; i < 2; ++i)
            ctl<QLabel>(u"pnCostCalc"_qs, i)->setText(QString());

        // Emptied before the read steps, so that after a failed load keepsHiddenStored cannot
        // match values of the property shown before.
        m_hiddenStored = {};
        readIdentification(rs);
        readAccess(rs);
        readBuilding(rs);
        readAgents(rs);
        readMoney(rs);
        readNotes(rs);
        readTerms(rs);
        readImagePublishButtons(rs);

        const qint32 no = qint32(EstRecord::valueNumber(rs, u"物件番号"));
        m_googleMap = SysLib::HasMapPosition(no, db);
        m_googleMapKaiin = SysLib::IsMapMemberOnly(no, db);

        // Zeroed first so that a property without a building does not keep the building number of
        // the previous one.
        TouNo = 0;
        const qint32 members = mDbUtilities::GetTouNo(GetBukkenNo(), TouNo, db);
        VbControl::setBackColor(ctl<QWidget>(u"pbOperator"_qs, 12), members > 0 ? kInBuilding : kNoBuilding);

        for (QLabel* picture : findChildren<QLabel*>()) {
            // The bracket in the prefix limits this to the indexed picGazou labels. Picture, tag
            // and frame of the last property all go.
            if (!picture->objectName().startsWith(u"picGazou("))
                continue;
            picture->clear();
            VbControl::setTag(picture, QString());
            picture->setFrameShape(QFrame::NoFrame);
        }

        ctl<VbComboBox>(u"cobHeyaKai"_qs)->setText(QString());
        for (const char16_t* name : {u"cobHeyaKaiUnit", u"cobType"}) {
            auto* c = ctl<VbComboBox>(QString::fromUtf16(name));
            // An empty list gets -1, no selection, because index 0 would not exist.
            c->setListIndex(c->count() > 0 ? 0 : -1);
        }
        ctl<VbComboBox>(u"cobSize"_qs)->setText(QString());

        failed = false;
        watch.Stoped();
        Logger().DebugOut(QStringLiteral("fEstMastEx.Database_Read: ") + QString::number(watch.ElapsedMilliseconds())
                          + QStringLiteral("ms"));
    } catch (const AppError& e) {
        showError(e, errorReportBox(QStringLiteral("fEstMastEx.Database_Read")));
    }
    EventLock(false);
    return failed;
}

bool fEstMastEx::keepsHiddenStored(ldb::Recordset& rs) const {
    // Number 0 means nothing is stored. The kind must match as well: values stored for property
    // 120 under kind 1 are not kept once the window is at kind 0.
    return m_hiddenStored.bukkenNo != 0 && m_hiddenStored.syubetu == m_syubetu
           && EstRecord::valueNumber(rs, u"物件番号") == m_hiddenStored.bukkenNo;
}

// ---- save ----

bool fEstMastEx::Database_Write(ldb::Recordset& rs, bool addNew, bool kindChanged, QString& imageCode,
                                qint32& imagePublishMode) {
    cStopWatch watch;
    watch.StartNew();
    // True means failure, as in Database_Read. The caller has to look at it to decide on its
    // transaction.
    bool failed = true;
    try {
        // The row must be in add or edit mode before the write steps below set its columns;
        // rs.update() then stores them together.
        if (addNew)
            rs.addNew();
        else
            rs.edit();

        writeIdentification(rs, kindChanged);
        writeAccess(rs);
        writeBuilding(rs);
        writeMoney(rs);
        writeNotes(rs, kindChanged, imageCode, imagePublishMode);
        writeAgents(rs);
        writeTerms(rs);

        // Read back from the row after writeIdentification and before the update, so a new row
        // must already carry its number here.
        const qint32 no = qint32(EstRecord::valueNumber(rs, u"物件番号"));
        if (!OverlapWorkRow)
            MapKaiinKoukaiSet(no, ctl<QToolButton>(u"spKaiin"_qs, 9)->isChecked());

        rs.update();

        // Done after the update, so a row that could not be stored leaves the pictures on screen.
        for (QLabel* picture : findChildren<QLabel*>()) {
            if (!picture->objectName().startsWith(u"picGazou("))
                continue;
            picture->clear();
            VbControl::setTag(picture, QString());
        }

        // The duplicate check's work row changes no building and no map row of a
        // property the user has not saved.
        if (!OverlapWorkRow) {
            // The row is already updated at this point. An AppError from the building steps still
            // makes the whole write count as failed, and the row is undone by the caller's
            // rollback.
            ldb::Database db = windowDatabase();
            if (SaveTouAuto == 1 && (m_syubetu == 0 || m_syubetu == 1)) {
                const bool linked = mDbUtilities::SaveTouAuto(ctl<VbTextBox>(u"txtBukken"_qs)->text(), GetBukkenNo(),
                                                              m_syubetu, MethodSaveTouAuto, db);
                // In state 1 the button keeps its colour even though the link was made.
                if (linked && RegisterState != 1)
                    VbControl::setBackColor(ctl<QWidget>(u"pbOperator"_qs, 12), kInBuilding);
            }
            // A local variable, so the window's TouNo stays unchanged. The lookup follows the
            // automatic link, so a building linked a moment ago gets its time set too.
            qint32 touNo = 0;
            if (mDbUtilities::GetTouNo(GetBukkenNo(), touNo, db) > 0)
                mDbUtilities::SetTouUpdateTime(touNo, 1, db);
        }

        failed = false;
        watch.Stoped();
        Logger().DebugOut(QStringLiteral("fEstMastEx.Database_Write: ") + QString::number(watch.ElapsedMilliseconds())
                          + QStringLiteral("ms"));
    } catch (const AppError& e) {
        // The error may come before addNew or edit, or after update, so a pending edit is
        // cancelled only if there is one. The tests run from left to right, and editMode is asked
        // of an open recordset.
        if (rs.isSet() && rs.isOpen() && rs.editMode() != ldb::EditNone)
            rs.cancelUpdate();
        // The caller's transaction rolls back; the box follows.
        DeferredMessage::showError(DeferredMessage::workspaceOf(windowDatabase()), e,
                                   errorReportBox(QStringLiteral("fEstMastEx.Database_Write")));
    }

    // The next new property starts from the units and options of this one.
    for (const auto& [name, value] : rememberedUnits())
        *value = EstRecord::trim(ctl<VbComboBox>(name)->text());
    // Kept as a number, hence outside rememberedUnits. These values are remembered after a failed
    // save as well, since this runs behind the catch.
    UnitChukairyo = EstRecord::number(ctl<VbTextBox>(u"txtChukai"_qs)->text());
    return failed;
}

// Changes an existing map row; a property without one is left without. An AppError ends here, so
// Database_Write carries on and its return value does not show it.
void fEstMastEx::MapKaiinKoukaiSet(qint32 bukkenNo, bool kaiin) {
    try {
        ldb::Database db = windowDatabase();
        db.execute(QStringLiteral("UPDATE 緯度経度マスタ SET 会員公開=? WHERE 物件ID=?"), {kaiin, bukkenNo});
    } catch (const AppError& e) {
        // Called inside the save's transaction: the box follows it.
        DeferredMessage::showError(DeferredMessage::workspaceOf(windowDatabase()), e,
                                   {.title = QStringLiteral("Googleマップ公開(W)"), .numberLabel = QString(),
                                    .descriptionLabel = QString(), .lineBreak = QStringLiteral("\r\n"),
                                    .buttons = MsgBox::vbCritical});
    }
}
