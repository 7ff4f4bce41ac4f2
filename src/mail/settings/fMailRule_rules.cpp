// The condition of a sorting rule as stored in 仕訳マスタ<n>.仕訳ルール and read by the
// receiving run: clauses "(アドレス Like '*a*' or ...)" for senders, 件名 for subject
// words and 本文 for body words, joined by " AND " in that order, the body clause
// last. Terms go in through quoteText (apostrophes doubled); the wildcards a user
// types stay live. A saved customer search is stored as "検索条件" + its number.

#include "mail/settings/fMailRule.h"
#include "mail/settings/fMailRule_private.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/JetSql.h"
#include "platform/db/LikePattern.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "ui/grid/FlexGrid.h"

using namespace fMailRulePrivate;

namespace {

// The full-width blank is turned into an ordinary one before words are split, so both kinds
// separate terms.
const QString kFullBlank = QStringLiteral("\u3000");
// Exactly four characters long, which is the length IsSearchReference cuts off to compare.
const QString kSearchMark = QStringLiteral("検索条件");

// Splits at semicolons only, so a blank inside an entry stays part of it. Entries that are empty
// after trimming are dropped: "a@x; ;b" gives "a@x" and "b". Forwarding addresses are split here
// as well.
QStringList senderTerms(const QString& text) {
    QStringList terms;
    for (const QString& item : text.split(u';')) {
        const QString t = item.trimmed();
        if (!t.isEmpty())
            terms << t;
    }
    return terms;
}

// Works on a copy, so the caller's text keeps its full-width blanks. Two blanks in a row produce
// an empty piece, which is dropped; otherwise it would become the pattern '**' and match any text.
QStringList wordTerms(const QString& text) {
    QStringList terms;
    for (const QString& item : QString(text).replace(kFullBlank, QStringLiteral(" ")).trimmed().split(u' ')) {
        const QString t = item.trimmed();
        if (!t.isEmpty())
            terms << t;
    }
    return terms;
}

// Without terms the result is empty and joinAnd leaves the clause out. The parentheses are needed
// because AND binds tighter than or: the terms "a" and "b" on 件名 give (件名 Like '*a*' or 件名 Like
// '*b*').
QString clause(const QString& column, const QStringList& terms) {
    if (terms.isEmpty())
        return {};
    QStringList items;
    // The bracket escape belongs to the pattern and the quoting to the SQL literal around it, so
    // the escape comes first. items undoes both.
    for (const QString& t : terms)
        items << column + QStringLiteral(" Like ") + ldb::sqltext::quoteText(u'*' + ldb::sqltext::escapeLikeBracket(t) + u'*');
    return u'(' + items.join(QStringLiteral(" or ")) + u')';
}

// An empty side adds no " AND ", so the result never starts or ends with a dangling operator. Two
// empty sides give an empty condition.
QString joinAnd(const QString& a, const QString& b) {
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return a + QStringLiteral(" AND ") + b;
}

// One Like comparison taken apart: the bare column name and the term as typed, without the outer
// wildcards, quoting or bracket escape.
struct Item {
    QString column;
    QString term;
};

// The items of a condition text, left to right: the column before " Like '*" and the
// term up to the closing "*'", doubled apostrophes read as one and a bracketed "[[]" as
// the "[" typed.
QList<Item> items(const QString& text) {
    static const QString like = QStringLiteral(" Like '*");
    QList<Item> out;
    qsizetype from = 0;
    while (true) {
        const qsizetype at = text.indexOf(like, from);
        if (at < 0)
            break;
        // Walks back to the character after "(" or a blank, so the column is found both for the
        // first term of a clause and for one that follows " or ".
        qsizetype start = at;
        while (start > 0 && text[start - 1] != u'(' && text[start - 1] != u' ')
            --start;
        Item item{text.mid(start, at - start), {}};
        qsizetype i = at + like.size();
        for (; i < text.size(); ++i) {
            if (text[i] == u'\'') {
                // A doubled apostrophe belongs to the term, so O''Brien is read as O'Brien; a
                // single one closes the literal.
                if (i + 1 < text.size() && text[i + 1] == u'\'') {
                    item.term += u'\'';
                    ++i;
                    continue;
                }
                break;
            }
            if (text.mid(i, 3) == u"[[]") {
                item.term += u'[';
                // Two steps here and one from the loop pass the three characters of "[[]".
                i += 2;
                continue;
            }
            item.term += text[i];
        }
        // Only the closing wildcard is removed. A star typed at the end survives: '*ab**' yields
        // "ab*".
        if (item.term.endsWith(u'*'))
            item.term.chop(1);
        out << item;
        // The search resumes behind the closing apostrophe. If the literal is never closed, this
        // lies past the end of the text and the next search finds nothing.
        from = i + 1;
    }
    return out;
}

void appendTerm(QString& box, const QString& separator, const QString& term) {
    if (!box.isEmpty())
        box += separator;
    box += term;
}

// Returns the terms in apostrophes and adds to starts the 1-based position each term will have
// once the result is appended to text. The caller must therefore have put its lead-in into text
// already and append the result directly. With the four characters of "宛先に " in text, the first
// term starts at 6, after the apostrophe at 5.
QString quotedList(const QStringList& terms, const QString& joiner, QString& text, QList<int>& starts) {
    QString out;
    for (int i = 0; i < terms.size(); ++i) {
        if (i > 0)
            out += joiner;
        out += u'\'';
        starts << int(text.size() + out.size() + 1);
        out += terms[i] + u'\'';
    }
    return out;
}

} // namespace

