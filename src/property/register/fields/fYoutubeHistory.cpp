#include "property/register/fields/fYoutubeHistory.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/Launcher.h"
#include "platform/db/SqlText.h"
#include "platform/vb/AppError.h"
#include "property/register/IEstMastLinks.h"
#include "property/register/fields/fYoutubeHistoryRequest.h"
#include "ui/WindowRegistry.h"
#include "ui/FormIcon.h"
#include "ui/grid/GridViews.h"

namespace {

std::function<void(fYoutubeHistory&)>& showHook() {
    static std::function<void(fYoutubeHistory&)> hook;
    return hook;
}

// The video's watch page; any text of the history is carried as one encoded query value.
QUrl watchAddress(const QString& id) {
    if (id.trimmed().isEmpty())
        return {};
    QUrl url(QStringLiteral("https://www.youtube.com/watch"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("v"), QString::fromLatin1(QUrl::toPercentEncoding(id)));
    url.setQuery(query);
    return url;
}

} // namespace

void fYoutubeHistory::setShowHook(std::function<void(fYoutubeHistory&)> hook) { showHook() = std::move(hook); }

void fYoutubeHistory::registerWindow() {
    WindowRegistry::registerFactory<fYoutubeHistoryRequest>(
        [](const FeatureRequest& from, const fYoutubeHistoryRequest& r) -> QWidget* {
            fYoutubeHistory history(from.menu);
            history.SetBukkenNo(r.SetBukkenNo);
            history.SetReadOnly(r.SetReadOnly);
            history.SetYoutubeID(r.SetYoutubeID);
            history.exec();
            if (r.Result)
                r.Result(history.GetYoutubeID());
            return nullptr;
        });
}

fYoutubeHistory::fYoutubeHistory(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Youtube投稿履歴"));
    FormIcon::set(*this);
    auto* layout = new QVBoxLayout(this);
    m_list = new GridTree(this);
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
    m_check = check;
    m_delete = new QPushButton(QStringLiteral(" 削除"), this);
    m_delete->setObjectName(QStringLiteral("pbDelete"));
    m_delete->setToolTip(QStringLiteral("Youtube上から動画を削除します"));
    m_deleteR = new QPushButton(QStringLiteral(" 履歴削除"), this);
    m_deleteR->setObjectName(QStringLiteral("pbDeleteR"));
    m_deleteR->setToolTip(QStringLiteral("投稿履歴から動画IDを削除します。\r\nYoutube上からは削除されません。\r\n"));
    auto* close = new QPushButton(QStringLiteral(" 閉じる"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setToolTip(QStringLiteral("画面を閉じます。"));
    buttons->addWidget(m_choice);
    buttons->addWidget(check);
    buttons->addWidget(m_delete);
    buttons->addWidget(m_deleteR);
    buttons->addStretch();
    buttons->addWidget(close);
    connect(m_choice, &QPushButton::clicked, this, [this] { btnChoice_Click(); });
    connect(check, &QPushButton::clicked, this, [this] { btnCheck_Click(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { pbDelete_Click(); });
    connect(m_deleteR, &QPushButton::clicked, this, [this] { pbDeleteR_Click(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (!m_readOnly)
            btnCheck_Click();
    });
}

int fYoutubeHistory::exec() {
    m_choice->setVisible(!m_readOnly);
    m_delete->setVisible(!m_readOnly);
    m_deleteR->setVisible(!m_readOnly);
    if (m_bukkenNo > 0)
        setWindowTitle(QStringLiteral("Youtube投稿履歴 - 物件番号") + QString::number(m_bukkenNo) +
                       QStringLiteral("番"));
    HistoryListRefresh();
    if (showHook()) {
        showHook()(*this);
        return result();
    }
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
            const QUrl page = watchAddress(id);
            auto* row = new QTreeWidgetItem(m_list, {page.toString(), rs[u"投稿時間"].text(), id});
            row->setData(0, Qt::UserRole, page);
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
    if (!Launcher::instance().openUrl(row->data(0, Qt::UserRole).toUrl()))
        Logger().WarnOut(QStringLiteral("fYoutubeHistory.btnCheck_Click: the browser could not be started"));
}

void fYoutubeHistory::pbDelete_Click() {
    const QTreeWidgetItem* row = m_list->currentItem();
    if (row == nullptr || row->text(0).isEmpty())
        return;
    const QString id = row->text(2);
    if (MsgBox::show(QStringLiteral("Youtube上から動画が削除されます。\r\nよろしいですか？"),
                     MsgBox::vbYesNo | MsgBox::vbQuestion, QStringLiteral("動画削除"), this)
        != MsgBox::vbYes)
        return;
    setEnabled(false);
    try {
        // The plug-in checks the id's form itself; only the parsed number goes with it.
        if (IEstMastLinks* links = IEstMastLinks::instance())
            links->deleteVideos(QString::number(m_bukkenNo) + u' ' + id);
    } catch (const AppError& e) {
        MsgBox::show(QStringLiteral("エラー番号：") + QString::number(e.number()) +
                         QStringLiteral("\r\nエラー詳細：") + e.description(),
                     MsgBox::vbExclamation, windowTitle(), this);
    }
    HistoryListRefresh();
    if (id == m_youtubeId) {
        bool listed = false;
        for (int i = 0; i < m_list->topLevelItemCount() && !listed; ++i)
            listed = m_list->topLevelItem(i)->text(2) == id;
        if (!listed)
            m_youtubeId.clear();
    }
    setEnabled(true);
}

void fYoutubeHistory::pbDeleteR_Click() {
    const QTreeWidgetItem* row = m_list->currentItem();
    if (row == nullptr || row->text(0).isEmpty())
        return;
    try {
        ldb::Database db;
        mShellKt::OpenYouTubeDatabase(db);
        db.execute(QStringLiteral("DELETE FROM Youtube履歴 WHERE 物件番号=") + QString::number(m_bukkenNo)
                   + QStringLiteral(" AND URLID=") + ldb::sqltext::quoteText(row->text(2)));
        db.close();
    } catch (const AppError& e) {
        MsgBox::show(QStringLiteral("エラー番号：") + QString::number(e.number()) +
                         QStringLiteral("\r\nエラー詳細：") + e.description(),
                     MsgBox::vbExclamation, windowTitle(), this);
    }
    HistoryListRefresh();
}
