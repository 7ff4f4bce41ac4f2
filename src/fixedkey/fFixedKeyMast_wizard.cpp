// fFixedKeyMast: the wizard that creates, edits and deletes the user keys of
// 固定キーマスタ and sets the date style of 本日.
//
// A save stores the row and, when the key text changed, the rewrite of every
// definition naming the old key text in one transaction; the completion message comes
// after the commit. A failure anywhere rolls both back and shows the failure message,
// so no definition ever names a key that was not stored.
#include <QAbstractButton>
#include <QLabel>
#include <QRadioButton>
#include <QTextEdit>

#include "core/input/cTabOrder.h"
#include "platform/vb/AppError.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mShellKt_db.h"
#include "fixedkey/cFixedKey.h"
#include "fixedkey/cFixedKey_private.h"
#include "fixedkey/fFixedKeyMast.h"
#include "fixedkey/mFixedKey.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/text/VbString.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cGridManager.h"

namespace {

// Gives the name an indexed control is looked up by: "optPattern" with 3 becomes "optPattern(3)".
QString arrayName(const QString& name, int index) { return name + u'(' + QString::number(index) + u')'; }

// Wraps a bare name into full key text, so 担当 becomes "[[ %担当% ]]". The inner blanks count,
// because stored keys are compared and replaced as whole strings.
QString keyOf(const QString& name) { return QStringLiteral("[[ %") + name + QStringLiteral("% ]]"); }

// Half-width and ideographic blanks off both ends.
QString trimBlanks(const QString& text) {
    // The two ends move towards each other and stop when they meet, so a text of blanks alone
    // gives an empty string. Blanks between the parts of an expression stay.
    qsizetype from = 0, to = text.size();
    auto blank = [](QChar c) { return c == u' ' || c == QChar(0x3000); };
    while (from < to && blank(text[from]))
        ++from;
    while (to > from && blank(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

// Holds, among others, the brackets and the percent sign that keyOf puts round a name; a name
// containing them would blur where its key begins and ends.
const QString& forbiddenKeyCharacters() {
    static const QString s = QStringLiteral("[]!:;/\\\"#$&%~()|`{}*<>?'^+");
    return s;
}

void showFailure(const QString& prompt, const QString& title) {
    MsgBox::show(prompt, MsgBox::vbOKOnly | MsgBox::vbCritical, title);
}

} // namespace

// Drops the forbidden characters and keeps the rest in order: "a%b[1]" becomes "ab1". A name made
// only of such characters comes back empty.
QString fFixedKeyMast::StripKeyName(const QString& name) {
    QString out;
    out.reserve(name.size());
    for (QChar c : name)
        if (!forbiddenKeyCharacters().contains(c))
            out += c;
    return out;
}

// ---------------------------------------------------------------- set-up

void fFixedKeyMast::SetWizardTabOrder() {
    if (!m_tabOrder)
        return;
    m_tabOrder->setTargetForm(this);
    m_tabOrder->DisableTabs();
    // The tab order follows the way through the wizard: name and key text, the three method
    // options, the inputs of the expression and free-text pages, then the four step buttons.
    QList<QWidget*> order{m_keyName, m_fixedKeyBox};
    for (int i = 0; i < 3; ++i)
        order << pattern(i);
    order << m_constKey << m_rtbKey;
    for (int i = 0; i < 4; ++i)
        order << step(i);
    m_tabOrder->AddTabs(order);
}

void fFixedKeyMast::txtKeyName_LostFocus() {
    // An empty m_autoNo marks a key not yet stored. Only then does the key text follow the name;
    // renaming a stored key leaves its key text alone, and so the definitions that use it.
    if (m_autoNo->text().isEmpty())
        m_fixedKeyBox->setText(m_keyName->text());  // its change rule drops what a key cannot hold
}

// Shows which method is chosen: bold blue for the option at index, plain grey for the other two.
// It does not check the button, so code that calls it directly calls setChecked as well. The kind
// list is open for method 0 alone.
void fFixedKeyMast::opPattern_Click(int index) {
    for (int i = 0; i < 3; ++i) {
        QRadioButton* option = pattern(i);
        QPalette pal = option->palette();
        pal.setColor(QPalette::WindowText, i == index ? QColor(0, 0, 255) : QColor(64, 64, 64));
        pal.setColor(QPalette::ButtonText, i == index ? QColor(0, 0, 255) : QColor(64, 64, 64));
        option->setPalette(pal);
        QFont f = option->font();
        f.setBold(i == index);
        option->setFont(f);
    }
    m_kind->setEnabled(index == 0);
}

// ---------------------------------------------------------------- entering the wizard

void fFixedKeyMast::pbMakeConstKey_Click() {
    setPage(QStringLiteral("Step1"));
    setCommandPage(QStringLiteral("Step"));
    pattern(0)->setChecked(true);
    opPattern_Click(0);
    m_description->setVisible(false);
    m_descript->clear();
    m_result->clear();
    // Clearing the number is what makes the next save add a row instead of editing the one opened
    // before.
    m_autoNo->clear();
    m_rtbKey->clear();
    m_keyName->clear();
    m_fixedKeyBox->clear();
    // Step buttons by index: 0 goes back, 1 goes on, 2 saves, 3 returns to the list. A new key
    // starts with saving disabled, as it has no definition yet.
    step(0)->setVisible(true);
    step(1)->setVisible(true);
    step(0)->setEnabled(false);
    step(1)->setEnabled(true);
    step(2)->setEnabled(false);
    m_zorder->setVisible(false);
    SetWindowZOrder(0);
    deleteTemporarySearchFile();
    m_keyName->setFocus();
}

void fFixedKeyMast::pbFixedKeyEdit_Click() {
    const int row = m_grid->Row();
    if (m_grid->Rows() <= 2 || row <= 0 || IsGroupRow(row))
        return;
    m_zorder->setVisible(false);
    // 本日 has a date style instead of an editable definition, so it gets its own page without back
    // and next buttons. The return comes before any key field is loaded; saving from this page
    // goes to SaveDateStyle.
    if (m_grid->TextMatrix(row, col(QStringLiteral("固定キー名称"))) == QStringLiteral("本日")) {
        setPage(QStringLiteral("Date"));
        setCommandPage(QStringLiteral("Step"));
        step(0)->setVisible(false);
        step(1)->setVisible(false);
        ShowDateStyles();
        step(2)->setEnabled(true);
        return;
    }
    m_rtbKey->clear();
    m_autoNo->setText(m_grid->TextMatrix(row, col(QStringLiteral("オートNo"))));
    m_keyName->setText(m_grid->TextMatrix(row, col(QStringLiteral("固定キー名称"))));
    m_fixedKeyBox->setText(m_grid->TextMatrix(row, col(QStringLiteral("固定キー"))));
    // The box must end up with the bare name, because SaveFixedKey puts the brackets on again with
    // keyOf.
    m_fixedKeyBox->setText(mFixedKey::TrimKeyName(m_fixedKeyBox->text()));

    // Val reads a leading number and gives 0 without one, so an empty mode cell is treated as
    // method 0.
    const int mode = int(VbConvert::Val(m_grid->TextMatrix(row, col(QStringLiteral("モード")))));
    const QString definition = m_grid->TextMatrix(row, col(QStringLiteral("固定キー定義")));
    setPage(QStringLiteral("Step1"));
    if (mode >= 0 && mode <= 2) {
        pattern(mode)->setChecked(true);
        opPattern_Click(mode);
    } else {
        // A mode the wizard has no method for: no option chosen.
        for (int i = 0; i < 3; ++i) {
            // An auto-exclusive radio button that is checked cannot be unchecked by itself, so
            // exclusiveness is lifted for the moment of clearing.
            pattern(i)->setAutoExclusive(false);
            pattern(i)->setChecked(false);
            pattern(i)->setAutoExclusive(true);
        }
    }
    m_description->setVisible(false);
    m_descript->clear();
    m_result->clear();
    step(0)->setVisible(true);
    step(0)->setEnabled(false);
    step(1)->setVisible(true);
    step(1)->setEnabled(true);
    // Unlike a new key, a stored one can be saved straight from the first page, for instance after
    // a change of name only.
    step(2)->setEnabled(true);
    SetWindowZOrder(0);
    // The stored definition goes into the very place SaveFixedKey reads for that mode: m_searchSQL
    // for 0, m_descript for 1, m_rtbKey for 2. Saving without visiting the later pages therefore
    // keeps it.
    if (mode == 0) {
        m_searchSQL = definition;
        m_kind->setListIndex(GetSyubetuFromSQL(definition));
    } else if (mode == 1) {
        m_descript->setText(definition);
        // m_result only shows the expression with its keys replaced; what gets saved is
        // m_descript.
        m_result->setText(m_fixedKey->ReplaceKey(definition, -1, false));
    } else if (mode == 2) {
        m_rtbKey->setPlainText(definition);
    }
    setCommandPage(QStringLiteral("Step"));
}

// ---------------------------------------------------------------- steps

void fFixedKeyMast::ssStep_Click(int index) {
    // The visible page decides what a button does, so the page names compared here must match
    // those passed to setPage.
    const QString page = CurrentPage();
    switch (index) {
    case 0:
        if (page == QStringLiteral("Step2") || page == QStringLiteral("Free") || page == QStringLiteral("BukkenSearch")) {
            setPage(QStringLiteral("Step1"));
            step(0)->setEnabled(false);
            step(1)->setEnabled(true);
        }
        return;
    case 1: {
        if (page != QStringLiteral("Step1")) {
            step(1)->setEnabled(false);
            return;
        }
        if (m_keyName->text().isEmpty()) {
            MsgBox::show(QStringLiteral("固定キー名称を入力してください。"), MsgBox::vbOKOnly | MsgBox::vbExclamation,
                         QStringLiteral("固定キー名称未入力"));
            return;
        }
        const int option = chosenPattern();
        if (option == 0) {
            OpenBukkenSearch();  // hides the window; the hand-over brings it back
            return;
        }
        if (option == 1)
            setPage(QStringLiteral("Step2"));
        else if (option == 2)
            setPage(QStringLiteral("Free"));
        step(0)->setEnabled(true);
        step(1)->setEnabled(false);
        if (option == 1) {
            // Saving stays disabled on the expression page until pbSet_Click adds a key.
            step(2)->setEnabled(false);
            // A stored expression is taken to end in a key, so editing goes on with an operator;
            // otherwise the page asks for a key first.
            const bool continuing = !m_descript->text().isEmpty() && !m_autoNo->text().isEmpty();
            setMakePage(continuing ? QStringLiteral("Operation") : QStringLiteral("ConstKey"));
        } else {
            step(2)->setEnabled(true);
        }
        return;
    }
    case 2: {
        // Stays true when the user has to correct something, which keeps the current page and its
        // input. SaveFixedKey returns true on failure, while copyConditionsFile and SaveDateStyle
        // return true on success, hence the negations.
        bool failed = false;
        if (page == QStringLiteral("Step1")) {
            // On the first page the chosen option is the mode to store. A negative value, no
            // option chosen, saves nothing and goes back to the list.
            const int option = chosenPattern();
            if (option >= 0)
                failed = SaveFixedKey(option);
        } else if (page == QStringLiteral("Step2")) {
            failed = SaveFixedKey(1);
        } else if (page == QStringLiteral("Free")) {
            failed = SaveFixedKey(2);
        } else if (page == QStringLiteral("BukkenSearch")) {
            // The row is committed before the conditions file is copied. If the copy fails the
            // page stays open, and since m_autoNo now holds the row's number, saving again edits
            // that row instead of adding a second one.
            failed = SaveFixedKey(0);
            if (!failed)
                failed = !copyConditionsFile();
        } else if (page == QStringLiteral("Date")) {
            failed = !SaveDateStyle();
        }
        if (!failed) {
            // The list is rebuilt before it is shown, so it already contains the saved row.
            MakeFixedKeyList();
            showListPage();
        }
        restoreZOrderBox();
        return;
    }
    case 3:
        showListPage();
        restoreZOrderBox();
        return;
    default:
        return;
    }
}

// ---------------------------------------------------------------- expression page

void fFixedKeyMast::pbSet_Click() {
    QString added, shown;
    // Each press adds one part and switches to the other input, so keys and operators alternate.
    // Saving is enabled after a key and disabled after an operator, which keeps a half-finished
    // expression from being stored here.
    if (MakePage() == QStringLiteral("ConstKey")) {
        if (m_constKey->text().isEmpty()) {
            showFailure(QStringLiteral("固定キーを指定してください。"), QStringLiteral("固定キー未指定"));
            return;
        }
        if (!m_autoNo->text().isEmpty()) {
            // The list carries each key's number as item data. Picking the key being edited is
            // refused, since its definition would then contain itself. A new key has no number to
            // compare yet.
            const int index = m_constKey->listIndex();
            if (index >= 0 && QString::number(m_constKey->itemData(index)) == m_autoNo->text()) {
                showFailure(QStringLiteral("選択した固定キーは使用することができません。"), QStringLiteral("使用不可"));
                return;
            }
        }
        setMakePage(QStringLiteral("Operation"));
        step(2)->setEnabled(true);
        added = m_constKey->text();
        shown = m_fixedKey->ReplaceKey(added, -1, false);
    } else {
        if (m_operation->text().isEmpty()) {
            showFailure(QStringLiteral("演算子を指定してください。"), QStringLiteral("演算子未指定"));
            return;
        }
        setMakePage(QStringLiteral("ConstKey"));
        step(2)->setEnabled(false);
        added = m_operation->text();
        shown = added;
    }
    m_descript->setText(m_descript->text() + QChar(0x3000) + added);
    m_result->setText(m_result->text() + QChar(0x3000) + shown);
}

void fFixedKeyMast::pbClear_Click() {
    m_descript->clear();
    m_result->clear();
    // An empty expression has to begin with a key, so the key input comes back.
    setMakePage(QStringLiteral("ConstKey"));
}

// ---------------------------------------------------------------- save

bool fFixedKeyMast::ExistsFixedKey(ldb::Database& db, const QString& keyText) {
    {
        // Looks for rows with the same key text. A row with another number is a duplicate; when
        // editing number 7, finding row 7 alone is fine, finding 7 and 9 is not. For a new key
        // m_autoNo is empty, so a hit on any numbered row counts.
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT オートNo FROM 固定キーマスタ WHERE 固定キー=")
                                                 + ldb::sqltext::quoteText(keyText),
                                             ldb::RecordsetKind::Snapshot);
        RecordsetCloser closer(rs);
        bool found = false;
        for (; !rs.eof(); rs.moveNext()) {
            found = true;
            if (rs[0].text() != m_autoNo->text())
                return true;
        }
        // An edited key that keeps its text ends here, without the checks against reserved names
        // below.
        if (found)
            return false;  // the edited key itself
    }
    // With no row found, the text must still not equal a key the program supplies itself. The
    // built-in keys are compared as they are, while column names and the fixed names below are
    // first wrapped by keyOf.
    for (int i = 0; i < cFixedKey::kBuiltInKeyCount; ++i)
        if (keyText == cFixedKey::GetFixedKey(i))
            return true;
    for (const QString& column : m_gridManager->GetMasterColumns().split(u','))
        if (keyText == keyOf(column))
            return true;
    for (const char16_t* name : {u"Number", u"Price", u"面積(坪)", u"築年数", u"和暦築年月(築年数)", u"西暦築年月(築年数)",
                                 u"徒歩_停歩"})
        if (keyText == keyOf(QString::fromUtf16(name)))
            return true;
    return false;
}

// Runs inside the caller's transaction, after the edited row was updated, so that row's own
// definition is covered too. The old text includes its delimiters: replacing "[[ %A% ]]" leaves
// "[[ %AB% ]]" untouched.
void fFixedKeyMast::ReplaceFixedKeyInDefinitions(ldb::Database& db, const QString& oldKey, const QString& newKey) {
    // The key's brackets are pattern syntax: the text is matched literally, then
    // replaced exactly (letter case counts) in code.
    ldb::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT * FROM 固定キーマスタ WHERE 固定キー定義 LIKE ")
            + ldb::sqltext::quoteText(QStringLiteral("*") + ldb::sqltext::escapeLike(oldKey) + QStringLiteral("*")),
        ldb::RecordsetKind::Dynaset);
    RecordsetCloser closer(rs);
    for (; !rs.eof(); rs.moveNext()) {
        QString definition = rs[u"固定キー定義"].text();
        // The LIKE filter may find more than the exact text; such rows are passed over without an
        // update.
        if (!definition.contains(oldKey))
            continue;
        definition.replace(oldKey, newKey);
        rs.edit();
        rs[u"固定キー定義"] = definition;
        rs.update();
    }
}

// Returns true when the wizard should stay open: for a duplicate key or a failed save. False lets
// the caller go back to the list.
bool fFixedKeyMast::SaveFixedKey(int mode) {
    const QString keyText = keyOf(m_fixedKeyBox->text());
    const QString autoNo = m_autoNo->text();
    QString action;
    // Number of an added row, -1 while there is none. It reaches m_autoNo only after the commit,
    // so a rolled-back save leaves the wizard still creating a new key.
    qint64 givenNo = -1;
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        if (ExistsFixedKey(db, keyText)) {
            MsgBox::show(QStringLiteral("既に同じ名前の固定キーが生成されています。\r\n固定キーを変更してください。"),
                         MsgBox::vbOKOnly | MsgBox::vbExclamation, QStringLiteral("固定キー重複"));
            return true;
        }
        const qint64 number = autoNo.toLongLong();
        if (!autoNo.isEmpty()) {
            ldb::Recordset probe = db.openRecordset(
                QStringLiteral("SELECT オートNo FROM 固定キーマスタ WHERE オートNo=") + QString::number(number),
                ldb::RecordsetKind::Snapshot);
            RecordsetCloser closer(probe);
            // The row has gone since the list was built. The result is false although nothing was
            // stored, so the caller leaves the wizard and rebuilds the list.
            if (probe.eof()) {
                showFailure(QStringLiteral("選択した固定キーが見つかりません。"), QStringLiteral("固定キー未検出"));
                return false;
            }
        }
        QString definition;
        switch (mode) {
        case 0: definition = m_searchSQL; break;
        case 1: definition = trimBlanks(m_descript->text()); break;
        case 2: definition = m_rtbKey->toPlainText(); break;
        default: break;
        }

        // Declared after db and therefore destroyed before it, so the transaction ends while the
        // database object still exists.
        ldb::Transaction tx(db);
        QString oldKey;
        {
            // A new key asks for number 0, as the recordset is then needed only for addNew. The
            // enclosing block closes it before the definitions are opened for rewriting.
            ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 固定キーマスタ WHERE オートNo=")
                                                     + QString::number(autoNo.isEmpty() ? 0 : number),
                                                 ldb::RecordsetKind::Dynaset);
            RecordsetCloser closer(rs);
            if (!autoNo.isEmpty()) {
                if (rs.eof())  // deleted by someone else since the test above
                    throw VbError(3021, VbError::describe(3021), QStringLiteral("fFixedKeyMast.SaveFixedKey"));
                rs.edit();
                action = QStringLiteral("編集");
                const QString stored = rs[u"固定キー"].text();
                // oldKey stays empty when the text is unchanged or the stored text is blank. Both
                // skip the rewrite; an empty search text would match everywhere.
                if (stored != keyText)
                    oldKey = VbString::Trim(stored);
            } else {
                rs.addNew();
                // The number is taken while the new row is still the current one, before update.
                givenNo = rs[u"オートNo"].toLong();
                action = QStringLiteral("生成");
            }
            rs[u"固定キー名称"] = m_keyName->text();
            rs[u"固定キー"] = keyText;
            rs[u"モード"] = mode;
            rs[u"固定キー定義"] = definition;
            rs.update();
        }
        if (!oldKey.isEmpty())
            ReplaceFixedKeyInDefinitions(db, oldKey, keyText);
        tx.commit();
    } catch (...) {
        FixedKeyPrivate::logSkippedStep(QStringLiteral("fFixedKeyMast.SaveFixedKey"));
        showFailure(QStringLiteral("固定キーの生成に失敗しました。"), QStringLiteral("固定キー生成失敗"));
        return true;
    }
    if (givenNo >= 0)
        m_autoNo->setText(QString::number(givenNo));
    MsgBox::show(QStringLiteral("固定キーを") + action + QStringLiteral("しました。"),
                 MsgBox::vbOKOnly | MsgBox::vbInformation, QStringLiteral("固定キー") + action + QStringLiteral("完了"));
    return false;
}

