// The junk-address tab (迷惑メールマスタ) and the forbidden-type tab (DL禁止マスタ): one
// list-and-editor pattern. Rows are written at once by "　登録" and "　削除"; numbers
// go to the database as values. A new number is the one taken at the last refill:
// the existence test and the insert are one immediate transaction, so a number
// another user took meanwhile is refused ("番号重複") and the refill that follows
// offers the next free one.

#include "mail/settings/fMailRule.h"
#include "mail/settings/fMailRule_private.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "core/data/cSearchMemo.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "ui/grid/FlexGrid.h"

using namespace fMailRulePrivate;

namespace {

const unsigned kWhite = VbControl::bgr(255, 255, 255);
const unsigned kGrey = VbControl::bgr(224, 224, 224);
const unsigned kCyan = VbControl::bgr(128, 255, 255);
const unsigned kYellow = VbControl::bgr(252, 250, 156);
const QString kMark = QStringLiteral("1");

// The texts of one tab's boxes.
struct TabTexts {
    QString table;
    QString notReadText;
    QString emptyTitle, emptyText;
    QString duplicateText, missingText;
    QString saveErrorTitle;
    QString deleteMissingTitle, deleteMissingText;
    QString deleteTitle;
};

const TabTexts& texts(bool security) {
    static const TabTexts trouble{
        QStringLiteral("迷惑メールマスタ"),
        QStringLiteral("該当番号の迷惑メールが見つかりません。"),
        QStringLiteral("アドレス未記入"),
        QStringLiteral("アドレスが入力されていません。"),
        QStringLiteral("既に同じ番号のアドレスが存在します。"),
        QStringLiteral("指定のアドレスが見つかりませんでした。"),
        QStringLiteral("迷惑メール保存エラー"),
        QStringLiteral("迷惑メール無し"),
        QStringLiteral("指定の迷惑メールが見つかりませんでした。"),
        QStringLiteral("迷惑メールリスト削除確認")};
    static const TabTexts forbidden{
        QStringLiteral("DL禁止マスタ"),
        QStringLiteral("該当番号のDL禁止拡張子が見つかりません。"),
        QStringLiteral("拡張子未記入"),
        QStringLiteral("拡張子が入力されていません。"),
        QStringLiteral("既に同じ番号のDL禁止拡張子が存在します。"),
        QStringLiteral("指定のDL禁止拡張子が見つかりませんでした。"),
        QStringLiteral("DL禁止拡張子保存エラー"),
        QStringLiteral("DL禁止拡張子無し"),
        QStringLiteral("指定のDL禁止拡張子が見つかりませんでした。"),
        QStringLiteral("DL禁止拡張子リスト削除確認")};
    return security ? forbidden : trouble;
}

bool rowExists(ldb::Database& db, const QString& table, qint64 number) {
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 番号 FROM ") + table + QStringLiteral(" WHERE 番号=?"),
                                         ldb::RecordsetKind::Snapshot, 0, {number});
    const bool found = !rs.eof();
    rs.close();
    return found;
}

struct LevelLook {
    QString text;
    QColor back, fore;
};

bool levelLook(qint64 level, LevelLook& look) {
    switch (level) {
    case 1: look = {QStringLiteral("高"), QColor(255, 0, 0), QColor(255, 255, 255)}; return true;
    case 2: look = {QStringLiteral("中"), QColor(0, 255, 0), QColor(0, 0, 0)}; return true;
    case 3: look = {QStringLiteral("低"), QColor(0, 0, 255), QColor(255, 255, 255)}; return true;
    default: return false;
    }
}

int bgrOf(const QColor& c) {
    return int(VbControl::bgr(c.red(), c.green(), c.blue()));
}

} // namespace

