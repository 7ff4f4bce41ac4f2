// Hand-added customers: up to 30 entries of one kind (customer number, customer code,
// name, company/school name) that the run appends to the matched list with wish 0,
// whatever their wishes and kind. Names and companies are offered from the customer
// table in a drop-down under the entry box while typing.
//
// Numbers reach SQL only as parsed integers, texts only through quoteText; the name
// search is a LIKE search whose wildcards stay live, on one of two fixed columns.
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>

#include "platform/controls/ViewButtons.h"
#include "core/input/cAsciiCode.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_text.h"
#include "matching/property/fEstMatch.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/controls/VbKeys.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/SqlText.h"
#include "platform/dialogs/MessageService.h"
#include "ui/ListWidgetItems.h"
#include "ui/grid/FlexGrid.h"
#include "platform/controls/InputText.h"
#include "ui/grid/GridViews.h"

namespace {

// The values are the row numbers of cmbCompulsion, compared directly with currentIndex(), so they
// must follow the order of the addItems call in buildCompulsionPanel.
enum Kind { Number = 0, Code = 1, Name = 2, Company = 3 };

// One text with two uses: the caption of the fourth kind in cmbCompulsion and the column name of
// the customer table in both queries. Changing it for display would also change the SQL.
const QString& companyKind() {
    static const QString k = QStringLiteral("会社_学校名");
    return k;
}

// "人" for people, "社" for companies and schools.
QString counter(const QComboBox* kinds) { return kinds->currentText() == companyKind() ? u"社"_qs : u"人"_qs; }

} // namespace

// Builds the panel and its drop-down, both hidden; pbCustNumSet_Click shows the panel,
// txtCustName_Change and the Down key show the drop-down. The signals are connected last, after
// the widgets their handlers use exist.
void fEstMatch::buildCompulsionPanel() {
    m_ssCustNumSet = new QFrame(this);
    m_ssCustNumSet->setObjectName(QStringLiteral("ssCustNumSet"));
    m_ssCustNumSet->setFrameShape(QFrame::StyledPanel);
    m_ssCustNumSet->setAutoFillBackground(true);
    auto* grid = new QGridLayout(m_ssCustNumSet);
    m_cmbCompulsion = new QComboBox(m_ssCustNumSet);
    m_cmbCompulsion->setObjectName(QStringLiteral("cmbCompulsion"));
    m_cmbCompulsion->addItems({QStringLiteral("顧客番号"), QStringLiteral("顧客コード"), QStringLiteral("顧客名"), companyKind()});
    m_txtCustName = new VbTextBox(QStringLiteral("txtCustName"), m_ssCustNumSet);
    const auto makeButton = [this](const char16_t* name, const char16_t* caption) {
        auto* b = new QPushButton(QString::fromUtf16(caption), m_ssCustNumSet);
        b->setObjectName(QString::fromUtf16(name));
        return b;
    };
    m_pbAdd = makeButton(u"pbAdd", u"追加");
    m_pbDel = makeButton(u"pbDel", u"削除");
    m_pbClr = makeButton(u"pbClr", u"クリア");
    m_pbReMacth = makeButton(u"pbReMacth", u"再マッチング");
    m_vsCompulsion = new GridList(m_ssCustNumSet);
    m_vsCompulsion->setObjectName(QStringLiteral("vsCompulsion"));
    m_vsCompulsion->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->addWidget(m_cmbCompulsion, 0, 0);
    grid->addWidget(m_txtCustName, 0, 1);
    grid->addWidget(m_pbAdd, 0, 2);
    grid->addWidget(m_vsCompulsion, 1, 0, 3, 2);
    grid->addWidget(m_pbDel, 1, 2);
    grid->addWidget(m_pbClr, 2, 2);
    grid->addWidget(m_pbReMacth, 4, 0, 1, 3);
    m_ssCustNumSet->resize(360, 300);
    m_ssCustNumSet->hide();

    // the drop-down lies over the window, not inside the panel
    m_lvwCust = new QTreeWidget(this);
    m_lvwCust->setObjectName(QStringLiteral("lvwCust"));
    ViewButtons::setListView(m_lvwCust);
    m_lvwCust->setColumnCount(2);
    m_lvwCust->setHeaderHidden(true);
    m_lvwCust->setRootIsDecorated(false);
    m_lvwCust->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lvwCust->hide();

    // Connected after the kinds were added: addItems moves the index from -1 to 0, and an earlier
    // connection would have run cmbCompulsion_Click while m_vsCompulsion was still null.
    connect(m_cmbCompulsion, &QComboBox::currentIndexChanged, this, [this](int) { cmbCompulsion_Click(); });
    // textChanged also fires for setText and clear called from code, not just for typing. Code
    // that must not start a name search therefore sets NameSearchLock around the change.
    connect(m_txtCustName, &QLineEdit::textChanged, this, [this](const QString&) { txtCustName_Change(); });
    connect(m_pbAdd, &QPushButton::clicked, this, &fEstMatch::pbAdd_Click);
    connect(m_pbDel, &QPushButton::clicked, this, &fEstMatch::pbDel_Click);
    connect(m_pbClr, &QPushButton::clicked, this, &fEstMatch::pbClr_Click);
    connect(m_pbReMacth, &QPushButton::clicked, this, &fEstMatch::pbReMacth_Click);
    connect(m_lvwCust, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem*, int) { lvwCust_DblClick(); });
    // Typed keys: digits only for a number, anything but the apostrophe otherwise (which lets
    // Ctrl+Z undo); Enter is the window's (eventFilter).
    connect(m_txtCustName, &VbTextBox::KeyPress, this, [this](int& code) {
        if (code == VbKeys::AsciiReturn || !m_asciiCode || m_txtCustName->pasting())
            return;  // the paste key passes, its text goes in whole
        m_asciiCode->StyleReset();
        m_asciiCode->setText(m_txtCustName->text());
        // The kind is read at each key, so the filter follows the combo box without reconnecting.
        m_asciiCode->setPressChar(m_cmbCompulsion->currentIndex() == Number ? QStringLiteral("[0-9]") : QStringLiteral("[!']"));
        m_asciiCode->KeyAsciiConv(code, true);
    });
    // Both widgets report their keys to the window, where compulsionEvent tells them apart by the
    // watched object.
    m_txtCustName->installEventFilter(this);
    m_lvwCust->installEventFilter(this);
    // The drop-down stays while it takes the focus from the box.
    InputText::followFocus(m_txtCustName, {}, [this] {
        // Pressing Down or clicking a name moves the focus from the box to the list. Hiding it at
        // that moment would take the list away before a name could be chosen.
        if (QApplication::focusWidget() != m_lvwCust)
            hideCustomerList();
    });
    InputText::followFocus(m_lvwCust, {}, [this] { hideCustomerList(); });
}

