// fEstSrchEx: the lookup lists under the property-name, address and agent-name boxes,
// and the other boxes of the first condition tab that name or number a property.
#include "property/search/fEstSrchEx.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>

#include "core/input/cAsciiCode.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/vb/AppError.h"
#include "platform/controls/InputText.h"

namespace {

// Box, list, and the settings index of the on/off key (fEstSrchEx::m_autoComplete).
struct Member {
    const char16_t* box;
    const char16_t* list;
};
// The position in this table is the "member" number used throughout: 0 property name, 1 address, 2
// agent name. It also indexes m_lookup, m_lookupSuppress, m_lookupOwner and the first three
// m_autoComplete entries, so the order must not change on its own.
constexpr Member kMembers[] = {{u"txtBukken", u"lvwBukken"}, {u"txtAddress", u"lvwAddress"}, {u"txtGyousya", u"lvwGyousya"}};

// Indexes of the AutoComplete settings.
enum { kInputAutoComp = 3, kAllowLimit = 4, kLimitCount = 5, kKeyInAutoComp = 6 };

} // namespace

QString fEstSrchEx::LookupSql(int member, const QString& text, int limit) {
    const QString condition = [&] {
        if (text.isEmpty())
            return QString();
        // "ABC" becomes LIKE '*ABC*', a match anywhere in the name. Brackets are escaped first
        // because they have a meaning of their own in a LIKE pattern. Empty text gives no
        // condition and so lists all names.
        return QStringLiteral(" LIKE ") + ldb::sqltext::quoteText(u'*' + ldb::sqltext::escapeLikeBracket(text) + u'*');
    }();
    if (member == 2) {
        QString sql = QStringLiteral("SELECT DISTINCT ");
        if (limit > 0)
            sql += QStringLiteral("TOP ") + QString::number(limit) + u' ';
        sql += QStringLiteral("業者名 FROM 業者マスタ WHERE 業者種別<>4");
        // The agent query already has a WHERE clause, so the condition is joined with AND; the
        // property queries below start their own WHERE.
        if (!condition.isEmpty())
            sql += QStringLiteral(" AND 業者名") + condition;
        return sql + QStringLiteral(" ORDER BY 業者名");
    }
    const QString column = member == 0 ? QStringLiteral("物件名") : QStringLiteral("住所1");
    auto select = [&](const QString& table) {
        QString s = QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table;
        if (!condition.isEmpty())
            s += QStringLiteral(" WHERE ") + column + condition;
        return s;
    };
    // UNION without ALL drops names that occur more than once, within a table or in both, which is
    // why no DISTINCT is needed here.
    const QString both = select(QStringLiteral("T_取扱物件")) + QStringLiteral(" UNION ") + select(QStringLiteral("T_不要物件"));
    // The limit is put round the whole union. Inside each half it would cut the rows before they
    // are merged and sorted, and up to twice the limit could come back.
    if (limit > 0)
        return QStringLiteral("SELECT TOP ") + QString::number(limit) + u' ' + column + QStringLiteral(" FROM (") + both
               + QStringLiteral(") AS U ORDER BY ") + column;
    return both + QStringLiteral(" ORDER BY ") + column;
}

QListWidget* fEstSrchEx::lookupList(int member) const {
    return member >= 0 && member < 3 ? m_lookup[size_t(member)] : nullptr;
}

void fEstSrchEx::createLookupLists() {
    for (int m = 0; m < 3; ++m) {
        auto* list = new QListWidget(this);
        list->setObjectName(QString::fromUtf16(kMembers[m].list));
        list->setVisible(false);
        list->setFocusPolicy(Qt::StrongFocus);
        // The form sees the list's keys before the list does; lookupEvent decides which of them to
        // consume.
        list->installEventFilter(this);
        InputText::followFocus(list, {}, [list] { list->hide(); });
        m_lookup[size_t(m)] = list;
        m_controls.insert(list->objectName(), list);
        connect(list, &QListWidget::itemDoubleClicked, this, [this, m] { lookupTake(m); });
    }
}

