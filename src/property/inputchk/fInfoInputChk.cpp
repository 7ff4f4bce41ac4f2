// The required-input settings window; see fInfoInputChk.h.

#include "property/inputchk/fInfoInputChk.h"

#include <QCloseEvent>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSet>

#include "core/config/ConfigSetting.h"
#include "core/log/ErrorInfo.h"
#include "core/log/mLogData.h"
#include "core/shellkt/OpenIfNone.h"
#include "platform/controls/VbComboBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "property/inputchk/fInfoInputChkRequest.h"
#include "ui/FormIcon.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/cGridManager.h"

namespace {

const QString kTitle = QStringLiteral("未入力チェック項目設定");

// Window layout is given in twips and turned into pixels here. Integer division drops the
// remainder, so a size can come out up to a pixel short.
int px(int twips) { return twips / TwipsPerPixel; }

// One hook shared by the whole process, held in a function-local static so that it exists by the
// time setShowHook or ShowDlg first asks for it. It starts empty, and an empty hook tests false in
// ShowDlg.
std::function<void(fInfoInputChk&)>& showHook() {
    static std::function<void(fInfoInputChk&)> hook;
    return hook;
}

// Columns kept by the program itself, never typed in.
bool internalColumn(const QString& c) {
    // Filled on the first call and reused afterwards. 特選コード and 特色コード are in the set although the
    // user can choose them: Candidates appends both by hand, so leaving them out of the column
    // loop keeps them from being offered twice.
    static const QSet<QString> names = [] {
        QSet<QString> s;
        for (const char16_t* n :
             {u"物件番号", u"物件分類", u"種別", u"間取番号", u"物件情報更新", u"沿線番号", u"駅番号", u"沿線番号2", u"駅番号2",
              u"沿線番号3", u"駅番号3", u"沿線表示番号", u"駅表示番号", u"沿線表示名", u"駅表示名", u"沿線表示番号2",
              u"駅表示番号2", u"沿線表示名2", u"駅表示名2", u"沿線表示番号3", u"駅表示番号3", u"沿線表示名3", u"駅表示名3",
              u"元付業者No", u"客付業者No", u"オーナーNo", u"元付業者URL", u"客付業者URL", u"オーナーURL", u"画像公開方式",
              u"画像有無コード", u"種目コード", u"特選コード", u"特色コード", u"登録日", u"西暦築年月", u"編集日", u"評価点",
              u"契約タイプ", u"消費税"})
            s.insert(QString::fromUtf16(n));
        return s;
    }();
    return names.contains(c);
}

// The bus, walk and distance columns for all three lines; Candidates offers them only while
// WalkMode is 0.
bool walkColumn(const QString& c) {
    static const QSet<QString> names = {u"バス"_qs, u"徒歩"_qs, u"距離"_qs, u"バス2"_qs, u"徒歩2"_qs,
                                        u"距離2"_qs, u"バス3"_qs, u"徒歩3"_qs, u"距離3"_qs};
    return names.contains(c);
}

// A kind of -1 leaves out the 種別 condition, so the query covers the モード=3 rows of every kind. Both
// callers read only the first row that comes back. The number goes into the text directly, which
// is sound because it is an int.
QString selectOf(int kind) {
    QString sql = QStringLiteral("SELECT * FROM 重複処理マスタ WHERE モード=3");
    if (kind != -1)
        sql += QStringLiteral(" AND 種別=") + QString::number(kind);
    return sql;
}

} // namespace

