// The sorting-rule tab: the list, the editor in its two modes (" 新規" / " 編集" with
// the one-shot Tag of a ribbon), the change marker (pbSave's Tag), the pickers, and
// reading, saving and deleting one rule of 仕訳マスタ<n>. Rule numbers go to the
// database as bound values; a save and a delete are one transaction each, and the
// delete question is asked before the transaction opens.

#include "mail/settings/fMailRule.h"
#include "mail/settings/fMailRule_private.h"

#include <QButtonGroup>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/shellkt/mShellKt_text.h"
#include "core/syslib/SysLib_input.h"
#include "mail/IMailLinks.h"
#include "mail/fFolderMake.h"
#include "mail/templates/fSignChoice.h"
#include "mail/mMailerHelper.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

using namespace fMailRulePrivate;

namespace {

// White and grey are for open and locked boxes, cyan for the pressed ribbon and yellow for the
// other, red for a save folder that does not exist.
const unsigned kWhite = VbControl::bgr(255, 255, 255);
const unsigned kGrey = VbControl::bgr(224, 224, 224);
const unsigned kCyan = VbControl::bgr(128, 255, 255);
const unsigned kYellow = VbControl::bgr(252, 250, 156);
const unsigned kRed = VbControl::bgr(255, 0, 0);
// The same mark serves three Tags: on pbSave it means unsaved changes, on a ribbon that its next
// press is to be passed over, on pbChange that the rule uses a customer search.
const QString kMark = QStringLiteral("1");
// A rule of the search kind is stored as this word followed by the number of the search, for
// example 検索条件12.
const QString kSearchMark = QStringLiteral("検索条件");

// The leading number of a box (0 when empty or none).
qint64 numberOf(const QString& text) {
    // The whole trimmed text has to be a number: "12" gives 12, but "12a" gives 0, because
    // toLongLong accepts no trailing letters.
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// Created without a parent; the widget gets one when its layout is installed on a page or group
// box, which then owns it.
VbTextBox* textBox(const char* name) { return new VbTextBox(QString::fromLatin1(name), nullptr); }

QPushButton* button(const char* name, const QString& caption) {
    auto* b = new QPushButton(caption);
    b->setObjectName(QString::fromLatin1(name));
    // In a QDialog an auto-default button can be pressed by Return, a key this tab needs for
    // loading a rule and for moving to the next box.
    b->setAutoDefault(false);
    return b;
}

void setForeColor(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

QLabel* panel(const char* name, const QString& caption) {
    auto* p = new QLabel(caption);
    p->setObjectName(QString::fromLatin1(name));
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Sunken);
    p->setMinimumHeight(22);
    return p;
}

} // namespace

// ---- the tab ----

void fMailRule::buildRuleTab(QWidget* page) {
    // Only builds and places the controls. connectRuleEditor and the other editor methods use the
    // members set here, so this has to run before them.
    auto* layout = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    m_ssRibon = new QButtonGroup(this);
    m_ssRibon->setExclusive(true);
    auto* ribbons = new QHBoxLayout;
    const QString captions[] = {QStringLiteral(" 新規"), QStringLiteral(" 編集")};
    for (int i = 0; i < 2; ++i) {
        m_ribon[i] = button("ssRibon", captions[i]);
        m_ribon[i]->setObjectName(QStringLiteral("ssRibon(%1)").arg(i));
        m_ribon[i]->setCheckable(true);
        m_ribon[i]->setAutoFillBackground(true);
        // The ids are the modes used throughout: 0 for a new rule and 1 for editing.
        // ruleRibbonPressed receives them and finds the other ribbon as 1 - id.
        m_ssRibon->addButton(m_ribon[i], i);
        ribbons->addWidget(m_ribon[i]);
    }
    ribbons->addStretch();
    left->addLayout(ribbons);

    auto* frame = new QGroupBox(QStringLiteral("仕訳設定"));
    frame->setObjectName(QStringLiteral("frmRule"));
    auto* g = new QGridLayout(frame);
    m_txtNo = textBox("txtNo");
    m_txtNo->setMaximumWidth(90);
    m_txtRuleName = textBox("txtRuleName");
    m_pbChange = button("pbChange", QStringLiteral(" 切替"));
    m_pbSelectCust = button("pbSelectCust", QStringLiteral("送信者"));
    m_txtSendFrom = textBox("txtSendFrom");
    // Subject and body share one frame so that pbChange_Click can hide both at once for the
    // customer-search kind.
    m_frmDelete = new QGroupBox;
    m_frmDelete->setObjectName(QStringLiteral("frmDelete"));
    m_frmDelete->setFlat(true);
    auto* words = new QGridLayout(m_frmDelete);
    words->setContentsMargins(0, 0, 0, 0);
    m_txtSubject = textBox("txtSubject");
    m_txtBody = textBox("txtBody");
    words->addWidget(panel("SSPanel12", QStringLiteral("件名")), 0, 0);
    words->addWidget(m_txtSubject, 0, 1);
    words->addWidget(panel("SSPanel13", QStringLiteral("本文")), 1, 0);
    words->addWidget(m_txtBody, 1, 1);
    m_pbSelectFolder = button("pbSelectFolder", QStringLiteral("保存先"));
    m_txtSaveFolder = textBox("txtSaveFolder");
    // Not typed by hand: the path comes from pbSelectFolder_Click or from a loaded rule, and is
    // relative to the mail folder.
    m_txtSaveFolder->setReadOnly(true);
    m_chkUse = new VbCheckBox(QStringLiteral("chkUse"), QStringLiteral("適用"), nullptr);
    m_chkAutoReturn = new VbCheckBox(QStringLiteral("chkAutoReturn"), QStringLiteral("自動返信"), nullptr);
    m_pbUseTemplate = button("pbUseTemplate", QStringLiteral(" 返信時に使用するひな形を選択"));
    m_txtTemplateNo = textBox("txtTemplateNo");
    m_txtSignNo = textBox("txtSignNo");
    // These two boxes are never shown. They carry the template and signature numbers between
    // ReadRule, pbUseTemplate_Click and WriteRule.
    m_txtTemplateNo->setVisible(false);
    m_txtSignNo->setVisible(false);
    m_pbTransAddress = button("pbTransAddress", QStringLiteral("転送先"));
    m_txtTransAddress = textBox("txtTransAddress");
    m_pbSave = button("pbSave", QStringLiteral("　登録"));
    m_pbDelete = button("pbDelete", QStringLiteral("　削除"));

    // The row number advances with the last widget of each grid row, so a new row can be put in
    // without renumbering those below.
    int row = 0;
    g->addWidget(panel("SSPanel10", QStringLiteral("仕訳No")), row, 0);
    g->addWidget(m_txtNo, row++, 1, Qt::AlignLeft);
    g->addWidget(panel("SSPanel11", QStringLiteral("仕訳名称")), row, 0);
    g->addWidget(m_txtRuleName, row++, 1, 1, 2);
    auto* sender = new QHBoxLayout;
    sender->addWidget(m_pbChange);
    sender->addWidget(m_pbSelectCust);
    g->addLayout(sender, row, 0);
    g->addWidget(m_txtSendFrom, row++, 1, 1, 2);
    g->addWidget(m_frmDelete, row++, 0, 1, 3);
    g->addWidget(m_pbSelectFolder, row, 0);
    g->addWidget(m_txtSaveFolder, row++, 1, 1, 2);
    auto* checks = new QHBoxLayout;
    checks->addWidget(m_chkUse);
    checks->addWidget(m_chkAutoReturn);
    checks->addWidget(m_pbUseTemplate);
    checks->addWidget(m_txtTemplateNo);
    checks->addWidget(m_txtSignNo);
    checks->addStretch();
    g->addLayout(checks, row++, 0, 1, 3);
    g->addWidget(m_pbTransAddress, row, 0);
    g->addWidget(m_txtTransAddress, row++, 1, 1, 2);
    auto* commands = new QHBoxLayout;
    commands->addStretch();
    commands->addWidget(m_pbSave);
    commands->addWidget(m_pbDelete);
    g->addLayout(commands, row++, 0, 1, 3);
    g->setColumnStretch(1, 1);
    left->addWidget(frame);

    auto* describe = new QLabel(QStringLiteral("仕訳ルールの説明"));
    describe->setObjectName(QStringLiteral("lblDescription"));
    left->addWidget(describe);
    m_rtbDescription = new QTextEdit;
    m_rtbDescription->setObjectName(QStringLiteral("rtbDescription"));
    m_rtbDescription->setReadOnly(true);
    left->addWidget(m_rtbDescription, 1);
    layout->addLayout(left, 3);

    auto* right = new QVBoxLayout;
    auto* order = new QLabel(QStringLiteral("仕訳ルールの実行順位"));
    order->setObjectName(QStringLiteral("lblOrder"));
    right->addWidget(order);
    m_vsMailRule = new FlexGrid(QStringLiteral("VsMailRule"));
    m_vsMailRule->setRows(1);
    // "No" is the first, fixed column.
    m_vsMailRule->setCols(6);
    // One width for each entry of kRuleKeys, in the same order. A new column needs a key, a width,
    // and a higher number in both setCols and the loop.
    const int widths[] = {600, 2400, 0, 2600, 600, 0};
    for (int c = 0; c < 6; ++c) {
        const QString key = QString::fromUtf16(kRuleKeys[c]);
        m_vsMailRule->setColKey(c, key);
        m_vsMailRule->setTextMatrix(0, c, key);
        m_vsMailRule->setColWidth(c, widths[c]);
    }
    m_vsMailRule->setColHidden(2, true);
    m_vsMailRule->setColHidden(3, true);
    m_vsMailRule->setColHidden(5, true);
    m_vsMailRule->setColAlignment(0, 4);
    m_vsMailRule->setSelectionMode(FlexGrid::SelByRow);
    m_vsMailRule->setEditable(0);
    right->addWidget(m_vsMailRule, 1);
    auto* moves = new QHBoxLayout;
    m_pbUp = button("pbUp", QStringLiteral(" 優先順位を上げる"));
    m_pbDown = button("pbDown", QStringLiteral(" 優先順位を下げる"));
    moves->addWidget(m_pbUp);
    moves->addWidget(m_pbDown);
    moves->addStretch(1);
    right->addLayout(moves);
    layout->addLayout(right, 2);

    m_txtSendFrom->setToolTip(QStringLiteral("『 ; 』（セミコロン） 区切りで複数送信者設定可"));
    m_txtSubject->setToolTip(QStringLiteral("スペース区切りで複数項目設定可"));
    m_txtBody->setToolTip(QStringLiteral("スペース区切りで複数項目設定可"));
    m_txtSaveFolder->setToolTip(QStringLiteral("左の『 保存先 』ボタンから保存先を指定してください。"));
}

void fMailRule::connectRuleEditor() {
    // The signal also comes when code calls setChecked, not only on a click. That is why a method
    // that merely wants the ribbon to match sets its one-shot Tag first.
    connect(m_ssRibon, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            ruleRibbonPressed(id);
    });
    connect(m_vsMailRule, &FlexGrid::DblClick, this, [this] { VsMailRule_DblClick(); });
    connect(m_txtNo, &VbTextBox::KeyPress, this, [](int& key) {
        if (!((key >= '0' && key <= '9') || key == 8 || key == 9 || key == 13))
            key = 0;
    });
    // Return loads the typed rule and selects it in the list. Both the Qt key codes and 13 are
    // accepted; an empty box is ignored.
    connect(m_txtNo, &VbTextBox::KeyDown, this, [this](int& key, int&) {
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == 13) && !m_txtNo->text().isEmpty())
            ReadRule(m_txtNo->text(), true);
    });
    connect(m_pbChange, &QPushButton::clicked, this, [this] { pbChange_Click(); });
    connect(m_pbSelectCust, &QPushButton::clicked, this, [this] { pbSelectCust_Click(); });
    connect(m_txtSendFrom, &VbTextBox::Click, this, [this] { SysLib::SelectAddressAtCaret(m_txtSendFrom); });
    connect(m_pbSelectFolder, &QPushButton::clicked, this, [this] { pbSelectFolder_Click(); });
    connect(m_pbTransAddress, &QPushButton::clicked, this, [this] { pbTransAddress_Click(); });
    // A template matters only for an automatic reply, so its button follows the check box;
    // ReadRule and ClearRuleEditor set the same state directly.
    connect(m_chkAutoReturn, &VbCheckBox::Click, this, [this] { m_pbUseTemplate->setEnabled(m_chkAutoReturn->value() == 1); });
    connect(m_pbUseTemplate, &QPushButton::clicked, this, [this] { pbUseTemplate_Click(); });
    connect(m_pbSave, &QPushButton::clicked, this, [this] { pbSave_Click(); });
    connect(m_pbDelete, &QPushButton::clicked, this, [this] { pbDelete_Click(); });
    connect(m_pbUp, &QPushButton::clicked, this, [this] { ChangeRuleOrder(1); });
    connect(m_pbDown, &QPushButton::clicked, this, [this] { ChangeRuleOrder(-1); });

    for (VbTextBox* words : {m_txtSubject, m_txtBody}) {
        connect(words, &VbTextBox::KeyPress, this, [](int& key) { key = mShellKt::FilterKeyAscii(key); });
        connect(words, &VbTextBox::Change, this, [this, words] {
            mShellKt::StripForbiddenChars(words, 0);
            setRuleChanged(true);
        });
    }
    // Change can also come from text set by code, so a method that fills the editor has to call
    // setRuleChanged(false) as its last step on the boxes.
    for (VbTextBox* b : {m_txtRuleName, m_txtSendFrom, m_txtSaveFolder})
        connect(b, &VbTextBox::Change, this, [this] { setRuleChanged(true); });
    connect(m_chkUse, &VbCheckBox::Click, this, [this] { setRuleChanged(true); });
    // The description is renewed when a box is left and not on each key, as describeRule may
    // rewrite the subject and body boxes.
    for (VbTextBox* b : {m_txtSendFrom, m_txtSubject, m_txtBody, m_txtSaveFolder})
        connect(b, &VbTextBox::LostFocus, this, [this] { describeRule(); });
    for (VbTextBox* b : {m_txtRuleName, m_txtSendFrom, m_txtSubject, m_txtBody, m_txtSaveFolder})
        connect(b, &VbTextBox::KeyDown, this, [this, b](int& key, int&) {
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == 13)
                m_tabOrder.NextSetFocus(b);
        });
}

