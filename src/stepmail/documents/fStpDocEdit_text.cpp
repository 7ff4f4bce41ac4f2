// fStpDocEdit: the subject and body editor: placeholders in blue bold, the conversion
// preview, templates and signatures, fixed keys, find, the caret text, the focus and
// tab rules of the two boxes and the preview pane of the splitter.

#include "stepmail/documents/fStpDocEdit.h"

#include <QEvent>
#include <algorithm>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
#include <QSplitter>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/config/CurrentRecipient.h"
#include "core/dialogs/dTextFind2.h"
#include "core/input/cRichTextSet.h"
#include "core/input/cTabOrder.h"
#include "core/input/mImm32API.h"
#include "core/input/mTextBoxAPI.h"
#include "fixedkey/IFixedKeyMast.h"
#include "fixedkey/IFixedKeyText.h"
#include "mail/ISignMast.h"
#include "platform/controls/TabKeys.h"
#include "stepmail/shared/mStepmailHelper.h"
#include "ui/Twips.h"

namespace {

const QString kEditPane = QStringLiteral("edit");
const QString kPreviewPane = QStringLiteral("preview");
constexpr int kPreviewWidthTwips = 4600;
constexpr int kPaneMinWidthTwips = 3600;
// Native, full shape, roman: full-width hiragana typed through romaji.
constexpr int kImeConversion = mImm32API::IME_CMODE_NATIVE | mImm32API::IME_CMODE_FULLSHAPE | mImm32API::IME_CMODE_ROMAN;

QTextEdit* textBox(const QString& name, QWidget* parent, bool oneLine, bool readOnly) {
    auto* box = new QTextEdit(parent);
    box->setObjectName(name);
    box->setAcceptRichText(false);
    box->setLineWrapMode(QTextEdit::NoWrap);
    box->setReadOnly(readOnly);
    if (readOnly)
        box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    if (oneLine) {
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setFixedHeight(box->fontMetrics().height() + 14);
    }
    return box;
}

// Line breaks out of a one-line text; the caret stays behind the same character.
bool removeLineBreaks(QTextEdit* box) {
    const QString text = box->toPlainText();
    auto isBreak = [](QChar c) {
        return c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
    };
    if (std::none_of(text.begin(), text.end(), isBreak))
        return false;
    const int caret = box->textCursor().position();
    QString kept;
    int caretAfter = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (isBreak(text[i]))
            continue;
        kept += text[i];
        if (i < caret)
            ++caretAfter;
    }
    box->setPlainText(kept);
    QTextCursor c = box->textCursor();
    c.setPosition(std::min(caretAfter, int(kept.size())));
    box->setTextCursor(c);
    return true;
}

} // namespace

QWidget* fStpDocEdit::createTextPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("SSActiveTabs1(0)"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);

    m_toolBar = new QToolBar(page);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto tool = [this](const char* id, const QString& caption) {
        QAction* a = m_toolBar->addAction(caption);
        a->setObjectName(QString::fromLatin1(id));
        return a;
    };
    tool("ID_Template", QStringLiteral("ひな形挿入"));
    tool("ID_Signature", QStringLiteral("署名挿入"));
    m_toolBar->addSeparator();
    tool("ID_FixedKey", QStringLiteral("固定キー挿入"));
    m_previewTool = tool("ID_Preview", QStringLiteral("プレビュー"));
    m_previewTool->setCheckable(true);
    m_toolBar->addSeparator();
    tool("ID_Search", QStringLiteral("テキスト検索"));
    layout->addWidget(m_toolBar);

    m_splitter = new QSplitter(Qt::Horizontal, page);
    m_splitter->setObjectName(QStringLiteral("SSSplitter1"));
    m_splitter->setChildrenCollapsible(false);
    layout->addWidget(m_splitter, 1);

    m_editPane = new QWidget;
    m_editPane->setObjectName(kEditPane);
    auto* editLayout = new QVBoxLayout(m_editPane);
    editLayout->setContentsMargins(0, 0, 0, 0);
    m_frEdit = new QGroupBox(QStringLiteral("編集"), m_editPane);
    m_frEdit->setObjectName(QStringLiteral("frEdit"));
    auto* edit = new QVBoxLayout(m_frEdit);
    edit->addWidget(new QLabel(QStringLiteral("件名"), m_frEdit));
    m_rtxtSubject = textBox(QStringLiteral("rtxtSubject"), m_frEdit, true, false);
    edit->addWidget(m_rtxtSubject);
    edit->addWidget(new QLabel(QStringLiteral("本文"), m_frEdit));
    m_rtxtBody = textBox(QStringLiteral("rtxtBody"), m_frEdit, false, false);
    TabKeys::setKeepsTab(m_rtxtBody);  // the body types a tab character on Tab
    edit->addWidget(m_rtxtBody, 1);
    editLayout->addWidget(m_frEdit);
    m_splitter->addWidget(m_editPane);

    // The preview frame waits outside the splitter until the preview is switched on.
    m_frPreview = new QGroupBox(QStringLiteral("変換プレビュー"), page);
    m_frPreview->setObjectName(QStringLiteral("frPreview"));
    auto* preview = new QVBoxLayout(m_frPreview);
    preview->addWidget(new QLabel(QStringLiteral("件名"), m_frPreview));
    m_rtxtSubjectPreview = textBox(QStringLiteral("rtxtSubjectPreview"), m_frPreview, true, true);
    preview->addWidget(m_rtxtSubjectPreview);
    preview->addWidget(new QLabel(QStringLiteral("本文"), m_frPreview));
    m_rtxtBodyPreview = textBox(QStringLiteral("rtxtBodyPreview"), m_frPreview, false, true);
    preview->addWidget(m_rtxtBodyPreview, 1);
    m_frPreview->hide();
    return page;
}

