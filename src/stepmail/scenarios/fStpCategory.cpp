#include "stepmail/scenarios/fStpCategory.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

#include "core/dialogs/dItemsEdit.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "stepmail/scenarios/ScenarioWindows.h"
#include "stepmail/shared/mStepmailHelper.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mVSFlex.h"
#include "core/syslib/SysLib_windows.h"
#include "ui/WaitPointer.h"

namespace {

constexpr int kNameCol = 1;

std::function<void(fStpCategory&)>& showHook() {
    static std::function<void(fStpCategory&)> hook;
    return hook;
}

void reportError(const AppError& e, const QString& procedure, const QString& caption) {
    Logger().WarnOut(procedure, e.number(), e.description(), e.source());
    if (e.number() != 3050)
        showError(e, {.title = caption, .lineBreak = QStringLiteral("\r\n")});
}

} // namespace

fStpCategory::fStpCategory(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fStpCategory"));
    setWindowTitle(QStringLiteral("ステップメール - 区分設定"));
    auto* layout = new QGridLayout(this);
    VSFlexGrid1 = new FlexGrid(QStringLiteral("VSFlexGrid1"), this);
    // Column 0 is the grid's fixed column: the row numbers.
    QList<FlexGridModel::Column> cols(3);
    cols[0].key = QStringLiteral("Name");
    cols[0].caption = QStringLiteral("区分名");
    cols[0].width = 3200;
    cols[1].key = QStringLiteral("Key");
    cols[1].hidden = true;
    cols[2].key = QStringLiteral("Order");
    cols[2].hidden = true;
    cols[2].dataType = FlexGrid::DTLong;
    VSFlexGrid1->setColumns(cols);
    VSFlexGrid1->setRows(1);
    VSFlexGrid1->setSelectionMode(FlexGrid::SelByRow);
    VSFlexGrid1->installEventFilter(this);
    layout->addWidget(VSFlexGrid1, 0, 0, 6, 1);
    auto button = [&](const char* name, const QString& caption, int row, void (fStpCategory::*slot)()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        layout->addWidget(b, row, 1);
        connect(b, &QPushButton::clicked, this, slot);
    };
    button("pbAppend", QStringLiteral("追加"), 0, &fStpCategory::pbAppend_Click);
    button("pbEdit", QStringLiteral("名称変更"), 1, &fStpCategory::pbEdit_Click);
    button("pbDelete", QStringLiteral("削除"), 2, &fStpCategory::pbDelete_Click);
    button("pbUp", QStringLiteral("↑"), 3, &fStpCategory::pbUp_Click);
    button("pbDown", QStringLiteral("↓"), 4, &fStpCategory::pbDown_Click);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("pbOk"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("pbCancel"));
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    layout->addLayout(bottom, 6, 0, 1, 2);
    connect(ok, &QPushButton::clicked, this, &fStpCategory::pbOk_Click);
    connect(cancel, &QPushButton::clicked, this, &fStpCategory::pbCancel_Click);
    connect(VSFlexGrid1, &FlexGrid::DblClick, this, [this] {
        if (VSFlexGrid1->MouseRow() >= 1 && VSFlexGrid1->Col() == kNameCol)
            pbEdit_Click();
    });
    m_nameEditor = [this](QString& name, cSubItems& items, const QString& title) {
        dItemsEdit dlg(this);
        return dlg.ShowDlg(name, items, title);
    };
    setFont(QFont(QStringLiteral("Meiryo UI"), 9));
}

void fStpCategory::registerWindow() {
    WindowRegistry::registerFactory<fStpCategoryRequest>(
        [](const FeatureRequest& from, const fStpCategoryRequest& r) -> QWidget* {
            const bool saved = ShowDlg(r.owner != nullptr ? r.owner : from.menu);
            if (r.saved != nullptr)
                *r.saved = saved;
            return nullptr;
        });
}

