// fEstMastEx: the detail panel laid out for the property's kind (0 居住用, 1 事業用,
// 2 駐車場): which field groups show, the captions that change with the kind, the top
// row's frames at their places and the panes fitted again; and the groups the settings
// show. A group is its controls with the labels beside them in their row
// (FormTokens::beside); an item-list button (pbCustom, pbMadori) shows as its label
// in a read-only window, and the room-detail inputs stay hidden there.

#include <QLayout>
#include <QLabel>
#include <QPushButton>
#include <QVariant>

#include "platform/controls/VbControl.h"
#include "property/register/fEstMastEx.h"
#include "ui/FormTokens.h"
#include "ui/Twips.h"
#include <QScrollArea>

namespace {

using FormTokens::beside;

QWidget* underLabel(QWidget* button) {
    return button != nullptr ? qobject_cast<QWidget*>(button->property("underLabel").value<QObject*>()) : nullptr;
}

} // namespace

struct fEstMastEx::KindPart {
    const char16_t* name;
    std::initializer_list<int> labels; // offsets of the labels beside it
};

void fEstMastEx::kindGroupShow(std::initializer_list<KindPart> parts, bool show, bool inputs) {
    const bool readOnly = m_masterCallType == 2;
    for (const KindPart& p : parts) {
        QWidget* w = ctl<QWidget>(QString::fromUtf16(p.name));
        if (w == nullptr)
            continue;
        // A read-only window hides the labels beside the inputs it hides.
        for (int offset : p.labels)
            if (QWidget* label = beside(w, offset))
                label->setVisible(show && (!readOnly || !inputs));
        const QString name = w->objectName();
        const bool listButton = name.startsWith(u"pbCustom(") || name.startsWith(u"pbMadori(");
        if (listButton) {
            w->setVisible(show && !readOnly);
            if (QWidget* under = underLabel(w))
                under->setVisible(show && readOnly);
        } else {
            w->setVisible(show && (!readOnly || !inputs));
        }
    }
}

void fEstMastEx::TypeVisible(bool v) { kindGroupShow({{u"pbCustom(4)", {}}, {u"cobHeyaType", {}}}, v); }
void fEstMastEx::KaiRangeVisible(bool v) { kindGroupShow({{u"cobKaimade", {-1, 1}}}, v); }
void fEstMastEx::MukiVisible(bool v) { kindGroupShow({{u"pbCustom(2)", {}}, {u"cobMuki", {}}}, v); }
void fEstMastEx::MadoriVisible(bool v) {
    kindGroupShow({{u"pbMadori(0)", {}}, {u"pbMadori(1)", {}}, {u"cobHeyasuu(0)", {}}, {u"cobHeyasuu(1)", {}},
                   {u"cobMadori(0)", {1}}, {u"cobMadori(1)", {}}, {u"cmbMadoriYobi(0)", {}}, {u"cmbMadoriYobi(1)", {}},
                   {u"pbCustom(29)", {}}},
                  v);
}
void fEstMastEx::MadoriDetailVisible(bool v) {
    kindGroupShow({{u"pbMadoClr", {}}, {u"pbMadoSet", {}}, {u"cobHeyaKai", {}}, {u"cobHeyaKaiUnit", {1}},
                   {u"cobType", {}}, {u"cobSize", {1}}},
                  v, true);
    kindGroupShow({{u"txtSyousai", {-1}}}, v);
}
void fEstMastEx::TuboPriceVisible(bool v) { kindGroupShow({{u"txtTuboChinryo", {-1}}, {u"txtTuboKanrihi", {-1}}}, v); }
void fEstMastEx::SokosuVisible(bool v) { kindGroupShow({{u"txtSokosu", {-1}}}, v); }
void fEstMastEx::GakkuVisible(bool v) {
    kindGroupShow({{u"pbCustom(8)", {}}, {u"pbCustom(9)", {}}, {u"cobGakku(0)", {}}, {u"cobGakku(1)", {}},
                   {u"txtGakkuKyori(0)", {1}}, {u"txtGakkuKyori(1)", {1}}},
                  v);
}
void fEstMastEx::TikuVisible(bool v) { kindGroupShow({{u"cobTikuY", {-1, 1}}, {u"cobTikuM", {1}}}, v); }
void fEstMastEx::HokenVisible(bool v) { kindGroupShow({{u"cobHoken", {-1}}, {u"txtHokenryo", {}}, {u"cobKikan", {-1}}}, v); }
void fEstMastEx::SyumokuVisible(bool v) { kindGroupShow({{u"frSyumoku", {}}}, v); }
void fEstMastEx::ChusyaVisible(bool v) {
    kindGroupShow({{u"txtChusya", {-1}}, {u"pbCustom(5)", {}}, {u"cobChusya", {}}}, v);
    // the frame holds the insurance too: it shows while either group does
    if (auto* frame = ctl<QWidget>(u"frControls(7)"_qs))
        frame->setVisible(v || ctl<QWidget>(u"cobHoken"_qs)->isVisibleTo(frame));
}
void fEstMastEx::MeyasuPanelVisible(bool v) { kindGroupShow({{u"frControls(4)", {}}}, v); }
void fEstMastEx::ZeikinVisible(bool v) { kindGroupShow({{u"cmbZeikin", {-1}}, {u"pbZeikinSet", {}}}, v); }
void fEstMastEx::ParkingSizeVisible(bool v) { kindGroupShow({{u"frControls(9)", {}}}, v); }

