// fTouMast: the building name, its reading and 住所1 with their candidate lists
// (lvwBukken, lvwAddress) and the guarantee fee with lvwHosho. A list holds an empty
// first row and the distinct stored values of 棟マスタ that contain the typed text (the
// text enters the LIKE pattern as a quoted literal; "*", "?" and "#" stay wildcards);
// its Tag names the box that opened it, and the focus stays in the box while typing.
// The reading takes the kana of every input-method commit into the name and, with the
// input method off, each character typed; an append that would pass its limit is
// dropped whole.

#include <QApplication>
#include <QKeyEvent>
#include <QToolButton>
#include <QTreeWidget>

#include "building/fTouMast.h"
#include "core/input/FieldKeys.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/text/VbString.h"
#include "property/register/fields/CandidateList.h"
#include "property/register/fields/DetailTexts.h"
#include "property/register/fields/NameReading.h"
#include "core/input/cAsciiCode.h"
#include "platform/controls/InputText.h"

namespace {

// Limit for the length of the reading and the name taken together; see the check at the end of
// NameFieldsConnect.
constexpr int kReadingMax = 255;

} // namespace

// 0 stands for no limit set: either the switch is not 1 or the count is not positive. A count of
// 50 with the switch at 1 gives 50.
int fTouMast::CandidateLimit() const {
    return Setting.AllowLimitAutoComp == 1 && Setting.LimitAutoCompCount > 0 ? Setting.LimitAutoCompCount : 0;
}

// Returns true when there is nothing to offer, which CandidateListOpen takes as its sign to hide
// the list. Two columns are filled, since CandidatePick takes the name from column 0 and the
// reading from column 1.
bool fTouMast::NameListQuery(const QString& text) {
    return EstFields::fillCandidateList(
        ctl<QTreeWidget>(u"lvwBukken"_qs), *m_workDb,
        DetailTexts::buildingCandidateSql(u"棟物件名"_qs, u"棟物件名フリガナ"_qs, text, CandidateLimit()), 2,
        u"fTouMast.NameListQuery"_qs);
}

// One column, as an address has no reading to go with it. The result has the same sense as in
// NameListQuery.
bool fTouMast::AddressListQuery(const QString& text) {
    return EstFields::fillCandidateList(ctl<QTreeWidget>(u"lvwAddress"_qs), *m_workDb,
                                        DetailTexts::buildingCandidateSql(u"住所1"_qs, QString(), text, CandidateLimit()),
                                        1, u"fTouMast.AddressListQuery"_qs);
}

bool fTouMast::HoshoListQuery(const QString& text) {
    return EstFields::fillCandidateList(
        ctl<QTreeWidget>(u"lvwHosho"_qs), *m_workDb,
        DetailTexts::buildingCandidateSql(u"保証会社利用料"_qs, QString(), text, CandidateLimit()), 1,
        u"fTouMast.HoshoListQuery"_qs);
}

// Called with byDownKey false for each change of the text and true for the Down key. The key
// overrides the settings that keep the list closed while typing and also opens a list without
// matches, but it does not override the switch that turns the list off.
void fTouMast::CandidateListOpen(QTreeWidget* list, VbTextBox* box, bool byDownKey) {
    const QString name = list->objectName();
    const int enabled = name == u"lvwBukken" ? Setting.AutoBukken
                        : name == u"lvwAddress" ? Setting.AutoAddress
                                                : Setting.AutoHosho;
    if (enabled == 0)
        return;
    // With this setting an empty box offers nothing. Typing that empties the box therefore also
    // closes a list left open from the text before.
    if (box->text().trimmed().isEmpty() && Setting.InputAutoComp == 1) {
        if (!byDownKey)
            list->hide();
        return;
    }
    // With this setting typing does not open the list; the Down key is the way in.
    if (!byDownKey && Setting.KeyInAutoComp == 1)
        return;
    SuggestListPlace(list, box);
    const bool none = name == u"lvwBukken"    ? NameListQuery(box->text())
                      : name == u"lvwAddress" ? AddressListQuery(box->text())
                                              : HoshoListQuery(box->text());
    if (none && !byDownKey) {
        list->hide();
        return;
    }
    // Set before the list is shown, because CandidatePick, CandidateListKey and the double-click
    // handler find the box to fill through this Tag.
    VbControl::setTag(list, box->objectName());
    list->show();
    list->raise();
    if (byDownKey) {
        // Starting on the first row means that one press of Up leads straight back to the box, as
        // CandidateListKey treats Up on that row as leaving.
        list->setCurrentItem(list->topLevelItem(0));
        list->setFocus(Qt::OtherFocusReason);
    }
}

void fTouMast::CandidatePick(QTreeWidget* list) {
    auto* owner = ctl<VbTextBox>(VbControl::tag(list));
    const QTreeWidgetItem* row = list->currentItem();
    const QString name = list->objectName();
    // The lock keeps the Change handlers from querying and opening the list again for the text set
    // here. It has to be released before returning, or typing would no longer open a list.
    m_listLock = true;
    if (owner != nullptr) {
        // The empty first row, or no current row, clears the box. For the building name the
        // reading is replaced as well, so name and reading stay a pair from the same row.
        owner->setText(row != nullptr ? row->text(0) : QString());
        if (name == u"lvwBukken")
            ctl<VbTextBox>(u"txtFuri"_qs)->setText(row != nullptr ? row->text(1) : QString());
        owner->setCursorPosition(int(owner->text().size()));
        owner->setFocus(Qt::OtherFocusReason);
    }
    m_listLock = false;
    list->hide();
}