void fMailRule::connectEntries(EntryTab& tab) {
    connect(tab.ribbons, &QButtonGroup::idToggled, this, [this, &tab](int id, bool on) {
        if (on)
            ribbonPressed(tab, id);
    });
    connect(tab.text, &QLineEdit::textEdited, this, [&tab] { tab.changed = true; });
    connect(tab.save, &QPushButton::clicked, this, [this, &tab] { saveClicked(tab); });
    connect(tab.remove, &QPushButton::clicked, this, [this, &tab] { deleteClicked(tab); });
    connect(tab.list, &FlexGrid::DblClick, this, [this, &tab] { listDoubleClicked(tab); });
    connect(tab.number, &VbTextBox::KeyDown, this, [this, &tab](int& key, int&) {
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == 13) && !tab.number->text().isEmpty())
            readEntry(tab, tab.number->text(), true);
    });
    if (tab.security) {
        connect(tab.number, &VbTextBox::KeyPress, this, [](int& key) {
            if (!((key >= '0' && key <= '9') || key == 8 || key == 9 || key == 13))
                key = 0;
        });
        connect(m_cmbLevel, &QComboBox::currentIndexChanged, this, [this] { ShowLevel(); });
    } else {
        connect(m_pbSearch, &QPushButton::clicked, this, &fMailRule::pbSearch_Click);
        connect(m_pbSearchClear, &QPushButton::clicked, this, &fMailRule::pbSearchClear_Click);
        connect(m_txtSearchEmail, &VbTextBox::Change, this, [this] { mShellKt::StripForbiddenChars(m_txtSearchEmail, 0); });
    }
}

// ---- the lists ----

void fMailRule::refill(EntryTab& tab) {
    const TabTexts& t = texts(tab.security);
    FlexGrid* list = tab.list;
    ldb::Database db;
    ldb::Recordset rs;
    try {
        mShellKt::OpenMainDatabase(db, true);
        QString sql = QStringLiteral("SELECT * FROM ") + t.table;
        if (!tab.security && !m_troubleCondition.isEmpty())
            sql += QStringLiteral(" WHERE ") + m_troubleCondition;
        rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
        const int top = list->TopRow();
        const int current = list->Row();
        list->setRows(1);
        for (; !rs.eof(); rs.moveNext()) {
            const int row = list->Rows();
            list->setRows(row + 1);
            const QString number = rs[u"番号"].text();
            list->setTextMatrix(row, 1, number);
            if (tab.security) {
                list->setTextMatrix(row, 2, rs[u"拡張子"].text());
                list->setTextMatrix(row, 3, rs[u"種類"].text());
                LevelLook look;
                if (levelLook(rs[u"レベル"].value().toLongLong(), look)) {
                    list->setTextMatrix(row, 4, look.text);
                    list->setCellBackColor(row, 4, bgrOf(look.back));
                    list->setCellForeColor(row, 4, bgrOf(look.fore));
                }
            } else {
                list->setTextMatrix(row, 2, rs[u"アドレス"].text());
            }
            list->setRowData(row, number);
        }
        rs.close();
        // The next number comes from the whole table, whatever the filter listed.
        rs = db.openRecordset(QStringLiteral("SELECT MAX(番号) FROM ") + t.table, ldb::RecordsetKind::Snapshot);
        tab.next = rs.eof() || rs.field(0).isNull() ? 1 : rs.field(0).value().toLongLong() + 1;
        if (list->Rows() > 1) {
            list->setRow(current > 0 && current < list->Rows() ? current : list->Rows() - 1);
            list->setCol(1);
            if (top > 0 && top < list->Rows())
                list->setTopRow(top);
        }
        mShellKt::CloseObjects(db, rs);
    } catch (const AppError& e) {
        mShellKt::CloseObjects(db, rs);
        MsgBox::show(errorText(e), MsgBox::vbCritical, QStringLiteral("データ呼出エラー"), this);
    }
}

void fMailRule::MakeTroubleList(const QString& condition) {
    m_troubleCondition = condition;
    refill(m_trouble);
}

void fMailRule::MakeSecurityList() {
    refill(m_security);
}

void fMailRule::pbSearch_Click() {
    const QString condition = cSearchMemo::SearchMemo(
        m_txtSearchEmail->text().trimmed(), QStringLiteral("アドレス"),
        m_cmbSearchWay->currentIndex() == 1 ? cSearchMemo::AllWords : cSearchMemo::AnyWord, cSearchMemo::Contains);
    MakeTroubleList(condition);
}

