// fCustMast: the similar-customer list VsCustList, shown over the inputs while a new
// customer's name, mobile number or e-mail address is typed, and the choice of a row.

#include <QScopeGuard>
#include <QToolButton>
#include <algorithm>
#include <vector>

#include "core/config/ConfigSetting.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_text.h"
#include "customer/register/fCustMast.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mVSFlex.h"

namespace {

// The list's columns: key (= header) and width in twips.
struct Column {
    const char16_t* key;
    int width;
};
// The order is binding: entry 0 becomes grid column 1, since column 0 carries no key.
// ListSimilarCust fills cells by these numbers (3 is 顧客種別, 8 is Email) and VsCustList_Choose reads
// the customer number from column 1.
constexpr Column kColumns[] = {{u"顧客番号", 870}, {u"顧客コード", 1200}, {u"顧客種別", 885},
                               {u"氏名", 1770},    {u"担当者", 900},      {u"TEL", 1245},
                               {u"携帯電話", 1245}, {u"Email", 2235},     {u"携帯Email", 1500}};

// Caption and colours of the kind cell in column 3. The stored value is used directly as the array
// index, so 2 shows 客止め and the entries cannot be reordered.
struct Kind {
    const char16_t* text;
    unsigned back;
    unsigned fore;
};
// By stored 顧客種別 0 to 3.
constexpr Kind kKinds[] = {{u"通常", CustColour(0x00FF00), CustColour(0x0000FF)},
                           {u"成約済", CustColour(0xFF0000), CustColour(0xFFFF00)},
                           {u"客止め", CustColour(0x0000FF), CustColour(0xFFFF00)},
                           {u"商談中", CustColour(0xFFFF00), CustColour(0x0000FF)}};

// Cuts the list back to its header row, so no row keeps the kind colours of a customer listed
// on it before, and sets the columns up once.
void prepare(FlexGrid& list) {
    list.setRows(1);
    // Nine entries and the unkeyed column 0 make 10 columns. When that count and the key of column
    // 1 both fit, the list is already set up and its headers and widths are left alone.
    if (list.Cols() == int(std::size(kColumns)) + 1 && list.ColIndex(QStringLiteral("顧客番号")) == 1)
        return;
    list.setCols(int(std::size(kColumns)) + 1);
    for (int c = 0; c < int(std::size(kColumns)); ++c) {
        const QString key = QString::fromUtf16(kColumns[c].key);
        list.setColKey(c + 1, key);
        list.setTextMatrix(0, c + 1, key);
        list.setColWidth(c + 1, kColumns[c].width);
    }
}

} // namespace

// True while ssRibon(1) or ssRibon(2) is checked and the tag of TxKyakuNo is empty. The change
// handlers below ask it before each search and hide the list when it is false.
bool fCustMast::SimilarListActive() const {
    const bool editOrCopy = ctl<QToolButton>(QStringLiteral("ssRibon"), 1)->isChecked() ||
                            ctl<QToolButton>(QStringLiteral("ssRibon"), 2)->isChecked();
    return editOrCopy && ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->tag().isEmpty();
}