bool fTouMast::CandidateListKey(QObject* watched, QKeyEvent* e) {
    for (const QString& name : {u"lvwBukken"_qs, u"lvwAddress"_qs, u"lvwHosho"_qs}) {
        auto* list = ctl<QTreeWidget>(name);
        // Events can arrive from the tree or from its viewport, so both count as the list.
        if (list == nullptr || (watched != list && watched != list->viewport()))
            continue;
        auto* owner = ctl<VbTextBox>(VbControl::tag(list));
        if (owner == nullptr)
            return false;
        // No current row counts as the first row. Up on the second row is not caught here, so the
        // tree moves to the first row itself; the next Up returns to the box.
        const bool firstRow = list->currentItem() == nullptr || list->indexOfTopLevelItem(list->currentItem()) <= 0;
        if ((e->key() == Qt::Key_Up && firstRow) || e->key() == Qt::Key_Escape) {
            list->hide();
            owner->setFocus(Qt::OtherFocusReason);
            // True consumes the key, so the tree does not act on it as well. Keys that are not
            // handled return false and keep their normal effect in the tree.
            return true;
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            CandidatePick(list);
            return true;
        }
        return false;
    }
    return false;
}

void fTouMast::FuriAppend(const QString& text) { EstFields::appendReading(ctl<VbTextBox>(u"txtFuri"_qs), text); }

QString fTouMast::GetImeReadString(VbTextBox* box) const { return EstFields::imeReading(box); }

void fTouMast::NameFieldsConnect() {
    // The building name lies on the first page: its focus turns to that page.
    connect(ctl<VbTextBox>(u"txtBukkenName"_qs), &VbTextBox::GotFocus, this, [this] {
        // Skipped when the first page is already chosen, so returning to the name does not turn
        // the page again.
        if (!ctl<QToolButton>(u"rbnSelect"_qs, 0)->isChecked())
            PageSelect(0);
    });
    struct Field {
        const char16_t* box;
        const char16_t* list;
    };
    static constexpr Field fields[] = {
        {u"txtBukkenName", u"lvwBukken"}, {u"txtAddress1", u"lvwAddress"}, {u"txtHoshoCharge", u"lvwHosho"}};
    for (const Field& f : fields) {
        auto* box = ctl<VbTextBox>(QString::fromUtf16(f.box));
        auto* list = ctl<QTreeWidget>(QString::fromUtf16(f.list));
        const bool hosho = QStringView(f.box) == u"txtHoshoCharge";
        connect(box, &VbTextBox::KeyPress, this, [box, hosho](int& keyAscii) {
            cAsciiCode filter;
            FieldKeys::apply(filter, hosho ? FieldKeys::Profile::EnterOnly : FieldKeys::Profile::NoApostrophe,
                             box->text(), keyAscii);
        });
        connect(box, &VbTextBox::Change, this, [this, box, list] {
            // Text set by code, by a pick or while m_locks is set, must not open a list.
            if (m_listLock || m_locks)
                return;
            const QString before = box->text();
            mShellKt::StripForbiddenChars(box, 0);
            if (box->text() != before)
                return; // the strip's own change did the rest
            CandidateListOpen(list, box, false);
        });
        connect(box, &VbTextBox::KeyDown, this, [this, box, list](int& key, int&) {
            // 40 is the Down key and 27 is Escape. Escape here closes the list while the focus is
            // still in the box.
            if (key == 40)
                CandidateListOpen(list, box, true);
            else if (key == 27)
                list->hide();
        });
        connect(box, &VbTextBox::LostFocus, this, [list] {
            QWidget* to = QApplication::focusWidget();
            // Focus passing to the list or to a direct child such as its viewport is no reason to
            // hide it. Without this test the Down key would open the list and lose it in the same
            // step.
            if (to != list && (to == nullptr || to->parentWidget() != list))
                list->hide();
        });
        list->installEventFilter(this);
        // A candidate list closes when the user leaves it.
        InputText::followFocus(list, {}, [list] { list->hide(); });
        connect(list, &QTreeWidget::itemDoubleClicked, this, [this, list] {
            // A list that has no box in its Tag ignores the double-click.
            if (ctl<VbTextBox>(VbControl::tag(list)) != nullptr)
                CandidatePick(list);
        });
    }
    // These two boxes have no candidate list, so their changes just strip the forbidden
    // characters.
    for (const QString& name : {u"txtFuri"_qs, u"txtAddress2"_qs})
        connect(ctl<VbTextBox>(name), &VbTextBox::Change, this,
                [this, name] { mShellKt::StripForbiddenChars(ctl(name), 0); });

    // The reading follows the name.
    EstFields::followNameWithReading(ctl<VbTextBox>(u"txtBukkenName"_qs), ctl<VbTextBox>(u"txtFuri"_qs),
                                     [this](const QString&) {
                                         // Both lengths are read at the moment of the check.
                                         // Example: a reading of 100 and a name of 154 make 254
                                         // and pass; with a name of 155 the sum reaches 255 and
                                         // the check fails.
                                         const qsizetype furi = ctl<VbTextBox>(u"txtFuri"_qs)->text().size();
                                         const qsizetype name = ctl<VbTextBox>(u"txtBukkenName"_qs)->text().size();
                                         return furi < kReadingMax && furi + name < kReadingMax;
                                     });
}
