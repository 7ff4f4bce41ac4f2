// fHpCustom: the property-selection page: the cell grid and placing properties, cell
// pictures and the preview, the comment list and the template boxes.
#include "webui/recommend/fHpCustom.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <functional>

#include "core/log/ErrorInfo.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/syslib/SysLib_input.h"
#include "fixedkey/IFixedKeyMast.h"
#include "fixedkey/cFixedKey.h"
#include "platform/controls/InputText.h"
#include "platform/controls/StoredLength.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "property/register/IEstMast.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/GridViews.h"
#include "ui/grid/phHtml_grid.h"
#include "webui/tags/cTagSupport.h"
#include "ui/WaitPointer.h"

namespace {

constexpr int kPictureRole = Qt::UserRole + 1;  // the path of the picture a cell shows
constexpr int kPictureAlignRole = Qt::UserRole + 2;  // where the picture stands in its cell
constexpr int kMarkRole = Qt::UserRole + 3;  // true on the marked cell

// The table's cells: text as usual, the cell's picture at its alignment (scaled down only
// to fit) and, on the marked cell, a blue frame of 4 pixels on each side.
class BoxCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The style draws background and text with the icon taken out of the option, because otherwise
    // it would set the icon beside the text at a place of its own choosing. The picture is then
    // painted over that result and the frame comes last, so a picture that fills the cell cannot
    // cover the mark.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        const QPixmap picture = index.data(Qt::DecorationRole).value<QPixmap>();
        o.features &= ~QStyleOptionViewItem::HasDecoration;
        o.icon = QIcon();
        QStyle* style = o.widget ? o.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &o, painter, o.widget);
        if (!picture.isNull()) {
            QSize size = picture.size();
            // A picture that fits keeps its size and is never enlarged. A larger one shrinks in
            // proportion: 120 x 90 in a cell of 100 x 110 becomes 100 x 75.
            if (size.width() > option.rect.width() || size.height() > option.rect.height())
                size.scale(option.rect.size(), Qt::KeepAspectRatio);
            const auto align = Qt::Alignment(index.data(kPictureAlignRole).toInt());
            painter->drawPixmap(QStyle::alignedRect(Qt::LeftToRight, align, size, option.rect), picture);
        }
        if (index.data(kMarkRole).toBool()) {
            painter->save();
            // Without a pen each rectangle fills exactly its given width and height; an outline
            // would make the strips thicker than 4 pixels.
            painter->setPen(Qt::NoPen);
            painter->setBrush(QColor(0, 0, 255));
            const QRect r = option.rect;
            painter->drawRect(r.x(), r.y(), r.width(), 4);
            // bottom() is the last pixel row inside the rectangle, so a strip of 4 starts 3 above
            // it: with y 0 and height 110, bottom() is 109 and the strip covers 106 to 109. The
            // right strip is reckoned the same way.
            painter->drawRect(r.x(), r.bottom() - 3, r.width(), 4);
            painter->drawRect(r.x(), r.y(), 4, r.height());
            painter->drawRect(r.right() - 3, r.y(), 4, r.height());
            painter->restore();
        }
    }
};

// The path is joined without a separator, so AppFolder() has to end in one. It uses backslashes;
// pass it through AppEnv::nativePath before opening the file.
QString optionFile(const QString& name) { return AppFolder() + QStringLiteral("Html\\option\\") + name; }

// Keys reach the grid as nothing: the cursor moves only by placing and the mouse. Tab and
// Shift+Tab still leave it for the next or previous control.
class InertKeys : public QObject {
public:
    using QObject::QObject;
    // Returning true swallows the key press before the table sees it. Qt reports Shift+Tab as
    // Key_Backtab, a key of its own, so both have to be let through by name.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        return key != Qt::Key_Tab && key != Qt::Key_Backtab;
    }
};

QTextEdit* templateBox(QWidget* parent, const QString& name) {
    auto* box = new QTextEdit(parent);
    box->setObjectName(name);
    box->setAcceptRichText(false);
    // The set file keeps the first line, cut in characters: the box takes one line (Enter
    // types no break, a paste keeps its first line); Enter still moves on (FocusReport).
    StoredLength::limitOneLine(box, cHpExpert::kTextCharacters);
    return box;
}

// Calls f before the watched view handles a press (or a release) of the given button,
// with the position in the view.
class ButtonReport : public QObject {
public:
    ButtonReport(QObject* parent, QEvent::Type type, Qt::MouseButton button, std::function<void(const QPoint&)> f)
        : QObject(parent), m_type(type), m_button(button), m_f(std::move(f)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        // The type is compared first, so the cast is sound as long as the object is built with a
        // mouse event type. Events of other types pass by untouched.
        if (e->type() == m_type && static_cast<QMouseEvent*>(e)->button() == m_button)
            m_f(static_cast<QMouseEvent*>(e)->position().toPoint());
        // False lets the view go on with the event, so the callback runs before the view's own
        // selection and cursor handling and does not replace it.
        return false;
    }

private:
    QEvent::Type m_type;
    Qt::MouseButton m_button;
    std::function<void(const QPoint&)> m_f;
};

// Enter in a template box moves the focus on to the next box of the tab order once the
// box has taken the key.

