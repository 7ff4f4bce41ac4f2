// The comment and short comment of a slot's 画像マスタ row: the comment panel, reading
// the row, writing it at save, the default short comment of a new picture.
#include "image/viewer/dImageViewEx.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/config/cImageObject.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace {

const QString kRowQuery = QStringLiteral("SELECT * FROM 画像マスタ WHERE 物件番号=? AND 種類=? AND 表示順=?");

} // namespace

void dImageViewEx::buildCommentPanel(QWidget* frame) {
    auto* layout = qobject_cast<QVBoxLayout*>(frame->layout());
    layout->addWidget(new QLabel(QStringLiteral("HPに表示する画像コメントを設定します")));
    m_comment = new VbTextBox(QStringLiteral("txtImageComment"), frame);
    m_comment->setMaxLength(50);
    layout->addWidget(m_comment);
    layout->addWidget(new QLabel(QStringLiteral("HPに表示する簡易画像コメントを設定します")));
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
            RemoveLineBreaks(box);
            if (box->text() != box->tag())
                IsModified = true;
        });
    }
}

void dImageViewEx::RemoveLineBreaks(VbTextBox* box) {
    QString text = box->text();
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return;
    text.remove(u'\r');
    text.remove(u'\n');
    box->setText(text);
}

void dImageViewEx::setCommentBox(VbTextBox* box, const QString& value) {
    // The tag first, so that loading is no edit.
    box->setTag(value);
    box->setText(value);
}

void dImageViewEx::clearComments() {
    setCommentBox(m_comment, QString());
    setCommentBox(m_simpleComment, QString());
}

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

void dImageViewEx::WriteImageComments() {
    RemoveLineBreaks(m_comment);
    RemoveLineBreaks(m_simpleComment);
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    const cImageObject& store = ImageObject();
    db.execute(QStringLiteral("UPDATE 画像マスタ SET コメント=?, 簡易コメント=? WHERE 物件番号=? AND 種類=? AND 表示順=?"),
               {m_comment->text(), m_simpleComment->text(), Number, store.Photo_GroupGet(ImgIndex),
                store.Photo_OrderNumber(ImgIndex)});
    mShellKt::CloseObjects(db);
}

void dImageViewEx::showDefaultShortComment() {
    clearComments();
    const bool hasDefault = ImgIndex == 1 || ImgIndex == 2 || (ImgIndex >= 4 && ImgIndex <= 8) || ImgIndex >= 11;
    if (IsSlotView || IsExtendMode || !hasDefault || EazyCommentSymbol < 0 || EazyCommentSymbol >= cImageProperty::kKinds)
        return;
    setCommentBox(m_simpleComment, Settings.Property.DefaultEasyComment[EazyCommentSymbol][std::min(ImgIndex, 28)]);
}
