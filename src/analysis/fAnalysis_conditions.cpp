// The condition controls of the analysis window: the range and unit combos with their
// input filter and clamp, the wish categories of the two axes, their exchange and the
// reset of every condition.
#include "analysis/fAnalysis.h"

#include <QGroupBox>
#include <QPushButton>
#include <QSignalBlocker>

#include "core/input/cAsciiCode.h"
#include "platform/controls/VbComboBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/VbFormat.h"

namespace {

QString number(double v) { return QString::number(v, 'g', 15); }

void fillNumbers(VbComboBox* c, int from, int to) {
    const QSignalBlocker quiet(c);
    c->clear();
    for (int i = from; i <= to; ++i)
        c->addItem(QString::number(i));
}

void select(VbComboBox* c, const QString& text) {
    const int i = c->findText(text);
    if (i >= 0)
        c->setListIndex(i);
    else
        c->setText(text);
}

} // namespace

void fAnalysis::FillRangeLists() {
    FillLineLists();
    FillFloorPlanLists();
    for (const char* name : {"cmbAge(0)", "cmbAge(1)", "cmbAgeInterval", "cmbMen(0)", "cmbMen(1)", "cmbMenInterval"})
        fillNumbers(child<VbComboBox>(QLatin1String(name)), 1, 99);
    for (int i = 0; i < 4; ++i)
        fillNumbers(child<VbComboBox>(QStringLiteral("cmbRent(%1)").arg(i)), 1, 1000);
    for (int i = 0; i < 2; ++i) {
        VbComboBox* step = child<VbComboBox>(QStringLiteral("cmbRentInterval(%1)").arg(i));
        const QSignalBlocker quiet(step);
        step->clear();
        for (int h = 1; h <= 200; ++h)
            step->addItem(number(h * 0.5));
    }
    select(child<VbComboBox>(QStringLiteral("cmbAge(0)")), QStringLiteral("20"));
    select(child<VbComboBox>(QStringLiteral("cmbAge(1)")), QStringLiteral("60"));
    select(child<VbComboBox>(QStringLiteral("cmbAgeInterval")), QStringLiteral("5"));
    select(child<VbComboBox>(QStringLiteral("cmbMen(0)")), QStringLiteral("1"));
    select(child<VbComboBox>(QStringLiteral("cmbMen(1)")), QStringLiteral("10"));
    select(child<VbComboBox>(QStringLiteral("cmbMenInterval")), QStringLiteral("5"));
    for (int axis = 0; axis < 2; ++axis) {
        select(child<VbComboBox>(QStringLiteral("cmbRent(%1)").arg(2 * axis)), QStringLiteral("1"));
        select(child<VbComboBox>(QStringLiteral("cmbRent(%1)").arg(2 * axis + 1)), QStringLiteral("5"));
        select(child<VbComboBox>(QStringLiteral("cmbRentInterval(%1)").arg(axis)), QStringLiteral("0.5"));
    }
}

void fAnalysis::FillUnitLists() {
    VbComboBox* num = child<VbComboBox>(QStringLiteral("cmbNum"));
    fillNumbers(num, 1, 30);
    num->setListIndex(0);
    VbComboBox* unit = child<VbComboBox>(QStringLiteral("cmbUnit"));
    {
        const QSignalBlocker quiet(unit);
        unit->clear();
        for (const char* t : {"日", "週", "ヶ月", "年"})
            unit->addItem(QString::fromUtf8(t));
    }
    unit->setListIndex(0);
    child<VbComboBox>(QStringLiteral("cmbRegUnit"))->setListIndex(0);
    cmbRegUnit_Click();
}

void fAnalysis::connectConditionHandlers() {
    for (VbComboBox* c : m_numberCombos) {
        const bool decimal = c->objectName().startsWith(u"cmbRentInterval");
        connect(c, &VbComboBox::KeyPress, this, [this, c, decimal](int& key) {
            if (!m_ascii)
                return;
            m_ascii->StyleReset();
            m_ascii->setText(c->text());
            m_ascii->setPressChar(decimal ? QStringLiteral("[0-9.]") : QStringLiteral("[0-9]"));
            m_ascii->setMaxLength(4);
            m_ascii->KeyAsciiConv(key, true);
        });
        connect(c, &VbComboBox::LostFocus, this, [this, c] { ClampCombo(c); });
    }
}

void fAnalysis::ClampCombo(VbComboBox* combo) {
    if (combo == nullptr || combo->listCount() == 0)
        return;
    const double value = ComboNumber(combo->text());
    int target = -1;
    if (value < ComboNumber(combo->list(0)))
        target = 0;
    else if (value > ComboNumber(combo->list(combo->listCount() - 1)))
        target = combo->listCount() - 1;
    if (target < 0)
        return;
    combo->setListIndex(target);
    // An edited text does not move the selected entry: put the entry's text back too.
    combo->setText(combo->list(target));
}

