/*
 * Lets the user pick mail recipients from the customer, agent and saved-search tables and returns
 * them as semicolon-separated address lists with parallel lists of kinds. The request's fields are
 * copied into the window first; SubLoad then resets the form, loads the source list, fills the To,
 * Cc and Bcc grids from the incoming lists and runs the dialog. Entries travel as grid rows whose
 * hidden columns carry the kind and the record number, and OkAction turns those rows back into
 * text. Cancel skips that last step, so the address lists go back as they came. A saved search
 * stays one row until OK, when its query is run and its addresses take its place.
 */
#include "mail/compose/fMailAddress.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/input/cTabOrder.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_text.h"
#include "mail/compose/fMailAddressRequest.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

// A function-local static, so it exists from the first call on. When a hook is set, SubLoad calls
// it in place of exec().
fMailAddress::ShowHook& showHook() {
    static fMailAddress::ShowHook hook;
    return hook;
}

// Columns of all four lists; the window addresses them by key (the caption).
enum Column { cNo = 0, cName, cEmail, cCompany, cDept, cFlag, cKey, kColumns };
// In the order of Column. makeGrid uses these texts both as header cells and as column keys, so a
// changed caption also changes the key.
constexpr const char16_t* kCaptions[kColumns] = {u"No", u"名前", u"Email", u"会社・学校名", u"部署名", u"フラグ", u"顧客番号"};
// Indexed by Column. The last two widths belong to the kind and number columns, which makeGrid
// hides.
constexpr int kSourceWidths[kColumns] = {630, 1995, 1995, 1800, 900, 900, 900};
constexpr int kTargetWidths[kColumns] = {510, 1995, 1995, 1800, 900, 900, 900};
constexpr int kLeft = 1;            // flexAlignLeftCenter
constexpr int kHeadingBack = 0x808000; // teal (BGR)
constexpr int kHeadingFore = 0xFFFFFF;
constexpr int kHeadingHeight = 300;

// The customer address columns with their send flags, group suffixes, in list order.
struct CustomerGroup {
    // Address column of 顧客マスタ; it also serves as the caption of the group's heading row.
    const char16_t* column;
    // Yes/no column that must be True for the address to be listed, whether or not an Email search
    // text was typed.
    const char16_t* flag;
    // Appended to the customer's name, so that the rows of one person with several addresses can
    // be told apart.
    const char16_t* suffix;
};
// LoadAddressList runs one query per entry, so a customer with Email and Email2 both filled and
// flagged gets two rows, one in each group.
constexpr CustomerGroup kCustomerGroups[] = {
    {u"Email", u"Email送信", u""},           {u"Email2", u"Email送信2", u"(２つ目)"},
    {u"Email3", u"Email送信3", u"(３つ目)"}, {u"携帯Email", u"携帯送信", u"(携帯)"},
    {u"携帯Email2", u"携帯送信2", u"(携帯２つ目)"}, {u"携帯Email3", u"携帯送信3", u"(携帯３つ目)"},
};

// Stands in the Email column where other rows have an address. It is contained in the mobile title
// below, so one contains() test finds both kinds of saved search and "(携帯)" then tells them apart.
const QString kSavedSearch = QStringLiteral("検索条件");
const QString kSavedSearchMobile = QStringLiteral("検索条件(携帯)");

// "column Like '*text*'" with the typed *, ? and # kept as pattern characters.
QString likeAny(const QString& column, const QString& text) {
    // The column name goes into the SQL as it is, so it has to come from the code and not from
    // typed text. Typing 山 for 氏名 gives 氏名 Like '*山*'.
    return column + QStringLiteral(" Like ") +
           ldb::sqltext::quoteText(QLatin1Char('*') + ldb::sqltext::escapeLikeBracket(text) + QLatin1Char('*'));
}

// Rows of the source list being built, written into the grid as one block.
struct SourceRows {
    std::vector<QStringList> rows;
    // Zero-based and ascending. The grid row is the index plus 1, because grid row 0 holds the
    // captions.
    QList<int> headings; // indexes into rows
};

