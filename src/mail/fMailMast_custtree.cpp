// The customer and agent tree ssCustTree: its panel (mode caption, sort buttons,
// search buttons, mode buttons and the owner option), the build of the tree from the
// customer or agent query with the mail counts of each node and, in full display, a
// node per mail, the mode switch and the sort order.
//
// The counts come from one grouped query per build (per 顧客番号 and フラグ), the mail
// nodes of the full display from one query over the kind's mails; both give each node
// the text, colour and children the per-node queries would.

#include "mail/fMailMast.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>

#include "core/accounts/cPassWord.h"
#include "ui/ChoiceView.h"
#include "ui/Ribbon.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "mail/mMail_pictures.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"

namespace {

const QColor kSortPressed(0xD0, 0xFF, 0xFF); // &HFFFFD0

QPixmap mailPicture(const QString& key) {
    const ImageList& pictures = mMail::MailPictures();
    return pictures.hasKey(key) ? pictures.picture(key) : QPixmap();
}

// The chosen node's picture: the customer mark on a highlighted ground.
QPixmap selectedCustPicture() {
    static const QPixmap picture = [] {
        const QPixmap base = mailPicture(QStringLiteral("CUST"));
        QPixmap p(base.isNull() ? QSize(16, 16) : base.size());
        p.fill(QColor(255, 230, 120));
        QPainter painter(&p);
        painter.drawPixmap(0, 0, base);
        painter.setPen(QColor(200, 120, 0));
        painter.drawRect(p.rect().adjusted(0, 0, -1, -1));
        return p;
    }();
    return picture;
}

QIcon custIcon() {
    static const QIcon icon = [] {
        QIcon i(mailPicture(QStringLiteral("CUST")));
        i.addPixmap(selectedCustPicture(), QIcon::Selected);
        return i;
    }();
    return icon;
}

template <class W>
W* named(const QString& name, W* w) {
    w->setObjectName(name);
    return w;
}

struct TreeNode {
    QTreeWidgetItem* item = nullptr;
    QString name;
    qint64 total = 0, unread = 0;
};

} // namespace

void fMailMast::buildCustTreePane(QWidget*& tools, QWidget*& tree, QWidget*& modes) {
    auto* custTools = named(QStringLiteral("pnlCustTree"), new QFrame);
    custTools->setAutoFillBackground(true);
    auto* grid = new QGridLayout(custTools);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setHorizontalSpacing(1);
    grid->setVerticalSpacing(1);
    auto* symbol = named(QStringLiteral("imgCustSymbol"), new QLabel);
    symbol->setPixmap(mailPicture(QStringLiteral("CUST")));
    grid->addWidget(symbol, 0, 0, 2, 1);
    grid->addWidget(named(QStringLiteral("lblCustTree"), new QLabel(QStringLiteral("顧客別"))), 0, 1, 2, 1);
    grid->setColumnStretch(1, 1);
    auto* sorts = new QButtonGroup(custTools);
    // A pressed sort button is released by a second click.
    for (int i = 0; i < 2; ++i) {
        QToolButton* sort = Ribbon::add(sorts, QStringLiteral("rbnSort"), i,
                                        i == 0 ? QStringLiteral("昇順") : QStringLiteral("降順"), {}, kSortPressed);
        connect(sort, &QAbstractButton::clicked, this, [this, i](bool pressed) { rbnSort_Click(i, pressed); });
        grid->addWidget(sort, i, 2);
    }
    Ribbon::releasable(sorts);
    auto* find = named(QStringLiteral("pbFind"), new QPushButton(QStringLiteral("絞込")));
    auto* open = named(QStringLiteral("pbOpen"), new QPushButton(QStringLiteral("呼出")));
    connect(find, &QPushButton::clicked, this, [this] { pbFind_Click(); });
    connect(open, &QPushButton::clicked, this, [this] { pbOpen_Click(); });
    grid->addWidget(find, 0, 3);
    grid->addWidget(open, 1, 3);

    auto* custTree = named(QStringLiteral("ssCustTree"), new ChoiceTree);
    custTree->setHeaderHidden(true);
    custTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    custTree->setContextMenuPolicy(Qt::CustomContextMenu);
    // Every change of the current node by the user is a choice (keys, a left press); a right press keeps the node
    // already chosen, which the menu acts on.
    connect(custTree, &ChoiceTree::nodeChosen, this, [this](QTreeWidgetItem* node) { CustTreeNodeClick(node); });
    connect(custTree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) {
        FillMailNodes(node);
        CustTreeExpand(node);
    });
    connect(custTree, &QTreeWidget::itemDoubleClicked, this, [this] { CustTreeDblClick(); });
    connect(custTree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { CustTreeMouseDown(2, at); });

    auto* modePanel = named(QStringLiteral("pnlChangeMode"), new QFrame);
    auto* mp = new QHBoxLayout(modePanel);
    mp->setContentsMargins(2, 2, 2, 2);
    mp->setSpacing(0);
    auto* modeButtons = new QHBoxLayout;
    modeButtons->setSpacing(0);
    auto* modeGroup = new QButtonGroup(modePanel);
    for (int i = 0; i < 2; ++i) {
        QToolButton* mode =
            Ribbon::add(modeGroup, QStringLiteral("rbnMode"), i, i == 0 ? QStringLiteral("顧客") : QStringLiteral("業者"));
        mode->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Only a click (or the restore's press) runs the mode's command.
        connect(mode, &QAbstractButton::clicked, this, [this, i] { rbnMode_Click(i); });
        modeButtons->addWidget(mode, 1);
    }
    auto* column = new QVBoxLayout;
    column->setSpacing(1);
    column->addLayout(modeButtons);
    auto* owner = named(QStringLiteral("chkOwner"), new QCheckBox(QStringLiteral("業者にオーナーを表示する")));
    connect(owner, &QCheckBox::clicked, this, [this] { chkOwner_Click(); });
    column->addWidget(owner);
    mp->addLayout(column);
    modeGroup->button(0)->setChecked(true);

    tools = custTools;
    tree = custTree;
    modes = modePanel;
}

