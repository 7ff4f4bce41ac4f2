/*
 * Lists the bank accounts of one agent and lets the user add, change or delete them in an entry
 * area. sub_load hands over the agent and the mode, then calls Form_Load, which creates the
 * helpers that the key handlers use. The tag of the save button is the shared state: it holds the
 * ID of the account being edited and is empty for a new entry. A double click on the list fills it
 * and pbAdd_Click empties it. After a successful save or delete the list is read again and the
 * entry area goes back to a new entry.
 */
#include "agent/fAgentAccuntNumber.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <iterator>

#include "agent/ImeCommitFilter.h"
#include "core/accounts/IStoreContext.h"
#include "core/input/cAsciiCode.h"
#include "core/input/cTabOrder.h"
#include "core/log/ErrorInfo.h"
#include "core/log/mLogData.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "core/syslib/SysLib_windows.h"

namespace {

const QString kCaption = QStringLiteral("口座番号");
const QString kTable = QStringLiteral("口座番号マスタ");

// The bytes run blue, green, red, as VbControl::bgr takes them apart: 0x00C0FFFF is red FF, green
// FF and blue C0, a light yellow.
constexpr unsigned kNewEntryColour = 0x009CFAFCu;
constexpr unsigned kEntryBack = 0x00C0FFFFu;
constexpr unsigned kWindowBack = 0x00C0E0FFu;
constexpr int kAlternateRow = 0x00C0FFC0;

// In KeyPress the key is a character code, where a Ctrl letter is its place in the alphabet: C is
// 3, V is 22, X is 24. kDelete is a key code and fits only KeyDown and KeyUp; as a character, 46
// is a full stop.
constexpr int kBack = 8;
constexpr int kCtrlC = 3;
constexpr int kCtrlV = 22;
constexpr int kCtrlX = 24;
constexpr int kDelete = 46;

std::function<void(fAgentAccuntNumber&)>& showHook() {
    // A function-local static is built at its first use, so the hook can be set without regard to
    // the order in which globals are initialised.
    static std::function<void(fAgentAccuntNumber&)> hook;
    return hook;
}

// At 15 twips per pixel, 9000 gives 600 and 6885 gives 459. The fallback keeps the division valid
// when the factor is not positive.
int px(int twips) { return twips / (TwipsPerPixel > 0 ? TwipsPerPixel : 15); }

unsigned buttonFace() {
    const QColor c = QPalette().color(QPalette::Button);
    return VbControl::bgr(c.red(), c.green(), c.blue());
}

// The list's columns: key and header (the Index column is the fixed first one).
struct ListColumn {
    // One text serves as grid key, header caption and field name in 口座番号マスタ, so changing it
    // changes all three.
    const char16_t* key;
    bool hidden;
};
// Entry i becomes grid column i + 1, because column 0 is Index. The hidden ID is still read from
// the grid when a row is opened for editing.
constexpr ListColumn kColumns[] = {{u"ID", true},         {u"業者No", true},       {u"銀行コード", false},
                                   {u"銀行名", false},    {u"支店コード", false},  {u"支店名", false},
                                   {u"口座種類", false},  {u"口座名義人", false},  {u"名義人フリガナ", false},
                                   {u"口座番号", false}};

// A button's caption without its leading blank.
QString action(const QPushButton* button) { return button->text().trimmed(); }

// Whether the agent still has the account row id (never for a target that is no number).
bool accountExists(ldb::Database& db, qint32 agentNo, bool idOk, qint64 id) {
    if (!idOk)
        return false;
    // Both numbers must match, so an ID that belongs to another agent is not found.
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT ID FROM 口座番号マスタ WHERE 業者No=? AND ID=?"),
                                         ldb::RecordsetKind::ForwardOnly, 0, {agentNo, id});
    const bool found = !rs.eof();
    rs.close();
    return found;
}

} // namespace

// Only builds and connects the controls. m_tabOrder and m_asciiCode do not exist until Form_Load,
// so no key may reach the boxes before that call.
fAgentAccuntNumber::fAgentAccuntNumber(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fAgentAccuntNumber"));
    setWindowTitle(kCaption);
    buildLayout();
    wireInputs();
}