// ---------------------------------------------------------------- delete

void fFixedKeyMast::pbFixedKeyDelete_Click() {
    const int row = m_grid->Row();
    if (m_grid->Rows() < 2 || row <= 0)
        return;
    const QString autoNo = m_grid->TextMatrix(row, col(QStringLiteral("オートNo")));
    // A row without a number, such as a heading, has nothing to delete.
    if (autoNo.isEmpty())
        return;
    // True means the row was deleted, the opposite sense to SaveFixedKey. Cancelling or failing
    // leaves the list as it is.
    if (DeleteFixedKey(autoNo)) {
        MakeFixedKeyList();
        showListPage();
    }
}

bool fFixedKeyMast::DeleteFixedKey(const QString& autoNo) {
    bool ok = false;
    // Text that is not a whole number leaves ok false; no query runs and the key is reported as
    // not found.
    const qint64 number = autoNo.toLongLong(&ok);
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        bool exists = false;
        if (ok) {
            ldb::Recordset rs = db.openRecordset(
                QStringLiteral("SELECT オートNo FROM 固定キーマスタ WHERE オートNo=") + QString::number(number),
                ldb::RecordsetKind::Snapshot);
            RecordsetCloser closer(rs);
            exists = !rs.eof();
        }
        if (!exists) {
            showFailure(QStringLiteral("選択固定キーが見つかりません。"), QStringLiteral("固定キー未検出"));
            return false;
        }
        // The second button, cancel, is the default, so pressing Enter at once deletes nothing.
        if (MsgBox::show(QStringLiteral("選択固定キーを削除します。\r\nよろしいですか？"),
                         MsgBox::vbOKCancel | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                         QStringLiteral("固定キー削除確認"))
            != MsgBox::vbOK)
            return false;
        db.execute(QStringLiteral("DELETE FROM 固定キーマスタ WHERE オートNo=") + QString::number(number));
        return true;
    } catch (...) {
        FixedKeyPrivate::logSkippedStep(QStringLiteral("fFixedKeyMast.DeleteFixedKey"));
        showFailure(QStringLiteral("固定キーの削除に失敗しました。"), QStringLiteral("固定キー削除失敗"));
        return false;
    }
}