// Searches the customer table and returns whether a row was found. Modes 1 and 4 compare the start
// of TEL or 携帯電話, 2 a part of 氏名, 3 a part of 氏名フリガナ and 5 a part of an e-mail address. Empty text
// or a mode outside 1 to 5 returns false before the list is touched.
bool fCustMast::ListSimilarCust(const QString& text, int mode) {
    if (text.isEmpty() || mode < 1 || mode > 5)
        return false;
    auto* list = ctl<FlexGrid>(QStringLiteral("VsCustList"));
    const QString table = ldb::sqltext::bracketName(StoreTables::name(QStringLiteral("顧客マスタ")));
    // The typed text is escaped before the asterisks are added: done the other way round, the
    // wildcards would be escaped along with it. quoteText comes last and turns the whole pattern
    // into one SQL literal.
    const QString literal = ldb::sqltext::escapeLike(text);
    const QString begins = ldb::sqltext::quoteText(literal + u'*');
    const QString contains = ldb::sqltext::quoteText(u'*' + literal + u'*');
    // The further address columns are selected in mode 5 alone, so the row loop may read them from
    // the recordset in that mode only.
    QString sql = QStringLiteral("SELECT 顧客番号,顧客コード,顧客種別,TEL,携帯電話,氏名,担当者,Email");
    if (mode == 5)
        sql += QStringLiteral(",Email2,Email3,携帯Email,携帯Email2,携帯Email3");
    sql += QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ");
    switch (mode) {
    case 1:
    case 4: sql += QStringLiteral("TEL LIKE ") + begins + QStringLiteral(" OR 携帯電話 LIKE ") + begins; break;
    case 2: sql += QStringLiteral("氏名 LIKE ") + contains; break;
    case 3: sql += QStringLiteral("氏名フリガナ LIKE ") + contains; break;
    default:
        sql += QStringLiteral("Email LIKE ") + contains + QStringLiteral(" OR Email2 LIKE ") + contains +
               QStringLiteral(" OR Email3 LIKE ") + contains + QStringLiteral(" OR 携帯Email LIKE ") + contains;
        break;
    }
    ldb::Database db;
    ldb::Recordset rs;
    // Declared after db and rs and before the database is opened, so both are closed on any way
    // out, including an exception while opening or reading.
    const auto closer = qScopeGuard([&] { mShellKt::CloseObjects(db, rs); });
    mShellKt::OpenMainDatabase(db);
    rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
    prepare(*list);
    // Column 2, 顧客コード, is visible only when CCodeMode is 1. This follows prepare(), which creates
    // the columns on first use.
    list->setColHidden(2, ConfigSetting.CCodeMode != 1);
    // Read first, then put into the list in one go.
    std::vector<QStringList> rows;
    std::vector<int> kinds;
    while (!rs.eof()) {
        // The cells stand in grid column order with an empty one for column 0. Cells 3 and 8 are
        // filled below, as they depend on the kind and the mode.
        QStringList cells{QString(), rs[u"顧客番号"].text(), rs[u"顧客コード"].text(), QString(), rs[u"氏名"].text(),
                          rs[u"担当者"].text(), rs[u"TEL"].text(), rs[u"携帯電話"].text(), QString(), QString()};
        const QVariant kindValue = rs[u"顧客種別"].value();
        bool ok = false;
        // A null kind gives -1 and leaves ok false. Together with the range check below, null,
        // unreadable text and a value such as 4 all end as -1: a blank kind cell without colours.
        const int kind = kindValue.isNull() ? -1 : kindValue.toInt(&ok);
        kinds.push_back(ok && kind >= 0 && kind < int(std::size(kKinds)) ? kind : -1);
        if (kinds.back() >= 0)
            cells[3] = QString::fromUtf16(kKinds[kind].text);
        // In mode 5 the Email column shows the address that contains the typed text, so the user
        // sees why the customer is listed. The first hit in this order wins: if Email lacks the
        // text and 携帯Email has it, the latter is shown.
        if (mode == 5) {
            for (const char16_t* column : {u"Email", u"携帯Email", u"Email2", u"携帯Email2", u"Email3", u"携帯Email3"})
                if (const QString a = rs[column].text(); a.contains(text, Qt::CaseSensitive)) {
                    cells[8] = a;
                    break;
                }
        } else {
            cells[8] = rs[u"Email"].text();
        }
        rows.push_back(cells);
        rs.moveNext();
    }
    list->setRows(1 + int(rows.size()));
    if (!rows.empty())
        list->setRowTexts(1, rows);
    // Recordset row 0 is grid row 1, below the header. Rows with kind -1 get no colour here and
    // rely on prepare() having dropped the rows of the search before.
    for (int r = 0; r < int(kinds.size()); ++r)
        if (kinds[std::size_t(r)] >= 0) {
            list->setCellBackColor(r + 1, 3, int(kKinds[kinds[std::size_t(r)]].back));
            list->setCellForeColor(r + 1, 3, int(kKinds[kinds[std::size_t(r)]].fore));
        }
    // The list is shown even without a hit, with just its header; the return value tells the two
    // cases apart.
    list->show();
    list->raise();
    return list->Rows() > 1;
}