// Defaulted in this file, where cTabOrder and cAsciiCode are complete types, so that the pointers
// to them can be destroyed.
fAgentAccuntNumber::~fAgentAccuntNumber() = default;

void fAgentAccuntNumber::setShowHook(std::function<void(fAgentAccuntNumber&)> hook) {
    showHook() = std::move(hook);
}

void fAgentAccuntNumber::registerWindow() {
    WindowRegistry::registerFactory<fAgentAccuntNumberRequest>(
        [](const FeatureRequest& from, const fAgentAccuntNumberRequest& request) -> QWidget* {
            sub_load(from.menu, request);
            // No widget is handed back: the window is modal and already gone when sub_load
            // returns.
            return nullptr;
        });
}

void fAgentAccuntNumber::sub_load(QWidget* owner, const fAgentAccuntNumberRequest& request) {
    fAgentAccuntNumber window(owner);
    window.setWindowFlag(Qt::Window);
    window.setWindowModality(Qt::ApplicationModal);
    // Agent number and mode must be set before Form_Load, which reads both to choose the layout
    // and to query the accounts.
    window.setGyosyaNo(request.GyosyaNo);
    window.setAgentAccuntShowMode(request.AgentAccuntShowMode);
    window.Form_Load();
    SysLib::CentreOnScreen(&window);
    // The hook gets the fully loaded window in place of the modal loop. The window lives on this
    // stack frame, so the hook must not keep a reference to it.
    if (showHook()) {
        showHook()(window);
        return;
    }
    window.exec();
}

