// The mail list VsMailList: the statement of a folder, of the unread node or of one
// customer's or agent's mails, the fill with its group rows and pictures, the command
// state, the counts on the tree nodes and the counts text of the status bar.

#include "mail/fMailMast.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "mail/MailFolderTree.h"
#include "mail/mMail_folders.h"
#include "mail/mMail_list.h"
#include "mail/mMail_pictures.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Turns a folder, the unread node or a customer number into one SQL statement, fills the grid from
// it and keeps the counts around the list in step. An empty folder key means customer mode.
// MakeMailList stores the statement in the txtSQL box before it fills the rows, because
// GetListStateText reads it back from there to count the mails by state. AddNodeCount changes a
// single node's caption by a delta without the database, while SetChildFolderCounts fills a whole
// level from one query whose result is shared in m_folderCounts until the event loop runs again.
constexpr int kLeft = 1;
constexpr int kCentre = 4;
constexpr int kLeftCentre = 1; // left and vertically centred
constexpr int kGroupHeight = 360; // twips
constexpr int kWhite = 0xFFFFFF;

QString mailTable() { return ldb::sqltext::bracketName(StoreTables::name(QStringLiteral("メールフォルダ"))); }

// An unknown key gives an empty pixmap instead of an error, so a missing picture does not stop the
// fill.
QPixmap picture(const QString& key) {
    const ImageList& pictures = mMail::MailPictures();
    return pictures.hasKey(key) ? pictures.picture(key) : QPixmap();
}

// Tab and NUL would spill a value into the next cell of a tabbed row text.
QString cellText(QString text) {
    text.remove(QLatin1Char('\t'));
    text.remove(QChar(0));
    return text;
}

// A whole number typed or stored as text; error 13 for anything else.
qint64 number(const QString& text, const char* source) {
    bool ok = false;
    // Blanks around the number are accepted: " 12 " gives 12, while an empty text, "12a" and "1.5"
    // raise the error.
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw VbError(13, VbError::describe(13), QString::fromUtf8(source));
    return n;
}

// Reads "2024/03/05" with the first format and "2024/3/5" with the second. Any other text gives an
// invalid date, which the caller has to test for.
QDate storedDate(const QString& text) {
    QDate d = QDate::fromString(text, QStringLiteral("yyyy/MM/dd"));
    if (!d.isValid())
        d = QDate::fromString(text, QStringLiteral("yyyy/M/d"));
    return d;
}

} // namespace

QTreeWidget* fMailMast::custTree() const { return findChild<QTreeWidget*>(QStringLiteral("ssCustTree")); }

QString fMailMast::ListSQL() const {
    auto* sql = findChild<QLineEdit*>(QStringLiteral("txtSQL"));
    return sql ? sql->text() : QString();
}

QString fMailMast::ListTitle() const {
    auto* title = findChild<QLabel*>(QStringLiteral("lblListName"));
    return title ? title->text() : QString();
}

