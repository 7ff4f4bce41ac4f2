// fEstOverlap: the criteria boxes of the frame 重複判定条件: loading the kind's stored
// criteria, adding, deleting, changing, collecting and saving them, and the question at
// closing when they changed.

#include <QLabel>
#include <QPushButton>

#include "core/config/ConfigSetting.h"
#include "core/log/ErrorInfo.h"
#include "core/log/mLogData.h"
#include "datamaint/overlap/OverlapCriteria.h"
#include "datamaint/overlap/fEstOverlap.h"
#include "platform/controls/VbComboBox.h"
#include "platform/db/DataSource.h"
#include "platform/dialogs/MessageService.h"
#include "ui/grid/cGridManager.h"

namespace {

// Converts layout units at 15 to the pixel; integer division drops the remainder, so 9187 gives
// 612.
constexpr int px(int twips) { return twips / 15; }
const QString kTitle = QStringLiteral("重複チェック項目設定");

// Names a control as an array element: "pbDel" with 3 gives "pbDel(3)".
QString element(const char* name, int i) { return QString::fromUtf8(name) + u'(' + QString::number(i) + u')'; }

} // namespace

void fEstOverlap::buildCriteriaFrame(QWidget* frame) {
    auto* caption = new QLabel(QStringLiteral("重複判定項目"), frame);
    caption->setObjectName(QStringLiteral("lblFileds"));
    caption->setGeometry(px(360), px(450), px(1600), px(300));
    m_fieldsBox = new VbComboBox(QStringLiteral("cmbFields"), frame);
    m_fieldsBox->setGeometry(px(1980), px(420), px(1740), px(300) + 4);
    auto* add = new QPushButton(QStringLiteral(" 追加"), frame);
    add->setObjectName(QStringLiteral("pbAdd"));
    add->setGeometry(px(3720), px(420), px(855), px(300) + 4);
    connect(add, &QPushButton::clicked, this, &fEstOverlap::pbAdd_Click);
    m_kindCaption = new QLabel(QStringLiteral("種別"), frame);
    m_kindCaption->setObjectName(QStringLiteral("lbl種別"));
    m_kindCaption->setGeometry(px(9187), px(450), px(600), px(300));
    m_kindLabel = new QLabel(frame);
    m_kindLabel->setObjectName(QStringLiteral("lblSyubetu"));
    m_kindLabel->setGeometry(px(9825), px(420), px(1500), px(300));
    m_kindCaption->hide();
    m_kindLabel->hide();
    // Boxes 0 to 3 form the upper row and 4 to 7 the lower. For i = 5, top is 1440 and left is 360
    // + 1 * 2880 = 3240, so the delete button stands at pixel 216, 96 and its box at pixel 272.
    // All start hidden, because a hidden box is what pbAdd_Click takes as a free place.
    for (int i = 0; i < 8; ++i) {
        const int top = i < 4 ? 960 : 1440;
        const int left = 360 + (i % 4) * 2880;
        auto* del = new QPushButton(QStringLiteral(" 削除"), frame);
        del->setObjectName(element("pbDel", i));
        del->setGeometry(px(left), px(top), px(855), px(300) + 4);
        del->hide();
        connect(del, &QPushButton::clicked, this, [this, i] { pbDel_Click(i); });
        m_deletes[std::size_t(i)] = del;
        auto* box = new VbComboBox(element("cmbField", i), frame);
        box->setGeometry(px(left + 840), px(top), px(1740), px(300) + 4);
        box->hide();
        connect(box, &VbComboBox::Click, this, [this, i] { cmbField_Click(i); });
        m_fields[std::size_t(i)] = box;
    }
    // Never shown: it holds the column name at the same index at which the visible boxes hold the
    // caption, so a list index translates between the two.
    m_keys = new VbComboBox(QStringLiteral("cmbKeys"), frame);
    m_keys->hide();
}

// Exact comparison, first match. The -1 for an unknown name can go straight to setListIndex, where
// it means no selection.
int fEstOverlap::FindKeyIndex(const VbComboBox& box, const QString& text) {
    for (int i = 0; i < box.listCount(); ++i)
        if (box.list(i) == text)
            return i;
    return -1;
}

// Keeps m_previous in step with the box, since cmbField_Click falls back to it when a choice is
// refused. m_lastCriterion is left to the caller.
void fEstOverlap::showCriterion(int index, int position) {
    m_fields[std::size_t(index)]->setListIndex(position);
    m_fields[std::size_t(index)]->show();
    m_deletes[std::size_t(index)]->show();
    m_previous[std::size_t(index)] = position;
}

