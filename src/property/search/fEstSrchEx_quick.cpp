// fEstSrchEx: quick save and quick open of saved searches through the saved-search
// list, and the kind change of an opened saved search.
#include "property/search/fEstSrchEx.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QTabWidget>

#include "core/config/ConfigSetting.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cVFCheckGrid.h"

namespace {

// The one list shared by every form instance. It is a function-local static, so it is created on
// first use, and the reference returned lets the installer replace its contents in place.
fEstSrchEx::SavedSearchList& savedSearchList() {
    static fEstSrchEx::SavedSearchList list;
    return list;
}

const QString kNotRun = QStringLiteral("物件検索未実行");

} // namespace

// Replaces both callbacks at once, so a list given with only one of them counts as not installed.
void fEstSrchEx::setSavedSearchList(SavedSearchList list) { savedSearchList() = std::move(list); }

// Both callbacks must be set. Quick save and quick open test this first and return silently
// otherwise, so neither ever calls an empty callback.
bool fEstSrchEx::savedSearchListInstalled() { return savedSearchList().save && savedSearchList().open; }

// Finds the column name with its leading space, then returns the first ASCII digit after it: " 種別
// = 3 AND" gives 3. Only one digit is read, so this fits one-digit kinds. It gives 0 when the name
// or a following digit is absent.
int fEstSrchEx::GetKindFromSql(const QString& sql) {
    const qsizetype at = sql.indexOf(QStringLiteral(" 種別"));
    if (at < 0)
        return 0;
    for (qsizetype i = at; i < sql.size(); ++i)
        if (sql[i] >= u'0' && sql[i] <= u'9')
            return sql[i].unicode() - u'0';
    return 0;
}

// Returns true when the form is on the wanted kind, either already or after switching, and false
// when the user declines. An unchanged kind leaves the panel and SyubetuChanged alone. Unedited
// controls switch without a question, and the default button is No, so a stray Enter keeps the
// edits.
bool fEstSrchEx::TakeSavedSearchKind(int kind) {
    if (kind == m_syubetu)
        return true;
    // The category of a kind is the kind itself: with CategoryCheck too, differing kinds ask.
    if (ControlChanged
        && MsgBox::show(MessagePrompt, MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, MessageTitle,
                        this)
               == MsgBox::vbNo)
        return false;
    SyubetuChanged = true;
    m_syubetu = kind;
    m_builder->setSyubetu(kind);
    // Kept in a local because sort below is a reference into it. Building mode has its own sort;
    // otherwise the form's sort wins when there is one, and the list's sort is the fallback.
    const EstSrchResultList::State s = resultState();
    // The new kind's remembered sort, in the counter search too.
    const EstSrchResultList::Sort& sort = m_buildingMode ? s.buildingSort : s.formSort ? *s.formSort : s.listSort;
    m_builder->setSortParts(sort.columns);
    m_builder->setOrderParts(sort.order);
    SetupSearchPanel(false);
    return true;
}

