// The comment and short comment of a slot's 画像マスタ row: the comment panel, reading
// the row, writing it at save, the default short comment of a new picture.
#include "image/viewer/dImageViewEx.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/config/cImageObject.h"
#include "core/input/mImm32API.h"
#include "core/shellkt/mShellKt_db.h"
#include "image/EasyCommentEdits.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "ui/Ribbon.h"
#include "ui/grid/FlexGrid.h"

namespace {

// The question marks are bound by position: Number, the slot's group, then its order number. The
// UPDATE in WriteImageComments uses the same three keys, so reading and writing address the same
// row. Change both together.
const QString kRowQuery = QStringLiteral("SELECT * FROM 画像マスタ WHERE 物件番号=? AND 種類=? AND 表示順=?");

} // namespace

void dImageViewEx::buildCommentPanel(QWidget* frame) {
    auto* layout = qobject_cast<QVBoxLayout*>(frame->layout());
    layout->addWidget(wrappingLabel(QStringLiteral("HPに表示する画像コメントを設定します")));
    m_comment = new VbTextBox(QStringLiteral("txtImageComment"), frame);
    m_comment->setMaxLength(50);
    layout->addWidget(m_comment);
    layout->addWidget(wrappingLabel(QStringLiteral("HPに表示する簡易画像コメントを設定します")));
    m_simpleComment = new VbTextBox(QStringLiteral("txtImageSimpleComment"), frame);
    m_simpleComment->setMaxLength(10);
    layout->addWidget(m_simpleComment);
    for (VbTextBox* box : {m_comment, m_simpleComment}) {
        // Enter (and a pasted line break) never enters the box.
        connect(box, &VbTextBox::KeyPress, this, [](int& key) {
            if (key == 13 || key == 10)
                key = 0;
        });
        connect(box, &VbTextBox::Change, this, [this, box] {
            // Breaks go out before the comparison, so pasting the loaded text with a line break at
            // its end is not taken for an edit. The flag is only raised here: typing the old text
            // back does not lower it again.
            RemoveLineBreaks(box);
            if (box->text() != box->tag())
                IsModified = true;
        });
    }
}

void dImageViewEx::RemoveLineBreaks(VbTextBox* box) {
    QString text = box->text();
    // Text without a break is left alone, so a Change raised by the setText below would find
    // nothing more to remove and stop here.
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return;
    text.remove(u'\r');
    // Breaks are dropped, not replaced by a space: "AB\r\nCD" becomes "ABCD".
    text.remove(u'\n');
    box->setText(text);
}

void dImageViewEx::setCommentBox(VbTextBox* box, const QString& value) {
    // The tag first, so that loading is no edit.
    box->setTag(value);
    box->setText(value);
}

// Goes through setCommentBox so that the tags are emptied with the texts; the Change handler then
// sees equal values and leaves IsModified alone.
void dImageViewEx::clearComments() {
    setCommentBox(m_comment, QString());
    setCommentBox(m_simpleComment, QString());
}

// When the slot has no row, both boxes keep the text and tag they had. A caller that needs them
// empty must call clearComments first.
void dImageViewEx::ReadImageComments() {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    const cImageObject& store = ImageObject();
    ldb::Recordset rs = db.openRecordset(kRowQuery, ldb::RecordsetKind::Snapshot, 0,
                                         {Number, store.Photo_GroupGet(ImgIndex), store.Photo_OrderNumber(ImgIndex)});
    if (!rs.eof()) {
        setCommentBox(m_comment, rs.field(u"コメント").text());
        setCommentBox(m_simpleComment, rs.field(u"簡易コメント").text());
    }
    rs.close();
    mShellKt::CloseObjects(db);
}

// Updates an existing row only; nothing is inserted when no row matches the slot. Tags and
// IsModified stay as they are, so resetting them is up to the caller.
void dImageViewEx::WriteImageComments() {
    RemoveLineBreaks(m_comment);
    RemoveLineBreaks(m_simpleComment);
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    const cImageObject& store = ImageObject();
    // The values follow the question marks: the two comments first, then the three keys of the
    // row.
    db.execute(QStringLiteral("UPDATE 画像マスタ SET コメント=?, 簡易コメント=? WHERE 物件番号=? AND 種類=? AND 表示順=?"),
               {m_comment->text(), m_simpleComment->text(), Number, store.Photo_GroupGet(ImgIndex),
                store.Photo_OrderNumber(ImgIndex)});
    mShellKt::CloseObjects(db);
}