class FocusReport : public QObject {
public:
    explicit FocusReport(QObject* parent) : QObject(parent) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            auto* box = qobject_cast<QWidget*>(watched);
            // The move is put off with a zero timer because the filter runs before the box has
            // handled the key. The box is also the timer's context object, so the call is dropped
            // if the box is destroyed in the meantime.
            if (box && (key == Qt::Key_Return || key == Qt::Key_Enter))
                QTimer::singleShot(0, box, [box] {
                    // The focus chain is a ring. Coming back to the box itself means that no other
                    // widget can take the focus, and the focus then stays where it is.
                    for (QWidget* w = box->nextInFocusChain(); w && w != box; w = w->nextInFocusChain())
                        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
                            w->setFocus(Qt::TabFocusReason);
                            return;
                        }
                });
        }
        return false;
    }
};

} // namespace

// Creates the widgets and layouts first and connects nearly all signals at the end, when each
// widget the handlers touch exists. The cell table, the property list and the title combo leave
// here without entries, so handlers must cope with an empty cursor or index.
QWidget* fHpCustom::buildSelectPage() {
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    v->addWidget(new QLabel(QStringLiteral("お勧め一覧に含める物件を選択してください。"), page));
    VsBox = new QTableWidget(page);
    VsBox->setObjectName(QStringLiteral("VsBox"));
    VsBox->horizontalHeader()->hide();
    VsBox->verticalHeader()->hide();
    VsBox->setEditTriggers(QAbstractItemView::NoEditTriggers);
    VsBox->setSelectionMode(QAbstractItemView::SingleSelection);
    VsBox->setIconSize(QSize(120, 90));
    // A view does not take ownership of its delegate; the parent given here is what frees it.
    VsBox->setItemDelegate(new BoxCellDelegate(VsBox));
    VsBox->verticalHeader()->setDefaultSectionSize(110);
    VsBox->installEventFilter(new InertKeys(VsBox));
    // Qt runs the filter installed last first, so this window sees the table's events before
    // InertKeys can swallow a key press.
    VsBox->installEventFilter(this);  // the column widths at the first showing
    // Without mouse tracking cellEntered would fire only while a button is held, and the tool tip
    // would not follow the mouse.
    VsBox->setMouseTracking(true);
    VsBox->setContextMenuPolicy(Qt::CustomContextMenu);
    v->addWidget(VsBox, 2);

    auto* buttons = new QHBoxLayout;
    auto* property = new QPushButton(QStringLiteral("お勧め一覧設定変更"), page);
    property->setObjectName(QStringLiteral("pbProperty"));
    auto* allClear = new QPushButton(QStringLiteral("オールクリア"), page);
    allClear->setObjectName(QStringLiteral("pbAllClear"));
    auto* preview = new QPushButton(QStringLiteral("　プレビュー"), page);
    preview->setObjectName(QStringLiteral("pbPreview"));
    rbnSelect = new QToolButton(page);
    rbnSelect->setObjectName(QStringLiteral("rbnSelect"));
    rbnSelect->setCheckable(true);
    rbnSelect->setText(QStringLiteral(" コメント編集"));
    buttons->addWidget(rbnSelect);
    buttons->addStretch();
    buttons->addWidget(allClear);
    buttons->addWidget(property);
    buttons->addWidget(preview);
    v->addLayout(buttons);

    ssTabs = new QTabWidget(page);
    ssTabs->setObjectName(QStringLiteral("ssTabs"));
    // With the tab bar hidden the pages are switched by index from rbnSelect: 0 is the picker and
    // 1 the texts, as fixed by the order of the two addTab calls.
    ssTabs->tabBar()->hide();
    // The picker.
    auto* picker = new QWidget(ssTabs);
    picker->setObjectName(QStringLiteral("SELECT"));
    auto* pv = new QVBoxLayout(picker);
    auto* ph = new QHBoxLayout;
    cmbSyubetu = new QComboBox(picker);
    cmbSyubetu->setObjectName(QStringLiteral("cmbSyubetu"));
    // The order of the entries matters: the current index is handed to colourKind as it stands.
    cmbSyubetu->addItems({QStringLiteral("居住用"), QStringLiteral("事業用"), QStringLiteral("駐車場"), QStringLiteral("全て")});
    auto* search = new QPushButton(QStringLiteral(" 検索"), picker);
    search->setObjectName(QStringLiteral("pbSearch"));
    auto* reset = new QPushButton(QStringLiteral("検索リセット"), picker);
    reset->setObjectName(QStringLiteral("pbReset"));
    pbQuick = new QPushButton(QStringLiteral("条件"), picker);
    pbQuick->setObjectName(QStringLiteral("pbQuick"));
    pnCount = new QLabel(picker);
    pnCount->setObjectName(QStringLiteral("pnCount"));
    ph->addWidget(new QLabel(QStringLiteral("種別"), picker));
    ph->addWidget(cmbSyubetu);
    ph->addWidget(search);
    ph->addWidget(reset);
    ph->addWidget(pbQuick);
    ph->addStretch();
    ph->addWidget(pnCount);
    pv->addLayout(ph);
    VsBukken = new FlexGrid(QStringLiteral("VsBukken"), picker);
    VsBukken->setExplorerBar(FlexGrid::ExSortMove);
    VsBukken->setSortPointer(true);
    VsBukken->setSelectionMode(FlexGrid::SelByRow);
    VsBukken->setOwnerDraw(true);
    pv->addWidget(VsBukken, 1);
    ssTabs->addTab(picker, QString());
    // The cell texts.
    auto* texts = new QWidget(ssTabs);
    texts->setObjectName(QStringLiteral("COMMENTS"));
    auto* tg = new QGridLayout(texts);
    rtbDefaultComments = templateBox(texts, QStringLiteral("rtbDefaultComments"));
    rtbDefaultAlt = templateBox(texts, QStringLiteral("rtbDefaultAlt"));
    rtbTitle = templateBox(texts, QStringLiteral("rtbTitle"));
    cmbTitle = new QComboBox(texts);
    cmbTitle->setObjectName(QStringLiteral("cmbTitle"));
    auto* commentClear = new QPushButton(QStringLiteral(" クリア"), texts);
    commentClear->setObjectName(QStringLiteral("pbCommetClear"));
    auto* altClear = new QPushButton(QStringLiteral(" クリア"), texts);
    altClear->setObjectName(QStringLiteral("pbAltClear"));
    auto* constKey = new QPushButton(QStringLiteral(" 固定キー"), texts);
    constKey->setObjectName(QStringLiteral("pbConstKey"));
    frmSupport = new QWidget(texts);
    frmSupport->setObjectName(QStringLiteral("frmSupport"));
    auto* sh = new QHBoxLayout(frmSupport);
    sh->setContentsMargins(0, 0, 0, 0);
    // The position in this list is the action number that goes through pbAction_Click to
    // cTagSupport::TagInsert, so moving a caption changes what its button does. The loop bound of
    // 10 has to follow the length of the list.
    static const char* faces[] = {"B", "I", "S", "U", "上", "下", "大", "小", "色", "M", "BR"};
    for (int i = 0; i <= 10; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(faces[i]), frmSupport);
        b->setObjectName(QStringLiteral("pbAction(%1)").arg(i));
        connect(b, &QPushButton::clicked, this, [this, i] { pbAction_Click(i); });
        sh->addWidget(b);
    }
    // Column 0 carries the property number as hidden user data, column 1 shows it and column 2
    // holds the comment. Rows are matched to cells by the hidden value, not by the text of column
    // 1.
    VsComments = new GridTable(0, 3, texts);
    VsComments->setObjectName(QStringLiteral("VsComments"));
    VsComments->setHorizontalHeaderLabels({QString(), QStringLiteral("物件番号"), QStringLiteral("コメント")});
    VsComments->verticalHeader()->hide();
    VsComments->setColumnWidth(0, 21);
    VsComments->setColumnWidth(1, 63);
    VsComments->setColumnWidth(2, 333);
    VsComments->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // r moves on only with the last widget of a line, so a label and the control beside it share a
    // row.
    int r = 0;
    tg->addWidget(new QLabel(QStringLiteral("【デフォルトのコメント】"), texts), r, 0);
    tg->addWidget(commentClear, r++, 1);
    tg->addWidget(rtbDefaultComments, r++, 0, 1, 2);
    tg->addWidget(new QLabel(QStringLiteral("【デフォルトのAltタグ】"), texts), r, 0);
    tg->addWidget(altClear, r++, 1);
    tg->addWidget(rtbDefaultAlt, r++, 0, 1, 2);
    tg->addWidget(new QLabel(QStringLiteral("【各行の見出し】"), texts), r, 0);
    tg->addWidget(cmbTitle, r++, 1);
    tg->addWidget(rtbTitle, r++, 0, 1, 2);
    tg->addWidget(frmSupport, r, 0);
    tg->addWidget(constKey, r++, 1);
    // After the seven lines on the left r is 7, so the comment list starts at row 0 of column 2
    // and spans rows 0 to 6, the full height of the page.
    tg->addWidget(VsComments, 0, 2, r, 1);
    ssTabs->addTab(texts, QString());
    v->addWidget(ssTabs, 2);

    connect(property, &QPushButton::clicked, this, [this] {
        showPage(QStringLiteral("PROPERTY"));
        m_gridSizeChanged = false;
    });
    connect(allClear, &QPushButton::clicked, this, [this] { pbAllClear_Click(); });
    connect(preview, &QPushButton::clicked, this, [this] { pbPreview_Click(); });
    // toggled also fires when code changes the button's state, so page and caption stay in step.
    // The caption names the page a further click leads to, not the one on show.
    connect(rbnSelect, &QToolButton::toggled, this, [this](bool on) {
        ssTabs->setCurrentIndex(on ? 1 : 0);
        rbnSelect->setText(on ? QStringLiteral(" 物件選択") : QStringLiteral(" コメント編集"));
    });
    // activated comes only from a choice by the user; setting the index in code does not start
    // this handler. The title combo below uses currentIndexChanged and does react to code.
    connect(cmbSyubetu, &QComboBox::activated, this, [this] { cmbSyubetu_Click(); });
    connect(search, &QPushButton::clicked, this, [this] { pbSearch_Click(); });
    connect(reset, &QPushButton::clicked, this, [this] { pbReset_Click(); });
    connect(pbQuick, &QPushButton::clicked, this, [this] { pbQuick_Click(); });
    connect(VsBukken, &QAbstractItemView::doubleClicked, this, [this] { VsBukken_DblClick(); });
    connect(VsBukken, &FlexGrid::BeforeSort, this, [this](int col, int& order, bool& cancel) { beforeSort(col, order, cancel); });
    connect(VsBukken, &FlexGrid::DrawCell, this, [this](QPainter* painter, int row, int col, const QRect& rect) {
        phHtml::DrawStatusCell(*VsBukken, *painter, row, col, rect);
    });
    wirePickerLayout();
    // A left click marks the cell under the mouse where the button comes up, also at the
    // end of a drag (which moved the cursor there without a click on one cell).
    VsBox->viewport()->installEventFilter(
        new ButtonReport(VsBox->viewport(), QEvent::MouseButtonRelease, Qt::LeftButton, [this](const QPoint& at) {
            // The view goes on receiving the mouse during a drag, so the release may lie outside
            // it. The bounds are tested first because indexAt could otherwise find a cell that is
            // scrolled out of sight.
            const QModelIndex cell = VsBox->viewport()->rect().contains(at) ? VsBox->indexAt(at) : QModelIndex();
            if (cell.isValid()) {
                MarkCell(cell.row(), cell.column());
                return;
            }
            // A drag that ends outside marks nothing: the cursor goes back to the marked
            // cell, where a placement goes.
            const QStringList mark = VsBox->property("mark").toString().split(u'-');
            // The mark is kept as row and column, such as "2-1". Before the first mark the
            // property is empty and splits into a single part, so the cursor is left alone.
            if (mark.size() == 2)
                VsBox->setCurrentCell(mark[0].toInt(), mark[1].toInt());
        }));
    connect(VsBox, &QTableWidget::cellDoubleClicked, this, [this] { VsBox_DblClick(); });
    // A cell without text sets an empty tip, which removes the one left by the cell before it.
    connect(VsBox, &QTableWidget::cellEntered, this, [this](int row, int col) {
        if (QTableWidgetItem* item = VsBox->item(row, col))
            VsBox->setToolTip(item->text());
    });
    // A right press makes the cell under the mouse current in the view: the cursor cell
    // before it is kept, put back after the menu, and the menu acts on it.
    VsBox->viewport()->installEventFilter(new ButtonReport(VsBox->viewport(), QEvent::MouseButtonPress, Qt::RightButton, [this](const QPoint&) {
        // The point holds the column in x and the row in y, the reverse of the argument order of
        // setCurrentCell and ClearCell. Each use below swaps them back.
        const QPoint cursor(VsBox->currentColumn(), VsBox->currentRow());
        m_cursorBeforeRightPress = cursor;
        // after the view has handled the press, with or without a menu
        QTimer::singleShot(0, VsBox, [this, cursor] {
            if (cursor.x() >= 0 && cursor.y() >= 0)
                VsBox->setCurrentCell(cursor.y(), cursor.x());
        });
    }));
    connect(VsBox, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // A negative x means that no right press is remembered, as when the menu is opened from
        // the keyboard; the current cell is taken instead. The remembered point is used once and
        // then reset, so a later menu cannot act on an old cell.
        const QPoint cursor = m_cursorBeforeRightPress.x() >= 0 ? m_cursorBeforeRightPress
                                                                : QPoint(VsBox->currentColumn(), VsBox->currentRow());
        m_cursorBeforeRightPress = QPoint(-1, -1);
        if (cursor.x() >= 0 && cursor.y() >= 0)
            VsBox->setCurrentCell(cursor.y(), cursor.x());
        QMenu menu(this);
        menu.addAction(QStringLiteral("コメント編集"));
        QAction* clear = menu.addAction(QStringLiteral("クリア"));
        // exec returns null when the menu is dismissed, which never equals the clear action. With
        // no cursor cell the coordinates are negative and ClearCell returns at once.
        if (menu.exec(VsBox->viewport()->mapToGlobal(at)) == clear)
            ClearCell(cursor.y(), cursor.x());
    });
    // This also fires when code fills or empties the combo, so cmbTitle_Click has to handle an
    // index of -1 and a set that is still being loaded.
    connect(cmbTitle, &QComboBox::currentIndexChanged, this, [this] { cmbTitle_Click(); });
    connect(commentClear, &QPushButton::clicked, this, [this] { rtbDefaultComments->setPlainText(cHpExpert::GetDefaultTag()); });
    connect(altClear, &QPushButton::clicked, this, [this] { rtbDefaultAlt->setPlainText(cHpExpert::GetDefaultAlt()); });
    connect(constKey, &QPushButton::clicked, this, [this] { pbConstKey_Click(); });
    const QTextEdit* boxes[] = {rtbDefaultComments, rtbDefaultAlt, rtbTitle};
    // The boxes are reported as 1, 2 and 3. The same numbers are stored in m_lastBox and decide
    // which box receives tags and fixed keys.
    for (int i = 0; i < 3; ++i) {
        QTextEdit* box = const_cast<QTextEdit*>(boxes[i]);
        box->installEventFilter(new FocusReport(box));
        // A return from a box, a pop-up or another window is no arrival: the key list stays.
        InputText::followFocus(box, [this, i] { boxFocused(i + 1); }, {});
        connect(box, &QTextEdit::textChanged, this, [box] { cFixedKey::HighlightFixedKey(box); });
    }
    // Edit triggers belong to the whole table, so they are switched by the column clicked: on for
    // the comment column, off for the number column. A click in column 0 leaves them as they are.
    connect(VsComments, &QTableWidget::cellClicked, this, [this](int, int col) {
        if (col <= 0 || VsComments->rowCount() == 0)
            return;
        VsComments->setEditTriggers(col == 2 ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
    });
    return page;
}