void fEstSrchEx::pbQuickSave_Click() {
    if (!savedSearchListInstalled())
        return;
    // No file at the search path is taken to mean that no search has been run yet.
    if (!QFile::exists(AppEnv::nativePath(m_searchFilePath))) {
        MsgBox::show(QStringLiteral("物件検索が行われていません。\r\n\r\n"
                                    "検索条件を設定の上、検索ボタンをクリック後もう一度操作を行ってください。"),
                     MsgBox::vbOKOnly | MsgBox::vbExclamation, kNotRun, this);
        return;
    }
    QString where;
    int pattern = 0;
    const bool built = BuildWherePhrase(where, pattern);
    // The screen must still match the last search, because the SQL and the count saved below come
    // from the builder and the recordset, while the publication flags and the 種目 code are read
    // from the controls. Changing a condition after searching makes the phrases differ, and a
    // phrase that cannot be built is refused the same way.
    if (!built || where.trimmed().compare(m_builder->WhereParts().trimmed(), Qt::CaseInsensitive) != 0) {
        MsgBox::show(QStringLiteral("現在の条件で物件検索が行われていません。\r\n\r\n"
                                    "検索条件をご確認の上、検索ボタンをクリック後もう一度操作を行ってください。"),
                     MsgBox::vbOKOnly | MsgBox::vbExclamation, kNotRun, this);
        return;
    }

    // Publishable: classes 通常 to 成約済, published on the website, and a publication
    // state that is no mail or rough publication.
    const int classIndex = cob(QStringLiteral("cobClass"))->listIndex();
    const int hpIndex = cob(QStringLiteral("cobHpUp"))->listIndex();
    VbComboBox* publish = cob(QStringLiteral("cobBukkenKokai"));
    // With nothing selected the value is 0, which is treated like 「全て」 and so is not publishable.
    const int publishData = publish->listIndex() >= 0 ? publish->itemData(publish->listIndex()) : 0;
    const bool classOk = classIndex <= 2;
    const bool hpOk = hpIndex != 0 && hpIndex != 2;
    const bool publishOk = publishData == 1 || publishData == 3 || publishData == 4;
    const bool publishable = classOk && hpOk && publishOk;
    // Only a forced-publication form refuses here; otherwise the save goes on and pagePublish
    // records the result. When several conditions fail, only the first is explained, in the order
    // class, HP, publication.
    if (ForcePublish && !publishable) {
        QString reason, advice;
        if (!classOk) {
            static const QHash<int, QString> reasons{
                {3, QStringLiteral("物件分類が「部屋止」の条件は物件の公開が許可されていないため")},
                {5, QStringLiteral("物件分類が「商談中+部屋止」の条件は部屋止物件が含まれる可能性があるため")},
                {6, QStringLiteral("物件分類が「成約済+部屋止」の条件は部屋止物件が含まれる可能性があるため")},
                {7, QStringLiteral("物件分類が「通常以外」の条件は部屋止物件が含まれる可能性があるため")},
                {8, QStringLiteral("物件分類が「全て」の条件は部屋止物件が含まれる可能性があるため")}};
            reason = reasons.value(classIndex);
            advice = QStringLiteral("物件分類を「通常」、「商談中」、「成約済」にして再度検索実行してください。");
        } else if (!hpOk) {
            reason = hpIndex == 0 ? QStringLiteral("HP公開が「全て」の条件は未公開物件が含まれる可能性があるため")
                                  : QStringLiteral("HP公開が「未公開」の条件は物件の公開が許可されていないため");
            advice = QStringLiteral("HP公開を「公開」にして再度検索実行してください。");
        } else {
            static const QHash<int, QString> reasons{
                {0, QStringLiteral("物件公開が「全て」の条件はメール公開物件が含まれる可能性があるため")},
                {2, QStringLiteral("物件公開が「メール公開」の条件は物件の公開がメールでの公開に限定されているため")},
                {5, QStringLiteral("物件公開が「一般＋メール」の条件はメール公開物件が含まれる可能性があるため")},
                {6, QStringLiteral("物件公開が「メール＋会員」の条件はメール公開物件が含まれる可能性があるため")},
                {7, QStringLiteral("物件公開が「ラフ公開」の条件は物件の公開がラフ公開に限定されているため")}};
            reason = reasons.value(publishData);
            advice = QStringLiteral("物件公開を「一般公開」、「会員公開」または「一般＋会員」にして再度検索実行してください。");
        }
        MsgBox::show(reason + QStringLiteral("検索条件を保存できません。\r\n\r\n") + advice,
                     MsgBox::vbOKOnly | MsgBox::vbExclamation, QStringLiteral("ページ公開不可条件"), this);
        // The button stays off after a refusal until something enables it again, as
        // EnableConditionTab can on a tab change.
        control(QStringLiteral("pbQuickSave"))->setEnabled(false);
        return;
    }

    SavedSearchSave r;
    r.title = QuickSearchTitle;
    r.fileName = m_searchFilePath;
    r.sysPath = m_systemFolderPath;
    r.sql = m_builder->Build(false, false, QString());
    r.findCount = m_data.recordset().isOpen() ? m_data.recordset().recordCount() : 0;
    r.touMode = m_buildingMode;
    r.syubetu = m_syubetu;
    r.pagePublish = publishable;
    r.syumoku = m_syumoku && m_syumoku->CheckItems() && m_syumoku->CheckItems()->Count() > 0 ? m_syumoku->CheckCode()
                                                                                             : QString();
    // The exclusion check box turns the chosen types into their complement: 0110 is saved as 1001.
    // A code without any 1 means nothing was chosen and is kept as it is, since flipping it would
    // select everything.
    if (chk(QStringLiteral("chkSyumokuNotSearch"))->value() == 1 && r.syumoku.contains(u'1'))
        for (QChar& ch : r.syumoku)
            ch = ch == u'0' ? u'1' : u'0';
    r.forceFilter = ForcePublish;
    r.fileNames = FileName;
    // The title handed back is kept, so the next quick save starts from it.
    QuickSearchTitle = savedSearchList().save(r);
}

void fEstSrchEx::pbQuickOpen_Click() {
    if (!savedSearchListInstalled())
        return;
    SavedSearchOpen r;
    r.fileName = m_searchFilePath;
    r.sysPath = m_systemFolderPath;
    r.touMode = m_buildingMode;
    r.syubetu = m_syubetu;
    r.forceFilter = ForcePublish;
    const SavedSearchChoice chosen = savedSearchList().open(r);
    // An empty SQL text means nothing was chosen, and the form stays untouched.
    if (chosen.sql.isEmpty())
        return;
    QuickSearchTitle = chosen.title;
    // The kind is settled before the conditions are cleared, so answering No leaves them on
    // screen. After that the order is fixed: clear, restore, then search with the restored
    // conditions.
    if (!TakeSavedSearchKind(GetKindFromSql(chosen.sql)))
        return;
    ClearConditions();
    DBQuery_Restore();
    runSearch();
}
