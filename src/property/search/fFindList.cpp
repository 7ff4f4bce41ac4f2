// The saved-search list in its select mode.

#include "property/search/fFindList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "core/log/ErrorInfo.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/os/AppEnv.h"
#include "ui/grid/FlexGrid.h"

namespace {

std::function<void(fFindList&)>& showHook() {
    static std::function<void(fFindList&)> hook;
    return hook;
}

// The condition ANDed into a statement's WHERE (or a WHERE of its own).
QString withCondition(const QString& statement, const QString& condition) {
    if (condition.trimmed().isEmpty())
        return statement;
    static const QRegularExpression where(QStringLiteral("\\bWHERE\\b"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = where.match(statement);
    if (!m.hasMatch())
        return statement + QStringLiteral(" WHERE (") + condition + u')';
    return statement.left(m.capturedEnd()) + QStringLiteral(" (") + condition + QStringLiteral(") AND (") +
           statement.mid(m.capturedEnd()).trimmed() + u')';
}

} // namespace

fFindList::fFindList(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fFindList"));
    setWindowTitle(QStringLiteral("検索条件選択"));
    auto* v = new QVBoxLayout(this);
    m_grid = new FlexGrid(QStringLiteral("VsFind"), this);
    m_grid->setCols(3);
    m_grid->setRows(1);
    m_grid->setTextMatrix(0, 1, QStringLiteral("番号"));
    m_grid->setTextMatrix(0, 2, QStringLiteral("タイトル"));
    m_grid->setColKey(1, QStringLiteral("番号"));
    m_grid->setColKey(2, QStringLiteral("タイトル"));
    m_grid->setColHidden(1, true);
    m_grid->setColWidth(2, 4000);
    v->addWidget(m_grid, 1);
    auto* h = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral(" 選択"), this);
    ok->setObjectName(QStringLiteral("pbOK"));
    auto* cancel = new QPushButton(QStringLiteral(" 閉じる"), this);
    cancel->setObjectName(QStringLiteral("pbCancel"));
    h->addStretch();
    h->addWidget(ok);
    h->addWidget(cancel);
    v->addLayout(h);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (ChooseRow(m_grid->Row()))
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex&) {
        if (ChooseRow(m_grid->Row()))
            accept();
    });
    resize(480, 360);
}

void fFindList::setShowHook(std::function<void(fFindList&)> hook) { showHook() = std::move(hook); }

void fFindList::Show() {
    Title.clear();
    No = -1;
    LoadList();
    if (showHook()) {
        showHook()(*this);
        return;
    }
    exec();
}

void fFindList::LoadList() {
    m_grid->setRows(1);
    ldb::Database db;
    ldb::Recordset rs;
    try {
        mShellKt::OpenMainDatabase(db);
        rs = db.openRecordset(QStringLiteral("SELECT 番号,タイトル FROM ") +
                                  ldb::sqltext::bracketName(StoreTables::name(QStringLiteral("検索条件マスタ"))) +
                                  QStringLiteral(" WHERE 物件モード=? ORDER BY 番号"),
                              ldb::RecordsetKind::Snapshot, 0, {BukkenMode ? -1 : 0});
        while (!rs.eof()) {
            const int row = m_grid->Rows();
            m_grid->setRows(row + 1);
            m_grid->setTextMatrix(row, 1, rs[u"番号"].text());
            m_grid->setTextMatrix(row, 2, rs[u"タイトル"].text());
            rs.moveNext();
        }
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("検索条件選択"), .procedure = QStringLiteral("fFindList.LoadList")});
    }
    mShellKt::CloseObjects(db, rs);
    if (m_grid->Rows() > 1)
        m_grid->setRow(1);
}

bool fFindList::ChooseRow(int row) {
    if (row < 1 || row >= m_grid->Rows())
        return false;
    bool ok = false;
    const qint32 number = m_grid->TextMatrix(row, 1).toInt(&ok);
    if (!ok)
        return false;
    const QString copy = SysPath + QStringLiteral("find") + StoreTables::SelectNumber() + u'\\' +
                         (BukkenMode ? QStringLiteral("b") : QString()) + QString::number(number) + QStringLiteral(".ini");
    const QString source = AppEnv::nativePath(copy);
    if (!QFileInfo(source).isFile())
        return false;
    ldb::Database db;
    ldb::Recordset rs;
    QString statement;
    mShellKt::OpenMainDatabase(db);
    rs = db.openRecordset(QStringLiteral("SELECT 検索SQL FROM ") +
                              ldb::sqltext::bracketName(StoreTables::name(QStringLiteral("検索条件マスタ"))) +
                              QStringLiteral(" WHERE 番号=? AND 物件モード=?"),
                          ldb::RecordsetKind::Snapshot, 0, {number, BukkenMode ? -1 : 0});
    if (!rs.eof())
        statement = rs[u"検索SQL"].text();
    mShellKt::CloseObjects(db, rs);
    if (statement.isEmpty())
        return false;
    const QString target = AppEnv::nativePath(FileName);
    QFile::remove(target);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::copy(source, target);
    sql = withCondition(statement, AddSQL);
    Title = m_grid->TextMatrix(row, 2);
    No = number;
    return true;
}