void fMailRule::pbSearchClear_Click() {
    m_txtSearchEmail->clear();
    MakeTroubleList();
}

void fMailRule::selectListRow(EntryTab& tab, const QString& number, bool toTop) {
    for (int row = 1; row < tab.list->Rows(); ++row)
        if (tab.list->RowData(row).toString() == number) {
            if (toTop)
                tab.list->setTopRow(row);
            tab.list->setRow(row);
            tab.list->setCol(1);
            return;
        }
}

// ---- one entry ----

bool fMailRule::readEntry(EntryTab& tab, const QString& number, bool selectRow) {
    const TabTexts& t = texts(tab.security);
    ldb::Database db;
    ldb::Recordset rs;
    try {
        const qint64 n = typedNumber(number);
        mShellKt::OpenMainDatabase(db, true);
        rs = db.openRecordset(QStringLiteral("SELECT * FROM ") + t.table + QStringLiteral(" WHERE 番号=?"),
                              ldb::RecordsetKind::Snapshot, 0, {n});
        if (rs.eof()) {
            mShellKt::CloseObjects(db, rs);
            MsgBox::show(t.notReadText, MsgBox::vbExclamation, QStringLiteral("データ呼出エラー"), this);
            tab.number->setFocus();
            return false;
        }
        tab.number->setText(rs[u"番号"].text());
        if (tab.security) {
            m_pnlFileDescription->setText(rs[u"種類"].text());
            tab.text->setText(rs[u"拡張子"].text());
            const qint64 level = rs[u"レベル"].value().toLongLong();
            // A level the tab never writes (above 3) leaves the level box as it is.
            if (level >= 1 && level <= 3) {
                // Choosing the item shows its level, also when it was chosen already.
                m_cmbLevel->setCurrentIndex(int(level - 1));
                ShowLevel();
            }
            m_cmbLevel->setEnabled(true);
        } else {
            tab.text->setText(rs[u"アドレス"].text());
        }
        mShellKt::CloseObjects(db, rs);
    } catch (const AppError& e) {
        mShellKt::CloseObjects(db, rs);
        MsgBox::show(errorText(e), MsgBox::vbCritical, QStringLiteral("データ呼出エラー"), this);
        return false;
    }
    tab.changed = false;
    setDependent(tab.text, true);
    setDependent(tab.number, false);
    if (!tab.ribbon[1]->isChecked())
        tab.ribbon[1]->setChecked(true);
    else
        setUpMode(tab, 1);
    tab.changed = false;
    tab.remove->setEnabled(true);
    if (selectRow)
        selectListRow(tab, tab.number->text(), true);
    return true;
}

void fMailRule::writeEntry(EntryTab& tab, const QString& number, int mode) {
    const TabTexts& t = texts(tab.security);
    if (tab.text->text().isEmpty()) {
        MsgBox::show(t.emptyText, MsgBox::vbCritical, t.emptyTitle, this);
        return;
    }
    ldb::Database db;
    bool refused = false;  // its box follows the rollback
    try {
        const qint64 n = typedNumber(number);
        mShellKt::OpenMainDatabase(db, true);
        ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
        const bool exists = rowExists(db, t.table, n);
        if ((mode == 0 && exists) || (mode == 1 && !exists)) {
            refused = true;
        } else {
            tab.number->setText(QString::number(n));
            if (tab.security) {
                const QVariantList values{tab.text->text(), m_pnlFileDescription->text(), m_cmbLevel->currentIndex() + 1};
                if (mode == 0)
                    db.execute(QStringLiteral("INSERT INTO DL禁止マスタ (番号, 拡張子, 種類, レベル) VALUES (?, ?, ?, ?)"),
                               QVariantList{n} + values);
                else
                    db.execute(QStringLiteral("UPDATE DL禁止マスタ SET 拡張子=?, 種類=?, レベル=? WHERE 番号=?"),
                               values + QVariantList{n});
            } else if (mode == 0) {
                db.execute(QStringLiteral("INSERT INTO 迷惑メールマスタ (番号, アドレス) VALUES (?, ?)"),
                           {n, tab.text->text()});
            } else {
                db.execute(QStringLiteral("UPDATE 迷惑メールマスタ SET アドレス=? WHERE 番号=?"), {tab.text->text(), n});
            }
            tx.commit();
        }
        mShellKt::closeAndClear(db);
    } catch (const AppError& e) {
        mShellKt::closeAndClear(db);
        MsgBox::show(errorText(e), MsgBox::vbCritical, t.saveErrorTitle, this);
        return;
    }
    if (refused && mode == 0)
        MsgBox::show(t.duplicateText, MsgBox::vbCritical, QStringLiteral("番号重複"), this);
    else if (refused)
        MsgBox::show(t.missingText, MsgBox::vbCritical, QStringLiteral("番号無し"), this);
    // Written or refused: the list is refilled with its filter and edit mode shows the entry.
    tab.changed = false;
    if (tab.security)
        MakeSecurityList();
    else
        pbSearch_Click();
    if (!tab.ribbon[1]->isChecked())
        tab.ribbon[1]->setChecked(true);
    else
        setUpMode(tab, 1);
}