void fEstMatch::hideCustomerList() { m_lvwCust->hide(); }

// The entries carry no kind of their own: AddCompulsionCustomers reads them by the kind chosen at
// that time. They are dropped on a change, otherwise customer numbers would be searched as names,
// for example.
void fEstMatch::cmbCompulsion_Click() {
    m_vsCompulsion->clear();
    setCustNameInputMethod();
    m_txtCustName->clear();
    m_txtCustName->setFocus();
}

void fEstMatch::setCustNameInputMethod() {
    const int kind = m_cmbCompulsion->currentIndex();
    // Mode 4 is hiragana input, 3 switches the input method off.
    m_txtCustName->setImeMode(kind == Name || kind == Company ? 4 : 3);
}

// Runs at each change of the box's text: strips forbidden characters, then refreshes the drop-down
// for names and companies or hides it for numbers and codes. While NameSearchLock is set it does
// neither, so a name taken from the list stays exactly as stored.
void fEstMatch::txtCustName_Change() {
    if (NameSearchLock)
        return;
    const QString before = m_txtCustName->text();
    mShellKt::StripForbiddenChars(m_txtCustName, 3);
    if (m_txtCustName->text() != before)
        return;  // the stripped text came through this handler already
    PlaceCustomerList(m_lvwCust, m_txtCustName);
    const int kind = m_cmbCompulsion->currentIndex();
    if (kind == Name || kind == Company) {
        SearchCustomerNames(kind == Name ? u"氏名"_qs : companyKind(), m_txtCustName->text());
        // Remembers the box that gets the focus back; without it compulsionEvent leaves the list's
        // keys to their default handling. The list is shown even when the search found nothing and
        // then holds just its empty first item.
        m_lvwCustTag = m_txtCustName;
        m_lvwCust->show();
        m_lvwCust->raise();
    } else {
        hideCustomerList();
    }
}

