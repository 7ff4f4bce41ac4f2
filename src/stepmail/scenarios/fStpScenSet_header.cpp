// fStpScenSet: the scenario fields (running switch, target, category, name, account,
// memo), their lists, the input check, the change test and the copy into the work row.

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/input/cTabOrder.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_db.h"
#include "mail/fMailSetRequest.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/text/VbString.h"
#include "platform/vb/AppError.h"
#include "core/config/SettingsPaths.h"
#include "stepmail/scenarios/fStpCategory.h"
#include "stepmail/scenarios/fStpScenSet.h"
#include "stepmail/shared/mStepmailHelper.h"
#include "ui/WindowRegistry.h"

namespace {

// Builds the scenario half of the window and carries its fields between the controls and row 1 of
// fgScenarioTbl. RefreshScenario fills the controls from that row, IsScenarioChanged compares the
// two, and StoreScenarioInput writes the controls back for the save once CheckInput has passed.
// Both combo boxes carry the database ID as item data, so selections are found and restored by ID
// and the lists must be filled first. The category and account commands open their windows, read
// the list again and reselect the former ID. Database errors while a list is read are logged and
// not shown.
QString S(const char16_t* s) { return QString::fromUtf16(s); }

void warn(QWidget* parent, const QString& text) {
    MsgBox::show(text, MsgBox::vbExclamation | MsgBox::vbOKOnly, QStringLiteral("入力チェック"), parent);
}

// The second line of the missing-document message for a target (1, 2, 3).
QString documentLine(int target) {
    switch (target) {
    case 1: return QStringLiteral("このシナリオではPC配信用の原稿が必要です。");
    case 2: return QStringLiteral("このシナリオでは携帯配信用の原稿が必要です。");
    default: return QStringLiteral("このシナリオではPC、携帯配信用の原稿が必要です。");
    }
}

} // namespace