void fMailRule::deleteEntry(EntryTab& tab, const QString& number) {
    const TabTexts& t = texts(tab.security);
    ldb::Database db;
    try {
        const qint64 n = typedNumber(number);
        mShellKt::OpenMainDatabase(db, true);
        if (!rowExists(db, t.table, n)) {
            mShellKt::closeAndClear(db);
            MsgBox::show(t.deleteMissingText, MsgBox::vbCritical, t.deleteMissingTitle, this);
            return;
        }
        const QString what = tab.security ? QStringLiteral("DL禁止拡張子") : QStringLiteral("迷惑メール");
        if (MsgBox::show(QStringLiteral("指定の") + what + QStringLiteral("『 ") + tab.text->text() +
                             QStringLiteral(" 』を禁止リストから削除します。\r\n削除してもよろしいですか？"),
                         MsgBox::vbOKCancel | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, t.deleteTitle,
                         this) != MsgBox::vbOK) {
            mShellKt::closeAndClear(db);
            return;
        }
        db.execute(QStringLiteral("DELETE FROM ") + t.table + QStringLiteral(" WHERE 番号=?"), {n});
        mShellKt::closeAndClear(db);
    } catch (const AppError& e) {
        mShellKt::closeAndClear(db);
        MsgBox::show(errorText(e), MsgBox::vbCritical, t.saveErrorTitle, this);
        return;
    }
    tab.changed = false;
    if (tab.security)
        MakeSecurityList();
    else
        pbSearch_Click();
    if (!tab.ribbon[0]->isChecked())
        tab.ribbon[0]->setChecked(true);
    else
        setUpMode(tab, 0);
}

bool fMailRule::checkChanged(EntryTab& tab) {
    if (!tab.changed)
        return false;
    return MsgBox::show(QStringLiteral("設定が変更されています。\r\n"
                                       "このまま操作を続行すると変更した設定は失われます。\r\n\r\n"
                                       "操作を中止する場合は「いいえ」をクリックしてください。"),
                        MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                        QStringLiteral("変更内容未登録"), this) == MsgBox::vbNo;
}

// ---- the ribbons ----

void fMailRule::ribbonPressed(EntryTab& tab, int index) {
    VbControl::setBackColor(tab.ribbon[index], kCyan);
    VbControl::setBackColor(tab.ribbon[1 - index], kYellow);
    if (VbControl::tag(tab.ribbon[index]) == kMark) {
        VbControl::setTag(tab.ribbon[index], QString());
        return;
    }
    if (checkChanged(tab)) {
        // Declined: the previous ribbon comes back with the boxes untouched.
        VbControl::setTag(tab.ribbon[1 - index], kMark);
        tab.ribbon[1 - index]->setChecked(true);
        return;
    }
    setUpMode(tab, index);
}

void fMailRule::clearEditor(EntryTab& tab, bool textEnabled) {
    tab.text->clear();
    tab.changed = false;
    setDependent(tab.text, textEnabled);
    if (tab.security) {
        m_pnlFileDescription->clear();
        m_cmbLevel->setCurrentIndex(0);
        ShowLevel(); // 高 shown with its rules, also when it was chosen already
        m_cmbLevel->setEnabled(textEnabled);
    }
}

