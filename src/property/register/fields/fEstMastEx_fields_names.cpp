// fEstMastEx: the property name and 住所1 with their candidate lists (lvwBukken,
// lvwAddress), the furigana that fills itself while the name is typed, and the postal
// code with its lookup.
//
// The candidate list of a field holds an empty row and the distinct stored values of
// both property tables that contain the typed text; its Tag names the box that opened
// it. The furigana takes the reading of every input-method commit into the name and,
// with the input method off, each character typed from the keyboard; pasted text and
// Ctrl key combinations add nothing.
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>

#include "core/log/cLogger2.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/text/VbString.h"
#include "platform/vb/AppError.h"
#include "property/SysLib_postal.h"
#include "property/register/fEstMastEx.h"
#include "property/register/fields/DetailTexts.h"
#include "property/register/fields/fEstMastEx_fields.h"

using namespace EstFields;

namespace {

constexpr int kReadingMax = 255;

struct Candidate {
    const char16_t* box;
    const char16_t* list;
    const char16_t* column;
    const char16_t* reading;
};
constexpr Candidate kCandidates[] = {{u"txtBukken", u"lvwBukken", u"物件名", u"物件名フリガナ"},
                                     {u"txtAddress1", u"lvwAddress", u"住所1", u""}};

// Runs after the box has taken an input-method commit (the reading is then known).
class CommitWatcher : public QObject {
public:
    CommitWatcher(QObject* parent, std::function<void()> afterCommit)
        : QObject(parent), m_afterCommit(std::move(afterCommit)) {}

    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::InputMethod || m_inside)
            return false;
        if (static_cast<QInputMethodEvent*>(e)->commitString().isEmpty())
            return false;
        m_inside = true;
        QCoreApplication::sendEvent(watched, e);
        m_inside = false;
        m_afterCommit();
        return true;
    }

private:
    std::function<void()> m_afterCommit;
    bool m_inside = false;
};

// Keys and focus of a candidate list: Up on the first row and Esc return to the box
// that opened it; leaving the list hides it. Enter is the window's (locationEnterKey).
class ListKeys : public QObject {
public:
    ListKeys(fEstMastEx* w, QTreeWidget* list) : QObject(list), m_window(w), m_list(list) {}

    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusOut) {
            m_list->hide();
            return false;
        }
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* owner = m_window->ctl<VbTextBox>(VbControl::tag(m_list));
        if (owner == nullptr)
            return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        const bool firstRow = m_list->indexOfTopLevelItem(m_list->currentItem()) <= 0;
        if (key == Qt::Key_Escape || (key == Qt::Key_Up && firstRow)) {
            owner->setFocus(Qt::OtherFocusReason);
            m_list->hide();
            return true;
        }
        return false;
    }

private:
    fEstMastEx* m_window;
    QTreeWidget* m_list;
};

bool fillList(QTreeWidget* list, ldb::Database db, const QString& sql, bool withReading) {
    list->clear();
    QList<QTreeWidgetItem*> rows;
    rows << new QTreeWidgetItem(QStringList{QString(), QString()});
    bool none = true;
    try {
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::ForwardOnly);
        for (; !rs.eof(); rs.moveNext()) {
            none = false;
            const ldb::Field name = rs.field(0);
            const QString value = name.isNull() ? QString() : name.value().toString();
            if (value.isEmpty())
                continue;
            QString reading;
            if (withReading) {
                const ldb::Field f = rs.field(1);
                reading = f.isNull() ? QString() : f.value().toString();
            }
            rows << new QTreeWidgetItem(QStringList{value, reading});
        }
        rs.close();
    } catch (const AppError& e) {
        Logger().DebugOut(QStringLiteral("fEstMastEx.") + list->objectName() + QStringLiteral("Fill"),
                          e.number(), e.description(), e.source());
        none = true;
    }
    list->addTopLevelItems(rows);
    return none;
}

} // namespace

// ---- candidate lists ----

