// fTouMast: the field editors of the access rows and a few single fields.
// The minute, distance, line and station boxes are plain text boxes; while one has the
// focus the drop-down of its column (cobBus, cobWalk, cobDistance, cobBusStpTm,
// cobTrain, cobStation) lies over it, shared with the property register through
// AccessOverlay. Key filters use the register's profiles (FieldKeys): minutes,
// distances, unit counts and the number boxes take half-width digits only (a paste is
// filtered character by character), the line and station lists take no typing at all.
// The kind combo switches the window to another kind of building.

#include <QToolButton>

#include "building/fTouMast.h"
#include "core/config/ConfigSetting.h"
#include "core/input/FieldKeys.h"
#include "core/input/cAsciiCode.h"
#include "core/input/cTabOrder.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_masters.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/controls/VbControl.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbFormat.h"
#include "property/register/fields/DetailTexts.h"
#include "property/search/YearInput.h"
#include "property/register/fields/AccessOverlay.h"
#include "settings/mShellKt_rank.h"

using FieldKeys::Profile;

namespace {

void filterWith(QObject* ctx, QWidget* field, Profile profile) {
    auto run = [field, profile](int& keyAscii) {
        cAsciiCode filter;
        QString text;
        if (auto* t = qobject_cast<VbTextBox*>(field))
            text = t->text();
        else if (auto* c = qobject_cast<VbComboBox*>(field))
            text = c->text();
        FieldKeys::apply(filter, profile, text, keyAscii);
    };
    if (auto* t = qobject_cast<VbTextBox*>(field))
        QObject::connect(t, &VbTextBox::KeyPress, ctx, run);
    else if (auto* c = qobject_cast<VbComboBox*>(field))
        QObject::connect(c, &VbComboBox::KeyPress, ctx, run);
}

void stripOnChange(QObject* ctx, QWidget* field) {
    auto run = [field] { mShellKt::StripForbiddenChars(field, 0); };
    if (auto* t = qobject_cast<VbTextBox*>(field))
        QObject::connect(t, &VbTextBox::Change, ctx, run);
    else if (auto* c = qobject_cast<VbComboBox*>(field))
        QObject::connect(c, &VbComboBox::Change, ctx, run);
}

const QString kKindPrompt = QStringLiteral(
    "物件情報が変更されています。\r\nこのまま操作を続行すると変更した情報は失われます。\r\n\r\n操作を中止する場合は「いいえ」をクリックしてください。");

} // namespace

