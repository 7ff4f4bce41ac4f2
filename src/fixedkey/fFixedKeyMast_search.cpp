// fFixedKeyMast: search-count keys through the shared property search window. The
// wizard prepares its own query builder and layout, opens the search as an owner
// search over this window and hides; the search hands the statement back through
// DBQuery_Search, which rebuilds it without ORDER BY as the key's definition and
// counts it. The search keeps its conditions in the window's temporary search-items
// file, which becomes system\fixedkey\<オートNo>.ini when the key is stored.
#include <QAbstractButton>
#include <QFile>
#include <QRegularExpression>

#include "core/log/ErrorInfo.h"
#include "core/os/ProcessFiles.h"
#include "fixedkey/cFixedKey.h"
#include "fixedkey/cFixedKey_private.h"
#include "fixedkey/fFixedKeyMast.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "property/search/cSQLEstBuilder.h"
#include "property/search/IEstSrch.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cGridManager.h"

// Carries a property search into the wizard and back as a statement, a count and a conditions
// file. The chosen kind is kept as text in m_kindIndex, from which OpenBukkenSearch sets up the
// layout and m_builder before hiding this window and its owner. DBQuery_Search then reuses the
// same builder, fills m_searchSQL and m_searchCount and shows both windows again. The number in
// m_autoNo ties the steps together: it selects the conditions file copied in before the search and
// the one written by copyConditionsFile.
void fFixedKeyMast::cmbSyubetu_Click() {
    const int index = m_kind->listIndex();
    if (index < 0)
        return;
    m_kindIndex = QString::number(index);
    if (m_builder)
        m_builder->setSyubetu(index);
}

// The last term wins: a statement with 種別=1 and later 種別=2 gives 2. mid(3) skips the three
// characters of "種別=". One character is captured, so 種別=5 is out of range and gives 3, as does a
// term written with spaces around the equals sign, which does not match.
std::int16_t fFixedKeyMast::GetSyubetuFromSQL(const QString& sql) {
    // \w without Unicode properties: one ASCII word character.
    static const QRegularExpression re(QStringLiteral("種別\\=\\w"), QRegularExpression::CaseInsensitiveOption
                                                                         | QRegularExpression::MultilineOption);
    QString last;
    for (auto it = re.globalMatch(sql); it.hasNext();)
        last = it.next().captured(0);
    if (last.isEmpty())
        return 3;
    const double kind = VbConvert::roundHalfEven(VbConvert::Val(last.mid(3)));
    // The builder writes 0-2; anything else is shown as all kinds.
    return kind >= 0 && kind <= 3 ? std::int16_t(kind) : std::int16_t(3);
}

void fFixedKeyMast::deleteTemporarySearchFile() {
    const QString path = AppEnv::nativePath(m_tempSearchFile);
    if (!m_tempSearchFile.isEmpty() && QFile::exists(path)) {
        // Windows refuses to delete a read-only file, so write permission is added first.
        QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
        QFile::remove(path);
    }
}