bool fEstMastEx::BukkenNameListFill(const QString& text) {
    const int limit = AllowLimitAutoComp == 1 && LimitAutoCompCount > 0 ? LimitAutoCompCount : 0;
    return fillList(ctl<QTreeWidget>(u"lvwBukken"_qs), windowDatabase(),
                    DetailTexts::candidateSql(u"物件名"_qs, u"物件名フリガナ"_qs, text, limit), true);
}

bool fEstMastEx::AddressListFill(const QString& text) {
    const int limit = AllowLimitAutoComp == 1 && LimitAutoCompCount > 0 ? LimitAutoCompCount : 0;
    return fillList(ctl<QTreeWidget>(u"lvwAddress"_qs), windowDatabase(),
                    DetailTexts::candidateSql(u"住所1"_qs, QString(), text, limit), false);
}

void fEstMastEx::candidateListOpen(int which, bool byDownKey) {
    const Candidate& c = kCandidates[which];
    auto* box = ctl<VbTextBox>(QString::fromUtf16(c.box));
    auto* list = ctl<QTreeWidget>(QString::fromUtf16(c.list));
    const qint16 setting = which == 0 ? AutoCompBukken : AutoCompAddress;
    if (setting == 0 || m_masterCallType == 2)
        return;
    if (box->text().trimmed().isEmpty() && InputAutoComp == 1) {
        if (!byDownKey)
            list->hide();
        return;
    }
    if (!byDownKey && KeyInAutoComp == 1)
        return;
    DropListMove(list, box);
    const bool none = which == 0 ? BukkenNameListFill(box->text()) : AddressListFill(box->text());
    if (none && !byDownKey) {
        list->hide();
        return;
    }
    VbControl::setTag(list, box->objectName());
    list->show();
    list->raise();
    if (byDownKey) {
        list->setCurrentItem(list->topLevelItem(0));
        list->setFocus(Qt::OtherFocusReason);
    }
}

void fEstMastEx::candidateListPick(int which) {
    const Candidate& c = kCandidates[which];
    auto* list = ctl<QTreeWidget>(QString::fromUtf16(c.list));
    bool& lock = which == 0 ? LockBukkenEvent : LockAddressEvent;
    lock = true;
    const QTreeWidgetItem* row = list->currentItem();
    ctl<VbTextBox>(QString::fromUtf16(c.box))->setText(row != nullptr ? row->text(0) : QString());
    if (which == 0)
        ctl<VbTextBox>(u"txtFuri"_qs)->setText(row != nullptr ? row->text(1) : QString());
    if (auto* owner = ctl<VbTextBox>(VbControl::tag(list))) {
        owner->setCursorPosition(int(owner->text().size()));
        owner->setFocus(Qt::OtherFocusReason);
    }
    lock = false;
}

// ---- furigana ----

QString fEstMastEx::GetImeReading(QWidget* box) const {
    auto* t = qobject_cast<VbTextBox*>(box);
    if (t == nullptr)
        return {};
    QString reading = t->imeReadString();
    reading.remove(QChar(0));
    const int limit = t->maxByteLength();
    if (limit <= 0 || VbString::LenB(t->text()) > limit)
        return {};
    return reading;
}

void fEstMastEx::FuriganaAppend(const QString& text) {
    auto* furi = ctl<VbTextBox>(u"txtFuri"_qs);
    const QString joined = furi->text() + text;
    const int limit = furi->maxByteLength();
    if (limit > 0 && VbString::LenB(joined) > limit)
        return;
    furi->setText(joined);
    furi->setCursorPosition(int(joined.size()));
}

// ---- postal code ----

void fEstMastEx::pbYubin_Click() {
    LockAddressEvent = true;
    SysLib::SearchPostalAddress(this, ctl<VbTextBox>(u"txtYubin"_qs), ctl<VbTextBox>(u"txtAddress1"_qs),
                                ctl<QWidget>(u"pbYubin"_qs), -1, -1, false, 1);
    LockAddressEvent = false;
}

// ---- wiring ----