// Builds the text and runs nothing. The sort key goes into it unquoted, which is why it is checked
// first; the folder is quoted and the customer number has to pass number().
QString fMailMast::MakeMailListSql(const QString& folderKey, const QString& custNo, const QString& search,
                                   const QString& andOr, const QString& subFolder, const QString& mailKind,
                                   const QString& attach, const QString& sortKey, const QString& sortMode,
                                   int custKind) const {
    const char* source = "fMailMast.MakeMailList";
    // The order: a column key of the list only, ASC or DESC.
    if (sortKey != u"受信日時" && (sortKey.isEmpty() || m_mailList->ColIndex(sortKey) < 0 || sortKey == u"本文"))
        throw VbError(5, VbError::describe(5), QString::fromUtf8(source));
    // Any word other than ASC, an empty one included, sorts descending; in the same way any link
    // word other than AND becomes OR.
    const QString mode = sortMode.compare(QStringLiteral("ASC"), Qt::CaseInsensitive) == 0 ? QStringLiteral("ASC")
                                                                                          : QStringLiteral("DESC");
    const QString way = andOr.compare(QStringLiteral("AND"), Qt::CaseInsensitive) == 0 ? QStringLiteral("AND")
                                                                                       : QStringLiteral("OR");
    QString filter;
    // An empty condition means that there is nothing to search for. The brackets are needed
    // because AND binds tighter than or: without them a hit in 件名 or 差出人 would count in any
    // folder.
    if (!mMail::MakeLikeCondition(QStringLiteral("本文"), search, way).isEmpty())
        filter += QStringLiteral(" AND (") + mMail::MakeLikeCondition(QStringLiteral("本文"), search, way) +
                  QStringLiteral(" or ") + mMail::MakeLikeCondition(QStringLiteral("件名"), search, way) +
                  QStringLiteral(" or ") + mMail::MakeLikeCondition(QStringLiteral("差出人"), search, way) +
                  QLatin1Char(')');
    // Index -1 means that no account is chosen, and a value of 0 or less stands for all accounts;
    // both leave the condition out.
    if (m_selectAcount->currentIndex() >= 0) {
        const qint64 account = qint64(VbConvert::Val(m_selectAcount->currentData().toString()));
        if (account > 0)
            filter += QStringLiteral(" AND アカウントID=") + QString::number(account);
    }
    // Any other value of attach sets no condition.
    if (attach == u"添付のみ")
        filter += QStringLiteral(" AND 添付ファイル数>=1");
    else if (attach == u"添付無し")
        filter += QStringLiteral(" AND 添付ファイル数=0");

    QString sql = QStringLiteral("SELECT * FROM ") + mailTable();
    if (folderKey.isEmpty()) {
        // A customer number that is not a whole number stops here with error 13 and does not reach
        // the statement.
        const qint64 no = number(custNo, source);
        QString kind;
        // The flags follow the labels in GetListStateText: 0 unread, 1 read, 4 replied and 5
        // forwarded are received mails, 2 unsent and 3 sent are outgoing ones.
        if (mailKind == u"受信のみ")
            kind = QStringLiteral(" AND (フラグ=0 or フラグ=1 or フラグ=4 or フラグ=5)");
        else if (mailKind == u"送信のみ")
            kind = QStringLiteral(" AND (フラグ=2 or フラグ=3)");
        // Customer mode covers all folders at once, so mails lying in the deleted folder have to
        // be left out by name.
        sql += QStringLiteral(" WHERE 分類=") + QString::number(custKind) + QStringLiteral(" AND 顧客番号=") +
               QString::number(no) + filter + kind + QStringLiteral(" and 保存フォルダ<>") +
               ldb::sqltext::quoteText(u"削除済\\");
    } else if (folderKey == NonReadKey()) {
        // Unread mails are gathered from every folder; subFolder and mailKind have no effect here.
        sql += QStringLiteral(" WHERE フラグ=0") + filter;
    } else {
        const QString relative = RelativePath(folderKey);
        // The bracket holds the folder and its sub-folders together before the filter is added
        // with AND. Any text in subFolder switches the sub-folders on. The star is added after
        // escapeLike, so it stays a wildcard whatever the folder's name contains.
        sql += QStringLiteral(" WHERE (保存フォルダ=") + ldb::sqltext::quoteText(relative);
        if (!subFolder.isEmpty())
            sql += QStringLiteral(" OR 保存フォルダ Like ") +
                   ldb::sqltext::quoteText(ldb::sqltext::escapeLike(relative) + QLatin1Char('*'));
        sql += QLatin1Char(')') + filter;
    }
    // 受信日時 is split into its date and time columns, both with the chosen direction: ASC gives 受信日
    // ASC,受信時間 ASC. With another key, mails of equal value stand newest first.
    if (sortKey == u"受信日時")
        sql += QStringLiteral(" ORDER BY 受信日 ") + mode + QStringLiteral(",受信時間 ") + mode;
    else
        sql += QStringLiteral(" ORDER BY ") + sortKey + QLatin1Char(' ') + mode + QStringLiteral(",受信日 DESC,受信時間 DESC");
    return sql;
}