// ---- placing ----

void fHpCustom::VsBukken_DblClick() {
    // Row 0 of the list counts as its heading, so a list of fewer than two rows has nothing to
    // place. The property goes into the cursor cell of the cell table, whatever the mouse last
    // passed over there.
    if (VsBukken->Rows() < 2 || VsBukken->Row() < 1)
        return;
    const int row = VsBox->currentRow();
    const int col = VsBox->currentColumn();
    if (row < 0 || col < 0)
        return;
    const QString number = VsBukken->TextMatrix(VsBukken->Row(), VsBukken->ColIndex(QStringLiteral("物件番号"))).trimmed();
    const std::int32_t n = cHpExpert::CellNumber(number);
    if (n == 0)
        return;
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // The list supplies only the number; class and publication state are read from the
        // database at this moment. The number is bound twice, once for each half of the UNION.
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT 物件番号,物件分類,種別,HP公開,公開オプション FROM T_取扱物件 WHERE 物件番号=? UNION "
                           "SELECT 物件番号,物件分類,種別,HP公開,公開オプション FROM T_不要物件 WHERE 物件番号=?"),
            ldb::RecordsetKind::Snapshot, 0, {n, n});
        if (rs.eof()) {
            rs.close();
            mShellKt::CloseObjects(db);
            return;
        }
        const qint64 option = rs[u"公開オプション"].toLong(0);
        // A null publication flag counts as not published.
        const bool published = !rs[u"HP公開"].isNull() && rs[u"HP公開"].toBool();
        const qint64 cls = rs[u"物件分類"].toLong();
        // The fields are copied out before the recordset closes, and the database is closed before
        // any message box, so no connection stays open while the user reads it.
        rs.close();
        mShellKt::CloseObjects(db);
        // Being published is not enough: options 1 and 3 are refused as well. Nothing in the cell
        // has been changed up to this point.
        if (!published || option == 1 || option == 3) {
            MsgBox::show(QStringLiteral("HP未公開物件、又はメール公開、ラフ公開物件は設定できません。"), MsgBox::vbCritical,
                         QStringLiteral("設定不可"), this);
            return;
        }
        const QString text = QString::number(n);
        // Each cell must already have an item here, since the result of item() is used without a
        // null check.
        for (int r = 0; r < VsBox->rowCount(); ++r)
            for (int c = 0; c < VsBox->columnCount(); ++c)
                VsBox->item(r, c)->setTextAlignment(Qt::AlignLeft | Qt::AlignBottom);
        VsBox->item(row, col)->setText(QStringLiteral("物件番号:") + text + QStringLiteral("\r\n"));
        // The picture path of the cell's former property is emptied before setStatusPicture runs,
        // because that call may store a new one. In the other order the new path would be lost.
        m_expert.SetData(row, col, 3, QString());
        setStatusPicture(row, col, cls, text);
        m_expert.SetData(row, col, 0, text);
        // The cursor moves on to the right, then down, then back to the start. In a grid of 4 rows
        // and 3 columns, (1,2) leads to (2,0) and (3,2) leads to (0,0).
        int nextRow = row;
        int nextCol = col + 1;
        if (nextCol >= VsBox->columnCount()) {
            nextCol = 0;
            nextRow = row + 1 < VsBox->rowCount() ? row + 1 : 0;
        }
        VsBox->setCurrentCell(nextRow, nextCol);
        // The view moves only when the cursor goes down to the third row or below (that row
        // comes to the top) or wraps round to the first cell (the first row at the top).
        if ((nextRow != row && nextRow > 1) || (nextRow == 0 && nextCol == 0))
            VsBox->scrollToItem(VsBox->item(nextRow, nextCol), QAbstractItemView::PositionAtTop);
        MarkCell(nextRow, nextCol);
        // The row is keyed with the same text that went into slot 0 of the set, which is how
        // ClearCell and ApplyListComments find it again.
        addCommentRow(text, m_expert.DefaultTag, true);
        m_cellsModified = true;
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fHpCustom.VsBukken_DblClick"), .parent = this});
    }
}

