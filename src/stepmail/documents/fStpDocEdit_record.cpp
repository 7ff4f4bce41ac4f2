// fStpDocEdit: the loaded document row (fgDocumentTbl), loading and saving one row of
// ステップ原稿マスタ, the category list.

#include "stepmail/documents/fStpDocEdit.h"

#include <QTextEdit>

#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/text/VbString.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "stepmail/shared/mStepmailHelper.h"
#include "ui/grid/FlexGrid.h"

namespace {

std::int32_t number(const QString& text) {
    const double v = VbConvert::Val(text);
    if (v >= 2147483647.0)
        return 2147483647;
    if (v <= -2147483648.0)
        return -2147483647 - 1;
    return std::int32_t(v);
}

// A box's text with CR LF line breaks, as the table keeps it.
QString storedText(const QTextEdit* box) {
    QString t = box->toPlainText();
    t.replace(u'\n', QStringLiteral("\r\n"));
    return t;
}

} // namespace

bool fStpDocEdit::HasDocumentRow() const { return m_fgDocumentTbl->Rows() > 1; }

QString fStpDocEdit::DocumentValue(const QString& key) const {
    const int col = m_fgDocumentTbl->ColIndex(key);
    if (col < 0 || !HasDocumentRow())
        return {};
    return m_fgDocumentTbl->TextMatrix(1, col);
}

void fStpDocEdit::StoreInput() {
    auto set = [this](const QString& key, const QString& text) {
        const int col = m_fgDocumentTbl->ColIndex(key);
        if (col >= 0)
            m_fgDocumentTbl->setTextMatrix(1, col, text);
    };
    // A new document gets its row here; so does a stored one that could not be read,
    // whose save then ends with the not-found message.
    if (screenMode == 1 || !HasDocumentRow()) {
        if (!HasDocumentRow())
            m_fgDocumentTbl->setRows(2);
        if (screenMode == 1)
            set(QStringLiteral("原稿ID"), QStringLiteral("0"));
    }
    const int index = m_cobCategory->listIndex();
    set(QStringLiteral("区分ID"), QString::number(index > 0 ? m_cobCategory->itemData(index) : 0));
    if (const int target = TargetCode(); target != 0)
        set(QStringLiteral("メール対象"), QString::number(target));
    set(QStringLiteral("タイトル"), VbString::Trim(m_txtTitle->text()));
    set(QStringLiteral("件名テキスト"), VbString::Trim(storedText(m_rtxtSubject)));
    set(QStringLiteral("本文テキスト"), VbString::Trim(storedText(m_rtxtBody)));
}

bool fStpDocEdit::ReadStepmailData(std::int32_t id) {
    ldb::Database db;
    ldb::Recordset rs;
    try {
        mShellKt::OpenMainDatabase(db);
        rs = db.openRecordset(QStringLiteral("SELECT * FROM Q_原稿 WHERE Q_原稿.分割番号=? AND Q_原稿.原稿ID=?"),
                              ldb::RecordsetKind::Snapshot, 0, {mStepmailHelper::StoreNumber(), id});
        mStepmailHelper::FillGridFromRecordset(*m_fgDocumentTbl, rs, true);
        mShellKt::CloseObjects(db, rs);
        return true;
    } catch (const AppError& e) {
        mShellKt::CloseObjects(db, rs);
        m_fgDocumentTbl->setRows(1);
        reportError(e, QStringLiteral("ReadStepmailData"));
        return false;
    }
}

bool fStpDocEdit::WriteStepmailData() {
    ldb::Database db;
    ldb::Recordset rs;
    try {
        mShellKt::OpenMainDatabase(db);
        const std::int32_t store = mStepmailHelper::StoreNumber();
        std::int32_t id = documentId;
        std::int32_t order = 0;
        const QString title = VbString::Trim(DocumentValue(QStringLiteral("タイトル")));
        {
            // Begun immediate: the new document's 表示順 is read and taken in one write.
            ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
            if (screenMode == 1) {
                order = mStepmailHelper::GetNextDocumentOrder(db);
                rs = db.openRecordset(QStringLiteral("ステップ原稿マスタ"), ldb::RecordsetKind::Dynaset, ldb::AppendOnly);
                rs.addNew();
                id = std::int32_t(rs[u"原稿ID"].toLong());
            } else {
                rs = db.openRecordset(QStringLiteral("SELECT * FROM ステップ原稿マスタ WHERE 原稿ID=? AND 分割番号=?"),
                                      ldb::RecordsetKind::Dynaset, 0, {documentId, store});
                if (rs.eof()) {
                    rs.close();
                    tx.rollback();
                    mShellKt::CloseObjects(db);
                    MsgBox::show(QStringLiteral("原稿データが見つかりません。"), MsgBox::vbExclamation | MsgBox::vbOKOnly,
                                 QStringLiteral("保存失敗"), this);
                    return false;
                }
                rs.edit();
                order = number(DocumentValue(QStringLiteral("原稿表示順")));
            }
            rs[u"区分ID"] = number(DocumentValue(QStringLiteral("区分ID")));
            rs[u"メール対象"] = number(DocumentValue(QStringLiteral("メール対象")));
            rs[u"タイトル"] = title;
            rs[u"件名テキスト"] = VbString::Trim(DocumentValue(QStringLiteral("件名テキスト")));
            rs[u"本文テキスト"] = VbString::Trim(DocumentValue(QStringLiteral("本文テキスト")));
            rs[u"表示順"] = order;
            rs[u"分割番号"] = store;
            rs[u"更新日時"] = QDateTime(Clock::today(), QTime(0, 0));
            rs[u"更新者"] = WindowsUserName();
            rs.update();
            rs.close();
            tx.commit();
        }
        mShellKt::CloseObjects(db);
        documentId = id;
        DocumentTitle = title;
        const int col = m_fgDocumentTbl->ColIndex(QStringLiteral("原稿ID"));
        if (col >= 0 && HasDocumentRow())
            m_fgDocumentTbl->setTextMatrix(1, col, QString::number(id));
        return true;
    } catch (const AppError& e) {
        // The transaction's scope has rolled the change back.
        mShellKt::CloseObjects(db, rs);
        reportError(e, QStringLiteral("WriteStepmailData"), QStringLiteral("保存失敗"), Blocked::Shown);
        return false;
    }
}

void fStpDocEdit::ReadDataCategory() {
    ldb::Database db;
    ldb::Recordset rs;
    try {
        mShellKt::OpenMainDatabase(db);
        rs = db.openRecordset(QStringLiteral("SELECT * FROM ステップメール区分マスタ WHERE 分割番号=? ORDER BY 表示順"),
                              ldb::RecordsetKind::Snapshot, 0, {mStepmailHelper::StoreNumber()});
        m_cobCategory->clear();
        m_cobCategory->addItem(QString(), 0);
        for (; !rs.eof(); rs.moveNext())
            m_cobCategory->addItem(rs[u"区分名"].text(), number(rs[u"区分ID"].text()));
        mShellKt::CloseObjects(db, rs);
    } catch (const AppError& e) {
        mShellKt::CloseObjects(db, rs);
        Logger().WarnOut(QStringLiteral("ReadDataCategory"), e.number(), e.description(), e.source());
        throw;
    }
}