fInfoInputChk::fInfoInputChk(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("fInfoInputChk"));
    setWindowTitle(kTitle);
    FormIcon::set(*this);
    // Positions in twips. A width of 0 leaves the size alone, for labels that call adjustSize
    // afterwards; a width without a height keeps the widget's own preferred height.
    auto place = [](QWidget* w, int left, int top, int width = 0, int height = 0) {
        w->move(px(left), px(top));
        if (width > 0)
            w->resize(px(width), height > 0 ? px(height) : w->sizeHint().height());
    };
    auto button = [&place](QWidget* parent, const QString& name, const QString& text, int left, int top, int width) {
        auto* b = new QPushButton(text, parent);
        b->setObjectName(name);
        // In a QDialog push buttons are auto-default unless told otherwise, and Enter would press
        // one of them. Switching it off means Enter does not trigger add, delete or save by
        // accident.
        b->setAutoDefault(false);
        place(b, left, top, width, 330);
        return b;
    };
    auto* hint = new QLabel(QStringLiteral("登録するときに選択した項目が未入力だった場合メッセージを表示します"), this);
    place(hint, 240, 120);
    hint->adjustSize();
    auto* frame = new QGroupBox(QStringLiteral("未入力判定条件"), this);
    frame->setObjectName(QStringLiteral("frmRepeat"));
    place(frame, 240, 480, 6600, 3600);
    auto* label = new QLabel(QStringLiteral("未入力判定項目"), frame);
    label->setObjectName(QStringLiteral("lblFileds"));
    place(label, 240, 360);
    label->adjustSize();
    m_cmbFields = new VbComboBox(frame);
    m_cmbFields->setObjectName(QStringLiteral("cmbFields"));
    place(m_cmbFields, 1800, 300, 2800);
    auto* add = button(frame, QStringLiteral("pbAdd"), QStringLiteral(" 追加"), 4800, 300, 1000);
    // Eight rows in two columns of four, filled downwards. For i = 5 the left edge is 3420 and the
    // top is 900 + 1 * 420 = 1320. The same i is captured by both handlers, so a delete button and
    // its combo box always report the same row.
    for (int i = 0; i < 8; ++i) {
        const int left = i < 4 ? 240 : 3420;
        const int top = 900 + (i % 4) * 420;
        auto* del = button(frame, QStringLiteral("pbDel(%1)").arg(i), QStringLiteral(" 削除"), left, top, 780);
        auto* box = new VbComboBox(frame);
        box->setObjectName(QStringLiteral("cmbField(%1)").arg(i));
        place(box, left + 840, top, 2200);
        m_cmbField[size_t(i)] = box;
        m_pbDel[size_t(i)] = del;
        connect(del, &QPushButton::clicked, this, [this, i] { pbDel_Click(i); });
        connect(box, &QComboBox::activated, this, [this, i] { cmbField_Click(i); });
    }
    auto* note = new QLabel(QStringLiteral("判定項目は８件まで設定できます"), frame);
    place(note, 240, 2700);
    note->adjustSize();
    auto* save = button(frame, QStringLiteral("pbSave"), QStringLiteral(" チェック項目保存"), 4300, 3100, 2000);
    auto* close = button(this, QStringLiteral("pbClose"), QStringLiteral("　 閉じる"), 5400, 4260, 1440);
    // Must come after all the combo boxes are created, since it is handed the whole window; the
    // same goes for the findChildren loop that widens the drop-down lists to one and a half times
    // the box.
    VbComboBox::setUpComboBoxes(*this);
    for (VbComboBox* box : findChildren<VbComboBox*>())
        box->setDropDownWidth(box->width() * 3 / 2);
    connect(add, &QPushButton::clicked, this, [this] { pbAdd_Click(); });
    connect(save, &QPushButton::clicked, this, [this] { pbSave_Click(); });
    connect(close, &QPushButton::clicked, this, [this] { pbClose_Click(); });
    setTabOrder(m_cmbFields, add);
    QWidget* previous = add;
    for (int i = 0; i < 8; ++i) {
        setTabOrder(previous, m_pbDel[size_t(i)]);
        setTabOrder(m_pbDel[size_t(i)], m_cmbField[size_t(i)]);
        previous = m_cmbField[size_t(i)];
    }
    setTabOrder(previous, save);
    setTabOrder(save, close);
    resize(px(7080), px(4900));
}

void fInfoInputChk::setShowHook(std::function<void(fInfoInputChk&)> hook) { showHook() = std::move(hook); }

void fInfoInputChk::registerWindow() {
    // The dialog lives on the stack for the length of one request. Syubetu and GridManager have to
    // be set before ShowDlg, because LoadFields reads both. With no hook set, exec blocks until
    // the window closes, so there is no window left to hand back and the factory returns nullptr.
    WindowRegistry::registerFactory<fInfoInputChkRequest>(
        [](const FeatureRequest& from, const fInfoInputChkRequest& r) -> QWidget* {
            fInfoInputChk dialog(from.menu);
            dialog.Syubetu = r.Syubetu;
            dialog.GridManager = r.GridManager;
            dialog.ShowDlg();
            return nullptr;
        });
}