// ---------------------------------------------------------------- date style of 本日

void fFixedKeyMast::ShowDateStyles() {
    // GetTodayStyle formats with the style currently set and takes no argument, so each style from
    // 0 to 6 is set in turn to label its button. The remembered style must be put back afterwards,
    // or the replacer would stay on style 6.
    const std::int32_t remembered = m_fixedKey->TodayStyle();
    for (int i = 0; i <= 6; ++i) {
        m_fixedKey->setTodayStyle(i);
        qobject_cast<QRadioButton*>(control(arrayName(QStringLiteral("optPattern"), i)))
            ->setText(m_fixedKey->GetTodayStyle());
    }
    m_fixedKey->setTodayStyle(remembered);
    // A style outside 0 to 6 has no button, so none is checked for it.
    if (remembered >= 0 && remembered <= 6)
        qobject_cast<QRadioButton*>(control(arrayName(QStringLiteral("optPattern"), remembered)))->setChecked(true);
}

bool fFixedKeyMast::SaveDateStyle() {
    // Style 0 is stored when no button is checked.
    int chosen = 0;
    for (int i = 0; i <= 6; ++i)
        if (qobject_cast<QRadioButton*>(control(arrayName(QStringLiteral("optPattern"), i)))->isChecked()) {
            chosen = i;
            break;
        }
    try {
        m_fixedKey->SetDayStyle(chosen);
        return true;
    } catch (const AppError& e) {
        showError(e, {.title = QStringLiteral("固定キーマスタ"), .procedure = QStringLiteral("fFixedKeyMast.SaveDateStyle"),
                      .parent = this});
        return false;
    }
}