// Both boxes are emptied before the tests, so a slot that gets no default ends up blank instead of
// showing the previous slot's comments.
void dImageViewEx::showDefaultShortComment() {
    clearComments();
    // Slots 3, 9 and 10, and those below 1, have no default short comment.
    const bool hasDefault = ImgIndex == 1 || ImgIndex == 2 || (ImgIndex >= 4 && ImgIndex <= 8) || ImgIndex >= 11;
    if (IsSlotView || IsExtendMode || !hasDefault || EazyCommentSymbol < 0 || EazyCommentSymbol >= cImageProperty::kKinds)
        return;
    // Slots above 28 share entry 28: slot 12 takes entry 12, slot 35 takes entry 28. The text
    // comes from the copy made by fillDefaultComments, so changes typed into the defaults grid
    // since then do not show up here.
    setCommentBox(m_simpleComment, m_storedComments[EazyCommentSymbol][std::min(ImgIndex, 28)]);
}

// ---- default short comments ----

QString dImageViewEx::SlotLabel(int slot) {
    const cImageObject& store = ImageObject();
    // The label joins a prefix for the kind and the order number within it: kind 2 with order
    // number 3 gives "写真3". Other kinds give an empty string.
    const int kind = store.Photo_GroupGet(slot);
    if (kind == 1)
        return QStringLiteral("間取") + QString::number(store.Photo_OrderNumber(slot));
    if (kind == 2)
        return QStringLiteral("写真") + QString::number(store.Photo_OrderNumber(slot));
    return {};
}

namespace {
// The comment list opens the input method in full-width hiragana with romaji input
// (native, full-shape, roman) whenever it takes the focus.
class CommentImeOnFocus : public QObject {
public:
    using QObject::QObject;
    // The cast requires that this filter is installed on widgets only. Returning false lets the
    // watched widget still handle its own focus event.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn)
            mImm32API::SetImeMode(static_cast<QWidget*>(watched), mImm32API::IME_CMODE_NATIVE | mImm32API::IME_CMODE_FULLSHAPE
                                                                     | mImm32API::IME_CMODE_ROMAN);
        return false;
    }
};
} // namespace

void dImageViewEx::buildDefaultCommentPanel(QWidget* frame) {
    auto* layout = qobject_cast<QVBoxLayout*>(frame->layout());
    layout->addWidget(wrappingLabel(QStringLiteral("簡易コメントの初期値を設定します")));
    auto* tabs = new QHBoxLayout;
    m_kindTabs = new QButtonGroup(this);
    const QString kinds[3] = {QStringLiteral("居住用"), QStringLiteral("事業用"), QStringLiteral("駐車場")};
    // The loop index is the kind itself: it comes back as the button id in idToggled and is the
    // first index of DefaultEasyComment, so the order of the names must not change on its own.
    for (int i = 0; i < 3; ++i) {
        tabs->addWidget(Ribbon::add(m_kindTabs, QStringLiteral("rbtnSyubetuCategory"), i, kinds[i], {}, Ribbon::kPaleYellow));
    }
    tabs->addStretch();
    layout->addLayout(tabs);
    m_commentsGrid = new FlexGrid(QStringLiteral("VSCommentsGrid"), frame);
    m_commentsGrid->setCols(4);
    m_commentsGrid->setRows(1);
    const std::pair<const char*, int> columns[4] = {{"No", 420}, {"Index", 600}, {"画像", 1005}, {"コメント", 1305}};
    for (int c = 0; c < 4; ++c) {
        m_commentsGrid->setColKey(c, QString::fromUtf8(columns[c].first));
        m_commentsGrid->setTextMatrix(0, c, QString::fromUtf8(columns[c].first));
        m_commentsGrid->setColWidth(c, columns[c].second);
    }
    // The hidden column carries the slot number of each row. switchCommentKind reads it back,
    // because the row number alone does not tell the slot.
    m_commentsGrid->setColHidden(1, true);
    m_commentsGrid->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), m_commentsGrid->font().pointSize()));
    m_commentsGrid->setColAlignment(3, 1);
    m_commentsGrid->setEditable(1);
    m_commentsGrid->setMinimumHeight(260);
    m_commentsGrid->installEventFilter(new CommentImeOnFocus(m_commentsGrid));
    layout->addWidget(m_commentsGrid);
    layout->addWidget(wrappingLabel(QStringLiteral("※コメントの背景色が赤色の場合は編集が終了していません。Enterを押してください。")));

    // A change of tab reports two toggles, one for the button going off and one for the button
    // going on; switchCommentKind ignores the first.
    connect(m_kindTabs, &QButtonGroup::idToggled, this, [this](int id, bool on) { switchCommentKind(id, on); });
    // A finished edit goes straight into the settings table under the kind now shown. The stored
    // copy in m_storedComments is not touched.
    watchEasyCommentEdits(m_commentsGrid, this, [this](int slot, const QString& text) {
        Settings.Property.DefaultEasyComment[ShownCommentKind][slot] = text;
    });
}