QString fMailMast::CustMailCondition() {
    return QStringLiteral("((氏名 is not NULL and 氏名<>'') and ") +
           QStringLiteral("(Email is not NULL and Email<>'' and Email送信=True) or ") +
           QStringLiteral("(Email2 is not NULL and Email2<>'' and Email送信2=True) or ") +
           QStringLiteral("(Email3 is not NULL and Email3<>'' and Email送信3=True) or ") +
           QStringLiteral("(携帯Email is not NULL and 携帯Email<>'' and 携帯送信=True))");
}

QString fMailMast::CustTreeMailFilter() const {
    QString filter;
    if (m_selectAcount != nullptr && m_selectAcount->currentIndex() >= 0) {
        const qint64 account = qint64(VbConvert::Val(m_selectAcount->currentData().toString()));
        if (account >= 1)
            filter = QStringLiteral(" AND アカウントID=") + QString::number(account);
    }
    return filter + QStringLiteral(" and 保存フォルダ<>'削除済\\'");
}

QString fMailMast::CustTreeSql(const QString& baseSql, int kind, const QString& sort) const {
    QString sql;
    if (kind == 1) {
        // A stored search keeps its own OR: both sides are bracketed (its WHERE is found in capitals).
        if (!baseSql.isEmpty())
            sql = ldb::sqltext::andCondition(baseSql, CustMailCondition(), Qt::CaseSensitive);
        else
            sql = QStringLiteral("SELECT 顧客番号,氏名,Email,Email2,Email3,Email送信,Email送信2,Email送信3,携帯Email,携帯送信 FROM ") +
                  StoreTables::name(QStringLiteral("顧客マスタ")) + QStringLiteral(" WHERE ") + CustMailCondition();
        return sql + (sort.isEmpty() ? OrderMode() : sort);
    }
    if (!baseSql.isEmpty())
        sql = ldb::sqltext::andCondition(baseSql, QStringLiteral("業者Email is not NULL and 業者Email<>''"), Qt::CaseSensitive);
    else if (auto* owner = findChild<QCheckBox*>(QStringLiteral("chkOwner")); owner && owner->isChecked())
        sql = QStringLiteral("SELECT 業者No,業者名,業者Email FROM 業者マスタ WHERE 業者Email is not NULL and 業者Email<>''");
    else
        sql = QStringLiteral("SELECT 業者No,業者名,業者Email FROM 業者マスタ WHERE (業者種別>=1 AND 業者種別 <> 4) And "
                             "業者Email is not NULL and 業者Email<>''");
    return sql + (sort.isEmpty() ? QStringLiteral(" ORDER BY 業者No") : sort);
}

