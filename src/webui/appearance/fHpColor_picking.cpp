// The website appearance editor: colours picked on the previews, the design tab's
// colour, border, font and clear buttons, the pointers over the previews and the
// built-in default appearance of a page.
#include "webui/appearance/fHpColor.h"

#include "webui/appearance/BoxUpDown.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFontDialog>
#include <QLabel>
#include <QLayout>
#include <QRegularExpressionValidator>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>

#include "core/dialogs/cChooseColor.h"
#include "core/dialogs/fRepear.h"
#include "core/log/ErrorInfo.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/controls/OtherKeys.h"

namespace {

QString nm(const QString& base, int i) { return base + u'(' + QString::number(i) + u')'; }

// "lblEkiBg(2)" -> ("lblEkiBg", 2); a single label gives index -1.
std::pair<QString, int> splitName(const QString& name) {
    static const QRegularExpression member(QStringLiteral("^(\\w+)\\((\\d+)\\)$"));
    const QRegularExpressionMatch m = member.match(name);
    if (!m.hasMatch())
        return {name, -1};
    return {m.captured(1), m.captured(2).toInt()};
}

// The pictures the pointer takes over the previews, with their hot spots.
QCursor pointerPicture(const QString& kind) {
    static const QCursor pen(QPixmap(AppEnv::sharePath(QStringLiteral("webui/cursor_pen.xpm"))), 11, 20);
    static const QCursor bottle(QPixmap(AppEnv::sharePath(QStringLiteral("webui/cursor_bottle.xpm"))), 2, 16);
    static const QCursor edit(QPixmap(AppEnv::sharePath(QStringLiteral("webui/cursor_edit.xpm"))), 4, 27);
    return kind == u"pen" ? pen : kind == u"bottle" ? bottle : edit;
}

// One clickable group of preview labels: the arrays that take the chosen colour, whether
// it is the back colour, the page (0 list, 1 station list, 2 detail) and the array whose
// member 0 gives the start colour.
struct Group {
    QStringList arrays;
    bool back = true;
    int page = 0;
    QString startFrom;
};

const QHash<QString, Group>& groups() {
    static const QHash<QString, Group> table{
        {QStringLiteral("lblEnsenBg"), {{QStringLiteral("lblEnsenBg"), QStringLiteral("lblEkiBg")}, true, 0, QStringLiteral("lblEnsenBg")}},
        {QStringLiteral("lblEkiBg"), {{QStringLiteral("lblEnsenBg"), QStringLiteral("lblEkiBg")}, true, 0, QStringLiteral("lblEnsenBg")}},
        {QStringLiteral("lblEnsenFont"), {{QStringLiteral("lblEnsenFont"), QStringLiteral("lblEkiFont")}, false, 0, QStringLiteral("lblEnsenFont")}},
        {QStringLiteral("lblEkiFont"), {{QStringLiteral("lblEnsenFont"), QStringLiteral("lblEkiFont")}, false, 0, QStringLiteral("lblEnsenFont")}},
        {QStringLiteral("lblSyubetu1Bg"), {{QStringLiteral("lblSyubetu1Bg")}, true, 0, {}}},
        {QStringLiteral("lblSyubetu1Font"), {{QStringLiteral("lblSyubetu1Font")}, false, 0, {}}},
        {QStringLiteral("lblSyubetu2Bg"), {{QStringLiteral("lblSyubetu2Bg")}, true, 0, {}}},
        {QStringLiteral("lblSyubetu2Font"), {{QStringLiteral("lblSyubetu2Font")}, false, 0, {}}},
        {QStringLiteral("lblTokuTitleBg"), {{QStringLiteral("lblTokuTitleBg")}, true, 0, {}}},
        {QStringLiteral("lblTokuTitleFont"), {{QStringLiteral("lblTokuTitleFont")}, false, 0, {}}},
        {QStringLiteral("lblTokuLeftBg"), {{QStringLiteral("lblTokuLeftBg")}, true, 0, {}}},
        {QStringLiteral("lblTokuLeftFont"), {{QStringLiteral("lblTokuLeftFont")}, false, 0, {}}},
        {QStringLiteral("lblTokuRightBg"), {{QStringLiteral("lblTokuRightBg")}, true, 0, {}}},
        {QStringLiteral("lblTokuRightFont"), {{QStringLiteral("lblTokuRightFont")}, false, 0, {}}},
        {QStringLiteral("lblEkiTtlBg"), {{QStringLiteral("lblEkiTtlBg")}, true, 1, {}}},
        {QStringLiteral("lblEkiOddBg"), {{QStringLiteral("lblEkiOddBg")}, true, 1, {}}},
        {QStringLiteral("lblEkiOddFont"), {{QStringLiteral("lblEkiOddFont")}, false, 1, {}}},
        {QStringLiteral("lblEkiEvenBg"), {{QStringLiteral("lblEkiEvenBg")}, true, 1, {}}},
        {QStringLiteral("lblEkiEvenFont"), {{QStringLiteral("lblEkiEvenFont")}, false, 1, {}}},
        {QStringLiteral("lblEkiNew1"), {{QStringLiteral("lblEkiNew1"), QStringLiteral("lblNew7")}, false, 1, {}}},
        {QStringLiteral("lblNew7"), {{QStringLiteral("lblEkiNew1"), QStringLiteral("lblNew7")}, false, 1, {}}},
        {QStringLiteral("lblShoTtlBg"), {{QStringLiteral("lblShoTtlBg")}, true, 2, {}}},
        {QStringLiteral("lblShoCntsBg"), {{QStringLiteral("lblShoCntsBg")}, true, 2, {}}},
        {QStringLiteral("lblShoCntsFont"), {{QStringLiteral("lblShoCntsFont")}, false, 2, {}}},
    };
    return table;
}

// Every member of an array (or the single label of that name).
QList<QWidget*> members(const fHpColor& w, const QString& array) {
    if (QWidget* single = w.findChild<QWidget*>(array))
        return {single};
    QList<QWidget*> all;
    for (int i = 0;; ++i) {
        QWidget* m = w.findChild<QWidget*>(nm(array, i));
        if (!m)
            break;
        all << m;
    }
    return all;
}

QWidget* pageCanvas(const fHpColor& w, int page) {
    return w.control(page == 0 ? QStringLiteral("picIchiran") : page == 1 ? QStringLiteral("picEkibetu") : QStringLiteral("picShousai"));
}

// The built-in colours of a page, per element: residential normal, member, business
// normal, member, parking normal, member.
using Six = std::array<const char*, 6>;
struct DefaultColour {
    const char* array;
    bool back;
    Six colours;
};
const std::array<std::vector<DefaultColour>, 3>& defaultColours() {
    static const std::array<std::vector<DefaultColour>, 3> table{{
        {{"lblEnsenBg", true, {"DFDEFE", "FF9B6A", "D0FFD3", "0080FF", "6EB6FF", "FF3E43"}},
         {"lblEkiBg", true, {"DFDEFE", "FF9B6A", "D0FFD3", "0080FF", "6EB6FF", "FF3E43"}},
         {"lblEnsenFont", false, {"3F3F3F", "FFFFFF", "3F3F3F", "FFFFFF", "FFFFFF", "FFFFFF"}},
         {"lblEkiFont", false, {"3F3F3F", "FFFFFF", "3F3F3F", "FFFFFF", "FFFFFF", "FFFFFF"}},
         {"lblSyubetu1Bg", true, {"FFFFFF", "FFFFFF", "FFFFFF", "FFFFFF", "FFFFFF", "FFFFFF"}},
         {"lblSyubetu1Font", false, {"2F2F2F", "000000", "3F3F3F", "000000", "3F3F3F", "3F3F3F"}},
         {"lblSyubetu2Bg", true, {"F7F4FF", "FFE4D0", "F2FDEA", "CEFCFF", "DDEEFF", "FFBFC1"}},
         {"lblSyubetu2Font", false, {"2F2F2F", "000000", "3F3F3F", "000000", "3F3F3F", "3F3F3F"}},
         {"lblTokuTitleBg", true, {"DFDEFE", "FF9B6A", "D0FFD3", "0080FF", "6EB6FF", "FF3E43"}},
         {"lblTokuTitleFont", false, {"3F3F3F", "FFFFFF", "3F3F3F", "FFFFFF", "FFFFFF", "FFFFFF"}},
         {"lblTokuLeftBg", true, {"FFFFFF", "FFFFFF", "FFFFFF", "FFFFFF", "FFFFFF", "FFFFFF"}},
         {"lblTokuLeftFont", false, {"2F2F2F", "000000", "3F3F3F", "000000", "3F3F3F", "3F3F3F"}},
         {"lblTokuRightBg", true, {"F7F4FF", "FFE4D0", "F2FDEA", "CEFCFF", "DDEEFF", "FFBFC1"}},
         {"lblTokuRightFont", false, {"2F2F2F", "000000", "3F3F3F", "000000", "3F3F3F", "3F3F3F"}}},
        {{"lblEkiTtlBg", true, {"D0D2FD", "FF9B6A", "D0FFD3", "0080FF", "6EB6FF", "FF3E43"}},
         {"lblEkiTtlFont", false, {"2F2F2F", "FFFFFF", "3F3F3F", "FFFFFF", "FFFFFF", "FFFFFF"}},
         {"lblEkiOddBg", true, {"FFFFFF", "FFFFFF", "FFFFFF", "FFFFFF", "FFFFFF", "FFFFFF"}},
         {"lblEkiEvenBg", true, {"E6E1FF", "FEEDE0", "F2FDEA", "D2FFFF", "DDEEFF", "FFBFC1"}},
         {"lblEkiOddFont", false, {"2F2F2F", "000000", "3F3F3F", "000000", "3F3F3F", "3F3F3F"}},
         {"lblEkiEvenFont", false, {"2F2F2F", "000000", "3F3F3F", "000000", "3F3F3F", "3F3F3F"}},
         {"lblEkiNew1", false, {"000000", "000000", "000000", "000000", "000000", "000000"}},
         {"lblNew7", false, {"000000", "000000", "000000", "000000", "000000", "000000"}}},
        {{"lblShoTtlBg", true, {"DFDEFE", "FF9B6A", "D0FFD3", "0080FF", "DDEEFF", "FFBFC1"}},
         {"lblShoTtlFont", false, {"2F2F2F", "FFFFFF", "3F3F3F", "FFFFFF", "3F3F3F", "3F3F3F"}},
         {"lblShoCntsBg", true, {"FFFFFF", "FFFFFF", "FFFFFF", "FFFFFF", "FFFFFF", "FFFFFF"}},
         {"lblShoCntsFont", false, {"2F2F2F", "000000", "3F3F3F", "000000", "3F3F3F", "3F3F3F"}}},
    }};
    return table;
}
// Border colours: normal area by kind, then member area by kind.
constexpr std::array<const char*, 6> kDefaultBorder{"2870E6", "1C910F", "0080FF", "DD6F00", "0000FF", "C00000"};

} // namespace

