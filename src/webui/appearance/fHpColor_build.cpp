// The website appearance editor: its controls, named as in the window's design.
// Preview elements are placed in twips / 15 on their canvases.
#include "webui/appearance/fHpColor.h"

#include "webui/appearance/BoxUpDown.h"
#include "platform/controls/StoredLength.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbKeys.h"
#include "platform/controls/VbTextBox.h"
#include "platform/ini/SettingsReader.h"
#include "platform/os/AppEnv.h"
#include "ui/pageview/PageViews.h"
#include "webui/tags/cTagSupport.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/GridViews.h"

#include <algorithm>
#include <initializer_list>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

namespace {

// Gives the object name of one member of an indexed set: base "lblTitle" and i = 2 make
// "lblTitle(2)". Code that looks a control up by name must spell the same form, brackets included,
// as the literal names in this code do.
QString nm(const QString& base, int i) { return base + u'(' + QString::number(i) + u')'; }

// Sets the object name and hands back the same pointer with its own type, so that a control can be
// made, named and placed within one expression. It does not touch ownership: that comes from the
// parent passed to the constructor, or from the layout or container that takes the widget later.
template <class T>
T* named(T* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

// A flow of rows for the settings tabs: label text and controls side by side.
class Rows {
public:
    // The grid is installed on the page as its layout and belongs to the page, so a Rows object is
    // just a cursor and may go out of scope once its rows are filled. A widget holds one layout,
    // so make one Rows for each page or box. Pass it on by reference: a copy would carry its own
    // row counter and put its controls on rows already used.
    explicit Rows(QWidget* page) : m_grid(new QGridLayout(page)) {}
    explicit Rows(QGroupBox* box) : m_grid(new QGridLayout(box)) {}
    // Fills the current row from the left and moves to the next one. A null argument takes no
    // column, so the controls after it close up; five is the most a row can hold.
    void add(QWidget* a, QWidget* b = nullptr, QWidget* c = nullptr, QWidget* d = nullptr, QWidget* e = nullptr) {
        int col = 0;
        for (QWidget* w : {a, b, c, d, e})
            if (w)
                m_grid->addWidget(w, m_row, col++);
        // The counter moves on even when the call placed nothing, so two calls never share a row.
        ++m_row;
    }
    // One control across the whole row.
    void wide(QWidget* w) { m_grid->addWidget(w, m_row++, 0, 1, -1); }
    // Gives the spare height to the row after the last one, which keeps the filled rows together
    // at the top. The counter stays where it is, so call this last: a row added afterwards would
    // land in the stretched one.
    void stretch() { m_grid->setRowStretch(m_row, 1); }

private:
    QGridLayout* m_grid;
    int m_row = 0;
};

QCheckBox* check(QWidget* p, const QString& name, const QString& text) { return named(new QCheckBox(text, p), name); }
QLineEdit* edit(QWidget* p, const QString& name) { return named(new QLineEdit(p), name); }
// A number box: its typed keys are the digits, Backspace, Tab and Enter; every other key,
// Ctrl+Z, Ctrl+X and Ctrl+V among them, is dropped.
VbTextBox* digitBox(QWidget* p, const QString& name) {
    auto* box = new VbTextBox(name, p);
    // The handler gets the key by reference, so the filter can change it before the box acts on
    // it. The box is also the context of the connection, which therefore ends with it.
    QObject::connect(box, &VbTextBox::KeyPress, box, [](int& key) { VbKeys::keepDigits(key, true); });
    return box;
}
QPushButton* button(QWidget* p, const QString& name, const QString& text) { return named(new QPushButton(text, p), name); }
QRadioButton* option(QWidget* p, const QString& name, const QString& text) { return named(new QRadioButton(text, p), name); }
// A column of placed controls as wide as its widest caption needs (never narrower than
// placed), so that no caption is cut.
void fitColumn(std::initializer_list<QWidget*> column) {
    // Works in two passes, since the common width is known only after the last control has been
    // measured. Controls placed at 120 pixels whose widest caption asks for 150 all become 150
    // wide; if no caption needs more than 120, nothing changes. Call it after setGeometry, because
    // the placed width is the lower bound. Left edges and heights stay, so the column grows to the
    // right.
    int width = 0;
    for (QWidget* w : column)
        width = std::max({width, w->width(), w->sizeHint().width()});
    for (QWidget* w : column)
        w->resize(width, w->height());
}
// Makes CombTarget(index) with the four link targets. One numbering runs over several tabs: 0 and
// 1 are the fixed links of the property tab, the link tab uses its row number plus 2, and the
// rough tab has 12. A new box needs an index that none of these takes.
QComboBox* targets(QWidget* p, int index) {
    auto* c = named(new VbComboBox(p), nm(QStringLiteral("CombTarget"), index));
    c->addItems({QStringLiteral("新しいｳｨﾝﾄﾞｳ"), QStringLiteral("親ｳｨﾝﾄﾞｳ"), QStringLiteral("同一ｳｨﾝﾄﾞｳ"), QStringLiteral("全画面")});
    return c;
}
QLabel* swatch(QWidget* p, const QString& name) {
    auto* l = named(new QLabel(p), name);
    l->setFixedSize(40, 18);
    l->setFrameShape(QFrame::Box);
    // The label has no text; its colour is the window colour of its palette, which is painted over
    // the whole label only with the background fill on.
    l->setAutoFillBackground(true);
    return l;
}
// A group of options in a box of their own, so that each group is exclusive.
QGroupBox* options(QWidget* p, const QString& frame, const QString& base, const QStringList& texts) {
    auto* box = named(new QGroupBox(p), frame);
    auto* row = new QHBoxLayout(box);
    for (int i = 0; i < texts.size(); ++i)
        row->addWidget(option(box, nm(base, i), texts[i]));
    return box;
}

} // namespace

// Places a centred label from twips. Each value is divided by 15 on its own and loses its
// fraction: y = 1400 gives 93. Cells still meet without a gap as long as the steps between them
// are multiples of 15: a cell at 1400 with height 330 covers 22 pixels from 93 and ends at 115,
// and the next one at 1730 starts at 115.
QLabel* fHpColor::addLabel(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w, int h) {
    auto* l = named(new QLabel(caption, parent), name);
    l->setGeometry(x / 15, y / 15, w / 15, h / 15);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// Makes a rule as a filled bar instead of a frame line, so that its colour is the window colour of
// its palette. The size is kept at one pixel or more: 15 twips give exactly 1, and anything
// thinner would divide to 0 and vanish.
QFrame* fHpColor::addLine(QWidget* parent, const QString& name, int x, int y, int w, int h) {
    auto* f = named(new QFrame(parent), name);
    f->setFrameShape(QFrame::NoFrame);
    f->setAutoFillBackground(true);
    f->setGeometry(x / 15, y / 15, std::max(1, w / 15), std::max(1, h / 15));
    return f;
}

// Fills the three canvases with absolutely placed labels and rules. The canvases have no layout,
// so the geometry set here stays. Siblings made later lie above earlier ones, so the order of
// creation matters: first the background cell, then its text label, and the rules after the cells
// they cross.
void fHpColor::buildPreviews(QWidget* list, QWidget* station, QWidget* detail) {
    // Property list: line row, station cells, two type rows, featured block.
    for (QWidget* canvas : {list, station, detail})
        canvas->setAutoFillBackground(true);
    const QStringList pages{QStringLiteral("ご希望の欄をクリックしてください。"), QStringLiteral("物件情報"), QStringLiteral("物件情報詳細")};
    for (int n = 0; n < 3; ++n) {
        // The page number n picks the canvas and is also the index in the names, so lblTitle(0),
        // lblTitle(1) and lblTitle(2) belong to the list, the station and the detail page.
        QWidget* canvas = n == 0 ? list : n == 1 ? station : detail;
        addLabel(canvas, nm(QStringLiteral("lblTitle"), n), pages[n], 300, 150, 3000, 300);
        addLabel(canvas, nm(QStringLiteral("lblKoushinbi"), n), QStringLiteral("平成00年00月00日 00時00分 更新"), 300, 450, 4200, 255);
        addLabel(canvas, nm(QStringLiteral("lblYoteibi"), n), QStringLiteral("次回更新予定日：平成00年00月00日"), 300, 700, 4200, 255);
    }
    auto* logo = named(new QLabel(list), QStringLiteral("picBukkenIchiran"));
    logo->setGeometry(4900 / 15, 100 / 15, 4635 / 15, 750 / 15);
    addLabel(list, QStringLiteral("lblIchiToTop"), QStringLiteral("トップページへ"), 300, 1000, 1800, 255);
    // The type headings are two columns of 2805 twips either side of the divider at 6750
    // (the kind switch's sizes), 5610 for parking's one: the station cells take the row
    // up to the first, so that each heading fills its column as on the published page.
    constexpr int kTypes = 6750 - 2805, kTableRight = 6750 + 2805;
    addLabel(list, QStringLiteral("lblEnsenBg(0)"), QString(), 300, 1400, kTableRight - 300, 330);
    addLabel(list, QStringLiteral("lblEnsenFont(0)"), QStringLiteral("○○○○○"), 400, 1440, 2000, 255);
    for (int i = 0; i < 3; ++i) {
        // y takes the values 1730, 2630 and 3530, so the last row ends at 4430. kBottom below
        // works out the same figure again; a change of the row height or the number of rows has to
        // be made in both places.
        const int y = 1730 + i * 900;
        addLabel(list, nm(QStringLiteral("lblEkiBg"), i), QString(), 300, y, kTypes - 300, 900);
        addLabel(list, nm(QStringLiteral("lblEkiFont"), i), QStringLiteral("○○駅"), 350, y + 300, kTypes - 400, 255);
        addLabel(list, nm(QStringLiteral("lblSyubetu1Bg"), i), QString(), kTypes, y, 2805, 450);
        addLabel(list, nm(QStringLiteral("lblSyubetu1Font"), i), QStringLiteral("種目01"), kTypes + 100, y + 100, 2600, 255);
        addLabel(list, nm(QStringLiteral("lblSyubetu2Bg"), i), QString(), 6750, y, 2805, 450);
        addLabel(list, nm(QStringLiteral("lblSyubetu2Font"), i), QStringLiteral("種目02"), 6840, y + 100, 2600, 255);
    }
    addLabel(list, QStringLiteral("lblTokuTitleBg"), QString(), 300, 4600, kTableRight - 300, 330);
    addLabel(list, QStringLiteral("lblTokuTitleFont"), QStringLiteral("各種物件"), 3000, 4640, 3600, 255);
    for (int i = 0; i < 2; ++i) {
        // The two rows start at 4930 and 5260 and end at 5590, which kFeatBottom below repeats.
        // The left cell ends at 2300, where the right cell and the column rule of this block
        // begin.
        addLabel(list, nm(QStringLiteral("lblTokuLeftBg"), i), QString(), 300, 4930 + i * 330, 2000, 330);
        addLabel(list, nm(QStringLiteral("lblTokuLeftFont"), i), QStringLiteral("特選%1").arg(i + 1), 350, 4970 + i * 330, 1900, 255);
        addLabel(list, nm(QStringLiteral("lblTokuRightBg"), i), QString(), 2300, 4930 + i * 330, kTableRight - 2300, 330);
        addLabel(list, nm(QStringLiteral("lblTokuRightFont"), i), QStringLiteral("○○○○"), 2400, 4970 + i * 330, kTableRight - 2500, 255);
    }
    // The rules of the two tables (twips): 0 to 3 the frame of the line, station and kind
    // rows, 4 to 7 the frame of the featured block, 8 the divider of the kind headings,
    // 9 to 11 the row rules and 12 the column rule of the first table, 13 and 14 the row
    // rules and 15 the column rule of the featured block.
    struct Rule {
        int x, y, w, h;
    };
    // These edges repeat the numbers used for the cells above: the rows end at 1730 + 2700 = 4430
    // and the featured block at 4930 + 660 = 5590. If a cell moves, its edge here must move too,
    // or the rules no longer frame it.
    constexpr int kLeft = 300, kRight = kTableRight, kTop = 1400, kRows = 1730, kBottom = 1730 + 3 * 900;
    constexpr int kFeatTop = 4600, kFeatRows = 4930, kFeatBottom = 4930 + 2 * 330;
    // The position in this table becomes the index of lineBukken, so entries must not be
    // reordered. The right-hand frame rules are 15 twips longer than the left ones to fill the
    // bottom corner: the bottom rule covers pixels 20 to 636, the right rule stands at 637, and
    // the extra pixel takes it down to the row of the bottom rule.
    const Rule rules[16] = {
        {kLeft, kTop, kRight - kLeft, 15},           {kLeft, kBottom, kRight - kLeft, 15},
        {kLeft, kTop, 15, kBottom - kTop},           {kRight, kTop, 15, kBottom - kTop + 15},
        {kLeft, kFeatTop, kRight - kLeft, 15},       {kLeft, kFeatBottom, kRight - kLeft, 15},
        {kLeft, kFeatTop, 15, kFeatBottom - kFeatTop}, {kRight, kFeatTop, 15, kFeatBottom - kFeatTop + 15},
        {6750, kRows, 15, kBottom - kRows},          {kLeft, kRows, kRight - kLeft, 15},
        {kLeft, kRows + 900, kRight - kLeft, 15},    {kLeft, kRows + 1800, kRight - kLeft, 15},
        {kTypes, kRows, 15, kBottom - kRows},          {kLeft, kFeatRows, kRight - kLeft, 15},
        {kLeft, kFeatRows + 330, kRight - kLeft, 15}, {2300, kFeatRows, 15, kFeatBottom - kFeatRows},
    };
    for (int i = 0; i < 16; ++i)
        addLine(list, nm(QStringLiteral("lineBukken"), i), rules[i].x, rules[i].y, rules[i].w, rules[i].h);

    // Station list: column titles, odd and even rows, legend.
    addLabel(station, QStringLiteral("lblEkiToIchiran"), QStringLiteral("物件一覧へ"), 300, 1000, 1800, 255);
    addLabel(station, QStringLiteral("lblEkiToTop"), QStringLiteral("トップページへ"), 2200, 1000, 1800, 255);
    // Ten columns of 690 twips run from 300 to 7200. The title cell is 600 high and the two data
    // rows 450 each, so the row edges are 1400, 2000, 2450 and 2900; rowRules below holds the same
    // four numbers.
    for (int i = 0; i < 10; ++i) {
        const int x = 300 + i * 690;
        addLabel(station, nm(QStringLiteral("lblEkiTtlBg"), i), QString(), x, 1400, 690, 600);
        addLabel(station, nm(QStringLiteral("lblEkiOddBg"), i), QString(), x, 2000, 690, 450);
        addLabel(station, nm(QStringLiteral("lblEkiOddFont"), i), QStringLiteral("○○"), x + 30, 2100, 630, 255);
        addLabel(station, nm(QStringLiteral("lblEkiEvenBg"), i), QString(), x, 2450, 690, 450);
        addLabel(station, nm(QStringLiteral("lblEkiEvenFont"), i), QStringLiteral("○○"), x + 30, 2550, 630, 255);
    }
    for (int i = 0; i < 20; ++i) {
        const QString caption = i == 0 ? QStringLiteral("物件") : i == 1 ? QStringLiteral("番号") : QString();
        // Two title lines share a column: i / 2 is the column and i % 2 the line. For i = 5 that
        // is column 2, second line, at x = 300 + 1380 + 30 = 1710 and y = 1420 + 280 = 1700. Only
        // the first column, i = 0 and 1, gets a caption here.
        QLabel* title = addLabel(station, nm(QStringLiteral("lblEkiTtlFont"), i), caption, 300 + (i / 2) * 690 + 30,
                                 1420 + (i % 2) * 280, 630, 255);
        // Tag keeps the caption as built, apart from the visible text, so it survives a later
        // change of that text. The title labels of the detail page do the same.
        title->setProperty("Tag", caption);
    }
    for (const QString& icon : {QStringLiteral("picNew1"), QStringLiteral("picNew7")}) {
        auto* legend = named(new QLabel(station), icon);
        legend->setScaledContents(true);
        // The last character of the name decides the place: picNew1 goes to x = 300, the other one
        // to 4000. The size comes to 56 × 25 pixels, the same figures as the size hint beside the
        // icon settings, and scaled contents fit any picture to it.
        legend->setGeometry((icon.endsWith(u'1') ? 300 : 4000) / 15, 3000 / 15 - 4, 840 / 15, 375 / 15);
    }
    addLabel(station, QStringLiteral("lblEkiNew1"), QStringLiteral("…本日入荷およびデータ更新"), 1200, 3000, 3600, 255);
    addLabel(station, QStringLiteral("lblNew7"), QStringLiteral("…入荷後1週間以内"), 4900, 3000, 3000, 255);
    // Rules: 0 the top, 1 and 2 under the title and the odd row, 3 the bottom (all
    // horizontal); 4 the left edge and 5 to 14 the column rules (vertical).
    for (int i = 0; i < 15; ++i) {
        // rowRules has four entries and is read only while across is true, that is for i from 0 to
        // 3, so the index stays in range for all fifteen rules.
        constexpr int rowRules[4] = {1400, 2000, 2450, 2900};
        const bool across = i < 4;
        // From i = 4 on the rules are vertical and (i - 4) counts the columns: i = 4 stands at
        // 300, i = 5 at 990 and i = 14 at 7200, the right end of the last column. Their height of
        // 1500 is the distance from 1400 to 2900.
        auto* line = addLine(station, nm(QStringLiteral("lineStation"), i), across ? 300 : 300 + (i - 4) * 690,
                             across ? rowRules[i] : 1400, across ? 6900 : 15, across ? 15 : 1500);
        // Of the vertical rules the left edge (4) and the first column rule (5) start visible; 6
        // to 14 exist from the start but are hidden until they are shown by name or pointer.
        if (i >= 6)
            line->hide();
    }

    // Detail page: title and content cells.
    for (int i = 0; i < 4; ++i) {
        // Four rows of 330 twips from 1400 to 2720. The title cell takes 300 to 2100 and the
        // content cell the 6000 after it, so both together are as wide as the rules drawn below,
        // 7800.
        const int y = 1400 + i * 330;
        QLabel* t = addLabel(detail, nm(QStringLiteral("lblShoTtlBg"), i), QString(), 300, y, 1800, 330);
        Q_UNUSED(t);
        QLabel* f = addLabel(detail, nm(QStringLiteral("lblShoTtlFont"), i), QStringLiteral("項目%1").arg(i + 1), 350, y + 40, 1700, 255);
        f->setProperty("Tag", f->text());
        addLabel(detail, nm(QStringLiteral("lblShoCntsBg"), i), QString(), 2100, y, 6000, 330);
        addLabel(detail, nm(QStringLiteral("lblShoCntsFont"), i), QStringLiteral("○○○○"), 2150, y + 40, 5900, 255);
    }
    for (int i = 0; i < 8; ++i)
        addLine(detail, nm(QStringLiteral("lineDescription"), i), 300, 1400 + i * 165, 7800, 15);
    // The lookup uses the exact name that nm made in the loop above, so this line has to stay
    // after that loop: the result is used at once.
    detail->findChild<QWidget*>(QStringLiteral("lineDescription(0)"))->setProperty("Tag", QStringLiteral("7"));
    detail->setProperty("Tag", QStringLiteral("3"));
    // The canvas has no layout that could give it a size, and setMinimumSize at once enlarges a
    // widget that is smaller. It becomes at least 620 × 441 pixels, which is taller than the 400
    // of the scroll area it sits in, so the page scrolls vertically.
    detail->setMinimumSize(9300 / 15, 6615 / 15);
}

void fHpColor::buildSettingsTab(QWidget* page) {
    Rows rows(page);
    // The order of these names fixes the index n of every per-page control below: 0 is the
    // property list, 1 the station list, 2 the detail page.
    const QStringList pages{QStringLiteral("物件一覧"), QStringLiteral("駅別一覧"), QStringLiteral("詳細画面")};
    // Per page: the font, the border colour and width, the background colour and the
    // background picture, each in its captioned frame.
    for (int n = 0; n < 3; ++n) {
        auto* fontFrame = named(new QGroupBox(QStringLiteral("フォント"), page), nm(QStringLiteral("frmFont"), n));
        Rows fontRows(fontFrame);
        auto* font = edit(fontFrame, nm(QStringLiteral("txtFont"), n));
        font->setReadOnly(true);
        fontRows.add(font, button(fontFrame, nm(QStringLiteral("pbChangeFont"), n), QStringLiteral("フォント")));

        auto* borderFrame = named(new QGroupBox(QStringLiteral("枠線色、幅"), page), nm(QStringLiteral("frmBorder"), n));
        Rows borderRows(borderFrame);
        auto* width = digitBox(borderFrame, nm(QStringLiteral("TxBorderWidth"), n));
        width->setMaxLength(2);
        auto* line = named(new QFrame(borderFrame), nm(QStringLiteral("PreViewLine"), n));
        line->setAutoFillBackground(true);
        line->setFixedSize(80, 3);
        // At 18 pixels wide there is room for little more than the arrows; the number itself is
        // read in TxBorderWidth beside it. The two are separate controls, and nothing at this
        // point makes one follow the other.
        auto* upDown = named(new QSpinBox(borderFrame), nm(QStringLiteral("UpDw"), n));
        upDown->setRange(1, 10);
        upDown->setValue(1);
        upDown->setFixedWidth(18);
        upDown->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        borderRows.add(line, width, upDown, button(borderFrame, nm(QStringLiteral("pbBoderColor"), n), QStringLiteral("枠線色")));

        auto* backFrame = named(new QGroupBox(QStringLiteral("背景色"), page), nm(QStringLiteral("frmBackColor"), n));
        Rows backRows(backFrame);
        backRows.add(swatch(backFrame, nm(QStringLiteral("PicBackColor"), n)),
                     button(backFrame, nm(QStringLiteral("pbBackColor"), n), QStringLiteral("背景色")));

        auto* pictureFrame = named(new QGroupBox(QStringLiteral("背景画像"), page), nm(QStringLiteral("frmBukken"), n));
        Rows pictureRows(pictureFrame);
        auto* work = named(new QLabel(pictureFrame), nm(QStringLiteral("PicPreView"), n));
        // This label is not put into the row layout. Without the call it would appear at the top
        // left corner of its frame as soon as the frame is shown.
        work->hide();
        // The thumbnail lives in a square of 1155 twips at 240, 240 of its frame.
        auto* square = named(new QFrame(pictureFrame), nm(QStringLiteral("frmPreView"), n));
        // The square is (1155 + 480) / 15 = 109 pixels: a margin of 16, the thumbnail of 77 and a
        // margin of 16 again. The thumbnail is placed by hand, so a change of its size must be
        // made in both lines.
        square->setFixedSize((1155 + 480) / 15, (1155 + 480) / 15);
        square->setFrameShape(QFrame::Box);
        auto* thumb = named(new QLabel(square), nm(QStringLiteral("ImgBackGround"), n));
        thumb->setGeometry(240 / 15, 240 / 15, 1155 / 15, 1155 / 15);
        // The picture is stretched to the square whatever its proportions are.
        thumb->setScaledContents(true);
        pictureRows.add(square, button(pictureFrame, nm(QStringLiteral("pbSansyo"), n), QStringLiteral("背景画像")),
                        button(pictureFrame, nm(QStringLiteral("pbClear"), n), QStringLiteral("クリア")));
        // The caption and four frames use all five places that one row offers.
        rows.add(new QLabel(pages[n], page), fontFrame, borderFrame, backFrame, pictureFrame);
    }
    auto* rentFrame = named(new QGroupBox(QStringLiteral("賃料の色"), page), QStringLiteral("frmYachinColor"));
    Rows rentRows(rentFrame);
    // The rent colours carry on the numbering of the page backgrounds: PicBackColor and
    // pbBackColor 3 and 4. Their clear buttons are n + 2, that is 5 and 6, because pbClear 0 to 2
    // clear the pictures above and 3 and 4 stand beside the link colours on the property tab.
    for (int n = 3; n < 5; ++n)
        rentRows.add(new QLabel(n == 3 ? QStringLiteral("駅別一覧") : QStringLiteral("詳細画面"), rentFrame),
                     swatch(rentFrame, nm(QStringLiteral("PicBackColor"), n)),
                     button(rentFrame, nm(QStringLiteral("pbBackColor"), n), QStringLiteral("色")),
                     button(rentFrame, nm(QStringLiteral("pbClear"), n + 2), QStringLiteral("クリア")));
    rows.add(rentFrame);
    auto* logos = named(new QGroupBox(QStringLiteral("ロゴ"), page), QStringLiteral("frmBukkenLogo"));
    Rows logoRows(logos);
    // pbSansyo is one set of buttons spread over the tabs: 0 to 2 the page backgrounds, 3 and 4
    // the new-item icons, 5 and 8 the logos here, 6 and 7 the two status pictures below, and 9 the
    // logo on the rough tab. An index must not be used twice, or a lookup by name becomes
    // ambiguous.
    logoRows.add(named(new QLabel(logos), QStringLiteral("PicPreViewBukken")), button(logos, QStringLiteral("pbSansyo(5)"), QStringLiteral("参照")));
    logoRows.add(named(new QLabel(logos), QStringLiteral("PicPreViewArea")), button(logos, QStringLiteral("pbSansyo(8)"), QStringLiteral("参照")));
    logoRows.add(named(new QLabel(QStringLiteral("307 × 48以下推奨"), logos), QStringLiteral("lblLogoHint")));
    rows.add(logos);
    auto* newIcons = named(new QGroupBox(QStringLiteral("アイコン"), page), QStringLiteral("frmExPropaty"));
    Rows newRows(newIcons);
    for (int i = 0; i < 2; ++i) {
        auto* days = digitBox(newIcons, nm(QStringLiteral("txtNewDate"), i));
        days->setMaxTypedLength(2);  // typing stops at two digits
        days->setMaxLength(2);
        auto* upDown = named(new BoxUpDown(newIcons), nm(QStringLiteral("UpDwDate"), i));
        upDown->setRange(1, 31);
        upDown->setFixedWidth(18);
        // Caption, box, arrows and unit are packed into one widget so that they take a single
        // column of the row. The inner layout makes its widgets children of this one, so days and
        // upDown, created on the frame, move here.
        auto* count = new QWidget(newIcons);
        auto* countRow = new QHBoxLayout(count);
        countRow->setContentsMargins(0, 0, 0, 0);
        countRow->addWidget(new QLabel(QStringLiteral("表示日数"), count));
        countRow->addWidget(days);
        countRow->addWidget(upDown);
        countRow->addWidget(new QLabel(QStringLiteral("日"), count));
        newRows.add(named(new QLabel(newIcons), nm(QStringLiteral("ImgNew"), i)), count,
                    edit(newIcons, nm(QStringLiteral("txtNewComments"), i)),
                    button(newIcons, nm(QStringLiteral("pbSansyo"), 3 + i), QStringLiteral("参照")));
    }
    newRows.add(named(new QLabel(QStringLiteral("56 × 25以下推奨"), newIcons), QStringLiteral("lblNewIconHint")));
    newRows.add(check(newIcons, QStringLiteral("chkNewIconbr"), QStringLiteral("Newアイコン表示後改行する")));
    rows.add(newIcons);
    rows.add(named(new QLabel(page), QStringLiteral("picSyodan")), button(page, QStringLiteral("pbSansyo(6)"), QStringLiteral("商談中")),
             named(new QLabel(page), QStringLiteral("picReach")), button(page, QStringLiteral("pbSansyo(7)"), QStringLiteral("成約済")));
    rows.add(named(new QLabel(page), QStringLiteral("ImgDescript")), named(new QLabel(page), QStringLiteral("ImgClosed")));
    rows.stretch();
}

void fHpColor::buildPropertyTab(QWidget* page) {
    // The page is split into two columns, each with its own Rows: the station list options on the
    // left, the frames for links, positions and sorting on the right. The row heights of one side
    // therefore do not affect the other.
    auto* outer = new QHBoxLayout(page);
    auto* ssStation = named(new QGroupBox(QStringLiteral("駅別一覧"), page), QStringLiteral("ssStation"));
    outer->addWidget(ssStation);
    Rows st(ssStation);
    auto* pageCut = digitBox(ssStation, QStringLiteral("TxPageCutCnt"));
    pageCut->setMaxLength(3);
    auto* pageCutUpDown = named(new BoxUpDown(ssStation), QStringLiteral("PageCutUpDw"));
    // The range goes up to 100, which is why the box beside it accepts three digits.
    pageCutUpDown->setRange(1, 100);
    pageCutUpDown->setFixedWidth(18);
    st.add(check(ssStation, QStringLiteral("ChkPageCut"), QStringLiteral("設定物件数でページを区切る")), pageCut, pageCutUpDown);
    // One entry makes one check box on a row of its own, from top to bottom. The first part is the
    // object name and must keep its mixed spelling, since lookups by name distinguish Chk from
    // chk.
    const QList<std::pair<QString, QString>> boxes{
        {QStringLiteral("ChkMakeLayOut"), QStringLiteral("間取一覧を作成する")},
        {QStringLiteral("ChkMakePicture"), QStringLiteral("写真一覧を作成する")},
        {QStringLiteral("chkMakeMap"), QStringLiteral("地図一覧を作成する（GooglaMapを使用する）")},
        {QStringLiteral("chkLocalMap"), QStringLiteral("地域一覧を作成する（GooglaMapを使用する）")},
        {QStringLiteral("chkLocalLinkArea"), QStringLiteral("地域情報を表示しない")},
        {QStringLiteral("chkImageLinkTarget"), QStringLiteral("間取、写真画像のリンク先を詳細にする")},
        {QStringLiteral("chkWebComent"), QStringLiteral("駅別一覧にWebコメントを表示させない")},
        {QStringLiteral("chkWebCommentLeft"), QStringLiteral("駅別一覧のWebコメントを左揃えで表示する")},
        {QStringLiteral("ChkNowrap"), QStringLiteral("表示内容を折り返さない")},
        {QStringLiteral("ChkPicField"), QStringLiteral("画像欄を表示しない")},
        {QStringLiteral("chkDetailPos"), QStringLiteral("詳細へのリンクを左端に表示する")},
        {QStringLiteral("chkBukkenNoHide"), QStringLiteral("駅別一覧に物件番号を表示しない")},
        {QStringLiteral("chkTopLinkHide"), QStringLiteral("トップページ、物件一覧へのリンクを表示しない")},
        {QStringLiteral("chkIconHide"), QStringLiteral("駅別一覧のアイコン説明を表示しない")},
    };
    for (const auto& [name, text] : boxes)
        st.add(check(ssStation, name, text));
    // Finds a box that the loop has just made from the table. If its name changes there it must
    // change here as well, because the result is used directly.
    ssStation->findChild<QCheckBox*>(QStringLiteral("chkTopLinkHide"))
        ->setToolTip(QStringLiteral("駅別一覧からトップページ、物件一覧へのリンクを表示しない"));
    st.stretch();

    auto* right = new QWidget(page);
    outer->addWidget(right);
    Rows r(right);
    auto* linkFrame = named(new QGroupBox(QStringLiteral("リンク設定"), right), QStringLiteral("frmLinkSetting"));
    Rows linkRows(linkFrame);
    linkRows.add(check(linkFrame, QStringLiteral("ChkLink"), QStringLiteral("リンクの下線を消す")),
                 check(linkFrame, QStringLiteral("ChkLinkPop"), QStringLiteral("リンクにフォーカスがある場合はポップアップさせる")));
    // Index 0 is the colour before the click and 1 the colour after it. The clear buttons become
    // pbClear(3) and pbClear(4), the gap left between the two groups on the settings tab.
    for (int i = 0; i < 2; ++i)
        linkRows.add(new QLabel(i == 0 ? QStringLiteral("クリック前") : QStringLiteral("クリック後"), linkFrame),
                     swatch(linkFrame, nm(QStringLiteral("PicLinkColor"), i)),
                     button(linkFrame, nm(QStringLiteral("pbLinkColor"), i), QStringLiteral("色編集")),
                     button(linkFrame, nm(QStringLiteral("pbClear"), 3 + i), QStringLiteral("クリア")));
    r.add(linkFrame);
    auto* fixedFrame = named(new QGroupBox(QStringLiteral("詳細画面固定リンク設定"), right), QStringLiteral("frmFixedLink"));
    Rows fixedRows(fixedFrame);
    fixedRows.add(new QLabel(QStringLiteral("リンクタイトル"), fixedFrame), new QLabel(QStringLiteral("リンクアドレス"), fixedFrame),
                  new QLabel(QStringLiteral("ターゲット"), fixedFrame), new QLabel(QStringLiteral("リンクコメント"), fixedFrame));
    for (int i = 0; i < 2; ++i) {
        auto* title = edit(fixedFrame, nm(QStringLiteral("txtLinkTitle"), i));
        title->setMaxLength(128);
        auto* address = edit(fixedFrame, nm(QStringLiteral("txtLinkAddress"), i));
        address->setMaxLength(255);
        auto* comment = edit(fixedFrame, nm(QStringLiteral("txtLinkComents"), i));
        comment->setMaxLength(128);
        // Qt's length counts characters; the keys are read back at 254 bytes.
        for (QLineEdit* box : {title, address, comment})
            StoredLength::limit(box, SettingsReader::kTextBytes);
        fixedRows.add(title, address, targets(fixedFrame, i), comment);
    }
    r.add(fixedFrame);
    // The index follows the order of the texts: OpTokusen(0) places the featured list below the
    // property list and OpTokusen(1) above it.
    QGroupBox* tokusen = options(right, QStringLiteral("frmTokusen"), QStringLiteral("OpTokusen"),
                                 {QStringLiteral("物件一覧の下に表示"), QStringLiteral("物件一覧の上に表示")});
    tokusen->setTitle(QStringLiteral("特選表示位置"));
    r.add(tokusen);
    QGroupBox* relation = options(right, QStringLiteral("frmRelationLink"), QStringLiteral("OpRelationLink"),
                                  {QStringLiteral("沿線・駅のリンク"), QStringLiteral("エリア別のリンク"), QStringLiteral("両方"), QStringLiteral("なし")});
    relation->setTitle(QStringLiteral("詳細画面"));
    r.add(relation);
    auto* sort = named(new QGroupBox(QStringLiteral("HPソート機能"), right), QStringLiteral("frmOption"));
    Rows s(sort);
    s.add(check(sort, QStringLiteral("chkSearchCGI"), QStringLiteral("HP上のソート機能を使用する")));
    r.add(sort);
    r.stretch();
}

// Adds five tabs to ssat, which must exist already. They follow the five tabs that buildControls
// has added by then, so they get the positions 5 to 9, and the colour table there is read by
// position. Each page is made without a parent, since addTab takes it over, and each block in
// braces keeps its short local names to itself.
void fHpColor::buildLayoutTabs() {
    // 挿入タグ
    auto* insert = new QWidget;
    insert->setProperty("key", QStringLiteral("Insert"));
    {
        Rows r(insert);
        auto* type = named(new VbComboBox(insert), QStringLiteral("cmbType"));
        type->addItems({QStringLiteral("物件一覧"), QStringLiteral("駅別一覧"), QStringLiteral("詳細画面")});
        QGroupBox* position =
            options(insert, QStringLiteral("frmAddTagPosition"), QStringLiteral("OpAddTagPosition"), {QStringLiteral("上"), QStringLiteral("下")});
        position->setTitle(QStringLiteral("配置位置"));
        auto* chooser = new QWidget(insert);
        auto* chooserRow = new QHBoxLayout(chooser);
        chooserRow->setContentsMargins(0, 0, 0, 0);
        chooserRow->addWidget(new QLabel(QStringLiteral("タグを挿入するページ"), chooser));
        chooserRow->addWidget(type);
        r.add(chooser, position, check(insert, QStringLiteral("chkAddTagCss"), QStringLiteral("適用スタイルシートを使用する")),
              button(insert, QStringLiteral("pbRefresh"), QStringLiteral("更新")),
              button(insert, QStringLiteral("pbConstKey"), QStringLiteral("固定キー")));
        auto* bar = new QWidget(insert);
        auto* barRow = new QHBoxLayout(bar);
        for (int i = 0; i <= 10; ++i) {
            QPushButton* tagButton = button(bar, nm(QStringLiteral("pbAction"), i), QString());
            // The button is made without a caption and handed to the tag helper together with its
            // index. The free edit tab builds its bar pbActionCT over the same indexes 0 to 10, so
            // the same index is set up the same way on both tabs.
            cTagSupport::SetUpButton(tagButton, i);
            barRow->addWidget(tagButton);
        }
        r.add(bar);
        QLineEdit* cssPath = edit(insert, QStringLiteral("txtCssPath"));
        cssPath->setReadOnly(true);
        r.add(new QLabel(QStringLiteral("適用スタイルシート場所："), insert), named(new QLabel(insert), QStringLiteral("lblUseCssPath")),
              button(insert, QStringLiteral("pbEditCss"), QStringLiteral("ファイル編集")));
        r.add(new QLabel(QStringLiteral("使用するスタイルシート"), insert), cssPath, button(insert, QStringLiteral("pbFileSel"), QStringLiteral("参照")));
        auto* tag = named(new QTextEdit(insert), QStringLiteral("rtbAddTag"));
        // Pasted formatted text is taken in as plain characters, so what stands in the box is the
        // tag source itself and no hidden formatting.
        tag->setAcceptRichText(false);
        r.add(tag);
        m_tagView = PreviewViews::makeDefaultPageView({.source = QStringLiteral("fHpColor")});
        m_tagView->setSilent(true);
        QWidget* view = m_tagView->widget();
        // The view brings its own widget, so the parent and the name, which the other controls get
        // when they are made, are set by hand before it goes into the row.
        view->setParent(insert);
        view->setObjectName(QStringLiteral("wbrPreview"));
        r.add(view);
    }
    ssat->addTab(insert, QStringLiteral("　挿入タグ　"));

    // リンク設定
    auto* link = new QWidget;
    link->setProperty("key", QStringLiteral("Link"));
    {
        Rows r(link);
        // Row n: text, address, target n + 2, reset button, preview label. Rows 3 to 7 store
        // only their text, row 9 only its target. The rows stand in the frame of their page.
        const struct {
            const char* name;
            const char16_t* caption;
            // The numbers are the indexes in the control names, listed in the order in which the
            // rows appear on screen. The two orders differ, as in 12, 2 or 10, 3, 4, 5, 6, so move
            // a number to move a row, but do not renumber.
            QList<int> rows;
        } pageFrames[] = {{"frmLinkList", u"物件一覧", {0, 1}},
                      {"frmLinkArea", u"エリア別物件一覧", {12, 2}},
                      {"frmLinkDetail", u"詳細画面", {8, 7, 9}},
                      {"frmList", u"駅別一覧", {10, 3, 4, 5, 6}}};
        for (const auto& f : pageFrames) {
            auto* frame = named(new QGroupBox(QString::fromUtf16(f.caption), link), QString::fromLatin1(f.name));
            // frame is switched to the map frame halfway through the station list, so the outer
            // frame is kept here: it is the one that goes into the tab at the end, and the parent
            // of the map frame.
            auto* pageFrame = frame;
            Rows pageRows(frame);
            std::optional<Rows> mapRows;
            for (int n : f.rows) {
                // The map and area list names stand in the station list's map frame, hidden
                // without the map pages.
                if (n == 5) {
                    frame = named(new QGroupBox(QStringLiteral("地図"), pageFrame), QStringLiteral("frmMap"));
                    mapRows.emplace(frame);
                    pageRows.wide(frame);
                }
                // Chosen anew for each row. Once mapRows is set, at n = 5, that row and every
                // later one of the same list go into the map frame, here 5 and 6. Rows that belong
                // to the page itself must therefore be listed before 5. mapRows is declared inside
                // the loop, so the next page starts without it.
                Rows& fr = mapRows ? *mapRows : pageRows;
                // The station row has a choice between two sources of its text in place of an
                // address and a target. Its clear button is number 11, not 10, because
                // pbLinkClear(10) stands on the rough tab; the missing target likewise leaves
                // CombTarget(12) free for that tab.
                if (n == 10) {
                    auto* station = edit(frame, QStringLiteral("txtBukkenString(10)"));
                    station->setMaxLength(50);
                    fr.add(station, options(frame, QStringLiteral("frmStationLinkMode"), QStringLiteral("optStationLinkMode"),
                                            {QStringLiteral("環境設定の駅名を使用"), QStringLiteral("文字を設定する")}),
                           button(frame, QStringLiteral("pbLinkClear(11)"), QStringLiteral("クリア")));
                    continue;
                }
                auto* text = edit(frame, nm(QStringLiteral("txtBukkenString"), n));
                text->setMaxLength(50);
                auto* address = edit(frame, nm(QStringLiteral("txtBukkenLink"), n));
                address->setMaxLength(100);
                // The target index is shifted by 2 because CombTarget(0) and CombTarget(1) belong
                // to the fixed links: row 0 gets CombTarget(2) and row 12 gets CombTarget(14).
                fr.add(text, address, targets(frame, n + 2), button(frame, nm(QStringLiteral("pbLinkClear"), n), QStringLiteral("クリア")),
                       named(new QLabel(frame), nm(QStringLiteral("lblBukkenPreView"), n)));
            }
            r.add(pageFrame);
        }
        // The three sorts: frame index 0 station list, 2 featured list, 1 saved-search list.
        auto* sorts = new QWidget(link);
        auto* sortRow = new QHBoxLayout(sorts);
        const QStringList captions{QStringLiteral("駅別一覧ソート"), QStringLiteral("特選一覧ソート"), QStringLiteral("検索条件一覧ソート")};
        // Maps the place on screen to the index of the frame. The grid, the chooser and the
        // options follow the place instead, with no suffix for the first one. The featured list,
        // second on screen, is thus frmSort(2) with flxSort2, cmbSort2 and optSort2(0); the
        // saved-search list is frmSort(1) with flxSort3.
        const int frames[3] = {0, 2, 1};
        for (int sort = 0; sort < 3; ++sort) {
            const QString suffix = sort == 0 ? QString() : QString::number(sort + 1);
            auto* frame = named(new QGroupBox(captions[sort], sorts), nm(QStringLiteral("frmSort"), frames[sort]));
            auto* grid = new FlexGrid(QStringLiteral("flxSort") + suffix, frame);
            grid->setEditable(0);
            grid->setRows(6);
            grid->setCols(2);
            // The size comes to 139 × 125 pixels. The 6 in the height is the number of rows set
            // above, so both have to change together.
            grid->setFixedSize(25 + 110 + 4, 6 * 20 + 1 + 4);
            auto* chooser = named(new VbComboBox(frame), QStringLiteral("cmbSort") + suffix);
            // The chooser is hidden and stays out of the layout below, so the layout never moves
            // it and its position can be set freely.
            chooser->hide();
            auto* column = new QVBoxLayout(frame);
            column->addWidget(grid);
            auto* orders = new QHBoxLayout;
            auto* group = new QButtonGroup(frame);
            for (int i = 0; i < 2; ++i) {
                auto* b = named(new QRadioButton(i == 0 ? QStringLiteral("昇順") : QStringLiteral("降順"), frame),
                                nm(QStringLiteral("optSort") + suffix, i));
                group->addButton(b);
                orders->addWidget(b);
                // Ascending, index 0, is the initial choice in each of the three sorts.
                b->setChecked(i == 0);
            }
            column->addLayout(orders);
            sortRow->addWidget(frame);
        }
        r.add(sorts);
        r.stretch();
    }
    ssat->addTab(link, QStringLiteral("　リンク設定　"));

    // 自由編集
    auto* free = new QWidget;
    free->setProperty("key", QStringLiteral("FreeEdit"));
    {
        Rows r(free);
        auto* toggle = named(new QToolButton(free), QStringLiteral("ssBreadcrumb"));
        toggle->setText(QStringLiteral("ページ履歴リンク設定"));
        toggle->setCheckable(true);
        auto* panel = named(new QWidget(free), QStringLiteral("pnBreadcrumb"));
        // The panel is filled further down but is not added to the rows of this tab. It therefore
        // takes no space there and has to start hidden, or it would cover the controls at the top
        // left.
        panel->hide();
        // The featured-category chooser of station-list previews, shown for those pages.
        auto* categories = named(new VbComboBox(free), QStringLiteral("CmbPrevTokusen"));
        categories->hide();
        categories->setEnabled(false);
        auto* pageChooser = new QWidget(free);
        auto* pageRow = new QHBoxLayout(pageChooser);
        pageRow->setContentsMargins(0, 0, 0, 0);
        pageRow->addWidget(new QLabel(QStringLiteral("編集するページ"), pageChooser));
        pageRow->addWidget(named(new VbComboBox(pageChooser), QStringLiteral("cmbTypeCT")));
        r.add(pageChooser, toggle, categories,
              button(free, QStringLiteral("btnPagePreview"), QStringLiteral("プレビュー")),
              check(free, QStringLiteral("chkBrowserPrev"), QStringLiteral("ブラウザで表示")));
        Rows p(panel);
        // The names of the pages in the page-history trail, one frame per page.
        const auto nameRow = [](QWidget* frame, Rows& rows, int i) {
            rows.add(edit(frame, nm(QStringLiteral("txtBreadcrumb"), i)), button(frame, nm(QStringLiteral("pbBreadcrumb"), i), QStringLiteral("初期値")));
        };
        auto* listNames = named(new QGroupBox(QStringLiteral("表示ページの名称 - 物件一覧"), panel), QStringLiteral("frmBreadcrumbList"));
        Rows ln(listNames);
        nameRow(listNames, ln, 0);
        nameRow(listNames, ln, 1);
        p.add(listNames);
        for (int f = 0; f < 2; ++f) {
            auto* frame = named(new QGroupBox(f == 0 ? QStringLiteral("表示ページの名称 - 駅別一覧") : QStringLiteral("表示ページの名称 - 詳細画面"), panel),
                                nm(QStringLiteral("frmBreadcrumb"), f));
            Rows fr(frame);
            auto* choices = new QWidget(frame);
            auto* choiceRow = new QHBoxLayout(choices);
            choiceRow->setContentsMargins(0, 0, 0, 0);
            auto* group = new QButtonGroup(frame);
            for (int k = 0; k < 2; ++k) {
                // The options are numbered through both frames: f * 2 + k gives 0 and 1 for the
                // station list and 2 and 3 for the detail page. The name boxes continue from the
                // list page's 0 and 1 with 2 + f, so the detail page has txtBreadcrumb(3).
                QRadioButton* o = option(choices, nm(QStringLiteral("optBreadcrumb"), f * 2 + k),
                                         k == 0 ? QStringLiteral("文字を設定する") : QStringLiteral("Title固定キーを利用する"));
                group->addButton(o);
                choiceRow->addWidget(o);
            }
            fr.add(choices);
            nameRow(frame, fr, 2 + f);
            if (f == 0)
                fr.add(named(new QLabel(QStringLiteral("駅別一覧、特選一覧等、関連ページは同じ内容になります。"), frame), QStringLiteral("labBreadcrumb")));
            p.add(frame);
        }
        // pnBreadcrumb floats over the tab: ssBreadcrumb places it.
        auto* bar = new QWidget(free);
        auto* barRow = new QHBoxLayout(bar);
        for (int i = 0; i <= 10; ++i) {
            QPushButton* tagButton = button(bar, nm(QStringLiteral("pbActionCT"), i), QString());
            cTagSupport::SetUpButton(tagButton, i);
            barRow->addWidget(tagButton);
        }
        barRow->addWidget(button(bar, QStringLiteral("pbConstKeyCT"), QStringLiteral(" 固定キー")));
        r.add(bar);
        // Key buttons: 0 to 8 always, the others on the station-list and detail panels.
        auto* always = new QWidget(free);
        auto* alwaysRow = new QHBoxLayout(always);
        auto* stationKeys = named(new QWidget(free), QStringLiteral("VSViewPort3"));
        auto* stationGrid = new QGridLayout(stationKeys);
        auto* detailKeys = named(new QWidget(free), QStringLiteral("VSViewPort2"));
        auto* detailGrid = new QGridLayout(detailKeys);
        // Each panel has its own counter for the place in its grid, because i runs over the keys
        // of all panels and would leave gaps.
        int stationCount = 0;
        int detailCount = 0;
        const auto& keys = TemplateKeyButtons();
        // The index of a button is its place in the table, whichever panel it goes to. Inserting
        // an entry in the middle renumbers all the buttons after it.
        for (int i = 0; i < int(keys.size()); ++i) {
            using P = TemplateKeyButton::Panel;
            const QString caption = QString::fromUtf16(keys[i].caption);
            if (keys[i].panel == P::Always) {
                alwaysRow->addWidget(button(always, nm(QStringLiteral("pbKeySP"), i), caption));
            } else if (keys[i].panel == P::Station) {
                // Eight buttons fill a row: the eleventh key of this panel, with stationCount =
                // 10, goes to row 1, column 2.
                stationGrid->addWidget(button(stationKeys, nm(QStringLiteral("pbKeySP"), i), caption), stationCount / 8, stationCount % 8);
                ++stationCount;
            } else {
                detailGrid->addWidget(button(detailKeys, nm(QStringLiteral("pbKeySP"), i), caption), detailCount / 8, detailCount % 8);
                ++detailCount;
            }
        }
        // Both panels start hidden. A layout gives hidden widgets no space, so the two can follow
        // each other in the rows below without leaving a hole for the one that is not shown.
        stationKeys->hide();
        detailKeys->hide();
        r.add(always);
        r.add(stationKeys);
        r.add(detailKeys);
        auto* tpl = named(new QTextEdit(free), QStringLiteral("rtbAddTagCT"));
        tpl->setAcceptRichText(false);
        r.add(tpl);
    }
    ssat->addTab(free, QStringLiteral("　自由編集　"));

    // ラフ公開物件表示
    auto* rough = new QWidget;
    {
        Rows r(rough);
        auto* logo = named(new QGroupBox(QStringLiteral("ラフ公開表示ロゴ"), rough), QStringLiteral("frmSeigenLogo"));
        Rows l(logo);
        l.add(check(logo, QStringLiteral("chkSeigenSet"), QStringLiteral("ラフ公開物件表示機能を使用する")),
              check(logo, QStringLiteral("chkMailToRough"), QStringLiteral("ラフ公開物件表示にメール公開物件を含める")));
        l.add(options(logo, QStringLiteral("frmSeigenHyoji"), QStringLiteral("opSeigenHyoji"),
                      {QStringLiteral("一括表示(最初)"), QStringLiteral("一括表示(最後)"), QStringLiteral("一件ずつ表示")}));
        l.add(named(new QLabel(logo), QStringLiteral("picSeigenHyoji")), button(logo, QStringLiteral("pbSansyo(9)"), QStringLiteral("参照")));
        r.add(logo);
        auto* linkFrame = named(new QGroupBox(QStringLiteral("ラフ公開物件リンク"), rough), QStringLiteral("frmSeigenLink"));
        Rows k(linkFrame);
        k.add(options(linkFrame, QStringLiteral("frmLinkOrMail"), QStringLiteral("opLinkOrMail"),
                      {QStringLiteral("メールアドレス"), QStringLiteral("問い合わせリンク"), QStringLiteral("問い合わせフォーム")}));
        for (int i = 0; i < 2; ++i) {
            auto* row = new QWidget(linkFrame);
            auto* h = new QHBoxLayout(row);
            h->setContentsMargins(0, 0, 0, 0);
            h->addWidget(new QLabel(QStringLiteral("表示文字"), row));
            h->addWidget(edit(row, nm(QStringLiteral("txtHyojiMoji"), i)));
            h->addWidget(new QLabel(QStringLiteral("リンク先、メールアドレス"), row));
            h->addWidget(edit(row, nm(QStringLiteral("txtLinkOrMail"), i)));
            // Only the second of the two rows has a target and a clear button; the first ends
            // after its address box.
            if (i == 1) {
                h->addWidget(new QLabel(QStringLiteral("ターゲット"), row));
                // Index 12 is free on the link tab, where it would belong to row 10, the one row
                // built without a target.
                h->addWidget(targets(row, 12));
                h->addWidget(button(row, QStringLiteral("pbLinkClear(10)"), QStringLiteral("クリア")));
            }
            k.add(row);
        }
        r.add(linkFrame);
        auto* wordingFrame = named(new QGroupBox(QStringLiteral("ラフ公開物件文言設定"), rough), QStringLiteral("frmSeigenMongon"));
        Rows w(wordingFrame);
        auto* wording = named(new QTextEdit(wordingFrame), QStringLiteral("txtSeigenMongon"));
        wording->setAcceptRichText(false);
        w.add(new QLabel(QStringLiteral("ラフ公開物件表示"), wordingFrame));
        w.add(wording, button(wordingFrame, QStringLiteral("pbConstKeyR"), QStringLiteral("固定キー")));
        auto* notice = named(new QLabel(QStringLiteral("一部の物件情報のみを表示する場合、表示規約に抵触する可能性があります。"
                                                       "物件情報を表示する場合は、表示規約に則り必要な項目を表示してください。"),
                                        wordingFrame),
                             QStringLiteral("Label3"));
        // Without wrapping, the label would ask for the width of the whole sentence on one line
        // and force the tab to become that wide.
        notice->setWordWrap(true);
        w.add(notice);
        r.add(wordingFrame);
    }
    ssat->addTab(rough, QStringLiteral("　ラフ公開物件表示　"));

    // 棟ページ設定
    auto* tou = new QWidget;
    tou->setProperty("key", QStringLiteral("tou"));
    {
        Rows r(tou);
        auto* urls = named(new QGroupBox(QStringLiteral("棟一覧ページURL確認"), tou), QStringLiteral("frmTou(7)"));
        Rows u(urls);
        // Only the box of the current kind is shown.
        u.add(new QLabel(QStringLiteral("棟一覧URL"), urls), edit(urls, QStringLiteral("txtTouPageUrl(0)")),
              edit(urls, QStringLiteral("txtTouPageUrl(1)")), edit(urls, QStringLiteral("txtTouPageUrl(2)")));
        r.add(urls);
        r.add(button(tou, QStringLiteral("btnTouPageSetting"), QStringLiteral("棟ページ設定")),
              button(tou, QStringLiteral("pbURLCopy"), QStringLiteral("URLコピー")));
        r.stretch();
    }
    ssat->addTab(tou, QStringLiteral("棟ページ設定"));
}

// Builds the window from top to bottom: the mode bar, the tabs, the buttons at the foot. The order
// in between is binding: ssat and the three canvases must exist before buildPreviews and
// buildLayoutTabs use them, the tabs take their positions in the order in which they are added,
// and the colours are given out once all the tabs are there.
void fHpColor::buildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);
    auto* frmMode = named(new QGroupBox(QStringLiteral("モード切替"), this), QStringLiteral("frmMode"));
    auto* modeRow = new QHBoxLayout(frmMode);
    // Tool buttons do not exclude each other by themselves; the group does that. The id given to
    // each button equals the index in its name, so the checked id is 0 to 2 for the three kinds.
    auto* kinds = new QButtonGroup(this);
    const QStringList kindNames{QStringLiteral("居住用"), QStringLiteral("事業用"), QStringLiteral("駐車場")};
    for (int i = 0; i < 3; ++i) {
        auto* b = named(new QToolButton(frmMode), nm(QStringLiteral("opSyu"), i));
        b->setText(kindNames[i]);
        b->setCheckable(true);
        b->setAutoFillBackground(true);
        kinds->addButton(b, i);
        modeRow->addWidget(b);
    }
    top->addWidget(frmMode);
    auto* ssKaiin = named(new QGroupBox(QStringLiteral("ページ内容"), this), QStringLiteral("ssKaiin"));
    auto* areaRow = new QHBoxLayout(ssKaiin);
    auto* areas = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        auto* b = named(new QToolButton(ssKaiin), nm(QStringLiteral("OpMode"), i));
        b->setText(i == 0 ? QStringLiteral("通常") : QStringLiteral("会員"));
        b->setCheckable(true);
        areas->addButton(b, i);
        areaRow->addWidget(b);
    }
    top->addWidget(ssKaiin);
    top->addWidget(new QLabel(QStringLiteral("種目/特選選択"), this));
    auto* tokusen = named(new VbComboBox(this), QStringLiteral("CombTokusen"));
    top->addWidget(tokusen);
    auto* paint = button(this, QStringLiteral("pbPaint"), QString());
    paint->setIcon(QIcon(AppEnv::sharePath(QStringLiteral("webui/item_paint.xpm"))));
    paint->setToolTip(QStringLiteral("コピーした表示設定を現在の種目/特選に適用します。"));
    // Starts disabled, as nothing has been copied yet that could be applied.
    paint->setEnabled(false);
    top->addWidget(paint);
    top->addStretch();

    // The tabs scroll inside the window, so that the window fits a smaller screen.
    auto* tabsArea = named(new QScrollArea(this), QStringLiteral("ssatArea"));
    // Lets the tab widget grow with the window; scroll bars appear only when the window is smaller
    // than the minimum size of the tabs.
    tabsArea->setWidgetResizable(true);
    tabsArea->setFrameShape(QFrame::NoFrame);
    ssat = named(new QTabWidget, QStringLiteral("ssat"));
    tabsArea->setWidget(ssat);
    layout->addWidget(tabsArea, 1);

    auto* tabList = new QWidget;
    auto* picIchiran = named(new QWidget(tabList), QStringLiteral("picIchiran"));
    picIchiran->setGeometry(10, 10, 9600 / 15, 6000 / 15);
    // A plain widget of the same geometry, made after the canvas and so lying above it. While it
    // is shown, the mouse reaches it and not the labels of the preview. The station and detail
    // tabs have one each as well.
    named(new QWidget(tabList), QStringLiteral("picIchiranMasc"))->setGeometry(picIchiran->geometry());
    ssat->addTab(tabList, QStringLiteral("　物件一覧　"));

    auto* tabStation = new QWidget;
    auto* picEkibetu = named(new QWidget(tabStation), QStringLiteral("picEkibetu"));
    picEkibetu->setGeometry(10, 10, 9600 / 15, 4000 / 15);
    named(new QWidget(tabStation), QStringLiteral("picEkibetuMasc"))->setGeometry(picEkibetu->geometry());
    auto* vsStation = new FlexGrid(QStringLiteral("VsStation"), tabStation);
    vsStation->setGeometry(10, 290, 640, 110);
    vsStation->setEditable(0);
    named(new VbComboBox(tabStation), QStringLiteral("CombBukkenList"))->hide();
    QPushButton* stationSet = button(tabStation, QStringLiteral("pbStationSet"), QStringLiteral("駅別一覧表示設定保存"));
    stationSet->setGeometry(660, 290, 120, 24);
    auto* all = named(new QCheckBox(QStringLiteral("全てに適用"), tabStation), QStringLiteral("chkAll"));
    all->setGeometry(660, 320, 120, 20);
    QPushButton* reset = button(tabStation, QStringLiteral("pbReset"), QStringLiteral("リセット"));
    reset->setGeometry(660, 345, 120, 24);
    // Must follow the three setGeometry calls, as it takes the placed widths as the minimum. The
    // copy button is left out because it shows an icon of fixed width.
    fitColumn({stationSet, all, reset});
    auto* copy = button(tabStation, QStringLiteral("pbCopy"), QString());
    copy->setIcon(QIcon(AppEnv::sharePath(QStringLiteral("webui/item_copy.xpm"))));
    copy->setGeometry(660, 375, 28, 24);
    copy->setToolTip(QStringLiteral("現在の種目/特選設定項目をコピーします。"));
    auto* frm0 = named(new QGroupBox(tabStation), QStringLiteral("frmChangeMode(0)"));
    frm0->setGeometry(660, 10, 120, 100);
    frm0->setTitle(QStringLiteral("モード切替"));
    auto* frm0Row = new QVBoxLayout(frm0);
    auto* stationModes = new QButtonGroup(frm0);
    for (int i = 0; i < 2; ++i) {
        auto* b = named(new QToolButton(frm0), nm(QStringLiteral("ssMode"), i));
        b->setText(i == 0 ? QStringLiteral("色変更") : QStringLiteral("文字変更"));
        b->setCheckable(true);
        b->setChecked(i == 0);
        stationModes->addButton(b);
        frm0Row->addWidget(b);
    }
    ssat->addTab(tabStation, QStringLiteral("　駅別一覧　"));

    auto* tabDetail = new QWidget;
    VSViewPort1 = named(new QScrollArea(tabDetail), QStringLiteral("VSViewPort1"));
    VSViewPort1->setGeometry(10, 10, 640, 400);
    auto* picShousai = named(new QWidget, QStringLiteral("picShousai"));
    // The scroll area takes ownership of the canvas, which is made without a parent for that
    // reason. Its content and minimum size come later, from buildPreviews.
    VSViewPort1->setWidget(picShousai);
    // Takes the geometry of the scroll area, not of the canvas inside it, so it does not move when
    // the page is scrolled and covers the scroll bars too while it is shown.
    named(new QWidget(tabDetail), QStringLiteral("picShousaiMasc"))->setGeometry(VSViewPort1->geometry());
    auto* vsSyosai = new FlexGrid(QStringLiteral("VsSyosai"), tabDetail);
    vsSyosai->setGeometry(10, 420, 640, 90);
    vsSyosai->setEditable(0);
    vsSyosai->verticalHeader()->hide();
    named(new VbComboBox(tabDetail), QStringLiteral("CombBukkenList1"))->hide();
    QPushButton* detailReset = button(tabDetail, QStringLiteral("pbReset1"), QStringLiteral("　リセット"));
    detailReset->setGeometry(660, 420, 120, 24);
    QPushButton* detailSet = button(tabDetail, QStringLiteral("pbDescriptionSet"), QStringLiteral(" 詳細画面表示設定保存"));
    detailSet->setGeometry(660, 450, 120, 24);
    QPushButton* rules = button(tabDetail, QStringLiteral("pbKiyaku"), QStringLiteral(" 表示規約確認"));
    rules->setGeometry(660, 480, 120, 24);
    fitColumn({detailReset, detailSet, rules});
    auto* frm1 = named(new QGroupBox(tabDetail), QStringLiteral("frmChangeMode(1)"));
    frm1->setGeometry(660, 10, 120, 1515 / 15);
    frm1->setTitle(QStringLiteral("モード切替"));
    auto* frm1Row = new QVBoxLayout(frm1);
    auto* detailModes = new QButtonGroup(frm1);
    // The indexes go on from the station tab: ssMode 0 and 1 stand there, 2 and 3 here. The even
    // one is the colour mode in both pairs and starts checked.
    for (int i = 2; i < 4; ++i) {
        auto* b = named(new QToolButton(frm1), nm(QStringLiteral("ssMode"), i));
        b->setText(i == 2 ? QStringLiteral("色変更") : QStringLiteral("文字変更"));
        b->setCheckable(true);
        b->setChecked(i == 2);
        detailModes->addButton(b);
        frm1Row->addWidget(b);
    }
    // This panel floats over the detail tab at a fixed place. It is made after the preview and its
    // cover and so lies above them, and its background is filled because the page would otherwise
    // show through.
    auto* kiyaku = named(new QWidget(tabDetail), QStringLiteral("frmKiyaku"));
    kiyaku->setGeometry(100, 40, 420, 360);
    kiyaku->setAutoFillBackground(true);
    auto* kiyakuLayout = new QVBoxLayout(kiyaku);
    kiyakuLayout->addWidget(named(new QLabel(QStringLiteral("表示規約項目一覧"), kiyaku), QStringLiteral("pnlKiyaku")));
    kiyakuLayout->addWidget(named(new QLabel(QStringLiteral("2010/12 現在"), kiyaku), QStringLiteral("lblYear")));
    auto* toggles = new QHBoxLayout;
    // One pair: pressing one releases the other; the pressed one stays pressed.
    auto* pair = new QButtonGroup(kiyaku);
    for (int i = 0; i < 2; ++i) {
        auto* b = named(new QToolButton(kiyaku), nm(QStringLiteral("ssChange"), i));
        b->setText(i == 0 ? QStringLiteral("賃貸共同住宅") : QStringLiteral("定期建物賃貸借"));
        b->setCheckable(true);
        b->setAutoFillBackground(true);
        pair->addButton(b, i);
        toggles->addWidget(b);
    }
    kiyakuLayout->addLayout(toggles);
    auto* ssatb = named(new QTabWidget(kiyaku), QStringLiteral("ssatb"));
    const QStringList grids{QStringLiteral("VsKiyaku"), QStringLiteral("VsKiyaku2"), QStringLiteral("VsKiyaku3"), QStringLiteral("VsKiyaku4")};
    for (const QString& g : grids) {
        auto* grid = named(new GridTable(0, 2), g);
        grid->setHorizontalHeaderLabels({QStringLiteral("項目名"), QStringLiteral("設定済")});
        grid->setColumnWidth(0, 3270 / TwipsPerPixel);
        grid->setColumnWidth(1, 795 / TwipsPerPixel);
        ssatb->addTab(grid, g);
    }
    kiyakuLayout->addWidget(ssatb);
    kiyakuLayout->addWidget(button(kiyaku, QStringLiteral("pbExit"), QStringLiteral("閉じる")));
    kiyaku->hide();
    ssat->addTab(tabDetail, QStringLiteral("　詳細画面　"));

    // Called once all three canvases exist. The labels become children of the canvases, so the
    // covers made earlier still lie above them.
    buildPreviews(picIchiran, picEkibetu, picShousai);

    auto* back = new QWidget;
    back->setProperty("key", QStringLiteral("BackGround"));
    buildSettingsTab(back);
    ssat->addTab(back, QStringLiteral("　背景・画像設定"));

    auto* property = new QWidget;
    property->setProperty("key", QStringLiteral("Property"));
    buildPropertyTab(property);
    ssat->addTab(property, QStringLiteral("　プロパティ"));

    // Comes after the settings and property tabs so that its five tabs take the positions 5 to 9.
    buildLayoutTabs();

    // One entry for each tab by position. The invalid colour at position 8 leaves the rough tab
    // with the default background. If a tab is added or moved, its colour must be moved in this
    // list too.
    const QList<QColor> tabColours{QColor(0xDA, 0xFC, 0xFC), QColor(0xD3, 0xFE, 0xD3), QColor(0xFB, 0xFE, 0xE2), QColor(0xFD, 0xEE, 0xC1),
                                   QColor(0xEA, 0xEA, 0xEA), QColor(0xEE, 0xE1, 0xFD), QColor(0xDF, 0xEF, 0xFF), QColor(0xE8, 0xC8, 0xC8),
                                   QColor(),                 QColor(0xFF, 0xEE, 0xFD)};
    for (int i = 0; i < ssat->count() && i < tabColours.size(); ++i)
        if (tabColours[i].isValid()) {
            QWidget* page = ssat->widget(i);
            // Works on a copy of the palette and changes just the window colour. Child widgets
            // inherit it where they set no palette of their own, and the fill has to be switched
            // on because a plain page does not paint its background by itself.
            QPalette pal = page->palette();
            pal.setColor(QPalette::Window, tabColours[i]);
            page->setPalette(pal);
            page->setAutoFillBackground(true);
        }

    auto* foot = new QHBoxLayout;
    // A widget of one pixel that accepts the keyboard focus, so the focus can be taken away from
    // an input box without landing on a control the user would notice.
    auto* dmy = named(new QWidget(this), QStringLiteral("dmy"));
    dmy->setFixedSize(1, 1);
    dmy->setFocusPolicy(Qt::StrongFocus);
    foot->addWidget(dmy);
    foot->addStretch();
    foot->addWidget(button(this, QStringLiteral("pbShokika"), QStringLiteral("初期化")));
    foot->addWidget(button(this, QStringLiteral("pbOK"), QStringLiteral("保存")));
    foot->addWidget(button(this, QStringLiteral("pbClose"), QStringLiteral("閉じる")));
    layout->addLayout(foot);
}
