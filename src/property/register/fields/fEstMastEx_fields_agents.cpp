// fEstMastEx: the guarantee company line (use, name, fee, agent's person in charge),
// the three agent contact rows with their shared lookup list, and the rows' "HP"
// buttons.
//
// The fee list (lvwHosho) and the agent list (lvwGyousya) hold an empty row and what
// the lookup found; a list's Tag names the box that opened it. Typing refreshes the
// list, Down opens it and moves into it, Up on its first row and Esc go back to the box,
// Enter and a double click take the row over under the field's change lock.
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

#include "core/log/cLogger2.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "ui/Twips.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/Launcher.h"
#include "platform/vb/AppError.h"
#include "property/register/fEstMastEx.h"
#include "property/register/fields/AgentFieldTexts.h"
#include "property/register/fields/DetailTexts.h"
#include "property/register/fields/fEstMastEx_fields.h"

using namespace EstFields;
using AgentFieldTexts::Column;

namespace {

// Set when a contact box takes the focus, except in read-only mode; kNormalBack replaces it when
// the box is left.
constexpr unsigned int kFocusBack = 0xFFFFA0;
constexpr unsigned int kNormalBack = 0xC0FFFF;

// The contact boxes of a row, in the order of their lookup columns.
constexpr const char16_t* kContactBoxes[] = {u"txtGyousya", u"txtGyouTel", u"txtGyouFax", u"txtGyouEmail",
                                             u"txtGyouKeitaiTel"};

// The row and the column of a contact box named "txtGyouTel(1)"; false for another name.
bool contactOf(const QString& name, int& row, int& column) {
    // For "txtGyouTel(1)" the base "txtGyouTel(" has 11 characters and the name 13, so the
    // character at 11 gives row 1 and the column is 1. "txtGyouTel(10)" has 14 and is refused.
    for (int c = 0; c < 5; ++c) {
        const QString base = QString::fromUtf16(kContactBoxes[c]) + u'(';
        if (name.startsWith(base) && name.size() == base.size() + 2 && name.endsWith(u')')) {
            // digitValue gives -1 for a character that is no digit, which the range test turns
            // into false. row and column are already overwritten then, so callers must use them
            // only after true.
            row = name.at(base.size()).digitValue();
            column = c;
            return row >= 0 && row <= 2;
        }
    }
    return false;
}

// Telephone-like boxes: digits and at most two "-".
void phoneKey(const QString& text, int& keyAscii) {
    // Backspace and the control codes of Ctrl+C, Ctrl+V and Ctrl+X pass, otherwise editing and the
    // clipboard would stop working in the box.
    if (keyAscii == 8 || keyAscii == 3 || keyAscii == 22 || keyAscii == 24)
        return;
    if (keyAscii >= '0' && keyAscii <= '9')
        return;
    // text is the content before this key. "03-1234" holds one "-" and takes another;
    // "03-1234-5678" holds two and refuses a third.
    if (keyAscii == '-' && text.count(u'-') < 2)
        return;
    // The zero goes back through the reference and marks the key as refused.
    keyAscii = 0;
}

// The e-mail box: none of the characters an address must not hold, at most one "@".
void emailKey(const QString& text, int& keyAscii) {
    if (keyAscii == 8 || keyAscii == 3 || keyAscii == 22 || keyAscii == 24)
        return;
    // The space and the comma at the end belong to the refused characters. Being static, the
    // string is built once and not on each key.
    static const QString refused = QStringLiteral(":;\\\"#$&()|`{}*<>!?', ");
    // Control codes other than the four let through above are refused, Enter among them. The "@"
    // is counted in the text before the key, so the first one passes and the second does not.
    if (keyAscii == 13 || keyAscii < 32 || refused.contains(QChar(char16_t(keyAscii))) ||
        (keyAscii == '@' && text.contains(u'@')))
        keyAscii = 0;
}

} // namespace

// ---- guarantee fee ----

bool fEstMastEx::HoshoListFill(const QString& text) {
    // Returns true when nothing was found, the meaning openCandidateList expects from its fill
    // function.
    const int limit = candidateLimit(this);
    return fillCandidateList(ctl<QTreeWidget>(u"lvwHosho"_qs), windowDatabase(),
                             DetailTexts::candidateSql(u"保証会社利用料"_qs, QString(), text, limit), 1,
                             u"fEstMastEx.HoshoListFill"_qs);
}

void fEstMastEx::hoshoListOpen(bool byDownKey) {
    auto* box = ctl<VbTextBox>(u"txtHoshoCharge"_qs);
    auto* list = ctl<QTreeWidget>(u"lvwHosho"_qs);
    // The two functions capture local variables by reference, so they may only be called while
    // this method is still running. The text is read again from the box at the moment of filling.
    openCandidateList(
        this, list, box, box->text(), AutoCompHosho != 0, byDownKey, [&] { DropListMove(list, box); },
        [&] { return HoshoListFill(box->text()); });
}

