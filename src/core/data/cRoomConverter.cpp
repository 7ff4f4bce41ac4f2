/*
 * Translates between layout codes, texts and type names, and fills or searches list controls with
 * those names. ReadMadori loads the type table into m_items; the code conversions and
 * SetMadoriList load it through ensureLoaded when it is still missing. SplitMadori passes what it
 * parsed to GetMadoriCode, while GetMadoriText and SelectMadoriCode go through SplitMadoriCode.
 * Changing the database, path or password does not drop the loaded list; only ReadMadori or
 * setItems replaces it.
 */
#include "core/data/cRoomConverter.h"

#include <QComboBox>
#include <QListWidget>
#include <QRegularExpression>

#include "core/shellkt/OpenIfNone.h"
#include "platform/controls/VbComboBox.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Engine.h"
#include "platform/db/Workspace.h"
#include "platform/os/AppEnv.h"
#include "platform/text/VbString.h"
#include "platform/vb/VbError.h"

namespace {

const QString kSource = QStringLiteral("cRoomConverter");

// A whole number of a row as a 32-bit integer; Null is an error, as is a value beyond 32 bits.
qint32 wholeNumber(const ldb::Field& f) {
    if (f.isNull())
        throw VbError(94, QStringLiteral("Null の使い方が不正です。"), kSource);
    const qint64 v = f.toLong();
    if (v < INT32_MIN || v > INT32_MAX)
        throw VbError(6, VbError::describe(6), kSource);
    return qint32(v);
}

// Equal texts, ASCII letters compared without regard to case (other characters exactly).
bool equalIgnoringAsciiCase(const QString& a, const QString& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a.at(i).unicode(), y = b.at(i).unicode();
        if (x >= u'a' && x <= u'z')
            x = char16_t(x - 32);
        if (y >= u'a' && y <= u'z')
            y = char16_t(y - 32);
        if (x != y)
            return false;
    }
    return true;
}

int entryCount(QWidget* control) {
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->count();
    if (auto* list = qobject_cast<QListWidget*>(control))
        return list->count();
    return 0;
}

// Needs a valid index and a combo box or list box. entryCount returns 0 for other controls, so the
// search loop does not get here with one.
QString entryText(QWidget* control, int index) {
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->itemText(index);
    return static_cast<QListWidget*>(control)->item(index)->text();
}

void selectEntry(QWidget* control, int index) {
    if (auto* vb = qobject_cast<VbComboBox*>(control))
        vb->setListIndex(index);
    else if (auto* combo = qobject_cast<QComboBox*>(control))
        combo->setCurrentIndex(index);
    else if (auto* list = qobject_cast<QListWidget*>(control)) {
        list->setCurrentRow(index);
        if (index < 0)
            list->clearSelection();
    }
}

} // namespace

void cRoomConverter::setDatabase(const ldb::Database& db) {
    // The flag goes down first, so an assignment that throws leaves the converter on its own file.
    // An unset handle ends there too.
    m_callerDb = false;
    m_db = db;
    m_callerDb = m_db.isSet();
}

void cRoomConverter::setDatabasePath(const QString& path) {
    m_path = path;
    m_callerDb = false;
}

void cRoomConverter::setDatabasePassword(const QString& password) {
    m_password = password;
    m_callerDb = false;
}

void cRoomConverter::ReadMadori() {
    ldb::Database own;
    ldb::Database& db = m_callerDb ? m_db : own;
    if (!m_callerDb) {
        if (m_path.isEmpty())
            throw VbError(17, VbError::describe(17), kSource);
        own = ldb::Engine::instance().defaultWorkspace().openDatabase(
            AppEnv::nativePath(m_path), false, false,
            m_password.isEmpty() ? QString() : QStringLiteral(";pwd=") + m_password);
    }
    // A database the converter opened is closed on every way out; a given one stays open.
    struct Closer {
        // Refers to own and not db, so a handle given by the caller is not closed here. A
        // destructor that throws would end the program, hence the catch, which just lets go of the
        // handle.
        ldb::Database& d;
        ~Closer() {
            try {
                mShellKt::CloseObjects(d);
            } catch (...) {
                d = {};
            }
        }
    } closeOwn{own};
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM B_間取マスタ ORDER BY 表示順"),
                                         ldb::RecordsetKind::Snapshot);
    // Declared after closeOwn and therefore destroyed before it: the recordset closes while its
    // database is still open.
    RecordsetCloser close(rs);
    auto items = std::make_shared<cGroupItems>();
    for (int position = 1; !rs.eof(); ++position, rs.moveNext()) {
        auto item = items->Add(QString::number(position), VbString::Trim(rs[u"間取"].text()).toUpper());
        item->setNumber(wholeNumber(rs[u"間取番号"]));
        item->setOrder(wholeNumber(rs[u"表示順"]));
    }
    // Swapped in only after the last row was read, so an exception on the way leaves the old list
    // in m_items.
    m_items = std::move(items);
}