// Reads the saved column keys without needing a window. No row gives an empty list, and so does a
// row whose text is empty, because empty parts are skipped.
QStringList fInfoInputChk::ReadItems(int kind) {
    ldb::Database db;
    OpenIfNone own(db);
    ldb::Recordset rs = db.openRecordset(selectOf(kind), ldb::RecordsetKind::Snapshot);
    // Locals are destroyed in reverse order, so this closer runs before the database guard
    // declared above it. Keep the order of the declarations.
    RecordsetCloser close(rs);
    if (rs.eof())
        return {};
    return rs[u"重複項目"].text().split(u'|', Qt::SkipEmptyParts);
}

// Replaces the row for this kind instead of updating it, so the first save, when there is nothing
// to delete, needs no separate path. An empty list still writes a row, with empty text.
void fInfoInputChk::WriteItems(int kind, const QStringList& items) {
    ldb::Database db;
    OpenIfNone own(db);
    // Deleted and added together: a failure between the two leaves the former row, so
    // the register never stops checking unasked.
    ldb::Transaction tx(db);
    db.execute(QStringLiteral("DELETE FROM 重複処理マスタ WHERE モード=3 AND 種別=?"), {kind});
    db.execute(QStringLiteral("INSERT INTO 重複処理マスタ (モード, 種別, 重複項目) VALUES (3, ?, ?)"), {kind, items.join(u'|')});
    tx.commit();
}

// Builds two parallel lists: keys[n] is the column name that gets stored, captions[n] the text
// shown for it. Combo box indexes are used directly as positions in keys, so every addition must
// go to both lists in the same order.
fInfoInputChk::Offered fInfoInputChk::Candidates(cGridManager* manager, int kind) {
    Offered out;
    if (manager != nullptr) {
        const QString key = manager->BuildKey(QStringLiteral("B"), kind, QString());
        manager->Readfile(key, QStringLiteral("Bukken"), kind, false, false, QString());
        // The lookup uses the same key as Readfile and has to follow it. Without a manager or a
        // group the result holds just the fixed extras below.
        if (const auto group = manager->Groups().Find(key)) {
            for (const auto& column : group->Columns()) {
                const QString k = column->Key();
                if (column->Valid() < 0 || internalColumn(k))
                    continue;
                if (k == u"物件コード" && ConfigSetting.BCodeMode != 1)
                    continue;
                if (walkColumn(k) && ConfigSetting.WalkMode != 0)
                    continue;
                out.keys << k;
                out.captions << manager->OfferedCaption(k, kind);
            }
        }
    }
    // These items serve as their own captions. 種目 goes in front for every kind but 2.
    QStringList extra = {QStringLiteral("特選コード"), QStringLiteral("特色コード")};
    if (kind != 2)
        extra.prepend(QStringLiteral("種目"));
    out.keys << extra;
    out.captions << extra;
    return out;
}

void fInfoInputChk::ShowDlg() {
    try {
        LoadFields();
    } catch (const AppError& e) {
        // When loading fails with an AppError, the error is reported and the window is never
        // shown, so the user cannot save over a list that was not read.
        showError(e, errorReportBox(QStringLiteral("fInfoInputChk.ShowDlg")));
        return;
    }
    // A hook replaces exec: it receives the dialog already loaded but not visible, and ShowDlg
    // returns when the hook does.
    if (showHook())
        showHook()(*this);
    else
        exec();
}

// Fills and reveals one row. The tag remembers the last accepted index, which cmbField_Click goes
// back to when a choice is refused. An index of -1 shows the row blank.
void fInfoInputChk::showBox(int index, int listIndex) {
    QComboBox* box = m_cmbField[size_t(index)];
    box->setCurrentIndex(listIndex);
    m_boxTag[size_t(index)] = listIndex;
    box->show();
    m_pbDel[size_t(index)]->show();
}