// Appends one group: a heading named after the address column, then one row per record.
void AddAddressGroup(ldb::Recordset& rs, const QString& column, const QString& key, const QString& name,
                     const QString& suffix, const QString& kind, bool withCompany, SourceRows& out) {
    // A group without records gets no heading either. Otherwise the recordset must stand on its
    // first record, since the loop below reads on from there.
    if (rs.eof())
        return;
    QStringList heading(kColumns);
    heading[cName] = column == u"自宅Email" ? QStringLiteral("オーナー") + column : column;
    out.headings << int(out.rows.size());
    out.rows.push_back(heading);
    // For saved searches the column argument is a title and not a field of the recordset, so no
    // address field is looked up and the title itself is written into the Email cell.
    const bool savedSearch = column.contains(kSavedSearch);
    const int fName = rs.fieldIndex(name), fKey = rs.fieldIndex(key);
    const int fAddress = savedSearch ? -1 : rs.fieldIndex(column);
    const int fCompany = withCompany ? rs.fieldIndex(u"会社_学校名") : -1;
    const int fDept = withCompany ? rs.fieldIndex(u"部署名") : -1;
    int n = 0;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList row(kColumns);
        // Counts from 1 again in each group; heading rows have no number.
        row[cNo] = QString::number(++n);
        row[cName] = rs.field(fName).text() + suffix;
        // Trimmed here because FillTargetList compares this cell with trimmed addresses from the
        // incoming list.
        row[cEmail] = savedSearch ? column : rs.field(fAddress).text().trimmed();
        if (withCompany) {
            row[cCompany] = rs.field(fCompany).text();
            row[cDept] = rs.field(fDept).text();
        }
        // Customer, agent or saved-search number, depending on the group. ExpandSavedSearch later
        // uses it to find the stored query.
        row[cKey] = rs.field(fKey).text();
        // "0" for customers and saved searches, "1" for an agent's address, "2" for an owner's
        // home address. MakeListMode returns this value.
        row[cFlag] = kind;
        out.rows.push_back(std::move(row));
    }
}

// Appends one row with the texts of all columns, hidden ones included, as MakeAddressList and
// MakeListMode need the number and the kind. Duplicates are not looked for: copying an entry twice
// gives two rows.
void copyEntry(const FlexGrid& from, int row, FlexGrid& to) {
    const int r = to.Rows();
    to.setRows(r + 1);
    for (int c = 0; c < kColumns; ++c)
        to.setTextMatrix(r, c, from.TextMatrix(row, c));
}

} // namespace

// An empty function brings back the normal modal exec().
void fMailAddress::setShowHook(ShowHook hook) { showHook() = std::move(hook); }

void fMailAddress::registerWindow() {
    WindowRegistry::registerFactory<fMailAddressRequest>(
        [](const FeatureRequest& from, const fMailAddressRequest& r) -> QWidget* {
            // Lives on the stack because SubLoad returns when the dialog is finished. The fields
            // below must be set before SubLoad, which reads them while it fills the form.
            fMailAddress window(from.menu);
            window.ToList = r.ToList;
            window.CcList = r.CcList;
            window.BccList = r.BccList;
            window.ToListMode = r.ToListMode;
            window.CcListMode = r.CcListMode;
            window.BccListMode = r.BccListMode;
            window.Mode = r.Mode;
            window.OwnerVisibleMode = r.OwnerVisibleMode;
            window.CallBackMode = r.CallBackMode;
            window.SubLoad();
            // A caller that does not implement IMailAddressOwner gets no result. One that does is
            // called after Cancel too, then with its own addresses and with kinds that PadListMode
            // may have lengthened.
            if (auto* owner = dynamic_cast<IMailAddressOwner*>(from.menu)) {
                // Starts from the request, so the fields not overwritten below reach the owner
                // unchanged.
                fMailAddressRequest lists = r;
                lists.ToList = window.ToList;
                lists.CcList = window.CcList;
                lists.BccList = window.BccList;
                lists.ToListMode = window.ToListMode;
                lists.CcListMode = window.CcListMode;
                lists.BccListMode = window.BccListMode;
                owner->AddressBookClosed(lists);
            }
            // The window has already come and gone, so there is no widget to hand over.
            return nullptr;
        });
}

// Builds the source list and the three targets with the same columns, which is what lets copyEntry
// copy cell by cell. The source flag affects just the widths and two alignments.
FlexGrid* fMailAddress::makeGrid(const char* name, bool source) {
    auto* grid = new FlexGrid(QString::fromLatin1(name), this);
    // Row 0 is the caption row, so entries begin at row 1 and a grid with one row is an empty
    // list.
    grid->setRows(1);
    grid->setCols(kColumns);
    for (int c = 0; c < kColumns; ++c) {
        const QString caption = QString::fromUtf16(kCaptions[c]);
        grid->setColKey(c, caption);
        grid->setTextMatrix(0, c, caption);
        grid->setColWidth(c, source ? kSourceWidths[c] : kTargetWidths[c]);
    }
    // Hidden but still filled: the kind and the number travel with a row from the source list to a
    // target.
    grid->setColHidden(cFlag, true);
    grid->setColHidden(cKey, true);
    grid->setColAlignment(cName, kLeft);
    if (source) {
        grid->setColAlignment(cNo, kLeft);
        grid->setColAlignment(cEmail, kLeft);
    }
    grid->setSelectionMode(FlexGrid::SelListBox);
    return grid;
}