void fMailRule::SetRuleTabOrder() {
    m_tabOrder.setTargetForm(this);
    m_tabOrder.DisableTabs();
    // The order of this list is the order in which the boxes are registered.
    for (QWidget* w : {static_cast<QWidget*>(m_txtRuleName), static_cast<QWidget*>(m_txtSendFrom),
                       static_cast<QWidget*>(m_txtSubject), static_cast<QWidget*>(m_txtBody),
                       static_cast<QWidget*>(m_txtSaveFolder), static_cast<QWidget*>(m_txtTransAddress)})
        m_tabOrder.SetTab(w);
}

// ---- the editor's state ----

bool fMailRule::RuleChanged() const { return VbControl::tag(m_pbSave) == kMark; }

// The Tag of pbSave is the only record of unsaved changes; RuleChanged reads it and nothing else
// in the editor keeps a copy.
void fMailRule::setRuleChanged(bool changed) { VbControl::setTag(m_pbSave, changed ? kMark : QString()); }

// Brings the editor to the state of a new rule: boxes empty, rule in use, no automatic reply. The
// condition kind held in pbChange's Tag stays as it was.
void fMailRule::ClearRuleEditor() {
    for (VbTextBox* b : {m_txtNo, m_txtRuleName, m_txtSendFrom, m_txtSubject, m_txtBody, m_txtSaveFolder,
                         m_txtTransAddress, m_txtTemplateNo, m_txtSignNo})
        b->clear();
    m_rtbDescription->clear();
    m_chkUse->setValue(1);
    m_chkAutoReturn->setValue(0);
    m_pbUseTemplate->setEnabled(false);
    // Comes last because clearing the boxes above can itself set the mark.
    setRuleChanged(false);
}