// ---- preparation

void fStpDocEdit::prepareTextBoxes() {
    cRichTextSet().SetRichTextBox(m_rtxtSubject);
    cRichTextSet().SetRichTextBox(m_rtxtBody);
    // No wrap at the box edge: long lines scroll sideways.
    m_rtxtBody->setLineWrapMode(QTextEdit::NoWrap);
    m_rtxtBodyPreview->setLineWrapMode(QTextEdit::NoWrap);
    // The preview shows the office's values only: customer, staff and agent keys empty.
    CurrentRecipient = CurrentRecipientType{};
    m_fixedKey = IFixedKeyText::forCustomerMail();
}

void fStpDocEdit::clearTextBoxes() {
    for (QTextEdit* box : {m_rtxtSubject, m_rtxtSubjectPreview, m_rtxtBody, m_rtxtBodyPreview})
        setBoxText(box, QString());
}

void fStpDocEdit::setBoxMargins(QTextEdit* box) {
    const bool subject = box == m_rtxtSubject || box == m_rtxtSubjectPreview;
    mStepmailHelper::SetTextBoxMargin(box, 5, subject ? 2 : 5);
}

void fStpDocEdit::setBoxText(QTextEdit* box, const QString& text) {
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(u'\r', u'\n');
    box->setPlainText(plain);
    // A new text starts a new root frame: the margins go with the old one.
    setBoxMargins(box);
}

// ---- focus, keys and mouse of the two boxes

bool fStpDocEdit::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == m_rtxtSubject && type == QEvent::FocusIn) {
        m_activeTextBox = m_rtxtSubject;
        mImm32API::SetImeMode(m_rtxtSubject, kImeConversion);
    } else if (watched == m_rtxtBody) {
        if (type == QEvent::FocusIn) {
            m_activeTextBox = m_rtxtBody;
            // Without tab stops anywhere the Tab key types a tab into the body.
            if (m_tabOrder)
                m_tabOrder->ControlTabs(false);
            mImm32API::SetImeMode(m_rtxtBody, kImeConversion);
        } else if (type == QEvent::KeyRelease) {
            ShowCaretInfo();
        }
    } else if (watched == m_rtxtBody->viewport() && type == QEvent::MouseButtonRelease) {
        ShowCaretInfo();
    }
    return QWidget::eventFilter(watched, event);
}

// ---- change handlers

void fStpDocEdit::refreshPreview(QTextEdit* box, QTextEdit* preview) {
    const bool keys = IFixedKeyText::HighlightKeys(box);
    QString text = box->toPlainText();
    text.replace(u'\n', QStringLiteral("\r\n"));
    setBoxText(preview, keys ? m_fixedKey->Replace(text) : text);
}

void fStpDocEdit::rtxtSubject_Change() {
    if (!m_fixedKey || m_inSubjectChange)
        return;
    m_inSubjectChange = true;
    if (removeLineBreaks(m_rtxtSubject))
        setBoxMargins(m_rtxtSubject);
    refreshPreview(m_rtxtSubject, m_rtxtSubjectPreview);
    m_inSubjectChange = false;
}