void fAgentAccuntNumber::buildLayout() {
    setAutoFillBackground(true);
    VbControl::setBackColor(this, kWindowBack);
    resize(px(9000), px(6885));
    auto* v = new QVBoxLayout(this);

    // The row of four buttons with pictures: the desktop's icons, the style's where it has none.
    auto button = [this](const char16_t* name, const char16_t* caption, const char* theme, QStyle::StandardPixmap own) {
        auto* b = new QPushButton(QStringLiteral(" ") + QString::fromUtf16(caption), this);
        b->setObjectName(QString::fromUtf16(name));
        b->setIcon(QIcon::fromTheme(QString::fromLatin1(theme), style()->standardIcon(own)));
        b->setAutoFillBackground(true);
        // Enter in the entry area moves the focus on; it never presses a button.
        b->setAutoDefault(false);
        return b;
    };
    m_add = button(u"pbAdd", u"新規", "document-new", QStyle::SP_FileIcon);
    m_save = button(u"pbSave", u"登録", "document-save", QStyle::SP_DialogSaveButton);
    m_delete = button(u"pbDelete", u"削除", "edit-delete", QStyle::SP_TrashIcon);
    m_close = button(u"pbClose", u"閉じる", "window-close", QStyle::SP_DialogCloseButton);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_save);
    buttons->addWidget(m_delete);
    buttons->addStretch();
    buttons->addWidget(m_close);
    v->addLayout(buttons);

    auto* numberRow = new QHBoxLayout;
    auto* numberLabel = new QLabel(QStringLiteral("業者番号"), this);
    numberLabel->setObjectName(QStringLiteral("Label1"));
    m_number = new VbTextBox(QStringLiteral("txtGyosyaNo"), this);
    // Display only; the statements take the number from GyosyaNo, not from this box.
    m_number->setEnabled(false);
    numberRow->addWidget(numberLabel);
    numberRow->addWidget(m_number);
    numberRow->addStretch();
    v->addLayout(numberRow);

    m_frame = new QGroupBox(QStringLiteral("口座情報"), this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    auto* g = new QGridLayout(m_frame);
    // Numbers the labels in the order they are created, the account kind's label included: 銀行コード
    // is lbldata(0), 口座種類 lbldata(4), フリガナ lbldata(7). Moving an entry call renames the labels
    // after it.
    int labelIndex = 0;
    auto entry = [&](const char16_t* name, const char16_t* label, int row, int column) {
        auto* l = new QLabel(QString::fromUtf16(label), m_frame);
        l->setObjectName(QStringLiteral("lbldata(%1)").arg(labelIndex++));
        auto* box = new VbTextBox(QString::fromUtf16(name), m_frame);
        box->setAutoFillBackground(true);
        VbControl::setBackColor(box, kEntryBack);
        // Each logical column spans two grid columns: column 1 puts its label in 2 and its box in
        // 3.
        g->addWidget(l, row, column * 2);
        g->addWidget(box, row, column * 2 + 1);
        return box;
    };
    m_bankCode = entry(u"txtBankCode", u"銀行コード", 0, 0);
    m_branchCode = entry(u"txtBranchCode", u"支店コード", 0, 1);
    m_bankName = entry(u"txtBankName", u"銀行名", 1, 0);
    m_branchName = entry(u"txtBranchName", u"支店名", 1, 1);
    auto* kindLabel = new QLabel(QStringLiteral("口座種類"), m_frame);
    kindLabel->setObjectName(QStringLiteral("lbldata(%1)").arg(labelIndex++));
    auto* kinds = new QHBoxLayout;
    // The index is also the stored value of 口座種類: 0 for 普通, 1 for 当座.
    for (int i = 0; i < 2; ++i) {
        m_kind[i] = new QRadioButton(i == 0 ? QStringLiteral("普通") : QStringLiteral("当座"), m_frame);
        m_kind[i]->setObjectName(QStringLiteral("optAccount(%1)").arg(i));
        kinds->addWidget(m_kind[i]);
    }
    kinds->addStretch();
    g->addWidget(kindLabel, 2, 0);
    g->addLayout(kinds, 2, 1);
    m_account = entry(u"txtBankAccount", u"口座番号", 2, 1);
    m_holder = entry(u"txtAccountName", u"口座名義人", 3, 0);
    m_reading = entry(u"txtAccountFuri", u"フリガナ", 4, 0);
    v->addWidget(m_frame);

    m_grid = new FlexGrid(QStringLiteral("VSFlexGrid1"), this);
    // Ten data columns and Index make eleven. Row 0 holds the headers, so a row count of 1 means
    // an empty list.
    m_grid->setCols(int(std::size(kColumns)) + 1);
    m_grid->setRows(1);
    m_grid->setColKey(0, QStringLiteral("Index"));
    m_grid->setColWidth(0, 300);
    for (int i = 0; i < int(std::size(kColumns)); ++i) {
        const QString key = QString::fromUtf16(kColumns[i].key);
        m_grid->setColKey(i + 1, key);
        m_grid->setTextMatrix(0, i + 1, key);
        m_grid->setColHidden(i + 1, kColumns[i].hidden);
    }
    m_grid->setColAlignment(m_grid->ColIndex(QStringLiteral("口座種類")), 7); // right, centred vertically
    m_grid->setEditable(0);
    m_grid->setSelectionMode(FlexGrid::SelByRow); // whole rows, one at a time
    m_grid->setAllowSelection(false);
    m_grid->setExplorerBar(FlexGrid::ExNone);
    m_grid->setAllowUserResizing(3);
    m_grid->setRowHeightMin(225);
    m_grid->setBackColorAlternate(kAlternateRow);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // Grey header cells (&H00E0E0E0).
    for (QHeaderView* header : {m_grid->horizontalHeader(), m_grid->verticalHeader()}) {
        QPalette grey = header->palette();
        grey.setColor(QPalette::Button, QColor(0xE0, 0xE0, 0xE0));
        grey.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
        header->setPalette(grey);
    }
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPointSize(9);
    m_grid->setFont(font);
    v->addWidget(m_grid, 1);

    connect(m_add, &QPushButton::clicked, this, [this] { pbAdd_Click(); });
    connect(m_save, &QPushButton::clicked, this, [this] { pbSave_Click(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { pbDelete_Click(); });
    connect(m_close, &QPushButton::clicked, this, [this] { pbClose_Click(); });
    // Passes the cell under the mouse rather than the current one, so the handler can turn away a
    // double click on the headers.
    connect(m_grid, &FlexGrid::DblClick, this,
            [this] { VSFlexGrid1_DblClick(m_grid->MouseRow(), m_grid->MouseCol()); });
}

void fAgentAccuntNumber::wireInputs() {
    // The characters of a paste follow its Ctrl+V at once; they are not filtered.
    const auto notePaste = [this](int key) {
        if (key != kCtrlV)
            return;
        m_pasting = true;
        // A zero timer fires only when control is back in the event loop, so the flag stays up for
        // characters delivered before then.
        QTimer::singleShot(0, this, [this] { m_pasting = false; });
    };
    const struct {
        VbTextBox* box;
        const char16_t* pattern;
    } codes[] = {{m_bankCode, u"[0-9]"}, {m_branchCode, u"[0-9]"}, {m_account, u"[0-9A-Za-z]"}};
    for (const auto& c : codes) {
        // The handlers below capture pattern and box by value, because codes is gone once this
        // method returns.
        const QString pattern = QString::fromUtf16(c.pattern);
        connect(c.box, &VbTextBox::KeyPress, this, [this, notePaste, pattern](int& key) {
            // Must come before the test below, which relies on the flag it raises.
            notePaste(key);
            if (m_pasting || key == kBack || key == kCtrlC || key == kCtrlV || key == kCtrlX)
                return;
            // One m_asciiCode serves all three boxes, so the allowed characters are set anew at
            // every key.
            m_asciiCode->StyleReset();
            m_asciiCode->setPressChar(pattern);
            m_asciiCode->KeyAsciiConv(key, true);
        });
        connect(c.box, &VbTextBox::KeyDown, this, [this, box = c.box](int& key, int& shift) {
            if (key == 13)
                m_tabOrder->EnterFocus(box, key, shift);
        });
    }
    for (VbTextBox* box : {m_bankName, m_branchName, m_holder, m_reading}) {
        // Enter moves the focus in KeyDown below; its character is dropped here. For m_holder this
        // handler is connected before the one that builds the reading, so that one sees 0 in place
        // of 13.
        connect(box, &VbTextBox::KeyPress, this, [](int& key) {
            if (key == 13)
                key = 0;
        });
        connect(box, &VbTextBox::Change, this, [this, box] {
            // Only edit mode strips characters; in the other modes the boxes show the stored text
            // unchanged.
            if (AgentAccuntShowMode == 0)
                mShellKt::StripForbiddenChars(box, 0);
        });
        connect(box, &VbTextBox::KeyDown, this, [this, box](int& key, int&) {
            if (key != 13)
                return;
            // Cleared before the focus moves on, so that Enter counts as handled.
            key = 0;
            m_tabOrder->NextSetFocus(box);
        });
    }
    // The holder's name: 127 typed characters; what is typed without an input method
    // is its own reading; emptying the name empties the reading.
    connect(m_holder, &VbTextBox::KeyPress, this, [this, notePaste](int& key) {
        // Runs first so that a Ctrl+V is already noted when the characters that follow it arrive;
        // those skip both the length check and the reading.
        notePaste(key);
        if (key == kBack || key == kCtrlV || m_pasting)
            return;
        // At 126 characters one more is accepted; at 127 the key is dropped, and the reading does
        // not grow either.
        if (m_holder->text().size() >= 127) {
            key = 0;
            return;
        }
        // Characters of a conversion arrive while the flag is up and are skipped, since the commit
        // filter below appends their reading; adding them here too would double it. Control codes
        // below 32, and an Enter already turned into 0, add nothing.
        if (!m_imeForwarding && key >= 32)
            m_reading->setText(m_reading->text() + QChar(char16_t(key)));
    });
    connect(m_holder, &VbTextBox::KeyUp, this, [this](int& key, int&) {
        // Checked on key up, when the box has already lost its last character; on key press the
        // text would not be empty yet.
        if ((key == kDelete || key == kBack) && m_holder->text().isEmpty())
            m_reading->clear();
    });
    // A committed conversion in the holder's name: its reading is appended to the reading box.
    m_holder->installEventFilter(new ImeCommitFilter(
        this, m_holder,
        [this] {
            // SetInputLimits gives this box mode 4, so the reading is normally appended; modes 2
            // and 3 leave the reading box alone.
            const int mode = m_holder->imeMode();
            if (mode != 2 && mode != 3)
                m_reading->setText(m_reading->text() + m_holder->imeReadString());
        },
        &m_imeForwarding));
}

void fAgentAccuntNumber::SetTabOrder() {
    m_tabOrder->setTargetForm(this);
    m_tabOrder->DisableTabs();
    // This is the order of entry, not the order on screen: the bank's code and name come before
    // the branch's, although the two codes share a row.
    m_tabOrder->AddTabs({m_bankCode, m_bankName, m_branchCode, m_branchName, m_kind[0], m_kind[1], m_account,
                         m_holder, m_reading});
}

void fAgentAccuntNumber::SetInputLimits() {
    for (VbTextBox* box : findChildren<VbTextBox*>()) {
        // Every box, the agent number included, first gets the same general limits. The particular
        // limits below must come after this loop, or it would overwrite them.
        box->setMaxLength(32767);
        box->setMaxByteLength(0);
    }
    // These limits count bytes, not characters; four digits fill the bank code.
    m_bankCode->setMaxByteLength(4);
    m_branchCode->setMaxByteLength(3);
    m_account->setMaxByteLength(8);
    for (VbTextBox* box : {m_bankName, m_branchName, m_holder, m_reading})
        box->setMaxByteLength(255);
    // Input-method modes: the code boxes disabled, names hiragana, the reading half-width katakana.
    m_bankCode->setImeMode(3);
    m_branchCode->setImeMode(3);
    for (VbTextBox* box : {m_bankName, m_branchName, m_holder})
        box->setImeMode(4);
    m_reading->setImeMode(6);
}

void fAgentAccuntNumber::Form_Load() {
    // The helpers come before anything that lets the user type, because the key handlers use them
    // without a null check.
    m_tabOrder = std::make_unique<cTabOrder>();
    SetTabOrder();
    SetInputLimits();
    m_asciiCode = std::make_unique<cAsciiCode>();
    m_number->setText(QString::number(GyosyaNo));
    if (AgentAccuntShowMode == 0) {
        // Edit mode starts as a new entry: empty boxes, first account kind marked, delete button
        // hidden.
        pbAdd_Click();
    } else {
        // Only the entry area is disabled. The grid stays active, so a double click still shows an
        // account in the locked boxes.
        m_frame->setEnabled(false);
        m_add->hide();
        m_save->hide();
        m_delete->hide();
        // Neither kind is marked until an account is loaded.
        for (QRadioButton* r : m_kind)
            r->setAutoExclusive(false), r->setChecked(false), r->setAutoExclusive(true);
    }
    LoadAccounts();
}

QString fAgentAccuntNumber::Target() const { return VbControl::tag(m_save); }

void fAgentAccuntNumber::LoadAccounts() {
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 口座番号マスタ WHERE 業者No=? ORDER BY ID"),
                                             ldb::RecordsetKind::Snapshot, 0, {GyosyaNo});
        // The old rows go only after the query has opened; if opening fails, the previous list
        // stays on screen.
        m_grid->setRows(1);
        // Drawing is off while the list is filled; both the normal end and the handler below turn
        // it on again.
        m_grid->setRedraw(0);
        std::vector<QStringList> rows;
        for (; !rs.eof(); rs.moveNext()) {
            // Slot 0 belongs to the Index column and stays empty, so the field at i goes to i + 1.
            QStringList texts(int(std::size(kColumns)) + 1);
            for (int i = 0; i < int(std::size(kColumns)); ++i) {
                const QStringView key(kColumns[i].key);
                const bool number = key == u"ID" || key == u"業者No" || key == u"口座種類";
                // Numeric fields are written as plain digits, so that the ID and the account kind
                // can be parsed back from the cells.
                texts[i + 1] = number ? QString::number(rs[key].toLong(0)) : rs[key].text();
            }
            rows.push_back(texts);
        }
        // The texts are already copied into rows, so recordset and database can close before the
        // grid is filled.
        rs.close();
        mShellKt::CloseObjects(db);
        if (!rows.empty()) {
            // Three accounts give four rows, with the data in rows 1 to 3.
            m_grid->setRows(int(rows.size()) + 1);
            m_grid->setRowTexts(1, rows);
        }
        m_grid->AutoSize(1, m_grid->Cols() - 1);
        m_grid->setRedraw(1);
    } catch (const std::exception& e) {
        // Drawing comes back on before the message, so the grid is not frozen behind it.
        m_grid->setRedraw(1);
        showDbError(e, QStringLiteral("fAgentAccuntNumber.LoadAccounts"));
    }
}

