#include "settings/fRankMast.h"

#include <QComboBox>
#include <QListWidget>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mShellKt_forms.h"
#include "platform/controls/VbComboBox.h"
#include "platform/db/DbTypes.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/VbError.h"

fRankMast::fRankMast(QWidget* parent) : QDialog(parent), m_list(new QListWidget(this)) {
    setObjectName(QStringLiteral("fRankMast"));
    m_list->setObjectName(QStringLiteral("lstRank"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
}

void fRankMast::setSelectNo(const QString& number) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{0,3}$"));
    if (!digits.match(number).hasMatch())
        throw VbError(5, VbError::describe(5), QStringLiteral("fRankMast"));
    m_selectNo = number;
}

void fRankMast::loadList() {
    m_list->clear();
    ldb::Database db;
    OpenIfNone own(db);
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM ランクマスタ") + m_selectNo
                                             + QStringLiteral(" WHERE 切替フラグ=") + QString::number(m_mode)
                                             + QStringLiteral(" ORDER BY 表示順位 ASC"),
                                         ldb::RecordsetKind::Snapshot);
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

void fRankMast::RefreshCombo(QComboBox* combo, bool emptyFirst, ldb::Database& db) {
    if (!combo)
        return;
    auto* vb = qobject_cast<VbComboBox*>(combo);
    try {
        OpenIfNone own(db);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM ランクマスタ") + m_selectNo
                                                 + QStringLiteral(" WHERE 切替フラグ=") + QString::number(m_mode)
                                                 + QStringLiteral(" ORDER BY 表示順位 ASC"),
                                             ldb::RecordsetKind::Snapshot);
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
        for (; !rs.eof(); rs.moveNext())
            add(rs[u"ランク名称"].text(), int(rs[u"番号"].toLong()));
        if (!combo->isEditable()) {
            const int index = mShellKt::FindComboIndex(combo, remembered, true);
            if (vb)
                vb->setListIndex(index);
            else
                combo->setCurrentIndex(index);
        }
        else if (vb)
            vb->setText(remembered);
        else
            combo->setEditText(remembered);
    } catch (const ldb::DbError& e) {
        MsgBox::show(QStringLiteral("ErrNumber：") + QString::number(e.number()) + QStringLiteral("\nErrDescription：")
                         + e.description(),
                     MsgBox::vbExclamation);
    }
}