// Puts the list 5 pixels under the widget given, with its left edge at leftPx. That widget has to
// lie inside this window, since mapTo needs an ancestor. The rows are filled separately by
// ListSimilarCust.
void fCustMast::placeSimilarList(QWidget* below, int leftPx) {
    auto* list = ctl<FlexGrid>(QStringLiteral("VsCustList"));
    if (list->parentWidget() != this) {
        // The list floats over the inputs, placed in the window's coordinates.
        list->setParent(this);
        list->hide();
    }
    const int top = below->mapTo(this, QPoint(0, below->height())).y() + 5;
    // Widths are turned from twips into pixels column by column. At 15 twips per pixel the nine
    // columns give 58 + 80 + 59 + 118 + 60 + 83 + 83 + 149 + 100 = 790, and 24 more make 814, cut
    // to the window's width. A hidden 顧客コード column still counts. The max() keeps a zero
    // TwipsPerPixel from dividing.
    int width = 0;
    for (int c = 1; c <= int(std::size(kColumns)); ++c)
        width += kColumns[c - 1].width / std::max<int>(1, TwipsPerPixel);
    list->setGeometry(std::max(0, leftPx), std::max(0, top), std::min(width + 24, this->width()),
                      2500 / std::max<int>(1, TwipsPerPixel));
    // Set whenever the list is placed and emptied again by VsCustList_Choose.
    list->setProperty("Tag", QStringLiteral("1"));
}

void fCustMast::txTel_Change() {
    auto* box = ctl<VbTextBox>(QStringLiteral("txTel"));
    // While pLoadFlg is set the text comes from the program and not from typing, so no search is
    // started and the list is hidden.
    if (pLoadFlg || !SimilarListActive()) {
        ctl<QWidget>(QStringLiteral("VsCustList"))->hide();
        return;
    }
    placeSimilarList(box, box->mapTo(this, QPoint(0, 0)).x() + 5);
    // Runs before the search, so the query uses the text that is left in the box.
    mShellKt::StripForbiddenChars(box, 0);
    ListSimilarCust(box->text(), 1);
}

void fCustMast::txtFurigana_Change() {
    auto* box = ctl<VbTextBox>(QStringLiteral("txtFurigana"));
    if (pLoadFlg || !SimilarListActive()) {
        ctl<QWidget>(QStringLiteral("VsCustList"))->hide();
        return;
    }
    // The top edge comes from txTel and only the left edge from the furigana box, so the list
    // opens below the telephone input here too.
    placeSimilarList(ctl<QWidget>(QStringLiteral("txTel")), box->mapTo(this, QPoint(0, 0)).x() + 5);
    mShellKt::StripForbiddenChars(box, 0);
    ListSimilarCust(box->text(), 3);
}

// Moves the focus from an input into the list on the Down arrow, key code 40. Returns true only
// when the focus has moved, so the caller can tell whether the key was used.
bool fCustMast::EnterSimilarList(int keyCode) {
    if (keyCode != 40 || (intEditMode != 1 && intEditMode != 2) ||
        !ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->tag().isEmpty())
        return false;
    auto* list = ctl<FlexGrid>(QStringLiteral("VsCustList"));
    // Fewer than two rows means the header alone, with no customer to select.
    if (!list->isVisible() || list->Rows() < 2)
        return false;
    list->setFocus();
    list->setRow(1);
    return true;
}

void fCustMast::VsCustList_Choose() {
    auto* list = ctl<FlexGrid>(QStringLiteral("VsCustList"));
    const int row = list->Row();
    // Row 0 is the header; a row outside the list is ignored as well.
    if (row < 1 || row >= list->Rows())
        return;
    list->setProperty("Tag", QString());
    const QString number = list->TextMatrix(row, 1);
    ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->setText(number);
    // The chosen number is stored as the position of the main list before KnoRecSrch loads the
    // customer, and restored after it, so the cursor of m_vsCust ends up on that customer.
    mVSFlex::StoreCursorPos(*m_vsCust, CustListPos, QStringLiteral("顧客番号"), number, 1);
    KnoRecSrch(number, QString());
    mVSFlex::RestoreCursorPos(*m_vsCust, CustListPos, QStringLiteral("顧客番号"), 1);
}

void fCustMast::NormalizeEmailText(QLineEdit* box) {
    if (box == nullptr || box->text().isEmpty())
        return;
    const QString clean = mShellKt::StripSymbolsAndNewLines(box->text());
    // Nothing was removed, so the text is not set again; that would move the caret and could start
    // the change handling once more.
    if (clean.size() >= box->text().size())
        return;
    // Read before setText(), which puts the caret at the end. A character typed and stripped at
    // once had moved the caret one place on: caret 3 goes back to 2. The clamp keeps it inside the
    // shortened text.
    const int caret = box->cursorPosition();
    box->setText(clean);
    box->setCursorPosition(std::clamp(caret - 1, 0, int(clean.size())));
}