void fEstOverlap::hideCriterion(int index) {
    m_fields[std::size_t(index)]->setListIndex(-1);
    m_fields[std::size_t(index)]->hide();
    m_deletes[std::size_t(index)]->hide();
    m_previous[std::size_t(index)] = -1;
}

// Refills all ten boxes for the current kind, so m_syubetu must be set first. m_filling stays on
// throughout, so that selections made here skip the duplicate check in cmbField_Click.
void fEstOverlap::LoadOverlapItems() {
    m_filling = true;
    QList<VbComboBox*> boxes(m_fields.begin(), m_fields.end());
    boxes << m_fieldsBox << m_keys;
    for (VbComboBox* b : boxes)
        b->clear();
    for (int i = 0; i < 8; ++i)
        hideCriterion(i);
    // The two modes take part in deciding which columns are offered. keys and captions are read as
    // pairs: entry i of one belongs to entry i of the other.
    const OverlapCriteria::Offered offered =
        OverlapCriteria::offered(*m_gridManager, m_syubetu, ConfigSetting.BCodeMode, ConfigSetting.WalkMode);
    for (int i = 0; i < offered.keys.size(); ++i) {
        m_keys->addItem(offered.keys[i]);
        for (VbComboBox* b : boxes)
            if (b != m_keys)
                b->addItem(offered.captions[i]);
    }
    for (VbComboBox* b : boxes)
        b->setListIndex(-1);
    // Stays empty when the load throws; after the error message the form then goes on with no
    // criteria shown and an empty saved list.
    QString stored;
    try {
        ldb::Database db = m_data->database();
        stored = OverlapCriteria::load(db, m_syubetu);
    } catch (const std::exception& e) {
        showError(e, errorReportBox(QStringLiteral("fEstOverlap.LoadOverlapItems")));
    }
    m_lastCriterion = -1;
    const QStringList pieces = stored.split(u'|', Qt::SkipEmptyParts);
    for (int i = 0; i < pieces.size() && i < OverlapCriteria::kMaxCriteria; ++i) {
        // A stored column that is no longer offered gives position -1: its box is shown blank and
        // still takes a place. With "A|X|B" and X not offered, the boxes read A, blank, B, and
        // GetOverlapItems collects "A|B", which counts as a change.
        showCriterion(i, FindKeyIndex(*m_keys, pieces[i]));
        m_lastCriterion = i;
    }
    // Keeps the text as stored, not a list rebuilt from the boxes, because GetOverlapItems
    // compares against exactly this string.
    m_savedCriteria = stored;
    m_filling = false;
}

bool fEstOverlap::GetOverlapItems(QString& list) const {
    QStringList names;
    for (int j = 0; j <= m_lastCriterion; ++j) {
        const VbComboBox* box = m_fields[std::size_t(j)];
        // Blank boxes are passed over, so the list can hold fewer names than there are boxes
        // shown.
        if (box->text().isEmpty() || box->listIndex() < 0)
            continue;
        names << m_keys->list(box->listIndex());
    }
    // With nothing selected, the criteria count as changed only if some were saved before.
    if (names.isEmpty())
        return !m_savedCriteria.isEmpty();
    list = names.join(u'|');
    return list != m_savedCriteria;
}

// Adds the entry chosen in cmbFields as the next criterion, unless nothing is chosen, all eight
// places are taken or the caption is already shown.
void fEstOverlap::pbAdd_Click() {
    if (m_fieldsBox->listIndex() < 0)
        return;
    if (m_lastCriterion >= 7) {
        MsgBox::show(QStringLiteral("これ以上項目を追加できません。"), MsgBox::vbOKOnly | MsgBox::vbCritical, kTitle, this);
        return;
    }
    const QString caption = m_fieldsBox->text();
    for (int j = 0; j <= m_lastCriterion; ++j) {
        const QString shown = m_fields[std::size_t(j)]->text();
        if (!shown.isEmpty() && shown == caption) {
            MsgBox::show(QStringLiteral("[ ") + caption + QStringLiteral(" ] は既に設定されています。追加できません。"),
                         MsgBox::vbOKOnly | MsgBox::vbCritical, kTitle, this);
            return;
        }
    }
    m_filling = true;
    for (int i = 0; i < 8; ++i) {
        // The shown boxes are contiguous from 0, so the first hidden one is the place after
        // m_lastCriterion. isHidden tells whether the box itself was hidden, whatever the
        // visibility of its parent window.
        if (m_fields[std::size_t(i)]->isHidden()) {
            showCriterion(i, m_fieldsBox->listIndex());
            m_lastCriterion = i;
            break;
        }
    }
    m_filling = false;
    m_save->setFocus();
}