void fMailRule::setUpMode(EntryTab& tab, int index) {
    if (index == 0) {
        clearEditor(tab, true);
        tab.number->clear();
        setDependent(tab.number, false);
    } else if (!tab.number->text().isEmpty()) {
        setDependent(tab.number, false);
        tab.remove->setEnabled(true);
    } else {
        clearEditor(tab, false);
        setDependent(tab.number, true);
        tab.number->setFocus();
        tab.remove->setEnabled(false);
    }
}

void fMailRule::listDoubleClicked(EntryTab& tab) {
    // Only a data cell right of the "No" column loads the row's entry.
    if (tab.list->MouseRow() < 1 || tab.list->MouseCol() <= 1 || tab.list->Row() < 1 ||
        tab.list->Row() >= tab.list->Rows())
        return;
    if (checkChanged(tab)) {
        selectListRow(tab, tab.number->text(), false);
        return;
    }
    readEntry(tab, tab.list->TextMatrix(tab.list->Row(), 1), false);
}

void fMailRule::saveClicked(EntryTab& tab) {
    if (tab.ribbon[0]->isChecked())
        writeEntry(tab, QString::number(tab.next), 0);
    else
        writeEntry(tab, tab.number->text(), 1);
}

void fMailRule::deleteClicked(EntryTab& tab) {
    const int row = tab.list->Row();
    if (row >= 1 && row < tab.list->Rows() && !tab.number->text().isEmpty()) {
        deleteEntry(tab, tab.number->text());
        return;
    }
    MsgBox::show(QStringLiteral("削除するデータが選択されていません。"), MsgBox::vbCritical,
                 QStringLiteral("データ未選択"), this);
}

// ---- the named operations of both tabs ----

void fMailRule::ReadTrouble(const QString& number, bool selectRow) { readEntry(m_trouble, number, selectRow); }
void fMailRule::WriteTrouble(const QString& number, int mode) { writeEntry(m_trouble, number, mode); }
void fMailRule::DeleteTrouble(const QString& number) { deleteEntry(m_trouble, number); }
bool fMailRule::CheckTroubleChanged() { return checkChanged(m_trouble); }
void fMailRule::pbTroubleSave_Click() { saveClicked(m_trouble); }
void fMailRule::pbTroubleDelete_Click() { deleteClicked(m_trouble); }
void fMailRule::ReadSecurity(const QString& number, bool selectRow) { readEntry(m_security, number, selectRow); }
void fMailRule::WriteSecurity(const QString& number, int mode) { writeEntry(m_security, number, mode); }
void fMailRule::DeleteSecurity(const QString& number) { deleteEntry(m_security, number); }
bool fMailRule::CheckSecurityChanged() { return checkChanged(m_security); }
void fMailRule::pbSecuritySave_Click() { saveClicked(m_security); }
void fMailRule::pbSecurityDelete_Click() { deleteClicked(m_security); }

void fMailRule::ShowLevel() {
    m_frmLebel->setTitle(QStringLiteral("レベル　--　") + m_cmbLevel->currentText());
    const int index = m_cmbLevel->currentIndex();
    if (index < 0)
        return;
    const QColor red(255, 0, 0), blue(0, 0, 255);
    const QString open = index == 2 ? QStringLiteral("-- 添付ファイルを開くことを許可。")
                                    : QStringLiteral("-- 添付ファイルを開くことを許可しません。");
    const QString save = index == 0 ? QStringLiteral("-- ファイルの保存を許可しません。")
                                    : QStringLiteral("-- ファイルの保存を許可。");
    const QColor colours[] = {index == 2 ? blue : red, index == 0 ? red : blue};
    const QString textsShown[] = {open, save};
    for (int i = 0; i < 2; ++i) {
        m_pnlDesciption[i]->setText(textsShown[i]);
        QPalette p = m_pnlDesciption[i]->palette();
        p.setColor(QPalette::WindowText, colours[i]);
        m_pnlDesciption[i]->setPalette(p);
    }
}