bool fEstMatch::SearchCustomerNames(const QString& column, const QString& text) {
    // The column name becomes part of the SQL text, so anything but the two known columns is
    // refused before the query is built. The drop-down keeps its former content in that case.
    if (column != u"氏名" && column != companyKind())
        return true;
    const QString name = ldb::sqltext::bracketName(column);
    QString sql = QStringLiteral("SELECT DISTINCT ") + name + QStringLiteral(" FROM ") +
                  StoreTables::name(QStringLiteral("顧客マスタ"));
    // A match anywhere in the value: 田中 becomes the pattern *田中*. The bracket is escaped before
    // the outer stars are added, and quoting comes last so that it covers the whole pattern. With
    // an empty text the condition is left out and the distinct values of the whole column are
    // offered.
    if (!text.isEmpty())
        sql += QStringLiteral(" WHERE ") + name + QStringLiteral(" LIKE ") +
               ldb::sqltext::quoteText(u'*' + ldb::sqltext::escapeLikeBracket(text) + u'*');
    sql += QStringLiteral(" ORDER BY ") + name;
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
    // Must be read before the loop, which always ends at eof. It tells whether the query returned
    // a record, so a result holding just an empty value still counts as found.
    const bool none = rs.eof();
    m_lvwCust->clear();
    // The empty first item is where the Down key lands; Up from there leads back to the box, and
    // choosing it empties the box.
    m_lvwCust->addTopLevelItem(new QTreeWidgetItem(QStringList{QString(), QString()}));
    for (; !rs.eof(); rs.moveNext()) {
        const QString value = rs.field(0).text();
        if (!value.isEmpty())
            m_lvwCust->addTopLevelItem(new QTreeWidgetItem(QStringList{value, QString()}));
    }
    rs.close();
    mShellKt::CloseObjects(db);
    return none;
}

// Puts the list directly under the box, at the box's width and a fixed height of 120. The position
// is mapped to window coordinates, which fits because the list is a child of the window and not of
// the panel.
void fEstMatch::PlaceCustomerList(QWidget* list, QWidget* box) {
    const QPoint at = box->mapTo(this, QPoint(0, box->height()));
    list->setGeometry(at.x(), at.y(), box->width(), 120);
    // the names fill a column as wide as the box; the second column takes no room
    if (auto* tree = qobject_cast<QTreeWidget*>(list)) {
        // With the last section stretched, the second column would take the remaining width
        // despite its width of 0.
        tree->header()->setStretchLastSection(false);
        tree->setColumnWidth(0, box->width());
        tree->setColumnWidth(1, 0);
    }
}

// Takes over the current name; Enter in the list comes here too. The lock keeps setText from
// starting a new search, which would rebuild the list and show it again. Nothing hides the list
// directly: giving the focus to the box takes it from the list, and the list's focus handler hides
// it. Without a current item the text stays and just the focus moves.
void fEstMatch::lvwCust_DblClick() {
    QTreeWidgetItem* item = m_lvwCust->currentItem();
    NameSearchLock = true;
    if (item)
        m_txtCustName->setText(item->text(0));
    if (auto* box = qobject_cast<QLineEdit*>(m_lvwCustTag.data())) {
        box->setCursorPosition(int(box->text().size()));
        box->setFocus();
    }
    NameSearchLock = false;
}

