#include "webui/tags/cTagSupport.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>
#include <iterator>

#include "core/dialogs/cChooseColor.h"
#include "core/log/cLogger2.h"
#include "platform/os/AppEnv.h"

namespace {

struct Pair {
    const char* start;
    const char* end;
};
constexpr Pair kTags[] = {{"<b>", "</b>"},
                          {"<i>", "</i>"},
                          {"<s>", "</s>"},
                          {"<u>", "</u>"},
                          {"<sup>", "</sup>"},
                          {"<sub>", "</sub>"},
                          {"<font size=\"+1\">", "</font>"},
                          {"<font size=\"-1\">", "</font>"},
                          {"", "</font>"}, // the colour, chosen when asked
                          {"<marquee loop=\"0\" behavior=\"scroll\">", "</marquee>"},
                          {"<br />", ""},
                          {"<blink>", "</blink>"}};
constexpr int kColorTag = 8;

// The face and tooltip of each number's button.
struct Face {
    const char* face;
    const char* tip;
};
constexpr Face kFaces[] = {{"B", "太文字"},     {"I", "斜体"},        {"S", "取消線"},     {"U", "下線"},
                           {"x²", "上付き"},     {"x₂", "下付き"},      {"A+", "文字サイズ大"}, {"A-", "文字サイズ小"},
                           {"色", "文字色"},      {"≫", "マーキー"},     {"↵", "改行"},        {"点", "点滅"}};
static_assert(std::size(kFaces) == std::size(kTags));

// Wraps the selection of a document editor through its cursor (positions of the
// document itself, whatever line breaks the box reports).
template <typename Editor>
void wrapDocument(Editor* box, const QString& start, const QString& end) {
    QTextCursor cursor = box->textCursor();
    const int s = cursor.selectionStart();
    const int e = cursor.selectionEnd();
    if (!start.isEmpty() || !end.isEmpty()) {
        cursor.beginEditBlock();
        cursor.setPosition(e);
        cursor.insertText(end);
        cursor.setPosition(s);
        cursor.insertText(start);
        cursor.endEditBlock();
    }
    box->setFocus(Qt::OtherFocusReason);
    cursor.setPosition(s + int(start.size()));
    cursor.setPosition(s + int(start.size()) + (e - s), QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
}

} // namespace

QString cTagSupport::ColorTag(qint32 color) {
    // 0x00BBGGRR as six digits, then reordered to red, green, blue.
    const QString hex = QString::number(quint32(color) & 0xFFFFFFu, 16).rightJustified(6, u'0').toLower();
    return QStringLiteral("<font color=\"#") + hex.mid(4, 2) + hex.mid(2, 2) + hex.left(2) + QStringLiteral("\">");
}

void cTagSupport::GetElement(int supportType, QWidget* owner, QString& startEle, QString& endEle) {
    startEle.clear();
    endEle.clear();
    if (supportType < 0 || supportType >= int(std::size(kTags)))
        return;
    if (supportType == kColorTag) {
        cChooseColor dialog;
        dialog.setFileName(AppEnv::nativePath(AppFolder() + QStringLiteral("system\\SysInf.ini")));
        dialog.setFlags(3);
        if (!dialog.ShowColor(owner, false))
            return;
        startEle = ColorTag(dialog.Color());
        endEle = QString::fromUtf8(kTags[kColorTag].end);
        return;
    }
    startEle = QString::fromUtf8(kTags[supportType].start);
    endEle = QString::fromUtf8(kTags[supportType].end);
}

void cTagSupport::TagInsert(int supportType, QWidget* box, QWidget* owner) {
    if (box == nullptr)
        return;
    QString start, end;
    // The colour dialog runs the window events: the box may be closed meanwhile.
    const QPointer<QWidget> target(box);
    GetElement(supportType, owner, start, end);
    if (target.isNull()) {
        Logger().WarnOut(QStringLiteral("cTagSupport.TagInsert: the text box was closed while the tag was chosen"));
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        const QString text = line->text();
        const int s = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
        const int n = line->hasSelectedText() ? int(line->selectedText().size()) : 0;
        line->setText(text.left(s) + start + text.mid(s, n) + end + text.mid(s + n));
        line->setFocus(Qt::OtherFocusReason);
        line->setSelection(s + int(start.size()), n);
        if (n == 0)
            line->setCursorPosition(s + int(start.size()));
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
        wrapDocument(plain, start, end);
    } else if (auto* rich = qobject_cast<QTextEdit*>(box)) {
        wrapDocument(rich, start, end);
    }
}

QString cTagSupport::ButtonFace(int supportType) {
    return supportType >= 0 && supportType < int(std::size(kFaces)) ? QString::fromUtf8(kFaces[supportType].face) : QString();
}

QString cTagSupport::ButtonTip(int supportType) {
    return supportType >= 0 && supportType < int(std::size(kFaces)) ? QString::fromUtf8(kFaces[supportType].tip) : QString();
}

void cTagSupport::SetUpButton(QAbstractButton* button, int supportType) {
    if (!button || supportType < 0 || supportType >= int(std::size(kFaces)))
        return;
    button->setText(ButtonFace(supportType));
    button->setToolTip(ButtonTip(supportType));
}