// The number box is left out on purpose, since callers set it separately: it is open only while
// the editor waits for a number, when the other boxes are locked.
void fMailRule::LockRuleEditor(bool lock) {
    for (QWidget* w : {static_cast<QWidget*>(m_txtRuleName), static_cast<QWidget*>(m_txtSendFrom),
                       static_cast<QWidget*>(m_txtSubject), static_cast<QWidget*>(m_txtBody),
                       static_cast<QWidget*>(m_txtSaveFolder), static_cast<QWidget*>(m_txtTransAddress),
                       static_cast<QWidget*>(m_txtTemplateNo), static_cast<QWidget*>(m_txtSignNo),
                       static_cast<QWidget*>(m_rtbDescription)})
        setDependent(w, !lock);
}

// True means stop, because there are changes and the user chose No. This is the reverse of
// confirmDiscard, where true means go on.
bool fMailRule::CheckRuleChanged() {
    if (!RuleChanged())
        return false;
    return MsgBox::show(QStringLiteral("設定が変更されています。\r\n"
                                       "このまま操作を続行すると変更した設定は失われます。\r\n\r\n"
                                       "操作を中止する場合は「いいえ」をクリックしてください。"),
                        MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                        QStringLiteral("変更内容未登録"), this) == MsgBox::vbNo;
}