void dImageViewEx::fillDefaultComments() {
    // What the file holds now is the stored default; the property's table is the edited one.
    for (int k = 0; k < cImageProperty::kKinds; ++k)
        for (int s = 0; s < cImageProperty::kSlots; ++s)
            m_storedComments[k][s] = Settings.Property.DefaultEasyComment[k][s];
    // A symbol outside the table, -1 included, shows the rows of kind 0.
    const int shown = EazyCommentSymbol >= 0 && EazyCommentSymbol < cImageProperty::kKinds ? EazyCommentSymbol : 0;
    ShownCommentKind = shown;
    // Kind 1 slots come first, then kind 2, each in slot order. If slots 1 and 3 are of kind 2 and
    // slot 2 is of kind 1, the rows are 2, 1, 3.
    QList<int> rows;
    for (int s = 1; s <= 12; ++s)
        if (ImageObject().Photo_GroupGet(s) == 1)
            rows << s;
    for (int s = 1; s <= 28; ++s)
        if (ImageObject().Photo_GroupGet(s) == 2)
            rows << s;
    m_commentsGrid->setRows(1 + int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const int row = i + 1, s = rows[i];
        m_commentsGrid->setTextMatrix(row, 0, QString::number(row));
        m_commentsGrid->setTextMatrix(row, 1, QString::number(s));
        // Entry 28 serves slot 28 and all later ones, as in showDefaultShortComment, hence a label
        // for a range instead of a single picture.
        m_commentsGrid->setTextMatrix(row, 2, s == 28 ? QStringLiteral("写真21以降") : SlotLabel(s));
        m_commentsGrid->setTextMatrix(row, 3, m_storedComments[shown][s]);
        m_commentsGrid->setCellBackColor(row, 3, 0xFFFFFF);
    }
    const QSignalBlocker quiet(m_kindTabs);
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while all
    // the buttons are cleared.
    m_kindTabs->setExclusive(false);
    for (QAbstractButton* b : m_kindTabs->buttons())
        b->setChecked(false);
    m_kindTabs->setExclusive(true);
    // With -1 no tab is checked although the rows show kind 0. Pressing tab 0 then only marks the
    // tab, since switchCommentKind finds that kind already shown.
    if (EazyCommentSymbol != -1)
        m_kindTabs->button(shown)->setChecked(true);
}

void dImageViewEx::switchCommentKind(int kind, bool pressed) {
    if (!pressed || kind == ShownCommentKind)
        return;
    // The grid is saved under the old kind before ShownCommentKind changes; the other way round,
    // the old texts would overwrite the new kind's defaults. Row 0 is the heading.
    for (int row = 1; row < m_commentsGrid->Rows(); ++row) {
        const int slot = m_commentsGrid->TextMatrix(row, 1).toInt();
        if (slot >= 0 && slot < cImageProperty::kSlots)
            Settings.Property.DefaultEasyComment[ShownCommentKind][slot] = m_commentsGrid->TextMatrix(row, 3);
    }
    ShownCommentKind = kind;
    for (int row = 1; row < m_commentsGrid->Rows(); ++row) {
        const int slot = m_commentsGrid->TextMatrix(row, 1).toInt();
        if (slot >= 0 && slot < cImageProperty::kSlots)
            m_commentsGrid->setTextMatrix(row, 3, Settings.Property.DefaultEasyComment[kind][slot]);
    }
}