void fStpScenSet::buildHeader(QWidget* frame) {
    auto* g = new QGridLayout(frame);
    const auto label = [&](const char* name, const QString& caption) {
        auto* l = new QLabel(caption, frame);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    const auto button = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, frame);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    pnFlag = label("pnFlag", QStringLiteral("非稼働"));
    pnFlag->setAlignment(Qt::AlignCenter);
    pnFlag->setAutoFillBackground(true);
    pnFlag->setFrameShape(QFrame::Panel);
    pnFlag->setFrameShadow(QFrame::Sunken);
    rbnFlag = button("rbnFlag", QStringLiteral("稼働中にする"));
    rbnFlag->setCheckable(true);
    g->addWidget(pnFlag, 0, 0);
    g->addWidget(rbnFlag, 0, 1);

    g->addWidget(label("Label3", QStringLiteral("区分")), 1, 0);
    cobCategory = new VbComboBox(QStringLiteral("cobCategory"), frame);
    pbCategory = button("pbCategory", QStringLiteral(" 区分設定"));
    pbCategory->setToolTip(QStringLiteral("シナリオ区分を設定します。"));
    g->addWidget(cobCategory, 1, 1);
    g->addWidget(pbCategory, 1, 2);

    g->addWidget(label("Label1", QStringLiteral("シナリオ名*")), 2, 0);
    txtName = new VbTextBox(QStringLiteral("txtName"), frame);
    txtName->setMaxLength(50);
    g->addWidget(txtName, 2, 1, 1, 2);

    g->addWidget(label("Label2", QStringLiteral("メールアカウント*")), 3, 0);
    cobMailAccount = new VbComboBox(QStringLiteral("cobMailAccount"), frame);
    pbMailAccount = button("pbMailAccount", QStringLiteral("アカウント設定"));
    g->addWidget(cobMailAccount, 3, 1);
    g->addWidget(pbMailAccount, 3, 2);

    g->addWidget(label("Label5", QStringLiteral("シナリオ配信対象*")), 4, 0);
    auto* targets = new QHBoxLayout;
    const QString captions[3] = {QStringLiteral("PCのみ"), QStringLiteral("携帯のみ"), QStringLiteral("両方")};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(captions[i], frame);
        b->setObjectName(QStringLiteral("rbnTarget(%1)").arg(i));
        b->setCheckable(true);
        targets->addWidget(b);
        rbnTarget << b;
        connect(b, &QPushButton::clicked, this, [this, b, i] {
            // Qt has already toggled the checkable button when clicked arrives, so an unchecked
            // button here is the pressed one clicked again.
            if (!b->isChecked()) {  // the pressed ribbon stays pressed
                b->setChecked(true);
                return;
            }
            // The toggle is taken back so that pressRibbon finds the old state, releases the
            // former target first and then presses this one.
            b->setChecked(false);
            pressRibbon(rbnTarget, i);
        });
    }
    targets->addStretch(1);
    g->addLayout(targets, 4, 1, 1, 2);

    g->addWidget(label("Label4", QStringLiteral("メモ")), 5, 0, Qt::AlignTop);
    txtMemo = new QPlainTextEdit(frame);
    txtMemo->setObjectName(QStringLiteral("txtMemo"));
    txtMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    g->addWidget(txtMemo, 5, 1, 1, 2);
    g->setRowStretch(6, 1);
    g->setColumnStretch(1, 1);

    // clicked comes from the user and not from setChecked, which is why setFlag has to call
    // rbnFlag_Click itself.
    connect(rbnFlag, &QPushButton::clicked, this, [this](bool v) { rbnFlag_Click(v); });
    connect(pbCategory, &QPushButton::clicked, this, &fStpScenSet::pbCategory_Click);
    connect(pbMailAccount, &QPushButton::clicked, this, &fStpScenSet::pbMailAccount_Click);
    // A name is one line: pasted line breaks go, the caret keeps its place.
    connect(txtName, &VbTextBox::Change, this, [this] {
        // Text without line breaks returns at once, which also ends a repeat set off by the
        // setText below.
        const QString text = txtName->text();
        if (!text.contains(u'\r') && !text.contains(u'\n'))
            return;
        int caret = txtName->cursorPosition();
        // Only the breaks left of the caret move it. In "ab\r\ncd" with the caret at 4, two
        // characters go, so it lands at 2, still between b and c.
        caret -= int(text.left(caret).count(u'\r') + text.left(caret).count(u'\n'));
        txtName->setText(QString(text).remove(u'\r').remove(u'\n'));
        txtName->setCursorPosition(caret);
    });
    connect(txtName, &VbTextBox::KeyDown, this, [this](int& key, int&) {
        // Enter moves on to the next field of the tab order set up in SetTabOrder.
        if (key == 13)
            m_tabs->NextSetFocus(txtName);
    });
    cobCategory->installEventFilter(this);
    cobMailAccount->installEventFilter(this);
}

// ---- lists

void fStpScenSet::ReadDataCategory() {
    cobCategory->clear();
    // The blank first entry with ID 0 stands for no category. It is added before the database is
    // opened, so it is there even when reading fails.
    cobCategory->addItem(QString(), 0);
    ldb::Database db;
    ldb::Recordset rs;
    try {
        mShellKt::OpenMainDatabase(db);
        rs = db.openRecordset(QStringLiteral("SELECT * FROM ステップメール区分マスタ WHERE 分割番号=? ORDER BY 表示順"),
                              ldb::RecordsetKind::Snapshot, 0, {mStepmailHelper::StoreNumber()});
        for (; !rs.eof(); rs.moveNext())
            cobCategory->addItem(rs[u"区分名"].text(), int(rs[u"区分ID"].toLong(0)));
    } catch (const AppError& e) {
        // Entries added before the error stay in the list. The objects are closed below on both
        // paths.
        Logger().WarnOut(QStringLiteral("ReadDataCategory"), e.number(), e.description(), e.source());
    }
    mShellKt::CloseObjects(db, rs);
}