// ---- wiring ---------------------------------------------------------------------------

void fHpColor::connectPicking() {
    for (QWidget* canvas : {control(QStringLiteral("picIchiran")), control(QStringLiteral("picEkibetu")), control(QStringLiteral("picShousai"))}) {
        canvas->setMouseTracking(true);
        canvas->installEventFilter(this);
        for (QLabel* label : canvas->findChildren<QLabel*>()) {
            label->setMouseTracking(true);
            label->installEventFilter(this);
        }
    }
    for (int i = 0; i < 5; ++i)
        connect(ctl<QAbstractButton>(nm(QStringLiteral("pbBackColor"), i)), &QAbstractButton::clicked, this, [this, i] { pbBackColor_Click(i); });
    for (int i = 0; i < 3; ++i) {
        connect(ctl<QAbstractButton>(nm(QStringLiteral("pbBoderColor"), i)), &QAbstractButton::clicked, this, [this, i] { pbBoderColor_Click(i); });
        connect(ctl<QAbstractButton>(nm(QStringLiteral("pbChangeFont"), i)), &QAbstractButton::clicked, this, [this, i] { pbChangeFont_Click(i); });
        // The up-down built by the controls is replaced by one that starts from its box.
        QSpinBox* old = ctl<QSpinBox>(nm(QStringLiteral("UpDw"), i));
        auto* upDown = new BoxUpDown(old->parentWidget());
        upDown->setObjectName(old->objectName());
        upDown->setRange(1, 10);
        upDown->setValue(1);
        upDown->setFixedWidth(old->width());
        if (old->parentWidget()->layout())
            delete old->parentWidget()->layout()->replaceWidget(old, upDown);
        delete old;
        OtherKeys::setUpDownBox(*upDown, *ctl<QLineEdit>(nm(QStringLiteral("TxBorderWidth"), i)));
        upDown->current = [this, i] { return ctl<QLineEdit>(nm(QStringLiteral("TxBorderWidth"), i))->text().toInt(); };
        upDown->changed = [this, i, upDown] {
            ctl<QLineEdit>(nm(QStringLiteral("TxBorderWidth"), i))->setText(QString::number(upDown->value()));
            UpDw_Change(i);
        };
        // The width box takes digits only.
        ctl<QLineEdit>(nm(QStringLiteral("TxBorderWidth"), i))->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), this));
    }
    for (int i = 0; i < 7; ++i)
        connect(ctl<QAbstractButton>(nm(QStringLiteral("pbClear"), i)), &QAbstractButton::clicked, this, [this, i] { pbClear_Click(i); });
    for (int i = 0; i < 10; ++i)
        connect(ctl<QAbstractButton>(nm(QStringLiteral("pbSansyo"), i)), &QAbstractButton::clicked, this, [this, i] { pbSansyo_Click(i); });
    connect(ctl<QAbstractButton>(QStringLiteral("pbShokika")), &QAbstractButton::clicked, this, &fHpColor::pbShokika_Click);
}

