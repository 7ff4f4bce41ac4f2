// fTemplateMast: the template editor window of both template sets.

#include "exchange/templates/fTemplateMast.h"
#include "ui/WindowFrame.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QSplitter>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/input/cShadowTextBox.h"
#include "core/input/mTextBoxAPI.h"
#include "core/shellkt/StoreTables.h"
#include "core/syslib/SysLib_windows.h"
#include "exchange/templates/MailTemplates.h"
#include "exchange/templates/fTemplateMastRequest.h"
#include "mail/templates/KeyHighlighter.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/os/SafeFile.h"
#include "platform/text/TextCodec.h"
#include "platform/text/VbString.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbError.h"
#include "ui/ChoiceView.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"
#include "ui/pageview/PageViews.h"
#include "ui/grid/FlexGrid.h"

// What differs between the two template sets.
struct fTemplateMast::TemplateSet {
    struct Node {
        QString root, tmpl, caption, key;
    };
    QString caption;
    int entry = 0;
    QString section;
    QString opening;
    QString previewFile;   // full path, beside the templates
    QList<Node> parts;
    std::function<QString(const QString&)> path;
    std::function<QString(const QString&)> filter;
    std::function<QString(const QString&)> read;
    std::function<QString(const QString&, const QString&)> preview;
    std::function<QList<PlacementTemplates::KeyEntry>()> keys;
};