void fMailRule::ruleRibbonPressed(int index) {
    // The colours are set before any early return, so they are right even when the press is
    // otherwise passed over.
    VbControl::setBackColor(m_ribon[index], kCyan);
    VbControl::setBackColor(m_ribon[1 - index], kYellow);
    // The press came from code that only wanted the ribbon to match. The mark is used up here, so
    // the next real press is handled in full.
    if (VbControl::tag(m_ribon[index]) == kMark) {
        VbControl::setTag(m_ribon[index], QString());
        return;
    }
    if (CheckRuleChanged()) {
        // The user keeps editing: the other ribbon comes back, the boxes untouched.
        VbControl::setTag(m_ribon[1 - index], kMark);
        // This calls the method again at once for the other ribbon. The inner call restores the
        // colours, uses up the mark set above and returns before ClearRuleEditor, so the typed
        // text survives.
        m_ribon[1 - index]->setChecked(true);
        return;
    }
    ClearRuleEditor();
    if (index == 0) {
        LockRuleEditor(false);
        // A new rule gets its number from m_nextRuleNo in pbSave_Click, so there is nothing to
        // type here.
        setDependent(m_txtNo, false);
    } else {
        LockRuleEditor(true);
        setDependent(m_txtNo, true);
        m_txtNo->setFocus();
        // Nothing is loaded yet; ReadRule opens the button once a rule is in the boxes.
        m_pbDelete->setEnabled(false);
    }
}

void fMailRule::describeRule() {
    // Copies, because MakeRuleDescription may change them. The boxes are written back only where
    // the text differs, so leaving a box untouched does not mark the rule as changed.
    QString subject = m_txtSubject->text(), body = m_txtBody->text();
    const bool search = !VbControl::tag(m_pbChange).isEmpty();
    const RuleDescription description = MakeRuleDescription(search, m_txtSendFrom->text(), subject, body,
                                                            m_txtSaveFolder->text(), m_txtTransAddress->text());
    // The boxes show their words with half-width blanks, as the description reads them.
    for (auto [box, text] : {std::pair{m_txtSubject, &subject}, std::pair{m_txtBody, &body}})
        if (box->text() != *text)
            box->setText(*text);
    ShowRuleDescription(description, m_rtbDescription);
}