void fAgentAccuntNumber::pbAdd_Click() {
    // The highlighted button marks the new-entry state; opening an account gives it back the
    // normal button colour.
    VbControl::setBackColor(m_add, kNewEntryColour);
    m_delete->hide();
    // With an empty tag the next save inserts a row instead of updating one.
    VbControl::setTag(m_save, QString());
    for (VbTextBox* box : {m_bankCode, m_bankName, m_branchCode, m_branchName, m_account, m_holder, m_reading})
        box->clear();
    m_kind[0]->setChecked(true);
    // Row 0 is the header, so no account remains the current row.
    m_grid->setRow(0);
    m_grid->setCol(0);
    m_grid->clearSelection();
}

void fAgentAccuntNumber::VSFlexGrid1_DblClick(int row, int col) {
    // Rejects the header row, the Index column and anything outside the grid. With three accounts,
    // rows 1 to 3 pass.
    if (m_grid->Rows() <= 1 || row < 1 || col < 1 || row >= m_grid->Rows() || col >= m_grid->Cols())
        return;
    // Outside edit mode the account is shown all the same, but the delete button stays hidden.
    if (AgentAccuntShowMode == 0)
        m_delete->show();
    const auto cell = [this, row](const char16_t* key) { return m_grid->TextMatrix(row, m_grid->ColIndex(QString::fromUtf16(key))); };
    // From here on, save and delete act on this ID.
    VbControl::setTag(m_save, cell(u"ID"));
    m_bankCode->setText(cell(u"銀行コード"));
    m_bankName->setText(cell(u"銀行名"));
    m_branchCode->setText(cell(u"支店コード"));
    m_branchName->setText(cell(u"支店名"));
    m_account->setText(cell(u"口座番号"));
    m_holder->setText(cell(u"口座名義人"));
    m_reading->setText(cell(u"名義人フリガナ"));
    // Any value other than 0 counts as 当座, while a save writes only 0 or 1.
    const bool current = cell(u"口座種類").toLongLong() != 0;
    m_kind[current ? 1 : 0]->setChecked(true);
    VbControl::setBackColor(m_add, buttonFace());
}

