// The search-condition group register: tab 1, the groups and their members.
#include "webui/fSearchGr.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/os/ProcessFiles.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "webui/fSearchGrRequest.h"

namespace {

const QString kBaseName = QStringLiteral("新しいグループ名");
const char* const kFieldNames[] = {"txtGrName", "txtTitleGr", "txtNameGr", "txtDescriptionGr"};
const char16_t* const kColumns[] = {u"グループ名", u"タイトル", u"表示名", u"説明"};

void showError(const AppError& e, QWidget* parent) {
    MsgBox::show(QStringLiteral("ErrNumber：") + QString::number(e.number()) + QStringLiteral("\r\nErrDescription：")
                     + e.description(),
                 MsgBox::vbOKOnly | MsgBox::vbCritical, QStringLiteral("エラー情報"), parent);
}

} // namespace

void fSearchGr::registerWindow() {
    WindowRegistry::registerFactory<fSearchGrRequest>([](const FeatureRequest& from, const fSearchGrRequest&) -> QWidget* {
        fSearchGr w(from.menu);
        w.exec();
        return nullptr;
    });
}

QString fSearchGr::IconPath(qint32 groupNumber) {
    return AppFolder() + QStringLiteral("Html\\option\\srch\\searchgr") + QString::number(groupNumber) + QStringLiteral(".jpg");
}

fSearchGr::fSearchGr(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fSearchGr"));
    setWindowTitle(QStringLiteral("検索条件グループ設定"));
    buildControls();
    LoadGroupData();
    if (m_list->count() > 0)
        selectPosition(0);
    else
        EnableGroupFields(false);
}

