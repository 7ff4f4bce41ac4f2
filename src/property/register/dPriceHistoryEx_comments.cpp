// dPriceHistoryEx: the comment suggestions. While the user types into txtComment the
// list lvwComment under it offers the stored comments of 価格履歴マスタ (all properties
// and kinds) that contain the text, after an empty first item. The typed text reaches
// the LIKE pattern through quoteText, so its own wildcards stay wildcards (a typed '['
// is matched as itself) and a quote can change nothing. Characters the box refuses are removed as they are typed or
// pasted; a chosen comment enters as it was stored.

#include <QTreeWidget>

#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbKeys.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "property/register/dPriceHistoryEx.h"

bool dPriceHistoryEx::FillCommentList(const QString& text) {
    QString sql = QStringLiteral("SELECT DISTINCT コメント FROM 価格履歴マスタ");
    if (!text.isEmpty())
        sql += QStringLiteral(" WHERE コメント LIKE ") + ldb::sqltext::quoteText(u'*' + ldb::sqltext::escapeLikeBracket(text) + u'*');
    sql += QStringLiteral(" ORDER BY コメント");
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
    lvwComment->clear();
    lvwComment->addTopLevelItem(new QTreeWidgetItem(QStringList{QString()}));
    const bool none = rs.eof();
    for (; !rs.eof(); rs.moveNext()) {
        const QString comment = rs[u"コメント"].text();
        if (!comment.isEmpty())
            lvwComment->addTopLevelItem(new QTreeWidgetItem(QStringList{comment}));
    }
    rs.close();
    lvwComment->setCurrentItem(lvwComment->topLevelItem(0));
    return none;
}

void dPriceHistoryEx::PlaceCommentList() {
    const QPoint below = txtComment->mapTo(this, QPoint(0, txtComment->height()));
    lvwComment->move(below);
    lvwComment->setFixedSize(txtComment->width() + 20, 120);
    lvwComment->setColumnWidth(0, txtComment->width());
}

void dPriceHistoryEx::txtComment_Change() {
    // Every change, a picked comment's too, loses the forbidden characters and quotes.
    mShellKt::StripForbiddenChars(txtComment, 0);
    if (txtComment->text().contains(u'"')) {
        const int caret = txtComment->cursorPosition();
        const QString before = txtComment->text();
        txtComment->setText(QString(before).remove(u'"'));
        txtComment->setCursorPosition(std::min<int>(caret, int(txtComment->text().size())));
        return;  // the change of the cleaned text does the rest
    }
    if (IsFilling || ShowMode == 1 || !m_loaded)
        return;
    PlaceCommentList();
    if (FillCommentList(txtComment->text())) {
        lvwComment->hide();
    } else {
        VbControl::setTag(lvwComment, QString::number(quintptr(txtComment)));
        lvwComment->show();
        lvwComment->raise();
    }
}

void dPriceHistoryEx::txtComment_KeyDown(int& keyCode, int& shift) {
    if (keyCode == VbKeys::vbKeyDown && ShowMode == 0) {
        PlaceCommentList();
        FillCommentList(txtComment->text());
        VbControl::setTag(lvwComment, QString::number(quintptr(txtComment)));
        lvwComment->show();
        lvwComment->raise();
        lvwComment->setFocus();
    } else if (keyCode == VbKeys::vbKeyEscape) {
        lvwComment->hide();
    }
    if (m_tabOrder)
        m_tabOrder->EnterFocus(txtComment, keyCode, shift);
}

void dPriceHistoryEx::lvwComment_KeyDown(int keyCode) {
    if (VbControl::tag(lvwComment).toULongLong() == 0)
        return;
    if (keyCode == VbKeys::vbKeyUp || keyCode == VbKeys::vbKeyEscape) {
        lvwComment->hide();
        txtComment->setFocus();
    } else if (keyCode == VbKeys::vbKeyReturn) {
        lvwComment_DblClick();
    }
}

void dPriceHistoryEx::lvwComment_DblClick() {
    QTreeWidgetItem* item = lvwComment->currentItem();
    txtComment->setText(item != nullptr ? item->text(0) : QString());
    txtComment->setFocus();
    txtComment->setCursorPosition(int(txtComment->text().size()));
    lvwComment->hide();
}