bool fAgentAccuntNumber::checkRight(QPushButton* button) {
    if (StoreContext().CheckFormAccessAuthority())
        return true;
    // The caption completes the message: for the save button it reads 登録する権限がありません。 The refusal is
    // also logged, and both callers stop on false before touching any data.
    const QString what = action(button);
    mLogData::Write(what, kCaption);
    MsgBox::show(what + QStringLiteral("する権限がありません。"), MsgBox::vbCritical, kCaption + what, this);
    return false;
}

void fAgentAccuntNumber::showDbError(const std::exception& e, const QString& procedure) {
    showError(e, {.title = kCaption, .procedure = procedure});
}

void fAgentAccuntNumber::pbSave_Click() {
    if (!checkRight(m_save))
        return;
    // The bank name is the one required entry; blanks alone do not count. The text itself is
    // stored untrimmed.
    if (m_bankName->text().trimmed().isEmpty()) {
        MsgBox::show(QStringLiteral("銀行名が未入力の場合、保存する事はできません。\r\n銀行名入力後、再度保存してください。"),
                     MsgBox::vbCritical, QStringLiteral("銀行名未入力"), this);
        return;
    }
    const QString target = Target();
    bool targetOk = false;
    // Text that is no number gives id 0 and clears targetOk, and accountExists then answers false
    // without a query.
    const qint64 id = target.toLongLong(&targetOk);
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // The order must match the column lists of both the UPDATE and the INSERT below; a new
        // column has to be added in all three places.
        const QVariantList values = {GyosyaNo,           m_bankCode->text(),   m_bankName->text(),
                                     m_branchCode->text(), m_branchName->text(), m_kind[0]->isChecked() ? 0 : 1,
                                     m_account->text(),  m_holder->text(),     m_reading->text()};
        const QString number = QString::number(GyosyaNo);
        const auto log = [&] {
            mLogData::Write(QStringLiteral("口座情報追加"), QStringLiteral("業者マスタ"), kCaption,
                            QStringLiteral("業者No-") + number, number);
        };
        if (!target.isEmpty()) {
            // An UPDATE that matches no row raises no error, so an account deleted in the meantime
            // is detected here and reported.
            if (!accountExists(db, GyosyaNo, targetOk, id)) {
                // Closed before the message, so the database is not held open while the user reads
                // it.
                mShellKt::CloseObjects(db);
                MsgBox::show(QStringLiteral("該当するデータが見つかりませんでした。"), MsgBox::vbCritical,
                             QStringLiteral("該当") + kCaption + QStringLiteral("未検出"), this);
                return;
            }
            QVariantList params = values;
            // The nine column values are followed by the two of the WHERE clause, eleven in all.
            params << GyosyaNo << id;
            db.execute(QStringLiteral("UPDATE 口座番号マスタ SET 業者No=?, 銀行コード=?, 銀行名=?, 支店コード=?, 支店名=?, "
                                      "口座種類=?, 口座番号=?, 口座名義人=?, 名義人フリガナ=? WHERE 業者No=? AND ID=?"),
                       params);
        } else {
            // The statement names no ID; the new one shows up when LoadAccounts reads the table
            // again.
            db.execute(QStringLiteral("INSERT INTO 口座番号マスタ (業者No, 銀行コード, 銀行名, 支店コード, 支店名, 口座種類, "
                                      "口座番号, 口座名義人, 名義人フリガナ) VALUES (?,?,?,?,?,?,?,?,?)"),
                       values);
        }
        // The record follows the write that succeeded.
        log();
        mShellKt::CloseObjects(db);
    } catch (const std::exception& e) {
        showDbError(e, QStringLiteral("fAgentAccuntNumber.pbSave_Click"));
        // Returns before the reset below, so the entered values stay in the boxes for another try.
        return;
    }
    // The reload rebuilds the rows first; pbAdd_Click then clears the selection on the finished
    // list and empties the boxes.
    LoadAccounts();
    pbAdd_Click();
}