void fSearchGr::buildControls() {
    auto* top = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("ssSys"));
    top->addWidget(tabs, 1);
    auto* page = new QWidget(tabs);
    tabs->addTab(page, QStringLiteral("検索条件グループ"));
    auto* grid = new QGridLayout(page);

    auto* modes = new QHBoxLayout;
    modes->addWidget(new QLabel(QStringLiteral("モード切替"), page));
    auto* group = new QButtonGroup(this);
    const QStringList kinds{QStringLiteral("居住用"), QStringLiteral("事業用"), QStringLiteral("駐車場")};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QToolButton(page);
        b->setObjectName(QStringLiteral("opSyu(%1)").arg(i));
        b->setText(kinds[i]);
        b->setCheckable(true);
        group->addButton(b, i);
        modes->addWidget(b);
        m_kinds << b;
        connect(b, &QToolButton::toggled, this, [this, i](bool down) {
            if (down && !m_switching)
                SwitchKind(i);
        });
    }
    {
        const QSignalBlocker quiet(m_kinds[0]);
        m_kinds[0]->setChecked(true);
    }
    for (int i = 0; i < 3; ++i)
        m_kinds[i]->setStyleSheet(i == 0 ? QStringLiteral("background-color: #FFFFFF;")
                                         : QStringLiteral("background-color: #E0E0E0;"));
    modes->addStretch();
    grid->addLayout(modes, 0, 0, 1, 2);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("検索条件グループ一覧"), page));
    m_list = new QListWidget(page);
    m_list->setObjectName(QStringLiteral("lstSearchGrList"));
    left->addWidget(m_list, 1);
    auto* listButtons = new QHBoxLayout;
    const struct {
        const char* name;
        const char16_t* caption;
    } buttons[] = {{"pbNew", u"新規作成"}, {"pbDelete", u"削除する"}, {"pbSignUp", u"▲"}, {"pbSignDown", u"▼"}};
    for (const auto& b : buttons) {
        auto* p = new QPushButton(QString::fromUtf16(b.caption), page);
        p->setObjectName(QString::fromLatin1(b.name));
        p->setAutoDefault(false);
        listButtons->addWidget(p);
    }
    left->addLayout(listButtons);
    left->addWidget(new QLabel(QStringLiteral("所属検索条件一覧"), page));
    m_members = new FlexGrid(QStringLiteral("VSFGridSrchGr"), page);
    m_members->setCols(3);
    m_members->setRows(1);
    m_members->setTextMatrix(0, 1, QStringLiteral("所属"));
    m_members->setTextMatrix(0, 2, QStringLiteral("検索条件"));
    m_members->setColWidth(1, 600);
    m_members->setColWidth(2, 3600);
    left->addWidget(m_members, 2);
    left->addWidget(new QLabel(QStringLiteral("グループに属している検索条件は灰色に表示されます。"), page));
    grid->addLayout(left, 1, 0);

    auto* right = new QGridLayout;
    right->addWidget(new QLabel(QStringLiteral("グループ公開"), page), 0, 0);
    m_hp = new QToolButton(page);
    m_hp->setObjectName(QStringLiteral("spHP"));
    m_hp->setCheckable(true);
    right->addWidget(m_hp, 0, 1);
    connect(m_hp, &QToolButton::toggled, this, [this](bool down) {
        m_hp->setText(down ? QStringLiteral("公開") : QStringLiteral("非公開"));
        m_hp->setStyleSheet(down ? QStringLiteral("background-color: #FFC0C0;") : QStringLiteral("background-color: #80FF80;"));
    });
    m_hp->setText(QStringLiteral("非公開"));
    for (int i = 0; i < 4; ++i) {
        right->addWidget(new QLabel(QString::fromUtf16(kColumns[i]), page), i + 1, 0);
        auto* box = new QLineEdit(page);
        box->setObjectName(QString::fromLatin1(kFieldNames[i]));
        box->setMaxLength(255);
        right->addWidget(box, i + 1, 1);
        m_fields << box;
        // The forbidden characters go at once; the description stays one line.
        connect(box, &QLineEdit::textEdited, this, [box, i] {
            QString t = box->text();
            if (i == 3)
                t = mShellKt::RemoveNewLines(t, true);
            for (QChar c : {u'|', u'\'', u'['})
                t.remove(c);
            if (t != box->text()) {
                const int caret = qMin(box->cursorPosition(), int(t.size()));
                box->setText(t);
                box->setCursorPosition(caret);
            }
        });
    }
    right->setRowStretch(6, 1);
    grid->addLayout(right, 1, 1);

    auto* bottom = new QHBoxLayout;
    m_saved = new QLabel(QStringLiteral("保存しました。"), this);
    m_saved->setObjectName(QStringLiteral("lblSave(0)"));
    m_saved->setVisible(false);
    bottom->addWidget(m_saved);
    bottom->addStretch();
    m_save = new QPushButton(QStringLiteral(" 保存"), this);
    m_save->setObjectName(QStringLiteral("pbSave"));
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setObjectName(QStringLiteral("pbClose"));
    m_save->setAutoDefault(false);
    close->setAutoDefault(false);
    bottom->addWidget(m_save);
    bottom->addWidget(close);
    top->addLayout(bottom);
    m_savedTimer = new QTimer(this);
    m_savedTimer->setObjectName(QStringLiteral("tmrSave"));
    m_savedTimer->setSingleShot(true);
    connect(m_savedTimer, &QTimer::timeout, m_saved, &QLabel::hide);

    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            OpenGroup(row);
    });
    connect(findChild<QPushButton*>(QStringLiteral("pbNew")), &QPushButton::clicked, this, [this] { NewGroup(); });
    connect(findChild<QPushButton*>(QStringLiteral("pbDelete")), &QPushButton::clicked, this, [this] { DeleteGroup(); });
    connect(findChild<QPushButton*>(QStringLiteral("pbSignUp")), &QPushButton::clicked, this, [this] { MoveGroup(+1); });
    connect(findChild<QPushButton*>(QStringLiteral("pbSignDown")), &QPushButton::clicked, this, [this] { MoveGroup(-1); });
    connect(m_save, &QPushButton::clicked, this, [this] { SaveGroup(); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(m_members, &FlexGrid::Click, this, [this] { ToggleMember(m_members->Row()); });
    resize(900, 600);
}

QLineEdit* fSearchGr::field(const QString& name) const { return findChild<QLineEdit*>(name); }

int fSearchGr::ShownKind() const { return m_kinds[0]->isChecked() ? 0 : m_kinds[1]->isChecked() ? 1 : 2; }

void fSearchGr::LoadGroupData() {
    m_list->clear();
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT MAX(グループ番号) AS 最大 FROM 検索条件グループマスタ"),
                                             ldb::RecordsetKind::Snapshot);
        m_highestNumber = rs.eof() ? 0 : rs[u"最大"].value().toInt();
        rs.close();
    } catch (const AppError& e) {
        showError(e, this);
    }
    db.close();
    LoadGroupList();
    LoadMemberGrid();
}