void fStpDocEdit::rtxtBody_Change() {
    if (!m_fixedKey || m_inBodyChange)
        return;
    m_inBodyChange = true;
    ++m_bodyChangeRuns;
    refreshPreview(m_rtxtBody, m_rtxtBodyPreview);
    ShowCaretInfo();
    m_inBodyChange = false;
}

void fStpDocEdit::ShowCaretInfo() { m_cursorPanel->setText(mTextBoxAPI::GetCaretInfoText(m_rtxtBody)); }

void fStpDocEdit::Timer1_Timer() {
    m_rtxtBodyPreview->verticalScrollBar()->setValue(m_rtxtBody->verticalScrollBar()->value());
    m_rtxtBodyPreview->horizontalScrollBar()->setValue(m_rtxtBody->horizontalScrollBar()->value());
}

// ---- tools

void fStpDocEdit::ToolClick(const QString& toolId) {
    if (toolId == QLatin1String("ID_FixedKey")) {
        IFixedKeyMast::SubLoad(this, 6);
    } else if (toolId == QLatin1String("ID_Preview")) {
        ShowPreviewPane(m_previewTool->isChecked());
    } else if (toolId == QLatin1String("ID_Template") || toolId == QLatin1String("ID_Signature")) {
        InsertTemplateOrSignature(toolId);
    } else if (toolId == QLatin1String("ID_Search")) {
        dTextFind2& find = dTextFind2::instance();
        find.setSourceRichTextBox(m_rtxtBody);
        find.showModeless(this);
    }
}

void fStpDocEdit::FixedKeySelect(const QString& keyText) {
    QTextEdit* box = m_activeTextBox;
    if (!box)
        return;
    QTextCursor c = box->textCursor();
    c.insertText(keyText);
    box->setTextCursor(c);
    box->setFocus();
}

void fStpDocEdit::closeTools(bool findDialogToo) {
    IFixedKeyMast::unloadLoaded();
    if (!findDialogToo)
        return;
    if (dTextFind2* find = dTextFind2::existing(); find && find->isVisible())
        find->close();
}

void fStpDocEdit::InsertTemplateOrSignature(const QString& toolId) {
    closeTools(true);
    const bool templ = toolId == QLatin1String("ID_Template");
    const ISignMast::Choice sign = ISignMast::choose(this, templ ? 1 : 2);
    const QString body = sign.Body;
    const QString subject = sign.Subject;
    if (body.isEmpty())
        return;

    auto insertAtCaret = [this](QTextEdit* box, const QString& inserted) {
        QString plain = inserted;
        plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        plain.replace(u'\r', u'\n');
        const int at = box->textCursor().selectionStart();
        const QString text = box->toPlainText();
        setBoxText(box, text.left(at) + plain + text.mid(at));
        QTextCursor c = box->textCursor();
        c.setPosition(std::min(int(at + plain.size()), int(box->toPlainText().size())));
        box->setTextCursor(c);
    };
    insertAtCaret(m_rtxtBody, body);
    if (templ)
        insertAtCaret(m_rtxtSubject, subject);
}

bool fStpDocEdit::PaneExists(const QString& paneName) const {
    for (int i = 0; i < m_splitter->count(); ++i)
        if (m_splitter->widget(i)->objectName() == paneName)
            return true;
    return false;
}

void fStpDocEdit::ShowPreviewPane(bool show) {
    const bool updates = updatesEnabled();
    setUpdatesEnabled(false);
    const int paneMin = kPaneMinWidthTwips / TwipsPerPixel;
    if (show && !PaneExists(kPreviewPane)) {
        auto* pane = new QWidget;
        pane->setObjectName(kPreviewPane);
        auto* layout = new QVBoxLayout(pane);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_frPreview);
        m_frPreview->show();
        m_splitter->addWidget(pane);  // the preview sits right of the editor
        pane->setMinimumWidth(paneMin);
        m_editPane->setMinimumWidth(paneMin);
        const int previewWidth = kPreviewWidthTwips / TwipsPerPixel;
        const int total = m_splitter->width();
        m_splitter->setSizes({std::max(paneMin, total - previewWidth), previewWidth});
    } else if (!show && PaneExists(kPreviewPane)) {
        m_frPreview->hide();
        QWidget* pane = m_frPreview->parentWidget();
        m_frPreview->setParent(m_splitter->parentWidget());
        m_frPreview->hide();
        delete pane;
        m_editPane->setMinimumWidth(0);
    }
    m_splitter->update();
    setUpdatesEnabled(updates);
}