// Each false return comes before hide(), so after a refusal or failure this window and its owner
// are still on screen.
bool fFixedKeyMast::OpenBukkenSearch() {
    // The search window is shared: another window's search is left to its owner.
    if (IEstSrch::shownForAnother(this)) {
        showStatus(QStringLiteral("物件検索は他の画面で使用中です。閉じてから操作してください。"));
        return false;
    }
    showStatus(QString());
    const QString autoNo = m_autoNo->text();
    int searchClass = 0;
    // An empty オートNo means a new key. A stored key starts from its own conditions: the class is
    // read from its file, which then replaces the temporary one. Without such a file the class
    // stays 0 and the temporary file is left as it is.
    if (!autoNo.isEmpty() && QFile::exists(AppEnv::nativePath(ConditionsFile(autoNo)))) {
        searchClass = ReadSearchClass(ConditionsFile(autoNo));
        deleteTemporarySearchFile();
        QString error;
        if (!ProcessFiles::copyInto(AppEnv::nativePath(ConditionsFile(autoNo)), AppEnv::nativePath(m_tempSearchFile),
                                    &error)) {
            MsgBox::show(QStringLiteral("検索条件ファイルをコピーできませんでした。\r\n") + error,
                         MsgBox::vbOKOnly | MsgBox::vbCritical, QStringLiteral("固定キー"));
            return false;
        }
    }
    const int kind = m_kindIndex.toInt();
    const QString layout = m_gridManager->BuildKey(QStringLiteral("B"), kind, QString());
    m_gridManager->Readfile(layout, QStringLiteral("Bukken"), kind, false, false, QString());
    // Has to come before GetColumns, so that the select list is taken from a layout that already
    // includes the hidden sort columns.
    m_gridManager->IncludeHiddenSortColumns(layout, m_builder->IsClassAll(), m_builder->SortParts(), QString());
    m_builder->setSelectParts(m_gridManager->GetColumns(layout, m_builder->IsClassAll(), true));
    m_builder->setSyubetu(kind);
    m_builder->setClassPattern(searchClass);
    if (autoNo.isEmpty()) {
        m_builder->setWhereParts(QString());
        m_builder->setClassPattern(0);
    } else {
        // The edited row as the list shows it.
        const int row = m_grid->Row();
        // The current row counts only if it still carries the edited key's number; a heading has
        // none. The mode is checked as well, because the definition of an expression or text key
        // is no search statement.
        const bool countKey = row > 0 && m_grid->TextMatrix(row, col(QStringLiteral("オートNo"))) == autoNo
                              && int(VbConvert::Val(m_grid->TextMatrix(row, col(QStringLiteral("モード"))))) == 0;
        QString where;
        if (countKey) {
            // For a definition joined by UNION, the WHERE phrase of the first part is used; if
            // there are no parts, the search opens without conditions.
            const QStringList parts =
                m_builder->Utilities().GetUnionPhrase(m_grid->TextMatrix(row, col(QStringLiteral("固定キー定義"))));
            if (!parts.isEmpty())
                where = m_builder->Utilities().GetWherePhrase(parts.first());
        }
        m_builder->setWhereParts(where);
    }
    step(1)->setEnabled(false);

    // The search gets plain pointers to the layout manager and the builder, which this window
    // keeps owning, so they must outlive the search.
    const IEstSrch::Setup setup{.Syubetu = kind,
                                .SearchFilePath = m_tempSearchFile,
                                .GridManager = m_gridManager.get(),
                                .SQLBuilder = m_builder.get(),
                                .TabVisible = false};
    try {
        IEstSrch::ShowOwnerSearch(setup, this, m_builder->ClassPattern(), 0, 3, false, false, false);
    } catch (const AppError& e) {
        showError(e, {.title = QStringLiteral("固定キーマスタ"), .procedure = QStringLiteral("fFixedKeyMast.ShowOwnerSearch")});
        step(1)->setEnabled(true);
        return false;
    }
    hide();
    // m_owner is a QPointer and turns null if the opener has been destroyed meanwhile.
    if (m_owner)
        m_owner->hide();
    setPage(QStringLiteral("BukkenSearch"));
    step(0)->setEnabled(true);
    step(1)->setEnabled(false);
    step(2)->setEnabled(true);
    return true;
}

// Kind and class are read from the whole statement, the WHERE phrase from its first UNION part;
// Build then puts a new statement together from them.
void fFixedKeyMast::DBQuery_Search(const QString& sql, bool) {
    if (!m_builder)
        return;
    cSQLUtilities& util = m_builder->Utilities();
    const QStringList parts = util.GetUnionPhrase(sql);
    const QString where = parts.isEmpty() ? QString() : util.GetWherePhrase(parts.first());
    m_builder->setSyubetu(util.GetSyubetuValueQuery(sql));
    m_builder->setClassPattern(util.GetClassValueQuery(sql));
    m_builder->setWhereParts(where);
    // Replaces the display columns with the two used for counting; OpenBukkenSearch sets the
    // display columns again for the next search.
    m_builder->setSelectParts(QStringLiteral("物件番号,物件分類"));
    m_searchSQL = m_builder->Build(false, false, QString());
    try {
        m_searchCount = m_fixedKey->GetBukkenSearchData(m_searchSQL, QStringLiteral("物件番号"));
    } catch (const AppError& e) {
        // A failed count becomes 0 and the code carries on, since both windows are still hidden
        // and have to be shown again below.
        m_searchCount = 0;
        showError(e, {.title = QStringLiteral("固定キーマスタ"), .procedure = QStringLiteral("fFixedKeyMast.DBQuery_Search")});
    }
    setPage(QStringLiteral("BukkenSearch"));
    m_searchCountBox->setText(QString::number(m_searchCount) + QStringLiteral("件"));
    show();
    if (m_owner)
        m_owner->show();
}

// A change of class during the search has no effect here; the class is taken from the statement
// when that arrives.
void fFixedKeyMast::DBQuery_Change(int) {}

// The conditions of the search just stored become the key's conditions file.
bool fFixedKeyMast::copyConditionsFile() {
    const QString temp = AppEnv::nativePath(m_tempSearchFile);
    // Nothing to copy counts as success, so a key stored without a new search keeps the conditions
    // file it has. For a new key, m_autoNo must already hold the stored row's number, or the
    // conditions are not copied.
    if (m_tempSearchFile.isEmpty() || !QFile::exists(temp) || m_autoNo->text().isEmpty())
        return true;
    QString error;
    if (ProcessFiles::copyInto(temp, AppEnv::nativePath(ConditionsFile(m_autoNo->text())), &error))
        return true;
    MsgBox::show(QStringLiteral("検索条件ファイルを保存できませんでした。\r\n") + error,
                 MsgBox::vbOKOnly | MsgBox::vbCritical, QStringLiteral("固定キー"));
    return false;
}