void fStpCategory::setShowHook(std::function<void(fStpCategory&)> hook) { showHook() = std::move(hook); }

bool fStpCategory::ShowDlg(QWidget* owner) {
    WaitPointer wait;
    fStpCategory dlg(owner);
    dlg.Form_Load();
    wait.release();
    dlg.adjustSize();
    SysLib::CentreOnScreen(&dlg);
    if (showHook())
        showHook()(dlg);
    else
        dlg.exec();
    return dlg.saved();
}

bool fStpCategory::Form_Load() {
    m_items = cSubItems();
    m_items.setBaseOrder(1);
    const bool ok = ReadCategory();
    FillGrid();
    return ok;
}

bool fStpCategory::ReadCategory() {
    ldb::Database db;
    ldb::Recordset rs;
    try {
        mShellKt::OpenMainDatabase(db);
        rs = db.openRecordset(QStringLiteral("SELECT * FROM ステップメール区分マスタ WHERE 分割番号=? ORDER BY 表示順, 区分ID"),
                              ldb::RecordsetKind::Snapshot, 0, {mStepmailHelper::StoreNumber()});
        for (int d = 1; !rs.eof(); rs.moveNext(), ++d) {
            const cSubItems::Entry item = m_items.Add(QString::number(d), rs[u"区分名"].text());
            item->setNumber(std::int32_t(rs[u"区分ID"].toLong(0)));
            item->setOrder(std::int32_t(rs[u"表示順"].toLong(0)));
        }
        mShellKt::CloseObjects(db, rs);
        return true;
    } catch (const AppError& e) {
        mShellKt::CloseObjects(db, rs);
        reportError(e, QStringLiteral("fStpCategory.ReadCategory"), QStringLiteral("区分取得失敗"));
        return false;
    }
}

void fStpCategory::FillGrid() {
    VSFlexGrid1->setRedraw(0);
    VSFlexGrid1->setRows(1);
    int n = 0;
    for (const cSubItems::Entry& item : m_items) {
        const int row = VSFlexGrid1->AddItem(item->Name() + QLatin1Char('\t') + item->Key() + QLatin1Char('\t') +
                                             QString::number(item->Order()));
        VSFlexGrid1->setTextMatrix(row, 0, QString::number(++n));
    }
    if (VSFlexGrid1->Rows() > 1) {
        VSFlexGrid1->Sort(3, FlexGrid::SortAscending);
        VSFlexGrid1->Select(1, kNameCol);
    }
    VSFlexGrid1->setRedraw(1);
    RenumberRows();
}

void fStpCategory::RenumberRows() {
    if (VSFlexGrid1->Rows() <= 1)
        return;
    VSFlexGrid1->setRedraw(0);
    for (int r = 1; r < VSFlexGrid1->Rows(); ++r)
        VSFlexGrid1->setTextMatrix(r, 0, QString::number(r));
    VSFlexGrid1->setRedraw(1);
}

cSubItems::Entry fStpCategory::currentItem() {
    const int row = VSFlexGrid1->Row();
    if (row < 1 || row >= VSFlexGrid1->Rows())
        return nullptr;
    return m_items.findItem(0, VSFlexGrid1->TextMatrix(row, 2));
}

void fStpCategory::pbEdit_Click() {
    const cSubItems::Entry item = currentItem();
    if (!item)
        return;
    QString name = item->Name();
    if (m_nameEditor(name, m_items, QStringLiteral("区分名変更")) != 0) {
        VSFlexGrid1->setFocus();
        return;
    }
    if (name == item->Name())
        return;
    item->setName(name);
    item->setAction(item->Action() | 1);
    VSFlexGrid1->setTextMatrix(VSFlexGrid1->Row(), kNameCol, name);
}