// Takes the current row over into the fee box. The empty row, or no current row at all, empties
// the box.
void fEstMastEx::hoshoListPick() {
    auto* list = ctl<QTreeWidget>(u"lvwHosho"_qs);
    auto* box = ctl<VbTextBox>(u"txtHoshoCharge"_qs);
    // Keeps the Change handler from treating the new text as typing, which would open the list
    // again.
    LockHoshoEvent = true;
    const QTreeWidgetItem* row = list->currentItem();
    box->setText(row != nullptr ? row->text(0) : QString());
    box->setCursorPosition(int(box->text().size()));
    // The focus moves before the list is hidden: hiding a widget that has the focus makes Qt pass
    // it on to some other widget.
    box->setFocus(Qt::OtherFocusReason);
    list->hide();
    LockHoshoEvent = false;
}

// ---- agent lookup ----

bool fEstMastEx::GyosyaListFill(int column, const QString& text) {
    // The limit becomes part of the statement built below, where the column is also clamped to
    // 0..4 so that the cast always gives one of the five contact columns.
    const int limit = candidateLimit(this);
    return fillCandidateList(ctl<QTreeWidget>(u"lvwGyousya"_qs), windowDatabase(),
                             AgentFieldTexts::lookupSql(Column(std::clamp(column, 0, 4)), text, limit), 6,
                             u"fEstMastEx.GyosyaListFill"_qs);
}

// Drops the row's web address once name, Tel, FAX and e-mail are all empty. The mobile number does
// not count: a row holding nothing else loses its address too.
void fEstMastEx::GyosyaURLClear(int row) {
    for (const char16_t* name : {u"txtGyousya", u"txtGyouTel", u"txtGyouFax", u"txtGyouEmail"})
        if (!ctl<VbTextBox>(QString::fromUtf16(name), row)->text().isEmpty())
            return;
    ctl<QPushButton>(u"pbURL"_qs, row)->setToolTip(QString());
}

// The agent list spans the boxes of row 0: its first four columns stand under the name,
// Tel, FAX and e-mail boxes, the mobile column is that box's width + 400 twips.
void fEstMastEx::sizeAgentList() {
    auto* list = ctl<QTreeWidget>(u"lvwGyousya"_qs);
    // Positions are taken relative to the window, so their differences hold even if the boxes sit
    // in different containers.
    const auto left = [this](const char16_t* name) { return ctl<QWidget>(QString::fromUtf16(name), 0)->mapTo(this, QPoint()).x(); };
    const int name = left(u"txtGyousya"), tel = left(u"txtGyouTel"), fax = left(u"txtGyouFax"), mail = left(u"txtGyouEmail");
    const int mailWidth = ctl<QWidget>(u"txtGyouEmail"_qs, 0)->width();
    const int mobile = ctl<QWidget>(u"txtGyouKeitaiTel"_qs, 0)->width() + 400 / TwipsPerPixel;
    // Each of the first three columns runs from its box to the start of the next, so gaps between
    // boxes are included. With name at 100, Tel at 300, FAX at 400 and e-mail at 500, they are
    // 200, 100 and 100 wide. The sixth column holds the web address and gets width 0, which keeps
    // it out of sight while gyosyaListPick can still read it.
    const int widths[] = {tel - name, fax - tel, mail - fax, mailWidth, mobile, 0};
    // Boxes standing in another order would give negative differences; those become 0.
    for (int i = 0; i < 6; ++i)
        list->setColumnWidth(i, std::max(0, widths[i]));
    // Continuing the example with an e-mail box 150 wide: 500 + 150 - 100 gives 550, to which 20
    // and the mobile column are added.
    list->setFixedWidth(std::max(0, mail + mailWidth - name) + 20 + mobile);
}

void fEstMastEx::gyosyaListOpen(QWidget* box, int row, int column, bool byDownKey) {
    auto* list = ctl<QTreeWidget>(u"lvwGyousya"_qs);
    const QString text = EstFields::text(box);
    // Measures the boxes again at each opening, so the columns follow a changed layout. The list
    // goes under the row's name box whichever box was typed in; only for the mobile column is that
    // box passed along as well.
    const auto place = [&] {
        sizeAgentList();
        auto* name = ctl<QWidget>(u"txtGyousya"_qs, row);
        if (column == int(Column::Keitai))
            DropListMoveEx(list, name, box);
        else
            DropListMove(list, name);
    };
    // Opening stores the box's name in the list's Tag, from which gyosyaListPick later works out
    // row and column.
    openCandidateList(this, list, box, text, AutoCompGyousya != 0, byDownKey, place,
                      [&] { return GyosyaListFill(column, text); });
}

