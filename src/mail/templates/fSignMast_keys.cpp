// fSignMast: the fixed keys of subject and body (the key window, marking them as the
// user types) and the preview pane beside the text (keys replaced with the office's
// values; for the automatic band sendings also the comment texts after the body).

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/StoreTables.h"
#include "mail/templates/CommentTexts.h"
#include "mail/templates/ITemplateKeys.h"
#include "mail/templates/KeyHighlighter.h"
#include "mail/templates/fAutoSendExpRequest.h"
#include "mail/templates/fSignMast.h"
#include "platform/controls/VbControl.h"
#include "platform/vb/AppError.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kPanelSection = QStringLiteral("Panel-9");
constexpr int kPaneMinimum = 2000;  // twips, while the pane is open
constexpr int kDefaultPreviewWidth = 0;  // the pane then opens at its least width

int px(int twips) { return twips / (TwipsPerPixel > 0 ? TwipsPerPixel : 15); }
int twips(int pixels) { return pixels * (TwipsPerPixel > 0 ? TwipsPerPixel : 15); }

bool holdsKey(const QString& text) { return fixedKeyPattern().match(text).hasMatch(); }

QPushButton* keyButton(const QString& name, const QString& text) {
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// The comment kinds: the action kind, the caption of pbAutoSendExp, the send mode.
struct CommentKind {
    int action;
    const char16_t* caption;
    int sendMode;
};
constexpr CommentKind kCommentKinds[] = {{11, u"物件変更各コメント", 0}, {14, u"物件情報各コメント", 1}};

const CommentKind* commentKind(int action) {
    for (const CommentKind& k : kCommentKinds)
        if (k.action == action)
            return &k;
    return nullptr;
}

} // namespace

struct fSignMast::KeyPane {
    QSplitter* splitter = nullptr;  // SSSplitter1: "Text" | "Prev"
    QWidget* textPane = nullptr;
    QWidget* prevPane = nullptr;
    QTextEdit* subjectPreview = nullptr;
    QTextEdit* preview = nullptr;   // rtbPreview: the body with its keys replaced
    QTextEdit* preview2 = nullptr;  // rtbPreview2: the same followed by the comment texts
    QPushButton* callKeys = nullptr;
    QPushButton* pbPreview = nullptr;
    QPushButton* pbPreviewExp = nullptr;
    QPushButton* pbAutoSendExp = nullptr;
    int previewWidth = kDefaultPreviewWidth;  // twips
    std::unique_ptr<ITemplateKeys::Replacer> replacer;

    QString replace(const QString& text) {
        if (!replacer)
            replacer = ITemplateKeys::replacer(true);
        return replacer->replace(text, false);
    }
    bool anyPreviewShown() const { return !preview->isHidden() || !preview2->isHidden(); }
};

void fSignMast::KeyPaneDeleter::operator()(KeyPane* pane) const { delete pane; }

