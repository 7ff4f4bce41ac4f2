// The candidate lists under the detail boxes of fEstMastEx (property and address names,
// guarantee fees, agents): their keys and how they are filled.
#include <algorithm>

#include <QKeyEvent>
#include <QTreeWidget>

#include "core/log/cLogger2.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/AppError.h"
#include "property/register/fEstMastEx.h"
#include "property/register/fields/fEstMastEx_fields.h"
#include "platform/controls/InputText.h"

namespace EstFields {

// The list is the QObject parent, so this object is deleted together with it.
CandidateListKeys::CandidateListKeys(fEstMastEx* w, QTreeWidget* list) : QObject(list), m_window(w), m_list(list) {
    InputText::followFocus(list, {}, [list] { list->hide(); });
}

bool CandidateListKeys::eventFilter(QObject*, QEvent* e) {
    if (e->type() != QEvent::KeyPress)
        return false;
    // The list's tag holds the object name of the box it was last opened for, written by
    // openCandidateList.
    auto* owner = m_window->ctl<VbTextBox>(VbControl::tag(m_list));
    if (owner == nullptr)
        return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    // With no current item the index is -1, so Up then leaves the list just as it does from row 0.
    const bool firstRow = m_list->indexOfTopLevelItem(m_list->currentItem()) <= 0;
    if (key == Qt::Key_Escape || (key == Qt::Key_Up && firstRow)) {
        owner->setFocus(Qt::OtherFocusReason);
        m_list->hide();
        return true;
    }
    return false;
}

// Returns true when the query gave no record or failed, which is not the same as an empty list: a
// record with a blank first value adds no row but still makes the result false.
bool fillCandidateList(QTreeWidget* list, ldb::Database db, const QString& sql, int read,
                       const QString& procedure, int width) {
    width = std::max(width, read);
    list->clear();
    QList<QTreeWidgetItem*> rows;
    // The blank first row is added even after a failed query, so openCandidateList can rely on
    // topLevelItem(0).
    rows << new QTreeWidgetItem(QStringList(QList<QString>(width)));
    bool none = true;
    try {
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::ForwardOnly);
        for (; !rs.eof(); rs.moveNext()) {
            none = false;
            QStringList values;
            for (int i = 0; i < read; ++i) {
                const ldb::Field f = rs.field(i);
                values << (f.isNull() ? QString() : f.value().toString());
            }
            // Needs read to be at least 1, as front() on an empty list is undefined.
            if (values.front().isEmpty())
                continue;
            // With read 2 and width 3, one blank column is appended.
            while (values.size() < width)
                values << QString();
            rows << new QTreeWidgetItem(values);
        }
        rs.close();
    } catch (const AppError& e) {
        Logger().DebugOut(procedure, e.number(), e.description(), e.source());
        // Rows read before the error are still added, but the caller is told there were none.
        none = true;
    }
    list->addTopLevelItems(rows);
    return none;
}

int candidateLimit(const fEstMastEx* w) {
    return w->AllowLimitAutoComp == 1 && w->LimitAutoCompCount > 0 ? w->LimitAutoCompCount : 0;
}

void openCandidateList(fEstMastEx* w, QTreeWidget* list, QWidget* box, const QString& text, bool enabled,
                       bool byDownKey, const std::function<void()>& place, const std::function<bool()>& fill) {
    if (!enabled || w->MasterCallType() == 2)
        return;
    if (text.trimmed().isEmpty() && w->InputAutoComp == 1) {
        if (!byDownKey)
            list->hide();
        return;
    }
    if (!byDownKey && w->KeyInAutoComp == 1)
        return;
    place();
    // Down opens the list even if it holds just the blank row; typing hides it instead.
    if (fill() && !byDownKey) {
        list->hide();
        return;
    }
    VbControl::setTag(list, box->objectName());
    list->show();
    list->raise();
    // After typing, the focus is not moved to the list, so input can go on in the box.
    if (byDownKey) {
        list->setCurrentItem(list->topLevelItem(0));
        list->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace EstFields