void fSearchGr::LoadGroupList() {
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    m_highestOrder = 0;
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT グループ番号, グループ名, 表示順 FROM 検索条件グループマスタ"
                                                            " WHERE 種別=? ORDER BY 表示順"),
                                             ldb::RecordsetKind::Snapshot, 0, {ShownKind()});
        for (; !rs.eof(); rs.moveNext()) {
            auto* item = new QListWidgetItem(rs[u"グループ名"].text(), m_list);
            item->setData(Qt::UserRole, rs[u"グループ番号"].value().toInt());
            m_highestOrder = qMax(m_highestOrder, rs[u"表示順"].value().toInt());
        }
        rs.close();
    } catch (const AppError& e) {
        showError(e, this);
    }
    db.close();
}

void fSearchGr::LoadMemberGrid() {
    m_members->setRows(1);
    m_loadedTicks.clear();
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 番号, タイトル, グループ番号 FROM 検索条件マスタ"
                                                            " WHERE 物件モード=-1 AND 物件種別=? AND ページ公開<>0 ORDER BY 並び順"),
                                             ldb::RecordsetKind::Snapshot, 0, {ShownKind()});
        for (; !rs.eof(); rs.moveNext()) {
            const int row = m_members->AddItem(QStringLiteral("False\t") + rs[u"タイトル"].text());
            m_members->setRowHeight(row, 300);
            m_members->setCellData(row, 0, rs[u"番号"].value().toInt());
            m_members->setCellForeColor(row, 2, rs[u"グループ番号"].value().toInt() != 0 ? 0xC0C0C0 : 0);
            m_loadedTicks << false;
        }
        rs.close();
    } catch (const AppError& e) {
        showError(e, this);
    }
    db.close();
}

void fSearchGr::EnableGroupFields(bool on) {
    m_members->setEnabled(on);
    for (QLineEdit* box : m_fields) {
        box->setEnabled(on);
        box->setStyleSheet(on ? QString() : QStringLiteral("background-color: #E0E0E0;"));
    }
    for (const char* name : {"pbDelete", "pbSignUp", "pbSignDown"})
        findChild<QPushButton*>(QString::fromLatin1(name))->setEnabled(on);
    m_save->setEnabled(on);
    m_hp->setEnabled(on);
}

void fSearchGr::ClearGroupFields() {
    for (QLineEdit* box : m_fields)
        box->clear();
    m_loaded = {QString(), QString(), QString(), QString()};
    m_hp->setChecked(false);
    m_loadedHp = false;
    m_groupShown = true;
}

bool fSearchGr::IsGroupChanged() const {
    if (!m_groupShown || m_openNumber == 0)
        return false;
    if (m_hp->isChecked() != m_loadedHp)
        return true;
    for (int i = 0; i < 4; ++i)
        if (m_fields[i]->text() != m_loaded.value(i))
            return true;
    for (int r = 1; r < m_members->Rows(); ++r)
        if ((m_members->TextMatrix(r, 1) == u"True") != m_loadedTicks.value(r - 1))
            return true;
    return false;
}