void fSignMast::buildKeyPane() {
    m_keys.reset(new KeyPane);
    KeyPane& k = *m_keys;
    QWidget* body = findChild<QWidget*>(QStringLiteral("frmBody"));
    auto* holder = qobject_cast<QBoxLayout*>(body->parentWidget()->layout());
    k.splitter = new QSplitter(Qt::Horizontal);
    k.splitter->setObjectName(QStringLiteral("SSSplitter1"));
    holder->replaceWidget(body, k.splitter);
    k.textPane = body;
    k.textPane->setObjectName(QStringLiteral("frmBody"));
    k.splitter->addWidget(k.textPane);
    k.prevPane = new QWidget;
    k.prevPane->setObjectName(QStringLiteral("Prev"));
    auto* pv = new QVBoxLayout(k.prevPane);
    pv->setContentsMargins(0, 0, 0, 0);
    k.subjectPreview = new QTextEdit;
    k.subjectPreview->setObjectName(QStringLiteral("rtbSubjectPreview"));
    k.subjectPreview->setMaximumHeight(48);
    k.preview = new QTextEdit;
    k.preview->setObjectName(QStringLiteral("rtbPreview"));
    k.preview2 = new QTextEdit;
    k.preview2->setObjectName(QStringLiteral("rtbPreview2"));
    for (QTextEdit* t : {k.subjectPreview, k.preview, k.preview2}) {
        t->setReadOnly(true);
        t->setAcceptRichText(false);
        t->setFont(m_rtbBody->font());
        t->hide();
    }
    pv->addWidget(k.subjectPreview);
    pv->addWidget(k.preview, 1);
    pv->addWidget(k.preview2, 1);
    k.splitter->addWidget(k.prevPane);
    // The user's drag stops at the panes' least widths; only collapsePreview shuts the preview.
    k.splitter->setCollapsible(0, false);
    k.splitter->setCollapsible(1, false);
    k.splitter->setStretchFactor(0, 1);

    // The key and preview buttons beside the copy buttons.
    k.callKeys = keyButton(QStringLiteral("pbCallFixedKeyMast"), QStringLiteral(" 固定キー"));
    k.pbPreview = keyButton(QStringLiteral("pbPreview"), QStringLiteral(" 固定キープレビュー"));
    k.pbPreviewExp = keyButton(QStringLiteral("pbPreviewExp"), QStringLiteral(" コメントプレビュー"));
    k.pbAutoSendExp = keyButton(QStringLiteral("pbAutoSendExp"), QString());
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {k.callKeys, k.pbPreview, k.pbPreviewExp, k.pbAutoSendExp})
        buttons->addWidget(b);
    buttons->addStretch();
    qobject_cast<QBoxLayout*>(body->layout())->insertLayout(body->layout()->count() - 1, buttons);
    k.pbPreview->setToolTip(QStringLiteral("固定キーがどのように表示されるかをプレビューで表示します。"));
    k.pbPreview->hide();
    k.pbPreviewExp->hide();
    k.pbAutoSendExp->hide();

    new KeyHighlighter(m_rtbSubject->document());
    new KeyHighlighter(m_rtbBody->document());

    connect(m_rtbSubject, &QTextEdit::textChanged, this, &fSignMast::subjectChanged);
    connect(m_rtbBody, &QTextEdit::textChanged, this, &fSignMast::bodyChanged);
    connect(k.callKeys, &QPushButton::clicked, this, [this] {
        if (ITemplateKeys* keys = ITemplateKeys::instance()) {
            QPointer<fSignMast> self(this);
            keys->openKeyWindow(this, GetFixedKeyShowMode(action()), [self](const QString& key) {
                if (self)
                    self->FixedKeySelect(key);
            });
        }
    });
    connect(k.pbPreview, &QPushButton::clicked, this, [this] { TogglePreview(false); });
    connect(k.pbPreviewExp, &QPushButton::clicked, this, [this] { TogglePreview(true); });
    connect(k.pbAutoSendExp, &QPushButton::clicked, this, [this] {
        const CommentKind* kind = commentKind(action());
        if (kind == nullptr)
            return;
        QWidget* none = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = this}, fAutoSendExpRequest{.Mobile = m_phMode + 1, .SendMode = kind->sendMode},
                             none);
    });
    connect(k.splitter, &QSplitter::splitterMoved, this, [this] {
        const QList<int> sizes = m_keys->splitter->sizes();
        if (sizes.size() == 2 && sizes[1] > 0 && m_keys->anyPreviewShown())
            m_keys->previewWidth = twips(sizes[1]);
    });

    readPreviewWidth();
    collapsePreview(true);
}

// The preview width the current data set stores; every opening reads it again.
void fSignMast::readPreviewWidth() {
    const SettingsReader panels(SettingsPaths::sysDatFile(StoreTables::SelectNumber()));
    m_keys->previewWidth = std::max(0, panels.readLong(kPanelSection, QStringLiteral("Width"), kDefaultPreviewWidth));
}

int fSignMast::GetFixedKeyShowMode(int actionCode) {
    switch (actionCode) {
    case 0: case 7: case 9: case 12: return 8;
    case 6: case 13: return 4;
    case 2: case 3: case 4: case 5: case 8: case 10: case 11: case 14: return 6;
    default: return 1;  // 1 メール送信, -1 署名 and any other kind
    }
}

void fSignMast::FixedKeySelect(const QString& keyText) {
    // The box tagged as focused last; the subject only while it is there (templates).
    const bool subject = VbControl::tag(m_rtbSubject) == QStringLiteral("1") && !m_rtbSubject->isHidden();
    QTextEdit* target = subject ? m_rtbSubject : m_rtbBody;
    if (!target->isEnabled() || target->isReadOnly())
        return;
    QTextCursor c = target->textCursor();
    const int start = c.selectionStart(), end = c.selectionEnd();
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    c.insertText(keyText);
    c.setPosition(start + int(keyText.size()));
    target->setTextCursor(c);
}

// The pane shut: no bar, no minimum widths, "Prev" at width 0; hideBoxes also hides the
// three preview boxes (a key typed again then opens the pane with the next press).
void fSignMast::collapsePreview(bool hideBoxes) {
    KeyPane& k = *m_keys;
    k.splitter->setHandleWidth(0);
    k.textPane->setMinimumWidth(0);
    k.prevPane->setMinimumWidth(0);
    const QList<int> sizes = k.splitter->sizes();
    int total = 0;
    for (int s : sizes)
        total += s;
    k.splitter->setCollapsible(1, true);
    k.splitter->setSizes({std::max(total, 1), 0});
    k.splitter->setCollapsible(1, false);
    if (hideBoxes)
        for (QTextEdit* t : {k.subjectPreview, k.preview, k.preview2})
            t->hide();
}