void fEstOverlap::pbDel_Click(int index) {
    if (m_lastCriterion < 0 || index > m_lastCriterion)
        return;
    if (MsgBox::show(QStringLiteral("[ ") + m_fields[std::size_t(index)]->text()
                         + QStringLiteral(" ] を判定項目から削除します。よろしいですか？"),
                     MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, kTitle, this)
        != MsgBox::vbYes)
        return;
    // While the selections move down, two neighbours briefly hold the same entry; without
    // m_filling the duplicate check would refuse the move.
    m_filling = true;
    // Closes the gap so that the shown boxes stay contiguous. Deleting 1 from A, B, C, D copies C
    // into box 1 and D into box 2; box 3 takes the empty selection of box 4, is then hidden as the
    // last criterion, and m_lastCriterion goes from 3 to 2.
    for (int k = index; k < 7; ++k) {
        m_fields[std::size_t(k)]->setListIndex(m_fields[std::size_t(k + 1)]->listIndex());
        m_previous[std::size_t(k)] = m_fields[std::size_t(k)]->listIndex();
    }
    hideCriterion(m_lastCriterion);
    --m_lastCriterion;
    m_filling = false;
}

// Refuses an entry that another shown box already holds and puts the former one back. Positions
// can be compared directly because every box lists the same entries in the same order.
void fEstOverlap::cmbField_Click(int index) {
    VbComboBox* box = m_fields[std::size_t(index)];
    const int position = box->listIndex();
    if (!m_filling && position >= 0) {
        for (int j = 0; j <= m_lastCriterion; ++j) {
            if (j != index && m_fields[std::size_t(j)]->listIndex() == position) {
                MsgBox::show(QStringLiteral("[ ") + box->text()
                                 + QStringLiteral(" ] は既に設定されています。選択をキャンセルします。"),
                             MsgBox::vbOKOnly | MsgBox::vbCritical, kTitle, this);
                // The restoring selection must not be checked as if the user had made it.
                m_filling = true;
                box->setListIndex(m_previous[std::size_t(index)]);
                m_filling = false;
                return;
            }
        }
    }
    // Reached for accepted choices and for those made under m_filling, so the fallback follows the
    // box in both cases.
    m_previous[std::size_t(index)] = box->listIndex();
}

bool fEstOverlap::SaveOverlapItems() {
    QString list;
    // The result is ignored: an unchanged list is saved again, and with no criterion selected the
    // list stays empty and is saved as such.
    GetOverlapItems(list);
    try {
        ldb::Database db = m_data->database();
        OverlapCriteria::save(db, m_syubetu, list);
    } catch (const std::exception& e) {
        showError(e, errorReportBox(QStringLiteral("fEstOverlap.SaveOverlapItems")));
        return false;
    }
    // Set only after the store accepted the list, so that after a failed save the criteria still
    // count as changed and closing asks again.
    m_savedCriteria = list;
    mLogData::Write(QStringLiteral("重複項目保存"), QStringLiteral("物件マスタ"), QStringLiteral("重複チェック"));
    return true;
}

void fEstOverlap::pbSave_Click() {
    if (MsgBox::show(QStringLiteral("重複チェック項目を保存しますか？"), MsgBox::vbYesNo | MsgBox::vbQuestion,
                     QStringLiteral("重複チェック項目"), this)
        == MsgBox::vbYes)
        SaveOverlapItems();
}

// True when the window may close.
bool fEstOverlap::QueryUnload() {
    m_closeCancelled = false;
    QString list;
    if (!GetOverlapItems(list))
        return true;
    // The window may be hidden when it is asked to close; the question needs it on screen.
    show();
    switch (MsgBox::show(QStringLiteral("判定項目が変更されています。保存しますか？"),
                         MsgBox::vbYesNoCancel | MsgBox::vbExclamation, QStringLiteral("重複チェック項目"), this)) {
    case MsgBox::vbYes:
        if (SaveOverlapItems())
            return true;
        // refused (told): the window stays with the unsaved criteria
        m_closeCancelled = true;
        return false;
    // The changes are dropped by closing; the stored list is not touched.
    case MsgBox::vbNo: return true;
    default: m_closeCancelled = true; return false;
    }
}