// Tells a stored search reference such as 検索条件12 from a condition built by MakeRuleQuery, which
// begins with "(" or is empty.
bool fMailRule::IsSearchReference(const QString& condition) {
    return condition.left(4) == kSearchMark;
}

// Rewrites subject and body in place, trimmed and with ordinary blanks, so the caller gets back
// the normalized text. The tested part leaves out the body clause; full adds it. With all three
// inputs blank, both conditions are empty.
fMailRule::RuleQuery fMailRule::MakeRuleQuery(const QString& senders, QString& subject, QString& body) {
    subject = subject.trimmed().replace(kFullBlank, QStringLiteral(" "));
    body = body.trimmed().replace(kFullBlank, QStringLiteral(" "));
    RuleQuery q;
    // Senders "a; b" and subject "x" give (アドレス Like '*a*' or アドレス Like '*b*') AND (件名 Like
    // '*x*').
    q.tested = joinAnd(clause(QStringLiteral("アドレス"), senderTerms(senders)),
                       clause(QStringLiteral("件名"), wordTerms(subject)));
    q.full = joinAnd(q.tested, clause(QStringLiteral("本文"), wordTerms(body)));
    return q;
}

// The reverse of MakeRuleQuery. Terms are appended to what the three strings already hold, so pass
// them empty to get this condition alone. Other columns are skipped, and a search reference
// contains no Like and changes nothing.
void fMailRule::SplitRuleQuery(const QString& condition, QString& senders, QString& subject, QString& body) {
    for (const Item& item : items(condition)) {
        if (item.column == u"アドレス")
            appendTerm(senders, QStringLiteral("; "), item.term);
        else if (item.column == u"件名")
            appendTerm(subject, QStringLiteral(" "), item.term);
        else if (item.column == u"本文")
            appendTerm(body, QStringLiteral(" "), item.term);
    }
}

// Builds the readable sentence for a rule and records where each quoted value starts, so that
// ShowRuleDescription can highlight it. Positions are 1-based and count both characters of every
// CR LF. Full-width blanks in subject and body are replaced in the caller's strings.
fMailRule::RuleDescription fMailRule::MakeRuleDescription(bool customerSearch, const QString& senders,
                                                          QString& subject, QString& body, const QString& folder,
                                                          const QString& forward) {
    subject.replace(kFullBlank, QStringLiteral(" "));
    body.replace(kFullBlank, QStringLiteral(" "));
    RuleDescription d;
    QString& text = d.text;
    auto newLine = [&text] {
        if (!text.isEmpty())
            text += QStringLiteral("\r\n");
    };
    // For a customer search, senders is shown whole as one name and is not split at semicolons.
    if (customerSearch) {
        text = QStringLiteral("検索条件 '");
        // The text already ends with the opening apostrophe, so the name starts one past its
        // length: six characters so far, start 7.
        d.starts << int(text.size() + 1);
        text += senders + QStringLiteral("' に該当する顧客の場合");
    } else if (const QStringList terms = senderTerms(senders); !terms.isEmpty()) {
        text = QStringLiteral("宛先に ");
        text += quotedList(terms, QStringLiteral(" か "), text, d.starts) + QStringLiteral(" を含む場合");
    }
    // The terms are joined with か because any one of them is enough, as with "or" in the
    // condition. A line that follows another opens with さらに.
    const auto wordLine = [&](const QString& box, const QString& label) {
        const QStringList words = wordTerms(box);
        if (words.isEmpty())
            return;
        const bool follows = !text.isEmpty();
        newLine();
        if (follows)
            text += QStringLiteral("さらに");
        text += label;
        text += quotedList(words, QStringLiteral(" か "), text, d.starts) + QStringLiteral(" を含む場合");
    };
    wordLine(subject, QStringLiteral("件名に "));
    wordLine(body, QStringLiteral("本文に "));
    if (!folder.isEmpty()) {
        newLine();
        text += u'\'';
        d.starts << int(text.size() + 1);
        text += folder + QStringLiteral("' へ移動する");
    }
    if (const QStringList to = senderTerms(forward); !to.isEmpty()) {
        if (!text.isEmpty())
            text += QStringLiteral("\r\nさらに");
        newLine();
        // Joined with と, not か: the addresses are all recipients, not alternatives.
        text += quotedList(to, QStringLiteral(" と "), text, d.starts) + QStringLiteral(" に転送する");
    }
    return d;
}