// Handles the keys of the entry box and the drop-down. True means the key is used up and the
// widget does not see it; false lets it go on. The null test covers events that arrive before
// buildCompulsionPanel has created the box.
bool fEstMatch::compulsionEvent(QObject* watched, QEvent* event) {
    if (!m_txtCustName || (watched != m_txtCustName && watched != m_lvwCust))
        return false;
    const int kind = m_cmbCompulsion->currentIndex();
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == m_lvwCust) {
        if (!m_lvwCustTag)
            return false;
        // The index is -1 when no item is current, so Up returns to the box in that case as well.
        const int index = m_lvwCust->indexOfTopLevelItem(m_lvwCust->currentItem());
        if ((key->key() == Qt::Key_Up && index <= 0) || key->key() == Qt::Key_Escape) {  // Up on the first (empty) item
            hideCustomerList();
            m_lvwCustTag->setFocus();
            return true;
        }
        if (enter) {
            lvwCust_DblClick();
            return true;
        }
        return false;
    }
    if (enter) {
        // pbAdd_Click returns without clearing when the text is blank, so the box is emptied here
        // whatever the outcome. The drop-down opened by typing has to be hidden explicitly, since
        // the focus stays in the box.
        pbAdd_Click();
        NameSearchLock = true;
        m_txtCustName->clear();
        NameSearchLock = false;
        hideCustomerList();
        return true;
    }
    if (kind == Name || kind == Company) {
        // Down searches afresh, so it also opens the list after Escape or with an empty box. The
        // list is shown before it gets the focus because a hidden widget cannot hold it.
        if (key->key() == Qt::Key_Down) {
            PlaceCustomerList(m_lvwCust, m_txtCustName);
            SearchCustomerNames(kind == Name ? u"氏名"_qs : companyKind(), m_txtCustName->text());
            m_lvwCustTag = m_txtCustName;
            m_lvwCust->show();
            m_lvwCust->raise();
            m_lvwCust->setFocus();
            m_lvwCust->setCurrentItem(m_lvwCust->topLevelItem(0));
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            hideCustomerList();
            return true;
        }
    } else {
        hideCustomerList();
    }
    return false;  // the typed characters go through the box's KeyPress
}

// Checks in this order: blank text, the limit, a valid number, a duplicate. An accepted text is
// stored as typed, without trimming.
void fEstMatch::pbAdd_Click() {
    const QString text = m_txtCustName->text();
    if (text.trimmed().isEmpty())
        return;
    // With 30 entries present the 31st is refused. The message has the 30 written out, so a new
    // kMaxCompulsion needs a new text as well.
    if (m_vsCompulsion->count() >= kMaxCompulsion) {
        MsgBox::show(QStringLiteral("追加できるのは30") + counter(m_cmbCompulsion) + QStringLiteral("までです。"),
                     MsgBox::vbCritical, QStringLiteral("追加不可"), this);
        m_txtCustName->clear();
        return;
    }
    // A customer number reaches the query only parsed: a pasted text that is no whole
    // number within range (too many digits, "1e30") is refused.
    if (m_cmbCompulsion->currentIndex() == Number) {
        bool ok = false;
        parsedCustomer(text, ok);
        if (!ok) {
            MsgBox::show(QStringLiteral("顧客番号は数字で入力してください。"), MsgBox::vbCritical,
                         QStringLiteral("追加不可"), this);
            NameSearchLock = true;
            m_txtCustName->clear();
            NameSearchLock = false;
            return;
        }
    }
    // Compares the texts without regard to case: with "ab1" in the list, "AB1" is refused.
    for (int i = 0; i < m_vsCompulsion->count(); ++i) {
        if (m_vsCompulsion->item(i)->text().compare(text, Qt::CaseInsensitive) == 0) {
            MsgBox::show(QStringLiteral("既に追加されています。"), MsgBox::vbCritical, QStringLiteral("追加不可"), this);
            NameSearchLock = true;
            m_txtCustName->clear();
            NameSearchLock = false;
            return;
        }
    }
    m_vsCompulsion->addItem(text);
    // NoUpdate moves the current row to the new entry but leaves the selection alone, so rows
    // already marked for pbDel_Click stay marked.
    m_vsCompulsion->setCurrentRow(m_vsCompulsion->count() - 1, QItemSelectionModel::NoUpdate);
    m_vsCompulsion->scrollToBottom();
    // Without the lock, clearing the box would run an unfiltered name search and open the
    // drop-down after each added name.
    NameSearchLock = true;
    m_txtCustName->clear();
    NameSearchLock = false;
    m_txtCustName->setFocus();
}

// Deletes the selected entries after a question that gives their number with the counter of the
// kind, such as 3人 or 3社. An empty selection ends without a question.
void fEstMatch::pbDel_Click() {
    const QList<QListWidgetItem*> selected = m_vsCompulsion->selectedItems();
    if (selected.isEmpty())
        return;
    if (MsgBox::show(QString::number(selected.size()) + counter(m_cmbCompulsion) + QStringLiteral("削除します。\nよろしいですか？"),
                     MsgBox::vbYesNo | MsgBox::vbQuestion, m_cmbCompulsion->currentText() + QStringLiteral("の削除"),
                     this) != MsgBox::vbYes)
        return;
    ListWidgetItems::deleteItems(*m_vsCompulsion, selected);
}