void fStpScenSet::ReadDataMailAccount() {
    // Unlike the category list there is no blank entry; a missing choice is index -1, which
    // CheckInput rejects.
    cobMailAccount->clear();
    ldb::Database db;
    ldb::Recordset rs;
    try {
        mShellKt::OpenMainDatabase(db, true);
        rs = db.openRecordset(QStringLiteral("SELECT * FROM メールアカウントマスタ WHERE 分割番号=? ORDER BY 番号 ASC"),
                              ldb::RecordsetKind::Snapshot, 0, {mStepmailHelper::StoreNumber()});
        // The entry text is the account name followed by the address in brackets, and the item
        // data is the account number that the scenario row stores.
        for (; !rs.eof(); rs.moveNext())
            cobMailAccount->addItem(rs[u"アカウント名"].text() + QStringLiteral(" (") + rs[u"Email"].text() +
                                        QStringLiteral(")"),
                                    int(rs[u"番号"].toLong(0)));
        // Filling an empty list selects its first entry; no account is chosen until the
        // caller picks one.
        cobMailAccount->setListIndex(-1);
    } catch (const AppError& e) {
        Logger().WarnOut(QStringLiteral("ReadDataMailAccount"), e.number(), e.description(), e.source());
    }
    mShellKt::CloseObjects(db, rs);
}

// Returns the first entry with this ID. With the IDs 0, 5 and 7, the value 7 gives index 2 and 9
// gives -1, which callers pass on to setListIndex to leave nothing selected.
int fStpScenSet::FindItemDataIndex(const VbComboBox* combo, std::int32_t value) {
    for (int i = 0; i < combo->listCount(); ++i)
        if (combo->itemData(i) == value)
            return i;
    return -1;
}

// ---- the loaded scenario

void fStpScenSet::RefreshScenario() {
    // Without a loaded row the controls stay as InitScreen left them, and the running switch stays
    // disabled.
    const HiddenGrid& t = m_data.fgScenarioTbl;
    if (t.rows() < 1)
        return;
    try {
        cobCategory->setListIndex(FindItemDataIndex(cobCategory, std::int32_t(t.number(1, S(u"区分ID")))));
        // The stored codes 1 to 3 map to ribbons 0 to 2, the reverse of targetCode. Another value
        // presses no ribbon, and CheckInput then asks for a target if none has been chosen.
        const qint64 target = t.number(1, S(u"配信対象"));
        if (target >= 1 && target <= 3)
            pressRibbon(rbnTarget, int(target - 1));
        cobMailAccount->setListIndex(FindItemDataIndex(cobMailAccount, std::int32_t(t.number(1, S(u"アカウントNo")))));
        txtName->setText(VbString::Trim(t.value(1, S(u"シナリオ名")).toString()));
        txtMemo->setPlainText(VbString::Trim(t.value(1, S(u"シナリオメモ")).toString()));
        // Goes through setFlag because showing the stored state must not raise the start or stop
        // question.
        setFlag(t.value(1, S(u"シナリオ配信フラグ")).toBool());
        // Comes last, so an error in one of the fields above leaves the switch disabled.
        rbnFlag->setEnabled(true);
    } catch (const AppError& e) {
        Logger().WarnOut(QStringLiteral("RefreshScenario"), e.number(), e.description(), e.source());
    }
}

void fStpScenSet::setFlag(bool value) {
    // While this is set, rbnFlag_Click changes captions and colours but asks nothing. It must be
    // cleared again afterwards, or later clicks by the user would go unconfirmed.
    m_flagChanging = true;
    rbnFlag->setChecked(value);
    rbnFlag_Click(value);
    m_flagChanging = false;
}