// Only the grid is changed; a picture path in slot 3 of the set stays. The alignment may stay too,
// as the delegate reads it only when there is a picture.
void fHpCustom::clearGridPicture(int row, int col) {
    if (QTableWidgetItem* item = VsBox->item(row, col)) {
        item->setData(Qt::DecorationRole, QVariant());
        item->setData(kPictureRole, QVariant());
    }
}

// Class 0 shows the property's own picture, classes 1 to 3 a fixed status picture, and any other
// value leaves the cell without one. A status picture is not stored in the set's slot 3.
void fHpCustom::setStatusPicture(int row, int col, qint64 cls, const QString& number) {
    static const char* pictures[] = {nullptr, "pic_syodan.gif", "pic_reach.gif", "pic_stop.gif"};
    if (cls == 0) {
        SetCellPicture(row, col, number);
        return;
    }
    clearGridPicture(row, col);
    // This range test has to come before the lookup, since cls comes from the database and is used
    // directly as an array index.
    if (cls < 1 || cls > 3)
        return;
    const QString path = optionFile(QString::fromLatin1(pictures[cls]));
    if (QTableWidgetItem* item = VsBox->item(row, col)) {
        item->setData(Qt::DecorationRole, QPixmap(AppEnv::nativePath(path)));
        item->setData(kPictureRole, path);
        item->setData(kPictureAlignRole, int(Qt::AlignLeft | Qt::AlignTop));  // status pictures: top left
    }
}