// Builds the controls and connections without touching the database. Data and the tab order come
// with InitForm, so the window is not usable before SubLoad.
fMailAddress::fMailAddress(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fMailAddress"));
    setWindowTitle(QStringLiteral("アドレス帳"));
    resize(1100, 640);
    auto* layout = new QGridLayout(this);

    // Search frame.
    auto* frmSearch = new QGroupBox(QStringLiteral("検索"));
    frmSearch->setObjectName(QStringLiteral("frmSearch"));
    auto* searchLayout = new QGridLayout(frmSearch);
    // This order fixes the meaning of m_search: 0 name, 1 Email, 2 company, 3 department.
    // SearchAction passes the boxes on by these indexes.
    static const char* const names[4] = {"txtSearch", "txtEmail", "txtCompany", "txtDept"};
    static const char16_t* const labels[4] = {u"名前検索", u"Email検索", u"会社・学校名", u"部署名"};
    for (int i = 0; i < 4; ++i) {
        m_search[i] = new VbTextBox(QString::fromLatin1(names[i]), frmSearch);
        m_search[i]->setMaxLength(30);
        m_search[i]->setImeMode(i == 1 ? 3 : 4);
        searchLayout->addWidget(new QLabel(QString::fromUtf16(labels[i])), i / 2, (i % 2) * 2);
        searchLayout->addWidget(m_search[i], i / 2, (i % 2) * 2 + 1);
        VbTextBox* box = m_search[i];
        connect(box, &VbTextBox::Change, this, [box] { mShellKt::StripForbiddenChars(box, 0); });
        connect(box, &VbTextBox::KeyDown, this, [this, box](int& keyCode, int&) {
            // 13 is Enter, which moves on to the next control. m_tabOrder is null before InitForm
            // and after closeEvent, hence the test.
            if (keyCode == 13 && m_tabOrder)
                m_tabOrder->NextSetFocus(box);
        });
    }
    auto* pbSearch = new QPushButton(QStringLiteral(" 検索実行"));
    pbSearch->setObjectName(QStringLiteral("pbSearchAction"));
    auto* pbClear = new QPushButton(QStringLiteral("条件クリア"));
    pbClear->setObjectName(QStringLiteral("pbClear"));
    // Push buttons in a QDialog are auto-default, so Enter in a search box would otherwise press
    // one of them instead of just moving the focus.
    pbSearch->setAutoDefault(false);
    pbClear->setAutoDefault(false);
    searchLayout->addWidget(pbSearch, 0, 4);
    searchLayout->addWidget(pbClear, 1, 4);
    connect(pbSearch, &QPushButton::clicked, this, &fMailAddress::SearchAction);
    pbSearch->installEventFilter(this); // Enter on the button searches too
    connect(pbClear, &QPushButton::clicked, this, &fMailAddress::ClearAction);
    layout->addWidget(frmSearch, 0, 0);

    m_custList = makeGrid("VsCustList", true);
    layout->addWidget(m_custList, 1, 0, 3, 1);
    connect(m_custList, &FlexGrid::DblClick, this, &fMailAddress::CustListDblClick);
    connect(m_custList, &FlexGrid::Click, this, &fMailAddress::CustListClick);

    // Targets: To beside the list, Cc and Bcc (or the call-back instructions) on the tabs.
    const auto button = [this](const char* name, const QString& caption, FlexGrid*& target, const char* gridName) {
        // Creates the button and its grid together and stores the grid through the reference. The
        // members m_to, m_cc and m_bcc are therefore valid only after the matching call, which is
        // why each grid is placed in its layout after its button.
        auto* b = new QPushButton(caption);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        target = makeGrid(gridName, false);
        // The connections outlive this call, so they capture a copy of the pointer and not the
        // reference parameter.
        FlexGrid* grid = target;
        connect(b, &QPushButton::clicked, this, [this, grid] { MoveSelectedEntries(*grid); });
        connect(grid, &FlexGrid::BeforeMouseDown, this, [this, grid](int buttonCode, int, int, int, bool& cancel) {
            // The right press never reaches the list: its selection stays what 削除 acts on.
            if (buttonCode == 2)
                cancel = true;
            // Called even when the press was cancelled, since the right button opens the delete
            // menu from there.
            TargetMouseDown(grid, buttonCode);
        });
        return b;
    };
    auto* toBox = new QHBoxLayout;
    toBox->addWidget(button("pbTo", QStringLiteral("宛先 ->>"), m_to, "VsTo"));
    toBox->addWidget(m_to, 1);
    layout->addLayout(toBox, 0, 1, 2, 1);

    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("ssatb"));
    auto* normal = new QWidget;
    normal->setObjectName(QStringLiteral("Normal"));
    auto* normalLayout = new QGridLayout(normal);
    normalLayout->addWidget(button("pbCC", QStringLiteral("CC ->>"), m_cc, "VsCc"), 0, 0);
    normalLayout->addWidget(m_cc, 0, 1);
    normalLayout->addWidget(button("pbBcc", QStringLiteral("BCC ->>"), m_bcc, "VsBcc"), 1, 0);
    normalLayout->addWidget(m_bcc, 1, 1);
    m_tabs->addTab(normal, QStringLiteral("Normal"));
    auto* callBack = new QWidget;
    callBack->setObjectName(QStringLiteral("CallBack"));
    auto* callLayout = new QVBoxLayout(callBack);
    const auto frame = [](const char* name, const QStringList& lines) {
        auto* f = new QGroupBox;
        f->setObjectName(QString::fromLatin1(name));
        auto* l = new QVBoxLayout(f);
        for (const QString& line : lines) {
            auto* label = new QLabel(line);
            label->setWordWrap(true);
            l->addWidget(label);
        }
        return f;
    };
    callLayout->addWidget(frame("frmCallRule",
                                {QStringLiteral("送信者を左のリストから選択し、ダブルクリックで選択して下さい。"),
                                 QStringLiteral("選択ができたら下の　『OK』　ボタンをクリック"),
                                 QStringLiteral("キャンセルしたい場合は下の　『Cancel』　ボタンをクリックして下さい。")}));
    callLayout->addStretch();
    m_tabs->addTab(callBack, QStringLiteral("CallBack"));
    layout->addWidget(m_tabs, 2, 1);

    m_frmNormal = frame("frmNormal", {QStringLiteral("送信者を左のリストから選択し、ダブルクリックで選択してください。"),
                                      QStringLiteral("選択ができたら下の　『OK』　ボタンをクリック"),
                                      QStringLiteral("キャンセルしたい場合は下の　『Cancel』　ボタンをクリックしてください。")});
    layout->addWidget(m_frmNormal, 3, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("pbOK"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("pbCancel"));
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    connect(ok, &QPushButton::clicked, this, &fMailAddress::OkAction);
    // Closes without calling OkAction, so what was put into the target grids is dropped.
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    layout->addLayout(buttons, 4, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
}

fMailAddress::~fMailAddress() = default;

// With exec() this returns once the dialog is closed, and the caller can then read the result from
// the public list fields.
void fMailAddress::SubLoad() {
    InitForm();
    if (showHook())
        showHook()(*this);
    else
        exec();
}

void fMailAddress::closeEvent(QCloseEvent* event) {
    // The key handlers of the search boxes test for null, so Enter does nothing from here on.
    // InitForm creates a new object for the next run.
    m_tabOrder.reset();
    QDialog::closeEvent(event);
}

void fMailAddress::InitForm() {
    m_tabOrder = std::make_unique<cTabOrder>();
    SetTabOrder();
    // Appended to the table names 顧客マスタ and 検索条件マスタ in the queries, so it has to be set before
    // LoadAddressList runs.
    m_selectNumber = StoreTables::SelectNumber();
    // Name of the grid that receives double-clicked entries until one of the target buttons is
    // used. A name other than VsCc or VsBcc means To.
    m_dblTarget = Mode;
    // Empties the targets but keeps their caption rows; the first load below fills them again from
    // the incoming lists.
    for (FlexGrid* g : {m_to, m_cc, m_bcc})
        g->setRows(1);
    if (CallBackMode == 1) {
        m_frmNormal->hide();
        m_tabs->setCurrentIndex(1);
    } else {
        m_frmNormal->show();
        m_tabs->setCurrentIndex(0);
    }
    // Runs last, as it needs m_selectNumber and the emptied targets. Without search texts it loads
    // the full list, against which the incoming addresses are matched.
    LoadAddressList(QString(), QString(), QString(), QString(), true);
}

void fMailAddress::SetTabOrder() {
    m_tabOrder->setTargetForm(this);
    m_tabOrder->DisableTabs();
    // The order of the calls matters: the four search boxes in index order, then the search
    // button.
    for (VbTextBox* box : m_search)
        m_tabOrder->SetTab(box);
    // Found by the object name given in the constructor, so the two texts must stay the same.
    m_tabOrder->SetTab(findChild<QPushButton*>(QStringLiteral("pbSearchAction")));
}

// Rebuilds the source list from the database, an empty argument meaning no filter on that column.
// Rows are first collected in memory, then written as one block and formatted. The targets are
// touched only when firstLoad is set.
void fMailAddress::LoadAddressList(const QString& name, const QString& email, const QString& company,
                                   const QString& dept, bool firstLoad) {
    // Remembered and restored at the end, so the grid does not repaint for each row and a caller's
    // own setting survives.
    const int redraw = m_custList->Redraw();
    m_custList->setRedraw(0);
    m_custList->setRows(1);
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    SourceRows out;
    const auto group = [&](const QString& sql, const QString& column, const QString& key, const QString& nameColumn,
                           const QString& suffix, const QString& kind, bool withCompany) {
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
        AddAddressGroup(rs, column, key, nameColumn, suffix, kind, withCompany, out);
        rs.close();
    };

    // Without a name filter, records that have no name are still left out.
    const QString nameCondition = name.isEmpty() ? QStringLiteral("(氏名<>'' and 氏名 is not NULL)") : likeAny(QStringLiteral("氏名"), name);
    const QString companyCondition = company.isEmpty() ? QString() : QStringLiteral(" AND ") + likeAny(QStringLiteral("会社_学校名"), company);
    const QString deptCondition = dept.isEmpty() ? QString() : QStringLiteral("AND ") + likeAny(QStringLiteral("部署名"), dept);
    for (const CustomerGroup& g : kCustomerGroups) {
        const QString column = QString::fromUtf16(g.column), flag = QString::fromUtf16(g.flag);
        // Both forms keep the send flag in the condition, so a search by address does not bring up
        // customers whose flag is off.
        const QString addressCondition =
            email.isEmpty() ? QStringLiteral("(%1 is not NULL and %1<>'' and %2=True)").arg(column, flag)
                            : QStringLiteral("(") + likeAny(column, email) + QStringLiteral(" and ") + flag + QStringLiteral("=True)");
        const QString sql = QStringLiteral("SELECT 氏名,氏名フリガナ,") + column +
                            QStringLiteral(",顧客番号,会社_学校名,部署名 FROM 顧客マスタ") + m_selectNumber +
                            QStringLiteral(" WHERE ") + nameCondition + QStringLiteral(" AND ") + addressCondition +
                            companyCondition + deptCondition + QStringLiteral("ORDER BY 氏名フリガナ ASC");
        group(sql, column, QStringLiteral("顧客番号"), QStringLiteral("氏名"), QString::fromUtf16(g.suffix), QStringLiteral("0"), true);
    }

    // The agent queries have no company or department column, so a filter on either one leaves the
    // agents out altogether.
    if (company.isEmpty() && dept.isEmpty()) {
        const QString agentName = name.isEmpty() ? QStringLiteral("(業者名<>'' and 業者名 is not NULL)") : likeAny(QStringLiteral("業者名"), name);
        const auto agentAddress = [&](const QString& column) {
            return email.isEmpty() ? QStringLiteral("(%1 is not NULL and %1<>'')").arg(column)
                                   : QStringLiteral("(") + likeAny(column, email) + QStringLiteral(")");
        };
        QString sql = QStringLiteral("SELECT 業者名,業者Email,業者No FROM 業者マスタ WHERE  ");
        // Outside the owner mode, agents of kind 4 are excluded here, and the home address group
        // below is not queried.
        if (!OwnerVisibleMode)
            sql += QStringLiteral("業者種別 <> 4 AND ");
        sql += agentName + QStringLiteral(" AND ") + agentAddress(QStringLiteral("業者Email")) + QStringLiteral("ORDER BY 業者No ASC");
        group(sql, QStringLiteral("業者Email"), QStringLiteral("業者No"), QStringLiteral("業者名"), QString(), QStringLiteral("1"), false);
        if (OwnerVisibleMode) {
            sql = QStringLiteral("SELECT 業者名,自宅Email,業者No FROM 業者マスタ WHERE  ") + agentName + QStringLiteral(" AND ") +
                  agentAddress(QStringLiteral("自宅Email")) + QStringLiteral("ORDER BY 業者No ASC");
            group(sql, QStringLiteral("自宅Email"), QStringLiteral("業者No"), QStringLiteral("業者名"), QStringLiteral("(自宅)"),
                  QStringLiteral("2"), false);
        }
    }

    // Saved searches have neither a person's name nor an address to compare, so they appear only
    // while both of these filters are empty.
    if (name.isEmpty() && email.isEmpty()) {
        const QString sql = QStringLiteral("SELECT * FROM 検索条件マスタ") + m_selectNumber +
                            QStringLiteral(" WHERE 物件モード=false ORDER BY 番号 ASC");
        // The same records are listed twice, under the normal and the mobile title. The title
        // decides which address column ExpandSavedSearch reads.
        for (const QString& title : {kSavedSearch, kSavedSearchMobile})
            group(sql, title, QStringLiteral("番号"), QStringLiteral("タイトル"), QString(), QStringLiteral("0"), false);
    }
    db.close();

    m_custList->setRows(1 + int(out.rows.size()));
    m_custList->setRowTexts(1, out.rows);
    // Since the headings are ascending, one moving index is enough. With a first group of 3
    // entries the headings are 0 and 4, which are grid rows 1 and 5.
    int next = 0;
    for (int i = 0; i < int(out.rows.size()); ++i) {
        const int row = i + 1;
        if (next < out.headings.size() && out.headings[next] == i) {
            ++next;
            for (int c = 0; c < kColumns; ++c) {
                m_custList->setCellBackColor(row, c, kHeadingBack);
                m_custList->setCellForeColor(row, c, kHeadingFore);
            }
            m_custList->setRowHeight(row, kHeadingHeight);
            // Level 0 for headings and 1 for entries puts the entries beneath their heading, so
            // that a double click on it can fold them away.
            m_custList->setRowOutlineLevel(row, 0);
        } else {
            m_custList->setRowOutlineLevel(row, 1);
        }
    }
    // This mark is how the click, double-click and copy code tells a heading from an entry.
    for (int h : std::as_const(out.headings))
        m_custList->setIsSubtotal(h + 1, true);
    m_custList->setRedraw(redraw);

    // Later searches must leave the user's choices alone. The kinds are padded first, because
    // FillTargetList matches by address and kind together.
    if (firstLoad) {
        PadListMode(ToList, ToListMode);
        PadListMode(CcList, CcListMode);
        PadListMode(BccList, BccListMode);
        FillTargetList(*m_to, ToList, ToListMode);
        FillTargetList(*m_cc, CcList, CcListMode);
        FillTargetList(*m_bcc, BccList, BccListMode);
    }
}

// Makes the kinds at least as many as the addresses: "a;b;c" with "1" becomes "1;0;0". Surplus
// kinds are kept. The text is changed in place, in the window's own field.
void fMailAddress::PadListMode(const QString& list, QString& mode) {
    // Splitting an empty text still gives one empty part, so an empty list counts as 1 here and
    // nothing is added to empty kinds.
    const qsizetype addresses = list.split(QLatin1Char(';')).size();
    qsizetype kinds = mode.split(QLatin1Char(';')).size();
    if (mode.isEmpty() && !list.isEmpty()) {
        // An empty kinds text has no entry at all: the first address's kind starts it.
        mode = QStringLiteral("0");
        kinds = 1;
    }
    for (; kinds < addresses; ++kinds)
        mode += QStringLiteral(";0");
}

void fMailAddress::FillTargetList(FlexGrid& target, const QString& list, const QString& mode) {
    // Without this the one empty part of an empty text would become a blank row.
    if (list.isEmpty())
        return;
    const QStringList addresses = list.split(QLatin1Char(';'));
    const QStringList kinds = mode.split(QLatin1Char(';'));
    for (int i = 0; i < addresses.size(); ++i) {
        const QString address = addresses[i].trimmed();
        // value() gives an empty text past the end instead of failing.
        const QString kind = kinds.value(i);
        int found = -1;
        // Address and kind must both match, as the same address may belong to a customer ("0") and
        // an agent ("1"). The first match wins. Heading rows have an empty Email cell, so they
        // cannot match a non-empty address.
        if (!address.isEmpty())
            for (int r = 1; r < m_custList->Rows(); ++r)
                if (m_custList->TextMatrix(r, cEmail) == address && m_custList->TextMatrix(r, cFlag) == kind) {
                    found = r;
                    break;
                }
        if (found > 0) {
            copyEntry(*m_custList, found, target);
        } else {
            // An address that is not in the source list is kept with its text alone. Its empty
            // kind cell is read as "0" by MakeListMode.
            const int r = target.Rows();
            target.setRows(r + 1);
            target.setTextMatrix(r, cEmail, address);
        }
    }
}

// Copies the selected entries and leaves them in the source list. Selected headings are skipped.
void fMailAddress::MoveSelectedEntries(FlexGrid& target) {
    const QList<int> selected = m_custList->SelectedRows();
    // Column 0 is the number column: with the current cell there, or on the caption row, nothing
    // is copied.
    if (selected.isEmpty() || m_custList->Row() < 1 || m_custList->Col() < 1)
        return;
    // Later double clicks go to the list used last. After CC ->> they add to Cc until another
    // button is pressed.
    m_dblTarget = target.objectName();
    for (int row : selected)
        if (!m_custList->IsSubtotal(row))
            copyEntry(*m_custList, row, target);
}

// Gives one part per row, but a saved search may bring several: rows "a", a search finding "b" and
// "c", and "d" give "a;b;c;d". The search runs at this moment, so it reflects the data at the time
// of OK.
QString fMailAddress::MakeAddressList(const FlexGrid& target) const {
    QStringList parts;
    for (int r = 1; r < target.Rows(); ++r) {
        const QString email = target.TextMatrix(r, cEmail);
        parts << (email.contains(kSavedSearch)
                      ? ExpandSavedSearch(target.TextMatrix(r, cKey), email.contains(QStringLiteral("(携帯)")), false)
                      : email);
    }
    return parts.join(QLatin1Char(';'));
}

// Walks the rows in the same order as MakeAddressList and expands the same ones, because the two
// texts are matched by position. The rows of the example there give "0;0;0;0" when all are
// customers.
QString fMailAddress::MakeListMode(const FlexGrid& target) const {
    QStringList parts;
    for (int r = 1; r < target.Rows(); ++r) {
        const QString email = target.TextMatrix(r, cEmail);
        if (email.contains(kSavedSearch)) {
            parts << ExpandSavedSearch(target.TextMatrix(r, cKey), email.contains(QStringLiteral("(携帯)")), true);
        } else {
            const QString kind = target.TextMatrix(r, cFlag);
            parts << (kind.isEmpty() ? QStringLiteral("0") : kind);
        }
    }
    return parts.join(QLatin1Char(';'));
}

// Runs the stored customer query and joins its Email or 携帯Email values. With kindsOnly it gives a
// "0" per record instead, so three hits make "0;0;0". An empty or non-numeric number, or a search
// that no longer exists, gives an empty text.
QString fMailAddress::ExpandSavedSearch(const QString& number, bool mobile, bool kindsOnly) const {
    if (number.isEmpty())
        return QString();
    bool ok = false;
    // Read as an integer and written back from it, so what enters the SQL is a plain number.
    const qint64 no = number.toLongLong(&ok);
    if (!ok)
        return QString();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    QString query;
    {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 検索条件マスタ") + m_selectNumber +
                                                 QStringLiteral(" WHERE 番号=") + QString::number(no) +
                                                 QStringLiteral(" AND 物件モード=false"),
                                             ldb::RecordsetKind::Snapshot);
        if (rs.eof())
            return QString();
        // Kept in a variable outside the block, as the recordset it comes from ends before the
        // second one is opened.
        query = rs[u"検索SQL"].text();
        rs.close();
    }
    // The stored query is the staff's own customer search; the address term narrows its condition as a whole.
    const QString column = mobile ? QStringLiteral("携帯Email") : QStringLiteral("Email");
    ldb::Recordset rs = db.openRecordset(
        ldb::sqltext::andCondition(query, column + QStringLiteral(" is not null AND ") + column + QStringLiteral("<>''")),
        ldb::RecordsetKind::Snapshot);
    QStringList out;
    const int field = rs.fieldIndex(column);
    for (; !rs.eof(); rs.moveNext())
        out << (kindsOnly ? QStringLiteral("0") : rs.field(field).text());
    rs.close();
    return out.join(QLatin1Char(';'));
}