void fMailRule::showFolderColour() {
    // The box holds only the part below the mail folder, so the full path is put together for the
    // test.
    const QString path = AppFolder() + MailFolder + m_txtSaveFolder->text();
    const bool exists = QDir(AppEnv::nativePath(path)).exists();
    // White text on red warns that the folder is missing. It is only a colour: WriteRule does not
    // test for the folder.
    VbControl::setBackColor(m_txtSaveFolder, exists ? kWhite : kRed);
    setForeColor(m_txtSaveFolder, exists ? Qt::black : Qt::white);
}

// Starts at 1 to pass the heading row and compares the number as text with the row's data. If no
// row matches, the selection stays where it is.
void fMailRule::selectRuleRow(const QString& number, bool toTop) {
    for (int row = 1; row < m_vsMailRule->Rows(); ++row)
        if (m_vsMailRule->RowData(row).toString() == number) {
            if (toTop)
                m_vsMailRule->setTopRow(row);
            m_vsMailRule->setRow(row);
            return;
        }
}

// ---- the condition kind and the pickers ----

void fMailRule::pbChange_Click() {
    // The new kind is the opposite of the Tag: an empty Tag counts as 0 and turns the search kind
    // on, a "1" turns it off. ReadRule uses this by setting the opposite Tag before calling.
    const bool search = numberOf(VbControl::tag(m_pbChange)) == 0;
    VbControl::setTag(m_pbChange, search ? kMark : QString());
    m_pbSelectCust->setText(search ? QStringLiteral("検索条件") : QStringLiteral("送信者"));
    // In the search kind the box shows a search's title, while its number sits in the box's Tag.
    // Typing would part the two, so the box is locked.
    m_txtSendFrom->setReadOnly(search);
    m_frmDelete->setVisible(!search);
    // What was entered has no meaning in the other kind, so text and Tag are dropped. A caller
    // that wants to fill the boxes must do so after this method.
    m_txtSendFrom->clear();
    VbControl::setTag(m_txtSendFrom, QString());
    m_txtSubject->clear();
    m_txtBody->clear();
}

// The address window hands its lists back through this method; the flag tells pickAddresses that
// an answer came.
void fMailRule::AddressBookClosed(const fMailAddressRequest& lists) {
    m_bookLists = lists;
    m_bookReturned = true;
}

void fMailRule::pickAddresses(VbTextBox* box, bool withKinds) {
    // Full-width blanks become ordinary ones and each part is trimmed, so "A ; B" is handed over
    // as "A;B". The box itself is not changed yet.
    QString list;
    for (const QString& item : box->text().replace(QStringLiteral("\u3000"), QStringLiteral(" ")).split(u';')) {
        if (!list.isEmpty())
            list += u';';
        list += item.trimmed();
    }
    fMailAddressRequest request;
    request.ToList = list;
    request.ToListMode = withKinds ? m_sendKinds : QString();
    request.Mode = QStringLiteral("VsTo");
    request.CallBackMode = 1;
    request.OwnerVisibleMode = withKinds && OwnerVisible;
    // Cleared before the window opens and read straight after, so only an answer given before
    // open() returns counts. Without one the box keeps its text.
    m_bookReturned = false;
    QWidget* none = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = this}, request, none);
    if (!m_bookReturned)
        return;
    mShellKt::WaitSeconds(0.1f);
    box->clear();
    // Rejoined with a blank for reading: "A;B" is shown as "A; B". The next call trims the blank
    // off again.
    QString shown;
    for (const QString& item : m_bookLists.ToList.split(u';')) {
        if (!shown.isEmpty())
            shown += QStringLiteral("; ");
        shown += item;
    }
    box->setText(shown);
    // The kinds belong to the sender list and go back to the address window next time; the
    // forwarding address neither sends nor keeps any.
    if (withKinds)
        m_sendKinds = m_bookLists.ToListMode;
    describeRule();
}

void fMailRule::pbSelectCust_Click() {
    // An empty Tag on pbChange means the plain sender kind, which uses the address window;
    // otherwise a stored customer search is chosen.
    if (VbControl::tag(m_pbChange).isEmpty()) {
        pickAddresses(m_txtSendFrom, true);
        return;
    }
    IMailLinks* links = IMailLinks::instance();
    if (links == nullptr)
        return;
    const QString system = AppFolder() + QStringLiteral("system\\");
    const IMailLinks::CustomerSearch chosen = links->chooseCustomerSearch(
        this, {.AddSQL = QString(), .FileName = system + WindowsUserName() + QStringLiteral("CustSrchItems.ini"),
               .SysPath = system});
    // An empty SQL text means no search was chosen, and the old one stays. Otherwise the title is
    // for the reader and the number in the Tag is what WriteRule stores.
    if (!chosen.sql.isEmpty()) {
        m_txtSendFrom->setText(chosen.Title);
        VbControl::setTag(m_txtSendFrom, QString::number(chosen.No));
    }
    describeRule();
}