void fSearchGr::askToSave() {
    if (MsgBox::show(QStringLiteral("内容が変更されています。\r\n変更した内容を保存しますか？"),
                     MsgBox::vbYesNo | MsgBox::vbQuestion, QStringLiteral("変更確認"), this)
        == MsgBox::vbYes)
        SaveGroup();
}

void fSearchGr::selectPosition(int position) {
    m_list->setCurrentRow(position);
    if (m_list->currentRow() == position && m_openPosition != position)
        OpenGroup(position);
}

void fSearchGr::OpenGroup(int position) {
    if (position < 0 || position >= m_list->count())
        return;
    if (m_groupShown && m_openNumber != 0) {
        if (position == m_openPosition) {
            m_fields[0]->setFocus();
            return;
        }
        if (IsGroupChanged()) {
            const qint32 target = m_list->item(position)->data(Qt::UserRole).toInt();
            askToSave();
            // The save reloads the list: find the chosen group again by its number.
            for (int i = 0; i < m_list->count(); ++i)
                if (m_list->item(i)->data(Qt::UserRole).toInt() == target)
                    position = i;
        }
    }
    const qint32 number = m_list->item(position)->data(Qt::UserRole).toInt();
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 検索条件グループマスタ WHERE グループ番号=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {number});
        if (!rs.eof()) {
            m_loaded.clear();
            for (int i = 0; i < 4; ++i) {
                m_fields[i]->setText(rs[kColumns[i]].text());
                m_loaded << m_fields[i]->text();
            }
            m_hp->setChecked(rs[u"HP表示"].value().toInt() != 0);
            m_loadedHp = m_hp->isChecked();
            m_groupShown = true;
            m_openNumber = number;
        }
        rs.close();
        QList<qint32> members;
        ldb::Recordset ms = db.openRecordset(QStringLiteral("SELECT 番号 FROM 検索条件マスタ WHERE 物件モード=-1 AND グループ番号=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {number});
        for (; !ms.eof(); ms.moveNext())
            members << ms[u"番号"].value().toInt();
        ms.close();
        for (int r = 1; r < m_members->Rows(); ++r) {
            const bool in = members.contains(m_members->CellData(r, 0).toInt());
            m_members->setTextMatrix(r, 1, in ? QStringLiteral("True") : QStringLiteral("False"));
            m_loadedTicks[r - 1] = in;
        }
    } catch (const AppError& e) {
        showError(e, this);
    }
    db.close();
    m_openPosition = position;
    {
        const QSignalBlocker quiet(m_list);
        m_list->setCurrentRow(position);
    }
    EnableGroupFields(true);
    m_fields[0]->setFocus();
}

void fSearchGr::ToggleMember(int row) {
    if (!m_members->isEnabled() || row < 1 || row >= m_members->Rows())
        return;
    m_members->setTextMatrix(row, 1, m_members->TextMatrix(row, 1) == u"True" ? QStringLiteral("False")
                                                                              : QStringLiteral("True"));
}