void cRoomConverter::ensureLoaded() {
    // Tests for a missing list, not an empty one: a table without rows is not read again on each
    // use.
    if (!m_items)
        ReadMadori();
}

int cRoomConverter::GetMadoriCode(int rooms, const QString& name) {
    // Tested before loading, so a name or room count that can give no code needs no database.
    if (name.isEmpty() || rooms < 1)
        return -1;
    ensureLoaded();
    const QString want = VbString::Trim(name);
    for (const auto& item : *m_items) {
        if (!equalIgnoringAsciiCase(VbString::Trim(item->Name()), want))
            continue;
        // The number must fit in two digits. Number 100 with 1 room would give 100, the same code
        // as number 0 with 2 rooms.
        if (item->Number() < 0 || item->Number() > 99)
            return -1;
        // Two rooms and number 5 give 1 * 100 + 5 = 105. The 64-bit product lets the test below
        // catch a result too large for int.
        const qint64 code = (qint64(rooms) - 1) * 100 + item->Number();
        if (code > INT32_MAX)
            throw VbError(6, VbError::describe(6), kSource);
        return int(code);
    }
    return -1;
}

void cRoomConverter::SplitMadoriCode(int code, int& rooms, QString& name) {
    if (code < 0)
        return;
    ensureLoaded();
    // 105 gives 2 rooms and number 5. rooms is set even if no type has that number; callers notice
    // by the unchanged name.
    rooms = code / 100 + 1;
    if (const auto item = m_items->findItem(2, code % 100))
        name = item->Name();
}

QString cRoomConverter::GetMadoriText(int code) {
    if (code < 0)
        return {};
    int rooms = 0;
    QString name;
    SplitMadoriCode(code, rooms, name);
    return !name.isEmpty() && rooms >= 1 ? QString::number(rooms) + name : QString();
}

int cRoomConverter::SplitMadori(const QString& text, int& rooms, QString& name) {
    rooms = 0;
    name.clear();
    // ASCII digits and Latin letters only: full-width forms are not a layout text.
    static const QRegularExpression layout(QStringLiteral("([0-9]+)([A-Za-z]+)"));
    try {
        const QRegularExpressionMatch m = layout.match(text);
        if (m.hasMatch()) {
            bool ok = false;
            // A digit run too long for int fails here, before rooms is assigned, so the answer is
            // -1 with rooms 0.
            const int n = m.captured(1).toInt(&ok);
            if (!ok)
                throw VbError(6, VbError::describe(6), kSource);
            rooms = n;
            name = m.captured(2);
        }
        return GetMadoriCode(rooms, name);
    } catch (const std::exception&) {
        return -1;
    }
}

void cRoomConverter::SetMadoriList(QWidget* control, bool blankFirst) {
    auto* combo = qobject_cast<QComboBox*>(control);
    auto* list = qobject_cast<QListWidget*>(control);
    if (!combo && !list)
        return;
    // Loaded before the control is cleared, so a failed load leaves its old entries.
    ensureLoaded();
    auto* vb = qobject_cast<VbComboBox*>(control);
    const auto add = [&](const QString& text) {
        if (vb)
            vb->addItem(text);
        else if (combo)
            combo->addItem(text);
        else
            list->addItem(text);
    };
    if (combo)
        combo->clear();
    else
        list->clear();
    if (blankFirst)
        add(QString());
    for (const auto& item : *m_items)
        add(item->Name());
}

int cRoomConverter::SelectMadoriName(QWidget* control, const QString& name, bool setSelection) {
    if (!control)
        return 0;
    int found = -1;
    // An empty name is not searched for, so a blank first entry is not matched and the result is
    // -1.
    if (!name.isEmpty()) {
        const int n = entryCount(control);
        for (int i = 0; i < n && found < 0; ++i)
            if (entryText(control, i) == name)
                found = i;
    }
    if (setSelection)
        selectEntry(control, found);
    return found;
}

int cRoomConverter::SelectMadoriCode(QWidget* control, int code, bool setSelection) {
    if (!control)
        return 0;
    int found = -1;
    if (code >= 0 && entryCount(control) > 0) {
        int rooms = 0;
        QString name;
        SplitMadoriCode(code, rooms, name);
        if (!name.isEmpty())
            found = SelectMadoriName(control, name, setSelection);
    }
    // For a known type SelectMadoriName has already selected. This call matters when it was not
    // reached: found is then -1 and the selection is cleared.
    if (setSelection)
        selectEntry(control, found);
    return found;
}