void fAgentAccuntNumber::pbDelete_Click() {
    // The right is checked first, so a user without it never gets to the confirmation.
    if (!checkRight(m_delete))
        return;
    const QString target = Target();
    if (target.isEmpty()) {
        MsgBox::show(QStringLiteral("削除する口座情報を選択してください。"), MsgBox::vbCritical,
                     kCaption + QStringLiteral("未選択"), this);
        return;
    }
    // The second button, No, is the default, so a stray Enter does not delete the account.
    if (MsgBox::show(QStringLiteral("選択した口座情報を削除します。\r\n\r\nよろしいですか？"),
                     MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, QStringLiteral("削除確認"),
                     this) != MsgBox::vbYes)
        return;
    bool targetOk = false;
    const qint64 id = target.toLongLong(&targetOk);
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // Looked up only after the confirmation, because the row may have disappeared while the
        // question was open.
        if (!accountExists(db, GyosyaNo, targetOk, id)) {
            mShellKt::CloseObjects(db);
            MsgBox::show(QStringLiteral("該当する") + kCaption + QStringLiteral("が見つかりませんでした。"),
                         MsgBox::vbCritical, QStringLiteral("該当") + kCaption + QStringLiteral("未検出"), this);
            return;
        }
        const QString number = QString::number(GyosyaNo);
        db.execute(QStringLiteral("DELETE FROM 口座番号マスタ WHERE 業者No=? AND ID=?"), {GyosyaNo, id});
        // Logged only after the DELETE has gone through; if that raises, control goes to the
        // handler below and no entry is written.
        mLogData::Write(QStringLiteral("口座情報削除"), QStringLiteral("業者マスタ"), kCaption,
                        QStringLiteral("業者No-") + number, number);
        mShellKt::CloseObjects(db);
    } catch (const std::exception& e) {
        showDbError(e, QStringLiteral("fAgentAccuntNumber.pbDelete_Click"));
        return;
    }
    // The deleted account's ID is still in the tag; pbAdd_Click empties it, so the next save
    // cannot aim at the missing row.
    LoadAccounts();
    pbAdd_Click();
}

// Closes without asking; entries that were not saved are dropped.
void fAgentAccuntNumber::pbClose_Click() { close(); }

void fAgentAccuntNumber::closeEvent(QCloseEvent* e) { QDialog::closeEvent(e); }