void fMailAddress::SearchAction() {
    // Passing false keeps the targets as they are while the source list is narrowed.
    LoadAddressList(m_search[0]->text(), m_search[1]->text(), m_search[2]->text(), m_search[3]->text(), false);
}

void fMailAddress::ClearAction() {
    for (VbTextBox* box : m_search)
        box->clear();
    LoadAddressList(QString(), QString(), QString(), QString(), false);
}

// Addresses and kinds are both taken from the grids before close(), since the code that opened the
// window reads the fields as soon as SubLoad returns.
void fMailAddress::OkAction() {
    ToList = MakeAddressList(*m_to);
    CcList = MakeAddressList(*m_cc);
    BccList = MakeAddressList(*m_bcc);
    ToListMode = MakeListMode(*m_to);
    CcListMode = MakeListMode(*m_cc);
    BccListMode = MakeListMode(*m_bcc);
    close();
}

// Unknown or empty names fall through to the To list, so a double click always has a target.
FlexGrid* fMailAddress::targetByName(const QString& name) const {
    if (name == u"VsCc")
        return m_cc;
    if (name == u"VsBcc")
        return m_bcc;
    return m_to;
}

void fMailAddress::CustListDblClick() {
    // The row under the mouse, which may be the caption row or lie outside the list; both are
    // ignored.
    const int row = m_custList->MouseRow();
    if (row < 1 || row >= m_custList->Rows())
        return;
    // A heading folds or unfolds its group. On an entry the whole selection is copied, not just
    // the row that was clicked.
    if (m_custList->IsSubtotal(row))
        m_custList->setIsCollapsed(row, !m_custList->IsCollapsed(row));
    else
        MoveSelectedEntries(*targetByName(m_dblTarget));
}