void fSearchGr::NewGroup() {
    if (IsGroupChanged())
        askToSave();
    ldb::Database db;
    qint32 number = 0;
    QString name = kBaseName;
    try {
        mShellKt::OpenMainDatabase(db);
        ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
        QStringList names;
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT グループ名 FROM 検索条件グループマスタ"),
                                             ldb::RecordsetKind::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            if (rs[u"グループ名"].text().startsWith(kBaseName))
                names << rs[u"グループ名"].text();
        rs.close();
        if (names.contains(kBaseName))
            for (int n = 1; n <= 10000000; ++n) {
                const QString candidate = kBaseName + u'(' + QString::number(n) + u')';
                if (!names.contains(candidate)) {
                    name = candidate;
                    break;
                }
            }
        // Another window may have made groups since this one opened.
        ldb::Recordset mx = db.openRecordset(QStringLiteral("SELECT MAX(グループ番号) AS 最大 FROM 検索条件グループマスタ"),
                                             ldb::RecordsetKind::Snapshot);
        const qint32 stored = mx.eof() ? 0 : mx[u"最大"].value().toInt();
        mx.close();
        number = qMax(m_highestNumber, stored) + 1;
        db.execute(QStringLiteral("INSERT INTO 検索条件グループマスタ (グループ番号, グループ名, タイトル, 表示名, 説明, HP表示,"
                                  " 表示順, 種別) VALUES (?,?,'','','',0,?,?)"),
                   {number, name, m_highestOrder + 1, ShownKind()});
        tx.commit();
        m_highestNumber = number;
    } catch (const AppError& e) {
        db.close();
        showError(e, this);
        return;
    }
    db.close();
    // The icon follows the commit: the first picture of the pool, copied beside and renamed.
    const QString pool = AppEnv::nativePath(AppFolder() + QStringLiteral("Icon\\srchgr"));
    const QStringList pictures = QDir(pool).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
    const QString target = AppEnv::nativePath(IconPath(number));
    QDir().mkpath(QFileInfo(target).absolutePath());
    if (!pictures.isEmpty())
        ProcessFiles::copyInto(pool + u'/' + pictures.first(), target);
    LoadGroupList();
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->data(Qt::UserRole).toInt() == number) {
            m_openPosition = -1;
            selectPosition(i);
        }
}

void fSearchGr::DeleteGroup() {
    const int position = m_list->currentRow();
    if (position < 0) {
        MsgBox::show(QStringLiteral("検索条件グループを選択してください！"), MsgBox::vbOKOnly | MsgBox::vbInformation,
                     QStringLiteral("検索条件グループ未選択"), this);
        return;
    }
    if (MsgBox::show(m_list->item(position)->text() + QStringLiteral(" を削除しますが、よろしいですか？"),
                     MsgBox::vbYesNo | MsgBox::vbInformation, QStringLiteral("削除します"), this)
        != MsgBox::vbYes)
        return;
    const qint32 number = m_list->item(position)->data(Qt::UserRole).toInt();
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        ldb::Transaction tx(db);
        db.execute(QStringLiteral("DELETE FROM 検索条件グループマスタ WHERE グループ番号=?"), {number});
        db.execute(QStringLiteral("UPDATE 検索条件マスタ SET グループ番号=0 WHERE グループ番号=?"), {number});
        tx.commit();
    } catch (const AppError& e) {
        db.close();
        showError(e, this);
        return;
    }
    db.close();
    const QString icon = AppEnv::nativePath(IconPath(number));
    if (QFile::exists(icon)) {
        QFile::setPermissions(icon, QFile::permissions(icon) | QFile::WriteOwner);
        QFile::remove(icon);
    }
    m_openNumber = 0;
    m_openPosition = -1;
    LoadGroupList();
    LoadMemberGrid();
    if (m_list->count() == 0) {
        ClearGroupFields();
        EnableGroupFields(false);
    } else {
        selectPosition(position > 0 ? position - 1 : 0);
    }
}