bool fEstMastEx::locationEnterKey(QObject* watched) {
    auto* postal = ctl<VbTextBox>(u"txtYubin"_qs);
    if (watched == postal) {
        if (m_masterCallType != 2) {
            postal->setText(DetailTexts::postalCode(postal->text()));
            pbYubin_Click();
        }
        return true;
    }
    for (int which = 0; which < 2; ++which) {
        auto* list = ctl<QTreeWidget>(QString::fromUtf16(kCandidates[which].list));
        if (watched == list && ctl<VbTextBox>(VbControl::tag(list)) != nullptr) {
            candidateListPick(which);
            return true;
        }
    }
    for (VbComboBox* year : {ctl<VbComboBox>(u"cobTikuY"_qs), ctl<VbComboBox>(u"cobHikiY"_qs)})
        if (watched == year || (watched != nullptr && watched->parent() == year))
            return !EraYearCheck(year);
    return false;
}

void fEstMastEx::connectNameFields() {
    for (int which = 0; which < 2; ++which) {
        const Candidate& c = kCandidates[which];
        auto* box = ctl<VbTextBox>(QString::fromUtf16(c.box));
        auto* list = ctl<QTreeWidget>(QString::fromUtf16(c.list));
        bool* lock = which == 0 ? &LockBukkenEvent : &LockAddressEvent;
        onKeyPress(this, box, FieldKeys::Profile::NoApostrophe);
        connect(box, &VbTextBox::Change, this, [this, box, lock, which] {
            if (*lock)
                return;
            const QString before = box->text();
            strip(box);
            if (box->text() != before)
                return; // the strip's own change did the rest
            candidateListOpen(which, false);
        });
        connect(box, &VbTextBox::KeyDown, this, [this, list, which](int& key, int&) {
            if (key == 40)
                candidateListOpen(which, true);
            else if (key == 27)
                list->hide();
        });
        connect(box, &VbTextBox::LostFocus, this, [list] {
            if (QApplication::focusWidget() != list)
                list->hide();
        });
        list->installEventFilter(new ListKeys(this, list));
        connect(list, &QTreeWidget::itemDoubleClicked, this, [this, list, which] {
            if (ctl<VbTextBox>(VbControl::tag(list)) != nullptr)
                candidateListPick(which);
        });
    }

    // the furigana follows the name
    auto* name = ctl<VbTextBox>(u"txtBukken"_qs);
    auto* furi = ctl<VbTextBox>(u"txtFuri"_qs);
    auto clearWhenEmpty = [name, furi](int& key, int&) {
        if ((key == 46 || key == 8) && name->text().isEmpty())
            furi->clear();
    };
    connect(name, &VbTextBox::KeyDown, this, [this, name, clearWhenEmpty](int& key, int& shift) {
        clearWhenEmpty(key, shift);
        // with the input method off, a key typed without Ctrl gives its character
        m_nameKeyTyped = (shift & 2) == 0 && !name->testAttribute(Qt::WA_InputMethodEnabled);
    });
    connect(name, &VbTextBox::KeyUp, this, [this, clearWhenEmpty](int& key, int& shift) {
        clearWhenEmpty(key, shift);
        m_nameKeyTyped = false;
    });
    connect(name, &VbTextBox::KeyPress, this, [this](int& keyAscii) {
        const bool typed = m_nameKeyTyped;
        m_nameKeyTyped = false;
        if (typed && keyAscii > 31 && keyAscii != 127)
            FuriganaAppend(QString(QChar(char16_t(keyAscii))));
    });
    name->installEventFilter(new CommitWatcher(name, [this, name, furi] {
        const QString reading = GetImeReading(name);
        if (reading.isEmpty())
            return;
        if (furi->text().size() < kReadingMax && furi->text().size() + reading.size() < kReadingMax)
            FuriganaAppend(reading);
    }));

    // postal code
    auto* postal = ctl<VbTextBox>(u"txtYubin"_qs);
    connect(postal, &VbTextBox::LostFocus, this,
            [postal] { postal->setText(DetailTexts::postalCode(postal->text())); });
    connect(ctl<QPushButton>(u"pbYubin"_qs), &QPushButton::clicked, this, [this] { pbYubin_Click(); });
}
