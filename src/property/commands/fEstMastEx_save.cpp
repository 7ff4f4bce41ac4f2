// fEstMastEx: the save command of the property register, in the form the record load
// and save need: the rights check, the input check (CheckInputDates), a new number for a new or copied property (taken
// before the transaction, so a failed save never gives it back), then one transaction
// around Database_Write, rolled back when the save fails and committed otherwise. An
// edited property whose class crosses 0 moves between the two property tables inside
// the same transaction.

#include "core/accounts/IStoreContext.h"
#include "core/log/ErrorInfo.h"
#include "core/log/mLogData.h"
#include "image/ImageTable.h"
#include "maintenance/mDbUtilities.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbConvert.h"
#include "property/register/fEstMastEx.h"
#include "property/search/cSQLEstBuilder.h"

namespace {

const QString kCaption = QStringLiteral("物件マスタ");

} // namespace

bool fEstMastEx::BukkenTouroku() {
    if (!StoreContext().CheckFormAccessAuthority()) {
        mLogData::Write(QStringLiteral("登録"), kCaption);
        MsgBox::show(QStringLiteral("登録する権限がありません。"), MsgBox::vbCritical, kCaption + QStringLiteral("登録"), this);
        return false;
    }
    // The input check (the kind change stores the property as it stands).
    if (!KindChanged && CheckInputDates(-1) == -1)
        return false;
    const int state = RegisterState;
    auto* classCombo = ctl<VbComboBox>(u"cobClass"_qs);
    const int newClass = std::max(0, classCombo->listIndex());
    // The class of the stored row (the load keeps it in the combo's Tag): the class
    // command moves LoadedClass with every accepted choice, the row stays where it is
    // until this save moves it.
    const QString storedTag = classCombo->tag().trimmed();
    const int storedClass = storedTag.isEmpty() ? LoadedClass : int(VbConvert::Val(storedTag));
    const bool kindChanged = m_syubetu != ctl<VbComboBox>(u"cobSyubetu"_qs)->listIndex();
    auto table = [](int cls) { return QStringLiteral("std") + (cls == 0 ? u'0' : u'1'); };
    auto query = [this, &table](int cls) {
        cSQLEstBuilder builder;
        return builder.Utilities().GetQueryCollection(table(cls)) + QStringLiteral(" WHERE 物件番号=?");
    };

    if (state == 1 || state == 3) {
        const qint32 no = NewBukkenNo();
        if (no == -1)
            return false;
        ctl<VbTextBox>(u"txtBukkenNo"_qs)->setText(QString::number(no));
        if (state == 3)
            for (int i = 0; i < 2; ++i)
                ctl<VbTextBox>(u"txtKDate"_qs, i)->setText(QString());
    }
    const qint32 no = GetBukkenNo();
    QString imageCode;
    qint32 imagePublishMode = -1;
    ldb::Database db = windowDatabase();
    bool saved = false;
    try {
        ldb::Transaction tx(db);
        bool addNew = state != 2;
        if (state == 2 && (storedClass == 0) != (newClass == 0)) {
            // The row moves to the other table: the old one is recorded and deleted first.
            ldb::Recordset old = db.openRecordset(query(storedClass), ldb::RecordsetKind::Dynaset, 0, {no});
            if (old.eof()) {
                old.close();
                MsgBox::show(QStringLiteral("物件番号が違います！！"), MsgBox::vbCritical, QStringLiteral("物件情報登録"), this);
                return false;
            }
            mDbUtilities::AddDeleteHistory(db, old);
            const int deleted = BukkenRecordDelete(db, old, false);
            old.close();
            if (deleted == -1)
                return false;
            addNew = true;
        }
        ldb::Recordset rs = db.openRecordset(query(newClass), ldb::RecordsetKind::Dynaset, 0, {no});
        if (!addNew && rs.eof()) {
            rs.close();
            MsgBox::show(QStringLiteral("物件番号が違います！！"), MsgBox::vbCritical, QStringLiteral("物件情報登録"), this);
            return false;
        }
        if (state == 2) {
            // The stored images give the presence code and publish mode, so a save
            // keeps what the image store registered for the property.
            imageCode = QString(29, u'0');
            imagePublishMode = ImageTable::ReturnGazoData(db, no, imageCode, true);
        }
        const bool failed = Database_Write(rs, addNew, kindChanged, imageCode, imagePublishMode);
        rs.close();
        if (failed) {
            tx.rollback();
        } else {
            if (newClass != storedClass || state != 2)
                mDbUtilities::AddBunruiHistory(no, newClass, db);
            // A property whose kind changes leaves its building with the same commit.
            if (KindChanged)
                KindChangeLeaveBuilding(db, no);
            tx.commit();
            saved = true;
        }
    } catch (const AppError& e) {
        showError(e, errorReportBox(QStringLiteral("fEstMastEx.BukkenTouroku")));
    }
    if (saved) {
        mLogData::Write(QStringLiteral("登録"), kCaption, QStringLiteral("物件No-") + QString::number(no));
        LoadedClass = qint16(newClass);
        classCombo->setTag(QString::number(newClass));
        RegisterState = 2;
    }
    // The list follows, with the summary counts of the kind.
    if (m_masterCallType == 0 && m_sqlBuilder)
        DBQuery_Search(m_sqlBuilder->Build(true, false, QString()), false, true);
    if (saved)
        TakeControlSnapshot();
    return saved;
}
