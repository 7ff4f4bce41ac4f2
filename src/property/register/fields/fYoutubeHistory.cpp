#include "property/register/fields/fYoutubeHistory.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/Launcher.h"
#include "platform/vb/AppError.h"
#include "property/register/fields/AgentFieldTexts.h"

fYoutubeHistory::fYoutubeHistory(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Youtube投稿履歴"));
    auto* layout = new QVBoxLayout(this);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("vslYoutube"));
    m_list->setHeaderLabels(
        {QStringLiteral("YoutubeURL"), QStringLiteral("投稿日時"), QStringLiteral("YoutubeID")});
    m_list->setRootIsDecorated(false);
    m_list->setColumnWidth(0, 5595 / 15);
    m_list->setColumnWidth(1, 2610 / 15);
    m_list->setColumnWidth(2, 900 / 15);
    m_list->setMinimumWidth(5595 / 15 + 2610 / 15 + 900 / 15 + 20);
    layout->addWidget(m_list);
    m_message = new QLabel(QStringLiteral("履歴がありません！"), this);
    m_message->setObjectName(QStringLiteral("lblMessage"));
    m_message->hide();
    layout->addWidget(m_message);
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    m_choice = new QPushButton(QStringLiteral(" 選択"), this);
    m_choice->setObjectName(QStringLiteral("btnChoice"));
    auto* check = new QPushButton(QStringLiteral(" 確認"), this);
    check->setObjectName(QStringLiteral("btnCheck"));
    check->setToolTip(QStringLiteral("選択した動画をブラウザで確認します"));
    auto* close = new QPushButton(QStringLiteral(" 閉じる"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setToolTip(QStringLiteral("画面を閉じます。"));
    buttons->addWidget(m_choice);
    buttons->addWidget(check);
    buttons->addStretch();
    buttons->addWidget(close);
    connect(m_choice, &QPushButton::clicked, this, [this] { btnChoice_Click(); });
    connect(check, &QPushButton::clicked, this, [this] { btnCheck_Click(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (!m_readOnly)
            btnCheck_Click();
    });
}

int fYoutubeHistory::exec() {
    m_choice->setVisible(!m_readOnly);
    if (m_bukkenNo > 0)
        setWindowTitle(QStringLiteral("Youtube投稿履歴 - 物件番号") + QString::number(m_bukkenNo) +
                       QStringLiteral("番"));
    HistoryListRefresh();
    return QDialog::exec();
}

void fYoutubeHistory::HistoryListRefresh() {
    m_list->clear();
    try {
        ldb::Database db;
        mShellKt::OpenYouTubeDatabase(db);
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT URLID, 投稿時間 FROM Youtube履歴 WHERE 物件番号=? ORDER BY 投稿時間 ASC"),
            ldb::RecordsetKind::Snapshot, 0, {m_bukkenNo});
        for (; !rs.eof(); rs.moveNext()) {
            const QString id = rs[u"URLID"].text();
            auto* row = new QTreeWidgetItem(
                m_list, {AgentFieldTexts::watchPage(id).toString(), rs[u"投稿時間"].text(), id});
            m_list->setCurrentItem(row);
        }
        rs.close();
        db.close();
    } catch (const AppError& e) {
        MsgBox::show(QStringLiteral("エラー番号：") + QString::number(e.number()) +
                         QStringLiteral("\r\nエラー詳細：") + e.description(),
                     MsgBox::vbExclamation, windowTitle(), this);
    }
    m_message->setVisible(m_list->topLevelItemCount() == 0);
}

void fYoutubeHistory::btnChoice_Click() {
    const QTreeWidgetItem* row = m_list->currentItem();
    if (row == nullptr)
        return;
    m_youtubeId = row->text(2);
    accept();
}

void fYoutubeHistory::btnCheck_Click() {
    const QTreeWidgetItem* row = m_list->currentItem();
    if (row == nullptr || row->text(0).isEmpty())
        return;
    if (!Launcher::instance().openUrl(QUrl(row->text(0))))
        Logger().WarnOut(QStringLiteral("fYoutubeHistory.btnCheck_Click: the browser could not be started"));
}