void fStpCategory::pbAppend_Click() {
    QString name;
    if (m_nameEditor(name, m_items, QStringLiteral("区分追加")) != 0) {
        VSFlexGrid1->setFocus();
        return;
    }
    const QString key = QString::number(m_items.MaxProperty(2) + 1);
    const std::int32_t order = m_items.MaxProperty(1) + 1;
    const cSubItems::Entry item = m_items.Add(key, name);
    item->setNumber(-1);
    item->setOrder(order);
    item->setAction(item->Action() | 2);
    const int row = VSFlexGrid1->AddItem(name + QLatin1Char('\t') + key + QLatin1Char('\t') + QString::number(order));
    VSFlexGrid1->Select(row, kNameCol);
    RenumberRows();
    VSFlexGrid1->ShowCell(row, kNameCol);
    VSFlexGrid1->setFocus();
}

void fStpCategory::pbDelete_Click() {
    const cSubItems::Entry item = currentItem();
    if (!item)
        return;
    const int answer = MsgBox::show(QStringLiteral("この区分 [ ") + item->Name() + QStringLiteral(" ] を削除します。よろしいですか？") +
                                        QStringLiteral("\r\n(この区分に割り当てたシナリオまたは原稿は【区分無し】となります。)　"),
                                    MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2,
                                    QStringLiteral("シナリオ区分削除"), this);
    if (answer != MsgBox::vbYes) {
        VSFlexGrid1->setFocus();
        return;
    }
    const int row = VSFlexGrid1->Row();
    VSFlexGrid1->setRowPosition(row, VSFlexGrid1->Rows() - 1);
    VSFlexGrid1->setRows(VSFlexGrid1->Rows() - 1);
    if (VSFlexGrid1->Rows() > 1) {
        const int current = qMin(row, VSFlexGrid1->Rows() - 1);
        VSFlexGrid1->Select(current, kNameCol);
        VSFlexGrid1->ShowCell(current, kNameCol);
    }
    item->setAction(item->Action() | 4);
    if (item->Action() > 5)
        m_items.Remove(item->Key());
    RenumberRows();
}

void fStpCategory::pbUp_Click() {
    const int row = VSFlexGrid1->Row();
    if (row <= 1 || row >= VSFlexGrid1->Rows())
        return;
    mVSFlex::MoveRowUp(m_items, *VSFlexGrid1, row, row);
    VSFlexGrid1->ShowCell(VSFlexGrid1->Row(), kNameCol);
    RenumberRows();
}

void fStpCategory::pbDown_Click() {
    const int row = VSFlexGrid1->Row();
    if (row < 1 || row >= VSFlexGrid1->Rows() - 1)
        return;
    mVSFlex::MoveRowDown(m_items, *VSFlexGrid1, row, row);
    VSFlexGrid1->ShowCell(VSFlexGrid1->Row(), kNameCol);
    RenumberRows();
}