bool fMailMast::CustomerMode() const {
    auto* mode = findChild<QAbstractButton*>(QStringLiteral("rbnMode(0)"));
    return mode == nullptr || mode->isChecked();
}

bool fMailMast::EasyMode() const {
    QAction* easy = tool(QStringLiteral("ID_EASY_MODE"));
    return easy != nullptr && easy->isChecked();
}

QString fMailMast::CustTreeCaption() const {
    auto* caption = findChild<QLabel*>(QStringLiteral("lblCustTree"));
    return caption ? caption->text() : QString();
}

void fMailMast::MakeCustTree(QString strSQL, int intCallDataType, QString strSelectFolder, int enmMode,
                             QString strSort) {
    QTreeWidget* tree = custTree();
    if (tree == nullptr)
        return;
    const bool easy = enmMode == 1 || (enmMode == 2 && EasyMode());
    const int kind = intCallDataType;
    ldb::Database mainDb, mailDb;
    ldb::Recordset rs;
    bool busy = false;
    std::vector<TreeNode> nodes;
    int added = 0; // nodes already in the tree
    auto finish = [&] {
        if (busy) {
            tree->setUpdatesEnabled(true);
            QApplication::restoreOverrideCursor();
            busy = false;
        }
        mShellKt::CloseObjects(mainDb, rs, mailDb);
    };
    auto addPending = [&] {
        QList<QTreeWidgetItem*> items;
        for (size_t i = size_t(added); i < nodes.size(); ++i)
            items << nodes[i].item;
        tree->addTopLevelItems(items);
        added = int(nodes.size());
    };
    try {
        mShellKt::OpenMainDatabase(mainDb, false);
        mShellKt::OpenMainDatabase(mailDb, true);
        const QString filter = CustTreeMailFilter();
        rs = mainDb.openRecordset(CustTreeSql(strSQL, kind, strSort), ldb::RecordsetKind::ForwardOnly);
        if (rs.eof()) {
            tree->clear();
            finish();
            return;
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        tree->setUpdatesEnabled(false);
        busy = true;
        tree->clear();
        const ldb::Field fKey = rs.field(kind == 1 ? QStringLiteral("顧客番号") : QStringLiteral("業者No"));
        const ldb::Field fName = rs.field(kind == 1 ? QStringLiteral("氏名") : QStringLiteral("業者名"));
        QHash<qint64, int> index;
        const QIcon icon = custIcon();
        for (; !rs.eof(); rs.moveNext()) {
            const qint64 key = fKey.toLong();
            if (index.contains(key)) {
                // Node keys are unique in the tree.
                throw VbError(35602, QStringLiteral("キーがコレクション内の他のオブジェクトと重複しています。"),
                              QStringLiteral("fMailMast.MakeCustTree"));
            }
            TreeNode node;
            node.name = fName.text();
            node.item = new QTreeWidgetItem(QStringList{node.name});
            node.item->setData(0, kCustKeyRole, QString::number(key));
            node.item->setData(0, kCustNameRole, node.name);
            node.item->setData(0, kCustPictureRole, QStringLiteral("CUST"));
            node.item->setIcon(0, icon);
            index.insert(key, int(nodes.size()));
            nodes.push_back(std::move(node));
        }
        const int rows = int(nodes.size());
        rs.close();

        const QString table = ldb::sqltext::bracketName(StoreTables::name(QStringLiteral("メールフォルダ")));
        // Total and unread rows of every person of the kind in one pass.
        rs = mailDb.openRecordset(QStringLiteral("SELECT 顧客番号, フラグ, count(*) AS 総数 FROM ") + table +
                                      QStringLiteral(" WHERE 分類=?") + filter + QStringLiteral(" GROUP BY 顧客番号, フラグ"),
                                  ldb::RecordsetKind::ForwardOnly, 0, {kind});
        {
            const ldb::Field fCust = rs.field(u"顧客番号"), fFlag = rs.field(u"フラグ"), fCount = rs.field(u"総数");
            for (; !rs.eof(); rs.moveNext()) {
                const auto it = index.constFind(fCust.toLong());
                if (it == index.constEnd())
                    continue;
                TreeNode& node = nodes[size_t(*it)];
                const qint64 n = fCount.toLong();
                node.total += n;
                if (!fFlag.isNull() && fFlag.toLong() == 0)
                    node.unread += n;
            }
        }
        rs.close();
        if (!easy) {
            // Full display: a person gets one mail node per GOID, whose state is that
            // of the GOID's newest row, and the unread count counts those nodes. Only
            // GOIDs stored more than once under a person change the count of rows;
            // their rows are read here. The nodes themselves are made when the
            // person's node is first opened.
            const QString where = QStringLiteral(" WHERE 分類=?") + filter;
            const QString repeatedGoids = QStringLiteral("SELECT Trim(GOID) FROM ") + table + where +
                                          QStringLiteral(" GROUP BY 顧客番号, Trim(GOID) HAVING count(*)>1");
            rs = mailDb.openRecordset(repeatedGoids, ldb::RecordsetKind::ForwardOnly, 0, {kind});
            const bool anyRepeated = !rs.eof();
            rs.close();
            if (anyRepeated)
                rs = mailDb.openRecordset(QStringLiteral("SELECT 顧客番号, Trim(GOID) AS G, フラグ, 受信日 & ' ' & 受信時間 "
                                                         "AS 日時 FROM ") +
                                              table + where + QStringLiteral(" AND Trim(GOID) IN (") + repeatedGoids +
                                              QLatin1Char(')'),
                                          ldb::RecordsetKind::ForwardOnly, 0, {kind, kind});
            struct Newest {
                QString when;
                qint64 flag = -1;
                qint64 unreadRows = 0;
                int rows = 0;
            };
            QHash<std::pair<qint64, QString>, Newest> repeated;
            for (; anyRepeated && !rs.eof(); rs.moveNext()) {
                const ldb::Field fCust = rs.field(u"顧客番号"), fGoid = rs.field(u"G"), fFlag = rs.field(u"フラグ"),
                                 fWhen = rs.field(u"日時");
                const qint64 cust = fCust.toLong();
                if (!index.contains(cust))
                    continue;
                Newest& n = repeated[{cust, fGoid.text()}];
                const qint64 flag = fFlag.toLong(-1);
                const QString when = fWhen.text();
                if (n.rows == 0 || when > n.when) { // among rows of the same time the first one read stays
                    n.when = when;
                    n.flag = flag;
                }
                ++n.rows;
                n.unreadRows += flag == 0 ? 1 : 0;
            }
            if (anyRepeated)
                rs.close();
            for (auto it = repeated.cbegin(); it != repeated.cend(); ++it)
                if (it->rows > 1) {
                    TreeNode& node = nodes[size_t(index.value(it.key().first))];
                    node.unread += (it->flag == 0 ? 1 : 0) - it->unreadRows;
                }
            for (TreeNode& node : nodes)
                if (node.total > 0) {
                    node.item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
                    node.item->setData(0, kCustMailsPendingRole, true);
                }
        }
        // What the mail nodes are read with when a node is opened.
        tree->setProperty("MailKind", kind);
        tree->setProperty("MailFilter", filter);
        for (TreeNode& node : nodes) {
            if (node.unread < 1 && node.total <= 0)
                continue;
            QString text = node.name;
            if (easy)
                text += QStringLiteral(" [ ") + QString::number(node.total) + QStringLiteral(" ]");
            if (node.unread >= 1) {
                text += QStringLiteral(" (") + QString::number(node.unread) + QLatin1Char(')');
                node.item->setForeground(0, QBrush(QColor(0, 0, 255)));
                QFont f = node.item->font(0);
                f.setBold(true);
                node.item->setFont(0, f);
            }
            node.item->setText(0, text);
        }
        addPending();
        if (auto* panel = findChild<QWidget*>(QStringLiteral("pnlCustTree")))
            panel->setToolTip(QString::number(rows) + (kind == 1 ? QStringLiteral("人") : QStringLiteral("社")));
        tree->setUpdatesEnabled(true);
        QApplication::restoreOverrideCursor();
        busy = false;
        if (!strSelectFolder.isEmpty())
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                if (QTreeWidgetItem* node = tree->topLevelItem(i);
                    node->data(0, kCustKeyRole).toString() == strSelectFolder) {
                    node->setExpanded(true);
                    break;
                }
    } catch (const AppError& e) {
        // The nodes made before the error stay in the tree.
        addPending();
        finish();
        MsgBox::show(QStringLiteral("ErrNumber：") + QString::number(e.number()) + QStringLiteral("\r\nErrDescription：") +
                         e.description(),
                     MsgBox::vbCritical, QStringLiteral("メールTree作成エラー"), this);
        return;
    }
    finish();
}

void fMailMast::FillMailNodes(QTreeWidgetItem* node) {
    if (node == nullptr || !node->data(0, kCustMailsPendingRole).toBool())
        return;
    node->setData(0, kCustMailsPendingRole, QVariant());
    QTreeWidget* tree = custTree();
    const QString key = node->data(0, kCustKeyRole).toString();
    ldb::Database db;
    ldb::Recordset rs;
    try {
        mShellKt::OpenMainDatabase(db, true);
        rs = db.openRecordset(QStringLiteral("SELECT 受信日,受信時間,顧客番号,GOID,件名,フラグ FROM ") +
                                  ldb::sqltext::bracketName(StoreTables::name(QStringLiteral("メールフォルダ"))) +
                                  QStringLiteral(" WHERE 分類=? AND 顧客番号=?") + tree->property("MailFilter").toString() +
                                  QStringLiteral(" GROUP BY 受信日,受信時間,顧客番号,GOID,件名,フラグ "
                                                 "ORDER BY 受信日 DESC,受信時間 DESC"),
                              ldb::RecordsetKind::Snapshot, 0, {tree->property("MailKind").toInt(), key.toLongLong()});
        const ldb::Field fDate = rs.field(u"受信日"), fTime = rs.field(u"受信時間"), fGoid = rs.field(u"GOID"),
                         fSubject = rs.field(u"件名"), fFlag = rs.field(u"フラグ");
        QSet<QString> goids;
        QList<QTreeWidgetItem*> mails;
        for (; !rs.eof(); rs.moveNext()) {
            const QString goid = fGoid.text();
            if (goids.contains(goid.trimmed()))
                continue;
            goids.insert(goid.trimmed());
            const qint64 flag = fFlag.toLong(-1);
            auto* mail = new QTreeWidgetItem(
                QStringList{fDate.text() + QLatin1Char(' ') + fTime.text() + QLatin1Char(' ') + fSubject.text()});
            mail->setData(0, kCustKeyRole, goid + QLatin1Char('_') + key);
            const QString picture = mMail::MailStatePicture(flag);
            mail->setData(0, kCustPictureRole, picture);
            if (!picture.isEmpty())
                mail->setIcon(0, QIcon(mailPicture(picture)));
            mails << mail;
        }
        node->addChildren(mails);
    } catch (const AppError& e) {
        mShellKt::CloseObjects(db, rs);
        MsgBox::show(QStringLiteral("ErrNumber：") + QString::number(e.number()) + QStringLiteral("\r\nErrDescription：") +
                         e.description(),
                     MsgBox::vbCritical, QStringLiteral("メールTree作成エラー"), this);
        return;
    }
    mShellKt::CloseObjects(db, rs);
}

void fMailMast::applyModeLook(int mode) {
    const QString skin = m_panelSkin.isEmpty() ? QStringLiteral("BLUE") : m_panelSkin;
    for (int i = 0; i < 2; ++i) {
        auto* button = findChild<QAbstractButton*>(QStringLiteral("rbnMode(%1)").arg(i));
        if (button == nullptr)
            continue;
        const bool chosen = i == mode;
        // The white caption of the mode not chosen stands on a deep shade of the skin.
        const auto shades = chosen ? SkinPanelShades(QStringLiteral("SELECT")) : SkinModeShades(skin);
        Ribbon::setFace(button, shades.first, shades.second, chosen ? QColor(Qt::black) : QColor(Qt::white));
    }
}

void fMailMast::SetCustTreeMode(int mode) {
    m_listCustNo.clear();
    const bool easy = EasyMode();
    if (auto* caption = findChild<QLabel*>(QStringLiteral("lblCustTree")))
        caption->setText(mode == 1 ? QStringLiteral("業者別") : QStringLiteral("顧客別"));
    applyModeLook(mode);
    MakeCustTree(mode == 1 ? m_gyosyaSQL : m_custSQL, mode + 1, QString(), easy ? 1 : 0, QString());
    for (const char* name : {"pbFind", "pbOpen"})
        if (auto* b = findChild<QWidget*>(QLatin1String(name)))
            b->setVisible(mode == 0);
    // The sort buttons follow the search buttons (customers) or the panel's right edge
    // (agents) through the panel's layout; their tooltips name the kind.
    const QString who = mode == 1 ? QStringLiteral("業者") : QStringLiteral("顧客");
    for (int i = 0; i < 2; ++i)
        if (auto* sort = findChild<QWidget*>(QStringLiteral("rbnSort(%1)").arg(i)))
            sort->setToolTip(who + (i == 0 ? QStringLiteral("の並び順を昇順に変更します。")
                                           : QStringLiteral("の並び順を降順に変更します。")));
    if (auto* symbol = findChild<QLabel*>(QStringLiteral("imgCustSymbol")))
        symbol->update();
}

void fMailMast::ReleaseSortButtons() {
    // A released sort button takes the button face by itself.
    for (int i = 0; i < 2; ++i)
        if (auto* sort = findChild<QAbstractButton*>(QStringLiteral("rbnSort(%1)").arg(i))) {
            const QSignalBlocker quiet(sort);
            sort->setChecked(false);
        }
}

void fMailMast::rbnMode_Click(int index) {
    auto* button = findChild<QAbstractButton*>(QStringLiteral("rbnMode(%1)").arg(index));
    if (button == nullptr || !button->isChecked())
        return;
    SetCustTreeMode(index);
    ReleaseSortButtons();
}

QTreeWidgetItem* fMailMast::custTopNode(QTreeWidgetItem* node) const {
    while (node != nullptr && node->parent() != nullptr)
        node = node->parent();
    return node;
}

void fMailMast::rbnSort_Click(int index, bool pressed) {
    QTreeWidget* tree = custTree();
    const bool easy = EasyMode();
    QString noted;
    if (QTreeWidgetItem* top = custTopNode(tree ? tree->currentItem() : nullptr))
        noted = top->data(0, kCustKeyRole).toString();
    // The ribbons keep one sort button pressed at a time and draw it in its colour.
    const bool customers = CustomerMode();
    QString order;
    if (pressed) {
        if (customers)
            order = index == 0 ? QStringLiteral("ORDER BY 氏名フリガナ ASC,顧客番号 ASC")
                               : QStringLiteral("ORDER BY 氏名フリガナ DESC,顧客番号 DESC");
        else
            order = index == 0 ? QStringLiteral("ORDER BY 業者名フリガナ ASC,業者No ASC")
                               : QStringLiteral("ORDER BY 業者名フリガナ DESC,業者No DESC");
    }
    MakeCustTree(customers ? m_custSQL : m_gyosyaSQL, customers ? 1 : 2, noted, easy ? 1 : 0, order);
    if (!noted.isEmpty() && tree != nullptr)
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (tree->topLevelItem(i)->data(0, kCustKeyRole).toString() == noted) {
                tree->setCurrentItem(tree->topLevelItem(i));
                break;
            }
}

void fMailMast::chkOwner_Click() {
    auto* owner = findChild<QCheckBox*>(QStringLiteral("chkOwner"));
    if (owner == nullptr)
        return;
    if (owner->isChecked() && !m_ownerPassOk) {
        if (!PassWord().ShowInput(cPassWord::Owner)) {
            const QSignalBlocker quiet(owner);
            owner->setChecked(false);
            return;
        }
        m_ownerPassOk = true;
    }
    if (CustomerMode())
        return;
    SetCustTreeMode(1);
    ReleaseSortButtons();
}