// Finds the property's picture, converts it into the preview folder and shows the copy. The grid
// picture is removed first, so each early return leaves the cell blank. Slot 3 is written only on
// success, so a caller that puts another property into the cell must empty that slot beforehand,
// as VsBukken_DblClick does.
void fHpCustom::SetCellPicture(int row, int col, const QString& number) {
    clearGridPicture(row, col);
    const std::int32_t n = cHpExpert::CellNumber(number);
    if (n == 0)
        return;
    QString source;
    {
        // The inner block ends the database's life before the conversion starts. Errors raised
        // here are not caught in this method and go to the caller; only conversion errors are
        // handled below.
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        source = cHpExpert::CellPictureSource(db, n);
        mShellKt::CloseObjects(db);
    }
    if (source.isEmpty())
        return;
    const QString folder = cHpExpert::PreviewFolder();
    int result = 0;
    try {
        // nearbyint rounds to the nearest whole number and, in the default mode, a half to the
        // even one: 120.5 gives 120 and 121.5 gives 122.
        result = cHpExpert::ConvertPicture(source, std::int32_t(std::nearbyint(numberOf(txtPicWidth))), folder);
    } catch (const std::exception& e) {
        const ErrorInfo info = errorInfo(e, 481);
        MsgBox::show(QStringLiteral("画像変換エラーが発生しました。\nErrorNo：") + QString::number(info.number)
                         + QStringLiteral("\nErrorDescription：") + info.description,
                     MsgBox::vbCritical, QStringLiteral("画像変換エラー"), this);
        return;
    }
    // Either kind of slash may end the folder part. For "C:\pic\a.jpg" the last one is at index 6,
    // so the name starts at 7; with none, -1 + 1 gives 0 and the whole text is the name.
    const QString name = source.mid(std::max(source.lastIndexOf(u'\\'), source.lastIndexOf(u'/')) + 1);
    const QString copy = folder + name;
    // The conversion must report success and the copy must exist under the source's file name;
    // otherwise no path is stored.
    if (result != cHpExpert::Converted || !QFile::exists(AppEnv::nativePath(copy)))
        return;
    m_expert.SetData(row, col, 3, copy);
    if (QTableWidgetItem* item = VsBox->item(row, col)) {
        item->setData(Qt::DecorationRole, QPixmap(AppEnv::nativePath(copy)));
        item->setData(kPictureRole, copy);
        item->setData(kPictureAlignRole, int(Qt::AlignCenter));  // the property's picture: centred
    }
}