// Fills all five contact boxes of the row from the chosen entry, not just the box that opened the
// list. Without a current entry all five are emptied.
void fEstMastEx::gyosyaListPick() {
    auto* list = ctl<QTreeWidget>(u"lvwGyousya"_qs);
    // The Tag names the opening box. With an empty Tag or a name that is no contact box nothing is
    // changed, and the list stays as it is.
    auto* owner = ctl<VbTextBox>(VbControl::tag(list));
    int row = 0, column = 0;
    if (owner == nullptr || !contactOf(owner->objectName(), row, column))
        return;
    // The former state is put back at the end, so the method can also run under a lock that is
    // already held.
    const bool locked = LockGyosyaEvent;
    LockGyosyaEvent = true;
    const QTreeWidgetItem* item = list->currentItem();
    // The list's columns stand in the order of kContactBoxes, so one index serves both. Each value
    // is cut to the length allowed for its column before it reaches the box.
    for (int c = 0; c < 5; ++c) {
        const QString value = item != nullptr ? item->text(c) : QString();
        ctl<VbTextBox>(QString::fromUtf16(kContactBoxes[c]), row)
            ->setText(value.left(AgentFieldTexts::cutLength(Column(c))));
    }
    // An address of spaces only is stored as empty, so the tooltip never holds a blank text.
    const QString url = item != nullptr ? item->text(5) : QString();
    ctl<QPushButton>(u"pbURL"_qs, row)->setToolTip(url.trimmed().isEmpty() ? QString() : url);
    owner->setCursorPosition(int(owner->text().size()));
    // Focus first, then hide, for the same reason as in hoshoListPick.
    owner->setFocus(Qt::OtherFocusReason);
    list->hide();
    LockGyosyaEvent = locked;
}

// ---- web address ----

void fEstMastEx::pbURL_Click(int row) {
    const QString title = QStringLiteral("業者ホームページ表示エラー");
    const QString name = ctl<VbTextBox>(u"txtGyousya"_qs, row)->text();
    const QString tel = ctl<VbTextBox>(u"txtGyouTel"_qs, row)->text();
    // Either name or Tel is enough to go on, as both are passed to the lookup of the address.
    if (name.isEmpty() && tel.isEmpty()) {
        MsgBox::show(QStringLiteral("業者情報が入力されていません。"), MsgBox::vbCritical, title, this);
        return;
    }
    // The stored address is data anyone can type or import: only a web address goes to
    // the desktop; anything else counts as not set.
    const QString url = GyosyaUrlGet(qint16(row), name, tel).trimmed();
    // A row without a stored address and one whose address is refused end in the same message.
    if (url.isEmpty() || !AgentFieldTexts::openableUrl(url)) {
        MsgBox::show(
            QStringLiteral(
                "業者情報が業者マスタに登録されていないかURLが未設定のため、ホームページを開けません。"),
            MsgBox::vbCritical, title, this);
        return;
    }
    // StrictMode makes QUrl reject a malformed address instead of repairing it. A browser that
    // does not start is only logged; the user sees no message.
    if (!Launcher::instance().openUrl(QUrl(url, QUrl::StrictMode)))
        Logger().WarnOut(QStringLiteral("fEstMastEx.pbURL_Click: the browser could not be started"));
}

// ---- wiring ----

bool fEstMastEx::agentEnterKey(QObject* watched) {
    // True means the key was used to take a row over. A list whose Tag names no box gives false,
    // which leaves Enter to the caller.
    auto* fees = ctl<QTreeWidget>(u"lvwHosho"_qs);
    if (watched == fees && ctl<VbTextBox>(VbControl::tag(fees)) != nullptr) {
        hoshoListPick();
        return true;
    }
    auto* agents = ctl<QTreeWidget>(u"lvwGyousya"_qs);
    if (watched == agents && ctl<VbTextBox>(VbControl::tag(agents)) != nullptr) {
        gyosyaListPick();
        return true;
    }
    return false;
}