void fTouMast::FieldEditorsConnect() {
    struct Column {
        const char16_t* box;
        const char16_t* combo;
        int count;
    };
    static constexpr Column columns[] = {{u"txtTrain", u"cobTrain", 3},       {u"txtStation", u"cobStation", 3},
                                         {u"txtBus", u"cobBus", 3},           {u"txtWalk", u"cobWalk", 3},
                                         {u"txtDistance", u"cobDistance", 3}, {u"txtBusStpTm", u"cobBusStpTm", 0}};
    for (const Column& c : columns) {
        auto* combo = ctl<VbComboBox>(QString::fromUtf16(c.combo));
        AccessOverlay::detach(combo);
        connect(combo, &VbComboBox::LostFocus, this, [this, combo] { AccessOverlay::hide(*m_tabOrder, this, combo); });
        QList<VbTextBox*> boxes;
        if (c.count == 0)
            boxes << ctl<VbTextBox>(QString::fromUtf16(c.box));
        for (int r = 0; r < c.count; ++r)
            boxes << ctl<VbTextBox>(QString::fromUtf16(c.box), r);
        for (VbTextBox* box : boxes) {
            QSizePolicy policy = box->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            box->setSizePolicy(policy);
            const bool station = QStringView(c.box) == u"txtStation";
            connect(box, &VbTextBox::GotFocus, this, [this, box, combo, station] {
                if (station) {
                    const int line = int(VbConvert::Val(ctl<VbTextBox>(u"txtTrain"_qs, AccessOverlay::rowOf(box))->tag()));
                    AccessOverlay::stationListFill(combo, line - 1);
                }
                m_overlayShowing = true;
                AccessOverlay::show(*m_tabOrder, box, combo);
                m_overlayShowing = false;
            });
        }
        const bool pickOnly = QStringView(c.combo) == u"cobTrain" || QStringView(c.combo) == u"cobStation";
        filterWith(this, combo, pickOnly ? Profile::PickOnly : Profile::Digits);
        if (pickOnly)
            stripOnChange(this, combo);
    }
    auto* train = ctl<VbComboBox>(u"cobTrain"_qs);
    connect(train, &VbComboBox::Click, this, [this] {
        if (!m_overlayShowing)
            AccessOverlay::linePicked(this);
    });
    connect(train, &VbComboBox::Change, this, [this, train] {
        if (!m_overlayShowing && train->text().isEmpty())
            AccessOverlay::linePicked(this);
    });

    for (const QString& name : {u"txtBusStpDs"_qs, u"txtTouKosuu"_qs, u"txtTouNo"_qs, u"txtBukkenNo"_qs})
        filterWith(this, ctl(name), Profile::Digits);
    // The key boxes: the code takes anything but "'"; pasted "|", "'" and "[" go.
    filterWith(this, ctl(u"txtTouCode"_qs), Profile::NoApostrophe);
    for (const QString& name : {u"txtTouKosuu"_qs, u"txtTouNo"_qs, u"txtTouCode"_qs, u"txtBukkenNo"_qs, u"cobRank"_qs})
        stripOnChange(this, ctl(name));
    auto* stopName = ctl<VbComboBox>(u"cobBusStpNm"_qs);
    filterWith(this, stopName, Profile::EnterOnly);
    stripOnChange(this, stopName);
    connect(stopName, &VbComboBox::DropDown, this, [stopName] {
        if (stopName->listCount() > 0)
            return;
        ldb::Database none;
        mShellKt::FillRankCombo(stopName, 31, none);
    });

    connect(ctl<VbComboBox>(u"cmbSyubetu"_qs), &VbComboBox::Click, this, [this] { cmbSyubetu_Click(); });
    AttributeFieldsConnect();
    CommentFieldsConnect();
    PhotoBoxesConnect();
    NameFieldsConnect();
}