void fEstMastEx::BukkenCodeVisible(bool v) {
    for (const char16_t* n : {u"labBukkenCode", u"txtBukkenCode"})
        ctl<QWidget>(QString::fromUtf16(n))->setVisible(v);
}

void fEstMastEx::KotsuVisible(bool v) {
    for (int r = 0; r < 3; ++r)
        for (const char16_t* n : {u"txtBus", u"labBusUnit", u"txtWalk", u"labWalkUnit", u"txtDistance", u"labDistanceUnit"})
            ctl<QWidget>(QString::fromUtf16(n), r)->setVisible(v);
    for (const char16_t* n : {u"labBus", u"labWalk", u"labDistance"})
        ctl<QWidget>(QString::fromUtf16(n), 0)->setVisible(v);
    // "２" and "３" before the second and third lines
    for (int r = 1; r < 3; ++r)
        if (QWidget* label = beside(ctl<QWidget>(u"txtTrain"_qs, r), -1))
            label->setVisible(v);
}

void fEstMastEx::EvaluationVisible(bool v) {
    for (const char16_t* n : {u"pnEvaluation", u"pbEvaluation"})
        ctl<QWidget>(QString::fromUtf16(n))->setVisible(v);
}

void fEstMastEx::SyubetuLayoutSet() {
    TypeVisible(false);
    KaiRangeVisible(false);
    MukiVisible(false);
    TuboPriceVisible(false);
    MadoriVisible(false);
    MadoriDetailVisible(false);
    SokosuVisible(false);
    GakkuVisible(false);
    TikuVisible(false);
    HokenVisible(false);
    SyumokuVisible(false);
    ChusyaVisible(false);
    MeyasuPanelVisible(false);
    ZeikinVisible(false);
    ParkingSizeVisible(false);

    const int kind = m_syubetu;
    auto caption = [this](const char16_t* anchor, int offset, const QString& text) {
        if (QWidget* w = ctl<QWidget>(QString::fromUtf16(anchor)))
            if (auto* label = qobject_cast<QLabel*>(beside(w, offset)))
                label->setText(text);
    };
    auto captions = [&] {
        caption(u"txtKanrihi", -1, kind == 0 ? QStringLiteral("共益費") : QStringLiteral("管理費"));
        caption(u"txtSikibiki", -1, kind == 1 ? QStringLiteral("償却") : QStringLiteral("敷引"));
        caption(u"txtRoomNo", 1, kind == 2 ? QStringLiteral("区画番号") : QStringLiteral("号室"));
        caption(u"txtSokosu", -1, kind == 2 ? QStringLiteral("総区画数") : QStringLiteral("総戸数"));
        const QString structure = kind == 2 ? QStringLiteral("構造") : QStringLiteral("建物構造");
        if (auto* button = ctl<QPushButton>(u"pbCustom(3)"_qs)) {
            button->setText(structure);
            if (auto* under = qobject_cast<QLabel*>(underLabel(button)))
                under->setText(structure);
        }
        if (auto* tsubo = ctl<QWidget>(u"lab物件(59)"_qs))
            tsubo->setVisible(kind != 0);
    };
    if (kind == 2) {
        captions();
        TypeVisible(true);
        GakkuVisible(true);
        SokosuVisible(true);
        TuboPriceVisible(true);
        ZeikinVisible(true);
        ParkingSizeVisible(true);
        KaiRangeVisible(true);
    } else if (kind == 1) {
        TypeVisible(true);
        KaiRangeVisible(true);
        TuboPriceVisible(true);
        TikuVisible(true);
        HokenVisible(true);
        SyumokuVisible(true);
        ChusyaVisible(true);
        MeyasuPanelVisible(true);
        captions();
    } else {
        TypeVisible(true);
        MukiVisible(true);
        MadoriVisible(true);
        MadoriDetailVisible(true);
        SokosuVisible(true);
        GakkuVisible(true);
        TikuVisible(true);
        HokenVisible(true);
        SyumokuVisible(true);
        ChusyaVisible(true);
        MeyasuPanelVisible(true);
        captions();
    }
    TokusenPlace();
    // The panes again for the groups now shown, in every call mode.
    RefitPanes();
}