void fStpScenSet::rbnFlag_Click(bool value) {
    // The button names what the next click does and the panel names the present state, so the two
    // texts are opposite: a running scenario shows 稼働中 beside a button 非稼働にする.
    rbnFlag->setText(value ? QStringLiteral("非稼働にする") : QStringLiteral("稼働中にする"));
    pnFlag->setText(value ? QStringLiteral("稼働中") : QStringLiteral("非稼働"));
    pnFlag->setStyleSheet(value ? QStringLiteral("background-color: rgb(0, 0, 255); color: white;")
                                : QStringLiteral("background-color: rgb(240, 0, 0); color: white;"));
    if (m_flagChanging)
        return;
    const QString text = value ? QStringLiteral("このシナリオを稼働中にしますか？\r\n\r\n"
                                                "稼働中にすると、このシナリオのステップメール配信を開始します。")
                               : QStringLiteral("このシナリオを非稼働にしますか？\r\n\r\n"
                                                "非稼働にすると、このシナリオのステップメール配信を停止します。");
    // The new state is already on show while the question is open; any answer but Yes turns it
    // back through setFlag, which does not ask again. The confirmed state stays in the button
    // until StoreScenarioInput copies it to the work row.
    if (MsgBox::show(text, MsgBox::vbYesNo | MsgBox::vbQuestion, QStringLiteral("稼働設定"), this) != MsgBox::vbYes)
        setFlag(!value);
}

void fStpScenSet::rbnTarget_Click(int index, bool value) {
    showRibbonColour(rbnTarget[index], value);
    // A release only loses its colour. The enabling below belongs to a press, and nothing is
    // disabled when one target replaces another.
    if (!value)
        return;
    pbStepCopy->setEnabled(true);
    pbStepDelete->setEnabled(true);
    // The step panel is enabled only in new-step mode; in edit mode it is left as it is. The test
    // for an empty group keeps the index valid while no step ribbons exist.
    if (!rbnStepEdit.isEmpty() && rbnStepEdit[0]->isChecked())
        SetStepEditEnabled(true, true);
}

void fStpScenSet::pbCategory_Click() {
    const int index = cobCategory->listIndex();
    // The ID is remembered and not the index, because categories may be added, deleted or
    // reordered in the dialog.
    const std::int32_t selected = index >= 0 ? cobCategory->itemData(index) : 0;
    bool saved = false;
    QWidget* dialog = nullptr;
    // The dialog writes its result through the pointer to the local saved, so the call has to last
    // until the dialog has closed.
    WindowRegistry::open(FeatureRequest{.menu = this}, fStpCategoryRequest{.owner = this, .saved = &saved}, dialog);
    if (!saved)
        return;
    // Repainting is held back so that the emptied and refilled list is not seen. If the remembered
    // category was deleted, the search gives -1 and no category is selected.
    setUpdatesEnabled(false);
    ReadDataCategory();
    cobCategory->setListIndex(FindItemDataIndex(cobCategory, selected));
    setUpdatesEnabled(true);
}

void fStpScenSet::pbMailAccount_Click() {
    const int index = cobMailAccount->listIndex();
    const std::int32_t selected = index >= 0 ? cobMailAccount->itemData(index) : 0;
    QWidget* window = nullptr;
    // Modal: the factory returns when the account window has closed.
    WindowRegistry::open(FeatureRequest{.menu = this},
                         fMailSetRequest{.SysMail = SettingsPaths::systemFile(WindowsUserName() +
                                                                              QStringLiteral("SysMail.ini"))},
                         window);
    // The request carries no saved result as the category request does, so the list is read again
    // after each visit.
    setUpdatesEnabled(false);
    ReadDataMailAccount();
    cobMailAccount->setListIndex(FindItemDataIndex(cobMailAccount, selected));
    setUpdatesEnabled(true);
}

// ---- checks and the work row

