// fEstPrnt: the customer block of the guide sheet. The name box searches the customers
// whose 氏名 contains the text, the TEL box those whose TEL begins with it; the candidate
// list lvwCust (on the window itself, so it can lie over anything) shows a blank first
// row (no customer) and each distinct 氏名/TEL/顧客番号/携帯電話 behind it. Enter in the
// number box reads the customer of that number. Only 顧客No goes to the print.
//
// The pattern and the number are values of the statement. The user's * ? # keep their
// pattern meaning (a search field); a typed "[" cannot be entered at all.

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeWidget>

#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/db/SqlText.h"
#include "platform/controls/VbKeys.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "print/listscreen/fEstPrnt.h"
#include "platform/controls/InputText.h"

namespace {

// Codes 8, 9 and 13 are Backspace, Tab and Return; the TEL and number boxes need them beside the
// digits. A hyphen is refused like a letter.
bool digitOrEditKey(int key) { return (key >= '0' && key <= '9') || key == 8 || key == 9 || key == 13; }

QString textOf(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

} // namespace

// m_lvwCust must exist before this runs, because the focus, key and double-click handling is
// attached to it here. The frames own the new boxes and labels as Qt parents.
void fEstPrnt::buildGuideBlock(QFrame* guide, QFrame* guideEx) {
    const auto box = [this](QWidget* parent, const char* name, const QRect& r) {
        auto* t = new VbTextBox(QString::fromLatin1(name), parent);
        t->setGeometry(r);
        return t;
    };
    const auto caption = [](QWidget* parent, const QString& text, const QRect& r) {
        auto* l = new QLabel(text, parent);
        l->setGeometry(r);
    };
    caption(guide, QStringLiteral("顧客No"), QRect(0, 36, 50, 20));
    m_txtCustNo = box(guide, "txtCustNo", QRect(52, 32, 100, 26));
    caption(guideEx, QStringLiteral("氏名"), QRect(0, 6, 30, 20));
    m_txtCustName = box(guideEx, "txtCustName", QRect(32, 2, 160, 26));
    caption(guideEx, QStringLiteral("TEL"), QRect(0, 36, 30, 20));
    m_txtCustTel = box(guideEx, "txtCustTel", QRect(32, 32, 110, 26));
    m_txtCustHandyTel = box(guideEx, "txtCustHandyTel", QRect(146, 32, 82, 26));
    m_txtCustName->installEventFilter(this);
    m_txtCustTel->installEventFilter(this);
    m_lvwCust->installEventFilter(this);
    // The list stays while the focus goes into it.
    for (QWidget* box : {static_cast<QWidget*>(m_txtCustName), static_cast<QWidget*>(m_txtCustTel)})
        InputText::followFocus(box, {}, [this] {
            // When the focus leaves the application, now is null; isAncestorOf(nullptr) is false,
            // so the list is hidden then too.
            QWidget* now = QApplication::focusWidget();
            if (now != m_lvwCust && !m_lvwCust->isAncestorOf(now))
                m_lvwCust->hide();
        });
    InputText::followFocus(m_lvwCust, {}, [this] { m_lvwCust->hide(); });
    m_lvwCust->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lvwCust->setAllColumnsShowFocus(true);
    for (VbTextBox* t : {m_txtCustName, m_txtCustTel}) {
        connect(t, &VbTextBox::Change, this, [this, t] { txtCust_Change(t); });
        connect(t, &VbTextBox::KeyDown, this, [this, t](int& key, int&) { txtCust_KeyDown(t, key); });
    }
    for (VbTextBox* t : {m_txtCustTel, m_txtCustNo})
        connect(t, &VbTextBox::KeyPress, this, [](int& key) {
            // key is a reference, and a 0 written to it discards the character.
            if (!digitOrEditKey(key))
                key = 0;
        });
    connect(m_txtCustNo, &VbTextBox::KeyDown, this, [this](int& key, int&) {
        if (key == VbKeys::vbKeyReturn)
            txtCustNo_Enter();
    });
    // A double-click takes the current row, just as Enter does in guideEvent.
    connect(m_lvwCust, &QTreeWidget::itemDoubleClicked, this, [this] { TakeCandidate(); });
}

// The list takes window coordinates, so this window must be an ancestor of the anchor. The name
// box, at y 2 and 26 high, puts the list 28 pixels below the top of its frame.
void fEstPrnt::PlaceCandidateList(QWidget* list, QWidget* anchor) {
    list->move(anchor->mapTo(this, QPoint(0, anchor->height())));
}

// Returns true when the query found nothing, not when the list was filled. An error from the
// database goes up to showCandidates, and as the rows are cleared after the query, a failed one
// leaves the old rows in place.
bool fEstPrnt::FillCustomerCandidates(const QString& field, const QString& text) {
    const bool byName = field == u"氏名";
    // The searched column sorts first. With SELECT DISTINCT the sort columns have to be among the
    // selected ones, so a change to one list concerns the other.
    const QString order = byName ? QStringLiteral(" ORDER BY 氏名, TEL, 顧客番号, 携帯電話")
                                 : QStringLiteral(" ORDER BY TEL, 氏名, 顧客番号, 携帯電話");
    QString sql = QStringLiteral("SELECT DISTINCT 氏名, TEL, 顧客番号, 携帯電話 FROM ") + StoreTables::name(QStringLiteral("顧客マスタ"));
    QVariantList values;
    // An empty box adds neither condition nor value, so all customers are listed and the
    // placeholders still match the values.
    if (!text.isEmpty()) {
        sql += byName ? QStringLiteral(" WHERE 氏名 LIKE ?") : QStringLiteral(" WHERE TEL LIKE ?");
        const QString typed = ldb::sqltext::escapeLikeBracket(text);  // a typed "[" is a character
        // 山田 in the name box becomes *山田*, 03 in the TEL box becomes 03*.
        values << (byName ? u'*' + typed + u'*' : typed + u'*');
    }
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    ldb::Recordset rs = db.openRecordset(sql + order, ldb::RecordsetKind::Snapshot, 0, values);
    m_lvwCust->clear();
    // The blank row goes in before any result, so topLevelItem(0) exists for showCandidates and
    // guideEvent even when nothing matched.
    m_lvwCust->addTopLevelItem(new QTreeWidgetItem(QStringList{QString(), QString(), QString(), QString()}));
    const bool none = rs.eof();
    for (; !rs.eof(); rs.moveNext()) {
        const QString name = textOf(rs[u"氏名"].value());
        if (name.isEmpty())
            continue;
        // TakeCandidate reads these cells by position, 0 to 3; the order here and there must stay
        // the same.
        m_lvwCust->addTopLevelItem(new QTreeWidgetItem(
            QStringList{name, textOf(rs[u"TEL"].value()), textOf(rs[u"顧客番号"].value()), textOf(rs[u"携帯電話"].value())}));
    }
    mShellKt::CloseObjects(rs, db);
    return none;
}

// Returns whether the list is now shown. It runs on typing with focusList false and on the Down
// key with true.
bool fEstPrnt::showCandidates(VbTextBox* box, bool focusList) {
    PlaceCandidateList(m_lvwCust, m_txtCustName);
    bool none = true;
    try {
        none = FillCustomerCandidates(box == m_txtCustName ? QStringLiteral("氏名") : QStringLiteral("TEL"), box->text());
    } catch (const std::exception& e) {
        const ErrorInfo info = errorInfo(e);
        // Logged without a message box, since this can happen at each typed character. The
        // exception must not leave a Qt signal handler.
        Logger().WarnOut(QStringLiteral("fEstPrnt.FillCustomerCandidates"), info.number, info.description);
        m_lvwCust->hide();
        return false;
    }
    // While typing, an empty result hides the list; the Down key opens it all the same, with its
    // blank row.
    if (none && !focusList) {
        m_lvwCust->hide();
        return false;
    }
    // Remembered so that TakeCandidate and guideEvent can give the focus back to the box that
    // opened the list.
    m_candidateOpener = box;
    m_lvwCust->show();
    m_lvwCust->raise();
    if (focusList) {
        // A current row is needed before the focus arrives: Enter takes the current item, and Up
        // on this first row leads back to the box.
        m_lvwCust->setCurrentItem(m_lvwCust->topLevelItem(0));
        m_lvwCust->setFocus();
    }
    return true;
}

void fEstPrnt::txtCust_Change(VbTextBox* box) {
    // Set while TakeCandidate or txtCustNo_Enter fills the boxes; without it their setText calls
    // would start a new search.
    if (m_guideChanging)
        return;
    // Done before the search, which reads the box's text again.
    mShellKt::StripForbiddenChars(box, 0);
    showCandidates(box, false);
}

void fEstPrnt::txtCust_KeyDown(VbTextBox* box, int& key) {
    if (key == VbKeys::vbKeyDown) {
        showCandidates(box, true);
        // Down is used up here, while Escape below stays in key for whoever handles it next.
        key = 0;
    } else if (key == VbKeys::vbKeyEscape) {
        m_lvwCust->hide();
    }
}

// Copies the current row into the four boxes. The blank first row empties them all, which is how a
// customer is deselected.
void fEstPrnt::TakeCandidate() {
    QTreeWidgetItem* row = m_lvwCust->currentItem();
    if (row == nullptr)
        return;
    m_guideChanging = true;
    m_txtCustName->setText(row->text(0));
    m_txtCustTel->setText(row->text(1));
    m_txtCustNo->setText(row->text(2));
    m_txtCustHandyTel->setText(row->text(3));
    if (m_candidateOpener) {
        m_candidateOpener->setCursorPosition(int(m_candidateOpener->text().size()));
        m_candidateOpener->setFocus();
        m_lvwCust->hide();
    }
    m_guideChanging = false;
}

void fEstPrnt::txtCustNo_Enter() {
    bool ok = false;
    // The leading digits of the box (the box takes digits only).
    QString digits;
    for (const QChar c : m_txtCustNo->text().trimmed()) {
        // isDigit also accepts digits of other scripts, such as full-width ones, so the second
        // test limits it to ASCII. "12a3" gives 12.
        if (!c.isDigit() || c.unicode() > 127)
            break;
        digits += c;
    }
    // Ten digits at most always fit into 64 bits. An empty text fails the conversion, and like the
    // number 0 it ends the search silently.
    const qint64 number = digits.left(10).toLongLong(&ok);
    if (!ok || number == 0)
        return;
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 氏名, TEL, 携帯電話 FROM ") + StoreTables::name(QStringLiteral("顧客マスタ"))
                                                 + QStringLiteral(" WHERE 顧客番号=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {number});
        if (rs.eof()) {
            // Closed before the message, so the database does not stay open while the box waits
            // for the user.
            mShellKt::CloseObjects(rs, db);
            MsgBox::show(QStringLiteral("該当顧客が存在しません！！"), MsgBox::vbCritical | MsgBox::vbOKOnly,
                         QStringLiteral("顧客番号検索"), this);
            m_txtCustNo->clear();
            return;
        }
        m_guideChanging = true;
        m_txtCustName->setText(textOf(rs[u"氏名"].value()));
        m_txtCustTel->setText(textOf(rs[u"TEL"].value()));
        m_txtCustHandyTel->setText(textOf(rs[u"携帯電話"].value()));
        m_guideChanging = false;
        mShellKt::CloseObjects(rs, db);
    } catch (const std::exception& e) {
        // A field that fails while the boxes are being filled would otherwise leave the flag set
        // and switch off the candidate search.
        m_guideChanging = false;
        const ErrorInfo info = errorInfo(e);
        Logger().WarnOut(QStringLiteral("fEstPrnt.txtCustNo_KeyDown"), info.number, info.description);
        MsgBox::show(QStringLiteral("ErrNumber：") + QString::number(info.number) + QStringLiteral("\r\nErrDescription：")
                         + info.description,
                     MsgBox::vbCritical, QStringLiteral("顧客番号検索"), this);
    }
}

// Returns true when the key was used up here. Other keys, such as the arrows inside the list,
// return false and stay with the list.
bool fEstPrnt::guideEvent(QObject* watched, QEvent* event) {
    if (watched == m_lvwCust && event->type() == QEvent::KeyPress && m_candidateOpener) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool first = m_lvwCust->currentItem() == m_lvwCust->topLevelItem(0);
        if ((key->key() == Qt::Key_Up && first) || key->key() == Qt::Key_Escape) {
            m_lvwCust->hide();
            m_candidateOpener->setFocus();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            TakeCandidate();
            return true;
        }
    }
    return false;
}