bool fEstSrchEx::lookupOn(int member) const { return m_autoComplete[size_t(member)] != 0; }

bool fEstSrchEx::fillLookup(int member, const QString& text) {
    QListWidget* list = m_lookup[size_t(member)];
    // 0 stands for no limit. A count of 30 applies only if the limit setting is 1; with that
    // setting at 0 the count is ignored.
    const int limit = m_autoComplete[kAllowLimit] == 1 && m_autoComplete[kLimitCount] > 0 ? m_autoComplete[kLimitCount] : 0;
    list->clear();
    // The blank row is always there, so the number of list entries cannot tell whether anything
    // was found; the return value does. Taking this row empties the box.
    list->addItem(QString());
    m_lookupFailed = false;
    bool none = true;
    try {
        ldb::Database db = m_data.database();
        ldb::Recordset rs = db.openRecordset(LookupSql(member, text, limit), ldb::RecordsetKind::ForwardOnly);
        for (; !rs.eof(); rs.moveNext()) {
            // Any record counts as a find, even one whose name is null or empty and is not added
            // to the list.
            none = false;
            const ldb::Field f = rs.field(0);
            const QString value = f.isNull() ? QString() : f.value().toString();
            if (!value.isEmpty())
                list->addItem(value);
        }
        rs.close();
    } catch (const AppError& e) {
        // A failed query also returns true, like an empty result. The flag lets lookupKeyDown tell
        // the two apart.
        m_lookupFailed = true;
        // mid(3) drops the "txt" prefix, so txtBukken is logged as fEstSrchEx.FillBukkenLookup.
        Logger().DebugOut(QStringLiteral("fEstSrchEx.Fill") + QString::fromUtf16(kMembers[member].box).mid(3)
                              + QStringLiteral("Lookup"),
                          e.number(), e.description(), e.source());
        return true;
    }
    return none;
}

void fEstSrchEx::PlaceLookupList(QListWidget* list, QWidget* box) {
    // The lists are children of the form while the boxes may sit in nested frames, so the box's
    // lower left corner is converted to form coordinates.
    const QPoint at = box->mapTo(this, QPoint(0, box->height()));
    list->setGeometry(at.x(), at.y(), box->width() + 20, 120);
}

void fEstSrchEx::setLookupSuppressed(bool on) { m_lookupSuppress.fill(on); }

void fEstSrchEx::lookupChange(int member) {
    // The test comes before the stripping, so text written by the program while the flag is set is
    // neither altered nor looked up.
    if (m_lookupSuppress[size_t(member)])
        return;
    VbTextBox* box = txt(QString::fromUtf16(kMembers[member].box));
    const QString before = box->text();
    mShellKt::StripForbiddenChars(box, 3);
    if (box->text() != before)
        return;  // the rewrite raised Change again and did the rest
    QListWidget* list = m_lookup[size_t(member)];
    if (!lookupOn(member))
        return;
    // With agent type 1 or 3 the agent box offers no list; lookupKeyDown applies the same test to
    // the Down key.
    if (member == 2 && (m_agentType == 1 || m_agentType == 3))
        return;
    // If this setting is not 1, a blank box goes on and can open the list without a name
    // condition.
    if (box->text().trimmed().isEmpty() && m_autoComplete[kInputAutoComp] == 1) {
        list->hide();
        return;
    }
    // With this setting typing never opens the list and only the Down key does. The check follows
    // the one for a blank box, so emptying the box still closes a list opened that way.
    if (m_autoComplete[kKeyInAutoComp] == 1)
        return;
    PlaceLookupList(list, box);
    if (fillLookup(member, box->text())) {
        list->hide();
        return;
    }
    // lookupTake and lookupEvent find the box to write to or return to by this name, so it is
    // recorded before the list can receive keys.
    m_lookupOwner[size_t(member)] = box->objectName();
    list->show();
    list->raise();
}