void fSignMast::openPreview(bool comment) {
    KeyPane& k = *m_keys;
    QTextEdit* shown = comment ? k.preview2 : k.preview;
    QTextEdit* other = comment ? k.preview : k.preview2;
    k.splitter->setHandleWidth(3);
    k.textPane->setMinimumWidth(px(kPaneMinimum));
    k.prevPane->setMinimumWidth(px(kPaneMinimum));
    const QString body = k.replace(m_rtbBody->toPlainText());
    shown->setPlainText(comment ? body + kCrLf + MakeCommentSample(m_phMode + 1) : body);
    shown->show();
    other->hide();
    if (m_type == 0) {
        k.subjectPreview->setPlainText(k.replace(m_rtbSubject->toPlainText()));
        k.subjectPreview->show();
    } else {
        k.subjectPreview->hide();
    }
    const QList<int> sizes = k.splitter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    const int width = std::min(px(k.previewWidth), std::max(0, total - px(kPaneMinimum)));
    k.splitter->setSizes({std::max(1, total - width), std::max(width, px(kPaneMinimum))});
}

void fSignMast::TogglePreview(bool comment) {
    QTextEdit* box = comment ? m_keys->preview2 : m_keys->preview;
    if (!box->isHidden())
        collapsePreview(true);
    else
        openPreview(comment);
}

void fSignMast::HidePreview() {
    if (!m_keys->preview->isHidden())
        collapsePreview(true);
}

void fSignMast::subjectChanged() {
    KeyPane& k = *m_keys;
    const QString subject = m_rtbSubject->toPlainText();
    if (holdsKey(subject)) {
        k.pbPreview->show();
        if (k.anyPreviewShown())
            k.subjectPreview->setPlainText(k.replace(subject));
        return;
    }
    if (!holdsKey(m_rtbBody->toPlainText())) {
        k.pbPreview->hide();
        collapsePreview(true);
    }
    if (k.anyPreviewShown())
        k.subjectPreview->setPlainText(subject);
}

void fSignMast::bodyChanged() {
    KeyPane& k = *m_keys;
    const QString body = m_rtbBody->toPlainText();
    if (holdsKey(body)) {
        k.pbPreview->show();
        if (!k.preview2->isHidden())
            k.preview2->setPlainText(k.replace(body) + kCrLf + MakeCommentSample(m_phMode + 1));
        if (!k.preview->isHidden())
            k.preview->setPlainText(k.replace(body));
        return;
    }
    if (!k.preview->isHidden())
        k.preview->setPlainText(body);
    else if (!k.preview2->isHidden())
        k.preview2->setPlainText(body + kCrLf + MakeCommentSample(m_phMode + 1));
    if (!holdsKey(m_rtbSubject->toPlainText())) {
        k.pbPreview->hide();
        collapsePreview(true);
    }
}

QString fSignMast::MakeCommentSample(int mobile) {
    try {
        return CommentTexts::Sample(action(), mobile);
    } catch (const AppError& e) {
        showError(e, {.title = QStringLiteral("データ読込エラー"), .lineBreak = kCrLf, .parent = this});
        return {};
    }
}

// The action kind changed: the comment buttons of the two automatic band sendings, and
// an open key window offers the keys of the new kind.
void fSignMast::keysActionChanged() {
    KeyPane& k = *m_keys;
    const int code = action();
    const CommentKind* kind = m_type == 0 ? commentKind(code) : nullptr;
    k.pbAutoSendExp->setVisible(kind != nullptr);
    k.pbPreviewExp->setVisible(kind != nullptr);
    if (kind != nullptr)
        k.pbAutoSendExp->setText(QString::fromUtf16(kind->caption));
    else if (!k.preview2->isHidden())
        collapsePreview(true);
    if (ITemplateKeys* keys = ITemplateKeys::instance(); keys && keys->keyWindowLoaded())
        keys->rebuildKeyWindow(GetFixedKeyShowMode(code));
}

// The key buttons and preview boxes follow the editor (EnableEditor).
void fSignMast::keysEnable(bool on) {
    KeyPane& k = *m_keys;
    for (QPushButton* b : {k.callKeys, k.pbPreview, k.pbPreviewExp, k.pbAutoSendExp})
        b->setEnabled(on);
    for (QTextEdit* t : {k.subjectPreview, k.preview, k.preview2}) {
        t->setEnabled(on);
        VbControl::setBackColor(t, on ? VbControl::bgr(255, 255, 255) : VbControl::bgr(224, 224, 224));
    }
}

void fSignMast::keysCleared() {
    m_keys->pbPreview->hide();
    HidePreview();
}

// The window unloads: the key window goes too; the preview width is kept.
void fSignMast::keysUnload() {
    if (ITemplateKeys* keys = ITemplateKeys::instance())
        keys->unloadKeyWindow();
    collapsePreview(true);
    m_keys->replacer.reset();
    const SettingsFile panels(SettingsPaths::sysDatFile(StoreTables::SelectNumber()));
    panels.write(kPanelSection, QStringLiteral("Width"), QString::number(m_keys->previewWidth));
}