void fEstMatch::pbClr_Click() {
    if (MsgBox::show(QStringLiteral("全て削除します。\nよろしいですか？"), MsgBox::vbYesNo | MsgBox::vbQuestion,
                     QStringLiteral("全削除"), this) != MsgBox::vbYes)
        return;
    m_vsCompulsion->clear();
}

void fEstMatch::pbCustNumSet_Click() {
    if (m_ssCustNumSet->isVisible()) {
        m_ssCustNumSet->hide();
        // The drop-down belongs to the window, so hiding the panel does not hide it.
        hideCustomerList();
    } else {
        m_ssCustNumSet->adjustSize();
        // The panel opens with its top left corner at the lower left corner of the button, in
        // window coordinates.
        m_ssCustNumSet->move(m_pbCustNumSet->mapTo(this, QPoint(0, m_pbCustNumSet->height())));
        m_ssCustNumSet->show();
        m_ssCustNumSet->raise();
    }
    m_txtCustName->setFocus();
}

void fEstMatch::pbReMacth_Click() {
    m_ssCustNumSet->hide();
    hideCustomerList();
    // Lets the window repaint without the panel before the run starts.
    QCoreApplication::processEvents();
    // True leaves the edits of the sent list unsaved in this run.
    RunMatching(true);
}

// Row 0 holds the headings, so the search starts at 1; a list without the column is passed over.
// The comparison is by text: "012" does not find "12", so callers should pass the number as
// QString::number writes it.
bool fEstMatch::IsCustomerListed(const QString& number) const {
    for (const FlexGrid* g : {m_vsMatch, m_vsSend}) {
        const int c = g->ColIndex(QStringLiteral("顧客番号"));
        for (int r = 1; c > 0 && r < g->Rows(); ++r)
            if (g->TextMatrix(r, c) == number)
                return true;
    }
    return false;
}

// Turns the entries into one query joined with OR: the numbers 12 and 35 give ( 顧客番号=12 OR 顧客番号=35
// ). A customer matched by several entries is still returned once. The kind comes from the combo
// box and applies to the whole list.
void fEstMatch::AddCompulsionCustomers(int& count) {
    if (m_vsCompulsion->count() == 0)
        return;
    const int kind = m_cmbCompulsion->currentIndex();
    QStringList terms;
    for (int i = 0; i < m_vsCompulsion->count(); ++i) {
        const QString text = m_vsCompulsion->item(i)->text();
        switch (kind) {
        case Number: {
            bool ok = false;
            const qint64 no = parsedCustomer(text, ok);
            // An entry that does not parse is left out and the others are still searched.
            if (ok)
                terms << QStringLiteral("顧客番号=") + QString::number(no);
            break;
        }
        // Codes, names and companies are compared for equality, unlike the LIKE search of the
        // drop-down. One name can still bring in several customers who share it.
        case Code: terms << QStringLiteral("顧客コード=") + ldb::sqltext::quoteText(text); break;
        case Name: terms << QStringLiteral("氏名=") + ldb::sqltext::quoteText(text); break;
        default: terms << companyKind() + u'=' + ldb::sqltext::quoteText(text); break;
        }
    }
    // Without a condition the WHERE clause would be an empty pair of brackets, which is not valid
    // SQL.
    if (terms.isEmpty())
        return;
    // no condition on the customer kind: contracted, stopped and negotiating customers too
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM ") + StoreTables::name(QStringLiteral("顧客マスタ")) +
                                             QStringLiteral(" WHERE ( ") + terms.join(QStringLiteral(" OR ")) +
                                             QStringLiteral(" ) ORDER BY 氏名フリガナ, 顧客番号"),
                                         ldb::RecordsetKind::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        const MatchedCustomer m = CustomerFromRecord(rs, 0);
        // Asked again for each record, against the lists as they stand by then, so a customer
        // already matched or already in the sent list is not added a second time.
        if (!IsCustomerListed(QString::number(m.CustNo)))
            AddMatchedRows({m}, count);
    }
    rs.close();
    mShellKt::CloseObjects(db);
}