// An AppError is shown here and not passed on, so the caller cannot tell a failed fill from a good
// one. subFolder matters for folders only, mailKind and custKind for customers only.
void fMailMast::MakeMailList(const QString& folderKey, const QString& custNo, const QString& search,
                             const QString& andOr, const QString& subFolder, const QString& mailKind,
                             const QString& attach, const QString& sortKey, const QString& sortMode, int custKind) {
    FlexGrid& list = *m_mailList;
    ldb::Database db;
    ldb::Recordset rs;
    auto* title = findChild<QLabel*>(QStringLiteral("lblListName"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_mailTree->setProperty("Tag", QStringLiteral("1"));
    // Runs on the normal way out and after an AppError. The test of Redraw is for an error in the
    // middle of the fill, which would otherwise leave the grid without repainting.
    auto restore = [&] {
        list.setEnabled(true);
        if (list.Redraw() == 0)
            list.setRedraw(2);
        mShellKt::CloseObjects(db, rs);
        QApplication::restoreOverrideCursor();
        m_mailTree->setProperty("Tag", QString());
    };
    try {
        if (auto* attachments = findChild<QWidget*>(QStringLiteral("VsAttach")))
            attachments->setVisible(false);
        // Row 0 holds the column headings and stays. The old mails go before the query, so after
        // an error the list is empty and does not show another folder's mails.
        list.setRows(1);
        mShellKt::OpenMainDatabase(db, true);
        const bool custMode = folderKey.isEmpty();
        const QString sql =
            MakeMailListSql(folderKey, custNo, search, andOr, subFolder, mailKind, attach, sortKey, sortMode, custKind);
        if (!custMode && folderKey != NonReadKey())
            if (auto* box = findChild<QLineEdit*>(QStringLiteral("ID_SEARCH_FOLDER")))
                box->setText(RelativePath(folderKey));
        QTreeWidgetItem* custNode = nullptr;
        if (custMode) {
            QTreeWidget* tree = custTree();
            for (int i = 0; tree != nullptr && i < tree->topLevelItemCount() && custNode == nullptr; ++i)
                if (tree->topLevelItem(i)->data(0, kCustKeyRole).toString() == custNo)
                    custNode = tree->topLevelItem(i);
            // Thrown before txtSQL is written, so the box keeps the statement of the former list.
            if (custNode == nullptr)
                throw VbError(35601, QStringLiteral("要素が見つかりません。"), QStringLiteral("fMailMast.MakeMailList"));
            QString name = custNode->data(0, kCustNameRole).toString().trimmed();
            if (name.isEmpty())
                name = custNode->text(0).trimmed();
            // The caption decides whether there is a title, the name what it says: a node with a
            // blank caption gives an empty title even when a name is stored with it.
            if (title)
                title->setText(custNode->text(0).trimmed().isEmpty() ? QString()
                                                                    : QLatin1Char(' ') + name + QStringLiteral("様"));
        }
        if (auto* box = findChild<QLineEdit*>(QStringLiteral("txtSQL")))
            box->setText(sql);
        rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);

        const QDate today = Clock::today();
        // Qt counts Monday as 1 and Sunday as 7. Sunday becomes 7 % 7 + 1 = 1, Monday 2 and
        // Saturday 7.
        const int weekday = today.dayOfWeek() % 7 + 1; // Sunday 1 .. Saturday 7
        if (!rs.eof()) {
            list.setEnabled(false);
            list.setRedraw(0);
            const bool byDate = sortKey == u"受信日時";
            const bool byPin = sortKey == u"PIN";
            const QString heading = byDate ? QStringLiteral("日付：")
                                    : byPin ? QStringLiteral("フラグ：")
                                            : sortKey + QStringLiteral("：");
            // -1 means that no skin is checked and the group rows keep their own background. The
            // blue value is also negative as an int, so the later test must be for -1 and not for
            // "below 0".
            int groupBack = -1;
            const std::pair<const char16_t*, int> skins[] = {{u"ID_SKIN_BLUE", int(0x8000000D)},
                                                             {u"ID_SKIN_GREEN", 0x808000},
                                                             {u"ID_SKIN_YELLOW", 0x8080},
                                                             {u"ID_SKIN_SILVER", 0x808080}};
            for (const auto& [id, colour] : skins)
                if (QAction* a = tool(QString::fromUtf16(id)); a != nullptr && a->isChecked()) {
                    groupBack = colour;
                    break;
                }
            const int cols = list.Cols();
            // These positions index the cell list of a row directly, so the columns written below
            // must exist in the grid: ColIndex gives a negative number for an unknown key.
            const int cNo = list.ColIndex(QStringLiteral("No")), cImportance = list.ColIndex(QStringLiteral("重要度")),
                      cAttach = list.ColIndex(QStringLiteral("添付")), cPin = list.ColIndex(QStringLiteral("PIN")),
                      cFrom = list.ColIndex(QStringLiteral("差出人")), cSubject = list.ColIndex(QStringLiteral("件名")),
                      cDate = list.ColIndex(QStringLiteral("受信日時")), cGoid = list.ColIndex(QStringLiteral("GOID")),
                      cFolder = list.ColIndex(QStringLiteral("保存フォルダ")),
                      cAddress = list.ColIndex(QStringLiteral("アドレス")), cFlag = list.ColIndex(QStringLiteral("フラグ")),
                      cCount = list.ColIndex(QStringLiteral("添付ファイル数")),
                      cCust = list.ColIndex(QStringLiteral("顧客番号")), cMark = list.ColIndex(QStringLiteral("旗"));
            const QPixmap pAttach = picture(QStringLiteral("ATTECHMENT")), pHigh = picture(QStringLiteral("HIGH")),
                          pLow = picture(QStringLiteral("LOW")), pPin = picture(QStringLiteral("PIN")),
                          pCust = picture(QStringLiteral("CUST")), pAgent = picture(QStringLiteral("Gyosya"));
            QHash<qint64, QPixmap> states;
            // The field objects are fetched once, before the loop, and deliver the values of the
            // current record after every moveNext.
            const auto fGoid = rs.field(QStringLiteral("GOID")), fFlag = rs.field(QStringLiteral("フラグ")),
                       fFolder = rs.field(QStringLiteral("保存フォルダ")), fKind = rs.field(QStringLiteral("分類")),
                       fCust = rs.field(QStringLiteral("顧客番号")), fAddress = rs.field(QStringLiteral("アドレス")),
                       fSubject = rs.field(QStringLiteral("件名")), fFrom = rs.field(QStringLiteral("差出人")),
                       fDate = rs.field(QStringLiteral("受信日")), fTime = rs.field(QStringLiteral("受信時間")),
                       fCount = rs.field(QStringLiteral("添付ファイル数")), fImportance = rs.field(QStringLiteral("重要度")),
                       fPin = rs.field(QStringLiteral("PIN"));
            // The rows are read first and written as one block, then formatted.
            struct RowLook {
                bool group = false;
                qint64 flag = -1, kind = 0, importance = 3;
                bool cust = false, attach = false, pin = false;
                QString from, address; // set again when they held a tab or NUL
            };
            // The two lists run in parallel: entry i of both describes grid row i + 1. Whatever
            // adds to one must add to the other, or pictures and bold type land on the wrong
            // mails.
            std::vector<QStringList> texts;
            std::vector<RowLook> looks;
            QString group;
            bool first = true;
            for (; !rs.eof(); rs.moveNext()) {
                const bool pin = fPin.toBool();
                const QString value = byDate ? fDate.text() : byPin ? (pin ? QStringLiteral("True") : QStringLiteral("False"))
                                                                   : rs.field(sortKey).text();
                // A heading is due when the value differs from the row before. This gives one
                // heading per value because the statement sorts by the same column.
                if (first || value != group) {
                    QString label;
                    if (byDate) {
                        const QDate d = storedDate(value);
                        if (d.isValid()) {
                            // The difference is 0 for today, 1 for yesterday and negative for a
                            // date to come. An empty name adds no heading row, so a new date can
                            // go on under the heading above it.
                            label = mMail::GetDateGroupName(weekday, int(d.daysTo(today)), first);
                            group = value;
                        } else {
                            // The label stays empty, so mails with an unreadable date get no
                            // heading of their own.
                            group = QStringLiteral("日付認識エラー"); // tested again at the next row
                        }
                    } else {
                        label = byPin ? (pin ? QStringLiteral("あり") : QStringLiteral("なし")) : value;
                        group = value;
                    }
                    first = false;
                    label = cellText(label);
                    if (!label.isEmpty()) {
                        // One empty text per column; a heading fills just two of them.
                        QStringList cells(cols);
                        cells[cFrom] = heading;
                        cells[cSubject] = label;
                        texts.push_back(std::move(cells));
                        looks.push_back(RowLook{.group = true});
                    }
                }
                const QString goid = fGoid.text();
                const QString from = fFrom.text(), address = fAddress.text();
                QStringList cells(cols);
                cells[cFrom] = cellText(from);
                cells[cSubject] = cellText(fSubject.text());
                cells[cDate] = fDate.text() + QLatin1Char(' ') + fTime.text();
                cells[cGoid] = goid;
                cells[cFolder] = fFolder.text();
                cells[cAddress] = cellText(address);
                const qint64 flag = fFlag.toLong();
                cells[cFlag] = QString::number(flag);
                cells[cCount] = fCount.text();
                cells[cCust] = fCust.text();
                cells[cMark] = pin ? QStringLiteral("True") : QStringLiteral("False");
                texts.push_back(std::move(cells));
                RowLook look{.flag = flag, .kind = fKind.toLong(), .importance = fImportance.toLong(),
                             .cust = fCust.toLong() > 0, .attach = fCount.toLong() > 0, .pin = pin};
                // Kept just when cellText had to change the value, so an ordinary mail needs no
                // second write to its cell.
                if (cellText(from) != from)
                    look.from = from;
                if (cellText(address) != address)
                    look.address = address;
                looks.push_back(std::move(look));
            }
            // One more than the entries, for the heading row. The rows must exist before their
            // looks are set.
            list.setRows(1 + int(texts.size()));
            list.setRowTexts(1, texts);
            for (int i = 0; i < int(looks.size()); ++i) {
                const RowLook& look = looks[size_t(i)];
                const int row = i + 1;
                if (look.group) {
                    // Column 0 is left as it is.
                    for (int c = 1; c < cols; ++c) {
                        if (groupBack != -1)
                            list.setCellBackColor(row, c, groupBack);
                        list.setCellForeColor(row, c, kWhite);
                        list.setCellFontBold(row, c, true);
                        list.setCellAlignment(row, c, kLeftCentre);
                    }
                    // This mark tells a heading from a mail: RegistTroubleMail skips such rows,
                    // and the first selection below steps over one.
                    list.setIsSubtotal(row, true);
                    list.setRowHeight(row, kGroupHeight);
                    continue;
                }
                // Mail rows lie one outline level down, beneath their heading.
                list.setRowOutlineLevel(row, 1);
                list.setRowData(row, texts[size_t(i)][cGoid]);
                if (look.attach)
                    list.setCellPicture(row, cAttach, pAttach, kCentre);
                // Kind 1 shows the customer picture and kind 2 the agent picture, and both need a
                // customer number above 0.
                if (look.cust && (look.kind == 1 || look.kind == 2))
                    list.setCellPicture(row, cFrom, look.kind == 1 ? pCust : pAgent, kLeftCentre);
                if (!look.from.isEmpty())
                    list.setTextMatrix(row, cFrom, look.from);
                if (!look.address.isEmpty())
                    list.setTextMatrix(row, cAddress, look.address);
                // 1 is high and 5 is low; every other importance, the usual 3 included, shows no
                // picture.
                if (look.importance == 1 || look.importance == 5)
                    list.setCellPicture(row, cImportance, look.importance == 1 ? pHigh : pLow, kCentre);
                if (const QString key = mMail::MailStatePicture(look.flag); !key.isEmpty()) {
                    // Each state's picture is looked up once and then shared by all rows with the
                    // same flag.
                    auto it = states.find(look.flag);
                    if (it == states.end())
                        it = states.insert(look.flag, picture(key));
                    list.setCellPicture(row, cNo, *it, kCentre);
                }
                // Unread mails stand in bold. The lower bound of 1 keeps column 0 out.
                if (look.flag == 0)
                    for (int c = qMax(1, cNo); c < cols; ++c)
                        list.setCellFontBold(row, c, true);
                if (look.pin)
                    list.setCellPicture(row, cPin, pPin, kCentre);
            }
            // Counted by queries of its own over the statement in txtSQL, not from the rows. An
            // AppError from there ends the fill through the catch below.
            statusPanel(QStringLiteral("MAIL_STATE"))->setText(GetListStateText());
            // The selection goes back on the remembered mail, else on the first mail.
            const int found = remembered().isEmpty() ? -1 : list.FindRow(remembered(), 1, cGoid, true, true);
            if (found > 0) {
                list.setTopRow(found);
                mShellKt::WaitSeconds(0.01f);
                list.Select(found, 1, found, cols - 1);
                list.setHighLight(1);
            } else if (list.Rows() > 1) {
                // Row 1 is a group heading in most lists, so the first mail is in row 2. When the
                // first group got no heading, row 1 is the mail itself.
                const int r = list.IsSubtotal(1) && list.Rows() > 2 ? 2 : 1;
                list.Select(r, 1, r, cols - 1);
                list.setHighLight(1);
            }
            SetMailMenuState(true, true);
        } else {
            // An empty result still needs the commands switched off and the old preview cleared,
            // or they would refer to a mail that is no longer listed.
            statusPanel(QStringLiteral("MAIL_STATE"))->setText(QStringLiteral("メール 0 件"));
            SetMailMenuState(false, false);
            ShowPreviewEmpty();
            if (auto* html = findChild<QWidget*>(QStringLiteral("wbBro")))
                html->setVisible(false);
            if (auto* body = findChild<QTextEdit*>(QStringLiteral("txtBody"))) {
                body->setPlainText(QStringLiteral("メッセージが選択されていません"));
                body->setVisible(true);
            }
        }
        list.setEnabled(true);
        list.setRedraw(2);

        if (custMode) {
            // custNode is set at this point, since customer mode without a node has already
            // thrown; that also proves that the tree exists.
            custTree()->setCurrentItem(custNode);
        } else {
            const QString caption = GetFolderCaption(folderKey);
            // Opening the tree down to the folder belongs to the build (its failure is
            // the list's error); selecting the node and the title may fail unseen.
            if (caption != u"未読メール")
                mMail::ExpandFolderPath(*m_mailTree, RelativePath(folderKey), MailBoxKey());
            try {
                if (QTreeWidgetItem* node = m_mailTree->node(folderKey))
                    m_mailTree->setCurrentItem(node);
                if (title)
                    title->setText(QLatin1Char(' ') + caption);
            } catch (...) {
                // the folder's node and the title stay as they were
            }
        }
        AskPreview(-1);
        // ListTitle reads the label back, so the title must have been set before this line.
        setWindowTitle(mShellKt::GetFormCaption(ListTitle().trimmed() + QStringLiteral(" -- kelto Mail")));
        if (custMode) {
            if (auto* icon = findChild<QLabel*>(QStringLiteral("imgSelectIcon"))) {
                icon->clear();
                icon->setProperty("PictureKey", QStringLiteral("CUST"));
                icon->setPixmap(picture(QStringLiteral("CUST")));
            }
        } else {
            SetFolderIcon(folderKey);
        }
    } catch (const AppError& e) {
        // Restored before the message, so that the wait cursor and a disabled list do not last
        // while the box is open.
        restore();
        MsgBox::show(QStringLiteral("ErrNumber：") + QString::number(e.number()) + QStringLiteral("\r\nErrDescription：") +
                         e.description(),
                     MsgBox::vbCritical, QStringLiteral("リスト作成エラー"), this);
        return;
    }
    restore();
}

// The two switches differ in kind: enabled greys commands, while visible hides three menu entries
// and also enables the two open tools. A menu or action that is not found is passed over.
void fMailMast::SetMailMenuState(bool enabled, bool visible) {
    if (auto* menu = findChild<QMenu*>(QStringLiteral("mnu_popup_maillist"))) {
        auto item = [menu](int index) {
            return menu->findChild<QAction*>(QStringLiteral("mnu_Mail(%1)").arg(index));
        };
        for (int index : {2, 3, 4, 20, 22})
            if (QAction* a = item(index))
                a->setEnabled(enabled);
        for (int index : {6, 7, 8})
            if (QAction* a = item(index))
                a->setVisible(visible);
    }
    for (const char* id : {"ID_RCV_MAIl", "ID_TRANS_MAIL", "ID_ALL_RCV_MAIL"})
        if (QAction* a = tool(QString::fromLatin1(id)))
            a->setEnabled(enabled);
    for (const char* id : {"ID_MAIL_OPEN", "ID_NON_MAIL_OPEN"})
        if (QAction* a = tool(QString::fromLatin1(id)))
            a->setEnabled(visible);
}

// Opens its own connection and passes errors on to the caller after closing it.
QString fMailMast::GetListStateText() {
    const QString sql = ListSQL();
    ldb::Database db;
    ldb::Recordset rs;
    QString text;
    try {
        mShellKt::OpenMainDatabase(db, true);
        // The list's own condition: its statement without the order, counted.
        int order = sql.indexOf(QStringLiteral("ORDER BY"), 0, Qt::CaseInsensitive);
        // What remains begins with the table: "SELECT * FROM T WHERE フラグ=0 ORDER BY PIN DESC"
        // becomes " T WHERE フラグ=0 ", ready to follow another SELECT. A text with a different
        // beginning, an empty box included, raises error 3075.
        QString where = order < 0 ? sql : sql.left(order);
        const QString select = QStringLiteral("SELECT * FROM");
        if (!where.startsWith(select, Qt::CaseInsensitive))
            throw VbError(3075, VbError::describe(3075), QStringLiteral("fMailMast.GetListStateText"));
        where = where.mid(select.size());
        rs = db.openRecordset(QStringLiteral("SELECT COUNT(*) AS 件数 FROM") + where, ldb::RecordsetKind::Snapshot);
        const qint64 total = rs.eof() ? 0 : rs[QStringLiteral("件数")].toLong();
        // The first result is closed because rs is used again for the counts by state.
        mShellKt::CloseObjects(rs);
        if (total == 0) {
            text = QStringLiteral("メール0件");
        } else {
            static const QStringList labels{QStringLiteral(" 件の未読メール　"), QStringLiteral(" 件の既読メール　"),
                                            QStringLiteral(" 件の未送信メール　"), QStringLiteral(" 件の送信済メール　"),
                                            QStringLiteral(" 件の返信済メール　"), QStringLiteral(" 件の転送済メール　")};
            text = QString::number(total) + QStringLiteral(" 件のメール中　");
            rs = db.openRecordset(QStringLiteral(" SELECT フラグ,count(フラグ) as 集計 FROM") + where +
                                      QStringLiteral(" Group By フラグ"),
                                  ldb::RecordsetKind::Snapshot);
            for (; !rs.eof(); rs.moveNext()) {
                const qint64 flag = rs[QStringLiteral("フラグ")].toLong();
                // The flag is the index into the labels. A mail with a flag outside 0 to 5 counts
                // in the total but gets no part of its own.
                if (flag >= 0 && flag < labels.size())
                    text += rs[QStringLiteral("集計")].text() + labels[int(flag)];
            }
        }
    } catch (...) {
        mShellKt::CloseObjects(db, rs);
        throw;
    }
    mShellKt::CloseObjects(db, rs);
    return text;
}

namespace {

// The folder tree answers by its own key lookup and ignores role. Any other tree is walked item by
// item, and null means that the key was not found.
QTreeWidgetItem* findKey(QTreeWidget* tree, const QString& key, int role) {
    if (auto* folders = dynamic_cast<MailFolderTree*>(tree))
        return folders->node(key);
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, role).toString() == key)
            return *it;
    return nullptr;
}

