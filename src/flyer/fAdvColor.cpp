// fAdvColor: the sample pages, the colour areas and texts, the bulk buttons, reset, save
// and close.
#include "flyer/fAdvColor.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/config/SettingsPaths.h"
#include "core/dialogs/cChooseColor.h"
#include "core/input/cTabOrder.h"
#include "core/log/mLogData.h"
#include "core/syslib/SysLib_windows.h"
#include "flyer/fAdvColorRequest.h"
#include "platform/dialogs/MessageService.h"
#include "ui/WindowRegistry.h"
#include "ui/FormIcon.h"

namespace {

// Shows three sample flyers on tabs and lets the user recolour them by clicking. Building a page
// registers its areas and texts in m_targets, with a function that yields pointers into m_colors;
// eventFilter turns a click into such a list, and recolour writes the chosen value through the
// pointers. showColours then repaints the targets from m_colors, so that struct is the one source
// of what is seen. The controls must exist before Form_Load, which finds them by object name,
// reads the stored colours and shows them. Edits stay in memory until the save button, or Yes at
// closing, writes them; m_changed decides whether closing asks.
const QString kCaption = QStringLiteral("チラシ色編集");
constexpr int kPlacement = 24;   // this window's entry of the window-state table

// The index is part of the object name, as in LabItem2(1). The indexed ctl in the header builds
// the same string, so the two must keep one format.
QString indexed(const QString& name, int index) {
    return name + u'(' + QString::number(index) + u')';
}

// Red sits in the lowest byte, the reverse of the usual RRGGBB order: 0xC08040 gives red 0x40,
// green 0x80 and blue 0xC0. Bits above the lower 24 are dropped.
QColor toQColor(qint32 value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// The pointers over the colour areas: a paint bottle over backgrounds, a pen over texts.
const QCursor& bottleCursor() {
    // Drawn on the first call and kept for later ones. It is not a namespace-level object because
    // a QPixmap needs the running application.
    static const QCursor cursor = [] {
        QPixmap pm(32, 32);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1.5));
        p.setBrush(Qt::white);
        p.translate(16, 16);
        p.rotate(-35);
        p.drawRoundedRect(QRectF(-6, -8, 12, 16), 2, 2);   // the bottle
        p.drawRect(QRectF(-2.5, -12, 5, 4));                 // its neck
        p.resetTransform();
        p.setBrush(Qt::black);
        p.drawEllipse(QRectF(2, 25, 5, 6));                  // the drop
        // The hot spot (4, 28) lies inside the drop, which covers x 2 to 7 and y 25 to 31, so the
        // click counts where the paint falls.
        return QCursor(pm, 4, 28);
    }();
    return cursor;
}

const QCursor& penCursor() {
    static const QCursor cursor = [] {
        QPixmap pm(32, 32);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1.5));
        p.setBrush(Qt::white);
        QPainterPath pen;
        pen.moveTo(1, 31);
        pen.lineTo(5, 21);
        pen.lineTo(24, 2);
        pen.lineTo(30, 8);
        pen.lineTo(11, 27);
        pen.closeSubpath();
        p.drawPath(pen);
        // The hot spot is the first point of the path, the tip of the pen at the lower left.
        return QCursor(pm, 1, 31);
    }();
    return cursor;
}