bool fMailAddress::eventFilter(QObject* watched, QEvent* event) {
    // With auto-default switched off the button does not react to Enter by itself. Returning true
    // ends the event here; other keys, such as Space, take the normal way.
    if (event->type() == QEvent::KeyPress && watched->objectName() == u"pbSearchAction") {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            SearchAction();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// A heading row shows no selection; an entry row does.
void fMailAddress::CustListClick() {
    const int row = m_custList->MouseRow();
    const int col = m_custList->MouseCol();
    // A click in the number column or on the captions leaves the highlight as it was.
    if (row < 1 || row >= m_custList->Rows() || col < 1 || col >= m_custList->Cols())
        return;
    m_custList->setHighLight(m_custList->IsSubtotal(row) ? 0 : 1);
}

void fMailAddress::TargetMouseDown(FlexGrid* grid, int button) {
    // Runs for either button, so the selection is visible before 削除 is chosen.
    grid->setHighLight(1);
    // Button 2 is the right one. Over the captions or outside the rows no menu opens.
    if (button != 2 || grid->MouseRow() < 1)
        return;
    // The triggered signal does not say which grid was clicked, so DeleteSelected finds it here.
    m_popupList = grid;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnu_popup"));
    QAction* del = menu.addAction(QStringLiteral("削除"));
    del->setObjectName(QStringLiteral("mnu_delete"));
    menu.addSeparator();
    menu.addAction(QStringLiteral("プロパティ"))->setObjectName(QStringLiteral("mnu_property"));
    connect(del, &QAction::triggered, this, &fMailAddress::DeleteSelected);
    // Blocks until the menu closes, so DeleteSelected runs while the local menu still exists.
    menu.exec(QCursor::pos());
}

void fMailAddress::DeleteSelected() {
    // Null until a target list has been right-clicked.
    if (!m_popupList)
        return;
    // The target lists hold plain entry rows: the rows that stay are written back as one block.
    const QList<int> selected = m_popupList->SelectedRows();
    std::vector<QStringList> kept;
    // With rows 1 to 4 and 2 and 3 selected, rows 1 and 4 are kept and become rows 1 and 2. Hidden
    // columns are copied too, or the kind and the search number would be lost.
    for (int r = 1; r < m_popupList->Rows(); ++r) {
        if (selected.contains(r))
            continue;
        QStringList row(kColumns);
        for (int c = 0; c < kColumns; ++c)
            row[c] = m_popupList->TextMatrix(r, c);
        kept.push_back(std::move(row));
    }
    // Dropping to the caption row first removes the old entries completely, so the kept ones are
    // written into newly added rows.
    m_popupList->setRows(1);
    m_popupList->setRows(1 + int(kept.size()));
    m_popupList->setRowTexts(1, kept);
}