bool fHpColor::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseMove)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const bool canvas = w->objectName() == u"picIchiran" || w->objectName() == u"picEkibetu" || w->objectName() == u"picShousai";
        if (event->type() == QEvent::MouseMove) {
            // A move over a label is the label's alone: the picture under it does not see it.
            if (canvas) {
                Preview_MouseMove(w, mouse->position());
            } else {
                PreviewLabel_MouseMove(w, mouse->position());
                return true;
            }
        } else if (!canvas && mouse->button() == Qt::LeftButton && w->rect().contains(mouse->position().toPoint())) {
            PreviewLabel_Click(w);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool fHpColor::colourMode(int page) const {
    if (page == 1)
        return ctl<QAbstractButton>(QStringLiteral("ssMode(0)"))->isChecked();
    if (page == 2)
        return ctl<QAbstractButton>(QStringLiteral("ssMode(2)"))->isChecked();
    return true;
}

void fHpColor::showButtonError(const std::exception& e) {
    showError(e, {.title = QStringLiteral("エラー情報"), .numberLabel = QStringLiteral("ErrNo："), .parent = this});
}

bool fHpColor::ChooseColor(qint32& colour, bool preset) {
    cChooseColor dialog;
    dialog.setFileName(AppEnv::nativePath(AppFolder() + QStringLiteral("system\\SysInf.ini")));
    dialog.setFlags(preset ? 3 : 2);
    dialog.setColor(colour);
    if (!dialog.ShowColor(this, false))
        return true;
    colour = dialog.Color();
    return false;
}

// ---- clicks on the previews -----------------------------------------------------------

void fHpColor::PreviewLabel_Click(QWidget* label) {
    const auto [array, index] = splitName(label->objectName());
    auto giveOkTheFocus = [this] { control(QStringLiteral("pbOK"))->setFocus(); };
    if (array == u"lblTitle" || array == u"lblKoushinbi" || array == u"lblYoteibi") {
        if (!(index == 0 || (index == 1 && colourMode(1)) || (index == 2 && colourMode(2))))
            return;
        qint32 colour = foreColor(label);
        const bool cancelled = ChooseColor(colour, true);
        if (!cancelled)
            setForeColor(label, colour);
        // A cancelled title colour ends the click; the two date labels give 保存 the focus
        // in any case.
        if (!cancelled || array != u"lblTitle")
            giveOkTheFocus();
        return;
    }
    if (array == u"lblEkiTtlFont" || array == u"lblShoTtlFont") {
        auto* title = qobject_cast<QLabel*>(label);
        const bool station = array == u"lblEkiTtlFont";
        if (station && (title->isHidden() || title->text().isEmpty()))
            return;
        if (colourMode(station ? 1 : 2)) {
            qint32 colour = foreColor(label);
            const bool cancelled = ChooseColor(colour, !station);
            if (!cancelled)
                for (QWidget* m : members(*this, array))
                    setForeColor(m, colour);
            // A cancelled column title colour ends the click; the item titles give 保存
            // the focus in any case.
            if (!cancelled || !station)
                giveOkTheFocus();
            return;
        }
        if (!station && !ctl<QAbstractButton>(QStringLiteral("ssMode(3)"))->isChecked())
            return;
        if (title->text().isEmpty()) {
            giveOkTheFocus();
            return;
        }
        if (!station && title->text() == u"バス停最寄施設") {
            MsgBox::show(QStringLiteral("『バス停最寄施設』のタイトル名は変更できません。"), MsgBox::vbCritical, QStringLiteral("バス停最寄施設タイトル変更"), this);
        } else {
            fRepear& rename = fRepear::instance();
            rename.setFormCaption(QStringLiteral("表示項目名称変更"));
            rename.setCheckMode(1);
            title->setText(rename.SubLoad(title->text(), title->text()));
            title->adjustSize();
            if (station) {
                // The panel is hidden while its columns move.
                QWidget* panel = control(QStringLiteral("picEkibetu"));
                panel->hide();
                DrawStationColumns(index / 2 + 1);
                panel->show();
            } else {
                QWidget* cell = control(nm(QStringLiteral("lblShoTtlBg"), index));
                title->move(cell->x() + cell->width() / 2 - title->width() / 2, title->y());
            }
        }
        VSViewPort1->viewport()->update();
        giveOkTheFocus();
        return;
    }
    const auto it = groups().constFind(array);
    if (it == groups().constEnd())
        return;
    const Group& g = it.value();
    if (!colourMode(g.page))
        return;
    QWidget* start = g.startFrom.isEmpty() ? label : members(*this, g.startFrom).value(0, label);
    qint32 colour = g.back ? backColor(start) : foreColor(start);
    if (ChooseColor(colour, true))
        return;
    for (const QString& a : g.arrays)
        for (QWidget* m : members(*this, a))
            g.back ? setBackColor(m, colour) : setForeColor(m, colour);
    giveOkTheFocus();
}

void fHpColor::DrawStationColumns(int firstColumn) {
    // Outer lines at the border width (1 while its box is empty), inner ones at 1: the
    // right edge may have moved.
    if (auto* border = findChild<QLineEdit*>(QStringLiteral("TxBorderWidth(1)")))
        setPageBorderWidth(1, border->text().isEmpty() ? 1 : border->text().toInt());
    // Each column in use is as wide as its wider title plus 300 twips, at least 690 twips.
    QList<int> widths;
    for (int c = 1; c <= 10; ++c) {
        auto* upper = ctl<QLabel>(nm(QStringLiteral("lblEkiTtlFont"), 2 * (c - 1)));
        auto* lower = ctl<QLabel>(nm(QStringLiteral("lblEkiTtlFont"), 2 * (c - 1) + 1));
        if (upper->text().isEmpty() && lower->text().isEmpty())
            break;
        const int titles = std::max(upper->fontMetrics().horizontalAdvance(upper->text()), lower->fontMetrics().horizontalAdvance(lower->text()));
        widths << std::max(titles + 300 / 15, 690 / 15);
    }
    if (!widths.isEmpty()) {
        // The table, right line included, is centred in the preview; one wider than the
        // preview starts at its left edge.
        int tableWidth = control(nm(QStringLiteral("lineStation"), 4 + int(widths.size())))->width();
        for (int w : widths)
            tableWidth += w;
        QWidget* leftEdge = control(QStringLiteral("lineStation(4)"));
        const int left = std::max(0, (control(QStringLiteral("picEkibetu"))->width() - tableWidth) / 2);
        if (leftEdge->x() != left)
            firstColumn = 1;
        leftEdge->move(left, leftEdge->y());
        int x = left;
        for (int c = 1; c <= widths.size(); ++c) {
            const int width = widths[c - 1];
            if (c >= firstColumn) {
                for (const QString& cell : {QStringLiteral("lblEkiTtlBg"), QStringLiteral("lblEkiOddBg"), QStringLiteral("lblEkiEvenBg")}) {
                    QWidget* w = control(nm(cell, c - 1));
                    w->setGeometry(x, w->y(), width, w->height());
                }
                for (const QString& text : {QStringLiteral("lblEkiOddFont"), QStringLiteral("lblEkiEvenFont")}) {
                    QWidget* w = control(nm(text, c - 1));
                    w->setGeometry(x + 2, w->y(), width - 4, w->height());
                }
                for (const int slot : {2 * (c - 1), 2 * (c - 1) + 1}) {
                    auto* t = ctl<QLabel>(nm(QStringLiteral("lblEkiTtlFont"), slot));
                    t->adjustSize();
                    t->move(x + width / 2 - t->width() / 2, t->y());
                    t->raise();
                }
                control(nm(QStringLiteral("lineStation"), 4 + c))->move(x + width, control(nm(QStringLiteral("lineStation"), 4 + c))->y());
            }
            x += width;
        }
        // The horizontal rules run from the left edge to the right line of the last column.
        QWidget* right = control(nm(QStringLiteral("lineStation"), 4 + int(widths.size())));
        for (int i = 0; i < 4; ++i) {
            QWidget* line = control(nm(QStringLiteral("lineStation"), i));
            line->setGeometry(left, line->y(), std::max(1, right->x() + right->width() - left), line->height());
        }
    }
}

// ---- pointers ---------------------------------------------------------------------------

void fHpColor::setPointer(QWidget* label, const QString& kind) {
    if (kind.isEmpty()) {
        label->unsetCursor();
        label->setProperty("pointer", QString());
    } else {
        label->setCursor(pointerPicture(kind));
        label->setProperty("pointer", kind);
    }
}

void fHpColor::PreviewLabel_MouseMove(QWidget* label, QPointF pos) {
    if (pos.x() < 0 || pos.y() < 0 || pos.x() > label->width() || pos.y() > label->height())
        return;
    const auto [array, index] = splitName(label->objectName());
    if (array == u"lblTitle" || array == u"lblKoushinbi" || array == u"lblYoteibi") {
        setPointer(label, index == 0 || (index == 1 && colourMode(1)) || (index == 2 && colourMode(2)) ? QStringLiteral("pen") : QString());
        return;
    }
    if (array == u"lblEkiNew1" || array == u"lblNew7") {
        setPointer(label, colourMode(1) ? QStringLiteral("pen") : QString());
        return;
    }
    if (array == u"lblEkiTtlFont" || array == u"lblShoTtlFont") {
        auto* title = qobject_cast<QLabel*>(label);
        if (title->isHidden() || title->text().isEmpty())
            return;
        setPointer(label, colourMode(array == u"lblEkiTtlFont" ? 1 : 2) ? QStringLiteral("pen") : QStringLiteral("edit"));
        return;
    }
    const auto it = groups().constFind(array);
    if (it == groups().constEnd())
        return;
    if (colourMode(it->page))
        setPointer(label, it->back ? QStringLiteral("bottle") : QStringLiteral("pen"));
}

void fHpColor::Preview_MouseMove(QWidget* picture, QPointF pos) {
    if (pos.x() < 0 || pos.y() < 0 || pos.x() > picture->width() || pos.y() > picture->height())
        return;
    static const QHash<QString, QStringList> reset{
        {QStringLiteral("picIchiran"),
         {QStringLiteral("lblEnsenBg"), QStringLiteral("lblEnsenFont"), QStringLiteral("lblEkiBg"), QStringLiteral("lblEkiFont"),
          QStringLiteral("lblSyubetu1Bg"), QStringLiteral("lblSyubetu1Font"), QStringLiteral("lblSyubetu2Bg"), QStringLiteral("lblSyubetu2Font"),
          QStringLiteral("lblTokuLeftBg"), QStringLiteral("lblTokuLeftFont"), QStringLiteral("lblTokuRightBg"), QStringLiteral("lblTokuRightFont")}},
        {QStringLiteral("picEkibetu"),
         {QStringLiteral("lblEkiEvenBg"), QStringLiteral("lblEkiOddBg"), QStringLiteral("lblEkiEvenFont"), QStringLiteral("lblEkiOddFont"),
          QStringLiteral("lblEkiTtlBg"), QStringLiteral("lblEkiTtlFont")}},
        {QStringLiteral("picShousai"),
         {QStringLiteral("lblShoTtlBg"), QStringLiteral("lblShoTtlFont"), QStringLiteral("lblShoCntsBg"), QStringLiteral("lblShoCntsFont")}},
    };
    for (const QString& array : reset.value(picture->objectName()))
        for (int i = 0;; ++i) {
            QWidget* m = findChild<QWidget*>(nm(array, i));
            if (!m)
                break;
            setPointer(m, QString());
        }
}

// ---- the design tab's buttons ---------------------------------------------------------------

void fHpColor::pbBackColor_Click(int index) {
    try {
        QWidget* swatch = control(nm(QStringLiteral("PicBackColor"), index));
        qint32 colour = backColor(swatch);
        if (!ChooseColor(colour, true))
            setBackColor(swatch, colour);
        if (index > 2)
            return;
        colour = backColor(swatch);
        auto& values = index == 0 ? ListPageValues : index == 1 ? StationPageValues : DetailPageValues;
        values[CurrentKind * 2 + CurrentMode][3] = ColorToText(colour);
        setBackColor(pageCanvas(*this, index), colour);
        clearTiles(index);
        if (index > 0)
            setBackColor(control(nm(QStringLiteral("frmChangeMode"), index - 1)), colour);
        SetBackgroundImages(index);
    } catch (const std::exception& e) {
        showButtonError(e);
    }
}

void fHpColor::pbBoderColor_Click(int index) {
    try {
        QWidget* sample = control(nm(QStringLiteral("PreViewLine"), index));
        qint32 colour = backColor(sample);
        if (!ChooseColor(colour, true))
            setBackColor(sample, colour);
        colour = backColor(sample);
        const QString lines = index == 0 ? QStringLiteral("lineBukken") : index == 1 ? QStringLiteral("lineStation") : QStringLiteral("lineDescription");
        for (QWidget* line : members(*this, lines))
            setBackColor(line, colour);
    } catch (const std::exception& e) {
        showButtonError(e);
    }
}

void fHpColor::setPageBorderWidth(int page, int width) {
    QWidget* sample = control(nm(QStringLiteral("PreViewLine"), page));
    setLine(sample, backColor(sample), width);
    const auto widen = [this](const QString& name, int w) {
        QWidget* line = control(name);
        setLine(line, backColor(line), w);
    };
    if (page == 0) {
        for (int i = 0; i < 8; ++i)
            widen(nm(QStringLiteral("lineBukken"), i), width);
    } else if (page == 1) {
        for (int i : {0, 3, 4})
            widen(nm(QStringLiteral("lineStation"), i), width);
        // The last shown column line is the table's right edge.
        for (int i = 5; i <= 14; ++i) {
            if (control(nm(QStringLiteral("lineStation"), i))->isHidden()) {
                widen(nm(QStringLiteral("lineStation"), i - 1), width);
                break;
            }
            if (i == 14) {
                widen(nm(QStringLiteral("lineStation"), 14), width);
                break;
            }
            widen(nm(QStringLiteral("lineStation"), i), 1);
        }
    } else {
        for (int i = 0; i < 4; ++i)
            widen(nm(QStringLiteral("lineDescription"), i), width);
    }
}

void fHpColor::UpDw_Change(int index) {
    setPageBorderWidth(index, ctl<QLineEdit>(nm(QStringLiteral("TxBorderWidth"), index))->text().toInt());
}

void fHpColor::pbChangeFont_Click(int index) {
    try {
        const QStringList parts = ctl<QLineEdit>(nm(QStringLiteral("txtFont"), index))->text().split(u',');
        QFont start;
        if (!parts.value(0).isEmpty())
            start.setFamily(parts[0]);
        if (parts.size() > 1 && parts[1].toDouble() > 0)
            start.setPointSizeF(parts[1].toDouble());
        if (parts.size() > 2)
            start.setBold(parts[2].compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0);
        if (parts.size() > 3)
            start.setItalic(parts[3].compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0);
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, start, this, QStringLiteral("フォント"));
        if (!ok)
            return;
        ApplyPageFont(index, chosen.family(), QString::number(chosen.pointSizeF()), chosen.bold(), chosen.italic());
    } catch (const std::exception& e) {
        showButtonError(e);
    }
}