void fInfoInputChk::LoadFields() {
    // While this flag is set cmbField_Click returns at once, so filling the boxes from code cannot
    // raise the duplicate message.
    m_filling = true;
    m_cmbFields->clear();
    for (int i = 0; i < 8; ++i) {
        m_cmbField[size_t(i)]->clear();
        m_cmbField[size_t(i)]->hide();
        m_pbDel[size_t(i)]->hide();
    }
    // Index of the last row in use: -1 means none, 7 means all eight. Rows 0 to m_lastBox are
    // visible and the rest are hidden.
    m_lastBox = -1;
    m_offered = Candidates(GridManager, Syubetu);
    m_cmbFields->addItems(m_offered.captions);
    m_cmbFields->setCurrentIndex(-1);
    // All eight boxes and the add box get the same captions in the same order, so an index taken
    // from one means the same item in another.
    for (QComboBox* box : m_cmbField) {
        box->addItems(m_offered.captions);
        box->setCurrentIndex(-1);
    }
    QString stored;
    {
        ldb::Database db;
        OpenIfNone own(db);
        ldb::Recordset rs = db.openRecordset(selectOf(Syubetu), ldb::RecordsetKind::Snapshot);
        RecordsetCloser close(rs);
        if (!rs.eof())
            stored = rs[u"重複項目"].text();
    }
    const QStringList keys = stored.contains(u'|') ? stored.split(u'|', Qt::SkipEmptyParts)
                             : stored.isEmpty()    ? QStringList()
                                                   : QStringList{stored};
    // A stored list longer than eight (no writer makes one) shows its first eight.
    for (const QString& key : keys) {
        if (m_lastBox >= 7)
            break;
        // A stored key that is no longer offered gives -1 and a blank row. With "A|X" stored and X
        // unknown, CollectFields returns "A", which differs from the stored text, so closing asks
        // whether to save.
        showBox(++m_lastBox, int(m_offered.keys.indexOf(key)));
    }
    m_loadedFields = stored;
    m_filling = false;
}

// Returns the text to be stored and whether it differs from what was loaded or last saved. Blank
// rows are skipped. Order counts: "A|B" against a stored "B|A" is a change.
std::pair<QString, bool> fInfoInputChk::CollectFields() const {
    QStringList keys;
    for (int i = 0; i <= m_lastBox; ++i) {
        const QComboBox* box = m_cmbField[size_t(i)];
        if (!box->currentText().isEmpty() && box->currentIndex() >= 0)
            keys << m_offered.keys.value(box->currentIndex());
    }
    if (keys.isEmpty())
        return {QString(), !m_loadedFields.isEmpty()};
    const QString joined = keys.join(u'|');
    return {joined, joined != m_loadedFields};
}

bool fInfoInputChk::SaveFields() {
    const QString list = CollectFields().first;
    try {
        // Splitting an empty string at a separator yields one empty item, not an empty list, hence
        // the separate case.
        WriteItems(Syubetu, list.isEmpty() ? QStringList() : list.split(u'|'));
    } catch (const AppError& e) {
        showError(e, {.title = kTitle, .procedure = QStringLiteral("fInfoInputChk.SaveFields"), .parent = this});
        return false;
    }
    // Updated only after the write succeeded, so a failed save still counts as unsaved when the
    // window is closed.
    m_loadedFields = list;
    mLogData::Write(QStringLiteral("チェック項目保存"), QStringLiteral("物件マスタ"), QStringLiteral("未入力項目設定"));
    return true;
}

void fInfoInputChk::pbAdd_Click() {
    const int selected = m_cmbFields->currentIndex();
    if (selected < 0)
        return;
    if (m_lastBox >= 7) {
        MsgBox::show(QStringLiteral("これ以上項目を追加できません。"), MsgBox::vbOKOnly | MsgBox::vbCritical, kTitle, this);
        return;
    }
    const QString caption = m_cmbFields->currentText();
    // The new item is compared by caption with each row in use; a blank row never counts as a
    // duplicate.
    for (int i = 0; i <= m_lastBox; ++i)
        if (!m_cmbField[size_t(i)]->currentText().isEmpty() && m_cmbField[size_t(i)]->currentText() == caption) {
            MsgBox::show(QStringLiteral("[ ") + caption + QStringLiteral(" ] は既に設定されています。追加できません。"),
                         MsgBox::vbOKOnly | MsgBox::vbCritical, kTitle, this);
            return;
        }
    m_filling = true;
    showBox(++m_lastBox, selected);
    m_filling = false;
    // Looked up by the object name given in the constructor, so the two must be changed together.
    findChild<QPushButton*>(QStringLiteral("pbSave"))->setFocus();
}

