// The service-history editor in its least form.

#include "customer/register/fCustHstry.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "core/log/ErrorInfo.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Clock.h"

namespace {

std::function<void(fCustHstry&)>& showHook() {
    static std::function<void(fCustHstry&)> hook;
    return hook;
}

// The stored number of a customer-number text: one to nine digits, else -1.
qint64 customerNumber(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    return digits.match(text).hasMatch() ? text.toLongLong() : -1;
}

// The entries of the editor: non-blank lines, trimmed at the end.
QStringList entries(const QString& text) {
    QStringList out;
    for (QString line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
        if (!line.trimmed().isEmpty())
            out << line;
    }
    return out;
}

} // namespace

fCustHstry::fCustHstry(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fCustHstry"));
    setWindowTitle(QStringLiteral("接客履歴編集"));
    auto* v = new QVBoxLayout(this);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("txtHistory"));
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    v->addWidget(m_text, 1);
    auto* h = new QHBoxLayout;
    auto* close = new QPushButton(QStringLiteral(" 閉じる"), this);
    close->setObjectName(QStringLiteral("pbClose"));
    h->addStretch();
    h->addWidget(close);
    v->addLayout(h);
    connect(close, &QPushButton::clicked, this, [this] {
        SaveHistoryText();
        accept();
    });
    resize(520, 360);
}

void fCustHstry::setShowHook(std::function<void(fCustHstry&)> hook) { showHook() = std::move(hook); }

void fCustHstry::Show() {
    LoadHistoryList();
    if (showHook()) {
        showHook()(*this);
        return;
    }
    exec();
}

void fCustHstry::LoadHistoryList() {
    m_text->clear();
    m_loaded.clear();
    const qint64 no = customerNumber(CustNo);
    if (no < 0)
        return;
    ldb::Database db;
    ldb::Recordset rs;
    try {
        mShellKt::OpenMainDatabase(db);
        rs = db.openRecordset(QStringLiteral("SELECT 接客履歴 FROM ") +
                                  ldb::sqltext::bracketName(StoreTables::name(QStringLiteral("顧客マスタ"))) +
                                  QStringLiteral(" WHERE 顧客番号=?"),
                              ldb::RecordsetKind::Snapshot, 0, {no});
        if (!rs.eof())
            m_loaded = entries(rs[u"接客履歴"].text().trimmed()).join(u'\n');
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("接客履歴リスト作成エラー"), .lineBreak = QString(),
                      .procedure = QStringLiteral("fCustHstry.LoadHistoryList")});
    }
    mShellKt::CloseObjects(db, rs);
    m_text->setPlainText(m_loaded);
}

bool fCustHstry::SaveHistoryText() {
    const QStringList lines = entries(m_text->toPlainText());
    if (lines.join(u'\n') == m_loaded)
        return false;
    const qint64 no = customerNumber(CustNo);
    if (no < 0)
        return false;
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        ldb::Transaction tx(db);
        db.execute(QStringLiteral("UPDATE ") + ldb::sqltext::bracketName(StoreTables::name(QStringLiteral("顧客マスタ"))) +
                       QStringLiteral(" SET 接客履歴=?, 編集日=? WHERE 顧客番号=?"),
                   {lines.isEmpty() ? QString() : lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"),
                    Clock::now().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")), no});
        tx.commit();
    } catch (const std::exception& e) {
        mShellKt::CloseObjects(db);
        showError(e, {.title = QStringLiteral("接客履歴保存エラー"), .procedure = QStringLiteral("fCustHstry.SaveHistoryText")});
        return false;
    }
    mShellKt::CloseObjects(db);
    m_loaded = lines.join(u'\n');
    return true;
}