// Keeps three things in step: the framed cell, the view's cursor and the "mark" property, from
// which a drag that ended outside restores the cursor. Positions outside the table are ignored, so
// the stored text never holds a negative number.
void fHpCustom::MarkCell(int row, int col) {
    if (row < 0 || col < 0 || row >= VsBox->rowCount() || col >= VsBox->columnCount())
        return;
    // Each other cell is set to false in the same pass, so the earlier mark goes without having to
    // be remembered.
    for (int r = 0; r < VsBox->rowCount(); ++r)
        for (int c = 0; c < VsBox->columnCount(); ++c)
            if (QTableWidgetItem* item = VsBox->item(r, c))
                item->setData(kMarkRole, r == row && c == col);
    VsBox->setCurrentCell(row, col);
    VsBox->setProperty("mark", QString::number(row) + u'-' + QString::number(col));
}

void fHpCustom::ClearCell(int row, int col) {
    // lngRowS and lngCols are the highest indexes, not counts, hence the > comparison: with
    // lngRowS at 4 the rows run from 0 to 4.
    if (row < 0 || col < 0 || row > m_expert.lngRowS || col > m_expert.lngCols)
        return;
    // The number has to be read before slot 0 is overwritten, because it is the key for finding
    // the comment row.
    const QString number = m_expert.GetData(row, col, 0);
    if (QTableWidgetItem* item = VsBox->item(row, col))
        item->setText(QString());
    clearGridPicture(row, col);
    // An empty cell is stored as "0" rather than as empty text.
    m_expert.SetData(row, col, 0, QStringLiteral("0"));
    m_expert.SetData(row, col, 3, QString());
    m_expert.SetData(row, col, 1, QString());
    for (int r = 0; r < VsComments->rowCount(); ++r) {
        const QTableWidgetItem* item = VsComments->item(r, 0);
        if (item && item->data(Qt::UserRole).isValid() && item->data(Qt::UserRole).toString() == number) {
            // Only the first matching row goes. A property placed in two cells has two comment
            // rows, and clearing one of the cells leaves the other row. Leaving the loop at once
            // also avoids reading on with indexes that have shifted.
            VsComments->removeRow(r);
            break;
        }
    }
    m_cellsModified = true;
}