void fMailRule::pbTransAddress_Click() { pickAddresses(m_txtTransAddress, false); }

void fMailRule::pbSelectFolder_Click() {
    const QString root = AppFolder() + MailFolder;
    const QString to = fFolderMake::ChooseDestination(this, MailFolder, root + m_txtSaveFolder->text(),
                                                      QStringLiteral("仕訳ルール"), QStringLiteral("フォルダの選択"));
    if (to.isEmpty())
        return;
    // The root is taken off so that the box and the database hold the path below the mail folder,
    // the form showFolderColour and WriteRule work with.
    QString relative = to;
    relative.remove(root);
    m_txtSaveFolder->setText(relative);
    // Removes the red that showFolderColour may have left for the previous folder.
    VbControl::setBackColor(m_txtSaveFolder, kWhite);
    setForeColor(m_txtSaveFolder, Qt::black);
    describeRule();
}

void fMailRule::pbUseTemplate_Click() {
    fSignChoice choice;
    choice.ActionNo = 9;
    choice.PhMode = 1;
    // An empty box is passed as 0. After SubLoad returns, both numbers are read from the same
    // object and put back into the hidden boxes.
    choice.TemplateNo = int(numberOf(m_txtTemplateNo->text()));
    choice.SignNo = int(numberOf(m_txtSignNo->text()));
    choice.SubLoad(false);
    m_txtTemplateNo->setText(QString::number(choice.TemplateNo));
    m_txtSignNo->setText(QString::number(choice.SignNo));
}

// ---- one rule ----

void fMailRule::VsMailRule_DblClick() {
    FlexGrid* list = m_vsMailRule;
    // A double click on the heading row, on the fixed number column or with no valid row selected
    // loads nothing.
    if (list->MouseRow() <= 0 || list->MouseCol() <= 0 || list->Row() <= 0 || list->Row() >= list->Rows())
        return;
    // The click has already moved the selection, so when the user stays, it goes back to the rule
    // that is still in the editor.
    if (CheckRuleChanged()) {
        selectRuleRow(m_txtNo->text(), false);
        return;
    }
    ReadRule(list->TextMatrix(list->Row(), list->ColIndex(QStringLiteral("No"))), false);
}

void fMailRule::ReadRule(const QString& number, bool selectRow) {
    // Declared outside the try block so that the catch block can close them whichever step failed.
    ldb::Database db;
    ldb::Recordset rs;
    try {
        // Text that is no number raises error 13 here, before the database is opened, and is
        // reported by the catch block below.
        const qint64 n = typedNumber(number);
        mShellKt::OpenMainDatabase(db, true);
        rs = db.openRecordset(QStringLiteral("SELECT * FROM ") + ruleTable() + QStringLiteral(" WHERE ルールNo=?"),
                              ldb::RecordsetKind::Snapshot, 0, {n});
        // The old rule is cleared before the result is tested, so a number that is not found
        // leaves empty boxes and not the values of another rule.
        ClearRuleEditor();
        if (rs.eof()) {
            mShellKt::CloseObjects(db, rs);
            MsgBox::show(QStringLiteral("該当番号の仕訳ルールが見つかりません。"), MsgBox::vbExclamation,
                         QStringLiteral("データ呼出エラー"), this);
            return;
        }
        const QString condition = rs[u"仕訳ルール"].text();
        if (IsSearchReference(condition)) {
            // pbChange_Click flips the kind, so the Tag is first set to the opposite of what is
            // wanted: empty here to reach the search kind, the mark below to reach the sender
            // kind. It also clears the boxes, so they are filled only afterwards.
            VbControl::setTag(m_pbChange, QString());
            pbChange_Click();
            // What follows the search word is the number: from 検索条件12 the first four characters
            // are skipped and "12" remains.
            const QString searchNo = condition.trimmed().mid(kSearchMark.size()).trimmed();
            m_txtSendFrom->setText(mMailerHelper::GetSearchTitle(searchNo, 0));
            VbControl::setTag(m_txtSendFrom, searchNo);
        } else {
            VbControl::setTag(m_pbChange, kMark);
            pbChange_Click();
            QString senders, subject, body;
            SplitRuleQuery(condition, senders, subject, body);
            m_txtSendFrom->setText(senders);
            m_txtSubject->setText(subject);
            m_txtBody->setText(body);
        }
        m_txtNo->setText(rs[u"ルールNo"].text());
        m_txtSaveFolder->setText(rs[u"保存フォルダ"].text());
        m_txtRuleName->setText(rs[u"仕訳名称"].text());
        m_chkUse->setValue(rs[u"適用"].toBool() ? 1 : 0);
        m_chkAutoReturn->setValue(rs[u"自動返信"].toBool() ? 1 : 0);
        m_pbUseTemplate->setEnabled(m_chkAutoReturn->value() == 1);
        m_txtTemplateNo->setText(rs[u"使用ひな形"].text());
        m_txtSignNo->setText(rs[u"使用署名"].text());
        m_txtTransAddress->setText(rs[u"転送先"].text());
        mShellKt::CloseObjects(db, rs);
    } catch (const AppError& e) {
        mShellKt::CloseObjects(db, rs);
        MsgBox::show(errorText(e), MsgBox::vbCritical, QStringLiteral("データ呼出エラー"), this);
        return;
    }
    // Has to come before setRuleChanged(false), because it may rewrite the subject and body and so
    // set the change mark.
    describeRule();
    LockRuleEditor(false);
    setDependent(m_txtNo, false);
    setRuleChanged(false);
    // Moves to the edit ribbon without the clearing a normal press brings, which would empty the
    // rule just loaded. The mark is set only when the ribbon will really toggle; otherwise it
    // would linger and swallow a later press.
    if (m_ribon[0]->isChecked()) {
        VbControl::setTag(m_ribon[1], kMark);
        m_ribon[1]->setChecked(true);
    }
    m_pbDelete->setEnabled(true);
    // Uses the number as read from the table: for a typed "007" the box now holds the stored form,
    // which the list rows can match.
    if (selectRow)
        selectRuleRow(m_txtNo->text(), true);
    showFolderColour();
}