void fInfoInputChk::cmbField_Click(int index) {
    QComboBox* box = m_cmbField[size_t(index)];
    if (m_filling || box->currentIndex() < 0)
        return;
    // Two rows may not hold the same item. If row 0 holds index 5 and the user picks 5 in row 1,
    // which held 2, the message appears and row 1 returns to 2. The tag is then set from whatever
    // the box finally shows.
    for (int i = 0; i <= m_lastBox; ++i)
        if (i != index && m_cmbField[size_t(i)]->currentIndex() == box->currentIndex()) {
            MsgBox::show(QStringLiteral("[ ") + box->currentText()
                             + QStringLiteral(" ] は既に設定されています。選択をキャンセルします。"),
                         MsgBox::vbOKOnly | MsgBox::vbCritical, kTitle, this);
            box->setCurrentIndex(m_boxTag[size_t(index)]);
            break;
        }
    m_boxTag[size_t(index)] = box->currentIndex();
}

void fInfoInputChk::pbDel_Click(int index) {
    if (m_lastBox < 0 || index > m_lastBox)
        return;
    const int answer =
        MsgBox::show(QStringLiteral("[ ") + m_cmbField[size_t(index)]->currentText()
                         + QStringLiteral(" ] を判定項目から削除します。よろしいですか？"),
                     MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, kTitle, this);
    if (answer != MsgBox::vbYes)
        return;
    m_filling = true;
    // Closes the gap by moving each later row up one. With indexes 4, 7, 9 in rows 0 to 2,
    // deleting row 0 leaves 7, 9 and a blank; row 2 is then hidden and m_lastBox drops from 2 to
    // 1. Hidden rows hold -1, so running on to row 7 does no harm. The tags move along, so a later
    // refused choice restores the right item.
    for (int i = index; i < 7; ++i) {
        m_cmbField[size_t(i)]->setCurrentIndex(m_cmbField[size_t(i + 1)]->currentIndex());
        m_boxTag[size_t(i)] = m_cmbField[size_t(i)]->currentIndex();
    }
    m_cmbField[size_t(m_lastBox)]->setCurrentIndex(-1);
    m_cmbField[size_t(m_lastBox)]->hide();
    m_pbDel[size_t(m_lastBox)]->hide();
    --m_lastBox;
    m_filling = false;
}

void fInfoInputChk::pbSave_Click() {
    if (MsgBox::show(QStringLiteral("未入力チェック項目を保存しますか？"), MsgBox::vbYesNo | MsgBox::vbQuestion, kTitle,
                     this)
        != MsgBox::vbYes)
        return;
    SaveFields();
}

// Returns true when the window may close. Cancel, or a Yes whose save fails, returns false and
// keeps the window and its edits; No drops the changes.
bool fInfoInputChk::pbClose_Click() {
    if (CollectFields().second) {
        const int answer = MsgBox::show(QStringLiteral("判定項目が変更されています。保存しますか？"),
                                        MsgBox::vbYesNoCancel | MsgBox::vbExclamation, kTitle, this);
        if (answer == MsgBox::vbCancel)
            return false;
        if (answer == MsgBox::vbYes && !SaveFields())
            return false;
    }
    // Set before done, so that a close event arriving from it is accepted without asking a second
    // time.
    m_closing = true;
    if (isVisible())
        done(QDialog::Accepted);
    return true;
}

// One entry for each row in use, including an empty string for a blank row, so positions match the
// rows.
QStringList fInfoInputChk::ShownCaptions() const {
    QStringList out;
    for (int i = 0; i <= m_lastBox; ++i)
        out << m_cmbField[size_t(i)]->currentText();
    return out;
}

// The title-bar close button goes through the same questions as the close button in the window; a
// refusal there makes the event be ignored.
void fInfoInputChk::closeEvent(QCloseEvent* event) {
    if (m_closing || pbClose_Click())
        event->accept();
    else
        event->ignore();
}