void fHpCustom::pbAllClear_Click() {
    // Cancel is the default button, so pressing Enter by habit keeps the cells.
    if (MsgBox::show(QStringLiteral("設定した物件情報を全てクリアします。\r\n\r\n処理を中止する場合はキャンセルをクリックしてください。"),
                     MsgBox::vbOKCancel | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, QStringLiteral("設定オールクリア"), this)
        != MsgBox::vbOK)
        return;
    for (int r = 0; r <= m_expert.lngRowS; ++r)
        for (int c = 0; c <= m_expert.lngCols; ++c)
            ClearCell(r, c);
}

void fHpCustom::VsBox_DblClick() {
    const int row = VsBox->currentRow();
    const int col = VsBox->currentColumn();
    if (row < 0 || col < 0 || row > m_expert.lngRowS || col > m_expert.lngCols)
        return;
    const std::int32_t n = cHpExpert::CellNumber(m_expert.GetData(row, col, 0));
    if (n <= 0)
        return;
    WaitPointer wait;
    // A register window left from an earlier double-click is closed first, so that m_register
    // refers to one window at a time.
    if (m_register)
        m_register->close();
    // The window is disabled during the call, so further clicks cannot start a second one while
    // the register is being opened.
    setEnabled(false);
    QWidget* shown = IEstMast::ShowSingle(n, false, this);
    setEnabled(true);
    m_register = shown;
    // Without a returned window this one stays visible; hiding it then would leave the user with
    // nothing to return to.
    if (shown)
        hide();
}

void fHpCustom::Check_Est_Status() {
    if (m_closing)
        return;  // the register closes with this window: nothing is kept to check
    colourKind(cmbSyubetu->currentIndex());
    QStringList dropped;
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // One connection serves all cells. The walk goes down each column in turn, so the lines of
        // the message come in that order, and cells without a number are passed over.
        for (int c = 0; c <= m_expert.lngCols; ++c)
            for (int r = 0; r <= m_expert.lngRowS; ++r)
                if (cHpExpert::CellNumber(m_expert.GetData(r, c, 0)) > 0) {
                    const QString line = CheckCell(db, r, c, true);
                    if (!line.isEmpty())
                        dropped << line;
                }
        mShellKt::CloseObjects(db);
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fHpCustom.Check_Est_Status"), .parent = this});
    }
    // This runs after an error as well: lines gathered before the failure are still reported and
    // still count as a change.
    if (!dropped.isEmpty()) {
        MsgBox::show(QStringLiteral("以下のデータは削除されたか、公開出来ない状態になったため一覧から除外します。\r\n\r\n")
                         + dropped.join(QStringLiteral("\r\n")),
                     MsgBox::vbInformation, QStringLiteral("一覧更新"), this);
        m_cellsModified = true;
    }
}

void fHpCustom::addCommentRow(const QString& number, const QString& comment, bool withRowData) {
    const int row = VsComments->rowCount();
    VsComments->insertRow(row);
    auto* first = new QTableWidgetItem;
    // Without row data the row shows a number but has no key, so neither ClearCell nor
    // ApplyListComments will match it.
    if (withRowData)
        first->setData(Qt::UserRole, number);
    first->setFlags(first->flags() & ~Qt::ItemIsEditable);
    VsComments->setItem(row, 0, first);
    auto* no = new QTableWidgetItem(number);
    no->setTextAlignment(Qt::AlignCenter);
    no->setFlags(no->flags() & ~Qt::ItemIsEditable);
    VsComments->setItem(row, 1, no);
    VsComments->setItem(row, 2, new QTableWidgetItem(comment));
}

// ---- preview ----

void fHpCustom::ApplyListComments() {
    // Carries the comments edited in the list into slot 1 of the set. The first row with the
    // cell's number supplies the text; a cell without such a row keeps the comment it has.
    for (int r = 0; r <= m_expert.lngRowS; ++r)
        for (int c = 0; c <= m_expert.lngCols; ++c) {
            const QString number = m_expert.GetData(r, c, 0);
            for (int row = 0; row < VsComments->rowCount(); ++row) {
                const QTableWidgetItem* first = VsComments->item(row, 0);
                // The validity test matters because a row without a key reads as empty text and
                // would otherwise match a cell whose number is empty.
                if (first && first->data(Qt::UserRole).isValid() && first->data(Qt::UserRole).toString() == number) {
                    const QTableWidgetItem* comment = VsComments->item(row, 2);
                    m_expert.SetData(r, c, 1, comment ? comment->text() : QString());
                    break;
                }
            }
        }
}