bool fSearchGr::SaveGroup() {
    SaveGroupOrder();
    const int position = m_list->currentRow();
    if (position < 0 || m_openNumber == 0) {
        MsgBox::show(QStringLiteral("検索条件グループを選択してください！"), MsgBox::vbOKOnly | MsgBox::vbInformation,
                     QStringLiteral("検索条件グループ未選択"), this);
        return false;
    }
    const qint32 number = m_openNumber;
    const QString name = m_fields[0]->text();
    ldb::Database db;
    bool written = false;
    try {
        mShellKt::OpenMainDatabase(db);
        bool clash = false;
        {
            ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT グループ番号 FROM 検索条件グループマスタ WHERE グループ名=?"),
                                                 ldb::RecordsetKind::Snapshot, 0, {name});
            for (; !rs.eof(); rs.moveNext())
                if (rs[u"グループ番号"].value().toInt() != number)
                    clash = true;
            rs.close();
        }
        if (clash) {
            db.close();
            MsgBox::show(QStringLiteral("同じ名前のグループが存在します。\r\n違うグループ名を設定してください。"),
                         MsgBox::vbOKOnly | MsgBox::vbInformation, QStringLiteral("グループ名重複"), this);
            m_fields[0]->setFocus();
            return false;
        }
        ldb::Transaction tx(db);
        written = db.execute(QStringLiteral("UPDATE 検索条件グループマスタ SET タイトル=?, 表示名=?, HP表示=?, 説明=?, グループ名=?"
                                            " WHERE グループ番号=?"),
                             {m_fields[1]->text(), m_fields[2]->text(), m_hp->isChecked() ? -1 : 0, m_fields[3]->text(),
                              name, number})
                  > 0;
        // Memberships only for a group that is still there; rows by the saved search's number.
        if (written)
            for (int r = 1; r < m_members->Rows(); ++r) {
                const bool ticked = m_members->TextMatrix(r, 1) == u"True";
                if (ticked != m_loadedTicks.value(r - 1))
                    db.execute(QStringLiteral("UPDATE 検索条件マスタ SET グループ番号=? WHERE 物件モード=-1 AND 番号=?"),
                               {ticked ? number : 0, m_members->CellData(r, 0).toInt()});
            }
        tx.commit();
    } catch (const AppError& e) {
        db.close();
        showError(e, this);
        return false;
    }
    db.close();
    if (!written) {
        // Deleted by another window meanwhile: no notice; the list again, the fields kept.
        m_openNumber = 0;
        m_openPosition = -1;
        LoadGroupList();
        return false;
    }
    for (int i = 0; i < 4; ++i)
        m_loaded[i] = m_fields[i]->text();
    m_loadedHp = m_hp->isChecked();
    LoadGroupList();
    LoadMemberGrid();
    m_openPosition = -1;
    if (position < m_list->count())
        selectPosition(position);
    ShowSavedNotice();
    return true;
}

void fSearchGr::SaveGroupOrder() {
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        ldb::Transaction tx(db);
        for (int i = 0; i < m_list->count(); ++i)
            db.execute(QStringLiteral("UPDATE 検索条件グループマスタ SET 表示順=? WHERE グループ番号=?"),
                       {i + 1, m_list->item(i)->data(Qt::UserRole).toInt()});
        tx.commit();
    } catch (const AppError& e) {
        showError(e, this);
    }
    db.close();
}

void fSearchGr::MoveGroup(int direction) {
    const int row = m_list->currentRow();
    const int other = row - direction;
    if (row < 0 || other < 0 || other >= m_list->count())
        return;
    {
        const QSignalBlocker quiet(m_list);
        QListWidgetItem* item = m_list->takeItem(row);
        m_list->insertItem(other, item);
        m_list->setCurrentRow(other);
    }
    m_openPosition = other;
}

void fSearchGr::SwitchKind(int kind) {
    if (IsGroupChanged())
        askToSave();
    SaveGroupOrder();
    for (int i = 0; i < 3; ++i)
        m_kinds[i]->setStyleSheet(i == kind ? QStringLiteral("background-color: #FFFFFF;")
                                            : QStringLiteral("background-color: #E0E0E0;"));
    m_openPosition = -1;
    ClearGroupFields();
    m_openNumber = 0;
    LoadGroupList();
    LoadMemberGrid();
    if (m_list->count() > 0)
        selectPosition(0);
    else
        EnableGroupFields(false);
}

void fSearchGr::ShowSavedNotice() {
    m_saved->setVisible(true);
    m_savedTimer->start(3500);
}

void fSearchGr::closeEvent(QCloseEvent* e) {
    try {
        if (IsGroupChanged()
            && MsgBox::show(QStringLiteral("内容が変更されています。\r\n変更した内容を保存しますか？"),
                            MsgBox::vbYesNo | MsgBox::vbQuestion, QStringLiteral("変更確認"), this)
                   == MsgBox::vbYes)
            SaveGroup();
        SaveGroupOrder();
    } catch (const AppError&) {
        // The window always closes; the saves reported their own errors.
    }
    e->accept();
}