QString nodeKey(QTreeWidget* tree, QTreeWidgetItem* item, int role) {
    if (auto* folders = dynamic_cast<MailFolderTree*>(tree))
        return folders->key(item);
    return item->data(0, role).toString();
}

// The caption must come without its count: passing "A (3)" with 4 would show "A (3) (4)". A count
// of 0 takes away the number, the bold type and the blue.
void showCount(QTreeWidgetItem* node, const QString& caption, qint64 count) {
    QFont f = node->font(0);
    f.setBold(count != 0);
    node->setFont(0, f);
    if (count != 0) {
        node->setText(0, caption + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')'));
        node->setForeground(0, QBrush(QColor(0, 0, 255)));
    } else {
        node->setText(0, caption);
        node->setForeground(0, QBrush(Qt::black));
    }
}

} // namespace

// Returns the count the node now shows, or 0 when there is no tree or no node. With a childKey it
// changes no count: just that child's icon is switched, to received for delta 1 and to opened for
// any other.
qint64 fMailMast::AddNodeCount(const QString& key, QTreeWidget* tree, int delta, const QString& childKey) {
    if (tree == nullptr)
        return 0;
    QTreeWidgetItem* node = findKey(tree, key, kCustKeyRole);
    if (node == nullptr)
        return 0;
    if (!childKey.isEmpty()) {
        for (int i = 0; i < node->childCount(); ++i)
            if (nodeKey(tree, node->child(i), kCustKeyRole) == childKey) {
                node->child(i)->setIcon(0, QIcon(picture(delta == 1 ? QStringLiteral("RCV_MAIL") : QStringLiteral("OPEN_MAIL"))));
                break;
            }
        return 0;
    }
    const QString text = node->text(0);
    const int open = text.indexOf(QLatin1Char('('));
    if (open < 0) {
        // A node without a count only gains one; a read mail on it is drift from
        // another window and leaves it alone.
        if (delta != 1)
            return 0;
        showCount(node, text.trimmed(), 1);
        return 1;
    }
    // "A (3)" splits into "A " and "3)", which is cleaned to 3; delta -1 then shows "A (2)". This
    // relies on captions without a bracket, which eventFilter keeps from being typed.
    const QStringList pieces = text.split(QLatin1Char('('));
    QString count = pieces.value(1);
    count.remove(QLatin1Char(')'));
    count.remove(QLatin1Char(' '));
    const qint64 n = qint64(VbConvert::Val(count)) + delta;
    // The caption stays untouched and the old count is returned.
    if (n < 0)
        return n - delta; // drift from another window: a count never goes below 0
    showCount(node, pieces.first().trimmed(), n);
    return n;
}