// Takes the current input into the set, renews the pictures and only then builds the page, so the
// picture paths in slot 3 are filled before MakeHtmlSource runs. Errors, including those from the
// database, go to the caller.
QString fHpCustom::MakePreviewPage() {
    ApplyListComments();
    const QString path = cHpExpert::PreviewPagePath();
    m_expert.PreviewMode = true;
    m_expert.ResizeFolder = QStringLiteral("preview");
    m_expert.DefaultAlt = rtbDefaultAlt->toPlainText();
    m_expert.DefaultTag = rtbDefaultComments->toPlainText();
    m_expert.strBackColor = SysLib::ColorToHtml(swatchColour(0));
    m_expert.strBackColor2 = SysLib::ColorToHtml(swatchColour(1));
    m_expert.strBackColor3 = SysLib::ColorToHtml(swatchColour(2));
    m_expert.strBorderColor = SysLib::ColorToHtml(m_borderColour);
    m_expert.lngBorderWidth = std::int32_t(numberOf(txtBorderWidth));
    m_expert.lngFontSize = std::int32_t(numberOf(txtFontSize));
    // The set holds the table size less 30: a height of 600 in the box becomes 570. The width is
    // treated alike.
    m_expert.lngTableHeight = std::int32_t(numberOf(txtTableHeight)) - 30;
    m_expert.lngTableWidth = std::int32_t(numberOf(txtTableWidth)) - 30;
    // The combo index is stored directly as the highest row index: index 4 makes the loops run
    // from 0 to 4, which is five rows. Columns work the same way.
    m_expert.lngRowS = cmbRows->currentIndex();
    m_expert.lngCols = cmbCols->currentIndex();
    m_expert.intTargetType = std::int16_t(CombTarget->currentIndex());
    // The title being edited exists only in the box until another row is chosen, so it has to be
    // saved here or the page would show its old text.
    m_expert.SetData(m_titleRow, 0, 4, rtbTitle->toPlainText());
    // The folder must exist before the loop below, which has the pictures converted into it.
    QDir().mkpath(AppEnv::nativePath(cHpExpert::PreviewFolder()));
    // This calls SetCellPicture and not setStatusPicture, so a status picture in the grid gives
    // way to the property's own picture. For a cell without a number the call only clears the
    // picture.
    for (int c = 0; c <= m_expert.lngCols; ++c)
        for (int r = 0; r <= m_expert.lngRowS; ++r)
            SetCellPicture(r, c, m_expert.GetData(r, c, 0));
    const QString page = m_expert.MakeHtmlSource();
    rtbSource->setPlainText(page);
    cHpExpert::WritePage(path, page);
    return path;
}

void fHpCustom::pbPreview_Click() {
    WaitPointer wait;
    try {
        const QString path = MakePreviewPage();
        // The page keeps its name: the browser reads it again rather than keeping the last one.
        const QUrl page = QUrl::fromLocalFile(AppEnv::nativePath(path));
        if (wbrPreview->source() == page)
            wbrPreview->reload();
        else
            wbrPreview->setSource(page);
    } catch (const std::exception&) {
        // The preview shows what it could make; the set itself is untouched.
    }
    // The page is shown after a failure too; if the error came before the address was set, the
    // browser keeps its former content.
    showPage(QStringLiteral("PREVIEW"));
}

// ---- cell texts ----

void fHpCustom::cmbTitle_Click() {
    const int index = cmbTitle->currentIndex();
    if (index < 0)
        return;
    try {
        // The text in the box still belongs to the row chosen before, so it is saved under the old
        // m_titleRow before that changes. Going from row 0 to row 2 stores the box in row 0 and
        // then loads row 2. Until m_settled is true nothing is written back, so filling the combo
        // cannot overwrite titles.
        if (m_settled)
            m_expert.SetData(m_titleRow, 0, 4, rtbTitle->toPlainText());
        m_titleRow = index;
        // A title belongs to a whole row and is kept in slot 4 of that row's column 0.
        rtbTitle->setPlainText(m_expert.GetData(index, 0, 4));
    } catch (const AppError&) {
        // A title list longer than the set (while the size is being changed) shows nothing.
        m_titleRow = index;
        rtbTitle->clear();
    }
}

void fHpCustom::boxFocused(int which) {
    m_lastBox = QString::number(which);
    // The alt text takes no tags, so the tag buttons disappear for box 2; pbAction_Click refuses
    // that box as well.
    frmSupport->setVisible(which != 2);
    static constexpr std::int32_t kListModes[] = {7, 3, 8};  // comment, alt text, row title
    // which must be 1 to 3, as it indexes the table after subtracting 1: box 3 reads entry 2 and
    // switches to list 8.
    IFixedKeyMast::SwitchList(kListModes[which - 1]);
}

// Goes by the box that last reported focus, not by the widget that has it now, because a click on
// a button or in another window may have taken it away. Before any box has been entered the
// default comment counts as chosen.
QTextEdit* fHpCustom::focusedBox() const {
    if (m_lastBox.isEmpty() || m_lastBox == u"1")
        return rtbDefaultComments;
    if (m_lastBox == u"2")
        return rtbDefaultAlt;
    if (m_lastBox == u"3")
        return rtbTitle;
    return nullptr;
}

void fHpCustom::pbAction_Click(int index) {
    QTextEdit* box = m_lastBox == u"2" ? nullptr : focusedBox();
    if (box)
        cTagSupport::TagInsert(index, box, this);
}

void fHpCustom::pbConstKey_Click() {
    IFixedKeyMast::SubLoad(this, m_lastBox == u"1" || m_lastBox == u"2" ? 7 : 8);
}

void fHpCustom::FixedKeySelect(const QString& keyText) {
    QTextEdit* box = focusedBox();
    if (!box)
        return;
    // textCursor() returns a copy, so it has to be set back for the box's own cursor to stand
    // after the inserted key. Text selected in the box is replaced by the insertion.
    QTextCursor cursor = box->textCursor();
    cursor.insertText(keyText);
    box->setTextCursor(cursor);
}
