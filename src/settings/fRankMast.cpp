#include "settings/fRankMast.h"

#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "core/log/ErrorInfo.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mShellKt_forms.h"
#include "platform/controls/VbComboBox.h"
#include "platform/db/DbTypes.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/VbError.h"

namespace {

QString listQuery(int list, const QString& selectNo) {
    return QStringLiteral("SELECT * FROM ランクマスタ") + selectNo + QStringLiteral(" WHERE 切替フラグ=")
           + QString::number(list) + QStringLiteral(" ORDER BY 表示順位 ASC");
}

void checkSelectNo(const QString& number) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{0,3}$"));
    if (!digits.match(number).hasMatch())
        throw VbError(5, VbError::describe(5), QStringLiteral("fRankMast"));
}

} // namespace

fRankMast::fRankMast(QWidget* parent) : QDialog(parent), m_list(new QListWidget(this)) {
    setObjectName(QStringLiteral("fRankMast"));
    m_list->setObjectName(QStringLiteral("lstRank"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
}

fRankMast& fRankMast::shared() {
    static QPointer<fRankMast> instance;
    if (!instance)
        instance = new fRankMast;
    return *instance;
}

void fRankMast::setSelectNo(const QString& number) {
    checkSelectNo(number);
    m_selectNo = number;
}

void fRankMast::loadList() {
    m_list->clear();
    ldb::Database db;
    OpenIfNone own(db);
    ldb::Recordset rs = db.openRecordset(listQuery(m_mode, m_selectNo), ldb::RecordsetKind::Snapshot);
    RecordsetCloser close(rs);
    for (; !rs.eof(); rs.moveNext())
        m_list->addItem(rs[u"ランク名称"].text());
}

void fRankMast::SubLoad(QComboBox* c1, QComboBox* c2, QComboBox* c3, QComboBox* c4) {
    setWindowTitle(m_title);
    try {
        loadList();
    } catch (const ldb::DbError& e) {
        MsgBox::show(QStringLiteral("ErrNumber：") + QString::number(e.number()) + QStringLiteral("\nErrDescription：")
                         + e.description(),
                     MsgBox::vbExclamation);
    }
    exec();
    for (QComboBox* c : {c1, c2, c3, c4}) {
        if (!c)
            continue;
        ldb::Database none;
        RefreshCombo(c, true, none);
    }
}

void fRankMast::RefreshCombo(QComboBox* combo, bool emptyFirst, ldb::Database& db) const {
    RefreshList(combo, emptyFirst, db, m_mode, m_selectNo);
}

void fRankMast::RefreshList(QComboBox* combo, bool emptyFirst, ldb::Database& db, int list, const QString& selectNo) {
    if (!combo)
        return;
    auto* vb = qobject_cast<VbComboBox*>(combo);
    try {
        checkSelectNo(selectNo);
        OpenIfNone own(db);
        ldb::Recordset rs = db.openRecordset(listQuery(list, selectNo), ldb::RecordsetKind::Snapshot);
        RecordsetCloser close(rs);
        const QString remembered = vb ? vb->text() : combo->currentText();
        combo->clear();
        auto add = [&](const QString& text, int data) {
            if (vb)
                vb->addItem(text, data);
            else
                combo->addItem(text, data);
        };
        if (emptyFirst)
            add(QString(), 0);
        for (; !rs.eof(); rs.moveNext()) {
            const ldb::Field number = rs[u"番号"];
            if (number.isNull())
                throw VbError(94, QStringLiteral("Null の使い方が不正です。"), QStringLiteral("fRankMast.RefreshCombo"));
            add(rs[u"ランク名称"].text(), int(number.toLong()));
        }
        if (!combo->isEditable()) {
            const int index = mShellKt::FindComboIndex(combo, remembered, true);
            if (vb)
                vb->setListIndex(index);
            else
                combo->setCurrentIndex(index);
        } else if (vb) {
            vb->setText(remembered);
        } else {
            combo->setEditText(remembered);
        }
    } catch (const std::exception& e) {
        // The database this call opened is closed by now (OpenIfNone).
        showError(e, {.title = QStringLiteral("取得失敗")});
    }
}