// Saves the editor as one rule: mode 0 inserts, any other mode updates. The checks on name, folder
// and condition come first, and the first that fails returns with nothing written.
void fMailRule::WriteRule(const QString& number, int mode) {
    const bool search = !VbControl::tag(m_pbChange).isEmpty();
    if (m_txtRuleName->text().trimmed().isEmpty()) {
        MsgBox::show(QStringLiteral("仕訳ルール名称が入力されていません。"), MsgBox::vbCritical, QStringLiteral("名称未記入"), this);
        return;
    }
    if (m_txtSaveFolder->text().trimmed().isEmpty()) {
        MsgBox::show(QStringLiteral("保存先が設定されていません。"), MsgBox::vbCritical, QStringLiteral("保存先未設定"), this);
        return;
    }
    // One of the three conditions is enough. In the search kind the senders box holds the title,
    // so a chosen search passes as well.
    if (m_txtSendFrom->text().trimmed().isEmpty() && m_txtSubject->text().trimmed().isEmpty()
        && m_txtBody->text().trimmed().isEmpty()) {
        MsgBox::show(QStringLiteral("仕訳の設定が足りません。\r\n「送信者」か「件名」か「本文」を設定してください。"),
                     MsgBox::vbCritical, QStringLiteral("仕訳設定不十分"), this);
        return;
    }
    QString subject = m_txtSubject->text(), body = m_txtBody->text();
    // In the customer-search kind the senders box holds the search's title: the tested
    // text is a sender clause built from it.
    const RuleQuery query = MakeRuleQuery(m_txtSendFrom->text(), subject, body);
    // MakeRuleQuery may have changed the two texts, and the boxes show the form that is saved. In
    // the search kind they are hidden and stay as they are.
    if (!search) {
        m_txtSubject->setText(subject);
        m_txtBody->setText(body);
    }
    // Tested before the database is opened, so a condition that does not pass never holds a
    // transaction.
    if (!CheckRuleQuery(query.tested))
        return;

    ldb::Database db;
    bool refused = false;  // its box follows the rollback
    try {
        const qint64 n = typedNumber(number);
        mShellKt::OpenMainDatabase(db, true);
        // The existence test and the write are one immediate transaction: a number
        // another user took meanwhile is refused, never overwritten.
        ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT ルールNo FROM ") + ruleTable() + QStringLiteral(" WHERE ルールNo=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {n});
        const bool exists = !rs.eof();
        rs.close();
        // An insert needs a free number and an update an existing one. For number 5, mode 0 is
        // refused if 5 is there, and mode 1 if it is not.
        if ((mode == 0 && exists) || (mode != 0 && !exists)) {
            refused = true;
        } else {
            m_txtNo->setText(QString::number(n));
            // For search 12 the text 検索条件12 is stored; ReadRule takes it apart the same way. The
            // sender kind stores the full query.
            const QString condition = search ? kSearchMark + VbControl::tag(m_txtSendFrom) : query.full;
            // The order must match the columns of both statements. The rule number is added in
            // front for the insert and at the end for the update, where its placeholder stands in
            // the WHERE part.
            const QVariantList values{m_txtRuleName->text(),
                                      condition,
                                      m_txtSaveFolder->text(),
                                      m_chkUse->value() == 1,
                                      m_chkAutoReturn->value() == 1,
                                      numberOf(m_txtTemplateNo->text()),
                                      numberOf(m_txtSignNo->text()),
                                      m_txtTransAddress->text()};
            if (mode == 0)
                db.execute(QStringLiteral("INSERT INTO ") + ruleTable()
                               + QStringLiteral(" (ルールNo, 仕訳名称, 仕訳ルール, 保存フォルダ, 適用, 自動返信, 使用ひな形, 使用署名, 転送先, 実行順位)"
                                                " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, Null)"),
                           QVariantList{n} + values);
            else
                db.execute(QStringLiteral("UPDATE ") + ruleTable()
                               + QStringLiteral(" SET 仕訳名称=?, 仕訳ルール=?, 保存フォルダ=?, 適用=?, 自動返信=?, 使用ひな形=?, 使用署名=?, 転送先=?"
                                                " WHERE ルールNo=?"),
                           values + QVariantList{n});
            tx.commit();
        }
        mShellKt::closeAndClear(db);
    } catch (const AppError& e) {
        mShellKt::closeAndClear(db);
        MsgBox::show(errorText(e), MsgBox::vbCritical, QStringLiteral("仕訳ルール保存エラー"), this);
        return;
    }
    // The message waits until the database is closed, so no transaction stays open while the user
    // reads it.
    if (refused && mode == 0)
        MsgBox::show(QStringLiteral("既に同じ番号の仕訳ルールが存在します。"), MsgBox::vbCritical, QStringLiteral("番号重複"), this);
    else if (refused)
        MsgBox::show(QStringLiteral("指定の仕訳ルールが見つかりませんでした。"), MsgBox::vbCritical, QStringLiteral("番号無し"), this);
    SaveRuleOrder();
    MakeRuleList();
    setRuleChanged(false);
    // A rule that was new now exists, so the editor changes to edit mode with its boxes kept, by
    // the same one-shot mark as in ReadRule.
    if (m_ribon[0]->isChecked()) {
        VbControl::setTag(m_ribon[1], kMark);
        m_ribon[1]->setChecked(true);
    }
}