void fAnalysis::FillDesireCategories() {
    const QString line = StationCaption;
    const bool residential = Syubetu == 0;
    for (int axis = 0; axis < 2; ++axis) {
        QString& own = axis == 0 ? VerticalCategory : HorizontalCategory;
        const QString other = axis == 0 ? HorizontalCategory : VerticalCategory;
        VbComboBox* combo = child<VbComboBox>(QStringLiteral("cmbCategoryDesire(%1)").arg(axis));
        {
            const QSignalBlocker quiet(combo);
            combo->clear();
            for (const QString& c : {QStringLiteral("賃料"), QStringLiteral("間取"), QStringLiteral("タイプ"), line,
                                     QStringLiteral("特選"), QStringLiteral("特色")}) {
                if (c == other || (c == u"間取" && !residential))
                    continue;
                combo->addItem(c);
            }
        }
        const int at = combo->findText(own);
        if (at >= 0) {
            combo->setCurrentIndex(-1);
            combo->setListIndex(at);
        } else {
            combo->setCurrentIndex(-1);
            combo->setListIndex(0);
            own = combo->text();
            if (!residential) {
                VbComboBox* otherCombo = child<VbComboBox>(QStringLiteral("cmbCategoryDesire(%1)").arg(1 - axis));
                const int dup = otherCombo->findText(own);
                if (dup >= 0) {
                    const QSignalBlocker quiet(otherCombo);
                    otherCombo->removeItem(dup);
                }
            }
        }
    }
}

void fAnalysis::swapComboPositions(const QString& a, const QString& b) {
    VbComboBox* x = child<VbComboBox>(a);
    VbComboBox* y = child<VbComboBox>(b);
    const int ix = x->listIndex();
    const int iy = y->listIndex();
    x->setListIndex(iy);
    y->setListIndex(ix);
}

void fAnalysis::pbReverse_Click() {
    m_listFilling = true;
    {
        VbComboBox* v = child<VbComboBox>(QStringLiteral("cmbCategoryDesire(0)"));
        VbComboBox* h = child<VbComboBox>(QStringLiteral("cmbCategoryDesire(1)"));
        QStringList vi, hi;
        for (int i = 0; i < v->listCount(); ++i)
            vi << v->list(i);
        for (int i = 0; i < h->listCount(); ++i)
            hi << h->list(i);
        const int vs = v->listIndex(), hs = h->listIndex();
        {
            const QSignalBlocker a(v), b(h);
            v->clear();
            h->clear();
            v->addItems(hi);
            h->addItems(vi);
            v->setCurrentIndex(-1);
            h->setCurrentIndex(-1);
        }
        v->setListIndex(hs);
        h->setListIndex(vs);
        std::swap(VerticalCategory, HorizontalCategory);
    }
    m_axisSwapping = true;
    for (const auto& [a, b] : std::initializer_list<std::pair<int, int>>{{1, 12}, {2, 11}, {3, 10}, {4, 9}}) {
        QPushButton* ba = m_lists[size_t(a)].all;
        QPushButton* bb = m_lists[size_t(b)].all;
        const bool pa = ba->isChecked(), pb = bb->isChecked();
        ba->setChecked(pb);
        srChkGet_Click(a, pb);
        bb->setChecked(pa);
        srChkGet_Click(b, pa);
        const QList<CheckEntry> ea = CheckEntries(a), eb = CheckEntries(b);
        for (int r = 0; r < ea.size() && r < eb.size(); ++r) {
            SetMarked(a, r + 1, eb[r].marked);
            SetMarked(b, r + 1, ea[r].marked);
        }
    }
    swapComboPositions(QStringLiteral("cmbRent(0)"), QStringLiteral("cmbRent(2)"));
    swapComboPositions(QStringLiteral("cmbRent(1)"), QStringLiteral("cmbRent(3)"));
    swapComboPositions(QStringLiteral("cmbRentInterval(0)"), QStringLiteral("cmbRentInterval(1)"));
    swapComboPositions(QStringLiteral("cmbRooms(0)"), QStringLiteral("cmbRooms(2)"));
    swapComboPositions(QStringLiteral("cmbRooms(1)"), QStringLiteral("cmbRooms(3)"));
    swapComboPositions(QStringLiteral("cmbMadori(0)"), QStringLiteral("cmbMadori(2)"));
    swapComboPositions(QStringLiteral("cmbMadori(1)"), QStringLiteral("cmbMadori(3)"));
    // The station selections as they stood before the lines change.
    const int stations[4] = {child<VbComboBox>(QStringLiteral("cmbStation(0)"))->listIndex(),
                             child<VbComboBox>(QStringLiteral("cmbStation(1)"))->listIndex(),
                             child<VbComboBox>(QStringLiteral("cmbStation(2)"))->listIndex(),
                             child<VbComboBox>(QStringLiteral("cmbStation(3)"))->listIndex()};
    swapComboPositions(QStringLiteral("cmbRailway(0)"), QStringLiteral("cmbRailway(1)"));
    child<VbComboBox>(QStringLiteral("cmbStation(0)"))->setListIndex(stations[2]);
    child<VbComboBox>(QStringLiteral("cmbStation(1)"))->setListIndex(stations[3]);
    child<VbComboBox>(QStringLiteral("cmbStation(2)"))->setListIndex(stations[0]);
    child<VbComboBox>(QStringLiteral("cmbStation(3)"))->setListIndex(stations[1]);
    m_listFilling = false;
    m_axisSwapping = false;
}