void fTouMast::AttributeFieldsConnect() {
    // Free-text attributes: Enter is swallowed, "|", "'" and "[" are stripped.
    for (const QString& name : {u"cobHeyaType"_qs, u"cobKouzou"_qs, u"cobBusStpSyu"_qs, u"cobBusStp"_qs,
                                u"cobChusya"_qs, u"cobHoken"_qs, u"cobKikan"_qs, u"cobKeiyakuKikan"_qs,
                                u"cobKoushin"_qs, u"cmbKoushinryo"_qs, u"cobTorihiki"_qs, u"cobGakku(0)"_qs,
                                u"cobGakku(1)"_qs}) {
        filterWith(this, ctl(name), Profile::EnterOnly);
        stripOnChange(this, ctl(name));
    }
    for (const QString& name : {u"cobKaidate"_qs, u"cobTikuM"_qs, u"txtHokenryo"_qs})
        stripOnChange(this, ctl(name));
    for (const QString& name : {u"cobKaidate"_qs, u"cobTikuM"_qs, u"txtHokenryo"_qs, u"txtGakkuKyori(0)"_qs,
                                u"txtGakkuKyori(1)"_qs})
        filterWith(this, ctl(name), Profile::Digits);

    // The year built: digits and era letters; a picked item ("R02  | 2020") keeps its
    // code; leaving checks it through the era table and keeps the era code.
    auto* year = ctl<VbComboBox>(u"cobTikuY"_qs);
    filterWith(this, year, Profile::EraYear);
    auto cutPicked = [year] {
        const QString t = year->text();
        const qsizetype blank = t.indexOf(u' ');
        if (t.contains(u'|') && blank >= 0)
            year->setText(t.left(blank));
    };
    connect(year, &VbComboBox::Change, this, [year, cutPicked] {
        cutPicked();
        mShellKt::StripForbiddenChars(year, 0);
    });
    connect(year, &VbComboBox::LostFocus, this, cutPicked);
    connect(year, &VbComboBox::Validate, this, [this](bool& cancel) { cancel = !TikuYearCheck(); });
    year->setToolTip(QStringLiteral("築年は和暦に変換されます"));

    auto* month = ctl<VbComboBox>(u"cobTikuM"_qs);
    connect(month, &VbComboBox::LostFocus, this, [month] {
        if (!month->text().isEmpty())
            month->setText(QStringLiteral("%1").arg(int(VbConvert::Val(month->text())), 2, 10, QLatin1Char('0')));
    });

    auto* type = ctl<VbComboBox>(u"cobHeyaType"_qs);
    auto* structure = ctl<VbComboBox>(u"cobKouzou"_qs);
    connect(type, &VbComboBox::LostFocus, this, [type, structure] {
        if (structure->text().isEmpty())
            structure->setText(DetailTexts::defaultStructure(type->text()));
    });

    // The fire-insurance fee is edited as a plain number and shown as money.
    auto* fee = ctl<VbTextBox>(u"txtHokenryo"_qs);
    connect(fee, &VbTextBox::GotFocus, this, [fee] {
        if (!fee->text().isEmpty())
            fee->setText(QString::number(VbFormat::moneyValue(fee->text()), 'g', 15));
    });
    connect(fee, &VbTextBox::LostFocus, this, [fee] {
        if (!fee->text().isEmpty())
            fee->setText(VbFormat::Format(VbFormat::moneyValue(fee->text()), u"Currency"));
    });

    for (int i = 0; i < 2; ++i) {
        auto* distance = ctl<VbTextBox>(u"txtGakkuKyori"_qs, i);
        connect(distance, &VbTextBox::GotFocus, this, [distance] { VbControl::setBackColor(distance, 0xFFFFA0); });
        connect(distance, &VbTextBox::LostFocus, this, [distance] { VbControl::setBackColor(distance, 0xC0FFFF); });
    }
    // The second page comes to the front with its first field.
    connect(ctl<VbComboBox>(u"cobGakku(0)"_qs), &VbComboBox::GotFocus, this, [this] {
        if (Syubetu != 1)
            ctl<QToolButton>(u"rbnSelect"_qs, 1)->click();
    });
    connect(ctl<VbComboBox>(u"cobTorihiki"_qs), &VbComboBox::GotFocus, this, [this] {
        if (Syubetu == 1)
            ctl<QToolButton>(u"rbnSelect"_qs, 1)->click();
    });
}

bool fTouMast::TikuYearCheck() {
    auto* year = ctl<VbComboBox>(u"cobTikuY"_qs);
    const YearInput::Result r = YearInput::test(year->text(), true);
    if (r.text != year->text())
        year->setText(r.text);
    if (r.accepted)
        return true;
    YearInput::showRefusal(r.message, this);
    return false;
}

void fTouMast::cmbSyubetu_Click() {
    auto* kinds = ctl<VbComboBox>(u"cmbSyubetu"_qs);
    const int kind = kinds->listIndex();
    if (kind < 0 || kind == Syubetu)
        return;
    if (CheckModified(TouEditMode) != 0) {
        show();
        const int answer = MsgBox::show(kKindPrompt, MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                                        u"変更内容未登録"_qs, this);
        if (answer == MsgBox::vbNo) {
            // Setting the index back clicks again; the kind is then the current one.
            kinds->setListIndex(Syubetu);
            return;
        }
    }
    SyubetuChange = true;
    Syubetu = kind;
    TouListQuery();
    TouEditMode = 0;
    ButtonStateSet(true, true);
}

void fTouMast::DbTokuMasterRead() {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    mShellKt::LoadEnsenMaster(db, ConfigSetting);
    mShellKt::LoadSyumokuMaster(db, ConfigSetting);
    mShellKt::LoadTokusenMaster(db, ConfigSetting);
    mShellKt::LoadTokusyokuMaster(db, ConfigSetting);
    mShellKt::CloseObjects(db);
}
