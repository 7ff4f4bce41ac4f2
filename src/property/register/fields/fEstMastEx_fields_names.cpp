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
#include "property/register/fields/NameReading.h"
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

} // namespace

// ---- candidate lists ----

bool fEstMastEx::BukkenNameListFill(const QString& text) {
    const int limit = candidateLimit(this);
    return fillCandidateList(ctl<QTreeWidget>(u"lvwBukken"_qs), windowDatabase(),
                             DetailTexts::candidateSql(u"物件名"_qs, u"物件名フリガナ"_qs, text, limit), 2,
                             u"fEstMastEx.lvwBukkenFill"_qs);
}

bool fEstMastEx::AddressListFill(const QString& text) {
    const int limit = candidateLimit(this);
    return fillCandidateList(ctl<QTreeWidget>(u"lvwAddress"_qs), windowDatabase(),
                             DetailTexts::candidateSql(u"住所1"_qs, QString(), text, limit), 1,
                             u"fEstMastEx.lvwAddressFill"_qs, 2);
}

void fEstMastEx::candidateListOpen(int which, bool byDownKey) {
    const Candidate& c = kCandidates[which];
    auto* box = ctl<VbTextBox>(QString::fromUtf16(c.box));
    auto* list = ctl<QTreeWidget>(QString::fromUtf16(c.list));
    const qint16 setting = which == 0 ? AutoCompBukken : AutoCompAddress;
    openCandidateList(
        this, list, box, box->text(), setting != 0, byDownKey, [&] { DropListMove(list, box); },
        [&] { return which == 0 ? BukkenNameListFill(box->text()) : AddressListFill(box->text()); });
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
    return t == nullptr ? QString() : EstFields::imeReading(t);
}

void fEstMastEx::FuriganaAppend(const QString& text) { EstFields::appendReading(ctl<VbTextBox>(u"txtFuri"_qs), text); }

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
        list->installEventFilter(new CandidateListKeys(this, list));
        connect(list, &QTreeWidget::itemDoubleClicked, this, [this, list, which] {
            if (ctl<VbTextBox>(VbControl::tag(list)) != nullptr)
                candidateListPick(which);
        });
    }

    // the furigana follows the name
    EstFields::followNameWithReading(ctl<VbTextBox>(u"txtBukken"_qs), ctl<VbTextBox>(u"txtFuri"_qs),
                                     [this](const QString& reading) {
                                         const qsizetype furi = ctl<VbTextBox>(u"txtFuri"_qs)->text().size();
                                         return furi < kReadingMax && furi + reading.size() < kReadingMax;
                                     });

    // postal code
    auto* postal = ctl<VbTextBox>(u"txtYubin"_qs);
    connect(postal, &VbTextBox::LostFocus, this,
            [postal] { postal->setText(DetailTexts::postalCode(postal->text())); });
    connect(ctl<QPushButton>(u"pbYubin"_qs), &QPushButton::clicked, this, [this] { pbYubin_Click(); });
}