void fAnalysis::btnCategoryReset_Click() {
    if (MsgBox::show(QStringLiteral("設定項目を全てリセットします。\nよろしいですか？"),
                     MsgBox::vbOKCancel | MsgBox::vbQuestion, QStringLiteral("設定項目リセット"), this)
        != MsgBox::vbOK)
        return;
    child<VbComboBox>(QStringLiteral("cmbNum"))->setListIndex(0);
    child<VbComboBox>(QStringLiteral("cmbUnit"))->setListIndex(0);
    const std::pair<const char*, const char*> values[] = {
        {"cmbAgeInterval", "5"}, {"cmbAge(0)", "20"}, {"cmbAge(1)", "60"},   {"cmbMenInterval", "5"},
        {"cmbMen(0)", "1"},      {"cmbMen(1)", "10"}, {"cmbRent(0)", "1"},   {"cmbRent(1)", "5"},
        {"cmbRentInterval(0)", "0.5"}, {"cmbRent(2)", "1"}, {"cmbRent(3)", "5"}, {"cmbRentInterval(1)", "0.5"}};
    for (const auto& [name, value] : values)
        select(child<VbComboBox>(QLatin1String(name)), QLatin1String(value));
    for (int i = 0; i < 4; ++i) {
        for (const QString& name : {QStringLiteral("cmbRooms(%1)").arg(i), QStringLiteral("cmbMadori(%1)").arg(i)}) {
            VbComboBox* c = child<VbComboBox>(name);
            if (c->listCount() > 0)
                c->setListIndex(0);
        }
    }
    for (int axis = 0; axis < 2; ++axis) {
        VbComboBox* line = child<VbComboBox>(QStringLiteral("cmbRailway(%1)").arg(axis));
        if (line->listCount() > 0) {
            line->setListIndex(0);
            cmbRailway_Click(axis);
        }
    }
    for (int k = 0; k < 16; ++k) {
        m_lists[size_t(k)].all->setChecked(false);
        srChkGet_Click(k, false);
        m_lists[size_t(k)].all->setChecked(true);
        srChkGet_Click(k, true);
    }
}

void fAnalysis::cmbCategoryDesire_Click(int axis) {
    VbComboBox* combo = child<VbComboBox>(QStringLiteral("cmbCategoryDesire(%1)").arg(axis));
    if (!m_listFilling) {
        m_listFilling = true;
        (axis == 0 ? VerticalCategory : HorizontalCategory) = combo->text();
        FillDesireCategories();
        m_listFilling = false;
        return;
    }
    const QString text = combo->text();
    const QString a = QString::number(axis);
    const std::pair<QString, QString> kinds[] = {
        {QStringLiteral("賃料"), QStringLiteral("frmRent")},  {QStringLiteral("タイプ"), QStringLiteral("frmType")},
        {QStringLiteral("間取"), QStringLiteral("frmMadori")}, {TrainCaption, QStringLiteral("frmEnsen")},
        {StationCaption, QStringLiteral("frmEki")},          {QStringLiteral("特選"), QStringLiteral("frmTokusen")},
        {QStringLiteral("特色"), QStringLiteral("frmTokusyoku")}};
    QString shown;
    for (const auto& [category, frame] : kinds) {
        if (text == category) {
            shown = frame;
            break;
        }
    }
    if (shown.isEmpty())
        return;
    for (const auto& [category, frame] : kinds)
        child<QWidget>(frame + u'(' + a + u')')->setVisible(frame == shown);
}