void fMailRule::ShowRuleDescription(const RuleDescription& description, QTextEdit* box) {
    box->setVisible(false);
    box->clear();
    box->setPlainText(QString(description.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The box holds one character per line break: the starts are moved back by the CRs before them.
    QList<int> starts;
    // For "AB", CR LF and then 'C', the start 6 has one CR before it and becomes 5, the place of C
    // in the box. Values of zero or less pass unchanged and are skipped by EmphasizeTerms.
    for (int p : description.starts)
        starts << (p <= 0 ? p : p - int(description.text.left(p - 1).count(u'\r')));
    EmphasizeTerms(starts, box);
    box->setVisible(true);
}

// Expects 1-based starts that count one character per line break, as ShowRuleDescription prepares
// them. Each mark runs from its start up to the next apostrophe, or to the end of the text if
// there is none.
void fMailRule::EmphasizeTerms(const QList<int>& starts, QTextEdit* box) {
    const QString text = box->toPlainText();
    QTextCharFormat mark;
    mark.setForeground(QColor(0, 0, 255));
    mark.setFontWeight(QFont::Bold);
    mark.setFontUnderline(true);
    for (int p : starts) {
        // A start outside the text is ignored, since a cursor cannot be placed there.
        if (p <= 0 || p > text.size())
            continue;
        qsizetype end = text.indexOf(u'\'', p - 1);
        if (end < 0)
            end = text.size();
        QTextCursor c(box->document());
        // Cursor positions count from zero, hence p - 1. For start 6 and the term "abc" the
        // closing apostrophe is at index 8, and 5 to 8 selects just the term.
        c.setPosition(p - 1);
        c.setPosition(int(end), QTextCursor::KeepAnchor);
        // Merging sets only colour, weight and underline; the other character properties stay as
        // they are.
        c.mergeCharFormat(mark);
    }
}

// Tries a condition by opening a query with it, without reading any rows. Returns true if it runs;
// otherwise the user has already seen the message when false comes back.
bool fMailRule::CheckRuleQuery(const QString& tested) {
    ldb::Database db;
    ldb::Recordset rs;
    try {
        // The matcher would take an invalid pattern as matching nothing; such a rule
        // would never file a mail, so it is refused here like any condition the
        // database cannot run.
        for (const Item& item : items(tested)) {
            // Rebuilds the pattern as clause does. items has removed the bracket escape, so it has
            // to be applied again.
            const ldb::LikePattern p = ldb::LikePattern::compile(u'*' + ldb::sqltext::escapeLikeBracket(item.term) + u'*');
            if (!p.isValid())
                throw AppError(ldb::kJetSyntaxError, p.errorText());
        }
        mShellKt::OpenMainDatabase(db, true);
        QString sql = QStringLiteral("SELECT * FROM ") +
                      ldb::sqltext::bracketName(QStringLiteral("メールフォルダ") + StoreTables::SelectNumber());
        // An empty condition is run without WHERE, since a WHERE with nothing after it would be a
        // syntax error.
        if (!tested.isEmpty())
            sql += QStringLiteral(" WHERE ") + tested;
        rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
        mShellKt::CloseObjects(db, rs);
        return true;
    } catch (const AppError& e) {
        // Closed before the message appears, so the database is not held while the user reads it.
        mShellKt::CloseObjects(db, rs);
        // Error 3360 is reported as a rule too complex to save, with the advice to loosen it;
        // other errors get the general text.
        const QString text =
            e.number() == 3360
                ? QStringLiteral("仕訳ルールが複雑過ぎて保存できません。\r\n\r\n条件をもう少し緩めてください。") +
                      e.description()
                : errorText(e);
        MsgBox::show(text, MsgBox::vbCritical, QStringLiteral("仕訳ルール作成エラー"), this);
        return false;
    }
}

// ---- the rule list ----

void fMailRule::MakeRuleList() {
    // Refills the grid from the rule table, one row per rule below the heading in row 0, and works
    // out the number for the next new rule.
    FlexGrid* list = m_vsMailRule;
    ldb::Database db;
    ldb::Recordset rs;
    // Scroll position and selection are read before the rows are dropped, because they are put
    // back after the refill.
    const int top = list->TopRow();
    const int current = list->Row();
    list->setRows(1);
    list->setRedraw(0);
    try {
        mShellKt::OpenMainDatabase(db, true);
        // A rule saved new has no position (0) and is listed first.
        rs = db.openRecordset(QStringLiteral("SELECT * FROM ") + ruleTable() + QStringLiteral(" ORDER BY 実行順位 ASC"),
                              ldb::RecordsetKind::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            const int row = list->Rows();
            list->setRows(row + 1);
            list->setTextMatrix(row, 0, rs[u"ルールNo"].text());
            list->setTextMatrix(row, 1, rs[u"仕訳名称"].text());
            list->setTextMatrix(row, 2, rs[u"仕訳ルール"].text());
            list->setTextMatrix(row, 3, rs[u"保存フォルダ"].text());
            list->setCellChecked(row, 4, rs[u"適用"].toBool() ? FlexGrid::Checked : FlexGrid::Unchecked);
            list->setTextMatrix(row, 5, rs[u"実行順位"].text());
            list->setRowData(row, rs[u"ルールNo"].text());
        }
        rs.close();
        rs = db.openRecordset(QStringLiteral("SELECT max(ルールNo) as 最大番号 FROM ") + ruleTable(),
                              ldb::RecordsetKind::Snapshot);
        // max over an empty table still returns one row, holding NULL, so the null test is what
        // makes the first number 1. With a highest number of 7 the next is 8.
        m_nextRuleNo = rs.eof() || rs.field(0).isNull() ? 1 : rs.field(0).value().toLongLong() + 1;
        if (list->Rows() > 1) {
            // Keeps the same row index, not the same rule. If that row no longer exists, or none
            // was selected, the last rule is selected.
            list->setRow(current > 0 && current < list->Rows() ? current : list->Rows() - 1);
            if (top > 0 && top < list->Rows())
                list->setTopRow(top);
        }
        mShellKt::CloseObjects(db, rs);
    } catch (const AppError& e) {
        mShellKt::CloseObjects(db, rs);
        MsgBox::show(QStringLiteral("仕訳ルールの更新中にエラーが発生しました。\r\nErrNumber：%1\r\n%2")
                         .arg(e.number())
                         .arg(e.description()),
                     MsgBox::vbCritical, QStringLiteral("仕訳ルール作成エラー"), this);
    }
    // Reached after an error too, so the grid does not stay with redrawing switched off.
    list->setRedraw(2);
    m_rulesListed = true;
}

// Moves the selected rule up for 1 and down for -1, by swapping it with its neighbour in the grid
// only. The new order reaches the database through SaveRuleOrder.
void fMailRule::ChangeRuleOrder(int direction) {
    FlexGrid* list = m_vsMailRule;
    const int row = list->Row();
    if (row <= 0 || row >= list->Rows())
        return;
    if ((direction == 1 && row == 1) || (direction == -1 && row >= list->Rows() - 1)) {
        MsgBox::show((direction == 1 ? QStringLiteral("最上位") : QStringLiteral("最下位")) + QStringLiteral("です。"),
                     MsgBox::vbExclamation, QStringLiteral("表示順位変更"), this);
        return;
    }
    const int other = direction == 1 ? row - 1 : row + 1;
    // Every column changes places, including the rule number in column 0, from which SaveRuleOrder
    // takes the record to update. Check marks and row data are not part of the cell text and are
    // swapped separately.
    for (int c = 0; c < list->Cols(); ++c) {
        const QString t = list->TextMatrix(row, c);
        list->setTextMatrix(row, c, list->TextMatrix(other, c));
        list->setTextMatrix(other, c, t);
        const int checked = list->CellChecked(row, c);
        list->setCellChecked(row, c, list->CellChecked(other, c));
        list->setCellChecked(other, c, checked);
    }
    const QVariant data = list->RowData(row);
    list->setRowData(row, list->RowData(other));
    list->setRowData(other, data);
    // The selection follows the moved rule, so calling again moves the same rule further.
    list->setRow(other);
}

// Stores each rule's grid row as its position: rule 7 in row 2 gets 実行順位 2. Positions start at 1,
// so a new rule with 0 still sorts ahead of them.
bool fMailRule::SaveRuleOrder() {
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db, true);
        // All positions or none: a failure leaves the order as it was stored.
        ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
        const QString sql = QStringLiteral("UPDATE ") + ruleTable() + QStringLiteral(" SET 実行順位=? WHERE ルールNo=?");
        for (int row = 1; row < m_vsMailRule->Rows(); ++row)
            db.execute(sql, {row, m_vsMailRule->TextMatrix(row, 0).trimmed().toLongLong()});
        // On an error before this point, tx is destroyed on leaving the try block, before the
        // handler closes the database.
        tx.commit();
        mShellKt::closeAndClear(db);
        return true;
    } catch (const AppError& e) {
        mShellKt::closeAndClear(db);
        MsgBox::show(errorText(e), MsgBox::vbCritical, QStringLiteral("仕訳ルール保存エラー"), this);
        return false;
    }
}