bool fStpCategory::WriteCategory() {
    // Worked out from the tree without changing it: a failed write leaves the tree, its
    // deletions included, as it was, and OK again writes all of it.
    struct Write {
        cSubItems::Entry item;
        std::int32_t order;
    };
    QList<std::int32_t> deleted;
    QList<cSubItems::Entry> live;
    for (const cSubItems::Entry& item : m_items) {
        if (item->Action() & 4) {
            if (item->Number() > 0)
                deleted << item->Number();
        } else {
            live << item;
        }
    }
    QList<cSubItems::Entry> byOrder = live;
    std::stable_sort(byOrder.begin(), byOrder.end(),
                     [](const cSubItems::Entry& a, const cSubItems::Entry& b) { return a->Order() < b->Order(); });
    QHash<const cSubItem*, std::int32_t> newOrder;
    for (int i = 0; i < byOrder.size(); ++i)
        newOrder.insert(byOrder[i].get(), std::int32_t(i + 1));
    QList<Write> writes;
    for (const cSubItems::Entry& item : std::as_const(live)) {
        const std::int32_t order = newOrder.value(item.get());
        if ((item->Action() & 3) != 0 || order != item->Order())
            writes << Write{item, order};
    }

    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        const std::int32_t store = mStepmailHelper::StoreNumber();
        const QVariant now = Clock::now(), user = WindowsUserName();
        ldb::Transaction tx(db);
        for (const std::int32_t id : std::as_const(deleted))
            db.execute(QStringLiteral("DELETE FROM ステップメール区分マスタ WHERE 区分ID=? AND 分割番号=?"), {id, store});
        for (const Write& w : std::as_const(writes)) {
            if (w.item->Action() & 2)
                db.execute(QStringLiteral("INSERT INTO ステップメール区分マスタ (区分名,表示順,分類,分割番号,更新日時,更新者) "
                                          "VALUES (?,?,0,?,?,?)"),
                           {w.item->Name(), w.order, store, now, user});
            // A row deleted meanwhile by another user fails the save: nothing is written
            // and the dialog stays open.
            else if (db.execute(QStringLiteral("UPDATE ステップメール区分マスタ SET 区分名=?,表示順=?,更新日時=?,更新者=? "
                                               "WHERE 区分ID=? AND 分割番号=?"),
                                {w.item->Name(), w.order, now, user, w.item->Number(), store})
                     == 0)
                ldb::dberr::raise(ldb::dberr::NoCurrentRecord, w.item->Name());
        }
        tx.commit();
        mShellKt::CloseObjects(db);
    } catch (const AppError& e) {
        mShellKt::CloseObjects(db);
        reportError(e, QStringLiteral("fStpCategory.WriteCategory"), QStringLiteral("区分保存失敗"));
        return false;
    }
    for (const cSubItems::Entry& item : std::as_const(live)) {
        item->setOrder(newOrder.value(item.get()));
        item->setAction(0);
    }
    for (const cSubItems::Entry& item : QList<cSubItems::Entry>(m_items.begin(), m_items.end()))
        if (item->Action() & 4)
            m_items.Remove(item->Key());
    return true;
}

void fStpCategory::pbOk_Click() {
    if (!WriteCategory())
        return;
    m_saved = true;
    m_closing = true;
    accept();
    m_closing = false;
}

bool fStpCategory::mayClose() {
    if (m_items.TotalActionCount() == 0)
        return true;
    return MsgBox::show(QStringLiteral("内容が変更されています。\r\nこのまま操作を続行すると変更した情報は失われます。\r\n\r\n"
                                       "操作を中止する場合は「いいえ」をクリックしてください。"),
                        MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                        QStringLiteral("変更内容未登録"), this) == MsgBox::vbYes;
}

void fStpCategory::pbCancel_Click() {
    if (!mayClose())
        return;
    m_saved = false;
    m_closing = true;
    QDialog::reject();
    m_closing = false;
}

void fStpCategory::reject() {
    if (m_closing) {
        QDialog::reject();
        return;
    }
    pbCancel_Click();
}

void fStpCategory::closeEvent(QCloseEvent* event) {
    if (m_closing || mayClose()) {
        const bool inside = m_closing;
        m_closing = true;
        QDialog::closeEvent(event);
        m_closing = inside;
        return;
    }
    event->ignore();
}

bool fStpCategory::eventFilter(QObject* watched, QEvent* event) {
    if (watched == VSFlexGrid1 && event->type() == QEvent::KeyPress && VSFlexGrid1->Col() == kNameCol &&
        VSFlexGrid1->Rows() > 1) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_F2: pbEdit_Click(); return true;
        case Qt::Key_Insert: pbAppend_Click(); return true;
        case Qt::Key_Delete: pbDelete_Click(); return true;
        default: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void fStpCategory::selectEntry(int index) { VSFlexGrid1->Select(index + 1, kNameCol); }

QStringList fStpCategory::names() const {
    QStringList out;
    for (int r = 1; r < VSFlexGrid1->Rows(); ++r)
        out << VSFlexGrid1->TextMatrix(r, kNameCol);
    return out;
}