bool fStpScenSet::CheckInput() {
    // The checks run from name to target, account and steps and stop at the first failure, so one
    // message appears at a time. A name of spaces alone counts as empty.
    if (VbString::Trim(txtName->text()).isEmpty()) {
        warn(this, QStringLiteral("シナリオ名が未入力です。"));
        return false;
    }
    const int target = targetCode();
    if (target == 0) {
        warn(this, QStringLiteral("シナリオ配信対象が未設定です。\r\nどれかを選択する必要があります。"));
        return false;
    }
    if (cobMailAccount->listIndex() < 0) {
        warn(this, QStringLiteral("メールアカウントが未設定です。"));
        return false;
    }
    const HiddenGrid& steps = m_data.fgStepTbl;
    if (steps.liveRows() == 0) {
        warn(this, QStringLiteral("配信ステップが未設定です。\r\n最低１ステップは設定する必要があります。"));
        return false;
    }
    for (int r = 1; r <= steps.rows(); ++r) {
        // A step marked as deleted needs no document, since it will not remain in the scenario.
        if (steps.number(r, S(u"Action")) >= HiddenGrid::Deleted)
            continue;
        const bool pc = steps.number(r, S(u"PC原稿ID")) != 0, mobile = steps.number(r, S(u"携帯原稿ID")) != 0;
        // A step needs at least the documents its target asks for; an extra one does no harm. A
        // step with only a PC document passes for target 1 and fails for 2 and 3.
        if ((target == 1 && !pc) || (target == 2 && !mobile) || (target == 3 && !(pc && mobile))) {
            warn(this, QStringLiteral("配信内容が未設定です。\r\n") + documentLine(target));
            return false;
        }
    }
    return true;
}

bool fStpScenSet::IsScenarioChanged() const {
    if (screenMode == 0)
        return false;
    // Both sides of the later comparisons are trimmed, so spaces added around the name or memo do
    // not count as a change.
    const QString name = VbString::Trim(txtName->text()), memo = VbString::Trim(txtMemo->toPlainText());
    // A new scenario has no stored row to compare with. Only a name or memo counts as input here;
    // a chosen category, account or target alone does not.
    if (screenMode == 1)
        return !name.isEmpty() || !memo.isEmpty();
    const HiddenGrid& t = m_data.fgScenarioTbl;
    if (t.rows() < 1)
        return false;
    // A box without a selection is not taken as a change, for example when the stored category is
    // no longer in the list. Choosing the blank entry is one if the stored ID is not 0, because
    // its item data is 0.
    if (const int i = cobCategory->listIndex(); i >= 0 && cobCategory->itemData(i) != t.number(1, S(u"区分ID")))
        return true;
    if (const int i = cobMailAccount->listIndex();
        i >= 0 && cobMailAccount->itemData(i) != t.number(1, S(u"アカウントNo")))
        return true;
    return targetCode() != t.number(1, S(u"配信対象")) || name != VbString::Trim(t.value(1, S(u"シナリオ名")).toString()) ||
           memo != VbString::Trim(t.value(1, S(u"シナリオメモ")).toString()) ||
           rbnFlag->isChecked() != t.value(1, S(u"シナリオ配信フラグ")).toBool();
}

void fStpScenSet::StoreScenarioInput() {
    HiddenGrid& t = m_data.fgScenarioTbl;
    if (screenMode == 1) {
        // The row is appended once; a further save attempt after a failed one finds it and fills
        // it again.
        if (t.rows() < 1)
            t.appendRow();
        t.set(1, S(u"シナリオID"), 0);
    }
    if (t.rows() < 1)
        return;  // a scenario deleted meanwhile: the save reports it
    const int category = cobCategory->listIndex();
    // Index -1 (nothing selected) and index 0 (the blank entry) both store 0. For the account
    // below, index 0 is a real entry, hence the different comparison.
    t.set(1, S(u"区分ID"), category > 0 ? cobCategory->itemData(category) : 0);
    const int account = cobMailAccount->listIndex();
    t.set(1, S(u"アカウントNo"), account >= 0 ? cobMailAccount->itemData(account) : 0);
    // Without a pressed ribbon the value already in the row is kept and not overwritten with 0.
    if (const int target = targetCode(); target > 0)
        t.set(1, S(u"配信対象"), target);
    t.set(1, S(u"シナリオ名"), VbString::Trim(txtName->text()));
    t.set(1, S(u"シナリオメモ"), VbString::Trim(txtMemo->toPlainText()));
    t.set(1, S(u"シナリオ配信フラグ"), rbnFlag->isChecked());
    // Only a new row has its deletion flag set here; an existing scenario keeps the value it was
    // loaded with.
    if (screenMode == 1)
        t.set(1, S(u"シナリオ削除フラグ"), false);
}