void fMailMast::SetChildFolderCounts(const QString& parentKey) {
    QTreeWidgetItem* parent = m_mailTree->node(parentKey);
    if (parent == nullptr || parent->childCount() == 0)
        return; // a level without folders opens no database
    QString filter;
    if (m_selectAcount->currentIndex() >= 0) {
        const qint64 account = qint64(VbConvert::Val(m_selectAcount->currentData().toString()));
        if (account > 0)
            filter = QStringLiteral(" AND アカウントID=") + QString::number(account);
    }
    // The key tells that this account's counts were read. Without it an account with no unread
    // mail would query again for every level. The filter is part of the key, so the counts of two
    // accounts do not mix.
    const QString read = filter + QStringLiteral("|read");
    if (!m_folderCounts.contains(read)) {
        // One query for every folder: the distinct GOIDs per folder and state.
        ldb::Database db;
        ldb::Recordset rs;
        QHash<QString, qint64> counts;
        try {
            mShellKt::OpenMainDatabase(db, true);
            rs = db.openRecordset(QStringLiteral("SELECT 保存フォルダ, フラグ, GOID FROM ") + mailTable() +
                                      QStringLiteral(" WHERE (フラグ=0 OR フラグ=2)") + filter +
                                      QStringLiteral(" GROUP BY 保存フォルダ, フラグ, GOID"),
                                  ldb::RecordsetKind::Snapshot);
            for (; !rs.eof(); rs.moveNext())
                ++counts[filter + QLatin1Char('|') + rs[QStringLiteral("フラグ")].text() + QLatin1Char('|') +
                         rs[QStringLiteral("保存フォルダ")].text()];
        } catch (...) {
            mShellKt::CloseObjects(db, rs);
            throw;
        }
        mShellKt::CloseObjects(db, rs);
        counts.insert(read, 1);
        // Handed over after the whole result was read, so an error halfway leaves no partial
        // counts behind.
        m_folderCounts.insert(counts);
        if (!m_folderCountsRead) {
            m_folderCountsRead = true;
            // A timer of 0 fires when control returns to the event loop. Levels filled in one go
            // share the query, and later calls read fresh numbers. The flag keeps it to one timer
            // at a time.
            QTimer::singleShot(0, this, [this] {
                m_folderCounts.clear();
                m_folderCountsRead = false;
            });
        }
    }
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem* child = parent->child(i);
        const QString relative = RelativePath(m_mailTree->key(child));
        // The unsent folder shows its unsent mails, state 2; the other folders show their unread
        // ones, state 0.
        const QString state = relative == u"未送信フォルダ\\" ? QStringLiteral("2") : QStringLiteral("0");
        // A folder without such mails keeps its caption as it stands. The present text is taken as
        // the bare caption, so the nodes must not carry a count yet.
        if (const qint64 n = m_folderCounts.value(filter + QLatin1Char('|') + state + QLatin1Char('|') + relative); n > 0)
            showCount(child, child->text(0), n);
    }
}