void fMailRule::DeleteRule(const QString& number) {
    ldb::Database db;
    try {
        const qint64 n = typedNumber(number);
        mShellKt::OpenMainDatabase(db, true);
        // Looked up first so that a number without a rule gets its own message and the user is not
        // asked to confirm deleting nothing.
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT ルールNo FROM ") + ruleTable() + QStringLiteral(" WHERE ルールNo=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {n});
        const bool exists = !rs.eof();
        rs.close();
        if (!exists) {
            mShellKt::closeAndClear(db);
            MsgBox::show(QStringLiteral("指定の仕訳ルールが見つかりませんでした。"), MsgBox::vbCritical, QStringLiteral("仕訳ルール無し"), this);
            return;
        }
        // The question comes before any transaction.
        if (MsgBox::show(QStringLiteral("指定の仕訳ルール『 ") + m_txtRuleName->text()
                             + QStringLiteral(" 』を削除します。\r\n削除してもよろしいですか？"),
                         MsgBox::vbOKCancel | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                         QStringLiteral("仕訳ルール削除確認"), this) != MsgBox::vbOK) {
            mShellKt::closeAndClear(db);
            return;
        }
        // Opened only after the answer, so other users are not held up by the question. If the
        // rule has gone meanwhile, the DELETE matches no row and does no harm.
        ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
        db.execute(QStringLiteral("DELETE FROM ") + ruleTable() + QStringLiteral(" WHERE ルールNo=?"), {n});
        tx.commit();
        mShellKt::closeAndClear(db);
    } catch (const AppError& e) {
        mShellKt::closeAndClear(db);
        MsgBox::show(errorText(e), MsgBox::vbCritical, QStringLiteral("仕訳ルール削除エラー"), this);
        return;
    }
    // Cleared before the ribbon changes; otherwise CheckRuleChanged would ask about unsaved text
    // of a rule that no longer exists.
    setRuleChanged(false);
    MakeRuleList();
    // The editor returns to a new rule. If that ribbon is already down, setChecked would signal
    // nothing, so the handler is called directly to clear the boxes.
    if (!m_ribon[0]->isChecked())
        m_ribon[0]->setChecked(true);
    else
        ruleRibbonPressed(0);
}

// The pressed ribbon decides between inserting under the next free number held in m_nextRuleNo and
// updating the rule whose number is in the box.
void fMailRule::pbSave_Click() {
    if (m_ribon[0]->isChecked())
        WriteRule(QString::number(m_nextRuleNo), 0);
    else
        WriteRule(m_txtNo->text(), 1);
}

void fMailRule::pbDelete_Click() {
    const int row = m_vsMailRule->Row();
    // The list must have a valid row selected, but the rule deleted is the one in the editor, by
    // the number in its box.
    if (row >= 1 && row < m_vsMailRule->Rows() && !m_txtNo->text().isEmpty()) {
        DeleteRule(m_txtNo->text());
        return;
    }
    MsgBox::show(QStringLiteral("削除するデータが選択されていません。"), MsgBox::vbCritical, QStringLiteral("データ未選択"), this);
}