void fEstSrchEx::lookupKeyDown(int member, int& keyCode, int& shift) {
    VbTextBox* box = txt(QString::fromUtf16(kMembers[member].box));
    QListWidget* list = m_lookup[size_t(member)];
    // 40 is the Down key. It opens the list even when opening while typing is switched off.
    if (keyCode == 40 && lookupOn(member) && !(member == 2 && (m_agentType == 1 || m_agentType == 3))) {
        if (box->text().trimmed().isEmpty() && m_autoComplete[kInputAutoComp] == 1)
            return;
        PlaceLookupList(list, box);
        fillLookup(member, box->text());
        // Only a failure closes the list here. A search without matches still shows the blank row,
        // unlike in lookupChange.
        if (m_lookupFailed) {
            list->hide();
            return;
        }
        m_lookupOwner[size_t(member)] = box->objectName();
        list->show();
        list->raise();
        list->setCurrentRow(0);
        // The list is shown before it takes the focus. The box's LostFocus handler sees the focus
        // on the list and therefore does not hide it.
        list->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Escape (27) closes the list and then, like the other keys not handled above, still goes to
    // enterNext.
    if (keyCode == 27)
        list->hide();
    enterNext(box, keyCode, shift);
}

void fEstSrchEx::lookupTake(int member) {
    QListWidget* list = m_lookup[size_t(member)];
    VbTextBox* owner = txt(m_lookupOwner[size_t(member)]);
    if (owner == nullptr)
        return;
    // Without the flag the setText below would raise Change and open the list again for the name
    // just taken.
    m_lookupSuppress[size_t(member)] = true;
    const QListWidgetItem* item = list->currentItem();
    owner->setText(item != nullptr ? item->text() : QString());
    owner->setCursorPosition(int(owner->text().size()));
    // The focus moves to the box before the list is hidden; hiding a focused widget would let Qt
    // pass the focus on by itself.
    owner->setFocus(Qt::OtherFocusReason);
    list->hide();
    m_lookupSuppress[size_t(member)] = false;
}

// Keys and focus of the lookup lists; false when the event is not theirs.
bool fEstSrchEx::lookupEvent(QObject* watched, QEvent* e) {
    int member = -1;
    for (int m = 0; m < 3; ++m)
        if (watched == m_lookup[size_t(m)])
            member = m;
    if (member < 0)
        return false;
    QListWidget* list = m_lookup[size_t(member)];
    if (e->type() != QEvent::KeyPress)
        return false;
    VbTextBox* owner = txt(m_lookupOwner[size_t(member)]);
    if (owner == nullptr)
        return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    // Up on the first row, or with no row selected, goes back to the box. On lower rows the event
    // is left to the list, which moves the selection.
    if (key == Qt::Key_Up && list->currentRow() <= 0) {
        list->hide();
        owner->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (key == Qt::Key_Escape) {
        list->hide();
        owner->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        lookupTake(member);
        return true;
    }
    return false;
}

void fEstSrchEx::connectLookupHandlers() {
    // The lists come first, because the handlers connected below index m_lookup without testing
    // for null.
    createLookupLists();
    for (int m = 0; m < 3; ++m) {
        VbTextBox* box = txt(QString::fromUtf16(kMembers[m].box));
        connect(box, &VbTextBox::Change, this, [this, m] { lookupChange(m); });
        connect(box, &VbTextBox::KeyDown, this, [this, m](int& k, int& s) { lookupKeyDown(m, k, s); });
        connect(box, &VbTextBox::KeyPress, this, [this, box](int& k) {
            m_ascii->StyleReset();
            m_ascii->setText(box->text());
            // The pattern stands for every character except the apostrophe. The reset before it
            // drops the rules that the postal box leaves in the shared converter.
            m_ascii->setPressChar(QStringLiteral("[!']"));
            m_ascii->KeyAsciiConv(k, true);
        });
        connect(box, &VbTextBox::LostFocus, this, [this, m] {
            // Moving into the box's own list with Down or the mouse also takes the focus from the
            // box, and must not close the list.
            if (QApplication::focusWidget() != m_lookup[size_t(m)])
                m_lookup[size_t(m)]->hide();
        });
    }
}