void fEstMastEx::connectAgentFields() {
    // guarantee company line
    ctl<VbComboBox>(u"cmbHosho"_qs)
        ->setToolTip(
            QStringLiteral("保証会社の利用が必須の場合は、保証会社名と保証会社利用料の入力が必須です。"));
    plain(this, ctl<QWidget>(u"cmbHoshoName"_qs), FieldKeys::Profile::EnterOnly);
    lazyList(this, u"cmbHoshoName"_qs, [] { return 25; });
    plain(this, ctl<QWidget>(u"txtTantousya"_qs), FieldKeys::Profile::EnterOnly);

    auto* fee = ctl<VbTextBox>(u"txtHoshoCharge"_qs);
    auto* fees = ctl<QTreeWidget>(u"lvwHosho"_qs);
    // The fee box does not use plain(), because its Change handler has to open the list besides
    // stripping.
    onKeyPress(this, fee, FieldKeys::Profile::EnterOnly);
    connect(fee, &VbTextBox::Change, this, [this, fee] {
        if (LockHoshoEvent)
            return;
        const QString before = fee->text();
        // Typing "abc|" makes strip set "abc", and that runs this handler a second time, nested.
        // The nested run finds nothing to strip and opens the list; the outer run sees the
        // difference and returns, so the list is filled once.
        strip(fee);
        if (fee->text() != before)
            return; // the strip's own change did the rest
        hoshoListOpen(false);
    });
    connect(fee, &VbTextBox::KeyDown, this, [this, fees](int& key, int&) {
        // 40 is the Down key and 27 is Esc. Down asks for the list explicitly, which opens it even
        // for an empty box.
        if (key == 40)
            hoshoListOpen(true);
        else if (key == 27)
            fees->hide();
    });
    connect(fee, &VbTextBox::LostFocus, this, [fees] {
        // Down moves the focus from the box into the list, and this handler runs on that move too.
        // Hiding the list then would close it just as it is entered.
        if (QApplication::focusWidget() != fees)
            fees->hide();
    });
    fees->installEventFilter(new CandidateListKeys(this, fees));
    connect(fees, &QTreeWidget::itemDoubleClicked, this, [this, fees] {
        // The same condition as for Enter in agentEnterKey: without an owning box there is nowhere
        // to put the row.
        if (ctl<VbTextBox>(VbControl::tag(fees)) != nullptr)
            hoshoListPick();
    });

    // agent contact rows
    auto* agents = ctl<QTreeWidget>(u"lvwGyousya"_qs);
    for (int row = 0; row < 3; ++row) {
        // The handlers below capture box, row and column by value, as the loop variables are gone
        // when a signal arrives.
        for (int column = 0; column < 5; ++column) {
            auto* box = ctl<VbTextBox>(QString::fromUtf16(kContactBoxes[column]), row);
            connect(box, &VbTextBox::GotFocus, this, [this, box] {
                if (m_masterCallType != 2)
                    VbControl::setBackColor(box, kFocusBack);
                GyosyaMaskSet();
            });
            connect(box, &VbTextBox::LostFocus, this, [this, box, agents] {
                // As with the fee list, the agent list stays open when the focus has gone into it.
                if (QApplication::focusWidget() != agents)
                    agents->hide();
                VbControl::setBackColor(box, kNormalBack);
                GyosyaMaskSet();
            });
            connect(box, &VbTextBox::Change, this, [this, box, row, column] {
                // Set while gyosyaListPick or Check_Agent_Status fills the row, so that their
                // texts neither clear the address nor start a lookup.
                if (LockGyosyaEvent)
                    return;
                const QString before = box->text();
                strip(box);
                if (box->text() != before)
                    return; // the strip's own change did the rest
                // Runs after every edit, but only an emptied row loses its address; correcting a
                // letter in the name keeps it.
                GyosyaURLClear(row);
                gyosyaListOpen(box, row, column, false);
            });
            connect(box, &VbTextBox::KeyDown, this, [this, box, row, column, agents](int& key, int&) {
                if (key == 40)
                    gyosyaListOpen(box, row, column, true);
                else if (key == 27)
                    agents->hide();
            });
            // The name box uses the window's shared filter and the e-mail box its own; Tel, FAX
            // and mobile share phoneKey. The text is read when the key arrives, so the counts of
            // "-" and "@" are current.
            if (column == int(Column::Name))
                onKeyPress(this, box, FieldKeys::Profile::NoApostrophe);
            else if (column == int(Column::Email))
                connect(box, &VbTextBox::KeyPress, this, [box](int& key) { emailKey(box->text(), key); });
            else
                connect(box, &VbTextBox::KeyPress, this, [box](int& key) { phoneKey(box->text(), key); });
        }
        connect(ctl<QPushButton>(u"pbURL"_qs, row), &QPushButton::clicked, this,
                [this, row] { pbURL_Click(row); });
        connect(ctl<QPushButton>(u"pbDisp"_qs, row), &QPushButton::clicked, this,
                [this, row] { pbDisp_Click(row); });
    }
    // One filter serves all fifteen boxes, since the list's Tag tells which of them the keys
    // return to.
    agents->installEventFilter(new CandidateListKeys(this, agents));
    connect(agents, &QTreeWidget::itemDoubleClicked, this, [this, agents] {
        if (ctl<VbTextBox>(VbControl::tag(agents)) != nullptr)
            gyosyaListPick();
    });
}