QLabel* fixedText(const QString& text, QWidget* parent, const QRect& at, int pointSize = 8) {
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setPointSize(pointSize);
    label->setFont(f);
    label->setGeometry(at);
    // The sample lines lie on top of a clickable area. Passing the mouse through lets a click on a
    // line reach that area, which carries the event filter.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// The sample lines of a frame body and its picture placeholders.
void sampleBody(QWidget* body, bool pictures) {
    const QStringList lines{QStringLiteral("物件名　サンプルマンション 101"), QStringLiteral("物件番号 000000"),
                            QStringLiteral("所在地　○○市○○町1-2-3"),    QStringLiteral("交通　○○線 ○○駅 徒歩5分"),
                            QStringLiteral("間取 2LDK　面積 50.00㎡"),      QStringLiteral("管理費 \\0,000 敷金 1ヶ月 礼金 1ヶ月"),
                            QStringLiteral("設備 エアコン・バス・トイレ別"),    QStringLiteral("[仲介]")};
    // Width and height come from the body's geometry, so the caller must call setGeometry before
    // this.
    const int w = body->width();
    int y = 4;
    for (const QString& line : lines) {
        // A line that would cross the lower edge ends the list. In the 132-high body of the
        // eight-frame page the eighth line starts at 102 and ends at 116, so all eight fit.
        if (y + 14 > body->height())
            break;
        // With pictures the text keeps to the left half, as the right half takes the two
        // placeholders.
        fixedText(line, body, QRect(6, y, pictures ? w / 2 : w - 12, 14), 7);
        y += 14;
    }
    if (!pictures)
        return;
    for (int k = 0; k < 2; ++k) {
        auto* frame = new QLabel(k == 0 ? QStringLiteral("写真") : QStringLiteral("間取図"), body);
        frame->setFrameShape(QFrame::Box);
        frame->setAlignment(Qt::AlignCenter);
        // The two boxes share the height. For a 365 by 330 body they start at x 186, are 172 wide
        // and 157 high, with tops at 4 and 165.
        frame->setGeometry(w / 2 + 4, 4 + k * ((body->height() - 8) / 2), w / 2 - 10, (body->height() - 8) / 2 - 4);
        frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

void sampleCompany(QWidget* company) {
    const QStringList lines{QStringLiteral("免許番号 ○○県知事(1)第00000号　○○宅地建物取引業協会会員"),
                            QStringLiteral("株式会社サンプル不動産"),
                            QStringLiteral("○○市○○町1-2-3　TEL 000-000-0000　FAX 000-000-0001"),
                            QStringLiteral("http://www.example.jp/　info@example.jp"),
                            QStringLiteral("広告有効期限 0000/00/00")};
    int y = 4;
    for (const QString& line : lines) {
        // The same rule as in sampleBody, with the same need for the geometry to be set first.
        if (y + 14 > company->height())
            break;
        fixedText(line, company, QRect(6, y, company->width() - 12, 14), 7);
        y += 14;
    }
}

} // namespace

void fAdvColor::registerWindow() {
    WindowRegistry::registerFactory<fAdvColorRequest>([](const FeatureRequest& from, const fAdvColorRequest&) -> QWidget* {
        // The window deletes itself on closing, and the QPointer then turns null, so the next
        // request builds a fresh editor. While one is open, a request just brings it forward with
        // its unsaved colours.
        static QPointer<fAdvColor> open;
        if (!open) {
            open = new fAdvColor(from.menu);
            // Runs once for each new editor and before show, so the stored colours and the window
            // position are in place when it appears.
            open->Form_Load();
        }
        open->show();
        open->raise();
        open->activateWindow();
        return open;
    });
}

fAdvColor::fAdvColor(QWidget* printScreen) : QWidget(nullptr), m_printScreen(printScreen) {
    setObjectName(QStringLiteral("fAdvColor"));
    // The window has no parent to delete it; closing is what frees it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);
    buildControls();
}

// Defined here, not in the header, because the unique_ptr to cTabOrder needs the complete type to
// destroy it and the header just declares the class.
fAdvColor::~fAdvColor() = default;

QWidget* fAdvColor::area(const QString& name, int index, QWidget* parent, std::function<QList<qint32*>()> colours) {
    auto* w = new QLabel(parent);
    w->setObjectName(indexed(name, index));
    // Without this the label would not paint its palette's Window colour, which is how showColours
    // colours an area.
    w->setAutoFillBackground(true);
    w->setFrameShape(QFrame::Box);   // white areas stay apart on the page
    w->setCursor(bottleCursor());
    // A QLabel has no click signal, so presses and releases are caught by eventFilter on the
    // editor.
    w->installEventFilter(this);
    // The entry in m_targets is what makes the area clickable and painted. The function is called
    // anew at each use, so it yields the current places in m_colors.
    m_targets << Target{w, false, std::move(colours)};
    return w;
}

QWidget* fAdvColor::bandText(const QString& name, int index, const QString& text, QWidget* parent,
                             std::function<QList<qint32*>()> colours) {
    auto* w = new QLabel(text, parent);
    w->setObjectName(indexed(name, index));
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
    w->setCursor(penCursor());
    w->installEventFilter(this);
    // The flag true makes showColours set the text colour instead of the background. The label
    // does not fill its own background, so the band behind it shows through.
    m_targets << Target{w, true, std::move(colours)};
    return w;
}

QWidget* fAdvColor::buildTwoFramePage() {
    auto* page = new QLabel;
    page->setObjectName(QStringLiteral("LabBG2"));
    page->setMinimumSize(760, 520);
    for (int i = 0; i < 2; ++i) {
        // The colour functions outlive the loop, so they capture this copy by value. A reference
        // to the loop variable would dangle by the first click.
        const size_t k = size_t(i);
        const int x = 10 + i * 375;
        QWidget* item = area(QStringLiteral("LabItem2"), i, page, [this, k] { return QList<qint32*>{&m_colors.item2[k]}; });
        item->setGeometry(x, 10, 365, 30);
        bandText(QStringLiteral("lblItem2"), i, QStringLiteral("タイプ○○"), item,
                 [this, k] { return QList<qint32*>{&m_colors.item2Text[k]}; })
            ->setGeometry(8, 5, 150, 20);
        QWidget* price = area(QStringLiteral("LabPrice2"), i, page, [this, k] { return QList<qint32*>{&m_colors.price2[k]}; });
        price->setGeometry(x, 40, 365, 30);
        // Both texts of the band get the same function, so a click on either one recolours both.
        const auto priceText = [this, k] { return QList<qint32*>{&m_colors.price2Text[k]}; };
        bandText(QStringLiteral("lblPrice2"), 2 * i, QStringLiteral("駅・地区名"), price, priceText)->setGeometry(8, 5, 150, 20);
        bandText(QStringLiteral("lblPrice2"), 2 * i + 1, QStringLiteral("\\000,000"), price, priceText)->setGeometry(250, 5, 100, 20);
        QWidget* body = area(QStringLiteral("LabBack2"), i, page, [this, k] { return QList<qint32*>{&m_colors.back2[k]}; });
        // Must come before sampleBody, which lays out its lines by the body's size.
        body->setGeometry(x, 70, 365, 330);
        sampleBody(body, true);
    }
    // Each of the three pages has its own company block, but they all point at the one
    // m_colors.company. A choice on one page therefore shows on the others too.
    QWidget* company = area(QStringLiteral("LabCompany"), 0, page, [this] { return QList<qint32*>{&m_colors.company}; });
    company->setGeometry(10, 410, 740, 100);
    sampleCompany(company);
    return page;
}

QWidget* fAdvColor::buildFourFramePage() {
    auto* page = new QLabel;
    page->setObjectName(QStringLiteral("LabBG4"));
    page->setMinimumSize(760, 520);
    for (int i = 0; i < 4; ++i) {
        const size_t k = size_t(i);
        // Column is i % 2 and row is i / 2: frame 3 stands at x 385, y 210. Title and body are 28
        // + 162 = 190 high, which leaves a gap of 10 in the 200 step.
        const int x = 10 + (i % 2) * 375;
        const int y = 10 + (i / 2) * 200;
        QWidget* title = area(QStringLiteral("LabTitle4"), i, page, [this, k] { return QList<qint32*>{&m_colors.title4[k]}; });
        title->setGeometry(x, y, 365, 28);
        const auto texts = [this, k] { return QList<qint32*>{&m_colors.title4Text[k]}; };
        bandText(QStringLiteral("lblTitle4"), 3 * i, QStringLiteral("駅・地区名"), title, texts)->setGeometry(6, 4, 110, 20);
        bandText(QStringLiteral("lblTitle4"), 3 * i + 1, QStringLiteral("タイプ○○"), title, texts)->setGeometry(130, 4, 100, 20);
        bandText(QStringLiteral("lblTitle4"), 3 * i + 2, QStringLiteral("\\000,000"), title, texts)->setGeometry(270, 4, 90, 20);
        QWidget* body = area(QStringLiteral("LabBack4"), i, page, [this, k] { return QList<qint32*>{&m_colors.detail4[k]}; });
        body->setGeometry(x, y + 28, 365, 162);
        sampleBody(body, true);
    }
    QWidget* company = area(QStringLiteral("LabCompany"), 1, page, [this] { return QList<qint32*>{&m_colors.company}; });
    company->setGeometry(10, 410, 740, 100);
    sampleCompany(company);
    return page;
}

QWidget* fAdvColor::buildEightFramePage() {
    auto* page = new QLabel;
    page->setObjectName(QStringLiteral("LabBG9"));
    page->setMinimumSize(760, 520);
    for (int i = 0; i < 8; ++i) {
        const size_t k = size_t(i);
        // Three columns, filled row by row: frame 7 stands at x 260, y 346. The ninth place, at x
        // 510, y 346, is left for the company block.
        const int x = 10 + (i % 3) * 250;
        const int y = 10 + (i / 3) * 168;
        QWidget* title = area(QStringLiteral("LabTitle9"), i, page, [this, k] { return QList<qint32*>{&m_colors.title9[k]}; });
        title->setGeometry(x, y, 240, 26);
        const auto texts = [this, k] { return QList<qint32*>{&m_colors.title9Text[k]}; };
        bandText(QStringLiteral("lblTitle8"), 3 * i, QStringLiteral("駅・地区名"), title, texts)->setGeometry(4, 3, 80, 20);
        bandText(QStringLiteral("lblTitle8"), 3 * i + 1, QStringLiteral("タイプ○○"), title, texts)->setGeometry(90, 3, 75, 20);
        bandText(QStringLiteral("lblTitle8"), 3 * i + 2, QStringLiteral("\\000,000"), title, texts)->setGeometry(170, 3, 68, 20);
        QWidget* body = area(QStringLiteral("LabBack9"), i, page, [this, k] { return QList<qint32*>{&m_colors.detail9[k]}; });
        body->setGeometry(x, y + 26, 240, 132);
        sampleBody(body, false);
    }
    QWidget* company = area(QStringLiteral("LabCompany"), 2, page, [this] { return QList<qint32*>{&m_colors.company}; });
    // Takes the ninth place of the grid; its height of 158 equals a frame's title and body, 26 +
    // 132.
    company->setGeometry(510, 346, 240, 158);
    sampleCompany(company);
    return page;
}

void fAdvColor::buildControls() {
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    m_tabs->addTab(buildTwoFramePage(), QStringLiteral("２コマ"));
    m_tabs->addTab(buildFourFramePage(), QStringLiteral("４コマ"));
    m_tabs->addTab(buildEightFramePage(), QStringLiteral("８コマ"));
    layout->addWidget(m_tabs);
    // Connected after the tabs are added. The first addTab already changes the current page, and
    // SSTab1_Click would then look for fr2 and fr9 before they exist.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });

    auto* buttons = new QHBoxLayout;
    // The names matter: Form_Load sets the tab order by them, and ctl finds the buttons through
    // them.
    const auto button = [this](const QString& name, const QString& caption, QWidget* parent) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(name);
        return b;
    };
    auto* fr2 = new QGroupBox(this);
    fr2->setObjectName(QStringLiteral("fr2"));
    auto* fr2Layout = new QHBoxLayout(fr2);
    auto* fr9 = new QGroupBox(this);
    fr9->setObjectName(QStringLiteral("fr9"));
    auto* fr9Layout = new QHBoxLayout(fr9);
    QPushButton* itemAll = button(QStringLiteral("pbItemAll"), QStringLiteral("ﾀｲﾌﾟ一括"), fr2);
    QPushButton* priceAll = button(QStringLiteral("pbPriceAll"), QStringLiteral("賃料一括"), fr2);
    QPushButton* bgAll = button(QStringLiteral("pbBgAll"), QStringLiteral("背景一括"), fr2);
    for (QPushButton* b : {itemAll, priceAll, bgAll})
        fr2Layout->addWidget(b);
    QPushButton* titleAll = button(QStringLiteral("pbTitleAll"), QStringLiteral("ﾀｲﾄﾙ一括"), fr9);
    QPushButton* detailsAll = button(QStringLiteral("pbDetailsAll"), QStringLiteral("詳細一括"), fr9);
    fr9Layout->addWidget(titleAll);
    fr9Layout->addWidget(detailsAll);
    QPushButton* clear = button(QStringLiteral("pbClear"), QStringLiteral("クリア"), this);
    QPushButton* editAll = button(QStringLiteral("pbEditAll"), QStringLiteral("一括編集"), this);
    QPushButton* ok = button(QStringLiteral("pbOK"), QStringLiteral("保存"), this);
    QPushButton* close = button(QStringLiteral("pbClose"), QStringLiteral("閉じる"), this);
    buttons->addWidget(fr2);
    buttons->addWidget(fr9);
    buttons->addStretch();
    for (QPushButton* b : {clear, editAll, ok, close})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    // The three bulk buttons of the two-frame page start the dialog from white; the other bulk
    // buttons pass no preset.
    const auto white = std::optional<qint32>(AdvColors::kWhite);
    connect(itemAll, &QPushButton::clicked, this, [this, white] {
        recolour({&m_colors.item2[0], &m_colors.item2[1]}, white);
    });
    connect(priceAll, &QPushButton::clicked, this, [this, white] {
        recolour({&m_colors.price2[0], &m_colors.price2[1]}, white);
    });
    connect(bgAll, &QPushButton::clicked, this, [this, white] {
        recolour({&m_colors.back2[0], &m_colors.back2[1]}, white);
    });
    connect(titleAll, &QPushButton::clicked, this, [this] {
        // The list follows the page shown, as one button serves both the four-frame and the
        // eight-frame page. On the two-frame page it stays empty and no dialog opens.
        QList<qint32*> bands;
        if (m_tabs->currentIndex() == 1)
            for (qint32& c : m_colors.title4)
                bands << &c;
        if (m_tabs->currentIndex() == 2)
            for (qint32& c : m_colors.title9)
                bands << &c;
        if (!bands.isEmpty())
            recolour(bands, std::nullopt);
    });
    connect(detailsAll, &QPushButton::clicked, this, [this] {
        QList<qint32*> bodies;
        if (m_tabs->currentIndex() == 1)
            for (qint32& c : m_colors.detail4)
                bodies << &c;
        if (m_tabs->currentIndex() == 2)
            for (qint32& c : m_colors.detail9)
                bodies << &c;
        if (!bodies.isEmpty())
            recolour(bodies, std::nullopt);
    });
    connect(editAll, &QPushButton::clicked, this, [this] {
        // One choice goes to the bands and bodies of the page shown and to the company block. The
        // text colours are left alone, so a text can end up in the same colour as its band.
        recolour(pageBackgrounds(m_tabs->currentIndex()) << &m_colors.company, std::nullopt);
    });
    connect(clear, &QPushButton::clicked, this, [this] { pbClear_Click(); });
    connect(ok, &QPushButton::clicked, this, [this] { pbOK_Click(); });
    // Goes through closeEvent, so unsaved colours are asked about there.
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

void fAdvColor::Form_Load() {
    // The entry, rule and keep values must match those in closeEvent, which stores what is read
    // here.
    SysLib::RestoreWindowPlacement(this, kPlacement, SysLib::PlacementRule::B, SysLib::PlacementKeep::PositionAndState);
    FormIcon::set(*this);
    m_tabOrder = std::make_unique<cTabOrder>();
    m_tabOrder->setTargetForm(this);
    m_tabOrder->SetOrderByName({QStringLiteral("pbClose"), QStringLiteral("pbClear"), QStringLiteral("pbEditAll"),
                                QStringLiteral("pbItemAll"), QStringLiteral("pbPriceAll"), QStringLiteral("pbBgAll"),
                                QStringLiteral("pbTitleAll"), QStringLiteral("pbDetailsAll"), QStringLiteral("pbOK")});
    m_tabs->setCurrentIndex(0);
    // Called directly because setCurrentIndex(0) sends no signal when page 0 is already current;
    // without it both button groups would be visible.
    SSTab1_Click();
    // Assigned as a whole, not through setColour, so loading does not count as a change and
    // m_changed stays false.
    m_colors = AdvColors::read(SettingsPaths::systemFile(QStringLiteral("SysInf.ini")));
    showColours();
}

void fAdvColor::SSTab1_Click() {
    // fr2 belongs to the two-frame page and fr9 to the other two, so exactly one of them is shown.
    ctl(QStringLiteral("fr2"))->setVisible(m_tabs->currentIndex() == 0);
    ctl(QStringLiteral("fr9"))->setVisible(m_tabs->currentIndex() != 0);
}

void fAdvColor::showColours() {
    // Repaints the whole set, not just the clicked target, because several widgets can stand for
    // one colour.
    for (const Target& t : m_targets) {
        QPalette palette = t.widget->palette();
        // The first colour stands for the group. This needs a list that is not empty, and the
        // functions given by the page builders each return one pointer.
        const QColor colour = toQColor(*t.colours().first());
        // Changing one role in a copy of the widget's palette leaves its other roles as they were.
        palette.setColor(t.text ? QPalette::WindowText : QPalette::Window, colour);
        t.widget->setPalette(palette);
    }
}

std::optional<qint32> fAdvColor::chooseColour(std::optional<qint32> preset) {
    cChooseColor dialog;
    dialog.setFileName(SettingsPaths::systemFile(QStringLiteral("SysInf.ini")));
    if (preset)
        dialog.setColor(*preset);
    dialog.setFlags(3);
    // Cancel returns an empty value rather than a colour, so recolour can tell it from a chosen
    // black.
    if (!dialog.ShowColor(this, false))
        return std::nullopt;
    return dialog.Color();
}

void fAdvColor::setColour(qint32* colour, qint32 value) {
    // The flag is set by a real difference and is not taken back: white to red to white leaves it
    // true. Choosing the colour already there leaves it as it was.
    if (*colour != value)
        m_changed = true;
    *colour = value;
}

void fAdvColor::recolour(const QList<qint32*>& colours, std::optional<qint32> preset) {
    // The dialog runs before anything is touched, so cancelling changes neither the colours nor
    // the flag.
    const std::optional<qint32> chosen = chooseColour(preset);
    if (!chosen)
        return;
    for (qint32* c : colours)
        setColour(c, *chosen);
    showColours();
}

// The pointers lead into m_colors, so callers write through them and they hold only as long as
// this window. Text colours and the company colour are not in the list; callers add or handle
// them.
QList<qint32*> fAdvColor::pageBackgrounds(int page) {
    QList<qint32*> out;
    // A generic lambda, so that it accepts the colour groups whatever their container type or
    // length.
    const auto add = [&out](auto& colours) {
        for (qint32& c : colours)
            out << &c;
    };
    if (page == 0) {
        add(m_colors.item2);
        add(m_colors.price2);
        add(m_colors.back2);
    } else if (page == 1) {
        add(m_colors.title4);
        add(m_colors.detail4);
    } else {
        add(m_colors.title9);
        add(m_colors.detail9);
    }
    return out;
}

bool fAdvColor::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // The second press of a double click arrives as MouseButtonDblClick and passes by here. Its
    // release then finds m_pressed empty and opens no further dialog.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return QWidget::eventFilter(watched, event);
    for (const Target& t : m_targets) {
        if (t.widget != watched)
            continue;
        // A click: the press and the release both on the area (the release comes to the
        // pressed area wherever the pointer is then).
        if (type == QEvent::MouseButtonPress) {
            m_pressed = t.widget;
        } else if (m_pressed == t.widget) {
            // Cleared before the dialog opens and also when the release falls outside, so a press
            // serves one click at most.
            m_pressed = nullptr;
            if (t.widget->rect().contains(mouse->position().toPoint()))
                // The dialog starts from the clicked area's own colour; its group takes the choice.
                recolour(t.colours(), *t.colours().first());
        }
        // Taking the event stops it here. A press on a band text would otherwise travel on to the
        // band beneath and choose the background instead.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void fAdvColor::pbClear_Click() {
    const int page = m_tabs->currentIndex();
    const QString layout = page == 0 ? QStringLiteral("２コマ") : page == 1 ? QStringLiteral("４コマ") : QStringLiteral("８コマ");
    if (MsgBox::show(layout + QStringLiteral("を初期の色に戻します。\r\nよろしいですか？"), MsgBox::vbOKCancel | MsgBox::vbExclamation,
                     kCaption, this) != MsgBox::vbOK)
        return;
    // Goes through setColour, so a page that is already white and black does not become changed.
    for (qint32* c : pageBackgrounds(page))
        setColour(c, AdvColors::kWhite);
    const auto black = [this](auto& colours) {
        for (qint32& c : colours)
            setColour(&c, AdvColors::kBlack);
    };
    if (page == 0) {
        black(m_colors.item2Text);
        black(m_colors.price2Text);
    } else if (page == 1) {
        black(m_colors.title4Text);
    } else {
        black(m_colors.title9Text);
    }
    // The company colour is shared, so a reset on one page whitens the block on all three.
    setColour(&m_colors.company, AdvColors::kWhite);
    showColours();
    // Nothing is stored by the reset itself; the focus moves to the save button as the next step.
    ctl(QStringLiteral("pbOK"))->setFocus();
}

bool fAdvColor::writeColours() {
    if (m_colors.write(SettingsPaths::systemFile(QStringLiteral("SysInf.ini"))))
        return true;
    // Said, not passed over: the stored colours stay as they were.
    MsgBox::show(QStringLiteral("色の設定を保存できませんでした。\r\n") + SettingsPaths::systemFile(QStringLiteral("SysInf.ini")),
                 MsgBox::vbOKOnly | MsgBox::vbExclamation, QStringLiteral("エラー情報"), this);
    return false;
}

void fAdvColor::pbOK_Click() {
    if (MsgBox::show(QStringLiteral("色の設定を保存します。\r\nよろしいですか？"), MsgBox::vbOKCancel | MsgBox::vbInformation,
                     kCaption, this) != MsgBox::vbOK)
        return;
    // After a failed write the window stays open with its colours and m_changed as they were, so
    // the user can try again.
    if (!writeColours())
        return;
    // Must come before close(), since closeEvent would otherwise ask about colours that have just
    // been saved.
    m_changed = false;
    mLogData::Write(QStringLiteral("保存"), QStringLiteral("チラシ印刷"), QStringLiteral("色編集"));
    close();
}

void fAdvColor::closeEvent(QCloseEvent* event) {
    if (m_changed && MsgBox::show(QStringLiteral("色が変更されています。保存しますか？"), MsgBox::vbYesNo | MsgBox::vbQuestion,
                                  windowTitle(), this) == MsgBox::vbYes)
        writeColours();
    // Cleared once the question is answered, so a further close event does not ask again.
    m_changed = false;
    SysLib::SaveWindowPlacement(this, kPlacement, SysLib::PlacementRule::B, SysLib::PlacementKeep::PositionAndState);
    m_tabOrder.reset();
    // A QPointer, so it is null here if the print screen was destroyed while the editor was open.
    if (m_printScreen)
        m_printScreen->show();
    QWidget::closeEvent(event);
}