namespace {

std::function<void(fTemplateMast&)>& showHook() {
    static std::function<void(fTemplateMast&)> hook;
    return hook;
}

constexpr int kKeyRole = Qt::UserRole + 1;
const QString kKeyColumn = QStringLiteral("固定キー");

int px(int twips) {
    return twips / (TwipsPerPixel > 0 ? TwipsPerPixel : 15);
}
int twips(int pixels) {
    return pixels * (TwipsPerPixel > 0 ? TwipsPerPixel : 15);
}

void showErrorBox(const AppError& e, const QString& title, QWidget* parent) {
    MsgBox::show(QStringLiteral("ErrNumber：") + QString::number(e.number()) +
                     QStringLiteral("\r\nErrDescription：") + e.description(),
                 MsgBox::vbCritical, title, parent);
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

std::unique_ptr<fTemplateMast::TemplateSet> fTemplateMast::makeSet(int mode) {
    auto s = std::make_unique<TemplateSet>();
    if (mode == fTemplateMastRequest::PlacementSet) {
        s->caption = QStringLiteral("客付向けページテンプレート設定");
        s->entry = 29;
        s->section = QStringLiteral("Panel-29");
        s->opening = PlacementTemplates::templateKey() + QStringLiteral("フレーム");
        // Beside the templates it is assembled from (PlacementTemplates' folder).
        s->previewFile = PlacementTemplates::templatePath(QString()) + QStringLiteral("PreviewPlacement.html");
        for (const PlacementTemplates::Part& p : PlacementTemplates::parts())
            s->parts.append(
                {PlacementTemplates::rootKey(), QStringLiteral("客付向けページ"), p.caption, p.key});
        s->path = PlacementTemplates::templatePath;
        s->filter = PlacementTemplates::keyFilter;
        s->read = PlacementTemplates::readTemplateFile;
        s->preview = PlacementTemplates::previewText;
        s->keys = [] { return PlacementTemplates::keyList(); };
        return s;
    }
    s->caption = QStringLiteral("メールテンプレート設定");
    s->entry = 28;
    s->section = QStringLiteral("Panel-28");
    s->opening = QStringLiteral("TEXT物件マッチングフレーム");
    s->previewFile = MailTemplates::templatePath(QString()) + QStringLiteral("PreviewMailTemplate.html");
    for (const MailTemplates::Part& p : MailTemplates::parts())
        s->parts.append({p.root, p.tmpl, p.caption, p.key()});
    s->path = MailTemplates::templatePath;
    s->filter = MailTemplates::keyFilter;
    s->read = MailTemplates::readTemplateFile;
    s->preview = [](const QString& key, const QString& text) {
        return MailTemplates::previewText(key, text, MailTemplates::currentColours());
    };
    s->keys = [] {
        return MailTemplates::keyList(
            QFileInfo::exists(AppEnv::nativePath(AppFolder() + QStringLiteral("dyn_srv.ini"))),
            ConfigSetting.EvaluationFunction == 1);
    };
    return s;
}

void fTemplateMast::registerWindow() {
    WindowRegistry::registerFactory<fTemplateMastRequest>(
        [](const FeatureRequest& from, const fTemplateMastRequest& r) -> QWidget* {
            auto* w = new fTemplateMast(r.Mode, from.menu);
            w->setAttribute(Qt::WA_DeleteOnClose);
            if (showHook()) {
                w->show();
                showHook()(*w);
                return nullptr;
            }
            w->exec();
            return nullptr;
        });
}

void fTemplateMast::setShowHook(std::function<void(fTemplateMast&)> hook) {
    showHook() = std::move(hook);
}

fTemplateMast::fTemplateMast(int mode, QWidget* parent) : QDialog(parent), m_set(makeSet(mode)) {
    setObjectName(mode == fTemplateMastRequest::PlacementSet ? QStringLiteral("fTemplatePlacement")
                                                             : QStringLiteral("fTemplateMast"));
    setWindowTitle(m_set->caption);
    setModal(true);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    buildControls();
    Form_Load();
}

fTemplateMast::~fTemplateMast() = default;

void fTemplateMast::buildControls() {
    // The buttons stand at top 120 twips, each 1620 x 495, at left 120, 3480 and 5220, 閉じる
    // 180 twips from the right edge; the splitter at left and top 120 and 720 runs to the
    // status bar along the bottom.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* v = new QVBoxLayout;
    v->setContentsMargins(px(120), px(120), px(120), 0);
    v->setSpacing(px(720 - 120 - 495));
    outer->addLayout(v, 1);
    auto* top = new QHBoxLayout;
    top->setSpacing(0);
    m_pbSave = button(this, QStringLiteral("pbSave"), QStringLiteral("　登録"));
    m_pbPreview = button(this, QStringLiteral("pbPreview"), QStringLiteral(" プレビュー"));
    m_pbRefresh = button(this, QStringLiteral("pbRefresh"), QStringLiteral(" 更新"));
    m_pbClose = button(this, QStringLiteral("pbClose"), QStringLiteral("  閉じる"));
    for (QPushButton* b : {m_pbSave, m_pbPreview, m_pbRefresh, m_pbClose})
        b->setFixedSize(px(1620), px(495));
    m_pbPreview->setIcon(QIcon::fromTheme(QStringLiteral("document-print-preview"),
                                          style()->standardIcon(QStyle::SP_FileDialogDetailedView)));
    m_pbRefresh->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    top->addWidget(m_pbSave);
    top->addSpacing(px(3480 - 120 - 1620));
    top->addWidget(m_pbPreview);
    top->addSpacing(px(5220 - 3480 - 1620));
    top->addWidget(m_pbRefresh);
    top->addStretch();
    top->addWidget(m_pbClose);
    top->addSpacing(px(180 - 120));
    v->addLayout(top);

    m_splitter1 = new QSplitter(Qt::Horizontal, this);
    m_splitter1->setObjectName(QStringLiteral("SSSplitter1"));
    // The left column: the panes "Category" (the template tree) over "FixedKey" (the keys);
    // the pane "Body" holds the editor. Each pane holds its frame.
    const auto pane = [](const QString& name, QWidget* parent) {
        auto* p = new QWidget(parent);
        p->setObjectName(name);
        auto* l = new QVBoxLayout(p);
        l->setContentsMargins(0, 0, 0, 0);
        return p;
    };
    m_left = new QSplitter(Qt::Vertical, m_splitter1);
    m_left->setObjectName(QStringLiteral("SSSplitter1Left"));
    QWidget* category = pane(QStringLiteral("Category"), m_left);
    QWidget* fixedKey = pane(QStringLiteral("FixedKey"), m_left);
    QWidget* body = pane(QStringLiteral("Body"), m_splitter1);
    m_frmTemplate = new QGroupBox(QStringLiteral("テンプレート"), category);
    m_frmTemplate->setObjectName(QStringLiteral("frmTemplate"));
    auto* tv = new QVBoxLayout(m_frmTemplate);
    m_tree = new ChoiceTree(m_frmTemplate);
    m_tree->setObjectName(QStringLiteral("treeTemplate"));
    m_tree->setHeaderHidden(true);
    m_tree->setSortingEnabled(false);
    m_tree->drawTreeLines();
    tv->addWidget(m_tree);
    m_frKey = new QGroupBox(fixedKey);
    m_frKey->setObjectName(QStringLiteral("frKey"));
    auto* kv = new QVBoxLayout(m_frKey);
    auto* find = new QHBoxLayout;
    m_txtFindText = new VbTextBox(m_frKey);
    m_txtFindText->setObjectName(QStringLiteral("txtFindText"));
    m_pbFindText = button(m_frKey, QStringLiteral("pbFindText"), QString());
    m_pbFindText->setIcon(QIcon::fromTheme(QStringLiteral("edit-find"), style()->standardIcon(QStyle::SP_FileDialogContentsView)));
    m_pbFindText->setFixedSize(px(315), px(255));
    m_pbFindText->setIconSize(QSize(px(255) - 4, px(255) - 4));
    find->setSpacing(0);
    find->addWidget(m_txtFindText, 1);
    find->addWidget(m_pbFindText);
    kv->addLayout(find);
    m_keys = new FlexGrid(QStringLiteral("VsKey"), m_frKey);
    m_keys->setRows(1);
    m_keys->setCols(2);
    m_keys->setColHidden(0, true);
    m_keys->setColKey(1, kKeyColumn);
    m_keys->setTextMatrix(0, 1, kKeyColumn);
    m_keys->setColWidth(1, 2300);
    m_keys->setSelectionMode(FlexGrid::SelByRow);
    kv->addWidget(m_keys, 1);
    category->layout()->addWidget(m_frmTemplate);
    fixedKey->layout()->addWidget(m_frKey);
    m_left->addWidget(category);
    m_left->addWidget(fixedKey);
    m_left->setChildrenCollapsible(false);
    category->setMinimumSize(px(2655), px(2000));
    fixedKey->setMinimumHeight(px(2000));

    m_fraMain = new QGroupBox(QStringLiteral("設定"), body);
    m_fraMain->setObjectName(QStringLiteral("fraMain"));
    body->layout()->addWidget(m_fraMain);
    body->setMinimumWidth(px(2655));
    auto* mv = new QVBoxLayout(m_fraMain);
    m_splitter2 = new QSplitter(Qt::Vertical, m_fraMain);
    m_splitter2->setObjectName(QStringLiteral("SSSplitter2"));
    m_text = new QTextEdit(m_splitter2);
    m_text->setObjectName(QStringLiteral("rtbText"));
    m_text->setAcceptRichText(false);
    m_text->setLineWrapMode(QTextEdit::NoWrap);
    // The page as a browser shows it (forms, scripts, style sheets), kept on the disk:
    // nothing loads from the net, no form is sent, and a link leads only to a local page.
    // Script dialogs stay silent, since the page is rebuilt also while the pane is hidden.
    m_view = PreviewViews::makeDefaultPageView(
        {.source = objectName(), .reach = PreviewViews::Reach::LocalFiles});
    m_view->setSilent(true);
    m_preview = m_view->widget();
    m_preview->setParent(m_splitter2);
    m_splitter2->addWidget(m_text);
    m_splitter2->addWidget(m_preview);
    mv->addWidget(m_splitter2);
    m_splitter1->addWidget(m_left);
    m_splitter1->addWidget(body);
    m_splitter1->setStretchFactor(1, 1);
    m_splitter1->setChildrenCollapsible(false);
    v->addWidget(m_splitter1, 1);
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    m_status->setSizeGripEnabled(false);
    outer->addWidget(m_status);
    // The least size is the outer window's, frame included.
    WindowFrame::setLeastOuterSize(this, px(12900), px(10500));

    m_highlighter = new KeyHighlighter(m_text->document());
    m_shadow = new cShadowTextBox(this);
    m_shadow->setSourceTextBox(m_txtFindText);
    m_shadow->setShadowText(QStringLiteral("固定キーを検索"));

    connect(m_pbSave, &QPushButton::clicked, this, &fTemplateMast::pbSave_Click);
    connect(m_pbPreview, &QPushButton::clicked, this, &fTemplateMast::pbPreview_Click);
    connect(m_pbRefresh, &QPushButton::clicked, this, &fTemplateMast::pbRefresh_Click);
    connect(m_pbClose, &QPushButton::clicked, this, &QWidget::close);
    connect(m_pbFindText, &QPushButton::clicked, this, &fTemplateMast::pbFindText_Click);
    connect(m_txtFindText, &VbTextBox::KeyDown, this, [this](int& keyCode, int&) {
        if (keyCode == 13)
            pbFindText_Click();
    });
    // A part chosen with a left press or the keys is loaded; the selections the
    // window makes itself choose nothing.
    connect(m_tree, &ChoiceTree::nodeChosen, this, [this](QTreeWidgetItem* item) { treeTemplate_NodeClick(item); });
    connect(m_keys, &FlexGrid::DblClick, this, &fTemplateMast::VsKey_DblClick);
    connect(m_splitter2, &QSplitter::splitterMoved, this, [this] {
        if (isHtmlPart(CurrentKey) && previewShown() && m_splitter2->sizes().size() == 2)
            PrevHeight = twips(m_splitter2->sizes().at(1));
    });
}

void fTemplateMast::Form_Load() {
    SysLib::RestoreWindowPos(this, m_set->entry, px(12900), px(10500));
    setPreviewMode(false);
    SetTextboxIndent(m_text, 5, 2);
    try {
        BuildTemplateTree();
    } catch (const AppError& e) {
        showErrorBox(e, QStringLiteral("フォーム形成エラー"), this);
    }
    m_keyList = m_set->keys();
    FillKeyGrid();
    SavedText.clear();
    QTimer::singleShot(1, this, &fTemplateMast::Timer1_Timer);
    if (QTreeWidgetItem* first = nodeOf(m_set->opening)) {
        treeTemplate_NodeClick(first);
        m_tree->scrollToItem(first);
    }
}

void fTemplateMast::Timer1_Timer() {
    const SettingsReader panels(SettingsPaths::sysDatFile(StoreTables::SelectNumber()));
    try {
        const int width = panels.readLong(m_set->section, QStringLiteral("TreeWidth"), 2655);
        const int height = panels.readLong(m_set->section, QStringLiteral("TreeHeight"), 2000);
        PrevHeight = panels.readLong(m_set->section, QStringLiteral("PrevHeight"), 1000);
        const int all = m_splitter1->width();
        m_splitter1->setSizes({px(width), std::max(1, all - px(width))});
        const int left = m_left->height();
        m_left->setSizes({std::max(1, left - px(height)), px(height)});
        if (previewShown())
            setPreviewMode(true);
    } catch (const AppError&) {
        // A setting that does not fit leaves the panes as they are.
    }
}

void fTemplateMast::BuildTemplateTree() {
    m_tree->clear();
    QList<QTreeWidgetItem*> expand;
    QHash<QString, QTreeWidgetItem*> nodes;
    const auto add = [&](QTreeWidgetItem* parent, const QString& key, const QString& caption) {
        if (QTreeWidgetItem* known = nodes.value(key))
            return known;
        auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
        item->setText(0, caption);
        item->setData(0, kKeyRole, key);
        nodes.insert(key, item);
        return item;
    };
    for (const TemplateSet::Node& p : m_set->parts) {
        QTreeWidgetItem* root = add(nullptr, p.root, p.root);
        QTreeWidgetItem* tmpl = add(root, p.root + p.tmpl, p.tmpl);
        add(tmpl, p.key, p.caption);
        if (!expand.contains(root))
            expand << root;
        if (!expand.contains(tmpl))
            expand << tmpl;
    }
    for (QTreeWidgetItem* item : expand)
        item->setExpanded(true);
}

QTreeWidgetItem* fTemplateMast::nodeOf(const QString& key) const {
    for (QTreeWidgetItemIterator it(m_tree); *it != nullptr; ++it)
        if ((*it)->data(0, kKeyRole).toString() == key)
            return *it;
    return nullptr;
}

bool fTemplateMast::isHtmlPart(const QString& key) const {
    for (const TemplateSet::Node& p : m_set->parts)
        if (p.key == key)
            return p.root == u"HTML";
    return false;
}

QString fTemplateMast::editorText() const {
    return m_text->toPlainText();
}

void fTemplateMast::setEditorText(const QString& text) {
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    m_text->setPlainText(plain);
    // A new text lays out in a new root frame: the indent is set on it again.
    if (m_indent)
        SetTextboxIndent(m_text, m_indent->x(), m_indent->y());
}

void fTemplateMast::SetTextboxIndent(QTextEdit* box, int x, int y) {
    // A change of layout only: the text is not marked changed by it.
    const bool modified = box->document()->isModified();
    QRect rect = mTextBoxAPI::GetFormatRect(box);
    rect.setLeft(x);
    rect.setTop(y);
    mTextBoxAPI::SetFormatRect(box, rect);
    box->document()->setModified(modified);
    if (box == m_text)
        m_indent = QPoint(x, y);
}

bool fTemplateMast::previewShown() const {
    return !m_preview->isHidden();
}

QString fTemplateMast::previewFile() const {
    return m_set->previewFile;
}

void fTemplateMast::selectNode(const QString& key) {
    if (QTreeWidgetItem* node = nodeOf(key))
        treeTemplate_NodeClick(node);
}

void fTemplateMast::writeTemplateFile(const QString& path, const QString& text, const QString& source) {
    const QString file = AppEnv::nativePath(path);
    // A read-only file stays as it is (the rename would replace it on this system).
    if (QFileInfo::exists(file) && !(QFile::permissions(file) & QFileDevice::WriteOwner))
        throw VbError(75, VbError::describe(75), source);
    // A text read with its final line end (the mail parts) keeps it as it is; a text
    // without one (the page parts, typed text) gets it, so a save without edits leaves
    // the file as it was.
    QString lines = text;
    lines.replace(u'\n', QStringLiteral("\r\n"));
    if (!lines.endsWith(QStringLiteral("\r\n")))
        lines += QStringLiteral("\r\n");
    SafeFile::write(file, TextCodec::toCp932(lines), source);
}

void fTemplateMast::treeTemplate_NodeClick(QTreeWidgetItem* node) {
    if (node == nullptr || m_handling)
        return;
    while (node->childCount() > 0)
        node = node->child(0);
    const QString key = node->data(0, kKeyRole).toString();
    m_handling = true;
    const auto back = [this] {
        if (QTreeWidgetItem* current = nodeOf(CurrentKey))
            m_tree->setCurrentItem(current);
        else
            m_tree->setCurrentItem(nullptr);
    };
    m_tree->setCurrentItem(node);
    if (!CurrentKey.isEmpty() && editorText() != SavedText) {
        const int answer = MsgBox::show(QStringLiteral("内容が変更されています。保存しますか？"),
                                        MsgBox::vbYesNoCancel | MsgBox::vbQuestion | MsgBox::vbDefaultButton3,
                                        QStringLiteral("変更内容保存"), this);
        if (answer == MsgBox::vbCancel) {
            back();
            m_handling = false;
            return;
        }
        if (answer == MsgBox::vbYes) {
            try {
                writeTemplateFile(m_set->path(CurrentKey), editorText(),
                                  QStringLiteral("fTemplateMast.treeTemplate_NodeClick"));
            } catch (const AppError& e) {
                back();
                m_handling = false;
                showErrorBox(e, QStringLiteral("ノード変更エラー"), this);
                return;
            }
        }
    }
    QString text;
    try {
        text = m_set->read(m_set->path(key));
    } catch (const AppError& e) {
        back();
        m_handling = false;
        showErrorBox(e, QStringLiteral("ノード変更エラー"), this);
        return;
    }
    setEditorText(text);
    SavedText = editorText();
    CurrentKey = key;
    m_handling = false;
    ShowPreview(previewShown());
    const bool html = isHtmlPart(key);
    m_pbPreview->setVisible(html);
    m_pbRefresh->setVisible(html);
    ReSetFixedKey(m_set->filter(key));
}

void fTemplateMast::setPreviewMode(bool on) {
    if (on) {
        m_preview->show();
        m_splitter2->handle(1)->setEnabled(true);
        m_splitter2->handle(1)->show();
        m_text->setMinimumHeight(px(1000));
        m_preview->setMinimumHeight(px(1000));
        const int all = std::max(m_splitter2->height(), px(2000) + 1);
        m_splitter2->setSizes({std::max(px(1000), all - px(PrevHeight)), std::max(px(1000), px(PrevHeight))});
    } else {
        m_preview->hide();
        m_splitter2->handle(1)->setEnabled(false);
        m_splitter2->handle(1)->hide();
        m_text->setMinimumHeight(0);
        m_preview->setMinimumHeight(0);
        m_splitter2->setSizes({std::max(1, m_splitter2->height()), 0});
    }
}

void fTemplateMast::ShowPreview(bool show) {
    QTreeWidgetItem* selected = !CurrentKey.isEmpty() ? nodeOf(CurrentKey) : m_tree->currentItem();
    if (selected != nullptr)
        m_tree->setCurrentItem(selected);
    const QString key = selected != nullptr ? selected->data(0, kKeyRole).toString() : QString();
    setPreviewMode(show && isHtmlPart(key));
    try {
        const QString page = isHtmlPart(key) ? m_set->preview(key, editorText()) : QString();
        writeTemplateFile(previewFile(), page, QStringLiteral("fTemplateMast.ShowPreview"));
        m_view->navigate(AppEnv::nativePath(previewFile()));
    } catch (const AppError& e) {
        showErrorBox(e, QStringLiteral("プレビュー作成エラー"), this);
    }
}

void fTemplateMast::pbPreview_Click() {
    ShowPreview(!previewShown());
}

void fTemplateMast::pbRefresh_Click() {
    ShowPreview(previewShown());
}

void fTemplateMast::pbSave_Click() {
    if (CurrentKey.isEmpty())
        return;
    if (MsgBox::show(QStringLiteral("変更内容を保存します。よろしいですか？"),
                     MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2,
                     QStringLiteral("変更内容保存"), this) != MsgBox::vbYes)
        return;
    try {
        writeTemplateFile(m_set->path(CurrentKey), editorText(),
                          QStringLiteral("fTemplateMast.pbSave_Click"));
    } catch (const AppError& e) {
        showErrorBox(e, QStringLiteral("テンプレート保存エラー"), this);
        return;
    }
    SavedText = editorText();
    ShowPreview(previewShown());
}

void fTemplateMast::ReSetFixedKey(const QString& filter) {
    KeyFilter = filter;
    FillKeyGrid();
}

void fTemplateMast::FillKeyGrid() {
    m_keys->setRedraw(0);
    m_keys->setRows(1);
    std::vector<QStringList> rows;
    for (const PlacementTemplates::KeyEntry& e : m_keyList)
        if (e.groups.contains(KeyFilter))
            rows.push_back({QString(), e.text});
    m_keys->setRows(int(rows.size()) + 1);
    m_keys->setRowTexts(1, rows);
    for (int r = 1; r < m_keys->Rows(); ++r)
        m_keys->setRowHeight(r, 260);
    m_keys->setRedraw(1);
}

void fTemplateMast::VsKey_DblClick() {
    if (m_keys->Rows() <= 1 || m_keys->MouseRow() < 1 || m_keys->Row() < 1)
        return;
    FixedKeySelect(m_keys->TextMatrix(m_keys->Row(), m_keys->ColIndex(kKeyColumn)));
}

void fTemplateMast::FixedKeySelect(const QString& keyText) {
    QTextCursor c = m_text->textCursor();
    const int start = c.selectionStart(), end = c.selectionEnd();
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    c.insertText(keyText);
    c.setPosition(start + int(keyText.size()));
    m_text->setTextCursor(c);
}

void fTemplateMast::pbFindText_Click() {
    const QString text = m_shadow->Text();
    if (VbString::Trim(text).isEmpty() || m_keys->Rows() <= 1)
        return;
    const int rows = m_keys->Rows();
    const int current = m_keys->Row();
    const int col = m_keys->ColIndex(kKeyColumn);
    QList<int> order;
    for (int r = std::max(current + 1, 1); r < rows; ++r)
        order << r;
    for (int r = 1; r <= current && r < rows; ++r)
        order << r;
    for (int r : order) {
        if (m_keys->TextMatrix(r, col).indexOf(text, 1, Qt::CaseSensitive) >= 1) {
            m_keys->setRow(r);
            m_keys->setTopRow(r);
            return;
        }
    }
}

void fTemplateMast::finishClose() {
    if (m_closed)
        return;
    m_closed = true;
    SysLib::SaveWindowPos(this, m_set->entry);
    const SettingsFile panels(SettingsPaths::sysDatFile(StoreTables::SelectNumber()));
    const QList<int> left = m_left->sizes();
    panels.writeNumber(m_set->section, QStringLiteral("TreeWidth"), twips(m_left->width()));
    if (left.size() == 2)
        panels.writeNumber(m_set->section, QStringLiteral("TreeHeight"), twips(left.at(1)));
    panels.writeNumber(m_set->section, QStringLiteral("PrevHeight"), PrevHeight);
}

void fTemplateMast::reject() {
    finishClose();
    QDialog::reject();
}

void fTemplateMast::closeEvent(QCloseEvent* event) {
    finishClose();
    QDialog::closeEvent(event);
}