void fHpColor::pbClear_Click(int index) {
    const int r = CurrentKind * 2 + CurrentMode;
    if (index <= 2) {
        QWidget* canvas = pageCanvas(*this, index);
        clearTiles(index);  // the tiled picture goes, the colour stays
        auto& values = index == 0 ? ListPageValues : index == 1 ? StationPageValues : DetailPageValues;
        values[r][4].clear();
        ImageFileTable[r][8 + index].clear();
        ResetBackgroundPreview(index);
    } else if (index == 3) {
        const qint32 blue = ColorValue(QStringLiteral("0000FF"));
        setBackColor(control(QStringLiteral("PicLinkColor(0)")), blue);
        for (const QString& name : {QStringLiteral("lblIchiToTop"), QStringLiteral("lblEkiToIchiran"), QStringLiteral("lblEkiToTop")})
            setForeColor(control(name), blue);
    } else if (index == 4) {
        setBackColor(control(QStringLiteral("PicLinkColor(1)")), ColorValue(QStringLiteral("800080")));
    } else {
        setBackColor(control(nm(QStringLiteral("PicBackColor"), index - 2)), ColorValue(QStringLiteral("ff0000")));
    }
}

// ---- the default appearance -----------------------------------------------------------------

void fHpColor::pbShokika_Click() {
    const int page = ssat->currentIndex();
    const auto done = [this] { control(QStringLiteral("dmy"))->setFocus(); };
    if (page < 0 || page > 2) {
        done();
        return;
    }
    static const std::array<const char*, 3> sentences{"物件一覧表を初期の色に戻します。", "駅別・地域別一覧を初期の色に戻します。", "物件詳細情報を初期の色に戻します。"};
    if (MsgBox::show(QString::fromUtf8(sentences[page]) + QStringLiteral("\r\nよろしいですか？"), MsgBox::vbOKCancel | MsgBox::vbExclamation,
                     QStringLiteral("ホームページ色編集"), this)
        != MsgBox::vbOK) {
        done();
        return;
    }
    const int kind = pressedKind();
    const int area = pressedArea();
    const int column = kind * 2 + area;
    for (const DefaultColour& d : defaultColours()[page]) {
        const qint32 colour = ColorValue(QString::fromLatin1(d.colours[column]));
        for (QWidget* m : members(*this, QString::fromLatin1(d.array)))
            d.back ? setBackColor(m, colour) : setForeColor(m, colour);
    }
    const int r = CurrentKind * 2 + CurrentMode;
    QWidget* canvas = pageCanvas(*this, page);
    ctl<QLabel>(nm(QStringLiteral("PicPreView"), page))->clear();
    setBackColor(canvas, 0xFFFFFF);
    clearTiles(page);
    auto& values = page == 0 ? ListPageValues : page == 1 ? StationPageValues : DetailPageValues;
    values[r][3] = QStringLiteral("FFFFFF");
    values[r][4].clear();
    ImageFileTable[r][8 + page].clear();
    if (page > 0) {
        control(nm(QStringLiteral("frmChangeMode"), page - 1))->raise();
        setBackColor(control(nm(QStringLiteral("frmChangeMode"), page - 1)), 0xFFFFFF);
    }
    const qint32 border = ColorValue(QString::fromLatin1(kDefaultBorder[area * 3 + kind]));
    if (page == 0) {
        for (int i = 0; i < 16; ++i)
            setLine(control(nm(QStringLiteral("lineBukken"), i)), border, i < 8 ? 2 : 1);
    } else if (page == 1) {
        for (QWidget* line : members(*this, QStringLiteral("lineStation")))
            setBackColor(line, border);
    } else {
        const int last = control(QStringLiteral("lineDescription(0)"))->property("Tag").toString().toInt();
        const QList<QWidget*> lines = members(*this, QStringLiteral("lineDescription"));
        for (int i = 0; i <= last && i < lines.size(); ++i)
            setLine(lines[i], border, i < 4 ? 2 : 1);
    }
    setBackColor(control(nm(QStringLiteral("PreViewLine"), page)), border);
    if (page == 1)
        setPageBorderWidth(1, 2);
    else
        setLine(control(nm(QStringLiteral("PreViewLine"), page)), border, 2);
    setBackColor(control(nm(QStringLiteral("PicBackColor"), page)), 0xFFFFFF);
    ctl<QLineEdit>(nm(QStringLiteral("TxBorderWidth"), page))->setText(QStringLiteral("2"));
    setForeColor(control(nm(QStringLiteral("lblYoteibi"), page)), ColorValue(QStringLiteral("0000FF")));
    setForeColor(control(nm(QStringLiteral("lblKoushinbi"), page)), ColorValue(QStringLiteral("FF0000")));
    setForeColor(control(nm(QStringLiteral("lblTitle"), page)), 0);
    ResetBackgroundPreview(page);
    ApplyPageFont(page, QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("12"), false, false);
    done();
}