void fEstMastEx::TokusenPlace() {
    auto* tokusen = ctl<QWidget>(u"frTokusen"_qs);
    QWidget* header = ctl<QWidget>(u"frControls(0)"_qs);
    QWidget* kinds = ctl<QWidget>(u"frSyumoku"_qs);
    QWidget* shape = ctl<QWidget>(u"Shape1"_qs);
    QWidget* row = tokusen != nullptr ? tokusen->parentWidget() : nullptr;
    if (row == nullptr || header == nullptr || kinds == nullptr || shape == nullptr || shape->layout() == nullptr)
        return;
    const int twips = TwipsPerPixel > 0 ? TwipsPerPixel : 15;
    const auto px = [twips](int t) { return t / twips; };
    // The designed places, in twips from the detail pane's corner; the row stands at the
    // pane's margins, the first thing in it.
    struct Place {
        QWidget* frame;
        int left, top, width, height;
    };
    const bool parking = m_syubetu == 2;
    const int tokusenLeft = parking ? 5290 : 7890;
    const Place places[] = {{header, 120, 120, 5155, 795}, {kinds, 5290, 60, 2565, 870}, {tokusen, tokusenLeft, 60, 6555, 870}};
    const QMargins margins = shape->layout()->contentsMargins();
    const QPoint origin(margins.left(), margins.top());
    // The frames end on one line: the designed one, lower where a frame's contents need
    // more height at this font (whatever the kind, so the panel below never moves).
    int bottom = 0;
    for (const Place& p : places)
        bottom = std::max(bottom, px(p.top) + std::max(px(p.height), p.frame->minimumSizeHint().height()));
    row->setFixedHeight(bottom - origin.y());
    // At least the 特選 frame's designed width at its place with the 種目 list; wider, it
    // ends 28 px before the main pane's right edge, and so does the 特色 frame below.
    row->setMinimumWidth(px(7890) + px(6555) - origin.x());
    const int paneRight = (m_port != nullptr ? m_port->width() : shape->width()) - 28;
    for (const Place& p : places) {
        const int left = px(p.left) - origin.x(), y = px(p.top) - origin.y();
        const int width = p.frame == tokusen ? std::max(px(p.width), paneRight - row->x() - left) : px(p.width);
        p.frame->setGeometry(left, y, width, bottom - px(p.top));
    }
    if (auto* features = ctl<QWidget>(u"frTokusyoku"_qs))
        features->setMaximumWidth(std::max(px(14325), paneRight - margins.left()));
    // Its buttons' left edges, in twips from the detail pane's left like the frame's.
    static constexpr int kButtonLeft[2][4] = {{8700, 9060, 9735, 10095}, {6100, 6460, 7135, 7495}};
    const int buttonTop = tokusen->layout() != nullptr ? tokusen->layout()->contentsMargins().top() : 0;
    for (int i = 0; i < 4; ++i)
        if (QWidget* b = ctl<QWidget>(u"pbTokusen"_qs, i))
            b->move((kButtonLeft[parking ? 1 : 0][i] - tokusenLeft) / twips, buttonTop);
}
